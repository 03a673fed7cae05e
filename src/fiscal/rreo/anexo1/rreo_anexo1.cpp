/*
 * Fills and stores the rows of the budget balance for one bimester. CALCULA_ANEXO1 drives the run:
 * it prepares m_run, rebuilds m_linhas, fills each section from queries and then applies that
 * section's sum steps before going on to the next. Queried lines follow one of two paths into
 * COPIA_VALORES: the SP form opens a statement per line, while the other forms collect the figures
 * of a whole kind in m_porTabela first. Totals, deficit and surplus are then worked out from the
 * cells already in m_linhas, so the order of sections and steps decides what each of them can see.
 */
#include "fiscal/rreo/anexo1/rreo_anexo1.h"

#include "data/funcoes.h"
#include "fiscal/annex_store.h"
#include "fiscal/rreo/anexo1/regras.h"
#include "fiscal/soma_exata.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/field.h"
#include "platform/dataset/query.h"
#include "platform/report/row_source.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace zuvera::fiscal::rreo {

using namespace anexo1;

namespace {

const QString kTabela = QStringLiteral("ANEXO_RREO_01");

const QString DOT_INICIAL = QStringLiteral("DOT_INICIAL");
const QString DOT_ATUAL = QStringLiteral("DOT_ATUAL");
const QString PERIODO = QStringLiteral("PERIODO");
const QString ACUMULADA = QStringLiteral("ACUMULADA");
const QString PERC1 = QStringLiteral("PERC1");
const QString PERC2 = QStringLiteral("PERC2");
const QString AREALIZAR = QStringLiteral("AREALIZAR");
const QString DEMP_BIM = QStringLiteral("DEMP_BIM");
const QString DEMP_ACUMULADA = QStringLiteral("DEMP_ACUMULADA");
const QString SALDO_EMP = QStringLiteral("SALDO_EMP");
const QString DLIQ_BIM = QStringLiteral("DLIQ_BIM");
const QString DLIQ_ACUMULADA = QStringLiteral("DLIQ_ACUMULADA");
const QString DLIQ_SALDO = QStringLiteral("DLIQ_SALDO");
const QString DPAG_ACUMULADA = QStringLiteral("DPAG_ACUMULADA");
const QString RP_NAO_PROCESSADO = QStringLiteral("RP_NAO_PROCESSADO");

// PERC1 and PERC2 are left out because percentages cannot be added; FAZ_SOMA works them out again
// from the summed amounts.
const QStringList kColunasReceita = {DOT_INICIAL, DOT_ATUAL, PERIODO, ACUMULADA, AREALIZAR};
// SALDO_EMP and DLIQ_SALDO can be summed like the amounts: each is a difference, and the sum of
// differences equals the difference of the sums.
const QStringList kColunasDespesa = {DOT_INICIAL, DOT_ATUAL,        DEMP_BIM,       DEMP_ACUMULADA,
                                     DLIQ_BIM,    DLIQ_ACUMULADA,   DPAG_ACUMULADA, SALDO_EMP,
                                     DLIQ_SALDO,  RP_NAO_PROCESSADO};

// b/a in percent, 0 when either is 0.
double percentual(double parte, double todo) {
    // For example, 25 of 200 gives 12.5. Testing the whole for zero avoids the division; a
    // negative whole still gives a percentage here, unlike in COPIA_VALORES, which wants it above
    // zero.
    return parte != 0 && todo != 0 ? Arredonda(parte / todo * 100, 2) : 0;
}

// "L_82": a flag of the line that takes the row's group ("L" and the line);
// any other name is a value of the group (and line 0).
std::pair<QString, int> colunaELinha(const QString& campo) {
    const qsizetype i = campo.lastIndexOf(u'_');
    bool numero = false;
    const int codigo = i > 0 ? campo.mid(i + 1).toInt(&numero) : 0;
    return numero ? std::pair(campo.left(i), codigo) : std::pair(campo, 0);
}

} // namespace

