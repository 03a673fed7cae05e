#pragma once

#include "data/interposers.h"
#include "platform/dataset/provider.h"

#include <QString>

// The CSV files the municipality copies into the court's IEGE spreadsheet:
// the multi-year plan's programmes with their indicators, and its actions
// with their goals.
namespace zuvera::registries {

// The chooser's rows, which are also the export dialog's Tag.
enum class RelatorioIege { ProgramasIndicadores = 0, AcoesMetas = 1 };

// The report's name: the dialog's heading and the file's base name.
QString ArquivoDoc(RelatorioIege relatorio);

// The statements, with the parameters :DATA (31 December of the exercise)
// and, for the actions, :ANO (the exercise). From 2026 the programmes and
// indicators come from the plan's newer goal list.
QString SqlProgramasIndicadores(bool desde2026);
QString SqlAcoesMetas();

class TDMExportaRelatorio {
public:
    TDMExportaRelatorio(dataset::Connection& conexao, bool desde2026);

    // Runs the report's statement for the exercise.
    void Abre(RelatorioIege relatorio, int exercicio);
    const QString& ARQUIVO_DOC() const { return m_arquivoDoc; }
    // The file an export into the folder writes (the folder ends in its separator).
    QString Arquivo(const QString& pasta) const { return pasta + m_arquivoDoc + QStringLiteral(".csv"); }

    // Writes the rows into the folder, an existing folder ending in its
    // separator. Says why and writes nothing when there is no row or the
    // file exists already (it is never replaced); a failed write is raised.
    // True when the file was written and the success told.
    bool Exporta(const QString& pasta);

    data::TFDQuery Qr;
    dataset::Provider Dsp;
    data::TClientDataSet Cds;

private:
    bool m_desde2026;
    QString m_arquivoDoc;
};

} // namespace zuvera::registries
