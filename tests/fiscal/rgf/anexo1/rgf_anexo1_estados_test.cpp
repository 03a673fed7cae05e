#include "fiscal/pacotes_xml.h"
#include "fiscal/rgf/anexo1/estados.h"
#include "fiscal/rgf/anexo1/estaduais.h"
#include "fiscal/rgf/anexo1/rgf_anexo1.h"
#include "fiscal/support/annex_fixture.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rgf;
using zuvera::dataset::Connection;
using zuvera::test::insertRow;
using zuvera::test::fiscal::linhasGravadas;

namespace {

// ---------------------------------------------------------------------------
// Settings by state, exercise and layout

struct CasoConfiguracao {
    const char* uf;
    int ano;
    const char* layout;
    const char* codigoLinha;
    const char* fim;
    int dtp;
    const char* dtpPerc;
    int controle;
    const char* transferencia;
    const char* bancada;
    const char* calculo;
};

// The share the trajectory reads must be the one the limits step writes:
// every state layout with a limits step names the line of its DTP.
TEST(Rgf1Estados, TheDtpShareIsReadFromTheLineTheLimitsStepWrites) {
    for (const char* uf : {"SP", "RO", "MA", "PI", "GO", "MG"})
        for (int ano = 2019; ano <= 2025; ++ano) {
            const auto limites = limitesEstaduais(QString::fromLatin1(uf), ano);
            if (!limites || limites->percentual)
                continue;
            EXPECT_EQ(configuracaoRgf1(QString::fromLatin1(uf), ano, "N").dtpPerc,
                      QString::number(limites->dtp))
                << uf << " " << ano;
        }
}

TEST(Rgf1Estados, SettingsFollowTheStatesTables) {
    const CasoConfiguracao casos[] = {
        {"SC", 2024, "S", "29", "37", 16, "21", 17, "18", "19", "S"},
        {"SC", 2019, "S", "29", "34", 16, "20", 19, "18", "19", "S"},
        {"SP", 2019, "N", "15", "34", 18, "20", 19, "21", " 22", "N"},
        {"SP", 2020, "X", "19", "34", 18, "20", 19, "21", " 22", "N"},
        {"SP", 2022, "N", "15", "19", 18, "23", 19, "21", " 22", "N"},
        {"SP", 2024, "N", "15", "21", 18, "23", 19, "21", " 22", "N"},
        {"SP", 2026, "N", "19", "34", 18, "20", 19, "21", " 22", "N"},
        {"MA", 2019, "N", "29", "34", 17, "21", 18, "19", "20", "S"},
        {"MA", 2025, "N", "29", "37", 17, "22", 18, "19", "20", "S"},
        {"RO", 2021, "N", "31", "34", 19, "24", 20, "21", " 22", "N"},
        {"RO", 2021, "X", "31", "34", 16, "21", 17, "21", " 22", "N"},
        {"RO", 2024, "N", "29", "37", 19, "24", 20, "21", " 22", "S"},
        {"PI", 2022, "N", "30", "34", 17, "22", 18, "19", "20", "S"},
        {"PI", 2023, "N", "29", "34", 17, "22", 18, "19", "20", "S"},
        {"GO", 2019, "N", "27", "34", 10, "12", 11, "12", "13", "N"},
        {"GO", 2023, "N", "27", "36", 10, "12", 11, "12", "13", "N"},
        {"RS", 2021, "N", "52", "34", 16, "61", 17, "21", " 22", "N"},
        {"TO", 2021, "N", "", "34", 16, "21", 17, "21", " 22", "N"},
        {"TO", 2022, "N", "29", "34", 16, "21", 17, "21", " 22", "S"},
        {"TO", 2024, "N", "29", "37", 16, "21", 17, "21", " 22", "S"},
        {"MG", 2022, "N", "", "34", 1007, "21", 17, "21", " 22", "N"},
        {"MG", 2024, "N", "29", "37", 1007, "21", 17, "21", " 22", "S"},
    };
    for (const CasoConfiguracao& c : casos) {
        const auto cfg = configuracaoRgf1(QString::fromLatin1(c.uf), c.ano, QString::fromLatin1(c.layout));
        const std::string nome = std::string(c.uf) + " " + std::to_string(c.ano) + " " + c.layout;
        EXPECT_EQ(cfg.codigoLinha, QLatin1String(c.codigoLinha)) << nome;
        EXPECT_EQ(cfg.codigoLinhaFim, QLatin1String(c.fim)) << nome;
        EXPECT_EQ(cfg.codigoLinhaDtp, c.dtp) << nome;
        EXPECT_EQ(cfg.dtpPerc, QLatin1String(c.dtpPerc)) << nome;
        EXPECT_EQ(cfg.controleIndiceRcl, c.controle) << nome;
        EXPECT_EQ(cfg.filtroTransferencia, QLatin1String(c.transferencia)) << nome;
        EXPECT_EQ(cfg.filtroTransferenciaBancada, QLatin1String(c.bancada)) << nome;
        EXPECT_EQ(cfg.stnLayoutCalculo, QLatin1String(c.calculo)) << nome;
    }
    // The layout note of 2024.
    EXPECT_EQ(configuracaoRgf1("SP", 2024, "N").conformeLayout, "Conforme Layout Audesp 2024, de 20/03/2024");
    EXPECT_EQ(configuracaoRgf1("MG", 2024, "N").conformeLayout, "Conforme Layout SICOMMG 2023");
    EXPECT_EQ(configuracaoRgf1("PI", 2024, "N").conformeLayout, "Conforme MDF 14ª Edição, de 04/12/2024");
    EXPECT_EQ(configuracaoRgf1("SP", 2023, "N").conformeLayout, "");
    // The annex 3 lines of the deductions from 2023; the layout of the typed rows.
    const auto sp = configuracaoRgf1("SP", 2023, "N");
    EXPECT_EQ(QStringList({sp.anexo3Individual, sp.anexo3Bancada, sp.anexo3Agentes, sp.camaraIndividual}),
              QStringList({"16", "18", "20", "20"}));
    const auto go = configuracaoRgf1("GO", 2024, "N");
    EXPECT_EQ(QStringList({go.anexo3Individual, go.anexo3Bancada, go.anexo3Agentes}),
              QStringList({"28", "30", "35"}));
    const auto nacional = configuracaoRgf1("SP", 2023, "S");
    EXPECT_EQ(QStringList({nacional.anexo3Individual, nacional.anexo3Bancada, nacional.anexo3Agentes}),
              QStringList({"30", "32", "35"}));
    EXPECT_EQ(configuracaoRgf1("MA", 2020, "N").layoutDeducoes, "S");
    EXPECT_EQ(configuracaoRgf1("MG", 2022, "N").layoutDeducoes, "N");
    EXPECT_EQ(configuracaoRgf1("SP", 2021, "X").layoutDeducoes, "N");
}

TEST(Rgf1Estados, DeductionConditionsByStateAndExercise) {
    EXPECT_EQ(condicaoTransferencia("SP", 2021, "N", true).anterior,
              " R.EXTRA = 'N' AND (R.CODRE LIKE '1%') AND (R.VINGRUPO LIKE '800%') ");
    const auto bancadaSp = condicaoTransferencia("SP", 2022, "N", false);
    EXPECT_EQ(bancadaSp.atual, "(R.CODRE LIKE '1%') AND (R.VINGRUPO LIKE '900%') ");
    EXPECT_EQ(bancadaSp.anterior, condicaoTransferencia("SC", 2022, "S", false).anterior);
    EXPECT_TRUE(condicaoTransferencia("GO", 2022, "N", false)
                    .atual.contains("(T.CODRE LIKE '171%') AND (R.FONCODIGO"));
    // Only the layouts the court names: SP 2023 and the national layout keep the national terms.
    EXPECT_EQ(condicaoTransferencia("SP", 2023, "N", true).atual,
              condicaoTransferencia("SC", 2023, "S", true).atual);
    EXPECT_TRUE(condicaoTransferencia("SC", 2019, "S", true).atual.contains("1718.08"));
}

TEST(Rgf1Estados, LimitLinesByStateAndExercise) {
    struct Caso {
        const char* uf;
        int ano;
        std::vector<int> linhas; // rcl, deductions..., adjusted, dtp from, dtp, max, prudential, alert
    };
    const Caso casos[] = {
        {"SP", 2020, {19, 19, 18, 20, 21, 22, 23}},
        {"SP", 2022, {19, 20, 21, 22, 18, 23, 24, 25, 26}},
        {"SP", 2024, {19, 20, 21, 34, 22, 18, 23, 24, 25, 26}},
        {"RO", 2019, {20, 21, 22, 19, 23, 24, 25, 26}},
        {"MG", 2024, {17, 18, 19, 20, 1007, 21, 22, 23, 24}},
        {"GO", 2021, {11, 11, 10, 12, 13, 14, 15}},
    };
    for (const Caso& c : casos) {
        const auto l = limitesEstaduais(QString::fromLatin1(c.uf), c.ano);
        ASSERT_TRUE(l) << c.uf << c.ano;
        std::vector<int> linhas{l->rcl};
        for (const auto& d : l->deducoes)
            linhas.push_back(d.first);
        linhas.insert(linhas.end(), {l->ajustada, l->dtpDe, l->dtp, l->maximo, l->prudencial, l->alerta});
        EXPECT_EQ(linhas, c.linhas) << c.uf << c.ano;
    }
    EXPECT_EQ(limitesEstaduais("SP", 2024)->deducoes.at(2).second, Deducao::Agentes);
    EXPECT_EQ(limitesEstaduais("RO", 2024)->deducoes.at(1).second, Deducao::BancadaAgentes);
    // Exercises the court lists no step for write nothing.
    EXPECT_FALSE(limitesEstaduais("MA", 2022));
    EXPECT_FALSE(limitesEstaduais("SP", 2026));
    EXPECT_FALSE(limitesEstaduais("SC", 2024));
}

TEST(Rgf1Estados, RoNotExecutedThroughTheBudgetCountsAmongTheExclusionsFrom2021) {
    for (const auto& [ano, esperado] : {std::pair{2020, 1.0}, {2021, 6.0}, {2025, 6.0}}) {
        AnexoRgf1Run r;
        r.ano = ano;
        r.uf = QStringLiteral("RO");
        r.layout = QStringLiteral("N");
        r.mes = QStringLiteral("04");
        AnnexRows linhas = TdmMontaAnexoRgf1::novasLinhas();
        for (const LinhaRgf1& l : TdmMontaAnexoRgf1::SetLinhasRelatorio(r))
            TdmMontaAnexoRgf1::AdicionaLinha(r, linhas, l);
        ASSERT_TRUE(linhas.find(28)) << ano;
        linhas.setValue(*linhas.find(12), "MES1", 1);
        linhas.setValue(*linhas.find(28), "MES1", 5);
        TdmMontaAnexoRgf1::aplicaSomas(r, linhas);
        EXPECT_DOUBLE_EQ(linhas.value(*linhas.find(11), "MES1"), esperado) << ano;
    }
}

TEST(Rgf1Estados, TheSpLayoutsPreviousPassOf2019ReadsThePensionAccountWhenAsked) {
    AnexoRgf1Run r;
    r.ano = 2019;
    r.uf = QStringLiteral("SP");
    r.layout = QStringLiteral("N");
    r.mes = QStringLiteral("06");
    r.tipoEntidade = QStringLiteral("C");
    const QString normal = TdmMontaAnexoRgf1::GetFiltro(r, 16, false, ">=", "07").sql;
    EXPECT_TRUE(normal.contains("4511201%")) << normal.toStdString();
    EXPECT_TRUE(normal.contains("3.1.90.92.02%"));
    r.parametroAudespGambi = true;
    const QString gambi = TdmMontaAnexoRgf1::GetFiltro(r, 16, false, ">=", "07").sql;
    EXPECT_TRUE(gambi.contains("451320101%"));
    EXPECT_FALSE(gambi.contains("4511201%"));
    // The current pass never changes.
    EXPECT_EQ(TdmMontaAnexoRgf1::GetFiltro(r, 16, true, "<=", "06").sql,
              (r.parametroAudespGambi = false, TdmMontaAnexoRgf1::GetFiltro(r, 16, true, "<=", "06").sql));
}

// ---------------------------------------------------------------------------
// Hand-computed SP annexes

double valor(const QVariantMap& linha, const QString& coluna) {
    const QVariant v = linha.value(coluna);
    return v.isNull() ? std::nan("") : v.toDouble();
}

void esperaMeses(const std::map<int, QVariantMap>& l, int codigo, const std::map<int, double>& meses,
                 double rnproc = 0) {
    ASSERT_TRUE(l.count(codigo)) << "no line " << codigo;
    const QVariantMap& linha = l.at(codigo);
    double total = 0;
    for (int n = 1; n <= 12; ++n) {
        const auto it = meses.find(n);
        const double esperado = it == meses.end() ? 0.0 : it->second;
        total += esperado;
        EXPECT_DOUBLE_EQ(valor(linha, QStringLiteral("MES%1").arg(n)), esperado)
            << "line " << codigo << " MES" << n;
    }
    EXPECT_DOUBLE_EQ(valor(linha, "TOTAL"), total) << "line " << codigo;
    EXPECT_DOUBLE_EQ(valor(linha, "RNPROC"), rnproc) << "line " << codigo;
}

struct Limite {
    int codigo;
    double valor;
    double perc; // NaN: null
};

void esperaLimites(const std::map<int, QVariantMap>& l, std::initializer_list<Limite> limites) {
    for (const Limite& x : limites) {
        ASSERT_TRUE(l.count(x.codigo)) << x.codigo;
        EXPECT_DOUBLE_EQ(valor(l.at(x.codigo), "VALOR"), x.valor) << x.codigo;
        if (std::isnan(x.perc))
            EXPECT_TRUE(l.at(x.codigo).value("PERC1").isNull()) << x.codigo;
        else
            EXPECT_DOUBLE_EQ(valor(l.at(x.codigo), "PERC1"), x.perc) << x.codigo;
    }
}

const double nulo = std::nan("");

class Rgf1SpTest : public ::testing::Test {
protected:
    void abre(int ano, const char* uf = "SP") {
        m_ano = ano;
        db = std::make_unique<zuvera::test::TestDatabase>(QStringLiteral("MUVO%1.FDB").arg(ano));
        anteriorPath = db->addDatabase(QStringLiteral("MUVO%1.FDB").arg(ano - 1));
        atual = std::make_unique<Connection>(zuvera::test::embeddedParams(db->path()));
        anterior = std::make_unique<Connection>(zuvera::test::embeddedParams(anteriorPath));
        zuvera::test::fiscal::insereCliente(*atual, ano, QString::fromLatin1(uf));
        zuvera::test::fiscal::insereCliente(*anterior, ano - 1, QString::fromLatin1(uf));
        for (Connection* c : {atual.get(), anterior.get()}) {
            insertRow(*c, "TABEMPRESA", {{"EMPRESA", 2}, {"NOME", "CÂMARA MUNICIPAL"}, {"TIPO", 2}});
            ficha(*c, 1, 1);
            ficha(*c, 2, 2, "604");
            ficha(*c, 8, 8);
        }
    }

