/*
 * Gives each column name one shared spelling, so that code writing a value and code reading it
 * cannot differ.
 */
#pragma once

#include <QString>

// Value columns of ANEXO_RREO_06, as the computation and the report name them.
namespace zuvera::fiscal::rreo::anexo6 {

inline const QString DOT_ATUAL = QStringLiteral("DOT_ATUAL");
inline const QString PERIODO = QStringLiteral("PERIODO");
// The constants DEMP, DLIQ and DPAG omit the _ACUMULADA suffix, which the column names keep.
inline const QString DEMP = QStringLiteral("DEMP_ACUMULADA");
inline const QString DLIQ = QStringLiteral("DLIQ_ACUMULADA");
inline const QString DPAG = QStringLiteral("DPAG_ACUMULADA");
inline const QString RP_PAGO = QStringLiteral("RP_PROCESSADO_PAGO");
inline const QString RPNP_LIQUIDADO = QStringLiteral("RP_NAO_PROCESSADO_LIQUIDADO");
// Plural here, unlike RP_PROCESSADO_PAGO; the string must keep the column's exact spelling.
inline const QString RPNP_PAGO = QStringLiteral("RP_NAO_PROCESSADO_PAGOS");
inline const QString VALOR = QStringLiteral("VALOR");
inline const QString SALDO_ANT = QStringLiteral("SALDO_ANT");
inline const QString SALDO_BIM = QStringLiteral("SALDO_BIM");

} // namespace zuvera::fiscal::rreo::anexo6
