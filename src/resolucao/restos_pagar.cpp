/*
 * Reads three lists of carried-over commitments (inscribed, paid, cancelled) from the database and
 * prints them as three sections of one landscape report. The SQL is put together from shared
 * fragments that rely on the same table aliases and on the same six leading columns. Abre checks
 * the dates, runs the three statements into row tables held by the object and reads the entity
 * names for the heading. The report is then laid out over those tables without copying them, so
 * Imprimir opens first, and the object must live until printing is done.
 */
#include "resolucao/restos_pagar.h"

#include "data/erros.h"
#include "platform/dataset/query.h"
#include "platform/report/print_routine.h"

#include <QDate>
#include <QStringList>
#include <stdexcept>

namespace zuvera::resolucao {

namespace {

// The text columns shared by the three lists, under the names the SELECTs give them. They come
// first in each row table, followed by the two value columns.
const QStringList kCampos{QStringLiteral("NEMPG"),   QStringLiteral("DATAE"), QStringLiteral("DESFORNOME"),
                          QStringLiteral("UNIDADE"), QStringLiteral("FONTE"), QStringLiteral("FUNCIONAL")};

// The source's use, group and code; a carried-over commitment's own first.
QString fonte(const char* grupo, const char* codigo) {
    // Each part falls back on its own: the commitment's value, then for group and code the lookup
    // table's, then the column passed in. With FRI '1', FRG '2' and no FRC, a lookup code '05'
    // gives '1.2.05'. In SQL a null part makes the whole concatenation null, hence the last
    // fallback. The text ends in a comma because more columns follow.
    return QStringLiteral(
               "COALESCE(B.FRI, C.FONINDUSO) || '.' || COALESCE(B.FRG, COALESCE(FG.FONGRUPOOXB, %1)) "
               "|| '.' || COALESCE(B.FRC, COALESCE(FC.FONCODIGOOXB, %2)) AS FONTE, ")
        .arg(QLatin1String(grupo), QLatin1String(codigo));
}

// The procedure's :DATA parameter is the one value that le binds. The aliases A to D are used by
// the column lists, filters and sums below, so renaming one here means renaming it there.
const QString kOrigem = QStringLiteral("FROM CALCULA_SITUACAO_COM_ANULACAO(:DATA) A "
                                       "INNER JOIN DESPES B ON (B.PKEMP = A.PKEMP AND B.DB = A.DB) "
                                       "INNER JOIN DESDIS C ON (C.FICHA = B.FICHA AND C.DB = B.DB) "
                                       // A commitment whose creditor row is missing is still listed.
                                       "LEFT JOIN DESFOR D ON (D.CODIF = A.CODIF AND D.DB = A.DB) ");

// The positions stand for the six text columns that open each SELECT. A column added among them
// shifts the numbering here and in kOrdem, and the sums have to stay behind the sixth.
const QString kAgrupa = QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6 ");
const QString kOrdem = QStringLiteral(" ORDER BY 1, 2, 3 ");

// The carried-over sections (paid, cancelled) share their unit, source and
// functional classification, from the commitment's previous exercise.
QString colunasAnteriores() {
    // The previous classification is cut by position: two characters from 1, three from 4 and the
    // rest from 8. A text such as '04.122.0001.2002' gives '04', '122' and '0001.2002', and the
    // first two may be replaced by the lookup tables' codes.
    return QStringLiteral("SELECT A.NEMPG, B.DATAE, D.NOME AS DESFORNOME, B.CODLO_ANT AS UNIDADE, ") +
           fonte("C.FONGRUPO", "C.FONCODIGO") +
           // Without a court code the suite's own code stands, as in the
           // inscribed section, instead of blanking the whole text.
           QStringLiteral("COALESCE(tf.funcao_oxb, SUBSTRING(B.cfpro_ant FROM 1 FOR 2)) || '.' || "
                          "COALESCE(ts.subfuncao_oxb, SUBSTRING(B.cfpro_ant FROM 4 FOR 3)) || '.' || "
                          "SUBSTRING(B.cfpro_ant FROM 8 FOR 14) AS FUNCIONAL, ");
}

// Left joins, so a commitment whose codes have no lookup row stays in the list and the COALESCE
// fallbacks of the column list apply.
const QString kJuncoesAnteriores = QStringLiteral(
    "LEFT JOIN fongrupo fg ON fg.fongrupo = B.frg "
    "LEFT JOIN foncodigo fc ON fc.foncodigo = B.FRC "
    "LEFT JOIN tabfuncao tf ON tf.funcao = CAST(SUBSTRING(B.cfpro_ant FROM 1 FOR 2) AS VARCHAR(2)) "
    "LEFT JOIN tabsubfuncao ts ON ts.subfuncao = CAST(SUBSTRING(B.cfpro_ant FROM 4 FOR 3) AS VARCHAR(3)) ");

// Sums a value only over rows of one kind, so the two calls in a statement split one amount into
// two columns. A null RPROC counts as not processed. The three texts are replaced in a single arg
// call, so nothing inside valor is taken for a placeholder.
QString porProcessamento(const QString& valor, bool processado, const char* nome) {
    const QString condicao =
        processado ? QStringLiteral("C.RPROC = 'S'") : QStringLiteral("(C.RPROC IS NULL OR C.RPROC = 'N')");
    return QStringLiteral("SUM(CASE WHEN %1 THEN %2 ELSE 0 END) AS %3")
        .arg(condicao, valor, QLatin1String(nome));
}

// Each kind is tested on its own rather than their total: sums of 10 and -10 cancel out together,
// yet the row is kept. The conditions must match those of porProcessamento, or rows would be
// dropped by other sums than the ones shown.
QString havingDuas(const QString& valor) {
    return QStringLiteral(" HAVING SUM(CASE WHEN (C.RPROC IS NULL OR C.RPROC = 'N') THEN %1 ELSE 0 END) <> 0 "
                          "OR SUM(CASE WHEN C.RPROC = 'S' THEN %1 ELSE 0 END) <> 0 ")
        .arg(valor);
}

// Spaces around the date are ignored, but a day that does not exist, such as 31/02/2024, raises
// Erro.
QDate leData(const QString& texto) {
    const QDate data = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid())
        throw Erro(QStringLiteral("Data inválida: ") + texto.trimmed());
    return data;
}

// The rows of a statement, with the date bound; `mantem` decides which stay.
void le(dataset::Connection& conexao, const QString& sql, const QDate& data, const QStringList& valores,
        report::TableRowSource& destino, const std::function<bool(double, double)>& mantem = {}) {
    // The old rows go before the query runs, so a statement that fails to open leaves this list
    // empty instead of showing the previous reading.
    destino = report::TableRowSource(kCampos + valores);
    dataset::Query q(conexao);
    q.setSql(sql);
    q.paramByName(u"DATA").setDate(data);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        // The callers name the processed field first and the unprocessed one second. Reading by
        // name makes the order in the SELECT irrelevant, but swapping the names in valores would
        // swap the arguments of mantem.
        const double proc = q.fieldByName(valores[0]).asFloat();
        const double naoProc = q.fieldByName(valores[1]).asFloat();
        // Without a mantem the std::function is empty and each row stays.
        if (mantem && !mantem(proc, naoProc))
            continue;
        QVariantList linha;
        for (const QString& campo : kCampos) {
            const dataset::Field& f = q.fieldByName(campo);
            linha.append(f.isNull() ? QVariant() : f.value());
        }
        // The same order as the column names given to destino above: the six texts, then processed
        // and unprocessed.
        linha << proc << naoProc;
        destino.append(linha);
    }
    q.close();
}

} // namespace

