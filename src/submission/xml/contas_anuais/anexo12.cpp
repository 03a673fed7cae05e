/*
 * Turns a stored XML packet of numbered statement lines into the section's four blocks, driven by
 * constant tables that tie each output element to a packet line and column. The packet is loaded
 * into CdsXml2, filtered, and copied into a hash keyed by line number; the tables are then walked
 * in document order and look their texts up there. The order of the output thus depends on the
 * tables alone, and a line the packet lacks still gets its elements. No amount is added up here,
 * so headings and totals carry a note number and no value. CdsXml2 is shared state, and its filter
 * and index are reset at the end.
 */
#include "data/caminhos.h"
#include "data/funcoes.h"
#include "data/global_data.h"
#include "data/xml_sax_builder.h"
#include "platform/dataset/field.h"
#include "submission/xml/contas_anuais/gerador_contas_anuais.h"

#include <array>
#include <QHash>
#include <span>

// Section anexo12: the budget balance as the ledger module printed it and
// left it in the file store, one statement line onto its court elements.
namespace zuvera::xml {

namespace {

// Appended as it is to the folder from RetornaCaminho, so that path has to end in its separator.
const QString kPacote = QStringLiteral("BG_ANEXO_12.XML");
// Written in two cases: the packet does not exist, or it has no row left after the entity filter.
const QString kSemInformacao = QStringLiteral("Informação Inexistente.");

// A value element and the statement column (1 to 5) it carries.
struct ValorA12 {
    // A null name marks an unused slot of a LinhaA12, which the writing loop skips. The default
    // column 0 goes with it and must not be used for reading, since the loop subtracts 1 from the
    // column to get an index.
    const char16_t* elemento = nullptr;
    // The column picks the text, not the position in the array: notaSuperavitFinanceiro has its
    // first value in slot 0 but reads column 2, because that line has no element for column 1.
    int coluna = 0;
};

// A statement line: its note element, the packet line it is read from (0
// for a heading or total, written with its note alone) and its values.
struct LinhaA12 {
    const char16_t* nota;
    // Several tables share one numbering, that of LINHA_NUMERO in the packet, so a number here
    // must agree with the line the packet uses. Changing it moves other amounts under the same
    // elements without any error.
    int linha;
    // Five slots fit the widest lines; shorter lists leave the rest at their defaults, as in the
    // revenue lines with three values or the {} of a heading.
    std::array<ValorA12, 5> valores;
};

// clang-format off
constexpr LinhaA12 kBlocoAReceitasA12[] = {
    {u"notaReceitaCorrente", 0, {}},
    {u"notaReceitaTributaria", 2, {{{u"valorReceitaTributariaPI", 1}, {u"valorReceitaTributariaPA", 2}, {u"valorReceitaTributariaRR", 3}}}},
    {u"notaReceitaContribuicao", 6, {{{u"valorReceitaContribuicaoPI", 1}, {u"valorReceitaContribuicaoPA", 2}, {u"valorReceitaContribuicaoRR", 3}}}},
    {u"notaReceitaPatrimonial", 11, {{{u"valorReceitaPatrimonialPI", 1}, {u"valorReceitaPatrimonialPA", 2}, {u"valorReceitaPatrimonialRR", 3}}}},
    {u"notaReceitaAgropecuaria", 19, {{{u"valorReceitaAgropecuariaPI", 1}, {u"valorReceitaAgropecuariaPA", 2}, {u"valorReceitaAgropecuariaRR", 3}}}},
    {u"notaReceitaIndustrial", 20, {{{u"valorReceitaIndustrialPI", 1}, {u"valorReceitaIndustrialPA", 2}, {u"valorReceitaIndustrialRR", 3}}}},
    {u"notaReceitaServicos", 21, {{{u"valorReceitaServicosPI", 1}, {u"valorReceitaServicosPA", 2}, {u"valorReceitaServicosRR", 3}}}},
    {u"notaTransfereciasCorrentes", 27, {{{u"valorTransfereciasCorrentesPI", 1}, {u"valorTransfereciasCorrentesPA", 2}, {u"valorTransfereciasCorrentesRR", 3}}}},
    {u"notaOutrasReceitasCorrentes", 36, {{{u"valorOutrasReceitasCorrentesPI", 1}, {u"valorOutrasReceitasCorrentesPA", 2}, {u"valorOutrasReceitasCorrentesRR", 3}}}},
    {u"notaReceitaCapital", 0, {}},
    {u"notaReceitaOperacaoCredito", 42, {{{u"valorReceitaOperacaoCreditoPI", 1}, {u"valorReceitaOperacaoCreditoPA", 2}, {u"valorReceitaOperacaoCreditoRR", 3}}}},
    {u"notaReceitaAlienacaoBens", 45, {{{u"valorReceitaAlienacaoBensPI", 1}, {u"valorReceitaAlienacaoBensPA", 2}, {u"valorReceitaAlienacaoBensRR", 3}}}},
    {u"notaReceitaAmortizacoesEmprestimos", 49, {{{u"valorReceitaAmortizacoesEmprestimosPI", 1}, {u"valorReceitaAmortizacoesEmprestimosPA", 2}, {u"valorReceitaAmortizacoesEmprestimosRR", 3}}}},
    {u"notaTransfereciasCapital", 50, {{{u"valorTransfereciasCapitalPI", 1}, {u"valorTransfereciasCapitalPA", 2}, {u"valorTransfereciasCapitalRR", 3}}}},
    {u"notaOutrasReceitasCapital", 59, {{{u"valorOutrasReceitasCapitalPI", 1}, {u"valorOutrasReceitasCapitalPA", 2}, {u"valorOutrasReceitasCapitalRR", 3}}}},
    {u"notaArrecadadosExerciciosAnteriores", 76, {{{u"valorArrecadadosExerciciosAnterioresPA", 2}, {u"valorArrecadadosExerciciosAnterioresRR", 3}}}},
    {u"notaSubTotalReceitas", 0, {}},
    {u"notaTotalOperacaoCredito", 0, {}},
    {u"notaOperacoesCreditoInternas", 0, {}},
    {u"notaOperacoesCreditoInternasMobiliaria", 67, {{{u"valorOperacoesCreditoInternasMobiliariaPI", 1}, {u"valorOperacoesCreditoInternasMobiliariaPA", 2}, {u"valorOperacoesCreditoInternasMobiliariaRR", 3}}}},
    {u"notaOperacoesCreditoInternasContratual", 68, {{{u"valorOperacoesCreditoInternasContratualPI", 1}, {u"valorOperacoesCreditoInternasContratualPA", 2}, {u"valorOperacoesCreditoInternasContratualRR", 3}}}},
    {u"notaOperacoesCreditoExternas", 0, {}},
    {u"notaOperacoesCreditoExternasMobiliaria", 70, {{{u"valorOperacoesCreditoExternasMobiliariaPI", 1}, {u"valorOperacoesCreditoExternasMobiliariaPA", 2}, {u"valorOperacoesCreditoExternasMobiliariaRR", 3}}}},
    {u"notaOperacoesCreditoExternasContratual", 71, {{{u"valorOperacoesCreditoExternasContratualPI", 1}, {u"valorOperacoesCreditoExternasContratualPA", 2}, {u"valorOperacoesCreditoExternasContratualRR", 3}}}},
    {u"notaSubtotalRefinanciamentoReceita", 0, {}},
    {u"notaDeficit", 0, {}},
    {u"notaTotalReceitas", 0, {}},
    {u"notaSaldoExerciciosAnteriores", 0, {}},
    {u"notaSuperavitFinanceiro", 77, {{{u"valorSuperavitFinanceiroPA", 2}, {u"valorSuperavitFinanceiroRR", 3}}}},
    {u"notareaberturaCreditosAdicionais", 78, {{{u"valorreaberturaCreditosAdicionaisPA", 2}, {u"valorreaberturaCreditosAdicionaisRR", 3}}}},
};

constexpr LinhaA12 kBlocoADespesasA12[] = {
    {u"notaDespesasCorrentes", 0, {}},
    {u"notaPessoalEncargosSociais", 80, {{{u"valorPessoalEncargosSociaisDI", 1}, {u"valorPessoalEncargosSociaisDA", 2}, {u"valorPessoalEncargosSociaisDE", 3}, {u"valorPessoalEncargosSociaisDL", 4}, {u"valorPessoalEncargosSociaisDP", 5}}}},
    {u"notaJurosEncargosDivida", 81, {{{u"valorJurosEncargosDividaDI", 1}, {u"valorJurosEncargosDividaDA", 2}, {u"valorJurosEncargosDividaDE", 3}, {u"valorJurosEncargosDividaDL", 4}, {u"valorJurosEncargosDividaDP", 5}}}},
    {u"notaOutrasDespesasCorrentes", 82, {{{u"valorOutrasDespesasCorrentesDI", 1}, {u"valorOutrasDespesasCorrentesDA", 2}, {u"valorOutrasDespesasCorrentesDE", 3}, {u"valorOutrasDespesasCorrentesDL", 4}, {u"valorOutrasDespesasCorrentesDP", 5}}}},
    {u"notaDespesasCapital", 0, {}},
    {u"notaInvestimentos", 84, {{{u"valorInvestimentosDI", 1}, {u"valorInvestimentosDA", 2}, {u"valorInvestimentosDE", 3}, {u"valorInvestimentosDL", 4}, {u"valorInvestimentosDP", 5}}}},
    {u"notaInversoesFinanceiras", 85, {{{u"valorInversoesFinanceirasDI", 1}, {u"valorInversoesFinanceirasDA", 2}, {u"valorInversoesFinanceirasDE", 3}, {u"valorInversoesFinanceirasDL", 4}, {u"valorInversoesFinanceirasDP", 5}}}},
    {u"notaAmortizacaoDivida", 86, {{{u"valorAmortizacaoDividaDI", 1}, {u"valorAmortizacaoDividaDA", 2}, {u"valorAmortizacaoDividaDE", 3}, {u"valorAmortizacaoDividaDL", 4}, {u"valorAmortizacaoDividaDP", 5}}}},
    {u"notaReservaContingencia", 87, {{{u"valorReservaContingenciaDI", 1}, {u"valorReservaContingenciaDA", 2}, {u"valorReservaContingenciaDE", 3}, {u"valorReservaContingenciaDL", 4}, {u"valorReservaContingenciaDP", 5}}}},
    {u"notaReservaRPPS", 99, {{{u"valorReservaRPPSDI", 1}, {u"valorReservaRPPSDA", 2}, {u"valorReservaRPPSDE", 3}, {u"valorReservaRPPSDL", 4}, {u"valorReservaRPPSDP", 5}}}},
    {u"notaSubTotalDespesas", 0, {}},
    {u"notaTotalAmortizacaoDivida", 0, {}},
    {u"notaTotalAmortizacaoDividaInterna", 0, {}},
    {u"notaAmortizacaoDividaInternaMobiliaria", 91, {{{u"valorAmortizacaoDividaInternaMobiliariaDI", 1}, {u"valorAmortizacaoDividaInternaMobiliariaDA", 2}, {u"valorAmortizacaoDividaInternaMobiliariaDE", 3}, {u"valorAmortizacaoDividaInternaMobiliariaDL", 4}, {u"valorAmortizacaoDividaInternaMobiliariaDP", 5}}}},
    {u"notaAmortizacaoDividaInternaOutrasDividas", 92, {{{u"valorAmortizacaoDividaInternaOutrasDividasDI", 1}, {u"valorAmortizacaoDividaInternaOutrasDividasDA", 2}, {u"valorAmortizacaoDividaInternaOutrasDividasDE", 3}, {u"valorAmortizacaoDividaInternaOutrasDividasDL", 4}, {u"valorAmortizacaoDividaInternaOutrasDividasDP", 5}}}},
    {u"notaTotalAmortizacaoDividaExterna", 0, {}},
    {u"notaAmortizacaoDividaExternaMobiliaria", 94, {{{u"valorAmortizacaoDividaExternaMobiliariaDI", 1}, {u"valorAmortizacaoDividaExternaMobiliariaDA", 2}, {u"valorAmortizacaoDividaExternaMobiliariaDE", 3}, {u"valorAmortizacaoDividaExternaMobiliariaDL", 4}, {u"valorAmortizacaoDividaExternaMobiliariaDP", 5}}}},
    {u"notaAmortizacaoDividaExternaOutrasDividas", 95, {{{u"valorAmortizacaoDividaExternaOutrasDividasDI", 1}, {u"valorAmortizacaoDividaExternaOutrasDividasDA", 2}, {u"valorAmortizacaoDividaExternaOutrasDividasDE", 3}, {u"valorAmortizacaoDividaExternaOutrasDividasDL", 4}, {u"valorAmortizacaoDividaExternaOutrasDividasDP", 5}}}},
    {u"notaSubTotalRefinanciamentoDespesa", 0, {}},
    {u"notaSuperavit", 0, {}},
    {u"notaTotalDespesas", 0, {}},
};

// Five columns again, but with other suffixes: NPIEA, NPIDEA, NPL, NPP and NPC for columns 1 to 5.
// The element names differ from those of the next block by the NP, so a row cannot be copied
// between the two by changing the line number alone.
constexpr LinhaA12 kBlocoBA12[] = {
    {u"notaDespesasCorrentesNP", 0, {}},
    {u"notaPessoalEncargosSociaisNP", 101, {{{u"valorPessoalEncargosSociaisNPIEA", 1}, {u"valorPessoalEncargosSociaisNPIDEA", 2}, {u"valorPessoalEncargosSociaisNPL", 3}, {u"valorPessoalEncargosSociaisNPP", 4}, {u"valorPessoalEncargosSociaisNPC", 5}}}},
    {u"notaJurosEncargosDividaNP", 102, {{{u"valorJurosEncargosDividaNPIEA", 1}, {u"valorJurosEncargosDividaNPIDEA", 2}, {u"valorJurosEncargosDividaNPL", 3}, {u"valorJurosEncargosDividaNPP", 4}, {u"valorJurosEncargosDividaNPC", 5}}}},
    {u"notaOutrasDespesasCorrentesNP", 103, {{{u"valorOutrasDespesasCorrentesNPIEA", 1}, {u"valorOutrasDespesasCorrentesNPIDEA", 2}, {u"valorOutrasDespesasCorrentesNPL", 3}, {u"valorOutrasDespesasCorrentesNPP", 4}, {u"valorOutrasDespesasCorrentesNPC", 5}}}},
    {u"notaDespesasCapitalNP", 0, {}},
    {u"notaInvestimentosNP", 105, {{{u"valorInvestimentosNPIEA", 1}, {u"valorInvestimentosNPIDEA", 2}, {u"valorInvestimentosNPL", 3}, {u"valorInvestimentosNPP", 4}, {u"valorInvestimentosNPC", 5}}}},
    {u"notaInversoesFinanceirasNP", 106, {{{u"valorInversoesFinanceirasNPIEA", 1}, {u"valorInversoesFinanceirasNPIDEA", 2}, {u"valorInversoesFinanceirasNPL", 3}, {u"valorInversoesFinanceirasNPP", 4}, {u"valorInversoesFinanceirasNPC", 5}}}},
    {u"notaAmortizacaoDividaNP", 107, {{{u"valorAmortizacaoDividaNPIEA", 1}, {u"valorAmortizacaoDividaNPIDEA", 2}, {u"valorAmortizacaoDividaNPL", 3}, {u"valorAmortizacaoDividaNPP", 4}, {u"valorAmortizacaoDividaNPC", 5}}}},
    {u"notaTotalNP", 0, {}},
};

// This block has four columns and no counterpart to the NPL of kBlocoBA12, so the later ones move
// up by one: the PP elements read column 3 and the PC elements column 4, where NPP and NPC read 4
// and 5.
constexpr LinhaA12 kBlocoCA12[] = {
    {u"notaDespesasCorrentesP", 0, {}},
    {u"notaPessoalEncargosSociaisP", 110, {{{u"valorPessoalEncargosSociaisPIEA", 1}, {u"valorPessoalEncargosSociaisPIDEA", 2}, {u"valorPessoalEncargosSociaisPP", 3}, {u"valorPessoalEncargosSociaisPC", 4}}}},
    {u"notaJurosEncargosDividaP", 111, {{{u"valorJurosEncargosDividaPIEA", 1}, {u"valorJurosEncargosDividaPIDEA", 2}, {u"valorJurosEncargosDividaPP", 3}, {u"valorJurosEncargosDividaPC", 4}}}},
    {u"notaOutrasDespesasCorrentesP", 112, {{{u"valorOutrasDespesasCorrentesPIEA", 1}, {u"valorOutrasDespesasCorrentesPIDEA", 2}, {u"valorOutrasDespesasCorrentesPP", 3}, {u"valorOutrasDespesasCorrentesPC", 4}}}},
    {u"notaDespesasCapitalP", 0, {}},
    {u"notaInvestimentosP", 114, {{{u"valorInvestimentosPIEA", 1}, {u"valorInvestimentosPIDEA", 2}, {u"valorInvestimentosPP", 3}, {u"valorInvestimentosPC", 4}}}},
    {u"notaInversoesFinanceirasP", 115, {{{u"valorInversoesFinanceirasPIEA", 1}, {u"valorInversoesFinanceirasPIDEA", 2}, {u"valorInversoesFinanceirasPP", 3}, {u"valorInversoesFinanceirasPC", 4}}}},
    {u"notaAmortizacaoDividaP", 116, {{{u"valorAmortizacaoDividaPIEA", 1}, {u"valorAmortizacaoDividaPIDEA", 2}, {u"valorAmortizacaoDividaPP", 3}, {u"valorAmortizacaoDividaPC", 4}}}},
    {u"notaTotalP", 0, {}},
};

// clang-format on

struct BlocoA12 {
    const char16_t* elemento;
    // A view, not a copy: it lets tables of different lengths share one type, and stays valid
    // because the tables it points to live as long as the program.
    std::span<const LinhaA12> linhas;
};

// The blocks are written in this order, each as one element that holds the notes and values of its
// table.
const BlocoA12 kBlocos[] = {
    {u"blocoAReceitasA12", kBlocoAReceitasA12},
    {u"blocoADespesasA12", kBlocoADespesasA12},
    {u"blocoBA12", kBlocoBA12},
    {u"blocoCA12", kBlocoCA12},
};

// The column texts of the statement line, empty for a null or missing one.
std::array<QString, 5> colunas(const dataset::DataSet& pacote) {
    // Field names count from 1 and the array from 0, so LINHA_VALOR1 lands in textos[0] and
    // LINHA_VALOR5 in textos[4]. findField is used so that a packet without one of the columns
    // leaves that text empty and the other columns are still read.
    std::array<QString, 5> textos;
    for (int i = 0; i < 5; ++i)
        if (const dataset::Field* f = pacote.findField(QStringLiteral("LINHA_VALOR%1").arg(i + 1)))
            textos[std::size_t(i)] = f->asString();
    return textos;
}

} // namespace

// Writes anexo12 with either a justification or the data, never both. The tests come first,
// existence of the packet and then rows for the entity, so that anexoDados12 is opened just when
// there is something to read. Each path closes the section element and resets the dataset before
// FimSecao.
void TdmXML_Contas_Anuais::GERA_ANEXO12() {
    Abre(QStringLiteral("anexo12"));
    const QString pacote = RetornaCaminho(QStringLiteral("D")) + kPacote;
    if (!dm().XML_DB_EXISTE(pacote)) {
        Valor(QStringLiteral("anexoJustificativa12"), kSemInformacao);
    } else {
        // Closed before loading, as the dataset is a member and may still be open from earlier
        // use.
        CdsXml2.close();
        dm().LOAD_XML_DB(CdsXml2, pacote, false);
        CdsXml2.open();
        CdsXml2.setIndexFieldNames(QStringLiteral("LINHA_NUMERO"));
        // Rows of other entities must stay out, since the hash is keyed by line number alone and
        // one of them would replace the amounts of entity 0. The filter is set before isEmpty, so
        // a packet holding other entities only counts as having no information.
        CdsXml2.setFilter(QStringLiteral("entidade=0"));
        CdsXml2.setFiltered(true);
        if (CdsXml2.isEmpty()) {
            Valor(QStringLiteral("anexoJustificativa12"), kSemInformacao);
        } else {
            // The last row of a line stands.
            QHash<int, std::array<QString, 5>> linhas;
            for (CdsXml2.first(); !CdsXml2.eof(); CdsXml2.next())
                linhas.insert(CdsXml2.fieldByName(u"LINHA_NUMERO").asInteger(), colunas(CdsXml2));
            // Asked for once, outside the loops; the same number then goes into every note element
            // of the four blocks, headings and totals included.
            const QString nota = QString::number(NumeroNota(
                QStringLiteral("BL12"),
                QStringLiteral("Módulo Diário Razão >> 12 - Balanço Orçamentário: JUSTIFICATIVA"), 1));
            Abre(QStringLiteral("anexoDados12"));
            for (const BlocoA12& bloco : kBlocos) {
                Abre(QString::fromUtf16(bloco.elemento));
                for (const LinhaA12& linha : bloco.linhas) {
                    // The note comes before the values of its line, and no element wraps the two:
                    // within a block the lines follow each other as a flat sequence.
                    Nota(QString::fromUtf16(linha.nota), nota);
                    // value() returns five empty texts for a number the packet lacks and adds
                    // nothing to the hash, so the elements of a missing line are still written.
                    // Headings look up 0 and have no value to write.
                    const std::array<QString, 5> textos = linhas.value(linha.linha);
                    for (const ValorA12& valor : linha.valores)
                        if (valor.elemento)
                            Valor(
                                QString::fromUtf16(valor.elemento),
                                FormataCampo(QStringLiteral("V"), 0, textos[std::size_t(valor.coluna - 1)]));
                }
                Fecha(); // bloco
            }
            Fecha(); // anexoDados12
        }
        // The filter belongs to the shared dataset; left in place, it would hide rows from the
        // next packet loaded into it.
        CdsXml2.setFilter(QString());
        CdsXml2.setFiltered(false);
    }
    Fecha(); // anexo12
    // Outside the branches, so it also runs when no packet was found. The index names a field of
    // this packet and is cleared so that later data without LINHA_NUMERO is not ordered by it.
    CdsXml2.close();
    CdsXml2.setIndexFieldNames(QString());
    FimSecao();
}

} // namespace zuvera::xml
