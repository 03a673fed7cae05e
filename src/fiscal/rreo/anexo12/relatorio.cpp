/*
 * Lays out and prints the annex from the rows already stored in ANEXO_RREO_12; no figure is
 * calculated here. Two fixed section tables, one for the 2019 structure and one for the later one,
 * say which stored section feeds which subreport and which columns it shows. relatorio() picks a
 * table, reads each section with its own query, turns it into a subreport stacked in the summary
 * band, and then has the shared helpers complete header, signatures and notes. The rows stay owned
 * by the module in m_linhasRelatorio while the subreports point at them, so a report is usable
 * only until the next relatorio() call or the end of the module. IMPRIMIR builds and prints in one
 * go.
 */
#include "data/funcoes.h"
#include "fiscal/annex_report.h"
#include "fiscal/rreo/anexo12/rreo_anexo12.h"
#include "platform/dataset/query.h"
#include "platform/report/print_routine.h"
#include "platform/report/row_source.h"

#include <algorithm>

namespace zuvera::fiscal::rreo {

namespace {

// Full width of the printed area. The description takes 100 of it, which leaves 277 - 100 = 177
// for a section's value columns, however many there are.
constexpr double kLargura = 277;
constexpr double kLarguraDescricao = 100;
// Percentages keep two decimals in each run, while amounts take their format from the run's
// divisor.
const QString kFormatoPercentual = QStringLiteral("#,0.00;-#,0.00");

// One value column of a section. campo has to be a column name of ANEXO_RREO_12, because the
// detail field looks its value up by that name in the rows read with SELECT *; percentual chooses
// the fixed percentage format over the amount format.
struct ColunaRelatorio {
    QString campo;
    QString titulo;
    bool percentual = false;
};

// Ties a stored section to its place on paper. The order of the entries in the list is the print
// order, and secao serves both as the query's filter and as part of the subreport's name.
struct SecaoRelatorio {
    QString dataset; // the section's dataset of the module
    QString secao;   // its rows' TIPO_RELATORIO
    QString titulo;
    QList<ColunaRelatorio> colunas;
};

const QList<ColunaRelatorio> kReceita = {{"DOT_INICIAL", "PREVISÃO INICIAL"},
                                         {"DOT_ATUAL", "PREVISÃO ATUALIZADA (a)"},
                                         {"ACUMULADA", "RECEITAS REALIZADAS Até o Bimestre (b)"},
                                         {"PERC1", "% (b / a) x 100", true}};

// Columns of a spending section. With comPagas there are nine, without it seven, and the
// unprocessed amount stays last in both cases because it is appended after the optional paid pair.
QList<ColunaRelatorio> despesa(bool comPagas) {
    QList<ColunaRelatorio> c = {{"DOT_INICIAL", "DOTAÇÃO INICIAL"},
                                {"DOT_ATUAL", "DOTAÇÃO ATUALIZADA (c)"},
                                {"DEMP_ACUMULADA", "DESPESAS EMPENHADAS Até o Bimestre (d)"},
                                {"PERC1", "% (d / c) x 100", true},
                                {"DLIQ_ACUMULADA", "DESPESAS LIQUIDADAS Até o Bimestre (e)"},
                                {"PERC2", "% (e / c) x 100", true}};
    // The paid amount and its percentage go in together: the (f) in the second title refers to the
    // first.
    if (comPagas)
        c += {{"DPAG_ACUMULADA", "DESPESAS PAGAS Até o Bimestre (f)"}, {"PERC3", "% (f / c) x 100", true}};
    c += {{"RP_NAO_PROCESSADO", "Inscritas em Restos a Pagar não Processados"}};
    return c;
}

// Shared by both control sections of the newer report. VALOR holds the final balance that the
// calculation stored, so it is not worked out again from the other four columns here.
const QList<ColunaRelatorio> kControle = {{"DOT_INICIAL", "Saldo Inicial"},
                                          {"DEMP_ACUMULADA", "Empenhadas"},
                                          {"DLIQ_ACUMULADA", "Liquidadas"},
                                          {"DPAG_ACUMULADA", "Pagas"},
                                          {"VALOR", "Saldo Final (não aplicado)"}};

// The report used from 2020: its ten sections as the annex prints them.
const QList<SecaoRelatorio>& secoesNovo() {
    // Built once, on the first call, by which time the namespace constants it copies, such as
    // kReceita and kControle, are initialised. Each secao must match the TIPO_RELATORIO the
    // calculation writes, letter for letter, or the section prints without rows.
    static const QList<SecaoRelatorio> s = {
        {"cdsReceitaAplicacao", "RECEITA_IMPOSTOS",
         "RECEITAS RESULTANTES DE IMPOSTOS E TRANSFERÊNCIAS CONSTITUCIONAIS E LEGAIS", kReceita},
        {"cdsDespesasSaude", "DESPESAS_ACOES",
         "DESPESAS COM AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE (ASPS) - POR SUBFUNÇÃO E CATEGORIA ECONÔMICA",
         despesa(true)},
        {"cdsValoresReferentes",
         "APURACAO",
         "APURAÇÃO DO CUMPRIMENTO DO LIMITE MÍNIMO PARA APLICAÇÃO EM ASPS",
         {{"DOT_INICIAL", "DOTAÇÃO INICIAL"},
          {"DOT_ATUAL", "DOTAÇÃO ATUALIZADA"},
          {"DEMP_ACUMULADA", "DESPESAS EMPENHADAS (d)"},
          {"DLIQ_ACUMULADA", "DESPESAS LIQUIDADAS (e)"},
          {"DPAG_ACUMULADA", "DESPESAS PAGAS (f)"}}},
        {"cdsRP_Cancelado", "CONTROLE_PERCENTUAL",
         "CONTROLE DO VALOR REFERENTE AO PERCENTUAL MÍNIMO NÃO CUMPRIDO EM EXERCÍCIOS ANTERIORES PARA FINS "
         "DE APLICAÇÃO DOS RECURSOS VINCULADOS CONFORME ARTIGOS 25 E 26 DA LC 141/2012",
         kControle},
        {"cdsRP_Processados",
         "EXECUCAO_RESTOS",
         "EXERCÍCIO DO EMPENHO",
         {{"DOT_INICIAL", "Valor Mínimo para aplicação em ASPS (m)"},
          {"DOT_ATUAL", "Valor aplicado em ASPS no exercício (n)"},
          {"ACUMULADA", "Valor aplicado além do limite mínimo (o) = (n - m), se"},
          {"DEMP_ACUMULADA", "Total inscrito em RP no exercício (p)"},
          {"DLIQ_ACUMULADA",
           "RPNP Inscritos Indevidamente no Exercício sem Disponibilidade Financeira q = (XIIId)"},
          {"INSCRITOS", "Valor inscrito em RP considerado no Limite (r) = (p - (o + q)) se"},
          {"PAGOS", "Total de RP pagos (s)"},
          {"CANCELADOS", "Total de RP cancelados ou prescritos (u)"},
          {"APAGAR", "Total de RP a pagar (t)"},
          {"RP_NAO_PROCESSADO", "Diferença entre o valor aplicado além do limite e o total de RP cancelados "
                                "(v) = ((o + q) - u))"}}},
        {"cdsPercentualAplic",
         "TOTAL_RESTOS",
         "RESTOS A PAGAR CANCELADOS OU PRESCRITOS",
         {{"VALOR", "VALOR"}}},
        {"cdsControle", "CONTROLE_RESTOS",
         "CONTROLE DOS RESTOS A PAGAR CANCELADOS OU PRESCRITOS CONSIDERADOS PARA FINS DE APLICAÇÃO DA "
         "DISPONIBILIDADE DE CAIXA CONFORME ARTIGO 24, § 1º e 2º DA LC 141/2012",
         kControle},
        {"cdsReceitasAdicionais", "RECEITA_FINANCIAMENTO",
         "RECEITAS ADICIONAIS PARA O FINANCIAMENTO DA SAÚDE NÃO COMPUTADAS NO CÁLCULO DO MÍNIMO", kReceita},
        {"cdsDespesasNaoComputadas", "DESPESAS_NAO_COMPUTADAS",
         "DESPESAS COM SAÚDE POR SUBFUNÇÕES E CATEGORIA ECONÔMICA NÃO COMPUTADAS NO CÁLCULO DO MÍNIMO",
         despesa(true)},
        {"cdsDespesasSub", "DESPESA_TOTAIS",
         "DESPESAS TOTAIS COM SAÚDE EXECUTADAS COM RECURSOS PRÓPRIOS E COM RECURSOS TRANSFERIDOS DE OUTROS "
         "ENTES",
         despesa(true)},
    };
    return s;
}

// The report of the 2019 structure.
const QList<SecaoRelatorio>& secoes2019() {
    // The dataset names are the same ones as in the newer report but can carry another section:
    // cdsRP_Cancelado holds RP_CANCELADOS here and CONTROLE_PERCENTUAL there. Code that looks
    // items up by dataset name must therefore know which structure is printed.
    static const QList<SecaoRelatorio> s = {
        {"cdsReceitaAplicacao", "RECEITA_APLICACAO",
         "RECEITAS PARA APURAÇÃO DA APLICAÇÃO EM AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE", kReceita},
        {"cdsReceitasAdicionais", "RECEITAS_ADICIONAIS", "RECEITAS ADICIONAIS PARA FINANCIAMENTO DA SAÚDE",
         kReceita},
        {"cdsDespesasSaude", "DESPESA_SAUDE", "DESPESAS COM SAÚDE (Por Grupo de Natureza da Despesa)",
         despesa(false)},
        {"cdsDespesasNaoComputadas", "DESPESA_NAO_COMPUTADAS",
         "DESPESAS COM SAÚDE NÃO COMPUTADAS PARA FINS DE APURAÇÃO DO PERCENTUAL MÍNIMO", despesa(false)},
        {"cdsPercentualAplic",
         "PERCENTUAL_APLICACAO",
         "PERCENTUAL DE APLICAÇÃO EM AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE SOBRE A RECEITA DE IMPOSTOS LÍQUIDA "
         "E TRANSFERÊNCIAS CONSTITUCIONAIS E LEGAIS",
         {{"PERC1", "%", true}}},
        {"cdsValoresReferentes",
         "VALOR_REFERENTE",
         "VALOR REFERENTE À DIFERENÇA ENTRE O VALOR EXECUTADO E O LIMITE MÍNIMO CONSTITUCIONAL",
         {{"VALOR", "VALOR"}}},
        {"cdsRP_Processados",
         "RP_INSCRITOS",
         "EXECUÇÃO DE RESTOS A PAGAR NÃO PROCESSADOS INSCRITOS COM DISPONIBILIDADE DE CAIXA",
         {{"INSCRITOS", "INSCRITOS"},
          {"CANCELADOS", "CANCELADOS/ PRESCRITOS"},
          {"PAGOS", "PAGOS"},
          {"APAGAR", "A PAGAR"},
          {"PARCELA", "PARCELA CONSIDERADA NO LIMITE"}}},
        {"cdsRP_Cancelado",
         "RP_CANCELADOS",
         "CONTROLE DOS RESTOS A PAGAR CANCELADOS OU PRESCRITOS PARA FINS DE APLICAÇÃO DA DISPONIBILIDADE DE "
         "CAIXA CONFORME ARTIGO 24, § 1º e 2º DA LC 141/2012",
         {{"DOT_INICIAL", "Saldo Inicial"},
          {"DEMP_ACUMULADA", "Despesas custeadas no exercício de referência"},
          {"VALOR", "Saldo Final (Não Aplicado)"}}},
        {"cdsControle",
         "CONTROLE_DESPESA_RECURSOS",
         "CONTROLE DO VALOR REFERENTE AO PERCENTUAL MÍNIMO NÃO CUMPRIDO EM EXERCÍCIOS ANTERIORES PARA FINS "
         "DE APLICAÇÃO DOS RECURSOS VINCULADOS CONFORME ARTIGOS 25 E 26 DA LC 141/2012",
         {{"DOT_INICIAL", "Saldo Inicial"},
          {"DEMP_ACUMULADA", "Despesas custeadas no exercício de referência"},
          {"VALOR", "Saldo Final (Não Aplicado)"}}},
        {"cdsDespesasSub", "DESPESA_SUBFUNCAO", "DESPESAS COM SAÚDE (Por Subfunção)", despesa(false)},
    };
    return s;
}

// A centred bold heading across the full width; the caller gives only the vertical position, the
// text and, if 9 points do not suit, the size.
report::Item titulo(double y, const QString& texto, double pontos = 9) {
    return report::label({0, y, kLargura, 4.5}, texto).aligned(Qt::AlignCenter).bold().sized(pontos);
}

} // namespace

// Reads the stored rows through the module's connection, so a calculation has to be saved before
// its figures can appear here. The returned report holds plain pointers to row sources kept in
// m_linhasRelatorio.
report::Report TDM_RREO_ANEXO12::relatorio() {
    using namespace report;
    const bool estrutura2019 = TDmMontaAnexo12::estrutura2019(Ano(), LAYOUT_STN(), UF());
    const QList<SecaoRelatorio>& secoes = estrutura2019 ? secoes2019() : secoesNovo();
    // Number of the bimester. Its last month is twice that number, which gives the header's
    // period: bimester 3 ends in month 6, so it reads from January to June.
    const int b = parametros().numeroPeriodo();
    const QString formato = formatoValor(parametros().divisor);

    Report rel;
    // The two structures keep separate report names, so whatever tells reports apart by name can
    // tell these two apart.
    rel.name = estrutura2019 ? QStringLiteral("Relatorio") : QStringLiteral("RelatorioNovo");
    rel.page.orientation = Orientation::Landscape;
    rel.title.heightMm = 30;
    // Some items start empty and carry a name, such as imgBrasao and lblDivisor. They must be in
    // the list before preparaCabecalho receives the report below.
    rel.title.items = {
        picture({0, 0, 18, 18}, {}).named(QStringLiteral("imgBrasao")),
        label({20, 0, 237, 5}, NomeCliente())
            .named(QStringLiteral("lblCliente"))
            .aligned(Qt::AlignCenter)
            .bold(),
        titulo(5, QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA")),
        titulo(9.5, QStringLiteral(
                        "DEMONSTRATIVO DAS RECEITAS E DESPESAS COM AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE")),
        titulo(14, QStringLiteral("ORÇAMENTOS FISCAL E DA SEGURIDADE SOCIAL"), 8),
        label({0, 19, kLargura, 4}, QStringLiteral("PERIODO: Janeiro a %1 %2/BIMESTRE %3")
                                        .arg(MesExtenso(2 * b))
                                        .arg(Ano())
                                        .arg(parametros().periodoReferencia))
            .named(QStringLiteral("lblPeriodo"))
            .aligned(Qt::AlignCenter)
            .sized(7),
        label({0, 24, 200, 4}, QStringLiteral("RREO - ANEXO 12 (LC 141/2012, art. 35)")).sized(7),
        label({200, 24, 77, 4}, {}).named(QStringLiteral("lblDivisor")).aligned(Qt::AlignRight).sized(7),
    };

    // Frees the row sources of the previous report, whose subreports must not be rendered from
    // here on.
    m_linhasRelatorio.clear();
    QList<Item> subreports;
    double y = 0;
    for (const SecaoRelatorio& s : secoes) {
        dataset::Query q(conexao());
        // The three levels put the rows in the annex's order and CODIGO settles ties between rows
        // of the same level.
        q.setSql(QStringLiteral(
            "SELECT * FROM ANEXO_RREO_12 WHERE TIPO_RELATORIO = :SECAO AND BIMESTRE = :BIMESTRE "
            "AND LAYOUT_STN = :LAYOUT ORDER BY NIVEL_1, NIVEL_2, NIVEL_3, CODIGO"));
        q.paramByName(u"SECAO").setText(s.secao);
        q.paramByName(u"BIMESTRE").setText(BIMESTRE());
        q.paramByName(u"LAYOUT").setText(LAYOUT_STN());
        q.open();
        // The row source gets the column names in the query's order, and the values below are
        // appended in that same order, so name and value stay matched by position.
        QStringList campos;
        for (int i = 0; i < q.fieldCount(); ++i)
            campos.append(q.field(i).name());
        auto linhas = std::make_unique<TableRowSource>(campos);
        // Position of the paid amount, used directly as an index further down, so the table has to
        // keep a DPAG_ACUMULADA column.
        const int pago = int(campos.indexOf(QStringLiteral("DPAG_ACUMULADA")));
        for (q.first(); !q.eof(); q.next()) {
            QVariantList valores;
            for (int i = 0; i < q.fieldCount(); ++i)
                valores.append(q.field(i).value());
            // The percentage line of the test has no paid amount to show.
            if (!estrutura2019 && s.secao == u"APURACAO" && q.fieldByName(u"CODIGO").asInteger() == 53)
                valores[pago] = QVariant();
            linhas->append(valores);
        }

        auto sub = std::make_shared<Report>();
        sub->name = QStringLiteral("sub") + s.secao;
        // The subreport borrows the rows. Ownership passes to m_linhasRelatorio at the end of this
        // loop step, and moving the unique_ptr leaves the object at the same address, so the
        // pointer stays good.
        sub->rows = linhas.get();
        // The value columns share the remaining width evenly: four revenue columns get 177 / 4 =
        // 44.25 each, nine spending columns about 19.67. The lower bound of 1 avoids a division by
        // zero for a section without columns.
        const double largura = (kLargura - kLarguraDescricao) / std::max<qsizetype>(s.colunas.size(), 1);
        sub->title.heightMm = 12;
        sub->title.items.append(label({0, 0, kLarguraDescricao, 12}, s.titulo).bold().sized(5).wrapped());
        sub->detail.heightMm = 4;
        sub->detail.items.append(
            field({0, 0, kLarguraDescricao, 4}, QStringLiteral("DESCRICAO")).sized(5).wrapped());
        for (int i = 0; i < s.colunas.size(); ++i) {
            const ColunaRelatorio& c = s.colunas.at(i);
            // Columns start where the description ends. With four columns the third one (i = 2)
            // begins at 100 + 2 x 44.25 = 188.5.
            const double x = kLarguraDescricao + i * largura;
            sub->title.items.append(
                label({x, 0, largura, 12}, c.titulo).aligned(Qt::AlignCenter).bold().sized(5).wrapped());
            // The field's name joins dataset and column, as in cdsControle_VALOR, which keeps
            // fields of different sections distinct although they share column names.
            sub->detail.items.append(
                field({x, 0, largura, 4}, c.campo, c.percentual ? kFormatoPercentual : formato)
                    .named(s.dataset + u'_' + c.campo)
                    .aligned(Qt::AlignRight | Qt::AlignVCenter)
                    .sized(5));
        }
        subreports.append(subreport({0, y, kLargura, 17}, sub).named(s.dataset));
        // Each box is 17 high, enough for the 12 of the title and one row of 4, and the step of 18
        // leaves a gap of 1. Ten sections bring y to 180.
        y += 18;
        m_linhasRelatorio.push_back(std::move(linhas));
    }

    // The extra 60 holds what follows the sections: the note at y + 2, the errata at y + 11 and
    // the signatures from y + 22. Moving one of them down may call for a larger reserve.
    rel.summary.heightMm = y + 60;
    rel.summary.items = subreports;
    rel.summary.items.append(
        memo({0, y + 2, kLargura, 8}, {}).named(QStringLiteral("memoNota")).sized(6).wrapped());
    rel.summary.items.append(
        memo({0, y + 11, kLargura, 8}, {}).named(QStringLiteral("memoErrata")).sized(6).wrapped());
    rel.summary.items += itensAssinaturas(y + 22, kLargura);

    // The helpers from here on take the assembled report, so they run after the title and summary
    // items have been set.
    preparaCabecalho(rel);
    // The 2019 report reads only the client's own signatories and shows five.
    TdmSTN::Assinaturas assinaturas = estrutura2019 ? dmSTN().assinaturas({contexto().empresa}, false)
                                                    : dmSTN().assinaturas(contexto().empresa);
    if (estrutura2019)
        assinaturas.bloco = std::min(assinaturas.bloco, 5);
    fiscal::preparaAssinaturas(rel, assinaturas);
    // Comes after preparaAssinaturas, since it moves the signature items of the newer report. The
    // 2019 report keeps the positions that itensAssinaturas gave.
    if (!estrutura2019)
        reposicionaAssinaturas(rel, kLargura / 3, kLargura / 6, kLargura / 2);
    preparaNotas(rel, BIMESTRE(), AvisoNota::Informacao);
    return rel;
}

// The local report is printed before it goes out of scope, while the row sources it points to are
// still held by the module.
void TDM_RREO_ANEXO12::IMPRIMIR() {
    report::Report rel = relatorio();
    imprime(rel);
}

} // namespace zuvera::fiscal::rreo
