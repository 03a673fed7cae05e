#include "data/funcoes.h"
#include "fiscal/annex_report.h"
#include "fiscal/rgf/anexo1/rgf_anexo1.h"
#include "platform/dataset/query.h"
#include "platform/report/report_layout.h"
#include "platform/report/row_source.h"

// RGF annex 1's report over the run's stored rows.
namespace zuvera::fiscal::rgf {

namespace {

constexpr double kLargura = 277;
constexpr double kLarguraDescricao = 73;
constexpr double kLarguraValor = 14.5;

double colunaX(int i) // 0 to 12: the twelve months and the total
{
    return kLarguraDescricao + i * kLarguraValor;
}

report::Item titulo(double y, const QString& texto, double pontos = 9) {
    return report::label({0, y, kLargura, 4.5}, texto).aligned(Qt::AlignCenter).bold().sized(pontos);
}

// A label 82024 reads "AGO/2024".
QString rotuloMes(double label) {
    const QString texto = QStringLiteral("%1").arg(qint64(label), 6, 10, QLatin1Char('0'));
    const int mes = texto.left(2).toInt();
    if (mes < 1 || mes > 12)
        return {};
    return MesAbreviado(mes) + u'/' + texto.right(4);
}

} // namespace

void TDM_RGF_ANEXO1::IMPRIMIR() {
    using namespace report;
    QVariantMap p = parametrosEntidade();
    p.insert(QStringLiteral("MES"), MES());
    p.insert(QStringLiteral("ANO"), QString::number(Ano()));
    p.insert(QStringLiteral("LAYOUT"), LAYOUT_STN());
    auto q =
        linhasGravadas({QStringLiteral("SELECT * FROM ANEXO_RGF_01 WHERE MES = :MES AND ANO = :ANO AND "
                                       "LAYOUT_STN = :LAYOUT") +
                            FILTRO_TIPO_ENTIDADE() +
                            QStringLiteral(" ORDER BY CASE WHEN TIPO_RELATORIO = 'RCL' THEN 1 ELSE 0 END, "
                                           "NIVEL_1, NIVEL_2, NIVEL_3, CODIGO"),
                        p});
    QStringList meses(12);
    for (q->first(); !q->eof(); q->next())
        if (q->fieldByName(u"FILTRO").asString() == kFiltroMes)
            for (int n = 1; n <= 12; ++n)
                meses[n - 1] = rotuloMes(q->fieldByName(QStringLiteral("MES%1").arg(n)).asFloat());
    q->setFilter(QStringLiteral("FILTRO <> 'MES'"));
    q->setFiltered(true);
    TableRowSource linhas = linhasRelatorio(*q);

    Report rel;
    rel.name = QStringLiteral("Relatorio");
    rel.page.orientation = Orientation::Landscape;
    rel.rows = &linhas;
    rel.title.heightMm = 30;
    rel.title.items = {
        picture({0, 0, 18, 18}, {}).named(QStringLiteral("imgBrasao")),
        label({20, 0, 237, 5}, {}).named(QStringLiteral("lblCliente")).aligned(Qt::AlignCenter).bold(),
        titulo(5, QStringLiteral("RELATÓRIO DE GESTÃO FISCAL")),
        titulo(9.5, QStringLiteral("DEMONSTRATIVO DA DESPESA COM PESSOAL")),
        titulo(14, QStringLiteral("ORÇAMENTOS FISCAL E DA SEGURIDADE SOCIAL"), 8),
        label({0, 19, 200, 4}, QStringLiteral("RGF - ANEXO 1 (LRF, art. 55, inciso I, alínea \"a\")"))
            .sized(7),
        label({200, 19, 77, 4}, {}).named(QStringLiteral("lblDivisor")).aligned(Qt::AlignRight).sized(7),
        label({0, 24, kLargura, 4}, meses.first() + QStringLiteral(" A ") + meses.last())
            .named(QStringLiteral("lblPeriodo"))
            .aligned(Qt::AlignCenter)
            .sized(7),
    };
    rel.pageHeader.heightMm = 9;
    rel.pageHeader.items.append(
        label({0, 0, kLarguraDescricao, 9}, QStringLiteral("DESPESA COM PESSOAL")).bold().sized(6));
    for (int n = 1; n <= 12; ++n)
        rel.pageHeader.items.append(label({colunaX(n - 1), 0, kLarguraValor, 9}, meses.at(n - 1))
                                        .named(QStringLiteral("lblMes%1").arg(n))
                                        .aligned(Qt::AlignCenter)
                                        .bold()
                                        .sized(6));
    rel.pageHeader.items.append(
        label({colunaX(12), 0, kLarguraValor, 9}, QStringLiteral("TOTAL\n(ÚLTIMOS\n12 MESES)"))
            .aligned(Qt::AlignCenter)
            .bold()
            .sized(6)
            .wrapped());
    const QString formato = formatoValor(parametros().divisor);
    rel.detail.heightMm = 4;
    rel.detail.items.append(
        field({0, 0, kLarguraDescricao, 4}, QStringLiteral("DESCRICAO")).sized(6).wrapped());
    for (int n = 1; n <= 12; ++n)
        rel.detail.items.append(
            field({colunaX(n - 1), 0, kLarguraValor, 4}, QStringLiteral("MES%1").arg(n), formato)
                .aligned(Qt::AlignRight | Qt::AlignVCenter)
                .sized(6));
    rel.detail.items.append(field({colunaX(12), 0, kLarguraValor, 4}, QStringLiteral("TOTAL"), formato)
                                .aligned(Qt::AlignRight | Qt::AlignVCenter)
                                .sized(6));
    rel.detail.items.append(field({colunaX(13), 0, kLarguraValor, 4}, QStringLiteral("VALOR"), formato)
                                .aligned(Qt::AlignRight | Qt::AlignVCenter)
                                .sized(6));
    rel.summary.heightMm = 50;
    rel.summary.items = {
        memo({0, 2, kLargura, 8}, {}).named(QStringLiteral("memoNota")).sized(6).wrapped(),
        memo({0, 11, kLargura, 8}, {}).named(QStringLiteral("memoErrata")).sized(6).wrapped(),
    };
    rel.summary.items.append(itensAssinaturas(24, 276));
    preparaCabecalho(rel);
    preparaAssinaturas(rel);
    preparaNotas(rel, QString::number(MES().toInt()), AvisoNota::Informacao);
    imprime(rel);
}

} // namespace zuvera::fiscal::rgf
