#include "resolucao/quadro09.h"

#include "data/funcoes.h"
#include "data/global_data.h"
#include "platform/ui/dialog_service.h"
#include "resolucao/quadro08_xml.h"

#include <QMetaObject>
#include <QObject>

namespace zuvera::resolucao {

using dataset::DataSet;
using dataset::DataSetState;

namespace {

// The court's quadro 9 has no main record; a month without its base of
// calculation keeps the stored one.
const xmlquadro::Quadro kQuadro09{QStringLiteral("quadro09"),  QStringLiteral("quadroDados09"), QString(),
                                  QStringLiteral("blocoAQ09"), QStringLiteral("blocoBQ09"),     true};

QString s(const char* t) {
    return QString::fromUtf8(t);
}

bool editando(const DataSet& ds) {
    return ds.state() == DataSetState::Edit || ds.state() == DataSetState::Insert;
}

} // namespace

TDMQuadro09_073_2018::TDMQuadro09_073_2018(report::ReportService* relatorios, QString autor)
    : m_relatorios(relatorios)
    , m_autor(std::move(autor))
    , m_kit({
          {QString::fromUtf16(kPacoteQuadro9A), &CdsBlocoA, CamposMensais(false), &LinhasDosMeses},
          {QString::fromUtf16(kPacoteQuadro9B), &CdsBlocoB, CamposMensais(true), &LinhasDosMeses},
          {QString::fromUtf16(kPacoteQuadro9C), &CdsBlocoC, CamposAcordos()},
          {QString::fromUtf16(kPacoteQuadro9C2), &CdsBlocoC2, CamposPagamentos()},
      }) {
    // With no quadro loaded (after "Excluir") an agreement is refused, not
    // stored without its monthly blocks.
    m_parcelamentos = std::make_unique<Parcelamentos>(m_kit, m_kit.pacotes().at(2), m_kit.pacotes().at(3),
                                                      Parcelamentos::Fechados::Recusa);
    CdsBlocoC.afterScroll = [this](DataSet& ds) { CdsBlocoCAfterScroll(ds); };
}

TDMQuadro09_073_2018::~TDMQuadro09_073_2018() {
    CdsBlocoC.afterScroll = nullptr;
}

// ---- the screen ------------------------------------------------------------

void TDMQuadro09_073_2018::ExecutaTela(const QString& tipo, const QString& comando, QVariant* resultado,
                                       const QVariant& valor, QObject* controle) {
    if (!controle)
        return;
    const bool edit = tipo == QLatin1String("EDIT") || tipo == QLatin1String("DATE");
    if ((edit || tipo == QLatin1String("LABEL")) && comando == QLatin1String("PEGA_TEXTO")) {
        if (resultado)
            *resultado = controle->property("text").toString().trimmed();
    } else if (edit && comando == QLatin1String("LIMPAR")) {
        controle->setProperty("text", QString());
    } else if (tipo == QLatin1String("BOTAO")) {
        if (comando == QLatin1String("HABILITAR"))
            controle->setProperty("enabled", valor.toBool());
        else if (comando == QLatin1String("PEGA_ENABLED") && resultado)
            *resultado = controle->property("enabled");
        else if (comando == QLatin1String("RENOMEAR"))
            controle->setProperty("text", valor.toString());
        else if (comando == QLatin1String("CLICK"))
            // The handler runs whether or not the button is enabled:
            // "Incluir" after "Excluir" clicks a disabled "Alterar".
            QMetaObject::invokeMethod(controle, "clicked");
    }
}

void TDMQuadro09_073_2018::botao(const char* comando, QObject* controle, const QVariant& valor) {
    ExecutaTela(QStringLiteral("BOTAO"), QLatin1String(comando), nullptr, valor, controle);
}

QString TDMQuadro09_073_2018::texto(QObject* edit) {
    QVariant t;
    ExecutaTela(QStringLiteral("EDIT"), QStringLiteral("PEGA_TEXTO"), &t, {}, edit);
    return t.toString();
}

QString TDMQuadro09_073_2018::data(QObject* edit) {
    QVariant t;
    ExecutaTela(QStringLiteral("DATE"), QStringLiteral("PEGA_TEXTO"), &t, {}, edit);
    return TemData(t.toString()) ? t.toString() : QString();
}

void TDMQuadro09_073_2018::limpa(QObject* edit, bool dataEdit) {
    ExecutaTela(dataEdit ? QStringLiteral("DATE") : QStringLiteral("EDIT"), QStringLiteral("LIMPAR"), nullptr,
                {}, edit);
}

void TDMQuadro09_073_2018::habilitaFechar() {
    botao("HABILITAR", Tela.BtnCancel, true);
    botao("RENOMEAR", Tela.BtnCancel, QStringLiteral("Fechar"));
}

// ---- the quadro ------------------------------------------------------------

bool TDMQuadro09_073_2018::Existe() const {
    return m_kit.existe(m_kit.pacotes().first());
}

void TDMQuadro09_073_2018::CARREGAR_XML() {
    DM->cdscliente().close();
    DM->cdscliente().open();
    m_kit.criaFaltantes();
    m_kit.carregaTodos();
}

void TDMQuadro09_073_2018::Show() {
    if (Existe()) {
        botao("HABILITAR", Tela.BtnIncluir, false);
        m_kit.carregaTodos();
    } else {
        botao("HABILITAR", Tela.BtnIncluir, true);
    }
}

void TDMQuadro09_073_2018::Incluir() {
    CARREGAR_XML();
    botao("CLICK", Tela.BtnEditar);
}

void TDMQuadro09_073_2018::Editar() {
    // Only datasets that show a row: an edit of an empty one would add a
    // blank agreement or a payment without agreement.
    for (const Pacote& p : m_kit.pacotes())
        if (p.cds->active() && !p.cds->isEmpty())
            p.cds->edit();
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
        if (editando(*bloco))
            bloco->post();
        pendentes = pendentes || bloco->changeCount() > 0;
    }
    return pendentes;
}

