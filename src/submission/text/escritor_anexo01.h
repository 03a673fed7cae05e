#pragma once

#include "platform/dataset/client_dataset.h"
#include "platform/dataset/dataset.h"
#include "submission/text/gerador_base.h"

#include <array>
#include <map>
#include <QStringList>
#include <vector>

// The court's annex 01 of the bimester: the expense file "A1D_" (budget
// execution by full expense classification, with its programmes, projects
// and activities, budget units and the contingency reserve) and the revenue
// file "A1R_" (the resource sources in use, execution by court revenue code
// with the deductions, and the totals). Both read the budget tables.
namespace zuvera::texto {

void GeraAnexo01Despesa(TDmGerarArquivosBase& g, ListaArquivos& lstArqs);
void GeraAnexo01Receita(TDmGerarArquivosBase& g, ListaArquivos& lstArqs);

// The detail records of both files (headers and trailers come from the frame).
std::vector<TipoRegistro> tiposAnexo01();
// The records of the older layout that change from exercise `ano` on (its
// first year: those it starts with).
std::vector<TipoRegistro> tiposAnexo01Anteriores(int ano);

// "1" + "500" + "0001": use, group (three digits) and code (four digits) of
// a resource source, a missing part counting as 0.
QString TextoFonte(const QString& uso, const QString& grupo, const QString& codigo);

// The writers' statements for the run's current filter (schema tests).
QStringList instrucoesAnexo01(TDmGerarArquivosBase& g);

// The lists of the expense file for filter `filtro`: the expense lines'
// keys (without their court code), the programmes, the projects and the
// units, each with the rows and in the order of its statement of
// instrucoesListasDespesa. They are built from one grouped read of the
// budget lines, one of the carried commitments and one of the units'
// table; each list's distinct rows are ordered as the engine orders them
// (texts by their bytes in the code page, trailing blanks not counted and
// a text before the longer ones it begins, nulls first).
class ListasDespesa {
public:
    ListasDespesa(TDmGerarArquivosBase& g, const QString& filtro);
    dataset::ClientDataSet chaves, programas, projetos, unidades;
};

// The statements whose rows ListasDespesa builds, in its order.
QStringList instrucoesListasDespesa(TDmGerarArquivosBase& g);

// The execution of the expense lines of the bimester, read in one pass over
// the budget lines of filter `filtro`: a line's amounts are the sums of the
// budget lines of its key (class, source, unit, court function and
// subfunction, programme and project, compared as the engine compares
// them), zero when it has none.
class ExecucaoPorChave {
public:
    // Initial and updated appropriation, committed in the bimester and the
    // exercise, liquidated in the bimester and the exercise, paid.
    using Valores = std::array<double, 7>;

    ExecucaoPorChave(TDmGerarArquivosBase& g, const QString& filtro);
    // The line of the key in the current row of `chaves` (its columns
    // CATEC, FONINDUSO, FONGRUPO, FONCODIGO, CODLO, FUNCAO, SUBFUNCAO,
    // PROGRAMA and PROJATIV).
    Valores daChave(const dataset::DataSet& chaves) const;

private:
    using Somas = std::array<qint64, 7>;
    std::map<QStringList, Somas> m_somas;
    // Amounts that are not NUMERIC with two decimals (a database of other
    // types) are left to each line's own statement, which sums and casts them.
    bool m_exato = true;
    TDmGerarArquivosBase* m_gerador;
    QString m_filtro;
};

// One expense line's execution by its own statement, for key `chaves`
// (the reference of the one-pass read).
ExecucaoPorChave::Valores ExecucaoDaChave(TDmGerarArquivosBase& g, const QString& filtro,
                                          const dataset::DataSet& chaves);

} // namespace zuvera::texto
