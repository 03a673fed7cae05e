/*
 * Exercises the quadro 8 module through its data instead of its screen. Tests write XML files,
 * import them and compare the stored packets before and after, with scripted dialog answers where
 * typed values would be replaced. An import either goes in whole or leaves the stored rows as they
 * were, which is why checks read the packets back instead of trusting the open data sets. The
 * remaining tests post an amount typed into a block and render the statement page by page.
 */
#include "data/erros.h"
#include "platform/report/report_service.h"
#include "resolucao/menu_fixture.h"
#include "resolucao/previdencia_fixture.h"
#include "resolucao/quadro08.h"
#include "support/pacotes.h"

#include <QFile>
#include <QTemporaryDir>
#include <sys/resource.h>

// The quadro 8 module without its screen: the import of the court's XML and
// the printed statement.
namespace zuvera::resolucao::teste {
namespace {

QString pacote(const char16_t* nome) {
    return CaminhoPacote(QString::fromUtf16(nome));
}

// The report recorder is declared before the module because the module's constructor receives its
// address; reversing the two would also destroy the recorder first.
class Quadro08ModuloTest : public MenuTest {
protected:
    Quadro08ModuloTest()
        : dm(&relatorios) {}

    // A court file holding quadro 8 with these block A and B month elements.
    QString arquivo(const QByteArray& informacoes, const QByteArray& blocoA, const QByteArray& blocoB = {}) {
        // The counter gives every call its own file name, so a file made earlier in a test can be
        // imported again later. There is no ano element in these files, and the import accepts a
        // file that names no exercise. The QFile closes on return, before the caller opens the
        // path.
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

    // Reads the stored packet, not the module's data set, so it shows what was really saved. The
    // fields after the name are base, retained, accounted and benefits amounts, one more field,
    // then the due date and the transfer date. The typed row is "Janeiro|9|7||3||10/01/2024|".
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
        // Typing January again gives each case the same starting row; otherwise a value kept in
        // one case would really be a leftover of the case before it.
        janeiroDigitado();
        m_dialogs.answer(ui::ModalResult::Yes); // the typed January is replaced
        dm.ImportaArquivo(arquivo({}, "<janeiroRetida>" + c.mes + "</janeiroRetida>"));
        EXPECT_EQ(janeiro(), QString::fromUtf8(c.esperado));
        // A scripted Yes left over would mean that the import replaced typed figures without
        // asking.
        EXPECT_EQ(m_dialogs.unansweredScript(), 0);
    }
}

// Months are matched by element name, not by position: the file gives the 13th salary before
// March, and each lands in its own row. A rate of 0.00 leaves its field blank. No answer is
// scripted, because the first import fills empty fields and the second one finds equal values.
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
    // All three packets are captured, so the comparison after the second import would notice a
    // doubled row or a changed value in the rates as well as in either block.
    const QStringList uma{test::LinhasDoPacote(*DM, pacote(kPacoteQuadro8)).join(u'\n'),
                          test::LinhasDoPacote(*DM, pacote(kPacoteQuadro8A)).join(u'\n'),
                          test::LinhasDoPacote(*DM, pacote(kPacoteQuadro8B)).join(u'\n')};
    // The pensioners' rate is also the rate of inactive servants and pensioners.
    EXPECT_EQ(test::LinhasDoPacote(*DM, pacote(kPacoteQuadro8)),
              QStringList{QStringLiteral("12/2019||11|14,5|14,5|||20/01/2019")});
    const QStringList a = test::LinhasDoPacote(*DM, pacote(kPacoteQuadro8A));
    // Twelve months plus the 13th salary. The assertion protects the indexed reads that follow, up
    // to a[12].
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

// Covers three depths of failure: XML that does not parse, an amount that is no number and a date
// that is not in the calendar. For the last two, the message carries the path of the element, so a
// user can find it in the file.
TEST_F(Quadro08ModuloTest, ABadFileNamesWhatIsWrongAndChangesNothing) {
    const struct {
        const char* caso;
        QByteArray conteudo;
        const char* mensagem;
    } casos[] = {
        {"malformed", "<remessa><quadro08>", "não é um XML válido"},
        {"two points", "<janeiroRetida><valorBaseCalculo>1.2.3</valorBaseCalculo></janeiroRetida>",
         "O elemento blocoAQ08/janeiroRetida/valorBaseCalculo do arquivo não aceita o valor \"1.2.3\""},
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
        // Content that brings its own root is written raw, because the helper would wrap it in a
        // complete document and it would no longer be malformed.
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
        // Compares the whole of block A, not just January, since the valid February that precedes
        // the bad month is the row a partial import would leave behind.
        EXPECT_EQ(test::LinhasDoPacote(*DM, pacote(kPacoteQuadro8A)).join(u'\n'), antes);
    }
}

// Accepted amounts may use a point or a comma for decimals, and a point for thousands when a comma
// follows: "1.234,56" is stored as 1234,56. Thirteen digits before the decimals is the limit, met
// exactly by 9999999999999.99. The case of 400 nines exceeds what a double can hold, and it gets
// the same message about digits as the one of 16.
TEST_F(Quadro08ModuloTest, AmountsOfTheFileAreTakenExactlyOrRefusedNamingTheElementAndItsLimit) {
    const struct {
        QByteArray valor;
        const char* guardado; // VALOR of January as stored; null when refused
        const char* diz;
    } casos[] = {
        {"1e300", nullptr,
         "não aceita o valor \"1e300\": um valor tem só algarismos, até 13 antes da vírgula"},
        {"NaN", nullptr, "não aceita o valor \"NaN\""},
        {"INF", nullptr, "não aceita o valor \"INF\""},
        {"1234567890123456.78", nullptr, "aceita no máximo 13 dígitos antes da vírgula"},
        {QByteArray(400, '9'), nullptr, "aceita no máximo 13 dígitos antes da vírgula"},
        {"1.234,56", "1234,56", nullptr},
        {"-0,01", "-0,01", nullptr},
        {"9999999999999.99", "9999999999999,99", nullptr},
    };
    for (const auto& c : casos) {
        // Shortened so that the case of 400 digits does not flood the trace.
        SCOPED_TRACE(c.valor.left(20).toStdString());
        dm.CARREGAR_XML();
        const QString antes = janeiro();
        const QString f = arquivo({}, "<janeiroRetida><valorBaseCalculo>" + c.valor +
                                          "</valorBaseCalculo></janeiroRetida>");
        if (c.guardado) {
            // An answer is queued just when January already holds an amount. The refused cases
            // come first, so the row is still blank at "1.234,56" and no question is due there;
            // the next accepted amounts do replace something.
            if (antes != QStringLiteral("Janeiro|||||||"))
                m_dialogs.answer(ui::ModalResult::Yes); // the amount taken before is replaced
            dm.ImportaArquivo(f);
            EXPECT_EQ(janeiro(), QStringLiteral("Janeiro|%1||||||").arg(QString::fromLatin1(c.guardado)));
            continue;
        }
        try {
            dm.ImportaArquivo(f);
            ADD_FAILURE() << "imported";
        } catch (const ErroConversao& e) {
            EXPECT_TRUE(e.mensagem().startsWith(
                QStringLiteral("O elemento blocoAQ08/janeiroRetida/valorBaseCalculo do arquivo ")))
                << e.mensagem().toStdString();
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(c.diz))) << e.mensagem().toStdString();
        }
        EXPECT_EQ(janeiro(), antes);
    }
}

