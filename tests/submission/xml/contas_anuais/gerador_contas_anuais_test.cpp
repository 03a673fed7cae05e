/*
 * Runs the annual accounts generator against a temporary installation and checks what it leaves
 * behind: the XML document, the error log, the user dialogs and the progress events. The fixture
 * opens a data module on a 2024 database holding one entity. A test then seeds table rows or
 * stored ledger packets, takes a fresh generator wired to the fixture's recorders, runs it and
 * compares one section or the whole document byte by byte with a stored one. A document still in
 * the output folder at the end is held to the schema, so a test that provokes an unacceptable
 * document has to delete it first.
 */
#include "data/caminhos.h"
#include "data/erros.h"
#include "data/global_data.h"
#include "platform/dataset/client_dataset.h"
#include "platform/os/win1252.h"
#include "platform/ui/dialog_recorder.h"
#include "submission/xml/contas_anuais/gerador_contas_anuais.h"
#include "submission/xml/erro_xml.h"
#include "submission/xml/log_erro_xml.h"
#include "support/expected_file.h"
#include "support/pacotes.h"
#include "support/row_builder.h"
#include "support/temp_installation.h"
#include "support/xml_schema.h"

#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <span>

namespace zuvera::xml {
namespace {

using test::insertRow;

// Callers pass a bare file name. The comparisons are of bytes, so the stored files must keep their
// CRLF line ends and tabs.
QString esperado(const QString& nome) {
    return test::testFile(QStringLiteral("submission/xml/contas_anuais/expected/") + nome);
}

const QString kEsquema = test::testFile(QStringLiteral("submission/xml/data/contas_anuais.xsd"));

// Both the file name in the output folder and what a successful run returns. The spelling matters:
// the log's name uses CONTAS_ANUAIS in capitals, and one test tells the two spellings apart.
const QString kDocumento = QStringLiteral("Contas_Anuais.XML");

// The energy and sanitation utilities of anexo16.
const QString kFornecedores = QStringLiteral(
    "[ContasAnuais]\nFORN_IDENT_ENERGIA=11222333000181\nFORN_IDENT_SANEAMENTO=44555666000172\n");

// State is shared by all runs within one test: the database, the output folder, the event list and
// the error counter stay, while gerador() gives a new generator. A test that runs twice must
// therefore clear, replace or add up what the first run left.
class ContasAnuaisTest : public ::testing::Test {
protected:
    // m_dm is null until make_unique below, so nothing before that line may call conexao(), which
    // dereferences it. The rows come last because they go through that connection.
    ContasAnuaisTest() {
        vExercicio = 2024;
        m_installation.addDatabase(2024);
        // Tests may rewrite this file once the data module exists: a generator made afterwards
        // works with the new settings, which the tests of the utilities' CNPJ rely on.
        m_installation.writeZuveraIni(kFornecedores);
        m_dm = std::make_unique<TDM>();
        insertRow(conexao(), QStringLiteral("CADCLI"),
                  {{QStringLiteral("EMPRESA"), 1}, {QStringLiteral("MEXER"), QStringLiteral("2024")}});
        // The CPF has correct check digits: the nine digits 123456789 yield 0 and then 9. A wrong
        // one adds an entry to the log, which would upset the tests that compare an exact error
        // count.
        insertRow(conexao(), QStringLiteral("TABEMPRESA"),
                  {{QStringLiteral("EMPRESA"), 1},
                   {QStringLiteral("NOME"), QStringLiteral("Prefeitura")},
                   {QStringLiteral("CODAUDESP"), QStringLiteral("0123")},
                   {QStringLiteral("CPF_ADMIN1"), QStringLiteral("123.456.789-09")}});
    }

    // vExercicio is a global and outlives the fixture, so it is put back to 0 here. This also
    // undoes the 2023 that one test sets in its body.
    ~ContasAnuaisTest() override { vExercicio = 0; }

    // Every document a test has written holds to the schema.
    void TearDown() override {
        // Runs after the test body, so it sees only the document of the last run. Tests that loop
        // over cases validate inside the loop as well.
        if (documentoEscrito()) {
            EXPECT_TRUE(test::validatesAgainstSchema(saida(kDocumento), kEsquema));
        }
    }
    // A real document starts with the UTF-8 byte order mark and the XML declaration. The
    // placeholder "antigo" that some tests put under the same name does not, so a run that rightly
    // leaves it alone is not reported as a schema failure.
    bool documentoEscrito() const {
        return test::readBytes(saida(kDocumento)).startsWith("\xEF\xBB\xBF<?xml");
    }

    dataset::Connection& conexao() { return m_dm->Conexao; }
    QString saida(const QString& nome) const { return m_saida.filePath(nome); }

    // Revenue collected in 2024: code 11 under two names, deductions 92
    // collected negative and 99 positive, the basic-education fund's 95
    // positive, intra-budget accounts under 71 and 81, and 18 and 91, which
    // the annex has no place for; 2023's collection is not this exercise's.
    void receitas() {
        // The fields give the record number, the year, the amount collected, the two-digit revenue
        // code and its name. Records 1 and 2 bring code 11 to 600.25 + 400.50 = 1000.75. Record 1
        // appears again in 2023 with 7777.00, large enough to show at once if the year were not
        // respected.
        const struct {
            int ficha;
            int ano;
            double atual;
            const char* n2;
            const char* nome2;
        } contas[] = {
            {1, 2024, 600.25, "11", "Impostos, Taxas e Contribuições de Melhoria"},
            {2, 2024, 400.50, "11", "Impostos e Taxas"},
            {3, 2024, 11.50, "12", "Contribuições"},
            {4, 2024, 1234.56, "17", "Transferências Correntes"},
            {5, 2024, -80.10, "92", "Restituições"},
            {6, 2024, 25.00, "99", "Outras Deduções"},
            {7, 2024, 300.00, "95", "Dedução para o FUNDEB"},
            {8, 2024, 70.00, "71", "Contribuições Intraorçamentárias"},
            {9, 2024, 5.25, "81", "Receitas de Capital Intraorçamentárias"},
            {10, 2024, 3000.00, "21", "Operações de Crédito"},
            {11, 2024, 999.00, "18", "Outras"},
            {12, 2024, 888.00, "91", "Outras"},
            {1, 2023, 7777.00, "11", "Impostos, Taxas e Contribuições de Melhoria"},
        };
        // A row covers a whole year, from 1 January to 31 December. The dates are the only thing
        // that separates the 2024 and 2023 rows of record 1.
        for (const auto& c : contas)
            insertRow(conexao(), QStringLiteral("TESTE_RECEITA_NIVEL"),
                      {{QStringLiteral("FICHA"), c.ficha},
                       {QStringLiteral("DATA_INICIAL"), QDate(c.ano, 1, 1)},
                       {QStringLiteral("DATA_FINAL"), QDate(c.ano, 12, 31)},
                       {QStringLiteral("ATUAL"), c.atual},
                       {QStringLiteral("N2"), QString::fromUtf8(c.n2)},
                       {QStringLiteral("NOME2"), QString::fromUtf8(c.nome2)}});
        // Must follow the inserts: it sets the budgeted amount with an UPDATE on the rows just
        // written, and an UPDATE that ran first would match none and fail silently.
        deducoes();
    }

    // anexo10: the revenue records 1 and 2 share their first ten digits and
    // add up; records without revenue rows are not listed. Two deductions of
    // one code, equal in every amount, both count; a deduction's budget
    // changes and collections count up to 31 December; a deduction whose
    // code is not registered is left out.
    void deducoes() {
        // Without their dots, the codes of records 1 and 2 both begin with 1112500100 and differ
        // only in the final 01 and 02, so their budgets join as 700.00 + 300.00 = 1000.00. Records
        // 20 to 22 are the deductions and have no row in TESTE_RECEITA_NIVEL.
        const struct {
            int ficha;
            const char* codre;
            // Left empty for a record without a revenue row, which tells the loop below to skip
            // the UPDATE.
            QVariant orcada;
        } registros[] = {
            {1, "1.1.1.2.50.0.1.00.01", 700.00},
            {2, "1.1.1.2.50.0.1.00.02", 300.00},
            {3, "1.2.1.0.01.1.1", 20.00},
            {4, "1.7.1.8.01.2.1", 1300.00},
            {20, "9.5.1.7.51.0.1", {}},
            {21, "9.5.1.7.51.0.1", {}},
            {22, "9.9.9.9", {}},
        };
        for (const auto& r : registros) {
            insertRow(
                conexao(), QStringLiteral("RECDIS"),
                {{QStringLiteral("FICHA"), r.ficha}, {QStringLiteral("CODRE"), QString::fromUtf8(r.codre)}});
            if (r.orcada.isValid()) {
                data::TFDQuery q(conexao());
                // The date condition keeps the 2023 row of record 1 out. Filtering by FICHA alone
                // would give both years the budget.
                q.setSql(QStringLiteral("UPDATE TESTE_RECEITA_NIVEL SET ORCADA_ATUAL = :V WHERE FICHA = :F"
                                        " AND DATA_INICIAL = '2024-01-01'"));
                q.paramByName(u"V").setDouble(r.orcada.toDouble());
                q.paramByName(u"F").setInteger(r.ficha);
                q.execSql();
            }
        }
        insertRow(conexao(), QStringLiteral("RECTAB"),
                  {{QStringLiteral("CODRE"), QStringLiteral("9.5.1.7.51.0.1")}});
        // The starting values differ, 200.00 and 210.00, but the change of 10.00 made below on 1
        // June 2024 brings deduction 20 to 210.00 too. The two then agree in code and amounts, so
        // a query that dropped duplicates would lose one: 210.00 in place of 420.00.
        const struct {
            int ficha;
            const char* codre;
            double valor;
        } deducoes[] = {
            {20, "9.5.1.7.51.0.1", 200.00}, {21, "9.5.1.7.51.0.1", 210.00}, {22, "9.9.9.9", 5.00}};
        for (const auto& d : deducoes)
            insertRow(conexao(), QStringLiteral("RECORC_DEDUCOES"),
                      {{QStringLiteral("FICHA"), d.ficha},
                       {QStringLiteral("CODRE"), QString::fromUtf8(d.codre)},
                       {QStringLiteral("CODRE_REF"), QStringLiteral("1.7.1.8.01.2.1")},
                       {QStringLiteral("VALOR"), d.valor}});
        // The second change falls on 5 January 2025, after the closing date. If it counted,
        // deduction 20 would reach 309.00 and no longer equal deduction 21.
        const struct {
            int deducao;
            QDate data;
            double valor;
        } alteracoes[] = {{20, {2024, 6, 1}, 10.00}, {20, {2025, 1, 5}, 99.00}};
        for (const auto& a : alteracoes)
            insertRow(conexao(), QStringLiteral("RECALP"),
                      {{QStringLiteral("FICHA"), 4},
                       {QStringLiteral("FICHA_DEDUZ"), a.deducao},
                       {QStringLiteral("DTLAN"), a.data},
                       {QStringLiteral("VALOR"), a.valor}});
        // Within 2024 deductions 20 and 21 collect 150.00 each, 300.00 together, the same figure
        // receitas() gives for code 95. The 1.00 of 2 January 2025 lies outside the exercise.
        const struct {
            int nlanc;
            int deducao;
            QDate data;
            double valor;
        } arrecadacoes[] = {
            {1, 20, {2024, 5, 1}, 150.00}, {2, 20, {2025, 1, 2}, 1.00}, {3, 21, {2024, 7, 1}, 150.00}};
        // FICHA 4 is the revenue the deduction is taken from, the record whose code the deductions
        // carry in CODRE_REF; FICHADEDUZ names the deduction itself.
        for (const auto& a : arrecadacoes)
            insertRow(conexao(), QStringLiteral("RECEIT"),
                      {{QStringLiteral("NLANC"), a.nlanc},
                       {QStringLiteral("FICHA"), 4},
                       {QStringLiteral("FICHADEDUZ"), a.deducao},
                       {QStringLiteral("DTLAN"), a.data},
                       {QStringLiteral("VAREC"), a.valor}});
    }

