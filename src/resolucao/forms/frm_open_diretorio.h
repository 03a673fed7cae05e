#pragma once

#include "forms/intercept_tform.h"

#include <QString>

class QFileSystemModel;
class QPushButton;
class QStatusBar;
class QTreeView;

namespace zuvera::resolucao {

// Picks an output folder on a tree of the machine's folders; the user may
// create or remove a folder on the way. The status bar shows the current
// path every button works on. Created by its caller for one choice.
class TfrmOpenDiretorio : public forms::TForm {
    Q_OBJECT

public:
    explicit TfrmOpenDiretorio(QWidget* parent = nullptr);

    QStatusBar* RzStatusBar1;
    QTreeView* RzShellTree1;
    QPushButton* BitNovaPasta;
    QPushButton* BitDeletePasta;
    QPushButton* BitOk;
    QPushButton* BitCancelar;

    // The chosen folder, ending in the separator; empty until "Selecionar"
    // succeeds and after "Sair".
    QString DiretorioSelecionado;

    QString caminhoAtual() const { return m_caminho; }

    // --- Handlers, public so that tests drive them as the user would
    // A node was selected; its path is empty when it is no folder of the
    // file system.
    void RzShellTree1Change(const QString& caminhoDoNo);
    void BitOkClick();
    void BitCancelarClick();
    void BitNovaPastaClick();
    void BitDeletePastaClick();

private:
    bool caminhoExiste() const;
    void mostraCaminho();

    QFileSystemModel* m_modelo;
    QString m_caminho;
};

} // namespace zuvera::resolucao
