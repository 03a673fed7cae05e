/*
 * Runs the computation of one fiscal annex end to end against an embedded test database and
 * compares what lands in ANEXO_RREO_04 with figures worked out by hand. A test inserts a client,
 * its entities, revenue, budget lines, commitments and ledger rows through the fixture's helpers,
 * then calls CALCULA_ANEXO4 on the module that modulo builds. The expected map starts from zerado,
 * which lists the layout's rows at zero or null. define then overlays the figures, and confere
 * compares the map with armazenado. The client must be inserted before the run, because the
 * exercise is read from that row.
 */
#include "fiscal/annex_factory.h"
#include "fiscal/annex_store.h"
#include "fiscal/rreo/anexo4/rreo_anexo4.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"
#include "platform/ui/dialog_recorder.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <QDate>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rreo;
using zuvera::dataset::Connection;
using zuvera::test::insertRow;

namespace {

// The columns confere compares on a stored row. A value column that is missing from this list goes
// unchecked, so a new one has to be added here as well as to the expected maps.
const QStringList kValores = {"DOT_INICIAL",        "DOT_ATUAL",         "DOT_PREV",
                              "ACUMULADA",          "ACUMULADA_ANT",     "DEMP_ACUMULADA",
                              "DEMP_ACUMULADA_ANT", "DLIQ_ACUMULADA",    "DLIQ_ACUMULADA_ANT",
                              "DPAG_ACUMULADA",     "RP_NAO_PROCESSADO", "RP_NAO_PROCESSADO_ANT"};

// Expected values of a row by column: columns not named are 0, a column
// named with std::nullopt is null.
using Esperado = std::map<QString, std::optional<double>>;
// Rows by plan, section and code.
using Chave = std::tuple<QString, QString, int>;
using Linha = std::map<QString, QVariant>;

// Assigning this to a column keeps the key in the map with an empty optional. That differs from
// leaving the key out, which confere reads as an expected 0.
const std::nullopt_t nulo = std::nullopt;

// The declaration order matters: both connections take their parameters from db, so db has to be
// constructed before them, and it is destroyed after them. GoogleTest builds a new fixture for
// each test, so no rows or counters carry over from one test to the next.
class Anexo4Test : public ::testing::Test {
protected:
    zuvera::test::TestDatabase db;
    Connection conexao{zuvera::test::embeddedParams(db.path())};
    // The previous exercise's database is missing unless a test creates it.
    Connection anterior{zuvera::test::embeddedParams(db.folder() + QStringLiteral("/NAOEXISTE.FDB"))};
    // Tests read here which dialogs a run raised. A successful calculation is expected to leave it
    // empty, and a refused one to leave a single entry with the message of the run.
    zuvera::ui::DialogRecorder dialogs;
    // Filled by the callback that contexto hands to the module. Comparing its whole content with a
    // one-element list shows that a failure was logged once and not repeated by an outer layer.
    QStringList errosRegistrados;

    // Has to run before the calculation: without the CADCLI row the run takes the exercise as 0
    // and ends as not available, whatever year modulo was given. The state in EST matters too,
    // since it appears in the message for state layouts and changes the revenue codes of 2022 for
    // RS.
    void cliente(int exercicio, const char* uf = "SC") {
        insertRow(conexao, "CADCLI",
                  {{"EMPRESA", 1},
                   {"CLNT1", "MUNICÍPIO DE VALE VERDE"},
                   {"MEXER", QString::number(exercicio)},
                   {"EST", uf}});
        insertRow(conexao, "TABEMPRESA", {{"EMPRESA", 1}, {"NOME", "PREFEITURA"}, {"TIPO", 1}});
        // Entity 8 belongs to plan P and entity 9 to plan F, while entity 1 has no plan. The 2019
        // layout splits its figures by these entities, so a movement booked on entity 1 serves
        // there as a decoy.
        insertRow(
            conexao, "TABEMPRESA",
            {{"EMPRESA", 8}, {"NOME", "INSTITUTO DE PREVIDÊNCIA"}, {"TIPO", 8}, {"TIPO_PLANO_PREV", "P"}});
        insertRow(conexao, "TABEMPRESA",
                  {{"EMPRESA", 9}, {"NOME", "FUNDO FINANCEIRO"}, {"TIPO", 8}, {"TIPO_PLANO_PREV", "F"}});
    }

    AnnexContext contexto() {
        AnnexContext c;
        // The lambda keeps a pointer to the fixture, so a module must not outlive the test. The
        // modules are locals or temporaries of the test body and are gone before the fixture is
        // destroyed.
        c.registraErro = [this](const QString& e) { errosRegistrados.append(e); };
        return c;
    }

    // Hands over the previous connection even when its database does not exist, so the run itself
    // has to find out whether that exercise answers. The result can be used as a temporary, as in
    // modulo(2024, "3")->CALCULA_ANEXO4(false, false), when the test needs nothing but the
    // outcome.
    std::unique_ptr<TDM_RREO_ANEXO4> modulo(int exercicio, const char* bimestre, const char* layout = "S") {
        // Text that is not a number becomes 0 here, so this helper cannot carry an invalid
        // bimester through as written. Anexo4Parametros sets p.periodo directly for that reason.
        ParametrosPeriodo p = ParametrosPeriodo::doBimestre(exercicio, QString::fromLatin1(bimestre).toInt());
        p.layoutStn = QString::fromLatin1(layout);
        return std::make_unique<TDM_RREO_ANEXO4>(conexao, &anterior, p, contexto());
    }

    // A revenue entry and its movements.
    void receita(int ficha, const char* codre, double totor, const char* fonte, int empresa = 8,
                 const char* extra = "N") {
        // TOTOR is the forecast; collected amounts come from arrecada with the same ficha. An
        // entry with extra "S" is expected in no line, which makes it a decoy when its code and
        // resource would otherwise match.
        insertRow(conexao, "RECDIS",
                  {{"FICHA", ficha},
                   {"CODRE", codre},
                   {"TOTOR", totor},
                   {"FONTE_STN", fonte},
                   {"EXTRA", extra},
                   {"EMPRESA", empresa}});
    }
    // The ficha has to be one created with receita, because code, resource and entity come from
    // there. With deduz the movement is also tied to the entry it reduces: arrecada(10, dentro,
    // -30, 1) takes 30 off entry 1, so its 300 count as 270.
    void arrecada(int ficha, QDate dia, double valor, int deduz = 0) {
        insertRow(conexao, "RECEIT",
                  {{"NLANC", ++m_lancamento},
                   {"FICHA", ficha},
                   {"DTLAN", dia},
                   {"VAREC", valor},
                   {"FICHADEDUZ", deduz ? QVariant(deduz) : QVariant()}});
    }
    // A budget line.
    void dotacao(int ficha, const char* classe, double dotac, const char* fonte, int empresa,
                 const char* cfpro = "04.122.0001", const char* compfr = "1500", const char* extra = "N",
                 const char* funcao = "09", const char* subfuncao = nullptr) {
        // Unless given, the subfunction is cut out of cfpro: characters 3 to 5 of "09.272.0001"
        // are "272". A cfpro in another format would yield a wrong subfunction without an error.
        // FUNCAO is not derived and stays "09" even for the default cfpro, which begins with "04".
        const QString sub = subfuncao ? QString::fromLatin1(subfuncao) : QString::fromLatin1(cfpro).mid(3, 3);
        insertRow(conexao, "DESDIS",
                  {{"FICHA", ficha},
                   {"CATEC_STN", classe},
                   {"DOTAC", dotac},
                   {"FONTE_STN", fonte},
                   {"EMPRESA", empresa},
                   {"CFPRO", cfpro},
                   {"COMPFR_STN", compfr},
                   {"EXTRA", extra},
                   {"FUNCAO", funcao},
                   {"SUBFUNCAO", sub}});
    }
    // A commitment with its liquidation and payment on the same day.
    void empenha(int ficha, const char* classe, QDate dia, double empenhado, double liquidado, double pago) {
        // The number is drawn once and reused below, since PKEMP is what ties the liquidation and
        // the payment to their commitment.
        const int pkemp = ++m_empenho;
        // The class is that of the commitment and may be finer than the budget line's. In the 2019
        // test one budget line of 3.1.90.01.00 has commitments in 3.1.90.01.01 and 3.1.90.01.21,
        // and these land in two different rows.
        insertRow(conexao, "DESPES",
                  {{"PKEMP", pkemp},
                   {"FICHA", ficha},
                   {"DATAE", dia},
                   {"VADEM", empenhado},
                   {"CATEC_STN", classe}});
        // A zero amount leaves the row out instead of storing a zero, so a commitment without
        // liquidation or payment has no counterpart in those tables. The calculation still has to
        // count such a commitment, as with the 350 of entry 24 in the 2024 data.
        if (liquidado)
            insertRow(conexao, "VIEWLIQ", {{"PKEMP", pkemp}, {"DATAE", dia}, {"VADEM", liquidado}});
        if (pago)
            insertRow(conexao, "RATEIO_PAGAMENTO", {{"PKEMP", pkemp}, {"DTLAN", dia}, {"VALOR", pago}});
    }
    // Adds a row of the table that splits a dotation by plan. The optional columns DOT_ALTER_1 to
    // DOT_ALTER_4 hold changes by bimester: 4000 with changes of 100, 200, 300 and 400 is expected
    // as 4600 in the third bimester and as 5000 in the sixth.
    void auxiliar(const char* catec, const char* desdobro, const char* plano, double inicial,
                  std::vector<std::pair<QString, QVariant>> alteracoes = {}) {
        alteracoes.insert(alteracoes.end(), {{"CATEC", catec},
                                             {"CATEC_DESDOBRO", desdobro},
                                             {"TIPO_PLANO", plano},
                                             {"DOT_INICIAL", inicial}});
        insertRow(conexao, "ANEXO_RREO_04_AUXILIAR", alteracoes);
    }
    // Debit and credit are stored as given, and the sign is left to the row that reads them.
    // Contributions count credit less debit (500 - 100 = 400), cash balances debit less credit
    // (1000 - 300 = 700). Without a resource FONTE_STN is null. An ie of "34" marks a movement
    // that must be left out.
    void lancamento(int ug, const char* balco, QDate dia, double debito, double credito,
                    const char* fonte = nullptr, const char* ie = "1") {
        insertRow(conexao, "CONDIA_OXB",
                  {{"UG", ug},
                   {"BALCO", balco},
                   {"DATAE", dia},
                   {"DEBIT", debito},
                   {"CREDI", credito},
                   {"IE", ie},
                   {"FONTE_STN", fonte ? QVariant(fonte) : QVariant()}});
    }
    // Stores a value of the previous exercise as a user would type it in. A filled ANO is what
    // separates such rows from computed ones, so ano is the year before the one being calculated.
    // The default layout is null, which a run of layout "S" accepts as its own.
    void digitado(const char* ano, const char* bimestre, const char* plano, const char* secao, int codigo,
                  std::vector<std::pair<QString, QVariant>> valores, const QVariant& layout = {}) {
        valores.insert(valores.end(), {{"ANO", ano},
                                       {"BIMESTRE", bimestre},
                                       {"TIPO_PLANO", plano},
                                       {"TIPO_RELATORIO", secao},
                                       {"CODIGO", codigo},
                                       {"LAYOUT_STN", layout}});
        insertRow(conexao, "ANEXO_RREO_04", valores);
    }

