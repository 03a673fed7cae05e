/*
 * Computes the credit operations annex and lays out its landscape report. PREPARA_CALCULO fixes
 * the period, the run data and the revenue line code; leSaldos then loads credits and debits per
 * ledger group, both for the period and up to its end. The sections are filled from that list in a
 * set order, because the check against the limits reads totals of the first section back from
 * m_linhas. Amounts stay in cents until a row is written, and the revenue is divided by the
 * divisor once, inside PREENCHE_APURACAO. Printing reads the stored rows again by the key used to
 * delete them.
 */
#include "fiscal/rgf/rgf_anexo4.h"

#include "data/funcoes.h"
#include "fiscal/annex_report.h"
#include "fiscal/annex_store.h"
#include "fiscal/layout_years.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/field.h"
#include "platform/dataset/query.h"
#include "platform/report/row_source.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace zuvera::fiscal::rgf {

namespace {

const QString kTabela = QStringLiteral("ANEXO_RGF_04");
const JanelaLayout kJanela{{Relatorio::RGF, 4}, 2019, 2025};

} // namespace

// The previous connection may be null and is not owned here; it has to outlive the module, since
// calculaLinhas asks it for its parameters.
TDM_RGF_ANEXO4::TDM_RGF_ANEXO4(dataset::Connection& Conn, dataset::Connection* ConnAnt,
                               ParametrosPeriodo parametros, AnnexContext contexto)
    : ModuloRgf(4, Conn, std::move(parametros), std::move(contexto), kTabela, &TDmMontaAnexoRgf4::novasLinhas)
    , m_conexaoAnt(ConnAnt) {}

TDM_RGF_ANEXO4::~TDM_RGF_ANEXO4() = default;

bool TDM_RGF_ANEXO4::CALCULA_ANEXO_RGF4(bool COM_IMPRESSAO, bool NAO_SALVA) {
    return calculaNaTransacao([&] { return calculaRgf(COM_IMPRESSAO, NAO_SALVA); });
}

void TDM_RGF_ANEXO4::montaLinhas() {
    TDmMontaAnexoRgf4::SetLinhasRelatorio(m_run, m_linhas);
}

// PREENCHE_APURACAO needs the totals of the first section in ATE_QUAD and the queried amounts of
// the check section in VALOR. Both must therefore be written before it runs, and the second round
// of totals comes when the last section is filled.
void TDM_RGF_ANEXO4::calculaLinhas() {
    leSaldos();
    preencheSecao(kOperacoesCredito, false);
    TDmMontaAnexoRgf4::SetSomaLinhas(m_run, m_linhas, 1);
    preencheSecao(kApuracao, true);
    // A missing previous connection is replaced by default ConnectionParams, so the pointer is
    // read only when it is set.
    const FonteRcl fonte{
        conexao(),    conexao().params(), m_conexaoAnt ? m_conexaoAnt->params() : dataset::ConnectionParams{},
        m_run.layout, parametros().apaga, Ano(),
        contexto()};
    // The revenue is wanted for one month alone, the last of the period, and comes with its
    // deductions. For 2019 the deduction is passed as 0, as that year's rows are built on the
    // revenue alone.
    const auto [rcl, ded] = rclDoMes(fonte, m_run.MES_FIM, m_codigoLinha);
    PREENCHE_APURACAO(rcl, Ano() == 2019 ? 0 : ded);
    preencheSecao(kOutrasOperacoes, false);
    TDmMontaAnexoRgf4::SetSomaLinhas(m_run, m_linhas, 2);
}

bool TDM_RGF_ANEXO4::PREPARA_CALCULO() {
    // Everything that can refuse the run comes before any row is touched.
    m_periodo = PeriodoRgf::de(parametros());
    exigeCodigoLayout(parametros().layoutStn);
    // A state code keeps the national rules; only the revenue line is the state's.
    kJanela.exige(Ano(), QStringLiteral("S"), UF());
    m_run = Anexo4RgfRun{Ano(),
                         parametros().layoutStn,
                         UF(),
                         m_periodo.QUADRIMESTRE,
                         m_periodo.SEMESTRAL,
                         m_periodo.mesInicial(),
                         m_periodo.mesFinal()};
    m_codigoLinha = m_run.layout == u"N" && UF() == u"SP" ? 15 : linhaRcl(m_run.layout, UF(), Ano());
    return true;
}

namespace {

// Null stays apart from 0 because Soma treats a side without entries differently from a side that
// adds up to 0. Rounding to cents makes the sums whole numbers: 10.29 becomes 1029.
std::optional<qint64> centavos(const dataset::Field& f) {
    if (f.isNull())
        return std::nullopt;
    return std::llround(f.asFloat() * 100);
}

// A line's credits and debits; like its own statement, a balance only where
// both were found.
struct Soma {
    std::optional<qint64> credi;
    std::optional<qint64> debit;

