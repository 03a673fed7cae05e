/*
 * Supplies the parts annex reports share: row copies, the amount mask, signature places and the
 * note and errata memos. The signature functions find their items by the names itensAssinaturas
 * gives them, so a layout must hold all six places before it is filled. preparaAssinaturas must
 * run before reposicionaAssinaturas, which decides what to move from the visibility the first one
 * sets.
 */
#include "fiscal/annex_report.h"

#include "data/funcoes.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"

namespace zuvera::fiscal {

// Field names and values are read in the same field order, which keeps each value under its
// column. The walk leaves the dataset's cursor at the end, and an empty dataset gives a source
// with columns but no rows.
report::TableRowSource linhasRelatorio(dataset::DataSet& rows) {
    QStringList campos;
    for (int i = 0; i < rows.fieldCount(); ++i)
        campos.append(rows.field(i).name());
    report::TableRowSource linhas(campos);
    for (rows.first(); !rows.eof(); rows.next()) {
        QVariantList valores;
        for (int i = 0; i < rows.fieldCount(); ++i)
            valores.append(rows.field(i).value());
        linhas.append(valores);
    }
    return linhas;
}

// Only a divisor of exactly 1 keeps the two decimals. The mask does not divide, so the amounts
// must be scaled elsewhere.
QString formatoValor(int divisor) {
    return divisor == 1 ? QStringLiteral("#,0.00;-#,0.00") : QStringLiteral("#,0;-#,0");
}

QList<report::Item> itensAssinaturas(double y, double largura) {
    using namespace report;
    const double w = largura / 3;
    QList<Item> itens;
    for (int n = 1; n <= 6; ++n) {
        // Integer arithmetic places three regions per row: with `largura` 180, w is 60 and n = 5
        // gives x = (4 % 3) * 60 = 60 and top = y + (4 / 3) * 18 = y + 18. Regions 16 high on an
        // 18 step leave 2 between the rows.
        const double x = ((n - 1) % 3) * w;
        const double top = y + ((n - 1) / 3) * 18.0;
        itens.append(region({x, top, w, 16}, {line(4, 3, w - 4, 3),
                                              label({0, 4, w, 4}, {})
                                                  .named(QStringLiteral("lblNome%1").arg(n))
                                                  .aligned(Qt::AlignCenter)
                                                  .sized(6),
                                              label({0, 8, w, 4}, {})
                                                  .named(QStringLiteral("lblCargo%1").arg(n))
                                                  .aligned(Qt::AlignCenter)
                                                  .sized(6),
                                              label({0, 12, w, 4}, {})
                                                  .named(QStringLiteral("lblCpf%1").arg(n))
                                                  .aligned(Qt::AlignCenter)
                                                  .sized(6)})
                         .named(QStringLiteral("ASSINATURA%1").arg(n)));
    }
    return itens;
}

void preparaAssinaturas(report::Report& rel, const TdmSTN::Assinaturas& assinaturas) {
    for (int n = 1; n <= 6; ++n) {
        const TdmSTN::Signatario& s = assinaturas.signatarios.at(n - 1);
        // Both conditions must hold: with `bloco` 3, places 4 to 6 stay hidden even when their
        // signatories sign.
        const bool visivel = n <= assinaturas.bloco && s.assina;
        rel.item(QStringLiteral("ASSINATURA%1").arg(n))->visible = visivel;
        // The labels follow their place, so that each reads as shown or not on its own.
        const std::pair<const char*, const QString*> textos[] = {
            {"lblNome%1", &s.nome}, {"lblCargo%1", &s.cargo}, {"lblCpf%1", &s.cpf}};
        for (const auto& [nome, texto] : textos) {
            report::Item* label = rel.item(QString::fromLatin1(nome).arg(n));
            label->text = *texto;
            label->visible = visivel;
        }
    }
}

// The list keeps place order, so with 4 and 6 visible, 4 goes to `primeiro` and 6 to `segundo`.
// With none or all three visible nothing moves.
void reposicionaAssinaturas(report::Report& rel, double sozinho, double primeiro, double segundo) {
    QList<report::Item*> visiveis;
    for (int n = 4; n <= 6; ++n)
        if (report::Item* place = rel.item(QStringLiteral("ASSINATURA%1").arg(n)); place->visible)
            visiveis.append(place);
    if (visiveis.size() == 1)
        visiveis.at(0)->mm.moveLeft(sozinho);
    if (visiveis.size() == 2) {
        visiveis.at(0)->mm.moveLeft(primeiro);
        visiveis.at(1)->mm.moveLeft(segundo);
    }
}

namespace {

void mostraTexto(report::Item* memo, const std::optional<QString>& texto, const QString& ausente,
                 AvisoNota aviso) {
    // A recorded but empty text still counts as present: the memo is shown and no box appears.
    memo->visible = texto.has_value();
    if (texto)
        memo->text = *texto;
    else if (aviso == AvisoNota::Atencao)
        MostraAviso(ausente);
    else
        MostraMensagem(ausente, ui::DialogType::Information, ui::DialogButton::OK);
}

} // namespace

void preparaNotas(report::Report& rel, TdmSTN& stn, const QString& tipo, const QString& anexo,
                  const QString& periodo, bool notaExp, bool errata, AvisoNota aviso) {
    // Hidden first, so a memo that was not asked for stays hidden without a lookup or a box.
    report::Item* nota = rel.item(QStringLiteral("memoNota"));
    nota->visible = false;
    if (notaExp)
        mostraTexto(nota, stn.notaExplicativa(tipo, anexo, periodo),
                    QStringLiteral("Nota Explicativa não cadastrada no menu Relatórios -> Nota Explicativa"),
                    aviso);
    report::Item* memoErrata = rel.item(QStringLiteral("memoErrata"));
    memoErrata->visible = false;
    // The errata is looked up by kind and annex alone; the period narrows only the note.
    if (errata)
        mostraTexto(memoErrata, stn.errata(tipo, anexo),
                    QStringLiteral("Errata não cadastrada no menu Relatórios -> Cadastro de Errata"), aviso);
}

} // namespace zuvera::fiscal
