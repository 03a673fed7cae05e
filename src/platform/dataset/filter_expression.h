#pragma once

#include "platform/dataset/field.h"
#include "platform/dataset/row_values.h"

#include <memory>
#include <QList>
#include <QString>
#include <QVariant>

namespace zuvera::dataset {

// A dataset filter such as "FILTRO = 'SQL' AND TIPO_RELATORIO = 'X'":
// field names, numbers, quoted strings, = <> < > <= >= LIKE, IS [NOT] NULL,
// + - * /, NOT, AND, OR, parentheses, UPPER/LOWER/TRIM. A text constant
// compared with a number is read as a number (CODIGO = '7'). Comparisons
// with null are false.
class FilterExpression {
public:
    struct Node;

    // Raises DatabaseError on a syntax error or an unknown field.
    static std::shared_ptr<FilterExpression> parse(const QString& text, const QList<FieldDef>& defs);
    bool matches(const RowValues& storedValues) const;

    ~FilterExpression();

private:
    FilterExpression() = default;
    std::unique_ptr<Node> m_root;
    QList<FieldDef> m_defs;
};

} // namespace zuvera::dataset