    // The computed rows of a bimester (ANO null) by plan, section and code.
    std::map<Chave, Linha> armazenado(const char* bimestre, const char* layout = "S") {
        zuvera::dataset::Query q(conexao);
        // The filter mirrors the rule of the run itself: a null layout counts as "S", and rows
        // with a year are typed values that do not belong to the result.
        q.setSql("SELECT * FROM ANEXO_RREO_04 WHERE BIMESTRE = :B AND ANO IS NULL AND "
                 "COALESCE(LAYOUT_STN, 'S') = :L");
        q.paramByName(u"B").setText(bimestre);
        q.paramByName(u"L").setText(layout);
        q.open();
        std::map<Chave, Linha> rows;
        for (q.first(); !q.eof(); q.next()) {
            Linha l;
            // Copies the whole row, not just the columns in kValores, so that two snapshots can be
            // compared with == and a change in a description or layout shows up too.
            for (int i = 0; i < q.fieldCount(); ++i)
                l[q.field(i).name()] = q.field(i).value();
            const Chave k{q.fieldByName(u"TIPO_PLANO").asString(),
                          q.fieldByName(u"TIPO_RELATORIO").asString(), q.fieldByName(u"CODIGO").asInteger()};
            // The map would let the second row replace the first, hiding a duplicate. The check is
            // an EXPECT because GoogleTest's ASSERT macros return without a value and cannot be
            // used in a function that returns one.
            EXPECT_EQ(rows.count(k), 0u) << "a row stored twice";
            rows[k] = l;
        }
        return rows;
    }

    // The condition is pasted into the SQL as it stands, so callers pass literals written in the
    // test. Typed rows are counted as well unless the condition excludes them; "1 = 1" counts the
    // whole table.
    int contaLinhas(const char* where) {
        zuvera::dataset::Query q(conexao);
        q.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM ANEXO_RREO_04 WHERE %1")
                     .arg(QString::fromLatin1(where)));
        q.open();
        return q.fieldByName(u"N").asInteger();
    }

private:
    // Incremented before use, so movement numbers begin at 1 and stay unique across the entries of
    // a test.
    int m_lancamento = 0;
    // Shared by the calls of empenha, so two commitments of the same budget line still get
    // different keys.
    int m_empenho = 0;
};

// Every stored row against the expected ones, column by column.
void confere(const std::map<Chave, Linha>& stored, const std::map<Chave, Esperado>& expected) {
    // Looks for missing rows first and with EXPECT, so one failure output lists them together. The
    // second loop cannot see them, because it walks the stored rows.
    for (const auto& [chave, esperado] : expected)
        EXPECT_EQ(stored.count(chave), 1u)
            << std::get<0>(chave).toStdString() << " " << std::get<1>(chave).toStdString() << " "
            << std::get<2>(chave) << " is missing";
    for (const auto& [chave, linha] : stored) {
        const auto [plano, secao, codigo] = chave;
        const auto it = expected.find(chave);
        // Has to be an ASSERT, since the code below dereferences the iterator. It leaves this
        // function but not the calling test, whose later checks still run.
        ASSERT_NE(it, expected.end())
            << "unexpected row " << plano.toStdString() << " " << secao.toStdString() << " " << codigo;
        for (const QString& c : kValores) {
            // The lookup throws when the table has no such column, so a name misspelt in kValores
            // stops the test instead of passing as 0.
            const QVariant v = linha.at(c);
            const auto e = it->second.find(c);
            const std::string onde = plano.toStdString() + " " + secao.toStdString() + " " +
                                     std::to_string(codigo) + " " + c.toStdString();
            // Three cases are told apart. A column named with nullopt must be null, a column with
            // a value must match it, and a column that is not named must be 0.
            if (e != it->second.end() && !e->second) {
                EXPECT_TRUE(v.isNull()) << onde << " is not null";
                continue;
            }
            // The null check cannot be dropped in favour of the comparison below: a null QVariant
            // converts to 0.0 and would pass wherever 0 is expected.
            EXPECT_FALSE(v.isNull()) << onde << " is null";
            EXPECT_NEAR(v.toDouble(), e != it->second.end() ? *e->second : 0.0, 0.001) << onde;
        }
    }
}

} // namespace

