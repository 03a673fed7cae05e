#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;

namespace zuvera::resolucao {

struct LinhaMenu;

// The menu of the resolution 073/2018 statements: a click on a row prints the
// statement, asks for the entities first or opens the statement's own
// screen. It also holds what the statement dialogs share while it is open:
// the entity list, the last output folder, period and entity selection.
class TFrmAnexos073_2018 : public QWidget {
    Q_OBJECT

public:
    explicit TFrmAnexos073_2018(QWidget* parent = nullptr);
    ~TFrmAnexos073_2018() override;

    QLabel* PnTitulo;
    QTreeWidget* lstMensais;
    QPushButton* fechar;

    // Remembered while the menu is open, never written anywhere.
    QString UltimaPastaGeracao;
    QString UltimoPeriodoInicial;
    QString UltimoPeriodoFinal;
    QString UltimaSelecaoEmpresas; // "[1][3]"; "[]" when none was checked

    // Fills a check list with the entities, checked by the remembered
    // selection or, without one, every entity whose TIPO is not 2 or 3.
    void PopularCheckListBoxEntidades(QListWidget* ACheckListBoxComp);
    // The checked entities' numbers joined by ",", empty when none.
    static QString RetornarListaIdsCheckListBox(const QListWidget* ACheckListBoxComp);

    // Whether a row carries the printed mark.
    bool marcada(int linha) const;

    // --- Handlers, public so that tests drive them as the user would
    void lstMensaisClick(int linha);
    void fecharClick();

private:
    // Asks for the entities; true and "1,3" when some were confirmed.
    bool ConfirmarEntidades(const LinhaMenu& linha, QString& AListaEmpresa);
    // Runs the row's action; false when it stopped before printing.
    bool executa(int indice, const LinhaMenu& linha, const QString& exercicio);
    bool imprimeModulo(const LinhaMenu& linha, const QString& nomeModulo, const QString& exercicio);
    bool abreForm(const QString& nomeForm);
    void abreRestosPagar(const LinhaMenu& linha, bool quadro02, const QString& exercicio);
};

// The open menu, which the statement dialogs reach; null while none is open.
extern QPointer<TFrmAnexos073_2018> FrmAnexos073_2018;

} // namespace zuvera::resolucao