    static void ficha(Connection& c, int ficha, int empresa, const char* vinculo = "100") {
        insertRow(c, "DESDIS",
                  {{"FICHA", ficha},
                   {"EMPRESA", empresa},
                   {"FONTE_STN", "1.500"},
                   {"EXTRA", "N"},
                   {"VINGRUPO", vinculo}});
    }

    static void liquida(Connection& c, qint64 pkemp, int ficha, const char* catec,
                        const QList<std::pair<QDate, double>>& liquidacoes, const char* vinculo = "100") {
        double total = 0;
        for (const auto& l : liquidacoes)
            total += l.second;
        insertRow(c, "DESPES",
                  {{"PKEMP", pkemp},
                   {"FICHA", ficha},
                   {"VADEM", total},
                   {"DATAE", liquidacoes.first().first},
                   {"CATEC", catec},
                   {"CATEC_STN", catec},
                   {"VINGRUPO", vinculo}});
        for (const auto& [d, v] : liquidacoes)
            insertRow(c, "VIEWLIQ", {{"PKEMP", pkemp}, {"VADEM", v}, {"DATAE", d}});
    }

    void conta(Connection& c, const char* balco) {
        zuvera::dataset::Query q(c);
        q.setSql(QStringLiteral("select count(*) from CONPLA_OXB where BALCO = :B"));
        q.paramByName(u"B").setValue(QString::fromLatin1(balco));
        q.open();
        if (q.field(0).asInteger() == 0)
            insertRow(c, "CONPLA_OXB", {{"BALCO", balco}});
    }

    void anexo3(const char* layout, int codigo, const char* mes, double total) {
        insertRow(*atual, "ANEXO_RREO_03",
                  {{"CODIGO", codigo},
                   {"MES", mes},
                   {"ANO", QString::number(m_ano)},
                   {"LAYOUT_STN", layout},
                   {"TIPO_RELATORIO", "RCL"},
                   {"TOTAL", total},
                   {"FILTRO", "SOMA"}});
    }

    std::unique_ptr<TDM_RGF_ANEXO1> modulo(const QString& tipo, const QString& mes, const QString& layout,
                                           bool semAnterior = false) {
        ParametrosPeriodo p;
        p.layoutStn = layout;
        p.periodo = mes;
        return std::make_unique<TDM_RGF_ANEXO1>(
            atual->params(),
            semAnterior ? zuvera::test::embeddedParams(db->folder() + "/AUSENTE.FDB") : anterior->params(),
            zuvera::dataset::ConnectionParams{}, p, EntidadeRgf1{tipo}, registro.contexto());
    }

    std::map<int, QVariantMap> gravadas(const char* tipo, const char* mes, const char* layout) {
        return linhasGravadas(
            *atual,
            "SELECT * FROM ANEXO_RGF_01 WHERE ANO = :A AND MES = :MES AND TIPO_ENTIDADE = :T AND "
            "LAYOUT_STN = :L",
            {{"A", QString::number(m_ano)}, {"MES", mes}, {"T", tipo}, {"L", layout}});
    }

