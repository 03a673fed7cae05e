/*
 * Lays out and prints the budget balance of annex 1 from rows already stored in ANEXO_RREO_01. A
 * list of page descriptions, four for the national layout and RO and two for the other states,
 * drives the work: a subreport is built from each, its rows are queried by section, and its
 * formats and captions are set by item name. The report is built once and kept in the module, the
 * rows are read again on every print, and headings and notes are prepared on the first. Item names
 * made from page name and column index tie building to preparing.
 */
#include "data/funcoes.h"
#include "fiscal/annex_report.h"
#include "fiscal/rreo/anexo1/rreo_anexo1.h"
#include "platform/dataset/query.h"
#include "platform/report/row_source.h"

// Annex 1's reports over the bimester's stored rows: Relatorio (national
// layout and RO) and RelAudesp (the other state layouts).
namespace zuvera::fiscal::rreo {

using namespace anexo1;

namespace {

// The description takes 95 of the 277 and the columns share the other 182 equally.
constexpr double kLargura = 277;
constexpr double kLarguraDescricao = 95;
constexpr double kLinhaCabecalho = 2.6; // height of one stacked caption line
const QString kPercentual = QStringLiteral("#,0.00;-#,0.00");

// A column: its field and its stacked captions, top to bottom; `ate` marks
// the caption of the columns up to the bimester, written at print time.
struct Coluna {
    // Field of the stored row; the two layouts may show the same field under different captions.
    QString campo;
    QStringList titulos;
    bool percentual = false;
    // -1 meets no caption index, so a column without such a caption gets no named label.
    int ate = -1; // index of the caption "ATÉ BIMESTRE"
};

// A caption over a run of columns ("RECEITAS REALIZADAS").
struct Faixa {
    // Both ends are column indexes counted from 0, and both belong to the run: 2 to 5 covers four
    // columns.
    int primeira;
    int ultima;
    QString titulo;
};

struct Pagina {
    // Also part of the item names: Receita gives subReceita, valReceita0 and lblAteReceita4, which
    // the later lookups must rebuild letter for letter.
    QString nome; // "Receita", "Despesa", ...
    // Value of TIPO_RELATORIO by which the page's rows are queried.
    QString secao;
    QString titulo;
    QList<Coluna> colunas;
    QList<Faixa> faixas;
    double sozinho, primeiro, segundo; // left edges of signatories 4 to 6
    bool percentualComoValor = false;  // its percentages take the amount format
    bool agrupa = false;               // rows grouped by TIPO_IMPRESSAO
};

// The order matters beyond the look: the band over the realized revenue refers to columns 2 to 5,
// PERIODO to PERC2, by index. A column put in before them means moving the band too.
QList<Coluna> colunasReceita() {
    return {
        {QStringLiteral("DOT_INICIAL"), {QStringLiteral("PREVISÃO"), QStringLiteral("INICIAL")}},
        {QStringLiteral("DOT_ATUAL"),
         {QStringLiteral("PREVISÃO"), QStringLiteral("ATUALIZADA"), QStringLiteral("(a)")}},
        {QStringLiteral("PERIODO"), {QStringLiteral("BIMESTRE"), QStringLiteral("(b)")}},
        {QStringLiteral("PERC1"), {QStringLiteral("%"), QStringLiteral("(b/a)")}, true},
        {QStringLiteral("ACUMULADA"), {QStringLiteral("ATÉ BIMESTRE"), QStringLiteral("(c)")}, false, 0},
        {QStringLiteral("PERC2"), {QStringLiteral("%"), QStringLiteral("(c/a)")}, true},
        {QStringLiteral("AREALIZAR"),
         {QStringLiteral("SALDO"), QStringLiteral("A REALIZAR"), QStringLiteral("(a-c)")}},
    };
}

// Ten columns get 18.2 each, against 26 for the seven revenue columns. The last column has six
// caption lines and so sets the height of the caption row.
QList<Coluna> colunasDespesa() {
    return {
        {QStringLiteral("DOT_INICIAL"),
         {QStringLiteral("DOTACAO"), QStringLiteral("INICIAL"), QStringLiteral("(d)")}},
        {QStringLiteral("DOT_ATUAL"),
         {QStringLiteral("DOTAÇÃO"), QStringLiteral("ATUALIZADA"), QStringLiteral("(e)")}},
        {QStringLiteral("DEMP_BIM"), {QStringLiteral("BIMESTRE")}},
        {QStringLiteral("DEMP_ACUMULADA"), {QStringLiteral("ATÉ BIMESTRE"), QStringLiteral("(f)")}, false, 0},
        {QStringLiteral("SALDO_EMP"), {QStringLiteral("SALDO"), QStringLiteral("(g) = (e-f)")}},
        {QStringLiteral("DLIQ_BIM"), {QStringLiteral("BIMESTRE")}},
        {QStringLiteral("DLIQ_ACUMULADA"), {QStringLiteral("ATÉ BIMESTRE"), QStringLiteral("(h)")}, false, 0},
        {QStringLiteral("DLIQ_SALDO"), {QStringLiteral("SALDO"), QStringLiteral("(i) = (e-h)")}},
        {QStringLiteral("DPAG_ACUMULADA"),
         {QStringLiteral("DESPESAS"), QStringLiteral("PAGAS ATÉ"), QStringLiteral("O BIMESTRE"),
          QStringLiteral("(j)")}},
        {QStringLiteral("RP_NAO_PROCESSADO"),
         {QStringLiteral("DESPESAS"), QStringLiteral("INSCRITAS EM"), QStringLiteral("RESTOS A"),
          QStringLiteral("PAGAR NÃO"), QStringLiteral("PROCESSADOS²"), QStringLiteral("(k)")}},
    };
}

// The intra pages reuse the columns and bands of the ordinary ones and differ in section, title
// and signature positions. The intra revenue page also shows its percentages in the amount format.
QList<Pagina> paginasNacionais() {
    const QList<Faixa> realizadas = {{2, 5, QStringLiteral("RECEITAS REALIZADAS")}};
    // Indexes into `colunasDespesa`: 2 to 4 run from DEMP_BIM to SALDO_EMP, 5 to 7 from DLIQ_BIM
    // to DLIQ_SALDO.
    const QList<Faixa> execucao = {{2, 4, QStringLiteral("DESPESAS EMPENHADAS")},
                                   {5, 7, QStringLiteral("DESPESAS LIQUIDADAS")}};
    return {
        {QStringLiteral("Receita"), QStringLiteral("RECEITA"), QStringLiteral("RECEITAS"), colunasReceita(),
         realizadas, 75.485, 43.915, 107.18},
        {QStringLiteral("Despesa"), QStringLiteral("DESPESA"), QStringLiteral("DESPESAS"), colunasDespesa(),
         execucao, 113.824, 81.844, 145.726},
        {QStringLiteral("ReceitaIntra"), QStringLiteral("RECEITA_INTRA"),
         QStringLiteral("RECEITAS INTRA-ORÇAMENTÁRIAS"), colunasReceita(), realizadas, 74.665, 43.915, 107.18,
         true},
        {QStringLiteral("DespesaIntra"), QStringLiteral("DESPESA_INTRA"),
         QStringLiteral("DESPESAS INTRA-ORÇAMENTÁRIAS"), colunasDespesa(), execucao, 113.619, 82.459,
         146.546},
    };
}

// These pages read the same table, but some fields stand for something else than on the national
// pages: DEMP_BIM is headed as additional credits and annulments, DLIQ_BIM as the balance to pay
// and PERIODO as the forecast up to the bimester. Whoever changes what is stored in a field has to
// look at both lists. There are no bands here and no caption marked by `ate`.
QList<Pagina> paginasAudesp() {
    return {
        {QStringLiteral("Receita"),
         QStringLiteral("RECEITA"),
         QStringLiteral("RECEITAS"),
         {{QStringLiteral("DOT_INICIAL"), {QStringLiteral("PREVISÃO"), QStringLiteral("INICIAL")}},
          {QStringLiteral("DOT_ATUAL"), {QStringLiteral("PREVISÃO"), QStringLiteral("ATUALIZADA")}},
          {QStringLiteral("PERIODO"), {QStringLiteral("PREVISTA ATÉ O"), QStringLiteral("BIMESTRE")}},
          {QStringLiteral("ACUMULADA"), {QStringLiteral("REALIZADAS ATÉ O"), QStringLiteral("BIMESTRE")}},
          {QStringLiteral("AREALIZAR"),
           {QStringLiteral("SALDO"), QStringLiteral("A REALIZAR"), QStringLiteral("(a-c)")}}},
         {},
         75.485,
         44.325,
         107.421,
         false,
         true},
        {QStringLiteral("Despesa"),
         QStringLiteral("DESPESA"),
         QStringLiteral("DESPESAS"),
         {{QStringLiteral("DOT_INICIAL"),
           {QStringLiteral("DOTACAO"), QStringLiteral("INICIAL"), QStringLiteral("ANUAL")}},
          {QStringLiteral("DEMP_BIM"),
           {QStringLiteral("CRÉDITOS"), QStringLiteral("ADICIONAIS/"), QStringLiteral("ANULAÇÕES")}},
          {QStringLiteral("DOT_ATUAL"),
           {QStringLiteral("DOTAÇÃO"), QStringLiteral("ATUALIZADA"), QStringLiteral("ANUAL")}},
          {QStringLiteral("DEMP_ACUMULADA"),
           {QStringLiteral("EMPENHADO"), QStringLiteral("ATÉ O "), QStringLiteral("BIMESTRE")}},
          {QStringLiteral("DLIQ_ACUMULADA"),
           {QStringLiteral("LIQUIDADO"), QStringLiteral("ATÉ O"), QStringLiteral("BIMESTRE")}},
          {QStringLiteral("DPAG_ACUMULADA"), {QStringLiteral("PAGO ATÉ O"), QStringLiteral("BIMESTRE")}},
          {QStringLiteral("SALDO_EMP"), {QStringLiteral("SALDO A"), QStringLiteral("EMPENHAR")}},
          {QStringLiteral("DLIQ_SALDO"), {QStringLiteral("SALDO A"), QStringLiteral("LIQUIDAR")}},
          {QStringLiteral("DLIQ_BIM"), {QStringLiteral(" SALDO A"), QStringLiteral("PAGAR")}}},
         {},
         114.644,
         85.329,
         147.371,
         false,
         true},
    };
}

report::Item titulo(double y, const QString& texto, double pontos = 8) {
    return report::label({0, y, kLargura, 4.5}, texto).aligned(Qt::AlignCenter).bold().sized(pontos);
}

// One page of the report: its caption row, its rows, and its signatures,
// note and errata.
std::shared_ptr<report::Report> pagina(const Pagina& p) {
    using namespace report;
    auto sub = std::make_shared<Report>();
    sub->name = QStringLiteral("sub") + p.nome;
    const double largura = (kLargura - kLarguraDescricao) / p.colunas.size();
    // The tallest caption stack sets the height for all columns. The type is `qsizetype` because
    // `std::max` needs two arguments of one type.
    qsizetype linhas = 1;
    for (const Coluna& c : p.colunas)
        linhas = std::max(linhas, c.titulos.size());
    // Bands take a line of their own above the captions. On the national expense page 2.6 for the
    // band, six lines of 2.6 and 1 to spare make 19.2; a state page with three lines and no band
    // needs 8.8.
    const double topo = p.faixas.isEmpty() ? 0 : kLinhaCabecalho;
    sub->title.heightMm = topo + linhas * kLinhaCabecalho + 1;
    sub->title.items.append(label({0, 0, kLarguraDescricao, sub->title.heightMm}, p.titulo).bold().sized(6));
    // A band runs from the left edge of its first column to the right edge of its last: on the
    // revenue page, columns 2 to 5 start at 95 + 2 × 26 = 147 and span 104.
    for (const Faixa& f : p.faixas)
        sub->title.items.append(label({kLarguraDescricao + f.primeira * largura, 0,
                                       (f.ultima - f.primeira + 1) * largura, kLinhaCabecalho},
                                      f.titulo)
                                    .aligned(Qt::AlignCenter)
                                    .bold()
                                    .sized(5));
    sub->detail.heightMm = 4;
    sub->detail.items.append(field({0, 0, kLarguraDescricao, 4}, QStringLiteral("DESCRICAO")).sized(6));
    for (int i = 0; i < p.colunas.size(); ++i) {
        const Coluna& c = p.colunas.at(i);
        const double x = kLarguraDescricao + i * largura;
        for (int t = 0; t < c.titulos.size(); ++t) {
            Item l = label({x, topo + t * kLinhaCabecalho, largura, kLinhaCabecalho}, c.titulos.at(t))
                         .aligned(Qt::AlignCenter)
                         .bold()
                         .sized(5);
            // Named because RelatorioBeforePrint writes the months into it; the other captions
            // keep the text given here.
            if (t == c.ate)
                l.named(QStringLiteral("lblAte%1%2").arg(p.nome).arg(i));
            sub->title.items.append(l);
        }
        // Named so that RelatorioBeforePrint can set the display format, which depends on the
        // divisor.
        sub->detail.items.append(field({x, 0, largura, 4}, c.campo)
                                     .named(QStringLiteral("val%1%2").arg(p.nome).arg(i))
                                     .aligned(Qt::AlignRight | Qt::AlignVCenter)
                                     .sized(6));
    }
    // Adds a thin band with a line across the full width to the groups of TIPO_IMPRESSAO; the
    // state pages ask for it.
    if (p.agrupa)
        sub->groups.append({QStringLiteral("TIPO_IMPRESSAO"), {}, {1, {line(0, 0.5, kLargura, 0.5)}}});
    sub->summary.heightMm = 62;
    // The signatures are assigned, not appended, so they have to come before the two memos, which
    // the assignment would wipe out. The memos start at 42 and 51, are 8 high and end at 59,
    // inside the 62 of the band.
    sub->summary.items = itensAssinaturas(4, kLargura);
    sub->summary.items.append(
        memo({0, 42, kLargura, 8}, {}).named(QStringLiteral("memoNota")).sized(6).wrapped());
    sub->summary.items.append(
        memo({0, 51, kLargura, 8}, {}).named(QStringLiteral("memoErrata")).sized(6).wrapped());
    return sub;
}

} // namespace

// Both tests must hold: layout S takes the national pages in any state, and RO takes them under
// any layout.
bool TDM_RREO_ANEXO1::relatorioAudesp() const {
    return LAYOUT_STN() != u"S" && UF() != u"RO";
}

// Hands out the module's own report, not a copy. The page list is chosen on each call while the
// report is built once, so the layout has to stay the same between calls: the lookups by name
// expect the pages that were built.
report::Report& TDM_RREO_ANEXO1::relatorio() {
    using namespace report;
    const QList<Pagina> paginas = relatorioAudesp() ? paginasAudesp() : paginasNacionais();
    // An empty name marks a report that is not built yet; setting the name below is what keeps a
    // later call from building it again.
    if (m_relatorio.name.isEmpty()) {
        Report& rel = m_relatorio;
        rel.name = relatorioAudesp() ? QStringLiteral("RelAudesp") : QStringLiteral("Relatorio");
        rel.page.orientation = Orientation::Landscape;
        rel.title.heightMm = 30;
        // The items with no text here are placeholders reached later by name, lblPeriodo for one
        // in RelatorioBeforePrint. The three headings are 4.5 high and start at 5, 9.5 and 14, one
        // right under the other.
        rel.title.items = {
            picture({0, 0, 18, 18}, {}).named(QStringLiteral("imgBrasao")),
            label({20, 0, 237, 5}, {}).named(QStringLiteral("lblCliente")).aligned(Qt::AlignCenter).bold(),
            titulo(5, QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA")),
            titulo(9.5, QStringLiteral("BALANÇO ORÇAMENTÁRIO")),
            titulo(14, QStringLiteral("ORÇAMENTOS FISCAIS E DA SEGURIDADE SOCIAL")),
            label({0, 19, kLargura, 4}, {})
                .named(QStringLiteral("lblPeriodo"))
                .aligned(Qt::AlignCenter)
                .sized(7),
            label({0, 24, 200, 4},
                  QStringLiteral(
                      "RREO – ANEXO 1 (LRF, Art. 52, inciso I, alíneas “a” e “b” do inciso II e § 1º)"))
                .sized(7),
            label({200, 24, 77, 4}, {}).named(QStringLiteral("lblDivisor")).aligned(Qt::AlignRight).sized(7),
        };
        double y = 0;
        // The subreports are stacked 20 high with a gap of 1: four pages start at 0, 21, 42 and 63
        // and make the summary 84 high, two pages make it 42.
        for (const Pagina& p : paginas) {
            auto sub = pagina(p);
            rel.summary.items.append(subreport({0, y, kLargura, 20}, sub).named(sub->name));
            y += 21;
        }
        rel.summary.heightMm = y;
    }

    // The rows are those saved last, on every print.
    m_linhasRelatorio.clear();
    // Clearing the list has freed the sources of the last print while the subreports still point
    // to them, so the loop has to give every page a new one before the report is used.
    for (const Pagina& p : paginas) {
        // The four levels set the printed order, and CODIGO orders rows that are equal in all of
        // them.
        auto q =
            linhasGravadas({QStringLiteral("SELECT * FROM ANEXO_RREO_01 WHERE TIPO_RELATORIO = :SECAO AND "
                                           "BIMESTRE = :BIMESTRE AND LAYOUT_STN = :LAYOUT "
                                           "ORDER BY NIVEL_1, NIVEL_2, NIVEL_3, NIVEL_4, CODIGO"),
                            {{QStringLiteral("SECAO"), p.secao},
                             {QStringLiteral("BIMESTRE"), BIMESTRE()},
                             {QStringLiteral("LAYOUT"), LAYOUT_STN()}}});
        auto linhas = std::make_unique<TableRowSource>(linhasRelatorio(*q));
        // The subreport gets a plain pointer and the ownership goes to `m_linhasRelatorio`, which
        // must therefore outlast the printing. Moving the `unique_ptr` afterwards leaves the
        // object at the same address.
        m_relatorio.item(QStringLiteral("sub") + p.nome)->subreport->rows = linhas.get();
        m_linhasRelatorio.push_back(std::move(linhas));
    }
    // What the preparation sets stays in `m_relatorio`, so later prints need nothing but the new
    // rows.
    if (!passou)
        RelatorioBeforePrint(m_relatorio);
    return m_relatorio;
}

// Headings, formats, signatures, note and errata: prepared on the first print
// of the module only, so that a second print keeps them.
void TDM_RREO_ANEXO1::RelatorioBeforePrint(report::Report& rel) {
    passou = true;
    const int bimestre = parametros().numeroPeriodo();
    preparaCabecalho(rel);
    // A bimester ends in month 2 × `bimestre`: the third one asks for month 6.
    rel.item(QStringLiteral("lblPeriodo"))->text = QStringLiteral("PERIODO: Janeiro a %1 %2/BIMESTRE %3")
                                                       .arg(MesExtenso(2 * bimestre))
                                                       .arg(Ano())
                                                       .arg(parametros().periodoReferencia);
    const QString formato = formatoValor(parametros().divisor);
    // `toUpper` works on the finished text, so the fixed part is printed in capitals too, as JAN A
    // and the first three letters of the month.
    const QString ate = QStringLiteral("Jan a %1").arg(MesExtenso(2 * bimestre).left(3)).toUpper();
    const TdmSTN::Assinaturas assinaturas = dmSTN().assinaturas(contexto().empresa);
    const QList<Pagina> paginas = relatorioAudesp() ? paginasAudesp() : paginasNacionais();
    report::Report* primeira = nullptr;
    for (const Pagina& p : paginas) {
        report::Report& sub = *rel.item(QStringLiteral("sub") + p.nome)->subreport;
        for (int i = 0; i < p.colunas.size(); ++i) {
            const Coluna& c = p.colunas.at(i);
            // Percentages keep two decimals whatever the divisor, except on a page that sets
            // `percentualComoValor`.
            sub.item(QStringLiteral("val%1%2").arg(p.nome).arg(i))->displayFormat =
                c.percentual && !p.percentualComoValor ? kPercentual : formato;
            // Columns without a caption marked by `ate` have no item of this name, so the lookup
            // gives null for them and is tested here.
            if (report::Item* l = sub.item(QStringLiteral("lblAte%1%2").arg(p.nome).arg(i)))
                l->text = ate;
        }
        fiscal::preparaAssinaturas(sub, assinaturas);
        reposicionaAssinaturas(sub, p.sozinho, p.primeiro, p.segundo);
        // The note and the errata are read once and shown on every page.
        if (!primeira) {
            primeira = &sub;
            // The state layouts' note is the annex's of any period.
            fiscal::preparaNotas(sub, dmSTN(), anexo().tipoNota(), anexo().padraoNota(),
                                 relatorioAudesp() ? QString() : BIMESTRE(), parametros().notaExp,
                                 parametros().errata, AvisoNota::Informacao);
            continue;
        }
        // Visibility is copied along with the text, so a memo hidden on the first page is hidden
        // on the others too.
        for (const QString& nome : {QStringLiteral("memoNota"), QStringLiteral("memoErrata")}) {
            const report::Item* de = primeira->item(nome);
            report::Item* para = sub.item(nome);
            para->text = de->text;
            para->visible = de->visible;
        }
    }
}

// Going through `relatorio` on each print is what brings in rows stored since the last one.
void TDM_RREO_ANEXO1::IMPRIMIR() {
    imprime(relatorio());
}

} // namespace zuvera::fiscal::rreo
