/*
 * Builds the rows of the guarantees annex in memory and lays out its printed report.
 * PREPARA_CALCULO has to come first, because it fills m_periodo, m_run and the revenue line code
 * that the later steps read. calculaLinhas then loads the ledger balances into m_saldos, and both
 * sections are summed from that list in whole cents, with the revenue lines written between them.
 * IMPRIMIR works from the stored rows instead, selecting them by the same key that apagaPeriodo
 * deletes by.
 */
#include "fiscal/rgf/rgf_anexo3.h"

#include "data/funcoes.h"
#include "fiscal/annex_store.h"
#include "fiscal/layout_years.h"
#include "fiscal/rgf/linhas_rcl.h"
#include "fiscal/rgf/rgf_relatorio.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/field.h"
#include "platform/dataset/query.h"
#include "platform/report/row_source.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zuvera::fiscal::rgf {

namespace {

const QString kTabela = QStringLiteral("ANEXO_RGF_03");
const JanelaLayout kJanela{{Relatorio::RGF, 3}, 2019, 2025};

} // namespace

// ConnAnt is kept as a plain pointer and may be null. This class does not own it, so the caller
// must keep the connection alive as long as the module.
TDM_RGF_ANEXO3::TDM_RGF_ANEXO3(dataset::Connection& Conn, dataset::Connection* ConnAnt,
                               ParametrosPeriodo parametros, AnnexContext contexto)
    : ModuloRgf(3, Conn, std::move(parametros), std::move(contexto), kTabela, &TDmMontaAnexoRgf3::novasLinhas)
    , m_conexaoAnt(ConnAnt) {}

TDM_RGF_ANEXO3::~TDM_RGF_ANEXO3() = default;

bool TDM_RGF_ANEXO3::CALCULA_ANEXO_RGF3(bool COM_IMPRESSAO, bool NAO_SALVA) {
    return calculaNaTransacao([&] { return calculaRgf(COM_IMPRESSAO, NAO_SALVA); });
}

void TDM_RGF_ANEXO3::montaLinhas() {
    TDmMontaAnexoRgf3::SetLinhasRelatorio(m_run, m_linhas);
}

void TDM_RGF_ANEXO3::calculaLinhas() {
    leSaldos();
    preencheSecao(kGarantias);
    TDmMontaAnexoRgf3::SetSomaLinhas(m_run, m_linhas, 1);
    // Without a previous connection, default ConnectionParams stand in, so m_conexaoAnt is not
    // dereferenced when null.
    const FonteRcl fonte{
        conexao(),    conexao().params(), m_conexaoAnt ? m_conexaoAnt->params() : dataset::ConnectionParams{},
        m_run.layout, parametros().apaga, Ano(),
        contexto()};
    PREENCHE_RCL(CALCULA_RCL(fonte, m_periodo, m_codigoLinha, _temAnoAnterior));
    preencheSecao(kContraGarantias);
    TDmMontaAnexoRgf3::SetSomaLinhas(m_run, m_linhas, 2);
}

bool TDM_RGF_ANEXO3::PREPARA_CALCULO() {
    // Everything that can refuse the run comes before any row is touched.
    m_periodo = PeriodoRgf::de(parametros());
    exigeCodigoLayout(parametros().layoutStn);
    // A state code keeps these rules; only the revenue line is the state's.
    kJanela.exige(Ano(), QStringLiteral("S"), UF());
    m_run = Anexo3RgfRun{Ano(),
                         parametros().layoutStn,
                         m_periodo.QUADRIMESTRE,
                         m_periodo.SEMESTRAL,
                         m_periodo.FILTRO_MES1,
                         m_periodo.FILTRO_MES2};
    // The pointer is tested before alcancaAnterior dereferences it, and a run for the last period
    // of the exercise does not try the previous connection at all.
    _temAnoAnterior = !m_periodo.ultimo() && m_conexaoAnt && alcancaAnterior(*m_conexaoAnt);
    // SP keeps its 2019 line here.
    m_codigoLinha = m_run.layout == u"N" && UF() == u"SP" ? 15 : linhaRcl(m_run.layout, UF(), Ano());
    return true;
}