TDM_RREO_ANEXO1::TDM_RREO_ANEXO1(dataset::Connection& Conn, ParametrosPeriodo parametros,
                                 AnnexContext contexto)
    : ModuloAnexo({Relatorio::RREO, 1}, Periodicidade::Bimestral, Conn, std::move(parametros),
                  std::move(contexto))
    , m_linhas(TdmMontaAnexo1::novasLinhas()) {
    // An empty code is refused as well as a longer one. The same letter later selects the rows
    // that apagaPeriodo deletes.
    if (LAYOUT_STN().size() != 1)
        throw ParametroInvalido(
            QStringLiteral("Layout inválido: \"%1\". Informe uma letra (S para o layout nacional).")
                .arg(LAYOUT_STN()));
}

TDM_RREO_ANEXO1::~TDM_RREO_ANEXO1() = default;

// PREPARA_CALCULO must run first because the choice of lines reads m_run. Printing comes last
// because IMPRIMIR works from the stored rows and not from m_linhas.
bool TDM_RREO_ANEXO1::CALCULA_ANEXO1(bool COM_IMPRESSAO, bool NAO_SALVA) {
    return executa([&] {
        PREPARA_CALCULO();
        // Each run starts from new rows, since some cells are written only under a condition (the
        // percentages, RP_NAO_PROCESSADO, deficit and surplus) and would otherwise keep the
        // figures of the previous run.
        m_linhas = TdmMontaAnexo1::novasLinhas();
        TdmMontaAnexo1::SetLinhasRelatorio(m_run, m_linhas);
        CALCULA_LINHAS();
        // The period's old rows go in the same transaction as the new ones.
        if (!NAO_SALVA)
            salva(apagaPeriodo(), kTabela, m_linhas);
        if (COM_IMPRESSAO)
            IMPRIMIR();
    });
}

void TDM_RREO_ANEXO1::PREPARA_CALCULO() {
    // Starting from an empty run also clears the two intra flags of an earlier calculation.
    m_run = Anexo1Run{};
    m_run.ano = Ano();
    m_run.layout = LAYOUT_STN();
    m_run.uf = UF();
    m_run.bimestre = BIMESTRE();
    // Without a valid start date the period begins on 1 January of the exercise; the end date is
    // taken as given.
    m_run.dataIni = parametros().dataIni.isValid() ? parametros().dataIni : QDate(Ano(), 1, 1);
    m_run.dataFim = parametros().dataFim;
    // The check of year, layout and state comes before the queries below, so a refused combination
    // does not reach them.
    TdmMontaAnexo1::janela().exige(m_run.ano, m_run.layout, m_run.uf);
    // Tells only whether the statement finds a row; FIRST 1 keeps the database from returning more
    // than that needs.
    auto existe = [this](const char* sql) {
        dataset::Query q(conexao());
        q.setSql(QString::fromLatin1(sql));
        q.open();
        return !q.isEmpty();
    };
    // forma() is asked of m_run, so its fields have to be set by now. For SP the flag is false,
    // and the short circuit below skips both queries as well as the intra sections.
    const bool intra = m_run.forma() != FormaAnexo1::SP;
    m_run.temReceitaIntra =
        intra && existe("SELECT FIRST 1 TOTOR FROM RECDIS WHERE CODRE LIKE '7%' OR CODRE LIKE '8%'");
    m_run.temDespesaIntra =
        intra && existe("SELECT FIRST 1 DOTAC FROM DESDIS WHERE COALESCE(CATEC_STN, CATEC) LIKE '_._.91%'");
}

// Rows of the same bimester under another layout are kept. The condition names no year because the
// connection belongs to a single exercise.
AnnexStatement TDM_RREO_ANEXO1::apagaPeriodo() const {
    return {QStringLiteral("DELETE FROM ANEXO_RREO_01 WHERE BIMESTRE = :BIMESTRE AND LAYOUT_STN = :LAYOUT"),
            {{QStringLiteral("BIMESTRE"), BIMESTRE()}, {QStringLiteral("LAYOUT"), LAYOUT_STN()}}};
}

// Reads a cell for arithmetic: a line absent from the layout and a cell holding NaN both count as
// 0, so neither has to be handled in the balance formulas.
double TDM_RREO_ANEXO1::RETORNA_VALOR_LINHA(int codigo, const QString& coluna) const {
    const AnnexRows::Row* row = m_linhas.find(codigo);
    if (!row)
        return 0;
    const double v = m_linhas.value(*row, coluna);
    return std::isnan(v) ? 0 : v;
}