// A null report service is accepted, as the lists can be read through Abre without one; only
// Imprimir insists on it.
TM23::TM23(report::ReportService* relatorios, QString autor)
    : m_relatorios(relatorios)
    , m_autor(std::move(autor)) {}

TM23::~TM23() = default;

QStringList TM23::numerosEmpresa() const {
    // Only whole entity numbers reach an IN list.
    QStringList numeros;
    // The text "1, x,,07" gives "1" and "7": empty parts are skipped, what is not a number is left
    // out, and the rest is written again from its integer value.
    for (const QString& parte : _Empresa.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int numero = parte.trimmed().toInt(&ok);
        if (ok)
            numeros.append(QString::number(numero));
    }
    return numeros;
}

// With no usable number the condition is left out altogether, since "IN ()" is not valid SQL, and
// the list then covers every entity. The condition starts with AND, so it has to follow an
// existing WHERE condition.
QString TM23::filtroEmpresa() const {
    const QStringList numeros = numerosEmpresa();
    if (numeros.isEmpty())
        return {};
    return QStringLiteral(" AND C.EMPRESA IN (%1) ").arg(numeros.join(QLatin1Char(',')));
}

QString TM23::sqlInscritos() const {
    // The processed balance is what was settled and not paid, the unprocessed one what was
    // committed and not settled. The annulment columns are added, so they lower a balance by being
    // negative. With VADEM 100, VALIQ 60, VAPAG 40 and no annulments, 20 is processed and 40
    // unprocessed.
    const QString proc = QStringLiteral("(A.VALIQ + A.VALIQANULA) - (A.VAPAG + A.VAPAGANULA)");
    const QString naoProc = QStringLiteral("(A.VADEM + A.VADEMANULA) - (A.VALIQ + A.VALIQANULA)");
    // Each arg call works only on the literal it is attached to, as it binds before the +. The
    // HAVING clause repeats the casts of the column list, so a remainder of 0.004 counts as zero
    // there too and does not list an empty line.
    return QStringLiteral("SELECT A.NEMPG, B.DATAE, D.NOME AS DESFORNOME, C.CODLO AS UNIDADE, ") +
           fonte("C.FONGRUPO", "C.FONCODIGO") +
           QStringLiteral(
               "COALESCE(TF.FUNCAO_OXB, C.FUNCAO) || '.' || COALESCE(TS.SUBFUNCAO_OXB, C.SUBFUNCAO) || "
               "'.' || SUBSTRING(C.CFPRO FROM 8 FOR 14) AS FUNCIONAL, ") +
           QStringLiteral("CAST(SUM(%1) AS NUMERIC(18,2)) AS INSCR_PROC, "
                          "CAST(SUM(%2) AS NUMERIC(18,2)) AS INSCR_NAOPROC ")
               .arg(proc, naoProc) +
           kOrigem +
           QStringLiteral("LEFT JOIN FONGRUPO FG ON FG.FONGRUPO = C.FONGRUPO "
                          "LEFT JOIN FONCODIGO FC ON FC.FONCODIGO = C.FONCODIGO "
                          "LEFT JOIN TABFUNCAO TF ON TF.FUNCAO = C.FUNCAO "
                          "LEFT JOIN TABSUBFUNCAO TS ON TS.SUBFUNCAO = C.SUBFUNCAO ") +
           QStringLiteral("WHERE     ((COALESCE(B.TPEM, '') NOT IN ('AN', 'DA')) AND (A.VADEM >= 0)) and "
                          "((C.EXTRA='N')) and "
                          "b.REFORCO IS NULL ") +
           filtroEmpresa() + kAgrupa +
           QStringLiteral(
               " HAVING CAST(SUM(%2) AS NUMERIC(18,2)) <> 0 OR CAST(SUM(%1) AS NUMERIC(18,2)) <> 0 ")
               .arg(proc, naoProc) +
           kOrdem;
}

