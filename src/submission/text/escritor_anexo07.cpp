/*
 * Writes the A07_ records of the text submission from the rows of ANEXO_RREO_07. GeraAnexo07
 * prepares the query for the bimester and hands it, with the request for RREO annex 7, to
 * EscreveAnexoRreo, whose callback turns each row into one record. The layout comes from
 * tiposAnexo07 and is found again through g.TipoDeRegistro under kLinha, so both sides must keep
 * using that name.
 */
#include "data/funcoes.h"
#include "data/global_data.h"
#include "platform/dataset/query.h"
#include "submission/text/anexo_rreo_texto.h"
#include "submission/text/escritores_rreo.h"

namespace zuvera::texto {

namespace {

const QString kLinha = QStringLiteral("A07_ 1");

// Each name serves twice, as field of the record and as column of the query, so an entry added
// here must exist in ANEXO_RREO_07 and changes the layout too.
constexpr const char* kValores[] = {
    "RESTOS_PROC_ANOS_ANTERIORES", "RESTOS_PROC_ANO_ANTERIOR", "RESTOS_PROC_CANCELADOS",
    "RESTOS_PROC_PAGOS",           "RESTOS_PROC_SALDO",        "RESTOS_NPROC_ANOS_ANTERIORES",
    "RESTOS_NPROC_ANO_ANTERIOR",   "RESTOS_NPROC_LIQUIDADOS",  "RESTOS_NPROC_CANCELADOS",
    "RESTOS_NPROC_PAGOS",          "RESTOS_NPROC_SALDO",       "RESTOS_SALDO_TOTAL"};

} // namespace

QString RetornaTipoPoder(const QString& tipoEntidade, const QString& tipoModalidade) {
    const QString entidade = tipoEntidade.trimmed();
    if (entidade.isEmpty() || entidade == QLatin1String("E"))
        return tipoModalidade.trimmed() == QLatin1String("INTRA") ? QStringLiteral("5") : QStringLiteral("1");
    if (entidade == QLatin1String("L"))
        return QStringLiteral("2");
    if (entidade == QLatin1String("I"))
        return QStringLiteral("5");
    return QStringLiteral("3");
}

std::vector<TipoRegistro> tiposAnexo07() {
    MontaRegistro r(kLinha, QStringLiteral("1 "), 418);
    r.campo("TIPO_PODER", 1, TipoCampo::Codigo)
        .brancos("BRANCO_PODER", 1)
        .campo("NUMERO", 14, TipoCampo::Numero)
        .campo("DESCRICAO", 50, TipoCampo::Texto);
    for (const char* valor : kValores)
        r.campo(valor, 14, TipoCampo::Valor);
    return {r.fim()};
}

QString instrucaoAnexo07() {
    // The organ lines of the first section and the lines under the second's heading.
    return QStringLiteral("SELECT * FROM ANEXO_RREO_07 WHERE %1 "
                          "AND ((NIVEL_1 = 1 AND NIVEL_3 <> 0) OR (NIVEL_1 = 2 AND NIVEL_2 <> 0)) "
                          "ORDER BY NIVEL_1, NIVEL_2, NIVEL_3")
        .arg(CondicaoBimestre());
}

void GeraAnexo07(TDmGerarArquivosBase& g, ListaArquivos& lstArqs) {
    dataset::Query consulta(DM->Conexao);
    consulta.setSql(instrucaoAnexo07());
    VinculaBimestre(consulta, g);
    const AnexoRreoTexto anexo{QStringLiteral("A07_"),
                               QStringLiteral("ANEXO_RREO_07"),
                               fiscal::PedidoAnexo{{fiscal::Relatorio::RREO, 7}, PeriodoAnexoBimestral(g)},
                               {}};
    EscreveAnexoRreo(g, lstArqs, anexo, consulta, [&](dataset::Query& q) {
        const TipoRegistro& tipo = g.TipoDeRegistro(kLinha);
        for (q.first(); !q.eof(); q.next()) {
            // Comes before the record is filled, since NUMERO takes g.vSeq as it stands after this
            // call.
            g.NumeraLinha();
            Registro r(tipo);
            r.set(QStringLiteral("TIPO_PODER"),
                  RetornaTipoPoder(q.fieldByName(u"TIPO_ENTIDADE").asString(),
                                   q.fieldByName(u"TIPO_MODALIDADE").asString()))
                .set(QStringLiteral("NUMERO"), g.vSeq)
                .set(QStringLiteral("DESCRICAO"),
                     TiraPontuacao(RemoveAcentos(q.fieldByName(u"DESCRICAO").asString())));
            for (const char* valor : kValores)
                r.set(QString::fromLatin1(valor), ValorColuna(q, QString::fromLatin1(valor)));
            g.GravaRegistro(r);
        }
    });
}

} // namespace zuvera::texto
