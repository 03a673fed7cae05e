/*
 * Computes the lines of the ANEXO_RREO_04 table for one bimester, then optionally stores and
 * prints them. A run first checks its preconditions and fills m_run, then gathers figures in
 * batches into maps keyed by plan, section and line code. After that it rebuilds the rows once per
 * plan and fills them section by section, from the maps where a line was batched and from a query
 * of its own otherwise. Previous-exercise columns come from a second connection or, when that
 * cannot be read, from typed rows in the same table. m_run, _temAnoAnterior and the maps are
 * shared state, so preparation must precede batching, and batching must precede filling.
 */
#include "fiscal/rreo/anexo4/rreo_anexo4.h"

#include "data/funcoes.h"
#include "fiscal/annex_store.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"
#include "platform/report/report_layout.h"
#include "platform/report/row_source.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace zuvera::fiscal::rreo {

namespace {

// The delete and the typed-row queries spell this table name out in their SQL, so a change here
// must be repeated there.
const QString kTabela = QStringLiteral("ANEXO_RREO_04");
// Gives day, month and year with leading zeros, so 30 April 2021 becomes 30.04.2021.
const QString kFormatoData = QStringLiteral("dd.MM.yyyy");

// Decides whether a row belongs to a section by comparing names. A Reserva section takes rows
// under two fixed names, whatever its own nome holds; the other kinds need an exact match.
bool daSecao(const AnnexRows::Row& row, const SecaoAnexo4& secao) {
    const QString nome = TDmMontaAnexo4::secao(row);
    if (secao.tipoSecao == TipoSecao4::Reserva)
        return nome == u"RPPS_ORC" || nome == u"RPPS_ANT";
    return nome == secao.nome;
}

} // namespace

// ConnAnt may be null. TEM_ANO_ANTERIOR then reports no previous exercise, and the code that
// dereferences the pointer is not reached.
TDM_RREO_ANEXO4::TDM_RREO_ANEXO4(dataset::Connection& Conn, dataset::Connection* ConnAnt,
                                 ParametrosPeriodo parametros, AnnexContext contexto)
    : ModuloAnexo({Relatorio::RREO, 4}, Periodicidade::Bimestral, Periodicidade::Mensal, Conn,
                  std::move(parametros), std::move(contexto))
    , m_conexaoAnt(ConnAnt)
    , m_linhas(TDmMontaAnexo4::novasLinhas()) {}

TDM_RREO_ANEXO4::~TDM_RREO_ANEXO4() = default;

// Each call builds a new object on the current connection and period, and the caller owns it.
std::unique_ptr<TDmAuxiliarAnexo4> TDM_RREO_ANEXO4::auxiliar() {
    return std::make_unique<TDmAuxiliarAnexo4>(conexao(), Ano(), parametros().numeroPeriodo(),
                                               parametros().dataIni, parametros().dataFim, contexto());
}

QString TDM_RREO_ANEXO4::TRREO_ANX4_DATAFIM() const {
    return parametros().dataFim.toString(kFormatoData);
}

// Builds SQL addends to be spliced after an existing expression, hence the leading plus sign. For
// bimester "3", exercise 2021 gives "+ Y.DOT_ALTER_3", while 2020 gives "+ Y.DOT_ALTER_1 +
// Y.DOT_ALTER_2 + Y.DOT_ALTER_3". A bimester that is not a number from 1 to 6 gives a null string,
// which adds no term.
QString TDM_RREO_ANEXO4::filtroDotacaoAltAuxiliar(int exercicio, const QString& bimestre) {
    bool ok = false;
    const int b = bimestre.toInt(&ok);
    if (!ok || b < 1 || b > 6)
        return {};
    if (exercicio >= 2021)
        return QStringLiteral("+ Y.DOT_ALTER_%1").arg(b);
    QStringList termos;
    for (int i = 1; i <= b; ++i)
        termos.append(QStringLiteral("+ Y.DOT_ALTER_%1").arg(i));
    return termos.join(u' ');
}

