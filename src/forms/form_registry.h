#pragma once

#include <functional>
#include <QString>
#include <QStringList>

class QWidget;

// The forms that the main window opens belong to the subsystems built after
// it; each one registers a factory under the form's component name, and the
// main window creates forms only through this registry. A command whose form
// nobody registered stays disabled.
//
// A subsystem registers its forms in one of its own source files:
//
//     ZUVERA_REGISTRA_FORM(FrmEntidade, TFrmEntidade)
//
// and links zuvera_app_forms. The executable links the subsystems' libraries
// whole, so that these registrations are kept by the linker.
//
// A form opened as a dialog is a QDialog; its result is not read. Forms that
// take the exercise declare a writable property "vAno" (a QString).
namespace zuvera::forms {

// Creates the form with no parent; whoever opens it owns it.
using FabricaForm = std::function<QWidget*()>;

// Registers, or replaces, the factory of a component name.
void RegistraForm(const QString& nome, FabricaForm fabrica);
void RemoveForm(const QString& nome);
// The factory of a component name, compared without regard to case; empty
// when none is registered.
FabricaForm FabricaDoForm(const QString& nome);
bool FormRegistrado(const QString& nome);
QStringList FormsRegistrados();

// Registration by a static object of the subsystem's library.
struct RegistroForm {
    RegistroForm(const QString& nome, FabricaForm fabrica) { RegistraForm(nome, std::move(fabrica)); }
};

// Registers a factory for its own lifetime and restores what was registered
// under the name before (for tests).
class RegistroFormTemporario {
public:
    RegistroFormTemporario(const QString& nome, FabricaForm fabrica);
    ~RegistroFormTemporario();
    RegistroFormTemporario(const RegistroFormTemporario&) = delete;
    RegistroFormTemporario& operator=(const RegistroFormTemporario&) = delete;

private:
    QString m_nome;
    FabricaForm m_anterior;
};

} // namespace zuvera::forms

#define ZUVERA_REGISTRA_FORM(nome, Classe)                                                                   \
    namespace {                                                                                              \
    const ::zuvera::forms::RegistroForm registro_##nome(QStringLiteral(#nome),                               \
                                                        []() -> QWidget* { return new Classe(); });          \
    }
