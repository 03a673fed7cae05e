#include "data/erros.h"
#include "platform/report/report_service.h"
#include "resolucao/menu_fixture.h"
#include "resolucao/previdencia_fixture.h"
#include "resolucao/quadro08.h"
#include "support/pacotes.h"

#include <QFile>
#include <QTemporaryDir>

// The quadro 8 module without its screen: the import of the court's XML and
// the printed statement.
namespace zuvera::resolucao::teste {
namespace {

QString pacote(const char16_t* nome) {
    return CaminhoPacote(QString::fromUtf16(nome));
}

class Quadro08ModuloTest : public MenuTest {
protected:
    Quadro08ModuloTest()
        : dm(&relatorios) {}

    // A court file holding quadro 8 with these block A and B month elements.
    QString arquivo(const QByteArray& informacoes, const QByteArray& blocoA, const QByteArray& blocoB = {}) {
        const QString caminho = m_pasta.filePath(QStringLiteral("q%1.XML").arg(++m_arquivos));
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write("<?xml version=\"1.0\"?><remessa><quadro08><quadroDados08><informacoesQ08>" + informacoes +
                "</informacoesQ08><blocoAQ08>" + blocoA + "</blocoAQ08><blocoBQ08>" + blocoB +
                "</blocoBQ08></quadroDados08></quadro08></remessa>");
        return caminho;
    }

    // Block A with January's row holding typed values, as stored.
    void janeiroDigitado() { digitaJaneiro(dm); }

    QString janeiro() { return test::LinhasDoPacote(*DM, pacote(kPacoteQuadro8A)).value(0); }

    report::RecordingReportService relatorios;
    TDMQuadro08_073_2018 dm;
    QTemporaryDir m_pasta;
    int m_arquivos = 0;
};

TEST_F(Quadro08ModuloTest, MonthValuesFollowTheirRulesAndZerosNeverOverwrite) {
    const struct {
        const char* caso;
        QByteArray mes;
        const char* esperado; // January of block A as stored
    } casos[] = {
        {"retained 0.00 keeps, base 0.00 sets zero",
         "<valorBaseCalculo>0.00</valorBaseCalculo><valorRetido>0.00</valorRetido>",
         "Janeiro|0|7||3||10/01/2024|"},
        {"retained 12.50 sets", "<valorBaseCalculo>100.00</valorBaseCalculo><valorRetido>12.50</valorRetido>",
         "Janeiro|100|12,5||3||10/01/2024|"},
        {"benefits 0.00 as fourth child sets zero",
         "<valorBaseCalculo>1</valorBaseCalculo><valorRetido>1</valorRetido><valorContabilizado>1</"
         "valorContabilizado>"
         "<valorBeneficiosPago>0.00</valorBeneficiosPago>",
         "Janeiro|1|1|1|0||10/01/2024|"},
        {"benefits 0.00 elsewhere keeps",
         "<valorBaseCalculo>1</valorBaseCalculo><valorBeneficiosPago>0.00</valorBeneficiosPago>",
         "Janeiro|1|7||3||10/01/2024|"},
        {"dates by their positions, an empty one keeps",
         "<valorBaseCalculo>1</valorBaseCalculo><dataVencimento></dataVencimento>"
         "<dataRepasse>2019-02-15</dataRepasse>",
         "Janeiro|1|7||3||10/01/2024|15/02/2019"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        janeiroDigitado();
        dm.ImportaArquivo(arquivo({}, "<janeiroRetida>" + c.mes + "</janeiroRetida>"));
        EXPECT_EQ(janeiro(), QString::fromUtf8(c.esperado));
    }
}

TEST_F(Quadro08ModuloTest, TheFileSetsTheRatesAndMonthsWhateverTheirOrderAndTwiceIsOnce) {
    const QString f = arquivo("<leiServidoresAtivos>12/2019</leiServidoresAtivos>"
                              "<aliquotaServidoresAtivos>11.00</aliquotaServidoresAtivos>"
                              "<aliquotaInativosPensionistas>14.5</aliquotaInativosPensionistas>"
                              "<aliquotaContribuicaoOrgao>0.00</aliquotaContribuicaoOrgao>"
                              "<dataRepasse>2019-01-20</dataRepasse>",
                              "<salario13Retida><valorBaseCalculo>13</valorBaseCalculo></salario13Retida>"
                              "<outraCoisaRetida><valorBaseCalculo>99</valorBaseCalculo></outraCoisaRetida>"
                              "<marcoRetida><valorBaseCalculo>3.25</valorBaseCalculo></marcoRetida>",
                              "<fevereiroDevida><valorBaseCalculo>2</valorBaseCalculo>"
                              "<valorDevido>1.5</valorDevido></fevereiroDevida>");
    dm.ImportaArquivo(f);
    const QStringList uma{test::LinhasDoPacote(*DM, pacote(kPacoteQuadro8)).join(u'\n'),
                          test::LinhasDoPacote(*DM, pacote(kPacoteQuadro8A)).join(u'\n'),
                          test::LinhasDoPacote(*DM, pacote(kPacoteQuadro8B)).join(u'\n')};
    // The pensioners' rate is also the rate of inactive servants and pensioners.
    EXPECT_EQ(test::LinhasDoPacote(*DM, pacote(kPacoteQuadro8)),
              QStringList{QStringLiteral("12/2019||11|14,5|14,5|||20/01/2019")});
    const QStringList a = test::LinhasDoPacote(*DM, pacote(kPacoteQuadro8A));
    ASSERT_EQ(a.size(), 13);
    EXPECT_EQ(a[0], QStringLiteral("Janeiro|||||||")); // the unknown element touches no row
    EXPECT_EQ(a[2], QStringLiteral("Março|3,25||||||"));
    EXPECT_EQ(a[12], QStringLiteral("13º Salário|13||||||"));
    EXPECT_EQ(test::LinhasDoPacote(*DM, pacote(kPacoteQuadro8B)).value(1),
              QStringLiteral("Fevereiro|2|1,5|||||"));

    dm.ImportaArquivo(f);
    const QStringList duas{test::LinhasDoPacote(*DM, pacote(kPacoteQuadro8)).join(u'\n'),
                           test::LinhasDoPacote(*DM, pacote(kPacoteQuadro8A)).join(u'\n'),
                           test::LinhasDoPacote(*DM, pacote(kPacoteQuadro8B)).join(u'\n')};
    EXPECT_EQ(duas, uma);
}

TEST_F(Quadro08ModuloTest, ABadFileNamesWhatIsWrongAndChangesNothing) {
    const struct {
        const char* caso;
        QByteArray conteudo;
        const char* mensagem;
    } casos[] = {
        {"malformed", "<remessa><quadro08>", "não é um XML válido"},
        {"two points", "<janeiroRetida><valorBaseCalculo>1.2.3</valorBaseCalculo></janeiroRetida>",
         "blocoAQ08/janeiroRetida/valorBaseCalculo do arquivo não tem um número válido: \"1.2.3\""},
        {"impossible date",
         "<janeiroRetida><valorBaseCalculo>1</valorBaseCalculo><dataRepasse>2019-02-30</dataRepasse></"
         "janeiroRetida>",
         "blocoAQ08/janeiroRetida/dataRepasse do arquivo não tem uma data válida: \"2019-02-30\""},
    };
    janeiroDigitado();
    const QString antes = test::LinhasDoPacote(*DM, pacote(kPacoteQuadro8A)).join(u'\n');
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QString caminho;
        if (c.conteudo.startsWith("<remessa>")) {
            caminho = m_pasta.filePath(QStringLiteral("ruim.XML"));
            QFile f(caminho);
            f.open(QIODevice::WriteOnly);
            f.write(c.conteudo);
        } else {
            // A good month first: the bad one after it must not let it in.
            caminho = arquivo(
                {}, "<fevereiroRetida><valorBaseCalculo>5</valorBaseCalculo></fevereiroRetida>" + c.conteudo);
        }
        try {
            dm.ImportaArquivo(caminho);
            ADD_FAILURE() << "imported";
        } catch (const Erro& e) {
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(c.mensagem))) << e.mensagem().toStdString();
        }
        EXPECT_EQ(test::LinhasDoPacote(*DM, pacote(kPacoteQuadro8A)).join(u'\n'), antes);
    }
}

