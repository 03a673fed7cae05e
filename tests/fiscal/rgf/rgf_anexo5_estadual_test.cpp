/*
 * Checks ANEXO_RGF_05 in its state layout for RO, from the source relation to the printed page.
 * The fixture inserts cash and one commitment, stores a relation packet that assigns funding
 * sources to lines, runs the module and reads the rows back by section and outline position. The
 * packet for the exercise must be stored before a run, otherwise the run is blocked and the old
 * rows stay. Further tests render the report and look at the drawn texts and shadings, open the
 * statements on the schema, and compare the older builders with the rule class.
 */
#include "fiscal/annex_store.h"
#include "fiscal/rgf/rgf_anexo5.h"
#include "fiscal/support/annex_fixture.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/data_packet.h"
#include "platform/dataset/database_error.h"
#include "platform/dataset/query.h"
#include "platform/report/report_engine.h"
#include "platform/report/report_layout.h"
#include "platform/report/row_source.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <array>
#include <gtest/gtest.h>
#include <map>
#include <tuple>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rgf;
using namespace zuvera::test::fiscal;
using zuvera::dataset::Connection;
using zuvera::test::insertRow;

namespace {

// The state layout of RO: rows by section and outline position.
using Chave = std::tuple<QString, int, int, int>;
using Valores = std::array<double, 10>;
// Ten zeros, one for each value column.
const Valores kZero{};

// The name depends on the exercise: the runs of 2022 and 2024 look for this packet, and those of
// 2021 for the one below.
const char* const kPacote2022 = "RELACAO_XML_RGF05_SIGAP_2022.XML";
const char* const kPacote2021 = "RELACAO_XML_RGF05_SIGAP.XML";

// A relation packet of the file store: RELACIONAR and the source's parts.
void guardaPacote(Connection& conexao, int pk, const QString& nome, const QList<QStringList>& linhas) {
    // The five fields are filled by position, so a relation row must list its texts in this order:
    // line, use, group, code, detail. An empty detail is stored as an empty text, which the tests
    // use for a source that must be left out.
    zuvera::dataset::DataSet ds;
    ds.createDataSet({{"RELACIONAR", zuvera::dataset::FieldType::String, 2},
                      {"FONINDUSO", zuvera::dataset::FieldType::String, 1},
                      {"FONGRUPO", zuvera::dataset::FieldType::String, 3},
                      {"FONCODIGO", zuvera::dataset::FieldType::String, 3},
                      {"FONRO", zuvera::dataset::FieldType::String, 4}});
    for (const QStringList& l : linhas) {
        ds.append();
        for (int i = 0; i < l.size(); ++i)
            ds.field(i).setValue(l.at(i));
        ds.post();
    }
    ds.mergeChangeLog();
    insertRow(conexao, "XMLFORFILES",
              {{"PK_XMLFORFILES", pk},
               {"NOMEARQUIVO", nome},
               {"ARQUIVO", zuvera::dataset::packet::save(ds)},
               {"DB", 1}});
}

// Line 2 takes sources 500 and 501, line 3 sources 502 and 504; the row of
// 503 has no detail and is left out; 600 is related to no line.
const QList<QStringList> kRelacao = {{"01", "1", "1", "500", "0"},
                                     {"01", "1", "1", "501", "0"},
                                     {"02", "1", "1", "502", "0"},
                                     {"02", "1", "1", "504", "0"},
                                     {"01", "1", "1", "503", ""}};

// A printed detail row: its description, the value texts beside it and
// whether a shading lies under it.
struct LinhaImpressa {
    QString descricao;
    QStringList valores;
    bool sombreada = false;
};

// Works back from the drawn page to table rows. A body text at the left margin with the width of
// the description column starts a row, and whatever else on that page has the same top edge
// belongs to it. A change of the report's margins or column widths can therefore leave this list
// empty without any error here.
QList<LinhaImpressa> impressas(const zuvera::report::Report& rel) {
    using zuvera::report::Primitive;
    const zuvera::report::RenderedReport r = zuvera::report::renderReport(rel);
    QList<LinhaImpressa> linhas;
    for (const auto& pagina : r.pages) {
        for (const Primitive& d : pagina.primitives) {
            // Detail rows are the 4 mm rows of the body; the description starts at the left margin.
            if (d.kind != Primitive::Kind::Text || d.origin != Primitive::Origin::Body || d.mm.left() > 20 ||
                d.mm.width() < 100 || d.mm.width() > 120)
                continue;
            LinhaImpressa l;
            l.descricao = d.text.trimmed();
            for (const Primitive& p : pagina.primitives) {
                // Primitives of one row share their top edge; the tolerance of 0.01 mm only
                // absorbs rounding.
                if (qAbs(p.mm.top() - d.mm.top()) > 0.01)
                    continue;
                // A value must begin at or beyond the right edge of the description, which also
                // keeps the description itself out. Empty texts are passed over, so a row whose
                // values are suppressed ends with an empty list.
                if (p.kind == Primitive::Kind::Text && p.mm.left() >= d.mm.right() - 0.01 &&
                    !p.text.isEmpty())
                    l.valores.append(p.text);
                // A rectangle without a fill is just a frame and does not count as shading.
                if (p.kind == Primitive::Kind::Rectangle && p.fill.isValid())
                    l.sombreada = true;
            }
            linhas.append(l);
        }
    }
    return linhas;
}

class RgfAnexo5Ro : public ::testing::Test {
protected:
    // Cash of the city hall on 500, 501, 503, 600 and a movement of 504 that
    // nets to 0; the chamber's on 500; a commitment of the exercise on 502.
    void dados(int ano) {
        insereCliente(conexao, ano, "RO");
        insertRow(conexao, "TABEMPRESA", {{"EMPRESA", 2}, {"NOME", "CÂMARA MUNICIPAL"}, {"TIPO", 2}});
        // Only source 500 gets a description. The detail rows of the other sources have to do with
        // their bracketed code.
        insertRow(conexao, "FONCODIGO", {{"FONCODIGO", "500"}, {"FONCODIGODESC", "Recursos não Vinculados"}});
        const QDate dia(ano, 3, 1);
        caixa(10, 1, "500", 1000, 0, dia);
        caixa(11, 1, "501", 300, 0, dia);
        caixa(12, 2, "500", 200, 0, dia);
        // This is the chamber's cash on the same source as account 10 of the city hall. It shows
        // whether a run separates the two: 1000 for the executive, 200 for the chamber, 1200 when
        // both are counted together.
        caixa(13, 1, "503", 70, 0, dia);
        caixa(14, 1, "600", 55, 0, dia);
        // Movements of 50 and 50 cancel out. The source still gets a stored detail row, with ten
        // zeros, but the report does not print it.
        caixa(15, 1, "504", 50, 50, dia);
        insertRow(conexao, "DESDIS",
                  {{"FICHA", 20},
                   {"EXTRA", "N"},
                   {"BALCO", "622110101"},
                   {"EMPRESA", 1},
                   {"FONTE_STN", "1.502.0000"},
                   {"FONINDUSO", "1"},
                   {"FONGRUPO", "1"},
                   {"FONCODIGO", "502"},
                   {"FONRO", 0}});
        insertRow(conexao, "DESPES",
                  {{"PKEMP", 200},
                   {"FICHA", 20},
                   {"VADEM", 400},
                   {"DATAE", QDate(ano, 2, 1)},
                   {"FONTE_STN", "1.502.0000"}});
        // Of the 400 committed, 300 is liquidated here and 100 of that is paid below. That leaves
        // 200 liquidated but unpaid and 100 not yet liquidated, the two amounts found in kC.
        insertRow(conexao, "VIEWLIQ", {{"PKEMP", 200}, {"VADEM", 300}, {"DATAE", QDate(ano, 3, 1)}});
        insertRow(conexao, "RATEIO_PAGAMENTO", {{"PKEMP", 200}, {"VALOR", 100}, {"DTLAN", QDate(ano, 4, 1)}});
    }
    // Cash needs three rows joined by the account number: the account with its entity, the detail
    // with its funding source, and the movement. Each call therefore takes an account number of
    // its own. The balance is credi less debit.
    void caixa(int conta, int empresa, const QString& codigo, double credi, double debit, const QDate& dia) {
        insertRow(conexao, "DESCON", {{"CONTA", conta}, {"EMPRESA", empresa}});
        insertRow(conexao, "DESCON_DETALHE",
                  {{"CONTA", conta},
                   {"CONTAD", 1},
                   {"BALCO_OXB", "111110101"},
                   {"FONTE_STN", "1." + codigo + ".0000"},
                   {"FONINDUSO", "1"},
                   {"FONGRUPO", "1"},
                   {"FONCODIGO", codigo},
                   {"FONRO", 0}});
        insertRow(conexao, "ORDCAI",
                  {{"CONTA", conta}, {"CONTAD", 1}, {"CREDI", credi}, {"DEBIT", debit}, {"DTLAN", dia}});
    }
    // The layout defaults to N here, the state layout. An end date left empty is accepted by the
    // runs of 2021 and 2022, while those of 2024 are given the last day of the year.
    ParametrosPeriodo periodo(const QString& tipo, const QDate& fim, const QString& layout = "N") {
        ParametrosPeriodo p;
        p.layoutStn = layout;
        p.tipoEntidade = tipo;
        p.periodo = QStringLiteral("6");
        p.dataFim = fim;
        return p;
    }
    bool calcula(const ParametrosPeriodo& p) {
        modulo = std::make_unique<TDM_RGF_ANEXO5>(conexao, p, registro.contexto());
        return modulo->CALCULA_ANEXO_RGF5(false, false);
    }
    // Reads layout N alone, so a national run on the same database does not disturb the result. A
    // row stored without section or levels gets the key of an empty text and three zeros, which is
    // enough to count it.
    std::map<Chave, QVariantMap> gravadas(const QString& tipo) {
        zuvera::dataset::Query q(conexao);
        q.setSql("SELECT * FROM ANEXO_RGF_05 WHERE TIPO_ENTIDADE = :T AND LAYOUT_STN = 'N'");
        q.paramByName(u"T").setText(tipo);
        q.open();
        std::map<Chave, QVariantMap> linhas;
        for (q.first(); !q.eof(); q.next()) {
            QVariantMap l;
            for (int i = 0; i < q.fieldCount(); ++i)
                l.insert(q.field(i).name(), q.field(i).value());
            const Chave c{l.value("TIPO_RELATORIO").toString(), l.value("NIVEL_1").toInt(),
                          l.value("NIVEL_2").toInt(), l.value("NIVEL_3").toInt()};
            // The map would silently keep only the last of two rows with the same position, so
            // duplicates are reported before the assignment.
            EXPECT_EQ(linhas.count(c), 0u) << "a row stored twice";
            linhas[c] = l;
        }
        return linhas;
    }
    // The numbers of v follow the order of anexo5RgfValueColumns(). The ASSERT on a missing row
    // leaves only this helper, so the test goes on to check its other rows.
    static void confere(const std::map<Chave, QVariantMap>& linhas, const Chave& c, const Valores& v) {
        const std::string onde = std::get<0>(c).toStdString() + " " + std::to_string(std::get<1>(c)) + "." +
                                 std::to_string(std::get<2>(c)) + "." + std::to_string(std::get<3>(c));
        ASSERT_TRUE(linhas.count(c)) << onde;
        const QStringList colunas = anexo5RgfValueColumns();
        for (int i = 0; i < 10; ++i)
            EXPECT_NEAR(linhas.at(c).value(colunas.at(i)).toDouble(), v[i], 1e-9)
                << onde << " " << colunas.at(i).toStdString();
    }
    // Every row of a section not named is 0.
    static void zeros(const std::map<Chave, QVariantMap>& linhas, const QString& secao,
                      const QList<Chave>& salvo) {
        // Goes through the stored rows, not through a list of expected ones: it finds amounts that
        // landed on a wrong line, but a missing row goes unnoticed here and has to be caught by
        // the row counts.
        for (const auto& [c, l] : linhas)
            if (std::get<0>(c) == secao && !salvo.contains(c))
                confere(linhas, c, kZero);
    }

