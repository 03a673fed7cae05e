// The file store of the global data module: typed-in tables kept as client
// dataset data packets in rows of XMLFORFILES, one row per file name. It
// replaces XML files in the data folder: a disk file of a name the store is
// asked about is read as a data packet and taken in, then renamed
// "_IMPORTADO_<name>", so it is not taken in again; one that is not a data
// packet replaces nothing and is renamed "_INVALIDO_<name>".
//
// A packet's change stamp is the row's RDB$RECORD_VERSION, which Firebird
// keeps for every table: a save of rows read from the store updates the row
// only while it holds a version this program read or wrote, in the update
// itself, so no column is added to the suite's table.
//
// Transactions: when the caller has one open on the store's connection
// (Conexao; ConexaoAnt for the previous exercise's store), the store works
// inside it, raises the database's error on failure and leaves commit and
// rollback to the caller. Otherwise it commits or rolls back its own, and a
// refused write is explained through ExplicaRecusaDoArmazem, then raises
// OperacaoAbortada: the save failed and the user has been told.

#include "data/erros.h"
#include "data/erros_banco.h"
#include "data/funcoes.h"
#include "data/global_data.h"
#include "data/pacote_em_disco.h"
#include "data/salva_arquivo.h"
#include "platform/dataset/data_packet.h"
#include "platform/dataset/database_error.h"

#include <QFile>
#include <QLoggingCategory>

