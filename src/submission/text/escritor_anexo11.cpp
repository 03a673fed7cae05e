/*
 * Writes the A11_ records from the ANEXO_RREO_08 rows marked LAYOUT_STN = 'S', under a layout that
 * depends on the exercise. GeraAnexo11 takes the layout from leiauteDoAno, turns CODIGO into the
 * court's line where the layout asks for it, finds the record holding that line with
 * registroDoCodigo, and fills its amounts by name, some of them computed. The same layouts yield
 * the record types in tiposAnexo11 and tiposAnexo11Anteriores, so a change in montaLeiautes alters
 * declaration and output together.
 */
#include "data/global_data.h"
#include "platform/dataset/query.h"
#include "submission/text/anexo_rreo_texto.h"
#include "submission/text/escritores_rreo.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace zuvera::texto {

namespace {

// Runs of annex 8 line codes (from 2023) onto the court's.
struct Faixa {
    // Both ends are inclusive; a run of one code has `de` equal to `ate`.
    int de;
    int ate;
    // Court line of `de`; the rest of the run follows one by one.
    int primeiro;
};
// Codes 44 and 62 fall between runs and have no court line; neither has anything above 158. The
// runs ascend without overlapping, so the search order does not change the result.
constexpr Faixa kLinhas[] = {
    {1, 22, 1},     {23, 25, 24},   {26, 28, 28},   {29, 38, 36},    {39, 43, 48},   {45, 50, 56},
    {51, 61, 64},   {63, 63, 84},   {64, 68, 86},   {69, 73, 91},    {74, 83, 97},   {84, 84, 96},
    {85, 91, 108},  {92, 92, 107},  {93, 108, 116}, {109, 109, 25},  {110, 133, 1},  {134, 134, 23},
    {135, 135, 27}, {136, 140, 31}, {141, 141, 46}, {142, 142, 47},  {143, 145, 53}, {146, 146, 62},
    {147, 147, 63}, {148, 156, 75}, {157, 157, 85}, {158, 158, 115},
};

struct Intervalo {
    int de;
    int ate;
};

// The record of each range of codes, tested in this order, and the amounts
// it carries. Amounts other than columns:
//   VALOR_2      the one amount of record 2: ACUMULADA for the lines of
//                CODIGO 30 up to `ultimaAcumulada`, else `outroValor2`;
//   ACUMULADA_4  the third of record 5: zero for court line 91 from 2023,
//                SALDO_BIMESTRE for CODIGO 69 when it is not zero, else ACUMULADA;
//   FUNDEB_4     the fifth of record 5: zero for court line 91;
//   A_PAGAR      DEMP_ACUMULADA minus DPAG_ACUMULADA;
//   ZERO         zero.
// The amounts of `soNoUltimo` are zero outside bimester 06.
struct RegistroAnexo11 {
    const char* tipo;
    // In court lines when the layout has `codigoDaTabela`, in CODIGO values otherwise.
    std::vector<Intervalo> codigos;
    std::vector<const char*> valores;
    // Only names also present in `valores` have an effect, since the list is consulted while those
    // are written.
    std::vector<const char*> soNoUltimo{};
};

// The records of the exercises from `desde` on.
struct LeiauteAnexo11 {
    int desde;
    bool codigoDaTabela; // the court line from kLinhas; before 2023 CODIGO itself
    // Last CODIGO, not court line, whose VALOR_2 comes from ACUMULADA: with 32, CODIGO 33 already
    // reads `outroValor2`.
    int ultimaAcumulada;
    const char* outroValor2;
    std::vector<RegistroAnexo11> registros;
};

std::vector<LeiauteAnexo11> montaLeiautes() {
    const std::vector<const char*> execucao{"DOT_ATUAL",      "DEMP_ACUMULADA",    "DLIQ_ACUMULADA",
                                            "DPAG_ACUMULADA", "RP_NAO_PROCESSADO", "VALOR"};
    // Takes the list by value, so `execucao` keeps its six amounts and can be extended differently
    // for each layout.
    const auto com = [&](std::vector<const char*> v, const char* ultimo) {
        v.push_back(ultimo);
        return v;
    };
    const RegistroAnexo11 minimo{
        "7",
        {{92, 95}},
        {"DEMP_ACUMULADA", "DLIQ_ACUMULADA", "DOT_INICIAL", "CANCELADO_EXER", "SALDO_BIMESTRE"}};
    // In court lines the intervals of these seven records cover 1 to 131 without gap or overlap.
    // Only the seventh amount of record 3 varies: ZERO in the 2023 layout, FUNDEB from 2024.
    const auto atual = [&](const char* setimoDe3) {
        return std::vector<RegistroAnexo11>{
            {"1", {{1, 36}, {96, 106}}, {"DOT_ATUAL", "ACUMULADA"}},
            {"2", {{37, 40}, {84, 90}}, {"VALOR_2"}},
            {"3", {{41, 63}, {71, 83}, {107, 124}}, com(execucao, setimoDe3), {"RP_NAO_PROCESSADO", "VALOR"}},
            {"4", {{125, 131}}, {"FUNDEB", "SALARIO_EDUCACAO"}},
            {"5", {{64, 67}, {91, 91}}, {"VALOR", "ACUMULADA", "ACUMULADA_4", "PERC1", "FUNDEB_4"}},
            {"6",
             {{68, 70}},
             {"DEMP_ACUMULADA", "DLIQ_ACUMULADA", "DPAG_ACUMULADA", "DOT_ATUAL", "SALDO_BIMESTRE", "ZERO"}},
            minimo,
        };
    };
    // Up to 2022 by CODIGO; the execution record differs in 2022 and before.
    const auto anterior = [&](RegistroAnexo11 execucaoDoAno) {
        return std::vector<RegistroAnexo11>{
            {"1", {{1, 29}, {74, 84}}, {"DOT_ATUAL", "ACUMULADA"}},
            {"2", {{30, 33}, {63, 68}}, {"VALOR_2"}},
            std::move(execucaoDoAno),
            {"5", {{51, 53}, {69, 69}}, {"VALOR", "ACUMULADA", "ACUMULADA_4", "PERC1"}},
            {"6",
             {{54, 57}},
             {"DEMP_ACUMULADA", "DLIQ_ACUMULADA", "DPAG_ACUMULADA", "DOT_INICIAL", "DOT_ATUAL",
              "SALDO_BIMESTRE"}},
            {"7", {{70, 73}}, minimo.valores},
            {"4", {{102, 108}}, {"FUNDEB", "SALARIO_EDUCACAO"}},
        };
    };
    const std::vector<Intervalo> execucaoAnterior{{34, 50}, {58, 62}, {85, 101}};
    // Up to 2021 the unpaid amounts stay in every bimester and the closing
    // ones come in bimester 06: seven amounts in all of them.
    return {
        {2019, false, 32, "DOT_ATUAL",
         anterior({"3", execucaoAnterior, com(execucao, "A_PAGAR"), {"VALOR", "A_PAGAR"}})},
        {2022, false, 32, "DOT_ATUAL",
         anterior({"3", execucaoAnterior, execucao, {"RP_NAO_PROCESSADO", "VALOR"}})},
        {2023, true, 33, "VALOR", atual("ZERO")},
        {2024, true, 33, "VALOR", atual("FUNDEB")},
    };
}

const std::vector<LeiauteAnexo11>& leiautes() {
    // Built once and kept for the whole run, which lets leiauteDoAno and registroDoCodigo hand out
    // references and pointers into it.
    static const std::vector<LeiauteAnexo11> l = montaLeiautes();
    return l;
}

// Keeps the last layout that starts by `ano`, so leiautes() must ascend by `desde`: 2021 gets the
// 2019 layout, 2025 the 2024 one, and a year before 2019 falls back to the first.
const LeiauteAnexo11& leiauteDoAno(int ano) {
    const LeiauteAnexo11* escolhido = &leiautes().front();
    for (const LeiauteAnexo11& l : leiautes()) {
        if (l.desde <= ano)
            escolhido = &l;
    }
    return *escolhido;
}

QString nomeRegistro(const char* tipo) {
    return QStringLiteral("A11_ ") + QLatin1String(tipo);
}

const RegistroAnexo11* registroDoCodigo(const LeiauteAnexo11& leiaute, int codigo) {
    for (const RegistroAnexo11& r : leiaute.registros) {
        for (const Intervalo& i : r.codigos) {
            if (codigo >= i.de && codigo <= i.ate)
                return &r;
        }
    }
    return nullptr;
}

std::vector<TipoRegistro> tiposDoLeiaute(const LeiauteAnexo11& leiaute) {
    std::vector<TipoRegistro> tipos;
    for (const RegistroAnexo11& registro : leiaute.registros) {
        MontaRegistro r(nomeRegistro(registro.tipo), QLatin1String(registro.tipo) + QStringLiteral(" "), 169);
        r.campo("LINHA", 3, TipoCampo::Codigo).brancos("BRANCO_LINHA", 1);
        for (const char* valor : registro.valores)
            r.campo(valor, 14, TipoCampo::Valor);
        tipos.push_back(r.fim());
    }
    return tipos;
}

// Before 2023 the file closes with "9", from 2023 with "10" (the frame's).
TipoRegistro rodapeAnexo11(int ano) {
    const LeiauteArquivo& arquivo = leiauteArquivo(QStringLiteral("A11_"));
    LeiauteArquivo doAno = arquivo;
    if (ano < 2023)
        doAno.tipoRodape = QStringLiteral("9");
    TipoRegistro rodape = registroRodape(doAno);
    // The name comes from the unchanged layout, so the footer bears the same name whatever its
    // type.
    rodape.nome = arquivo.nomeRodape();
    return rodape;
}

} // namespace