// The whole run happens inside executa, whose result is returned. Printing does not depend on
// saving: with NAO_SALVA set, the freshly calculated figures can still be printed.
bool TDM_RREO_ANEXO4::CALCULA_ANEXO4(bool COM_IMPRESSAO, bool NAO_SALVA) {
    return executa([&] {
        // Everything that can stop the run is checked before the stored
        // rows are touched.
        if (const auto bloqueio = PREPARA_CALCULO()) {
            // The message replaces the calculation: nothing is computed, stored or printed after
            // this point.
            bloqueia(*bloqueio);
            return;
        }
        CALCULA_POR_ANO(NAO_SALVA);
        if (COM_IMPRESSAO)
            IMPRIMIR();
    });
}

// Returns a message when the run must stop, or nullopt when it may go on; an oversized layout code
// throws instead. It also fills m_run and _temAnoAnterior, which the calculation reads, so it has
// to run first.
std::optional<QString> TDM_RREO_ANEXO4::PREPARA_CALCULO() {
    // The bimester and the divisor were checked with the parameters; the
    // layout code is stored in a one-character column.
    if (LAYOUT_STN().size() > 1)
        throw std::invalid_argument(
            QStringLiteral(
                "O código de layout \"%1\" não cabe na coluna LAYOUT_STN de ANEXO_RREO_04 (1 caractere).")
                .arg(LAYOUT_STN())
                .toStdString());
    // Starting from a fresh value keeps the plan and pension filter of an earlier run from leaking
    // in. Those two fields are set later, once per pass.
    m_run = Anexo4Run{};
    m_run.ano = Ano();
    m_run.layout = LAYOUT_STN();
    m_run.uf = UF();
    m_run.bimestre = BIMESTRE();
    m_run.dataFim = parametros().dataFim;
    // The check receives m_run, so the exercise, layout, state and bimester must be assigned
    // before it.
    TDmMontaAnexo4::exigeLayout(m_run);
    m_run.filtroDotacaoAltAuxiliar = filtroDotacaoAltAuxiliar(Ano(), BIMESTRE());

    // Probed once here and kept, so batching and filling take the same decision about the source
    // of the previous columns. Exercise 2020 with neither a database nor typed rows stops below;
    // exercise 2021 in the same situation goes on, and its previous columns become 0.
    _temAnoAnterior = TEM_ANO_ANTERIOR();
    // Before 2021 the previous exercise's columns are printed: without its
    // database or typed values the annex would be wrong, so it stops.
    if (!_temAnoAnterior && Ano() < 2021 && !temLinhasDigitadas())
        return QStringLiteral("A base de %1, bem como os valores digitados não foram encontrados.")
                   .arg(Ano() - 1) +
               u'\r' +
               QStringLiteral(
                   "Por favor, digite os valores do ano anterior para o ANEXO IV na aba Digitação -> "
                   "Digitação para Preenchimento de Dados do Exercício Anterior.");
    return std::nullopt;
}

