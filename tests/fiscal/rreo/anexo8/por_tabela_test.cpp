/*
 * Fills a test database with rows whose values cycle by remainders, sets up a TDM_RREO_ANEXO8 on
 * it and reads the rules of its report lines. A line's figures are then taken by two routes: its
 * own statement, opened with abreConsulta, serves as the reference, and its conditions are handed
 * to a per-table pass object such as ReceitaPorFicha or RestosPorFicha. The fixture classes share
 * the database, connection and registry held by Anexo8PorTabela, and commit their rows before any
 * figure is read. The tests repeat the comparison for bimesters 2 and 6 with a new module and new
 * pass objects, and count the non-zero figures so that two routes returning nothing but zeros do
 * not pass.
 */
#include "fiscal/annex_store.h"
#include "fiscal/rreo/anexo8/colunas.h"
#include "fiscal/rreo/anexo8/desdobro_pessoal.h"
#include "fiscal/rreo/anexo8/despesa_por_ficha.h"
#include "fiscal/rreo/anexo8/disponibilidade_por_conta.h"
#include "fiscal/rreo/anexo8/receita_por_ficha.h"
#include "fiscal/rreo/anexo8/regras.h"
#include "fiscal/rreo/anexo8/restos_por_ficha.h"
#include "fiscal/rreo/anexo8/rreo_anexo8.h"
#include "fiscal/support/annex_fixture.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <QRegularExpression>
#include <set>

// The revenue, cash, unpaid-commitment and personnel lines computed both ways, each line's
// own statement and one pass per table with the other lines of its
// template, on fixtures whose rows pass and fail each condition: the
// figures must be equal to the last bit.
using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rreo;
using zuvera::dataset::Connection;
using zuvera::test::insertRow;

namespace {

// One test parameter: the exercise, the layout letter that modulo() copies into layoutStn, and the
// state that insereCliente writes for the client.
struct Layout {
    int ano;
    const char* layout;
    const char* uf;
};

// googletest uses this to name the parameter in failure messages; 2023, S and SC print as 2023SSC.
std::ostream& operator<<(std::ostream& os, const Layout& l) {
    return os << l.ano << l.layout << l.uf;
}

// A SUM over no rows is null in SQL, while a pass reports zero for the same line. Reading null as
// 0 makes those two results comparable.
double lido(const zuvera::dataset::Field& f) {
    return f.isNull() ? 0 : f.asFloat();
}

// Base of the fixtures. It owns what a module needs and offers the two steps the tests share:
// modulo() to build one for a bimester, and filtros() to get the rules of its lines.
class Anexo8PorTabela : public ::testing::Test {
protected:
    // Declared before conexao, whose initialiser calls db.params(): members are built in the order
    // of declaration and destroyed in reverse, so the connection also goes before the database
    // does.
    zuvera::test::TestDatabase db;
    Connection conexao{db.params()};
    zuvera::test::fiscal::RegistroAnexo registro;

    // The module set up as a computation sets it up.
    std::unique_ptr<TDM_RREO_ANEXO8> modulo(const Layout& l, int bimestre) {
        // The bimester sets the period and thereby dataFim, the end date that the passes and
        // statements work up to. The module gets the database's parameters, not the fixture's
        // connection, so rows still in an open transaction of the fixture should not be counted on
        // here.
        ParametrosPeriodo p = ParametrosPeriodo::doBimestre(l.ano, bimestre);
        p.layoutStn = QString::fromLatin1(l.layout);
        auto m = std::make_unique<TDM_RREO_ANEXO8>(db.params(), p, TDM_RREO_ANEXO8::Digitados{},
                                                   registro.contexto());
        // Called before the module is returned, because the tests read run() straight away and
        // take their conditions and statements from it.
        m->RETORNA_ENSINO(0, p.dataFim, QString());
        return m;
    }

    // The rules of type `tipo` of the computed rows of the sections.
    static std::vector<std::pair<int, FiltroAnexo8>> filtros(const Anexo8Run& run, const QStringList& secoes,
                                                             int tipo) {
        // Builds the report's lines afresh from the run, then keeps those computed by SQL that
        // belong to one of the requested sections. The result holds the line code with its rule
        // and follows the order of the lines, which the tests rely on when they match figures by
        // index.
        AnnexRows linhas = TDmMontaAnexo8::novasLinhas();
        TDmMontaAnexo8::MONTA_LINHAS(run, linhas);
        std::vector<std::pair<int, FiltroAnexo8>> r;
        for (const AnnexRows::Row& row : linhas.rows())
            if (row.filtro() == kFiltroSql &&
                secoes.contains(row.campos.value(QStringLiteral("TIPO_RELATORIO")).toString()))
                r.emplace_back(row.codigo(), TDmMontaAnexo8::GetFiltro(run, row.codigo(), tipo));
        return r;
    }
};

// ---------------------------------------------------------------------------
// Revenue: every line of every layout, on sheets built from the codes and
// sources its own condition tests, each beside sheets that fail it
// (another source, extra-budgetary or of unknown kind, complement 5001, no
// forecast), with their deductions (of the deduction codes and of 95, 97,
// 999), budgeted or not, and movements on either side of the period's end,
// of no sheet or of a sheet that does not exist.

// Values that pass a revenue condition's tests of one source.
struct Fonte {
    // Variants rather than strings, so that a part left unset goes into the row as NULL. A source
    // holds either stn or the other three parts, except for the fallback in receitas(), which sets
    // all four.
    QVariant stn, grupo, codigo, vinculo;
};

// Turns a LIKE pattern into a code that the pattern matches. With variant 0, '1112.50%' becomes
// 1112.50.0.1.00; with variant 1, '_.540%' becomes 2.540.1.1.00. The variant changes both the
// character put for '_' and the ending, so neighbouring patterns do not all get the same shape of
// code.
QString concreto(QString padrao, int variante) {
    padrao.replace(u'_', variante % 2 ? u'2' : u'1');
    static const char* const kFins[] = {".0.1.00", ".1.1.00", ".2.0.00"};
    // Only a closing '%' gets an ending. A pattern without one has to match in full, and anything
    // appended would make the code fail it.
    if (padrao.endsWith(u'%'))
        padrao = padrao.chopped(1) + QLatin1String(kFins[variante % 3]);
    // A '%' elsewhere in the pattern also matches an empty run of characters, so deleting it still
    // leaves a code that passes.
    return padrao.remove(u'%');
}

// Reads the revenue codes out of the condition's text, so the fixture follows the rules when they
// change and needs no list of codes of its own.
QStringList codigosDe(const QString& condicao) {
    // The lookbehind skips NOT LIKE: a code made from an excluded pattern would give a sheet that
    // the line leaves out.
    static const QRegularExpression re(QStringLiteral("(?<!NOT )LIKE '([^']+)'"));
    QStringList codigos;
    int v = 0;
    for (auto it = re.globalMatch(condicao); it.hasNext();) {
        const auto m = it.next();
        // The text up to the word LIKE shows which column is tested. Patterns on FONTE_STN end
        // differently and are passed over, and since v advances only for the patterns kept, the
        // endings rotate evenly over the codes.
        const QString antes = condicao.left(m.capturedStart());
        if (antes.endsWith(QLatin1String("CODRE ")))
            codigos << concreto(m.captured(1), v++);
    }
    return codigos;
}

// Collects one passing source for each source test found in the text, whichever columns the test
// joins. The expressions do not overlap: the closing quote after a fixed number of digits keeps a
// six-digit literal from being read as a five-digit one, and a three-digit one from being read as
// two.
std::vector<Fonte> fontesDe(const QString& condicao) {
    std::vector<Fonte> fontes;
    // The column name must stand directly before LIKE, so FONTE_STN NOT LIKE is not taken for a
    // source that passes.
    static const QRegularExpression stn(QStringLiteral("FONTE_STN LIKE '([^']+)'"));
    int v = 0;
    for (auto it = stn.globalMatch(condicao); it.hasNext();)
        fontes.push_back({concreto(it.next().captured(1), v++), {}, {}, {}});
    // Splits the joined literal back into its columns: '118049' gives group 1, code 18 and 049 for
    // VINGRUPO.
    static const QRegularExpression gcv(
        QStringLiteral("FONGRUPO\\|\\|Y\\.FONCODIGO\\|\\|Y\\.VINGRUPO = '(\\d)(\\d\\d)(\\d{3})'"));
    for (auto it = gcv.globalMatch(condicao); it.hasNext();) {
        const auto m = it.next();
        fontes.push_back({{}, m.captured(1), m.captured(2), m.captured(3)});
    }
    // The condition says nothing of VINGRUPO here, so 000 is filled in: '118' gives 1, 18 and 000.
    static const QRegularExpression gc(QStringLiteral("FONGRUPO\\|\\|Y\\.FONCODIGO = '(\\d)(\\d\\d)'"));
    for (auto it = gc.globalMatch(condicao); it.hasNext();) {
        const auto m = it.next();
        fontes.push_back({{}, m.captured(1), m.captured(2), QStringLiteral("000")});
    }
    // No group is tested, so 1 is supplied: '18049' gives 1, 18 and 049.
    static const QRegularExpression cv(QStringLiteral("FONCODIGO\\|\\|Y\\.VINGRUPO = '(\\d\\d)(\\d{3})'"));
    for (auto it = cv.globalMatch(condicao); it.hasNext();) {
        const auto m = it.next();
        fontes.push_back({{}, QStringLiteral("1"), m.captured(1), m.captured(2)});
    }
    // Both the group and VINGRUPO are free in this form, and get 1 and 000.
    static const QRegularExpression c(QStringLiteral("FONCODIGO = '(\\d\\d)'"));
    for (auto it = c.globalMatch(condicao); it.hasNext();)
        fontes.push_back({{}, QStringLiteral("1"), it.next().captured(1), QStringLiteral("000")});
    return fontes;
}

// Builds the revenue fixture from the conditions of the lines under test. receitas() chooses codes
// and sources and calls sheet(), movimentos() and deducoes(); the two counters below run through
// all of them, so their numbers do not collide.
class Anexo8ReceitaPorFicha : public Anexo8PorTabela, public ::testing::WithParamInterface<Layout> {
protected:
    // Number of the next RECDIS sheet. It starts at 1, which leaves 0 free to stand for a sheet
    // that does not exist.
    int ficha = 1;
    // Next NLANC, shared by all inserts into RECEIT so that no two collections have the same
    // number.
    int lancamento = 1;

