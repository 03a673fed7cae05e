#pragma once

#include "fiscal/rgf/anexo1/monta_anexo_rgf1.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

namespace zuvera::dataset {
class Connection;
}

// The settlements of the lines of one pass, read together. Each line's own
// statement reads the settlements by month, its unpaid commitments and their
// settlements; over a year's rows that is three passes per line. The lines
// whose statements have the common form (their pieces kept beside the text)
// and share its bounds are read instead in one statement, one pass over the
// settlements (by month, and those subtracted from the unpaid commitments)
// and one over the commitments: the rows grouped by the columns the
// conditions test, and each piece of a line's conditions tested once for
// each combination of those columns, picking the groups its own WHERE
// would keep. A line whose condition might bind otherwise inside a CASE,
// or whose statement has another form, is read by its own statement.
namespace zuvera::fiscal::rgf {

// A line statement's rows: month "01" to "12" or "RE" to its value, null for
// a blank amount.
using PorMes = QHash<QString, QVariant>;

// The rows of one statement, as the line's own statement gives them.
PorMes lePorMes(dataset::Connection& conexao, const AnnexStatement& statement);
// The rows without their blank amounts: the annex reads a blank month, or a
// blank "RE" row, as no row at all.
PorMes semBrancos(PorMes p);

class LoteLiquidacoes {
public:
    // Reads together what can be read together of the pass's statements.
    void prepara(dataset::Connection& conexao, const QList<DeclaracaoRgf1>& declaracoes);
    // The rows of a statement without its blank amounts: those read with
    // the pass, or its own.
    PorMes porMes(dataset::Connection& conexao, const AnnexStatement& statement) const;
    // How many statements the pass answers (for tests and traces).
    qsizetype lidas() const { return m_lidas.size(); }

private:
    struct Lida {
        QVariantMap params;
        PorMes valores;
    };
    void leGrupo(dataset::Connection& conexao, const QList<const DeclaracaoRgf1*>& grupo);

    QHash<QString, Lida> m_lidas; // by statement text
};

} // namespace zuvera::fiscal::rgf
