/*
 * Runs TDmAuxiliarAnexo4, the editor of the table ANEXO_RREO_04_AUXILIAR, against a real embedded
 * database. A test seeds budget records (DESDIS) and alterations (DESALD), has the editor build a
 * plan's rows, loads them into a pair of datasets per plan, posts shares and saves. Plans are
 * addressed by slot number, with P, F and A at 0, 1 and 2. Results are checked in two places: the
 * stored rows through SQL, and the dialogs and errors the editor reported through the shared
 * registro. A test must build a plan before loading it, and load it before editing or saving.
 */
#include "fiscal/rreo/anexo4/auxiliar.h"
#include "fiscal/rreo/anexo4/rreo_anexo4.h"
#include "fiscal/support/annex_fixture.h"
#include "platform/dataset/client_dataset.h"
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

// Gives a test its own database, connection and message record. The members depend on their order:
// conexao is opened from db.path(), so db has to be declared first, and it is also destroyed last,
// after the connection to it is gone.
class Anexo4Auxiliar : public ::testing::Test {
protected:
    zuvera::test::TestDatabase db;
    Connection conexao{zuvera::test::embeddedParams(db.path())};
    // Handed to the editor through contexto(); the dialogs and errors it raises end up here, where
    // the tests read them back.
    zuvera::test::fiscal::RegistroAnexo registro;

    // Registers the client for the year before the editor is constructed, so a test that calls
    // this must not insert the client again on the same connection.
    std::unique_ptr<TDmAuxiliarAnexo4> editor(int ano, int bimestre = 2) {
        zuvera::test::fiscal::insereCliente(conexao, ano);
        const ParametrosPeriodo p = ParametrosPeriodo::doBimestre(ano, bimestre);
        // A bimester starts in the odd month 2 * bimestre - 1: bimester 2 gives month 3, so 1
        // March, and doBimestre supplies the matching end date.
        return std::make_unique<TDmAuxiliarAnexo4>(conexao, ano, bimestre, QDate(ano, 2 * bimestre - 1, 1),
                                                   p.dataFim, registro.contexto());
    }

    // Pastes the condition straight after WHERE, so it can't be empty; a count of the whole table
    // needs a condition such as 1 = 1. It reads through the same connection as the editor and
    // therefore also sees changes of a transaction that is still open.
    int conta(const QString& condicao) {
        zuvera::dataset::Query q(conexao);
        q.setSql("SELECT COUNT(*) AS N FROM ANEXO_RREO_04_AUXILIAR WHERE " + condicao);
        q.open();
        return q.fieldByName(u"N").asInteger();
    }

    // A budget line of a split class of the pension entity, with an
    // alteration inside the bimester and one after it.
    void dotacao(int ficha, const char* classe, double dotac, const char* fonte, double alteracao,
                 int ano = 2023) {
        // The source of funds decides which plan the line belongs to: the tests below expect 1.800
        // in plan P and 1.801 in plan F. The other columns are the same for every line.
        insertRow(conexao, "DESDIS",
                  {{"FICHA", ficha},
                   {"CATEC", classe},
                   {"DOTAC", dotac},
                   {"FONTE_STN", fonte},
                   {"EMPRESA", 8},
                   {"EXTRA", "N"},
                   {"SUBFUNCAO", "272"},
                   {"COMPFR_STN", "1111"}});
        // 10 March lies inside bimester 2, the default of editor(), so this amount has to appear
        // in VALOR_ALTER.
        insertRow(conexao, "DESALD", {{"FICHA", ficha}, {"DTLAN", QDate(ano, 3, 10)}, {"VALOR", alteracao}});
        // 10 September lies after bimester 2. If the period filter were lost, the 999 would show
        // up in the alteration total, for example 1199 instead of 200.
        insertRow(conexao, "DESALD", {{"FICHA", ficha}, {"DTLAN", QDate(ano, 9, 10)}, {"VALOR", 999}});
    }