    // Budget lines and their amounts. In anexo02 two lines share the code
    // 339039 and add up; the reserve's line of category 9 ends in "99"; an
    // extra line is left out but counts in its group in anexo01; a short
    // code keeps its length; a negative total is "0.00"; group 9 is nowhere
    // in anexo01. In anexo06 a project's two lines add up; subfunction 999
    // is left out; a unit holding only function 99 is listed without
    // functions, and a body holding only function 99 is not listed; an
    // action or a programme missing from its register is written unnamed
    // (and logged); a line without an amount row is nowhere. In anexo07 the
    // unregistered action counts as activity; in anexo08 sources x.500 to
    // x.509 and x.880 without complement are ordinary, and a complement, the
    // source 1.881 or no source make a line linked. In anexo09 a body with
    // commitments only under function 99 is listed with zeros, and so is a
    // unit without commitments. Each amount row belongs to the line its
    // FK_DESDIS names; its FICHA names the next line, which the sections
    // never read it by.
    void despesas() {
        const struct {
            int ficha;
            const char* catec;
            QVariant categoria;
            QVariant extra;
            const char* grupo;
            const char *poder, *orgao, *unidade, *funcao, *subfuncao, *programa, *projativ;
            QVariant fonte, complemento;
            // Up to two commitments for the line. A 0 means that no row is written, not a row of
            // zero.
            double vadem[2];
        } linhas[] = {
            // clang-format off
            {1, "3.1.90.11.01", QStringLiteral("3"), {}, "1", "1", "02", "003", "04", "122", "0001", "2001",
             QStringLiteral("1.500.0000"), {}, {1000.00, 200.10}},
            {2, "3.3.90.39.01", QStringLiteral("3"), QStringLiteral("N"), "3", "1", "02", "003", "04", "122", "0001",
             "1001", QStringLiteral("2.507"), QStringLiteral("0"), {50.25, 0}},
            {3, "3.3.90.39.02", QStringLiteral("3"), {}, "3", "1", "02", "003", "04", "122", "0001", "1001",
             QStringLiteral("1.500"), QStringLiteral("1002"), {10.00, 0}},
            {4, "3.3.90.39.05", QStringLiteral("9"), {}, "3", "1", "02", "003", "04", "999", "0001", "2001",
             QStringLiteral("1.880"), {}, {7.00, 0}},
            {5, "3.3.90.30", QStringLiteral("3"), QStringLiteral("S"), "3", "1", "02", "004", "99", "999", "9999",
             "9999", QStringLiteral("1.500"), {}, {400.00, 0}},
            {6, "4.4", QStringLiteral("4"), {}, "4", "2", "01", "001", "12", "361", "0004", "2004",
             QStringLiteral("1.881"), {}, {12.00, 0}},
            {7, "4.5.90.66", QStringLiteral("4"), {}, "5", "2", "01", "001", "12", "361", "0004", "1005", {}, {},
             {-30.00, 40.00}},
            {8, "9.9.99.99", QStringLiteral("9"), {}, "9", "1", "03", "001", "99", "999", "9999", "9999",
             QStringLiteral("1.500"), {}, {5000.00, 0}},
            {9, "3.1.90.11.01", QStringLiteral("3"), {}, "1", "1", "05", "001", "04", "122", "0001", "2001",
             QStringLiteral("1.500"), {}, {0, 0}},
            {10, "3.3.90.93", QStringLiteral("3"), {}, "3", "2", "01", "001", "12", "361", "0007", "2004", {}, {},
             {-5.00, 0}},
            {11, "3.1.90.11.01", QStringLiteral("3"), {}, "1", "1", "02", "005", "04", "122", "0001", "2001",
             QStringLiteral("1.500"), {}, {0, 0}},
            // clang-format on
        };
        // Runs on across the lines, because PKEMP has to differ between all DESPES rows and not
        // just within one line.
        qint64 pkemp = 1;
        for (const auto& l : linhas) {
            insertRow(conexao(), QStringLiteral("DESDIS"),
                      {{QStringLiteral("FICHA"), l.ficha},
                       {QStringLiteral("PK_DESDIS"), 100 + l.ficha},
                       {QStringLiteral("CATEC"), QString::fromUtf8(l.catec)},
                       {QStringLiteral("CATEGORIA"), l.categoria},
                       {QStringLiteral("EXTRA"), l.extra},
                       {QStringLiteral("GRUPO"), QString::fromUtf8(l.grupo)},
                       {QStringLiteral("PODER"), QString::fromUtf8(l.poder)},
                       {QStringLiteral("ORGAO"), QString::fromUtf8(l.orgao)},
                       {QStringLiteral("UNIDADE"), QString::fromUtf8(l.unidade)},
                       {QStringLiteral("FUNCAO"), QString::fromUtf8(l.funcao)},
                       {QStringLiteral("SUBFUNCAO"), QString::fromUtf8(l.subfuncao)},
                       {QStringLiteral("PROGRAMA"), QString::fromUtf8(l.programa)},
                       {QStringLiteral("PROJATIV"), QString::fromUtf8(l.projativ)},
                       {QStringLiteral("FONTE_STN"), l.fonte},
                       {QStringLiteral("COMPFR_STN"), l.complemento}});
            for (const double vadem : l.vadem)
                if (vadem != 0)
                    insertRow(conexao(), QStringLiteral("DESPES"),
                              {{QStringLiteral("PKEMP"), pkemp++},
                               {QStringLiteral("FICHA"), l.ficha % int(std::size(linhas)) + 1},
                               {QStringLiteral("FK_DESDIS"), 100 + l.ficha},
                               {QStringLiteral("VADEM"), vadem}});
        }
        cadastros();
        // Has to come after the loop, since it sets the appropriations with an UPDATE of the
        // DESDIS rows inserted there.
        creditos();
    }

    // anexo11: line 1 has an appropriation and a supplementary change; line
    // 2 was opened by a special credit; the change of line 3, without
    // appropriation or credit kind, is supplementary; the change of line 4
    // has no registered decree and counts nowhere. The commitments of the
    // exercise come from the period procedure; 2023's are not this
    // exercise's. Unit 102004 holds only an extra line and is not listed.
    void creditos() {
        const struct {
            int ficha;
            QVariant dotac;
            QVariant credito;
        } dotacoes[] = {{1, 1000.00, {}}, {2, 0.00, QStringLiteral("ES")}, {3, 0.00, {}}};
        for (const auto& d : dotacoes) {
            data::TFDQuery q(conexao());
            q.setSql(
                QStringLiteral("UPDATE DESDIS SET DOTAC = :DOTAC, CREDITO = :CREDITO WHERE FICHA = :FICHA"));
            q.paramByName(u"DOTAC").setValue(d.dotac);
            q.paramByName(u"CREDITO").setValue(d.credito);
            q.paramByName(u"FICHA").setInteger(d.ficha);
            q.execSql();
        }
        insertRow(conexao(), QStringLiteral("CADDECRETO"), {{QStringLiteral("DECRETO"), 1}});
        const struct {
            int ficha;
            int decreto;
            double valor;
        } alteracoes[] = {{1, 1, 200.00}, {2, 1, 500.00}, {3, 1, 30.00}, {4, 9, 40.00}};
        for (const auto& a : alteracoes)
            insertRow(conexao(), QStringLiteral("DESALD"),
                      {{QStringLiteral("FICHA"), a.ficha},
                       {QStringLiteral("DECRETO"), a.decreto},
                       {QStringLiteral("VALOR"), a.valor}});
        const struct {
            int ficha;
            int ano;
            double empenhado;
        } empenhos[] = {{1, 2024, 1200.10}, {2, 2024, 50.25}, {1, 2023, 999.00}};
        for (const auto& e : empenhos)
            insertRow(conexao(), QStringLiteral("TESTE_DESPESA_NIVEL"),
                      {{QStringLiteral("FICHA"), e.ficha},
                       {QStringLiteral("DATA_INICIAL"), QDate(e.ano, 1, 1)},
                       {QStringLiteral("DATA_FINAL"), QDate(e.ano, 12, 31)},
                       {QStringLiteral("EMPATUAL"), e.empenhado}});
    }

    // The registers of the expense classification; programme 0007 and
    // action 1005 have none.
    void cadastros() {
        // The bodies are keyed by power and body together, because body numbers are only unique
        // within a power: body 01 belongs to power 2, the others to power 1.
        const struct {
            const char *poder, *orgao, *nome;
        } orgaos[] = {{"1", "02", "Secretaria de Administração"},
                      {"1", "03", "Reserva"},
                      {"1", "05", "Secretaria de Obras"},
                      {"2", "01", "Câmara Municipal"}};
        for (const auto& o : orgaos)
            insertRow(conexao(), QStringLiteral("TABORGAO"),
                      {{QStringLiteral("PODER"), QString::fromUtf8(o.poder)},
                       {QStringLiteral("ORGAO"), QString::fromUtf8(o.orgao)},
                       {QStringLiteral("NOME"), QString::fromUtf8(o.nome)}});
        // CODLO joins the power in two digits, the body and the unit: 1, 02 and 003 give 0102003.
        // It is typed out here, so a new unit needs the parts and the joined code to agree.
        const struct {
            const char *codlo, *poder, *orgao, *unidade, *nome;
        } unidades[] = {{"0102003", "1", "02", "003", "Departamento de Pessoal"},
                        {"0102004", "1", "02", "004", "Fundo de Reserva"},
                        {"0103001", "1", "03", "001", "Reserva"},
                        {"0105001", "1", "05", "001", "Obras"},
                        {"0201001", "2", "01", "001", "Gabinete & Plenário"}};
        for (const auto& u : unidades)
            insertRow(conexao(), QStringLiteral("TABUNIDADE"),
                      {{QStringLiteral("CODLO"), QString::fromUtf8(u.codlo)},
                       {QStringLiteral("PODER"), QString::fromUtf8(u.poder)},
                       {QStringLiteral("ORGAO"), QString::fromUtf8(u.orgao)},
                       {QStringLiteral("UNIDADE"), QString::fromUtf8(u.unidade)},
                       {QStringLiteral("NOME"), QString::fromUtf8(u.nome)}});
        const struct {
            const char *programa, *nome;
        } programas[] = {{"0001", "Gestão Administrativa"},
                         {"0004", "Processo Legislativo"},
                         {"9999", "Reserva de Contingência"}};
        for (const auto& p : programas)
            insertRow(conexao(), QStringLiteral("TABPROGRAMA"),
                      {{QStringLiteral("PROGRAMA"), QString::fromUtf8(p.programa)},
                       {QStringLiteral("NOME"), QString::fromUtf8(p.nome)}});
        const struct {
            const char* projativ;
            int tipo;
            const char* nome;
        } acoes[] = {{"1001", 1, "Reforma do Paço"},
                     {"2001", 2, "Manutenção da Secretaria"},
                     {"2004", 3, "Encargos Especiais"},
                     {"9999", 2, "Reserva de Contingência"}};
        for (const auto& a : acoes)
            insertRow(conexao(), QStringLiteral("TABPROJATIV"),
                      {{QStringLiteral("PROJATIV"), QString::fromUtf8(a.projativ)},
                       {QStringLiteral("TIPO"), a.tipo},
                       {QStringLiteral("NOME"), QString::fromUtf8(a.nome)}});
    }

