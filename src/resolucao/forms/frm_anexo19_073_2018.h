#pragma once

#include "forms/intercept_tform.h"

#include <memory>

class QPushButton;

namespace zuvera::controls {
class TDBGrid;
}

namespace zuvera::resolucao {

class TDMAnexo19_073_2018;

// The typing screen of annex 19, opened by the XML submission drivers from
// their pending items; it creates its own data module and stores the
// packet on "Confirmar".
class TFrmAnexo19_073_2018 : public forms::TForm {
    Q_OBJECT

public:
    explicit TFrmAnexo19_073_2018(QWidget* parent = nullptr);
    ~TFrmAnexo19_073_2018() override;

    TDMAnexo19_073_2018& dados() const { return *_DMAnexo19_073_2018; }

    QPushButton* btnEditar;
    QPushButton* BtnExcluir;
    QPushButton* BtnImp;
    QPushButton* BtnIncluir;
    controls::TDBGrid* GridA;
    QPushButton* btnok;
    QPushButton* BTNCANCEL;
    QPushButton* BtnFechar;

    // --- Handlers, public so that tests drive them as the user would
    void BtnIncluirClick();
    void btnEditarClick();
    void btnokClick();
    void BTNCANCELClick();
    void BtnExcluirClick();
    void BtnFecharClick();

protected:
    void FormShow() override;

private:
    void modoConsulta();
    void modoEdicao();

    std::unique_ptr<TDMAnexo19_073_2018> _DMAnexo19_073_2018;
};

} // namespace zuvera::resolucao
