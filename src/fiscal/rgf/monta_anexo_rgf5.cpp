/*
 * Decides what annex 5 holds for a run and builds the SQL that fills it. conjunto comes first:
 * from exercise, layout, state and entity type it picks the family of rules that line sets,
 * formulas and resource codes follow. regras5 then describes the reads as numbered passes, makes
 * each value column from one pass less another, and leaves a {F} mark for the line's resource
 * condition. GetFiltro fills the mark and reads one line; consultasPorFonte opens it and groups by
 * source, for FontesLinha5::aceita to match groups to lines. State layouts go to functions of
 * their own.
 */
#include "fiscal/rgf/monta_anexo_rgf5.h"

#include "fiscal/layout_years.h"

#include <map>

namespace zuvera::fiscal::rgf {

namespace {

// conjunto is the one place that asks this, and the rest relies on its answer: codigos looks the
// year up with at(), which throws for a year without an entry.
bool cobre(int ano) {
    return ano >= 2019 && ano <= 2025;
}

// The code comes first here, unlike in LineDef, and the third level is 0 in all the sets below.
LineDef L(int codigo, int n1, int n2, const QString& filtro, const char* tipo, const QString& descricao) {
    return {n1, n2, 0, codigo, descricao, filtro, QString::fromLatin1(tipo)};
}

// In the sets below a Q line needs resource codes in fontesDaLinha and an S line a formula in
// somas, for each exercise that uses the set. A line added with its text alone gets no value.
const QString& Q = kFiltroSql;
const QString& S = kFiltroSoma;

// ---------------------------------------------------------------------------
// Line sets and their sums.

QList<LineDef> geral2019() {
    // Serves 2019 to 2021. The code ties a line to its formula and its resource codes, while the
    // order of the list becomes the order of the rows.
    return {
        L(1, 1, 0, S, "1", QStringLiteral("TOTAL DOS RECURSOS NÃO VINCULADOS - Contrato de Rateio (I)")),
        L(2, 1, 1, Q, "2", QStringLiteral("   Recursos Ordinários")),
        L(3, 1, 2, Q, "2", QStringLiteral("   Outros Recursos não Vinculados")),
        L(4, 2, 0, S, "5", QStringLiteral("TOTAL DOS RECURSOS VINCULADOS (II)")),
        L(5, 2, 1, Q, "6",
          QStringLiteral("   Receitas de Impostos e de Transferência de Impostos - Educação")),
        L(6, 2, 2, Q, "6", QStringLiteral("   Transferências do FUNDEB")),
        L(7, 2, 3, Q, "6", QStringLiteral("   Outros Recursos Vinculados à Educação")),
        L(8, 2, 4, Q, "6", QStringLiteral("   Receitas de Impostos e de Transferência de Impostos - Saúde")),
        L(9, 2, 5, Q, "6", QStringLiteral("   Outros Recursos Vinculados à Saúde")),
        L(10, 2, 6, Q, "6", QStringLiteral("   Recursos Vinculados à Assistência Social")),
        L(11, 2, 7, Q, "6", QStringLiteral("   Recursos Vinculados ao RPPS - Plano Previdenciário")),
        L(12, 2, 8, Q, "6", QStringLiteral("   Recursos Vinculados  ao RPPS - Plano Financeiro")),
        L(13, 2, 9, Q, "6",
          QStringLiteral("   Recursos de Operações de Crédito (exceto vinculados à Educação e à Saúde)")),
        L(14, 2, 10, Q, "6", QStringLiteral("   Recursos de Alienação de Bens/Ativos")),
        L(15, 2, 11, Q, "6", QStringLiteral("   Outros Recursos Vinculados")),
        L(16, 3, 0, S, "7", QStringLiteral("TOTAL (III) = (I + II)")),
    };
}

// Takes the first ten lines by position, which works because they are codes 1 to 10 in order.
// Later codes change meaning: 13 is the credit operations in 2019 and the RPPS administration fee
// here, so the resource codes of one layout can't be used with the lines of the other.
QList<LineDef> geral2022() {
    QList<LineDef> l = geral2019().mid(0, 10);
    l += {
        L(11, 2, 7, Q, "6",
          QStringLiteral("   Recursos Vinculados ao RPPS - Fundo em Capitalização (Plano Previdenciário)")),
        L(12, 2, 8, Q, "6",
          QStringLiteral("   Recursos Vinculados ao RPPS - Fundo em Repartição (Plano Financeiro)")),
        L(13, 2, 9, Q, "6", QStringLiteral("   Recursos Vinculados ao RPPS - Taxa de Administração")),
        L(14, 2, 10, Q, "6",
          QStringLiteral("   Recursos de Operações de Crédito (exceto vinculados à Educação e à Saúde)")),
        L(15, 2, 11, Q, "6", QStringLiteral("   Recursos de Alienação de Bens/Ativos")),
        L(16, 2, 12, Q, "6", QStringLiteral("   Recursos Extraorçamentários")),
        L(17, 2, 13, Q, "6", QStringLiteral("   Outros Recursos Vinculados")),
        L(18, 3, 0, S, "7", QStringLiteral("TOTAL (III) = (I + II)")),
    };
    return l;
}

QList<LineDef> geral2023() {
    return {
        L(1, 1, 0, S, "1", QStringLiteral("TOTAL DOS RECURSOS NÃO VINCULADOS (I)")),
        L(2, 1, 1, Q, "2", QStringLiteral("   Recursos Não Vinculados de Impostos")),
        L(3, 1, 2, Q, "2", QStringLiteral("   Outros Recursos não Vinculados")),
        L(4, 2, 0, S, "5", QStringLiteral("TOTAL DOS RECURSOS VINCULADOS (EXCETO AO RPPS) (II)")),
        L(5, 2, 1, S, "6", QStringLiteral("   Recursos Vinculados à Educação")),
        L(6, 2, 2, Q, "6", QStringLiteral("      Transferências do FUNDEB")),
        L(7, 2, 3, Q, "6", QStringLiteral("      Outros Recursos Vinculados à Educação")),
        L(19, 2, 4, S, "6", QStringLiteral("   Recursos Vinculados à Saúde")),
        L(8, 2, 5, Q, "6", QStringLiteral("      Transferências Fundo a Fundo de Recursos do SUS")),
        L(9, 2, 6, Q, "6", QStringLiteral("      Outros Recursos Vinculados à Saúde")),
        L(10, 2, 7, Q, "6", QStringLiteral("   Recursos Vinculados à Assistência Social")),
        L(20, 2, 8, Q, "6", QStringLiteral("   Recursos Vinculados à Previdência Social (EXCETO RPPS)")),
        L(21, 2, 9, S, "6", QStringLiteral("   Demais Vinculações Decorrentes de Transferências")),
        L(22, 2, 10, Q, "6",
          QStringLiteral(
              "      Transferências de Convênios e Instrumentos Congêneres (exceto Educação, Saúde e "
              "Assistência)")),
        L(23, 2, 11, Q, "6", QStringLiteral("      Outras Vinculações Decorrentes de Transferências")),
        L(24, 2, 12, S, "6", QStringLiteral("   Demais Vinculações Legais")),
        L(14, 2, 13, Q, "6",
          QStringLiteral("      Recursos de Operações de Crédito (exceto vinculados à Educação e à Saúde)")),
        L(15, 2, 14, Q, "6", QStringLiteral("      Recursos de Alienação de Bens/Ativos")),
        L(25, 2, 14, Q, "6",
          QStringLiteral(
              "      Recursos Vinculados a Fundos (exceto Educação, Saúde, Assistência e Previdência)")),
        L(26, 2, 14, Q, "6", QStringLiteral("      Outras Vinculações Legais")),
        L(16, 2, 15, Q, "6", QStringLiteral("   Recursos Extraorçamentários")),
        L(17, 2, 16, Q, "6", QStringLiteral("   Outras Vinculações")),
        L(27, 3, 0, S, "5", QStringLiteral("TOTAL DOS RECURSOS VINCULADOS AO RPPS (III)")),
        L(11, 3, 1, Q, "6",
          QStringLiteral("   Recursos Vinculados ao RPPS - Fundo em Capitalização (Plano Previdenciário)")),
        L(12, 3, 2, Q, "6",
          QStringLiteral("   Recursos Vinculados ao RPPS - Fundo em Repartição (Plano Financeiro)")),
        L(13, 3, 3, Q, "6", QStringLiteral("   Recursos Vinculados ao RPPS - Taxa de Administração")),
        L(18, 4, 0, S, "7", QStringLiteral("TOTAL (IV) = (I + II + III)")),
    };
}

QList<LineDef> camara2019() {
    return {
        L(1, 1, 0, S, "1", QStringLiteral("TOTAL DOS RECURSOS NÃO VINCULADOS - Contrato de Rateio (I)")),
        L(2, 1, 1, Q, "2", QStringLiteral("   Recursos Ordinários")),
        L(3, 1, 2, Q, "2", QStringLiteral("   Outros Recursos não Vinculados")),
        L(4, 2, 0, S, "5", QStringLiteral("TOTAL DOS RECURSOS VINCULADOS (II)")),
        L(5, 2, 1, Q, "6", QStringLiteral("   Recursos Vinculados ao RPPS")),
        L(6, 2, 2, Q, "6", QStringLiteral("   Recursos de Operações de Crédito")),
        L(7, 2, 3, Q, "6", QStringLiteral("   Recursos de Alienação de Bens/Ativos")),
        L(8, 2, 4, Q, "6", QStringLiteral("   Recursos Vinculados a Precatórios")),
        L(9, 2, 5, Q, "6", QStringLiteral("   Recursos Vinculados a Depósitos Judiciais")),
        L(10, 2, 6, Q, "6", QStringLiteral("   Outros Recursos Vinculados")),
        L(11, 3, 0, S, "7", QStringLiteral("TOTAL (III) = (I + II)")),
    };
}

// Code 1 is read from the ledger although its text says total: it has no detail lines, so somas
// has no formula for it. The chamber's set of 2022 is made from this one by position, so a line
// inserted here moves the indexes used there.
QList<LineDef> camara2023() {
    return {
        L(1, 1, 0, Q, "2", QStringLiteral("TOTAL DOS RECURSOS NÃO VINCULADOS (I)")),
        L(2, 2, 0, S, "5", QStringLiteral("TOTAL DOS RECURSOS VINCULADOS (II)")),
        L(3, 2, 1, Q, "6", QStringLiteral("   Recursos Vinculados a Previdência Social")),
        L(11, 2, 2, Q, "6", QStringLiteral("   Recursos Vinculados a Fundos")),
        L(4, 2, 3, Q, "6", QStringLiteral("   Recursos de Operações de Crédito")),
        L(5, 2, 4, Q, "6", QStringLiteral("   Recursos de Alienação de Bens/Ativos")),
        L(6, 2, 5, Q, "6", QStringLiteral("   Recursos Extraorçamentários Vinculados a Precatórios")),
        L(7, 2, 6, Q, "6", QStringLiteral("   Recursos Extraorçamentários Vinculados a Depósitos Judiciais")),
        L(8, 2, 7, Q, "6", QStringLiteral("   Outros Recursos Extraorçamentários")),
        L(9, 2, 8, Q, "6", QStringLiteral("   Outros Recursos Vinculados")),
        L(10, 3, 0, S, "7", QStringLiteral("TOTAL (III) = (I + II)")),
    };
}

QList<LineDef> camara2022() {
    QList<LineDef> l = camara2023();
    l.removeAt(3); // line 11
    // Closes the gap in the second level: code 4 stands at 3 in 2023's set and comes to 2 here, so
    // that codes 3 to 9 run from 1 to 7.
    for (LineDef& d : l)
        if (d.codigo >= 3 && d.codigo <= 9)
            d.nivel2 = d.codigo - 2;
    // Positions after the removal: index 2 is code 3, index 5 is code 6 and index 6 is code 7.
    // Done before it, the last two would change the wrong lines.
    l[2].descricao = QStringLiteral("   Recursos Vinculados ao RPPS");
    l[5].descricao = QStringLiteral("   Recursos Vinculados a Precatórios");
    l[6].descricao = QStringLiteral("   Recursos Vinculados a Depósitos Judiciais");
    return l;
}

// One set for 2021 to 2025; what changes with the year is the resource codes.
QList<LineDef> consorcio() {
    return {
        L(1, 1, 0, S, "1", QStringLiteral("TOTAL DOS RECURSOS NÃO VINCULADOS - Contrato de Rateio (I)")),
        L(2, 1, 1, Q, "2", QStringLiteral("   Recursos Ordinários")),
        L(3, 1, 2, Q, "2", QStringLiteral("   Outros Recursos não Vinculados")),
        L(4, 2, 0, S, "3", QStringLiteral("TOTAL DOS RECURSOS PRÓPRIOS (II)")),
        L(5, 2, 1, Q, "2", QStringLiteral("   Recursos Póprios dos Consórcios Públicos")),
        L(6, 3, 0, S, "5", QStringLiteral("TOTAL DOS RECURSOS VINCULADOS - Contrato de Rateio (III)")),
        L(7, 3, 1, Q, "6",
          QStringLiteral("   Receitas de Impostos e de Transferência de Impostos - Educação")),
        L(8, 3, 2, Q, "6", QStringLiteral("   Transferências do FUNDEB")),
        L(9, 3, 3, Q, "6", QStringLiteral("   Outros Recursos Vinculados à Educação")),
        L(10, 3, 4, Q, "6", QStringLiteral("   Receitas de Impostos e de Transferência de Impostos - Saúde")),
        L(11, 3, 5, Q, "6", QStringLiteral("   Outros Recursos Vinculados à Saúde")),
        L(12, 3, 6, Q, "6", QStringLiteral("   Recursos Vinculados à Assistência Social")),
        L(13, 3, 7, Q, "6",
          QStringLiteral("   Recursos de Operações de Crédito (exceto vinculados à Educação e à Saúde)")),
        L(14, 3, 8, Q, "6", QStringLiteral("   Recursos de Alienação de Bens/Ativos")),
        L(15, 3, 9, Q, "6", QStringLiteral("   Outros Recursos Vinculados")),
        L(16, 4, 0, S, "7", QStringLiteral("TOTAL (IV) = (I + II + III)")),
    };
}

// The sets by their first layout year.
enum class Tabela { Geral2019, Geral2022, Geral2023, Camara2019, Camara2022, Camara2023, Consorcio, Nenhuma };

// The years need no outer bounds here, as conjunto has already turned uncovered ones into Nenhum.
// State layouts end in Nenhuma too, because their lines and sums don't come from these tables.
Tabela tabela(const Anexo5Run& run) {
    const ConjuntoAnexo5 c = TDmMontaAnexoRgf5::conjunto(run);
    switch (c) {
    case ConjuntoAnexo5::Geral:
        return run.ano <= 2021 ? Tabela::Geral2019 : run.ano == 2022 ? Tabela::Geral2022 : Tabela::Geral2023;
    case ConjuntoAnexo5::Camara:
        return run.ano <= 2021   ? Tabela::Camara2019
               : run.ano == 2022 ? Tabela::Camara2022
                                 : Tabela::Camara2023;
    case ConjuntoAnexo5::Consorcio:
        return Tabela::Consorcio;
    default:
        return Tabela::Nenhuma;
    }
}

QList<SumDef> somas(Tabela t) {
    switch (t) {
    case Tabela::Geral2019:
        return {{1, "2+3+"}, {4, "5+6+7+8+9+10+11+12+13+14+15+"}, {16, "1+4+"}};
    case Tabela::Geral2022:
        return {{1, "2+3+"}, {4, "5+6+7+8+9+10+11+12+13+14+15+16+17+"}, {18, "1+4+"}};
    case Tabela::Geral2023:
        return {{1, "2+3+"},       {5, "6+7+"},          {19, "8+9+"},
                {21, "22+23+"},    {24, "14+15+25+26+"}, {4, "5+19+10+20+21+24+16+17+"},
                {27, "11+12+13+"}, {18, "1+4+27+"}};
    case Tabela::Camara2019:
        return {{1, "2+3+"}, {4, "5+6+7+8+9+10+"}, {11, "1+4+"}};
    case Tabela::Camara2022:
        return {{2, "3+4+5+6+7+8+9+"}, {10, "1+2+"}};
    case Tabela::Camara2023:
        return {{2, "3+4+5+6+7+8+9+11+"}, {10, "1+2+"}};
    case Tabela::Consorcio:
        return {{1, "2+3+"}, {4, "5+"}, {6, "7+8+9+10+11+12+13+14+15+"}, {16, "1+4+6+"}};
    case Tabela::Nenhuma:
        break;
    }
    return {};
}

// ---------------------------------------------------------------------------
// Resource codes of each line, by builder and year.

using Codigos = std::map<int, QList<int>>;

// Both ends are included: de(540, 543) gives 540, 541, 542 and 543. A last number below the first
// gives an empty list.
QList<int> de(int primeiro, int ultimo) {
    QList<int> c;
    for (int n = primeiro; n <= ultimo; ++n)
        c.append(n);
    return c;
}

// No code stands under two lines, so a source counts once in the general total. The tables of 2024
// and 2023 are made from this one, so an edit here reaches them unless they replace the same line.
Codigos fontesGeral2025() {
    return {
        {2, {500}},
        {3, {501, 502, 503}},
        {6, de(540, 543)},
        {7, QList<int>{544, 545} + de(550, 553) + de(569, 576) + QList<int>{599}},
        {8, de(600, 605) + QList<int>{621, 622}},
        {9, de(631, 636) + QList<int>{659}},
        {10, {660, 661, 662, 665, 669}},
        {20, {803, 804}},
        {22, de(700, 703)},
        {23, de(704, 722) + QList<int>{747, 748, 749}},
        {14, {754}},
        {15, {755, 756}},
        {25, {759}},
        {26, de(750, 753) + QList<int>{757, 758, 760, 761, 799}},
        {16, {860, 861, 862, 869}},
        {17, {880, 898, 899}},
        {11, {800}},
        {12, {801}},
        {13, {802}},
    };
}

Codigos fontesGeral2024() {
    Codigos c = fontesGeral2025();
    c[7].removeAll(545);
    c[20] = {803};
    c[23] = de(704, 721) + QList<int>{749};
    return c;
}

Codigos fontesGeral2023() {
    Codigos c = fontesGeral2024();
    c[3] = {501, 502};
    c[23] = de(704, 719) + QList<int>{749};
    return c;
}

Codigos fontesGeral2022() {
    return {
        {2, {500}},
        {3, {501}},
        {6, de(540, 543)},
        {7, QList<int>{544} + de(550, 553) + de(569, 576) + QList<int>{599}},
        {9, de(600, 604) + QList<int>{621, 622} + de(631, 636) + QList<int>{659}},
        {10, {660, 661, 662, 665, 669}},
        {11, {800}},
        {12, {801}},
        {13, {802}},
        {14, {754}},
        {15, {755, 756}},
        {16, {860, 861, 862, 869}},
        {17, de(700, 718) + de(749, 753) + de(757, 761) + QList<int>{799, 803, 898, 899}},
    };
}

// The codes are numbers, so 1 stands for the text 001: FiltroFonte pads to three digits, and
// aceita reads three digits back into a number.
Codigos fontesGeral2021() {
    return {
        {2, {1}},
        {3, {90}},
        {5, {111, 150}},
        {6, de(112, 119) + QList<int>{129, 151, 152}},
        {7, de(120, 125) + QList<int>{130, 140, 190}},
        {8, {211, 250}},
        {9, de(212, 215) + QList<int>{220, 230, 240, 290}},
        {10, {311, 312, 390}},
        {11, {410, 430}},
        {12, {420}},
        {13, {920}},
        {14, {930}},
        {15, {460, 510, 520, 530, 540, 550, 560, 610, 620, 630, 910, 940, 950, 961, 971, 979, 980, 990}},
    };
}

Codigos fontesGeral2019() {
    Codigos c = fontesGeral2021();
    for (int n : {118, 119, 129})
        c[6].removeAll(n);
    for (int n : {460, 961})
        c[15].removeAll(n);
    return c;
}

Codigos fontesCamara2025() {
    return {
        {1, de(500, 503)}, {3, {800, 801, 802, 804}},
        {4, {754}},        {5, {755, 756}},
        {6, {860}},        {7, {861}},
        {8, {862, 869}},   {9, de(700, 722) + de(747, 753) + QList<int>{757, 758, 760, 761, 799, 898, 899}},
        {11, {759}},
    };
}

Codigos fontesCamara2024() {
    Codigos c = fontesCamara2025();
    c[3].removeAll(804);
    c[9] = de(700, 721) + de(749, 753) + QList<int>{757, 758, 760, 761, 799, 898, 899};
    return c;
}

Codigos fontesCamara2023() {
    Codigos c = fontesCamara2024();
    c[1] = de(500, 502);
    c[9] = de(700, 719) + de(749, 753) + QList<int>{757, 758, 760, 761, 799, 898, 899};
    return c;
}

Codigos fontesCamara2022() {
    Codigos c = fontesCamara2023();
    c[1] = {500, 501};
    c[9] = de(700, 718) + de(749, 753) + QList<int>{757, 758, 760, 761, 799, 898, 899};
    c.erase(11);
    return c;
}

Codigos fontesCamara2019() {
    return {{2, {1}},   {3, {90}},  {5, {410, 420}}, {6, {920}},
            {7, {930}}, {8, {971}}, {9, {972}},      {10, {979, 980, 990}}};
}

Codigos fontesConsorcio2024() {
    return {
        {2, {500}},
        {3, de(501, 503)},
        {5, {880}},
        {7, {500}},
        {8, de(540, 542)},
        {9, de(550, 553) + de(569, 576) + QList<int>{599}},
        {10, {500}},
        {11, de(600, 604) + QList<int>{621, 622} + de(631, 636) + QList<int>{659}},
        {12, {660, 661, 662, 665, 669}},
        {13, {754}},
        {14, {755, 756}},
        {15, de(700, 707) + de(710, 721) + de(749, 752) + QList<int>{799, 803, 860, 862, 869, 880, 898, 899}},
    };
}

Codigos fontesConsorcio2023() {
    Codigos c = fontesConsorcio2024();
    c[2] = {500, 501};
    c[3] = {501, 502};
    c[15] = de(700, 707) + de(710, 719) + de(749, 752) + QList<int>{799, 803, 860, 862, 869, 880, 898, 899};
    return c;
}

Codigos fontesConsorcio2022() {
    Codigos c = fontesConsorcio2023();
    c[3] = {501};
    c[15] = de(700, 707) + de(710, 718) + de(749, 752) + QList<int>{799, 803, 860, 862, 869, 880, 898, 899};
    return c;
}

Codigos fontesConsorcio2021() {
    return {
        {2, {1}},
        {3, {90}},
        {5, {910}},
        {7, {111, 150}},
        {8, de(112, 117) + QList<int>{151, 152}},
        {9, de(120, 125) + QList<int>{130, 140, 190}},
        {10, {211, 250}},
        {11, de(212, 215) + QList<int>{220, 230, 240, 290}},
        {12, {311, 312, 390}},
        {13, {920}},
        {14, {930}},
        {15, {460, 510, 520, 530, 540, 550, 560, 610, 620, 630, 910, 940, 950, 971, 979, 980, 990}},
    };
}

// at() throws for an exercise without an entry, so the keys must match what conjunto lets through:
// 2019 to 2025 for the first two maps and 2021 to 2025 for the consortia, which conjunto sends to
// the general lines before that. A wider range of years needs its entries here first. State
// layouts and uncovered years get the empty map.
const Codigos& codigos(const Anexo5Run& run) {
    static const std::map<int, Codigos> geral = {{2019, fontesGeral2019()}, {2020, fontesGeral2019()},
                                                 {2021, fontesGeral2021()}, {2022, fontesGeral2022()},
                                                 {2023, fontesGeral2023()}, {2024, fontesGeral2024()},
                                                 {2025, fontesGeral2025()}};
    static const std::map<int, Codigos> camara = {{2019, fontesCamara2019()}, {2020, fontesCamara2019()},
                                                  {2021, fontesCamara2019()}, {2022, fontesCamara2022()},
                                                  {2023, fontesCamara2023()}, {2024, fontesCamara2024()},
                                                  {2025, fontesCamara2025()}};
    static const std::map<int, Codigos> consorcios = {{2021, fontesConsorcio2021()},
                                                      {2022, fontesConsorcio2022()},
                                                      {2023, fontesConsorcio2023()},
                                                      {2024, fontesConsorcio2024()},
                                                      {2025, fontesConsorcio2024()}};
    static const Codigos nenhum;
    switch (TDmMontaAnexoRgf5::conjunto(run)) {
    case ConjuntoAnexo5::Geral:
        return geral.at(run.ano);
    case ConjuntoAnexo5::Camara:
        return camara.at(run.ano);
    case ConjuntoAnexo5::Consorcio:
        return consorcios.at(run.ano);
    default:
        return nenhum;
    }
}

const QString kZero = QStringLiteral("0");

} // namespace

QStringList anexo5RgfValueColumns() {
    // RESTOS_DISP_LIQ_ANT and RESTOS_DISP_LIQ_APOS have no entry in regras5, so the statements
    // built from it don't return them.
    return {QStringLiteral("DISP_CAIXA"),
            QStringLiteral("RESTOS_LIQUIDADOS_ANTERIORES"),
            QStringLiteral("RESTOS_LIQUIDADOS_EXERC"),
            QStringLiteral("RESTOS_EMPENHADOS_ANTERIORES"),
            QStringLiteral("RESTOS_DEMAIS_OBRIG"),
            QStringLiteral("RESTOS_INSU"),
            QStringLiteral("RESTOS_DISP_LIQ_ANT"),
            QStringLiteral("RESTOS_EMPENHADOS_EXERC"),
            QStringLiteral("RESTOS_CANCELADOS"),
            QStringLiteral("RESTOS_DISP_LIQ_APOS")};
}

QStringList anexo5RgfFieldColumns() {
    return {QStringLiteral("NIVEL_1"),  QStringLiteral("NIVEL_2"),        QStringLiteral("NIVEL_3"),
            QStringLiteral("CODIGO"),   QStringLiteral("DESCRICAO"),      QStringLiteral("TIPO_RELATORIO"),
            QStringLiteral("FILTRO"),   QStringLiteral("TIPO_IMPRESSAO"), QStringLiteral("LAYOUT_STN"),
            QStringLiteral("BIMESTRE"), QStringLiteral("TIPO_ENTIDADE")};
}

// The order of the tests decides: the layout is looked at before the entity type. A chamber (L)
// with a layout other than S therefore gets the general lines from 2022 on, not the chamber's,
// unless its state is RO.
ConjuntoAnexo5 TDmMontaAnexoRgf5::conjunto(const Anexo5Run& run) {
    if (!cobre(run.ano))
        return ConjuntoAnexo5::Nenhum;
    if (run.layout != u"S") {
        // From 2022 only RO keeps a state layout; other states take the general lines.
        if (run.ano <= 2021 || run.uf == u"RO")
            return ConjuntoAnexo5::Estadual;
        return ConjuntoAnexo5::Geral;
    }
    if (run.TIPO_ENTIDADE == u"L")
        return ConjuntoAnexo5::Camara;
    // Before 2021 a consortium falls through to the general lines; codigos has no consortium table
    // for those years.
    if (run.TIPO_ENTIDADE == u"O" && run.ano >= 2021)
        return ConjuntoAnexo5::Consorcio;
    return ConjuntoAnexo5::Geral;
}

// The text goes after a WHERE that already has a term, hence the leading AND, and is written on Y,
// the alias that the passes of regras5 give to a table with EMPRESA. C adds no restriction, E
// takes all but type 2, O those of type 11. Anything else, an empty type included, ends in type 2
// alone.
QString TDmMontaAnexoRgf5::filtroEmpresa(const QString& tipoEntidade) {
    if (tipoEntidade == u"C")
        return {};
    if (tipoEntidade == u"E")
        return QStringLiteral(" AND Y.EMPRESA not in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 2) ");
    if (tipoEntidade == u"O")
        return QStringLiteral(" AND Y.EMPRESA in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 11) ");
    return QStringLiteral(" AND Y.EMPRESA in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 2) ");
}

// State lines come paired with their section, which is dropped here; SetLinhasRelatorio reads the
// pairs itself because it needs the section.
QList<LineDef> TDmMontaAnexoRgf5::linhas(const Anexo5Run& run) {
    if (conjunto(run) == ConjuntoAnexo5::Estadual) {
        QList<LineDef> l;
        for (const auto& [secao, linha] : linhasEstaduais(run.ano))
            l.append(linha);
        return l;
    }
    switch (tabela(run)) {
    case Tabela::Geral2019:
        return geral2019();
    case Tabela::Geral2022:
        return geral2022();
    case Tabela::Geral2023:
        return geral2023();
    case Tabela::Camara2019:
        return camara2019();
    case Tabela::Camara2022:
        return camara2022();
    case Tabela::Camara2023:
        return camara2023();
    case Tabela::Consorcio:
        return consorcio();
    case Tabela::Nenhuma:
        break;
    }
    return {};
}

AnnexRows TDmMontaAnexoRgf5::novasLinhas() {
    return AnnexRows(anexo5RgfFieldColumns(), anexo5RgfValueColumns());
}

// Brings both origins to pairs of section and line, so that one loop fills the rows; lines that
// aren't a state's all go to kRestos. A run without a line set appends nothing. Has to come before
// SetSomaLinhas, which writes to rows that exist, and a second call would append the lines again.
void TDmMontaAnexoRgf5::SetLinhasRelatorio(const Anexo5Run& run, AnnexRows& rows) {
    QList<std::pair<QString, LineDef>> linhasDaSecao;
    if (conjunto(run) == ConjuntoAnexo5::Estadual)
        linhasDaSecao = linhasEstaduais(run.ano);
    else
        for (const LineDef& l : linhas(run))
            linhasDaSecao.append({kRestos, l});
    for (const auto& [secao, l] : linhasDaSecao)
        rows.append({{QStringLiteral("NIVEL_1"), l.nivel1},
                     {QStringLiteral("NIVEL_2"), l.nivel2},
                     {QStringLiteral("NIVEL_3"), l.nivel3},
                     {QStringLiteral("CODIGO"), l.codigo},
                     {QStringLiteral("DESCRICAO"), l.descricao},
                     {QStringLiteral("TIPO_RELATORIO"), secao},
                     {QStringLiteral("FILTRO"), l.filtro},
                     {QStringLiteral("TIPO_IMPRESSAO"), l.tipoImpressao},
                     {QStringLiteral("LAYOUT_STN"), run.layout},
                     {QStringLiteral("TIPO_ENTIDADE"), run.TIPO_ENTIDADE}});
}

void TDmMontaAnexoRgf5::SetSomaLinhas(const Anexo5Run& run, AnnexRows& rows) {
    if (conjunto(run) == ConjuntoAnexo5::Estadual) {
        if (run.ano <= 2022) {
            somaNiveisEstaduais(run, rows, {});
            return;
        }
        // The powers the run computed (the consolidated statement both),
        // then the general total of both sections.
        if (run.PoderAtual == u"LEGISLATIVO" || run.TIPO_ENTIDADE == u"C")
            somaNiveisEstaduais(run, rows, kRestosLegislativo);
        // Independent of the test before it: a run of type C with EXECUTIVO sums both sections, a
        // LEGISLATIVO run just the first.
        if (run.PoderAtual == u"EXECUTIVO")
            somaNiveisEstaduais(run, rows, kRestosExecutivo);
        FAZ_SOMA_RESTOS_RO_2023(rows, {}, {}, QStringLiteral("SOMA3"), 0, kRestosGeral);
        return;
    }
    for (const SumDef& s : somas(tabela(run))) {
        // RESTOS_INSU goes to 0 straight after the line's own sum, so a later total that names
        // this line finds 0 there. The detail lines keep their value. find returns null when the
        // line isn't among the rows.
        rows.soma(s.codigo, s.formula);
        if (AnnexRows::Row* total = rows.find(s.codigo))
            rows.setValue(*total, QStringLiteral("RESTOS_INSU"), 0);
    }
}

FontesLinha5 TDmMontaAnexoRgf5::fontesDaLinha(const Anexo5Run& run, int codigoLinha) {
    // Complements 1001 and 1002 of source 500 are education's and health's
    // share of the unlinked taxes in 2022.
    if (run.ano == 2022 && conjunto(run) == ConjuntoAnexo5::Geral && (codigoLinha == 5 || codigoLinha == 8))
        return {{500}, codigoLinha == 5 ? QStringLiteral("1001") : QStringLiteral("1002")};
    const Codigos& c = codigos(run);
    const auto it = c.find(codigoLinha);
    return it == c.end() ? FontesLinha5{} : FontesLinha5{it->second, {}};
}

// Has to give the same answer as the text of FiltroFonte, since this one serves the grouped read
// and the other the single line. For a source 1.500.0000 the second character is the point and the
// three after it give 500, so a line with 500 accepts it.
bool FontesLinha5::aceita(const QString& fonte, const QString& complementoDaFonte) const {
    // As FONTE_STN LIKE '_.NNN%' and COMPFR_STN = '<complemento>' (which
    // ignores trailing blanks) test them; a null value matches nothing.
    if (fonte.isNull() || fonte.size() < 5 || fonte.at(1) != u'.')
        return false;
    bool ok = false;
    const int numero = QStringView(fonte).mid(2, 3).toInt(&ok);
    // The digits are tested one by one because toInt also takes a sign: "+90" would read as 90,
    // where the pattern asks for the text 090.
    if (!ok || !fontes.contains(numero) || !fonte.at(2).isDigit() || !fonte.at(3).isDigit() ||
        !fonte.at(4).isDigit())
        return false;
    // A rule without a complement accepts any, a null one included.
    if (complemento.isEmpty())
        return true;
    if (complementoDaFonte.isNull())
        return false;
    QStringView resto(complementoDaFonte);
    while (resto.endsWith(u' '))
        resto.chop(1);
    return resto == complemento;
}

// Source 1 becomes Y.FONTE_STN LIKE '_.001%'. The padding matters: '_.1%' would match the sources
// from 100 to 199. The text is written on Y, and GetFiltro moves it to another alias with comAlias
// where the pass needs it. A line without codes gives an empty text.
QString TDmMontaAnexoRgf5::FiltroFonte(const Anexo5Run& run, int codigoLinha) {
    const FontesLinha5 f = fontesDaLinha(run, codigoLinha);
    if (f.fontes.isEmpty())
        return {};
    QStringList termos;
    for (int n : f.fontes)
        termos.append(QStringLiteral("Y.FONTE_STN LIKE '_.%1%'").arg(n, 3, 10, QLatin1Char('0')));
    if (!f.complemento.isEmpty()) {
        // Several sources need parentheses of their own: AND binds tighter than OR, and the
        // complement would otherwise hold for the last source alone.
        const QString fontes =
            termos.size() == 1 ? termos.first() : u'(' + termos.join(QStringLiteral(" OR ")) + u')';
        return QStringLiteral("((%1 AND Y.COMPFR_STN = '%2'))").arg(fontes, f.complemento);
    }
    for (QString& t : termos)
        t = u'(' + t + u')';
    return u'(' + termos.join(QStringLiteral(" OR ")) + u')';
}

namespace {

// One pass of the values over a table: the expressions it sums (the
// second, when there is one, subtracted from the first in the same pass),
// its FROM and WHERE with "{F}" where a line's resource condition goes,
// and the alias that condition is written on. A pass over the movements of
// the commitments (liquidations, payments, or the commitments themselves)
// keeps apart its conditions on the movement and its commitment (V, Z)
// and those on the commitment's budget line (Y). Where the budget line's
// conditions keep most lines (the exercise's own, EXTRA 'N'), the pass read
// for every line at once sums the movements by commitment first, and only
// those sums meet their budget line; where they keep few (the earlier
// exercises' lines 3211), the engine starts from those lines instead.
struct Passagem5 {
    // Nenhum isn't limited to passes without movements: those over the earlier exercises' lines
    // have it too, although their FROM names the movement tables, because they aren't summed by
    // commitment first.
    enum class Movimentos { Nenhum, Liquidacoes, Pagamentos, Empenhos };

