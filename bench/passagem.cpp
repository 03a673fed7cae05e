/*
 * Times how long the database engine takes to visit the rows of a set of tables, as a floor to
 * compare other work against. Construction looks each wanted table up in the Firebird catalogue
 * and stores one ready aggregate statement for it; executa then runs the stored statements one
 * after another, so the catalogue lookup stays outside the measured time. The stored list is
 * filled only by the constructor and read by the other methods. It holds plain connection
 * pointers, which must be valid at construction and outlive the object.
 */
#include "passagem.h"

#include "platform/dataset/connection.h"
#include "platform/dataset/field.h"
#include "platform/dataset/query.h"

#include <algorithm>
#include <QElapsedTimer>
#include <QStringList>

namespace zuvera::bench {

namespace {

// Every name the annexes' and the files' statements read from or join
// (their FROM and JOIN clauses); those a database does not hold as a table
// (procedures, views, derived tables' aliases) are left out when it is read.
const char* const kLidas[] = {"AD_REQUISICAO",
                              "ANEXO_RGF_01",
                              "ANEXO_RGF_01_PARAM_REDU",
                              "ANEXO_RGF_01_TRAJETORIA",
                              "ANEXO_RGF_01_TRAJ_RETORNO",
                              "ANEXO_RGF_02",
                              "ANEXO_RGF_03",
                              "ANEXO_RGF_04",
                              "ANEXO_RGF_05",
                              "ANEXO_RREO_01",
                              "ANEXO_RREO_03",
                              "ANEXO_RREO_04",
                              "ANEXO_RREO_04_AUXILIAR",
                              "ANEXO_RREO_06",
                              "ANEXO_RREO_07",
                              "ANEXO_RREO_08",
                              "ANEXO_RREO_08_AUXILIAR",
                              "ANEXO_RREO_09",
                              "ANEXO_RREO_10",
                              "ANEXO_RREO_11",
                              "ANEXO_RREO_12",
                              "ANEXO_RREO_13",
                              "APLICACAO",
                              "APURACAO",
                              "BANCOS",
                              "CADCLI",
                              "CADEST",
                              "CADFUNDO",
                              "CADLIC",
                              "CADLICITACAO",
                              "CADPED",
                              "CADPRO",
                              "CENTROCUSTO",
                              "CONCILIA",
                              "CONCILIACAO",
                              "CONDIA_OXB",
                              "CONPLA_OXB",
                              "CONPLA_OXB_MES",
                              "CONSORCIO_FICHA",
                              "CONSORCIO_PDETALHE",
                              "CONSORCIO_PREST",
                              "CONTAS",
                              "CONTAS_DESPESA",
                              "CONTAS_RECEITA",
                              "CONTRATOS",
                              "CONTROLE_PERCENTUAL",
                              "DA101_NOTA",
                              "DESALD",
                              "DESCON",
                              "DESCON_DETALHE",
                              "DESDIS",
                              "DESFOR",
                              "DESORC",
                              "DESPES",
                              "DESPESA_NIVEL",
                              "DESSUB",
                              "DISPO",
                              "DIVIDA",
                              "EXTRA",
                              "FONCODIGO",
                              "FONGRUPO",
                              "FONRO",
                              "FONTE",
                              "FONTE_STN",
                              "ICADPED",
                              "INATIVOS",
                              "LDO_META",
                              "MODLIC",
                              "MODLICANO",
                              "NOTA",
                              "ORDCAI",
                              "ORDCAIBANCO",
                              "ORDCRE",
                              "ORDENPER",
                              "ORDPAG",
                              "ORGAOS",
                              "OUTROS_BENEFICIOS_PREV_ATIVO",
                              "PAGAMENTO",
                              "PARAMEDU",
                              "PARAMORC",
                              "PARAMRELATORIO",
                              "PARAMSTN",
                              "PODERES",
                              "PPA_LDO_NOTA",
                              "PREVISAO_DESPESA",
                              "PREVISAO_RECEITA",
                              "PREVISAO_RESTOS",
                              "RATEIO_PAGAMENTO",
                              "RECALP",
                              "RECDIS",
                              "RECEIT",
                              "RECEITA",
                              "RECEITA_NIVEL",
                              "RECORC",
                              "RECORC_DEDUCOES",
                              "RECTAB",
                              "RECURSO",
                              "REGPRECO",
                              "REQUI",
                              "RESTOS_PAGAR",
                              "RESTOS_PAGAR_NAO_PROCESSADOS",
                              "RETENCOES",
                              "STN_SQL",
                              "TABACAO",
                              "TABAUTORIZADOR",
                              "TABAUTORIZVALOR",
                              "TABCATEC",
                              "TABEMPRESA",
                              "TABFUNCAO",
                              "TABORGAO",
                              "TABPODER",
                              "TABPROGRAMA",
                              "TABPROJATIV",
                              "TABSUBFUNCAO",
                              "TABUNIDADE",
                              "VEICULO",
                              "VEICULO_MARCA",
                              "VIEWLIQ",
                              "VINCODIGO",
                              "VINGRUPO",
                              "XMLFORFILES"};

} // namespace

// Databases are read in the order given. Their labels should differ: executa keys its per-table
// results by label and name, so a repeated label would overwrite entries there while the totals
// still counted both.
PassagemUnica::PassagemUnica(const std::vector<BancoPassagem>& bancos, const std::set<QString>& tabelas) {
    for (const BancoPassagem& banco : bancos)
        prepara(banco, tabelas, m_leituras);
}

// Appends to `leituras` one statement for each wanted name that the catalogue of this database
// confirms as a persistent user table. Names it does not find just drop out, with no error.
void PassagemUnica::prepara(const BancoPassagem& banco, const std::set<QString>& tabelas,
                            std::vector<Leitura>& leituras) {
    dataset::Connection& c = *banco.conexao;
    QStringList nomes;
    // The space belongs to the prefix, so the label "2024" matches "2024 DESPES" but not "20245
    // DESPES". Cutting the same five characters off leaves DESPES for the IN list.
    const QString prefixo = banco.rotulo + u' ';
    // The choice depends on the whole set, not on this database's share of it: a set naming only
    // tables of another label gives no names here and does not fall back to kLidas.
    if (tabelas.empty()) {
        for (const char* t : kLidas)
            nomes << QStringLiteral("'%1'").arg(QLatin1String(t));
    } else {
        for (const QString& t : tabelas)
            if (t.startsWith(prefixo))
                nomes << u'\'' + t.mid(prefixo.size()) + u'\'';
    }
    // An empty IN () is not valid SQL, so a database without names must stop here; it simply adds
    // nothing to the pass.
    if (nomes.isEmpty())
        return;
    // Each table with its last stored numeric column (small, integer,
    // big integer, double, and the NUMERICs kept in them): summing it makes
    // the engine decode every record up to its end, not only count it.
    dataset::Query q(c);
    // The inner select sorts by field position downwards and takes one: with an integer at
    // position 3 and a text at 4, it picks the integer. Computed columns are excluded because they
    // are not stored in the record. TRIM removes the catalogue's blank padding, which would
    // otherwise end up in the labels and keys.
    q.setSql(QStringLiteral(
                 "SELECT TRIM(R.RDB$RELATION_NAME) AS TABELA, (SELECT FIRST 1 TRIM(RF.RDB$FIELD_NAME) FROM "
                 "RDB$RELATION_FIELDS RF INNER JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                 "WHERE RF.RDB$RELATION_NAME = R.RDB$RELATION_NAME AND F.RDB$COMPUTED_BLR IS NULL AND "
                 "F.RDB$FIELD_TYPE IN (7, 8, 16, 27) ORDER BY RF.RDB$FIELD_POSITION DESC) AS COLUNA FROM "
                 "RDB$RELATIONS R WHERE R.RDB$VIEW_BLR IS NULL AND COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND "
                 "COALESCE(R.RDB$RELATION_TYPE, 0) = 0 AND R.RDB$RELATION_NAME IN (") +
             nomes.join(u',') + QStringLiteral(") ORDER BY 1"));
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        const QString tabela = q.fieldByName(u"TABELA").asString();
        const dataset::Field& coluna = q.fieldByName(u"COLUNA");
        // A table with no column of those types sums the constant 0, so its rows are still
        // counted. The cast to double keeps large integer sums from overflowing; the rounding it
        // brings does not matter, since executa never reads SOMA.
        const QString soma =
            coluna.isNull() ? QStringLiteral("0")
                            : QStringLiteral("SUM(CAST(\"%1\" AS DOUBLE PRECISION))").arg(coluna.asString());
        // Both values go through one arg call, so a percent sign inside the column text is not
        // taken for a placeholder. The double quotes make the engine take the name exactly as the
        // catalogue spells it.
        leituras.push_back(
            {&c, prefixo + tabela,
             QStringLiteral("SELECT COUNT(*) AS LINHAS, %1 AS SOMA FROM \"%2\"").arg(soma, tabela)});
    }
}

