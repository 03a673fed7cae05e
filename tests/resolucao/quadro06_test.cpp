/*
 * Drives the quadro 6 module against a temporary 2024 installation and checks the four blocks it
 * builds and the statement it prints. The tests seed tables and a stored Annex 8 packet through
 * the fixture, call Imprimir, then read the module's data sets, the recorded report or the
 * recorded dialogs. Packet and expense rows must be in place before Imprimir, because the blocks
 * are computed during that call. The LINHA_QJ of a packet row decides which block row its
 * ACUMULADO reaches, and SEQ matters as well for block B.
 */
#include "data/global_data.h"
#include "platform/report/report_service.h"
#include "platform/ui/dialog_recorder.h"
#include "resolucao/pacotes.h"
#include "resolucao/quadro06.h"
#include "support/pacotes.h"
#include "support/row_builder.h"
#include "support/temp_installation.h"

#include <gtest/gtest.h>
#include <memory>
#include <QDate>

namespace zuvera::resolucao {
namespace {

using test::insertRow;

// Literals here carry accents, so they are decoded as UTF-8 explicitly. The unnamed namespace
// keeps this helper local to its source file.
QString s(const char* texto) {
    return QString::fromUtf8(texto);
}

struct LinhaAnexo8 {
    int linha;
    int seq;
    const char* nome;
    double acumulado;
};

// "CODIGO=VALOR" of every row of a block; an empty value shows as "-".
QStringList valores(dataset::DataSet& bloco) {
    // Walking the block leaves its cursor at the end, so a caller that reads a field afterwards
    // has to position it again. QString::number keeps six significant digits: 61.5 gives "61.5",
    // but 1234567 would give "1.23457e+06", so expected amounts have to stay short.
    QStringList textos;
    for (bloco.first(); !bloco.eof(); bloco.next()) {
        const dataset::Field& v = bloco.fieldByName(u"VALOR");
        textos << bloco.fieldByName(u"CODIGO").asString() + u'=' +
                      (v.isNull() ? QStringLiteral("-") : QString::number(v.asFloat()));
    }
    return textos;
}

// Members are destroyed in reverse order of declaration, so the temporary installation outlives
// the TDM opened on it, and the report recorder outlives the modules that tests hold as locals.
// The database is added before the TDM is created, and the CADCLI row for 2024 is there before a
// module runs.
class Quadro06Test : public ::testing::Test {
protected:
    Quadro06Test() {
        m_installation.addDatabase(2024);
        m_dm = std::make_unique<TDM>();
        insertRow(conexao(), s("CADCLI"), {{s("EMPRESA"), 1}, {s("MEXER"), s("2024")}});
    }

    dataset::Connection& conexao() { return m_dm->Conexao; }

    void pacote(std::initializer_list<LinhaAnexo8> linhas, bool semAcumulado = false) {
        QList<dataset::FieldDef> campos{{s("LINHA_QJ"), dataset::FieldType::Integer},
                                        {s("SEQ"), dataset::FieldType::Integer},
                                        {s("NOME"), dataset::FieldType::String, 100}};
        // The field definition and the value are left out together, here and in the row loop.
        // Dropping just one of them would give rows whose values no longer line up with the
        // columns.
        if (!semAcumulado)
            campos.append({s("ACUMULADO"), dataset::FieldType::Float});
        QList<QVariantList> rows;
        for (const LinhaAnexo8& l : linhas) {
            QVariantList r{l.linha, l.seq, s(l.nome)};
            if (!semAcumulado)
                r.append(l.acumulado);
            rows.append(r);
        }
        test::GravaPacote(*m_dm, CaminhoPacote(QString::fromUtf16(kPacoteAnexo08)), campos, rows);
    }

    std::unique_ptr<TDMQuadro06_073_2018> modulo() {
        ContextoModulo c;
        // The context takes plain pointers to the fixture's connection and report recorder, so a
        // module must not be kept beyond the test that asked for it.
        c._Conexao = &conexao();
        c._Exercicio = s("2024");
        c.relatorios = &m_relatorios;
        return std::make_unique<TDMQuadro06_073_2018>(c);
    }

