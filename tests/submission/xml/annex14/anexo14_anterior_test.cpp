/*
 * Fills a database with the movements of one March, has annex 14 written from it with the older
 * lists, and compares the documents and the log with stored files. The base fixture's year and
 * month choose what a run reads, so the same movements serve 2023 and 2022. Later tests let the
 * run stamp the rows it wrote and check which rows carry the stamp, what a failure leaves behind
 * and what a regeneration still lists. Movements must be in the database before the generation is
 * called.
 */
#include "submission/text/gerador_anterior.h"
#include "submission/xml/annex14/fixture_anexo14.h"
#include "support/xml_schema.h"

// The pair of the layout up to 2023: the same engine and lists with the
// older layout's differences.
namespace zuvera::xml::anexo14 {
namespace {

using namespace teste;

// The year goes to the base fixture and the month is fixed here. A derived class changes the
// exercise by passing another year, and the movements follow it.
class Anexo14AnteriorTest : public Anexo14Test {
protected:
    explicit Anexo14AnteriorTest(int ano = 2023)
        : Anexo14Test(ano) {
        g.vMes = QStringLiteral("03");
        // Month and bimester have to agree: March is the first month of the second bimester.
        g.vBim = QStringLiteral("02");
    }

    // March of the exercise: commitments of creditors without kind and without
    // document, a cancellation of 2019, liquidations of commitments of the
    // exercise and carried over, their invoices, payments and a
    // cancellation of a liquidation with two invoices.
    void movimentos() {
        // Dates are built from the run's own year, so the movements stay inside or outside the
        // month as intended in any exercise. The commitment of 2019 is the one with a fixed year.
        const int ano = g.vAno.toInt();
        cadastros();
        insere(QStringLiteral("DESDIS"), {{QStringLiteral("FICHA"), 21},
                                          {QStringLiteral("EXTRA"), QStringLiteral("S")},
                                          {QStringLiteral("BALCO"), QStringLiteral("321110000")},
                                          {QStringLiteral("RPROC"), QStringLiteral("S")},
                                          {QStringLiteral("CODLO"), QStringLiteral("02010")},
                                          {QStringLiteral("EMPRESA"), 1}});
        // Creditor 4 has a document but no CODTIP, and creditor 5 a CODTIP but no INSMF.
        // Commitments 501 and 502 use them, which brings one case of each into the log.
        insere(QStringLiteral("DESFOR"), {{QStringLiteral("CODIF"), 4},
                                          {QStringLiteral("NOME"), QStringLiteral("Sem Tipo")},
                                          {QStringLiteral("INSMF"), QStringLiteral("999")}});
        insere(QStringLiteral("DESFOR"), {{QStringLiteral("CODIF"), 5},
                                          {QStringLiteral("NOME"), QStringLiteral("Sem Documento")},
                                          {QStringLiteral("CODTIP"), QStringLiteral("01")}});
        // The arguments are the key, the commitment's number, the budget line (FICHA), the date
        // and the value, then further columns. Key and number differ on purpose in the checks
        // below: 501 is number 7 and 502 is number 8.
        empenho(501, 7, 10, QDate(ano, 3, 2), 100,
                {{QStringLiteral("CODIF"), 4},
                 {QStringLiteral("LICIT"), QStringLiteral("CONCORRÊNCIA ELETRÔNICA")},
                 {QStringLiteral("LICITACAO_OXB"), QStringLiteral("5")},
                 {QStringLiteral("FK_CONTRATOS"), 1},
                 {QStringLiteral("CONTRATO"), QStringLiteral("3/2023")}});
        empenho(502, 8, 10, QDate(ano, 3, 3), 200,
                {{QStringLiteral("CODIF"), 5}, {QStringLiteral("LICIT"), QStringLiteral("DISPENSA")}});
        // Far outside the month, this commitment is here for the cancellation below to point to
        // through PKEMPA. The cancellation is a row of its own, key 503 with a negative value,
        // dated in March; a run therefore writes and stamps 503 and not 90.
        empenho(90, 12, 20, QDate(2019, 5, 10), 900, {{QStringLiteral("CODIF"), 2}});
        empenho(503, 9, 20, QDate(ano, 3, 10), -50,
                {{QStringLiteral("TPEM"), QStringLiteral("AN")},
                 {QStringLiteral("PKEMPA"), 90},
                 {QStringLiteral("CODLO_ANT"), QStringLiteral("0201001")},
                 {QStringLiteral("PRODU"), QStringLiteral("Saldo")}});
        // Commitments 97 and 98 belong to the year before, so they are not among the month's
        // commitments. They come into the documents through their liquidations in March, and 98
        // through its payment too.
        empenho(97, 44, 20, QDate(ano - 1, 4, 1), 300,
                {{QStringLiteral("CODIF"), 2}, {QStringLiteral("CODLO_ANT"), QStringLiteral("0201002")}});
        empenho(98, 45, 21, QDate(ano - 1, 6, 1), 400,
                {{QStringLiteral("CODIF"), 2}, {QStringLiteral("CODLO_ANT"), QStringLiteral("0201001")}});

        // A liquidation is identified by PKEMP and NUMSUB together. NUMSUBA stays null for an
        // ordinary one; in a cancellation it holds the NUMSUB of the liquidation being cancelled.
        const auto liquidacao = [ano](qint64 pkemp, int numsub, int dia, double valor, const char* doc,
                                      const QVariant& numsuba = {}) {
            insere(QStringLiteral("VIEWLIQ"), {{QStringLiteral("PKEMP"), pkemp},
                                               {QStringLiteral("NUMSUB"), numsub},
                                               {QStringLiteral("NUMSUBA"), numsuba},
                                               {QStringLiteral("DATAE"), QDate(ano, 3, dia)},
                                               {QStringLiteral("VADEM"), valor},
                                               {QStringLiteral("DOC"), QString::fromLatin1(doc)},
                                               {QStringLiteral("CODIF_RESPATESTO"), 2}});
        };
        // The rows go in neither by key nor by date (14, 12, 13, then 20 March), so a writer that
        // merely followed the order of insertion would show it in the document.
        liquidacao(98, 2, 14, 400, "NOTA FISCAL");
        liquidacao(501, 1, 12, 100, "OUTROS");
        liquidacao(97, 1, 13, 300, "OUTROS");
        // Row 501/5 takes 30 back from liquidation 501/1, which was for 100.
        liquidacao(501, 5, 20, -30, "NOTA FISCAL", 1);
        // The caller's columns are appended to the defaults, not merged with them. Passing a
        // column already listed here, such as VALOR, would name it twice in the insert.
        const auto nota = [ano](int id, qint64 pkemp, int numsub, const Valores& valores) {
            Valores v{{QStringLiteral("PK_NOTA"), id},
                      {QStringLiteral("PKEMP"), pkemp},
                      {QStringLiteral("NUMSUB"), numsub},
                      {QStringLiteral("VALOR"), 100.0},
                      {QStringLiteral("DTLAN"), QDate(ano, 3, 11)}};
            v.insert(v.end(), valores.begin(), valores.end());
            insere(QStringLiteral("NOTA"), v);
        };
        // Three invoices share liquidation 98/2, with numbers in different forms: one with a
        // thousands point, one with letters, and a plain one that also has a series and a 44-digit
        // key.
        nota(1, 98, 2, {{QStringLiteral("NOTA"), QStringLiteral("12.345")}});
        nota(2, 98, 2, {{QStringLiteral("NOTA"), QStringLiteral("NF 12")}});
        nota(
            3, 98, 2,
            {{QStringLiteral("NOTA"), QStringLiteral("3")},
             {QStringLiteral("SERIE"), QStringLiteral("1")},
             {QStringLiteral("CHAVE_NOTA"), QStringLiteral("35230311222333000181550010000000031000000035")}});
        // These two hang on 501/5, the cancelling row, and not on the liquidation 501/1 that it
        // cancels.
        nota(4, 501, 5, {{QStringLiteral("NOTA"), QStringLiteral("A/1")}});
        nota(5, 501, 5, {{QStringLiteral("NOTA"), QStringLiteral("2")}});

        insere(QStringLiteral("DESSUB"), {{QStringLiteral("PKEMP"), 501},
                                          {QStringLiteral("NUMSUB"), 1},
                                          {QStringLiteral("NUMLIQ"), 1},
                                          {QStringLiteral("DTPAG"), QDate(ano, 3, 20)}});
        // NUMSUB and NUMLIQ differ here: sub 1 of commitment 98 goes with liquidation 2. For 501
        // both are 1, so a mix-up of the two columns would show in 98 alone.
        insere(QStringLiteral("DESSUB"), {{QStringLiteral("PKEMP"), 98},
                                          {QStringLiteral("NUMSUB"), 1},
                                          {QStringLiteral("NUMLIQ"), 2},
                                          {QStringLiteral("DTPAG"), QDate(ano, 3, 21)}});
        insere(QStringLiteral("ORDPAG"), {{QStringLiteral("ORDPG"), 200}, {QStringLiteral("ORDPGSEQ"), 21}});
        insere(QStringLiteral("ORDPAG"), {{QStringLiteral("ORDPG"), 201},
                                          {QStringLiteral("ORDPGSEQ"), 22},
                                          {QStringLiteral("JUSTIFICATIVA"), QStringLiteral(" Urgência ")}});
        insere(QStringLiteral("DESCON"), {{QStringLiteral("CONTA"), 1},
                                          {QStringLiteral("BANCO"), QStringLiteral("000")},
                                          {QStringLiteral("AGENCIA"), QStringLiteral("0012-3")}});
        // NUMSUB is always 1, matching the DESSUB rows above. ORDPGSEQ is derived from the order's
        // number to match the ORDPAG rows: 200 - 179 = 21 and 201 - 179 = 22. An order with
        // another number needs an ORDPAG row that keeps this difference.
        const auto pagamento = [ano](int id, qint64 pkemp, int nempg, double valor, int dia, int ordpg,
                                     int conta) {
            insere(QStringLiteral("RATEIO_PAGAMENTO"), {{QStringLiteral("ID"), id},
                                                        {QStringLiteral("PKEMP"), pkemp},
                                                        {QStringLiteral("NUMSUB"), 1},
                                                        {QStringLiteral("NEMPG"), nempg},
                                                        {QStringLiteral("VALOR"), valor},
                                                        {QStringLiteral("DTLAN"), QDate(ano, 3, dia)},
                                                        {QStringLiteral("ORDPG"), ordpg},
                                                        {QStringLiteral("ORDPGSEQ"), ordpg - 179},
                                                        {QStringLiteral("CONTA"), conta},
                                                        {QStringLiteral("CHEQN"), QStringLiteral("1")},
                                                        {QStringLiteral("TIPODOCFINAN"), QStringLiteral("3")},
                                                        {QStringLiteral("EMPRESA"), 1}});
        };
        // Entered with the later payment first: id 2 of 21 March goes in before id 1 of 20 March.
        pagamento(2, 98, 45, 400, 21, 201, 9);
        pagamento(1, 501, 7, 100, 20, 200, 1);
    }
};

// The document is expected to fail the older schema, but in no element other than the three named.
// A refusal anywhere else fails the test, even if the stored file were changed to match.
TEST_F(Anexo14AnteriorTest, AMonthOf2023) {
    movimentos();
    GeraAnexo14(g, LeiauteAnterior());

    EXPECT_TRUE(test::sameFileContents(principal(), esperado(QStringLiteral("anterior_Anexo14.xml"))));
    EXPECT_TRUE(test::sameFileContents(log(), esperado(QStringLiteral("anterior_log_erro_A14.dat"))));
    // The creditors without kind and without document, logged above.
    EXPECT_TRUE(recusadoApenasEm(QStringLiteral("anexo14_anterior.xsd"),
                                 {QStringLiteral("NumeroDocumentoPessoa"),
                                  QStringLiteral("NumeroDocumentoCredorEmpenho"),
                                  QStringLiteral("NumeroDocumentoCredorPagamento")}));
}

// Without the ordering officer's CPF every commitment and payment is
// logged with the older screen's name, and both documents are still written.
TEST_F(Anexo14AnteriorTest, AMissingOrderingOfficerIsLoggedWithTheOlderScreensName) {
    movimentos();
    // An UPDATE reaches just the rows already present, so it follows the inserts. With no WHERE it
    // clears the column for all the entities in the table.
    executa(QStringLiteral("UPDATE TABEMPRESA SET CPF_ADMIN1 = NULL"));
    GeraAnexo14(g, LeiauteAnterior());

    EXPECT_TRUE(
        test::sameFileContents(log(), esperado(QStringLiteral("anterior_sem_ordenador_log_erro_A14.dat"))));
    EXPECT_TRUE(QFile::exists(principal()));
    EXPECT_TRUE(QFile::exists(complementar()));
}

// The older generator's run with only annex 14 ticked writes the pair of
// the month chosen with the older lists and no list row, and its summary
// follows the pair's log.
TEST_F(Anexo14AnteriorTest, TheOlderGeneratorsRunWritesThePairOfTheChosenMonth) {
    movimentos();
    executa(QStringLiteral("UPDATE TABEMPRESA SET NOME = 'PREFEITURA', COD_OXB = '0042', "
                           "CPF_GESTOR = '123.456.789-09', NOME_GESTOR = 'MARIA', CODAUDESP = '12' "
                           "WHERE EMPRESA = 1"));
    // The run's checks want the classification of carried-over commitments.
    executa(QStringLiteral("UPDATE DESPES SET CFPRO_ANT = COALESCE(CFPRO_ANT, '-'), "
                           "CATEC_ANT = COALESCE(CATEC_ANT, '-')"));
    m_installation.writeZuveraIni(QStringLiteral("[Programa]\nEmpresaSoftware=ZUVERA SISTEMAS\n"));
    {
        // The inner block closes the file at its end, which flushes the table to disk before the
        // generator opens it. Its ROWDATA is empty: the fields are there without a single line.
        QFile receitas(m_installation.tabdefFolder() + QStringLiteral("OXBQJ_RECEITAS_2023.XML"));
        ASSERT_TRUE(receitas.open(QIODevice::WriteOnly));
        receitas.write("<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA>"
                       "<FIELDS><FIELD attrname=\"Codigo\" fieldtype=\"string\" WIDTH=\"20\"/>"
                       "<FIELD attrname=\"Descricao\" fieldtype=\"string\" WIDTH=\"250\"/></FIELDS>"
                       "<PARAMS/></METADATA><ROWDATA/></DATAPACKET>");
    }
    // Clears away any document already in the folder, so that the comparison below can only
    // succeed on what this run writes. When there is none, remove returns false, which does no
    // harm.
    QFile::remove(principal());
    texto::TDmGerarArquivos gerador;
    // The generator is a separate object from the fixture's g, and annex 14 reaches it through
    // this registration, which must come before the run.
    gerador.RegistraEscritor(texto::OpcaoArquivo::Anexo14, EscritorAnexo14());
    texto::EscolhasGeracao escolhas;
    escolhas.Arquivos = {texto::OpcaoArquivo::Anexo14};
    escolhas.TipoEntidade = true;
    escolhas.Original = true;
    escolhas.Entidade = QStringLiteral("0000 - CONSOLIDADO");
    // The folder of the fixture's own choices: principal() and log() look for the run's files
    // there.
    escolhas.Local = g.Escolhas.Local;
    escolhas.CodTipoEntidade = QStringLiteral("0");
    gerador.CarregaVariaveis(escolhas);
    texto::ListaArquivos lista;

    // Both positions count from zero: 1 is the second bimester and 2 is March, the same period as
    // vBim 02 and vMes 03 in the fixture.
    gerador.GerarArquivo(lista, 1, 2);

    // These are the stored files of the direct call in AMonthOf2023. The registry data and
    // classifications set above must therefore leave the document and the log unchanged.
    EXPECT_TRUE(test::sameFileContents(principal(), esperado(QStringLiteral("anterior_Anexo14.xml"))));
    EXPECT_TRUE(test::sameFileContents(log(), esperado(QStringLiteral("anterior_log_erro_A14.dat"))));
    EXPECT_EQ(lista.quantidade(), 0);
    EXPECT_EQ(m_dialogs.texts(), QStringList{QStringLiteral("Arquivos Gerados com Erro!")});
}

// Mark as sent under the older lists. Besides the month's movements: a
// commitment of February of entity 1, and one of entity 2 on fund 02 with
// its liquidation.
class MarcaRemessaAnteriorTest : public Anexo14AnteriorTest {
protected:
    // The movements are inserted here, so a test of this class must not call movimentos again: the
    // same keys would be entered twice.
    MarcaRemessaAnteriorTest() {
        movimentos();
        empenho(31, 62, 10, QDate(2023, 2, 20), 90, {{QStringLiteral("CODIF"), 1}});
        ficha(30, "N", "02010", 2, "2001", "02");
        empenho(300, 61, 30, QDate(2023, 3, 8), 700, {{QStringLiteral("CODIF"), 1}});
        insere(QStringLiteral("VIEWLIQ"), {{QStringLiteral("PKEMP"), 300},
                                           {QStringLiteral("NUMSUB"), 1},
                                           {QStringLiteral("DATAE"), QDate(2023, 3, 9)},
                                           {QStringLiteral("VADEM"), 700.0},
                                           {QStringLiteral("DOC"), QStringLiteral("OUTROS")}});
        // With this choice on, the generation itself stamps the rows; no separate call does it.
        g.Escolhas.MarcaRemessa = true;
    }

