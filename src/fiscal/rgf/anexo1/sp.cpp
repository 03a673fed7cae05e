#include "fiscal/rgf/anexo1/consultas.h"
#include "fiscal/rgf/anexo1/estaduais.h"
#include "fiscal/rgf/anexo1/regras.h"

// The SP state layout of RGF annex 1, 2019 to 2025: the court's eleven
// expense items, its exclusions and net total, with conditions on the
// commitment's own classification (B.CATEC) by families of modalities, and
// the ledger statements of the inactive staff, the unpaid commitments
// settled and the chamber's executed amounts. The month, the entity and the
// years are bound; every list is a constant of the program.
namespace zuvera::fiscal::rgf {

using namespace regras;

namespace {

// Modalities: the coding up to August 2020, the coding from September 2020
// (which keeps the old codes) and the seven of 2023 on.
const QStringList kAntiga = {QStringLiteral("90"), QStringLiteral("95"), QStringLiteral("96")};
const QStringList kNova = {QStringLiteral("90"), QStringLiteral("95"), QStringLiteral("96"),
                           QStringLiteral("71"), QStringLiteral("72"), QStringLiteral("73"),
                           QStringLiteral("74")};
const QStringList& M7() {
    return kNova;
}
const QStringList kSo90 = {QStringLiteral("90")};

QStringList l(std::initializer_list<const char*> itens) {
    QStringList r;
    for (const char* i : itens)
        r.append(QString::fromLatin1(i));
    return r;
}

// The patterns grupo.m.resto for each modality m.
QStringList fam(const QStringList& mods, const QString& resto, const QString& grupo = QStringLiteral("3.1")) {
    QStringList r;
    for (const QString& m : mods)
        r.append(grupo + u'.' + m + u'.' + resto);
    return r;
}

QStringList fams(const QStringList& mods, const QStringList& restos,
                 const QString& grupo = QStringLiteral("3.1")) {
    QStringList r;
    for (const QString& resto : restos)
        r += fam(mods, resto, grupo);
    return r;
}

QString proprios(const QStringList& padroes) {
    QStringList r;
    for (const QString& p : padroes)
        r.append(elementoProprio(p));
    return ou(r);
}

QString exato(const QString& p) {
    return QStringLiteral("B.CATEC LIKE '%1'").arg(p);
}

const QString kNada = QStringLiteral("B.CATEC LIKE '-1' ");
const QString kTipo8 = QStringLiteral("C.EMPRESA in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 8)");

// ---------------------------------------------------------------------------
// Lines and sums

const QList<LinhaEstadual>& linhas2019() {
    static const QList<LinhaEstadual> t = {
        {1, 1, 1, 0, "SQL", "1", "Venctos.e Vantagens Fixas - Pessoal ativo"},
        {2, 1, 2, 0, "SQL", "1", "Contratação Temporária"},
        {3, 1, 3, 0, "SQL", "1", "Terceirização de Mão-de-Obra (art.18, pár.1º da L.R.F.)"},
        {4, 1, 4, 0, "SQL", "1", "Remuneração de Agentes Políticos"},
        {5, 1, 5, 0, "SQL", "1", "Encargos Sociais"},
        {6, 1, 6, 0, "SQL", "1", "Inativos, Pensionistas e Outros Benefícios Previdênciários"},
        {7, 1, 7, 0, "SQL", "1", "Outros Benefícios Assistênciais"},
        {8, 1, 8, 0, "SQL", "1", "Outras Despesas e Obrigações (variáveis)"},
        {9, 1, 9, 0, "SQL", "1", "Despesas de Exerc.Anteriores"},
        {10, 1, 10, 0, "SQL", "1", "Sentenças Judiciais"},
        {11, 1, 11, 0, "SQL", "1", "Indenizações e Restituições Trabalhistas"},
        {12, 1, 12, 0, "SOMA", "2", "  SUBTOTAL ( I )"},
        {13, 2, 1, 0, "SQL", "1", "Indenização por demissões"},
        {14, 2, 2, 0, "SQL", "1", "Incentivo à demissão voluntária"},
        {15, 2, 3, 0, "SQL", "1", "Decorrentes Decisão Judicial e Exercício Anteriores"},
        {16, 2, 4, 0, "SQL", "1", "Despesa com Inativos e pensionistas custeadas com recursos vinculados"},
        {17, 2, 5, 0, "SOMA", "3", "  SUBTOTAL ( II )"},
        {18, 3, 0, 0, "SOMA", "4", "  TOTAL LÍQUIDO (III) = ( I - II )"},
        {0, 0, 0, 0, "MES", "1", "MESES"},
        {19, 1, 0, 0, "SOMA", "1", "RECEITA CORRENTE LÍQUIDA - RCL (IV)"},
        {20, 2, 0, 0, "SOMA", "2", "DESPESA TOTAL COM PESSOAL - DTP (V) = (III a + III b)"},
        {21, 3, 0, 0, "SOMA", "3", "LIMITE MÁXIMO (VI) (incisos I, II e III, art. 20 da LRF)"},
        {22, 4, 0, 0, "SOMA", "4",
         "LIMITE PRUDENCIAL (VII) =  (0,95 x VI) (parágrafo único do art. 22 da LRF)"},
        {23, 5, 0, 0, "SOMA", "5",
         "LIMITE DE ALERTA (VIII) =  (0,90 x VI) (inciso II do §1º do art. 59 da LRF)"},
    };
    return t;
}

// The RCL block from 2021: the two deductions and the adjusted RCL.
const QList<LinhaEstadual>& rcl2021() {
    static const QList<LinhaEstadual> t = {
        {0, 0, 0, 0, "MES", "1", "MESES"},
        {19, 1, 0, 0, "SOMA", "1", "RECEITA CORRENTE LÍQUIDA - RCL (IV)"},
        {20, 2, 0, 0, "SOMA", "1",
         "(-) Transferências obrigatórias da União relativas às emendas individuais (art. 166-A, § 1º, da "
         "CF) "
         "(V) "},
        {21, 3, 0, 0, "SOMA", "1",
         "(-) Transferências obrigatórias da União relativas às emendas de bancada (art. 166, § 16 da CF) "
         "(VI)"},
        {22, 4, 0, 0, "SOMA", "1",
         "RECEITA CORRENTE LÍQUIDA AJUSTADA PARA CÁLCULO DOS LIMITES DA DESPESA COM PESSOAL (VII) = (IV - V "
         "- "
         "VI)"},
        {23, 5, 0, 0, "SOMA", "2", "DESPESA TOTAL COM PESSOAL - DTP (V) = (III a + III b)"},
        {24, 6, 0, 0, "SOMA", "3", "LIMITE MÁXIMO (VI) (incisos I, II e III, art. 20 da LRF)"},
        {25, 7, 0, 0, "SOMA", "4",
         "LIMITE PRUDENCIAL (VII) =  (0,95 x VI) (parágrafo único do art. 22 da LRF)"},
        {26, 8, 0, 0, "SOMA", "5",
         "LIMITE DE ALERTA (VIII) =  (0,90 x VI) (inciso II do §1º do art. 59 da LRF)"},
    };
    return t;
}

QList<LinhaEstadual> despesas2019() {
    const QList<LinhaEstadual>& t = linhas2019();
    return t.mid(0, 18);
}

// 2020: items 13 to 17 one level up, and without line 13 for a code other than "N".
QList<LinhaEstadual> despesas2020(bool comLinha13) {
    QList<LinhaEstadual> r;
    for (LinhaEstadual x : despesas2019()) {
        if (x.codigo == 13 && !comLinha13)
            continue;
        if (x.codigo >= 14 && x.codigo <= 17)
            x.n2 -= 1;
        r.append(x);
    }
    return r;
}

QList<LinhaRgf1> sp2019(const AnexoRgf1Run&) {
    return linhasDaTabela(linhas2019());
}

QList<LinhaRgf1> sp2020(bool n) {
    return linhasDaTabela(despesas2020(n) + linhas2019().mid(18));
}

QList<LinhaRgf1> sp2021(const AnexoRgf1Run& run) {
    QList<LinhaEstadual> t;
    for (const LinhaEstadual& x : despesas2020(false))
        if (x.codigo != 7 || !run.filtraMesReferencia)
            t.append(x);
    return linhasDaTabela(t + rcl2021());
}

bool semAgentes(const AnexoRgf1Run& run) {
    return run.tipoEntidade == u"L" || run.tipoUG == u"2";
}

QList<LinhaRgf1> sp2022(const AnexoRgf1Run& run) {
    QList<LinhaEstadual> t;
    for (LinhaEstadual x : despesas2020(false)) {
        switch (x.codigo) {
        case 7:
            t.append({27, 1, 7, 0, "SQL", "1", " Despesa com Pessoal não Executada Orçamentariamente"});
            continue;
        case 14:
            t.append(
                {28, 2, 3, 0, "SQL", "1", "Indenizações por Demissão e Incentivos à Demissão Voluntária"});
            continue;
        case 15:
            x.n2 = 3;
            break;
        case 16:
            x.n2 = 4;
            t.append(x);
            if (!semAgentes(run))
                t.append(
                    {29, 2, 5, 0, "SQL", "1",
                     "Vencimento dos agentes comunitários de saúde e dos agentes de combate às endemias (EC "
                     "120/2022)"});
            continue;
        case 17:
            x.n2 = 6;
            break;
        default:
            break;
        }
        t.append(x);
    }
    return linhasDaTabela(t + rcl2021());
}

QList<LinhaEstadual> tabela2023(const AnexoRgf1Run& run) {
    QList<LinhaEstadual> t = {
        {1, 1, 1, 0, "SQL", "1", "Venctos.e Vantagens Fixas - Pessoal ativo"},
        {2, 1, 2, 0, "SQL", "1", "Contratação Temporária"},
        {3, 1, 3, 0, "SQL", "1", "Terceirização de Mão-de-Obra (art.18, pár.1º da L.R.F.)"},
        {4, 1, 4, 0, "SQL", "1", "Remuneração de Agentes Políticos"},
        {5, 1, 5, 0, "SQL", "1", "Encargos Sociais"},
        {6, 1, 6, 0, "SQL", "1", "Inativos, Pensionistas e Outros Benefícios Previdênciários"},
        {27, 1, 7, 0, "SQL", "1", "Despesa com Pessoal não Executada Orçamentariamente"},
        {8, 1, 8, 0, "SQL", "1", "Outras Despesas e Obrigações (variáveis)"},
        {9, 1, 9, 0, "SQL", "1", "Despesas de Exerc.Anteriores"},
        {10, 1, 10, 0, "SQL", "1", "Sentenças Judiciais"},
        {11, 1, 11, 0, "SQL", "1", "Indenizações e Restituições Trabalhistas"},
        {30, 1, 12, 0, "SQL", "1", "Compensações a Regimes de Previdência"},
        {32, 1, 13, 0, "SQL", "1", "Restos a Pagar não Processados Liquidados"},
        {12, 1, 13, 0, "SOMA", "2", "  SUBTOTAL ( I )"},
        {28, 2, 3, 0, "SQL", "1", "Indenizações por Demissão e Incentivos à Demissão Voluntária"},
        {15, 2, 3, 0, "SQL", "1", "Decorrentes Decisão Judicial e Exercício Anteriores"},
        {16, 2, 4, 0, "SQL", "1", "Despesa com Inativos e pensionistas custeadas com recursos vinculados"},
    };
    if (!semAgentes(run)) {
        t.append({29, 2, 5, 0, "SQL", "1",
                  "Vencimento dos agentes comunitários de saúde e dos agentes de combate às endemias (EC "
                  "120/2022)"});
        t.append(
            {31, 2, 5, 1, "SQL", "1",
             "Despesa relacionada à transf. da União, para o cumprimento dos pisos salariais profissionais "
             "nacionais (EC 127/2022)"});
    }
    t.append({33, 2, 5, 2, "SQL", "1", "Restos a Pagar não Processados Liquidados"});
    t.append({17, 2, 6, 0, "SOMA", "3", "  SUBTOTAL ( II )"});
    t.append({18, 3, 0, 0, "SOMA", "4", "  TOTAL LÍQUIDO (III) = ( I - II )"});
    return t + rcl2021();
}

QList<LinhaRgf1> sp2023(const AnexoRgf1Run& run) {
    return linhasDaTabela(tabela2023(run));
}

QList<LinhaRgf1> sp2024(const AnexoRgf1Run& run) {
    QList<LinhaEstadual> t;
    for (LinhaEstadual x : tabela2023(run)) {
        if (x.codigo == 12 && QLatin1String(x.filtro) == u"SOMA")
            x.n2 = 14;
        if (x.codigo == 22)
            x.descricao = "RECEITA CORRENTE LÍQUIDA AJUSTADA PARA CÁLCULO DOS LIMITES DA DESPESA COM PESSOAL "
                          "(VIII) = (IV - V - VI - VII)";
        t.append(x);
        if (x.codigo == 21)
            t.append({34, 3, 0, 0, "SOMA", "1",
                      "Vencimento dos agentes comunitários de saúde e dos agentes de combate às endemias (EC "
                      "120/2022) (VII)"});
    }
    return linhasDaTabela(t);
}

QList<SumDef> somas(const char* doze, const char* dezessete) {
    return {{12, QString::fromLatin1(doze)},
            {17, QString::fromLatin1(dezessete)},
            {18, QStringLiteral("12+17-")}};
}

// ---------------------------------------------------------------------------
// Conditions

// 2019 and the 2019 variants of the previous pass of 2020.
QString condicao2019(int linha, bool atual, const AnexoRgf1Run& run) {
    const QStringList& m = kAntiga;
    switch (linha) {
    case 1:
        return e(
            {proprios(fam(m, QStringLiteral("11"))), QStringLiteral("B.CATEC NOT LIKE '_._.__.__.60%' ")});
    case 2:
        return proprios(fam(m, QStringLiteral("04")));
    case 3:
        return proprios(fam(m, QStringLiteral("34")) + fam(m, QStringLiteral("34"), QStringLiteral("3.3")));
    case 4:
        return ou({exato(QStringLiteral("3.1.90.11.60")), exato(QStringLiteral("3.1.95.11.60")),
                   exato(QStringLiteral("3.1.96.11.60"))});
    case 5:
        return proprios(l({"3.1.90.07", "3.1.91.07", "3.1.95.07", "3.1.96.07", "3.1.90.13", "3.1.91.13",
                           "3.1.95.13", "3.1.96.13"}));
    case 6:
        return proprios(fams(m, l({"01", "03", "05"})));
    case 7:
        return proprios(fam(m, QStringLiteral("08")));
    case 8:
        return proprios(fams(m, l({"16", "67", "96"})) + l({"3.1.20.01.01", "3.1.20.03.01"}));
    case 9:
        return proprios(fam(m, QStringLiteral("92")));
    case 10:
        return proprios(fam(m, QStringLiteral("91")));
    case 11:
        return proprios(fam(m, QStringLiteral("94")));
    case 13:
        return proprios(fam(m, QStringLiteral("94.15")));
    case 14:
        return proprios(fam(m, QStringLiteral("94.16")) + fam(m, QStringLiteral("13.11")));
    case 15:
        return proprios(fams(m, l({"91", "92"})));
    case 16:
        if (atual)
            return proprios(fams(m, l({"01", "03", "05"})));
        return e({proprios(l({"3.1.90.92.02", "3.1.90.92.06", "3.1.90.92.12", "3.1.90.01", "3.1.90.03",
                              "3.1.90.09", "3.1.90.05"})),
                  kTipo8});
    default:
        (void)run;
        return kNada;
    }
}

// 2020 to 2022 by coding (old or new modalities).
QString condicao2020(int ano, int linha, bool atual, bool nova, const AnexoRgf1Run& run) {
    const QStringList& m = nova ? kNova : kAntiga;
    switch (linha) {
    case 1:
        return e(
            {proprios(fam(m, QStringLiteral("11"))), QStringLiteral("B.CATEC NOT LIKE '_._.__.__.75%' ")});
    case 2:
        return proprios(fam(m, QStringLiteral("04")));
    case 3:
        return proprios(fam(m, QStringLiteral("34")) + fam(m, QStringLiteral("34"), QStringLiteral("3.3")));
    case 4:
        if (!nova)
            return exato(QStringLiteral("3.1.90.11.75"));
        return ou({exato(QStringLiteral("3.1.90.11.75")),
                   proprios(l({"3.1.71.11.75", "3.1.72.11.75", "3.1.73.11.75", "3.1.74.11.75"}))});
    case 5:
        return proprios(fams(m + QStringList{QStringLiteral("91")}, l({"07", "13"})));
    case 6:
        return proprios(fams(m, l({"01", "03", "05"})));
    case 7:
        return proprios(fam(m, QStringLiteral("08")) + fam(m, QStringLiteral("08"), QStringLiteral("3.3")));
    case 8: {
        QStringList p = fams(m, l({"16", "67", "96"}));
        if (!(ano == 2022 && atual))
            p += l({"3.1.20.01.01", "3.1.20.03.01"});
        p += l({"3.1.71.70.0", "3.1.73.70.0", "3.1.74.70.0"});
        return proprios(p);
    }
    case 9: {
        QStringList p = fam(m, QStringLiteral("92"));
        if (ano == 2022 && atual)
            p.append(QStringLiteral("3.1.91.92"));
        return proprios(p);
    }
    case 10:
        return proprios(fam(m, QStringLiteral("91")));
    case 11:
        return proprios(fam(m, QStringLiteral("94")));
    case 13:
        return kNada;
    case 14:
    case 28:
        return proprios(fam(m, QStringLiteral("94.98")) + fam(m, QStringLiteral("13.11")));
    case 15: {
        QStringList p = fams(m, l({"91", "92"}));
        if (ano == 2022 && atual)
            p.append(QStringLiteral("3.1.91.92"));
        return proprios(p);
    }
    case 16:
        if (run.tipoEntidade == u"L" || (ano == 2020 && run.tipoUG == u"2"))
            return kNada;
        return e({proprios(fams(m, l({"01", "03", "05"}))), kTipo8});
    case 29:
        if (!atual || semAgentes(run))
            return kNada;
        return e({QStringLiteral("COALESCE(B.FRG, C.FONGRUPO) = '05'"),
                  QStringLiteral("B.VINGRUPO LIKE '313%'"),
                  ou({e({proprios(fam(kNova, QString())),
                         QStringLiteral("SUBSTRING(B.CATEC FROM 8 FOR 2) NOT IN ('01', '03')")}),
                      proprios(fam(kNova, QStringLiteral("34"), QStringLiteral("3.3")) +
                               l({"3.3.71.13", "3.3.71.04", "3.1.91.07", "3.1.91.13"}))})});
    default:
        return kNada;
    }
}

// The families with the group and modality only ("3.1.90.").
QStringList grupos(const QStringList& mods) {
    QStringList r;
    for (const QString& m : mods)
        r.append(QStringLiteral("3.1.") + m + u'.');
    return r;
}

// ---------------------------------------------------------------------------
// Statement pieces of the SP layout

QString embrulha(const QString& condicao) {
    return QStringLiteral(" AND (") + condicao + QStringLiteral(") ");
}

// The national form of the exercise with the SP layout's rewrites of the
// "RE" parts. The pension-entity condition is read on the settlements' own
// budget line in the sub-query, as in the national 2019 form.
FormaConsulta formaSP(int ano, bool extraFixo) {
    FormaConsulta f = forma(std::min(ano, 2022));
    f.extraFixo = extraFixo;
    f.embrulhaSoPreenchido = false;
    f.liquidadas = {{"B.", "Z."}, {"C.EMPRESA in", "Y.EMPRESA in"}};
    if (ano >= 2022)
        f.liquidadas = {{"B.", "Z."}, {"C.", "Y."}};
    f.empenhadas = {{"B.", "A."}};
    if (ano >= 2023)
        f.excluiAnoAnterior = false;
    return f;
}

QString comLedgerEmpresa(const QString& empresa) {
    return QString(empresa).replace(QLatin1String("C.EMPRESA"), QLatin1String("D.EMPRESA"));
}

const QString kLedgerDe = QStringLiteral(" FROM CONDIA_OXB INNER JOIN CONPLA_OXB ON CONPLA_OXB.BALCO = "
                                         "CONDIA_OXB.BALCO INNER JOIN TABEMPRESA D ON "
                                         "D.EMPRESA = CONDIA_OXB.UG ");
const QString kLedgerMes = QStringLiteral("right('00'||EXTRACT(MONTH FROM CONDIA_OXB.DATAE),2)");

QString mesesLedger(const QString& filtroAno) {
    return QStringLiteral(" AND EXTRACT(MONTH FROM CONDIA_OXB.DATAE) ") + filtroAno +
           QStringLiteral(" :MES_REFERENCIA ");
}

QString elementosLedger(const QStringList& padroes) {
    QStringList r;
    for (const QString& p : padroes)
        r.append(QStringLiteral("CONDIA_OXB.CDCATEC LIKE '%1%'").arg(p));
    return r.isEmpty() ? QStringLiteral("CONDIA_OXB.CDCATEC LIKE '-1'") : u'(' + ou(r) + u')';
}

QString contas(const QStringList& prefixos) {
    QStringList r;
    for (const QString& p : prefixos)
        r.append(QStringLiteral("CONDIA_OXB.BALCO LIKE '%1%'").arg(p));
    return u'(' + ou(r) + u')';
}

const QStringList kContasInativos = {QStringLiteral("6221303"), QStringLiteral("6221304")};
const QStringList kContasRpps = {QStringLiteral("3513201"), QStringLiteral("351320201"),
                                 QStringLiteral("351320299")};

// Line 16 of 2019: each month's settlements less the month's ledger
// movement of the linked-resource accounts.
QString deducao2019(const AnexoRgf1Run& run, bool atual) {
    QString contasP =
        QStringLiteral("((P.BALCO LIKE '4513201%') OR (P.BALCO LIKE '4511201%') OR (P.BALCO LIKE '4511202%') "
                       " OR (P.BALCO LIKE "
                       "'4511203%') OR (P.BALCO LIKE '451320201%') OR (P.BALCO LIKE '451320299%'))");
    if (!atual && run.parametroAudespGambi)
        contasP = QStringLiteral(" (P.BALCO LIKE '451320101%') ");
    return QStringLiteral(
               " - COALESCE((SELECT COALESCE(SUM(P.CREDI) - SUM(P.DEBIT),0)  FROM CONDIA_OXB P  INNER "
               "JOIN TABEMPRESA C ON C.EMPRESA = P.UG  WHERE ") +
           contasP +
           QStringLiteral(" AND P.IE NOT IN ('14','34')  AND EXTRACT(MONTH FROM P.DATAE) = L.MES_NUM ") +
           run.filtroEmpresa + QStringLiteral("),0) ");
}

DeclaracaoRgf1 getFiltro2019SP(const AnexoRgf1Run& run, int linha, bool atual, const QString& filtroAno,
                               const QString& mesReferencia) {
    const QString w = embrulha(condicao2019(linha, atual, run));
    const FormaConsulta f = formaSP(2019, true);
    if (linha != 16)
        return declaracao(run, PartesLiquidacoes{f, w, filtroAno, run.filtroEmpresa, {}}, mesReferencia);
    // The month's ledger movement is read beside its settlements; the
    // ledger keeps the month of each movement in MES.
    const QString meses =
        QStringLiteral("SELECT L.MES, CAST(L.VALORMES") + deducao2019(run, atual) +
        QStringLiteral(
            " AS NUMERIC(14,2)) VALORMES FROM (SELECT right('00'||EXTRACT(MONTH FROM A.DATAE),2) MES, "
            "EXTRACT(MONTH FROM A.DATAE) MES_NUM, CAST(SUM(A.VADEM) AS NUMERIC(14,2)) VALORMES FROM "
            "VIEWLIQ A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESDIS C ON C.FICHA = "
            "B.FICHA INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA WHERE C.EXTRA = 'N' ") +
        w + QStringLiteral("AND EXTRACT(MONTH FROM A.DATAE) ") + filtroAno +
        QStringLiteral(" :MES_REFERENCIA ") + run.filtroEmpresa + QStringLiteral("GROUP BY 1, 2) L ");
    return declaracao(run,
                      meses + QStringLiteral(" UNION ALL ") + parteRe(f, w, run.filtroEmpresa) +
                          QStringLiteral("ORDER BY 1"),
                      mesReferencia);
}

// Line 16 of 2020 and of the previous pass of 2021: the pension entity's
// settlements, less the ledger movement of the linked-resource accounts,
// and the "RE" row.
QString inativos2020(const AnexoRgf1Run& run, const QString& w, const QString& filtroAno,
                     const FormaConsulta& f) {
    return QStringLiteral("WITH RECURSIVE INATIVOS AS (") + parteMeses(w, filtroAno, run.filtroEmpresa, {}) +
           QStringLiteral(" UNION ALL SELECT right('00'||EXTRACT(MONTH FROM P.DATAE),2) MES, "
                          "CAST(SUM(P.CREDI - P.DEBIT) * -1 "
                          "AS NUMERIC(14,2)) VALORMES FROM CONDIA_OXB P INNER JOIN TABEMPRESA C ON C.EMPRESA "
                          "= P.UG WHERE "
                          "((P.BALCO LIKE '4513201%') OR (P.BALCO LIKE '4511201%') OR (P.BALCO LIKE "
                          "'4511202%') OR (P.BALCO "
                          "LIKE '4511203%') OR (P.BALCO LIKE '451320201%') OR (P.BALCO LIKE '451320299%')) "
                          "AND P.IE NOT IN "
                          "('14','34') AND EXTRACT(MONTH FROM P.DATAE) ") +
           filtroAno + QStringLiteral(" :MES_REFERENCIA ") + run.filtroEmpresa +
           QStringLiteral("GROUP BY 1 UNION ALL ") + parteRe(f, w, run.filtroEmpresa) +
           QStringLiteral(
               ") SELECT MES, CAST(SUM(VALORMES) AS NUMERIC(14,2)) VALORMES FROM INATIVOS GROUP BY 1 "
               "ORDER BY 1");
}

// The C2A to C2D sets of line 16: months of the ledger, the pension
// entities' movement of the inactive accounts (B), the RPPS accounts (C)
// and B of the run's resource groups (D). A month is D plus C when D is not
// zero, else B plus C (from 2024: D minus C, with C as debit minus credit).
struct Ledger16 {
    QStringList elementos;
    QStringList elementosD; // D's own, when they differ
    QString gruposB;        // extra condition on B and D
    QString gruposD;        // the resource groups of D
    QString tipoB;          // the pension-entity condition of B and D
    QString condicaoC;      // entity condition of C; empty: C has no rows
    bool debitoMenosCredito = false;
    bool vazio = false; // every set empty
};

QString ledger16(const Ledger16& p, const QString& filtroAno) {
    const QString ie = QStringLiteral(" AND CAST(COALESCE(CONDIA_OXB.IE,'0') as NUMERIC(8,2)) <= 33 ");
    const QString nenhum = p.vazio ? QStringLiteral(" AND 1 = 0 ") : QString();
    const auto inativos = [&](const QStringList& elementos) {
        return QStringLiteral("SELECT ") + kLedgerMes +
               QStringLiteral(" MES, SUM(CONDIA_OXB.CREDI - CONDIA_OXB.DEBIT) VALORMES") + kLedgerDe +
               QStringLiteral("WHERE ") + contas(kContasInativos) + ie + p.tipoB + QStringLiteral(" AND ") +
               elementosLedger(elementos) + p.gruposB + nenhum;
    };
    const QString b = inativos(p.elementos);
    const QString d = inativos(p.elementosD.isEmpty() ? p.elementos : p.elementosD);
    const QString valorC = p.debitoMenosCredito ? QStringLiteral("SUM(CONDIA_OXB.DEBIT - CONDIA_OXB.CREDI)")
                                                : QStringLiteral("SUM(CONDIA_OXB.CREDI - CONDIA_OXB.DEBIT)");
    const QString c = QStringLiteral("SELECT ") + kLedgerMes + QStringLiteral(" MES, ") + valorC +
                      QStringLiteral(" VALORMES") + kLedgerDe + QStringLiteral("WHERE ") +
                      contas(kContasRpps) + ie +
                      (p.condicaoC.isEmpty() ? QStringLiteral(" AND 1 = 0 ") : p.condicaoC) + nenhum;
    const QString somaD = p.debitoMenosCredito
                              ? QStringLiteral("COALESCE(C2D.VALORMES,0)-COALESCE(C2C.VALORMES,0)")
                              : QStringLiteral("COALESCE(C2D.VALORMES,0)+COALESCE(C2C.VALORMES,0)");
    return QStringLiteral("WITH RECURSIVE C2A AS (SELECT DISTINCT ") + kLedgerMes + QStringLiteral(" MES") +
           kLedgerDe + QStringLiteral("), C2B AS (") + b + QStringLiteral(" GROUP BY 1), C2C AS (") + c +
           QStringLiteral(" GROUP BY 1), C2D AS (") + d + QStringLiteral(" AND CONDIA_OXB.VINGRUPO ") +
           p.gruposD +
           QStringLiteral(
               " GROUP BY 1) SELECT C2A.MES, CAST(CASE WHEN (COALESCE(C2D.VALORMES,0) <> 0) THEN ") +
           somaD +
           QStringLiteral(
               " ELSE COALESCE(C2B.VALORMES,0)+COALESCE(C2C.VALORMES,0) END AS NUMERIC(14,2)) VALORMES "
               "FROM C2A LEFT JOIN C2B ON C2B.MES = C2A.MES LEFT JOIN C2C ON C2C.MES = C2A.MES LEFT JOIN "
               "C2D ON C2D.MES = C2A.MES WHERE CAST(C2A.MES AS INTEGER) ") +
           filtroAno + QStringLiteral(" :MES_REFERENCIA ORDER BY 1");
}

const QString kD8 = QStringLiteral(" AND D.TIPO = 8 ");

// Line 16 of the current pass of 2021 and of 2022.
QString linha16Ledger2021(const AnexoRgf1Run& run, const QString& filtroAno) {
    Ledger16 p;
    if (run.tipoEntidade == u"L") {
        p.elementos = l({"3.1.90.01", "3.1.90.03", "3.1.90.05"});
        p.gruposB = QStringLiteral(" AND CONDIA_OXB.VINGRUPO IN ('604','606') ");
        p.gruposD = QStringLiteral("IN ('604','606')");
    } else {
        p.elementos = fams(kNova, l({"01", "03", "05"}));
        p.gruposD = QStringLiteral("IN ('603','605')");
        p.condicaoC = QStringLiteral(" AND D.TIPO <> 2 ");
        p.elementosD = p.elementos + l({"3.3.71.05"});
    }
    p.tipoB = kD8;
    return ledger16(p, filtroAno);
}

// The "RE" row of a ledger line: the unpaid commitments of its elements.
QString reLedger(const AnexoRgf1Run& run, const QStringList& elementos, bool stn, const QString& grupos) {
    QStringList r;
    for (const QString& p : elementos)
        r.append((stn ? QStringLiteral("COALESCE(B.CATEC_STN, B.CATEC) LIKE '%1%'")
                      : QStringLiteral("B.CATEC LIKE '%1%'"))
                     .arg(p));
    QString w = ou(r);
    if (!grupos.isEmpty())
        w = e({w, QStringLiteral("C.VINGRUPO ") + grupos});
    FormaConsulta f = forma(2022);
    f.liquidadas = {{"B.", "Z."}, {"C.", "Y."}};
    f.empenhadas = {{"B.", "A."}};
    f.excluiAnoAnterior = false;
    return parteRe(f, embrulha(w), run.filtroEmpresa);
}

QString movimento(const QStringList& contasL, const QStringList& elementos, const QString& condicao,
                  const QString& filtroAno,
                  const QString& valor = QStringLiteral("SUM(CONDIA_OXB.CREDI - CONDIA_OXB.DEBIT)")) {
    return QStringLiteral("SELECT ") + kLedgerMes + QStringLiteral(" MES, ") + valor +
           QStringLiteral(" VALORMES") + kLedgerDe + QStringLiteral("WHERE ") + contas(contasL) +
           QStringLiteral(" AND ") + elementosLedger(elementos) + mesesLedger(filtroAno) + condicao +
           QStringLiteral(" GROUP BY 1, CONDIA_OXB.BALCO, CONDIA_OXB.CDCATEC");
}

// The settled movement of groups other than the run's, or the whole when
// those have none.
QString movimentoPorGrupo(const QStringList& elementos, const QString& grupos, const QString& condicao,
                          const QString& filtroAno) {
    const QString parte = QStringLiteral("SUM(CASE WHEN CONDIA_OXB.VINGRUPO ") + grupos +
                          QStringLiteral(" THEN CONDIA_OXB.CREDI - CONDIA_OXB.DEBIT ELSE 0 END)");
    return movimento(kContasInativos, elementos, condicao, filtroAno,
                     QStringLiteral("CASE WHEN ") + parte + QStringLiteral(" <> 0 THEN ") + parte +
                         QStringLiteral(" ELSE SUM(CONDIA_OXB.CREDI - CONDIA_OXB.DEBIT) END"));
}

QString somaInativos(const QStringList& partes) {
    return QStringLiteral("WITH RECURSIVE INATIVOS AS (") + partes.join(QStringLiteral(" UNION ALL ")) +
           QStringLiteral(
               ") SELECT MES, CAST(SUM(VALORMES) AS NUMERIC(14,2)) VALORMES FROM INATIVOS GROUP BY 1 "
               "ORDER BY 1");
}

bool legislativoLedger(const AnexoRgf1Run& run) {
    return run.tipoEntidade == u"L" || run.tipoEntidadeBanco == 2;
}

bool consolidadoOuExecutivo(const AnexoRgf1Run& run) {
    return (run.tipoEntidade == u"C" || run.tipoEntidade == u"E") && run.tipoEntidadeBanco != 2;
}

// Line 6 of the current pass of 2021 and of 2022.
QString linha6Ledger2021(const AnexoRgf1Run& run, const QString& filtroAno, int ano) {
    const bool stn = ano >= 2022;
    if (run.tipoEntidade == u"L") {
        const QStringList el = l({"3.1.90.01", "3.1.90.03", "3.1.90.05"});
        return somaInativos(
            {movimento(kContasInativos, el,
                       QStringLiteral(" AND D.TIPO = 2 ") + comLedgerEmpresa(run.filtroEmpresa), filtroAno),
             reLedger(run, el, stn, {})});
    }
    const QStringList el = fams(kNova, l({"01", "03", "05"}));
    QString primeira = run.filtroEmpresa, segunda = run.filtroEmpresa;
    if (consolidadoOuExecutivo(run)) {
        primeira = QStringLiteral("AND C.EMPRESA in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 8) ");
        segunda = QStringLiteral(
            "AND C.EMPRESA not in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO IN (8,2)) ");
    }
    return somaInativos(
        {movimentoPorGrupo(el, QStringLiteral("IN ('603','605')"), comLedgerEmpresa(primeira), filtroAno),
         movimento(kContasInativos, el, comLedgerEmpresa(segunda), filtroAno),
         reLedger(run, el, stn, QStringLiteral("IN ('603','605')"))});
}

DeclaracaoRgf1 getFiltro2020SP(const AnexoRgf1Run& run, int linha, bool atual, const QString& filtroAno,
                               const QString& mesReferencia, bool n) {
    const FormaConsulta f = formaSP(2020, n && linha == 16);
    // The 2019 variants serve the months of 2019 in the previous pass.
    const bool variante2019 = !atual && (linha == 1 || linha == 4 || linha == 13 || linha == 14);
    const auto condicao = [&](bool nova) {
        return variante2019 ? condicao2019(linha, false, run) : condicao2020(2020, linha, atual, nova, run);
    };
    bool nova;
    if (n)
        nova = false;
    else if (linha == 8)
        nova = false;
    else
        nova = !variante2019;
    if (linha == 16 && !(run.tipoEntidade == u"L" || run.tipoUG == u"2"))
        return declaracao(run, inativos2020(run, embrulha(condicao(n ? false : true)), filtroAno, f),
                          mesReferencia);
    // N from September: the months up to August in the old coding, the later
    // ones in the new; the "RE" row in the new.
    if (n && atual && mesReferencia.toInt() >= 9) {
        const QString antiga = embrulha(condicao(false));
        const QString novaW = embrulha(condicao(true));
        const QString sql =
            parteMeses(antiga, QStringLiteral("<="), run.filtroEmpresa, {},
                       QStringLiteral("CAST(SUM(A.VADEM) AS NUMERIC(14,2))"), QStringLiteral("'08'")) +
            QStringLiteral(" UNION ALL ") +
            parteMeses(novaW + QStringLiteral("AND EXTRACT(MONTH FROM A.DATAE) > 8 "), filtroAno,
                       run.filtroEmpresa, {}) +
            QStringLiteral(" UNION ALL ") + parteRe(f, novaW, run.filtroEmpresa) +
            QStringLiteral("ORDER BY 1");
        return declaracao(run, sql, mesReferencia);
    }
    return declaracao(run, PartesLiquidacoes{f, embrulha(condicao(nova)), filtroAno, run.filtroEmpresa, {}},
                      mesReferencia);
}

DeclaracaoRgf1 getFiltro2021SP(const AnexoRgf1Run& run, int linha, bool atual, const QString& filtroAno,
                               const QString& mesReferencia) {
    if (atual && linha == 16)
        return declaracao(run, linha16Ledger2021(run, filtroAno), mesReferencia);
    if (atual && linha == 6)
        return declaracao(run, linha6Ledger2021(run, filtroAno, 2021), mesReferencia);
    QString condicao;
    if (linha == 7 && atual)
        condicao = run.filtraMesReferencia ? condicao2020(2021, 7, true, true, run) : kNada;
    else
        condicao = condicao2020(2021, linha, atual, atual, run);
    if (!atual && linha == 16) {
        if (run.tipoEntidade == u"L")
            condicao = kNada;
        else
            return declaracao(run, inativos2020(run, embrulha(condicao), filtroAno, formaSP(2021, true)),
                              mesReferencia);
    }
    return declaracao(
        run, PartesLiquidacoes{formaSP(2021, false), embrulha(condicao), filtroAno, run.filtroEmpresa, {}},
        mesReferencia);
}

DeclaracaoRgf1 getFiltro2022SP(const AnexoRgf1Run& run, int linha, bool atual, const QString& filtroAno,
                               const QString& mesReferencia) {
    if (linha == 16)
        return declaracao(run, linha16Ledger2021(run, filtroAno), mesReferencia);
    if (linha == 6)
        return declaracao(run, linha6Ledger2021(run, filtroAno, 2022), mesReferencia);
    if (linha == 27)
        return declaracao(run, ledger(forma(2022), filtroAno, run.filtroEmpresa), mesReferencia);
    return declaracao(run,
                      PartesLiquidacoes{formaSP(2022, false),
                                        embrulha(condicao2020(2022, linha, atual, true, run)),
                                        filtroAno,
                                        run.filtroEmpresa,
                                        {}},
                      mesReferencia);
}

// ---------------------------------------------------------------------------
// 2023 to 2025

// The fund-group condition of lines 29 and 31.
QString grupoAgentes(const char* vinculo, int ano) {
    QStringList outros =
        fam(M7(), QStringLiteral("34"), QStringLiteral("3.3")) + l({"3.3.71.13", "3.3.71.04"});
    if (ano >= 2024)
        outros += l({"3.3.92.34", "3.1.91.13"});
    else
        outros += l({"3.1.91.07", "3.1.91.13"});
    const QString parteElemento =
        ano >= 2024 ? e({proprios(grupos(M7())), QStringLiteral("B.CATEC NOT LIKE '_._.__.01%'"),
                         QStringLiteral("B.CATEC NOT LIKE '_._.__.03%'")})
                    : e({proprios(grupos(M7())),
                         QStringLiteral("SUBSTRING(B.CATEC FROM 8 FOR 2) NOT IN ('01', '03')")});
    return e({QStringLiteral("COALESCE(B.FRG, C.FONGRUPO) = '05'"),
              QStringLiteral("B.VINGRUPO LIKE '%1%'").arg(QLatin1String(vinculo)),
              ou({parteElemento, proprios(outros)})});
}

QString condicao2023(const AnexoRgf1Run& run, int linha, bool atual) {
    const QStringList& m = M7();
    const bool leg = run.legislativo();
    switch (linha) {
    case 1:
        return e(
            {proprios(fam(m, QStringLiteral("11"))), QStringLiteral("B.CATEC NOT LIKE '_._.__.__.75%'")});
    case 2:
        return proprios(fam(m, QStringLiteral("04")));
    case 3:
        if (atual)
            return ou({proprios(fam(m, QStringLiteral("34"), QStringLiteral("3.3"))),
                       exato(QStringLiteral("3.3.90.92.34"))});
        return proprios(fam(m, QStringLiteral("34"), QStringLiteral("3.3")));
    case 4:
        return ou({exato(QStringLiteral("3.1.71.11.75")),
                   proprios(l({"3.1.72.11.75", "3.1.73.11.75", "3.1.74.11.75", "3.1.90.11.75"}))});
    case 5:
        return proprios(fam(m, QStringLiteral("07")) + l({"3.1.91.07"}) + fam(m, QStringLiteral("13")) +
                        l({"3.1.91.13"}));
    case 8:
        return proprios(fams(m, l({"16", "67", "96"})) + l({"3.1.71.70", "3.1.73.70", "3.1.74.70"}));
    case 9:
        return proprios(fam(m, QStringLiteral("92")) + l({"3.1.91.92"}));
    case 10:
        return proprios(fam(m, QStringLiteral("91")));
    case 11:
        return proprios(fam(m, QStringLiteral("94")));
    case 15:
        return proprios(fams(m, l({"91", "92"})) + l({"3.1.91.92"}) +
                        (atual ? l({"3.3.90.92.34"}) : QStringList()));
    case 28:
        return proprios(fam(m, QStringLiteral("94.98")) + fam(m, QStringLiteral("13.11")));
    case 29:
        if (leg)
            return kNada;
        if (atual)
            return grupoAgentes("313", 2023);
        return ou({grupoAgentes("313", 2023), e({QStringLiteral("COALESCE(B.FRG, C.FONGRUPO) = '05'"),
                                                 QStringLiteral("B.VINGRUPO LIKE '313%'"),
                                                 elementoProprio(QStringLiteral("3.3.92.34"))})});
    case 30:
        if (!atual)
            return kNada;
        return e({leg ? QStringLiteral("B.VINGRUPO IN ('604','606')")
                      : QStringLiteral("B.VINGRUPO IN ('603','605')"),
                  elementoProprio(QStringLiteral("3.3.90.86"))});
    case 31:
        if (leg || !atual)
            return kNada;
        return ou({grupoAgentes("370", 2023), e({QStringLiteral("COALESCE(B.FRG, C.FONGRUPO) = '05'"),
                                                 QStringLiteral("B.VINGRUPO LIKE '370%'"),
                                                 elementoProprio(QStringLiteral("3.3.92.34"))})});
    default:
        return kNada;
    }
}

// 2024 and 2025 (corrente: the condition of the current pass).
QString condicao2024(const AnexoRgf1Run& run, int linha, bool corrente) {
    const bool leg = run.legislativo();
    const QStringList& m = leg ? kSo90 : M7();
    switch (linha) {
    case 1:
        return e(
            {proprios(fam(m, QStringLiteral("11"))), QStringLiteral("B.CATEC NOT LIKE '_._.__.__.75%'")});
    case 2:
        return proprios(fam(m, QStringLiteral("04")) + (leg ? QStringList() : l({"3.3.71.04"})));
    case 3:
        return ou({proprios(fam(m, QStringLiteral("34"), QStringLiteral("3.3"))),
                   exato(QStringLiteral("3.3.90.92.34"))});
    case 4:
        if (leg)
            return exato(QStringLiteral("3.1.90.11.75"));
        return ou({exato(QStringLiteral("3.1.71.11.75")),
                   proprios(l({"3.1.72.11.75", "3.1.73.11.75", "3.1.74.11.75", "3.1.90.11.75"}))});
    case 5:
        return proprios(fam(m, QStringLiteral("07")) + l({"3.1.91.07"}) + fam(m, QStringLiteral("13")) +
                        l({"3.1.91.13"}) + (leg ? QStringList() : l({"3.3.71.13"})));
    case 8:
        return proprios(fams(m, l({"16", "67", "96"})) +
                        (leg ? QStringList() : l({"3.1.71.70", "3.1.73.70", "3.1.74.70"})));
    case 9:
        return proprios(fam(m, QStringLiteral("92")) + l({"3.1.91.92"}));
    case 10:
        return proprios(fam(m, QStringLiteral("91")) + (corrente ? l({"3.3.90.91.34"}) : QStringList()));
    case 11:
        return proprios(fam(m, QStringLiteral("94")));
    case 15: {
        QStringList p = fams(m, l({"91", "92"})) + l({"3.1.91.92"});
        if (leg)
            p += corrente ? l({"3.3.90.91.34", "3.3.90.92.34"}) : QStringList();
        else
            p += l({"3.3.90.92.34"}) + (corrente ? l({"3.3.90.91.34"}) : QStringList());
        return proprios(p);
    }
    case 28:
        return proprios(fam(m, QStringLiteral("94.98")) + fam(m, QStringLiteral("13.11")));
    case 29:
        return leg ? kNada : grupoAgentes("313", 2024);
    case 30:
        return e({leg ? QStringLiteral("B.VINGRUPO IN ('604','606')")
                      : QStringLiteral("B.VINGRUPO NOT IN ('604','606')"),
                  proprios(l({"3.3.90.86"}) + (corrente ? l({"3.1.90.86"}) : QStringList()))});
    case 31:
        return leg ? kNada : grupoAgentes("370", 2024);
    default:
        return kNada;
    }
}

// Line 6 from 2023.
QString linha6de2023(const AnexoRgf1Run& run, const QString& filtroAno, int ano) {
    if (legislativoLedger(run)) {
        const QStringList el = l({"3.1.90.01", "3.1.90.03"});
        return somaInativos(
            {movimento(kContasInativos, el,
                       QStringLiteral(" AND D.TIPO = 2 ") + comLedgerEmpresa(run.filtroEmpresa), filtroAno),
             reLedger(run, el, true, {})});
    }
    const QStringList el = fams(M7(), l({"01", "03", "05"})) + l({"3.3.71.05"});
    if (ano >= 2024) {
        const QString empresa = run.tipoEntidade == u"C" && run.tipoEntidadeBanco != 2
                                    ? QString()
                                    : comLedgerEmpresa(run.filtroEmpresa);
        const QStringList el24 = fams(M7(), l({"01", "03"})) + l({"3.3.71.05"});
        return somaInativos(
            {movimento(kContasInativos, el24,
                       QStringLiteral(" AND (CONDIA_OXB.VINGRUPO IS NULL OR CONDIA_OXB.VINGRUPO NOT IN "
                                      "('604','606')) ") +
                           empresa,
                       filtroAno)});
    }
    QString previdencia = run.filtroEmpresa, outras = run.filtroEmpresa;
    if (consolidadoOuExecutivo(run)) {
        previdencia =
            QStringLiteral("AND C.EMPRESA in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 8) ");
        outras = QStringLiteral(
            "AND C.EMPRESA not in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO IN (8,2)) ");
    }
    return somaInativos({movimentoPorGrupo(el, QStringLiteral("NOT IN ('604','606')"),
                                           comLedgerEmpresa(previdencia), filtroAno),
                         movimento(kContasInativos, el, comLedgerEmpresa(outras), filtroAno),
                         reLedger(run, el, true, QStringLiteral("NOT IN ('604','606')"))});
}

// Line 16 from 2023 (corrente: the elements of the current pass).
QString linha16de2023(const AnexoRgf1Run& run, const QString& filtroAno, int ano, bool corrente) {
    Ledger16 p;
    p.debitoMenosCredito = ano >= 2024;
    const bool leg = run.tipoEntidade.trimmed() == u"L";
    if (leg) {
        p.elementos = l({"3.1.90.01", "3.1.90.03"});
        if (corrente || ano >= 2024)
            p.elementos.append(QStringLiteral("3.3.90.86"));
        if (ano >= 2024 && corrente)
            p.elementos.append(QStringLiteral("3.1.90.86"));
        p.gruposB = QStringLiteral(" AND CONDIA_OXB.VINGRUPO IN ('604','606') ");
        p.gruposD = QStringLiteral("IN ('604','606')");
        p.tipoB = ano >= 2024 ? QString() : kD8;
        if (ano >= 2024)
            p.condicaoC = QStringLiteral(" AND D.TIPO = 2 ");
    } else {
        p.elementos = fams(M7(), l({"01", "03"})) + l({"3.3.71.05"});
        if (corrente || ano >= 2024)
            p.elementos.append(QStringLiteral("3.3.90.86"));
        if (ano >= 2024 && corrente)
            p.elementos.append(QStringLiteral("3.1.90.86"));
        p.gruposD = ano >= 2024 ? QStringLiteral("NOT IN ('604','606')") : QStringLiteral("IN ('603','605')");
        p.tipoB = kD8;
        p.condicaoC = QStringLiteral(" AND D.TIPO <> 2 ");
        p.vazio = run.tipoEntidade.trimmed() == u"UG";
    }
    return ledger16(p, filtroAno);
}

// Lines 32 and 33: unpaid commitments settled in the months of the pass.
QString restosLiquidados(const AnexoRgf1Run& run, int linha, const QString& filtroAno, int ano, bool corrente,
                         bool zerado) {
    const bool leg = legislativoLedger(run);
    const bool lista2024 = ano >= 2024 && corrente;
    QStringList x;
    if (linha == 32) {
        if (leg)
            x = l({"3.1.90.01", "3.1.90.03", "3.1.90.04", "3.1.90.11", "3.1.90.16", "3.1.90.67", "3.1.90.91",
                   "3.1.90.94", "3.1.90.96", "3.1.90.07", "3.1.90.13", "3.1.90.92", "3.1.91.07", "3.1.91.13",
                   "3.1.91.92", "3.3.90.92.34", "3.3.90.34"});
        else
            x = fams(M7(), l({"04", "07", "11", "13", "16", "67", "91", "92", "94", "96"})) +
                fam(M7(), QStringLiteral("34"), QStringLiteral("3.3")) +
                l({"3.1.71.70", "3.1.73.70", "3.1.74.70", "3.3.71.04", "3.3.90.92.34", "3.3.71.13"});
    } else {
        if (leg)
            x = l({"3.1.90.91", "3.1.90.92", "3.1.90.94.98", "3.1.90.13.11", "3.1.91.92"});
        else
            x = fam(M7(), QStringLiteral("94.98")) + fam(M7(), QStringLiteral("13.11")) +
                fams(M7(), l({"91", "92"})) + l({"3.1.91.92", "3.3.90.92.34"});
    }
    if (lista2024)
        x.append(QStringLiteral("3.3.90.91.34"));
    QStringList vinculados = leg ? l({"3.1.90.01", "3.1.90.03", "3.3.90.86"})
                                 : fams(M7(), l({"01", "03"})) + l({"3.3.71.05", "3.3.90.86"});
    if (lista2024)
        vinculados.append(QStringLiteral("3.1.90.86"));
    if (zerado)
        x.clear(), vinculados.clear();
    QStringList termos;
    if (leg) {
        termos << e({QStringLiteral("D.TIPO = 2"), elementosLedger(x)})
               << e({elementosLedger(vinculados), QStringLiteral("CONDIA_OXB.VINGRUPO IN ('604','606')")});
    } else {
        const bool semCamara = run.tipoEntidade == u"E" && run.tipoEntidadeBanco != 2;
        termos << (semCamara ? e({elementosLedger(x), QStringLiteral("D.TIPO <> 2")}) : elementosLedger(x))
               << e({elementosLedger(vinculados),
                     QStringLiteral("CONDIA_OXB.VINGRUPO NOT IN ('604','606')")});
        if (linha == 33) {
            QStringList outros = fam(M7(), QStringLiteral("34"), QStringLiteral("3.3")) +
                                 l({"3.3.92.34", "3.3.71.13", "3.3.71.04", "3.1.91.13"});
            if (!lista2024)
                outros.append(QStringLiteral("3.1.91.07"));
            if (zerado)
                outros.clear();
            QStringList grupoM7;
            for (const QString& g : grupos(M7()))
                grupoM7.append(QStringLiteral("CONDIA_OXB.CDCATEC LIKE '%1%'").arg(g));
            termos << e(
                {QStringLiteral("CONDIA_OXB.FONGRUPO = '05'"),
                 QStringLiteral("(CONDIA_OXB.VINGRUPO LIKE '313%' OR CONDIA_OXB.VINGRUPO LIKE '370%')"),
                 ou({e({zerado ? QStringLiteral("CONDIA_OXB.CDCATEC LIKE '-1'") : ou(grupoM7),
                        QStringLiteral("SUBSTRING(CONDIA_OXB.CDCATEC FROM 8 FOR 2) NOT IN ('01', '03')")}),
                     elementosLedger(outros)})});
        }
    }
    const QString credito =
        ano >= 2024 ? QStringLiteral("CONDIA_OXB.BALCO LIKE '63130%'")
                    : QStringLiteral("(CONDIA_OXB.BALCO LIKE '63130%' OR CONDIA_OXB.BALCO LIKE '63180%')");
    const QString debito =
        ano >= 2024 ? QStringLiteral("(CONDIA_OXB.BALCO LIKE '63140%' OR CONDIA_OXB.BALCO LIKE '63180%')")
                    : QStringLiteral("CONDIA_OXB.BALCO LIKE '63180%'");
    const QStringList contasL = ano >= 2024 ? l({"63130", "63140", "63180"}) : l({"63130", "63180"});
    return QStringLiteral("SELECT ") + kLedgerMes + QStringLiteral(" MES, CAST(SUM(CASE WHEN ") + credito +
           QStringLiteral(" THEN CONDIA_OXB.CREDI ELSE 0 END) - SUM(CASE WHEN ") + debito +
           QStringLiteral(" THEN CONDIA_OXB.DEBIT ELSE 0 END) AS NUMERIC(14,2)) VALORMES") + kLedgerDe +
           QStringLiteral("WHERE ") + contas(contasL) +
           QStringLiteral(" AND CAST(COALESCE(CONDIA_OXB.IE,'0') as NUMERIC(8,2)) < 33 ") +
           mesesLedger(filtroAno) + QStringLiteral(" AND (") + ou(termos) + QStringLiteral(") ") +
           (ano >= 2024 ? comLedgerEmpresa(run.filtroEmpresa) : QString()) +
           QStringLiteral(" GROUP BY 1 ORDER BY 1");
}

FormaConsulta forma2023SP() {
    FormaConsulta f;
    f.liquidadas = {{"B.", "Z."}, {"C.", "Y."}};
    f.empenhadas = {{"B.", "A."}};
    return f;
}

DeclaracaoRgf1 getFiltro2023em(int ano, const AnexoRgf1Run& run, int linha, bool atual,
                               const QString& filtroAno, const QString& mesReferencia) {
    // 2025 reads the previous exercise with the current pass's lists.
    const bool corrente = atual || ano == 2025;
    switch (linha) {
    case 27:
        return declaracao(run, ledger(forma(2023), filtroAno, run.filtroEmpresa), mesReferencia);
    case 6:
        return declaracao(run, linha6de2023(run, filtroAno, ano), mesReferencia);
    case 16:
        return declaracao(run, linha16de2023(run, filtroAno, ano, corrente), mesReferencia);
    case 32:
    case 33:
        return declaracao(run, restosLiquidados(run, linha, filtroAno, ano, corrente, ano == 2023 && !atual),
                          mesReferencia);
    default:
        break;
    }
    QString condicao;
    if (ano == 2023)
        condicao = condicao2023(run, linha, atual);
    else if (ano == 2025 && (linha == 10 || linha == 15 || linha == 30))
        condicao = condicao2024(run, linha, true);
    else
        condicao = condicao2024(run, linha, atual);
    return declaracao(run,
                      PartesLiquidacoes{forma2023SP(), embrulha(condicao), filtroAno, run.filtroEmpresa, {}},
                      mesReferencia);
}

BuilderFiltro ano2023(int ano) {
    return [ano](const AnexoRgf1Run& run, int linha, bool atual, const QString& filtroAno,
                 const QString& mes) { return getFiltro2023em(ano, run, linha, atual, filtroAno, mes); };
}

} // namespace

const RegrasEstaduais& regrasSP() {
    static const RegrasEstaduais regras = [] {
        RegrasEstaduais r;
        r.linhas = {
            {QStringLiteral("SetLinhasRelatorio2019SP"), sp2019},
            {QStringLiteral("SetLinhasRelatorio2020SPN"), [](const AnexoRgf1Run&) { return sp2020(true); }},
            {QStringLiteral("SetLinhasRelatorio2020SP"), [](const AnexoRgf1Run&) { return sp2020(false); }},
            {QStringLiteral("SetLinhasRelatorio2021SP"), sp2021},
            {QStringLiteral("SetLinhasRelatorio2022SP"), sp2022},
            {QStringLiteral("SetLinhasRelatorio2023SP"), sp2023},
            {QStringLiteral("SetLinhasRelatorio2024SP"), sp2024},
        };
        const char* onze = "1+2+3+4+5+6+7+8+9+10+11+";
        r.somas = {
            {QStringLiteral("SetSomaLinhas2019SP"), somas(onze, "13+14+15+16+")},
            {QStringLiteral("SetSomaLinhas2020SPN"), somas(onze, "13+14+15+16+")},
            {QStringLiteral("SetSomaLinhas2020SP"), somas(onze, "14+15+16+")},
            {QStringLiteral("SetSomaLinhas2021SP"), somas(onze, "13+14+15+16+")},
            {QStringLiteral("SetSomaLinhas2022SP"),
             somas("1+2+3+4+5+6+7+8+9+10+11+27+", "13+14+15+16+28+29+")},
            {QStringLiteral("SetSomaLinhas2023SP"),
             somas("1+2+3+4+5+6+7+8+9+10+11+27+30+32+", "13+14+15+16+28+29+31+33+")},
            {QStringLiteral("SetSomaLinhas2024SP"),
             somas("1+2+3+4+5+6+7+8+9+10+11+27+30+32+", "13+14+15+16+28+29+31+33+")},
        };
        r.filtros = {
            {QStringLiteral("GetFiltro2019SP"), getFiltro2019SP},
            {QStringLiteral("GetFiltro2020SPN"),
             [](const AnexoRgf1Run& run, int linha, bool atual, const QString& op, const QString& mes) {
                 return getFiltro2020SP(run, linha, atual, op, mes, true);
             }},
            {QStringLiteral("GetFiltro2020SP"),
             [](const AnexoRgf1Run& run, int linha, bool atual, const QString& op, const QString& mes) {
                 return getFiltro2020SP(run, linha, atual, op, mes, false);
             }},
            {QStringLiteral("GetFiltro2021SP"), getFiltro2021SP},
            {QStringLiteral("GetFiltro2022SP"), getFiltro2022SP},
            {QStringLiteral("GetFiltro2023SP"), ano2023(2023)},
            {QStringLiteral("GetFiltro2024SP"), ano2023(2024)},
            {QStringLiteral("GetFiltro2025SP"), ano2023(2025)},
        };
        return r;
    }();
    return regras;
}

} // namespace zuvera::fiscal::rgf
