/*
 * Compares two ways of reading the same figures: one grouped read for all lines, and one statement
 * per line as the reference. The fixture first asks the statements which code prefixes they test,
 * makes accounts and postings for those prefixes, and then runs both reads on the same connection.
 * The expected figures are never written down; only agreement is checked, so an error shared by
 * both reads would not show. Collecting the prefixes also records the line codes, so the data must
 * be filled in before anything is compared.
 */
#include "fiscal/rreo/anexo3/monta_anexo3.h"
#include "fiscal/rreo/anexo3/regras.h"
#include "fiscal/support/annex_fixture.h"
#include "platform/dataset/connection.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QRegularExpression>
#include <QSet>
#include <tuple>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rreo;
using zuvera::dataset::Connection;
using zuvera::test::insertRow;
namespace fixture = zuvera::test::fiscal;

namespace {

// Every "SQL" line of a layout read in one pass per table gives, month by
// month and in its budget, the figures of its own statement, in both
// exercises' passes, for every layout year and state layout. The accounts
// are made from the code prefixes the statements test, each with resource
// columns, entities and budgets that vary, collections on either side of
// the reference month, deductions booked against them, and nulls.
class Anexo3Agrupada : public ::testing::TestWithParam<std::tuple<int, const char*>> {
protected:
    void SetUp() override {
        const auto [ano, uf] = GetParam();
        m_run.ano = ano;
        m_run.uf = QString::fromLatin1(uf);
        // "SC" is the parameter used for the national layout; the other five states select their
        // own.
        m_run.layout = m_run.uf == u"SC" ? QStringLiteral("S") : QStringLiteral("N");
        m_run.mes = QStringLiteral("06");
        m_run.anoLinhas = QString::number(ano);
        m_run.irrfRo = QStringLiteral("S");
        m_run.pacsRo = QStringLiteral("S");
        // The links are made of values conta writes: 600001 is group 600 followed by code 001.
        // PI's list for the previous exercise differs from its current one, so a pass that used
        // the wrong list would give other figures.
        m_run.filtroPacsRo = {QStringLiteral("600001"), QStringLiteral("800")};
        m_run.filtroPacsPi = {QStringLiteral("600"), QStringLiteral("900002")};
        m_run.filtroPacsPiAnterior = {QStringLiteral("800")};
        fixture::insereCliente(m_conexao, ano, m_run.uf);
        insertRow(m_conexao, "TABEMPRESA", {{"EMPRESA", 2}, {"NOME", "CÂMARA MUNICIPAL"}, {"TIPO", 2}});
    }

    // The line codes and every CODRE prefix their statements test.
    QStringList prefixos() {
        // Besides returning the prefixes, fills m_codigos with the lines that have a statement, so
        // it is meant to be called once per test.
        QSet<QString> vistos;
        // Takes prefixes from LIKE and NOT LIKE alike, so there are accounts for the excluded
        // codes too. A pattern without a percent sign, such as '-1', is not captured.
        static const QRegularExpression like(QStringLiteral("CODRE (?:NOT )?LIKE '([^'%]*)%'"));
        for (const LineDef& l : TDmMontaAnexo3::linhas(m_run)) {
            if (l.filtro != kFiltroSql)
                continue;
            m_codigos.append(l.codigo);
            // Both passes are asked, because the previous exercise may use other codes for the
            // same line.
            for (const bool atual : {true, false}) {
                const QString sql =
                    TDmMontaAnexo3::GetFiltro(m_run, l.codigo, atual, QStringLiteral("<="), 6).sql;
                for (auto it = like.globalMatch(sql); it.hasNext();)
                    vistos.insert(it.next().captured(1));
            }
        }
        // A QSet has no fixed order. Sorting gives each prefix the same account numbers, and so
        // the same amounts, in every run.
        QStringList r(vistos.cbegin(), vistos.cend());
        r.sort();
        return r;
    }

