/*
 * Opens annex queries, saves a period's rows in one transaction and checks text against column
 * widths read from the RDB$ system tables. Saving does not check widths itself, so a caller
 * wanting that refusal must call naoCabeNaColuna first.
 */
#include "fiscal/annex_store.h"

#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"

namespace zuvera::fiscal {

namespace {

void bind(dataset::Query& query, const QVariantMap& params) {
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        query.params().add(it.key()).setValue(it.value());
}

} // namespace

std::unique_ptr<dataset::Query> abreConsulta(dataset::Connection& connection,
                                             const AnnexStatement& statement) {
    auto query = std::make_unique<dataset::Query>(connection);
    query->setSql(statement.sql);
    bind(*query, statement.params);
    query->open();
    return query;
}

void salvaPeriodo(dataset::Connection& connection, const AnnexStatement& apagaPeriodo, const QString& tabela,
                  const AnnexRows& rows) {
    // Declared before the query, so that on an exception the query is destroyed before the guard
    // ends the transaction.
    dataset::TransactionGuard transaction(connection);
    dataset::Query query(connection);
    // With an empty statement the stored rows stay and the new ones are added to them.
    if (!apagaPeriodo.isEmpty()) {
        query.setSql(apagaPeriodo.sql);
        bind(query, apagaPeriodo.params);
        query.execSql();
    }
    query.setSql(rows.insertStatement(tabela));
    // The insert's parameters are its columns, in their order: each row's
    // values go to them by position.
    const QStringList colunas = rows.fieldColumns() + rows.valueColumns();
    // Checked once, since every row uses the same statement. One differing name or count makes all
    // rows bind by name instead.
    bool emOrdem = query.params().size() == colunas.size();
    for (int i = 0; emOrdem && i < colunas.size(); ++i)
        emOrdem = query.params()[i].name() == colunas.at(i);
    for (const AnnexRows::Row& row : rows.rows()) {
        const QVariantMap valores = rows.insertParams(row);
        if (emOrdem)
            for (int i = 0; i < colunas.size(); ++i)
                query.params()[i].setValue(valores.value(colunas.at(i)));
        else
            bind(query, valores);
        query.execSql();
    }
    // With no rows to insert, the delete alone is committed.
    transaction.commit();
}

int larguraColuna(dataset::Connection& connection, const QString& tabela, const QString& coluna) {
    // Upper-casing both names gives one cache entry however the caller writes them, and matches
    // the names the query below looks for.
    const QString fato = QStringLiteral("LARGURA:%1.%2").arg(tabela.toUpper(), coluna.toUpper());
    if (const std::optional<QVariant> sabida = connection.structureFact(fato))
        return sabida->toInt();
    dataset::Query q(connection);
    q.setSql(QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH AS LARGURA FROM RDB$RELATION_FIELDS R "
                            "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                            "WHERE R.RDB$RELATION_NAME = :TABELA AND R.RDB$FIELD_NAME = :COLUNA"));
    q.paramByName(u"TABELA").setText(tabela.toUpper());
    q.paramByName(u"COLUNA").setText(coluna.toUpper());
    q.open();
    // A column that is not found gives 0, and that answer is remembered too, so the next call does
    // not query again.
    const int largura = q.isEmpty() ? 0 : q.fieldByName(u"LARGURA").asInteger();
    connection.setStructureFact(fato, largura);
    return largura;
}

std::optional<QString> naoCabeNaColuna(dataset::Connection& connection, const QString& tabela,
                                       const QString& coluna, const QString& valor, const QString& oQue) {
    const int largura = larguraColuna(connection, tabela, coluna);
    // A width of 0 means unknown and lets the value through. With width 2, "12" fits and "123" is
    // refused.
    if (largura <= 0 || valor.size() <= largura)
        return std::nullopt;
    return QStringLiteral("%1 \"%2\" não cabe na coluna %3 de %4, que tem %5 %6. Nada foi gravado.")
        .arg(oQue, valor, coluna.toUpper(), tabela.toUpper())
        .arg(largura)
        .arg(largura == 1 ? QStringLiteral("caractere") : QStringLiteral("caracteres"));
}

} // namespace zuvera::fiscal
