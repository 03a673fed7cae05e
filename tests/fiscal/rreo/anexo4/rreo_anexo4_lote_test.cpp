/*
 * Compares the figures that the annex 4 calculation puts on its lines with those that each line's
 * own statement returns when it is run alone. preenche() fills a database with rows that cycle
 * through classes, resources, entities and dates; the test does this for the current exercise and,
 * when the case asks for it, for the previous one. CALCULA_ANEXO4 then runs once, and the test
 * rebuilds the same run parameters, walks passes, sections and rows, and queries line by line. The
 * fixture, the module's passes and the rebuilt run have to agree on year, bimester, state and
 * layout, or the comparison means nothing.
 */
#include "fiscal/annex_store.h"
#include "fiscal/rreo/anexo4/monta_anexo4.h"
#include "fiscal/rreo/anexo4/rreo_anexo4.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <gtest/gtest.h>
#include <QDate>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rreo;
using zuvera::dataset::Connection;
using zuvera::test::insertRow;

namespace {

// An exercise whose rows meet and miss every line's conditions: classes of
// every line and of none, with the class on CATEC alone or on neither;
// every resource of the schemes and others, in and out of subfunctions 272
// and 274 with each complement; the three kinds of entity; budget lines
// outside the budget; dates before and after the end of the third and the
// sixth bimester and in the next year; null amounts, null dotations with
// changes, commitments of a class other than their budget line's, and
// liquidations of budget lines whose only matching commitment comes later.
void preenche(Connection& c, int ano) {
    // One transaction holds all the inserts, and the rows count from the commit at the end. Keys
    // such as PKEMP and NLANC restart with each call, so call this once per database.
    zuvera::dataset::TransactionGuard transacao(c);
    insertRow(c, "TABEMPRESA", {{"EMPRESA", 1}, {"NOME", "PREFEITURA"}, {"TIPO", 1}});
    insertRow(c, "TABEMPRESA",
              {{"EMPRESA", 8}, {"NOME", "INSTITUTO"}, {"TIPO", 8}, {"TIPO_PLANO_PREV", "P"}});
    insertRow(c, "TABEMPRESA", {{"EMPRESA", 9}, {"NOME", "FUNDO"}, {"TIPO", 8}, {"TIPO_PLANO_PREV", "F"}});

    const QStringList classes = {
        "3.1.90.01.01", "3.1.90.03.01", "3.1.90.86.00", "3.3.90.86.00", "3.1.90.92.86", "3.3.90.39.01",
        "3.3.90.92.39", "3.1.91.86.01", "3.1.90.11.01", "3.1.90.91.99", "3.1.90.05.01", "3.3.91.98.00",
        "3.3.90.98.00", "4.4.90.52.00", "4.4.91.52.00", "3.1.20.01.00", "3.1.71.01.00", "3.2.90.21.00",
        "3.1.90.01.21", "3.1.90.03.02", "3.1.91.13.00", "9.9.99.99.99", "3.1.90.94.99"};
    const QList<QVariant> fontes = {"1.800", "1.801", "1.802",    "1.804", "1.500", "1.410",
                                    "1.420", "1.430", QVariant(), "1.803", "2.800"};
    const int empresas[] = {1, 8, 9};
    const char* programas[][2] = {
        {"09.272.0001", "272"}, {"09.274.0001", "274"}, {"04.122.0001", "122"}, {"99.997.9999", "997"}};
    const char* complementos[] = {"1111", "2111", "1121", "2121", "1500"};
    // The day stays at 28 or below, so it is valid in each month. For n = 30 this gives month 7
    // and day 3, the 3rd of July.
    auto dia = [&](int n) { return QDate(ano, 1 + n % 12, 1 + n % 28); };

    int pkemp = 0;
    // The lists have 23 classes, 11 resources, 3 entities, 4 programmes and 5 complements, sizes
    // without a common factor, so the cycles drift against each other. 23 * 11 is 253, so 260
    // lines bring each class together with each resource at least once. A changed list length can
    // undo this.
    for (int n = 0; n < 260; ++n) {
        const int ficha = 1000 + n;
        const QString classe = classes.at(n % classes.size());
        const bool semStn = n % 13 == 5;
        insertRow(c, "DESDIS",
                  {{"FICHA", ficha},
                   {"CATEC_STN", semStn ? QVariant() : QVariant(classe)},
                   {"CATEC", classe},
                   {"DOTAC", n % 19 == 3 ? QVariant() : QVariant(1000 + n + 0.25)},
                   {"FONTE_STN", fontes.at(n % fontes.size())},
                   {"EMPRESA", empresas[n % 3]},
                   {"CFPRO", programas[n % 4][0]},
                   {"SUBFUNCAO", programas[n % 4][1]},
                   {"FUNCAO", n % 4 == 3 ? "99" : "09"},
                   {"COMPFR_STN", complementos[n % 5]},
                   {"EXTRA", n % 7 == 6 ? "S" : "N"}});
        // Each line gets two changes, also where DOTAC is null. The second is negative and dated
        // in November, so it lies inside the sixth bimester and after the end of the third.
        insertRow(c, "DESALD", {{"FICHA", ficha}, {"DTLAN", dia(n)}, {"VALOR", 10 + n % 5}});
        insertRow(c, "DESALD", {{"FICHA", ficha}, {"DTLAN", QDate(ano, 11, 20)}, {"VALOR", -3.5}});
        // The budget line's class, another line's class, and its own class
        // committed only after the sixth bimester.
        const QString outra = classes.at((n * 7 + 3) % classes.size());
        // An invalid class marks a commitment that is not made for this line. For n = 0 the other
        // class has index 3, so it differs from the line's own; the two indices meet only where n
        // % 23 is 11, as 7 * 11 + 3 = 80 leaves 11 as well.
        const struct {
            QVariant classe;
            QDate data;
        } empenhos[] = {{classe, dia(n)},
                        {outra, QDate(ano, 6, 15)},
                        {n % 11 == 4 ? classe : QVariant(), QDate(ano, 12, 10)},
                        {classe, QDate(ano + 1, 1, 5)}};
        int k = 0;
        for (const auto& e : empenhos) {
            // k counts before the skip, so a number always stands for the same kind of commitment:
            // 1 on the line's varying date, 2 in June, 3 in December, 4 in the next January.
            ++k;
            if (k == 3 && !e.classe.isValid())
                continue;
            // Raised after the skip, so PKEMP runs on without gaps and stays unique over all
            // budget lines.
            ++pkemp;
            // The class is put on CATEC alone for some commitments too, independently of how the
            // budget line carries its own.
            const bool soCatec = (n + k) % 9 == 2;
            insertRow(c, "DESPES",
                      {{"PKEMP", pkemp},
                       {"FICHA", ficha},
                       {"DATAE", e.data},
                       {"VADEM", (n + k) % 17 == 1 ? QVariant() : QVariant(100 + n + 0.01 * k)},
                       {"CATEC_STN", soCatec ? QVariant() : e.classe},
                       {"CATEC", e.classe}});
            if (k == 4 && n % 2)
                continue; // next year's commitment: liquidated only in some lines
            // Each commitment that gets this far has two liquidations: one on its own date and one
            // on the first of a month from June to September, by k. For k = 4 the second is dated
            // 1 September, months before the commitment of 5 January that it belongs to.
            insertRow(c, "VIEWLIQ", {{"PKEMP", pkemp}, {"DATAE", e.data}, {"VADEM", 50 + n + 0.5 * k}});
            insertRow(
                c, "VIEWLIQ",
                {{"PKEMP", pkemp}, {"DATAE", QDate(ano, 5 + k, 1)}, {"VADEM", n % 3 ? 7.07 : QVariant()}});
            // Twenty days move some payments over a period's end: the commitment of 15 June is
            // paid on 5 July, after the third bimester, while that of 10 December is paid on the
            // 30th, still in the year.
            insertRow(c, "RATEIO_PAGAMENTO",
                      {{"PKEMP", pkemp}, {"DTLAN", e.data.addDays(20)}, {"VALOR", 20 + n + 0.03 * k}});
        }
    }

    // The split table of both plans and of the administration.
    const char* desdobros[] = {"3.1.90.01.01", "3.1.90.03.01", "3.1.90.92.01", "3.3.90.39.01",
                               "3.1.90.01.21"};
    int d = 0;
    for (const char* desdobro : desdobros)
        for (const char* plano : {"P", "F", "A"}) {
            // d runs from 1 to 15, so each class and plan has its own DOT_INICIAL. The six change
            // columns hold different amounts, with the second one null for d = 4, 8 and 12.
            ++d;
            insertRow(c, "ANEXO_RREO_04_AUXILIAR",
                      {{"CATEC", QString::fromLatin1(desdobro).left(9) + QStringLiteral(".00")},
                       {"CATEC_DESDOBRO", desdobro},
                       {"TIPO_PLANO", plano},
                       {"DOT_INICIAL", 500 + d + 0.0125},
                       {"DOT_ALTER_1", 1.5},
                       {"DOT_ALTER_2", d % 4 ? QVariant(2.25) : QVariant()},
                       {"DOT_ALTER_3", 3},
                       {"DOT_ALTER_4", 4},
                       {"DOT_ALTER_5", 5},
                       {"DOT_ALTER_6", 6.0001}});
        }

    // Revenue of every era's codes, with deductions against them.
    const QStringList codigos = {"1215.01.1.1", "1215.01.2.1", "1215.02.1.1", "1215.50.1.1", "1218.01.1.1",
                                 "1218.03.1.1", "1218.05.1.1", "1210.04.2.1", "1321.00.1.1", "1999.01.1.1",
                                 "1999.03.1.1", "1219.50.9.1", "1219.50.1.1", "1990.03.1.1", "2210.00.1.1",
                                 "2310.00.1.1", "2410.00.1.1", "8210.00.1.1", "7215.01.1.1", "1610.00.1.1",
                                 "9990.00.1.1", "1990.01.1.1", "1322.00.1.1"};
    int nlanc = 0;
    // Three rounds over 23 codes give 69 entries. As 23 is not a multiple of 3, each code falls
    // once to each of the three entities.
    for (int n = 0; n < codigos.size() * 3; ++n) {
        const int ficha = 100 + n;
        const QString codre = codigos.at(n % codigos.size());
        insertRow(c, "RECDIS",
                  {{"FICHA", ficha},
                   {"CODRE", codre},
                   {"TOTOR", n % 10 == 7 ? QVariant() : QVariant(2000 + n + 0.5)},
                   {"FONTE_STN", fontes.at((n * 5) % fontes.size())},
                   {"EMPRESA", empresas[n % 3]},
                   {"EXTRA", n % 8 == 5 ? "S" : "N"}});
        insertRow(c, "RECALP", {{"FICHA", ficha}, {"DTLAN", dia(n)}, {"VALOR", 30 + n}});
        // Each entry is collected three times: on its varying date, on 5 December and in the next
        // year, which lies past the end of both bimesters used.
        for (const QDate& quando : {dia(n), QDate(ano, 12, 5), QDate(ano + 1, 1, 3)})
            insertRow(c, "RECEIT",
                      {{"NLANC", ++nlanc}, {"FICHA", ficha}, {"DTLAN", quando}, {"VAREC", 300 + n + 0.07}});
        // Its deduction entry, of the same entity and resource.
        const int deducao = 500 + n;
        // The first digit becomes 9, so 1215.01.1.1 turns into 9215.01.1.1. The code 9990.00.1.1
        // stays as it is, and its deduction has the same code as the entry.
        const QString codreDeducao = QStringLiteral("9") + codre.mid(1);
        insertRow(c, "RECDIS",
                  {{"FICHA", deducao},
                   {"CODRE", codreDeducao},
                   {"TOTOR", 0},
                   {"FONTE_STN", fontes.at((n * 5) % fontes.size())},
                   {"EMPRESA", empresas[n % 3]},
                   {"EXTRA", "N"}});
        // This row ties the deduction to the entry by codes, under the entry's FICHA. The rows in
        // RECALP and RECEIT below are booked under the deduction's own FICHA and point back
        // through FICHA_DEDUZ and FICHADEDUZ.
        insertRow(c, "RECORC_DEDUCOES",
                  {{"FICHA", ficha}, {"CODRE", codre}, {"CODRE_REF", codreDeducao}, {"VALOR", -(10 + n)}});
        insertRow(c, "RECALP",
                  {{"FICHA", deducao}, {"DTLAN", dia(n)}, {"VALOR", -2}, {"FICHA_DEDUZ", ficha}});
        // The date is that of n + 5, so a deduction can fall in another bimester than the revenue
        // it reduces: for n = 0 it is 6 June against 1 January.
        insertRow(c, "RECEIT",
                  {{"NLANC", ++nlanc},
                   {"FICHA", deducao},
                   {"DTLAN", dia(n + 5)},
                   {"VAREC", -(5 + n)},
                   {"FICHADEDUZ", ficha}});
    }

    // The ledger: contributions, cash, investments and other assets.
    const char* contas[] = {"451320205", "451320202", "451320101", "451320199", "451320299",
                            "451329900", "451320201", "451320206", "451320102", "111110603",
                            "1111153",   "111110602", "1144101",   "1144111",   "112410701",
                            "111110604", "1144130",   "1136",      "1111130",   "1213109"};
    int m = 0;
    for (const char* conta : contas)
        for (int k = 0; k < 3; ++k) {
            ++m;
            // Three successive values of m go to one account, so each account has a posting in
            // each of the three entities. The third posting is always on 30 December. Credit
            // exceeds debit throughout, by 90 + m, so a net amount can't cancel to zero within a
            // posting.
            insertRow(c, "CONDIA_OXB",
                      {{"UG", empresas[m % 3]},
                       {"BALCO", conta},
                       {"DATAE", k == 2 ? QDate(ano, 12, 30) : dia(m)},
                       {"DEBIT", 10 + m},
                       {"CREDI", 100 + 2 * m},
                       {"IE", m % 5 == 0 ? "34" : "1"},
                       {"FONTE_STN", fontes.at(m % fontes.size())}});
        }
    transacao.commit();
}

// One run of the comparison. With comAnterior false the previous exercise has no database, and the
// columns ending in _ANT are not compared.
struct Caso {
    int ano;
    const char* uf;
    const char* layout;
    const char* bimestre;
    bool comAnterior;
};

// Googletest wants parameter names that are unique and made of letters, digits and underscores. A
// state run reads 2022SPN_3_ant.
std::string nome(const Caso& c) {
    return std::to_string(c.ano) + c.uf + c.layout + "_" + c.bimestre + (c.comAnterior ? "_ant" : "");
}

class Anexo4Lote : public ::testing::TestWithParam<Caso> {};

// Every "SQL" line of every pass carries the figures its own statement
// gives, on the current and on the previous exercise.
TEST_P(Anexo4Lote, GivesEveryLineTheFiguresOfItsOwnStatement) {
    const Caso caso = GetParam();
    zuvera::test::TestDatabase db;
    Connection atual(zuvera::test::embeddedParams(db.path()));
    // The module gets a connection in both cases; without the previous exercise its path names a
    // file that was never created.
    const QString caminhoAnterior = caso.comAnterior ? db.addDatabase(QStringLiteral("ANTERIOR.FDB"))
                                                     : db.folder() + QStringLiteral("/NAOEXISTE.FDB");
    Connection anterior(zuvera::test::embeddedParams(caminhoAnterior));
    // The client row goes into the current database only; preenche() doesn't write one.
    insertRow(
        atual, "CADCLI",
        {{"EMPRESA", 1}, {"CLNT1", "MUNICÍPIO"}, {"MEXER", QString::number(caso.ano)}, {"EST", caso.uf}});
    preenche(atual, caso.ano);
    if (caso.comAnterior)
        preenche(anterior, caso.ano - 1);

    ParametrosPeriodo p = ParametrosPeriodo::doBimestre(caso.ano, QString::fromLatin1(caso.bimestre).toInt());
    p.layoutStn = QString::fromLatin1(caso.layout);
    TDM_RREO_ANEXO4 modulo(atual, &anterior, p);
    ASSERT_TRUE(modulo.CALCULA_ANEXO4(false, true)) << modulo.mensagem().toStdString();

    // Repeats the parameters the module ran with. Plan and social security filter are still
    // missing here, because they change from pass to pass and are set in the loop.
    Anexo4Run base;
    base.ano = caso.ano;
    base.uf = QString::fromLatin1(caso.uf);
    base.layout = p.layoutStn;
    base.bimestre = QString::fromLatin1(caso.bimestre);
    base.dataFim = p.dataFim;
    base.filtroDotacaoAltAuxiliar = TDM_RREO_ANEXO4::filtroDotacaoAltAuxiliar(caso.ano, base.bimestre);
    const bool estadual = TDmMontaAnexo4::regras(base) == RegrasAnexo4::EstadualSP;
    // The unprocessed commitments are compared in the last bimester only, and not under the state
    // rules.
    const bool sexto = base.bimestre == u"6" && !estadual;
    const QDate fim = p.dataFim;
    // Outside 2019 this takes the last day of the same month a year earlier: 30 June 2022 leads to
    // 1 June 2021, then 1 July, then 30 June 2021. Going by month end matters for a 29 February,
    // whose date doesn't exist in the year before.
    const QDate fimAnterior = caso.ano == 2019 ? QDate(fim.year() - 1, fim.month(), fim.day())
                                               : QDate(caso.ano - 1, fim.month(), 1).addMonths(1).addDays(-1);

    const QList<PassagemAnexo4> passagens = TDmMontaAnexo4::passagens(base);
    // Both lists are read with the same index below, so equal lengths are a precondition and a
    // mismatch ends the test.
    ASSERT_EQ(modulo.passagensCalculadas().size(), passagens.size());
    int comparadas = 0, naoNulas = 0;
    for (qsizetype i = 0; i < passagens.size(); ++i) {
        Anexo4Run run = base;
        run.tipoPlano = passagens.at(i).plano;
        run.filtroPrevidencia = passagens.at(i).filtroPrevidencia;
        Anexo4Run runAnterior = run;
        runAnterior.dataFim = fimAnterior;
        const AnnexRows& linhas = modulo.passagensCalculadas().at(i);
        for (const SecaoAnexo4& secao : passagens.at(i).secoes)
            for (const AnnexRows::Row& row : linhas.rows()) {
                const QString s = TDmMontaAnexo4::secao(row);
                // A reserve section is matched by two row names, RPPS_ORC and RPPS_ANT, and not by
                // secao.nome as the other kinds are.
                const bool daSecao = secao.tipoSecao == TipoSecao4::Reserva
                                         ? s == u"RPPS_ORC" || s == u"RPPS_ANT"
                                         : s == secao.nome;
                // Rows with another filter have no statement of their own to be compared with.
                if (!daSecao || row.filtro() != kFiltroSql)
                    continue;
                const std::string onde =
                    run.tipoPlano.toStdString() + " " + s.toStdString() + " " + std::to_string(row.codigo());
                // Runs st on c and checks pairs of annex column and query field. An empty result
                // counts as zero, which is also what the line must then show.
                auto confere = [&](const AnnexStatement& st, Connection& c,
                                   const QList<std::pair<const char*, const char*>>& colunas) {
                    const auto q = abreConsulta(c, st);
                    for (const auto& [coluna, origem] : colunas) {
                        const double esperado =
                            q->isEmpty()
                                ? 0.0
                                : valorAnexo(q->fieldByName(QString::fromLatin1(origem)).asFloat(), 1);
                        // The comparison is exact, with no tolerance, so the expected figure has
                        // to go through valorAnexo() first.
                        EXPECT_EQ(linhas.value(row, QString::fromLatin1(coluna)), esperado)
                            << onde << " " << coluna;
                        ++comparadas;
                        naoNulas += esperado != 0;
                    }
                };
                // Balances are taken at a date, here the end of the run's period; the other kinds
                // of section get a null date.
                const QDate saldo = secao.tipoSecao == TipoSecao4::Saldo ? fim : QDate();
                const AnnexStatement proprio =
                    TDmMontaAnexo4::GetFiltro(run, row.codigo(), secao.tipo, false, saldo);
                switch (secao.tipoSecao) {
                case TipoSecao4::Receita: {
                    QList<std::pair<const char*, const char*>> c = {{"DOT_INICIAL", "VlPrevisto"},
                                                                    {"DOT_ATUAL", "VlAtualizado"},
                                                                    {"ACUMULADA", "VlAcumulado"}};
                    // The state rules have one more estimate column, filled from VlPrevistoBim.
                    if (estadual)
                        c.append(std::pair<const char*, const char*>("DOT_PREV", "VlPrevistoBim"));
                    confere(proprio, atual, c);
                    // For revenue and expenditure the previous exercise uses runAnterior, whose
                    // period ends a year earlier, together with the fourth argument true, and the
                    // statement runs on the other database.
                    if (caso.comAnterior)
                        confere(TDmMontaAnexo4::GetFiltro(runAnterior, row.codigo(), secao.tipo, true),
                                anterior, {{"ACUMULADA_ANT", "VlAcumulado"}});
                    break;
                }
                case TipoSecao4::Despesa: {
                    QList<std::pair<const char*, const char*>> c = {{"DOT_INICIAL", "DOT_INICIAL"},
                                                                    {"DOT_ATUAL", "DOT_ATUAL"},
                                                                    {"DEMP_ACUMULADA", "DEMP_ACUMULADA"},
                                                                    {"DLIQ_ACUMULADA", "DLIQ_ACUMULADA"}};
                    // The paid column is compared from 2021 on, and for the current exercise only.
                    if (caso.ano >= 2021)
                        c.append(std::pair<const char*, const char*>("DPAG_ACUMULADA", "DPAG_ACUMULADA"));
                    if (sexto)
                        c.append(std::pair<const char*, const char*>("RP_NAO_PROCESSADO", "NPROCESSADA"));
                    confere(proprio, atual, c);
                    // Leaves the switch, not the loop, so the next row is still compared.
                    if (!caso.comAnterior)
                        break;
                    QList<std::pair<const char*, const char*>> a = {{"DEMP_ACUMULADA_ANT", "DEMP_ACUMULADA"},
                                                                    {"DLIQ_ACUMULADA_ANT", "DLIQ_ACUMULADA"}};
                    if (sexto)
                        a.append(std::pair<const char*, const char*>("RP_NAO_PROCESSADO_ANT", "NPROCESSADA"));
                    confere(TDmMontaAnexo4::GetFiltro(runAnterior, row.codigo(), secao.tipo, true), anterior,
                            a);
                    break;
                }
                // Contributions of this kind are checked for the current exercise alone, even
                // where a previous one exists.
                case TipoSecao4::Aporte:
                    confere(proprio, atual, {{"ACUMULADA", "ACUMULADA"}});
                    break;
                case TipoSecao4::Saldo:
                    confere(proprio, atual, {{"ACUMULADA", "ACUMULADA"}});
                    // Here run stays the current one and the date does the work: the earlier
                    // balance is that of 31 December, whatever the bimester. A run for the third
                    // bimester of 2022 sets 30 June 2022 beside 31 December 2021.
                    if (caso.comAnterior)
                        confere(TDmMontaAnexo4::GetFiltro(run, row.codigo(), secao.tipo, false,
                                                          QDate(caso.ano - 1, 12, 31)),
                                anterior, {{"ACUMULADA_ANT", "ACUMULADA"}});
                    break;
                case TipoSecao4::Reserva:
                    confere(proprio, atual, {{"DOT_INICIAL", "VLPREVISTO"}});
                    break;
                }
            }
    }
    // Guards against a test that passes because the loops matched nothing. The count is of
    // compared columns, not of rows.
    EXPECT_GE(comparadas, 40) << "the layout's lines are compared";
    // Zero against zero proves little, so at least a third of the figures must be non-zero; 100
    // comparisons need 33. The state layout is exempt from this floor.
    if (!estadual) {
        EXPECT_GE(naoNulas, comparadas / 3) << "the fixture gives most lines figures";
    }
}

// Gives 44 runs: 2 each for 2019 and 2020, 4 for 2021, 12 for 2022 with its additional RS runs,
// and 8 for each later year. The third bimester covers a period that ends mid-year, the sixth a
// full year.
QList<Caso> casos() {
    QList<Caso> l;
    for (int ano = 2019; ano <= 2025; ++ano)
        for (const char* bimestre : {"3", "6"})
            for (const bool comAnterior : {true, false}) {
                // Before 2021 the run stops without the previous exercise.
                if (ano < 2021 && !comAnterior)
                    continue;
                l.append({ano, "SC", "S", bimestre, comAnterior});
                if (ano == 2022)
                    l.append({ano, "RS", "S", bimestre, comAnterior});
                if (ano >= 2022)
                    l.append({ano, "SP", "N", bimestre, comAnterior});
            }
    return l;
}

// The last argument replaces the running index in the test names with nome(), so a failing run can
// be picked by year, state, layout and bimester.
INSTANTIATE_TEST_SUITE_P(Exercicios, Anexo4Lote, ::testing::ValuesIn(casos()),
                         [](const ::testing::TestParamInfo<Caso>& i) { return nome(i.param); });

} // namespace
