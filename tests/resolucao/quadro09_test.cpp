/*
 * Exercises the quadro 9 module through ImportaArquivo and Imprimir: two loose buttons take the
 * place of the screen's, and a recording service keeps each printed report. An import test writes
 * a small XML into a temporary directory, hands its path to the module and reads the stored
 * packages back through DM as rows of text joined with bars. The print tests look at the texts of
 * each recorded page. A test that needs a quadro beforehand calls janeiroDigitado or writes the
 * packages itself; otherwise none is stored when it starts.
 */
#include "data/erros.h"
#include "platform/report/report_service.h"
#include "resolucao/menu_fixture.h"
#include "resolucao/previdencia_fixture.h"
#include "resolucao/quadro09.h"
#include "support/pacotes.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

// The quadro 9 module without its screen: the import of the court's XML and
// the printed statement.
namespace zuvera::resolucao::teste {
namespace {

QString pacote(const char16_t* nome) {
    return CaminhoPacote(QString::fromUtf16(nome));
}

class Quadro09ModuloTest : public MenuTest {
protected:
    Quadro09ModuloTest()
        : dm(&relatorios) {
        dm.Tela.BtnIncluir = &incluir;
        dm.Tela.BtnCancel = &fechar;
        fechar.setEnabled(false);
    }

    // A court file holding quadro 9 with these block A and B month elements.
    QString arquivo(const QByteArray& blocoA, const QByteArray& blocoB = {}, const QByteArray& outros = {}) {
        // The counter gives each call a new name, q1.XML and then q2.XML, so no case reads what an
        // earlier one wrote.
        const QString caminho = m_pasta.filePath(QStringLiteral("q%1.XML").arg(++m_arquivos));
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        // No ano element is written here, and imports through this helper still succeed, so a file
        // that does not state its exercise is accepted.
        f.write("<?xml version=\"1.0\"?><contasAnuais><quadro09><quadroDados09><blocoAQ09>" + blocoA +
                "</blocoAQ09><blocoBQ09>" + blocoB + "</blocoBQ09>" + outros +
                "</quadroDados09></quadro09></contasAnuais>");
        return caminho;
    }

    // Block A with January's row holding typed values, as stored.
    void janeiroDigitado() { digitaJaneiro(dm); }

    // One text per stored row, in stored order, so the index picks the month: 0 is January, 1 is
    // February and 12 is the thirteenth salary.
    static QStringList linhas(const char16_t* nome) { return test::LinhasDoPacote(*DM, pacote(nome)); }

