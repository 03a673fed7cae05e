/*
 * Builds a TdmQuadro4 module for the length of one call and writes the section from its datasets.
 * Five plain lists go through ContasQuadro04, while the unpaid commitments are written inline
 * because they nest units inside years. Both paths take their three amounts from ValoresQuadro04.
 * Lists without rows leave no element behind.
 */
#include "resolucao/quadro04.h"

#include "data/global_data.h"
#include "platform/dataset/field.h"
#include "submission/xml/contas_anuais/gerador_contas_anuais.h"
#include "submission/xml/contas_anuais/quadros.h"

#include <memory>
#include <QSet>

// Section quadro04: the extra-budget balances applied in advances and other
// values, and the origins of the floating debt (unpaid commitments by year
// of origin and unit, deposits, treasury debts, other obligations), each
// with its balance from the previous exercise, its additions and its
// write-offs. The figures are those of the printed quadro 4 statement.
namespace zuvera::xml {

namespace {

QString texto(const dataset::DataSet& ds, QStringView campo) {
    return ds.fieldByName(campo).asString();
}

} // namespace

// Reads the current row only and does not move the cursor, so the caller keeps control of its
// loop. The dataset must carry INICIAL, INCRICAO and BAIXA under exactly these names.
void TdmXML_Contas_Anuais::ValoresQuadro04(const dataset::DataSet& ds) {
    Valor(QStringLiteral("saldoExercicioAnterior"), ValorContas(ds.fieldByName(u"INICIAL")));
    Valor(QStringLiteral("acrescimo"), ValorContas(ds.fieldByName(u"INCRICAO")));
    Valor(QStringLiteral("baixas"), ValorContas(ds.fieldByName(u"BAIXA")));
}

// Closes and reopens the dataset so that its rows are read anew, then writes one entrada per row
// inside lista. An empty dataset returns before Abre, which keeps the opened and closed elements
// balanced. The dataset stays open afterwards.
void TdmXML_Contas_Anuais::ContasQuadro04(dataset::DataSet& ds, const QString& lista,
                                          const QString& entrada) {
    ds.close();
    ds.open();
    if (ds.isEmpty())
        return;
    Abre(lista);
    for (ds.first(); !ds.eof(); ds.next()) {
        Abre(entrada);
        Valor(QStringLiteral("descricao"), texto(ds, u"TITCO"));
        ValoresQuadro04(ds);
        Fecha();
    }
    Fecha();
}

void TdmXML_Contas_Anuais::GERA_QUADRO04() {
    Abre(QStringLiteral("quadro04"));
    resolucao::ContextoModulo contexto;
    // The module holds a pointer to the generator's connection and does not own it.
    contexto._Conexao = &dm().Conexao;
    const auto q4 = std::make_unique<resolucao::TdmQuadro4>(contexto);
    Abre(QStringLiteral("quadroDados04"));
    ContasQuadro04(q4->cdsAdiantamento, QStringLiteral("aplicacoesAdiantamentosQ04"),
                   QStringLiteral("aplicacaoAdiantamentoQ04"));
    ContasQuadro04(q4->cdsOValores, QStringLiteral("aplicacoesOutrosValoresQ04"),
                   QStringLiteral("aplicacaoOutroValorQ04"));

    dataset::DataSet& restos = q4->cdsRPagar;
    restos.close();
    // The period is set between close and open, so that the rows opened next are read with it.
    q4->DefinePeriodo(quadros::ExercicioCliente(dm()));
    restos.open();
    if (!restos.isEmpty()) {
        // Declared outside the year loop, so a unit without a name in both 2021 and 2022 is logged
        // once for the whole section.
        QSet<QString> semCadastro;
        Abre(QStringLiteral("origensRestosPagarQ04"));
        Abre(QStringLiteral("exerciciosQ04"));
        restos.first();
        // This loop has no next of its own: the inner loop moves past all rows of a year and stops
        // on the first row of the following one. Rows must therefore arrive grouped by ANO. The
        // rows 2021/01, 2021/02, 2022/01 give two exercicioQ04 elements, the first with two units.
        while (!restos.eof()) {
            Abre(QStringLiteral("exercicioQ04"));
            Valor(QStringLiteral("exercicio"), texto(restos, u"ANO"));
            Abre(QStringLiteral("unidadesQ04"));
            const int ano = restos.fieldByName(u"ANO").asInteger();
            // The end of the data is tested before ANO is read, since no current row is left after
            // the last one.
            for (; !restos.eof() && restos.fieldByName(u"ANO").asInteger() == ano; restos.next()) {
                const QString unidade = texto(restos, u"CODLO");
                // The unit is written without its name and its missing row logged once.
                if (restos.fieldByName(u"NOME").isNull() && !semCadastro.contains(unidade)) {
                    semCadastro.insert(unidade);
                    const QString tabela = QStringLiteral("TABUNIDADE");
                    Erro(kDocumentoContasAnuais, QStringLiteral("Unidade %1").arg(unidade), u' ' + tabela,
                         tabela, 0, 3);
                }
                Abre(QStringLiteral("unidadeQ04"));
                Valor(QStringLiteral("codigoUnidade"), unidade);
                Valor(QStringLiteral("nomeUnidade"), texto(restos, u"NOME"));
                ValoresQuadro04(restos);
                Fecha();
            }
            Fecha(); // unidadesQ04
            Fecha(); // exercicioQ04
        }
        Fecha(); // exerciciosQ04
        Fecha(); // origensRestosPagarQ04
    }

    ContasQuadro04(q4->cdsDepositos, QStringLiteral("origensDepositosQ04"),
                   QStringLiteral("origemDepositoQ04"));
    ContasQuadro04(q4->cdsDTesouraria, QStringLiteral("origensDebitosTesourariaQ04"),
                   QStringLiteral("origemDebitoTesourariaQ04"));
    ContasQuadro04(q4->cdsOObrigacoes, QStringLiteral("origensOutrasObrigacoesQ04"),
                   QStringLiteral("origemOutraObrigacaoQ04"));
    Fecha(); // quadroDados04
    Fecha(); // quadro04
    FimSecao();
}

} // namespace zuvera::xml
