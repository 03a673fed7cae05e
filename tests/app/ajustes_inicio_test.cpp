/*
 * Checks the adjustments made at start-up: which revenue tables are absent, who is offered the
 * maintenance group, what the client row yields, and how funding sources and invoice keys are
 * upgraded. The folder and CNPJ checks run on plain values and temporary folders. The others use a
 * fixture that gives each test its own database and connection, insert the rows they need, call
 * the function and read the result back with SQL. The upgrade tests also check what must survive:
 * referenced sources, short keys, and the old rows when the upgrade fails part way.
 */
#include "app/ajustes_inicio.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace zuvera;
using namespace zuvera::app;

namespace {

dataset::ConnectionParams parametros(const QString& banco) {
    return zuvera::test::embeddedParams(banco);
}

// The member order matters: the connection is built from the path of the test database, so the
// database must be declared first. Destruction runs in reverse, which closes the connection before
// the database goes.
class StartUpData : public ::testing::Test {
protected:
    StartUpData()
        : conexao(parametros(banco.path())) {}

    QString texto(const QString& sql) {
        dataset::Query q(conexao);
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QStringLiteral("<none>") : q.field(0).asString();
    }
    // The argument is pasted after "from", so it may carry a condition too, as in "foncodigo where
    // tipo = 'P'".
    int conta(const QString& tabela) {
        return texto(QStringLiteral("select count(*) from ") + tabela).toInt();
    }

    test::TestDatabase banco;
    dataset::Connection conexao;
};

} // namespace

// The cases fix the files by exercise: 2019 needs the 2020 table, 2022 needs only its own, and
// 2023 and 2025 need both 2023 and 2024. For 2023 with just the 2023 file present, the answer is
// the 2024 name; an empty answer means nothing is missing.
TEST(RevenueTables, EachExerciseNeedsItsOwnFilesAndNamesTheFirstMissing) {
    QTemporaryDir pasta;
    const QString f = pasta.path() + QLatin1Char('/');
    struct Caso {
        int exercicio;
        QStringList presentes;
        QString ausente;
    };
    const QList<Caso> casos{
        {2019, {}, QStringLiteral("OXBQJ_RECEITAS_2020.XML")},
        {2019, {QStringLiteral("OXBQJ_RECEITAS_2020.XML")}, QString()},
        {2022, {QStringLiteral("OXBQJ_RECEITAS_2020.XML")}, QStringLiteral("OXBQJ_RECEITAS_2022.XML")},
        {2022, {QStringLiteral("OXBQJ_RECEITAS_2022.XML")}, QString()},
        {2023, {QStringLiteral("OXBQJ_RECEITAS_2023.XML")}, QStringLiteral("OXBQJ_RECEITAS_2024.XML")},
        {2023, {QStringLiteral("OXBQJ_RECEITAS_2024.XML")}, QStringLiteral("OXBQJ_RECEITAS_2023.XML")},
        {2025,
         {QStringLiteral("OXBQJ_RECEITAS_2023.XML"), QStringLiteral("OXBQJ_RECEITAS_2024.XML")},
         QString()},
    };
    for (const Caso& caso : casos) {
        // The cases share one folder, so files left by the previous case would count as present in
        // this one.
        for (const QString& nome : QDir(f).entryList(QDir::Files))
            QFile::remove(f + nome);
        for (const QString& nome : caso.presentes) {
            // Opening for writing creates an empty file, which is enough because the check is
            // about presence and not content.
            QFile arquivo(f + nome);
            ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        }
        EXPECT_EQ(TabelaReceitaAusente(caso.exercicio, f), caso.ausente) << caso.exercicio;
    }
}

