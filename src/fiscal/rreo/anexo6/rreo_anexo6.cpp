/*
 * Calculates annex 6 for one bimester, then saves and prints it as asked. CALCULA_ANEXO6 sets up
 * m_run, creates the layout's lines in m_linhas and has CALCULA_LINHAS fill them. Lines marked
 * kFiltroSql take their amounts from the database; derived lines come from the sums or from
 * formulas that read other lines with RETORNA_VALOR_LINHA and write with escreve, so the order of
 * the calls follows what each formula needs. Amounts pass through valorAnexo with the divisor
 * before they are stored, and the formulas therefore work in the report's unit. SP's layout takes
 * a separate path, calculaLinhasSP.
 */
#include "fiscal/rreo/anexo6/rreo_anexo6.h"

#include "data/funcoes.h"
#include "fiscal/annex_store.h"
#include "fiscal/rreo/anexo6/colunas.h"
#include "fiscal/rreo/anexo6/estadual_sp.h"
#include "fiscal/rreo/anexo6/regras.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/database_error.h"
#include "platform/dataset/query.h"
#include "platform/report/print_routine.h"
#include "platform/report/row_source.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace zuvera::fiscal::rreo {

using namespace anexo6;

namespace {

const QString kTabela = QStringLiteral("ANEXO_RREO_06");

// A statement column into a line column.
struct Coluna {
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

TDM_RREO_ANEXO6::TDM_RREO_ANEXO6(dataset::Connection& Conn, ParametrosPeriodo parametros, Digitados digitados,
                                 AnnexContext contexto)
    : ModuloAnexo({Relatorio::RREO, 6}, Periodicidade::Bimestral, Conn, std::move(parametros),
                  std::move(contexto))
    , m_digitados(digitados)
    , VALOR_META_NOMINAL(digitados.valorMetaNominal)
    , VALOR_META_PRIMARIA(digitados.valorMetaPrimaria)
    , m_linhas(TDmMontaAnexo6::novasLinhas()) {}

TDM_RREO_ANEXO6::~TDM_RREO_ANEXO6() = default;

// The run is prepared first because the line list depends on it, and a missing layout raises
// there, before any stored row is deleted. The lines and the cached ledger balances start afresh,
// so a second call on the same object does not reuse the figures of the first.
bool TDM_RREO_ANEXO6::CALCULA_ANEXO6(bool COM_IMPRESSAO, bool NAO_SALVA) {
    return executa([&] {
        PREPARA_CALCULO();
        m_linhas = TDmMontaAnexo6::novasLinhas();
        m_saldosLidos = false;
        m_saldos.reset();
        TDmMontaAnexo6::SetLinhasRelatorio(m_run, m_linhas);
        CALCULA_LINHAS();
        // The period's old rows go in the same transaction as the new ones.
        if (!NAO_SALVA)
            salva(apagaPeriodo(), kTabela, m_linhas);
        // Printing follows the save because the report reads the table. With NAO_SALVA it shows
        // the rows the table already held.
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
    if (m_run.sp()) {
        // The previous bimester; the first bimester's is its own first day.
        const int b = parametros().numeroPeriodo();
        // Bimester 3 gives 1 March to 30 April. The year is passed to UltimoDiaMes because
        // bimester 2 ends its range in February.
        m_run.dti = b == 1 ? QDate(Ano(), 1, 1) : QDate(Ano(), 2 * b - 3, 1);
        m_run.dtf = b == 1 ? QDate(Ano(), 1, 1) : QDate(Ano(), 2 * b - 2, UltimoDiaMes(2 * b - 2, Ano()));
    }
    TDmMontaAnexo6::linhas(m_run); // raises when the exercise has no layout
    // calculaMeta overwrites these with the LDO's figure. Without the reset, a second run for AM
    // or PI would find that figure, take it for a typed target and not read the LDO again.
    VALOR_META_PRIMARIA = m_digitados.valorMetaPrimaria;
    VALOR_META_NOMINAL = m_digitados.valorMetaNominal;
}

// Only builds the statement; salva receives it together with the new rows. It reads m_run, so
// PREPARA_CALCULO must have run, and the layout filter keeps the same bimester's rows of other
// layouts.
AnnexStatement TDM_RREO_ANEXO6::apagaPeriodo() const {
    return {QStringLiteral("DELETE FROM ANEXO_RREO_06 WHERE BIMESTRE = :BIMESTRE AND LAYOUT_STN = :LAYOUT"),
            {{QStringLiteral("BIMESTRE"), BIMESTRE()}, {QStringLiteral("LAYOUT"), m_run.layout}}};
}

// A line the layout lacks and a null cell (NaN) both count as zero, so one formula can serve years
// with different lines: a term whose line does not exist simply drops out.
double TDM_RREO_ANEXO6::RETORNA_VALOR_LINHA(int codigo, const QString& coluna) const {
    const AnnexRows::Row* row = m_linhas.find(codigo);
    if (!row)
        return 0;
    const double v = m_linhas.value(*row, coluna);
    return std::isnan(v) ? 0 : v;
}

// Writing to a line the layout lacks does nothing. Values are rounded to two decimals as they are
// stored, so a formula that reads the line back works on the rounded figure; NaN skips the
// rounding to stay a null.
void TDM_RREO_ANEXO6::escreve(int codigo, const QString& coluna, double valor) {
    if (AnnexRows::Row* row = m_linhas.find(codigo))
        m_linhas.setValue(*row, coluna, std::isnan(valor) ? valor : Arredonda(valor, 2));
}

// Revenue and expense lines are filled together by preencheFamilia; ledger balances are taken line
// by line. The collected pointers refer to rows inside m_linhas, so no line may be added while
// they are in use.
void TDM_RREO_ANEXO6::preencheSecao(const QString& secao, int familia) {
    QList<AnnexRows::Row*> consultadas;
    for (AnnexRows::Row& row : m_linhas.rows())
        if (row.filtro() == kFiltroSql &&
            row.campos.value(QStringLiteral("TIPO_RELATORIO")).toString() == secao)
            consultadas.append(&row);
    std::stable_sort(
        consultadas.begin(), consultadas.end(),
        [](const AnnexRows::Row* a, const AnnexRows::Row* b) { return a->codigo() < b->codigo(); });
    if (familia == kFamiliaReceita || familia == kFamiliaDespesa) {
        preencheFamilia(consultadas, familia);
        return;
    }
    const int superavit = TDmMontaAnexo6::linhaSuperavit(m_run);
    for (AnnexRows::Row* row : consultadas) {
        // A balance line from the pass when it took the line, else from its own statement.
        const SaldosLinha* saldo = familia == kFamiliaSaldo ? saldoDaPassagem(row->codigo()) : nullptr;
        std::unique_ptr<dataset::Query> q;
        if (!saldo)
            q = abreConsulta(conexao(), TDmMontaAnexo6::GetFiltro(m_run, row->codigo(), familia));
        // Exactly one source is set: q is null whenever the pass supplied the line. In the pass's
        // pair, index 0 is the opening balance and index 1 the period-end one, which also answers
        // for any column name other than SALDO_ANT.
        auto valor = [&](const QString& coluna) {
            const double v = !saldo                ? q->fieldByName(coluna).asFloat()
                             : coluna == SALDO_ANT ? (*saldo)[0]
                                                   : (*saldo)[1];
            return valorAnexo(v, parametros().divisor);
        };
        if (familia == kFamiliaReceita) {
            for (const Coluna& c : kColunasReceita)
                m_linhas.setValue(*row, c.linha, valor(c.consulta));
        } else if (familia == kFamiliaDespesa) {
            for (const Coluna& c : kColunasDespesa)
                m_linhas.setValue(*row, c.linha, valor(c.consulta));
        } else if (secao == u"CALCULO_NOMINAL") {
            m_linhas.setValue(*row, SALDO_ANT, valor(SALDO_ANT));
            m_linhas.setValue(*row, SALDO_BIM, valor(SALDO_BIM));
        } else if (secao == u"INF_ADICIONAL") {
            // The surplus used is a movement of the period: its balance goes to the opening column.
            m_linhas.setValue(*row, SALDO_ANT, valor(row->codigo() == superavit ? SALDO_BIM : SALDO_ANT));
        } else {
            m_linhas.setValue(*row, SALDO_BIM, valor(SALDO_BIM));
        }
    }
}

// The first balance line asked for reads the lines of every ledger section in one pass, and later
// sections use the cached result. m_saldosLidos tells a pass not yet tried from one that gave
// nothing, so the latter is not repeated. A null return sends the caller to the line's own
// statement; a returned pointer is valid only until m_saldos is reset.
const SaldosLinha* TDM_RREO_ANEXO6::saldoDaPassagem(int codigo) {
    if (!m_saldosLidos) {
        m_saldosLidos = true;
        QList<int> codigos;
        for (const AnnexRows::Row& row : m_linhas.rows())
            if (row.filtro() == kFiltroSql &&
                TDmMontaAnexo6::familia(
                    m_run, row.campos.value(QStringLiteral("TIPO_RELATORIO")).toString()) == kFamiliaSaldo)
                codigos.append(row.codigo());
        m_saldos = SaldosDoRazao(conexao(), m_run, codigos);
    }
    if (!m_saldos)
        return nullptr;
    const auto it = m_saldos->find(codigo);
    return it == m_saldos->end() ? nullptr : &it->second;
}

// Every line of a family from one statement: a column per line and column.
void TDM_RREO_ANEXO6::preencheFamilia(const QList<AnnexRows::Row*>& linhas, int familia) {
    // The pass's groups with the lines' tests run here; the family's
    // statement where the pass cannot sum its amounts exactly.
    const std::optional<QHash<QString, double>> somas =
        TDmMontaAnexo6::SomasFamilia(conexao(), m_run, familia);
    std::unique_ptr<dataset::Query> q;
    if (!somas)
        q = abreConsulta(conexao(), TDmMontaAnexo6::GetFiltroFamilia(m_run, familia));
    for (AnnexRows::Row* row : linhas)
        for (const Coluna& c : familia == kFamiliaReceita ? kColunasReceita : kColunasDespesa) {
            const QString nome = QStringLiteral("%1_%2").arg(c.consulta).arg(row->codigo());
            double v = 0;
            if (!somas) {
                v = q->fieldByName(nome).asFloat();
            } else {
                // A missing name raises instead of counting as zero, since a line without a rule
                // would otherwise look like one without movement.
                const auto it = somas->constFind(nome);
                if (it == somas->cend())
                    throw std::invalid_argument(QStringLiteral("annex 6 line %1 has no rule in its family")
                                                    .arg(row->codigo())
                                                    .toStdString());
                v = *it;
            }
            m_linhas.setValue(*row, c.linha, valorAnexo(v, parametros().divisor));
        }
}

void TDM_RREO_ANEXO6::calculaResultadoPrimario(int linha, int receita, int despesa) {
    if (!m_linhas.find(linha))
        return;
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
    // A reference, so the LDO's figure also lands in the member. The member stays in reais; only
    // the line receives the divided amount.
    double& meta = primaria ? VALOR_META_PRIMARIA : VALOR_META_NOMINAL;
    const bool digitada = (UF() == u"AM" || UF() == u"PI") && meta != 0;
    if (!digitada) {
        const auto codigos = TDmMontaAnexo6::codigosMeta(m_run);
        dataset::Query q(conexao());
        q.setSql(QStringLiteral("SELECT VCRRA FROM LDO_META WHERE COD = :COD"));
        q.paramByName(u"COD").setInteger(primaria ? codigos.first : codigos.second);
        q.open();
        meta = q.isEmpty() ? 0 : q.fieldByName(u"VCRRA").asFloat();
    }
    // Targets are in reais like every other amount: the divisor applies to them too.
    escreve(linha, VALOR, valorAnexo(meta, parametros().divisor));
}

void TDM_RREO_ANEXO6::calculaDivida() {
    auto a = [this](int c) { return RETORNA_VALOR_LINHA(c, SALDO_ANT); };
    auto b = [this](int c) { return RETORNA_VALOR_LINHA(c, SALDO_BIM); };
    const int ano = TDmMontaAnexo6::anoDasLinhas(m_run);
    escreve(64, SALDO_ANT, a(65) - a(66) - (ano >= 2023 ? a(83) : 0));
    escreve(64, SALDO_BIM, b(65) - b(66) - (ano >= 2022 ? b(83) : 0));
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

    escreveBim(71, RETORNA_VALOR_LINHA(30, PERIODO));
    // The adjustments of the lines the run has: RO keeps its 2020 lines to 2025.
    const int ano = TDmMontaAnexo6::anoDasLinhas(m_run);
    if (ano == 2019) {
        escreveBim(70, rppAnt - rppBim);
        escreveBim(74, pagamento);
        escreveBim(75, outros);
        escreveBim(76, b(69) - b(70) - b(71) + b(72) + b(73) - b(74) + b(75));
        escreveBim(77, b(76) - (b(58) - b(59)));
    } else if (ano <= 2022) {
        escreveBim(70, rppAnt - rppBim);
        escreveBim(74, pagamento);
        escreveBim(75, relativos);
        escreveBim(76, outros);
        escreveBim(77, b(69) - b(70) - b(71) + b(72) + b(73) - b(74) + b(75) + b(76));
        escreveBim(78, b(77) - (b(58) - b(59)));
    } else {
        escreveBim(70, rppBim - rppAnt);
        escreveBim(97, pagamento);
        escreveBim(98, relativos);
        escreveBim(76, outros);
        escreveBim(77, b(69) + b(70) - b(71) - b(72) + b(97) + b(98) + b(76));
        escreveBim(78, b(77) - (b(58) - b(59)));
    }
}

// Relies on the two parts having the codes right after the total's.
void TDM_RREO_ANEXO6::calculaInformacoes() {
    const int total = TDmMontaAnexo6::linhaSaldoAnteriores(m_run);
    escreve(total, SALDO_ANT,
            RETORNA_VALOR_LINHA(total + 1, SALDO_ANT) + RETORNA_VALOR_LINHA(total + 2, SALDO_ANT));
}

void TDM_RREO_ANEXO6::CALCULA_LINHAS() {
    if (m_run.sp()) {
        calculaLinhasSP();
        return;
    }
    preencheSecao(QStringLiteral("RECEITA"), kFamiliaReceita);
    TDmMontaAnexo6::SetSomaLinhas(m_run, m_linhas, kFamiliaReceita);
    preencheSecao(QStringLiteral("DESPESA"), kFamiliaDespesa);
    TDmMontaAnexo6::SetSomaLinhas(m_run, m_linhas, kFamiliaDespesa);

    calculaResultadoPrimario(56, 39, 55);
    calculaResultadoPrimario(96, 88, 95); // from 2023: without the pension scheme
    calculaMeta(57, true);

    preencheSecao(QStringLiteral("JUROS_NOMINAIS"), kFamiliaSaldo);
    const int primario = TDmMontaAnexo6::anoDasLinhas(m_run) >= 2023 ? 96 : 56;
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

// The state layout of SP: revenue and expense from the ledger entries of
// their budget and execution accounts, the targets on its own lines, and the
// debt at the opening, the previous bimester's end and the period's end.
void TDM_RREO_ANEXO6::calculaLinhasSP() {
    const int divisor = parametros().divisor;
    // Columns are matched by position: destinos[0] takes VALOR_1, destinos[1] takes VALOR_2 and so
    // on. The order of each list below is therefore part of the rule.
    auto preenche = [&](const QString& secao, int familia, const QList<QString>& destinos) {
        QList<AnnexRows::Row*> consultadas;
        for (AnnexRows::Row& row : m_linhas.rows())
            if (row.filtro() == kFiltroSql &&
                row.campos.value(QStringLiteral("TIPO_RELATORIO")).toString() == secao)
                consultadas.append(&row);
        for (AnnexRows::Row* row : consultadas) {
            auto q = abreConsulta(conexao(), TDmMontaAnexo6::GetFiltro(m_run, row->codigo(), familia));
            for (int i = 0; i < destinos.size(); ++i)
                m_linhas.setValue(
                    *row, destinos.at(i),
                    valorAnexo(q->fieldByName(QStringLiteral("VALOR_%1").arg(i + 1)).asFloat(), divisor));
        }
    };
    const int ano = Ano();
    preenche(kReceita, kFamiliaSpEntradas, {VALOR, DOT_ATUAL, PERIODO});
    // Sums and statements number their families differently here. Revenue and expense share
    // statement family 1 but have sums 1 and 2; debt is statement family 2 and sum 3. Swapping the
    // constants would pick another section's rules.
    TDmMontaAnexo6::SetSomaLinhas(m_run, m_linhas, kFamiliaReceita);
    preenche(kDespesa, kFamiliaSpEntradas, {VALOR, DOT_ATUAL, PERIODO});
    TDmMontaAnexo6::SetSomaLinhas(m_run, m_linhas, kFamiliaDespesa);
    calculaMeta(linhaSP(ano, LinhaSPNomeada::MetaPrimaria), true);

    preenche(kCalculo, kFamiliaSpDivida, {SALDO_ANT, VALOR, SALDO_BIM});
    TDmMontaAnexo6::SetSomaLinhas(m_run, m_linhas, kFamiliaSpSomaDivida);
    // The change of the fiscal net debt in the bimester (against the previous
    // bimester's end) and up to it (against the previous exercise's end);
    // its terms are already in the divisor's unit.
    const int base = linhaSP(ano, LinhaSPNomeada::DividaFiscal);
    const int variacao = linhaSP(ano, LinhaSPNomeada::ResultadoNominal);
    // With the debt at 900 at the previous exercise's end, 950 at the previous bimester's and 930
    // now, SALDO_ANT gets -20 and SALDO_BIM gets 30. Here SALDO_ANT holds the bimester's change,
    // not an opening balance.
    escreve(variacao, SALDO_ANT, RETORNA_VALOR_LINHA(base, SALDO_BIM) - RETORNA_VALOR_LINHA(base, VALOR));
    escreve(variacao, SALDO_BIM, RETORNA_VALOR_LINHA(base, SALDO_BIM) - RETORNA_VALOR_LINHA(base, SALDO_ANT));
    calculaMeta(linhaSP(ano, LinhaSPNomeada::MetaNominal), false);
}

} // namespace zuvera::fiscal::rreo
