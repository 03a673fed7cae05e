#pragma once

#include "platform/dataset/connection.h"
#include "platform/dataset/dataset.h"
#include "platform/report/row_source.h"

#include <functional>
#include <memory>
#include <QList>
#include <QString>

// The statements of the resolution 073/2018 menu, row by row, and the report
// modules that print them. Each report module registers a factory under its
// class name; the menu creates a module for one print and frees it after.
namespace zuvera::report {
class ReportService;
}

namespace zuvera::resolucao {

// What a row of the menu does when clicked.
enum class AcaoLinha {
    Aviso,     // a message that names where the statement is printed
    Quadro02,  // the unpaid-commitments dialog at 31 December
    Modulo,    // a report module
    Quadro06,  // a report module that needs the stored RREO annex 8
    Modelo20,  // a report module chosen by the exercise
    Form,      // a screen of its own, shown modally
    Separador, // nothing
    Modelo23,  // the unpaid-commitments dialog at a chosen date
};

struct LinhaMenu {
    QString demonstrativo; // first column
    QString descricao;     // second column
    AcaoLinha acao;
    QString nome;                // the module's class or the form's component name
    bool entidadesAntes = false; // asks for the entities before printing
    bool aguarde = false;        // shows the wait form while printing
    bool conexao = true;         // the module gets the current connection
};

// The 22 rows, in the menu's order (row 13 is the separator).
const QList<LinhaMenu>& LinhasMenu();

// A row's description with the exercise in place of "20XX" and "31/12/AAAA";
// unchanged while the exercise is unknown.
QString DescricaoNoExercicio(const QString& descricao, const QString& exercicio);

// Rows from 0 to this one get the printed mark after their action.
constexpr int kUltimaLinhaMarcada = 14;

// The Modelo 20 module of an exercise: one up to 2025, another from 2026.
QString ModuloModelo20(int exercicio);

// The stored packet Quadro 06 is printed from.
inline constexpr char16_t kPacoteAnexo08[] = u"RREO_ANEXO08.XML";

// What a report module gets from the menu before it prints.
struct ContextoModulo {
    dataset::Connection* _Conexao = nullptr;     // the current exercise's connection
    QString _Exercicio;                          // four digits
    report::ReportService* relatorios = nullptr; // where the report is shown
    QString autor;                               // of the exports
};

// The context's connection, else DM->Conexao, where the modules' queries are
// attached by design.
dataset::Connection& ConexaoDoModulo(const ContextoModulo& contexto);

class ModuloDemonstrativo {
public:
    virtual ~ModuloDemonstrativo() = default;
    // Prints for the entities "1,3"; modules without an entity filter get an
    // empty list. Shows the report preview and returns when it is closed.
    virtual void Imprimir(const QString& AListaEmpresa) = 0;
};

// A dataset's rows as a report section reads them, from its first.
class LinhasDoDataSet : public report::RowSource {
public:
    explicit LinhasDoDataSet(dataset::DataSet& ds)
        : m_ds(ds) {}
    QStringList fieldNames() const override;
    void first() override { m_ds.first(); }
    void next() override { m_ds.next(); }
    bool eof() const override { return m_ds.eof(); }
    QVariant value(const QString& field) const override;
    bool isEmpty() const override { return !m_ds.active() || m_ds.isEmpty(); }

private:
    dataset::DataSet& m_ds;
};

// An entity list as the menu hands it ("1,3", blank for none) turned into
// whole numbers for an SQL IN list; anything else raises the program's
// error, so that no other text reaches a statement.
QString ListaEmpresasValida(const QString& AListaEmpresa);

using FabricaModulo = std::function<std::unique_ptr<ModuloDemonstrativo>(const ContextoModulo&)>;

// Registers, or replaces, the factory of a module's class name.
void RegistraModulo(const QString& nome, FabricaModulo fabrica);
void RemoveModulo(const QString& nome);
// Empty when no module of that name is registered.
FabricaModulo FabricaDoModulo(const QString& nome);

struct RegistroModulo {
    RegistroModulo(const QString& nome, FabricaModulo fabrica) { RegistraModulo(nome, std::move(fabrica)); }
};

class TM23;

// The factory of the unpaid-commitments relation; without one registered the
// dialog prints with TM23 itself.
using FabricaTM23 = std::function<std::unique_ptr<TM23>()>;
void RegistraTM23(FabricaTM23 fabrica);
FabricaTM23 FabricaDoTM23();

} // namespace zuvera::resolucao

// Registers a module class constructed from a ContextoModulo.
#define ZUVERA_REGISTRA_MODULO(Classe)                                                                       \
    namespace {                                                                                              \
    const ::zuvera::resolucao::RegistroModulo                                                                \
        registroModulo_##Classe(QStringLiteral(#Classe),                                                     \
                                [](const ::zuvera::resolucao::ContextoModulo& contexto)                      \
                                    -> std::unique_ptr<::zuvera::resolucao::ModuloDemonstrativo> {           \
                                    return std::make_unique<Classe>(contexto);                               \
                                });                                                                          \
    }
