/*
 * Computes Annex 1 of the RGF, the personnel expense of the twelve months ending at the reference
 * month, and measures it against the net current revenue (RCL). CALCULA_ANEXO_RGF1 drives the run:
 * PREPARA_CALCULO turns the period, entity and database settings into members and m_run,
 * MONTA_LINHAS builds the rows in m_linhas, and CALCULA_LINHAS fills and sums them before
 * CALCULA_RCL writes the limits. The steps share those members, so each depends on the ones before
 * it having run. The results stay in memory, together with the two side tables, until salvaTudo
 * replaces the stored period in one transaction.
 */
#include "fiscal/rgf/anexo1/rgf_anexo1.h"

#include "data/funcoes.h"
#include "fiscal/annex_store.h"
#include "fiscal/pacotes_xml.h"
#include "fiscal/rgf/anexo1/estados.h"
#include "fiscal/rgf/anexo1/estaduais.h"
#include "fiscal/rreo/anexo3/rreo_anexo3.h"
#include "platform/dataset/database_error.h"

#include <algorithm>
#include <cmath>
#include <QHash>

namespace zuvera::fiscal::rgf {

namespace {

const QString kTabela = QStringLiteral("ANEXO_RGF_01");
const QString kParamRedu = QStringLiteral("ANEXO_RGF_01_PARAM_REDU");
const QString kTrajRetorno = QStringLiteral("ANEXO_RGF_01_TRAJ_RETORNO");
const QString TOTAL = QStringLiteral("TOTAL");
const QString RNPROC = QStringLiteral("RNPROC");
const QString VALOR = QStringLiteral("VALOR");
const QString PERC1 = QStringLiteral("PERC1");

// The same names are read in two ways. In the rows of the run MES12 is the reference month and
// MES1 the oldest of the window; in the typed tables MESn is calendar month n.
QString mesColuna(int n) {
    return QStringLiteral("MES%1").arg(n);
}

// Month 3 becomes "03", the form of the month keys that the batches return and of
// MESES_ANO_ANTERIOR.
QString doisDigitos(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// "MES3+MES4+...+MES12" from a first month to a last; empty when none.
QString somaMeses(int de, int ate) {
    QStringList c;
    // For reference month 3 a call with (4, 12) gives the nine terms MES4 to MES12; for December
    // it is (13, 12) and the loop never runs.
    for (int n = de; n <= ate; ++n)
        c.append(mesColuna(n));
    return c.join(u'+');
}

// Binds by name. The map may hold more names than the statement uses: parametrosEntidade supplies
// both ENTIDADE and TIPO_ENTIDADE while the entity filter mentions one of them.
void liga(dataset::Query& q, const QVariantMap& params) {
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.params().add(it.key()).setValue(it.value());
}

// A null month counts as zero, so it can be multiplied by a factor and added to a total.
double valor(const QVariant& v) {
    return v.isNull() ? 0.0 : v.toDouble();
}

} // namespace

// The exercises and states this annex accepts, built on the first call and kept for the life of
// the program. A state's own range can be narrower than the general one: TO starts in 2022 and MG
// in 2023, so MG in 2022 is outside even though 2022 lies within 2019 to 2025.
const JanelaLayout& janelaRgf1() {
    static const JanelaLayout janela{{Relatorio::RGF, 1},
                                     2019,
                                     2025,
                                     {{QStringLiteral("SP"), 2019, 2025},
                                      {QStringLiteral("RO"), 2019, 2025},
                                      {QStringLiteral("MA"), 2019, 2025},
                                      {QStringLiteral("PI"), 2019, 2025},
                                      {QStringLiteral("TO"), 2022, 2025},
                                      {QStringLiteral("GO"), 2019, 2025},
                                      {QStringLiteral("MG"), 2023, 2025},
                                      {QStringLiteral("RS"), 2019, 2025}}};
    return janela;
}

// A side table read and written through a provider by its key, the other
// columns compared too.
struct TDM_RGF_ANEXO1::Lateral {
    // The SELECT fixes ANO at '2021' whatever the exercise of the run, so an entity and layout
    // have one set of side rows shared by all years. The statement ends inside its WHERE clause,
    // ready for abre to append the entity condition.
    Lateral(dataset::Connection& conexao, const QString& tabela, const QString& chave, const QString& colunas)
        : sql(conexao)
        , dsp(sql)
        , select(
              QStringLiteral("SELECT   %1, DB, CODIGO, ANO, ENTIDADE, TIPO_ENTIDADE, LAYOUT_STN, DESCRICAO, "
                             "%2 FROM %3 WHERE ANO = '2021' AND LAYOUT_STN = :LAYOUT")
                  .arg(chave, colunas, tabela))
        , key(chave) {
        // Every column takes part in finding the row to update, so a row whose stored values
        // changed after it was read no longer matches.
        dsp.setUpdateMode(dataset::UpdateMode::WhereAll);
        dsp.setUpdateTable(tabela);
        cds.setProvider(&dsp);
        // The fields exist only once the set is open, so their flags are set after each opening.
        // The handler captures this, which means a Lateral must stay at one address; the module
        // holds both through make_unique for its whole life.
        cds.afterOpen = [this](dataset::DataSet& ds) {
            ds.fieldByName(key).setProviderFlags(dataset::ProviderFlag::InUpdate |
                                                 dataset::ProviderFlag::InWhere |
                                                 dataset::ProviderFlag::InKey);
            ds.setIndexFieldNames(QStringLiteral("CODIGO"));
        };
    }

    // The map must carry LAYOUT besides the entity's parameters, because the fixed part of the
    // statement already names :LAYOUT.
    void abre(const QString& filtroEntidade, const QVariantMap& params) {
        cds.close();
        cds.setCommandText(select + filtroEntidade);
        // Starting from an empty parameter list keeps names and values of an earlier opening from
        // mixing with the new ones.
        cds.params() = dataset::Params();
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            cds.params().add(it.key()).setValue(it.value());
        cds.open();
        cds.first();
    }

    // Finishes a row still being edited or inserted, so that a search or an apply works on its
    // final values. It does nothing on a closed set or one that is just browsing.
    void posta() {
        if (cds.active() &&
            (cds.state() == dataset::DataSetState::Edit || cds.state() == dataset::DataSetState::Insert))
            cds.post();
    }

    // Applies the changes inside the caller's transaction; a refused row
    // raises, naming the table.
    void aplica() {
        posta();
        if (!cds.active() || cds.changeCount() == 0)
            return;
        QStringList recusas;
        // The handler writes to a local list by reference, so it is removed right after the apply,
        // before the list goes out of scope.
        cds.onReconcileError = [&recusas](const dataset::RefusedRow& r) { recusas.append(r.error.text()); };
        const int erros = cds.applyUpdates(0);
        cds.onReconcileError = nullptr;
        // Throwing, rather than returning a flag, takes salvaTudo past its commit, so the lines
        // already written in the same transaction are not kept either.
        if (erros > 0)
            throw dataset::DatabaseError(
                QStringLiteral("Não foi possível gravar %1: %2").arg(dsp.updateTable(), recusas.join(u'\n')));
    }

