/*
 * Checks how the budget of a personnel element is split over its detailed elements, in a table of
 * its own beside the annex. Each test builds the table, loads the bimester's remaining amounts,
 * edits shares through the datasets and saves. Building comes before loading, and loading before
 * editing. An edit lives in the datasets and moves the remaining amounts; the table changes only
 * when the save succeeds. Messages to the user land in the recorded dialogs, where the tests read
 * them.
 */
#include "fiscal/rreo/anexo8/desdobramento.h"
#include "fiscal/rreo/anexo8/rreo_anexo8.h"
#include "fiscal/support/annex_fixture.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rreo;
using zuvera::dataset::Connection;
using zuvera::test::insertRow;

namespace {

class Anexo8DesdobramentoTest : public ::testing::Test {
protected:
    zuvera::test::TestDatabase db;
    Connection conexao{db.params()};
    zuvera::test::fiscal::RegistroAnexo registro;

    // Only sheets 1, 2 and 5 count: sheet 3 has another function and sheet 4 is extra-budgetary.
    // In bimester 3 this leaves 1000 + 0.5 = 1000.5 for 3.1.90.91.00 and 500 for 3.1.90.92.00.
    void SetUp() override {
        zuvera::test::fiscal::insereCliente(conexao, 2024);
        dotacao(1, "3.1.90.91.01", 1000);
        dotacao(2, "3.1.90.92.11", 500);
        dotacao(3, "3.1.90.91.08", 70, "10");      // not education
        dotacao(4, "3.1.90.94.01", 80, "12", "S"); // extra-budgetary
        // The half unit shows that fractions survive the sum and the split.
        dotacao(5, "3.1.90.91.99", 0.5);
        altera(1, QDate(2024, 5, 10), 100);
        altera(1, QDate(2024, 3, 1), 50); // bimester 2
        // The last day of bimester 3, which must still count; being negative, it also shows that a
        // reduction keeps its sign.
        altera(2, QDate(2024, 6, 30), -20);
    }
    void dotacao(int ficha, const char* catec, double valor, const char* funcao = "12",
                 const char* extra = "N") {
        insertRow(
            conexao, "DESDIS",
            {{"FICHA", ficha}, {"CATEC", catec}, {"DOTAC", valor}, {"FUNCAO", funcao}, {"EXTRA", extra}});
    }
    void altera(int ficha, QDate dia, double valor) {
        insertRow(conexao, "DESALD", {{"FICHA", ficha}, {"DTLAN", dia}, {"VALOR", valor}});
    }
    std::unique_ptr<TDM_RREO_ANEXO8> modulo(int bimestre = 3) {
        return std::make_unique<TDM_RREO_ANEXO8>(db.params(), ParametrosPeriodo::doBimestre(2024, bimestre),
                                                 DigitadosAnexo8{}, registro.contexto());
    }
    // Gives -1 when the row is missing, so that a missing row can't pass for a stored 0. It reads
    // through the fixture's connection, and so sees what is in the table and not what is pending
    // in the datasets.
    double gravado(const char* desdobro, const char* coluna) {
        zuvera::dataset::Query q(conexao);
        q.setSql(QStringLiteral("SELECT %1 FROM ANEXO_RREO_08_AUXILIAR WHERE CATEC_DESDOBRO = :D")
                     .arg(QString::fromLatin1(coluna)));
        q.paramByName(u"D").setValue(QString::fromLatin1(desdobro));
        q.open();
        return q.isEmpty() ? -1 : q.field(0).asFloat();
    }
    // Moves the split to one detailed element and changes its shares.
    static void altera(DesdobramentoAnexo8& d, const char* desdobro, double inicial, double alteracao) {
        auto& aux = d.cdsAuxiliar();
        ASSERT_TRUE(aux.locate(QStringLiteral("CATEC_DESDOBRO"), {QString::fromLatin1(desdobro)}));
        // Called by hand once the row is found and before it is edited, so the split follows the
        // move to the new row first.
        d.cdsAuxiliarAfterScroll();
        aux.edit();
        aux.fieldByName(u"DOT_INICIAL").setValue(inicial);
        // The column of bimester 3's alteration, so this helper fits only splits loaded for that
        // bimester.
        aux.fieldByName(u"DOT_ALTER_3").setValue(alteracao);
        aux.post();
    }
    // Reads the element the dataset currently stands on, not a total over all elements.
    static double restante(DesdobramentoAnexo8& d, const char* coluna) {
        return d.cdsElementos().fieldByName(QString::fromLatin1(coluna)).asFloat();
    }
};

// The first build returns true and the second false, with the row count still at 53, so a repeated
// call adds nothing.
TEST_F(Anexo8DesdobramentoTest, BuildsTheFiftyThreeRowsOnceAndKeepsTheAnnexRows) {
    // Stands in the annex table before the build, to be counted again afterwards.
    insertRow(conexao, "ANEXO_RREO_08", {{"BIMESTRE", "3"}, {"CODIGO", 1}, {"LAYOUT_STN", "S"}});
    auto m = modulo();

    ASSERT_TRUE(m->desdobramento().MONTA_TABELA_AUXILIAR_DOTACAO());
    EXPECT_FALSE(m->desdobramento().MONTA_TABELA_AUXILIAR_DOTACAO());

    zuvera::dataset::Query q(conexao);
    // New rows start at zero; the sum takes the initial budget and the first and last of the
    // alteration columns.
    q.setSql(QStringLiteral(
        "SELECT COUNT(*), SUM(DOT_INICIAL + DOT_ALTER_1 + DOT_ALTER_6) FROM ANEXO_RREO_08_AUXILIAR"));
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 53);
    EXPECT_EQ(q.field(1).asFloat(), 0);
    EXPECT_EQ(DesdobramentoAnexo8::elementosDetalhados().size(), 53);
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM ANEXO_RREO_08"));
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 1) << "building the split deletes no annex row";
    EXPECT_FALSE(m->desdobramento().INSERCAO());
    // The repeated build and the refused insertion together leave exactly one message.
    EXPECT_EQ(
        registro.dialogs.texts(),
        QStringList{QStringLiteral("O desdobramento da dotação já está montado. Apague a tabela antes de "
                                   "montá-lo de novo.")});
}

