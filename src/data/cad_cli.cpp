/*
 * Keeps one entity's CADCLI row in memory and answers further questions about it with short
 * queries. refreshConnection drives the load: it stores the entity, opens the connection, tells
 * the server the entity, then adds missing columns and reads the row once per entity. The queries
 * on shared tables take their entity condition from FiltraDB, which goes through DB() and
 * EstruturaDB() and so may first read VERSAO. FQuery serves the row and the single-value reads,
 * FQryAux the catalogue and VERSAO, so building a filter never disturbs FQuery. Both are shared by
 * the methods, so each one closes its query before it returns.
 */
#include "data/cad_cli.h"

#include "data/erros.h"
#include "platform/dataset/connection.h"

#include <QRegularExpression>
#include <QSet>

namespace zuvera {

namespace {

// The first database with the multi-entity structure has this script number plus one.
constexpr int kUltimoScriptSemEntidades = 15343;

// Columns older databases lack, added when the client row is first loaded.
struct ColunaNova {
    // Table and column are compared with the catalogue names case by case, so both stay in upper
    // case.
    const char* tabela;
    const char* coluna;
    const char* comando;
};

// A column added to the SELECT of carregaCliente needs an entry here if older databases may lack
// it. A table other than these two must also join the IN list of atualizaColunas; otherwise its
// columns would look missing at every load and the ALTER would be sent again.
constexpr ColunaNova kColunasNovas[] = {
    {"CADCLI", "EST", "ALTER TABLE CADCLI ADD EST VARCHAR(2)"},
    {"CADCLI", "MEXER", "ALTER TABLE CADCLI ADD MEXER VARCHAR(4)"},
    {"CADCLI", "CGC", "ALTER TABLE CADCLI ADD CGC VARCHAR(18)"},
    {"CADCLI", "CLNT1", "ALTER TABLE CADCLI ADD CLNT1 VARCHAR(80)"},
    {"CADCLI", "CONTROLE_RESERVA", "ALTER TABLE CADCLI ADD CONTROLE_RESERVA VARCHAR(1)"},
    {"CADCLI", "CID", "ALTER TABLE CADCLI ADD CID VARCHAR(30)"},
    {"CADCLI", "SEMXML", "ALTER TABLE CADCLI ADD SEMXML VARCHAR(1)"},
    {"CADCLI", "CICLO_PPA", "ALTER TABLE CADCLI ADD CICLO_PPA INTEGER"},
    {"CADCLI", "PCASP", "ALTER TABLE CADCLI ADD PCASP VARCHAR(1)"},
    {"CADCLI", "CIDADE_IBGE", "ALTER TABLE CADCLI ADD CIDADE_IBGE VARCHAR(7)"},
    {"CADCLI", "CARREGA_XML", "ALTER TABLE CADCLI ADD CARREGA_XML VARCHAR(1)"},
    {"CADCLI", "EMPRESA", "ALTER TABLE CADCLI ADD EMPRESA INTEGER"},
    {"TABEMPRESA", "TIPO", "ALTER TABLE TABEMPRESA ADD TIPO INTEGER"},
};

// Flags are stored as text and only an exact "S" is true; "s" and "N" both read as false.
bool ehSim(const dataset::Query& q, QStringView coluna) {
    return q.fieldByName(coluna).asString() == u"S";
}

} // namespace

void DefineChaveCliente(dataset::DataSet& cliente) {
    for (const QStringView campo : {u"EMPRESA", u"CGC"}) {
        // A field absent from the dataset is skipped, and the flag is added with OR so that the
        // field's other provider flags survive.
        if (dataset::Field* f = cliente.findField(campo))
            f->setProviderFlags(f->providerFlags() | dataset::ProviderFlag::InKey);
    }
}

TCadCli::TCadCli(dataset::Connection& conexao, int db)
    : FConexao(&conexao)
    , FQuery(std::make_unique<dataset::Query>(conexao))
    , FQryAux(std::make_unique<dataset::Query>(conexao))
    , FCdsConfig_MUVO(std::make_unique<dataset::Query>(conexao))
    , FDB(db) {
    // FDB already equals db here, so the load is triggered by FAtualizado still being false, not
    // by a change of entity.
    refreshConnection(db);
}

TCadCli::~TCadCli() = default;

bool TCadCli::conectado() const {
    return FConexao->connected();
}

void TCadCli::refreshConnection(int db) {
    // Only a new entity invalidates the loaded row. A call with the same number sends the server
    // context again, but carregaCliente then returns at once.
    if (db != FDB)
        FAtualizado = false;
    // Must be set before the two calls below: the context and the row's filter both read FDB.
    FDB = db;
    // A negative entity forgets the script number, so that EstruturaDB asks VERSAO again, and it
    // does not open a closed connection. From 0 upwards the connection is opened on demand, and a
    // failure to open goes to the caller.
    if (db < 0)
        vNROSCRIPT = -1;
    else if (!conectado())
        FConexao->open();
    if (conectado()) {
        setContextoDB(*FConexao);
        carregaCliente();
    }
}

void TCadCli::setContextoDB(dataset::Connection& conexao) {
    if (!conexao.connected())
        return;
    try {
        dataset::Query q(conexao);
        q.setSql(QStringLiteral("EXECUTE PROCEDURE SET_CONTEXTO('_DB', :DB)"));
        // Sends FDB itself and not DB(), so the context is set without looking at the database's
        // structure first.
        q.paramByName(u"DB").setText(QString::number(FDB));
        q.execSql();
    } catch (const std::exception&) {
        // Databases without the procedure work for every entity anyway.
    }
}

void TCadCli::carregaCliente() {
    if (!conectado() || FAtualizado)
        return;
    // The cached parameters were filtered by the previous entity, so they are dropped together
    // with the old row.
    FECHA_CDS_PARAMETRO();
    // Has to run before the SELECT below, which names columns that an older database may not have
    // yet. It also leaves FQryAux closed, ready for the VERSAO query that FiltraDB may need.
    atualizaColunas();

    FQuery->setSql(
        QStringLiteral("SELECT EST, MEXER, CGC, SEMXML, CLNT1, CICLO_PPA, CONTROLE_RESERVA, CID, ENDERE, "
                       "PCASP, CIDADE_IBGE, CARREGA_XML, EMPRESA, ORDCRE FROM CADCLI CC ") +
        FiltraDB(QStringLiteral("CC"), QStringLiteral("WHERE")));
    FQuery->open();
    // Set only after the open succeeded: if it raises, the flag stays false and the next
    // refreshConnection tries again.
    FAtualizado = true;
    const dataset::Query& q = *FQuery;
    FEstado = q.fieldByName(u"EST").asString();
    FExercicio = q.fieldByName(u"MEXER").asString();
    FCNPJ = q.fieldByName(u"CGC").asString();
    FSEMXML = ehSim(q, u"SEMXML");
    FCLNT1 = q.fieldByName(u"CLNT1").asString();
    FCicloPPA = q.fieldByName(u"CICLO_PPA").asInteger();
    FCONTROLE_RESERVA = ehSim(q, u"CONTROLE_RESERVA");
    FCidade = q.fieldByName(u"CID").asString();
    FENDERECO = q.fieldByName(u"ENDERE").asString();
    FPCASP = ehSim(q, u"PCASP");
    FCidade_IBGE = q.fieldByName(u"CIDADE_IBGE").asString();
    FCarregaXML = ehSim(q, u"CARREGA_XML");
    FOrdcre = ehSim(q, u"ORDCRE");
    FQuery->close();
}

void TCadCli::atualizaColunas() {
    try {
        // The catalogue pads its names with blanks, hence the TRIM. The names are gathered as
        // "CADCLI.EST" so that one query answers for the whole list and is closed before the first
        // ALTER.
        FQryAux->setSql(
            QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) AS TABELA, TRIM(RDB$FIELD_NAME) AS COLUNA "
                           "FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME IN ('CADCLI', 'TABEMPRESA')"));
        FQryAux->open();
        QSet<QString> existentes;
        for (FQryAux->first(); !FQryAux->eof(); FQryAux->next())
            existentes.insert(FQryAux->fieldByName(u"TABELA").asString() + u'.' +
                              FQryAux->fieldByName(u"COLUNA").asString());
        FQryAux->close();
        // The first ALTER that fails leaves the loop through the catch, so the columns after it in
        // the list are not tried in this load.
        for (const ColunaNova& c : kColunasNovas) {
            if (!existentes.contains(QLatin1String(c.tabela) + u'.' + QLatin1String(c.coluna)))
                FConexao->execute(QLatin1String(c.comando));
        }
    } catch (const std::exception&) {
        // A user without the right to alter tables still gets the client row.
        FQryAux->close();
    }
}

