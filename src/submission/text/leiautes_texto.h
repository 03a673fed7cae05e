#pragma once

#include "submission/text/registro_texto.h"

#include <QString>
#include <vector>

// The court's text files and the registry of every record type of both
// generators (up to 2023 and from 2024). A record type is found by name and
// exercise: a layout year is the base table plus the changes of each later
// year up to it.
namespace zuvera::texto {

// The frame of one file: its name, record length, header and trailer.
struct LeiauteArquivo {
    QString prefixo;         // "A03_"; the header's stem starts with it
    QString nomeFixo;        // "ANEXO29": files named without year and period
    bool semSublinhado;      // "A09" + year + period: the file name drops the "_"
    int comprimento;         // of every record, line end not counted
    QString tipoCabecalho;   // "0"; "00" for annex 12
    bool periodoNoCabecalho; // year and period once more after the stem (not PES_)
    QString tipoRodape;      // "9"; "10" annex 6, "99" annex 12
    bool semQuebraFinal;     // the trailer ends the file without CR LF (A1R_)

    // The stem of the file name and error log ("A03_202402", "A09202402", "ANEXO29").
    QString radical(const QString& ano, const QString& bimestre) const;
    // The stem the header carries ("A09_202402", "A29_202406").
    QString radicalCabecalho(const QString& ano, const QString& bimestre) const;
    QString nomeCabecalho() const { return prefixo + u' ' + tipoCabecalho; }
    QString nomeRodape() const { return prefixo + u' ' + tipoRodape; }
};

const std::vector<LeiauteArquivo>& leiautesArquivos();
// The file of this prefix ("A03_", "A29_"); raises std::logic_error for an unknown one.
const LeiauteArquivo& leiauteArquivo(const QString& prefixo);

// Record types that take effect from an exercise on.
struct TiposDoAno {
    int ano;
    std::vector<TipoRegistro> tipos;
};

class TabelaRegistros {
public:
    static const TabelaRegistros& instancia();

    explicit TabelaRegistros(std::vector<TiposDoAno> anos);

    // The record type of that name for the exercise: the latest table up to
    // it that declares it. Raises std::logic_error when none does.
    const TipoRegistro& tipo(const QString& nome, int ano) const;
    // Every declared record type of every year.
    std::vector<const TipoRegistro*> todos() const;

private:
    std::vector<TiposDoAno> m_anos; // by year
};

// The header and trailer record types of every file, from the frame table.
std::vector<TipoRegistro> tiposMoldura();
// The trailer record type of a file's frame.
TipoRegistro registroRodape(const LeiauteArquivo& arquivo);

} // namespace zuvera::texto
