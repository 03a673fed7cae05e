#pragma once

#include "platform/report/row_source.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

// The workbook the resolution's statements of procurement, contracts,
// minutes and the warehouse map write beside their report: a title, bold
// caption rows, then one row per line with every value written as text, so
// that the court's reader sees exactly the Brazilian texts of the report.
namespace zuvera::resolucao {

// How a column's value becomes its cell's text.
enum class RegraValor {
    Texto,     // the field's text: dates dd/MM/yyyy (a time only when not midnight), numbers shortest with a
               // comma
    Valor,     // an amount "#,###,##0.00" (1.234,56); null gives "0,00"
    NumeroAno, // "campo/campoAno" when either is not empty, else empty
    Vazio,     // nothing (a column with no source)
};

struct ColunaPlanilha {
    QString legenda;       // caption of the first caption row
    QString legenda2 = {}; // caption of the second caption row, when there is one
    QString campo = {};
    RegraValor regra = RegraValor::Texto;
    QString campoAno = {}; // NumeroAno: the year after the "/"
    int limite = 21;       // caption wrap limit
    int limite2 = 21;      // second caption's wrap limit
};

struct LayoutPlanilha {
    QString arquivo; // file name inside the output folder
    QString aba;     // sheet name
    QString titulo;
    int colunaTitulo = 0;      // zero-based column of the title in row 1
    int linhasLegenda = 1;     // caption rows from row 3 (1 or 2)
    int colunasFormatadas = 0; // text-formatted cells of each data row (at least the columns written)
    QList<ColunaPlanilha> colunas;
    QMap<int, double> larguras = {}; // zero-based column -> width; the others fit their content
};

// A caption broken into lines no longer than `limite` where it can be: each
// line ends after the last blank, hyphen or tab among its first `limite`
// characters, and the lines are joined by a line feed. A caption without
// such a character there stays as it is.
QString QuebraLegenda(const QString& legenda, int limite);

// A field's value as the workbook shows it under the rule.
QString TextoValor(const QVariant& valor, RegraValor regra);

// The output folder and the file name with one separator between them.
QString CaminhoPlanilha(const QString& pasta, const QString& arquivo);

// Writes the workbook of the rows into the folder, replacing a file of the
// same name, and returns its path. Raises the program's error, naming the
// file, when it cannot be written; an older file then stays as it was.
QString GravaPlanilha(const LayoutPlanilha& layout, report::RowSource& linhas, const QString& pasta,
                      const QString& autor);

// The closing message of an export: "Arquivo Excel exportado com sucesso!",
// then the file's name and the folder it was saved in.
QString TextoPlanilhaExportada(const QString& caminho);

// GravaPlanilha followed by its closing message; on a failure the message
// says why and false is returned.
bool ExportaPlanilha(const LayoutPlanilha& layout, report::RowSource& linhas, const QString& pasta,
                     const QString& autor);

} // namespace zuvera::resolucao