    // The sides are added independently, so a group that has credits but no debits leaves the
    // debit side as it was, possibly still empty.
    void mais(std::optional<qint64> c, std::optional<qint64> d) {
        if (c)
            credi = credi.value_or(0) + *c;
        if (d)
            debit = debit.value_or(0) + *d;
    }
    // Credit minus debit, the reverse of annex 3. Credits of 500000 and debits of 120000 cents
    // give 3800.00; credits alone, with no debit entry in the line, give 0.
    double saldo() const { return credi && debit ? static_cast<double>(*credi - *debit) / 100 : 0.0; }
};

} // namespace

// When the run has no statement the list stays empty, and the queried rows later get a balance of
// 0. There is no line-by-line route here as there is in annex 3.
void TDM_RGF_ANEXO4::leSaldos() {
    m_saldos.clear();
    const AnnexStatement st = TDmMontaAnexoRgf4::saldosPorConta(m_run);
    if (st.isEmpty())
        return;
    auto q = abreConsulta(conexao(), st);
    // The values are placed by position in SaldoConta, credit before debit in each pair. All four
    // amounts have the same type, so a swapped pair would still compile and would turn the sign of
    // the balance.
    for (q->first(); !q->eof(); q->next())
        m_saldos.append({q->fieldByName(u"BALCO").asString(), q->fieldByName(u"CODRE").asString(),
                         centavos(q->fieldByName(u"CREDI_NO")), centavos(q->fieldByName(u"DEBIT_NO")),
                         centavos(q->fieldByName(u"CREDI_ATE")), centavos(q->fieldByName(u"DEBIT_ATE"))});
}

// Fills the queried rows of one section. With soValor the period's balance goes to VALOR;
// otherwise the row gets two balances, NO_QUAD for the period and ATE_QUAD up to its end.
void TDM_RGF_ANEXO4::preencheSecao(const QString& secao, bool soValor) {
    // These are pointers into m_linhas, so no row may be added or removed until the loop below has
    // finished.
    QList<AnnexRows::Row*> consultadas;
    for (AnnexRows::Row& row : m_linhas.rows())
        if (row.filtro() == kFiltroSql &&
            row.campos.value(QStringLiteral("TIPO_RELATORIO")).toString() == secao)
            consultadas.append(&row);
    std::stable_sort(
        consultadas.begin(), consultadas.end(),
        [](const AnnexRows::Row* a, const AnnexRows::Row* b) { return a->codigo() < b->codigo(); });
    const int d = parametros().divisor;
    for (AnnexRows::Row* row : consultadas) {
        Soma no;
        Soma ate;
        // Each line scans the whole list, so one ledger group may count in several lines if conta
        // accepts it for each of them.
        for (const SaldoConta& s : m_saldos) {
            if (!TDmMontaAnexoRgf4::conta(m_run, row->codigo(), s.balco, s.codre))
                continue;
            no.mais(s.crediNo, s.debitNo);
            ate.mais(s.crediAte, s.debitAte);
        }
        // The up-to-period sum is gathered for these rows too but has no column to go to in this
        // section.
        if (soValor) {
            m_linhas.setValue(*row, QStringLiteral("VALOR"), valorAnexo(no.saldo(), d));
            continue;
        }
        m_linhas.setValue(*row, QStringLiteral("NO_QUAD"), valorAnexo(no.saldo(), d));
        m_linhas.setValue(*row, QStringLiteral("ATE_QUAD"), valorAnexo(ate.saldo(), d));
    }
}

// A line code that is not in m_linhas reads as 0, so the formulas of PREENCHE_APURACAO treat an
// absent line as adding nothing.
double TDM_RGF_ANEXO4::RETORNA_VALOR_LINHA(int codigo, const QString& coluna) const {
    const AnnexRows::Row* row = m_linhas.find(codigo);
    return row ? m_linhas.value(*row, coluna) : 0;
}

