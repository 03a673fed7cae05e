#pragma once

#include "fiscal/annex_module.h"
#include "platform/dataset/connection.h"

#include <functional>
#include <memory>
#include <QList>

namespace zuvera::dataset {
class Connection;
}

// What the text-file and XML generators call to have an annex computed:
// "annex N of the RREO/RGF for this period", answered with the status and the
// message of the run. The generators' core builds one FabricaAnexos from the
// global data module (its connections and an AnnexContext) and passes it on
// as a CalculoAnexos, so that a generator's test can give it a recorder.
namespace zuvera::fiscal {

// The databases an annex may read. Annexes that open connections of their
// own copy the definitions of these.
struct ConexoesAnexo {
    dataset::Connection* atual = nullptr;    // the current exercise's, live; required
    dataset::Connection* anterior = nullptr; // the previous exercise's, for the annexes that read it
    dataset::ConnectionParams pcasp = {};    // the court's chart of accounts (RGF 1)
};

// Whose figures an annex computes, for the annexes that take it (RGF 1):
// "C" consolidated, "E" executive, "L" legislative, "UG" one management
// unit with its type and code.
struct EntidadeAnexo {
    QString tipoEntidade = QStringLiteral("C");
    QString tipoUG = {};
    QString entidade = {};
};

struct PedidoAnexo {
    IdAnexo anexo;
    // The period in the annex's own periodicity (FabricaAnexos::periodicidade):
    // the month for RREO 3, the bimester for the bimonthly RREO annexes.
    ParametrosPeriodo parametros;
    bool comImpressao = false;
    bool naoSalva = false;
    EntidadeAnexo entidade = {};
};

struct ResultadoAnexo {
    SituacaoAnexo situacao = SituacaoAnexo::NaoCalculado;
    QString mensagem; // why it did not compute

    bool calculado() const { return situacao == SituacaoAnexo::Calculado; }
};

class CalculoAnexos {
public:
    virtual ~CalculoAnexos() = default;
    virtual ResultadoAnexo calcula(const PedidoAnexo& pedido) = 0;
};

// How the factory builds the module of one annex; typed-in amounts a
// generator has no screen for are left at their defaults (0).
struct EntradaCatalogo {
    IdAnexo anexo;
    Periodicidade periodicidade = Periodicidade::Bimestral;
    std::function<std::unique_ptr<ModuloAnexo>(const ConexoesAnexo&, const ParametrosPeriodo&, AnnexContext)>
        cria;
    // Instead of cria, for an annex computed for an entity.
    std::function<std::unique_ptr<ModuloAnexo>(const ConexoesAnexo&, const ParametrosPeriodo&,
                                               const EntidadeAnexo&, AnnexContext)>
        criaPorEntidade = {};
};

// Every annex this program computes, in annex_factory.cpp: a new annex adds its line there.
const QList<EntradaCatalogo>& catalogoAnexos();

class FabricaAnexos final : public CalculoAnexos {
public:
    FabricaAnexos(ConexoesAnexo conexoes, AnnexContext contexto);

    // Null for an annex that is not in the catalogue.
    static const EntradaCatalogo* entrada(const IdAnexo& anexo);

    // The module, built but not run. Raises ParametroInvalido for
    // parameters no annex accepts and AnnexNotAvailable for an annex that
    // is not in the catalogue.
    std::unique_ptr<ModuloAnexo> cria(const IdAnexo& anexo, const ParametrosPeriodo& parametros,
                                      const EntidadeAnexo& entidade = {}) const;

    // Builds, runs and frees the module. Never raises: a failure to build is
    // told to the user and the error log like a failed run, and answered as
    // Falhou (NaoDisponivel for an annex this program does not compute).
    ResultadoAnexo calcula(const PedidoAnexo& pedido) override;

private:
    ConexoesAnexo m_conexoes;
    AnnexContext m_contexto;
};

} // namespace zuvera::fiscal
