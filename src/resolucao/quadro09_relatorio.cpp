// The printed statement of quadro 9: blocks A, B and C, each starting a
// page of its own; block A carries the quadro's title.

#include "resolucao/quadro09.h"
#include "resolucao/relatorio_previdencia.h"

namespace zuvera::resolucao {

namespace {

using report::Report;
using namespace relatorio;

// One style for all three blocks and the payment list: a change here shifts the whole statement,
// not one block.
const Estilo kEstilo{12, 12, 8, true, 10, 12, 6, 10, false, true};

// The labels hold accented UTF-8 text, which a Latin-1 conversion would garble.
QString s(const char* t) {
    return QString::fromUtf8(t);
}

std::shared_ptr<Report> blocoA(report::RowSource* linhas) {
    auto r = BlocoMensal(linhas, kEstilo, 19, "BLOCO - A", "CONTRIBUIÇÃO DOS SEGURADOS (RGPS)", false);
    // Put in front of the title items, not in their place: the block heading that BlocoMensal left
    // there has to stay.
    r->title.items =
        TopoQuadro("QUADRO Nº 09 - DEMONSTRATIVO DE RECOLHIMENTO DAS CONTRIBUIÇÕES PREVIDENCIÁRIAS "
                   "AO REGIME GERAL DE PREVIÊNCIA SOCIAL (RGPS)",
                   {12, 11, 10, 6, 30}) +
        r->title.items;
    return r;
}

// One detail band per agreement, with its payments nested below. The title band is filled from the
// top down: y carries the next free position from one helper to the next and ends as the band's
// height.
std::shared_ptr<Report> blocoC(report::RowSource* acordos, report::RowSource* pagos) {
    auto r = Secao(acordos);
    double y =
        CabecalhoBloco(r->title, kEstilo, 0, "BLOCO - C",
                       "PARCELAMENTO DE DÍVIDA PREVIDENCIÁRIA - DEMONSTRATIVO DE RECOLHIMENTO (RGPS)", false);
    r->title.items.append(report::label({0, y, kLargura, 5}, s("Informações Gerais Sobre o Parcelamento"))
                              .bold()
                              .sized(8)
                              .aligned(Qt::AlignCenter));
    y = NotaConsolidada(r->title, kEstilo, y + 6);
    r->title.heightMm = y;

    // Label and value pairs of an agreement in two columns, the values as
    // their fields show them.
    const struct {
        // A value starts where its label ends, at x + w, and is largura wide. For DATATERMO that
        // is 84 + 10 = 94, ending at 134, just short of the right column at 136; widening a left
        // entry can make the two overlap.
        double x, y, w;
        const char* rotulo;
        const char* campo;
        double largura;
    } linhas[] = {
        {0, 0, 58, "Termo de Parcelamento Nº", "TERMO", 26},
        {84, 0, 10, ", de", "DATATERMO", 40},
        {0, 6, 66, "Contribuições do ente:R$", "CONTR_ENTE", 66},
        {0, 12, 66, "Acréscimos legais:R$", "ACRESCIMOS", 66},
        {0, 18, 66, "Número total deparcelas:", "TOTAL_PARCELAS", 66},
        {0, 24, 66, "Índice de atualização legal:", "INDICE", 66},
        {136, 0, 84, "Origem da dívida:", "ORIGEM_DIVIDA", 64},
        {136, 6, 84, "Contribuições dos segurados:R$", "CONTR_SEGURADOS", 64},
        {136, 12, 84, "Total confessado:R$", "TOTAL_CONFESSADO", 64},
        {136, 18, 84, "Data de vencimento de cada parcela:", "VENC_PARCELA", 64},
    };
    for (const auto& l : linhas) {
        r->detail.items.append(report::label({l.x, l.y, l.w, 6}, s(l.rotulo)).sized(12));
        r->detail.items.append(report::field({l.x + l.w, l.y, l.largura, 6}, s(l.campo)).sized(12));
    }
    // The last label row ends at 24 + 6 = 30, so the payments start at 32 and, 10 high, fill the
    // band to 42. Nothing here matches payments to the agreement: that rests on the afterScroll
    // handler of CdsBlocoC, which restricts them.
    r->detail.items.append(
        report::subreport({0, 32, kLargura, 10}, Pagamentos(pagos, kEstilo, {6, 12, 7, true})));
    r->detail.heightMm = 42;
    return r;
}

} // namespace

// The blocks keep plain pointers to row sources owned by this object, so it must outlive the
// returned report.
std::unique_ptr<report::Report> TDMQuadro09_073_2018::Relatorio() {
    limpaLinhas();
    report::RowSource* PipeBlocoA = linhas(CdsBlocoA);
    report::RowSource* PipeBlocoB = linhas(CdsBlocoB);
    report::RowSource* PipeBlocoC = linhas(CdsBlocoC);
    report::RowSource* PipeBlocoC2 = linhas(CdsBlocoC2);

    std::unique_ptr<Report> rel = relatorio::Relatorio();

    report::Band& t = rel->title;
    // The three sections are stacked in the title band at 0, 10 and 20, each 10 high, which gives
    // the height of 30 below.
    t.items.append(report::sectionSubreport({0, 0, kLargura, 10}, blocoA(PipeBlocoA)));
    t.items.append(report::sectionSubreport(
        {0, 10, kLargura, 10},
        BlocoMensal(PipeBlocoB, kEstilo, 0, "BLOCO - B", "CONTRIBUIÇÃO DO MUNICÍPIO (RGPS)", true)));
    t.items.append(report::sectionSubreport({0, 20, kLargura, 10}, blocoC(PipeBlocoC, PipeBlocoC2)));
    t.heightMm = 30;
    return rel;
}

} // namespace zuvera::resolucao