TEST_F(StartUpData, ARevenueTableKeptOnlyInTheFileStoreCountsAsPresent) {
    QTemporaryDir pasta;
    const QString f = pasta.path() + QLatin1Char('/');
    // Taken before the insert, this shows that the table is missing from both the folder and the
    // store, so the later empty answer can only come from the new row.
    EXPECT_EQ(TabelaReceitaAusente(2022, f, &conexao), QStringLiteral("OXBQJ_RECEITAS_2022.XML"));
    dataset::Query q(conexao);
    q.setSql(QStringLiteral("insert into XMLFORFILES (PK_XMLFORFILES, NOMEARQUIVO, ARQUIVO, DB) "
                            "values (1, 'OXBQJ_RECEITAS_2022.XML', 'x', 1)"));
    q.execSql();
    EXPECT_EQ(TabelaReceitaAusente(2022, f, &conexao), QString());
    // Without a connection only the folder is looked at.
    EXPECT_EQ(TabelaReceitaAusente(2022, f), QStringLiteral("OXBQJ_RECEITAS_2022.XML"));
}

// Both conditions must hold. A listed CNPJ is refused for 2021, and from 2022 on the text must
// match in full: the same digits without punctuation, a trailing space or an empty CNPJ are all
// refused.
TEST(MaintenanceGroup, IsOfferedFrom2022ToAnExactlyListedCnpj) {
    const QStringList cnpjs{QStringLiteral("11.222.333/0001-81"), QStringLiteral("44.555.666/0001-99")};
    struct Caso {
        int exercicio;
        QString cnpj;
        bool visivel;
    };
    const QList<Caso> casos{
        {2022, QStringLiteral("44.555.666/0001-99"), true},
        {2025, QStringLiteral("11.222.333/0001-81"), true},
        {2021, QStringLiteral("11.222.333/0001-81"), false},
        {2022, QStringLiteral("11222333000181"), false},
        {2022, QStringLiteral("11.222.333/0001-81 "), false},
        {2022, QString(), false},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(AjustesSistemaVisivel(caso.exercicio, caso.cnpj, cnpjs), caso.visivel)
            << caso.exercicio << " " << caso.cnpj.toStdString();
}

TEST_F(StartUpData, TheClientRowGivesExerciseStateAndEntity) {
    // Read while CADCLI is still empty: no client row is reported through existe and not by an
    // exception.
    EXPECT_FALSE(LeClienteInicio(conexao).existe);

    test::insertRow(conexao, QStringLiteral("CADCLI"),
                    {{QStringLiteral("EMPRESA"), 1},
                     {QStringLiteral("CLNT1"), QStringLiteral("Prefeitura")},
                     {QStringLiteral("MEXER"), QStringLiteral("2023")},
                     {QStringLiteral("EST"), QStringLiteral("SP")},
                     {QStringLiteral("CGC"), QStringLiteral("11.222.333/0001-81")}});
    // The types change on the way: MEXER is stored as the text "2023" and comes back as a number,
    // while EMPRESA is stored as the number 1 and comes back as text.
    const ClienteInicio cliente = LeClienteInicio(conexao);
    EXPECT_TRUE(cliente.existe);
    EXPECT_EQ(cliente.exercicio, 2023);
    EXPECT_EQ(cliente.estado, QStringLiteral("SP"));
    EXPECT_EQ(cliente.empresa, QStringLiteral("1"));
    EXPECT_EQ(cliente.cnpj, QStringLiteral("11.222.333/0001-81"));
}

TEST_F(StartUpData, CourtCodesOfGroupsAndSourcesAreCleared) {
    test::insertRow(conexao, QStringLiteral("FONGRUPO"),
                    {{QStringLiteral("FONGRUPO"), QStringLiteral("1")},
                     {QStringLiteral("FONGRUPOOXB"), QStringLiteral("1")}});
    test::insertRow(conexao, QStringLiteral("FONCODIGO"),
                    {{QStringLiteral("FONCODIGO"), QStringLiteral("122")},
                     {QStringLiteral("FONCODIGOOXB"), QStringLiteral("122")}});
    // Confirms that the codes just inserted count as updated, so the false expected at the end is
    // the effect of the clearing.
    ASSERT_TRUE(FontesRecursosAtualizadas(conexao));

    LimpaCodigosTribunalFontes(conexao);

    // Each table holds a single row here, so the query needs no condition. The code must be null,
    // since an empty text would pass through coalesce unchanged and fail the comparison.
    EXPECT_EQ(texto(QStringLiteral("select coalesce(fongrupooxb, 'null') from fongrupo")),
              QStringLiteral("null"));
    EXPECT_EQ(texto(QStringLiteral("select coalesce(foncodigooxb, 'null') from foncodigo")),
              QStringLiteral("null"));
    EXPECT_FALSE(FontesRecursosAtualizadas(conexao));
}

// Four sources exist beforehand: 998 is referenced from DESORC, 997 from VINCODIGO, 999 from
// nowhere, and 000 belongs to the new set. The upgrade writes 62 sources, 000 among them, and
// keeps 997 and 998, which gives 64 rows; 999 is removed.
TEST_F(StartUpData, TheSourceUpgradeWritesEveryTableAndRemovesOnlyUnreferencedSources) {
    test::insertRow(conexao, QStringLiteral("FONINDUSO"),
                    {{QStringLiteral("FONINDUSO"), QStringLiteral("0")},
                     {QStringLiteral("DESCRICAO"), QStringLiteral("velho")}});
    for (const char* codigo : {"998", "997", "999", "000"})
        test::insertRow(conexao, QStringLiteral("FONCODIGO"),
                        {{QStringLiteral("FONCODIGO"), QLatin1String(codigo)},
                         {QStringLiteral("FONCODIGODESC"), QStringLiteral("antiga")},
                         {QStringLiteral("FONCODIGOOXB"), QStringLiteral("01")}});
    test::insertRow(conexao, QStringLiteral("DESORC"),
                    {{QStringLiteral("FONCODIGO"), QStringLiteral("998")}});
    test::insertRow(conexao, QStringLiteral("VINCODIGO"),
                    {{QStringLiteral("FONCODIGO"), QStringLiteral("997")}});

    AtualizaFontesRecursos(conexao);

    EXPECT_EQ(conta(QStringLiteral("foninduso")), 8);
    EXPECT_EQ(conta(QStringLiteral("fongrupo")), 3);
    // Counts only rows written by the upgrade, whose court code equals their own code. The kept
    // sources 997 and 998 have lost theirs and fall outside this count.
    EXPECT_EQ(conta(QStringLiteral("foncodigo where tipo = 'P' and foncodigooxb = foncodigo")), 62);
    EXPECT_EQ(conta(QStringLiteral("foncodigo")), 64);
    // Row 0 held "velho" before, so this shows that an existing row is rewritten and not skipped.
    EXPECT_EQ(texto(QStringLiteral("select descricao from foninduso where foninduso = '0'")),
              QStringLiteral("Recursos não destinados à contrapartida"));
    EXPECT_EQ(texto(QStringLiteral("select fongrupooxb from fongrupo where fongrupo = '9'")),
              QStringLiteral("9"));
    EXPECT_EQ(texto(QStringLiteral("select foncodigodesc from foncodigo where foncodigo = '042'")),
              QStringLiteral("Transferência de Recursos do Sistema Único de Saúde – SUS – Estado"));
    EXPECT_EQ(texto(QStringLiteral("select foncodigodesc from foncodigo where foncodigo = '000'")),
              QStringLiteral("Recursos Ordinários"));
    // Referenced sources stay, without a court code; the unreferenced one is gone.
    EXPECT_EQ(texto(QStringLiteral("select coalesce(foncodigooxb, 'null') || foncodigodesc from foncodigo "
                                   "where foncodigo = '998'")),
              QStringLiteral("nullantiga"));
    EXPECT_EQ(conta(QStringLiteral("foncodigo where foncodigo in ('997', '998')")), 2);
    EXPECT_EQ(conta(QStringLiteral("foncodigo where foncodigo = '999'")), 0);
    EXPECT_TRUE(FontesRecursosAtualizadas(conexao));
}

// The old description, the single old source and its court code must all be as before, which holds
// only if the writes made ahead of the failure are undone together.
TEST_F(StartUpData, ASourceUpgradeThatFailsPartWayChangesNothing) {
    test::insertRow(conexao, QStringLiteral("FONINDUSO"),
                    {{QStringLiteral("FONINDUSO"), QStringLiteral("0")},
                     {QStringLiteral("DESCRICAO"), QStringLiteral("velho")}});
    test::insertRow(conexao, QStringLiteral("FONCODIGO"),
                    {{QStringLiteral("FONCODIGO"), QStringLiteral("999")},
                     {QStringLiteral("FONCODIGOOXB"), QStringLiteral("01")}});
    // The last source of the upgrade is refused.
    conexao.execute(QStringLiteral("CREATE EXCEPTION E_RECUSA 'recusada'"));
    // Only code 122 raises, so the inserts before it go through and leave real work to be rolled
    // back.
    conexao.execute(QStringLiteral("CREATE TRIGGER FONCODIGO_RECUSA FOR FONCODIGO BEFORE INSERT AS BEGIN "
                                   "IF (NEW.FONCODIGO = '122') THEN EXCEPTION E_RECUSA; END"));

    EXPECT_ANY_THROW(AtualizaFontesRecursos(conexao));

    EXPECT_EQ(texto(QStringLiteral("select descricao from foninduso")), QStringLiteral("velho"));
    EXPECT_EQ(conta(QStringLiteral("fongrupo")), 0);
    // Source 999 is unreferenced and a completed upgrade would delete it; here both the row and
    // its code must still be there.
    EXPECT_EQ(texto(QStringLiteral("select foncodigooxb from foncodigo where foncodigo = '999'")),
              QStringLiteral("01"));
    EXPECT_EQ(conta(QStringLiteral("foncodigo")), 1);
}

// Only the digits of a key are moved: "3524-0199-8887" becomes 352401998887. Invoices 1 and 2
// share PKEMP 10 and NUMSUB 1, so a migration that matched on that pair instead of on PK_NOTA
// would give both the same key. The one-digit key and the null are left alone, hence the count of
// 2.
TEST_F(StartUpData, OldInvoiceKeysMoveIntoTheAccessKeyOfTheirOwnInvoice) {
    struct Nota {
        int pk;
        int pkemp;
        int numsub;
        QVariant chave;
    };
    // Two invoices of one liquidation, each with its own key.
    const QList<Nota> notas{
        {1, 10, 1, QStringLiteral("NFe 3524.0111.2223.3300")},
        {2, 10, 1, QStringLiteral("3524-0199-8887")},
        {3, 11, 1, QStringLiteral("7")},
        {4, 12, 1, QVariant()},
    };
    for (const Nota& n : notas)
        test::insertRow(conexao, QStringLiteral("NOTA"),
                        {{QStringLiteral("PK_NOTA"), n.pk},
                         {QStringLiteral("PKEMP"), n.pkemp},
                         {QStringLiteral("NUMSUB"), n.numsub},
                         {QStringLiteral("CHAVE_NOTA"), n.chave}});

    EXPECT_EQ(MigraChavesNota(conexao), 2);

    const auto linha = [&](int pk) {
        return texto(
            QStringLiteral("select coalesce(nfe_chave_acesso, 'null') || '|' || coalesce(chave_nota, 'null') "
                           "from nota where pk_nota = %1")
                .arg(pk));
    };
    EXPECT_EQ(linha(1), QStringLiteral("3524011122233300|"));
    EXPECT_EQ(linha(2), QStringLiteral("352401998887|"));
    EXPECT_EQ(linha(3), QStringLiteral("null|7"));
    EXPECT_EQ(linha(4), QStringLiteral("null|null"));
    // A second run moves nothing, even though invoice 3 still holds its short key, so repeating
    // the migration is harmless to these rows.
    EXPECT_EQ(MigraChavesNota(conexao), 0);
}
