/*
 * Runs the calculation steps that the RGF annexes supply as overrides, in a fixed order inside one
 * executa call.
 */
#include "fiscal/rgf/rgf_modulo.h"

namespace zuvera::fiscal::rgf {

// The factory is called before being moved because m_linhas is declared before m_novasLinhas; keep
// that member order.
ModuloRgf::ModuloRgf(int numero, dataset::Connection& Conn, ParametrosPeriodo parametros,
                     AnnexContext contexto, QString tabela, std::function<AnnexRows()> novasLinhas)
    : ModuloAnexo({Relatorio::RGF, numero}, Periodicidade::Nenhuma, Conn, std::move(parametros),
                  std::move(contexto))
    , m_linhas(novasLinhas())
    , m_tabela(std::move(tabela))
    , m_novasLinhas(std::move(novasLinhas)) {}

bool ModuloRgf::calculaRgf(bool COM_IMPRESSAO, bool NAO_SALVA) {
    return executa([&] {
        if (!PREPARA_CALCULO())
            return;
        // Fresh rows stop a repeated run from appending to the previous run's lines.
        m_linhas = m_novasLinhas();
        montaLinhas();
        calculaLinhas();
        // The period's old rows go in the same transaction as the new ones.
        if (!NAO_SALVA)
            salva(apagaPeriodo(), m_tabela, m_linhas);
        if (COM_IMPRESSAO)
            IMPRIMIR();
    });
}

} // namespace zuvera::fiscal::rgf
