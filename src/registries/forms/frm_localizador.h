#pragma once

#include "controls/db_grid.h"
#include "data/interposers.h"
#include "forms/intercept_tform.h"
#include "platform/dataset/provider.h"

namespace zuvera::registries {

// A locator: the rows of a query in a row-select grid; "Confirmar" or a
// double-click closes it with the current row chosen, "Cancelar" or Esc
// without.
class TFrmLocalizador : public forms::TForm {
    Q_OBJECT

public:
    TFrmLocalizador(dataset::Connection& conexao, const QString& cabecalho, const QString& sql,
                    const QList<controls::ColunaGrid>& colunas, QWidget* parent = nullptr);
    ~TFrmLocalizador() override;

    void Abre();
    // The CODIGO of the current row as text, as the screens take it.
    QString CODIGO() const;

    data::TFDQuery QrLocObra;
    dataset::Provider DspLocObra;
    data::TClientDataSet CdsLocObra;

private:
    controls::TDBGrid* m_grid;
};

// The works locator of the contract screen.
class TFrmLocObra : public TFrmLocalizador {
    Q_OBJECT
public:
    explicit TFrmLocObra(dataset::Connection& conexao, QWidget* parent = nullptr);
};

// The contract locator of the follow-up and amendment screens.
class TFrmLocContObra : public TFrmLocalizador {
    Q_OBJECT
public:
    explicit TFrmLocContObra(dataset::Connection& conexao, QWidget* parent = nullptr);
};

} // namespace zuvera::registries
