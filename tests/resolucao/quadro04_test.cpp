/*
 * Checks the six sections of TdmQuadro4, from the rows of its datasets to the printed page and the
 * PDF. A temporary installation supplies the database, and the fixture's helpers insert accounts,
 * budget lines, commitments, settlements and payments through the connection of a TDM. A module
 * made on that same connection is then read in one of two ways: abre opens the datasets for every
 * entity, while Imprimir takes a list of entities and also leaves a report in m_relatorios. Rows
 * that a test adds have to be inserted before either of them runs.
 */
#include "data/erros.h"
#include "data/global_data.h"
#include "platform/report/report_output.h"
#include "platform/report/report_service.h"
#include "resolucao/quadro04.h"
#include "support/pdf_text.h"
#include "support/row_builder.h"
#include "support/temp_installation.h"

#include <gtest/gtest.h>
#include <memory>
#include <QDate>
#include <QTemporaryDir>

namespace zuvera::resolucao {
namespace {

using test::insertRow;

QString s(const char* texto) {
    return QString::fromUtf8(texto);
}

// A null pointer becomes a null QVariant, which lets empenho leave CODLO_ANT or TPEM without a
// value.
QVariant opcional(const char* texto) {
    return texto ? QVariant(s(texto)) : QVariant();
}

// Each dataset's rows as "field|field|...", amounts as plain numbers.
QStringList linhas(dataset::DataSet& ds) {
    QStringList textos;
    for (ds.first(); !ds.eof(); ds.next()) {
        QStringList campos;
        for (int i = 0; i < ds.fieldCount(); ++i) {
            const dataset::Field& f = ds.field(i);
            // The field's type decides the form. Amounts go through QString::number, which keeps
            // six significant digits: 110 reads as 110, but a million would read as 1e+06. A
            // missing title or name leaves an empty place between two bars.
            const bool valor =
                f.type() == dataset::FieldType::Float || f.type() == dataset::FieldType::Decimal;
            campos << (valor ? QString::number(f.asFloat()) : f.asString());
        }
        textos << campos.join(u'|');
    }
    return textos;
}

// The lists are compared whole, so the order of the columns counts as well as their names.
QStringList campos(const dataset::DataSet& ds) {
    QStringList nomes;
    for (int i = 0; i < ds.fieldCount(); ++i)
        nomes << ds.field(i).name();
    return nomes;
}

// Two entities' extra-budget accounts, and the unpaid commitments of 2024:
//  - entity 1 carries over from 2019, on unit 0102003, 1000 of which 300 are
//    paid in the exercise, and on unit 0102004 (processed) 200 of which 50
//    are cancelled; both are dated 1 January 2024;
//  - entity 2 carries over 80 from 2022 on a unit without its TABUNIDADE row;
//  - the exercise leaves 450 unpaid of a commitment of entity 1 (300 not
//    liquidated, 150 liquidated) and 60 of one of entity 2; a commitment of
//    type 'RD' and its child are not counted.
class Quadro04Test : public ::testing::Test {
protected:
    Quadro04Test() {
        // The database of 2024 is added before TDM is made, because the inserts below go through
        // TDM's connection.
        m_installation.addDatabase(2024);
        m_dm = std::make_unique<TDM>();
        insertRow(conexao(), s("CADCLI"),
                  {{s("EMPRESA"), 1}, {s("MEXER"), s("2024")}, {s("CLNT1"), s("MUNICÍPIO DE TESTE")}});
        // Closed after the insert, so that the next opening reads the CADCLI row just added.
        DM->qrCliente.close();

        // Entities 1 and 2 hold the same account, so without a restriction their amounts add up:
        // 100 + 10 = 110, 50 + 5 = 55, 30 + 3 = 33 and 120 + 12 = 132.
        conta(1, 1, "113110101", 100, 50, 30, 120);
        conta(2, 2, "113110101", 10, 5, 3, 12);
        conta(0, 1, "113110101", 999, 999, 999, 999); // no account of its own: never counted
        conta(3, 1, "113800001", 7, 0, 0, 7);         // not in the court's chart
        conta(4, 1, "218810101", 200, 80, 60, 220);
        conta(5, 2, "218910101", 40, 0, 10, 30);
        plano("113110101", "Adiantamento de diárias");
        plano("218810101", "Consignações");
        plano("218910101", "Outras obrigações a pagar");
        plano("113200001", "Débitos de tesouraria", "A");

        restos(10, 1, "N");
        restos(11, 1, "S");
        restos(12, 2, "N");
        unidade("0102003", "Hospital");
        unidade("0102004", "Posto de Saúde");
        ficha(100, 1, "S", 10, "0102003");
        ficha(101, 1, "S", 11, "0102004");
        ficha(102, 2, "S", 12, "0201001");
        ficha(200, 1, "N", 0, "0102003");
        ficha(201, 2, "N", 0, "0201001");

        const QDate inicio(2024, 1, 1);
        // 300 of the 1000 are settled and paid within 2024, which puts 300 under BAIXA and leaves
        // 700.
        empenho(1, 100, 2019, inicio, 1000, "0102003");
        liquidacao(1, QDate(2024, 5, 1), 300);
        pagamento(1, QDate(2024, 5, 10), 300);
        empenho(2, 101, 2019, inicio, 200, "0102004");
        // A cancellation is a row of its own with a negative amount and the same year and unit. It
        // counts as 50 under BAIXA, and 200 - 50 leaves 150.
        empenho(3, 101, 2019, QDate(2024, 3, 1), -50, "0102004");
        empenho(4, 102, 2022, inicio, 80, nullptr);
        // Of the 500, 200 are settled and 50 paid: 300 not settled plus 150 settled and unpaid
        // make the 450 that 2024 adds.
        empenho(5, 200, 0, QDate(2024, 6, 1), 500, nullptr);
        liquidacao(5, QDate(2024, 6, 2), 200);
        pagamento(5, QDate(2024, 8, 1), 50);
        empenho(6, 200, 0, QDate(2024, 7, 1), 70, nullptr, "RD");
        // This child is of type OR itself; its parent 6, of type RD, is what keeps it out.
        // Counted, the two would raise 450 to 550.
        empenho(7, 200, 0, QDate(2024, 7, 2), 30, nullptr, "OR", 6);
        empenho(8, 201, 0, QDate(2024, 2, 1), 60, nullptr);
    }

