/*
 * Works out the four blocks of Quadro 6, on education revenue and spending, from the packet that
 * annex 8 saved and from sums queried in the database. Imprimir first checks that the packet
 * exists, then resets the in-memory tables and fills the blocks in the order A, B, C, D. That
 * order matters: block A leaves the revenue total in m_total and block B the FUNDEB result in
 * RESULTADO_TRANSFERENCIA_FUNDEB, and block D uses both. The report is built only when Tag is 0;
 * otherwise the work ends with the blocks filled.
 */
#include "resolucao/quadro06.h"

#include "data/caminhos.h"
#include "data/erros.h"
#include "data/funcoes.h"
#include "data/global_data.h"
#include "platform/report/display_format.h"
#include "platform/report/print_routine.h"
#include "platform/report/report_layout.h"
#include "platform/ui/dialog_service.h"
#include "resolucao/pacotes.h"

#include <optional>
#include <QList>
#include <stdexcept>

namespace zuvera::resolucao {

namespace {

using dataset::DataSet;
using dataset::FieldType;

QString s(const char* t) {
    return QString::fromUtf8(t);
}

// Amounts are currency: four decimals at every step.
double moeda(double valor) {
    return Arredonda(valor, 4);
}

// One row of a block. The codigo is both the print order and the key by which the block methods
// read and write the row, so renumbering a row means changing those methods too.
struct LinhaBloco {
    int codigo;
    const char* nome;
    QList<int> linhas; // the annex 8 lines it takes; empty: a computed row
};

const QList<LinhaBloco>& linhasBlocoA() {
    static const QList<LinhaBloco> linhas{
        {1, "Imposto sobre a Propriedade Predial e Territorial Urbana - IPTU", {3, 4, 7}},
        {2, "Imposto sobre Transmissão Inter Vivos - ITBI", {9, 10, 13}},
        {3, "Imposto sobre Serviços de Qualquer Natureza - ISS", {15, 16, 19}},
        {4, "Imposto de Renda Retido na Fonte - IRRF", {21, 22, 25}},
        {5, "Dívida Ativa Tributária", {5, 11, 17, 23}},
        {6,
         "Multas, Juros de Mora e AtualizaçãoMonetáriadeImpostoseDívidaAtiva (Proveniente de Impostos).",
         {6, 12, 18, 24}},
        {7, "Cota Parte do FPM", {33}},
        {8, "Cota Parte do ICMS", {36}},
        {9, "ICMS - Desoneração - LC nº 87/1996", {37}},
        {10, "Cota Parte do IPI-Exportação", {38}},
        {11, "Cota Parte do ITR", {39}},
        {12, "Cota Parte do IPVA", {40}},
        {13, "TOTAL DOS IMPOSTOS E TRANSFERÊNCIAS (I)", {}},
        {14, "Valor a aplicar: 25% de (I) conforme art. 212 da Constituição Federal", {}},
    };
    return linhas;
}

// The codes are not the item numbers of the texts: item 3 is row 6 and item 4 is row 7, so the
// (3/4) of item 5 is row 6 over row 7. Each row takes one line at most, which lets blocoC set
// values instead of adding them.
const QList<LinhaBloco>& linhasBlocoC() {
    static const QList<LinhaBloco> linhas{
        {1, "1. PAGAMENTO DOS PROFISSIONAIS DO MAGISTÉRIO", {68}},
        {2, "1.1. Com Educação Infantil", {69}},
        {3, "1.2. Com Ensino Fundamental", {70}},
        {4, "2. DEDUÇÕES", {}},
        {5, "2.1. Restos a pagar não-processados", {}},
        {6, "3. VALOR LÍQUIDO PAGO AOS PROFISSIONAIS DO MAGISTÉRIO (1 - 2)", {}},
        {7, "4. RECEITAS RECEBIDAS DO FUNDEB (Item 2 do QUADRO B)", {61}},
        {8, "5. PERCENTUAL APLICADO NA REMUNERAÇÃO DOS PROFISSIONAIS DO MAGISTÉRIO ((3/4) X 100)", {}},
    };
    return linhas;
}

// Rows 2 to 11 sum into S1 (row 1), rows 15 to 20 into S2.
const QList<LinhaBloco>& linhasBlocoD() {
    static const QList<LinhaBloco> linhas{
        {1, "1. DESPESAS COM AÇÕES TÍPICAS DE MDE (1.1 + ... + 1.4)", {}},
        {2, "1.1 Educação Infantil", {82}},
        {3, "Despesas custeadas com recursos do FUNDEB", {83}},
        {4, "Despesas custeadas com outros Recursos de Impostos", {84}},
        {5, "Restos a pagar não-processados pagos no exercício", {}},
        {6, "1.2. Ensino Fundamental", {85}},
        {7, "Despesas custeadas com recursos do FUNDEB", {86}},
        {8, "Despesas custeadas com outros Recursos de Impostos", {87}},
        {9, "Restos a pagar não-processados pagos no exercício", {}},
        {10, "1.3. Diferença Negativa do FUNDEB (Item 3 do QUADRO B)", {}},
        {11, "1.4. Outros (especificar)", {91}},
        {12, "2. DEDUÇÕES (2.1 + ... + 2.9)", {}},
        {13, "2.1. Despesas indevidas com a MDE", {}},
        {14, "2.2. Diferença positiva do FUNDEB (Item 3 do QUADRO B)", {}},
        {15, "2.3. Complementação da União ao FUNDEB (Item 2.2 do QUADRO B)", {63}},
        {16, "2.4. Salário Educação", {}},
        {17, "2.5. Cancelamento, no exercício, de restos a pagar processados", {99}},
        {18, "2.6. Restos a Pagar não-processados inscritos no exercício", {98}},
        {19, "2.7. Receita de Aplicação Financeira dos Recursos do FUNDEB (Item 2.3 do QUADRO B)", {64}},
        {20, "2.8. Receita de Aplicação Financeira dos Recursos de Convênios", {50}},
        {21, "2.9. Despesas realizadas com recursos transferidos através de convênio/acordos/congêneres", {}},
        {22, "3. TOTAL DAS DESPESAS PARA FINS DE LIMITE (1 - 2)", {}},
        {23, "4. TOTAL DA RECEITA DE IMPOSTOS E TRANSFERÊNCIAS ( I )", {}},
        {24, "5. PERCENTUAL APLICADO NA MDE ((3/4) x 100)", {}},
    };
    return linhas;
}

const QString kFiltroBlocoB =
    QStringLiteral(" (LINHA_QJ = 52 AND SEQ = 49) OR (LINHA_QJ >= 54 AND LINHA_QJ <= 64) ");

// The LIKE on TIPO has no wildcard, so it takes 'FM' alone. The COALESCE turns the null that SUM
// gives over no rows into 0.
const QString kDeducoes = QStringLiteral(
    "SELECT COALESCE(SUM(A.VADEM),0) AS VADEM FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
    "WHERE B.RPROC = 'N' AND (((A.CFPRO_ANT LIKE '12.365%') OR (A.CFPRO_ANT LIKE '12.361%') OR "
    "(A.CFPRO_ANT LIKE '12.366%') OR (A.CFPRO_ANT LIKE '12.367%')) AND (B.TIPO LIKE 'FM'))");

// The unprocessed commitments paid: the sums are of the payment shares, one
// row per payment of the commitment.
const QString kInfantil = QStringLiteral(
    "SELECT COALESCE(SUM(R.VALOR),0) AS VALOR FROM RATEIO_PAGAMENTO R INNER JOIN DESPES A ON A.PKEMP = "
    "R.PKEMP INNER JOIN DESDIS ON DESDIS.FICHA = A.FICHA LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = "
    "A.VINGRUPO AND VINCODIGO.VINCODIGO = A.VINCODIGO WHERE DESDIS.RPROC = 'N' AND EXTRACT(YEAR FROM "
    "R.DTLAN) = (SELECT MEXER FROM CADCLI) AND (((A.CFPRO_ANT LIKE '12.365%') AND (DESDIS.TIPO LIKE 'FM' "
    "OR DESDIS.TIPO LIKE 'FO') AND (DESDIS.EDCRECHE = 'S'))     OR ((A.CFPRO_ANT LIKE '12.365%') AND "
    "(DESDIS.TIPO LIKE 'EI' OR DESDIS.TIPO LIKE 'ED') AND (VINCODIGO.TIPO = 'R' OR VINCODIGO.TIPO IS "
    "NULL) AND (DESDIS.EDCRECHE = 'S')))");

// A payment counts when its date falls in the year held by CADCLI.MEXER. There are two ways in:
// programmes 12.361, 12.366 and 12.367 with type FM or FO, or 12.361 with type EF or ED and a
// VINCODIGO type of 'R' or none. The LEFT JOIN is needed for that last case: an inner join would
// drop the commitments that have no VINCODIGO row. Unlike kInfantil, it does not test EDCRECHE.
const QString kFundamental = QStringLiteral(
    "SELECT COALESCE(SUM(R.VALOR),0) AS VALOR FROM RATEIO_PAGAMENTO R INNER JOIN DESPES A ON A.PKEMP = "
    "R.PKEMP INNER JOIN DESDIS ON DESDIS.FICHA = A.FICHA LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = "
    "A.VINGRUPO AND VINCODIGO.VINCODIGO = A.VINCODIGO WHERE DESDIS.RPROC = 'N' AND EXTRACT(YEAR FROM "
    "R.DTLAN) = (SELECT MEXER FROM CADCLI) AND ((((A.CFPRO_ANT LIKE '12.361%') OR (A.CFPRO_ANT LIKE "
    "'12.366%') OR (A.CFPRO_ANT LIKE '12.367%')) AND (DESDIS.TIPO LIKE 'FM' OR DESDIS.TIPO LIKE 'FO'))  "
    "   OR ((A.CFPRO_ANT LIKE '12.361%') AND (DESDIS.TIPO LIKE 'EF' OR DESDIS.TIPO LIKE 'ED') AND "
    "(VINCODIGO.TIPO = 'R' OR VINCODIGO.TIPO IS NULL)))");

// EXISTS only asks whether some matching receipt was entered by 31 December of the year, so a
// commitment of 100 with three such receipts counts 100; a plain join would count 300. Receipt and
// commitment are matched on both VIN and all three FON columns.
const QString kConvenios = QStringLiteral(
    "SELECT SUM(A.VADEM) AS VALOR FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE EXISTS "
    "(SELECT 'X' FROM RECEIT R     INNER JOIN RECDIS D ON D.FICHA = R.FICHA     INNER JOIN VINCODIGO E ON "
    "E.VINGRUPO = D.VINGRUPO AND E.VINCODIGO = D.VINCODIGO     WHERE         (R.DTLAN <= '31.12.'||(SELECT "
    "MEXER FROM CADCLI))     AND (SUBSTRING(D.CODRE FROM 1 FOR 3) IN ('176','247') AND D.TIPO IN "
    "('ED','EF','EI') AND E.TIPO = 'O')     AND D.VINGRUPO = A.VINGRUPO     AND D.VINCODIGO = A.VINCODIGO  "
    "   AND D.FONINDUSO =  B.FONINDUSO     AND D.FONGRUPO = B.FONGRUPO     AND D.FONCODIGO = B.FONCODIGO)");

// The table is created anew with zeros in every row, because soma adds to what is there and a row
// that no packet line reaches must print 0. The four decimals of VALOR are those moeda rounds to.
// The index on CODIGO gives the print order and is what findKey searches.
void criaBloco(DataSet& cds, const QList<LinhaBloco>& linhas) {
    cds.close();
    cds.createDataSet({{QStringLiteral("CODIGO"), FieldType::Integer},
                       {QStringLiteral("NOME"), FieldType::String, 250},
                       {QStringLiteral("VALOR"), FieldType::Decimal, 18, 4}});
    for (const LinhaBloco& l : linhas) {
        cds.append();
        cds.fieldByName(u"CODIGO").setValue(l.codigo);
        cds.fieldByName(u"NOME").setValue(s(l.nome));
        cds.fieldByName(u"VALOR").setValue(0.0);
        cds.post();
    }
    cds.setIndexFieldNames(QStringLiteral("CODIGO"));
}

// Moves the cursor to the row it reads. A missing code can only come from a mismatch between the
// row lists and the block methods, so it raises a logic_error instead of giving 0.
double valor(DataSet& cds, int codigo) {
    if (!cds.findKey({codigo}))
        throw std::logic_error("quadro 6 block without row " + std::to_string(codigo));
    return cds.fieldByName(u"VALOR").asFloat();
}

// An empty value (a percentage over a zero divisor) is null.
void define(DataSet& cds, int codigo, const std::optional<double>& v) {
    if (!cds.findKey({codigo}))
        throw std::logic_error("quadro 6 block without row " + std::to_string(codigo));
    cds.edit();
    if (v)
        cds.fieldByName(u"VALOR").setValue(moeda(*v));
    else
        cds.fieldByName(u"VALOR").clear();
    cds.post();
}

// The old amount is read before define starts its edit, and the new sum is rounded as it is
// stored.
void soma(DataSet& cds, int codigo, double v) {
    define(cds, codigo, valor(cds, codigo) + v);
}

// A 0 divisor gives no value, which define stores as null, so the percentage stays distinct from a
// true 0. For example, 650 over 1000 gives 65.
std::optional<double> percentual(double parte, double divisor) {
    if (divisor == 0)
        return std::nullopt;
    return parte / divisor * 100;
}

// The row whose lines hold `linha`, or null.
const LinhaBloco* linhaDoBloco(const QList<LinhaBloco>& linhas, int linha) {
    for (const LinhaBloco& l : linhas)
        if (l.linhas.contains(linha))
            return &l;
    return nullptr;
}

const QString kValor = QStringLiteral("#,0.00;-#,0.00");
// The 297 mm length of an A4 sheet less a margin of 6.35 mm on each side, 284.3 mm. Relatorio sets
// the same 6.35 on the page, so the two must change together.
constexpr double kLargura = 297 - 2 * 6.35;

} // namespace

TDMQuadro06_073_2018::TDMQuadro06_073_2018(const ContextoModulo& contexto)
    : m_conexao(ConexaoDoModulo(contexto))
    , m_relatorios(contexto.relatorios)
    , m_autor(contexto.autor) {}

TDMQuadro06_073_2018::~TDMQuadro06_073_2018() = default;

// Block B has no table to build here: its dataset is the packet itself, filtered.
void TDMQuadro06_073_2018::MONTA_BLOCOS() {
    criaBloco(CdsBlocoA, linhasBlocoA());
    criaBloco(CdsBlocoC, linhasBlocoC());
    criaBloco(CdsBlocoD, linhasBlocoD());
}

// Each caller gets the packet freshly loaded, without filter or index, and then sets its own. The
// reset is needed for CdsBlocoB above all, which still carries the filter and the SEQ order of the
// previous run.
void TDMQuadro06_073_2018::carregaPacote(DataSet& cds) {
    const QString nome = RetornaCaminho(QStringLiteral("D")) + QString::fromUtf16(kPacoteAnexo08);
    cds.close();
    cds.setFiltered(false);
    cds.setFilter({});
    cds.setIndexFieldNames({});
    DM->LOAD_XML_DB(cds, nome);
    // These are the fields the blocks read and print. The check stops a packet of another layout
    // here, with a message that tells the user what to generate again, and closes the dataset so
    // that it is not left open on unusable rows.
    for (const char* campo : {"LINHA_QJ", "SEQ", "NOME", "ACUMULADO"}) {
        if (!cds.findField(s(campo))) {
            cds.close();
            throw Erro(s("O arquivo %1 gravado pelo Anexo 8 do RREO não contém o campo %2. Gere novamente o "
                         "Anexo 8 do RREO (Port.553) para o Bimestre de Referência.")
                           .arg(QString::fromUtf16(kPacoteAnexo08), s(campo)));
        }
    }
}

void TDMQuadro06_073_2018::blocoA() {
    carregaPacote(CdsXml);
    CdsXml.setIndexFieldNames(QStringLiteral("LINHA_QJ"));
    // The total starts over in every run, for it lives in the object and block D reads it later.
    m_total = 0;
    for (CdsXml.first(); !CdsXml.eof(); CdsXml.next()) {
        const LinhaBloco* l = linhaDoBloco(linhasBlocoA(), CdsXml.fieldByName(u"LINHA_QJ").asInteger());
        if (!l)
            continue;
        // Each amount is rounded before it is added to the row and to the total, so the printed
        // rows add up to row 13 exactly. Row 14 is then a quarter of it: 250 for a total of 1000.
        const double acumulado = moeda(CdsXml.fieldByName(u"ACUMULADO").asFloat());
        soma(CdsBlocoA, l->codigo, acumulado);
        m_total = moeda(m_total + acumulado);
    }
    define(CdsBlocoA, 13, m_total);
    define(CdsBlocoA, 14, m_total * 0.25);
}

void TDMQuadro06_073_2018::blocoB() {
    carregaPacote(CdsBlocoB);
    CdsBlocoB.setFilter(kFiltroBlocoB);
    CdsBlocoB.setFiltered(true);
    CdsBlocoB.setIndexFieldNames(QStringLiteral("LINHA_QJ"));
    // A line the packet lacks counts 0.
    const auto acumulado = [this](int linha) {
        return CdsBlocoB.locate(QStringLiteral("LINHA_QJ"), {linha})
                   ? moeda(CdsBlocoB.fieldByName(u"ACUMULADO").asFloat())
                   : 0.0;
    };
    RESULTADO_TRANSFERENCIA_FUNDEB = moeda(acumulado(62) - acumulado(54));
    // The lookups are done, so the order changes from line number to SEQ, the order in which the
    // rows print.
    CdsBlocoB.setIndexFieldNames(QStringLiteral("SEQ"));
    CdsBlocoB.first();
}

void TDMQuadro06_073_2018::blocoC() {
    carregaPacote(CdsXml);
    CdsXml.setIndexFieldNames(QStringLiteral("LINHA_QJ"));
    for (CdsXml.first(); !CdsXml.eof(); CdsXml.next()) {
        const LinhaBloco* l = linhaDoBloco(linhasBlocoC(), CdsXml.fieldByName(u"LINHA_QJ").asInteger());
        if (l)
            define(CdsBlocoC, l->codigo, CdsXml.fieldByName(u"ACUMULADO").asFloat());
    }
    // Item 2.1 is the only deduction, so its amount goes into both row 5 and the heading row 4.
    const double deducoes = valorDaConsulta(kDeducoes, QStringLiteral("VADEM"));
    define(CdsBlocoC, 4, deducoes);
    define(CdsBlocoC, 5, deducoes);
    // Row 6 must be set before row 8, which divides it by the receipts in row 7. With 700 paid, 50
    // deducted and 1000 received, row 6 is 650 and row 8 is 65.
    define(CdsBlocoC, 6, valor(CdsBlocoC, 1) - valor(CdsBlocoC, 4));
    define(CdsBlocoC, 8, percentual(valor(CdsBlocoC, 6), valor(CdsBlocoC, 7)));
}

void TDMQuadro06_073_2018::blocoD() {
    carregaPacote(CdsXml);
    CdsXml.setIndexFieldNames(QStringLiteral("LINHA_QJ"));
    double s1 = 0;
    double s2 = 0;
    for (CdsXml.first(); !CdsXml.eof(); CdsXml.next()) {
        const LinhaBloco* l = linhaDoBloco(linhasBlocoD(), CdsXml.fieldByName(u"LINHA_QJ").asInteger());
        if (!l)
            continue;
        const double acumulado = moeda(CdsXml.fieldByName(u"ACUMULADO").asFloat());
        define(CdsBlocoD, l->codigo, acumulado);
        // The codes up to 11 are spending and the rest deductions. The packet gives amounts only
        // to rows 2, 3, 4, 6, 7, 8 and 11 on one side and 15, 17, 18, 19 and 20 on the other, so
        // s1 and s2 hold nothing of the rows set after the loop.
        if (l->codigo <= 11)
            s1 = moeda(s1 + acumulado);
        else
            s2 = moeda(s2 + acumulado);
    }
    define(CdsBlocoD, 1, s1);
    define(CdsBlocoD, 23, m_total);
    // Rows 5, 9 and 21 come from the database, not from the packet, so no sum has them yet: row 12
    // adds row 21, and row 22 adds rows 5 and 9.
    define(CdsBlocoD, 5, valorDaConsulta(kInfantil, QStringLiteral("VALOR")));
    define(CdsBlocoD, 9, valorDaConsulta(kFundamental, QStringLiteral("VALOR")));
    define(CdsBlocoD, 21, valorDaConsulta(kConvenios, QStringLiteral("VALOR")));
    const double r = RESULTADO_TRANSFERENCIA_FUNDEB;
    // The result goes to one of the two rows with its sign kept: -100 puts -100 in row 10 and 0 in
    // row 14, while 100 puts 0 in row 10 and 100 in row 14. A result of 0 leaves both at 0.
    define(CdsBlocoD, 10, r > 0 ? 0.0 : r);
    define(CdsBlocoD, 14, r > 0 ? r : 0.0);
    define(CdsBlocoD, 12, s2 + valor(CdsBlocoD, 21));
    // Row 12 must be ready before this, and this before row 24. With s1 = 500, 20 and 30 in rows 5
    // and 9 and deductions of 50, row 22 is 500; over a revenue of 2000 that makes 25 per cent.
    define(CdsBlocoD, 22, s1 + valor(CdsBlocoD, 5) + valor(CdsBlocoD, 9) - valor(CdsBlocoD, 12));
    define(CdsBlocoD, 24, percentual(valor(CdsBlocoD, 22), m_total));
}

// Returns the named column of the first row, rounded, or 0 when the query has no row. The coluna
// argument must be the alias used in the statement, VADEM or VALOR. CdsAux is shared through DM,
// so it is closed before the statement changes and again once the value is taken.
double TDMQuadro06_073_2018::valorDaConsulta(const QString& sql, const QString& coluna) {
    DM->CdsAux.close();
    DM->CdsAux.setSql(sql);
    DM->CdsAux.open();
    const double v = DM->CdsAux.isEmpty() ? 0.0 : DM->CdsAux.fieldByName(coluna).asFloat();
    DM->CdsAux.close();
    return moeda(v);
}

void TDMQuadro06_073_2018::Imprimir(const QString& /*AListaEmpresa*/) {
    // Without the packet the user gets a notice and the method returns normally, leaving the
    // blocks as they were. DM is used here and in the block methods without a null check, so it
    // must exist before the call.
    if (!DM->XML_DB_EXISTE(RetornaCaminho(QStringLiteral("D")) + QString::fromUtf16(kPacoteAnexo08))) {
        ui::DialogMessage aviso;
        aviso.type = ui::DialogType::Information;
        aviso.caption = QStringLiteral("AVISO");
        aviso.text = s("Para efetuar a importação para o Anexo 11 do Vexa é necessário efetuar a Geração do "
                       "Anexo 8 do RREO (Port.553) para o Bimestre de Referência!!!");
        aviso.buttons = ui::DialogButton::OK;
        ui::dialogService().show(aviso);
        return;
    }
    MONTA_BLOCOS();
    blocoA();
    blocoB();
    blocoC();
    blocoD();
    CdsXml.close();
    // With a Tag other than 0 the caller gets the filled blocks and no print. The report service
    // is checked only after this, so such a caller does not need one.
    if (Tag != 0)
        return;
    if (!m_relatorios)
        throw std::logic_error("TDMQuadro06_073_2018 printed without a report service");
    std::unique_ptr<report::Report> rel = Relatorio();
    // This needs the finished report, because it finds the label by its name and writes the FUNDEB
    // result into it. The label is created empty in Relatorio.
    ppSummaryBand2BeforePrint(*rel);
    report::ImprimeRelatorio(*rel, *m_relatorios, m_autor);
}

void TDMQuadro06_073_2018::ppSummaryBand2BeforePrint(report::Report& rel) const {
    if (report::Item* variavel = rel.item(QStringLiteral("ppVariable1")))
        variavel->text = report::formatDisplay(RESULTADO_TRANSFERENCIA_FUNDEB, kValor);
}

std::unique_ptr<report::Report> TDMQuadro06_073_2018::Relatorio() {
    // The row sources belong to the object, not to the report, which only points to them. Building
    // a new report destroys those of the last one, so an earlier report must not be used after
    // this.
    m_pipes.clear();
    const auto pipe = [this](DataSet& ds) {
        // Each source is allocated on its own, so the pointer returned stays valid while the list
        // grows.
        m_pipes.push_back(std::make_unique<LinhasDataSet>(ds));
        return m_pipes.back().get();
    };
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    // One block: its two headings over "VALOR", then a line per row.
    const auto bloco = [&](report::RowSource* linhas, const char* titulo, const char* subtitulo,
                           const char* campoValor) {
        auto r = std::make_shared<report::Report>();
        r->rows = linhas;
        r->page.orientation = report::Orientation::Landscape;
        r->title.heightMm = 14;
        r->title.items = {
            report::label({0, 0, kLargura, 6}, s(titulo)).bold().sized(12),
            report::label({0, 7, kLargura - 40, 6}, s(subtitulo)).bold().sized(12),
            report::label({kLargura - 40, 7, 40, 6}, s("VALOR")).bold().sized(12).aligned(direita),
            report::line(0, 13.5, kLargura, 13.5),
        };
        r->detail.heightMm = 4.5;
        // The name stops 45 mm from the right edge and the amount begins at 40, which leaves 5 mm
        // between them. The amount's field is a parameter because block B reads ACUMULADO straight
        // from the packet, while the other blocks read VALOR.
        r->detail.items = {
            report::field({0, 0, kLargura - 45, 4.5}, QStringLiteral("NOME")).sized(8),
            report::field({kLargura - 40, 0, 40, 4.5}, s(campoValor), kValor).sized(8).aligned(direita),
        };
        r->summary.heightMm = 4;
        return r;
    };

    auto rel = std::make_unique<report::Report>();
    rel->name = QStringLiteral("Relatorio");
    rel->page.orientation = report::Orientation::Landscape;
    rel->page.leftMm = rel->page.topMm = rel->page.rightMm = rel->page.bottomMm = 6.35;
    rel->pageHeader.heightMm = 12;
    rel->pageHeader.items.append(
        report::label({0, 0, kLargura, 10}, s("QUADRO Nº 6 - DEMONSTRATIVO DAS RECEITAS E DESPESAS COM "
                                              "MANUTENÇÃO E DESENVOLVIMENTO DO ENSINO"))
            .bold()
            .sized(12)
            .wrapped()
            .aligned(Qt::AlignCenter));

    auto a = bloco(pipe(CdsBlocoA), "BLOCO A - RECEITAS DO ENSINO",
                   "RECEITAS DE IMPOSTOS E TRANSFERÊNCIAS CONSTITUCIONAIS E LEGAIS", "VALOR");
    auto b = bloco(pipe(CdsBlocoB), "BLOCO B - RESULTADO DO FUNDEB", "RECEITAS DO FUNDEB", "ACUMULADO");
    // The summary grows from the 4 mm common to the blocks to 8, since its line starts at 1 and is
    // 5 mm high.
    b->summary.heightMm = 8;
    b->summary.items = {
        report::label({0, 1, kLargura - 45, 5}, s("Resultado Líquido da Transferência do FUNDEB"))
            .bold()
            .sized(8),
        report::label({kLargura - 40, 1, 40, 5}, {})
            .named(QStringLiteral("ppVariable1"))
            .bold()
            .sized(8)
            .aligned(direita),
    };
    auto c = bloco(pipe(CdsBlocoC), "BLOCO C - APLICAÇÃO NA REMUNERAÇÃO DOS PROFISSIONAIS DO MAGISTÉRIO",
                   "DESPESAS DO FUNDEB", "VALOR");
    auto d = bloco(pipe(CdsBlocoD), "BLOCO D - DEMONSTRATIVO DAS DESPESAS PARA FINS DE LIMITE",
                   "DESPESAS COM AÇÕES TÍPICAS DE MANUTENÇÃO E DESENVOLVIMENTO DO ENSINO", "VALOR");
    // The four blocks take 10 mm each, at 0, 10, 20 and 30, which makes up the 40 mm of the band;
    // another block would need both a place and more height.
    rel->title.heightMm = 40;
    rel->title.items = {
        report::subreport({0, 0, kLargura, 10}, a),
        report::subreport({0, 10, kLargura, 10}, b),
        report::subreport({0, 20, kLargura, 10}, c),
        report::subreport({0, 30, kLargura, 10}, d),
    };
    return rel;
}

} // namespace zuvera::resolucao