namespace {

// The sections whose sum lines receive DOT_PREV when a pass computes them. In the other sections
// zerado expects that column to be null.
bool secaoReceita(const QString& s) {
    return s == "RECEITA" || s == "REC_ADM" || s == "REC_PREV_TES";
}
// The sections whose lines can receive DPAG_ACUMULADA. No section is in both lists, so a row has
// at least one of the two columns null.
bool secaoDespesa(const QString& s) {
    return s == "DESPESA" || s == "DESP_ADM" || s == "DESP_PREV_TES";
}

// Every row of the layout at 0, with the nulls the computation leaves:
// DOT_PREV is written only by revenue sums, DPAG_ACUMULADA by the expense
// lines from 2021 and by the expense sums; sections a pass does not compute
// keep both null.
std::map<Chave, Esperado> zerado(int exercicio, const char* bimestre, const char* layout = "S") {
    std::map<Chave, Esperado> rows;
    Anexo4Run base;
    base.ano = exercicio;
    base.layout = QString::fromLatin1(layout);
    base.bimestre = QString::fromLatin1(bimestre);
    // Passes and rows are asked of the annex's own layout code, so the baseline follows the layout
    // by itself when a row is added there. The figures, by contrast, are written out in the tests
    // and do not follow a change in the rules.
    for (const PassagemAnexo4& passagem : TDmMontaAnexo4::passagens(base)) {
        // A fresh copy for each pass keeps the plan of one pass from leaking into the next. The
        // plan has to be set before SetLinhasRelatorio, which takes it from the run.
        Anexo4Run r = base;
        r.tipoPlano = passagem.plano;
        QStringList calculadas;
        // A section of the reserve type stands for two sections of rows: the one it names and
        // RPPS_ANT. Both are therefore marked as computed.
        for (const SecaoAnexo4& s : passagem.secoes)
            calculadas << s.nome << (s.tipo == kAnexo4Reserva ? QStringLiteral("RPPS_ANT") : QString());
        AnnexRows linhas = TDmMontaAnexo4::novasLinhas();
        TDmMontaAnexo4::SetLinhasRelatorio(r, linhas);
        for (const AnnexRows::Row& row : linhas.rows()) {
            const QString secao = TDmMontaAnexo4::secao(row);
            const bool calculada = calculadas.contains(secao);
            const bool soma = row.filtro() == kFiltroSoma;
            Esperado e;
            // A revenue line that is not a sum expects null here even in a computed section,
            // because it is the summing step that writes the column. A sum line of a section the
            // pass skips expects null as well.
            if (!(calculada && secaoReceita(secao) && soma))
                e["DOT_PREV"] = nulo;
            // The year decides for the lines that are not sums. Up to 2020 their paid amount stays
            // null and the sums give 0, which is why the payment of 70 in the 2020 test appears in
            // no expected row. From 2021 such a line shows its payments.
            if (!(calculada && secaoDespesa(secao) && (soma || exercicio >= 2021)))
                e["DPAG_ACUMULADA"] = nulo;
            rows[{r.tipoPlano, secao, row.codigo()}] = e;
        }
    }
    return rows;
}

// Overlays the named columns and leaves the others as they were, so a later call can correct a few
// values of an earlier one. The test with the previous exercise's database relies on this to
// replace just the previous columns of esperado.
void define(std::map<Chave, Esperado>& rows, const char* plano, const char* secao, int codigo,
            const Esperado& valores) {
    // Throws if the layout has no such row, so a wrong plan, section or code in a test fails at
    // once instead of adding a row to the expectation.
    Esperado& e = rows.at({QString::fromLatin1(plano), QString::fromLatin1(secao), codigo});
    for (const auto& [c, v] : valores)
        e[c] = v;
}

// The pension scheme of 2024: revenue and expense of plan P (resource 800,
// entity 8) and plan F (801, entity 9), each with decoys that no line may
// take: the other plan's resource, extra-budgetary entries, movements after
// the sixth bimester, the wrong subfunction, complement or entity.
class Anexo4Calculo2024 : public Anexo4Test {
protected:
    // Builds the data shared by the tests of this class. The amounts differ from one another as
    // far as possible, so that a decoy taken by mistake shows up as a recognisable difference in
    // the failing row.
    void SetUp() override {
        cliente(2024);
        // The March date falls within both the third and the sixth bimester, so the same movements
        // serve both tests. The January date lies after the end of the year and must count in
        // neither.
        const QDate dentro(2024, 3, 10), depois(2025, 1, 10);

        // Revenue of the insured's contributions, active (line 3), with a
        // deduction entry against it.
        receita(1, "1215.01.1.1", 1000, "1.800");
        insertRow(conexao, "RECALP", {{"FICHA", 1}, {"DTLAN", dentro}, {"VALOR", 100}});
        arrecada(1, dentro, 300);
        arrecada(1, depois, 50);
        receita(2, "1215.01.1.1", 2000, "1.801", 9);
        arrecada(2, dentro, 400);
        receita(3, "1215.01.1.1", 9999, "1.800", 8, "S");
        arrecada(3, dentro, 999);
        // The deduction entry has no forecast of its own. Its -100 comes from RECORC_DEDUCOES and
        // its -30 from a collection tied to entry 1, and both have to reach the line of the entry
        // they reduce, giving 300 - 30 = 270 collected.
        receita(10, "9215.01.1.1", 0, "1.800");
        insertRow(conexao, "RECORC_DEDUCOES",
                  {{"FICHA", 1}, {"CODRE", "1215.01.1.1"}, {"CODRE_REF", "9215.01.1.1"}, {"VALOR", -100}});
        arrecada(10, dentro, -30, 1);
        // Periodic contributions: line 17 in plan P; plan F has no line 17
        // and counts them among the other revenues (18).
        receita(4, "1999.01.1", 500, "1.800");
        arrecada(4, dentro, 120);
        receita(5, "1999.01.1", 600, "1.801", 9);
        arrecada(5, dentro, 130);
        // Line 18 takes 1219.50.9 from 2024.
        receita(6, "1219.50.9.1", 70, "1.800");
        arrecada(6, dentro, 7);
        receita(7, "1321.00.1", 200, "1.800");
        arrecada(7, dentro, 20);
        // The administration fee.
        receita(8, "1321.00.1", 40, "1.802");
        arrecada(8, dentro, 4);
        // The reserve of revenue collected before: the whole forecast.
        receita(9, "9990.00.1", 150, "1.800", 1);
        // The 15 collected must appear nowhere: the row in RPPS_ANT expects the forecast of 150 as
        // its initial amount and 0 in ACUMULADA. The entry belongs to entity 1, yet it counts for
        // plan P through its resource.
        arrecada(9, dentro, 15);

        // Retirements (expense line 2): dotation only from the split table,
        // even when a budget line of the class exists.
        dotacao(21, "3.1.90.01.01", 5000, "1.800", 8);
        empenha(21, "3.1.90.01.01", dentro, 1000, 800, 700);
        // Dated after the year, so the 55 of each stage must be missing from the 1000, 800 and 700
        // expected in the line.
        empenha(21, "3.1.90.01.01", depois, 55, 55, 55);
        dotacao(22, "3.1.90.01.01", 7000, "1.801", 9);
        empenha(22, "3.1.90.01.01", dentro, 2000, 1500, 1000);
        auxiliar("3.1.90.01.00", "3.1.90.01.01", "P", 4000,
                 {{"DOT_ALTER_1", 100}, {"DOT_ALTER_2", 200}, {"DOT_ALTER_3", 300}, {"DOT_ALTER_4", 400}});
        auxiliar("3.1.90.01.00", "3.1.90.01.01", "F", 9000);
        // Plan "A" belongs to the administration. Here the split row is added to the budget line
        // of 90 instead of replacing it: 90 + 10 = 100 initially, and 100 + 1 + 3 = 104 once
        // updated.
        auxiliar("3.3.90.39.00", "3.3.90.39.01", "A", 10, {{"DOT_ALTER_1", 1}, {"DOT_ALTER_3", 3}});
        // Compensation between schemes (line 5): another resource counts in
        // subfunction 272 with the plan's complement (1111 P, 2111 F).
        dotacao(23, "3.3.90.86.00", 300, "1.500", 1, "09.272.0001", "1111");
        insertRow(conexao, "DESALD", {{"FICHA", 23}, {"DTLAN", dentro}, {"VALOR", 30}});
        insertRow(conexao, "DESALD", {{"FICHA", 23}, {"DTLAN", depois}, {"VALOR", 7}});
        empenha(23, "3.3.90.86.00", dentro, 250, 200, 150);
        // Same class, resource, entity and subfunction as entry 23; the complement 2111 alone
        // moves it to plan F. It is committed but not liquidated, so in the sixth bimester its
        // whole 350 counts as unprocessed.
        dotacao(24, "3.3.90.86.00", 400, "1.500", 1, "09.272.0001", "2111");
        empenha(24, "3.3.90.86.00", dentro, 350, 0, 0);
        // The complement is right but the subfunction is 274 and not 272, so neither the 111 nor
        // the 11 may be counted.
        dotacao(25, "3.3.90.86.00", 111, "1.500", 1, "09.274.0001", "1111");
        empenha(25, "3.3.90.86.00", dentro, 11, 11, 11);
        dotacao(26, "3.1.90.86.00", 60, "1.804", 1, "09.272.0001", "1111");
        dotacao(27, "3.1.90.86.00", 5, "1.500", 1, "09.272.0001", "1111");
        dotacao(28, "3.3.90.86.00", 999, "1.800", 8, "09.272.0001", "1111", "S");
        // The administration: resource 802 in any entity, another resource
        // only in the pension entity.
        dotacao(29, "3.3.90.39.00", 90, "1.802", 1);
        empenha(29, "3.3.90.39.01", dentro, 80, 60, 50);
        // Entries 30 and 31 differ in entity and amount alone. The 25 of entity 8 reaches row 4 of
        // the administration's expense, and the 33 of entity 1 must not.
        dotacao(30, "4.4.90.52.00", 25, "1.500", 8);
        dotacao(31, "4.4.90.52.00", 33, "1.500", 1);
        // The budget reserve: the initial dotation alone.
        dotacao(32, "9.9.99.99.99", 250, "1.800", 8, "99.997.9999", "1500", "N", "99", "997");
        // A change to the reserve's dotation that must leave no trace: the row expects 250 as the
        // initial amount and 0 as the updated one.
        insertRow(conexao, "DESALD", {{"FICHA", 32}, {"DTLAN", dentro}, {"VALOR", 10}});

        // Ledger: a contribution (credit less debit, not IE 34) and cash of
        // each plan's resource.
        lancamento(8, "451320202", dentro, 100, 500);
        // Same account and day as the contribution of 400, set apart by its IE of 34. Counting it
        // would give 1400.
        lancamento(8, "451320202", dentro, 0, 1000, nullptr, "34");
        lancamento(8, "451320202", depois, 0, 3000);
        lancamento(9, "451320101", dentro, 0, 77);
        lancamento(8, "111110603", dentro, 1000, 300, "1.800");
        // Entity 8 holding cash of plan F's resource. It may not raise the 700 of plan P, and no
        // figure of plan F is expected to show the 50 either.
        lancamento(8, "111110603", dentro, 50, 0, "1.801");
        lancamento(8, "111110603", depois, 90, 0, "1.800");
        lancamento(9, "1144130", dentro, 60, 0);

        // Values of 2023 typed in for the bimesters, and one of another layout.
        for (const char* b : {"3", "6"}) {
            digitado("2023", b, "P", "RECEITA", 3, {{"ACUMULADA_ANT", 88.88}});
            digitado("2023", b, "F", "RECEITA", 3, {{"ACUMULADA_ANT", 5.55}}, "S");
            digitado("2023", b, "P", "DESPESA", 2,
                     {{"DEMP_ACUMULADA_ANT", 11.11},
                      {"DLIQ_ACUMULADA_ANT", 22.22},
                      {"RP_NAO_PROCESSADO_ANT", 33.33}});
            digitado("2023", b, "P", "RECEITA", 12, {{"ACUMULADA_ANT", 777}}, "N");
        }
    }