    // The module is declared last and so destroyed first, while the connection it was given still
    // exists.
    zuvera::test::TestDatabase db;
    Connection conexao{db.params()};
    RegistroAnexo registro;
    std::unique_ptr<TDM_RGF_ANEXO5> modulo;
};

// a, b, c, d, e, f, g = a - (b + c + d + e) - f, h, cancelled, i = g - h.
const Valores kA{1000, 0, 0, 0, 0, 0, 1000, 0, 0, 1000};
const Valores kB{300, 0, 0, 0, 0, 0, 300, 0, 0, 300};
const Valores kLinha2{1300, 0, 0, 0, 0, 0, 1300, 0, 0, 1300};
const Valores kC{0, 0, 200, 0, 0, 0, -200, 100, 0, -300}; // 300 liquidated less 100 paid; 400 less 300
// Column by column the sum of kLinha2 and kC: 1300 - 200 = 1100 before the commitments not yet
// liquidated, and 1100 - 100 = 1000 after them.
const Valores kExecutivo{1300, 0, 200, 0, 0, 0, 1100, 100, 0, 1000};
const Valores kCamara{200, 0, 0, 0, 0, 0, 200, 0, 0, 200};
const Valores kAmbos{1500, 0, 200, 0, 0, 0, 1300, 100, 0, 1200};

TEST_F(RgfAnexo5Ro, ComputesTheExecutiveOf2024BySourceOfItsRelation) {
    dados(2024);
    guardaPacote(conexao, 1, kPacote2022, kRelacao);
    ASSERT_TRUE(calcula(periodo("E", {2024, 12, 31}))) << modulo->mensagem().toStdString();

    const auto l = gravadas("E");
    // The four details are sources 500, 501, 502 and 504. Source 503 has cash of 70 but an empty
    // detail in the relation, and 600 has 55 but no relation at all, so neither adds a row or an
    // amount.
    EXPECT_EQ(l.size(), 35u + 4u); // two powers of 17 headings and the general total, four sources
    const QString x = kRestosExecutivo;
    // Details are numbered 10, 20 and so on within their line. Source 500 holds only the city
    // hall's 1000, without the chamber's 200.
    confere(l, {x, 1, 1, 10}, kA);
    confere(l, {x, 1, 1, 20}, kB);
    confere(l, {x, 1, 2, 10}, kC);
    confere(l, {x, 1, 2, 20}, kZero); // 504 nets to 0
    EXPECT_EQ(l.at(Chave{x, 1, 1, 10}).value("DESCRICAO").toString(),
              "     (1.1.500.0000) Recursos não Vinculados");
    EXPECT_TRUE(l.at(Chave{x, 1, 1, 10}).value("CODIGO").isNull());
    confere(l, {x, 1, 1, 0}, kLinha2);
    confere(l, {x, 1, 2, 0}, kC);
    confere(l, {x, 1, 0, 0}, kExecutivo);
    confere(l, {x, 3, 0, 0}, kExecutivo);
    confere(l, {kRestosGeral, 4, 0, 0}, kExecutivo);
    zeros(l, x,
          {{x, 1, 1, 10},
           {x, 1, 1, 20},
           {x, 1, 2, 10},
           {x, 1, 1, 0},
           {x, 1, 2, 0},
           {x, 1, 0, 0},
           {x, 3, 0, 0}});
    zeros(l, kRestosLegislativo, {});
    EXPECT_EQ(l.at(Chave{x, 3, 0, 0}).value("DESCRICAO").toString(), "TOTAL DO PODER EXECUTIVO");
    EXPECT_EQ(l.at(Chave{x, 0, 0, 0}).value("DESCRICAO").toString(), QString(30, u' ') + "PODER EXECUTIVO");

    // The national run of the same data counts every source of the city hall.
    ASSERT_TRUE(calcula(periodo("E", {2024, 12, 31}, "S"))) << modulo->mensagem().toStdString();
    const auto nacional = linhasGravadas(conexao, "SELECT * FROM ANEXO_RGF_05 WHERE LAYOUT_STN = 'S'");
    // The sum is 1425: 503 and 600 count here because no relation is applied, 504 adds 0, and the
    // chamber's 200 stays out.
    EXPECT_EQ(nacional.at(18).value("DISP_CAIXA").toDouble(), 1000 + 300 + 70 + 55);
}

TEST_F(RgfAnexo5Ro, ComputesTheChamberAndTheConsolidatedStatementOf2024ByPower) {
    dados(2024);
    guardaPacote(conexao, 1, kPacote2022, kRelacao);
    ASSERT_TRUE(calcula(periodo("L", {2024, 12, 31}))) << modulo->mensagem().toStdString();
    const auto l = gravadas("L");
    const QString leg = kRestosLegislativo;
    // The 35 headings are stored for a chamber run too, with the executive's section at 0, so only
    // the number of details differs from the run for E.
    EXPECT_EQ(l.size(), 35u + 1u); // the chamber has cash on 500 only
    confere(l, {leg, 1, 1, 10}, kCamara);
    confere(l, {leg, 3, 0, 0}, kCamara);
    confere(l, {kRestosGeral, 4, 0, 0}, kCamara);
    zeros(l, kRestosExecutivo, {});

    ASSERT_TRUE(calcula(periodo("C", {2024, 12, 31}))) << modulo->mensagem().toStdString();
    const auto c = gravadas("C");
    confere(c, {leg, 3, 0, 0}, kCamara);
    confere(c, {kRestosExecutivo, 3, 0, 0}, kExecutivo);
    // Consolidated, the powers still keep separate sections, and only the general total joins
    // them: 1300 + 200 = 1500 in cash and 1000 + 200 = 1200 in the last column.
    confere(c, {kRestosGeral, 4, 0, 0}, kAmbos);
}

TEST_F(RgfAnexo5Ro, ComputesTheConsolidatedStatementOf2022InOneSection) {
    dados(2022);
    guardaPacote(conexao, 1, kPacote2022, kRelacao);
    ASSERT_TRUE(calcula(periodo("C", {}))) << modulo->mensagem().toStdString();
    const auto l = gravadas("C");
    // In 2022 there is no division by power: 16 headings in one section and one detail for each
    // source. Source 500 therefore appears once, with 1000 + 200 = 1200, instead of once under
    // each power.
    EXPECT_EQ(l.size(), 16u + 4u);
    confere(l, {kRestos, 1, 1, 10}, {1200, 0, 0, 0, 0, 0, 1200, 0, 0, 1200});
    confere(l, {kRestos, 1, 1, 20}, kB);
    confere(l, {kRestos, 1, 2, 10}, kC);
    confere(l, {kRestos, 1, 0, 0}, kAmbos);
    confere(l, {kRestos, 3, 0, 0}, kAmbos);
    EXPECT_EQ(l.at(Chave{kRestos, 1, 0, 0}).value("DESCRICAO").toString().toStdString(),
              "TOTAL DOS RECURSOS NÃO VINCULADOS-Contrato de Rateio (I)");
    EXPECT_EQ(l.at(Chave{kRestos, 1, 0, 0}).value("FILTRO").toString(), "SOMA2");
    EXPECT_EQ(l.at(Chave{kRestos, 3, 0, 0}).value("FILTRO").toString(), "SOMA3");
}

// 2021 reads its own packet: with only the packet of 2022 the run is
// refused, naming the packet, and the stored rows stay.
TEST_F(RgfAnexo5Ro, ChoosesThePacketByExerciseAndRefusesARunWithoutIt) {
    dados(2021);
    guardaPacote(conexao, 1, kPacote2022, kRelacao);
    // An earlier result without section or outline levels. It is still the single row found after
    // the blocked run, so the packet must be looked up before the old rows are deleted.
    insertRow(conexao, "ANEXO_RGF_05",
              {{"LAYOUT_STN", "N"}, {"TIPO_ENTIDADE", "E"}, {"BIMESTRE", "6"}, {"DISP_CAIXA", 9.0}});
    EXPECT_FALSE(calcula(periodo("E", {})));
    EXPECT_EQ(modulo->situacao(), SituacaoAnexo::Bloqueado);
    EXPECT_TRUE(modulo->mensagem().contains(kPacote2021)) << modulo->mensagem().toStdString();
    // The refusal is shown to the user exactly once, with the same text that mensagem() returns.
    EXPECT_EQ(registro.dialogs.texts(), QStringList{modulo->mensagem()});
    ASSERT_EQ(gravadas("E").size(), 1u);

    // The relation now names 501 alone, so 500 drops out although it has cash: the line's total is
    // 300, and 501 moves up to position 10, where 500 stood in the test above. The second packet
    // needs its own key next to the one already stored.
    guardaPacote(conexao, 2, kPacote2021, {{"01", "1", "1", "501", "0"}});
    ASSERT_TRUE(calcula(periodo("E", {}))) << modulo->mensagem().toStdString();
    const auto l = gravadas("E");
    confere(l, {kRestos, 1, 1, 10}, kB);
    confere(l, {kRestos, 1, 1, 0}, kB);
    EXPECT_EQ(l.at(Chave{kRestos, 1, 1, 10}).value("DESCRICAO").toString().trimmed(), "(01.501.0000)");
}

TEST_F(RgfAnexo5Ro, RefusesOtherStatesStateLinesBeforeDeletingAnything) {
    insereCliente(conexao, 2021, "SC");
    insertRow(conexao, "ANEXO_RGF_05",
              {{"LAYOUT_STN", "N"}, {"TIPO_ENTIDADE", "E"}, {"BIMESTRE", "6"}, {"DISP_CAIXA", 9.0}});
    EXPECT_FALSE(calcula(periodo("E", {})));
    EXPECT_EQ(modulo->situacao(), SituacaoAnexo::Bloqueado);
    EXPECT_TRUE(modulo->mensagem().contains(kPacote2021)) << modulo->mensagem().toStdString();
    EXPECT_EQ(gravadas("E").size(), 1u);

    // No packet has been stored for either exercise. After the change the message must name the
    // packet of 2022, which shows that the choice follows the client's current exercise and is not
    // kept from the first run.
    conexao.execute("UPDATE CADCLI SET MEXER = '2024', EST = 'RO'");
    EXPECT_FALSE(calcula(periodo("E", {2024, 12, 31})));
    EXPECT_TRUE(modulo->mensagem().contains(kPacote2022)) << modulo->mensagem().toStdString();
    EXPECT_EQ(gravadas("E").size(), 1u);
}

// The report prints the entity type's powers, detail rows with a value and
// the powers' headings without values.
TEST_F(RgfAnexo5Ro, PrintsThePowersOfTheEntityType) {
    dados(2024);
    guardaPacote(conexao, 1, kPacote2022, kRelacao);
    struct Caso {
        const char* tipo;
        QStringList secoes;
        int linhas;
    };
    // The number printed is the headings of the type's sections plus the details with a value. For
    // E that is 17 + 3 although four details are stored, because 504 is all zeros; for C it is 35
    // + 1 + 3 = 39.
    for (const Caso& c : {Caso{"L", {kRestosLegislativo}, 17 + 1}, Caso{"E", {kRestosExecutivo}, 17 + 3},
                          Caso{"C", {kRestosLegislativo, kRestosExecutivo, kRestosGeral}, 35 + 1 + 3}}) {
        ASSERT_TRUE(calcula(periodo(c.tipo, {2024, 12, 31}))) << modulo->mensagem().toStdString();
        zuvera::report::TableRowSource linhas = modulo->linhasImpressas();
        int n = 0;
        QStringList secoes;
        for (linhas.first(); !linhas.eof(); linhas.next(), ++n) {
            // Sections are collected in order of first appearance, so the comparison below also
            // checks that the chamber is printed before the executive and the general total comes
            // last.
            const QString secao = linhas.value("TIPO_RELATORIO").toString();
            if (!secoes.contains(secao))
                secoes.append(secao);
            EXPECT_FALSE(linhas.value("DISP_CAIXA").isNull()) << c.tipo;
        }
        EXPECT_EQ(secoes, c.secoes) << c.tipo;
        EXPECT_EQ(n, c.linhas) << c.tipo;
        int cabecalhos = 0;
        // The loop above has run the source to its end, and the report must print the rows from
        // the first one regardless. The leading blanks of a heading are trimmed by impressas(), so
        // the text starts with PODER; a total starts with TOTAL and is not caught.
        for (const LinhaImpressa& l : impressas(modulo->relatorio(linhas)))
            if (l.descricao.startsWith(QStringLiteral("PODER "))) {
                ++cabecalhos;
                EXPECT_TRUE(l.valores.isEmpty()) << c.tipo << " " << l.descricao.toStdString();
            }
        // The general section has no power heading, so three sections still give only two.
        EXPECT_EQ(cabecalhos, qMin<qsizetype>(c.secoes.size(), 2)) << c.tipo;
    }
}

// RO's state report: headings and totals shaded, a power's heading without
// values, as conditions of each row; other layouts print every row plain.
TEST_F(RgfAnexo5Ro, ShadesTheTotalsAndLeavesThePowersHeadingsWithoutValues) {
    dados(2024);
    const QStringList campos = QStringList{"DESCRICAO", "FILTRO", "TIPO_IMPRESSAO"} + anexo5RgfValueColumns();
    zuvera::report::TableRowSource linhas(campos);
    // The rows are made by hand and not computed, to cover each FILTRO value in one table. The
    // values run from 1 to 10, none of them 0, so a blank cell can only come from the row's
    // condition. The order must match campos.
    const auto linha = [&](const char* descricao, const char* filtro) {
        QVariantList v = {QString::fromUtf8(descricao), QString::fromLatin1(filtro), "1"};
        for (int i = 0; i < anexo5RgfValueColumns().size(); ++i)
            v.append(i + 1.0);
        linhas.append(v);
    };
    linha("PODER LEGISLATIVO", "SOMA0");
    linha("Recursos não vinculados", "SOMA");
    linha("(01.500.0000)", "SQL");
    linha("TOTAL DOS RECURSOS NÃO VINCULADOS", "SOMA2");
    linha("TOTAL DO PODER LEGISLATIVO", "SOMA3");
    linha("TOTAL GERAL DAS DISPONIBILIDADES", "SOMA4");
    // SOMA1 looks like the other totals but must stay plain, which shows that the shading tests
    // for particular values of FILTRO and not for a common beginning.
    linha("Linha de outro tipo", "SOMA1");
    struct Caso {
        const char* uf;
        const char* layout;
        QStringList sombreadas;
        QStringList semValores;
    };
    const Caso casos[] = {
        {"RO",
         "N",
         {"PODER LEGISLATIVO", "Recursos não vinculados", "TOTAL DOS RECURSOS NÃO VINCULADOS",
          "TOTAL DO PODER LEGISLATIVO", "TOTAL GERAL DAS DISPONIBILIDADES"},
         {"PODER LEGISLATIVO"}},
        {"RO", "S", {}, {}},
        {"SC", "N", {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.uf) + c.layout);
        conexao.execute(QStringLiteral("UPDATE CADCLI SET EST = '%1'").arg(QLatin1String(c.uf)));
        // The module is built after the state has been changed, so that it works with the state of
        // this case. The rows are the same each time; only state and layout differ.
        modulo = std::make_unique<TDM_RGF_ANEXO5>(conexao, periodo("C", {2024, 12, 31}, c.layout),
                                                  registro.contexto());
        QStringList sombreadas, semValores;
        const QList<LinhaImpressa> impressasDoCaso = impressas(modulo->relatorio(linhas));
        for (const LinhaImpressa& l : impressasDoCaso) {
            if (l.sombreada)
                sombreadas.append(l.descricao);
            // A row shows either all its values or none; a row with only some of them fails in the
            // other branch.
            if (l.valores.isEmpty())
                semValores.append(l.descricao);
            else
                EXPECT_EQ(l.valores.size(), anexo5RgfValueColumns().size()) << l.descricao.toStdString();
        }
        // Ensures that the rows were recognised at all: with an empty result, the two cases that
        // expect no shading would pass without having tested anything.
        EXPECT_EQ(impressasDoCaso.size(), 7);
        EXPECT_EQ(sombreadas, c.sombreadas);
        EXPECT_EQ(semValores, c.semValores);
    }
}

// Every state statement and every statement of the older builders runs on
// the fixture schema, for every type and power.
class Anexo5RgfEstadualStatements : public ::testing::TestWithParam<int> {};

TEST_P(Anexo5RgfEstadualStatements, RunOnTheSchema) {
    const int ano = GetParam();
    zuvera::test::TestDatabase db;
    Connection conexao(db.params());
    insereCliente(conexao, ano, "RO");
    QList<QStringList> relacao = {{"01", "1", "1", "500", ""}};
    for (int i = 1; i <= 13; ++i)
        relacao.append(
            {QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), "1", "1", "5" + QString::number(i), "0"});
    guardaPacote(conexao, 1, TDmMontaAnexoRgf5::nomeRelacao(ano), relacao);
    // The error is caught for each statement and reported together with its SQL, so one that fails
    // does not hide those after it.
    auto abre = [&](const AnnexStatement& st, const std::string& onde) {
        try {
            abreConsulta(conexao, st);
        } catch (const zuvera::dataset::DatabaseError& e) {
            ADD_FAILURE() << onde << ": " << e.text().toStdString() << "\n" << st.sql.toStdString();
        }
    };
    // The rule class gets the relation handed over in the run, while the module further down is
    // given only the connection. The same rows therefore go both into this list and into the
    // stored packet.
    QList<RelacaoFonte> fontes;
    for (const QStringList& r : relacao)
        fontes.append({r[0], r[1], r[2], r[3], r[4]});
    const QStringList filtrosPoder = {
        QStringLiteral(" AND Y.EMPRESA in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 2) "),
        QStringLiteral(" AND Y.EMPRESA in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO <> 2) ")};
    for (const char* tipo : {"C", "E", "L"}) {
        Anexo5Run r{ano, "N", "RO", tipo, TDmMontaAnexoRgf5::filtroEmpresa(tipo)};
        r.relacao = fontes;
        // From 2023 on a statement is limited to one power, entities of type 2 or all the others,
        // so each line is opened twice. Earlier exercises have no such division and run once with
        // an empty condition.
        for (const QString& poder : ano >= 2023 ? filtrosPoder : QStringList{QString()}) {
            r.FiltroPoder = poder;
            for (int codigo : TDmMontaAnexoRgf5::codigosEstaduais())
                abre(TDmMontaAnexoRgf5::GetFiltroEstadual(r, codigo, {ano, 12, 31}),
                     std::to_string(ano) + tipo + " line " + std::to_string(codigo));
        }
    }
    ParametrosPeriodo p;
    p.layoutStn = QStringLiteral("N");
    p.tipoEntidade = QStringLiteral("E");
    p.dataFim = QDate(ano, 12, 31);
    TDM_RGF_ANEXO5 m(conexao, p);
    // These builders return an empty statement for a code they have no query for, so empty ones
    // are skipped here. The state builders below are opened for each state code without that
    // exception.
    for (int codigo = 1; codigo <= 27; ++codigo) {
        for (auto [nome, st] : {std::pair{"2019", m.retornaSqlRestos2019(codigo)},
                                std::pair{"2021", m.retornaSqlRestos2021(codigo)},
                                std::pair{"consorcio", m.retornaSqlRestosConsorcio2021(codigo)},
                                std::pair{"camara", m.retornaSqlRestosCamara2021(codigo)}})
            if (!st.isEmpty())
                abre(st, std::string(nome) + " line " + std::to_string(codigo));
    }
    for (int codigo : TDmMontaAnexoRgf5::codigosEstaduais()) {
        abre(m.retornaSqlRestosRO2019(codigo), "RO2019 line " + std::to_string(codigo));
        abre(m.retornaSqlRestosCamara2019(codigo), "Camara2019 line " + std::to_string(codigo));
    }
}

