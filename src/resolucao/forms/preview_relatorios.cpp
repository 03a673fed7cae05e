/*
 * Gives callers one shared report service, a local static built on the first call, and reads the
 * exports' author from the settings afresh each time.
 */
#include "resolucao/forms/preview_relatorios.h"

#include "data/funcoes.h"
#include "data/zuvera_settings.h"
#include "platform/report/preview/report_preview.h"

namespace zuvera::resolucao {

report::ReportService& PreviewRelatorios() {
    static report::PreviewReportService servico(
        nullptr,
        report::PreviewReportService::Callbacks{
            [](const QString& titulo, const QString& filtro, const QString& proposta) {
                // When the dialog returns no path, the service receives an empty QString.
                return ui::dialogService().askSaveFile({titulo, filtro, proposta}).value_or(QString());
            },
            [](const QString& mensagem) { MostraAviso(mensagem, 0); }});
    return servico;
}

QString AutorRelatorios() {
    return ZuveraSettings::load().exportAuthor();
}

} // namespace zuvera::resolucao
