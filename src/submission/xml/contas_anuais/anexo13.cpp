/*
 * Builds the anexo13 section from the table kItens, used twice: first to learn which fields each
 * packet row must supply, then to write the elements in table order. The shared dataset CdsXml2
 * holds one packet at a time, so amounts are copied into a local map before they are written. The
 * loading methods, ConfereCampos and LeRegistro also serve the anexo14 section; a packet must be
 * loaded before its rows are read. A missing file gives a justification element, a missing row or
 * empty field counts zero, and a missing field raises ErroGeracaoXml.
 */
#include "data/caminhos.h"
#include "data/formato_br.h"
#include "data/global_data.h"
#include "platform/dataset/field.h"
#include "submission/xml/contas_anuais/gerador_contas_anuais.h"
#include "submission/xml/erro_xml.h"

#include <map>
#include <QFileInfo>

// Section anexo13: the financial balance as the ledger module stored it in
// two packets, the ingresses (rows 10 and 30, the deductions) and the
// outflows (rows 20), each for the exercise (1) and the previous one (2).
namespace zuvera::xml {

namespace {

// Both names are appended as they are to the folder RetornaCaminho gives for "D". The section
// needs the two packets together: with one of them absent no amount is written.
const QString kIngressos = QStringLiteral("BF_ANEXO13_INGR.XML");
const QString kDispendios = QStringLiteral("BF_ANEXO13_DISP.XML");

// One element of the section in document order. A row is its block times
// ten plus its exercise (101 the ingresses of the exercise, 302 the
// deductions of the previous one). A sum adds the field of two rows.
struct Item {
    // Abre opens an element and Fecha closes the innermost open one, so the two must balance in
    // kItens, or later blocks would end up nested in the wrong parent. Nota writes the section's
    // one note number, Valor a single amount, Soma the total of two rows, and Zero a fixed zero
    // that reads nothing from the packets.
    enum Tipo { Abre, Fecha, Nota, Valor, Soma, Zero };
    Tipo tipo;
    // Null for Fecha, which needs no name because it closes whatever was opened last.
    const char16_t* elemento;
    // The packet field an amount comes from; null for the kinds that read nothing. The reading
    // pass skips items with a null field, so a Valor or Soma must have one here, or its amount
    // would never be collected.
    const char16_t* campo;
    // The row in the packet, such as 201 for the outflows of the exercise. In the table the
    // elements ending in Atual take a row ending in 1 and those ending in Anterior a row ending in
    // 2.
    int registro;
    // The second row of a Soma, 0 elsewhere. Since the rows read run from 101 to 302, a 0 matches
    // none of them while the field lists are collected.
    int registro2;
};

// clang-format off
constexpr Item kItens[] = {
    {Item::Abre, u"blocoAIngressosA13", nullptr, 0, 0},
    {Item::Nota, u"notaReceitaOrcamentaria", nullptr, 0, 0},
    {Item::Nota, u"notaReceitaOrcamentariaVinculada", nullptr, 0, 0},
    {Item::Nota, u"notaReceitaOrcamentariaVinculadosEducacao", nullptr, 0, 0},
    {Item::Nota, u"notaReceitaOrcamentariaVinculadosSaude", nullptr, 0, 0},
    {Item::Nota, u"notaReceitaOrcamentariaVinculadosRPPS", nullptr, 0, 0},
    {Item::Nota, u"notaReceitaOrcamentariaVinculadosRGPS", nullptr, 0, 0},
    {Item::Nota, u"notaReceitaOrcamentariaVinculadosSeguridadeSocial", nullptr, 0, 0},
    {Item::Nota, u"notaReceitaOrcamentariaVinculadosOutras", nullptr, 0, 0},
    {Item::Nota, u"notaTransferenciasRecebidas", nullptr, 0, 0},
    {Item::Nota, u"notaTransferenciasRecebidasExecucaoOrcamentaria", nullptr, 0, 0},
    {Item::Valor, u"valorTransferenciasRecebidasExecucaoOrcamentariaAtual", u"VL_TRANSF_FINAN_EXEC_ORC", 101, 0},
    {Item::Valor, u"valorTransferenciasRecebidasExecucaoOrcamentariaAnterior", u"VL_TRANSF_FINAN_EXEC_ORC", 102, 0},
    {Item::Nota, u"notaTransferenciasRecebidasIndependentesExecucaoOrcamentaria", nullptr, 0, 0},
    {Item::Valor, u"valorTransferenciasRecebidasIndependentesExecucaoOrcamentariaAtual", u"VL_TRANSF_FINAN_IND_EXEC_ORC", 101, 0},
    {Item::Valor, u"valorTransferenciasRecebidasIndependentesExecucaoOrcamentariaAnterior", u"VL_TRANSF_FINAN_IND_EXEC_ORC", 102, 0},
    {Item::Nota, u"notaTransferenciasRecebidasAportesRPPS", nullptr, 0, 0},
    {Item::Valor, u"valorTransferenciasRecebidasAportesRPPSAtual", u"VL_TRANSF_FINAN_APORTES_RPPS", 101, 0},
    {Item::Valor, u"valorTransferenciasRecebidasAportesRPPSAnterior", u"VL_TRANSF_FINAN_APORTES_RPPS", 102, 0},
    {Item::Nota, u"notaTransferenciasRecebidasAportesRGPS", nullptr, 0, 0},
    {Item::Zero, u"valorTransferenciasRecebidasAportesRGPSAtual", nullptr, 0, 0},
    {Item::Zero, u"valorTransferenciasRecebidasAportesRGPSAnterior", nullptr, 0, 0},
    {Item::Nota, u"notaRecebimentosExtraorcamentarios", nullptr, 0, 0},
    {Item::Nota, u"notaRecebimentosInscricaoRestosPagarNaoProcessados", nullptr, 0, 0},
    {Item::Valor, u"valorRecebimentosInscricaoRestosPagarNaoProcessadosAtual", u"VL_INSCRICAO_RPNP", 101, 0},
    {Item::Valor, u"valorRecebimentosInscricaoRestosPagarNaoProcessadosAnterior", u"VL_INSCRICAO_RPNP", 102, 0},
    {Item::Nota, u"notaRecebimentosInscricaoRestosPagarProcessados", nullptr, 0, 0},
    {Item::Valor, u"valorRecebimentosInscricaoRestosPagarProcessadosAtual", u"VL_INSCRICAO_RPP", 101, 0},
    {Item::Valor, u"valorRecebimentosInscricaoRestosPagarProcessadosAnterior", u"VL_INSCRICAO_RPP", 102, 0},
    {Item::Nota, u"notaRecebimentosDepositosRestituiveisValoresVinculados", nullptr, 0, 0},
    {Item::Valor, u"valorRecebimentosDepositosRestituiveisValoresVinculadosAtual", u"VL_DEPO_RESTIT_VINC", 101, 0},
    {Item::Valor, u"valorRecebimentosDepositosRestituiveisValoresVinculadosAnterior", u"VL_DEPO_RESTIT_VINC", 102, 0},
    {Item::Nota, u"notaRecebimentosOutrosPagamentosExtraorcamentarios", nullptr, 0, 0},
    {Item::Valor, u"valorRecebimentosOutrosPagamentosExtraorcamentariosAtual", u"VL_OUTROS_RECEB_EXTRAORC", 101, 0},
    {Item::Valor, u"valorRecebimentosOutrosPagamentosExtraorcamentariosAnterior", u"VL_OUTROS_RECEB_EXTRAORC", 102, 0},
    {Item::Nota, u"notaSaldoExercicioAnterior", nullptr, 0, 0},
    {Item::Nota, u"notaSaldoExercicioAnteriorCaixaEquivalentesCaixa", nullptr, 0, 0},
    {Item::Valor, u"valorSaldoExercicioAnteriorCaixaEquivalentesCaixaAtual", u"VL_SALDO_EX_ANT_CX_EQUI_CX", 101, 0},
    {Item::Valor, u"valorSaldoExercicioAnteriorCaixaEquivalentesCaixaAnterior", u"VL_SALDO_EX_ANT_CX_EQUI_CX", 102, 0},
    {Item::Nota, u"notaSaldoExercicioAnteriorDepositosRestituiveisValoresVinculados", nullptr, 0, 0},
    {Item::Valor, u"valorSaldoExercicioAnteriorDepositosRestituiveisValoresVinculadosAtual", u"VL_SALDO_EX_ANT_DP_REST_VINC", 101, 0},
    {Item::Valor, u"valorSaldoExercicioAnteriorDepositosRestituiveisValoresVinculadosAnterior", u"VL_SALDO_EX_ANT_DP_REST_VINC", 102, 0},
    {Item::Nota, u"notaTotalIngresso", nullptr, 0, 0},
    {Item::Fecha, nullptr, nullptr, 0, 0},
    {Item::Abre, u"blocoADispendiosA13", nullptr, 0, 0},
    {Item::Nota, u"notaDespesaOrcamentaria", nullptr, 0, 0},
    {Item::Nota, u"notaDespesaOrcamentariaOrdinaria", nullptr, 0, 0},
    {Item::Valor, u"valorDespesaOrcamentariaOrdinariaAtual", u"VL_DESORC_RECUR_ORDIN", 201, 0},
    {Item::Valor, u"valorDespesaOrcamentariaOrdinariaAnterior", u"VL_DESORC_RECUR_ORDIN", 202, 0},
    {Item::Nota, u"notaDespesaOrcamentariaVincula", nullptr, 0, 0},
    {Item::Nota, u"notaDespesaOrcamentariaVinculadosEducacao", nullptr, 0, 0},
    {Item::Valor, u"valorDespesaOrcamentariaVinculadosEducacaoAtual", u"VL_DESORC_RECUR_VINC_EDU", 201, 0},
    {Item::Valor, u"valorDespesaOrcamentariaVinculadosEducacaoAnterior", u"VL_DESORC_RECUR_VINC_EDU", 202, 0},
    {Item::Nota, u"notaDespesaOrcamentariaVinculadosSaude", nullptr, 0, 0},
    {Item::Valor, u"valorDespesaOrcamentariaVinculadosSaudeAtual", u"VL_DESORC_RECUR_VINC_SAU", 201, 0},
    {Item::Valor, u"valorDespesaOrcamentariaVinculadosSaudeAnterior", u"VL_DESORC_RECUR_VINC_SAU", 202, 0},
    {Item::Nota, u"notaDespesaOrcamentariaVinculadosRPPS", nullptr, 0, 0},
    {Item::Valor, u"valorDespesaOrcamentariaVinculadosRPPSAtual", u"VL_DESORC_RECUR_VINC_RPPS", 201, 0},
    {Item::Valor, u"valorDespesaOrcamentariaVinculadosRPPSAnterior", u"VL_DESORC_RECUR_VINC_RPPS", 202, 0},
    {Item::Nota, u"notaDespesaOrcamentariaVinculadosRGPS", nullptr, 0, 0},
    {Item::Valor, u"valorDespesaOrcamentariaVinculadosRGPSAtual", u"VL_DESORC_RECUR_VINC_RGPS", 201, 0},
    {Item::Valor, u"valorDespesaOrcamentariaVinculadosRGPSAnterior", u"VL_DESORC_RECUR_VINC_RGPS", 202, 0},
    {Item::Nota, u"notaDespesaOrcamentariaVinculadosSeguridadeSocial", nullptr, 0, 0},
    {Item::Valor, u"valorDespesaOrcamentariaVinculadosSeguridadeSocialAtual", u"VL_DESORC_RECUR_VINC_SEG_SOC", 201, 0},
    {Item::Valor, u"valorDespesaOrcamentariaVinculadosSeguridadeSocialAnterior", u"VL_DESORC_RECUR_VINC_SEG_SOC", 202, 0},
    {Item::Nota, u"notaDespesaOrcamentariaVinculadosOutras", nullptr, 0, 0},
    {Item::Nota, u"notaTransferenciasConcedidas", nullptr, 0, 0},
    {Item::Nota, u"notaTransferenciasConcedidasExecucaoOrcamentaria", nullptr, 0, 0},
    {Item::Valor, u"valorTransferenciasConcedidasExecucaoOrcamentariaAtual", u"VL_TRANSF_FINAN_EXEC_ORC", 201, 0},
    {Item::Valor, u"valorTransferenciasConcedidasExecucaoOrcamentariaAnterior", u"VL_TRANSF_FINAN_EXEC_ORC", 202, 0},
    {Item::Nota, u"notaTransferenciasConcedidasIndependentesExecucaoOrcamentaria", nullptr, 0, 0},
    {Item::Valor, u"valorTransferenciasConcedidasIndependentesExecucaoOrcamentariaAtual", u"VL_TRANSF_FINAN_IND_EXEC_ORC", 201, 0},
    {Item::Valor, u"valorTransferenciasConcedidasIndependentesExecucaoOrcamentariaAnterior", u"VL_TRANSF_FINAN_IND_EXEC_ORC", 202, 0},
    {Item::Nota, u"notaTransferenciasConcedidasAportesRGPS", nullptr, 0, 0},
    {Item::Zero, u"valorTransferenciasConcedidasAportesRGPSAtual", nullptr, 0, 0},
    {Item::Zero, u"valorTransferenciasConcedidasAportesRGPSAnterior", nullptr, 0, 0},
    {Item::Nota, u"notaTransferenciasConcedidasAportesRPPS", nullptr, 0, 0},
    {Item::Valor, u"valorTransferenciasConcedidasAportesRPPSAtual", u"VL_TRANSF_FINAN_APORTES_RPPS", 201, 0},
    {Item::Valor, u"valorTransferenciasConcedidasAportesRPPSAnterior", u"VL_TRANSF_FINAN_APORTES_RPPS", 202, 0},
    {Item::Nota, u"notaPagamentosExtraorcamentarios", nullptr, 0, 0},
    {Item::Nota, u"notaPagamentosRestosPagarNaoProcessados", nullptr, 0, 0},
    {Item::Valor, u"valorPagamentosRestosPagarNaoProcessadosAtual", u"VL_PAGTO_RPNP", 201, 0},
    {Item::Valor, u"valorPagamentosRestosPagarNaoProcessadosAnterior", u"VL_PAGTO_RPNP", 202, 0},
    {Item::Nota, u"notaPagamentosRestosPagarProcessados", nullptr, 0, 0},
    {Item::Valor, u"valorPagamentosRestosPagarProcessadosAtual", u"VL_PAGTO_RPP", 201, 0},
    {Item::Valor, u"valorPagamentosRestosPagarProcessadosAnterior", u"VL_PAGTO_RPP", 202, 0},
    {Item::Nota, u"notaPagamentosDepositosRestituiveisValoresVinculados", nullptr, 0, 0},
    {Item::Valor, u"valorPagamentosDepositosRestituiveisValoresVinculadosAtual", u"VL_PAGTO_DEPO_RESTIT_VINC", 201, 0},
    {Item::Valor, u"valorPagamentosDepositosRestituiveisValoresVinculadosAnterior", u"VL_PAGTO_DEPO_RESTIT_VINC", 202, 0},
    {Item::Nota, u"notaPagamentosOutrosPagamentosExtraorcamentarios", nullptr, 0, 0},
    {Item::Valor, u"valorPagamentosOutrosPagamentosExtraorcamentariosAtual", u"VL_OUTROS_PAGTO_EXTRAORC", 201, 0},
    {Item::Valor, u"valorPagamentosOutrosPagamentosExtraorcamentariosAnterior", u"VL_OUTROS_PAGTO_EXTRAORC", 202, 0},
    {Item::Nota, u"notaSaldoExercicioSeguinte", nullptr, 0, 0},
    {Item::Nota, u"notaSaldoExercicioSeguinteCaixaEquivalentesCaixa", nullptr, 0, 0},
    {Item::Valor, u"valorSaldoExercicioSeguinteCaixaEquivalentesCaixaAtual", u"VL_SALDO_EX_ATU_CX_EQ_CX", 201, 0},
    {Item::Valor, u"valorSaldoExercicioSeguinteCaixaEquivalentesCaixaAnterior", u"VL_SALDO_EX_ATU_CX_EQ_CX", 202, 0},
    {Item::Nota, u"notaSaldoExercicioSeguinteDepositosRestituiveisValoresVinculados", nullptr, 0, 0},
    {Item::Valor, u"valorSaldoExercicioSeguinteDepositosRestituiveisValoresVinculadosAtual", u"VL_SALDO_EX_ATU_DP_REST_VINC", 201, 0},
    {Item::Valor, u"valorSaldoExercicioSeguinteDepositosRestituiveisValoresVinculadosAnterior", u"VL_SALDO_EX_ATU_DP_REST_VINC", 202, 0},
    {Item::Nota, u"notaTotalDispendios", nullptr, 0, 0},
    {Item::Fecha, nullptr, nullptr, 0, 0},
    {Item::Abre, u"blocoBA13", nullptr, 0, 0},
    {Item::Nota, u"notaDeducaoReceitaOrcamentariaOrdinaria", nullptr, 0, 0},
    {Item::Soma, u"valorReceitaOrcamentariaOrdinariaAtual", u"VL_RECORC_RECUR_ORDIN", 101, 301},
    {Item::Valor, u"valorDeducaoReceitaOrcamentariaOrdinariaAtual", u"VL_RECORC_RECUR_ORDIN", 301, 0},
    {Item::Soma, u"valorReceitaOrcamentariaOrdinariaAnterior", u"VL_RECORC_RECUR_ORDIN", 102, 302},
    {Item::Valor, u"valorDeducaoReceitaOrcamentariaOrdinariaAnterior", u"VL_RECORC_RECUR_ORDIN", 302, 0},
    {Item::Nota, u"notaDeducaoReceitaOrcamentariaVinculados", nullptr, 0, 0},
    {Item::Nota, u"notaDeducaoReceitaOrcamentariaVinculadosEducacao", nullptr, 0, 0},
    {Item::Soma, u"valorReceitaOrcamentariaVinculadosEducacaoAtual", u"VL_RECORC_RECUR_VINC_EDU", 101, 301},
    {Item::Valor, u"valorDeducaoReceitaOrcamentariaVinculadosEducacaoAtual", u"VL_RECORC_RECUR_VINC_EDU", 301, 0},
    {Item::Soma, u"valorReceitaOrcamentariaVinculadosEducacaoAnterior", u"VL_RECORC_RECUR_VINC_EDU", 102, 302},
    {Item::Valor, u"valorDeducaoReceitaOrcamentariaVinculadosEducacaoAnterior", u"VL_RECORC_RECUR_VINC_EDU", 302, 0},
    {Item::Nota, u"notaDeducaoReceitaOrcamentariaVinculadosSaude", nullptr, 0, 0},
    {Item::Soma, u"valorReceitaOrcamentariaVinculadosSaudeAtual", u"VL_RECORC_RECUR_VINC_SAU", 101, 301},
    {Item::Valor, u"valorDeducaoReceitaOrcamentariaVinculadosSaudeAtual", u"VL_RECORC_RECUR_VINC_SAU", 301, 0},
    {Item::Soma, u"valorReceitaOrcamentariaVinculadosSaudeAnterior", u"VL_RECORC_RECUR_VINC_SAU", 102, 302},
    {Item::Valor, u"valorDeducaoReceitaOrcamentariaVinculadosSaudeAnterior", u"VL_RECORC_RECUR_VINC_SAU", 302, 0},
    {Item::Nota, u"notaDeducaoReceitaOrcamentariaVinculadosRPPS", nullptr, 0, 0},
    {Item::Soma, u"valorReceitaOrcamentariaVinculadosRPPSAtual", u"VL_RECORC_RECUR_VINC_RPPS", 101, 301},
    {Item::Valor, u"valorDeducaoReceitaOrcamentariaVinculadosRPPSAtual", u"VL_RECORC_RECUR_VINC_RPPS", 301, 0},
    {Item::Soma, u"valorReceitaOrcamentariaVinculadosRPPSAnterior", u"VL_RECORC_RECUR_VINC_RPPS", 102, 302},
    {Item::Valor, u"valorDeducaoReceitaOrcamentariaVinculadosRPPSAnterior", u"VL_RECORC_RECUR_VINC_RPPS", 302, 0},
    {Item::Nota, u"notaDeducaoReceitaOrcamentariaVinculadosRGPS", nullptr, 0, 0},
    {Item::Soma, u"valorReceitaOrcamentariaVinculadosRGPSAtual", u"VL_RECORC_RECUR_VINC_RGPS", 101, 301},
    {Item::Valor, u"valorDeducaoReceitaOrcamentariaVinculadosRGPSAtual", u"VL_RECORC_RECUR_VINC_RGPS", 301, 0},
    {Item::Soma, u"valorReceitaOrcamentariaVinculadosRGPSAnterior", u"VL_RECORC_RECUR_VINC_RGPS", 102, 302},
    {Item::Valor, u"valorDeducaoReceitaOrcamentariaVinculadosRGPSAnterior", u"VL_RECORC_RECUR_VINC_RGPS", 302, 0},
    {Item::Nota, u"notaDeducaoReceitaOrcamentariaVinculadosSeguridadeSocial", nullptr, 0, 0},
    {Item::Soma, u"valorReceitaOrcamentariaVinculadosSeguridadeSocialAtual", u"VL_RECORC_RECUR_VINC_SEG_SOC", 101, 301},
    {Item::Valor, u"valorDeducaoReceitaOrcamentariaVinculadosSeguridadeSocialAtual", u"VL_RECORC_RECUR_VINC_SEG_SOC", 301, 0},
    {Item::Soma, u"valorReceitaOrcamentariaVinculadosSeguridadeSocialAnterior", u"VL_RECORC_RECUR_VINC_SEG_SOC", 102, 302},
    {Item::Valor, u"valorDeducaoReceitaOrcamentariaVinculadosSeguridadeSocialAnterior", u"VL_RECORC_RECUR_VINC_SEG_SOC", 302, 0},
    {Item::Nota, u"notaDeducaoReceitaOrcamentariaVinculadosOutras", nullptr, 0, 0},
    {Item::Abre, u"ingressosOutrasDestinacoesRecursos", nullptr, 0, 0},
    {Item::Abre, u"ingressosOutraDestinacaoRecursos", nullptr, 0, 0},
    {Item::Zero, u"nomeIngressosOutraDestinacaoRecursos", nullptr, 0, 0},
    {Item::Nota, u"notaIngressosOutraDestinacaoRecursos", nullptr, 0, 0},
    {Item::Valor, u"valorIngressosOutraDestinacaoRecursosAtual", u"VL_RECORC_OUTRAS_DEST_RECUR", 101, 0},
    {Item::Valor, u"valorDeducaoIngressosOutraDestinacaoRecursosAtual", u"VL_RECORC_OUTRAS_DEST_RECUR", 301, 0},
    {Item::Valor, u"valorIngressosOutraDestinacaoRecursosAnterior", u"VL_RECORC_OUTRAS_DEST_RECUR", 102, 0},
    {Item::Valor, u"valorDeducaoIngressosOutraDestinacaoRecursosAnterior", u"VL_RECORC_OUTRAS_DEST_RECUR", 302, 0},
    {Item::Fecha, nullptr, nullptr, 0, 0},
    {Item::Fecha, nullptr, nullptr, 0, 0},
    {Item::Nota, u"notaTotalDeducaoReceitaOrcamentaria", nullptr, 0, 0},
    {Item::Fecha, nullptr, nullptr, 0, 0},
    {Item::Abre, u"blocoCA13", nullptr, 0, 0},
    {Item::Abre, u"dispendiosOutrasDestinacoesRecursos", nullptr, 0, 0},
    {Item::Abre, u"dispendiosOutraDestinacaoRecursos", nullptr, 0, 0},
    {Item::Zero, u"nomeDispendiosOutraDestinacaoRecursos", nullptr, 0, 0},
    {Item::Nota, u"notaDispendiosOutraDestinacaoRecursos", nullptr, 0, 0},
    {Item::Valor, u"valorDispendiosOutraDestinacaoRecursosAtual", u"VL_DESORC_OUTRAS_DEST_RECUR", 201, 0},
    {Item::Valor, u"valorDispendiosOutraDestinacaoRecursosAnterior", u"VL_DESORC_OUTRAS_DEST_RECUR", 202, 0},
    {Item::Fecha, nullptr, nullptr, 0, 0},
    {Item::Fecha, nullptr, nullptr, 0, 0},
    {Item::Fecha, nullptr, nullptr, 0, 0},
};
// clang-format on

// The amounts of the rows read, by row and field; a row the packet lacks
// counts zero.
using Imagens = std::map<int, std::map<QString, double>>;

// The order of these fields is the order of the key values LeRegistro gives to findKey: entity,
// record type, exercise. Changing one without the other would look rows up under the wrong
// columns.
const QString kIndiceChaveado = QStringLiteral("ENTIDADE;TIPO_REGISTRO;EXERCICIO");
// Used for packets that are walked from the first row to the last: the index sets the order in
// which the sources come out, by entity and then by source.
const QString kIndiceFontes = QStringLiteral("ENTIDADE;FONTE");

} // namespace

// Common part of the two loaders. It replaces whatever CdsXml2 held with the packet at the given
// path, verifies that the index fields exist and only then applies the index. On return the
// dataset is open and ordered; if a field is missing the exception leaves it open without an
// index.
void TdmXML_Contas_Anuais::CarregaPacote(const QString& pacote, const QString& indice) {
    // The index of the packet loaded before may name fields the new one does not have, so it is
    // dropped before the dataset is closed and refilled.
    CdsXml2.setIndexFieldNames(QString());
    CdsXml2.close();
    // Only the file name is kept, without its folder, for the message of ConfereCampos. It is set
    // ahead of the load and the check so that an error names this packet and not the one before
    // it.
    m_pacote = QFileInfo(pacote).fileName();
    dm().LOAD_XML_DB(CdsXml2, pacote, false);
    CdsXml2.open();
    // The index text is cut at its semicolons, so "ENTIDADE;FONTE" is checked as the two fields
    // ENTIDADE and FONTE. The check precedes the use of the index, so a packet without them ends
    // in a message that tells the user which field is missing and where to generate it again.
    ConfereCampos(indice.split(u';', Qt::SkipEmptyParts));
    CdsXml2.setIndexFieldNames(indice);
}

// Looks at the packet now open in CdsXml2 and throws on the first field it lacks; an empty list
// passes. The message takes its packet name from m_pacote, so CarregaPacote has to have run for
// the same packet.
void TdmXML_Contas_Anuais::ConfereCampos(const QStringList& campos) const {
    for (const QString& campo : campos)
        if (!CdsXml2.findField(campo.trimmed()))
            throw ErroGeracaoXml(
                QStringLiteral("O pacote %1 não tem o campo %2. Gere-o novamente no módulo Diário Razão.")
                    .arg(m_pacote, campo.trimmed()));
}

// Prepares a packet for LeRegistro, which finds its rows through this index and does no loading of
// its own.
void TdmXML_Contas_Anuais::CarregaPacoteChaveado(const QString& caminho) {
    CarregaPacote(caminho, kIndiceChaveado);
}

// Returns the texts of the requested fields for one record type and exercise, as a map from field
// name to text. An absent row gives an empty map and not an error, and the callers treat that as
// having no amounts. The packet must have been loaded by CarregaPacoteChaveado.
TdmXML_Contas_Anuais::RegistroPacote TdmXML_Contas_Anuais::LeRegistro(int tipo, int exercicio,
                                                                      const QStringList& campos) {
    // The fields are checked before the row is searched, so a packet without one of them is
    // refused even when the row itself is absent. Otherwise a missing column could pass for a
    // missing row and be reported as zeros.
    ConfereCampos(campos);
    RegistroPacote registro;
    // The values follow the order of kIndiceChaveado, with the entity fixed at 0: record type 30
    // of the previous exercise is sought as 0, 30, 2.
    if (!CdsXml2.findKey({0, tipo, exercicio}))
        return registro;
    // The fields are copied out as text because the dataset is refilled by the next packet.
    // Turning them into numbers or formatted amounts is left to the caller.
    for (const QString& campo : campos)
        registro.insert(campo, CdsXml2.fieldByName(campo).text());
    return registro;
}

// Prepares a packet whose rows are visited one after the other and not found by key. The caller's
// fields are checked here once, before the walk, so that a missing one is found before any row is
// written.
void TdmXML_Contas_Anuais::CarregaPacoteFontes(const QString& caminho, const QStringList& campos) {
    CarregaPacote(caminho, kIndiceFontes);
    ConfereCampos(campos);
}

// Writes the section in one of two forms: a justification when a packet file is absent, or the
// full anexoDados13 tree. In the second form all rows are read first, then the dataset is
// released, then kItens is written out. Both forms end by closing anexo13 and calling FimSecao.
void TdmXML_Contas_Anuais::GERA_ANEXO13() {
    Abre(QStringLiteral("anexo13"));
    const QString pasta = RetornaCaminho(QStringLiteral("D"));
    // One absent packet is enough for the justification, since the table mixes rows of both and
    // half a balance would show zeros for amounts that were never read.
    if (!dm().XML_DB_EXISTE(pasta + kIngressos) || !dm().XML_DB_EXISTE(pasta + kDispendios)) {
        Valor(QStringLiteral("anexoJustificativa13"), QStringLiteral("sEM DADOS PARA EXIBIR."));
    } else {
        // Keyed by row and then by field because the two packets share field names:
        // VL_TRANSF_FINAN_EXEC_ORC is one amount in row 101 and another in row 201. Being local,
        // it starts empty at each generation.
        Imagens imagens;
        // The fields the section takes from the packet's rows of `tipo`.
        const auto le = [this, &imagens](int tipo) {
            // Exercise 1 is the current one and 2 the previous one, the same values the packet
            // holds in EXERCICIO.
            for (int exercicio = 1; exercicio <= 2; ++exercicio) {
                // Gives the row number as kItens writes it: type 10 and exercise 1 make 101, type
                // 30 and exercise 2 make 302.
                const int registro = tipo * 10 + exercicio;
                // The list is taken from kItens itself, so a new item there has its field checked
                // and read with no change here, provided its row is of a type that is read below.
                QStringList campos;
                // Both row numbers of an item are compared, since a Soma needs its field from two
                // rows. The same field may come up twice for a row: in 301, VL_RECORC_RECUR_ORDIN
                // is wanted by the Soma and by the deduction after it, and is listed once.
                for (const Item& item : kItens)
                    if (item.campo && (item.registro == registro || item.registro2 == registro) &&
                        !campos.contains(QString::fromUtf16(item.campo)))
                        campos << QString::fromUtf16(item.campo);
                // For an absent row this is empty, the loop below does nothing and the row gets no
                // entry in imagens.
                const RegistroPacote linha = LeRegistro(tipo, exercicio, campos);
                // The texts become numbers here so that a Soma can add them later. An empty text
                // is taken as zero without being given to the parser.
                for (auto campo = linha.cbegin(); campo != linha.cend(); ++campo)
                    imagens[registro][campo.key()] =
                        campo.value().isEmpty() ? 0.0 : br::parseNumber(campo.value());
            }
        };
        // The reading lambda works on whatever packet CdsXml2 holds, so each load has to come just
        // before the record types of that packet: 10 and 30 from the ingresses, 20 from the
        // outflows.
        CarregaPacoteChaveado(pasta + kIngressos);
        le(10);
        le(30);
        // This load replaces the ingresses in CdsXml2; their amounts are already in imagens, so
        // nothing of them is lost.
        CarregaPacoteChaveado(pasta + kDispendios);
        le(20);
        // From here on the amounts come from imagens alone. The dataset is closed and its index
        // dropped, so its next user does not inherit field names that belong to these packets.
        CdsXml2.close();
        CdsXml2.setIndexFieldNames(QString());

        // Asked for once, and the same number goes into every note element of the section. Coming
        // after both packets are read, it is not reached when one of them is refused for a missing
        // field.
        const QString nota = QString::number(NumeroNota(
            QStringLiteral("BL13"), QStringLiteral("Módulo Diário Razão >> 13 - Balanço Financeiro"), 0));
        // Looks an amount up without adding entries to the map; an absent row or field gives 0.0.
        // It is called for Valor and Soma items only, the two kinds that carry a field.
        const auto valor = [&imagens](const Item& item, int registro) {
            const auto linha = imagens.find(registro);
            if (linha == imagens.end())
                return 0.0;
            const auto campo = linha->second.find(QString::fromUtf16(item.campo));
            return campo == linha->second.end() ? 0.0 : campo->second;
        };
        Abre(QStringLiteral("anexoDados13"));
        // The order of the table is the order of the document, so moving a line of kItens moves
        // the element in the output.
        for (const Item& item : kItens) {
            // Fecha has no name, so the null pointer is turned into an empty text here, which that
            // case does not use.
            const QString elemento = item.elemento ? QString::fromUtf16(item.elemento) : QString();
            switch (item.tipo) {
            case Item::Abre:
                Abre(elemento);
                break;
            case Item::Fecha:
                Fecha();
                break;
            case Item::Nota:
                Nota(elemento, nota);
                break;
            case Item::Valor:
                Valor(elemento, ValorContas(valor(item, item.registro)));
                break;
            // The two rows are added as numbers and formatted once. With 900.00 in row 101 and
            // 100.00 in row 301 the element carries 1000.00, and the deduction item that follows
            // writes the 100.00 by itself.
            case Item::Soma:
                Valor(elemento, ValorContas(valor(item, item.registro) + valor(item, item.registro2)));
                break;
            // Goes through the same formatter as the amounts that were read, so a fixed zero looks
            // like a zero from a packet.
            case Item::Zero:
                Valor(elemento, ValorContas(0.0));
                break;
            }
        }
        Fecha(); // anexoDados13
    }
    Fecha(); // anexo13
    // Stands outside the branches because the justification path loads nothing and would otherwise
    // leave CdsXml2 with whatever index an earlier use had set.
    CdsXml2.setIndexFieldNames(QString());
    FimSecao();
}

} // namespace zuvera::xml