    dataset::Connection& conexao() { return m_dm->Conexao; }

    // saldo is stored as given and not worked out, so the caller keeps it in step, as in 100 + 50
    // - 30 = 120. credito shows up under INCRICAO and debito under BAIXA.
    void conta(int extra, int empresa, const char* balco, double inicial, double credito, double debito,
               double saldo) {
        insertRow(conexao(), s("EXTRA"),
                  {{s("EXTRA"), extra},
                   {s("EMPRESA"), empresa},
                   {s("BALCO_OXB"), s(balco)},
                   {s("SALDO_INICIAL"), inicial},
                   {s("CREDIT"), credito},
                   {s("DEBIT"), debito},
                   {s("SALDO"), saldo}});
    }
    void plano(const char* balco, const char* titulo, const char* tipo = "S") {
        insertRow(conexao(), s("CONPLA_OXB"),
                  {{s("BALCO"), s(balco)}, {s("TITCO"), s(titulo)}, {s("TIPO"), s(tipo)}});
    }
    // The extra-budget record of the unpaid commitments of an entity.
    void restos(int extra, int empresa, const char* processado) {
        insertRow(conexao(), s("EXTRA"),
                  {{s("EXTRA"), extra},
                   {s("EMPRESA"), empresa},
                   {s("BALCO"), s("321110101")},
                   {s("BALCO_OXB"), s("631100000")},
                   {s("RPROC"), s(processado)}});
    }
    void unidade(const char* codlo, const char* nome) {
        insertRow(conexao(), s("TABUNIDADE"), {{s("CODLO"), s(codlo)}, {s("NOME"), s(nome)}});
    }
    // A fichaExtra of 0 stands for no record and is stored as null.
    void ficha(int ficha, int empresa, const char* extra, int fichaExtra, const char* codlo) {
        insertRow(conexao(), s("DESDIS"),
                  {{s("FICHA"), ficha},
                   {s("EMPRESA"), empresa},
                   {s("EXTRA"), s(extra)},
                   {s("FICHA_EXTRA"), fichaExtra ? QVariant(fichaExtra) : QVariant()},
                   {s("CODLO"), s(codlo)}});
    }
    // Zero for anoResto or pai is stored as null. A null ANO_RESTO marks a commitment of the
    // exercise itself, reported under 2024; a filled one gives the year of the line, and
    // CODLO_ANT, where present, gives its unit.
    void empenho(qint64 pkemp, int ficha, int anoResto, const QDate& data, double valor, const char* codloAnt,
                 const char* tipo = "OR", qint64 pai = 0) {
        insertRow(conexao(), s("DESPES"),
                  {{s("PKEMP"), pkemp},
                   {s("FICHA"), ficha},
                   {s("ANO_RESTO"), anoResto ? QVariant(anoResto) : QVariant()},
                   {s("DATAE"), data},
                   {s("VADEM"), valor},
                   {s("CODLO_ANT"), opcional(codloAnt)},
                   {s("TPEM"), opcional(tipo)},
                   {s("PKEMPA"), pai ? QVariant(pai) : QVariant()}});
    }
    // Settlements and payments are tied to their commitment by PKEMP alone, so the number passed
    // has to be that of an empenho row.
    void liquidacao(qint64 pkemp, const QDate& data, double valor) {
        insertRow(conexao(), s("VIEWLIQ"), {{s("PKEMP"), pkemp}, {s("DATAE"), data}, {s("VADEM"), valor}});
    }
    void pagamento(qint64 pkemp, const QDate& data, double valor) {
        insertRow(conexao(), s("RATEIO_PAGAMENTO"),
                  {{s("PKEMP"), pkemp}, {s("DTLAN"), data}, {s("VALOR"), valor}});
    }

