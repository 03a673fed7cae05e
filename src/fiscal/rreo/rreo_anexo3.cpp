/*
 * Computes the twelve months of net current revenue that end in a reference month, stores them in
 * ANEXO_RREO_03 and prints them. A run first settles where the months before January come from,
 * the previous exercise's database or rows typed into this one, and stops there if typed rows are
 * needed and missing. The lines are then rebuilt, the queried ones filled month by month and the
 * sum lines derived from them. Saving comes before printing, because the report selects its lines
 * and month labels from the table and not from memory.
 */
#include "fiscal/rreo/rreo_anexo3.h"

#include "data/funcoes.h"
#include "fiscal/annex_store.h"
#include "platform/dataset/database_error.h"
#include "platform/dataset/query.h"
#include "platform/report/print_routine.h"
#include "platform/report/report_layout.h"

#include <algorithm>
#include <QHash>

namespace zuvera::fiscal::rreo {

namespace {

// Target of salva(). The SELECT and DELETE statements below spell the name out, so a change of
// table has to reach them too.
const QString kTabela = QStringLiteral("ANEXO_RREO_03");

// Rows typed in by another module of the suite; no computation touches them.
const QString kSemTransferencias = QStringLiteral("AND (TIPO_RELATORIO <> 'TRANSF') "
                                                  "AND (TIPO_RELATORIO <> 'TRANSF_BANCADA') "
                                                  "AND (TIPO_RELATORIO <> 'TRANSF_AGENTE') ");

// n is a column position, 1 to 12, and not a calendar month: in a computed row MES12 holds the
// reference month, whatever month that is.
QString mesColuna(int n) {
    return QStringLiteral("MES%1").arg(n);
}

// The key form under which months are looked up in the result of porMes(): 4 becomes "04". With an
// unpadded key the lookup would miss and the column would stay unfilled.
QString doisDigitos(int mes) {
    return QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
}

// One entry of a line's statement. preencheLinha() takes dotacao from the budget entry and valor
// from the month entries.
struct Valores {
    double valor = 0;
    double dotacao = 0;
};

// The rows of a line's statement by month ("" is the budget).
QHash<QString, Valores> porMes(dataset::Connection& conexao, const AnnexStatement& statement) {
    // insert() replaces an existing key, so the statement has to bring one row per month: of two
    // rows with the same MES the later one would count, and they would not be added up.
    QHash<QString, Valores> result;
    auto q = abreConsulta(conexao, statement);
    for (q->first(); !q->eof(); q->next())
        result.insert(q->fieldByName(u"MES").asString().trimmed(),
                      {q->fieldByName(u"VALOR").asFloat(), q->fieldByName(u"VALOR_DOTACAO").asFloat()});
    return result;
}

} // namespace

// m_linhas gets its empty structure here, before a first run. Whether the previous exercise can be
// read is found out later, by TEM_ANO_ANTERIOR().
TDM_RREO_ANEXO3::TDM_RREO_ANEXO3(const dataset::ConnectionParams& Conn,
                                 const dataset::ConnectionParams& ConnAnt, ParametrosPeriodo parametros,
                                 AnnexContext contexto)
    : ModuloAnexo({Relatorio::RREO, 3}, Periodicidade::Mensal, Conn, std::move(parametros),
                  std::move(contexto))
    , m_conexaoAnt(ConnAnt)
    , m_linhas(TDmMontaAnexo3::novasLinhas()) {}

TDM_RREO_ANEXO3::~TDM_RREO_ANEXO3() = default;

bool TDM_RREO_ANEXO3::CALCULA_ANEXO3(bool COM_IMPRESSAO, const QString& ANO_REFERENCIA, bool NAO_SALVA) {
    return executa([&] {
        // Everything that can block the run is checked before the stored
        // rows are touched.
        if (const auto bloqueio = PREPARA_CALCULO(ANO_REFERENCIA)) {
            // Returning here leaves m_linhas and the stored rows as they were before the run.
            bloqueia(*bloqueio);
            return;
        }
        // Starts from fresh lines, so that no amount of an earlier run stays in a column that this
        // run does not write.
        m_linhas = TDmMontaAnexo3::novasLinhas();
        TDmMontaAnexo3::SetLinhasRelatorio(m_run, m_linhas);
        PREENCHE_VALORES();
        if (!NAO_SALVA)
            salva(apagaPeriodo(), kTabela, m_linhas);
        if (COM_IMPRESSAO)
            IMPRIMIR();
    });
}

// Sets the sources and the settings of the run and returns the message that blocks it, or nullopt
// when it may go on. ANOREFERENCIA is set first because the year of the lines is derived from it.
std::optional<QString> TDM_RREO_ANEXO3::PREPARA_CALCULO(const QString& ANO_REFERENCIA) {
    ANOREFERENCIA = ANO_REFERENCIA;
    // In December the twelve columns are January to December of one year, so the previous exercise
    // is not needed and its database is not tried.
    _temAnoAnterior = MES() == u"12" ? false : TEM_ANO_ANTERIOR();
    _temDigitacao = temDigitacao();

    m_run = Anexo3Run{};
    m_run.ano = Ano();
    m_run.layout = parametros().layoutStn;
    m_run.uf = UF();
    m_run.mes = MES();
    m_run.anoLinhas = ANOREFERENCIA.isEmpty() ? QString::number(Ano()) : ANOREFERENCIA;
    TDmMontaAnexo3::linhas(m_run); // raises when the exercise has no layout

    // This is the condition under which preencheLinha() turns to the typed rows. The two have to
    // change together, or a run could pass here and then find nothing to fill the older columns
    // with.
    if ((!_temAnoAnterior || _temDigitacao) && MES() != u"12" && !temLinhasDigitadas())
        return QStringLiteral("A base de %1, bem como os valores digitados não foram encontrados.")
                   .arg(Ano() - 1) +
               u'\r' +
               QStringLiteral("Por favor, digite os valores do ano anterior DO ANEXO III na aba Digitação -> "
                              "Digitação para Preenchimento de Dados do Exercício Anterior.");

    // Clients of RO may count the contributions that the exclusion leaves out.
    if (UF() == u"RO" && MES() != u"12") {
        // The flag is read from the previous exercise's PARAMSTN from 2020 on, if that database
        // opened, and otherwise from the current one.
        dataset::Connection& origem = Ano() >= 2020 && _temAnoAnterior ? m_conexaoAnt : conexao();
        dataset::Query q(origem);
        q.setSql(QStringLiteral("SELECT CONTR FROM PARAMSTN"));
        q.open();
        if (!q.isEmpty() && q.fieldByName(u"CONTR").asString() == u"S")
            m_run.filtroExclui1218.clear();
    }
    INDICE_RESTOS = TDmMontaAnexo3::indiceRestos(m_run);
    return std::nullopt;
}

// The rows of cadcli are not looked at: an empty table still counts as a previous exercise, and a
// failure to open the query does not.
bool TDM_RREO_ANEXO3::TEM_ANO_ANTERIOR() {
    // A previous exercise that cannot be opened counts as missing.
    try {
        dataset::Query q(m_conexaoAnt);
        q.setSql(QStringLiteral("select * from cadcli"));
        q.open();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TDM_RREO_ANEXO3::temDigitacao() {
    dataset::Query q(conexao());
    // The column is looked up in the Firebird catalogue first, since selecting DIG_EX_ANT from a
    // PARAMSTN without it would raise an error. A missing column, an empty table and a null value
    // all mean "N".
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

// Tests existence only: one row of the previous year is enough, whatever its month or line code.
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

// Deletes what the new rows replace, one month of one layout and year. The extra condition keeps
// the rows typed in by the other module.
AnnexStatement TDM_RREO_ANEXO3::apagaPeriodo() const {
    return {QStringLiteral(
                "DELETE FROM ANEXO_RREO_03 WHERE MES = :MES AND LAYOUT_STN = :LAYOUT AND ANO = :ANO ") +
                kSemTransferencias,
            {{QStringLiteral("MES"), MES()},
             {QStringLiteral("LAYOUT"), parametros().layoutStn},
             {QStringLiteral("ANO"), anoLinhas()}}};
}

// Fills the queried lines in code order and then the sums, which need those amounts in place. The
// list points into m_linhas, so rows must not be added or removed while it is in use.
void TDM_RREO_ANEXO3::PREENCHE_VALORES() {
    QList<AnnexRows::Row*> consultadas;
    for (AnnexRows::Row& row : m_linhas.rows())
        if (row.filtro() == kFiltroSql)
            consultadas.append(&row);
    std::stable_sort(
        consultadas.begin(), consultadas.end(),
        [](const AnnexRows::Row* a, const AnnexRows::Row* b) { return a->codigo() < b->codigo(); });
    for (AnnexRows::Row* row : consultadas)
        preencheLinha(*row);
    TDmMontaAnexo3::SetSomaLinhas(m_run, m_linhas);
}

// Fills one line from right to left. For April, months 4 to 1 go to MES12 to MES9 and the loop
// ends with coluna at 8; MES8 to MES1 are then filled with December to May of the previous year.
// For December coluna ends at 0 and no older month is sought.
void TDM_RREO_ANEXO3::preencheLinha(AnnexRows::Row& row) {
    const int n = MES().toInt();
    const bool anoReferencia = !ANOREFERENCIA.isEmpty();
    // With a reference year given, the line's own months are also read from the previous
    // exercise's connection.
    dataset::Connection& origem = anoReferencia ? m_conexaoAnt : conexao();
    // The INDICE_RESTOS line is stored with its sign turned, in the months and in the budget, so
    // it lowers the line's total.
    const int sinal = row.codigo() == INDICE_RESTOS ? -1 : 1;
    double total = 0;

    const auto atual = porMes(
        origem, TDmMontaAnexo3::GetFiltro(m_run, row.codigo(), !anoReferencia, QStringLiteral("<="), n));
    // Qt treats a null and an empty string as equal, so QString() finds the budget entry filed
    // under "".
    if (const auto it = atual.constFind(QString()); it != atual.cend())
        m_linhas.setValue(row, QStringLiteral("DOT_ATUAL"),
                          valorAnexo(it->dotacao, parametros().divisor) * sinal);

    // The reference month goes to MES12, the month before to MES11, and so on.
    int coluna = 12;
    for (int m = n; m >= 1 && coluna >= 1; --m, --coluna) {
        if (const auto it = atual.constFind(doisDigitos(m)); it != atual.cend()) {
            const double v = valorAnexo(it->valor, parametros().divisor) * sinal;
            m_linhas.setValue(row, mesColuna(coluna), v);
            total += v;
        }
    }
    if (coluna >= 1) {
        if (!_temAnoAnterior || _temDigitacao)
            preencheDigitado(row, coluna, total);
        else
            preencheAnterior(row, coluna, sinal, total);
    }
    // total adds up the scaled and signed amounts sent to the month columns; the budget is not
    // part of it.
    m_linhas.setValue(row, QStringLiteral("TOTAL"), Arredonda(total, 2));
}

// Takes the older columns from one typed row, read backwards from its MES12. With ateMes at 8, as
// in April, MES12 goes to column 8 and MES5 to column 1. Without a typed row the columns and total
// stay as they are.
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
    if (q.isEmpty())
        return;
    // Typed amounts keep their own sign.
    for (int coluna = ateMes, c = 12; coluna >= 1; --coluna, --c) {
        const double v = valorAnexo(q.fieldByName(mesColuna(c)).asFloat(), parametros().divisor);
        m_linhas.setValue(row, mesColuna(coluna), v);
        total += v;
    }
}

// Asks for the months after the reference month, 5 to 12 for April, which complete the twelve
// without overlapping the current year. A month that the statement does not bring leaves its
// column unwritten.
void TDM_RREO_ANEXO3::preencheAnterior(AnnexRows::Row& row, int ateMes, int sinal, double& total) {
    const int mesSeguinte = MES().toInt() + 1;
    const auto anterior =
        porMes(m_conexaoAnt, TDmMontaAnexo3::GetFiltro(m_run, row.codigo(), false, QStringLiteral(">="),
                                                       mesSeguinte, false));
    for (int coluna = ateMes, c = 12; coluna >= 1; --coluna, --c) {
        if (const auto it = anterior.constFind(doisDigitos(c)); it != anterior.cend()) {
            const double v = valorAnexo(it->valor, parametros().divisor) * sinal;
            m_linhas.setValue(row, mesColuna(coluna), v);
            total += v;
        }
    }
}

// ---------------------------------------------------------------------------
// Report

namespace {

const QString kFormatoValor = QStringLiteral("#,0.00;-#,0.00");
constexpr double kLarguraDescricao = 73;
// Fourteen value columns of 14.5 mm after a description of 73 mm end at 276 mm, just within the
// 277 mm used by the titles.
constexpr double kLarguraValor = 14.5;

double colunaX(int i) // i: 0 to 13 (twelve months, total, budget)
{
    return kLarguraDescricao + i * kLarguraValor;
}

// A label 62024 reads "JUN/2024".
QString rotuloMes(double label) {
    // Padding to six digits makes the first two the month: 62024 becomes "062024". A label of 0
    // gives month 0 and thus an empty text.
    const QString texto = QStringLiteral("%1").arg(qint64(label), 6, 10, QLatin1Char('0'));
    const int mes = texto.left(2).toInt();
    if (mes < 1 || mes > 12)
        return {};
    return MesAbreviado(mes) + texto.right(4);
}

report::Item titulo(double y, const QString& texto, double pontos = 9) {
    return report::label({0, y, 277, 4.5}, texto).aligned(Qt::AlignCenter).bold().sized(pontos);
}

} // namespace

// Reads the labels from the stored row whose FILTRO is 'MES'. The list has twelve entries or none,
// which is what relatorio() tests before it fills the headings.
QStringList TDM_RREO_ANEXO3::rotulosMeses() {
    auto q = linhasGravadas(
        {QStringLiteral("SELECT MES1, MES2, MES3, MES4, MES5, MES6, MES7, MES8, MES9, MES10, MES11, MES12 "
                        "FROM ANEXO_RREO_03 WHERE FILTRO = 'MES' AND MES = :MES AND ANO = :ANO"),
         {{QStringLiteral("MES"), MES()}, {QStringLiteral("ANO"), anoLinhas()}}});
    QStringList meses;
    if (!q->isEmpty())
        for (int n = 1; n <= 12; ++n)
            meses.append(rotuloMes(q->fieldByName(mesColuna(n)).asFloat()));
    return meses;
}

// Builds the layout over rows, which the report only points to: the caller has to keep the source
// alive until printing is over.
report::Report TDM_RREO_ANEXO3::relatorio(report::RowSource& rows, const QStringList& meses) {
    using namespace report;
    Report rel;
    rel.name = QStringLiteral("Relatorio");
    rel.page.orientation = Orientation::Landscape;
    rel.rows = &rows;

    rel.title.heightMm = 34;
    rel.title.items = {
        picture({0, 0, 18, 18}, {}).named(QStringLiteral("imgBrasao")),
        label({20, 0, 237, 5}, {}).named(QStringLiteral("lblCliente")).aligned(Qt::AlignCenter).bold(),
        titulo(5, QStringLiteral("DEMONSTRATIVO DA RECEITA CORRENTE LÍQUIDA")),
        titulo(9.5, QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA")),
        titulo(14, QStringLiteral("ORÇAMENTO FISCAL E DA SEGURIDADE SOCIAL"), 8),
        label({0, 19, 200, 4}, QStringLiteral("RREO – ANEXO 3 (LRF, Art. 53, inciso I)")).sized(7),
        label({200, 19, 77, 4}, {}).named(QStringLiteral("lblDivisor")).aligned(Qt::AlignRight).sized(7),
        titulo(23.5, QStringLiteral("EVOLUÇÃO DA RECEITA REALIZADA NOS ÚLTIMOS 12 MESES"), 7),
        label({0, 28, 277, 4}, {}).named(QStringLiteral("lblPeriodo")).aligned(Qt::AlignCenter).sized(7),
    };

    rel.pageHeader.heightMm = 9;
    rel.pageHeader.items.append(
        label({0, 0, kLarguraDescricao, 9}, QStringLiteral("ESPECIFICAÇÃO")).bold().sized(6));
    for (int n = 1; n <= 12; ++n)
        rel.pageHeader.items.append(label({colunaX(n - 1), 0, kLarguraValor, 9}, {})
                                        .named(QStringLiteral("lblMes%1").arg(n))
                                        .aligned(Qt::AlignCenter)
                                        .bold()
                                        .sized(6));
    rel.pageHeader.items.append(
        label({colunaX(12), 0, kLarguraValor, 9}, QStringLiteral("TOTAL\n(ÚLTIMOS\n12 MESES)"))
            .aligned(Qt::AlignCenter)
            .bold()
            .sized(6)
            .wrapped());
    rel.pageHeader.items.append(
        label({colunaX(13), 0, kLarguraValor, 9}, QStringLiteral("PREVISÃO\nATUALIZADA"))
            .aligned(Qt::AlignCenter)
            .bold()
            .sized(6)
            .wrapped());

    rel.detail.heightMm = 4;
    rel.detail.items.append(
        field({0, 0, kLarguraDescricao, 4}, QStringLiteral("DESCRICAO")).sized(6).wrapped());
    // Columns are placed by position, so this list has to follow the headings above: the twelve
    // months, the total, the budget.
    const QStringList valores = anexo3ValueColumns();
    for (int i = 0; i < valores.size(); ++i)
        rel.detail.items.append(field({colunaX(i), 0, kLarguraValor, 4}, valores.at(i), kFormatoValor)
                                    .aligned(Qt::AlignRight | Qt::AlignVCenter)
                                    .sized(6));
    rel.groups.append(Group{QStringLiteral("TIPO_IMPRESSAO"), {}, {}});

    rel.summary.heightMm = 60;
    rel.summary.items = {
        memo({0, 2, 277, 8}, {}).named(QStringLiteral("memoNota")).sized(6).wrapped(),
        memo({0, 11, 277, 8}, {}).named(QStringLiteral("memoErrata")).sized(6).wrapped(),
    };
    rel.summary.items.append(itensAssinaturas(24, 276));

    // Without the stored labels the month headings and the period stay blank. For April 2024 the
    // period runs from the label of May 2023 to that of April 2024. The item names must match
    // those given above.
    if (meses.size() == 12) {
        for (int n = 1; n <= 12; ++n)
            rel.item(QStringLiteral("lblMes%1").arg(n))->text = meses.at(n - 1);
        rel.item(QStringLiteral("lblPeriodo"))->text = meses.first() + QStringLiteral(" A ") + meses.last();
    }

    preparaCabecalho(rel);
    preparaAssinaturas(rel);
    // The conversion drops the leading zero of the month: "04" is passed on as "4".
    preparaNotas(rel, QString::number(MES().toInt()), AvisoNota::Atencao);
    return rel;
}

// Prints the stored rows of the period, leaving out the 'MES' row, which holds month labels and no
// amounts. The source and the report live in this method until imprime() returns.
void TDM_RREO_ANEXO3::IMPRIMIR() {
    auto q =
        linhasGravadas({QStringLiteral("SELECT * FROM ANEXO_RREO_03 WHERE FILTRO <> 'MES' AND MES = :MES "
                                       "AND LAYOUT_STN = :LAYOUT AND ANO = :ANO ") +
                            kSemTransferencias + QStringLiteral("ORDER BY NIVEL_1, NIVEL_2, NIVEL_3"),
                        {{QStringLiteral("MES"), MES()},
                         {QStringLiteral("LAYOUT"), parametros().layoutStn},
                         {QStringLiteral("ANO"), anoLinhas()}}});
    report::TableRowSource linhas = linhasRelatorio(*q);
    report::Report rel = relatorio(linhas, rotulosMeses());
    imprime(rel);
}

} // namespace zuvera::fiscal::rreo
