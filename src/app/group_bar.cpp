/*
 * Builds a side bar of collapsible groups, each a header over a column of buttons. A click on the
 * header of an open group closes it directly; on a closed one it goes through GroupBar::abre,
 * which can close the others. BotaoGrupo paints its own icon and caption so that they line up at
 * the left. The widgets are created with Qt parents, which delete them.
 */
#include "app/group_bar.h"

#include <algorithm>
#include <QAction>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QVBoxLayout>

namespace zuvera::app {

namespace {

constexpr int kMargem = 6; // from the button's left edge to the icon
constexpr int kEspaco = 6; // between the icon and the caption

} // namespace

// Centred vertically: a 24-pixel icon in a button 34 high starts at y = 5.
QRect BotaoGrupo::retanguloIcone() const {
    return QRect(QPoint(kMargem, (height() - iconSize().height()) / 2), iconSize());
}

QRect BotaoGrupo::retanguloTexto() const {
    // The icon's room is kept without an icon too, so the captions line up.
    const int esquerda = retanguloIcone().right() + 1 + kEspaco;
    // QRect::right() is the last pixel inside, hence the + 1 above. With a 24-pixel icon the
    // caption starts at 6 + 24 + 6 = 36, and a button 200 wide leaves it 158. A button too narrow
    // gives width 0 and not a negative one.
    return QRect(esquerda, 0, std::max(0, width() - esquerda - kMargem), height());
}

void BotaoGrupo::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionToolButton opcao;
    initStyleOption(&opcao);
    // Saved before the option is emptied; with text and icon left in, the style would draw them a
    // second time.
    const QString texto = opcao.text;
    // The style draws the button's face; the icon and caption go at the left.
    opcao.text.clear();
    opcao.icon = QIcon();
    p.drawComplexControl(QStyle::CC_ToolButton, opcao);
    icon().paint(&p, retanguloIcone(), Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawText(retanguloTexto(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, texto);
}

// A group starts closed, with the body hidden and the arrow to the right. m_botoes is built on
// m_corpo, so m_corpo has to be declared before it in the class.
Group::Group(const QString& nome, const QString& titulo, GroupBar* bar)
    : QFrame(bar)
    , m_bar(bar)
    , m_cabecalho(new QToolButton(this))
    , m_corpo(new QWidget(this))
    , m_botoes(new QVBoxLayout(m_corpo)) {
    setObjectName(nome);
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_cabecalho->setObjectName(nome + QStringLiteral("Cabecalho"));
    m_cabecalho->setText(titulo);
    m_cabecalho->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_cabecalho->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_cabecalho->setArrowType(Qt::RightArrow);
    m_cabecalho->setStyleSheet(QStringLiteral(
        "QToolButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3E6580, stop:1 #2B4453);"
        " color: white; font-weight: bold; padding: 5px; border: 1px solid transparent; text-align: left; }"
        // The keyboard's place must show on the dark header.
        " QToolButton:focus { border: 1px dotted white; }"));
    // Opening is left to the bar because only it knows the other groups; closing affects this
    // group alone.
    connect(m_cabecalho, &QToolButton::clicked, this, [this] {
        if (m_aberto && m_bar)
            setAberto(false);
        else if (m_bar)
            m_bar->abre(this);
    });
    layout->addWidget(m_cabecalho);

    m_botoes->setContentsMargins(6, 4, 6, 6);
    m_botoes->setSpacing(2);
    layout->addWidget(m_corpo);
    m_corpo->setVisible(false);
}

QString Group::titulo() const {
    return m_cabecalho->text();
}

void Group::setAberto(bool aberto) {
    m_aberto = aberto;
    m_corpo->setVisible(aberto);
    m_cabecalho->setArrowType(aberto ? Qt::DownArrow : Qt::RightArrow);
}

// legenda is applied after setDefaultAction, which sets the button's text from the action and
// would overwrite it. Without an action the button has just the caption, and the caller connects
// it.
QToolButton* Group::addButton(const QString& nome, QAction* acao, const QString& legenda) {
    auto* botao = new BotaoGrupo(m_corpo);
    botao->setObjectName(nome);
    if (acao)
        botao->setDefaultAction(acao);
    if (!legenda.isEmpty())
        botao->setText(legenda);
    botao->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    botao->setAutoRaise(true);
    botao->setIconSize(QSize(24, 24));
    botao->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Usable while a registry form browses (see the form modes).
    botao->setProperty("Tag", 99);
    m_botoes->addWidget(botao);
    m_listaBotoes.append(botao);
    return botao;
}

GroupBar::GroupBar(QWidget* parent)
    : QFrame(parent)
    , m_layout(new QVBoxLayout(this)) {
    m_layout->setContentsMargins(2, 2, 2, 2);
    m_layout->setSpacing(2);
    // The stretch stays the last item and pushes the groups to the top.
    m_layout->addStretch(1);
}

Group* GroupBar::addGroup(const QString& nome, const QString& titulo) {
    auto* grupo = new Group(nome, titulo, this);
    // Inserts just before the stretch: the first group finds a count of 1 and goes to index 0, the
    // second goes to index 1.
    m_layout->insertWidget(m_layout->count() - 1, grupo);
    m_grupos.append(grupo);
    return grupo;
}

// Unless m_exclusivo is set, the other groups keep their state. With it set, a grupo that is not
// in m_grupos closes them all and opens none.
void GroupBar::abre(Group* grupo) {
    for (Group* g : m_grupos) {
        if (g == grupo)
            g->setAberto(true);
        else if (m_exclusivo)
            g->setAberto(false);
    }
}

} // namespace zuvera::app