    int m_ano = 0;
    std::unique_ptr<zuvera::test::TestDatabase> db;
    QString anteriorPath;
    std::unique_ptr<Connection> atual, anterior;
    zuvera::test::fiscal::RegistroAnexo registro;
};

// 2019, reference month 06: the window runs from July 2018 (MES1) to June
// 2019 (MES12).
//   line 1 (3.1.90.11): Aug/2018 200, Feb 1,000 (July is outside)
//   line 4: only 3.1.90.11.60 itself, Mar 300; 3.1.90.11.60.01 (Mar 40) is in neither
//   line 6 and line 16 (3.1.90.01): Apr 800; line 16 less April's ledger
//           movement of 4511201 (credit 500 - debit 100; IE 14 left out) -> 400
//   annex 3 "N" line 15: RCL 100,000.00
TEST_F(Rgf1SpTest, The2019LayoutSplitsPayFromPoliticalAgentsAndNetsTheLinkedInactive) {
    abre(2019);
    liquida(*atual, 1, 1, "3.1.90.11.01", {{{2019, 2, 10}, 1000}, {{2019, 7, 1}, 50}});
    liquida(*atual, 2, 1, "3.1.90.11.60", {{{2019, 3, 10}, 300}});
    liquida(*atual, 3, 1, "3.1.90.11.60.01", {{{2019, 3, 11}, 40}});
    liquida(*atual, 4, 1, "3.1.90.01.01", {{{2019, 4, 5}, 800}});
    liquida(*anterior, 11, 1, "3.1.90.11.01", {{{2018, 8, 20}, 200}, {{2018, 6, 20}, 999}});
    conta(*atual, "451120101");
    insertRow(*atual, "CONDIA_OXB",
              {{"UG", 1},
               {"BALCO", "451120101"},
               {"DATAE", QDate(2019, 4, 10)},
               {"CREDI", 500},
               {"DEBIT", 100},
               {"IE", "10"}});
    insertRow(*atual, "CONDIA_OXB",
              {{"UG", 1},
               {"BALCO", "451120101"},
               {"DATAE", QDate(2019, 4, 11)},
               {"CREDI", 1000},
               {"DEBIT", 0},
               {"IE", "14"}});
    anexo3("N", 15, "06", 100000);
    anexo3("N", 29, "06", 100000);
    anexo3("S", 29, "06", 100000);

    auto m = modulo("E", "06", "N");
    ASSERT_TRUE(m->CALCULA_ANEXO_RGF1(false)) << m->mensagem().toStdString();
    const auto l = gravadas("E", "06", "N");
    ASSERT_EQ(l.size(), 24u);
    esperaMeses(l, 1, {{2, 200}, {8, 1000}});
    esperaMeses(l, 4, {{9, 300}});
    esperaMeses(l, 6, {{10, 800}});
    esperaMeses(l, 16, {{10, 400}});
    esperaMeses(l, 12, {{2, 200}, {8, 1000}, {9, 300}, {10, 800}});
    esperaMeses(l, 17, {{10, 400}});
    esperaMeses(l, 18, {{2, 200}, {8, 1000}, {9, 300}, {10, 400}});
    esperaLimites(
        l, {{19, 100000, nulo}, {20, 1900, 1.9}, {21, 54000, 54}, {22, 51300, 51.3}, {23, 48600, 48.6}});
    EXPECT_EQ(m->CODIGO_LINHA_DTP, 18);
    EXPECT_EQ(m->DTP_PERC, "20");

    // The national run of the same data keeps the three classifications on
    // one line and nets nothing.
    auto nacional = modulo("E", "06", "S");
    ASSERT_TRUE(nacional->CALCULA_ANEXO_RGF1(false)) << nacional->mensagem().toStdString();
    const auto n = gravadas("E", "06", "S");
    esperaMeses(n, 3, {{2, 200}, {8, 1000}, {9, 340}});
    esperaMeses(n, 7, {{10, 800}});
}

// 2023, reference month 04 (May 2022 to April 2023), the chamber:
//   line 6: the ledger's inactive pay of the chamber (6221303, 3.1.90.01) Feb 1,000,
//           plus ANEXO_RGF_01_EXECUTADA code 6 (Jan 100, Mar 50; Dec/2022 70);
//   line 16: only the executed amounts (no pension entity's movement)
//   line 30: 3.3.90.86 of groups 604/606, Feb 300; its Dec/2022 settlement is not read
//   line 32: unpaid commitments settled (63130 credit) Mar 500; the previous exercise's are not read
TEST_F(Rgf1SpTest, The2023ChamberHasNoAgentsLinesAndAddsTheExecutedAmounts) {
    abre(2023);
    liquida(*atual, 1, 2, "3.3.90.86.01", {{{2023, 2, 10}, 300}}, "604");
    liquida(*anterior, 11, 2, "3.3.90.86.01", {{{2022, 12, 10}, 999}}, "604");
    for (const char* c : {"622130301", "631300101"}) {
        conta(*atual, c);
        conta(*anterior, c);
    }
    insertRow(*atual, "CONDIA_OXB",
              {{"UG", 2},
               {"BALCO", "622130301"},
               {"DATAE", QDate(2023, 2, 3)},
               {"CREDI", 1000},
               {"DEBIT", 0},
               {"CDCATEC", "3.1.90.01.01"},
               {"IE", "5"}});
    insertRow(*atual, "CONDIA_OXB",
              {{"UG", 2},
               {"BALCO", "631300101"},
               {"DATAE", QDate(2023, 3, 3)},
               {"CREDI", 500},
               {"DEBIT", 0},
               {"CDCATEC", "3.1.90.11.01"},
               {"IE", "5"}});
    insertRow(*anterior, "CONDIA_OXB",
              {{"UG", 2},
               {"BALCO", "631300101"},
               {"DATAE", QDate(2022, 11, 3)},
               {"CREDI", 800},
               {"DEBIT", 0},
               {"CDCATEC", "3.1.90.11.01"},
               {"IE", "5"}});
    insertRow(*atual, "ANEXO_RGF_01_EXECUTADA",
              {{"CODIGO", 6},
               {"MES1", 100},
               {"MES3", 50},
               {"TIPO_ENTIDADE", "L"},
               {"ENTIDADE", ""},
               {"LAYOUT_STN", "N"}});
    insertRow(*anterior, "ANEXO_RGF_01_EXECUTADA",
              {{"CODIGO", 6}, {"MES12", 70}, {"TIPO_ENTIDADE", "L"}, {"ENTIDADE", ""}, {"LAYOUT_STN", "N"}});
    anexo3("N", 15, "04", 50000);
    anexo3("N", 29, "04", 50000);

    auto m = modulo("L", "04", "N");
    ASSERT_TRUE(m->CALCULA_ANEXO_RGF1(false)) << m->mensagem().toStdString();
    const auto l = gravadas("L", "04", "N");
    EXPECT_FALSE(l.count(29));
    EXPECT_FALSE(l.count(31));
    esperaMeses(l, 6, {{8, 70}, {9, 100}, {10, 1000}, {11, 50}});
    esperaMeses(l, 16, {{8, 70}, {9, 100}, {11, 50}});
    esperaMeses(l, 30, {{10, 300}});
    esperaMeses(l, 32, {{11, 500}});
    esperaMeses(l, 33, {});
    esperaMeses(l, 12, {{8, 70}, {9, 100}, {10, 1300}, {11, 550}});
    esperaMeses(l, 17, {{8, 70}, {9, 100}, {11, 50}});
    esperaMeses(l, 18, {{10, 1300}, {11, 500}});
    // Chamber limits over the RCL less the deductions (none here).
    esperaLimites(l, {{19, 50000, nulo},
                      {20, 0, nulo},
                      {21, 0, nulo},
                      {22, 50000, nulo},
                      {23, 1800, 3.6},
                      {24, 3000, 6},
                      {25, 2850, 5.7},
                      {26, 2700, 5.4}});
}

// Line 16 of the executive, 2023 against 2024, reference month 04: the
// pension entity's inactive pay (B, 6221303 of entity 8), the part of
// resource groups 603/605 (D, 2023) or of any group but 604/606 (D, 2024),
// and the RPPS accounts of the other entities (C).
//   Jan: B 1,000 of group 601, D 0 (2023) / 1,000 (2024), C credit 100
//   Feb: B 400 of group 603 and 600 of group 601, C debit 50
// 2023: Jan B + C = 1,100; Feb D + C = 400 - 50 = 350
// 2024: Jan D - C = 1,000 - (0 - 100) = 1,100 (D is not zero: every group but 604/606);
//       Feb D - C = 1,000 - 50 = 950. A month whose D is zero adds C.
TEST_F(Rgf1SpTest, LineSixteenTakesTheLinkedGroupsOrTheWholeAndTheRppsAccounts) {
    for (int ano : {2023, 2024}) {
        SCOPED_TRACE(ano);
        abre(ano);
        for (const char* c : {"622130301", "351320101"})
            conta(*atual, c);
        const auto mov = [&](int ug, const char* balco, int mes, double c, double d, const char* el,
                             const char* grupo) {
            insertRow(*atual, "CONDIA_OXB",
                      {{"UG", ug},
                       {"BALCO", balco},
                       {"DATAE", QDate(ano, mes, 5)},
                       {"CREDI", c},
                       {"DEBIT", d},
                       {"CDCATEC", el ? QVariant(el) : QVariant()},
                       {"VINGRUPO", grupo ? QVariant(grupo) : QVariant()}});
        };
        mov(8, "622130301", 1, 1000, 0, "3.1.90.01.01", "601");
        mov(1, "351320101", 1, 100, 0, nullptr, nullptr);
        mov(8, "622130301", 2, 400, 0, "3.1.90.01.01", "603");
        mov(8, "622130301", 2, 600, 0, "3.1.90.01.01", "601");
        mov(1, "351320101", 2, 0, 50, nullptr, nullptr);
        // A group 604 movement in March: B 200, D (2024) 0 -> B + C
        mov(8, "622130301", 3, 200, 0, "3.1.90.01.01", "604");
        anexo3("N", 15, "04", 100000);
        anexo3("N", 29, "04", 100000);
        anexo3("N", 20, "04", 4000);
        auto m = modulo("E", "04", "N");
        ASSERT_TRUE(m->CALCULA_ANEXO_RGF1(false)) << m->mensagem().toStdString();
        const auto l = gravadas("E", "04", "N");
        if (ano == 2023) {
            esperaMeses(l, 16, {{9, 1100}, {10, 350}, {11, 200}});
            EXPECT_FALSE(l.count(34));
        } else {
            esperaMeses(l, 16, {{9, 1100}, {10, 950}, {11, 200}});
            // 2024: the health agents' transfers (annex 3 "N" line 20) on line 34.
            esperaLimites(l, {{19, 100000, nulo}, {34, 4000, nulo}, {22, 96000, nulo}, {24, 51840, 54}});
        }
    }
}

// Annex 3 of the state layout cannot store its rows: the RGF run ends with
// annex 3's own status, and the stored rows stay.
TEST_F(Rgf1SpTest, ARunWhoseAnnexThreeCannotComputeEndsWithItsStatusAndKeepsTheStoredRows) {
    abre(2023);
    zuvera::test::fiscal::recusaLinha(*atual, QStringLiteral("ANEXO_RREO_03"), QStringLiteral("1 = 1"));
    insertRow(*atual, "ANEXO_RGF_01",
              {{"CODIGO", 1},
               {"MES", "04"},
               {"ANO", "2023"},
               {"LAYOUT_STN", "N"},
               {"TIPO_ENTIDADE", "E"},
               {"ENTIDADE", ""},
               {"TIPO_RELATORIO", "DESPESA"},
               {"DESCRICAO", "guardada"},
               {"FILTRO", "SQL"}});
    auto m = modulo("E", "04", "N");
    EXPECT_FALSE(m->CALCULA_ANEXO_RGF1(false));
    EXPECT_EQ(m->situacao(), SituacaoAnexo::Falhou) << m->mensagem().toStdString();
    const auto l = gravadas("E", "04", "N");
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l.at(1).value("DESCRICAO"), "guardada");
}