// The end of Range is excluded, so the years are 2019 to 2025.
INSTANTIATE_TEST_SUITE_P(LayoutYears, Anexo5RgfEstadualStatements, ::testing::Range(2019, 2026));

// The older builders take the rule class's lines and sums of the same
// exercise and type; montaLinhasRO2019 keeps the blanks of its first heading.
TEST(Anexo5RgfOlderBuilders, RepeatTheRuleClassForEachVariant) {
    zuvera::test::TestDatabase db;
    Connection conexao(db.params());
    insereCliente(conexao, 2021, "RO");
    struct Caso {
        int ano;
        const char* layout;
        const char* tipo;
    };
    for (const Caso& c :
         {Caso{2019, "S", "E"}, Caso{2020, "S", "L"}, Caso{2021, "S", "L"}, Caso{2021, "S", "O"},
          Caso{2021, "S", "C"}, Caso{2020, "N", "E"}, Caso{2021, "N", "C"}}) {
        // The exercise is read from the client row, so it has to be changed before the module is
        // built; the run for the rule class receives the same year directly.
        conexao.execute(QStringLiteral("UPDATE CADCLI SET MEXER = '%1'").arg(c.ano));
        ParametrosPeriodo p;
        p.layoutStn = c.layout;
        p.tipoEntidade = c.tipo;
        TDM_RGF_ANEXO5 m(conexao, p);
        const Anexo5Run r{c.ano, c.layout, "RO", c.tipo, TDmMontaAnexoRgf5::filtroEmpresa(c.tipo)};
        AnnexRows regra = TDmMontaAnexoRgf5::novasLinhas();
        TDmMontaAnexoRgf5::SetLinhasRelatorio(r, regra);
        // The module fills its own rows, and linhas() returns them by reference. The detail row
        // and the values added below thus reach the very rows that its SetSomaLinhas() sums.
        m.SetLinhasRelatorio();
        AnnexRows& proprias = m.linhas();
        ASSERT_EQ(proprias.rows().size(), regra.rows().size()) << c.ano << c.layout << c.tipo;
        for (qsizetype i = 0; i < regra.rows().size(); ++i) {
            QVariantMap esperado = regra.rows().at(i).campos;
            if (i == 0 && QString::fromLatin1(c.layout) == u"N")
                esperado.insert("DESCRICAO", "TOTAL DOS RECURSOS NÃO VINCULADOS - Contrato de Rateio (I)");
            // No period is set in p, so the module's rows carry an empty BIMESTRE, which the
            // expected row has to take over before the two can be compared.
            esperado.insert("BIMESTRE", "");
            EXPECT_EQ(proprias.rows().at(i).campos, esperado) << c.ano << c.layout << c.tipo << " row " << i;
        }
        // The same sums over the same values: a value on every line, a
        // detail row under a state line.
        for (AnnexRows* rows : {&regra, &proprias}) {
            if (QString::fromLatin1(c.layout) == u"N")
                rows->append({{"NIVEL_1", 2}, {"NIVEL_2", 3}, {"NIVEL_3", 10}, {"FILTRO", "SQL"}});
            // The factor starts again at 1 for each set of rows, so both receive the same
            // sequence: 1.5, 2.25, 3.375 and so on. Since no two values are equal, a sum that
            // takes a wrong row or column gives a different result.
            double v = 1;
            for (AnnexRows::Row& row : rows->rows())
                for (const QString& coluna : anexo5RgfValueColumns())
                    rows->setValue(row, coluna, v *= 1.5);
        }
        TDmMontaAnexoRgf5::SetSomaLinhas(r, regra);
        m.SetSomaLinhas();
        for (qsizetype i = 0; i < regra.rows().size(); ++i)
            EXPECT_EQ(proprias.rows().at(i).valores, regra.rows().at(i).valores)
                << c.ano << c.layout << c.tipo << " row " << i;
    }
}

