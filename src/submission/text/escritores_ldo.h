#pragma once

#include "submission/text/gerador_base.h"

#include <QStringList>
#include <vector>

// The yearly files of the budget guidelines law's annexes, "ANEXO29" ...
// "ANEXO36" (there is no annex 34), one table of the suite each, read for
// the exercise and written in line-code order.
namespace zuvera::texto {

// One annex's file: its frame prefix, the table, the detail's values after
// the line code, its blank filler and the line codes the court renumbers.
struct AnexoLdo {
    OpcaoArquivo opcao;
    const char* prefixo; // "A29_"
    const char* tabela;  // "LDO_META"
    const char* pacote;  // "LDOMETAS.XML": the rows of exercises up to 2013
    std::vector<const char*> valores;
    int brancosDetalhe;
    std::vector<std::pair<int, int>> codigos; // stored COD -> written code
};

const std::vector<AnexoLdo>& anexosLdo();

// The writer of one annex of the table above.
void GeraAnexoLdo(const AnexoLdo& anexo, TDmGerarArquivosBase& g, ListaArquivos& lstArqs);

// The code the court expects for a stored line code in exercise `ano`
// (renumbered from 2024).
int CodigoLinhaLdo(const AnexoLdo& anexo, int codigo, int ano);

// Up to this exercise the rows are the packet of the database's folder.
constexpr int kUltimoAnoPacotesLdo = 2013;

// Detail records of every annex, and the header and trailer of annex 29,
// whose three lines have lengths of their own.
std::vector<TipoRegistro> tiposLdo();

// The statements of the writers (schema tests).
QStringList instrucoesLdo();

} // namespace zuvera::texto
