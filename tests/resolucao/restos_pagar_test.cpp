/*
 * Checks the three lists of TM23 and its printed report against a test database that the fixture
 * fills for each test with appropriations, entities, creditors, commitments and their dated
 * positions. A test takes a module from modulo(), changes fields where it needs to, then calls
 * Abre before reading Inscritos, Pagos and Cancelados, or calls Imprimir and reads the report from
 * the recording service. Other tests look only at the SQL text or measure the printed column
 * headings.
 */
#include "data/erros.h"
#include "platform/dataset/query.h"
#include "platform/report/rendered_report.h"
#include "platform/report/report_service.h"
#include "resolucao/restos_pagar.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <QDate>
#include <QFontMetricsF>
#include <QImage>

namespace zuvera::resolucao {
namespace {

using Valores = std::vector<std::pair<QString, QVariant>>;

// One exercise of two entities: a commitment of 2024 still unpaid at year
// end, one whose inscribed parts sum below zero, one of the other entity,
// and two carried-over commitments paid and cancelled by 30 June.
class RelacaoRestosTest : public ::testing::Test {
protected:
    RelacaoRestosTest() {
        linha("DESDIS", {{"FICHA", 10},
                         {"DB", 1},
                         {"EMPRESA", 1},
                         {"EXTRA", "N"},
                         {"CODLO", "02.01"},
                         {"FUNCAO", "12"},
                         {"SUBFUNCAO", "361"},
                         {"CFPRO", "12.361.0001.2001"},
                         {"FONINDUSO", "1"},
                         {"FONGRUPO", "500"},
                         {"FONCODIGO", "000"}});
        // Appropriations 20 and 21 hold the carried-over commitments and differ only in RPROC,
        // which decides the column of the result: 103 on 20 is listed as processed, 104 on 21 as
        // not processed.
        linha("DESDIS", {{"FICHA", 20},
                         {"DB", 1},
                         {"EMPRESA", 1},
                         {"EXTRA", "S"},
                         {"BALCO", "321100000"},
                         {"RPROC", "S"}});
        linha("DESDIS", {{"FICHA", 21},
                         {"DB", 1},
                         {"EMPRESA", 1},
                         {"EXTRA", "S"},
                         {"BALCO", "321100000"},
                         {"RPROC", "N"}});
        linha("DESDIS", {{"FICHA", 30}, {"DB", 2}, {"EMPRESA", 2}, {"EXTRA", "N"}, {"CODLO", "01.01"}});
        linha("TABEMPRESA", {{"EMPRESA", 1}, {"NOME", "PREFEITURA MUNICIPAL DE TESTE"}});
        linha("TABEMPRESA", {{"EMPRESA", 2}, {"NOME", "CAMARA MUNICIPAL DE TESTE"}});
        linha("TABFUNCAO", {{"FUNCAO", "12"}, {"FUNCAO_OXB", "12"}});
        linha("TABSUBFUNCAO", {{"SUBFUNCAO", "361"}, {"SUBFUNCAO_OXB", "361"}});
        linha("DESFOR", {{"CODIF", 7}, {"DB", 1}, {"NOME", "FORNECEDOR A"}});
        linha("DESFOR", {{"CODIF", 9}, {"DB", 2}, {"NOME", "FORNECEDOR DA CAMARA"}});

        empenho(1, 10, 1, "OR", 7);
        empenho(2, 10, 1, "OR", 7);
        empenho(5, 30, 2, "OR", 9);
        // Carried-over commitments show their unit and functional code from the _ANT columns and
        // their source from FRI, FRG and FRC. This one has no source parts, so its source is
        // expected to be empty.
        empenho(3, 20, 1, "AN", 7, {{"CODLO_ANT", "03.01"}, {"CFPRO_ANT", "12.361.0003.2003"}});
        // No creditor row: listed all the same. No court code for function 10.
        empenho(4, 21, 1, "OR", 8,
                {{"CODLO_ANT", "03.02"},
                 {"CFPRO_ANT", "10.301.0002.2002"},
                 {"FRI", "1"},
                 {"FRG", "600"},
                 {"FRC", "0001"}});

        const QDate fim(2024, 12, 31), junho(2024, 6, 30);
        // Processed is VALIQ less VAPAG, and not processed is VADEM less VALIQ. Commitment 1 gives
        // 600 - 400 = 200 and 1000 - 600 = 400. Commitment 2 gives 180 - 130 = 50 and 100 - 180 =
        // -80, together -30, which drops it from the list.
        situacao(fim, 1, 1, 7, 1000, 0, 600, 0, 400, 0);  // 200 processed, 400 not
        situacao(fim, 2, 1, 7, 100, 0, 180, 0, 130, 0);   // 50 processed, -80 not: left out
        situacao(fim, 5, 2, 9, 500, 0, 0, 0, 0, 0);       // the other entity
        // Annulments are stored as negative amounts and listed as positive ones, so -120 shows as
        // 120 cancelled. The 50 paid here is not listed among the payments, because the
        // commitment's type is AN.
        situacao(junho, 3, 1, 7, 300, -120, 0, 0, 50, 0); // cancelled, processed
        situacao(junho, 4, 1, 8, 200, -20, 0, 0, 70, 0);  // paid and cancelled, not processed
    }