    // Declared before dm, whose constructor takes its address. Members are destroyed in reverse
    // order, so the service and both buttons outlive the module that points to them.
    report::RecordingReportService relatorios;
    QPushButton incluir;
    QPushButton fechar{QStringLiteral("Cancelar")};
    TDMQuadro09_073_2018 dm;
    QTemporaryDir m_pasta;
    int m_arquivos = 0;
};

// The expected rows read month, base, retained, accounted, benefits paid, collected, due date and
// transfer date. The typed January holds base 9, retained 7, benefits 3 and due date 10/01/2024,
// so one of these values in an expected row means the file left it alone.
TEST_F(Quadro09ModuloTest, MonthValuesFollowTheirRulesAndZerosNeverOverwrite) {
    const struct {
        const char* caso;
        QByteArray mes;
        const char* esperado; // January of block A as stored
    } casos[] = {
        {"retained 0.00 keeps, base 0.00 sets zero",
         "<valorBaseCalculo>0.00</valorBaseCalculo><valorRetido>0.00</valorRetido>",
         "Janeiro|0|7||3||10/01/2024|"},
        {"benefits 0.00 as fourth child sets zero",
         "<valorBaseCalculo>1</valorBaseCalculo><valorRetido>1</valorRetido>"
         "<valorContabilizado>1</valorContabilizado><valorBeneficiosPago>0.00</valorBeneficiosPago>",
         "Janeiro|1|1|1|0||10/01/2024|"},
        {"benefits 0.00 elsewhere keeps",
         "<valorBaseCalculo>1</valorBaseCalculo><valorBeneficiosPago>0.00</valorBeneficiosPago>",
         "Janeiro|1|7||3||10/01/2024|"},
        {"amounts with a point, dates by their positions",
         "<valorBaseCalculo>1234.56</valorBaseCalculo><dataRepasse>2019-02-20</dataRepasse>",
         "Janeiro|1234,56|7||3||10/01/2024|20/02/2019"},
        {"an empty base and an empty date keep theirs",
         "<valorBaseCalculo></valorBaseCalculo><valorRecolhido>5.5</valorRecolhido>"
         "<dataVencimento></dataVencimento>",
         "Janeiro|9|7||3|5,5|10/01/2024|"},
        {"a missing base keeps", "<valorContabilizado>2</valorContabilizado>",
         "Janeiro|9|7|2|3||10/01/2024|"},
        {"a month twice: the later wins for what it carries",
         "<valorBaseCalculo>1</valorBaseCalculo><valorRetido>4</valorRetido></janeiroRetida>"
         "<janeiroRetida><valorBaseCalculo>2</valorBaseCalculo>",
         "Janeiro|2|4||3||10/01/2024|"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Typed afresh for each case, since all of them share one stored quadro: the second leaves
        // benefits at 0, while the third expects the typed 3 again.
        janeiroDigitado();
        // The wrapper supplies the outer tags. The last case closes and reopens janeiroRetida
        // inside its own text, so its file has two Januaries: base 1 with retained 4, then base 2
        // alone, which together store base 2 and retained 4.
        dm.ImportaArquivo(arquivo("<janeiroRetida>" + c.mes + "</janeiroRetida>"));
        EXPECT_EQ(linhas(kPacoteQuadro9A).value(0), QString::fromUtf8(c.esperado));
    }
}

TEST_F(Quadro09ModuloTest, AnImportIntoNoQuadroCreatesItFirstAndTakesNoAgreement) {
    incluir.setEnabled(true);
    dm.ImportaArquivo(arquivo("<salario13Retida><valorBaseCalculo>13</valorBaseCalculo></salario13Retida>"
                              "<outraCoisaRetida><valorBaseCalculo>99</valorBaseCalculo></outraCoisaRetida>",
                              "<fevereiroDevida><valorBaseCalculo>2</valorBaseCalculo>"
                              "<valorDevido>1.5</valorDevido><valorRetido>8</valorRetido></fevereiroDevida>",
                              "<blocoCQ09><parcelamentosCQ09><parcelamentoCQ09><informacoesGeraisCQ09>"
                              "<numeroTermo>1</numeroTermo></informacoesGeraisCQ09></parcelamentoCQ09>"
                              "</parcelamentosCQ09></blocoCQ09>"));
    const QStringList a = linhas(kPacoteQuadro9A);
    // Stops on a wrong size, because a[0] and a[12] would read out of range. All 13 rows are
    // expected although the file fills only one of them.
    ASSERT_EQ(a.size(), 13);
    EXPECT_EQ(a[0], QStringLiteral("Janeiro|||||||")); // the unknown element touches no row
    EXPECT_EQ(a[12], QStringLiteral("13º Salário|13||||||"));
    // In block B the second amount is the one due, so valorDevido 1.5 is stored there as 1,5,
    // while valorRetido 8 has no place in this block and leaves no trace.
    EXPECT_EQ(linhas(kPacoteQuadro9B).value(1), QStringLiteral("Fevereiro|2|1,5|||||"));
    EXPECT_FALSE(DM->XML_DB_EXISTE(pacote(kPacoteQuadro9C)));
    EXPECT_FALSE(DM->XML_DB_EXISTE(pacote(kPacoteQuadro9C2)));
    // The buttons must follow the new quadro: the first goes off, and the second, built disabled
    // with the caption Cancelar, comes on and reads Fechar.
    EXPECT_FALSE(incluir.isEnabled());
    EXPECT_TRUE(fechar.isEnabled());
    EXPECT_EQ(fechar.text(), QStringLiteral("Fechar"));
}

TEST_F(Quadro09ModuloTest, ABadFileNamesWhatIsWrongAndChangesNothing) {
    const struct {
        const char* caso;
        QByteArray conteudo;
        const char* mensagem;
    } casos[] = {
        {"malformed", "<contasAnuais><quadro09>", "não é um XML válido"},
        {"two points", "<janeiroRetida><valorBaseCalculo>1.2.3</valorBaseCalculo></janeiroRetida>",
         "O elemento blocoAQ09/janeiroRetida/valorBaseCalculo do arquivo não aceita o valor \"1.2.3\""},
        {"quadro 8's file",
         "<contasAnuais><ano>2024</ano><quadro08><quadroDados08/></quadro08></contasAnuais>",
         "não tem os dados do Quadro 09 (quadro09/quadroDados09 sob a raiz): nada foi importado!"},
        {"another exercise",
         "<contasAnuais><ano>2025</ano><quadro09><quadroDados09/></quadro09></contasAnuais>",
         "é do exercício 2025, e o exercício aberto é 2024: nada foi importado!"},
        {"impossible date",
         "<janeiroRetida><valorBaseCalculo>1</valorBaseCalculo><dataRepasse>2019-02-30</dataRepasse>"
         "</janeiroRetida>",
         "blocoAQ09/janeiroRetida/dataRepasse do arquivo não tem uma data válida: \"2019-02-30\""},
    };
    // The round without a quadro has to come first, since janeiroDigitado stores one that would
    // still be there afterwards.
    for (bool comQuadro : {false, true}) {
        if (comQuadro)
            janeiroDigitado();
        const QString antes = linhas(kPacoteQuadro9A).join(u'\n');
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.caso) + (comQuadro ? " over a quadro" : " without a quadro"));
            QString caminho;
            // A case that brings its own root is written as it stands, because the helper's
            // wrapper would supply the very quadro09 element that some of these files lack. The
            // other cases are block A elements only.
            if (c.conteudo.startsWith("<contasAnuais>")) {
                caminho = m_pasta.filePath(QStringLiteral("ruim.XML"));
                // Opening for writing truncates, so ruim.XML holds only the current case, and the
                // end of this scope closes it before the import reads it.
                QFile f(caminho);
                f.open(QIODevice::WriteOnly);
                f.write(c.conteudo);
            } else {
                // A good month first: the bad one after it must not let it in.
                caminho = arquivo(
                    "<fevereiroRetida><valorBaseCalculo>5</valorBaseCalculo></fevereiroRetida>" + c.conteudo);
            }
            try {
                dm.ImportaArquivo(caminho);
                ADD_FAILURE() << "imported";
            } catch (const Erro& e) {
                EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(c.mensagem)))
                    << e.mensagem().toStdString();
            }
            EXPECT_EQ(linhas(kPacoteQuadro9A).join(u'\n'), antes);
            // Block B has a package only in the round with a typed quadro, so a failed import may
            // neither create the quadro nor remove it.
            EXPECT_EQ(DM->XML_DB_EXISTE(pacote(kPacoteQuadro9B)), comQuadro);
        }
    }
}