    // A fund deduction (40), and a nursery payment of the fund's other
    // kind in the exercise (15) with one of the year before.
    void despesas() {
        const struct {
            int ficha;
            const char *tipo, *creche, *cfpro;
            double vadem;
        } fichas[] = {{1, "FM", "N", "12.361.0001", 40}, {2, "FO", "S", "12.365.0002", 90}};
        for (const auto& f : fichas) {
            insertRow(conexao(), s("DESDIS"),
                      {{s("FICHA"), f.ficha},
                       {s("RPROC"), s("N")},
                       {s("TIPO"), s(f.tipo)},
                       {s("EDCRECHE"), s(f.creche)}});
            insertRow(conexao(), s("DESPES"),
                      {{s("PKEMP"), f.ficha},
                       {s("FICHA"), f.ficha},
                       {s("CFPRO_ANT"), s(f.cfpro)},
                       {s("VADEM"), f.vadem}});
        }
        // Both payments belong to PKEMP 2 and differ in year, which shows that the date filters
        // them: the expected nursery row is 15, not 85. The commitment's own 90 appears in no
        // expected row either.
        insertRow(conexao(), s("RATEIO_PAGAMENTO"),
                  {{s("PKEMP"), 2}, {s("VALOR"), 15}, {s("DTLAN"), QDate(2024, 5, 2)}});
        insertRow(conexao(), s("RATEIO_PAGAMENTO"),
                  {{s("PKEMP"), 2}, {s("VALOR"), 70}, {s("DTLAN"), QDate(2023, 12, 1)}});
    }

    QString textos() const {
        QStringList t;
        // Takes the latest report, so at least one must have been shown. Texts are joined with a
        // bar, which lets an expected string such as "VALOR|FUNDEB|10,00" check that cells are
        // neighbours and in order, not merely present.
        const report::RenderedReport& r = m_relatorios.shown.last().report;
        for (qsizetype i = 0; i < r.pageCount(); ++i)
            t += r.pageTexts(i);
        return t.join(u'|');
    }