    void linha(const char* tabela, const Valores& valores) {
        test::insertRow(m_conexao, QString::fromLatin1(tabela), valores);
    }
    // PKEMP doubles as the day of March in DATAE, so it must stay between 1 and 31. The extra
    // columns are appended, not merged, so they should not repeat a column set here.
    void empenho(int pkemp, int ficha, int db, const char* tpem, int codif, Valores extra = {}) {
        Valores v{
            {"PKEMP", pkemp}, {"NEMPG", 100 + pkemp},          {"FICHA", ficha}, {"DB", db}, {"TPEM", tpem},
            {"CODIF", codif}, {"DATAE", QDate(2024, 3, pkemp)}};
        v.insert(v.end(), extra.begin(), extra.end());
        linha("DESPES", v);
    }
    void situacao(const QDate& data, int pkemp, int db, int codif, double vadem, double vademAnula,
                  double valiq, double valiqAnula, double vapag, double vapagAnula) {
        // NEMPG uses the same 100 + pkemp as empenho, so that both rows of a commitment carry one
        // number; change the two together.
        linha("TESTE_SITUACAO_COM_ANULACAO", {{"DATA", data},
                                              {"PKEMP", pkemp},
                                              {"NEMPG", 100 + pkemp},
                                              {"DB", db},
                                              {"CODIF", codif},
                                              {"VADEM", vadem},
                                              {"VADEMANULA", vademAnula},
                                              {"VALIQ", valiq},
                                              {"VALIQANULA", valiqAnula},
                                              {"VAPAG", vapag},
                                              {"VAPAGANULA", vapagAnula}});
    }

    // Each row as "NEMPG|UNIDADE|FONTE|FUNCIONAL|DESFORNOME|processed|unprocessed".
    static QStringList linhas(const report::TableRowSource& fonte, const QString& proc,
                              const QString& naoProc) {
        // Walking the rows moves the source's own cursor, which the const reference does not
        // allow. Starting with first() gives all the rows even if the source was read before.
        auto& rows = const_cast<report::TableRowSource&>(fonte);
        QStringList textos;
        for (rows.first(); !rows.eof(); rows.next()) {
            QStringList campos;
            for (const char* c : {"NEMPG", "UNIDADE", "FONTE", "FUNCIONAL", "DESFORNOME"})
                campos << rows.value(QLatin1String(c)).toString();
            // QString::number keeps six significant digits, so 200.0 reads 200, but 1234567 would
            // read 1.23457e+06. A null amount reads 0.
            campos << QString::number(rows.value(proc).toDouble())
                   << QString::number(rows.value(naoProc).toDouble());
            textos << campos.join(QLatin1Char('|'));
        }
        return textos;
    }

    // Starts each test from entity 1 at 30/06/2024, the date of the carried-over positions. The
    // module points to the fixture's connection, so it must not outlive the test. A test that
    // prints has to pass a report service.
    TM23 modulo(report::ReportService* relatorios = nullptr) {
        TM23 m(relatorios, QStringLiteral("Contabilidade"));
        m._Data = QStringLiteral("30/06/2024");
        m._Empresa = QStringLiteral("1");
        m._Exercicio = QStringLiteral("2024");
        m._Conexao = &m_conexao;
        return m;
    }

