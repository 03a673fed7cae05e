#include "registries/forms/frm_fonte.h"

#include "controls/db_grid.h"
#include "data/app_exception.h"
#include "data/erros.h"
#include "data/funcoes.h"
#include "data/global_data.h"
#include "data/zuvera_settings.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QUrl>
#include <QVBoxLayout>

namespace zuvera::registries {

namespace {

AbreDocumento& abridor() {
    static AbreDocumento atual;
    return atual;
}

bool abreNoDesktop(const QString& caminho) {
    if (abridor())
        return abridor()(caminho);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
}

bool digito(QChar c) {
    return c >= u'0' && c <= u'9';
}

QWidget* painel(QWidget* parent, controls::TDBGrid* grid, const char* nomeMemo, const QStringList& memo,
                const QString& link, Tfrmfonte* form) {
    auto* w = new QWidget(parent);
    auto* layout = new QHBoxLayout(w);
    layout->addWidget(grid, 3);
    auto* lado = new QVBoxLayout;
    auto* texto = new QPlainTextEdit(w);
    texto->setObjectName(QString::fromLatin1(nomeMemo));
    texto->setReadOnly(true);
    texto->setLineWrapMode(QPlainTextEdit::NoWrap);
    texto->setPlainText(memo.join(u'\n'));
    lado->addWidget(texto);
    auto* rotulo = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(link), w);
    rotulo->setObjectName(QStringLiteral("Lbl_%1").arg(QString::fromLatin1(nomeMemo)));
    QObject::connect(rotulo, &QLabel::linkActivated, form, [form] { form->AbreOrientacao(); });
    lado->addWidget(rotulo);
    layout->addLayout(lado, 2);
    return w;
}

} // namespace

void setAbreDocumento(AbreDocumento abre) {
    abridor() = std::move(abre);
}

Tfrmfonte::Tfrmfonte(QWidget* parent)
    : TForm(parent)
    , m_dm(std::make_unique<TDMFonte>(DM->Conexao))
    , m_grupos(new controls::TDBGrid(this))
    , m_codigos(new controls::TDBGrid(this)) {
    setObjectName(QStringLiteral("frmfonte"));
    auto* layout = new QVBoxLayout(this);
    auto* cabecalho =
        new QLabel(QStringLiteral("  Relacionamento das Fontes de Recustos do OXB - QJ - VEXA"), this);
    cabecalho->setObjectName(QStringLiteral("LblCabecalho"));
    layout->addWidget(cabecalho);

    m_grupos->setObjectName(QStringLiteral("gridfongrupo"));
    m_grupos->setColunas({{QStringLiteral("FONGRUPOOXB"), QStringLiteral("Fte Grupo OXB")},
                          {QStringLiteral("FONGRUPO"), QStringLiteral("Fte Grupo"), 0, false, true},
                          {QStringLiteral("FONGRUPODESC"), QStringLiteral("Descrição"), 380, false, true}});
    m_grupos->setColunaCodigo(QStringLiteral("FONGRUPOOXB"));
    m_codigos->setObjectName(QStringLiteral("gridfoncodigo"));
    m_codigos->setColunas(
        {{QStringLiteral("FONCODIGOOXB"), QStringLiteral("Fte Cod. OXB")},
         {QStringLiteral("FONCODIGO"), QStringLiteral("Fte Código"), 0, false, true},
         {QStringLiteral("FONCODIGODESC"), QStringLiteral(" Descrição"), 380, false, true}});
    m_codigos->setColunaCodigo(QStringLiteral("FONCODIGOOXB"));
    for (controls::TDBGrid* grid : {m_grupos, m_codigos}) {
        grid->setPintura(controls::PinturaGrid::Fonte);
        grid->setModoEdicao(true);
        grid->setFiltroTeclas(digito);
    }

    auto* divisor = new QSplitter(Qt::Vertical, this);
    divisor->addWidget(painel(divisor, m_grupos, "memofongrupo", TextoGrupos(),
                              QStringLiteral("Orientação conforme VEXA, ver página 5"), this));
    divisor->addWidget(painel(divisor, m_codigos, "memofoncodigo", TextoFontes(),
                              QStringLiteral("Orientação conforme VEXA, ver página 6"), this));
    layout->addWidget(divisor, 1);

    auto* baixo = new QHBoxLayout;
    baixo->addStretch();
    auto* fechar = new QPushButton(QStringLiteral("Fecha&r"), this);
    fechar->setObjectName(QStringLiteral("BtnFechar"));
    fechar->setAutoDefault(false);
    baixo->addWidget(fechar);
    layout->addLayout(baixo);
    connect(fechar, &QPushButton::clicked, this, &QWidget::close);
    resize(1150, 642);
}

// The grids let go of the datasets before the module frees them.
Tfrmfonte::~Tfrmfonte() {
    m_grupos->setDataSource(nullptr);
    m_codigos->setDataSource(nullptr);
}

void Tfrmfonte::FormShow() {
    try {
        m_dm->Abre();
        m_grupos->setDataSource(&m_dm->cdsfongrupo);
        m_codigos->setDataSource(&m_dm->cdsfoncodigo);
    } catch (const std::exception& e) {
        AppException(e);
    }
}

void Tfrmfonte::AbreOrientacao() {
    const QString caminho = ZuveraSettings::load().sourceGuidanceDocument();
    if (!QFileInfo::exists(caminho) || !abreNoDesktop(caminho))
        MostraMensagem(QStringLiteral(" Não foi possivel encontrar o arquivo em %1 ! ").arg(caminho),
                       ui::DialogType::Custom, ui::DialogButton::OK);
}

void Tfrmfonte::done(int resultado) {
    // An editor still open writes its cell first.
    if (QWidget* editor = QApplication::focusWidget(); editor && m_codigos->isAncestorOf(editor))
        m_codigos->setFocus();
    if (QWidget* editor = QApplication::focusWidget(); editor && m_grupos->isAncestorOf(editor))
        m_grupos->setFocus();
    bool pode = false;
    try {
        pode = m_dm->Fechar();
    } catch (const OperacaoAbortada&) {
    } catch (const std::exception& e) {
        AppException(e);
    }
    if (pode)
        TForm::done(resultado);
}

} // namespace zuvera::registries
