/*
 * Holds the table of figures that must agree between stored annexes and the code that checks it by
 * SQL. Small builder functions each return a group of identities, which identidadesNacionais joins
 * into one list. avaliaTodas picks those covering a year and calls avalia for each month; avalia
 * sums each side through somaLado, which also records in the Resultado the values read, the rows
 * missing and the values wrongly negative. confere and descricao then judge and explain that
 * record, so a new identity needs an entry in the table and no new code.
 */
#include "support/annex_identities.h"

#include "platform/dataset/query.h"

#include <cmath>
#include <tuple>

namespace zuvera::test::identidades {

namespace {

// Periods as each table stores them.
const QString kRreo3 = QStringLiteral("MES = :MES AND ANO = :ANO AND LAYOUT_STN = 'S'");
// The %1 takes the entity type and has to be filled by arg before the text becomes part of a
// query.
const QString kRgf1 =
    QStringLiteral("MES = :MES AND ANO = :ANO AND LAYOUT_STN = 'S' AND TIPO_ENTIDADE = '%1'");
// Neither this text nor the bimester ones name a year, so ligaPeriodo binds none for them and the
// rows are matched by period alone. The database being read must therefore hold just the year
// under check.
const QString kRgfQuadrimestre =
    QStringLiteral("QUADRIMESTRE = :QUADRIMESTRE AND SEMESTRAL = 'N' AND LAYOUT_STN = 'S'");
const QString kRreoBimestre = QStringLiteral("BIMESTRE = :BIMESTRE AND LAYOUT_STN = 'S'");
const QString kRgf5 = QStringLiteral("BIMESTRE = :BIMESTRE AND LAYOUT_STN = 'S' AND TIPO_ENTIDADE = 'C'");

Coluna mais(const char* nome) {
    return {QString::fromLatin1(nome), 1};
}
Coluna menos(const char* nome) {
    return {QString::fromLatin1(nome), -1};
}

// The months that close a four-month period. The two-month periods close in the even months below,
// so each of these also closes a bimester, which lets a table kept by bimester be compared with
// one kept by four-month period.
const QList<int> kQuadrimestres = {4, 8, 12};
const QList<int> kMesesPares = {2, 4, 6, 8, 10, 12};

// The RCL (line 29) and its individual-amendment deduction (line 30) of RREO
// annex 3, in each annex that prints them beside its limits.
QList<Identidade> rcl() {
    QList<Identidade> lista;
    for (int linha : {29, 30}) {
        const Lado anexo3{QStringLiteral("ANEXO_RREO_03"), kRreo3, {linha}, {}, {mais("TOTAL")}};
        // RGF annex 1 is stored once per entity type, and each copy has to show the same RCL,
        // hence one identity per type.
        for (const char* entidade : {"C", "E", "L"})
            lista.append(
                {QStringLiteral("RCL %1: RREO 3 e RGF 1 (%2)").arg(linha).arg(QLatin1String(entidade)),
                 kMesesPares, 2023, 2025, anexo3,
                 Lado{QStringLiteral("ANEXO_RGF_01"),
                      kRgf1.arg(QLatin1String(entidade)),
                      {linha == 29 ? 17 : 18},
                      {},
                      {mais("VALOR")}}});
        // Annex 2 has one column per four-month period, so the column depends on the month: in
        // August the row of QUADRIMESTRE 2 is read at QUAD_2.
        lista.append({QStringLiteral("RCL %1: RREO 3 e RGF 2").arg(linha), kQuadrimestres, 2023, 2025, anexo3,
                      Lado{QStringLiteral("ANEXO_RGF_02"),
                           kRgfQuadrimestre,
                           {linha == 29 ? 26 : 27},
                           {},
                           {mais("QUAD_{Q}")}}});
        lista.append({QStringLiteral("RCL %1: RREO 3 e RGF 3").arg(linha), kQuadrimestres, 2023, 2025, anexo3,
                      Lado{QStringLiteral("ANEXO_RGF_03"),
                           kRgfQuadrimestre,
                           {linha == 29 ? 12 : 13},
                           {},
                           {mais("QUAD_{Q}")}}});
        // Unlike annexes 2 and 3, annex 4 is read at the single column VALOR, so the month affects
        // the row chosen and not the column.
        lista.append({QStringLiteral("RCL %1: RREO 3 e RGF 4").arg(linha), kQuadrimestres, 2023, 2025, anexo3,
                      Lado{QStringLiteral("ANEXO_RGF_04"),
                           kRgfQuadrimestre,
                           {linha == 29 ? 18 : 19},
                           {},
                           {mais("VALOR")}}});
    }
    return lista;
}

// Consolidated and net consolidated debt of RREO annex 6 at the bimesters
// that close a four-month period, and of RGF annex 2 in that period.
QList<Identidade> dividaLiquida() {
    QList<Identidade> lista;
    // Each tuple gives the code in RREO annex 6, the code in RGF annex 2 and the short name used
    // in the title.
    for (const auto& [rreo, rgf, nome] : {std::tuple{62, 1, "DC"}, std::tuple{68, 25, "DCL"}}) {
        lista.append(
            {QStringLiteral("%1 anterior: RREO 6 e RGF 2").arg(QLatin1String(nome)), kQuadrimestres, 2023,
             2025, Lado{QStringLiteral("ANEXO_RREO_06"), kRreoBimestre, {rreo}, {}, {mais("SALDO_ANT")}},
             Lado{QStringLiteral("ANEXO_RGF_02"), kRgfQuadrimestre, {rgf}, {}, {mais("SALDO_ANTERIOR")}}});
        // Both sides are found from the same closing month: for August, SALDO_BIM comes from
        // bimester 4 and QUAD_2 from four-month period 2.
        lista.append({QStringLiteral("%1 do período: RREO 6 e RGF 2").arg(QLatin1String(nome)),
                      kQuadrimestres, 2023, 2025,
                      Lado{QStringLiteral("ANEXO_RREO_06"), kRreoBimestre, {rreo}, {}, {mais("SALDO_BIM")}},
                      Lado{QStringLiteral("ANEXO_RGF_02"), kRgfQuadrimestre, {rgf}, {}, {mais("QUAD_{Q}")}}});
    }
    return lista;
}

// The pension fund's resources of earlier exercises and its budget reserve,
// in RREO annex 6's additional information and in RREO annex 4's plan with
// reserves.
QList<Identidade> reservaRpps() {
    const QString anexo4 = QStringLiteral("BIMESTRE = :BIMESTRE AND LAYOUT_STN = 'S' AND TIPO_PLANO = 'P'");
    // The annex 4 rows are picked by TIPO_RELATORIO, so their code list stays empty and the
    // selection text takes its place. The columns differ in name too: SALDO_ANT on one side
    // answers to DOT_INICIAL on the other.
    return {
        {QStringLiteral("Recursos do RPPS de exercícios anteriores: RREO 6 e RREO 4"), kMesesPares, 2023,
         2025, Lado{QStringLiteral("ANEXO_RREO_06"), kRreoBimestre, {80}, {}, {mais("SALDO_ANT")}},
         Lado{QStringLiteral("ANEXO_RREO_04"),
              anexo4,
              {},
              QStringLiteral("TIPO_RELATORIO = 'RPPS_ANT'"),
              {mais("DOT_INICIAL")}}},
        {QStringLiteral("Reserva orçamentária do RPPS: RREO 6 e RREO 4"), kMesesPares, 2023, 2025,
         Lado{QStringLiteral("ANEXO_RREO_06"), kRreoBimestre, {82}, {}, {mais("SALDO_ANT")}},
         Lado{QStringLiteral("ANEXO_RREO_04"),
              anexo4,
              {},
              QStringLiteral("TIPO_RELATORIO = 'RPPS_ORC'"),
              {mais("DOT_INICIAL")}}},
    };
}

// Commitments left unpaid at the exercise's close: those of the year in RREO
// annex 1 (both expense sections) and RGF annex 5's consolidated total, and
// those of earlier years in RREO annex 7's total and RGF annex 5.
QList<Identidade> restosAPagar() {
    const Lado rgf5Exerc{QStringLiteral("ANEXO_RGF_05"), kRgf5, {18}, {}, {mais("RESTOS_EMPENHADOS_EXERC")}};
    // December is the sole month here, since the balances compared are those left at the close.
    // Processed commitments are what was liquidated and not paid: with 100 liquidated and 90 paid
    // in row 80, and 50 and 40 in row 169, the left side is 100 - 90 + 50 - 40 = 20.
    return {
        {QStringLiteral("Restos não processados do exercício: RREO 1 e RGF 5"),
         {12},
         2023,
         2025,
         Lado{QStringLiteral("ANEXO_RREO_01"), kRreoBimestre, {80, 169}, {}, {mais("RP_NAO_PROCESSADO")}},
         rgf5Exerc},
        {QStringLiteral("Restos processados do exercício: RREO 1 e RGF 5"),
         {12},
         2023,
         2025,
         Lado{QStringLiteral("ANEXO_RREO_01"),
              kRreoBimestre,
              {80, 169},
              {},
              {mais("DLIQ_ACUMULADA"), menos("DPAG_ACUMULADA")}},
         Lado{QStringLiteral("ANEXO_RGF_05"), kRgf5, {18}, {}, {mais("RESTOS_LIQUIDADOS_EXERC")}}},
        {QStringLiteral("Restos de exercícios anteriores: RREO 7 e RGF 5"),
         {12},
         2023,
         2025,
         Lado{QStringLiteral("ANEXO_RREO_07"),
              QStringLiteral("BIMESTRE = :BIMESTRE"),
              {},
              QStringLiteral("NIVEL_1 = 3 AND TIPO_MODALIDADE = 'SOMA'"),
              {mais("RESTOS_SALDO_TOTAL")}},
         Lado{QStringLiteral("ANEXO_RGF_05"),
              kRgf5,
              {18},
              {},
              {mais("RESTOS_LIQUIDADOS_ANTERIORES"), mais("RESTOS_EMPENHADOS_ANTERIORES")}}},
    };
}

// Figures that cannot be negative: unpaid balances, the RCL and the
// personnel limits, the deficit and the surplus.
QList<Identidade> naoNegativos() {
    // These entries leave out the right side, and that absence is what makes avalia check signs
    // instead of equality. Every value is tested on its own, so unrelated codes and columns can
    // share an entry; their sum has no meaning.
    QList<Identidade> lista = {
        {QStringLiteral("Não negativo: RCL do RREO 3"), kMesesPares, 2023, 2025,
         Lado{QStringLiteral("ANEXO_RREO_03"), kRreo3, {29, 31, 33}, {}, {mais("TOTAL")}}},
        {QStringLiteral("Não negativo: restos a pagar do RGF 5"),
         {12},
         2023,
         2025,
         Lado{QStringLiteral("ANEXO_RGF_05"),
              kRgf5,
              {2, 3, 6, 11, 18},
              {},
              {mais("RESTOS_LIQUIDADOS_ANTERIORES"), mais("RESTOS_LIQUIDADOS_EXERC"),
               mais("RESTOS_EMPENHADOS_ANTERIORES"), mais("RESTOS_EMPENHADOS_EXERC")}}},
        {QStringLiteral("Não negativo: saldos do RREO 7"), kMesesPares, 2023, 2025,
         Lado{QStringLiteral("ANEXO_RREO_07"),
              QStringLiteral("BIMESTRE = :BIMESTRE"),
              {},
              QStringLiteral("NIVEL_1 = 3 AND TIPO_MODALIDADE = 'SOMA'"),
              {mais("RESTOS_PROC_SALDO"), mais("RESTOS_NPROC_SALDO"), mais("RESTOS_SALDO_TOTAL")}}},
        {QStringLiteral("Não negativo: déficit do RREO 1"), kMesesPares, 2023, 2025,
         Lado{QStringLiteral("ANEXO_RREO_01"), kRreoBimestre, {75}, {}, {mais("ACUMULADA")}}},
        {QStringLiteral("Não negativo: superávit do RREO 1"), kMesesPares, 2023, 2025,
         Lado{QStringLiteral("ANEXO_RREO_01"),
              kRreoBimestre,
              {102},
              {},
              {mais("DEMP_ACUMULADA"), mais("DLIQ_ACUMULADA"), mais("DPAG_ACUMULADA")}}},
    };
    for (const char* entidade : {"C", "E", "L"})
        lista.append(
            {QStringLiteral("Não negativo: RCL e limites do RGF 1 (%1)").arg(QLatin1String(entidade)),
             kMesesPares, 2023, 2025,
             Lado{QStringLiteral("ANEXO_RGF_01"),
                  kRgf1.arg(QLatin1String(entidade)),
                  {17, 20, 22, 23, 24},
                  {},
                  {mais("VALOR")}}});
    return lista;
}

} // namespace

// A missing row adds nothing to its side, so two sides without rows would agree at zero; the lists
// are checked first to refuse that. The 1e-9 keeps a difference of 0.99 acceptable when binary
// subtraction leaves it a hair above, while 1.00 still fails.
bool Resultado::confere() const {
    return faltantes.isEmpty() && negativos.isEmpty() && std::abs(diferenca()) <= kTolerancia + 1e-9;
}

QString Resultado::descricao() const {
    // The calls to arg are chained, and each one searches the text already filled in. An
    // identity's name must therefore be free of marks such as %2, or a later value would land
    // inside it. Month 4 of 2023 prints as 04/2023.
    QString texto = QStringLiteral("%1, %2/%3: %4 contra %5, diferença %6")
                        .arg(identidade)
                        .arg(mes, 2, 10, QLatin1Char('0'))
                        .arg(ano)
                        .arg(esquerdo, 0, 'f', 2)
                        .arg(direito, 0, 'f', 2)
                        .arg(diferenca(), 0, 'f', 2);
    if (!faltantes.isEmpty())
        texto += QStringLiteral("; sem linha gravada: ") + faltantes.join(QStringLiteral(", "));
    if (!negativos.isEmpty())
        texto += QStringLiteral("; negativos: ") + negativos.join(QStringLiteral(", "));
    texto += QStringLiteral("; lidas: ") + linhas.join(QStringLiteral(", "));
    return texto;
}

namespace {

// Integer division turns the closing month into the period number: 4 gives 7 / 4 = 1, 8 gives 11 /
// 4 = 2 and 12 gives 15 / 4 = 3. A name without {Q} comes back unchanged.
QString colunaDoPeriodo(const QString& coluna, int mes) {
    QString nome = coluna;
    return nome.replace(QStringLiteral("{Q}"), QString::number((mes + 3) / 4));
}

void ligaPeriodo(dataset::Query& q, const QString& sql, int ano, int mes) {
    // Only the names the period text uses are bound.
    if (sql.contains(u":ANO"))
        q.paramByName(u"ANO").setText(QString::number(ano));
    // The colon in the search matters: BIMESTRE, QUADRIMESTRE and SEMESTRAL all contain the
    // letters MES and would match without it. The month is bound as two-digit text, "04" for
    // April.
    if (sql.contains(u":MES"))
        q.paramByName(u"MES").setText(QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')));
    // Month 4 gives 5 / 2 = 2 and month 12 gives 13 / 2 = 6.
    if (sql.contains(u":BIMESTRE"))
        q.paramByName(u"BIMESTRE").setText(QString::number((mes + 1) / 2));
    if (sql.contains(u":QUADRIMESTRE"))
        q.paramByName(u"QUADRIMESTRE").setText(QString::number((mes + 3) / 4));
}

// Sums one side, noting each value read, each missing row and, for a side
// that cannot be negative, each value below zero.
double somaLado(dataset::Connection& conexao, const Lado& lado, int ano, int mes, bool naoNegativo,
                Resultado& r) {
    // Each code gets its own query, so that a code without a row can be named; one query over all
    // codes would hide the gap in the sum. The two lists run in parallel, the label at an index
    // describing the condition at the same index.
    QStringList selecoes;
    QStringList rotulos;
    for (int codigo : lado.codigos) {
        selecoes.append(QStringLiteral("CODIGO = %1").arg(codigo));
        rotulos.append(QString::number(codigo));
    }
    if (!lado.selecao.isEmpty()) {
        selecoes.append(lado.selecao);
        rotulos.append(lado.selecao);
    }
    double soma = 0;
    for (int i = 0; i < selecoes.size(); ++i) {
        // The columns are selected in the order of lado.colunas, which is what lets the reading
        // loop use one index for both the field and its sign. The aliases C0, C1 and so on come
        // from the list's size before each append, and a null counts as zero.
        QStringList colunas;
        for (const Coluna& c : lado.colunas)
            colunas.append(QStringLiteral("COALESCE(%1, 0) AS C%2")
                               .arg(colunaDoPeriodo(c.nome, mes))
                               .arg(colunas.size()));
        // Table, period and selection are constants of the identity table;
        // the period's values are bound.
        const QString sql =
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 AND %4")
                .arg(colunas.join(QStringLiteral(", ")), lado.tabela, lado.periodo, selecoes.at(i));
        dataset::Query q(conexao);
        q.setSql(sql);
        ligaPeriodo(q, sql, ano, mes);
        q.open();
        // The gap is recorded and the other codes are still read, so one run reports all the
        // missing rows. The record alone makes confere fail, whatever the sums are.
        if (q.isEmpty()) {
            r.faltantes.append(QStringLiteral("%1 %2").arg(lado.tabela, rotulos.at(i)));
            continue;
        }
        // A selection may match several rows, and all of them enter the sum and the list of lines
        // read.
        for (q.first(); !q.eof(); q.next())
            for (int c = 0; c < lado.colunas.size(); ++c) {
                const double valor = q.field(c).asFloat();
                const QString nome = colunaDoPeriodo(lado.colunas.at(c).nome, mes);
                r.linhas.append(QStringLiteral("%1 %2 %3 = %4")
                                    .arg(lado.tabela, rotulos.at(i), nome)
                                    .arg(valor, 0, 'f', 2));
                // The stored value is tested, before the column's sign is applied. The margin of
                // half a cent ignores noise: -0.004 passes and -0.01 is reported.
                if (naoNegativo && valor < -0.005)
                    r.negativos.append(QStringLiteral("%1 %2 %3").arg(lado.tabela, rotulos.at(i), nome));
                soma += lado.colunas.at(c).sinal * valor;
            }
    }
    return soma;
}

} // namespace

Resultado avalia(dataset::Connection& conexao, const Identidade& identidade, int ano, int mes) {
    Resultado r;
    r.identidade = identidade.nome;
    r.ano = ano;
    r.mes = mes;
    // The missing right side is the only mark of a sign check. Where a right side exists, negative
    // values are legitimate on both sides and are not recorded.
    const bool naoNegativo = !identidade.direito.has_value();
    // The left side goes first so that the lines read are listed in the order of the identity's
    // title.
    r.esquerdo = somaLado(conexao, identidade.esquerdo, ano, mes, naoNegativo, r);
    if (identidade.direito)
        r.direito = somaLado(conexao, *identidade.direito, ano, mes, false, r);
    else
        r.direito = r.esquerdo; // only the sign is checked
    return r;
}

// Both year limits are inclusive. An identity checked at the four-month closes adds three results,
// one per month, and a year that no identity covers gives an empty list.
QList<Resultado> avaliaTodas(dataset::Connection& conexao, const QList<Identidade>& identidades, int ano) {
    QList<Resultado> resultados;
    for (const Identidade& i : identidades) {
        if (ano < i.anoInicial || ano > i.anoFinal)
            continue;
        for (int mes : i.meses)
            resultados.append(avalia(conexao, i, ano, mes));
    }
    return resultados;
}

const QList<Identidade>& identidadesNacionais() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // It uses the string constants at the top, which another file's static initializer could find
    // not yet constructed; call it once main has started.
    static const QList<Identidade> lista = [] {
        QList<Identidade> l = rcl();
        l += dividaLiquida();
        l += reservaRpps();
        l += restosAPagar();
        l += naoNegativos();
        return l;
    }();
    return lista;
}

} // namespace zuvera::test::identidades