// The remaining budget of each element for the bimester: its education
// sheets' dotation and the alterations dated in the bimester, less the split.
TEST_F(Anexo8DesdobramentoTest, LoadsTheRemainingBudgetOfEachElementForTheBimester) {
    auto m = modulo();
    DesdobramentoAnexo8& d = m->desdobramento();
    ASSERT_TRUE(d.MONTA_TABELA_AUXILIAR_DOTACAO());

    d.BUSCA_DADOS_AUXILIAR(false);

    auto& ele = d.cdsElementos();
    QStringList linhas;
    for (ele.first(); !ele.eof(); ele.next())
        linhas << QStringLiteral("%1 %2 %3 %4 %5")
                      .arg(ele.fieldByName(u"CATEGORIA").asString(), ele.fieldByName(u"DOTACAO").text(),
                           ele.fieldByName(u"VALOR_ALTER").text(),
                           ele.fieldByName(u"VALOR_TOTAL_DOT_RESTANTE").text(),
                           ele.fieldByName(u"VALOR_TOTAL_ALT_RESTANTE").text());
    // Alterations count by date: the 100 of May is in, the 50 of March belongs to bimester 2. With
    // nothing split yet, the remaining amounts equal the full ones.
    EXPECT_EQ(linhas, (QStringList{"3.1.90.91.00 1000,5 100 1000,5 100", "3.1.90.92.00 500 -20 500 -20"}));
    ele.first();
    // Moving to an element narrows the split rows to its own: 28 of the 53 belong to 3.1.90.91.00.
    d.cdsElementosAfterScroll();
    EXPECT_EQ(d.cdsAuxiliar().recordCount(), 28) << "the split rows of the element";
    EXPECT_TRUE(registro.dialogs.texts().isEmpty());
}

// A changed share moves into the remaining amounts at once; the save waits
// until they are 0, then writes the split.
TEST_F(Anexo8DesdobramentoTest, BooksAChangedShareAndSavesOnlyAFullSplit) {
    auto m = modulo();
    DesdobramentoAnexo8& d = m->desdobramento();
    ASSERT_TRUE(d.MONTA_TABELA_AUXILIAR_DOTACAO());
    d.BUSCA_DADOS_AUXILIAR(false);

    // A share of 100 out of 1000.5 leaves 900.5. The alteration of 100 is untouched, so neither
    // remaining amount is 0 and the save is refused without writing.
    altera(d, "3.1.90.91.08", 100, 0);
    EXPECT_DOUBLE_EQ(restante(d, "VALOR_TOTAL_DOT_RESTANTE"), 900.5);
    EXPECT_FALSE(d.SALVA_BANCO_AUXILIAR());
    EXPECT_DOUBLE_EQ(gravado("3.1.90.91.08", "DOT_INICIAL"), 0);

    // The new share replaces the earlier 100 and is not added to it: 1000.5 - 400 = 600.5 remains,
    // which the next row takes in full. The alteration goes the same way, 100 - 60 - 40 = 0.
    altera(d, "3.1.90.91.08", 400, 60);
    altera(d, "3.1.90.91.99", 600.5, 40);
    EXPECT_DOUBLE_EQ(restante(d, "VALOR_TOTAL_DOT_RESTANTE"), 0);
    EXPECT_DOUBLE_EQ(restante(d, "VALOR_TOTAL_ALT_RESTANTE"), 0);
    // 3.1.90.92.00 still has 500 and -20 to split at this point, and the save goes through all the
    // same.
    EXPECT_TRUE(d.SALVA_BANCO_AUXILIAR());

    EXPECT_DOUBLE_EQ(gravado("3.1.90.91.08", "DOT_INICIAL"), 400);
    EXPECT_DOUBLE_EQ(gravado("3.1.90.91.99", "DOT_INICIAL"), 600.5);
    EXPECT_DOUBLE_EQ(gravado("3.1.90.91.99", "DOT_ALTER_3"), 40);
    EXPECT_EQ(
        registro.dialogs.texts(),
        (QStringList{
            QStringLiteral("Os valores da dotação restante e da alteração restantes devem estar zerados!"),
            QStringLiteral("Salvo com sucesso!")}));

    // Zeroing the element's shares gives its budget back to the remaining amounts.
    d.ZERA_REGISTROS();
    EXPECT_DOUBLE_EQ(restante(d, "VALOR_TOTAL_DOT_RESTANTE"), 1000.5);
    EXPECT_DOUBLE_EQ(restante(d, "VALOR_TOTAL_ALT_RESTANTE"), 100);
}

