#include "data/global_data.h"
#include "platform/dataset/query.h"
#include "submission/text/anexo_rreo_texto.h"
#include "submission/text/escritores_rreo.h"

namespace zuvera::texto {

namespace {
const QString kLinha = QStringLiteral("A09_ 1");
}

QString RetornaTipoPlano(const QString& tipoPlano) {
    const QString plano = tipoPlano.trimmed();
    if (plano.isEmpty() || plano == QLatin1String("P"))
        return QStringLiteral("1");
    return plano == QLatin1String("F") ? QStringLiteral("2") : QStringLiteral("3");
}

std::vector<TipoRegistro> tiposAnexo09() {
    return {MontaRegistro(kLinha, QStringLiteral("1   "), 160)
                .campo("ANO", 4, TipoCampo::Codigo)
                .brancos("BRANCOS_ANO", 3)
                .campo("RECEITA", 14, TipoCampo::Valor)
                .campo("DESPESA", 14, TipoCampo::Valor)
                .campo("SALDO", 14, TipoCampo::Valor)
                .campo("PLANO", 1, TipoCampo::Numero)
                .fim()};
}

// The projection is typed in elsewhere, for every year at once.
QString instrucaoAnexo09() {
    return QStringLiteral("SELECT * FROM ANEXO_RREO_10 ORDER BY CODIGO");
}

void GeraAnexo09(TDmGerarArquivosBase& g, ListaArquivos& lstArqs) {
    dataset::Query consulta(DM->Conexao);
    consulta.setSql(instrucaoAnexo09());
    const AnexoRreoTexto anexo{
        QStringLiteral("A09_"), QStringLiteral("ANEXO_RREO_10"), std::nullopt,
        QStringLiteral(
            "Relatório não digitado, favor acessar o módulo DA101 -> RREO -> Anexo X, e digitar o mesmo!")};
    EscreveAnexoRreo(g, lstArqs, anexo, consulta, [&](dataset::Query& q) {
        const TipoRegistro& tipo = g.TipoDeRegistro(kLinha);
        for (q.first(); !q.eof(); q.next()) {
            g.NumeraLinha();
            Registro r(tipo);
            r.set(QStringLiteral("ANO"), q.fieldByName(u"ANO").asString())
                .set(QStringLiteral("RECEITA"), ValorColuna(q, QStringLiteral("RECEITA")))
                .set(QStringLiteral("DESPESA"), ValorColuna(q, QStringLiteral("DESPESA")))
                .set(QStringLiteral("SALDO"), ValorColuna(q, QStringLiteral("SALDO")))
                .set(QStringLiteral("PLANO"), RetornaTipoPlano(q.fieldByName(u"TIPO_PLANO").asString()));
            g.GravaRegistro(r);
        }
    });
}

} // namespace zuvera::texto
