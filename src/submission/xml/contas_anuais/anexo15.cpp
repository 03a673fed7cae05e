/*
 * Writes the anexo15 element from up to three stored XML packets. One set of row tables drives
 * both halves of the work: the rows decide which fields are read from a packet, and then, in table
 * order, which elements are written. The texts read are held in a map keyed by record type and
 * exercise, so reading is finished before the first block opens and a row finds its amounts
 * whatever packet they came from. Adding a statement line therefore means adding a row, at the
 * place where its elements must appear in the output.
 */
#include "data/caminhos.h"
#include "data/funcoes.h"
#include "data/global_data.h"
#include "platform/dataset/field.h"
#include "submission/xml/contas_anuais/gerador_contas_anuais.h"

#include <map>
#include <span>

// Section anexo15: the changes in net assets as the ledger module stored
// them in three packets, the increasing (rows 10), the decreasing (20) and
// the qualitative changes (30), each for the exercise (1) and the previous
// one (2).
namespace zuvera::xml {

namespace {

// A statement line: its note element, the element of the exercise's
// amount (the previous exercise's is the same name ending in "Anterior"),
// the packet field and the packet's record type. A heading has no amount.
struct LinhaA15 {
    // Set in each row, headings included, because the writer emits the note before it looks at
    // whether the row has an amount.
    const char16_t* nota;
    // Null marks a heading. Otherwise the name has to end in "Atual", since the writer cuts
    // exactly those five letters off to build the previous exercise's element. It is null in the
    // same rows as campo, and the two must stay paired: the writer tests this one, the reader
    // tests campo.
    const char16_t* atual;
    // Written out because it can't be derived from the element name:
    // valorVPAContribuicoesIntervencaoDominioEconomicoAtual is read from
    // VPAContribuiIntervDominioEcono. The same string is used to request the field and later to
    // look its text up, so both exercises of a row depend on this one spelling.
    const char16_t* campo;
    // Links the row to its packet: it is compared with PacoteA15::tipo when the field list is
    // built and is the first half of the Textos key when the amount is looked up. A row whose type
    // matches no packet would still be written, but with empty texts as its amounts.
    int tipo;
};

// blocoAA15 is tables A1 and A2, blocoBA15 table B.
// clang-format off
constexpr LinhaA15 kBlocoA[] = {
    {u"notaVPA", nullptr, nullptr, 10},
    {u"notaVPAITCM", nullptr, nullptr, 10},
    {u"notaVPAImpostos", u"valorVPAImpostosAtual", u"VPAImpostos", 10},
    {u"notaVPATaxas", u"valorVPATaxasAtual", u"VPATaxas", 10},
    {u"notaVPAContribuicoesMelhoria", u"valorVPAContribuicoesMelhoriaAtual", u"VPAContribuicoesMelhoria", 10},
    {u"notaVPAContribuicoes", nullptr, nullptr, 10},
    {u"notaVPAContribuicoesSociais", u"valorVPAContribuicoesSociaisAtual", u"VPAContribuicoesSociais", 10},
    {u"notaVPAContribuicoesIntervencaoDominioEconomico", u"valorVPAContribuicoesIntervencaoDominioEconomicoAtual", u"VPAContribuiIntervDominioEcono", 10},
    {u"notaVPAContribuicaoIluminacaoPublica", u"valorVPAContribuicaoIluminacaoPublicaAtual", u"VPAContribuiIluminacaoPublica", 10},
    {u"notaVPAContribuicoesInteresseCategoriasProfissionais", u"valorVPAContribuicoesInteresseCategoriasProfissionaisAtual", u"VPAContribuiInteresseCategProfi", 10},
    {u"notaVPAevbsd", nullptr, nullptr, 10},
    {u"notaVPAVendaMercadorias", u"valorVPAVendaMercadoriasAtual", u"VPAVendaMercadorias", 10},
    {u"notaVPAVendaProdutos", u"valorVPAVendaProdutosAtual", u"VPAVendaProdutos", 10},
    {u"notaVPAExploracaoBensDireitosPrestacaoServicos", u"valorVPAExploracaoBensDireitosPrestacaoServicosAtual", u"VPAExplorBensDireitPrestServic", 10},
    {u"notaVPAf", nullptr, nullptr, 10},
    {u"notaVPAJurosEncargosEmprestimosFinanciamentosConcedidos", u"valorVPAJurosEncargosEmprestimosFinanciamentosConcedidosAtual", u"VPAJurosEncEmprestFinancConced", 10},
    {u"notaVPAJurosEncargosMora", u"valorVPAJurosEncargosMoraAtual", u"VPAJurosEncargosMora", 10},
    {u"notaVPAVariacoesMonetariasCambiais", u"valorVPAVariacoesMonetariasCambiaisAtual", u"VPAVariacoesMonetariasCambiais", 10},
    {u"notaVPADescontosFinanceirosObtidos", u"valorVPADescontosFinanceirosObtidosAtual", u"VPADescontosFinanceirosObtidos", 10},
    {u"notaVPARemuneracaoDepositosbancariosAplicacoesFinanceiras", u"valorVPARemuneracaoDepositosbancariosAplicacoesFinanceirasAtual", u"VPARemuDeposbancariosAplicFina", 10},
    {u"notaVPAOutrasVariacoesPatrimoniaisAumentativasFinanceiras", u"valorVPAOutrasVariacoesPatrimoniaisAumentativasFinanceirasAtual", u"VPAOutrasVariacoesPatAumenFina", 10},
    {u"notaVPATransferenciasRecebidas", nullptr, nullptr, 10},
    {u"notaVPATransferenciasRecebidasIntragovernamentais", u"valorVPATransferenciasRecebidasIntragovernamentaisAtual", u"VPATransfRecebIntragovernament", 10},
    {u"notaVPATransferenciasRecebidasIntergovernamentais", u"valorVPATransferenciasRecebidasIntergovernamentaisAtual", u"VPATransfRecebIntergovernament", 10},
    {u"notaVPATransferenciasRecebidasInstituicoesPrivadas", u"valorVPATransferenciasRecebidasInstituicoesPrivadasAtual", u"VPATransfRecebInstituicoesPriv", 10},
    {u"notaVPATransferenciasRecebidasInstituicoesMultigovernamentais", u"valorVPATransferenciasRecebidasInstituicoesMultigovernamentaisAtual", u"VPATransfRecebInstitMultigover", 10},
    {u"notaVPATransferenciasRecebidasConsorciosPublicos", u"valorVPATransferenciasRecebidasConsorciosPublicosAtual", u"VPATransfRecebConsorciosPublic", 10},
    {u"notaVPATransferenciasRecebidasExterior", u"valorVPATransferenciasRecebidasExteriorAtual", u"VPATransferenciasRecebidasExte", 10},
    {u"notaVPAExecucaoOrcamentariaDelegada", u"valorVPAExecucaoOrcamentariaDelegadaAtual", u"VPAExecucaoOrcamentariaDelegad", 10},
    {u"notaVPATransferenciasRecebidaspessoasfisicas", u"valorVPATransferenciasRecebidaspessoasfisicasAtual", u"VPATransfRecebidaspessoasfisic", 10},
    {u"notaVPAOutrasTransferenciasDelegacoesRecebidas", u"valorVPAOutrasTransferenciasDelegacoesRecebidasAtual", u"VPAOutrasTransfDelegacoesReceb", 10},
    {u"notaVPAValorizacao", nullptr, nullptr, 10},
    {u"notaVPAReavaliacaoAtivos", u"valorVPAReavaliacaoAtivosAtual", u"VPAReavaliacaoAtivos", 10},
    {u"notaVPAGanhosAlienacao", u"valorVPAGanhosAlienacaoAtual", u"VPAGanhosAlienacao", 10},
    {u"notaVPAGanhosIncorporacaoAtivosDescobertasNascimentos", u"valorVPAGanhosIncorporacaoAtivosDescobertasNascimentosAtual", u"VPAGanhosIncorpAtivDescoNascim", 10},
    {u"notaVPAGanhosDesincorporacaoPassivos", u"valorVPAGanhosDesincorporacaoPassivosAtual", u"VPAGanhosDesincorporacaoPassiv", 10},
    {u"notaVPAReversaoReducaoValorRecuperavel", u"valorVPAReversaoReducaoValorRecuperavelAtual", u"VPAReversaoReducaoValorRecuper", 10},
    {u"notaVPAOutras", nullptr, nullptr, 10},
    {u"notaVPAvariacaoPatrimonialAumentativaClassificar", u"valorVPAvariacaoPatrimonialAumentativaClassificarAtual", u"VPAvariacaoPatrAumentativaClas", 10},
    {u"notaVPAResultadoPositivoParticipacoes", u"valorVPAResultadoPositivoParticipacoesAtual", u"VPAResultadoPositivoParticipac", 10},
    {u"notaVPAReversaoProvisoesAjustesPerdas", u"valorVPAReversaoProvisoesAjustesPerdasAtual", u"VPAReversaoProvisoesAjustesPer", 10},
    {u"notaVPADiversasVariacoesPatrimoniaisAumentativas", u"valorVPADiversasVariacoesPatrimoniaisAumentativasAtual", u"VPADiversasVariacoesPatrAument", 10},
    {u"notaVPD", nullptr, nullptr, 20},
    {u"notaVPDPessoal", nullptr, nullptr, 20},
    {u"notaVPDRemumeracaoPessoal", u"valorVPDRemumeracaoPessoalAtual", u"VPDRemumeracaoPessoal", 20},
    {u"notaVPDEncargosPatronais", u"valorVPDEncargosPatronaisAtual", u"VPDEncargosPatronais", 20},
    {u"notaVPDBeneficiosPessoal", u"valorVPDBeneficiosPessoalAtual", u"VPDBeneficiosPessoal", 20},
    {u"notaVPDOutrasPessoalEncargos", u"valorVPDOutrasPessoalEncargosAtual", u"VPDOutrasPessoalEncargos", 20},
    {u"notaVPDBeneficios", nullptr, nullptr, 20},
    {u"notaVPDAposentadoriasReformas", u"valorVPDAposentadoriasReformasAtual", u"VPDAposentadoriasReformas", 20},
    {u"notaVPDPensoes", u"valorVPDPensoesAtual", u"VPDPensoes", 20},
    {u"notaVPDBeneficiosPrestacaoContinuada", u"valorVPDBeneficiosPrestacaoContinuadaAtual", u"VPDBeneficiosPrestacaoContinuad", 20},
    {u"notaVPDBeneficiosEventuais", u"valorVPDBeneficiosEventuaisAtual", u"VPDBeneficiosEventuais", 20},
    {u"notaVPDpoliticasPublicasTransferenciaRenda", u"valorVPDpoliticasPublicasTransferenciaRendaAtual", u"VPDpoliticasPublicasTransfRenda", 20},
    {u"notaVPDOutrosBeneficiosPrevidenciariosAssistenciais", u"valorVPDOutrosBeneficiosPrevidenciariosAssistenciaisAtual", u"VPDOutrosBenefPreviAssistenciai", 20},
    {u"notaVPDUso", nullptr, nullptr, 20},
    {u"notaVPDUsoMaterialConsumo", u"valorVPDUsoMaterialConsumoAtual", u"VPDUsoMaterialConsumo", 20},
    {u"notaVPDServicos", u"valorVPDServicosAtual", u"VPDServicos", 20},
    {u"notaVPDDepreciacaoAmortizacaoexaustao", u"valorVPDDepreciacaoAmortizacaoExaustaoAtual", u"VPDDepreciAmortizacaoExaustao", 20},
    {u"notaVPDFinanceiras", nullptr, nullptr, 20},
    {u"notaVPDJurosEncargosEmprestimosFinanciamentosObtidos", u"valorVPDJurosEncargosEmprestimosFinanciamentosObtidosAtual", u"VPDJurosEncargEmpresFinanObtido", 20},
    {u"notaVPDJurosEncargosMora", u"valorVPDJurosEncargosMoraAtual", u"VPDJurosEncargosMora", 20},
    {u"notaVPDVariacoesMonetariasCambiais", u"valorVPDVariacoesMonetariasCambiaisAtual", u"VPDVariacoesMonetariasCambiais", 20},
    {u"notaVPDDescontosFinanceirosConcedidos", u"valorVPDDescontosFinanceirosConcedidosAtual", u"VPDDescontosFinanceirosConcedid", 20},
    {u"notaVPDOutrasVariacoesPatrimoniaisDiminutivasFinanceiras", u"valorVPDOutrasVariacoesPatrimoniaisDiminutivasFinanceirasAtual", u"VPDOutrasVariacPatrDiminuFinanc", 20},
    {u"notaVPDTransferenciasConcedidas", nullptr, nullptr, 20},
    {u"notaVPDTransferenciasConcedidasIntragovernamentais", u"valorVPDTransferenciasConcedidasIntragovernamentaisAtual", u"VPDTransfConcedidasIntragoverna", 20},
    {u"notaVPDTransferenciasConcedidasIntergovernamentais", u"valorVPDTransferenciasConcedidasIntergovernamentaisAtual", u"VPDTransfConcedidasIntergoverna", 20},
    {u"notaVPDTransferenciasConcedidasInstituicoesPrivadas", u"valorVPDTransferenciasConcedidasInstituicoesPrivadasAtual", u"VPDTransfConcedidasInstituPriva", 20},
    {u"notaVPDTransferenciasConcedidasInstituicoesMultigovernamentais", u"valorVPDTransferenciasConcedidasInstituicoesMultigovernamentaisAtual", u"VPDTransfConcedInstituMultigove", 20},
    {u"notaVPDTransferenciasConcedidasConsorciosPublicos", u"valorVPDTransferenciasConcedidasConsorciosPublicosAtual", u"VPDTransfConcedConsorciosPublic", 20},
    {u"notaVPDTransferenciasConcedidasExterior", u"valorVPDTransferenciasConcedidasExteriorAtual", u"VPDTransferenciasConcedidasExte", 20},
    {u"notaVPDExecucaoOrcamentariaDelegada", u"valorVPDExecucaoOrcamentariaDelegadaAtual", u"VPDExecucaoOrcamentariaDelegada", 20},
    {u"notaVPDOutrasTransferenciasDelegacoesConcedidas", u"valorVPDOutrasTransferenciasDelegacoesConcedidasAtual", u"VPDOutrasTransfDelegacoesConced", 20},
    {u"notaVPDDesvalorizacao", nullptr, nullptr, 20},
    {u"notaVPDReavaliacaoReducaoValorRecuperavel", u"valorVPDReavaliacaoReducaoValorRecuperavelAtual", u"VPDReavaliacaoReducaoValorRecup", 20},
    {u"notaVPDPerdasAlienacao", u"valorVPDPerdasAlienacaoAtual", u"VPDPerdasAlienacao", 20},
    {u"notaVPDPerdasInvoluntarias", u"valorVPDPerdasInvoluntariasAtual", u"VPDPerdasInvoluntarias", 20},
    {u"notaVPDIncorporacaoPassivos", u"valorVPDIncorporacaoPassivosAtual", u"VPDIncorporacaoPassivos", 20},
    {u"notaVPDDesincorporacaoAtivos", u"valorVPDDesincorporacaoAtivosAtual", u"VPDDesincorporacaoAtivos", 20},
    {u"notaVPDTributarias", nullptr, nullptr, 20},
    {u"notaVPDImpostosTaxasContribuicoesMelhoria", u"valorVPDImpostosTaxasContribuicoesMelhoriaAtual", u"VPDImpostosTaxasContribMelhoria", 20},
    {u"notaVPDContribuicoes", u"valorVPDContribuicoesAtual", u"VPDContribuicoes", 20},
    {u"notaVPDCustosMercadoriasProdutosServicos", nullptr, nullptr, 20},
    {u"notaVPDCustosMercadoriasVendidas", u"valorVPDCustosMercadoriasVendidasAtual", u"VPDCustosMercadoriasVendidas", 20},
    {u"notaVPDCustosProdutosVendidos", u"valorVPDCustosProdutosVendidosAtual", u"VPDCustosProdutosVendidos", 20},
    {u"notaVPDCustosServicosPrestados", u"valorVPDCustosServicosPrestadosAtual", u"VPDCustosServicosPrestados", 20},
    {u"notaVPDOutras", nullptr, nullptr, 20},
    {u"notaVPDOutrasPremiacoes", u"valorVPDOutrasPremiacoesAtual", u"VPDOutrasPremiacoes", 20},
    {u"notaVPDOutrasResultadonegAtivoParticipacoes", u"valorVPDOutrasResultadonegAtivoParticipacoesAtual", u"VPDOutrasResultadonegAtivoParti", 20},
    {u"notaVPDOutrasIncentivos", u"valorVPDOutrasIncentivosAtual", u"VPDOutrasIncentivos", 20},
    {u"notaVPDOutrasSubvencoesEconomicas", u"valorVPDOutrasSubvencoesEconomicasAtual", u"VPDOutrasSubvencoesEconomicas", 20},
    {u"notaVPDOutrasParticipacoesContribuicoes", u"valorVPDOutrasParticipacoesContribuicoesAtual", u"VPDOutrasParticipacoesContribui", 20},
    {u"notaVPDOutrasConstituicaoProvisoes", u"valorVPDOutrasConstituicaoProvisoesAtual", u"VPDOutrasConstituicaoProvisoes", 20},
    {u"notaVPDDiversasVariacoesPatrimoniaisDiminutivas", u"valorVPDDiversasVariacoesPatrimoniaisDiminutivasAtual", u"VPDDiversasVariacoesPatrDiminut", 20},
    {u"notaResultadoPatrimonial", nullptr, nullptr, 20},
};

// The only rows of type 30; kBlocoA holds types 10 and 20. There are no headings here, so each of
// the four rows yields a note and two amounts.
constexpr LinhaA15 kBlocoB[] = {
    {u"notaVPQIncorporacaoAtivo", u"valorVPQIncorporacaoAtivoAtual", u"VPQIncorporacaoAtivo", 30},
    {u"notaVPQDesincorporacaoPassivo", u"valorVPQDesincorporacaoPassivoAtual", u"VPQDesincorporacaoPassivo", 30},
    {u"notaVPQIncorporacaoPassivo", u"valorVPQIncorporacaoPassivoAtual", u"VPQIncorporacaoPassivo", 30},
    {u"notaVPQDesincorporacaoAtivo", u"valorVPQDesincorporacaoAtivoAtual", u"VPQDesincorporacaoAtivo", 30},
};
// clang-format on

constexpr const char16_t* kNotasBlocoC[] = {u"notaAA15", u"notaBA15", u"notaCA15", u"notaDA15", u"notaEA15"};

// This line's note carries its own number, whatever the statement's.
constexpr QStringView kNotaFixa = u"notaVPAJurosEncargosEmprestimosFinanciamentosConcedidos";

// Pairs a stored file with the record type of its rows. The type serves twice, to pick the table
// rows whose fields the file supplies and to tell LeRegistro which record to fetch.
struct PacoteA15 {
    // Bare file name, appended as it stands to the folder path.
    const char16_t* nome;
    int tipo;
};

// The order of the packets has no effect on the output, because their texts are stored under the
// record type and the row tables set the order of writing. The last name also appears as a literal
// in GERA_ANEXO15, where it decides whether the section has any content, so the two must be
// changed together.
constexpr PacoteA15 kPacotes[] = {
    {u"DVP_ANEXO15_AUMENT.XML", 10},
    {u"DVP_ANEXO15_DIMINUT.XML", 20},
    {u"DVP_ANEXO15_QUALIT.XML", 30},
};

// The field texts of a row, by record type and exercise.
using Textos = std::map<std::pair<int, int>, QHash<QString, QString>>;

} // namespace

// Runs in two passes, first packets into textos, then tables into XML. Abre and Fecha have to
// balance on both paths: the outer anexo15 pair lies outside the condition, while anexoDados15 and
// its blocks open and close within it.
void TdmXML_Contas_Anuais::GERA_ANEXO15() {
    Abre(QStringLiteral("anexo15"));
    // File names are joined to this path without a separator, so it has to come back in a form
    // that allows that.
    const QString pasta = RetornaCaminho(QStringLiteral("D"));
    // The type 30 packet decides for the whole section. Without it the other two aren't looked
    // for, no note number is requested, and anexo15 is closed with nothing inside.
    if (dm().XML_DB_EXISTE(pasta + QStringLiteral("DVP_ANEXO15_QUALIT.XML"))) {
        // A packet the store lacks leaves its amounts at zero.
        Textos textos;
        // All packets are read before any element is written, since blocoAA15 needs the texts of
        // types 10 and 20 together.
        for (const PacoteA15& pacote : kPacotes) {
            const QString caminho = pasta + QString::fromUtf16(pacote.nome);
            // Skipping leaves no entry in textos for this type, which the texto lambda below turns
            // into empty strings. The rows of the type are still written, so the set of elements
            // doesn't depend on which packets exist.
            if (!dm().XML_DB_EXISTE(caminho))
                continue;
            // Has to come before the LeRegistro calls for this packet: they are given a type, an
            // exercise and field names, but no path, so they rely on the packet loaded last.
            CarregaPacoteChaveado(caminho);
            QStringList campos;
            // Both tables are scanned for every packet and the type does the sorting, so a row may
            // sit in either table. For type 30 this collects the four VPQ fields. The arrays
            // differ in length and hence in type; the spans give them the common type that the
            // braced list needs.
            for (const std::span<const LinhaA15> bloco :
                 {std::span<const LinhaA15>(kBlocoA), std::span<const LinhaA15>(kBlocoB)})
                for (const LinhaA15& linha : bloco)
                    if (linha.campo && linha.tipo == pacote.tipo)
                        campos << QString::fromUtf16(linha.campo);
            // One record per exercise, 1 for the current and 2 for the previous one. Type 20 thus
            // fills the keys {20, 1} and {20, 2}, which the writer asks for under the same
            // numbers.
            for (int exercicio = 1; exercicio <= 2; ++exercicio)
                textos[{pacote.tipo, exercicio}] = LeRegistro(pacote.tipo, exercicio, campos);
        }
        // Fetched once, so the lines of both blocks share the same number, apart from kNotaFixa.
        const QString nota = QString::number(NumeroNota(
            QStringLiteral("BL15"),
            QStringLiteral("Módulo Diário Razão >> 15 - Demonstrativo das Variações Patrimoniais."), 0));
        // Must be called only for rows that have a campo; escreveBloco ensures it by leaving
        // headings before the amounts. It uses find, so asking for a type that was never read
        // doesn't add an empty entry to the map.
        const auto texto = [&textos](const LinhaA15& linha, int exercicio) {
            const auto registro = textos.find({linha.tipo, exercicio});
            if (registro == textos.end())
                return QString();
            // A field missing from the hash gives a default, empty QString, so it is formatted
            // just like the field of a packet that was skipped.
            return registro->second.value(QString::fromUtf16(linha.campo));
        };
        // The auto parameter binds to the array itself, keeping its length, so the range loop
        // works for both tables despite their different sizes.
        const auto escreveBloco = [&](const QString& elemento, const auto& linhas) {
            Abre(elemento);
            for (const LinhaA15& linha : linhas) {
                const QString nome = QString::fromUtf16(linha.nota);
                // The whole element name is compared, so the similar line
                // notaVPDJurosEncargosEmprestimosFinanciamentosObtidos of the decreasing changes
                // keeps the shared number.
                Nota(nome, nome == kNotaFixa ? QStringLiteral("12") : nota);
                // A heading ends here with its note alone. Going further would build element names
                // from a null pointer.
                if (!linha.atual)
                    continue;
                QString atual = QString::fromUtf16(linha.atual);
                Valor(atual, FormataCampo(QStringLiteral("V"), 0, texto(linha, 1)));
                // For valorVPAImpostosAtual this leaves valorVPAImpostos, and the next element
                // becomes valorVPAImpostosAnterior. The current amount must already be written by
                // now, because chop changes the string in place.
                atual.chop(5); // "Atual"
                Valor(atual + QStringLiteral("Anterior"),
                      FormataCampo(QStringLiteral("V"), 0, texto(linha, 2)));
            }
            Fecha(); // bloco
        };
        Abre(QStringLiteral("anexoDados15"));
        // Increases and decreases share this block: the rows of type 20 follow those of type 10 in
        // the table, and so in the output.
        escreveBloco(QStringLiteral("blocoAA15"), kBlocoA);
        escreveBloco(QStringLiteral("blocoBA15"), kBlocoB);
        // Has no rows of its own in the packets: its five notes are always passed an empty text.
        Abre(QStringLiteral("blocoCA15"));
        for (const char16_t* elemento : kNotasBlocoC)
            Valor(QString::fromUtf16(elemento), QString());
        Fecha(); // blocoCA15
        Fecha(); // anexoDados15
    }
    Fecha(); // anexo15
    FimSecao();
    // Stands outside the condition, so the dataset's index fields are cleared even when no packet
    // was loaded, and no sort order is carried over from this section.
    CdsXml2.setIndexFieldNames(QString());
}

} // namespace zuvera::xml
