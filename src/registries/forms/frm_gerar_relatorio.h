#pragma once

#include "forms/intercept_tform.h"
#include "registries/exporta_relatorio.h"

#include <memory>

class QLabel;
class QLineEdit;
class QTableWidget;

namespace zuvera::controls {
class TDBGrid;
}

namespace zuvera::registries {

// The chooser of the IEGE exports: one row per report; a click on a row
// opens its export dialog, the one that fits the client's exercise.
class TfrmGerarRelatorio : public forms::TForm {
    Q_OBJECT

public:
    explicit TfrmGerarRelatorio(QWidget* parent = nullptr);

    // The export dialog of a row (0 or 1), shown modally and freed; any
    // other row does nothing.
    void AbreRelatorio(int linha);

private:
    QTableWidget* m_lista;
};

// Shows a report's rows and writes them as a CSV file into a chosen folder.
class TfrmExportaRelatorio : public forms::TForm {
    Q_OBJECT

public:
    explicit TfrmExportaRelatorio(QWidget* parent = nullptr);
    ~TfrmExportaRelatorio() override;

    TDMExportaRelatorio& dm() { return *m_dm; }

    void BtnPastaClick();
    // Leaving the folder edit: an existing folder gets its final separator.
    void EdtPastaExit();
    // The folder edit holds an existing folder; otherwise says so, puts the
    // focus on the edit and selects its text.
    bool VerificarPasta();
    void BtnExportarClick();

    int Tag = 0; // the chooser's row: the report

protected:
    TfrmExportaRelatorio(bool desde2026, QWidget* parent);
    void FormShow() override;

private:
    std::unique_ptr<TDMExportaRelatorio> m_dm;
    QLabel* m_titulo;
    controls::TDBGrid* m_grid;
    QLineEdit* m_pasta;
};

// The same dialog from 2026 on, over the plan's newer goal list.
class TfrmExportaRelatorio_2026 : public TfrmExportaRelatorio {
    Q_OBJECT

public:
    explicit TfrmExportaRelatorio_2026(QWidget* parent = nullptr);
};

} // namespace zuvera::registries