// What a grid cell or a bound box hands over is posted with its row: an
// amount the statement cannot hold is refused there, naming its field.
TEST_F(Quadro08ModuloTest, AnAmountTypedIntoABlockIsTakenExactlyOrRefusedWhenItsRowIsPosted) {
    janeiroDigitado();
    // Read once, before the loop, so the refused cases have to come before the accepted ones. A
    // refused case placed after "1.234,56" would be compared with a row that has since changed.
    const QString antes = janeiro();
    const struct {
        const char* texto;
        const char* guardado;
    } casos[] = {{"1e300", nullptr}, {"NaN", nullptr},        {"INF", nullptr},
                 {"1e16", nullptr},  {"1.234,56", "1234,56"}, {"-0,01", "-0,01"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        dm.CARREGAR_XML();
        dm.CdsBlocoA.first();
        dm.CdsBlocoA.edit();
        // Setting the text is done outside the try block, so the test expects the field to take it
        // and the refusal to come from Gravar, when the row is posted.
        dm.CdsBlocoA.fieldByName(u"RETIDA").setValue(QString::fromLatin1(c.texto));
        if (c.guardado) {
            dm.Gravar();
            EXPECT_EQ(janeiro(),
                      QStringLiteral("Janeiro|9|%1||3||10/01/2024|").arg(QString::fromLatin1(c.guardado)));
            continue;
        }
        try {
            dm.Gravar();
            ADD_FAILURE() << "stored";
        } catch (const ErroConversao& e) {
            EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("O campo \"RETIDA\" de Janeiro ")))
                << e.mensagem().toStdString();
            EXPECT_TRUE(e.mensagem().contains(QStringLiteral("13"))) << e.mensagem().toStdString();
        }
        EXPECT_EQ(dm.CdsBlocoA.state(), dataset::DataSetState::Edit) << "what was typed stays";
        EXPECT_EQ(janeiro(), antes);
        // The refused row is still being edited, so it is cancelled to let the next case load the
        // quadro and start from the stored values.
        dm.CdsBlocoA.cancel();
    }
}

