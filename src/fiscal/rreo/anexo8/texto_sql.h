#pragma once

#include <QString>
#include <QStringList>

namespace zuvera::fiscal::rreo::anexo8 {

// Whether a condition of the rules names, outside its quoted literals, no
// table but through the aliases given (a column is always written
// ALIAS.COLUMN there), and holds no subquery and no quoted name: evaluated
// on rows under those aliases, it reads nothing else.
bool nomeiaSo(const QString& condicao, const QStringList& aliases);

// The statement with every bound "coluna <= " written "coluna + 0 <= ": the
// engine tests the date on each row it reads instead of combining the
// date's index (a bitmap of the whole year) with the index its join reads
// through, so that the plan stays one index per table at any size.
QString dataNaLinha(QString sql, const QString& coluna);

} // namespace zuvera::fiscal::rreo::anexo8
