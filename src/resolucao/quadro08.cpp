#include "resolucao/quadro08.h"

#include "data/erros.h"
#include "data/funcoes.h"
#include "data/global_data.h"
#include "platform/ui/dialog_service.h"
#include "resolucao/quadro08_xml.h"

#include <QMetaObject>
#include <QObject>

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

QString s(const char* t) {
    return QString::fromUtf8(t);
}

} // namespace

QList<FieldDef> CamposQuadro8Principal() {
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
    : m_relatorios(relatorios)
    , m_autor(std::move(autor))
    , m_kit({
          {QString::fromUtf16(kPacoteQuadro8), &CdsPrinc, CamposQuadro8Principal(), &UmaLinhaVazia},
          {QString::fromUtf16(kPacoteQuadro8A), &CdsBlocoA, CamposQuadro8Mensal(false), &LinhasDosMeses},
          {QString::fromUtf16(kPacoteQuadro8B), &CdsBlocoB, CamposQuadro8Mensal(true), &LinhasDosMeses},
          {QString::fromUtf16(kPacoteQuadro8C), &CdsBlocoC, CamposQuadro8Mensal(true), &LinhasDosMeses},
          {QString::fromUtf16(kPacoteQuadro8D), &CdsBlocoD, CamposQuadro8Acordos()},
          {QString::fromUtf16(kPacoteQuadro8D2), &CdsBlocoD2, CamposQuadro8Pagamentos()},
          {QString::fromUtf16(kPacoteQuadro8E), &CdsBlocoE, CamposQuadro8E(), &UmaLinhaVazia},
      }) {
    m_parcelamentos = std::make_unique<Parcelamentos>(m_kit, m_kit.pacotes().at(4), m_kit.pacotes().at(5));
    CdsBlocoD.afterScroll = [this](DataSet& ds) { CdsBlocoDAfterScroll(ds); };
}

TDMQuadro08_073_2018::~TDMQuadro08_073_2018() {
    CdsBlocoD.afterScroll = nullptr;
}

// ---- the screen ------------------------------------------------------------

QVariant TDMQuadro08_073_2018::ExecutaTela(const QString& tipo, const QString& comando, QObject* controle,
                                           const QVariant& valor) {
    if (!controle)
        return {};
    const bool edit = tipo == QLatin1String("EDIT") || tipo == QLatin1String("DATE");
    if ((edit || tipo == QLatin1String("LABEL")) && comando == QLatin1String("PEGA_TEXTO"))
        return controle->property("text").toString().trimmed();
    if (edit && comando == QLatin1String("LIMPAR")) {
        controle->setProperty("text", QString());
        return {};
    }
    if (tipo != QLatin1String("BOTAO"))
        return {};
    if (comando == QLatin1String("HABILITAR"))
        controle->setProperty("enabled", valor.toBool());
    else if (comando == QLatin1String("PEGA_ENABLED"))
        return controle->property("enabled");
    else if (comando == QLatin1String("RENOMEAR"))
        controle->setProperty("text", valor.toString());
    else if (comando == QLatin1String("CLICK"))
        QMetaObject::invokeMethod(controle, "click");
    return {};
}

void TDMQuadro08_073_2018::habilita(QObject* botao, bool ligado) {
    ExecutaTela(QStringLiteral("BOTAO"), QStringLiteral("HABILITAR"), botao, ligado);
}

QString TDMQuadro08_073_2018::texto(QObject* edit) {
    return ExecutaTela(QStringLiteral("EDIT"), QStringLiteral("PEGA_TEXTO"), edit).toString();
}

QString TDMQuadro08_073_2018::data(QObject* edit) {
    const QString t = ExecutaTela(QStringLiteral("DATE"), QStringLiteral("PEGA_TEXTO"), edit).toString();
    return TemData(t) ? t : QString();
}

void TDMQuadro08_073_2018::limpa(QObject* edit, bool dataEdit) {
    ExecutaTela(dataEdit ? QStringLiteral("DATE") : QStringLiteral("EDIT"), QStringLiteral("LIMPAR"), edit);
}

// ---- the quadro ------------------------------------------------------------

void TDMQuadro08_073_2018::CARREGAR_XML() {
    DM->cdscliente().close();
    DM->cdscliente().open();
    m_kit.criaFaltantes();
    m_kit.carregaTodos();
}

void TDMQuadro08_073_2018::Show() {
    if (m_kit.existe(m_kit.pacotes().first())) {
        habilita(Tela.BtnIncluir, false);
        m_kit.carregaTodos();
    } else {
        habilita(Tela.BtnIncluir, true);
    }
}

void TDMQuadro08_073_2018::Gravar() {
    m_kit.gravaTodos();
    CARREGAR_XML();
    habilita(Tela.BtnIncluir, false);
}

void TDMQuadro08_073_2018::Fechar() {
    m_kit.cancelaTodos();
    CARREGAR_XML();
}

bool TDMQuadro08_073_2018::Excluir() {
    if (Pergunta(QStringLiteral("Deseja realmente excluir todos os dados?"), ui::DialogType::Confirmation,
                 ui::DialogButton::Yes | ui::DialogButton::No, ui::DialogButton::No) != ui::ModalResult::Yes)
        return false;
    m_kit.removeTodos();
    m_kit.fechaTodos();
    habilita(Tela.BtnExcluir, false);
    habilita(Tela.BtnIncluir, true);
    habilita(Tela.BtnAlterar, false);
    return true;
}

void TDMQuadro08_073_2018::CdsBlocoDAfterScroll(DataSet& /*DataSet*/) {
    m_parcelamentos->restringePagamentos();
}

bool TDMQuadro08_073_2018::Alterar() {
    if (!CdsPrinc.active() || CdsPrinc.isEmpty()) {
        MostraMensagem(QStringLiteral("Não há Registros para Alterar!"), ui::DialogType::Information,
                       ui::DialogButton::OK);
        return false;
    }
    // Only datasets that show a row: an edit of an empty one would add a
    // blank agreement or a payment without agreement.
    for (const Pacote& p : m_kit.pacotes())
        if (p.cds->active() && !p.cds->isEmpty())
            p.cds->edit();
    return true;
}

void TDMQuadro08_073_2018::Incluir() {
    CARREGAR_XML();
}

bool TDMQuadro08_073_2018::IncluirParcelamento() {
    const QList<Entrada> entradas{
        {s("Termo"), s("TERMO"), texto(Tela.edTermo)},
        {s("Data Termo"), s("DATATERMO"), data(Tela.edDataTermo)},
        {s("Contribuições do Ente"), s("CONTR_ENTE"), texto(Tela.EdContr)},
        {s("Acréscimos"), s("ACRESCIMOS"), texto(Tela.EdAcrescimos)},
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
         {Tela.EdId, Tela.edTermo, Tela.edDataTermo, Tela.EdContr, Tela.EdAcrescimos, Tela.EdTotalParc,
          Tela.EdIndice, Tela.EdOrigem, Tela.EdContr_Seg, Tela.EdConfessado, Tela.EdDataVenc})
        limpa(edit, edit == Tela.edDataTermo || edit == Tela.EdDataVenc);
    return true;
}

bool TDMQuadro08_073_2018::IncluirPagamento() {
    const QList<Entrada> entradas{
        {s("Parcela"), s("PARCELA"), texto(Tela.EdParcela)},
        {s("Data Repasse"), s("DATAREPASSE"), data(Tela.EdDataRepasse)},
        {s("Valor"), s("VALOR"), texto(Tela.EdValor)},
        {s("Saldo"), s("SALDO"), texto(Tela.EdSaldo)},
    };
    const QString codigo =
        ExecutaTela(QStringLiteral("LABEL"), QStringLiteral("PEGA_TEXTO"), Tela.LblCod).toString();
    if (!m_parcelamentos->incluiPagamento(codigo, entradas))
        return false;
    for (QObject* edit : {Tela.EdParcela, Tela.EdDataRepasse, Tela.EdValor, Tela.EdSaldo})
        limpa(edit, edit == Tela.EdDataRepasse);
    return true;
}

bool TDMQuadro08_073_2018::ExcluirParcelamento() {
    return m_parcelamentos->excluiAcordo();
}

bool TDMQuadro08_073_2018::ExcluirPagamento() {
    return m_parcelamentos->excluiPagamento();
}

// ---- the import ------------------------------------------------------------

void TDMQuadro08_073_2018::InserirDados_XML() {
    const std::optional<QString> arquivo =
        ui::dialogService().askOpenFile({QStringLiteral("Abrir"), QStringLiteral("*.XML"), QString()});
    if (!arquivo || arquivo->isEmpty())
        return;
    ImportaArquivo(*arquivo);
}

void TDMQuadro08_073_2018::ImportaArquivo(const QString& arquivo) {
    // The whole file is read and checked before anything changes.
    const xmlquadro::Importacao importacao = xmlquadro::LeQuadro(arquivo, xmlquadro::kQuadro08);
    CARREGAR_XML();
    const bool mudou = xmlquadro::Aplica(importacao, CdsPrinc, CdsBlocoA, CdsBlocoB);
    if (!mudou)
        return;
    Gravar();
    Show();
    CARREGAR_XML();
    habilita(Tela.BtnIncluir, false);
}

} // namespace zuvera::resolucao
