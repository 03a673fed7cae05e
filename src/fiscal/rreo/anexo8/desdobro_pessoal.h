#pragma once

#include "fiscal/rreo/anexo8/despesa_por_ficha.h"
#include "fiscal/rreo/anexo8/monta_anexo8.h"

#include <map>
#include <memory>
#include <QDate>
#include <QString>
#include <tuple>
#include <vector>

namespace zuvera::dataset {
class Connection;
}

namespace zuvera::fiscal::rreo::anexo8 {

// The split part of the personnel lines for many lines at once: the split
// rows (ANEXO_RREO_08_AUXILIAR) each line's condition selects, by detailed
// element as its statement groups them, with their appropriation; and the
// commitments, liquidations and payments up to the period's end of each
// commitment element, every table read once for all the lines (each line's
// commitment condition a column of its own), matched to the detailed
// elements as the engine's equality matches them. The figures are those of
// the split branch of each line's own statement.
class DesdobroPessoal {
public:
    // `bimestre` "1" to "6": the appropriation changes counted.
    DesdobroPessoal(dataset::Connection& conexao, const QDate& dataFim, const QString& bimestre);
    ~DesdobroPessoal();

    // Whether a line's conditions bind as a whole where its statement
    // splices them and name no table but the split row B, and the
    // commitment Y and its sheet D.
    static bool serve(const DesdobroPorFicha& linha);

    // The template's columns of each line (NPROCESSADA when
    // `comNaoProcessada`), in the lines' order; every line must serve.
    std::vector<DespesaPorFicha::Exatos> calcula(const std::vector<DesdobroPorFicha>& linhas,
                                                 bool comNaoProcessada);

    void prepara(const std::vector<DesdobroPorFicha>& linhas, bool comNaoProcessada);
    DespesaPorFicha::Exatos exatos(const DesdobroPorFicha& linha, bool comNaoProcessada);

private:
    dataset::Connection& m_conexao;
    QDate m_dataFim;
    QString m_bimestre;
    std::map<std::tuple<QString, QString, bool>, DespesaPorFicha::Exatos> m_prontos;
};

} // namespace zuvera::fiscal::rreo::anexo8