// SP's detailed RCL of 2024 month by month from its own annex 3 lines:
// March's RCL 120,000.00 (15), the individual amendments 5,000.00 (16), the
// bench ones 3,000.00 (18), the health agents 2,000.00 (20) and the adjusted
// RCL 110,000.00 (19); line 17, the RCL for the debt limits, is passed. The
// national lines of the same codes are not read.
TEST_F(Rgf1SpTest, TheDetailedRclOf2024TakesItsOwnAnnexThreeLinesInTheSectionsOrder) {
    abre(2024);
    liquida(*atual, 1, 1, "3.1.90.11.01", {{{2024, 3, 10}, 3300}});
    struct Linha {
        int codigo, nivel1, nivel2;
        double marco;
    };
    for (const char* layout : {"N", "S"})
        for (const Linha& l : {Linha{15, 15, 0, 120000}, Linha{16, 16, 0, 5000}, Linha{17, 17, 0, 115000},
                               Linha{18, 18, 0, 3000}, Linha{20, 18, 1, 2000}, Linha{19, 19, 0, 110000}}) {
            zuvera::test::RowBuilder b(*atual, QStringLiteral("ANEXO_RREO_03"));
            b.set("CODIGO", l.codigo).set("NIVEL_1", l.nivel1).set("NIVEL_2", l.nivel2).set("MES", "04");
            b.set("ANO", "2024").set("LAYOUT_STN", layout).set("TIPO_RELATORIO", "RCL").set("FILTRO", "SOMA");
            const double v = *layout == 'N' ? l.marco : 7;
            b.set("TOTAL", v).set("MES11", v).insert();
        }
    anexo3("N", 29, "04", 120000); // the run finds annex 3 computed
    ParametrosPeriodo p;
    p.layoutStn = QStringLiteral("N");
    p.periodo = QStringLiteral("04");
    TDM_RGF_ANEXO1 m(atual->params(), anterior->params(), {}, p, EntidadeRgf1{"E", {}, {}, true},
                     registro.contexto());
    ASSERT_TRUE(m.CALCULA_ANEXO_RGF1(false)) << m.mensagem().toStdString();
    ASSERT_TRUE(m.CALCULA_RCL_DETALHADA());
    const AnnexRows& rcl = m.cdsRCLDetalhado();
    QList<int> codigos;
    QList<double> marco;
    for (const AnnexRows::Row& r : rcl.rows()) {
        codigos.append(r.codigo());
        marco.append(rcl.value(r, "MES11"));
    }
    EXPECT_EQ(codigos, (QList<int>{19, 20, 21, 34, 22, 23, 24, 25, 26}));
    EXPECT_EQ(marco, (QList<double>{120000, 5000, 3000, 2000, 110000, 3300, 59400, 56430, 53460}));
    // 3,300.00 of 110,000.00
    ASSERT_EQ(m.cdsDTPDetail().rows().size(), 1);
    EXPECT_DOUBLE_EQ(m.cdsDTPDetail().value(m.cdsDTPDetail().rows().first(), "MES11"), 3);
}

// "X" runs the plain SP builders of 2020, stores its rows under "X" and
// reads its typed rows as "N".
TEST_F(Rgf1SpTest, LayoutXStoresItsRowsUnderItsOwnCodeAndReadsTypedRowsAsN) {
    abre(2020);
    liquida(*atual, 1, 1, "3.1.90.11.01", {{{2020, 2, 10}, 1000}});
    // The typed months of 2019, without its database: December 70.
    insertRow(*atual, "ANEXO_RGF_01",
              {{"CODIGO", 1},
               {"MES", "12"},
               {"ANO", "2019"},
               {"LAYOUT_STN", "N"},
               {"TIPO_ENTIDADE", "E"},
               {"ENTIDADE", ""},
               {"TIPO_RELATORIO", "DESPESA"},
               {"DESCRICAO", "digitada"},
               {"FILTRO", "SQL"},
               {"MES12", 70}});
    anexo3("N", 19, "04", 100000);
    anexo3("N", 29, "04", 100000);
    auto m = modulo("E", "04", "X", true);
    ASSERT_TRUE(m->CALCULA_ANEXO_RGF1(false)) << m->mensagem().toStdString();
    const auto l = gravadas("E", "04", "X");
    EXPECT_FALSE(l.count(13)); // the plain builders have no line 13
    esperaMeses(l, 1, {{8, 70}, {10, 1000}});
    esperaLimites(l, {{19, 100000, nulo}, {20, 1070, 1.07}});
    EXPECT_EQ(l.at(1).value("LAYOUT_STN"), "X");
    auto n = modulo("E", "04", "N", true);
    ASSERT_TRUE(n->CALCULA_ANEXO_RGF1(false)) << n->mensagem().toStdString();
    EXPECT_TRUE(gravadas("E", "04", "N").count(13));
}

// ---------------------------------------------------------------------------
// RO, MA and PI

class Rgf1RoMaPiTest : public Rgf1SpTest {
protected:
    // A receipt of a revenue account and, when given, a deduction entry pointing to it.
    void receita(Connection& c, int ficha, const char* codre, QDate data, double valor, double deducao = 0) {
        insertRow(c, "RECDIS", {{"FICHA", ficha}, {"CODRE", codre}, {"EXTRA", "N"}, {"EMPRESA", 1}});
        insertRow(c, "RECEIT", {{"NLANC", ficha * 10}, {"FICHA", ficha}, {"DTLAN", data}, {"VAREC", valor}});
        if (deducao != 0) {
            insertRow(c, "RECDIS",
                      {{"FICHA", ficha + 1},
                       {"CODRE", QStringLiteral("9") + QString::fromLatin1(codre).mid(1)},
                       {"EXTRA", "N"},
                       {"EMPRESA", 1}});
            insertRow(c, "RECEIT",
                      {{"NLANC", ficha * 10 + 1},
                       {"FICHA", ficha + 1},
                       {"DTLAN", data},
                       {"VAREC", deducao},
                       {"FICHADEDUZ", ficha}});
        }
    }

    static void pacote(Connection& c, const QString& nome, const QString& contas) {
        zuvera::dataset::ClientDataSet cds;
        cds.createDataSet({{QStringLiteral("SEQ"), zuvera::dataset::FieldType::Integer},
                           {QStringLiteral("DESCRICAO"), zuvera::dataset::FieldType::String, 80},
                           {QStringLiteral("CONTAS"), zuvera::dataset::FieldType::String, 255}});
        cds.append();
        cds.fieldByName(u"SEQ").setValue(1);
        cds.fieldByName(u"DESCRICAO").setValue(QStringLiteral("Receitas PSF e PACS"));
        cds.fieldByName(u"CONTAS").setValue(contas);
        cds.post();
        PacotesXml(c, {}).GRAVA_XML_DB(cds, nome);
    }

    static void liquidaVinculo(Connection& c, qint64 pkemp, QDate data, double valor, const char* grupo,
                               const char* codigo) {
        insertRow(c, "DESPES",
                  {{"PKEMP", pkemp},
                   {"FICHA", 1},
                   {"VADEM", valor},
                   {"DATAE", data},
                   {"CATEC", "3.1.90.11.01"},
                   {"CATEC_STN", "3.1.90.11.01"},
                   {"VINGRUPO", grupo},
                   {"VINCODIGO", codigo}});
        insertRow(c, "VIEWLIQ", {{"PKEMP", pkemp}, {"VADEM", valor}, {"DATAE", data}});
    }

    int contaAnexo3() {
        zuvera::dataset::Query q(*atual);
        q.setSql(QStringLiteral("select count(*) from ANEXO_RREO_03"));
        q.open();
        return q.field(0).asInteger();
    }
};

// RO 2021, reference month 04 (May 2020 to April 2021): the income tax
// withheld of 1113.03.1 counts only in the previous exercise's months
// (June 2020: 200 less a deduction of 30); line 11 adds it and line 28.
TEST_F(Rgf1RoMaPiTest, RoIncomeTaxCountsTheReceiptsOfThePreviousExerciseWhenSwitchedOn) {
    abre(2021, "RO");
    receita(*anterior, 10, "1113.03.1.01", {2020, 6, 10}, 200, -30);
    receita(*atual, 20, "1113.03.1.01", {2021, 2, 10}, 500);
    // Before 2022 RO reads annex 3 in its own layout, its RCL on line 31.
    anexo3("N", 31, "04", 100000);
    anexo3("N", 29, "04", 100000);
    for (const char* irrf : {"S", "N"}) {
        SCOPED_TRACE(irrf);
        atual->execute(QStringLiteral("UPDATE PARAMSTN SET IRRF = '%1', PACS = 'N', VERBAS = 'N'").arg(irrf));
        auto m = modulo("E", "04", "N");
        ASSERT_TRUE(m->CALCULA_ANEXO_RGF1(false)) << m->mensagem().toStdString();
        const auto l = gravadas("E", "04", "N");
        if (*irrf == 'S') {
            esperaMeses(l, 16, {{2, 170}});
            esperaMeses(l, 11, {{2, 170}});
            esperaMeses(l, 19, {{2, -170}});
        } else {
            esperaMeses(l, 16, {});
            esperaMeses(l, 11, {});
        }
        EXPECT_EQ(l.at(28).value("FILTRO"), "MANUAL");
        esperaLimites(l, {{20, 100000, nulo}, {23, 100000, nulo}});
    }
}

