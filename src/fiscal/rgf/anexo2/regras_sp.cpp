/*
 * Gives the annex its SP variant: the lines to show, the totals among them, and the ledger query
 * of each line read by account. The line code ties the parts together: linhasSP lists the codes,
 * padroesSP keeps the account patterns under the same codes, and somaSP names them in its
 * formulas, so a change of code touches all three. consultaRazaoSP turns patterns, year and period
 * into the conditions of each column, and consultaSP writes them out as one SQL statement. The
 * pattern tables start from 2023 and are derived backwards, each year from the one after it.
 */
#include "fiscal/rgf/anexo2/monta_anexo_rgf2.h"
#include "fiscal/rgf/anexo2/regras.h"

#include <map>

// The state rules of SP: its own debt statement with the detail of the
// contractual debt and the values outside it, each line from its own account
// patterns on the daily balances.
namespace zuvera::fiscal::rgf {

namespace {

// The four levels place the line in the printed order, while `codigo` identifies it in patterns
// and formulas. The two are independent: code 29 sits at levels 2, 4 and so prints after code 9.
LineDef linha(int n1, int n2, int n3, int n4, int codigo, const char* descricao, const QString& filtro,
              const char* tipo = "1") {
    LineDef l{n1, n2, n3, codigo, QString::fromUtf8(descricao), filtro, QString::fromLatin1(tipo)};
    l.nivel4 = n4;
    return l;
}

// Account patterns of a line: any of `incluir` and none of `excluir`.
struct ContasSP {
    QStringList incluir;
    QStringList excluir = {};
};

using PadroesSP = std::map<int, ContasSP>;

QStringList p(std::initializer_list<const char*> lista) {
    QStringList r;
    for (const char* s : lista)
        r.append(QString::fromLatin1(s));
    return r;
}

// Removal goes by the exact text of a pattern, not by the accounts it matches, and a pattern that
// is not in the list is passed over in silence. Rewording a pattern in a later year therefore
// means rewording it in the earlier years' removals too.
void tira(QStringList& lista, std::initializer_list<const char*> padroes) {
    for (const QString& s : p(padroes))
        lista.removeAll(s);
}

const QStringList kExclusoesDivida =
    p({"2121101%", "212110205%", "212110212%", "21212%", "2121301%", "212130205%", "212130212%", "2121401%",
       "212140205%", "212140212%", "2121501%", "212150205%", "212150212%", "2122101%"});

// Joins 20 bases with 4 endings into 80 patterns, for example 2111104 and 01 into 211110401%;
// `completos` adds ten more, for 90.
QStringList precatorios(bool completos) {
    static const char* const bases[] = {"2111104", "2111105", "2112104", "2112105", "2113103",
                                        "2113104", "2131105", "2131106", "2131107", "2131108",
                                        "2211103", "2211104", "2212102", "2212103", "2213102",
                                        "2213103", "2231104", "2231105", "2231106", "2231107"};
    QStringList r;
    for (const char* base : bases)
        for (const char* fim : {"01", "03", "11", "13"}) {
            const QString b = QString::fromLatin1(base);
            // The court's list has this one account without the wildcard.
            r.append(b == u"2111104" && QLatin1String(fim) == u"13" ? b + QLatin1String(fim)
                                                                    : b + QLatin1String(fim) + u'%');
        }
    if (completos)
        r += p({"2112107%", "2112117%", "2131111%", "2131121%", "2211107%", "2211117%", "221219801%",
                "221219811%", "223111101%", "223111111%"});
    return r;
}

// 2023 to 2025 in full; each earlier exercise as what it changes.
PadroesSP sp2023() {
    PadroesSP r;
    r[2] = {p({"2121101%", "2121301%", "2121401%", "2121501%", "2122101%", "2221101%", "2221301%", "2221401%",
               "2221501%", "2222101%", "21841%", "21843%", "21844%", "21845%"})};
    r[3] = {p({"212%",     "2213101%", "2213104%", "2213114%", "22141%",   "22142%",   "22143%",
               "2214499%", "2214599%", "2219%",    "2221102%", "2221103%", "2221302%", "2221305%",
               "2221399%", "2221402%", "2221403%", "2221502%", "2221503%", "2222102%", "2222103%",
               "2223%",    "2224%",    "2225%",    "2226%",    "2228%",    "2229%",    "22411%",
               "22413%",   "22414%",   "22415%",   "22421%",   "22424%",   "22431%",   "22435%"}),
            kExclusoesDivida};
    r[4] = {
        p({"211110402%", "211110412%", "211110502%", "211110512%", "2111107%",   "2111117%",   "211210402%",
           "211210412%", "211210502%", "211210512%", "2112107%",   "2112117%",   "211310302%", "211310312%",
           "211310402%", "211310412%", "213110502%", "213110512%", "213110602%", "213110612%", "213110702%",
           "213110712%", "213110802%", "213110812%", "2131111%",   "2131121%",   "221110302%", "221110312%",
           "221110402%", "221110412%", "2211107%",   "2211117%",   "221210202%", "221210212%", "221210302%",
           "221210312%", "221310202%", "221310212%", "221310302%", "221310312%", "223110402%", "223110412%",
           "223110502%", "223110512%", "223110602%", "223110612%", "223110702%", "223110712%", "223111101%",
           "223111111%"})};
    r[5] = {p({"2211101%", "2211105%", "2211115%", "2231101%", "2231108%", "2231109%", "2231110%",
               "2231118%", "2231119%", "2232%",    "2281%",    "2282%",    "2283%",    "2284%",
               "22861%",   "2289201%", "2289202%", "22893%",   "22894%",   "22895%",   "228919811%"})};
    r[7] = {p({"111%"}), p({"11112%"})};
    r[8] = {p({"11221%",   "11223%",   "11224%",   "11225%",   "11231%",   "11233%",   "11234%",
               "11241%",   "11243%",   "11244%",   "11245%",   "1129102%", "1129103%", "1129302%",
               "1129303%", "1129402%", "1129403%", "1129502%", "1129503%", "11321%",   "11323%",
               "11324%",   "11325%",   "11331%",   "11341%",   "11381%",   "11383%",   "11384%",
               "11385%",   "11391%",   "11393%",   "11394%",   "11395%",   "114%",     "1135108%"})};
    r[9] = {p({"8962101%", "8962202%"})};
    r[29] = {p({"21881%", "21883%", "21884%", "21885%", "22881%", "22883%", "22884%", "22885%"})};
    r[17] = {p({"22411%", "22413%", "22414%", "22415%", "22421%", "22424%", "22431%", "22435%"})};
    r[19] = {p({"2214101%", "2214202%", "221430101%"})};
    r[20] = {p({"2214102%", "2214302%", "221431202%"})};
    r[21] = {p({"2214103%"})};
    r[22] = {p({"212%",     "2213101%", "2213104%", "2213114%", "2214199%", "2214201%", "2214299%",
                "2214399%", "2214499%", "2214599%", "2221102%", "2221103%", "2221302%", "2221305%",
                "2221399%", "2221402%", "2221403%", "2221502%", "2221503%", "2222102%", "2222103%",
                "2223%",    "2224%",    "2225%",    "2226%",    "2228%",    "2229%"}),
             kExclusoesDivida};
    r[24] = {precatorios(true)};
    r[26] = {p({"2188102%", "2188103%", "2188104%", "2288102%", "2288103%", "2288104%"})};
    r[27] = {p({"6311%", "6312%", "6313%", "6318%"})};
    r[28] = {p({"212110205%", "212110212%", "212130205%", "212130212%", "212140205%", "212140212%",
                "212150205%", "212150212%"})};
    return r;
}

// The table arrives by value, so the edits leave the stored table of the later year as it was.
PadroesSP sp2022(PadroesSP r) {
    tira(r[2].incluir, {"21841%", "21843%", "21844%", "21845%"});
    tira(r[3].incluir, {"2219%"});
    // Line 27's patterns depend on the period (linha27Sp).
    return r;
}

PadroesSP sp2021(PadroesSP r) {
    r.erase(29);
    tira(r[3].incluir, {"22142%"});
    tira(r[3].excluir, {"212110212%", "212130212%"});
    tira(r[4].incluir, {"2111107%", "2111117%", "2112107%", "2112117%", "2131111%", "2131121%", "2211107%",
                        "2211117%", "223111101%", "223111111%"});
    r[5].incluir.append(QStringLiteral("2288101%"));
    r[8].incluir.append(QStringLiteral("11235%"));
    tira(r[8].incluir, {"1129302%", "1135108%"});
    tira(r[19].incluir, {"2214202%"});
    tira(r[22].incluir, {"2214199%", "2214201%", "2214299%"});
    tira(r[22].excluir, {"212110212%", "212130212%", "212140212%", "212150212%"});
    tira(r[24].incluir, {"221310201%", "221310203%", "221310211%", "221310213%"});
    r[27] = {p({"5312%"})};
    tira(r[28].incluir, {"212110212%", "212130212%", "212140212%", "212150212%"});
    return r;
}

PadroesSP sp2020(PadroesSP r) {
    tira(r[5].incluir, {"2231110%", "228919811%", "2289201%", "2289202%"});
    // 223111% covers the 2231110% just removed and also 2231118% and 2231119%, which stay listed.
    // The patterns are joined by OR, so an account that matches two of them is still summed once.
    r[5].incluir += p({"223111%", "2289101%", "2289102%"});
    // sp2021 added this pattern, so it applies to 2021 alone.
    tira(r[8].incluir, {"11235%"});
    return r;
}

PadroesSP sp2019(PadroesSP r) {
    tira(r[3].excluir, {"212140212%", "212150212%"});
    // Takes out the ten patterns that `completos` added. Base 2213102 already left in sp2021, so
    // 76 of the 80 built patterns remain.
    tira(r[24].incluir, {"2112107%", "2112117%", "2131111%", "2131121%", "2211107%", "2211117%", "221219801%",
                         "221219811%", "223111101%", "223111111%"});
    return r;
}

const PadroesSP& padroesSP(int ano) {
    // Built once, on the first call, and from 2023 downwards because each table is made from the
    // one after it.
    static const std::map<int, PadroesSP> porAno = [] {
        std::map<int, PadroesSP> m;
        m[2023] = sp2023();
        m[2022] = sp2022(m[2023]);
        m[2021] = sp2021(m[2022]);
        m[2020] = sp2020(m[2021]);
        m[2019] = sp2019(m[2020]);
        return m;
    }();
    // Years after 2023 use the 2023 table. A year before 2019 has no table, and at() throws
    // std::out_of_range.
    return porAno.at(std::min(ano, 2023));
}

QString condicaoContas(const ContasSP& c) {
    QStringList termos;
    for (const QString& s : c.incluir)
        termos.append(QStringLiteral("(P.BALCO LIKE '%1')").arg(s));
    QString r = u'(' + termos.join(QStringLiteral(" OR ")) + u')';
    for (const QString& s : c.excluir)
        r += QStringLiteral(" AND (P.BALCO NOT LIKE '%1')").arg(s);
    return u'(' + r + u')';
}

// Fills a column the period does not have, cast like the balances so that the column keeps the
// same numeric type.
const QString kZero = QStringLiteral("CAST(0 AS NUMERIC(14,2))");

} // namespace

// A line with Q takes its values from the ledger and needs an entry in padroesSP for the same
// year. A line with S is left for the later steps: 11 to 14 for PREENCHE_RCL_SP, the totals for
// somaSP.
QList<LinhaAnexo2> linhasSP(int ano) {
    const QString& Q = kFiltroSql;
    const QString& S = kFiltroSoma;
    QList<LinhaAnexo2> l;
    const auto divida = [&](const LineDef& d) { l.append({d, kDividaConsolidada}); };
    const auto outros = [&](const LineDef& d) { l.append({d, kOutrosValores}); };
    divida(linha(1, 0, 0, 0, 1, "DÍVIDA CONSOLIDADA - DC (I)", S));
    divida(linha(1, 1, 0, 0, 2, " Dívida Mobiliária", Q));
    divida(linha(1, 2, 0, 0, 3, " Dívida Contratual", Q));
    divida(
        linha(1, 3, 0, 0, 4, " Precatórios Posteriores a 05/05/2000 (inclusive) - Vencidos e não pagos", Q));
    divida(linha(1, 4, 0, 0, 5, " Outras Dívidas", Q));
    divida(linha(2, 0, 0, 0, 6, "DEDUÇÕES (II)", S));
    divida(linha(2, 1, 0, 0, 7, " Ativo Disponível", Q));
    divida(linha(2, 2, 0, 0, 8, " Haveres Financeiros", Q));
    divida(linha(2, 3, 0, 0, 9, " (-) Restos a Pagar Processados", Q));
    if (ano >= 2022)
        divida(linha(2, 4, 0, 0, 29, " (-) Depósitos Restituíves e Valores Vinculados", Q));
    divida(linha(3, 0, 0, 0, 10, "DÍVIDA CONSOLIDADA LÍQUIDA (DCL) = (I - II)", S));
    divida(linha(4, 0, 0, 0, 11, "RECEITA CORRENTE LÍQUIDA - RCL", S));
    divida(linha(5, 0, 0, 0, 12, "% da DC sobre a RCL", S));
    divida(linha(6, 0, 0, 0, 13, "% da DCL sobre a RCL ", S));
    divida(linha(7, 0, 0, 0, 14, "LIMITE DEFINIDO POR RESOLUÇÃO DO SENADO FEDERAL - <120%>", S));
    divida(linha(8, 0, 0, 0, 15, "Detalhamento da Dívida Contratual", S, "2"));
    divida(linha(8, 1, 0, 0, 16, " Parcelamentos de Dívidas", S));
    divida(linha(8, 1, 1, 0, 17, "   De Tributos", Q));
    divida(linha(8, 1, 2, 0, 18, "   De Contribuições Sociais", S));
    divida(linha(8, 1, 2, 10, 19, "     Previdenciárias", Q));
    divida(linha(8, 1, 2, 20, 20, "     Demais Contribuições Sociais", Q));
    divida(linha(8, 1, 3, 40, 21, "   Do FGTS", Q));
    divida(linha(8, 2, 0, 0, 22, " Demais Dívidas Contratuais", Q));
    outros(linha(1, 0, 0, 0, 23, "OUTROS VALORES NÃO INTEGRANTES DA DC", S));
    outros(linha(1, 1, 0, 0, 24, " Precatórios anteriores/posteriores a 5.5.2000", Q));
    if (ano <= 2021)
        outros(linha(1, 2, 0, 0, 25, " Insuficiência Financeira", S));
    outros(linha(1, 3, 0, 0, 26, " Depósitos", Q));
    outros(linha(1, 4, 0, 0, 27, " Restos a Pagar não Processados de Exercícios Anteriores", Q));
    outros(linha(1, 5, 0, 0, 28, " Antecipação de Receita Orçamentária  - ARO", Q));
    return l;
}

// In a formula each code is followed by its own sign. "7+8+9-29-" with 100, 50, 30 and 20 gives
// 100 + 50 - 30 - 20 = 100.
void somaSP(const Anexo2Run& run, AnnexRows& rows, int fazSoma) {
    if (fazSoma == 1) {
        rows.soma(1, QStringLiteral("2+3+4+5+"));
        rows.soma(6, run.ano >= 2022 ? QStringLiteral("7+8+9-29-") : QStringLiteral("7+8+9-"));
        rows.soma(10, QStringLiteral("1+6-"));
        rows.soma(18, QStringLiteral("19+20+"));
        rows.soma(16, QStringLiteral("17+18+21+"));
        rows.soma(15, QStringLiteral("16+22+"));
    } else if (fazSoma == 2) {
        TDmMontaAnexoRgf2::INSUFICIENCIA_AUDESP(run, rows);
        rows.soma(23, QStringLiteral("24+25+26+27+28+"));
    }
}

// Gives nullopt for a code without patterns in that year and for a period other than "1", "2" or
// "3".
std::optional<ConsultaRazao> consultaRazaoSP(const Anexo2Run& run, int codigoLinha) {
    const PadroesSP& padroes = padroesSP(run.ano);
    const auto it = padroes.find(codigoLinha);
    if (it == padroes.end())
        return std::nullopt;
    ContasSP contas = it->second;
    // In 2022 the commitments of earlier exercises take 6315 only from the second period on.
    if (run.ano == 2022 && codigoLinha == 27 && run.QUADRIMESTRE != u"1")
        contas.incluir = p({"6311%", "6312%", "6313%", "6315%"});
    else if (run.ano == 2022 && codigoLinha == 27)
        contas.incluir = p({"6311%", "6312%", "6313%"});
    // These lines are read as debit minus credit: debits of 900 and credits of 300 give 600, where
    // the other order would give -600.
    const bool devedor = codigoLinha == 7 || codigoLinha == 8 || (codigoLinha == 27 && run.ano <= 2021);
    // The account condition has to stay first. For a line with item 0, SaldosDoRazao makes the
    // first condition the WHERE of its statement, shared by the columns that repeat it, and tests
    // the others as marks on each group.
    QStringList linhaCond{condicaoContas(contas), QStringLiteral("T.TIPO <> 8")};
    if (codigoLinha == 27 && run.ano >= 2020)
        linhaCond.append(QStringLiteral("P.IE NOT IN ('34')"));
    // From 2023 on, periods 1 and 2 are limited by p.ie, except when the second filter month is
    // 12; period 3 passes false and is never limited.
    const bool ie33 = run.ano >= 2023 && run.FILTRO_MES2 != u"12";
    // The month test has no lower bound, so each column accumulates from the start of the year:
    // month 8 includes what month 4 already had.
    const auto ate = [&](const QString& mes, bool comIE) {
        QStringList c = linhaCond;
        c.append(QStringLiteral("EXTRACT(MONTH FROM P.DATAE) <= '%1'").arg(mes));
        if (comIE)
            c.append(QStringLiteral("p.ie < 33"));
        return std::optional<QStringList>(c);
    };
    ConsultaRazao consulta{.item = 0,
                           .saldo = devedor ? QStringLiteral("SUM(P.DEBIT) - SUM(P.CREDI)")
                                            : QStringLiteral("SUM(P.CREDI) - SUM(P.DEBIT)"),
                           .comPlano = false,
                           .colunas = {}};
    // Bound by reference, so the assignments below write into `consulta`. A column left unset
    // stays nullopt and comes out as zero.
    auto& [anterior, q1, q2, q3] = consulta.colunas;
    if (run.QUADRIMESTRE == u"1") {
        q1 = ate(run.FILTRO_MES1, ie33);
    } else if (run.QUADRIMESTRE == u"2") {
        q1 = ate(run.FILTRO_MES1, ie33);
        q2 = ate(run.FILTRO_MES2, ie33);
    } else if (run.QUADRIMESTRE == u"3") {
        q1 = ate(QStringLiteral("4"), false);
        q2 = ate(QStringLiteral("8"), false);
        q3 = ate(QStringLiteral("12"), false);
    } else {
        return std::nullopt;
    }
    // The previous balance has no month test; it is chosen by P.IE alone, on top of the line's
    // common conditions.
    anterior = linhaCond + QStringList{QStringLiteral("P.IE <= '3'")};
    return consulta;
}

// Written from the same ConsultaRazao that SaldosDoRazao reads, so a rule changed there reaches
// both ways of getting the balance.
AnnexStatement consultaSP(const Anexo2Run& run, int codigoLinha) {
    const std::optional<ConsultaRazao> consulta = consultaRazaoSP(run, codigoLinha);
    if (!consulta)
        return {};
    const auto valor = [&](const std::optional<QStringList>& condicoes) {
        if (!condicoes)
            return kZero;
        // SUM over no rows is null, and the inner COALESCE makes it 0. The multi-argument arg()
        // replaces both markers in one go, so the percent signs of the LIKE patterns are not taken
        // for markers.
        return QStringLiteral("COALESCE((SELECT CAST(COALESCE(%1, 0) AS NUMERIC(14,2)) FROM CONDIA_OXB P "
                              "INNER JOIN TABEMPRESA T ON T.EMPRESA = P.UG WHERE %2), 0)")
            .arg(consulta->saldo, condicoes->join(QStringLiteral(" AND ")));
    };
    const auto& [anterior, q1, q2, q3] = consulta->colunas;
    // CONTAS has one row for each row of CADCLI, and the outer sums add them up: one client row
    // gives the balance itself, none gives 0. SaldosDoRazao multiplies by the same count to match.
    return {QStringLiteral(
                "WITH RECURSIVE CONTAS AS (SELECT '' AS TIPO, %1 AS SALDO_ANT, %2 AS SALDO_QUADRIMESTRE_1, "
                "%3 AS SALDO_QUADRIMESTRE_2, %4 AS SALDO_QUADRIMESTRE_3 FROM CADCLI ) "
                "SELECT COALESCE(sum(SALDO_ANT), 0) AS SALDO_ANT, COALESCE(sum(SALDO_QUADRIMESTRE_1),0) "
                "AS SALDO_QUADRIMESTRE_1, COALESCE(sum(SALDO_QUADRIMESTRE_2),0) AS SALDO_QUADRIMESTRE_2, "
                "COALESCE(sum(SALDO_QUADRIMESTRE_3),0) AS SALDO_QUADRIMESTRE_3 FROM CONTAS")
                .arg(valor(anterior), valor(q1), valor(q2), valor(q3)),
            {}};
}

} // namespace zuvera::fiscal::rgf
