/*
 * Takes the user from an Excel workbook to an XML file. The constructor builds the form,
 * BtnCaminhoClick puts the chosen path in EdtCaminho, and BtnCriarXMLClick reads it back together
 * with the table kind checked in RgTipo. That handler tests the input step by step, stops with a
 * message at the first failed test, and otherwise hands path and kind to m_dm->Preencher. After a
 * successful conversion, the folder of m_dm->LocalSalvamento can be opened through abrePasta.
 */
#include "registries/forms/frm_converte_xls_xml.h"

#include "data/app_exception.h"
#include "data/funcoes.h"
#include "data/global_data.h"
#include "forms/aguarde_vista.h"
#include "forms/operacao_longa.h"

#include <QButtonGroup>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

namespace zuvera::registries {

namespace {

void informa(const QString& texto) {
    MostraMensagem(texto, ui::DialogType::Information, ui::DialogButton::OK);
}

} // namespace

TFrmConverteXLSaXML::TFrmConverteXLSaXML(QWidget* parent)
    : TForm(parent)
    , abrePasta([](const QString& pasta) { return QDesktopServices::openUrl(QUrl::fromLocalFile(pasta)); })
    , RgTipo(new QButtonGroup(this))
    , EdtCaminho(new QLineEdit(this))
    , m_dm(std::make_unique<TDMConverteXLSaXML>(DM->MEXER)) {
    setObjectName(QStringLiteral("FrmConverteXLSaXML"));
    setWindowTitle(QStringLiteral("Criar XML com os dados da Planilha Excel"));
    auto* layout = new QVBoxLayout(this);
    auto* cabecalho = new QLabel(QStringLiteral("Criar XML com os dados da Planilha Excel"), this);
    cabecalho->setObjectName(QStringLiteral("LblCabecalho"));
    layout->addWidget(cabecalho);

    auto* tipo = new QGroupBox(QStringLiteral("Tipo de Arquivo"), this);
    auto* tipos = new QHBoxLayout(tipo);
    const std::pair<const char*, TipoPlanilha> opcoes[] = {{"RECEITA", TipoPlanilha::Receita},
                                                           {"DESPESA", TipoPlanilha::Despesa}};
    for (const auto& [texto, op] : opcoes) {
        auto* radio = new QRadioButton(QString::fromLatin1(texto), tipo);
        radio->setObjectName(QStringLiteral("Rb") + QString::fromLatin1(texto));
        // The enum value doubles as the button id, so BtnCriarXMLClick can cast checkedId()
        // straight back to TipoPlanilha. The values must stay non-negative, because a negative id
        // there means that nothing is checked, which is also how the form starts.
        RgTipo->addButton(radio, static_cast<int>(op));
        tipos->addWidget(radio);
    }
    layout->addWidget(tipo);

    auto* caminho = new QGroupBox(QStringLiteral(" Informe o Caminho da Planilha "), this);
    auto* linha = new QHBoxLayout(caminho);
    EdtCaminho->setObjectName(QStringLiteral("EdtCaminho"));
    EdtCaminho->setEnabled(false); // filled only through the file dialog
    linha->addWidget(EdtCaminho, 1);
    auto* btnCaminho = new QPushButton(QStringLiteral("..."), caminho);
    btnCaminho->setObjectName(QStringLiteral("BtnCaminho"));
    btnCaminho->setAutoDefault(false);
    linha->addWidget(btnCaminho);
    layout->addWidget(caminho);

    auto* criar = new QPushButton(QStringLiteral("Criar XML"), this);
    criar->setObjectName(QStringLiteral("BtnCriarXML"));
    criar->setAutoDefault(false);
    layout->addWidget(criar, 0, Qt::AlignRight);

    connect(btnCaminho, &QPushButton::clicked, this, &TFrmConverteXLSaXML::BtnCaminhoClick);
    connect(criar, &QPushButton::clicked, this, &TFrmConverteXLSaXML::BtnCriarXMLClick);
    resize(520, 230);
}

TFrmConverteXLSaXML::~TFrmConverteXLSaXML() = default;

void TFrmConverteXLSaXML::BtnCaminhoClick() {
    // Only the XLSX package can be read; a workbook of the older binary
    // format has to be saved as XLSX first.
    const std::optional<QString> arquivo = ui::dialogService().askOpenFile(
        {QStringLiteral("Informe o Caminho da Planilha"), QStringLiteral("Arquivos Excel (*.xls *.xlsx)"),
         EdtCaminho->text()});
    // A cancelled dialog gives no value and leaves the earlier path in place.
    if (arquivo)
        EdtCaminho->setText(*arquivo);
}

void TFrmConverteXLSaXML::BtnCriarXMLClick() {
    const int tipo = RgTipo->checkedId();
    if (tipo < 0) {
        informa(QStringLiteral("Escolha o tipo de arquivo a ser gerado!"));
        return;
    }
    const QString caminho = EdtCaminho->text().trimmed();
    if (caminho.isEmpty()) {
        informa(QStringLiteral("Informe o local onde esta a planilha de referência!"));
        return;
    }
    if (!QFileInfo::exists(caminho)) {
        informa(QStringLiteral("Arquivo ou Local inválido! Verifique!"));
        return;
    }
    const auto op = static_cast<TipoPlanilha>(tipo);
    const QString palavra =
        op == TipoPlanilha::Receita ? QStringLiteral("RECEITA") : QStringLiteral("DESPESA");
    // The whole path is searched, folders included, and case does not matter. For DESPESA,
    // /dados/Despesa_a.xlsx passes on its file name and /despesa/plano.xlsx on its folder, while
    // /dados/receita.xlsx is refused. Only the name is tested here, not the contents.
    if (!caminho.toUpper().contains(palavra)) {
        informa(QStringLiteral("Para tipo \"%1\", utilize uma planilha de %1!").arg(palavra));
        return;
    }
    try {
        // The wait window goes away however the conversion ends.
        forms::OperacaoLonga longa;
        // Unwinding destroys espera and then longa before the catch block runs, so AppException
        // reports the error with the wait window already gone.
        forms::AguardeVista espera(QStringLiteral("Aguarde! Preenchendo..."));
        m_dm->Preencher(caminho, op);
    } catch (const std::exception& e) {
        AppException(e);
        // Without this return a failed conversion would go on to offer the folder.
        return;
    }
    // abrePasta is a public std::function that may be empty, and calling an empty one throws
    // std::bad_function_call. It is tested after the answer, so the question appears either way.
    if (Pergunta(QStringLiteral("Deseja abrir a pasta com o arquivo gerado?"), ui::DialogType::Confirmation,
                 ui::DialogButton::Yes | ui::DialogButton::No,
                 ui::DialogButton::Yes) == ui::ModalResult::Yes &&
        abrePasta)
        abrePasta(QFileInfo(m_dm->LocalSalvamento).absolutePath());
}

} // namespace zuvera::registries
