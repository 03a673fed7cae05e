/*
 * Chooses a grid cell's background from the painting, the row's parity and the cell's state,
 * testing selection before parity so that a selected cell shows no stripe.
 */
#include "controls/paleta.h"

#include "platform/ui/tcolor.h"

namespace zuvera::controls {

namespace {

// In 15134703, which is 0xE6EFEF, the low byte is red, so the colour reads reversed as #EFEFE6.
const QColor kZebraImpar = ui::fromTColor(15134703);     // #EFEFE6
const QColor kZebraPar = ui::fromTColor(15726583);       // #F7F7EF
const QColor kSelecao = ui::fromTColor(10280695);        // #F7DE9C
const QColor kEntidadeImpar = ui::fromTColor(14936279);  // #D7E8E3
const QColor kEntidadeSelecao = ui::fromTColor(6737151); // #FFCC66
// Licitacao stripes its odd rows with this colour too, so a change shows in both paintings.
const QColor kFonteImpar = ui::fromTColor(15398122);     // #EAF4EA

const QColor kLicitacaoSelecao = ui::fromTColor(7124735); // #FFB66C
const QColor kUnidadeImpar = ui::fromTColor(12966618);    // #DADAC5
const QColor kUnidadePar = ui::fromTColor(16251385);      // #F9F9F7

} // namespace

QColor corDeFundo(PinturaGrid pintura, const EstadoCelula& celula, const QColor& corJanela) {
    // Row 0 is record 1, so the first row counts as odd.
    const bool impar = (celula.linha + 1) % 2 == 1;
    switch (pintura) {
    case PinturaGrid::Padrao:
        return {};
    case PinturaGrid::Zebra:
        return celula.selecionada ? kSelecao : impar ? kZebraImpar : kZebraPar;
    case PinturaGrid::Entidade:
        return celula.selecionada ? kEntidadeSelecao : impar ? kEntidadeImpar : corJanela;
    case PinturaGrid::Fonte:
        // Tested before the selection, so the code column keeps the window colour even in the
        // current row.
        if (celula.colunaCodigo)
            return corJanela;
        if (celula.selecionada || celula.linhaAtual)
            return kSelecao;
        return impar ? kFonteImpar : corJanela;
    case PinturaGrid::Licitacao:
        return celula.selecionada ? kLicitacaoSelecao : impar ? kFonteImpar : corJanela;
    case PinturaGrid::UnidadeMedida:
        return celula.selecionada ? kLicitacaoSelecao : impar ? kUnidadeImpar : kUnidadePar;
    }
    return {};
}

} // namespace zuvera::controls
