/*
 * Ties the seven datasets of the quadro to their stored packets and carries out the screen's
 * actions on them. The constructor hands the packet table to the base class; from then on m_kit
 * saves or cancels the packets together, while agreements and payments go through m_parcelamentos.
 * Saving and cancelling end in CARREGAR_XML, so the screen shows what is stored and not what was
 * last typed. An import runs in a fixed order: read the file, reload, ask, apply, and save through
 * the same Gravar as the typed data.
 */
#include "resolucao/quadro08.h"

#include "data/erros.h"
#include "data/funcoes.h"
#include "resolucao/quadro08_xml.h"

namespace zuvera::resolucao {

using dataset::DataSet;
using dataset::DataSetState;
using dataset::FieldDef;
using dataset::FieldType;

namespace {

FieldDef texto(const char* nome, int tamanho) {
    return {QString::fromLatin1(nome), FieldType::String, tamanho};
}
FieldDef valor(const char* nome) {
    return {QString::fromLatin1(nome), FieldType::Float};
}
FieldDef data(const char* nome) {
    return {QString::fromLatin1(nome), FieldType::Date};
}

} // namespace

QList<FieldDef> CamposQuadro8Principal() {
    // The 10 characters of LEI are also the limit that leInformacoes in quadro08_xml.cpp checks on
    // an imported law, so the two numbers have to change together.
    return {texto("LEI", 10),     data("DTLEI"),         valor("AL_Ativos"),       valor("AL_INATIVOS"),
            valor("AL_PENSIONI"), valor("CONTR_NORMAL"), valor("CONTR_ADICIONAL"), data("DTREPASSE")};
}

QList<FieldDef> CamposQuadro8Mensal(bool devida) {
    return CamposMensais(devida);
}

QList<FieldDef> CamposQuadro8Acordos() {
    return CamposAcordos();
}

QList<FieldDef> CamposQuadro8Pagamentos() {
    return CamposPagamentos();
}

QList<FieldDef> CamposQuadro8E() {
    return {valor("VALOR"), data("DATAREPASSE")};
}

TDMQuadro08_073_2018::TDMQuadro08_073_2018(report::ReportService* relatorios, QString autor)
    : QuadroPrevidencia(relatorios, std::move(autor), "TDMQuadro08_073_2018") {
    // The 4 and 5 after the list are the positions of CdsBlocoD and CdsBlocoD2 in it, counted from
    // zero. A packet inserted before them shifts both numbers. The lists of agreements and
    // payments start without a row function, unlike the single-row packets and the monthly blocks.
    montaPacotes(
        {
            {QString::fromUtf16(kPacoteQuadro8), &CdsPrinc, CamposQuadro8Principal(), &UmaLinhaVazia},
            {QString::fromUtf16(kPacoteQuadro8A), &CdsBlocoA, CamposQuadro8Mensal(false), &LinhasDosMeses},
            {QString::fromUtf16(kPacoteQuadro8B), &CdsBlocoB, CamposQuadro8Mensal(true), &LinhasDosMeses},
            {QString::fromUtf16(kPacoteQuadro8C), &CdsBlocoC, CamposQuadro8Mensal(true), &LinhasDosMeses},
            {QString::fromUtf16(kPacoteQuadro8D), &CdsBlocoD, CamposQuadro8Acordos()},
            {QString::fromUtf16(kPacoteQuadro8D2), &CdsBlocoD2, CamposQuadro8Pagamentos()},
            {QString::fromUtf16(kPacoteQuadro8E), &CdsBlocoE, CamposQuadro8E(), &UmaLinhaVazia},
        },
        4, 5, Parcelamentos::Fechados::Carrega);
    CdsBlocoD.afterScroll = [this](DataSet& ds) { CdsBlocoDAfterScroll(ds); };
}

TDMQuadro08_073_2018::~TDMQuadro08_073_2018() {
    // Members are destroyed in reverse order, so CdsBlocoD2 goes before CdsBlocoD. With the
    // handler cleared first, a late scroll of the agreements cannot reach payments that are
    // already gone.
    CdsBlocoD.afterScroll = nullptr;
}

// ---- the screen ------------------------------------------------------------

QVariant TDMQuadro08_073_2018::ExecutaTela(const QString& tipo, const QString& comando, QObject* controle,
                                           const QVariant& valor) {
    return ComandoTela(tipo, comando, controle, valor, "click").value_or(QVariant());
}

void TDMQuadro08_073_2018::habilita(QObject* botao, bool ligado) {
    ExecutaTela(QStringLiteral("BOTAO"), QStringLiteral("HABILITAR"), botao, ligado);
}

// ---- the quadro ------------------------------------------------------------

void TDMQuadro08_073_2018::Show() {
    mostra(Tela.BtnIncluir);
}

void TDMQuadro08_073_2018::Gravar() {
    // A refused save raises here, which skips the reload below; reloading after a failure would
    // throw away the values the user typed.
    m_kit.gravaTodos();
    CARREGAR_XML();
    habilita(Tela.BtnIncluir, false);
}

void TDMQuadro08_073_2018::Fechar() {
    m_kit.cancelaTodos();
    CARREGAR_XML();
}

bool TDMQuadro08_073_2018::Excluir() {
    // A refused removal leaves the buttons as they are. After a removal there is nothing to alter
    // or remove, so "Incluir" is the one switched on.
    if (!excluiTudo())
        return false;
    habilita(Tela.BtnExcluir, false);
    habilita(Tela.BtnIncluir, true);
    habilita(Tela.BtnAlterar, false);
    return true;
}

void TDMQuadro08_073_2018::CdsBlocoDAfterScroll(DataSet& /*DataSet*/) {
    m_parcelamentos->restringePagamentos();
}

bool TDMQuadro08_073_2018::Alterar() {
    // A closed or empty main dataset stands for a quadro that does not exist yet; blocks A to E
    // are not looked at.
    if (!CdsPrinc.active() || CdsPrinc.isEmpty()) {
        MostraMensagem(QStringLiteral("Não há Registros para Alterar!"), ui::DialogType::Information,
                       ui::DialogButton::OK);
        return false;
    }
    editaComLinhas();
    return true;
}

void TDMQuadro08_073_2018::Incluir() {
    CARREGAR_XML();
}

bool TDMQuadro08_073_2018::IncluirParcelamento() {
    return incluiParcelamento({Tela.EdId, Tela.edTermo, Tela.edDataTermo, Tela.EdContr, Tela.EdAcrescimos,
                               Tela.EdTotalParc, Tela.EdIndice, Tela.EdOrigem, Tela.EdContr_Seg,
                               Tela.EdConfessado, Tela.EdDataVenc});
}

bool TDMQuadro08_073_2018::IncluirPagamento() {
    return incluiPagamento({Tela.LblCod, Tela.EdParcela, Tela.EdDataRepasse, Tela.EdValor, Tela.EdSaldo});
}

bool TDMQuadro08_073_2018::ExcluirParcelamento() {
    return m_parcelamentos->excluiAcordo();
}

bool TDMQuadro08_073_2018::ExcluirPagamento() {
    return m_parcelamentos->excluiPagamento();
}

// ---- the import ------------------------------------------------------------

void TDMQuadro08_073_2018::ImportaArquivo(const QString& arquivo) {
    // The whole file is read and checked before anything changes.
    const xmlquadro::Importacao importacao =
        xmlquadro::LeQuadro(arquivo, xmlquadro::kQuadro08, exercicioAberto());
    // The datasets must be loaded before the next two steps, because Substituidos and Aplica pass
    // over a closed dataset without a word and would report nothing to change.
    CARREGAR_XML();
    // Figures typed in are replaced only when the user says so.
    if (const int n = xmlquadro::Substituidos(importacao, CdsPrinc, CdsBlocoA, CdsBlocoB); n > 0) {
        const QString quantos =
            n == 1 ? QStringLiteral("1 valor já digitado") : QStringLiteral("%1 valores já digitados").arg(n);
        // "No" is the default button, and any answer but "Yes" leaves before Aplica, with no value
        // of the file in the datasets.
        if (Pergunta(
                QStringLiteral("O arquivo substitui %1 no quadro.\nDeseja substituir os valores digitados "
                               "pelos do arquivo?")
                    .arg(quantos),
                ui::DialogType::Confirmation, ui::DialogButton::Yes | ui::DialogButton::No,
                ui::DialogButton::No) != ui::ModalResult::Yes)
            return;
    }
    // Counts the pending changes of the three datasets, not the elements of the file: a file that
    // changes nothing gives 0, and then nothing is saved.
    const int linhas = xmlquadro::Aplica(importacao, CdsPrinc, CdsBlocoA, CdsBlocoB);
    const auto informa = [](const QString& texto) {
        MostraMensagem(texto, ui::DialogType::Information, ui::DialogButton::OK);
    };
    if (linhas == 0) {
        informa(QStringLiteral("O arquivo não altera nenhum valor do quadro!"));
        return;
    }
    Gravar();
    Show();
    CARREGAR_XML();
    // Show can switch "Incluir" on, so it is switched off once more after the last load.
    habilita(Tela.BtnIncluir, false);
    informa(linhas == 1 ? QStringLiteral("XML carregado: 1 linha do quadro foi alterada!")
                        : QStringLiteral("XML carregado: %1 linhas do quadro foram alteradas!").arg(linhas));
}

} // namespace zuvera::resolucao
