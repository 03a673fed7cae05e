/*
 * Turns an exercise of the GO layout into printed rows, sum formulas and the SQL that fetches the
 * amounts. regrasGO() publishes them under builder names, which the dispatch tables of linhas.cpp
 * choose by exercise. The row tables are chained: 2020 edits a copy of 2019, 2023 one of 2020 and
 * 2025 one of 2023, so a change to an early table reaches the later ones. The line code links the
 * rows, the sums and the switches. Each filter builder turns a code into an element condition and
 * hands it to declaracao() with the query form.
 */
#include "fiscal/rgf/anexo1/consultas.h"
#include "fiscal/rgf/anexo1/estaduais.h"
#include "fiscal/rgf/anexo1/regras.h"

// The GO state layout of RGF annex 1, 2019 to 2025: a condensed expense
// block (active staff, inactive staff and outsourcing as single lines) with
// four exclusions, from 2022 with the deductions of the RCL, from 2025 with
// the DTP among the expense lines and the outsourcing phased in. The
// conditions and factors are program constants; the month, entity and
// dates are bound.
namespace zuvera::fiscal::rgf {

using namespace regras;

namespace {

const QList<LinhaEstadual>& linhas2019() {
    static const QList<LinhaEstadual> t = {
        {1, 1, 0, 0, "SOMA", "1", "DESPESA BRUTA COM PESSOAL(I)"},
        {2, 1, 1, 0, "SQL", "1", "    Pessoal Ativo"},
        {3, 1, 2, 0, "SQL", "1", "    Pessoal Inativo e Pensionistas"},
        {4, 1, 3, 0, "SQL", "1",
         "    Outras despesas de pessoal decorrentes de contratos de terceirização (§1º do art. 18 da LRF)"},
        {5, 2, 0, 0, "SOMA", "1", "DESPESAS NÃO COMPUTADAS (II) (§1º do art. 19 da LRF)"},
        {6, 2, 1, 0, "SQL", "1", "    Indenizações por Demissão e Incentivos à Demissão Voluntária"},
        {7, 2, 2, 0, "SQL", "1", "    Decorrentes de Decisão Judicial"},
        {8, 2, 3, 0, "SQL", "1", "    Despesas de Exercícios Anteriores"},
        {9, 2, 4, 0, "SQL", "1", "    Inativos e Pensionistas com Recursos Vinculados"},
        {10, 3, 0, 0, "SOMA", "2", "DESPESA LÍQUIDA COM PESSOAL (III) = (I-II)"},
        {0, 0, 0, 0, "MES", "1", "MESES"},
        {11, 1, 0, 0, "SOMA", "1", "RECEITA CORRENTE LÍQUIDA - RCL (IV)"},
        {12, 4, 0, 0, "SOMA", "2", "DESPESA TOTAL COM PESSOAL - DTP (V) = (III a + III b)"},
        {13, 5, 0, 0, "SOMA", "3", "LIMITE MÁXIMO (VI) (incisos I, II e III, art. 20 da LRF)"},
        {14, 6, 0, 0, "SOMA", "4",
         "LIMITE PRUDENCIAL (VII) =  (0,95 x VI) (parágrafo único do art. 22 da LRF)"},
        {15, 7, 0, 0, "SOMA", "5",
         "LIMITE DE ALERTA (VIII) =  (0,90 x VI) (inciso II do §1º do art. 59 da LRF)"},
    };
    return t;
}

// Works on copies, so the static 2019 table stays as it is. With deducoes set, rows 16 to 18 go in
// right after row 11, which gives the order 11, 16, 17, 18, 12. The older codes do not move, so
// sums and filters still fit.
QList<LinhaEstadual> linhas2020(bool deducoes) {
    QList<LinhaEstadual> t;
    for (LinhaEstadual x : linhas2019()) {
        switch (x.codigo) {
        case 12:
            x.descricao = "DESPESA TOTAL COM PESSOAL - DTP (VIII) = (III a + III b)";
            break;
        case 13:
            x.descricao = "LIMITE MÁXIMO (IX) (incisos I, II e III, art. 20 da LRF)";
            break;
        case 14:
            x.descricao = "LIMITE PRUDENCIAL (X) =  (0,95 x VIII) (parágrafo único do art. 22 da LRF)";
            break;
        case 15:
            x.descricao = "LIMITE DE ALERTA (XI) =  (0,90 x VIII) (inciso II do §1º do art. 59 da LRF)";
            break;
        default:
            break;
        }
        t.append(x);
        if (x.codigo == 11 && deducoes) {
            t.append({16, 2, 0, 0, "SOMA", "1",
                      "(-) Transferências obrigatórias da União relativas às emendas individuais (art. "
                      "166-A, § 1º, "
                      "da CF) (V) "});
            t.append({17, 3, 0, 0, "SOMA", "1",
                      "(-) Transferências obrigatórias da União relativas às emendas de bancada (art. 166, § "
                      "16 da "
                      "CF) (VI)"});
            t.append({18, 4, 0, 0, "SOMA", "1",
                      "RECEITA CORRENTE LÍQUIDA AJUSTADA PARA CÁLCULO DOS LIMITES DA DESPESA COM PESSOAL "
                      "(VII) = (IV "
                      "- V - VI)"});
        }
    }
    return t;
}

// 2023 and 2024: the 2022 rows with the health agents' deduction (19).
QList<LinhaEstadual> linhas2023() {
    // Keeps the 2020 rows up to the RCL and lists what follows afresh, with the first level
    // running from 2 to 9. The DTP, for example, goes from level 4 to level 6 but is still code
    // 12.
    QList<LinhaEstadual> t;
    for (LinhaEstadual x : linhas2020(false)) {
        if (x.codigo == 6)
            x.descricao = "    Indenizações por Demissão e Incentivos à Demissão Voluntária e Deduções "
                          "Constitucionais";
        if (x.codigo >= 12)
            continue; // the DTP and the limits follow the adjusted RCL
        t.append(x);
        // Row 11 triggers the whole end of the section: without it the deductions, the DTP and the
        // limits would all be missing.
        if (x.codigo == 11) {
            t.append({16, 2, 0, 0, "SOMA", "1",
                      "(-) Transferências obrigatórias da União relativas às emendas individuais (art. "
                      "166-A, § 1º, da CF) (V) "});
            t.append({17, 3, 0, 0, "SOMA", "1",
                      "(-) Transferências obrigatórias da União relativas às emendas de bancada (art. 166, § "
                      "16 da CF) (VI)"});
            t.append(
                {19, 4, 0, 0, "SOMA", "1",
                 "(-) Transferências obrigatórias da União relativas aos agentes comunitários de saúde e "
                 "combate às endemias (art. 1º, § 11, da EC 120/2022) (VII)"});
            t.append({18, 5, 0, 0, "SOMA", "1",
                      "RECEITA CORRENTE LÍQUIDA AJUSTADA PARA CÁLCULO DOS LIMITES DA DESPESA COM PESSOAL "
                      "(VIII) = (IV - V - VI - VII)"});
            t.append({12, 6, 0, 0, "SOMA", "2", "DESPESA TOTAL COM PESSOAL - DTP (VIII) = (III a + III b)"});
            t.append({13, 7, 0, 0, "SOMA", "3", "LIMITE MÁXIMO (IX) (incisos I, II e III, art. 20 da LRF)"});
            t.append({14, 8, 0, 0, "SOMA", "4",
                      "LIMITE PRUDENCIAL (X) =  (0,95 x VIII) (parágrafo único do art. 22 da LRF)"});
            t.append({15, 9, 0, 0, "SOMA", "5",
                      "LIMITE DE ALERTA (XI) =  (0,90 x VIII) (inciso II do §1º do art. 59 da LRF)"});
        }
    }
    return t;
}

// 2025: the DTP closes the expense block; the RCL section holds the RCL,
// the DTP's share of it and the limits.
QList<LinhaEstadual> linhas2025() {
    QList<LinhaEstadual> t;
    for (LinhaEstadual x : linhas2023()) {
        switch (x.codigo) {
        case 1:
            x.descricao = "DESPESA BRUTA COM PESSOAL (I)";
            break;
        case 5:
            x.descricao = "DESPESAS NÃO COMPUTADAS (§1º do art. 19 da LRF) (II)";
            break;
        case 7:
            x.descricao = "    Decorrentes de Decisão Judicial de período anterior ao da apuração";
            break;
        case 8:
            x.descricao = "    Despesas de Exercícios Anteriores de período anterior ao da apuração";
            break;
        default:
            break;
        }
        // The lower bound drops the "MES" row, code 0, which is added again below, after the DTP.
        // If it passed here, the DTP would fall in the RCL section, because linhasDaTabela()
        // changes section at that row.
        if (x.codigo >= 1 && x.codigo <= 10)
            t.append(x);
    }
    t.append({12, 4, 0, 0, "SOMA", "2", "DESPESA TOTAL COM PESSOAL - DTP (IV) = (IIIa+IIIb)"});
    t.append({0, 0, 0, 0, "MES", "1", "MESES"});
    t.append({11, 1, 0, 0, "SOMA", "1", "RECEITA CORRENTE LÍQUIDA - RCL (V)"});
    t.append(
        {20, 2, 0, 0, "SOMA", "1", "% do DESPESA TOTAL COM PESSOAL - DTP sobre a RCL (VI) = (IV/V )*100"});
    t.append({13, 3, 0, 0, "SOMA", "3", "LIMITE MÁXIMO (incisos I, II e III, art. 20 da LRF)"});
    t.append({14, 4, 0, 0, "SOMA", "4", "LIMITE PRUDENCIAL (parágrafo único do art. 22 da LRF)"});
    t.append({15, 5, 0, 0, "SOMA", "5", "LIMITE DE ALERTA (inciso II do §1º do art. 59 da LRF)"});
    return t;
}

// Many conditions have an OR at their top level. AND binds tighter, so without the parentheses the
// other filters would reach one branch alone: in x AND a OR b, the b part escapes x.
QString embrulha(const QString& condicao) {
    return QStringLiteral(" AND (") + condicao + QStringLiteral(") ");
}

const QString kApuracao = QStringLiteral(" AND B.DT_APURACAO < :DATA_APURACAO ");

// Stands in for codes that have no SQL of their own, such as the sum rows. It matches just an
// element equal to '-1' and keeps the text inside embrulha()'s parentheses valid.
const QString kNada = QStringLiteral("B.CATEC LIKE '-1' ");

DeclaracaoRgf1 getFiltro2019GO(const AnexoRgf1Run& run, int linha, bool atual, const QString& filtroAno,
                               const QString& mes) {
    const auto nacional = [&](int n) { return condicaoNacional2019(run, n, atual); };
    QString condicao;
    switch (linha) {
    case 2:
        condicao = ou({nacional(3), nacional(4), nacional(5)});
        if (!atual)
            // The exclusions of line 3 apply to the whole: they also leave
            // out 3.1.__.92.05 and 3.1.__.92.13 of the other two lists.
            condicao =
                e({condicao, naoElementos({QStringLiteral("3.1.__.92.01"), QStringLiteral("3.1.__.92.03"),
                                           QStringLiteral("3.1.__.92.05"), QStringLiteral("3.1.__.92.13"),
                                           QStringLiteral("3.1.__.92.59")})});
        break;
    case 3:
        condicao = ou({nacional(7), nacional(8), nacional(9)});
        break;
    case 4:
        condicao = e({elementos(TERC()), QStringLiteral("B.CATEC NOT LIKE '3.1.__.34.03%'")});
        break;
    case 6:
    case 7:
    case 8:
    case 9:
        condicao = nacional(linha + 6);
        break;
    default:
        condicao = kNada;
        break;
    }
    return declaracao(run,
                      PartesLiquidacoes{forma(2019), embrulha(condicao), filtroAno, run.filtroEmpresa,
                                        linha == 8 ? kApuracao : QString()},
                      mes);
}

// Adapts the general 2020 form. The pairs give a column or prefix and its counterpart under other
// aliases, for settled and for committed amounts. The 2022 variant has no FONTE_STN pair, and the
// conditions in condicao2022() name no such column.
FormaConsulta formaGO(bool de2022) {
    FormaConsulta f = forma(2020);
    f.extraFixo = false;
    f.excluiAnoAnterior = false;
    f.embrulhaSoPreenchido = false;
    if (de2022) {
        f.liquidadas = {{"B.", "Z."}, {"C.EMPRESA", "Y.EMPRESA"}};
        f.empenhadas = {{"B.", "A."}};
    } else {
        f.liquidadas = {{"B.", "Z."}, {"C.FONTE_STN", "Z.FONTE_STN"}, {"C.EMPRESA", "Y.EMPRESA"}};
        f.empenhadas = {{"B.", "A."}, {"C.FONTE_STN", "A.FONTE_STN"}};
    }
    return f;
}

DeclaracaoRgf1 getFiltro2020GO(const AnexoRgf1Run& run, int linha, bool atual, const QString& filtroAno,
                               const QString& mes) {
    const auto comum = [&](int filtro) {
        return TdmMontaAnexoRgf1::filtrosComuns(run, 2020, filtro, atual).comum;
    };
    QString condicao;
    switch (linha) {
    case 2:
        condicao = ou({comum(1), comum(2), comum(3)});
        break;
    case 3:
        condicao = ou({comum(4), comum(5), comum(6)});
        break;
    case 4:
        // The two passes differ in one test: the current one also leaves out 3.3.__.34.03. The
        // inclusions read CATEC_STN and fall back on CATEC when it is null, while the exclusions
        // look at CATEC alone.
        condicao = atual ? QStringLiteral(
                               " (((COALESCE(B.CATEC_STN, B.CATEC) LIKE '3.3.__.34%') OR "
                               "(COALESCE(B.CATEC_STN, B.CATEC) LIKE '3.3.90.92.34%')) AND (B.CATEC NOT LIKE "
                               "'3.1.__.34.03%') AND (B.CATEC NOT LIKE '3.3.__.34.03%')) ")
                         : QStringLiteral(
                               " (((COALESCE(B.CATEC_STN, B.CATEC) LIKE '3.3.__.34%') OR "
                               "(COALESCE(B.CATEC_STN, B.CATEC) LIKE '3.3.90.92.34%')) AND (B.CATEC NOT LIKE "
                               "'3.1.__.34.03%')) ");
        break;
    case 6:
    case 7:
    case 8:
    case 9:
        condicao = comum(linha + 2);
        break;
    default:
        condicao = kNada;
        break;
    }
    return declaracao(run,
                      PartesLiquidacoes{formaGO(false), embrulha(condicao), filtroAno, run.filtroEmpresa,
                                        linha == 8 ? kApuracao : QString()},
                      mes);
}

// The element conditions of 2022, which 2023 and 2024 keep but for line 6
// and 2025 keeps in the previous exercise's pass.
QString condicao2022(int linha) {
    QString condicao;
    switch (linha) {
    case 2:
        condicao = QStringLiteral("B.CATEC LIKE '3.1%' AND B.CATEC NOT like '3.1.__.13.04%' AND B.CATEC NOT "
                                  "like '3.1.__.34.03%' AND not (( "
                                  "B.CATEC  like '3.1.__.01%' or B.CATEC  like '3.1.__.03%' or B.CATEC  like "
                                  "'3.1.__.05%' or B.CATEC  like "
                                  "'3.1.__.08%' or B.CATEC  like '3.1.__.09%' or B.CATEC  like '3.1.__.91%' "
                                  "or B.CATEC  like '3.1.__.92%' or "
                                  "B.CATEC  like '3.1.__.94%') and C.EMPRESA in (select Z.EMPRESA from "
                                  "TABEMPRESA Z where Z.TIPO = 8))  ");
        break;
    case 3:
        condicao = QStringLiteral("((B.CATEC LIKE '3.1.__.13.04%' OR B.CATEC LIKE '3.3.__.97%') OR ((    "
                                  "B.CATEC  LIKE '3.1.__.01%' OR "
                                  "B.CATEC  LIKE '3.1.__.03%' OR B.CATEC  LIKE '3.1.__.08%' OR B.CATEC  LIKE "
                                  "'3.1.__.09%' OR B.CATEC  LIKE "
                                  "'3.1.__.91%' OR B.CATEC  LIKE '3.1.__.92%' OR B.CATEC  LIKE '3.1.__.94%') "
                                  "AND C.EMPRESA IN (select "
                                  "Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 8))) ");
        break;
    case 4:
        condicao = QStringLiteral(" (B.CATEC LIKE '3.3.__.34%') AND (B.CATEC NOT LIKE '3.3.__.34.03%') ");
        break;
    case 6:
        condicao = QStringLiteral(" B.CATEC LIKE '3.1.__.94%' AND C.EMPRESA NOT IN (select Z.EMPRESA from "
                                  "TABEMPRESA Z where Z.TIPO = 8) ");
        break;
    case 7:
        condicao = QStringLiteral(" B.CATEC LIKE '3.1.__.91%' ");
        break;
    case 8:
        condicao = QStringLiteral(" B.CATEC LIKE '3.1.__.92%' ");
        break;
    case 9:
        condicao = QStringLiteral("((B.CATEC LIKE '3.3.91.97%') OR ((B.CATEC LIKE '3.1.__.01%' OR ((B.CATEC "
                                  "LIKE '3.1.__.03%') and (NOT "
                                  "B.CATEC LIKE '3.1.__.03.02%')) OR B.CATEC LIKE '3.1.__.05%' OR B.CATEC "
                                  "LIKE '3.1.__.08%' OR B.CATEC LIKE "
                                  "'3.1.__.09%' OR B.CATEC LIKE '3.1.__.91%' OR B.CATEC LIKE '3.1.__.92%' OR "
                                  "B.CATEC LIKE '3.1.__.94%') AND "
                                  "C.EMPRESA IN (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 8))) ");
        break;
    default:
        condicao = kNada;
        break;
    }
    return condicao;
}

// The unnamed flag is ignored, as both passes use the same conditions. It stays in the signature
// because the builders listed in regrasGO() must be interchangeable.
DeclaracaoRgf1 getFiltro2022GO(const AnexoRgf1Run& run, int linha, bool, const QString& filtroAno,
                               const QString& mes) {
    return declaracao(run,
                      PartesLiquidacoes{formaGO(true), embrulha(condicao2022(linha)), filtroAno,
                                        run.filtroEmpresa, linha == 8 ? kApuracao : QString()},
                      mes);
}

// From 2023 the subtracted settlements of the "RE" row also read the source
// and resource link of their own budget line.
const FormaConsulta& formaGO2023() {
    static const FormaConsulta f = [] {
        FormaConsulta r = formaGO(true);
        r.liquidadas = {{"B.", "Z."},
                        {"C.EMPRESA", "Y.EMPRESA"},
                        {"C.FONCODIGO", "Y.FONCODIGO"},
                        {"C.VINGRUPO", "Y.VINGRUPO"},
                        {"C.FONGRUPO", "Y.FONGRUPO"}};
        return r;
    }();
    return f;
}

const QString kPrevidencia =
    QStringLiteral("C.EMPRESA IN (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 8)");
const QString kForaPrevidencia =
    QStringLiteral("C.EMPRESA NOT IN (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 8)");

// A payment from a source and resource link. A budget line or commitment
// without them is paid with no pair, so it stays on the lines that leave
// the pairs out.
QString pago(const char* fonte, const char* vinculo) {
    // COALESCE matters most under NOT. Comparing a null gives unknown, and NOT unknown is still
    // unknown, so a plain comparison would drop rows without a source from the lines that exclude
    // a pair. With it the test is plainly false and its NOT true. The source comes from C, the
    // link from B.
    return QStringLiteral("(COALESCE(C.FONCODIGO, '') = '%1' AND COALESCE(B.VINGRUPO, '') = '%2')")
        .arg(QLatin1String(fonte), QLatin1String(vinculo));
}

// The nursing floor ('07','012'), the health agents ('95','091') and the
// education pay ('07','097') of linked transfers.
QString pagoVinculado() {
    // The outer parentheses let a caller put NOT in front of the whole list; otherwise it would
    // negate the first pair alone.
    return u'(' + ou({pago("07", "012"), pago("07", "097"), pago("95", "091")}) + u')';
}

QString condicao2023(int linha) {
    if (linha != 6)
        return condicao2022(linha);
    return QStringLiteral(" (B.CATEC LIKE '3.1.__.94%' AND ") + kForaPrevidencia +
           QStringLiteral(") OR (B.CATEC LIKE '3.1%' AND (") + pago("07", "012") + QStringLiteral(" OR ") +
           pago("95", "091") +
           QStringLiteral(" OR (COALESCE(C.FONGRUPO, '') = '1' AND COALESCE(C.FONCODIGO, '') = '07' AND "
                          "COALESCE(B.VINGRUPO, '') = '097'))) ");
}

DeclaracaoRgf1 getFiltro2023GO(const AnexoRgf1Run& run, int linha, bool, const QString& filtroAno,
                               const QString& mes) {
    return declaracao(run,
                      PartesLiquidacoes{formaGO2023(), embrulha(condicao2023(linha)), filtroAno,
                                        run.filtroEmpresa, linha == 8 ? kApuracao : QString()},
                      mes);
}

// The current exercise's conditions of 2025.
QString condicao2025(int linha) {
    switch (linha) {
    case 3:
        return QStringLiteral(
                   "((B.CATEC LIKE '3.1.__.13.04%' OR B.CATEC LIKE '3.3.__.97%' OR B.CATEC LIKE "
                   "'3._.__.86%') OR ((B.CATEC LIKE '3.1.__.01%' OR B.CATEC LIKE '3.1.__.03%' OR "
                   "B.CATEC LIKE '3.1.__.08%' OR B.CATEC LIKE '3.1.__.09%' OR B.CATEC LIKE "
                   "'3.1.__.91%' OR B.CATEC LIKE '3.1.__.92%' OR B.CATEC LIKE '3.1.__.94%') AND ") +
               kPrevidencia + QStringLiteral(")) ");
    case 4:
        return QStringLiteral(
            " (B.CATEC LIKE '3.1.__.34%' AND B.CATEC NOT LIKE '3.1.__.34.01%' AND B.CATEC NOT "
            "LIKE '3.1.__.34.02%') OR (B.CATEC LIKE '3.3.__.34%') OR (B.CATEC LIKE "
            "'3._.__.85.01%') ");
    case 6:
        return QStringLiteral(" (B.CATEC LIKE '3.1.__.94%' AND ") + kForaPrevidencia +
               QStringLiteral(") OR ((B.CATEC LIKE '3.1%' OR B.CATEC LIKE '3.3.__.34%') AND (") +
               pago("07", "012") + QStringLiteral(" OR ") + pago("95", "091") +
               QStringLiteral(")) OR (B.CATEC LIKE '3.1.__.11%' AND ") + pago("07", "097") +
               QStringLiteral(") ");
    case 7:
        return QStringLiteral(" (B.CATEC LIKE '3.1.__.91%' OR B.CATEC LIKE '3.3.90.91%') AND ") +
               kForaPrevidencia + QStringLiteral(" AND NOT ") + pagoVinculado() + u' ';
    case 8:
        return QStringLiteral(" B.CATEC LIKE '3.1.__.92%' AND ") + kForaPrevidencia +
               QStringLiteral(" AND NOT ") + pagoVinculado() + u' ';
    case 9:
        // Mind the scope of the tests: NOT 77/000 limits 01.01 and 03.01 alone, the TIPO 8 test
        // covers the whole first list, and the linked pairs are excluded just for element 97 of
        // 3.3.90 and 3.3.91.
        return QStringLiteral("(((((B.CATEC LIKE '3.1.__.01.01%' OR B.CATEC LIKE '3.1.__.03.01%') AND NOT ") +
               pago("77", "000") +
               QStringLiteral(") OR B.CATEC LIKE '3.1.__.05%' OR B.CATEC LIKE '3.1.__.08%' OR B.CATEC LIKE "
                              "'3.1.__.09%' OR B.CATEC LIKE '3.1.__.91%' OR B.CATEC LIKE '3.1.__.92%' OR "
                              "B.CATEC LIKE '3.1.__.94%' OR B.CATEC LIKE '3._.__.86%') AND ") +
               kPrevidencia +
               QStringLiteral(") OR ((B.CATEC LIKE '3.3.90.97%' OR B.CATEC LIKE '3.3.91.97%') AND NOT ") +
               pagoVinculado() + QStringLiteral(")) ");
    default:
        return condicao2023(linha);
    }
}

// The amount lines 4 and 6 count: the outsourcing of 3._.__.34.03 at the
// exercise's phase-in factor and the education pay of linked transfers at
// eight tenths.
QString valorFaseado(int ano) {
    return QStringLiteral("CASE WHEN B.CATEC LIKE '3._.__.34.03%' THEN  A.VADEM*") +
           TdmMontaAnexoRgf1::RETORNA_FATOR(ano) +
           QStringLiteral(
               " WHEN B.CATEC LIKE '3.1.__.11%' AND C.FONCODIGO = '07' AND B.VINGRUPO = '097' THEN "
               " A.VADEM*0.8  ELSE A.VADEM END");
}

DeclaracaoRgf1 getFiltro2025GO(const AnexoRgf1Run& run, int linha, bool atual, const QString& filtroAno,
                               const QString& mes) {
    const QString condicao = atual ? condicao2025(linha) : condicao2023(linha);
    // The previous pass asks for its own exercise's factor: in a 2025 run that is 2024, whose
    // factor is 1, so subitem 34.03 is not reduced there.
    const QString valor =
        linha == 4 || linha == 6 ? valorFaseado(atual ? run.ano : run.ano - 1) : QStringLiteral("A.VADEM");
    return declaracao(run,
                      PartesLiquidacoes{formaGO2023(), embrulha(condicao), filtroAno, run.filtroEmpresa,
                                        linha == 8 ? kApuracao : QString(), valor},
                      mes);
}

} // namespace

// Built on the first call and kept for the life of the program, so the reference stays valid. The
// names must match those in the dispatch tables of linhas.cpp letter for letter, or the lookup
// finds nothing.
const RegrasEstaduais& regrasGO() {
    static const RegrasEstaduais regras = [] {
        RegrasEstaduais r;
        r.linhas = {
            {QStringLiteral("SetLinhasRelatorio2019GO"),
             [](const AnexoRgf1Run&) { return linhasDaTabela(linhas2019()); }},
            {QStringLiteral("SetLinhasRelatorio2020GO"),
             [](const AnexoRgf1Run&) { return linhasDaTabela(linhas2020(false)); }},
            {QStringLiteral("SetLinhasRelatorio2022GO"),
             [](const AnexoRgf1Run&) { return linhasDaTabela(linhas2020(true)); }},
            {QStringLiteral("SetLinhasRelatorio2023GO"),
             [](const AnexoRgf1Run&) { return linhasDaTabela(linhas2023()); }},
            {QStringLiteral("SetLinhasRelatorio2025GO"),
             [](const AnexoRgf1Run&) { return linhasDaTabela(linhas2025()); }},
        };
        r.somas = {
            {QStringLiteral("SetSomaLinhas2019GO"),
             {{1, QStringLiteral("2+3+4+")}, {5, QStringLiteral("6+7+8+9+")}, {10, QStringLiteral("1+5-")}}}};
        r.filtros = {
            {QStringLiteral("GetFiltro2019GO"), getFiltro2019GO},
            {QStringLiteral("GetFiltro2020GO"), getFiltro2020GO},
            {QStringLiteral("GetFiltro2022GO"), getFiltro2022GO},
            {QStringLiteral("GetFiltro2023GO"), getFiltro2023GO},
            {QStringLiteral("GetFiltro2025GO"), getFiltro2025GO},
        };
        return r;
    }();
    return regras;
}

} // namespace zuvera::fiscal::rgf
