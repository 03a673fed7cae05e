/*
 * Reads the client's facts from a database and words errors for the user, shown through the
 * context's own callback when it has one and in a dialog box otherwise.
 */
#include "fiscal/annex_context.h"

#include "platform/dataset/database_error.h"
#include "platform/dataset/query.h"
#include "platform/ui/dialog_service.h"

namespace zuvera::fiscal {

void mostraErro(const AnnexContext& context, const std::exception& error) {
    if (context.mostraErro) {
        context.mostraErro(error);
        return;
    }
    ui::DialogMessage message;
    message.type = ui::DialogType::Error;
    message.caption = QStringLiteral("Erro");
    message.text = textoErro(error);
    ui::dialogService().show(message);
}

QString textoErro(const std::exception& error) {
    // Needs the reference to the thrown object itself: a copy sliced to std::exception would fail
    // the cast and lose the server's text.
    const auto* db = dynamic_cast<const dataset::DatabaseError*>(&error);
    return db ? db->text() : QString::fromUtf8(error.what());
}

DadosCliente leDadosCliente(dataset::Connection& connection) {
    dataset::Query cliente(connection);
    cliente.setSql(QStringLiteral("select mexer, est, CLNT1 from cadcli"));
    cliente.open();
    // A MEXER that is not a whole number gives year 0.
    return {cliente.fieldByName(u"MEXER").asString().toInt(), cliente.fieldByName(u"EST").asString(),
            cliente.fieldByName(u"CLNT1").asString()};
}

} // namespace zuvera::fiscal
