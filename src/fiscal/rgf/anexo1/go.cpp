#include "fiscal/rgf/anexo1/consultas.h"
#include "fiscal/rgf/anexo1/estaduais.h"
#include "fiscal/rgf/anexo1/regras.h"

// The GO state layout of RGF annex 1, 2019 to 2022: a condensed expense
// block (active staff, inactive staff and outsourcing as single lines) with
// four exclusions, from 2022 with the deductions of the RCL. The conditions
// are program constants; the month, entity and dates are bound.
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

QString embrulha(const QString& condicao) {
    return QStringLiteral(" AND (") + condicao + QStringLiteral(") ");
}

const QString kApuracao = QStringLiteral(" AND B.DT_APURACAO < :DATA_APURACAO ");

const QString kNada = QStringLiteral("B.CATEC LIKE '-1' ");

AnnexStatement getFiltro2019GO(const AnexoRgf1Run& run, int linha, bool atual, const QString& filtroAno,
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
                      liquidacoes(forma(2019), embrulha(condicao), filtroAno, run.filtroEmpresa,
                                  linha == 8 ? kApuracao : QString()),
                      mes);
}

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

AnnexStatement getFiltro2020GO(const AnexoRgf1Run& run, int linha, bool atual, const QString& filtroAno,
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
                      liquidacoes(formaGO(false), embrulha(condicao), filtroAno, run.filtroEmpresa,
                                  linha == 8 ? kApuracao : QString()),
                      mes);
}

AnnexStatement getFiltro2022GO(const AnexoRgf1Run& run, int linha, bool, const QString& filtroAno,
                               const QString& mes) {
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
    return declaracao(run,
                      liquidacoes(formaGO(true), embrulha(condicao), filtroAno, run.filtroEmpresa,
                                  linha == 8 ? kApuracao : QString()),
                      mes);
}

} // namespace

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
        };
        r.somas = {
            {QStringLiteral("SetSomaLinhas2019GO"),
             {{1, QStringLiteral("2+3+4+")}, {5, QStringLiteral("6+7+8+9+")}, {10, QStringLiteral("1+5-")}}}};
        r.filtros = {
            {QStringLiteral("GetFiltro2019GO"), getFiltro2019GO},
            {QStringLiteral("GetFiltro2020GO"), getFiltro2020GO},
            {QStringLiteral("GetFiltro2022GO"), getFiltro2022GO},
        };
        return r;
    }();
    return regras;
}

} // namespace zuvera::fiscal::rgf
