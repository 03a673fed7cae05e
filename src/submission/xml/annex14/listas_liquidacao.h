#pragma once

#include "submission/xml/annex14/listas_anexo14.h"
#include "submission/xml/annex14/motor_anexo14.h"

#include <QString>

// The liquidation, payment and retention lists of the annex 14 main
// document, written after the commitment cancellations.
namespace zuvera::xml::anexo14 {

// Up to 2023 every list numbers the liquidation by the liquidation rule
// (the key first for carried-over commitments), a liquidation
// cancellation's invoices are checked, and a payment carries the
// justification of a payment out of order.
const Lista& ListaLiquidacoes();
const Lista& ListaAnulacoesLiquidacao(Versao versao = Versao::Atual);
const Lista& ListaPagamentos(Versao versao = Versao::Atual);
const Lista& ListaAnulacoesPagamento(Versao versao = Versao::Atual);
const Lista& ListaRetencoes(Versao versao = Versao::Atual);
const Lista& ListaAnulacoesRetencao(Versao versao = Versao::Atual);

// The liquidation's number for the court. With a court number (NUMSUB_OXB)
// that number zero-filled to 15; otherwise the commitment's number followed
// by the liquidation's, preceded by the commitment's key for an unpaid
// processed commitment of an earlier exercise (always, before 2023).
QString NumeroLiquidacaoCorte(const QString& numsubOxb);
QString NumeroLiquidacaoEmpenho(const QString& pkemp, const QString& nempg, const QString& numero,
                                int anoEmpenho, const QString& rproc, const Contexto& contexto);

// The fiscal document's values.
QString NumeroNotaFiscal(const QString& nota);
QString ChaveNotaFiscal(const QString& serie, const QString& nfe, const QString& nfeant);
// The type from series, key and the liquidation's kind of document; empty
// when none of the rules gives one.
QString TipoNotaFiscal(const QString& serie, const QString& chave, const QString& doc);
// The payment's document type and bank code.
QString TipoDocumentoPagamento(const QString& tipodocfinan);
QString CodigoBanco(const QString& banco);

} // namespace zuvera::xml::anexo14
