/*
 * Checks, without a database, what TdmMontaAnexo1 builds for annex 1: the line sets, the sum
 * programs and the text of the statements. Each test describes a year, state and layout in an
 * Anexo1Run, passes it to the builder's static functions and compares the result with values
 * written here or with the result for another year. The sum programs are also checked against the
 * line sets, since a formula may name just the rows its year has. The tests share no state and can
 * run in any order.
 */
#include "fiscal/rreo/anexo1/monta_anexo1.h"

#include <gtest/gtest.h>
#include <map>
#include <QSet>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rreo;
using namespace zuvera::fiscal::rreo::anexo1;

namespace {

// The defaults give the national layout for a full year, closed at the sixth bimester. `intra`
// sets the revenue and the expense flag together, so no test here has one intra section without
// the other.
Anexo1Run run(int ano, bool intra = true, const char* uf = "SC", const char* layout = "S") {
    Anexo1Run r;
    r.ano = ano;
    r.uf = QString::fromLatin1(uf);
    r.layout = QString::fromLatin1(layout);
    r.bimestre = QStringLiteral("6");
    r.dataIni = QDate(ano, 1, 1);
    r.dataFim = QDate(ano, 12, 31);
    r.temReceitaIntra = intra;
    r.temDespesaIntra = intra;
    return r;
}

std::map<int, LinhaAnexo1> porCodigo(const Anexo1Run& r) {
    std::map<int, LinhaAnexo1> m;
    // emplace keeps the first line of a repeated code, so a map smaller than the list it came from
    // reveals a duplicate.
    for (const LinhaAnexo1& l : TdmMontaAnexo1::linhas(r))
        m.emplace(l.linha.codigo, l);
    return m;
}

QString descricao(const Anexo1Run& r, int codigo) {
    // at() throws for a code the set lacks, which fails the test instead of comparing an empty
    // caption.
    return porCodigo(r).at(codigo).linha.descricao;
}

// One expected line set: the number of rows for a year with or without the intra sections, and the
// codes that must not be in it.
struct ConjuntoCase {
    int ano;
    bool intra;
    int linhas;
    QList<int> ausentes;
};

TEST(Anexo1Lines, HaveTheRowsOfEachLayoutYearWithAndWithoutIntraBudgetData) {
    // In 2024 the intra sections start at code 105, so without them codes 1 to 104 less 59 leave
    // 103 rows. The full set of 2022 has 177 rows and that of 2023 has 175, with 59 and 163 gone.
    const ConjuntoCase cases[] = {
        {2019, true, 175, {}},        {2020, true, 175, {}},        {2021, true, 175, {}},
        {2022, true, 177, {}},        {2023, true, 175, {59, 163}}, {2024, true, 175, {59, 163}},
        {2025, true, 175, {59, 163}}, {2024, false, 103, {59}},     {2020, false, 102, {}},
    };
    for (const ConjuntoCase& c : cases) {
        const auto linhas = TdmMontaAnexo1::linhas(run(c.ano, c.intra));
        EXPECT_EQ(linhas.size(), c.linhas) << c.ano << " intra " << c.intra;
        const auto m = porCodigo(run(c.ano, c.intra));
        EXPECT_EQ(int(m.size()), c.linhas) << "codes are unique in " << c.ano;
        for (int ausente : c.ausentes)
            EXPECT_FALSE(m.count(ausente)) << c.ano << " line " << ausente;
        // Rows go in code order, each section after the one before.
        for (qsizetype i = 1; i < linhas.size(); ++i)
            EXPECT_LT(linhas.at(i - 1).linha.codigo, linhas.at(i).linha.codigo) << c.ano;
    }
}

TEST(Anexo1Lines, KeepTheRowsOf2020In2021AndChangeSixCaptionsIn2019) {
    EXPECT_EQ(TdmMontaAnexo1::linhas(run(2021)), TdmMontaAnexo1::linhas(run(2020)));
    const auto de2019 = porCodigo(run(2019));
    const auto de2020 = porCodigo(run(2020));
    const std::map<int, QString> legendas = {
        {74, "SUBTOTAL COM REFINANCIAMENTO (V) = (III + IV)"},
        {76, "TOTAL (VII) = (V + VI)"},
        {95, "    Outras Dívidas"},
        {98, "    Outras Dívidas"},
        {99, "SUBTOTAL C/ REFINANCIAMENTO (XII) = (X + XI)"},
        {101, "TOTAL (XIV) = (XII + XIII)"},
    };
    // Lines outside the table must be equal in the whole `linha`, not just in the caption. A 2020
    // code missing from 2019 makes at() throw.
    for (const auto& [codigo, linha] : de2020) {
        const auto it = legendas.find(codigo);
        if (it == legendas.end()) {
            EXPECT_EQ(de2019.at(codigo).linha, linha.linha) << codigo;
        } else {
            EXPECT_EQ(de2019.at(codigo).linha.descricao, it->second) << codigo;
            // This keeps the table honest: a caption that is the same in both years does not
            // belong in it.
            EXPECT_NE(linha.linha.descricao, it->second) << codigo;
        }
    }
    // The same caption sits on code 99 in 2020 and on 101 in 2022, so a code taken from one year
    // cannot be used for another without checking.
    EXPECT_EQ(descricao(run(2020), 99), "TOTAL DAS DESPESAS (XII) = (X + XI)");
    EXPECT_EQ(descricao(run(2022), 101), "TOTAL DAS DESPESAS (XII) = (X + XI)");
}

TEST(Anexo1Lines, GiveEachYearItsOwnCaptionsKindsLevelsAndSections) {
    const auto de2024 = porCodigo(run(2024));
    const auto de2022 = porCodigo(run(2022));
    const auto de2020 = porCodigo(run(2020));
    // The four levels go into one list so that a single comparison covers them and a failure
    // prints them together.
    auto niveis = [](const LinhaAnexo1& l) {
        return QList<int>{l.linha.nivel1, l.linha.nivel2, l.linha.nivel3, l.linha.nivel4};
    };
    // The intra section prints 145 before 144, the reverse of lines 40 and 41.
    EXPECT_EQ(niveis(de2024.at(144)), (QList<int>{1, 1, 8, 50}));
    EXPECT_EQ(niveis(de2024.at(145)), (QList<int>{1, 1, 8, 40}));
    EXPECT_EQ(niveis(de2024.at(40)), (QList<int>{1, 1, 8, 40}));
    EXPECT_EQ(niveis(de2024.at(41)), (QList<int>{1, 1, 8, 50}));
    // Captions are compared character by character, with the leading blanks that indent them.
    EXPECT_EQ(de2024.at(139).linha.descricao, "      Demais Tranferências Correntes");
    EXPECT_EQ(de2024.at(105).linha.descricao, "RECEITAS (INTRA-ORÇAMENTÁRIAS) (II)");
    EXPECT_EQ(de2024.at(105).secao, kSecaoReceitaIntra);
    EXPECT_EQ(de2024.at(104).secao, kSecaoDespesa);
    EXPECT_EQ(de2024.at(169).secao, kSecaoDespesaIntra);
    EXPECT_EQ(de2024.at(169).linha.descricao, "DESPESAS (INTRA-ORÇAMENTÁRIAS) (IX)");
    EXPECT_EQ(niveis(de2024.at(85)), (QList<int>{1, 1, 4, 10}));
    EXPECT_EQ(niveis(de2024.at(72)), (QList<int>{4, 2, 2, 0}));
    EXPECT_EQ(de2024.at(79).linha.descricao,
              "  Superávit Financeiro Utilizado para Créditos Adicionais (CC 5.2.2.1.3.01.00)");
    EXPECT_EQ(de2022.at(79).linha.descricao, "  Superávit Financeiro Utilizado para Créditos Adicionais");
    EXPECT_EQ(de2022.at(59).linha.descricao,
              "      Transferências Provenientes de Depósitos Não Identificados");
    EXPECT_EQ(de2024.at(104).linha.descricao, "RESERVA DO RPPS");
    EXPECT_EQ(de2024.at(104).linha.filtro, kFiltroSql);
    // 2020: no line for the fines of capital revenue; the intra twins only rename their head.
    EXPECT_EQ(de2020.at(37).linha.filtro, kFiltroSoma);
    EXPECT_EQ(de2020.at(41).linha.descricao, "      Demais Receitas Correntes");
    EXPECT_EQ(de2020.at(143).linha.descricao, "      Demais Receitas Correntes");
    EXPECT_EQ(niveis(de2020.at(143)), niveis(de2020.at(41)));
    EXPECT_EQ(de2020.at(85).linha.descricao, "  DESPESAS DE CAPITAL");
    EXPECT_EQ(de2020.at(167).linha.descricao, "DESPESAS (INTRA-ORÇAMENTÁRIAS) (IX)");
    for (const auto& [codigo, l] : de2024)
        EXPECT_EQ(l.linha.tipoImpressao, "1") << codigo;
}

TEST(Anexo1Lines, AreNotAvailableOutsideTheirYearsNorForAStateWithoutALayout) {
    // These are the years just before and just after the range covered, 2019 to 2025.
    for (int ano : {2018, 2026})
        EXPECT_THROW(TdmMontaAnexo1::linhas(run(ano)), AnnexNotAvailable) << ano;
    // Layout "N" depends on the state: SP and RO have one, MA does not.
    EXPECT_THROW(TdmMontaAnexo1::linhas(run(2024, true, "MA", "N")), AnnexNotAvailable);
    // Layout "S" is national whatever the state.
    EXPECT_EQ(TdmMontaAnexo1::linhas(run(2024, true, "SP")), TdmMontaAnexo1::linhas(run(2024)));
}

// The sum programs: every formula writes a SOMA row of the same set and reads
// rows of it; the steps a year changes.
TEST(Anexo1Sums, WriteSumRowsFromRowsOfTheSameSetInEveryYear) {
    for (int ano = 2019; ano <= 2025; ++ano) {
        const auto linhas = porCodigo(run(ano));
        QSet<int> escritas;
        for (int secao = 1; secao <= 4; ++secao)
            for (const PassoSoma& p : TdmMontaAnexo1::SetSomaLinhas(run(ano), secao)) {
                // Steps without a formula are routines such as the balance or the clearing of
                // fields; they name no rows to check.
                if (p.formula.isEmpty())
                    continue;
                // This must be an ASSERT, because the next line calls at() with the same code.
                ASSERT_TRUE(linhas.count(p.codigo)) << ano << " writes " << p.codigo;
                EXPECT_EQ(linhas.at(p.codigo).linha.filtro, kFiltroSoma) << ano << " " << p.codigo;
                // The codes are gathered over the four sections first, since the check further
                // down needs the complete set of written rows.
                escritas.insert(p.codigo);
                for (const SumTerm& t : parseSumFormula(p.formula))
                    EXPECT_TRUE(linhas.count(t.codigo)) << ano << " " << p.codigo << " reads " << t.codigo;
            }
        // Only the deficit and surplus rows are left to the balancing routine.
        const LinhasEquilibrio e = TdmMontaAnexo1::equilibrio(run(ano));
        for (const auto& [codigo, l] : linhas) {
            // Row 79 is a sum row too, but its step is FAZ_SOMA_OUTROS_SQL, which has no formula,
            // so it never enters `escritas`.
            if (l.linha.filtro != kFiltroSoma || codigo == 79)
                continue;
            EXPECT_TRUE(escritas.contains(codigo) || codigo == e.deficit || codigo == e.superavit)
                << ano << " " << codigo;
        }
    }
}

TEST(Anexo1Sums, FollowTheProgramOfEachYear) {
    // Returns the first formula that writes `codigo`, or an empty string when there is none, so a
    // missing step shows up as a failed comparison. Steps without a formula are passed over
    // because a routine may carry the same code.
    auto passo = [](int ano, int secao, int codigo) {
        for (const PassoSoma& p : TdmMontaAnexo1::SetSomaLinhas(run(ano), secao))
            if (p.codigo == codigo && !p.formula.isEmpty())
                return p.formula;
        return QString();
    };
    EXPECT_EQ(passo(2021, 1, 28), "29+30+31+32+33+34+35+36+");
    EXPECT_EQ(passo(2021, 1, 37), "38+39+40+41+");
    EXPECT_EQ(passo(2022, 1, 51), "52+53+54+55+56+57+58+59+");
    EXPECT_EQ(passo(2023, 1, 51), "52+53+54+55+56+57+58+");
    EXPECT_EQ(passo(2022, 3, 155), "156+157+158+159+160+161+162+163+");
    EXPECT_EQ(passo(2025, 3, 155), "156+157+158+159+160+161+162+");
    // The closing total is code 101 in 2019 and 103 in 2024; its two terms move by two as well.
    EXPECT_EQ(passo(2019, 2, 101), "99+100+");
    EXPECT_EQ(passo(2024, 2, 103), "101+102+");

    // Section 2 ends with the balance, the revenue total with the deficit and the clearing.
    const QList<PassoSoma> despesa = TdmMontaAnexo1::SetSomaLinhas(run(2024), 2);
    // The size is asserted before the fixed positions up to 11 are read. Order matters here: the
    // balance at position 8 comes before the sum of 76, which must take in the deficit it works
    // out.
    ASSERT_EQ(despesa.size(), 12);
    EXPECT_EQ(despesa.at(8).rotina, PassoSoma::SUPERAVIT_DEFICIT);
    EXPECT_EQ(despesa.at(9), (PassoSoma{PassoSoma::FAZ_SOMA, 76, "74+75+"}));
    EXPECT_EQ(despesa.at(11).rotina, PassoSoma::AJUSTA_CAMPOS);
    const QList<PassoSoma> receita = TdmMontaAnexo1::SetSomaLinhas(run(2024), 1);
    EXPECT_EQ(receita.at(18), (PassoSoma{PassoSoma::FAZ_SOMA_OUTROS_SQL, 79, {}}));
    // A section number beyond 4 gives an empty program, not an exception.
    EXPECT_TRUE(TdmMontaAnexo1::SetSomaLinhas(run(2024), 5).isEmpty());

    // The balance must follow the expense total as it moves from 99 to 101. In 2022 the surplus is
    // row 102, the one after that total.
    EXPECT_EQ(TdmMontaAnexo1::equilibrio(run(2021)).despesaTotal, 99);
    EXPECT_EQ(TdmMontaAnexo1::equilibrio(run(2022)).despesaTotal, 101);
    EXPECT_EQ(TdmMontaAnexo1::equilibrio(run(2022)).superavit, 102);
}

TEST(Anexo1Statements, RaiseForALineWithoutACondition) {
    EXPECT_THROW(TdmMontaAnexo1::GetFiltro(run(2024), 1, kTipoReceita), std::invalid_argument);
    EXPECT_THROW(TdmMontaAnexo1::GetFiltro(run(2024), 80, kTipoDespesa), std::invalid_argument);
    EXPECT_THROW(TdmMontaAnexo1::GetFiltro(run(2024), 4, 3), std::invalid_argument);
    EXPECT_THROW(TdmMontaAnexo1::GetFiltro(run(2026), 4, kTipoReceita), AnnexNotAvailable);
}

} // namespace

