#pragma once

#include <QFrame>
#include <QList>
#include <QToolButton>

class QAction;
class QVBoxLayout;

// The side panel's bar of command groups: each group a header that opens
// it and a column of buttons. In exclusive mode opening a group closes the
// others. A hidden group takes no room.
namespace zuvera::app {

class GroupBar;

// A button of a group: its icon and caption start at the button's left edge,
// so that the captions of a column line up whatever their length.
class BotaoGrupo : public QToolButton {
    Q_OBJECT

public:
    using QToolButton::QToolButton;

    // Where the icon and the caption are drawn, in the button's coordinates.
    QRect retanguloIcone() const;
    QRect retanguloTexto() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class Group : public QFrame {
    Q_OBJECT

public:
    Group(const QString& nome, const QString& titulo, GroupBar* bar);

    QString titulo() const;
    bool aberto() const { return m_aberto; }
    void setAberto(bool aberto);

    // A button showing an action (its caption, icon and enabled state).
    QToolButton* addButton(const QString& nome, QAction* acao, const QString& legenda = {});

    // The header that opens the group, and its buttons in their order.
    QToolButton* cabecalho() const { return m_cabecalho; }
    const QList<QToolButton*>& botoes() const { return m_listaBotoes; }

private:
    GroupBar* m_bar;
    QToolButton* m_cabecalho;
    QWidget* m_corpo;
    QVBoxLayout* m_botoes;
    QList<QToolButton*> m_listaBotoes;
    bool m_aberto = false;
};

class GroupBar : public QFrame {
    Q_OBJECT

public:
    explicit GroupBar(QWidget* parent = nullptr);

    void setExclusivo(bool exclusivo) { m_exclusivo = exclusivo; }
    Group* addGroup(const QString& nome, const QString& titulo);
    // Opens a group and, in exclusive mode, closes the others.
    void abre(Group* grupo);
    const QList<Group*>& grupos() const { return m_grupos; }

private:
    QVBoxLayout* m_layout;
    QList<Group*> m_grupos;
    bool m_exclusivo = false;
};

} // namespace zuvera::app
