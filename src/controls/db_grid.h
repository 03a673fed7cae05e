#pragma once

#include "controls/conteudo_campo.h"
#include "controls/paleta.h"

#include <functional>
#include <QList>
#include <QPointer>
#include <QTableView>

namespace zuvera::dataset {
class DataSet;
class DataSetModel;
} // namespace zuvera::dataset

namespace zuvera::controls {

// A column the grid shows: its field, title and width (0: the style's).
struct ColunaGrid {
    QString campo;
    QString titulo;
    int largura = 0;
    bool oculta = false;
    bool somenteLeitura = false;
    // The characters that may be typed into this column; every one when unset.
    std::function<bool(QChar)> aceita = {};
    // The edit mask of its cell editor, in the suite's notation ("9.9.99.99.99;1;_").
    QString mascara = {};
    // The characters its cell editor takes; 0: the text field's width.
    int maximo = 0;
    // What a cell may hold; a text of another kind is refused as an
    // impossible date is.
    TipoConteudo conteudo = TipoConteudo::Livre;
    // How its numbers are shown ("#,0.00;-#,0.00", pt-BR); empty: the field's plain text.
    // Editing still starts from the plain value.
    QString formato = {};
};

// The registries' data grid: a table over a dataset whose current row
// follows the dataset's record. Every shown column is at least as wide as
// its title. Browse mode selects whole rows and edits
// nothing; editing mode edits the current record in place, posting each
// cell as it is left (a refused post keeps the record being edited). A
// title click orders the rows by that column's field.
class TDBGrid : public QTableView {
    Q_OBJECT

public:
    explicit TDBGrid(QWidget* parent = nullptr);
    ~TDBGrid() override;

    dataset::DataSet* DataSource() const { return m_dataSet; }
    void setDataSource(dataset::DataSet* dataSet);
    // The columns shown, in order; without any every field is shown.
    void setColunas(const QList<ColunaGrid>& colunas);
    const QList<ColunaGrid>& colunas() const { return m_colunas; }
    void setModoEdicao(bool edicao);
    bool modoEdicao() const { return m_edicao; }
    void setPintura(PinturaGrid pintura) { m_pintura = pintura; }
    PinturaGrid pintura() const { return m_pintura; }
    // Which typed characters reach the grid (and its cell editors); every
    // character when unset. Backspace, Enter and the clipboard keys always do.
    void setFiltroTeclas(std::function<bool(QChar)> aceita) { m_aceita = std::move(aceita); }
    bool aceitaTecla(const QKeyEvent* evento) const;
    // The court-code column of the source painting (field name, exactly).
    void setColunaCodigo(const QString& campo) { m_colunaCodigo = campo; }
    const QString& colunaCodigo() const { return m_colunaCodigo; }

    // The field shown in a view column; empty for none.
    QString campoDaColuna(int coluna) const;
    // The edit mask declared for a field's column; empty for none.
    QString mascaraDoCampo(const QString& campo) const;
    // The characters a cell of the field's column takes: the column's
    // declared maximum, else the text field's width; 0 for no limit.
    int maximoDoCampo(const QString& campo) const;
    using QTableView::edit;
    int colunaDoCampo(const QString& campo) const;
    // A cell of a date field: edited as typed text and checked before it is taken.
    bool celulaDeData(const QModelIndex& index) const;
    // A cell of a number field: edited as typed text, as the edits take it.
    bool celulaNumerica(const QModelIndex& index) const;
    // The kind declared for a field's column.
    TipoConteudo conteudoDoCampo(const QString& campo) const;
    // An open cell holds a text it refused (or is about to say so).
    bool recusaPendente() const;
    // The width that shows every visible column whole, with the row header,
    // the frame and the vertical scroll bar.
    int larguraConteudo() const;

signals:
    void duploClique();
    void enterPressionado();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    // An impossible date in a date cell, or a text its column's kind cannot
    // hold, is refused with the invalid-content message and the cell keeps
    // what was typed; Esc gives it up.
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    bool conteudoImpossivel(const QWidget* editor) const;
    bool editorLiberado(const QWidget* editor) const;

    void aplicaColunas();
    void ajustaLarguras();
    void mostraRegistroAtual();
    void ordenaPor(int coluna);

    dataset::DataSet* m_dataSet = nullptr;
    dataset::DataSetModel* m_modelo = nullptr;
    QList<ColunaGrid> m_colunas;
    bool m_edicao = false;
    bool m_seguindo = false;
    PinturaGrid m_pintura = PinturaGrid::Padrao;
    std::function<bool(QChar)> m_aceita;
    QString m_colunaCodigo;
    QList<QPointer<QWidget>> m_editoresLiberados;
    bool m_recusaPendente = false;
    bool m_dizendoRecusa = false;
    int m_colunaAntesDoReset = -1;
};

// One key filter for the registry forms: Enter and Down move the focus to
// the next control of the tab order, Up to the previous one. Installed on
// each edit; Enter is taken so that it never presses a dialog's button.
class NavegacaoTeclado : public QObject {
    Q_OBJECT

public:
    explicit NavegacaoTeclado(QObject* parent = nullptr)
        : QObject(parent) {}

    // Installs the filter on every edit and date edit under the form.
    void instalaEm(QWidget* form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace zuvera::controls
