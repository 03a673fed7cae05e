/*
 * Writes the RREO annex 6 file by mapping the annex's own CODIGO to the court's line code and
 * choosing one of eight record types for it. Up to 2022 the record follows the CODIGO, through
 * tipoAnterior; from 2023 it follows the court code, through registroDaLinha. GeraAnexo06 runs
 * both steps for each row and fills the amounts listed in registros(), the table from which the
 * record types are also built. A row that ends without a record is skipped, and logged or not
 * according to the year.
 */
#include "data/global_data.h"
#include "platform/dataset/query.h"
#include "submission/text/anexo_rreo_texto.h"
#include "submission/text/escritores_rreo.h"

namespace zuvera::texto {

namespace {

// Runs of annex 6 line codes (from 2023) onto the court's: `de` to `ate`
// become `primeiro` onwards.
struct Faixa {
    int de;
    int ate;
    // Court code of `de`; the following lines of the run count up from it.
    int primeiro;
};
// Lines with high CODIGO values can belong in the middle of the court's order: 24 gives 27, 84 and
// 85 give 28 and 29, and 25 goes on at 30. CODIGO 17 and 73 to 75 are in no run and so have no
// court code.
constexpr Faixa kLinhas[] = {
    {1, 5, 1},    {6, 13, 9},   {14, 16, 18}, {18, 24, 21}, {25, 38, 30}, {39, 39, 46}, {40, 43, 48},
    {44, 44, 54}, {45, 54, 57}, {55, 55, 69}, {56, 56, 71}, {57, 60, 73}, {61, 61, 86}, {62, 66, 77},
    {67, 69, 83}, {70, 72, 87}, {76, 82, 92}, {83, 83, 82}, {84, 84, 28}, {85, 85, 29}, {86, 86, 44},
    {87, 87, 45}, {88, 88, 47}, {89, 89, 52}, {90, 90, 53}, {91, 91, 55}, {92, 92, 56}, {93, 93, 67},
    {94, 94, 68}, {95, 95, 70}, {96, 96, 72}, {97, 97, 90}, {98, 98, 91},
};

// Up to 2022, by CODIGO.
constexpr Faixa kLinhasAnteriores[] = {
    {1, 5, 1}, {6, 13, 9}, {14, 43, 18}, {44, 66, 51}, {67, 82, 75}, {83, 83, 74},
};

// The record of a court code and the amounts it carries after the code.
struct RegistroAnexo6 {
    const char* tipo;
    // This range holds court codes, not CODIGO values, and is consulted only from 2023 on.
    int de;
    int ate;
    std::vector<const char*> valores;
    // Record length, which only "05" replaces with its own.
    int comprimento = 418;
};
// Built on the first call and kept until the program ends, so the pointers the lookups below
// return into it stay valid.
const std::vector<RegistroAnexo6>& registros() {
    // Tested in this order: "05" (code 86) comes before "06" (77 to 85).
    static const std::vector<RegistroAnexo6> r{
        {"01", 1, 47, {"DOT_ATUAL", "PERIODO"}},
        {"02",
         48,
         72,
         {"DOT_ATUAL", "ZEROS", "DEMP_ACUMULADA", "DLIQ_ACUMULADA", "DPAG_ACUMULADA", "RP_PROCESSADO_PAGO",
          "RP_NAO_PROCESSADO_LIQUIDADO", "RP_NAO_PROCESSADO_PAGOS"}},
        {"03", 73, 73, {"VALOR"}},
        {"04", 74, 76, {"SALDO_BIM"}},
        {"05", 86, 86, {"VALOR"}, 423},
        {"06", 77, 85, {"SALDO_ANT", "SALDO_BIM"}},
        {"07", 87, 94, {"SALDO_BIM"}},
        {"08", 95, 98, {"SALDO_ANT"}},
    };
    return r;
}

// Up to 2022 the record follows the CODIGO, not the court code.
const char* tipoAnterior(int codigo) {
    // The lower bound is not tested: 0 would also give "01". The caller avoids this by asking for
    // the court code first, which limits CODIGO to 1 to 83. Within those limits 56, 60 and 78 have
    // a court code but no record.
    if (codigo <= 39)
        return "01";
    if (codigo <= 55)
        return "02";
    if (codigo == 57)
        return "03";
    if (codigo == 58 || codigo == 59)
        return "04";
    if (codigo == 61)
        return "05";
    if ((codigo >= 62 && codigo <= 69) || codigo == 83)
        return "06";
    if (codigo >= 70 && codigo <= 77)
        return "07";
    if (codigo >= 79 && codigo <= 82)
        return "08";
    return nullptr;
}

// Accepts the nullptr that tipoAnterior may return: qstrcmp counts it as different from any text,
// so the search ends in nullptr as well.
const RegistroAnexo6* registroDoTipo(const char* tipo) {
    for (const RegistroAnexo6& registro : registros()) {
        if (qstrcmp(registro.tipo, tipo) == 0)
            return &registro;
    }
    return nullptr;
}

// The ranges together cover 1 to 98 without overlap, so a code from kLinhas finds exactly one
// record.
const RegistroAnexo6* registroDaLinha(int linha) {
    for (const RegistroAnexo6& registro : registros()) {
        if (linha >= registro.de && linha <= registro.ate)
            return &registro;
    }
    return nullptr;
}

QString nomeRegistro(const char* tipo) {
    return QStringLiteral("A06_ ") + QLatin1String(tipo);
}

// Line code first, then the amounts in the order of `valores`. "ZEROS" is a filler 35 characters
// wide that separates the appropriation from the executed amounts of record "02".
TipoRegistro tipoDoRegistro(const RegistroAnexo6& registro, int comprimento) {
    MontaRegistro r(nomeRegistro(registro.tipo), QString::fromLatin1(registro.tipo), comprimento);
    r.campo("LINHA", 2, TipoCampo::Codigo);
    for (const char* valor : registro.valores) {
        if (qstrcmp(valor, "ZEROS") == 0)
            r.campo(valor, 35, TipoCampo::Zeros);
        else
            r.campo(valor, 14, TipoCampo::Valor);
    }
    return r.fim();
}

} // namespace

// The same CODIGO can move between layouts: 83 gives 74 up to 2022 and 82 from 2023. No run means
// nullopt, which the caller must test before using the number.
std::optional<int> RetornaLinhaAnexo06(int codigo, int ano) {
    const auto doQuadro = [codigo](const auto& quadro) -> std::optional<int> {
        for (const Faixa& f : quadro) {
            if (codigo >= f.de && codigo <= f.ate)
                return f.primeiro + codigo - f.de;
        }
        return std::nullopt;
    };
    return ano <= 2022 ? doQuadro(kLinhasAnteriores) : doQuadro(kLinhas);
}

std::vector<TipoRegistro> tiposAnexo06() {
    std::vector<TipoRegistro> tipos;
    for (const RegistroAnexo6& registro : registros())
        tipos.push_back(tipoDoRegistro(registro, registro.comprimento));
    return tipos;
}

// Lists record "03" alone, at 423 characters from 2020 and back at 418 from 2021. The pointer can
// be dereferenced directly because "03" is an entry of registros().
std::vector<TipoRegistro> tiposAnexo06Anteriores(int ano) {
    // In 2020 the court took record "03" five characters longer.
    if (ano == 2020 || ano == 2021)
        return {tipoDoRegistro(*registroDoTipo("03"), ano == 2020 ? 423 : 418)};
    return {};
}

// ORDEM fixes the order of the sections in the file, with an unlisted TIPO_RELATORIO last, as 8.
// Rows with CODIGO 89 and 90 are not read.
QString instrucaoAnexo06() {
    return QStringLiteral(
               "SELECT CASE A.TIPO_RELATORIO WHEN 'RECEITA' THEN 1 WHEN 'DESPESA' THEN 2 "
               "WHEN 'META_PRIMARIA' THEN 3 WHEN 'JUROS_NOMINAIS' THEN 4 WHEN 'CALCULO_NOMINAL' THEN 5 "
               "WHEN 'META_NOMINAL' THEN 6 WHEN 'AJUSTE_METODOLOGICO' THEN 7 ELSE 8 END AS ORDEM, A.* "
               "FROM ANEXO_RREO_06 A WHERE %1 AND A.LAYOUT_STN = 'S' AND A.CODIGO NOT IN (89, 90) "
               "ORDER BY 1, A.NIVEL_1, A.NIVEL_2, A.NIVEL_3, A.CODIGO")
        .arg(CondicaoBimestre(QStringLiteral("A.BIMESTRE")));
}

void GeraAnexo06(TDmGerarArquivosBase& g, ListaArquivos& lstArqs) {
    dataset::Query consulta(DM->Conexao);
    consulta.setSql(instrucaoAnexo06());
    VinculaBimestre(consulta, g);
    const AnexoRreoTexto anexo{QStringLiteral("A06_"),
                               QStringLiteral("ANEXO_RREO_06"),
                               fiscal::PedidoAnexo{{fiscal::Relatorio::RREO, 6}, PeriodoAnexoBimestral(g)},
                               {}};
    // The layout year picks the tables and records, while the file name takes the exercise g.vAno.
    const int ano = g.anoLeiaute();
    const QString radical = leiauteArquivo(anexo.prefixo).radical(g.vAno, g.vBim);
    EscreveAnexoRreo(g, lstArqs, anexo, consulta, [&](dataset::Query& q) {
        for (q.first(); !q.eof(); q.next()) {
            g.NumeraLinha();
            const int codigo = q.fieldByName(u"CODIGO").asInteger();
            const std::optional<int> linha = RetornaLinhaAnexo06(codigo, ano);
            // `linha` is tested first, so it is dereferenced only when set. The year has to choose
            // the lookup: in 2022 CODIGO 57 has court code 51 + 57 - 44 = 64 and belongs to record
            // "03", but registroDaLinha(64) would answer "02".
            const RegistroAnexo6* registro = !linha        ? nullptr
                                             : ano <= 2022 ? registroDoTipo(tipoAnterior(codigo))
                                                           : registroDaLinha(*linha);
            if (!registro) {
                // Up to 2023 a line the tables give no record is logged; the
                // lines listed without court code are not sent.
                const bool semCodigoDeProposito =
                    ano >= 2023 && (codigo == 17 || (codigo >= 73 && codigo <= 75));
                if (ano <= 2023 && !semCodigoDeProposito)
                    g.GravaErro(radical, QStringLiteral("1"), g.vSeq, {},
                                anexo.tabela + QStringLiteral(" CODIGO ") + QString::number(codigo), 4,
                                g.Escolhas.Local);
                continue;
            }
            Registro r(g.TipoDeRegistro(nomeRegistro(registro->tipo)));
            r.set(QStringLiteral("LINHA"), QString::number(*linha));
            for (const char* valor : registro->valores) {
                // The filler is part of the record's layout and takes no amount from the row, so
                // no column is read for it.
                if (qstrcmp(valor, "ZEROS") != 0)
                    r.set(QString::fromLatin1(valor), ValorColuna(q, QString::fromLatin1(valor)));
            }
            g.GravaRegistro(r);
        }
    });
}

} // namespace zuvera::texto
