#include "resolucao/quadro09.h"

#include "data/erros.h"
#include "data/funcoes.h"
#include "resolucao/quadro08_xml.h"

namespace zuvera::resolucao {

using dataset::DataSet;
using dataset::DataSetState;

namespace {

// The court's quadro 9 has no main record; a month without its base of
// calculation keeps the stored one.
const xmlquadro::Quadro kQuadro09{QStringLiteral("quadro09"),  QStringLiteral("quadroDados09"), QString(),
                                  QStringLiteral("blocoAQ09"), QStringLiteral("blocoBQ09"),     true};

bool editando(const DataSet& ds) {
    return ds.state() == DataSetState::Edit || ds.state() == DataSetState::Insert;
}

} // namespace

TDMQuadro09_073_2018::TDMQuadro09_073_2018(report::ReportService* relatorios, QString autor)
    : QuadroPrevidencia(relatorios, std::move(autor), "TDMQuadro09_073_2018") {
    // With no quadro loaded (after "Excluir") an agreement is refused, not
    // stored without its monthly blocks.
    montaPacotes(
        {
            {QString::fromUtf16(kPacoteQuadro9A), &CdsBlocoA, CamposMensais(false), &LinhasDosMeses},
            {QString::fromUtf16(kPacoteQuadro9B), &CdsBlocoB, CamposMensais(true), &LinhasDosMeses},
            {QString::fromUtf16(kPacoteQuadro9C), &CdsBlocoC, CamposAcordos()},
            {QString::fromUtf16(kPacoteQuadro9C2), &CdsBlocoC2, CamposPagamentos()},
        },
        2, 3, Parcelamentos::Fechados::Recusa);
    CdsBlocoC.afterScroll = [this](DataSet& ds) { CdsBlocoCAfterScroll(ds); };
}

TDMQuadro09_073_2018::~TDMQuadro09_073_2018() {
    CdsBlocoC.afterScroll = nullptr;
}

// ---- the screen ------------------------------------------------------------

void TDMQuadro09_073_2018::ExecutaTela(const QString& tipo, const QString& comando, QVariant* resultado,
                                       const QVariant& valor, QObject* controle) {
    // "CLICK" emits the signal, so the handler runs whether or not the
    // button is enabled: "Incluir" after "Excluir" clicks a disabled "Alterar".
    const std::optional<QVariant> r = ComandoTela(tipo, comando, controle, valor, "clicked");
    if (r && resultado)
        *resultado = *r;
}

void TDMQuadro09_073_2018::botao(const char* comando, QObject* controle, const QVariant& valor) {
    ExecutaTela(QStringLiteral("BOTAO"), QLatin1String(comando), nullptr, valor, controle);
}

void TDMQuadro09_073_2018::habilitaFechar() {
    botao("HABILITAR", Tela.BtnCancel, true);
    botao("RENOMEAR", Tela.BtnCancel, QStringLiteral("Fechar"));
}

// ---- the quadro ------------------------------------------------------------

bool TDMQuadro09_073_2018::Existe() const {
    return gravado();
}

void TDMQuadro09_073_2018::Show() {
    mostra(Tela.BtnIncluir);
}

void TDMQuadro09_073_2018::Incluir() {
    CARREGAR_XML();
    botao("CLICK", Tela.BtnEditar);
}

void TDMQuadro09_073_2018::Editar() {
    editaComLinhas();
}

void TDMQuadro09_073_2018::Gravar() {
    m_kit.gravaTodos();
    CARREGAR_XML();
    habilitaFechar();
}

bool TDMQuadro09_073_2018::Cancelar() {
    QVariant alterar;
    ExecutaTela(QStringLiteral("BOTAO"), QStringLiteral("PEGA_ENABLED"), &alterar, {}, Tela.BtnEditar);
    if (!alterar.toBool()) {
        habilitaFechar();
        m_kit.cancelaTodos();
        CARREGAR_XML();
    }
    return false;
}

bool TDMQuadro09_073_2018::AlteracoesPendentes() {
    bool pendentes = false;
    for (DataSet* bloco : {static_cast<DataSet*>(&CdsBlocoA), static_cast<DataSet*>(&CdsBlocoB)}) {
        if (!bloco->active())
            continue;
        if (editando(*bloco)) {
            try {
                bloco->post();
            } catch (const ErroConversao&) {
                // A typed amount the statement cannot hold stays being edited:
                // a change still to be mended or dropped.
                pendentes = true;
                continue;
            }
        }
        pendentes = pendentes || bloco->changeCount() > 0;
    }
    return pendentes;
}

bool TDMQuadro09_073_2018::Excluir() {
    return excluiTudo();
}

void TDMQuadro09_073_2018::CdsBlocoCAfterScroll(DataSet& /*DataSet*/) {
    m_parcelamentos->restringePagamentos();
}

// ---- agreements and payments ----------------------------------------------

bool TDMQuadro09_073_2018::IncluirParcelamento() {
    return incluiParcelamento({Tela.EdId, Tela.EdTermo, Tela.EdDataTermo, Tela.EdContr, Tela.EdAcrecimos,
                               Tela.EdTotalParc, Tela.EdIndice, Tela.EdOrigem, Tela.EdContr_Seg,
                               Tela.EdConfessado, Tela.EdDataVenc});
}

bool TDMQuadro09_073_2018::IncluirPagamento() {
    return incluiPagamento({Tela.LblCod, Tela.EdParcela, Tela.EdDataRepasse, Tela.EdValor, Tela.EdSaldo});
}

bool TDMQuadro09_073_2018::RemoverParcelamento() {
    return m_parcelamentos->excluiAcordo();
}

bool TDMQuadro09_073_2018::RemoverPagamento() {
    return m_parcelamentos->excluiPagamento();
}

// ---- the import ------------------------------------------------------------

void TDMQuadro09_073_2018::ImportaArquivo(const QString& arquivo) {
    // The whole file is read and checked before anything changes; the
    // file's agreements are not taken.
    const xmlquadro::Importacao importacao = xmlquadro::LeQuadro(arquivo, kQuadro09, exercicioAberto());
    CARREGAR_XML();
    if (xmlquadro::AplicaMeses(importacao, CdsBlocoA, CdsBlocoB) == 0)
        return;
    Gravar();
    Show();
    CARREGAR_XML();
    habilitaFechar();
}

} // namespace zuvera::resolucao