    // The lists have different lengths and some are indexed by v / 2 or v / 3, so the columns do
    // not repeat in step. Variant 10, for example, gets EXTRA "S", entity 1, a null COMPFR_STN,
    // source 1.604.000, group 604 and TIPO "CF".
    void conta(int ficha, const QString& codre, int variante) {
        static const QList<QVariant> complementos = {"3110", "3111", "3120", "3121", QVariant(), "1001"};
        static const QList<QVariant> fontes = {"1.604.000", "1.500.000", "2.604.100", QVariant(),
                                               "1.605.000"};
        static const QList<QVariant> foncodigos = {"07", "27", "28", "706", "707", "604", QVariant(), "001"};
        static const QList<QVariant> grupos = {"600", "800", "900", "604", QVariant()};
        // An inner join on TABEMPRESA drops the accounts with entity 5 or null, which both reads
        // must do alike.
        static const QList<QVariant> empresas = {1, 8, 2, 5, QVariant()}; // 5 has no entity row
        const int v = variante;
        insertRow(m_conexao, "RECDIS",
                  {{"FICHA", ficha},
                   {"CODRE", codre},
                   {"EXTRA", v % 11 == 10 ? "S" : "N"},
                   {"TOTOR", v % 9 == 8 ? QVariant() : QVariant(1000.0 * ficha + 0.07 * v)},
                   {"EMPRESA", empresas.at(v % empresas.size())},
                   {"COMPFR_STN", complementos.at(v % complementos.size())},
                   {"FONTE_STN", fontes.at((v / 2) % fontes.size())},
                   {"FONCODIGO", foncodigos.at(v % foncodigos.size())},
                   {"FONRO", 8 + v % 4},
                   {"VINGRUPO", grupos.at((v / 3) % grupos.size())},
                   {"VINCODIGO", v % 2 ? "001" : "002"},
                   {"TIPO", v % 7 == 3 ? "CF" : "RE"}});
        // One RECTAB row per code, even when several accounts share it, as 9001 and 9002 do.
        if (!m_rectab.contains(codre)) {
            m_rectab.insert(codre);
            insertRow(m_conexao, "RECTAB", {{"CODRE", codre}, {"NOMRE", codre}});
        }
    }

    // A month of 0 stores a null date and a deduz of 0 a null link. The braces are evaluated left
    // to right, so the day already uses the increased number; it stays within 1 to 28 and is valid
    // in every month.
    void arrecada(int ficha, int mes, const QVariant& valor, int deduz = 0) {
        insertRow(m_conexao, "RECEIT",
                  {{"NLANC", ++m_lancamento},
                   {"FICHA", ficha},
                   {"DTLAN", mes ? QVariant(QDate(m_run.ano, mes, 1 + m_lancamento % 28)) : QVariant()},
                   {"VAREC", valor},
                   {"FICHADEDUZ", deduz ? QVariant(deduz) : QVariant()}});
    }

    void preenche() {
        const QStringList codigos = prefixos();
        ASSERT_FALSE(codigos.isEmpty());
        m_conexao.startTransaction();
        // Deduction accounts: a plain one, the FUNDEB formation ones and one
        // the deduction lines leave out; two accounts share a code.
        const QList<std::pair<int, QString>> deducoes = {
            {9001, "9112.50.0.1"}, {9002, "9112.50.0.1"}, {9003, "9511.00.0.1"}, {9004, "9711.00.0.1"},
            {9005, "9991.00.0.1"}, {9006, "9.5.1.1.00"},  {9007, "9172.01.0.1"}};
        for (qsizetype i = 0; i < deducoes.size(); ++i)
            conta(deducoes.at(i).first, deducoes.at(i).second, int(i) * 5);
        int ficha = 0;
        for (const QString& prefixo : codigos) {
            QString codre = prefixo;
            // The underscore is the one-character wildcard of LIKE, so any character in its place
            // gives a code that matches.
            codre.replace(u'_', u'1');
            // The first two variants share a code and the third lies deeper: 1112.50 gives
            // 1112.50.1 twice and 1112.50.2.9 once.
            for (int variante = 0; variante < 3; ++variante) {
                const int f = ++ficha;
                conta(f, codre + (variante == 2 ? QStringLiteral(".2.9") : QStringLiteral(".1")),
                      f + variante);
                // Account 14 collects 1400.01 in March, 24.50 in June and -46.62 in September: one
                // posting in a month that varies, one in the reference month, and one always after
                // it.
                arrecada(f, 1 + f % 12, 100.0 * f + 0.01 * variante);
                arrecada(f, 6, 10.5 + f);
                arrecada(f, 7 + f % 6, -3.33 * f);
                if (f % 13 == 0)
                    arrecada(f, 3, QVariant());
                if (f % 17 == 0)
                    arrecada(f, 0, 77.0);
                // Picks the deduction account by turns. Account 14 gets 9001 with -17.50 in
                // September; an odd account gets its deduction in June, inside the reference
                // period.
                const auto& [deducao, codigo] = deducoes.at(f % deducoes.size());
                arrecada(deducao, f % 2 ? 6 : 9, -1.25 * f, f);
                if (f % 3 == 0)
                    arrecada(deducao, 12, -0.5, f);
                // Every fourth account gets a row, with a null VALOR for multiples of eight:
                // account 4 has 80.03 and account 8 has null.
                if (f % 4 == 0)
                    insertRow(m_conexao, "RECALP",
                              {{"FICHA", f},
                               {"DTLAN", QDate(m_run.ano, f % 2 ? 3 : 9, 1)},
                               {"VALOR", f % 8 == 0 ? QVariant() : QVariant(20.0 * f + 0.03)}});
                if (f % 5 == 0)
                    insertRow(
                        m_conexao, "RECORC_DEDUCOES",
                        {{"FICHA", f}, {"CODRE", codre + ".1"}, {"CODRE_REF", codigo}, {"VALOR", -7.5 * f}});
            }
        }
        // A deduction against an account that does not exist.
        arrecada(9001, 6, -999.0, 99999);
        m_conexao.commit();
    }