// A code absent from the rows is ignored, which lets the callers name lines that only some layouts
// have. NaN skips the rounding and is stored as it is, so kValorNulo can be written through here
// too.
void TDM_RREO_ANEXO1::escreve(int codigo, const QString& coluna, double valor) {
    if (AnnexRows::Row* row = m_linhas.find(codigo))
        m_linhas.setValue(*row, coluna, std::isnan(valor) ? valor : Arredonda(valor, 2));
}

void TDM_RREO_ANEXO1::CALCULA_LINHAS() {
    // Both caches belong to one run. If they stayed filled, preencheSecao would take the kind as
    // already calculated and copy the figures of the earlier period.
    m_porTabela.clear();
    m_tiposCalculados.clear();
    // Revenue goes before expense, and each section is summed before the next is filled, so the
    // steps of a later section can read the totals of the earlier ones.
    for (const int secao : {kSecaoReceita, kSecaoDespesa, kSecaoReceitaIntra, kSecaoDespesaIntra}) {
        // The intra sections exist only when the database holds such data.
        if ((secao == kSecaoReceitaIntra && !m_run.temReceitaIntra) ||
            (secao == kSecaoDespesaIntra && !m_run.temDespesaIntra))
            continue;
        preencheSecao(secao);
        SetSomaLinhas(secao);
    }
}

// Fills the rows of one section that are marked kFiltroSql; the others get their values from the
// sum steps. Ordinary and intra sections of the same side share one kind.
void TDM_RREO_ANEXO1::preencheSecao(int secao) {
    const QString nome = TdmMontaAnexo1::nomeSecao(secao);
    const int tipo = secao == kSecaoReceita || secao == kSecaoReceitaIntra ? kTipoReceita : kTipoDespesa;
    // The pointers refer to elements of m_linhas.rows(), so no row may be added or removed until
    // the loops below are done.
    QList<AnnexRows::Row*> consultadas;
    for (AnnexRows::Row& row : m_linhas.rows())
        if (row.filtro() == kFiltroSql &&
            row.campos.value(QStringLiteral("TIPO_RELATORIO")).toString() == nome)
            consultadas.append(&row);
    std::stable_sort(
        consultadas.begin(), consultadas.end(),
        [](const AnnexRows::Row* a, const AnnexRows::Row* b) { return a->codigo() < b->codigo(); });
    // SP's lines read the ledger, each by its own statement.
    if (m_run.forma() == FormaAnexo1::SP) {
        for (AnnexRows::Row* row : consultadas) {
            auto dados = abreConsulta(conexao(), TdmMontaAnexo1::GetFiltro(m_run, row->codigo(), tipo));
            COPIA_VALORES(
                *row, [&dados](const QString& coluna) { return dados->fieldByName(coluna).asFloat(); }, tipo);
        }
        return;
    }
    // One calculation covers both sections of the kind, so the intra section finds its figures
    // ready and runs no queries of its own.
    if (!m_tiposCalculados.contains(tipo))
        calculaPorTabela(tipo);
    for (AnnexRows::Row* row : consultadas) {
        // A line for which the passes found nothing gets an empty hash here, and value() then
        // returns 0 for each column, so its cells are written as zeros.
        const QHash<QString, double>& valores = m_porTabela[{tipo, row->codigo()}];
        COPIA_VALORES(
            *row, [&valores](const QString& coluna) { return valores.value(coluna); }, tipo);
    }
}

