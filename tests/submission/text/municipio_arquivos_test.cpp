// The court's files of the sixth bimester, end to end: the generator's run
// on the fixture municipality with the annex tables empty, so that the
// annexes' own modules compute what the files carry.
#include "municipio_fixture.h"
#include "submission/text/gerador_2024.h"
#include "support/test_database.h"

#include <QFile>

namespace zuvera::texto::teste {
namespace {

// The program's computations, with the annexes each run asked for.
class CalculoContado final : public fiscal::CalculoAnexos {
public:
    fiscal::CalculoAnexos* calculo = nullptr;
    QList<fiscal::IdAnexo> pedidos;

    fiscal::ResultadoAnexo calcula(const fiscal::PedidoAnexo& pedido) override {
        pedidos.append(pedido.anexo);
        return calculo->calcula(pedido);
    }
};

class MunicipioArquivosTest : public MunicipioTest<TDmGerarArquivos2024> {
protected:
    MunicipioArquivosTest()
        : MunicipioTest(2024,
                        {{2024, QStringLiteral(ZUVERA_CONSISTENCIA_2024)},
                         {2023, QStringLiteral(ZUVERA_CONSISTENCIA_2023)}},
                        QDateTime(QDate(2025, 1, 20), QTime(9, 30, 0)), QStringLiteral("municipio")) {
        // The court's chart of accounts, which RGF annex 1 opens.
        EXPECT_TRUE(QFile::copy(test::TestDatabase::templatePath(),
                                m_installation.tabdefFolder() + QStringLiteral("OXB_PCASP.FDB")));
        m_calculos.calculo = m_programa.get();
        g.Anexos = &m_calculos;
    }

    // The files of the ticked boxes, written twice: the first run has the
    // annexes computed into their empty tables, the second reads the stored
    // rows and writes the same files without computing anything.
    void geraDuasVezes(const QList<const char*>& nomes, const QList<fiscal::IdAnexo>& anexos) {
        for (int execucao = 1; execucao <= 2; ++execucao) {
            SCOPED_TRACE(execucao);
            m_calculos.pedidos.clear();
            ListaArquivos lista;
            g.GerarArquivo(lista, 5, 11);
            EXPECT_EQ(m_calculos.pedidos, execucao == 1 ? anexos : QList<fiscal::IdAnexo>{});
            for (const char* nome : nomes) {
                EXPECT_TRUE(igual(nome)) << nome;
                EXPECT_EQ(log(QByteArray(nome).chopped(4).constData()), QString()) << nome;
            }
            ASSERT_EQ(lista.quantidade(), nomes.size());
            for (int i = 0; i < lista.quantidade(); ++i)
                EXPECT_EQ(lista.linha(i).status, StatusArquivo::Sucesso)
                    << lista.linha(i).arquivo.toStdString();
        }
    }

