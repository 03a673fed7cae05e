/*
 * Checks the rules that come before an annex is computed, first as plain values and then through
 * the factory on a test database. A caller's period parameters are normalised or refused with a
 * fixed message, yearly layouts are built by folding changes onto a base year, and a window
 * decides whether a layout exists for a year. The database tests share a fixture whose connection
 * serves as both the current and the previous exercise unless a test brings its own. They follow
 * parameters from the factory into the module, and a run's outcome into its status, the error log
 * and the dialogs.
 */
#include "fiscal/annex_factory.h"
#include "fiscal/annex_module.h"
#include "fiscal/layout_years.h"
#include "fiscal/rreo/rreo_anexo7.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"
#include "platform/ui/dialog_recorder.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

using namespace zuvera::fiscal;
using zuvera::test::insertRow;

namespace {

// Each row sets either `normalizado` or `recusa` and leaves the other null; the loop picks its
// branch by testing `normalizado`.
struct PeriodoCase {
    Periodicidade periodicidade;
    const char* periodo;
    const char* normalizado; // nullptr: refused with `recusa`
    const char* recusa;
};

TEST(ParametrosPeriodo, NormalisesThePeriodOnceAndRefusesOneOutsideItsRange) {
    // The width of the result depends on the periodicity: bimesters and four-month periods lose a
    // leading zero ("03" gives "3"), while months gain one ("6" gives "06"). Surrounding blanks
    // are dropped, as " 6" shows. Empty text, trailing letters and numbers outside the range are
    // refused, and the message quotes the text as it was typed.
    const PeriodoCase cases[] = {
        {Periodicidade::Bimestral, "03", "3", nullptr},
        {Periodicidade::Bimestral, "3", "3", nullptr},
        {Periodicidade::Bimestral, " 6", "6", nullptr},
        {Periodicidade::Bimestral, "7", nullptr, "Bimestre inválido: \"7\". Informe de 1 a 6."},
        {Periodicidade::Bimestral, "0", nullptr, "Bimestre inválido: \"0\". Informe de 1 a 6."},
        {Periodicidade::Bimestral, "", nullptr, "Bimestre inválido: \"\". Informe de 1 a 6."},
        {Periodicidade::Bimestral, "3a", nullptr, "Bimestre inválido: \"3a\". Informe de 1 a 6."},
        {Periodicidade::Mensal, "6", "06", nullptr},
        {Periodicidade::Mensal, "12", "12", nullptr},
        {Periodicidade::Mensal, "13", nullptr, "Mês inválido: \"13\". Informe de 1 a 12."},
        {Periodicidade::Quadrimestral, "03", "3", nullptr},
        {Periodicidade::Quadrimestral, "4", nullptr, "Quadrimestre inválido: \"4\". Informe de 1 a 3."},
    };
    for (const PeriodoCase& c : cases) {
        ParametrosPeriodo p = ParametrosPeriodo::doBimestre(2024, 3);
        p.periodo = QString::fromUtf8(c.periodo);
        // The reference period is normalised too, as the next test shows, so it is emptied to
        // leave the row's own period as the one being judged.
        p.periodoReferencia.clear();
        if (c.normalizado) {
            EXPECT_EQ(p.normalizados(c.periodicidade).periodo, QString::fromUtf8(c.normalizado)) << c.periodo;
            continue;
        }
        try {
            p.normalizados(c.periodicidade);
            // Reached when nothing was thrown. The failure is non-fatal, so the remaining rows
            // still run.
            ADD_FAILURE() << "accepted " << c.periodo;
        } catch (const ParametroInvalido& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.recusa));
        }
    }
}