    // Texts of the dialogs in the order shown, so last() is the most recent one.
    QStringList mensagens() const { return registro.dialogs.texts(); }
};

// A plan's rows: the three grouped classes before 2023, the two benefit
// classes first from 2023; the computed annex rows stay.
TEST_F(Anexo4Auxiliar, BuildsAPlansRowsWithoutTouchingTheAnnex) {
    // Each year needs a database of its own, because the rows built for 2022 would otherwise be
    // counted with those of 2023.
    for (const auto& [ano, total] : {std::pair{2022, 54}, std::pair{2023, 74}}) {
        SCOPED_TRACE(ano);
        zuvera::test::TestDatabase base;
        Connection con(zuvera::test::embeddedParams(base.path()));
        zuvera::test::fiscal::insereCliente(con, ano);
        // One row in the computed annex serves as a witness: the count of 1 at the end shows that
        // building the auxiliary rows neither deleted nor added any there.
        insertRow(con, "ANEXO_RREO_04", {{"BIMESTRE", "2"}, {"CODIGO", 1}, {"LAYOUT_STN", "S"}});
        TDmAuxiliarAnexo4 aux(con, ano, 2, QDate(ano, 3, 1), QDate(ano, 4, 30), registro.contexto());

        ASSERT_TRUE(aux.MONTA_TABELA_AUXILIAR_DOTACAO("F"));

        // The insertion state must be over once the build returns; it is not left on for the
        // caller to reset.
        EXPECT_FALSE(aux.INSERCAO());
        EXPECT_EQ(TDmAuxiliarAnexo4::totalLinhas(ano), total);
        zuvera::dataset::Query q(con);
        q.setSql("SELECT CATEC, CATEC_DESDOBRO, DESCRICAO, DOT_INICIAL, DOT_ALTER_6, TIPO_PLANO FROM "
                 "ANEXO_RREO_04_AUXILIAR ORDER BY CATEC, CATEC_DESDOBRO");
        q.open();
        EXPECT_EQ(q.recordCount(), total);
        // Opening the query leaves it on its first record, which the sort makes the lowest class:
        // 3.1.90.01.00 sorts before 3.1.90.91.00 and exists only from 2023.
        EXPECT_EQ(q.fieldByName(u"CATEC").asString(), ano >= 2023 ? "3.1.90.01.00" : "3.1.90.91.00");
        EXPECT_TRUE(q.fieldByName(u"DESCRICAO").asString().startsWith(u' '));
        EXPECT_EQ(q.fieldByName(u"DOT_INICIAL").asFloat(), 0);
        EXPECT_EQ(q.fieldByName(u"TIPO_PLANO").asString(), "F");
        zuvera::dataset::Query anexo(con);
        anexo.setSql("SELECT COUNT(*) AS N FROM ANEXO_RREO_04");
        anexo.open();
        EXPECT_EQ(anexo.fieldByName(u"N").asInteger(), 1);
    }
}