    CalculoContado m_calculos;
};

// The executive's files of the sixth bimester, by four-month period. The
// figures are those worked out in tests/fiscal/consistencia/municipio_2024.sql
// for the executive: its personnel (11 x 48,000 + 128,000, 14,000 not yet
// liquidated) against the adjusted RCL of 908,500.25, the debt of the four
// periods, and the unpaid commitments without the chamber's. The previous
// December's RCL is 0 in the last period's files: that period reads no
// previous exercise and nothing computed it before. The 22% lines of the
// guarantees round the 18-digit decimal text of 191,928.054999... down.
TEST_F(MunicipioArquivosTest, TheSixthBimestersRgfFilesCarryWhatTheAnnexesCompute) {
    g.Escolhas.Arquivos.insert({OpcaoArquivo::Anexo15, OpcaoArquivo::Anexo16, OpcaoArquivo::Anexo17,
                                OpcaoArquivo::Anexo18, OpcaoArquivo::Anexo19});
    m_dialogs.answer(ui::ModalResult::No); // four-month periods, not half-years

    g.GerarArquivo(m_lista, 5, 11);

    for (const char* nome :
         {"A15_202406.txt", "A16_202406.txt", "A17_202406.txt", "A18_202406.txt", "A19_202406.txt"})
        EXPECT_TRUE(igual(nome)) << nome;
    for (const char* radical : {"A15_202406", "A16_202406", "A17_202406", "A18_202406", "A19_202406"})
        EXPECT_EQ(log(radical), QString()) << radical;
    for (int i = 0; i < m_lista.quantidade(); ++i)
        EXPECT_EQ(m_lista.linha(i).status, StatusArquivo::Sucesso) << m_lista.linha(i).arquivo.toStdString();
}

// RREO files of the sixth bimester whose figures municipio_2024.sql works
// out: the monthly revenue of annex 3 with its updated budget, annex 7's
// unpaid commitments of earlier exercises by organ, and annex 9's capital
// expense (the works' appropriation 150,000, committed 100,000).
TEST_F(MunicipioArquivosTest, TheSixthBimestersRreoFilesCarryWhatTheAnnexesCompute) {
    g.Escolhas.Arquivos.insert({OpcaoArquivo::Anexo03, OpcaoArquivo::Anexo07, OpcaoArquivo::Anexo08});

    g.GerarArquivo(m_lista, 5, 11);

    for (const char* nome : {"A03_202406.txt", "A07_202406.txt", "A08_202406.txt"})
        EXPECT_TRUE(igual(nome)) << nome;
    for (const char* radical : {"A03_202406", "A07_202406", "A08_202406"})
        EXPECT_EQ(log(radical), QString()) << radical;
    for (int i = 0; i < m_lista.quantidade(); ++i)
        EXPECT_EQ(m_lista.linha(i).status, StatusArquivo::Sucesso) << m_lista.linha(i).arquivo.toStdString();
}

// The second run of the files above finds the annexes' rows stored and
// computes nothing; annex 9 computes with its preview, which reaches the
// run's report service once.
TEST_F(MunicipioArquivosTest, ASecondRunOfTheRreoFilesWritesTheStoredRowsWithoutComputing) {
    g.Escolhas.Arquivos.insert({OpcaoArquivo::Anexo03, OpcaoArquivo::Anexo07, OpcaoArquivo::Anexo08});
    geraDuasVezes({"A03_202406.txt", "A07_202406.txt", "A08_202406.txt"},
                  {{fiscal::Relatorio::RREO, 3}, {fiscal::Relatorio::RREO, 7}, {fiscal::Relatorio::RREO, 9}});
    ASSERT_EQ(m_relatorios.shown.size(), 1);
    EXPECT_TRUE(m_relatorios.shown.first().report.pageTexts(0).contains(
        QStringLiteral("RREO – ANEXO 9 (LRF, art.53, § 1º, inciso I)")));
}

// Annex 4, the pension scheme, sixth bimester (worked out from
// municipio_2024.sql). Plan P (resource 1.800):
//   revenue, lines 1, 2, 3 and the total 23: the servants' contribution,
//     budgeted 48,000 and collected 12 x 4,000 = 48,000;
//   expense, lines 24, 25 (retirements) and the total 30: committed
//     300,000, liquidated and paid 12 x 24,000 = 288,000, 12,000 not
//     liquidated at the close; no appropriation, since the retirements'
//     appropriation is the split typed into ANEXO_RREO_04_AUXILIAR (empty);
//   line 31, the result: 48,000 - 0, 48,000 - 300,000 = -252,000 and
//     48,000 - 288,000 = -240,000 liquidated and paid;
//   records 3, lines 32 and 33: the revenue of earlier exercises budgeted,
//     250,000, and the reserve appropriation, 180,000.
// Plan F, the administration and the treasury's contributions have no
// rows of their own: their lines are all zero.
TEST_F(MunicipioArquivosTest, TheSixthBimestersPensionSchemeFileCarriesWhatAnnex4Computes) {
    g.Escolhas.marca(OpcaoArquivo::Anexo04);
    geraDuasVezes({"A04_202406.txt"}, {{fiscal::Relatorio::RREO, 4}});
}

// Annex 6, the primary and nominal results, sixth bimester, by court code
// (municipio_2024.sql; updated budget / collected, then appropriation,
// committed, liquidated, paid, processed unpaid of earlier years paid,
// not processed liquidated and paid):
//   1 current revenue 1,153,000 / 918,500.25 = taxes 2 (299,000 /
//     64,500.25: IPTU 3, 239,000 / 34,500.25 net of the refund through its
//     budgeted deduction, and ISS 4, 60,000 / 30,000) + investment income
//     12, 13 (1,000) + transfers 15 (853,000: FPM 16, 960,000 less the
//     FUNDEB formation's 192,000 = 768,000, ICMS 18, 75,000, the amendment
//     23, 10,000);
//   27 primary current, less the investment income: 1,152,000 /
//     917,500.25; 28 the pension contribution, 48,000; 46 the primary
//     total, 1,200,000 / 965,500.25; 47 without the pension scheme,
//     1,152,000 / 917,500.25;
//   48 and 54 current expense without the pension scheme: 1,050,000 (600,000
//     + 200,000 + 50,000 + 80,000 + 120,000), committed 920,000 (590,000 +
//     120,000 + 30,000 + 80,000 + 100,000), liquidated 886,000 (576,000 +
//     100,000 + 30,000 + 80,000 + 100,000), paid 810,000 (528,000 + 80,000 +
//     30,000 + 72,000 + 100,000), earlier processed commitments paid 35,000;
//     49 personnel 680,000 / 670,000 / 656,000 / 600,000; 51 the rest
//     370,000 / 250,000 / 230,000 / 210,000 / 35,000;
//   55 the pension scheme's current expense 300,000 / 300,000 / 288,000 /
//     288,000; 57, 58 and 65 the works 150,000 / 100,000 / 60,000 / 45,000,
//     with the carried works' 25,000 liquidated and paid;
//   69 primary expense 1,500,000 / 1,320,000 / 1,234,000 / 1,143,000 /
//     35,000 / 25,000 / 25,000; 70 without the pension scheme 1,200,000 /
//     1,020,000 / 946,000 / 855,000 / 35,000 / 25,000 / 25,000;
//   71 primary result 965,500.25 - (1,143,000 + 35,000 + 25,000) =
//     -237,499.75; 72 and 76 without the pension scheme 917,500.25 -
//     (855,000 + 35,000 + 25,000) = 2,500.25 (no interest either way);
//   77 to 85, the debt at the opening and in December: debt 620,000 /
//     520,000; deductions 130,000 / 168,000 = cash 155,000 / 175,000 less
//     processed unpaid commitments 45,000 / 22,000, plus other assets
//     20,000 / 15,000; net debt 490,000 / 352,000; nominal result 138,000;
//   87 the processed unpaid commitments' change 22,000 - 45,000 = -23,000;
//     93 and 94 the adjusted results 138,000 - 23,000 = 115,000;
//   95 and 96 the pension revenue of earlier exercises 250,000, 98 the
//     reserve appropriation 180,000.
TEST_F(MunicipioArquivosTest, TheSixthBimestersResultsFileCarriesWhatAnnex6Computes) {
    g.Escolhas.marca(OpcaoArquivo::Anexo06);
    geraDuasVezes({"A06_202406.txt"}, {{fiscal::Relatorio::RREO, 6}});
}

// Annex 8, education, sixth bimester, by court code (municipio_2024.sql):
//   1 taxes 299,000 / 64,500.25 (IPTU 2, 239,000 / 34,500.25, ISS 4,
//     60,000 / 30,000); 6 constitutional transfers 1,035,000 (FPM 7 and its
//     part 8, 960,000, ICMS 10, 75,000); 16 their total 1,334,000 /
//     1,099,500.25; 17 the FUNDEB formation 192,000;
//   18 the minimum beyond FUNDEB, 5% of the transfers and 25% of the taxes:
//     51,750 + 74,750 = 126,500 budgeted, 51,750 + 16,125.0625 = 67,875.06;
//   36 FUNDEB's net result: nothing received, 192,000 given: -192,000;
//   41, 48, 50, the typical actions 79 and 83 and the totals 116, 117 and
//     121: the elementary school's FUNDEB appropriation 200,000, committed
//     120,000, liquidated 100,000, paid 80,000, 20,000 not liquidated; 56
//     and 57 the same commitments as spent from FUNDEB (120,000);
//   85 the revenue given to FUNDEB 192,000; 89 the carried works' 5,000
//     cancelled; 90 the total for the limit 192,000 - 5,000 = 187,000;
//   91 the 25% minimum 274,875.06 against 187,000 applied, 17.01%;
//   92 and 94 the carried works: 30,000 carried, 25,000 liquidated and
//     paid, 5,000 cancelled.
TEST_F(MunicipioArquivosTest, TheSixthBimestersEducationFileCarriesWhatAnnex8Computes) {
    g.Escolhas.marca(OpcaoArquivo::Anexo11);
    geraDuasVezes({"A11_202406.txt"}, {{fiscal::Relatorio::RREO, 8}});
}

// Annex 12, health, sixth bimester, by court code (municipio_2024.sql;
// initial and updated budget and collected, then appropriations, committed,
// liquidated and paid):
//   1 taxes 299,000 / 299,000 / 64,500.25 (IPTU 2, net of the refunds'
//     budgeted deduction and of the refund, 239,000 / 34,500.25; ISS 8,
//     60,000 / 30,000); 12 transfers 1,035,000 (FPM 13, 960,000, ICMS 16,
//     75,000); 21 the base 1,334,000 / 1,099,500.25;
//   22, 23, 43 and, over every resource, 99 and 106: primary care's current
//     expense, 120,000 appropriated, 100,000 committed, liquidated and paid;
//   44 and 48 the 100,000 applied; 49 the minimum 15% x 1,099,500.25 =
//     164,925.04; 51 and 52 the shortfall 100,000 - 164,925.04 = -64,925.04,
//     carried to 54 and 57 as this exercise's limit not met; 53 the share
//     100,000 / 1,099,500.25 = 9.10%.
TEST_F(MunicipioArquivosTest, TheSixthBimestersHealthFileCarriesWhatAnnex12Computes) {
    g.Escolhas.marca(OpcaoArquivo::Anexo12);
    geraDuasVezes({"A12_202406.txt"}, {{fiscal::Relatorio::RREO, 12}});
}

// Annex 01, sixth bimester, the executive (municipio_2024.sql: its budget
// lines and accounts with their registries, and what the execution
// procedures return for November and December).
// A1D_:
//   10 the programmes of the executive's lines and of the commitments
//     carried over, 0001, 0002, 0003 and 0005, with their names;
//   20 their projects and activities by code, each with its programme and
//     kind: 1001 the paving project (1), 2001, 2002 and 2004 activities (2);
//   3 the units 0102001 administration, 0103001 education, 0104001 works,
//     0105001 the health fund;
//   4 one line per class, source, unit, function, programme and action,
//     by class, with the appropriation (initial and updated alike: no line
//     was altered), committed in the bimester / the year, liquidated in the
//     bimester / the year, paid, and committed less liquidated (the
//     unprocessed unpaid of 2024):
//     3.1.90.11 pay 600,000; -10,000 (December's annulment) / 590,000;
//       96,000 / 576,000; 528,000; 14,000;
//     3.1.91.13 intra-budget contributions 80,000; 0 / 80,000; 80,000 /
//       80,000 (liquidated in December); 72,000; 0;
//     3.3.90.39 primary care (10.301, unit 0105001) 120,000; 0 / 100,000;
//       0 / 100,000; 100,000; 0; the FUNDEB school (1.540, 12.361) 200,000;
//       0 / 120,000; 0 / 100,000; 80,000; 20,000;
//     4.4.90.51 the works (1.501, 15.451) 150,000; 0 / 100,000; 60,000
//       (November) / 60,000; 45,000; 40,000;
//     the two keys of the 2023 commitments carried over (3.3.90.39 and
//       4.4.90.51 of unit 0102001, 04.122.0001.2001) have no budget line:
//       all zeros;
//   5 the RPPS reserve of the pension entity: 180,000 initial and updated,
//     nothing committed.
// A1R_:
//   1 the sources in use: 1.500, 1.501, 1.540 and the amendment's 1.706;
//   2 the revenue lines (90) by court code, with the forecast (initial and
//     updated alike) and what was collected in the bimester / the year:
//     IPTU 240,000; 0 / 35,000.50; ISS 60,000; 5,000 / 30,000; investment
//     income 1,000; 0 / 1,000; FPM 960,000; 160,000 / 960,000; the
//     amendment (1.706) 10,000; 0 / 10,000; ICMS 75,000; 0 / 75,000; then
//     the deductions without their sign, under the account they reduce:
//     the IPTU refunds (91) 1,000; 0 / 500.25, the FUNDEB formation (95)
//     192,000; 32,000 / 192,000;
//   5 every entity's budgeted revenue, 1,451,000, and what was collected
//     up to December 31st, 966,500.25.
TEST_F(MunicipioArquivosTest, TheSixthBimestersAnnex01FilesCarryTheBudgetAndItsRegistries) {
    g.Escolhas.Arquivos.insert({OpcaoArquivo::Anexo01Despesa, OpcaoArquivo::Anexo01Receita});
    geraDuasVezes({"A1D_202406.txt", "A1R_202406.txt"}, {});
    EXPECT_EQ(log(QStringLiteral("REC0624S")), QString());
}

} // namespace
} // namespace zuvera::texto::teste
