/*
 * Writes the anexo14 section from the ledger packets, driven by tables that list each block's
 * elements next to the packet fields behind them. The keyed packets are loaded one after the other
 * into the shared dataset CdsXml2 and their rows are copied as text, so a missing packet is
 * noticed before any data element is written. Blocks A and C share one line format and one writer,
 * while block B has its own. The amounts by source of funds come last, written straight from their
 * packet while it is walked, with group names looked up in the database.
 */
#include "data/caminhos.h"
#include "data/funcoes.h"
#include "data/global_data.h"
#include "platform/dataset/field.h"
#include "submission/xml/contas_anuais/gerador_contas_anuais.h"

#include <map>
#include <QRegularExpression>
#include <span>

// Section anexo14: the balance sheet as the ledger module stored it in
// seven keyed packets (assets, liabilities, net equity, the financial and
// permanent blocks, the memorandum accounts), each for the exercise (1) and
// the previous one (2), and the amounts by source of funds of an eighth.
namespace zuvera::xml {

namespace {

// A line of blocks A and C: its note element, the packet field of its two
// amounts (the elements named as the note with "valor" for "nota" and
// "Atual" or "Anterior" appended) and the packet's record type. A heading
// has no field; a line of kSempreZero writes its amounts as 0.00 whatever
// the packet holds.
struct LinhaA14 {
    // The name must begin with the four letters of "nota": the writer cuts them off to form the
    // names of the two amounts.
    const char16_t* nota;
    // Spelled out for each line because the packet's names are often shortened and cannot be
    // derived from the element's name.
    const char16_t* campo;
    // Decides which packet row the amount is taken from, so it must be one of the types in
    // kPacotes. For a heading it plays no part in the output.
    int tipo;
};

// A marker known by its address and not by its text. Table lines must use this constant itself,
// since another empty literal need not have the same address and would be treated as a field name.
constexpr const char16_t* kSempreZero = u"";

// clang-format off
constexpr LinhaA14 kBlocoA[] = {
    {u"notaA", nullptr, 10},
    {u"notaAC", nullptr, 10},
    {u"notaACCaixaEquivalentesCaixa", u"ValorACCaixaEquivalentesCaixa", 10},
    {u"notaACCreditosCurtoPrazo", u"ValorACCreditosCurtoPrazo", 10},
    {u"notaACCreditosTributariosReceber", u"ValorACCreditosTributariosRec", 10},
    {u"notaACClientes", u"ValorACClientes", 10},
    {u"notaACCreditosTransferenciasReceber", u"ValorACCreditosTransfReceber", 10},
    {u"notaACEmprestimosFinanciamentosConcedidos", u"ValorACEmprestimosFinanciamen", 10},
    {u"notaACDividaAtivaTributaria", u"ValorACDividaAtivaTributaria", 10},
    {u"notaACDividaAtivaNaoTributaria", u"ValorACDividaAtivaNaoTributa", 10},
    {u"notaACDemaisCreditosValoresCurtoPrazo", u"ValorACDemaisCredValCurtoPra", 10},
    {u"notaACInvestimentosAplicacoesTemporariasCurtoPrazo", u"ValorACInvestAplicTempCurtoP", 10},
    {u"notaACEstoques", u"ValorACEstoques", 10},
    {u"notaACVPDPagasAntecipadamente", u"ValorACVPDPagasAntecipadamente", 10},
    {u"notaACAtivoNaoCirculanteMantidoParaVenda", kSempreZero, 10},
    {u"notaACAjustePerdasCreditosCurtoPrazo", u"ValorACAjustePerdasCredCurtoPr", 10},
    {u"notaANC", nullptr, 20},
    {u"notaANCRLP", nullptr, 20},
    {u"notaANCRLPCreditosLongoPrazo", u"ANCRLPCreditosLongoPrazo", 20},
    {u"notaANCRLPCreditosTributariosReceber", u"ANCRLPCreditosTributariosReceb", 20},
    {u"notaANCRLPClientes", u"ANCRLPClientes", 20},
    {u"notaANCRLPEmprestimosFinanciamentosConcedidos", u"ANCRLPEmprestimosFinancConced", 20},
    {u"notaANCRLPDividaAtivaTributaria", u"ANCRLPDividaAtivaTributaria", 20},
    {u"notaANCRLPDividaAtivaNaoTributaria", u"ANCRLPDividaAtivaNaoTributaria", 20},
    {u"notaANCRLPDemaisCreditosValoresLongoPrazo", u"ANCRLPDemaisCredValLongoPrazo", 20},
    {u"notaANCRLPInvestimentosAplicacoesTemporariasLongoPrazo", u"ANCRLPInvestAplicTempLongoPraz", 20},
    {u"notaANCRLPEstoques", u"ANCRLPEstoques", 20},
    {u"notaANCRLPVPDPagasAntecipadamente", u"ANCRLPVPDPagasAntecipadamente", 20},
    {u"notaANCRLPAjustePerdasCreditosLongoPrazo", u"ANCRLPAjustePerdasCredLongoPra", 20},
    {u"notaANCInv", nullptr, 20},
    {u"notaANCInvParticipacoesPermanentes", u"ANCInvParticipacoesPermanentes", 20},
    {u"notaANCInvParticipacoesAvaliadasMetodoEquivalenciaPatrimonial", u"ANCInvPartAvalMetodoEquivPatr", 20},
    {u"notaANCInvParticipacoesAvaliadasMetodoCusto", u"ANCInvPartAvaliadasMetodoCusto", 20},
    {u"notaANCInvPropriedadesInvestimento", u"ANCInvPropriedadesInvestimento", 20},
    {u"notaANCInvInvestimentosRPPSLongoPrazo", u"ANCInvInvestimentosRPPSLongoPr", 20},
    {u"notaANCInvDemaisInvestimentosPermanentes", u"ANCInvDemaisInvestimentosPerma", 20},
    {u"notaANCInvReducaoValorRecuperavelInvestimentosPermanentes", u"ANCInvRedValorRecuInvestPerman", 20},
    {u"notaANCInvReducaoValorRecuperavelParticipacoesPermanentes", u"ANCInvRedValorRecuPartPermanen", 20},
    {u"notaANCInvDepreciacaoAcumuladaPropriedadesInvestimento", u"ANCInvDepreAcumPropInvestiment", 20},
    {u"notaANCInvReducaoValorRecuperavelPropriedadesInvestimento", u"ANCInvRedValorRecuPropInvestim", 20},
    {u"notaANCInvReducaoValorRecuperavelInvestimentosRPPS", u"ANCInvRedValorRecuInvestRPPS", 20},
    {u"notaANCImo", nullptr, 20},
    {u"notaANCImoBensMoveis", u"ANCImoBensMoveis", 20},
    {u"notaANCImoBensImoveis", u"ANCImoBensImoveis", 20},
    {u"notaANCImoDepreciacaoExaustaoAmortizacaoBensMoveis", u"ANCImoDepreExaustAmortBensMove", 20},
    {u"notaANCImoReducaoValorRecuperavelBensMoveis", u"ANCImoRedValorRecuBensMoveis", 20},
    {u"notaANCImoDepreciacaoExaustaoAmortizacaoBensImoveis", u"ANCImoDepreExaustAmortBensImov", 20},
    {u"notaANCImoReducaoValorRecuperavelBensImoveis", u"ANCImoRedValorRecuBensImoveis", 20},
    {u"notaANCInt", nullptr, 20},
    {u"notaANCIntSoftwares", u"ANCIntSoftwares", 20},
    {u"notaANCIntMarcasDireitosPatentesIndustriais", u"ANCIntMarcasDireitosPatenIndus", 20},
    {u"notaANCIntDireitosUsoImoveis", u"ANCIntDireitosUsoImoveis", 20},
    {u"notaANCIntOutros", u"ANCIntOutros", 20},
    {u"notaANCIntAmortizacaoAcumuladaSoftwares", u"ANCIntAmortizacaoAcumuladaSoft", 20},
    {u"notaANCIntReducaoValorRecuperavelSoftwares", u"ANCIntReducaoValorRecuSoftware", 20},
    {u"notaANCIntAmortizacaoAcumuladaMarcasDireitosPatentesIndustriais", u"ANCIntAmortAcumMarcasPatenIndu", 20},
    {u"notaANCIntReducaoValorRecuperavelMarcasDireitosPatentesIndustriais", u"ANCIntRedValorRecuMarcasPatInd", 20},
    {u"notaANCIntAmortizacaoAcumuladaDireitosUsoImoveis", u"ANCIntAmortAcumDireitosUsoImov", 20},
    {u"notaANCIntReducaoValorRecuperavelDireitosUsoImoveis", u"ANCIntRedValorRecuDireiUsoImov", 20},
    {u"notaANCDiferido", u"ANCDiferido", 20},
    {u"notaPPL", nullptr, 30},
    {u"notaPC", nullptr, 30},
    {u"notaPCObrigacoestTrabalhistaPrevidenciariasAssistenciaisPagarCurtoPrazo", nullptr, 30},
    {u"notaPCPessoalPagar", u"pCPessoalPagar", 30},
    {u"notaPCBeneficiosPrevidenciariosPagar", u"pCBeneficiosPrevidenciariosPag", 30},
    {u"notaPCBeneficiosAssistenciaisPagar", u"pCBeneficiosAssistenciaisPagar", 30},
    {u"notaPCEncargosSociaisPagar", u"pCEncargosSociaisPagar", 30},
    {u"notaPCEmprestimosFinanciamentosCurtoPrazo", u"pCEmprestimosFinancCurtoPrazo", 30},
    {u"notaPCFornecedoresContasPagarCurtoPrazo", u"pCFornecContasPagarCurtoPrazo", 30},
    {u"notaPCObrigacoesFiscaisCurtoPrazo", u"pCObrigacoesFiscaisCurtoPrazo", 30},
    {u"notaPCProvisoesCurtoPrazo", u"pCProvisoesCurtoPrazo", 30},
    {u"notaPCProvisoesRiscostTrabalhistaCurtoPrazo", u"pCProvisoesRiscostTrabCurtoPra", 30},
    {u"notaPCProvisoesRiscosFiscaisCurtoPrazo", u"pCProvisoesRiscosFiscaisCurtoP", 30},
    {u"notaPCProvisoesRiscosCiveisCurtoPrazo", u"pCProvisoesRiscosCiveisCurtoPr", 30},
    {u"notaPCProvisoesRiscosDecorrentesContratosPPPCurtoPrazo", u"pCProvRiscosDecorrContrPPPCurt", 30},
    {u"notaPCOutrasProvisoesCurtoPrazo", u"pCOutrasProvisoesCurtoPrazo", 30},
    {u"notaPCDemaisObrigacoesCurtoPrazo", u"pCDemaisObrigacoesCurtoPrazo", 30},
    {u"notaPNC", nullptr, 40},
    {u"notaPNCObrigacoestTrabalhistaPrevidenciariasAssistenciaisPagarLongoPrazo", nullptr, 40},
    {u"notaPNCPessoalPagar", u"pNCPessoalPagar", 40},
    {u"notaPNCBeneficiosPrevidenciariosPagar", u"pNCBeneficiosPrevidenciariosPag", 40},
    {u"notaPNCBeneficiosAssistenciaisPagar", u"pNCBeneficiosAssistenciaisPagar", 40},
    {u"notaPNCEncargosSociaisPagar", u"pNCEncargosSociaisPagar", 40},
    {u"notaPNCEmprestimosFinanciamentosLongoPrazo", u"pNCEmprestimosFinancLongoPrazo", 40},
    {u"notaPNCFornecedoresContasPagarLongoPrazo", u"pNCFornecContasPagarLongoPrazo", 40},
    {u"notaPNCObrigacoesFiscaisLongoPrazo", u"pNCObrigacoesFiscaisLongoPrazo", 40},
    {u"notaPNCProvisoesLongoPrazo", u"pNCProvisoesLongoPrazo", 40},
    {u"notaPNCProvisoesRiscostTrabalhistaLongoPrazo", u"pNCProvisoesRiscosTrabLongoPraz", 40},
    {u"notaPNCProvisoesMatematicasPrevidenciariasLongoPrazo", u"pNCProvisoesMatematPrevLongoPra", 40},
    {u"notaPNCProvisoesRiscosFiscaisLongoPrazo", u"pNCProvisoesRiscosFiscaisLongoP", 40},
    {u"notaPNCProvisoesRiscosCiveisLongoPrazo", u"pNCProvisoesRiscosCiveisLongoPr", 40},
    {u"notaPNCProvisoesRiscosDecorrentesContratosPPPLongoPrazo", u"pNCProvRiscosDecorrContrPPPLong", 40},
    {u"notaPNCOutrasProvisoesLongoPrazo", u"pNCOutrasProvisoesLongoPrazo", 40},
    {u"notaPNCDemaisObrigacoesLongoPrazo", u"pNCDemaisObrigacoesLongoPrazo", 40},
    {u"notaPNCResultadoDiferido", u"pNCResultadoDiferido", 40},
    {u"notaPL", nullptr, 50},
    {u"notaPLPatrimonioCapitalSocial", u"pLPatrimonioCapitalSocial", 50},
    {u"notaPLAdiantamentoFuturoAumentoCapital", u"pLAdiantamentoFuturoAumentoCap", 50},
    {u"notaPLReservasCapital", u"pLReservasCapital", 50},
    {u"notaPLAjustesAvaliacaoPatrimonialAumento", u"pLAjustesAvaliacaoPatriAumento", 50},
    {u"notaPLReservasLucros", u"pLReservasLucros", 50},
    {u"notaPLDemaisReservas", u"pLDemaisReservas", 50},
    {u"notaPLResultadosAcumulados", u"pLResultadosAcumulados", 50},
    {u"notaPLAjustesExerciciosAnterioresGanho", u"pLAjustesExerciciosAnteriGanho", 50},
    {u"notaPLAcoesCotasTesouraria", u"pLAcoesCotasTesouraria", 50},
    {u"notaPLAjustesAvaliacaoPatrimonialDiminuicao", u"pLAjustesAvaliacaoPatriDiminui", 50},
    {u"notaPLAjustesExerciciosAnterioresPerda", u"pLAjustesExerciciosAnteriPerda", 50},
};

// The same line format as block A, so the same writer serves both; all its amounts come from the
// row of type 70.
constexpr LinhaA14 kBlocoC[] = {
    {u"notaCCAPA", nullptr, 70},
    {u"notaCCAPAGarantiasContraGarantiasRecebidas", u"CCAPAGarantiasContraGarantReceb", 70},
    {u"notaCCAPADireitosConveniadosOutrosInstrumentosCongeneres", u"CCAPADireiConvenOutrosInstConge", 70},
    {u"notaCCAPADireitosContratuais", u"CCAPADireitosContratuais", 70},
    {u"notaCCAPAOutrosAtosPotenciaisAtivos", u"CCAPAOutrosAtosPotenciaisAtivos", 70},
    {u"notaCCAPP", nullptr, 70},
    {u"notaCCAPPGarantiasContraGarantiasConcedidas", u"CCAPPGarantiasContraGarantiasCo", 70},
    {u"notaCCAPPObrigacoesConveniadasOutrosInstrumentosCongeneres", u"CCAPPObrigConvenOutrosInstConge", 70},
    {u"notaCCAPPObrigacoesContratuais", u"CCAPPObrigacoesContratuais", 70},
    {u"notaCCAPPOutrosAtosPotenciaisPassivos", u"CCAPPOutrosAtosPotenciaisPassiv", 70},
};

// Block B: its note elements and amount pairs in their own order.
struct ItemBlocoB {
    // For a note this is the full element name. For an amount pair it is the common beginning, to
    // which Atual and Anterior are added: valorAtivoFinanceiro gives valorAtivoFinanceiroAtual and
    // valorAtivoFinanceiroAnterior.
    const char16_t* elemento;
    const char16_t* campo; // an amount pair's field; none for a note
};

// Block B does not pair each note with amounts as the other blocks do, so notes and amounts are
// separate entries and their sequence here is the sequence in the document.
constexpr ItemBlocoB kBlocoB[] = {
    {u"notaAtivo", nullptr},
    {u"notaAtivoFinanceiro", nullptr},
    {u"valorAtivoFinanceiro", u"ValorAtivoFinanceiro"},
    {u"notaAtivoPermanente", nullptr},
    {u"valorAtivoPermanente", u"ValorAtivoPermanente"},
    {u"notaPassivo", nullptr},
    {u"valorPassivoFinanceiro", u"ValorPassivoFinanceiro"},
    {u"notaPassivoPermanente", nullptr},
    {u"valorPassivoPermanente", u"ValorPassivoPermanente"},
    {u"notaSaldoPatrimonial", nullptr},
};
// clang-format on

constexpr int kTipoBlocoB = 60;

// The row packets in the order they are read, with the annex the ledger
// module must generate when one is missing.
struct PacoteA14 {
    const char16_t* nome;
    // The value sought in TIPO_REGISTRO, and the link between a packet and the table lines that
    // use its fields.
    int tipo;
    // Despite its name this is message text: it is what ErroSecao receives when the packet is
    // absent.
    const char16_t* campoErro;
};

// Each type used by the three block tables needs an entry here, or its amounts would be formatted
// from empty texts. The order also settles which packet is reported when several are absent,
// because reading stops at the first.
constexpr PacoteA14 kPacotes[] = {
    {u"BP_ANEXO14_AC.XML", 10, u" Gerar o anexo 14 no módulo Diário!"},
    {u"BP_ANEXO14_ANC.XML", 20, u" Gerar o anexo 14 no módulo Diário!"},
    {u"BP_ANEXO14_PC.XML", 30, u" Gerar o anexo 14 no módulo Diário!"},
    {u"BP_ANEXO14_PNC.XML", 40, u" Gerar o anexo 14 no módulo Diário!"},
    {u"BP_ANEXO14_PATLIQ.XML", 50, u" Gerar o anexo 14 no módulo Diário!"},
    {u"BP_ANEXO14_BLOCOB.XML", kTipoBlocoB, u" Gerar o anexo 14-B no módulo Diário!"},
    {u"BP_ANEXO14_BLOCOC.XML", 70, u" Gerar o anexo 14-C no módulo Diário!"},
};

// Also one of the packets in kPacotes. It is tested alone at the start of the section, and its
// absence is taken to mean that there is no balance sheet to present.
const QString kPatrimonioLiquido = QStringLiteral("BP_ANEXO14_PATLIQ.XML");
const QString kFontes = QStringLiteral("BPC_ANEXO14_FONTES.XML");
const QString kFaltaFontes = QStringLiteral(" Gerar o anexo 14-C no módulo Diário!");
// Names the place in the ledger module both when the note number is requested and when an error of
// this section is logged.
const QString kRegistro = QStringLiteral("Módulo Diário Razão >> 14 - Balanço Patrimonial.");

// The sources packet's fields.
const QString kFonte = QStringLiteral("Fonte");
// Read by ComplementoFonte, not by the loop over the sources, but checked with the other four
// fields when the packet is loaded.
const QString kCompl = QStringLiteral("Compl");
const QString kNome = QStringLiteral("Nome");
const QString kAtual = QStringLiteral("Valorexercicioatual");
const QString kAnterior = QStringLiteral("Valorexercicioanterior");

// The fields a row packet's rows give to the section.
QStringList camposDoTipo(int tipo) {
    // Derives the fields to read from the tables, so that reading and writing cannot drift apart.
    // Type 10, for example, yields the fields of the current assets lines, without the headings
    // and without the line marked kSempreZero. A type no table uses yields an empty list.
    QStringList campos;
    // Block B keeps its fields in a table of another format with no type column, so its type is
    // handled apart.
    if (tipo == kTipoBlocoB) {
        for (const ItemBlocoB& item : kBlocoB)
            if (item.campo)
                campos << QString::fromUtf16(item.campo);
        return campos;
    }
    // Both tables are searched for any type; each type occurs in only one of them, so the fields
    // of a packet are never mixed with those of another.
    for (const std::span<const LinhaA14> bloco :
         {std::span<const LinhaA14>(kBlocoA), std::span<const LinhaA14>(kBlocoC)})
        for (const LinhaA14& linha : bloco)
            if (linha.tipo == tipo && linha.campo && linha.campo != kSempreZero)
                campos << QString::fromUtf16(linha.campo);
    return campos;
}

} // namespace

// Joins folder and file name as they are, with no separator added between them.
QString TdmXML_Contas_Anuais::PacoteDados(const QString& nome) const {
    return RetornaCaminho(QStringLiteral("D")) + nome;
}

// Goes through three stages: test whether there is a balance sheet at all, read the rows of the
// seven keyed packets into registros, then write blocks A, B and C followed by the sources. The
// first two stages can end the section early, each in its own way.
void TdmXML_Contas_Anuais::GERA_ANEXO14() {
    Abre(QStringLiteral("anexo14"));
    // Without the net equity packet the section is complete with a justification and ends
    // normally, FimSecao included. Any other absent packet is an error, handled in the loop below.
    if (!dm().XML_DB_EXISTE(PacoteDados(kPatrimonioLiquido))) {
        Valor(QStringLiteral("anexoJustificativa14"), QStringLiteral("Informação Inexistente."));
        Fecha(); // anexo14
        FimSecao();
        return;
    }

    // Every row is read before anything is written: a packet missing leaves
    // the section empty, and the bar is not stepped for it.
    std::map<std::pair<int, int>, RegistroPacote> registros;
    for (const PacoteA14& pacote : kPacotes) {
        const QString caminho = PacoteDados(QString::fromUtf16(pacote.nome));
        // The error is logged and the open anexo13-style wrapper is not left dangling: anexo14 is
        // closed before returning, which keeps the elements of the document balanced for the next
        // section.
        if (!dm().XML_DB_EXISTE(caminho)) {
            ErroSecao(kRegistro, QString::fromUtf16(pacote.campoErro));
            Fecha(); // anexo14
            // Packets earlier in the list may already have been loaded, so their index is dropped
            // on this way out as well.
            CdsXml2.setIndexFieldNames(QString());
            return;
        }
        // Each load discards the packet before it in CdsXml2, which is why the rows are kept in
        // registros.
        CarregaPacoteChaveado(caminho);
        const QStringList campos = camposDoTipo(pacote.tipo);
        // An entry is stored for both exercises even when the row is absent; it is then an empty
        // record, and the amounts are formatted from empty texts.
        for (int exercicio = 1; exercicio <= 2; ++exercicio)
            registros[{pacote.tipo, exercicio}] = LeRegistro(pacote.tipo, exercicio, campos);
    }

    // Requested only after all keyed packets were read, so a section abandoned for a missing
    // packet never asks for a number. The one number serves all the notes of the three blocks.
    const QString nota = QString::number(NumeroNota(QStringLiteral("BL14"), kRegistro, 0));
    // Takes the text as the packet gave it and leaves the conversion to FormataCampo. An absent
    // row or field arrives there as an empty text.
    const auto valor = [&registros](int tipo, int exercicio, const char16_t* campo) {
        return FormataCampo(QStringLiteral("V"), 0,
                            registros[{tipo, exercicio}].value(QString::fromUtf16(campo)));
    };
    // Writes one block in table order: every line gets its note, and a line with a field gets two
    // amounts after it. It serves blocks A and C, which differ only in their lines.
    const auto escreveBloco = [&](const QString& elemento, std::span<const LinhaA14> linhas) {
        Abre(elemento);
        for (const LinhaA14& linha : linhas) {
            const QString nome = QString::fromUtf16(linha.nota);
            Nota(nome, nota);
            // A heading ends with its note; the lines below it in the table carry the amounts.
            if (!linha.campo)
                continue;
            // Dropping the first four letters leaves the common part of the names: notaACEstoques
            // becomes valorACEstoquesAtual and valorACEstoquesAnterior.
            const QString valorAtual = QStringLiteral("valor") + nome.mid(4) + QStringLiteral("Atual");
            const QString valorAnterior = QStringLiteral("valor") + nome.mid(4) + QStringLiteral("Anterior");
            // Compares pointers, as camposDoTipo does. The marker has to be tested before the
            // amount is looked up, because it is not null and would otherwise be used as a field
            // name.
            if (linha.campo == kSempreZero) {
                Valor(valorAtual, ValorContas(0.0));
                Valor(valorAnterior, ValorContas(0.0));
            } else {
                // Exercise 1 goes to the Atual element and 2 to Anterior; exchanging them would
                // swap the two years without any error.
                Valor(valorAtual, valor(linha.tipo, 1, linha.campo));
                Valor(valorAnterior, valor(linha.tipo, 2, linha.campo));
            }
        }
        Fecha(); // bloco
    };

    Abre(QStringLiteral("anexoDados14"));
    escreveBloco(QStringLiteral("blocoAA14"), kBlocoA);
    Abre(QStringLiteral("blocoBA14"));
    for (const ItemBlocoB& item : kBlocoB) {
        const QString elemento = QString::fromUtf16(item.elemento);
        // An entry without a field is a note and is written under its own name; the others become
        // two elements from the row of type 60.
        if (!item.campo) {
            Nota(elemento, nota);
            continue;
        }
        Valor(elemento + QStringLiteral("Atual"), valor(kTipoBlocoB, 1, item.campo));
        Valor(elemento + QStringLiteral("Anterior"), valor(kTipoBlocoB, 2, item.campo));
    }
    Fecha(); // blocoBA14
    escreveBloco(QStringLiteral("blocoCA14"), kBlocoC);
    // Called while anexoDados14 is still open, so the sources become its last child. If their
    // packet is absent the method logs that and returns, and the section is still closed and ended
    // with blocks A to C in it.
    FontesA14();
    Fecha(); // anexoDados14
    Fecha(); // anexo14
    FimSecao();
    // The sources packet leaves its own index on CdsXml2; it is dropped so that it does not reach
    // the next section.
    CdsXml2.setIndexFieldNames(QString());
}

// Writes one fonteRecursosA14 element for each row of the sources packet, in the order of the
// index. Unlike the blocks it reads and writes in the same pass, so CdsXml2 must stay on the
// current row until the element is finished.
void TdmXML_Contas_Anuais::FontesA14() {
    CdsXml2.setIndexFieldNames(QString());
    CdsXml2.close();
    const QString caminho = PacoteDados(kFontes);
    // Tested before the wrapper element is opened, so an absent packet leaves no empty
    // fontesRecursosA14 behind.
    if (!dm().XML_DB_EXISTE(caminho)) {
        ErroSecao(kRegistro, kFaltaFontes);
        return;
    }
    CarregaPacoteFontes(caminho, {kFonte, kCompl, kNome, kAtual, kAnterior});
    // A query shared through the data module, so it is closed before its text is set and again
    // once the name has been read.
    data::TFDQuery& grupo = dm().CdsAux;
    Abre(QStringLiteral("fontesRecursosA14"));
    // With no rows in the packet the loop does not run and the wrapper element is written empty.
    for (CdsXml2.first(); !CdsXml2.eof(); CdsXml2.next()) {
        const QString fonte = CdsXml2.fieldByName(kFonte).text();
        grupo.close();
        // Declared inside the loop so that a source without a group does not take over the group
        // name of the row before it.
        QString descricaoGrupo;
        // The group is the three characters after the source's first (500
        // of 1500), compared as a number; one that is no number has none.
        static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
        // Gives at most three characters, so the conversion to a number further down cannot
        // overflow. A source of a single character gives an empty code, which fails the digits
        // test, and no query is made.
        const QString codigoGrupo = fonte.mid(1, 3);
        if (!fonte.isEmpty() && digitos.match(codigoGrupo).hasMatch()) {
            // The CASE lets the cast run only on codes made of digits; any other code yields null,
            // which equals no number, instead of failing the whole query. Comparing numbers makes
            // a stored 0500 match 500. The ordering fixes which row comes first if several match,
            // and only that first row is used.
            grupo.setSql(QStringLiteral(
                "SELECT FONGRUPODESC FROM FONGRUPO WHERE CASE WHEN TRIM(FONGRUPO) SIMILAR TO '[0-9]+' "
                "THEN CAST(TRIM(FONGRUPO) AS INTEGER) END = :FONGRUPO ORDER BY FONGRUPO"));
            grupo.paramByName(u"FONGRUPO").setInteger(codigoGrupo.toInt());
            grupo.open();
            if (!grupo.isEmpty())
                descricaoGrupo = grupo.fieldByName(u"FONGRUPODESC").asString();
            grupo.close();
        }
        const QString nome = CdsXml2.fieldByName(kNome).text();
        Abre(QStringLiteral("fonteRecursosA14"));
        // The code is the source followed by its complement: source 1500 with complement 12
        // becomes 15000012.
        Valor(QStringLiteral("codigoFonte"), fonte + ComplementoFonte(fonte));
        // The group name comes before the source's name, joined by a dash; without a group the
        // name stands alone, with no dash in front.
        Valor(QStringLiteral("nomeFonte"),
              descricaoGrupo.isEmpty() ? nome : descricaoGrupo + QStringLiteral(" - ") + nome);
        Valor(QStringLiteral("valorexercicioatual"),
              FormataCampo(QStringLiteral("V_N"), 0, CdsXml2.fieldByName(kAtual).text()));
        Valor(QStringLiteral("valorexercicioanterior"),
              FormataCampo(QStringLiteral("V_N"), 0, CdsXml2.fieldByName(kAnterior).text()));
        Fecha(); // fonteRecursosA14
    }
    Fecha(); // fontesRecursosA14
}

// Reads the complement from the row CdsXml2 is on, so it must be called during the walk over the
// sources; the argument serves only to name the source in the error text.
QString TdmXML_Contas_Anuais::ComplementoFonte(const QString& fonte) {
    // Four digits at least; a null complement counts as 0. One that is no
    // whole number is written as its text and logged, for the user to mend
    // it in the ledger module.
    const QString complemento = CdsXml2.fieldByName(kCompl).text().trimmed();
    // Accepts digits alone, so a sign or a decimal separator, as in -3 or 1.5, sends the
    // complement to the error path.
    static const QRegularExpression inteiro(QStringLiteral("^[0-9]+$"));
    if (complemento.isEmpty() || inteiro.match(complemento).hasMatch()) {
        const qlonglong numero = complemento.isEmpty() ? 0 : complemento.toLongLong();
        // Passing through a number evens out the zeros in front: 7 gives 0007 and 00012 gives
        // 0012. The width is a minimum, so 12345 keeps its five digits.
        return QStringLiteral("%1").arg(numero, 4, 10, QLatin1Char('0'));
    }
    // The message quotes the source and the text found. The method then goes on to return a value,
    // so one odd complement does not keep its source, or those after it, out of the section.
    ErroSecao(
        kRegistro,
        QStringLiteral(" Complemento da fonte %1 não é um número inteiro: \"%2\".").arg(fonte, complemento));
    return CompletaEsquerdaZeros(complemento, 4);
}

} // namespace zuvera::xml
