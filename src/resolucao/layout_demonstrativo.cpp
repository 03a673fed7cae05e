/*
 * Turns a table of columns, measured in millimetres, into the bands of a report. monta runs the
 * steps in order: sheet, page header with title and captions, detail fields, then the optional
 * rules and closing lines. The helpers append to the bands without clearing them, so running monta
 * twice on one report would double its items.
 */
#include "resolucao/layout_demonstrativo.h"

namespace zuvera::resolucao::layout {

report::Font draft(double pontos, bool negrito) {
    // A printer's draft font at ten characters an inch: a fixed pitch on paper and PDF alike.
    return {QStringLiteral("Courier New"), pontos, negrito, false};
}

report::Font arial(double pontos, bool negrito) {
    return {QStringLiteral("Arial"), pontos, negrito, false};
}

QColor cinzaBotao() {
    return QColor(0xF0, 0xF0, 0xF0);
}

QColor verdeDinheiro() {
    return QColor(192, 220, 192);
}

void pagina(report::Report& relatorio, double larguraMm, double alturaMm, report::Orientation orientacao) {
    relatorio.page.paperWidthMm = larguraMm;
    relatorio.page.paperHeightMm = alturaMm;
    relatorio.page.orientation = orientacao;
    relatorio.page.leftMm = relatorio.page.topMm = relatorio.page.rightMm = relatorio.page.bottomMm =
        kMargemMm;
}

// Reads the page width and margins, so pagina must have run before. On a page 311.6 mm wide the
// title spans 311.6 - 2 x 6.35 = 298.9 mm.
report::Item titulo(const report::Report& relatorio, const QString& texto) {
    const double largura = relatorio.page.widthMm() - relatorio.page.leftMm - relatorio.page.rightMm;
    return report::label({0, 0, largura, 7}, texto).withFont(draft(12, true)).aligned(Qt::AlignCenter);
}

void legendas(report::Band& banda, const QList<Coluna>& colunas, double y, double altura,
              const report::Font& fonte) {
    for (const Coluna& c : colunas) {
        banda.items.append(report::rectangle({c.x, y, c.largura, altura}).filled(cinzaBotao()));
        // Captions are decoded as UTF-8 because they carry accents, as in "Agência"; field names
        // go through Latin-1.
        banda.items.append(report::label({c.x, y, c.largura, altura}, QString::fromUtf8(c.legenda))
                               .withFont(fonte)
                               .aligned(Qt::AlignCenter)
                               .wrapped());
    }
}

void campos(report::Band& banda, const QList<Coluna>& colunas, double altura, const report::Font& fonte) {
    for (const Coluna& c : colunas) {
        // The pointer is tested before its first character is read, so a null campo and an empty
        // one both mean a caption without a field.
        if (!c.campo || !*c.campo)
            continue;
        banda.items.append(
            report::field({c.x + 0.5, 0, c.largura - 1, altura}, QString::fromLatin1(c.campo), c.formato)
                .withFont(c.fonte.value_or(fonte))
                .aligned(c.alinhamento));
    }
}

// Draws the left edge of each column and then the right edge of the last, so four columns get five
// lines. The list must run from left to right for that closing line to fall at the table's outer
// edge.
void reguas(report::Band& banda, const QList<Coluna>& colunas, double y, double altura) {
    for (const Coluna& c : colunas)
        banda.items.append(report::line(c.x, y, c.x, y + altura));
    if (!colunas.isEmpty()) {
        const double fim = colunas.last().x + colunas.last().largura;
        banda.items.append(report::line(fim, y, fim, y + altura));
    }
}

void fecho(report::Report& relatorio, const QList<Coluna>& colunas) {
    if (colunas.isEmpty())
        return;
    const double inicio = colunas.first().x;
    const double fim = colunas.last().x + colunas.last().largura;
    relatorio.summary.heightMm = 1;
    relatorio.summary.items.append(report::line(inicio, 0, fim, 0));
    relatorio.pageFooter.heightMm = 1;
    relatorio.pageFooter.items.append(report::line(inicio, 0, fim, 0));
}

void monta(report::Report& relatorio, const Relatorio& desenho) {
    pagina(relatorio, desenho.larguraMm, desenho.alturaMm, desenho.orientacao);
    relatorio.pageHeader.heightMm = desenho.cabecalhoMm;
    relatorio.pageHeader.items.append(titulo(relatorio, desenho.titulo));
    // The band starts at 10 mm, below the 7 mm title, so cabecalhoMm has to cover 10 plus
    // legendaMm: a 5 mm band ends at 15, inside a 16 mm header.
    if (desenho.legendaMm > 0)
        legendas(relatorio.pageHeader, desenho.colunas, 10, desenho.legendaMm, desenho.fonteLegenda);
    relatorio.detail.heightMm = desenho.detalheMm;
    campos(relatorio.detail, desenho.colunas, desenho.detalheMm, desenho.fonteDetalhe);
    if (desenho.reguas)
        reguas(relatorio.detail, desenho.colunas, 0, desenho.detalheMm);
    if (desenho.fecho)
        fecho(relatorio, desenho.colunas);
}

} // namespace zuvera::resolucao::layout
