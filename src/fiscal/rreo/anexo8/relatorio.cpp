/*
 * Builds the annex's landscape report from rows already stored for the bimester and layout, and
 * prints it. The chosen generation selects a list of sections; relatorio() then turns each section
 * into a subreport with its own query and row source, stacks them in the summary and puts notes
 * and signatures below. The subreports hold raw pointers to row sources that the module owns, so
 * building again ends the use of the report built before. Printing goes through
 * imprimeRelatorio(), which rebuilds the sections each time but keeps the header, notes and
 * signatures of the first print.
 */
#include "data/funcoes.h"
#include "fiscal/annex_report.h"
#include "fiscal/rreo/anexo8/colunas.h"
#include "fiscal/rreo/anexo8/rreo_anexo8.h"
#include "platform/dataset/query.h"
#include "platform/report/row_source.h"

#include <algorithm>

// Annex 8's three reports over the bimester's stored rows of the layout.
namespace zuvera::fiscal::rreo {

using namespace anexo8;

namespace {

// Some header rectangles are fixed numbers that add up to this width, such as 200 + 77 in the row
// at 24, so a change here must be carried over to them by hand.
constexpr double kLargura = 277;
// What the description leaves, 277 - 100 = 177, is shared equally by the value columns of a
// section.
constexpr double kLarguraDescricao = 100;

// campo serves twice: it names the stored column that the detail line reads, and it ends the name
// of the heading label. A campo repeated within one section would give two headings the same name.
struct ColunaRelatorio {
    QString campo;
    QString titulo;
    // Set for stored percentages, which print with two fixed decimals instead of the format
    // derived from the report's divisor.
    bool percentual = false;
};

// One section of a report: its stored rows (optionally a part of them by
// code), its heading and its columns.
struct SecaoRelatorio {
    // Compared with TIPO_RELATORIO to pick the rows, and also part of the subreport's name.
    QString secao;
    QString titulo;
    QList<ColunaRelatorio> colunas;
    // Pasted into the SQL after AND CODIGO and not bound, so it has to be an operator with its
    // value, written as a constant. Empty means the whole section.
    QString parte = {}; // "", "<> 54" or "= 54"
};

// The rows are 4.5 high, which is why the header places them at 5, 9.5 and 14: each one starts
// where the one before ends.
report::Item titulo(double y, const QString& texto, double pontos = 9) {
    return report::label({0, y, kLargura, 4.5}, texto).aligned(Qt::AlignCenter).bold().sized(pontos);
}

// The captions a report's columns share.
struct Legendas {
    QString ateBimestre; // "JAN A ABR"
    int ano;