// An empty statement means the run has no single query for its accounts. m_temSaldos then stays
// false and sends preencheSecao to the line-by-line route.
void TDM_RGF_ANEXO3::leSaldos() {
    m_saldos.clear();
    const AnnexStatement st = TDmMontaAnexoRgf3::saldosPorConta(m_run);
    m_temSaldos = !st.isEmpty();
    if (!m_temSaldos)
        return;
    // Null stays nullopt, so "no entry" remains distinct from a zero amount. Rounding to whole
    // cents keeps the later sums exact: 1234.56 becomes 123456.
    const auto centavos = [](const dataset::Field& f) -> std::optional<qint64> {
        if (f.isNull())
            return std::nullopt;
        return std::llround(f.asFloat() * 100);
    };
    auto q = abreConsulta(conexao(), st);
    for (q->first(); !q->eof(); q->next()) {
        SaldoConta s{q->fieldByName(u"BALCO").asString(), {}, {}};
        const auto le = [&](int i, const QString& sufixo) {
            s.debit[i] = centavos(q->fieldByName(QStringLiteral("DEBIT_") + sufixo));
            s.credi[i] = centavos(q->fieldByName(QStringLiteral("CREDI_") + sufixo));
        };
        le(0, QStringLiteral("ANT"));
        // Slot 0 holds the ANT columns and slots 1 to 3 the periods. A period whose column is not
        // in the result keeps empty slots, which end up as a balance of 0.
        for (int i = 1; i < 4; ++i)
            if (q->findField(QStringLiteral("DEBIT_%1").arg(i)))
                le(i, QString::number(i));
        m_saldos.append(s);
    }
}

// Fills the queried rows of one section. Without account balances each row's own filter is used;
// otherwise m_saldos is matched against each row, so leSaldos must have run before.
void TDM_RGF_ANEXO3::preencheSecao(const QString& secao) {
    if (!m_temSaldos) {
        preencheSaldosSecao(m_linhas, secao, conexao(), parametros().divisor,
                            [this](int codigo) { return TDmMontaAnexoRgf3::GetFiltro(m_run, codigo); });
        return;
    }
    const int d = parametros().divisor;
    for (AnnexRows::Row& row : m_linhas.rows()) {
        if (row.filtro() != kFiltroSql ||
            row.campos.value(QStringLiteral("TIPO_RELATORIO")).toString() != secao)
            continue;
        std::array<std::optional<qint64>, 4> debit;
        std::array<std::optional<qint64>, 4> credi;
        // The total gets a value with the first entry found, so a line without entries stays empty
        // instead of becoming 0.
        const auto mais = [](std::optional<qint64>& total, std::optional<qint64> v) {
            if (v)
                total = total.value_or(0) + *v;
        };
        for (const SaldoConta& s : m_saldos) {
            if (!TDmMontaAnexoRgf3::conta(m_run, row.codigo(), s.balco))
                continue;
            for (int i = 0; i < 4; ++i) {
                mais(debit[i], s.debit[i]);
                mais(credi[i], s.credi[i]);
            }
        }
        // Like each line's own statement: a balance only where both were found.
        QList<double> valores;
        // The balance is debit minus credit. Debits of 150000 and credits of 30000 cents pass
        // 1200.00 to valorAnexo, while debits with no credit entry at all pass 0.
        for (int i = 0; i < 4; ++i)
            valores.append(
                valorAnexo(debit[i] && credi[i] ? static_cast<double>(*debit[i] - *credi[i]) / 100 : 0.0, d));
        row.valores = valores;
    }
}