TEST_F(Quadro09ModuloTest, WithoutAQuadroTheStatementCreatesItAndPrintsThreeSections) {
    dm.Imprimir();
    EXPECT_EQ(linhas(kPacoteQuadro9A).size(), 13);
    EXPECT_EQ(linhas(kPacoteQuadro9B).size(), 13);
    ASSERT_EQ(relatorios.shown.size(), 1);
    const report::RenderedReport& r = relatorios.shown.first().report;
    ASSERT_EQ(r.pageCount(), 3);

    const QStringList a = r.pageTexts(0);
    EXPECT_EQ(a.first(), QStringLiteral("QUADRO Nº 09 - DEMONSTRATIVO DE RECOLHIMENTO DAS CONTRIBUIÇÕES "
                                        "PREVIDENCIÁRIAS AO REGIME GERAL DE PREVIÊNCIA SOCIAL (RGPS)"));
    for (const QString& texto :
         {QStringLiteral("Município de:"), QStringLiteral("Exercício de:"), QStringLiteral("2024"),
          QStringLiteral("BLOCO - A"), QStringLiteral("RETIDA"), QStringLiteral("BASE DE CÁLCULO"),
          QStringLiteral("TOTAL")})
        EXPECT_TRUE(a.contains(texto)) << texto.toStdString();
    // Starts at -1, which is also what indexOf returns for a missing text, so an absent January
    // fails the comparison too.
    qsizetype anterior = -1;
    for (const QString& mes : MesesQuadro()) {
        const qsizetype aqui = a.indexOf(mes);
        EXPECT_GT(aqui, anterior) << mes.toStdString(); // in stored order
        anterior = aqui;
    }

    const QStringList b = r.pageTexts(1);
    EXPECT_EQ(b.first(), QStringLiteral("BLOCO - B"));
    EXPECT_TRUE(b.contains(QStringLiteral("CONTRIBUIÇÃO DO MUNICÍPIO (RGPS)")));
    EXPECT_TRUE(b.contains(QStringLiteral("DEVIDA")));
    EXPECT_FALSE(b.contains(QStringLiteral("Município de:")));
    EXPECT_EQ(b.count(QStringLiteral("13º Salário")), 1);

    const QStringList c = r.pageTexts(2);
    EXPECT_EQ(c.first(), QStringLiteral("BLOCO - C"));
    EXPECT_TRUE(c.contains(QStringLiteral("Informações Gerais Sobre o Parcelamento")));
    EXPECT_FALSE(c.contains(QStringLiteral("Termo de Parcelamento Nº"))); // no agreement
}