// Every queried line of the kind, in each of its sections, from the passes
// per table: each line's columns summed exactly over the passes, as its own
// statement sums them.
void TDM_RREO_ANEXO1::calculaPorTabela(int tipo) {
    m_tiposCalculados.append(tipo);
    const QStringList secoes = tipo == kTipoReceita
                                   ? QStringList{TdmMontaAnexo1::nomeSecao(kSecaoReceita),
                                                 TdmMontaAnexo1::nomeSecao(kSecaoReceitaIntra)}
                                   : QStringList{TdmMontaAnexo1::nomeSecao(kSecaoDespesa),
                                                 TdmMontaAnexo1::nomeSecao(kSecaoDespesaIntra)};
    // Each code is taken once even if several rows carry it; the rows share the result through
    // m_porTabela.
    QList<int> codigos;
    for (const AnnexRows::Row& row : m_linhas.rows())
        if (row.filtro() == kFiltroSql &&
            secoes.contains(row.campos.value(QStringLiteral("TIPO_RELATORIO")).toString()) &&
            !codigos.contains(row.codigo()))
            codigos.append(row.codigo());
    std::sort(codigos.begin(), codigos.end());
    // Amounts stay in SomaExata until all passes are added and become double only at the end, so
    // the order of rows and tables does not shift the cents.
    std::map<int, QHash<QString, SomaExata>> somas;
    if (tipo == kTipoReceita && !codigos.isEmpty()) {
        const auto todas = regrasReceita(m_run);
        std::map<int, RegraReceita> regras;
        for (const int codigo : codigos) {
            // A queried line without a rule stops the calculation; otherwise it would appear in
            // the report as a plain zero.
            const auto it = todas.find(codigo);
            if (it == todas.end())
                throw std::invalid_argument("annex 1 line " + std::to_string(codigo) +
                                            " has no revenue rule");
            regras.emplace(codigo, it->second);
        }
        somas = somaReceitas(conexao(), regras, m_run.dataIni, m_run.dataFim);
    }
    // Stays empty for revenue, whose sums are complete by now, so the statement loop below then
    // does nothing.
    QList<AnnexStatement> consultas;
    if (tipo == kTipoDespesa && !codigos.isEmpty()) {
        consultas = TdmMontaAnexo1::consultasPorTabela(m_run, codigos, tipo);
        // The tables read by budget line and class, the lines' conditions
        // tested here; the statements where a condition is not read.
        const auto todas = condicoesDespesa(m_run);
        std::map<int, QString> condicoes;
        for (const int codigo : codigos)
            condicoes.emplace(codigo, todas.at(codigo));
        // An empty result means the conditions could not be tested in memory, and the statements
        // prepared above are run. When there is a result they must be cleared, or each amount
        // would be counted twice.
        if (auto despesas = somaDespesas(conexao(), condicoes, m_run.dataIni, m_run.dataFim)) {
            somas = std::move(*despesas);
            consultas.clear();
        }
    }
    for (const AnnexStatement& consulta : consultas) {
        const auto q = abreConsulta(conexao(), consulta);
        // The group's values and the lines that take them.
        struct Campo {
            const dataset::Field* campo;
            QString coluna;
            int codigo;
        };
        // The field pointers follow the cursor of q, so the columns are sorted into flags and
        // values once and then read again for each record.
        std::vector<Campo> valores, linhas;
        for (int i = 0; i < q->fieldCount(); ++i) {
            const dataset::Field& campo = q->field(i);
            const auto [coluna, codigo] = colunaELinha(campo.name().toUpper());
            (codigo && coluna == u"L" ? linhas : valores).push_back({&campo, coluna, codigo});
        }
        // One record can feed several lines: with L_82 and L_85 at 1 and DEMP_BIM at 100, both
        // lines gain 100 in DEMP_BIM. A flag other than 1 adds nothing.
        for (q->first(); !q->eof(); q->next()) {
            for (const Campo& l : linhas)
                if (l.campo->asInteger() == 1)
                    for (const Campo& v : valores)
                        somas[l.codigo][v.coluna].soma(*v.campo);
        }
    }
    for (auto& [codigo, colunas] : somas) {
        QHash<QString, double>& valores = m_porTabela[{tipo, codigo}];
        // The commitments still to liquidate at the end of the exercise.
        if (tipo == kTipoDespesa) {
            // Committed less liquidated, for example 500 - 420 = 80. The subtraction is done on
            // the exact sums and before the copy loop, which then carries NPROCESSADA along with
            // the other columns; COPIA_VALORES uses it only in bimester 6.
            SomaExata naoProcessada = colunas.value(DEMP_ACUMULADA);
            naoProcessada.soma(colunas.value(DLIQ_ACUMULADA), -1);
            colunas.insert(QStringLiteral("NPROCESSADA"), naoProcessada);
        }
        for (auto it = colunas.cbegin(); it != colunas.cend(); ++it)
            valores.insert(it.key(), it.value().valor());
    }
}

