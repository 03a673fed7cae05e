/*
 * Runs fixed UPDATE statements, one execution per key collected while the lists were written,
 * inside a single transaction guard. A table with no collected keys is skipped before a query is
 * even created.
 */
#include "submission/xml/annex14/marca_remessa.h"

#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"

namespace zuvera::xml::anexo14 {

namespace {

// One statement per table, its key bound: :C1, :C2 in the key's order.
struct Marcacao {
    const char16_t* tabela;
    const char16_t* sql;
};
constexpr Marcacao kMarcacoes[] = {
    {u"DESPES", u"UPDATE DESPES SET DTENVIO_OXB = CURRENT_DATE WHERE PKEMP = :C1"},
    {u"VIEWLIQ", u"UPDATE VIEWLIQ SET DTENVIO_OXB = CURRENT_DATE WHERE PKEMP = :C1 AND NUMSUB = :C2"},
    {u"DESSUB", u"UPDATE DESSUB SET DTENVIO_OXB = CURRENT_DATE WHERE PKEMP = :C1 AND NUMSUB = :C2"},
    {u"RECEIT", u"UPDATE RECEIT SET DTENVIO_OXB = CURRENT_DATE WHERE NLANC = :C1"},
};

} // namespace

void MarcaRemessaEnviada(dataset::Connection& conexao, const ChavesEscritas& chaves) {
    dataset::TransactionGuard transacao(conexao);
    for (const Marcacao& marcacao : kMarcacoes) {
        const auto linhas = chaves.find(QString::fromUtf16(marcacao.tabela));
        if (linhas == chaves.end())
            continue;
        dataset::Query comando(conexao);
        comando.setSql(QString::fromUtf16(marcacao.sql));
        for (const QVariantList& chave : linhas->second) {
            // Values bind by position, so each key must arrive in its statement's order: a VIEWLIQ
            // key holds PKEMP first and NUMSUB second, which become :C1 and :C2.
            for (qsizetype i = 0; i < chave.size(); ++i)
                comando.paramByName(QStringLiteral("C%1").arg(i + 1)).setValue(chave.at(i));
            comando.execSql();
        }
    }
    transacao.commit();
}

} // namespace zuvera::xml::anexo14
