/*
 * Writes the A08_ records out of ANEXO_RREO_09, so the number in the prefix and that of the annex
 * differ throughout. GeraAnexo08 binds the bimester, asks for RREO annex 9 and lets
 * EscreveAnexoRreo call back with the query, from which each row becomes one record of the type
 * tiposAnexo08 declares.
 */
#include "data/global_data.h"
#include "platform/dataset/query.h"
#include "submission/text/anexo_rreo_texto.h"
#include "submission/text/escritores_rreo.h"

namespace zuvera::texto {

namespace {
const QString kLinha = QStringLiteral("A08_ 1");
}

std::vector<TipoRegistro> tiposAnexo08() {
    // REALIZADO is filled from one of two columns, chosen by CODIGO in GeraAnexo08; the other
    // amounts bear the name of the column they are read from.
    return {MontaRegistro(kLinha, QStringLiteral("1  "), 160)
                .campo("CODIGO", 1, TipoCampo::Codigo)
                .brancos("BRANCOS_CODIGO", 7)
                .campo("DOT_ATUAL", 14, TipoCampo::Valor)
                .campo("REALIZADO", 14, TipoCampo::Valor)
                .campo("SALDO_NAO", 14, TipoCampo::Valor)
                .fim()};
}

QString instrucaoAnexo08() {
    return QStringLiteral("SELECT * FROM ANEXO_RREO_09 WHERE %1 ORDER BY CODIGO").arg(CondicaoBimestre());
}

void GeraAnexo08(TDmGerarArquivosBase& g, ListaArquivos& lstArqs) {
    dataset::Query consulta(DM->Conexao);
    consulta.setSql(instrucaoAnexo08());
    VinculaBimestre(consulta, g);
    // RREO annex 9 computes with its report, whose preview opens during the run.
    fiscal::PedidoAnexo pedido{{fiscal::Relatorio::RREO, 9}, PeriodoAnexoBimestral(g)};
    pedido.comImpressao = true;
    const AnexoRreoTexto anexo{QStringLiteral("A08_"), QStringLiteral("ANEXO_RREO_09"), pedido, {}};
    EscreveAnexoRreo(g, lstArqs, anexo, consulta, [&](dataset::Query& q) {
        const TipoRegistro& tipo = g.TipoDeRegistro(kLinha);
        for (q.first(); !q.eof(); q.next()) {
            g.NumeraLinha();
            // Line 1 is the credit-operation revenue: realized, not committed.
            const QString codigo = q.fieldByName(u"CODIGO").asString().trimmed();
            Registro r(tipo);
            // The trimmed code decides REALIZADO: CODIGO 1 reads ACUMULADA, while 2 or 10 reads
            // DEMP_ACUMULADA, because the whole text is compared.
            r.set(QStringLiteral("CODIGO"), codigo)
                .set(QStringLiteral("DOT_ATUAL"), ValorColuna(q, QStringLiteral("DOT_ATUAL")))
                .set(QStringLiteral("REALIZADO"),
                     ValorColuna(q, codigo == QLatin1String("1") ? QStringLiteral("ACUMULADA")
                                                                 : QStringLiteral("DEMP_ACUMULADA")))
                .set(QStringLiteral("SALDO_NAO"), ValorColuna(q, QStringLiteral("SALDO_NAO")));
            g.GravaRegistro(r);
        }
    });
}

} // namespace zuvera::texto