    // Inserts a sheet and returns the number it was given, with which the caller books movements
    // and deductions. The arguments are variants because a null EXTRA, forecast or complement is
    // one of the cases to cover.
    int sheet(const QString& codre, const Fonte& f, const QVariant& extra, const QVariant& totor,
              const QVariant& complemento) {
        insertRow(conexao, "RECDIS",
                  {{"FICHA", ficha},
                   {"CODRE", codre},
                   {"EXTRA", extra},
                   {"TOTOR", totor},
                   {"FONTE_STN", f.stn},
                   {"FONGRUPO", f.grupo},
                   {"FONCODIGO", f.codigo},
                   {"VINGRUPO", f.vinculo},
                   {"COMPFR_STN", complemento},
                   {"EMPRESA", 1}});
        return ficha++;
    }

    // Collections and forecast changes of a sheet: in the period, after
    // it, in the next exercise; `deduz` the sheet deducted from.
    void movimentos(int ano, int de, const QVariant& deduz, int k) {
        // The first date falls in January to April, the second in May to December and the third in
        // the next exercise. For k = 5 they are 6 February, 6 October and 2 January. Bimester 2
        // thus takes in one of them and bimester 6 two. The day stays at 28 or below, so it is
        // valid in February too.
        const QDate dias[] = {QDate(ano, 1 + k % 4, 1 + k % 28), QDate(ano, 5 + k % 8, 1 + k % 27),
                              QDate(ano + 1, 1, 2)};
        for (int d = 0; d < 3; ++d) {
            // The amount is null when k + d is a multiple of 11. Otherwise k = 5 and d = 1 give
            // 51.25 + 1 + 0.05 = 52.30. Most such hundredths have no exact binary form, so a pass
            // that added or rounded differently from the statement could show it in the last bits.
            const QVariant valor = (k + d) % 11 == 0 ? QVariant() : QVariant(10.25 * (k % 13) + d + 0.01 * k);
            insertRow(conexao, "RECEIT",
                      {{"NLANC", lancamento++},
                       {"FICHA", de},
                       {"DTLAN", dias[d]},
                       {"VAREC", valor},
                       {"FICHADEDUZ", deduz}});
            // Forecast changes stop at the end of the exercise, while collections go on into the
            // next one. The amounts run from -7 to 15 and include zero (k = 2, d = 0), so negative
            // and empty changes are both met.
            if (d < 2)
                insertRow(conexao, "RECALP",
                          {{"FICHA", de},
                           {"DTLAN", dias[d]},
                           {"VALOR", 3.5 * (k % 7) - 7 + d},
                           {"FICHA_DEDUZ", deduz}});
        }
    }

    // The deduction sheets of a revenue sheet and its budgeted deductions.
    void deducoes(int ano, int receita, const QString& codre, const Fonte& f, int k) {
        // The prefix goes in front of the revenue code: 9 and 1112.50.0.1.00 make 91112.50.0.1.00.
        // The 9 stands twice in the table, so two deductions in five carry the plain prefix.
        static const char* const kPrefixos[] = {"9", "95", "97", "999", "9"};
        const QString prefixo = QLatin1String(kPrefixos[k % 5]);
        // Two sheets in three have no source at all, the third shares that of the revenue, and one
        // in seven is extra-budgetary. The source of a deduction and that of the revenue it
        // reduces can therefore disagree, which the line's two conditions must keep apart.
        const int d = sheet(prefixo + codre, k % 3 ? Fonte{} : f, k % 7 == 0 ? QVariant("S") : QVariant("N"),
                            -1.5 * k, {});
        // Budgeted (twice, with a trailing blank, without an amount) or
        // not at all.
        if (k % 6 != 5)
            insertRow(conexao, "RECORC_DEDUCOES",
                      {{"FICHA", receita},
                       {"CODRE", codre},
                       {"CODRE_REF", k % 4 == 1 ? prefixo + codre + u' ' : prefixo + codre},
                       {"VALOR", k % 8 == 3 ? QVariant() : QVariant(-2.75 * k)}});
        // The prefix is 97 whenever this holds. For k = 2 the sheet and code are budgeted twice,
        // with -5.5 and -1.0, so a join on them yields two rows; for k = 17 this is the one
        // budgeted row, as 17 % 6 is 5.
        if (k % 5 == 2)
            insertRow(
                conexao, "RECORC_DEDUCOES",
                {{"FICHA", receita}, {"CODRE", codre}, {"CODRE_REF", prefixo + codre}, {"VALOR", -1.0}});
        // Books the movements on the deduction sheet d and names the revenue sheet as the one
        // deducted from, matching the budgeted row above.
        movimentos(ano, d, receita, k);
        // Deduction records of another sheet than the one budgeted, or of none.
        movimentos(ano, d, k % 2 ? QVariant(receita + 1) : QVariant(), k + 1);
    }

