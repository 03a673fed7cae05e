/*
 * Runs the Annex 14 generator against a test database and compares what it leaves on disk, the
 * main document, the complementary one and the error log, with stored files or literal bytes. The
 * first tests insert rows, set the options in the shared `g`, call gera() and then read the files
 * back, so the data and options must be in place before that call. The later ones pass a `Lista`
 * straight to a `Motor`, which writes it into an XML builder that has to be saved before its file
 * is read. Tests reuse the same output paths, so a result needed later is read into memory before
 * the next run.
 */
#include "data/xml_sax_builder.h"
#include "submission/xml/annex14/fixture_anexo14.h"
#include "submission/xml/annex14/listas_anexo14.h"
#include "support/xml_schema.h"

namespace zuvera::xml::anexo14 {
namespace {

using namespace teste;

TEST_F(Anexo14Test, AnEmptyMonthGivesTheHeadersAndTheProgrammeLists) {
    programas();
    // Fichas 11 and 12 differ just in their key, so the expected complementary file shows how a
    // repeated "1001" is treated beside the single "2001" of ficha 10.
    ficha(10, "N", "02010", 1, "2001");
    ficha(11, "N", "02010", 1, "1001");
    ficha(12, "N", "02010", 1, "1001"); // the same instrument again
    // Emptied before gera(), because the expected files were made for a run in which this field is
    // empty.
    g.Empresa_Software.clear();
    const DocumentosAnexo14 docs = gera();

    EXPECT_TRUE(test::sameFileContents(principal(), esperado(QStringLiteral("vazio_Anexo14.xml"))));
    EXPECT_TRUE(test::sameFileContents(complementar(), esperado(QStringLiteral("vazio_Complementares.xml"))));
    EXPECT_TRUE(documentosValidos(QStringLiteral("anexo14.xsd")));
    // A run with nothing to report must leave no log file at all, not an empty one.
    EXPECT_FALSE(QFile::exists(log()));
    EXPECT_TRUE(docs.chaves.empty());
}

TEST_F(Anexo14Test, AMonthOfCommitmentsAndCancellations) {
    movimentosDoMes();
    // A log left by an earlier run is replaced.
    QFile antigo(log());
    // The old text differs from anything the run logs, so the comparison with the expected log
    // below would fail if gera() appended to the file instead of replacing it.
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("antigo\r\n");
    antigo.close();

    const DocumentosAnexo14 docs = gera();

    EXPECT_TRUE(test::sameFileContents(principal(), esperado(QStringLiteral("mes_Anexo14.xml"))));
    EXPECT_TRUE(test::sameFileContents(complementar(), esperado(QStringLiteral("mes_Complementares.xml"))));
    EXPECT_TRUE(test::sameFileContents(log(), esperado(QStringLiteral("mes_log_erro_A14.dat"))));
    EXPECT_TRUE(documentosValidos(QStringLiteral("anexo14.xsd")));
    // Comparing whole vectors checks the order and the absence of repeats as well as the set of
    // keys.
    EXPECT_EQ(chaves(docs, QStringLiteral("DESPES")), (std::vector<qint64>{101, 102, 103, 201, 202}));

    // A text holding markup characters reads back as it was stored.
    QFile arquivo(principal());
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    QDomDocument dom;
    ASSERT_TRUE(dom.setContent(&arquivo));
    // The parser undoes the escaping, so this compares the stored text itself. The file comparison
    // above pins the escaped form, while this proves that the form is also readable.
    EXPECT_EQ(dom.elementsByTagName(QStringLiteral("NumeroProcessoDespesa")).at(0).toElement().text(),
              QStringLiteral("PROC & <1> \"A\""));
}

// One data set is run under seven combinations of options. The movement keys change with the
// options, while the three persons and the complementary document must stay as they are in every
// case, even the one that selects no movement.
TEST_F(Anexo14Test, TheRunsUnitAndARegenerationChooseTheMovementsPersonsAndProgrammesDoNotChange) {
    movimentosDoMes();
    // Ficha 30 is the one that belongs to unit 2 and fund "02". Commitment 301 hangs on it, so
    // choosing either that unit or that fund must give 301 alone.
    ficha(30, "N", "02010", 2, "2001", "02");
    empenho(301, 50, 30, QDate(2024, 2, 3), 70, {{QStringLiteral("CODIF"), 2}});
    // Marks one key of each group, 101 and 201, as already sent. An ordinary run still takes both;
    // a regeneration leaves them out, which turns 101, 102, 103, 301, 201, 202 into 102, 103, 301,
    // 202.
    executa(QStringLiteral("UPDATE DESPES SET DTENVIO_OXB = '2024-03-01' WHERE PKEMP IN (101, 201)"));

    struct Caso {
        bool entidade;
        const char* empresa;
        const char* fundo;
        bool regeracao;
        std::vector<qint64> chaves;
    };
    // Unit "0" takes the movements of both units, "1" drops 301 and "2" keeps nothing else. The
    // expected keys are not in numeric order: 301, being a commitment, stands before 201.
    const Caso casos[] = {
        {true, "0", "", false, {101, 102, 103, 301, 201, 202}},
        {true, "1", "", false, {101, 102, 103, 201, 202}},
        {true, "2", "", false, {301}},
        {false, "0", "02", false, {301}},
        {false, "0", "01'--", false, {}}, // a fund code is bound, never spliced
        {true, "0", "", true, {102, 103, 301, 202}},
        {true, "1", "", true, {102, 103, 202}},
    };
    for (const Caso& c : casos) {
        // `g` outlives the iteration, so each option is assigned every time; one left out would
        // carry over from the previous case.
        g.Escolhas.TipoEntidade = c.entidade;
        g.Escolhas.TipoFundo = !c.entidade;
        g.vEmpresa = QString::fromLatin1(c.empresa);
        g.Escolhas.Fundo = QString::fromLatin1(c.fundo);
        g.Escolhas.Regeracao = c.regeracao;
        const DocumentosAnexo14 docs = gera();
        EXPECT_EQ(chaves(docs, QStringLiteral("DESPES")), c.chaves) << c.empresa << c.fundo << c.regeracao;
        QFile arquivo(principal());
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        QDomDocument dom;
        ASSERT_TRUE(dom.setContent(&arquivo));
        EXPECT_EQ(dom.elementsByTagName(QStringLiteral("Pessoa")).count(), 3) << c.empresa << c.regeracao;
        // The expected file is that of the plain month, so ficha 30, added here, must not bring in
        // a programme of its own: its "2001" may not change the document.
        EXPECT_TRUE(
            test::sameFileContents(complementar(), esperado(QStringLiteral("mes_Complementares.xml"))));
    }
}

// A single creditor is rewritten for each case and the run repeated, so the log shows which of the
// two checks, on the person or on the commitment, objects to the document.
TEST_F(Anexo14Test, TheCreditorsDocumentIsCheckedByItsKind) {
    cadastros();
    empenho(101, 44, 10, QDate(2024, 2, 1), 10,
            {{QStringLiteral("CODIF"), 2}, {QStringLiteral("LICITACAO_OXB"), QStringLiteral("1")}});
    // The commitment checks the document's digits by the creditor's kind;
    // the person list, which the court reads first, its length by the kind.
    struct Caso {
        // Held as QVariant so that a case can bind NULL, which is not the same as an empty string:
        // a NULL kind switches off the commitment's check.
        QVariant codtip;
        QVariant insmf;
        const char* pessoa;  // empty: none
        const char* empenho; // empty: none
    };
    // The two checks fail independently. "11.222.333/0001-00" has the 14 digits of a CNPJ but
    // wrong check digits, so the commitment alone objects. "123.456.789-09" under kind "01" fails
    // both, having 11 digits. Under "07" the person passes and the commitment reports the kind
    // instead of the digits.
    const Caso casos[] = {
        {QStringLiteral("01"), QStringLiteral(""), "NÃO É UM CNPJ", "DOCUMENTO DO FORNECEDOR DO EMPENHO: 44"},
        {QStringLiteral("02"), QStringLiteral("  "), "NÃO É UM CPF",
         "DOCUMENTO DO FORNECEDOR DO EMPENHO: 44"},
        {QStringLiteral("01"), QStringLiteral("11.222.333/0001-00"), "", "CNPJ INVÁLIDO: 11.222.333/0001-00"},
        {QStringLiteral("01"), QStringLiteral("11.222.333/0001-81"), "", ""},
        {QStringLiteral("01"), QStringLiteral("123.456.789-09"), "NÃO É UM CNPJ",
         "CNPJ INVÁLIDO: 123.456.789-09"},
        {QStringLiteral("02"), QStringLiteral("123.456.789-00"), "", "CPF INVÁLIDO"},
        {QStringLiteral("02"), QStringLiteral("123.456.789-09"), "", ""},
        {QStringLiteral("02"), QStringLiteral("11.222.333/0001-81"), "NÃO É UM CPF", "CPF INVÁLIDO"},
        {QVariant(), QStringLiteral("x"), "NÃO É UM CPF NEM UM CNPJ", ""}, // no kind: no digit check
        {QVariant(), QStringLiteral("11.222.333/0001-81"), "", ""},
        {QStringLiteral("07"), QStringLiteral("123.456.789-09"), "",
         "TIPO DE FORNECEDOR INVALIDO DO EMPENHO: 44"},
    };
    for (const Caso& c : casos) {
        dataset::Query q(DM->Conexao);
        q.setSql(QStringLiteral("UPDATE DESFOR SET CODTIP = :CODTIP, INSMF = :INSMF WHERE CODIF = 2"));
        q.paramByName(u"CODTIP").setValue(c.codtip);
        q.paramByName(u"INSMF").setValue(c.insmf);
        q.execSql();
        // Removed so that whatever is read below comes from this run. A case that logs nothing
        // then finds no file, which is read as empty bytes.
        QFile::remove(log());
        gera();
        QString esperada;
        // The person's entry comes first and ends with an empty commitment number, since a person
        // belongs to no single commitment; the trailing blank before the line break is part of the
        // expected text.
        if (*c.pessoa)
            esperada += QStringLiteral("ANEXO 14 TAG XML:PESSOA Erro: DOCUMENTO DA PESSOA ") +
                        QString::fromUtf8(c.pessoa) + QStringLiteral(": João da Silva Nº EMPENHO \r\n");
        if (*c.empenho)
            esperada += QStringLiteral("ANEXO 14 TAG XML:EMPENHO Erro: ") + QString::fromUtf8(c.empenho) +
                        QStringLiteral(" Nº EMPENHO 44\r\n");
        // The log is Windows-1252, which holds these texts as Latin-1 does.
        const QByteArray lida = QFile::exists(log()) ? test::readBytes(log()) : QByteArray();
        EXPECT_EQ(QString::fromLatin1(lida), esperada) << c.insmf.toString().toStdString();
        // Our schema refuses a document that fits neither kind; which kind it
        // goes with is the log's to say.
        const QString insmf = c.insmf.toString();
        // Punctuation is skipped: "11.222.333/0001-81" counts 14, "123.456.789-09" counts 11 and
        // "x" counts 0. Wrong check digits or the wrong kind do not matter here, so a CNPJ under
        // kind "02" is logged and still fits the schema.
        const auto digitos = std::count_if(insmf.begin(), insmf.end(), [](QChar ch) { return ch.isDigit(); });
        const bool cabe = digitos == 11 || digitos == 14;
        // The conversion to bool lets the schema result be compared with `cabe`, so that a refusal
        // is the expected outcome in some cases instead of a failure.
        EXPECT_EQ(bool(documentosValidos(QStringLiteral("anexo14.xsd"))), cabe)
            << c.insmf.toString().toStdString();
    }
}

TEST_F(Anexo14Test, MarkupCharactersReadBackAndACharacterXmlCannotCarryIsDroppedAndLogged) {
    cadastros();
    executa(QStringLiteral(
        "UPDATE TABPROGRAMA SET NOME = 'ESPORTE & LAZER <\"JOVEM\">' WHERE PROGRAMA = '0002'"));
    // XML 1.0 does not allow U+0001 even as a character reference, so escaping cannot save it and
    // the character has to go.
    executa(QStringLiteral("UPDATE DESFOR SET NOME = 'JOSE' || ASCII_CHAR(1) || 'SILVA' WHERE CODIF = 2"));
    empenho(101, 44, 10, QDate(2024, 2, 1), 10,
            {{QStringLiteral("CODIF"), 2}, {QStringLiteral("LICITACAO_OXB"), QStringLiteral("1")}});
    gera();

    QFile arquivo(principal());
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    QDomDocument dom;
    ASSERT_TRUE(dom.setContent(&arquivo));
    // The character is removed with nothing put in its place, so the two names run together.
    EXPECT_EQ(dom.elementsByTagName(QStringLiteral("NomePessoa")).at(0).toElement().text(),
              QStringLiteral("JOSESILVA"));
    QFile outro(complementar());
    ASSERT_TRUE(outro.open(QIODevice::ReadOnly));
    QDomDocument domComplementar;
    ASSERT_TRUE(domComplementar.setContent(&outro));
    // Index 1 is the second description, that of programme 0002 changed above. The trim keeps
    // blanks around the text from deciding the comparison.
    EXPECT_EQ(domComplementar.elementsByTagName(QStringLiteral("DescricaoPrograma"))
                  .at(1)
                  .toElement()
                  .text()
                  .trimmed(),
              QStringLiteral("ESPORTE & LAZER <\"JOVEM\">"));
    // Just the beginning is compared, so the removal must be the first entry while others may
    // follow it.
    const QString linhas = QString::fromLatin1(test::readBytes(log()));
    EXPECT_TRUE(linhas.startsWith(QStringLiteral("ANEXO 14 TAG XML:PESSOA Erro: CARACTERE INV\u00c1LIDO "
                                                 "REMOVIDO DE NomePessoa: U+0001 N\u00ba EMPENHO \r\n")))
        << linhas.toStdString();
}

TEST_F(Anexo14Test, ADatabaseErrorMidRunLeavesNeitherDocumentAndKeepsTheEntriesSoFar) {
    movimentosDoMes();
    // The column is dropped after the rows are in, so the inserts succeed and the error comes up
    // only inside gera().
    executa(QStringLiteral("ALTER TABLE TABPROJATIV DROP TIPO"));
    EXPECT_ANY_THROW(gera());
    EXPECT_EQ(arquivos(), QStringList{QStringLiteral("log_erro_A14_202401.dat")});
    // The log equals that of a complete month, so the entries were all made before the failure,
    // and the exception must not keep them from reaching the file.
    EXPECT_TRUE(test::sameFileContents(log(), esperado(QStringLiteral("mes_log_erro_A14.dat"))));
}

TEST_F(Anexo14Test, AMainDocumentThatCannotBeSavedLeavesNoComplementaryOne) {
    programas();
    // A folder under the main document's name: the save cannot replace it.
    ASSERT_TRUE(QDir(m_saida.path()).mkdir(QStringLiteral("12_022024_Anexo14.xml")));
    // Neither document may be left alone: with the main one refused, the complementary one must
    // not appear, nor may a log, as the empty list below shows.
    EXPECT_ANY_THROW(gera());
    EXPECT_TRUE(arquivos().isEmpty());
}

// The engine itself, on a list of the test's own: an empty date and a
// commitment number that is not a whole number are logged and written.
TEST_F(Anexo14Test, AnEmptyDateIsLoggedAndWrittenEmptyAndATextNumberIsLoggedAsText) {
    // RDB$DATABASE holds exactly one row, so the statement yields one record without any table of
    // the test's own. `numero` names the column whose value ends each log entry.
    const Lista lista{
        .elemento = QStringLiteral("ListaTeste"),
        .registro = QStringLiteral("Teste"),
        .tag = QStringLiteral("TESTE"),
        .numero = QStringLiteral("NUMERO"),
        .sql = QStringLiteral("SELECT CAST(NULL AS DATE) AS DATA, '2024/7A' AS NUMERO, 0012 AS OUTRO "
                              "FROM RDB$DATABASE"),
        .filhos = {el(QStringLiteral("Data"), Formato::Data, QStringLiteral("DATA")),
                   el(QStringLiteral("Numero"), Formato::Armazenado, QStringLiteral("NUMERO"))},
    };
    auto documento = TVomkXmlSaxBuilder::Create(principal());
    documento->SetEncoding(XmlEncoding::Utf8).Identacao().BeginTag(QStringLiteral("Raiz"));
    Motor motor(g, DM->Conexao, Contexto{2024, 2, 2024, false});
    // The result is the number of records written; the record counts although its date is empty.
    EXPECT_EQ(motor.EscreveLista(lista, *documento), 1);
    documento->EndTag(QStringLiteral("Raiz"));
    documento->Salva();
    // Fixes the layout to the byte: a byte order mark, CRLF line ends, one tab per level and no
    // line break after the root's end. The empty date keeps its element as an open and close pair.
    EXPECT_EQ(
        test::readBytes(principal()),
        QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Raiz>\r\n\t<ListaTeste>\r\n"
                   "\t\t<Teste>\r\n\t\t\t<Data></Data>\r\n\t\t\t<Numero>2024/7A</Numero>\r\n\t\t</Teste>\r\n"
                   "\t</ListaTeste>\r\n</Raiz>"));
    // There is a single entry, for the date. The number "2024/7A" causes none of its own and
    // appears whole at the end, not cut to its leading digits.
    EXPECT_EQ(
        QString::fromLatin1(test::readBytes(log())),
        QStringLiteral(
            "ANEXO 14 TAG XML:TESTE Erro: DATA N\u00c3O INFORMADA EM Data N\u00ba EMPENHO 2024/7A\r\n"));
}

// Two lists of one statement split its rows by `aceita`; the first keeps
// them and the second takes them instead of reading again, so a row
// entered between the two is not in the second; a third list of the
// statement, with nothing kept for it, reads it anew.
TEST_F(Anexo14Test, ListsOfOneStatementShareOneReadingSplitByTheirRows) {
    for (const auto& [codigo, nome] : {std::pair{"0901", "A"}, {"0902", "-B"}, {"0903", "C"}})
        insere(QStringLiteral("TABPROGRAMA"), {{QStringLiteral("PROGRAMA"), QString::fromLatin1(codigo)},
                                               {QStringLiteral("NOME"), QString::fromLatin1(nome)}});
    // The three lists must carry this same text, as it is the statement they share. The leading
    // '-' in NOME becomes SINAL -1, so 0901 and 0903 are positive and 0902 is negative.
    const QString sql =
        QStringLiteral("SELECT PROGRAMA, CASE WHEN NOME STARTING WITH '-' THEN -1 ELSE 1 END AS SINAL "
                       "FROM TABPROGRAMA WHERE PROGRAMA STARTING WITH '09' ORDER BY PROGRAMA");
    const auto lista = [&sql](const char* elemento, int sinal, bool guarda) {
        Lista l{
            .elemento = QString::fromLatin1(elemento),
            .registro = QStringLiteral("R"),
            .tag = QStringLiteral("TESTE"),
            .sql = sql,
            .filhos = {el(QStringLiteral("C"), Formato::Armazenado, QStringLiteral("PROGRAMA"))},
        };
        // A row is taken when its sign agrees with the list's: 0902 gives -1 * -1 = 1 for "Menos"
        // and -1 * 1 = -1 for "Mais". `sinal` is captured by value because the function is called
        // after this lambda has returned.
        l.aceita = [sinal](const Linha& linha) { return linha.numero(QStringLiteral("SINAL")) * sinal > 0; };
        l.guardaLinhas = guarda;
        return l;
    };
    auto documento = TVomkXmlSaxBuilder::Create(principal());
    documento->SetEncoding(XmlEncoding::Utf8).BeginTag(QStringLiteral("Raiz"));
    // The three lists go through one engine; with a new one for each, this would not test the
    // sharing of rows between them.
    Motor motor(g, DM->Conexao, Contexto{2024, 2, 2024, false});
    EXPECT_EQ(motor.EscreveLista(lista("Mais", 1, true), *documento), 2);
    // Its code starts with '09' and its name with '-', so a fresh reading would give it to
    // "Menos". The count of 1 that follows shows that the kept rows were used.
    insere(QStringLiteral("TABPROGRAMA"), {{QStringLiteral("PROGRAMA"), QStringLiteral("0904")},
                                           {QStringLiteral("NOME"), QStringLiteral("-D")}});
    EXPECT_EQ(motor.EscreveLista(lista("Menos", -1, false), *documento), 1);
    // "Menos" did not ask for its rows to be kept, so this list goes back to the table and finds
    // 0902 and 0904.
    EXPECT_EQ(motor.EscreveLista(lista("DeNovo", -1, false), *documento), 2);
    documento->EndTag(QStringLiteral("Raiz"));
    documento->Salva();
    EXPECT_EQ(
        test::readBytes(principal()),
        QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><Raiz><Mais><R><C>0901</C></R>"
                   "<R><C>0903</C></R></Mais><Menos><R><C>0902</C></R></Menos><DeNovo><R><C>0902</C></R>"
                   "<R><C>0904</C></R></DeNovo></Raiz>"));
}

