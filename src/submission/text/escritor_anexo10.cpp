/*
 * Writes the A10_ records from ANEXO_RREO_11, choosing one of three record types by the row's
 * CODIGO. The table in registros() drives both sides: tiposAnexo10 declares the types from it, and
 * GeraAnexo10 picks the range and reads the same amounts. No annex request is passed along, only a
 * notice that the report has not been typed in.
 */
#include "data/global_data.h"
#include "platform/dataset/query.h"
#include "submission/text/anexo_rreo_texto.h"
#include "submission/text/escritores_rreo.h"

#include <limits>

namespace zuvera::texto {

namespace {

// The record of each range of lines and the amounts it carries.
struct RegistroAnexo10 {
    // Both the end of the record's name, as in A10_ 2, and the type text given to MontaRegistro.
    const char* tipo;
    int ate; // last line of the range
    std::vector<const char*> valores;
};
// Ranges must stay in ascending order, for the first whose `ate` reaches the code wins: 5 goes to
// record 1, 6 to 12 to record 2, 13 and above to record 3, whose open end leaves no code without a
// record.
const std::vector<RegistroAnexo10>& registros() {
    static const std::vector<RegistroAnexo10> r{
        {"1", 5, {"DOT_ATUAL", "ACUMULADA", "SALDO"}},
        {"2",
         12,
         {"DOT_ATUAL", "DEMP_ACUMULADA", "DLIQ_ACUMULADA", "DPAG_ACUMULADA", "RP_NAO_PROCESSADOS", "RP_PAGOS",
          "SALDO"}},
        {"3", std::numeric_limits<int>::max(), {"DOT_EXERCICIO_ANT", "VALOR_EXERC_ATUAL", "SALDO"}},
    };
    return r;
}

QString nomeRegistro(const char* tipo) {
    return QStringLiteral("A10_ ") + QLatin1String(tipo);
}

} // namespace

std::vector<TipoRegistro> tiposAnexo10() {
    std::vector<TipoRegistro> tipos;
    for (const RegistroAnexo10& registro : registros()) {
        // The details are wider than the file's header and trailer.
        MontaRegistro r(nomeRegistro(registro.tipo), QString::fromLatin1(registro.tipo), 199);
        r.campo("CODIGO", 2, TipoCampo::Codigo).brancos("BRANCOS_CODIGO", 8);
        for (const char* valor : registro.valores)
            r.campo(valor, 14, TipoCampo::Valor);
        tipos.push_back(r.fim());
    }
    return tipos;
}

QString instrucaoAnexo10() {
    return QStringLiteral("SELECT * FROM ANEXO_RREO_11 WHERE %1 ORDER BY CODIGO").arg(CondicaoBimestre());
}

void GeraAnexo10(TDmGerarArquivosBase& g, ListaArquivos& lstArqs) {
    dataset::Query consulta(DM->Conexao);
    consulta.setSql(instrucaoAnexo10());
    VinculaBimestre(consulta, g);
    // Up to 2023 the notice names the annex as that of A09.
    const AnexoRreoTexto anexo{
        QStringLiteral("A10_"), QStringLiteral("ANEXO_RREO_11"), std::nullopt,
        QStringLiteral(
            "Relatório não digitado, favor acessar o módulo DA101 -> RREO -> Anexo %1, e digitar o "
            "mesmo!")
            .arg(g.anoLeiaute() <= 2023 ? QStringLiteral("X") : QStringLiteral("XI"))};
    EscreveAnexoRreo(g, lstArqs, anexo, consulta, [&](dataset::Query& q) {
        for (q.first(); !q.eof(); q.next()) {
            g.NumeraLinha();
            const int codigo = q.fieldByName(u"CODIGO").asInteger();
            for (const RegistroAnexo10& registro : registros()) {
                if (codigo > registro.ate)
                    continue;
                Registro r(g.TipoDeRegistro(nomeRegistro(registro.tipo)));
                r.set(QStringLiteral("CODIGO"), QString::number(codigo));
                for (const char* valor : registro.valores)
                    r.set(QString::fromLatin1(valor), ValorColuna(q, QString::fromLatin1(valor)));
                g.GravaRegistro(r);
                // One record per row: without this a CODIGO of 3 would also be written as records
                // 2 and 3, since it lies below their ends as well.
                break;
            }
        }
    });
}

} // namespace zuvera::texto
