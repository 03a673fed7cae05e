/*
 * Builds the warehouse movement map from the balance query and hands it to the shared export as a
 * workbook layout and a printed report. Imprimir drives it: Abre runs sqlBalancete, filters the
 * result and copies each product into m_fluxo; Exporta then gets those lines, the layout of
 * Planilha and a callback that draws the report with monta and fills its headings through
 * RelatorioPrev. The field names in kCamposFluxo tie the parts together, since the lines, the
 * workbook columns and the report fields refer to them. Abre must come first, because the export
 * uses whatever m_fluxo holds.
 */
#include "resolucao/anexo08.h"

#include "data/funcoes.h"
#include "platform/dataset/query.h"
#include "resolucao/layout_demonstrativo.h"

namespace zuvera::resolucao {

namespace {

// The row appended in Abre follows this order position by position, so a field added or moved here
// must be added or moved there too. CADPRO, DESTINO and GRUPO have no column in the workbook or
// the report, and the last two stay empty.
const QStringList kCamposFluxo{
    QStringLiteral("ITEM"),       QStringLiteral("CADPRO"),   QStringLiteral("DISC1"),
    QStringLiteral("UNID1"),      QStringLiteral("SALDOANT"), QStringLiteral("ENTRADAS"),
    QStringLiteral("SAIDAS"),     QStringLiteral("SALDO"),    QStringLiteral("CUSTOMEDIO"),
    QStringLiteral("CUSTOTOTAL"), QStringLiteral("DESTINO"),  QStringLiteral("GRUPO")};

const QColor kDetalhe(214, 214, 214);
// Quantities show up to four decimals and none when whole; costs show at least two and at most
// three. So 12.5 has one decimal as a quantity and two as a cost.
const QString kQuantidade = QStringLiteral("#,0.####;-#,0.####");
const QString kCusto = QStringLiteral("#,0.00#;-#,0.00#");

report::Font times(double pontos, bool negrito = false) {
    return report::Font{QStringLiteral("Times New Roman"), pontos, negrito, false};
}

} // namespace

const QString TAnexo08::kTitulo =
    QStringLiteral("Modelo 08 - Mapa Demonstrativo da Movimentação do Almoxarifado");

// Applied to the open query, so it names the aliases of sqlBalancete. One figure other than zero
// keeps a product: with an opening stock of 5 and exits of 5 the final stock is 0, yet the line
// stays.
const QString TAnexo08::kFiltro = QStringLiteral(
    "((QTDSALDO_ANT <> 0) OR (VSALDO_ANT <> 0) OR  (QTDE_PER <> 0) OR (VALE_PER <> 0) OR  (QTDS_PER <> 0) OR "
    "(VALS_PER <> 0) OR  (QESTOQUE <> 0) OR (VESTOQUE <> 0)) ");

TAnexo08::TAnexo08(const ContextoModulo& contexto)
    : DemonstrativoPeriodo(contexto, "TAnexo08")
    , m_exercicio(contexto._Exercicio) {}

// The comma decides: "3" is passed on as it is, while "1,3" becomes "-1", because the procedure
// takes a single entity argument.
QString TAnexo08::EntidadeDoBalancete(const QString& empresas) {
    const QString lista = ListaEmpresasObrigatoria(empresas);
    return lista.contains(QLatin1Char(',')) ? QStringLiteral("-1") : lista;
}

// Sums the procedure's rows per product. A balance is entries plus transfers in, less exits and
// transfers out; the final one adds the period to what came before, so 10 in and 4 out before,
// then 5 in and 3 out, give an opening stock of 6 and a final one of 8. The casts fix balances at
// five decimals for quantities and three for values, so a smaller residue is already zero when
// kFiltro tests it. The left join to CADEST keeps a movement whose product has no register.
QString TAnexo08::sqlBalancete() {
    return QStringLiteral(
        "SELECT X.CADPRO, P.DISC1, P.UNID1,SUM(X.QTDE_ANT) AS QTDE_ANT,SUM(X.VALE_ANT) AS VALE_ANT, "
        "SUM(X.transfe_ant) AS TRANSFE_ANT,SUM(X.vtransfe_ant) AS VATRANSFE_ANT,SUM(X.QTDS_ANT) AS QTDS_ANT, "
        "SUM(X.VALS_ANT) AS VALS_ANT,SUM(X.transfs_ant) AS TRANSFS_ANT,SUM(X.vtransfs_ant) AS VATRANSFS_ANT, "
        "CAST(SUM(X.QTDE_ANT + X.TRANSFE_ANT)-SUM(X.QTDS_ANT + X.TRANSFS_ANT) AS NUMERIC(18,5)) AS "
        "QTDSALDO_ANT, "
        "CAST(SUM(X.VALE_ANT + X.VTRANSFE_ANT)-SUM(X.VALS_ANT + X.VTRANSFS_ANT) AS NUMERIC(18,3)) AS "
        "VSALDO_ANT, "
        "SUM(X.QTDE_PER) AS QTDE_PER,SUM(X.VALE_PER) AS VALE_PER,SUM(X.transfe_PER) AS TRANSFE_PER, "
        "SUM(X.vtransfe_PER) AS VATRANSFE_PER,SUM(X.QTDS_PER) AS QTDS_PER,SUM(X.VALS_PER) AS VALS_PER, "
        "CAST(SUM(X.QTDE_ANT + X.TRANSFE_ANT + X.QTDE_PER + X.TRANSFE_PER)-SUM(X.QTDS_ANT + X.TRANSFS_ANT + "
        "X.QTDS_PER + X.TRANSFS_PER) AS NUMERIC(18,5)) AS QESTOQUE, "
        "CAST(SUM(X.VALE_ANT + X.VTRANSFE_ANT + X.VALE_PER + X.VTRANSFE_PER)-SUM(X.VALS_ANT + X.VTRANSFS_ANT "
        "+ "
        "X.VALS_PER + X.VTRANSFS_PER) AS NUMERIC(18,3)) AS VESTOQUE "
        "FROM BALANCETE_COMPRAS_ANALITICO(:EMPRESA,'___________','%',:DATAINI,:DATAFIM) X "
        "LEFT JOIN CADEST P ON P.CADPRO = X.CADPRO "
        "LEFT JOIN CADGRUPO G ON G.GRUPO = P.GRUPO "
        "LEFT JOIN CADSUBGR S ON S.GRUPO = P.GRUPO AND S.SUBGRUPO = P.SUBGRUPO "
        "LEFT JOIN DESTINO D ON D.COD = X.DESTINO "
        "LEFT JOIN CONPLA_OXB CE ON CE.balco = P.BALCO_OXB "
        "LEFT JOIN CONPLA_OXB CS ON CS.BALCO = P.BALCO_OXB_SAIDA "
        "GROUP BY 1,2,3 ORDER BY P.DISC1 ASC, X.CADPRO");
}

// The third text of each column names the m_fluxo field it shows and must match kCamposFluxo. The
// layout is built on the first call and shared by later ones.
const LayoutPlanilha& TAnexo08::Planilha() {
    static const LayoutPlanilha layout{
        QStringLiteral("MapaDemonstrativo.xlsx"),
        QStringLiteral("DEMONSTRATIVO DO ALMOXARIFADO"),
        kTitulo,
        1,
        2,
        9,
        {
            {QStringLiteral("  Item  "), {}, QStringLiteral("ITEM")},
            {QStringLiteral("Descrição do material (consumo ou permanente)"),
             {},
             QStringLiteral("DISC1"),
             RegraValor::Texto,
             {},
             46},
            {QStringLiteral("Unidade"), {}, QStringLiteral("UNID1")},
            {{},
             QStringLiteral("Estoque no inicío do exercício"),
             QStringLiteral("SALDOANT"),
             RegraValor::Texto,
             {},
             21,
             29},
            {{}, QStringLiteral("Entradas"), QStringLiteral("ENTRADAS")},
            {QStringLiteral("Quantidade"), QStringLiteral("Saídas"), QStringLiteral("SAIDAS")},
            {{},
             QStringLiteral("Saldo no final do exercício"),
             QStringLiteral("SALDO"),
             RegraValor::Texto,
             {},
             21,
             29},
            {QStringLiteral("Custo Médio"), {}, QStringLiteral("CUSTOMEDIO")},
            {QStringLiteral("Custo Total"), {}, QStringLiteral("CUSTOTOTAL")},
        },
        {{1, 70}},
    };
    return layout;
}

bool TAnexo08::Abre(const QString& dataini, const QString& datafim, const QString& empresas) {
    const QDate inicio = DataDoPeriodo(dataini);
    const QDate fim = DataDoPeriodo(datafim);
    dataset::Query Query1(m_conexao);
    Query1.setSql(sqlBalancete());
    Query1.paramByName(u"EMPRESA").setText(EntidadeDoBalancete(empresas));
    Query1.paramByName(u"DATAINI").setDate(inicio);
    Query1.paramByName(u"DATAFIM").setDate(fim);
    Query1.open();
    // The filter must be on before isEmpty and the loop: a product with nothing but zeros must
    // neither count as data nor use up an item number.
    Query1.setFilter(kFiltro);
    Query1.setFiltered(true);
    // Starting afresh here, before the empty check, means a false result leaves no lines of an
    // earlier period behind.
    m_fluxo = report::TableRowSource(kCamposFluxo);
    if (Query1.isEmpty())
        return false;
    int item = 0;
    for (Query1.first(); !Query1.eof(); Query1.next()) {
        const auto valor = [&](const char16_t* campo) { return Query1.fieldByName(campo).asFloat(); };
        const double estoque = valor(u"QESTOQUE");
        double medio = 0;
        double total = 0;
        // With a stock of zero the division has no result, and with a negative one no average is
        // worked out either: both costs stay 0. The total comes from the rounded average, so it
        // may differ slightly from VESTOQUE: a value of 10 over a stock of 3 gives 3.33333 and a
        // total of 9.99999.
        if (estoque > 0) {
            medio = Arredonda(valor(u"VESTOQUE") / estoque, 5);
            total = Arredonda(estoque * medio, 5);
        }
        m_fluxo.append({++item, Query1.fieldByName(u"CADPRO").value(), Query1.fieldByName(u"DISC1").value(),
                        Query1.fieldByName(u"UNID1").value(), valor(u"QTDSALDO_ANT"), valor(u"QTDE_PER"),
                        valor(u"QTDS_PER"), estoque, medio, total, QVariant(), QVariant()});
    }
    return true;
}

// Finds the labels by the names monta gave them, so it has to run on a report monta has already
// filled; a label that is not there is skipped.
void TAnexo08::RelatorioPrev(report::Report& Relatorio) const {
    // The exercise of the module's context wins; the client's MEXER field is read only when that
    // one is empty.
    const QString exercicio =
        m_exercicio.isEmpty() ? CampoDoCliente(m_conexao, QStringLiteral("MEXER")) : m_exercicio;
    if (report::Item* periodo = Relatorio.item(QStringLiteral("lblPeriodo")))
        periodo->text = QStringLiteral("DEMONSTRATIVO DO FLUXO DE ALMOXARIFADO");
    // The reference month comes from a field nothing sets: without it the
    // line would read "Referência :  de 2024", so it stays empty.
    const QString mes = cbMesValor.mid(5, 10);
    // The month text loses its first five characters and keeps up to ten more: "01 - Janeiro" with
    // exercise 2024 gives "Referência : Janeiro de 2024".
    if (report::Item* referencia = Relatorio.item(QStringLiteral("lblReferencia")))
        referencia->text = mes.trimmed().isEmpty()
                               ? QString()
                               : QStringLiteral("Referência : ") + mes + QStringLiteral(" de ") + exercicio;
    // A RadioGroupValor other than 0 blanks the line even if a sector is filled in; with 0 and a
    // blank sector the label keeps the text it already had.
    if (report::Item* unidade = Relatorio.item(QStringLiteral("lblUnidade"))) {
        if (RadioGroupValor != 0)
            unidade->text.clear();
        else if (!EditDestinoValor.trimmed().isEmpty())
            unidade->text = QStringLiteral("UNIDADE/SETOR: ") + EditDestinoValor;
    }
}

report::Report TAnexo08::monta() const {
    report::Report Relatorio;
    Relatorio.name = QStringLiteral("Relatorio");
    layout::pagina(Relatorio, 280, 279, report::Orientation::Portrait);
    // The width left between the margins; blocks set to the right start at this width less their
    // own.
    const double largura = Relatorio.page.widthMm() - 2 * layout::kMargemMm;
    const Qt::Alignment centro = Qt::AlignCenter;
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;

    auto& h = Relatorio.pageHeader.items;
    h.append(report::pageCounter({0, 0, 30, 4})
                 .withFont(layout::draft(8))
                 .aligned(Qt::AlignLeft | Qt::AlignVCenter));
    h.append(report::label({largura - 80, 0, 80, 5}, QStringLiteral("Resolução nº 73/2018"))
                 .withFont(report::Font{QStringLiteral("Courier New"), 10, false, true})
                 .aligned(direita));
    h.append(report::line(largura - 80, 5.5, largura, 5.5));
    h.append(report::label({0, 7, largura, 4}, QString())
                 .named(QStringLiteral("END_CGC"))
                 .withFont(times(8))
                 .aligned(centro));
    h.append(report::label({0, 11, largura, 7}, NomeDoCliente(m_conexao))
                 .named(QStringLiteral("CLNT1"))
                 .withFont(times(14, true))
                 .aligned(centro));
    h.append(report::label({0, 18, largura, 7}, kTitulo).withFont(times(14, true)).aligned(centro));
    h.append(report::label({0, 25, largura, 6}, QString())
                 .named(QStringLiteral("lblPeriodo"))
                 .withFont(times(12, true))
                 .aligned(centro));
    h.append(report::label({0, 32, 150, 5}, QString())
                 .named(QStringLiteral("lblEntidade"))
                 .withFont(times(10, true)));
    h.append(report::label({0, 37, 150, 5}, QString())
                 .named(QStringLiteral("lblUnidade"))
                 .withFont(times(10, true)));
    h.append(report::label({largura - 120, 37, 120, 5}, QString())
                 .named(QStringLiteral("lblReferencia"))
                 .withFont(times(10, true))
                 .aligned(direita));

    // Columns: Item, description, unit, the four quantities, the two costs.
    const double larguras[] = {12, 124.6, 14, 22, 18, 18, 22, 18.35, 18.35};
    // Ten edges for nine columns: x[i] is the left side of column i and x[9] the right side of the
    // table, 267.3 mm with these widths. Heading, fields and rules are all placed from x, so a
    // width is changed in larguras alone.
    double x[10] = {0};
    for (int i = 0; i < 9; ++i)
        x[i + 1] = x[i] + larguras[i];
    const double y0 = 43;
    const double alto = 9;
    h.append(report::rectangle({0, y0, x[9], alto}).filled(layout::verdeDinheiro()));
    const auto legenda = [&](double esquerda, double y, double w, double a, const QString& texto) {
        h.append(
            report::label({esquerda, y, w, a}, texto).withFont(times(7, true)).aligned(centro).wrapped());
    };
    legenda(x[0], y0, larguras[0], alto, QStringLiteral("Item"));
    legenda(x[1], y0, larguras[1], alto, QStringLiteral("Descrição do Material (consumo ou permanente)"));
    legenda(x[2], y0, larguras[2], alto, QStringLiteral("Unidade"));
    legenda(x[3], y0, larguras[3], alto, QStringLiteral("Estoque no início\ndo exercício"));
    legenda(x[4], y0, larguras[4] + larguras[5], alto / 2, QStringLiteral("Quantidade"));
    legenda(x[4], y0 + alto / 2, larguras[4], alto / 2, QStringLiteral("Entradas"));
    legenda(x[5], y0 + alto / 2, larguras[5], alto / 2, QStringLiteral("Saídas"));
    legenda(x[6], y0, larguras[6], alto, QStringLiteral("Estoque\nAtual"));
    legenda(x[7], y0, larguras[7], alto, QStringLiteral("Custo Médio"));
    legenda(x[8], y0, larguras[8], alto, QStringLiteral("Custo Total"));
    h.append(report::line(x[4], y0 + alto / 2, x[6], y0 + alto / 2));
    // The rule between columns 4 and 5 starts at half height, since "Quantidade" spans both above
    // it; a full rule would cut through that caption.
    for (int i = 1; i < 9; ++i)
        h.append(report::line(x[i], i == 5 ? y0 + alto / 2 : y0, x[i], y0 + alto));
    Relatorio.pageHeader.heightMm = y0 + alto;

    // The band, its background, the fields and the vertical rules share a height of 4 mm, which
    // lets the rules join from row to row. Change them together.
    Relatorio.detail.heightMm = 4;
    auto& d = Relatorio.detail.items;
    d.append(report::rectangle({0, 0, x[9], 4}).filled(kDetalhe));
    // Same order as larguras: position i takes its place, format and alignment from the column of
    // that index.
    const char* campos[] = {"ITEM",   "DISC1", "UNID1",      "SALDOANT",  "ENTRADAS",
                            "SAIDAS", "SALDO", "CUSTOMEDIO", "CUSTOTOTAL"};
    for (int i = 0; i < 9; ++i) {
        const bool numero = i == 0 || i >= 3;
        const QString formato = i >= 7 ? kCusto : (i >= 3 ? kQuantidade : QString());
        d.append(report::field({x[i] + 0.5, 0, larguras[i] - 1, 4}, QString::fromLatin1(campos[i]), formato)
                     .withFont(times(7))
                     .aligned(numero ? direita : Qt::AlignLeft | Qt::AlignVCenter));
        if (i > 0)
            d.append(report::line(x[i], 0, x[i], 4));
    }
    Relatorio.pageFooter.heightMm = 2;
    Relatorio.pageFooter.items.append(report::line(0, 0.5, x[9], 0.5));
    Relatorio.summary.heightMm = 2;
    Relatorio.summary.items.append(report::line(0, 0.5, x[9], 0.5));
    return Relatorio;
}

void TAnexo08::Imprimir(const QString& dataini, const QString& datafim, const QString& empresas,
                        const QString& caminho) {
    if (!Abre(dataini, datafim, empresas)) {
        MostraMensagem(QStringLiteral("Sem dados para exportar!"), ui::DialogType::Information,
                       ui::DialogButton::OK);
        return;
    }
    // monta replaces the whole report, so the rows and the headings are set after it. The report
    // holds only a pointer to m_fluxo: this object must outlive its use, and Abre must not refill
    // the lines meanwhile.
    Exporta(Planilha(), m_fluxo, caminho, [&](report::Report& Relatorio) {
        Relatorio = monta();
        Relatorio.rows = &m_fluxo;
        RelatorioPrev(Relatorio);
    });
}

} // namespace zuvera::resolucao
