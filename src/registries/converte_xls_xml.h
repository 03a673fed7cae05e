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

    // Converts the workbook and says so; replaces an older file of the same
    // name only once the new one is complete. Raises WorkbookError for a
    // file that is no XLSX workbook, Erro for a workbook without the
    // exercise's sheet and ErroArquivo when the file cannot be written.
    void Preencher(const QString& CAMINHOXLS, TipoPlanilha op);

    QStringList listaArquivos; // the files written by the last run
    QString LocalSalvamento;   // full name of the file written

private:
    QString m_exercicio;
    QString m_pastaSaida;
};

} // namespace zuvera::registries
