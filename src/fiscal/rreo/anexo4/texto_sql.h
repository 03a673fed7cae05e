#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// Building blocks of the annex 4 statements: LIKE prefix lists rendered as
// conditions, and the query templates with their named slots. Everything
// spliced here is a constant of the program; run values are bound.
namespace zuvera::fiscal::rreo::anexo4 {

// Any of `inclui` (all rows when empty) and none of `exclui`. A prefix is
// an SQL LIKE pattern that a "%" ends; one that begins with "=" is compared
// as it stands.
struct Prefixos {
    QStringList inclui;
    QStringList exclui = {};

    bool operator==(const Prefixos&) const = default;
};

// Alternatives joined by OR.
using Condicao = QList<Prefixos>;

// "(...)": the condition on one column expression; empty for no alternative.
QString textoCondicao(const QString& coluna, const Condicao& condicao);
QString textoCondicao(const QString& coluna, const Prefixos& prefixos);

// Fills the slots of a template: "{NOME}" takes the value of NOME, and
// "{NOME|A→B|C→D}" takes it with every A replaced by B, then every C by D
// (case-sensitive, in the order written). A slot without a value raises
// std::logic_error, so a template and its values cannot drift apart.
QString preencheModelo(const QString& modelo, const QHash<QString, QString>& valores);

} // namespace zuvera::fiscal::rreo::anexo4