bool TDMQuadro09_073_2018::Excluir() {
    if (Pergunta(QStringLiteral("Deseja realmente excluir todos os dados?"), ui::DialogType::Confirmation,
                 ui::DialogButton::Yes | ui::DialogButton::No, ui::DialogButton::No) != ui::ModalResult::Yes)
        return false;
    m_kit.removeTodos();
    m_kit.fechaTodos();
    return true;
}

void TDMQuadro09_073_2018::CdsBlocoCAfterScroll(DataSet& /*DataSet*/) {
    m_parcelamentos->restringePagamentos();
}

// ---- agreements and payments ----------------------------------------------

bool TDMQuadro09_073_2018::IncluirParcelamento() {
    const QList<Entrada> entradas{
        {s("Termo"), s("TERMO"), texto(Tela.EdTermo)},
        {s("Data Termo"), s("DATATERMO"), data(Tela.EdDataTermo)},
        {s("Contribuições do Ente"), s("CONTR_ENTE"), texto(Tela.EdContr)},
        {s("Acréscimos"), s("ACRESCIMOS"), texto(Tela.EdAcrecimos)},
        {s("Nº Total de Parcelas"), s("TOTAL_PARCELAS"), texto(Tela.EdTotalParc)},
        {s("Índice Atualização Legal"), s("INDICE"), texto(Tela.EdIndice)},
        {s("Origem da Dívida"), s("ORIGEM_DIVIDA"), texto(Tela.EdOrigem)},
        {s("Contribuição de Segurados"), s("CONTR_SEGURADOS"), texto(Tela.EdContr_Seg)},
        {s("Total Confessado"), s("TOTAL_CONFESSADO"), texto(Tela.EdConfessado)},
        {s("Data Vencimento Parcela"), s("VENC_PARCELA"), data(Tela.EdDataVenc)},
    };
    if (!m_parcelamentos->incluiAcordo(texto(Tela.EdId), entradas))
        return false;
    for (QObject* edit :
         {Tela.EdId, Tela.EdTermo, Tela.EdDataTermo, Tela.EdContr, Tela.EdAcrecimos, Tela.EdTotalParc,
          Tela.EdIndice, Tela.EdOrigem, Tela.EdContr_Seg, Tela.EdConfessado, Tela.EdDataVenc})
        limpa(edit, edit == Tela.EdDataTermo || edit == Tela.EdDataVenc);
    return true;
}

bool TDMQuadro09_073_2018::IncluirPagamento() {
    const QList<Entrada> entradas{
        {s("Parcela"), s("PARCELA"), texto(Tela.EdParcela)},
        {s("Data Repasse"), s("DATAREPASSE"), data(Tela.EdDataRepasse)},
        {s("Valor"), s("VALOR"), texto(Tela.EdValor)},
        {s("Saldo"), s("SALDO"), texto(Tela.EdSaldo)},
    };
    QVariant codigo;
    ExecutaTela(QStringLiteral("LABEL"), QStringLiteral("PEGA_TEXTO"), &codigo, {}, Tela.LblCod);
    if (!m_parcelamentos->incluiPagamento(codigo.toString(), entradas))
        return false;
    for (QObject* edit : {Tela.EdParcela, Tela.EdDataRepasse, Tela.EdValor, Tela.EdSaldo})
        limpa(edit, edit == Tela.EdDataRepasse);
    return true;
}

bool TDMQuadro09_073_2018::RemoverParcelamento() {
    return m_parcelamentos->excluiAcordo();
}

bool TDMQuadro09_073_2018::RemoverPagamento() {
    return m_parcelamentos->excluiPagamento();
}

// ---- the import ------------------------------------------------------------

void TDMQuadro09_073_2018::InserirDados_XML() {
    const std::optional<QString> arquivo =
        ui::dialogService().askOpenFile({QStringLiteral("Abrir"), QStringLiteral("*.XML"), QString()});
    if (!arquivo || arquivo->isEmpty())
        return;
    ImportaArquivo(*arquivo);
}

void TDMQuadro09_073_2018::ImportaArquivo(const QString& arquivo) {
    // The whole file is read and checked before anything changes; the
    // file's agreements are not taken.
    const xmlquadro::Importacao importacao = xmlquadro::LeQuadro(arquivo, kQuadro09);
    CARREGAR_XML();
    if (!xmlquadro::AplicaMeses(importacao, CdsBlocoA, CdsBlocoB))
        return;
    Gravar();
    Show();
    CARREGAR_XML();
    habilitaFechar();
}

} // namespace zuvera::resolucao