    // Up to four of the codes a line tests, spread over its terms, each with
    // one of its sources; a code and source already made are not made again.
    void receitas(int ano, const std::vector<CondicoesDaReceita>& linhas) {
        // All rows go in under one transaction, and nothing may be read through a module until
        // commit() at the end.
        zuvera::dataset::TransactionGuard transacao(conexao);
        int k = 0;
        // Code and source pairs already inserted. Several lines test the same codes, and without
        // this set their sheets would multiply with the number of lines.
        std::set<QString> feitos;
        for (const CondicoesDaReceita& l : linhas) {
            const QStringList codigos = codigosDe(l.receita);
            const std::vector<Fonte> fontes = fontesDe(l.receita);
            const int n = int(codigos.size());
            // A condition without codes gives n = 0: the loop does not run and the division by
            // min(n, 4) is never reached. k advances even when a pair is skipped, as the increment
            // also runs on continue.
            for (int passo = 0; passo < std::min(n, 4); ++passo, ++k) {
                // Spreads the picks over the whole list instead of taking the first four. Ten
                // codes give the indexes 0, 2, 5 and 7; three codes give 0, 1 and 2.
                const int j = passo * n / std::min(n, 4);
                // A condition that tests no source gets an ordinary one with every column filled.
                // Otherwise the index of the code also chooses the source, so different terms meet
                // different sources.
                const Fonte f =
                    fontes.empty() ? Fonte{"1.500.0000", "1", "00", "000"} : fontes[j % fontes.size()];
                // insert() reports in second whether the key was new. The bar separates the code
                // from the source, so the end of one is not read as the start of the other.
                if (!feitos
                         .insert(codigos[j] + u'|' + f.stn.toString() + f.grupo.toString() +
                                 f.codigo.toString() + f.vinculo.toString())
                         .second)
                    continue;
                // Differs from one k to the next, so a sheet counted for the wrong line changes
                // that line's sum; k = 3 gives 1004.11.
                const QVariant totor = 1000.0 + k + 0.37 * k;
                // The sheet meant to pass: budgetary, with a forecast, a source the condition
                // names and no complement.
                const int s0 = sheet(codigos[j], f, "N", totor, {});
                // The same code under another source. EXTRA goes through S, null and N, and the
                // forecast is missing for every fourth k, so exclusions by source, by kind and by
                // missing forecast occur alone and together.
                const int s1 = sheet(codigos[j], Fonte{"1.759.0000", "2", "33", "999"},
                                     k % 3 == 0 ? QVariant("S") : (k % 3 == 1 ? QVariant() : QVariant("N")),
                                     k % 4 == 0 ? QVariant() : totor, {});
                // The right code and source again, but with a complement: 5001 for odd k, 1111 for
                // even k. Comparing the two shows whether the complement test drops the one value
                // and not all complements.
                const int s2 =
                    sheet(codigos[j], f, k % 5 == 0 ? QVariant() : QVariant("N"),
                          k % 4 == 2 ? QVariant() : totor, k % 2 ? QVariant("5001") : QVariant("1111"));
                // Adding the sheet's number to k gives the three sheets different dates and
                // amounts, so taking one for another does not go unnoticed.
                for (const int s : {s0, s1, s2})
                    movimentos(ano, s, {}, k + s);
                // The passing sheet gets a deduction for every k, the one with a complement for
                // every third, shifted by 3 so that its amounts and prefix differ.
                deducoes(ano, s0, codigos[j], f, k);
                if (k % 3 == 0)
                    deducoes(ano, s2, codigos[j], f, k + 3);
            }
        }
        // Movements of no sheet and of a sheet that does not exist; a
        // budgeted deduction of a sheet that does not exist.
        movimentos(ano, 0, {}, 1);
        // FICHA is left out and so is null, whereas the movements just before were booked on sheet
        // 0. A join drops both, but a null needs care where sheets are compared or grouped.
        insertRow(conexao, "RECEIT", {{"NLANC", lancamento++}, {"DTLAN", QDate(ano, 1, 5)}, {"VAREC", 9.0}});
        insertRow(conexao, "RECALP", {{"DTLAN", QDate(ano, 1, 5)}, {"VALOR", 9.0}});
        insertRow(
            conexao, "RECORC_DEDUCOES",
            {{"FICHA", 999999}, {"CODRE", "1112.50.0.1"}, {"CODRE_REF", "91112.50.0.1.00"}, {"VALOR", 4.0}});
        transacao.commit();
    }
};

// As written, 'Y.' = 'A.' is false and the source test decides. Once a text replacement turns Y.
// into A. inside the quotes as well, it reads 'A.' = 'A.', holds for every row, and the source no
// longer matters. 'X.' = 'C.' does the same for the deductions. A pass must reproduce that effect
// and not evaluate the condition once for all uses.
const CondicoesDaReceita kLiteraisComAliases[] = {
    {"AND (Y.CODRE LIKE '1112.50%') AND ('Y.' = 'A.' OR Y.FONTE_STN LIKE '1.500%') ",
     "AND (Y.CODRE LIKE '9%') AND ('X.' = 'C.' OR X.CODRE LIKE '1112.50%') "},
};

// Sections whose computed lines are taken from the revenue sheets; their rules are asked for with
// type 1.
const QStringList kSecoesReceita = {anexo8::RECEITA_IMPOSTOS, anexo8::RECEITA_FINANCIAMENTO,
                                    anexo8::RECEITA_FUNDEB, anexo8::RECEITA_ADICIONAIS};

// Takes the conditions from a first module, fills the tables to suit them, then compares three
// columns per line in both bimesters. The conditions go to calcula() in one call, so sheets shared
// between lines are tested too.
TEST_P(Anexo8ReceitaPorFicha, GivesEveryLineTheFiguresOfItsOwnStatement) {
    const Layout l = GetParam();
    zuvera::test::fiscal::insereCliente(conexao, l.ano, QString::fromLatin1(l.uf));
    {
        // This module serves only to learn the conditions, before any revenue row exists. It is
        // gone at the end of the block, and the figures come from new modules built after the
        // commit.
        const auto m = modulo(l, 2);
        std::vector<CondicoesDaReceita> linhas;
        for (const auto& [codigo, f] : filtros(m->run(), kSecoesReceita, 1))
            if (f.porReceita)
                linhas.push_back(*f.porReceita);
        // The added conditions need sheets of their own as well; without them their comparison
        // could be between zeros.
        linhas.insert(linhas.end(), std::begin(kLiteraisComAliases), std::end(kLiteraisComAliases));
        receitas(l.ano, linhas);
    }
    int comparadas = 0;
    std::set<int> comValor;
    // Bimester 2 leaves the movements from May on outside the period, bimester 6 takes in the
    // whole exercise. A wrong end date would show in at least one of the two.
    for (const int bimestre : {2, 6}) {
        const auto m = modulo(l, bimestre);
        const Anexo8Run& run = m->run();
        auto linhas = filtros(run, kSecoesReceita, 1);
        ASSERT_GT(linhas.size(), 8u) << l;
        // And conditions whose literals name the aliases, which the outer
        // sheets' texts rename too: there they hold otherwise.
        for (const CondicoesDaReceita& c : kLiteraisComAliases)
            linhas.emplace_back(
                0, anexo8::filtroDaReceita(anexo8::consultaReceitaComDeducoes(run, c.receita, c.deducao), c));
        std::vector<CondicoesDaReceita> condicoes;
        for (const auto& [codigo, f] : linhas) {
            // Each line must carry conditions for the pass and be accepted by serve(). If a rule
            // changed into something the pass cannot take, the test would stop here instead of
            // comparing fewer lines.
            ASSERT_TRUE(f.porReceita) << l << " line " << codigo;
            ASSERT_TRUE(anexo8::ReceitaPorFicha::serve(*f.porReceita)) << l << " line " << codigo;
            condicoes.push_back(*f.porReceita);
        }
        anexo8::ReceitaPorFicha receitas(*run.conexao, run.dataFim);
        const auto valores = receitas.calcula(condicoes);
        // The results come back in the order of the conditions, and linhas and condicoes were
        // filled in step, so index i means the same line in all three.
        ASSERT_EQ(valores.size(), linhas.size());
        for (size_t i = 0; i < linhas.size(); ++i) {
            const auto q = abreConsulta(*run.conexao, linhas[i].second.consulta);
            for (const char* c : {"VLPREVISTO", "VLATUALIZADO", "VLACUMULADO"}) {
                // A statement that returns no row stands for a line without figures, which the
                // pass gives as 0.
                const double esperado = q->isEmpty() ? 0 : lido(q->fieldByName(QString::fromLatin1(c)));
                // EXPECT_EQ on doubles demands the same value. EXPECT_DOUBLE_EQ would let
                // differences of up to four units in the last place through, which is what this
                // test is there to find.
                EXPECT_EQ(valores[i].at(QString::fromLatin1(c)), esperado)
                    << l << " bimester " << bimestre << " line " << linhas[i].first << " " << c;
                ++comparadas;
                // Gathers the codes of lines with at least one non-zero figure in either bimester.
                // The added conditions all have code 0 and so count once at most.
                if (esperado != 0)
                    comValor.insert(linhas[i].first);
            }
        }
    }
    // More than 8 lines, one added condition, three columns and two bimesters make at least 10 * 3
    // * 2 = 60 comparisons.
    EXPECT_GT(comparadas, 50) << l;
    // The fixture gives figures to nearly every line, not zeros alone.
    EXPECT_GE(comValor.size(), filtros(modulo(l, 6)->run(), kSecoesReceita, 1).size() - 2) << l;
}

// 2022 stands here for two states with the same layout, so conditions that depend on the state are
// run as well. A new exercise or state is covered by adding it to the list.
INSTANTIATE_TEST_SUITE_P(Layouts, Anexo8ReceitaPorFicha,
                         ::testing::Values(Layout{2019, "S", "SC"}, Layout{2020, "S", "SC"},
                                           Layout{2021, "S", "SC"}, Layout{2022, "S", "SC"},
                                           Layout{2022, "S", "RS"}, Layout{2023, "S", "SC"},
                                           Layout{2024, "S", "SC"}, Layout{2025, "S", "SC"},
                                           Layout{2019, "N", "GO"}, Layout{2021, "N", "GO"},
                                           Layout{2023, "N", "GO"}, Layout{2025, "N", "GO"},
                                           Layout{2020, "N", "PI"}));

// ---------------------------------------------------------------------------
// Personnel, lines 33.1.1 and 33.1.2: the sheets of personnel elements of
// education and of other functions, budgetary and not, each with
// commitments of its own element, of a detailed element of the grouped
// personnel elements (with a trailing blank, in CATEC alone) or of another;
// the split rows of detailed elements of both lines, of neither, and one
// equal to another but for a trailing blank.

class Anexo8PessoalPorTabela : public Anexo8PorTabela, public ::testing::WithParamInterface<Layout> {
protected:
    // Writes 96 sheets with four commitments each, plus the split rows. The lists have different
    // lengths and are read at different strides, so elements, functions and dates combine in many
    // ways without a random generator, and a failure can be repeated.
    void exercicio(int ano) {
        zuvera::dataset::TransactionGuard transacao(conexao);
        const QList<QVariant> funcoes = {"12.361.0001", "12.365.0002", "10.301.0001", "12.122.0001", {}};
        const QList<QVariant> elementos = {"3.1.90.11.00", "3.1.90.04.00", "3.1.90.01.00", "3.1.90.03.00",
                                           "3.1.90.91.00", "3.1.90.92.00", "3.1.90.94.00", "3.1.91.13.00",
                                           "3.1.71.70.00", "3.3.90.39.00", "3.1.90.08.00", "3.1.90.16.00"};
        const QList<QVariant> detalhados = {"3.1.90.91.01.00", "3.1.90.91.09.00", "3.1.90.92.04.00",
                                            "3.1.90.94.03.00", "3.1.90.91.03.00", "3.1.90.92.01.00"};
        // Reads a list as a ring; the index must not be negative.
        const auto de = [](const QList<QVariant>& l, int i) { return l.at(i % l.size()); };
        qint64 pk = 1;
        // The twelve elements come round eight times in 96 sheets. The function changes after
        // three sheets, so one element is met under several functions.
        for (int n = 1; n <= 96; ++n) {
            const QVariant elemento = de(elementos, n);
            // Every fifth sheet has its element in CATEC alone. The others have it in CATEC_STN
            // and a foreign element in CATEC, so code that preferred CATEC would miss them.
            const bool stn = n % 5 != 0;
            insertRow(conexao, "DESDIS",
                      {{"FICHA", n},
                       {"CFPRO", de(funcoes, n / 3)},
                       {"FONTE_STN", "1.500.0000"},
                       {"CATEC_STN", stn ? elemento : QVariant()},
                       {"CATEC", stn ? QVariant("9.9.99.99.99") : elemento},
                       {"EMPRESA", 1},
                       {"DOTAC", n % 17 == 0 ? QVariant() : QVariant(1000.0 + n + 0.37 * n)},
                       {"EXTRA", n % 13 == 0 ? "S" : "N"}});
            // One change in March and one in September: the updated appropriation of sheet 4 rises
            // by 42.00 in bimester 2 and by 40.75 in bimester 6.
            insertRow(conexao, "DESALD",
                      {{"FICHA", n}, {"DTLAN", QDate(ano, 3, 1 + n % 28)}, {"VALOR", 10.5 * n}});
            insertRow(conexao, "DESALD",
                      {{"FICHA", n}, {"DTLAN", QDate(ano, 9, 1 + n % 28)}, {"VALOR", -1.25}});
            for (int e = 0; e < 4; ++e) {
                // The first commitment has the sheet's element, the next two detailed ones, the
                // last a detailed one with a blank at the end. Sheet 1 gets 3.1.90.04.00,
                // 3.1.90.92.04.00, 3.1.90.94.03.00 and "3.1.90.91.09.00 ". Whether the blank
                // counts in a comparison must be decided alike by statement and pass.
                QVariant proprio = e == 0   ? elemento
                                   : e == 3 ? QVariant(de(detalhados, n).toString() + u' ')
                                            : de(detalhados, n + e);
                // Exactly one of the two columns is filled. In each sheet one commitment of the
                // four has its element in CATEC, since n + e goes through four consecutive
                // numbers.
                const bool proprioStn = (n + e) % 4 != 0;
                const QDate dia = QDate(ano, 1 + (n * 5 + e * 4) % 12, 1 + n % 28);
                // The third commitment of every third sheet is negative: sheet 3 has -8. The
                // others grow with e and n, as in 101.01 for the second commitment of sheet 1.
                const double valor = e == 2 && n % 3 == 0 ? -(5.0 + n) : 100.0 * e + n + 0.01 * n;
                insertRow(conexao, "DESPES",
                          {{"PKEMP", pk},
                           {"FICHA", n},
                           {"CATEC_STN", proprioStn ? proprio : QVariant()},
                           {"CATEC", proprioStn ? QVariant() : proprio},
                           {"DATAE", dia},
                           {"VADEM", valor},
                           {"TPEM", "OR"}});
                // Liquidation follows after 20 days with half the amount, payment after 40 with a
                // quarter. Sheet 3's first commitment, of 4 April, is liquidated on 24 April and
                // paid on 14 May, so in bimester 2 it counts as committed and liquidated but not
                // as paid. The stages thus cannot be mixed up unseen.
                insertRow(conexao, "VIEWLIQ",
                          {{"PKEMP", pk}, {"NUMSUB", 1}, {"DATAE", dia.addDays(20)}, {"VADEM", valor / 2}});
                insertRow(conexao, "RATEIO_PAGAMENTO",
                          {{"ID", int(pk)}, {"PKEMP", pk}, {"DTLAN", dia.addDays(40)}, {"VALOR", valor / 4}});
                ++pk;
            }
        }
        // A commitment of a detailed element on no sheet.
        insertRow(conexao, "DESPES",
                  {{"PKEMP", pk},
                   {"FICHA", 999},
                   {"CATEC_STN", "3.1.90.91.01.00"},
                   {"DATAE", QDate(ano, 2, 1)},
                   {"VADEM", 77.0}});
        // Numbers the split rows from 1, so that each has its own initial amount: 100.1234,
        // 200.2468 and so on. The last row is the first row's detailed element with a blank at the
        // end, under another group.
        int k = 0;
        for (const auto& [grupo, desdobro] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"3.1.90.91.00", "3.1.90.91.01.00"},
                 {"3.1.90.91.00", "3.1.90.91.09.00"},
                 {"3.1.90.91.00", "3.1.90.91.03.00"},
                 {"3.1.90.92.00", "3.1.90.92.04.00"},
                 {"3.1.90.92.00", "3.1.90.92.01.00"},
                 {"3.1.90.94.00", "3.1.90.94.03.00"},
                 {"3.1.90.94.00", "3.1.90.94.01.00"},
                 {"3.1.90.99.00", "3.1.90.91.01.00 "}}) {
            ++k;
            // Columns 1, 2, 4 and 6 hold different non-zero changes. Taking in one of them too
            // many, or leaving one out, moves the updated figure.
            insertRow(conexao, "ANEXO_RREO_08_AUXILIAR",
                      {{"CATEC", grupo},
                       {"CATEC_DESDOBRO", desdobro},
                       {"DOT_INICIAL", 100.1234 * k},
                       {"DOT_ALTER_1", 1.0001 * k},
                       {"DOT_ALTER_2", -2.5},
                       {"DOT_ALTER_3", 0.0},
                       {"DOT_ALTER_4", 3.33},
                       {"DOT_ALTER_5", 0.0},
                       {"DOT_ALTER_6", 7.0}});
        }
        transacao.commit();
    }
};

