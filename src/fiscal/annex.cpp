/*
 * Keeps the working rows of an annex in memory and turns them into totals and INSERT text. A
 * caller appends rows that carry a CODIGO, sets their values and calls soma for each total;
 * parseSumFormula splits the formula into signed line codes and soma adds the matching rows.
 * insertStatement and insertParams take their names from the same two column lists, so text and
 * bindings agree. soma reads what is stored at that moment, so a total used by another total has
 * to be computed first.
 */
#include "fiscal/annex.h"

#include "data/funcoes.h"

#include <algorithm>
#include <cmath>

namespace zuvera::fiscal {

QList<SumTerm> parseSumFormula(const QString& formula) {
    QList<SumTerm> terms;
    QString code;
    for (QChar c : formula) {
        if (c != u'+' && c != u'-' && c != u'*' && c != u'/') {
            code += c;
            continue;
        }
        bool ok = false;
        const int codigo = code.toInt(&ok);
        if (!ok)
            throw std::invalid_argument("sum formula term is not a line code: " + formula.toStdString());
        terms.append({codigo, c == u'+' ? 1 : c == u'-' ? -1 : 0});
        code.clear();
    }
    return terms;
}

namespace {

// Takes the largest value that still fits until nothing is left: 14 gives X, then IV. The table
// must stay in descending order; zero or less gives an empty text.
QString romano(int n) {
    static const std::pair<int, const char*> kValores[] = {
        {10, "X"}, {9, "IX"}, {5, "V"}, {4, "IV"}, {1, "I"}};
    QString texto;
    for (const auto& [valor, letras] : kValores)
        for (; n >= valor; n -= valor)
            texto += QLatin1String(letras);
    return texto;
}

} // namespace

QString IdAnexo::sigla() const {
    return relatorio == Relatorio::RREO ? QStringLiteral("RREO") : QStringLiteral("RGF");
}

QString IdAnexo::tipoNota() const {
    return relatorio == Relatorio::RREO ? QStringLiteral("RRE") : QStringLiteral("RGF");
}

QString IdAnexo::nome() const {
    return QStringLiteral("Anexo %1 do %2").arg(numero).arg(sigla());
}

QString IdAnexo::padraoNota() const {
    return QStringLiteral("ANEXO %1 -%").arg(romano(numero));
}

double valorAnexo(double amount, int divisor) {
    return Arredonda(amount / divisor, 2);
}

QString rotuloDivisor(int divisor) {
    return divisor == 1 ? QStringLiteral("R$ 1") : QStringLiteral("R$ Milhares");
}

AnnexRows::AnnexRows(QStringList fieldColumns, QStringList valueColumns)
    : m_fieldColumns(std::move(fieldColumns))
    , m_valueColumns(std::move(valueColumns)) {}

AnnexRows::Row& AnnexRows::append(const QVariantMap& campos) {
    Row row;
    row.campos = campos;
    row.valores = QList<double>(m_valueColumns.size(), 0.0);
    m_rows.append(row);
    // The reference points into m_rows, so a later append or clear may leave it dangling.
    return m_rows.last();
}

AnnexRows::Row* AnnexRows::find(int codigo) {
    // The first row with the code wins, whereas soma adds every row that has a term's code.
    for (Row& row : m_rows)
        if (row.codigo() == codigo)
            return &row;
    return nullptr;
}

const AnnexRows::Row* AnnexRows::find(int codigo) const {
    return const_cast<AnnexRows*>(this)->find(codigo);
}

int AnnexRows::valueIndex(const QString& column) const {
    const int i = int(m_valueColumns.indexOf(column));
    if (i < 0)
        throw std::out_of_range("unknown value column " + column.toStdString());
    return i;
}

void AnnexRows::soma(int target, const QString& formula) {
    soma(target, formula, m_valueColumns);
}

AnnexRows::Row* AnnexRows::soma(int target, const QString& formula, const QStringList& columns) {
    QList<int> indexes;
    for (const QString& c : columns)
        indexes.append(valueIndex(c));
    // Sums gather in acc and reach the row only at the end, so a target that is also a term of its
    // formula counts with its old value.
    QList<double> acc(indexes.size(), 0.0);
    for (const SumTerm& term : parseSumFormula(formula))
        for (const Row& row : std::as_const(m_rows))
            if (row.codigo() == term.codigo)
                for (qsizetype i = 0; i < indexes.size(); ++i)
                    if (const double v = row.valores.at(indexes.at(i)); !std::isnan(v))
                        acc[i] += term.sign * v;
    Row* row = find(target);
    if (!row)
        return nullptr;
    for (qsizetype i = 0; i < indexes.size(); ++i)
        row->valores[indexes.at(i)] = Arredonda(acc.at(i), 2);
    return row;
}

QString AnnexRows::insertStatement(const QString& table) const {
    const QStringList columns = m_fieldColumns + m_valueColumns;
    QStringList params;
    for (const QString& c : columns)
        params.append(u':' + c);
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")));
}

QVariantMap AnnexRows::insertParams(const Row& row) const {
    QVariantMap params;
    for (const QString& c : m_fieldColumns)
        params.insert(c, row.campos.value(c));
    for (qsizetype i = 0; i < m_valueColumns.size(); ++i) {
        const double v = row.valores.at(i);
        // NaN never compares equal to itself, hence isnan instead of a comparison with kValorNulo.
        params.insert(m_valueColumns.at(i), std::isnan(v) ? QVariant() : QVariant(v));
    }
    return params;
}

} // namespace zuvera::fiscal
