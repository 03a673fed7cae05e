#include "platform/dataset/provider.h"

#include "platform/dataset/connection.h"
#include "platform/dataset/firebird_api.h"
#include "platform/dataset/query.h"
#include "platform/dataset/statement.h"

#include <algorithm>
#include <map>
#include <QStringList>
#include <set>
#include <string>

namespace zuvera::dataset {

namespace {

QString quoted(const QString& name) {
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

void bind(Param& p, const QVariant& stored, const FieldDef& def) {
    if (!stored.isValid()) {
        p.setNull();
        return;
    }
    switch (def.type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
        p.setInteger(stored.toInt());
        break;
    case FieldType::BigInt:
        p.setBigInt(stored.toLongLong());
        break;
    case FieldType::Decimal:
        p.setDecimal(stored.toLongLong(), def.scale);
        break;
    case FieldType::Float:
        p.setDouble(stored.toDouble());
        break;
    case FieldType::Boolean:
        p.setBoolean(stored.toBool());
        break;
    case FieldType::Date:
        p.setDate(stored.toDate());
        break;
    case FieldType::Time:
        p.setTime(stored.toTime());
        break;
    case FieldType::DateTime:
        p.setTimestamp(stored.value<Timestamp>());
        break;
    case FieldType::Blob:
        p.setBlob(stored.toByteArray());
        break;
    case FieldType::String:
    case FieldType::Memo:
        // Checked here so that the refusal names the field, not the parameter.
        fb::encode(stored.toString(), QStringLiteral("O campo %1").arg(def.name), def.name);
        p.setText(stored.toString());
        break;
    }
}

// Where a parameter's value comes from: field `field` of the row as it is
// now, or as it was read (`original`).
struct ValueSource {
    int field;
    bool original;
};

// The SQL and parameters of one change.
struct Command {
    QString sql;
    Params params;
    std::vector<ValueSource> sources; // one per parameter, in order
};

class CommandBuilder {
public:
    CommandBuilder(const DataSet& dataSet, QString table, UpdateMode mode)
        : m_dataSet(dataSet)
        , m_table(std::move(table))
        , m_mode(mode) {
        for (int i = 0; i < dataSet.fieldCount(); ++i) {
            const Field& f = dataSet.field(i);
            if (!f.def().originColumn.isEmpty() &&
                (f.def().originTable.isEmpty() ||
                 f.def().originTable.compare(m_table, Qt::CaseInsensitive) == 0))
                m_columns.push_back(i);
        }
        for (int i : m_columns) {
            if (dataSet.field(i).providerFlags().testFlag(ProviderFlag::InKey))
                m_keys.push_back(i);
        }
    }

    // The keys an insert reads back from RETURNING, in order.
    const std::vector<int>& returnedFields() const { return m_keys; }

    // The command of a change. Rows of one shape (the same kind, the same
    // changed fields, the same null values) share one SQL text: it is built
    // once and each further row only binds its values into it. The result
    // stays valid until the next call.
    const Command& command(UpdateKind kind, const Row& row) {
        std::string shape = shapeOf(kind, row);
        if (const auto found = m_shapes.find(shape); found != m_shapes.end()) {
            Command& c = found->second;
            for (int p = 0; p < c.params.size(); ++p) {
                const ValueSource& from = c.sources[static_cast<size_t>(p)];
                const RowValues& values = from.original ? row.original : row.values;
                bind(c.params[p], values.at(from.field), m_dataSet.field(from.field).def());
            }
            return c;
        }
        Command built = kind == UpdateKind::Insert   ? insert(row)
                        : kind == UpdateKind::Modify ? modify(row)
                                                     : remove(row);
        if (built.sql.isEmpty()) {
            m_unshaped = std::move(built);
            return m_unshaped;
        }
        return m_shapes.emplace(std::move(shape), std::move(built)).first->second;
    }

private:
    // What decides a change's SQL text besides the fields' flags: per column,
    // whether the insert writes it, the update sets it and finds it as null,
    // the delete finds it as null.
    std::string shapeOf(UpdateKind kind, const Row& row) const {
        std::string shape(1, static_cast<char>('0' + static_cast<int>(kind)));
        shape.reserve(m_columns.size() + 1);
        for (int i : m_columns) {
            char bits = 0;
            if (kind == UpdateKind::Insert)
                bits = row.values.isNull(i) ? 0 : 1;
            else
                bits = static_cast<char>((row.original.isNull(i) ? 2 : 0) |
                                         (kind == UpdateKind::Modify && changed(row, i) ? 1 : 0));
            shape += static_cast<char>('a' + bits);
        }
        return shape;
    }

    Command insert(const Row& row) const {
        Command c;
        QStringList columns;
        QStringList values;
        for (int i : m_columns) {
            const Field& f = m_dataSet.field(i);
            if (!f.providerFlags().testFlag(ProviderFlag::InUpdate) || !row.values.at(i).isValid())
                continue;
            columns.append(quoted(f.def().originColumn));
            values.append(add(c, u'P', row, i, false));
        }
        c.sql =
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(quoted(m_table), columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
        if (!m_keys.empty()) {
            QStringList keys;
            for (int i : m_keys)
                keys.append(quoted(m_dataSet.field(i).def().originColumn));
            c.sql += QStringLiteral(" RETURNING ") + keys.join(QStringLiteral(", "));
        }
        return c;
    }

    // Empty SQL when nothing changed.
    Command modify(const Row& row) const {
        Command c;
        QStringList sets;
        for (int i : m_columns) {
            const Field& f = m_dataSet.field(i);
            if (f.providerFlags().testFlag(ProviderFlag::InUpdate) && changed(row, i))
                sets.append(quoted(f.def().originColumn) + QStringLiteral(" = ") +
                            add(c, u'P', row, i, false));
        }
        if (sets.isEmpty()) {
            // Never told as written when a change cannot reach the table.
            QStringList outside;
            for (int i = 0; i < m_dataSet.fieldCount(); ++i) {
                if (changed(row, i))
                    outside.append(m_dataSet.field(i).name());
            }
            if (!outside.isEmpty())
                throw DatabaseError(QStringLiteral("Os campos alterados (%1) não são gravados na tabela %2; "
                                                   "a alteração não foi gravada.")
                                        .arg(outside.join(QStringLiteral(", ")), m_table));
            return {};
        }
        c.sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                    .arg(quoted(m_table), sets.join(QStringLiteral(", ")), where(c, row));
        return c;
    }

    Command remove(const Row& row) const {
        Command c;
        // Under WhereChanged a delete finds the row as it was read, every
        // compared field included: another user's edit since then refuses it.
        c.sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoted(m_table), where(c, row, true));
        return c;
    }

    static bool changed(const Row& row, int i) { return !row.values.equalAt(i, row.original); }

    // Binds field i of the row, as it is now or as it was read, as the command's next parameter.
    QString add(Command& c, QChar prefix, const Row& row, int i, bool original) const {
        const QString name = QStringLiteral("%1%2").arg(prefix).arg(c.params.size());
        bind(c.params.add(name), (original ? row.original : row.values).at(i), m_dataSet.field(i).def());
        c.sources.push_back({i, original});
        return u':' + name;
    }

    QString where(Command& c, const Row& row, bool deleting = false) const {
        std::vector<int> fields;
        for (int i : m_columns) {
            const Field& f = m_dataSet.field(i);
            const bool key = f.providerFlags().testFlag(ProviderFlag::InKey);
            const bool inWhere = f.providerFlags().testFlag(ProviderFlag::InWhere);
            const bool take = m_mode == UpdateMode::WhereAll ? inWhere || key
                              : m_mode == UpdateMode::WhereKeyOnly
                                  ? key
                                  : key || (inWhere && (deleting || changed(row, i)));
            if (take)
                fields.push_back(i);
        }
        if (fields.empty())
            throw DatabaseError(
                QStringLiteral("Não há campos para localizar o registro na tabela %1.").arg(m_table));
        QStringList terms;
        for (int i : fields) {
            const Field& f = m_dataSet.field(i);
            const QVariant& old = row.original.at(i);
            if (!old.isValid())
                terms.append(quoted(f.def().originColumn) + QStringLiteral(" IS NULL"));
            else
                terms.append(quoted(f.def().originColumn) + QStringLiteral(" = ") +
                             add(c, u'W', row, i, true));
        }
        return terms.join(QStringLiteral(" AND "));
    }

    const DataSet& m_dataSet;
    QString m_table;
    UpdateMode m_mode;
    std::vector<int> m_columns;
    std::vector<int> m_keys;
    std::map<std::string, Command> m_shapes; // by shapeOf
    Command m_unshaped;                      // a change with nothing to write
};

QVariantMap valuesOf(const DataSet& dataSet, const RowValues& values) {
    QVariantMap map;
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        const FieldDef& def = dataSet.field(i).def();
        map.insert(def.name, value::toNatural(values.value(i), def.type, def.scale));
    }
    return map;
}

} // namespace

QString Provider::updateTableOf(const DataSet& dataSet) const {
    if (!m_updateTable.isEmpty())
        return m_updateTable;
    // The key fields' table, else the one table every column comes from: a
    // joined lookup column never decides where the edits go.
    auto tablesOf = [&dataSet](bool keysOnly) {
        QStringList tables;
        for (int i = 0; i < dataSet.fieldCount(); ++i) {
            const Field& f = dataSet.field(i);
            const QString& table = f.def().originTable;
            if (table.isEmpty() || (keysOnly && !f.providerFlags().testFlag(ProviderFlag::InKey)))
                continue;
            if (!tables.contains(table, Qt::CaseInsensitive))
                tables.append(table);
        }
        return tables;
    };
    QStringList tables = tablesOf(true);
    if (tables.isEmpty())
        tables = tablesOf(false);
    if (tables.size() == 1)
        return tables.front();
    if (tables.isEmpty())
        throw DatabaseError(QStringLiteral("Não foi possível determinar a tabela para atualização."));
    throw DatabaseError(QStringLiteral("Não foi possível determinar a tabela para atualização: os campos "
                                       "vêm das tabelas %1. Informe a tabela de atualização ou os campos "
                                       "chave.")
                            .arg(tables.join(QStringLiteral(", "))));
}

int Provider::applyUpdates(DataSet& dataSet, int maxErrors, std::vector<RefusedRow>& refused) {
    std::vector<Row*> changes;
    for (const auto& row : dataSet.store()->rows) {
        if (row->status != RowStatus::Unmodified)
            changes.push_back(row.get());
    }
    if (changes.empty())
        return 0;
    std::stable_sort(changes.begin(), changes.end(),
                     [](const Row* a, const Row* b) { return a->changeSeq < b->changeSeq; });

    CommandBuilder builder(dataSet, updateTableOf(dataSet), m_updateMode);

    Connection& connection = m_query.connection();
    TransactionGuard transaction(connection);
    // Also in a transaction of its own: a pass in which a statement reached
    // more than its one row is undone and run again without that row.
    connection.execute(QStringLiteral("SAVEPOINT ZUVERA_APPLY_UPDATES"));

    std::map<QString, std::unique_ptr<Statement>> statements; // one prepare per distinct SQL
    std::vector<std::pair<Row*, QList<QVariant>>> applied;
    std::vector<RefusedRow> refusals;
    std::set<const Row*> refusedRows;
    auto tooMany = [&] { return maxErrors >= 0 && static_cast<int>(refusals.size()) > maxErrors; };
    for (bool again = true; again && !tooMany();) {
        again = false;
        applied.clear();
        for (Row* row : changes) {
            if (refusedRows.count(row))
                continue;
            const UpdateKind kind = row->status == RowStatus::Inserted   ? UpdateKind::Insert
                                    : row->status == RowStatus::Modified ? UpdateKind::Modify
                                                                         : UpdateKind::Delete;
            try {
                const Command& command = builder.command(kind, *row);
                QList<QVariant> returned;
                if (!command.sql.isEmpty()) {
                    auto& statement = statements[command.sql];
                    if (!statement)
                        statement = std::make_unique<Statement>(connection, command.sql);
                    const Statement::Result result = statement->run(command.params);
                    if (kind != UpdateKind::Insert && result.rowsAffected == 0)
                        throw DatabaseError(
                            QStringLiteral("Registro não encontrado ou alterado por outro usuário."),
                            DatabaseError::Kind::RecordChanged);
                    if (kind != UpdateKind::Insert && result.rowsAffected > 1) {
                        again = true; // its work is in the database until the pass is undone
                        throw DatabaseError(
                            QStringLiteral("O registro não é único na tabela: o comando alcançaria %1 "
                                           "registros. Nada foi gravado para ele.")
                                .arg(result.rowsAffected),
                            DatabaseError::Kind::RecordChanged);
                    }
                    if (!result.rows.empty())
                        returned = result.rows.front()->values.toList();
                }
                applied.emplace_back(row, returned);
            } catch (const DatabaseError& e) {
                // No row is to blame when the connection is gone: the apply
                // fails as a whole (the guard rolls back an own transaction).
                if (e.kind() == DatabaseError::Kind::LostConnection)
                    throw;
                refusedRows.insert(row);
                refusals.push_back(
                    {kind, e, valuesOf(dataSet, kind == UpdateKind::Delete ? row->original : row->values)});
                if (tooMany())
                    break;
            }
        }
        if (again || tooMany())
            connection.execute(QStringLiteral("ROLLBACK TO SAVEPOINT ZUVERA_APPLY_UPDATES"));
    }

    refused.insert(refused.end(), refusals.begin(), refusals.end());
    const int errors = static_cast<int>(refusals.size());
    if (tooMany()) {
        if (!transaction.ownsTransaction())
            connection.execute(QStringLiteral("RELEASE SAVEPOINT ZUVERA_APPLY_UPDATES"));
        return errors; // an own transaction rolls back with the guard
    }
    connection.execute(QStringLiteral("RELEASE SAVEPOINT ZUVERA_APPLY_UPDATES"));
    statements.clear();
    transaction.commit();

    // Written rows leave the change log; inserted rows take the keys the database gave.
    for (auto& [row, returned] : applied) {
        if (row->status == RowStatus::Inserted) {
            const std::vector<int>& keys = builder.returnedFields();
            for (size_t k = 0; k < keys.size() && k < static_cast<size_t>(returned.size()); ++k)
                row->values.set(keys[k], returned.at(static_cast<qsizetype>(k)));
        }
        row->status = row->status == RowStatus::Deleted ? RowStatus::Deleted : RowStatus::Unmodified;
        row->original.clear();
        row->changeSeq = 0;
    }
    dataSet.store()->removeIf(
        [](const Row& r) { return r.status == RowStatus::Deleted && r.changeSeq == 0; });
    dataSet.storeChanged(true);
    return errors;
}

} // namespace zuvera::dataset
