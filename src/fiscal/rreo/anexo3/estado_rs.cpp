#include "fiscal/rreo/anexo3/regras.h"

// The state layout of RS, a structure of its own: current revenues, their
// deductions, thirteen deductions of social contributions and pension
// revenue, the subtotal, the loss to FUNDEB, net current revenue and the
// individual amendments. The 2019 codes are in the long dotted form
// ("1.2.1.8.01.1"), later ones compact ("1218.01.1"). No budget. From 2022
// the lines and sums of 2020 stay. The state's clients keep the older codes
// through 2022 and book the newer classification from 2023, so the items read
// the newer codes from then on, and 2023's pass over the previous exercise the
// older ones.
namespace zuvera::fiscal::rreo::anexo3 {

namespace {

// "1218.01.1" -> "1.2.1.8.01.1": the first four digits one by one.
QString pontuado(const QString& compacto) {
    if (compacto.size() < 4 || compacto.startsWith(u'-'))
        return compacto;
    return QStringLiteral("%1.%2.%3.%4")
               .arg(compacto.at(0))
               .arg(compacto.at(1))
               .arg(compacto.at(2))
               .arg(compacto.at(3)) +
           compacto.mid(4);
}

QStringList pontuados(const QStringList& compactos) {
    QStringList r;
    for (const QString& c : compactos)
        r.append(pontuado(c));
    return r;
}

struct Item {
    int codigo;
    const char* descricao;
    QStringList codigos;        // collections of these codes
    QStringList deduzidos = {}; // or the deductions booked against these
    bool previdencia = false;
    // The same item in the classification of 2023 on.
    QStringList novos = {};
    QStringList novosDeduzidos = {};
};

const QList<Item>& itens() {
    static const QList<Item> i = {
        {5,
         "  Contribuição dos Servidores Ativos do Poder Executivo ",
         {"1218.01.1"},
         {},
         false,
         {"1215.01.1"}},
        {6,
         "  Contribuição dos Servidores Inativos e Pensionistas do Poder Executivo ",
         {"1218.01.2"},
         {},
         false,
         {"1215.03.1"}},
        {10,
         "  Contribuição dos Servidores Ativos do Poder Legislativo ",
         {"1218.01.3"},
         {},
         false,
         {"1215.01.2"}},
        {15,
         "  Contribuição dos Servidores Inativos e Pensionistas do Poder Legislativo ",
         {"1218.01.4"},
         {},
         false,
         {"1215.03.2"}},
        {20,
         "  Contribuições Sociais Específicas ",
         {"1218.02"},
         {},
         false,
         {"1215.02", "1215.50", "1215.51"}},
        {21, "  Compensação Financeira entre Regimes de Previdência ", {"1990.03"}, {}, false, {"1999.03"}},
        {25, "  Receitas do Regime Próprio de Previdência ", {"1321.00.1"}, {}, true, {"1321.04"}},
        {26,
         "  Receitas do Fundo de Assistência à Saúde dos Servidores ",
         {"1218.99.1"},
         {},
         false,
         {"1219.99.1"}},
        {30, "  Receitas do Fundo de Bem-Estar dos Servidores ", {"1218.99.2"}, {}, false, {"1219.99.2"}},
        {31, "  Outras Contribuições Sociais ", {"1218.99.9"}, {}, false, {"1219.99.9"}},
        {35,
         "  (-) Restituições de Contribuições Previdenciárias ",
         {"-1"},
         {"1218.01", "1218.02"},
         false,
         {"-1"},
         {"1215"}},
        {36,
         "  (-) Restituições de Outras Contribuições Sociais ",
         {"-1"},
         {"1218.99"},
         false,
         {"-1"},
         {"1219.99"}},
        {37, "  Contribuições Patronais Intraorçamentárias ", {"7218"}, {}, false, {"7215"}},
    };
    return i;
}

Layout layoutRS(bool de2020) {
    Layout l;
    l.lines.append({1, 0, 0, 1, QStringLiteral("RECEITAS CORRENTES (I) "), kFiltroSql, QStringLiteral("1")});
    l.lines.append({2, 0, 0, 2, QStringLiteral("(R) Deduções das Receitas Correntes "), kFiltroSql,
                    QStringLiteral("1")});
    l.lines.append({3, 0, 0, 3, QStringLiteral("DEDUÇÕES (II) "), kFiltroSoma, QStringLiteral("1")});
    QString deducoes;
    int n = 0;
    for (const Item& i : itens()) {
        l.lines.append(
            {3, ++n, 0, i.codigo, QString::fromUtf8(i.descricao), kFiltroSql, QStringLiteral("1")});
        deducoes += QString::number(i.codigo) + u'+';
    }
    l.lines.append(
        {4, 0, 0, 50, QStringLiteral("SUBTOTAL (III) = (I + R - II) "), kFiltroSoma, QStringLiteral("1")});
    l.lines.append(
        {5, 0, 0, 51, QStringLiteral("PERDA PARA O FUNDEB (IV) "), kFiltroSql, QStringLiteral("1")});
    l.lines.append({6, 0, 0, 52,
                    de2020 ? QStringLiteral("RECEITA CORRENTE LÍQUIDA (III - IV) ")
                           : QStringLiteral("V - RECEITA CORRENTE LÍQUIDA (III - IV) "),
                    kFiltroSoma, QStringLiteral("2")});
    l.lines.append(
        {7, 0, 0, 53,
         QStringLiteral("( - ) Transferências obrigatórias da União relativas às emendas individuais "
                        "(art. 166-A, § 1º, da CF) (VI) "),
         kFiltroSql, QStringLiteral("3")});
    // From 2020 an "SQL" line without a statement of its own: its sum sets it.
    l.lines.append({8, 0, 0, 54, QStringLiteral("RECEITA CORRENTE LÍQUIDA AJUSTADA (VII) = (V - VI) "),
                    de2020 ? kFiltroSql : kFiltroSoma, QStringLiteral("4")});
    l.lines.append({0, 0, 0, 0, QStringLiteral("MESES"), kFiltroMes, QStringLiteral("1")});
    l.sums = {{3, deducoes},
              {50, QStringLiteral("1+2+3-")},
              {52, QStringLiteral("50+51-")},
              {54, QStringLiteral("52+53-")}};
    return l;
}

// The items' conditions in one code form of the state's clients.
enum class Codigos { Pontuados, Compactos, Novos };

std::map<int, TipoReceita> condicoesRS(Codigos forma) {
    std::map<int, TipoReceita> r;
    for (const Item& i : itens()) {
        const bool novos = forma == Codigos::Novos;
        QStringList algum = novos ? i.novos : i.codigos;
        const QStringList deduzidos = novos ? i.novosDeduzidos : i.deduzidos;
        if (forma == Codigos::Pontuados)
            algum = pontuados(algum);
        TipoReceita t{.algum = algum, .previdencia = i.previdencia};
        if (deduzidos.isEmpty())
            t.semDeducao = true; // the restitution lines take their deductions
        else
            t.algumDeduzida = forma == Codigos::Pontuados ? pontuados(deduzidos) : deduzidos;
        r[i.codigo] = t;
    }
    // The codes the 2019 classification gives these two in full.
    if (forma == Codigos::Pontuados) {
        r[21].algum = {QStringLiteral("1.9.9.0.03.0.0.00")};
        r[25].algum = {QStringLiteral("1.3.2.1.00.1._.01.09")};
    } else if (forma == Codigos::Compactos) {
        r[21].algum = {QStringLiteral("1990.03.0.0.00")};
    }
    return r;
}

const TipoReceita kEmendasIndividuaisRS = {
    .algum = {QStringLiteral("171")},
    .extra = QStringLiteral("AND (Y.COMPFR_STN IN ('3110', '3120', '3140', '3150')) ")};

} // namespace

ConjuntoEstadual conjuntoRS(int ano) {
    ConjuntoEstadual c{.layout = layoutRS(ano >= 2020),
                       .indiceRestos = 0,
                       .rotina = ano,
                       .modelo = {.condicoesProprias = false, .comOrcamento = false}};
    // Current revenue gross; its deductions on a line of their own.
    c.filtros[1] = {.proprio = TipoReceita{.algum = {QStringLiteral("1")}, .semDeducao = true}};
    c.filtros[2] = {.proprio =
                        TipoReceita{.algum = {QStringLiteral("-1")}, .algumDeduzida = {QStringLiteral("1")}}};
    c.filtros[51] = {.especial = Especial::PerdaFundebRs};

    if (ano == 2019) {
        for (auto& [codigo, t] : condicoesRS(Codigos::Pontuados))
            c.filtros[codigo] = {.proprio = t};
        c.filtros[53] = {.proprio = TipoReceita{.algum = {QStringLiteral("1.7.1.8.08")}}};
        return c;
    }
    if (ano <= 2022) {
        for (auto& [codigo, t] : condicoesRS(Codigos::Compactos))
            c.filtros[codigo] = {.proprio = t};
        c.filtros[53] = {.proprio = kEmendasIndividuaisRS,
                         .anterior = TipoReceita{.algum = {QStringLiteral("1718.08")}}};
        return c;
    }
    // 2023 reads its previous exercise, 2022, in the older codes.
    const auto anteriores = condicoesRS(Codigos::Compactos);
    for (auto& [codigo, t] : condicoesRS(Codigos::Novos)) {
        c.filtros[codigo] = {.proprio = t};
        if (ano == 2023)
            c.filtros[codigo].anterior = anteriores.at(codigo);
    }
    c.filtros[53] = {.proprio = kEmendasIndividuaisRS};
    return c;
}

} // namespace zuvera::fiscal::rreo::anexo3