// Half goes to the even ten-thousandth: 0.03125 becomes 312.5, then 312, thus 0.0312, while
// 0.09375 gives 0.0938. nearbyint obeys the current rounding mode, hence the switch to
// FE_TONEAREST and the return to the caller's mode afterwards.
double ArredondaQuatroCasasPar(double valor) {
    const int modo = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double arredondado = std::nearbyint(valor * 10000.0) / 10000.0;
    std::fesetround(modo);
    return arredondado;
}

// The offset in the run is added to its first court line: 30 lies in 29 to 38, which starts at 36,
// so it gives 37. No run means nullopt, not zero.
std::optional<int> RetornaLinhaAnexo11(int codigo) {
    for (const Faixa& f : kLinhas) {
        if (codigo >= f.de && codigo <= f.ate)
            return f.primeiro + codigo - f.de;
    }
    return std::nullopt;
}

std::vector<TipoRegistro> tiposAnexo11() {
    return tiposDoLeiaute(leiauteDoAno(2024));
}

// Only a year in which a layout starts gives records; 2019 and 2023 add a footer, and 2022 has
// records alone. Other years, 2024 included, return an empty list.
std::vector<TipoRegistro> tiposAnexo11Anteriores(int ano) {
    std::vector<TipoRegistro> tipos;
    for (const LeiauteAnexo11& l : leiautes()) {
        if (l.desde == ano && ano < 2024)
            tipos = tiposDoLeiaute(l);
    }
    if (ano == 2019 || ano == 2023)
        tipos.push_back(rodapeAnexo11(ano));
    return tipos;
}

