#pragma once

#include "data/interposers.h"
#include "platform/ui/dialog_service.h"
#include "registries/tela.h"

#include <initializer_list>
#include <QList>
#include <QStringList>

// What the mapping registries share: each gives rows of the suite a court
// code, typed into an always-editable grid beside the court's own table, and
// writes every posted row at once.
namespace zuvera::registries {

// A court code and its description, as the memos beside the grids list them.
struct CodigoTribunal {
    const char* codigo;
    const char* descricao; // empty where the screen lists the code alone
};
bool ContemCodigo(const QList<CodigoTribunal>& codigos, const QString& codigo);
// "code     description", or the code alone without a description.
QString LinhaCodigo(const CodigoTribunal& codigo);
QStringList LinhasCodigos(const QList<CodigoTribunal>& codigos);

// Each post goes to the database at once, in a transaction of its own; a
// refused row is explained through TraduzErroBanco and stays logged for the
// next apply.
void GravaAoPostar(dataset::ClientDataSet& cds);

// Posts each table's row being edited and writes what is logged, in order.
// False while a row is refused, by its check (which told why) or by the
// database: the screen then stays open with the row.
bool GravaPendentes(std::initializer_list<dataset::ClientDataSet*> tabelas);

// A court code typed short is written back zero-padded to its digits ("7" is
// "07"); a blank value is left as it is.
void CompletaComZeros(dataset::Field& campo, int digitos);

// Gives the current row the value and posts it, unless it holds it already.
void GravaCampo(dataset::DataSet& ds, const QString& campo, const QVariant& valor);

// Opens the dataset unless it is open.
void Abre(dataset::DataSet& ds);

// The rows of a dataset go by without the grids following each one, and they
// are shown again however the loop ends.
class SemPintura {
public:
    explicit SemPintura(dataset::DataSet& ds)
        : m_ds(ds) {
        m_ds.disableControls();
    }
    ~SemPintura() { m_ds.enableControls(); }
    SemPintura(const SemPintura&) = delete;
    SemPintura& operator=(const SemPintura&) = delete;

private:
    dataset::DataSet& m_ds;
};

// The message of a court table that cannot be read.
QString MensagemAtualizarTabelas();

// Loads the court's table of that name for an automatic relation: the file in
// the table-definitions folder or, once the listing has taken it into the
// file store, the store's copy. False, after MensagemAtualizarTabelas in a
// box of `tipo`, when neither can be read or it has no codigo field.
bool CarregaTabelaTribunal(dataset::DataSet& cds, const QString& nomeArquivo, ui::DialogType tipo);

// The court table listed beside a grid, through the file store (which takes
// the disk file in).
void CarregaListagem(dataset::DataSet& cds, const QString& nomeArquivo);

// The codigo of every row of a court table, in file order.
QStringList CodigosTribunal(dataset::DataSet& tabela);

// A mapping registry's screen: its controls, and the wait form an automatic
// relation shows while it runs.
template <typename Controle> class TelaRelacionamento : public Tela<Controle> {
public:
    virtual void aguarde(bool mostra) = 0;
};

// Lets the screen draw what is pending before a question or a long run.
void ProcessaMensagens();

} // namespace zuvera::registries
