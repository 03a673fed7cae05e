/*
 * Lays out a report whose columns arrive as a table of printed lines, so a statement gives widths,
 * captions and fields and no coordinates. The page is set up first, because the centring of the
 * table needs its width. One pass over the lines then draws the caption band in the page header,
 * and a second pass places the fields in the detail. Both passes start at the same x and advance
 * by the same widths, which keeps each value under its caption.
 */
#include "resolucao/cabecalho_quadros.h"

#include "resolucao/layout_demonstrativo.h"

namespace zuvera::resolucao {

namespace {

// The strips hold their captions whole: two lines of a group's caption, two
// of a grouped column's and three of a column without a group.
constexpr double kGrupoMm = 5.5;   // the strip of grouped captions
// Together with the group strip this makes 12 mm of band for one printed line.
constexpr double kLegendaMm = 6.5; // the strip of column captions
constexpr double kLinhaMm = 4;     // a printed detail line

// Width of the widest printed line, which sizes the shaded band; zero when there are no lines. A
// narrower line starts at the same left edge and leaves the band empty at its right.
double larguraTotal(const QList<QList<ColunaQuadro>>& linhas) {
    double maior = 0;
    for (const auto& linha : linhas) {
        double soma = 0;
        for (const ColunaQuadro& c : linha)
            soma += c.larguraMm;
        maior = std::max(maior, soma);
    }
    return maior;
}

} // namespace

void MontaRelatorioQuadro(report::Report& rel, const QString& quadro, const QString& cliente,
                          const QString& titulo, const QList<QList<ColunaQuadro>>& linhas) {
    layout::pagina(rel, 210, 297, report::Orientation::Landscape);
    const double largura = rel.page.widthMm() - 2 * layout::kMargemMm;
    const double tabela = larguraTotal(linhas);
    // A table wider than the usable page starts at the left margin instead of at a negative x.
    const double x0 = std::max(0.0, (largura - tabela) / 2);

    auto& h = rel.pageHeader.items;
    h.append(report::label({0, 0, largura, 6}, quadro)
                 .named(QStringLiteral("lblQuadro"))
                 .withFont(layout::draft(12, true))
                 .aligned(Qt::AlignCenter));
    h.append(report::label({0, 6, largura, 6}, cliente)
                 .named(QStringLiteral("CLNT1"))
                 .withFont(layout::draft(12, true))
                 .aligned(Qt::AlignCenter));
    h.append(report::label({0, 12, largura, 6}, titulo)
                 .named(QStringLiteral("lblTitulo"))
                 .withFont(layout::arial(12, true))
                 .aligned(Qt::AlignCenter)
                 .wrapped());

    double y = 20;
    const double alturaFaixa = static_cast<double>(linhas.size()) * (kGrupoMm + kLegendaMm);
    h.append(report::rectangle({x0, y, tabela, alturaFaixa}).filled(layout::verdeDinheiro()));
    const Qt::Alignment centro = Qt::AlignCenter;
    for (const auto& linha : linhas) {
        double x = x0;
        for (qsizetype i = 0; i < linha.size();) {
            const ColunaQuadro& c = linha.at(i);
            // Neighbours of one group share the caption above them.
            double larguraGrupo = 0;
            qsizetype fim = i;
            // Only adjacent columns merge: a group name that comes back after another column gets
            // a second caption. The current column matches itself, so a grouped run has at least
            // one member and the outer loop moves on.
            while (fim < linha.size() && !c.grupo.isEmpty() && linha.at(fim).grupo == c.grupo)
                larguraGrupo += linha.at(fim++).larguraMm;
            if (c.grupo.isEmpty()) {
                h.append(report::label({x, y, c.larguraMm, kGrupoMm + kLegendaMm}, c.legenda)
                             .withFont(layout::draft(6, true))
                             .aligned(centro));
                h.append(report::line(x + c.larguraMm, y, x + c.larguraMm, y + kGrupoMm + kLegendaMm));
                x += c.larguraMm;
                ++i;
                continue;
            }
            h.append(report::label({x, y, larguraGrupo, kGrupoMm}, c.grupo)
                         .withFont(layout::draft(6, true))
                         .aligned(centro));
            h.append(report::line(x, y + kGrupoMm, x + larguraGrupo, y + kGrupoMm));
            for (; i < fim; ++i) {
                const ColunaQuadro& membro = linha.at(i);
                h.append(report::label({x, y + kGrupoMm, membro.larguraMm, kLegendaMm}, membro.legenda)
                             .withFont(layout::draft(6, true))
                             .aligned(centro));
                // Inside a group the separator starts below the shared caption; after the last
                // member it runs the full height and closes the group.
                const double limite = i + 1 == fim ? y : y + kGrupoMm;
                h.append(report::line(x + membro.larguraMm, limite, x + membro.larguraMm,
                                      y + kGrupoMm + kLegendaMm));
                x += membro.larguraMm;
            }
        }
        y += kGrupoMm + kLegendaMm;
    }
    // Two printed lines give 20 + 2 * 12 = 44 mm, and 1 mm more parts the band from the first row.
    rel.pageHeader.heightMm = y + 1;

    rel.detail.heightMm = static_cast<double>(linhas.size()) * kLinhaMm;
    double yd = 0;
    for (const auto& linha : linhas) {
        double x = x0;
        for (const ColunaQuadro& c : linha) {
            if (!c.campo.isEmpty()) {
                const Qt::Alignment alinhamento =
                    (c.direita ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
                rel.detail.items.append(report::field({x, yd, c.larguraMm, kLinhaMm}, c.campo, c.formato)
                                            .withFont(layout::arial(6))
                                            .aligned(alinhamento));
            }
            // A column without a field still takes its width, or the values after it would slide
            // out from under their captions.
            x += c.larguraMm;
        }
        yd += kLinhaMm;
    }
}

} // namespace zuvera::resolucao
