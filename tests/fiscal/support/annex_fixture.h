#pragma once

#include "fiscal/annex_context.h"
#include "platform/report/report_service.h"
#include "platform/ui/dialog_recorder.h"

#include <map>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace zuvera::dataset {
class Connection;
}

// What every annex test sets up: the client's rows, the context that
// records what the user was shown and what went to the error log, a row the
// database refuses, and the stored rows read back.
namespace zuvera::test::fiscal {

// CADCLI of the exercise, PARAMSTN (typed previous exercise off, no coat of
// arms), and the two entities: the city hall (1) and the pension fund (8).
void insereCliente(dataset::Connection& conexao, int exercicio, const QString& uf = QStringLiteral("SC"));

// The dialogs, the report previews and the error log of a run.
struct RegistroAnexo {
    ui::DialogRecorder dialogs;
    report::RecordingReportService relatorios;
    QStringList erros;

    zuvera::fiscal::AnnexContext contexto();
};

// Makes the database refuse to insert into `tabela` a row that meets
// `condicao` (on NEW), with the text `texto`, as a failing save would.
void recusaLinha(dataset::Connection& conexao, const QString& tabela, const QString& condicao,
                 const QString& texto = QStringLiteral("linha recusada"));

// The stored rows a statement returns, by CODIGO, each as its columns.
std::map<int, QVariantMap> linhasGravadas(dataset::Connection& conexao, const QString& sql,
                                          const QVariantMap& params = {});

// The text of a PDF as `pdftotext -layout` lays it out; empty when it fails.
QString pdfText(const QString& pdfPath);

} // namespace zuvera::test::fiscal
