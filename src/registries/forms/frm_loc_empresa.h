#pragma once

#include "data/interposers.h"
#include "forms/intercept_tform.h"
#include "platform/dataset/provider.h"

namespace zuvera::controls {
class TDBGrid;
}

namespace zuvera::registries {

// The entity locator: the entities in a row-select grid; "Confirmar" or a
// double-click closes it with the current row's entity chosen.
class TFrmLocEmpresa : public forms::TForm {
    Q_OBJECT

public:
    explicit TFrmLocEmpresa(dataset::Connection& conexao, QWidget* parent = nullptr);

    // Replaces the query text before Abre().
    void setComando(const QString& sql) { CdsLocEmpresa.setCommandText(sql); }
    void Abre();
    // The entity of the current row; 0 when there is none.
    int empresa() const;

    data::TFDQuery QrLocEmpresa;
    dataset::Provider DspLocEmpresa;
    data::TClientDataSet CdsLocEmpresa;

private:
    controls::TDBGrid* m_grid;
};

} // namespace zuvera::registries