    // The figures below are written out by hand and not computed from the inserted data. Between
    // the two bimesters they differ in the updated dotation of the split table and in the
    // unprocessed columns, which stay 0 before the sixth.
    std::map<Chave, Esperado> esperado(const char* bimestre) {
        const bool sexto = QString::fromLatin1(bimestre) == u"6";
        const double atualizada = sexto ? 5000 : 4600; // 4000 and the alterations up to the bimester
        std::map<Chave, Esperado> e = zerado(2024, bimestre);
        // Plan P.
        define(e, "P", "RECEITA", 3,
               {{"DOT_INICIAL", 900}, {"DOT_ATUAL", 1000}, {"ACUMULADA", 270}, {"ACUMULADA_ANT", 88.88}});
        define(e, "P", "RECEITA", 12, {{"DOT_INICIAL", 200}, {"DOT_ATUAL", 200}, {"ACUMULADA", 20}});
        define(e, "P", "RECEITA", 17, {{"DOT_INICIAL", 500}, {"DOT_ATUAL", 500}, {"ACUMULADA", 120}});
        define(e, "P", "RECEITA", 18, {{"DOT_INICIAL", 70}, {"DOT_ATUAL", 70}, {"ACUMULADA", 7}});
        define(e, "P", "RECEITA", 2,
               {{"DOT_INICIAL", 900}, {"DOT_ATUAL", 1000}, {"ACUMULADA", 270}, {"ACUMULADA_ANT", 88.88}});
        define(e, "P", "RECEITA", 10, {{"DOT_INICIAL", 200}, {"DOT_ATUAL", 200}, {"ACUMULADA", 20}});
        define(e, "P", "RECEITA", 15, {{"DOT_INICIAL", 570}, {"DOT_ATUAL", 570}, {"ACUMULADA", 127}});
        define(e, "P", "RECEITA", 1,
               {{"DOT_INICIAL", 1670}, {"DOT_ATUAL", 1770}, {"ACUMULADA", 417}, {"ACUMULADA_ANT", 88.88}});
        define(e, "P", "RECEITA", 23,
               {{"DOT_INICIAL", 1170}, {"DOT_ATUAL", 1270}, {"ACUMULADA", 297}, {"ACUMULADA_ANT", 88.88}});
        // In the sixth bimester the unprocessed amount is what was committed and not liquidated,
        // 1000 - 800 = 200. The typed 33.33 of the previous year follows the same rule and is left
        // at 0 in the third.
        const Esperado aposentadorias = {{"DOT_INICIAL", 4000},
                                         {"DOT_ATUAL", atualizada},
                                         {"DEMP_ACUMULADA", 1000},
                                         {"DLIQ_ACUMULADA", 800},
                                         {"DPAG_ACUMULADA", 700},
                                         {"DEMP_ACUMULADA_ANT", 11.11},
                                         {"DLIQ_ACUMULADA_ANT", 22.22},
                                         {"RP_NAO_PROCESSADO", sexto ? 200 : 0},
                                         {"RP_NAO_PROCESSADO_ANT", sexto ? 33.33 : 0}};
        define(e, "P", "DESPESA", 2, aposentadorias);
        define(e, "P", "DESPESA", 1, aposentadorias);
        const Esperado compensacao = {{"DOT_INICIAL", 365},    {"DOT_ATUAL", 395},
                                      {"DEMP_ACUMULADA", 250}, {"DLIQ_ACUMULADA", 200},
                                      {"DPAG_ACUMULADA", 150}, {"RP_NAO_PROCESSADO", sexto ? 50 : 0}};
        define(e, "P", "DESPESA", 5, compensacao);
        define(e, "P", "DESPESA", 4, compensacao);
        define(e, "P", "DESPESA", 7,
               {{"DOT_INICIAL", 4365},
                {"DOT_ATUAL", atualizada + 395},
                {"DEMP_ACUMULADA", 1250},
                {"DLIQ_ACUMULADA", 1000},
                {"DPAG_ACUMULADA", 850},
                {"DEMP_ACUMULADA_ANT", 11.11},
                {"DLIQ_ACUMULADA_ANT", 22.22},
                {"RP_NAO_PROCESSADO", sexto ? 250 : 0},
                {"RP_NAO_PROCESSADO_ANT", sexto ? 33.33 : 0}});
        // The result is row 23 of revenue less row 7 of expense, with the collected revenue set
        // against each of the three expense stages in turn. The previous columns work the same
        // way: 88.88 - 11.11 = 77.77 and 88.88 - 22.22 = 66.66. The unprocessed columns take no
        // part and stay 0.
        define(e, "P", "DESPESA", 8,
               {{"DOT_INICIAL", 1170 - 4365},
                {"DOT_ATUAL", 1270 - (atualizada + 395)},
                {"DEMP_ACUMULADA", 297 - 1250},
                {"DLIQ_ACUMULADA", 297 - 1000},
                {"DPAG_ACUMULADA", 297 - 850},
                {"DEMP_ACUMULADA_ANT", 77.77},
                {"DLIQ_ACUMULADA_ANT", 66.66}});
        define(e, "P", "RPPS_ANT", 1, {{"DOT_INICIAL", 150}});
        define(e, "P", "RPPS_ORC", 2, {{"DOT_INICIAL", 250}});
        define(e, "P", "APORTE", 2, {{"ACUMULADA", 400}});
        define(e, "P", "DIREITO_RPPS", 1, {{"ACUMULADA", 700}});
        // Plan F.
        define(e, "F", "RECEITA", 3,
               {{"DOT_INICIAL", 2000}, {"DOT_ATUAL", 2000}, {"ACUMULADA", 400}, {"ACUMULADA_ANT", 5.55}});
        define(e, "F", "RECEITA", 18, {{"DOT_INICIAL", 600}, {"DOT_ATUAL", 600}, {"ACUMULADA", 130}});
        define(e, "F", "RECEITA", 2,
               {{"DOT_INICIAL", 2000}, {"DOT_ATUAL", 2000}, {"ACUMULADA", 400}, {"ACUMULADA_ANT", 5.55}});
        define(e, "F", "RECEITA", 15, {{"DOT_INICIAL", 600}, {"DOT_ATUAL", 600}, {"ACUMULADA", 130}});
        const Esperado totalF = {
            {"DOT_INICIAL", 2600}, {"DOT_ATUAL", 2600}, {"ACUMULADA", 530}, {"ACUMULADA_ANT", 5.55}};
        define(e, "F", "RECEITA", 1, totalF);
        define(e, "F", "RECEITA", 23, totalF);
        const Esperado aposentadoriasF = {{"DOT_INICIAL", 9000},    {"DOT_ATUAL", 9000},
                                          {"DEMP_ACUMULADA", 2000}, {"DLIQ_ACUMULADA", 1500},
                                          {"DPAG_ACUMULADA", 1000}, {"RP_NAO_PROCESSADO", sexto ? 500 : 0}};
        define(e, "F", "DESPESA", 2, aposentadoriasF);
        define(e, "F", "DESPESA", 1, aposentadoriasF);
        const Esperado compensacaoF = {{"DOT_INICIAL", 400},
                                       {"DOT_ATUAL", 400},
                                       {"DEMP_ACUMULADA", 350},
                                       {"RP_NAO_PROCESSADO", sexto ? 350 : 0}};
        define(e, "F", "DESPESA", 5, compensacaoF);
        define(e, "F", "DESPESA", 4, compensacaoF);
        define(e, "F", "DESPESA", 7,
               {{"DOT_INICIAL", 9400},
                {"DOT_ATUAL", 9400},
                {"DEMP_ACUMULADA", 2350},
                {"DLIQ_ACUMULADA", 1500},
                {"DPAG_ACUMULADA", 1000},
                {"RP_NAO_PROCESSADO", sexto ? 850 : 0}});
        // The same subtraction for plan F, 2600 - 9400 = -6800. No expense of 2023 was typed for
        // this plan, so the previous result is the typed revenue of 5.55 in both columns.
        define(e, "F", "DESPESA", 8,
               {{"DOT_INICIAL", -6800},
                {"DOT_ATUAL", -6800},
                {"DEMP_ACUMULADA", 530 - 2350},
                {"DLIQ_ACUMULADA", 530 - 1500},
                {"DPAG_ACUMULADA", 530 - 1000},
                {"DEMP_ACUMULADA_ANT", 5.55},
                {"DLIQ_ACUMULADA_ANT", 5.55}});
        define(e, "F", "APORTE", 1, {{"ACUMULADA", 77}});
        // The administration's rows are expected under plan F although resource 802 belongs to
        // neither plan, because its sections are computed in that pass.
        define(e, "F", "REC_ADM", 1, {{"DOT_INICIAL", 40}, {"DOT_ATUAL", 40}, {"ACUMULADA", 4}});
        define(e, "F", "REC_ADM", 2, {{"DOT_INICIAL", 40}, {"DOT_ATUAL", 40}, {"ACUMULADA", 4}});
        const Esperado demaisAdm = {{"DOT_INICIAL", 100},   {"DOT_ATUAL", 104},
                                    {"DEMP_ACUMULADA", 80}, {"DLIQ_ACUMULADA", 60},
                                    {"DPAG_ACUMULADA", 50}, {"RP_NAO_PROCESSADO", sexto ? 20 : 0}};
        define(e, "F", "DESP_ADM", 3, demaisAdm);
        define(e, "F", "DESP_ADM", 1, demaisAdm);
        define(e, "F", "DESP_ADM", 4, {{"DOT_INICIAL", 25}, {"DOT_ATUAL", 25}});
        define(e, "F", "DESP_ADM", 5,
               {{"DOT_INICIAL", 125},
                {"DOT_ATUAL", 129},
                {"DEMP_ACUMULADA", 80},
                {"DLIQ_ACUMULADA", 60},
                {"DPAG_ACUMULADA", 50},
                {"RP_NAO_PROCESSADO", sexto ? 20 : 0}});
        // Administration revenue less administration expense, 40 - 125 = -85 initially and 4 - 80
        // = -76 committed.
        define(e, "F", "DESP_ADM", 6,
               {{"DOT_INICIAL", -85},
                {"DOT_ATUAL", -89},
                {"DEMP_ACUMULADA", -76},
                {"DLIQ_ACUMULADA", -56},
                {"DPAG_ACUMULADA", -46}});
        define(e, "F", "DIREITO_ADM", 2, {{"ACUMULADA", 60}});
        return e;
    }
};

TEST_F(Anexo4Calculo2024, StoresBothPlansOfTheThirdBimesterAsWorkedOutByHand) {
    auto m = modulo(2024, "3");
    ASSERT_TRUE(m->CALCULA_ANEXO4(false, false)) << m->mensagem().toStdString();
    EXPECT_EQ(m->situacao(), SituacaoAnexo::Calculado);
    confere(armazenado("3"), esperado("3"));
    EXPECT_TRUE(dialogs.entries().isEmpty());
    // SetUp types four rows for each of two bimesters. The count has to be the same after the run,
    // whose delete may reach computed rows only.
    EXPECT_EQ(contaLinhas("ANO IS NOT NULL"), 8) << "typed rows are never deleted";
}

TEST_F(Anexo4Calculo2024, StoresTheUnprocessedCommitmentsOnlyInTheSixthBimester) {
    auto m = modulo(2024, "6");
    ASSERT_TRUE(m->CALCULA_ANEXO4(false, false)) << m->mensagem().toStdString();
    confere(armazenado("6"), esperado("6"));
}

} // namespace