// Incomplete plans go, in one transaction with the rebuilt ones: a plan of
// 73 rows, a plan whose classes do not hold their counts, rows without a
// plan; a plan is rebuilt only when it was found and asked for.
TEST_F(Anexo4Auxiliar, DeletesIncompletePlansAndRebuildsOnlyThoseAskedFor) {
    auto aux = editor(2023);
    dotacao(1, "3.1.90.91.01", 100, "1.800", 0);
    dotacao(2, "3.1.90.91.01", 100, "1.801", 0);
    for (const char* plano : {"P", "F", "A"})
        ASSERT_TRUE(aux->MONTA_TABELA_AUXILIAR_DOTACAO(plano));
    // Takes one row from plan P, 74 down to 73, so the total alone gives it away.
    conexao.execute("DELETE FROM ANEXO_RREO_04_AUXILIAR WHERE TIPO_PLANO = 'P' AND CATEC_DESDOBRO = "
                    "'3.1.90.91.01'");
    // Plan F keeps its 74 rows, but one moves from class 92 to class 91. Only a count per class
    // can notice this; a check of the total would pass it as complete.
    conexao.execute("UPDATE ANEXO_RREO_04_AUXILIAR SET CATEC = '3.1.90.91.00' WHERE TIPO_PLANO = 'F' AND "
                    "CATEC_DESDOBRO = '3.1.90.92.01'");
    // TIPO_PLANO is left out and stays null, which a delete by plan letter would never reach.
    insertRow(conexao, "ANEXO_RREO_04_AUXILIAR",
              {{"CATEC", "3.1.90.91.00"}, {"CATEC_DESDOBRO", "3.1.90.91.01"}});
    // A complement with a letter is compared as text, not refused.
    insertRow(conexao, "DESDIS",
              {{"FICHA", 3},
               {"CATEC", "3.1.90.94.01"},
               {"FONTE_STN", "1.802"},
               {"COMPFR_STN", "1A"},
               {"EMPRESA", 8}});
    // Fills the plan slots, and the slot numbers used afterwards refer to this result; slot 3
    // remains empty.
    ASSERT_TRUE(aux->VERIFICA_TIPO_PLANO());
    EXPECT_EQ(aux->TIPO_PLANO(0), "P");
    EXPECT_EQ(aux->TIPO_PLANO(1), "F");
    EXPECT_EQ(aux->TIPO_PLANO(2), "A");
    EXPECT_TRUE(aux->TIPO_PLANO(3).isEmpty());
    // Asks for slot 0 only. Plan F is just as incomplete, so its 0 rows afterwards show that
    // deletion does not depend on the request while rebuilding does.
    aux->setMontaAuxiliar(0, true);

    aux->VALIDA_DADOS_AUXILIAR();

    EXPECT_EQ(conta("TIPO_PLANO = 'P'"), 74) << "rebuilt";
    EXPECT_EQ(conta("TIPO_PLANO = 'F'"), 0) << "a class count differs; not asked for";
    EXPECT_EQ(conta("TIPO_PLANO = 'A'"), 74) << "complete";
    EXPECT_EQ(conta("TIPO_PLANO IS NULL"), 0);
}

// The classes with their amounts still to split follow every posted share;
// a save waits until nothing is left, joins the caller's transaction and
// leaves its end to the caller.
TEST_F(Anexo4Auxiliar, KeepsTheAmountsToSplitAndSavesOnlyWhenNothingIsLeft) {
    auto aux = editor(2023);
    dotacao(1, "3.1.90.91.00", 1000, "1.800", 200);
    // Same class as the line above but another plan: slot 0 must show 1000 and not 6000.
    dotacao(2, "3.1.90.91.00", 5000, "1.801", 0); // plan F
    ASSERT_TRUE(aux->MONTA_TABELA_AUXILIAR_DOTACAO("P"));
    aux->BUSCA_DADOS_AUXILIAR();

    // The two datasets of a slot work as master and detail: the current class here decides which
    // rows cdsGeral shows, 28 of the plan's 74 for class 91.
    zuvera::dataset::ClientDataSet& classes = aux->cdsDotCatec(0);
    ASSERT_EQ(classes.recordCount(), 1);
    EXPECT_EQ(classes.fieldByName(u"CATEGORIA").asString(), "3.1.90.91.00");
    EXPECT_DOUBLE_EQ(classes.fieldByName(u"DOTACAO").asFloat(), 1000);
    EXPECT_DOUBLE_EQ(classes.fieldByName(u"VALOR_ALTER").asFloat(), 200);
    zuvera::dataset::ClientDataSet& linhas = aux->cdsGeral(0);
    EXPECT_EQ(linhas.recordCount(), 28) << "the rows of the current class";

    linhas.edit();
    // Four decimals on purpose: 1000 - 100.1234 leaves 899.8766, so the remainder must not be
    // rounded to cents.
    linhas.fieldByName(u"DOT_INICIAL").setValue(100.1234);
    linhas.post();
    EXPECT_DOUBLE_EQ(classes.fieldByName(u"VALOR_TOTAL_DOT_RESTANTE").asFloat(), 899.8766);
    // Both amounts are still open, 899.8766 of the budget and the whole alteration of 200, so the
    // save is refused before anything is stored.
    EXPECT_FALSE(aux->SALVA_BANCO_AUXILIAR());
    EXPECT_EQ(mensagens().last(),
              "Os valores da dotação restante e da alteração restantes devem estar zeradas!");

    // Announces the current row before it is edited again. The 1000 posted next then replaces the
    // earlier 100.1234 instead of adding to it, and 1000 - 1000 leaves 0.
    aux->linhaMudou(0);
    linhas.edit();
    linhas.fieldByName(u"DOT_INICIAL").setValue(1000);
    // DOT_ALTER_2 is the column of bimester 2, the editor's own; 200 here uses up the alteration
    // of 200.
    linhas.fieldByName(u"DOT_ALTER_2").setValue(200);
    linhas.post();
    EXPECT_DOUBLE_EQ(classes.fieldByName(u"VALOR_TOTAL_DOT_RESTANTE").asFloat(), 0);
    EXPECT_DOUBLE_EQ(classes.fieldByName(u"VALOR_TOTAL_ALT_RESTANTE").asFloat(), 0);
    conexao.startTransaction();
    EXPECT_TRUE(aux->SALVA_BANCO_AUXILIAR());
    EXPECT_EQ(mensagens().last(), "Salvo com sucesso!");
    EXPECT_TRUE(conexao.inTransaction()) << "the caller's transaction stays open";
    EXPECT_EQ(conta("DOT_INICIAL = 1000 AND DOT_ALTER_2 = 200"), 1);
    // Undoing the caller's transaction must undo the save as well. If the editor had committed by
    // itself, the 1000 would still be found by the next count.
    conexao.rollback();
    EXPECT_EQ(conta("DOT_INICIAL <> 0"), 0);
}

