#pragma once

#include "forms/intercept_tform.h"

#include <memory>

class QLineEdit;
class QPushButton;
class QTabWidget;

namespace zuvera::controls {
class TDBEdit;
class TDBGrid;
class TDBText;
class TEvDateEdit;
class TEvDBDateEdit;
} // namespace zuvera::controls

namespace zuvera::resolucao {

class TDMQuadro08_073_2018;

// The typing screen of quadro 8 (contributions to the own pension scheme),
// opened by the resolution menu and the XML submission drivers. It creates
// its own data module; browse and edit modes follow the controls' Tag.
class TFrmQuadro08_073_2018 : public forms::TForm {
    Q_OBJECT

public:
    explicit TFrmQuadro08_073_2018(QWidget* parent = nullptr);
    ~TFrmQuadro08_073_2018() override;

    // The open screen (one at a time); null when none is.
    static TFrmQuadro08_073_2018* instancia();

    TDMQuadro08_073_2018& dados() const { return *_DMQuadro08_073_2018; }

    QPushButton* BtnAlterar;
    QPushButton* BtnExcluir;
    QPushButton* BtnImp;
    QPushButton* BtnIncluir;
    QPushButton* RzBitBtn3;
    QPushButton* BtnOk;
    QPushButton* BtnCancel;
    QPushButton* BtnFechar;
    QTabWidget* Paginas;

    controls::TDBEdit* DBEdit1; // "Lei Nº"
    controls::TEvDBDateEdit* DBDataLei;
    controls::TDBEdit* DBAtivos;
    controls::TDBEdit* DBInativos;
    controls::TDBEdit* DBPensionista;
    controls::TDBEdit* DBNormal;
    controls::TDBEdit* DBAdicional;
    controls::TEvDBDateEdit* DBDataRepasse;

    controls::TDBGrid* GridA;
    controls::TDBGrid* GridB;
    controls::TDBGrid* GridC;
    controls::TDBGrid* DBGrid1; // block E
    controls::TDBGrid* DBGrid2; // agreements
    controls::TDBGrid* DBGrid3; // payments

    QLineEdit* EdID;
    QLineEdit* edTermo;
    controls::TEvDateEdit* edDataTermo;
    QLineEdit* EdContr;
    QLineEdit* EdAcrescimos;
    QLineEdit* EdTotalParc;
    QLineEdit* EdIndice;
    QLineEdit* EdContr_Seg;
    QLineEdit* EdConfessado;
    controls::TEvDateEdit* EdDataVenc;
    QLineEdit* EdOrigem;
    QPushButton* BtnInc;
    QPushButton* BtnRem;

    controls::TDBText* LblCod;
    QLineEdit* EdParcela;
    controls::TEvDateEdit* EdDataRepasse;
    QLineEdit* EdValor;
    QLineEdit* EdSaldo;
    QPushButton* BtnInc2;
    QPushButton* BtnRem2;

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
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void modoConsulta();
    void modoEdicao();
    void montaPrincipal(QWidget* pagina);
    void montaParcelamentos(QWidget* pagina);

    std::unique_ptr<TDMQuadro08_073_2018> _DMQuadro08_073_2018;
};

} // namespace zuvera::resolucao