    // With two expressions the sums are subtracted, not the rows, so a row with a NULL debit still
    // brings in its credit. A single expression such as O.CREDI - O.DEBIT is worked out row by
    // row, and a row with a NULL in it drops out.
    QStringList somados;
    QString de;         // FROM ... WHERE
    QStringList termos; // ANDed after WHERE: the budget line's, then the movement's
    QString alias;
    QString empresa;                            // the run's entity condition, on Y, after the terms
    Movimentos movimentos = Movimentos::Nenhum; // summed by commitment first
    // Splits termos by position, so the budget line's terms must stay in front and the number must
    // match them after empty terms are taken out.
    int daFicha = 0;                            // the first terms are on the budget line Y
    // The reading for every line at once where it sums the movements first,
    // by what they are joined on: its FROM ... WHERE, terms and sum.
    QString deAgrupado = {};
    QStringList termosAgrupados = {};
    QString somadoAgrupado = {};

    // Leaves {F} in the text for the caller to replace. The entity condition gets no AND because
    // it brings its own.
    QString origem() const { return de + termos.join(QStringLiteral(" AND ")) + empresa; }
};

// The passes and how the value columns are made of them.
struct Regras5 {
    // A pass is known by its position: valores and the entries of consultasPorFonte refer to it by
    // index.
    QList<Passagem5> passagens;
    // An index of -1 means that there is no pass, and the value is 0.
    QList<ValorRgf5> valores;
    // True when the texts name :DATA_FIM, which then has to be bound.
    bool comData = false;
};

// Describes the reads of a run without naming a line, so one description serves all lines of the
// exercise. The year decides the date bounds and the ledger accounts; the family of rules decides
// whether earlier liquidations are bound by the date and whether the last pass exists.
Regras5 regras5(const Anexo5Run& run) {
    const ConjuntoAnexo5 c = TDmMontaAnexoRgf5::conjunto(run);
    const QString& E = run.FILTRO_EMPRESA;
    const bool comData = run.ano >= 2023;
    // Numbers, as EXTRACT gives: a text would be turned into one on every row.
    const QString ano = QString::number(run.ano);
    const QString anterior = QString::number(run.ano - 1);
    const QString fimAno = QStringLiteral("'31.12.%1'").arg(run.ano);
    // A date bound is written on an expression of the date, which no index
    // serves: the engine would otherwise combine the date's index with the
    // join's, reading the whole year's dates again for every allocation.
    const auto ate = [&](const QString& coluna) {
        // Adding 0 leaves the date as it is. Before 2023 the result is an empty text, which sem
        // takes out of the terms.
        return comData ? QStringLiteral("%1 + 0 <= :DATA_FIM").arg(coluna) : QString();
    };
    // Commitments before 2023 count to the year's end.
    const auto ateEmpenho = [&](const QString& coluna) {
        return comData ? ate(coluna) : QStringLiteral("%1 + 0 <= %2").arg(coluna, fimAno);
    };
    // Liquidations of earlier commitments after the period's end are left
    // out only by the general lines of 2024 and 2025.
    const bool liquidacaoAte = comData && run.ano >= 2024 && c == ConjuntoAnexo5::Geral;

    using M = Passagem5::Movimentos;
    // The aliases are the same in the three texts, V for the movement, Z for the commitment and Y
    // for the budget line, so the terms fit any of them. For the commitments alone there is no V,
    // and Z is what gets summed.
    const auto de = [](M m) {
        switch (m) {
        case M::Liquidacoes:
            return QStringLiteral("FROM VIEWLIQ V INNER JOIN DESPES Z ON Z.PKEMP = V.PKEMP "
                                  "INNER JOIN DESDIS Y ON Y.FICHA = Z.FICHA WHERE ");
        case M::Pagamentos:
            return QStringLiteral("FROM RATEIO_PAGAMENTO V INNER JOIN DESPES Z ON Z.PKEMP = V.PKEMP "
                                  "INNER JOIN DESDIS Y ON Y.FICHA = Z.FICHA WHERE ");
        case M::Empenhos:
            return QStringLiteral("FROM DESPES Z INNER JOIN DESDIS Y ON Y.FICHA = Z.FICHA WHERE ");
        case M::Nenhum:
            break;
        }
        return QString();
    };
    const QStringList anteriores = {QStringLiteral("Y.BALCO LIKE '3211%'"), QStringLiteral("Y.EXTRA = 'S'")};
    // V looks for this very text among the budget line's terms to decide whether a pass sums by
    // commitment first, so a pass over the exercise's own lines has to use this list.
    const QStringList doOrcamento = {QStringLiteral("Y.EXTRA = 'N'")};
    const QString F = QStringLiteral("{F}");
    // An empty term would leave two ANDs side by side once the list is joined.
    const auto sem = [](QStringList termos) {
        termos.removeAll(QString());
        return termos;
    };

    // These are LIKE patterns that carry their own %. Up to 2022 the list is 2188% alone; in 2023
    // it has five patterns, 86321% among them, and from 2024 four.
    QStringList obrigacoes{QStringLiteral("2188%")};
    if (comData)
        obrigacoes += {QStringLiteral("2288%"), QStringLiteral("218910105%"), QStringLiteral("218910108%")};
    if (run.ano == 2023)
        obrigacoes.append(QStringLiteral("86321%"));
    // A pass over the ledger by account pattern. TABEMPRESA comes in as Y so that the entity
    // condition finds the alias it is written on. The patterns form the second term, and two such
    // passes differ there alone, which lets termoDistinto bring them into one statement.
    const auto razao = [&](const QStringList& contas) {
        QStringList termos;
        for (const QString& p : contas)
            termos.append(QStringLiteral("A.BALCO LIKE '%1'").arg(p));
        return Passagem5{
            {QStringLiteral("A.CREDI"), QStringLiteral("A.DEBIT")},
            QStringLiteral("FROM CONDIA_OXB A INNER JOIN TABEMPRESA Y ON Y.EMPRESA = A.UG WHERE "),
            sem({QStringLiteral("A.UG IS NOT NULL"), u'(' + termos.join(QStringLiteral(" OR ")) + u')', F,
                 ate("A.DATAE")}),
            QStringLiteral("A"),
            E};
    };
    // A pass over movements: its terms on the budget line Y, then on the
    // movement and its commitment. The resource condition goes on the
    // budget line, or on the commitment for the earlier exercises' lines.
    const auto V = [&](const char* somado, M m, QStringList daFicha, const QStringList& doMovimento,
                       const char* alias) {
        const QString a = QString::fromLatin1(alias);
        // {F} goes to the list of the alias it is written on, so on Y it counts among the budget
        // line's terms. For the exercise's payments in 2024 daFicha holds two terms, Y.EXTRA = 'N'
        // and {F}, and the year and the date bound follow. Empty terms go out before the size is
        // taken, or the split would fall in the wrong place.
        QStringList movimento = doMovimento;
        (a == u"Y" ? daFicha : movimento).append(F);
        daFicha = sem(daFicha);
        movimento = sem(movimento);
        const M porEmpenho = daFicha.contains(doOrcamento.first()) ? m : M::Nenhum;
        return Passagem5{
            {QString::fromLatin1(somado)}, de(m), daFicha + movimento, a, E, porEmpenho, int(daFicha.size())};
    };
    // Tests the commitment's year, not the movement's: for 2024 it keeps commitments up to 2023,
    // whatever the year they were liquidated or paid in.
    const QString exercicioAnterior = QStringLiteral("EXTRACT(YEAR FROM Z.DATAE) <= ") + anterior;

    Regras5 r;
    r.comData = comData;
    // valores refers to these by position: 0 cash, 1 and 2 liquidations and payments of earlier
    // commitments, 3 and 4 those of the exercise, 5 and 6 commitments and liquidations on the
    // earlier lines, 7 and 8 the same on the exercise's lines, 9 the other obligations. A pass put
    // in between shifts all that follow. In the grouped cash read the date bound sits inside the
    // subselect, because DTLAN is no longer there after its GROUP BY.
    r.passagens = {
        // Read for every line, the bank movements are summed by account first.
        Passagem5{
            {QStringLiteral("O.CREDI - O.DEBIT")},
            QStringLiteral("FROM ORDCAI O INNER JOIN DESCON_DETALHE Z ON Z.CONTA = O.CONTA AND "
                           "Z.CONTAD = O.CONTAD INNER JOIN DESCON Y ON Y.CONTA = O.CONTA WHERE "),
            sem({F, QStringLiteral("Z.BALCO_OXB LIKE '111%'"), ate("O.DTLAN")}),
            QStringLiteral("Z"),
            E,
            M::Nenhum,
            0,
            QStringLiteral("FROM (SELECT CONTA, CONTAD, SUM(CREDI - DEBIT) AS VALOR FROM ORDCAI%1 GROUP BY "
                           "1, 2) O INNER JOIN DESCON_DETALHE Z ON Z.CONTA = O.CONTA AND Z.CONTAD = "
                           "O.CONTAD INNER JOIN DESCON Y ON Y.CONTA = O.CONTA WHERE ")
                .arg(comData ? QStringLiteral(" WHERE ") + ate(QStringLiteral("DTLAN")) : QString()),
            sem({F, QStringLiteral("Z.BALCO_OXB LIKE '111%'")}),
            QStringLiteral("O.VALOR")},
        V("V.VADEM", M::Liquidacoes, anteriores,
          {exercicioAnterior, liquidacaoAte ? ate("V.DATAE") : QString()}, "Z"),
        V("V.VALOR", M::Pagamentos, anteriores, {exercicioAnterior, ate("V.DTLAN")}, "Z"),
        V("V.VADEM", M::Liquidacoes, doOrcamento,
          {QStringLiteral("EXTRACT(YEAR FROM V.DATAE) = ") + ano, ate("V.DATAE")}, "Y"),
        V("V.VALOR", M::Pagamentos, doOrcamento,
          {QStringLiteral("EXTRACT(YEAR FROM V.DTLAN) = ") + ano, ate("V.DTLAN")}, "Y"),
        V("Z.VADEM", M::Empenhos, anteriores, {ateEmpenho("Z.DATAE")}, "Z"),
        V("V.VADEM", M::Liquidacoes, anteriores, {ateEmpenho("V.DATAE")}, "Z"),
        V("Z.VADEM", M::Empenhos, doOrcamento, {ateEmpenho("Z.DATAE")}, "Y"),
        V("V.VADEM", M::Liquidacoes, doOrcamento, {ateEmpenho("V.DATAE")}, "Y"),
        razao(obrigacoes),
    };
    // The chamber has no insufficiency of its own.
    const int insu = c == ConjuntoAnexo5::Camara ? -1 : 10;
    // Ten passes come before it, so the appended one lands at 10, the index that RESTOS_INSU is
    // given. For the chamber the index is -1 and the column is 0.
    if (insu >= 0)
        r.passagens.append(razao({QStringLiteral("8535%")}));
    // Each column is the first pass less the second: liquidated less paid (1 - 2 and 3 - 4),
    // committed less liquidated (5 - 6 and 7 - 8). RESTOS_CANCELADOS has no pass at all and comes
    // out as 0.
    r.valores = {
        {QStringLiteral("DISP_CAIXA"), 0, -1},
        {QStringLiteral("RESTOS_LIQUIDADOS_ANTERIORES"), 1, 2},
        {QStringLiteral("RESTOS_LIQUIDADOS_EXERC"), 3, 4},
        {QStringLiteral("RESTOS_EMPENHADOS_ANTERIORES"), 5, 6},
        {QStringLiteral("RESTOS_EMPENHADOS_EXERC"), 7, 8},
        {QStringLiteral("RESTOS_DEMAIS_OBRIG"), 9, -1},
        {QStringLiteral("RESTOS_CANCELADOS"), -1, -1},
        {QStringLiteral("RESTOS_INSU"), insu, -1},
    };
    return r;
}

// A pass's sums by the resource source and complement of its alias
// (COMPLEMENTO null unless `complemento`), every line's resource condition
// true. The movements of commitments are summed by commitment (its budget
// line, and its own source where the pass groups by it) before they meet
// their budget line, each group joined once. With `marca`, further terms on
// the movement, the same movements' sum over those that pass them too is
// column SOMA_MARCADA (another pass read together).
QString leituraPorFonte(const Passagem5& p, bool complemento, const QStringList& marca = {}) {
    // When the complement isn't read, a NULL of the same name stands in its place, so the columns
    // and GROUP BY 1, 2 are the same either way.
    const auto chaves = [&](const QString& alias) {
        return QStringLiteral("%1.FONTE_STN AS FONTE, ").arg(alias) +
               (complemento ? QStringLiteral("%1.COMPFR_STN AS COMPLEMENTO").arg(alias)
                            : QStringLiteral("CAST(NULL AS VARCHAR(4)) AS COMPLEMENTO"));
    };
    // With 1 = 1 for {F} the sources of all lines come back at once, and also those that no line
    // asks for; aceita has to tell them apart afterwards.
    const auto termos = [&](const QStringList& t) {
        return QStringList(t).replaceInStrings(QStringLiteral("{F}"), QStringLiteral("1 = 1"));
    };
    QStringList somas;
    // The cash pass goes this way: its subselect already gives one sum per account, and SOMA1 adds
    // those by source.
    if (p.movimentos == Passagem5::Movimentos::Nenhum && !p.deAgrupado.isEmpty())
        return QStringLiteral("SELECT %1, SUM(%2) AS SOMA1 %3%4%5 GROUP BY 1, 2")
            .arg(chaves(p.alias), p.somadoAgrupado, p.deAgrupado,
                 termos(p.termosAgrupados).join(QStringLiteral(" AND ")), p.empresa);
    if (p.movimentos == Passagem5::Movimentos::Nenhum) {
        for (qsizetype i = 0; i < p.somados.size(); ++i)
            somas << QStringLiteral("SUM(%1) AS SOMA%2").arg(p.somados.at(i)).arg(i + 1);
        return QStringLiteral("SELECT %1, %2 %3%4%5 GROUP BY 1, 2")
            .arg(chaves(p.alias), somas.join(QStringLiteral(", ")), p.de,
                 termos(p.termos).join(QStringLiteral(" AND ")), p.empresa);
    }
    // The commitment's source is a key of the inner sums where the pass
    // groups by it.
    const bool doEmpenho = p.alias == u"Z";
    QString dentro = QStringLiteral("SELECT Z.FICHA AS FICHA");
    if (doEmpenho)
        dentro += QStringLiteral(", Z.FONTE_STN AS FONTE_STN") +
                  (complemento ? QStringLiteral(", Z.COMPFR_STN AS COMPFR_STN") : QString());
    const QString tabelas =
        p.movimentos == Passagem5::Movimentos::Liquidacoes
            ? QStringLiteral("VIEWLIQ V INNER JOIN DESPES Z ON Z.PKEMP = V.PKEMP")
        : p.movimentos == Passagem5::Movimentos::Pagamentos
            ? QStringLiteral("RATEIO_PAGAMENTO V INNER JOIN DESPES Z ON Z.PKEMP = V.PKEMP")
            : QStringLiteral("DESPES Z");
    const QStringList movimento = termos(p.termos.mid(p.daFicha));
    // Counts the key columns that stand before the sum, since GROUP BY names them by number. A
    // pass on Y has FICHA alone, giving GROUP BY 1, and with a mark FICHA and MARCA, giving GROUP
    // BY 1, 2. A key added to the inner SELECT has to be counted here too.
    int chavesDentro = doEmpenho ? (complemento ? 3 : 2) : 1;
    // The mark is a key, not a filter: movements that fail it still count in SOMA1 and are left
    // out of SOMA_MARCADA alone.
    if (!marca.isEmpty()) {
        dentro += QStringLiteral(", CASE WHEN ") + marca.join(QStringLiteral(" AND ")) +
                  QStringLiteral(" THEN 1 ELSE 0 END AS MARCA");
        ++chavesDentro;
    }
    dentro += QStringLiteral(", SUM(%1) AS VALOR FROM %2").arg(p.somados.first(), tabelas);
    if (!movimento.isEmpty())
        dentro += QStringLiteral(" WHERE ") + movimento.join(QStringLiteral(" AND "));
    QStringList grupo;
    for (int i = 1; i <= chavesDentro; ++i)
        grupo.append(QString::number(i));
    dentro += QStringLiteral(" GROUP BY ") + grupo.join(QStringLiteral(", "));
    const QStringList ficha = termos(p.termos.mid(0, p.daFicha));
    // The terms on Y and the entity condition apply here, after the join, because the inner read
    // doesn't have the budget line. SOMA_MARCADA has no ELSE, so a source without marked movements
    // gives NULL there.
    return QStringLiteral("SELECT %1, SUM(X.VALOR) AS SOMA1%2 FROM (%3) X INNER JOIN DESDIS Y ON Y.FICHA = "
                          "X.FICHA WHERE %4%5 GROUP BY 1, 2")
        .arg(chaves(doEmpenho ? QStringLiteral("X") : QStringLiteral("Y")),
             marca.isEmpty()
                 ? QString()
                 : QStringLiteral(", SUM(CASE WHEN X.MARCA = 1 THEN X.VALOR END) AS SOMA_MARCADA"),
             dentro, ficha.isEmpty() ? QStringLiteral("1 = 1") : ficha.join(QStringLiteral(" AND ")),
             p.empresa);
}

// The further movement terms of `mais` over `base` when both passes read
// the same movements' same sum by the same budget lines and entity, and
// every movement term of `base` is one of `mais`: `mais` can then be read
// as a mark of `base`'s statement. Empty otherwise.
QStringList termosAlem(const Passagem5& base, const Passagem5& mais) {
    // From 2023 this holds for the exercise's liquidations: pass 8 asks for V.DATAE + 0 <=
    // :DATA_FIM, and pass 3 for the same and the year, so with 8 as the base the year term
    // remains. Before 2023 pass 8 has the year's end as its bound and pass 3 the year alone; the
    // base's term isn't found, and the two are read apart.
    if (base.movimentos == Passagem5::Movimentos::Nenhum || base.movimentos != mais.movimentos ||
        base.de != mais.de || base.alias != mais.alias || base.alias == u"Z" ||
        base.empresa != mais.empresa || base.somados != mais.somados || base.somados.size() != 1 ||
        base.daFicha != mais.daFicha || base.termos.mid(0, base.daFicha) != mais.termos.mid(0, mais.daFicha))
        return {};
    const QStringList deBase = base.termos.mid(base.daFicha);
    QStringList alem = mais.termos.mid(mais.daFicha);
    // Each term of the base takes out one equal text. Two passes with the same terms leave nothing
    // over, which also comes back as empty.
    for (const QString& t : deBase)
        if (!alem.removeOne(t))
            return {};
    return alem;
}

// The one term in which two passes over the same rows with the same sums
// differ (the ledger's accounts), when they differ in just one: the rows
// of either are then read in one statement, each pass's sums over the rows
// that pass its own term. -1 otherwise.
qsizetype termoDistinto(const Passagem5& a, const Passagem5& b) {
    // Two pairs meet this. Ledger passes 9 and 10 differ in their accounts, and passes 1 and 6,
    // both liquidations on the earlier lines, differ in one term while pass 1 has no date bound.
    // In the general lines of 2024 and 2025 pass 1 has one, so the numbers of terms differ and the
    // result is -1.
    if (a.movimentos != Passagem5::Movimentos::Nenhum || b.movimentos != a.movimentos ||
        !a.deAgrupado.isEmpty() || !b.deAgrupado.isEmpty() || a.de != b.de || a.alias != b.alias ||
        a.empresa != b.empresa || a.somados != b.somados || a.termos.size() != b.termos.size())
        return -1;
    qsizetype distinto = -1;
    // Terms are compared as text and place by place, so the same conditions in another order count
    // as different.
    for (qsizetype i = 0; i < a.termos.size(); ++i) {
        if (a.termos.at(i) == b.termos.at(i))
            continue;
        // A term naming the line's resource condition is not a row filter.
        if (distinto >= 0 || a.termos.at(i).contains(QStringLiteral("{F}")) ||
            b.termos.at(i).contains(QStringLiteral("{F}")))
            return -1;
        distinto = i;
    }
    return distinto;
}

// Passes `p` and `outras` (each differing from `p` in term `termo` alone)
// in one statement: `p`'s sums in SOMA1.., those of the k-th of `outras`
// in SOMA<n*(k+1)+1>.., each over the rows that pass its own term.
QString leituraConjunta(const Passagem5& p, qsizetype termo, const QList<const Passagem5*>& outras,
                        bool complemento) {
    QStringList somas, alguns;
    int n = 0;
    // `p` goes first, so its sums begin at SOMA1. Passes 9 and 10 sum two expressions each: 9 gets
    // SOMA1 and SOMA2, 10 gets SOMA3 and SOMA4. consultasPorFonte works out the same names by
    // itself, so the numbering has to change in both places.
    for (const Passagem5* q : QList<const Passagem5*>{&p} + outras) {
        const QString teste = q->termos.at(termo);
        alguns << teste;
        // A row that passes the tests of two passes counts in the sums of both, as it would in
        // separate statements.
        for (const QString& somado : q->somados)
            somas << QStringLiteral("SUM(CASE WHEN %1 THEN %2 END) AS SOMA%3").arg(teste, somado).arg(++n);
    }
    QStringList termos = p.termos;
    // Just this term becomes an OR of the passes' own; the others are equal in all of them, so
    // those of `p` stand for all.
    termos[termo] = u'(' + alguns.join(QStringLiteral(" OR ")) + u')';
    termos.replaceInStrings(QStringLiteral("{F}"), QStringLiteral("1 = 1"));
    return QStringLiteral("SELECT %1.FONTE_STN AS FONTE, %2, %3 %4%5%6 GROUP BY 1, 2")
        .arg(p.alias,
             complemento ? QStringLiteral("%1.COMPFR_STN AS COMPLEMENTO").arg(p.alias)
                         : QStringLiteral("CAST(NULL AS VARCHAR(4)) AS COMPLEMENTO"),
             somas.join(QStringLiteral(", ")), p.de, termos.join(QStringLiteral(" AND ")), p.empresa);
}

// The resource condition is written on Y, but the ledger has its source columns on A, and cash and
// the earlier lines on Z.
QString comAlias(const QString& filtro, const QString& alias) {
    QString f = filtro;
    if (alias != u"Y")
        f.replace(QStringLiteral("Y."), alias + u'.');
    return f;
}

} // namespace

// Gives one row with a column for each entry of valores. A line without a resource condition, such
// as a total, gets an empty statement, and so does a state line for which relacaoDaLinha has
// nothing.
AnnexStatement TDmMontaAnexoRgf5::GetFiltro(const Anexo5Run& run, int codigoLinha, const QDate& dataFim) {
    if (conjunto(run) == ConjuntoAnexo5::Estadual)
        return relacaoDaLinha(codigoLinha).isEmpty() ? AnnexStatement{}
                                                     : GetFiltroEstadual(run, codigoLinha, dataFim);
    const QString F = FiltroFonte(run, codigoLinha);
    if (F.isEmpty())
        return {};
    const Regras5 r = regras5(run);
    // Writes one pass as a scalar subquery, 0 when it finds no rows. Where credits and debits are
    // summed apart, a NULL in either sum makes the whole 0: credits of 300 with debits that are
    // all NULL give 0. Whoever combines the columns of consultasPorFonte needs the same rule to
    // arrive at the same figures.
    const auto soma = [&](int i) {
        if (i < 0)
            return kZero;
        const Passagem5& p = r.passagens.at(i);
        const QString origem = p.origem().replace(QStringLiteral("{F}"), comAlias(F, p.alias));
        if (p.somados.size() == 1)
            return QStringLiteral("COALESCE((SELECT SUM(%1) %2), 0)").arg(p.somados.first(), origem);
        return QStringLiteral("(COALESCE((SELECT SUM(%1) - SUM(%2) %3), 0))")
            .arg(p.somados.at(0), p.somados.at(1), origem);
    };
    QStringList colunas, totais;
    for (const ValorRgf5& v : r.valores) {
        // RESTOS_LIQUIDADOS_ANTERIORES becomes pass 1 less pass 2, DISP_CAIXA pass 0 alone, and
        // RESTOS_CANCELADOS a plain 0.
        const QString valor = v.mais < 0 && v.menos < 0 ? kZero
                              : v.menos < 0             ? soma(v.mais)
                                            : soma(v.mais) + QStringLiteral(" - ") + soma(v.menos);
        colunas.append(QStringLiteral("%1 AS %2").arg(valor, v.coluna));
        totais.append(QStringLiteral("SUM(%1) AS %1").arg(v.coluna));
    }
    // The subqueries don't refer to CADCLI, which just supplies the row to select from. The outer
    // SUM adds the same figures once per row of it, so they hold when it has one row.
    AnnexStatement st{QStringLiteral("WITH RECURSIVE RESTOS_PAGAR AS (SELECT '' AS TIPO, %1 FROM CADCLI) "
                                     "SELECT %2 FROM RESTOS_PAGAR")
                          .arg(colunas.join(QStringLiteral(", ")), totais.join(QStringLiteral(", "))),
                      {}};
    if (r.comData)
        st.params.insert(QStringLiteral("DATA_FIM"), dataFim);
    return st;
}

// Returns one entry per pass in the order of regras5, so the indexes in valores serve here too. An
// entry has either a statement of its own or the index of the pass whose statement reads it, with
// the names of its columns there. State layouts and uncovered exercises come back without entries.
ConsultasRgf5 TDmMontaAnexoRgf5::consultasPorFonte(const Anexo5Run& run, const QDate& dataFim) {
    ConsultasRgf5 c;
    if (conjunto(run) == ConjuntoAnexo5::Estadual || conjunto(run) == ConjuntoAnexo5::Nenhum)
        return c;
    const Regras5 r = regras5(run);
    // The complement is read only where a line tests it: a database
    // without the column computes every other exercise.
    bool complemento = false;
    for (const LineDef& l : linhas(run))
        complemento = complemento || !fontesDaLinha(run, l.codigo).complemento.isEmpty();
    // A pass whose movements another pass reads with fewer terms is read by
    // that pass's statement, as a mark: one pass over the movements for both.
    QList<int> lidaCom(r.passagens.size(), -1);
    // Held at the index of the pass that does the reading, not of the one read. There is room for
    // one mark per statement, as it has a single SOMA_MARCADA.
    QList<QStringList> marcas(r.passagens.size());
    for (qsizetype i = 0; i < r.passagens.size(); ++i)
        for (qsizetype j = 0; j < r.passagens.size() && lidaCom.at(i) < 0; ++j) {
            // A reader may not itself be read by another pass or carry a mark already, so no
            // chains arise and no mark is overwritten.
            if (j == i || lidaCom.at(j) >= 0 || !marcas.at(j).isEmpty())
                continue;
            // j is the base and i the pass with the further terms. In 2024 this succeeds for i = 3
            // and j = 8, with the year of V.DATAE as the mark.
            const QStringList alem = termosAlem(r.passagens.at(j), r.passagens.at(i));
            if (!alem.isEmpty() && marcas.at(i).isEmpty()) {
                lidaCom[i] = int(j);
                marcas[j] = alem;
            }
        }
    // Passes over the same rows but for one term (the ledger's accounts)
    // read together: one pass over the rows of both.
    QList<qsizetype> termoConjunto(r.passagens.size(), -1);
    QList<QList<qsizetype>> conjuntas(r.passagens.size());
    for (qsizetype i = 0; i < r.passagens.size(); ++i) {
        // Passes settled by a mark, on either side of it, and those already taken into an earlier
        // group stay out.
        if (lidaCom.at(i) >= 0 || !marcas.at(i).isEmpty() || termoConjunto.at(i) >= 0)
            continue;
        for (qsizetype j = i + 1; j < r.passagens.size(); ++j) {
            if (lidaCom.at(j) >= 0 || !marcas.at(j).isEmpty() || termoConjunto.at(j) >= 0)
                continue;
            const qsizetype t = termoDistinto(r.passagens.at(i), r.passagens.at(j));
            // All members have to differ from i in the same term, since leituraConjunta replaces a
            // single one.
            if (t < 0 || (!conjuntas.at(i).isEmpty() && t != termoConjunto.at(i)))
                continue;
            // Set on both sides: on i it says which term to widen, and on j it tells a pass read
            // jointly from one read as a mark when the entries are written.
            termoConjunto[i] = termoConjunto[j] = t;
            conjuntas[i].append(j);
            lidaCom[j] = int(i);
        }
    }
    for (qsizetype i = 0; i < r.passagens.size(); ++i) {
        const Passagem5& p = r.passagens.at(i);
        if (lidaCom.at(i) >= 0 && termoConjunto.at(i) >= 0) {
            const QList<qsizetype>& outras = conjuntas.at(lidaCom.at(i));
            // Follows the numbering of leituraConjunta. Pass 10 read with 9 has two sums and is
            // the first of the others, so 2 * (0 + 1) + 1 = 3 and its columns are SOMA3 and SOMA4.
            // Pass 6 read with 1 has one sum and gets SOMA2.
            const int primeira = int(p.somados.size() * (outras.indexOf(i) + 1)) + 1;
            // The second name stands for a real column just when the pass has two sums, which the
            // flag before it tells.
            c.passagens.append({{},
                                p.somados.size() == 2,
                                lidaCom.at(i),
                                QStringLiteral("SOMA%1").arg(primeira),
                                QStringLiteral("SOMA%1").arg(primeira + 1)});
            continue;
        }
        if (lidaCom.at(i) >= 0) {
            // The index can point forward, as from 3 to 8, so a reader can't count on the other
            // pass's statement having come earlier in the list. The flag is false because
            // termosAlem accepts passes with one sum alone.
            c.passagens.append({{}, false, lidaCom.at(i), QStringLiteral("SOMA_MARCADA")});
            continue;
        }
        QList<const Passagem5*> outras;
        // These point into r.passagens, which is const and outlives the call that uses them.
        for (const qsizetype j : conjuntas.at(i))
            outras.append(&r.passagens.at(j));
        AnnexStatement st{outras.isEmpty() ? leituraPorFonte(p, complemento, marcas.at(i))
                                           : leituraConjunta(p, termoConjunto.at(i), outras, complemento),
                          {}};
        if (r.comData)
            st.params.insert(QStringLiteral("DATA_FIM"), dataFim);
        // The flag says that the statement returns two sums for this pass, the second to be taken
        // from the first.
        c.passagens.append({st, p.somados.size() == 2});
    }
    c.valores = r.valores;
    return c;
}

} // namespace zuvera::fiscal::rgf
