/*
 * Computes the primary and nominal results of a bimester, stores the lines in ANEXO_RREO_06 and
 * prints them section by section. PREPARA_CALCULO() must come first, since the statements and line
 * definitions depend on m_run. CALCULA_LINHAS() then alternates between loading a section from the
 * database and deriving lines from it, in an order where the later formulas read the results of
 * earlier ones out of m_linhas. The report is built from the stored rows, so it shows new amounts
 * once they have been saved.
 */
#include "fiscal/rreo/rreo_anexo6.h"

#include "data/funcoes.h"
#include "fiscal/annex_store.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/database_error.h"
#include "platform/dataset/query.h"
#include "platform/report/print_routine.h"
#include "platform/report/row_source.h"

#include <algorithm>
#include <cmath>

namespace zuvera::fiscal::rreo {

namespace {

const QString kTabela = QStringLiteral("ANEXO_RREO_06");

// These names serve as columns of the lines in memory, as fields of the report and, for some, as
// columns of the statements, so a change reaches all three.
const QString DOT_ATUAL = QStringLiteral("DOT_ATUAL");
const QString PERIODO = QStringLiteral("PERIODO");
const QString DEMP = QStringLiteral("DEMP_ACUMULADA");
const QString DLIQ = QStringLiteral("DLIQ_ACUMULADA");
const QString DPAG = QStringLiteral("DPAG_ACUMULADA");
const QString RP_PAGO = QStringLiteral("RP_PROCESSADO_PAGO");
const QString RPNP_LIQUIDADO = QStringLiteral("RP_NAO_PROCESSADO_LIQUIDADO");
const QString RPNP_PAGO = QStringLiteral("RP_NAO_PROCESSADO_PAGOS");
const QString VALOR = QStringLiteral("VALOR");
const QString SALDO_ANT = QStringLiteral("SALDO_ANT");
const QString SALDO_BIM = QStringLiteral("SALDO_BIM");

// A statement column into a line column.
struct Coluna {
    // In the statement of a whole family this is just the first part of the column name;
    // preencheFamilia() adds the line's code to it.
    QString consulta;
    QString linha;
};

const QList<Coluna> kColunasReceita = {{QStringLiteral("VLATUALIZADO"), DOT_ATUAL},
                                       {QStringLiteral("VLPERIODO"), PERIODO}};
const QList<Coluna> kColunasDespesa = {{DOT_ATUAL, DOT_ATUAL},
                                       {DEMP, DEMP},
                                       {DLIQ, DLIQ},
                                       {DPAG, DPAG},
                                       {QStringLiteral("PAGO_RESTOS_PROC"), RP_PAGO},
                                       {QStringLiteral("LIQUIDADO_RESTOS_NPROC"), RPNP_LIQUIDADO},
                                       {QStringLiteral("PAGO_RESTOS_NPROC"), RPNP_PAGO}};

} // namespace

// m_digitados keeps the typed amounts unchanged, while the two VALOR_META members are working
// copies that calculaMeta() may overwrite.
TDM_RREO_ANEXO6::TDM_RREO_ANEXO6(dataset::Connection& Conn, ParametrosPeriodo parametros, Digitados digitados,
                                 AnnexContext contexto)
    : ModuloAnexo({Relatorio::RREO, 6}, Periodicidade::Bimestral, Conn, std::move(parametros),
                  std::move(contexto))
    , m_digitados(digitados)
    , VALOR_META_NOMINAL(digitados.valorMetaNominal)
    , VALOR_META_PRIMARIA(digitados.valorMetaPrimaria)
    , m_linhas(TDmMontaAnexo6::novasLinhas()) {}

TDM_RREO_ANEXO6::~TDM_RREO_ANEXO6() = default;

// Runs the calculation, the saving and the printing in that order inside executa(). The lines are
// rebuilt for each run, so amounts of an earlier one do not remain.
bool TDM_RREO_ANEXO6::CALCULA_ANEXO6(bool COM_IMPRESSAO, bool NAO_SALVA) {
    return executa([&] {
        PREPARA_CALCULO();
        m_linhas = TDmMontaAnexo6::novasLinhas();
        TDmMontaAnexo6::SetLinhasRelatorio(m_run, m_linhas);
        CALCULA_LINHAS();
        // The period's old rows go in the same transaction as the new ones.
        if (!NAO_SALVA)
            salva(apagaPeriodo(), kTabela, m_linhas);
        if (COM_IMPRESSAO)
            IMPRIMIR();
    });
}

void TDM_RREO_ANEXO6::PREPARA_CALCULO() {
    m_run = Anexo6Run{};
    m_run.ano = Ano();
    m_run.layout = parametros().layoutStn;
    m_run.uf = UF();
    m_run.bimestre = BIMESTRE();
    m_run.dataFim = parametros().dataFim;
    TDmMontaAnexo6::linhas(m_run); // raises when the exercise has no layout
    // Restores the typed targets. Otherwise a target that the last run read from LDO_META would
    // pass for a typed one in AM and PI.
    VALOR_META_PRIMARIA = m_digitados.valorMetaPrimaria;
    VALOR_META_NOMINAL = m_digitados.valorMetaNominal;
}

// The bimester and the layout are the key here, the same pair by which relatorio() selects the
// rows.
AnnexStatement TDM_RREO_ANEXO6::apagaPeriodo() const {
    return {QStringLiteral("DELETE FROM ANEXO_RREO_06 WHERE BIMESTRE = :BIMESTRE AND LAYOUT_STN = :LAYOUT"),
            {{QStringLiteral("BIMESTRE"), BIMESTRE()}, {QStringLiteral("LAYOUT"), m_run.layout}}};
}

// A line absent from the layout and an empty (NaN) cell both count as 0. The formulas can thus
// name lines that exist in some years only, and one empty cell does not turn a whole sum into NaN.
double TDM_RREO_ANEXO6::RETORNA_VALOR_LINHA(int codigo, const QString& coluna) const {
    const AnnexRows::Row* row = m_linhas.find(codigo);
    if (!row)
        return 0;
    const double v = m_linhas.value(*row, coluna);
    return std::isnan(v) ? 0 : v;
}

// Rounds to two decimals, but passes NaN on as it is, so the cell stays empty. A code that the
// layout does not have is ignored.
void TDM_RREO_ANEXO6::escreve(int codigo, const QString& coluna, double valor) {
    if (AnnexRows::Row* row = m_linhas.find(codigo))
        m_linhas.setValue(*row, coluna, std::isnan(valor) ? valor : Arredonda(valor, 2));
}

// Loads the queried lines of one section in code order; sum and formula lines have another filter
// and are left to the methods that derive them.
void TDM_RREO_ANEXO6::preencheSecao(const QString& secao, int familia) {
    QList<AnnexRows::Row*> consultadas;
    for (AnnexRows::Row& row : m_linhas.rows())
        if (row.filtro() == kFiltroSql &&
            row.campos.value(QStringLiteral("TIPO_RELATORIO")).toString() == secao)
            consultadas.append(&row);
    std::stable_sort(
        consultadas.begin(), consultadas.end(),
        [](const AnnexRows::Row* a, const AnnexRows::Row* b) { return a->codigo() < b->codigo(); });
    // Revenue and expense lines are read together in one statement per family. The lines of the
    // balance sections below take one statement each.
    if (familia == kFamiliaReceita || familia == kFamiliaDespesa) {
        preencheFamilia(consultadas, familia);
        return;
    }
    const int superavit = TDmMontaAnexo6::linhaSuperavit(m_run);
    for (AnnexRows::Row* row : consultadas) {
        auto q = abreConsulta(conexao(), TDmMontaAnexo6::GetFiltro(m_run, row->codigo(), familia));
        auto valor = [&](const QString& coluna) {
            return valorAnexo(q->fieldByName(coluna).asFloat(), parametros().divisor);
        };
        if (familia == kFamiliaReceita) {
            for (const Coluna& c : kColunasReceita)
                m_linhas.setValue(*row, c.linha, valor(c.consulta));
        } else if (familia == kFamiliaDespesa) {
            for (const Coluna& c : kColunasDespesa)
                m_linhas.setValue(*row, c.linha, valor(c.consulta));
        } else if (secao == u"CALCULO_NOMINAL") {
            // This section compares two dates, so its lines need the opening and the closing
            // balance; calculaDivida() subtracts one from the other.
            m_linhas.setValue(*row, SALDO_ANT, valor(SALDO_ANT));
            m_linhas.setValue(*row, SALDO_BIM, valor(SALDO_BIM));
        } else if (secao == u"INF_ADICIONAL") {
            // The surplus used is a movement of the period: its balance goes to the opening column.
            m_linhas.setValue(*row, SALDO_ANT, valor(row->codigo() == superavit ? SALDO_BIM : SALDO_ANT));
        } else {
            // The remaining sections, interest and adjustments, have a single amount for the
            // period, kept in SALDO_BIM.
            m_linhas.setValue(*row, SALDO_BIM, valor(SALDO_BIM));
        }
    }
}

// Every line of a family from one statement: a column per line and column.
void TDM_RREO_ANEXO6::preencheFamilia(const QList<AnnexRows::Row*>& linhas, int familia) {
    // The result is one wide row. For a revenue line with code 10, the column VLPERIODO_10 goes to
    // PERIODO and VLATUALIZADO_10 to DOT_ATUAL.
    auto q = abreConsulta(conexao(), TDmMontaAnexo6::GetFiltroFamilia(m_run, familia));
    for (AnnexRows::Row* row : linhas)
        for (const Coluna& c : familia == kFamiliaReceita ? kColunasReceita : kColunasDespesa)
            m_linhas.setValue(
                *row, c.linha,
                valorAnexo(
                    q->fieldByName(QStringLiteral("%1_%2").arg(c.consulta).arg(row->codigo())).asFloat(),
                    parametros().divisor));
}

// Derives a primary result on a cash basis: revenue received less expense paid, including both
// kinds of carried-over payables paid. With 1000 received and 700, 50 and 30 paid, the result is
// 220. A layout without the line is left alone.
void TDM_RREO_ANEXO6::calculaResultadoPrimario(int linha, int receita, int despesa) {
    if (!m_linhas.find(linha))
        return;
    // The other columns are emptied and not set to 0, since the result is a single amount. It sits
    // in RPNP_PAGO, where CALCULA_LINHAS() reads it for the nominal result.
    for (const QString& c : {DOT_ATUAL, DEMP, DLIQ, DPAG, RP_PAGO, RPNP_LIQUIDADO})
        escreve(linha, c, kValorNulo);
    escreve(linha, RPNP_PAGO,
            RETORNA_VALOR_LINHA(receita, PERIODO) -
                (RETORNA_VALOR_LINHA(despesa, DPAG) + RETORNA_VALOR_LINHA(despesa, RP_PAGO) +
                 RETORNA_VALOR_LINHA(despesa, RPNP_PAGO)));
}

// Clients of AM and PI type their targets; without a typed target (the
// generators type none) the LDO's is read, as for every other client.
void TDM_RREO_ANEXO6::calculaMeta(int linha, bool primaria) {
    // A reference, so that the target read below also ends up in the member and not just in the
    // line.
    double& meta = primaria ? VALOR_META_PRIMARIA : VALOR_META_NOMINAL;
    // A typed 0 cannot be told from no typing at all, so it leads to the LDO's target as well.
    const bool digitada = (UF() == u"AM" || UF() == u"PI") && meta != 0;
    if (!digitada) {
        const auto codigos = TDmMontaAnexo6::codigosMeta(m_run);
        dataset::Query q(conexao());
        q.setSql(QStringLiteral("SELECT VCRRA FROM LDO_META WHERE COD = :COD"));
        q.paramByName(u"COD").setInteger(primaria ? codigos.first : codigos.second);
        q.open();
        // Without a row for the code the target is 0, and the line is still written.
        meta = q.isEmpty() ? 0 : q.fieldByName(u"VCRRA").asFloat();
    }
    // Targets are in reais like every other amount: the divisor applies to them too.
    escreve(linha, VALOR, valorAnexo(meta, parametros().divisor));
}

void TDM_RREO_ANEXO6::calculaDivida() {
    auto a = [this](int c) { return RETORNA_VALOR_LINHA(c, SALDO_ANT); };
    auto b = [this](int c) { return RETORNA_VALOR_LINHA(c, SALDO_BIM); };
    escreve(64, SALDO_ANT, a(65) - a(66) - (Ano() >= 2023 ? a(83) : 0));
    escreve(64, SALDO_BIM, b(65) - b(66) - (Ano() >= 2022 ? b(83) : 0));
    escreve(63, SALDO_ANT, a(64) + a(67));
    escreve(63, SALDO_BIM, b(64) + b(67));
    escreve(68, SALDO_ANT, a(62) - a(63));
    escreve(68, SALDO_BIM, b(62) - b(63));
    escreve(69, SALDO_ANT, kValorNulo);
    escreve(69, SALDO_BIM, a(68) - b(68));
}

void TDM_RREO_ANEXO6::calculaAjustes() {
    auto b = [this](int c) { return RETORNA_VALOR_LINHA(c, SALDO_BIM); };
    auto escreveBim = [this](int c, double v) { escreve(c, SALDO_BIM, v); };
    const double rppAnt = RETORNA_VALOR_LINHA(66, SALDO_ANT);
    const double rppBim = RETORNA_VALOR_LINHA(66, SALDO_BIM);
    // Typed adjustments are in reais like every other amount.
    const double pagamento = valorAnexo(m_digitados.valorPagamento, parametros().divisor);
    const double outros = valorAnexo(m_digitados.valorOutrosAjustes, parametros().divisor);
    const double relativos = valorAnexo(m_digitados.ajustesRelativos, parametros().divisor);

    // Taken from the revenue section, whose lines are already filled and scaled by now.
    escreveBim(71, RETORNA_VALOR_LINHA(30, PERIODO));
    if (Ano() == 2019) {
        escreveBim(70, rppAnt - rppBim);
        escreveBim(74, pagamento);
        escreveBim(75, outros);
        escreveBim(76, b(69) - b(70) - b(71) + b(72) + b(73) - b(74) + b(75));
        escreveBim(77, b(76) - (b(58) - b(59)));
    } else if (Ano() <= 2022) {
        escreveBim(70, rppAnt - rppBim);
        escreveBim(74, pagamento);
        escreveBim(75, relativos);
        escreveBim(76, outros);
        escreveBim(77, b(69) - b(70) - b(71) + b(72) + b(73) - b(74) + b(75) + b(76));
        escreveBim(78, b(77) - (b(58) - b(59)));
    } else {
        // Here the difference is closing less opening and is added in the total. From 80 to 100 it
        // is 20, the same effect on the result as in the earlier layouts.
        escreveBim(70, rppBim - rppAnt);
        escreveBim(97, pagamento);
        escreveBim(98, relativos);
        escreveBim(76, outros);
        escreveBim(77, b(69) + b(70) - b(71) - b(72) + b(97) + b(98) + b(76));
        escreveBim(78, b(77) - (b(58) - b(59)));
    }
}

// Relies on the numbering of the layout: the two parts of the total are the lines with the next
// two codes.
void TDM_RREO_ANEXO6::calculaInformacoes() {
    const int total = TDmMontaAnexo6::linhaSaldoAnteriores(m_run);
    escreve(total, SALDO_ANT,
            RETORNA_VALOR_LINHA(total + 1, SALDO_ANT) + RETORNA_VALOR_LINHA(total + 2, SALDO_ANT));
}

void TDM_RREO_ANEXO6::CALCULA_LINHAS() {
    preencheSecao(QStringLiteral("RECEITA"), kFamiliaReceita);
    TDmMontaAnexo6::SetSomaLinhas(m_run, m_linhas, kFamiliaReceita);
    preencheSecao(QStringLiteral("DESPESA"), kFamiliaDespesa);
    TDmMontaAnexo6::SetSomaLinhas(m_run, m_linhas, kFamiliaDespesa);

    calculaResultadoPrimario(56, 39, 55);
    calculaResultadoPrimario(96, 88, 95); // from 2023: without the pension scheme
    calculaMeta(57, true);

    preencheSecao(QStringLiteral("JUROS_NOMINAIS"), kFamiliaSaldo);
    // From 2023 the nominal result starts from the primary result without the pension scheme, and
    // before that from the general one.
    const int primario = Ano() >= 2023 ? 96 : 56;
    escreve(60, SALDO_BIM,
            RETORNA_VALOR_LINHA(58, SALDO_BIM) - RETORNA_VALOR_LINHA(59, SALDO_BIM) +
                RETORNA_VALOR_LINHA(primario, RPNP_PAGO));
    calculaMeta(61, false);

    preencheSecao(QStringLiteral("CALCULO_NOMINAL"), kFamiliaSaldo);
    calculaDivida();
    preencheSecao(QStringLiteral("AJUSTE_METODOLOGICO"), kFamiliaSaldo);
    calculaAjustes();
    preencheSecao(QStringLiteral("INF_ADICIONAL"), kFamiliaSaldo);
    calculaInformacoes();
}

// ---------------------------------------------------------------------------
// Report

namespace {

const QString kFormatoValor = QStringLiteral("#,0.00;-#,0.00");
constexpr double kLargura = 277;
constexpr double kLarguraDescricao = 116;

struct ColunaRelatorio {
    QString campo;
    QString titulo;
};

// A printed section: secao is the TIPO_RELATORIO of its rows and the end of its subreport's name,
// and colunas gives the value columns from left to right.
struct SecaoRelatorio {
    QString secao;
    QString titulo;
    QList<ColunaRelatorio> colunas;
};

QString mes3(int mes) {
    return MesExtenso(mes).left(3);
}

report::Item titulo(double y, const QString& texto, double pontos = 9) {
    return report::label({0, y, kLargura, 4.5}, texto).aligned(Qt::AlignCenter).bold().sized(pontos);
}

} // namespace

// Builds one report with a subreport per section. The sources of the rows belong to
// m_linhasRelatorio and are dropped by the next call, so a report returned earlier must not be
// printed after that.
report::Report TDM_RREO_ANEXO6::relatorio() {
    using namespace report;
    const int b = parametros().numeroPeriodo();
    const QString ano = QString::number(Ano());
    // Bimester b ends in month 2 * b: the second one reads "Jan a", the first three letters of
    // April's name and the year.
    const QString acumulado = QStringLiteral("Jan a %1/%2").arg(mes3(2 * b), ano);
    const QString anterior = QStringLiteral("Em 31/Dez/%1 (a)").arg(Ano() - 1);
    const QString atual = acumulado + QStringLiteral(" (b)");

    // The order of the list is the order on paper. The columns have to be those that the
    // calculation fills, such as VALOR for the targets and SALDO_ANT for the additional
    // information.
    const QList<SecaoRelatorio> secoes = {
        {QStringLiteral("RECEITA"),
         QStringLiteral("RECEITAS PRIMÁRIAS"),
         {{DOT_ATUAL, QStringLiteral("PREVISÃO ATUALIZADA")},
          {PERIODO, QStringLiteral("RECEITAS REALIZADAS\n") + acumulado}}},
        {QStringLiteral("DESPESA"),
         QStringLiteral("DESPESAS PRIMÁRIAS"),
         {{DOT_ATUAL, QStringLiteral("DOTAÇÃO ATUALIZADA")},
          {DEMP, QStringLiteral("DESPESAS EMPENHADAS\n") + acumulado},
          {DLIQ, QStringLiteral("DESPESAS LIQUIDADAS\n") + acumulado},
          {DPAG, QStringLiteral("DESPESAS PAGAS\n") + acumulado},
          {RP_PAGO, QStringLiteral("RP PROCESSADOS PAGOS")},
          {RPNP_LIQUIDADO, QStringLiteral("RP NÃO PROCESSADOS LIQUIDADOS")},
          {RPNP_PAGO, QStringLiteral("RP NÃO PROCESSADOS PAGOS")}}},
        {QStringLiteral("META_PRIMARIA"),
         QStringLiteral("META FISCAL PARA O RESULTADO PRIMÁRIO"),
         {{VALOR, QStringLiteral("VALOR CORRENTE")}}},
        {QStringLiteral("JUROS_NOMINAIS"),
         QStringLiteral("CÁLCULO DO RESULTADO NOMINAL - ACIMA DA LINHA"),
         {{SALDO_BIM, acumulado}}},
        {QStringLiteral("META_NOMINAL"),
         QStringLiteral("META FISCAL PARA O RESULTADO NOMINAL"),
         {{VALOR, QStringLiteral("VALOR CORRENTE")}}},
        {QStringLiteral("CALCULO_NOMINAL"),
         QStringLiteral("CÁLCULO DO RESULTADO NOMINAL - ABAIXO DA LINHA"),
         {{SALDO_ANT, anterior}, {SALDO_BIM, atual}}},
        {QStringLiteral("AJUSTE_METODOLOGICO"),
         QStringLiteral("AJUSTE METODOLÓGICO"),
         {{SALDO_BIM, acumulado}}},
        {QStringLiteral("INF_ADICIONAL"),
         QStringLiteral("INFORMAÇÕES ADICIONAIS"),
         {{SALDO_ANT, QStringLiteral("VALOR")}}},
    };

    Report rel;
    rel.name = QStringLiteral("Relatorio");
    rel.page.orientation = Orientation::Landscape;
    rel.title.heightMm = 30;
    rel.title.items = {
        picture({0, 0, 18, 18}, {}).named(QStringLiteral("imgBrasao")),
        label({20, 0, 237, 5}, {}).named(QStringLiteral("lblCliente")).aligned(Qt::AlignCenter).bold(),
        titulo(5, QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA")),
        titulo(9.5, QStringLiteral("DEMONSTRATIVO DOS RESULTADOS PRIMÁRIO E NOMINAL")),
        titulo(14, QStringLiteral("ORÇAMENTO FISCAL E DA SEGURIDADE SOCIAL"), 8),
        label({0, 19, kLargura, 4}, QStringLiteral("PERIODO: Janeiro a %1 %2/BIMESTRE %3")
                                        .arg(MesExtenso(2 * b), ano, parametros().periodoReferencia))
            .named(QStringLiteral("lblPeriodo"))
            .aligned(Qt::AlignCenter)
            .sized(7),
        label({0, 24, 200, 4}, QStringLiteral("RREO - ANEXO 6 (LRF, art 53, inciso III)")).sized(7),
        label({200, 24, 77, 4}, {}).named(QStringLiteral("lblDivisor")).aligned(Qt::AlignRight).sized(7),
    };

    // One subreport per section, each over its own stored rows.
    m_linhasRelatorio.clear();
    QList<Item> subreports;
    double y = 0;
    for (const SecaoRelatorio& s : secoes) {
        auto q = linhasGravadas(
            {QStringLiteral(
                 "SELECT * FROM ANEXO_RREO_06 WHERE TIPO_RELATORIO = :SECAO AND BIMESTRE = :BIMESTRE "
                 "AND LAYOUT_STN = :LAYOUT ORDER BY NIVEL_1, NIVEL_2, NIVEL_3, CODIGO"),
             {{QStringLiteral("SECAO"), s.secao},
              {QStringLiteral("BIMESTRE"), BIMESTRE()},
              {QStringLiteral("LAYOUT"), parametros().layoutStn}}});
        auto linhas = std::make_unique<TableRowSource>(linhasRelatorio(*q));

        auto sub = std::make_shared<Report>();
        sub->name = QStringLiteral("sub") + s.secao;
        // A plain pointer to the source. It stays valid when the unique_ptr moves into
        // m_linhasRelatorio below, because the object itself does not move.
        sub->rows = linhas.get();
        // The columns share the 161 mm right of the description: 23 mm each for the seven of the
        // expense, 80.5 for two. max() avoids a division by zero for a section without columns.
        const double largura = (kLargura - kLarguraDescricao) / std::max<qsizetype>(s.colunas.size(), 1);
        sub->title.heightMm = 9;
        sub->title.items.append(label({0, 0, kLarguraDescricao, 9}, s.titulo).bold().sized(6).wrapped());
        sub->detail.heightMm = 4;
        sub->detail.items.append(
            field({0, 0, kLarguraDescricao, 4}, QStringLiteral("DESCRICAO")).sized(6).wrapped());
        for (int i = 0; i < s.colunas.size(); ++i) {
            const double x = kLarguraDescricao + i * largura;
            sub->title.items.append(label({x, 0, largura, 9}, s.colunas.at(i).titulo)
                                        .aligned(Qt::AlignCenter)
                                        .bold()
                                        .sized(6)
                                        .wrapped());
            sub->detail.items.append(field({x, 0, largura, 4}, s.colunas.at(i).campo, kFormatoValor)
                                         .aligned(Qt::AlignRight | Qt::AlignVCenter)
                                         .sized(6));
        }
        subreports.append(subreport({0, y, kLargura, 14}, sub).named(QStringLiteral("sub") + s.secao));
        // Sections start 15 mm apart, 1 mm more than their height of 14. After the eight of them y
        // is 120, from which the notes, the signatures and the height of the summary are placed.
        y += 15;
        m_linhasRelatorio.push_back(std::move(linhas));
    }

    rel.summary.heightMm = y + 60;
    // This assignment replaces the whole list, so it has to come before the notes and signatures
    // are appended.
    rel.summary.items = subreports;
    rel.summary.items.append(
        memo({0, y + 2, kLargura, 8}, {}).named(QStringLiteral("memoNota")).sized(6).wrapped());
    rel.summary.items.append(
        memo({0, y + 11, kLargura, 8}, {}).named(QStringLiteral("memoErrata")).sized(6).wrapped());
    rel.summary.items.append(itensAssinaturas(y + 24, kLargura));

    preparaCabecalho(rel);
    preparaAssinaturas(rel);
    // Annex 6 looks for the errata only when no note was asked for.
    const ParametrosPeriodo& p = parametros();
    fiscal::preparaNotas(rel, dmSTN(), anexo().tipoNota(), anexo().padraoNota(), BIMESTRE(), p.notaExp,
                         !p.notaExp && p.errata, AvisoNota::Informacao);
    return rel;
}

// The module holds the row sources, so the report can still read them while it is printed here.
void TDM_RREO_ANEXO6::IMPRIMIR() {
    report::Report rel = relatorio();
    imprime(rel);
}

} // namespace zuvera::fiscal::rreo
