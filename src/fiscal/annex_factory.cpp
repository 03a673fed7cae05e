/*
 * Finds an annex in a fixed catalogue and builds the module that computes it. calcula gets a
 * module from cria, runs it and answers with the status and message the module ends with; a
 * failure while building goes to a separate EstadoCalculo, since no module exists yet to hold it.
 * cria looks up the entry, attaches the previous exercise's connection and calls the entry's
 * builder with the factory's connections and a copy of its context. Those copies share one
 * ClientesLidos, so modules of the same factory can reuse client facts already read.
 */
#include "fiscal/annex_factory.h"

#include "fiscal/rgf/anexo1/rgf_anexo1.h"
#include "fiscal/rgf/anexo2/rgf_anexo2.h"
#include "fiscal/rgf/rgf_anexo3.h"
#include "fiscal/rgf/rgf_anexo4.h"
#include "fiscal/rgf/rgf_anexo5.h"
#include "fiscal/rreo/anexo1/rreo_anexo1.h"
#include "fiscal/rreo/anexo12/rreo_anexo12.h"
#include "fiscal/rreo/anexo3/rreo_anexo3.h"
#include "fiscal/rreo/anexo4/rreo_anexo4.h"
#include "fiscal/rreo/anexo6/rreo_anexo6.h"
#include "fiscal/rreo/anexo8/rreo_anexo8.h"
#include "fiscal/rreo/rreo_anexo11.h"
#include "fiscal/rreo/rreo_anexo7.h"
#include "fiscal/rreo/rreo_anexo9.h"

#include <stdexcept>