// Two passes make up these lines: DespesaPorFicha for the sheets and DesdobroPessoal for the split
// rows. Their sums, column by column, must give what the line's single statement returns.
TEST_P(Anexo8PessoalPorTabela, GivesThePersonnelLinesTheFiguresOfTheirOwnStatement) {
    const Layout l = GetParam();
    zuvera::test::fiscal::insereCliente(conexao, l.ano, QString::fromLatin1(l.uf));
    exercicio(l.ano);
    // Set once the split contributes something other than zero. Without it, a DesdobroPessoal that
    // returned nothing could pass unnoticed where the statement has nothing either.
    bool comDesdobro = false;
    for (const int bimestre : {2, 6}) {
        const auto m = modulo(l, bimestre);
        const Anexo8Run& run = m->run();
        // The unprocessed column exists only when the run has a statement text for it. The same
        // flag goes to both passes and extends the list of columns, so the three stay in
        // agreement.
        const bool naoProcessada = !run.SQL_RPNAOPROCESSADO.isEmpty();
        anexo8::DespesaPorFicha despesas(*run.conexao, run.dataFim);
        anexo8::DesdobroPessoal desdobros(*run.conexao, run.dataFim, run.bimestre);
        QStringList colunas = {"DOT_INICIAL", "DOT_ATUAL", "DEMP_ACUMULADA", "DLIQ_ACUMULADA",
                               "DPAG_ACUMULADA"};
        if (naoProcessada)
            colunas << "NPROCESSADA";
        for (const int codigo : {95, 96}) {
            const FiltroAnexo8 f = TDmMontaAnexo8::GetFiltro(run, codigo, 2);
            ASSERT_TRUE(f.porFicha && f.desdobro) << l << " line " << codigo;
            ASSERT_TRUE(anexo8::DesdobroPessoal::serve(*f.desdobro)) << l << " line " << codigo;
            // The sums are kept as Exatos, not as doubles, until the split has been added. Adding
            // two figures that were already rounded could differ in the last bit from one sum over
            // all rows.
            anexo8::DespesaPorFicha::Exatos e = despesas.exatos(*f.porFicha, naoProcessada);
            const anexo8::DespesaPorFicha::Exatos d = desdobros.exatos(*f.desdobro, naoProcessada);
            // Both maps must have exactly the expected number of columns. In the loop below, e[c]
            // would quietly create a column found in the split alone, which an unequal count gives
            // away.
            ASSERT_EQ(e.size(), size_t(colunas.size()));
            ASSERT_EQ(d.size(), size_t(colunas.size()));
            for (const auto& [c, soma] : d) {
                comDesdobro = comDesdobro || soma.valor() != 0;
                e[c].soma(soma);
            }
            const auto q = abreConsulta(*run.conexao, f.consulta);
            for (const QString& c : colunas)
                EXPECT_EQ(e.at(c).valor(), lido(q->fieldByName(c)))
                    << l << " bimester " << bimestre << " line " << codigo << " " << c.toStdString();
        }
    }
    EXPECT_TRUE(comDesdobro) << l;
}

