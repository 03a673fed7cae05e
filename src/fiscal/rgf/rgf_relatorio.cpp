/*
 * Builds the printed page of the RGF statements in memory, band by band, and returns it as a
 * layout description. Nothing is queried or summed here: the detail fields name columns of the row
 * source, and the period and divisor only choose captions, the number format and whether the third
 * value shows. Header and detail share one column grid, so captions and values line up.
 */
#include "fiscal/rgf/rgf_relatorio.h"

#include "data/funcoes.h"
#include "fiscal/annex_report.h"

namespace zuvera::fiscal::rgf {

namespace {

// Widths add up to the full line: 137 for the description plus four value columns of 35 make 277.
// Changing one means adjusting the others.
constexpr double kLargura = 277;
constexpr double kDescricao = 137;
constexpr double kValor = 35;

// Left edge of value column `i`, from 0 (previous balance) to 3: column 0 starts at 137, column 3
// at 242 and ends at 277.
double colunaX(int i) {
    return kDescricao + i * kValor;
}

report::Item titulo(double y, const QString& texto) {
    return report::label({0, y, kLargura, 4.5}, texto).aligned(Qt::AlignCenter).bold().sized(8);
}

} // namespace

// The report keeps a pointer to `rows`, so the row source must outlive the returned object. Items
// created with empty content carry only a name by which they can be reached later.
report::Report relatorioPorPeriodo(const CabecalhoRgf& cabecalho, report::RowSource& rows,
                                   const PeriodoRgf& periodo, int ano, int divisor) {
    using namespace report;
    Report rel;
    rel.name = QStringLiteral("Relatorio");
    rel.page.orientation = Orientation::Landscape;
    rel.rows = &rows;

    // Period 2 gives month 8 for four-month periods and 12 for half-years.
    const int mesFinal = periodo.numero() * (periodo.semestral() ? 6 : 4);
    rel.title.heightMm = 30;
    rel.title.items = {
        picture({0, 0, 18, 18}, {}).named(QStringLiteral("imgBrasao")),
        label({20, 0, kLargura - 40, 5}, {})
            .named(QStringLiteral("lblCliente"))
            .aligned(Qt::AlignCenter)
            .bold(),
    };
    // Titles stack from y 5, just under the client line. Three of them put the period at 18.5 to
    // 23, still above the annex line fixed at 25; a fourth would overlap it.
    double y = 5;
    for (const QString& t : cabecalho.titulos) {
        rel.title.items.append(titulo(y, t));
        y += 4.5;
    }
    rel.title.items.append(
        label({0, y, kLargura, 4.5},
              QStringLiteral("JANEIRO/%1 A %2/%1").arg(ano).arg(MesExtenso(mesFinal).toUpper()))
            .named(QStringLiteral("lblPeriodo"))
            .aligned(Qt::AlignCenter)
            .sized(7));
    rel.title.items.append(label({0, 25, 200, 4}, cabecalho.anexo).sized(7));
    rel.title.items.append(
        label({200, 25, 77, 4}, {}).named(QStringLiteral("lblDivisor")).aligned(Qt::AlignRight).sized(7));

    // Both lists need three entries, because the caption loop reads indexes 0 to 2 in either case.
    const QStringList colunas =
        periodo.semestral()
            ? QStringList{QStringLiteral("1º Semestre"), QStringLiteral("2º Semestre"), QStringLiteral("-")}
            : QStringList{QStringLiteral("1º Quadrimestre"), QStringLiteral("2º Quadrimestre"),
                          QStringLiteral("3º Quadrimestre")};
    rel.pageHeader.heightMm = 8;
    rel.pageHeader.items = {
        label({0, 0, kDescricao, 8}, QStringLiteral("DESCRIÇÃO")).bold().sized(7),
        label({colunaX(0), 0, kValor, 8}, QStringLiteral("SALDO DO EXERCÍCIO DE %1").arg(ano))
            .named(QStringLiteral("lblSaldoAnterior"))
            .aligned(Qt::AlignCenter)
            .bold()
            .sized(7)
            .wrapped(),
    };
    for (int i = 0; i < 3; ++i)
        rel.pageHeader.items.append(label({colunaX(i + 1), 0, kValor, 8}, colunas.at(i))
                                        .named(QStringLiteral("lblQuad%1").arg(i + 1))
                                        .aligned(Qt::AlignCenter)
                                        .bold()
                                        .sized(7));

    // The divisor only selects the format; values are not divided here, so the rows must already
    // be in its unit.
    const QString formato = formatoValor(divisor);
    rel.detail.heightMm = 4;
    rel.detail.items = {
        field({0, 0, kDescricao, 4}, QStringLiteral("DESCRICAO")).sized(7).wrapped(),
        field({colunaX(0), 0, kValor, 4}, QStringLiteral("SALDO_ANTERIOR"), formato)
            .aligned(Qt::AlignRight | Qt::AlignVCenter)
            .sized(7),
    };
    for (int i = 1; i <= 3; ++i) {
        Item valor = field({colunaX(i), 0, kValor, 4}, QStringLiteral("QUAD_%1").arg(i), formato)
                         .named(QStringLiteral("dbQuad%1").arg(i))
                         .aligned(Qt::AlignRight | Qt::AlignVCenter)
                         .sized(7);
        // Half-years have no third period, so its field is hidden while the "-" caption keeps the
        // column in place.
        valor.visible = !(periodo.semestral() && i == 3);
        rel.detail.items.append(valor);
    }
    rel.groups.append(Group{QStringLiteral("TIPO_IMPRESSAO"), {}, {}});

    rel.summary.heightMm = 60;
    rel.summary.items = {
        memo({0, 2, kLargura, 8}, {}).named(QStringLiteral("memoNota")).sized(6).wrapped(),
        memo({0, 11, kLargura, 8}, {}).named(QStringLiteral("memoErrata")).sized(6).wrapped(),
    };
    rel.summary.items.append(itensAssinaturas(24, 276));
    return rel;
}

} // namespace zuvera::fiscal::rgf