namespace zuvera::fiscal {

namespace {

// The builders reach the current connection through this check, so a factory set up without one
// fails with a clear error when a module is built instead of dereferencing null.
dataset::Connection& atual(const ConexoesAnexo& conexoes) {
    if (!conexoes.atual)
        throw std::logic_error("annex factory without the current exercise's connection");
    return *conexoes.atual;
}

// Entry for a bimonthly RREO annex whose constructor takes just the connection, the parameters and
// the context. A module that needs the previous exercise or typed amounts has to write out its own
// entry.
template <typename Modulo> EntradaCatalogo bimestral(int numero) {
    return {{Relatorio::RREO, numero},
            Periodicidade::Bimestral,
            [](const ConexoesAnexo& c, const ParametrosPeriodo& p, AnnexContext contexto) {
                return std::unique_ptr<ModuloAnexo>(
                    std::make_unique<Modulo>(atual(c), p, std::move(contexto)));
            }};
}

} // namespace

const QList<EntradaCatalogo>& catalogoAnexos() {
    // Built on the first call and kept until the program ends, so the pointers that entrada hands
    // out stay valid. The order of the entries does not matter as long as each annex appears once,
    // because the lookup stops at the first match.
    static const QList<EntradaCatalogo> catalogo = {
        bimestral<rreo::TDM_RREO_ANEXO1>(1),
        {{Relatorio::RREO, 3},
         Periodicidade::Mensal,
         [](const ConexoesAnexo& c, const ParametrosPeriodo& p, AnnexContext contexto) {
             // c.anterior goes on as a pointer and may be null when the caller has no previous
             // exercise; only the current connection is required.
             return std::unique_ptr<ModuloAnexo>(
                 std::make_unique<rreo::TDM_RREO_ANEXO3>(atual(c), c.anterior, p, std::move(contexto)));
         }},
        {{Relatorio::RREO, 4},
         Periodicidade::Bimestral,
         [](const ConexoesAnexo& c, const ParametrosPeriodo& p, AnnexContext contexto) {
             return std::unique_ptr<ModuloAnexo>(
                 std::make_unique<rreo::TDM_RREO_ANEXO4>(atual(c), c.anterior, p, std::move(contexto)));
         }},
        {{Relatorio::RREO, 6},
         Periodicidade::Bimestral,
         [](const ConexoesAnexo& c, const ParametrosPeriodo& p, AnnexContext contexto) {
             return std::unique_ptr<ModuloAnexo>(std::make_unique<rreo::TDM_RREO_ANEXO6>(
                 atual(c), p, rreo::DigitadosAnexo6{}, std::move(contexto)));
         }},
        bimestral<rreo::TDM_RREO_ANEXO7>(7),
        {{Relatorio::RGF, 1},
         Periodicidade::Mensal,
         nullptr,
         [](const ConexoesAnexo& c, const ParametrosPeriodo& p, const EntidadeAnexo& e,
            AnnexContext contexto) {
             // This entry leaves cria null and fills criaPorEntidade, the one builder that
             // receives the entity. The three texts are passed by position, so their order must
             // match the fields of EntidadeRgf1.
             return std::unique_ptr<ModuloAnexo>(std::make_unique<rgf::TDM_RGF_ANEXO1>(
                 atual(c), c.anterior, c.pcasp, p, rgf::EntidadeRgf1{e.tipoEntidade, e.tipoUG, e.entidade},
                 std::move(contexto)));
         }},
        {{Relatorio::RREO, 8},
         Periodicidade::Bimestral,
         [](const ConexoesAnexo& c, const ParametrosPeriodo& p, AnnexContext contexto) {
             return std::unique_ptr<ModuloAnexo>(std::make_unique<rreo::TDM_RREO_ANEXO8>(
                 atual(c), p, rreo::DigitadosAnexo8{}, std::move(contexto)));
         }},
        bimestral<rreo::TDM_RREO_ANEXO11>(11),
        {{Relatorio::RREO, 9},
         Periodicidade::Bimestral,
         [](const ConexoesAnexo& c, const ParametrosPeriodo& p, AnnexContext contexto) {
             return std::unique_ptr<ModuloAnexo>(std::make_unique<rreo::TDM_RREO_ANEXO9>(
                 atual(c), p, rreo::DigitadosAnexo9{}, std::move(contexto)));
         }},
        // The generators give annex 12 no previous exercise and no typed balances.
        {{Relatorio::RREO, 12},
         Periodicidade::Bimestral,
         [](const ConexoesAnexo& c, const ParametrosPeriodo& p, AnnexContext contexto) {
             return std::unique_ptr<ModuloAnexo>(std::make_unique<rreo::TDM_RREO_ANEXO12>(
                 atual(c), dataset::ConnectionParams{}, p, rreo::ControlesAnexo12{}, false, false,
                 std::move(contexto)));
         }},
        // The period is the four-month period or half-year, with ParametrosPeriodo::semestral.
        {{Relatorio::RGF, 2},
         Periodicidade::Quadrimestral,
         [](const ConexoesAnexo& c, const ParametrosPeriodo& p, AnnexContext contexto) {
             // This module is given connection definitions, not live connections. A missing
             // previous exercise becomes a default ConnectionParams, as there is no pointer to
             // pass as null.
             const dataset::ConnectionParams anterior =
                 c.anterior ? c.anterior->params() : dataset::ConnectionParams{};
             return std::unique_ptr<ModuloAnexo>(
                 std::make_unique<rgf::TDM_RGF_ANEXO2>(atual(c).params(), anterior, p, std::move(contexto)));
         }},
        {{Relatorio::RGF, 3},
         Periodicidade::Quadrimestral,
         [](const ConexoesAnexo& c, const ParametrosPeriodo& p, AnnexContext contexto) {
             return std::unique_ptr<ModuloAnexo>(
                 std::make_unique<rgf::TDM_RGF_ANEXO3>(atual(c), c.anterior, p, std::move(contexto)));
         }},
        {{Relatorio::RGF, 4},
         Periodicidade::Quadrimestral,
         [](const ConexoesAnexo& c, const ParametrosPeriodo& p, AnnexContext contexto) {
             return std::unique_ptr<ModuloAnexo>(
                 std::make_unique<rgf::TDM_RGF_ANEXO4>(atual(c), c.anterior, p, std::move(contexto)));
         }},
        // The bimester may be empty (the annual reference), so the module checks
        // it itself; the entity type is ParametrosPeriodo::tipoEntidade.
        {{Relatorio::RGF, 5},
         Periodicidade::Nenhuma,
         [](const ConexoesAnexo& c, const ParametrosPeriodo& p, AnnexContext contexto) {
             return std::unique_ptr<ModuloAnexo>(
                 std::make_unique<rgf::TDM_RGF_ANEXO5>(atual(c), p, std::move(contexto)));
         }},
    };
    return catalogo;
}

FabricaAnexos::FabricaAnexos(ConexoesAnexo conexoes, AnnexContext contexto)
    : m_conexoes(std::move(conexoes))
    , m_contexto(std::move(contexto)) {
    // A cache supplied by the caller is kept, which lets several factories share one; otherwise
    // this factory starts its own. It must exist before the first cria, because each module
    // receives a copy of the context and with it the shared pointer.
    if (!m_contexto.clientes)
        m_contexto.clientes = std::make_shared<ClientesLidos>();
}

const EntradaCatalogo* FabricaAnexos::entrada(const IdAnexo& anexo) {
    // Both report and number have to match: RREO 3 and RGF 3 are different entries with different
    // periodicities.
    for (const EntradaCatalogo& e : catalogoAnexos())
        if (e.anexo == anexo)
            return &e;
    return nullptr;
}

namespace {

// The previous exercise's connection of the global data module learns its
// file when it first attaches, and the annexes copy its definition: attach
// it first, or they would find no file at all. A file that is not there is
// each annex's to tell, with its own words.
void resolveAnterior(dataset::Connection* anterior) {
    // A connection that is already open has learnt its file, and an annex may run without a
    // previous exercise, so both cases need no attaching.
    if (!anterior || anterior->connected())
        return;
    try {
        anterior->open();
    } catch (const std::exception&) {
    }
}

} // namespace

std::unique_ptr<ModuloAnexo> FabricaAnexos::cria(const IdAnexo& anexo, const ParametrosPeriodo& parametros,
                                                 const EntidadeAnexo& entidade) const {
    // The lookup comes before any connection is touched, so asking for an annex outside the
    // catalogue opens no database.
    const EntradaCatalogo* e = entrada(anexo);
    if (!e)
        throw AnnexNotAvailable(QStringLiteral("O %1 não é calculado por este módulo.").arg(anexo.nome()));
    resolveAnterior(m_conexoes.anterior);
    // Has to be tested before cria is called: an entry with criaPorEntidade has an empty cria, and
    // calling an empty std::function throws std::bad_function_call. For the other entries the
    // entity is ignored.
    if (e->criaPorEntidade)
        return e->criaPorEntidade(m_conexoes, parametros, entidade, m_contexto);
    return e->cria(m_conexoes, parametros, m_contexto);
}

ResultadoAnexo FabricaAnexos::calcula(const PedidoAnexo& pedido) {
    // Declared outside the lambda so that the module outlives the guarded construction and can be
    // run below.
    std::unique_ptr<ModuloAnexo> modulo;
    EstadoCalculo construcao;
    // When cria throws, executa answers false, modulo is still null and the result comes from
    // construcao. Past this test the module exists and keeps its own status.
    if (!construcao.executa(m_contexto,
                            [&] { modulo = cria(pedido.anexo, pedido.parametros, pedido.entidade); }))
        return {construcao.situacao(), construcao.mensagem()};
    modulo->calcula(pedido.comImpressao, pedido.naoSalva);
    // Copies the status and message into the result before the module is freed on return.
    return {modulo->situacao(), modulo->mensagem()};
}

} // namespace zuvera::fiscal