bool TDM_RREO_ANEXO4::TEM_ANO_ANTERIOR() {
    // A previous exercise that cannot be read counts as missing.
    if (!m_conexaoAnt)
        return false;
    try {
        dataset::Query q(*m_conexaoAnt);
        // The rows returned are ignored. What counts is whether the statement opens, so an empty
        // cadcli still means the previous exercise is available.
        q.setSql(QStringLiteral("select * from cadcli"));
        q.open();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Typed rows live in the current database under ANO = previous exercise, so a 2020 run looks for
// ANO 2019. A null LAYOUT_STN counts as 'S', and one matching row is enough to let the run
// continue.
bool TDM_RREO_ANEXO4::temLinhasDigitadas() {
    dataset::Query q(conexao());
    q.setSql(
        QStringLiteral("select first 1 * from ANEXO_RREO_04 where ANO = :ANO AND BIMESTRE = :BIMESTRE AND "
                       "COALESCE(LAYOUT_STN,'S') = :LAYOUT"));
    q.paramByName(u"ANO").setText(QString::number(Ano() - 1));
    q.paramByName(u"BIMESTRE").setText(BIMESTRE());
    q.paramByName(u"LAYOUT").setText(LAYOUT_STN());
    q.open();
    return !q.isEmpty();
}

// Removes the bimester's rows of one layout. The condition ANO is null spares the typed rows,
// which carry a year and are still needed by preencheDigitado. There is no condition on the plan,
// so the statement clears the rows of both plans at once.
AnnexStatement TDM_RREO_ANEXO4::apagaPeriodo() const {
    return {QStringLiteral("delete from ANEXO_RREO_04 where BIMESTRE = :BIMESTRE AND ANO is null AND "
                           "COALESCE(LAYOUT_STN,'S') = :LAYOUT"),
            {{QStringLiteral("BIMESTRE"), BIMESTRE()}, {QStringLiteral("LAYOUT"), LAYOUT_STN()}}};
}

// Replaces m_linhas with a new set before laying it out, so no value from the previous plan
// survives. The layout is built from m_run, whose plan and filter must already be those of the
// current pass.
void TDM_RREO_ANEXO4::CRIA_METADATA_RELATORIO() {
    m_linhas = TDmMontaAnexo4::novasLinhas();
    TDmMontaAnexo4::SetLinhasRelatorio(m_run, m_linhas);
}

// Fills one set of rows per plan and stores them together at the end. The batches for all the
// plans are run first, because calculaSecao expects to find their figures in the maps.
void TDM_RREO_ANEXO4::CALCULA_POR_ANO(bool NAO_SALVA) {
    const bool estadual = TDmMontaAnexo4::regras(m_run) == RegrasAnexo4::EstadualSP;
    calculaLote();
    QList<AnnexRows> passes;
    for (const PassagemAnexo4& passagem : TDmMontaAnexo4::passagens(m_run)) {
        // The plan is part of the map key, so it must match the value calculaLote used for this
        // same pass; otherwise lookups would miss and lines would fall back to single queries.
        m_run.tipoPlano = passagem.plano;
        m_run.filtroPrevidencia = passagem.filtroPrevidencia;
        CRIA_METADATA_RELATORIO();
        for (const SecaoAnexo4& secao : passagem.secoes) {
            calculaSecao(secao, estadual);
            // Totals are summed only after the section's own lines are filled. A section whose
            // group is zero has no totals to compute.
            if (secao.grupoSoma)
                TDmMontaAnexo4::SetSomaLinhas(m_run, m_linhas, secao.grupoSoma);
        }
        if (estadual)
            calculaLinha41();
        // Stores a copy, since the next pass overwrites m_linhas.
        passes.append(m_linhas);
    }
    // Assigned before the early return, so the results are kept in memory even when nothing is
    // saved.
    m_passagens = passes;
    if (NAO_SALVA)
        return;
    // The bimester's old rows and both plans' new ones change together or
    // not at all.
    dataset::TransactionGuard transacao(conexao());
    // The delete goes only with the first plan, and only if the parameters ask for it. Sent again
    // with the second, it would erase the rows just stored for the first, because it does not
    // filter by plan.
    for (qsizetype i = 0; i < passes.size(); ++i)
        salvaPeriodo(conexao(), i == 0 && parametros().apaga ? apagaPeriodo() : AnnexStatement{}, kTabela,
                     passes.at(i));
    transacao.commit();
}

// Reads one column of the current record and applies the report's divisor. An empty result counts
// as 0, so a line with no record is written as zero.
double TDM_RREO_ANEXO4::valor(const dataset::DataSet& q, const char* coluna) const {
    if (q.isEmpty())
        return 0;
    return valorAnexo(q.fieldByName(QString::fromLatin1(coluna)).asFloat(), parametros().divisor);
}

// Collects the lines that can be calculated together and runs one batch per kind of figure and
// exercise. A line with no model, or one that does not fit a batch, is left out of the maps;
// calculaSecao and preencheAnterior then query it on its own.
void TDM_RREO_ANEXO4::calculaLote() {
    m_despesas.clear();
    m_despesasAnt.clear();
    m_receitas.clear();
    m_receitasAnt.clear();
    m_razao.clear();
    m_razaoAnt.clear();
    // Each list of models has a list of keys beside it: entry i of one belongs to entry i of the
    // other. Both must be appended together, or figures would land on the wrong lines.
    QList<anexo4::DespesaDoLote> atuais, anteriores;
    QList<anexo4::ModeloRazao> razao, razaoAnt;
    QList<ChaveDespesa> chavesRazao, chavesRazaoAnt;
    QList<ChaveDespesa> chavesAtuais, chavesAnteriores;
    QList<anexo4::ModeloReceita> receitas, receitasAnt;
    QList<ChaveDespesa> chavesReceitas, chavesReceitasAnt;
    auto inclui = [](const Anexo4Run& run, int codigo, int tipo, bool ant, const ChaveDespesa& chave,
                     QList<anexo4::DespesaDoLote>& lote, QList<ChaveDespesa>& chaves) {
        // The model is built from the run passed in, so the previous exercise gets its own end
        // date here and not the one in m_run.
        const auto modelo = anexo4::modeloDespesaDaLinha(run, codigo, tipo, ant);
        if (!modelo || !anexo4::cabeNoLote(*modelo, run))
            return;
        lote.append({*modelo, run});
        chaves.append(chave);
    };
    auto incluiReceita = [](const Anexo4Run& run, int codigo, int tipo, bool ant, const ChaveDespesa& chave,
                            QList<anexo4::ModeloReceita>& lote, QList<ChaveDespesa>& chaves) {
        const auto modelo = anexo4::modeloReceitaDaLinha(run, codigo, tipo, ant);
        if (!modelo || !anexo4::cabeNoLote(*modelo))
            return;
        lote.append(*modelo);
        chaves.append(chave);
    };
    for (const PassagemAnexo4& passagem : TDmMontaAnexo4::passagens(m_run)) {
        // Works on copies so that collecting leaves m_run as it was. The copy for the previous
        // exercise differs from this one only in its end date.
        Anexo4Run run = m_run;
        run.tipoPlano = passagem.plano;
        run.filtroPrevidencia = passagem.filtroPrevidencia;
        Anexo4Run anterior = run;
        anterior.dataFim = dataAnterior();
        // A scratch set of rows, used just to learn which lines and codes this plan has; no figure
        // is written to it.
        AnnexRows rows = TDmMontaAnexo4::novasLinhas();
        TDmMontaAnexo4::SetLinhasRelatorio(run, rows);
        for (const SecaoAnexo4& secao : passagem.secoes) {
            const bool receita = secao.tipoSecao == TipoSecao4::Receita;
            const bool doRazao =
                secao.tipoSecao == TipoSecao4::Aporte || secao.tipoSecao == TipoSecao4::Saldo;
            // Reserva sections are not batched, so each of their lines runs its own query in
            // calculaSecao.
            if (secao.tipoSecao != TipoSecao4::Despesa && !receita && !doRazao)
                continue;
            for (const AnnexRows::Row& row : rows.rows()) {
                if (row.filtro() != kFiltroSql || !daSecao(row, secao))
                    continue;
                // The line code alone is not enough as a key: the same code may appear under
                // another plan or section.
                const ChaveDespesa chave{run.tipoPlano, secao.tipo, row.codigo()};
                if (doRazao) {
                    // Contributions and balances up to the end date; the
                    // balances also at the previous exercise's close.
                    if (const auto modelo = anexo4::modeloRazaoDaLinha(run, row.codigo(), secao.tipo)) {
                        razao.append(*modelo);
                        chavesRazao.append(chave);
                        // Aporte lines are left out because calculaSecao does not fill a previous
                        // column for them.
                        if (_temAnoAnterior && secao.tipoSecao == TipoSecao4::Saldo) {
                            razaoAnt.append(*modelo);
                            chavesRazaoAnt.append(chave);
                        }
                    }
                    continue;
                }
                if (receita) {
                    incluiReceita(run, row.codigo(), secao.tipo, false, chave, receitas, chavesReceitas);
                    if (_temAnoAnterior)
                        incluiReceita(anterior, row.codigo(), secao.tipo, true, chave, receitasAnt,
                                      chavesReceitasAnt);
                    continue;
                }
                inclui(run, row.codigo(), secao.tipo, false, chave, atuais, chavesAtuais);
                if (_temAnoAnterior)
                    inclui(anterior, row.codigo(), secao.tipo, true, chave, anteriores, chavesAnteriores);
            }
        }
    }
    // Each batch's figures go to its lines, in the order they were collected.
    const auto distribui = [](const auto& figuras, const QList<ChaveDespesa>& chaves, auto& destino) {
        // Relies on the batch returning its figures in the order of the models. Assigning by key
        // means a repeated key would keep the last figure.
        for (qsizetype i = 0; i < figuras.size(); ++i)
            destino[chaves.at(i)] = figuras.at(i);
    };
    if (!receitas.isEmpty())
        distribui(anexo4::calculaReceitas(conexao(), receitas, m_run.dataFim), chavesReceitas, m_receitas);
    // The lists for the previous exercise receive entries only when _temAnoAnterior is true, which
    // requires a non-null m_conexaoAnt. The emptiness test therefore also protects the
    // dereference. Just the accumulated figures are requested, as preencheAnterior uses no others.
    if (!receitasAnt.isEmpty())
        distribui(anexo4::calculaReceitas(*m_conexaoAnt, receitasAnt, dataAnterior(),
                                          anexo4::FigurasDoLote::Acumuladas),
                  chavesReceitasAnt, m_receitasAnt);
    if (!razao.isEmpty())
        distribui(anexo4::calculaRazao(conexao(), razao, m_run.dataFim), chavesRazao, m_razao);
    if (!razaoAnt.isEmpty())
        distribui(anexo4::calculaRazao(*m_conexaoAnt, razaoAnt, QDate(Ano() - 1, 12, 31)), chavesRazaoAnt,
                  m_razaoAnt);
    if (!atuais.isEmpty())
        distribui(anexo4::calculaDespesas(conexao(), atuais, m_run.dataFim), chavesAtuais, m_despesas);
    if (!anteriores.isEmpty())
        distribui(anexo4::calculaDespesas(*m_conexaoAnt, anteriores, dataAnterior(),
                                          anexo4::FigurasDoLote::Acumuladas),
                  chavesAnteriores, m_despesasAnt);
}

// Writes one batched expense line, applying the divisor to each figure. The previous exercise has
// no allocation or paid columns, so that branch writes committed and liquidated amounts and, when
// asked, the unprocessed remainder.
void TDM_RREO_ANEXO4::gravaDespesa(AnnexRows::Row& row, const anexo4::FigurasDespesa& f, bool anterior,
                                   bool nprocessada) {
    auto grava = [&](const char* coluna, double v) {
        m_linhas.setValue(row, QString::fromLatin1(coluna), valorAnexo(v, parametros().divisor));
    };
    if (anterior) {
        grava("DEMP_ACUMULADA_ANT", f.empenhado);
        grava("DLIQ_ACUMULADA_ANT", f.liquidado);
        if (nprocessada)
            grava("RP_NAO_PROCESSADO_ANT", f.naoProcessado);
        return;
    }
    grava("DOT_INICIAL", f.dotInicial);
    grava("DOT_ATUAL", f.dotAtual);
    grava("DEMP_ACUMULADA", f.empenhado);
    grava("DLIQ_ACUMULADA", f.liquidado);
    // The paid column is filled from exercise 2021 on; the single-query path in calculaSecao
    // applies the same limit, and the two must agree.
    if (Ano() >= 2021)
        grava("DPAG_ACUMULADA", f.pago);
    if (nprocessada)
        grava("RP_NAO_PROCESSADO", f.naoProcessado);
}

// Fills the lines of one section that are marked for SQL. Each line first looks in the map for its
// kind of section and, if absent there, runs its own statement. Both paths must write the same
// columns for a given kind of line.
void TDM_RREO_ANEXO4::calculaSecao(const SecaoAnexo4& secao, bool estadual) {
    // Holds pointers into m_linhas, so rows must not be added or removed until the loop below
    // ends.
    QList<AnnexRows::Row*> linhas;
    for (AnnexRows::Row& row : m_linhas.rows())
        if (row.filtro() == kFiltroSql && daSecao(row, secao))
            linhas.append(&row);
    std::stable_sort(linhas.begin(), linhas.end(), [](const AnnexRows::Row* a, const AnnexRows::Row* b) {
        return a->codigo() < b->codigo();
    });
    // Unprocessed remainders are shown only in the sixth bimester and not in the state layout.
    // preencheAnterior and preencheDigitado repeat this condition for the previous column.
    const bool nprocessada = BIMESTRE() == u"6" && !estadual;
    for (AnnexRows::Row* row : linhas) {
        const ChaveDespesa chave{m_run.tipoPlano, secao.tipo, row->codigo()};
        if (const auto lote = m_despesas.find(chave);
            secao.tipoSecao == TipoSecao4::Despesa && lote != m_despesas.end()) {
            gravaDespesa(*row, lote->second, false, nprocessada);
            preencheAnterior(*row, secao, estadual);
            continue;
        }
        if (const auto lote = m_receitas.find(chave);
            secao.tipoSecao == TipoSecao4::Receita && lote != m_receitas.end()) {
            auto grava = [&](const char* coluna, double v) {
                m_linhas.setValue(*row, QString::fromLatin1(coluna), valorAnexo(v, parametros().divisor));
            };
            grava("DOT_INICIAL", lote->second.previsto);
            grava("DOT_ATUAL", lote->second.atualizado);
            grava("ACUMULADA", lote->second.acumulado);
            preencheAnterior(*row, secao, estadual);
            continue;
        }
        const bool razao = secao.tipoSecao == TipoSecao4::Aporte || secao.tipoSecao == TipoSecao4::Saldo;
        if (const auto lote = m_razao.find(chave); razao && lote != m_razao.end()) {
            m_linhas.setValue(*row, QStringLiteral("ACUMULADA"),
                              valorAnexo(lote->second, parametros().divisor));
            // Of the two kinds handled here, balances have a previous column and contributions do
            // not.
            if (secao.tipoSecao == TipoSecao4::Saldo)
                preencheAnterior(*row, secao, estadual);
            continue;
        }
        // Balances are taken at a given date, so they pass the period's end; the other kinds pass
        // a null date.
        const QDate data = secao.tipoSecao == TipoSecao4::Saldo ? m_run.dataFim : QDate();
        const AnnexStatement proprio =
            TDmMontaAnexo4::GetFiltro(m_run, row->codigo(), secao.tipo, false, data);
        // Contribution and balance statements go through razaoPelaConta first; the others are
        // opened as GetFiltro returns them.
        const auto q = abreConsulta(conexao(), razao ? anexo4::razaoPelaConta(proprio) : proprio);
        auto grava = [&](const char* coluna, const char* origem) {
            m_linhas.setValue(*row, QString::fromLatin1(coluna), valor(*q, origem));
        };
        // The result columns are named differently by each kind of statement, so every case maps
        // its own names to the table's columns.
        switch (secao.tipoSecao) {
        case TipoSecao4::Receita:
            grava("DOT_INICIAL", "VlPrevisto");
            grava("DOT_ATUAL", "VlAtualizado");
            if (estadual)
                grava("DOT_PREV", "VlPrevistoBim");
            grava("ACUMULADA", "VlAcumulado");
            break;
        case TipoSecao4::Despesa:
            grava("DOT_INICIAL", "DOT_INICIAL");
            grava("DOT_ATUAL", "DOT_ATUAL");
            grava("DEMP_ACUMULADA", "DEMP_ACUMULADA");
            grava("DLIQ_ACUMULADA", "DLIQ_ACUMULADA");
            if (Ano() >= 2021)
                grava("DPAG_ACUMULADA", "DPAG_ACUMULADA");
            if (nprocessada)
                grava("RP_NAO_PROCESSADO", "NPROCESSADA");
            break;
        case TipoSecao4::Aporte:
        case TipoSecao4::Saldo:
            grava("ACUMULADA", "ACUMULADA");
            break;
        case TipoSecao4::Reserva:
            grava("DOT_INICIAL", "VLPREVISTO");
            break;
        }
        // Contributions and reserves have no previous-exercise column to fill.
        if (secao.tipoSecao == TipoSecao4::Receita || secao.tipoSecao == TipoSecao4::Despesa ||
            secao.tipoSecao == TipoSecao4::Saldo)
            preencheAnterior(*row, secao, estadual);
    }
}

// Gives the matching end date in the previous exercise. Outside 2019 it is the last day of the
// same month: 28.02.2021 gives 29.02.2020, and 29.02.2020 gives 28.02.2019. Copying the day would
// miss the leap day in the first case and make an invalid date in the second.
QDate TDM_RREO_ANEXO4::dataAnterior() const {
    const QDate& fim = parametros().dataFim;
    // Exercise 2019 keeps the exact day and month, so 30.04.2019 gives 30.04.2018 and a period
    // ending mid-month stays mid-month.
    if (Ano() == 2019)
        return QDate(fim.year() - 1, fim.month(), fim.day());
    const QDate inicio(Ano() - 1, fim.month(), 1);
    return QDate(inicio.year(), inicio.month(), inicio.daysInMonth());
}

// Fills the previous-exercise columns of one line, trying in turn the typed rows when there is no
// previous database, the batched figures, and finally a query on the previous connection.
// Everything after the first test may dereference m_conexaoAnt.
void TDM_RREO_ANEXO4::preencheAnterior(AnnexRows::Row& row, const SecaoAnexo4& secao, bool estadual) {
    if (!_temAnoAnterior) {
        preencheDigitado(row, secao, estadual);
        return;
    }
    auto grava = [&](const dataset::DataSet& q, const char* coluna, const char* origem) {
        m_linhas.setValue(row, QString::fromLatin1(coluna), valor(q, origem));
    };
    if (const auto lote = m_razaoAnt.find({m_run.tipoPlano, secao.tipo, row.codigo()});
        secao.tipoSecao == TipoSecao4::Saldo && lote != m_razaoAnt.end()) {
        m_linhas.setValue(row, QStringLiteral("ACUMULADA_ANT"),
                          valorAnexo(lote->second, parametros().divisor));
        return;
    }
    // Previous balances are those at the close of the exercise, whatever the bimester: a 2021 run
    // reads 31.12.2020. That is why the date is passed directly and dataAnterior is not used.
    if (secao.tipoSecao == TipoSecao4::Saldo) {
        const auto q = abreConsulta(*m_conexaoAnt,
                                    anexo4::razaoPelaConta(TDmMontaAnexo4::GetFiltro(
                                        m_run, row.codigo(), secao.tipo, false, QDate(Ano() - 1, 12, 31))));
        grava(*q, "ACUMULADA_ANT", "ACUMULADA");
        return;
    }
    if (const auto lote = m_despesasAnt.find({m_run.tipoPlano, secao.tipo, row.codigo()});
        secao.tipoSecao == TipoSecao4::Despesa && lote != m_despesasAnt.end()) {
        gravaDespesa(row, lote->second, true, BIMESTRE() == u"6" && !estadual);
        return;
    }
    if (const auto lote = m_receitasAnt.find({m_run.tipoPlano, secao.tipo, row.codigo()});
        secao.tipoSecao == TipoSecao4::Receita && lote != m_receitasAnt.end()) {
        m_linhas.setValue(row, QStringLiteral("ACUMULADA_ANT"),
                          valorAnexo(lote->second.acumulado, parametros().divisor));
        return;
    }
    // The moved end date is bound to this statement only.
    Anexo4Run anterior = m_run;
    anterior.dataFim = dataAnterior();
    const auto q =
        abreConsulta(*m_conexaoAnt, TDmMontaAnexo4::GetFiltro(anterior, row.codigo(), secao.tipo, true));
    if (secao.tipoSecao == TipoSecao4::Receita) {
        grava(*q, "ACUMULADA_ANT", "VlAcumulado");
        return;
    }
    grava(*q, "DEMP_ACUMULADA_ANT", "DEMP_ACUMULADA");
    grava(*q, "DLIQ_ACUMULADA_ANT", "DLIQ_ACUMULADA");
    if (BIMESTRE() == u"6" && !estadual)
        grava(*q, "RP_NAO_PROCESSADO_ANT", "NPROCESSADA");
}

// Copies the typed figures of the matching line, found by code, section, plan, bimester and layout
// under the previous year. Without such a row valor gives 0. The divisor is applied here too, so
// typed amounts are treated as undivided.
void TDM_RREO_ANEXO4::preencheDigitado(AnnexRows::Row& row, const SecaoAnexo4& secao, bool estadual) {
    // Expense rows keep up to three previous amounts and the other sections a single one, so the
    // column list is chosen here and the code below must read only what was selected.
    const bool despesa = secao.tipoSecao == TipoSecao4::Despesa;
    dataset::Query q(conexao());
    q.setSql(
        QStringLiteral("SELECT %1 FROM ANEXO_RREO_04 WHERE BIMESTRE = :BIMESTRE AND ANO = :ANO AND CODIGO = "
                       ":CODIGO AND TIPO_RELATORIO = :SECAO AND TIPO_PLANO = :PLANO AND "
                       "COALESCE(LAYOUT_STN,'S') = :LAYOUT")
            .arg(despesa ? QStringLiteral("DEMP_ACUMULADA_ANT, DLIQ_ACUMULADA_ANT, RP_NAO_PROCESSADO_ANT")
                         : QStringLiteral("ACUMULADA_ANT")));
    q.paramByName(u"BIMESTRE").setText(BIMESTRE());
    q.paramByName(u"ANO").setText(QString::number(Ano() - 1));
    q.paramByName(u"CODIGO").setValue(row.codigo());
    q.paramByName(u"SECAO").setText(TDmMontaAnexo4::secao(row));
    q.paramByName(u"PLANO").setText(m_run.tipoPlano);
    q.paramByName(u"LAYOUT").setText(LAYOUT_STN());
    q.open();
    auto grava = [&](const char* coluna) {
        m_linhas.setValue(row, QString::fromLatin1(coluna), valor(q, coluna));
    };
    if (!despesa) {
        grava("ACUMULADA_ANT");
        return;
    }
    grava("DEMP_ACUMULADA_ANT");
    grava("DLIQ_ACUMULADA_ANT");
    if (BIMESTRE() == u"6" && !estadual)
        grava("RP_NAO_PROCESSADO_ANT");
}

void TDM_RREO_ANEXO4::calculaLinha41() {
    // The state layout's codes are unique across its two sections.
    auto v = [&](int codigo, const char* coluna) {
        const AnnexRows::Row* row = m_linhas.find(codigo);
        if (!row)
            return 0.0;
        const double x = m_linhas.value(*row, QString::fromLatin1(coluna));
        return std::isnan(x) ? 0.0 : x;
    };
    AnnexRows::Row* linha = m_linhas.find(41);
    if (!linha)
        return;
    m_linhas.setValue(*linha, QStringLiteral("DOT_INICIAL"), v(29, "DOT_INICIAL") - v(40, "DOT_INICIAL"));
    m_linhas.setValue(*linha, QStringLiteral("DOT_ATUAL"), v(29, "DOT_ATUAL") - v(40, "DOT_ATUAL"));
    m_linhas.setValue(*linha, QStringLiteral("DEMP_ACUMULADA"), v(29, "DOT_PREV") - v(40, "DEMP_ACUMULADA"));
    m_linhas.setValue(*linha, QStringLiteral("DLIQ_ACUMULADA"), v(29, "ACUMULADA") - v(40, "DLIQ_ACUMULADA"));
}

} // namespace zuvera::fiscal::rreo
