#pragma once

#include "submission/xml/gerador_xml.h"

#include <functional>
#include <memory>
#include <QString>

namespace zuvera {
class TDM;
}

// The generators the XML drivers run, registered by the program at its start
// (each document's library registers its own), so that the drivers reach
// every document without depending on its library.
namespace zuvera::xml {

// The documents of the chooser, in the order a run writes them.
enum class DocumentoEnvio {
    PPA,
    LDO,
    LOA,
    CreditoSuplementar,
    CreditoEspecial,
    CreditoExtraordinario,
    ContasAnuais,
};

// The document's name in the driver's messages ("Crédito Especial").
QString NomeDocumento(DocumentoEnvio documento);

// One generator as a driver runs it: the contract's inputs and events, its
// generating routine and, for the LDO, its check of the LDO tables (0 when
// complete, 7 when the RPPS table lacks its row, another value for the risks
// table).
struct GeradorEnvio {
    std::unique_ptr<TGeradorXML> gerador;
    std::function<QString()> gera;
    std::function<int()> verificaLDO;
};

using FabricaGeradorXML = std::function<GeradorEnvio(TDM& dm)>;

// Registers the generator of a document for the exercises `primeiro` to
// `ultimo`, both included; a later registration covering an exercise takes
// it over. A driver gives an exercise that is not a number as 0.
void RegistraGeradorXML(DocumentoEnvio documento, int primeiro, int ultimo, FabricaGeradorXML fabrica);
// Every exercise.
void RegistraGeradorXML(DocumentoEnvio documento, FabricaGeradorXML fabrica);

// The factory of the document's generator for the exercise; empty when none
// is registered.
FabricaGeradorXML GeradorXMLDoExercicio(DocumentoEnvio documento, int exercicio);

// A generator of class G, created on the data module, with its routine.
template <class G> FabricaGeradorXML FabricaGerador(QString (G::*rotina)()) {
    return [rotina](TDM& dm) {
        auto gerador = std::make_unique<G>(dm);
        G* g = gerador.get();
        return GeradorEnvio{std::move(gerador), [g, rotina] { return (g->*rotina)(); }, {}};
    };
}

// The same for an LDO generator, with its check of the LDO tables.
template <class G> FabricaGeradorXML FabricaGeradorLDO(int (G::*verifica)(), QString (G::*rotina)()) {
    return [verifica, rotina](TDM& dm) {
        auto gerador = std::make_unique<G>(dm);
        G* g = gerador.get();
        return GeradorEnvio{std::move(gerador), [g, rotina] { return (g->*rotina)(); },
                            [g, verifica] { return (g->*verifica)(); }};
    };
}

// Empties the registry for its own lifetime and restores it after (tests).
class RegistroGeradoresTemporario {
public:
    RegistroGeradoresTemporario();
    ~RegistroGeradoresTemporario();
    RegistroGeradoresTemporario(const RegistroGeradoresTemporario&) = delete;
    RegistroGeradoresTemporario& operator=(const RegistroGeradoresTemporario&) = delete;

private:
    struct Guardado;
    std::unique_ptr<Guardado> m_guardado;
};

} // namespace zuvera::xml
