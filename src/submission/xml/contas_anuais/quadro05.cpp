/*
 * Creates the TdmQuadro5 module and writes three blocks from its datasets: supplementary decrees,
 * special and extraordinary decrees, and the allowance. The module lives in m_quadro5, so it is
 * still there when the method returns. The first block is written even without decrees, the second
 * only when it has rows. A missing publication date is reported through ErroSecao, but the decree
 * stays in the document.
 */
#include "resolucao/quadro05.h"

#include "data/global_data.h"
#include "data/xml_sax_builder.h"
#include "platform/dataset/field.h"
#include "submission/xml/contas_anuais/gerador_contas_anuais.h"
#include "submission/xml/contas_anuais/quadros.h"

#include <QtMath>

// Section quadro05: the decrees that opened supplementary credits, those
// that opened special and extraordinary credits with their laws, each with
// its funding, and the allowance from the initial budget to the final one.
// The figures are those of the printed quadro 5 statement, read from its
// module, which the generator keeps until it is freed.
namespace zuvera::xml {

namespace {

QString texto(const dataset::DataSet& ds, QStringView campo) {
    return ds.fieldByName(campo).asString();
}

} // namespace

// Writes the four funding amounts of the current row. Both decree blocks call it inside an open
// decree element, so the two datasets must share these field names.
void TdmXML_Contas_Anuais::FontesQuadro05(const dataset::DataSet& q) {
    Valor(QStringLiteral("superavitFinanceiro"), ValorContas(q.fieldByName(u"SUPERAVIT")));
    Valor(QStringLiteral("excessoArrecadacao"), ValorContas(q.fieldByName(u"EXCESSO")));
    Valor(QStringLiteral("anulacao"), ValorContas(q.fieldByName(u"ANULACAO")));
    Valor(QStringLiteral("operacaoCredito"), ValorContas(q.fieldByName(u"OPERACAO")));
}

void TdmXML_Contas_Anuais::GERA_QUADRO05() {
    const QString tabela = QStringLiteral("MÓDULO CONTAS/DECRETOS");
    // Names the decree at the head of an error message: decree 15 gives DECRETO: "15".
    const auto decreto = [](const dataset::DataSet& q) {
        return QStringLiteral(" DECRETO: \"%1\"").arg(texto(q, u"DECRETO"));
    };
    // A date made only of blanks counts as missing. The lambda captures by reference and is
    // therefore only good within this method.
    const auto semData = [&](const dataset::DataSet& q) {
        if (texto(q, u"DATAPUB").trimmed().isEmpty())
            ErroSecao(decreto(q), QStringLiteral(" DATA DE PUBLICAÇÃO NÃO INFORMADA."), tabela);
    };
    Abre(QStringLiteral("quadro05"));
    Abre(QStringLiteral("quadroDados05"));
    resolucao::ContextoModulo contexto;
    contexto._Conexao = &dm().Conexao;
    // The assignment replaces a module left by an earlier call. The dataset references taken below
    // point into this object, so it must not be reset before the method ends.
    m_quadro5 = std::make_unique<resolucao::TdmQuadro5>(contexto);

    dataset::DataSet& suplementares = m_quadro5->cdsQuadro5A;
    suplementares.close();
    suplementares.open();
    Abre(QStringLiteral("decretosCASuplementaresQ05"));
    for (suplementares.first(); !suplementares.eof(); suplementares.next()) {
        Abre(QStringLiteral("suplementarQ05"));
        Valor(QStringLiteral("numeroDecreto"), texto(suplementares, u"DECRETO"));
        Valor(QStringLiteral("dataPublicacao"), quadros::Data(suplementares.fieldByName(u"DATAPUB")));
        Valor(QStringLiteral("jornalPublicacao"), texto(suplementares, u"VEICPUB"));
        FontesQuadro05(suplementares);
        Abre(QStringLiteral("notaExcecoesLOA"));
        // The attribute belongs to the element just opened, so it has to be added before the Fecha
        // that follows.
        Documento().AddAttribute(QStringLiteral("numeroNota"), QStringLiteral("12"));
        Fecha();
        if (texto(suplementares, u"VEICPUB").trimmed().isEmpty())
            ErroSecao(decreto(suplementares), QStringLiteral(" VEÍCULO DE PUBLICAÇÃO NÃO INFORMADA."),
                      tabela);
        semData(suplementares);
        Fecha(); // suplementarQ05
    }
    Fecha(); // decretosCASuplementaresQ05

    dataset::DataSet& especiais = m_quadro5->cdsQuadro5B;
    especiais.close();
    especiais.open();
    if (!especiais.isEmpty()) {
        Abre(QStringLiteral("decretosCAEspeciaisExtraQ05"));
        for (especiais.first(); !especiais.eof(); especiais.next()) {
            Abre(QStringLiteral("especiaisExtraordinariosQ05"));
            Valor(QStringLiteral("leiAutorizativa"), texto(especiais, u"LEI"));
            Valor(QStringLiteral("numeroDecreto"), texto(especiais, u"DECRETO"));
            Valor(QStringLiteral("dataPublicacao"), quadros::Data(especiais.fieldByName(u"DATAPUB")));
            Valor(QStringLiteral("jornalPublicacao"), texto(especiais, u"VEICPUB"));
            FontesQuadro05(especiais);
            // The kind comes out of the query in a fixed width.
            Valor(QStringLiteral("tipoCredito"), texto(especiais, u"TIPOCREDITO").trimmed());
            semData(especiais);
            Fecha();
        }
        Fecha(); // decretosCAEspeciaisExtraQ05
    }

    dataset::DataSet& dotacao = m_quadro5->cdsQuadro5C;
    dotacao.close();
    dotacao.open();
    dotacao.first();
    // findKey searches on the current index, so ORDEM must be set before the first valorDe call.
    dotacao.setIndexFieldNames(QStringLiteral("ORDEM"));
    // Each call moves the cursor to the row it finds and reads VALOR there. An ORDEM that has no
    // row counts as 0.0, so a missing line neither stops the section nor alters the total.
    const auto valorDe = [&](int ordem) {
        return dotacao.findKey({ordem}) ? dotacao.fieldByName(u"VALOR").asFloat() : 0.0;
    };
    const auto valor = [&](int ordem) { return ValorContas(valorDe(ordem)); };
    // The final allowance: initial budget and credits less annulments.
    const double total = valorDe(1) + valorDe(2) + valorDe(6);
    Abre(QStringLiteral("dotacaoOrcamentariaQ05"));
    Valor(QStringLiteral("orcamentoInicialLOA"), valor(1));
    Valor(QStringLiteral("creditosSuplementares"), valor(3));
    Valor(QStringLiteral("creditosEspeciais"), valor(4));
    Valor(QStringLiteral("creditosExtraordinarios"), valor(5));
    // The sign is dropped for the document only: -50.00 in row 6 is written as 50.00.
    Valor(QStringLiteral("anulacoesDotacoes"), ValorContas(qAbs(valorDe(6))));
    Valor(QStringLiteral("totalContabilizado"), ValorContas(total));
    Fecha(); // dotacaoOrcamentariaQ05
    Fecha(); // quadroDados05
    Fecha(); // quadro05
    // The module outlives this call, so its dataset is handed back without the index set above.
    dotacao.setIndexFieldNames(QString());
    FimSecao();
}

} // namespace zuvera::xml
