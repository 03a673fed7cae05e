#pragma once

#include <QString>
#include <QStringList>

namespace zuvera::registries {

// The kind of court table a workbook holds, by the choice's index.
enum class TipoPlanilha { Receita = 0, Despesa = 1 };

// The fixed folder the converter writes to: the system's temporary folder.
QString PastaConversor();

// Turns the court's classification workbook of an exercise (sheet "NOVO
// EMENTÁRIO " + year) into the client-dataset XML file the registries and
// generators read: OXBQJ_RECEITAS_<year>.XML or OXBQJ_DESPESAS_<year>.XML,
// with the fields Codigo and Descricao, ordered by Codigo.
class TDMConverteXLSaXML {
public:
    explicit TDMConverteXLSaXML(QString exercicio, QString pastaSaida = PastaConversor());

    // Converts the workbook (".xlsx", or ".xls" of Excel 97-2003) and says so,
    // with the number of rows read and whether filled rows follow the row
    // that ended the table; replaces an older file of the same name only once
    // the new one is complete. A workbook that is not a court table is
    // refused before anything is written, naming the cell: a formula without
    // a value, an error or a date in a code or description, a code that is
    // not digits and points or is longer than 17 characters, a description
    // longer than the field, a code twice, a level in column I after the row
    // that ended the table, a table without any row (which would leave the
    // registries without a code). Raises WorkbookError for a file that is no
    // workbook or passes the reader's limits (a zip bomb, a sheet of too many
    // rows), Erro for the refusals above and a workbook without the
    // exercise's sheet, and ErroArquivo when the file cannot be written.
    void Preencher(const QString& CAMINHOXLS, TipoPlanilha op);

    QStringList listaArquivos; // the files written by the last run
    QString LocalSalvamento;   // full name of the file written

private:
    QString m_exercicio;
    QString m_pastaSaida;
};

} // namespace zuvera::registries