TEST(ParametrosPeriodo, DecidesTheLayoutTheReferenceAndTheDivisorInOnePlace) {
    ParametrosPeriodo p = ParametrosPeriodo::doBimestre(2024, 2);
    p.periodoReferencia = QStringLiteral("02");
    // An untouched or null `layoutStn` comes back as "S", whereas an explicit "N" is kept. The
    // reference period loses its leading zero just as the period does.
    EXPECT_EQ(p.normalizados(Periodicidade::Bimestral).layoutStn, "S");
    EXPECT_EQ(p.normalizados(Periodicidade::Bimestral).periodoReferencia, "2");
    p.layoutStn = QString(); // null
    EXPECT_EQ(p.normalizados(Periodicidade::Bimestral).layoutStn, "S");
    p.layoutStn = QStringLiteral("N");
    EXPECT_EQ(p.normalizados(Periodicidade::Bimestral).layoutStn, "N");

    p.divisor = 0;
    EXPECT_THROW(p.normalizados(Periodicidade::Bimestral), ParametroInvalido);
    // The divisor is made valid again first, so that the missing end date is what causes the next
    // refusal.
    p.divisor = 1000;
    p.dataFim = {};
    EXPECT_THROW(p.normalizados(Periodicidade::Bimestral), ParametroInvalido);
    EXPECT_NO_THROW(p.normalizados(Periodicidade::Mensal)); // the monthly annexes take no dates
}

TEST(ParametrosPeriodo, GivesABimesterItsDates) {
    const ParametrosPeriodo p = ParametrosPeriodo::doBimestre(2024, 1);
    EXPECT_EQ(p.dataIni, QDate(2024, 1, 1));
    // Bimester 1 ends with February, so its last day depends on the year: 29 in 2024, a leap year.
    // Bimester 6 ends on 31 December.
    EXPECT_EQ(p.dataFim, QDate(2024, 2, 29));
    EXPECT_EQ(ParametrosPeriodo::doBimestre(2025, 6).dataFim, QDate(2025, 12, 31));
}

TEST(IdAnexo, NamesTheAnnexAsTheNotesTablesDo) {
    EXPECT_EQ((IdAnexo{Relatorio::RREO, 6}).nome(), "Anexo 6 do RREO");
    // The number is written as a Roman numeral, including the subtractive forms IV, IX and XIV.
    // Read as an SQL LIKE pattern, the " -" before the wildcard stops annex VI from also matching
    // VII or VIII.
    EXPECT_EQ((IdAnexo{Relatorio::RREO, 6}).padraoNota(), "ANEXO VI -%");
    EXPECT_EQ((IdAnexo{Relatorio::RREO, 9}).padraoNota(), "ANEXO IX -%");
    EXPECT_EQ((IdAnexo{Relatorio::RREO, 14}).padraoNota(), "ANEXO XIV -%");
    EXPECT_EQ((IdAnexo{Relatorio::RGF, 4}).tipoNota(), "RGF");
    EXPECT_EQ((IdAnexo{Relatorio::RGF, 4}).padraoNota(), "ANEXO IV -%");
}

// ---------------------------------------------------------------------------
// Layout years

struct Regra {
    int tipo;
    QString padrao;
    // Needed to compare whole lists below. It covers `padrao` as well as `tipo`, so a rule whose
    // text was not replaced fails the comparison.
    bool operator==(const Regra&) const = default;
};

TEST(LayoutYears, FoldsEachYearsChangesOntoTheYearBefore) {
    using Mudancas = RuleChanges<Regra>;
    // Each entry holds just the differences from the year before. 2020 replaces rule 2 and adds
    // rule 3; 2022 replaces rule 1 and removes rule 3.
    const std::map<int, Mudancas> mudancas = {
        {2020, {.rules = {{2, "2x"}, {3, "3"}}}},
        {2022, {.rules = {{1, "1y"}}, .removed = {3}}},
    };
    // The key that decides between replacing and adding: a changed rule with a known `tipo` takes
    // the old one's place in the list, and one with a new `tipo` goes to the end.
    const auto tipo = [](const Regra& r) { return r.tipo; };
    // The arguments are the base year, its full layout, the changes by year and the function that
    // applies one year's changes to the previous result. That function captures `tipo` by
    // reference, so `tipo` has to outlive `anos`.
    const LayoutYears<QList<Regra>> anos(
        2019, QList<Regra>{{1, "1"}, {2, "2"}}, mudancas,
        [&](const QList<Regra>& antes, const Mudancas& m) { return applyRuleChanges(antes, m, tipo); });
    EXPECT_EQ(anos.at(2019), (QList<Regra>{{1, "1"}, {2, "2"}}));
    EXPECT_EQ(anos.at(2020), (QList<Regra>{{1, "1"}, {2, "2x"}, {3, "3"}}));
    EXPECT_EQ(anos.at(2021), anos.at(2020)); // a year that changes nothing
    EXPECT_EQ(anos.at(2022), (QList<Regra>{{1, "1y"}, {2, "2x"}}));
    // Years past the last change keep the latest layout, while a year before the base year has
    // nothing to build on and throws.
    EXPECT_EQ(anos.at(2030), anos.at(2022));
    EXPECT_THROW(anos.at(2018), std::out_of_range);
}

