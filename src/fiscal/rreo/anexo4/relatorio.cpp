// Annex 4's report over the bimester's stored rows of the run's layout code:
// the layout of the exercise, one subreport per section dataset.
#include "data/funcoes.h"
#include "fiscal/annex_report.h"
#include "fiscal/rreo/anexo4/rreo_anexo4.h"
#include "platform/dataset/query.h"
#include "platform/report/report_layout.h"
#include "platform/report/row_source.h"

#include <algorithm>

namespace zuvera::fiscal::rreo {

namespace {

// 297 - 2 × 6.35 gives 284.3, rounded down to whole millimetres.
constexpr double kLargura = 284; // A4 landscape within 6.35 mm margins
// The value columns share the remaining 284 - 100 = 184 mm in equal parts.
constexpr double kLarguraDescricao = 100;
constexpr double kMargem = 6.35;

// One value column: its printed head, where \n breaks the line, and the ANEXO_RREO_04 column it
// shows.
struct ColunaRelatorio4 {
    QString titulo;
    QString campo;
};

enum class Ordem4 { Niveis, Codigo };

// One section dataset: its stored rows, from which exercise it is opened,
// its title above the heads and its description head.
struct SecaoRelatorio4 {
    // Used only to name the subreport; the rows are chosen by the two members that follow.
    QString dataset;
    QString tipoRelatorio;
    QString plano;
    Ordem4 ordem = Ordem4::Codigo;
    // First exercise whose rows are read; 0 reads them in every exercise. Before it, the section
    // still prints its heads.
    int desde = 0;
    // When empty, no title is printed and the section is 5 mm shorter.
    QString titulo;
    QString cabecalho;
    QList<ColunaRelatorio4> colunas;
    bool soDesde2020 = false; // shown by the older layout only from 2020
};

const QStringList kNotaFinal = {
    QStringLiteral(
        "Nota: Durante o exercício, somente as despesas liquidadas são consideradas executadas. No "
        "encerramento do exercício, as despesas não liquidadas inscritas em restos a pagar "
        "processados são também consideradas executadas. "),
    QStringLiteral("Dessa forma, para maior transparência, as despesas executadas estão segregadas em:"),
    QStringLiteral(". a) Despesas liquidadas, consideradas aquelas em que houve a entrega do material ou "
                   "serviço, nos termos do art. 63 da Lei 4.320/64;"),
    QStringLiteral(". b) Despesas empenhadas mas não liquidadas, inscritas em Restos a Pagar processados, "
                   "consideradas liquidadas no encerramento do exercício, por força do art.35, inciso II da "
                   "Lei 4.320/64."),
};

// Left edges of the signature places: the first row, then the second row of
// the older layouts (4 and 5) and of the 2022 layouts (4, 5 and 6).
constexpr double kLinha1[] = {26.72, 105.04, 189.44};
// Indexed by place number less 4, so place 4 starts at 68.55 and place 5 at 146.02.
constexpr double kLinha2Antigo[] = {68.55, 146.02};
// Three places side by side make the 210 mm asked for when the signature items are created.
constexpr double kLarguraAssinatura = 70;

QString mes3(int mes) {
    return MesExtenso(mes).left(3);
}

// The two texts are the period labels of the current and the previous exercise, which become the
// second line of the realized revenue heads.
QList<ColunaRelatorio4> colunasReceitaAntigas(const QString& atual, const QString& anterior) {
    return {{QStringLiteral("PREVISÃO\nINICIAL"), QStringLiteral("DOT_INICIAL")},
            {QStringLiteral("PREVISÃO\nATUALIZADA"), QStringLiteral("DOT_ATUAL")},
            {QStringLiteral("RECEITAS REALIZADAS\n") + atual, QStringLiteral("ACUMULADA")},
            {QStringLiteral("RECEITAS REALIZADAS\n") + anterior, QStringLiteral("ACUMULADA_ANT")}};
}

QList<ColunaRelatorio4> colunasDespesaAntigas(const QString& atual, const QString& anterior,
                                              const QString& exercicio, const QString& exercicioAnterior) {
    // Both columns of unprocessed commitments share this head and differ only in the exercise
    // added to it.
    const QString rp = QStringLiteral("INSCRITAS EM RESTOS A\nPAGAR NÃO PROCESSADOS\n");
    return {{QStringLiteral("DOTAÇÃO\nINICIAL"), QStringLiteral("DOT_INICIAL")},
            {QStringLiteral("DOTAÇÃO\nATUALIZADA"), QStringLiteral("DOT_ATUAL")},
            {QStringLiteral("DESPESAS EMPENHADAS\n") + atual, QStringLiteral("DEMP_ACUMULADA")},
            {QStringLiteral("DESPESAS EMPENHADAS\n") + anterior, QStringLiteral("DEMP_ACUMULADA_ANT")},
            {QStringLiteral("DESPESAS LIQUIDADAS\n") + atual, QStringLiteral("DLIQ_ACUMULADA")},
            {QStringLiteral("DESPESAS LIQUIDADAS\n") + anterior, QStringLiteral("DLIQ_ACUMULADA_ANT")},
            {rp + exercicio, QStringLiteral("RP_NAO_PROCESSADO")},
            {rp + exercicioAnterior, QStringLiteral("RP_NAO_PROCESSADO_ANT")}};
}

// The letters in the heads run on from revenue (a, b) to expense (c to g), so a column added to
// one list shifts the letters of the other.
const QList<ColunaRelatorio4> kColunasReceita = {
    {QStringLiteral("PREVISÃO\nATUALIZADA\n(a)"), QStringLiteral("DOT_ATUAL")},
    {QStringLiteral("RECEITAS REALIZADAS\nATÉ O BIMESTRE\n(b)"), QStringLiteral("ACUMULADA")}};
const QList<ColunaRelatorio4> kColunasDespesa = {
    {QStringLiteral("DOTAÇÃO\nATUALIZADA\n(c)"), QStringLiteral("DOT_ATUAL")},
    {QStringLiteral("DESPESAS EMPENHADAS\nATÉ O BIMESTRE\n(d)"), QStringLiteral("DEMP_ACUMULADA")},
    {QStringLiteral("DESPESAS LIQUIDADAS\nATÉ O BIMESTRE\n(e)"), QStringLiteral("DLIQ_ACUMULADA")},
    {QStringLiteral("DESPESAS PAGAS\nATÉ O BIMESTRE\n(f)"), QStringLiteral("DPAG_ACUMULADA")},
    {QStringLiteral("INSCRITAS EM RESTOS A\nPAGAR NÃO PROCESSADOS\nNO EXERCÍCIO (g)"),
     QStringLiteral("RP_NAO_PROCESSADO")}};
// Balances are kept in ACUMULADA, the same column that revenue uses for its realized amount.
const QList<ColunaRelatorio4> kColunasSaldo = {{QStringLiteral("SALDO ATUAL"), QStringLiteral("ACUMULADA")}};
const QList<ColunaRelatorio4> kColunasReserva = {
    {QStringLiteral("PREVISÃO ORÇAMENTÁRIA"), QStringLiteral("DOT_INICIAL")}};
const QList<ColunaRelatorio4> kColunasAporte = {
    {QStringLiteral("APORTES REALIZADOS"), QStringLiteral("ACUMULADA")}};

// Keys are plain ASCII, while titles and heads carry accents and so are read as UTF-8. soDesde2020
// is not set here and keeps its default of false.
SecaoRelatorio4 S(const char* dataset, const char* tipo, const char* plano, Ordem4 ordem, int desde,
                  const char* titulo, const char* cabecalho, QList<ColunaRelatorio4> colunas) {
    return {
        QString::fromLatin1(dataset), QString::fromLatin1(tipo),    QString::fromLatin1(plano), ordem, desde,
        QString::fromUtf8(titulo),    QString::fromUtf8(cabecalho), std::move(colunas)};
}

constexpr Ordem4 N = Ordem4::Niveis;
constexpr Ordem4 C = Ordem4::Codigo;

// Sections for exercises before 2021, where each amount stands beside that of the previous
// exercise, so the heads are made from the year and the bimester.
QList<SecaoRelatorio4> secoesAntigas(int ano, int bimestre) {
    // A bimester ends in the month of twice its number: bimester 2 of 2020 ends in month 4, and
    // the two heads differ only in the year, 2020 and 2019.
    const QString atual = QStringLiteral("Jan a %1 %2").arg(mes3(2 * bimestre)).arg(ano);
    const QString anterior = QStringLiteral("Jan a %1 %2").arg(mes3(2 * bimestre)).arg(ano - 1);
    const QString exercicio = QStringLiteral("Em %1").arg(ano);
    const QString exercicioAnterior = QStringLiteral("Em %1").arg(ano - 1);
    const auto receita = colunasReceitaAntigas(atual, anterior);
    const auto despesa = colunasDespesaAntigas(atual, anterior, exercicio, exercicioAnterior);
    // Assets show one column for each of the two exercises here, while the later layouts show a
    // single balance.
    const QList<ColunaRelatorio4> bens = {
        {QStringLiteral("PERÍODO DE REFERÊNCIA\n") + exercicio, QStringLiteral("ACUMULADA")},
        {QStringLiteral("PERÍODO DE REFERÊNCIA\n") + exercicioAnterior, QStringLiteral("ACUMULADA_ANT")}};
    QList<SecaoRelatorio4> s = {
        S("cdsReceita", "RECEITA", "P", N, 0, "PLANO PREVIDENCIÁRIO", "RECEITAS PREVIDENCIÁRIAS - RPPS",
          receita),
        S("cdsDespesa", "DESPESA", "P", N, 0, "", "DESPESAS PREVIDENCIÁRIAS - RPPS", despesa),
        S("cdsRPPS_ANT", "RPPS_ANT", "P", C, 0, "", "RECURSOS RPPS ARRECADADOS EM EXERCÍCIOS ANTERIORES",
          kColunasReserva),
        S("cdsRPPS", "RPPS_ORC", "P", C, 0, "", "RESERVA ORÇAMENTÁRIA DO RPPS", kColunasReserva),
        S("cdsAportes", "APORTE", "P", C, 0, "", "APORTES DE RECURSOS PARA O PLANO PREVIDENCIÁRIO\nDO RPPS",
          kColunasAporte),
        S("cdsDireitos_RPPS", "DIREITO_RPPS", "P", C, 0, "", "BENS E DIREITOS DO RPPS", bens),
        S("cdsReceitaFIN", "RECEITA", "F", N, 0, "PLANO FINANCEIRO", "RECEITAS PREVIDENCIÁRIAS - RPPS",
          receita),
        S("cdsDespesaFIN", "DESPESA", "F", N, 0, "", "DESPESAS PREVIDENCIÁRIAS - RPPS", despesa),
        S("cdsAportesFIN", "APORTE", "F", C, 0, "", "APORTES DE RECURSOS PARA O PLANO FINANCEIRO\nDO RPPS",
          kColunasAporte),
        S("cdsReceitaTotal", "REC_ADM", "F", C, 2020, "", "RECEITAS DA ADMINISTRAÇÃO - RPPS", receita),
        S("cdsDespesaTotal", "DESP_ADM", "F", C, 2020, "", "DESPESAS DA ADMINISTRAÇÃO - RPPS", despesa),
    };
    // Positions 9 and 10 are the REC_ADM and DESP_ADM sections at the end of the list. A section
    // inserted before them moves them, and these indexes must follow.
    s[9].soDesde2020 = s[10].soDesde2020 = true;
    return s;
}

// Serves 2021 and the years after it. The flag changes only the order of the closing sections and
// whether the assets of plan F appear.
QList<SecaoRelatorio4> secoesNacionais(bool de2022) {
    QList<SecaoRelatorio4> s = {
        S("cdsReceita", "RECEITA", "P", N, 0, "FUNDO EM CAPITALIZAÇÃO (PLANO PREVIDENCIÁRIO)",
          "RECEITAS PREVIDENCIÁRIAS - RPPS (FUNDO EM CAPITALIZAÇÃO)", kColunasReceita),
        S("cdsDespesa", "DESPESA", "P", N, 0, "", "DESPESAS PREVIDENCIÁRIAS - RPPS (FUNDO EM CAPITALIZAÇÃO)",
          kColunasDespesa),
        S("cdsRPPS_ANT", "RPPS_ANT", "P", C, 0, "", "RECURSOS RPPS ARRECADADOS EM EXERCÍCIOS ANTERIORES",
          kColunasReserva),
        S("cdsRPPS", "RPPS_ORC", "P", C, 0, "", "RESERVA ORÇAMENTÁRIA DO RPPS", kColunasReserva),
        S("cdsAportes", "APORTE", "P", C, 0, "", "APORTES DE RECURSOS PARA O FUNDO EM CAPITALIZAÇÃO DO RPPS",
          kColunasAporte),
        S("cdsDireitos_RPPS", "DIREITO_RPPS", "P", C, 0, "",
          "BENS E DIREITOS DO RPPS (FUNDO EM CAPITALIZAÇÃO)", kColunasSaldo),
        S("cdsReceitaFIN", "RECEITA", "F", N, 0, "FUNDO EM REPARTIÇÃO (PLANO FINANCEIRO)",
          "RECEITAS PREVIDENCIÁRIAS - RPPS (FUNDO EM REPARTIÇÃO)", kColunasReceita),
        S("cdsDespesaFIN", "DESPESA", "F", N, 0, "", "DESPESAS PREVIDENCIÁRIAS - RPPS (FUNDO EM REPARTIÇÃO)",
          kColunasDespesa),
        S("cdsAportesFIN", "APORTE", "F", C, 0, "", "APORTES DE RECURSOS PARA O FUNDO EM REPARTIÇÃO DO RPPS",
          kColunasAporte),
    };
    // Added to the list only for the layouts from 2022.
    const SecaoRelatorio4 direitoFin = S("cdsDireitoFIN", "DIREITO_RPPS", "F", C, 2022, "",
                                         "BENS E DIREITOS DO RPPS (FUNDO EM REPARTIÇÃO)", kColunasSaldo);
    // The administration is read from the rows stored under plan F, the Treasury benefits further
    // down from those under plan P.
    const QList<SecaoRelatorio4> administracao = {
        S("cdsReceitaTotal", "REC_ADM", "F", C, 2020,
          "ADMINISTRAÇÃO DO REGIME PRÓPRIO DE PREVIDÊNCIA DOS SERVIDORES - RPPS",
          "RECEITAS DA ADMINISTRAÇÃO - RPPS", kColunasReceita),
        S("cdsDespesaTotal", "DESP_ADM", "F", C, 2020, "", "DESPESAS DA ADMINISTRAÇÃO - RPPS",
          kColunasDespesa)};
    // Both orders include this section, but its rows are read only from 2022, so a 2021 report
    // prints its heads alone.
    const SecaoRelatorio4 bensAdm = S("cdsDireitos_RPPS_Administracao", "DIREITO_ADM", "F", C, 2022, "",
                                      "BENS E DIREITOS DO RPPS - ADMINISTRAÇÃO DO RPPS", kColunasSaldo);
    const QList<SecaoRelatorio4> tesouro = {
        S("CDSReceitaTesouro", "REC_PREV_TES", "P", C, 2021,
          "BENEFÍCIOS PREVIDENCIÁRIO MANTIDOS PELO TESOURO",
          "RECEITAS PREVIDENCIÁRIAS (BENEFÍCIOS MANTIDOS PELO TESOURO)", kColunasReceita),
        S("CDSDespesaTesouro", "DESP_PREV_TES", "P", C, 2021, "",
          "DESPESAS PREVIDENCIÁRIAS (BENEFÍCIOS MANTIDOS PELO TESOURO)", kColunasDespesa)};
    // From 2022 the administration's assets follow directly after its expenses; in 2021 they come
    // after the Treasury sections and close the list.
    if (de2022)
        return s + QList<SecaoRelatorio4>{direitoFin} + administracao + QList<SecaoRelatorio4>{bensAdm} +
               tesouro;
    return s + administracao + tesouro + QList<SecaoRelatorio4>{bensAdm};
}

// Both sections read plan P, since the SP layout has a single pass under that plan. The letters
// start again at (a) in each section, and this is the only layout that prints DOT_PREV.
QList<SecaoRelatorio4> secoesSP() {
    return {
        S("cdsReceita", "RECEITA", "P", N, 0, "", "RECEITAS PREVIDENCIÁRIAS",
          {{QStringLiteral("PREVISÃO\nANUAL INICIAL\n(a)"), QStringLiteral("DOT_INICIAL")},
           {QStringLiteral("PREVISÃO\nANUAL ATUALIZADA\n(b)"), QStringLiteral("DOT_ATUAL")},
           {QStringLiteral("RECEITAS PREVISTAS\nATÉ O BIMESTRE\n(c)"), QStringLiteral("DOT_PREV")},
           {QStringLiteral("RECEITAS REALIZADAS\nATÉ O BIMESTRE\n(d)"), QStringLiteral("ACUMULADA")}}),
        S("cdsDespesa", "DESPESA", "P", N, 0, "", "DESPESAS PREVIDENCIÁRIAS",
          {{QStringLiteral("DOTAÇÃO\nINICIAL\n(a)"), QStringLiteral("DOT_INICIAL")},
           {QStringLiteral("DOTAÇÃO\nATUALIZADA\n(b)"), QStringLiteral("DOT_ATUAL")},
           {QStringLiteral("DESPESAS EMPENHADAS\nATÉ O BIMESTRE\n(c)"), QStringLiteral("DEMP_ACUMULADA")},
           {QStringLiteral("DESPESAS LIQUIDADAS \nATÉ O BIMESTRE\n(d)"), QStringLiteral("DLIQ_ACUMULADA")}}),
    };
}

// A centred bold line across the full width; `y` is in millimetres from the top of the band.
report::Item titulo(double y, const QString& texto, double pontos = 8) {
    return report::label({0, y, kLargura, 4}, texto).aligned(Qt::AlignCenter).bold().sized(pontos);
}

} // namespace

// Up to 2021 the year alone decides. From 2022 the SP layout needs both a layout code other than
// "S" and the state SP; a state code in another state gets the national layout.
LayoutRelatorio4 TDM_RREO_ANEXO4::layoutRelatorio(int ano, const QString& layoutStn, const QString& uf) {
    if (ano < 2021)
        return LayoutRelatorio4::Relatorio;
    if (ano == 2021)
        return LayoutRelatorio4::Relatorio2021;
    return layoutOuNacional(layoutStn) != u"S" && uf == u"SP" ? LayoutRelatorio4::Relatorio2022Audesp
                                                              : LayoutRelatorio4::Relatorio2022;
}

QString TDM_RREO_ANEXO4::nomeLayout(LayoutRelatorio4 layout) {
    switch (layout) {
    case LayoutRelatorio4::Relatorio:
        return QStringLiteral("Relatorio");
    case LayoutRelatorio4::Relatorio2021:
        return QStringLiteral("relatorio_2021");
    case LayoutRelatorio4::Relatorio2022:
        return QStringLiteral("relatorio_2022");
    // Leaves the switch so that the function ends in a return on every path. A new layout without
    // its own case would get this same name.
    case LayoutRelatorio4::Relatorio2022Audesp:
        break;
    }
    return QStringLiteral("relatorio_2022_Audesp");
}

std::unique_ptr<report::TableRowSource>
TDM_RREO_ANEXO4::linhasSecao(const QString& tipoRelatorio, const QString& plano, bool porNiveis) const {
    // The two ORDER BY texts are constants and everything variable is bound as a parameter. A row
    // with a null LAYOUT_STN counts as "S", and a row with a value in ANO is left out. CODIGO
    // closes the level order so that lines with equal levels keep a fixed sequence.
    auto q = linhasGravadas(
        {QStringLiteral(
             "SELECT * FROM ANEXO_RREO_04 WHERE TIPO_RELATORIO = :SECAO AND TIPO_PLANO = :PLANO AND "
             "BIMESTRE = :BIMESTRE AND ANO IS NULL AND COALESCE(LAYOUT_STN,'S') = :LAYOUT ORDER BY ") +
             (porNiveis ? QStringLiteral("NIVEL_1, NIVEL_2, NIVEL_3, NIVEL_4, CODIGO")
                        : QStringLiteral("CODIGO")),
         {{QStringLiteral("SECAO"), tipoRelatorio},
          {QStringLiteral("PLANO"), plano},
          {QStringLiteral("BIMESTRE"), BIMESTRE()},
          {QStringLiteral("LAYOUT"), LAYOUT_STN()}}});
    return std::make_unique<report::TableRowSource>(linhasRelatorio(*q));
}

// Builds the bands first and fills in signatures and notes at the end, finding those items by
// name. Each call discards the row sources of the report made before, so an earlier report must
// not be printed after a new one has been built.
report::Report TDM_RREO_ANEXO4::relatorio() {
    using namespace report;
    const LayoutRelatorio4 layout = layoutRelatorio(Ano(), LAYOUT_STN(), UF());
    // 2021 counts as old for the signatures even though its sections are the national ones.
    const bool antigo = layout == LayoutRelatorio4::Relatorio || layout == LayoutRelatorio4::Relatorio2021;
    const int b = parametros().numeroPeriodo();
    const QString formato = formatoValor(parametros().divisor);

    QList<SecaoRelatorio4> secoes;
    switch (layout) {
    case LayoutRelatorio4::Relatorio:
        secoes = secoesAntigas(Ano(), b);
        break;
    case LayoutRelatorio4::Relatorio2021:
        secoes = secoesNacionais(false);
        break;
    case LayoutRelatorio4::Relatorio2022:
        secoes = secoesNacionais(true);
        break;
    case LayoutRelatorio4::Relatorio2022Audesp:
        secoes = secoesSP();
        break;
    }

    Report rel;
    rel.name = nomeLayout(layout);
    rel.page.orientation = Orientation::Landscape;
    rel.page.leftMm = rel.page.topMm = rel.page.rightMm = rel.page.bottomMm = kMargem;
    // The lowest labels end at 26 + 4 = 30 mm, which leaves 4 mm before the body.
    rel.pageHeader.heightMm = 34;
    rel.pageHeader.items = {
        label({0, 0, kLargura, 4}, {}).named(QStringLiteral("lblCliente")).aligned(Qt::AlignCenter).bold(),
        picture({0, 0, 16, 16}, {}).named(QStringLiteral("imgBrasao")),
        titulo(5, QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA")),
        titulo(9, QStringLiteral("DEMONSTRATIVOS DAS RECEITAS E DESPESAS PREVIDENCIÁRIAS")),
        titulo(13, QStringLiteral("DO REGIME PRÓPRIO DOS SERVIDORES PÚBLICOS")),
        label({0, 18, kLargura, 4}, QStringLiteral("PERIODO: Janeiro a %1 %2/BIMESTRE %3")
                                        .arg(MesExtenso(2 * b))
                                        .arg(Ano())
                                        .arg(parametros().periodoReferencia))
            .named(QStringLiteral("lblPeriodo"))
            .aligned(Qt::AlignCenter)
            .sized(7),
        pageCounter({kLargura - 20, 18, 20, 4}).named(QStringLiteral("lblPagina")).sized(6),
        label({0, 26, 200, 4}, QStringLiteral("RREO – ANEXO 4 (LRF, art. 53, inciso II)")).sized(7),
        label({200, 26, kLargura - 200, 4}, {})
            .named(QStringLiteral("lblDivisor"))
            .aligned(Qt::AlignRight)
            .sized(7),
    };

    // One subreport per section dataset; a dataset opened only from a
    // later exercise prints its heads without rows.
    m_linhasRelatorio.clear();
    // Top edge of the next section within the summary band, in millimetres.
    double y = 0;
    for (const SecaoRelatorio4& s : secoes) {
        // The condition is on the exercise of the report: DIREITO_ADM starts in 2022, so in 2021
        // it gets a source without columns or rows.
        auto linhas = Ano() >= s.desde
                          ? linhasSecao(s.tipoRelatorio, s.plano, s.ordem == Ordem4::Niveis)
                          : std::make_unique<TableRowSource>(QStringList{}, QList<QVariantList>{});
        auto sub = std::make_shared<Report>();
        sub->name = s.dataset;
        // Only a plain pointer: the subreport does not own its rows, so the source has to live as
        // long as the report does.
        sub->rows = linhas.get();
        const double alturaTitulo = s.titulo.isEmpty() ? 0 : 5;
        // Eight columns get 184 / 8 = 23 mm each, two get 92. The lower bound of 1 prevents a
        // division by zero for a section without columns.
        const double largura = (kLargura - kLarguraDescricao) / std::max<qsizetype>(s.colunas.size(), 1);
        // 12 mm leave room for heads of three lines, below the title if there is one.
        sub->title.heightMm = alturaTitulo + 12;
        if (!s.titulo.isEmpty())
            sub->title.items.append(label({0, 0, kLargura, 4}, s.titulo).bold().sized(7));
        sub->title.items.append(
            label({0, alturaTitulo, kLarguraDescricao, 12}, s.cabecalho).bold().sized(6).wrapped());
        sub->detail.heightMm = 4;
        sub->detail.items.append(field({0, 0, kLarguraDescricao, 4}, QStringLiteral("DESCRICAO")).sized(6));
        for (qsizetype i = 0; i < s.colunas.size(); ++i) {
            // With four columns of 46 mm the third starts at 100 + 2 × 46 = 192 mm. Head and value
            // use the same edge and width, so they stay aligned.
            const double x = kLarguraDescricao + i * largura;
            sub->title.items.append(label({x, alturaTitulo, largura, 12}, s.colunas.at(i).titulo)
                                        .aligned(Qt::AlignCenter)
                                        .bold()
                                        .sized(6)
                                        .wrapped());
            sub->detail.items.append(field({x, 0, largura, 4}, s.colunas.at(i).campo, formato)
                                         .aligned(Qt::AlignRight | Qt::AlignVCenter)
                                         .sized(6));
        }
        // The older layout shows the administration only from 2020.
        const bool visivel = !s.soDesde2020 || Ano() >= 2020;
        // The height is that of the title band plus one detail line: title, 12 for the heads and 4
        // for the line.
        Item item =
            subreport({0, y, kLargura, alturaTitulo + 16}, sub).named(QStringLiteral("sub") + s.dataset);
        // A hidden section is still added to the report, but it does not move `y`, so no gap is
        // left in its place.
        item.visible = visivel;
        rel.summary.items.append(item);
        if (visivel)
            y += alturaTitulo + 17;
        // Hands the source to the module, which keeps it alive for printing. Moving the pointer
        // leaves the object where it is, so sub->rows stays valid.
        m_linhasRelatorio.push_back(std::move(linhas));
    }

    // The signature block, the closing note and the explanatory note follow the sections.
    QList<Item> assinaturas = itensAssinaturas(y + 4, 3 * kLarguraAssinatura);
    for (Item& place : assinaturas) {
        // The place number is the end of the item name: "ASSINATURA4" gives 4. It serves as an
        // array index below, so the names must end in a number from 1 to 6.
        const int n = place.name.mid(QStringLiteral("ASSINATURA").size()).toInt();
        // Place 5 goes to 146.02 in the older layouts, which centre two places in the second row,
        // and to 105.04 in the 2022 layouts, whose second row repeats the edges of the first.
        if (n <= 3)
            place.mm.moveLeft(kLinha1[n - 1]);
        else if (antigo && n <= 5)
            place.mm.moveLeft(kLinha2Antigo[n - 4]);
        else
            place.mm.moveLeft(kLinha1[n - 4]);
    }
    rel.summary.items.append(assinaturas);
    // The signatures start at y + 4, which leaves them 38 mm before the closing note.
    const double nota = y + 42;
    rel.summary.items.append(memo({0, nota, kLargura, 14}, kNotaFinal.join(u'\n'))
                                 .named(QStringLiteral("memoNotaFinal"))
                                 .sized(6)
                                 .wrapped());
    rel.summary.items.append(memo({0, nota + 16, kLargura, 4}, QStringLiteral("Nota Explicativa"))
                                 .named(QStringLiteral("lblNotaExplicativa"))
                                 .bold()
                                 .sized(6));
    // Left empty here; preparaNotas4 supplies the text or hides the item together with its
    // heading.
    rel.summary.items.append(
        memo({0, nota + 20, kLargura, 8}, {}).named(QStringLiteral("memoNota")).sized(6).wrapped());
    // The last memo ends at nota + 28, so 2 mm remain below it. Moving any of these items means
    // adjusting this height.
    rel.summary.heightMm = nota + 30;

    // Both stay empty when CADCLI has no row, and the footer then prints without them.
    QString fonte, portaria;
    {
        // The inner block ends the query as soon as its two texts are copied.
        dataset::Query q(conexao());
        q.setSql(QStringLiteral("SELECT FONTE_REL, PORTARIA_REL FROM CADCLI"));
        q.open();
        if (!q.isEmpty()) {
            fonte = q.fieldByName(u"FONTE_REL").asString();
            portaria = q.fieldByName(u"PORTARIA_REL").asString();
        }
    }
    rel.pageFooter.heightMm = 12;
    // Source and ordinance share the first line in halves; the errata below them starts hidden and
    // is shown only when a text is found.
    rel.pageFooter.items = {
        label({0, 0, kLargura / 2, 4}, fonte).named(QStringLiteral("lblFonte")).sized(6),
        label({kLargura / 2, 0, kLargura / 2, 4}, portaria)
            .named(QStringLiteral("lblPortaria"))
            .aligned(Qt::AlignRight | Qt::AlignVCenter)
            .sized(6),
        memo({0, 4, kLargura, 8}, {}).named(QStringLiteral("memoErrata")).sized(6).wrapped().hidden(),
    };

    // These steps look items up by name, so they can run only once every band has been filled.
    preparaCabecalho(rel);
    preparaAssinaturas4(rel, antigo);
    preparaNotas4(rel);
    return rel;
}

void TDM_RREO_ANEXO4::preparaAssinaturas4(report::Report& rel, bool antigo) {
    // The 2022 layouts take the row of ID 0, then the company's, then any
    // row; the older ones the company's only, and five places.
    const int empresa = contexto().empresa;
    // Two overloads are in use: the older layouts pass a list with just the company, the others
    // the company number itself.
    TdmSTN::Assinaturas a = antigo ? dmSTN().assinaturas({empresa}, false) : dmSTN().assinaturas(empresa);
    // The number of places in the block, matching the positions set in relatorio(): three and two,
    // or three and three.
    a.bloco = antigo ? 5 : 6;
    fiscal::preparaAssinaturas(rel, a);
    if (!antigo) {
        // Runs after the shared preparation and adjusts its outcome for the 2022 layouts, which
        // need nothing further.
        reposicionaAssinaturas(rel, 105.03, 68.53, 146.00);
        return;
    }
    // Index 4 is the fifth signer. Without one, place 4 would stand alone left of centre at 68.55,
    // so it moves to the middle edge of the first row.
    if (!a.signatarios.at(4).assina)
        rel.item(QStringLiteral("ASSINATURA4"))->mm.moveLeft(105.04);
}

void TDM_RREO_ANEXO4::preparaNotas4(report::Report& rel) {
    // A missing note is told as information, a missing errata as a warning.
    const ParametrosPeriodo& p = parametros();
    report::Item* nota = rel.item(QStringLiteral("memoNota"));
    report::Item* cabecalho = rel.item(QStringLiteral("lblNotaExplicativa"));
    // Hidden from the start, so that a note that was not asked for or not found leaves neither
    // text nor heading.
    nota->visible = cabecalho->visible = false;
    if (p.notaExp) {
        // The note is looked up for the bimester, while the errata below is looked up without one.
        const auto texto = dmSTN().notaExplicativa(anexo().tipoNota(), anexo().padraoNota(), BIMESTRE());
        if (texto) {
            nota->text = *texto;
            nota->visible = cabecalho->visible = true;
        } else {
            // The message does not stop the report, which goes on without the note.
            MostraMensagem(
                QStringLiteral("Nota Explicativa não cadastrada no menu Relatórios -> Nota Explicativa"),
                ui::DialogType::Information, ui::DialogButton::OK);
        }
    }
    report::Item* errata = rel.item(QStringLiteral("memoErrata"));
    errata->visible = false;
    if (p.errata) {
        const auto texto = dmSTN().errata(anexo().tipoNota(), anexo().padraoNota());
        if (texto) {
            errata->text = *texto;
            errata->visible = true;
        } else {
            MostraAviso(QStringLiteral("Errata não cadastrada no menu Relatórios -> Cadastro de Errata"));
        }
    }
}

void TDM_RREO_ANEXO4::IMPRIMIR() {
    // The report is prepared once per module: a second print shows the
    // first one again without reading or asking anything.
    if (!passou) {
        // If building fails with an exception, `passou` stays false and the next call starts again
        // from the beginning.
        m_relatorio = std::make_unique<report::Report>(relatorio());
        // Read together with the report, so that a later export matches what was printed even if
        // the stored rows have changed since.
        m_exportacao = exportacao();
        passou = true;
    }
    imprime(*m_relatorio);
}

std::unique_ptr<report::TableRowSource> TDM_RREO_ANEXO4::exportacao() const {
    // Takes the same stored rows as the printed sections, but of all sections and both plans at
    // once. The statement has no ORDER BY, so the order of the rows is not guaranteed.
    auto q = linhasGravadas(
        {QStringLiteral(
             "SELECT BIMESTRE, NIVEL_1, NIVEL_2, NIVEL_3, NIVEL_4, CODIGO, DESCRICAO, DOT_INICIAL, "
             "DOT_ATUAL, ACUMULADA, ACUMULADA_ANT, DEMP_ACUMULADA, DEMP_ACUMULADA_ANT, DLIQ_ACUMULADA, "
             "DLIQ_ACUMULADA_ANT, RP_NAO_PROCESSADO, RP_NAO_PROCESSADO_ANT, FILTRO, TIPO_RELATORIO, "
             "TIPO_PLANO, LAYOUT_STN, TIPO_IMPRESSAO, ANO FROM ANEXO_RREO_04 WHERE BIMESTRE = :BIMESTRE "
             "AND ANO IS NULL AND COALESCE(LAYOUT_STN,'S') = :LAYOUT"),
         {{QStringLiteral("BIMESTRE"), BIMESTRE()}, {QStringLiteral("LAYOUT"), LAYOUT_STN()}}});
    return std::make_unique<report::TableRowSource>(linhasRelatorio(*q));
}

} // namespace zuvera::fiscal::rreo
