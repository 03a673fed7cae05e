// The printed statement of quadro 8: the title over the main record, then
// blocks A to E, each starting a page of its own.

#include "data/global_data.h"
#include "platform/report/print_routine.h"
#include "platform/report/report_layout.h"
#include "resolucao/quadro08.h"

#include <QColor>

namespace zuvera::resolucao {

namespace {

using report::Item;
using report::Report;

const QString kValor = QStringLiteral("#,0.00;-#,0.00");
constexpr double kLargura = 297 - 2 * 6.35;
const QColor kCinza(QColor(220, 220, 220));

QString s(const char* t) {
    return QString::fromUtf8(t);
}

std::shared_ptr<Report> secao(report::RowSource* linhas) {
    auto r = std::make_shared<Report>();
    r->rows = linhas;
    r->page.orientation = report::Orientation::Landscape;
    return r;
}

// The heading of a block: its letter, its title and, for blocks A to D, the
// note that the statement is consolidated.
double cabecalhoBloco(report::Band& banda, const char* letra, const char* titulo, bool consolidado) {
    banda.items.append(
        report::label({0, 0, kLargura, 6}, s(letra)).bold().sized(11).aligned(Qt::AlignCenter));
    banda.items.append(
        report::label({0, 6, kLargura, 6}, s(titulo)).bold().sized(10).aligned(Qt::AlignCenter));
    double y = 12;
    if (consolidado) {
        banda.items.append(
            report::label(
                {0, y, kLargura, 5},
                s("(Demonstrativo consolidado, englobando as contribuições do Poder Legislativo e dos "
                  "órgãos e entidades da administração direta e indireta do Poder Executivo)"))
                .sized(8)
                .wrapped()
                .aligned(Qt::AlignCenter));
        y += 7;
    }
    return y;
}

struct Coluna {
    const char* titulo;
    const char* campo;
    double largura;
    bool soma;
    bool valor;
};

// Boxed column headings at y, one line per row and a closing "TOTAL" line.
void tabela(Report& r, double y, const QList<Coluna>& colunas, const char* sobre = nullptr,
            double sobreLargura = 0) {
    double x = 0;
    double altura = 10;
    if (sobre) {
        r.title.items.append(report::rectangle({0, y, sobreLargura, 5}).filled(kCinza));
        r.title.items.append(
            report::label({0, y, sobreLargura, 5}, s(sobre)).bold().sized(7).aligned(Qt::AlignCenter));
        y += 5;
    }
    for (const Coluna& c : colunas) {
        r.title.items.append(report::rectangle({x, y, c.largura, altura}).filled(kCinza));
        r.title.items.append(report::label({x, y, c.largura, altura}, s(c.titulo))
                                 .bold()
                                 .sized(7)
                                 .wrapped()
                                 .aligned(Qt::AlignCenter));
        r.detail.items.append(report::rectangle({x, 0, c.largura, 5}));
        const Qt::Alignment alinha = c.valor ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter;
        r.detail.items.append(
            report::field({x + 1, 0, c.largura - 2, 5}, s(c.campo), c.valor ? kValor : QString())
                .sized(8)
                .aligned(alinha));
        r.summary.items.append(report::rectangle({x, 0, c.largura, 5}));
        if (c.soma)
            r.summary.items.append(report::sum({x + 1, 0, c.largura - 2, 5}, s(c.campo), kValor)
                                       .bold()
                                       .sized(8)
                                       .aligned(alinha));
        x += c.largura;
    }
    r.summary.items.append(report::label({1, 0, colunas.first().largura - 2, 5}, s("TOTAL")).bold().sized(8));
    r.title.heightMm = y + altura;
    r.detail.heightMm = 5;
    r.summary.heightMm = 5;
}

std::shared_ptr<Report> blocoMensal(report::RowSource* linhas, const char* letra, const char* titulo,
                                    bool devida) {
    auto r = secao(linhas);
    const double y = cabecalhoBloco(r->title, letra, titulo, true) + 2;
    const double w = kLargura / 8;
    tabela(*r, y,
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

// One agreement's payments, with their own totals.
std::shared_ptr<Report> pagamentos(report::RowSource* linhas) {
    auto r = secao(linhas);
    r->title.items.append(report::label({0, 0, 120, 5}, s("Discriminação dos Pagamentos")).bold().sized(8));
    const double w = 60;
    tabela(*r, 6,
           {{"NÚMERO DE ORDEM DA PARCELA", "PARCELA", w, false, false},
            {"VALOR DA PARCELA", "VALOR", w, true, true},
            {"SALDO DA DÍVIDA", "SALDO", w, true, true},
            {"DATA DO REPASSE", "DATAREPASSE", w, false, false}});
    r->summary.heightMm = 9; // a gap before the next agreement
    return r;
}

std::shared_ptr<Report> blocoD(report::RowSource* acordos, report::RowSource* pagos) {
    auto r = secao(acordos);
    const double y =
        cabecalhoBloco(r->title, "BLOCO - D",
                       "PARCELAMENTO DE DÍVIDA PREVIDENCIÁRIA - DEMONSTRATIVO DE RECOLHIMENTO (RPPS)", true);
    r->title.items.append(
        report::label({0, y, kLargura, 5}, s("Informações Gerais Sobre o Parcelamento")).bold().sized(9));
    r->title.heightMm = y + 7;

    // Label and value pairs of an agreement, the values as stored.
    const struct {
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
    r->detail.items.append(report::subreport({0, 31, kLargura, 10}, pagamentos(pagos)));
    r->detail.heightMm = 41;
    return r;
}

std::shared_ptr<Report> blocoE(report::RowSource* linhas) {
    auto r = secao(linhas);
    const double y = cabecalhoBloco(r->title, "BLOCO - E",
                                    "COBERTURA DE INSUFICIÊNCIA FINANCEIRA EVENTUAL (RPPS)", false) +
                     2;
    tabela(*r, y, {{"VALOR", "VALOR", 70, true, true}, {"DATA DO REPASSE", "DATAREPASSE", 70, false, false}});
    return r;
}

QString cliente(const char* campo) {
    const dataset::Field* f = DM->cdscliente().active() ? DM->cdscliente().findField(s(campo)) : nullptr;
    return f ? f->asString() : QString();
}

} // namespace

std::unique_ptr<report::Report> TDMQuadro08_073_2018::Relatorio() {
    m_pipes.clear();
    const auto pipe = [this](dataset::DataSet& ds) {
        m_pipes.push_back(std::make_unique<LinhasDataSet>(ds));
        return m_pipes.back().get();
    };
    report::RowSource* PipePrinc = pipe(CdsPrinc);
    report::RowSource* PipeBlocoA = pipe(CdsBlocoA);
    report::RowSource* PipeBlocoB = pipe(CdsBlocoB);
    report::RowSource* PipeBlocoC = pipe(CdsBlocoC);
    report::RowSource* PipeBlocoD = pipe(CdsBlocoD);
    report::RowSource* PipeBlocoD2 = pipe(CdsBlocoD2);
    report::RowSource* PipeBlocoE = pipe(CdsBlocoE);

    auto rel = std::make_unique<Report>();
    rel->name = QStringLiteral("Relatorio");
    rel->page.orientation = report::Orientation::Landscape;
    rel->page.leftMm = rel->page.topMm = rel->page.rightMm = rel->page.bottomMm = 6.35;
    rel->rows = PipePrinc;

    report::Band& t = rel->title;
    t.items.append(
        report::label({0, 0, kLargura, 10},
                      s("QUADRO Nº 08 - DEMONSTRATIVO DE RECOLHIMENTO DAS CONTRIBUIÇÕES PREVIDENCIÁRIAS "
                        "AO REGIME PRÓPRIO DE PREVIÊNCIA SOCIAL (RPPS)"))
            .bold()
            .sized(11)
            .wrapped()
            .aligned(Qt::AlignCenter));
    t.items.append(report::label({0, 12, 25, 5}, s("Município de:")).bold().sized(9));
    t.items.append(report::label({25, 12, 150, 5}, cliente("CLNT1")).sized(9));
    t.items.append(report::label({200, 12, 25, 5}, s("Exercício de:")).bold().sized(9));
    t.items.append(report::label({225, 12, 30, 5}, cliente("MEXER")).sized(9));
    t.items.append(
        report::label({0, 19, 85, 5}, s("Alíquotas de contribuição, previstas na lei municipal nº"))
            .sized(9));
    t.items.append(report::field({85, 19, 25, 5}, s("LEI")).sized(9));
    t.items.append(report::label({110, 19, 8, 5}, s(", de")).sized(9));
    t.items.append(report::field({118, 19, 25, 5}, s("DTLEI")).sized(9));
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
    y += 2;
    t.items.append(report::sectionSubreport(
        {0, y, kLargura, 10},
        blocoMensal(PipeBlocoA, "BLOCO - A",
                    "CONTRIBUIÇÃO DOS SERVIDORES ATIVOS, INATIVOS E DOS PENSIONISTAS (RPPS)", false)));
    t.items.append(report::sectionSubreport(
        {0, y + 10, kLargura, 10},
        blocoMensal(PipeBlocoB, "BLOCO - B", "CONTRIBUIÇÃO NORMAL DO MUNICÍPIO (RPPS)", true)));
    t.items.append(report::sectionSubreport(
        {0, y + 20, kLargura, 10},
        blocoMensal(PipeBlocoC, "BLOCO - C", "CONTRIBUIÇÃO DO MUNICÍPIO - COMPROMISSO ESPECIAL (RPPS)",
                    true)));
    t.items.append(report::sectionSubreport({0, y + 30, kLargura, 10}, blocoD(PipeBlocoD, PipeBlocoD2)));
    t.items.append(report::sectionSubreport({0, y + 40, kLargura, 10}, blocoE(PipeBlocoE)));
    t.heightMm = y + 50;
    return rel;
}

void TDMQuadro08_073_2018::Imprimir() {
    if (!m_relatorios)
        throw std::logic_error("TDMQuadro08_073_2018 printed without a report service");
    CARREGAR_XML();
    std::unique_ptr<report::Report> rel = Relatorio();
    report::ImprimeRelatorio(*rel, *m_relatorios, m_autor);
}

} // namespace zuvera::resolucao