// A share raised by 100 lowers its class's amount still to split by 100 at
// once; zeroing the plan gives every share back; 4 names no plan.
TEST_F(Anexo4Auxiliar, ZeroesAPlansSharesAndGivesThemBack) {
    auto aux = editor(2023);
    dotacao(1, "3.1.90.92.00", 500, "1.800", 0);
    ASSERT_TRUE(aux->MONTA_TABELA_AUXILIAR_DOTACAO("P"));
    // Written before BUSCA_DADOS_AUXILIAR, which loads the stored shares. Two rows of 50 leave 500
    // - 100 = 400 to split.
    conexao.execute("UPDATE ANEXO_RREO_04_AUXILIAR SET DOT_INICIAL = 50 WHERE CATEC_DESDOBRO IN "
                    "('3.1.90.92.01', '3.1.90.92.05')");
    aux->BUSCA_DADOS_AUXILIAR();
    zuvera::dataset::ClientDataSet& classes = aux->cdsDotCatec(0);
    ASSERT_EQ(classes.fieldByName(u"CATEGORIA").asString(), "3.1.90.92.00");
    EXPECT_DOUBLE_EQ(classes.fieldByName(u"VALOR_TOTAL_DOT_RESTANTE").asFloat(), 400);

    // Slot 4 must be ignored quietly: the remainder stays at 400 and the change log of the rows
    // stays empty.
    aux->ZERA_REGISTRO(4);
    EXPECT_DOUBLE_EQ(classes.fieldByName(u"VALOR_TOTAL_DOT_RESTANTE").asFloat(), 400);
    EXPECT_EQ(aux->cdsGeral(0).changeCount(), 0);

    aux->linhaMudou(0);
    aux->cdsGeral(0).edit();
    // Adds to whatever the current row holds, so the expected 300 does not depend on whether this
    // row is one of the two with 50 or one with 0.
    aux->cdsGeral(0)
        .fieldByName(u"DOT_INICIAL")
        .setValue(aux->cdsGeral(0).fieldByName(u"DOT_INICIAL").asFloat() + 100);
    aux->cdsGeral(0).post();
    EXPECT_DOUBLE_EQ(classes.fieldByName(u"VALOR_TOTAL_DOT_RESTANTE").asFloat(), 300);

    // Gives back the two shares of 50 and the 100 added above: 300 + 200 = 500, the full budget of
    // the class.
    aux->ZERA_REGISTRO(0);
    EXPECT_DOUBLE_EQ(classes.fieldByName(u"VALOR_TOTAL_DOT_RESTANTE").asFloat(), 500);
}