TEST_F(Quadro08ModuloTest, AFileOfAnotherExerciseWithoutTheQuadroOrTooLargeIsRefusedAndChangesNothing) {
    // Uses EXPECT_TRUE because the lambda returns a value, and the fatal ASSERT macros work just
    // in functions returning void. WriteOnly truncates, so a name can be used again.
    const auto escreve = [this](const QString& nome, const QByteArray& conteudo) {
        const QString caminho = m_pasta.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return caminho;
    };
    // A complete and valid quadro 8 block. Wrapped under the root with ano 2023 it is refused for
    // the year alone, and used as the root itself it is refused for its position, although the
    // figures are the same.
    const QByteArray janeiro2 =
        "<quadro08><quadroDados08><blocoAQ08><janeiroRetida><valorBaseCalculo>2</valorBaseCalculo>"
        "</janeiroRetida></blocoAQ08></quadroDados08></quadro08>";
    // 300 MB that take no room on the disk and must never be read.
    const QString grande = m_pasta.filePath(QStringLiteral("grande.XML"));
    {
        // The inner scope closes the file before the import looks at it. Growing it with resize
        // leaves a hole instead of written data on file systems that support sparse files.
        QFile f(grande);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<remessa>");
        ASSERT_TRUE(f.resize(qint64(300) * 1024 * 1024));
    }
    const struct {
        QString arquivo;
        QString mensagem;
    } casos[] = {
        {escreve(QStringLiteral("2023.XML"),
                 "<remessa><codigoOrgao>1</codigoOrgao><ano>2023</ano>" + janeiro2 + "</remessa>"),
         QStringLiteral("é do exercício 2023, e o exercício aberto é 2024: nada foi importado!")},
        {escreve(QStringLiteral("q9.XML"),
                 "<remessa><ano>2024</ano><quadro09><quadroDados09/></quadro09></remessa>"),
         QStringLiteral(
             "não tem os dados do Quadro 08 (quadro08/quadroDados08 sob a raiz): nada foi importado!")},
        {escreve(QStringLiteral("justificativa.XML"),
                 "<remessa><quadro08><quadroJustificativa08>NÃO POSSUI INFORMAÇÃO</quadroJustificativa08>"
                 "</quadro08></remessa>"),
         QStringLiteral("não tem os dados do Quadro 08")},
        {escreve(QStringLiteral("raiz.XML"), janeiro2), QStringLiteral("não tem os dados do Quadro 08")},
        {grande, QStringLiteral("tem 300 MB, e o XML de um quadro não passa de 64 MB: nada foi importado!")},
    };
    janeiroDigitado();
    const QString antes = janeiro();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo.toStdString());
        try {
            dm.ImportaArquivo(c.arquivo);
            ADD_FAILURE() << "imported";
        } catch (const ErroArquivo& e) {
            // The message is expected to open with the full path, so the user can tell which file
            // was refused, followed by the reason of each case.
            EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("O arquivo ") + c.arquivo))
                << e.mensagem().toStdString();
            EXPECT_TRUE(e.mensagem().contains(c.mensagem)) << e.mensagem().toStdString();
        }
        EXPECT_EQ(janeiro(), antes);
    }
    // On Linux ru_maxrss is the peak resident size in kilobytes, so the division gives megabytes.
    // It is a peak for the whole process and does not fall again, so one reading after the loop is
    // enough: loading the 300 MB file would have pushed it past 200.
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    EXPECT_LT(uso.ru_maxrss / 1024, 200);

    // The same exercise, or none named, is taken.
    for (const QByteArray& ano : {QByteArray("<ano>2024</ano>"), QByteArray()}) {
        // Both passes begin with the typed January, since the loop types it again at its end. The
        // file's base of 2 replaces the typed 9 each time, so a Yes is needed each time, while the
        // other typed fields stay as they were.
        dm.CARREGAR_XML();
        m_dialogs.answer(ui::ModalResult::Yes);
        dm.ImportaArquivo(escreve(QStringLiteral("bom.XML"), "<remessa>" + ano + janeiro2 + "</remessa>"));
        EXPECT_EQ(janeiro(), QStringLiteral("Janeiro|2|7||3||10/01/2024|"));
        janeiroDigitado();
    }
}

