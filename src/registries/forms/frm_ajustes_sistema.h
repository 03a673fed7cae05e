#pragma once

#include "forms/intercept_tform.h"
#include "registries/ajustes_sistema.h"

#include <memory>

class QLabel;
class QLineEdit;

namespace zuvera::controls {
class TDBGrid;
}

namespace zuvera::registries {

// Chooses the program that opens the generated text files.
class TfrmCaminhoNotas : public forms::TForm {
    Q_OBJECT

public:
    explicit TfrmCaminhoNotas(QWidget* parent = nullptr);

    void Procurar();
    // Writes the path and closes; a file that cannot be written keeps the
    // dialog open with what was typed.
    void Salvar();

protected:
    void FormShow() override;

private:
    QLineEdit* m_caminho;
};

// A maintenance list: the court's numbers typed into a grid, written when
// the dialog is left through "Sair (Esc)" (also the Esc key). Closing it any
// other way discards what was typed.
class TfrmAjuste : public forms::TForm {
    Q_OBJECT
    // The exercise as text, set by the main window before showing.
    Q_PROPERTY(QString vAno MEMBER vAno)

public:
    ~TfrmAjuste() override;

    TDMAjuste& dm() { return *m_dm; }
    // Writes what was typed and closes; a refusal is told and the dialog
    // stays open with the numbers still typed.
    void Sair();

    QString vAno;

protected:
    TfrmAjuste(Ajuste ajuste, const char* nome, QWidget* parent);
    void FormShow() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // How many typed numbers wait for "Sair (Esc)".
    void mostraSituacao();

    std::unique_ptr<TDMAjuste> m_dm;
    controls::TDBGrid* m_grid;
    QLineEdit* m_empenho = nullptr;
    QLabel* m_situacao = nullptr;
};

class TfrmNumLiqRestos : public TfrmAjuste {
    Q_OBJECT

public:
    explicit TfrmNumLiqRestos(QWidget* parent = nullptr);
};

class TfrmNumCodLocal : public TfrmAjuste {
    Q_OBJECT

public:
    explicit TfrmNumCodLocal(QWidget* parent = nullptr);
};

class TfrmNumEmpRestos : public TfrmAjuste {
    Q_OBJECT

public:
    explicit TfrmNumEmpRestos(QWidget* parent = nullptr);
};

} // namespace zuvera::registries
