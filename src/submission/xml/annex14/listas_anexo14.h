#pragma once

#include "submission/xml/annex14/motor_anexo14.h"

#include <QDate>
#include <QString>

// The lists of the annex 14 pair: the persons, commitments and their
// cancellations of the main document, and the programme lists of the
// complementary one. The liquidation, payment and retention lists are in
// listas_liquidacao.h.
namespace zuvera::xml::anexo14 {

// The layouts of the pair: the current one (exercises from 2024) and the
// older one (up to 2023), which has neither the contract category nor the
// payment term of a commitment, and a payment's justification.
enum class Versao { Atual, Anterior };

// The suite's screen named in the ordering officer's entries ("CONTAS",
// "QUORVA" up to 2023).
QString TelaCpf(Versao versao);

const Lista& ListaPessoas();
const Lista& ListaEmpenhos(Versao versao = Versao::Atual);
const Lista& ListaAnulacoesEmpenho();
const Lista& ListaProgramas();
const Lista& ListaInstrumentosPrograma();

// The court's procedure code from the procedure's name as typed, the kind
// of commitment and the price-register flag.
QString CodigoProcedimento(const QString& licit, const QString& tpem, const QString& carona);

// Commitments after this day without an annex 38 receipt are logged.
inline const QDate kInicioAnexo38{2016, 8, 7};

// The annex 38 receipt is missing where the court asks for it.
bool FaltaReciboAnexo38(const QString& anexo38, const QDate& dataEmpenho, int codigoProcedimento);

// The contract category code of the commitment.
QString CategoriaContrato(const QString& fundLegal, const QString& categoria);

// The unit of a movement (column CODLO), from the commitment `d`, its
// allotment `f` and the commitment whose year decides (`y`). The statement
// reads the columns SqlColunasUnidade names and the units table is joined
// in memory (JuncoesUnidade: U on the unit of the commitment or allotment,
// UR on the commitment's previous unit; the list logs a missing U); the
// list's `prepara` then defines CODLO by CodigoUnidade: for a budget
// allotment the previous unit, else the allotment's unit cut to 5; from
// 2020 on UR's court code cut to 5, else the previous unit; before 2020
// U's court code, else the previous unit.
QString SqlColunasUnidade(const QString& d, const QString& f, const QString& y);
const std::vector<JuncaoMemoria>& JuncoesUnidade();
QVariant CodigoUnidade(const Linha& l);

// The creditors (DESFOR) joined in memory on CHAVE_CREDOR: ACHOU_CREDOR,
// INSMF and TIPOFOR ("1" for a company, "0" for a person, "9" for another
// kind, null without a kind).
const JuncaoMemoria& JuncaoCredor();
// The certifying officer of a liquidation joined in memory on
// CHAVE_ATESTO: ACHOU_ATESTO and their document as CPF.
const JuncaoMemoria& JuncaoAtesto();

} // namespace zuvera::xml::anexo14
