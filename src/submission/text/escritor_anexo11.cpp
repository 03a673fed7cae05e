#include "data/global_data.h"
#include "platform/dataset/query.h"
#include "submission/text/anexo_rreo_texto.h"
#include "submission/text/escritores_rreo.h"

#include <cfenv>
#include <cmath>

namespace zuvera::texto {

namespace {

// Runs of annex 8 line codes (from 2023) onto the court's.
struct Faixa {
    int de;
    int ate;
    int primeiro;
};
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

// The record of each range of court codes, tested in this order, and the
// amounts it carries.
struct RegistroAnexo11 {
    const char* tipo;
    std::vector<Intervalo> codigos;
    std::vector<const char*> valores;
};
const std::vector<RegistroAnexo11>& registros() {
    static const std::vector<RegistroAnexo11> r{
        {"1", {{1, 36}, {96, 106}}, {"DOT_ATUAL", "ACUMULADA"}},
        {"2", {{37, 40}, {84, 90}}, {"VALOR_2"}},
        {"3",
         {{41, 63}, {71, 83}, {107, 124}},
         {"DOT_ATUAL", "DEMP_ACUMULADA", "DLIQ_ACUMULADA", "DPAG_ACUMULADA", "RP_NAO_PROCESSADO", "VALOR",
          "FUNDEB"}},
        {"4", {{125, 131}}, {"FUNDEB", "SALARIO_EDUCACAO"}},
        {"5", {{64, 67}, {91, 91}}, {"VALOR", "ACUMULADA", "ACUMULADA_4", "PERC1", "FUNDEB_4"}},
        {"6",
         {{68, 70}},
         {"DEMP_ACUMULADA", "DLIQ_ACUMULADA", "DPAG_ACUMULADA", "DOT_ATUAL", "SALDO_BIMESTRE", "ZERO"}},
        {"7",
         {{92, 95}},
         {"DEMP_ACUMULADA", "DLIQ_ACUMULADA", "DOT_INICIAL", "CANCELADO_EXER", "SALDO_BIMESTRE"}},
    };
    return r;
}

QString nomeRegistro(const char* tipo) {
    return QStringLiteral("A11_ ") + QLatin1String(tipo);
}

const RegistroAnexo11* registroDoCodigo(int corte) {
    for (const RegistroAnexo11& r : registros()) {
        for (const Intervalo& i : r.codigos) {
            if (corte >= i.de && corte <= i.ate)
                return &r;
        }
    }
    return nullptr;
}

} // namespace

double ArredondaQuatroCasasPar(double valor) {
    const int modo = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double arredondado = std::nearbyint(valor * 10000.0) / 10000.0;
    std::fesetround(modo);
    return arredondado;
}

std::optional<int> RetornaLinhaAnexo11(int codigo) {
    for (const Faixa& f : kLinhas) {
        if (codigo >= f.de && codigo <= f.ate)
            return f.primeiro + codigo - f.de;
    }
    return std::nullopt;
}

std::vector<TipoRegistro> tiposAnexo11() {
    std::vector<TipoRegistro> tipos;
    for (const RegistroAnexo11& registro : registros()) {
        MontaRegistro r(nomeRegistro(registro.tipo), QLatin1String(registro.tipo) + QStringLiteral(" "), 169);
        r.campo("LINHA", 3, TipoCampo::Codigo).brancos("BRANCO_LINHA", 1);
        for (const char* valor : registro.valores)
            r.campo(valor, 14, TipoCampo::Valor);
        tipos.push_back(r.fim());
    }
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
    const bool ultimoBimestre = g.vBim == QLatin1String("06");
    EscreveAnexoRreo(g, lstArqs, anexo, consulta, [&](dataset::Query& q) {
        for (q.first(); !q.eof(); q.next()) {
            g.NumeraLinha();
            const int codigo = q.fieldByName(u"CODIGO").asInteger();
            const std::optional<int> corte = RetornaLinhaAnexo11(codigo);
            const RegistroAnexo11* registro = corte ? registroDoCodigo(*corte) : nullptr;
            // Lines without a court code are not sent and take no line number.
            if (!registro)
                continue;
            const auto valor = [&](const QString& nome) -> double {
                if (nome == QLatin1String("VALOR_2"))
                    return codigo >= 30 && codigo <= 33
                               ? ValorColuna(q, QStringLiteral("ACUMULADA"))
                               : ArredondaQuatroCasasPar(ValorColuna(q, QStringLiteral("VALOR")));
                if (nome == QLatin1String("ACUMULADA_4"))
                    return *corte == 91
                               ? 0.0
                               : ArredondaQuatroCasasPar(ValorColuna(q, QStringLiteral("ACUMULADA")));
                if (nome == QLatin1String("FUNDEB_4"))
                    return *corte == 91 ? 0.0
                                        : ArredondaQuatroCasasPar(ValorColuna(q, QStringLiteral("FUNDEB")));
                if (nome == QLatin1String("ZERO"))
                    return 0.0;
                // The year's closing values only in the last bimester.
                if (qstrcmp(registro->tipo, "3") == 0 && !ultimoBimestre &&
                    (nome == QLatin1String("RP_NAO_PROCESSADO") || nome == QLatin1String("VALOR")))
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
