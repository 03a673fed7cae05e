#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <QHash>
#include <QString>

namespace zuvera::report {
class ReportService;
}

namespace zuvera::dataset {
class Connection;
}

namespace zuvera::fiscal {

struct ClientesLidos;

// What an annex module needs from whoever creates it, besides its run
// parameters: the client's facts that are not in its database's CADCLI, where
// its report goes, and where its errors go. The generators' core, above
// fiscal, fills it from the global data module; a screen that runs an annex
// fills its own.
struct AnnexContext {
    int empresa = 0;                             // client's company number: the signatories' row
    report::ReportService* relatorios = nullptr; // needed only to print
    QString autor;                               // author written into exports
    // Shows an error of the computation to the user, translated
    // (TraduzErroBanco); without one the text is shown as an error box.
    std::function<void(const std::exception&)> mostraErro;
    // The caller's error log (a generator's file log); optional.
    std::function<void(const QString&)> registraErro;
    // Development switch of the annexes that compute extra sections while
    // their rules are being checked (annex 8's consortium expenses); off in
    // every normal run.
    bool depuradorAtivo = false;
    // The exercise's data folder, where settings packets may wait as disk
    // files to be taken in; empty takes none in.
    QString pastaDados;
    // The installation's photos folder, where the reports' coat of arms may
    // be found when the client record has none; empty: none from there.
    QString pastaFotos;
    // The client's facts of each database, read once for all the modules
    // of one run (FabricaAnexos gives its modules one); none: each module
    // reads them.
    std::shared_ptr<ClientesLidos> clientes;
};

// Shows an error through the context's translator, or as an error box.
void mostraErro(const AnnexContext& context, const std::exception& error);

// The text of an error for a status or an error log: the server's full text
// for a database error.
QString textoErro(const std::exception& error);

// The client row's facts every annex reads from its own database.
struct DadosCliente {
    int ano = 0;  // MEXER
    QString uf;   // EST
    QString nome; // CLNT1
};
DadosCliente leDadosCliente(dataset::Connection& connection);

// By database path.
struct ClientesLidos {
    QHash<QString, DadosCliente> porBanco;
};

} // namespace zuvera::fiscal