// Turns the raw figures of one line into its cells. The callback hides where they come from, an
// open query or the hash of the line, and poe passes each amount through valorAnexo with the
// divisor of the period.
void TDM_RREO_ANEXO1::COPIA_VALORES(AnnexRows::Row& row, const std::function<double(const QString&)>& bruto,
                                    int tipo) {
    const int divisor = parametros().divisor;
    auto poe = [&](const QString& coluna, double valor) {
        m_linhas.setValue(row, coluna, valorAnexo(valor, divisor));
    };
    if (m_run.forma() == FormaAnexo1::SP) {
        // The ledger statements give every column already; the credits of
        // the period go to DEMP_BIM and what is still to pay to DLIQ_BIM.
        using Copia = QList<std::pair<QString, QString>>;
        // Each pair is the column of the row followed by the column of the statement. No
        // percentages are written for SP, and FAZ_SOMA leaves them out for its totals too.
        const Copia colunas = tipo == kTipoReceita ? Copia{{DOT_INICIAL, DOT_INICIAL},
                                                           {DOT_ATUAL, DOT_ATUAL},
                                                           {PERIODO, QStringLiteral("PREVISTA")},
                                                           {ACUMULADA, QStringLiteral("REALIZADA")},
                                                           {AREALIZAR, QStringLiteral("SALDO")}}
                                                   : Copia{{DOT_INICIAL, DOT_INICIAL},
                                                           {DEMP_BIM, QStringLiteral("CREDITO")},
                                                           {DOT_ATUAL, DOT_ATUAL},
                                                           {DEMP_ACUMULADA, QStringLiteral("EMPENHADO")},
                                                           {DLIQ_ACUMULADA, QStringLiteral("LIQUIDADO")},
                                                           {DPAG_ACUMULADA, QStringLiteral("PAGO")},
                                                           {SALDO_EMP, QStringLiteral("SALDO_EMPENHAR")},
                                                           {DLIQ_SALDO, QStringLiteral("SALDO_LIQUIDAR")},
                                                           {DLIQ_BIM, QStringLiteral("SALDO_PAGAR")}};
        for (const auto& [linha, consulta] : colunas)
            poe(linha, bruto(consulta));
        return;
    }
    if (tipo == kTipoReceita) {
        const double atualizado = bruto(QStringLiteral("VLATUALIZADO"));
        const double periodo = bruto(QStringLiteral("VLPERIODO"));
        const double acumulado = bruto(QStringLiteral("VLACUMULADO"));
        poe(DOT_INICIAL, bruto(QStringLiteral("VLPREVISTO")));
        poe(DOT_ATUAL, atualizado);
        poe(PERIODO, periodo);
        poe(ACUMULADA, acumulado);
        // Percentages come from the raw amounts and skip poe, since the divisor must not reduce
        // them: 50 of 200 is 25 in any unit. With an updated forecast of zero or less, both cells
        // stay as the new row had them.
        if (atualizado > 0) {
            m_linhas.setValue(row, PERC1, Arredonda(periodo / atualizado * 100, 2));
            m_linhas.setValue(row, PERC2, Arredonda(acumulado / atualizado * 100, 2));
        }
        // The difference is taken before scaling, not from two cells already scaled. It turns
        // negative when more was collected than forecast: 1000 - 1200 = -200.
        poe(AREALIZAR, atualizado - acumulado);
        return;
    }
    for (const QString& c :
         {DOT_INICIAL, DOT_ATUAL, DEMP_BIM, DEMP_ACUMULADA, DLIQ_BIM, DLIQ_ACUMULADA, DPAG_ACUMULADA})
        poe(c, bruto(c));
    // Both balances start from the updated budget: with 1000 budgeted, 700 committed and 550
    // liquidated, SALDO_EMP is 300 and DLIQ_SALDO is 450.
    poe(SALDO_EMP, bruto(DOT_ATUAL) - bruto(DEMP_ACUMULADA));
    poe(DLIQ_SALDO, bruto(DOT_ATUAL) - bruto(DLIQ_ACUMULADA));
    // In the other bimesters the cell is not touched and keeps what the new row had.
    if (BIMESTRE() == u"6")
        poe(RP_NAO_PROCESSADO, bruto(QStringLiteral("NPROCESSADA")));
}

