/*
 * Chooses a report's title from the texts of its first page. Page counters, page footers and blank
 * texts are dropped, the rest is put in reading order, and then two word patterns and finally the
 * font size are tried in turn. The list holds pointers into the report, so it is used only within
 * the call.
 */
#include "platform/report/document_title.h"

#include <algorithm>
#include <QRegularExpression>
#include <utility>

namespace zuvera::report {

QString documentTitle(const RenderedReport& report) {
    QList<const Primitive*> texts;
    if (!report.pages.isEmpty()) {
        for (const Primitive& p : report.pages.first().primitives) {
            if (p.kind == Primitive::Kind::Text && !p.pageCounter &&
                p.origin != Primitive::Origin::PageFooter && !p.text.trimmed().isEmpty())
                texts.append(&p);
        }
    }
    if (texts.isEmpty())
        return QStringLiteral("Relatório");
    std::stable_sort(texts.begin(), texts.end(), [](const Primitive* a, const Primitive* b) {
        return std::pair(a->mm.top(), a->mm.left()) < std::pair(b->mm.top(), b->mm.left());
    });
    // Unicode properties make the word boundaries treat accented letters as letters, which plain
    // ASCII rules would not.
    static const QRegularExpression naming[] = {
        QRegularExpression(QStringLiteral("\\b(ANEXO|QUADRO|MODELO)\\b"),
                           QRegularExpression::CaseInsensitiveOption |
                               QRegularExpression::UseUnicodePropertiesOption),
        QRegularExpression(QStringLiteral("\\b(DEMONSTRATIVO|RELATÓRIO)\\b"),
                           QRegularExpression::CaseInsensitiveOption |
                               QRegularExpression::UseUnicodePropertiesOption),
    };
    // The pattern is the outer loop, so a "QUADRO" low on the page wins over a "RELATÓRIO" above
    // it.
    for (const QRegularExpression& words : naming) {
        for (const Primitive* p : texts) {
            if (words.match(p->text).hasMatch())
                return p->text.simplified();
        }
    }
    const Primitive* largest = texts.first();
    for (const Primitive* p : texts) {
        if (p->font.pointSize > largest->font.pointSize)
            largest = p;
    }
    return largest->text.simplified();
}

} // namespace zuvera::report
