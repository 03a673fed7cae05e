#pragma once

#include "platform/report/rendered_report.h"

#include <algorithm>
#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>
#include <QStringList>

namespace zuvera::resolucao::teste {

// The texts of a report's first page, from the bands given, that do not fit
// their box, each as "text: needs W x H mm in a box of w x h". Measured as
// the engine and the PDF measure them (600 dots an inch): a line (a word of a
// wrapped text) wider than the box, or more lines than its height; a wrapped
// text the engine had to make taller than its box counts as not fitting.
inline QStringList TextosQueNaoCabem(const report::RenderedReport& r,
                                     std::initializer_list<report::Primitive::Origin> bandas) {
    constexpr double dpi = 600;
    constexpr double k = dpi / 25.4;
    QImage aparelho(1, 1, QImage::Format_Mono);
    aparelho.setDotsPerMeterX(int(dpi / 0.0254));
    aparelho.setDotsPerMeterY(int(dpi / 0.0254));
    QStringList cortados;
    for (const report::Primitive& p : r.pages.value(0).primitives) {
        if (p.kind != report::Primitive::Kind::Text || p.text.trimmed().isEmpty() ||
            std::find(bandas.begin(), bandas.end(), p.origin) == bandas.end())
            continue;
        const QFontMetricsF medida(report::qtFont(p.font), &aparelho);
        const QRectF limite = medida.boundingRect(QRectF(0, 0, p.mm.width() * k, 1e6),
                                                  p.wordWrap ? int(Qt::TextWordWrap) : 0, p.text);
        const QRegularExpression separador(p.wordWrap ? QStringLiteral("\\s+") : QStringLiteral("\n"));
        double largura = 0;
        for (const QString& parte : p.text.split(separador))
            largura = std::max(largura, medida.horizontalAdvance(parte));
        const double larguraMm = largura / k;
        const double alturaMm = limite.height() / k;
        // The engine makes a wrapped text that needs more room exactly its height and a half millimetre.
        const bool cresceu = p.wordWrap && alturaMm + 0.5 >= p.mm.height() - 0.001;
        if (larguraMm > p.mm.width() + 0.01 || alturaMm > p.mm.height() + 0.01 || cresceu)
            cortados << QStringLiteral("%1: needs %2 x %3 mm in a box of %4 x %5")
                            .arg(QString(p.text).replace(u'\n', u'|'))
                            .arg(larguraMm, 0, 'f', 1)
                            .arg(alturaMm, 0, 'f', 1)
                            .arg(p.mm.width(), 0, 'f', 1)
                            .arg(p.mm.height(), 0, 'f', 1);
    }
    return cortados;
}

} // namespace zuvera::resolucao::teste
