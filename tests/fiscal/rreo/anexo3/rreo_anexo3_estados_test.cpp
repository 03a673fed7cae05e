#include "fiscal/annex_store.h"
#include "fiscal/pacotes_xml.h"
#include "fiscal/rreo/anexo3/rreo_anexo3.h"
#include "fiscal/support/annex_fixture.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <gtest/gtest.h>
#include <map>
#include <QDate>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rreo;
using zuvera::dataset::Connection;
using zuvera::test::insertRow;
namespace fixture = zuvera::test::fiscal;

namespace {

// A state client's exercise computed for December under its own layout
// ("N"), with the stored totals compared line by line with hand-worked ones.
class Anexo3Estado : public ::testing::Test {
protected:
    void abre(int ano, const QString& uf) {
        m_ano = ano;
        m_conexao.reset();
        m_db = std::make_unique<zuvera::test::TestDatabase>(QStringLiteral("MUVO%1.FDB").arg(ano));
        m_conexao = std::make_unique<Connection>(m_db->params());
        fixture::insereCliente(*m_conexao, ano, uf);
    }
    Connection& c() { return *m_conexao; }

    void conta(int ficha, const char* codre, double totor = 0,
               std::vector<std::pair<QString, QVariant>> colunas = {}) {
        colunas.insert(
            colunas.end(),
            {{"FICHA", ficha}, {"CODRE", codre}, {"EXTRA", "N"}, {"TOTOR", totor}, {"EMPRESA", 1}});
        insertRow(c(), "RECDIS", colunas);
        insertRow(c(), "RECTAB", {{"CODRE", codre}, {"NOMRE", QStringLiteral("CONTA %1").arg(ficha)}});
    }
    void arrecada(int ficha, int mes, double valor, int deduz = 0) {
        insertRow(c(), "RECEIT",
                  {{"NLANC", ++m_lancamento},
                   {"FICHA", ficha},
                   {"DTLAN", QDate(m_ano, mes, 10)},
                   {"VAREC", valor},
                   {"FICHADEDUZ", deduz ? QVariant(deduz) : QVariant()}});
    }
    void parametros(const char* irrf, const char* pacs, const char* despesa) {
        c().execute(QStringLiteral("UPDATE PARAMSTN SET IRRF = '%1', PACS = '%2', PACS_RE_DESP = '%3'")
                        .arg(QLatin1String(irrf), QLatin1String(pacs), QLatin1String(despesa)));
    }

    std::unique_ptr<TDM_RREO_ANEXO3> modulo() {
        return std::make_unique<TDM_RREO_ANEXO3>(
            m_db->params(), m_db->params(),
            ParametrosPeriodo{.layoutStn = QStringLiteral("N"), .periodo = QStringLiteral("12")},
            m_registro.contexto());
    }

    // Runs December and compares TOTAL (and DOT_ATUAL, 0 unless named) of
    // every stored line; lines not named are 0.
    void confere(const std::map<int, double>& totais, const std::map<int, double>& dotacoes = {}) {
        auto m = modulo();
        ASSERT_TRUE(m->CALCULA_ANEXO3(false)) << m->mensagem().toStdString();
        Connection leitura(m_db->params());
        const auto linhas = fixture::linhasGravadas(
            leitura, QStringLiteral("SELECT * FROM ANEXO_RREO_03 WHERE MES = '12' AND LAYOUT_STN = 'N'"));
        for (const auto& [codigo, esperado] : totais)
            EXPECT_TRUE(linhas.count(codigo)) << "no line " << codigo;
        for (const auto& [codigo, linha] : linhas) {
            if (codigo == 0)
                continue;
            const auto t = totais.find(codigo);
            const auto d = dotacoes.find(codigo);
            EXPECT_NEAR(linha.value("TOTAL").toDouble(), t == totais.end() ? 0 : t->second, 0.001)
                << "line " << codigo;
            EXPECT_NEAR(linha.value("MES12").toDouble(), t == totais.end() ? 0 : t->second, 0.001)
                << "line " << codigo << " (December)";
            EXPECT_NEAR(linha.value("DOT_ATUAL").toDouble(), d == dotacoes.end() ? 0 : d->second, 0.001)
                << "line " << codigo << " budget";
            EXPECT_EQ(linha.value("LAYOUT_STN").toString(), "N");
        }
    }

