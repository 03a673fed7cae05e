/*
 * Checks TCadCli, which serves the client row of CADCLI and related settings, against a real test
 * database. The fixture inserts one client row through its own connection, each test builds a
 * TCadCli on that connection, and plain SQL reads back what was written. The cases cover cached
 * values, the entity filter that depends on the script number in VERSAO, repair of missing
 * columns, and behaviour on a closed connection. A final test edits the same table through the
 * client dataset of TDM.
 */
#include "data/cad_cli.h"
#include "data/erros.h"
#include "data/global_data.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"
#include "platform/ui/dialog_recorder.h"
#include "support/row_builder.h"
#include "support/temp_installation.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

namespace zuvera {
namespace {

using dataset::Connection;
using dataset::ConnectionParams;
using dataset::Query;

ConnectionParams embedded(const QString& path) {
    return zuvera::test::embeddedParams(path);
}

class CadCliTest : public ::testing::Test {
protected:
    CadCliTest()
        : m_conexao(embedded(m_db.path())) {
        // EMPRESA is 1 and DB is 3 on purpose, so a getter that mixed up the two columns would
        // return a visibly wrong number.
        test::insertRow(m_conexao, QStringLiteral("CADCLI"),
                        {{QStringLiteral("MEXER"), QStringLiteral("2024")},
                         {QStringLiteral("EST"), QStringLiteral("PI")},
                         {QStringLiteral("CGC"), QStringLiteral("11.222.333/0001-81")},
                         {QStringLiteral("SEMXML"), QStringLiteral("S")},
                         {QStringLiteral("CICLO_PPA"), 2022},
                         {QStringLiteral("TRAVA"), QStringLiteral("31/01/2024")},
                         {QStringLiteral("EMPRESA"), 1},
                         {QStringLiteral("DB"), 3}});
    }

    void versao(int script) {
        test::insertRow(m_conexao, QStringLiteral("VERSAO"), {{QStringLiteral("NROSCRIPT"), script}});
    }

    // Returns the first column of the first row as text. NULL becomes "<null>", so a test can tell
    // it from an empty string.
    QString valor(const QString& sql) {
        Query q(m_conexao);
        q.setSql(sql);
        q.open();
        return q.field(0).isNull() ? QStringLiteral("<null>") : q.field(0).asString();
    }