QString TM23::sqlPagos() const {
    // A null in either term would make their sum null and lose the other amount, so each has its
    // own COALESCE.
    const QString pago = QStringLiteral("COALESCE(A.VAPAG, 0) + COALESCE(A.VAPAGANULA, 0)");
    // The carried-over lists take EXTRA = 'S' with accounts starting in 3211, while the inscribed
    // list takes EXTRA = 'N'. The joins of kJuncoesAnteriores must follow kOrigem, because they
    // refer to its alias B.
    return colunasAnteriores() + porProcessamento(pago, false, "PAGO_NAOPROC") + QStringLiteral(", ") +
           porProcessamento(pago, true, "PAGO_PROC") + QLatin1Char(' ') + kOrigem + kJuncoesAnteriores +
           QStringLiteral("WHERE (C.EXTRA = 'S' AND C.BALCO LIKE '3211%') ") + filtroEmpresa() +
           QStringLiteral(" AND  ((COALESCE(b.TPEM, '') NOT IN ('AN', 'DA')) AND (A.VADEM >= 0)) AND  "
                          "b.REFORCO IS NULL ") +
           kAgrupa + havingDuas(pago) + kOrdem;
}

QString TM23::sqlCancelados() const {
    // Annulments are turned round to print as positive amounts: -30 is listed as 30. This
    // statement does not filter on TPEM, VADEM or REFORCO as the paid one does.
    const QString anulado = QStringLiteral("A.VADEMANULA * -1");
    return colunasAnteriores() + porProcessamento(anulado, false, "ANULA_NAOPROC") + QStringLiteral(", ") +
           porProcessamento(anulado, true, "ANULA_PROC") + QLatin1Char(' ') + kOrigem + kJuncoesAnteriores +
           QStringLiteral("WHERE (C.EXTRA = 'S' AND C.BALCO LIKE '3211%') ") + filtroEmpresa() + kAgrupa +
           havingDuas(anulado) + kOrdem;
}