// MA 2021, reference month 04: line 16 the receipts of 1113.03 (Feb 400)
// less the deductions pointing to them (40); the RCL from annex 3's rows of
// layout "S".
TEST_F(Rgf1RoMaPiTest, MaDeductsTheIncomeTaxWithheldAndReadsTheNationalRcl) {
    abre(2021, "MA");
    receita(*atual, 20, "1113.03.0.01", {2021, 2, 10}, 400, -40);
    liquida(*atual, 1, 1, "3.1.90.11.01", {{{2021, 2, 10}, 1000}});
    anexo3("S", 29, "04", 100000);
    auto m = modulo("E", "04", "N");
    ASSERT_TRUE(m->CALCULA_ANEXO_RGF1(false)) << m->mensagem().toStdString();
    EXPECT_EQ(m->stnLayoutCalculo, "S");
    const auto l = gravadas("E", "04", "N");
    esperaMeses(l, 16, {{10, 360}});
    esperaMeses(l, 17, {{10, 640}});
    esperaLimites(l, {{18, 100000, nulo},
                      {19, 0, nulo},
                      {20, 0, nulo},
                      {21, 100000, nulo},
                      {22, 640, 0.64},
                      {23, 54000, 54},
                      {24, 51300, 51.3},
                      {25, 48600, 48.6}});
}

// PI 2022: line 16 reads the current packet's links in the current pass and
// the previous exercise's in its own.
TEST_F(Rgf1RoMaPiTest, PiReadsEachExercisesPacketInItsOwnPass) {
    abre(2022, "PI");
    pacote(*atual, kPacotePI, QStringLiteral("1001"));
    pacote(*anterior, kPacotePI, QStringLiteral("2002"));
    liquidaVinculo(*atual, 1, {2022, 2, 10}, 500, "100", "1");
    liquidaVinculo(*atual, 2, {2022, 3, 10}, 60, "200", "2");
    liquidaVinculo(*anterior, 11, {2021, 12, 10}, 300, "200", "2");
    liquidaVinculo(*anterior, 12, {2021, 11, 10}, 77, "100", "1");
    anexo3("S", 29, "04", 100000);
    auto m = modulo("E", "04", "N");
    ASSERT_TRUE(m->CALCULA_ANEXO_RGF1(false)) << m->mensagem().toStdString();
    const auto l = gravadas("E", "04", "N");
    esperaMeses(l, 16, {{8, 300}, {10, 500}});
}

// TO 2023, the chamber, reference month 04: line 15 takes the pension
// entity's payments of the chamber's retired (source 1.800, composition
// 1121) without the entity condition; line 25, computed after it, keeps the
// chamber's condition (its own ledger 300, not the executive's 999). The
// national rows, sums and limits.
TEST_F(Rgf1RoMaPiTest, ToChamberReadsItsLinkedRetiredWithoutTheEntityConditionAndTheLedgerWithIt) {
    abre(2023, "TO");
    insertRow(*atual, "DESDIS",
              {{"FICHA", 9}, {"EMPRESA", 8}, {"FONTE_STN", "1.800"}, {"COMPFR_STN", "1121"}, {"EXTRA", "N"}});
    liquida(*atual, 1, 9, "3.1.90.01.01", {{{2023, 2, 10}, 600}});
    liquida(*atual, 2, 2, "3.1.90.11.01", {{{2023, 3, 10}, 1000}});
    conta(*atual, "863310101");
    for (const auto& [ug, valor] : {std::pair{2, 300.0}, std::pair{1, 999.0}})
        insertRow(*atual, "CONDIA_OXB",
                  {{"UG", ug},
                   {"BALCO", "863310101"},
                   {"DATAE", QDate(2023, 3, 5)},
                   {"CREDI", valor},
                   {"DEBIT", 0},
                   {"IE", "10"}});
    anexo3("S", 29, "04", 100000);
    auto m = modulo("L", "04", "N");
    ASSERT_TRUE(m->CALCULA_ANEXO_RGF1(false)) << m->mensagem().toStdString();
    const auto l = gravadas("L", "04", "N");
    esperaMeses(l, 15, {{10, 600}});
    esperaMeses(l, 25, {{11, 300}});
    esperaMeses(l, 3, {{11, 1000}});
    esperaMeses(l, 1, {{11, 1300}});
    esperaMeses(l, 16, {{10, -600}, {11, 1300}});
    esperaLimites(l, {{17, 100000, nulo}, {20, 100000, nulo}, {21, 700, 0.7}, {22, 6000, 6}});
}

// GO 2019, reference month 06: line 2 of the previous exercise leaves out
// 3.1.90.92.05 (Aug/2018 500) though the list of benefits has it; the
// current exercise's 3.1.90.92.05 (Mar 50) counts. The DTP is on row 12 and
// the RCL has no deduction rows.
TEST_F(Rgf1RoMaPiTest, GoCondensesTheActiveStaffAndExcludesAsLineThreeDoes) {
    abre(2019, "GO");
    liquida(*anterior, 11, 1, "3.1.90.92.05", {{{2018, 8, 10}, 500}});
    liquida(*anterior, 12, 1, "3.1.90.11.01", {{{2018, 8, 11}, 200}});
    liquida(*atual, 1, 1, "3.1.90.11.01", {{{2019, 2, 10}, 1000}});
    liquida(*atual, 2, 1, "3.1.90.92.05", {{{2019, 3, 10}, 50}});
    anexo3("N", 27, "06", 100000);
    anexo3("N", 29, "06", 100000);
    auto m = modulo("E", "06", "N");
    ASSERT_TRUE(m->CALCULA_ANEXO_RGF1(false)) << m->mensagem().toStdString();
    const auto l = gravadas("E", "06", "N");
    esperaMeses(l, 2, {{2, 200}, {8, 1000}, {9, 50}});
    esperaMeses(l, 10, {{2, 200}, {8, 1000}, {9, 50}});
    EXPECT_FALSE(l.count(16) || l.count(17) || l.count(18));
    esperaLimites(
        l, {{11, 100000, nulo}, {12, 1250, 1.25}, {13, 54000, 54}, {14, 51300, 51.3}, {15, 48600, 48.6}});
}

// GO 2022, reference month 04: the pension institute's 3.1.90.94 (Feb 700)
// is inactive staff, not an excluded indemnity (it is excluded as inactive
// staff paid from linked resources, line 9); the executive's own (Mar 100)
// is active staff and excluded as an indemnity. The RCL less the individual (2,000)
// and bench (1,000) transfers of the state's conditions.
TEST_F(Rgf1RoMaPiTest, GoCountsThePensionInstitutesIndemnitiesAsInactiveAndDeductsTheTransfers) {
    abre(2022, "GO");
    liquida(*atual, 1, 8, "3.1.90.94.01", {{{2022, 2, 10}, 700}});
    liquida(*atual, 2, 1, "3.1.90.94.01", {{{2022, 3, 10}, 100}});
    for (const auto& [ficha, fonte, valor] : {std::tuple{30, "80", 2000.0}, std::tuple{31, "82", 1000.0}}) {
        insertRow(*atual, "RECDIS",
                  {{"FICHA", ficha},
                   {"CODRE", "1713.50.0.1"},
                   {"EXTRA", "N"},
                   {"EMPRESA", 1},
                   {"FONCODIGO", fonte}});
        insertRow(*atual, "RECEIT",
                  {{"NLANC", ficha}, {"FICHA", ficha}, {"DTLAN", QDate(2022, 2, 1)}, {"VAREC", valor}});
    }
    anexo3("N", 27, "04", 100000);
    anexo3("N", 29, "04", 100000);
    auto m = modulo("E", "04", "N");
    ASSERT_TRUE(m->CALCULA_ANEXO_RGF1(false)) << m->mensagem().toStdString();
    const auto l = gravadas("E", "04", "N");
    esperaMeses(l, 3, {{10, 700}});
    esperaMeses(l, 2, {{11, 100}});
    esperaMeses(l, 6, {{11, 100}});
    esperaMeses(l, 9, {{10, 700}});
    esperaMeses(l, 1, {{10, 700}, {11, 100}});
    esperaMeses(l, 10, {});
    esperaLimites(l, {{11, 100000, nulo},
                      {16, 2000, nulo},
                      {17, 1000, nulo},
                      {18, 97000, nulo},
                      {12, 0, 0},
                      {13, 52380, 54},
                      {14, 49761, 51.3},
                      {15, 47142, 48.6}});
}

