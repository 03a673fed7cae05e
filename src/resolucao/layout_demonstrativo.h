#pragma once

#include "platform/report/report_layout.h"

#include <optional>
#include <QColor>
#include <QList>
#include <QString>

// What the resolution's printed statements are laid out with: their fonts,
// colours and sheet, the title, the caption bands over the columns and the
// fields under them, and the whole report of a statement of the menu as a
// table of data (`Relatorio`, drawn by `monta`).
namespace zuvera::resolucao::layout {

// Every statement prints with this margin on each side of the sheet.
inline constexpr double kMargemMm = 6.35;

// The fixed-pitch font of the printed statements.
report::Font draft(double pontos, bool negrito = false);
report::Font arial(double pontos, bool negrito = false);
// The system's button-face grey of the caption bands.
QColor cinzaBotao();
// The money green of the caption bands of the statements asked for by period.
QColor verdeDinheiro();
inline const QString kValor = QStringLiteral("#,0.00;-#,0.00");

// The margins on the sheet given (short side first) and orientation.
void pagina(report::Report& relatorio, double larguraMm, double alturaMm, report::Orientation orientacao);
// The title at the top, centred over the printable width.
report::Item titulo(const report::Report& relatorio, const QString& texto);

struct Coluna {
    const char* legenda;
    const char* campo; // empty: a caption with no field under it
    double x, largura;
    Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    QString formato = {};
    std::optional<report::Font> fonte = {}; // the field's own font, else the detail's
};

// A grey band of captions over the columns, from y, of the given height.
void legendas(report::Band& banda, const QList<Coluna>& colunas, double y, double altura,
              const report::Font& fonte);
// The detail fields of the columns that have one.
void campos(report::Band& banda, const QList<Coluna>& colunas, double altura, const report::Font& fonte);
// Vertical rules at the columns' edges, from y over the height.
void reguas(report::Band& banda, const QList<Coluna>& colunas, double y, double altura);

// A rule under the last line of the report and at the foot of every page.
void fecho(report::Report& relatorio, const QList<Coluna>& colunas);

// A statement's report: its sheet, the title at the top, the band of column
// captions 10 mm down and one detail line per row.
struct Relatorio {
    QString nome; // the report's component name
    double larguraMm, alturaMm;
    report::Orientation orientacao;
    QString titulo;
    double cabecalhoMm; // the page header: title and captions
    double legendaMm;   // the caption band; 0 where the module draws its own captions
    report::Font fonteLegenda;
    double detalheMm;
    report::Font fonteDetalhe;
    QList<Coluna> colunas;
    bool reguas = false; // rules between the detail's fields
    bool fecho = false;  // see `fecho`
};

// Lays out the sheet, the page header and the detail of the report.
void monta(report::Report& relatorio, const Relatorio& desenho);

} // namespace zuvera::resolucao::layout