    // Must stay ahead of m_conexao, which is built from its parameters and is destroyed before it.
    test::TestDatabase m_banco;
    dataset::Connection m_conexao{m_banco.params()};
};

TEST_F(RelacaoRestosTest, TheThreeSectionsOfTheChosenEntities) {
    TM23 m = modulo();
    m.Abre();
    // Of the three year-end commitments only 101 remains: 102 sums below zero, and 105 belongs to
    // entity 2.
    EXPECT_EQ(linhas(m.Inscritos(), QStringLiteral("INSCR_PROC"), QStringLiteral("INSCR_NAOPROC")),
              QStringList{QStringLiteral("101|02.01|1.500.000|12.361.0001.2001|FORNECEDOR A|200|400")});
    // Type "AN" is no payment; a function without a court code keeps its own.
    EXPECT_EQ(linhas(m.Pagos(), QStringLiteral("PAGO_PROC"), QStringLiteral("PAGO_NAOPROC")),
              QStringList{QStringLiteral("104|03.02|1.600.0001|10.301.0002.2002||0|70")});
    // A source with a part missing is empty, as the suite's tables give it.
    EXPECT_EQ(linhas(m.Cancelados(), QStringLiteral("ANULA_PROC"), QStringLiteral("ANULA_NAOPROC")),
              (QStringList{QStringLiteral("103|03.01||12.361.0003.2003|FORNECEDOR A|120|0"),
                           QStringLiteral("104|03.02|1.600.0001|10.301.0002.2002||0|20")}));
}

// A commitment without type is neither a cancellation nor an annulment:
// inscribed and paid like any other.
TEST_F(RelacaoRestosTest, ACommitmentWithoutTypeIsInscribedAndPaidLikeAnyOther) {
    // Written without empenho, which sets TPEM in each row. In SQL a comparison such as TPEM <>
    // 'AN' is not true for a null, so a plain filter on the type would lose these commitments.
    linha(
        "DESPES",
        {{"PKEMP", 6}, {"NEMPG", 106}, {"FICHA", 10}, {"DB", 1}, {"CODIF", 7}, {"DATAE", QDate(2024, 3, 6)}});
    linha("DESPES", {{"PKEMP", 7},
                     {"NEMPG", 107},
                     {"FICHA", 21},
                     {"DB", 1},
                     {"CODIF", 7},
                     {"DATAE", QDate(2024, 3, 7)},
                     {"CODLO_ANT", "03.02"},
                     {"CFPRO_ANT", "10.301.0002.2002"}});
    // Commitment 106 has 100 of its 300 in VALIQ and nothing paid, so 100 is processed and 200 is
    // not. Commitment 107 sits on appropriation 21, so its 40 paid counts as not processed.
    situacao(QDate(2024, 12, 31), 6, 1, 7, 300, 0, 100, 0, 0, 0);
    situacao(QDate(2024, 6, 30), 7, 1, 7, 100, 0, 0, 0, 40, 0);
    TM23 m = modulo();
    m.Abre();
    const QStringList inscritos =
        linhas(m.Inscritos(), QStringLiteral("INSCR_PROC"), QStringLiteral("INSCR_NAOPROC"));
    EXPECT_TRUE(
        inscritos.contains(QStringLiteral("106|02.01|1.500.000|12.361.0001.2001|FORNECEDOR A|100|200")))
        << inscritos.join(u'\n').toStdString();
    const QStringList pagos = linhas(m.Pagos(), QStringLiteral("PAGO_PROC"), QStringLiteral("PAGO_NAOPROC"));
    EXPECT_TRUE(pagos.contains(QStringLiteral("107|03.02||10.301.0002.2002|FORNECEDOR A|0|40")))
        << pagos.join(u'\n').toStdString();
}

TEST_F(RelacaoRestosTest, InscribedAtYearEndWhateverThePositionDateAndEveryEntityWithoutAList) {
    TM23 m = modulo();
    // The position date moves to January, yet the rows of 31/12/2024 are still the ones inscribed.
    // With no entity chosen, 101 and 105 make the two rows, and 102 stays out.
    m._Data = QStringLiteral("31/01/2024");
    m._Empresa.clear();
    m.Abre();
    EXPECT_EQ(m.Inscritos().fieldNames().size(), 8);
    EXPECT_EQ(linhas(m.Inscritos(), QStringLiteral("INSCR_PROC"), QStringLiteral("INSCR_NAOPROC")).size(), 2);
    EXPECT_TRUE(m.Pagos().isEmpty()); // nothing stated for 31 January
}

TEST_F(RelacaoRestosTest, OnlyWholeEntityNumbersReachTheStatements) {
    TM23 m = modulo();
    // The entity list becomes part of the statement's text, so whatever is not a whole number has
    // to drop out. The statements can be built without Abre, so no list is read here.
    m._Empresa = QStringLiteral("1) OR (1=1");
    EXPECT_FALSE(m.sqlInscritos().contains(QStringLiteral("1=1")));
    m._Empresa = QStringLiteral("1,3");
    EXPECT_TRUE(m.sqlPagos().contains(QStringLiteral(" AND C.EMPRESA IN (1,3) ")));
}

TEST_F(RelacaoRestosTest, AnImpossibleDateStopsBeforeReading) {
    TM23 m = modulo();
    // It has the shape of a date but is not in the calendar, as February 2024 ends on the 29th.
    m._Data = QStringLiteral("31/02/2024");
    EXPECT_THROW(m.Abre(), Erro);
}

TEST_F(RelacaoRestosTest, PrintsTheThreeSectionsWithTheJustificationOnlyForModelo23) {
    report::RecordingReportService relatorios;
    TM23 m = modulo(&relatorios);
    // No Abre comes first: the 120,00 checked below shows that Imprimir fetches the rows itself.
    m.Imprimir();
    TM23 q = modulo(&relatorios);
    // Has to come before Imprimir. It is called on a second module, so the first report keeps its
    // justification; the recorded reports follow the print order, 0 with it and 1 without.
    q.OcultaJustificativa();
    q.Imprimir();
    ASSERT_EQ(relatorios.shown.size(), 2);
    const QStringList modelo23 = relatorios.shown[0].report.pageTexts(0);
    for (const char* texto : {"RELAÇÃO CONSOLIDADA DE RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS",
                              "Restos a Pagar Inscritos", "Restos a Pagar Pagos", "Restos a Pagar Cancelados",
                              "Total dos restos a pagar processados e não processados cancelados", "120,00",
                              "Justificativa para os cancelamentos:"})
        EXPECT_TRUE(modelo23.contains(QString::fromUtf8(texto))) << texto;
    const QStringList quadro02 = relatorios.shown[1].report.pageTexts(0);
    EXPECT_FALSE(quadro02.contains(QStringLiteral("Justificativa para os cancelamentos:")));
    EXPECT_FALSE(
        quadro02.contains(QStringLiteral("Justificativa para pendências de exercícios anteriores:")));
    EXPECT_TRUE(quadro02.contains(QStringLiteral("Restos a Pagar Cancelados")));
}

// The heading names the entities and the exercise, and no column heading
// runs into the next one: each fits its column on one line or two.
TEST_F(RelacaoRestosTest, TheHeadingNamesTheEntitiesAndTheExerciseAndNoColumnHeadingOverlaps) {
    report::RecordingReportService relatorios;
    TM23 q = modulo(&relatorios);
    q._Empresa = QStringLiteral("1,2");
    q.OcultaJustificativa();
    q.Imprimir();
    ASSERT_EQ(relatorios.shown.size(), 1);
    const report::RenderedReport& pagina = relatorios.shown[0].report;
    const QStringList textos = pagina.pageTexts(0);
    EXPECT_TRUE(textos.contains(QStringLiteral("PREFEITURA MUNICIPAL DE TESTE; CAMARA MUNICIPAL DE TESTE")))
        << textos.join(u'|').toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("Exercício: 2024 - Posição em 30/06/2024")));

