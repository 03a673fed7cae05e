/*
 * Calculates the health-spending annex for one bimester and layout and stores it in ANEXO_RREO_12.
 * CALCULA_ANEXO12 checks the run, deletes the stored rows if asked, creates the annex lines in
 * m_linhas, fills them section by section and saves them, with the database work in one
 * transaction. Queried lines get their figures through figuras(), which serves them from totals
 * computed once in shared passes over the tables and falls back to a line's own statement. Sums
 * and special lines then read and write m_linhas by line code, so the order of the steps in
 * calcula2020 and calcula2019 is part of the calculation. A second group of methods works on the
 * unpaid-commitment section in memory and carries its negative differences into the control lines.
 */
#include "fiscal/rreo/anexo12/rreo_anexo12.h"

#include "data/funcoes.h"
#include "fiscal/annex_store.h"
#include "fiscal/rreo/anexo12/regras.h"
#include "fiscal/rreo/anexo12/somas_anexo12.h"
#include "fiscal/rreo/anexo8/texto_sql.h"
#include "fiscal/soma_exata.h"
#include "platform/dataset/database_error.h"
#include "platform/dataset/field.h"
#include "platform/dataset/query.h"

#include <algorithm>
#include <cmath>
#include <QRegularExpression>

namespace zuvera::fiscal::rreo {

namespace {

const QString kTabela = QStringLiteral("ANEXO_RREO_12");

const QString DOT_INICIAL = QStringLiteral("DOT_INICIAL");
const QString DOT_ATUAL = QStringLiteral("DOT_ATUAL");
const QString ACUMULADA = QStringLiteral("ACUMULADA");
const QString PERC1 = QStringLiteral("PERC1");
const QString PERC2 = QStringLiteral("PERC2");
const QString PERC3 = QStringLiteral("PERC3");
const QString DEMP = QStringLiteral("DEMP_ACUMULADA");
const QString DLIQ = QStringLiteral("DLIQ_ACUMULADA");
const QString DPAG = QStringLiteral("DPAG_ACUMULADA");
const QString RP_NAO_PROCESSADO = QStringLiteral("RP_NAO_PROCESSADO");
const QString VALOR = QStringLiteral("VALOR");

// The paid amount cancels out, so this is committed less liquidated: with 100 committed, 70
// liquidated and 50 paid, (100 - 50) - (70 - 50) = 30. calculaPorTabela uses the short form for
// the same column name.
const QString kSqlRpNaoProcessado =
    QStringLiteral(", SUM(((DESPESA_EMP_ACUMULADA) - (DESPESA_PAGA_ACUMULADA)) - ((DESPESA_LIQ_ACUMULADA) - "
                   "(DESPESA_PAGA_ACUMULADA))) AS NPROCESSADA ");

// The resources of the health minimum in the line-45 statements: the health
// source, or the unbound resources that the ledger marks as health's share.
const QString kRecursosSaude = QStringLiteral(
    "AND ((D.FONTE_STN LIKE '1.211%') OR ((D.FONTE_STN LIKE '1.001%') AND (COALESCE(D.TIPO_MSC, 'SD') = "
    "'SD'))) ");
// The cash side differs from the commitment side in how an empty TIPO_MSC counts: there it is
// taken as 'SD' and the 1.001 resource is included, here it becomes 'N' and the resource is left
// out.
const QString kRecursosSaudeCaixa = QStringLiteral(
    "AND ((D.FONTE_STN LIKE '1.211%') OR ((D.FONTE_STN LIKE '1.001%') AND (COALESCE(D.TIPO_MSC, 'N') = "
    "'SD'))) ");

// The unprocessed (NPROCESSADOS) and processed (PROCESSADOS) amounts still
// unpaid at `data` of the commitments `condicoes` selects (a WHERE on the
// budget line D and the commitment DESPES), as CALCULA_APAGAR gives them:
// committed less liquidated and liquidated less paid, over the commitments
// made up to the date and not fully paid by then. The selected commitments
// are grouped once with their liquidations and payments up to the date,
// instead of the procedure's two sums for every commitment of the
// exercise. The commitment's date is kept off its index: the budget lines
// lead, and their commitments are read through the line's index.
QString apagarAgrupado(const QString& data, const QString& condicoes) {
    // The FROM and WHERE shared by the three branches, so that commitments, liquidations and
    // payments are taken over the same selection. condicoes must start with WHERE and end in a
    // space, because another AND is joined straight onto it.
    const auto selecionados = [&](const QString& juncao) {
        return QStringLiteral("FROM DESDIS D INNER JOIN DESPES ON DESPES.FICHA = D.FICHA ") + juncao +
               condicoes + QStringLiteral("AND DESPES.DATAE + 0 <= %1 ").arg(data);
    };
    // Each branch fills one amount and puts zero in the other two; the outer SUM per PKEMP then
    // lines them up without multiplying rows, as joining liquidations to payments would. With 100
    // committed, 60 liquidated and 45 paid, the commitment gives 40 unprocessed and 15 processed.
    // One with 100 paid yields NULL in both CASEs, which SUM skips.
    return QStringLiteral(
               "SELECT SUM(CASE WHEN X.EMPENHADO <> X.PAGO THEN X.EMPENHADO - X.LIQUIDADO END) AS "
               "NPROCESSADOS, SUM(CASE WHEN X.EMPENHADO <> X.PAGO THEN X.LIQUIDADO - X.PAGO END) AS "
               "PROCESSADOS FROM (SELECT U.PKEMP, SUM(U.EMPENHADO) AS EMPENHADO, SUM(U.LIQUIDADO) AS "
               "LIQUIDADO, SUM(U.PAGO) AS PAGO FROM (SELECT DESPES.PKEMP, COALESCE(DESPES.VADEM, 0) AS "
               "EMPENHADO, CAST(0 AS NUMERIC(18,2)) AS LIQUIDADO, CAST(0 AS NUMERIC(18,2)) AS PAGO ") +
           selecionados({}) + QStringLiteral("UNION ALL SELECT DESPES.PKEMP, 0, L.VADEM, 0 ") +
           selecionados(QStringLiteral("INNER JOIN VIEWLIQ L ON L.PKEMP = DESPES.PKEMP ")) +
           QStringLiteral("AND L.DATAE + 0 <= %1 UNION ALL SELECT DESPES.PKEMP, 0, 0, P.VALOR ").arg(data) +
           selecionados(QStringLiteral("INNER JOIN RATEIO_PAGAMENTO P ON P.PKEMP = DESPES.PKEMP ")) +
           QStringLiteral("AND P.DTLAN + 0 <= %1) U GROUP BY U.PKEMP) X").arg(data);
}

double percentual(double parte, double todo) {
    return Arredonda(parte / todo * 100, 2);
}

// A percentage of the organic law as the line text shows it: "17", "15,5".
QString textoPercentual(double p) {
    // Whole numbers are handled apart because stripping the zeros of "17.000000" would leave the
    // separator behind. For 15.5 the path below goes from "15.500000" to "15.5" and then "15,5".
    if (p == std::floor(p))
        return QString::number(qint64(p));
    return QString::number(p, 'f', 6).remove(QRegularExpression(QStringLiteral("0+$"))).replace(u'.', u',');
}

} // namespace

// The exercises and state layouts this module accepts; PREPARA_CALCULO enforces it before anything
// is calculated. CALCULA_LINHAS_ESPECIAIS repeats the range 2019 to 2025, so the two have to be
// extended together.
const JanelaLayout& TDM_RREO_ANEXO12::janela() {
    static const JanelaLayout j = {
        {Relatorio::RREO, 12}, 2019, 2025, {{"GO", 2019, 2025}, {"RO", 2019, 2025}}};
    return j;
}

// Takes connection parameters, where the next constructor takes a connection that already exists.
// Both wrap their argument in a ConexaoAnexo and hand over to the third, which does the
// initialisation.
TDM_RREO_ANEXO12::TDM_RREO_ANEXO12(const dataset::ConnectionParams& Conn,
                                   const dataset::ConnectionParams& connAnt, ParametrosPeriodo parametros,
                                   Controles controles, bool _Layout1506, bool _apaga_rp,
                                   AnnexContext contexto)
    : TDM_RREO_ANEXO12(ConexaoAnexo(Conn), connAnt, std::move(parametros), controles, _Layout1506, _apaga_rp,
                       std::move(contexto)) {}

TDM_RREO_ANEXO12::TDM_RREO_ANEXO12(dataset::Connection& Conn, const dataset::ConnectionParams& connAnt,
                                   ParametrosPeriodo parametros, Controles controles, bool _Layout1506,
                                   bool _apaga_rp, AnnexContext contexto)
    : TDM_RREO_ANEXO12(ConexaoAnexo(Conn), connAnt, std::move(parametros), controles, _Layout1506, _apaga_rp,
                       std::move(contexto)) {}

TDM_RREO_ANEXO12::TDM_RREO_ANEXO12(ConexaoAnexo conexao, const dataset::ConnectionParams& connAnt,
                                   ParametrosPeriodo parametros, Controles controles, bool _Layout1506,
                                   bool _apaga_rp, AnnexContext contexto)
    : ModuloAnexo({Relatorio::RREO, 12}, Periodicidade::Bimestral, std::move(conexao), std::move(parametros),
                  std::move(contexto))
    , LAYOUT1506(_Layout1506)
    , m_controles(controles)
    , APAGA_RP(_apaga_rp)
    , m_linhas(TDmMontaAnexo12::novasLinhas()) {
    // The previous exercise's definition only prepares a connection that no
    // step reads through; it opens on first use.
    if (Ano() > 2019)
        _ConexaoAnt.setParams(connAnt);
}

TDM_RREO_ANEXO12::~TDM_RREO_ANEXO12() = default;

// The steps run inside executa, whose result is returned. COM_IMPRESSAO prints after a saved run;
// NAO_SALVA calculates without storing.
bool TDM_RREO_ANEXO12::CALCULA_ANEXO12(bool COM_IMPRESSAO, bool NAO_SALVA) {
    return executa([&] {
        // Everything that can refuse the run is checked before the stored
        // rows are touched.
        if (const auto bloqueio = PREPARA_CALCULO()) {
            bloqueia(*bloqueio);
            return;
        }
        {
            // The delete, the reads of the stored rows that follow it and the
            // new rows are one transaction: a failed run keeps the old rows.
            dataset::TransactionGuard transacao(conexao());
            if (parametros().apaga) {
                // The rows are deleted before the calculation starts. Reads of ANEXO_RREO_12 later
                // in the same run therefore see just what apagaPeriodo leaves in place.
                const AnnexStatement apaga = apagaPeriodo(Ano(), BIMESTRE(), LAYOUT_STN(), APAGA_RP);
                dataset::Query q(conexao());
                q.setSql(apaga.sql);
                for (auto it = apaga.params.cbegin(); it != apaga.params.cend(); ++it)
                    q.paramByName(it.key()).setValue(it.value());
                q.execSql();
            }
            // Resets what an earlier run on this object may have left: the lines, the kinds of
            // line the shared passes cover and their cached totals. Keeping m_porTabela would
            // serve the old run's figures.
            m_linhas = TDmMontaAnexo12::novasLinhas();
            m_tiposPorTabela = {kTipoReceita, kTipoDespesa, kTipoControlePercentual, kTipoControleRestos};
            m_porTabela.reset();
            // The lines must exist before the calculation, because escreve and the section fillers
            // work on lines already in m_linhas.
            SetLinhasRelatorio(1);
            CALCULA_POR_ANO();
            // This leaves the whole lambda, so a run that is not saved is not printed either. The
            // report reads the stored rows and would not show these figures.
            if (NAO_SALVA)
                return; // rolls the delete back
            SALVA_ANEXO();
            transacao.commit();
        }
        // Outside the block of the transaction, so the report is read after the commit.
        if (COM_IMPRESSAO)
            IMPRIMIR();
    });
}

// Returns the message that stops the run, or nothing if it may go on. It also sets the state the
// later steps depend on: m_run, VALOR_A_PEGAR, _temAnoAnterior and m_indice.
// calculaTotalRestosNegativos calls it for that state too.
std::optional<QString> TDM_RREO_ANEXO12::PREPARA_CALCULO() {
    if (LAYOUT_STN().size() != 1)
        return QStringLiteral("O layout \"%1\" não é válido para o Anexo 12 do RREO: o código tem uma letra.")
            .arg(LAYOUT_STN());
    // Exercises and states without rules compute nothing and touch nothing.
    janela().exige(Ano(), LAYOUT_STN(), UF());

    // Started afresh so that no rule or SQL fragment of a previous run carries over. The fields up
    // to layout1506 are set before regras(), which receives the run.
    m_run = Anexo12Run{};
    m_run.ano = Ano();
    m_run.layout = LAYOUT_STN();
    m_run.uf = UF();
    m_run.bimestre = BIMESTRE();
    m_run.dataFim = parametros().dataFim;
    m_run.apaga = parametros().apaga;
    m_run.apagaRp = APAGA_RP;
    m_run.layout1506 = LAYOUT1506;
    // janela() has accepted the run by now, so a refusal here means the window and the rules
    // disagree. That is an error in the program, hence the exception and not a message to the
    // user.
    if (!TDmMontaAnexo12::regras(m_run))
        throw std::logic_error("annex 12 window covers a run without rules");

    m_run.comDespesaPessoal = regras12::comDespesaPessoal();
    m_run.excetoCatec = regras12::excetoCatec();
    if (pedeNaoProcessado()) {
        m_run.sqlRpNaoProcessado = kSqlRpNaoProcessado;
        VALOR_A_PEGAR = DEMP;
    } else {
        VALOR_A_PEGAR = DLIQ;
    }

    // CALCULA_CONTROLE_RESTOS uses the flag to choose between a stored balance and the one passed
    // in. It stays false in the sixth bimester and up to 2019, and a database error in the probe
    // leaves it false without stopping the run.
    _temAnoAnterior = false;
    if (Ano() > 2019 && BIMESTRE() != u"6") {
        try {
            dataset::Query q(conexao());
            q.setSql(QStringLiteral("select * from cadcli"));
            q.open();
            _temAnoAnterior = true;
        } catch (const dataset::DatabaseError&) {
        }
    }

    // The organic law's percentage: a number with a decimal comma or point.
    m_indice.reset();
    dataset::Query q(conexao());
    q.setSql(QStringLiteral("SELECT INDICE FROM PARAMORC"));
    q.open();
    // No row and a blank value mean the same: m_indice stays empty and the calculation falls back
    // to 15 %.
    const QString indice = q.isEmpty() ? QString() : q.fieldByName(u"INDICE").asString().trimmed();
    if (!indice.isEmpty()) {
        bool ok = false;
        // "15,5" becomes "15.5" and is accepted. "1.234,5" turns into "1.234.5" and "15%" keeps
        // its sign, so both are refused with the message below instead of being read as some other
        // number.
        const double valor = QString(indice).replace(u',', u'.').toDouble(&ok);
        if (!ok)
            return QStringLiteral("O percentual mínimo da Lei Orgânica Municipal (INDICE dos parâmetros do "
                                  "orçamento) \"%1\" não é um número. Corrija-o antes de calcular o Anexo 12 "
                                  "do RREO.")
                .arg(indice);
        m_indice = valor;
    }
    return std::nullopt;
}

// Builds the delete for one bimester and layout. From 2020 on the EXECUCAO_RESTOS rows survive
// unless apagaRp is set, and CALCULA_RESTOS_CANCELADOS then sums their negative differences after
// the delete.
AnnexStatement TDM_RREO_ANEXO12::apagaPeriodo(int ano, const QString& bimestre, const QString& layout,
                                              bool apagaRp) {
    QString sql =
        QStringLiteral("delete from ANEXO_RREO_12 where BIMESTRE = :BIMESTRE AND LAYOUT_STN = :LAYOUT");
    if (ano >= 2020 && !apagaRp)
        sql += QStringLiteral(" AND TIPO_RELATORIO <> 'EXECUCAO_RESTOS' ");
    return {sql, {{QStringLiteral("BIMESTRE"), bimestre}, {QStringLiteral("LAYOUT"), layout}}};
}

// Adds one batch of the run's lines. Batch 1 is added before the calculation; the 2019 structure
// adds batch 2 after the rows per year of registration, when the next free code is known.
void TDM_RREO_ANEXO12::SetLinhasRelatorio(int tipoLinhas) {
    for (const LinhaAnexo12& linha : TDmMontaAnexo12::linhas(m_run, tipoLinhas))
        INSERE_LINHAS(linha);
}

void TDM_RREO_ANEXO12::INSERE_LINHAS(const LinhaAnexo12& linha) {
    // Lines marked numerada take the running code and advance it; the others carry a fixed code.
    // If insereInscritos wrote three years as 52 to 54 and their total as 55, the next numbered
    // line gets 56.
    const int codigo = linha.numerada ? CODIGO_LINHA++ : linha.linha.codigo;
    m_linhas.append({{QStringLiteral("BIMESTRE"), BIMESTRE()},
                     {QStringLiteral("NIVEL_1"), linha.linha.nivel1},
                     {QStringLiteral("NIVEL_2"), linha.linha.nivel2},
                     {QStringLiteral("NIVEL_3"), linha.linha.nivel3},
                     {QStringLiteral("CODIGO"), codigo},
                     {QStringLiteral("DESCRICAO"), linha.linha.descricao},
                     {QStringLiteral("FILTRO"), linha.linha.filtro},
                     {QStringLiteral("TIPO_RELATORIO"), linha.secao},
                     {QStringLiteral("TIPO_IMPRESSAO"), linha.linha.tipoImpressao},
                     {QStringLiteral("LAYOUT_STN"), LAYOUT_STN()}});
}

// Runs one group of sums in the order the list gives. The sums work on m_linhas, so the lines a
// formula names must have been filled before the group is called.
void TDM_RREO_ANEXO12::SetSomaLinhas(int tipoRelatorio) {
    for (const SomaAnexo12& s : TDmMontaAnexo12::somas(m_run, tipoRelatorio)) {
        switch (s.somador) {
        case Somador::Receita:
            FAZ_SOMA(s.soma.codigo, s.soma.formula);
            break;
        case Somador::Despesa:
            FAZ_SOMA_DESPESA(s.soma.codigo, s.soma.formula);
            break;
        case Somador::Controles:
            FAZ_SOMA_CONTROLES(s.soma.codigo, s.soma.formula);
            break;
        }
    }
}

// ---------------------------------------------------------------------------
// Sums

void TDM_RREO_ANEXO12::FAZ_SOMA(int CODIGO_SOMA, const QString& CODIGO_SQL) {
    // The rreo:: prefix is needed: inside the class the plain name finds this member, which hides
    // the free function that does the work. The same holds for the next two methods.
    rreo::FAZ_SOMA(m_linhas, CODIGO_SOMA, CODIGO_SQL);
}

void TDM_RREO_ANEXO12::FAZ_SOMA_DESPESA(int CODIGO_SOMA, const QString& CODIGO_SQL) {
    // In the 2019 structure the totals of health spending give their lines shares of line IV.
    rreo::FAZ_SOMA_DESPESA(m_linhas, CODIGO_SOMA, CODIGO_SQL,
                           estrutura2019() ? std::optional(TotaisSaude2019{totalEmp, totalLiq})
                                           : std::nullopt);
}

void TDM_RREO_ANEXO12::FAZ_SOMA_CONTROLES(int CODIGO_SOMA, const QString& CODIGO_SQL) {
    rreo::FAZ_SOMA_CONTROLES(m_linhas, CODIGO_SOMA, CODIGO_SQL);
}

// ---------------------------------------------------------------------------
// Lines

double TDM_RREO_ANEXO12::RETORNA_VALOR_LINHA(int codigo, const QString& coluna) const {
    const AnnexRows::Row* row = m_linhas.find(codigo);
    if (!row)
        return 0;
    const double v = m_linhas.value(*row, coluna);
    return std::isnan(v) ? 0 : v;
}

// Writes one amount and does nothing if the line is absent. That lets the special lines be written
// without asking first whether this layout or percentage kept them.
void TDM_RREO_ANEXO12::escreve(int codigo, const QString& coluna, double valor) {
    if (AnnexRows::Row* row = m_linhas.find(codigo))
        m_linhas.setValue(*row, coluna, valor);
}

void TDM_RREO_ANEXO12::CALCULA_POR_ANO() {
    switch (TDmMontaAnexo12::caminho(m_run)) {
    case CaminhoAnexo12::Estrutura2020:
        calcula2020();
        return;
    case CaminhoAnexo12::Estrutura2019:
        calcula2019();
        return;
    case CaminhoAnexo12::Nenhum:
        return;
    }
}

void TDM_RREO_ANEXO12::calcula2020() {
    preencheSecao(QStringLiteral("RECEITA_IMPOSTOS"), kTipoReceita, Colunas::Receita);
    SetSomaLinhas(1);
    preencheSecao(QStringLiteral("DESPESAS_ACOES"), kTipoDespesa, Colunas::DespesaCompleta);
    SetSomaLinhas(2);
    preencheSecao(QStringLiteral("APURACAO"), kTipoDespesa, Colunas::Apuracao);
    CALCULA_LINHAS_ESPECIAIS(1);
    CALCULA_LINHAS_ESPECIAIS(2);
    preencheSecao(QStringLiteral("CONTROLE_PERCENTUAL"), kTipoControlePercentual, Colunas::Controle);
    SetSomaLinhas(4);
    CALCULA_LINHAS_ESPECIAIS(3);
    // Also fills the CONTROLE_RESTOS section, so the sums of group 6 come after it.
    CALCULA_LINHAS_ESPECIAIS(4);
    SetSomaLinhas(6);
    preencheSecao(QStringLiteral("RECEITA_FINANCIAMENTO"), kTipoReceita, Colunas::Receita);
    SetSomaLinhas(7);
    preencheSecao(QStringLiteral("DESPESAS_NAO_COMPUTADAS"), kTipoDespesa, Colunas::DespesaCompleta);
    SetSomaLinhas(8);
    if (Ano() <= 2022)
        if (AnnexRows::Row* row = m_linhas.find(107))
            preencheLinha(*row, kTipoDespesa, Colunas::DespesaCompleta);
    SetSomaLinhas(9);
}

// The 2019 structure (also the state layout of GO): health spending less
// what is not computed, the unpaid commitments by year of registration and
// the spending by subfunction.
void TDM_RREO_ANEXO12::calcula2019() {
    preencheSecao(QStringLiteral("RECEITA_APLICACAO"), kTipoReceita, Colunas::Receita);
    SetSomaLinhas(1);
    preencheSecao(QStringLiteral("RECEITAS_ADICIONAIS"), kTipoReceita, Colunas::Receita);
    SetSomaLinhas(2);
    // Cleared because the sums of group 3 already pass the totals on, and a second run must not
    // hand them the previous run's values.
    totalEmp = totalLiq = 0;
    preencheSecao(QStringLiteral("DESPESA_SAUDE"), kTipoDespesa, Colunas::Despesa2019);
    SetSomaLinhas(3);
    totalEmp = RETORNA_VALOR_LINHA(37, DEMP);
    totalLiq = RETORNA_VALOR_LINHA(37, DLIQ);
    preencheSecao(QStringLiteral("DESPESA_NAO_COMPUTADAS"), kTipoDespesa, Colunas::NaoComputada2019);
    if (pedeNaoProcessado())
        CALCULA_RP_SEM_DISPONIBILIDADE();
    SetSomaLinhas(4);
    CALCULA_LINHAS_ESPECIAIS(1);
    CALCULA_LINHAS_ESPECIAIS(2);
    // The order of the last three steps is fixed: the rows per year settle CODIGO_LINHA, the
    // second batch is numbered from there, and the subfunctions come last because they replace
    // totalEmp and totalLiq.
    insereInscritos();
    SetLinhasRelatorio(2);
    preencheSubfuncoes();
}

// One row per year of registration from line 52, then their total.
void TDM_RREO_ANEXO12::insereInscritos() {
    // Code 0 asks for the statement of the whole section, which returns one row per year with its
    // five amounts.
    auto q = abreConsulta(conexao(), TDmMontaAnexo12::GetFiltro(m_run, 0, kTipoControlePercentual));
    nivel1 = 1;
    // Restarts the running code at 52. Years found are numbered from there and the total takes the
    // code after the last one.
    CODIGO_LINHA = 52;
    QString CODIGOS_A_SOMAR;
    for (q->first(); !q->eof(); q->next()) {
        AnnexRows::Row& row =
            m_linhas.append({{QStringLiteral("BIMESTRE"), BIMESTRE()},
                             {QStringLiteral("NIVEL_1"), nivel1},
                             {QStringLiteral("NIVEL_2"), 0},
                             {QStringLiteral("NIVEL_3"), 0},
                             {QStringLiteral("CODIGO"), CODIGO_LINHA},
                             {QStringLiteral("DESCRICAO"),
                              QStringLiteral("Inscritos em ") + q->fieldByName(u"ANO").asString()},
                             {QStringLiteral("FILTRO"), kFiltroSql},
                             {QStringLiteral("TIPO_RELATORIO"), QStringLiteral("RP_INSCRITOS")},
                             {QStringLiteral("TIPO_IMPRESSAO"), QVariant()},
                             {QStringLiteral("LAYOUT_STN"), LAYOUT_STN()}});
        for (const QString& c :
             {QStringLiteral("INSCRITOS"), QStringLiteral("CANCELADOS"), QStringLiteral("PAGOS"),
              QStringLiteral("APAGAR"), QStringLiteral("PARCELA")})
            m_linhas.setValue(row, c, valorAnexo(q->fieldByName(c).asFloat(), parametros().divisor));
        // For three years the list becomes "52+53+54+", trailing plus included. Without rows it
        // stays empty and the total is written at 52.
        CODIGOS_A_SOMAR += QString::number(CODIGO_LINHA) + u'+';
        ++CODIGO_LINHA;
        ++nivel1;
    }
    FAZ_SOMA_RP_INSCRITOS(m_linhas, CODIGOS_A_SOMAR, CODIGO_LINHA, nivel1, BIMESTRE(), LAYOUT_STN());
    // Steps past the total's own code, so the numbered lines added next do not reuse it.
    ++CODIGO_LINHA;
}

// Spending by subfunction, the total (position 8) first: the others are shares of it.
void TDM_RREO_ANEXO12::preencheSubfuncoes() {
    // Pointers into m_linhas, so no row may be added or removed while this list is in use. The
    // same goes for preencheSecao.
    QList<AnnexRows::Row*> linhas;
    for (AnnexRows::Row& row : m_linhas.rows())
        if (row.filtro() == kFiltroSql &&
            row.campos.value(QStringLiteral("TIPO_RELATORIO")).toString() == u"DESPESA_SUBFUNCAO")
            linhas.append(&row);
    // Descending by code, unlike the other sections, so that the total, which has the highest
    // position, is met before its parts.
    std::stable_sort(linhas.begin(), linhas.end(), [](const AnnexRows::Row* a, const AnnexRows::Row* b) {
        return a->codigo() > b->codigo();
    });
    totalEmp = totalLiq = 0;
    for (AnnexRows::Row* row : linhas) {
        const int posicao = row->campos.value(QStringLiteral("NIVEL_1")).toInt();
        // The statement is looked up by the row's NIVEL_1 and not by its code, which makes it
        // independent of how many years insereInscritos numbered before.
        const auto campo = figuras(kTipoDespesa, posicao);
        if (!campo)
            throw std::logic_error("annex 12 subfunction row " + std::to_string(posicao) +
                                   " has no statement");
        for (const QString& c : {DOT_INICIAL, DOT_ATUAL, DEMP, DLIQ})
            m_linhas.setValue(*row, c, valorAnexo(campo(c), parametros().divisor));
        // Until this row is reached both totals are zero and no share is written. With a total of
        // 200, a subfunction of 50 gets 25.00, and the total's own row gets 100.00.
        if (posicao == 8) {
            totalEmp = m_linhas.value(*row, DEMP);
            totalLiq = m_linhas.value(*row, DLIQ);
        }
        if (totalEmp > 0)
            m_linhas.setValue(*row, PERC1, percentual(m_linhas.value(*row, DEMP), totalEmp));
        if (totalLiq > 0)
            m_linhas.setValue(*row, PERC2, percentual(m_linhas.value(*row, DLIQ), totalLiq));
        if (pedeNaoProcessado())
            m_linhas.setValue(*row, RP_NAO_PROCESSADO,
                              valorAnexo(campo(QStringLiteral("NPROCESSADA")), parametros().divisor));
    }
}

// Fills the lines of one section whose filter marks them as queried, in ascending order of code.
// Lines that are sums or are written by the special steps have another filter and are left alone.
void TDM_RREO_ANEXO12::preencheSecao(const QString& secao, int tipo, Colunas colunas) {
    QList<AnnexRows::Row*> consultadas;
    for (AnnexRows::Row& row : m_linhas.rows())
        if (row.filtro() == kFiltroSql &&
            row.campos.value(QStringLiteral("TIPO_RELATORIO")).toString() == secao)
            consultadas.append(&row);
    std::stable_sort(
        consultadas.begin(), consultadas.end(),
        [](const AnnexRows::Row* a, const AnnexRows::Row* b) { return a->codigo() < b->codigo(); });
    for (AnnexRows::Row* row : consultadas)
        preencheLinha(*row, tipo, colunas);
}

// Returns a reader that gives a line's amount by column name, or an empty function if the line has
// no statement; both callers turn that into an exception. The first call computes the shared
// totals. A reader served from them points into m_porTabela and is valid until that is reset.
std::function<double(const QString&)> TDM_RREO_ANEXO12::figuras(int tipo, int codigo) {
    if (!m_porTabela)
        calculaPorTabela();
    if (const auto it = m_porTabela->find({tipo, codigo}); it != m_porTabela->end()) {
        const QHash<QString, double>* valores = &it->second;
        // Keys are stored in upper case, hence toUpper(). A column the passes did not sum reads as
        // 0.
        return [valores](const QString& coluna) { return valores->value(coluna.toUpper()); };
    }
    const AnnexStatement statement = TDmMontaAnexo12::GetFiltro(m_run, codigo, tipo);
    if (statement.isEmpty())
        return {};
    std::shared_ptr<dataset::Query> q = abreConsulta(conexao(), statement);
    // The lambda shares ownership of the open query, which stays alive as long as the reader does.
    return [q](const QString& coluna) { return q->fieldByName(coluna).asFloat(); };
}

namespace {

// The line a column L<kind>_<line> of the passes weighs a group in.
std::optional<std::pair<int, int>> linhaDoPeso(const QString& coluna) {
    static const QRegularExpression padrao(QStringLiteral("^L(\\d+)_(\\d+)$"));
    const QRegularExpressionMatch m = padrao.match(coluna);
    if (!m.hasMatch())
        return std::nullopt;
    return std::pair(m.captured(1).toInt(), m.captured(2).toInt());
}

} // namespace

// Every line the passes per table serve, each value summed exactly over the
// groups by their weights, as the line's own statement sums it.
void TDM_RREO_ANEXO12::calculaPorTabela() {
    using anexo8::CondicoesPorPredicado;
    const QList<PassagemAnexo12> passagens = TDmMontaAnexo12::consultasPorTabela(m_run, m_tiposPorTabela);
    // For each record the passes key their rows by (the budget line, the
    // revenue record): the predicates on it alone, each true or false (two
    // conditions), and the tests of the budget lines the passes read, on
    // the distinct values of the columns they name.
    struct DaFicha {
        QStringList colunas;
        std::map<QString, size_t> condicao;
        std::vector<QString> condicoes;
        CondicoesPorPredicado::Combinacoes combinacoes;
        // Returns the position of a condition and registers it the first time it is seen. Passes
        // that share a condition thus share one evaluation.
        size_t indice(const QString& texto) {
            const auto [it, nova] = condicao.try_emplace(texto, condicoes.size());
            if (nova)
                condicoes.push_back(texto);
            return it->second;
        }
    };
    // Keyed by table and alias together, because the condition texts are written with that alias.
    std::map<std::pair<QString, QString>, DaFicha> fichas;
    const auto daFicha = [&](const PassagemAnexo12& p) -> DaFicha& {
        return fichas[{p.tabelaFicha, p.aliasFicha}];
    };
    for (const PassagemAnexo12& p : passagens) {
        if (p.colunasFicha.isEmpty())
            continue;
        DaFicha& f = daFicha(p);
        f.colunas = p.colunasFicha;
        // Both the predicate and its negation are registered because SQL has three outcomes. If
        // neither is true the predicate is NULL, which a single condition could not tell from
        // false.
        for (size_t i = 0; i < p.naFicha.size(); ++i)
            if (p.naFicha[i]) {
                f.indice(p.predicados[qsizetype(i)]);
                f.indice(QStringLiteral("NOT (%1)").arg(p.predicados[qsizetype(i)]));
            }
        if (!p.fichasLidas.isEmpty())
            f.indice(p.fichasLidas);
    }
    // Budget lines are limited to EXTRA = 'N', the same limit as in the query that reads them
    // below. Other records are evaluated without a limit.
    for (auto& [tabela, f] : fichas)
        if (!f.condicoes.empty())
            f.combinacoes = CondicoesPorPredicado::avalia(
                conexao(), tabela.first,
                tabela.first == TDmMontaAnexo12::fichasDasPassagens() ? QStringLiteral("X.EXTRA = 'N'")
                                                                      : QStringLiteral("1 = 1"),
                tabela.second, f.colunas, f.condicoes);
    // Looks up a row's evaluated conditions by the values of its key columns, which start at
    // inicio and must follow the order of f.colunas. An unknown combination stops the run, since
    // guessing would put amounts in the wrong lines.
    const auto combinacao = [&](const DaFicha& f, const dataset::Query& q,
                                int inicio) -> const std::vector<char>& {
        const auto c = f.combinacoes.find(CondicoesPorPredicado::chave(q, inicio, int(f.colunas.size())));
        if (c == f.combinacoes.end())
            throw std::logic_error("annex 12: a record outside the combinations of its columns");
        return c->second;
    };
    // The budget lines each test admits, by number.
    std::map<QString, std::vector<int>> fichasDoTeste;
    const DaFicha* lidas = nullptr;
    for (const PassagemAnexo12& p : passagens)
        if (!p.fichasLidas.isEmpty()) {
            // Creates the entry even if no budget line passes the test, so that at() finds an
            // empty list later. The tests share one record definition, the one lidas points to,
            // and must all be registered there.
            fichasDoTeste[p.fichasLidas];
            lidas = &daFicha(p);
        }
    if (lidas) {
        // FICHA takes position 0, which is why the key columns are read from position 1 on.
        QStringList campos = {QStringLiteral("D.FICHA")};
        for (const QString& c : std::as_const(lidas->colunas))
            campos << QStringLiteral("D.") + c;
        const auto q =
            abreConsulta(conexao(), {QStringLiteral("SELECT ") + campos.join(QStringLiteral(", ")) +
                                         QStringLiteral(" FROM ") + TDmMontaAnexo12::fichasDasPassagens() +
                                         QStringLiteral(" D WHERE D.EXTRA = 'N' ORDER BY D.FICHA"),
                                     {}});
        for (q->first(); !q->eof(); q->next()) {
            const std::vector<char>& c = combinacao(*lidas, *q, 1);
            // Rows arrive ordered by FICHA, so comparing with the last number is enough to drop
            // repeats: 10, 10, 12 is kept as 10, 12.
            for (auto& [teste, numeros] : fichasDoTeste)
                if (c[lidas->condicao.at(teste)] &&
                    (numeros.empty() || numeros.back() != q->field(0).asInteger()))
                    numeros.push_back(q->field(0).asInteger());
        }
    }

    // Exact sums by kind and line, then by column. They become doubles once, at the end, so
    // rounding does not build up over the groups.
    std::map<std::pair<int, int>, QHash<QString, SomaExata>> somas;
    for (const PassagemAnexo12& passagem : passagens) {
        // Touching the entry registers the line even if no group reaches it. It then reads as
        // zero, and figuras does not go on to the line's own statement.
        for (const PassagemAnexo12::Linha& l : passagem.porPredicados)
            somas[{l.tipo, l.codigo}];
        std::vector<AnnexStatement> execucoes;
        if (passagem.fichasLidas.isEmpty()) {
            execucoes.push_back(passagem.consulta);
        } else {
            // The pass runs once for each set of parameters the admitted numbers are split into.
            // The executions add to the same sums, so a line's groups may be spread over them.
            for (const QVariantMap& faixa : anexo8::faixasDeFichas(fichasDoTeste.at(passagem.fichasLidas))) {
                AnnexStatement e = passagem.consulta;
                for (auto it = faixa.cbegin(); it != faixa.cend(); ++it)
                    e.params.insert(it.key(), it.value());
                execucoes.push_back(std::move(e));
            }
        }
        for (const AnnexStatement& execucao : execucoes) {
            const auto q = abreConsulta(conexao(), execucao);
            std::vector<std::pair<std::pair<int, int>, const dataset::Field*>> pesos;
            std::vector<std::pair<QString, const dataset::Field*>> valores;
            std::vector<const dataset::Field*> predicadosDaLinha;
            int primeiraChave = -1;
            // Sorts the columns by name: L<kind>_<line> are weights, CHAVE_ the record's key,
            // PREDICADO_ the tests evaluated by the query, and the rest are amounts. The key
            // columns must stand next to each other, as just the first position is kept.
            for (int i = 0; i < q->fieldCount(); ++i) {
                const dataset::Field& campo = q->field(i);
                const QString nome = campo.name().toUpper();
                if (const auto linha = linhaDoPeso(nome)) {
                    somas[*linha];
                    pesos.emplace_back(*linha, &campo);
                } else if (nome.startsWith(u"CHAVE_")) {
                    if (primeiraChave < 0)
                        primeiraChave = i;
                } else if (nome.startsWith(u"PREDICADO_")) {
                    predicadosDaLinha.push_back(&campo);
                } else {
                    valores.emplace_back(nome, &campo);
                }
            }
            const DaFicha* f = passagem.colunasFicha.isEmpty() ? nullptr : &daFicha(passagem);
            // Truth of each predicate for the current row: 1 true, 0 false, -1 unknown.
            std::vector<signed char> verdade(passagem.naFicha.size(), -1);
            // Each predicate on the budget line alone: its two conditions.
            std::vector<std::pair<size_t, size_t>> naCombinacao(verdade.size());
            for (size_t i = 0; i < verdade.size(); ++i)
                if (passagem.naFicha[i]) {
                    const QString& p = passagem.predicados[qsizetype(i)];
                    naCombinacao[i] = {f->condicao.at(p), f->condicao.at(QStringLiteral("NOT (%1)").arg(p))};
                }
            // Adds each amount of the current row to a line, multiplied by the weight. A weight of
            // 2 counts the group twice, as a statement would that reads the same rows in two
            // branches.
            const auto soma = [&](const std::pair<int, int>& linha, qint64 peso) {
                QHash<QString, SomaExata>& daLinha = somas[linha];
                for (const auto& [coluna, valor] : valores)
                    daLinha[coluna].soma(*valor, peso);
            };
            for (q->first(); !q->eof(); q->next()) {
                for (const auto& [linha, campo] : pesos)
                    if (const qint64 peso = campo->asLargeInt(); peso != 0)
                        soma(linha, peso);
                if (passagem.porPredicados.empty())
                    continue;
                // A pass that marks a predicate as belonging to the record must select its CHAVE_
                // columns, because the answer is then taken from this combination and not from the
                // row.
                const std::vector<char>* naFicha =
                    primeiraChave < 0 ? nullptr : &combinacao(*f, *q, primeiraChave);
                // l counts the PREDICADO_ columns while i runs over all predicates, so the query
                // has to select them in the order of passagem.predicados, leaving out those on the
                // record.
                size_t l = 0;
                for (size_t i = 0; i < verdade.size(); ++i) {
                    if (passagem.naFicha[i]) {
                        const auto [sim, nao] = naCombinacao[i];
                        verdade[i] = (*naFicha)[sim] ? 1 : (*naFicha)[nao] ? 0 : -1;
                    } else {
                        const dataset::Field& p = *predicadosDaLinha.at(l++);
                        verdade[i] = p.isNull() ? -1 : p.asBoolean() ? 1 : 0;
                    }
                }
                // A row counts for the line if its tree is true; false and unknown both leave it
                // out, as a WHERE clause does.
                for (const PassagemAnexo12::Linha& linha : passagem.porPredicados)
                    if (CondicoesPorPredicado::valor(linha.arvore, verdade) == 1)
                        soma({linha.tipo, linha.codigo}, 1);
            }
        }
    }
    // Created after the passes have finished, so an exception on the way leaves the cache empty
    // and not half filled.
    m_porTabela.emplace();
    for (auto& [linha, colunas] : somas) {
        // Derived from the exact sums, before conversion: 1000.00 committed and 750.00 liquidated
        // give 250.00 unprocessed.
        if (linha.first == kTipoDespesa)
            colunas.insert(QStringLiteral("NPROCESSADA"), colunas.value(DEMP).menos(colunas.value(DLIQ)));
        QHash<QString, double>& valores = (*m_porTabela)[linha];
        for (auto it = colunas.cbegin(); it != colunas.cend(); ++it)
            valores.insert(it.key(), it.value().valor());
    }
}

// Fills one queried line with the columns of its section. Stored amounts go through valorAnexo
// with the run's divisor. Percentages against a line's own allocation use the unscaled figures, so
// the divisor's rounding does not touch them.
void TDM_RREO_ANEXO12::preencheLinha(AnnexRows::Row& row, int tipo, Colunas colunas) {
    const auto campo = figuras(tipo, row.codigo());
    if (!campo)
        throw std::logic_error("annex 12 line " + std::to_string(row.codigo()) + " has no statement");
    auto valor = [&](const QString& nome) { return valorAnexo(campo(nome), parametros().divisor); };
    switch (colunas) {
    case Colunas::Receita: {
        m_linhas.setValue(row, DOT_INICIAL, valor(QStringLiteral("VLPREVISTO")));
        m_linhas.setValue(row, DOT_ATUAL, valor(QStringLiteral("VLATUALIZADO")));
        m_linhas.setValue(row, ACUMULADA, valor(QStringLiteral("VLACUMULADO")));
        const double atualizado = campo(QStringLiteral("VLATUALIZADO"));
        // Without a positive forecast the percentage is left unwritten. With 200,000 forecast and
        // 150,000 collected it is 75.00.
        if (atualizado > 0)
            m_linhas.setValue(row, PERC1, percentual(campo(QStringLiteral("VLACUMULADO")), atualizado));
        break;
    }
    case Colunas::DespesaCompleta: {
        for (const QString& c : {DOT_INICIAL, DOT_ATUAL, DEMP, DLIQ, DPAG})
            m_linhas.setValue(row, c, valor(c));
        const double dotacao = campo(DOT_ATUAL);
        if (dotacao > 0) {
            m_linhas.setValue(row, PERC1, percentual(campo(DEMP), dotacao));
            m_linhas.setValue(row, PERC2, percentual(campo(DLIQ), dotacao));
            m_linhas.setValue(row, PERC3, percentual(campo(DPAG), dotacao));
        }
        // The column belongs to the last bimester; in the others it stays unset.
        if (BIMESTRE() == u"6")
            m_linhas.setValue(row, RP_NAO_PROCESSADO, valor(QStringLiteral("NPROCESSADA")));
        break;
    }
    case Colunas::Apuracao:
        for (const QString& c : {DEMP, DLIQ, DPAG})
            m_linhas.setValue(row, c, valor(c));
        break;
    case Colunas::Despesa2019:
    case Colunas::NaoComputada2019: {
        for (const QString& c : {DOT_INICIAL, DOT_ATUAL, DEMP, DLIQ})
            m_linhas.setValue(row, c, valor(c));
        if (colunas == Colunas::Despesa2019) {
            const double dotacao = campo(DOT_ATUAL);
            if (dotacao > 0) {
                m_linhas.setValue(row, PERC1, percentual(campo(DEMP), dotacao));
                m_linhas.setValue(row, PERC2, percentual(campo(DLIQ), dotacao));
            }
        } else {
            // Shares of the total health spending, from the stored amounts.
            if (totalEmp > 0)
                m_linhas.setValue(row, PERC1, percentual(m_linhas.value(row, DEMP), totalEmp));
            if (totalLiq > 0)
                m_linhas.setValue(row, PERC2, percentual(m_linhas.value(row, DLIQ), totalLiq));
        }
        if (pedeNaoProcessado())
            m_linhas.setValue(row, RP_NAO_PROCESSADO, valor(QStringLiteral("NPROCESSADA")));
        break;
    }
    case Colunas::Controle:
        for (const QString& c : {DEMP, DLIQ, DPAG})
            m_linhas.setValue(row, c, valor(c));
        // The balance: opening less what the exercise applied.
        m_linhas.setValue(row, VALOR,
                          valorAnexo(m_linhas.value(row, DOT_INICIAL) - m_linhas.value(row, VALOR_A_PEGAR),
                                     parametros().divisor));
        break;
    }
}

// ---------------------------------------------------------------------------
// Special lines

void TDM_RREO_ANEXO12::CALCULA_LINHAS_ESPECIAIS(int tipo) {
    if (Ano() < 2019 || Ano() > 2025)
        return;
    if (estrutura2019()) {
        const bool nacional = LAYOUT_STN() == u"S" || UF() == u"RO";
        if (tipo == 1)
            nacional ? CALCULA_PERCENTUAL_2019() : CALCULA_PERCENTUAL_2019_ESTADUAL();
        else if (tipo == 2)
            nacional ? CALCULA_DIFERENCA_2019() : CALCULA_DIFERENCA_2019_ESTADUAL();
        return;
    }
    switch (tipo) {
    case 1:
        if (LAYOUT_STN() == u"S")
            CALCULA_MINIMO_ASPS();
        else if (UF() == u"RO")
            CALCULA_MINIMO_ASPS_RO();
        return;
    case 2:
        CALCULA_CONTROLE_PERCENTUAL();
        return;
    case 3:
        CALCULA_RESTOS_CANCELADOS();
        return;
    case 4:
        CALCULA_CONTROLE_RESTOS();
        return;
    default:
        return;
    }
}

TDM_RREO_ANEXO12::ConsultasLinha45 TDM_RREO_ANEXO12::consultasLinha45(int ano, bool ro) {
    // RO counts the minimum's resources of earlier exercises too.
    auto recursos = [ro](QString condicao) {
        return ro ? condicao.replace(QStringLiteral("'1.211%'"), QStringLiteral("'_.211%'"))
                        .replace(QStringLiteral("'1.001%'"), QStringLiteral("'_.001%'"))
                  : condicao;
    };
    const QVariantMap params = {{QStringLiteral("FIM_EXERCICIO"), QDate(ano, 12, 31)},
                                {QStringLiteral("ANO"), ano}};
    const QString condicoes =
        QStringLiteral("WHERE D.EXTRA = 'N' AND EXTRACT(YEAR FROM DESPES.DATAE) = :ANO ") +
        recursos(kRecursosSaude);
    const QString empenhos =
        QStringLiteral("FROM CALCULA_APAGAR(:FIM_EXERCICIO) A INNER JOIN DESDIS D ON D.FICHA = A.FICHA "
                       "INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP ") +
        condicoes;
    const QString caixa =
        QStringLiteral("FROM ORDCAI OD INNER JOIN DESCON_DETALHE D ON D.CONTAD = OD.CONTAD AND "
                       "D.CONTA = OD.CONTA WHERE OD.DTLAN <= :FIM_EXERCICIO ") +
        recursos(kRecursosSaudeCaixa);
    ConsultasLinha45 c;
    c.empenhos = {apagarAgrupado(QStringLiteral(":FIM_EXERCICIO"), condicoes), params};
    // The cash statement has no :ANO, so it gets its own parameter list with the date alone.
    c.caixa = {QStringLiteral("SELECT COALESCE(SUM(OD.CREDI - OD.DEBIT), 0) AS SALDO ") + caixa,
               {{QStringLiteral("FIM_EXERCICIO"), QDate(ano, 12, 31)}}};
    c.naoProcessados = {QStringLiteral("SELECT SUM(COALESCE(A.NPROCESSADO, 0)) AS EMPENHOS ") + empenhos,
                        params};
    c.saldo = {
        QStringLiteral("WITH RECURSIVE APURACAO AS (SELECT COALESCE(SUM(OD.CREDI - OD.DEBIT), 0) AS SALDO, "
                       "0 AS EMPENHOS ") +
            caixa +
            QStringLiteral("UNION ALL SELECT 0 AS SALDO, SUM(COALESCE(A.PROCESSADO, 0)) AS EMPENHOS ") +
            empenhos + QStringLiteral(") SELECT SUM(SALDO - EMPENHOS) AS SALDO FROM APURACAO"),
        params};
    return c;
}

// Line 45: the unprocessed commitments of health's resources left at year
// end beyond what their cash covers. The unprocessed and the processed
// amounts are read at once; the cash less the processed amounts is the
// exact difference, as the engine sums it.
double TDM_RREO_ANEXO12::linha45(bool ro) {
    const ConsultasLinha45 c = consultasLinha45(m_run.dataFim.year(), ro);
    auto e = abreConsulta(conexao(), c.empenhos);
    auto k = abreConsulta(conexao(), c.caixa);
    const double naoProcessados = e->fieldByName(u"NPROCESSADOS").asFloat();
    const double saldo =
        SomaExata::de(k->fieldByName(u"SALDO")).menos(SomaExata::de(e->fieldByName(u"PROCESSADOS"))).valor();
    // With 500 unprocessed, 900 in cash and 600 processed, the cash left is 300 and the line shows
    // 200. If the processed amounts exceed the cash by 100, the balance is -100 and the line shows
    // 600.
    return naoProcessados > saldo ? naoProcessados - saldo : 0;
}

void TDM_RREO_ANEXO12::CALCULA_MINIMO_ASPS() {
    calculaMinimo(false);
}

void TDM_RREO_ANEXO12::CALCULA_MINIMO_ASPS_RO() {
    calculaMinimo(true);
}

// Lines 45 and 49 to 53: the minimum of 15 % of the revenue base or the
// organic law's greater percentage, and how the applied value meets it.
// RO keeps line 49 always and line 50 only above 15 %; the other states
// keep one of them, except MS and QJ, which keep both.
void TDM_RREO_ANEXO12::calculaMinimo(bool ro) {
    if (BIMESTRE() == u"6" && m_linhas.find(45))
        escreve(45, DEMP, valorAnexo(linha45(ro), parametros().divisor));
    SetSomaLinhas(3);

    const double base = RETORNA_VALOR_LINHA(21, ACUMULADA);
    auto descricao50 = [this](double p) {
        if (AnnexRows::Row* row = m_linhas.find(50))
            row->campos.insert(
                QStringLiteral("DESCRICAO"),
                QStringLiteral("Despesa Mínima a ser Aplicada em ASPS (XVII) = (III) x %1% (Lei "
                               "Orgânica Municipal)")
                    .arg(textoPercentual(p)));
    };
    auto remove = [this](int codigo) {
        m_linhas.rows().removeIf([codigo](const AnnexRows::Row& r) { return r.codigo() == codigo; });
    };
    // The organic law can raise the minimum but not lower it: 17 gives 17, while 12 or no value
    // gives 15.
    const double maior = m_indice && *m_indice > 15 ? *m_indice : 15;
    int minimo = 49;
    if (ro) {
        escreve(49, DLIQ, Arredonda(0.15 * base, 2));
        descricao50(maior);
        escreve(50, DLIQ, Arredonda(base * maior / 100, 2));
        if (maior == 15)
            remove(50);
    } else if (UF() == u"MS" || UF() == u"QJ") {
        escreve(49, DLIQ, Arredonda(0.15 * base, 2));
        // Here the stated percentage is used as it stands, with 15 just as the default, and both
        // lines remain.
        const double p = m_indice.value_or(15);
        descricao50(p);
        escreve(50, DLIQ, Arredonda(base * p / 100, 2));
    } else if (!m_indice || *m_indice == 15) {
        escreve(49, DLIQ, Arredonda(0.15 * base, 2));
        remove(50);
    } else {
        // One of the two lines has to go, so that the annex shows a single minimum. It is removed
        // from m_linhas and is therefore not saved either.
        remove(49);
        minimo = 50;
        descricao50(maior);
        escreve(50, DLIQ, Arredonda(base * maior / 100, 2));
    }
    const double diferenca = RETORNA_VALOR_LINHA(48, VALOR_A_PEGAR) - RETORNA_VALOR_LINHA(minimo, DLIQ);
    escreve(51, DLIQ, diferenca);
    if (diferenca < 0)
        escreve(52, DEMP, diferenca);
    const double receita = RETORNA_VALOR_LINHA(21, ACUMULADA);
    // Percentage of the revenue base that was applied, once on the committed and once on the
    // liquidated amount. A base of zero gives 0 and not a division by zero.
    escreve(53, DEMP, receita != 0 ? percentual(RETORNA_VALOR_LINHA(48, DEMP), receita) : 0);
    escreve(53, DLIQ, receita != 0 ? percentual(RETORNA_VALOR_LINHA(48, DLIQ), receita) : 0);
}

// Line VI as the run applies it: committed in the sixth bimester, liquidated otherwise.
double TDM_RREO_ANEXO12::aplicado2019() const {
    return RETORNA_VALOR_LINHA(49, BIMESTRE() == u"6" ? DEMP : DLIQ);
}

void TDM_RREO_ANEXO12::CALCULA_PERCENTUAL_2019() {
    const double valor_divisao = RETORNA_VALOR_LINHA(19, ACUMULADA);
    const double valorTotal = valor_divisao != 0 ? aplicado2019() / valor_divisao * 100 : 0;
    escreve(50, PERC1, Arredonda(valorTotal, 2));
}

// What was applied beyond 15 % of the base, negative if it fell short: 160 on a base of 1,000
// leaves 160 - 150 = 10.
void TDM_RREO_ANEXO12::CALCULA_DIFERENCA_2019() {
    escreve(51, VALOR, Arredonda(aplicado2019() - RETORNA_VALOR_LINHA(19, ACUMULADA) * 15 / 100, 2));
}

// Line VI as the state layouts on the 2019 structure apply it: committed in
// the sixth bimester; otherwise liquidated, with the unprocessed amount
// before 2023. The percentage and the difference read the same value (a
// committed amount already holds the unprocessed one).
double TDM_RREO_ANEXO12::aplicado2019Estadual() const {
    double aplicado = aplicado2019();
    if (BIMESTRE() != u"6" && Ano() < 2023)
        aplicado += RETORNA_VALOR_LINHA(49, RP_NAO_PROCESSADO);
    return aplicado;
}

void TDM_RREO_ANEXO12::CALCULA_PERCENTUAL_2019_ESTADUAL() {
    const double valor_divisao = RETORNA_VALOR_LINHA(19, ACUMULADA);
    const double valorTotal = valor_divisao != 0 ? aplicado2019Estadual() / valor_divisao * 100 : 0;
    escreve(50, PERC1, Arredonda(valorTotal, 2));
}

void TDM_RREO_ANEXO12::CALCULA_DIFERENCA_2019_ESTADUAL() {
    escreve(51, VALOR, Arredonda(aplicado2019Estadual() - RETORNA_VALOR_LINHA(19, ACUMULADA) * 15 / 100, 2));
}

// Line 45 of 2019: the unprocessed health commitments left at year end
// beyond the cash of health's own resources less the processed ones.
void TDM_RREO_ANEXO12::CALCULA_RP_SEM_DISPONIBILIDADE() {
    if (!m_linhas.find(45))
        return;
    // GO's clients measure at the period's end, tell health's resources by
    // the linkage code and leave out element 3.3.90.30.07.
    const bool go = UF() == u"GO";
    const int ano = m_run.dataFim.year();
    const QVariantMap params = {{QStringLiteral("CORTE"), go ? m_run.dataFim : QDate(ano, 12, 31)},
                                {QStringLiteral("ANO"), ano}};
    const QString saudeGO = QStringLiteral("((D.FONGRUPO || D.FONCODIGO || D.VINGRUPO) LIKE '102%')");
    // The GO text refers to DE, the joined DESCON table, so it fits the cash statement and no
    // other; the commitment statement gets its own condition below.
    const QString recursosCaixa =
        go ? QStringLiteral(" AND ((((D.FONGRUPO || D.FONCODIGO || D.VINGRUPO) LIKE '100%') AND DE.EMPRESA = "
                            "(SELECT FIRST 1 EMPRESA FROM DESDIS WHERE FUNCAO = '10')) OR ") +
                 saudeGO + QStringLiteral(") ")
           : QStringLiteral("AND (((D.FONTE_STN LIKE '1.001%') AND (D.TIPO_MSC = 'SD')) OR (D.FONTE_STN LIKE "
                            "'1.211%')) ");
    // Outside GO the cash condition is used again as it is. The alias D stands for the budget line
    // in one statement and for the cash detail in the other, and both are read by the same
    // columns.
    const QString recursos =
        go ? QStringLiteral(" AND (((D.FONGRUPO || D.FONCODIGO || D.VINGRUPO) LIKE '100%') OR ") + saudeGO +
                 QStringLiteral(") AND (DESPES.CATEC NOT LIKE '3.3.90.30.07%') ")
           : recursosCaixa;
    // The unprocessed and the processed amounts are read at once; the cash
    // less the processed amounts is the exact difference, as the engine
    // sums it.
    auto e = abreConsulta(conexao(),
                          {apagarAgrupado(QStringLiteral(":CORTE"),
                                          QStringLiteral("WHERE D.EXTRA = 'N' AND (D.CFPRO LIKE '10%') AND "
                                                         "EXTRACT(YEAR FROM DESPES.DATAE) = :ANO ") +
                                              recursos),
                           params});
    auto k = abreConsulta(
        conexao(),
        {QStringLiteral(
             "SELECT COALESCE(SUM(OD.CREDI - OD.DEBIT), 0) AS TOTAL FROM ORDCAI OD INNER JOIN "
             "DESCON_DETALHE D ON D.CONTAD = OD.CONTAD AND D.CONTA = OD.CONTA INNER JOIN DESCON DE "
             "ON DE.CONTA = D.CONTA WHERE OD.DTLAN <= :CORTE ") +
             recursosCaixa,
         {{QStringLiteral("CORTE"), params.value(QStringLiteral("CORTE"))}}});
    const double saldo =
        SomaExata::de(k->fieldByName(u"TOTAL")).menos(SomaExata::de(e->fieldByName(u"PROCESSADOS"))).valor();
    const double naoProcessados = e->fieldByName(u"NPROCESSADOS").asFloat();
    // For 500 unprocessed: a balance of 600 covers it and gives 0, a balance of 300 gives 200, and
    // a balance of zero or less gives the whole 500. A negative balance does not add to the
    // result, unlike in linha45.
    const double v = naoProcessados <= saldo ? 0 : saldo > 0 ? naoProcessados - saldo : naoProcessados;
    escreve(45, RP_NAO_PROCESSADO, valorAnexo(v, parametros().divisor));
    escreve(45, DEMP, valorAnexo(v, parametros().divisor));
}

void TDM_RREO_ANEXO12::CALCULA_CONTROLE_PERCENTUAL() {
    escreve(54, VALOR, RETORNA_VALOR_LINHA(52, DEMP));
    escreve(55, DOT_INICIAL, m_controles.percentualAnoAnterior);
    escreve(56, DOT_INICIAL, m_controles.percentualAnosAnteriores);
}

// The first stored value of a line of this bimester and layout, 0 without a row.
double TDM_RREO_ANEXO12::valorGuardado(const QString& sql, const QString& coluna) {
    auto q = abreConsulta(
        conexao(),
        {sql, {{QStringLiteral("BIMESTRE"), BIMESTRE()}, {QStringLiteral("LAYOUT"), LAYOUT_STN()}}});
    return q->isEmpty() ? 0 : q->fieldByName(coluna).asFloat();
}

void TDM_RREO_ANEXO12::CALCULA_RESTOS_CANCELADOS() {
    if (parametros().apaga) {
        auto q = abreConsulta(
            conexao(),
            {QStringLiteral("select RP_NAO_PROCESSADO from anexo_rreo_12 where TIPO_RELATORIO = "
                            "'EXECUCAO_RESTOS' AND LAYOUT_STN = :LAYOUT AND BIMESTRE = :BIMESTRE"),
             {{QStringLiteral("BIMESTRE"), BIMESTRE()}, {QStringLiteral("LAYOUT"), LAYOUT_STN()}}});
        double negativos = 0;
        // Adds up just the negative differences: stored values of 50, -20 and -30 give -50.
        // Positive ones do not offset them.
        for (q->first(); !q->eof(); q->next())
            if (const double v = q->fieldByName(u"RP_NAO_PROCESSADO").asFloat(); v < 0)
                negativos += v;
        escreve(63, VALOR, negativos);
    }
    double anterior = m_controles.totalRestosAnoAnterior;
    if (Ano() >= 2022) {
        try {
            anterior = valorGuardado(QStringLiteral("select VALOR from anexo_rreo_12 where CODIGO = 63 AND "
                                                    "LAYOUT_STN = :LAYOUT AND BIMESTRE = :BIMESTRE"),
                                     VALOR);
        } catch (const dataset::DatabaseError&) {
            anterior = 0;
        }
    }
    escreve(64, VALOR, anterior);
    // Both totals are zero or negative sums when they come from the rows, so -300 now against -100
    // before leaves -200.
    escreve(65, VALOR, RETORNA_VALOR_LINHA(63, VALOR) - RETORNA_VALOR_LINHA(64, VALOR));
}

void TDM_RREO_ANEXO12::CALCULA_CONTROLE_RESTOS() {
    const double compensar = RETORNA_VALOR_LINHA(65, VALOR);
    escreve(66, DOT_INICIAL, compensar);
    escreve(66, VALOR, compensar - RETORNA_VALOR_LINHA(66, VALOR_A_PEGAR));
    const double anterior =
        Ano() == 2020 || !_temAnoAnterior
            ? m_controles.restosAnoAnterior
            : valorGuardado(QStringLiteral("select VALOR from anexo_rreo_12 where codigo = 66 and bimestre = "
                                           ":BIMESTRE AND LAYOUT_STN = :LAYOUT"),
                            VALOR);
    escreve(67, DOT_INICIAL, anterior);
    escreve(68, DOT_INICIAL, m_controles.restosAnosAnteriores);
    preencheSecao(QStringLiteral("CONTROLE_RESTOS"), kTipoControleRestos, Colunas::Controle);
}

// ---------------------------------------------------------------------------
// The unpaid-commitment section as keyed in

namespace {

const QString kExecucaoRestos = QStringLiteral("EXECUCAO_RESTOS");

bool daSecaoRestos(const AnnexRows::Row& row) {
    return row.campos.value(QStringLiteral("TIPO_RELATORIO")).toString() == kExecucaoRestos;
}

} // namespace

// Prepares the unpaid-commitment rows for keying in: it renames them for the current exercise,
// sets their amounts to zero and then puts in the one amount that is known from the calculation.
void TDM_RREO_ANEXO12::zeraRegistros() {
    static const QStringList zerados = {DOT_INICIAL,
                                        DOT_ATUAL,
                                        ACUMULADA,
                                        DEMP,
                                        DLIQ,
                                        QStringLiteral("INSCRITOS"),
                                        QStringLiteral("PAGOS"),
                                        QStringLiteral("APAGAR"),
                                        QStringLiteral("CANCELADOS"),
                                        RP_NAO_PROCESSADO};
    for (AnnexRows::Row& row : m_linhas.rows()) {
        if (!daSecaoRestos(row))
            continue;
        const int codigo = row.codigo();
        if (codigo >= 58 && codigo <= 61)
            row.campos.insert(QStringLiteral("DESCRICAO"),
                              QStringLiteral("Empenhos de %1 ").arg(Ano() - (codigo - 58)));
        else if (codigo == 62)
            row.campos.insert(QStringLiteral("DESCRICAO"),
                              QStringLiteral("Empenhos de %1 e anteriores ").arg(Ano() - 4));
        for (const QString& coluna : zerados)
            m_linhas.setValue(row, coluna, 0);
    }
    localizaRestos();
}

void TDM_RREO_ANEXO12::localizaRestos() {
    escreve(58, DLIQ, RETORNA_VALOR_LINHA(45, DEMP));
}

// Works out the derived columns from the keyed ones. With a minimum of 100, 120 applied, 50
// registered, 10 of it without funds and 40 cancelled: beyond the minimum 20, considered in the
// limit 50 - (10 + 20) = 20, difference (10 + 20) - 40 = -10. Empty cells count as 0.
void TDM_RREO_ANEXO12::calculaCampos() {
    const auto valor = [&](const AnnexRows::Row& row, const QString& coluna) {
        const double v = m_linhas.value(row, coluna);
        return std::isnan(v) ? 0.0 : v;
    };
    for (AnnexRows::Row& row : m_linhas.rows()) {
        if (!daSecaoRestos(row))
            continue;
        const double acumulada = std::max(Arredonda(valor(row, DOT_ATUAL) - valor(row, DOT_INICIAL), 2), 0.0);
        const double liquidada = valor(row, DLIQ);
        m_linhas.setValue(row, ACUMULADA, acumulada);
        m_linhas.setValue(row, QStringLiteral("INSCRITOS"),
                          std::max(Arredonda(valor(row, DEMP) - (liquidada + acumulada), 2), 0.0));
        // Not held at zero like the two columns before it, because the negative values are what
        // the cancelled-commitment total adds up.
        m_linhas.setValue(row, RP_NAO_PROCESSADO,
                          Arredonda(liquidada + acumulada - valor(row, QStringLiteral("CANCELADOS")), 2));
    }
}

// Recalculates the control of cancelled commitments from the rows in memory. It does not save
// them, and the derived columns must be up to date, so calculaCampos belongs before it.
bool TDM_RREO_ANEXO12::calculaTotalRestosNegativos() {
    return executa([&] {
        if (const auto bloqueio = PREPARA_CALCULO()) {
            bloqueia(*bloqueio);
            return;
        }
        double negativos = 0;
        for (const AnnexRows::Row& row : m_linhas.rows()) {
            if (!daSecaoRestos(row))
                continue;
            // NaN compares as false here, so a row without a value is passed over.
            if (const double v = m_linhas.value(row, RP_NAO_PROCESSADO); v < 0)
                negativos += v;
        }
        escreve(63, VALOR, Arredonda(negativos, 2));
        // Just the lines of the cancelled-commitment control are queried in this path, so the
        // shared passes are narrowed to that kind and the cached totals dropped.
        m_tiposPorTabela = {kTipoControleRestos};
        m_porTabela.reset();
        CALCULA_RESTOS_CANCELADOS();
        CALCULA_CONTROLE_RESTOS();
    });
}

void TDM_RREO_ANEXO12::formataCds() {
    for (const QString& coluna : m_linhas.valueColumns())
        m_formatos.insert(coluna, QStringLiteral("#,###,##0.00"));
}

void TDM_RREO_ANEXO12::SALVA_ANEXO() {
    // Joins the run's transaction: the delete and the inserts commit together.
    salvaPeriodo(conexao(), {}, kTabela, m_linhas);
}

} // namespace zuvera::fiscal::rreo
