#include "forms/form_registry.h"

#include <QMap>

namespace zuvera::forms {

namespace {

// Keyed by the lower-case name; built on first use, so that registrations
// from other libraries' static objects never meet an unconstructed map.
QMap<QString, FabricaForm>& registro() {
    static QMap<QString, FabricaForm> fabricas;
    return fabricas;
}

QString chave(const QString& nome) {
    return nome.toLower();
}

} // namespace

void RegistraForm(const QString& nome, FabricaForm fabrica) {
    if (fabrica)
        registro().insert(chave(nome), std::move(fabrica));
    else
        registro().remove(chave(nome));
}

void RemoveForm(const QString& nome) {
    registro().remove(chave(nome));
}

FabricaForm FabricaDoForm(const QString& nome) {
    return registro().value(chave(nome));
}

bool FormRegistrado(const QString& nome) {
    return registro().contains(chave(nome));
}

QStringList FormsRegistrados() {
    return registro().keys();
}

RegistroFormTemporario::RegistroFormTemporario(const QString& nome, FabricaForm fabrica)
    : m_nome(nome)
    , m_anterior(FabricaDoForm(nome)) {
    RegistraForm(nome, std::move(fabrica));
}

RegistroFormTemporario::~RegistroFormTemporario() {
    RegistraForm(m_nome, std::move(m_anterior));
}

} // namespace zuvera::forms