    // The module reports to the fixture's recorder, so a test can look at what was shown after
    // Imprimir returns.
    std::unique_ptr<TdmQuadro4> modulo() {
        ContextoModulo c;
        c._Conexao = &conexao();
        c._Exercicio = s("2024");
        c.relatorios = &m_relatorios;
        return std::make_unique<TdmQuadro4>(c);
    }

    // Opens every dataset on its design-time statement, as the annual
    // accounts do.
    static void abre(TdmQuadro4& q) {
        // The period is set before the datasets open, so that they read that year. Closing first
        // makes a dataset that is already open read its rows afresh.
        q.DefinePeriodo(2024);
        for (dataset::DataSet* ds : {&q.cdsAdiantamento, &q.cdsOValores, &q.cdsRPagar, &q.cdsDepositos,
                                     &q.cdsDTesouraria, &q.cdsOObrigacoes}) {
            ds->close();
            ds->open();
        }
    }

    // The order of declaration matters: destruction runs backwards, so the data module goes before
    // the installation that holds its database.
    test::TempInstallation m_installation{2024};
    std::unique_ptr<TDM> m_dm;
    report::RecordingReportService m_relatorios;
};

TEST_F(Quadro04Test, TheDesignTimeStatementsCoverEveryEntityByAccountAndByYearAndUnit) {
    const auto q = modulo();
    abre(*q);

    const QStringList valores{s("INICIAL"), s("INCRICAO"), s("BAIXA"), s("ATUAL")};
    EXPECT_EQ(campos(q->cdsAdiantamento), (QStringList{s("BALCO_OXB"), s("TITCO")} + valores));
    EXPECT_EQ(campos(q->cdsRPagar), (QStringList{s("ANO"), s("CODLO"), s("NOME")} + valores));
    EXPECT_EQ(campos(q->cdsDTesouraria), (QStringList{s("TITCO")} + valores));

    EXPECT_EQ(linhas(q->cdsAdiantamento), QStringList{s("113110101|Adiantamento de diárias|110|55|33|132")});
    // CONPLA_OXB has no row for 113800001, yet the account is listed, with an empty title.
    EXPECT_EQ(linhas(q->cdsOValores), QStringList{s("113800001||7|0|0|7")});
    EXPECT_EQ(linhas(q->cdsDepositos), QStringList{s("218810101|Consignações|200|80|60|220")});
    EXPECT_EQ(linhas(q->cdsOObrigacoes), QStringList{s("218910101|Outras obrigações a pagar|40|0|10|30")});
    // Every amount of the treasury debts is zero: never a line.
    EXPECT_TRUE(linhas(q->cdsDTesouraria).isEmpty());
    // ATUAL = INICIAL + INCRICAO - BAIXA; the year of origin is the
    // carried-over year; the unit without its row has no name.
    EXPECT_EQ(linhas(q->cdsRPagar),
              (QStringList{s("2019|0102003|Hospital|1000|0|300|700"),
                           s("2019|0102004|Posto de Saúde|200|0|50|150"), s("2022|0201001||80|0|0|80"),
                           s("2024|0102003|Hospital|0|450|0|450"), s("2024|0201001||0|60|0|60")}));
}

TEST_F(Quadro04Test, TheChosenEntitiesRestrictTheUnpaidCommitmentsAndEveryAccountSection) {
    const auto q = modulo();
    // Imprimir leaves the datasets open for the chosen entity, and the comparisons below read them
    // in that state.
    q->Imprimir(s("2"));

    EXPECT_EQ(linhas(q->cdsAdiantamento), QStringList{s("113110101|Adiantamento de diárias|10|5|3|12")});
    EXPECT_TRUE(linhas(q->cdsOValores).isEmpty());
    EXPECT_TRUE(linhas(q->cdsDepositos).isEmpty());
    EXPECT_EQ(linhas(q->cdsOObrigacoes), QStringList{s("218910101|Outras obrigações a pagar|40|0|10|30")});
    EXPECT_EQ(linhas(q->cdsRPagar),
              (QStringList{s("2022|0201001||80|0|0|80"), s("2024|0201001||0|60|0|60")}));

    // A module made afresh, as the annual accounts make it, still reads
    // every entity.
    const auto escritor = modulo();
    abre(*escritor);
    // Two lines for 2019, one for 2022 and two for 2024; a leftover restriction to entity 2 would
    // give two.
    EXPECT_EQ(linhas(escritor->cdsRPagar).size(), 5);
}

// A commitment without type is of no type the exclusion names: it adds to
// its year like any other.
TEST_F(Quadro04Test, ACommitmentWithoutTypeIsAnAddition) {
    // In SQL a null compared with 'RD' is neither equal nor different, so a bare inequality would
    // drop this row. Its 40 joins the 450 of the same unit to give 490.
    empenho(9, 200, 0, QDate(2024, 9, 1), 40, nullptr, nullptr);
    const auto q = modulo();
    abre(*q);
    EXPECT_TRUE(linhas(q->cdsRPagar).contains(s("2024|0102003|Hospital|0|490|0|490")))
        << linhas(q->cdsRPagar).join(u'\n').toStdString();
}

TEST_F(Quadro04Test, AListThatIsNotOfWholeNumbersReachesNoStatement) {
    const auto q = modulo();
    // A wrong separator, a letter, a closing parenthesis and a trailing comma. One module takes
    // all four, and cdsRPagar has to be still closed after each refusal.
    for (const char* lista : {"1;3", "1,x", "1) OR (1=1", "2,"}) {
        EXPECT_THROW(q->Imprimir(s(lista)), Erro) << lista;
        EXPECT_FALSE(q->cdsRPagar.active()) << lista;
    }
    // The loop has already required this list to throw; the catch is here to reach the message,
    // which quotes the list as it was given.
    try {
        q->Imprimir(s("1;3"));
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(),
                  s("A lista de entidades \"1;3\" não é válida: informe os números das entidades "
                    "separados por vírgula."));
    }
    EXPECT_TRUE(m_relatorios.shown.isEmpty());
}

TEST_F(Quadro04Test, PrintsTheSixSectionsWithEachYearsSumsOnItsLine) {
    const auto q = modulo();
    q->Imprimir(QString());
    ASSERT_EQ(m_relatorios.shown.size(), 1);
    const report::RenderedReport& r = m_relatorios.shown[0].report;
    EXPECT_EQ(r.name, s("relQuadro4"));
    EXPECT_EQ(r.page.orientation, report::Orientation::Landscape);
    QStringList textos;
    for (qsizetype i = 0; i < r.pageCount(); ++i)
        textos += r.pageTexts(i);
    // Joined with bars, the texts can be checked together with their order and neighbours; an
    // empty text shows as two bars in a row.
    const QString todos = textos.join(u'|');
    // A year's heading sums its units: for 2019, 1000 + 200 = 1200, 300 + 50 = 350 and 700 + 150 =
    // 850; for 2024, 450 + 60 = 510.
    for (const char* trecho :
         {"QUADRO Nº 4|MUNICÍPIO DE TESTE|DEMONSTRAÇÃO DA ORIGEM E APLICAÇÃO DE RECURSOS NÃO CONSIGNADOS NO "
          "ORÇAMENTO|Títulos|SALDO DO EXERCÍCIO ANTERIOR (a)|MOVIMENTO DO EXERCÍCIO|SALDO PARA O "
          "EXERCÍCIO SEGUINTE (a+ b - c)|INSCRIÇÃO (b)|BAIXA (c)|APLICAÇÕES",
          "|APLICAÇÕES (CONTAS DO ATIVO)|ADIANTAMENTOS|Adiantamento de diárias|110,00|55,00|33,00|132,00|"
          "OUTROS VALORES||7,00|0,00|0,00|7,00|ORIGENS (CONTAS DO PASSIVO)|RESTOS A PAGAR|",
          "|EXERCÍCIO:|2019|1.200,00|0,00|350,00|850,00|0102003|Hospital|1.000,00|0,00|300,00|700,00|"
          "0102004|Posto de Saúde|200,00|0,00|50,00|150,00|EXERCÍCIO:|2022|80,00|0,00|0,00|80,00|0201001||",
          "|EXERCÍCIO:|2024|0,00|510,00|0,00|510,00|",
          "|DEPÓSITOS|Consignações|200,00|80,00|60,00|220,00|DÉBITOS DE TESOURARIA|OUTRAS OBRIGAÇÕES|"
          "Outras obrigações a pagar|40,00|0,00|10,00|30,00"})
        EXPECT_TRUE(todos.contains(s(trecho))) << trecho << "\n" << todos.toStdString();

    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(s("quadro4.pdf"));
    report::writePdf(r, pdf, m_relatorios.shown[0].settings);
    const QString texto = test::pdfText(pdf);
    qsizetype onde = 0;
    for (const char* titulo :
         {"QUADRO Nº 4", "MUNICÍPIO DE TESTE", "ADIANTAMENTOS", "OUTROS VALORES", "RESTOS A PAGAR",
          "EXERCÍCIO:", "DEPÓSITOS", "DÉBITOS DE TESOURARIA", "OUTRAS OBRIGAÇÕES"}) {
        // Each search starts where the last title was found, so the titles have to follow in this
        // order. A missing title gives -1 and fails, and max then keeps the old position for the
        // next one.
        const qsizetype achado = texto.indexOf(s(titulo), onde);
        EXPECT_GE(achado, onde) << titulo << "\n" << texto.toStdString();
        onde = std::max(onde, achado);
    }
}

// A year's heading never ends a page with its units on the next: 2023's
// thirty units would begin at the foot of the first page, and start the
// second page with their heading instead.
TEST_F(Quadro04Test, EachYearsGroupIsKeptOnOnePage) {
    for (int i = 1; i <= 30; ++i) {
        // rightJustified pads the number to three digits, so 7 gives 0301007.
        const QByteArray codlo = QByteArray("0301") + QByteArray::number(i).rightJustified(3, '0');
        unidade(codlo.constData(), QByteArray("Unidade ").append(QByteArray::number(i)).constData());
        empenho(100 + i, 100, 2023, QDate(2024, 1, 1), 10, codlo.constData());
    }
    const auto q = modulo();
    q->Imprimir(QString());
    ASSERT_EQ(m_relatorios.shown.size(), 1);
    const report::RenderedReport& r = m_relatorios.shown[0].report;
    // The second page is read below, so the test stops here if there is none.
    ASSERT_GE(r.pageCount(), 2);
    const QStringList primeira = r.pageTexts(0);
    const QStringList segunda = r.pageTexts(1);
    // The first page ends with 2022's group; 2023's begins the second.
    EXPECT_TRUE(primeira.contains(s("2022")));
    EXPECT_FALSE(primeira.contains(s("2023"))) << primeira.join(u'|').toStdString();
    // contains compares whole texts, so "Unidade 10" would not pass for "Unidade 1".
    EXPECT_FALSE(primeira.contains(s("Unidade 1")));
    const qsizetype ano = segunda.indexOf(s("2023"));
    // The next line reads the text before the year, so the year may not be the first text of the
    // page.
    ASSERT_GE(ano, 1);
    EXPECT_EQ(segunda.at(ano - 1), s("EXERCÍCIO:"));
    // Finding all thirty units here shows that the group moved whole.
    for (int i = 1; i <= 30; ++i)
        EXPECT_TRUE(segunda.contains(s("Unidade %1").arg(i))) << i;
}

} // namespace
} // namespace zuvera::resolucao
