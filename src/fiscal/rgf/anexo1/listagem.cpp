/*
 * Builds the SQL text and the bound month for a listing of personnel commitments; nothing here
 * runs a query. The exercise year picks a list of element prefixes and one extra term, the
 * prefixes become LIKE tests joined by OR, and the extra term is one more alternative. The whole
 * group is then parenthesised and appended to the shared selection along with the EXTRA and month
 * tests. The year shapes only the text, while the month travels as a parameter.
 */
#include "fiscal/rgf/anexo1/listagem.h"

#include "fiscal/listagem_empenhos.h"
#include "fiscal/rgf/anexo1/monta_anexo_rgf1.h"
#include "fiscal/rgf/anexo1/regras.h"

namespace zuvera::fiscal::rgf {

namespace {

// CATEC is consulted only where CATEC_STN is null: a filled CATEC_STN that matches no prefix
// leaves the row out, even if CATEC would match.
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
    // Both ends are included. Without the padding to two digits, 4 would give "3.1.91.92.4", which
    // as a prefix matches .40 to .49 and misses .04.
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
    // Only %1 is replaced; the % after it stays as the wildcard, so "_.410" becomes LIKE '_.410%'.
    for (const char* f : fontes)
        r.append(QStringLiteral("DESDIS.FONTE_STN LIKE '%1%'").arg(QLatin1String(f)));
    return u'(' + r.join(QStringLiteral(" OR ")) + u')';
}

// Up to 2021 the listing takes the elements of the shared filters' lists
// and the elements 91, 92 and 94 of every modality.
QStringList prefixosAte2021() {
    using namespace regras;
    return VENC() + OBRIG() + BENEFmais() + APOS() + PENS() + OUTBEN() + TERC() +
           lista({"3.1.__.94", "3.1.__.91", "3.1.__.92"});
}

QStringList prefixosDesde2022() {
    // Prefixes overlap: "3.1.__.91" already matches "3.1.90.91.01". The OR lists no row twice for
    // it, but removing only the narrower prefix excludes nothing.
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
        // The inner parentheses keep the source test applied to every element, since AND binds
        // tighter than OR.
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
    // The selection must supply the aliases DESPES and DESDIS and end where WHERE can follow. The
    // parentheses around the condition make the EXTRA and month tests hold for every alternative,
    // not just the last.
    const QString sql =
        selecaoListagemEmpenhos() + QStringLiteral("WHERE ") + condicao +
        QStringLiteral(
            " AND DESDIS.EXTRA = 'N'  AND EXTRACT(MONTH FROM DESPES.DATAE) = CAST(:MES AS INTEGER)");
    // The month is bound as text and cast in the SQL, so "03" and "3" select the same rows.
    return {sql, {{QStringLiteral("MES"), mes}}};
}

AnnexStatement TdmMontaAnexoRgf1::retornaRgfFiltro(int anoExercicio, const QString& mes) {
    return listagemPessoal(elementosListagem(anoExercicio), mes);
}

} // namespace zuvera::fiscal::rgf
