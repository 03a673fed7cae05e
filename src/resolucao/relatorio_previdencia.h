#pragma once

#include "platform/report/report_layout.h"

#include <memory>
#include <QColor>
#include <QList>

// The pieces the printed pension quadros (8 and 9) share: a block's section,
// its heading, a boxed table with its "TOTAL" line and the monthly block.
namespace zuvera::resolucao::relatorio {

// The printable width of an A4 landscape page with margins of 6.35 mm.
inline constexpr double kLargura = 297 - 2 * 6.35;
inline const QString kValor = QStringLiteral("#,0.00;-#,0.00");
inline const QColor kCinza = QColor(220, 220, 220);

// Font sizes (points) and heights (millimetres) of a quadro's statement.
struct Estilo {
    double letra;  // "BLOCO - A"
    double titulo; // the block's title
    double nota;   // the consolidated-statement note
    bool notaNegrito;
    double cabecalho;       // column headings
    double alturaCabecalho; // of a heading box
    double alturaSobre;     // of the heading spanning columns
    double linha;           // rows and totals
    bool totalNegrito;
    bool totalCinza; // the "TOTAL" line shaded as the headings are
};

// A field of the client record the statements head with (CLNT1, MEXER);
// empty when it is not open.
QString Cliente(const char* campo);

// The whole statement, A4 landscape with margins of 6.35 mm; its blocks go
// into its title band.
std::unique_ptr<report::Report> Relatorio();

// The measures of a quadro's heading: its title across the page, then
// "Município de:" and "Exercício de:" with the client's values at 12 mm.
struct Topo {
    double tituloLetra;
    double tituloAltura;
    double letra;
    double altura;
    double rotulo; // width of each caption, its value beside it
};
QList<report::Item> TopoQuadro(const char* titulo, const Topo& topo);

// A section of the statement over a block's rows, A4 landscape.
std::shared_ptr<report::Report> Secao(report::RowSource* linhas);

// The heading of a block from y: its letter, its title and, when
// consolidado, the note that the statement is consolidated. Gives the y
// below it.
double CabecalhoBloco(report::Band& banda, const Estilo& estilo, double y, const char* letra,
                      const char* titulo, bool consolidado);

// The note that a block's statement is consolidated, centred at y; gives
// the y below it.
double NotaConsolidada(report::Band& banda, const Estilo& estilo, double y);

struct Coluna {
    const char* titulo;
    const char* campo;
    double largura;
    bool soma;
    bool valor;
};

// Boxed column headings in the title band at y (under a heading spanning
// the first columns when sobre is given), one line per row and a closing
// "TOTAL" line with the sums.
void Tabela(report::Report& r, const Estilo& estilo, double y, const QList<Coluna>& colunas,
            const char* sobre = nullptr, double sobreLargura = 0);

// A monthly block: competence, base of calculation, the withheld (or owed)
// contribution, booked, benefits paid, paid in, due and transfer dates.
// Its heading starts at y.
std::shared_ptr<report::Report> BlocoMensal(report::RowSource* linhas, const Estilo& estilo, double y,
                                            const char* letra, const char* titulo, bool devida);

// The payments of the agreement a block stands on, under their caption
// ("Discriminação dos Pagamentos", of the given height and size), with
// their totals and a gap before the next agreement. The transfer date is
// the second column or the last.
struct MedidasPagamentos {
    double altura;
    double letra;
    double y; // of the table
    bool repasseSegundo;
};
std::shared_ptr<report::Report> Pagamentos(report::RowSource* linhas, const Estilo& estilo,
                                           const MedidasPagamentos& medidas);

} // namespace zuvera::resolucao::relatorio
