/*
 * Keeps one process-wide list of generator factories and picks from it by document and exercise.
 * Registrations are appended and lookups walk the list backwards, which is how the latest one
 * wins. Nothing here locks the list, so registering must not overlap with lookups on another
 * thread.
 */
#include "submission/xml/registro_geradores.h"

#include <climits>
#include <vector>

namespace zuvera::xml {

namespace {

struct Registro {
    DocumentoEnvio documento;
    int primeiro;
    int ultimo;
    FabricaGeradorXML fabrica;
};

// Built on the first call, so a registration made during static initialisation elsewhere still
// finds a constructed list.
std::vector<Registro>& registros() {
    static std::vector<Registro> lista;
    return lista;
}

} // namespace

QString NomeDocumento(DocumentoEnvio documento) {
    switch (documento) {
    case DocumentoEnvio::PPA:
        return QStringLiteral("PPA");
    case DocumentoEnvio::LDO:
        return QStringLiteral("LDO");
    case DocumentoEnvio::LOA:
        return QStringLiteral("LOA");
    case DocumentoEnvio::CreditoSuplementar:
        return QStringLiteral("Crédito Suplementar");
    case DocumentoEnvio::CreditoEspecial:
        return QStringLiteral("Crédito Especial");
    case DocumentoEnvio::CreditoExtraordinario:
        return QStringLiteral("Crédito Extraordinário");
    case DocumentoEnvio::ContasAnuais:
        return QStringLiteral("Contas Anuais");
    }
    return {};
}

void RegistraGeradorXML(DocumentoEnvio documento, int primeiro, int ultimo, FabricaGeradorXML fabrica) {
    registros().push_back({documento, primeiro, ultimo, std::move(fabrica)});
}

void RegistraGeradorXML(DocumentoEnvio documento, FabricaGeradorXML fabrica) {
    RegistraGeradorXML(documento, INT_MIN, INT_MAX, std::move(fabrica));
}

FabricaGeradorXML GeradorXMLDoExercicio(DocumentoEnvio documento, int exercicio) {
    const std::vector<Registro>& lista = registros();
    // With 2020 to 2025 registered first and 2024 to 2024 later, exercise 2024 gets the second
    // factory and 2023 the first.
    for (auto r = lista.rbegin(); r != lista.rend(); ++r) {
        if (r->documento == documento && exercicio >= r->primeiro && exercicio <= r->ultimo)
            return r->fabrica;
    }
    return {};
}

struct RegistroGeradoresTemporario::Guardado {
    std::vector<Registro> lista;
};

RegistroGeradoresTemporario::RegistroGeradoresTemporario()
    : m_guardado(std::make_unique<Guardado>()) {
    m_guardado->lista.swap(registros());
}

// Swapping back drops whatever was registered meanwhile; nested instances must end in reverse
// order.
RegistroGeradoresTemporario::~RegistroGeradoresTemporario() {
    registros().swap(m_guardado->lista);
}

} // namespace zuvera::xml