    QString receitaAte() const {
        return QStringLiteral("RECEITAS REALIZADAS\nAté o Bimestre\n") + ateBimestre;
    }
    // inicial puts the opening budget in front, which gives six columns of 29.5 instead of five of
    // 35.4. The list order is the printing order from left to right.
    QList<ColunaRelatorio> despesa(bool inicial, const QString& letra = {}) const {
        QList<ColunaRelatorio> c;
        if (inicial)
            c.append({DOT_INICIAL, QStringLiteral("DOTAÇÃO INICIAL")});
        c.append({DOT_ATUAL, QStringLiteral("DOTAÇÃO ATUALIZADA") + letra});
        c.append({DEMP, QStringLiteral("DESPESAS EMPENHADAS\nAté o Bimestre\n") + ateBimestre});
        c.append({DLIQ, QStringLiteral("DESPESAS LIQUIDADAS\nAté o Bimestre\n") + ateBimestre});
        c.append({DPAG, QStringLiteral("DESPESAS PAGAS\nAté o Bimestre\n") + ateBimestre});
        c.append({RP_NAO_PROCESSADO, QStringLiteral("INSCRITAS EM RESTOS A PAGAR NÃO PROCESSADOS")});
        return c;
    }
    // The percentage is read from the stored row like the other columns; the formula in its
    // caption is only text, and nothing is divided here. With inicial there are four columns of
    // 44.25, without it three of 59.
    QList<ColunaRelatorio> receita(bool inicial) const {
        QList<ColunaRelatorio> c;
        if (inicial)
            c.append({DOT_INICIAL, QStringLiteral("PREVISÃO INICIAL")});
        c.append({DOT_ATUAL, QStringLiteral("PREVISÃO ATUALIZADA (a)")});
        c.append({ACUMULADA, receitaAte() + QStringLiteral(" (b)")});
        c.append({PERC1, QStringLiteral("% (c) = (b/a)x100"), true});
        return c;
    }
    QList<ColunaRelatorio> valor(const QString& caption = QStringLiteral("VALOR")) const {
        return {{VALOR, caption}};
    }
    // The shared columns carry another meaning here than in despesa(): DEMP is the opening balance
    // instead of the committed amount, and DOT_INICIAL is what was paid instead of the initial
    // budget. The rows stored for the section must follow the same assignment.
    QList<ColunaRelatorio> restos() const {
        return {{DEMP, QStringLiteral("SALDO INICIAL")},
                {DLIQ, QStringLiteral("LIQUIDADOS")},
                {DOT_INICIAL, QStringLiteral("PAGOS")},
                {CANCELADO_EXER, QStringLiteral("CANCELADOS")},
                {SALDO_BIMESTRE, QStringLiteral("SALDO FINAL")}};
    }
    QList<ColunaRelatorio> disponibilidade() const {
        return {{FUNDEB, QStringLiteral("FUNDEB")}, {SALARIO_EDUCACAO, QStringLiteral("SALÁRIO EDUCAÇÃO")}};
    }
    // The caption bases the percentage on the value after deductions (c), not on the applied value
    // (b), so it need not agree with the two columns to its left.
    QList<ColunaRelatorio> indicador() const {
        return {{VALOR, QStringLiteral("VALOR EXIGIDO (a)")},
                {ACUMULADA, QStringLiteral("VALOR APLICADO ATÉ O BIMESTRE (b)")},
                {SALDO_BIMESTRE, QStringLiteral("VALOR CONSIDERADO APÓS DEDUÇÕES (c)")},
                {PERC1, QStringLiteral("% APLICADO (d) = (c/a)x100"), true}};
    }
};

// The order of the entries is the printing order and also numbers the subreports. RESTOS does not
// use l.restos() here: it shows two columns, and one caption carries the report's year, as in
// CANCELADO EM '2020' (j).
QList<SecaoRelatorio> secoesAte2020(const Legendas& l) {
    return {
        {RECEITA_IMPOSTOS, QStringLiteral("RECEITAS DO ENSINO"), l.receita(true)},
        {RECEITA_FINANCIAMENTO, QStringLiteral("RECEITAS ADICIONAIS PARA FINANCIAMENTO DO ENSINO"),
         l.receita(true)},
        {RECEITA_FUNDEB, QStringLiteral("FUNDEB"), l.receita(true)},
        {DESPESA_FUNDEB, QStringLiteral("DESPESAS DO FUNDEB"), l.despesa(true)},
        {DEDUCAO_FUNDEB, QStringLiteral("DEDUÇÕES PARA FINS DO LIMITE DO FUNDEB"), l.valor()},
        {INDICADOR_FUNDEB, QStringLiteral("INDICADORES DO FUNDEB"), l.valor()},
        {CONTROLE_RECURSOS, QStringLiteral("CONTROLE DA UTILIZAÇÃO DE RECURSOS NO EXERCÍCIO SUBSEQUENTE"),
         l.valor()},
        {TIPICAS_MDE, QStringLiteral("DESPESAS COM AÇÕES TÍPICAS DE MDE"), l.despesa(true)},
        {DEDUCAO_LIMITE, QStringLiteral("DEDUÇÕES CONSIDERADAS PARA FINS DE LIMITE CONSTITUCIONAL"),
         l.valor()},
        {FINANCIAMENTO_ENSINO, QStringLiteral("OUTRAS INFORMAÇÕES PARA CONTROLE"), l.despesa(true)},
        {RESTOS,
         QStringLiteral("RESTOS A PAGAR INSCRITOS COM DISPONIBILIDADE FINANCEIRA DE RECURSOS DE IMPOSTOS"),
         {{SALDO_BIMESTRE, QStringLiteral("SALDO ATÉ O BIMESTRE")},
          {CANCELADO_EXER, QStringLiteral("CANCELADO EM '%1' (j)").arg(l.ano)}}},
        {DISP_FINANCEIRA, QStringLiteral("FLUXO FINANCEIRO DOS RECURSOS"), l.disponibilidade()}};
}

// Serves both later reports. de2023 adds one section and takes part in choosing one caption, while
// other captions follow the year in l.ano. The list has 17 sections, or 18 with de2023.
QList<SecaoRelatorio> secoes2021(const Legendas& l, bool de2023) {
    // The year, not the chosen report, decides the headings of DESPESAS_RECEITAS and TOTAL_GERAL:
    // 2021 takes the first wording, 2022 already the second.
    const bool ate2021 = l.ano < 2022;
    // INDICADOR_FUNDEB_212 stands twice because code 54 needs its own heading and captions; the
    // two parts exclude each other, so no row prints in both. In INDICADOR_FUNDEB_25 the caption
    // of SALDO_BIMESTRE tests the year 2023 first, so de2023 decides only for other years, such as
    // 2024.
    QList<SecaoRelatorio> s = {
        {RECEITA_IMPOSTOS, QStringLiteral("RECEITAS RESULTANTES DE IMPOSTOS"), l.receita(false)},
        {RECEITA_FUNDEB, QStringLiteral("RECEITAS RECEBIDAS DO FUNDEB"), l.receita(false)},
        {RECURSOS_RECEBIDOS,
         QStringLiteral("RESULTADO LÍQUIDO DAS TRANSFERÊNCIAS DO FUNDEB"),
         {{ACUMULADA, QStringLiteral("VALOR")}}},
        {DESPESA_REC_FUNDEB, QStringLiteral("DESPESAS COM RECURSOS DO FUNDEB"), l.despesa(false)},
        {DESPESA_FUNDEB, QStringLiteral("TOTAL DAS DESPESAS DO FUNDEB"), l.despesa(false)},
        {INDICADOR_FUNDEB_212, QStringLiteral("INDICADORES DO FUNDEB"), l.indicador(),
         QStringLiteral("<> 54")},
        {INDICADOR_FUNDEB_212,
         QStringLiteral("TOTAL DA RECEITA RECEBIDA E NÃO APLICADA NO EXERCÍCIO"),
         {{VALOR, QStringLiteral("VALOR MÁXIMO PERMITIDO (a)")},
          {ACUMULADA, QStringLiteral("VALOR NÃO APLICADO (b)")},
          {SALDO_BIMESTRE, QStringLiteral("VALOR NÃO APLICADO APÓS AJUSTE (c)")},
          {PERC1, QStringLiteral("% NÃO APLICADO (d)"), true}},
         QStringLiteral("= 54")},
        {DESPESA_EDUCACAO, QStringLiteral("DESPESAS COM EDUCAÇÃO EM CONSÓRCIOS PÚBLICOS"), l.despesa(true)},
        {INDICADOR_FUNDEB_25,
         QStringLiteral("CONTROLE DA UTILIZAÇÃO DE RECURSOS NO EXERCÍCIO SUBSEQUENTE"),
         {{DEMP, QStringLiteral("Valor de Superávit\nPermitido no\nExercício Anterior")},
          {DLIQ, QStringLiteral("Valor Não Aplicado\nno Exercício Anterior")},
          {DPAG, QStringLiteral("Valor Aplicado até o\nPrimeiro Quadrimestre")},
          {DOT_INICIAL, QStringLiteral("Valor Aplicado após\no Primeiro Quadrimestre")},
          {DOT_ATUAL, QStringLiteral("Valor Não Aplicado")},
          {SALDO_BIMESTRE, l.ano == 2023
                               ? QStringLiteral("Valor Aplicado até o\n1º Quadrimestre\nque Integra o "
                                                "Limite\nConstitucional (x)")
                           : de2023 ? QStringLiteral("Valor de Superávit\nPermitido no Ex. Ant.\nnão "
                                                     "Aplicado no\nExercício Atual (x)")
                                    : QStringLiteral("Valor Não Aplicado")}}},
        {TIPICAS_MDE, QStringLiteral("DESPESAS COM AÇÕES TÍPICAS DE MDE"), l.despesa(false)},
        {DESPESA_LIMITE, QStringLiteral("EXCLUSÕES PARA FINS DE LIMITE CONSTITUCIONAL"), l.valor()},
        {LIMITE_CONSTITUCIONAL,
         QStringLiteral("APURAÇÃO DO LIMITE MÍNIMO CONSTITUCIONAL"),
         {{VALOR, QStringLiteral("VALOR EXIGIDO (a)")},
          {ACUMULADA, QStringLiteral("VALOR APLICADO (b)")},
          {PERC1, QStringLiteral("% APLICADO (c) = (b/a)x100"), true}}},
        {RESTOS, QStringLiteral("RESTOS A PAGAR PARA CUMPRIMENTO DO LIMITE"), l.restos()},
        {RECEITA_ADICIONAIS, QStringLiteral("RECEITAS ADICIONAIS PARA FINANCIAMENTO DO ENSINO"),
         l.receita(false)},
        {DESPESAS_RECEITAS,
         ate2021 ? QStringLiteral("DESPESAS CUSTEADAS COM RECEITAS ADICIONAIS PARA FINANCIAMENTO DO ENSINO")
                 : QStringLiteral("OUTRAS DESPESAS COM EDUCAÇÃO "),
         l.despesa(false)},
        {TOTAL_GERAL,
         ate2021 ? QStringLiteral("DESPESAS CUSTEADAS COM RECEITAS ADICIONAIS PARA FINANCIAMENTO DO ENSINO")
                 : QStringLiteral("TOTAL GERAL DAS DESPESAS COM EDUCAÇÃO "),
         l.despesa(false)},
        {DISPONIBILIDADE, QStringLiteral("CONTROLE DA DISPONIBILIDADE FINANCEIRA E CONCILIAÇÃO BANCÁRIA"),
         l.disponibilidade()},
    };
    if (de2023) {
        // Searching by section instead of using a fixed index lets entries be added above.
        // TIPICAS_MDE must stay in the list, though: without it the search returns end(), and the
        // insertion at tipicas + 1 would be out of range.
        const auto tipicas =
            std::find_if(s.begin(), s.end(), [](const SecaoRelatorio& x) { return x.secao == TIPICAS_MDE; });
        s.insert(tipicas + 1, {TIPICAS_MDE_FUNDEB,
                               QStringLiteral("DESPESAS COM AÇÕES TÍPICAS DE MDE CUSTEADAS COM "
                                              "RECEITAS DO FUNDEB"),
                               l.despesa(false)});
    }
    return s;
}

} // namespace

// Builds the generation held in m_relatorio, for callers that do not name one.
report::Report TDM_RREO_ANEXO8::relatorio() {
    return relatorio(m_relatorio);
}

// Assembles the header, the section subreports, the export rows, the notes and the signatures, in
// that order. The result stays tied to this module, because its subreports read row sources kept
// in m_linhasRelatorio, which the next call clears. Finish with one report before asking for
// another.
report::Report TDM_RREO_ANEXO8::relatorio(GeracaoAnexo8 geracao) {
    using namespace report;
    const int b = parametros().numeroPeriodo();
    // Bimester b ends in month 2 * b: b = 2 gives month 4, and the first three letters of that
    // month's name complete the caption.
    const Legendas legendas{(QStringLiteral("Jan a ") + MesExtenso(2 * b).left(3)).toUpper(), Ano()};
    const QList<SecaoRelatorio> secoes = geracao == GeracaoAnexo8::Ate2020
                                             ? secoesAte2020(legendas)
                                             : secoes2021(legendas, geracao == GeracaoAnexo8::Desde2023);
    const QString formato = formatoValor(parametros().divisor);

    Report rel;
    rel.name = geracao == GeracaoAnexo8::Ate2020     ? QStringLiteral("Relatorio")
               : geracao == GeracaoAnexo8::Desde2021 ? QStringLiteral("Relatorio_2021")
                                                     : QStringLiteral("Relatorio_2023");
    rel.page.orientation = Orientation::Landscape;
    // The header rows have to fit into this height: the lowest one, added below for the later
    // reports, starts at 28 and is 4 high, which uses it up exactly.
    rel.title.heightMm = 32;
    rel.title.items = {
        picture({0, 0, 18, 18}, {}).named(QStringLiteral("imgBrasao")),
        label({20, 0, 237, 5}, {}).named(QStringLiteral("lblCliente")).aligned(Qt::AlignCenter).bold(),
        titulo(5, QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA")),
        titulo(9.5,
               QStringLiteral("DEMONSTRATIVO DAS RECEITAS E DESPESAS COM MANUTENÇÃO E DESENVOLVIMENTO DO "
                              "ENSINO - MDE - MUNICÍPIOS"),
               8),
        titulo(14, QStringLiteral("ORÇAMENTO FISCAL E DA SEGURIDADE SOCIAL"), 8),
        label({0, 19, kLargura, 4}, QStringLiteral("PERIODO: Janeiro a %1 %2/BIMESTRE %3")
                                        .arg(MesExtenso(2 * b))
                                        .arg(Ano())
                                        .arg(parametros().periodoReferencia))
            .named(QStringLiteral("lblPeriodo"))
            .aligned(Qt::AlignCenter)
            .sized(7),
        label({0, 24, 200, 4}, QStringLiteral("RREO – Anexo 8 (LDB, Art. 72)")).sized(7),
        label({200, 24, 77, 4}, {}).named(QStringLiteral("lblDivisor")).aligned(Qt::AlignRight).sized(7),
    };
    if (geracao != GeracaoAnexo8::Ate2020)
        rel.title.items.append(label({0, 28, kLargura, 4}, QStringLiteral("Apenas Janeiro e Fevereiro"))
                                   .named(QStringLiteral("lblApenasJanFev"))
                                   .sized(6));
    // The Ate2020 report has no such label, hence the test of the pointer. In the others the label
    // shows only for the first bimester, the one made of January and February.
    if (Item* apenas = rel.item(QStringLiteral("lblApenasJanFev")))
        apenas->visible = b == 1;

    // Releases the row sources of the report built before, whose subreports still point at them.
    m_linhasRelatorio.clear();
    QList<Item> subreports;
    double y = 0;
    int n = 0;
    for (const SecaoRelatorio& s : secoes) {
        // The leading space keeps the fragment apart from the parameter before it; the text then
        // reads, for example, :SECAO AND CODIGO <> 54 AND BIMESTRE = :BIMESTRE.
        const QString parte = s.parte.isEmpty() ? QString() : QStringLiteral(" AND CODIGO ") + s.parte;
        // The three levels come before CODIGO in the sort, so the stored hierarchy sets the order
        // of the printed lines and the code only settles ties.
        auto q = linhasGravadas({QStringLiteral("SELECT * FROM ANEXO_RREO_08 WHERE TIPO_RELATORIO = :SECAO") +
                                     parte +
                                     QStringLiteral(" AND BIMESTRE = :BIMESTRE AND LAYOUT_STN = :LAYOUT "
                                                    "ORDER BY NIVEL_1, NIVEL_2, NIVEL_3, CODIGO"),
                                 {{QStringLiteral("SECAO"), s.secao},
                                  {QStringLiteral("BIMESTRE"), BIMESTRE()},
                                  {QStringLiteral("LAYOUT"), LAYOUT_STN()}}});
        auto linhas = std::make_unique<TableRowSource>(linhasRelatorio(*q));
        // The running number keeps names unique when a section occurs twice: the two parts of
        // INDICADOR_FUNDEB_212 are the sixth and seventh entries and start with sub6_ and sub7_.
        const QString nome = QStringLiteral("sub%1_%2").arg(++n).arg(s.secao);
        auto sub = std::make_shared<Report>();
        sub->name = nome;
        // A raw pointer without ownership. It remains valid when the owner is moved into
        // m_linhasRelatorio at the end of the pass, since moving the owner does not move the
        // object.
        sub->rows = linhas.get();
        // Three columns get 59 each and six get 29.5. The lower bound of 1 avoids a division by
        // zero for a section without columns.
        const double largura = (kLargura - kLarguraDescricao) / std::max<qsizetype>(s.colunas.size(), 1);
        sub->title.heightMm = 12;
        sub->title.items.append(label({0, 0, kLarguraDescricao, 12}, s.titulo)
                                    .named(nome + QStringLiteral("_titulo"))
                                    .bold()
                                    .sized(6)
                                    .wrapped());
        sub->detail.heightMm = 4;
        sub->detail.items.append(
            field({0, 0, kLarguraDescricao, 4}, QStringLiteral("DESCRICAO")).sized(6).wrapped());
        // Heading and field share x and width, so they stay aligned: three columns start at 100,
        // 159 and 218, and the last one ends at 277.
        for (int i = 0; i < s.colunas.size(); ++i) {
            const ColunaRelatorio& c = s.colunas.at(i);
            const double x = kLarguraDescricao + i * largura;
            sub->title.items.append(label({x, 0, largura, 12}, c.titulo)
                                        .named(nome + QStringLiteral("_") + c.campo)
                                        .aligned(Qt::AlignCenter)
                                        .bold()
                                        .sized(6)
                                        .wrapped());
            sub->detail.items.append(
                field({x, 0, largura, 4}, c.campo, c.percentual ? QStringLiteral("#,0.00;-#,0.00") : formato)
                    .aligned(Qt::AlignRight | Qt::AlignVCenter)
                    .sized(6));
        }
        // Each section is placed 16 high with a gap of 1, so the second starts at 17, and the
        // twelve of Ate2020 leave y at 204.
        subreports.append(subreport({0, y, kLargura, 16}, sub).named(nome));
        y += 17;
        m_linhasRelatorio.push_back(std::move(linhas));
    }
    // Every row of the period, for the export.
    auto todas = linhasGravadas(
        {QStringLiteral("SELECT * FROM ANEXO_RREO_08 WHERE BIMESTRE = :BIMESTRE AND "
                        "LAYOUT_STN = :LAYOUT ORDER BY NIVEL_1, NIVEL_2, NIVEL_3, CODIGO"),
         {{QStringLiteral("BIMESTRE"), BIMESTRE()}, {QStringLiteral("LAYOUT"), LAYOUT_STN()}}});
    // Not filtered by TIPO_RELATORIO, so it can also hold rows of sections that the chosen report
    // does not list. The assignment ends the life of the source that exportacao() handed out
    // before.
    m_exportacao = std::make_unique<TableRowSource>(linhasRelatorio(*todas));

    // Leaves room below the sections for the note at y + 2, the errata at y + 11 and the
    // signatures from y + 24. With y = 204 the band is 264 high.
    rel.summary.heightMm = y + 60;
    rel.summary.items = subreports;
    // Only subreports are in the list so far, so the difference taken below counts the items
    // behind them.
    const qsizetype antes = rel.summary.items.size();
    rel.summary.items.append(
        memo({0, y + 2, kLargura, 8}, {}).named(QStringLiteral("memoNota")).sized(6).wrapped());
    rel.summary.items.append(
        memo({0, y + 11, kLargura, 8}, {}).named(QStringLiteral("memoErrata")).sized(6).wrapped());
    rel.summary.items.append(itensAssinaturas(y + 24, kLargura));
    // imprimeRelatorio() cuts the list by this count from its end, so these items must stay
    // together after the subreports.
    m_itensFixos = rel.summary.items.size() - antes;

    preparaCabecalho(rel);
    // The older reports sign with the entity's row and five places; the
    // report from 2023 with ID 0, the entity or the first row, and six.
    TdmSTN::Assinaturas assinaturas = geracao == GeracaoAnexo8::Desde2023
                                          ? dmSTN().assinaturas({0, contexto().empresa}, true)
                                          : dmSTN().assinaturas({contexto().empresa}, false);
    assinaturas.bloco = geracao == GeracaoAnexo8::Desde2023 ? 6 : 5;
    fiscal::preparaAssinaturas(rel, assinaturas);
    // The three positions lie 40 to the left of the middle, the first quarter and the third
    // quarter of the width: 98.5, 29.25 and 167.75.
    reposicionaAssinaturas(rel, kLargura / 2 - 40, kLargura / 4 - 40, 3 * kLargura / 4 - 40);
    preparaNotas(rel, BIMESTRE(), AvisoNota::Informacao);
    return rel;
}

// The module keeps ownership; the next call of relatorio() replaces the source, so the pointer
// must not be held across it.
const report::TableRowSource* TDM_RREO_ANEXO8::exportacao() const {
    return m_exportacao.get();
}

// Builds the report on a repeated print too, because the sections need their current rows and
// m_itensFixos is set by that build.
void TDM_RREO_ANEXO8::imprimeRelatorio(GeracaoAnexo8 geracao) {
    report::Report rel = relatorio(geracao);
    // A second print of the same module keeps the first one's header,
    // notes and signatures; the sections show the rows stored now.
    if (passou && m_primeiraImpressao) {
        rel.title = m_primeiraImpressao->title;
        // What precedes the fixed items is one subreport per section, so a report with 17 sections
        // gives 17 here.
        const qsizetype secoes = rel.summary.items.size() - m_itensFixos;
        // Only the tail comes from the kept copy. Its own subreports cannot be used again, because
        // they point at row sources that the build above has released.
        rel.summary.items = rel.summary.items.mid(0, secoes) + m_primeiraImpressao->summary.items.mid(secoes);
    } else {
        m_primeiraImpressao = std::make_unique<report::Report>(rel);
        passou = true;
    }
    imprime(rel);
}

// The three print entries name their generation themselves, so m_relatorio plays no part in them.
void TDM_RREO_ANEXO8::IMPRIMIR() {
    imprimeRelatorio(GeracaoAnexo8::Ate2020);
}

void TDM_RREO_ANEXO8::IMPRIMIR_2021() {
    imprimeRelatorio(GeracaoAnexo8::Desde2021);
}

void TDM_RREO_ANEXO8::IMPRIMIR_2023() {
    imprimeRelatorio(GeracaoAnexo8::Desde2023);
}

} // namespace zuvera::fiscal::rreo
