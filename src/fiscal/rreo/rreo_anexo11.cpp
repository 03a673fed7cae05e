/*
 * Computes one bimester of the statement on income from asset sales and how it was spent, stores
 * it in ANEXO_RREO_11 and prints it. A calculation fixes its parameters in m_run, rebuilds
 * m_linhas, fills the queried lines section by section, adds the totals and finally derives the
 * balance still to apply. Saving replaces the bimester's stored rows. Printing takes its figures
 * from the table, not from m_linhas, so a new result reaches the paper only after it is saved. The
 * report layout is built once and kept in m_relatorio, while its rows are read again for each
 * print.
 */
#include "fiscal/rreo/rreo_anexo11.h"

#include "data/funcoes.h"
#include "fiscal/annex_report.h"
#include "fiscal/annex_store.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"
#include "platform/report/row_source.h"

#include <algorithm>
#include <cmath>

namespace zuvera::fiscal::rreo {

namespace {

const QString kTabela = QStringLiteral("ANEXO_RREO_11");
// These names are used as row columns, as report fields and partly as field names of the queries,
// so a rename has to agree with the table and the SQL.
const QString DOT_ATUAL = QStringLiteral("DOT_ATUAL");
const QString ACUMULADA = QStringLiteral("ACUMULADA");
const QString DEMP_ACUMULADA = QStringLiteral("DEMP_ACUMULADA");
const QString DLIQ_ACUMULADA = QStringLiteral("DLIQ_ACUMULADA");
const QString DPAG_ACUMULADA = QStringLiteral("DPAG_ACUMULADA");
const QString RP_NAO_PROCESSADOS = QStringLiteral("RP_NAO_PROCESSADOS");
const QString RP_PAGOS = QStringLiteral("RP_PAGOS");
const QString SALDO = QStringLiteral("SALDO");
// This column and the next are filled on row 13 only, by calculaSaldo, which is why they are left
// out of the summed columns.
const QString DOT_EXERCICIO_ANT = QStringLiteral("DOT_EXERCICIO_ANT");
const QString VALOR_EXERC_ATUAL = QStringLiteral("VALOR_EXERC_ATUAL");

// The eight columns a total adds.
const QStringList kColunasSoma = {DOT_ATUAL,          DEMP_ACUMULADA, DLIQ_ACUMULADA, DPAG_ACUMULADA,
                                  RP_NAO_PROCESSADOS, RP_PAGOS,       SALDO,          ACUMULADA};

constexpr double kLargura = 277;
// The description takes 95 of the 277 width units and leaves 182 for values: 26 for each of the
// seven expense columns, about 60.7 where a section has three.
constexpr double kLarguraDescricao = 95;

} // namespace

TDM_RREO_ANEXO11::TDM_RREO_ANEXO11(dataset::Connection& Conn, ParametrosPeriodo parametros,
                                   AnnexContext contexto)
    : ModuloAnexo({Relatorio::RREO, 11}, Periodicidade::Bimestral, Conn, std::move(parametros),
                  std::move(contexto))
    , m_linhas(TdmMontaAnexo11::novasLinhas()) {}

TDM_RREO_ANEXO11::~TDM_RREO_ANEXO11() = default;

bool TDM_RREO_ANEXO11::CALCULA_ANEXO11(bool COM_IMPRESSAO, bool NAO_SALVA) {
    return executa([&] {
        PREPARA_CALCULO();
        // Starting from new rows keeps values of an earlier run from leaking into this one.
        m_linhas = TdmMontaAnexo11::novasLinhas();
        TdmMontaAnexo11::SetLinhasRelatorio(m_run, m_linhas);
        CALCULA_LINHAS();
        // The bimester's old rows go in the same transaction as the new ones.
        if (!NAO_SALVA)
            salva(apagaPeriodo(), kTabela, m_linhas);
        // The print queries the table, so it has to follow the save; with NAO_SALVA it shows what
        // an earlier save left there.
        if (COM_IMPRESSAO)
            IMPRIMIR();
    });
}

void TDM_RREO_ANEXO11::PREPARA_CALCULO() {
    m_run = Anexo11Run{Ano(), UF(), BIMESTRE(), parametros().dataFim};
    TdmMontaAnexo11::janela().exige(m_run.ano, QStringLiteral("S"), m_run.uf);
}

// Builds the statement without running it, so that salva can execute it together with the inserts.
// The condition limits it to the current bimester, and the rows of the others stay.
AnnexStatement TDM_RREO_ANEXO11::apagaPeriodo() const {
    return {QStringLiteral("DELETE FROM ANEXO_RREO_11 WHERE BIMESTRE = :BIMESTRE"),
            {{QStringLiteral("BIMESTRE"), BIMESTRE()}}};
}

// A missing row and a NaN value both read as 0, so a line without a figure cannot turn the sums in
// calculaSaldo into NaN.
double TDM_RREO_ANEXO11::RETORNA_VALOR_LINHA(int codigo, const QString& coluna) const {
    const AnnexRows::Row* row = m_linhas.find(codigo);
    if (!row)
        return 0;
    const double v = m_linhas.value(*row, coluna);
    return std::isnan(v) ? 0 : v;
}

// The order matters: the totals of a section need its queried lines, and the balance reads rows 1
// and 6 once both sections are complete.
void TDM_RREO_ANEXO11::CALCULA_LINHAS() {
    preencheSecao(QStringLiteral("RECEITA"), 1);
    for (const SumDef& s : TdmMontaAnexo11::SetSomaLinhas(m_run, 1))
        FAZ_SOMA(s.codigo, s.formula);
    preencheSecao(QStringLiteral("DESPESA"), 2);
    for (const SumDef& s : TdmMontaAnexo11::SetSomaLinhas(m_run, 2))
        FAZ_SOMA(s.codigo, s.formula);
    calculaSaldo();
}

// Runs one query for each row of the section that is marked as SQL-filled; the other rows are left
// to the sums and the balance. The two arguments go together: tipo 1 with RECEITA, 2 with DESPESA,
// since tipo selects both the filter and the fields read.
void TDM_RREO_ANEXO11::preencheSecao(const QString& secao, int tipo) {
    // These point into m_linhas, so nothing may add or remove rows until the loop below ends.
    QList<AnnexRows::Row*> consultadas;
    for (AnnexRows::Row& row : m_linhas.rows())
        if (row.filtro() == kFiltroSql &&
            row.campos.value(QStringLiteral("TIPO_RELATORIO")).toString() == secao)
            consultadas.append(&row);
    // Only the pointers are sorted: the queries run by ascending code while m_linhas keeps its own
    // order.
    std::stable_sort(
        consultadas.begin(), consultadas.end(),
        [](const AnnexRows::Row* a, const AnnexRows::Row* b) { return a->codigo() < b->codigo(); });
    const int divisor = parametros().divisor;
    for (AnnexRows::Row* row : consultadas) {
        // There is no loop over the result, so the statement has to deliver the line's totals in a
        // single record.
        auto q = abreConsulta(conexao(), TdmMontaAnexo11::GetFiltro(m_run, row->codigo(), tipo));
        auto bruto = [&](const QString& c) { return q->fieldByName(c).asFloat(); };
        auto poe = [&](const QString& c, double v) { m_linhas.setValue(*row, c, valorAnexo(v, divisor)); };
        if (tipo == 1) {
            poe(DOT_ATUAL, bruto(QStringLiteral("VLATUALIZADO")));
            poe(ACUMULADA, bruto(QStringLiteral("VLACUMULADO")));
            // The difference is taken on the raw amounts and converted once, not on two values
            // already converted.
            poe(SALDO, bruto(QStringLiteral("VLATUALIZADO")) - bruto(QStringLiteral("VLACUMULADO")));
            continue;
        }
        // For these four the query field and the row column share one name; the two below need a
        // mapping.
        for (const QString& c : {DOT_ATUAL, DEMP_ACUMULADA, DLIQ_ACUMULADA, DPAG_ACUMULADA})
            poe(c, bruto(c));
        poe(RP_NAO_PROCESSADOS, bruto(QStringLiteral("NPROCESSADA")));
        poe(RP_PAGOS, bruto(QStringLiteral("RP_PAGA")));
        // The balance is appropriation less commitments, the (d-e) of the heading: 500
        // appropriated and 320 committed leave 180, whatever has been paid.
        poe(SALDO, bruto(DOT_ATUAL) - bruto(DEMP_ACUMULADA));
    }
}

// SALDO is among the summed columns, so a total's balance is the sum of its lines' balances and is
// not derived again from the total's other columns.
void TDM_RREO_ANEXO11::FAZ_SOMA(int CODIGO_SOMA, const QString& CODIGO_SQL) {
    m_linhas.soma(CODIGO_SOMA, CODIGO_SQL, kColunasSoma);
}

// The balance still to apply: the opening balance of the asset-sale
// resources plus what was collected less what was paid from them.
void TDM_RREO_ANEXO11::calculaSaldo() {
    AnnexRows::Row* row = m_linhas.find(13);
    if (!row)
        return;
    auto q = abreConsulta(conexao(), TdmMontaAnexo11::saldoAnterior(m_run));
    // The opening balance comes raw from the query and needs the same divisor as rows 1 and 6,
    // which are already converted; otherwise the final addition would mix units.
    const double anterior = valorAnexo(q->fieldByName(u"DOT_ATUAL").asFloat(), parametros().divisor);
    // Only money paid counts as applied: payments of the year plus payments of earlier years'
    // commitments.
    const double aplicado = RETORNA_VALOR_LINHA(6, DPAG_ACUMULADA) + RETORNA_VALOR_LINHA(6, RP_PAGOS);
    // With 100 brought forward, 250 collected, 80 paid and 20 paid from earlier commitments, the
    // year gives 250 - 100 = 150 and the balance is 250. The year's part turns negative when more
    // was paid than collected.
    const double atual = RETORNA_VALOR_LINHA(1, ACUMULADA) - aplicado;
    m_linhas.setValue(*row, DOT_EXERCICIO_ANT, anterior);
    m_linhas.setValue(*row, VALOR_EXERC_ATUAL, atual);
    m_linhas.setValue(*row, SALDO, anterior + atual);
}

// ---------------------------------------------------------------------------
// Report.

report::Report& TDM_RREO_ANEXO11::relatorio() {
    using namespace report;
    // The name doubles as the "already built" mark, so later calls keep the layout and the texts
    // set on it and only replace the rows.
    if (m_relatorio.name.isEmpty()) {
        Report& rel = m_relatorio;
        rel.name = QStringLiteral("Relatorio");
        rel.page.orientation = Orientation::Landscape;
        auto titulo = [](double y, const QString& texto) {
            return label({0, y, kLargura, 4.5}, texto).aligned(Qt::AlignCenter).bold().sized(8);
        };
        rel.title.heightMm = 32;
        rel.title.items = {
            picture({0, 0, 18, 18}, {}).named(QStringLiteral("imgBrasao")),
            label({20, 0, 237, 5}, {}).named(QStringLiteral("lblCliente")).aligned(Qt::AlignCenter).bold(),
            titulo(5, QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA")),
            titulo(9.5, QStringLiteral(
                            "DEMONSTRATIVO DA  RECEITA DE ALIENAÇÃO DE ATIVOS E APLICAÇÕES DE RECURSOS")),
            titulo(14, QStringLiteral("ORÇAMENTOS FISCAIS E DA SEGURIDADE SOCIAL")),
            label({0, 19, kLargura, 4}, {})
                .named(QStringLiteral("lblPeriodo"))
                .aligned(Qt::AlignCenter)
                .sized(7),
            label({0, 25, 200, 4}, QStringLiteral("RREO – ANEXO 11(LRF, art. 53, § 1º, inciso III )"))
                .sized(7),
            label({200, 25, 77, 4}, {}).named(QStringLiteral("lblDivisor")).aligned(Qt::AlignRight).sized(7),
        };
        struct Coluna {
            QString campo;
            QString titulo;
            // Given only to headings whose text depends on the year; RelatorioBeforePrint finds
            // them by this name.
            QString nome = {};
        };
        struct Parte {
            // Item names are derived from this one, such as subDespesa and valDespesa6, and the
            // row queries and the formatting look them up, so all of these must change together.
            QString nome;
            QString titulo;
            QList<Coluna> colunas;
        };
        const QList<Parte> partes = {
            {QStringLiteral("Receita"),
             QStringLiteral("RECEITAS"),
             {{DOT_ATUAL, {}}, {ACUMULADA, {}}, {SALDO, {}}}},
            {QStringLiteral("Despesa"),
             QStringLiteral("DESPESAS"),
             {{DOT_ATUAL, QStringLiteral("DOTAÇÃO\nATUALIZADA\n(d)")},
              {DEMP_ACUMULADA, QStringLiteral("DESPESAS\nEMPENHADAS\n (e)")},
              {DLIQ_ACUMULADA, QStringLiteral("DESPESAS\nLIQUIDADAS")},
              {DPAG_ACUMULADA, QStringLiteral("DESPESAS\nPAGAS\n(f)")},
              {RP_NAO_PROCESSADOS, QStringLiteral("INSCRITAS EM\nRESTOS A\nPAGAR NÃO\nPROCESSADOS")},
              {RP_PAGOS, QStringLiteral("PAGAMENTOS\nDE RESTOS\nA PAGAR\n(g)")},
              {SALDO, QStringLiteral("SALDO\n(h) = (d-e)")}}},
            {QStringLiteral("Saldo"),
             QStringLiteral("SALDO FINANCEIRO APLICAR"),
             {{DOT_EXERCICIO_ANT, {}, QStringLiteral("lblExercicioAnterior")},
              {VALOR_EXERC_ATUAL, {}, QStringLiteral("lblExercicioAtual")},
              {SALDO, QStringLiteral("SALDO ATUAL\n(k) = (IIIi + IIIj)")}}},
        };
        double y = 0;
        for (const Parte& p : partes) {
            auto sub = std::make_shared<Report>();
            sub->name = QStringLiteral("sub") + p.nome;
            const double largura = (kLargura - kLarguraDescricao) / p.colunas.size();
            sub->title.heightMm = 14;
            sub->title.items.append(label({0, 0, kLarguraDescricao, 14}, p.titulo).bold().sized(6).wrapped());
            sub->detail.heightMm = 4;
            sub->detail.items.append(
                field({0, 0, kLarguraDescricao, 4}, QStringLiteral("DESCRICAO")).sized(6));
            for (int i = 0; i < p.colunas.size(); ++i) {
                const Coluna& c = p.colunas.at(i);
                const double x = kLarguraDescricao + i * largura;
                Item cabeca =
                    label({x, 0, largura, 14}, c.titulo).aligned(Qt::AlignCenter).bold().sized(5).wrapped();
                if (!c.nome.isEmpty())
                    cabeca.named(c.nome);
                sub->title.items.append(cabeca);
                sub->detail.items.append(field({x, 0, largura, 4}, c.campo)
                                             .named(QStringLiteral("val%1%2").arg(p.nome).arg(i))
                                             .aligned(Qt::AlignRight | Qt::AlignVCenter)
                                             .sized(6));
            }
            rel.summary.items.append(subreport({0, y, kLargura, 19}, sub).named(sub->name));
            // Each subreport is 19 high and takes a step of 20, so after three sections y is 60:
            // the note starts at 62, the errata at 71 and the signatures at 84, in a band 120
            // high.
            y += 20;
        }
        rel.summary.heightMm = y + 60;
        rel.summary.items.append(
            memo({0, y + 2, kLargura, 8}, {}).named(QStringLiteral("memoNota")).sized(6).wrapped());
        rel.summary.items.append(
            memo({0, y + 11, kLargura, 8}, {}).named(QStringLiteral("memoErrata")).sized(6).wrapped());
        rel.summary.items.append(itensAssinaturas(y + 24, kLargura));
    }

    // The rows are those saved last, on every print.
    m_linhasRelatorio.clear();
    const QList<std::pair<QString, AnnexStatement>> consultas = {
        {QStringLiteral("subReceita"),
         {QStringLiteral("SELECT * FROM ANEXO_RREO_11 WHERE TIPO_RELATORIO = 'RECEITA' AND BIMESTRE = :B "
                         "ORDER BY NIVEL_1, NIVEL_2, CODIGO"),
          {{QStringLiteral("B"), BIMESTRE()}}}},
        {QStringLiteral("subDespesa"),
         {QStringLiteral("SELECT * FROM ANEXO_RREO_11 WHERE TIPO_RELATORIO = 'DESPESA' AND BIMESTRE = :B "
                         "ORDER BY NIVEL_1, NIVEL_2, NIVEL_3, CODIGO"),
          {{QStringLiteral("B"), BIMESTRE()}}}},
        {QStringLiteral("subSaldo"),
         {QStringLiteral("SELECT * FROM ANEXO_RREO_11 WHERE CODIGO = 13 AND BIMESTRE = :B"),
          {{QStringLiteral("B"), BIMESTRE()}}}},
    };
    for (const auto& [nome, consulta] : consultas) {
        auto q = linhasGravadas(consulta);
        auto linhas = std::make_unique<TableRowSource>(linhasRelatorio(*q));
        // The subreport gets a plain pointer while m_linhasRelatorio owns the source, which
        // therefore has to live until printing is over. The pointers left by the previous print
        // are all replaced in this loop.
        m_relatorio.item(nome)->subreport->rows = linhas.get();
        m_linhasRelatorio.push_back(std::move(linhas));
    }
    if (!passou)
        RelatorioBeforePrint(m_relatorio);
    return m_relatorio;
}

// Headings, formats, signatures, note and errata: prepared on the first print
// of the module only, so that a second print keeps them.
void TDM_RREO_ANEXO11::RelatorioBeforePrint(report::Report& rel) {
    passou = true;
    preparaCabecalho(rel);
    // The period number is a bimester, so its last month is twice that: bimester 3 ends in month
    // 6.
    rel.item(QStringLiteral("lblPeriodo"))->text =
        QStringLiteral("PERIODO: Janeiro a ") + MesExtenso(2 * parametros().numeroPeriodo());
    rel.item(QStringLiteral("lblExercicioAnterior"))->text = QStringLiteral("%1\n(i)").arg(Ano() - 1);
    rel.item(QStringLiteral("lblExercicioAtual"))->text =
        QStringLiteral("%1\n(j) = (Ib – (IIf+ IIg))").arg(Ano());
    const QString formato = formatoValor(parametros().divisor);
    // Seven is the column count of the widest section; in the sections with three columns the
    // lookup finds nothing for 3 to 6 and the test skips them.
    for (const QString& parte :
         {QStringLiteral("Receita"), QStringLiteral("Despesa"), QStringLiteral("Saldo")})
        for (int i = 0; i < 7; ++i)
            if (report::Item* v = rel.item(QStringLiteral("val%1%2").arg(parte).arg(i)))
                v->displayFormat = formato;
    preparaAssinaturas(rel);
    preparaNotas(rel, BIMESTRE(), AvisoNota::Informacao);
}

// Needs no calculation beforehand, because relatorio() loads the current bimester's stored rows
// itself.
void TDM_RREO_ANEXO11::IMPRIMIR() {
    imprime(relatorio());
}

} // namespace zuvera::fiscal::rreo
