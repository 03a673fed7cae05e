/*
 * Runs the queries of Quadros 11, 12 and 13 against a test database and checks the result columns,
 * the workbook each writes and the report each shows. The fixture inserts the rows that the
 * quadros look up; the tests add processes, commitments, contracts or registered prices and call
 * Abre with a first day, a last day and a list of entities. Imprimir takes the same three texts
 * and produces what the _Excel and _PDF flags ask for. Recorders stand in for message boxes and
 * the report service, so both can be inspected afterwards.
 */
#include "platform/report/report_service.h"
#include "platform/ui/dialog_recorder.h"
#include "platform/workbook/xlsx_reader.h"
#include "resolucao/ata.h"
#include "resolucao/caixas_fixture.h"
#include "resolucao/contrato.h"
#include "resolucao/processos_lic.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>

// Quadros 11 to 13: procurement processes, contracts and price
// registration minutes, on the procurement tables of one modality.
namespace zuvera::resolucao {
namespace {

using Valores = std::vector<std::pair<QString, QVariant>>;

class LicitacoesTest : public ::testing::Test {
protected:
    // Inserts one entity, one modality with a year record for each of entities 1 and 2, and three
    // creditors of entity 1. PK_MODLICANO equals the entity number, which lets processo() pass the
    // entity as FK_MODLICANO.
    LicitacoesTest() {
        linha("CADCLI", {{"EMPRESA", 1}, {"MEXER", "2024"}, {"CLNT1", "PREFEITURA DE SERRA AZUL"}});
        linha("MODLIC", {{"CODMOD", 1}, {"PK_MODLIC", 1}, {"DESCMODLEI", "PREGÃO ELETRÔNICO"}});
        for (int db : {1, 2})
            linha("MODLICANO",
                  {{"PK_MODLICANO", db}, {"FK_MODLIC", 1}, {"CODMOD", 1}, {"ANOMOD", 2024}, {"DB", db}});
        for (int codif : {1, 2, 3}) {
            const QString nome = QStringList{"ALFA LTDA", "BETA S/A", "GAMA ME"}.at(codif - 1);
            linha("DESFOR", {{"CODIF", codif},
                             {"PK_DESFOR", codif},
                             {"DB", 1},
                             {"NOME", nome},
                             {"NOMEFOR", nome},
                             {"INSMF", QStringLiteral("0000000000000%1").arg(codif)}});
        }
    }

    void linha(const char* tabela, const Valores& valores) {
        test::insertRow(m_conexao, QString::fromLatin1(tabela), valores);
    }

    // A process with its procedure record (NLICITACAO = NUMLIC * 10).
    void processo(int numlic, int empresa, const QDateTime& abertura, const Valores& outros = {}) {
        Valores v{{"NUMLIC", numlic},
                  {"PK_CADLIC", numlic},
                  {"EMPRESA", empresa},
                  {"DB", empresa},
                  {"FK_MODLICANO", empresa},
                  {"CODMOD", 1},
                  {"ANOMOD", 2024},
                  {"NUMPRO", 45},
                  {"PROCESSO", "12"},
                  {"PROCESSO_ANO", "2024"},
                  {"PROCLIC", "000045/24"},
                  {"DATAE", abertura},
                  {"COMP", "3"},
                  {"DISCR", "MATERIAL DE LIMPEZA"},
                  {"DISCR7", "MENOR PREÇO"},
                  {"VALOR", 1234.56}};
        // A column named in outros replaces the default and a new one is appended, so no column is
        // inserted twice: COMP "9" takes the place of "3", while REGISTROPRECO is added at the
        // end. A null QVariant empties a default column.
        for (const auto& [coluna, valor] : outros) {
            auto it = std::find_if(v.begin(), v.end(), [&](const auto& p) { return p.first == coluna; });
            if (it != v.end())
                it->second = valor;
            else
                v.emplace_back(coluna, valor);
        }
        linha("CADLIC", v);
        // Process 1 becomes procedure 10. The tests' commitments and contracts carry 10 in NUMLIC,
        // whereas bidders and registered prices carry the process number itself, so a join that
        // mixes the two numbers finds no match.
        linha("CADLICITACAO",
              {{"NLICITACAO", numlic * 10}, {"FK_CADLIC", numlic}, {"NUMLIC", numlic}, {"DB", empresa}});
    }