// GO 2025, reference month 04 (May 2024 to April 2025), executive:
//   3.3.90.34.03 (Feb 1,000) on line 4 at the exercise's factor 0.25 -> 250
//   3.1.90.11.01 paid with ('07','097') (Mar 500): line 2 500, line 6 at 0.8 -> 400
//   3.3.90.34.01 of the nursing floor ('07','012') (Jan 300) and of the health
//     agents ('95','091') (Feb 80): lines 4 and 6; the same of the nursing
//     floor in the previous exercise (Aug/2024 200) is on line 4 only
//   3.1.90.11.01 of the health agents in the previous exercise (Jul/2024 60):
//     lines 2 and 6
//   line 1 = 1,390, line 5 = 840, line 10 (DTP) = 550
//   RCL 100,000 less 2,000 + 1,000 + 500 (annex 3 lines 28, 30, 35) = 96,500
TEST_F(Rgf1RoMaPiTest, Go2025PhasesInTheOutsourcingAndWritesTheDtpBesideTheExpense) {
    abre(2025, "GO");
    for (Connection* c : {atual.get(), anterior.get()})
        for (const auto& [ficha, fonte] : {std::pair{40, "07"}, std::pair{41, "95"}})
            insertRow(*c, "DESDIS",
                      {{"FICHA", ficha},
                       {"EMPRESA", 1},
                       {"FONTE_STN", "1.600"},
                       {"EXTRA", "N"},
                       {"FONGRUPO", "1"},
                       {"FONCODIGO", fonte}});
    liquida(*atual, 1, 1, "3.3.90.34.03", {{{2025, 2, 10}, 1000}});
    liquida(*atual, 2, 40, "3.1.90.11.01", {{{2025, 3, 10}, 500}}, "097");
    liquida(*atual, 3, 40, "3.3.90.34.01", {{{2025, 1, 10}, 300}}, "012");
    liquida(*atual, 4, 41, "3.3.90.34.01", {{{2025, 2, 12}, 80}}, "091");
    liquida(*anterior, 11, 40, "3.3.90.34.01", {{{2024, 8, 10}, 200}}, "012");
    liquida(*anterior, 12, 41, "3.1.90.11.01", {{{2024, 7, 10}, 60}}, "091");
    anexo3("N", 27, "04", 100000);
    anexo3("N", 29, "04", 100000);
    anexo3("N", 28, "04", 2000);
    anexo3("N", 30, "04", 1000);
    anexo3("N", 35, "04", 500);
    anexo3("S", 29, "04", 100000);

    auto m = modulo("E", "04", "N");
    ASSERT_TRUE(m->CALCULA_ANEXO_RGF1(false)) << m->mensagem().toStdString();
    const auto l = gravadas("E", "04", "N");
    esperaMeses(l, 2, {{3, 60}, {11, 500}});
    for (int excluida : {7, 8, 9})
        esperaMeses(l, excluida, {});
    esperaMeses(l, 3, {});
    esperaMeses(l, 4, {{4, 200}, {9, 300}, {10, 330}});
    esperaMeses(l, 6, {{3, 60}, {9, 300}, {10, 80}, {11, 400}});
    esperaMeses(l, 1, {{3, 60}, {4, 200}, {9, 300}, {10, 330}, {11, 500}});
    esperaMeses(l, 5, {{3, 60}, {9, 300}, {10, 80}, {11, 400}});
    esperaMeses(l, 10, {{4, 200}, {10, 250}, {11, 100}});
    // The deductions have no lines; the RCL's line holds the adjusted RCL.
    for (int codigo : {16, 17, 18, 19})
        EXPECT_FALSE(l.count(codigo)) << codigo;
    esperaLimites(
        l, {{11, 96500, nulo}, {20, 0.57, nulo}, {13, 52110, 54}, {14, 49504.5, 51.3}, {15, 46899, 48.6}});
    // The DTP is the TOTAL of the expense block's line 12, its months null.
    const QVariantMap& dtp = l.at(12);
    EXPECT_EQ(dtp.value("TIPO_RELATORIO").toString(), "DESPESA");
    EXPECT_DOUBLE_EQ(valor(dtp, "TOTAL"), 550);
    for (const char* coluna : {"MES1", "MES12", "RNPROC", "PERC1"})
        EXPECT_TRUE(dtp.value(coluna).isNull()) << coluna;

    // The national run of the same data is stored beside it, and leaves it alone.
    auto nacional = modulo("E", "04", "S");
    ASSERT_TRUE(nacional->CALCULA_ANEXO_RGF1(false)) << nacional->mensagem().toStdString();
    EXPECT_EQ(gravadas("E", "04", "N"), l);
    const auto s = gravadas("E", "04", "S");
    esperaLimites(s, {{17, 100000, nulo}});
    EXPECT_FALSE(s.count(20) && s.at(20).value("TIPO_RELATORIO") == "DESPESA");
}

// RO 2019, reference month 06 (July 2018 to June 2019), every switch on:
//   line 3: Aug/2018 200; Jan 5,000; Mar 600; Apr 50; May 70
//   line 16 (IRRF, 1113.03.1): Sep/2018 100; Feb 400 less its deduction 40
//   line 17 (PACS/PSF) from expenses: Mar 600 of source 07 with FONRO 9 (Apr's
//           FONRO 12 is not), Aug/2018 200 of the links of the previous
//           exercise's packet (group 300); from revenue: Mar 300 of source 07
//           FONRO 9, Oct/2018 80 of group 300
//   line 18 (indemnities, 3.1.90.11.42): May 70
//   RCL: annex 3 "N" line 31 less the individual transfers (1718.08) of Feb, 2,000
TEST_F(Rgf1RoMaPiTest, Ro2019SwitchesDeductTaxFamilyHealthAndIndemnitiesFromTheirSources) {
    abre(2019, "RO");
    const auto fichaFonte = [](Connection& c, int ficha, const char* fonte, int fonro, const char* grupo) {
        insertRow(c, "DESDIS",
                  {{"FICHA", ficha},
                   {"EMPRESA", 1},
                   {"FONTE_STN", "1.500"},
                   {"EXTRA", "N"},
                   {"FONCODIGO", fonte},
                   {"FONRO", fonro},
                   {"VINGRUPO", grupo},
                   {"VINCODIGO", "001"}});
    };
    const auto receitaFonte = [](Connection& c, int ficha, QDate data, double valor, const char* fonte,
                                 int fonro, const char* grupo) {
        insertRow(c, "RECDIS",
                  {{"FICHA", ficha},
                   {"CODRE", "1321.00.1.1"},
                   {"EXTRA", "N"},
                   {"EMPRESA", 1},
                   {"FONCODIGO", fonte},
                   {"FONRO", fonro},
                   {"VINGRUPO", grupo},
                   {"VINCODIGO", "001"}});
        insertRow(c, "RECEIT", {{"NLANC", ficha * 10}, {"FICHA", ficha}, {"DTLAN", data}, {"VAREC", valor}});
    };
    fichaFonte(*atual, 5, "07", 9, "100");
    fichaFonte(*atual, 6, "07", 12, "100");
    fichaFonte(*anterior, 7, "01", 1, "300");
    liquida(*atual, 1, 5, "3.1.90.11.01", {{{2019, 3, 10}, 600}});
    liquida(*atual, 2, 6, "3.1.90.11.01", {{{2019, 4, 10}, 50}});
    liquida(*atual, 3, 1, "3.1.90.11.42", {{{2019, 5, 10}, 70}});
    liquida(*atual, 4, 1, "3.1.90.11.01", {{{2019, 1, 10}, 5000}});
    liquida(*anterior, 11, 7, "3.1.90.11.01", {{{2018, 8, 20}, 200}});
    receita(*atual, 20, "1113.03.1.01", {2019, 2, 10}, 400, -40);
    receita(*anterior, 20, "1113.03.1.01", {2018, 9, 10}, 100);
    receitaFonte(*atual, 30, {2019, 3, 5}, 300, "07", 9, "100");
    receitaFonte(*anterior, 30, {2018, 10, 5}, 80, "01", 1, "300");
    receita(*atual, 40, "1718.08.1.1", {2019, 2, 1}, 2000);
    pacote(*anterior, kPacoteRO, QStringLiteral("300"));
    anexo3("N", 31, "06", 100000);
    anexo3("N", 29, "06", 100000);

    const auto calcula = [&](const char* irrf, const char* pacs, const char* reDesp, const char* verbas) {
        atual->execute(
            QStringLiteral("UPDATE PARAMSTN SET IRRF = '%1', PACS = '%2', PACS_RE_DESP = '%3', VERBAS = '%4'")
                .arg(QLatin1String(irrf), QLatin1String(pacs), QLatin1String(reDesp), QLatin1String(verbas)));
        auto m = modulo("E", "06", "N");
        EXPECT_TRUE(m->CALCULA_ANEXO_RGF1(false)) << m->mensagem().toStdString();
        return gravadas("E", "06", "N");
    };
    {
        SCOPED_TRACE("switched on, family health from expenses");
        const auto l = calcula("S", "S", "D", "S");
        esperaMeses(l, 3, {{2, 200}, {7, 5000}, {9, 600}, {10, 50}, {11, 70}});
        esperaMeses(l, 16, {{3, 100}, {8, 360}});
        esperaMeses(l, 17, {{2, 200}, {9, 600}});
        esperaMeses(l, 18, {{11, 70}});
        esperaMeses(l, 11, {{2, 200}, {3, 100}, {8, 360}, {9, 600}, {11, 70}});
        esperaMeses(l, 19, {{3, -100}, {7, 5000}, {8, -360}, {10, 50}});
        esperaLimites(l, {{20, 100000, nulo},
                          {21, 2000, nulo},
                          {22, 98000, nulo},
                          {23, 4590, 4.68},
                          {24, 52920, 54},
                          {25, 50274, 51.3},
                          {26, 47628, 48.6}});
    }
    {
        SCOPED_TRACE("family health from revenue");
        esperaMeses(calcula("S", "S", "R", "S"), 17, {{4, 80}, {9, 300}});
    }
    {
        SCOPED_TRACE("switched off");
        const auto l = calcula("N", "N", "D", "N");
        for (int codigo : {16, 17, 18, 11})
            esperaMeses(l, codigo, {});
        esperaMeses(l, 19, {{2, 200}, {7, 5000}, {9, 600}, {10, 50}, {11, 70}});
    }
}

