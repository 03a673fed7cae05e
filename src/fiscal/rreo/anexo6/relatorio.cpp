/*
 * Builds the printed form of annex 6 from the rows stored in ANEXO_RREO_06, not from the lines
 * held in memory by the calculation. relatorio() chooses between two tables of sections, the
 * national one and SP's older form, and turns each section into a subreport with its own query,
 * columns and headings. The subreports are stacked in the summary band, followed by the note, the
 * errata and the signatures, and the shared steps then complete the heading and the notes.
 * IMPRIMIR builds a fresh report and prints it at once.
 */
#include "data/funcoes.h"
#include "fiscal/rreo/anexo6/colunas.h"
#include "fiscal/rreo/anexo6/rreo_anexo6.h"
#include "platform/dataset/query.h"
#include "platform/report/row_source.h"

#include <algorithm>

// Annex 6's report over the bimester's stored rows.
namespace zuvera::fiscal::rreo {

using namespace anexo6;

namespace {

const QString kFormatoValor = QStringLiteral("#,0.00;-#,0.00");
constexpr double kLargura = 277;
constexpr double kLarguraDescricao = 116;

struct ColunaRelatorio {
    QString campo;
    QString titulo;
};

// The section name is both the value matched against TIPO_RELATORIO and the suffix of the
// subreport's name, so it must equal the stored text exactly; a different spelling gives a section
// with no rows.
struct SecaoRelatorio {
    QString secao;
    QString titulo;
    QList<ColunaRelatorio> colunas;
};

QString mes3(int mes) {
    return MesExtenso(mes).left(3);
}

report::Item titulo(double y, const QString& texto, double pontos = 9) {
    return report::label({0, y, kLargura, 4.5}, texto).aligned(Qt::AlignCenter).bold().sized(pontos);
}

} // namespace

// The returned report borrows its rows from m_linhasRelatorio. The next call clears that list, so
// an earlier report must be finished with before this runs again, and the object must outlive the
// report.
report::Report TDM_RREO_ANEXO6::relatorio() {
    using namespace report;
    // Bimester b covers months 2b - 1 and 2b, so the accumulated headings end in month 2b:
    // bimester 3 covers May and June and accumulates to June.
    const int b = parametros().numeroPeriodo();
    const QString ano = QString::number(Ano());
    const QString acumulado = QStringLiteral("Jan a %1/%2").arg(mes3(2 * b), ano);
    const QString anterior = QStringLiteral("Em 31/Dez/%1 (a)").arg(Ano() - 1);
    const QString atual = acumulado + QStringLiteral(" (b)");

    // The state layout of SP prints its older form: the fiscal revenue and
    // expense by initial, updated and executed amounts, and the debt by the
    // previous exercise's, the previous bimester's and the bimester's end.
    const bool audesp = UF() == u"SP" && parametros().layoutStn == u"N";
    auto bimestre = [&](int primeiro, int segundo, int exercicio) {
        return QStringLiteral("%1 a %2/%3").arg(mes3(primeiro), mes3(segundo)).arg(exercicio);
    };
    // The first bimester looks back to November and December of the year before; any other stays
    // in the year, so bimester 4 gives months 5 and 6.
    const QString bimestreAnterior =
        b == 1 ? bimestre(11, 12, Ano() - 1) : bimestre(2 * b - 3, 2 * b - 2, Ano());
    // The columns are the ones calculaLinhasSP fills. In the debt section VALOR holds the previous
    // bimester's balance, which is why it stands between SALDO_ANT and SALDO_BIM.
    const QList<SecaoRelatorio> secoesAudesp = {
        {QStringLiteral("RECEITA"),
         QStringLiteral("RECEITAS FISCAIS"),
         {{VALOR, QStringLiteral("PREVISÃO INICIAL")},
          {DOT_ATUAL, QStringLiteral("PREVISÃO ATUALIZADA")},
          {PERIODO, QStringLiteral("RECEITAS REALIZADAS\n") + acumulado}}},
        {QStringLiteral("DESPESA"),
         QStringLiteral("DESPESAS FISCAIS"),
         {{VALOR, QStringLiteral("DOTAÇÃO INICIAL")},
          {DOT_ATUAL, QStringLiteral("DOTAÇÃO ATUALIZADA")},
          {PERIODO, QStringLiteral("DESPESAS LIQUIDADAS\n") + acumulado}}},
        {QStringLiteral("META_PRIMARIA"),
         QStringLiteral("META FISCAL PARA O RESULTADO PRIMÁRIO"),
         {{VALOR, QStringLiteral("VALOR CORRENTE")}}},
        {QStringLiteral("CALCULO_NOMINAL"),
         QStringLiteral("DÍVIDA FISCAL LÍQUIDA"),
         {{SALDO_ANT, anterior},
          {VALOR, QStringLiteral("Em %1 (b)").arg(bimestreAnterior)},
          {SALDO_BIM, QStringLiteral("Em %1 (c)").arg(bimestre(2 * b - 1, 2 * b, Ano()))}}},
        {QStringLiteral("META_NOMINAL"),
         QStringLiteral("META FISCAL PARA O RESULTADO NOMINAL"),
         {{VALOR, QStringLiteral("VALOR CORRENTE")}}},
    };
    // INF_ADICIONAL prints only SALDO_ANT, so the calculation has to leave that section's figures
    // there, including the surplus that it reads as a period-end balance. The interest and
    // adjustment sections print only SALDO_BIM.
    const QList<SecaoRelatorio> secoesNacionais = {
        {QStringLiteral("RECEITA"),
         QStringLiteral("RECEITAS PRIMÁRIAS"),
         {{DOT_ATUAL, QStringLiteral("PREVISÃO ATUALIZADA")},
          {PERIODO, QStringLiteral("RECEITAS REALIZADAS\n") + acumulado}}},
        {QStringLiteral("DESPESA"),
         QStringLiteral("DESPESAS PRIMÁRIAS"),
         {{DOT_ATUAL, QStringLiteral("DOTAÇÃO ATUALIZADA")},
          {DEMP, QStringLiteral("DESPESAS EMPENHADAS\n") + acumulado},
          {DLIQ, QStringLiteral("DESPESAS LIQUIDADAS\n") + acumulado},
          {DPAG, QStringLiteral("DESPESAS PAGAS\n") + acumulado},
          {RP_PAGO, QStringLiteral("RP PROCESSADOS PAGOS")},
          {RPNP_LIQUIDADO, QStringLiteral("RP NÃO PROCESSADOS LIQUIDADOS")},
          {RPNP_PAGO, QStringLiteral("RP NÃO PROCESSADOS PAGOS")}}},
        {QStringLiteral("META_PRIMARIA"),
         QStringLiteral("META FISCAL PARA O RESULTADO PRIMÁRIO"),
         {{VALOR, QStringLiteral("VALOR CORRENTE")}}},
        {QStringLiteral("JUROS_NOMINAIS"),
         QStringLiteral("CÁLCULO DO RESULTADO NOMINAL - ACIMA DA LINHA"),
         {{SALDO_BIM, acumulado}}},
        {QStringLiteral("META_NOMINAL"),
         QStringLiteral("META FISCAL PARA O RESULTADO NOMINAL"),
         {{VALOR, QStringLiteral("VALOR CORRENTE")}}},
        {QStringLiteral("CALCULO_NOMINAL"),
         QStringLiteral("CÁLCULO DO RESULTADO NOMINAL - ABAIXO DA LINHA"),
         {{SALDO_ANT, anterior}, {SALDO_BIM, atual}}},
        {QStringLiteral("AJUSTE_METODOLOGICO"),
         QStringLiteral("AJUSTE METODOLÓGICO"),
         {{SALDO_BIM, acumulado}}},
        {QStringLiteral("INF_ADICIONAL"),
         QStringLiteral("INFORMAÇÕES ADICIONAIS"),
         {{SALDO_ANT, QStringLiteral("VALOR")}}},
    };
    const QList<SecaoRelatorio>& secoes = audesp ? secoesAudesp : secoesNacionais;

    Report rel;
    rel.name = audesp ? QStringLiteral("RelAudesp") : QStringLiteral("Relatorio");
    rel.page.orientation = Orientation::Landscape;
    rel.title.heightMm = 30;
    // The items built with empty content show something only if a later step that receives rel
    // fills them, so their names have to stay as they are.
    rel.title.items = {
        picture({0, 0, 18, 18}, {}).named(QStringLiteral("imgBrasao")),
        label({20, 0, 237, 5}, {}).named(QStringLiteral("lblCliente")).aligned(Qt::AlignCenter).bold(),
        titulo(5, QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA")),
        titulo(9.5, QStringLiteral("DEMONSTRATIVO DOS RESULTADOS PRIMÁRIO E NOMINAL")),
        titulo(14, QStringLiteral("ORÇAMENTO FISCAL E DA SEGURIDADE SOCIAL"), 8),
        label({0, 19, kLargura, 4}, QStringLiteral("PERIODO: Janeiro a %1 %2/BIMESTRE %3")
                                        .arg(MesExtenso(2 * b), ano, parametros().periodoReferencia))
            .named(QStringLiteral("lblPeriodo"))
            .aligned(Qt::AlignCenter)
            .sized(7),
        label({0, 24, 200, 4}, QStringLiteral("RREO - ANEXO 6 (LRF, art 53, inciso III)")).sized(7),
        label({200, 24, 77, 4}, {}).named(QStringLiteral("lblDivisor")).aligned(Qt::AlignRight).sized(7),
    };

    // One subreport per section, each over its own stored rows.
    m_linhasRelatorio.clear();
    QList<Item> subreports;
    double y = 0;
    for (const SecaoRelatorio& s : secoes) {
        // The layout is part of the filter because one bimester can hold rows of more than one
        // layout. CODIGO comes last to give a fixed order to lines that share the same three
        // levels.
        auto q = linhasGravadas(
            {QStringLiteral(
                 "SELECT * FROM ANEXO_RREO_06 WHERE TIPO_RELATORIO = :SECAO AND BIMESTRE = :BIMESTRE "
                 "AND LAYOUT_STN = :LAYOUT ORDER BY NIVEL_1, NIVEL_2, NIVEL_3, CODIGO"),
             {{QStringLiteral("SECAO"), s.secao},
              {QStringLiteral("BIMESTRE"), BIMESTRE()},
              {QStringLiteral("LAYOUT"), parametros().layoutStn}}});
        auto linhas = std::make_unique<TableRowSource>(linhasRelatorio(*q));

        auto sub = std::make_shared<Report>();
        sub->name = QStringLiteral("sub") + s.secao;
        // A plain pointer: ownership moves to m_linhasRelatorio at the end of the loop, which
        // leaves the object at the same address.
        sub->rows = linhas.get();
        // The description leaves 161 of the 277 units: the seven expense columns get 23 each and a
        // single column gets all 161. The lower bound of 1 avoids a division by zero for a section
        // without columns.
        const double largura = (kLargura - kLarguraDescricao) / std::max<qsizetype>(s.colunas.size(), 1);
        sub->title.heightMm = 9;
        sub->title.items.append(label({0, 0, kLarguraDescricao, 9}, s.titulo).bold().sized(6).wrapped());
        sub->detail.heightMm = 4;
        sub->detail.items.append(
            field({0, 0, kLarguraDescricao, 4}, QStringLiteral("DESCRICAO")).sized(6).wrapped());
        for (int i = 0; i < s.colunas.size(); ++i) {
            const double x = kLarguraDescricao + i * largura;
            sub->title.items.append(label({x, 0, largura, 9}, s.colunas.at(i).titulo)
                                        .aligned(Qt::AlignCenter)
                                        .bold()
                                        .sized(6)
                                        .wrapped());
            sub->detail.items.append(field({x, 0, largura, 4}, s.colunas.at(i).campo, kFormatoValor)
                                         .aligned(Qt::AlignRight | Qt::AlignVCenter)
                                         .sized(6));
        }
        subreports.append(subreport({0, y, kLargura, 14}, sub).named(QStringLiteral("sub") + s.secao));
        y += 15;
        m_linhasRelatorio.push_back(std::move(linhas));
    }

    // After the loop y is 120 for the eight national sections and 75 for SP's five. The extra 60
    // holds the note, the errata and, from y + 24, the signatures.
    rel.summary.heightMm = y + 60;
    rel.summary.items = subreports;
    rel.summary.items.append(
        memo({0, y + 2, kLargura, 8}, {}).named(QStringLiteral("memoNota")).sized(6).wrapped());
    rel.summary.items.append(
        memo({0, y + 11, kLargura, 8}, {}).named(QStringLiteral("memoErrata")).sized(6).wrapped());
    rel.summary.items.append(itensAssinaturas(y + 24, kLargura));

    // These steps run once the bands are filled, since they work on the items already placed in
    // rel.
    preparaCabecalho(rel);
    preparaAssinaturas(rel);
    // Annex 6 looks for the errata only when no note was asked for.
    const ParametrosPeriodo& p = parametros();
    // The older form's note is the annex's, whatever its period.
    fiscal::preparaNotas(rel, dmSTN(), anexo().tipoNota(), anexo().padraoNota(),
                         audesp ? QString() : BIMESTRE(), p.notaExp, !p.notaExp && p.errata,
                         AvisoNota::Informacao);
    return rel;
}

void TDM_RREO_ANEXO6::IMPRIMIR() {
    report::Report rel = relatorio();
    imprime(rel);
}

} // namespace zuvera::fiscal::rreo
