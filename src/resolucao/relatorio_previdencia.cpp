/*
 * Builds the pieces of a landscape A4 statement as report items placed by millimetre coordinates.
 * Headings and column captions go into a section's title band, one boxed line per row into its
 * detail band and the sums into its summary band. A y offset runs through the helpers: the heading
 * functions take the y to start at and return the y below what they added, which then becomes the
 * top of the table. Tabela sets the heights of all three bands, so a caller that wants another
 * height has to set it afterwards. Sections hold only a pointer to their rows, so the row source
 * has to outlive them.
 */
#include "resolucao/relatorio_previdencia.h"

#include "data/global_data.h"

namespace zuvera::resolucao::relatorio {

using report::Report;

namespace {

QString s(const char* t) {
    return QString::fromUtf8(t);
}

} // namespace

// A closed client dataset and a field it does not have both end in an empty string, so a heading
// still prints with a blank value.
QString Cliente(const char* campo) {
    const dataset::Field* f = DM->cdscliente().active() ? DM->cdscliente().findField(s(campo)) : nullptr;
    return f ? f->asString() : QString();
}

std::unique_ptr<Report> Relatorio() {
    auto rel = std::make_unique<Report>();
    rel->name = QStringLiteral("Relatorio");
    rel->page.orientation = report::Orientation::Landscape;
    // These margins have to agree with kLargura, which subtracts 6.35 mm twice from the 297 mm
    // page: 284.3 mm are left for the blocks.
    rel->page.leftMm = rel->page.topMm = rel->page.rightMm = rel->page.bottomMm = 6.35;
    return rel;
}

// The captions sit at a fixed 12 mm, so a tituloAltura above 12 would run into them. The client's
// name takes 150 mm from the end of its caption and the second pair starts at 200, so a rotulo of
// up to 50 keeps the two apart.
QList<report::Item> TopoQuadro(const char* titulo, const Topo& topo) {
    const double w = topo.rotulo;
    const double h = topo.altura;
    return {
        report::label({0, 0, kLargura, topo.tituloAltura}, s(titulo))
            .bold()
            .sized(topo.tituloLetra)
            .wrapped()
            .aligned(Qt::AlignCenter),
        report::label({0, 12, w, h}, s("Município de:")).bold().sized(topo.letra),
        report::label({w, 12, 150, h}, Cliente("CLNT1")).sized(topo.letra),
        report::label({200, 12, w, h}, s("Exercício de:")).bold().sized(topo.letra),
        report::label({200 + w, 12, 30, h}, Cliente("MEXER")).sized(topo.letra),
    };
}

std::shared_ptr<Report> Secao(report::RowSource* linhas) {
    auto r = std::make_shared<Report>();
    r->rows = linhas;
    r->page.orientation = report::Orientation::Landscape;
    return r;
}

// The letter and the title take 6 mm each. Starting at y = 0 the result is 12 without the note and
// 19 with it, since NotaConsolidada adds 7.
double CabecalhoBloco(report::Band& banda, const Estilo& estilo, double y, const char* letra,
                      const char* titulo, bool consolidado) {
    banda.items.append(
        report::label({0, y, kLargura, 6}, s(letra)).bold().sized(estilo.letra).aligned(Qt::AlignCenter));
    banda.items.append(report::label({0, y + 6, kLargura, 6}, s(titulo))
                           .bold()
                           .sized(estilo.titulo)
                           .aligned(Qt::AlignCenter));
    y += 12;
    return consolidado ? NotaConsolidada(banda, estilo, y) : y;
}

double NotaConsolidada(report::Band& banda, const Estilo& estilo, double y) {
    report::Item nota =
        report::label({0, y, kLargura, 5},
                      s("(Demonstrativo consolidado, englobando as contribuições do Poder Legislativo e dos "
                        "órgãos e entidades da administração direta e indireta do Poder Executivo)"))
            .sized(estilo.nota)
            .wrapped()
            .aligned(Qt::AlignCenter);
    if (estilo.notaNegrito)
        nota.bold();
    banda.items.append(nota);
    // The note's box is 5 mm high; the other 2 mm are the gap to what follows.
    return y + 7;
}

// Needs at least one column, because the "TOTAL" caption takes its width from the first one. The y
// is measured in the title band, and whatever the caller put above the table must end before it.
void Tabela(Report& r, const Estilo& estilo, double y, const QList<Coluna>& colunas, const char* sobre,
            double sobreLargura) {
    double x = 0;
    const double altura = estilo.alturaCabecalho;
    const double linha = 5;
    if (sobre) {
        r.title.items.append(report::rectangle({0, y, sobreLargura, estilo.alturaSobre}).filled(kCinza));
        r.title.items.append(report::label({0, y, sobreLargura, estilo.alturaSobre}, s(sobre))
                                 .bold()
                                 .sized(estilo.cabecalho)
                                 .aligned(Qt::AlignCenter));
        // The column headings move down below the spanning box, and the title band's height at the
        // end grows with them.
        y += estilo.alturaSobre;
    }
    for (const Coluna& c : colunas) {
        r.title.items.append(report::rectangle({x, y, c.largura, altura}).filled(kCinza));
        r.title.items.append(report::label({x, y, c.largura, altura}, s(c.titulo))
                                 .bold()
                                 .sized(estilo.cabecalho)
                                 .wrapped()
                                 .aligned(Qt::AlignCenter));
        r.detail.items.append(report::rectangle({x, 0, c.largura, linha}));
        // The flags valor and soma work apart: valor sets right alignment and the number format,
        // soma decides whether the column gets a sum. A column with neither still gets its empty
        // box in the closing line.
        const Qt::Alignment alinha = c.valor ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter;
        r.detail.items.append(
            report::field({x + 1, 0, c.largura - 2, linha}, s(c.campo), c.valor ? kValor : QString())
                .sized(estilo.linha)
                .aligned(alinha));
        report::Item caixa = report::rectangle({x, 0, c.largura, linha});
        if (estilo.totalCinza)
            caixa.filled(kCinza);
        r.summary.items.append(caixa);
        if (c.soma) {
            report::Item soma = report::sum({x + 1, 0, c.largura - 2, linha}, s(c.campo), kValor)
                                    .sized(estilo.linha)
                                    .aligned(alinha);
            if (estilo.totalNegrito)
                soma.bold();
            r.summary.items.append(soma);
        }
        x += c.largura;
    }
    // The caption lies in the first column's box, so that column should not be summed, or its sum
    // would share the box with the caption.
    report::Item total =
        report::label({1, 0, colunas.first().largura - 2, linha}, s("TOTAL")).sized(estilo.linha);
    if (estilo.totalNegrito)
        total.bold();
    r.summary.items.append(total);
    r.title.heightMm = y + altura;
    r.detail.heightMm = linha;
    r.summary.heightMm = linha;
}

std::shared_ptr<Report> BlocoMensal(report::RowSource* linhas, const Estilo& estilo, double y,
                                    const char* letra, const char* titulo, bool devida) {
    auto r = Secao(linhas);
    // With y = 0 the heading and its note end at 19, and the 2 mm added here put the table at 21.
    y = CabecalhoBloco(r->title, estilo, y, letra, titulo, true) + 2;
    // Eight equal columns of about 35.5 mm fill the width; adding a column means changing this
    // divisor too. The spanning heading, 2 * w wide, covers the first two.
    const double w = kLargura / 8;
    Tabela(*r, estilo, y,
           {{"COMPETÊNCIA", "MES", w, false, false},
            {"VALOR", "VALOR", w, true, true},
            {devida ? "DEVIDA" : "RETIDA", devida ? "DEVIDA" : "RETIDA", w, true, true},
            {"CONTABILIZADA", "CONTABILIZADA", w, true, true},
            {"BENEFÍCIOS PAGOS DIRETAMENTE", "BENEF", w, true, true},
            {"RECOLHIDA", "RECOLHIDA", w, true, true},
            {"DATA DO VENCIMENTO", "DATAVENC", w, false, false},
            {"DATA DO REPASSE", "DATAREPASSE", w, false, false}},
           "BASE DE CÁLCULO", 2 * w);
    return r;
}

std::shared_ptr<Report> Pagamentos(report::RowSource* linhas, const Estilo& estilo,
                                   const MedidasPagamentos& medidas) {
    auto r = Secao(linhas);
    r->title.items.append(report::label({0, 0, 120, medidas.altura}, s("Discriminação dos Pagamentos"))
                              .bold()
                              .sized(medidas.letra));
    const double w = 60;
    const Coluna repasse{"DATA DO REPASSE", "DATAREPASSE", w, false, false};
    QList<Coluna> colunas{{"NÚMERO DE ORDEM DA PARCELA", "PARCELA", w, false, false},
                          {"VALOR DA PARCELA", "VALOR", w, true, true},
                          {"SALDO DA DÍVIDA", "SALDO", w, true, true}};
    // Index 1 puts the transfer date right after the instalment number, while size() appends it
    // after the balance. The four columns of 60 mm take 240 of the 284.3 available.
    colunas.insert(medidas.repasseSegundo ? 1 : colunas.size(), repasse);
    Tabela(*r, estilo, medidas.y, colunas);
    // Has to come after Tabela, which sets this height to 5.
    r->summary.heightMm = 9; // a gap before the next agreement
    return r;
}

} // namespace zuvera::resolucao::relatorio
