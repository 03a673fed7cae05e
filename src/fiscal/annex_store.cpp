#include "fiscal/annex_store.h"

#include "platform/dataset/connection.h"
#include "platform/dataset/field.h"
#include "platform/dataset/query.h"
#include "platform/os/win1252.h"

#include <algorithm>
#include <cstring>
#include <QRegularExpression>
#include <vector>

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

namespace {

// The condition of a delete of one table's rows ("DELETE FROM T WHERE c"),
// none for a delete of another form.
std::optional<QString> condicaoDoApaga(const QString& apaga, const QString& tabela) {
    static const QRegularExpression forma(QStringLiteral(R"(^\s*DELETE\s+FROM\s+(\w+)\s+WHERE\s+(.+)$)"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = forma.match(apaga);
    if (!m.hasMatch() || m.captured(1).compare(tabela, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return m.captured(2);
}

// A stored value, or one an insert would store, in one comparable form:
// null, an integer, a double's bits, a text.
struct Valor {
    char tipo = 'n';
    qint64 numero = 0;
    QString texto;

    friend bool operator==(const Valor& a, const Valor& b) {
        return a.tipo == b.tipo && a.numero == b.numero && a.texto == b.texto;
    }
    friend bool operator<(const Valor& a, const Valor& b) {
        if (a.tipo != b.tipo)
            return a.tipo < b.tipo;
        if (a.numero != b.numero)
            return a.numero < b.numero;
        return a.texto < b.texto;
    }
};
using Linha = std::vector<Valor>;

Valor real(double v) {
    qint64 bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return {'d', bits, {}};
}

// A value as an insert binds it, in the form of the stored value it becomes;
// none where that cannot be told exactly (a conversion the engine would
// make, a character the connection refuses).
std::optional<Valor> valorInserido(const QVariant& valor) {
    dataset::Param p;
    p.setValue(valor);
    switch (p.type()) {
    case dataset::ParamType::Null:
        return Valor{};
    case dataset::ParamType::Integer:
    case dataset::ParamType::BigInt:
        return Valor{'i', p.value().toLongLong(), {}};
    case dataset::ParamType::Double:
        return real(p.value().toDouble());
    case dataset::ParamType::Text: {
        QString texto = p.value().toString();
        if (os::win1252::firstUnmapped(texto))
            return std::nullopt;
        return Valor{'s', 0, std::move(texto)};
    }
    default:
        return std::nullopt;
    }
}

std::optional<Valor> valorGravado(const dataset::Field& campo) {
    const QVariant v = campo.rawValue();
    if (!v.isValid())
        return Valor{};
    switch (campo.type()) {
    case dataset::FieldType::SmallInt:
    case dataset::FieldType::Integer:
    case dataset::FieldType::BigInt:
        return Valor{'i', v.toLongLong(), {}};
    case dataset::FieldType::Float:
        return real(v.toDouble());
    case dataset::FieldType::String:
        return Valor{'s', 0, v.toString()};
    default:
        return std::nullopt;
    }
}

// Whether the table has a trigger that a delete or an insert may fire (a
// check constraint is one).
bool temGatilhos(dataset::Connection& connection, const QString& tabela) {
    const QString fato = QStringLiteral("GATILHOS:") + tabela;
    if (const std::optional<QVariant> sabido = connection.structureFact(fato))
        return sabido->toBool();
    dataset::Query q(connection);
    q.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME = :TABELA "
                            "AND COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0"));
    q.paramByName(u"TABELA").setText(tabela);
    q.open();
    const bool tem = q.fieldByName(u"N").asInteger() > 0;
    connection.setStructureFact(fato, tem);
    return tem;
}

// The columns of the table that an insert leaving them out stores as null:
// no default of their own or of their domain, neither computed nor identity.
QStringList colunasSemPadrao(dataset::Connection& connection, const QString& tabela) {
    const QString fato = QStringLiteral("SEM_PADRAO:") + tabela;
    if (const std::optional<QVariant> sabido = connection.structureFact(fato))
        return sabido->toStringList();
    dataset::Query q(connection);
    q.setSql(QStringLiteral("SELECT TRIM(R.RDB$FIELD_NAME) AS COLUNA FROM RDB$RELATION_FIELDS R "
                            "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                            "WHERE R.RDB$RELATION_NAME = :TABELA AND R.RDB$DEFAULT_SOURCE IS NULL "
                            "AND F.RDB$DEFAULT_SOURCE IS NULL AND F.RDB$COMPUTED_BLR IS NULL "
                            "AND R.RDB$IDENTITY_TYPE IS NULL"));
    q.paramByName(u"TABELA").setText(tabela);
    q.open();
    QStringList colunas;
    for (q.first(); !q.eof(); q.next())
        colunas.append(q.fieldByName(u"COLUNA").asString());
    connection.setStructureFact(fato, colunas);
    return colunas;
}

// Whether the period's stored rows are already the rows a delete and the
// inserts would leave: the same rows, column by column, whatever their
// order, the columns the inserts leave out null where the inserts would
// leave them null, and no trigger (nor check) on the table that the delete
// or the inserts would fire.
bool jaGravadas(dataset::Connection& connection, const AnnexStatement& apagaPeriodo, const QString& tabela,
                const AnnexRows& rows) {
    const std::optional<QString> condicao = condicaoDoApaga(apagaPeriodo.sql, tabela);
    if (!condicao || temGatilhos(connection, tabela.toUpper()))
        return false;
    const QStringList colunas = rows.fieldColumns() + rows.valueColumns();
    std::vector<Linha> novas;
    novas.reserve(static_cast<size_t>(rows.rows().size()));
    for (const AnnexRows::Row& row : rows.rows()) {
        const QVariantMap valores = rows.insertParams(row);
        Linha linha;
        linha.reserve(static_cast<size_t>(colunas.size()));
        for (const QString& c : colunas) {
            std::optional<Valor> v = valorInserido(valores.value(c));
            if (!v)
                return false;
            linha.push_back(std::move(*v));
        }
        novas.push_back(std::move(linha));
    }
    dataset::Query q(connection);
    q.setSql(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(tabela, *condicao));
    bind(q, apagaPeriodo.params);
    q.open();
    if (q.recordCount() != static_cast<int>(novas.size()))
        return false;
    if (q.isEmpty())
        return true;
    std::vector<const dataset::Field*> campos;
    for (const QString& c : colunas) {
        const dataset::Field* f = q.findField(c);
        if (!f)
            return false;
        campos.push_back(f);
    }
    // The columns the inserts leave out must hold what they would store: null.
    std::vector<const dataset::Field*> deFora;
    if (q.fieldCount() != colunas.size()) {
        const QStringList semPadrao = colunasSemPadrao(connection, tabela.toUpper());
        for (int i = 0; i < q.fieldCount(); ++i) {
            const dataset::Field& f = q.field(i);
            if (colunas.contains(f.name(), Qt::CaseInsensitive))
                continue;
            if (!semPadrao.contains(f.name(), Qt::CaseInsensitive))
                return false;
            deFora.push_back(&f);
        }
    }
    std::vector<Linha> gravadas;
    gravadas.reserve(novas.size());
    for (q.first(); !q.eof(); q.next()) {
        for (const dataset::Field* f : deFora)
            if (!f->isNull())
                return false;
        Linha linha;
        linha.reserve(campos.size());
        for (const dataset::Field* f : campos) {
            std::optional<Valor> v = valorGravado(*f);
            if (!v)
                return false;
            linha.push_back(std::move(*v));
        }
        gravadas.push_back(std::move(linha));
    }
    if (novas == gravadas)
        return true;
    std::sort(novas.begin(), novas.end());
    std::sort(gravadas.begin(), gravadas.end());
    return novas == gravadas;
}

} // namespace

void salvaPeriodo(dataset::Connection& connection, const AnnexStatement& apagaPeriodo, const QString& tabela,
                  const AnnexRows& rows) {
    dataset::TransactionGuard transaction(connection);
    // A run that gives the rows already stored writes nothing: the delete and
    // the inserts would leave the table as it is.
    if (!apagaPeriodo.isEmpty() && jaGravadas(connection, apagaPeriodo, tabela, rows)) {
        transaction.commit();
        return;
    }
    dataset::Query query(connection);
    if (!apagaPeriodo.isEmpty()) {
        query.setSql(apagaPeriodo.sql);
        bind(query, apagaPeriodo.params);
        query.execSql();
    }
    query.setSql(rows.insertStatement(tabela));
    for (const AnnexRows::Row& row : rows.rows()) {
        bind(query, rows.insertParams(row));
        query.execSql();
    }
    transaction.commit();
}

int larguraColuna(dataset::Connection& connection, const QString& tabela, const QString& coluna) {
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
    const int largura = q.isEmpty() ? 0 : q.fieldByName(u"LARGURA").asInteger();
    connection.setStructureFact(fato, largura);
    return largura;
}

std::optional<QString> naoCabeNaColuna(dataset::Connection& connection, const QString& tabela,
                                       const QString& coluna, const QString& valor, const QString& oQue) {
    const int largura = larguraColuna(connection, tabela, coluna);
    if (largura <= 0 || valor.size() <= largura)
        return std::nullopt;
    return QStringLiteral("%1 \"%2\" não cabe na coluna %3 de %4, que tem %5 %6. Nada foi gravado.")
        .arg(oQue, valor, coluna.toUpper(), tabela.toUpper())
        .arg(largura)
        .arg(largura == 1 ? QStringLiteral("caractere") : QStringLiteral("caracteres"));
}

} // namespace zuvera::fiscal