QString TCadCli::FiltraDB(const QString& alias, const QString& tipoFiltro) {
    // May run the VERSAO query on FQryAux, so this must not be called while FQryAux is open for
    // something else.
    const int db = DB();
    if (db < 0)
        return {};
    // The blanks at both ends let callers join the result to SQL without spacing of their own.
    // With DB 3, ("CC", "WHERE") gives "  WHERE CC.DB = 3 "; a blank tipoFiltro leaves the bare
    // condition " CC.DB = 3 ".
    QString filtro = QStringLiteral(" ");
    if (!tipoFiltro.trimmed().isEmpty())
        filtro += u' ' + tipoFiltro.trimmed() + u' ';
    if (!alias.trimmed().isEmpty())
        filtro += alias.trimmed() + u'.';
    return filtro + QStringLiteral("DB = ") + QString::number(db) + u' ';
}

QString TCadCli::GetCampo(const QString& campo) {
    if (!conectado())
        return {};
    FQuery->setSql(QStringLiteral("select * from cadcli ") + FiltraDB(QString(), QStringLiteral("WHERE")));
    FQuery->open();
    // The name is looked up among the fields of "select *" instead of being put in the SQL, so an
    // unknown column becomes a readable Erro and not a database error.
    const dataset::Field* field = FQuery->findField(campo);
    if (!field) {
        FQuery->close();
        throw Erro(QStringLiteral("Campo: ") + campo +
                   QStringLiteral(" não encontrado na tabela cadcli.\r\n") +
                   QStringLiteral("Por favor atualizar o sistema ou entra em contato com o nosso suporte"));
    }
    // The text is taken before the close, while the field still has its row. Without a row the
    // result is empty.
    const QString valor = FQuery->isEmpty() ? QString() : field->asString();
    FQuery->close();
    return valor;
}

