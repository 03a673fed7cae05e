#include "data/funcoes.h"
#include "fiscal/rreo/anexo1/rreo_anexo1.h"
#include "platform/dataset/query.h"
#include "platform/report/row_source.h"

#include <algorithm>

// Annex 1's report over the bimester's stored rows.
namespace zuvera::fiscal::rreo {

using namespace anexo1;

namespace {

constexpr double kLargura = 277;
constexpr double kLarguraDescricao = 100;

struct ColunaRelatorio {
    QString campo;
    QString titulo;
    bool percentual = false;
};

struct SecaoRelatorio {
    QString secao;
    QString titulo;
    QList<ColunaRelatorio> colunas;
};

report::Item titulo(double y, const QString& texto, double pontos = 9) {
    return report::label({0, y, kLargura, 4.5}, texto).aligned(Qt::AlignCenter).bold().sized(pontos);
}

} // namespace

report::Report TDM_RREO_ANEXO1::relatorio() {
    using namespace report;
    const int b = parametros().numeroPeriodo();
    const QString ano = QString::number(Ano());
    const QString ate = QStringLiteral("Jan a %1").arg(MesExtenso(2 * b).left(3)).toUpper();
    const QList<ColunaRelatorio> receita = {
        {QStringLiteral("DOT_INICIAL"), QStringLiteral("PREVISÃO\nINICIAL")},
        {QStringLiteral("DOT_ATUAL"), QStringLiteral("PREVISÃO\nATUALIZADA\n(a)")},
        {QStringLiteral("PERIODO"), QStringLiteral("BIMESTRE\n(b)")},
        {QStringLiteral("PERC1"), QStringLiteral("%\n(b/a)"), true},
        {QStringLiteral("ACUMULADA"), ate + QStringLiteral("\n(c)")},
        {QStringLiteral("PERC2"), QStringLiteral("%\n(c/a)"), true},
        {QStringLiteral("AREALIZAR"), QStringLiteral("SALDO\nA REALIZAR\n(a-c)")},
    };
    const QList<ColunaRelatorio> despesa = {
        {QStringLiteral("DOT_INICIAL"), QStringLiteral("DOTACAO\nINICIAL\n(d)")},
        {QStringLiteral("DOT_ATUAL"), QStringLiteral("DOTAÇÃO\nATUALIZADA\n(e)")},
        {QStringLiteral("DEMP_BIM"), QStringLiteral("BIMESTRE")},
        {QStringLiteral("DEMP_ACUMULADA"), ate + QStringLiteral("\n(f)")},
        {QStringLiteral("SALDO_EMP"), QStringLiteral("SALDO\n(g) = (e-f)")},
        {QStringLiteral("DLIQ_BIM"), QStringLiteral("BIMESTRE")},
        {QStringLiteral("DLIQ_ACUMULADA"), ate + QStringLiteral("\n(h)")},
        {QStringLiteral("DLIQ_SALDO"), QStringLiteral("SALDO\n(i) = (e-h)")},
        {QStringLiteral("DPAG_ACUMULADA"), QStringLiteral("DESPESAS\nPAGAS ATÉ\nO BIMESTRE\n(j)")},
        {QStringLiteral("RP_NAO_PROCESSADO"),
         QStringLiteral("DESPESAS\nINSCRITAS EM\nRESTOS A\nPAGAR NÃO\nPROCESSADOS²\n(k)")},
    };
    const QList<SecaoRelatorio> secoes = {
        {QStringLiteral("RECEITA"), QStringLiteral("RECEITAS"), receita},
        {QStringLiteral("DESPESA"), QStringLiteral("DESPESAS"), despesa},
        {QStringLiteral("RECEITA_INTRA"), QStringLiteral("RECEITAS INTRA-ORÇAMENTÁRIAS"), receita},
        {QStringLiteral("DESPESA_INTRA"), QStringLiteral("DESPESAS INTRA-ORÇAMENTÁRIAS"), despesa},
    };
    const QString formato = formatoValor(parametros().divisor);

    Report rel;
    rel.name = QStringLiteral("Relatorio");
    rel.page.orientation = Orientation::Landscape;
    rel.title.heightMm = 30;
    rel.title.items = {
        picture({0, 0, 18, 18}, {}).named(QStringLiteral("imgBrasao")),
        label({20, 0, 237, 5}, {}).named(QStringLiteral("lblCliente")).aligned(Qt::AlignCenter).bold(),
        titulo(5, QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA")),
        titulo(9.5, QStringLiteral("BALANÇO ORÇAMENTÁRIO")),
        titulo(14, QStringLiteral("ORÇAMENTOS FISCAIS E DA SEGURIDADE SOCIAL"), 8),
        label({0, 19, kLargura, 4}, QStringLiteral("PERIODO: Janeiro a %1 %2/BIMESTRE %3")
                                        .arg(MesExtenso(2 * b), ano, parametros().periodoReferencia))
            .named(QStringLiteral("lblPeriodo"))
            .aligned(Qt::AlignCenter)
            .sized(7),
        label(
            {0, 24, 200, 4},
            QStringLiteral("RREO – ANEXO 1 (LRF, Art. 52, inciso I, alíneas “a” e “b” do inciso II e § 1º)"))
            .sized(7),
        label({200, 24, 77, 4}, {}).named(QStringLiteral("lblDivisor")).aligned(Qt::AlignRight).sized(7),
    };

    m_linhasRelatorio.clear();
    QList<Item> subreports;
    double y = 0;
    for (const SecaoRelatorio& s : secoes) {
        auto q =
            linhasGravadas({QStringLiteral("SELECT * FROM ANEXO_RREO_01 WHERE TIPO_RELATORIO = :SECAO AND "
                                           "BIMESTRE = :BIMESTRE AND LAYOUT_STN = :LAYOUT "
                                           "ORDER BY NIVEL_1, NIVEL_2, NIVEL_3, NIVEL_4, CODIGO"),
                            {{QStringLiteral("SECAO"), s.secao},
                             {QStringLiteral("BIMESTRE"), BIMESTRE()},
                             {QStringLiteral("LAYOUT"), LAYOUT_STN()}}});
        auto linhas = std::make_unique<TableRowSource>(linhasRelatorio(*q));
        auto sub = std::make_shared<Report>();
        sub->name = QStringLiteral("sub") + s.secao;
        sub->rows = linhas.get();
        const double largura = (kLargura - kLarguraDescricao) / std::max<qsizetype>(s.colunas.size(), 1);
        sub->title.heightMm = 14;
        sub->title.items.append(label({0, 0, kLarguraDescricao, 14}, s.titulo).bold().sized(6).wrapped());
        sub->detail.heightMm = 4;
        sub->detail.items.append(field({0, 0, kLarguraDescricao, 4}, QStringLiteral("DESCRICAO")).sized(6));
        for (int i = 0; i < s.colunas.size(); ++i) {
            const ColunaRelatorio& c = s.colunas.at(i);
            const double x = kLarguraDescricao + i * largura;
            sub->title.items.append(
                label({x, 0, largura, 14}, c.titulo).aligned(Qt::AlignCenter).bold().sized(5).wrapped());
            // The intra revenue percentages take the amount format, the revenue ones keep two decimals.
            const QString f =
                c.percentual && s.secao == u"RECEITA" ? QStringLiteral("#,0.00;-#,0.00") : formato;
            sub->detail.items.append(
                field({x, 0, largura, 4}, c.campo, f).aligned(Qt::AlignRight | Qt::AlignVCenter).sized(6));
        }
        subreports.append(subreport({0, y, kLargura, 19}, sub).named(QStringLiteral("sub") + s.secao));
        y += 20;
        m_linhasRelatorio.push_back(std::move(linhas));
    }

    rel.summary.heightMm = y + 60;
    rel.summary.items = subreports;
    rel.summary.items.append(
        memo({0, y + 2, kLargura, 8}, {}).named(QStringLiteral("memoNota")).sized(6).wrapped());
    rel.summary.items.append(
        memo({0, y + 11, kLargura, 8}, {}).named(QStringLiteral("memoErrata")).sized(6).wrapped());
    rel.summary.items.append(itensAssinaturas(y + 24, kLargura));

    preparaCabecalho(rel);
    preparaAssinaturas(rel);
    reposicionaAssinaturas(rel, 75.485, 43.915, 107.18);
    preparaNotas(rel, BIMESTRE(), AvisoNota::Informacao);
    return rel;
}

void TDM_RREO_ANEXO1::IMPRIMIR() {
    report::Report rel = relatorio();
    imprime(rel);
}

} // namespace zuvera::fiscal::rreo