// montaFiltro: no relation row matches nothing; two rows are two bound
// tests of group, code and detail joined by OR.
TEST(Anexo5RgfOlderBuilders, BuildTheResourceConditionFromTheRelation) {
    zuvera::test::TestDatabase db;
    Connection conexao(db.params());
    insereCliente(conexao, 2021, "RO");
    // The rows differ in group, code and detail, so each of these parts can be recognised in the
    // bound text.
    guardaPacote(conexao, 1, kPacote2021, {{"01", "1", "1", "500", "0"}, {"01", "1", "2", "501", "7"}});
    ParametrosPeriodo p;
    p.layoutStn = QStringLiteral("N");
    p.tipoEntidade = QStringLiteral("E");
    TDM_RGF_ANEXO5 m(conexao, p);

    // No relation row belongs to 05. The condition must then select nothing; an empty one would
    // let all sources through.
    m.montaFiltro("05");
    EXPECT_EQ(m.FiltroRestos.texto, "((Y.FONGRUPO||Y.FONCODIGO||Y.FONRO) LIKE (-1)) ");
    EXPECT_TRUE(m.FiltroRestos.params.isEmpty());
    m.montaFiltro("01");
    EXPECT_EQ(m.FiltroRestos.texto, "(((Y.FONGRUPO||Y.FONCODIGO||Y.FONRO) LIKE (:FONTE_0)) OR "
                                    "((Y.FONGRUPO||Y.FONCODIGO||Y.FONRO) LIKE (:FONTE_1)))");
    // The bound text joins group, code and detail without separators: 1, 500 and 0 give 15000, and
    // 2, 501 and 7 give 25017. The use field is not part of it. The parameters left by the first
    // call are replaced, not extended.
    EXPECT_EQ(m.FiltroRestos.params, (QVariantMap{{"FONTE_0", "15000"}, {"FONTE_1", "25017"}}));
}

} // namespace