void TM23::Abre() {
    if (!_Conexao)
        throw std::logic_error("TM23 opened without a connection");
    // Parsed before the first statement runs, so an invalid position date leaves the lists as they
    // were.
    const QDate posicao = leData(_Data);
    const QDate fimExercicio(_Exercicio.toInt(), 12, 31);
    // The inscribed list is taken at the last day of the exercise, whatever the position date; the
    // other two use the position date. The filter also drops rows that pass the HAVING clause but
    // have nothing left in total, such as 50 processed against -50 unprocessed.
    le(*_Conexao, sqlInscritos(), fimExercicio,
       {QStringLiteral("INSCR_PROC"), QStringLiteral("INSCR_NAOPROC")}, m_inscr,
       [](double proc, double naoProc) { return naoProc + proc > 0; });
    le(*_Conexao, sqlPagos(), posicao, {QStringLiteral("PAGO_PROC"), QStringLiteral("PAGO_NAOPROC")},
       m_pagos);
    le(*_Conexao, sqlCancelados(), posicao, {QStringLiteral("ANULA_PROC"), QStringLiteral("ANULA_NAOPROC")},
       m_canc);

    // The heading names the entities the relation covers: the chosen ones,
    // or every one when none was chosen.
    const QStringList numeros = numerosEmpresa();
    // Uses the same parsed numbers as the lists' filter, so the heading and the rows cover the
    // same entities. The names are cleared before they are filled, which keeps a second Abre from
    // doubling them.
    dataset::Query q(*_Conexao);
    q.setSql(QStringLiteral("SELECT NOME FROM TABEMPRESA ") +
             (numeros.isEmpty()
                  ? QString()
                  : QStringLiteral("WHERE EMPRESA IN (%1) ").arg(numeros.join(QLatin1Char(',')))) +
             QStringLiteral("ORDER BY EMPRESA"));
    q.open();
    m_entidades.clear();
    for (q.first(); !q.eof(); q.next())
        m_entidades.append(q.fieldByName(u"NOME").asString().trimmed());
}

namespace {

const QString kValor = QStringLiteral("#,0.00;-#,0.00");

// Positions are in millimetres from the section's left edge. In the table below each x is the
// previous x plus its width, up to 250 + 30 = 280, the width of the title labels, so widening a
// column means moving the ones after it. The campo is null exactly where valor is true, as those
// names differ by section.
struct Coluna {
    const char* titulo;
    const char* campo;
    double x, largura;
    bool valor;
};

// The columns of the three sections, left to right; the last two take the
// section's processed and unprocessed value fields.
const Coluna kColunas[] = {
    {"Unidade Orçamentária", "UNIDADE", 0, 26, false},
    {"Fonte de Recurso", "FONTE", 26, 28, false},
    {"Empenho", "NEMPG", 54, 16, false},
    {"Data Inscrição", "DATAE", 70, 22, false},
    {"Classificação Funcional", "FUNCIONAL", 92, 46, false},
    {"Credor", "DESFORNOME", 138, 82, false},
    {"Valor Processado", nullptr, 220, 30, true},
    {"Valor Não Processado", nullptr, 250, 30, true},
};

std::shared_ptr<report::Report> secao(const QString& titulo, const QString& total, const QString& proc,
                                      const QString& naoProc, report::RowSource& linhas) {
    auto rel = std::make_shared<report::Report>();
    // The section points to the caller's table, here one of the object's members, and reads the
    // rows when the report is produced.
    rel->rows = &linhas;
    rel->title.heightMm = 16;
    rel->title.items.append(report::label({0, 0, 280, 6}, titulo).bold().sized(11));
    rel->detail.heightMm = 4.5;
    int valor = 0;
    for (const Coluna& c : kColunas) {
        const QString cabecalho = QString::fromUtf8(c.titulo);
        // Two lines for a heading wider than its column, never over the next one.
        report::Item rotulo = report::label({c.x, 7, c.largura - 1, 8}, cabecalho).bold().sized(8).wrapped();
        // Text columns end here: they get a heading and a field but no sum, and their campo is
        // never null.
        if (!c.valor) {
            rel->title.items.append(rotulo);
            rel->detail.items.append(
                report::field({c.x, 0, c.largura, 4.5}, QLatin1String(c.campo)).sized(8));
            continue;
        }
        // The counter gives proc to the first value column and naoProc to the second, so kColunas
        // must keep processed before unprocessed.
        const QString campo = valor++ == 0 ? proc : naoProc;
        rel->title.items.append(rotulo.aligned(Qt::AlignRight | Qt::AlignVCenter));
        rel->detail.items.append(report::field({c.x, 0, c.largura, 4.5}, campo, kValor)
                                     .sized(8)
                                     .aligned(Qt::AlignRight | Qt::AlignVCenter));
        rel->summary.items.append(report::sum({c.x, 1, c.largura, 5}, campo, kValor)
                                      .bold()
                                      .sized(8)
                                      .aligned(Qt::AlignRight | Qt::AlignVCenter));
    }
    rel->summary.heightMm = 8;
    // The caption is 220 mm wide and so ends where the first value column, at x = 220, begins its
    // sum.
    rel->summary.items.append(report::label({0, 1, 220, 5}, total).bold().sized(8));
    return rel;
}

} // namespace