    DocumentosAnexo14 gera() { return GeraAnexo14(g, LeiauteAnterior()); }
};

// The consolidated, entity and fund runs stamp exactly the rows their pair
// wrote, never February's commitment nor another entity's rows, and move
// the date an earlier submission left.
TEST_F(MarcaRemessaAnteriorTest, StampsExactlyTheRowsWrittenForTheRunsUnitAndMovesAnEarlierDate) {
    struct Caso {
        bool entidade;
        const char* empresa;
        const char* fundo;
        Marcadas esperadas;
    };
    // The lists hold commitments, liquidations and payments, the last two as PKEMP/NUMSUB, then a
    // fourth that stays empty. The consolidated run takes in entity 2's commitment 300 and its
    // liquidation, entity 1's run leaves them out, and fund 02's run has nothing else. Commitments
    // 90, 97 and 98 are absent from the first list because of their dates, although 97/1, 98/2 and
    // payment 98/1 belong to the month.
    const Caso casos[] = {
        {true,
         "0",
         "",
         {{"300", "501", "502", "503"}, {"97/1", "98/2", "300/1", "501/1", "501/5"}, {"98/1", "501/1"}, {}}},
        {true, "1", "", {{"501", "502", "503"}, {"97/1", "98/2", "501/1", "501/5"}, {"98/1", "501/1"}, {}}},
        {false, "0", "02", {{"300"}, {"300/1"}, {}, {}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.empresa) + "/" + c.fundo);
        // The argument is an SQL expression, hence the inner quotes. It also undoes the stamps of
        // the case before: otherwise 300, stamped by the consolidated run, would still count as
        // stamped today in entity 1's.
        data(QStringLiteral("'2023-01-31'")); // stamped by an earlier submission
        g.Escolhas.TipoEntidade = c.entidade;
        g.Escolhas.TipoFundo = !c.entidade;
        g.vEmpresa = QString::fromLatin1(c.empresa);
        g.Escolhas.Fundo = QString::fromLatin1(c.fundo);
        const DocumentosAnexo14 docs = gera();
        EXPECT_EQ(marcadasHoje(), c.esperadas);
        // A table may have no entry in the returned keys, and that counts as zero rows written.
        const auto escritas = [&](const QString& tabela) {
            const auto it = docs.chaves.find(tabela);
            return it == docs.chaves.end() ? 0 : int(it->second.size());
        };
        // The keys the run returns must agree in number with the commitments found stamped, which
        // ties the stamping to what was written.
        EXPECT_EQ(escritas(QStringLiteral("DESPES")), c.esperadas.despes.size());
    }
}

// The refusal is set up before the run, so the error arises while stamping. It must reach the
// caller with no row left at today's date and the connection out of its transaction; a partial
// stamp would make a later regeneration omit rows that were never sent.
TEST_F(MarcaRemessaAnteriorTest, AFailingStampLeavesNothingStamped) {
    recusaMarca();
    EXPECT_ANY_THROW(gera());
    EXPECT_EQ(marcadasHoje(), Marcadas{});
    EXPECT_FALSE(DM->Conexao.inTransaction());
}

// After an original run that stamps, a regeneration of the month lists only
// the rows entered since, stamps nothing, and keeps the persons list.
TEST_F(MarcaRemessaAnteriorTest, ARegenerationAfterTheMarkingListsOnlyTheRowsEnteredSince) {
    gera();
    // Parsed into memory now, because the regeneration writes to the same path.
    const QDomDocument antes = leXml(principal());
    // Without stamps from the first run, the checks on the regeneration would prove nothing.
    ASSERT_FALSE(marcadasHoje().despes.isEmpty());

    // A liquidation of a commitment already sent, entered afterwards.
    insere(QStringLiteral("VIEWLIQ"), {{QStringLiteral("PKEMP"), 502},
                                       {QStringLiteral("NUMSUB"), 1},
                                       {QStringLiteral("DATAE"), QDate(2023, 3, 26)},
                                       {QStringLiteral("VADEM"), 60.0},
                                       {QStringLiteral("DOC"), QStringLiteral("OUTROS")}});
    // Moves the first run's stamps to an earlier day, so that any found today at the end could
    // only come from the regeneration. Null has to stay null: a date on the new liquidation would
    // make it look already sent.
    data(QStringLiteral("CASE WHEN DTENVIO_OXB IS NULL THEN NULL ELSE '2023-01-31' END"));
    // MarcaRemessa is still on from the constructor, so the last check shows that a regeneration
    // does not stamp even when marking is chosen.
    g.Escolhas.Regeracao = true;
    gera();

    const QDomDocument depois = leXml(principal());
    const auto textos = [](const QDomDocument& d, const char* nome) {
        QStringList t;
        const QDomNodeList nos = d.elementsByTagName(QString::fromLatin1(nome));
        for (int i = 0; i < nos.count(); ++i)
            t.append(nos.at(i).toElement().text());
        return t;
    };
    EXPECT_EQ(depois.elementsByTagName(QStringLiteral("Liquidacao")).count(), 1);
    // Number 8 is commitment 502, whose liquidation was entered after the first run. The
    // commitment itself was sent then and is not listed again; it appears just as the
    // liquidation's reference.
    EXPECT_EQ(textos(depois, "NumeroDocumentoEmpenho"), QStringList{QStringLiteral("8")});
    // Counts cannot be negative, so a sum of zero means that none of the four kinds is present.
    EXPECT_EQ(depois.elementsByTagName(QStringLiteral("Empenho")).count() +
                  depois.elementsByTagName(QStringLiteral("AnulacaoEmpenho")).count() +
                  depois.elementsByTagName(QStringLiteral("AnulacaoLiquidacao")).count() +
                  depois.elementsByTagName(QStringLiteral("Pagamento")).count(),
              0);
    EXPECT_EQ(textos(depois, "NomePessoa"), textos(antes, "NomePessoa"));
    EXPECT_TRUE(marcadasHoje().despes.isEmpty());
}

// In 2022 the carried-over commitments 97 and 98 fall in 2021, while the cancelled one stays in
// 2019.
class Anexo14Anterior2022Test : public Anexo14AnteriorTest {
protected:
    Anexo14Anterior2022Test()
        : Anexo14AnteriorTest(2022) {}
};

// March 2022: the same movements a year earlier. Every liquidation number
// takes the commitment's key in front, also for the commitments of the
// exercise (501: 5011), which from 2023 take their own form.
TEST_F(Anexo14Anterior2022Test, AMonthOf2022) {
    movimentos();
    GeraAnexo14(g, LeiauteAnterior());

    EXPECT_TRUE(test::sameFileContents(principal(), esperado(QStringLiteral("anterior_2022_Anexo14.xml"))));
    // The log names no year: the same entries as in 2023.
    EXPECT_TRUE(test::sameFileContents(log(), esperado(QStringLiteral("anterior_log_erro_A14.dat"))));
    // The creditors without kind and without document, logged above.
    EXPECT_TRUE(recusadoApenasEm(QStringLiteral("anexo14_anterior.xsd"),
                                 {QStringLiteral("NumeroDocumentoPessoa"),
                                  QStringLiteral("NumeroDocumentoCredorEmpenho"),
                                  QStringLiteral("NumeroDocumentoCredorPagamento")}));
}

// A month without movements: the headers, the programme lists, no log.
TEST_F(Anexo14Anterior2022Test, AnEmptyMonthOf2022) {
    // The registries alone: creditors 4 and 5 come with the movements, so nothing here lacks a
    // kind or a document.
    cadastros();
    GeraAnexo14(g, LeiauteAnterior());

    EXPECT_TRUE(
        test::sameFileContents(principal(), esperado(QStringLiteral("anterior_vazio_2022_Anexo14.xml"))));
    EXPECT_TRUE(test::sameFileContents(complementar(),
                                       esperado(QStringLiteral("anterior_vazio_2022_Complementares.xml"))));
    // With nothing to report, the log must not exist at all; an empty file would fail here.
    EXPECT_FALSE(QFile::exists(log()));
    // Unlike the months with movements, no refused element is tolerated: the documents must
    // satisfy the schema in full.
    EXPECT_TRUE(documentosValidos(QStringLiteral("anexo14_anterior.xsd")));
}

TEST_F(Anexo14Anterior2022Test, UpTo2022EveryLiquidationNumberBeginsWithTheCommitmentsKey) {
    cadastros();
    empenho(501, 7, 10, QDate(2022, 3, 2), 100, {{QStringLiteral("CODIF"), 1}});
    insere(QStringLiteral("VIEWLIQ"), {{QStringLiteral("PKEMP"), 501},
                                       {QStringLiteral("NUMSUB"), 1},
                                       {QStringLiteral("DATAE"), QDate(2022, 3, 12)},
                                       {QStringLiteral("VADEM"), 100.0},
                                       {QStringLiteral("DOC"), QStringLiteral("OUTROS")}});
    GeraAnexo14(g, LeiauteAnterior());
    const QDomDocument dom = leXml(principal());
    // The key 501 stands in front; the digits after it are those of the commitment's number, 7,
    // and of NUMSUB, 1.
    EXPECT_EQ(dom.elementsByTagName(QStringLiteral("NumeroDocumentoLiquidacao")).at(0).toElement().text(),
              QStringLiteral("50171"));
    // The period ends on the last day of the month chosen, not on the date of its last movement,
    // 12 March.
    EXPECT_EQ(dom.elementsByTagName(QStringLiteral("DataPeriodoFinal")).at(0).toElement().text(),
              QStringLiteral("2022-03-31"));
}

} // namespace
} // namespace zuvera::xml::anexo14