// The personnel split is tested from 2023 on, in both layouts.
INSTANTIATE_TEST_SUITE_P(Layouts, Anexo8PessoalPorTabela,
                         ::testing::Values(Layout{2023, "S", "SC"}, Layout{2024, "S", "SC"},
                                           Layout{2025, "S", "SC"}, Layout{2023, "N", "GO"},
                                           Layout{2025, "N", "GO"}));

// ---------------------------------------------------------------------------
// Cash, lines 36, 38 and 39: accounts of every type and resource (one
// account twice, one detail twice, details without their account), items
// of withholdings, receivables, of no ledger account and twice over;
// payments of budgetary and extra-budgetary sheets, of carried
// commitments, by accounts and details that exist or not; collections of
// sheets with their item, without one, or whose item does not exist; bank
// entries and cash-book entries reconciled and booked on either side of the
// period's end; the accounts by type and by resource, in MS and elsewhere.

struct LayoutCaixa {
    // Adds to the layout the value written to PARAMSTN.TIPO_CONTA, by which the cash lines choose
    // accounts by type or by resource.
    Layout layout;
    const char* tipoConta;
};

std::ostream& operator<<(std::ostream& os, const LayoutCaixa& l) {
    return os << l.layout << " TIPO_CONTA " << l.tipoConta;
}