// Writes the check against the limits. RCL and DED arrive in full currency and are divided here,
// while the amounts read back from the rows were divided when they were filled and must not be
// divided again. The line codes differ between 2019 and the later years.
void TDM_RGF_ANEXO4::PREENCHE_APURACAO(double RCL, double DED) {
    const QString VALOR = QStringLiteral("VALOR");
    const QString PERC = QStringLiteral("PERC_RCL");
    const QString ATE = QStringLiteral("ATE_QUAD");
    // A code without a row is skipped without error. Values are stored with two decimals, so later
    // formulas that read a line back work from the rounded figure.
    const auto escreve = [&](int codigo, const QString& coluna, double v) {
        if (AnnexRows::Row* row = m_linhas.find(codigo))
            m_linhas.setValue(*row, coluna, Arredonda(v, 2));
    };
    const double d = parametros().divisor;
    if (Ano() == 2019) {
        const double R = RCL / d;
        // Without a revenue every share of the section stays 0.
        const bool temRcl = RCL > 0;
        // There is no guard for zero inside, so P may be called only under temRcl.
        const auto P = [&](double x) { return x / R * 100; };
        escreve(18, VALOR, R);
        if (temRcl)
            escreve(18, PERC, 100);
        if (temRcl)
            escreve(19, PERC, P(RETORNA_VALOR_LINHA(19, VALOR)));
        escreve(20, VALOR,
                RETORNA_VALOR_LINHA(17, ATE) + RETORNA_VALOR_LINHA(19, VALOR) - RETORNA_VALOR_LINHA(10, ATE) -
                    RETORNA_VALOR_LINHA(16, ATE));
        if (temRcl)
            escreve(20, PERC, P(RETORNA_VALOR_LINHA(20, VALOR)));
        // The limit amounts are written even without a revenue and are then 0, while their
        // percentages wait for temRcl.
        escreve(21, VALOR, R * 16 / 100);
        escreve(22, VALOR, R * 14.4 / 100);
        escreve(24, VALOR, R * 7 / 100);
        if (temRcl) {
            escreve(21, PERC, 16);
            escreve(22, PERC, 14.4);
            escreve(23, PERC, P(RETORNA_VALOR_LINHA(23, VALOR)));
            escreve(24, PERC, 7);
        }
        return;
    }
    const double R = (RCL - DED) / d;
    // A base of 0 gives a share of 0 here, so the calls below need no test of their own.
    const auto P = [&](double x) { return R != 0 ? x / R * 100 : 0.0; };
    escreve(18, VALOR, RCL / d);
    escreve(19, VALOR, DED / d);
    escreve(20, VALOR, R);
    escreve(21, PERC, P(RETORNA_VALOR_LINHA(21, VALOR)));
    escreve(22, VALOR,
            RETORNA_VALOR_LINHA(17, ATE) + RETORNA_VALOR_LINHA(21, VALOR) - RETORNA_VALOR_LINHA(10, ATE) -
                RETORNA_VALOR_LINHA(16, ATE));
    escreve(22, PERC, P(RETORNA_VALOR_LINHA(22, VALOR)));
    escreve(23, VALOR, R * 16 / 100);
    escreve(23, PERC, 16);
    escreve(24, VALOR, R * 14.4 / 100);
    escreve(24, PERC, 14.4);
    escreve(25, PERC, P(RETORNA_VALOR_LINHA(25, VALOR)));
    escreve(26, VALOR, R * 7 / 100);
    escreve(26, PERC, 7);
}

// Period number, layout and the half-year flag together identify a run's rows. The flag keeps the
// first half-year apart from the first four-month period.
AnnexStatement TDM_RGF_ANEXO4::apagaPeriodo() const {
    return {
        QStringLiteral("DELETE FROM ANEXO_RGF_04 WHERE QUADRIMESTRE = :QUADRIMESTRE AND LAYOUT_STN = :LAYOUT "
                       "AND SEMESTRAL = :SEMESTRAL"),
        {{QStringLiteral("QUADRIMESTRE"), m_periodo.QUADRIMESTRE},
         {QStringLiteral("LAYOUT"), m_run.layout},
         {QStringLiteral("SEMESTRAL"), m_periodo.SEMESTRAL}}};
}

