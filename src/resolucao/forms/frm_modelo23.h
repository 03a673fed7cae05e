#pragma once

#include "forms/intercept_tform.h"

#include <memory>
#include <QString>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

namespace zuvera::controls {
class TEvDateEdit;
}

namespace zuvera::resolucao {

class PainelEntidades;
class TM23;

// The relation's module: the registered one, else TM23 on the preview.
std::unique_ptr<TM23> CriaTM23();

// The relation of unpaid commitments asked for by date and entities, which
// the menu also uses as its entity chooser: in entity-only mode it shows the
// entity list alone and hands the selection back to the menu.
class TFrmModelo23 : public forms::TForm {
    Q_OBJECT

public:
    explicit TFrmModelo23(QWidget* parent = nullptr);
    ~TFrmModelo23() override;

    bool ModoConfirmarEntidade() const { return FModoConfirmarEntidade; }
    void setModoConfirmarEntidade(bool modo) { FModoConfirmarEntidade = modo; }

    // The report module the menu prepared (Quadro 02); without one the
    // dialog creates its own when it prints. Not owned.
    void setModulo(TM23* modulo) { m_moduloDoMenu = modulo; }

    QLabel* PnTitulo;
    PainelEntidades* GbEnt;
    QListWidget* CheckListBoxEntidades;
    QLabel* StaticTextMarcarDesmarcar;
    QLabel* StaticTextPMConsolidado;
    QWidget* PanelSituacaoAte;
    controls::TEvDateEdit* DATAE2;
    QCheckBox* CkValor;
    QPushButton* btnok;
    QPushButton* btncancel;

    QString Exercicio;

    // --- Handlers, public so that tests drive them as the user would
    void btnokClick();
    void StaticTextMarcarDesmarcarClick();
    void StaticTextPMConsolidadoClick();

protected:
    void FormShow() override;

private:
    void imprime();

    bool FModoConfirmarEntidade = false;
    TM23* m_moduloDoMenu = nullptr;
    std::unique_ptr<TM23> m_moduloProprio;
};

} // namespace zuvera::resolucao