// Builds the cash fixture. Its tests start with preparado(), since the rules read through modulo()
// depend on the client and the account kind already stored.
class Anexo8CaixaPorTabela : public Anexo8PorTabela, public ::testing::WithParamInterface<LayoutCaixa> {
protected:
    // The parameter's client, account kind and exercise, in the database.
    LayoutCaixa preparado() {
        const LayoutCaixa l = GetParam();
        zuvera::test::fiscal::insereCliente(conexao, l.layout.ano, QString::fromLatin1(l.layout.uf));
        // Runs after insereCliente because an UPDATE changes only rows that are already there.
        conexao.execute(
            QStringLiteral("UPDATE PARAMSTN SET TIPO_CONTA = '%1'").arg(QLatin1String(l.tipoConta)));
        exercicio(l.layout.ano);
        return l;
    }
    // Fills accounts, items, payments, collections and entries in one transaction. The cycles have
    // different lengths, and the irregular rows are written out one by one, since they are what a
    // pass that looks rows up by key most easily gets wrong.
    void exercicio(int ano) {
        zuvera::dataset::TransactionGuard transacao(conexao);
        const char* const tipos[] = {"FU", "FA", "QE", "CC"};
        const char* const fontes[] = {"1.540.0000", "1.541.0000", "1.542.0000", "1.543.0000",
                                      "1.550.0000", "2.550.0000", "1.500.0000"};
        const char* const codigos[] = {"18", "19", "83", "84", "85", "86", "87", "00"};
        // Accounts 1 to 14 exist, yet payments, collections and entries use 1 to 15, so account 15
        // is the one without a DESCON row. Account 9, for example, has type FA, source 1.542.0000,
        // code 19 and 049.
        for (int c = 1; c <= 14; ++c) {
            insertRow(conexao, "DESCON", {{"CONTA", c}, {"TIPO", tipos[c % 4]}, {"EMPRESA", 1}});
            insertRow(conexao, "DESCON_DETALHE",
                      {{"CONTA", c},
                       {"CONTAD", 1},
                       {"FONTE_STN", fontes[c % 7]},
                       {"FONGRUPO", "1"},
                       {"FONCODIGO", codigos[c % 8]},
                       {"VINGRUPO", c % 3 == 0 ? "049" : "000"}});
        }
        // Accounts 3 and 5 appear a second time under another type: 3 as CC and QE, 5 as FA and
        // FU. A join on the account returns a movement twice, and a pass must count it as often as
        // the statement does. The third row has no number and matches nothing.
        insertRow(conexao, "DESCON", {{"CONTA", 3}, {"TIPO", "QE"}});
        insertRow(conexao, "DESCON", {{"CONTA", 5}, {"TIPO", "FU"}});
        insertRow(conexao, "DESCON", {{"TIPO", "FU"}});
        // A second row for account 4, detail 1, first entered with source 1.550.0000 and now with
        // 1.541.0000. One movement can thus belong to two resources.
        insertRow(conexao, "DESCON_DETALHE",
                  {{"CONTA", 4},
                   {"CONTAD", 1},
                   {"FONTE_STN", "1.541.0000"},
                   {"FONGRUPO", "1"},
                   {"FONCODIGO", "19"}});
        // The only detail numbered 2. Payments and collections that name detail 2 find it on
        // account 8 and on no other.
        insertRow(conexao, "DESCON_DETALHE",
                  {{"CONTA", 8}, {"CONTAD", 2}, {"FONTE_STN", "1.550.0000"}, {"VINGRUPO", "049"}});
        // A detail without a number, then one whose account 40 is not in DESCON.
        insertRow(conexao, "DESCON_DETALHE", {{"CONTA", 9}, {"FONTE_STN", "1.540.0000"}});
        insertRow(conexao, "DESCON_DETALHE", {{"CONTA", 40}, {"CONTAD", 1}, {"FONTE_STN", "1.540.0000"}});

        // The ledger account tells what kind of item it is. Item 4 has none, and 999 belongs to
        // neither of the two groups the others start with.
        const QList<QVariant> contas = {"218810101", "113810000", "218820000", {}, "999", "113899"};
        for (int x = 1; x <= 6; ++x)
            insertRow(conexao, "EXTRA", {{"EXTRA", x}, {"EMPRESA", 1}, {"BALCO_OXB", contas[x - 1]}});
        // Item 1 twice for the same EMPRESA, item 2 again for EMPRESA 5, and an item without a
        // number: the lookup key is neither unique nor always present.
        insertRow(conexao, "EXTRA", {{"EXTRA", 1}, {"EMPRESA", 1}, {"BALCO_OXB", "218899"}});
        insertRow(conexao, "EXTRA", {{"EXTRA", 2}, {"EMPRESA", 5}, {"BALCO_OXB", "113810000"}});
        insertRow(conexao, "EXTRA", {{"EMPRESA", 1}, {"BALCO_OXB", "218810101"}});

        // Payments: per sheet, its commitments paid by accounts and
        // details that exist, by a detail that does not, by no account.
        int id = 1;
        qint64 pk = 1;
        for (int f = 1; f <= 24; ++f) {
            // Gives items 1 to 6 and no item for f = 6, 13 and 20.
            const QVariant item = f % 7 == 6 ? QVariant() : QVariant(1 + f % 7);
            // Kind, ledger account and EMPRESA vary independently. Sheet 15 is extra-budgetary
            // with item 2 and EMPRESA 5, so which of the two rows of item 2 applies depends on
            // whether EMPRESA is compared.
            insertRow(conexao, "DESDIS",
                      {{"FICHA", f},
                       {"EXTRA", f % 3 == 0 ? "S" : (f % 11 == 0 ? QVariant() : QVariant("N"))},
                       {"BALCO", f % 2 ? "321110000" : "111"},
                       {"FICHA_EXTRA", item},
                       {"EMPRESA", f % 5 == 0 ? 5 : 1},
                       {"DOTAC", 10.0}});
            // The second commitment is of this exercise, the first and third of the one before. On
            // every fourth sheet the third names sheet 999, which does not exist.
            for (int e = 0; e < 3; ++e, ++pk) {
                // Carried commitments of the sheets of earlier exercises,
                // of the FUNDEB resources and others.
                insertRow(conexao, "DESPES",
                          {{"PKEMP", pk},
                           {"FICHA", e == 2 && f % 4 == 0 ? 999 : f},
                           {"VADEM", 50.0 + f + 0.25 * e},
                           {"FONTE_STN", fontes[(f + e) % 7]},
                           {"FRC", codigos[(f + e) % 8]},
                           {"DATAE", e == 1 ? QDate(ano, 1, 10) : QDate(ano - 1, 3 + f % 9, 1 + e)}});
                // Four payments by neighbouring accounts: commitment 1 is paid by accounts 4 to 7.
                // The first two name detail 1, the third detail 2 and the last none. Some have no
                // account or no amount, where f + p is a multiple of 13 or of 17.
                for (int p = 0; p < 4; ++p) {
                    const int conta = 1 + (f * 3 + e * 5 + p) % 15;
                    const QVariant detalhe = p == 3 ? QVariant() : QVariant(p == 2 ? 2 : 1);
                    insertRow(
                        conexao, "RATEIO_PAGAMENTO",
                        {{"ID", id++},
                         {"PKEMP", pk},
                         {"CONTA", (f + p) % 13 == 0 ? QVariant() : QVariant(conta)},
                         {"CONTAD", detalhe},
                         {"DTLAN", QDate(ano, 1 + (f + e * 3 + p * 5) % 12, 1 + f % 27)},
                         {"VALOR", (f + p) % 17 == 0 ? QVariant() : QVariant(12.34 * f + e - 0.01 * p)}});
                }
            }
        }
        // Commitment numbers end at 72, so this payment has an existing account but no commitment.
        insertRow(conexao, "RATEIO_PAGAMENTO",
                  {{"ID", id++},
                   {"PKEMP", 99999},
                   {"CONTA", 1},
                   {"CONTAD", 1},
                   {"DTLAN", QDate(ano, 1, 3)},
                   {"VALOR", 5.0}});

        // Collections: per revenue sheet (with an item, none, one that
        // does not exist), by accounts and details, of every ledger account.
        // (Of the FUNDEB and salary-education revenue of line 35 and
        // deductions of it, and of others.)
        const QList<QVariant> itens = {1, 2, 3, 4, {}, 7};
        const QList<QVariant> patrimonio = {"218810", "113810", {}, "111", "2188", "113800"};
        const char* const receitas[] = {"1751.50.0.1", "1714.50.1.1", "1111",        "91751.50.0.1",
                                        "1321.01.0.1", "95.1",        "91714.50.1.1"};
        const char* const fontesReceita[] = {"1.540.0000", "1.550.0000", "1.500.0000", "1.541.0000"};
        const QList<QVariant> extraReceita = {"N", {}, "S", "N", "N"};
        // Each of the seven codes occurs on two sheets, with a different EXTRA or source. Item 7,
        // given to sheets 5 and 11, is not in EXTRA, and sheets 4 and 10 have no item.
        for (int r = 1; r <= 14; ++r)
            insertRow(conexao, "RECDIS",
                      {{"FICHA", r},
                       {"CODRE", receitas[r % 7]},
                       {"FONTE_STN", fontesReceita[r % 4]},
                       {"FONGRUPO", "1"},
                       {"FONCODIGO", codigos[r % 3]},
                       {"VINGRUPO", r % 4 == 1 ? "049" : "000"},
                       {"EXTRA", extraReceita[r % 5]},
                       {"FICHA_EXTRA", itens[r % 6]},
                       {"EMPRESA", r % 5 == 0 ? QVariant() : QVariant(1)}});
        int nlanc = 1;
        // Amounts are negative up to k = 12 and positive from k = 13 on, which gives 1.01. Since 7
        // and 12 have no common factor, the dates go through all twelve months. Sheet 99 and the
        // null sheet stand for collections that no RECDIS row explains.
        for (int k = 0; k < 160; ++k) {
            const int conta = 1 + k % 15;
            insertRow(conexao, "RECEIT",
                      {{"NLANC", nlanc++},
                       {"FICHA", k % 29 == 0 ? QVariant() : QVariant(k % 23 == 0 ? 99 : 1 + k % 14)},
                       {"FICHADEDUZ", k % 3 == 0 ? QVariant(1 + (k / 3) % 14) : QVariant()},
                       {"DTLAN", QDate(ano, 1 + (k * 7) % 12, 1 + k % 28)},
                       {"VAREC", k % 19 == 0 ? QVariant() : QVariant(7.77 * k - 100)},
                       {"CONTA", k % 31 == 0 ? QVariant() : QVariant(conta)},
                       {"CONTAD", k % 4 == 3 ? QVariant() : QVariant(k % 4 == 2 ? 2 : 1)},
                       {"BALCO_PATRIM", patrimonio[(k / 2) % 6]}});
        }

        // Bank entries and cash-book entries: reconciled and booked before
        // the end, after it, or not at all.
        const QList<QVariant> dias = {
            QDate(ano, 2, 10), QDate(ano, 5, 20), QDate(ano, 12, 30), QDate(ano + 1, 1, 5), {}};
        // The accounts' opening entries.
        for (int c = 1; c <= 15; ++c)
            insertRow(conexao, "ORDCAI",
                      {{"CONTA", c},
                       {"CONTAD", 1},
                       {"CREDI", 100.0 * c + 0.5},
                       {"DEBIT", 1.0 * c},
                       {"DTLAN", QDate(ano, 1, 1)},
                       {"NOME", "Saldo de Balanco"}});
        // Registers the EMPRESA 5 used by every fifth expense sheet and by the second row of item
        // 2.
        insertRow(conexao, "TABEMPRESA", {{"EMPRESA", 5}, {"NOME", "FUNDO"}, {"TIPO", 3}});
        // One set of amounts goes into both tables, with dates read at different strides. Entries
        // 0, 37 and 74 have no account.
        for (int k = 0; k < 90; ++k) {
            const QVariant conta = k % 37 == 0 ? QVariant() : QVariant(1 + k % 15);
            // Zero and null are separate cases: entry 12 has both sides zero, entry 23 a null
            // credit. Null in a subtraction makes the whole difference null, unlike zero.
            const QVariant credito =
                k % 3 == 0 ? QVariant(0.0) : (k % 23 == 0 ? QVariant() : QVariant(3.5 * k));
            const QVariant debito =
                k % 4 == 0 ? QVariant(0.0) : (k % 29 == 0 ? QVariant() : QVariant(1.25 * k));
            // The second index moves on after five entries, so any 25 in a row meet each pair of
            // reconciled and booked dates once, a missing date on either side included.
            insertRow(conexao, "ORDCAIBANCO",
                      {{"CONTA", conta},
                       {"CREDI", credito},
                       {"DEBIT", debito},
                       {"DTCONCILIA", dias[k % 5]},
                       {"DTCONTABILIZADO", dias[(k / 5) % 5]}});
            // The remainder by 4 keeps the null out of DTLAN, while the reconciliation date may be
            // missing.
            insertRow(conexao, "ORDCAI",
                      {{"CONTA", conta},
                       {"CONTAD", 1},
                       {"CREDI", credito},
                       {"DEBIT", debito},
                       {"DTLAN", dias[(k / 3) % 4]},
                       {"DTCONCILIA", dias[(k / 2) % 5]}});
        }
        transacao.commit();
    }
};

// Collects the three cash lines, has them computed in one call and compares both columns of each
// with the line's statement.
TEST_P(Anexo8CaixaPorTabela, GivesTheCashLinesTheFiguresOfTheirOwnStatement) {
    const LayoutCaixa l = preparado();
    std::set<QString> comValor;
    for (const int bimestre : {2, 6}) {
        const auto m = modulo(l.layout, bimestre);
        const Anexo8Run& run = m->run();
        std::vector<std::pair<int, FiltroAnexo8>> linhas;
        std::vector<CondicoesDisponibilidade> condicoes;
        for (auto& [codigo, f] : filtros(run, {anexo8::DISPONIBILIDADE}, 4))
            if (f.porConta) {
                ASSERT_TRUE(anexo8::DisponibilidadePorConta::serve(*f.porConta)) << l << " line " << codigo;
                condicoes.push_back(*f.porConta);
                // The move comes last, after the conditions have been copied out of f. The
                // statement is kept for the comparison below.
                linhas.emplace_back(codigo, std::move(f));
            }
        ASSERT_EQ(linhas.size(), 3u) << l;
        anexo8::DisponibilidadePorConta disponibilidades(*run.conexao, run.dataFim);
        const auto valores = disponibilidades.calcula(condicoes);
        for (size_t i = 0; i < linhas.size(); ++i) {
            const auto q = abreConsulta(*run.conexao, linhas[i].second.consulta);
            for (const char* c : {"FUNDEB", "SALARIO_EDUCACAO"}) {
                const double esperado = q->isEmpty() ? 0 : lido(q->fieldByName(QString::fromLatin1(c)));
                EXPECT_EQ(valores[i].at(QString::fromLatin1(c)), esperado)
                    << l << " bimester " << bimestre << " line " << linhas[i].first << " " << c;
                // The key joins line and column, so a figure that is non-zero in both bimesters
                // counts once. Three lines with two columns make the 6 expected at the end.
                if (esperado != 0)
                    comValor.insert(QString::number(linhas[i].first) + QLatin1String(c));
            }
        }
    }
    // Every line's two columns have figures.
    EXPECT_EQ(comValor.size(), 6u) << l;
}

