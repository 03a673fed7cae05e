#pragma once

#include <functional>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

namespace zuvera::fiscal::rreo::anexo8 {

// Whether a condition of the rules names, outside its quoted literals, no
// table but through the aliases given (a column is always written
// ALIAS.COLUMN there), and holds no subquery and no quoted name: evaluated
// on rows under those aliases, it reads nothing else.
bool nomeiaSo(const QString& condicao, const QStringList& aliases);

// The text with `muda` applied to every stretch outside its quoted
// literals (and its quoted names, with `tambemNomes`), which stay as they are.
QString foraDosLiterais(const QString& texto, const std::function<QString(QString)>& muda,
                        bool tambemNomes = false);

// The statement with every bound "coluna <= " written "coluna + 0 <= ": the
// engine tests the date on each row it reads instead of combining the
// date's index (a bitmap of the whole year) with the index its join reads
// through, so that the plan stays one index per table at any size.
QString dataNaLinha(QString sql, const QString& coluna);

// The sheets a pass reads, by `coluna` (a sheet number): their numbers'
// bounds and a map of one character per number between them, 'S' for a
// sheet read, bound as PRIMEIRA_FICHA, ULTIMA_FICHA and MAPA_FICHAS. The
// sheets are reached through their primary key (and their rows through
// the sheet), and the pass's text stays the same for any sheets.
QString filtroDeFichas(const QString& coluna);
// The bound values of the passes that read `fichas` (ascending, distinct):
// one pass per stretch of numbers a map covers.
std::vector<QVariantMap> faixasDeFichas(const std::vector<int>& fichas);

} // namespace zuvera::fiscal::rreo::anexo8