// A refused update tells the user and leaves the stored rows as they were.
TEST_F(Anexo4Auxiliar, KeepsTheOldRowsWhenTheDatabaseRefusesASave) {
    auto aux = editor(2023);
    // Amounts of 0 leave nothing to split, so the save passes the editor's own check and gets as
    // far as the database.
    dotacao(1, "3.1.90.94.00", 0, "1.800", 0);
    ASSERT_TRUE(aux->MONTA_TABELA_AUXILIAR_DOTACAO("P"));
    conexao.execute("CREATE EXCEPTION E_RECUSA 'linha recusada'");
    // The trigger refuses only the description X. The row with Y would be accepted alone, so
    // finding neither afterwards shows that the rows are saved together or not at all.
    conexao.execute("CREATE TRIGGER T_RECUSA FOR ANEXO_RREO_04_AUXILIAR BEFORE UPDATE AS BEGIN "
                    "IF (NEW.DESCRICAO = 'X') THEN EXCEPTION E_RECUSA; END");
    aux->BUSCA_DADOS_AUXILIAR();
    zuvera::dataset::ClientDataSet& linhas = aux->cdsGeral(0);
    linhas.edit();
    linhas.fieldByName(u"DESCRICAO").setValue("X");
    linhas.post();
    linhas.next();
    linhas.edit();
    linhas.fieldByName(u"DESCRICAO").setValue("Y");
    linhas.post();

    EXPECT_FALSE(aux->SALVA_BANCO_AUXILIAR());

    EXPECT_EQ(mensagens().last(), "Erro ao tentar salvar!");
    EXPECT_EQ(conta("DESCRICAO IN ('X', 'Y')"), 0);
}

// Before the annex is emitted every class must be split: the message says
// which amount is left, with the screen's ending when asked.
TEST_F(Anexo4Auxiliar, ChecksThatNothingIsLeftToSplitBeforeTheAnnex) {
    struct Caso {
        double dotacao;
        double alteracao;
        bool siconfi;
        const char* inicio; // empty: nothing is left
        const char* fim;
    };
    // The cases leave only a budget amount, only an alteration and nothing at all, so each message
    // is reached without the other; the flag selects the ending of the text.
    for (const Caso& c :
         {Caso{100, 0, true, "Existem valores de dotação", " (na tela de emissão do Anexo)."},
          Caso{0, 30, false, "Existem valores de alteração", "parâmetros."}, Caso{0, 0, true, "", ""}}) {
        SCOPED_TRACE(c.inicio);
        zuvera::test::TestDatabase base;
        Connection con(zuvera::test::embeddedParams(base.path()));
        zuvera::test::fiscal::insereCliente(con, 2023);
        insertRow(con, "DESDIS",
                  {{"FICHA", 1},
                   {"CATEC", "3.1.90.91.00"},
                   {"DOTAC", c.dotacao},
                   {"FONTE_STN", "1.802"},
                   {"COMPFR_STN", "3000"},
                   {"EMPRESA", 8},
                   {"EXTRA", "N"}});
        // 1 April is inside the period from 1 March to 30 April given to the editor, so the
        // alteration counts.
        insertRow(con, "DESALD", {{"FICHA", 1}, {"DTLAN", QDate(2023, 4, 1)}, {"VALOR", c.alteracao}});
        TDmAuxiliarAnexo4 aux(con, 2023, 2, QDate(2023, 3, 1), QDate(2023, 4, 30), registro.contexto());
        // registro is shared by the cases although their databases are not; without clearing it
        // the check for a single message would count those of the case before.
        registro.dialogs.clear();

        const bool pronto = aux.VERIFICA_ANEXO4(c.siconfi);

        // An empty text begins with its terminating zero, so !*c.inicio is true exactly for the
        // case in which the annex may be emitted.
        EXPECT_EQ(pronto, !*c.inicio);
        if (*c.inicio) {
            ASSERT_EQ(mensagens().size(), 1);
            EXPECT_TRUE(mensagens().first().startsWith(QString::fromUtf8(c.inicio)))
                << mensagens().first().toStdString();
            EXPECT_TRUE(mensagens().first().endsWith(QString::fromUtf8(c.fim)))
                << mensagens().first().toStdString();
            // With amounts left the classes stay loaded, in slot 2 for this record; with nothing
            // left the loop below expects the datasets of all plans to be closed.
            EXPECT_TRUE(aux.cdsDotCatec(2).active());
        } else {
            EXPECT_TRUE(mensagens().isEmpty());
            for (int p = 0; p < TDmAuxiliarAnexo4::kPlanos; ++p)
                EXPECT_FALSE(aux.cdsDotCatec(p).active() || aux.cdsGeral(p).active()) << p;
        }
    }
}