void TDM_RREO_ANEXO1::SetSomaLinhas(int tipoRelatorio) {
    // The steps run in the order of the list, and that order matters: a total reads cells that
    // earlier steps wrote. The balance and adjustment steps take no code or formula from the step;
    // they find their lines themselves.
    for (const PassoSoma& p : TdmMontaAnexo1::SetSomaLinhas(m_run, tipoRelatorio)) {
        switch (p.rotina) {
        case PassoSoma::FAZ_SOMA:
            FAZ_SOMA(p.codigo, p.formula);
            break;
        case PassoSoma::FAZ_SOMA_DESPESA:
            FAZ_SOMA_DESPESA(p.codigo, p.formula);
            break;
        case PassoSoma::FAZ_SOMA_OUTROS_SQL:
            FAZ_SOMA_OUTROS_SQL(p.codigo);
            break;
        case PassoSoma::SUPERAVIT_DEFICIT:
            SUPERAVIT_DEFICIT();
            break;
        case PassoSoma::AJUSTA_CAMPOS:
            AJUSTA_CAMPOS();
            break;
        case PassoSoma::SUPERAVIT_DEFICIT_SP:
            SUPERAVIT_DEFICIT_AUDESP();
            break;
        case PassoSoma::AJUSTA_CAMPOS_SP:
            AJUSTA_CAMPOS_AUDESP();
            break;
        }
    }
}

void TDM_RREO_ANEXO1::FAZ_SOMA(int CODIGO_SOMA, const QString& CODIGO_SQL) {
    AnnexRows::Row* row = m_linhas.find(CODIGO_SOMA);
    if (!row)
        return;
    m_linhas.soma(CODIGO_SOMA, CODIGO_SQL, kColunasReceita);
    // The national total with the deficit counts the deficit as collected.
    if (m_run.layout == u"S" && CODIGO_SOMA == 76)
        escreve(76, AREALIZAR, RETORNA_VALOR_LINHA(76, AREALIZAR) - RETORNA_VALOR_LINHA(75, ACUMULADA));
    if (m_run.forma() != FormaAnexo1::SP) {
        // Worked out from the sums just made: lines with 10 of 100 and 30 of 100 give 40 of 200,
        // that is 20 percent, where adding their percentages would give 40.
        const double atual = RETORNA_VALOR_LINHA(CODIGO_SOMA, DOT_ATUAL);
        m_linhas.setValue(*row, PERC1, percentual(RETORNA_VALOR_LINHA(CODIGO_SOMA, PERIODO), atual));
        m_linhas.setValue(*row, PERC2, percentual(RETORNA_VALOR_LINHA(CODIGO_SOMA, ACUMULADA), atual));
    }
}

void TDM_RREO_ANEXO1::FAZ_SOMA_DESPESA(int CODIGO_SOMA, const QString& CODIGO_SQL) {
    m_linhas.soma(CODIGO_SOMA, CODIGO_SQL, kColunasDespesa);
}

// The surplus of earlier exercises used for additional credits: the
// ledger's balance of the account up to the end of the period.
void TDM_RREO_ANEXO1::FAZ_SOMA_OUTROS_SQL(int CODIGO_SOMA) {
    if (CODIGO_SOMA != 79 || !m_linhas.find(79))
        return;
    dataset::Query q(conexao());
    // There is no lower date limit, so entries from before the period count as well. SUM over no
    // rows is null, which COALESCE turns into 0.
    q.setSql(QStringLiteral("SELECT COALESCE(SUM(DEBIT - CREDI), 0) AS SALDO FROM CONDIA_OXB "
                            "WHERE IE < 33 AND BALCO LIKE '522130100%' AND DATAE <= :DATA_FIM"));
    q.paramByName(u"DATA_FIM").setValue(m_run.dataFim);
    q.open();
    const double saldo = valorAnexo(q.fieldByName(u"SALDO").asFloat(), parametros().divisor);
    // The same balance fills the updated forecast and the amount collected; the remaining revenue
    // columns are blanked.
    escreve(79, DOT_ATUAL, saldo);
    escreve(79, ACUMULADA, saldo);
    for (const QString& c : {DOT_INICIAL, PERIODO, PERC1, PERC2, AREALIZAR})
        escreve(79, c, kValorNulo);
}