// One row is refused in the middle of a save that would otherwise succeed. The other changed row
// must then stay at 0 as well: the save is all or nothing.
TEST_F(Anexo8DesdobramentoTest, KeepsTheOldRowsWhenTheDatabaseRefusesTheSave) {
    auto m = modulo();
    DesdobramentoAnexo8& d = m->desdobramento();
    ASSERT_TRUE(d.MONTA_TABELA_AUXILIAR_DOTACAO());
    // The exception has to exist before the trigger that names it. The trigger acts on updates
    // only, and so leaves the rows already built alone.
    conexao.execute(QStringLiteral("CREATE EXCEPTION E_RECUSA 'linha recusada'"));
    conexao.execute(
        QStringLiteral("CREATE TRIGGER T_RECUSA FOR ANEXO_RREO_08_AUXILIAR BEFORE UPDATE AS BEGIN "
                       "IF (NEW.CATEC_DESDOBRO = '3.1.90.91.99') THEN EXCEPTION E_RECUSA; END"));
    // Both shares are needed to bring the remaining amounts to 0; otherwise the save would stop at
    // its own check and never reach the trigger.
    d.BUSCA_DADOS_AUXILIAR(false);
    altera(d, "3.1.90.91.08", 400, 60);
    altera(d, "3.1.90.91.99", 600.5, 40);

    EXPECT_FALSE(d.SALVA_BANCO_AUXILIAR());

    EXPECT_DOUBLE_EQ(gravado("3.1.90.91.08", "DOT_INICIAL"), 0);
    EXPECT_EQ(registro.dialogs.texts().last(), QStringLiteral("Erro ao tentar salvar!"));
}

// Inside a transaction the caller opened, the save joins it and leaves its
// end to the caller.
TEST_F(Anexo8DesdobramentoTest, LeavesTheCallersTransactionToTheCaller) {
    // Built on the fixture's connection, not through the module, so that the save and the test
    // share one transaction.
    DesdobramentoAnexo8 d(conexao, 2024, 3, registro.contexto());
    ASSERT_TRUE(d.MONTA_TABELA_AUXILIAR_DOTACAO());
    d.BUSCA_DADOS_AUXILIAR(false);
    altera(d, "3.1.90.91.08", 1000.5, 100);

    conexao.startTransaction();
    EXPECT_TRUE(d.SALVA_BANCO_AUXILIAR());
    EXPECT_TRUE(conexao.inTransaction());
    // Visible before any commit because the read uses the same connection. The rollback then takes
    // it back to 0, which shows that the save did not commit by itself.
    EXPECT_DOUBLE_EQ(gravado("3.1.90.91.08", "DOT_INICIAL"), 1000.5);
    conexao.rollback();

    EXPECT_DOUBLE_EQ(gravado("3.1.90.91.08", "DOT_INICIAL"), 0);
}

TEST_F(Anexo8DesdobramentoTest, TellsOfTheBimestersWhoseSplitIsIncomplete) {
    // Bimester 2 is loaded, so the message must list bimesters 1 and 2 and go straight on to its
    // note, without naming bimester 3.
    auto m = modulo(2);
    DesdobramentoAnexo8& d = m->desdobramento();
    ASSERT_TRUE(d.MONTA_TABELA_AUXILIAR_DOTACAO());

    d.BUSCA_DADOS_AUXILIAR(true);

    // Must hold before first() is called, which needs a list that isn't empty.
    ASSERT_EQ(registro.dialogs.texts().size(), 1);
    EXPECT_TRUE(registro.dialogs.texts().first().startsWith(QStringLiteral("Clique no botão DESDOBRAR")));
    EXPECT_TRUE(
        registro.dialogs.texts().first().contains(QStringLiteral("\r1º BIMESTRE\r2º BIMESTRE\r\rOBS:")));
}

} // namespace
