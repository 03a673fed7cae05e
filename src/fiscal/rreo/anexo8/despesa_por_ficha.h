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

// The figures of the expense template for many lines at once. Each table
// (appropriation changes, commitments, liquidations, payments) is read once
// for the run, grouped by the sheet and the commitment columns the lines'
// conditions test; each section's lines then have their conditions
// evaluated on the sheets and on those groups, in one statement each, and
// take the sums of the groups they select, added exactly. The figures are
// those of each line's own statement.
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
    struct Somas;
    struct Alteracoes;
    const Somas& somas(const QStringList& colunas);
    const Alteracoes& alteracoes();

    dataset::Connection& m_conexao;
    QDate m_dataFim;
    std::map<QStringList, std::shared_ptr<Somas>> m_somas;
    std::shared_ptr<Alteracoes> m_alteracoes;
    std::map<std::tuple<QString, QString, QString, bool>, Exatos> m_prontos;
};

} // namespace zuvera::fiscal::rreo::anexo8