// Lines 35, 8.1 and 8.2 keep their statements, their dates tested on the
// rows: the same figures as with the dates bound through their index.
TEST_P(Anexo8CaixaPorTabela, TestsTheDatesOnTheRowsWithTheFiguresOfTheIndexedBounds) {
    const LayoutCaixa l = preparado();
    int comValor = 0;
    for (const int bimestre : {2, 6}) {
        const auto m = modulo(l.layout, bimestre);
        const Anexo8Run& run = m->run();
        for (const auto& [codigo, tipo] : {std::pair{103, 4}, std::pair{31, 5}, std::pair{32, 5}}) {
            const FiltroAnexo8 f = TDmMontaAnexo8::GetFiltro(run, codigo, tipo);
            // Adding 0 turns the column into an expression, which an ordinary index on the column
            // cannot serve. The check also keeps the test meaningful: if the text were missing,
            // the replacement below would change nothing and a statement would be compared with
            // itself.
            ASSERT_TRUE(f.consulta.sql.contains(QLatin1String(" + 0 <= "))) << l << " line " << codigo;
            AnnexStatement indexada = f.consulta;
            indexada.sql.replace(QLatin1String(" + 0 <= "), QLatin1String(" <= "));
            const auto q = abreConsulta(*run.conexao, f.consulta);
            const auto r = abreConsulta(*run.conexao, indexada);
            ASSERT_EQ(q->fieldCount(), r->fieldCount());
            // Compares by position, so whatever columns the statements have are covered without
            // naming them.
            for (int c = 0; c < q->fieldCount(); ++c) {
                EXPECT_EQ(lido(q->field(c)), lido(r->field(c)))
                    << l << " bimester " << bimestre << " line " << codigo << " column " << c;
                comValor += lido(q->field(c)) != 0;
            }
        }
    }
    // Line 35's two columns and line 8.1's two in both bimesters.
    EXPECT_GE(comValor, 8) << l;
}

// Line 35 of the national layouts from the revenue pass's collections: the
// records of sheets with and without a sheet deducted from, of no sheet or
// a missing one, of sheets of every kind and of none, both columns.
TEST_P(Anexo8CaixaPorTabela, GivesTheFundebRevenueLineTheFiguresOfItsOwnStatement) {
    const LayoutCaixa l = preparado();
    int comValor = 0;
    for (const int bimestre : {2, 6}) {
        const auto m = modulo(l.layout, bimestre);
        const Anexo8Run& run = m->run();
        const FiltroAnexo8 f = TDmMontaAnexo8::GetFiltro(run, 103, 4);
        // Other layouts must not offer this rule and keep their statement. That is the same for
        // both bimesters, so the test ends after the first.
        if (QLatin1String(l.layout.layout) != u"S") {
            EXPECT_FALSE(f.porArrecadacao) << l;
            return;
        }
        ASSERT_TRUE(f.porArrecadacao) << l;
        ASSERT_TRUE(anexo8::ReceitaPorFicha::serve(*f.porArrecadacao)) << l;
        anexo8::ReceitaPorFicha receitas(*run.conexao, run.dataFim);
        // Asks for a single line with valores(), which gives the columns directly and not a list
        // of lines.
        const auto valores = receitas.valores(*f.porArrecadacao);
        const auto q = abreConsulta(*run.conexao, f.consulta);
        for (const char* c : {"FUNDEB", "SALARIO_EDUCACAO"}) {
            const double esperado = lido(q->fieldByName(QString::fromLatin1(c)));
            EXPECT_EQ(valores.at(QString::fromLatin1(c)), esperado)
                << l << " bimester " << bimestre << " " << c;
            // Two columns in two bimesters: the check for 4 below means that none of them may be
            // zero.
            comValor += esperado != 0;
        }
    }
    EXPECT_EQ(comValor, 4) << l;
}

// A condition with a predicate on both sheets keeps the line's statement.
TEST(Anexo8ReceitaPorFichaServe, TakesCollectionsConditionsWhosePredicatesNameOneSheet) {
    using anexo8::ReceitaPorFicha;
    // Conditions on R and on X joined by AND can be tested on each sheet by itself. The literal
    // 'X.1%' looks like an alias but stands in quotes and must not count as one.
    EXPECT_TRUE(ReceitaPorFicha::serve(CondicoesDaArrecadacao{
        QStringLiteral("((R.CODRE LIKE '9%') AND (X.FONTE_STN LIKE '1.540%')) AND (R.EXTRA = 'N')"),
        QStringLiteral("(R.CODRE LIKE 'X.1%')")}));
    // Comparing the two sheets with each other needs both at once, so it cannot be split.
    EXPECT_FALSE(ReceitaPorFicha::serve(CondicoesDaArrecadacao{QStringLiteral("(R.CODRE = X.CODRE)"),
                                                               QStringLiteral("(R.CODRE LIKE '1%')")}));
    // Each comparison names one sheet, but the OR spans both: neither sheet alone can decide the
    // result.
    EXPECT_FALSE(ReceitaPorFicha::serve(
        CondicoesDaArrecadacao{QStringLiteral("(R.CODRE LIKE '1%') OR (X.CODRE LIKE '1%')"),
                               QStringLiteral("(R.CODRE LIKE '1%')")}));
    // A is neither of the two sheets, so the condition cannot be settled from them.
    EXPECT_FALSE(ReceitaPorFicha::serve(
        CondicoesDaArrecadacao{QStringLiteral("(A.VAREC > 0)"), QStringLiteral("(R.CODRE LIKE '1%')")}));
}

// Lines 8.1 and 8.2 of the national layouts: the cash of their own
// statement and the carried commitments of the unpaid-commitment pass (of
// every sheet, annulled or not, booked up to 1 January) are the two
// figures of the line's statement.
TEST_P(Anexo8CaixaPorTabela, GivesTheResourcesReceivedLinesTheFiguresOfTheirOwnStatement) {
    // These lines are made up from two sources: the cash comes from a shorter statement of its
    // own, the commitments from RestosPorFicha. Each is held against its column in the line's full
    // statement.
    const LayoutCaixa l = preparado();
    int comValor = 0;
    for (const int bimestre : {2, 6}) {
        const auto m = modulo(l.layout, bimestre);
        const Anexo8Run& run = m->run();
        std::vector<std::pair<int, FiltroAnexo8>> linhas;
        std::vector<CondicoesDosRestos> condicoes;
        for (auto& [codigo, f] : filtros(run, {anexo8::RECURSOS_RECEBIDOS}, 5))
            if (f.porRecebidos) {
                // The commitment condition alone goes to the pass; it is wrapped in a
                // CondicoesDosRestos in the same way here and in the list that is computed.
                ASSERT_TRUE(anexo8::RestosPorFicha::serve({f.porRecebidos->empenho}))
                    << l << " line " << codigo;
                condicoes.push_back({f.porRecebidos->empenho});
                linhas.emplace_back(codigo, std::move(f));
            }
        // Layouts other than S must yield no such line, and there is then nothing to compare.
        if (QLatin1String(l.layout.layout) != u"S") {
            EXPECT_TRUE(linhas.empty()) << l;
            return;
        }
        ASSERT_EQ(linhas.size(), 2u) << l;
        anexo8::RestosPorFicha restos(*run.conexao, run.dataFim);
        const auto valores = restos.calcula(condicoes);
        for (size_t i = 0; i < linhas.size(); ++i) {
            const auto q = abreConsulta(*run.conexao, linhas[i].second.consulta);
            const auto caixa = abreConsulta(*run.conexao, linhas[i].second.porRecebidos->caixa);
            const double saldo = lido(q->fieldByName(QStringLiteral("SALDO")));
            const double empenhado = lido(q->fieldByName(QStringLiteral("DESPESA_EMP_ACUMULADA")));
            EXPECT_EQ(lido(caixa->fieldByName(QStringLiteral("SALDO"))), saldo)
                << l << " bimester " << bimestre << " line " << linhas[i].first;
            EXPECT_EQ(valores[i].at(QStringLiteral("EMPENHADA_INICIO")), empenhado)
                << l << " bimester " << bimestre << " line " << linhas[i].first;
            // Adds 0, 1 or 2 per line and bimester. Two lines in two bimesters could reach 8; the
            // 4 expected below fixes how many of them this fixture fills.
            comValor += (saldo != 0) + (empenhado != 0);
        }
    }
    // Line 8.1's two figures in both bimesters.
    EXPECT_EQ(comValor, 4) << l;
}