    // The order matters: m_conexao is built from the path of m_db, and as the later member it is
    // destroyed before the database.
    test::TestDatabase m_db;
    Connection m_conexao;
};

TEST_F(CadCliTest, LoadsTheClientRow) {
    TCadCli cliente(m_conexao, -1);
    EXPECT_EQ(cliente.Exercicio(), QStringLiteral("2024"));
    EXPECT_EQ(cliente.Estado(), QStringLiteral("PI"));
    EXPECT_EQ(cliente.CNPJ(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_TRUE(cliente.SEMXML());
    EXPECT_FALSE(cliente.PCASP());
    EXPECT_EQ(cliente.CICLO_PPA(), 2022);
    EXPECT_EQ(cliente.TRAVA(), QStringLiteral("31/01/2024"));
    EXPECT_TRUE(cliente.Implantado());
    // USER_SESSION variables belong to one Firebird connection, so the value has to be read over
    // the connection that TCadCli was given.
    EXPECT_EQ(valor(QStringLiteral("SELECT RDB$GET_CONTEXT('USER_SESSION', '_DB') FROM RDB$DATABASE")),
              QStringLiteral("-1"));
}

TEST_F(CadCliTest, BuildsTheEntityFilterOnlyForTheMultiEntityStructure) {
    struct Caso {
        int script;
        QString and_;
        QString where;
    };
    // The limit lies between these two script numbers. At 15343 the filters stay empty and DB() is
    // -1 although 3 was passed in; at 15344 the filter appears.
    const Caso casos[] = {
        {15343, QString(), QString()},
        {15344, QStringLiteral("  AND A.DB = 3 "), QStringLiteral("  WHERE DB = 3 ")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.script);
        // The database outlives the loop pass, so the old row is deleted to leave VERSAO with just
        // the number of the current case.
        m_conexao.execute(QStringLiteral("DELETE FROM VERSAO"));
        versao(caso.script);
        TCadCli cliente(m_conexao, 3);
        // The alias and the keyword are trimmed before use: " A " and "AND" give "  AND A.DB = 3
        // ". An empty alias in the next call drops the "A." prefix.
        EXPECT_EQ(cliente.FiltraDB(QStringLiteral(" A "), QStringLiteral("AND")), caso.and_);
        EXPECT_EQ(cliente.FiltraDB(QString(), QStringLiteral("WHERE ")), caso.where);
        EXPECT_EQ(cliente.DB(), caso.where.isEmpty() ? -1 : 3);
        EXPECT_EQ(cliente.NROSCRIPT(), caso.script);
        EXPECT_EQ(cliente.Empresa(), QStringLiteral("1"));
    }
}

TEST_F(CadCliTest, AsksForTheStructureAgainWhileVersaoHasNoRow) {
    TCadCli cliente(m_conexao, 3);
    EXPECT_EQ(cliente.DB(), -1);
    EXPECT_EQ(cliente.NROSCRIPT(), -1);
    // The same object must see this new row. The -1 answers above are therefore not kept as final,
    // and DB() turns from -1 to 3 without a new TCadCli.
    versao(15344);
    EXPECT_EQ(cliente.DB(), 3);
}

TEST_F(CadCliTest, AddsTheColumnsAnOldDatabaseLacks) {
    const QStringList colunas{"EST",    "MEXER",     "CGC",   "CLNT1",       "CONTROLE_RESERVA", "CID",
                              "SEMXML", "CICLO_PPA", "PCASP", "CIDADE_IBGE", "CARREGA_XML",      "EMPRESA"};
    // The columns have to be gone before TCadCli is built, since its construction is what adds
    // them again.
    for (const QString& coluna : colunas)
        m_conexao.execute(QStringLiteral("ALTER TABLE CADCLI DROP ") + coluna);
    m_conexao.execute(QStringLiteral("ALTER TABLE TABEMPRESA DROP TIPO"));

    TCadCli cliente(m_conexao, -1);

    // The system table pads names with blanks, hence the TRIM around the field name. The expected
    // 13 is the 12 CADCLI columns plus TIPO in TABEMPRESA.
    const QString contagem = QStringLiteral(
        "SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE (RDB$RELATION_NAME = 'CADCLI' AND "
        "TRIM(RDB$FIELD_NAME) IN "
        "('EST','MEXER','CGC','CLNT1','CONTROLE_RESERVA','CID','SEMXML','CICLO_PPA','PCASP','CIDADE_IBGE',"
        "'CARREGA_XML','EMPRESA')) OR (RDB$RELATION_NAME = 'TABEMPRESA' AND TRIM(RDB$FIELD_NAME) = 'TIPO')");
    EXPECT_EQ(valor(contagem), QStringLiteral("13"));
    // Dropping MEXER also dropped its "2024". The column that was added back holds no value, which
    // reads as an empty string.
    EXPECT_EQ(cliente.Exercicio(), QString());
    EXPECT_EQ(cliente.EmpresaTipo(), QString());
}

TEST_F(CadCliTest, RaisesForAColumnCadcliDoesNotHave) {
    TCadCli cliente(m_conexao, -1);
    EXPECT_EQ(cliente.GetCampo(QStringLiteral("EST")), QStringLiteral("PI"));
    // A try block is used in place of EXPECT_THROW because the message text is checked too.
    try {
        cliente.GetCampo(QStringLiteral("XYZ"));
        FAIL() << "no error for a missing column";
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(),
                  QStringLiteral("Campo: XYZ não encontrado na tabela cadcli.\r\nPor favor atualizar o "
                                 "sistema ou entra em contato com o nosso suporte"));
    }
}

TEST_F(CadCliTest, WritesAColumnAsABoundValueAndAnEmptyValueAsNull) {
    TCadCli cliente(m_conexao, -1);
    // The value contains a quote and a second statement. It must come back character for
    // character, which works because it is bound and never becomes part of the SQL text.
    cliente.SetCampo(QStringLiteral("CLNT1"), QStringLiteral("Câmara d'Oeste'; DELETE FROM CADCLI; --"));
    EXPECT_EQ(valor(QStringLiteral("SELECT CLNT1 FROM CADCLI")),
              QStringLiteral("Câmara d'Oeste'; DELETE FROM CADCLI; --"));

    ASSERT_EQ(cliente.TRAVA(), QStringLiteral("31/01/2024"));
    cliente.setTRAVA(QString());
    EXPECT_EQ(valor(QStringLiteral("SELECT TRAVA FROM CADCLI")), QStringLiteral("<null>"));
    EXPECT_EQ(cliente.TRAVA(), QStringLiteral("31/01/2024")); // the cached value stays

    // A column name cannot be bound like a value. This one would turn a single assignment into
    // two, so SetCampo has to refuse it with Erro.
    EXPECT_THROW(cliente.SetCampo(QStringLiteral("TRAVA = NULL, EST"), QStringLiteral("x")), Erro);
}

TEST_F(CadCliTest, ReadsTheSuitesParametersAndTheBudgetLaws) {
    test::insertRow(m_conexao, QStringLiteral("CONFIG_MUVO"),
                    {{QStringLiteral("MODULO"), QStringLiteral("STN")},
                     {QStringLiteral("PARAMETRO"), QStringLiteral("EDITOR")},
                     {QStringLiteral("VALOR"), QStringLiteral("  gedit  ")}});
    // The first element spells out std::pair so that the type of the list can be deduced; the
    // others follow it.
    for (const auto& [tipo, lei] : {std::pair{"PPA", "100/2021"}, {"LDO", "200/2023"}, {"LOA", "300/2023"}})
        test::insertRow(m_conexao, QStringLiteral("AUTORCAM"),
                        {{QStringLiteral("PK_AUTORCAM"), -1},
                         {QStringLiteral("TIPOLEI"), QString::fromLatin1(tipo)},
                         {QStringLiteral("LEI"), QString::fromLatin1(lei)}});

    TCadCli cliente(m_conexao, -1);
    // The stored "  gedit  " comes back trimmed, and a parameter without a row gives an empty
    // string instead of an error.
    EXPECT_EQ(cliente.RETORNA_PARAMETRO(QStringLiteral("STN"), QStringLiteral("EDITOR")),
              QStringLiteral("gedit"));
    EXPECT_EQ(cliente.RETORNA_PARAMETRO(QStringLiteral("STN"), QStringLiteral("OUTRO")), QString());
    EXPECT_EQ(cliente.LeiPPAInicial(), QStringLiteral("100/2021"));
    EXPECT_EQ(cliente.LeiLDOInicial(), QStringLiteral("200/2023"));
    EXPECT_EQ(cliente.LeiLOAInicial(), QStringLiteral("300/2023"));
    // The rows were inserted with -1 as their key, so a positive value shows that the key was
    // replaced on insert.
    EXPECT_GT(cliente.PKLeiPPAInicial(), 0);
}

TEST_F(CadCliTest, ReturnsEmptyValuesWhileTheConnectionIsClosed) {
    TCadCli cliente(m_conexao, -1);
    // The object is built while the connection is open and loses it afterwards. GetCampo("XYZ"),
    // which raises on an open connection, must now return an empty string, and none of these calls
    // may open the connection again.
    m_conexao.close();
    EXPECT_EQ(cliente.Empresa(), QString());
    EXPECT_EQ(cliente.GetCampo(QStringLiteral("XYZ")), QString());
    EXPECT_EQ(cliente.RETORNA_PARAMETRO(QStringLiteral("STN"), QStringLiteral("EDITOR")), QString());
    EXPECT_FALSE(m_conexao.connected());
}

// The client dataset of the global data module on a database whose two
// entities' client rows have no CGC (and no entity column filled in).
TEST(ClienteDoModuloDeDados, EditsOnlyTheRowOfItsOwnEntity) {
    // The installation is created first because the connection parameters below, and later TDM,
    // depend on its database.
    test::TempInstallation instalacao{2024};
    ui::DialogRecorder dialogos;
    Connection conexao(ParametrosConexao(instalacao.addDatabase(2024)));
    for (const auto& [empresa, nome] : {std::pair{1, "Prefeitura"}, {2, "Câmara"}})
        test::insertRow(conexao, QStringLiteral("CADCLI"),
                        {{QStringLiteral("MEXER"), QStringLiteral("2024")},
                         {QStringLiteral("EMPRESA"), empresa},
                         {QStringLiteral("CLNT1"), QString::fromUtf8(nome)}});
    // The rows are in place and this connection is closed before TDM works on the same database
    // through its own Conexao.
    conexao.close();

    TDM dm;
    dataset::ClientDataSet& cliente = dm.cdscliente();
    cliente.open();
    // The two rows share the same MEXER and have no CGC, so EMPRESA has to tell them apart, both
    // here and when the update is written.
    ASSERT_TRUE(cliente.locate(QStringLiteral("EMPRESA"), {2}));
    cliente.edit();
    cliente.fieldByName(u"CLNT1").setValue(QStringLiteral("Câmara Municipal"));
    cliente.post();
    // post() changes the client dataset alone; applyUpdates() sends the change to the database.
    // The 0 passed in tolerates no errors, and the 0 returned means none occurred.
    EXPECT_EQ(cliente.applyUpdates(0), 0);

    Query q(dm.Conexao);
    // Both rows are read as one string ordered by EMPRESA, so an update that also hit entity 1
    // would show up next to the intended change.
    q.setSql(QStringLiteral("SELECT LIST(EMPRESA || ':' || CLNT1, '; ') FROM (SELECT EMPRESA, CLNT1 FROM "
                            "CADCLI ORDER BY EMPRESA)"));
    q.open();
    EXPECT_EQ(q.field(0).asString(), QStringLiteral("1:Prefeitura; 2:Câmara Municipal"));
}

} // namespace
} // namespace zuvera