TEST_F(Quadro09ModuloTest, EachAgreementPrintsWithItsOwnPaymentsAndTotals) {
    test::GravaPacote(*DM, pacote(kPacoteQuadro9C), CamposAcordos(),
                      {{1, QStringLiteral("T-1"), QDate(2024, 3, 1)},
                       {2, QStringLiteral("T-2")},
                       {3, QStringLiteral("T-3")}});
    // The first value is the agreement and the second the payment. Agreement 1 has amounts of 100
    // + 200 + 300 = 600 and balances of 900 + 700 + 400 = 2000; agreement 2 has 7 + 8 = 15 and 3 +
    // 1 = 4. The rows are not grouped by agreement, so the print has to pick out each one's own.
    test::GravaPacote(*DM, pacote(kPacoteQuadro9C2), CamposPagamentos(),
                      {{1, 1, QDate(2024, 4, 10), 100.0, 900.0},
                       {2, 1, {}, 7.0, 3.0},
                       {1, 2, {}, 200.0, 700.0},
                       {1, 3, {}, 300.0, 400.0},
                       {2, 2, {}, 8.0, 1.0}});
    dm.Imprimir();
    ASSERT_EQ(relatorios.shown.size(), 1);
    const report::RenderedReport& r = relatorios.shown.first().report;
    // Block C from the third page on, over as many pages as its agreements take.
    ASSERT_GE(r.pageCount(), 3);
    QStringList c;
    for (qsizetype p = 2; p < r.pageCount(); ++p)
        c += r.pageTexts(p);
    EXPECT_EQ(c.first(), QStringLiteral("BLOCO - C"));
    // Searches from a position onwards and compares whole texts, so 7,00 is not found inside
    // 107,00. A result of -1 means the text does not occur from there on.
    const auto depois = [&c](qsizetype de, const QString& texto) { return c.indexOf(texto, de); };
    const qsizetype t1 = c.indexOf(QStringLiteral("T-1"));
    const qsizetype t2 = c.indexOf(QStringLiteral("T-2"));
    const qsizetype t3 = c.indexOf(QStringLiteral("T-3"));
    ASSERT_GE(t1, 0);
    ASSERT_GT(t2, t1);
    ASSERT_GT(t3, t2);
    EXPECT_TRUE(c.contains(QStringLiteral("Número total deparcelas:")));
    EXPECT_EQ(c.count(QStringLiteral("Discriminação dos Pagamentos")), 3);
    // Agreement 1: its three payments, then the sums of the amounts and the balances.
    EXPECT_GT(depois(t1, QStringLiteral("10/04/2024")), t1);
    const qsizetype total1 = depois(t1, QStringLiteral("600,00"));
    EXPECT_GT(total1, depois(t1, QStringLiteral("300,00")));
    EXPECT_LT(total1, t2);
    EXPECT_EQ(depois(total1, QStringLiteral("2.000,00")), total1 + 1);
    // Agreement 2: its own two; agreement 3: a heading and no payment line.
    EXPECT_GT(depois(t2, QStringLiteral("15,00")), t2);
    EXPECT_LT(depois(t2, QStringLiteral("15,00")), t3);
    // This search runs to the end of block C, so the amount of agreement 1 may not turn up under
    // agreement 3 either.
    EXPECT_EQ(depois(t2, QStringLiteral("100,00")), -1);
    EXPECT_EQ(depois(t3, QStringLiteral("7,00")), -1);
}

} // namespace
} // namespace zuvera::resolucao::teste