    // The ledger module's statement packets (tests/support/pacotes.h).
    using LinhaPacote = test::LinhaPacote;
    using RegistroPacote = test::RegistroPacote;
    // The entries read as entity, statement line and up to five columns, where {} leaves a column
    // without a value. Entity 0 is the one the document is about, so rows with another number
    // serve as rows that must be ignored. Storing a packet under a name already used replaces it.
    void pacoteDeLinhas(const QString& nome, std::initializer_list<LinhaPacote> linhas) {
        test::PacoteDeLinhas(*m_dm, nome, linhas);
    }
    // Here an entry holds the entity, the kind of row, which of the two exercises it belongs to
    // and the named amounts. The field list defines the packet's columns, so it must be complete
    // even when just a few are filled: a missing column is a different case from an empty one.
    void pacoteChaveado(const QString& nome, const QStringList& campos,
                        std::initializer_list<RegistroPacote> registros) {
        test::PacoteChaveado(*m_dm, nome, campos, registros);
    }

    // A cash-flow statement of another entity alone, with its note, and a
    // filled annex 19, so that the run reports nothing of either.
    void fluxosDeCaixa() {
        // Used by tests that look at other sections. The floating-debt packet is stored as well,
        // though empty, because its absence raises a dialog, and the single 1.0 in annex 19
        // prevents the question asked when all its values are zero. What remains is one logged
        // error, for quadro 12 without programmes, and hence the tests' count of 1.
        pacoteDeLinhas(QStringLiteral("BG_ANEXO_18.XML"), {{9, 36, {1.0, 1.0, {}, {}, {}}}});
        nota(QStringLiteral("BL18"), 18);
        mutacoes({{QStringLiteral("capitalSocialA19"), QStringLiteral("SaldoInicialExercAnt"), 1.0}});
        dividaFlutuante({});
    }

    // The floating-debt packet, its rows in stored order.
    struct LinhaDivida {
        // The group decides which of the other fields matter: 1 is read by NOME1 and the exercise,
        // 3 by the account in BALCO, and 4 by NOME2.
        int grupo;
        QString nome1, nome2, balco, exercicio;
        double inicio, inscr, pago, canc, baixa;
    };
    // An empty list does not mean no packet: it stores one without rows, and the generator treats
    // that differently from a missing packet. Calling it again replaces the rows, so a test may
    // call fluxosDeCaixa() first and fill the debt afterwards.
    void dividaFlutuante(std::initializer_list<LinhaDivida> linhas) {
        dataset::ClientDataSet cds;
        QList<dataset::FieldDef> defs{{QStringLiteral("GRUPO"), dataset::FieldType::Integer},
                                      {QStringLiteral("NOME1"), dataset::FieldType::String, 60},
                                      {QStringLiteral("NOME2"), dataset::FieldType::String, 60},
                                      {QStringLiteral("BALCO"), dataset::FieldType::String, 21},
                                      {QStringLiteral("exercicio"), dataset::FieldType::String, 4}};
        for (const char* campo : {"INICIO", "INSCR", "PAGO", "canc", "BAIXA"})
            defs.append({QString::fromLatin1(campo), dataset::FieldType::Float});
        cds.createDataSet(defs);
        for (const LinhaDivida& l : linhas) {
            cds.append();
            cds.fieldByName(u"GRUPO").setValue(l.grupo);
            cds.fieldByName(u"NOME1").setValue(l.nome1);
            cds.fieldByName(u"NOME2").setValue(l.nome2);
            cds.fieldByName(u"BALCO").setValue(l.balco);
            cds.fieldByName(u"exercicio").setValue(l.exercicio);
            cds.fieldByName(u"INICIO").setValue(l.inicio);
            cds.fieldByName(u"INSCR").setValue(l.inscr);
            cds.fieldByName(u"PAGO").setValue(l.pago);
            cds.fieldByName(u"canc").setValue(l.canc);
            cds.fieldByName(u"BAIXA").setValue(l.baixa);
            cds.post();
        }
        if (linhas.size() == 0)
            // An empty statement is still a stored one.
            m_dm->SAVE_XML_DB_VAZIO(cds, QStringLiteral("BDF_ANEXO17.XML"));
        else
            m_dm->SAVE_XML_DB(cds, QStringLiteral("BDF_ANEXO17.XML"));
    }

    // The annex 19 packet as its screen saves it, eight rows of zeros, with
    // the values given and without the rows left out.
    struct ValorMutacao {
        // Names a row, not a column: it is compared with the value of the packet's CAMPO field.
        // The column's field name goes in coluna.
        QString campo;
        QString coluna;
        double valor;
    };
    // Writes 8 rows of 17 amounts, 136 in total, a number the test of the zeroed annex counts on.
    // The rows always go in the order of the list below, whatever the order of the arguments.
    void mutacoes(std::initializer_list<ValorMutacao> valores, const QStringList& ausentes = {}) {
        const QStringList colunas{
            QStringLiteral("SaldoInicialExercAnt"),     QStringLiteral("AjustesExercAntAnt"),
            QStringLiteral("AumentoCapitalAnt"),        QStringLiteral("ResgateAcoesAnt"),
            QStringLiteral("JurosCapitalProprioAnt"),   QStringLiteral("ResultadoExercAnt"),
            QStringLiteral("AjustesAvaliacaoPatAnt"),   QStringLiteral("ConstituicaoReservasAnt"),
            QStringLiteral("DividendosDistribuirAnt"),  QStringLiteral("AjustesExercAntAtual"),
            QStringLiteral("AumentoCapitalAtual"),      QStringLiteral("ResgateAcoesAtual"),
            QStringLiteral("JurosCapitalProprioAtual"), QStringLiteral("ResultadoExercAtual"),
            QStringLiteral("AjustesAvaliacaoPatAtual"), QStringLiteral("ConstituicaoReservasAtual"),
            QStringLiteral("DividendosDistribuirAtual")};
        const QStringList linhas{
            QStringLiteral("capitalSocialA19"),        QStringLiteral("adiantamentoAumentoCapitalA19"),
            QStringLiteral("reservaCapitalA19"),       QStringLiteral("ajustesAvaliacaoPatrimonialA19"),
            QStringLiteral("reservasLucrosA19"),       QStringLiteral("demaisReservasA19"),
            QStringLiteral("resultadosAcumuladosA19"), QStringLiteral("acoesTesourariaA19")};
        dataset::ClientDataSet cds;
        QList<dataset::FieldDef> defs{{QStringLiteral("CAMPO"), dataset::FieldType::String, 30},
                                      {QStringLiteral("DESCRICAO"), dataset::FieldType::String, 250}};
        for (const QString& coluna : colunas)
            defs.append({coluna, dataset::FieldType::Float});
        cds.createDataSet(defs);
        for (const QString& linha : linhas) {
            // A row left out is not written at all, which is not the same as a row of zeros.
            // Values given for such a row are dropped with it.
            if (ausentes.contains(linha))
                continue;
            cds.append();
            cds.fieldByName(u"CAMPO").setValue(linha);
            // The zeros go in first so that the values given can overwrite them; the reverse order
            // would wipe the values out. If one cell is given twice, the later value stands.
            for (const QString& coluna : colunas)
                cds.fieldByName(coluna).setValue(0.0);
            // A value whose row name matches none of the eight is silently skipped, so a typing
            // error here shows only as an unexpected zero in the section.
            for (const ValorMutacao& v : valores)
                if (v.campo == linha)
                    cds.fieldByName(v.coluna).setValue(v.valor);
            cds.post();
        }
        m_dm->SAVE_XML_DB(cds, QStringLiteral("ANEXO19_073_2018.XML"));
    }

    // m_notas grows with each call and supplies both NUMERO and CHAVE, so several notes may share
    // one origin. An empty QVariant creates a note row without a number, which the generator
    // reports as a missing note.
    void nota(const QString& origem, const QVariant& numero) {
        insertRow(conexao(), QStringLiteral("NOTA_EXPLICATIVA"),
                  {{QStringLiteral("NUMERO"), ++m_notas},
                   {QStringLiteral("TIPO"), 1000},
                   {QStringLiteral("CHAVE"), QString::number(m_notas)},
                   {QStringLiteral("ORIGEM"), origem},
                   {QStringLiteral("NUMERONOTA"), numero}});
    }

    // The lines of one section of the written document, from its start tag
    // to its end tag.
    QByteArray secao(const QString& nome) const {
        // Looks for the plain start tag with its closing bracket. An empty section written as a
        // self-closing element is therefore not found and gives an empty result; tests that expect
        // one search the document themselves.
        const QByteArray documento = test::readBytes(saida(kDocumento));
        const QByteArray inicio = "\t<" + nome.toUtf8() + '>';
        const QByteArray fim = "\t</" + nome.toUtf8() + ">\r\n";
        const qsizetype de = documento.indexOf(inicio);
        // If the start tag is missing, de is -1, which Qt takes as counting from the end. That
        // does no harm, because both positions are checked before either is used.
        const qsizetype ate = documento.indexOf(fim, de);
        if (de < 0 || ate < 0)
            return {};
        // Adding the length of the end tag line makes the result include it with its CRLF, so it
        // can be compared directly with a stored section.
        return documento.mid(de, ate + fim.size() - de);
    }

    // Builds a new generator for every call, while its recorders belong to the fixture. m_log in
    // particular keeps counting: a run with one error followed by a run with two gives ERROS 3.
    // The handlers capture this, so the generator must not outlive the fixture.
    std::unique_ptr<TdmXML_Contas_Anuais> gerador() {
        auto g = std::make_unique<TdmXML_Contas_Anuais>(*m_dm);
        // One handler serves two purposes: with inc set the bar moves one step, otherwise total is
        // its new length. Both go into the same list, so their order can be checked too.
        g->OnBar1 = [this](QObject*, bool inc, int total) {
            m_eventos << (inc ? QStringLiteral("passo") : QStringLiteral("total %1").arg(total));
        };
        // No expected event list contains this text, so any use of the second bar makes the
        // comparisons of the full list fail.
        g->OnBar2 = [this](QObject*, bool, int) { m_eventos << QStringLiteral("barra geral"); };
        g->OnErro = m_log.handler();
        g->OnAtualiza = [this](QObject*, bool) { m_eventos << QStringLiteral("atualiza"); };
        g->_Exercicio = QStringLiteral("2024");
        // The separator at the end is needed because the path is passed on as a plain string for a
        // folder.
        g->_Local = m_saida.path() + u'/';
        // A fixed date in place of the clock keeps the document identical from day to day, without
        // which a comparison of bytes could not work.
        g->Hoje = [] { return QDate(2025, 3, 5); };
        return g;
    }