void TCadCli::SetCampo(const QString& campo, const QString& valor) {
    if (!conectado())
        return;
    // A column name cannot be a bound parameter and is joined to the SQL, so only a plain
    // identifier passes; "CID = 1" raises Erro.
    static const QRegularExpression nomeDeColuna(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    if (!nomeDeColuna.match(campo).hasMatch())
        throw Erro(QStringLiteral("Nome de campo inválido: ") + campo);
    dataset::Query q(*FConexao);
    // The fields loaded by carregaCliente do not follow this write: after SetCampo("EST", ...)
    // Estado() keeps the old text until the row is loaded again. While DB() is negative the UPDATE
    // has no WHERE and covers the whole table.
    if (valor.isEmpty()) {
        q.setSql(QStringLiteral("UPDATE CADCLI SET ") + campo + QStringLiteral(" = NULL ") +
                 FiltraDB(QString(), QStringLiteral("WHERE")));
    } else {
        q.setSql(QStringLiteral("UPDATE CADCLI SET ") + campo + QStringLiteral(" = :VALOR") +
                 FiltraDB(QString(), QStringLiteral("WHERE")));
        q.paramByName(u"VALOR").setText(valor);
    }
    q.execSql();
}

QString TCadCli::RETORNA_PARAMETRO(const QString& modulo, const QString& parametro) {
    if (!conectado())
        return {};
    // The open dataset is itself the cache: the first call reads the entity's parameters and later
    // ones only search them.
    if (!FCdsConfig_MUVO->active()) {
        FCdsConfig_MUVO->setSql(QStringLiteral("SELECT A.MODULO, A.PARAMETRO, A.VALOR FROM CONFIG_MUVO A ") +
                                FiltraDB(QStringLiteral("A"), QStringLiteral("WHERE")));
        FCdsConfig_MUVO->open();
        FCdsConfig_MUVO->setIndexFieldNames(QStringLiteral("MODULO;PARAMETRO"));
    }
    // The values must come in the order of the index, MODULO then PARAMETRO. A missing parameter
    // and a blank one both return empty text.
    if (!FCdsConfig_MUVO->findKey({modulo, parametro}))
        return {};
    return FCdsConfig_MUVO->fieldByName(u"VALOR").asString().trimmed();
}

void TCadCli::FECHA_CDS_PARAMETRO() {
    FCdsConfig_MUVO->close();
}

QString TCadCli::primeiroValor(const QString& sql, const QString& coluna) {
    if (!conectado())
        return {};
    // The column must appear under the name coluna in the result, so an expression in the SQL
    // needs an alias.
    FQuery->setSql(sql);
    FQuery->open();
    const QString valor = FQuery->isEmpty() ? QString() : FQuery->fieldByName(coluna).asString();
    FQuery->close();
    return valor;
}

QString TCadCli::Empresa() {
    return primeiroValor(QStringLiteral("select empresa from cadcli ") +
                             FiltraDB(QStringLiteral("CADCLI"), QStringLiteral("WHERE")),
                         QStringLiteral("EMPRESA"));
}

QString TCadCli::EmpresaTipo() {
    return primeiroValor(
        QStringLiteral("select a.tipo from tabempresa a inner join cadcli b on b.empresa = a.empresa ") +
            FiltraDB(QStringLiteral("B"), QStringLiteral("AND")),
        QStringLiteral("TIPO"));
}

QString TCadCli::CHAVE() {
    return primeiroValor(QStringLiteral("select CHAVE FROM CADCLI ") +
                             FiltraDB(QString(), QStringLiteral("WHERE")),
                         QStringLiteral("CHAVE"));
}

bool TCadCli::Implantado() {
    // A NULL orcamento counts as implanted through the coalesce. Without a row, or with the
    // connection closed, primeiroValor gives empty text and the answer is false.
    return primeiroValor(
               QStringLiteral("select coalesce(orcamento, 'IMPLANTADO') as orcamento from cadcli ") +
                   FiltraDB(QStringLiteral("CADCLI"), QStringLiteral("WHERE")),
               QStringLiteral("ORCAMENTO")) == u"IMPLANTADO";
}

// One WHERE clause with the law type and, when there is one, the entity.
QString TCadCli::autorcam(const QString& coluna, const QString& tipoLei) {
    // With DB 3 and "PPA" the clause becomes "  WHERE AUTORCAM.DB = 3 and tipolei = 'PPA'"; with
    // no entity it is "where tipolei = 'PPA'". tipoLei is joined as text, so callers pass fixed
    // literals.
    const QString entidade = FiltraDB(QStringLiteral("AUTORCAM"), QStringLiteral("WHERE"));
    const QString condicao = QStringLiteral("tipolei = '") + tipoLei + u'\'';
    const QString where = entidade.isEmpty() ? QStringLiteral("where ") + condicao
                                             : entidade + QStringLiteral("and ") + condicao;
    return primeiroValor(QStringLiteral("select ") + coluna + QStringLiteral(" from AUTORCAM ") + where,
                         coluna);
}

QString TCadCli::LeiPPAInicial() {
    return autorcam(QStringLiteral("LEI"), QStringLiteral("PPA"));
}
QString TCadCli::LeiLDOInicial() {
    return autorcam(QStringLiteral("LEI"), QStringLiteral("LDO"));
}
// The original read the LDO row here too.
QString TCadCli::LeiLOAInicial() {
    return autorcam(QStringLiteral("LEI"), QStringLiteral("LOA"));
}
// Without a matching law the text is empty and toLongLong turns it into 0.
qint64 TCadCli::PKLeiPPAInicial() {
    return autorcam(QStringLiteral("PK_AUTORCAM"), QStringLiteral("PPA")).toLongLong();
}
qint64 TCadCli::PKLeiLDOInicial() {
    return autorcam(QStringLiteral("PK_AUTORCAM"), QStringLiteral("LDO")).toLongLong();
}

QString TCadCli::TRAVA() {
    // A blank value does not count as read, so it is asked for again at every call until the
    // database holds something.
    if (FTRAVA.trimmed().isEmpty())
        FTRAVA = primeiroValor(QStringLiteral("select TRAVA FROM CADCLI ") +
                                   FiltraDB(QString(), QStringLiteral("WHERE")),
                               QStringLiteral("TRAVA"));
    return FTRAVA;
}

QString TCadCli::TRAVADIARIO() {
    if (FTRAVADIARIO.trimmed().isEmpty())
        FTRAVADIARIO = primeiroValor(QStringLiteral("select TRAVADIARIO FROM CADCLI ") +
                                         FiltraDB(QString(), QStringLiteral("WHERE")),
                                     QStringLiteral("TRAVADIARIO"));
    return FTRAVADIARIO;
}

bool TCadCli::EstruturaDB() {
    // A negative vNROSCRIPT means "not read yet"; once a row was found the answer is kept. Script
    // 15343 gives false and 15344 gives true. With the connection closed the last known answer is
    // returned.
    if (conectado() && vNROSCRIPT < 0) {
        FQryAux->setSql(QStringLiteral("SELECT NROSCRIPT FROM VERSAO"));
        FQryAux->open();
        if (!FQryAux->isEmpty()) {
            vNROSCRIPT = FQryAux->fieldByName(u"NROSCRIPT").asInteger();
            FEstruturaDB = vNROSCRIPT > kUltimoScriptSemEntidades;
        }
        FQryAux->close();
    }
    return FEstruturaDB;
}

int TCadCli::DB() {
    // The one place where the structure and the entity meet: a database without the DB column
    // yields -1, which makes FiltraDB return no condition.
    return EstruturaDB() ? FDB : -1;
}

} // namespace zuvera
