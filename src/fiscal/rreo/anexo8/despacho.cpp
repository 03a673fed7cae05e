/*
 * Decides which row list, sum routine and rules compute annex 8 for a given year, layout and
 * state, and holds the catalogue that turns the names of rows and rules into data and functions. A
 * run goes through exigeLayout, which asks despacho for the names, rejects combinations without an
 * entry and then checks that the catalogue knows the names it will need. Since the link is made by
 * text, a new exercise needs a rule set, a branch in despacho and matching catalogue entries. The
 * function geracao repeats the choice of calculation road and must agree with despacho.
 */
#include "fiscal/rreo/anexo8/colunas.h"
#include "fiscal/rreo/anexo8/linhas_derivadas.h"
#include "fiscal/rreo/anexo8/regras.h"

#include <stdexcept>

namespace zuvera::fiscal::rreo {

namespace anexo8 {

// The years and states offered, used for the messages of exigeLayout. The ranges must follow the
// branches of despacho: GO has a gap in 2022 and PI ends in 2021.
const JanelaLayout kJanela = {{Relatorio::RREO, 8},
                              2019,
                              2025,
                              {{QStringLiteral("GO"), 2019, 2021},
                               {QStringLiteral("GO"), 2023, 2025},
                               {QStringLiteral("PI"), 2019, 2021}}};

int numeroBimestre(const QString& bimestre) {
    bool ok = false;
    const int n = bimestre.toInt(&ok);
    // Text that is not a number and numbers outside the range fail alike: "abc", "0" and "7" all
    // throw, so callers get a value from 1 to 6 or an exception.
    if (!ok || n < 1 || n > 6)
        throw std::invalid_argument("annex 8 bimester out of 1 to 6: " + bimestre.toStdString());
    return n;
}

} // namespace anexo8

namespace {

using Regras = std::array<QString, 7>;

// The rule routines of each exercise, layout and state, by name.
const Regras kNacional2019 = {"FiltroReceitaEnsino2019",
                              "FiltroDespesaEnsino2019",
                              "ValorDeducaoFundeb2019",
                              "ValorControleRecursos2019",
                              "FiltroRestosEnsino2019",
                              "FiltroDisponibilidadeEnsino2019",
                              QString()};
// The revenue rule is the national one; the other five are GO's own. The empty last name marks a
// year without a consortium rule, and exigeLayout skips it.
const Regras kGO2019 = {"FiltroReceitaEnsino2019",
                        "FiltroDespesaEnsinoGO2019",
                        "ValorDeducaoFundebGO2019",
                        "ValorControleRecursosGO2019",
                        "FiltroRestosEnsinoGO2019",
                        "FiltroDisponibilidadeEnsinoGO2019",
                        QString()};
// From 2020 the seventh place is filled with a consortium rule. Besides the national layout, PI
// uses this set for 2020 and 2021.
const Regras kNacional2020 = {"FiltroReceitaEnsino2020",  "FiltroDespesaEnsino2020",
                              "ValorDeducaoFundeb2020",   "ValorControleRecursos2020",
                              "FiltroRestosEnsino2020",   "FiltroDisponibilidadeEnsino2020",
                              "FiltroConsorcioEnsino2020"};
// Revenue and consortium rules are shared with the national set of 2020.
const Regras kGO2020 = {"FiltroReceitaEnsino2020",  "FiltroDespesaEnsinoGO2020",
                        "ValorDeducaoFundebGO2020", "ValorControleRecursosGO2020",
                        "FiltroRestosEnsinoGO2020", "FiltroDisponibilidadeEnsinoGO2020",
                        "FiltroConsorcioEnsino2020"};
// Differs from the 2020 set in the fourth name alone, the control of resources.
const Regras kGO2021 = {"FiltroReceitaEnsino2020",  "FiltroDespesaEnsinoGO2020",
                        "ValorDeducaoFundebGO2020", "ValorControleRecursosGO2021",
                        "FiltroRestosEnsinoGO2020", "FiltroDisponibilidadeEnsinoGO2020",
                        "FiltroConsorcioEnsino2020"};
// From this set on, the third to sixth places have other meanings: remainders, availability,
// received resources and the indicator, where the earlier sets hold deduction, control, remainders
// and availability. A rule must therefore be picked by place together with the generation, not by
// place alone.
const Regras kNacional2021 = {"retornaFiltroReceita2021",
                              "retornaFiltroDespesa2021",
                              "retornaFiltroRestos2021",
                              "retornaFiltroDisponibilidade2021",
                              "retornaFiltroRecursosRecebidos2021",
                              "retornaFiltroIndicadorFundeb2021",
                              "retornaFiltroConsorcio2021"};
const Regras kNacional2022 = {"retornaFiltroReceita2022",
                              "retornaFiltroDespesa2022",
                              "retornaFiltroRestos2022",
                              "retornaFiltroDisponibilidade2022",
                              "retornaFiltroRecursosRecebidos2022",
                              "retornaFiltroIndicadorFundeb2022",
                              "retornaFiltroConsorcio2022"};
// Replaces the revenue and availability rules of the national 2022 set and keeps its other five
// names.
const Regras kRS2022 = {"retornaFiltroReceitaRS2022",
                        "retornaFiltroDespesa2022",
                        "retornaFiltroRestos2022",
                        "retornaFiltroDisponibilidadeRS2022",
                        "retornaFiltroRecursosRecebidos2022",
                        "retornaFiltroIndicadorFundeb2022",
                        "retornaFiltroConsorcio2022"};
// Serves both 2023 and 2024; what changes between those years is the row list and the sums.
const Regras kNacional2023 = {
    "FiltroReceitaEnsino2023",         "FiltroDespesaEnsino2023",           "FiltroRestosEnsino2023",
    "FiltroDisponibilidadeEnsino2023", "FiltroRecursosRecebidosEnsino2023", "FiltroIndicadorFundebEnsino2023",
    "FiltroConsorcioEnsino2023"};
// Received resources and consortium keep the 2023 rules, so a change to either of those affects
// three exercises.
const Regras kNacional2025 = {
    "FiltroReceitaEnsino2025",         "FiltroDespesaEnsino2025",           "FiltroRestosEnsino2025",
    "FiltroDisponibilidadeEnsino2025", "FiltroRecursosRecebidosEnsino2023", "FiltroIndicadorFundebEnsino2025",
    "FiltroConsorcioEnsino2023"};
// Used for GO from 2023 to 2025 without variation by year. The consortium rule is the national
// one.
const Regras kGO2023 = {"FiltroReceitaEnsinoGO2023",
                        "FiltroDespesaEnsinoGO2023",
                        "FiltroRestosEnsinoGO2023",
                        "FiltroDisponibilidadeEnsinoGO2023",
                        "FiltroRecursosRecebidosEnsinoGO2023",
                        "FiltroIndicadorFundebEnsinoGO2023",
                        "FiltroConsorcioEnsino2023"};

DespachoAnexo8 entrada(const char* linhas, const char* somas, const Regras& regras, GeracaoAnexo8 geracao) {
    return {QString::fromLatin1(linhas), QString::fromLatin1(somas), regras, geracao};
}

} // namespace

// Picks the calculation road without checking that the combination is supported: PI in 2024 gets
// Ate2020 here although despacho has no entry for it. For each combination despacho does accept,
// both must name the same generation.
GeracaoAnexo8 TDmMontaAnexo8::geracao(int ano, const QString& layout, const QString& uf) {
    const bool nacional = layout == u"S";
    // The state layout of GO joins the national road in 2023, while other states with layout "N"
    // fall through to the last return.
    if (ano >= 2023 && (nacional || (layout == u"N" && uf == u"GO")))
        return GeracaoAnexo8::Desde2023;
    if (nacional && ano >= 2021)
        return GeracaoAnexo8::Desde2021;
    // The name speaks of the national layout: GO and PI still take this road in 2021.
    return GeracaoAnexo8::Ate2020;
}

std::optional<DespachoAnexo8> TDmMontaAnexo8::despacho(int ano, const QString& layout, const QString& uf) {
    using G = GeracaoAnexo8;
    // Besides rejecting other years, this bound lets the default branch of the switch below stand
    // for 2025 and nothing else. Raising the upper year without adding a case would give the new
    // year the rules of 2025.
    if (ano < 2019 || ano > 2025)
        return std::nullopt;
    if (layout == u"S") {
        switch (ano) {
        case 2019:
            return entrada("LinhasRelatorioEnsino2019", "SomaLinhasEnsino2019", kNacional2019, G::Ate2020);
        // 2020 keeps the row list and sums of 2019 and changes the rules.
        case 2020:
            return entrada("LinhasRelatorioEnsino2019", "SomaLinhasEnsino2019", kNacional2020, G::Ate2020);
        case 2021:
            return entrada("linhasRelatorio2021", "somaLinhas2021", kNacional2021, G::Desde2021);
        case 2022:
            // The one place where the national layout looks at the state: RS gets its own rule set
            // but the same rows and sums.
            return entrada("linhasRelatorio2022", "somaLinhas2022", uf == u"RS" ? kRS2022 : kNacional2022,
                           G::Desde2021);
        case 2023:
            return entrada("LinhasRelatorioEnsino2023", "SomaLinhasEnsino2023", kNacional2023, G::Desde2023);
        case 2024:
            return entrada("LinhasRelatorioEnsino2024", "SomaLinhasEnsino2024", kNacional2023, G::Desde2023);
        default:
            return entrada("LinhasRelatorioEnsino2025", "SomaLinhasEnsino2025", kNacional2025, G::Desde2023);
        }
    }
    // Layouts other than "S" and "N" have no entry, whatever the state.
    if (layout != u"N")
        return std::nullopt;
    // The state layouts: GO and PI before 2022 on the road before 2021, GO
    // again from 2023 on the road of the national layout. GO in 2022 and PI
    // from 2022 have rows but no rules, so they are not computed.
    if (uf == u"GO") {
        // One row list serves 2019 to 2021, and the year selects the rules. The last arm of the
        // choice stands for 2021, since earlier years were rejected at the top.
        if (ano <= 2021)
            return entrada("LinhasRelatorioEnsinoGO", "SomaLinhasEnsinoGO",
                           ano == 2019   ? kGO2019
                           : ano == 2020 ? kGO2020
                                         : kGO2021,
                           G::Ate2020);
        if (ano >= 2023)
            return entrada("LinhasRelatorioEnsinoGO2023", "SomaLinhasEnsinoGO2023", kGO2023, G::Desde2023);
        return std::nullopt;
    }
    // PI has no names of its own: it borrows the national rows and sums of 2019, with the national
    // 2019 rules for that year and those of 2020 for 2020 and 2021.
    if (uf == u"PI" && ano <= 2021)
        return entrada("LinhasRelatorioEnsino2019", "SomaLinhasEnsino2019",
                       ano == 2019 ? kNacional2019 : kNacional2020, G::Ate2020);
    return std::nullopt;
}

// Gives the entry for the run or throws, so the calculation can start from names known to exist.
// An unsupported combination raises AnnexNotAvailable, while a supported one whose rows or rules
// are absent from the catalogue raises a runtime_error, which lets callers tell the two apart.
DespachoAnexo8 TDmMontaAnexo8::exigeLayout(const Anexo8Run& run) {
    const auto d = despacho(run.ano, run.layout, run.uf);
    if (!d) {
        // The national message depends on the year alone and the state one on both. A layout that
        // is neither "S" nor "N" gets the state message.
        if (run.layout == u"S")
            throw AnnexNotAvailable(anexo8::kJanela.naoDisponivel(run.ano));
        throw AnnexNotAvailable(anexo8::kJanela.estadualNaoDisponivel(run.uf, run.ano));
    }
    // A run may bring its own catalogue; without one, the shared catalogue is used. The reference
    // avoids copying the maps.
    const CatalogoAnexo8& catalogo = run.catalogo ? *run.catalogo : catalogoAnexo8();
    // The absent names are gathered before throwing, so that one message lists them all. The name
    // of the sum routine is not among those looked up here.
    QStringList faltam;
    if (!catalogo.linhas.count(d->linhas))
        faltam << d->linhas;
    for (const QString& regra : d->regras)
        if (!regra.isEmpty() && !catalogo.regras.count(regra))
            faltam << regra;
    if (!faltam.isEmpty())
        throw std::runtime_error(QStringLiteral("As regras do Anexo 8 do RREO do exercício %1 (%2) não fazem "
                                                "parte desta versão do módulo.")
                                     .arg(run.ano)
                                     .arg(faltam.join(QStringLiteral(", ")))
                                     .toStdString());
    return *d;
}

// Filled on the first call and shared from then on, with the initialization guarded by the
// language when threads race for it. If filling throws, as at() does for a year without rows, the
// next call tries again.
const CatalogoAnexo8& catalogoAnexo8() {
    static const CatalogoAnexo8 catalogo = [] {
        CatalogoAnexo8 c;
        // Gives one list per year, under names such as LinhasRelatorioEnsino2024, which have to
        // match the names in despacho letter by letter.
        for (int ano : {2023, 2024, 2025})
            c.linhas[QStringLiteral("LinhasRelatorioEnsino%1").arg(ano)] = anexo8::linhasNacionais().at(ano);
        c.linhas[QStringLiteral("LinhasRelatorioEnsinoGO2023")] = anexo8::linhasGO2023();
        c.linhas[QStringLiteral("LinhasRelatorioEnsino2019")] = anexo8::linhasAte2020();
        // 2021 and 2022 share the same rows under two names, because despacho asks for a different
        // name in each year.
        c.linhas[QStringLiteral("linhasRelatorio2021")] = anexo8::linhas2021a2022();
        c.linhas[QStringLiteral("linhasRelatorio2022")] = anexo8::linhas2021a2022();
        c.linhas[QStringLiteral("LinhasRelatorioEnsinoGO")] = anexo8::linhasGOAte2022();
        // Each name is paired with the function it stands for. The compiler checks the function
        // but not the text, so a misspelt name comes to light when exigeLayout looks for it.
        for (const auto& [nome, regra] : std::initializer_list<std::pair<const char*, RegraAnexo8>>{
                 {"FiltroReceitaEnsino2019", anexo8::FiltroReceitaEnsino2019},
                 {"FiltroReceitaEnsino2020", anexo8::FiltroReceitaEnsino2020},
                 {"FiltroDespesaEnsino2019", anexo8::FiltroDespesaEnsino2019},
                 {"FiltroDespesaEnsino2020", anexo8::FiltroDespesaEnsino2020},
                 {"FiltroConsorcioEnsino2020", anexo8::FiltroConsorcioEnsino2020},
                 {"ValorDeducaoFundeb2019", anexo8::ValorDeducaoFundeb2019},
                 {"ValorDeducaoFundeb2020", anexo8::ValorDeducaoFundeb2020},
                 {"ValorControleRecursos2019", anexo8::ValorControleRecursos2019},
                 {"ValorControleRecursos2020", anexo8::ValorControleRecursos2020},
                 {"FiltroRestosEnsino2019", anexo8::FiltroRestosEnsino2019},
                 {"FiltroRestosEnsino2020", anexo8::FiltroRestosEnsino2020},
                 {"FiltroDisponibilidadeEnsino2019", anexo8::FiltroDisponibilidadeEnsino2019},
                 {"FiltroDisponibilidadeEnsino2020", anexo8::FiltroDisponibilidadeEnsino2020},
                 {"retornaFiltroReceita2021", anexo8::retornaFiltroReceita2021},
                 {"retornaFiltroDespesa2021", anexo8::retornaFiltroDespesa2021},
                 {"retornaFiltroRestos2021", anexo8::retornaFiltroRestos2021},
                 {"retornaFiltroDisponibilidade2021", anexo8::retornaFiltroDisponibilidade2021},
                 {"retornaFiltroRecursosRecebidos2021", anexo8::retornaFiltroRecursosRecebidos2021},
                 {"retornaFiltroIndicadorFundeb2021", anexo8::retornaFiltroIndicadorFundeb2021},
                 {"retornaFiltroConsorcio2021", anexo8::retornaFiltroConsorcio2021},
                 {"retornaFiltroReceita2022", anexo8::retornaFiltroReceita2022},
                 {"retornaFiltroDespesa2022", anexo8::retornaFiltroDespesa2022},
                 {"retornaFiltroRestos2022", anexo8::retornaFiltroRestos2022},
                 {"retornaFiltroDisponibilidade2022", anexo8::retornaFiltroDisponibilidade2022},
                 {"retornaFiltroRecursosRecebidos2022", anexo8::retornaFiltroRecursosRecebidos2022},
                 {"retornaFiltroIndicadorFundeb2022", anexo8::retornaFiltroIndicadorFundeb2022},
                 {"retornaFiltroConsorcio2022", anexo8::retornaFiltroConsorcio2022},
                 {"retornaFiltroReceitaRS2022", anexo8::retornaFiltroReceitaRS2022},
                 {"retornaFiltroDisponibilidadeRS2022", anexo8::retornaFiltroDisponibilidadeRS2022},
                 {"FiltroDespesaEnsinoGO2019", anexo8::FiltroDespesaEnsinoGO2019},
                 {"FiltroDespesaEnsinoGO2020", anexo8::FiltroDespesaEnsinoGO2020},
                 {"ValorDeducaoFundebGO2019", anexo8::ValorDeducaoFundebGO2019},
                 {"ValorDeducaoFundebGO2020", anexo8::ValorDeducaoFundebGO2020},
                 {"ValorControleRecursosGO2019", anexo8::ValorControleRecursosGO2019},
                 {"ValorControleRecursosGO2020", anexo8::ValorControleRecursosGO2020},
                 {"ValorControleRecursosGO2021", anexo8::ValorControleRecursosGO2021},
                 {"FiltroRestosEnsinoGO2019", anexo8::FiltroRestosEnsinoGO2019},
                 {"FiltroRestosEnsinoGO2020", anexo8::FiltroRestosEnsinoGO2020},
                 {"FiltroDisponibilidadeEnsinoGO2019", anexo8::FiltroDisponibilidadeEnsinoGO2019},
                 {"FiltroDisponibilidadeEnsinoGO2020", anexo8::FiltroDisponibilidadeEnsinoGO2020}})
            c.regras[QString::fromLatin1(nome)] = regra;
        // Rules of the road from 2023, entered in the same map as the earlier ones. An assignment
        // under a name already present would replace the former rule without notice, so names must
        // differ across all years and states.
        c.regras[QStringLiteral("FiltroReceitaEnsino2023")] = anexo8::FiltroReceitaEnsino2023;
        c.regras[QStringLiteral("FiltroDespesaEnsino2023")] = anexo8::FiltroDespesaEnsino2023;
        c.regras[QStringLiteral("FiltroDespesaEnsino2025")] = anexo8::FiltroDespesaEnsino2025;
        c.regras[QStringLiteral("FiltroRestosEnsino2023")] = anexo8::FiltroRestosEnsino2023;
        c.regras[QStringLiteral("FiltroConsorcioEnsino2023")] = anexo8::FiltroConsorcioEnsino2023;
        c.regras[QStringLiteral("FiltroRecursosRecebidosEnsino2023")] =
            anexo8::FiltroRecursosRecebidosEnsino2023;
        c.regras[QStringLiteral("FiltroDisponibilidadeEnsino2023")] = anexo8::FiltroDisponibilidadeEnsino2023;
        c.regras[QStringLiteral("FiltroIndicadorFundebEnsino2023")] = anexo8::FiltroIndicadorFundebEnsino2023;
        c.regras[QStringLiteral("FiltroReceitaEnsino2025")] = anexo8::FiltroReceitaEnsino2025;
        c.regras[QStringLiteral("FiltroRestosEnsino2025")] = anexo8::FiltroRestosEnsino2025;
        c.regras[QStringLiteral("FiltroDisponibilidadeEnsino2025")] = anexo8::FiltroDisponibilidadeEnsino2025;
        c.regras[QStringLiteral("FiltroIndicadorFundebEnsino2025")] = anexo8::FiltroIndicadorFundebEnsino2025;
        c.regras[QStringLiteral("FiltroReceitaEnsinoGO2023")] = anexo8::FiltroReceitaEnsinoGO2023;
        c.regras[QStringLiteral("FiltroDespesaEnsinoGO2023")] = anexo8::FiltroDespesaEnsinoGO2023;
        c.regras[QStringLiteral("FiltroRestosEnsinoGO2023")] = anexo8::FiltroRestosEnsinoGO2023;
        c.regras[QStringLiteral("FiltroDisponibilidadeEnsinoGO2023")] =
            anexo8::FiltroDisponibilidadeEnsinoGO2023;
        c.regras[QStringLiteral("FiltroRecursosRecebidosEnsinoGO2023")] =
            anexo8::FiltroRecursosRecebidosEnsinoGO2023;
        c.regras[QStringLiteral("FiltroIndicadorFundebEnsinoGO2023")] =
            anexo8::FiltroIndicadorFundebEnsinoGO2023;
        return c;
    }();
    return catalogo;
}

} // namespace zuvera::fiscal::rreo
