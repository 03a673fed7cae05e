// The printed statement of quadro 8: the title over the main record, then
// blocks A to E, each starting a page of its own.

#include "resolucao/quadro08.h"
#include "resolucao/relatorio_previdencia.h"

namespace zuvera::resolucao {

namespace {

using report::Report;
using namespace relatorio;

// Shared by the blocks A to E, so a change here alters them together; the title of the quadro
// passes its own sizes to TopoQuadro. The values are given by position and must follow the member
// order of Estilo.
const Estilo kEstilo{11, 10, 8, false, 7, 10, 5, 8, true, false};

// The labels hold accented letters that take two bytes in UTF-8, so a Latin-1 conversion would
// print each of them as two characters.
QString s(const char* t) {
    return QString::fromUtf8(t);
}

// The heading goes into the title band, and the detail band holds one agreement with its payments
// as a subreport. Nothing here filters the payments: keeping them to the current agreement is the
// work of CdsBlocoDAfterScroll.
std::shared_ptr<Report> blocoD(report::RowSource* acordos, report::RowSource* pagos) {
    auto r = Secao(acordos);
    const double y =
        CabecalhoBloco(r->title, kEstilo, 0, "BLOCO - D",
                       "PARCELAMENTO DE DÍVIDA PREVIDENCIÁRIA - DEMONSTRATIVO DE RECOLHIMENTO (RPPS)", true);
    r->title.items.append(
        report::label({0, y, kLargura, 5}, s("Informações Gerais Sobre o Parcelamento")).bold().sized(9));
    // The 5 mm of the label above plus a gap of 2.
    r->title.heightMm = y + 7;

    // Label and value pairs of an agreement, the values as stored.
    const struct {
        // Position and width of the label, in millimetres. The value starts where the label ends
        // and is 180 - w wide, so its box ends 180 to the right of x: for x 100 and w 45 it runs
        // from 145 to 280.
        double x, y, w;
        const char* rotulo;
        const char* campo;
    } linhas[] = {
        {0, 0, 60, "Termo de Parcelamento Nº", "TERMO"},
        {100, 0, 20, ", de", "DATATERMO"},
        {0, 5, 45, "Contribuições do ente:R$", "CONTR_ENTE"},
        {100, 5, 45, "Acréscimos legais:R$", "ACRESCIMOS"},
        {0, 10, 45, "Número total deparcelas:", "TOTAL_PARCELAS"},
        {100, 10, 45, "Índice de atualização legal:", "INDICE"},
        {0, 15, 45, "Origem da dívida:", "ORIGEM_DIVIDA"},
        {0, 20, 45, "Contribuições dos segurados:R$", "CONTR_SEGURADOS"},
        {100, 20, 45, "Total confessado:R$", "TOTAL_CONFESSADO"},
        {0, 25, 60, "Data de vencimento de cada parcela:", "VENC_PARCELA"},
    };
    for (const auto& l : linhas) {
        r->detail.items.append(report::label({l.x, l.y, l.w, 5}, s(l.rotulo)).sized(8));
        r->detail.items.append(report::field({l.x + l.w, l.y, 180 - l.w, 5}, s(l.campo)).sized(8));
    }
    // The last pair ends at 25 + 5 = 30, so the payments start at 31 and the band is 31 + 10 = 41
    // high. A further row of pairs has to move all three numbers.
    r->detail.items.append(
        report::subreport({0, 31, kLargura, 10}, Pagamentos(pagos, kEstilo, {5, 8, 6, false})));
    r->detail.heightMm = 41;
    return r;
}

std::shared_ptr<Report> blocoE(report::RowSource* linhas) {
    auto r = Secao(linhas);
    const double y = CabecalhoBloco(r->title, kEstilo, 0, "BLOCO - E",
                                    "COBERTURA DE INSUFICIÊNCIA FINANCEIRA EVENTUAL (RPPS)", false) +
                     2;
    Tabela(*r, kEstilo, y,
           {{"VALOR", "VALOR", 70, true, true}, {"DATA DO REPASSE", "DATAREPASSE", 70, false, false}});
    return r;
}

} // namespace

std::unique_ptr<report::Report> TDMQuadro08_073_2018::Relatorio() {
    limpaLinhas();
    // The report receives plain pointers to these row sources, which read the datasets of this
    // module, so the module must outlive the report it returns.
    report::RowSource* PipePrinc = linhas(CdsPrinc);
    report::RowSource* PipeBlocoA = linhas(CdsBlocoA);
    report::RowSource* PipeBlocoB = linhas(CdsBlocoB);
    report::RowSource* PipeBlocoC = linhas(CdsBlocoC);
    report::RowSource* PipeBlocoD = linhas(CdsBlocoD);
    report::RowSource* PipeBlocoD2 = linhas(CdsBlocoD2);
    report::RowSource* PipeBlocoE = linhas(CdsBlocoE);

    std::unique_ptr<Report> rel = relatorio::Relatorio();
    // The title's fields, such as LEI and DTLEI, are read from the main record; the blocks below
    // bring row sources of their own.
    rel->rows = PipePrinc;

    report::Band& t = rel->title;
    t.items = TopoQuadro("QUADRO Nº 08 - DEMONSTRATIVO DE RECOLHIMENTO DAS CONTRIBUIÇÕES PREVIDENCIÁRIAS "
                         "AO REGIME PRÓPRIO DE PREVIÊNCIA SOCIAL (RPPS)",
                         {11, 10, 9, 5, 25});
    t.items.append(
        report::label({0, 19, 85, 5}, s("Alíquotas de contribuição, previstas na lei municipal nº"))
            .sized(9));
    t.items.append(report::field({85, 19, 25, 5}, s("LEI")).sized(9));
    t.items.append(report::label({110, 19, 8, 5}, s(", de")).sized(9));
    t.items.append(report::field({118, 19, 25, 5}, s("DTLEI")).sized(9));
    // The flag valor gives a rate the amount format, while the date is printed without one.
    // AL_PENSIONI has no line: the rate shown for inactive servants and pensioners is AL_INATIVOS.
    const struct {
        const char* rotulo;
        const char* campo;
        bool valor;
    } aliquotas[] = {
        {"% Servidores Ativos:", "AL_Ativos", true},
        {"% Inativos e Pensionistas:", "AL_INATIVOS", true},
        {"% Órgão ou Entidade (contribuição \"normal\"):", "CONTR_NORMAL", true},
        {"% Órgão ou Entidade (contribuição adicional/compromisso especial):", "CONTR_ADICIONAL", true},
        {"Data de repasse das contribuições à Unidade Gestora do RPPS (previsão legal):", "DTREPASSE", false},
    };
    double y = 25;
    for (const auto& a : aliquotas) {
        t.items.append(report::label({0, y, 120, 5}, s(a.rotulo)).sized(9));
        t.items.append(report::field({120, y, 30, 5}, s(a.campo), a.valor ? kValor : QString()).sized(9));
        y += 5;
    }
    // Five lines of 5 from 25 bring y to 50, and the gap makes it 52. The blocks then stand at 52,
    // 62, 72, 82 and 92, and the band is 102 high.
    y += 2;
    // The last argument repeats the flag the block's fields were declared with in the constructor,
    // false for A and true for B and C; the two must agree.
    t.items.append(report::sectionSubreport(
        {0, y, kLargura, 10},
        BlocoMensal(PipeBlocoA, kEstilo, 0, "BLOCO - A",
                    "CONTRIBUIÇÃO DOS SERVIDORES ATIVOS, INATIVOS E DOS PENSIONISTAS (RPPS)", false)));
    t.items.append(report::sectionSubreport(
        {0, y + 10, kLargura, 10},
        BlocoMensal(PipeBlocoB, kEstilo, 0, "BLOCO - B", "CONTRIBUIÇÃO NORMAL DO MUNICÍPIO (RPPS)", true)));
    t.items.append(report::sectionSubreport(
        {0, y + 20, kLargura, 10},
        BlocoMensal(PipeBlocoC, kEstilo, 0, "BLOCO - C",
                    "CONTRIBUIÇÃO DO MUNICÍPIO - COMPROMISSO ESPECIAL (RPPS)", true)));
    t.items.append(report::sectionSubreport({0, y + 30, kLargura, 10}, blocoD(PipeBlocoD, PipeBlocoD2)));
    t.items.append(report::sectionSubreport({0, y + 40, kLargura, 10}, blocoE(PipeBlocoE)));
    t.heightMm = y + 50;
    return rel;
}

} // namespace zuvera::resolucao