TEST_F(Quadro08ModuloTest, TheStatementPrintsEachBlockOnItsOwnPageAndEachAgreementWithItsPayments) {
    test::GravaPacote(*DM, pacote(kPacoteQuadro8D), CamposQuadro8Acordos(),
                      {{1, QStringLiteral("T-1")}, {2, QStringLiteral("T-2")}});
    test::GravaPacote(*DM, pacote(kPacoteQuadro8D2), CamposQuadro8Pagamentos(),
                      {{1, 1, {}, 100.0, 900.0},
                       {2, 1, {}, 7.0, 3.0},
                       {1, 2, {}, 200.0, 700.0},
                       {1, 3, {}, 300.0, 400.0},
                       {2, 2, {}, 8.0, 1.0}});
    dm.Imprimir(); // an absent quadro is created and printed empty
    EXPECT_TRUE(DM->XML_DB_EXISTE(pacote(kPacoteQuadro8)));
    ASSERT_EQ(relatorios.shown.size(), 1);
    const report::RenderedReport& r = relatorios.shown.first().report;
    ASSERT_EQ(r.pageCount(), 6); // the title, then blocks A to E
    EXPECT_TRUE(r.pageTexts(0).first().contains(QStringLiteral("PREVIÊNCIA SOCIAL")));
    for (qsizetype p = 1; p <= 5; ++p)
        EXPECT_EQ(r.pageTexts(p).first(), QStringLiteral("BLOCO - %1").arg(QChar(char16_t(u'A' + (p - 1)))));

    // Block D: each agreement, its own payments, its own totals.
    const QStringList d = r.pageTexts(4);
    const auto depois = [&d](qsizetype de, const QString& texto) { return d.indexOf(texto, de); };
    const qsizetype t1 = d.indexOf(QStringLiteral("T-1"));
    const qsizetype t2 = d.indexOf(QStringLiteral("T-2"));
    ASSERT_GE(t1, 0);
    ASSERT_GT(t2, t1);
    EXPECT_TRUE(d.contains(QStringLiteral("Número total deparcelas:")));
    const qsizetype total1 = depois(t1, QStringLiteral("600,00"));
    EXPECT_GT(total1, depois(t1, QStringLiteral("300,00")));
    EXPECT_LT(total1, t2);
    EXPECT_EQ(depois(total1, QStringLiteral("2.000,00")), total1 + 1); // the balances' sum beside it
    EXPECT_GT(depois(t2, QStringLiteral("15,00")), t2);
    EXPECT_GT(depois(t2, QStringLiteral("4,00")), t2);
    EXPECT_EQ(depois(t2, QStringLiteral("100,00")), -1); // no payment of agreement 1 under agreement 2
}

} // namespace
} // namespace zuvera::resolucao::teste
