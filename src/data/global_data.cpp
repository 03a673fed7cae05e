/*
 * Ties the program to its yearly databases and shares one module object that holds the
 * connections, queries and client rows. The year in MUVO.INI picks the file of the current and of
 * the previous exercise, and a before-connect handler on each connection turns its path into
 * parameters just before it opens. For the current and the PCASP database that handler first tries
 * the file and takes the fatal path when it cannot be opened: message, terminator, exception. The
 * first TDM built registers itself in DM and supplies the entity number, so its registration has
 * to be undone whenever it goes away.
 */
#include "data/global_data.h"

#include "data/cad_cli.h"
#include "data/caminhos.h"
#include "data/erros.h"
#include "data/erros_banco.h"
#include "data/terminador.h"
#include "data/zuvera_settings.h"
#include "platform/dataset/database_error.h"
#include "platform/os/environment.h"
#include "platform/os/ini_file.h"
#include "platform/ui/dialog_service.h"

#include <cstdlib>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <utility>

namespace zuvera {

int vExercicio = 0;
QString vEstado;
QString vEmpresa;
TDM* DM = nullptr;

namespace {

// Holds the one current terminator. A function-local static is built on first use, so the exiting
// default is there however early it is asked for, and the returned reference lets TrocaTerminador
// swap it in place.
Terminador& terminador() {
    static Terminador atual = [] { std::exit(EXIT_FAILURE); };
    return atual;
}

// The throw is reached only when an installed terminator returns; it keeps the [[noreturn]]
// promise, so verificaOuFinaliza cannot fall through to a connection.
[[noreturn]] void erroFatal(const QString& texto) {
    ui::DialogMessage message;
    message.type = ui::DialogType::Error;
    message.caption = QStringLiteral("Erro na Base de Dados");
    message.text = texto;
    MostraMensagemFatal(message);
    TerminaPrograma();
    throw OperacaoAbortada();
}

void verificaOuFinaliza(const QString& fileName, const QString& code, const QString& textoAusente) {
    const VerificacaoBanco v = VerificaBanco(fileName, code);
    if (v.estado == EstadoBanco::ArquivoAusente)
        erroFatal(textoAusente + u'\n' + ExplicaBancoAusente(fileName, code));
    if (v.estado == EstadoBanco::ConexaoRecusada)
        erroFatal(
            QStringLiteral(
                "Não foi possível abrir a Base de Dados do sistema !!! O Sistema será finalizado.\n\n") +
            v.motivo);
}

QString anoMuvoIni(const QString& padrao = {}) {
    const os::IniFile muvo(PastaIni() + QStringLiteral("MUVO.INI"));
    return muvo.value(QStringLiteral("MUVO"), QStringLiteral("ano"), padrao);
}

struct Local {
    QString servidor; // empty for the embedded engine
    QString caminho;
};

// "host:path" and "host/port:path" name a server; "C:\..." and "/..." do not.
Local separaServidor(const QString& database) {
    const qsizetype doisPontos = database.indexOf(u':');
    // An index above 1 keeps drive letters out: in "C:\X.FDB" the colon is at 1 and the whole text
    // is the path, while "srv:/d/X.FDB" has it at 3 and splits into "srv" and "/d/X.FDB". Text
    // without a colon gives -1 and stays local. A one-letter host name would be read as a drive.
    if (doisPontos > 1 && !database.startsWith(u'/'))
        return {database.left(doisPontos), database.mid(doisPontos + 1)};
    return {QString(), database};
}

void defineChave(dataset::DataSet& ds, QStringView campo) {
    if (dataset::Field* f = ds.findField(campo))
        f->setProviderFlags(f->providerFlags() | dataset::ProviderFlag::InKey);
}

} // namespace

CadeiaDados::CadeiaDados(dataset::Connection& conexao, const QString& texto)
    : sql(conexao)
    , dsp(sql) {
    if (!texto.isEmpty())
        sql.setSql(texto);
    cds.setProvider(&dsp);
}

TDM::TDM()
    : CdsAux(Conexao)
    , Auxiliar(Conexao)
    , Aux2(Conexao)
    , AuxAnt(ConexaoAnt)
    , Classe(Conexao)
    , qrClasse(Conexao)
    , qrCliente(Conexao)
    , Cliente(Conexao, QStringLiteral("select CADCLI.*, TABEMPRESA.NOME ENTIDADENOME, TABEMPRESA.ENDERECO, "
                                      "TABEMPRESA.BAIRRO from CADCLI LEFT JOIN TABEMPRESA ON "
                                      "TABEMPRESA.EMPRESA=CADCLI.EMPRESA"))
    , CabRel(Conexao)
    // With each row its version, the change stamp the store checks when the rows are saved again.
    , XML_DB(Conexao, QStringLiteral("select XMLFORFILES.*, RDB$RECORD_VERSION from XMLFORFILES where "
                                     "NOMEARQUIVO = :NOME"))
    , XML_DB_Ant(ConexaoAnt, QStringLiteral("select XMLFORFILES.*, RDB$RECORD_VERSION from XMLFORFILES "
                                            "where NOMEARQUIVO = :NOME")) {
    if (!DM) {
        DM = this;
        // DM is looked up at each call rather than captured, so the entity is -1 while CadCli is
        // not built yet and again once it is destroyed.
        data::setEntityProvider([] { return DM && DM->CadCli ? DM->CadCli->DB() : -1; });
    }
    // These handlers must be in place before Conexao.open() below, which gets its parameters from
    // them.
    Conexao.setBeforeConnect([this](dataset::Connection& c) { ConexaoBeforeConnect(c); });
    ConexaoAnt.setBeforeConnect([this](dataset::Connection& c) { ConexaoAntBeforeConnect(c); });
    ConexaoPCASP.setBeforeConnect([this](dataset::Connection& c) { ConexaoPCASPBeforeConnect(c); });

    qrCliente.setSql(QStringLiteral("select * from cadcli"));
    Cliente.dsp.setUpdateMode(dataset::UpdateMode::WhereChanged);
    Cliente.cds.afterOpen = [](dataset::DataSet& ds) { DefineChaveCliente(ds); };
    preparaCabRel();
    preparaCdsXML_DB();

    using dataset::FieldType;
    CDSATIVO.createDataSet({{QStringLiteral("BALCO"), FieldType::String, 21},
                            {QStringLiteral("NOME2"), FieldType::String, 60},
                            {QStringLiteral("N1"), FieldType::String, 13},
                            {QStringLiteral("NOME1"), FieldType::String, 60},
                            {QStringLiteral("INICIO"), FieldType::Float, 0, 0, true},
                            {QStringLiteral("CREDI"), FieldType::Float},
                            {QStringLiteral("DEBIT"), FieldType::Float},
                            {QStringLiteral("SALDO"), FieldType::Float},
                            {QStringLiteral("CANCELAMENTO"), FieldType::Float}});
    try {
        Conexao.open();
        CadCli = std::make_unique<TCadCli>(Conexao, -1);
    } catch (...) {
        // A constructor that throws gets no destructor call, so the registration made above is
        // undone here; otherwise DM would point at a dead object.
        if (DM == this) {
            DM = nullptr;
            data::setEntityProvider(nullptr);
        }
        throw;
    }
}

TDM::~TDM() {
    CadCli.reset();
    if (DM == this) {
        DM = nullptr;
        data::setEntityProvider(nullptr);
    }
}

void TDM::DesfazTransacoes() noexcept {
    // Each connection has its own try, so a failed rollback on one still lets the others be rolled
    // back.
    for (data::TFDConnection* conexao : {&Conexao, &ConexaoAnt, &ConexaoPCASP}) {
        try {
            if (conexao->inTransaction())
                conexao->rollback();
        } catch (...) {
            // Shut down under us: the server has dropped its work already.
        }
    }
}

void TDM::preparaCabRel() {
    // The CNPJ as 99.999.999/9999-99: the first eight digits from CGC without
    // points, the last six from CGC without points, slashes and hyphens.
    const QString semPontos = QStringLiteral("REPLACE(COALESCE(A.CGC, ''), '.', '')");
    const QString soDigitos = QStringLiteral("REPLACE(REPLACE(%1, '/', ''), '-', '')").arg(semPontos);
    const auto parte = [](const QString& texto, int inicio, int tamanho) {
        return QStringLiteral("SUBSTRING(%1 FROM %2 FOR %3)").arg(texto).arg(inicio).arg(tamanho);
    };
    // With CGC "11.222.333/4444-55", semPontos is "11222333/4444-55" and gives "11", "222" and
    // "333"; soDigitos is "11222333444455" and gives "4444" from position 9 and "55" from position
    // 13. A CGC stored as bare digits yields the same text. SUBSTRING counts from 1, and a null
    // CGC leaves just the punctuation, because COALESCE keeps the null from wiping out the whole
    // heading.
    const QString cnpj = parte(semPontos, 1, 2) + QStringLiteral(" || '.' || ") + parte(semPontos, 3, 3) +
                         QStringLiteral(" || '.' || ") + parte(semPontos, 6, 3) +
                         QStringLiteral(" || '/' || ") + parte(soDigitos, 9, 4) +
                         QStringLiteral(" || '-' || ") + parte(soDigitos, 13, 2);
    CabRel.sql.setSql(QStringLiteral("select A.*, COALESCE(A.ENDERE, '') || '  -  CNPJ: ' || ") + cnpj +
                      QStringLiteral(" AS \"End_CGC\", 'Orçamento Programa     -     Exercício de  ' || "
                                     "CAST(:MEXER AS VARCHAR(20)) AS \"Ano\" from CADCLI A"));
    // Bound at each open rather than once, so the heading carries the year of the latest
    // connection.
    CabRel.cds.beforeOpen = [this](dataset::DataSet&) {
        CabRel.cds.params().byName(u"MEXER").setText(MEXER);
    };
}

void TDM::preparaCdsXML_DB() {
    for (CadeiaDados* loja : {&XML_DB, &XML_DB_Ant}) {
        loja->dsp.setUpdateMode(dataset::UpdateMode::WhereChanged);
        loja->dsp.setUpdateTable(QStringLiteral("XMLFORFILES"));
        // The interposer keeps the key's name across opens but not its flag on
        // the fields each open creates anew.
        loja->cds.afterOpen = [](dataset::DataSet& ds) { defineChave(ds, u"PK_XMLFORFILES"); };
        // New rows carry -1 until the database gives their key.
        loja->cds.onNewRecord = [](dataset::DataSet& ds) {
            ds.fieldByName(u"PK_XMLFORFILES").setValue(-1);
            ds.fieldByName(u"DB").setValue(DM && DM->CadCli ? DM->CadCli->DB() : -1);
        };
    }
}

// MEXER is read again at every connect, so a changed MUVO.INI takes effect on reconnecting. With
// the year 2024 the file is MUVO2024.FDB. The check is given "D", which VerificaBanco turns into
// "B", so it tries the same path that the parameters below use.
void TDM::ConexaoBeforeConnect(dataset::Connection& conexao) {
    const QString ano = anoMuvoIni();
    MEXER = ano;
    const QString arquivo = QStringLiteral("MUVO") + ano + QStringLiteral(".FDB");
    verificaOuFinaliza(
        arquivo, QStringLiteral("D"),
        QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado."));
    conexao.setParams(ParametrosConexao(RetornaCaminho(QStringLiteral("B")) + arquivo));
}

// Conexao stays connected and its work untouched: Firebird keeps both attachments.
void TDM::ConexaoAntBeforeConnect(dataset::Connection& conexao) {
    // The year 2024 leads to MUVO2023.FDB; without a year the default 2007 leads to MUVO2006.FDB.
    // Text that is not a whole number raises ErroConversao, since the subtraction needs one.
    // Unlike the other two handlers, this one does not try the file first, so a missing database
    // surfaces as an error of the open and not as the end of the program.
    const QString ano = anoMuvoIni(QStringLiteral("2007"));
    bool ok = false;
    const int exercicio = ano.trimmed().toInt(&ok);
    if (!ok)
        throw ErroConversao(QStringLiteral("'%1' não é um exercício válido.").arg(ano));
    conexao.setParams(ParametrosConexao(RetornaCaminho(QStringLiteral("BA")) + QStringLiteral("MUVO") +
                                        QString::number(exercicio - 1) + QStringLiteral(".FDB")));
}

void TDM::ConexaoPCASPBeforeConnect(dataset::Connection& conexao) {
    const QString arquivo = QStringLiteral("OXB_PCASP.FDB");
    verificaOuFinaliza(arquivo, QStringLiteral("TD"),
                       QStringLiteral("Base de Dados do sistema não encontrada ") + arquivo +
                           QStringLiteral("!!! O Sistema será finalizado."));
    conexao.setParams(ParametrosConexao(RetornaCaminho(QStringLiteral("TB")) + arquivo));
}

dataset::ConnectionParams TDM::ParametrosPCASP() {
    // The before-connect step runs on a throwaway connection that is not opened, so ConexaoPCASP
    // keeps its state. The step still tries the database and takes the fatal path when it is
    // missing or refused.
    dataset::Connection copia;
    ConexaoPCASPBeforeConnect(copia);
    return copia.params();
}

bool TDM::PARAMETRO_DIGITACAO() {
    dataset::Query q(Conexao);
    q.setSql(QStringLiteral("SELECT COALESCE(DIG_EX_ANT,'N') AS DIG FROM PARAMSTN"));
    q.open();
    // An empty PARAMSTN and a null DIG_EX_ANT both count as no; with several rows, the first one
    // decides.
    return !q.isEmpty() && q.fieldByName(u"DIG").asString() == u"S";
}

dataset::ConnectionParams ParametrosConexao(const QString& database) {
    const ZuveraSettings settings = ZuveraSettings::load();
    dataset::ConnectionParams params;
    params.database = database;
    params.userName = settings.databaseUser();
    params.password = settings.databasePassword();
    params.characterSet = QStringLiteral("WIN1252");
    params.roleName = QStringLiteral("RoleName");
    params.sqlDialect = 3;
    return params;
}

VerificacaoBanco VerificaBanco(const QString& fileName, const QString& code) {
    QString codigo = code;
    if (const qsizetype d = codigo.indexOf(u'D'); d >= 0)
        codigo[d] = u'B';
    // Resolved outside the try, so an error from RetornaCaminho reaches the caller instead of
    // being reported as a refused connection.
    const QString caminho = RetornaCaminho(codigo) + fileName;
    const Local local = separaServidor(caminho);
    // The disk is looked at only for a local path. A path on a server means nothing to this
    // machine's file system, so there the answer has to come from the connection attempt.
    if (local.servidor.isEmpty() && !QFileInfo(caminho).isFile())
        return {EstadoBanco::ArquivoAusente, {}};
    try {
        dataset::Connection conexao(ParametrosConexao(caminho));
        conexao.open();
        conexao.close();
        return {EstadoBanco::Existe, {}};
    } catch (const dataset::DatabaseError& e) {
        // A local file is there (checked above): whatever failed, it was refused.
        // Through a server, only a file that is not there is missing; a
        // truncated or unreadable one is told with the server's reason.
        if (!local.servidor.isEmpty() && e.fileNotFound())
            return {EstadoBanco::ArquivoAusente, {}};
        if (const QString emUso = TextoBancoEmUso(e); !emUso.isEmpty())
            return {EstadoBanco::ConexaoRecusada, emUso};
        return {EstadoBanco::ConexaoRecusada, e.text()};
    } catch (const std::exception& e) {
        return {EstadoBanco::ConexaoRecusada, QString::fromUtf8(e.what())};
    }
}

// A refused connection also gives false, so false does not prove that the file is missing.
bool BancoExiste(const QString& fileName, const QString& code) {
    return VerificaBanco(fileName, code).estado == EstadoBanco::Existe;
}

std::unique_ptr<dataset::Connection> AbreConexaoBancoAtual() {
    // This goes past the TDM handlers: MEXER stays as it is, the file is not checked first, and a
    // failure in open() is raised to the caller instead of ending the program.
    auto conexao = std::make_unique<dataset::Connection>(
        ParametrosConexao(RetornaCaminho(QStringLiteral("B")) + QStringLiteral("MUVO") + anoMuvoIni() +
                          QStringLiteral(".FDB")));
    conexao->open();
    return conexao;
}

QString DescricaoConexao(const dataset::ConnectionParams& params) {
    // For "srv/3050:/d/X.FDB" the text is "Server=srv/3050", a line break and "Database=/d/X.FDB";
    // a local path gives the Database part alone.
    const Local local = separaServidor(params.database);
    QString texto;
    if (!local.servidor.isEmpty())
        texto = QStringLiteral("Server=") + local.servidor + u'\n';
    return texto + QStringLiteral("Database=") + local.caminho;
}

QString FiltroDB(const QString& alias, const QString& tipo) {
    return DM && DM->CadCli ? DM->CadCli->FiltraDB(alias, tipo) : QString();
}

void DefineComando(dataset::Query& query, const QString& texto) {
    query.setSql(texto);
}

void MostraMensagemFatal(const ui::DialogMessage& mensagem) {
    QTextStream(stderr) << mensagem.caption.trimmed() << QStringLiteral(": ") << mensagem.text << Qt::endl;
    try {
        ui::dialogService().show(mensagem);
    } catch (...) {
        // No one to show it to: standard error has it.
    }
}

// The causes are tested in the order in which one hides the next: no MUVO.INI, a year that is not
// four digits, a folder without its final separator. The first that applies ends the text;
// otherwise the line just names the keys that made the path.
QString ExplicaBancoAusente(const QString& fileName, const QString& code) {
    QString codigo = code;
    if (const qsizetype d = codigo.indexOf(u'D'); d >= 0)
        codigo[d] = u'B';
    QString tentado;
    // This runs while a fatal message is being built, so a folder that cannot be resolved must not
    // replace that message with another error; the bare file name is used instead.
    try {
        tentado = RetornaCaminho(codigo) + fileName;
    } catch (const std::exception&) {
        tentado = fileName;
    }
    const QString linha = QStringLiteral("Arquivo procurado: ") + tentado;

    const QString ini = PastaIni() + QStringLiteral("MUVO.INI");
    if (!QFileInfo(ini).isFile()) {
        const bool daVariavel = !os::environmentVariable(QStringLiteral("ZUVERA_HOME")).isEmpty();
        return linha + QStringLiteral("; nenhum MUVO.INI foi encontrado na pasta de instalação ") +
               os::executableFolder() +
               (daVariavel ? QStringLiteral(" ($ZUVERA_HOME).")
                           : QStringLiteral(" (a pasta do programa; $ZUVERA_HOME não está definida)."));
    }
    const os::IniFile muvo(ini);
    const QString ano = muvo.value(QStringLiteral("MUVO"), QStringLiteral("Ano"));
    static const QRegularExpression umAno(QStringLiteral("^[0-9]{4}$"));
    if (!umAno.match(ano.trimmed()).hasMatch())
        return linha + QStringLiteral("; o Ano \"%1\" do %2 não é um ano.").arg(ano, ini);
    const QString chave = code.startsWith(u'T') ? QStringLiteral("Caminho_Base_Dados_TABDEF")
                                                : QStringLiteral("Caminho_Base_Dados");
    const QString base = muvo.value(QStringLiteral("MUVO"), chave);
    // File names are appended straight to the folder, so "/d" would give "/dMUVO2024.FDB" where
    // "/d/" gives "/d/MUVO2024.FDB". An empty value is not blamed here and falls to the last line.
    if (!base.isEmpty() && !base.endsWith(u'/') && !base.endsWith(u'\\'))
        return linha + QStringLiteral("; o %1 \"%2\" do %3 não termina com o separador de pastas.")
                           .arg(chave, base, ini);
    return linha + QStringLiteral(", de %1 e Ano do %2.").arg(chave, ini);
}

void setTerminador(Terminador novo) {
    TrocaTerminador(std::move(novo));
}

std::function<void()> TrocaTerminador(std::function<void()> novo) {
    // The previous terminator is returned so that a caller can put it back later. An empty
    // function selects the exiting default, since calling an empty std::function in
    // TerminaPrograma would throw std::bad_function_call.
    return std::exchange(terminador(), novo ? std::move(novo) : Terminador([] { std::exit(EXIT_FAILURE); }));
}

void TerminaPrograma() {
    terminador()();
}

} // namespace zuvera
