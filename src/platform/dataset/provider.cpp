#include "platform/dataset/provider.h"

#include "platform/dataset/connection.h"
#include "platform/dataset/firebird_api.h"
#include "platform/dataset/query.h"
#include "platform/dataset/statement.h"

#include <algorithm>
#include <map>
#include <QStringList>
#include <set>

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

// The SQL and parameters of one change.
struct Command {
    QString sql;
    Params params;
    std::vector<int> returned; // fields read back from RETURNING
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

    Command insert(const Row& row) const {
        Command c;
        QStringList columns;
        QStringList values;
        for (int i : m_columns) {
            const Field& f = m_dataSet.field(i);
            if (!f.providerFlags().testFlag(ProviderFlag::InUpdate) || !row.values.at(i).isValid())
                continue;
            columns.append(quoted(f.def().originColumn));
            values.append(add(c, u'P', row.values.at(i), f.def()));
        }
        c.sql =
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(quoted(m_table), columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
        if (!m_keys.empty()) {
            QStringList keys;
            for (int i : m_keys)
                keys.append(quoted(m_dataSet.field(i).def().originColumn));
            c.sql += QStringLiteral(" RETURNING ") + keys.join(QStringLiteral(", "));
            c.returned = m_keys;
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
                            add(c, u'P', row.values.at(i), f.def()));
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

private:
    static bool changed(const Row& row, int i) { return !row.values.equalAt(i, row.original); }

    QString add(Command& c, QChar prefix, const QVariant& stored, const FieldDef& def) const {
        const QString name = QStringLiteral("%1%2").arg(prefix).arg(c.params.size());
        bind(c.params.add(name), stored, def);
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
                             add(c, u'W', old, f.def()));
        }
        return terms.join(QStringLiteral(" AND "));
    }

    const DataSet& m_dataSet;
    QString m_table;
    UpdateMode m_mode;
    std::vector<int> m_columns;
    std::vector<int> m_keys;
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

    const CommandBuilder builder(dataSet, updateTableOf(dataSet), m_updateMode);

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
                const Command command = kind == UpdateKind::Insert   ? builder.insert(*row)
                                        : kind == UpdateKind::Modify ? builder.modify(*row)
                                                                     : builder.remove(*row);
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
            const Command command = builder.insert(*row);
            for (size_t k = 0; k < command.returned.size() && k < static_cast<size_t>(returned.size()); ++k)
                row->values.set(command.returned[k], returned.at(static_cast<qsizetype>(k)));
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
