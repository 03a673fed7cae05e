#include "fiscal/rgf/anexo1/listagem.h"

#include "fiscal/rgf/anexo1/monta_anexo_rgf1.h"

namespace zuvera::fiscal::rgf {

namespace {

const QString kElemento = QStringLiteral("COALESCE(DESPES.CATEC_STN, DESPES.CATEC)");

QStringList lista(std::initializer_list<const char*> itens) {
    QStringList r;
    for (const char* i : itens)
        r.append(QString::fromLatin1(i));
    return r;
}

// A head and its sub-items: "3.1.91.92" with 4 to 13 is 3.1.91.92.04 to .13.
QStringList faixa(const char* cabeca, int de, int ate) {
    QStringList r;
    for (int n = de; n <= ate; ++n)
        r.append(QStringLiteral("%1.%2").arg(QLatin1String(cabeca)).arg(n, 2, 10, QLatin1Char('0')));
    return r;
}

QString algum(const QStringList& prefixos) {
    QStringList r;
    for (const QString& p : prefixos)
        r.append(kElemento + QStringLiteral(" LIKE '") + p + QStringLiteral("%'"));
    return r.join(QStringLiteral(" OR "));
}

QString fonteStn(std::initializer_list<const char*> fontes) {
    QStringList r;
    for (const char* f : fontes)
        r.append(QStringLiteral("DESDIS.FONTE_STN LIKE '%1%'").arg(QLatin1String(f)));
    return u'(' + r.join(QStringLiteral(" OR ")) + u')';
}

QStringList prefixosAte2021() {
    QStringList p = lista(
        {"3.1.20",       "3.1.22",       "3.1.31",       "3.1.32",       "3.1.35",       "3.1.36",
         "3.1.40",       "3.1.41",       "3.1.42",       "3.1.45",       "3.1.46",       "3.1.50",
         "3.1.60",       "3.1.67",       "3.1.71",       "3.1.72",       "3.1.73",       "3.1.74",
         "3.1.75",       "3.1.76",       "3.1.93",       "3.1.94",       "3.1.99",       "3.1.__.04",
         "3.1.__.11",    "3.1.90.12",    "3.1.__.16",    "3.1.90.17",    "3.1.__.41",    "3.1.__.67",
         "3.1.90.91.01", "3.1.90.91.02", "3.1.90.91.08", "3.1.90.91.11", "3.1.90.91.14", "3.1.90.91.17",
         "3.1.90.91.20", "3.1.90.91.25", "3.1.90.91.26", "3.1.90.91.27", "3.1.90.91.97", "3.1.90.91.99",
         "3.1.90.92.04", "3.1.90.92.11", "3.1.90.92.12", "3.1.90.92.16", "3.1.90.92.17", "3.1.90.92.91",
         "3.1.90.92.94", "3.1.90.92.96", "3.1.90.92.98", "3.1.90.92.99", "3.1.90.94.01", "3.1.90.94.02",
         "3.1.90.94.14", "3.1.90.94.15", "3.1.90.94.98", "3.1.90.94.99", "3.1.__.96",    "3.1.__.99",
         "3.1.91.91.99", "3.1.91.92.04", "3.1.91.92.91", "3.1.91.92.96", "3.1.91.92.98", "3.1.91.92.99",
         "3.1.91.94.98", "3.1.91.94.99", "3.1.95.91",    "3.1.95.92",    "3.1.95.94",    "3.1.96.91",
         "3.1.96.92",    "3.1.96.94",    "3.1.__.07",    "3.1.__.13",    "3.1.90.92.07", "3.1.90.92.13",
         "3.1.91.91.51", "3.1.91.91.52", "3.1.91.91.53", "3.1.91.91.54", "3.1.91.92.13", "3.1.91.94.51"});
    p += faixa("3.1.91.92", 5, 12);
    p +=
        lista({"3.1.91.92.51", "3.1.90.05.01", "3.1.90.05.03", "3.1.90.04.04", "3.1.90.05.09", "3.1.90.05.10",
               "3.1.90.05.98", "3.1.90.05.99", "3.1.90.92.05", "3.1.90.01",    "3.1.90.91.09", "3.1.90.91.12",
               "3.1.90.91.15", "3.1.90.91.18", "3.1.90.91.23", "3.1.90.91.24", "3.1.90.91.28", "3.1.90.91.29",
               "3.1.90.92.01", "3.1.90.94.03", "3.1.90.94.04", "3.1.90.03",    "3.1.90.91.10", "3.1.90.91.13",
               "3.1.90.91.16", "3.1.90.91.19", "3.1.90.91.30", "3.1.90.91.31", "3.1.90.91.36", "3.1.90.91.37",
               "3.1.90.92.59", "3.1.90.94.06", "3.1.90.94.13", "3.1.90.92.03", "3.1.90.05.05", "3.1.90.05.06",
               "3.1.90.05.07", "3.1.90.05.08", "3.3.__.34",    "3.3.90.92.34", "3.1.__.94",    "3.1.__.91",
               "3.1.__.92"});
    return p;
}

QStringList prefixosDesde2022() {
    QStringList p =
        lista({"3.1.20",       "3.1.22",       "3.1.30.41",    "3.1.70.41",    "3.1.71",       "3.1.73",
               "3.1.74",       "3.1.80.04",    "3.1.__.01",    "3.1.__.04",    "3.1.__.07",    "3.1.__.11",
               "3.1.__.13",    "3.1.__.16",    "3.1.90.01",    "3.1.90.03",    "3.1.90.04",    "3.1.90.12",
               "3.1.90.13",    "3.1.90.17",    "3.1.__.41",    "3.1.__.67",    "3.1.__.91",    "3.1.__.92",
               "3.1.__.94",    "3.1.__.96",    "3.1.90.91.01", "3.1.90.91.02", "3.1.90.91.08", "3.1.90.91.11",
               "3.1.90.91.12", "3.1.90.91.14", "3.1.90.91.15", "3.1.90.91.16", "3.1.90.91.20", "3.1.90.91.23",
               "3.1.90.91.25", "3.1.90.91.26", "3.1.90.91.28", "3.1.90.91.30", "3.1.90.91.36", "3.1.90.91.43",
               "3.1.90.91.45", "3.1.90.91.47", "3.1.90.91.51"});
    p += faixa("3.1.90.91", 53, 60);
    p +=
        lista({"3.1.90.91.97", "3.1.90.91.99", "3.1.90.92.01", "3.1.90.92.03", "3.1.90.92.04", "3.1.90.92.05",
               "3.1.90.92.07", "3.1.90.92.11", "3.1.90.92.12", "3.1.90.92.13", "3.1.90.92.16", "3.1.90.92.17",
               "3.1.90.92.59", "3.1.90.92.91", "3.1.90.92.94", "3.1.90.92.96", "3.1.90.92.98", "3.1.90.92.99",
               "3.1.90.94.01", "3.1.90.94.02", "3.1.90.94.03", "3.1.90.94.04", "3.1.90.94.06", "3.1.90.94.13",
               "3.1.90.94.14", "3.1.90.94.15", "3.1.90.94.98", "3.1.90.94.99", "3.1.91.04",    "3.1.91.13",
               "3.1.91.91.51", "3.1.91.91.52", "3.1.91.91.53", "3.1.91.91.54", "3.1.91.91.99"});
    p += faixa("3.1.91.92", 4, 13);
    p += lista({"3.1.91.92.51", "3.1.91.92.91", "3.1.91.92.96", "3.1.91.92.98", "3.1.91.92.99",
                "3.1.91.94.51", "3.1.91.94.98", "3.1.91.94.99", "3.1.95.04",    "3.1.95.07",
                "3.1.95.13",    "3.1.95.16",    "3.1.95.67",    "3.1.95.91",    "3.1.95.92",
                "3.1.95.94",    "3.1.96.04",    "3.1.96.11",    "3.1.96.13",    "3.1.96.16",
                "3.1.96.67",    "3.1.96.91",    "3.1.96.92",    "3.1.96.94",    "3.3.__.34"});
    return p;
}

} // namespace

ElementosListagem elementosListagem(int anoExercicio) {
    if (anoExercicio >= 2019 && anoExercicio <= 2021) {
        QStringList vinculados = lista({"3.1.90.01", "3.1.90.03", "3.1.90.05"});
        if (anoExercicio >= 2020)
            vinculados += lista({"3.1.90.92.01", "3.1.90.92.03", "3.1.90.92.05"});
        return {prefixosAte2021(), QStringLiteral("((") + algum(vinculados) + QStringLiteral(") AND ") +
                                       fonteStn({"_.410", "_.420"}) + u')'};
    }
    // From 2022, and for any exercise the court's lists do not name.
    return {prefixosDesde2022(),
            kElemento + QStringLiteral(" LIKE '3.3.90.92.34%' AND ") + fonteStn({"_.800", "_.801"})};
}

AnnexStatement listagemPessoal(const ElementosListagem& elementos, const QString& mes) {
    QStringList termos;
    if (!elementos.prefixos.isEmpty())
        termos.append(algum(elementos.prefixos));
    if (!elementos.termoExtra.isEmpty())
        termos.append(elementos.termoExtra);
    // Without any element the listing has nothing to show.
    const QString condicao =
        termos.isEmpty() ? QStringLiteral("(1 = 0)") : u'(' + termos.join(QStringLiteral(" OR ")) + u')';
    const QString sql =
        QStringLiteral(
            "SELECT DESPES.*, (SELECT Z.ID_AD_REQ FROM AD_REQUISICAO Z WHERE Z.PK_AD_REQ = DESPES.PK_AD_REQ) "
            "AS ID_AD_REQ, MODLIC.DESCMOD || ' ' || DESPES.NUMLICMOD AS LICMOD, DESDIS.CODLO, DESDIS.CFPRO, "
            "DESDIS.PROJATIV, DESDIS.ACAO, DESDIS.EXTRA, DESDIS.EMPRESA, DESFOR.NOME, DESFOR.ENDER, "
            "DESFOR.CEP, DESFOR.CEPCI, DESFOR.COMPL, DESFOR.INSMF, TABEMPRESA.NOME AS EMPRESANOME, "
            "DESDIS.FONGRUPO || '.' || DESDIS.FONCODIGO AS FONTE, TABCATEC.NOME AS NCATEC, TABACAO.NOME AS "
            "NCFPRO, FONGRUPO.FONGRUPODESC AS FONTE_NOME, "
            "CASE WHEN DESDIS.EXTRA = 'S' THEN EXTRA.DESCRICAO ELSE TABUNIDADE.NOME END AS NCODLO, "
            "FONRO.DESCRICAO AS NFONRO, VG.VINGRUPONOME, VC.VINCODIGONOME, "
            "LPAD(CAST(DV.NDIV AS VARCHAR(10)), 6, '0') || '/' || DV.ANODIV AS NRDIV, CADLICITACAO.CODMOD, "
            "CADLICITACAO.ANOMOD, CADLICITACAO.MASCMOD, MODLIC.DESCMODLEI, MODLIC.DESCMOD, MODLIC.SIGLAMOD, "
            "MODLIC.MASCMOD AS MASCMODLIC, FS.NOME AS FONTE_STN_NOME "
            "FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
            "LEFT JOIN TABUNIDADE ON TABUNIDADE.CODLO = DESDIS.CODLO "
            "LEFT JOIN EXTRA ON EXTRA.EXTRA = DESDIS.FICHA_EXTRA AND EXTRA.EMPRESA = DESDIS.EMPRESA "
            "LEFT JOIN DESFOR ON DESFOR.CODIF = DESPES.CODIF "
            "LEFT JOIN TABCATEC ON TABCATEC.CATEGORIA = DESPES.CATEGORIA AND TABCATEC.GRUPO = DESPES.GRUPO "
            "AND TABCATEC.MODALIDADE = DESPES.MODALIDADE AND TABCATEC.ELEMENTO = DESPES.ELEMENTO "
            "AND TABCATEC.DESDOBRO = DESPES.DESDOBRO "
            "LEFT JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESDIS.EMPRESA "
            "LEFT JOIN FONGRUPO ON FONGRUPO.FONGRUPO = DESDIS.FONGRUPO "
            "LEFT JOIN FONRO ON FONRO.FONRO = DESPES.FONRO "
            "LEFT JOIN TABACAO ON TABACAO.PROJATIV = DESDIS.PROJATIV AND TABACAO.ACAO = DESDIS.ACAO "
            "LEFT JOIN VINGRUPO VG ON VG.VINGRUPO = DESPES.VINGRUPO "
            "LEFT JOIN VINCODIGO VC ON VC.VINGRUPO = DESPES.VINGRUPO AND VC.VINCODIGO = DESPES.VINCODIGO "
            "LEFT JOIN DIVIDA DV ON DV.PKDIV = DESPES.PKDIV "
            "LEFT JOIN CADLICITACAO ON CADLICITACAO.NLICITACAO = DESPES.NUMLIC "
            "LEFT JOIN MODLICANO ON MODLICANO.CODMOD = CADLICITACAO.CODMOD AND MODLICANO.EMPRESA = "
            "CADLICITACAO.EMPRESA AND MODLICANO.ANOMOD = CADLICITACAO.ANOMOD "
            "LEFT JOIN MODLIC ON MODLIC.CODMOD = MODLICANO.CODMOD "
            "LEFT JOIN FONTE_STN FS ON FS.FONTE_STN = COALESCE(DESDIS.FONTE_STN, DESPES.FONTE_STN) "
            "WHERE ") +
        condicao +
        QStringLiteral(
            " AND DESDIS.EXTRA = 'N'  AND EXTRACT(MONTH FROM DESPES.DATAE) = CAST(:MES AS INTEGER)");
    return {sql, {{QStringLiteral("MES"), mes}}};
}

AnnexStatement TdmMontaAnexoRgf1::retornaRgfFiltro(int anoExercicio, const QString& mes) {
    return listagemPessoal(elementosListagem(anoExercicio), mes);
}

} // namespace zuvera::fiscal::rgf