namespace {

// A row refused in the second pass rolls everything back: both plans' old
// rows stay, and the run says why, once, in the error log.
TEST_F(Anexo4Calculo2024, KeepsBothPlansOldRowsWhenARowOfThePayAsYouGoPassIsRefused) {
    // This first run sets the state that has to survive. The extra revenue is inserted afterwards,
    // so a plan P left half replaced would differ from the snapshot.
    ASSERT_TRUE(modulo(2024, "3")->CALCULA_ANEXO4(false, false));
    const auto antes = armazenado("3");
    receita(40, "1215.01.2.1", 123, "1.800"); // would change plan P's line 4
    conexao.execute("CREATE EXCEPTION E_RECUSA 'linha recusada'");
    // The trigger fires for a single row of plan F, by which time the rows of plan P have been
    // handled. The rollback therefore has to undo the work of the first pass as well as that of
    // the second.
    conexao.execute("CREATE TRIGGER T_RECUSA FOR ANEXO_RREO_04 BEFORE INSERT AS BEGIN "
                    "IF (NEW.TIPO_PLANO = 'F' AND NEW.TIPO_RELATORIO = 'DESP_ADM' AND NEW.CODIGO = 6) "
                    "THEN EXCEPTION E_RECUSA; END");
    auto m = modulo(2024, "3");

    EXPECT_FALSE(m->CALCULA_ANEXO4(false, false));

    EXPECT_EQ(m->situacao(), SituacaoAnexo::Falhou);
    EXPECT_TRUE(m->mensagem().contains("linha recusada")) << m->mensagem().toStdString();
    ASSERT_EQ(errosRegistrados.size(), 1);
    EXPECT_EQ(errosRegistrados.first(), m->mensagem());
    EXPECT_EQ(dialogs.entries().size(), 1);
    const auto depois = armazenado("3");
    EXPECT_EQ(depois.size(), antes.size());
    EXPECT_EQ(depois, antes);
}

// Without saving nothing is deleted or stored, and the rows of the last
// pass (plan F) stay for the caller.
TEST_F(Anexo4Calculo2024, LeavesTheTableUntouchedWithoutSavingAndKeepsPlanFsRows) {
    digitado("", "3", "P", "RECEITA", 3, {{"ACUMULADA", 1.0}}, "S");
    zuvera::dataset::Query limpa(conexao);
    // digitado writes a year, and a null one is the mark of a computed row. The update turns the
    // planted row into what an earlier run would have left, which a saving run would delete.
    limpa.setSql("UPDATE ANEXO_RREO_04 SET ANO = NULL WHERE ANO = ''");
    limpa.execSql();
    auto m = modulo(2024, "3");

    ASSERT_TRUE(m->CALCULA_ANEXO4(false, true));

    EXPECT_EQ(contaLinhas("ANO IS NULL"), 1);
    const AnnexRows& rows = m->cdsGeral();
    ASSERT_FALSE(rows.rows().isEmpty());
    // One set of rows is reused for both passes, so plan P's are gone by the end. A caller that
    // needs them has to read the stored table after a saving run.
    for (const AnnexRows::Row& row : rows.rows())
        EXPECT_EQ(row.campos.value("TIPO_PLANO").toString(), "F");
    const auto it = std::find_if(rows.rows().cbegin(), rows.rows().cend(), [](const AnnexRows::Row& r) {
        return r.codigo() == 6 && TDmMontaAnexo4::secao(r) == "DESP_ADM";
    });
    // An ASSERT because the iterator is dereferenced next. The -76 is the administration's 4
    // collected less its 80 committed.
    ASSERT_NE(it, rows.rows().cend());
    EXPECT_DOUBLE_EQ(rows.value(*it, "DEMP_ACUMULADA"), -76);
}

// The run replaces the bimester's computed rows of its layout, a null
// layout counting as "S"; other bimesters, layouts and typed rows stay.
TEST_F(Anexo4Calculo2024, ReplacesOnlyTheBimestersComputedRowsOfItsLayout) {
    insertRow(conexao, "ANEXO_RREO_04", {{"BIMESTRE", "3"}, {"CODIGO", 99}, {"TIPO_RELATORIO", "RECEITA"}});
    insertRow(conexao, "ANEXO_RREO_04",
              {{"BIMESTRE", "3"}, {"CODIGO", 98}, {"TIPO_RELATORIO", "RECEITA"}, {"LAYOUT_STN", "N"}});
    insertRow(conexao, "ANEXO_RREO_04",
              {{"BIMESTRE", "2"}, {"CODIGO", 97}, {"TIPO_RELATORIO", "RECEITA"}, {"LAYOUT_STN", "S"}});

    ASSERT_TRUE(modulo(2024, "3")->CALCULA_ANEXO4(false, false));

    // The planted codes 97, 98 and 99 are not among the rows the run writes, so finding or missing
    // one shows directly whether the delete touched it. Code 99 was stored with a null layout and
    // has to go along with those of "S".
    EXPECT_EQ(contaLinhas("CODIGO = 99"), 0);
    EXPECT_EQ(contaLinhas("CODIGO = 98"), 1);
    EXPECT_EQ(contaLinhas("CODIGO = 97"), 1);
    EXPECT_EQ(contaLinhas("ANO IS NOT NULL"), 8);
    confere(armazenado("3"), esperado("3"));
}

// From 2025 a resource 804 no longer counts in the plan's expense lines.
TEST_F(Anexo4Calculo2024, LeaveResource804OutOfThePlansExpenseFrom2025) {
    // Asks GetFiltro for the query of a single line and runs it directly, without a module. The
    // run therefore has to be filled by hand with the fields that CALCULA_ANEXO4 would otherwise
    // provide.
    Anexo4Run r;
    r.bimestre = "3";
    r.tipoPlano = "P";
    r.dataFim = QDate(2024, 6, 30);
    // Changes just the year and leaves dataFim in 2024. Both calls thus read the same movements,
    // and the difference between 365 and 5 comes from the rules of the year alone.
    auto dotacao = [&](int ano, int codigo) {
        r.ano = ano;
        auto q = abreConsulta(conexao, TDmMontaAnexo4::GetFiltro(r, codigo, kAnexo4Despesa, false));
        return q->fieldByName(u"DOT_INICIAL").asFloat();
    };
    EXPECT_DOUBLE_EQ(dotacao(2024, 5), 365); // 300 (3.3.90.86), 60 (804) and 5
    EXPECT_DOUBLE_EQ(dotacao(2025, 5), 5);   // 3.3.90.86 leaves the line and 804 the plan
}

// The previous exercise's database, when it answers, gives the previous
// columns: the same period of that year, and balances at its year end.
TEST_F(Anexo4Calculo2024, TakesThePreviousColumnsFromThePreviousExercisesDatabase) {
    const QString caminho = db.addDatabase("MUVO2023.FDB");
    // Repoints the connection the fixture already owns, whose address modulo passes on. It has to
    // happen before the calculation, which would otherwise meet the missing file.
    anterior.setParams(zuvera::test::embeddedParams(caminho));
    insertRow(anterior, "CADCLI", {{"EMPRESA", 1}, {"MEXER", "2023"}, {"EST", "SC"}});
    insertRow(anterior, "TABEMPRESA", {{"EMPRESA", 8}, {"TIPO", 8}, {"TIPO_PLANO_PREV", "P"}});
    insertRow(anterior, "RECDIS",
              {{"FICHA", 1},
               {"CODRE", "1215.01.1.1"},
               {"TOTOR", 1},
               {"FONTE_STN", "1.800"},
               {"EXTRA", "N"},
               {"EMPRESA", 8}});
    // The last day of the same period counts and the day after does not, so the previous
    // collection is 61.5 and not 1061.5.
    insertRow(anterior, "RECEIT",
              {{"NLANC", 1}, {"FICHA", 1}, {"DTLAN", QDate(2023, 6, 30)}, {"VAREC", 61.5}});
    insertRow(anterior, "RECEIT",
              {{"NLANC", 2}, {"FICHA", 1}, {"DTLAN", QDate(2023, 7, 1)}, {"VAREC", 1000}});
    // Dated on the last day of the year, well after June. Revenue stops at the same day of the
    // previous year, but a balance is taken at its year end, so this 45 has to appear.
    insertRow(anterior, "CONDIA_OXB",
              {{"UG", 8},
               {"BALCO", "111110603"},
               {"DATAE", QDate(2023, 12, 31)},
               {"DEBIT", 45},
               {"CREDI", 0},
               {"IE", "1"},
               {"FONTE_STN", "1.800"}});
    auto m = modulo(2024, "3");

    ASSERT_TRUE(m->CALCULA_ANEXO4(false, false)) << m->mensagem().toStdString();

    // Once the previous database answers, the typed values must give way even where that database
    // has nothing. Plan F's 5.55 and the typed expense of plan P become 0, so plan P's previous
    // result is the full 61.5.
    auto e = esperado("3");
    define(e, "P", "RECEITA", 3, {{"ACUMULADA_ANT", 61.5}});
    for (int codigo : {2, 1, 23})
        define(e, "P", "RECEITA", codigo, {{"ACUMULADA_ANT", 61.5}});
    define(e, "F", "RECEITA", 3, {{"ACUMULADA_ANT", 0}});
    for (int codigo : {2, 1, 23})
        define(e, "F", "RECEITA", codigo, {{"ACUMULADA_ANT", 0}});
    define(e, "F", "DESPESA", 8, {{"DEMP_ACUMULADA_ANT", 0}, {"DLIQ_ACUMULADA_ANT", 0}});
    for (int codigo : {2, 1, 7})
        define(e, "P", "DESPESA", codigo, {{"DEMP_ACUMULADA_ANT", 0}, {"DLIQ_ACUMULADA_ANT", 0}});
    define(e, "P", "DESPESA", 8, {{"DEMP_ACUMULADA_ANT", 61.5}, {"DLIQ_ACUMULADA_ANT", 61.5}});
    define(e, "P", "DIREITO_RPPS", 1, {{"ACUMULADA_ANT", 45}});
    confere(armazenado("3"), e);
    EXPECT_EQ(m->TRREO_ANX4_DATAFIM(), "30.06.2024");
}

// A combination of exercise, layout and state for which no rules exist. The state matters to the
// message of a layout other than "S" and is inserted with the client in both cases.
struct CasoIndisponivel {
    int exercicio;
    const char* layout;
    const char* uf;
};

// GoogleTest finds this overload by the type of the argument and uses it to print the parameter in
// failure messages, which would otherwise show its raw bytes.
void PrintTo(const CasoIndisponivel& c, std::ostream* os) {
    *os << c.exercicio << " " << c.layout << " " << c.uf;
}

class Anexo4Indisponivel : public Anexo4Test, public ::testing::WithParamInterface<CasoIndisponivel> {};

// Where no layout has rules the run says so before touching anything.
TEST_P(Anexo4Indisponivel, SaysTheLayoutIsNotAvailableAndKeepsTheStoredRows) {
    const CasoIndisponivel c = GetParam();
    cliente(c.exercicio, c.uf);
    insertRow(conexao, "ANEXO_RREO_04",
              {{"BIMESTRE", "3"}, {"CODIGO", 1}, {"TIPO_RELATORIO", "RECEITA"}, {"LAYOUT_STN", c.layout}});
    auto m = modulo(c.exercicio, "3", c.layout);

    EXPECT_FALSE(m->CALCULA_ANEXO4(false, false));

    EXPECT_EQ(m->situacao(), SituacaoAnexo::NaoDisponivel);
    // The national layout names the exercise alone, and a state layout names its state as well.
    // The text is spelled out here so that a change of wording is noticed.
    const QString texto =
        QString::fromLatin1(c.layout) == u"S"
            ? QStringLiteral("Layout do Anexo 4 do RREO não disponível para o exercício %1.").arg(c.exercicio)
            : QStringLiteral("Layout estadual (%1) do Anexo 4 do RREO não disponível para o exercício %2.")
                  .arg(QString::fromLatin1(c.uf))
                  .arg(c.exercicio);
    // The logged error and the dialog have to carry the same text, once each.
    EXPECT_EQ(errosRegistrados, QStringList{texto});
    EXPECT_EQ(dialogs.texts(), QStringList{texto});
    EXPECT_EQ(contaLinhas("1 = 1"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Anexo4Indisponivel,
    ::testing::Values(CasoIndisponivel{2026, "S", "SC"}, CasoIndisponivel{2021, "N", "SP"},
                      CasoIndisponivel{2023, "N", "RJ"}, CasoIndisponivel{2018, "S", "SC"}),
    [](const ::testing::TestParamInfo<CasoIndisponivel>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must be
        // unique. The first case becomes 2026_S_SC.
        return std::to_string(info.param.exercicio) + "_" + info.param.layout + "_" + info.param.uf;
    });

TEST_F(Anexo4Test, SaysTheLayoutIsNotAvailableForAClientRowThatIsMissing) {
    // No client is inserted, so the exercise comes out as 0 in the message although the module was
    // built for 2024.
    auto m = modulo(2024, "3");
    EXPECT_FALSE(m->CALCULA_ANEXO4(false, false));
    EXPECT_EQ(m->situacao(), SituacaoAnexo::NaoDisponivel);
    EXPECT_EQ(m->mensagem(), "Layout do Anexo 4 do RREO não disponível para o exercício 0.");
}

// A state layout is chosen by a one-letter code: a longer one does not fit
// the column and is refused before anything is touched.
TEST_F(Anexo4Test, RefusesALayoutCodeThatDoesNotFitItsColumn) {
    cliente(2024, "SP");
    insertRow(conexao, "ANEXO_RREO_04", {{"BIMESTRE", "3"}, {"CODIGO", 1}, {"LAYOUT_STN", "S"}});
    auto m = modulo(2024, "3", "SP");

    // The state here has rules for 2024 under the one-letter code "N", so the refusal is due to
    // the length of the code. It ends as a failure that names the column and not as an unavailable
    // layout.
    EXPECT_FALSE(m->CALCULA_ANEXO4(false, false));

    EXPECT_EQ(m->situacao(), SituacaoAnexo::Falhou);
    EXPECT_TRUE(m->mensagem().contains("LAYOUT_STN")) << m->mensagem().toStdString();
    EXPECT_EQ(errosRegistrados.size(), 1);
    EXPECT_EQ(contaLinhas("1 = 1"), 1);
}

} // namespace

namespace {

// The layouts before 2023.
class Anexo4Anteriores : public Anexo4Test {
protected:
    // The previous exercise's database beside the current one.
    void exercicioAnterior(int ano) {
        // Must run before the calculation, since it redirects the connection the module uses. The
        // entities are inserted with their plans because the previous exercise of a 2019 run is
        // split by them too.
        anterior.setParams(
            zuvera::test::embeddedParams(db.addDatabase(QStringLiteral("MUVO%1.FDB").arg(ano))));
        insertRow(anterior, "CADCLI", {{"EMPRESA", 1}, {"MEXER", QString::number(ano)}, {"EST", "SC"}});
        insertRow(anterior, "TABEMPRESA", {{"EMPRESA", 8}, {"TIPO", 8}, {"TIPO_PLANO_PREV", "P"}});
        insertRow(anterior, "TABEMPRESA", {{"EMPRESA", 9}, {"TIPO", 8}, {"TIPO_PLANO_PREV", "F"}});
    }
    int m_anterior = 100;
};

// 2019: the plans are the pension entities of each plan, the previous
// exercise is read with its own codes at the same day of 2018, and the
// military benefit lines take nothing of it.
TEST_F(Anexo4Anteriores, Computes2019ByTheEntitiesOfEachPlan) {
    cliente(2019);
    const QDate dentro(2019, 3, 10);
    // Three entries with the same code and resource that differ in entity. Entity 8 feeds plan P,
    // entity 9 plan F, and the 5000 and 500 of entity 1 must be missing from both.
    receita(1, "1218.01.1.1", 1000, "1.100", 8);
    arrecada(1, dentro, 100);
    receita(2, "1218.01.1.1", 2000, "1.100", 9);
    arrecada(2, dentro, 200);
    receita(3, "1218.01.1.1", 5000, "1.100", 1);
    arrecada(3, dentro, 500);
    receita(4, "1990.01.1.1", 300, "1.100", 8);
    arrecada(4, dentro, 30);
    receita(5, "1990.01.1.1", 400, "1.100", 9);
    arrecada(5, dentro, 40);
    receita(6, "1218.05.1.1", 70, "1.100", 8);
    arrecada(6, dentro, 7);
    receita(7, "9990.00.1", 15, "1.100", 8);
    dotacao(21, "3.1.90.01.00", 500, "1.100", 8);
    empenha(21, "3.1.90.01.01", dentro, 100, 80, 70);
    // A commitment whose class ends in 21 belongs to the military row 10, while the dotation of
    // 500 stays whole in row 6. Row 10 thus shows 10 committed with no dotation.
    empenha(21, "3.1.90.01.21", dentro, 10, 0, 0);
    dotacao(22, "3.1.90.03.00", 900, "1.100", 9);
    empenha(22, "3.1.90.03.01", dentro, 300, 200, 0);
    dotacao(23, "9.9.99.99.99", 80, "1.100", 8, "99.997.9999", "1500", "N", "99", "997");
    dotacao(24, "9.9.99.99.99", 50, "1.100", 1, "99.997.9999", "1500", "N", "99", "997");
    lancamento(9, "451320101", dentro, 0, 25);
    // The account counts for plan F's entity, as the 25 above shows, but not for entity 8. Plan
    // P's contribution row expects 30 and not 35 or 65.
    lancamento(8, "451320101", dentro, 0, 35);
    lancamento(8, "111110100", dentro, 100, 0);
    lancamento(1, "111110100", dentro, 999, 0);

    exercicioAnterior(2018);
    // The 2018 database is read with the codes of that year: 1210.04.2.1 there feeds the row that
    // 1218.01.1.1 feeds in 2019. The classes come from CATEC, since CATEC_STN is not filled in
    // here.
    insertRow(anterior, "RECDIS",
              {{"FICHA", 1}, {"CODRE", "1210.04.2.1"}, {"TOTOR", 1}, {"EXTRA", "N"}, {"EMPRESA", 8}});
    insertRow(anterior, "RECEIT", {{"NLANC", 1}, {"FICHA", 1}, {"DTLAN", QDate(2018, 4, 30)}, {"VAREC", 55}});
    insertRow(anterior, "RECEIT", {{"NLANC", 2}, {"FICHA", 1}, {"DTLAN", QDate(2018, 5, 1)}, {"VAREC", 66}});
    insertRow(anterior, "DESDIS",
              {{"FICHA", 1}, {"CATEC", "3.1.90.01.00"}, {"DOTAC", 1}, {"EXTRA", "N"}, {"EMPRESA", 8}});
    insertRow(anterior, "DESPES",
              {{"PKEMP", 1},
               {"FICHA", 1},
               {"DATAE", QDate(2018, 4, 30)},
               {"VADEM", 44},
               {"CATEC", "3.1.90.01.01"}});
    // Its class would be the military one in 2019, but for the previous year that row takes
    // nothing. The 9 joins the 44 in row 6, which expects 53.
    insertRow(
        anterior, "DESPES",
        {{"PKEMP", 2}, {"FICHA", 1}, {"DATAE", QDate(2018, 4, 2)}, {"VADEM", 9}, {"CATEC", "3.1.90.01.21"}});
    insertRow(anterior, "CONDIA_OXB",
              {{"UG", 8},
               {"BALCO", "111110100"},
               {"DATAE", QDate(2018, 12, 31)},
               {"DEBIT", 40},
               {"CREDI", 0},
               {"IE", "1"}});
    auto m = modulo(2019, "2");

    ASSERT_TRUE(m->CALCULA_ANEXO4(false, false)) << m->mensagem().toStdString();

    auto e = zerado(2019, "2");
    define(e, "P", "RECEITA", 4,
           {{"DOT_INICIAL", 1000}, {"DOT_ATUAL", 1000}, {"ACUMULADA", 100}, {"ACUMULADA_ANT", 55}});
    define(e, "P", "RECEITA", 3,
           {{"DOT_INICIAL", 1000}, {"DOT_ATUAL", 1000}, {"ACUMULADA", 100}, {"ACUMULADA_ANT", 55}});
    define(e, "P", "RECEITA", 8, {{"DOT_INICIAL", 70}, {"DOT_ATUAL", 70}, {"ACUMULADA", 7}});
    define(e, "P", "RECEITA", 7, {{"DOT_INICIAL", 70}, {"DOT_ATUAL", 70}, {"ACUMULADA", 7}});
    define(e, "P", "RECEITA", 2,
           {{"DOT_INICIAL", 1070}, {"DOT_ATUAL", 1070}, {"ACUMULADA", 107}, {"ACUMULADA_ANT", 55}});
    define(e, "P", "RECEITA", 27, {{"DOT_INICIAL", 300}, {"DOT_ATUAL", 300}, {"ACUMULADA", 30}});
    define(e, "P", "RECEITA", 25, {{"DOT_INICIAL", 300}, {"DOT_ATUAL", 300}, {"ACUMULADA", 30}});
    define(e, "P", "RECEITA", 1,
           {{"DOT_INICIAL", 1370}, {"DOT_ATUAL", 1370}, {"ACUMULADA", 137}, {"ACUMULADA_ANT", 55}});
    define(e, "P", "RECEITA", 33,
           {{"DOT_INICIAL", 1070}, {"DOT_ATUAL", 1070}, {"ACUMULADA", 107}, {"ACUMULADA_ANT", 55}});
    const Esperado aposentadorias = {{"DOT_INICIAL", 500},
                                     {"DOT_ATUAL", 500},
                                     {"DEMP_ACUMULADA", 100},
                                     {"DLIQ_ACUMULADA", 80},
                                     {"DEMP_ACUMULADA_ANT", 53}};
    define(e, "P", "DESPESA", 6, aposentadorias);
    define(e, "P", "DESPESA", 5, aposentadorias);
    define(e, "P", "DESPESA", 10, {{"DEMP_ACUMULADA", 10}});
    define(e, "P", "DESPESA", 9, {{"DEMP_ACUMULADA", 10}});
    const Esperado previdencia = {{"DOT_INICIAL", 500},
                                  {"DOT_ATUAL", 500},
                                  {"DEMP_ACUMULADA", 110},
                                  {"DLIQ_ACUMULADA", 80},
                                  {"DEMP_ACUMULADA_ANT", 53}};
    define(e, "P", "DESPESA", 4, previdencia);
    define(e, "P", "DESPESA", 16, previdencia);
    // Row 33 of revenue less row 16 of expense: 1070 - 500 = 570, 107 - 110 = -3 and 107 - 80 =
    // 27. The paid column shows the whole 107, because payments are not counted before 2021 and
    // the 70 paid is not subtracted. For the previous year, 55 - 53 = 2.
    define(e, "P", "DESPESA", 17,
           {{"DOT_INICIAL", 570},
            {"DOT_ATUAL", 570},
            {"DEMP_ACUMULADA", -3},
            {"DLIQ_ACUMULADA", 27},
            {"DPAG_ACUMULADA", 107},
            {"DEMP_ACUMULADA_ANT", 2},
            {"DLIQ_ACUMULADA_ANT", 55}});
    define(e, "P", "APORTE", 2, {{"ACUMULADA", 30}});
    define(e, "P", "RPPS_ORC", 1, {{"DOT_INICIAL", 80}});
    define(e, "P", "RPPS_ANT", 2, {{"DOT_INICIAL", 15}});
    define(e, "P", "DIREITO_RPPS", 1, {{"ACUMULADA", 100}, {"ACUMULADA_ANT", 40}});
    const Esperado receitaF = {{"DOT_INICIAL", 2000}, {"DOT_ATUAL", 2000}, {"ACUMULADA", 200}};
    for (int codigo : {4, 3, 2, 1, 33})
        define(e, "F", "RECEITA", codigo, receitaF);
    const Esperado pensoesF = {
        {"DOT_INICIAL", 900}, {"DOT_ATUAL", 900}, {"DEMP_ACUMULADA", 300}, {"DLIQ_ACUMULADA", 200}};
    for (int codigo : {7, 5, 4, 16})
        define(e, "F", "DESPESA", codigo, pensoesF);
    // Collected less liquidated is 200 - 200 = 0, so DLIQ_ACUMULADA is left unnamed and confere
    // still checks that it is 0 and not null.
    define(e, "F", "DESPESA", 17,
           {{"DOT_INICIAL", 1100}, {"DOT_ATUAL", 1100}, {"DEMP_ACUMULADA", -100}, {"DPAG_ACUMULADA", 200}});
    define(e, "F", "APORTE", 1, {{"ACUMULADA", 25}});
    confere(armazenado("2"), e);
    EXPECT_EQ(m->TRREO_ANX4_DATAFIM(), "30.04.2019");
}

} // namespace

namespace {

// 2020: the plans are the resources 410 and 420; the administration (430)
// is computed in plan F's pass whatever its resource's plan.
TEST_F(Anexo4Anteriores, Computes2020ByTheResourcesOfEachPlanAndTheAdministrationsOwn) {
    cliente(2020);
    const QDate dentro(2020, 3, 10);
    // The entries belong to entity 1, which has no plan. In 2020 the resource alone assigns them,
    // 410 to plan P and 420 to plan F.
    receita(1, "1218.01.1.1", 1000, "1.410", 1);
    arrecada(1, dentro, 100);
    receita(2, "1218.01.1.1", 2000, "1.420", 1);
    arrecada(2, dentro, 200);
    receita(3, "1215.01.1.1", 50, "1.430", 1);
    arrecada(3, dentro, 5);
    dotacao(21, "3.1.90.01.00", 500, "1.410", 1);
    empenha(21, "3.1.90.01.01", dentro, 100, 80, 70);
    dotacao(22, "3.3.90.39.00", 90, "1.430", 1);
    empenha(22, "3.3.90.39.01", dentro, 80, 60, 50);
    // A contribution that no row is expected to show. The rows of APORTE keep the zeros of the
    // baseline.
    lancamento(9, "451320102", dentro, 0, 30, "1.420");
    // Needed for the run to go ahead at all: before 2021 a previous exercise that is neither
    // reachable nor typed in stops it. The value also shows in the previous columns of the revenue
    // rows and of the result.
    digitado("2019", "3", "P", "RECEITA", 4, {{"ACUMULADA_ANT", 9.99}});
    auto m = modulo(2020, "3");

    ASSERT_TRUE(m->CALCULA_ANEXO4(false, false)) << m->mensagem().toStdString();

    auto e = zerado(2020, "3");
    for (int codigo : {4, 3, 2, 1, 33})
        define(e, "P", "RECEITA", codigo,
               {{"DOT_INICIAL", 1000}, {"DOT_ATUAL", 1000}, {"ACUMULADA", 100}, {"ACUMULADA_ANT", 9.99}});
    for (int codigo : {4, 3, 2, 1, 33})
        define(e, "F", "RECEITA", codigo, {{"DOT_INICIAL", 2000}, {"DOT_ATUAL", 2000}, {"ACUMULADA", 200}});
    for (int codigo : {2, 1, 12})
        define(e, "P", "DESPESA", codigo,
               {{"DOT_INICIAL", 500}, {"DOT_ATUAL", 500}, {"DEMP_ACUMULADA", 100}, {"DLIQ_ACUMULADA", 80}});
    // Collected equals committed here, 100 - 100 = 0, so DEMP_ACUMULADA is not named. The paid
    // column keeps the full 100, since the 70 paid is not counted in this year.
    define(e, "P", "DESPESA", 13,
           {{"DOT_INICIAL", 500},
            {"DOT_ATUAL", 500},
            {"DLIQ_ACUMULADA", 20},
            {"DPAG_ACUMULADA", 100},
            {"DEMP_ACUMULADA_ANT", 9.99},
            {"DLIQ_ACUMULADA_ANT", 9.99}});
    define(e, "F", "DESPESA", 13,
           {{"DOT_INICIAL", 2000},
            {"DOT_ATUAL", 2000},
            {"DEMP_ACUMULADA", 200},
            {"DLIQ_ACUMULADA", 200},
            {"DPAG_ACUMULADA", 200}});
    for (int codigo : {1, 2})
        define(e, "F", "REC_ADM", codigo, {{"DOT_INICIAL", 50}, {"DOT_ATUAL", 50}, {"ACUMULADA", 5}});
    for (int codigo : {1, 3})
        define(e, "F", "DESP_ADM", codigo,
               {{"DOT_INICIAL", 90}, {"DOT_ATUAL", 90}, {"DEMP_ACUMULADA", 80}, {"DLIQ_ACUMULADA", 60}});
    // Revenue of 50 less a dotation of 90 gives -40, and 5 collected less 80 committed gives -75.
    // With no payment counted the paid column is the 5 collected.
    define(e, "F", "DESP_ADM", 4,
           {{"DOT_INICIAL", -40},
            {"DOT_ATUAL", -40},
            {"DEMP_ACUMULADA", -75},
            {"DLIQ_ACUMULADA", -55},
            {"DPAG_ACUMULADA", 5}});
    confere(armazenado("3"), e);
}

// 2021: renumbered totals, the reserve lines swapped, the previous exercise
// read up to the end of its February (a leap year's 29th), the treasury's
// lines inserted but not computed.
TEST_F(Anexo4Anteriores, Computes2021WithThePreviousFebruaryAndLeavesTheTreasuryAtZero) {
    cliente(2021);
    const QDate dentro(2021, 2, 10);
    receita(1, "1218.01.1.1", 1000, "1.410", 1);
    arrecada(1, dentro, 100);
    receita(2, "1218.01.1.1", 2000, "1.420", 1);
    arrecada(2, dentro, 200);
    receita(3, "9990.00.1", 15, "1.410", 1);
    dotacao(21, "3.1.90.01.00", 500, "1.410", 1);
    empenha(21, "3.1.90.01.01", dentro, 100, 80, 70);
    dotacao(23, "9.9.99.99.99", 80, "1.410", 8, "99.997.9999", "1500", "N", "99", "997");
    lancamento(8, "111110601", dentro, 70, 0, "1.410");
    exercicioAnterior(2020);
    insertRow(anterior, "RECDIS",
              {{"FICHA", 1},
               {"CODRE", "1218.01.1.1"},
               {"TOTOR", 1},
               {"EXTRA", "N"},
               {"EMPRESA", 8},
               {"FONTE_STN", "1.410"}});
    // The 2021 run ends on 28 February, but in the leap year 2020 the bimester lasts until the
    // 29th. Keeping the day of the month unchanged would lose this 61, and running one day too far
    // would add 1000.
    insertRow(anterior, "RECEIT", {{"NLANC", 1}, {"FICHA", 1}, {"DTLAN", QDate(2020, 2, 29)}, {"VAREC", 61}});
    insertRow(anterior, "RECEIT",
              {{"NLANC", 2}, {"FICHA", 1}, {"DTLAN", QDate(2020, 3, 1)}, {"VAREC", 1000}});
    auto m = modulo(2021, "1");

    ASSERT_TRUE(m->CALCULA_ANEXO4(false, false)) << m->mensagem().toStdString();

    auto e = zerado(2021, "1");
    for (int codigo : {3, 2, 1, 23})
        define(e, "P", "RECEITA", codigo,
               {{"DOT_INICIAL", 1000}, {"DOT_ATUAL", 1000}, {"ACUMULADA", 100}, {"ACUMULADA_ANT", 61}});
    for (int codigo : {3, 2, 1, 23})
        define(e, "F", "RECEITA", codigo, {{"DOT_INICIAL", 2000}, {"DOT_ATUAL", 2000}, {"ACUMULADA", 200}});
    for (int codigo : {2, 1, 7})
        define(e, "P", "DESPESA", codigo,
               {{"DOT_INICIAL", 500},
                {"DOT_ATUAL", 500},
                {"DEMP_ACUMULADA", 100},
                {"DLIQ_ACUMULADA", 80},
                {"DPAG_ACUMULADA", 70}});
    // Payments count from 2021, so the paid column is 100 - 70 = 30 and not the full 100
    // collected.
    define(e, "P", "DESPESA", 8,
           {{"DOT_INICIAL", 500},
            {"DOT_ATUAL", 500},
            {"DLIQ_ACUMULADA", 20},
            {"DPAG_ACUMULADA", 30},
            {"DEMP_ACUMULADA_ANT", 61},
            {"DLIQ_ACUMULADA_ANT", 61}});
    define(e, "F", "DESPESA", 8,
           {{"DOT_INICIAL", 2000},
            {"DOT_ATUAL", 2000},
            {"DEMP_ACUMULADA", 200},
            {"DLIQ_ACUMULADA", 200},
            {"DPAG_ACUMULADA", 200}});
    define(e, "P", "RPPS_ANT", 1, {{"DOT_INICIAL", 15}});
    define(e, "P", "RPPS_ORC", 2, {{"DOT_INICIAL", 80}});
    define(e, "P", "DIREITO_RPPS", 1, {{"ACUMULADA", 70}});
    confere(armazenado("1"), e);
    EXPECT_EQ(m->TRREO_ANX4_DATAFIM(), "28.02.2021");
}

// 2022, sixth bimester, without the previous exercise's database: the typed
// rows give the previous columns (the administration's by its own section
// and code), both plans have their assets, and plan F's reserve line takes
// nothing. A client of RS keeps 2021's revenue codes, and only there.
class Anexo4Calculo2022 : public Anexo4Anteriores, public ::testing::WithParamInterface<const char*> {};

TEST_P(Anexo4Calculo2022, ComputesTheSixthBimesterFromTypedPreviousValues) {
    const bool rs = QString::fromLatin1(GetParam()) == u"RS";
    cliente(2022, GetParam());
    const QDate dentro(2022, 3, 10);
    // This entry and the next carry the two candidate codes of the same line. SC counts
    // 1215.01.1.1 with 1000 and RS counts 1218.01.1.1 with 300; the one not chosen must not turn
    // up in another row.
    receita(1, "1215.01.1.1", 1000, "1.800");
    arrecada(1, dentro, 100);
    receita(2, "1218.01.1.1", 300, "1.800");
    arrecada(2, dentro, 30);
    receita(3, "1321.00.1", 40, "1.802");
    arrecada(3, dentro, 4);
    dotacao(21, "3.1.90.01.00", 500, "1.800", 8);
    empenha(21, "3.1.90.01.01", dentro, 100, 80, 70);
    lancamento(8, "111110603", dentro, 100, 0, "1.800");
    lancamento(9, "111110602", dentro, 200, 0, "1.801");
    lancamento(8, "451320202", dentro, 0, 45, "1.800");
    lancamento(9, "451320102", dentro, 0, 30, "1.801");
    digitado("2021", "6", "F", "REC_ADM", 1, {{"ACUMULADA_ANT", 12.34}});
    // Typed on a line that is itself a sum, so the value must be overwritten. The previous total
    // of plan F is built from its detail lines, which have none, and stays 0.
    digitado("2021", "6", "F", "RECEITA", 1, {{"ACUMULADA_ANT", 777}}); // a sum line: recomputed
    auto m = modulo(2022, "6");

    ASSERT_TRUE(m->CALCULA_ANEXO4(false, false)) << m->mensagem().toStdString();
    EXPECT_TRUE(dialogs.entries().isEmpty());

    auto e = zerado(2022, "6");
    const Esperado receita = rs ? Esperado{{"DOT_INICIAL", 300}, {"DOT_ATUAL", 300}, {"ACUMULADA", 30}}
                                : Esperado{{"DOT_INICIAL", 1000}, {"DOT_ATUAL", 1000}, {"ACUMULADA", 100}};
    for (int codigo : {3, 2, 1, 23})
        define(e, "P", "RECEITA", codigo, receita);
    const Esperado aposentadorias = {{"DOT_INICIAL", 500},    {"DOT_ATUAL", 500},
                                     {"DEMP_ACUMULADA", 100}, {"DLIQ_ACUMULADA", 80},
                                     {"DPAG_ACUMULADA", 70},  {"RP_NAO_PROCESSADO", 20}};
    for (int codigo : {2, 1, 7})
        define(e, "P", "DESPESA", codigo, aposentadorias);
    // The result row depends on the state through revenue alone, so r and a stand for the forecast
    // and the collected amount of the case. For SC the committed column is 100 - 100 = 0, and for
    // RS it is 30 - 100 = -70.
    const double r = rs ? 300 : 1000, a = rs ? 30 : 100;
    define(e, "P", "DESPESA", 8,
           {{"DOT_INICIAL", r - 500},
            {"DOT_ATUAL", r - 500},
            {"DEMP_ACUMULADA", a - 100},
            {"DLIQ_ACUMULADA", a - 80},
            {"DPAG_ACUMULADA", a - 70}});
    define(e, "P", "APORTE", 2, {{"ACUMULADA", 45}});
    define(e, "P", "DIREITO_RPPS", 1, {{"ACUMULADA", 100}});
    define(e, "F", "DIREITO_RPPS", 1, {{"ACUMULADA", 200}});
    for (int codigo : {1, 2})
        define(e, "F", "REC_ADM", codigo,
               {{"DOT_INICIAL", 40}, {"DOT_ATUAL", 40}, {"ACUMULADA", 4}, {"ACUMULADA_ANT", 12.34}});
    // There is no administration expense in this data, so the result repeats the revenue in each
    // column. The typed 12.34 appears in both previous columns for the same reason.
    define(e, "F", "DESP_ADM", 6,
           {{"DOT_INICIAL", 40},
            {"DOT_ATUAL", 40},
            {"DEMP_ACUMULADA", 4},
            {"DLIQ_ACUMULADA", 4},
            {"DPAG_ACUMULADA", 4},
            {"DEMP_ACUMULADA_ANT", 12.34},
            {"DLIQ_ACUMULADA_ANT", 12.34}});
    confere(armazenado("6"), e);
}

INSTANTIATE_TEST_SUITE_P(Estados, Anexo4Calculo2022, ::testing::Values("SC", "RS"));

// Before 2021 a missing previous exercise stops the run before anything is
// touched, unless its values were typed in for the bimester and layout.
TEST_F(Anexo4Anteriores, StopsBefore2021WithoutThePreviousExerciseOrItsTypedValues) {
    cliente(2020);
    insertRow(conexao, "ANEXO_RREO_04",
              {{"BIMESTRE", "3"}, {"CODIGO", 1}, {"TIPO_RELATORIO", "RECEITA"}, {"LAYOUT_STN", "S"}});
    digitado("2019", "3", "P", "RECEITA", 4, {{"ACUMULADA_ANT", 1}}, "N"); // another layout's
    digitado("2019", "2", "P", "RECEITA", 4, {{"ACUMULADA_ANT", 1}});      // another bimester's
    auto m = modulo(2020, "3");

    // Two typed values are present but neither fits, one for its layout and one for its bimester.
    // The stop rule has to compare both, and a check for any typed row of 2019 would let the run
    // through.
    EXPECT_FALSE(m->CALCULA_ANEXO4(false, false));

    EXPECT_EQ(m->situacao(), SituacaoAnexo::Bloqueado);
    const QString aviso =
        QStringLiteral("A base de 2019, bem como os valores digitados não foram encontrados.\r"
                       "Por favor, digite os valores do ano anterior para o ANEXO IV na aba "
                       "Digitação -> Digitação para Preenchimento de Dados do Exercício Anterior.");
    EXPECT_EQ(dialogs.texts(), QStringList{aviso});
    EXPECT_EQ(errosRegistrados, QStringList{aviso});
    // The planted row is the only computed one. Finding it alone shows that the run stopped before
    // deleting and before inserting.
    EXPECT_EQ(contaLinhas("ANO IS NULL AND CODIGO = 1 AND BIMESTRE = '3'"), 1);
    EXPECT_EQ(contaLinhas("ANO IS NULL"), 1);
}

// 2019 with another layout code computes the national rows and stores them
// under that code, beside the national run's rows; its stop rule looks for
// values typed in for that code.
TEST_F(Anexo4Anteriores, Computes2019UnderAnotherLayoutCodeWithTheSameFigures) {
    cliente(2019);
    receita(1, "1218.01.1.1", 1000, "1.100", 8);
    arrecada(1, QDate(2019, 3, 10), 100);
    dotacao(21, "3.1.90.01.00", 500, "1.100", 8);
    empenha(21, "3.1.90.01.01", QDate(2019, 3, 10), 100, 80, 70);
    digitado("2018", "2", "P", "RECEITA", 4, {{"ACUMULADA_ANT", 5}});

    EXPECT_FALSE(modulo(2019, "2", "N")->CALCULA_ANEXO4(false, false))
        << "only the national values are typed";
    // Typing the same value again under "N" is what lets the second layout run. The two runs then
    // start from equal data, which the comparison of their rows below depends on.
    digitado("2018", "2", "P", "RECEITA", 4, {{"ACUMULADA_ANT", 5}}, "N");
    ASSERT_TRUE(modulo(2019, "2", "S")->CALCULA_ANEXO4(false, false));
    const auto nacional = armazenado("2", "S");
    ASSERT_TRUE(modulo(2019, "2", "N")->CALCULA_ANEXO4(false, false));

    auto estadual = armazenado("2", "N");
    EXPECT_EQ(armazenado("2", "S"), nacional);
    ASSERT_EQ(estadual.size(), nacional.size());
    // The layout code is the one column allowed to differ. Once it has been checked it is set to
    // that of the national rows, so that complete rows can be compared with ==.
    for (auto& [chave, linha] : estadual) {
        EXPECT_EQ(linha.at("LAYOUT_STN").toString(), "N");
        linha["LAYOUT_STN"] = QStringLiteral("S");
    }
    EXPECT_EQ(estadual, nacional);
    const Linha& ativo = nacional.at({"P", "RECEITA", 4});
    EXPECT_DOUBLE_EQ(ativo.at("ACUMULADA").toDouble(), 100);
    EXPECT_DOUBLE_EQ(ativo.at("ACUMULADA_ANT").toDouble(), 5);
}

} // namespace

namespace {

// An input of the catalogue together with its outcome. The message doubles as a switch: the test
// takes an empty one to mean that the run must succeed.
struct CasoParametro {
    const char* bimestre;
    int divisor;
    const char* mensagem; // empty: accepted
};

void PrintTo(const CasoParametro& c, std::ostream* os) {
    *os << '"' << c.bimestre << "\" " << c.divisor;
}

class Anexo4Parametros : public Anexo4Test, public ::testing::WithParamInterface<CasoParametro> {};

// A bimester outside 1 to 6 or a divisor below 1 is refused before anything
// is touched; "03" is the third bimester. The generators reach the annex
// through the catalogue.
TEST_P(Anexo4Parametros, RefusesABimesterOrDivisorNoRunCanTake) {
    const CasoParametro c = GetParam();
    cliente(2024);
    insertRow(conexao, "ANEXO_RREO_04", {{"BIMESTRE", "3"}, {"CODIGO", 1}, {"LAYOUT_STN", "S"}});
    ParametrosPeriodo p = ParametrosPeriodo::doBimestre(2024, 3);
    // Written over the parsed period, because doBimestre takes a number and could not carry "03"
    // or "x". The dates of the third bimester stay in place, so the text of the period is what the
    // refusal rests on.
    p.periodo = QString::fromLatin1(c.bimestre);
    p.divisor = c.divisor;
    // Goes through the factory and not through modulo, so the checks are tested at the entrance
    // the generators use, including the lookup of the annex by report and number.
    FabricaAnexos fabrica({&conexao, &anterior}, contexto());

    const ResultadoAnexo r = fabrica.calcula({{Relatorio::RREO, 4}, p});

    if (!*c.mensagem) {
        EXPECT_TRUE(r.calculado()) << r.mensagem.toStdString();
        // The planted row has no description. Finding none like it shows that a period given as
        // "03" replaced the rows stored as "3", and the next line that the new ones were stored as
        // "3" too.
        EXPECT_EQ(contaLinhas("CODIGO = 1 AND DESCRICAO IS NULL"), 0);
        EXPECT_GT(contaLinhas("BIMESTRE = '3' AND ANO IS NULL"), 1);
        return;
    }
    EXPECT_EQ(r.situacao, SituacaoAnexo::Falhou);
    EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem));
    EXPECT_EQ(errosRegistrados, QStringList{QString::fromUtf8(c.mensagem)});
    // The planted row is still the only one in the table, so the refusal came before the delete.
    EXPECT_EQ(contaLinhas("1 = 1"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Anexo4Parametros,
    ::testing::Values(CasoParametro{"03", 1, ""},
                      CasoParametro{"7", 1, "Bimestre inválido: \"7\". Informe de 1 a 6."},
                      CasoParametro{"", 1, "Bimestre inválido: \"\". Informe de 1 a 6."},
                      CasoParametro{"x", 1, "Bimestre inválido: \"x\". Informe de 1 a 6."},
                      CasoParametro{"3", 0, "Divisor inválido: 0. Informe 1 (reais) ou 1000 (milhares)."}));

} // namespace
