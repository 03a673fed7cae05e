/*
 * Writes the anexo17 section of the annual accounts from one packet loaded into CdsXml2. Selecao
 * predicates pick rows by GRUPO, some also by a title or an account prefix, and the local lambda
 * linhas walks the whole packet for one selection, calling a writer on each matching row. The
 * writers get no row argument: they read the shared dataset where its cursor stands, so a writer
 * must not move that cursor. Abre and Fecha nest the elements, so whatever is opened has to be
 * closed before its parent, on the early return as well.
 */
#include "data/caminhos.h"
#include "data/funcoes.h"
#include "data/global_data.h"
#include "platform/dataset/field.h"
#include "submission/xml/contas_anuais/gerador_contas_anuais.h"

#include <functional>

// Section anexo17: the floating debt from the ledger module's stored
// statement: the unpaid commitments carried over per year of origin, the
// debt service payable summed here, and the deposits.
namespace zuvera::xml {

namespace {

const QString kPacote = QStringLiteral("BDF_ANEXO17.XML");
// Written as it stands, without passing through valor, wherever no packet field supplies the
// amount.
const QString kZero = QStringLiteral("0.00");

using Selecao = std::function<bool(const dataset::DataSet&)>;

int grupo(const dataset::DataSet& pacote) {
    return pacote.fieldByName(u"GRUPO").asInteger();
}

// NOME1 is raised to upper case before the comparison but titulo is not, so callers must pass it
// in upper case. The lambda copies both captures because it outlives this call.
Selecao restos(int numero, const QString& titulo) {
    return [numero, titulo](const dataset::DataSet& p) {
        return grupo(p) == numero && p.fieldByName(u"NOME1").asString().toUpper() == titulo;
    };
}

// Matches by account prefix within group 3: with conta 21251, a BALCO of 2125103 is taken and
// 2126101 is not.
Selecao servicoDivida(const QString& conta) {
    return [conta](const dataset::DataSet& p) {
        return grupo(p) == 3 && p.fieldByName(u"BALCO").asString().startsWith(conta);
    };
}

QString valor(const dataset::DataSet& pacote, QStringView campo) {
    return FormataCampo(QStringLiteral("V"), 0, pacote.fieldByName(campo).asString());
}

} // namespace

void TdmXML_Contas_Anuais::GERA_ANEXO17() {
    Abre(QStringLiteral("anexo17"));
    const QString pacote = RetornaCaminho(QStringLiteral("D")) + kPacote;
    if (!dm().XML_DB_EXISTE(pacote)) {
        // Without a packet the section carries an empty justification in place of anexoDados17.
        // The return skips the closing calls at the end, so this branch closes and ends the
        // section itself.
        ErroSecao(QStringLiteral("Anexo 17 vazio "),
                  QStringLiteral("GERAR ANEXO 17 - DEMONSTRATIVO DA DIVIDA FLUTUANTE no módulo Diário!"));
        MostraMensagem(QStringLiteral("Anexo 17 foi gerado sem informações"), ui::DialogType::Information,
                       ui::DialogButton::OK);
        Valor(QStringLiteral("anexoJustificativa17"), QString());
        Fecha(); // anexo17
        FimSecao();
        return;
    }
    Abre(QStringLiteral("anexoDados17"));
    CarregaPacote(pacote, QString());
    // The rows of a selection in the packet's stored order.
    const auto linhas = [this](const Selecao& selecao, const std::function<void()>& escreve) {
        int quantas = 0;
        // Each pass rewinds, because the one before it left the cursor at the end and a second
        // scan would find no rows.
        for (CdsXml2.first(); !CdsXml2.eof(); CdsXml2.next())
            if (selecao(CdsXml2)) {
                ++quantas;
                escreve();
            }
        return quantas;
    };
    // Counting runs the same scan with a writer that does nothing, which lets callers leave out a
    // list element that would have no items.
    const auto conta = [&linhas](const Selecao& selecao) { return linhas(selecao, [] {}); };
    const auto valores = [this](const QString& inicio, const QString& inscricao, const QString& pagamento,
                                const QString& cancelamento) {
        Valor(QStringLiteral("saldoExercicioAnterior"), inicio);
        Valor(QStringLiteral("movimentoExercicioInscricao"), inscricao);
        Valor(QStringLiteral("movimentoExercicioPagamento"), pagamento);
        Valor(QStringLiteral("movimentoExercicioCancelamento"), cancelamento);
    };

    Abre(QStringLiteral("restosPagarA17"));
    const struct {
        const char16_t* lista;
        const char16_t* item;
        Selecao selecao;
    } restosPagar[] = {
        {u"restosPagarProcessadosA17", u"restoPagarProcessadoA17",
         restos(1, QStringLiteral("RESTOS A PAGAR - PROCESSADOS"))},
        {u"restosPagarNaoProcessadosA17", u"restoPagarNaoProcessadoA17",
         restos(2, QStringLiteral("RESTOS A PAGAR - NÃO PROCESSADOS"))},
    };
    for (const auto& r : restosPagar) {
        if (conta(r.selecao) == 0)
            continue;
        Abre(QString::fromUtf16(r.lista));
        linhas(r.selecao, [&] {
            Abre(QString::fromUtf16(r.item));
            Valor(QStringLiteral("exercicio"), CdsXml2.fieldByName(u"exercicio").asString());
            valores(valor(CdsXml2, u"INICIO"), valor(CdsXml2, u"INSCR"), valor(CdsXml2, u"PAGO"),
                    valor(CdsXml2, u"canc"));
            Fecha();
        });
        Fecha();
    }
    Fecha(); // restosPagarA17

    Abre(QStringLiteral("servicoDividaPagarA17"));
    const struct {
        const char16_t* elemento;
        const char16_t* conta;
    } servicos[] = {{u"principalA17", u"21251"}, {u"jurosEncargosA17", u"21261"}};
    for (const auto& s : servicos) {
        // All rows of an account fold into one element: INSCR of 100 and 50 come out as 150. The
        // sums restart for each element, and with no matching row the element is still written,
        // from sums of 0.
        double inicio = 0, inscricao = 0, pagamento = 0;
        linhas(servicoDivida(QString::fromUtf16(s.conta)), [&] {
            inicio += CdsXml2.fieldByName(u"INICIO").asFloat();
            inscricao += CdsXml2.fieldByName(u"INSCR").asFloat();
            pagamento += CdsXml2.fieldByName(u"PAGO").asFloat();
        });
        Abre(QString::fromUtf16(s.elemento));
        valores(ValorContas(inicio), ValorContas(inscricao), ValorContas(pagamento), kZero);
        Fecha();
    }
    Fecha(); // servicoDividaPagarA17

    const Selecao depositos = [](const dataset::DataSet& p) { return grupo(p) == 4; };
    if (conta(depositos) > 0) {
        Abre(QStringLiteral("depositosA17"));
        linhas(depositos, [&] {
            // A deposit written off whole is paid by its write-off.
            const bool baixado =
                CdsXml2.fieldByName(u"INSCR").asFloat() == CdsXml2.fieldByName(u"BAIXA").asFloat();
            Abre(QStringLiteral("depositoA17"));
            Valor(QStringLiteral("descricao"), CdsXml2.fieldByName(u"NOME2").asString());
            // With INSCR 500 and BAIXA 500 the payment written is BAIXA, whatever PAGO holds; with
            // BAIXA 200 it is PAGO.
            valores(valor(CdsXml2, u"INICIO"), valor(CdsXml2, u"INSCR"),
                    valor(CdsXml2, baixado ? u"BAIXA" : u"PAGO"), kZero);
            Fecha();
        });
        Fecha(); // depositosA17
    }

    // These two lists take nothing from the packet: each gets a single fixed item with four zero
    // amounts.
    for (const auto& [lista, item] :
         {std::pair{u"debitosTesourariaA17", u"debitoTesourariaA17"}, std::pair{u"outrosA17", u"outroA17"}}) {
        Abre(QString::fromUtf16(lista));
        Abre(QString::fromUtf16(item));
        Valor(QStringLiteral("descricao"), QStringLiteral("NADA CONSTA"));
        valores(kZero, kZero, kZero, kZero);
        Fecha();
        Fecha();
    }
    // The dataset can be closed only here, after the last writer that reads from it.
    CdsXml2.close();
    Fecha(); // anexoDados17
    Fecha(); // anexo17
    FimSecao();
}

} // namespace zuvera::xml