// Gives the names in the order executa reads them, in the same label-and-name form the
// constructor's set accepts.
std::vector<QString> PassagemUnica::tabelas() const {
    std::vector<QString> r;
    for (const Leitura& l : m_leituras)
        r.push_back(l.tabela);
    return r;
}

// Runs whole passes and returns one of them unchanged, so its total and its per-table times come
// from the same run. A `vezes` below 1 still makes one pass.
Passagem PassagemUnica::executa(int vezes) {
    std::vector<Passagem> passagens;
    for (int k = 0; k < std::max(1, vezes); ++k) {
        // A fresh result for each pass keeps counts from adding up: three passes over 10 tables
        // still report 10.
        Passagem p;
        QElapsedTimer t;
        t.start();
        for (const Leitura& l : m_leituras) {
            // This clock covers building, opening and reading one query. Storing the result and
            // destroying the query fall only in the pass's total, so the table times add up to
            // slightly less than `segundos`.
            QElapsedTimer daTabela;
            daTabela.start();
            dataset::Query q(*l.conexao);
            q.setSql(l.sql);
            // An aggregate without GROUP BY returns exactly one row, even for an empty table,
            // where the count is 0, so no end check is needed. That row exists only after the
            // engine has gone through the table.
            q.open();
            const qint64 linhas = q.fieldByName(u"LINHAS").asLargeInt();
            p.porTabela[l.tabela] = {linhas, double(daTabela.nsecsElapsed()) / 1e9};
            p.linhas += linhas;
            ++p.tabelas;
        }
        p.segundos = double(t.nsecsElapsed()) / 1e9;
        passagens.push_back(std::move(p));
    }
    std::sort(passagens.begin(), passagens.end(),
              [](const Passagem& a, const Passagem& b) { return a.segundos < b.segundos; });
    // With 3 passes this takes index 1, the middle one; with 4 it takes index 2, the slower of the
    // two middle ones. At least one pass was made, so the index is always in range.
    return passagens.at(passagens.size() / 2);
}

} // namespace zuvera::bench