    // ASSERT_TRUE leaves only this helper when the file cannot be opened, not the calling test,
    // which carries on with the failure recorded. The file is closed, and its content flushed,
    // when f goes out of scope.
    void escreve(const QString& nome, const QByteArray& bytes) {
        QFile f(saida(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Sorted by name, so the lists can be compared without regard to the order in which the files
    // were created.
    QStringList arquivos() const { return QDir(m_saida.path()).entryList(QDir::Files, QDir::Name); }

    // Declared before m_dm so that it is destroyed after it: the data module goes first, while the
    // installation it works on still exists.
    test::TempInstallation m_installation{2024};
    ui::DialogRecorder m_dialogs;
    std::unique_ptr<TDM> m_dm;
    QTemporaryDir m_saida;
    // Built from the path of m_saida, so it has to stay below it: members are initialised in the
    // order of declaration, not in that of use.
    TLogErroXml m_log{m_saida.path()};
    QStringList m_eventos;
    int m_notas = 0;
};

// The sections the document holds, in their order.
const QStringList kSecoes{QStringLiteral("anexo01"), QStringLiteral("anexo02"), QStringLiteral("anexo06"),
                          QStringLiteral("anexo07"), QStringLiteral("anexo08"), QStringLiteral("anexo09"),
                          QStringLiteral("anexo10"), QStringLiteral("anexo11"), QStringLiteral("anexo12"),
                          QStringLiteral("anexo13"), QStringLiteral("anexo14"), QStringLiteral("anexo15"),
                          QStringLiteral("anexo16"), QStringLiteral("anexo17"), QStringLiteral("anexo18"),
                          QStringLiteral("anexo19"),
                          // The supplementary tables.
                          QStringLiteral("quadro01"), QStringLiteral("quadro02"), QStringLiteral("quadro03"),
                          QStringLiteral("quadro04"), QStringLiteral("quadro05"), QStringLiteral("quadro08"),
                          QStringLiteral("quadro09"), QStringLiteral("quadro10"), QStringLiteral("quadro11")};

// The bar is set to its length, then steps once per section written.
QStringList eventosDaExecucao() {
    // A complete run gives 25 steps for the sections and one more for the programmes, 26 in all.
    // Both "passo" entries look the same, so a step that is missing shows by number and position,
    // not by section.
    QStringList eventos{QStringLiteral("atualiza"), QStringLiteral("total 28")};
    for (qsizetype i = 0; i < kSecoes.size(); ++i)
        eventos << QStringLiteral("passo");
    // The plan's programmes, none here: the bar is scaled to them and steps
    // once more.
    eventos << QStringLiteral("total 0") << QStringLiteral("passo");
    return eventos;
}

// The names of the root's children after the header.
QStringList secoesDoDocumento(const QString& caminho) {
    // Works on the text line by line. One tab before the name picks out the root's direct
    // children, since deeper elements have more tabs and end tags start with a slash. In
    // "\t<anexo01>" the bracket is at position 9, so 9 - 2 = 7 characters are taken from position
    // 2. Removing the slash turns "anexo15/" into the same name as a filled section.
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList secoes;
    for (const QByteArray& linha : f.readAll().split('\n'))
        if (linha.startsWith("\t<anexo") || linha.startsWith("\t<quadro"))
            secoes << QString::fromUtf8(linha.mid(2, linha.indexOf('>') - 2)).remove(u'/');
    return secoes;
}

// The full run: revenue and expense are filled, but no ledger packet is stored, so the sections
// built from packets take their empty form. Two logs of an earlier run are planted under names
// that differ only in case. Afterwards one log must remain, the one in capitals, with the new
// run's content.
TEST_F(ContasAnuaisTest, TheExerciseIsWrittenSectionBySectionReplacingTheLastRun) {
    receitas();
    despesas();
    escreve(kDocumento, "antigo");
    escreve(QStringLiteral("log_erro_Contas_Anuais.dat"), "de outra execução\r\n");
    escreve(QStringLiteral("log_erro_CONTAS_ANUAIS.dat"), "de outra execução\r\n");

    EXPECT_EQ(gerador()->GERA_CONTAS_ANUAIS_XML(), kDocumento);

    EXPECT_TRUE(test::sameFileContents(saida(kDocumento), esperado(kDocumento)));
    EXPECT_EQ(secoesDoDocumento(saida(kDocumento)), kSecoes);
    EXPECT_EQ(m_eventos, eventosDaExecucao());
    // The action and the programme without register rows are written
    // unnamed and logged, and so are the missing cash-flow statement, which
    // the user is also told of, and quadro 12 without programmes.
    EXPECT_EQ(arquivos(), (QStringList{kDocumento, QStringLiteral("log_erro_CONTAS_ANUAIS.dat")}));
    EXPECT_TRUE(test::sameFileContents(saida(QStringLiteral("log_erro_CONTAS_ANUAIS.dat")),
                                       esperado(QStringLiteral("log_erro_CONTAS_ANUAIS.dat"))));
    EXPECT_EQ(m_log.ERROS, 6);
    // The texts are compared exactly and in order, including the space before "Anexo 19".
    EXPECT_EQ(m_dialogs.texts(),
              (QStringList{QStringLiteral("Anexo 17 foi gerado sem informações"),
                           QStringLiteral("Justificativa do Anexo 18 foi gerado sem informações"),
                           QStringLiteral(" Anexo 19 foi gerado sem informações")}));
}

// An action whose kind is empty is no project: its programme's amount is
// activity, and the two amounts add up to what was committed.
TEST_F(ContasAnuaisTest, AnActionWithoutKindCountsAsActivity) {
    // The line has FICHA 1 but PK_DESDIS 11, and the amount refers to it by 11. The rows are
    // inserted by hand because despesas() has no action that is registered but lacks a kind.
    insertRow(conexao(), QStringLiteral("DESDIS"),
              {{QStringLiteral("FICHA"), 1},
               {QStringLiteral("PK_DESDIS"), 11},
               {QStringLiteral("PODER"), QStringLiteral("1")},
               {QStringLiteral("ORGAO"), QStringLiteral("02")},
               {QStringLiteral("UNIDADE"), QStringLiteral("003")},
               {QStringLiteral("FUNCAO"), QStringLiteral("04")},
               {QStringLiteral("SUBFUNCAO"), QStringLiteral("122")},
               {QStringLiteral("PROGRAMA"), QStringLiteral("0001")},
               {QStringLiteral("PROJATIV"), QStringLiteral("2009")}});
    insertRow(conexao(), QStringLiteral("DESPES"),
              {{QStringLiteral("PKEMP"), 1},
               {QStringLiteral("FICHA"), 1},
               {QStringLiteral("FK_DESDIS"), 11},
               {QStringLiteral("VADEM"), 80.00}});
    insertRow(conexao(), QStringLiteral("TABPROGRAMA"),
              {{QStringLiteral("PROGRAMA"), QStringLiteral("0001")},
               {QStringLiteral("NOME"), QStringLiteral("Gestão Administrativa")}});
    // TIPO is left out here, which makes it null. This differs from action 1005 of despesas(),
    // which has no register row at all, though both must end up as activity.
    insertRow(conexao(), QStringLiteral("TABPROJATIV"),
              {{QStringLiteral("PROJATIV"), QStringLiteral("2009")},
               {QStringLiteral("NOME"), QStringLiteral("Ação sem tipo")}});

    EXPECT_EQ(gerador()->GERA_CONTAS_ANUAIS_XML(), kDocumento);
    const QByteArray anexo07 = secao(QStringLiteral("anexo07"));
    // The two elements are searched together with their line break and tabs, so the amounts are
    // known to belong to the same programme. The whole 80.00 has to be activity and 0.00 project.
    EXPECT_TRUE(anexo07.contains("<valorProjeto>0.00</valorProjeto>\r\n"
                                 "\t\t\t\t\t\t\t\t\t<valorAtividade>80.00</valorAtividade>"))
        << anexo07.toStdString();
}

// Only the rows of the constructor exist. The event list is the same as in a filled run, which
// shows that a section without data still takes its place and its step.
TEST_F(ContasAnuaisTest, AnEmptyBudgetGivesZerosAndEmptyLists) {
    EXPECT_EQ(gerador()->GERA_CONTAS_ANUAIS_XML(), kDocumento);

    EXPECT_TRUE(
        test::sameFileContents(saida(kDocumento), esperado(QStringLiteral("Contas_Anuais_vazio.XML"))));
    EXPECT_EQ(m_eventos, eventosDaExecucao());
}

// The bar has already received its length when the missing row is noticed, so two events come
// through but no step. The earlier document and log are gone by then, and no new log appears since
// nothing was logged.
TEST_F(ContasAnuaisTest, WithoutTheEntityRowNothingIsWrittenAndTheOldDocumentIsGone) {
    receitas();
    escreve(kDocumento, "antigo");
    escreve(QStringLiteral("log_erro_CONTAS_ANUAIS.dat"), "de outra execução\r\n");
    data::TFDQuery apaga(conexao());
    apaga.setSql(QStringLiteral("DELETE FROM TABEMPRESA"));
    apaga.execSql();

    // QString() also compares equal to an empty string, so the check is for an empty name and does
    // not tell null from empty.
    EXPECT_EQ(gerador()->GERA_CONTAS_ANUAIS_XML(), QString());

    EXPECT_EQ(m_eventos, (QStringList{QStringLiteral("atualiza"), QStringLiteral("total 28")}));
    EXPECT_TRUE(arquivos().isEmpty());
    EXPECT_EQ(m_log.ERROS, 0);
}

// A quote after the year is enough to make it no year. In contrast to the missing entity row, the
// refusal comes before the first event, and the earlier document survives. TearDown passes over
// it, since it lacks the XML beginning.
TEST_F(ContasAnuaisTest, AnExerciseThatIsNoYearIsRefusedBeforeAnyFileIsTouched) {
    escreve(kDocumento, "antigo");
    auto g = gerador();
    g->_Exercicio = QStringLiteral("2024'");

    EXPECT_THROW(g->GERA_CONTAS_ANUAIS_XML(), ErroGeracaoXml);

    EXPECT_TRUE(m_eventos.isEmpty());
    EXPECT_EQ(arquivos(), QStringList{kDocumento});
}

// The budget balance packet: every line of the statement is written under
// its court elements with the note number of its origin. A line twice
// takes its last row; another entity's rows, unknown lines and column 1 of
// lines 76 to 78 are nowhere; a missing line or column is "0.00".
TEST_F(ContasAnuaisTest, TheBudgetBalanceIsCopiedFromTheLedgerPacket) {
    fluxosDeCaixa();
    nota(QStringLiteral("BL13"), 13);
    nota(QStringLiteral("BL12"), 12);
    pacoteDeLinhas(QStringLiteral("BG_ANEXO_12.XML"), {
                                                          {0, 2, {1000.5, 1100.0, 900.25, {}, {}}},
                                                          {0, 2, {1000.0, 1200.0, 950.75, {}, {}}},
                                                          {1, 6, {7.0, 7.0, 7.0, {}, {}}},
                                                          {0, 27, {0.0, {}, 3.0, {}, {}}},
                                                          {0, 76, {99.0, 40.0, 41.0, {}, {}}},
                                                          {0, 80, {10.0, 20.0, 30.0, 40.0, 50.0}},
                                                          {0, 99, {1.0, 2.0, 3.0, 4.0, 5.0}},
                                                          {0, 101, {6.0, 7.0, 8.0, 9.0, -10.0}},
                                                          {0, 116, {1.5, 2.5, 3.5, 4.5, 5.5}},
                                                          {0, 500, {8.0, 8.0, 8.0, 8.0, 8.0}},
                                                      });

    EXPECT_EQ(gerador()->GERA_CONTAS_ANUAIS_XML(), kDocumento);

    EXPECT_EQ(secao(QStringLiteral("anexo12")), test::readBytes(esperado(QStringLiteral("anexo12.xml"))));
    EXPECT_EQ(m_log.ERROS, 1);
}

// Without a note the error is logged and every note reads 1; a packet of
// another entity alone is no statement.
TEST_F(ContasAnuaisTest, TheBudgetBalanceWithoutNoteOrWithoutRowsOfTheEntity) {
    fluxosDeCaixa();
    pacoteDeLinhas(QStringLiteral("BG_ANEXO_12.XML"), {{0, 2, {1.0, 2.0, 3.0, {}, {}}}});
    // The note row exists but has no number. This is the case reported as a missing note and it
    // accounts for the second error besides that of quadro 12.
    nota(QStringLiteral("BL12"), {});
    EXPECT_EQ(gerador()->GERA_CONTAS_ANUAIS_XML(), kDocumento);
    const QByteArray semNota = secao(QStringLiteral("anexo12"));
    // The pair of counts says more than either alone: there are 69 note attributes, and all 69
    // read 1.
    EXPECT_EQ(semNota.count("numeroNota=\"1\""), 69);
    EXPECT_EQ(semNota.count("numeroNota="), 69);
    EXPECT_EQ(m_log.ERROS, 2);
    EXPECT_TRUE(test::sameFileContents(saida(QStringLiteral("log_erro_CONTAS_ANUAIS.dat")),
                                       esperado(QStringLiteral("log_erro_sem_nota.dat"))));

    // Overwrites the packet with one that holds rows for entity 3 only. Its effect is that of no
    // statement, so the section gives just the justification text.
    pacoteDeLinhas(QStringLiteral("BG_ANEXO_12.XML"), {{3, 2, {1.0, 2.0, 3.0, {}, {}}}});
    EXPECT_EQ(gerador()->GERA_CONTAS_ANUAIS_XML(), kDocumento);
    EXPECT_EQ(secao(QStringLiteral("anexo12")),
              "\t<anexo12>\r\n\t\t<anexoJustificativa12>Informação Inexistente.</anexoJustificativa12>\r\n"
              "\t</anexo12>\r\n");
}

// The fields of the financial balance's two packets.
const QStringList kCamposA13{
    QStringLiteral("VL_RECORC_RECUR_ORDIN"),
    QStringLiteral("VL_RECORC_RECUR_VINC_EDU"),
    QStringLiteral("VL_RECORC_RECUR_VINC_SAU"),
    QStringLiteral("VL_RECORC_RECUR_VINC_RPPS"),
    QStringLiteral("VL_RECORC_RECUR_VINC_RGPS"),
    QStringLiteral("VL_RECORC_RECUR_VINC_SEG_SOC"),
    QStringLiteral("VL_RECORC_OUTRAS_DEST_RECUR"),
    QStringLiteral("VL_TRANSF_FINAN_EXEC_ORC"),
    QStringLiteral("VL_TRANSF_FINAN_IND_EXEC_ORC"),
    QStringLiteral("VL_TRANSF_FINAN_APORTES_RPPS"),
    QStringLiteral("VL_INSCRICAO_RPNP"),
    QStringLiteral("VL_INSCRICAO_RPP"),
    QStringLiteral("VL_DEPO_RESTIT_VINC"),
    QStringLiteral("VL_OUTROS_RECEB_EXTRAORC"),
    QStringLiteral("VL_SALDO_EX_ANT_CX_EQUI_CX"),
    QStringLiteral("VL_SALDO_EX_ANT_DP_REST_VINC"),
    QStringLiteral("VL_DESORC_RECUR_ORDIN"),
    QStringLiteral("VL_DESORC_RECUR_VINC_EDU"),
    QStringLiteral("VL_DESORC_RECUR_VINC_SAU"),
    QStringLiteral("VL_DESORC_RECUR_VINC_RPPS"),
    QStringLiteral("VL_DESORC_RECUR_VINC_RGPS"),
    QStringLiteral("VL_DESORC_RECUR_VINC_SEG_SOC"),
    QStringLiteral("VL_DESORC_OUTRAS_DEST_RECUR"),
    QStringLiteral("VL_PAGTO_RPNP"),
    QStringLiteral("VL_PAGTO_RPP"),
    QStringLiteral("VL_PAGTO_DEPO_RESTIT_VINC"),
    QStringLiteral("VL_OUTROS_PAGTO_EXTRAORC"),
    QStringLiteral("VL_SALDO_EX_ATU_CX_EQ_CX"),
    QStringLiteral("VL_SALDO_EX_ATU_DP_REST_VINC"),
};

// The financial balance: budget revenue adds the deduction rows to the
// ingress rows; another entity's rows are not read; of two rows with one
// key the first counts; amounts take two decimals without grouping.
TEST_F(ContasAnuaisTest, TheFinancialBalanceIsCopiedFromTheTwoLedgerPackets) {
    // Two revenue fields have 1000.0 in the ingress row and 50.0 in the deduction row, so both
    // must come to 1050.00. The amount 1234567.8 checks the missing grouping: 1234567.80.
    fluxosDeCaixa();
    nota(QStringLiteral("BL13"), 13);
    const QString seg = QStringLiteral("VL_RECORC_RECUR_VINC_SEG_SOC");
    const QString outras = QStringLiteral("VL_RECORC_OUTRAS_DEST_RECUR");
    pacoteChaveado(
        QStringLiteral("BF_ANEXO13_INGR.XML"), kCamposA13,
        {
            {0,
             10,
             1,
             {{seg, 1000.0}, {outras, 1000.0}, {QStringLiteral("VL_TRANSF_FINAN_EXEC_ORC"), 1234.5678}}},
            {0, 30, 1, {{seg, 50.0}, {outras, 50.0}}},
            {0, 10, 2, {{QStringLiteral("VL_INSCRICAO_RPNP"), 1234567.8}}},
            {1, 10, 1, {{seg, 9999.0}, {QStringLiteral("VL_INSCRICAO_RPP"), 9999.0}}},
        });
    // The first two rows have the same entity, kind and exercise, and 300.0 has to win over 999.0.
    // This is the opposite of the budget balance, where the last row of a line counts, so the two
    // readers cannot simply be merged.
    pacoteChaveado(QStringLiteral("BF_ANEXO13_DISP.XML"), kCamposA13,
                   {
                       {0, 20, 1, {{QStringLiteral("VL_DESORC_RECUR_ORDIN"), 300.0}}},
                       {0, 20, 1, {{QStringLiteral("VL_DESORC_RECUR_ORDIN"), 999.0}}},
                       {0, 20, 2, {{QStringLiteral("VL_DESORC_OUTRAS_DEST_RECUR"), 77.0}}},
                   });

    EXPECT_EQ(gerador()->GERA_CONTAS_ANUAIS_XML(), kDocumento);

    EXPECT_EQ(secao(QStringLiteral("anexo13")), test::readBytes(esperado(QStringLiteral("anexo13.xml"))));
    EXPECT_EQ(m_log.ERROS, 1);
}

// Without the outflow packet the section is its justification; with both
// packets but no row of the entity every amount is 0.00, and without a note
// every note reads 0 and the error is logged.
TEST_F(ContasAnuaisTest, TheFinancialBalanceNeedsBothPackets) {
    // Two runs in one test. The first has the inflow packet alone; the second adds the outflow
    // packet, with rows for entity 5 only, and turns the justification into a full section of
    // zeros.
    fluxosDeCaixa();
    pacoteChaveado(QStringLiteral("BF_ANEXO13_INGR.XML"), kCamposA13,
                   {{5, 10, 1, {{QStringLiteral("VL_INSCRICAO_RPP"), 1.0}}}});
    EXPECT_EQ(gerador()->GERA_CONTAS_ANUAIS_XML(), kDocumento);
    // The odd capitals of the text belong to the comparison, which is of bytes.
    EXPECT_EQ(secao(QStringLiteral("anexo13")),
              "\t<anexo13>\r\n\t\t<anexoJustificativa13>sEM DADOS PARA EXIBIR.</anexoJustificativa13>\r\n"
              "\t</anexo13>\r\n");
    EXPECT_EQ(m_log.ERROS, 1);

    pacoteChaveado(QStringLiteral("BF_ANEXO13_DISP.XML"), kCamposA13,
                   {{5, 20, 1, {{QStringLiteral("VL_PAGTO_RPP"), 1.0}}}});
    EXPECT_EQ(gerador()->GERA_CONTAS_ANUAIS_XML(), kDocumento);
    const QByteArray zerada = secao(QStringLiteral("anexo13"));
    // All 56 notes read 0 here, while in the budget balance a missing note reads 1. There are 84
    // zero amounts but only 82 end tags beginning with "valor", so at least two amounts sit in
    // elements with other names.
    EXPECT_EQ(zerada.count("numeroNota=\"0\""), 56);
    EXPECT_EQ(zerada.count(">0.00</"), 84);
    EXPECT_EQ(zerada.count("</valor"), 82);
    // The counter runs on from the first run: 1, plus quadro 12 again and the missing note, makes
    // 3.
    EXPECT_EQ(m_log.ERROS, 3);
}

// The cash flows: each statement line's two amounts under its elements,
// the last row of a line standing; line 33 carries only the previous
// exercise's amount; another entity's rows and unknown lines are nowhere;
// a missing line is 0.00.
TEST_F(ContasAnuaisTest, TheCashFlowsAreCopiedFromTheLedgerPacket) {
    // fluxosDeCaixa() is not used, because it would store a cash-flow packet of its own. Its other
    // parts are repeated here so that annexes 17 and 19 stay silent.
    dividaFlutuante({});
    mutacoes({{QStringLiteral("capitalSocialA19"), QStringLiteral("SaldoInicialExercAnt"), 1.0}});
    nota(QStringLiteral("BL18"), 18);
    pacoteDeLinhas(QStringLiteral("BG_ANEXO_18.XML"), {
                                                          {0, 36, {1234.5, 0.0, {}, {}, {}}},
                                                          {0, 33, {500.0, 400.0, {}, {}, {}}},
                                                          {0, 70, {1.0, 2.0, {}, {}, {}}},
                                                          {0, 70, {3.0, 4.0, {}, {}, {}}},
                                                          {0, 5, {-10.0, 1234567.891, {}, {}, {}}},
                                                          {1, 37, {9.0, 9.0, {}, {}, {}}},
                                                          {0, 200, {8.0, 8.0, {}, {}, {}}},
                                                      });

    EXPECT_EQ(gerador()->GERA_CONTAS_ANUAIS_XML(), kDocumento);

    EXPECT_EQ(secao(QStringLiteral("anexo18")), test::readBytes(esperado(QStringLiteral("anexo18.xml"))));
    EXPECT_TRUE(m_dialogs.texts().isEmpty());
}

// The changes in equity: the rows in the court's order whatever the
// packet's, a row the packet lacks written with zeros, a loss as 0.00.
TEST_F(ContasAnuaisTest, TheChangesInEquityAreCopiedFromTheAnnex19Packet) {
    // The cash-flow packet is left out, which explains the one dialog expected at the end. The
    // missing row reservaCapitalA19 must still be written, so the set of rows cannot come from the
    // packet.
    dividaFlutuante({});
    mutacoes({{QStringLiteral("capitalSocialA19"), QStringLiteral("SaldoInicialExercAnt"), 1234.5},
              {QStringLiteral("capitalSocialA19"), QStringLiteral("DividendosDistribuirAtual"), 0.125},
              {QStringLiteral("acoesTesourariaA19"), QStringLiteral("ResultadoExercAtual"), -50.0},
              {QStringLiteral("resultadosAcumuladosA19"), QStringLiteral("ResultadoExercAnt"), 300.0}},
             {QStringLiteral("reservaCapitalA19")});

    EXPECT_EQ(gerador()->GERA_CONTAS_ANUAIS_XML(), kDocumento);

    EXPECT_EQ(secao(QStringLiteral("anexo19")), test::readBytes(esperado(QStringLiteral("anexo19.xml"))));
    EXPECT_EQ(m_dialogs.texts(),
              QStringList{QStringLiteral("Justificativa do Anexo 18 foi gerado sem informações")});
}

// An annex 19 of zeros asks before going on: a No stops the run and leaves
// no document, not even the one of an earlier run; a Yes writes the zeros.
TEST_F(ContasAnuaisTest, AZeroedAnnex19AsksBeforeGoingOn) {
    const QString pergunta =
        QStringLiteral("Atenção, Anexo 19 foi gerado zerado, tem certeza que deseja prosseguir ?");
    // An empty list stores the packet with its eight rows, all zeros. That leads to the question;
    // without any packet there would be only a message.
    mutacoes({});
    escreve(kDocumento, "antigo");

    // The answer has to be given before the run, as the question comes up in the middle of it.
    m_dialogs.answer(ui::ModalResult::No);
    EXPECT_THROW(gerador()->GERA_CONTAS_ANUAIS_XML(), OperacaoAbortada);
    EXPECT_FALSE(QFile::exists(saida(kDocumento)));
    EXPECT_TRUE(m_dialogs.texts().contains(pergunta));
    // anexo19 is at index 15 of the section list, so 15 steps have been counted when the run
    // stops: one for each section before it and none for the annex itself.
    EXPECT_EQ(m_eventos.count(QStringLiteral("passo")), kSecoes.indexOf(QStringLiteral("anexo19")));

    // Drops the texts of the first run. Otherwise the second check for the question would be met
    // by the earlier one.
    m_dialogs.clear();
    m_dialogs.answer(ui::ModalResult::Yes);
    EXPECT_EQ(gerador()->GERA_CONTAS_ANUAIS_XML(), kDocumento);
    EXPECT_TRUE(m_dialogs.texts().contains(pergunta));
    const QByteArray zerada = secao(QStringLiteral("anexo19"));
    // Eight rows of 17 amounts make the 136, so none is missing and none is other than zero.
    EXPECT_EQ(zerada.count(">0.00</"), 136);
}

// The fields of the three packets of the changes in net assets.
constexpr const char16_t* kCamposAumentativas[] = {u"VPAImpostos",
                                                   u"VPATaxas",
                                                   u"VPAContribuicoesMelhoria",
                                                   u"VPAContribuicoesSociais",
                                                   u"VPAContribuiIntervDominioEcono",
                                                   u"VPAContribuiIluminacaoPublica",
                                                   u"VPAContribuiInteresseCategProfi",
                                                   u"VPAVendaMercadorias",
                                                   u"VPAVendaProdutos",
                                                   u"VPAExplorBensDireitPrestServic",
                                                   u"VPAJurosEncEmprestFinancConced",
                                                   u"VPAJurosEncargosMora",
                                                   u"VPAVariacoesMonetariasCambiais",
                                                   u"VPADescontosFinanceirosObtidos",
                                                   u"VPARemuDeposbancariosAplicFina",
                                                   u"VPAOutrasVariacoesPatAumenFina",
                                                   u"VPATransfRecebIntragovernament",
                                                   u"VPATransfRecebIntergovernament",
                                                   u"VPATransfRecebInstituicoesPriv",
                                                   u"VPATransfRecebInstitMultigover",
                                                   u"VPATransfRecebConsorciosPublic",
                                                   u"VPATransferenciasRecebidasExte",
                                                   u"VPAExecucaoOrcamentariaDelegad",
                                                   u"VPATransfRecebidaspessoasfisic",
                                                   u"VPAOutrasTransfDelegacoesReceb",
                                                   u"VPAReavaliacaoAtivos",
                                                   u"VPAGanhosAlienacao",
                                                   u"VPAGanhosIncorpAtivDescoNascim",
                                                   u"VPAGanhosDesincorporacaoPassiv",
                                                   u"VPAReversaoReducaoValorRecuper",
                                                   u"VPAvariacaoPatrAumentativaClas",
                                                   u"VPAResultadoPositivoParticipac",
                                                   u"VPAReversaoProvisoesAjustesPer",
                                                   u"VPADiversasVariacoesPatrAument"};
// The shortened and irregular spellings are the names the packet is created with. Completing a
// word would create a different field, so they must be left exactly as they are.
constexpr const char16_t* kCamposDiminutivas[] = {u"VPDRemumeracaoPessoal",
                                                  u"VPDEncargosPatronais",
                                                  u"VPDBeneficiosPessoal",
                                                  u"VPDOutrasPessoalEncargos",
                                                  u"VPDAposentadoriasReformas",
                                                  u"VPDPensoes",
                                                  u"VPDBeneficiosPrestacaoContinuad",
                                                  u"VPDBeneficiosEventuais",
                                                  u"VPDpoliticasPublicasTransfRenda",
                                                  u"VPDOutrosBenefPreviAssistenciai",
                                                  u"VPDUsoMaterialConsumo",
                                                  u"VPDServicos",
                                                  u"VPDDepreciAmortizacaoExaustao",
                                                  u"VPDJurosEncargEmpresFinanObtido",
                                                  u"VPDJurosEncargosMora",
                                                  u"VPDVariacoesMonetariasCambiais",
                                                  u"VPDDescontosFinanceirosConcedid",
                                                  u"VPDOutrasVariacPatrDiminuFinanc",
                                                  u"VPDTransfConcedidasIntragoverna",
                                                  u"VPDTransfConcedidasIntergoverna",
                                                  u"VPDTransfConcedidasInstituPriva",
                                                  u"VPDTransfConcedInstituMultigove",
                                                  u"VPDTransfConcedConsorciosPublic",
                                                  u"VPDTransferenciasConcedidasExte",
                                                  u"VPDExecucaoOrcamentariaDelegada",
                                                  u"VPDOutrasTransfDelegacoesConced",
                                                  u"VPDReavaliacaoReducaoValorRecup",
                                                  u"VPDPerdasAlienacao",
                                                  u"VPDPerdasInvoluntarias",
                                                  u"VPDIncorporacaoPassivos",
                                                  u"VPDDesincorporacaoAtivos",
                                                  u"VPDImpostosTaxasContribMelhoria",
                                                  u"VPDContribuicoes",
                                                  u"VPDCustosMercadoriasVendidas",
                                                  u"VPDCustosProdutosVendidos",
                                                  u"VPDCustosServicosPrestados",
                                                  u"VPDOutrasPremiacoes",
                                                  u"VPDOutrasResultadonegAtivoParti",
                                                  u"VPDOutrasIncentivos",
                                                  u"VPDOutrasSubvencoesEconomicas",
                                                  u"VPDOutrasParticipacoesContribui",
                                                  u"VPDOutrasConstituicaoProvisoes",
                                                  u"VPDDiversasVariacoesPatrDiminut"};
// With these 4 the three lists hold 34 + 43 + 4 = 81 fields, the base of the amount counts tested
// below.
constexpr const char16_t* kCamposQualitativas[] = {u"VPQIncorporacaoAtivo", u"VPQDesincorporacaoPassivo",
                                                   u"VPQIncorporacaoPassivo", u"VPQDesincorporacaoAtivo"};

// Turns a list of constants into the form that pacoteChaveado() takes. The span lets one function
// serve arrays of different lengths.
QStringList campos(std::span<const char16_t* const> nomes) {
    QStringList lista;
    for (const char16_t* nome : nomes)
        lista << QString::fromUtf16(nome);
    return lista;
}

// The changes in net assets: each line's amounts of the two exercises from
// its packet's rows of the entity 0; one note carries its own number.
TEST_F(ContasAnuaisTest, TheChangesInNetAssetsAreCopiedFromTheThreeLedgerPackets) {
    // Fills one or two fields per packet, among them VPAImpostos for both exercises with different
    // amounts, so a mix-up of the two would show. The row of entity 3 must not reach the section.
    fluxosDeCaixa();
    nota(QStringLiteral("BL15"), 15);
    pacoteChaveado(
        QStringLiteral("DVP_ANEXO15_AUMENT.XML"), campos(kCamposAumentativas),
        {{0,
          10,
          1,
          {{QStringLiteral("VPAImpostos"), 1234.5}, {QStringLiteral("VPAJurosEncEmprestFinancConced"), 7.0}}},
         {0, 10, 2, {{QStringLiteral("VPAImpostos"), 1000.0}}}});
    pacoteChaveado(QStringLiteral("DVP_ANEXO15_DIMINUT.XML"), campos(kCamposDiminutivas),
                   {{0, 20, 2, {{QStringLiteral("VPDDepreciAmortizacaoExaustao"), 1234567.8}}},
                    {3, 20, 1, {{QStringLiteral("VPDServicos"), 99.0}}}});
    pacoteChaveado(QStringLiteral("DVP_ANEXO15_QUALIT.XML"), campos(kCamposQualitativas),
                   {{0, 30, 1, {{QStringLiteral("VPQIncorporacaoAtivo"), 5.0}}}});

    EXPECT_EQ(gerador()->GERA_CONTAS_ANUAIS_XML(), kDocumento);

    EXPECT_EQ(secao(QStringLiteral("anexo15")), test::readBytes(esperado(QStringLiteral("anexo15.xml"))));
    EXPECT_EQ(m_log.ERROS, 1);
}

// Without the qualitative packet the section is empty; with it alone the
// other packets' amounts are 0.00.
TEST_F(ContasAnuaisTest, TheChangesInNetAssetsWithoutTheirPackets) {
    // Again two runs in one test. The qualitative packet alone decides whether the section has
    // content; the other two may be missing without stopping it.
    fluxosDeCaixa();
    nota(QStringLiteral("BL15"), 15);
    EXPECT_EQ(gerador()->GERA_CONTAS_ANUAIS_XML(), kDocumento);
    // Searched in the raw document, because secao() does not find an element that closes itself.
    EXPECT_NE(test::readBytes(saida(kDocumento)).indexOf("\t<anexo15/>\r\n"), -1);

    pacoteChaveado(QStringLiteral("DVP_ANEXO15_QUALIT.XML"), campos(kCamposQualitativas),
                   {{0, 30, 1, {{QStringLiteral("VPQIncorporacaoAtivo"), 5.0}}}});
    EXPECT_EQ(gerador()->GERA_CONTAS_ANUAIS_XML(), kDocumento);
    const QByteArray secao15 = secao(QStringLiteral("anexo15"));
    EXPECT_EQ(secao15.count("numeroNota="), 100);
    // There are 81 fields with two exercises each, hence 162 amounts: the 5.00 given above and 161
    // zeros.
    EXPECT_EQ(secao15.count(">0.00</"), 161);
    EXPECT_EQ(secao15.count(">5.00</"), 1);
    // One error per run, for quadro 12, added up over both runs. The missing packets themselves
    // are not logged.
    EXPECT_EQ(m_log.ERROS, 2);
}

// The floating debt: the processed commitments by their title in any case,
// the debt service summed per account prefix with no cancellation, a
// deposit written off whole paid by its write-off; other groups, titles and
// accounts are nowhere, and an empty selection leaves its block out.
TEST_F(ContasAnuaisTest, TheFloatingDebtIsCopiedAndSummedFromTheLedgerPacket) {
    // Stores an empty floating debt first, which the filled one then replaces.
    fluxosDeCaixa();
    const QString processados = QStringLiteral("Restos a Pagar - Processados");
    // Rows that count stand beside rows that must not. Of the accounts, 2125101 and 212510201
    // begin alike and open with 1000.10 + 2000.20 = 3000.30, while 2131 lies outside. Cauções has
    // a write-off of 100.0 equal to what was registered, so it counts as paid with 100.0 instead
    // of 80.0; Fianças, at 90.0 of 100.0, is the case that is not written off whole.
    dividaFlutuante({
        {1, processados, {}, {}, QStringLiteral("2022"), 10.0, 0.0, 5.0, 1.0, 0.0},
        {1, processados.toUpper(), {}, {}, QStringLiteral("2023"), 20.0, 0.0, 10.0, 0.0, 0.0},
        {2, QStringLiteral("Outro título"), {}, {}, QStringLiteral("2023"), 30.0, 0.0, 0.0, 0.0, 0.0},
        {3, {}, {}, QStringLiteral("2125101"), {}, 1000.10, 0.0, 0.0, 9.0, 0.0},
        {3, {}, {}, QStringLiteral("212510201"), {}, 2000.20, 5.0, 3.0, 9.0, 0.0},
        {3, {}, {}, QStringLiteral("2126101"), {}, 50.0, 0.0, 0.0, 0.0, 0.0},
        {3, {}, {}, QStringLiteral("2131"), {}, 77.0, 0.0, 0.0, 0.0, 0.0},
        {4, {}, QStringLiteral("Cauções"), {}, {}, 1.0, 100.0, 80.0, 0.0, 100.0},
        {4, {}, QStringLiteral("Fianças"), {}, {}, 0.0, 100.0, 80.0, 0.0, 90.0},
        {5, {}, QStringLiteral("Outro"), {}, {}, 66.0, 66.0, 66.0, 66.0, 66.0},
    });

    EXPECT_EQ(gerador()->GERA_CONTAS_ANUAIS_XML(), kDocumento);

    EXPECT_EQ(secao(QStringLiteral("anexo17")), test::readBytes(esperado(QStringLiteral("anexo17.xml"))));
    EXPECT_EQ(m_log.ERROS, 1); // quadro 12 has no programme
}

// Needs no fixture, since the function depends on nothing but its argument. 0.125 is exact in
// binary and thus a true tie, which has to round up to 0.13 and not to the even 0.12. A negative
// amount is replaced by zero and does not merely lose its sign.
TEST(ValorContasTest, AmountsHaveTwoDecimalsAPointAndNoSign) {
    const struct {
        double valor;
        const char* texto;
    } casos[] = {
        {1234.5, "1234.50"}, {0, "0.00"}, {-3, "0.00"}, {1234567.891, "1234567.89"}, {0.125, "0.13"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ValorContas(c.valor), QString::fromUtf8(c.texto)) << c.valor;
}

// The balance sheet's eight packets (tests/support/pacotes.h) and the
// source groups they name.
void balancoPatrimonial(TDM& dm) {
    test::PacotesBalancoPatrimonial(dm);
}

// Removes a stored packet by its name. A name that matches nothing deletes nothing and raises no
// error, so a misspelled one leaves the packet in place.
void apagaPacote(dataset::Connection& conexao, const QString& nome) {
    data::TFDQuery q(conexao);
    q.setSql(QStringLiteral("DELETE FROM XMLFORFILES WHERE NOMEARQUIVO = :N"));
    q.paramByName(u"N").setText(nome);
    q.execSql();
}

// The log's lines that name the balance sheet.
QStringList linhasBalanco(const QString& log) {
    // The log is written in Windows-1252, so it is decoded before the search; the ç of the heading
    // would not be matched in the raw bytes.
    QStringList linhas;
    for (const QString& linha : os::win1252::decode(test::readBytes(log)).split(QStringLiteral("\r\n")))
        if (linha.contains(QString::fromUtf8("Balanço Patrimonial")))
            linhas << linha;
    return linhas;
}

// The section is compared with the same stored file as in the tests that have note 14 alone. The
// second note with number 41 must therefore change nothing.
TEST_F(ContasAnuaisTest, TheBalanceSheetIsCopiedFromItsEightLedgerPackets) {
    balancoPatrimonial(*m_dm);
    nota(QStringLiteral("BL14"), 14);
    nota(QStringLiteral("BL14"), 41);

    EXPECT_EQ(gerador()->GERA_CONTAS_ANUAIS_XML(), kDocumento);

    EXPECT_EQ(secao(QStringLiteral("anexo14")), test::readBytes(esperado(QStringLiteral("anexo14.xml"))));
    EXPECT_EQ(linhasBalanco(saida(QStringLiteral("log_erro_CONTAS_ANUAIS.dat"))), QStringList());
    EXPECT_EQ(m_eventos, eventosDaExecucao());
}

TEST_F(ContasAnuaisTest, TheBalanceSheetWithoutOneOfItsPackets) {
    // The lambda is called on the spot, so completa can be const. It also stores the note once for
    // all the cases of the loop; the note is not repeated there.
    const QByteArray completa = [this] {
        balancoPatrimonial(*m_dm);
        nota(QStringLiteral("BL14"), 14);
        return test::readBytes(esperado(QStringLiteral("anexo14.xml")));
    }();
    const qsizetype fontes = completa.indexOf("\t\t\t<fontesRecursosA14>");
    // Joins what lies before the sources block to what begins with the end tag of the data, which
    // yields the expected section without sources and needs no second file.
    const QByteArray semFontes =
        completa.left(fontes) + completa.mid(completa.indexOf("\t\t</anexoDados14>"));
    const QByteArray justificativa = QStringLiteral("\t<anexo14>\r\n\t\t<anexoJustificativa14>Informação "
                                                    "Inexistente.</anexoJustificativa14>\r\n\t</anexo14>\r\n")
                                         .toUtf8();
    const QByteArray vazia = "\t<anexo14/>\r\n";
    // Three outcomes are possible. Without the net assets the section is a justification and
    // nothing is logged; without one of the four other parts it is empty, logged and takes no
    // step; without the sources only their block is missing, with a log entry and the full number
    // of steps.
    const struct {
        const char* falta;
        QByteArray secao;
        const char* campo; // of the one entry; none without an entry
        int passos;        // of the bar, against a complete run
    } casos[] = {
        {"BP_ANEXO14_PATLIQ.XML", justificativa, nullptr, 0},
        {"BP_ANEXO14_AC.XML", vazia, " Gerar o anexo 14 no módulo Diário!", -1},
        {"BP_ANEXO14_PNC.XML", vazia, " Gerar o anexo 14 no módulo Diário!", -1},
        {"BP_ANEXO14_BLOCOB.XML", vazia, " Gerar o anexo 14-B no módulo Diário!", -1},
        {"BP_ANEXO14_BLOCOC.XML", vazia, " Gerar o anexo 14-C no módulo Diário!", -1},
        {"BPC_ANEXO14_FONTES.XML", semFontes, " Gerar o anexo 14-C no módulo Diário!", 0},
    };
    // This is 26, so the cases with -1 expect 25 steps.
    const qsizetype passosCompletos = eventosDaExecucao().count(QStringLiteral("passo"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.falta);
        // Stores all the packets again on each pass, which brings back the one that the previous
        // pass deleted.
        balancoPatrimonial(*m_dm);
        apagaPacote(conexao(), QString::fromUtf8(c.falta));
        // The steps are counted for one run, so the events of the previous pass have to go.
        m_eventos.clear();

        EXPECT_EQ(gerador()->GERA_CONTAS_ANUAIS_XML(), kDocumento);

        const QByteArray documento = test::readBytes(saida(kDocumento));
        // Cuts from the start of anexo14 to the start of anexo15. Leaving out the closing bracket
        // lets the search find both the filled and the self-closing form, which secao() could not
        // do.
        const qsizetype de = documento.indexOf("\t<anexo14");
        const qsizetype ate = documento.indexOf("\t<anexo15");
        EXPECT_EQ(documento.mid(de, ate - de), c.secao);
        QStringList linhas = linhasBalanco(saida(QStringLiteral("log_erro_CONTAS_ANUAIS.dat")));
        // Entries about source complements come from the packets' content and not from the missing
        // one, so they are taken out before counting.
        linhas.removeIf([](const QString& l) { return l.contains(QStringLiteral("Complemento")); });
        if (c.campo) {
            // An ASSERT, because the next line reads the first entry and the list must not be
            // empty there.
            ASSERT_EQ(linhas.size(), 1) << linhas.join(u'\n').toStdString();
            EXPECT_TRUE(linhas[0].contains(QString::fromUtf8(c.campo))) << linhas[0].toStdString();
        } else {
            EXPECT_EQ(linhas, QStringList());
        }
        EXPECT_EQ(m_eventos.count(QStringLiteral("passo")), passosCompletos + c.passos);
        // Checked on each pass, as TearDown sees only the document of the last case.
        EXPECT_TRUE(test::validatesAgainstSchema(saida(kDocumento), kEsquema));
    }
}

TEST_F(ContasAnuaisTest, ASourceComplementThatIsNoWholeNumberIsWrittenAsTypedAndLogged) {
    balancoPatrimonial(*m_dm);
    nota(QStringLiteral("BL14"), 14);
    // Replaces the sources with a single one whose complement is 7.5. The code in the document is
    // 1501 followed by 07,5, with a decimal comma, while the log quotes the value as 7,5.
    test::PacoteFontes(
        *m_dm, QStringLiteral("BPC_ANEXO14_FONTES.XML"),
        {{0, QStringLiteral("1501"), 7.5, QStringLiteral("Complemento fracionado"), 0.0, 0.0}});

    EXPECT_EQ(gerador()->GERA_CONTAS_ANUAIS_XML(), kDocumento);

    EXPECT_TRUE(secao(QStringLiteral("anexo14")).contains("<codigoFonte>150107,5</codigoFonte>"));
    const QStringList linhas = linhasBalanco(saida(QStringLiteral("log_erro_CONTAS_ANUAIS.dat")));
    ASSERT_EQ(linhas.size(), 1) << linhas.join(u'\n').toStdString();
    EXPECT_TRUE(linhas[0].contains(QStringLiteral("1501")) && linhas[0].contains(QStringLiteral("\"7,5\"")))
        << linhas[0].toStdString();
    // The court refuses such a code; the schema says so too.
    EXPECT_FALSE(test::validatesAgainstSchema(saida(kDocumento), kEsquema));
    // TearDown would validate this document and fail the test, so it has to be gone by then.
    QFile::remove(saida(kDocumento));
}

// The run must fall back on a file in the data folder when the table lacks the packet. The file
// holds the very bytes taken from the table, so the section must come out the same as usual.
TEST_F(ContasAnuaisTest, ABalanceSheetPacketLeftInTheDataFolderIsTakenIn) {
    balancoPatrimonial(*m_dm);
    nota(QStringLiteral("BL14"), 14);
    // The current assets as a file the ledger module left beside the data.
    data::TFDQuery q(conexao());
    q.setSql(QStringLiteral("SELECT ARQUIVO FROM XMLFORFILES WHERE NOMEARQUIVO = 'BP_ANEXO14_AC.XML'"));
    q.open();
    // Read before the row is deleted below; in the reverse order there would be nothing left to
    // write to the file.
    const QByteArray pacote = q.fieldByName(u"ARQUIVO").asBytes();
    q.close();
    apagaPacote(conexao(), QStringLiteral("BP_ANEXO14_AC.XML"));
    QFile arquivo(RetornaCaminho(QStringLiteral("D")) + QStringLiteral("BP_ANEXO14_AC.XML"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(pacote);
    // Closed explicitly so that the content is on disk before the generator looks for it.
    arquivo.close();

    EXPECT_EQ(gerador()->GERA_CONTAS_ANUAIS_XML(), kDocumento);

    EXPECT_EQ(secao(QStringLiteral("anexo14")), test::readBytes(esperado(QStringLiteral("anexo14.xml"))));
}

TEST_F(ContasAnuaisTest, ABalanceSheetPacketWithoutAFieldStopsTheRunNamingBoth) {
    balancoPatrimonial(*m_dm);
    // Replaces the packet by one that has a row for the entity but only one of its fields. A field
    // missing from the packet is thus an error that stops the run, whereas a field without a value
    // is not.
    test::PacoteChaveado(*m_dm, QStringLiteral("BP_ANEXO14_ANC.XML"), {QStringLiteral("ANCRLPClientes")},
                         {{0, 20, 1, {}}});
    // A try block takes the place of EXPECT_THROW because the message is examined. It has to name
    // both the packet and the missing field, as the user needs the two to find the cause.
    try {
        gerador()->GERA_CONTAS_ANUAIS_XML();
        ADD_FAILURE() << "the run went on";
    } catch (const ErroGeracaoXml& e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("BP_ANEXO14_ANC.XML")))
            << e.mensagem().toStdString();
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("ANCRLPCreditosLongoPrazo")))
            << e.mensagem().toStdString();
    }
    EXPECT_FALSE(QFile::exists(saida(kDocumento)));
}

// A ledger entry: account, day, credit, debit, entry type, supplier.
struct Lancamento {
    // Account, credit and debit are used as stored; the entry type is text although it holds a
    // number. A null supplier becomes a null column, not an empty string.
    const char* balco;
    QDate data;
    double credi;
    double debit;
    const char* ie;
    const char* fornecedor;
};

// Writes the entries and, once for each account, its row in the chart of accounts. Accounts in
// foraDoPlano get entries but no chart row. The list of accounts already written lasts for this
// call only, so a second call with the same account would insert its chart row again.
void lancamentos(dataset::Connection& conexao, std::initializer_list<Lancamento> lista,
                 const QStringList& foraDoPlano) {
    QStringList contas;
    for (const Lancamento& l : lista) {
        insertRow(conexao, QStringLiteral("CONDIA_OXB"),
                  {{QStringLiteral("BALCO"), QString::fromUtf8(l.balco)},
                   {QStringLiteral("DATAE"), l.data},
                   {QStringLiteral("CREDI"), l.credi},
                   {QStringLiteral("DEBIT"), l.debit},
                   {QStringLiteral("IE"), QString::fromUtf8(l.ie)},
                   {QStringLiteral("FORN_IDENT"),
                    l.fornecedor ? QVariant(QString::fromUtf8(l.fornecedor)) : QVariant()}});
        const QString conta = QString::fromUtf8(l.balco);
        if (!contas.contains(conta) && !foraDoPlano.contains(conta)) {
            contas << conta;
            insertRow(conexao, QStringLiteral("CONPLA_OXB"),
                      {{QStringLiteral("BALCO"), conta},
                       {QStringLiteral("TITCO"), QStringLiteral("Conta ") + conta},
                       {QStringLiteral("TIPO"), QStringLiteral("A")}});
        }
    }
}

// The log's lines that name the obligations' section.
QStringList linhasAnexo16(const QString& log) {
    QStringList linhas;
    for (const QString& linha : os::win1252::decode(test::readBytes(log)).split(QStringLiteral("\r\n")))
        if (linha.contains(QStringLiteral("Anexo 16")))
            linhas << linha;
    return linhas;
}

// Accounts, types and days are chosen to mark the limits. The opening balance of 221410100 is
// 100.0 - 30.0 = 70.0 in credit, that of 221430101 is 5.0 in debit. Type 33 still counts, 34 and
// 40 do not. The entry of 2025 with 1000.0 on both sides must not be seen.
TEST_F(ContasAnuaisTest, TheObligationsAreSummedFromTheLedgerEntriesOf2024) {
    // The energy utility's CNPJ typed with its punctuation.
    m_installation.writeZuveraIni(QStringLiteral(
        "[ContasAnuais]\nFORN_IDENT_ENERGIA=11.222.333/0001-81\nFORN_IDENT_SANEAMENTO=44555666000172\n"));
    const QDate janeiro(2024, 1, 1);
    lancamentos(conexao(),
                {
                    // Three accounts of the social-security group; the first
                    // with every kind of entry: opening, issue, payment,
                    // cancellation, a cancelled credit, a type above 33 and
                    // the next exercise.
                    {"221410100", janeiro, 100.0, 30.0, "1", nullptr},
                    {"221410100", {2024, 3, 10}, 50.0, 0.0, "5", nullptr},
                    {"221410100", {2024, 4, 1}, 0.0, 20.0, "10", nullptr},
                    {"221410100", {2024, 5, 1}, 0.0, 15.0, "4", nullptr},
                    {"221410100", {2024, 6, 1}, 40.0, 40.0, "34", nullptr},
                    {"221410100", {2024, 7, 1}, 8.0, 0.0, "10", nullptr},
                    {"221410100", {2025, 1, 5}, 1000.0, 1000.0, "1", nullptr},
                    {"221410200", {2024, 2, 1}, 10.0, 0.0, "1", nullptr},
                    // In the INSS and the pension groups, without its chart
                    // row, with a debit opening balance.
                    {"221430101", janeiro, 0.0, 5.0, "1", nullptr},
                    {"221430101", {2024, 8, 1}, 12.34, 0.0, "2", nullptr},
                    // Listed with nothing to count.
                    {"221420201", {2024, 2, 2}, 99.0, 0.0, "40", nullptr},
                    {"224120000", {2024, 2, 3}, 2.0, 0.0, "33", nullptr},
                    {"224110100", {2024, 2, 3}, 1.5, 0.0, "1", nullptr},
                    {"222110101", {2024, 9, 9}, 0.0, 3.0, "1", nullptr},
                    {"221110301", {2024, 9, 9}, 4.0, 0.0, "1", nullptr},
                    {"223110101", {2024, 3, 3}, 300.0, 0.0, "1", "11222333000181"},
                    {"223110101", {2024, 3, 3}, 1.0, 0.0, "1", "99999999000199"},
                    {"221459900", {2024, 3, 3}, 7.0, 0.0, "1", nullptr},
                },
                {QStringLiteral("221430101")});

    EXPECT_EQ(gerador()->GERA_CONTAS_ANUAIS_XML(), kDocumento);

    EXPECT_EQ(secao(QStringLiteral("anexo16")), test::readBytes(esperado(QStringLiteral("anexo16.xml"))));
    const QStringList linhas = linhasAnexo16(saida(QStringLiteral("log_erro_CONTAS_ANUAIS.dat")));
    // The account without a chart row belongs to two groups and is reported once for each, hence
    // two lines for one missing row.
    ASSERT_EQ(linhas.size(), 2) << linhas.join(u'\n').toStdString();
    for (const QString& linha : linhas)
        EXPECT_TRUE(linha.contains(QStringLiteral("221430101")) &&
                    linha.contains(QStringLiteral("CONPLA_OXB")))
            << linha.toStdString();
}

TEST_F(ContasAnuaisTest, TheObligationsUpTo2023TakeTheirOlderAccounts) {
    // The exercise is held in two places, this global and the generator's own _Exercicio, and both
    // have to be changed. The destructor of the fixture resets the global.
    vExercicio = 2023;
    // Includes 221110300 next to 221110301. Which of the two is read depends on the exercise, and
    // the stored section for 2023 differs from the one for 2024.
    lancamentos(conexao(),
                {
                    {"221410200", {2023, 5, 1}, 10.0, 0.0, "1", nullptr},
                    {"221110301", {2023, 6, 1}, 4.0, 0.0, "1", nullptr},
                    {"221110300", {2023, 4, 4}, 5.0, 0.0, "1", nullptr},
                    {"223110101", {2023, 3, 3}, 300.0, 0.0, "1", "11222333000181"},
                },
                {});
    auto g = gerador();
    g->_Exercicio = QStringLiteral("2023");

    EXPECT_EQ(g->GERA_CONTAS_ANUAIS_XML(), kDocumento);

    EXPECT_EQ(secao(QStringLiteral("anexo16")),
              test::readBytes(esperado(QStringLiteral("anexo16_2023.xml"))));
    EXPECT_EQ(linhasAnexo16(saida(QStringLiteral("log_erro_CONTAS_ANUAIS.dat"))), QStringList());
}

TEST_F(ContasAnuaisTest, AnUtilityNotNamedByACnpjWritesItsZeroRowAndSaysWhichSettingToFill) {
    // The ledger does contain 300.0 for the energy supplier. Whether this amount appears therefore
    // depends on the setting alone.
    lancamentos(conexao(), {{"223110101", {2024, 3, 3}, 300.0, 0.0, "1", "11222333000181"}}, {});
    // An empty setting asks for the CNPJ to be supplied; a filled one that is not a CNPJ gets
    // another text. The last value has 13 digits, one fewer than a CNPJ has.
    const struct {
        const char* energia;
        const char* texto;
    } casos[] = {
        {"", "Informe o CNPJ do fornecedor em FORN_IDENT_ENERGIA"},
        {"11222333000181' OR '1'='1", "O CNPJ do fornecedor em FORN_IDENT_ENERGIA"},
        {"1122233300018", "O CNPJ do fornecedor em FORN_IDENT_ENERGIA"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.energia);
        // The settings file is written anew on each pass, and the sanitation supplier stays valid
        // so that only the energy setting can cause an entry.
        m_installation.writeZuveraIni(QStringLiteral("[ContasAnuais]\nFORN_IDENT_ENERGIA=") +
                                      QString::fromUtf8(c.energia) +
                                      QStringLiteral("\nFORN_IDENT_SANEAMENTO=44555666000172\n"));

        EXPECT_EQ(gerador()->GERA_CONTAS_ANUAIS_XML(), kDocumento);

        const QByteArray secao16 = secao(QStringLiteral("anexo16"));
        EXPECT_EQ(secao16.count("<obrigacaoEnergiaA16>"), 1);
        // The amount must not be assigned to the utility on a guess. The row is still written
        // once, as the count above shows, but without the 300.00.
        EXPECT_FALSE(secao16.contains("300.00"));
        const QStringList linhas = linhasAnexo16(saida(QStringLiteral("log_erro_CONTAS_ANUAIS.dat")));
        ASSERT_EQ(linhas.size(), 1) << linhas.join(u'\n').toStdString();
        EXPECT_TRUE(test::validatesAgainstSchema(saida(kDocumento), kEsquema));
        // Besides the name of the setting the entry must give its section, so that the user knows
        // where in the file to put it.
        EXPECT_TRUE(linhas[0].contains(QString::fromUtf8(c.texto)) &&
                    linhas[0].contains(QStringLiteral("[ContasAnuais]")))
            << linhas[0].toStdString();
    }
}

TEST_F(ContasAnuaisTest, AManagingOfficersCpfTheCourtWouldRefuseIsLoggedAndWrittenAsStored) {
    // The second CPF has eleven digits but wrong check digits, 01 where 123456789 requires 09. The
    // third lacks a digit. In both the punctuation is removed in the document, but the digits stay
    // as they are.
    const struct {
        const char* cpf;
        const char* erro;
        const char* escrito;
    } casos[] = {
        {"", "Campo Vazio", ""},
        {"123.456.789-01", "Informação do Registro Inválida", "12345678901"},
        {"123.456.789-0", "Informação do Registro Inválida", "1234567890"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cpf);
        // Changes the one entity row for each pass, so no case depends on the one before.
        data::TFDQuery q(conexao());
        q.setSql(QStringLiteral("UPDATE TABEMPRESA SET CPF_ADMIN1 = :CPF"));
        q.paramByName(u"CPF").setText(QString::fromUtf8(c.cpf));
        q.execSql();

        EXPECT_EQ(gerador()->GERA_CONTAS_ANUAIS_XML(), kDocumento);

        EXPECT_TRUE(test::readBytes(saida(kDocumento))
                        .contains("<cpfGestor>" + QByteArray(c.escrito) + "</cpfGestor>"));
        QStringList linhas;
        // Only entries that name the CPF column are kept, because the run logs other things as
        // well, such as the missing packets.
        for (const QString& linha :
             os::win1252::decode(test::readBytes(saida(QStringLiteral("log_erro_CONTAS_ANUAIS.dat"))))
                 .split(QStringLiteral("\r\n")))
            if (linha.contains(QStringLiteral("CPF_ADMIN1")))
                linhas << linha;
        ASSERT_EQ(linhas.size(), 1);
        EXPECT_TRUE(linhas[0].contains(QString::fromUtf8(c.erro))) << linhas[0].toStdString();
        // Neither an empty nor a ten-digit CPF is one the schema takes.
        if (QByteArray(c.escrito).size() != 11) {
            EXPECT_FALSE(test::validatesAgainstSchema(saida(kDocumento), kEsquema));
        }
    }
    // The last case leaves a document with a ten-digit CPF, which TearDown would reject.
    QFile::remove(saida(kDocumento));
}

} // namespace
} // namespace zuvera::xml