    // Holds pointers to fixture members, so a module built from it must not outlive the fixture;
    // the modules here are locals of the test bodies.
    ContextoModulo contexto() {
        ContextoModulo c;
        c._Conexao = &m_conexao;
        c._Exercicio = QStringLiteral("2024");
        c.relatorios = &m_relatorios;
        return c;
    }

    // Reads one field over the whole result as text. It rewinds first, so calls can follow one
    // another on the same query, and it leaves the cursor at the end.
    static QStringList coluna(report::TableRowSource& linhas, const QString& campo) {
        QStringList valores;
        for (linhas.first(); !linhas.eof(); linhas.next())
            valores << TextoValor(linhas.value(campo), RegraValor::Texto);
        return valores;
    }

    // Declared before the connection, which is built from its parameters. Members are destroyed in
    // reverse order, so the connection goes first.
    test::TestDatabase m_banco;
    dataset::Connection m_conexao{m_banco.params()};
    report::RecordingReportService m_relatorios;
    ui::DialogRecorder m_dialogos;
    QTemporaryDir m_pasta;
};

TEST_F(LicitacoesTest, Quadro11ListsEveryMomentOfTheLastDayAndOneLinePerCommitmentOfTheEntity) {
    // Process 1 opens at 23:30 on the last day and process 2 at midnight right after it. An end
    // date compared as 31/12 at 00:00 would lose the first, and one that includes the next
    // midnight would bring in the second.
    processo(1, 1, QDateTime(QDate(2024, 12, 31), QTime(23, 30)), {{"VALOR1", QVariant()}, {"COMP", "9"}});
    processo(2, 1, QDateTime(QDate(2025, 1, 1), QTime(0, 0)));
    processo(3, 2, QDateTime(QDate(2024, 6, 1), QTime(0, 0)), {{"COMP", "2"}});
    // Two commitments of entity 1, one of entity 2 from a procedure of the same number.
    linha("DESPES", {{"PKEMP", 1},
                     {"NEMPG", 501},
                     {"NUMLIC", 10},
                     {"DB", 1},
                     {"FK_DESFOR", 1},
                     {"DATAE", QDate(2024, 12, 31)}});
    linha("DESPES", {{"PKEMP", 2}, {"NEMPG", 502}, {"NUMLIC", 10}, {"DB", 1}, {"FK_DESFOR", 2}});
    // Same procedure number 10 as the two above but DB 2, so the entity is what keeps 903 out of
    // entity 1's lines. Entity 2's own process has procedure 30, hence no commitment.
    linha("DESPES", {{"PKEMP", 3}, {"NEMPG", 903}, {"NUMLIC", 10}, {"DB", 2}, {"FK_DESFOR", 3}});
    // The bidders of the last session only.
    for (int sessao : {1, 2})
        linha("CADLIC_SESSAO", {{"FK_CADLIC", 1}, {"SESSAO", sessao}});
    // Creditor 3 bid in session 1 alone; session 2 has creditors 1 and 2, so GAMA ME must be
    // missing from the bidders.
    linha("PROLICS", {{"NUMLIC", 1}, {"SESSAO", 1}, {"CODIF", 3}, {"DB", 1}});
    linha("PROLICS", {{"NUMLIC", 1}, {"SESSAO", 2}, {"CODIF", 1}, {"DB", 1}});
    linha("PROLICS", {{"NUMLIC", 1}, {"SESSAO", 2}, {"CODIF", 2}, {"DB", 1}});

    TdmProcessoLic q(contexto());
    q.Abre(QStringLiteral("01.01.2024"), QStringLiteral("31.12.2024"), QStringLiteral("1"));
    EXPECT_EQ(coluna(q.cds(), QStringLiteral("NUMERO_NOTA_EMP")), (QStringList{"501", "502"}));
    EXPECT_EQ(coluna(q.cds(), QStringLiteral("NOME_VENCEDORLIC")), (QStringList{"ALFA LTDA", "BETA S/A"}));
    EXPECT_EQ(coluna(q.cds(), QStringLiteral("DTABERTURA_LIC")).first(),
              QStringLiteral("31/12/2024 23:30:00"));
    // SITUACAO varies with COMP: "9" gives an empty text here, "2" gives EM ANDAMENTO below, and
    // "3" gives CONCLUIDA in the workbook test.
    EXPECT_EQ(coluna(q.cds(), QStringLiteral("SITUACAO")).first(), QString());
    // The names come joined by commas in an order the test does not rely on, so they are compared
    // as a set.
    const QStringList participantes =
        coluna(q.cds(), QStringLiteral("NOME_PARTICIPANTES")).first().split(',');
    EXPECT_EQ(QSet<QString>(participantes.begin(), participantes.end()),
              (QSet<QString>{"ALFA LTDA", "BETA S/A"}));

    // Entity 2's process has no commitment of its own: one line, empty commitment columns.
    q.Abre(QStringLiteral("01.01.2024"), QStringLiteral("31.12.2024"), QStringLiteral("2"));
    EXPECT_EQ(coluna(q.cds(), QStringLiteral("NUMERO_NOTA_EMP")), QStringList{QString()});
    EXPECT_EQ(coluna(q.cds(), QStringLiteral("SITUACAO")), QStringList{QStringLiteral("EM ANDAMENTO")});

    q.Abre(QStringLiteral("01.01.2025"), QStringLiteral("31.01.2025"), QStringLiteral("1,2"));
    // An opening at midnight prints as a bare date, unlike the 23:30 one above. Both entities are
    // asked for, but just process 2 falls in January 2025.
    EXPECT_EQ(coluna(q.cds(), QStringLiteral("DTABERTURA_LIC")), QStringList{QStringLiteral("01/01/2025")});
}

TEST_F(LicitacoesTest, Quadro11WritesItsWorkbookAndReport) {
    processo(1, 1, QDateTime(QDate(2024, 3, 1), QTime(9, 0)), {{"VALOR1", QVariant()}});
    // Process number and year are null here, so A5 is expected empty, yet the row is still listed
    // with its date in C5.
    processo(2, 1, QDateTime(QDate(2024, 3, 2), QTime(0, 0)),
             {{"NUMPRO", QVariant()},
              {"ANOMOD", QVariant()},
              {"PROCESSO", QVariant()},
              {"PROCESSO_ANO", QVariant()},
              {"FK_MODLICANO", 1},
              {"PROCLIC", "000046/24"}});
    TdmProcessoLic q(contexto());
    // The flags choose the output and _Local is the folder for the workbook, so they are set
    // before Imprimir runs. The one message expected is about the workbook, as the report goes to
    // the recorder.
    q._Excel = true;
    q._PDF = true;
    q._Local = m_pasta.path();
    q.Imprimir(QStringLiteral("01.01.2024"), QStringLiteral("31.12.2024"), QStringLiteral("1"));
    EXPECT_EQ(m_dialogos.texts(),
              QStringList{
                  QStringLiteral(
                      "Arquivo Excel exportado com sucesso!\nArquivo ProcessosLicitatorios.xlsx salvo em ") +
                  QDir::toNativeSeparators(m_pasta.path()) + u'.'});

    const auto livro = workbook::readXlsx(m_pasta.filePath(QStringLiteral("ProcessosLicitatorios.xlsx")));
    ASSERT_EQ(livro.sheetNames(), QStringList{QStringLiteral("PROCESSOS LICITATÓRIOS")});
    const auto& aba = livro.sheets.first();
    EXPECT_EQ(aba.cell("A1").text, TdmProcessoLic::kTitulo);
    // The title ends in a space and A1 above must hold it, so neither writing nor reading the
    // workbook may trim texts.
    EXPECT_TRUE(TdmProcessoLic::kTitulo.endsWith(QLatin1Char(' ')));
    EXPECT_EQ(aba.cell("A3").text, QStringLiteral("Nº DO PROCESSO \nADMINISTRATIVO"));
    EXPECT_EQ(aba.cell("I3").text, QStringLiteral("NOME DOS \nPARTICIPANTES"));
    EXPECT_EQ(aba.cell("Q3").text,
              QStringLiteral("CONTRATO DECORRENTE \nDA LICITAÇÃO / DATA \nDE CELEBRAÇÃO"));
    EXPECT_EQ(aba.cell("A4").text, QStringLiteral("12/2024"));
    // NUMPRO 45 is padded to six digits and joined to ANOMOD 2024, giving 000045/2024; the report
    // below shows 000045/24, the text stored in PROCLIC.
    EXPECT_EQ(aba.cell("B4").text, QStringLiteral("000045/2024"));
    EXPECT_EQ(aba.cell("C4").text, QStringLiteral("01/03/2024 09:00:00"));
    EXPECT_EQ(aba.cell("H4").text, QStringLiteral("1.234,56"));
    EXPECT_EQ(aba.cell("L4").text, QStringLiteral("0,00"));
    EXPECT_EQ(aba.cell("M4").text, QStringLiteral("CONCLUIDA"));
    EXPECT_EQ(aba.cell("A5").text, QString());
    EXPECT_EQ(aba.cell("C5").text, QStringLiteral("02/03/2024"));
    // "@" is the spreadsheet's text format, which keeps values like 12/2024 from being taken for
    // dates or numbers.
    for (const char* ref : {"A4", "Q4", "Q5"})
        EXPECT_EQ(livro.numberFormats.value(aba.cell(QLatin1String(ref)).styleIndex), QStringLiteral("@"))
            << ref;
    EXPECT_TRUE(livro.boldStyles.value(aba.cell("Q1").styleIndex));

    ASSERT_EQ(m_relatorios.shown.size(), 1);
    const auto& rel = m_relatorios.shown.first().report;
    EXPECT_EQ(rel.page.orientation, report::Orientation::Landscape);
    const QStringList textos = rel.pageTexts(0);
    for (const char* t :
         {"QUADRO 11", "PREFEITURA DE SERRA AZUL", "Licitante Vencedor", "000045/24", "1.234,56"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t;
}

TEST_F(LicitacoesTest, Quadro12ListsContractsWhoseValidityOverlapsThePeriodWithTheirAmendments) {
    processo(1, 1, QDateTime(QDate(2023, 1, 10), QTime(0, 0)));
    // NUMLIC 10 ties the contract to the procedure of process 1, from which its modality and
    // object come. The validity dates decide whether it is listed, and codif may name a creditor
    // that does not exist.
    const auto contrato = [&](int pk, const char* numero, const QDate& inicio, const QDate& fim, int codif) {
        linha("CONTRATOS", {{"PK_CONTRATOS", pk},
                            {"EMPRESA", 1},
                            {"DB", 1},
                            {"CONTRATONUM", numero},
                            {"VIGENI", inicio},
                            {"VIGENF", fim},
                            {"VALCON", 1500.5},
                            {"CODIF", codif},
                            {"NUMLIC", 10},
                            {"DTASSI", inicio}});
    };
    contrato(1, "001/2023", QDate(2023, 3, 1), QDate(2024, 2, 28), 1);   // ends in 2024
    contrato(2, "002/2024", QDate(2024, 11, 1), QDate(2025, 10, 31), 2); // starts in 2024
    contrato(3, "003/2022", QDate(2022, 1, 1), QDate(2026, 12, 31), 9);  // spans 2024; no creditor row
    contrato(4, "004/2022", QDate(2022, 1, 1), QDate(2022, 12, 31), 1);  // outside
    // Inserted as 02, 01, 00 so that the expected order has to come from the query. Amendment 00
    // ended on 01/02/2023 and falls outside 2024, even though its contract is listed.
    linha("CONTRATOSADITAMENTO", {{"FK_CONTRATOS", 1},
                                  {"TERMO", "02"},
                                  {"VALOR", 1500.5},
                                  {"DATAABERTURA", QDate(2024, 1, 1)},
                                  {"DATAENCERRAMENTO", QDate(2024, 2, 28)}});
    linha("CONTRATOSADITAMENTO", {{"FK_CONTRATOS", 1},
                                  {"TERMO", "01"},
                                  {"VALOR", 200},
                                  {"DATAABERTURA", QDate(2023, 6, 1)},
                                  {"DATAENCERRAMENTO", QDate(2024, 1, 31)}});
    linha("CONTRATOSADITAMENTO", {{"FK_CONTRATOS", 1},
                                  {"TERMO", "00"},
                                  {"VALOR", 1},
                                  {"DATAABERTURA", QDate(2023, 1, 1)},
                                  {"DATAENCERRAMENTO", QDate(2023, 2, 1)}});

    TdmContrato q(contexto());
    q.Abre(QStringLiteral("01.01.2024"), QStringLiteral("31.12.2024"), QStringLiteral("1"));
    // Contract 001/2023 takes three lines: its own, with an empty NUMERO_ADITIVO and sorted first,
    // and those of amendments 01 and 02.
    EXPECT_EQ(coluna(q.cds(), QStringLiteral("CODIGO")),
              (QStringList{"001/2023", "001/2023", "001/2023", "002/2024", "003/2022"}));
    EXPECT_EQ(coluna(q.cds(), QStringLiteral("NUMERO_ADITIVO")), (QStringList{"", "01", "02", "", ""}));
    EXPECT_EQ(coluna(q.cds(), QStringLiteral("NOME_CONTRATADO")).last(), QString());
    EXPECT_TRUE(q.sqlExecutado().endsWith(
        QStringLiteral("WHERE 1 = 1 \nand ( (EMPRESA=1) ) order by CODIGO, NUMERO_ADITIVO, FONTE, ATA_RP ")));
    // sql_original stays as projected after Abre has added the entity filter and the order, so a
    // later call can start from it instead of piling up conditions.
    EXPECT_EQ(q.sql_original, TdmContrato::sqlProjetado());

    // The contract's own start falls in 2023; a month inside its validity lists it too.
    q.Abre(QStringLiteral("01.06.2023"), QStringLiteral("30.06.2023"), QStringLiteral("1"));
    // In June 2023 amendment 01, which starts on the 1st, applies and 02 does not yet, so 001/2023
    // takes two lines and 003/2022 one.
    EXPECT_EQ(coluna(q.cds(), QStringLiteral("CODIGO")), (QStringList{"001/2023", "001/2023", "003/2022"}));
    q.Abre(QStringLiteral("01.01.2024"), QStringLiteral("31.12.2024"), QStringLiteral("2"));
    EXPECT_TRUE(q.cds().isEmpty());

    q._Excel = true;
    // The folder ends in a slash here and has none in the Quadro 11 test; the file must land in
    // the folder either way.
    q._Local = m_pasta.path() + QLatin1Char('/');
    q.Imprimir(QStringLiteral("01.01.2024"), QStringLiteral("31.12.2024"), QStringLiteral("1"));
    EXPECT_TRUE(m_relatorios.shown.isEmpty());
    const auto livro = workbook::readXlsx(m_pasta.filePath(QStringLiteral("Contrato.xlsx")));
    const auto& aba = livro.sheets.first();
    EXPECT_EQ(aba.name, QStringLiteral("CONTRATOS"));
    EXPECT_EQ(aba.cell("A1").text, QStringLiteral("RELAÇÃO DE CONTRATOS VIGENTES NO EXERCÍCIO"));
    EXPECT_EQ(aba.cell("K4").text, QStringLiteral("1.500,50"));
    EXPECT_EQ(aba.cell("S4").text, QString());
    // Row 6 is amendment 02, the third line. Its value is written as plain 1500,5 while the
    // contract's own value in K4 reads 1.500,50. Row 4 is the contract's own line, so S4 is empty.
    EXPECT_EQ(aba.cell("S6").text, QStringLiteral("1500,5"));
    EXPECT_EQ(aba.cell("R6").text, QStringLiteral("MATERIAL DE LIMPEZA"));
    EXPECT_EQ(aba.cell("U4").text, QStringLiteral("0,00"));
    EXPECT_EQ(livro.numberFormats.value(aba.cell("X4").styleIndex), QStringLiteral("@"));

    q._Excel = false;
    q._PDF = true;
    q.Imprimir(QStringLiteral("01.01.2024"), QStringLiteral("31.12.2024"), QStringLiteral("1"));
    ASSERT_EQ(m_relatorios.shown.size(), 1);
    const QStringList textos = m_relatorios.shown.first().report.pageTexts(0);
    for (const char* t : {"QUADRO 12", "Múmero", "Termos Aditivos", "Execução da Despesa", "001/2023",
                          "1.500,50", "PREGÃO ELETRÔNICO"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t;
}

// On paper every caption of Quadros 11 and 12 fits its box.
TEST_F(LicitacoesTest, Quadros11And12PrintEveryCaptionWithinItsBox) {
    processo(1, 1, QDateTime(QDate(2024, 3, 1), QTime(9, 0)));
    linha("CONTRATOS", {{"PK_CONTRATOS", 1},
                        {"EMPRESA", 1},
                        {"DB", 1},
                        {"CONTRATONUM", "001/2024"},
                        {"VIGENI", QDate(2024, 1, 1)},
                        {"VIGENF", QDate(2024, 12, 31)},
                        {"VALCON", 1500.5},
                        {"CODIF", 1},
                        {"NUMLIC", 10}});
    TdmProcessoLic q11(contexto());
    TdmContrato q12(contexto());
    // Pairs each caption with a call, because the two modules have different types while the
    // checks in the loop are the same.
    const std::pair<const char*, std::function<void()>> quadros[] = {
        {"QUADRO 11",
         [&] {
             q11._PDF = true;
             q11.Imprimir(QStringLiteral("01.01.2024"), QStringLiteral("31.12.2024"), QStringLiteral("1"));
         }},
        {"QUADRO 12",
         [&] {
             q12._PDF = true;
             q12.Imprimir(QStringLiteral("01.01.2024"), QStringLiteral("31.12.2024"), QStringLiteral("1"));
         }},
    };
    for (const auto& [quadro, imprime] : quadros) {
        SCOPED_TRACE(quadro);
        m_relatorios.shown.clear();
        imprime();
        ASSERT_EQ(m_relatorios.shown.size(), 1);
        const report::RenderedReport& rel = m_relatorios.shown.first().report;
        ASSERT_TRUE(rel.pageTexts(0).contains(QLatin1String(quadro)));
        // Looks at page header texts alone; comparing with an empty list makes a failure print the
        // captions that do not fit.
        EXPECT_EQ(teste::TextosQueNaoCabem(rel, {report::Primitive::Origin::PageHeader}), QStringList());
    }
}

TEST_F(LicitacoesTest, Quadro13ListsAMinuteWhileItsEndOrTheYearBeforeFallsInThePeriod) {
    processo(1, 1, QDateTime(QDate(2024, 1, 10), QTime(0, 0)),
             {{"REGISTROPRECO", "S"}, {"CONTROLE_ATA_RP", "ATA 7/2024"}});
    linha("REGPRECO", {{"NUMLIC", 1},
                       {"DB", 1},
                       {"CODIF", 1},
                       {"STATUS", "C"},
                       {"SUBEM", 1},
                       {"DTPRAZO", QDateTime(QDate(2025, 3, 15), QTime(17, 0))}});
    // Same process and deadline day, but STATUS "D" for creditor 2: this row must not add a line,
    // so BETA S/A does not appear among the registered companies.
    linha("REGPRECO", {{"NUMLIC", 1},
                       {"DB", 1},
                       {"CODIF", 2},
                       {"STATUS", "D"},
                       {"SUBEM", 1},
                       {"DTPRAZO", QDateTime(QDate(2025, 3, 15), QTime(0, 0))}});
    TdmAta q(contexto());
    // The minute ends on 15/03/2025, and one year before is 15/03/2024, so 2024 and 2025 list it
    // and 2026 does not. The last period ends on the very day of the deadline, whose 17:00 still
    // counts.
    for (const auto& [inicio, fim, linhas] :
         {std::tuple{"01.01.2024", "31.12.2024", 1}, std::tuple{"01.01.2025", "31.12.2025", 1},
          std::tuple{"01.01.2026", "31.12.2026", 0}, std::tuple{"01.01.2025", "15.03.2025", 1}}) {
        q.Abre(QLatin1String(inicio), QLatin1String(fim), QStringLiteral("1"));
        int n = 0;
        for (q.cds().first(); !q.cds().eof(); q.cds().next())
            ++n;
        EXPECT_EQ(n, linhas) << inicio;
    }
    q.Abre(QStringLiteral("01.01.2025"), QStringLiteral("31.12.2025"), QStringLiteral("1"));
    EXPECT_EQ(coluna(q.cds(), QStringLiteral("EMPRESA_CADASTRADA")),
              QStringList{QStringLiteral("ALFA LTDA")});
    EXPECT_EQ(coluna(q.cds(), QStringLiteral("NUMERO_ATA_ORIGEM")),
              QStringList{QStringLiteral("000045/2024")});

    q._Excel = true;
    q._Local = m_pasta.path();
    q.Imprimir(QStringLiteral("01.01.2025"), QStringLiteral("31.12.2025"), QStringLiteral("1"));
    const auto livro = workbook::readXlsx(m_pasta.filePath(QStringLiteral("Atas.xlsx")));
    const auto& aba = livro.sheets.first();
    EXPECT_EQ(aba.name, QStringLiteral("ATAS DE REGISTRO"));
    EXPECT_EQ(aba.cell("A4").text, QStringLiteral("ATA 7/2024"));
    EXPECT_EQ(aba.cell("C4").text, QStringLiteral("15/03/2025 17:00:00"));
    EXPECT_EQ(livro.numberFormats.value(aba.cell("Q4").styleIndex), QStringLiteral("@"));
    EXPECT_EQ(aba.cell("Q4").text, QString());
    // An absent cell differs from an empty one: Q4 exists with no text, while R4 to its right and
    // J3 were not written.
    EXPECT_FALSE(aba.cells.contains(QStringLiteral("R4")));
    EXPECT_FALSE(aba.cells.contains(QStringLiteral("J3")));

    q._Excel = false;
    q._PDF = true;
    q.Imprimir(QStringLiteral("01.01.2025"), QStringLiteral("31.12.2025"), QStringLiteral("1"));
    ASSERT_EQ(m_relatorios.shown.size(), 1);
    const QStringList textos = m_relatorios.shown.first().report.pageTexts(0);
    for (const char* t : {"QUADRO 13", "Licitação que originou a Arta de Registros de Preços", "ATA 7/2024",
                          "ÓRGÃO GERENCIADOR"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t;
}

TEST_F(LicitacoesTest, Quadro13NamesTheEntitysRoleInTheMinute) {
    // The role comes from two marks and the entity list. MULT_ENTIDADE "S" gives the managing body
    // if an entity is listed and a participant if none is; CARONA "S" gives a non-participant;
    // with neither mark the entity is again the managing body.
    const struct {
        int numlic;
        const char* mult;
        const char* carona;
        int primeiraEntidade; // 0: none listed
        const char* papel;
    } casos[] = {
        {1, "S", "N", 1, "ÓRGÃO GERENCIADOR"},
        {2, "S", "N", 0, "ÓRGÃO PARTICIPANTE"},
        {3, "N", "S", 0, "ÓRGÃO NÃO PARTICIPANTE"},
        {4, "N", "N", 0, "ÓRGÃO GERENCIADOR"},
    };
    for (const auto& c : casos) {
        processo(c.numlic, 1, QDateTime(QDate(2024, 1, 10), QTime(0, 0)),
                 {{"REGISTROPRECO", "S"},
                  {"MULT_ENTIDADE", c.mult},
                  {"CARONA", c.carona},
                  {"CONTROLE_ATA_RP", QString::number(c.numlic)}});
        linha("REGPRECO", {{"NUMLIC", c.numlic},
                           {"DB", 1},
                           {"CODIF", 1},
                           {"STATUS", "C"},
                           {"SUBEM", 1},
                           {"DTPRAZO", QDateTime(QDate(2024, 12, 31), QTime(0, 0))}});
        if (c.primeiraEntidade)
            linha("CADLIC_CARONA_ENTIDADE", {{"FK_CADLIC", c.numlic}, {"NUMLIC", c.numlic}});
    }
    // Process 5 has a price row like the others but REGISTROPRECO "N", so four lines are expected,
    // not five.
    processo(5, 1, QDateTime(QDate(2024, 1, 10), QTime(0, 0)), {{"REGISTROPRECO", "N"}});
    linha("REGPRECO", {{"NUMLIC", 5},
                       {"DB", 1},
                       {"CODIF", 1},
                       {"STATUS", "C"},
                       {"SUBEM", 1},
                       {"DTPRAZO", QDateTime(QDate(2024, 12, 31), QTime(0, 0))}});
    TdmAta q(contexto());
    q.Abre(QStringLiteral("01.01.2024"), QStringLiteral("31.12.2024"), QStringLiteral("1"));
    QStringList esperado;
    for (const auto& c : casos)
        esperado << QString::fromUtf8(c.papel);
    EXPECT_EQ(coluna(q.cds(), QStringLiteral("SITUACAO")), esperado);
}

TEST_F(LicitacoesTest, TheModulesRefuseAnyOtherTextThanDaysAndEntityNumbers) {
    TdmProcessoLic q11(contexto());
    TdmContrato q12(contexto());
    TdmAta q13(contexto());
    // Wraps three unrelated types in one signature, so that the same refusals are asked of each.
    const std::function<void(const QString&, const QString&, const QString&)> abre[] = {
        [&](auto a, auto b, auto c) { q11.Abre(a, b, c); },
        [&](auto a, auto b, auto c) { q12.Abre(a, b, c); },
        [&](auto a, auto b, auto c) { q13.Abre(a, b, c); },
    };
    for (const auto& f : abre) {
        // A date of blanks and dots is refused here; the next cases are a day February does not
        // have, an entity text that is more than numbers, and an empty entity list, which raises
        // UserError instead of standing for every entity.
        EXPECT_THROW(f(QStringLiteral("  .  .    "), QStringLiteral("31.12.2024"), QStringLiteral("1")),
                     UserError);
        EXPECT_THROW(f(QStringLiteral("31.02.2024"), QStringLiteral("31.12.2024"), QStringLiteral("1")),
                     UserError);
        EXPECT_THROW(
            f(QStringLiteral("01.01.2024"), QStringLiteral("31.12.2024"), QStringLiteral("1) OR (1=1")),
            UserError);
        EXPECT_THROW(f(QStringLiteral("01.01.2024"), QStringLiteral("31.12.2024"), QString()), UserError);
    }
}

} // namespace
} // namespace zuvera::resolucao