// Just filled fields that would change count as replaced. Base goes from 9 to 10 and benefits from
// 3 to 4, which makes two; the retained 7 equals the stored 7, and February and the rate were
// blank.
TEST_F(Quadro08ModuloTest, TypedFiguresAreReplacedOnlyAfterYesAndTheChangedRowsAreTold) {
    janeiroDigitado();
    const QString antes = janeiro();
    // January's base and retained amount differ from what was typed; February is new.
    const QString f =
        arquivo("<aliquotaServidoresAtivos>11</aliquotaServidoresAtivos>",
                "<janeiroRetida><valorBaseCalculo>10</valorBaseCalculo><valorRetido>7</valorRetido>"
                "<valorBeneficiosPago>4</valorBeneficiosPago></janeiroRetida>"
                "<fevereiroRetida><valorBaseCalculo>5</valorBaseCalculo></fevereiroRetida>");
    m_dialogs.answer(ui::ModalResult::No);
    dm.ImportaArquivo(f);
    ASSERT_EQ(m_dialogs.entries().size(), 1);
    EXPECT_TRUE(m_dialogs.entries().first().question);
    // No is the default button, so confirming the dialog without reading it keeps the typed
    // figures.
    EXPECT_EQ(m_dialogs.entries().first().defaultButton, ui::DialogButton::No);
    EXPECT_EQ(
        m_dialogs.texts(),
        QStringList{QStringLiteral("O arquivo substitui 2 valores já digitados no quadro.\nDeseja substituir "
                                   "os valores digitados pelos do arquivo?")});
    // Declining drops the whole import, including the February amount that would have replaced
    // nothing.
    EXPECT_EQ(janeiro(), antes);
    EXPECT_EQ(test::LinhasDoPacote(*DM, pacote(kPacoteQuadro8A)).value(1),
              QStringLiteral("Fevereiro|||||||"));

    m_dialogs.clear();
    m_dialogs.answer(ui::ModalResult::Yes);
    dm.ImportaArquivo(f);
    EXPECT_EQ(janeiro(), QStringLiteral("Janeiro|10|7||4||10/01/2024|"));
    EXPECT_EQ(test::LinhasDoPacote(*DM, pacote(kPacoteQuadro8A)).value(1),
              QStringLiteral("Fevereiro|5||||||"));
    ASSERT_EQ(m_dialogs.texts().size(), 2);
    // The closing message counts rows, not values: the row of rates, January and February make
    // three.
    EXPECT_EQ(m_dialogs.texts().last(), QStringLiteral("XML carregado: 3 linhas do quadro foram alteradas!"));
    EXPECT_EQ(m_dialogs.entries().last().type, ui::DialogType::Information);

    // Again: nothing is replaced, nothing asked, and the user is told so.
    m_dialogs.clear();
    // The file now matches what is stored, so no answer is scripted and the sole dialog is the
    // notice that nothing changed.
    dm.ImportaArquivo(f);
    EXPECT_EQ(m_dialogs.texts(), QStringList{QStringLiteral("O arquivo não altera nenhum valor do quadro!")});
}

// The payments of the two agreements are stored interleaved, so a report that merely printed them
// in stored order would mix them. The first field of a payment is its agreement, and the last two
// are the amount paid and the remaining balance.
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
    // The letter follows from the page index: page 1 gives A and page 5 gives E. Page 0 holds the
    // title.
    for (qsizetype p = 1; p <= 5; ++p)
        EXPECT_EQ(r.pageTexts(p).first(), QStringLiteral("BLOCO - %1").arg(QChar(char16_t(u'A' + (p - 1)))));

    // Block D: each agreement, its own payments, its own totals.
    const QStringList d = r.pageTexts(4);
    // Finds a cell equal to the whole text at or after a position, or gives -1. Comparing such
    // positions proves the order on the page, not just that a figure is printed.
    const auto depois = [&d](qsizetype de, const QString& texto) { return d.indexOf(texto, de); };
    const qsizetype t1 = d.indexOf(QStringLiteral("T-1"));
    const qsizetype t2 = d.indexOf(QStringLiteral("T-2"));
    ASSERT_GE(t1, 0);
    ASSERT_GT(t2, t1);
    EXPECT_TRUE(d.contains(QStringLiteral("Número total deparcelas:")));
    // Agreement 1 pays 100 + 200 + 300 = 600 with balances of 900 + 700 + 400 = 2000, and
    // agreement 2 pays 7 + 8 = 15 with balances of 3 + 1 = 4. The first total has to appear before
    // T-2, or it would not belong to agreement 1 alone.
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
