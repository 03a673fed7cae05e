/*
 * Computes how much of a municipality's tax and transfer revenue went to health in one exercise
 * and prints it as a two-block report. Imprimir drives the work: it reads the exercise from
 * DM->qrCliente, takes the categories of three deductions from a stored XML packet, and opens one
 * generated query per block. Both queries are unions of one-line branches, each giving ORDEM,
 * DESCRICAO and VALOR. The totals and percentages stay in members, and RelQuadro7 copies them into
 * labels, so it has to run after they are computed. The category lists shape both the SQL text and
 * its parameters and must not change between the two steps.
 */
#include "resolucao/quadro07.h"

#include "data/caminhos.h"
#include "data/erros.h"
#include "data/formato_br.h"
#include "data/funcoes.h"
#include "data/global_data.h"
#include "platform/report/print_routine.h"
#include "platform/report/report_layout.h"
#include "resolucao/pacotes.h"

#include <QDate>
#include <stdexcept>

namespace zuvera::resolucao {

namespace {

// The descriptions carry accented letters, so the literals are decoded explicitly as UTF-8.
QString s(const char* t) {
    return QString::fromUtf8(t);
}

// The two filters serve different tables. receita is a whole SQL condition written against the
// alias RD of RECDIS, while titulo is just a LIKE pattern for RECTAB.CODRE, quoted later by
// SqlBlocoA.
struct ItemBlocoA {
    int ordem;
    const char* descricao;
    const char* receita; // the revenue allocations it sums
    const char* titulo;  // the revenue titles that must exist for the item to show
};

// In these patterns "_" stands for exactly one character and "%" for any tail, so '11__.__._.3%'
// takes 1118.01.1.3 but not 1118.01.1.1. The texts enter the SQL unescaped: an apostrophe in a
// description would end its literal. A description must also fit the VARCHAR(100) cast in ramo;
// that of item 6 already has 98 characters.
const ItemBlocoA kBlocoA[] = {
    {1, "Imposto sobre a Propriedade Predial e Territorial Urbana - IPTU", "RD.CODRE LIKE '1118.01.1%'",
     "1118.01.1.0.00%"},
    {2, "Imposto sobre Transmissão Inter Vivos - ITBI", "RD.CODRE LIKE '1118.01.4%'", "1118.01.4.0.00%"},
    {3, "Imposto sobre Serviços de Qualquer Natureza - ISS", "RD.CODRE LIKE '1118.02.3%'", "1118.02.3.0.00%"},
    {4, "Imposto de Renda Retido na Fonte - IRRF", "RD.CODRE LIKE '1113.03%'", "1113.03.0.0.00%"},
    // The active debt of taxes (11) and of contributions (12).
    {5, "Dívida Ativa Tributária",
     "(RD.CODRE LIKE '11__.__._.3%' OR RD.CODRE LIKE '12__.__._.3%') AND RD.EXTRA = 'N'", "1100.00.0.0.00%"},
    {6, "Multas, Juros de Mora e Atualização Monetária de Impostos e Dívida Ativa (Proveniente de Impostos)",
     "((RD.CODRE LIKE '11__.__._._%' AND RD.CODRE NOT LIKE '11__.__._.3%') OR (RD.CODRE LIKE '12__.__._._%' "
     "AND RD.CODRE NOT LIKE '12__.__._.3%'))",
     "1100.00.0.0.00%"},
    {7, "Cota Parte do FPM", "RD.CODRE LIKE '1718.01.2%'", "1718.01.2.00%"},
    {8, "Cota Parte do ICMS", "RD.CODRE LIKE '1728.01.1%'", "1728.01.1.0.00%"},
    {9, "ICMS - Desoneração - LC nº 87/1996", "RD.CODRE LIKE '1718.06.1%'", "1718.06.0.0.00%"},
    {10, "Cota Parte do IPI-Exportação", "RD.CODRE LIKE '1728.01.3%'", "1728.01.3.0.00%"},
    {11, "Cota Parte do ITR", "RD.CODRE LIKE '1718.01.5%'", "1718.01.5.0.00%"},
    {12, "Cota Parte do IPVA", "RD.CODRE LIKE '1728.01.2%'", "1728.01.2.0.00%"},
};

// The spending of function 10 dated in the exercise on the item's categories.
QString deducaoPorCategoria(const QString& lista) {
    // lista holds parameter names, not category codes; the codes travel separately through
    // ligaCategorias. It is joined with + rather than arg, so the "%" signs of the LIKE patterns
    // are left alone.
    return QStringLiteral("SELECT SUM(DESPES.VADEM) AS VALOR FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA = "
                          "DESPES.FICHA WHERE DESPES.DATAE <= :FIM AND DESDIS.CFPRO LIKE '10%' AND "
                          "DESDIS.CATEC IN (") +
           lista + QStringLiteral(") AND DESDIS.FONCODIGO LIKE '00%'");
}

// One parameter per category: ":CATEC5_0, :CATEC5_1".
QString parametros(int item, const QStringList& lista) {
    // An empty list still yields one name, because IN () is not valid SQL. For item 5 with no
    // codes the result is ":CATEC5_0".
    QStringList nomes;
    for (qsizetype i = 0; i < qMax<qsizetype>(1, lista.size()); ++i)
        nomes << QStringLiteral(":CATEC%1_%2").arg(item).arg(i);
    return nomes.join(QStringLiteral(", "));
}

// Counterpart of parametros: names and count must match its output, or the query would have a
// placeholder without a value. For an empty list it binds kCatecNenhuma to the single placeholder
// that parametros leaves there.
void ligaCategorias(dataset::Params& params, int item, const QStringList& lista) {
    const QStringList codigos = lista.isEmpty() ? QStringList{QString::fromUtf16(kCatecNenhuma)} : lista;
    for (qsizetype i = 0; i < codigos.size(); ++i)
        params.add(QStringLiteral("CATEC%1_%2").arg(item).arg(i)).setText(codigos.at(i));
}

// One line per item: the item shows once when its outer condition holds,
// however many rows match it.
QString ramo(int ordem, const QString& descricao, const QString& valor, const QString& condicao) {
    // RDB$DATABASE has exactly one row, which is what limits the branch to one line. COALESCE
    // turns the null sum of an empty selection into 0. valor must return at most one row, which an
    // aggregate without GROUP BY ensures. The three texts are replaced in a single arg call, so a
    // "%" followed by a digit inside one of them is not taken for a marker.
    return QStringLiteral(
               "SELECT %1 AS ORDEM, CAST('%2' AS VARCHAR(100)) AS DESCRICAO, CAST(COALESCE((%3),0) "
               "AS DOUBLE PRECISION) AS VALOR FROM RDB$DATABASE WHERE EXISTS (%4)")
        .arg(ordem)
        .arg(descricao, valor, condicao);
}

// Two sections, the first for positive amounts and zero, the second for negative ones.
const QString kValor = QStringLiteral("#,0.00;-#,0.00");
// Printable width in mm of a landscape A4 page: 297 - 12.7 = 284.3. The 6.35 must equal the side
// margins set in RelQuadro7.
constexpr double kLargura = 297 - 2 * 6.35;

} // namespace

// The exercise is part of the name, so each year has its own packet: "2018" gives
// OXBQJ_QUADRO7_2018.XML.
QString PacoteQuadro7(const QString& ano) {
    return QStringLiteral("OXBQJ_QUADRO7_") + ano + QStringLiteral(".XML");
}

// The layout expected of the packet. ConfereCamposFiltros compares just the names with it, not the
// types or sizes.
QList<dataset::FieldDef> CamposFiltrosQuadro7() {
    using dataset::FieldType;
    return {{QStringLiteral("ORDEM"), FieldType::Integer},
            {QStringLiteral("ANO"), FieldType::String, 4},
            {QStringLiteral("CATEC"), FieldType::String, 50},
            {QStringLiteral("CATECNOME"), FieldType::String, 255}};
}

// Stops at the first absent field and names it together with the packet. It has to run after
// loading and before the fields are read.
void ConfereCamposFiltros(const dataset::DataSet& cds, const QString& nome) {
    for (const dataset::FieldDef& campo : CamposFiltrosQuadro7()) {
        if (!cds.findField(campo.name))
            throw Erro(s("O arquivo %1 não contém o campo %2.").arg(nome, campo.name));
    }
}

// DM must exist before this object, since both queries take its connection here. relatorios is
// kept as a plain pointer and not deleted; it may be null as long as Tag is nonzero when Imprimir
// runs.
TdmQuadro7::TdmQuadro7(report::ReportService* relatorios, QString autor)
    : sqlQuadro7A(DM->Conexao)
    , dspQuadro7A(sqlQuadro7A)
    , sqlQuadro7B(DM->Conexao)
    , dspQuadro7B(sqlQuadro7B)
    , m_relatorios(relatorios)
    , m_autor(std::move(autor)) {
    cdsQuadro7A.setProvider(&dspQuadro7A);
    cdsQuadro7B.setProvider(&dspQuadro7B);
}

TdmQuadro7::~TdmQuadro7() = default;

// Has two different outcomes when nothing is found. Without a stored packet it returns with lista
// untouched, so the caller must preset it; with a packet that has no row for this item and year,
// lista becomes the single entry kCatecNenhuma. cdsFiltros is left open for the caller to close.
void TdmQuadro7::RETORNA_CATEC_ITEM(int ordem, const QString& ano, QStringList& lista) {
    const QString nome = CaminhoPacote(PacoteQuadro7(ano));
    if (!DM->XML_DB_EXISTE(nome))
        return;
    cdsFiltros.close();
    DM->LOAD_XML_DB(cdsFiltros, nome);
    ConfereCamposFiltros(cdsFiltros, PacoteQuadro7(ano));
    // Fixes the order in which the codes are collected; the selection itself tests each row in the
    // loop.
    cdsFiltros.setIndexFieldNames(QStringLiteral("ORDEM;ANO"));
    QStringList codigos;
    for (cdsFiltros.first(); !cdsFiltros.eof(); cdsFiltros.next()) {
        if (cdsFiltros.fieldByName(u"ORDEM").asInteger() == ordem &&
            cdsFiltros.fieldByName(u"ANO").asString().trimmed() == ano)
            codigos << cdsFiltros.fieldByName(u"CATEC").asString();
    }
    // Replaces the caller's content instead of adding to it, and keeps the list from being empty.
    lista = codigos.isEmpty() ? QStringList{QString::fromUtf16(kCatecNenhuma)} : codigos;
}

// An item shows when its revenue title exists, even if nothing was collected: the title decides on
// the line, the sum just fills VALOR. The text depends on kBlocoA alone, and the dates stay as the
// parameters INICIO and FIM.
QString TdmQuadro7::SqlBlocoA() {
    QStringList ramos;
    for (const ItemBlocoA& i : kBlocoA)
        ramos << ramo(
            i.ordem, s(i.descricao),
            QStringLiteral("SELECT SUM(QJ.MES) AS VALOR FROM RECEITA_NIVEL(:INICIO, :FIM) QJ INNER JOIN "
                           "RECDIS RD ON RD.FICHA = QJ.FICHA WHERE ") +
                s(i.receita),
            QStringLiteral("SELECT 1 FROM RECTAB RT WHERE RT.CODRE LIKE '%1'").arg(s(i.titulo)));
    // The union is wrapped in a named query so that one ORDER BY sorts all the branches.
    return QStringLiteral("WITH BLOCOA AS (") + ramos.join(QStringLiteral(" UNION ALL ")) +
           QStringLiteral(") SELECT ORDEM, DESCRICAO, VALOR FROM BLOCOA ORDER BY ORDEM");
}

// Reads the lengths of the three category lists to write the placeholders, so RETORNA_CATEC_ITEM
// must have filled them first.
QString TdmQuadro7::SqlBlocoB() const {
    // All nine items share this condition. If TABCATEC has no category starting with 3.0.00.00.00
    // the block has no lines at all, and Item10 stays 0.
    const QString porCategoria = QStringLiteral("SELECT 1 FROM TABCATEC WHERE CATEC LIKE '3.0.00.00.00%'");
    // ORDEM decides the sign in Imprimir: 1 and 2 are added, the others subtracted, so renumbering
    // an item can change the result. Item 1 needs its IS NULL test because NOT LIKE on a null
    // BALCO is not true and would drop the row. Items 8 and 9 divide the '310%' spending by
    // category, 3.1 in the former and 3.3 or 4 in the latter, so no row counts in both.
    const struct {
        int ordem;
        const char* descricao;
        QString valor;
    } itens[] = {
        {1, "(+) Gastos com Saúde – FUNÇÃO 10",
         QStringLiteral(
             "SELECT CAST(COALESCE(SUM(DN.EMPMES),0) AS DOUBLE PRECISION) AS VALOR FROM "
             "DESPESA_NIVEL(:INICIO, :FIM) DN INNER JOIN DESDIS DD ON DD.FICHA = DN.FICHA INNER JOIN "
             "TABACAO TA ON TA.PROJATIV = DD.PROJATIV AND TA.ACAO = DD.ACAO INNER JOIN TABCATEC TC ON "
             "TC.CATEC = DN.CATEC WHERE (DD.FUNCAO = '10') AND (DD.BALCO NOT LIKE '3211%' OR "
             "DD.BALCO IS NULL)")},
        {2, "(+) Restosa Pagar Inscritos em Exercícios Anteriores e Liquidados no Atual Exercício",
         QStringLiteral(
             "SELECT SUM(DP.VADEM) AS VALOR FROM DESPES DP INNER JOIN VIEWLIQ VL ON VL.PKEMP = "
             "DP.PKEMP INNER JOIN DESDIS DD ON DD.FICHA = DP.FICHA WHERE DP.CFPRO_ANT LIKE '10%' AND "
             "DD.BALCO LIKE '3211%' AND DD.RPROC = 'N' AND VL.DATAE >= :INICIO")},
        {3, "(-) Restos a Pagar Não Processados relativos à Saúde, Inscritos no Exercício",
         QStringLiteral(
             "SELECT SUM(CA.NPROCESSADO) AS VALOR FROM CALCULA_APAGAR(:FIM) CA INNER JOIN DESDIS DD "
             "ON DD.FICHA = CA.FICHA WHERE DD.EXTRA='N' AND DD.CFPRO LIKE '10%'")},
        {4, "(-) Inativos e Pensionistas",
         QStringLiteral("SELECT SUM(DESPES.VADEM) AS VALOR FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA = "
                        "DESPES.FICHA WHERE (DESPES.DATAE <= :FIM) AND (DESDIS.CFPRO LIKE '10%') AND "
                        "((DESDIS.CATEC LIKE '_._.__.01%') OR (DESDIS.CATEC LIKE '_._.__.03%')) AND "
                        "DESDIS.MODALIDADE <> '91'")},
        {5, "(-) Serviços de limpeza e tratamento de resíduos sólidos",
         deducaoPorCategoria(parametros(5, _CatecItem5))},
        {6, "(-) Assistência Médica e Odontológica a Servidores",
         deducaoPorCategoria(parametros(6, _CatecItem6))},
        {7, "(-) Saneamento Básico (Exceto para controle de vetores)",
         deducaoPorCategoria(parametros(7, _CatecItem7))},
        {8, "(-) Despesas Realizadas com Recursos de Transferências Voluntárias",
         QStringLiteral(
             "SELECT CAST(COALESCE(SUM(DESPES.VADEM), 0) AS DOUBLE PRECISION) AS PERIODO FROM DESPES "
             "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA WHERE (DESDIS.FUNCAO = '10') AND "
             "(DESPES.DATAE <= :FIM) AND (DESPES.VINGRUPO LIKE '310%') AND (DESDIS.CATEC LIKE "
             "'3.1%') AND DESDIS.MODALIDADE <> '91'")},
        {9, "(-) Outras Ações e Serviços Não Computados (Art. 4º da LC 141/2012)",
         QStringLiteral(
             "SELECT CAST(COALESCE(SUM(DESPES.VADEM), 0) AS DOUBLE PRECISION) AS PERIODO FROM DESPES "
             "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA WHERE (DESDIS.FUNCAO = '10') AND "
             "(DESPES.DATAE <= :FIM) AND (DESPES.VINGRUPO LIKE '310%') AND ((DESDIS.CATEC LIKE "
             "'3.3%') OR (DESDIS.CATEC LIKE '4%')) AND DESDIS.MODALIDADE <> '91'")},
    };
    QStringList ramos;
    for (const auto& i : itens)
        ramos << ramo(i.ordem, s(i.descricao), i.valor, porCategoria);
    // VALOR is not negated for the deductions; Imprimir applies their sign when it totals the
    // block.
    return QStringLiteral("WITH BLOCOB AS (") + ramos.join(QStringLiteral(" UNION ALL ")) +
           QStringLiteral(
               ") SELECT ORDEM, DESCRICAO, VALOR, (VALOR*-1) AS VALOR_NEGATIVO FROM BLOCOB ORDER BY "
               "ORDEM");
}

// The difference is rounded before its sign is tested, so a residue such as -0.00001 counts as
// zero and falls on the surplus side, as exactly 15 does. With 18 the difference is 3 and the text
// is a surplus; with 14.2 it is -0.8 and the text is a deficit.
QString TdmQuadro7::TextoItem12(double item11) {
    const double d = Arredonda(item11 - 15, 4);
    if (d < 0)
        return s("DÉFICIT ") + br::formatDisplay(d, QStringLiteral("#,0.00")) + u'%';
    return s("SUPERÁVIT +") + br::formatDisplay(d, QStringLiteral("#,0.00")) + u'%';
}

QString TdmQuadro7::Item10BPrint() const {
    return br::formatDisplay(Item10, kValor);
}

// Item11 has no value when there was no revenue to measure against; the label is then blank rather
// than 0%.
QString TdmQuadro7::Item11BPrint() const {
    if (!Item11)
        return {};
    return br::formatDisplay(Arredonda(*Item11, 4), QStringLiteral("#,0.00")) + u'%';
}

// Uses the same 0.15 as Impostos15 in Imprimir; the two must change together, or the printed
// minimum would differ from the one behind the percentage. A total of 200000 gives 30000.
QString TdmQuadro7::Variable1OnCalc(double totalImpostos) const {
    return br::formatDisplay(totalImpostos * 0.15, kValor);
}

// Requires _Conexao to be set beforehand. A nonzero Tag ends the method once the figures are in
// the members, without building a report.
void TdmQuadro7::Imprimir() {
    if (!_Conexao)
        throw std::logic_error("TdmQuadro7 printed without a connection");
    if (!DM->qrCliente.active())
        DM->qrCliente.open();
    // MEXER has to hold a year: toInt gives 0 for other text, and QDate has no year 0, so both
    // limits of the period would be invalid.
    const QString ano = DM->qrCliente.fieldByName(u"MEXER").asString().trimmed();
    const int exercicio = ano.toInt();
    const QDate inicio(exercicio, 1, 1);
    const QDate fim(exercicio, 12, 31);
    m_entidade = DM->qrCliente.fieldByName(u"CLNT1").asString();

    const QStringList nenhuma{QString::fromUtf16(kCatecNenhuma)};
    // Preset because RETORNA_CATEC_ITEM leaves the lists as they are when there is no packet;
    // otherwise the codes of an earlier run would remain.
    _CatecItem5 = _CatecItem6 = _CatecItem7 = nenhuma;
    RETORNA_CATEC_ITEM(5, ano, _CatecItem5);
    RETORNA_CATEC_ITEM(6, ano, _CatecItem6);
    RETORNA_CATEC_ITEM(7, ano, _CatecItem7);
    cdsFiltros.close();

    // The totals are built with +=, so a second run would add to the first without this. Item11
    // and Item12 are assigned only when there is revenue, hence they too must be emptied.
    ImpostosTotal = Impostos15 = Item10 = 0;
    Item11.reset();
    Item12.clear();

    // Opens either block with the same set of parameters, although the text of block A uses just
    // the two dates.
    const auto abre = [&](dataset::ClientDataSet& cds, data::TFDQuery& sql, const QString& texto) {
        cds.close();
        // The queries are the current exercise's, as the form hands it.
        if (&sql.connection() != _Conexao)
            throw std::logic_error("TdmQuadro7 given another connection than its queries'");
        cds.setCommandText(texto);
        // Drops the parameters of an earlier run, whose category lists may have been longer.
        cds.params().clear();
        cds.params().add(QStringLiteral("INICIO")).setDate(inicio);
        cds.params().add(QStringLiteral("FIM")).setDate(fim);
        ligaCategorias(cds.params(), 5, _CatecItem5);
        ligaCategorias(cds.params(), 6, _CatecItem6);
        ligaCategorias(cds.params(), 7, _CatecItem7);
        cds.open();
    };
    abre(cdsQuadro7A, sqlQuadro7A, SqlBlocoA());
    // Adds the lines as the query returned them, so an item hidden for lack of a revenue title
    // does not count.
    for (cdsQuadro7A.first(); !cdsQuadro7A.eof(); cdsQuadro7A.next())
        ImpostosTotal += cdsQuadro7A.fieldByName(u"VALOR").asFloat();
    Impostos15 = ImpostosTotal * 0.15;

    abre(cdsQuadro7B, sqlQuadro7B, SqlBlocoB());
    for (cdsQuadro7B.first(); !cdsQuadro7B.eof(); cdsQuadro7B.next()) {
        const int ordem = cdsQuadro7B.fieldByName(u"ORDEM").asInteger();
        const double v = cdsQuadro7B.fieldByName(u"VALOR").asFloat();
        // Expenses of 500 and 20 with one deduction of 30 give 500 + 20 - 30 = 490.
        Item10 += ordem <= 2 ? v : -v;
    }

    // Without taxes and transfers there is nothing to measure against.
    if (Impostos15 != 0) {
        // Impostos15 stands for 15 percent, so this rule of three gives the share of the whole
        // revenue. With a total of 1000, Impostos15 is 150; an Item10 of 180 gives 180 * 15 / 150
        // = 18, three points above the minimum.
        Item11 = Item10 * 15 / Impostos15;
        Item12 = TextoItem12(*Item11);
    }

    if (Tag != 0)
        return;
    // Checked this late because a run that only computes needs no report service.
    if (!m_relatorios)
        throw std::logic_error("TdmQuadro7 printed without a report service");
    std::unique_ptr<report::Report> rel = RelQuadro7();
    report::ImprimeRelatorio(*rel, *m_relatorios, m_autor);
}

// The labels receive finished text here, so figures changed afterwards do not reach a report
// already built.
std::unique_ptr<report::Report> TdmQuadro7::RelQuadro7() {
    // m_pipes owns the row sources and the reports hold bare pointers to them. A report from an
    // earlier call loses its rows here and must not be used again.
    m_pipes.clear();
    m_pipes.push_back(std::make_unique<LinhasDataSet>(cdsQuadro7A));
    report::RowSource* PipelineQuadro7A = m_pipes.back().get();
    m_pipes.push_back(std::make_unique<LinhasDataSet>(cdsQuadro7B));
    report::RowSource* PipelineQuadro7B = m_pipes.back().get();
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;

    // Common frame of both blocks: heading, column titles and a 5 mm line per row. The description
    // ends at 239.3 mm and the value starts at 244.3 mm, leaving a 5 mm gap; the summaries below
    // repeat these positions to stay aligned.
    const auto bloco = [&](report::RowSource* linhas, const char* titulo, const char* cabecalho) {
        auto r = std::make_shared<report::Report>();
        r->rows = linhas;
        r->page.orientation = report::Orientation::Landscape;
        r->title.heightMm = 14;
        r->title.items = {
            report::label({0, 0, kLargura, 6}, s(titulo)).bold().sized(10),
            report::label({0, 7, kLargura - 45, 6}, s(cabecalho)).bold().sized(10),
            report::label({kLargura - 40, 7, 40, 6}, s("VALOR")).bold().sized(10).aligned(direita),
            report::line(0, 13.5, kLargura, 13.5),
        };
        r->detail.heightMm = 5;
        r->detail.items = {
            report::field({0, 0, kLargura - 45, 5}, QStringLiteral("DESCRICAO")).sized(10),
            report::field({kLargura - 40, 0, 40, 5}, QStringLiteral("VALOR"), kValor)
                .sized(10)
                .aligned(direita),
        };
        return r;
    };

    auto a = bloco(PipelineQuadro7A, "BLOCO A - RECEITAS DA SAÚDE",
                   "RECEITAS DE IMPOSTOS E TRANSFERÊNCIAS CONSTITUCIONAIS E LEGAIS");
    a->summary.heightMm = 12;
    // The total is summed by the report over the same rows that Imprimir added into ImpostosTotal,
    // while the 15% line is computed from that member.
    a->summary.items = {
        report::label({0, 1, kLargura - 45, 5}, s("TOTAL DOS IMPOSTOS E TRANSFERÊNCIAS (I)"))
            .bold()
            .sized(10),
        report::sum({kLargura - 40, 1, 40, 5}, QStringLiteral("VALOR"), kValor)
            .bold()
            .sized(10)
            .aligned(direita),
        report::label({0, 6, kLargura - 45, 5}, s("Valor a aplicar: 15% de (I) conforme art. 77 do ADCT"))
            .sized(10),
        report::label({kLargura - 40, 6, 40, 5}, Variable1OnCalc(ImpostosTotal))
            .named(QStringLiteral("ppVariable1"))
            .sized(10)
            .aligned(direita),
    };
    auto b = bloco(PipelineQuadro7B, "BLOCO B - DEMONSTRATIVO DAS DESPESAS PARA FINS DE LIMITE",
                   "DESPESAS PRÓPRIA COM AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE");
    b->summary.heightMm = 17;
    // Item10 is printed from the member and not as a report sum: adding the VALOR column would
    // count the deductions as expenses.
    b->summary.items = {
        report::label({0, 1, kLargura - 45, 5}, s("(=) Despesas com Recursos Próprios")).bold().sized(10),
        report::label({kLargura - 40, 1, 40, 5}, Item10BPrint())
            .named(QStringLiteral("Item10B"))
            .bold()
            .sized(10)
            .aligned(direita),
        report::label({0, 6, kLargura - 45, 5}, s("PERCENTUAL APLICADO")).sized(10),
        report::label({kLargura - 40, 6, 40, 5}, Item11BPrint())
            .named(QStringLiteral("Item11B"))
            .bold()
            .sized(10)
            .aligned(direita),
        report::label({0, 11, kLargura - 45, 5}, s("SUPERÁVIT / DÉFICIT DE APLICAÇÃO")).sized(10),
        report::label({kLargura - 60, 11, 60, 5}, Item12BPrint())
            .named(QStringLiteral("Item12B"))
            .sized(10)
            .aligned(direita),
    };

    auto rel = std::make_unique<report::Report>();
    rel->name = QStringLiteral("RelQuadro7");
    rel->page.orientation = report::Orientation::Landscape;
    // These margins are the 6.35 taken off twice in kLargura; changing one alone would make the
    // bands too wide or too narrow.
    rel->page.leftMm = rel->page.topMm = rel->page.rightMm = rel->page.bottomMm = 6.35;
    rel->pageHeader.heightMm = 18;
    rel->pageHeader.items = {
        report::label({0, 0, kLargura, 5}, s("QUADRO Nº 7")).bold().sized(10).aligned(Qt::AlignCenter),
        report::label({0, 6, kLargura, 5}, m_entidade)
            .named(QStringLiteral("EntidadeNome"))
            .bold()
            .sized(10)
            .aligned(Qt::AlignCenter),
        report::label({0, 12, kLargura, 5},
                      s("DEMONSTRATIVO DAS RECEITAS E DESPESAS COM AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE"))
            .bold()
            .sized(10)
            .aligned(Qt::AlignCenter),
    };
    rel->title.heightMm = 20;
    // The outer report has no rows of its own; both blocks sit in its title band, A at 0 mm and B
    // at 10 mm, each iterating over its own row source.
    rel->title.items = {
        report::subreport({0, 0, kLargura, 10}, a).named(QStringLiteral("BlocoA")),
        report::sectionSubreport({0, 10, kLargura, 10}, b).named(QStringLiteral("BlocoB")),
    };
    return rel;
}

} // namespace zuvera::resolucao
