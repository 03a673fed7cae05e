/*
 * Writes the anexo18 section by driving fixed tables against a packet of numbered statement lines.
 * The packet is loaded into CdsXml2, narrowed to one entity and copied into a hash keyed by line
 * number; from then on the dataset is no longer read. The tables in kBlocos then decide which
 * elements appear and in what order, and the hash only supplies the amounts. A change in the
 * layout is therefore a change of table rows, while the writing loop stays the same.
 */
#include "data/caminhos.h"
#include "data/funcoes.h"
#include "data/global_data.h"
#include "platform/dataset/field.h"
#include "submission/xml/contas_anuais/gerador_contas_anuais.h"

#include <QHash>
#include <span>

// Section anexo18: the statement of cash flows as the ledger module printed
// it and left it in the file store, each statement line with its amounts
// of the exercise and of the previous one.
namespace zuvera::xml {

namespace {

// Has the same name as the constant in anexo17.cpp; the unnamed namespace keeps the two apart,
// each local to its own source file.
const QString kPacote = QStringLiteral("BG_ANEXO_18.XML");

// A statement line: its note element, the packet line it is read from (0
// for a heading or total, written with its note alone), and the elements of
// the exercise's amount and of the previous exercise's (null when the line
// has none).
struct LinhaA18 {
    // Must be set in every row, since the writing loop converts it without a null check, unlike
    // the two amount names.
    const char16_t* nota;
    // Has to equal the LINHA_NUMERO of the packet row, because it is the key of the hash lookup.
    // It does not decide by itself whether amounts are written: the null pointers below do that,
    // so a row with 0 here needs both of them null.
    int linha;
    // Filled from LINHA_VALOR1.
    const char16_t* atual;
    // Filled from LINHA_VALOR2. It is tested apart from atual, so a line may have either amount
    // without the other.
    const char16_t* anterior;
};

// clang-format off
constexpr LinhaA18 kBlocoAA18[] = {
    {u"notaReceitaTributaria", 36, u"valorReceitaTributariaAtual", u"valorReceitaTributariaAnterior"},
    {u"notaReceitaContribuicoes", 37, u"valorReceitaContribuicoesAtual", u"valorReceitaContribuicoesAnterior"},
    {u"notaReceitaPatrimonial", 38, u"valorReceitaPatrimonialAtual", u"valorReceitaPatrimonialAnterior"},
    {u"notaReceitaAgropecuaria", 39, u"valorReceitaAgropecuariaAtual", u"valorReceitaAgropecuariaAnterior"},
    {u"notaReceitaIndustrial", 40, u"valorReceitaIndustrialAtual", u"valorReceitaIndustrialAnterior"},
    {u"notaReceitaServicos", 41, u"valorReceitaServicosAtual", u"valorReceitaServicosAnterior"},
    {u"notaRemuneracaoDisponibilidades", 42, u"valorRemuneracaoDisponibilidadesAtual", u"valorRemuneracaoDisponibilidadesAnterior"},
    {u"notaOutrasReceitasDerivadasOriginarias", 43, u"valorOutrasReceitasDerivadasOriginariasAtual", u"valorOutrasReceitasDerivadasOriginariasAnterior"},
    {u"notaTotalReceitas", 0, nullptr, nullptr},
};

constexpr LinhaA18 kBlocoBA18[] = {
    {u"notaTransferenciasRecebidas", 0, nullptr, nullptr},
    {u"notaTransferenciasRecebidasIntergovernamentais", 0, nullptr, nullptr},
    {u"notaTransferenciasRecebidasIntergovernamentaisUniao", 47, u"valorTransferenciasRecebidasIntergovernamentaisUniaoAtual", u"valorTransferenciasRecebidasIntergovernamentaisUniaoAnterior"},
    {u"notaTransferenciasRecebidasIntergovernamentaisEstadosDF", 48, u"valorTransferenciasRecebidasIntergovernamentaisEstadosDFAtual", u"valorTransferenciasRecebidasIntergovernamentaisEstadosDFAnterior"},
    {u"notaTransferenciasRecebidasIntergovernamentaisMunicipios", 49, u"valorTransferenciasRecebidasIntergovernamentaisMunicipiosAtual", u"valorTransferenciasRecebidasIntergovernamentaisMunicipiosAnterior"},
    {u"notaTransferenciasRecebidasIntragovernamentais", 50, u"valorTransferenciasRecebidasIntragovernamentaisAtual", u"valorTransferenciasRecebidasIntragovernamentaisAnterior"},
    {u"notaTransferenciasRecebidasOutras", 51, u"valorTransferenciasRecebidasOutrasAtual", u"valorTransferenciasRecebidasOutrasAnterior"},
    {u"notaTransferenciasConcedidas", 0, nullptr, nullptr},
    {u"notaTransferenciasConcedidasIntergovernamentais", 0, nullptr, nullptr},
    {u"notaTransferenciasConcedidasIntergovernamentaisUniao", 55, u"valorTransferenciasConcedidasIntergovernamentaisUniaoAtual", u"valorTransferenciasConcedidasIntergovernamentaisUniaoAnterior"},
    {u"notaTransferenciasConcedidasIntergovernamentaisEstadosDF", 56, u"valorTransferenciasConcedidasIntergovernamentaisEstadosDFAtual", u"valorTransferenciasConcedidasIntergovernamentaisEstadosDFAnterior"},
    {u"notaTransferenciasConcedidasIntergovernamentaisMunicipios", 57, u"valorTransferenciasConcedidasIntergovernamentaisMunicipiosAtual", u"valorTransferenciasConcedidasIntergovernamentaisMunicipiosAnterior"},
    {u"notaTransferenciasConcedidasIntragovernamentais", 58, u"valorTransferenciasConcedidasIntragovernamentaisAtual", u"valorTransferenciasConcedidasIntragovernamentaisAnterior"},
    {u"notaTransferenciasConcedidasOutras", 59, u"valorTransferenciasConcedidasOutrasAtual", u"valorTransferenciasConcedidasOutrasAnterior"},
};

// One entry per government function, numbered without a gap from 61 to 88, and then the total with
// its note alone. Since the numbers are written out and not computed from the position, an entry
// can be moved without changing the packet line it reads, but a renumbered packet means editing
// each entry.
constexpr LinhaA18 kBlocoCA18[] = {
    {u"notaDesembolsosPessoalDemaisLegislativa", 61, u"valorDesembolsosPessoalDemaisLegislativaAtual", u"valorDesembolsosPessoalDemaisLegislativaAnterior"},
    {u"notaDesembolsosPessoalDemaisJudiciaria", 62, u"valorDesembolsosPessoalDemaisJudiciariaAtual", u"valorDesembolsosPessoalDemaisJudiciariaAnterior"},
    {u"notaDesembolsosPessoalDemaisEssencialJustica", 63, u"valorDesembolsosPessoalDemaisEssencialJusticaAtual", u"valorDesembolsosPessoalDemaisEssencialJusticaAnterior"},
    {u"notaDesembolsosPessoalDemaisAdministracao", 64, u"valorDesembolsosPessoalDemaisAdministracaoAtual", u"valorDesembolsosPessoalDemaisAdministracaoAnterior"},
    {u"notaDesembolsosPessoalDemaisDefesaNacional", 65, u"valorDesembolsosPessoalDemaisDefesaNacionalAtual", u"valorDesembolsosPessoalDemaisDefesaNacionalAnterior"},
    {u"notaDesembolsosPessoalDemaisSegurancaPublica", 66, u"valorDesembolsosPessoalDemaisSegurancaPublicaAtual", u"valorDesembolsosPessoalDemaisSegurancaPublicaAnterior"},
    {u"notaDesembolsosPessoalDemaisRelacoesExteriores", 67, u"valorDesembolsosPessoalDemaisRelacoesExterioresAtual", u"valorDesembolsosPessoalDemaisRelacoesExterioresAnterior"},
    {u"notaDesembolsosPessoalDemaisAssistenciaSocial", 68, u"valorDesembolsosPessoalDemaisAssistenciaSocialAtual", u"valorDesembolsosPessoalDemaisAssistenciaSocialAnterior"},
    {u"notaDesembolsosPessoalDemaisPrevidenciaSocial", 69, u"valorDesembolsosPessoalDemaisPrevidenciaSocialAtual", u"valorDesembolsosPessoalDemaisPrevidenciaSocialAnterior"},
    {u"notaDesembolsosPessoalDemaisSaude", 70, u"valorDesembolsosPessoalDemaisSaudeAtual", u"valorDesembolsosPessoalDemaisSaudeAnterior"},
    {u"notaDesembolsosPessoalDemaisTrabalho", 71, u"valorDesembolsosPessoalDemaisTrabalhoAtual", u"valorDesembolsosPessoalDemaisTrabalhoAnterior"},
    {u"notaDesembolsosPessoalDemaisEducacao", 72, u"valorDesembolsosPessoalDemaisEducacaoAtual", u"valorDesembolsosPessoalDemaisEducacaoAnterior"},
    {u"notaDesembolsosPessoalDemaisCultura", 73, u"valorDesembolsosPessoalDemaisCulturaAtual", u"valorDesembolsosPessoalDemaisCulturaAnterior"},
    {u"notaDesembolsosPessoalDemaisDireitosCidadania", 74, u"valorDesembolsosPessoalDemaisDireitosCidadaniaAtual", u"valorDesembolsosPessoalDemaisDireitosCidadaniaAnterior"},
    {u"notaDesembolsosPessoalDemaisUrbanismo", 75, u"valorDesembolsosPessoalDemaisUrbanismoAtual", u"valorDesembolsosPessoalDemaisUrbanismoAnterior"},
    {u"notaDesembolsosPessoalDemaisHabitacao", 76, u"valorDesembolsosPessoalDemaisHabitacaoAtual", u"valorDesembolsosPessoalDemaisHabitacaoAnterior"},
    {u"notaDesembolsosPessoalDemaisSaneamento", 77, u"valorDesembolsosPessoalDemaisSaneamentoAtual", u"valorDesembolsosPessoalDemaisSaneamentoAnterior"},
    {u"notaDesembolsosPessoalDemaisGestaoAmbiental", 78, u"valorDesembolsosPessoalDemaisGestaoAmbientalAtual", u"valorDesembolsosPessoalDemaisGestaoAmbientalAnterior"},
    {u"notaDesembolsosPessoalDemaisCienciaTecnologia", 79, u"valorDesembolsosPessoalDemaisCienciaTecnologiaAtual", u"valorDesembolsosPessoalDemaisCienciaTecnologiaAnterior"},
    {u"notaDesembolsosPessoalDemaisAgricultura", 80, u"valorDesembolsosPessoalDemaisAgriculturaAtual", u"valorDesembolsosPessoalDemaisAgriculturaAnterior"},
    {u"notaDesembolsosPessoalDemaisOrganizacaoAgraria", 81, u"valorDesembolsosPessoalDemaisOrganizacaoAgrariaAtual", u"valorDesembolsosPessoalDemaisOrganizacaoAgrariaAnterior"},
    {u"notaDesembolsosPessoalDemaisIndustria", 82, u"valorDesembolsosPessoalDemaisIndustriaAtual", u"valorDesembolsosPessoalDemaisIndustriaAnterior"},
    {u"notaDesembolsosPessoalDemaisComercioServicos", 83, u"valorDesembolsosPessoalDemaisComercioServicosAtual", u"valorDesembolsosPessoalDemaisComercioServicosAnterior"},
    {u"notaDesembolsosPessoalDemaisComunicacoes", 84, u"valorDesembolsosPessoalDemaisComunicacoesAtual", u"valorDesembolsosPessoalDemaisComunicacoesAnterior"},
    {u"notaDesembolsosPessoalDemaisEnergia", 85, u"valorDesembolsosPessoalDemaisEnergiaAtual", u"valorDesembolsosPessoalDemaisEnergiaAnterior"},
    {u"notaDesembolsosPessoalDemaisTransporte", 86, u"valorDesembolsosPessoalDemaisTransporteAtual", u"valorDesembolsosPessoalDemaisTransporteAnterior"},
    {u"notaDesembolsosPessoalDemaisDesportoLazer", 87, u"valorDesembolsosPessoalDemaisDesportoLazerAtual", u"valorDesembolsosPessoalDemaisDesportoLazerAnterior"},
    {u"notaDesembolsosPessoalDemaisEncargosEspeciais", 88, u"valorDesembolsosPessoalDemaisEncargosEspeciaisAtual", u"valorDesembolsosPessoalDemaisEncargosEspeciaisAnterior"},
    {u"notaTotalDesembolsoFuncao", 0, nullptr, nullptr},
};

constexpr LinhaA18 kBlocoDA18[] = {
    {u"notaJurosCorrecaoMonetariaDividaInterna", 90, u"valorJurosCorrecaoMonetariaDividaInternaAtual", u"valorJurosCorrecaoMonetariaDividaInternaAnterior"},
    {u"notaJurosCorrecaoMonetariaDividaExterna", 91, u"valorJurosCorrecaoMonetariaDividaExternaAtual", u"valorJurosCorrecaoMonetariaDividaExternaAnterior"},
    {u"notaOutrosEncargosDivida", 92, u"valorOutrosEncargosDividaAtual", u"valorOutrosEncargosDividaAnterior"},
    {u"notaTotalJurosEncargos", 0, nullptr, nullptr},
};

constexpr LinhaA18 kBlocoEA18[] = {
    {u"notaFluxoCaixaOperacionais", 0, nullptr, nullptr},
    {u"notaIngressoFluxoCaixaOperacionais", 0, nullptr, nullptr},
    {u"notaReceitasDerivadasOriginarias", 0, nullptr, nullptr},
    {u"notaTranferenciasCorrentesRecebidas", 0, nullptr, nullptr},
    {u"notaOutrosIngressosOperacionais", 5, u"valorOutrosIngressosOperacionaisAtual", u"valorOutrosIngressosOperacionaisAnterior"},
    {u"notaDesembolsoFluxoCaixaOperacionais", 0, nullptr, nullptr},
    {u"notaPessoalDemaisDespesas", 0, nullptr, nullptr},
    {u"notaJurosEncargosDivida", 0, nullptr, nullptr},
    {u"notaDesembolsoTransferenciasConcedidas", 0, nullptr, nullptr},
    {u"notaOutrosDesembolsosOperacionais", 10, u"valorOutrosDesembolsosOperacionaisAtual", u"valorOutrosDesembolsosOperacionaisAnterior"},
    {u"notaFluxoCaixaInvestimento", 0, nullptr, nullptr},
    {u"notaIngressoFluxoCaixaInvestimento", 0, nullptr, nullptr},
    {u"notaFluxosCaixaInvestimentoIngressosAlienacaoBens", 14, u"valorFluxosCaixaInvestimentoIngressosAlienacaoBensAtual", u"valorFluxosCaixaInvestimentoIngressosAlienacaoBensAnterior"},
    {u"notaFluxosCaixaInvestimentoIngressosAmortizacao", 15, u"valorFluxosCaixaInvestimentoIngressosAmortizacaoAtual", u"valorFluxosCaixaInvestimentoIngressosAmortizacaoAnterior"},
    {u"notaFluxosCaixaInvestimentoIngressosOutros", 16, u"valorFluxosCaixaInvestimentoIngressosOutrosAtual", u"valorFluxosCaixaInvestimentoIngressosOutrosAnterior"},
    {u"notaDesembolsoFluxoCaixaInvestimento", 0, nullptr, nullptr},
    {u"notaFluxosCaixaInvestimentoDesembolsosAquisicaoAtivo", 18, u"valorFluxosCaixaInvestimentoDesembolsosAquisicaoAtivoAtual", u"valorFluxosCaixaInvestimentoDesembolsosAquisicaoAtivoAnterior"},
    {u"notaFluxosCaixaInvestimentoDesembolsosConcessaoEmprestimos", 19, u"valorFluxosCaixaInvestimentoDesembolsosConcessaoEmprestimosAtual", u"valorFluxosCaixaInvestimentoDesembolsosConcessaoEmprestimosAnterior"},
    {u"notaFluxosCaixaInvestimentoDesembolsosOutros", 20, u"valorFluxosCaixaInvestimentoDesembolsosOutrosAtual", u"valorFluxosCaixaInvestimentoDesembolsosOutrosAnterior"},
    {u"notaFluxoCaixaFinanciamento", 0, nullptr, nullptr},
    {u"notaIngressoFluxoCaixaFinanciamento", 0, nullptr, nullptr},
    {u"notaFluxosCaixaFinanciamentoIngressosOperacoesCredito", 24, u"valorFluxosCaixaFinanciamentoIngressosOperacoesCreditoAtual", u"valorFluxosCaixaFinanciamentoIngressosOperacoesCreditoAnterior"},
    {u"notaFluxosCaixaFinanciamentoIngressosIntegralizacaoCapital", 25, u"valorFluxosCaixaFinanciamentoIngressosIntegralizacaoCapitalAtual", u"valorFluxosCaixaFinanciamentoIngressosIntegralizacaoCapitalAnterior"},
    {u"notaFluxosCaixaFinanciamentoIngressosTransferenciasCapital", 26, u"valorFluxosCaixaFinanciamentoIngressosTransferenciasCapitalAtual", u"valorFluxosCaixaFinanciamentoIngressosTransferenciasCapitalAnterior"},
    {u"notaFluxosCaixaFinanciamentoIngressosOutros", 27, u"valorFluxosCaixaFinanciamentoIngressosOutrosAtual", u"valorFluxosCaixaFinanciamentoIngressosOutrosAnterior"},
    {u"notaDesembolsoFluxoCaixaFinanciamento", 0, nullptr, nullptr},
    {u"notaFluxosCaixaFinanciamentoDesembolsosAmortizacao", 29, u"valorFluxosCaixaFinanciamentoDesembolsosAmortizacaoAtual", u"valorFluxosCaixaFinanciamentoDesembolsosAmortizacaoAnterior"},
    {u"notaFluxosCaixaFinanciamentoDesembolsosOutros", 30, u"valorFluxosCaixaFinanciamentoDesembolsosOutrosAtual", u"valorFluxosCaixaFinanciamentoDesembolsosOutrosAnterior"},
    {u"notaGeracaoLiquidaCaixa", 0, nullptr, nullptr},
    {u"notaCaixaEquivalentesCaixaInicial", 33, nullptr, u"valorCaixaEquivalentesCaixaInicialAnterior"},
    {u"notaCaixaEquivalentesCaixaFinal", 0, nullptr, nullptr},
};

// clang-format on

struct BlocoA18 {
    // Name of the element that wraps all lines of the block.
    const char16_t* elemento;
    // A view and not a copy: it carries the length, so tables of different sizes fit one type, but
    // the table it points to must outlive it. The constexpr arrays above last for the whole run.
    std::span<const LinhaA18> linhas;
};

// The order here is the order of the blocks in the document. A table that is not listed here is
// not written at all.
const BlocoA18 kBlocos[] = {
    {u"blocoAA18", kBlocoAA18}, {u"blocoBA18", kBlocoBA18}, {u"blocoCA18", kBlocoCA18},
    {u"blocoDA18", kBlocoDA18}, {u"blocoEA18", kBlocoEA18},
};

// The two amounts of one packet line, kept as the packet's text and formatted only when written.
// The loading loop fills them by position, so swapping the members would exchange the two
// exercises without a compile error.
struct Valores {
    QString atual;
    QString anterior;
};

} // namespace

// Both outcomes meet at the end: the branches write either the justification or anexoDados18, and
// the closing of anexo18 and FimSecao are shared. Anything opened inside a branch must therefore
// be closed inside it.
void TdmXML_Contas_Anuais::GERA_ANEXO18() {
    Abre(QStringLiteral("anexo18"));
    // The two parts are joined as they are, with no separator added between folder and file name.
    const QString pacote = RetornaCaminho(QStringLiteral("D")) + kPacote;
    if (!dm().XML_DB_EXISTE(pacote)) {
        ErroSecao(QStringLiteral("Anexo 18 (Justivicativa) vazio "), QString());
        MostraMensagem(QStringLiteral("Justificativa do Anexo 18 foi gerado sem informações"),
                       ui::DialogType::Information, ui::DialogButton::OK);
        // Takes the place of anexoDados18, so the section holds one or the other and never both.
        Valor(QStringLiteral("anexoJustificativa18"), QString());
    } else {
        CarregaPacote(pacote, QString());
        // The hash is keyed by line number alone, so rows of another entity with the same
        // LINHA_NUMERO would overwrite the amounts of entity 0. The filter must be on before the
        // scan starts.
        CdsXml2.setFilter(QStringLiteral("ENTIDADE=0"));
        CdsXml2.setFiltered(true);
        // The last row of a line stands.
        QHash<int, Valores> linhas;
        // Each visible row is copied out, including lines that no table asks for; those simply
        // stay unused in the hash.
        for (CdsXml2.first(); !CdsXml2.eof(); CdsXml2.next())
            linhas.insert(CdsXml2.fieldByName(u"LINHA_NUMERO").asInteger(),
                          {CdsXml2.fieldByName(u"LINHA_VALOR1").asString(),
                           CdsXml2.fieldByName(u"LINHA_VALOR2").asString()});
        // CdsXml2 is a dataset the other sections scan too, so the filter is taken off once the
        // copy is made; left on, it would go on hiding the rows of other entities.
        CdsXml2.setFilter(QString());
        CdsXml2.setFiltered(false);

        // Requested once, before the blocks are opened, so all lines of the section, headings and
        // totals included, carry the same note number.
        const QString nota = QString::number(
            NumeroNota(QStringLiteral("BL18"),
                       QStringLiteral("Módulo Diário Razão >> 18 - Demonstrativo dos Fluxos de Caixas."), 0));
        // Differs only by case from the method Valor: this one formats a text, the method writes
        // an element. They are used together below.
        const auto valor = [](const QString& texto) { return FormataCampo(QStringLiteral("V"), 0, texto); };
        Abre(QStringLiteral("anexoDados18"));
        // Everything is driven by the tables, so the set of elements is the same for every packet;
        // only the amounts and the note number vary.
        for (const BlocoA18& bloco : kBlocos) {
            Abre(QString::fromUtf16(bloco.elemento));
            for (const LinhaA18& linha : bloco.linhas) {
                // Written for each entry without a condition, and before its amounts, so the order
                // within a line is note, current amount, previous amount.
                Nota(QString::fromUtf16(linha.nota), nota);
                // A number missing from the packet yields a pair of empty strings and adds nothing
                // to the hash. Its elements are still written, with whatever FormataCampo makes of
                // an empty text. For headings the lookup uses 0 and the result is ignored.
                const Valores valores = linhas.value(linha.linha);
                // The null test on the name, not the amount, decides whether the element exists:
                // an amount of zero or an empty one is still written.
                if (linha.atual)
                    Valor(QString::fromUtf16(linha.atual), valor(valores.atual));
                if (linha.anterior)
                    Valor(QString::fromUtf16(linha.anterior), valor(valores.anterior));
            }
            Fecha(); // bloco
        }
        Fecha(); // anexoDados18
    }
    // Closes the element opened before the branch, hence its place outside both.
    Fecha(); // anexo18
    FimSecao();
}

} // namespace zuvera::xml