namespace {

// SP has its 37 rows in every exercise; RO the national rows of 2020 (2019
// in 2019) with their intra sections, and the sums of 2019 in every exercise.
TEST(Anexo1StateLayouts, HaveTheirOwnRowsAndSums) {
    // The first and the last year covered stand for the range.
    for (int ano : {2019, 2025}) {
        const auto sp = TdmMontaAnexo1::linhas(run(ano, true, "SP", "N"));
        EXPECT_EQ(sp.size(), 37) << ano;
        // `sp` is a list, so 17 and 22 are positions counted from 0, not line codes. The caption
        // ends in a blank that belongs to it.
        EXPECT_EQ(sp.at(17).linha.descricao, "SUBTOTAL DAS RECEITAS (I) ");
        EXPECT_EQ(sp.at(17).linha.tipoImpressao, "2");
        EXPECT_EQ(sp.at(22).secao, kSecaoDespesa);
    }
    EXPECT_EQ(TdmMontaAnexo1::linhas(run(2023, true, "RO", "N")), TdmMontaAnexo1::linhas(run(2020)));
    EXPECT_EQ(TdmMontaAnexo1::linhas(run(2019, true, "RO", "N")), TdmMontaAnexo1::linhas(run(2019)));
    // The same 102 rows as the national set of 2020 without its intra sections.
    EXPECT_EQ(TdmMontaAnexo1::linhas(run(2023, false, "RO", "N")).size(), 102);
    for (int secao = 1; secao <= 4; ++secao)
        EXPECT_EQ(TdmMontaAnexo1::SetSomaLinhas(run(2024, true, "RO", "N"), secao),
                  TdmMontaAnexo1::SetSomaLinhas(run(2021), secao));
    EXPECT_EQ(TdmMontaAnexo1::equilibrio(run(2024, true, "RO", "N")).despesaTotal, 99);

    const auto receita = TdmMontaAnexo1::SetSomaLinhas(run(2024, true, "SP", "N"), 1);
    const auto despesa = TdmMontaAnexo1::SetSomaLinhas(run(2024, true, "SP", "N"), 2);
    // SP clears its fields at the start of both programs, whereas the national expense program
    // does so in its last step.
    EXPECT_EQ(receita.first().rotina, PassoSoma::AJUSTA_CAMPOS_SP);
    EXPECT_EQ(despesa.first().rotina, PassoSoma::AJUSTA_CAMPOS_SP);
    EXPECT_EQ(receita.at(3), (PassoSoma{PassoSoma::FAZ_SOMA, 18, "01+10+16-17+"}));
    // As in the national program, the balance runs before the total that reads its result, here 22
    // from 20 and 21.
    EXPECT_EQ(despesa.at(5).rotina, PassoSoma::SUPERAVIT_DEFICIT_SP);
    EXPECT_EQ(despesa.at(6), (PassoSoma{PassoSoma::FAZ_SOMA, 22, "20+21+"}));
    EXPECT_EQ(despesa.last(), (PassoSoma{PassoSoma::FAZ_SOMA_DESPESA, 37, "35+36+"}));
}

// The SP statements carry their own account sets, so a line's statement is
// the same whichever statements were built before it.
TEST(Anexo1StateLayouts, BuildEachSpStatementFromItsLineAlone) {
    const Anexo1Run sp = run(2024, true, "SP", "N");
    const AnnexStatement antes = TdmMontaAnexo1::GetFiltro(sp, 3, kTipoReceita);
    TdmMontaAnexo1::GetFiltro(sp, 16, kTipoReceita);
    TdmMontaAnexo1::GetFiltro(sp, 24, kTipoDespesa);
    const AnnexStatement depois = TdmMontaAnexo1::GetFiltro(sp, 3, kTipoReceita);
    EXPECT_EQ(antes.sql, depois.sql);
    EXPECT_TRUE(antes.sql.contains("P.BALCO LIKE '5212101%'"));
    // The month comes out as 12 for a run of the sixth bimester that ends on 31 December.
    EXPECT_EQ(antes.params.value("MES").toInt(), 12);
    EXPECT_TRUE(
        TdmMontaAnexo1::GetFiltro(run(2021, true, "SP", "N"), 19, kTipoReceita).sql.contains("21180161%"));
    EXPECT_TRUE(TdmMontaAnexo1::GetFiltro(sp, 19, kTipoReceita).sql.contains("21125501%"));
    // RO writes its revenue conditions in lower case and its deductions in upper case.
    const QString ro = TdmMontaAnexo1::GetFiltro(run(2023, true, "RO", "N"), 4, kTipoReceita).sql;
    // QString::contains is case-sensitive by default, so these three checks tell the revenue
    // conditions from the deduction ones by their letter case as well as by their alias.
    EXPECT_TRUE(ro.contains("(y.codre like '111%')"));
    EXPECT_TRUE(ro.contains("(A.codre like '111%')"));
    EXPECT_TRUE(ro.contains("(X.CODRE LIKE '111%')"));
}

} // namespace
