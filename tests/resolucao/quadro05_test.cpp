/*
 * Checks the additional credits report of TdmQuadro5: decrees by source of funds in blocks A and
 * B, and the way from the initial budget to the final one in block C. creditos fills in budget
 * lines, decrees and changes; Imprimir then fills the datasets and varItem and hands the report to
 * the recorder. The tests read these results after that call, so rows have to be inserted before
 * it. A test that leaves creditos out covers the case without rows.
 */
#include "data/global_data.h"
#include "platform/report/report_output.h"
#include "platform/report/report_service.h"
#include "resolucao/quadro05.h"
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

QVariant opcional(const char* texto) {
    return texto ? QVariant(s(texto)) : QVariant();
}

// The named columns alone are compared, in the order given, so a further column in the dataset
// does not disturb a test. Text is trimmed, so padding blanks do not count.
QStringList linhas(dataset::DataSet& ds, std::initializer_list<const char*> nomes) {
    QStringList textos;
    for (ds.first(); !ds.eof(); ds.next()) {
        QStringList campos;
        for (const char* nome : nomes) {
            const dataset::Field& f = ds.fieldByName(s(nome));
            const bool valor =
                f.type() == dataset::FieldType::Float || f.type() == dataset::FieldType::Decimal;
            campos << (valor ? QString::number(f.asFloat()) : f.asString().trimmed());
        }
        textos << campos.join(u'|');
    }
    return textos;
}

class Quadro05Test : public ::testing::Test {
protected:
    Quadro05Test() {
        m_installation.addDatabase(2024);
        m_dm = std::make_unique<TDM>();
        insertRow(conexao(), s("CADCLI"),
                  {{s("EMPRESA"), 1}, {s("MEXER"), s("2024")}, {s("CLNT1"), s("MUNICÍPIO DE TESTE")}});
        // LEI is the number printed in the heading of block A.
        insertRow(conexao(), s("PARAMORC"), {{s("DIA"), s("01")}, {s("LEI"), s("1234")}});
        DM->qrCliente.close();
    }

    dataset::Connection& conexao() { return m_dm->Conexao; }

    // Initial budget 1000. Decree 101 funds a supplementary credit by an
    // annulment (40) and by revenue excess (30), and reduces the line by 40;
    // decree 102 makes a change of kind 5 (25) on a line of no credit kind;
    // decree 3 opens a special (surplus 100) and an extraordinary credit
    // (credit operation 60) under law 45 of 2024.
    void creditos(bool comReducao) {
        insertRow(conexao(), s("DESORC"), {{s("FICHA"), 50}, {s("DOTAC"), 1000}});
        // A null credito makes the changes of a line supplementary, ES special and EX
        // extraordinary. Block B lists the last two.
        const struct {
            int ficha;
            double dotac;
            const char* credito;
        } fichas[] = {{50, 1000, nullptr}, {51, 0, nullptr}, {52, 0, "ES"}, {53, 0, "EX"}};
        for (const auto& f : fichas)
            insertRow(conexao(), s("DESDIS"),
                      {{s("FICHA"), f.ficha}, {s("DOTAC"), f.dotac}, {s("CREDITO"), opcional(f.credito)}});
        // decreto is the key that DESALD refers to and numero is what the report prints, so key 1
        // appears as decree 101. The key also serves as the day of March in DATAPUB.
        const struct {
            int decreto, numero;
            const char* veiculo;
        } decretos[] = {{1, 101, "Diário Oficial"}, {2, 102, "Jornal"}, {3, 103, "Diário Oficial"}};
        for (const auto& d : decretos)
            insertRow(conexao(), s("CADDECRETO"),
                      {{s("DECRETO"), d.decreto},
                       {s("DECRETONUM"), d.numero},
                       {s("DATAPUB"), QDate(2024, 3, d.decreto)},
                       {s("VEICPUB"), s(d.veiculo)},
                       {s("LEI"), 45},
                       {s("DTLEI"), QDate(2024, 2, 1)}});
        // ie tells the source of the funds: 1 annulment, 2 revenue excess, 3 surplus, 4 credit
        // operation. The reduction of -40 has the same ie as the credit of 40, and its sign sets
        // it apart.
        const struct {
            int ficha, decreto, ie;
            double valor;
        } alteracoes[] = {{50, 1, 1, 40}, {50, 1, 2, 30},  {50, 1, 1, -40},
                          {51, 2, 5, 25}, {52, 3, 3, 100}, {53, 3, 4, 60}};
        // Without comReducao just the -40 drops out. The 40 funded by an annulment stays, so the
        // credits still come to 255.
        for (const auto& a : alteracoes)
            if (comReducao || a.valor > 0)
                insertRow(conexao(), s("DESALD"),
                          {{s("FICHA"), a.ficha},
                           {s("DECRETO"), a.decreto},
                           {s("IE"), a.ie},
                           {s("VALOR"), a.valor}});
    }

    std::unique_ptr<TdmQuadro5> modulo() {
        ContextoModulo c;
        c._Conexao = &conexao();
        c._Exercicio = s("2024");
        c.relatorios = &m_relatorios;
        return std::make_unique<TdmQuadro5>(c);
    }

    // Reads the latest report, so Imprimir has to have run first: last() needs a list that is not
    // empty.
    QString textos() const {
        QStringList t;
        const report::RenderedReport& r = m_relatorios.shown.last().report;
        for (qsizetype i = 0; i < r.pageCount(); ++i)
            t += r.pageTexts(i);
        return t.join(u'|');
    }

    test::TempInstallation m_installation{2024};
    std::unique_ptr<TDM> m_dm;
    report::RecordingReportService m_relatorios;
};

