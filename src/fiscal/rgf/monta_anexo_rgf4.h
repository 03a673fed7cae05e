#pragma once

#include "fiscal/annex.h"

#include <QList>
#include <QString>
#include <QStringList>

// Rules of RGF annex 4 (credit operations): the lines, sums and ledger
// statements of the layouts of 2019, 2020-2021 and 2022-2025, with the
// account conditions of 2022 for clients of RS.
namespace zuvera::fiscal::rgf {

inline const QString kOperacoesCredito = QStringLiteral("OPERACOES_CREDITO");
inline const QString kApuracao = QStringLiteral("APURACAO");
inline const QString kOutrasOperacoes = QStringLiteral("OUTRAS_OPERACOES");

struct Anexo4RgfRun {
    int ano = 0;
    QString layout = QStringLiteral("S");
    QString uf = {};
    QString QUADRIMESTRE = {};
    QString SEMESTRAL = {};
    QString MES_INI = {}; // first and last month of the period ("05", "08")
    QString MES_FIM = {};
};

struct LinhaAnexo4Rgf {
    LineDef linha;
    QString secao;
};

QStringList anexo4RgfValueColumns();
QStringList anexo4RgfFieldColumns();

class TDmMontaAnexoRgf4 {
public:
    TDmMontaAnexoRgf4() = delete;

    // None outside 2019-2025.
    static QList<LinhaAnexo4Rgf> linhas(const Anexo4RgfRun& run);
    static AnnexRows novasLinhas();
    static void SetLinhasRelatorio(const Anexo4RgfRun& run, AnnexRows& rows);
    // The first (1) or the last (2) section's sums.
    static void SetSomaLinhas(const Anexo4RgfRun& run, AnnexRows& rows, int tipoRelatorio);

    // The ledger statement of one "SQL" line: one row with
    // SALDO_NO_QUADRIMESTRE and SALDO_ATE_QUADRIMESTRE (credit balances, in
    // reais). Empty outside 2019-2025 or for a line without a condition.
    static AnnexStatement GetFiltro(const Anexo4RgfRun& run, int codigoLinha);
    // The account condition of a line over the movements P ("" for none).
    static QString condicao(const Anexo4RgfRun& run, int codigoLinha);

    // One grouped read of the ledger for every line of the run: BALCO,
    // CODRE and the credits and debits in and up to the period (CREDI_NO,
    // DEBIT_NO, CREDI_ATE, DEBIT_ATE; NULL for none) of each account and
    // revenue code any line reads; `conta` tells which lines a
    // group counts for, as `condicao` does in the engine.
    static AnnexStatement saldosPorConta(const Anexo4RgfRun& run);
    static bool conta(const Anexo4RgfRun& run, int codigoLinha, const QString& balco, const QString& codre);
};

} // namespace zuvera::fiscal::rgf