namespace zuvera {

namespace {

// Off unless asked for (QT_LOGGING_RULES="zuvera.data.filestore.debug=true"):
// a file taken in is no error.
Q_LOGGING_CATEGORY(lcStore, "zuvera.data.filestore", QtWarningMsg)

const QString kVersao = QStringLiteral("RDB$RECORD_VERSION");
// Versions kept per packet: writes inside transactions still open.
constexpr qsizetype kVersoesGuardadas = 8;

qsizetype fimDaPasta(const QString& caminho) {
    return qMax(caminho.lastIndexOf(u'/'), caminho.lastIndexOf(u'\\')) + 1;
}

// The name a path is stored under: its name part, in upper case.
QString nomeArmazenado(const QString& arquivo) {
    const QString maiusculo = arquivo.toUpper();
    return maiusculo.mid(fimDaPasta(maiusculo));
}

QString comPrefixo(const QString& arquivo, const QString& prefixo) {
    const qsizetype pasta = fimDaPasta(arquivo);
    return arquivo.left(pasta) + prefixo + arquivo.mid(pasta);
}

QString nomeImportado(const QString& arquivo) {
    return comPrefixo(arquivo, QStringLiteral("_IMPORTADO_"));
}

// Moves a disk file out of the store's way, replacing the copy of an
// earlier import. False when the file stays under its name.
bool afastaArquivo(const QString& arquivo) {
    const QString destino = nomeImportado(arquivo);
    if (QFile::exists(destino))
        QFile::remove(destino);
    return QFile::rename(arquivo, destino);
}

// Moves a file that is not a data packet aside, beside the copies of
// earlier ones, which are kept. The new path, empty when it stays.
QString afastaInvalido(const QString& arquivo) {
    QString destino = comPrefixo(arquivo, QStringLiteral("_INVALIDO_"));
    for (int n = 2; QFile::exists(destino) && n < 1000; ++n)
        destino = comPrefixo(arquivo, QStringLiteral("_INVALIDO_%1_").arg(n));
    return !QFile::exists(destino) && QFile::rename(arquivo, destino) ? destino : QString();
}

QByteArray leArquivo(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw ErroArquivo(
            QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(caminho, arquivo.errorString()));
    return arquivo.readAll();
}

dataset::DatabaseError pacoteAlterado(const QString& nome) {
    return dataset::DatabaseError(
        QStringLiteral(
            "Registro não encontrado ou alterado por outro usuário. (%1)\n\nOutro usuário gravou ou "
            "excluiu este pacote depois que ele foi lido aqui; nada foi gravado. Feche e abra a "
            "tela para ver o que está gravado.")
            .arg(nome),
        dataset::DatabaseError::Kind::RecordChanged);
}

qint64 versaoGravada(dataset::Connection& conexao, qint64 chave) {
    dataset::Query q(conexao);
    q.setSql(QStringLiteral("select RDB$RECORD_VERSION from XMLFORFILES where PK_XMLFORFILES = :PK"));
    q.paramByName(u"PK").setBigInt(chave);
    q.open();
    return q.isEmpty() ? -1 : q.field(0).asLargeInt();
}

} // namespace

void conferePacoteEmDisco(const QString& arquivo, const QByteArray& conteudo) {
    QString motivo;
    try {
        dataset::ClientDataSet lido;
        dataset::packet::load(lido, conteudo);
        return;
    } catch (const dataset::DatabaseError& e) {
        motivo = e.text();
    }
    const QString destino = afastaInvalido(arquivo);
    const QString destinoTexto =
        destino.isEmpty()
            ? QStringLiteral("O arquivo não pôde ser renomeado: corrija-o ou retire-o da pasta.")
            : QStringLiteral("O arquivo foi mantido como %1.").arg(destino);
    throw ErroArquivo(
        QStringLiteral("O arquivo %1 não é um pacote de dados válido e não foi importado para o "
                       "pacote %2: %3\n\nO que está gravado no banco de dados não foi alterado. %4")
            .arg(arquivo, nomeArmazenado(arquivo), motivo, destinoTexto));
}

void ExplicaRecusaDoArmazem(const dataset::DatabaseError& erro) {
    if (erro.kind() == dataset::DatabaseError::Kind::RecordChanged)
        MostraMensagem(erro.text(), ui::DialogType::Warning, ui::DialogButton::OK);
    else
        TraduzErroBanco(erro.text());
}

void TDM::localiza(CadeiaDados& loja, const QString& arquivo) {
    dataset::ClientDataSet& cds = loja.cds;
    cds.close();
    cds.params().add(QStringLiteral("NOME")).setText(nomeArmazenado(arquivo));
    cds.open();
}

TDM::MarcaPacote* TDM::marcaDe(const CadeiaDados& loja, const QString& nome, const dataset::DataSet& cds) {
    std::erase_if(m_marcas, [](const MarcaPacote& m) { return m.linhas.expired(); });
    for (MarcaPacote& m : m_marcas) {
        if (m.loja == &loja && m.nome == nome && m.linhas.lock() == cds.store())
            return &m;
    }
    return nullptr;
}

namespace {

// The statement of a packet's row as it was read: only while the row still
// holds a version this program read or wrote, so that the check and the
// write are one statement.
void comandoDaMarca(dataset::Query& q, const QString& comando, qint64 chave, const QList<qint64>& versoes) {
    QStringList nomes;
    for (qsizetype i = 0; i < versoes.size(); ++i)
        nomes << QStringLiteral(":V%1").arg(i);
    q.setSql(comando + QStringLiteral(" where PK_XMLFORFILES = :PK and RDB$RECORD_VERSION in (%1)")
                           .arg(nomes.join(QStringLiteral(", "))));
    q.paramByName(u"PK").setBigInt(chave);
    for (qsizetype i = 0; i < versoes.size(); ++i)
        q.paramByName(QStringLiteral("V%1").arg(i)).setBigInt(versoes.at(i));
}

} // namespace

bool TDM::escreve(CadeiaDados& loja, const std::function<void()>& escrita) {
    dataset::Connection& conexao = loja.sql.connection();
    const bool transacaoPropria = !conexao.inTransaction();
    if (transacaoPropria)
        conexao.startTransaction();
    try {
        escrita();
        if (transacaoPropria)
            conexao.commit();
    } catch (const dataset::DatabaseError& e) {
        if (transacaoPropria && conexao.inTransaction())
            conexao.rollback();
        if (!transacaoPropria || e.kind() == dataset::DatabaseError::Kind::LostConnection)
            throw;
        ExplicaRecusaDoArmazem(e);
        throw OperacaoAbortada();
    } catch (...) {
        if (transacaoPropria && conexao.inTransaction())
            conexao.rollback();
        throw;
    }
    return transacaoPropria;
}

void TDM::gravaConteudo(CadeiaDados& loja, const QString& arquivo, const QByteArray& conteudo,
                        const dataset::DataSet* origem) {
    const QString nome = nomeArmazenado(arquivo);
    MarcaPacote* marca = origem ? marcaDe(loja, nome, *origem) : nullptr;
    dataset::Connection& conexao = loja.sql.connection();
    qint64 chave = -1;
    qint64 anterior = -1; // the version a write over a row without stamp replaced
    qint64 versao = -1;
    bool criado = false;
    const bool transacaoPropria = escreve(loja, [&] {
        localiza(loja, arquivo);
        const bool existe = !loja.cds.isEmpty();
        dataset::Query q(conexao);
        const QString atualiza = QStringLiteral("update XMLFORFILES set ARQUIVO = :ARQUIVO");
        if (marca) {
            comandoDaMarca(q, atualiza, marca->chave, marca->versoes);
            q.paramByName(u"ARQUIVO").setBlob(conteudo);
            q.execSql();
            if (q.rowsAffected() == 1)
                chave = marca->chave;
            // Created in a transaction of the caller's that was rolled back:
            // there is nothing another user could have changed.
            else if (!marca->podeFaltar || existe)
                throw pacoteAlterado(nome);
        } else if (existe) {
            chave = loja.cds.fieldByName(u"PK_XMLFORFILES").asLargeInt();
            anterior = loja.cds.fieldByName(kVersao).asLargeInt();
            q.setSql(atualiza + QStringLiteral(" where PK_XMLFORFILES = :PK"));
            q.paramByName(u"PK").setBigInt(chave);
            q.paramByName(u"ARQUIVO").setBlob(conteudo);
            q.execSql();
        }
        if (chave == -1) {
            q.setSql(QStringLiteral("insert into XMLFORFILES (PK_XMLFORFILES, NOMEARQUIVO, ARQUIVO, DB) "
                                    "values (-1, :NOME, :ARQUIVO, :DB) returning PK_XMLFORFILES"));
            q.paramByName(u"NOME").setText(nome);
            q.paramByName(u"ARQUIVO").setBlob(conteudo);
            q.paramByName(u"DB").setInteger(data::entityDB());
            q.execSql();
            chave = q.field(0).asLargeInt();
            criado = true;
        }
        versao = versaoGravada(conexao, chave);
    });
    if (!origem)
        return;
    if (!marca) {
        m_marcas.push_back({&loja, nome, origem->store(), chave, {versao}});
        marca = &m_marcas.back();
        // Until the caller's transaction ends the row may still go back to
        // what it was, or not be there at all.
        if (!transacaoPropria && anterior != -1)
            marca->versoes.prepend(anterior);
        marca->podeFaltar = !transacaoPropria && criado;
        return;
    }
    marca->chave = chave;
    if (transacaoPropria) {
        marca->versoes = {versao};
        marca->podeFaltar = false;
        return;
    }
    marca->versoes.append(versao);
    while (marca->versoes.size() > kVersoesGuardadas)
        marca->versoes.removeFirst();
    marca->podeFaltar = marca->podeFaltar || criado;
}

void TDM::ExcluiPacote(const dataset::DataSet& lido, const QString& arquivo) {
    const QString nome = nomeArmazenado(arquivo);
    MarcaPacote* marca = marcaDe(XML_DB, nome, lido);
    escreve(XML_DB, [&] {
        dataset::Query q(Conexao);
        if (!marca) {
            q.setSql(QStringLiteral("delete from XMLFORFILES where NOMEARQUIVO = :NOME"));
            q.paramByName(u"NOME").setText(nome);
            q.execSql();
            return;
        }
        comandoDaMarca(q, QStringLiteral("delete from XMLFORFILES"), marca->chave, marca->versoes);
        q.execSql();
        if (q.rowsAffected() == 1)
            return;
        localiza(XML_DB, arquivo);
        if (!marca->podeFaltar || !XML_DB.cds.isEmpty())
            throw pacoteAlterado(nome);
    });
    // Whatever the caller's transaction does, the rows no longer stand for
    // a stored row: their next save creates the packet.
    if (marca)
        std::erase_if(m_marcas, [&lido](const MarcaPacote& m) { return m.linhas.lock() == lido.store(); });
}

// A disk file found at arquivo is taken in, unless it is not a data packet
// (it is moved aside and the load refused) or it cannot be moved away and
// the store already has the name: taking it in then would overwrite newer
// content at every later call.
void TDM::importaArquivo(CadeiaDados& loja, const QString& arquivo) {
    if (!QFile::exists(arquivo))
        return;
    const QByteArray conteudo = leArquivo(arquivo);
    conferePacoteEmDisco(arquivo, conteudo);
    const bool afastado = afastaArquivo(arquivo);
    if (!afastado) {
        localiza(loja, arquivo);
        if (!loja.cds.isEmpty()) {
            qCWarning(lcStore).noquote()
                << "O arquivo" << arquivo << "não foi importado: não pôde ser renomeado e o banco já tem"
                << nomeArmazenado(arquivo);
            return;
        }
    }
    qCDebug(lcStore).noquote() << "Importando" << arquivo << "para XMLFORFILES como"
                               << nomeArmazenado(arquivo);
    try {
        gravaConteudo(loja, arquivo, conteudo, nullptr);
    } catch (...) {
        // Not taken in: the disk file goes back under its name for the next call.
        if (afastado)
            QFile::rename(nomeImportado(arquivo), arquivo);
        throw;
    }
}

void TDM::salva(dataset::DataSet& cds, const QString& arquivo) {
    if (cds.state() == dataset::DataSetState::Edit || cds.state() == dataset::DataSetState::Insert)
        cds.post();
    cds.mergeChangeLog();
    gravaConteudo(XML_DB, arquivo, dataset::packet::save(cds), &cds);
    if (QFile::exists(arquivo))
        afastaArquivo(arquivo);
}

void TDM::SAVE_XML_DB(dataset::DataSet& cds, const QString& arquivo) {
    if (!cds.isEmpty())
        salva(cds, arquivo);
}

void TDM::SAVE_XML_DB_VAZIO(dataset::DataSet& cds, const QString& arquivo) {
    salva(cds, arquivo);
}

// With MUDA_CONEXAO every step reads and writes the previous exercise's
// store: the disk file is taken in there, in a transaction of ConexaoAnt's,
// and the current exercise's store is neither read nor touched.
void TDM::LOAD_XML_DB(dataset::DataSet& cds, const QString& arquivo, bool MUDA_CONEXAO) {
    CadeiaDados& loja = MUDA_CONEXAO ? XML_DB_Ant : XML_DB;
    try {
        importaArquivo(loja, arquivo);
        localiza(loja, arquivo);
        if (!loja.cds.isEmpty()) {
            dataset::packet::load(cds, loja.cds.fieldByName(u"ARQUIVO").asBytes(), nomeArmazenado(arquivo));
            // The rows now held were read at this version of the row.
            std::erase_if(m_marcas, [&cds](const MarcaPacote& m) { return m.linhas.lock() == cds.store(); });
            m_marcas.push_back({&loja,
                                nomeArmazenado(arquivo),
                                cds.store(),
                                loja.cds.fieldByName(u"PK_XMLFORFILES").asLargeInt(),
                                {loja.cds.fieldByName(kVersao).asLargeInt()}});
        }
    } catch (...) {
        loja.cds.close();
        throw;
    }
    loja.cds.close();
}

bool TDM::XML_DB_EXISTE(const QString& arquivo) {
    importaArquivo(XML_DB, arquivo);
    localiza(XML_DB, arquivo);
    return !XML_DB.cds.isEmpty() && !XML_DB.cds.fieldByName(u"NOMEARQUIVO").asString().isEmpty();
}

bool TDM::XML_DB_DELETE(const QString& arquivo) {
    try {
        dataset::Query q(Conexao);
        q.setSql(QStringLiteral("delete from XMLFORFILES where NOMEARQUIVO =:NOME"));
        q.paramByName(u"NOME").setText(nomeArmazenado(arquivo));
        q.execSql();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TDM::SALVA_ARQUIVO(const QStringList& xml, const QString& arquivo, const QString& tipoArquivo) {
    zuvera::SALVA_ARQUIVO(xml, arquivo, tipoArquivo);
}

} // namespace zuvera