    test::TempInstallation m_installation{2024};
    std::unique_ptr<TDM> m_dm;
    ui::DialogRecorder m_dialogs;
    report::RecordingReportService m_relatorios;
};

TEST_F(Quadro06Test, RegroupsTheAnnex8LinesIntoTheFourBlocks) {
    despesas();
    pacote({
        {3, 1, "IPTU", 100},        {4, 2, "IPTU multas", 50},    {7, 3, "IPTU dívida", 50},
        {9, 4, "ITBI", 100},        {5, 5, "Dívida", 30},         {11, 6, "Dívida ITBI", 20},
        {33, 7, "FPM", 400},        {33, 8, "FPM 2", 100},        {36, 9, "ICMS", 150},
        {2, 10, "Fora", 999},       {52, 48, "Fora de B", 11},    {52, 49, "FUNDEB", 10},
        {54, 60, "Destinado", 300}, {61, 55, "Recebido", 400},    {62, 50, "Ajustado", 350},
        {63, 70, "União", 20},      {65, 1, "Fora de B", 7},      {68, 80, "Magistério", 280},
        {69, 81, "Infantil", 100},  {70, 82, "Fundamental", 180}, {82, 90, "Infantil", 120},
        {83, 91, "FUNDEB", 80},     {84, 92, "Impostos", 40},     {85, 93, "Fundamental", 200},
        {86, 94, "FUNDEB", 150},    {87, 95, "Impostos", 50},     {91, 96, "Outros", 10},
        {99, 97, "Cancelados", 5},  {98, 98, "Inscritos", 15},    {50, 99, "Convênios", 10},
    });
    const auto q = modulo();
    // The expected row 22 of block D equals 650 - 50 + 15 = 615, and against the tax total of 1000
    // it gives the 61.5 of row 24. A change to one amount of the packet can therefore move several
    // rows at once.
    q->Imprimir();

    // T = 1000: 25% is 250; a line twice adds both, a line of no row adds nothing.
    EXPECT_EQ(valores(q->CdsBlocoA), (QStringList{s("1=200"), s("2=100"), s("3=0"), s("4=0"), s("5=50"),
                                                  s("6=0"), s("7=500"), s("8=150"), s("9=0"), s("10=0"),
                                                  s("11=0"), s("12=0"), s("13=1000"), s("14=250")}));
    // Line 52 only for its SEQ 49, lines 54 to 64 whole, by SEQ; R = 350 - 300.
    QStringList b;
    for (q->CdsBlocoB.first(); !q->CdsBlocoB.eof(); q->CdsBlocoB.next())
        b << q->CdsBlocoB.fieldByName(u"LINHA_QJ").asString();
    EXPECT_EQ(b, (QStringList{s("52"), s("62"), s("61"), s("54"), s("63")}));
    EXPECT_EQ(q->RESULTADO_TRANSFERENCIA_FUNDEB, 50);
    // Deductions 40; (280 - 40) / 400 = 60%.
    EXPECT_EQ(valores(q->CdsBlocoC), (QStringList{s("1=280"), s("2=100"), s("3=180"), s("4=40"), s("5=40"),
                                                  s("6=240"), s("7=400"), s("8=60")}));
    // S1 650 and S2 50; the exercise's nursery payment 15; R > 0 goes to 2.2.
    EXPECT_EQ(valores(q->CdsBlocoD),
              (QStringList{s("1=650"), s("2=120"), s("3=80"),  s("4=40"),   s("5=15"),    s("6=200"),
                           s("7=150"), s("8=50"),  s("9=0"),   s("10=0"),   s("11=10"),   s("12=50"),
                           s("13=0"),  s("14=50"), s("15=20"), s("16=0"),   s("17=5"),    s("18=15"),
                           s("19=0"),  s("20=10"), s("21=0"),  s("22=615"), s("23=1000"), s("24=61.5")}));

    ASSERT_EQ(m_relatorios.shown.size(), 1);
    const QString todos = textos();
    for (const char* trecho :
         {"QUADRO Nº 6 - DEMONSTRATIVO DAS RECEITAS E DESPESAS COM MANUTENÇÃO E DESENVOLVIMENTO DO ENSINO",
          "BLOCO A - RECEITAS DO ENSINO|RECEITAS DE IMPOSTOS E TRANSFERÊNCIAS CONSTITUCIONAIS E "
          "LEGAIS|VALOR|Imposto sobre a Propriedade Predial e Territorial Urbana - IPTU|200,00",
          "TOTAL DOS IMPOSTOS E TRANSFERÊNCIAS (I)|1.000,00",
          "BLOCO B - RESULTADO DO FUNDEB|RECEITAS DO FUNDEB|VALOR|FUNDEB|10,00|Ajustado|350,00",
          "Resultado Líquido da Transferência do FUNDEB|50,00|BLOCO C",
          "5. PERCENTUAL APLICADO NA MDE ((3/4) x 100)|61,50"})
        EXPECT_TRUE(todos.contains(s(trecho))) << trecho << "\n" << todos.toStdString();
}

TEST_F(Quadro06Test, TheFundsResultGoesToOneSideAndZeroDivisorsLeaveThePercentagesEmpty) {
    const struct {
        double destinado, ajustado;
        const char *linha10, *linha14;
    } casos[] = {{300, 350, "10=0", "14=50"}, {10, 5, "10=-5", "14=0"}, {20, 20, "10=0", "14=0"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.linha10);
        pacote({{54, 1, "Destinado", caso.destinado}, {62, 2, "Ajustado", caso.ajustado}});
        const auto q = modulo();
        // With Tag at 1 the blocks are still computed but no report is shown, as the last check of
        // this test confirms after four runs.
        q->Tag = 1;
        q->Imprimir();
        const QStringList d = valores(q->CdsBlocoD);
        EXPECT_EQ(d.at(9), s(caso.linha10));
        EXPECT_EQ(d.at(13), s(caso.linha14));
        EXPECT_EQ(d.at(23), s("24=-"));
        EXPECT_EQ(valores(q->CdsBlocoC).at(7), s("8=-"));
    }
    // A packet without lines 54 and 62: the result is 0.
    pacote({{3, 1, "IPTU", 100}});
    // Here the tax total is 100, so the divisor exists and the percentage is a true 0 instead of
    // null.
    const auto q = modulo();
    q->Tag = 1;
    q->Imprimir();
    EXPECT_EQ(q->RESULTADO_TRANSFERENCIA_FUNDEB, 0);
    EXPECT_EQ(valores(q->CdsBlocoD).at(23), s("24=0"));
    EXPECT_TRUE(m_relatorios.shown.isEmpty());
}

// Two different refusals: an absent packet is answered with a warning dialog and a normal return
// before the blocks are opened, while a packet lacking a field raises Erro. The same module serves
// both calls.
TEST_F(Quadro06Test, WithoutTheStoredAnnex8OrOneOfItsFieldsNothingIsPrinted) {
    const auto q = modulo();
    q->Imprimir();
    EXPECT_EQ(
        m_dialogs.texts(),
        QStringList{s("Para efetuar a importação para o Anexo 11 do Vexa é necessário efetuar a Geração "
                      "do Anexo 8 do RREO (Port.553) para o Bimestre de Referência!!!")});
    EXPECT_EQ(m_dialogs.captions(), QStringList{s("AVISO")});
    EXPECT_FALSE(q->CdsBlocoA.active());

    pacote({{3, 1, "IPTU", 100}}, /*semAcumulado=*/true);
    try {
        q->Imprimir();
        // ADD_FAILURE records a failure without throwing, so the handler below sees just what
        // Imprimir raised.
        ADD_FAILURE() << "printed";
    } catch (const Erro& e) {
        EXPECT_TRUE(e.text().contains(s("não contém o campo ACUMULADO"))) << e.what();
    }
    EXPECT_TRUE(m_relatorios.shown.isEmpty());
}

} // namespace
} // namespace zuvera::resolucao