QString instrucaoAnexo11() {
    return QStringLiteral("SELECT * FROM ANEXO_RREO_08 WHERE %1 AND LAYOUT_STN = 'S' "
                          "ORDER BY NIVEL_1, NIVEL_2, NIVEL_3, NIVEL_4, CODIGO")
        .arg(CondicaoBimestre());
}

void GeraAnexo11(TDmGerarArquivosBase& g, ListaArquivos& lstArqs) {
    dataset::Query consulta(DM->Conexao);
    consulta.setSql(instrucaoAnexo11());
    VinculaBimestre(consulta, g);
    const AnexoRreoTexto anexo{QStringLiteral("A11_"),
                               QStringLiteral("ANEXO_RREO_08"),
                               fiscal::PedidoAnexo{{fiscal::Relatorio::RREO, 8}, PeriodoAnexoBimestral(g)},
                               {}};
    const int ano = g.anoLeiaute();
    const LeiauteAnexo11& leiaute = leiauteDoAno(ano);
    const QString radical = leiauteArquivo(anexo.prefixo).radical(g.vAno, g.vBim);
    // vBim is compared as two-digit text; a plain 6 would not count as the last bimester.
    const bool ultimoBimestre = g.vBim == QLatin1String("06");
    EscreveAnexoRreo(g, lstArqs, anexo, consulta, [&](dataset::Query& q) {
        for (q.first(); !q.eof(); q.next()) {
            g.NumeraLinha();
            const int codigo = q.fieldByName(u"CODIGO").asInteger();
            const std::optional<int> corte =
                leiaute.codigoDaTabela ? RetornaLinhaAnexo11(codigo) : std::optional<int>(codigo);
            // An absent court line skips the search, so a non-null `registro` also guarantees that
            // `corte` holds a value for the reads of *corte below.
            const RegistroAnexo11* registro = corte ? registroDoCodigo(leiaute, *corte) : nullptr;
            // A line without record takes no line number; up to 2023 it is
            // logged, but for the two lines the 2023 table lists without court code.
            if (!registro) {
                const bool semCodigoDeProposito = ano == 2023 && (codigo == 44 || codigo == 62);
                if (ano <= 2023 && !semCodigoDeProposito)
                    g.GravaErro(radical, QStringLiteral("1"), g.vSeq, {},
                                anexo.tabela + QStringLiteral(" CODIGO ") + QString::number(codigo), 4,
                                g.Escolhas.Local);
                continue;
            }
            const auto coluna = [&](const char* nome) { return ValorColuna(q, QString::fromLatin1(nome)); };
            const bool linha91 = leiaute.codigoDaTabela && *corte == 91;
            const auto valor = [&](const QString& nome) -> double {
                const auto naLista = [&](const std::vector<const char*>& lista) {
                    return std::any_of(lista.begin(), lista.end(),
                                       [&](const char* n) { return nome == QLatin1String(n); });
                };
                // Tested ahead of the named amounts, so that A_PAGAR too is zero before bimester
                // 06 instead of being computed.
                if (!ultimoBimestre && naLista(registro->soNoUltimo))
                    return 0.0;
                // Each choice is made on the amounts in ten-thousandths.
                if (nome == QLatin1String("VALOR_2"))
                    return ArredondaQuatroCasasPar(codigo >= 30 && codigo <= leiaute.ultimaAcumulada
                                                       ? coluna("ACUMULADA")
                                                       : coluna(leiaute.outroValor2));
                if (nome == QLatin1String("ACUMULADA_4")) {
                    if (linha91)
                        return 0.0;
                    const double saldo = coluna("SALDO_BIMESTRE");
                    return ArredondaQuatroCasasPar(codigo == 69 && saldo != 0.0 ? saldo
                                                                                : coluna("ACUMULADA"));
                }
                if (nome == QLatin1String("FUNDEB_4"))
                    return linha91 ? 0.0 : ArredondaQuatroCasasPar(coluna("FUNDEB"));
                if (nome == QLatin1String("A_PAGAR"))
                    return coluna("DEMP_ACUMULADA") - coluna("DPAG_ACUMULADA");
                if (nome == QLatin1String("ZERO"))
                    return 0.0;
                return ValorColuna(q, nome);
            };
            Registro r(g.TipoDeRegistro(nomeRegistro(registro->tipo)));
            r.set(QStringLiteral("LINHA"), QString::number(*corte));
            for (const char* nome : registro->valores)
                r.set(QString::fromLatin1(nome), valor(QString::fromLatin1(nome)));
            g.GravaRegistro(r);
        }
    });
}

} // namespace zuvera::texto