double TDM_RGF_ANEXO3::RETORNA_VALOR_LINHA(int codigo, int coluna) const {
    return valorLinha(m_linhas, codigo, coluna);
}

// Writes the revenue, share and limit lines, whose numbering depends on the year. Later lines read
// earlier ones back, so the sequence of writes must be kept.
void TDM_RGF_ANEXO3::PREENCHE_RCL(const ValoresRcl& v) {
    const double d = parametros().divisor;
    LinhasRcl linhas(m_linhas);
    linhas.escreve(12, [&](int c) { return v.RCL[c] / d; });
    if (Ano() == 2019) {
        linhas.escreve(13, [&](int c) { return linhas.percentual(11, 12, c); });
        linhas.escreve(14, [&](int c) { return linhas.valor(12, c) * 22 / 100; });
        linhas.escreve(15, [&](int c) { return linhas.valor(12, c) * 19.8 / 100; });
        return;
    }
    linhas.escreve(13, [&](int c) { return v.DED[c] / d; });
    linhas.escreve(14, [&](int c) { return (v.RCL[c] - v.DED[c]) / d; });
    linhas.escreve(15, [&](int c) { return linhas.percentual(11, 14, c); });
    linhas.escreve(16, [&](int c) { return linhas.valor(14, c) * 22 / 100; });
    linhas.escreve(17, [&](int c) { return linhas.valor(14, c) * 19.8 / 100; });
}

// SEMESTRAL is part of the key so that the first half-year and the first four-month period do not
// delete each other's rows. IMPRIMIR reuses these parameters, so the placeholder names must stay
// the same in both statements.
AnnexStatement TDM_RGF_ANEXO3::apagaPeriodo() const {
    return {
        QStringLiteral("DELETE FROM ANEXO_RGF_03 WHERE QUADRIMESTRE = :QUADRIMESTRE AND LAYOUT_STN = :LAYOUT "
                       "AND SEMESTRAL = :SEMESTRAL"),
        {{QStringLiteral("QUADRIMESTRE"), m_periodo.QUADRIMESTRE},
         {QStringLiteral("LAYOUT"), m_run.layout},
         {QStringLiteral("SEMESTRAL"), m_periodo.SEMESTRAL}}};
}

report::Report TDM_RGF_ANEXO3::relatorio(report::RowSource& rows) {
    report::Report rel = relatorioPorPeriodo(
        {{QStringLiteral("RELATÓRIO DE GESTÃO FISCAL"),
          QStringLiteral("DEMONSTRATIVO DAS GARANTIAS E CONTRAGARANTIAS DE VALORES"),
          QStringLiteral("ORÇAMENTOS FISCAL E DA SEGURIDADE SOCIAL")},
         QStringLiteral("RGF - ANEXO 3 (LRF, art. 55, inciso I, alínea \"c\" e art. 40, § 1º)")},
        rows, m_periodo, Ano(), parametros().divisor);
    preparaCabecalho(rel);
    preparaAssinaturas(rel);
    reposicionaAssinaturas(rel, 71.431, 39.245, 104.758);
    preparaNotas(rel, m_periodo.QUADRIMESTRE, AvisoNota::Atencao);
    return rel;
}

void TDM_RGF_ANEXO3::IMPRIMIR() {
    auto q = linhasGravadas(
        {QStringLiteral(
             "SELECT * FROM ANEXO_RGF_03 WHERE QUADRIMESTRE = :QUADRIMESTRE AND LAYOUT_STN = :LAYOUT "
             "AND SEMESTRAL = :SEMESTRAL ORDER BY TIPO_RELATORIO DESC, NIVEL_1, NIVEL_2, CODIGO"),
         apagaPeriodo().params});
    // The row source is a local that relatorio takes by reference, so it has to stay alive until
    // imprime returns.
    report::TableRowSource linhas = linhasRelatorio(*q);
    report::Report rel = relatorio(linhas);
    imprime(rel);
}

} // namespace zuvera::fiscal::rgf
