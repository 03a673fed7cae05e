/*
 * Writes the RREO annex 3 file turned on its side: the table holds one row per line with a column
 * per month, and the file takes one record per line and column. GeraAnexo03 prepares the statement
 * and the period and hands EscreveAnexoRreo a callback, which reads the same rows once per entry
 * of colunas(). In a pass the row with CODIGO 0 supplies the period label, and the rows after it
 * become records through CodigoLinhaAnexo03. That order matters: a row read before the CODIGO 0
 * row would carry an empty label.
 */
#include "data/funcoes.h"
#include "data/global_data.h"
#include "platform/dataset/query.h"
#include "submission/text/anexo_rreo_texto.h"
#include "submission/text/escritores_rreo.h"

#include <array>
#include <cmath>

namespace zuvera::texto {

namespace {

// Shared key: registroLinha declares the record under this name and GeraAnexo03 looks it up by the
// same one.
const QString kLinha = QStringLiteral("A03_ 1");

// The court's codes of lines 1 to 36.
constexpr std::array<const char*, 36> kCodigos{
    "1",  "11", "1104", "1106", "1105", "1107", "1108", "12",   "13",   "1301", "1302", "14",
    "15", "16", "17",   "1702", "1703", "1704", "1705", "1706", "1707", "1708", "1709", "18",
    "2",  "22", "23",   "24",   "3",    "4",    "5",    "6",    "9",    "25",   "7",    "8"};

// Up to 2023, lines 1 to 34.
constexpr std::array<const char*, 34> kCodigosAnteriores{
    "1",  "11", "1104", "1105", "1106", "1107", "1108", "12",   "13",   "1301", "1302", "14",
    "15", "16", "17",   "1702", "1703", "1704", "1705", "1706", "1707", "1708", "1709", "18",
    "2",  "22", "23",   "24",   "3",    "4",    "5",    "6",    "7",    "25"};

// The columns in the order of the passes: the twelve months, then the
// updated appropriation.
QStringList colunas() {
    QStringList c;
    for (int mes = 1; mes <= 12; ++mes)
        c.append(QStringLiteral("MES%1").arg(mes));
    c.append(QStringLiteral("DOT_ATUAL"));
    return c;
}

} // namespace

// CODIGO is a position counted from 1 in the exercise's table, so an entry added or moved shifts
// the codes after it. Position 33 gives "7" up to 2023 and "9" from 2024; positions 35 and 36
// exist only from 2024, and before that give nullopt.
std::optional<QString> CodigoLinhaAnexo03(int codigo, int ano) {
    const auto doQuadro = [codigo](const auto& quadro) -> std::optional<QString> {
        // The test has to come before the cast, since CODIGO 0 would turn into a huge unsigned
        // index.
        if (codigo < 1 || codigo > int(quadro.size()))
            return std::nullopt;
        return QString::fromLatin1(quadro[size_t(codigo - 1)]);
    };
    return ano < 2024 ? doQuadro(kCodigosAnteriores) : doQuadro(kCodigos);
}

namespace {

// A line of one column; up to 2022 thirty characters longer.
TipoRegistro registroLinha(int comprimento) {
    return MontaRegistro(kLinha, QStringLiteral("1 "), comprimento)
        .campo("LINHA", 4, TipoCampo::Codigo)
        .campo("PERIODO", 6, TipoCampo::Codigo)
        .brancos("BRANCOS_PERIODO", 13)
        .campo("VALOR", 14, TipoCampo::Valor)
        .fim();
}

} // namespace

std::vector<TipoRegistro> tiposAnexo03() {
    return {registroLinha(160)};
}

// Answers only for a year in which the record changes length, 2019 and 2023; an empty list for
// another year means no change starts there.
std::vector<TipoRegistro> tiposAnexo03Anteriores(int ano) {
    if (ano == 2019)
        return {registroLinha(190)};
    if (ano == 2023)
        return {registroLinha(160)};
    return {};
}

QString instrucaoAnexo03(int ano) {
    // Line 20 left the annex in 2023.
    return QStringLiteral(
               "SELECT * FROM ANEXO_RREO_03 WHERE MES = :MES AND LAYOUT_STN = 'S' AND ANO = :ANO%1 "
               "ORDER BY NIVEL_1, NIVEL_2, NIVEL_3, CODIGO")
        .arg(ano >= 2023 ? QStringLiteral(" AND CODIGO <> 20") : QString());
}

void GeraAnexo03(TDmGerarArquivosBase& g, ListaArquivos& lstArqs) {
    const QString mes = StrZero(2 * g.vBim.toInt(), 2);
    dataset::Query consulta(DM->Conexao);
    consulta.setSql(instrucaoAnexo03(g.vAno.toInt()));
    consulta.paramByName(u"MES").setText(mes);
    consulta.paramByName(u"ANO").setText(g.vAno);

    fiscal::ParametrosPeriodo periodo = PeriodoAnexoBimestral(g);
    // Both periods are the last month of the bimester, two digits wide: bimester 3 gives "06", the
    // same text bound to MES.
    periodo.periodo = mes;
    periodo.periodoReferencia = mes;
    periodo.dataIni = QDate(g.vAno.toInt(), 1, 1);
    const AnexoRreoTexto anexo{QStringLiteral("A03_"),
                               QStringLiteral("ANEXO_RREO_03"),
                               fiscal::PedidoAnexo{{fiscal::Relatorio::RREO, 3}, periodo},
                               {}};
    const LeiauteArquivo& arquivo = leiauteArquivo(anexo.prefixo);
    const QString radical = arquivo.radical(g.vAno, g.vBim);
    const TipoRegistro& tipo = g.TipoDeRegistro(kLinha);

    EscreveAnexoRreo(g, lstArqs, anexo, consulta, [&](dataset::Query& q) {
        // A first read looks only for the CODIGO 0 row. Without it the error is logged once and
        // the records are still written, with an empty PERIODO.
        bool comPeriodo = false;
        for (q.first(); !q.eof(); q.next())
            comPeriodo = comPeriodo || q.fieldByName(u"CODIGO").asInteger() == 0;
        if (!comPeriodo)
            g.GravaErro(radical, QStringLiteral("1"), g.vSeq, {}, QStringLiteral("ANEXO_RREO_03 CODIGO 0"), 3,
                        g.Escolhas.Local);
        const QStringList passes = colunas();
        for (const QString& coluna : passes) {
            // Compares addresses, not texts, which works because the loop variable is a reference
            // to the list's own element.
            const bool primeira = &coluna == &passes.front();
            QString rotulo; // each pass labels its records anew
            for (q.first(); !q.eof(); q.next()) {
                const int codigo = q.fieldByName(u"CODIGO").asInteger();
                if (codigo == 0) {
                    // The CODIGO 0 row keeps the month's period as a number, so it is rounded and
                    // padded to the six characters of PERIODO: 12024 becomes "012024". The
                    // appropriation column has no month and is labelled "PA" plus the bimester.
                    rotulo = coluna == QLatin1String("DOT_ATUAL")
                                 ? QStringLiteral("PA") + g.vBim
                                 : StrZero(std::llround(ValorColuna(q, coluna)), 6);
                    continue;
                }
                g.NumeraLinha();
                const std::optional<QString> linha = CodigoLinhaAnexo03(codigo, g.anoLeiaute());
                if (!linha) {
                    // A line without a code is skipped in all thirteen passes but logged in the
                    // first alone, so it gives one error and not thirteen.
                    if (primeira)
                        g.GravaErro(radical, QStringLiteral("1"), g.vSeq, {},
                                    QStringLiteral("ANEXO_RREO_03 CODIGO ") + QString::number(codigo), 4,
                                    g.Escolhas.Local);
                    continue;
                }
                Registro r(tipo);
                r.set(QStringLiteral("LINHA"), *linha)
                    .set(QStringLiteral("PERIODO"), rotulo)
                    .set(QStringLiteral("VALOR"), ValorColuna(q, coluna));
                g.GravaRegistro(r);
            }
        }
    });
}

} // namespace zuvera::texto
