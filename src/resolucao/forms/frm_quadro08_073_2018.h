#pragma once

#include "resolucao/forms/frm_quadro_previdencia.h"

#include <memory>

namespace zuvera::controls {
class TDBEdit;
class TEvDBDateEdit;
} // namespace zuvera::controls

namespace zuvera::resolucao {

class TDMQuadro08_073_2018;

// The typing screen of quadro 8 (contributions to the own pension scheme),
// opened by the resolution menu and the XML submission drivers. It creates
// its own data module; browse and edit modes follow the controls' Tag.
class TFrmQuadro08_073_2018 : public TFrmQuadroPrevidencia {
    Q_OBJECT

public:
    explicit TFrmQuadro08_073_2018(QWidget* parent = nullptr);
    ~TFrmQuadro08_073_2018() override;

    // The open screen (one at a time); null when none is.
    static TFrmQuadro08_073_2018* instancia();

    TDMQuadro08_073_2018& dados() const { return *_DMQuadro08_073_2018; }

    QPushButton* BtnFechar;

    controls::TDBEdit* DBEdit1; // "Lei Nº"
    controls::TEvDBDateEdit* DBDataLei;
    controls::TDBEdit* DBAtivos;
    controls::TDBEdit* DBInativos;
    controls::TDBEdit* DBPensionista;
    controls::TDBEdit* DBNormal;
    controls::TDBEdit* DBAdicional;
    controls::TEvDBDateEdit* DBDataRepasse;

    controls::TDBGrid* GridC;
    controls::TDBGrid* DBGrid1; // block E

    // --- Handlers, public so that tests drive them as the user would
    void BtnAlterarClick();
    void BtnIncluirClick();
    void BtnOkClick();
    void BtnCancelClick();
    void BtnExcluirClick();
    void BtnImpClick();
    void RzBitBtn3Click();
    void BtnFecharClick();
    void BtnIncClick();
    void BtnRemClick();
    void BtnInc2Click();
    void BtnRem2Click();

protected:
    void FormShow() override;

private:
    void modoConsulta();
    void modoEdicao();
    void montaPrincipal(QWidget* pagina);

    std::unique_ptr<TDMQuadro08_073_2018> _DMQuadro08_073_2018;
};

} // namespace zuvera::resolucao
