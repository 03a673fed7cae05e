#include "data/caminhos.h"
#include "data/erros.h"
#include "data/funcoes.h"
#include "data/global_data.h"
#include "platform/dataset/field.h"
#include "submission/xml/contas_anuais/gerador_contas_anuais.h"

// Section anexo19: the changes in equity the user typed on the annex 19
// screen, kept as a packet of eight rows, one per equity column.
namespace zuvera::xml {

namespace {

const QString kPacote = QStringLiteral("ANEXO19_073_2018.XML");

// The rows in document order; each row's CAMPO is its element's name.
constexpr const char16_t* kLinhas[] = {
    u"capitalSocialA19",        u"adiantamentoAumentoCapitalA19",
    u"reservaCapitalA19",       u"ajustesAvaliacaoPatrimonialA19",
    u"reservasLucrosA19",       u"demaisReservasA19",
    u"resultadosAcumuladosA19", u"acoesTesourariaA19",
};

// The value elements of a row and the packet field of each: the previous
// exercise's opening balance and movements, then the exercise's movements.
struct ValorA19 {
    const char16_t* elemento;
    const char16_t* campo;
};

constexpr ValorA19 kValores[] = {
    {u"saldoInicialExercicioAnterior", u"SaldoInicialExercAnt"},
    {u"ajustesExerciciosAnterioresAnterior", u"AjustesExercAntAnt"},
    {u"aumentoCapitalAnterior", u"AumentoCapitalAnt"},
    {u"resgateAcoesAnterior", u"ResgateAcoesAnt"},
    {u"jurosCapitalProprioAnterior", u"JurosCapitalProprioAnt"},
    {u"resultadoExercicioAnterior", u"ResultadoExercAnt"},
    {u"ajustesAvaliacaoPatrimonialAnterior", u"AjustesAvaliacaoPatAnt"},
    {u"constituicaoReservasAnterior", u"ConstituicaoReservasAnt"},
    {u"dividendosDistribuirAnterior", u"DividendosDistribuirAnt"},
    {u"ajustesExerciciosAnterioresAtual", u"AjustesExercAntAtual"},
    {u"aumentoCapitalAtual", u"AumentoCapitalAtual"},
    {u"resgateAcoesAtual", u"ResgateAcoesAtual"},
    {u"jurosCapitalProprioAtual", u"JurosCapitalProprioAtual"},
    {u"resultadoExercicioAtual", u"ResultadoExercAtual"},
    {u"ajustesAvaliacaoPatrimonialAtual", u"AjustesAvaliacaoPatAtual"},
    {u"constituicaoReservasAtual", u"ConstituicaoReservasAtual"},
    {u"dividendosDistribuirAtual", u"DividendosDistribuirAtual"},
};

// The annex counts as zeroed when none of its values is other than zero.
bool zerado(dataset::DataSet& pacote) {
    for (pacote.first(); !pacote.eof(); pacote.next())
        for (const ValorA19& valor : kValores)
            if (pacote.fieldByName(valor.campo).asFloat() != 0)
                return false;
    return true;
}

} // namespace

void TdmXML_Contas_Anuais::GERA_ANEXO19() {
    Abre(QStringLiteral("anexo19"));
    const QString pacote = RetornaCaminho(QStringLiteral("D")) + kPacote;
    if (!dm().XML_DB_EXISTE(pacote)) {
        ErroSecao(QStringLiteral("Anexo 19  vazio "), QString());
        MostraMensagem(QStringLiteral(" Anexo 19 foi gerado sem informações"), ui::DialogType::Information,
                       ui::DialogButton::OK);
        Valor(QStringLiteral("anexoJustificativa19"), QString());
    } else {
        CarregaPacote(pacote, QStringLiteral("CAMPO"));
        if (zerado(CdsXml2) &&
            Pergunta(
                QStringLiteral("Atenção, Anexo 19 foi gerado zerado, tem certeza que deseja prosseguir ?"),
                ui::DialogType::Confirmation, ui::DialogButton::Yes | ui::DialogButton::No,
                ui::DialogButton::Yes) != ui::ModalResult::Yes)
            throw OperacaoAbortada();
        Abre(QStringLiteral("anexoDados19"));
        for (const char16_t* linha : kLinhas) {
            const QString campo = QString::fromUtf16(linha);
            // A row the packet lacks is written with zeros.
            const bool achou = CdsXml2.findKey({campo});
            Abre(campo);
            for (const ValorA19& valor : kValores)
                Valor(QString::fromUtf16(valor.elemento),
                      achou ? ValorContas(CdsXml2.fieldByName(valor.campo)) : ValorContas(0.0));
            Fecha(); // linha
        }
        Fecha(); // anexoDados19
    }
    Fecha(); // anexo19
    FimSecao();
}

} // namespace zuvera::xml
