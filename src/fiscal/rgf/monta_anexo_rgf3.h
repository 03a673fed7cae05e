#pragma once

#include "fiscal/annex.h"

#include <QList>
#include <QString>
#include <QStringList>

// Rules of RGF annex 3 (guarantees and counter-guarantees): the lines, sums
// and ledger statements of the 2019 layout and of the layout from 2020.
namespace zuvera::fiscal::rgf {

inline const QString kGarantias = QStringLiteral("GARANTIAS");
inline const QString kContraGarantias = QStringLiteral("CONTRA_GARANTIAS");

struct Anexo3RgfRun {
    int ano = 0;
    QString layout = QStringLiteral("S");
    QString QUADRIMESTRE = {};
    QString SEMESTRAL = {};
    QString FILTRO_MES1 = {};
    QString FILTRO_MES2 = {};
};

struct LinhaAnexo3Rgf {
    LineDef linha;
    QString secao;
};

QStringList anexo3RgfValueColumns();
QStringList anexo3RgfFieldColumns();

class TDmMontaAnexoRgf3 {
public:
    TDmMontaAnexoRgf3() = delete;

    // 2019 has a layout of its own; every later exercise takes 2020's.
    static QList<LinhaAnexo3Rgf> linhas(const Anexo3RgfRun& run);

    static AnnexRows novasLinhas();
    static void SetLinhasRelatorio(const Anexo3RgfRun& run, AnnexRows& rows);
    // Section 1 (guarantees) or 2 (counter-guarantees); any other does nothing.
    static void SetSomaLinhas(const Anexo3RgfRun& run, AnnexRows& rows, int tipoRelatorio);

    // The ledger statement of one value line: one row with SALDO_ANT and
    // SALDO_QUADRIMESTRE_1 to _3 (debit balances of every entity, in reais).
    // Empty for a period other than "1" to "3" or a line without accounts.
    static AnnexStatement GetFiltro(const Anexo3RgfRun& run, int codigoLinha);

    // The account prefixes of a value line, as the statement tests them.
    static QStringList contas(const Anexo3RgfRun& run, int codigoLinha);

    // One grouped read of the ledger for every value line: BALCO and the
    // debits and credits (NULL for none) of SALDO_ANT (DEBIT_ANT,
    // CREDI_ANT) and of each period the run fills (DEBIT_1, CREDI_1 ...) of
    // each account under the parents of the accounts the lines read;
    // `conta` tells which lines an account counts for (none for some).
    // Empty where GetFiltro is.
    static AnnexStatement saldosPorConta(const Anexo3RgfRun& run);
    static bool conta(const Anexo3RgfRun& run, int codigoLinha, const QString& balco);
};

} // namespace zuvera::fiscal::rgf