// The S layouts run with TIPO_CONTA both N and S, and 2024 does so for MS, so both ways of
// choosing accounts meet the state that has its own rule.
INSTANTIATE_TEST_SUITE_P(
    Layouts, Anexo8CaixaPorTabela,
    ::testing::Values(LayoutCaixa{{2023, "S", "SC"}, "N"}, LayoutCaixa{{2023, "S", "SC"}, "S"},
                      LayoutCaixa{{2024, "S", "MS"}, "N"}, LayoutCaixa{{2024, "S", "MS"}, "S"},
                      LayoutCaixa{{2025, "S", "SC"}, "N"}, LayoutCaixa{{2025, "S", "SC"}, "S"},
                      LayoutCaixa{{2023, "N", "GO"}, "N"}, LayoutCaixa{{2025, "N", "GO"}, "S"}));

// ---------------------------------------------------------------------------
// Unpaid commitments of earlier exercises: the lines 30.1 to 30.3 of every
// layout from 2023, on sheets of account 3211 (processed or not) and one of
// the current exercise, their commitments of each line's resources and of
// none, of a complement or none, of elements counted and left out, of no
// type, annulled or ordinary, negative ones among them, with liquidations
// and payments on either side of the period's end.

class Anexo8RestosPorFicha : public Anexo8PorTabela, public ::testing::WithParamInterface<Layout> {
protected:
    // Writes 12 sheets with 14 commitments each, one liquidation and one payment to a commitment.
    // The nulls in the lists stand for a missing source, complement, element or type.
    void exercicio(int ano) {
        const QList<QVariant> fontes = {
            "1.500.0000", "2.540.0000", "1.541.0000", "2.543.0000", "1.718.0000", "1.600.0000", {}};
        const QList<QVariant> complementos = {"1001", "1070", {}};
        const QList<QVariant> elementos = {"3.3.90.39.00",
                                           "4.4.90.51.00",
                                           "3.1.90.01.00",
                                           "3.3.71.70.00",
                                           "3.1.91.13.10",
                                           "9.9.99.99.99",
                                           {}};
        const QList<QVariant> tipos = {{}, "AN", "OR", "RD"};
        const auto de = [](const QList<QVariant>& l, int i) { return l.at(i % l.size()); };
        zuvera::dataset::TransactionGuard transacao(conexao);
        qint64 pk = 1;
        for (int ficha = 1; ficha <= 12; ++ficha) {
            // Sheet 12 is the one with a ledger account outside 3211; its commitments must stay
            // out of the lines although they look like the others.
            insertRow(conexao, "DESDIS",
                      {{"FICHA", ficha},
                       {"CFPRO", "12.361.0001"},
                       {"BALCO", ficha == 12 ? "5221100" : "321110000"},
                       {"RPROC", ficha % 3 == 0 ? "S" : "N"},
                       {"DOTAC", 100.0 * ficha},
                       {"EXTRA", ficha % 2 ? "S" : "N"}});
            for (int e = 0; e < 14; ++e) {
                // Runs from 14 to 181 without a gap, so the cycles carry on from sheet to sheet
                // instead of starting again. For k = 14 the commitment has source 1.500.0000,
                // complement 1070, element 3.1.91.13.10 and type RD, is dated 15 November and
                // amounts to 64.14.
                const int k = ficha * 14 + e;
                const QDate dia = QDate(ano, 1 + (k * 5) % 12, 1 + k % 28);
                // Seven consecutive values of k are negative, then fourteen positive. As there are
                // seven sources, each run of negatives meets every source once; k = 21 gives -24.
                const double valor = (k / 7) % 3 == 0 ? -(3.0 + k) : 50.0 + k + 0.01 * k;
                insertRow(conexao, "DESPES",
                          {{"PKEMP", pk},
                           {"FICHA", ficha},
                           {"FONTE_STN", de(fontes, k)},
                           {"COMPFR_STN", de(complementos, k / 2)},
                           {"CATEC_STN", k % 5 ? de(elementos, k / 3) : QVariant()},
                           {"CATEC", k % 5 ? QVariant() : de(elementos, k / 3)},
                           {"DATAE", dia},
                           {"VADEM", valor},
                           {"TPEM", de(tipos, k / 4)}});
                // Liquidated after 15 days and paid after 45, so for a commitment shortly before
                // the period's end one or both fall outside it.
                insertRow(conexao, "VIEWLIQ",
                          {{"PKEMP", pk}, {"NUMSUB", 1}, {"DATAE", dia.addDays(15)}, {"VADEM", valor / 2}});
                insertRow(conexao, "RATEIO_PAGAMENTO",
                          {{"ID", int(pk)}, {"PKEMP", pk}, {"DTLAN", dia.addDays(45)}, {"VALOR", valor / 4}});
                ++pk;
            }
        }
        transacao.commit();
    }
};

// Hands the conditions of all lines to calcula() together and compares four columns of each with
// the line's statement, in both bimesters.
TEST_P(Anexo8RestosPorFicha, GivesTheUnpaidCommitmentLinesTheFiguresOfTheirOwnStatement) {
    const Layout l = GetParam();
    zuvera::test::fiscal::insereCliente(conexao, l.ano, QString::fromLatin1(l.uf));
    exercicio(l.ano);
    std::set<QString> comValor;
    size_t nLinhas = 0;
    for (const int bimestre : {2, 6}) {
        const auto m = modulo(l, bimestre);
        const Anexo8Run& run = m->run();
        std::vector<std::pair<int, FiltroAnexo8>> linhas;
        std::vector<CondicoesDosRestos> condicoes;
        for (auto& [codigo, f] : filtros(run, {anexo8::RESTOS}, 3))
            if (f.porRestos) {
                ASSERT_TRUE(anexo8::RestosPorFicha::serve(*f.porRestos)) << l << " line " << codigo;
                condicoes.push_back(*f.porRestos);
                linhas.emplace_back(codigo, std::move(f));
            }
        ASSERT_GE(linhas.size(), 2u) << l;
        // Keeps the number of lines for the check after the loop, which expects a non-zero figure
        // in at least one bimester for each line and column: three lines need 12.
        nLinhas = linhas.size();
        anexo8::RestosPorFicha restos(*run.conexao, run.dataFim);
        const auto valores = restos.calcula(condicoes);
        for (size_t i = 0; i < linhas.size(); ++i) {
            const auto q = abreConsulta(*run.conexao, linhas[i].second.consulta);
            for (const char* c : {"EMPENHADA", "LIQUIDADA", "PAGA", "CANCELADA"}) {
                const double esperado = q->isEmpty() ? 0 : lido(q->fieldByName(QString::fromLatin1(c)));
                EXPECT_EQ(valores[i].at(QString::fromLatin1(c)), esperado)
                    << l << " bimester " << bimestre << " line " << linhas[i].first << " " << c;
                if (esperado != 0)
                    comValor.insert(QString::number(linhas[i].first) + QLatin1String(c));
            }
        }
    }
    // Every line's four columns have figures.
    EXPECT_EQ(comValor.size(), 4 * nLinhas) << l;
}

// A condition that names another table keeps its line's own statement.
TEST(Anexo8RestosPorFichaServe, TakesOnlyConditionsOnTheCommitment) {
    using anexo8::RestosPorFicha;
    // 'D.3%' holds the alias of another table, but inside quotes, so the condition still speaks of
    // the commitment alone and is accepted.
    EXPECT_TRUE(RestosPorFicha::serve(CondicoesDosRestos{QStringLiteral(
        " (Y.FONTE_STN LIKE '_.540%') AND (COALESCE(Y.CATEC_STN, Y.CATEC) NOT LIKE 'D.3%') ")}));
    // The first half could be served; the second names D, and one foreign alias is enough to
    // refuse the whole condition.
    EXPECT_FALSE(
        RestosPorFicha::serve(CondicoesDosRestos{QStringLiteral("(Y.FRC = '18') AND (D.EMPRESA = 5)")}));
    // No foreign alias appears here, but the subquery reads another table, which a pass over the
    // commitments cannot evaluate row by row.
    EXPECT_FALSE(RestosPorFicha::serve(
        CondicoesDosRestos{QStringLiteral("Y.FICHA IN (SELECT FICHA FROM DESDIS WHERE EMPRESA = 5)")}));
}

// Covers layout S alone, with MS for one of the three exercises.
INSTANTIATE_TEST_SUITE_P(Layouts, Anexo8RestosPorFicha,
                         ::testing::Values(Layout{2023, "S", "SC"}, Layout{2024, "S", "MS"},
                                           Layout{2025, "S", "SC"}));

} // namespace
