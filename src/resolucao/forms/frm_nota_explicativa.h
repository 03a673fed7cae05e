#pragma once

#include "forms/intercept_tform.h"

#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zuvera::controls {
class TDBComboBox;
class TDBEdit;
class TDBGrid;
class TDBMemo;
} // namespace zuvera::controls

namespace zuvera::resolucao {

class TDMNotaExplicativa;

// The register of explanatory notes, opened by the resolution menu, the XML
// chooser and its checklist. It creates its own data module; browse and
// edit modes follow the controls' Tag, and in edit mode only the note's
// text can be changed.
class TFrmNotaExplicativa : public forms::TForm {
    Q_OBJECT

public:
    explicit TFrmNotaExplicativa(QWidget* parent = nullptr);
    ~TFrmNotaExplicativa() override;

    TDMNotaExplicativa& dados() const { return *_DMNotaExplicativa; }

    QLabel* PnTitulo;
    QPushButton* BtnCarrega;
    QPushButton* BtnExcluir;
    QPushButton* BtnAlterar;
    QPushButton* BtnImp;
    controls::TDBEdit* EdNum;
    controls::TDBComboBox* CbOrigem;
    controls::TDBMemo* Memo;
    QPlainTextEdit* RichEdit1; // hidden: the plain text of the document being loaded
    controls::TDBGrid* DBGrid1;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;

    // --- Handlers, public so that tests drive them as the user would
    void BtnCarregaClick();
    void BtnAlterarClick();
    void BtnExcluirClick();
    void BtnImpClick();
    void BtnOKClick();
    void BtnCancelClick();

    // Esc and the window's close button act as "Fechar" (or "Cancelar").
    void reject() override;

protected:
    void FormShow() override;

private:
    void modoConsulta();
    void modoEdicao();

    std::unique_ptr<TDMNotaExplicativa> _DMNotaExplicativa;
};

} // namespace zuvera::resolucao