    // Declaration order matters here: dsp is built on sql, and cds is given the address of dsp.
    // Members are destroyed in reverse order, so each one goes before what it refers to.
    dataset::Query sql;
    dataset::Provider dsp;
    dataset::ClientDataSet cds;
    QString select;
    QString key;
};

TDM_RGF_ANEXO1::TDM_RGF_ANEXO1(const dataset::ConnectionParams& Conn,
                               const dataset::ConnectionParams& ConnAnt,
                               const dataset::ConnectionParams& ConnPcasp, ParametrosPeriodo parametros,
                               EntidadeRgf1 entidade, AnnexContext contexto)
    : TDM_RGF_ANEXO1(ConexaoAnexo(Conn), ConexaoAnexo(ConnAnt), ConnPcasp, std::move(parametros),
                     std::move(entidade), std::move(contexto)) {}

// For callers that already hold open connections. A null ConnAnt is turned into a ConexaoAnexo
// with default parameters, so the constructor below receives an object in both cases; whether a
// previous database really answers is tested later, by VERIFICA_ANO_ANTERIOR.
TDM_RGF_ANEXO1::TDM_RGF_ANEXO1(dataset::Connection& Conn, dataset::Connection* ConnAnt,
                               const dataset::ConnectionParams& ConnPcasp, ParametrosPeriodo parametros,
                               EntidadeRgf1 entidade, AnnexContext contexto)
    : TDM_RGF_ANEXO1(ConexaoAnexo(Conn),
                     ConnAnt ? ConexaoAnexo(*ConnAnt) : ConexaoAnexo(dataset::ConnectionParams{}), ConnPcasp,
                     std::move(parametros), std::move(entidade), std::move(contexto)) {}

// The constructor the other two delegate to. The base class receives the current connection first,
// which is why the body can already call conexao() and LAYOUT_STN().
TDM_RGF_ANEXO1::TDM_RGF_ANEXO1(ConexaoAnexo Conn, ConexaoAnexo ConnAnt,
                               const dataset::ConnectionParams& ConnPcasp, ParametrosPeriodo parametros,
                               EntidadeRgf1 entidade, AnnexContext contexto)
    : ModuloAnexo({Relatorio::RGF, 1}, Periodicidade::Mensal, std::move(Conn), std::move(parametros),
                  std::move(contexto))
    , m_entidade(std::move(entidade))
    , m_conexaoAnt(std::move(ConnAnt))
    , _ConexaoPCASP(ConnPcasp)
    , m_linhas(TdmMontaAnexoRgf1::novasLinhas()) {
    // Both codes are compared exactly and bound as parameters later on, so surrounding blanks
    // would make a valid type such as "E " be refused or an entity match no row.
    m_entidade.tipoEntidade = m_entidade.tipoEntidade.trimmed();
    m_entidade.entidade = m_entidade.entidade.trimmed();
    // The entity's choice counts for state layouts only. It decides how the previous exercise is
    // read: leLotes and preencheAnterior both pass this flag to GetFiltro.
    forcarFiltroMesReferencia = LAYOUT_STN() != u"S" && m_entidade.filtroMesReferencia;
    QString valores;
    // Builds "VAL_2021, VAL_2022, ..., VAL_2032", the twelve yearly columns of the return
    // trajectory. MONTA_LINHAS and importaTrajetoria repeat the same range, so the three must
    // change together.
    for (int ano = 2021; ano <= 2032; ++ano)
        valores += (ano > 2021 ? QStringLiteral(", ") : QString()) + QStringLiteral("VAL_%1").arg(ano);
    m_excedente = std::make_unique<Lateral>(
        conexao(), kParamRedu, QStringLiteral("PK_ANEXO_RGF_01_PARAM_REDU"), QStringLiteral("PERC"));
    m_retorno = std::make_unique<Lateral>(conexao(), kTrajRetorno,
                                          QStringLiteral("PK_ANEXO_RGF_01_TRAJ_RETORNO"), valores);
}

// Defined here because Lateral is complete only in this source, and destroying the pointers that
// own the two side tables needs the complete type.
TDM_RGF_ANEXO1::~TDM_RGF_ANEXO1() = default;

// The set remains owned by the module. Edits made through this reference are written when
// salvaTudo applies the side tables, and a new run reopens the set through ABRE_DADOS.
dataset::ClientDataSet& TDM_RGF_ANEXO1::cdsExcedente() {
    return m_excedente->cds;
}

dataset::ClientDataSet& TDM_RGF_ANEXO1::cdsRetorno() {
    return m_retorno->cds;
}

// A managing unit is identified by its own code; the types C, E and L are identified by the type
// alone. The text begins with AND, so it must follow an existing condition, and its parameter
// comes from parametrosEntidade.
QString TDM_RGF_ANEXO1::FILTRO_TIPO_ENTIDADE() const {
    return TipoEntidade() == u"UG" ? QStringLiteral(" AND ENTIDADE = :ENTIDADE ")
                                   : QStringLiteral(" AND TIPO_ENTIDADE = :TIPO_ENTIDADE ");
}

QVariantMap TDM_RGF_ANEXO1::parametrosEntidade() const {
    return {{QStringLiteral("ENTIDADE"), ENTIDADE()}, {QStringLiteral("TIPO_ENTIDADE"), TipoEntidade()}};
}

QString TDM_RGF_ANEXO1::layoutLeitura() const {
    return layoutLido(LAYOUT_STN());
}

QString TDM_RGF_ANEXO1::layoutDeducoes() const {
    return configuracaoRgf1(UF(), Ano(), LAYOUT_STN()).layoutDeducoes;
}

// Returns an open query that the caller owns. An error while opening it leaves as an exception;
// nothing is caught here, and VERIFICA_ANO_ANTERIOR depends on that.
std::unique_ptr<dataset::Query> TDM_RGF_ANEXO1::consulta(dataset::Connection& c, const QString& sql,
                                                         QVariantMap params) const {
    auto q = std::make_unique<dataset::Query>(c);
    q->setSql(sql);
    liga(*q, params);
    q->open();
    return q;
}

// Runs the stages inside executa. With NAO_SALVA the computed rows stay in m_linhas and the side
// sets without being written by salvaTudo; COM_IMPRESSAO then prints them whether or not they were
// saved.
bool TDM_RGF_ANEXO1::CALCULA_ANEXO_RGF1(bool COM_IMPRESSAO, bool NAO_SALVA) {
    return executa([&] {
        // Every refusal comes before the stored rows are touched: the delete
        // is part of the save's one transaction.
        if (const auto bloqueio = PREPARA_CALCULO()) {
            bloqueia(*bloqueio);
            return;
        }
        if (const auto bloqueio = MONTA_LINHAS()) {
            bloqueia(*bloqueio);
            return;
        }
        if (!CALCULA_LINHAS())
            return; // the RCL's annex 3 did not compute; its status is the run's
        if (!NAO_SALVA)
            salvaTudo();
        if (COM_IMPRESSAO)
            IMPRIMIR();
    });
}

// Tests the previous exercise's database by opening a table in it. A missing or unreachable
// database is an ordinary situation, so the exception becomes false and the run turns to typed
// values.
bool TDM_RGF_ANEXO1::VERIFICA_ANO_ANTERIOR() {
    try {
        consulta(conexaoAnterior(), QStringLiteral("select * from cadcli"));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Returns the message that blocks the run, or nothing when it may go on; an exercise or state
// outside the rules leaves as an AnnexNotAvailable exception instead. It issues only SELECTs, so a
// refused run has changed no stored row.
std::optional<QString> TDM_RGF_ANEXO1::PREPARA_CALCULO() {
    const QString& tipo = TipoEntidade();
    if (tipo != u"C" && tipo != u"E" && tipo != u"L" && tipo != u"UG")
        return QStringLiteral(
                   "Tipo de entidade \"%1\" inválido para o Anexo 1 do RGF. Informe C (consolidado), "
                   "E (Poder Executivo), L (Poder Legislativo) ou UG (unidade gestora).")
            .arg(tipo);
    // Codes are measured against the real column widths now, because a value too wide would
    // otherwise be noticed only when the rows are inserted, after the whole calculation.
    if (const auto r = naoCabeNaColuna(conexao(), kTabela, QStringLiteral("LAYOUT_STN"), LAYOUT_STN(),
                                       QStringLiteral("O layout")))
        return r;
    if (const auto r = naoCabeNaColuna(conexao(), kTabela, QStringLiteral("ENTIDADE"), ENTIDADE(),
                                       QStringLiteral("O código da entidade")))
        return r;

    // Starts from an empty run so that filters of an earlier calculation, for example those of
    // another state, are not carried over.
    m_run = AnexoRgf1Run{};
    m_run.ano = Ano();
    m_run.layout = LAYOUT_STN();
    m_run.uf = UF();
    m_run.mes = MES();
    m_run.tipoEntidade = tipo;
    m_run.tipoUG = m_entidade.tipoUG;
    m_run.entidade = ENTIDADE();
    // The national layout always filters by the reference month here, while
    // forcarFiltroMesReferencia is false for it: the two flags are independent and should not be
    // merged.
    m_run.filtraMesReferencia = LAYOUT_STN() == u"S" ? true : m_entidade.filtroMesReferencia;
    m_run.parametroAudespGambi = PARAMETRO_AUDESP_GAMBI;
    // Not available: an exercise or a state without rules, before anything
    // is read or written.
    janelaRgf1().exige(Ano(), LAYOUT_STN(), UF());
    // The window speaks of years and states; this second test also looks at the details of the
    // run, so a combination inside the window can still be refused.
    if (!TdmMontaAnexoRgf1::disponivel(m_run))
        throw AnnexNotAvailable(janelaRgf1().estadualNaoDisponivel(UF(), Ano()));

    const int mes = MES().toInt();
    // In December the twelve months all belong to the run's own exercise. The previous database is
    // then not even probed, and no typed months are demanded.
    const bool dezembro = mes == 12;

    // 1. Months of the previous exercise typed in even when its database exists.
    _temDigitacao = false;
    {
        // The catalogue is asked first because a PARAMSTN without the DIG_EX_ANT column would make
        // the second SELECT fail. Without the column, or without a row, the previous months count
        // as not typed in.
        auto q =
            consulta(conexao(),
                     QStringLiteral("SELECT CAST(COUNT(*) AS INTEGER) AS TOT FROM RDB$RELATION_FIELDS WHERE "
                                    "RDB$RELATION_NAME = 'PARAMSTN'  AND RDB$FIELD_NAME = 'DIG_EX_ANT'"));
        if (q->fieldByName(u"TOT").asInteger() > 0) {
            auto d =
                consulta(conexao(), QStringLiteral("SELECT COALESCE(DIG_EX_ANT,'N') DIG FROM PARAMSTN "));
            if (!d->isEmpty())
                _temDigitacao = d->fieldByName(u"DIG").asString() == u"S";
        }
    }
    // 2. The kind of the database's own entity: 2 is the chamber's.
    {
        auto q = consulta(conexao(),
                          QStringLiteral("select coalesce(habitantes,0) as Hab, mexer, tipo from cadcli "
                                         "INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CADCLI.EMPRESA"));
        // The inner join gives no row when the client's company is not in TABEMPRESA; the kind is
        // then 0 and the database is not treated as a chamber's.
        _tipo_Entidade = q->isEmpty() ? 0 : q->fieldByName(u"TIPO").asInteger();
    }
    const bool camara = _tipo_Entidade == 2;
    m_run.tipoEntidadeBanco = _tipo_Entidade;
    // 3.
    _temAnoAnterior = !dezembro && VERIFICA_ANO_ANTERIOR();
    m_run.conexao = &conexao();
    // A null pointer stands for "no previous database". December takes this path too, since the
    // probe above is skipped for it.
    m_run.conexaoAnterior = _temAnoAnterior ? &conexaoAnterior() : nullptr;
    // 4. The settings of the layout's state.
    const ConfiguracaoRgf1 config = configuracaoRgf1(UF(), Ano(), LAYOUT_STN());
    FILTRO_TRANSFERENCIA = config.filtroTransferencia;
    FILTRO_TRANSFERENCIA_BANCADA = config.filtroTransferenciaBancada;

    // From here on a refusal is remembered instead of returned at once, so the remaining settings
    // are still assigned. Later checks test !recusa, which keeps the first message found.
    std::optional<QString> recusa;
    // 7. Without the previous database its months come from typed rows.
    if (!_temAnoAnterior && !dezembro) {
        // Checks only that some typed row of last year exists for this entity and layout. A line
        // that is missing among them is read as zeros by preencheDigitado.
        QVariantMap p = parametrosEntidade();
        p.insert(QStringLiteral("ANO"), QString::number(Ano() - 1));
        p.insert(QStringLiteral("LAYOUT"), layoutLeitura());
        auto q = consulta(conexao(),
                          QStringLiteral("select first 1 * from ANEXO_RGF_01 where ANO = :ANO") +
                              FILTRO_TIPO_ENTIDADE() + QStringLiteral(" AND LAYOUT_STN = :LAYOUT"),
                          p);
        if (q->isEmpty())
            recusa = QStringLiteral(
                         "A base de %1, bem como os valores digitados não foram encontrados. Por favor, "
                         "digite os valores do ano anterior na aba Digitação -> Digitação para "
                         "Preenchimento de Dados do Exercício Anterior.")
                         .arg(Ano() - 1);
    }
    // 8.
    MESES_ANO_ANTERIOR = doisDigitos(mes + 1);
    // The first month of the previous exercise inside the window: for April it is "05", so May to
    // December of last year join January to April of this one. December gives "13", which no month
    // reaches.
    m_run.mesesAnoAnterior = MESES_ANO_ANTERIOR;
    // Unpaid commitments come from the run's own exercise in December and from the one before in
    // the other months: April 2024 uses 2023, December 2024 uses 2024.
    m_run.anoRestos = dezembro ? Ano() : Ano() - 1;
    m_run.filtroExtra = dezembro ? QStringLiteral("N") : QStringLiteral("S");
    FILTRO_RESTOS = QStringLiteral(" (%1) ").arg(m_run.anoRestos);

    // 9. Limits and the entity condition of the expense statements.
    LMT_MAX = LMT_PRU = LMT_ALERT = 0;
    // The condition refers to the alias C, so the expense statement it is inserted into must give
    // that alias to a table that has an EMPRESA column.
    QString filtroEmpresa;
    const QString legislativo =
        QStringLiteral("AND C.EMPRESA in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 2) ");
    // The order of the branches counts. In a chamber's database type E fails this test and falls
    // to the next one, where it receives the legislative limits; so does type C, which is
    // therefore never given 60 there.
    if (tipo == u"E" && !camara) {
        // Percentages of the adjusted RCL. The second and third are 95 and 90 percent of the
        // first: 54 gives 51.3 and 48.6. They are stored as rates beside the amounts, which are
        // computed separately from the maximum.
        LMT_MAX = 54, LMT_PRU = 51.3, LMT_ALERT = 48.6;
        filtroEmpresa =
            QStringLiteral("AND C.EMPRESA not in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 2) ");
    } else if (tipo == u"L" || (camara && tipo != u"UG")) {
        LMT_MAX = 6, LMT_PRU = 5.7, LMT_ALERT = 5.4;
        filtroEmpresa = legislativo;
    } else if (tipo == u"C") {
        // The consolidated type keeps filtroEmpresa empty, so the companies of both powers enter
        // the expense.
        LMT_MAX = 60, LMT_PRU = 57, LMT_ALERT = 54;
    } else if (tipo == u"UG") {
        auto q = consulta(conexao(),
                          QStringLiteral("select coalesce(tipo,0) tipo from tabempresa where empresa = "
                                         ":ENTIDADE "),
                          {{QStringLiteral("ENTIDADE"), ENTIDADE()}});
        // A unit takes the limits of the power it belongs to, read from its own company record. A
        // code that is not found is treated as belonging to the executive.
        const bool unidadeCamara = !q->isEmpty() && q->fieldByName(u"TIPO").asInteger() == 2;
        LMT_MAX = unidadeCamara ? 6 : 54;
        LMT_PRU = unidadeCamara ? 5.7 : 51.3;
        LMT_ALERT = unidadeCamara ? 5.4 : 48.6;
        filtroEmpresa = QStringLiteral("AND C.EMPRESA = :ENTIDADE ");
    }
    m_run.filtroEmpresa = filtroEmpresa;
    m_run.filtroEmpresaBkp = filtroEmpresa;
    // The value a chamber keeps; for the other databases the layout's configuration replaces it
    // below.
    CODIGO_LINHA_FIM = QStringLiteral("34");

    // 10. The RCL's source: annex 3's line 29, or the chamber's typed months.
    if (camara) {
        // No month is compared, because the chamber's typed revenue is one set per year with a
        // column for each month.
        auto q = consulta(
            conexao(),
            QStringLiteral("select first 1 * from ANEXO_RREO_03 where ANO = :ANO AND LAYOUT_STN = "
                           ":LAYOUT AND TIPO_RELATORIO <> 'TRANSF'"),
            {{QStringLiteral("ANO"), QString::number(Ano())}, {QStringLiteral("LAYOUT"), layoutDeducoes()}});
        if (q->isEmpty() && !recusa)
            recusa = QStringLiteral(
                "Não Foram encontrados os valores digitados da RCL para a Câmara.\r Por favor, "
                "digite os valores na aba Digitação -> Digitação para Preenchimento de Dados do "
                "Exercício Anterior.");
        CAMPO_VALOR = mesColuna(mes);
        CODIGO_LINHA = QStringLiteral("1");
    } else {
        // Outside a chamber the revenue is the TOTAL column of the annex 3 row stored for the
        // reference month, on the line the layout points to.
        CAMPO_VALOR = TOTAL;
        CODIGO_LINHA = config.codigoLinha;
        CODIGO_LINHA_FIM = config.codigoLinhaFim;
        // A layout without its RCL line would read no revenue at all.
        if (CODIGO_LINHA.isEmpty() && !recusa)
            recusa = QStringLiteral("A linha da RCL do layout estadual (%1) do Anexo 1 do RGF não está "
                                    "definida para o exercício %2.")
                         .arg(UF())
                         .arg(Ano());
    }
    // 11. The month columns of the deductions' two parts.
    CAMPOS_TRANSF = somaMeses(mes + 1, 12);
    // The two sums split the calendar at the reference month: for April CAMPOS_TRANSF is MES5 to
    // MES12, for last year, and this one is MES1 to MES4. In December CAMPOS_TRANSF is empty, and
    // a reader must test for that before putting it inside SUM().
    CAMPOS_TRANSF_CA = somaMeses(1, mes);
    // 13.
    CODIGO_LINHA_DTP = config.codigoLinhaDtp;
    DTP_PERC = config.dtpPerc;
    CONTROLE_INDICE_RCL = config.controleIndiceRcl;
    // 14, 16.
    {
        auto q =
            consulta(conexao(), QStringLiteral("select coalesce(PIB,'N') as PIB, IMPORTADO, SEMESTRAL from "
                                               "PARAMSTN"));
        PIB_TRAJETORIA = q->isEmpty() ? QStringLiteral("N") : q->fieldByName(u"PIB").asString();
        // With this flag preencheAnterior adds the stored rows of type 'L' to the line. It is
        // limited to C and L so that the expense of the executive or of a single unit never
        // receives the chamber's months.
        IMPORTADO = !q->isEmpty() && q->fieldByName(u"IMPORTADO").asString() == u"S" &&
                    (tipo == u"C" || tipo == u"L");
        SEMESTRAL = !q->isEmpty() && q->fieldByName(u"SEMESTRAL").asString() == u"S";
    }
    // The length in months of the period used by the trajectory: 6 for half-years, 4 for
    // four-month periods. NOME_QUAD follows the same switch.
    MES_TRAJETORIA = SEMESTRAL ? 6 : 4;
    NOME_QUAD = SEMESTRAL ? QStringLiteral("º Semestre") : QStringLiteral("º Quadrimestre");
    // 18.
    CONFORME_LAYOUT = config.conformeLayout;
    // Emptied here and set again by CALCULA_RCL, so no earlier layout can be used before that
    // step.
    stnLayoutCalculo.clear();
    // The packets and switches of the state layouts, for any state code:
    // without them their lines would have no condition to run with.
    if (!recusa && LAYOUT_STN() != u"S")
        recusa = preparaEstado();
    return recusa;
}

namespace {

const QString kMensagemPI = QStringLiteral("Por favor, informar os vinculos (Grupo e Código) do PAC/PSF para "
                                           "a geração do layout do Piauí no ANEXO III - "
                                           "RREO e ANEXO I - RGF");

// The account links of a packet as a condition on a resource link: each
// value a prefix of digits, ".", "_" or "%". Empty when the packet has none.
std::optional<QString> condicaoVinculos(dataset::DataSet& cds, const QString& campo, const QString& pacote,
                                        QString& recusa) {
    // The result has three cases the callers must tell apart: nullopt means an invalid link, with
    // the reason in recusa; an empty string means that no link was given; otherwise it is a
    // condition in parentheses with a leading blank.
    QStringList contas;
    if (cds.active())
        for (cds.first(); !cds.eof(); cds.next())
            if (const QString c = cds.fieldByName(u"CONTAS").asString().trimmed(); !c.isEmpty())
                contas.append(c);
    const QString lista = contas.join(u';');
    for (const QString& termo : lista.split(u';')) {
        // The terms become part of the statement's text instead of parameters, so a character
        // outside the accepted set refuses the whole packet. "12.01; 3%" passes, "12-A" does not,
        // and an empty term between two semicolons is skipped over.
        for (const QChar ch : termo.trimmed())
            if (!ch.isDigit() && ch != u'.' && ch != u'_' && ch != u'%') {
                recusa =
                    QStringLiteral("O arquivo de configuração %1 tem um vínculo inválido (\"%2\"): informe "
                                   "apenas grupos e códigos, separados por \";\".")
                        .arg(pacote, termo.trimmed());
                return std::nullopt;
            }
    }
    if (lista.trimmed().isEmpty())
        return QString();
    return QStringLiteral(" (") + MontaFiltroLike(campo, lista) + QStringLiteral(")");
}

} // namespace

// Returns nothing when the state's settings are ready, or the message that refuses the run. States
// other than RO, RS and PI need no preparation and leave m_run as it was.
std::optional<QString> TDM_RGF_ANEXO1::preparaEstado() {
    if (UF() == u"RO") {
        auto q = consulta(conexao(), QStringLiteral("select * from PARAMSTN"));
        const auto campo = [&](const char16_t* nome) {
            return q->isEmpty() ? QString() : q->fieldByName(nome).asString().trimmed();
        };
        m_run.irrf = campo(u"IRRF");
        m_run.pacs = campo(u"PACS");
        m_run.verbas = campo(u"VERBAS");
        m_run.pacsReDesp = campo(u"PACS_RE_DESP");
        FILTRO_LINHA_RO.clear();
        // This one combination reads the links kept in the previous exercise's database, as the
        // last argument of the load tells. The expense of 2018 needs its own condition, and an
        // empty packet refuses the run.
        if (m_run.pacs == u"S" && _temAnoAnterior && Ano() == 2019) {
            dataset::ClientDataSet cds;
            CARREGA_XML_DB(cds, kPacoteRO, true);
            QString recusa;
            const auto c =
                condicaoVinculos(cds, QStringLiteral("(C.VINGRUPO||C.VINCODIGO)  "), kPacoteRO, recusa);
            if (!c)
                return recusa;
            if (c->isEmpty())
                return QStringLiteral(
                           "Por favor, informar os vinculos (Grupo e Código) do PAC/PSF em %1 do "
                           "exercício anterior para a geração do layout de Rondônia no ANEXO I - RGF")
                    .arg(kPacoteRO);
            m_run.filtroPacs2018 = *c;
        } else if (!_temAnoAnterior) {
            // Without the previous database, each switch that is not "S" excludes its line. If
            // only IRRF is on, the filter excludes codes 17 and 18 and leaves 16 in. December also
            // comes through here, since it never has a previous database.
            if (m_run.irrf != u"S")
                FILTRO_LINHA_RO += QStringLiteral(" AND CODIGO <> '16' ");
            if (m_run.pacs != u"S")
                FILTRO_LINHA_RO += QStringLiteral(" AND CODIGO <> '17' ");
            if (m_run.verbas != u"S")
                FILTRO_LINHA_RO += QStringLiteral(" AND CODIGO <> '18' ");
        }
    } else if (UF() == u"RS") {
        m_run.filtroPeriodoAnexoIIRS = periodoAnexoIIRS(MES().toInt(), SEMESTRAL);
    } else if (UF() == u"PI") {
        // The links are read through alias B here, while the RO condition uses C. The prefix
        // becomes part of the condition, so it must agree with the statement that receives it.
        const QString campo = QStringLiteral("(B.VINGRUPO||B.VINCODIGO)  ");
        dataset::ClientDataSet atual;
        CARREGA_XML_DB(atual, kPacotePI, false);
        if (!atual.active() || atual.isEmpty())
            return kMensagemPI;
        QString recusa;
        const auto novo = condicaoVinculos(atual, campo, kPacotePI, recusa);
        if (!novo)
            return recusa;
        if (novo->isEmpty())
            return kMensagemPI;
        m_run.filtroPiNovo = *novo;
        if (_temAnoAnterior) {
            // The previous exercise's own PI packet, or the RO one it may still keep.
            for (const QString& pacote : {kPacotePI, kPacoteRO}) {
                dataset::ClientDataSet anterior;
                CARREGA_XML_DB(anterior, pacote, true);
                const auto velho = condicaoVinculos(anterior, campo, pacote, recusa);
                if (!velho)
                    return recusa;
                // The first packet that has links is used and the search stops. An empty one just
                // passes the turn to the next, but an invalid link refuses the run without trying
                // the other.
                if (!velho->isEmpty()) {
                    m_run.filtroPiAntigo = *velho;
                    break;
                }
            }
            if (m_run.filtroPiAntigo.isEmpty())
                return kMensagemPI;
        }
    }
    return std::nullopt;
}

// Begins every calculation with new rows, so values of an earlier run are not added to, and reads
// the side tables again for the current entity and layout.
void TDM_RGF_ANEXO1::ABRE_DADOS() {
    m_linhas = TdmMontaAnexoRgf1::novasLinhas();
    QVariantMap p = parametrosEntidade();
    p.insert(QStringLiteral("LAYOUT"), LAYOUT_STN());
    m_excedente->abre(FILTRO_TIPO_ENTIDADE(), p);
    m_retorno->abre(FILTRO_TIPO_ENTIDADE(), p);
}

std::optional<QString> TDM_RGF_ANEXO1::MONTA_LINHAS() {
    // A code wider than the side tables' ENTIDADE has no side rows, and
    // their default rows, saved with the run, could not hold it.
    for (const QString& tabela : {kParamRedu, kTrajRetorno})
        if (const auto r = naoCabeNaColuna(conexao(), tabela, QStringLiteral("ENTIDADE"), ENTIDADE(),
                                           QStringLiteral("O código da entidade")))
            return r;
    ABRE_DADOS();
    // The rules return the lines that apply to this run's year, layout and state; m_run must
    // therefore be complete by now.
    for (const LinhaRgf1& l : TdmMontaAnexoRgf1::SetLinhasRelatorio(m_run))
        TdmMontaAnexoRgf1::AdicionaLinha(m_run, m_linhas, l);
    // Default side rows are for an entity that has none yet. Existing rows in the reduction table
    // end the method here, which also leaves the trajectory as it was read.
    if (!m_excedente->cds.isEmpty())
        return std::nullopt;
    const auto adiciona = [&](dataset::ClientDataSet& cds, const QString& chave, const LinhaLateral& l,
                              const QStringList& zeros) {
        cds.append();
        // The real key is not known at this point, so each default row carries the same -1, and
        // CODIGO is what tells the rows apart.
        cds.fieldByName(chave).setValue(-1);
        cds.fieldByName(u"CODIGO").setValue(l.codigo);
        cds.fieldByName(u"DESCRICAO").setValue(l.descricao);
        // Must equal the year fixed in the SELECT of Lateral; with another value the saved rows
        // would not be found at the next opening.
        cds.fieldByName(u"ANO").setValue(2021);
        cds.fieldByName(u"ENTIDADE").setValue(ENTIDADE());
        cds.fieldByName(u"TIPO_ENTIDADE").setValue(TipoEntidade());
        cds.fieldByName(u"LAYOUT_STN").setValue(LAYOUT_STN());
        for (const QString& z : zeros)
            cds.fieldByName(z).setValue(0.0);
        cds.post();
    };
    for (const LinhaLateral& l : TdmMontaAnexoRgf1::linhasParamRedu(Ano()))
        adiciona(m_excedente->cds, m_excedente->key, l, {QStringLiteral("PERC")});
    if (m_retorno->cds.isEmpty()) {
        QStringList valores;
        for (int ano = 2021; ano <= 2032; ++ano)
            valores.append(QStringLiteral("VAL_%1").arg(ano));
        for (const LinhaLateral& l : TdmMontaAnexoRgf1::linhasTrajRetorno(Ano()))
            adiciona(m_retorno->cds, m_retorno->key, l, valores);
    }
    return std::nullopt;
}

bool TDM_RGF_ANEXO1::CALCULA_LINHAS() {
    // The list points into m_linhas, so no row may be added to or removed from it until the loop
    // below has finished. Changing values is fine.
    QList<AnnexRows::Row*> consultadas;
    for (AnnexRows::Row& row : m_linhas.rows())
        if (row.filtro() == kFiltroSql)
            consultadas.append(&row);
    // Lines are handled by ascending code, and rows that share a code keep the order in which they
    // were built.
    std::stable_sort(
        consultadas.begin(), consultadas.end(),
        [](const AnnexRows::Row* a, const AnnexRows::Row* b) { return a->codigo() < b->codigo(); });
    leLotes(consultadas);
    for (AnnexRows::Row* row : consultadas)
        preencheLinha(*row);
    // The typed amounts go in before aplicaSomas, so that the lines that add up others include
    // them. The same holds for the SP variant below.
    if (LAYOUT_STN() == u"S" && Ano() >= 2022 && TipoEntidade() == u"L")
        somaExecutadas();
    if (layoutLeitura() == u"N" && UF() == u"SP" && Ano() >= 2021 && TipoEntidade() == u"L")
        somaExecutadasSP();
    // The limits read the totals of expense lines, so every sum has to be ready before
    // CALCULA_RCL.
    TdmMontaAnexoRgf1::aplicaSomas(m_run, m_linhas);
    if (!CALCULA_RCL())
        return false;
    // Comes last because it may put a question to the user, which would be pointless if the
    // revenue could not be computed.
    importaTrajetoria();
    return true;
}

bool TDM_RGF_ANEXO1::leAnoAnterior() const {
    // True when the window reaches into last year, its database exists and typed months do not
    // take precedence. preencheLinha makes the same choice with its own tests, so both must stay
    // in agreement.
    return MES().toInt() < 12 && _temAnoAnterior && !_temDigitacao;
}

void TDM_RGF_ANEXO1::leLotes(const QList<AnnexRows::Row*>& linhas) {
    // Gathers the declarations of all the lines, so that the batches are prepared once before any
    // row is filled. preencheLinha and preencheAnterior build theirs with the same arguments and
    // the same flags in m_run; a change on one side must be made on the other.
    QList<DeclaracaoRgf1> atuais, anteriores;
    for (const AnnexRows::Row* row : linhas) {
        // GetFiltro receives the whole run, so the description and the flag have to describe this
        // row before each call.
        m_run.descricaoLinha = row->campos.value(QStringLiteral("DESCRICAO")).toString();
        m_run.anoAnteriorPorMes = false;
        atuais.append(TdmMontaAnexoRgf1::GetFiltro(m_run, row->codigo(), true, QStringLiteral("<="), MES()));
        if (leAnoAnterior()) {
            m_run.anoAnteriorPorMes = forcarFiltroMesReferencia;
            anteriores.append(TdmMontaAnexoRgf1::GetFiltro(m_run, row->codigo(), forcarFiltroMesReferencia,
                                                           QStringLiteral(">="), MESES_ANO_ANTERIOR));
        }
    }
    m_loteAtual.prepara(conexao(), atuais);
    // The list is empty when the previous exercise is not read from its database.
    m_loteAnterior.prepara(conexaoAnterior(), anteriores);
}

void TDM_RGF_ANEXO1::preencheLinha(AnnexRows::Row& row) {
    const int divisor = parametros().divisor;
    // k walks back through the calendar while coluna walks back through the window. For March,
    // months 3, 2 and 1 go to MES12, MES11 and MES10, and coluna stops at 9, where last December
    // belongs.
    int k = MES().toInt();
    int coluna = 12;
    double total = 0;
    m_run.anoAnteriorPorMes = false;
    m_run.descricaoLinha = row.campos.value(QStringLiteral("DESCRICAO")).toString();
    const PorMes atual = m_loteAtual.porMes(
        conexao(), TdmMontaAnexoRgf1::GetFiltro(m_run, row.codigo(), true, QStringLiteral("<="), MES()));
    // From 2024 on, the lines of the nursing wage floor are multiplied by the factor of their
    // exercise; any other line keeps 1.
    const double fator = Ano() >= 2024 && TdmMontaAnexoRgf1::linhaPisoEnfermagem(m_run, row.codigo())
                             ? TdmMontaAnexoRgf1::FATOR_PISO_ENFERMAGEM(Ano(), LAYOUT_STN())
                             : 1.0;
    // The "RE" entry holds the line's RNPROC amount. It goes to its own column and is not part of
    // total, so the limits add it separately.
    if (const auto re = atual.constFind(QStringLiteral("RE")); re != atual.cend() && !re->isNull())
        m_linhas.setValue(row, RNPROC, valorAnexo(re->toDouble() * fator, divisor));
    for (; k > 0; --k, --coluna) {
        // A month without an entry leaves its cell untouched. The total adds the same converted
        // value that is put in the cell, so the line agrees with its printed months.
        if (const auto it = atual.constFind(doisDigitos(k)); it != atual.cend()) {
            const double v = valorAnexo(valor(*it) * fator, divisor);
            m_linhas.setValue(row, mesColuna(coluna), v);
            total += v;
        }
    }
    // Nothing is left to fill in December, when the twelve columns already hold the current
    // exercise.
    if (coluna > 0) {
        if (!_temAnoAnterior || _temDigitacao)
            preencheDigitado(row, coluna, total);
        else
            preencheAnterior(row, coluna, total);
    }
    // The helpers added their months to total by reference; rounding removes what binary fractions
    // leave behind after twelve additions.
    m_linhas.setValue(row, TOTAL, Arredonda(total, 2));
}

namespace {

// The previous exercise's stored row of a line: by code, or for a client of
// MG by the first twelve characters of its description (its codes are not
// stable between exercises). December's row first when several exist.
AnnexStatement linhaAnterior(const AnnexRows::Row& row, bool porDescricao, const QString& filtroEntidade,
                             QVariantMap params) {
    // The CAST gives the parameter a definite type, which Firebird cannot deduce for a bare
    // parameter inside TRIM. Both CODIGO and DESCRICAO are bound below, although each form of the
    // statement uses one of them.
    QString sql =
        porDescricao ? QStringLiteral("select * from ANEXO_RGF_01 where SUBSTRING(TRIM(DESCRICAO) FROM 1 FOR "
                                      "12) =  SUBSTRING(TRIM(CAST(:DESCRICAO AS VARCHAR(500))) FROM 1 FOR "
                                      "12) AND ANO = :ANO")
                     : QStringLiteral("select * from ANEXO_RGF_01 where codigo = :CODIGO AND ANO = :ANO");
    sql += filtroEntidade +
           QStringLiteral(" AND LAYOUT_STN = :LAYOUT ORDER BY CASE WHEN MES = '12' THEN 0 ELSE 1 "
                          "END, MES DESC");
    params.insert(QStringLiteral("CODIGO"), row.codigo());
    params.insert(QStringLiteral("DESCRICAO"), row.campos.value(QStringLiteral("DESCRICAO")));
    return {sql, params};
}

} // namespace

// Fills the columns that remain with the typed months of last year, starting at December. coluna
// is a copy, while total is the caller's own sum.
void TDM_RGF_ANEXO1::preencheDigitado(AnnexRows::Row& row, int coluna, double& total) {
    QVariantMap p = parametrosEntidade();
    p.insert(QStringLiteral("ANO"), QString::number(Ano() - 1));
    p.insert(QStringLiteral("LAYOUT"), layoutLeitura());
    auto q = abreConsulta(conexao(), linhaAnterior(row, UF() == u"MG", FILTRO_TIPO_ENTIDADE(), p));
    // With coluna at 9 the loop copies typed December to MES9 and goes down to typed April in
    // MES1. A line with no typed row gets zeros, so its cells are filled all the same.
    for (int k = 12; coluna > 0; --k, --coluna) {
        const double v =
            q->isEmpty() ? 0.0 : valorAnexo(q->fieldByName(mesColuna(k)).asFloat(), parametros().divisor);
        m_linhas.setValue(row, mesColuna(coluna), v);
        total += v;
    }
}

void TDM_RGF_ANEXO1::preencheAnterior(AnnexRows::Row& row, int coluna, double& total) {
    const int divisor = parametros().divisor;
    const bool atualFlag = forcarFiltroMesReferencia;
    // Set again for this row because preencheLinha turned the flag off to read the current
    // exercise, and GetFiltro depends on it.
    m_run.anoAnteriorPorMes = forcarFiltroMesReferencia;
    const PorMes anterior = m_loteAnterior.porMes(
        conexaoAnterior(), TdmMontaAnexoRgf1::GetFiltro(m_run, row.codigo(), atualFlag, QStringLiteral(">="),
                                                        MESES_ANO_ANTERIOR));
    std::unique_ptr<dataset::Query> camara;
    // The chamber's months of last year are stored in the current database as rows of type 'L',
    // and are added on top of what the previous database gives. The pointer stays null when this
    // does not apply.
    if (IMPORTADO) {
        const QVariantMap p = {{QStringLiteral("ANO"), QString::number(Ano() - 1)},
                               {QStringLiteral("LAYOUT"), LAYOUT_STN()}};
        camara = abreConsulta(
            conexao(), linhaAnterior(row, UF() == u"MG", QStringLiteral(" AND TIPO_ENTIDADE = 'L' "), p));
    }
    // Takes the factor of the previous exercise, since these months belong to it: a run of 2025
    // uses the 2024 factor here and the 2025 one for its own months.
    const double fator = Ano() >= 2024 && TdmMontaAnexoRgf1::linhaPisoEnfermagem(m_run, row.codigo())
                             ? TdmMontaAnexoRgf1::FATOR_PISO_ENFERMAGEM(Ano() - 1, LAYOUT_STN())
                             : 1.0;
    for (int k = 12; coluna > 0; --k, --coluna) {
        if (const auto it = anterior.constFind(doisDigitos(k)); it != anterior.cend()) {
            const double v = valorAnexo(valor(*it) * fator, divisor);
            m_linhas.setValue(row, mesColuna(coluna), v);
            total += v;
        }
        if (camara && !camara->isEmpty()) {
            const double v = valorAnexo(camara->fieldByName(mesColuna(k)).asFloat(), divisor);
            // Added to the cell instead of replacing it, because the previous database may already
            // have filled the same month.
            m_linhas.setValue(row, mesColuna(coluna),
                              Arredonda(m_linhas.value(row, mesColuna(coluna)) + v, 2));
            total += v;
        }
    }
}

void TDM_RGF_ANEXO1::somaExecutadas() {
    QList<AnnexRows::Row*> linhas;
    for (AnnexRows::Row& row : m_linhas.rows())
        if (row.filtro() == kFiltroSql && (row.codigo() == 7 || row.codigo() == 8 || row.codigo() == 15))
            linhas.append(&row);
    std::stable_sort(linhas.begin(), linhas.end(), [](const AnnexRows::Row* a, const AnnexRows::Row* b) {
        return a->codigo() < b->codigo();
    });
    for (AnnexRows::Row* row : linhas) {
        // The codes are constants of the rules, never outside text.
        const QString sql = QStringLiteral("select * from ANEXO_RGF_01_EXECUTADA where codigo in (") +
                            TdmMontaAnexoRgf1::CADDESPESA(QString::number(row->codigo()), LAYOUT_STN(),
                                                          QString::number(Ano())) +
                            QStringLiteral(") ") + FILTRO_TIPO_ENTIDADE() +
                            QStringLiteral(" AND LAYOUT_STN = 'S' ORDER BY CODIGO");
        auto q = consulta(conexao(), sql, parametrosEntidade());
        std::unique_ptr<dataset::Query> anterior;
        // The same statement serves both databases, since it names no exercise. Last year's typed
        // rows are consulted from 2023 on.
        if (Ano() >= 2023 && _temAnoAnterior)
            anterior = consulta(conexaoAnterior(), sql, parametrosEntidade());
        for (q->first(); !q->eof(); q->next()) {
            // The column restarts at 12 for each typed row, because every one of them covers the
            // same window and is added over the others.
            int coluna = 12;
            for (int k = MES().toInt(); k > 0; --k, --coluna)
                m_linhas.setValue(*row, mesColuna(coluna),
                                  m_linhas.value(*row, mesColuna(coluna)) +
                                      q->fieldByName(mesColuna(k)).asFloat());
            // Last year's row is matched by CODIGO. If it has none with that code, the older
            // months receive nothing from this typed row.
            if (coluna > 0 && anterior &&
                anterior->locate(QStringLiteral("CODIGO"), {q->fieldByName(u"CODIGO").value()})) {
                for (int k = 12; coluna > 0; --k, --coluna)
                    m_linhas.setValue(*row, mesColuna(coluna),
                                      m_linhas.value(*row, mesColuna(coluna)) +
                                          anterior->fieldByName(mesColuna(k)).asFloat());
            }
            // The total is computed again from the twelve cells and replaces the old one, so
            // repeating it for each typed row counts nothing twice.
            double total = 0;
            for (int n = 1; n <= 12; ++n)
                total += m_linhas.value(*row, mesColuna(n));
            m_linhas.setValue(*row, TOTAL, Arredonda(total, 2));
        }
    }
}

// The SP chamber's inactive staff paid by other entities, typed into
// ANEXO_RGF_01_EXECUTADA under code 6: its months of the window added to
// lines 6 and 16, the previous exercise's from its own database.
void TDM_RGF_ANEXO1::somaExecutadasSP() {
    for (AnnexRows::Row& row : m_linhas.rows()) {
        if (row.filtro() != kFiltroSql || (row.codigo() != 6 && row.codigo() != 16))
            continue;
        // The code list is a constant of the rules.
        const QString sql = QStringLiteral("select * from ANEXO_RGF_01_EXECUTADA where codigo = ") +
                            TdmMontaAnexoRgf1::CADDESPESA(QString::number(row.codigo()), LAYOUT_STN(),
                                                          QString::number(Ano())) +
                            FILTRO_TIPO_ENTIDADE() + QStringLiteral(" AND LAYOUT_STN = 'N'");
        double somado = 0;
        // Shared by the two calls of soma below: the first leaves it where the second must go on.
        // For February the current database fills MES12 and MES11, and last year's December starts
        // at MES10.
        int coluna = 12;
        const auto soma = [&](dataset::Connection& c, int k) {
            auto q = consulta(c, sql, parametrosEntidade());
            for (; k > 0 && coluna > 0; --k, --coluna) {
                const double v = q->isEmpty() ? 0.0 : Arredonda(q->fieldByName(mesColuna(k)).asFloat(), 2);
                m_linhas.setValue(row, mesColuna(coluna), m_linhas.value(row, mesColuna(coluna)) + v);
                somado += v;
            }
        };
        soma(conexao(), MES().toInt());
        if (coluna > 0 && _temAnoAnterior)
            soma(conexaoAnterior(), 12);
        // Here just the amount added is summed to the existing total, which already covers the
        // months filled before.
        m_linhas.setValue(row, TOTAL, Arredonda(m_linhas.value(row, TOTAL) + somado, 2));
    }
}

// ---------------------------------------------------------------------------
// Net current revenue and limits

bool TDM_RGF_ANEXO1::calculaAnexo3() {
    // Computes annex 3 for the same month and divisor, but in the layout chosen by CALCULA_RCL, so
    // stnLayoutCalculo must be set first. The revenue is read back from the stored table
    // afterwards, not from this object.
    ParametrosPeriodo p;
    p.layoutStn = stnLayoutCalculo;
    p.periodo = MES();
    p.apaga = parametros().apaga;
    p.divisor = parametros().divisor;
    rreo::TDM_RREO_ANEXO3 anexo3(conexao(), &conexaoAnterior(), p, contexto());
    if (anexo3.CALCULA_ANEXO3(false, {}, false))
        return true;
    // Annex 3's outcome becomes the outcome of this run, and the false returned stops
    // CALCULA_LINHAS before the trajectory and the save.
    encerraCom(anexo3.situacao(), anexo3.mensagem());
    return false;
}

bool TDM_RGF_ANEXO1::CALCULA_RCL() {
    // 1.
    const ConfiguracaoRgf1 config = configuracaoRgf1(UF(), Ano(), LAYOUT_STN());
    // Set before anything else, because calculaAnexo3 and two of the deduction methods read this
    // member.
    stnLayoutCalculo = config.stnLayoutCalculo;
    const bool camara = _tipo_Entidade == 2;
    // 2. A chamber's database keeps the year's RCL typed by month.
    m_mesConsulta = camara ? QStringLiteral("12") : MES();
    // The same table also keeps the rows of the transfer sections, which are left out so that one
    // of their codes is not read as revenue.
    const QString semTransferencias =
        QStringLiteral(" AND (TIPO_RELATORIO <> 'TRANSF') AND (TIPO_RELATORIO <> 'TRANSF_BANCADA') ");
    const QVariantMap p = {{QStringLiteral("MES"), m_mesConsulta},
                           {QStringLiteral("ANO"), QString::number(Ano())},
                           {QStringLiteral("LAYOUT"), stnLayoutCalculo}};
    if (!camara) {
        // 3. and 4.: annex 3 is computed when its month is missing or its RCL is not positive.
        auto existe =
            consulta(conexao(),
                     QStringLiteral("select first 1 mes from anexo_rreo_03 where mes = :MES AND ANO = :ANO "
                                    "AND LAYOUT_STN = :LAYOUT") +
                         semTransferencias,
                     p);
        if (existe->isEmpty() && !calculaAnexo3())
            return false;
        auto rcl = consulta(
            conexao(),
            QStringLiteral("select total from anexo_rreo_03 where codigo = 29 and mes = :MES AND ANO "
                           "= :ANO AND LAYOUT_STN = :LAYOUT"),
            p);
        // The order of the conditions matters: calculaAnexo3 is reached only when the revenue
        // cannot be used. Its new value is not tested again and is read as it stands below.
        if ((rcl->isEmpty() || rcl->fieldByName(u"TOTAL").isNull() ||
             rcl->fieldByName(u"TOTAL").asFloat() <= 0) &&
            !calculaAnexo3())
            return false;
    }
    // 5. The column is a constant of this module.
    auto q = consulta(conexao(),
                      QStringLiteral("select ") + CAMPO_VALOR +
                          QStringLiteral(" from anexo_rreo_03 where codigo = ") + CODIGO_LINHA +
                          QStringLiteral(" and mes = :MES AND ANO = :ANO AND LAYOUT_STN = :LAYOUT") +
                          semTransferencias,
                      p);
    // A line that is not found gives zero, and the limit steps then leave the expense percentage
    // out instead of dividing.
    const double RCL = q->isEmpty() ? 0.0 : q->fieldByName(CAMPO_VALOR).asFloat();
    // 6. The national step, or the state layout's.
    if (LAYOUT_STN() == u"S" || UF() == u"TO")
        CALCULA_LIMITES(RCL);
    else if (UF() == u"RS")
        CALCULA_LIMITES_RS(rclAjustadaRS(RCL));
    else if (const auto linhas = limitesEstaduais(UF(), Ano()))
        CALCULA_LIMITES_ESTADO(RCL, *linhas);
    return true;
}

// Writes a value and a percentage to one line of the revenue section. The section is compared as
// well as the code, so an expense line with the same number is not overwritten. Callers pass
// kValorNulo for a column that should hold no number.
void TDM_RGF_ANEXO1::escreve(int codigo, double v, double perc) {
    AnnexRows::Row* row = nullptr;
    for (AnnexRows::Row& r : m_linhas.rows())
        if (r.codigo() == codigo && r.campos.value(QStringLiteral("TIPO_RELATORIO")) == kSecaoRcl) {
            row = &r;
            break;
        }
    if (!row)
        return; // the layout has no such line
    m_linhas.setValue(*row, VALOR, v);
    m_linhas.setValue(*row, PERC1, perc);
}

// Reads a figure for arithmetic: a missing line and an undefined cell both count as zero, so one
// absent value does not spoil a whole sum.
double TDM_RGF_ANEXO1::RETORNA_VALOR_LINHA(const QString& codigo, const QString& campo) const {
    const AnnexRows::Row* row = m_linhas.find(codigo.toInt());
    if (!row)
        return 0;
    const double v = m_linhas.value(*row, campo);
    return std::isnan(v) ? 0 : v;
}

// The limits of the national layout. For 2022 with an RCL of 1,000,000, individual amendments of
// 20,000 and bench amendments of 10,000, the adjusted RCL is 970,000. An expense of 485,000 is
// then 50 percent, and at 54 percent the maximum is 523,800, the prudential limit 497,610 and the
// alert 471,420.
void TDM_RGF_ANEXO1::CALCULA_LIMITES(double RCL) {
    struct Linhas {
        int ajustada, dtp, maximo, prudencial, alerta;
    };
    Linhas l{};
    if (Ano() == 2019)
        l = {19, 20, 21, 22, 23};
    else if (Ano() >= 2020 && Ano() <= 2025)
        l = {20, 21, 22, 23, 24};
    else
        return;
    // The expense measured is the twelve months plus the RNPROC column, which TOTAL leaves out.
    const double dtp = Arredonda(RETORNA_VALOR_LINHA(QStringLiteral("16"), TOTAL) +
                                     RETORNA_VALOR_LINHA(QStringLiteral("16"), RNPROC),
                                 2);
    const double rcl = Arredonda(RCL, 2);
    escreve(17, rcl, kValorNulo);
    const double individual = Arredonda(TRANSF_EMENDAS_INDIVIDUAIS(), 2);
    escreve(18, individual, kValorNulo);
    double ajustada = rcl - individual;
    if (Ano() >= 2020) {
        const double bancada = Arredonda(TRANSF_EMENDAS_BANCADA(), 2);
        escreve(19, bancada, kValorNulo);
        ajustada -= bancada;
    }
    if (Ano() >= 2024) {
        const double agentes = Arredonda(TRANSF_AGENTES_SAUDE(), 2);
        escreve(29, agentes, kValorNulo);
        // This line is shown with zero and takes no part in the adjusted RCL.
        escreve(30, 0, kValorNulo);
        ajustada -= agentes;
    }
    ajustada = Arredonda(ajustada, 2);
    escreve(l.ajustada, ajustada, kValorNulo);
    // With an adjusted RCL of zero there is no percentage to give, and the expense line is left
    // unwritten.
    if (ajustada != 0)
        escreve(l.dtp, dtp, Arredonda(dtp / ajustada * 100, 2));
    // The prudential and alert amounts derive from this rounded maximum, not from the RCL again,
    // so they agree with the figure printed above them.
    const double maximo = Arredonda(ajustada * LMT_MAX / 100, 2);
    escreve(l.maximo, maximo, LMT_MAX);
    escreve(l.prudencial, Arredonda(maximo * 95 / 100, 2), LMT_PRU);
    escreve(l.alerta, Arredonda(maximo * 90 / 100, 2), LMT_ALERT);
}

// The parameter MES hides the method of the same name, so the statement is built for the month
// passed in, not for the month of the run. An exercise that is not a whole number raises a
// UserError for the user to read.
AnnexStatement TDM_RGF_ANEXO1::RETORNA_RGF(const QString& MES, const QString& ANO) {
    bool numero = false;
    const int ano = ANO.trimmed().toInt(&numero);
    if (!numero)
        throw UserError(
            QStringLiteral("O exercício informado para a listagem da despesa com pessoal (\"%1\") "
                           "não é um ano.")
                .arg(ANO));
    return TdmMontaAnexoRgf1::retornaRgfFiltro(ano, MES);
}

// A state layout's limits, on its own lines: the deductions from the RCL,
// the DTP of its expense line against the adjusted RCL and the three limits.
void TDM_RGF_ANEXO1::CALCULA_LIMITES_ESTADO(double RCL, const LinhasLimites& l) {
    const QString dtpDe = QString::number(l.dtpDe);
    const double dtp = Arredonda(RETORNA_VALOR_LINHA(dtpDe, TOTAL) + RETORNA_VALOR_LINHA(dtpDe, RNPROC), 2);
    const double rcl = Arredonda(RCL, 2);
    escreve(l.rcl, rcl, kValorNulo);
    double ajustada = rcl;
    // The layout lists its deductions with the line each is shown on, and every one lowers the
    // adjusted RCL in turn.
    for (const auto& [linha, deducao] : l.deducoes) {
        double v = 0;
        switch (deducao) {
        case Deducao::Individual:
            v = Arredonda(TRANSF_EMENDAS_INDIVIDUAIS(), 2);
            break;
        case Deducao::Bancada:
            v = Arredonda(TRANSF_EMENDAS_BANCADA(), 2);
            break;
        case Deducao::Agentes:
            v = Arredonda(TRANSF_AGENTES_SAUDE(), 2);
            break;
        case Deducao::BancadaAgentes:
            // Both parts share one line. Each is rounded before the addition, so the sum equals
            // what they would show on separate lines.
            v = Arredonda(Arredonda(TRANSF_EMENDAS_BANCADA(), 2) + Arredonda(TRANSF_AGENTES_SAUDE(), 2), 2);
            break;
        }
        if (linha != 0)
            escreve(linha, v, kValorNulo);
        ajustada -= v;
    }
    ajustada = Arredonda(ajustada, 2);
    escreve(l.ajustada, ajustada, kValorNulo);
    // Some layouts give the expense and its percentage separate lines. There the expense line
    // keeps just its TOTAL, with the months, RNPROC and PERC1 blanked; the others take the
    // single-line form further down.
    if (ajustada != 0 && l.percentual != 0) {
        if (AnnexRows::Row* linhaDtp = m_linhas.find(l.dtp)) {
            for (int n = 1; n <= 12; ++n)
                m_linhas.setValue(*linhaDtp, mesColuna(n), kValorNulo);
            m_linhas.setValue(*linhaDtp, TOTAL, dtp);
            m_linhas.setValue(*linhaDtp, RNPROC, kValorNulo);
            m_linhas.setValue(*linhaDtp, PERC1, kValorNulo);
        }
        // The percentage goes in the value column here, because on this line it is the figure
        // being reported.
        escreve(l.percentual, Arredonda(dtp / ajustada * 100, 2), kValorNulo);
    } else if (ajustada != 0) {
        escreve(l.dtp, dtp, Arredonda(dtp / ajustada * 100, 2));
    }
    const double maximo = Arredonda(ajustada * LMT_MAX / 100, 2);
    escreve(l.maximo, maximo, LMT_MAX);
    escreve(l.prudencial, Arredonda(maximo * 95 / 100, 2), LMT_PRU);
    escreve(l.alerta, Arredonda(maximo * 90 / 100, 2), LMT_ALERT);
}

// The RS layout's RCL: annex 3's subtotal (line 50) when it shows a loss
// to the FUNDEB (line 51), less its line 53 when there is one.
double TDM_RGF_ANEXO1::rclAjustadaRS(double RCL) {
    // A line that annex 3 does not have counts as zero, so the adjustment that depends on it is
    // simply not made.
    const auto linha = [&](int codigo) {
        // The column is a constant of this module.
        auto q = consulta(conexao(),
                          QStringLiteral("select ") + CAMPO_VALOR +
                              QStringLiteral(" from anexo_rreo_03 where codigo = %1 and mes = :MES AND ANO = "
                                             ":ANO AND LAYOUT_STN = 'N' AND (TIPO_RELATORIO <> 'TRANSF') AND "
                                             "(TIPO_RELATORIO <> 'TRANSF_BANCADA') ")
                                  .arg(codigo),
                          {{QStringLiteral("MES"), MES()}, {QStringLiteral("ANO"), QString::number(Ano())}});
        return q->isEmpty() ? 0.0 : q->fieldByName(CAMPO_VALOR).asFloat();
    };
    double rcl = RCL;
    if (linha(51) > 0)
        rcl = linha(50);
    if (const double consorcio = linha(53); consorcio > 0)
        rcl -= consorcio;
    return rcl;
}

// The RS layout's limits: the DTP of the expense form (line 35, the
// ledger's control accounts of line 52 less the income tax withheld of
// line 41 and line 35's unpaid commitments) against the RCL; the alert and
// prudential limits are 90 and 95 percent of the maximum, as their lines
// say ("0,90 x IX").
void TDM_RGF_ANEXO1::CALCULA_LIMITES_RS(double RCL) {
    const auto v = [&](int codigo, const QString& campo) {
        return RETORNA_VALOR_LINHA(QString::number(codigo), campo);
    };
    const double rcl = Arredonda(RCL, 2);
    escreve(60, rcl, kValorNulo);
    const double dtp = Arredonda(v(35, TOTAL) + v(52, TOTAL) - (v(41, TOTAL) + v(35, RNPROC)), 2);
    if (rcl != 0)
        escreve(61, dtp, Arredonda(dtp / rcl * 100, 2));
    const double maximo = Arredonda(rcl * LMT_MAX / 100, 2);
    // The lines run in the opposite order to the national layout: alert on 62, prudential on 63
    // and maximum on 64.
    escreve(64, maximo, LMT_MAX);
    escreve(63, Arredonda(maximo * 95 / 100, 2), LMT_PRU);
    escreve(62, Arredonda(maximo * 90 / 100, 2), LMT_ALERT);
}

// Sums the transfers received over the window from the receipts: the current exercise up to the
// reference month, plus last year from the month after it. For April 2022 that is January to April
// 2022 and May to December 2021.
double TDM_RGF_ANEXO1::receitaTransferencias(bool individual) {
    const CondicaoTransferencia condicao = condicaoTransferencia(UF(), Ano(), LAYOUT_STN(), individual);
    const QString& atual = condicao.atual;
    const QString& anterior = condicao.anterior;
    // The condition comes from the layout's rules and is followed directly by AND, so it must not
    // be empty. It may refer to the aliases R, E and T of the joins.
    const auto soma = [&](dataset::Connection& c, const QString& condicao, const char* operador,
                          const QString& mes, int ano) {
        auto q = consulta(
            c,
            QStringLiteral("SELECT CAST(COALESCE(SUM(RECEIT.VAREC),0) AS DOUBLE PRECISION) AS "
                           "\"VALOR\" FROM RECEIT INNER JOIN RECDIS R ON R.FICHA = RECEIT.FICHA LEFT  "
                           "JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA LEFT JOIN RECDIS T ON T.FICHA = "
                           "RECEIT.FICHADEDUZ WHERE ") +
                condicao + QStringLiteral("AND (EXTRACT(MONTH FROM RECEIT.DTLAN) ") +
                QLatin1String(operador) +
                QStringLiteral(" :MES) AND (EXTRACT(YEAR FROM RECEIT.DTLAN) = :ANO) "),
            {{QStringLiteral("MES"), mes}, {QStringLiteral("ANO"), ano}});
        // A sum without grouping always returns one row, and COALESCE turns "no receipts" into
        // zero, so there is no empty case to test.
        return q->fieldByName(u"VALOR").asFloat();
    };
    const double parteAtual = soma(conexao(), atual, "<=", MES(), Ano());
    double parteAnterior = 0;
    // The previous database is preferred; without it the months come from the typed line of the
    // deduction. In December that second path returns zero, because the window has no earlier
    // months.
    if (_temAnoAnterior)
        parteAnterior = soma(conexaoAnterior(), anterior, ">=", MESES_ANO_ANTERIOR, Ano() - 1);
    else
        parteAnterior = digitadoAnterior(individual ? FILTRO_TRANSFERENCIA : FILTRO_TRANSFERENCIA_BANCADA,
                                         individual ? layoutDeducoes() : layoutLeitura());
    return parteAtual + parteAnterior;
}

// The typed months of the previous exercise's deduction line.
double TDM_RGF_ANEXO1::digitadoAnterior(const QString& codigo, const QString& layout) {
    if (CAMPOS_TRANSF.isEmpty())
        return 0; // December: the window holds no month of the previous exercise
    QVariantMap p = parametrosEntidade();
    p.insert(QStringLiteral("ANO"), QString::number(Ano() - 1));
    p.insert(QStringLiteral("LAYOUT"), layout);
    auto q = consulta(conexao(),
                      QStringLiteral("SELECT SUM(") + CAMPOS_TRANSF +
                          QStringLiteral(") AS \"VALOR\"  FROM ANEXO_RGF_01 "
                                         "WHERE CODIGO = ") +
                          codigo + QStringLiteral(" AND ANO = :ANO AND LAYOUT_STN = :LAYOUT") +
                          FILTRO_TIPO_ENTIDADE(),
                      p);
    return q->fieldByName(u"VALOR").asFloat();
}

// Reads one deduction line from the stored annex 3. It uses CAMPO_VALOR and m_mesConsulta, so it
// gives the right row only after CALCULA_RCL has set the month.
double TDM_RGF_ANEXO1::valorAnexo3(const QString& codigo, const QString& layout) {
    auto q = consulta(conexao(),
                      QStringLiteral("SELECT ") + CAMPO_VALOR +
                          QStringLiteral(" AS VALOR FROM ANEXO_RREO_03 WHERE "
                                         "CODIGO = ") +
                          codigo + QStringLiteral(" AND MES = :MES AND ANO = :ANO AND LAYOUT_STN = :LAYOUT"),
                      {{QStringLiteral("MES"), m_mesConsulta},
                       {QStringLiteral("ANO"), QString::number(Ano())},
                       {QStringLiteral("LAYOUT"), layout}});
    return q->isEmpty() ? 0.0 : q->fieldByName(u"VALOR").asFloat();
}

// The chamber's typed deductions: the current part from annex 3's typed
// rows, the previous part from the previous database or the typed lines.
double TDM_RGF_ANEXO1::camaraTransferencias(const QString& secao, const QString& linha, bool atual,
                                            bool anterior, const QString& layout) {
    const auto typed = [&](dataset::Connection& c, const QString& campos, int ano) {
        // An empty list of months would leave SUM() without an expression, so it yields zero
        // without asking the database.
        if (campos.isEmpty())
            return 0.0;
        auto q = consulta(
            c,
            QStringLiteral("SELECT COALESCE(SUM(") + campos +
                QStringLiteral("),0) AS \"VALOR\"  FROM ANEXO_RREO_03 WHERE  ANO = :ANO AND LAYOUT_STN = "
                               ":LAYOUT AND TIPO_RELATORIO = :SECAO"),
            {{QStringLiteral("ANO"), QString::number(ano)},
             {QStringLiteral("LAYOUT"), layout},
             {QStringLiteral("SECAO"), secao}});
        return q->fieldByName(u"VALOR").asFloat();
    };
    double v = atual ? typed(conexao(), CAMPOS_TRANSF_CA, Ano()) : 0.0;
    // Last year's part has three sources: the previous database if there is one, the typed line of
    // this annex up to 2022, and from 2023 the December row typed for the legislative. The flag
    // anterior switches off the first source and does not affect the other two.
    if (_temAnoAnterior) {
        if (anterior)
            v += typed(conexaoAnterior(), CAMPOS_TRANSF, Ano() - 1);
    } else if (Ano() <= 2022) {
        v += digitadoAnterior(linha, layoutLeitura());
    } else if (!CAMPOS_TRANSF.isEmpty()) {
        auto q = consulta(
            conexao(),
            QStringLiteral("SELECT COALESCE(SUM(") + CAMPOS_TRANSF +
                QStringLiteral("),0) AS \"VALOR\"  FROM ANEXO_RGF_01 WHERE CODIGO = ") + linha +
                QStringLiteral(" AND MES = '12' AND  ANO = :ANO AND LAYOUT_STN = :LAYOUT AND "
                               "TIPO_ENTIDADE = 'L' "),
            {{QStringLiteral("ANO"), QString::number(Ano() - 1)}, {QStringLiteral("LAYOUT"), layout}});
        v += q->fieldByName(u"VALOR").asFloat();
    }
    return v;
}

// The source depends on the database and the year: a chamber uses typed months, others add up the
// receipts through 2022 and take the line of annex 3 from 2023 on.
double TDM_RGF_ANEXO1::TRANSF_EMENDAS_INDIVIDUAIS() {
    const ConfiguracaoRgf1 config = configuracaoRgf1(UF(), Ano(), LAYOUT_STN());
    if (_tipo_Entidade == 2)
        return camaraTransferencias(QStringLiteral("TRANSF"),
                                    Ano() >= 2023 ? config.camaraIndividual : QStringLiteral("18"), true,
                                    true, config.layoutDeducoes);
    if (Ano() <= 2022)
        return receitaTransferencias(true);
    return valorAnexo3(config.anexo3Individual, config.layoutDeducoes);
}

// Follows the same choice as the individual amendments, but reads annex 3 and the typed rows in
// stnLayoutCalculo instead of the layout of the deductions.
double TDM_RGF_ANEXO1::TRANSF_EMENDAS_BANCADA() {
    if (_tipo_Entidade == 2)
        return camaraTransferencias(QStringLiteral("TRANSF_BANCADA"), QStringLiteral("19"), true, true,
                                    stnLayoutCalculo);
    if (Ano() <= 2022)
        return receitaTransferencias(false);
    return valorAnexo3(configuracaoRgf1(UF(), Ano(), LAYOUT_STN()).anexo3Bancada, stnLayoutCalculo);
}

// The deduction begins in 2023 and is zero before that. For the same reason a chamber's run of
// 2023 does not ask the 2022 database for it; from 2024 on both years are added.
double TDM_RGF_ANEXO1::TRANSF_AGENTES_SAUDE() {
    if (Ano() < 2023)
        return 0;
    if (_tipo_Entidade == 2)
        return camaraTransferencias(QStringLiteral("TRANSF_AGENTE"), QStringLiteral("29"), true,
                                    Ano() >= 2024, LAYOUT_STN());
    return valorAnexo3(configuracaoRgf1(UF(), Ano(), LAYOUT_STN()).anexo3Agentes, stnLayoutCalculo);
}

// ---------------------------------------------------------------------------
// The return trajectory of the previous exercise, and the save

void TDM_RGF_ANEXO1::importaTrajetoria() {
    if (!_temAnoAnterior)
        return;
    dataset::ClientDataSet& excedente = m_excedente->cds;
    // An edit still open is posted first, so that the search below does not run over an unfinished
    // row.
    m_excedente->posta();
    bool importa = true;
    if (excedente.locate(QStringLiteral("CODIGO"), {2}) && excedente.fieldByName(u"PERC").asFloat() != 0)
        importa =
            Pergunta(QStringLiteral("Deseja atualizar os valores da Trajetória de Retorno com base no ano "
                                    "anterior?\r\rIsso irá substituir o que já tem na base atual. Deseja "
                                    "realmente continuar?"),
                     ui::DialogType::Confirmation, ui::DialogButton::Yes | ui::DialogButton::No,
                     ui::DialogButton::Yes) == ui::ModalResult::Yes;
    // The previous database may be older than this table, so the catalogue is consulted before
    // selecting from it. System tables and views of that name do not count.
    auto tabela = consulta(conexaoAnterior(),
                           QStringLiteral("SELECT COUNT(*) AS TOT FROM RDB$RELATIONS WHERE "
                                          "RDB$RELATION_NAME = 'ANEXO_RGF_01_PARAM_REDU' AND "
                                          "COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL"));
    if (tabela->fieldByName(u"TOT").asInteger() == 0) {
        MostraMensagem(
            QStringLiteral("Base anterior está com scripts desatualizados. Atualize primeiro a base para "
                           "depois fazer a importação!"),
            ui::DialogType::Information, ui::DialogButton::OK);
        importa = false;
    }
    if (!importa)
        return;
    QVariantMap p = parametrosEntidade();
    p.insert(QStringLiteral("LAYOUT"), LAYOUT_STN());
    // Copies the given columns line by line into the set in memory. Nothing is written to the
    // database here; the changes wait for aplica during the save.
    const auto copia = [&](Lateral& lado, const QString& tabelaNome, const QStringList& campos) {
        auto q = consulta(conexaoAnterior(),
                          QStringLiteral("SELECT * FROM ") + tabelaNome +
                              QStringLiteral(" WHERE ANO = '2021' AND LAYOUT_STN = :LAYOUT") +
                              FILTRO_TIPO_ENTIDADE() + QStringLiteral(" ORDER BY CODIGO"),
                          p);
        for (q->first(); !q->eof(); q->next()) {
            // Only lines that exist in the current exercise are updated; a code known just to the
            // previous database is skipped, not inserted.
            if (!lado.cds.locate(QStringLiteral("CODIGO"), {q->fieldByName(u"CODIGO").value()}))
                continue;
            lado.cds.edit();
            for (const QString& c : campos)
                lado.cds.fieldByName(c).setValue(q->fieldByName(c).value());
            lado.cds.post();
        }
    };
    copia(*m_excedente, kParamRedu, {QStringLiteral("PERC")});
    QStringList valores;
    for (int ano = 2021; ano <= 2032; ++ano)
        valores.append(QStringLiteral("VAL_%1").arg(ano));
    copia(*m_retorno, kTrajRetorno, valores);
}

// Builds the statement that clears the period without running it, so that salva can execute it in
// the same transaction as the new rows. Month, exercise, layout and entity are all compared, which
// leaves the other entities' rows alone.
AnnexStatement TDM_RGF_ANEXO1::apagaPeriodo() const {
    QVariantMap p = parametrosEntidade();
    p.insert(QStringLiteral("MES"), MES());
    p.insert(QStringLiteral("ANO"), QString::number(Ano()));
    p.insert(QStringLiteral("LAYOUT"), LAYOUT_STN());
    return {QStringLiteral("delete from ANEXO_RGF_01 where MES = :MES") + FILTRO_TIPO_ENTIDADE() +
                QStringLiteral(" AND ANO = :ANO AND LAYOUT_STN = :LAYOUT"),
            p};
}

void TDM_RGF_ANEXO1::salvaTudo() {
    // The delete, the lines and the side rows are one transaction: a row
    // any of them refuses keeps what was stored before.
    dataset::TransactionGuard transacao(conexao());
    salva(apagaPeriodo(), kTabela, m_linhas);
    m_excedente->aplica();
    m_retorno->aplica();
    transacao.commit();
}

// ---------------------------------------------------------------------------
// Settings packets of the file store

void TDM_RGF_ANEXO1::CARREGA_XML_DB(dataset::DataSet& CDS, const QString& Arquivo, bool MUDA_CONEXAO) {
    // MUDA_CONEXAO selects the previous exercise's database for this load; the methods below
    // always work on the current one.
    PacotesXml(MUDA_CONEXAO ? conexaoAnterior() : conexao(), contexto().pastaDados)
        .CARREGA_XML_DB(CDS, Arquivo);
}

bool TDM_RGF_ANEXO1::EXISTE_XML_DB(const QString& Arquivo) {
    return PacotesXml(conexao(), contexto().pastaDados).EXISTE_XML_DB(Arquivo);
}

void TDM_RGF_ANEXO1::GRAVA_XML_DB(dataset::DataSet& CDS, const QString& Arquivo) {
    PacotesXml(conexao(), contexto().pastaDados).GRAVA_XML_DB(CDS, Arquivo);
}

void TDM_RGF_ANEXO1::CRIA_XML_PI() {
    PacotesXml(conexao(), contexto().pastaDados).CRIA_XML_PI();
}

// ---------------------------------------------------------------------------
// Percentage texts

double TDM_RGF_ANEXO1::VALOR_PERCENTUAL(const QString& texto) {
    // Accepts both notations. With a comma present the dots are thousands separators, so
    // "1.234,56%" becomes 1234.56; without a comma the dot is the decimal mark and "48.6" stays
    // 48.6. Text that is not a number gives zero.
    QString t = QString(texto).remove(u'%').trimmed();
    if (t.contains(u','))
        t = t.remove(u'.').replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? Arredonda(v, 2) : 0.0;
}

// The difference between two percentage texts, in percentage points. "51,30%" and "48,60%" give
// "2,7%"; trailing zeros are not kept, and a smaller first value gives a negative result.
QString TDM_RGF_ANEXO1::DIFERENCA_PERCENTUAL(const QString& primeiro, const QString& segundo,
                                             const QString& dtpE, const QString& rm) {
    // A blank text is replaced by its own fallback, dtpE for the first and rm for the second, so a
    // missing percentage is not taken for zero.
    const double a = VALOR_PERCENTUAL(primeiro.trimmed().isEmpty() ? dtpE : primeiro);
    const double b = VALOR_PERCENTUAL(segundo.trimmed().isEmpty() ? rm : segundo);
    return QString::number(Arredonda(a - b, 2), 'g', 15).replace(u'.', u',') + u'%';
}

} // namespace zuvera::fiscal::rgf