TEST(LayoutYears, FoldsStatementTemplatesKeptByTheirKey) {
    const std::map<int, QString> base = {{1, "a"}, {2, "b"}};
    const std::map<int, MapChanges<int, QString>> mudancas = {
        {2024, {.rules = {{2, "B"}, {3, "c"}}, .removed = {1}}}};
    // Here the map key identifies an entry, so no key function is needed. For 2024, entry 1 goes,
    // 2 becomes "B" and 3 is added, while the base year still answers with the original map.
    const LayoutYears<std::map<int, QString>> anos(2023, base, mudancas, applyMapChanges<int, QString>);
    EXPECT_EQ(anos.at(2024), (std::map<int, QString>{{2, "B"}, {3, "c"}}));
    EXPECT_EQ(anos.at(2023), base);
}

TEST(JanelaLayout, SaysInOneTextWhichLayoutIsNotAvailable) {
    // The outer range 2019 to 2025 applies to layout "S", and the inner list gives each state its
    // own range for layout "N". So 2019 with "S" is covered for SP although SP's own range starts
    // in 2022, 2021 with "N" is too early for SP, and RO has no range at all.
    const JanelaLayout janela{{Relatorio::RREO, 3}, 2019, 2025, {{"SP", 2022, 2025}}};
    EXPECT_TRUE(janela.cobre(2019, "S", "SP"));
    EXPECT_TRUE(janela.cobre(2023, "N", "SP"));
    EXPECT_FALSE(janela.cobre(2021, "N", "SP"));
    EXPECT_FALSE(janela.cobre(2023, "N", "RO"));
    try {
        janela.exige(2026, "S", "SP");
        ADD_FAILURE();
    } catch (const AnnexNotAvailable& e) {
        EXPECT_EQ(e.message(), "Layout do Anexo 3 do RREO não disponível para o exercício 2026.");
    }
    try {
        // The year is inside the general range, so the refusal comes from the state having no
        // layout, and the message names that state.
        janela.exige(2024, "N", "RO");
        ADD_FAILURE();
    } catch (const AnnexNotAvailable& e) {
        EXPECT_EQ(e.message(),
                  "Layout estadual (RO) do Anexo 3 do RREO não disponível para o exercício 2024.");
    }
}

// ---------------------------------------------------------------------------
// The factory and the module base on a database

class FabricaAnexosTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The client row the modules read: `NomeCliente()` answers with CLNT1 and `Ano()` with
        // MEXER, as the read-once test below shows.
        insertRow(conexao, "CADCLI",
                  {{"EMPRESA", 1}, {"CLNT1", "MUNICÍPIO DE VALE VERDE"}, {"MEXER", "2024"}});
    }

    // Every call starts a new factory, and with it a new run that reads the client's facts afresh.
    // The log callback captures the fixture, so a factory must not outlive the test.
    FabricaAnexos fabrica() {
        AnnexContext contexto;
        contexto.registraErro = [this](const QString& e) { erros.append(e); };
        return FabricaAnexos({.atual = &conexao, .anterior = &conexao}, contexto);
    }

    // `db` has to stay above `conexao`, which is initialised from its parameters; destruction in
    // reverse order then drops the connection before the database.
    zuvera::test::TestDatabase db;
    zuvera::dataset::Connection conexao{db.params()};
    zuvera::ui::DialogRecorder dialogs;
    QStringList erros;
};

