/*
 * Holds the per-state settings of the annex as tables and pure functions of state, exercise and
 * layout. configuracaoRgf1 starts from the national values and, for other layouts, overwrites them
 * with the state's revenue lines, its DTP settings and its annex 3 lines. It consults
 * limitesEstaduais so that the DTP share is read from the line the limits are written on.
 * condicaoTransferencia gives the SQL conditions of the amendment transfers for the current and
 * the previous pass. A new exercise usually needs entries in several of these tables at once.
 */
#include "fiscal/rgf/anexo1/estados.h"

#include <map>

namespace zuvera::fiscal::rgf {

namespace {

// The pointers refer to string literals, which live as long as the program, so the struct can be
// copied freely.
struct LinhaRcl {
    const char* linha;
    const char* fim; // nullptr: "34"
};

// CODIGO_LINHA (and its end) of a municipal database by state; the last
// column serves the exercises the table does not list.
const std::map<QString, std::map<int, LinhaRcl>>& linhasRcl() {
    static const std::map<QString, std::map<int, LinhaRcl>> tabela = {
        {QStringLiteral("MA"),
         {{2019, {"29", nullptr}}, {2023, {"29", nullptr}}, {2024, {"29", "37"}}, {2025, {"29", "37"}}}},
        {QStringLiteral("SP"),
         {{2019, {"15", nullptr}},
          {2020, {"19", nullptr}},
          {2021, {"15", nullptr}},
          {2022, {"15", "19"}},
          {2023, {"15", "19"}},
          {2024, {"15", "21"}},
          {2025, {"15", "21"}}}},
        {QStringLiteral("RO"), {{2019, {"31", nullptr}}, {2024, {"29", "37"}}, {2025, {"29", "37"}}}},
        {QStringLiteral("PI"),
         {{2019, {"30", nullptr}},
          {2023, {"29", nullptr}},
          {2024, {"29", nullptr}},
          {2025, {"29", nullptr}}}},
        {QStringLiteral("GO"),
         {{2019, {"27", nullptr}}, {2023, {"27", "36"}}, {2024, {"27", "36"}}, {2025, {"27", "36"}}}},
        {QStringLiteral("RS"), {{2019, {"52", nullptr}}}},
        {QStringLiteral("TO"),
         {{2022, {"29", nullptr}}, {2023, {"29", nullptr}}, {2024, {"29", "37"}}, {2025, {"29", "37"}}}},
        {QStringLiteral("MG"), {{2023, {"29", nullptr}}, {2024, {"29", "37"}}, {2025, {"29", "37"}}}},
    };
    return tabela;
}

// The value of an exercise: its own row, else the state's default (the
// row of 2019 for the states whose table starts there; none for TO and MG
// before their first exercise).
std::optional<LinhaRcl> linhaRcl(const QString& uf, int ano) {
    const auto estado = linhasRcl().find(uf);
    if (estado == linhasRcl().end())
        return std::nullopt;
    if (const auto it = estado->second.find(ano); it != estado->second.end())
        return it->second;
    // This also holds for years after the last listed one, so these two states need a row for each
    // new exercise.
    if (uf == u"TO" || uf == u"MG")
        return std::nullopt;
    if (uf == u"SP")
        return LinhaRcl{"19", nullptr};
    // The map is ordered by year, so begin() is the earliest row; a state must therefore never be
    // listed with an empty map.
    return estado->second.begin()->second;
}

// The three values replace codigoLinhaDtp, dtpPerc and controleIndiceRcl of the configuration.
struct Dtp {
    int linha;
    const char* perc;
    int controle;
};

// The DTP settings of the state layouts: 2019 and the exercises from 2020.
std::optional<Dtp> dtpEstadual(const QString& uf, int ano, const QString& layout) {
    // SP answers to the layouts N and X, the other states to N alone. MG has settings only from
    // 2020.
    const bool n = layout == u"N";
    const bool desde2020 = ano >= 2020;
    if (uf == u"SP" && (n || layout == u"X"))
        return Dtp{18, "20", 19};
    if (!n)
        return std::nullopt;
    if (uf == u"RO")
        return desde2020 ? Dtp{19, "24", 20} : Dtp{19, "23", 20};
    if (uf == u"MA" || uf == u"PI")
        return desde2020 ? Dtp{17, "22", 18} : Dtp{17, "21", 18};
    if (uf == u"GO")
        return desde2020 ? Dtp{10, "14", 11} : Dtp{10, "12", 11};
    if (uf == u"MG" && desde2020)
        return Dtp{1007, "21", 17};
    return std::nullopt;
}

} // namespace

// Later steps overwrite earlier ones, so their order matters: national defaults, then the state's
// values.
ConfiguracaoRgf1 configuracaoRgf1(const QString& uf, int ano, const QString& layout) {
    ConfiguracaoRgf1 c;
    const bool nacional = layout == u"S";
    const bool doisMilVinteQuatro = ano == 2024 || ano == 2025;
    c.filtroTransferencia = QStringLiteral("18");
    c.filtroTransferenciaBancada = QStringLiteral("19");
    c.codigoLinha = QStringLiteral("29");
    c.codigoLinhaFim = doisMilVinteQuatro ? QStringLiteral("37") : QStringLiteral("34");
    c.codigoLinhaDtp = 16;
    c.dtpPerc = ano == 2019 ? QStringLiteral("20") : QStringLiteral("21");
    c.controleIndiceRcl = ano == 2019 ? 19 : 17;
    c.conformeLayout = ano == 2024 ? QStringLiteral("Conforme MDF 14ª Edição, de 04/12/2024") : QString();
    c.stnLayoutCalculo = layoutLido(layout);
    c.layoutDeducoes = layoutLido(layout);
    c.anexo3Individual = QStringLiteral("30");
    c.anexo3Bancada = QStringLiteral("32");
    c.anexo3Agentes = QStringLiteral("35");
    c.camaraIndividual = QStringLiteral("18");
    // The national layout stops here, so a state's own values never reach it, whichever state is
    // passed.
    if (nacional)
        return c;

    if (uf == u"MA" || uf == u"PI")
        c.filtroTransferencia = QStringLiteral("19"), c.filtroTransferenciaBancada = QStringLiteral("20");
    else if (uf == u"GO")
        c.filtroTransferencia = QStringLiteral("12"), c.filtroTransferenciaBancada = QStringLiteral("13");
    else
        c.filtroTransferencia = QStringLiteral("21"), c.filtroTransferenciaBancada = QStringLiteral(" 22");

    const std::optional<LinhaRcl> rcl = linhaRcl(uf, ano);
    c.codigoLinha = rcl ? QString::fromLatin1(rcl->linha) : QString();
    c.codigoLinhaFim = rcl && rcl->fim ? QString::fromLatin1(rcl->fim) : QStringLiteral("34");
    // The share set by the table stands only when the state has no limits row for the year, as MG
    // in 2020 to 2022, or when that row sets percentual.
    if (const auto dtp = dtpEstadual(uf, ano, layout)) {
        c.codigoLinhaDtp = dtp->linha;
        c.dtpPerc = QString::fromLatin1(dtp->perc);
        c.controleIndiceRcl = dtp->controle;
        // The trajectory reads the DTP's share from this line's PERC1, so it
        // is the line the limits step writes the DTP on. The older settings
        // named SP's individual amendments from 2021 and GO's prudential
        // limit from 2020, where no excess could ever show.
        if (const auto limites = limitesEstaduais(uf, ano); limites && !limites->percentual)
            c.dtpPerc = QString::number(limites->dtp);
    } else if (uf == u"RS") {
        c.dtpPerc = QStringLiteral("61"); // its own limits step writes the DTP there
    }
    // The other states keep the MDF wording for 2024; in other years the text stays empty for all.
    if (ano == 2024 && uf == u"SP")
        c.conformeLayout = QStringLiteral("Conforme Layout Audesp 2024, de 20/03/2024");
    else if (ano == 2024 && uf == u"MG")
        c.conformeLayout = QStringLiteral("Conforme Layout SICOMMG 2023");

    // The calculation layout and the deductions layout part ways for PI and RO: from 2022 they
    // calculate as "S" but keep the layout passed in for the deductions.
    if (uf == u"MA" || ((uf == u"TO" || uf == u"PI" || uf == u"RO") && ano >= 2022) ||
        (uf == u"MG" && ano >= 2023))
        c.stnLayoutCalculo = QStringLiteral("S");
    if (uf == u"MA" || (uf == u"TO" && ano >= 2022) || (uf == u"MG" && ano >= 2023))
        c.layoutDeducoes = QStringLiteral("S");

    // GO changes only the individual and bench lines of annex 3; its agents' line and
    // camaraIndividual keep the national values.
    if (uf == u"SP") {
        c.anexo3Individual = QStringLiteral("16");
        c.anexo3Bancada = QStringLiteral("18");
        c.anexo3Agentes = QStringLiteral("20");
        c.camaraIndividual = QStringLiteral("20");
    } else if (uf == u"GO") {
        c.anexo3Individual = QStringLiteral("28");
        c.anexo3Bancada = QStringLiteral("30");
    }
    return c;
}

// The fragments name the aliases R and T, so the statement that takes them in must supply both
// tables.
CondicaoTransferencia condicaoTransferencia(const QString& uf, int ano, const QString& layout,
                                            bool individual) {
    const QString c2019 = QStringLiteral(" ((R.CODRE LIKE '1718.08%') OR (T.CODRE LIKE '1718.08%')) ");
    const QString c2020 =
        QStringLiteral("(((R.CODRE LIKE '171%') AND (R.COMPFR_STN LIKE '3110%')) OR ((T.CODRE LIKE "
                       "'171%') AND (T.COMPFR_STN LIKE '3110%'))) ");
    const QString bancada =
        QStringLiteral("(((R.CODRE LIKE '171%') AND (R.COMPFR_STN LIKE '3120%')) OR ((T.CODRE "
                       "LIKE '171%') AND (T.COMPFR_STN LIKE '3120%'))) ");
    CondicaoTransferencia c;
    if (individual) {
        // The two passes may fall under different codings: in 2020 the current pass uses the
        // COMPFR_STN test while the previous one still uses 1718.08. From 2021 both use
        // COMPFR_STN.
        c.atual = ano == 2019 ? c2019 : c2020;
        c.anterior = ano == 2019 || ano == 2020 ? c2019 : c2020;
    } else {
        c.atual = c.anterior = bancada;
    }
    // Only layout N has conditions of its own; what follows replaces the general ones for the
    // listed states and years.
    if (layout != u"N")
        return c;
    if (uf == u"SP" && individual && (ano == 2021 || ano == 2022)) {
        c.atual = c.anterior =
            QStringLiteral(" R.EXTRA = 'N' AND (R.CODRE LIKE '1%') AND (R.VINGRUPO LIKE '800%') ");
    } else if (uf == u"SP" && !individual && ano == 2022) {
        // Only the current pass changes; the previous one keeps the general bench condition.
        c.atual = QStringLiteral("(R.CODRE LIKE '1%') AND (R.VINGRUPO LIKE '900%') ");
    } else if (uf == u"GO" && individual && ano == 2022) {
        c.atual = QStringLiteral(
            "(((R.CODRE LIKE '17%') AND (R.FONCODIGO IN ('80', '81', '36', '37'))) OR  ((T.CODRE LIKE "
            "'17%') AND (T.FONCODIGO IN ('80', '81', '36', '37')))) ");
        // The previous pass ties each prefix to its own sources, 171 to 80 and 81 and 172 to 36
        // and 37, where the current pass accepts the four sources on the whole of 17.
        c.anterior = QStringLiteral(
            "((((R.CODRE LIKE '171%') AND (R.FONCODIGO IN ('80', '81'))) OR ((R.CODRE LIKE '172%') AND "
            "(R.FONCODIGO IN ('36', '37')))) OR  (((T.CODRE LIKE '171%') AND (T.FONCODIGO IN ('80', "
            "'81'))) OR ((T.CODRE LIKE '172%') AND (T.FONCODIGO IN ('36', '37'))))) ");
    } else if (uf == u"GO" && !individual && ano == 2022) {
        // The bench condition mixes T.CODRE with R.FONCODIGO as the court's
        // layout has it.
        c.atual = QStringLiteral("(((R.CODRE LIKE '17%') AND (R.FONCODIGO = '82')) OR ((T.CODRE LIKE "
                                 "'171%') AND (R.FONCODIGO = '82'))) ");
    }
    return c;
}

// Returns a copy of the state's row for the exercise, or nothing when no range covers it: MA from
// 2022, MG before 2023, and TO and RS in all years.
std::optional<LinhasLimites> limitesEstaduais(const QString& uf, int ano) {
    using D = Deducao;
    // Both ends of the range, de and ate, are included.
    struct Regra {
        const char* uf;
        int de, ate;
        LinhasLimites linhas;
    };
    // The first number of a row and the fourth (the second one after the deductions) match
    // controle and linha of dtpEstadual for the same state: 19 and 18 for SP, 20 and 19 for RO.
    // Changing one table means checking the other.
    static const QList<Regra> regras = {
        {"SP", 2019, 2020, {19, {}, 19, 18, 20, 21, 22, 23}},
        {"SP", 2021, 2023, {19, {{20, D::Individual}, {21, D::Bancada}}, 22, 18, 23, 24, 25, 26}},
        {"SP",
         2024,
         2025,
         {19, {{20, D::Individual}, {21, D::Bancada}, {34, D::Agentes}}, 22, 18, 23, 24, 25, 26}},
        {"RO", 2019, 2019, {20, {{21, D::Individual}}, 22, 19, 23, 24, 25, 26}},
        {"RO", 2020, 2023, {20, {{21, D::Individual}, {22, D::Bancada}}, 23, 19, 24, 25, 26, 27}},
        {"RO", 2024, 2025, {20, {{21, D::Individual}, {22, D::BancadaAgentes}}, 23, 19, 24, 25, 26, 27}},
        {"MA", 2019, 2019, {18, {{19, D::Individual}}, 20, 17, 21, 22, 23, 24}},
        {"MA", 2020, 2021, {18, {{19, D::Individual}, {20, D::Bancada}}, 21, 17, 22, 23, 24, 25}},
        {"PI", 2019, 2019, {18, {{19, D::Individual}}, 20, 17, 21, 22, 23, 24}},
        {"PI", 2020, 2025, {18, {{19, D::Individual}, {20, D::Bancada}}, 21, 17, 22, 23, 24, 25}},
        {"MG", 2023, 2023, {17, {{18, D::Individual}, {19, D::Bancada}}, 20, 1007, 21, 22, 23, 24}},
        {"MG", 2024, 2025, {17, {{18, D::Individual}, {19, D::BancadaAgentes}}, 20, 1007, 21, 22, 23, 24}},
        {"GO", 2019, 2021, {11, {}, 11, 10, 12, 13, 14, 15}},
        {"GO", 2022, 2022, {11, {{16, D::Individual}, {17, D::Bancada}}, 18, 10, 12, 13, 14, 15}},
        {"GO",
         2023,
         2024,
         {11, {{16, D::Individual}, {17, D::Bancada}, {19, D::Agentes}}, 18, 10, 12, 13, 14, 15}},
        // Deductions on line 0 are taken from the RCL but written nowhere.
        {"GO",
         2025,
         2025,
         {11, {{0, D::Individual}, {0, D::Bancada}, {0, D::Agentes}}, 11, 10, 12, 13, 14, 15, 20}},
    };
    // The first match wins, so the ranges of one state must not overlap.
    for (const Regra& r : regras)
        if (uf == QLatin1String(r.uf) && ano >= r.de && ano <= r.ate)
            return r.linhas;
    return std::nullopt;
}

} // namespace zuvera::fiscal::rgf
