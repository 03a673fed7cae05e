#pragma once

#include "fiscal/annex_factory.h"

#include <memory>

namespace zuvera::report {
class ReportService;
}

namespace zuvera::texto {

// The annex computations of the program, on the global data module: the
// current and previous exercises' connections (annex 3 copies their
// definitions, the others share the live ones), the court's chart of
// accounts only for RGF annex 1 (its definition is read when that annex is
// asked for, so that a missing chart stops nothing else), the client's
// entity, the run's report service, the export author and errors shown
// through TraduzErroBanco. The error log is left unset: a generator logs an
// annex's failure itself, in one of its own line forms. Connection
// parameters stay in memory; nothing here logs or shows them.
class CalculoAnexosPrograma final : public fiscal::CalculoAnexos {
public:
    explicit CalculoAnexosPrograma(report::ReportService* relatorios);

    fiscal::ResultadoAnexo calcula(const fiscal::PedidoAnexo& pedido) override;

private:
    fiscal::AnnexContext m_contexto;
};

} // namespace zuvera::texto