// Reads only what Abre left in the object. The report has no rows of its own: the heading is its
// title band, and the three sections sit one below another in its summary band, each over its own
// table.
std::unique_ptr<report::Report> TM23::relatorio() {
    auto rel = std::make_unique<report::Report>();
    rel->name = QStringLiteral("Relatorio");
    rel->page.orientation = report::Orientation::Landscape;
    rel->page.bottomMm = 6.35;
    rel->page.rightMm = 6.35;
    rel->title.heightMm = 22;
    rel->title.items.append(
        report::label({0, 0, 280, 8},
                      QStringLiteral("RELAÇÃO CONSOLIDADA DE RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS"))
            .bold()
            .sized(14));
    rel->title.items.append(
        report::label({0, 9, 280, 5}, m_entidades.join(QStringLiteral("; "))).sized(9).wrapped());
    rel->title.items.append(
        report::label({0, 15, 280, 5}, QStringLiteral("Exercício: %1 - Posição em %2").arg(_Exercicio, _Data))
            .sized(9));
    const QString total = QStringLiteral("Total dos restos a pagar processados e não processados ");
    QList<report::Item>& itens = rel->summary.items;
    // The field names passed here must be those Abre gave the table as valores; the sections find
    // their values by them.
    itens.append(report::subreport({0, 0, 280, 10},
                                   secao(QStringLiteral("Restos a Pagar Inscritos"),
                                         total + QStringLiteral("inscritos"), QStringLiteral("INSCR_PROC"),
                                         QStringLiteral("INSCR_NAOPROC"), m_inscr)));
    itens.append(report::subreport(
        {0, 10, 280, 10}, secao(QStringLiteral("Restos a Pagar Pagos"), total + QStringLiteral("pagos"),
                                QStringLiteral("PAGO_PROC"), QStringLiteral("PAGO_NAOPROC"), m_pagos)));
    itens.append(report::subreport({0, 20, 280, 10},
                                   secao(QStringLiteral("Restos a Pagar Cancelados"),
                                         total + QStringLiteral("cancelados"), QStringLiteral("ANULA_PROC"),
                                         QStringLiteral("ANULA_NAOPROC"), m_canc)));
    report::Item justCanc =
        report::label({0, 32, 280, 5}, QStringLiteral("Justificativa para os cancelamentos:"))
            .bold()
            .sized(9);
    report::Item linhaCanc = report::line(0, 46, 280, 46, 0.7);
    report::Item justPend =
        report::label({0, 50, 280, 5},
                      QStringLiteral("Justificativa para pendências de exercícios anteriores:"))
            .bold()
            .sized(9);
    report::Item linhaPend = report::line(0, 64, 280, 64, 0.7);
    // The list appends a copy of each item, so an item has to be hidden before it is added; hiding
    // it later would not reach the report.
    for (report::Item* item : {&justCanc, &linhaCanc, &justPend, &linhaPend}) {
        if (!m_justificativa)
            item->hidden();
        itens.append(*item);
    }
    // Leaves 2 mm below the last line at 64. The height stays the same when the justification
    // items are hidden.
    rel->summary.heightMm = 66;
    return rel;
}

void TM23::Imprimir() {
    // Opening comes first, so a missing report service is raised only after the lists were read,
    // and these remain available through Inscritos, Pagos and Cancelados.
    Abre();
    if (!m_relatorios)
        throw std::logic_error("TM23 printed without a report service");
    const std::unique_ptr<report::Report> rel = relatorio();
    report::ImprimeRelatorio(*rel, *m_relatorios, m_autor);
}

} // namespace zuvera::resolucao
