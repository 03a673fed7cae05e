/*
 * Turns the tables of annex 4 into report rows and ledger SQL. The exercise of the run picks a
 * line set and the account rules of its lines, both built once on first use. A caller appends the
 * rows with SetLinhasRelatorio, puts the balances into the detail lines and then calls
 * SetSomaLinhas, whose formulas need those values in place. Balances come either line by line from
 * GetFiltro or from the single grouped read of saldosPorConta, whose groups conta assigns to
 * lines. Both ways pass through regra, so a change to a rule table reaches the SQL and the
 * in-memory test alike.
 */
#include "fiscal/rgf/monta_anexo_rgf4.h"

#include "fiscal/layout_years.h"

#include <algorithm>
#include <map>
#include <optional>

namespace zuvera::fiscal::rgf {

namespace {

// condicoes doesn't test the year itself and would hand 2020's table to 2018 and 2022's to 2026,
// so its callers ask here first. A new exercise also needs its line set and its conditions chosen
// in linhas and condicoes.
bool cobre(int ano) {
    return ano >= 2019 && ano <= 2025;
}

LineDef linha(int n1, int n2, int n3, int codigo, const QString& descricao, const QString& filtro,
              const QString& tipo = QStringLiteral("1")) {
    return {n1, n2, n3, codigo, descricao, filtro, tipo};
}

// Codes 1 to 18 are the same in both layouts, so the account rules up to 16 can be shared. Lines
// marked S have no account rule: 1, 4, 5, 11 and 17 get a formula in SetSomaLinhas, while 18 has
// neither a rule nor a formula here.
QList<LinhaAnexo4Rgf> operacoes() {
    const QString& Q = kFiltroSql;
    const QString& S = kFiltroSoma;
    const QString& O = kOperacoesCredito;
    return {
        {linha(1, 0, 0, 1, QStringLiteral("Mobiliária"), S), O},
        {linha(1, 1, 0, 2, QStringLiteral("  Interna"), Q), O},
        {linha(1, 2, 0, 3, QStringLiteral("  Externa"), Q), O},
        {linha(2, 0, 0, 4, QStringLiteral("Contratual"), S), O},
        {linha(2, 1, 0, 5, QStringLiteral("  Interna"), S), O},
        {linha(2, 1, 10, 6, QStringLiteral("    Empréstimos"), Q), O},
        {linha(2, 1, 20, 7,
               QStringLiteral("    Aquisição Financiada de Bens e Arrendamento Mercantil Financeiro"), Q),
         O},
        {linha(2, 1, 30, 8,
               QStringLiteral("    Antecipação de Receita pela Venda a Termo de Bens e Serviços"), Q),
         O},
        {linha(2, 1, 40, 9,
               QStringLiteral("    Assunção, Reconhecimento e Confissão de Dívidas (LRF, art. 29, § 1º)"), Q),
         O},
        {linha(
             2, 1, 50, 10,
             QStringLiteral("    Operações de crédito não sujeitas ao limite para fins de contratação 1 (I)"),
             Q),
         O},
        {linha(2, 2, 0, 11, QStringLiteral("  Externa"), S), O},
        {linha(2, 2, 10, 12, QStringLiteral("    Empréstimos"), Q), O},
        {linha(2, 2, 20, 13,
               QStringLiteral("    Aquisição Financiada de Bens e Arrendamento Mercantil Financeiro"), Q),
         O},
        {linha(2, 2, 30, 14,
               QStringLiteral("    Antecipações de Receitas pela Venda a Termo de Bens e Serviços"), Q),
         O},
        {linha(2, 2, 40, 15,
               QStringLiteral("    Assunção, Reconhecimento e Confissão de Dívidas (LRF, art. 29, § 1º)"), Q),
         O},
        {linha(2, 2, 50, 16,
               QStringLiteral(
                   "    Operações de crédito não sujeitas ao limite para fins de contratação 1 (II)"),
               Q),
         O},
        {linha(3, 0, 0, 17, QStringLiteral("TOTAL (III)"), S), O},
        {linha(1, 0, 0, 18, QStringLiteral("RECEITA CORRENTE LÍQUIDA – RCL (IV)"), S), kApuracao},
    };
}

const QString kLimiteGeral = QStringLiteral("LIMITE GERAL DEFINIDO POR RESOLUÇÃO DO SENADO FEDERAL PARA AS "
                                            "OPERAÇÕES DE CRÉDITO INTERNAS E EXTERNAS");
const QString kLimiteAlerta =
    QStringLiteral("LIMITE DE ALERTA (inciso III do §1º do art. 59 da LRF) - <14.4%>");
const QString kAro = QStringLiteral("OPERAÇÕES DE CRÉDITO POR ANTECIPAÇÃO DA RECEITA ORÇAMENTÁRIA");
const QString kLimiteAro =
    QStringLiteral("LIMITE DEFINIDO POR RESOLUÇÃO DO SENADO FEDERAL PARA AS OPERAÇÕES DE "
                   "CRÉDITO POR ANTECIPAÇÃO DA RECEITA ORÇAMENTÁRIA");

// The other operations; their codes are the layout's (`primeiro` for the
// instalment total), with the social contributions only from 2022.
QList<LinhaAnexo4Rgf> outras(int primeiro, bool demaisContribuicoes) {
    const QString& O = kOutrasOperacoes;
    QList<LinhaAnexo4Rgf> l = {
        {linha(1, 0, 0, primeiro, QStringLiteral("Parcelamentos de Dívidas"), kFiltroSoma), O},
        {linha(1, 1, 0, primeiro + 1, QStringLiteral("  Tributos"), kFiltroSql), O},
        {linha(1, 2, 0, primeiro + 2, QStringLiteral("  Contribuições Previdenciárias"), kFiltroSql), O},
        {linha(1, 3, 0, primeiro + 3, QStringLiteral("  FGTS"), kFiltroSql), O},
    };
    // Code 32 is fixed and stands outside the run from `primeiro`: from 2022 the lines come as 27,
    // 28, 29, 30, 32, 31. Numbering it in sequence would move the restructuring line off 31, the
    // code its account rule is stored under.
    if (demaisContribuicoes)
        l.append({linha(1, 4, 0, 32, QStringLiteral("  Demais Contribuições Sociais"), kFiltroSql), O});
    l.append({linha(2, 0, 0, primeiro + 4,
                    QStringLiteral("Operações de reestruturação e recomposição do principal de dívidas"),
                    kFiltroSql),
              O});
    return l;
}

QList<LinhaAnexo4Rgf> linhas2019() {
    const QString& A = kApuracao;
    QList<LinhaAnexo4Rgf> l = operacoes();
    l += {
        {linha(2, 0, 0, 19, QStringLiteral("OPERAÇÕES VEDADAS (V)"), kFiltroSql, QStringLiteral("2")), A},
        {linha(3, 0, 0, 20,
               QStringLiteral(
                   "TOTAL CONSIDERADO PARA FINS DA APURAÇÃO DO CUMPRIMENTO DO LIMITE (VI)= (IIIa + V - Ia "
                   "- IIa)"),
               kFiltroSoma, QStringLiteral("3")),
         A},
        {linha(4, 0, 0, 21, kLimiteGeral, kFiltroSoma, QStringLiteral("4")), A},
        {linha(5, 0, 0, 22, kLimiteAlerta, kFiltroSoma, QStringLiteral("5")), A},
        {linha(6, 0, 0, 23, kAro, kFiltroSql, QStringLiteral("6")), A},
        {linha(7, 0, 0, 24, kLimiteAro, kFiltroSoma, QStringLiteral("7")), A},
    };
    return l + outras(25, false);
}

// Two lines follow 18 here that 2019 doesn't have, the deduction (19) and the adjusted revenue
// (20). Codes and print types after them are two higher than in linhas2019: the operations by
// anticipated revenue are 23 with type "6" there and 25 with type "8" here. The sums and
// condicoes2019 count on this shift.
QList<LinhaAnexo4Rgf> linhasDe2020(bool demaisContribuicoes) {
    const QString& A = kApuracao;
    QList<LinhaAnexo4Rgf> l = operacoes();
    l += {
        {linha(1, 0, 0, 19,
               QStringLiteral(
                   "(-) Transferências obrigatórias da União relativas às emendas individuais  (§ 1º, art. "
                   "166-A da CF)  (V)"),
               kFiltroSoma, QStringLiteral("2")),
         A},
        {linha(1, 0, 0, 20,
               QStringLiteral(
                   "RECEITA CORRENTE LÍQUIDA AJUSTADA PARA CÁLCULO DOS LIMITES DE ENDIVIDAMENTO (VI) = (IV "
                   "- V)"),
               kFiltroSoma, QStringLiteral("3")),
         A},
        {linha(2, 0, 0, 21, QStringLiteral("OPERAÇÕES VEDADAS (VII)"), kFiltroSql, QStringLiteral("4")), A},
        {linha(3, 0, 0, 22,
               QStringLiteral(
                   "TOTAL CONSIDERADO PARA FINS DA APURAÇÃO DO CUMPRIMENTO DO LIMITE (VIII) = (IIIa + VII - "
                   "Ia - IIa)"),
               kFiltroSoma, QStringLiteral("5")),
         A},
        {linha(4, 0, 0, 23, kLimiteGeral, kFiltroSoma, QStringLiteral("6")), A},
        {linha(5, 0, 0, 24, kLimiteAlerta, kFiltroSoma, QStringLiteral("7")), A},
        {linha(6, 0, 0, 25, kAro, kFiltroSql, QStringLiteral("8")), A},
        {linha(7, 0, 0, 26, kLimiteAro, kFiltroSoma, QStringLiteral("9")), A},
    };
    return l + outras(27, demaisContribuicoes);
}

// ---------------------------------------------------------------------------
// Account conditions: the ledger accounts (any prefix) and, when listed, the
// revenue codes (CODRE, any prefix) the movement must also have; `ou` adds
// accounts that count whatever their revenue code.
struct Condicao {
    // Plain prefixes without wildcards, at least one for each rule: qualquer would turn an empty
    // list into "()", which isn't a valid condition.
    QStringList contas;
    QStringList codre = {};
    QStringList ou = {};
};

using Condicoes = std::map<int, Condicao>;

// These accounts alone don't tell one line from another, so the rules that use them list revenue
// codes as well. Using the same list in all of them lets saldosPorConta merge them into one term.
const QStringList kContratos = {QStringLiteral("6212"), QStringLiteral("6213")};
const QStringList kPrecatorios = {QStringLiteral("212110205"), QStringLiteral("212130205"),
                                  QStringLiteral("212140205"), QStringLiteral("212150205")};

// 2022 to 2025. The external lines 13 and 15 take the accounts 8631201 and
// 8631203, as their internal counterparts 7 and 9 take 8631101 and 8631103.
Condicoes condicoes2022() {
    // Code 31 shows the full form: an account under 6212 or 6213 counts with a revenue code such
    // as 211255, while one under 8631502 counts with any revenue code or none. A line missing from
    // this map has no ledger statement.
    return {
        {2, {kContratos, {"211101"}}},
        {3, {kContratos, {"212101"}}},
        {6, {kContratos, {"211201", "211250", "211251", "211252", "211253", "211256", "211999"}}},
        {7, {{"8631101"}}},
        {8, {{"8631102"}}},
        {9, {{"8631103", "8536"}}},
        {10, {kContratos, {"211254"}}},
        {12, {kContratos, {"212201", "212250", "212251", "212252", "212253", "212999"}}},
        {13, {{"8631201"}}},
        {14, {{"8631202"}}},
        {15, {{"8631203"}}},
        {16, {kContratos, {"212254"}}},
        {21, {{"86314"}}},
        {25, {kPrecatorios}},
        {28, {{"863150101"}}},
        {29, {{"863150102"}}},
        {30, {{"863150103"}}},
        {31, {kContratos, {"211102", "211255", "212102", "212255"}, {"8631502"}}},
        {32, {{"863150199"}}},
    };
}

// Lists just the entries that differ from the common table of 2022. The one for 31 has revenue
// codes but no extra account, whereas the common rule also takes 8631502 by itself.
Condicoes condicoes2022RS() {
    return applyMapChanges(
        condicoes2022(),
        MapChanges<int, Condicao>{{
            {2, {kContratos, {"211100"}}},
            {3, {kContratos, {"212100"}}},
            {6, {kContratos, {"211200", "2118011", "2118012", "2118013", "2118014", "2118017", "211900"}}},
            {10, {kContratos, {"2118015"}}},
            {12, {kContratos, {"212201", "2128011", "2128012", "2128013", "2128014", "212900"}}},
            {16, {kContratos, {"2128015"}}},
            {31, {kContratos, {"211100", "2118016", "212100", "2128016"}}},
        }});
}

// 2020 and 2021; line 16 takes the revenue code 2128015 as line 10 takes 2118015.
Condicoes condicoes2020() {
    // Starts from 2022's rules, so code 25, not listed here, keeps the accounts it has there, and
    // an edit to that table also reaches 2019 to 2021 where no entry here replaces it. Code 32 is
    // in the second list because the line set of 2020 and 2021 has no such line.
    return applyMapChanges(
        condicoes2022(),
        MapChanges<int, Condicao>{
            {
                {2, {kContratos, {"21110010"}}},
                {3, {kContratos, {"21210010"}}},
                {6,
                 {kContratos, {"2118011", "2118012", "2118013", "2118014", "2118017", "2112001", "2119001"}}},
                {7, {{"89311"}}},
                {8, {{"89312"}}},
                {9, {{"89313", "8536"}}},
                {10, {kContratos, {"2118015"}}},
                {12, {kContratos, {"2128011", "2128012", "2128013", "2128014", "2122001", "2129001"}}},
                {13, {{"89321"}}},
                {14, {{"89322"}}},
                {15, {{"89323"}}},
                {16, {kContratos, {"2128015"}}},
                {21, {{"8934"}}},
                {28, {{"8933101"}}},
                {29, {{"8933102"}}},
                {30, {{"8933103"}}},
                {31, {kContratos, {"2111002", "2118016", "2121002", "2128016"}}},
            },
            {32}});
}

// 2019: the conditions of 2020 under the 2019 codes of the lines after 18.
Condicoes condicoes2019() {
    Condicoes c = condicoes2020();
    Condicoes r;
    for (auto& [codigo, cond] : c)
        if (codigo <= 16)
            r[codigo] = cond;
    // The rules above 16 move down by two, to the codes linhas2019 gives the same lines: 25
    // becomes 23 and 31 becomes 29. at() throws if 2020's table loses one of these entries, and a
    // rule added there above 16 doesn't reach 2019 until it is mapped here.
    r[19] = c.at(21);
    r[23] = c.at(25);
    r[26] = c.at(28);
    r[27] = c.at(29);
    r[28] = c.at(30);
    r[29] = c.at(31);
    return r;
}

// The tables live as long as the program, so the reference stays valid. The branches have no lower
// or upper bound, hence the year must have passed cobre before.
const Condicoes& condicoes(const Anexo4RgfRun& run) {
    static const Condicoes c2019 = condicoes2019();
    static const Condicoes c2020 = condicoes2020();
    static const Condicoes c2022 = condicoes2022();
    static const Condicoes c2022RS = condicoes2022RS();
    if (run.ano == 2019)
        return c2019;
    if (run.ano <= 2021)
        return c2020;
    if (run.ano == 2022 && run.uf == u"RS")
        return c2022RS;
    return c2022;
}

// For P.BALCO with 6212 and 6213 this gives (P.BALCO LIKE '6212%' OR P.BALCO LIKE '6213%'). The
// parentheses keep the ORs together when condicao sets an AND beside them.
QString qualquer(const QString& coluna, const QStringList& prefixos) {
    QStringList termos;
    for (const QString& p : prefixos)
        termos.append(QStringLiteral("%1 LIKE '%2%'").arg(coluna, p));
    return u'(' + termos.join(QStringLiteral(" OR ")) + u')';
}

} // namespace

QStringList anexo4RgfValueColumns() {
    return {QStringLiteral("NO_QUAD"), QStringLiteral("ATE_QUAD"), QStringLiteral("VALOR"),
            QStringLiteral("PERC_RCL")};
}

QStringList anexo4RgfFieldColumns() {
    return {
        QStringLiteral("NIVEL_1"),        QStringLiteral("NIVEL_2"),      QStringLiteral("NIVEL_3"),
        QStringLiteral("CODIGO"),         QStringLiteral("QUADRIMESTRE"), QStringLiteral("DESCRICAO"),
        QStringLiteral("TIPO_RELATORIO"), QStringLiteral("FILTRO"),       QStringLiteral("TIPO_IMPRESSAO"),
        QStringLiteral("LAYOUT_STN"),     QStringLiteral("SEMESTRAL")};
}

QList<LinhaAnexo4Rgf> TDmMontaAnexoRgf4::linhas(const Anexo4RgfRun& run) {
    static const QList<LinhaAnexo4Rgf> l2019 = linhas2019();
    static const QList<LinhaAnexo4Rgf> l2020 = linhasDe2020(false);
    static const QList<LinhaAnexo4Rgf> l2022 = linhasDe2020(true);
    if (!cobre(run.ano))
        return {};
    return run.ano == 2019 ? l2019 : run.ano <= 2021 ? l2020 : l2022;
}

AnnexRows TDmMontaAnexoRgf4::novasLinhas() {
    return AnnexRows(anexo4RgfFieldColumns(), anexo4RgfValueColumns());
}

// Appends one row per line in the order of the line set and gives no value columns. Rows already
// there stay, so a second call on the same rows doubles them; an uncovered exercise adds nothing.
void TDmMontaAnexoRgf4::SetLinhasRelatorio(const Anexo4RgfRun& run, AnnexRows& rows) {
    for (const LinhaAnexo4Rgf& l : linhas(run))
        rows.append({{QStringLiteral("NIVEL_1"), l.linha.nivel1},
                     {QStringLiteral("NIVEL_2"), l.linha.nivel2},
                     {QStringLiteral("NIVEL_3"), l.linha.nivel3},
                     {QStringLiteral("CODIGO"), l.linha.codigo},
                     {QStringLiteral("QUADRIMESTRE"), run.QUADRIMESTRE},
                     {QStringLiteral("DESCRICAO"), l.linha.descricao},
                     {QStringLiteral("TIPO_RELATORIO"), l.secao},
                     {QStringLiteral("FILTRO"), l.linha.filtro},
                     {QStringLiteral("TIPO_IMPRESSAO"), l.linha.tipoImpressao},
                     {QStringLiteral("LAYOUT_STN"), run.layout},
                     {QStringLiteral("SEMESTRAL"), run.SEMESTRAL}});
}

void TDmMontaAnexoRgf4::SetSomaLinhas(const Anexo4RgfRun& run, AnnexRows& rows, int tipoRelatorio) {
    if (!cobre(run.ano))
        return;
    static const QList<SumDef> operacoes = {{1, QStringLiteral("2+3+")},
                                            {5, QStringLiteral("6+7+8+9+10+")},
                                            {11, QStringLiteral("12+13+14+15+16+")},
                                            {4, QStringLiteral("5+11+")},
                                            {17, QStringLiteral("1+4+")}};
    // Stays empty for a section other than 1 or 2, so nothing is summed then. The instalment total
    // takes its own parts alone: the restructuring line (29 in 2019, 31 later) isn't in it, and 32
    // joins from 2022, when the line exists.
    QList<SumDef> somas;
    if (tipoRelatorio == 1)
        somas = operacoes;
    else if (tipoRelatorio == 2 && run.ano == 2019)
        somas = {{25, QStringLiteral("26+27+28+")}};
    else if (tipoRelatorio == 2 && run.ano <= 2021)
        somas = {{27, QStringLiteral("28+29+30+")}};
    else if (tipoRelatorio == 2)
        somas = {{27, QStringLiteral("28+29+30+32+")}};
    for (const SumDef& s : somas)
        rows.soma(s.codigo, s.formula);
}

namespace {

// The condition of a line with the run's additions; none when the line has none.
std::optional<Condicao> regra(const Anexo4RgfRun& run, int codigoLinha) {
    if (!cobre(run.ano))
        return std::nullopt;
    const Condicoes& c = condicoes(run);
    const auto it = c.find(codigoLinha);
    if (it == c.end())
        return std::nullopt;
    // A copy, because the tables are shared by all runs and the addition must hold for this one
    // alone. In the third period the added accounts count for code 6 and still for the line that
    // has them in its table entry.
    Condicao cond = it->second;
    // The court-ordered debts count as loans in the last four-month period.
    if (codigoLinha == 6 && run.QUADRIMESTRE == u"3" && run.SEMESTRAL == u"N")
        cond.ou += kPrecatorios;
    return cond;
}

// An empty prefix list gives false: an empty `ou` adds nothing, but conta has to test for an empty
// `codre` itself.
bool comecaCom(const QString& valor, const QStringList& prefixos) {
    return std::any_of(prefixos.begin(), prefixos.end(),
                       [&](const QString& p) { return valor.startsWith(p); });
}

} // namespace

// Builds the text from the inside out: accounts, AND codes, OR extra accounts. For code 31 in 2022
// it has the form ((accounts AND codes) OR (P.BALCO LIKE '8631502%')), so the revenue codes don't
// restrict 8631502. GetFiltro adds more conditions with AND, which the outer parentheses allow.
QString TDmMontaAnexoRgf4::condicao(const Anexo4RgfRun& run, int codigoLinha) {
    const std::optional<Condicao> cond = regra(run, codigoLinha);
    if (!cond)
        return {};
    QString x = qualquer(QStringLiteral("P.BALCO"), cond->contas);
    if (!cond->codre.isEmpty())
        x = QStringLiteral("(%1 AND %2)").arg(x, qualquer(QStringLiteral("P.CODRE"), cond->codre));
    if (!cond->ou.isEmpty())
        x = QStringLiteral("(%1 OR %2)").arg(x, qualquer(QStringLiteral("P.BALCO"), cond->ou));
    return x;
}

// The in-memory twin of condicao. The two must change together, or a line read alone and the same
// line in the grouped read give different balances. A null revenue code fails a rule with codes,
// as NULL LIKE does in SQL. One group can count for more than one line.
bool TDmMontaAnexoRgf4::conta(const Anexo4RgfRun& run, int codigoLinha, const QString& balco,
                              const QString& codre) {
    const std::optional<Condicao> cond = regra(run, codigoLinha);
    if (!cond)
        return false;
    const bool principal =
        comecaCom(balco, cond->contas) && (cond->codre.isEmpty() || comecaCom(codre, cond->codre));
    return principal || comecaCom(balco, cond->ou);
}

AnnexStatement TDmMontaAnexoRgf4::saldosPorConta(const Anexo4RgfRun& run) {
    if (!cobre(run.ano))
        return {};
    // The union of the lines' own conditions, so that the engine still
    // narrows the contract accounts by their revenue codes: the lines that
    // take the same accounts share one term with all their codes, and the
    // accounts taken whatever their code are one list. The prefixes are the
    // rules' own texts, written into the statement: a bound prefix leaves
    // the engine no index range, and it walks the whole index.
    QVariantMap params;
    const auto qualquerDe = [&](const QString& coluna, const QStringList& lista) {
        QStringList t;
        for (const QString& p : lista)
            t.append(QStringLiteral("%1 STARTING WITH '%2'")
                         .arg(coluna, QString(p).replace(u'\'', QStringLiteral("''"))));
        return u'(' + t.join(QStringLiteral(" OR ")) + u')';
    };
    QList<std::pair<QStringList, QStringList>> comCodigos; // accounts, the codes of any of their lines
    QStringList semCodigo;
    const auto junta = [](QStringList& lista, const QStringList& mais) {
        for (const QString& p : mais)
            if (!lista.contains(p))
                lista.append(p);
    };
    const auto termo = [&](const QStringList& contas, const QStringList& codre) {
        if (codre.isEmpty()) {
            junta(semCodigo, contas);
            return;
        }
        // The bindings are references, so junta extends the list held in comCodigos. Account lists
        // match when they have the same prefixes in the same order. In 2022 the seven rules on
        // 6212 and 6213 become one term with the codes of all seven.
        for (auto& [mesmas, codigos] : comCodigos)
            if (mesmas == contas) {
                junta(codigos, codre);
                return;
            }
        comCodigos.append({contas, {}});
        junta(comCodigos.last().second, codre);
    };
    // The map supplies the codes and regra the rule with the run's additions; the map's own value
    // would lack the accounts code 6 gains in the third period. regra can't come back empty here,
    // as the year is covered and the key exists.
    for (const auto& [codigo, _] : condicoes(run)) {
        const std::optional<Condicao> cond = regra(run, codigo);
        if (!cond->contas.isEmpty())
            termo(cond->contas, cond->codre);
        termo(cond->ou, {});
    }
    QStringList termos;
    for (const auto& [contas, codigos] : std::as_const(comCodigos))
        termos.append(QStringLiteral("(%1 AND %2)")
                          .arg(qualquerDe(QStringLiteral("P.BALCO"), contas),
                               qualquerDe(QStringLiteral("P.CODRE"), codigos)));
    if (!semCodigo.isEmpty())
        termos.append(qualquerDe(QStringLiteral("P.BALCO"), semCodigo));
    // Months arrive as text such as "05", which toInt makes 5. A text that isn't a number becomes
    // 0, and a MES_FIM of 0 lets no month through.
    params.insert(QStringLiteral("MES_INI"), run.MES_INI.toInt());
    params.insert(QStringLiteral("MES_FIM"), run.MES_FIM.toInt());
    // The period leaves out IE 0, 1, 2 and 34, the balance up to the period 34 alone: a movement
    // with IE 1 counts in CREDI_ATE or DEBIT_ATE but not in the other two.
    const QString no = QStringLiteral(
        "P.IE NOT IN (0, 1, 2, 34) AND EXTRACT(MONTH FROM P.DATAE) BETWEEN :MES_INI AND :MES_FIM");
    const QString ate = QStringLiteral("P.IE <> 34 AND EXTRACT(MONTH FROM P.DATAE) <= :MES_FIM");
    // Credits and debits apart, NULL where a group has none, so that each line
    // can keep its own statement's rule (no balance without both).
    const auto soma = [](const QString& coluna, const QString& quando) {
        return QStringLiteral("SUM(CASE WHEN %1 THEN P.%2 END)").arg(quando, coluna);
    };
    // The outer WHERE has no bound on the month, so an account that moves only after MES_FIM still
    // yields a group, with NULL in all four sums.
    return {QStringLiteral("SELECT P.BALCO, P.CODRE, %1 AS CREDI_NO, %2 AS DEBIT_NO, %3 AS CREDI_ATE, "
                           "%4 AS DEBIT_ATE FROM CONDIA_OXB P WHERE (%5) AND P.IE <> 34 "
                           "GROUP BY P.BALCO, P.CODRE")
                .arg(soma(QStringLiteral("CREDI"), no), soma(QStringLiteral("DEBIT"), no),
                     soma(QStringLiteral("CREDI"), ate), soma(QStringLiteral("DEBIT"), ate),
                     termos.join(QStringLiteral(" OR "))),
            params};
}

AnnexStatement TDmMontaAnexoRgf4::GetFiltro(const Anexo4RgfRun& run, int codigoLinha) {
    const QString x = condicao(run, codigoLinha);
    if (x.isEmpty())
        return {};
    // A sum over no rows, or over nothing but NULL, is NULL, and so is a difference with it.
    // Credits of 100 whose debits are all NULL therefore give 0 here, not 100.
    const auto saldo = [&](const QString& condicoes) {
        return QStringLiteral(
                   "COALESCE((SELECT CAST(COALESCE(SUM(P.CREDI) - SUM(P.DEBIT), 0) AS NUMERIC(14,2)) "
                   "FROM CONDIA_OXB P WHERE %1 AND %2), 0)")
            .arg(x, condicoes);
    };
    const QString no =
        saldo(QStringLiteral("P.IE NOT IN (0, 1, 2, 34) AND EXTRACT(MONTH FROM P.DATAE) BETWEEN %1 AND %2")
                  .arg(run.MES_INI.toInt())
                  .arg(run.MES_FIM.toInt()));
    const QString ate =
        saldo(QStringLiteral("P.IE <> 34 AND EXTRACT(MONTH FROM P.DATAE) <= %1").arg(run.MES_FIM.toInt()));
    // The subqueries don't refer to CADCLI, which just supplies rows to select from. The outer SUM
    // adds the same balance once per row of it, so the figures hold when it has one row; with
    // none, COALESCE gives 0.
    return {QStringLiteral(
                "WITH CONTAS AS (SELECT %1 AS SALDO_NO_QUADRIMESTRE, %2 AS SALDO_ATE_QUADRIMESTRE FROM "
                "CADCLI) SELECT COALESCE(SUM(SALDO_NO_QUADRIMESTRE), 0) AS SALDO_NO_QUADRIMESTRE, "
                "COALESCE(SUM(SALDO_ATE_QUADRIMESTRE), 0) AS SALDO_ATE_QUADRIMESTRE FROM CONTAS")
                .arg(no, ate),
            {}};
}

} // namespace zuvera::fiscal::rgf