TEST_F(Quadro05Test, DecreesBySourceOfFundsAndTheAllowanceFromTheInitialBudgetToTheFinalOne) {
    creditos(true);
    const auto q = modulo();
    q->Imprimir();

    // One line per decree with both of its sources; no reduction and no
    // change of kind 5 in blocks A and B.
    EXPECT_EQ(linhas(q->cdsQuadro5A,
                     {"DECRETO", "DATAPUB", "VEICPUB", "SUPERAVIT", "EXCESSO", "ANULACAO", "OPERACAO"}),
              QStringList{s("101|01/03/2024|Diário Oficial|0|30|40|0")});
    // Decree 103 gives two lines because it opens two kinds of credit. 45/2024 joins the number of
    // the law to the year of its date.
    EXPECT_EQ(linhas(q->cdsQuadro5B,
                     {"LEI", "DECRETO", "TIPOCREDITO", "SUPERAVIT", "EXCESSO", "ANULACAO", "OPERACAO"}),
              (QStringList{s("45/2024|103|ESPECIAL|100|0|0|0"), s("45/2024|103|EXTRAORDINÁRIO|0|0|0|60")}));
    // (2) counts kind 5 and the supplementary credit the line of no kind;
    // the reduction is only (3); (4) = 1000 + 255 - 40.
    EXPECT_EQ(q->varItem, (std::array<double, 7>{1000, 255, 95, 100, 60, -40, 1215}));

    EXPECT_EQ(m_relatorios.shown.size(), 1);
    const QString todos = textos();
    for (const char* trecho :
         {"QUADRO Nº 5|MUNICÍPIO DE TESTE|CRÉDITOS ADICIONAIS|BLOCO A – DECRETOS DE ABERTURA DE CRÉDITOS "
          "ADICIONAIS SUPLEMENTARES – LEI ORÇAMENTÁRIA ANUAL Nº 1234|DECRETO Nº|",
          "|101|01/03/2024|Diário Oficial|0,00|30,00|40,00|0,00|TOTAL - R$|0,00|30,00|40,00|0,00|BLOCO B – "
          "LEIS",
          "|TOTAL|100,00|0,00|0,00|60,00|BLOCO C – DOTAÇÃO ORÇAMENTÁRIA - MOVIMENTAÇÃO|DESCRIÇÃO|VALOR "
          "(R$)|VALOR (R$)|(1) Orçamento Inicial - LOA|1.000,00|(2) Créditos Adicionais "
          "(2.1+2.2+2.3)|255,00|      2.1 - Créditos Suplementares|95,00|      2.2 - Créditos "
          "Especiais|100,00|"
          "      2.3 -Créditos Extraordinários|60,00|(3) Anulações de Dotações(deduzir)|-40,00|(4) ORÇAMENTO "
          "FINAL APURADO (1+2-3)|1.215,00|Total Contabilizado (Anexo 11 Consolidado)"})
        EXPECT_TRUE(todos.contains(s(trecho))) << trecho << "\n" << todos.toStdString();
    // The two kinds are looked for without the texts that follow them, so this check does not fix
    // their amounts; the dataset comparison above does.
    EXPECT_TRUE(todos.contains(s("|ESPECIAL")) && todos.contains(s("|EXTRAORDINÁRIO")));

    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(s("quadro5.pdf"));
    report::writePdf(m_relatorios.shown[0].report, pdf, m_relatorios.shown[0].settings);
    const QString texto = test::pdfText(pdf);
    qsizetype onde = 0;
    for (const char* titulo : {"QUADRO Nº 5", "MUNICÍPIO DE TESTE", "CRÉDITOS ADICIONAIS", "BLOCO A",
                               "FONTES DE RECURSO", "TOTAL - R$", "BLOCO B", "TIPO DE CRÉDITO", "BLOCO C",
                               "(4) ORÇAMENTO FINAL APURADO", "Total Contabilizado"}) {
        // The search begins at the previous hit, so a title that stands only earlier in the PDF
        // fails just as a missing one does.
        const qsizetype achado = texto.indexOf(s(titulo), onde);
        EXPECT_GE(achado, onde) << titulo << "\n" << texto.toStdString();
        onde = std::max(onde, achado);
    }
}

TEST_F(Quadro05Test, WithoutAnnulmentsTheFinalAllowanceIsTheBudgetAndItsCredits) {
    creditos(false);
    const auto q = modulo();
    q->Imprimir();
    // With nothing to deduct, (3) is 0 and (4) is 1000 + 255 = 1255.
    EXPECT_EQ(q->varItem, (std::array<double, 7>{1000, 255, 95, 100, 60, 0, 1255}));
}

TEST_F(Quadro05Test, WithoutRowsTheBlocksShowTheirHeadingsAndZeros) {
    const auto q = modulo();
    q->Imprimir();
    // No budget line exists here either, so all seven entries have to be zero, the initial budget
    // included.
    EXPECT_EQ(q->varItem, (std::array<double, 7>{}));
    const QString todos = textos();
    // Sums over no rows have to print as 0,00 and not as blanks, with the next block's heading
    // right after them.
    EXPECT_TRUE(todos.contains(s("|TOTAL - R$|0,00|0,00|0,00|0,00|BLOCO B"))) << todos.toStdString();
    EXPECT_TRUE(todos.contains(s("|TOTAL|0,00|0,00|0,00|0,00|BLOCO C"))) << todos.toStdString();
    EXPECT_TRUE(todos.contains(s("(4) ORÇAMENTO FINAL APURADO (1+2-3)|0,00|"))) << todos.toStdString();
}

} // namespace
} // namespace zuvera::resolucao
