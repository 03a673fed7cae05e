#pragma once

#include "resolucao/forms/frm_quadro_previdencia.h"

#include <memory>

namespace zuvera::resolucao {

class TDMQuadro09_073_2018;

// The typing screen of quadro 9 (contributions to the general scheme,
// RGPS), opened by the resolution menu and the XML submission drivers. It
// creates its own data module; browse and edit modes follow the controls'
// Tag.
class TFrmQuadro09_073_2018 : public TFrmQuadroPrevidencia {
    Q_OBJECT

public:
    explicit TFrmQuadro09_073_2018(QWidget* parent = nullptr);
    ~TFrmQuadro09_073_2018() override;

    // The open screen (one at a time); null when none is.
    static TFrmQuadro09_073_2018* instancia();

    TDMQuadro09_073_2018& dados() const { return *_DMQuadro09_073_2018; }

    // --- Handlers, public so that tests drive them as the user would
    void BtnIncluirClick();
    void BtnAlterarClick();
    void BtnOkClick();
    void BtnCancelClick();
    void BtnExcluirClick();
    void BtnImpClick();
    void RzBitBtn3Click();
    void BtnIncClick();
    void BtnRemClick();
    void BtnInc2Click();
    void BtnRem2Click();

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void modoConsulta();
    void modoEdicao();
    void habilitaDatas(bool ligadas);
    // Stores the quadro; a refused save keeps the typed values in edit.
    void grava();
    // Asks whether to store month values typed since the last save: Yes
    // stores them (raising when refused), No lets them go.
    void perguntaSeSalva();

    std::unique_ptr<TDMQuadro09_073_2018> _DMQuadro09_073_2018;
    bool m_fechando = false; // "Fechar" already asked
};

} // namespace zuvera::resolucao
