#pragma once

#include "platform/error/user_error.h"

#include <limits>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <stdexcept>

// The annex pattern shared by every RREO and RGF annex: a rule set lists the
// lines of the statement and the sum formulas of its totals; a computing
// module fills the queried lines, evaluates the sums, and saves the rows of
// the period in one transaction.
namespace zuvera::fiscal {

enum class Relatorio { RREO, RGF };

// Which annex: "Anexo 6 do RREO".
struct IdAnexo {
    Relatorio relatorio = Relatorio::RREO;
    int numero = 0;

    bool operator==(const IdAnexo&) const = default;
    QString sigla() const;      // "RREO", "RGF"
    QString tipoNota() const;   // the report kind of the notes tables: "RRE", "RGF"
    QString nome() const;       // "Anexo 6 do RREO"
    QString padraoNota() const; // the LIKE pattern of the notes tables: "ANEXO VI -%"
};

// Row kinds of the column FILTRO: the names every rule set uses.
inline const QString kFiltroSql = QStringLiteral("SQL");
inline const QString kFiltroSoma = QStringLiteral("SOMA");
inline const QString kFiltroMes = QStringLiteral("MES");

// The statement kinds a rule class's GetFiltro is asked for, by the section
// of the line (their statements differ by annex and generation).
inline constexpr int kTipoReceita = 1;
inline constexpr int kTipoDespesa = 2;

// One line of a statement as its rule set lists it.
struct LineDef {
    int nivel1 = 0;
    int nivel2 = 0;
    int nivel3 = 0;
    int codigo = 0;
    QString descricao;
    QString filtro;
    QString tipoImpressao;
    int nivel4 = 0; // the fourth outline level of the statements that have one

    bool operator==(const LineDef&) const = default;
};

// A total line and its formula ("9+14-": line 9 minus line 14).
struct SumDef {
    int codigo = 0;
    QString formula;

    bool operator==(const SumDef&) const = default;
};

struct SumTerm {
    int codigo = 0;
    int sign = 1; // 0: a term ended by '*' or '/', read and not counted

    bool operator==(const SumTerm&) const = default;
};

// Terms of a formula: each line code is followed by its own sign ('+', '-',
// or '*' and '/', which end a term that counts nothing); what follows the
// last sign is ignored. A term that is not a line code raises
// std::invalid_argument (formulas are constants of the program).
QList<SumTerm> parseSumFormula(const QString& formula);

// A statement to run: its text and the values bound to its :NAME parameters.
struct AnnexStatement {
    QString sql;
    QVariantMap params;

    bool isEmpty() const { return sql.isEmpty(); }
};

// The annex has no layout for the exercise (or state layout) asked for.
class AnnexNotAvailable : public UserError {
public:
    using UserError::UserError;
    const QString& message() const { return text(); }
};

// A value column that the annex leaves null in the table.
inline constexpr double kValorNulo = std::numeric_limits<double>::quiet_NaN();

// A queried amount as the annex tables store it: divided by the run's
// divisor and rounded to two decimals.
double valorAnexo(double amount, int divisor);

// Caption of the report header for the divisor.
QString rotuloDivisor(int divisor);

// The working rows of one computation: the table's descriptive columns and
// its value columns, in the table's order.
class AnnexRows {
public:
    struct Row {
        QVariantMap campos;
        QList<double> valores;

        int codigo() const { return campos.value(QStringLiteral("CODIGO")).toInt(); }
        QString filtro() const { return campos.value(QStringLiteral("FILTRO")).toString(); }
    };

    AnnexRows(QStringList fieldColumns, QStringList valueColumns);

    const QStringList& fieldColumns() const { return m_fieldColumns; }
    const QStringList& valueColumns() const { return m_valueColumns; }

    // Appends a row with every value 0.
    Row& append(const QVariantMap& campos);
    void clear() { m_rows.clear(); }

    QList<Row>& rows() { return m_rows; }
    const QList<Row>& rows() const { return m_rows; }
    Row* find(int codigo);
    const Row* find(int codigo) const;

    int valueIndex(const QString& column) const; // raises std::out_of_range for an unknown column
    double value(const Row& row, const QString& column) const { return row.valores.at(valueIndex(column)); }
    void setValue(Row& row, const QString& column, double v) { row.valores[valueIndex(column)] = v; }

    // Evaluates a sum formula into the row of `target`, every value column at
    // once, from the values already stored (rounded), and rounds the result.
    // A term without rows adds nothing, and a null cell (kValorNulo) adds 0,
    // as the line lookups read it: a total is never null because a term is.
    // Without a target row nothing changes.
    void soma(int target, const QString& formula);
    // The same over some value columns only; the others keep their values.
    // Returns the target row, null when there is none.
    Row* soma(int target, const QString& formula, const QStringList& columns);

    // "INSERT INTO <table> (<columns>) VALUES (:<columns>)" and its values per
    // row; a value column holding kValorNulo is stored as null.
    QString insertStatement(const QString& table) const;
    QVariantMap insertParams(const Row& row) const;

private:
    QStringList m_fieldColumns;
    QStringList m_valueColumns;
    QList<Row> m_rows;
};

} // namespace zuvera::fiscal
