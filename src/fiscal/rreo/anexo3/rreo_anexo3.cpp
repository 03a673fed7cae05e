/*
 * Calculates the annex for one reference month and replaces that period's rows in ANEXO_RREO_03.
 * CALCULA_ANEXO3 sets the order: PREPARA_CALCULO decides the sources and fills m_run, the rows are
 * built from m_run, PREENCHE_VALORES puts in the amounts, and saving and printing come last. The
 * later steps trust what the preparation left in m_run, _temAnoAnterior, _temDigitacao and
 * INDICE_RESTOS, so none of them can run before it. Amounts are read in bulk and kept by line code
 * and month; each line then picks its twelve months from them. Months before January come from the
 * previous exercise's database or from typed rows.
 */
#include "fiscal/rreo/anexo3/rreo_anexo3.h"

#include "data/funcoes.h"
#include "fiscal/annex_store.h"
#include "fiscal/pacotes_xml.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/database_error.h"
#include "platform/dataset/query.h"
#include "platform/error/user_error.h"
#include "platform/report/print_routine.h"
#include "platform/report/report_layout.h"

#include <algorithm>
#include <QHash>

namespace zuvera::fiscal::rreo {

using anexo3::kSemTransferencias;
using anexo3::mesColuna;

namespace {

const QString kTabela = QStringLiteral("ANEXO_RREO_03");

// Stored packets of the health-programme resource links of RO and PI.

QString doisDigitos(int mes) {
    // Amounts are keyed by two-digit month, so June has to be looked up as "06"; a plain "6" would
    // find nothing.
    return QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
}

} // namespace

TDM_RREO_ANEXO3::TDM_RREO_ANEXO3(const dataset::ConnectionParams& Conn,
                                 const dataset::ConnectionParams& ConnAnt, ParametrosPeriodo parametros,
                                 AnnexContext contexto)
    : ModuloAnexo({Relatorio::RREO, 3}, Periodicidade::Mensal, Conn, std::move(parametros),
                  std::move(contexto))
    , m_conexaoAnt(ConnAnt)
    , m_linhas(TDmMontaAnexo3::novasLinhas()) {}

// Without ConnAnt the previous connection is built from empty parameters. The probe in
// TEM_ANO_ANTERIOR is what turns that into a missing exercise.
TDM_RREO_ANEXO3::TDM_RREO_ANEXO3(dataset::Connection& Conn, dataset::Connection* ConnAnt,
                                 ParametrosPeriodo parametros, AnnexContext contexto)
    : ModuloAnexo({Relatorio::RREO, 3}, Periodicidade::Mensal, Conn, std::move(parametros),
                  std::move(contexto))
    , m_conexaoAnt(ConnAnt ? ConexaoAnexo(*ConnAnt) : ConexaoAnexo(dataset::ConnectionParams{}))
    , m_linhas(TDmMontaAnexo3::novasLinhas()) {}

TDM_RREO_ANEXO3::~TDM_RREO_ANEXO3() = default;

bool TDM_RREO_ANEXO3::CALCULA_ANEXO3(bool COM_IMPRESSAO, const QString& ANO_REFERENCIA, bool NAO_SALVA) {
    return executa([&] {
        // Everything that can block the run is checked before the stored
        // rows are touched.
        if (const auto bloqueio = PREPARA_CALCULO(ANO_REFERENCIA)) {
            bloqueia(*bloqueio);
            return;
        }
        // A new set of rows for each run keeps amounts of an earlier run on the same object out of
        // this one.
        m_linhas = TDmMontaAnexo3::novasLinhas();
        TDmMontaAnexo3::SetLinhasRelatorio(m_run, m_linhas);
        PREENCHE_VALORES();
        // The delete statement goes to salva together with the new rows. Both concern the year in
        // m_run.anoLinhas, so the preparation must have set it by now.
        if (!NAO_SALVA)
            salva(apagaPeriodo(), kTabela, m_linhas);
        // IMPRIMIR reads the table again instead of m_linhas, which is why it comes after the
        // save.
        if (COM_IMPRESSAO)
            IMPRIMIR();
    });
}

std::optional<QString> TDM_RREO_ANEXO3::PREPARA_CALCULO(const QString& ANO_REFERENCIA) {
    ANOREFERENCIA = ANO_REFERENCIA;
    // A December window runs from January to December of one exercise, so the previous one isn't
    // even probed.
    _temAnoAnterior = MES() == u"12" ? false : TEM_ANO_ANTERIOR();
    _temDigitacao = temDigitacao();

    m_run = Anexo3Run{};
    m_run.ano = Ano();
    m_run.layout = parametros().layoutStn;
    m_run.uf = UF();
    m_run.mes = MES();
    m_run.anoLinhas = ANOREFERENCIA.isEmpty() ? QString::number(Ano()) : ANOREFERENCIA;
    TDmMontaAnexo3::linhas(m_run); // raises when the exercise has no layout

    // This mirrors the choice in preencheLinha: typed rows are used when the previous database is
    // missing or DIG_EX_ANT is "S". Month "06" still needs July to December of the year before, so
    // without typed rows the run stops here, before anything is deleted.
    if ((!_temAnoAnterior || _temDigitacao) && MES() != u"12" && !temLinhasDigitadas())
        return QStringLiteral("A base de %1, bem como os valores digitados não foram encontrados.")
                   .arg(Ano() - 1) +
               u'\r' +
               QStringLiteral("Por favor, digite os valores do ano anterior DO ANEXO III na aba Digitação -> "
                              "Digitação para Preenchimento de Dados do Exercício Anterior.");

    // Clients of RO may count the contributions that the exclusion leaves out.
    if (UF() == u"RO" && MES() != u"12") {
        // From 2020 on the switch is read from the previous exercise's database if there is one,
        // otherwise from the current one. Just an "S" clears the filter; another value or an empty
        // PARAMSTN leaves it in place.
        dataset::Connection& origem = Ano() >= 2020 && _temAnoAnterior ? *m_conexaoAnt : conexao();
        dataset::Query q(origem);
        q.setSql(QStringLiteral("SELECT CONTR FROM PARAMSTN"));
        q.open();
        if (!q.isEmpty() && q.fieldByName(u"CONTR").asString() == u"S")
            m_run.filtroExclui1218.clear();
    }
    if (parametros().layoutStn == u"N") {
        if (UF() == u"RO")
            preparaRO();
        else if (UF() == u"PI")
            if (auto bloqueio = preparaPI())
                return bloqueio;
    }
    // This has to wait until m_run is complete, since the code is worked out from it.
    // preencheLinha subtracts the line with this code.
    INDICE_RESTOS = TDmMontaAnexo3::indiceRestos(m_run);
    return std::nullopt;
}

namespace {

// The resource links of a stored packet's CONTAS ("GGGCCC;GGG..."), each a
// prefix in upper case; empty pieces name nothing.
QStringList vinculos(PacotesXml pacotes, const QString& pacote, bool& encontrado) {
    // `encontrado` tells a missing or unreadable packet from one that was read but names no links:
    // both return an empty list, but the second leaves it true.
    QStringList r;
    encontrado = pacotes.EXISTE_XML_DB(pacote);
    if (!encontrado)
        return r;
    dataset::ClientDataSet cds;
    pacotes.CARREGA_XML_DB(cds, pacote);
    // A stored packet that cannot be read names no link either.
    encontrado = cds.active();
    if (!encontrado)
        return r;
    // A packet that opens but lacks the column raises an error instead of counting as not found,
    // so it can't pass for an empty choice.
    const dataset::Field* contas = cds.findField(u"CONTAS");
    if (!contas)
        throw UserError(
            QStringLiteral("O arquivo %1 gravado no banco não tem o campo CONTAS dos vínculos.").arg(pacote));
    // The field follows the cursor, so each turn reads the current record. "abc123; ;ABC123"
    // yields the single link "ABC123": pieces are trimmed and put in upper case before the test
    // for duplicates.
    for (cds.first(); !cds.eof(); cds.next())
        for (const QString& parte : contas->asString().split(u';'))
            if (const QString v = parte.trimmed().toUpper(); !v.isEmpty() && !r.contains(v))
                r.append(v);
    return r;
}

} // namespace

void TDM_RREO_ANEXO3::preparaRO() {
    interruptoresRO();
    // The links are taken from the previous database, and for exercise 2019 alone. Unlike PI, a
    // missing packet doesn't block the run; the filter just stays empty.
    if (Ano() == 2019 && _temAnoAnterior && m_run.pacsRo == u"S") {
        bool encontrado = false;
        m_run.filtroPacsRo = vinculos(PacotesXml(*m_conexaoAnt, {}), kPacoteRO, encontrado);
    }
}

void TDM_RREO_ANEXO3::interruptoresRO() {
    // Layout and state are set here as well because linhasOcultas calls this when printing,
    // possibly with no calculation before it.
    m_run.layout = parametros().layoutStn;
    m_run.uf = UF();
    dataset::Query q(conexao());
    q.setSql(QStringLiteral("SELECT IRRF, PACS, PACS_RE_DESP FROM PARAMSTN"));
    q.open();
    if (!q.isEmpty()) {
        // Trimming matters for the comparison with "S" in preparaRO, which a padded value would
        // fail. Without a PARAMSTN row the switches keep their current values.
        m_run.irrfRo = q.fieldByName(u"IRRF").asString().trimmed();
        m_run.pacsRo = q.fieldByName(u"PACS").asString().trimmed();
        m_run.pacsReDespRo = q.fieldByName(u"PACS_RE_DESP").asString().trimmed();
    }
}

std::optional<QString> TDM_RREO_ANEXO3::preparaPI() {
    bool encontrado = false;
    // The current exercise's packet is required, in December too. It must exist and be readable,
    // but an empty list of links is accepted.
    m_run.filtroPacsPi = vinculos(PacotesXml(conexao(), contexto().pastaDados), kPacotePI, encontrado);
    if (!encontrado)
        return QStringLiteral("Por favor, informar os vinculos (Grupo e Código) do PAC/PSF para a geração do "
                              "layout do Piauí no ANEXO III - RREO e ANEXO I - RGF.");
    if (_temAnoAnterior) {
        // The previous exercise keeps its own PI packet; older databases
        // may hold the links under the RO name.
        m_run.filtroPacsPiAnterior = vinculos(PacotesXml(*m_conexaoAnt, {}), kPacotePI, encontrado);
        if (!encontrado)
            m_run.filtroPacsPiAnterior = vinculos(PacotesXml(*m_conexaoAnt, {}), kPacoteRO, encontrado);
    }
    return std::nullopt;
}

void TDM_RREO_ANEXO3::CRIA_XML_PI() {
    PacotesXml(conexao(), contexto().pastaDados).CRIA_XML_PI();
}

AnnexStatement TDM_RREO_ANEXO3::RETORNA_RCL(const QString& ano, const QString& mes) {
    // Working on a copy keeps the other year out of m_run. Switches and filters are those of the
    // last preparation, so before a first calculation they are still the defaults.
    Anexo3Run run = m_run;
    run.ano = ano.toInt();
    return TDmMontaAnexo3::retornaRclFiltro(run, mes.toInt());
}

bool TDM_RREO_ANEXO3::TEM_ANO_ANTERIOR() {
    // A previous exercise that cannot be opened counts as missing.
    try {
        // Just being able to run the query counts; its result isn't looked at, so an empty cadcli
        // still means the exercise is there.
        dataset::Query q(*m_conexaoAnt);
        q.setSql(QStringLiteral("select * from cadcli"));
        q.open();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TDM_RREO_ANEXO3::temDigitacao() {
    dataset::Query q(conexao());
    // The system table is asked first because a database without the DIG_EX_ANT column would raise
    // an error on the second query. Such a database counts as having no typed values.
    q.setSql(QStringLiteral("SELECT CAST(COUNT(*) AS INTEGER) AS TOT FROM RDB$RELATION_FIELDS "
                            "WHERE RDB$RELATION_NAME = 'PARAMSTN' AND RDB$FIELD_NAME = 'DIG_EX_ANT'"));
    q.open();
    if (q.fieldByName(u"TOT").asInteger() <= 0)
        return false;
    q.setSql(QStringLiteral("SELECT COALESCE(DIG_EX_ANT, 'N') AS DIG FROM PARAMSTN"));
    q.open();
    return !q.isEmpty() && q.fieldByName(u"DIG").asString() == u"S";
}

QString TDM_RREO_ANEXO3::layoutDigitacao() const {
    return UF() == u"MG" ? QStringLiteral("S") : parametros().layoutStn;
}

bool TDM_RREO_ANEXO3::temLinhasDigitadas() {
    dataset::Query q(conexao());
    q.setSql(QStringLiteral(
                 "SELECT FIRST 1 CODIGO FROM ANEXO_RREO_03 WHERE ANO = :ANO AND LAYOUT_STN = :LAYOUT ") +
             kSemTransferencias);
    q.paramByName(u"ANO").setText(QString::number(Ano() - 1));
    q.paramByName(u"LAYOUT").setText(layoutDigitacao());
    q.open();
    return !q.isEmpty();
}

// Other months, layouts and years stay, and so do the typed transfer rows. The month header row
// goes with the rest, so the new rows have to bring their own.
AnnexStatement TDM_RREO_ANEXO3::apagaPeriodo() const {
    return {QStringLiteral(
                "DELETE FROM ANEXO_RREO_03 WHERE MES = :MES AND LAYOUT_STN = :LAYOUT AND ANO = :ANO ") +
                kSemTransferencias,
            {{QStringLiteral("MES"), MES()},
             {QStringLiteral("LAYOUT"), parametros().layoutStn},
             {QStringLiteral("ANO"), anoLinhas()}}};
}

void TDM_RREO_ANEXO3::PREENCHE_VALORES() {
    // These pointers lead into m_linhas, so no row may be added or removed until the loop at the
    // end is done; the steps between change values only.
    QList<AnnexRows::Row*> consultadas;
    for (AnnexRows::Row& row : m_linhas.rows())
        if (row.filtro() == kFiltroSql)
            consultadas.append(&row);
    std::stable_sort(
        consultadas.begin(), consultadas.end(),
        [](const AnnexRows::Row* a, const AnnexRows::Row* b) { return a->codigo() < b->codigo(); });
    m_codigos.clear();
    for (const AnnexRows::Row* row : consultadas)
        m_codigos.append(row->codigo());
    // Every line of a pass is read at once; the previous exercise only when
    // a line's window reaches it.
    const bool anoReferencia = !ANOREFERENCIA.isEmpty();
    // With a reference year the "current" amounts come from the previous exercise's database, as
    // that is the year being calculated. The "<=" limits them to January up to the reference
    // month.
    m_atuais = TDmMontaAnexo3::valoresDasLinhas(anoReferencia ? *m_conexaoAnt : conexao(), m_run, m_codigos,
                                                !anoReferencia, QStringLiteral("<="), MES().toInt());
    // Dropped here so that an earlier run's amounts aren't reused; preencheAnterior loads them
    // again on first need.
    m_anteriores.reset();
    for (AnnexRows::Row* row : consultadas)
        preencheLinha(*row);
    // The sum rows come last because they add up lines that must already have their amounts.
    TDmMontaAnexo3::SetSomaLinhas(m_run, m_linhas);
}

void TDM_RREO_ANEXO3::preencheLinha(AnnexRows::Row& row) {
    const int n = MES().toInt();
    const int sinal = row.codigo() == INDICE_RESTOS ? -1 : 1;
    double total = 0;

    // at() throws for an unknown code, so the bulk read has to return an entry for every code
    // asked for, even one without amounts.
    const ValoresLinha& atual = m_atuais.at(row.codigo());
    // The entry under the null key carries the budget; the months have entries of their own.
    if (const auto it = atual.constFind(QString()); it != atual.cend())
        m_linhas.setValue(row, QStringLiteral("DOT_ATUAL"),
                          valorAnexo(it->dotacao, parametros().divisor) * sinal);

    // The reference month goes to MES12, the month before to MES11, and so on.
    int coluna = 12;
    // For June, m = 6 goes to MES12 and m = 1 to MES7, and the loop ends with coluna = 6: the
    // columns still open. For December it ends at 0 and no earlier year is needed. The column
    // moves on even when a month has no entry, or later amounts would land in the wrong month.
    for (int m = n; m >= 1 && coluna >= 1; --m, --coluna) {
        if (const auto it = atual.constFind(doisDigitos(m)); it != atual.cend()) {
            const double v = valorAnexo(it->valor, parametros().divisor) * sinal;
            m_linhas.setValue(row, mesColuna(coluna), v);
            // The total adds the scaled values written to the columns, not the raw ones, so it
            // agrees with what the row shows.
            total += v;
        }
    }
    if (coluna >= 1) {
        if (!_temAnoAnterior || _temDigitacao)
            preencheDigitado(row, coluna, total);
        else
            preencheAnterior(row, coluna, sinal, total);
    }
    // Rounding to two places removes the residue of adding up to twelve doubles.
    m_linhas.setValue(row, QStringLiteral("TOTAL"), Arredonda(total, 2));
}

void TDM_RREO_ANEXO3::preencheDigitado(AnnexRows::Row& row, int ateMes, double& total) {
    // The typed December of the previous exercise first, so that the choice
    // is the same on every run when several rows exist for a line.
    dataset::Query q(conexao());
    q.setSql(QStringLiteral("SELECT * FROM ANEXO_RREO_03 WHERE CODIGO = :CODIGO AND ANO = :ANO "
                            "AND LAYOUT_STN = :LAYOUT ") +
             kSemTransferencias +
             QStringLiteral("ORDER BY CASE WHEN MES = '12' THEN 0 ELSE 1 END, MES DESC"));
    q.paramByName(u"CODIGO").setInteger(row.codigo());
    q.paramByName(u"ANO").setText(QString::number(Ano() - 1));
    q.paramByName(u"LAYOUT").setText(parametros().layoutStn);
    q.open();
    // A line nobody typed is left as it is and adds nothing to the total; it doesn't stop the run.
    if (q.isEmpty())
        return;
    // Typed amounts keep their own sign.
    for (int coluna = ateMes, c = 12; coluna >= 1; --coluna, --c) {
        const double v = valorAnexo(q.fieldByName(mesColuna(c)).asFloat(), parametros().divisor);
        m_linhas.setValue(row, mesColuna(coluna), v);
        total += v;
    }
}

void TDM_RREO_ANEXO3::preencheAnterior(AnnexRows::Row& row, int ateMes, int sinal, double& total) {
    // The first line to get here reads all lines of m_codigos in one go, and the others reuse the
    // result. For June the read starts at month 7, so July to December match the six open columns
    // exactly.
    if (!m_anteriores)
        m_anteriores = TDmMontaAnexo3::valoresDasLinhas(*m_conexaoAnt, m_run, m_codigos, false,
                                                        QStringLiteral(">="), MES().toInt() + 1, false);
    const ValoresLinha& anterior = m_anteriores->at(row.codigo());
    for (int coluna = ateMes, c = 12; coluna >= 1; --coluna, --c) {
        if (const auto it = anterior.constFind(doisDigitos(c)); it != anterior.cend()) {
            // The sign applies here as in the current year, because these amounts are calculated
            // rather than typed.
            const double v = valorAnexo(it->valor, parametros().divisor) * sinal;
            m_linhas.setValue(row, mesColuna(coluna), v);
            total += v;
        }
    }
}

} // namespace zuvera::fiscal::rreo
