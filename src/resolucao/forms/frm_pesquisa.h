#pragma once

#include "data/interposers.h"
#include "forms/intercept_tform.h"

#include <QString>
#include <QStringList>

class QLineEdit;
class QPushButton;

namespace zuvera::controls {
class TDBGrid;
}

namespace zuvera::resolucao {

// Lists the rows of one table, narrowed by a code and a description, and
// gives back the row picked: the caller sets the six settings, shows the
// form modally and, on OK, reads the current row of cdsPesq. The settings
// are the caller's own constants; what the user types is bound.
class TFrmPesquisa : public forms::TForm {
    Q_OBJECT

public:
    explicit TFrmPesquisa(QWidget* parent = nullptr);
    ~TFrmPesquisa() override;

    QString _ExibirCampos;
    QString _Tabela;
    QString _CampoCodigo;
    QString _CampoDescricao;
    QString _OrderBy;
    QString _MascaraCodigo; // "9" a digit, anything else shown as it stands

    data::TFDQuery cdsPesq;

    QLineEdit* edCodigo;
    QLineEdit* edDescricao;
    QPushButton* btnPesquisa;
    controls::TDBGrid* gridPesquisa;
    QPushButton* BtnOk;
    QPushButton* btnCancel;

    // The select with a filter text; its patterns are the parameters P1, P2.
    QString TextoSelect(const QString& filtro) const;
    // Adds "<column> LIKE :Pn" to the filter and the pattern of `texto`
    // (blanks stand for one character each, anything may follow) to padroes.
    static QString AdicionaFiltro(const QString& filtro, const QString& campo, const QString& texto,
                                  QStringList& padroes);

    // --- Handlers, public so that tests drive them as the user would
    void btnPesquisaClick();

protected:
    void FormShow() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void abre(const QString& filtro, const QStringList& padroes);
    QString textoCodigo() const;
};

} // namespace zuvera::resolucao