    Anexo3Run m_run;
    // Filled by prefixos, not by SetUp; it is empty until preenche has run.
    QList<int> m_codigos;
    QSet<QString> m_rectab;
    int m_lancamento = 0;
    // Must stay declared before the connection, which is built from its parameters and has to be
    // destroyed first.
    zuvera::test::TestDatabase m_db{QStringLiteral("MUVO.FDB")};
    Connection m_conexao{m_db.params()};
};

TEST_P(Anexo3Agrupada, GivesEveryLineTheFiguresOfItsOwnStatement) {
    preenche();
    // Counts the figures that are not zero. Without it, two reads that both return nothing would
    // agree and the test would pass.
    int comparadas = 0;
    for (const int mes : {6, 12}) {
        for (const bool atual : {true, false}) {
            m_run.mes = QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
            // The current pass with its budget, the previous exercise's months after the reference month.
            const QString op = atual ? QStringLiteral("<=") : QStringLiteral(">=");
            // With reference month 12 the previous pass starts at month 13, so it selects no dated
            // collections, a case both reads must handle alike.
            const int referencia = atual ? mes : mes + 1;
            // Only the lines with a statement of their own stay on it.
            QList<int> proprias;
            for (const int codigo : m_codigos)
                if (!anexo3::leituraDaLinha(m_run, codigo, atual, op).condicoes)
                    proprias.append(codigo);
            // Codes are counted once each, and those with a statement of their own are taken off,
            // so a line that silently falls out of the grouped read is noticed.
            EXPECT_EQ(TDmMontaAnexo3::linhasAgrupadas(m_run, m_codigos, atual, op).size(),
                      QSet<int>(m_codigos.cbegin(), m_codigos.cend()).size() - proprias.size());
            const auto agrupados =
                TDmMontaAnexo3::valoresDasLinhas(m_conexao, m_run, m_codigos, atual, op, referencia, atual);
            for (const int codigo : m_codigos) {
                // The reference figures: the line's own statement, built with the same operator,
                // month and budget flag as the grouped read.
                const ValoresLinha proprios = TDmMontaAnexo3::valoresDaLinha(
                    m_conexao, TDmMontaAnexo3::GetFiltro(m_run, codigo, atual, op, referencia, atual));
                // Ends the test when a line is missing, since at() below needs the key. Lines that
                // keep their own statement must be in the result as well.
                ASSERT_TRUE(agrupados.contains(codigo)) << codigo;
                const ValoresLinha& lidos = agrupados.at(codigo);
                // The keys are compared separately because the loop below walks only the reference
                // keys and value() returns a default for a missing one; an extra key, or a missing
                // one whose figures are zero, would pass unseen.
                EXPECT_EQ(QSet<QString>(lidos.keyBegin(), lidos.keyEnd()),
                          QSet<QString>(proprios.keyBegin(), proprios.keyEnd()))
                    << "line " << codigo << " month " << mes << (atual ? " current" : " previous");
                for (auto it = proprios.cbegin(); it != proprios.cend(); ++it) {
                    const ValoresMes v = lidos.value(it.key());
                    EXPECT_EQ(v.valor, it->valor) << "line " << codigo << " [" << it.key().toStdString()
                                                  << "] " << mes << (atual ? " current" : " previous");
                    EXPECT_EQ(v.dotacao, it->dotacao) << "line " << codigo << " budget " << mes;
                    comparadas += it->valor != 0 || it->dotacao != 0;
                }
            }
        }
    }
    // The fixture reaches the lines: most have figures.
    EXPECT_GT(comparadas, m_codigos.size());
}

// Names each case by state and year, as in SC2019; GoogleTest wants unique names made of letters,
// digits and underscores.
std::string nome(const ::testing::TestParamInfo<std::tuple<int, const char*>>& info) {
    return std::get<1>(info.param) + std::to_string(std::get<0>(info.param));
}

// Range leaves out its end, so the years are 2019 to 2025; with six layouts that makes 42 cases,
// each with a database of its own.
INSTANTIATE_TEST_SUITE_P(CadaLayout, Anexo3Agrupada,
                         ::testing::Combine(::testing::Range(2019, 2026),
                                            ::testing::Values("SC", "SP", "RO", "GO", "PI", "RS")),
                         nome);

} // namespace