// Every annex takes its period through the same normalisation.
TEST_F(FabricaAnexosTest, BuildsEveryAnnexWithTheSameNormalisedPeriodOrTheSameRefusal) {
    struct Caso {
        const char* bimestre;
        int divisor;
        const char* periodo; // nullptr: refused with `recusa`
        const char* recusa;
    };
    // The last row pairs a good period with divisor 0, so the refusal must come from the divisor.
    const Caso casos[] = {
        {"03", 1, "3", nullptr},
        {"3", 1, "3", nullptr},
        {"7", 1, nullptr, "Bimestre inválido: \"7\". Informe de 1 a 6."},
        {"", 1, nullptr, "Bimestre inválido: \"\". Informe de 1 a 6."},
        {"3", 0, nullptr, "Divisor inválido: 0. Informe 1 (reais) ou 1000 (milhares)."},
    };
    FabricaAnexos f = fabrica();
    for (const EntradaCatalogo& e : catalogoAnexos()) {
        // The cases hold for bimesters alone: a monthly annex would accept "7" and turn "3" into
        // "03".
        if (e.periodicidade != Periodicidade::Bimestral)
            continue;
        for (const Caso& c : casos) {
            ParametrosPeriodo p = ParametrosPeriodo::doBimestre(2024, 3);
            p.periodo = QString::fromUtf8(c.bimestre);
            p.divisor = c.divisor;
            if (c.periodo) {
                EXPECT_EQ(f.cria(e.anexo, p)->parametros().periodo, QString::fromUtf8(c.periodo))
                    << e.anexo.numero;
                continue;
            }
            try {
                // `cria` lets the refusal escape as an exception, whereas `calcula`, tested next,
                // turns it into a result.
                f.cria(e.anexo, p);
                ADD_FAILURE() << e.anexo.nome().toStdString() << " accepted " << c.bimestre;
            } catch (const ParametroInvalido& erro) {
                EXPECT_EQ(erro.message(), QString::fromUtf8(c.recusa)) << e.anexo.numero;
            }
        }
    }
}

TEST_F(FabricaAnexosTest, AnswersARefusedRunWithItsStatusAndTellsTheUserAndTheLog) {
    ParametrosPeriodo p = ParametrosPeriodo::doBimestre(2024, 3);
    p.periodo = QStringLiteral("7");
    const ResultadoAnexo r = fabrica().calcula({.anexo = {Relatorio::RREO, 7}, .parametros = p});
    EXPECT_EQ(r.situacao, SituacaoAnexo::Falhou);
    EXPECT_EQ(r.mensagem, "Bimestre inválido: \"7\". Informe de 1 a 6.");
    // Comparing with a one-element list also proves that the message was logged just once; the
    // same holds for the dialog below.
    EXPECT_EQ(erros, QStringList{r.mensagem});
    EXPECT_EQ(dialogs.texts(), QStringList{r.mensagem});
}

TEST_F(FabricaAnexosTest, AnswersNotAvailableForAnAnnexItDoesNotCompute) {
    // An annex outside the module's scope gets its own status, distinct from `Falhou`, and is
    // still logged.
    const ResultadoAnexo r = fabrica().calcula(
        {.anexo = {Relatorio::RGF, 9}, .parametros = ParametrosPeriodo::doBimestre(2024, 3)});
    EXPECT_EQ(r.situacao, SituacaoAnexo::NaoDisponivel);
    EXPECT_EQ(r.mensagem, "O Anexo 9 do RGF não é calculado por este módulo.");
    EXPECT_EQ(erros, QStringList{r.mensagem});
}

TEST_F(FabricaAnexosTest, ComputesAnAnnexAndAnswersWithItsStatus) {
    const ResultadoAnexo r = fabrica().calcula(
        {.anexo = {Relatorio::RREO, 7}, .parametros = ParametrosPeriodo::doBimestre(2024, 3)});
    EXPECT_TRUE(r.calculado()) << r.mensagem.toStdString();
    zuvera::dataset::Query q(conexao);
    // The bimester is stored as text in its normalised one-digit form, so the filter must be '3'
    // and not '03'.
    q.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM ANEXO_RREO_07 WHERE BIMESTRE = '3'"));
    q.open();
    EXPECT_EQ(q.fieldByName(u"N").asInteger(), 3); // the three fixed lines of an exercise without commitments
}