// A list ordered in memory writes its rows as the engine's ORDER BY on the
// same columns does (nulls first, negative keys, a second column breaking
// ties), a row its join matches twice written twice, together, in the
// table's order.
TEST_F(Anexo14Test, RowsOrderedInMemoryAreWrittenAsTheEnginesOrderWritesThem) {
    // Covers the awkward orders in six rows: a null K (b), a negative K (f), K = 1 twice, told
    // apart by J (c and d), and K = 2 with a null J against J = 1 (e and a). They are given out of
    // order so that an unsorted result cannot pass.
    const QString linhas = QStringLiteral(
        "SELECT CAST(2 AS BIGINT) AS K, 1 AS J, 'a' AS T FROM RDB$DATABASE "
        "UNION ALL SELECT NULL, 5, 'b' FROM RDB$DATABASE UNION ALL SELECT 1, 2, 'c' FROM RDB$DATABASE "
        "UNION ALL SELECT 1, 1, 'd' FROM RDB$DATABASE UNION ALL SELECT 2, NULL, 'e' FROM RDB$DATABASE "
        "UNION ALL SELECT -3, 7, 'f' FROM RDB$DATABASE");
    // Builds the same list with the order either in the statement or in `ordem`; each call fills
    // one and leaves the other empty, so the two runs differ in nothing else.
    const auto lista = [&](const QString& ordemSql, std::vector<QString> ordem) {
        return Lista{
            .elemento = QStringLiteral("L"),
            .registro = QStringLiteral("R"),
            .tag = QStringLiteral("TESTE"),
            .sql = QStringLiteral("SELECT K, J, T FROM (") + linhas + QStringLiteral(") ") + ordemSql,
            .ordem = std::move(ordem),
            .juncoes = {{QStringLiteral("SELECT 'c' AS ACHOU, 1 AS V FROM RDB$DATABASE UNION ALL "
                                        "SELECT 'c', 2 FROM RDB$DATABASE"),
                         QStringLiteral("ACHOU"), QStringLiteral("T")}},
            .filhos = {el(QStringLiteral("T"), Formato::Armazenado, QStringLiteral("T")),
                       el(QStringLiteral("V"), Formato::Armazenado, QStringLiteral("V"))},
        };
    };
    const auto escreve = [&](const Lista& l) {
        auto documento = TVomkXmlSaxBuilder::Create(principal());
        documento->SetEncoding(XmlEncoding::Utf8).BeginTag(QStringLiteral("Raiz"));
        Motor motor(g, DM->Conexao, Contexto{2024, 2, 2024, false});
        // Six rows, and c is matched twice by the join, which makes seven. Rows without a match
        // are still written, with an empty V.
        EXPECT_EQ(motor.EscreveLista(l, *documento), 7);
        documento->EndTag(QStringLiteral("Raiz"));
        documento->Salva();
        return test::readBytes(principal());
    };
    // Sorting on K and then J gives b (null), f (-3), d (1, 1), c (1, 2), e (2, null), a (2, 1).
    // The two records of c stay side by side with V 1 before 2.
    const QByteArray emMemoria = escreve(lista({}, {QStringLiteral("K"), QStringLiteral("J")}));
    EXPECT_EQ(emMemoria, QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><Raiz><L>"
                                    "<R><T>b</T><V></V></R><R><T>f</T><V></V></R><R><T>d</T><V></V></R>"
                                    "<R><T>c</T><V>1</V></R><R><T>c</T><V>2</V></R><R><T>e</T><V></V></R>"
                                    "<R><T>a</T><V></V></R></L></Raiz>"));
    // The second run overwrites the same file, which is harmless because the first result is
    // already held as bytes.
    EXPECT_EQ(emMemoria, escreve(lista(QStringLiteral("ORDER BY K, J"), {})));
}

