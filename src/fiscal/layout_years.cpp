/*
 * Applies one year's changes to the lines and sums of an annex layout, and decides whether an
 * annex has a layout for a given exercise. The list functions take the previous year's list by
 * value and return the changed copy, so the earlier year stays intact. The window checks treat an
 * empty layout code like "S", the national layout, and look up any other code by state.
 */
#include "fiscal/layout_years.h"

namespace zuvera::fiscal {

namespace {

int indexOfLine(const QList<LineDef>& lines, int codigo) {
    const auto it =
        std::find_if(lines.cbegin(), lines.cend(), [codigo](const LineDef& l) { return l.codigo == codigo; });
    return it == lines.cend() ? -1 : int(it - lines.cbegin());
}

} // namespace

QList<LineDef> applyLineChanges(QList<LineDef> lines, const LayoutChanges& changes) {
    // Removals come first, so a code can be dropped and inserted anew in the same year, but a
    // dropped line can no longer serve as an anchor.
    for (int codigo : changes.removedLines)
        lines.removeIf([codigo](const LineDef& l) { return l.codigo == codigo; });
    for (const LineChange& change : changes.lines) {
        const int existing = indexOfLine(lines, change.line.codigo);
        if (change.after < 0) {
            if (existing < 0)
                throw std::logic_error("layout change replaces a line that does not exist");
            lines[existing] = change.line;
            continue;
        }
        if (existing >= 0)
            lines.removeAt(existing);
        const int anchor = indexOfLine(lines, change.after);
        if (anchor < 0)
            throw std::logic_error("layout change inserts after a line that does not exist");
        lines.insert(anchor + 1, change.line);
    }
    return lines;
}

QList<SumDef> applySumChanges(QList<SumDef> sums, const LayoutChanges& changes) {
    return applyRuleChanges(std::move(sums), RuleChanges<SumDef>{changes.sums, changes.removedSums},
                            [](const SumDef& s) { return s.codigo; });
}

bool JanelaLayout::cobre(int ano, const QString& layoutStn, const QString& uf) const {
    if (layoutStn.isEmpty() || layoutStn == u"S")
        return cobre(ano);
    // A state may be listed more than once with separate year ranges; one match is enough.
    return std::any_of(estados.cbegin(), estados.cend(), [&](const Estadual& e) {
        return e.uf == uf && ano >= e.primeiroAno && ano <= e.ultimoAno;
    });
}

void JanelaLayout::exige(int ano, const QString& layoutStn, const QString& uf) const {
    if (cobre(ano, layoutStn, uf))
        return;
    if (layoutStn.isEmpty() || layoutStn == u"S")
        throw AnnexNotAvailable(naoDisponivel(ano));
    throw AnnexNotAvailable(estadualNaoDisponivel(uf, ano));
}

QString JanelaLayout::naoDisponivel(int ano) const {
    return QStringLiteral("Layout do %1 não disponível para o exercício %2.").arg(anexo.nome()).arg(ano);
}

QString JanelaLayout::estadualNaoDisponivel(const QString& uf, int ano) const {
    return QStringLiteral("Layout estadual (%1) do %2 não disponível para o exercício %3.")
        .arg(uf, anexo.nome())
        .arg(ano);
}

} // namespace zuvera::fiscal