// Writes either the deficit or the surplus, whichever brings the smaller side up to the larger,
// and needs both totals summed beforehand. If the layout lacks one of the total lines, nothing is
// written.
void TDM_RREO_ANEXO1::SUPERAVIT_DEFICIT() {
    const LinhasEquilibrio e = TdmMontaAnexo1::equilibrio(m_run);
    if (!m_linhas.find(e.receitaTotal) || !m_linhas.find(e.despesaTotal))
        return;
    const double receita = RETORNA_VALOR_LINHA(e.receitaTotal, ACUMULADA);
    // Committed expense closes the exercise; before, liquidated expense.
    const QString medida = BIMESTRE() == u"6" ? DEMP_ACUMULADA : DLIQ_ACUMULADA;
    const double despesa = RETORNA_VALOR_LINHA(e.despesaTotal, medida);
    // With 900 collected and 1000 spent, the deficit line gets 100 in ACUMULADA, and the return
    // keeps the surplus line from being filled too.
    if (despesa > receita) {
        escreve(e.deficit, ACUMULADA, despesa - receita);
        return;
    }
    // Each stage of expense has its own surplus: 1000 collected against 950 committed, 800
    // liquidated and 700 paid gives 50, 200 and 300. A stage that equals or exceeds the revenue is
    // not written, which can happen to the committed column before the last bimester.
    for (const QString& c : {DEMP_ACUMULADA, DLIQ_ACUMULADA, DPAG_ACUMULADA})
        if (const double v = RETORNA_VALOR_LINHA(e.despesaTotal, c); v < receita)
            escreve(e.superavit, c, receita - v);
}

// SP balances by the liquidated expense in every bimester.
void TDM_RREO_ANEXO1::SUPERAVIT_DEFICIT_AUDESP() {
    if (!m_linhas.find(20) || !m_linhas.find(35))
        return;
    const double receita = RETORNA_VALOR_LINHA(20, ACUMULADA);
    const double despesa = RETORNA_VALOR_LINHA(35, DLIQ_ACUMULADA);
    if (despesa > receita)
        escreve(21, ACUMULADA, despesa - receita);
    else
        escreve(36, DLIQ_ACUMULADA, receita - despesa);
}

void TDM_RREO_ANEXO1::AJUSTA_CAMPOS_AUDESP() {
    // Blanks the cells that have no meaning in these lines. The two that SUPERAVIT_DEFICIT_AUDESP
    // writes, ACUMULADA in 21 and DLIQ_ACUMULADA in 36, are not listed and must stay out, or the
    // balance would be erased.
    const QList<std::pair<int, QStringList>> vazias = {
        {21, {DOT_INICIAL, DOT_ATUAL, PERIODO, AREALIZAR}},
        {31, {DEMP_ACUMULADA, DLIQ_ACUMULADA, DPAG_ACUMULADA, SALDO_EMP, DLIQ_SALDO, DLIQ_BIM}},
        {36,
         {DOT_INICIAL, DOT_ATUAL, DEMP_BIM, SALDO_EMP, DLIQ_BIM, DLIQ_SALDO, DPAG_ACUMULADA, DEMP_ACUMULADA}},
    };
    for (const auto& [codigo, colunas] : vazias)
        for (const QString& c : colunas)
            escreve(codigo, c, kValorNulo);
}

void TDM_RREO_ANEXO1::AJUSTA_CAMPOS() {
    const LinhasEquilibrio e = TdmMontaAnexo1::equilibrio(m_run);
    // The deficit line keeps ACUMULADA and the surplus line its three accumulated columns, the
    // cells SUPERAVIT_DEFICIT fills. Codes the layout does not have are skipped by escreve, so one
    // table serves all the layouts that come here.
    const QList<std::pair<int, QStringList>> vazias = {
        {e.deficit, {DOT_INICIAL, DOT_ATUAL, PERIODO, PERC1, PERC2, AREALIZAR}},
        {77, {PERIODO, PERC1, PERC2, AREALIZAR}},
        {78, {PERIODO, ACUMULADA, PERC1, PERC2, AREALIZAR}},
        {e.superavit, {DOT_INICIAL, DOT_ATUAL, DEMP_BIM, SALDO_EMP, DLIQ_BIM, DLIQ_SALDO, RP_NAO_PROCESSADO}},
        {e.totalSuperavit, {SALDO_EMP, DLIQ_SALDO}},
        {e.reservaRpps,
         {DEMP_BIM, DEMP_ACUMULADA, DLIQ_BIM, DLIQ_ACUMULADA, DPAG_ACUMULADA, RP_NAO_PROCESSADO}},
    };
    for (const auto& [codigo, colunas] : vazias)
        for (const QString& c : colunas)
            escreve(codigo, c, kValorNulo);
}

} // namespace zuvera::fiscal::rreo