    const QStringList cabecalhos{QStringLiteral("Unidade Orçamentária"),
                                 QStringLiteral("Fonte de Recurso"),
                                 QStringLiteral("Empenho"),
                                 QStringLiteral("Data Inscrição"),
                                 QStringLiteral("Classificação Funcional"),
                                 QStringLiteral("Credor"),
                                 QStringLiteral("Valor Processado"),
                                 QStringLiteral("Valor Não Processado")};
    // At 72 dots an inch, which is 72 / 0.0254 or about 2835 a metre, one unit of the font metrics
    // is one point. Multiplying by 25.4 / 72 then gives millimetres, the unit of p.mm: 36 points
    // are 12.7 mm.
    QImage pontos(1, 1, QImage::Format_RGB32);
    pontos.setDotsPerMeterX(qRound(72 / 0.0254));
    pontos.setDotsPerMeterY(qRound(72 / 0.0254));
    QList<QRectF> colunas;
    for (const report::Primitive& p : pagina.pages[0].primitives) {
        if (p.kind != report::Primitive::Kind::Text || !cabecalhos.contains(p.text))
            continue;
        SCOPED_TRACE(p.text.toStdString());
        const QFontMetricsF medida(report::qtFont(p.font), &pontos);
        // The widest word must fit, and the whole text on at most two lines.
        double palavra = 0;
        for (const QString& w : p.text.split(u' '))
            palavra = std::max(palavra, medida.horizontalAdvance(w) * 25.4 / 72);
        // Lines break between words, so the widest word sets the least width a column may have.
        // The last check allows two lines in all: a column of 20 mm takes up to 40 mm of text.
        EXPECT_LE(palavra, p.mm.width());
        EXPECT_TRUE(p.wordWrap || medida.horizontalAdvance(p.text) * 25.4 / 72 <= p.mm.width());
        EXPECT_LE(medida.horizontalAdvance(p.text) * 25.4 / 72, 2 * p.mm.width());
        colunas.append(p.mm);
    }
    // Eight headings in each of three sections make 24. A heading worded differently is skipped by
    // the loop above, and only this count would notice it.
    ASSERT_EQ(colunas.size(), 3 * cabecalhos.size());
    // Compares each pair once. QRectF::intersects needs a shared area, so neighbouring columns
    // that only touch at an edge pass.
    for (qsizetype i = 0; i < colunas.size(); ++i)
        for (qsizetype j = i + 1; j < colunas.size(); ++j)
            EXPECT_FALSE(colunas[i].intersects(colunas[j])) << i << " " << j;
}

} // namespace
} // namespace zuvera::resolucao
