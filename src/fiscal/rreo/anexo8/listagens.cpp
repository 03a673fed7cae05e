#include "fiscal/rreo/anexo8/monta_anexo8.h"

namespace zuvera::fiscal::rreo {

namespace {

struct CondicaoListagem {
    bool desde2022;
    int linha;
    const char* condicao;
};

// The select list of every branch of the commitment listing.
const char* const kSelecaoListagem =
    "SELECT DESPES.*, (SELECT Z.ID_AD_REQ FROM AD_REQUISICAO Z WHERE Z.PK_AD_REQ = DESPES.PK_AD_REQ) "
    "AS ID_AD_REQ,   (MODLIC.DESCMOD||' '||DESPES.NUMLICMOD) AS LICMOD, DESDIS.CODLO, DESDIS.CFPRO, "
    "DESDIS.PROJATIV,   DESDIS.ACAO, DESDIS.EXTRA, DESDIS.EMPRESA, DESFOR.NOME, DESFOR.ENDER, "
    "DESFOR.CEP, DESFOR.CEPCI, DESFOR.COMPL,   DESFOR.INSMF, TABEMPRESA.NOME EMPRESANOME, "
    "DESDIS.FONGRUPO||'.'||DESDIS.FONCODIGO "
    "AS FONTE, TABCATEC.NOME NCATEC,   TABACAO.NOME NCFPRO, FONGRUPO.FONGRUPODESC AS FONTE_NOME, "
    "CASE WHEN DESDIS.EXTRA='S' THEN EXTRA.DESCRICAO ELSE TABUNIDADE.NOME END NCODLO,   FONRO.DESCRICAO "
    "NFONRO, VG.VINGRUPONOME, VC.VINCODIGONOME, right('000000'||NDIV,6)||'/'||ANODIV NRDIV, "
    "CADLICITACAO.CODMOD, "
    "  CADLICITACAO.ANOMOD, CADLICITACAO.MASCMOD, MODLIC.DESCMODLEI, MODLIC.DESCMOD, MODLIC.SIGLAMOD, "
    "MODLIC.MASCMOD AS MASCMODLIC,   FONTE_STN.NOME as FONTE_STN_NOME";
const char* const kOrigemListagem = "  FROM DESPES  INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA";
// The descriptions every branch joins.
const char* const kJuncoesListagem =
    "  LEFT JOIN TABUNIDADE ON TABUNIDADE.CODLO = DESDIS.CODLO  LEFT JOIN EXTRA ON EXTRA.EXTRA "
    "= DESDIS.FICHA_EXTRA AND DESDIS.EMPRESA = EXTRA.EMPRESA  LEFT JOIN DESFOR ON DESFOR.CODIF "
    "= DESPES.CODIF  LEFT JOIN TABCATEC ON TABCATEC.CATEGORIA = DESPES.CATEGORIA AND TABCATEC.GRUPO "
    "= DESPES.GRUPO AND TABCATEC.MODALIDADE = DESPES.MODALIDADE AND TABCATEC.ELEMENTO = DESPES.ELEMENTO "
    "AND TABCATEC.DESDOBRO = DESPES.DESDOBRO  LEFT JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESDIS.EMPRESA "
    " LEFT JOIN FONGRUPO ON FONGRUPO.FONGRUPO = DESDIS.FONGRUPO  LEFT JOIN FONRO ON FONRO.FONRO "
    "= DESPES.FONRO  LEFT JOIN TABACAO ON TABACAO.PROJATIV = DESDIS.PROJATIV AND TABACAO.ACAO "
    "= DESDIS.ACAO  LEFT JOIN VINGRUPO VG ON VG.VINGRUPO = DESPES.VINGRUPO  LEFT JOIN VINCODIGO "
    "VC ON VC.VINGRUPO = DESPES.VINGRUPO AND VC.VINCODIGO = DESPES.VINCODIGO  LEFT JOIN DIVIDA "
    "DV ON DV.PKDIV = DESPES.PKDIV  LEFT JOIN CADLICITACAO ON CADLICITACAO.NLICITACAO = DESPES.NUMLIC "
    " LEFT JOIN MODLICANO ON MODLICANO.CODMOD = CADLICITACAO.CODMOD AND MODLICANO.EMPRESA = "
    "CADLICITACAO.EMPRESA "
    "AND MODLICANO.ANOMOD = CADLICITACAO.ANOMOD  LEFT JOIN MODLIC ON MODLIC.CODMOD = MODLICANO.CODMOD";
// Separate from the shared joins because the payments branch takes the source from the payment's
// account instead. Here the source in DESDIS wins, and the one in DESPES fills in when it is null.
const char* const kFonteListagem =
    "  LEFT JOIN FONTE_STN ON FONTE_STN.FONTE_STN = COALESCE(DESDIS.FONTE_STN, DESPES.FONTE_STN)";

// Line conditions by exercise band.
const CondicaoListagem kCondicoesListagem[] = {
    {false, 1,
     "((DESDIS.CFPRO LIKE '12.365%') OR (DESDIS.CFPRO LIKE '12.367%') OR (DESDIS.CFPRO LIKE '12.368%') "
     "OR (DESDIS.CFPRO LIKE '12.122%'))  AND ((DESDIS.TIPO_MUVO LIKE 'CR') OR (DESDIS.TIPO_MUVO "
     "LIKE 'PE'))  AND ((DESDIS.FONTE_STN LIKE '_.112%') OR (DESDIS.FONTE_STN LIKE '_.113%') OR "
     "(DESDIS.FONTE_STN LIKE '_.114%')  OR (DESDIS.FONTE_STN LIKE '_.115%') OR (DESDIS.FONTE_STN "
     "LIKE '_.116%') OR (DESDIS.FONTE_STN LIKE '_.117%')  OR ((DESDIS.FONTE_STN LIKE '_.111%') "
     "OR ((DESDIS.FONTE_STN LIKE '_.001%') AND (COALESCE(DESDIS.TIPO_MSC, 'N') = 'ED')))) "},
    {false, 2,
     "((DESDIS.CFPRO LIKE '12.361%') OR (DESDIS.CFPRO LIKE '12.366%') OR (((DESDIS.CFPRO LIKE "
     "'12.367%') OR (DESDIS.CFPRO LIKE '12.368%') OR (DESDIS.CFPRO LIKE '12.122%')) AND (DESDIS.TIPO_MUVO "
     "LIKE 'EF')))  AND ((DESDIS.FONTE_STN LIKE '_.112%') OR (DESDIS.FONTE_STN LIKE '_.113%') "
     "OR (DESDIS.FONTE_STN LIKE '_.114%')  OR (DESDIS.FONTE_STN LIKE '_.115%') OR (DESDIS.FONTE_STN "
     "LIKE '_.116%') OR (DESDIS.FONTE_STN LIKE '_.117%') OR ((DESDIS.FONTE_STN LIKE '_.111%') "
     "OR ((DESDIS.FONTE_STN LIKE '_.001%') AND (COALESCE(DESDIS.TIPO_MSC, 'N') = 'ED'))))  "},
    {false, 3,
     "(((DESDIS.FONTE_STN LIKE '1.114%') OR (DESDIS.FONTE_STN LIKE '1.115%') OR (DESDIS.FONTE_STN "
     "LIKE '1.117%')) \tOR ( \t   DESDIS.BALCO LIKE '3211%'       AND ((DESPES.FONTE_STN LIKE "
     "'_.111%') OR (DESPES.FONTE_STN LIKE '_.112%') OR (DESPES.FONTE_STN LIKE '_.113%') OR (DESPES.FONTE_STN "
     "LIKE '_.114%')      OR (DESPES.FONTE_STN LIKE '_.115%') OR (DESPES.FONTE_STN LIKE '_.116%') "
     "OR (DESPES.FONTE_STN LIKE '_.117%')      OR ((DESPES.FONTE_STN LIKE '_.001%') AND "
     "(COALESCE(DESPES.TIPO_MSC, "
     "'N') = 'ED')     AND ((COALESCE(DESDIS.CFPRO, DESPES.CFPRO_ANT) LIKE '12.361%') OR "
     "(COALESCE(DESDIS.CFPRO, "
     "DESPES.CFPRO_ANT) LIKE '12.365%') OR (COALESCE(DESDIS.CFPRO, DESPES.CFPRO_ANT) LIKE '12.366%') "
     "     OR (COALESCE(DESDIS.CFPRO, DESPES.CFPRO_ANT) LIKE '12.367%') OR (COALESCE(DESDIS.CFPRO, "
     "DESPES.CFPRO_ANT) LIKE '12.368%') OR (COALESCE(DESDIS.CFPRO, DESPES.CFPRO_ANT) LIKE '12.122%')))) "
     "     AND DESPES.DATAE <= '31.12.2019'      AND DESPES.VADEM < 0)  ) "},
    {false, 4,
     "((((DESDIS.CFPRO LIKE '12.365%') OR (DESDIS.CFPRO LIKE '12.367%') OR (DESDIS.CFPRO LIKE "
     "'12.368%') OR (DESDIS.CFPRO LIKE '12.122%'))  AND (DESDIS.TIPO_MUVO IN ('CR','PE'))) OR "
     "((DESDIS.CFPRO LIKE '12.361%') OR (DESDIS.CFPRO LIKE '12.366%') OR (((DESDIS.CFPRO LIKE "
     "'12.367%') OR (DESDIS.CFPRO LIKE '12.368%') OR (DESDIS.CFPRO LIKE '12.122%')) AND (DESDIS.TIPO_MUVO "
     "LIKE 'EF'))))  AND ((DESDIS.FONTE_STN LIKE '_.112%') OR (DESDIS.FONTE_STN LIKE '_.114%') "
     "OR (DESDIS.FONTE_STN LIKE '_.116.0060') OR (DESDIS.FONTE_STN LIKE '_.117.0060')) "},
    {false, 5,
     "((((DESDIS.CFPRO LIKE '12.365%') OR (DESDIS.CFPRO LIKE '12.367%') OR (DESDIS.CFPRO LIKE "
     "'12.368%') OR (DESDIS.CFPRO LIKE '12.122%'))  AND (DESDIS.TIPO_MUVO IN ('CR','PE'))) OR "
     "((DESDIS.CFPRO LIKE '12.361%') OR (DESDIS.CFPRO LIKE '12.366%') OR (((DESDIS.CFPRO LIKE "
     "'12.367%') OR (DESDIS.CFPRO LIKE '12.368%') OR (DESDIS.CFPRO LIKE '12.122%')) AND (DESDIS.TIPO_MUVO "
     "LIKE 'EF'))))  AND ((DESDIS.FONTE_STN LIKE '_.113%') OR (DESDIS.FONTE_STN LIKE '_.115%') "
     "OR (DESDIS.FONTE_STN LIKE '_.116.0040') OR (DESDIS.FONTE_STN LIKE '_.117.0040')) "},
    {false, 6,
     "(((DESDIS.CFPRO LIKE '12.361%') OR (DESDIS.CFPRO LIKE '12.365%') OR (DESDIS.CFPRO LIKE '12.366%') "
     "OR (DESDIS.CFPRO LIKE '12.367%') OR (DESDIS.CFPRO LIKE '12.368%') OR (DESDIS.CFPRO LIKE "
     "'12.122%'))  AND ((DESDIS.FONTE_STN LIKE '1.114%') OR (DESDIS.FONTE_STN LIKE '1.115%') OR "
     "(DESDIS.FONTE_STN LIKE '1.117%'))) "},
    {false, 7,
     "(((DESDIS.CFPRO LIKE '12.361%') OR (DESDIS.CFPRO LIKE '12.365%') OR (DESDIS.CFPRO LIKE '12.366%') "
     "OR (DESDIS.CFPRO LIKE '12.367%') OR (DESDIS.CFPRO LIKE '12.368%') OR (DESDIS.CFPRO LIKE "
     "'12.122%'))  AND ((DESDIS.FONTE_STN LIKE '1.118%') OR (DESDIS.FONTE_STN LIKE '1.119%') OR "
     "(DESDIS.FONTE_STN LIKE '1.129%'))) "},
    {true, 1,
     "((DESDIS.CFPRO LIKE '12.365%') OR (DESDIS.CFPRO LIKE '12.367%') OR (DESDIS.CFPRO LIKE '12.368%') "
     "OR (DESDIS.CFPRO LIKE '12.122%'))  AND ((DESDIS.TIPO_MUVO LIKE 'CR') OR (DESDIS.TIPO_MUVO "
     "LIKE 'PE'))  AND ((DESDIS.FONTE_STN LIKE '_.540%') OR (DESDIS.FONTE_STN LIKE '_.541%') OR "
     "((DESDIS.FONTE_STN LIKE '_.500%') AND (COALESCE(DESDIS.COMPFR_STN, '0') = '1070'))) "},
    {true, 2,
     "((DESDIS.CFPRO LIKE '12.361%') OR (DESDIS.CFPRO LIKE '12.366%') OR (((DESDIS.CFPRO LIKE "
     "'12.367%') OR (DESDIS.CFPRO LIKE '12.368%') OR (DESDIS.CFPRO LIKE '12.122%')) AND (DESDIS.TIPO_MUVO "
     "LIKE 'EF')))  AND ((DESDIS.FONTE_STN LIKE '_.540%') OR (DESDIS.FONTE_STN LIKE '_.541%') "
     "OR  ((DESDIS.FONTE_STN LIKE '_.500%') AND (COALESCE(DESDIS.COMPFR_STN, '0') = '1070'))) "},
    {true, 3,
     "((DESDIS.FONTE_STN LIKE '1.541%') \tOR ( \t   DESDIS.BALCO LIKE '3211%'       AND ((DESDIS.FONTE_STN "
     "LIKE '_.540%')     OR   (DESDIS.FONTE_STN LIKE '_.541%')     OR ((DESPES.FONTE_STN LIKE "
     "'_.500%') AND (COALESCE(DESPES.COMPFR_STN, '0') = '1070')     AND ((COALESCE(DESDIS.CFPRO, "
     "DESPES.CFPRO_ANT) LIKE '12.361%') OR (COALESCE(DESDIS.CFPRO, DESPES.CFPRO_ANT) LIKE '12.365%') "
     "OR (COALESCE(DESDIS.CFPRO, DESPES.CFPRO_ANT) LIKE '12.366%')      OR (COALESCE(DESDIS.CFPRO, "
     "DESPES.CFPRO_ANT) LIKE '12.367%') OR (COALESCE(DESDIS.CFPRO, DESPES.CFPRO_ANT) LIKE '12.368%') "
     "OR (COALESCE(DESDIS.CFPRO, DESPES.CFPRO_ANT) LIKE '12.122%'))))      AND DESPES.DATAE <= "
     "'31.12.2019'      AND DESPES.VADEM < 0)  ) "},
    {true, 4,
     "((((DESDIS.CFPRO LIKE '12.365%') OR (DESDIS.CFPRO LIKE '12.367%') OR (DESDIS.CFPRO LIKE "
     "'12.368%') OR (DESDIS.CFPRO LIKE '12.122%'))  AND (DESDIS.TIPO_MUVO IN ('CR','PE'))) OR "
     "((DESDIS.CFPRO LIKE '12.361%') OR (DESDIS.CFPRO LIKE '12.366%') OR (((DESDIS.CFPRO LIKE "
     "'12.367%') OR (DESDIS.CFPRO LIKE '12.368%') OR (DESDIS.CFPRO LIKE '12.122%')) AND (DESDIS.TIPO_MUVO "
     "LIKE 'EF'))))  AND ((DESDIS.FONTE_STN LIKE '_.540%') OR (DESDIS.FONTE_STN LIKE '_.541%')) "
     "AND (COALESCE(DESDIS.COMPFR_STN,0) = '1070') "},
    {true, 5,
     "((((DESDIS.CFPRO LIKE '12.365%') OR (DESDIS.CFPRO LIKE '12.367%') OR (DESDIS.CFPRO LIKE "
     "'12.368%') OR (DESDIS.CFPRO LIKE '12.122%'))  AND (DESDIS.TIPO_MUVO IN ('CR','PE'))) OR "
     "((DESDIS.CFPRO LIKE '12.361%') OR (DESDIS.CFPRO LIKE '12.366%') OR (((DESDIS.CFPRO LIKE "
     "'12.367%') OR (DESDIS.CFPRO LIKE '12.368%') OR (DESDIS.CFPRO LIKE '12.122%')) AND (DESDIS.TIPO_MUVO "
     "LIKE 'EF'))))  AND ((DESDIS.FONTE_STN LIKE '_.540%') OR (DESDIS.FONTE_STN LIKE '_.541%')) "},
    {true, 6,
     "(((DESDIS.CFPRO LIKE '12.361%') OR (DESDIS.CFPRO LIKE '12.365%') OR (DESDIS.CFPRO LIKE '12.366%') "
     "OR (DESDIS.CFPRO LIKE '12.367%') OR (DESDIS.CFPRO LIKE '12.368%') OR (DESDIS.CFPRO LIKE "
     "'12.122%'))  AND (DESDIS.FONTE_STN LIKE '1.541%')) "},
    {true, 7,
     "(((DESDIS.CFPRO LIKE '12.361%') OR (DESDIS.CFPRO LIKE '12.365%') OR (DESDIS.CFPRO LIKE '12.366%') "
     "OR (DESDIS.CFPRO LIKE '12.367%') OR (DESDIS.CFPRO LIKE '12.368%') OR (DESDIS.CFPRO LIKE "
     "'12.122%'))  AND (DESDIS.FONTE_STN LIKE '1.542%')) "},
    {true, 8,
     "(((DESDIS.CFPRO LIKE '12.361%') OR (DESDIS.CFPRO LIKE '12.365%') OR (DESDIS.CFPRO LIKE '12.366%') "
     "OR (DESDIS.CFPRO LIKE '12.367%') OR (DESDIS.CFPRO LIKE '12.368%') OR (DESDIS.CFPRO LIKE "
     "'12.122%'))  AND (DESDIS.FONTE_STN LIKE '1.543%')) "},
    {true, 9,
     "(DESDIS.CFPRO LIKE '12.367%') AND ((DESDIS.FONTE_STN LIKE '_.500%') OR (DESDIS.FONTE_STN "
     "LIKE '_.502%') OR (DESDIS.FONTE_STN LIKE '_.718%')) AND (DESDIS.COMPFR_STN = '1001') AND "
     "(((COALESCE(DESDIS.CATEC_STN, DESDIS.CATEC) LIKE '3%') OR (COALESCE(DESDIS.CATEC_STN, DESDIS.CATEC) "
     "LIKE '4%')) AND "},
    {true, 10,
     "(DESDIS.CFPRO LIKE '12.122%') AND ((DESDIS.FONTE_STN LIKE '_.500%') OR (DESDIS.FONTE_STN "
     "LIKE '_.502%') OR (DESDIS.FONTE_STN LIKE '_.718%')) AND (DESDIS.COMPFR_STN = '1001') AND "
     "(((COALESCE(DESDIS.CATEC_STN, DESDIS.CATEC) LIKE '3%') OR (COALESCE(DESDIS.CATEC_STN, DESDIS.CATEC) "
     "LIKE '4%')) AND "},
    {true, 11,
     "((DESDIS.CFPRO LIKE '12.781%') OR (DESDIS.CFPRO LIKE '12.782%') OR (DESDIS.CFPRO LIKE '12.783%') "
     "OR (DESDIS.CFPRO LIKE '12.784%') OR (DESDIS.CFPRO LIKE '12.785%')) AND ((DESDIS.FONTE_STN "
     "LIKE '_.500%') OR (DESDIS.FONTE_STN LIKE '_.502%') OR (DESDIS.FONTE_STN LIKE '_.718%')) "
     "AND (DESDIS.COMPFR_STN = '1001') AND (((COALESCE(DESDIS.CATEC_STN, DESDIS.CATEC) LIKE '3%') "
     "OR (COALESCE(DESDIS.CATEC_STN, DESDIS.CATEC) LIKE '4%')) AND "},
};

const char* const kFuncoesEducacao =
    "AND ((DESDIS.CFPRO LIKE '12.361%') OR (DESDIS.CFPRO LIKE '12.365%') OR (DESDIS.CFPRO LIKE '12.366%')  "
    "OR (DESDIS.CFPRO LIKE '12.367%') OR (DESDIS.CFPRO LIKE '12.368%') OR (DESDIS.CFPRO LIKE '12.122%'))  ";

QString condicaoListagem(int ano, int linha) {
    if (ano < 2019 || ano > 2025)
        return {};
    for (const CondicaoListagem& c : kCondicoesListagem)
        if (c.desde2022 == (ano >= 2022) && c.linha == linha)
            return QString::fromUtf8(c.condicao);
    return {};
}

// The payments of line 3 made from the accounts of money carried from
// earlier exercises.
QString uniaoPagamentos(int ano) {
    // UNION ALL needs matching columns in its branches, hence the shared select list, and it keeps
    // duplicates: a commitment with two matching rows in RATEIO_PAGAMENTO is listed twice. The
    // source is tested on DE, found by both CONTAD and CONTA, not on the budget row. The cut-off
    // applies to V.DTLAN and reuses :DATA_FIM, so this branch needs no bind value of its own.
    return QStringLiteral(" UNION ALL ") + QString::fromUtf8(kSelecaoListagem) +
           QStringLiteral(
               "  FROM RATEIO_PAGAMENTO V  INNER JOIN DESPES ON DESPES.PKEMP = V.PKEMP  INNER JOIN "
               "DESDIS ON DESDIS.FICHA = DESPES.FICHA  INNER JOIN DESCON_DETALHE DE ON DE.CONTAD = "
               "V.CONTAD AND DE.CONTA = V.CONTA ") +
           QString::fromUtf8(kJuncoesListagem) +
           QStringLiteral("  LEFT JOIN FONTE_STN ON FONTE_STN.FONTE_STN = COALESCE(DE.FONTE_STN, "
                          "DESPES.FONTE_STN) ") +
           QStringLiteral("WHERE V.DTLAN <= :DATA_FIM ") + QStringLiteral("AND DESDIS.EXTRA = 'N'  ") +
           (ano <= 2021 ? QStringLiteral("AND ((DE.FONTE_STN LIKE '2.111%') OR ((DE.FONTE_STN LIKE '2.001%') "
                                         "AND (COALESCE(DE.TIPO_MSC, 'N') = 'ED'))) ")
                        : QStringLiteral("AND ((DE.FONTE_STN LIKE '1.500%') AND (COALESCE(DE.COMPFR_STN,0) = "
                                         "'1001')) "));
}

// At the end of the year, line 3 also lists the exercise's commitments
// still unpaid on 31 December.
QString uniaoDezembro(int ano) {
    // CALCULA_APAGAR is read like a table; its FICHA and PKEMP lead to the DESDIS and DESPES rows
    // the shared text expects. The test on the year of DATAE drops older commitments: with
    // EXERCICIO 2021, one dated in 2020 is left out. :FIM_EXERCICIO and :EXERCICIO occur only in
    // this branch, so the caller must bind them when it adds it.
    return QStringLiteral(" UNION ALL ") + QString::fromUtf8(kSelecaoListagem) +
           QStringLiteral("  FROM CALCULA_APAGAR(:FIM_EXERCICIO) A  ") +
           QStringLiteral("INNER JOIN DESDIS DESDIS ON DESDIS.FICHA = A.FICHA  ") +
           QStringLiteral("INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP  ") +
           QString::fromUtf8(kJuncoesListagem) + QString::fromUtf8(kFonteListagem) +
           QStringLiteral(" WHERE DESDIS.EXTRA = 'N'  ") +
           QStringLiteral("AND EXTRACT(YEAR FROM DESPES.DATAE) = :EXERCICIO  ") +
           QString::fromUtf8(kFuncoesEducacao) +
           (ano <= 2021
                ? QStringLiteral("AND ((DESDIS.FONTE_STN LIKE '1.111%') OR ((DESDIS.FONTE_STN LIKE "
                                 "'1.001%') AND (COALESCE(DESDIS.TIPO_MSC, 'N') = 'ED')))")
                : QStringLiteral("AND ((DESDIS.FONTE_STN LIKE '1.500%') AND (COALESCE(DESDIS.COMPFR_STN,0) "
                                 "= '1001')) "));
}

// The filters for the two branches of one statement. receita tests the receipt's own row Y;
// deducao tests Y as the deduction and X as the revenue it reduces. A filled text starts with AND
// and ends with a space, because it is set between one test and the next AND.
struct CotaParte {
    QString receita;
    QString deducao;
};

// Takes codes that start with 9 except those that start with 999, 95 or 97: 9171 passes, 9511 does
// not. This covers the deduction itself; cotaParte adds the test on the revenue it is deducted
// from.
const char* const kDeducao =
    " AND (Y.CODRE LIKE '9%') AND (Y.CODRE NOT LIKE '999%') AND (Y.CODRE NOT LIKE '95%') AND (Y.CODRE NOT "
    "LIKE '97%')  ";

CotaParte cotaParte(int ano, int linha) {
    // Besides giving an empty pair outside the known years and lines, this guards the array access
    // below, which uses linha - 1 as its index.
    if (ano < 2019 || ano > 2025 || linha < 1 || linha > 6)
        return {};
    static const char* const kAte2021[] = {"1718.01.2.1", "1728.01.1.1", "1728.01.3.1",
                                           "1718.01.5.1", "1728.01.2.1", "-1"};
    static const char* const kDesde2022[] = {"1711.51.1", "1721.50", "1721.52", "1711.52", "1721.51"};
    const QString deducao = QString::fromUtf8(kDeducao);
    if (linha == 6 && ano == 2022)
        return {QStringLiteral(" AND (Y.CODRE LIKE '1719.61%') AND (Y.FONTE_STN LIKE '_.718%') "),
                deducao + QStringLiteral("AND (X.CODRE LIKE '1719.61%') AND (X.FONTE_STN LIKE '_.718%') ")};
    // From 2023 the source test is gone and a second prefix is accepted. The brackets around the
    // OR are needed because the text is joined to other tests by AND.
    if (linha == 6 && ano >= 2023)
        return {QStringLiteral(" AND (Y.CODRE LIKE '1719.61%' OR Y.CODRE LIKE '1729.53%') "),
                deducao + QStringLiteral("AND (X.CODRE LIKE '1719.61%' OR X.CODRE LIKE '1729.53%') ")};
    const QString prefixo = QString::fromLatin1(ano <= 2021 ? kAte2021[linha - 1] : kDesde2022[linha - 1]);
    return {QStringLiteral(" AND (Y.CODRE LIKE '%1%') ").arg(prefixo),
            deducao + QStringLiteral("AND (X.CODRE LIKE '%1%') ").arg(prefixo)};
}

} // namespace

AnnexStatement TDmMontaAnexo8::retornaEnsinoFiltro(const Anexo8Run& run, int linha, const QDate& dataFim) {
    // The closing date alone chooses the band, so 31 December 2021 and 1 January 2022 use
    // different conditions.
    const int ano = dataFim.year();
    QString condicao = condicaoListagem(ano, linha);
    // Lines 9 to 11 leave out the personnel elements the annex counts elsewhere.
    if (ano >= 2022 && linha >= 9 && linha <= 11)
        condicao +=
            QString(run.EXCETO_CATEC).replace(QStringLiteral("D.CATEC"), QStringLiteral("DESDIS.CATEC")) +
            QStringLiteral(" AND (COALESCE(DESDIS.CATEC_STN, DESDIS.CATEC) NOT LIKE '_._.71%')) ");
    // FROM must come first to supply the aliases the joins use, and the WHERE comes last so that a
    // further branch can be appended with UNION ALL. The date test ends in AND, which the
    // condition completes.
    QString sql = QString::fromUtf8(kSelecaoListagem) + QString::fromUtf8(kOrigemListagem) +
                  QString::fromUtf8(kJuncoesListagem) + QString::fromUtf8(kFonteListagem) +
                  QStringLiteral(" WHERE DESPES.DATAE <= :DATA_FIM  AND ") + condicao;
    QVariantMap params = {{QStringLiteral("DATA_FIM"), dataFim}};
    if (linha == 3 && ano >= 2019 && ano <= 2025) {
        sql += uniaoPagamentos(ano);
        if (dataFim.month() == 12) {
            sql += uniaoDezembro(ano);
            params.insert(QStringLiteral("FIM_EXERCICIO"), QDate(ano, 12, 31));
            params.insert(QStringLiteral("EXERCICIO"), ano);
        }
    }
    return {sql, params};
}

// Lists the receipts of a line and, in a second branch, the deductions from them. For a known line
// the first branch takes no code that begins with 9 and the second takes only such codes, so UNION
// ALL does not list a receipt in both.
AnnexStatement TDmMontaAnexo8::retornaEnsinoFiltroCotaParte(int linha, const QDate& dataFim) {
    const CotaParte c = cotaParte(dataFim.year(), linha);
    // FICHADEDUZ leads from a deduction to the revenue row X it reduces, and the inner join leaves
    // out receipts without one. Y is the receipt's own budget row in both branches. :DATA_FIM
    // appears twice in the text, but a single map entry holds its value. Both branches return Z.*
    // as stored, with no change of sign for deductions.
    return {QStringLiteral(
                "SELECT Z.* FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA WHERE Y.EXTRA = 'N' ") +
                c.receita + QStringLiteral("AND Z.dtlan <= :DATA_FIM") + QStringLiteral(" UNION ALL ") +
                QStringLiteral("SELECT Z.* ") + QStringLiteral("FROM RECEIT Z ") +
                QStringLiteral("INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA ") +
                QStringLiteral("INNER JOIN RECDIS X ON X.FICHA = Z.FICHADEDUZ ") +
                QStringLiteral("WHERE Y.EXTRA = 'N' ") + c.deducao +
                QStringLiteral("AND Z.dtlan <= :DATA_FIM"),
            {{QStringLiteral("DATA_FIM"), dataFim}}};
}

} // namespace zuvera::fiscal::rreo