// RO 2023, reference month 04: line 15 keeps the shared filter of 2020
// (retirements paid from sources _.410 and _.420: Feb 700, Dec/2022 100),
// not the national one of 2023; the RCL from annex 3's national rows less
// the individual (annex 3 "N" line 30) and bench (national line 32)
// transfers, on lines 20 to 27.
TEST_F(Rgf1RoMaPiTest, Ro2023LinkedRetiredKeepTheFilterOf2020AndTheLimitsTakeBothTransfers) {
    abre(2023, "RO");
    for (Connection* c : {atual.get(), anterior.get()})
        for (const auto& [ficha, fonte] : {std::pair{20, "1.410"}, {21, "1.800"}})
            insertRow(*c, "DESDIS", {{"FICHA", ficha}, {"EMPRESA", 1}, {"FONTE_STN", fonte}, {"EXTRA", "N"}});
    liquida(*atual, 1, 20, "3.1.90.01.01", {{{2023, 2, 10}, 700}});
    liquida(*atual, 2, 21, "3.1.90.01.01", {{{2023, 3, 10}, 300}});
    liquida(*atual, 3, 1, "3.1.90.11.01", {{{2023, 1, 10}, 10000}});
    liquida(*anterior, 11, 20, "3.1.90.01.01", {{{2022, 12, 10}, 100}});
    anexo3("S", 31, "04", 100000);
    anexo3("S", 29, "04", 100000);
    anexo3("N", 30, "04", 3000);
    anexo3("S", 32, "04", 1000);
    auto m = modulo("E", "04", "N");
    ASSERT_TRUE(m->CALCULA_ANEXO_RGF1(false)) << m->mensagem().toStdString();
    const auto l = gravadas("E", "04", "N");
    esperaMeses(l, 7, {{8, 100}, {10, 700}, {11, 300}});
    esperaMeses(l, 15, {{8, 100}, {10, 700}});
    esperaMeses(l, 11, {{8, 100}, {10, 700}});
    esperaMeses(l, 19, {{9, 10000}, {11, 300}});
    esperaLimites(l, {{20, 100000, nulo},
                      {21, 3000, nulo},
                      {22, 1000, nulo},
                      {23, 96000, nulo},
                      {24, 10300, 10.73},
                      {25, 51840, 54},
                      {26, 49248, 51.3},
                      {27, 46656, 48.6}});

    // The national run of the same data counts neither in its line 15.
    auto nacional = modulo("E", "04", "S");
    ASSERT_TRUE(nacional->CALCULA_ANEXO_RGF1(false)) << nacional->mensagem().toStdString();
    esperaMeses(gravadas("E", "04", "S"), 15, {});
}

TEST_F(Rgf1RoMaPiTest, PiWithoutItsPacketsOrWithAForeignLinkIsRefusedBeforeAnythingChanges) {
    abre(2022, "PI");
    insertRow(*atual, "ANEXO_RGF_01",
              {{"CODIGO", 1},
               {"MES", "04"},
               {"ANO", "2022"},
               {"LAYOUT_STN", "N"},
               {"TIPO_ENTIDADE", "E"},
               {"ENTIDADE", ""},
               {"TIPO_RELATORIO", "DESPESA"},
               {"DESCRICAO", "guardada"},
               {"FILTRO", "SQL"}});
    const QString mensagem = QStringLiteral("Por favor, informar os vinculos (Grupo e Código) do PAC/PSF "
                                            "para a geração do layout do Piauí no ANEXO III - "
                                            "RREO e ANEXO I - RGF");
    const auto recusa = [&](const char* caso) {
        SCOPED_TRACE(caso);
        auto m = modulo("E", "04", "N");
        EXPECT_FALSE(m->CALCULA_ANEXO_RGF1(false));
        EXPECT_EQ(m->situacao(), SituacaoAnexo::Bloqueado);
        const auto l = gravadas("E", "04", "N");
        EXPECT_EQ(l.size(), 1u);
        EXPECT_EQ(contaAnexo3(), 0);
        return m->mensagem();
    };
    EXPECT_EQ(recusa("no packet"), mensagem);
    EXPECT_EQ(registro.dialogs.texts().value(0), mensagem);
    pacote(*atual, kPacotePI, QStringLiteral("1001"));
    EXPECT_EQ(recusa("no packet of the previous exercise"), mensagem);
    // The previous exercise may still keep the RO packet.
    pacote(*anterior, kPacoteRO, QStringLiteral("1001'; DELETE FROM CADCLI; --"));
    const QString estranho = recusa("a link that is no account prefix");
    EXPECT_TRUE(estranho.contains(kPacoteRO)) << estranho.toStdString();
}

// ---------------------------------------------------------------------------
// RS