report::Report TDM_RGF_ANEXO4::relatorio(report::RowSource& rows) {
    using namespace report;
    Report rel;
    rel.name = QStringLiteral("Relatorio");
    rel.page.orientation = Orientation::Landscape;
    rel.rows = &rows;
    const auto titulo = [](double y, const QString& t) {
        return label({0, y, 277, 4.5}, t).aligned(Qt::AlignCenter).bold().sized(8);
    };
    // Turns the period number into its closing month: the second four-month period gives 2 * 4 =
    // 8, the second half-year 2 * 6 = 12.
    const int mesFinal = m_periodo.numero() * (m_periodo.semestral() ? 6 : 4);
    rel.title.heightMm = 30;
    rel.title.items = {
        picture({0, 0, 18, 18}, {}).named(QStringLiteral("imgBrasao")),
        label({20, 0, 237, 5}, {}).named(QStringLiteral("lblCliente")).aligned(Qt::AlignCenter).bold(),
        titulo(5, QStringLiteral("RELATÓRIO DE GESTÃO FISCAL")),
        titulo(9.5, QStringLiteral("DEMONSTRATIVO DAS OPERAÇÕES DE CRÉDITO")),
        titulo(14, QStringLiteral("ORÇAMENTOS FISCAL E DA SEGURIDADE SOCIAL")),
        label({0, 19, 277, 4.5},
              QStringLiteral("JANEIRO/%1 A %2/%1").arg(Ano()).arg(MesExtenso(mesFinal).toUpper()))
            .named(QStringLiteral("lblPeriodo"))
            .aligned(Qt::AlignCenter)
            .sized(7),
        label({0, 25, 200, 4},
              QStringLiteral("RGF - ANEXO 4 (LRF, art. 55, inciso I, alínea \"d\" e inciso III, "
                             "alínea \"c\")"))
            .sized(7),
        label({200, 25, 77, 4}, {}).named(QStringLiteral("lblDivisor")).aligned(Qt::AlignRight).sized(7),
    };
    const bool s = m_periodo.semestral();
    rel.pageHeader.heightMm = 8;
    rel.pageHeader.items = {
        label({0, 0, 137, 8}, QStringLiteral("OPERAÇÕES DE CRÉDITO")).bold().sized(7),
        label({137, 0, 35, 8}, s ? QStringLiteral("No Semestre") : QStringLiteral("No Quadrimestre"))
            .named(QStringLiteral("lblNo"))
            .aligned(Qt::AlignCenter)
            .bold()
            .sized(7),
        label({172, 0, 35, 8}, s ? QStringLiteral("Até o Semestre") : QStringLiteral("Até o Quadrimestre"))
            .named(QStringLiteral("lblAte"))
            .aligned(Qt::AlignCenter)
            .bold()
            .sized(7),
        label({207, 0, 35, 8}, QStringLiteral("VALOR")).aligned(Qt::AlignCenter).bold().sized(7),
        label({242, 0, 35, 8}, QStringLiteral("% SOBRE A RCL AJUSTADA"))
            .aligned(Qt::AlignCenter)
            .bold()
            .sized(7),
    };
    const QString formato = formatoValor(parametros().divisor);
    rel.detail.heightMm = 4;
    rel.detail.items = {field({0, 0, 137, 4}, QStringLiteral("DESCRICAO")).sized(7).wrapped()};
    double x = 137;
    // The columns land at 137, 172, 207 and 242, under the fixed headings above, so the order of
    // this list has to match them. PERC_RCL keeps two decimals whatever the divisor, because a
    // percentage is not scaled.
    for (const QString& c : anexo4RgfValueColumns()) {
        rel.detail.items.append(field({x, 0, 35, 4}, c, c == u"PERC_RCL" ? QStringLiteral("#,0.00") : formato)
                                    .aligned(Qt::AlignRight | Qt::AlignVCenter)
                                    .sized(7));
        x += 35;
    }
    rel.groups.append(Group{QStringLiteral("TIPO_RELATORIO"), {}, {}});
    rel.summary.heightMm = 60;
    rel.summary.items = {
        memo({0, 2, 277, 8}, {}).named(QStringLiteral("memoNota")).sized(6).wrapped(),
        memo({0, 11, 277, 8}, {}).named(QStringLiteral("memoErrata")).sized(6).wrapped(),
    };
    rel.summary.items.append(itensAssinaturas(24, 276));
    preparaCabecalho(rel);
    preparaAssinaturas(rel);
    preparaNotas(rel, m_periodo.QUADRIMESTRE, AvisoNota::Atencao);
    return rel;
}

void TDM_RGF_ANEXO4::IMPRIMIR() {
    // The sections in statement order: credit operations, limits, other operations.
    auto q = linhasGravadas(
        {QStringLiteral(
             "SELECT * FROM ANEXO_RGF_04 WHERE QUADRIMESTRE = :QUADRIMESTRE AND LAYOUT_STN = :LAYOUT "
             "AND SEMESTRAL = :SEMESTRAL ORDER BY CASE TIPO_RELATORIO WHEN 'OPERACOES_CREDITO' THEN 1 "
             "WHEN 'APURACAO' THEN 2 ELSE 3 END, NIVEL_1, NIVEL_2, NIVEL_3, CODIGO"),
         apagaPeriodo().params});
    // The report keeps only a pointer to this source, so it must stay in scope until imprime has
    // returned.
    report::TableRowSource linhas = linhasRelatorio(*q);
    report::Report rel = relatorio(linhas);
    imprime(rel);
}

} // namespace zuvera::fiscal::rgf