// Without any class to split the stored split goes only in a 2020 database.
TEST_F(Anexo4Auxiliar, ClearsTheSplitOnlyInA2020Database) {
    for (const int ano : {2020, 2021}) {
        SCOPED_TRACE(ano);
        zuvera::test::TestDatabase base;
        Connection con(zuvera::test::embeddedParams(base.path()));
        zuvera::test::fiscal::insereCliente(con, ano);
        // No budget record is inserted, only the client, so the 54 rows built next have no class
        // behind them in either year.
        TDmAuxiliarAnexo4 aux(con, ano, 2, QDate(ano, 3, 1), QDate(ano, 4, 30), registro.contexto());
        ASSERT_TRUE(aux.MONTA_TABELA_AUXILIAR_DOTACAO("P"));

        EXPECT_TRUE(aux.VERIFICA_ANEXO4(false));

        zuvera::dataset::Query q(con);
        q.setSql("SELECT COUNT(*) AS N FROM ANEXO_RREO_04_AUXILIAR");
        q.open();
        EXPECT_EQ(q.fieldByName(u"N").asInteger(), ano == 2020 ? 0 : 54);
    }
}

// A plan whose rows the database refuses is not half built, and the
// insertion state ends with the failure too.
TEST_F(Anexo4Auxiliar, LeavesNoRowsWhenBuildingAPlanFails) {
    auto aux = editor(2023);
    // Makes the database refuse a single row of the plan. The other rows are acceptable, so an
    // empty table afterwards proves that the build was rolled back as a whole.
    zuvera::test::fiscal::recusaLinha(conexao, "ANEXO_RREO_04_AUXILIAR",
                                      "NEW.CATEC_DESDOBRO = '3.1.90.94.98'");

    EXPECT_FALSE(aux->MONTA_TABELA_AUXILIAR_DOTACAO("P"));

    EXPECT_FALSE(aux->INSERCAO());
    EXPECT_EQ(conta("1 = 1"), 0);
    // The failure is reported through erros, with the database's text in it, and not thrown at the
    // caller.
    ASSERT_EQ(registro.erros.size(), 1);
    EXPECT_TRUE(registro.erros.first().contains("linha recusada")) << registro.erros.first().toStdString();
}

// Without any expense record of the classes the caller is told and stops.
TEST_F(Anexo4Auxiliar, TellsTheCallerWhenNoPlanHasTheClasses) {
    auto aux = editor(2021);
    EXPECT_FALSE(aux->VERIFICA_TIPO_PLANO());
    // Compares the whole list, so the message must be shown once and nothing else with it.
    EXPECT_EQ(mensagens(),
              QStringList{"Não existem entidades cadastradas do Plano Previdenciário ou Plano Financeiro"});
}

} // namespace
