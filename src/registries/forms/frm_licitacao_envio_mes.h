#pragma once

#include "forms/intercept_tform.h"
#include "registries/licitacao_envio_mes.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace zuvera::controls {
class TDBGrid;
class TEvDateEdit;
} // namespace zuvera::controls

namespace zuvera::registries {

// The participants workbook's screen: the folder, the filter fields, the
// list of procurements with its "Gerar" column and the unit relation.
class TFrmLicitacaoEnvioMes : public forms::TForm, private TelaLicitacao {
    Q_OBJECT

public:
    explicit TFrmLicitacaoEnvioMes(QWidget* parent = nullptr);
    ~TFrmLicitacaoEnvioMes() override;

    TDMLicitacaoEnvioMes& dm() { return *m_dm; }
    // The folder button: a folder dialog, then the folder edit is kept in
    // the module's settings (also when the dialog was cancelled).
    void BtnLocalClick();
    // A click on a cell of the list: the "Gerar" column writes that row's workbook.
    void DbGrid1CellClick(const QModelIndex& celula);
    void BtnUnidadeClick();

protected:
    void FormShow() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    template <typename F> void executa(F&& acao);
    int colunaGerar() const;

    QString texto(ControleLicitacao controle) const override;
    void foca(ControleLicitacao controle) override;
    QWidget* controle(ControleLicitacao controle) const;

    QLineEdit* EdtLocal;
    QLineEdit* EdtLic;
    QLineEdit* EdNumLic;
    QComboBox* CbModal;
    QLineEdit* EdNumMod;
    controls::TEvDateEdit* DtHom;
    QPushButton* BtnPesquisar;
    controls::TDBGrid* DbGrid1;
    QPushButton* BtnCancelar;
    std::unique_ptr<TDMLicitacaoEnvioMes> m_dm;
};

// The relation of the suite's units of measure to the court's unit names.
class TFUnidadeMedida : public forms::TForm {
    Q_OBJECT

public:
    explicit TFUnidadeMedida(QWidget* parent = nullptr);
    ~TFUnidadeMedida() override;

    TDMUnidadeMedida& dm() { return m_dm; }

protected:
    void FormShow() override;

private:
    TDMUnidadeMedida m_dm;
    controls::TDBGrid* m_grid;
};

} // namespace zuvera::registries