// One run's modules read the client's facts once for each database; the
// next run reads them again.
TEST_F(FabricaAnexosTest, ReadsTheClientsFactsOncePerRunAndDatabase) {
    const ParametrosPeriodo p = ParametrosPeriodo::doBimestre(2024, 3);
    const IdAnexo rreo7{Relatorio::RREO, 7};
    const auto fatos = [](const ModuloAnexo& m) {
        return QStringLiteral("%1 %2").arg(m.Ano()).arg(m.NomeCliente());
    };
    FabricaAnexos f = fabrica();
    EXPECT_EQ(fatos(*f.cria(rreo7, p)), "2024 MUNICÍPIO DE VALE VERDE");
    conexao.execute(QStringLiteral("UPDATE CADCLI SET MEXER = '2025', CLNT1 = 'MUNICÍPIO DE VALE AZUL'"));
    // The same factory still answers with the values from before the UPDATE, while the new factory
    // on the next line sees the changed row.
    EXPECT_EQ(fatos(*f.cria(rreo7, p)), "2024 MUNICÍPIO DE VALE VERDE");
    EXPECT_EQ(fatos(*fabrica().cria(rreo7, p)), "2025 MUNICÍPIO DE VALE AZUL");

    const QString outroPath = db.addDatabase(QStringLiteral("MUVO2023.FDB"));
    zuvera::dataset::Connection outra{zuvera::test::embeddedParams(outroPath)};
    insertRow(outra, "CADCLI", {{"EMPRESA", 1}, {"CLNT1", "CONSÓRCIO"}, {"MEXER", "2023"}});
    AnnexContext contexto;
    // These modules are built without the factory, so the context brings the shared store itself.
    // Going from `conexao` to `outra` and back shows that facts are kept per database and do not
    // replace each other.
    contexto.clientes = std::make_shared<ClientesLidos>();
    EXPECT_EQ(fatos(rreo::TDM_RREO_ANEXO7(conexao, p, contexto)), "2025 MUNICÍPIO DE VALE AZUL");
    EXPECT_EQ(fatos(rreo::TDM_RREO_ANEXO7(outra, p, contexto)), "2023 CONSÓRCIO");
    EXPECT_EQ(fatos(rreo::TDM_RREO_ANEXO7(conexao, p, contexto)), "2025 MUNICÍPIO DE VALE AZUL");
}

// The global data module's previous-exercise connection learns its file in
// its before-connect step: the annexes, which copy its definition, reach
// the previous exercise even when nothing had attached it yet.
TEST_F(FabricaAnexosTest, ReachesThePreviousExerciseThroughAConnectionNotYetAttached) {
    const QString anteriorPath = db.addDatabase(QStringLiteral("MUVO2023.FDB"));
    {
        // This connection lives just long enough to seed the file, and is gone before `anterior`
        // is used.
        zuvera::dataset::Connection c{zuvera::test::embeddedParams(anteriorPath)};
        insertRow(c, "CADCLI", {{"EMPRESA", 1}, {"MEXER", "2023"}});
    }
    zuvera::dataset::Connection anterior;
    // `anterior` starts without parameters and gets them when a connect is attempted. The callback
    // holds `anteriorPath` by reference, so the path must live as long as the connection can still
    // connect.
    anterior.setBeforeConnect(
        [&](zuvera::dataset::Connection& c) { c.setParams(zuvera::test::embeddedParams(anteriorPath)); });
    AnnexContext contexto;
    contexto.registraErro = [this](const QString& e) { erros.append(e); };
    FabricaAnexos f({.atual = &conexao, .anterior = &anterior}, contexto);

    // Only the period is set here; the other parameters keep their defaults.
    ParametrosPeriodo p;
    p.periodo = QStringLiteral("04");
    const ResultadoAnexo r = f.calcula({.anexo = {Relatorio::RREO, 3}, .parametros = p});

    EXPECT_TRUE(r.calculado()) << r.mensagem.toStdString();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
}

} // namespace