TEST(Rgf1Estados, RsConsortiumAccountsFollowThePeriodOfTheReferenceMonth) {
    struct Caso {
        int mes;
        bool semestral;
        const char* periodo;
    };
    const Caso casos[] = {
        {1, false, "1 - Janeiro a Abril"},     {4, false, "1 - Janeiro a Abril"},
        {5, false, "2 - Maio a Agosto"},       {8, false, "2 - Maio a Agosto"},
        {9, false, "3 - Setembro a Dezembro"}, {12, false, "3 - Setembro a Dezembro"},
        {6, true, "1 - Janeiro a Junho"},      {7, true, "2 - Julho a Dezembro"},
        {12, true, "2 - Julho a Dezembro"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(periodoAnexoIIRS(c.mes, c.semestral), QString::fromUtf8(c.periodo))
            << c.mes << " " << c.semestral;
    EXPECT_EQ(contasConsorcioRS("2 - Maio a Agosto"),
              QStringList({"853240103", "853240201", "853240202", "853240203", "853240204"}));
    EXPECT_EQ(contasConsorcioRS("1 - Janeiro a Junho"),
              QStringList({"853240102", "853240201", "853240202", "853240203"}));
    EXPECT_EQ(contasConsorcioRS("2 - Julho a Dezembro"), contasConsorcioRS("3 - Setembro a Dezembro"));
    EXPECT_EQ(contasConsorcioRS("3 - Setembro a Dezembro").size(), 6);

    // A run without a period still reads only its month's accounts, never
    // every analytic account.
    AnexoRgf1Run r;
    r.ano = 2021;
    r.uf = QStringLiteral("RS");
    r.layout = QStringLiteral("N");
    r.mes = QStringLiteral("02");
    r.tipoEntidade = QStringLiteral("C");
    const QString sql = TdmMontaAnexoRgf1::GetFiltro(r, 53, true, "<=", "02").sql;
    EXPECT_TRUE(sql.contains("(BAL.BALCO LIKE '853240101%')")) << sql.toStdString();
    EXPECT_FALSE(sql.contains("853240103"));
}

TEST(Rgf1Estados, RsBuildersDifferOnlyWhereTheCourtsFormsDo) {
    AnexoRgf1Run r;
    r.uf = QStringLiteral("RS");
    r.layout = QStringLiteral("N");
    r.mes = QStringLiteral("08");
    r.tipoEntidade = QStringLiteral("C");
    const auto sql = [&](int ano, int linha, bool atual) {
        r.ano = ano;
        return TdmMontaAnexoRgf1::GetFiltro(r, linha, atual, atual ? "<=" : ">=", atual ? "08" : "09").sql;
    };
    // 2019 reads the unpaid commitments of the year before with EXTRA 'S'
    // and counts each commitment whole; 2020 binds the run's flag and takes
    // off the pass's settlements.
    EXPECT_TRUE(sql(2019, 4, true).contains("WHERE Y.EXTRA = 'S'"));
    EXPECT_TRUE(sql(2020, 4, true).contains("WHERE Y.EXTRA = :EXTRA_RESTOS"));
    EXPECT_FALSE(sql(2019, 51, true).contains("VIEWLIQ"));
    EXPECT_TRUE(sql(2020, 51, true).contains("FROM VIEWLIQ L WHERE L.PKEMP = B.PKEMP"));
    for (int linha : {1, 3, 5, 41, 53})
        EXPECT_EQ(sql(2020, linha, true), sql(2021, linha, true)) << linha;
    // From 2021 the current pass of line 51 deducts its own short list.
    EXPECT_EQ(sql(2020, 51, false), sql(2021, 51, false));
    EXPECT_NE(sql(2020, 51, true), sql(2021, 51, true));
    EXPECT_TRUE(sql(2021, 51, true).contains("LIKE '3.1.90.92%'"));
    EXPECT_FALSE(sql(2021, 51, true).contains("LIKE '3.1.90.47%'"));
    EXPECT_TRUE(sql(2021, 51, false).contains("LIKE '3.1.90.47%'"));
    EXPECT_EQ(sql(2025, 51, true), sql(2021, 51, true));

    r.ano = 2020;
    const QList<LinhaRgf1> linhas = TdmMontaAnexoRgf1::SetLinhasRelatorio(r);
    ASSERT_EQ(linhas.size(), 44);
    EXPECT_EQ(linhas.front().linha.codigo, 1);
    EXPECT_EQ(linhas.back().linha.codigo, 64);
    r.ano = 2019;
    const QList<LinhaRgf1> linhas2019 = TdmMontaAnexoRgf1::SetLinhasRelatorio(r);
    ASSERT_EQ(linhas2019.size(), linhas.size());
    for (qsizetype i = 0; i < linhas.size(); ++i)
        EXPECT_TRUE(linhas2019[i].linha == linhas[i].linha && linhas2019[i].secao == linhas[i].secao) << i;
    for (const LinhaRgf1& l : linhas)
        EXPECT_EQ(l.secao, l.linha.codigo >= 60 ? kSecaoRcl : kSecaoDespesa) << l.linha.codigo;
}

class Rgf1RsTest : public Rgf1RoMaPiTest {
protected:
    // Units 01 and 02 carry the court codes of the pension fund's units
    // (05 and 07), unit 03 an ordinary one; a budget line per unit.
    void abreRS(int ano) {
        abre(ano, "RS");
        for (Connection* c : {atual.get(), anterior.get()}) {
            for (const auto& [codlo, oxb] : {std::pair{"01", "05"}, {"02", "07"}, {"03", "01"}})
                insertRow(*c, "TABUNIDADE", {{"CODLO", codlo}, {"CODOXB", oxb}});
            for (const auto& [ficha, codlo] : {std::pair{11, "01"}, {12, "02"}, {13, "03"}})
                insertRow(*c, "DESDIS",
                          {{"FICHA", ficha},
                           {"EMPRESA", 1},
                           {"FONTE_STN", "1.500"},
                           {"EXTRA", "N"},
                           {"CODLO", codlo}});
        }
    }

    // A commitment with its element and sub-breakdown, and its settlements.
    static void empenho(Connection& c, qint64 pkemp, int ficha, const char* catec, const char* sub,
                        QDate data, double vadem, const QList<std::pair<QDate, double>>& liquidacoes = {},
                        double subempenhado = 0) {
        insertRow(c, "DESPES",
                  {{"PKEMP", pkemp},
                   {"FICHA", ficha},
                   {"VADEM", vadem},
                   {"ANULA", 0},
                   {"SUBEMPENHADO", subempenhado},
                   {"DATAE", data},
                   {"CATEC", catec},
                   {"CATEC_STN", catec},
                   {"SUBDESDOBRO", sub}});
        for (const auto& [d, v] : liquidacoes)
            insertRow(c, "VIEWLIQ", {{"PKEMP", pkemp}, {"VADEM", v}, {"DATAE", d}});
    }

    static void movimento(Connection& c, const char* balco, int mes, double credito) {
        insertRow(c, "CONPLA_OXB", {{"BALCO", balco}, {"TIPO", "A"}});
        insertRow(c, "CONPLA_OXB_MES", {{"BALCO", balco}, {"MES", mes}, {"CREDI", credito}, {"DEBIT", 0}});
    }
};

// RS 2020, reference month 08: the window runs from September 2019 (MES1)
// to August 2020 (MES12).
//   line 1 (3.1): Oct/2019 250; Feb 1,000; Mar 500 (line 5's); Apr 500 (line 3's); Jun 400
//   line 3 (3.1.90.01 of units 05/07): Apr 400; unit 01's 100 is not deducted
//   line 5 (3.1.90.05.00.01): Mar 500 less the 200 of unit 03 -> 300
//   RNPROC: the 2019 commitment of an EXTRA 'S' line, 800 less its 2019 settlement 200 = 600
//   line 41 (1113.03.1.1.01): Oct/2019 50, Jun 150
//   line 51: May's commitments: 1,000 less its June settlement 400, and the
//            3.1.90.94 one (100) counted and deducted; the one whose balance is
//            settled (50) is left out, the settled ones of February to April
//            count 0 -> 600
//   line 53 ("2 - Maio a Agosto"): 853240103 Jul 400 and Oct/2019 30; 853240101
//            (January to April) and 853240205 are not the period's
//   RCL: annex 3 "N" line 50 (110,000) as line 51 shows a loss, less line 53 (5,000)
//   DTP = 35 (1,950) + 52 (430) - (41 (200) + RNPROC of 35 (600)) = 1,580
TEST_F(Rgf1RsTest, Rs2020AugustDeductsByUnitAndElementAndLimitsOnTheMaximum) {
    abreRS(2020);
    empenho(*anterior, 1, 13, "3.1.90.11.01", "00", {2019, 10, 1}, 250, {{{2019, 10, 5}, 250}});
    empenho(*atual, 1, 13, "3.1.90.11.01", "00", {2020, 2, 1}, 1000, {{{2020, 2, 10}, 1000}});
    empenho(*atual, 2, 11, "3.1.90.05.00", "01", {2020, 3, 1}, 300, {{{2020, 3, 10}, 300}});
    empenho(*atual, 3, 13, "3.1.90.05.00", "01", {2020, 3, 1}, 200, {{{2020, 3, 10}, 200}});
    empenho(*atual, 4, 12, "3.1.90.01.01", "00", {2020, 4, 1}, 400, {{{2020, 4, 10}, 400}});
    empenho(*atual, 5, 13, "3.1.90.01.01", "00", {2020, 4, 1}, 100, {{{2020, 4, 10}, 100}});
    empenho(*atual, 6, 13, "3.1.90.11.01", "00", {2020, 5, 5}, 1000, {{{2020, 6, 10}, 400}});
    empenho(*atual, 7, 13, "3.1.90.94.01", "00", {2020, 5, 6}, 100);
    empenho(*atual, 8, 13, "3.1.90.11.01", "00", {2020, 7, 1}, 50, {}, 50);
    // The unpaid commitment of 2019, on a line of the year before.
    insertRow(*atual, "DESDIS", {{"FICHA", 19}, {"EMPRESA", 1}, {"EXTRA", "S"}, {"CODLO", "03"}});
    empenho(*atual, 9, 19, "3.1.90.11.01", "00", {2019, 12, 10}, 800, {{{2019, 12, 20}, 200}});
    receita(*anterior, 40, "1113.03.1.1.01.00", {2019, 10, 10}, 50);
    receita(*atual, 40, "1113.03.1.1.01.00", {2020, 6, 10}, 150);
    movimento(*atual, "853240103", 7, 400);
    movimento(*atual, "853240101", 7, 999);
    movimento(*atual, "853240205", 8, 77);
    movimento(*anterior, "853240103", 10, 30);
    anexo3("N", 29, "08", 100000);
    anexo3("N", 52, "08", 100000);
    anexo3("N", 50, "08", 110000);
    anexo3("N", 51, "08", 2000);
    anexo3("N", 53, "08", 5000);

    auto m = modulo("E", "08", "N");
    ASSERT_TRUE(m->CALCULA_ANEXO_RGF1(false)) << m->mensagem().toStdString();
    EXPECT_EQ(m->run().filtroPeriodoAnexoIIRS, "2 - Maio a Agosto");
    const auto l = gravadas("E", "08", "N");
    ASSERT_EQ(l.size(), 44u);
    esperaMeses(l, 1, {{2, 250}, {6, 1000}, {7, 500}, {8, 500}, {10, 400}}, 600);
    esperaMeses(l, 3, {{8, 400}});
    esperaMeses(l, 5, {{7, 300}});
    esperaMeses(l, 6, {});
    esperaMeses(l, 22, {});
    esperaMeses(l, 2, {{7, 300}, {8, 400}});
    esperaMeses(l, 35, {{2, 250}, {6, 1000}, {7, 200}, {8, 100}, {10, 400}}, 600);
    esperaMeses(l, 41, {{2, 50}, {10, 150}});
    esperaMeses(l, 40, {{2, 50}, {10, 150}});
    esperaMeses(l, 51, {{9, 600}});
    esperaMeses(l, 50, {{9, 600}});
    esperaMeses(l, 53, {{2, 30}, {11, 400}});
    esperaMeses(l, 52, {{2, 30}, {11, 400}});
    esperaLimites(
        l, {{60, 105000, nulo}, {61, 1580, 1.5}, {64, 56700, 54}, {63, 53865, 51.3}, {62, 51030, 48.6}});
    for (int codigo : {60, 61, 62, 63, 64})
        EXPECT_EQ(l.at(codigo).value("TIPO_RELATORIO"), "RCL") << codigo;

    // The national run of the same data: every retirement on line 7, the
    // benefits whole, and the RCL as annex 3 has it.
    anexo3("S", 29, "08", 100000);
    auto nacional = modulo("E", "08", "S");
    ASSERT_TRUE(nacional->CALCULA_ANEXO_RGF1(false)) << nacional->mensagem().toStdString();
    const auto n = gravadas("E", "08", "S");
    esperaMeses(n, 7, {{8, 500}});
    esperaLimites(n, {{17, 100000, nulo}});

    // Half-years: August is in "2 - Julho a Dezembro", whose accounts are
    // those of September to December.
    atual->execute(QStringLiteral("UPDATE PARAMSTN SET SEMESTRAL = 'S'"));
    auto semestral = modulo("E", "08", "N");
    ASSERT_TRUE(semestral->CALCULA_ANEXO_RGF1(false)) << semestral->mensagem().toStdString();
    EXPECT_EQ(semestral->run().filtroPeriodoAnexoIIRS, "2 - Julho a Dezembro");
    esperaMeses(gravadas("E", "08", "N"), 53, {{12, 77}});
}

// Without a loss to the FUNDEB (line 51 of annex 3) the RCL is annex 3's
// own line 52; with no RCL at all the DTP line is left as it is.
TEST_F(Rgf1RsTest, RsRclIsAnnexThreesOwnLineWithoutALossToTheFundeb) {
    abreRS(2021);
    empenho(*atual, 1, 13, "3.1.90.11.01", "00", {2021, 2, 1}, 1000, {{{2021, 2, 10}, 1000}}, 1000);
    anexo3("N", 29, "04", 100000);
    anexo3("N", 52, "04", 80000);
    anexo3("N", 50, "04", 90000);
    anexo3("N", 51, "04", 0);
    auto m = modulo("E", "04", "N");
    ASSERT_TRUE(m->CALCULA_ANEXO_RGF1(false)) << m->mensagem().toStdString();
    esperaLimites(
        gravadas("E", "04", "N"),
        {{60, 80000, nulo}, {61, 1000, 1.25}, {64, 43200, 54}, {63, 41040, 51.3}, {62, 38880, 48.6}});

    atual->execute(QStringLiteral("UPDATE ANEXO_RREO_03 SET TOTAL = 0 WHERE CODIGO = 52"));
    auto semRcl = modulo("E", "04", "N");
    ASSERT_TRUE(semRcl->CALCULA_ANEXO_RGF1(false)) << semRcl->mensagem().toStdString();
    const auto l = gravadas("E", "04", "N");
    // No share of a zero RCL: the DTP line keeps its zeros.
    esperaLimites(l, {{60, 0, nulo}, {61, 0, 0}, {64, 0, 54}, {63, 0, 51.3}, {62, 0, 48.6}});
}

} // namespace
