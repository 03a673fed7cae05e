/*
 * Writes the A12_ records from ANEXO_RREO_12, one of nine record types for each row, picked by
 * CODIGO. The ranges in registros() feed the declarations in tiposAnexo12 and the writing in
 * GeraAnexo12, which must agree on the record names and on the numbered PARCELA fields. For 2019
 * and 2022, tiposAnexo12Anteriores gives that year's form of record 05 alone.
 */
#include "data/global_data.h"
#include "platform/dataset/query.h"
#include "submission/text/anexo_rreo_texto.h"
#include "submission/text/escritores_rreo.h"

#include <limits>
#include <stdexcept>

namespace zuvera::texto {

namespace {

// The record of each range of lines and the amounts it carries.
struct RegistroAnexo12 {
    const char* tipo;
    int abaixoDe; // first line of the next range
    std::vector<const char*> valores;
};

const std::vector<const char*> kInicialAtualRealizada{"DOT_INICIAL", "DOT_ATUAL", "ACUMULADA"};
const std::vector<const char*> kExecucao{"DOT_INICIAL",    "DOT_ATUAL",      "DEMP_ACUMULADA",
                                         "DLIQ_ACUMULADA", "DPAG_ACUMULADA", "RP_NAO_PROCESSADO"};
const std::vector<const char*> kControle{"DOT_INICIAL", "DEMP_ACUMULADA", "DLIQ_ACUMULADA", "DPAG_ACUMULADA",
                                         "VALOR"};

// Ascending order matters, as the first range whose `abaixoDe` exceeds the code wins: 21 is record
// 01, 22 already record 02, 65 record 05, and 99 onwards record 09.
const std::vector<RegistroAnexo12>& registros() {
    static const std::vector<RegistroAnexo12> r{
        {"01", 22, kInicialAtualRealizada},
        {"02", 44, kExecucao},
        {"03", 54, {"DEMP_ACUMULADA", "DLIQ_ACUMULADA", "DPAG_ACUMULADA", "VALOR"}},
        {"04", 58, kControle},
        // One instalment column, written in all five of the court's fields.
        {"05",
         66,
         {"INSCRITOS", "CANCELADOS", "PAGOS", "APAGAR", "PARCELA", "PARCELA", "PARCELA", "PARCELA", "PARCELA",
          "PERC1"}},
        {"06", 70, kControle},
        {"07", 77, kInicialAtualRealizada},
        {"08", 99, kExecucao},
        {"09", std::numeric_limits<int>::max(), kExecucao},
    };
    return r;
}

QString nomeRegistro(const char* tipo) {
    return QStringLiteral("A12_ ") + QLatin1String(tipo);
}

} // namespace

namespace {

// Up to 2021 the instalments' record keeps the gap after the code as well.
TipoRegistro registroAnexo12(const RegistroAnexo12& registro, bool comIntervalo) {
    MontaRegistro r(nomeRegistro(registro.tipo), QLatin1String(registro.tipo) + QStringLiteral(" "), 179);
    r.campo("CODIGO", 3, TipoCampo::Codigo);
    if (comIntervalo)
        r.brancos("BRANCOS_CODIGO", 6);
    // Counts within the record: the five PARCELA entries become PARCELA_1 to PARCELA_5, so each
    // field has a name of its own while the list keeps the column's name.
    int parcela = 0;
    for (const char* valor : registro.valores) {
        if (qstrcmp(valor, "PARCELA") == 0) {
            const QByteArray nome = "PARCELA_" + QByteArray::number(++parcela);
            r.campo(nome.constData(), 14, TipoCampo::Valor);
        } else {
            r.campo(valor, 14, TipoCampo::Valor);
        }
    }
    return r.fim();
}

// Looked up by type and not by position, so inserting a range does not disturb it; a table without
// 05 is a programming error and throws.
const RegistroAnexo12& registroParcelas() {
    for (const RegistroAnexo12& registro : registros()) {
        if (qstrcmp(registro.tipo, "05") == 0)
            return registro;
    }
    throw std::logic_error("A12_ sem o registro 05");
}

} // namespace

// 2019 has the six blanks after the code and 2022 drops them, which is the shape record 05 also
// has in tiposAnexo12. Other years get an empty list.
std::vector<TipoRegistro> tiposAnexo12Anteriores(int ano) {
    if (ano == 2019)
        return {registroAnexo12(registroParcelas(), true)};
    if (ano == 2022)
        return {registroAnexo12(registroParcelas(), false)};
    return {};
}

std::vector<TipoRegistro> tiposAnexo12() {
    std::vector<TipoRegistro> tipos;
    for (const RegistroAnexo12& registro : registros()) {
        MontaRegistro r(nomeRegistro(registro.tipo), QLatin1String(registro.tipo) + QStringLiteral(" "), 179);
        r.campo("CODIGO", 3, TipoCampo::Codigo);
        // Only record 05, with ten amounts where the others have at most six, goes without the
        // blanks.
        if (qstrcmp(registro.tipo, "05") != 0)
            r.brancos("BRANCOS_CODIGO", 6);
        int parcela = 0;
        for (const char* valor : registro.valores) {
            if (qstrcmp(valor, "PARCELA") == 0) {
                const QByteArray nome = "PARCELA_" + QByteArray::number(++parcela);
                r.campo(nome.constData(), 14, TipoCampo::Valor);
            } else {
                r.campo(valor, 14, TipoCampo::Valor);
            }
        }
        tipos.push_back(r.fim());
    }
    return tipos;
}

// From 2023 the rows shrink to those with NIVEL_3 = 0 and a code up to 106, so record 09 then
// covers 99 to 106.
QString instrucaoAnexo12(int ano) {
    return QStringLiteral("SELECT * FROM ANEXO_RREO_12 WHERE %1%2 ORDER BY CODIGO")
        .arg(CondicaoBimestre(),
             ano >= 2023 ? QStringLiteral(" AND NIVEL_3 = 0 AND CODIGO < 107") : QString());
}

void GeraAnexo12(TDmGerarArquivosBase& g, ListaArquivos& lstArqs) {
    dataset::Query consulta(DM->Conexao);
    // toInt() gives 0 for a year that is not a number, which selects the query without the extra
    // filter.
    consulta.setSql(instrucaoAnexo12(g.vAno.toInt()));
    VinculaBimestre(consulta, g);
    const AnexoRreoTexto anexo{QStringLiteral("A12_"),
                               QStringLiteral("ANEXO_RREO_12"),
                               fiscal::PedidoAnexo{{fiscal::Relatorio::RREO, 12}, PeriodoAnexoBimestral(g)},
                               {}};
    EscreveAnexoRreo(g, lstArqs, anexo, consulta, [&](dataset::Query& q) {
        for (q.first(); !q.eof(); q.next()) {
            g.NumeraLinha();
            const int codigo = q.fieldByName(u"CODIGO").asInteger();
            for (const RegistroAnexo12& registro : registros()) {
                if (codigo >= registro.abaixoDe)
                    continue;
                Registro r(g.TipoDeRegistro(nomeRegistro(registro.tipo)));
                r.set(QStringLiteral("CODIGO"), QString::number(codigo));
                // Must restart for each row and count as the declaration does: every PARCELA entry
                // reads the same column, but goes to the next of PARCELA_1 to PARCELA_5.
                int parcela = 0;
                for (const char* valor : registro.valores) {
                    const QString coluna = QString::fromLatin1(valor);
                    const QString campo = coluna == QLatin1String("PARCELA")
                                              ? QStringLiteral("PARCELA_%1").arg(++parcela)
                                              : coluna;
                    r.set(campo, ValorColuna(q, coluna));
                }
                g.GravaRegistro(r);
                break;
            }
        }
    });
}

} // namespace zuvera::texto
