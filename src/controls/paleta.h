#pragma once

#include <QColor>

// The registry grids' paintings, from the suite's colour values (blue, green
// and red from the high byte down) converted once here.
namespace zuvera::controls {

enum class PinturaGrid {
    Padrao,   // the style's own
    Zebra,    // the works grids and their locators
    Entidade, // entities and funds
    Fonte,    // resource sources

    Licitacao,     // the procurements of the participants workbook
    UnidadeMedida, // the units of measure related to the court's names
};

struct EstadoCelula {
    int linha = 0;             // 0-based; the record number is linha + 1
    bool selecionada = false;  // selected or focused
    bool linhaAtual = false;   // on the dataset's current record
    bool colunaCodigo = false; // the court-code column of a source grid
};

// The background a painting gives a cell; invalid for Padrao. Text is black.
QColor corDeFundo(PinturaGrid pintura, const EstadoCelula& celula, const QColor& corJanela);

} // namespace zuvera::controls
