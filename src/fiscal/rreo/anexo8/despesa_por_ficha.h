#pragma once

#include "fiscal/rreo/anexo8/monta_anexo8.h"
#include "fiscal/soma_exata.h"

#include <map>
#include <memory>
#include <QDate>
#include <QString>
#include <QStringList>
#include <tuple>
#include <vector>

namespace zuvera::dataset {
class Connection;
}

namespace zuvera::fiscal::rreo::anexo8 {

// The figures of the expense template for many lines at once. The lines'
// sheet conditions are evaluated once per distinct combination of the
// columns they test; the appropriation changes are read once for the run;
// the commitments of the sheets some line selects are read once for the
// lines, grouped by the sheet and the commitment columns the conditions
// test, each group with its liquidations and payments and with the marks
// of the commitment conditions that are not the sheets' own. Each line
// takes the sums of the sheets and groups it selects, added exactly. The
// figures are those of each line's own statement.
class DespesaPorFicha {
public:
    // Per line: the template's columns by their upper-case names, as read
    // and as the exact sums they are read from.
    using Valores = std::map<QString, double>;
    using Exatos = std::map<QString, SomaExata>;
    static Valores valoresDe(const Exatos& exatos);

    DespesaPorFicha(dataset::Connection& conexao, const QDate& dataFim);

    // The columns DOT_INICIAL, DOT_ATUAL, DEMP_ACUMULADA, DLIQ_ACUMULADA,
    // DPAG_ACUMULADA, and NPROCESSADA when `comNaoProcessada`, of each line,
    // in the lines' order.
    std::vector<Valores> calcula(const std::vector<CondicoesPorFicha>& linhas, bool comNaoProcessada);
    std::vector<Exatos> calculaExatos(const std::vector<CondicoesPorFicha>& linhas, bool comNaoProcessada);

    // Computes the lines ahead of the sections that ask for them, all in
    // the same statements.
    void prepara(const std::vector<CondicoesPorFicha>& linhas, bool comNaoProcessada);
    // A line's columns: as prepared, or computed now.
    Valores valores(const CondicoesPorFicha& linha, bool comNaoProcessada);
    Exatos exatos(const CondicoesPorFicha& linha, bool comNaoProcessada);

    // The commitment columns (alias Y) the conditions test, FICHA first.
    static QStringList colunasDoEmpenho(const std::vector<CondicoesPorFicha>& linhas);

private:
    struct Alteracoes;
    const Alteracoes& alteracoes();

    dataset::Connection& m_conexao;
    QDate m_dataFim;
    std::shared_ptr<Alteracoes> m_alteracoes;
    std::map<std::tuple<QString, QString, QString, bool>, Exatos> m_prontos;
};

} // namespace zuvera::fiscal::rreo::anexo8
