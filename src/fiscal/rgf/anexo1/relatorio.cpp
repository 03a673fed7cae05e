/*
 * Lays out and prints RGF annex 1 from the rows already stored for a run, without recomputing the
 * expense lines. IMPRIMIR saves the trajectory, computes the month-by-month RCL when the entity
 * wants it, then has relatorio() build the report and prints it. relatorio() takes titles, month
 * captions, trajectory and signatories from a Cabecalho that leCabecalho() reads on the first call
 * and that later calls reuse. The rows go into table sources held by m_linhasRelatorio; the report
 * only points at them, so it must not outlive the object or the next relatorio() call. Some blocks
 * depend on the state and layout: MG adds stripes and an exclusions table, RO can leave out
 * deduction lines.
 */
#include "data/funcoes.h"
#include "fiscal/annex_report.h"
#include "fiscal/annex_store.h"
#include "fiscal/rgf/anexo1/estados.h"
#include "fiscal/rgf/anexo1/rgf_anexo1.h"
#include "platform/dataset/query.h"
#include "platform/report/report_layout.h"
#include "platform/report/row_source.h"

#include <cmath>
#include <optional>

// RGF annex 1's report over the run's stored rows: the expense lines, the
// RCL and limits, the DTP trajectory, the LC 178/2021 parameters and the
// signatories of the run's entity type.
namespace zuvera::fiscal::rgf {

namespace {

using namespace report;

// Widths are in millimetres. The description and fourteen value columns take 70 + 14 * 14.5 = 273,
// which leaves 4 mm of the 277 free at the right; widening a column by more than 0.28 mm runs past
// the edge.
constexpr double kLargura = 277;
constexpr double kLarguraDescricao = 70;
constexpr double kLarguraValor = 14.5;

// Columns start at 70 mm: the total, index 12, stands at 70 + 12 * 14.5 = 244 and the unpaid
// commitments, index 13, at 258.5. Headings, detail fields and subreports take their x from here,
// which keeps them aligned with one another.
double colunaX(int i) // 0 to 13: the twelve months, the total and the unpaid commitments
{
    return kLarguraDescricao + i * kLarguraValor;
}

Item itemTitulo(double y, const QString& texto, double pontos = 9) {
    return label({0, y, kLargura, 4.5}, texto).aligned(Qt::AlignCenter).bold().sized(pontos);
}

Item valorDireita(const QRectF& mm, const QString& campo, const QString& formato) {
    return field(mm, campo, formato).aligned(Qt::AlignRight | Qt::AlignVCenter).sized(6);
}

// A label 82024 reads "AGO/2024".
QString rotuloMes(double label) {
    // Padding to six digits puts the month in the first two places whatever its size: 82024
    // becomes "082024", so the month is 08 and the year 2024, while 122024 is already full.
    const QString texto = QStringLiteral("%1").arg(qint64(label), 6, 10, QLatin1Char('0'));
    const int mes = texto.left(2).toInt();
    // A label of 0 is padded to "000000" and gives month 0, so a column without a month gets an
    // empty caption.
    if (mes < 1 || mes > 12)
        return {};
    return MesAbreviado(mes) + texto.right(4);
}

const QString kNotaFixa = QStringLiteral(
    "Nota: \n1 - Durante o exercício, somente as despesas liquidadas são consideradas executadas. No "
    "encerramento "
    "do exercício, as despesas não liquidadas inscritas em restos a pagar não-processados são também "
    "consideradas "
    "executadas. \nDessa forma, para maior transparência, as despesas executadas estão segregadas em:\n\ta) "
    "Despesas liquidadas, consideradas aquelas em que houve a entrega do material ou serviço, nos termos do "
    "art. 63 "
    "da Lei 4.320/64;\n\tb) Despesas empenhadas mas não liquidadas, inscritas em Restos a Pagar "
    "não-processados, "
    "consideradas liquidadas no encerramento do exercício, por força inciso II do art.35 da Lei 4.320/64\n2 "
    "- A "
    "Câmara Municipal não gastará mais de setenta por cento de sua receita com folha de pagamento, incluído "
    "o gasto "
    "com o subsídio de seus Vereadores, nos termos do Art. 29-A da Constituição Federal");

const QString kTituloTrajetoria =
    QStringLiteral("TRAJETÓRIA DE RETORNO AO LIMITE DA DESPESA TOTAL COM PESSOAL");

// A trajectory block: its columns as (caption, value) pairs.
Item blocoTrajetoria(const QString& nome, double y, const QString& periodos,
                     const QList<std::pair<QString, QString>>& colunas) {
    // Positions inside the block count from its own top: title at 0, periods at 4, captions at 8
    // and values at 15, ending at 19 of the 20 mm that the region takes.
    QList<Item> itens = {
        label({0, 0, kLargura, 4}, kTituloTrajetoria).bold().aligned(Qt::AlignCenter).sized(7),
        label({0, 4, kLargura, 4}, periodos).aligned(Qt::AlignCenter).sized(6)};
    // The columns share the width equally: three columns get 92.3 mm each, six get 46.2 and nine
    // get 30.8. The lower bound of 1 keeps an empty list from dividing by zero.
    const double largura = kLargura / std::max<qsizetype>(colunas.size(), 1);
    for (int i = 0; i < colunas.size(); ++i) {
        itens.append(label({i * largura, 8, largura, 7}, colunas.at(i).first)
                         .aligned(Qt::AlignCenter)
                         .bold()
                         .sized(6)
                         .wrapped());
        itens.append(
            label({i * largura, 15, largura, 4}, colunas.at(i).second).aligned(Qt::AlignCenter).sized(6));
    }
    return region({0, y, kLargura, 20}, itens).named(nome);
}

} // namespace

// Finds the PARAMRELATORIO row whose people sign. An executive or legislative run takes the lowest
// EMPRESA of TIPO 1 or 2, and a unit run its own code. Other types, and a search that finds
// nothing, give 0, for which leCabecalho() falls back to the first row by ID unless a row with ID
// 0 exists.
int TDM_RGF_ANEXO1::signatarioId() {
    const QString& tipo = TipoEntidade();
    if (tipo == u"E" || tipo == u"L") {
        auto q = consulta(conexao(),
                          QStringLiteral("SELECT COALESCE(EMPRESA,0) ENTIDADE FROM TABEMPRESA WHERE TIPO = "
                                         ":TIPO ORDER BY EMPRESA"),
                          {{QStringLiteral("TIPO"), tipo == u"E" ? 1 : 2}});
        return q->isEmpty() ? 0 : q->fieldByName(u"ENTIDADE").asInteger();
    }
    // toInt() turns a code that is not a number into 0, which then leads to the same fallback as a
    // consolidated run.
    if (tipo == u"UG" && !ENTIDADE().trimmed().isEmpty())
        return ENTIDADE().toInt();
    return 0;
}

// What the report needs besides its table rows. It is kept between calls of relatorio(), so
// building the report again costs no new header queries.
struct TDM_RGF_ANEXO1::Cabecalho {
    struct Signatario {
        int n = 0;
        QString nome, cargo, cpf;
    };
    // Starts as twelve empty strings, so that the captions can be indexed from 0 to 11 even when
    // the run has no "MES" row.
    QStringList meses = QStringList(12);
    TituloRgf1 titulo;
    QString layout;           // ppLayout
    QList<int> linhasOcultas; // expense lines left out of the print
    BlocoTrajetoria bloco;
    QString regiao; // the signature region; empty without a signatory row
    QList<Signatario> signatarios;
    // memoNota and memoErrata as the first print left them.
    std::optional<Item> nota, errata;
};

// Reads the parts in turn: month captions, title and power line, layout name, hidden lines,
// trajectory block and signatories. A missing row leaves its part empty or at a fallback instead
// of stopping the print.
TDM_RGF_ANEXO1::Cabecalho TDM_RGF_ANEXO1::leCabecalho() {
    Cabecalho c;
    QVariantMap p = parametrosEntidade();
    p.insert(QStringLiteral("MES"), MES());
    p.insert(QStringLiteral("ANO"), QString::number(Ano()));
    p.insert(QStringLiteral("LAYOUT"), LAYOUT_STN());
    {
        auto q = consulta(
            conexao(),
            QStringLiteral("SELECT MES1,MES2,MES3,MES4,MES5,MES6,MES7,MES8,MES9,MES10,MES11,MES12 FROM "
                           "ANEXO_RGF_01 WHERE FILTRO = 'MES' AND MES = :MES") +
                FILTRO_TIPO_ENTIDADE() + QStringLiteral(" AND LAYOUT_STN = :LAYOUT AND ANO = :ANO"),
            p);
        // Columns MES1 to MES12 of the "MES" row hold month labels, not amounts, and go to indexes
        // 0 to 11. Without that row the captions stay empty.
        if (!q->isEmpty())
            for (int n = 1; n <= 12; ++n)
                c.meses[n - 1] = rotuloMes(q->fieldByName(QStringLiteral("MES%1").arg(n)).asFloat());
    }

    // Title and power line by entity type; the entity's names are bound.
    const auto nome = [&](const QString& sql, const QVariantMap& params) {
        // A query without rows yields an empty name, so the title is still built.
        auto q = consulta(conexao(), sql, params);
        return q->isEmpty() ? QString() : q->fieldByName(u"NOME").asString();
    };
    const QString& tipo = TipoEntidade();
    const QString nomeEntidade =
        tipo == u"UG" ? nome(QStringLiteral("select nome from tabempresa where empresa = :ENTIDADE"),
                             {{QStringLiteral("ENTIDADE"), ENTIDADE()}})
                      : QString();
    const QString nomeCamara =
        tipo == u"L"
            ? nome(QStringLiteral("select first 1 nome from tabempresa where tipo = 2 order by empresa"), {})
            : QString();
    c.titulo = titulo(tipo, NomeCliente(), nomeEntidade, nomeCamara);
    if (estadualMG()) {
        // MG's state layout puts the scope in brackets before the power line. For a single unit
        // the text built by titulo() is replaced by the unit's name, so the line reads "[POR
        // ENTIDADE] " and that name.
        const QString prefixo = tipo == u"C"   ? QStringLiteral("[CONSOLIDADO] ")
                                : tipo == u"E" ? QStringLiteral("[PODER EXECUTIVO] ")
                                : tipo == u"L" ? QStringLiteral("[PODER LEGISLATIVO] ")
                                               : QStringLiteral("[POR ENTIDADE] ");
        c.titulo.poder = prefixo + (tipo == u"UG" ? nomeEntidade : c.titulo.poder);
    }
    // A report of stored rows printed before any run of the module still
    // names its layout.
    c.layout = CONFORME_LAYOUT.isEmpty() ? configuracaoRgf1(UF(), Ano(), LAYOUT_STN()).conformeLayout
                                         : CONFORME_LAYOUT;
    // RO's state layout leaves out the deduction lines its settings switch off.
    if (UF() == u"RO" && layoutLeitura() == u"N") {
        // A switch counts as on only when its field exists and holds "S". An empty PARAMSTN or an
        // absent column therefore hides the line too.
        auto q = consulta(conexao(), QStringLiteral("SELECT * FROM PARAMSTN"));
        const auto ligado = [&](const char* campo) {
            const dataset::Field* f = q->isEmpty() ? nullptr : q->findField(QString::fromLatin1(campo));
            return f && f->asString() == u"S";
        };
        for (const auto& [codigo, campo] : {std::pair{16, "IRRF"}, {17, "PACS"}, {18, "VERBAS"}})
            if (!ligado(campo))
                c.linhasOcultas.append(codigo);
    }
    // The rows of the year before go into the choice beside those of the run's year. The result is
    // kept with the header, so the block is chosen once, on the first call, which in IMPRIMIR
    // comes after the trajectory has been saved.
    c.bloco = escolheTrajetoria(MES().toInt(), Ano(), SEMESTRAL, trajetorias(conexao(), Ano(), true),
                                trajetorias(conexao(), Ano() - 1, true));

    // The signatories of the entity type: its row, else the first by ID.
    auto q = consulta(conexao(), QStringLiteral("SELECT * FROM PARAMRELATORIO WHERE ID = :ID"),
                      {{QStringLiteral("ID"), signatarioId()}});
    // Only an empty PARAMRELATORIO leaves both queries without a row; regiao then stays empty and
    // relatorio() prints no signature block.
    if (q->isEmpty())
        q = consulta(conexao(), QStringLiteral("SELECT FIRST 1 * FROM PARAMRELATORIO ORDER BY ID"));
    if (!q->isEmpty()) {
        // Position 0 of the list stands for ASSINA1, position 5 for ASSINA6; anything but "S"
        // means the person does not sign.
        QList<bool> assina;
        for (int n = 1; n <= 6; ++n)
            assina.append(q->fieldByName(QStringLiteral("ASSINA%1").arg(n)).asString() == u"S");
        const RegiaoAssinaturas r = regiaoAssinaturas(assina);
        // The CPF columns are written out because signatory 3 is read from CPF13, which the
        // pattern used for NOME and CARGO would not produce. The index is n - 1, so the numbers
        // from regiaoAssinaturas() must lie between 1 and 6.
        static const char* const cpf[] = {"CPF1", "CPF2", "CPF13", "CPF4", "CPF5", "CPF6"};
        c.regiao = r.regiao;
        for (int n : r.signatarios)
            c.signatarios.append({n, q->fieldByName(QStringLiteral("NOME%1").arg(n)).asString(),
                                  q->fieldByName(QStringLiteral("CARGO%1").arg(n)).asString(),
                                  q->fieldByName(QString::fromLatin1(cpf[n - 1])).asString()});
    }
    return c;
}

// Decides the MG state form for the power line, the stripes and the exclusions table together, so
// these cannot disagree within one report. It looks at the layout the rows are read with,
// layoutLeitura(), and not at LAYOUT_STN().
bool TDM_RGF_ANEXO1::estadualMG() const {
    return UF() == u"MG" && Ano() >= 2023 && layoutLeitura() == u"N";
}

// Builds the whole report in memory: page titles, column headings, the expense lines as the main
// rows, then the remaining blocks stacked in the summary. Items are named because some are looked
// up again at the end to be filled in.
report::Report TDM_RGF_ANEXO1::relatorio() {
    QVariantMap p = parametrosEntidade();
    p.insert(QStringLiteral("MES"), MES());
    p.insert(QStringLiteral("ANO"), QString::number(Ano()));
    p.insert(QStringLiteral("LAYOUT"), LAYOUT_STN());
    // Opens with " AND", so it can only follow a WHERE clause that already has a condition. The
    // values it names are bound from p, which each query using it must therefore be given.
    const QString cauda = QStringLiteral(" AND MES = :MES") + FILTRO_TIPO_ENTIDADE() +
                          QStringLiteral(" AND LAYOUT_STN = :LAYOUT AND ANO = :ANO");
    const QString ordem = QStringLiteral(" ORDER BY NIVEL_1, NIVEL_2, NIVEL_3, CODIGO");

    // Read only while empty. Later calls take the titles, captions and signatories from here,
    // while the table rows below are queried afresh each time.
    if (!m_cabecalho)
        m_cabecalho = std::make_shared<Cabecalho>(leCabecalho());
    Cabecalho& cabecalho = *m_cabecalho;
    const QStringList& meses = cabecalho.meses;

    // Destroys the sources of the previous call, and with them the rows that an earlier report
    // still points to.
    m_linhasRelatorio.clear();
    // Runs a query, copies its rows into a source owned by m_linhasRelatorio and returns a plain
    // pointer. The pointer stays good while further sources are added, because the list holds
    // unique_ptr and growing it does not move the objects themselves.
    const auto fonte = [&](const QString& sql, const QVariantMap& params) {
        auto q = linhasGravadas({sql, params});
        m_linhasRelatorio.push_back(std::make_unique<TableRowSource>(linhasRelatorio(*q)));
        return m_linhasRelatorio.back().get();
    };
    // Leaves out the "MES" row, whose numbers are labels such as 82024 and would print as amounts.
    // In SQL the comparison also drops rows whose FILTRO is null.
    TableRowSource* despesa = fonte(QStringLiteral("SELECT * FROM ANEXO_RGF_01 WHERE FILTRO <> 'MES' AND "
                                                   "TIPO_RELATORIO = 'DESPESA'") +
                                        cauda + ordem,
                                    p);
    TableRowSource* rcl =
        fonte(QStringLiteral("SELECT * FROM ANEXO_RGF_01 WHERE  TIPO_RELATORIO = 'RCL'") + cauda + ordem, p);
    // The two side tables get their own bindings without month or year, since both statements fix
    // ANO at 2021 and do not filter by month.
    QVariantMap lado = parametrosEntidade();
    lado.insert(QStringLiteral("LAYOUT"), LAYOUT_STN());
    TableRowSource* excedente = fonte(
        QStringLiteral("SELECT CODIGO, DESCRICAO, PERC FROM ANEXO_RGF_01_PARAM_REDU WHERE ANO = '2021' AND "
                       "LAYOUT_STN = :LAYOUT") +
            FILTRO_TIPO_ENTIDADE() + QStringLiteral(" ORDER BY CODIGO"),
        lado);
    TableRowSource* retorno =
        fonte(QStringLiteral("SELECT * FROM ANEXO_RGF_01_TRAJ_RETORNO WHERE ANO = '2021' AND "
                             "LAYOUT_STN = :LAYOUT") +
                  FILTRO_TIPO_ENTIDADE() + QStringLiteral(" ORDER BY CODIGO"),
              lado);

    const TituloRgf1& t = cabecalho.titulo;
    // The amounts follow the divisor chosen for the run; percentages are given a fixed two-decimal
    // format instead, because dividing the unit does not apply to them.
    const QString formato = formatoValor(parametros().divisor);

    Report rel;
    rel.name = QStringLiteral("Relatorio");
    rel.page.orientation = Orientation::Landscape;
    // The expense lines drive the detail band of the report itself; the other tables are
    // subreports with rows of their own.
    rel.rows = despesa;
    rel.title.heightMm = 34;
    // The period line joins the first and last captions: "SET/2023" and "AGO/2024" give "SET/2023
    // A AGO/2024". The picture starts empty and is prepared at the end, once it can be found by
    // name.
    rel.title.items = {
        picture({0, 0, 18, 18}, {}).named(QStringLiteral("imgBrasao")),
        itemTitulo(0, QStringLiteral("RELATÓRIO DE GESTÃO FISCAL")),
        itemTitulo(4.5, QStringLiteral("ORÇAMENTOS FISCAIS E DA SEGURIDADE SOCIAL"), 8),
        itemTitulo(9, t.titulo).named(QStringLiteral("ppDesmonMES")),
        itemTitulo(13.5, meses.first() + QStringLiteral(" A ") + meses.last(), 7)
            .named(QStringLiteral("PERIm")),
        itemTitulo(18, t.poder, 8).named(QStringLiteral("PPPODERm")),
        label({0, 24, 200, 4}, QStringLiteral("RGF – ANEXO 1 (LRF, art. 55, inciso I, alínea \"a\")"))
            .sized(7),
        label({200, 24, 77, 4}, rotuloDivisor(parametros().divisor))
            .named(QStringLiteral("PPUNIDmes"))
            .aligned(Qt::AlignRight)
            .sized(7),
    };
    // The column headings sit under the titles and open every page the expense lines go on to.
    rel.columnHeader.heightMm = 12;
    // The headings form three rows of 4 mm: one over all fourteen value columns, "LIQUIDADAS" over
    // the twelve months only, and the month captions at 8 mm. The total and the unpaid commitments
    // start at 4 mm and are 8 high, filling the two lower rows.
    rel.columnHeader.items = {
        label({0, 0, kLarguraDescricao, 12}, QStringLiteral("DESPESA COM PESSOAL")).bold().sized(6),
        label({colunaX(0), 0, 14 * kLarguraValor, 4},
              QStringLiteral("DESPESAS EXECUTADAS (últimos 12 meses)"))
            .aligned(Qt::AlignCenter)
            .bold()
            .sized(6),
        label({colunaX(0), 4, 12 * kLarguraValor, 4}, QStringLiteral("LIQUIDADAS"))
            .aligned(Qt::AlignCenter)
            .bold()
            .sized(6),
    };
    for (int n = 1; n <= 12; ++n)
        rel.columnHeader.items.append(label({colunaX(n - 1), 8, kLarguraValor, 4}, meses.at(n - 1))
                                          .named(QStringLiteral("MES%1").arg(n))
                                          .aligned(Qt::AlignCenter)
                                          .bold()
                                          .sized(6));
    rel.columnHeader.items.append(
        label({colunaX(12), 4, kLarguraValor, 8}, QStringLiteral("TOTAL\n(últimos 12\nmeses)\n(a)"))
            .aligned(Qt::AlignCenter)
            .bold()
            .sized(5)
            .wrapped());
    rel.columnHeader.items.append(
        label({colunaX(13), 4, kLarguraValor, 8},
              QStringLiteral("INSCRITAS EM\nRESTOS A \nPAGAR NÃO\nPROCESSADOS\n(b)"))
            .aligned(Qt::AlignCenter)
            .bold()
            .sized(5)
            .wrapped());

    rel.detail.heightMm = 4;
    // Hides lines by CODIGO at print time only. The stored rows and their totals stay as they were
    // computed, and the condition carries its own copy of the list.
    if (!cabecalho.linhasOcultas.isEmpty())
        rel.detail.printWhen = [ocultas = cabecalho.linhasOcultas](const RowValues& row) {
            return !ocultas.contains(row.value(QStringLiteral("CODIGO")).toInt());
        };
    // MG's state layout stripes its expense groups, apart from the "3.4" lines.
    const QColor faixaMG(224, 224, 224);
    // The stripe is added ahead of the text fields that share its band, and only for MG's state
    // layout.
    if (estadualMG())
        rel.detail.items.append(
            rectangle({0, 0, kLargura, 4}, 0)
                .named(QStringLiteral("faixaMG"))
                .filled(faixaMG)
                .shownWhen([](const RowValues& row) {
                    // Both tests must hold: a row with FILTRO "31" and a description starting
                    // "3.1" is striped, while one whose description starts "3.4" stays plain.
                    return row.value(QStringLiteral("FILTRO")).toString().startsWith(u'3') &&
                           !row.value(QStringLiteral("DESCRICAO"))
                                .toString()
                                .startsWith(QStringLiteral("3.4"));
                }));
    rel.detail.items.append(
        field({0, 0, kLarguraDescricao, 4}, QStringLiteral("DESCRICAO")).sized(6).wrapped());
    for (int n = 1; n <= 12; ++n)
        rel.detail.items.append(
            valorDireita({colunaX(n - 1), 0, kLarguraValor, 4}, QStringLiteral("MES%1").arg(n), formato));
    rel.detail.items.append(
        valorDireita({colunaX(12), 0, kLarguraValor, 4}, QStringLiteral("TOTAL"), formato));
    rel.detail.items.append(
        valorDireita({colunaX(13), 0, kLarguraValor, 4}, QStringLiteral("RNPROC"), formato));
    // A thin rule across the page sets off the groups of TIPO_IMPRESSAO. The rows are sorted by
    // the NIVEL columns and CODIGO, not by this field, so a change to that order also affects
    // where the rule falls.
    rel.groups.append(Group{QStringLiteral("TIPO_IMPRESSAO"), {}, {0.5, {line(0, 0.2, kLargura, 0.2)}}});

    // The RCL and limits, then the fixed note.
    auto subRcl = std::make_shared<Report>();
    // The plain form has three columns of 200, 38 and 39 mm, which fill the 277. The detailed form
    // further down replaces its rows, title and detail items but keeps the same subreport name.
    subRcl->name = QStringLiteral("subRCL");
    subRcl->rows = rcl;
    subRcl->title.heightMm = 5;
    subRcl->title.items = {
        label({0, 0, 200, 5}, QStringLiteral("APURAÇÃO DO CUMPRIMENTO DO LIMITE LEGAL")).bold().sized(6),
        label({200, 0, 38, 5}, QStringLiteral("VALOR")).bold().aligned(Qt::AlignCenter).sized(6),
        label({238, 0, 39, 5}, QStringLiteral("% SOBRE RCL")).bold().aligned(Qt::AlignCenter).sized(6),
    };
    subRcl->detail.heightMm = 4;
    subRcl->detail.items = {
        field({0, 0, 200, 4}, QStringLiteral("DESCRICAO")).sized(6).wrapped(),
        valorDireita({200, 0, 38, 4}, QStringLiteral("VALOR"), formato),
        valorDireita({238, 0, 39, 4}, QStringLiteral("PERC1"), QStringLiteral("#,0.00;-#,0.00"))};
    // The running top of the next summary block. Each block placed must raise it by its height
    // plus a small gap, or the next one overlaps it; its last value becomes the height of the
    // summary.
    double y = 0;
    // MG's state layout shows the exclusions from the DTP, with their month captions.
    if (estadualMG()) {
        auto subExclusoes = std::make_shared<Report>();
        subExclusoes->name = QStringLiteral("subExclusoes");
        // Uses the same bindings and order as the expense lines, and differs only in
        // TIPO_RELATORIO.
        subExclusoes->rows = fonte(
            QStringLiteral("SELECT * FROM ANEXO_RGF_01 WHERE TIPO_RELATORIO = 'EXCLUSÕES'") + cauda + ordem,
            p);
        subExclusoes->title.heightMm = 8;
        subExclusoes->title.items.append(
            label({0, 0, kLarguraDescricao, 8}, QStringLiteral("EXCLUSÃO DA DESPESA TOTAL COM PESSOAL"))
                .bold()
                .sized(6));
        subExclusoes->detail.heightMm = 4;
        subExclusoes->detail.items.append(rectangle({0, 0, kLargura, 4}, 0)
                                              .named(QStringLiteral("faixaExclusoes"))
                                              .filled(faixaMG)
                                              .shownWhen([](const RowValues& row) {
                                                  const int codigo =
                                                      row.value(QStringLiteral("CODIGO")).toInt();
                                                  return codigo == 1006 || codigo == 1007;
                                              }));
        subExclusoes->detail.items.append(
            field({0, 0, kLarguraDescricao, 4}, QStringLiteral("DESCRICAO")).sized(6));
        for (int n = 1; n <= 12; ++n) {
            subExclusoes->title.items.append(label({colunaX(n - 1), 4, kLarguraValor, 4}, meses.at(n - 1))
                                                 .named(QStringLiteral("MES%1EDTP").arg(n))
                                                 .aligned(Qt::AlignCenter)
                                                 .bold()
                                                 .sized(6));
            subExclusoes->detail.items.append(
                valorDireita({colunaX(n - 1), 0, kLarguraValor, 4}, QStringLiteral("MES%1").arg(n), formato));
        }
        subExclusoes->detail.items.append(
            valorDireita({colunaX(12), 0, kLarguraValor, 4}, QStringLiteral("TOTAL"), formato));
        subExclusoes->detail.items.append(
            valorDireita({colunaX(13), 0, kLarguraValor, 4}, QStringLiteral("RNPROC"), formato));
        rel.summary.items.append(
            subreport({0, y, kLargura, 30}, subExclusoes).named(QStringLiteral("subExclusoes")));
        // The subreport is 30 mm high and 2 mm separate it from the next block.
        y += 32;
    }
    // Needs both the entity's setting and computed rows. When CALCULA_RCL_DETALHADA() has left
    // none, the stored RCL prints in its three-column form.
    if (m_entidade.rclDetalhada && !m_rclDetalhado.rows().isEmpty()) {
        // The RCL month by month and the monthly share of the DTP.
        const auto memoria = [&](const AnnexRows& linhas) {
            // The column order is set here, descriptive fields first and values after, and each
            // row below must be filled in exactly that order, since values are matched to columns
            // by position.
            QStringList campos = linhas.fieldColumns() + linhas.valueColumns();
            auto src = std::make_unique<TableRowSource>(campos);
            for (const AnnexRows::Row& r : linhas.rows()) {
                QVariantList valores;
                for (const QString& c : linhas.fieldColumns())
                    valores.append(r.campos.value(c));
                // NaN marks a cell without a value; it becomes a null variant so that no number is
                // printed for it.
                for (double v : r.valores)
                    valores.append(std::isnan(v) ? QVariant() : QVariant(v));
                src->append(valores);
            }
            // The source is handed to m_linhasRelatorio because the report still reads it after
            // this lambda has returned.
            m_linhasRelatorio.push_back(std::move(src));
            return m_linhasRelatorio.back().get();
        };
        subRcl->rows = memoria(m_rclDetalhado);
        subRcl->detail.items = {
            field({0, 0, kLarguraDescricao, 4}, QStringLiteral("DESCRICAO")).sized(6).wrapped()};
        // Assigning a new list drops the "VALOR" and "% SOBRE RCL" headings of the plain form,
        // whose places the month columns now take.
        subRcl->title.items = {
            label({0, 0, kLarguraDescricao, 5}, QStringLiteral("APURAÇÃO DO CUMPRIMENTO DO LIMITE LEGAL"))
                .bold()
                .sized(6)};
        for (int n = 1; n <= 12; ++n) {
            subRcl->title.items.append(label({colunaX(n - 1), 0, kLarguraValor, 5}, meses.at(n - 1))
                                           .named(QStringLiteral("mes%1_rcl").arg(n))
                                           .aligned(Qt::AlignCenter)
                                           .bold()
                                           .sized(6));
            subRcl->detail.items.append(
                valorDireita({colunaX(n - 1), 0, kLarguraValor, 4}, QStringLiteral("MES%1").arg(n), formato));
        }
        // In the detailed form the yearly value stands under the total column, index 12, and the
        // percentage under index 13.
        subRcl->detail.items.append(
            valorDireita({colunaX(12), 0, kLarguraValor, 4}, QStringLiteral("VALOR"), formato));
        subRcl->detail.items.append(valorDireita({colunaX(13), 0, kLarguraValor, 4}, QStringLiteral("PERC1"),
                                                 QStringLiteral("#,0.00;-#,0.00")));
        // Has no title band: its month columns line up with those of the RCL block directly above
        // and are read under the same captions.
        auto subDtp = std::make_shared<Report>();
        subDtp->name = QStringLiteral("subDTPDetail");
        subDtp->rows = memoria(m_dtpDetail);
        subDtp->detail.heightMm = 4;
        subDtp->detail.items.append(
            field({0, 0, kLarguraDescricao, 4}, QStringLiteral("DESCRICAO")).sized(6));
        for (int n = 1; n <= 12; ++n)
            subDtp->detail.items.append(valorDireita({colunaX(n - 1), 0, kLarguraValor, 4},
                                                     QStringLiteral("MES%1").arg(n),
                                                     QStringLiteral("#,0.00;-#,0.00")));
        rel.summary.items.append(subreport({0, y, kLargura, 40}, subRcl).named(QStringLiteral("subRCL")));
        y += 42;
        rel.summary.items.append(
            subreport({0, y, kLargura, 6}, subDtp).named(QStringLiteral("subDTPDetail")));
        y += 7;
    } else {
        rel.summary.items.append(subreport({0, y, kLargura, 40}, subRcl).named(QStringLiteral("subRCL")));
        y += 42;
    }
    rel.summary.items.append(
        memo({0, y, kLargura, 22}, kNotaFixa).named(QStringLiteral("memoNotaFixa")).sized(5).wrapped());
    y += 24;

    // The DTP trajectory block of the month.
    const BlocoTrajetoria& bloco = cabecalho.bloco;
    // A count of 0 means there is no trajectory to show, and the blocks below move up.
    if (bloco.periodos > 0) {
        const LinhaTrajetoria& l = bloco.linha;
        const QString limite = textoPercentual(LMT_MAX);
        // Number and suffix are joined as they are: 2 and "º Quadrimestre" give "2º Quadrimestre".
        const QString quad = QString::number(l.QUAD) + NOME_QUAD;
        // The deadline's periods are named as the row's run counted them.
        const QString nomePeriodo =
            !NOME_QUAD.isEmpty() ? NOME_QUAD
                                 : (l.SEMESTRAL == QLatin1String("S") ? QStringLiteral("º Semestre")
                                                                      : QStringLiteral("º Quadrimestre"));
        // Follows the captions: with a DTP of 57 and a limit of 54, the excess c is 3, the
        // reduction d is 3 / 3 = 1 and the limit e to be reached first is 57 - 1 = 56.
        const QString c = DIFERENCA_PERCENTUAL(l.DTP_E, limite, l.DTP_E, l.RM);
        // The values travel as percentage text, so c is turned into a number for the division and
        // the result back into text before it is used in e.
        const QString d = textoPercentual(VALOR_PERCENTUAL(c) / 3);
        const QString e = DIFERENCA_PERCENTUAL(l.DTP_E, d, l.DTP_E, l.RM);
        QList<std::pair<QString, QString>> colunas = {{QStringLiteral("Limite Máximo\n( a )"), limite},
                                                      {QStringLiteral("%  DTP\n( b )"), l.DTP_E}};
        QString nomeBloco = QStringLiteral("ppSubReport5");
        // With one period the excess comes from the row's stored EXED. The longer forms show the c
        // worked out above, on which their d and e columns rest.
        if (bloco.periodos == 1) {
            colunas.append({QStringLiteral("% Excedente\n( c ) = (b - a)"), l.EXED});
        } else {
            // The block's name tells its form apart: 5 for one period, 6 for two and 7 for three.
            // Two periods make six columns and three make nine.
            nomeBloco = bloco.periodos == 2 ? QStringLiteral("ppSubReport6") : QStringLiteral("ppSubReport7");
            colunas.append({QStringLiteral("% Excedente\n( c ) = (b - a)"), c});
            colunas.append({QStringLiteral("Redutor Mínimo de\n1/3 do Excedente\n( d )  = (1/3*c)"), d});
            colunas.append({QStringLiteral("Limite\n(e) = (b - d)"), e});
            colunas.append({QStringLiteral("%  DTP\n( f )"), l.DTP_2});
            if (bloco.periodos == 3) {
                // The residual compares the second period's DTP with the maximum limit: 55 against
                // 54 leaves 1 to be cut, after which the limit h is again the maximum.
                colunas.append({QStringLiteral("Redutor Residual\n( g ) = ( f - a )"),
                                DIFERENCA_PERCENTUAL(l.DTP_2, limite, l.DTP_E, l.RM)});
                colunas.append({QStringLiteral("Limite\n( h ) = ( a )"), limite});
                colunas.append({QStringLiteral("%  DTP\n( i )"), l.DTP_3});
            }
        }
        rel.summary.items.append(blocoTrajetoria(nomeBloco, y,
                                                 QString::number(l.ANO) + QStringLiteral(" - ") + quad +
                                                     QStringLiteral(" - Prazo ") +
                                                     TEXTO_PRAZO(l.PRAZO, nomePeriodo),
                                                 colunas));
        y += 22;
    }

    // Explanatory note and errata.
    rel.summary.items.append(
        memo({0, y, kLargura, 8}, {}).named(QStringLiteral("memoNota")).sized(6).wrapped());
    y += 9;

    // The signatories of the entity type.
    if (!cabecalho.regiao.isEmpty()) {
        QList<Item> itens;
        // Signatories share the width equally, so three get 92.3 mm each. Only those chosen by
        // regiaoAssinaturas() count, and no gap is left for the others.
        const double largura = kLargura / std::max<qsizetype>(cabecalho.signatarios.size(), 1);
        for (int i = 0; i < cabecalho.signatarios.size(); ++i) {
            const Cabecalho::Signatario& a = cabecalho.signatarios.at(i);
            const double x = i * largura;
            // The signature line stops 5 mm short of each side of its column, so that neighbouring
            // lines do not touch.
            itens.append(line(x + 5, 8, x + largura - 5, 8));
            // The name carries the signatory's own number, not the position on the page: when only
            // 1 and 3 sign, the labels are lblNome1 and lblNome3.
            itens.append(label({x, 9, largura, 4}, a.nome)
                             .named(QStringLiteral("lblNome%1").arg(a.n))
                             .aligned(Qt::AlignCenter)
                             .sized(6));
            itens.append(label({x, 13, largura, 4}, a.cargo)
                             .named(QStringLiteral("lblCargo%1").arg(a.n))
                             .aligned(Qt::AlignCenter)
                             .sized(6));
            itens.append(label({x, 17, largura, 4}, a.cpf)
                             .named(QStringLiteral("lblCpf%1").arg(a.n))
                             .aligned(Qt::AlignCenter)
                             .sized(6));
        }
        rel.summary.items.append(region({0, y, kLargura, 22}, itens).named(cabecalho.regiao));
        y += 24;
    }

    // The LC 178/2021 parameters and the return trajectory.
    auto subExcedente = std::make_shared<Report>();
    subExcedente->name = QStringLiteral("subExcedente");
    // These rows were stored for 2021 and are filtered by entity and layout, so the same
    // parameters print whichever year the run is for.
    subExcedente->rows = excedente;
    subExcedente->title.heightMm = 5;
    subExcedente->title.items = {
        label({0, 0, 238, 5},
              QStringLiteral("PARÂMETROS PARA REDUÇÃO DO EXCEDENTE DE DTP (art. 15 da LC 178/2021)"))
            .bold()
            .sized(6),
        label({238, 0, 39, 5}, QStringLiteral("Percentual")).bold().aligned(Qt::AlignCenter).sized(6)};
    subExcedente->detail.heightMm = 4;
    subExcedente->detail.items = {
        field({0, 0, 238, 4}, QStringLiteral("DESCRICAO")).sized(6),
        valorDireita({238, 0, 39, 4}, QStringLiteral("PERC"), QStringLiteral("#,0.00;-#,0.00"))};
    rel.summary.items.append(
        subreport({0, y, kLargura, 24}, subExcedente).named(QStringLiteral("subExcedente")));
    y += 25;
    auto subRetorno = std::make_shared<Report>();
    subRetorno->name = QStringLiteral("subRetorno");
    subRetorno->rows = retorno;
    subRetorno->title.heightMm = 9;
    // The description runs to colunaX(1), 84.5 mm, because no year uses column 0.
    subRetorno->title.items = {
        label({0, 0, kLargura, 4},
              QStringLiteral(
                  "TRAJETÓRIA DE RETORNO AO LIMITE DA DESPESA TOTAL COM PESSOAL (art. 15 da LC 178/2021)"))
            .bold()
            .sized(6),
        label({0, 4, colunaX(1), 5},
              QStringLiteral("Apuração da Trajetória de Retorno ao Limite da DTP (art. 15 da LC 178/2021)"))
            .sized(5)
            .wrapped()};
    subRetorno->detail.heightMm = 4;
    subRetorno->detail.items = {field({0, 0, colunaX(1), 4}, QStringLiteral("DESCRICAO")).sized(5).wrapped()};
    // The years stand in the month columns, so that the workbook keeps them side by side too.
    for (int ano = 2021; ano <= 2032; ++ano) {
        // 2021 falls on column 1, at 84.5 mm, and 2032 on column 12, at 244 mm. Starting the years
        // earlier would run into the description.
        const double x = colunaX(ano - 2020);
        subRetorno->title.items.append(
            label({x, 4, kLarguraValor, 5}, QString::number(ano)).bold().aligned(Qt::AlignCenter).sized(6));
        subRetorno->detail.items.append(
            valorDireita({x, 0, kLarguraValor, 4}, QStringLiteral("VAL_%1").arg(ano), formato));
    }
    rel.summary.items.append(subreport({0, y, kLargura, 24}, subRetorno).named(QStringLiteral("subRetorno")));
    y += 25;
    // Without any optional block this is 42 + 24 + 9 + 25 + 25 = 125 mm. The MG exclusions add 32,
    // the detailed RCL 7, the trajectory 22 and the signatures 24.
    rel.summary.heightMm = y;

    rel.pageFooter.heightMm = 10;
    rel.pageFooter.items = {
        memo({0, 0, kLargura, 5}, {}).named(QStringLiteral("memoErrata")).sized(6).wrapped(),
        label({0, 5, kLargura, 4}, cabecalho.layout).named(QStringLiteral("ppLayout")).sized(6),
    };

    if (Item* brasao = rel.item(QStringLiteral("imgBrasao")))
        preparaBrasao(*brasao);
    // The note and the errata are looked up, and a missing one told, once.
    Item* nota = rel.item(QStringLiteral("memoNota"));
    // Both items were added above under these very names and are dereferenced below without a
    // test, so a renamed item must be renamed here as well.
    Item* errata = rel.item(QStringLiteral("memoErrata"));
    if (!cabecalho.nota) {
        // Converting the month to a number and back drops the leading zero: "08" is looked up as
        // "8".
        preparaNotas(rel, QString::number(MES().toInt()), AvisoNota::Atencao);
        // Copied after preparaNotas() has filled them in. Later calls put the whole saved items
        // back in place of the empty ones just built, without searching or warning again.
        cabecalho.nota = *nota;
        cabecalho.errata = *errata;
    } else {
        *nota = *cabecalho.nota;
        *errata = *cabecalho.errata;
    }
    return rel;
}

// The order matters: the trajectory is saved and the detailed RCL computed before relatorio()
// runs, because the report decides from their results which blocks it shows.
void TDM_RGF_ANEXO1::IMPRIMIR() {
    // A trajectory whose figures cannot be saved fails the run (its caller
    // logs it); an entity type the table has no place for is only told. The
    // report prints the computed figures either way.
    if (const auto semLugar =
            naoCabeNaColuna(conexao(), QStringLiteral("ANEXO_RGF_01_TRAJETORIA"), QStringLiteral("ENTIDADE"),
                            TipoEntidade(), QStringLiteral("O tipo de entidade"))) {
        // The entity type does not fit the column, so saving is not attempted at all, and the run
        // is not marked as failed.
        MostraAviso(*semLugar);
    } else if (const auto recusa = ATUALIZA_TRAJETORIA()) {
        MostraAviso(*recusa);
        // Marks the run as failed but does not leave the method, so the steps below still go on.
        encerraCom(SituacaoAnexo::Falhou, *recusa);
    }
    // Must come before relatorio(), which picks the RCL form by whether m_rclDetalhado has rows.
    // If the computation reports false, nothing is printed.
    if (m_entidade.rclDetalhada && !CALCULA_RCL_DETALHADA())
        return;
    report::Report rel = relatorio();
    imprime(rel);
}

} // namespace zuvera::fiscal::rgf