// The commitments take their class from the class table joined in memory,
// as the statement's outer join gave it: a class found by the previous
// exercise's code, a class listed twice (its commitment written twice, in
// the table's order), blanks after a code, a class the table lacks and a
// commitment of no class; the same records and entries for both layouts.
TEST_F(Anexo14Test, TheCommitmentsClassIsJoinedInMemoryAsTheStatementJoinedIt) {
    movimentosDoMes();
    insere(QStringLiteral("TABCATEC"), {{QStringLiteral("CATEC"), QStringLiteral("3.3.90.39")},
                                        {QStringLiteral("COD_OXB"), QStringLiteral("33903999")}});
    // The code is stored with a trailing blank while commitment 105 has none. SQL pads the shorter
    // text when comparing, so the join in memory has to match them too.
    insere(QStringLiteral("TABCATEC"), {{QStringLiteral("CATEC"), QStringLiteral("3.3.90.40 ")},
                                        {QStringLiteral("COD_OXB"), QStringLiteral("33904000")}});
    // A row with a null code must match nothing, as two nulls are not equal in SQL. Without that
    // rule commitment 107 could pick up "00000000".
    insere(QStringLiteral("TABCATEC"),
           {{QStringLiteral("CATEC"), QVariant()}, {QStringLiteral("COD_OXB"), QStringLiteral("00000000")}});
    empenho(104, 48, 10, QDate(2024, 2, 16), 20,
            {{QStringLiteral("CODIF"), 1},
             {QStringLiteral("CATEC"), QVariant()},
             {QStringLiteral("CATEC_ANT"), QStringLiteral("3.3.90.39")}});
    empenho(105, 49, 10, QDate(2024, 2, 17), 30,
            {{QStringLiteral("CODIF"), 1}, {QStringLiteral("CATEC"), QStringLiteral("3.3.90.40")}});
    // No class row is added for this code, so the commitment must still be written, as an outer
    // join would keep it.
    empenho(106, 50, 10, QDate(2024, 2, 18), 40,
            {{QStringLiteral("CODIF"), 1}, {QStringLiteral("CATEC"), QStringLiteral("4.4.90.51")}});
    empenho(107, 51, 10, QDate(2024, 2, 19), 50,
            {{QStringLiteral("CODIF"), 1}, {QStringLiteral("CATEC"), QVariant()}});
    // The lists go straight to the engine here, so the test sets the filter texts itself. The unit
    // and the fund stay parameters of the statement.
    g.DefineFiltro(QStringLiteral(" AND B.FUNDO = CAST(:FUNDO AS VARCHAR(100))"),
                   QStringLiteral(" AND B.EMPRESA = :EMPRESA"));

    // The statement that joined the table for every commitment.
    const auto comJuncao = [](const Lista& lista) {
        // Works on a copy, leaving the list that ListaEmpenhos hands out as it was for the run in
        // memory.
        Lista referencia = lista;
        // Exactly one join must go. Were it left in place, the reference would join the table
        // twice; were none found, there would be nothing to compare.
        EXPECT_EQ(std::erase_if(referencia.juncoes,
                                [](const JuncaoMemoria& j) { return j.sql.contains(u"TABCATEC"); }),
                  1U);
        // Inserts a fragment before the first occurrence of an anchor in the statement. The
        // anchors are literal text, so rewording the list's SQL breaks them; the assertion then
        // names the missing one instead of inserting at a bad position.
        const auto insere = [&](const QString& antes, const QString& texto) {
            const qsizetype i = referencia.sql.indexOf(antes);
            ASSERT_GE(i, 0) << antes.toStdString();
            referencia.sql.insert(i, texto);
        };
        insere(QStringLiteral("CAST(SUBSTRING(A.PRODU"), QStringLiteral("TB.COD_OXB AS CATEC, "));
        insere(QStringLiteral("COALESCE(A.CATEC, A.CATEC_ANT) AS CHAVE_CATEC"),
               QStringLiteral("TB.CATEC AS ACHOU_CATEC, "));
        insere(QStringLiteral("LEFT JOIN CADLICITACAO LIC ON"),
               QStringLiteral("LEFT JOIN TABCATEC TB ON TB.CATEC = COALESCE(A.CATEC, A.CATEC_ANT) "));
        return referencia;
    };
    // Runs one list from start to end and returns its record count, document, log entries and
    // keys. The documents get separate names but the log has one path, so it is read after
    // ConcluiLog and removed before the next run.
    const auto escreve = [&](const Lista& lista, const QString& nome) {
        const QString radical = RadicalLog(g);
        g.IniciaLog(radical, g.Escolhas.Local);
        std::shared_ptr<IVomkXmlSaxBuilder> documento =
            TVomkXmlSaxBuilder::Create(m_saida.filePath(nome + QStringLiteral(".xml")));
        // The root is the same for both runs, so the documents can be compared byte for byte
        // although their file names differ.
        documento->SetEncoding(XmlEncoding::Utf8).Identacao().BeginTag(QStringLiteral("Anexo14"));
        Motor motor(g, DM->Conexao, Contexto{2024, 2, 2024, false});
        const int linhas = motor.EscreveLista(lista, *documento);
        documento->EndTag(QStringLiteral("Anexo14"));
        SalvaJuntos({documento.get()});
        g.ConcluiLog(radical, g.Escolhas.Local);
        const QByteArray entradas = test::readBytes(log());
        QFile::remove(log());
        return std::tuple{linhas, test::readBytes(m_saida.filePath(nome + QStringLiteral(".xml"))), entradas,
                          motor.chaves()};
    };
    for (const Versao versao : {Versao::Atual, Versao::Anterior}) {
        const Lista& lista = ListaEmpenhos(versao);
        ASSERT_FALSE(lista.juncoes.empty());
        const auto [linhas, documento, entradas, chaves] = escreve(lista, QStringLiteral("memoria"));
        const auto [linhasRef, documentoRef, entradasRef, chavesRef] =
            escreve(comJuncao(lista), QStringLiteral("sql"));
        EXPECT_EQ(linhas, 9); // 101 to 107, 103 and 104 twice
        EXPECT_EQ(linhas, linhasRef);
        EXPECT_EQ(documento, documentoRef);
        EXPECT_EQ(entradas, entradasRef);
        // Guards against two empty logs agreeing: the class that the table lacks must really have
        // been reported.
        EXPECT_TRUE(entradas.contains("TABCATEC"));
        EXPECT_EQ(chaves, chavesRef);
    }
}

} // namespace
} // namespace zuvera::xml::anexo14
