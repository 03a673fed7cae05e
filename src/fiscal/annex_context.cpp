#include "fiscal/annex_context.h"

#include "platform/dataset/database_error.h"
#include "platform/ui/dialog_service.h"

namespace zuvera::fiscal {

void mostraErro(const AnnexContext& context, const std::exception& error)
{
    if (context.mostraErro) {
        context.mostraErro(error);
        return;
    }
    const auto* db = dynamic_cast<const dataset::DatabaseError*>(&error);
    const QString text = db ? db->text() : QString::fromUtf8(error.what());
    ui::DialogMessage message;
    message.type = ui::DialogType::Error;
    message.caption = QStringLiteral("Erro");
    message.text = text;
    ui::dialogService().show(message);
}

} // namespace zuvera::fiscal
