#pragma once

#include "fiscal/rreo/anexo4/texto_sql.h"

#include <algorithm>
#include <map>
#include <optional>
#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <string>

// The rule tables the layout years share: per line, the revenue codes, the
// expense classes or the ledger accounts, and the fold of a base year with
// the changes of each later year.
namespace zuvera::fiscal::rreo::anexo4 {

// Rules keyed by line code: a changed code replaces the base's, a new one is
// appended.
template <typename Regra> QList<Regra> comMudancasRegras(QList<Regra> base, const QList<Regra>& mudancas) {
    for (const Regra& m : mudancas) {
        auto it =
            std::find_if(base.begin(), base.end(), [&](const Regra& r) { return r.codigo == m.codigo; });
        if (it != base.end())
            *it = m;
        else
            base.append(m);
    }
    return base;
}

// The rules of a year: the base folded with the changes of every later year
// up to it.
template <typename Regra>
QList<Regra> porAno(int ano, QList<Regra> base, const std::map<int, QList<Regra>>& mudancas) {
    for (const auto& [desde, m] : mudancas)
        if (ano >= desde)
            base = comMudancasRegras(base, m);
    return base;
}

template <typename Regra>
const Regra& regraDaLinha(const QList<Regra>& regras, int codigo, const char* secao) {
    for (const Regra& r : regras)
        if (r.codigo == codigo)
            return r;
    throw std::invalid_argument(std::string("annex 4: no rule for line ") + std::to_string(codigo) + " of " +
                                secao);
}

// Revenue codes of a line. Plan F may exclude other codes than plan P; the
// previous exercise may have its own codes, and its deductions others again.
struct RegraReceita {
    int codigo = 0;
    QStringList inclui;
    QStringList exclui = {};
    QStringList excluiPlanoF = {};
    bool porPlano = false;
    std::optional<Prefixos> anterior = {};
    std::optional<Prefixos> deducaoAnterior = {};
};

// The class expression of an expense line: the section's own, the
// classification of the court alone, or with the suite's as fallback.
enum class Classe { DaSecao, Stn, Coalesce };

// Expense classes of a line: the class condition, the previous exercise's
// where it differs, the dotation condition where it is not the class one,
// and whether the line takes its dotation from the split table alone.
struct RegraDespesa {
    int codigo = 0;
    Condicao classe;
    Condicao classeAnt = {};
    Condicao dotacao = {};
    Condicao dotacaoAnt = {};
    bool soAuxiliar = false;
    Classe expressao = Classe::DaSecao;
    Classe expressaoAnt = Classe::DaSecao;
};

struct ClassesDaLinha {
    Condicao classe;
    Condicao dotacao;
    bool soAuxiliar = false;
    Classe expressao = Classe::DaSecao;
};

inline ClassesDaLinha classesDaLinha(const QList<RegraDespesa>& regras, int codigo, bool ant,
                                     const char* secao) {
    const RegraDespesa& r = regraDaLinha(regras, codigo, secao);
    ClassesDaLinha c;
    c.classe = ant && !r.classeAnt.isEmpty() ? r.classeAnt : r.classe;
    c.dotacao = ant && !r.dotacaoAnt.isEmpty() ? r.dotacaoAnt : (!r.dotacao.isEmpty() ? r.dotacao : c.classe);
    c.soAuxiliar = r.soAuxiliar;
    c.expressao = ant && r.expressaoAnt != Classe::DaSecao ? r.expressaoAnt : r.expressao;
    return c;
}

inline const QString kClasseCoalesce = QStringLiteral("COALESCE(%1.CATEC_STN, %1.CATEC)");
inline const QString kClasseStn = QStringLiteral("%1.CATEC_STN");

inline QString expressaoClasse(Classe c, const QString& daSecao) {
    return c == Classe::Stn ? kClasseStn : c == Classe::Coalesce ? kClasseCoalesce : daSecao;
}

// Ledger accounts of a line by plan, and the resources the accounts must
// carry (none when empty).
struct RegraConta {
    int codigo = 0;
    QStringList contasP;
    QStringList contasF = {};
    QStringList fontesP = {};
    QStringList fontesF = {};
};

inline QString condicaoConta(const RegraConta& r, bool planoF) {
    const bool f = planoF && !r.contasF.isEmpty();
    const QStringList& contas = f ? r.contasF : r.contasP;
    const QStringList& fontes = f ? r.fontesF : r.fontesP;
    QString texto = textoCondicao(QStringLiteral("balco"), Prefixos{contas});
    if (!fontes.isEmpty())
        texto += QStringLiteral(" AND ") + textoCondicao(QStringLiteral("FONTE_STN"), Prefixos{fontes});
    return texto;
}

// Shared lists of expense classes.
inline const QStringList kDemaisPessoal = {"3.1.20", "3.1.22", "3.1.30", "3.1.31", "3.1.32", "3.1.35",
                                           "3.1.36", "3.1.40", "3.1.41", "3.1.42", "3.1.45", "3.1.46",
                                           "3.1.50", "3.1.60", "3.1.67", "3.1.70", "3.1.71", "3.1.72",
                                           "3.1.73", "3.1.74", "3.1.75", "3.1.76", "3.1.80"};
inline const QStringList kOutrasModalidades = {"3.1.91", "3.1.93", "3.1.95", "3.1.96", "3.1.99"};
inline const QStringList kBeneficios = {"3.1.90.01", "3.1.90.03", "3.1.90.91", "3.1.90.92", "3.1.90.94"};
inline const QStringList kAposentadorias = {"3.1.90.01.01", "3.1.90.01.06", "3.1.90.01.18", "3.1.90.01.51",
                                            "3.1.90.01.99", "3.1.90.91.09", "3.1.90.91.15", "3.1.90.91.23",
                                            "3.1.90.91.28", "3.1.90.92.01", "3.1.90.94.03"};
// Up to 2022 the pensions also take 3.1.90.92.59.
inline const QStringList kPensoes2019 = {"3.1.90.03.01", "3.1.90.03.03", "3.1.90.03.05", "3.1.90.03.51",
                                         "3.1.90.03.99", "3.1.90.91.10", "3.1.90.91.16", "3.1.90.91.30",
                                         "3.1.90.91.36", "3.1.90.92.03", "3.1.90.92.59", "3.1.90.94.13"};
inline const QStringList kPensoes = {"3.1.90.03.01", "3.1.90.03.03", "3.1.90.03.05", "3.1.90.03.51",
                                     "3.1.90.03.99", "3.1.90.91.10", "3.1.90.91.16", "3.1.90.91.30",
                                     "3.1.90.91.36", "3.1.90.92.03", "3.1.90.94.13"};
inline const QStringList kRecursosRpps = {"_.800", "_.801", "_.802", "_.803"};
inline const Condicao kSemModalidade90 = {{{"3.1"}, {"3.1.90"}}};

// The other scheme expenses: the benefits' residual elements, the other
// elements of modality 90, the other personnel modalities, and more.
inline Condicao demaisPrevidenciarias(const QStringList& acrescimos = {}) {
    return {{{"3.1.90.91.99", "3.1.90.92.99", "3.1.90.94.99"}},
            {{"3.1.90"}, kBeneficios},
            {kDemaisPessoal + kOutrasModalidades + acrescimos}};
}

// Revenue codes of 2019 that 2020 keeps and 2021 takes up on other lines.
inline const QStringList kPatronalAtivo2019 = {"1218.03.1", "7218.03.1", "1218.03.4", "7218.03.4",
                                               "1218.04.1", "7218.04.1", "1218.04.4", "7218.04.4"};
inline const QStringList kPatronalInativo2019 = {"1218.03.2", "7218.03.2", "1218.03.5", "7218.03.5",
                                                 "1218.04.2", "7218.04.2", "1218.04.5", "7218.04.5"};
inline const QStringList kPatronalPensionista2019 = {"1218.03.3", "7218.03.3", "1218.03.6", "7218.03.6",
                                                     "1218.04.3", "7218.04.3", "1218.04.6", "7218.04.6"};

// Capital codes whose last digit marks intra-budget or other kinds: d = 2, 4 to 8.
inline QStringList comFinal(const QStringList& prefixos) {
    QStringList l;
    for (const QString& p : prefixos)
        for (const char* d : {"2", "4", "5", "6", "7", "8"})
            l.append(p + QLatin1String(d));
    return l;
}

inline const Prefixos kDemaisCorrentes2019 = {QStringList{"19", "79"} + comFinal({"2___.__._."}),
                                              {"1990.03.1", "1990.01.1", "7990.01.1"}};
inline const Prefixos kAlienacao2019 = {{"22", "82"}, comFinal({"22__.__._.", "82__.__._."})};
inline const Prefixos kAmortizacao2019 = {{"23", "83"}, comFinal({"23__.__._.", "83__.__._."})};
inline const Prefixos kOutrasCapital2019 = {
    {"2", "8"}, QStringList{"22", "82", "23", "83"} + comFinal({"2___.__._.", "8___.__._."})};

} // namespace zuvera::fiscal::rreo::anexo4
