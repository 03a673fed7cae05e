/*
 * Writes the A16_, A17_ and A18_ text files, whose tables are keyed by a four-month period or a
 * half-year. Each GeraAnexo function describes its table and sort order and passes a callback that
 * writes one row; EscreveAnexoPorPeriodo does the shared work of choosing the period, running the
 * query, reporting rejected rows and framing the file with header and trailer. The period comes
 * from PeriodoAnexosRgf, which may ask the user and keeps the answer in g for the other files.
 * Record layouts depend on the year, so the callbacks look them up by name through g.
 */
#include "data/funcoes.h"
#include "data/global_data.h"
#include "platform/dataset/query.h"
#include "submission/text/anexo_rreo_texto.h"
#include "submission/text/escritores_rgf.h"

#include <functional>

namespace zuvera::texto {

namespace {

const QString kAnexo16 = QStringLiteral("A16_ 1");
const QString kAnexo17 = QStringLiteral("A17_ 1");
const QString kAnexo18Quad = QStringLiteral("A18_ 1");
const QString kAnexo18Valor = QStringLiteral("A18_ 2");
const QString kAnexo18Ate = QStringLiteral("A18_ 3");

// What sets one of the three files apart.
struct AnexoPorPeriodo {
    QString prefixo;
    QString tabela;
    int anexoRgf;
    // Goes into the ORDER BY as it stands, with CODIGO added after it, so it must be a valid SQL
    // sort list without a trailing comma.
    QString ordem; // the order of the annex's own report: sections, then levels
};

// Writes one record of a row; false when the row has no court line.
using RegistroDaLinha = std::function<bool(TDmGerarArquivosBase&, dataset::Query&)>;

// The callback must neither number the row nor move the query, since both are done here. It
// returns false before writing anything when the row has no court line, and the error is then
// recorded in its place.
void EscreveAnexoPorPeriodo(TDmGerarArquivosBase& g, ListaArquivos& lstArqs, const AnexoPorPeriodo& anexo,
                            const RegistroDaLinha& registro) {
    const std::optional<PeriodoRgf> periodo = PeriodoAnexosRgf(g);
    // The check comes before AbreArquivo, so in the other bimesters no file is opened at all.
    if (!periodo)
        return; // these statements close only four-month periods and half-years
    const LeiauteArquivo& arquivo = leiauteArquivo(anexo.prefixo);
    g.AbreArquivo(arquivo, lstArqs);
    g.NumeraLinha();
    g.GravaCabecalho(arquivo);
    const QString radical = arquivo.radical(g.vAno, g.vBim);

    dataset::Query consulta(DM->Conexao);
    consulta.setSql(instrucaoAnexoPorPeriodo(anexo.tabela, anexo.ordem));
    consulta.paramByName(u"SEMESTRAL").setText(periodo->semestral);
    // The period is bound both plain and padded, as "1" and "01", so rows stored either way are
    // found.
    consulta.paramByName(u"QUADRIMESTRE").setText(QString::number(periodo->quadrimestre));
    consulta.paramByName(u"QUADRIMESTRE_ZERO").setText(StrZero(periodo->quadrimestre, 2));

    fiscal::ParametrosPeriodo parametros;
    parametros.layoutStn = QStringLiteral("S");
    // The request takes the plain form, "1", and the same half-year flag that the query filters
    // on.
    parametros.periodo = QString::number(periodo->quadrimestre);
    parametros.periodoReferencia = parametros.periodo;
    parametros.semestral = periodo->semestral;
    parametros.apaga = true;
    parametros.divisor = 1;
    const fiscal::PedidoAnexo pedido{{fiscal::Relatorio::RGF, anexo.anexoRgf}, parametros};
    if (g.AbreAnexo(consulta, anexo.tabela, pedido, QStringLiteral("1"))) {
        for (consulta.first(); !consulta.eof(); consulta.next()) {
            g.NumeraLinha();
            if (!registro(g, consulta))
                g.GravaErro(radical, QStringLiteral("1"), g.vSeq, {},
                            anexo.tabela + QStringLiteral(" CODIGO ") +
                                QString::number(consulta.fieldByName(u"CODIGO").asInteger()),
                            4, g.Escolhas.Local);
        }
    }
    g.NumeraLinha();
    g.GravaRodape(arquivo);
    g.FechaArquivo(g.Escolhas.Local, lstArqs);
}

// Reads the columns that CamposQuadrimestre declares as fields. The names must agree in both, and
// all four are written whatever the period.
void ValoresQuadrimestre(Registro& r, dataset::Query& q) {
    for (const char* coluna : {"SALDO_ANTERIOR", "QUAD_1", "QUAD_2", "QUAD_3"})
        r.set(QString::fromLatin1(coluna), ValorColuna(q, QString::fromLatin1(coluna)));
}

// Adds the four amounts after the fields already declared and returns the same builder, so the
// caller can go straight on to fim().
MontaRegistro& CamposQuadrimestre(MontaRegistro& r) {
    return r.campo("SALDO_ANTERIOR", 14, TipoCampo::Valor)
        .campo("QUAD_1", 14, TipoCampo::Valor)
        .campo("QUAD_2", 14, TipoCampo::Valor)
        .campo("QUAD_3", 14, TipoCampo::Valor);
}

} // namespace

// Maps the bimester to the half-year flag and the period's number: 2 gives N and 1, 3 gives S and
// 1, 4 gives N and 2. Bimester 6 closes both kinds of period, so the user decides between S with 2
// and N with 3. Bimesters 1 and 5, like any other value, give no period.
std::optional<PeriodoRgf> PeriodoAnexosRgf(TDmGerarArquivosBase& g) {
    switch (g.vBim.toInt()) {
    case 2:
        return PeriodoRgf{QStringLiteral("N"), 1};
    case 3:
        return PeriodoRgf{QStringLiteral("S"), 1};
    case 4:
        return PeriodoRgf{QStringLiteral("N"), 2};
    case 6:
        // The three files describe one period: one answer serves them all.
        if (!g.semestralRgf)
            g.semestralRgf =
                Pergunta(QStringLiteral("Deseja gerar o arquivo no período SEMESTRAL?"),
                         ui::DialogType::Confirmation, ui::DialogButton::Yes | ui::DialogButton::No,
                         ui::DialogButton::Yes) == ui::ModalResult::Yes;
        return *g.semestralRgf ? PeriodoRgf{QStringLiteral("S"), 2} : PeriodoRgf{QStringLiteral("N"), 3};
    default:
        return std::nullopt;
    }
}

std::optional<LinhaRgf> LinhaAnexo16(int codigo, int ano) {
    if (ano < 2022)
        return LinhaRgf{QString::number(codigo), 1}; // as stored
    if (codigo >= 1 && codigo <= 23)
        return LinhaRgf{QString::number(codigo), 1};
    if (codigo == 42)
        return LinhaRgf{QStringLiteral("24"), 1};
    if (codigo >= 24 && codigo <= 35)
        return LinhaRgf{QString::number(codigo + 1), 1};
    if (codigo >= 38 && codigo <= 41)
        return LinhaRgf{QString::number(codigo - 1), 1};
    return std::nullopt;
}

// The code also picks the record: up to 17 type 1, 18 to 26 type 2, above that type 3. The type is
// taken from the code before renumbering.
std::optional<LinhaRgf> LinhaAnexo18(int codigo, int ano) {
    const int tipo = codigo <= 17 ? 1 : codigo <= 26 ? 2 : 3;
    if (ano < 2022)
        return LinhaRgf{QString::number(codigo), tipo}; // as stored
    if (codigo < 1 || codigo > 32)
        return std::nullopt;
    const int linha = codigo == 31 ? 32 : codigo == 32 ? 31 : codigo;
    return LinhaRgf{QString::number(linha), tipo};
}

// SEMESTRAL has to be part of the filter because the number alone is ambiguous: period 1 is the
// first four months with N and the first half-year with S. Table and order are inserted as text,
// since SQL cannot bind either as a parameter.
QString instrucaoAnexoPorPeriodo(const QString& tabela, const QString& ordem) {
    return QStringLiteral("SELECT * FROM %1 WHERE SEMESTRAL = CAST(:SEMESTRAL AS VARCHAR(1)) "
                          "AND QUADRIMESTRE IN (CAST(:QUADRIMESTRE AS VARCHAR(2)), "
                          "CAST(:QUADRIMESTRE_ZERO AS VARCHAR(2))) AND LAYOUT_STN = 'S' "
                          "ORDER BY %2, CODIGO")
        .arg(tabela, ordem);
}

std::vector<TipoRegistro> tiposAnexosPorPeriodo() {
    MontaRegistro a16(kAnexo16, QStringLiteral("1 "), 419);
    a16.campo("LINHA", 2, TipoCampo::Codigo).brancos("BRANCOS_LINHA", 7);
    MontaRegistro a17(kAnexo17, QStringLiteral("1 "), 160);
    // Unlike A16_, the seven positions after the line are zeros here, not blanks.
    a17.campo("LINHA", 2, TipoCampo::Codigo).campo("ZEROS_LINHA", 7, TipoCampo::Zeros);
    std::vector<TipoRegistro> tipos{CamposQuadrimestre(a16).fim(), CamposQuadrimestre(a17).fim()};
    // Types 1 and 3 of A18_ have the same fields and differ only in name and type mark, so one
    // loop builds both.
    for (const auto& [nome, tipo] : {std::pair{kAnexo18Quad, "1 "}, std::pair{kAnexo18Ate, "3 "}})
        tipos.push_back(MontaRegistro(nome, QString::fromLatin1(tipo), 162)
                            .campo("LINHA", 2, TipoCampo::Codigo)
                            .brancos("BRANCOS_LINHA", 6)
                            .campo("NO_QUAD", 14, TipoCampo::Valor)
                            .campo("ATE_QUAD", 14, TipoCampo::Valor)
                            .fim());
    tipos.push_back(MontaRegistro(kAnexo18Valor, QStringLiteral("2 "), 162)
                        .campo("LINHA", 2, TipoCampo::Codigo)
                        .brancos("BRANCOS_LINHA", 6)
                        .campo("VALOR", 14, TipoCampo::Valor)
                        .fim());
    return tipos;
}

// From 2023 this gives the current A17_ record and the A18_ credit limit, for 2022 an empty list,
// and for earlier years the older forms of those two.
std::vector<TipoRegistro> tiposAnexosPorPeriodoAnteriores(int ano) {
    if (ano >= 2023) {
        std::vector<TipoRegistro> atuais;
        for (const TipoRegistro& t : tiposAnexosPorPeriodo()) {
            // The records are copied, because the list they come from ends with the loop.
            if (t.nome == kAnexo17 || t.nome == kAnexo18Valor)
                atuais.push_back(t);
        }
        return atuais;
    }
    if (ano >= 2022)
        return {};
    // Up to 2022: A17_ without the zeros, seven characters shorter; the
    // credit limit with its share of the net current revenue.
    MontaRegistro a17(kAnexo17, QStringLiteral("1 "), 153);
    a17.campo("LINHA", 2, TipoCampo::Codigo);
    return {CamposQuadrimestre(a17).fim(), MontaRegistro(kAnexo18Valor, QStringLiteral("2 "), 162)
                                               .campo("LINHA", 2, TipoCampo::Codigo)
                                               .brancos("BRANCOS_LINHA", 6)
                                               .campo("VALOR", 14, TipoCampo::Valor)
                                               .campo("PERC_RCL", 14, TipoCampo::Valor)
                                               .fim()};
}

void GeraAnexo16(TDmGerarArquivosBase& g, ListaArquivos& lstArqs) {
    const AnexoPorPeriodo anexo{QStringLiteral("A16_"), QStringLiteral("ANEXO_RGF_02"), 2,
                                QStringLiteral("TIPO_RELATORIO, NIVEL_1, NIVEL_2, NIVEL_3, NIVEL_4")};
    // The callback receives g as gerador and captures nothing; the layout names are constants of
    // the namespace.
    EscreveAnexoPorPeriodo(g, lstArqs, anexo, [](TDmGerarArquivosBase& gerador, dataset::Query& q) {
        const std::optional<LinhaRgf> linha =
            LinhaAnexo16(q.fieldByName(u"CODIGO").asInteger(), gerador.anoLeiaute());
        if (!linha)
            return false;
        Registro r(gerador.TipoDeRegistro(kAnexo16));
        r.set(QStringLiteral("LINHA"), linha->linha);
        ValoresQuadrimestre(r, q);
        gerador.GravaRegistro(r);
        return true;
    });
}

void GeraAnexo17(TDmGerarArquivosBase& g, ListaArquivos& lstArqs) {
    const AnexoPorPeriodo anexo{QStringLiteral("A17_"), QStringLiteral("ANEXO_RGF_03"), 3,
                                QStringLiteral("TIPO_RELATORIO DESC, NIVEL_1, NIVEL_2")};
    // No code is turned away here: the callback has no line table and returns true for every row,
    // so the error branch is not taken for this annex.
    EscreveAnexoPorPeriodo(g, lstArqs, anexo, [](TDmGerarArquivosBase& gerador, dataset::Query& q) {
        // The court takes the annex's own codes here, with their zero from 2023.
        const int codigo = q.fieldByName(u"CODIGO").asInteger();
        Registro r(gerador.TipoDeRegistro(kAnexo17));
        // CODIGO 5 is sent as "05" from 2023 and as "5" before.
        r.set(QStringLiteral("LINHA"),
              gerador.anoLeiaute() >= 2023 ? StrZero(codigo, 2) : QString::number(codigo));
        ValoresQuadrimestre(r, q);
        gerador.GravaRegistro(r);
        return true;
    });
}

void GeraAnexo18(TDmGerarArquivosBase& g, ListaArquivos& lstArqs) {
    // The CASE fixes the order of the sections, which their names would not give alphabetically:
    // credit operations first, then the calculation, then whatever else the table holds.
    const AnexoPorPeriodo anexo{
        QStringLiteral("A18_"), QStringLiteral("ANEXO_RGF_04"), 4,
        QStringLiteral("CASE TIPO_RELATORIO WHEN 'OPERACOES_CREDITO' THEN 1 WHEN 'APURACAO' THEN 2 "
                       "ELSE 3 END, NIVEL_1, NIVEL_2, NIVEL_3")};
    EscreveAnexoPorPeriodo(g, lstArqs, anexo, [](TDmGerarArquivosBase& gerador, dataset::Query& q) {
        const std::optional<LinhaRgf> linha =
            LinhaAnexo18(q.fieldByName(u"CODIGO").asInteger(), gerador.anoLeiaute());
        if (!linha)
            return false;
        // The type found by LinhaAnexo18 selects the layout, and the branch below must set the
        // fields of that same layout: VALOR for type 2, the two period amounts for types 1 and 3.
        const QString& tipo = linha->tipo == 1   ? kAnexo18Quad
                              : linha->tipo == 2 ? kAnexo18Valor
                                                 : kAnexo18Ate;
        Registro r(gerador.TipoDeRegistro(tipo));
        r.set(QStringLiteral("LINHA"), linha->linha);
        if (linha->tipo == 2) {
            r.set(QStringLiteral("VALOR"), ValorColuna(q, QStringLiteral("VALOR")));
            if (r.tipo().campo(QStringLiteral("PERC_RCL"))) // up to 2022
                r.set(QStringLiteral("PERC_RCL"), ValorColuna(q, QStringLiteral("PERC_RCL")));
        } else {
            r.set(QStringLiteral("NO_QUAD"), ValorColuna(q, QStringLiteral("NO_QUAD")))
                .set(QStringLiteral("ATE_QUAD"), ValorColuna(q, QStringLiteral("ATE_QUAD")));
        }
        gerador.GravaRegistro(r);
        return true;
    });
}

} // namespace zuvera::texto
