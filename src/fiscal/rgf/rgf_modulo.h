#pragma once

#include "fiscal/annex.h"
#include "fiscal/annex_module.h"

#include <functional>
#include <QString>

namespace zuvera::dataset {
class Connection;
}

namespace zuvera::fiscal::rgf {

// The run RGF annexes 3, 4 and 5 share: a module over its working rows that
// refuses a run before anything is touched, builds the lines, computes them
// and stores them all or nothing in place of the period's rows, then prints
// when asked. Each annex says how it prepares, builds and computes.
class ModuloRgf : public ModuloAnexo {
public:
    const AnnexRows& cdsGeral() const { return m_linhas; }

protected:
    ModuloRgf(int numero, dataset::Connection& Conn, ParametrosPeriodo parametros, AnnexContext contexto,
              QString tabela, std::function<AnnexRows()> novasLinhas);

    // CALCULA_ANEXO_RGFn: false, with situacao() and mensagem(), when the
    // run is refused or anything failed; the stored rows are then those of before.
    bool calculaRgf(bool COM_IMPRESSAO, bool NAO_SALVA);

    // Checks and reads what the run needs; false when it refused the run
    // (with its message), raising when the run cannot be made.
    virtual bool PREPARA_CALCULO() = 0;
    // Appends the lines of the run's layout to m_linhas.
    virtual void montaLinhas() = 0;
    // Fills the lines' values and sums.
    virtual void calculaLinhas() = 0;
    // The delete of the period's stored rows.
    virtual AnnexStatement apagaPeriodo() const = 0;

    AnnexRows m_linhas;

private:
    QString m_tabela;
    std::function<AnnexRows()> m_novasLinhas;
};

} // namespace zuvera::fiscal::rgf