    int m_ano = 0;
    int m_lancamento = 0;
    std::unique_ptr<zuvera::test::TestDatabase> m_db;
    std::unique_ptr<Connection> m_conexao;
    fixture::RegistroAnexo m_registro;
};

// SP's flat lines: categories by prefix, no budget, the FUNDEB formation
// deduction taken from the deductions and negated, the amendments and the
// health agents by resource group.
TEST_F(Anexo3Estado, SaoPauloFlatLinesWithoutBudget) {
    abre(2024, QStringLiteral("SP"));
    conta(1, "1112.50.0.1", 5000);
    conta(2, "9511.00.0.1");
    conta(3, "9112.50.0.1");
    conta(4, "1711.51.1.1", 9000, {{"VINGRUPO", "800"}});
    conta(5, "1713.50.0.1", 0, {{"VINGRUPO", "604"}});
    conta(6, "1321.01.0.1");
    arrecada(1, 12, 1000);
    arrecada(2, 12, -200, 1); // FUNDEB formation, booked against the IPTU
    arrecada(3, 12, -50, 1);  // a restitution of IPTU
    arrecada(4, 12, 400);
    arrecada(5, 12, 300);
    arrecada(6, 12, 70);
    const double receitas = 950 + 400 + 300 + 70;
    const double deducoes = 200; // FUNDEB, negated
    const double rcl = receitas - deducoes;
    confere({{2, 950},
             {4, 70},
             {8, 700},
             {1, receitas},
             {14, deducoes},
             {10, deducoes},
             {15, rcl},
             {16, 400},
             {17, rcl - 400},
             {20, 300},
             {19, rcl - 400 - 0 - 300}});
}

// RO's extra deductions follow its switches: IRRF of active staff, and the
// PACS/PSF programmes by resource source or as their liquidated personnel expenses.
struct CasoRO {
    const char* irrf;
    const char* pacs;
    const char* despesa;
    double linha29, linha30;
};

class Anexo3Rondonia : public Anexo3Estado, public ::testing::WithParamInterface<CasoRO> {};

TEST_P(Anexo3Rondonia, DeductsWhatItsSwitchesAskFor) {
    const CasoRO caso = GetParam();
    abre(2020, QStringLiteral("RO"));
    parametros(caso.irrf, caso.pacs, caso.despesa);
    conta(1, "1118.01.1.1");
    conta(2, "1113.03.1.1");
    conta(3, "1713.99.0.1", 0, {{"FONCODIGO", "07"}, {"FONRO", 9}});
    arrecada(1, 12, 2000);
    arrecada(2, 12, 500);
    arrecada(3, 12, 800);
    insertRow(c(), "DESDIS", {{"FICHA", 1}, {"CATEC_STN", "3.1.90.11"}, {"FONCODIGO", "07"}, {"EXTRA", "N"}});
    insertRow(c(), "DESPES", {{"PKEMP", 1}, {"FICHA", 1}, {"VADEM", 900}, {"DATAE", QDate(2020, 12, 1)}});
    insertRow(c(), "VIEWLIQ", {{"PKEMP", 1}, {"NUMSUB", 1}, {"VADEM", 600}, {"DATAE", QDate(2020, 12, 5)}});
    const double deducoes = caso.linha29 + caso.linha30;
    const double rcl = 3300 - deducoes;
    confere({{3, 2000},
             {6, 500},
             {2, 2500},
             {23, 800},
             {15, 800},
             {1, 3300},
             {29, caso.linha29},
             {30, caso.linha30},
             {25, deducoes},
             {31, rcl},
             {33, rcl},
             {35, rcl}});
}

INSTANTIATE_TEST_SUITE_P(Interruptores, Anexo3Rondonia,
                         ::testing::Values(CasoRO{"S", "S", "R", 500, 800}, CasoRO{"N", "S", "R", 0, 800},
                                           CasoRO{"S", "N", "R", 500, 0}, CasoRO{"N", "S", "D", 0, 600}),
                         [](const ::testing::TestParamInfo<CasoRO>& info) {
                             return std::string("Irrf") + info.param.irrf + "Pacs" + info.param.pacs +
                                    info.param.despesa;
                         });

// PI deducts the revenue of the resource links its stored packet lists, and
// refuses to run without the packet.
TEST_F(Anexo3Estado, PiauiDeductsTheLinksOfItsStoredPacket) {
    abre(2019, QStringLiteral("PI"));
    conta(1, "1118.01.1.1");
    conta(2, "1718.99.0.1", 0, {{"VINGRUPO", "300"}, {"VINCODIGO", "001"}});
    conta(3, "1718.99.0.2", 0, {{"VINGRUPO", "300"}, {"VINCODIGO", "002"}});
    arrecada(1, 12, 1000);
    arrecada(2, 12, 700);
    arrecada(3, 12, 40);

    auto semPacote = modulo();
    EXPECT_FALSE(semPacote->CALCULA_ANEXO3(false));
    EXPECT_EQ(semPacote->mensagem(),
              QStringLiteral("Por favor, informar os vinculos (Grupo e Código) do PAC/PSF para a geração do "
                             "layout do Piauí no ANEXO III - RREO e ANEXO I - RGF."));

    // The packet the module creates names no link yet: nothing is deducted.
    semPacote->CRIA_XML_PI();
    const std::map<int, double> receitas = {{3, 1000}, {2, 1000}, {23, 740}, {15, 740}, {1, 1740}};
    auto semVinculos = receitas;
    semVinculos[30] = 1740;
    confere(semVinculos);

    zuvera::dataset::ClientDataSet pacote;
    zuvera::fiscal::PacotesXml pacotes(c(), {});
    pacotes.CARREGA_XML_DB(pacote, QStringLiteral("DESPSA_PESSOAL_PI.XML"));
    ASSERT_TRUE(pacote.active());
    pacote.first();
    pacote.edit();
    pacote.fieldByName(u"CONTAS").setValue(QStringLiteral(" 300001 ;x'9"));
    pacotes.GRAVA_XML_DB(pacote, QStringLiteral("DESPSA_PESSOAL_PI.XML"));
    auto comVinculos = receitas;
    comVinculos[29] = 700;
    comVinculos[25] = 700;
    comVinculos[30] = 1040;
    confere(comVinculos);
}

// A stored packet without the links' column stops the run with its name,
// and the stored rows stay.
TEST_F(Anexo3Estado, RefusesAStoredPacketWithoutItsLinksColumn) {
    abre(2020, QStringLiteral("PI"));
    zuvera::dataset::ClientDataSet pacote;
    pacote.createDataSet({{QStringLiteral("SEQ"), zuvera::dataset::FieldType::Integer}});
    pacote.append();
    pacote.fieldByName(u"SEQ").setValue(1);
    zuvera::fiscal::PacotesXml(c(), {}).GRAVA_XML_DB(pacote, QStringLiteral("DESPSA_PESSOAL_PI.XML"));
    auto m = modulo();
    EXPECT_FALSE(m->CALCULA_ANEXO3(false));
    EXPECT_EQ(m->mensagem(),
              QStringLiteral("O arquivo DESPSA_PESSOAL_PI.XML gravado no banco não tem o campo "
                             "CONTAS dos vínculos."));
}

// GO numbers its lines two below the national ones, sums property revenue
// from two items from 2023, negates its FUNDEB deduction (26) and takes the
// amendments by resource source.
TEST_F(Anexo3Estado, GoiasShiftedCodes) {
    abre(2023, QStringLiteral("GO"));
    conta(1, "1112.50.0.1", 12000);
    conta(2, "1321.01.0.1");
    conta(3, "1311.01.0.1");
    conta(4, "9511.00.0.1", -3000);
    conta(5, "1711.99.0.1", 0, {{"FONCODIGO", "706"}});
    arrecada(1, 12, 1000);
    arrecada(2, 12, 100);
    arrecada(3, 12, 50);
    arrecada(4, 12, -300);
    arrecada(5, 12, 200);
    const double receitas = 1000 + 150 + 200;
    const double rcl = receitas - 300;
    confere({{3, 1000},
             {2, 1000},
             {33, 100},
             {34, 50},
             {9, 150},
             {21, 200},
             {13, 200},
             {1, receitas},
             {26, 300},
             {23, 300},
             {27, rcl},
             {28, 200},
             {29, rcl - 200},
             {31, rcl - 200}},
            {{3, 12000}, {2, 12000}, {1, 12000}, {26, 3000}, {23, 3000}, {27, 9000}, {29, 9000}, {31, 9000}});
}

// RS: gross current revenue and its deductions apart, the contribution
// items, the loss to FUNDEB over the classification's codes, no budget.
TEST_F(Anexo3Estado, RioGrandeDoSulOwnStructure) {
    abre(2020, QStringLiteral("RS"));
    conta(1, "1118.01.1.1", 5000);
    conta(2, "9118.01.1.1");
    conta(3, "1218.01.1.1");
    conta(4, "9511.00.0.1");
    conta(5, "1758.01.1.1");
    arrecada(1, 12, 1000);
    arrecada(2, 12, -100, 1);
    arrecada(3, 12, 300);
    arrecada(4, 12, -150);
    arrecada(5, 12, 50);
    const double subtotal = 1350 - 100 - 300;
    const double perda = 150 - 50;
    confere({{1, 1350},
             {2, -100},
             {5, 300},
             {3, 300},
             {50, subtotal},
             {51, perda},
             {52, subtotal - perda},
             {54, subtotal - perda}});
}

// RO from 2022: the national lines in the exercise's codes, IRRF and the
// PACS/PSF programmes deducted, the state-bench amendments on its own line
// 34 and the pension investments, which the national layout of 2024 deducts
// on its line 34, kept in revenue.
TEST_F(Anexo3Estado, RondoniaFrom2022ReadsItsExercisesCodes) {
    abre(2024, QStringLiteral("RO"));
    parametros("S", "S", "R");
    conta(1, "1112.50.0.1");
    conta(2, "1113.03.1.1");
    conta(3, "1713.99.0.1", 0, {{"FONCODIGO", "07"}, {"FONRO", 9}});
    conta(4, "1711.99.0.1", 0, {{"COMPFR_STN", "3120"}, {"FONTE_STN", "1.500"}});
    conta(5, "1321.04.0.1");
    arrecada(1, 12, 1000);
    arrecada(2, 12, 500);
    arrecada(3, 12, 800);
    arrecada(4, 12, 300);
    arrecada(5, 12, 70);
    const double receitas = 1000 + 500 + 70 + 800 + 300;
    const double deducoes = 500 + 800;
    const double rcl = receitas - deducoes;
    confere({{3, 1000},
             {6, 500},
             {2, 1500},
             {10, 70},
             {9, 70},
             {23, 1100},
             {15, 1100},
             {1, receitas},
             {29, 500},
             {30, 800},
             {25, deducoes},
             {31, rcl},
             {33, rcl},
             {34, 300},
             {35, rcl - 300}});
}

// PI from 2022: the 2022 codes, the servants' contributions of the pension
// entity, and the links of its stored packet deducted on line 29.
TEST_F(Anexo3Estado, PiauiFrom2022ReadsItsExercisesCodes) {
    abre(2022, QStringLiteral("PI"));
    conta(1, "1112.50.0.1");
    conta(2, "1719.99.0.1", 0, {{"VINGRUPO", "300"}, {"VINCODIGO", "001"}});
    conta(3, "1215.01.1.1");
    c().execute(QStringLiteral("UPDATE RECDIS SET EMPRESA = 8 WHERE FICHA = 3")); // the pension entity
    arrecada(1, 12, 1000);
    arrecada(2, 12, 700);
    arrecada(3, 12, 200);
    auto m = modulo();
    m->CRIA_XML_PI();
    zuvera::dataset::ClientDataSet pacote;
    zuvera::fiscal::PacotesXml pacotes(c(), {});
    pacotes.CARREGA_XML_DB(pacote, QStringLiteral("DESPSA_PESSOAL_PI.XML"));
    ASSERT_TRUE(pacote.active());
    pacote.first();
    pacote.edit();
    pacote.fieldByName(u"CONTAS").setValue(QStringLiteral("300001"));
    pacotes.GRAVA_XML_DB(pacote, QStringLiteral("DESPSA_PESSOAL_PI.XML"));
    const double receitas = 1000 + 700 + 200;
    const double rcl = receitas - 200 - 700;
    confere({{3, 1000},
             {2, 1000},
             {8, 200},
             {23, 700},
             {15, 700},
             {1, receitas},
             {26, 200},
             {29, 700},
             {25, 900},
             {30, rcl},
             {32, rcl},
             {34, rcl}});
}

// RS from 2023 reads its items in the newer codes: a contribution booked in
// the older code is gross revenue only. The run replaces the stored rows.
TEST_F(Anexo3Estado, RioGrandeDoSulFrom2023ReadsTheNewerCodes) {
    abre(2023, QStringLiteral("RS"));
    insertRow(c(), "ANEXO_RREO_03",
              {{"CODIGO", 1},
               {"MES", "12"},
               {"ANO", "2023"},
               {"LAYOUT_STN", "N"},
               {"TIPO_RELATORIO", "RECEITA"},
               {"TOTAL", 77}});
    conta(1, "1112.50.0.1");
    conta(2, "9112.50.0.1");
    conta(3, "1215.01.1.1");
    conta(4, "1218.01.1.1");
    conta(5, "9511.00.0.1");
    conta(6, "1751.50.0.1");
    arrecada(1, 12, 1000);
    arrecada(2, 12, -100, 1);
    arrecada(3, 12, 300);
    arrecada(4, 12, 500);
    arrecada(5, 12, -150);
    arrecada(6, 12, 50);
    const double receitas = 1000 + 300 + 500 + 50;
    const double subtotal = receitas - 100 - 300;
    const double perda = 150 - 50;
    confere({{1, receitas},
             {2, -100},
             {5, 300},
             {3, 300},
             {50, subtotal},
             {51, perda},
             {52, subtotal - perda},
             {54, subtotal - perda}});
    Connection leitura(m_db->params());
    zuvera::dataset::Query q(leitura);
    q.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM ANEXO_RREO_03 WHERE CODIGO = 1"));
    q.open();
    EXPECT_EQ(q.fieldByName(u"N").asInteger(), 1);
}

// The texts of every page the last run printed.
QString textoImpresso(const fixture::RegistroAnexo& registro) {
    QStringList textos;
    const auto& r = registro.relatorios.shown.last().report;
    for (qsizetype p = 0; p < r.pageCount(); ++p)
        textos += r.pageTexts(p);
    return textos.join(u'\n');
}

// SP's report has no budget column; RO's leaves out the deductions whose switch is off.
TEST_F(Anexo3Estado, PrintsTheStatesOwnReportVariants) {
    abre(2020, QStringLiteral("RO"));
    parametros("N", "S", "R");
    auto ro = modulo();
    ASSERT_TRUE(ro->CALCULA_ANEXO3(true)) << ro->mensagem().toStdString();
    ASSERT_EQ(m_registro.relatorios.shown.size(), 1);
    QString texto = textoImpresso(m_registro);
    EXPECT_TRUE(texto.contains(QStringLiteral("Programas de Saúde PACS/PSF")));
    EXPECT_FALSE(texto.contains(QStringLiteral("IRRF sobre a Folha")));
    EXPECT_TRUE(texto.contains(QStringLiteral("PREVISÃO")));

    abre(2020, QStringLiteral("SP"));
    auto sp = modulo();
    ASSERT_TRUE(sp->CALCULA_ANEXO3(true)) << sp->mensagem().toStdString();
    texto = textoImpresso(m_registro);
    EXPECT_TRUE(texto.contains(QStringLiteral("TOTAL RECEITAS CORRENTES")) ||
                texto.contains(QStringLiteral("RECEITAS CORRENTES (I)")));
    EXPECT_FALSE(texto.contains(QStringLiteral("PREVISÃO")));
}

// SP's report sets off its sum rows, and only those, with a grey rule under
// them, also under a sum row whose description takes two lines.
TEST_F(Anexo3Estado, SaoPaulosReportRulesItsSumRows) {
    abre(2020, QStringLiteral("SP"));
    auto sp = modulo();
    ASSERT_TRUE(sp->CALCULA_ANEXO3(true)) << sp->mensagem().toStdString();
    const zuvera::report::RenderedReport& r = m_registro.relatorios.shown.last().report;
    QStringList regradas;
    int regras = 0;
    double maisAlta = 0; // the highest row with a rule
    for (qsizetype p = 0; p < r.pageCount(); ++p) {
        const auto& prims = r.pages[p].primitives;
        for (const auto& regra : prims) {
            if (regra.kind != zuvera::report::Primitive::Kind::Rectangle || !regra.fill.isValid())
                continue;
            ++regras;
            EXPECT_LT(regra.mm.height(), 1);
            EXPECT_GE(regra.mm.width(), 200);
            for (const auto& texto : prims)
                if (texto.kind == zuvera::report::Primitive::Kind::Text && texto.mm.left() < 20 &&
                    qAbs(texto.mm.bottom() - regra.mm.top()) < 0.01) {
                    regradas.append(texto.text.trimmed());
                    maisAlta = std::max(maisAlta, texto.mm.height());
                }
        }
    }
    EXPECT_EQ(regras, regradas.size());
    EXPECT_GT(maisAlta, 5); // a two-line description, its rule under the second line
    EXPECT_EQ(regradas,
              (QStringList{QStringLiteral("RECEITAS CORRENTES (I)"), QStringLiteral("DEDUÇÕES (II)"),
                           QStringLiteral("RECEITA CORRENTE LÍQUIDA (III) = (I - II)"),
                           QStringLiteral("RECEITA CORRENTE LÍQUIDA AJUSTADA PARA CÁLCULO DOS "
                                          "LIMITES DE ENDIVIDAMENTO (V) = (III - IV)"),
                           QStringLiteral("RECEITA CORRENTE LÍQUIDA AJUSTADA PARA CÁLCULO DOS "
                                          "LIMITES DA DESPESA COM PESSOAL (VII) = (V - VI)")}));

    // No other layout rules its rows.
    abre(2020, QStringLiteral("RO"));
    auto ro = modulo();
    ASSERT_TRUE(ro->CALCULA_ANEXO3(true)) << ro->mensagem().toStdString();
    for (const auto& pagina : m_registro.relatorios.shown.last().report.pages)
        for (const auto& p : pagina.primitives)
            EXPECT_FALSE(p.kind == zuvera::report::Primitive::Kind::Rectangle && p.fill.isValid());
}

// The listing of the month's revenue entries that make up net current revenue.
TEST_F(Anexo3Estado, ListsTheMonthsNetCurrentRevenueEntries) {
    abre(2024, QStringLiteral("SC"));
    conta(1, "1112.50.0.1");
    conta(2, "9112.50.0.1");
    conta(3, "2421.01.1.2"); // capital revenue: the listing keeps it
    conta(4, "2111.00.0.1"); // credit operations: not net current revenue
    arrecada(1, 3, 1000);
    arrecada(1, 4, 999);
    arrecada(2, 3, -10, 1);
    arrecada(3, 3, 20);
    arrecada(4, 3, 5000);
    auto m = modulo();
    const AnnexStatement s = m->RETORNA_RCL(QStringLiteral("2024"), QStringLiteral("3"));
    auto q = abreConsulta(c(), s);
    QList<std::pair<QString, double>> entradas;
    for (q->first(); !q->eof(); q->next())
        entradas.append(
            std::pair{q->fieldByName(u"CODRE").asString(), q->fieldByName(u"REALIZADA").asFloat()});
    EXPECT_EQ(entradas, (QList<std::pair<QString, double>>{
                            {"1112.50.0.1", 1000}, {"9112.50.0.1", -10}, {"2421.01.1.2", 20}}));
    EXPECT_TRUE(m->RETORNA_RCL(QStringLiteral("2018"), QStringLiteral("3")).isEmpty());
    EXPECT_TRUE(m->RETORNA_RCL(QStringLiteral("2026"), QStringLiteral("3")).isEmpty());
}

} // namespace
