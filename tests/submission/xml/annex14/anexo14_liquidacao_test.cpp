/*
 * Checks the liquidation, payment and retention lists of annex 14 against expected files and
 * against reference SQL run over the same rows. The fixture enters one February of movements, and
 * the tests either run the whole generation or write chosen lists straight through the engine.
 * Comparison tests then match row counts, document bytes, log entries and keys of the two runs.
 * Those keys are also what the stamping step marks as sent, so the later tests follow them from
 * the written document to the database. Movements must be entered before a run, and the unit
 * filter set again whenever the entity changes.
 */
#include "data/xml_sax_builder.h"
#include "submission/xml/annex14/fixture_anexo14.h"
#include "submission/xml/annex14/formatos_anexo14.h"
#include "submission/xml/annex14/listas_liquidacao.h"
#include "submission/xml/annex14/marca_remessa.h"
#include "support/test_database.h"
#include "support/xml_schema.h"

#include <map>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <tuple>

namespace zuvera::xml::anexo14 {
namespace {

using namespace teste;

// The month's liquidations, payments and retentions of three commitments
// made before February: 45 of the exercise (key 10), the court number
// "2024/50A" (key 20) and 45 carried over from 2023 (key 98, RPROC "S").
class LiquidacaoTest : public Anexo14Test {
protected:
    // Writes the lists into one document `nome` of the output folder, with
    // the run's log: the rows written, the document, the log's entries and
    // the keys the engine saw.
    std::tuple<int, QByteArray, QByteArray, ChavesEscritas>
    escreveListas(const std::vector<Lista>& listas, const Contexto& contexto, const QString& nome) {
        // The log is opened and closed under the same radical and folder, so everything the engine
        // logs between the two calls lands in the one file that is read back below.
        const QString radical = RadicalLog(g);
        const QString caminho = m_saida.filePath(nome);
        g.IniciaLog(radical, g.Escolhas.Local);
        std::shared_ptr<IVomkXmlSaxBuilder> documento = TVomkXmlSaxBuilder::Create(caminho);
        documento->SetEncoding(XmlEncoding::Utf8).Identacao().BeginTag(QStringLiteral("Anexo14"));
        Motor motor(g, DM->Conexao, contexto);
        int linhas = 0;
        // One engine writes all the lists, so its keys add up over them in the order written, and
        // the row count is the sum over the lists.
        for (const Lista& lista : listas)
            linhas += motor.EscreveLista(lista, *documento);
        documento->EndTag(QStringLiteral("Anexo14"));
        // The document is read back from disk further down, so it must be closed by its end tag
        // and saved under its name first.
        SalvaJuntos({documento.get()});
        g.ConcluiLog(radical, g.Escolhas.Local);
        // A run that logs nothing may leave no log file; that case gives an empty array, which
        // compares equal between two runs just as a filled log does.
        const QByteArray entradas = QFile::exists(log()) ? test::readBytes(log()) : QByteArray();
        // Removing the log keeps the entries of one call out of the next, since a test calls this
        // several times with the same log name and compares the results.
        QFile::remove(log());
        return {linhas, test::readBytes(caminho), entradas, motor.chaves()};
    }

    // Enters one liquidation with defaults that `outros` may override. The certifier is person 3
    // unless a test says otherwise, and a negative `valor` together with NUMSUBA makes the row a
    // cancellation.
    static void liquidacao(qint64 pkemp, int numsub, const QDate& data, double valor, const char* doc,
                           const Valores& outros = {}) {
        Valores v{{QStringLiteral("PKEMP"), pkemp},
                  {QStringLiteral("NUMSUB"), numsub},
                  {QStringLiteral("DATAE"), data},
                  {QStringLiteral("VADEM"), valor},
                  {QStringLiteral("DOC"), QString::fromUtf8(doc)},
                  {QStringLiteral("CODIF_RESPATESTO"), 3}};
        for (const auto& [coluna, valorColuna] : outros) {
            // A column already among the defaults is replaced in place and a new one is appended,
            // so no default column is named twice in the insert. CODIF_RESPATESTO given as a null
            // QVariant turns the 3 into null, while NUMSUBA is added at the end.
            const auto it =
                std::find_if(v.begin(), v.end(), [&](const auto& p) { return p.first == coluna; });
            if (it != v.end())
                it->second = valorColuna;
            else
                v.emplace_back(coluna, valorColuna);
        }
        insere(QStringLiteral("VIEWLIQ"), v);
    }

    // Enters one invoice of a liquidation. The extra values are appended without looking for
    // duplicates, unlike in `liquidacao`, so callers must not pass the three key columns again.
    static void nota(int id, qint64 pkemp, int numsub, const Valores& valores) {
        Valores v{{QStringLiteral("PK_NOTA"), id},
                  {QStringLiteral("PKEMP"), pkemp},
                  {QStringLiteral("NUMSUB"), numsub}};
        v.insert(v.end(), valores.begin(), valores.end());
        insere(QStringLiteral("NOTA"), v);
    }

    // Enters one payment, always on part 1 and entity 1. `outros` is appended and cannot replace
    // those defaults, so a payment of another part needs an UPDATE afterwards, as the regeneration
    // test does for ID 7.
    static void pagamento(int id, qint64 pkemp, int nempg, double valor, const QDate& data, int ordpg,
                          int seq, int conta, const Valores& outros) {
        Valores v{{QStringLiteral("ID"), id},       {QStringLiteral("PKEMP"), pkemp},
                  {QStringLiteral("NUMSUB"), 1},    {QStringLiteral("NEMPG"), nempg},
                  {QStringLiteral("VALOR"), valor}, {QStringLiteral("DTLAN"), data},
                  {QStringLiteral("ORDPG"), ordpg}, {QStringLiteral("ORDPGSEQ"), seq},
                  {QStringLiteral("CONTA"), conta}, {QStringLiteral("EMPRESA"), 1}};
        v.insert(v.end(), outros.begin(), outros.end());
        insere(QStringLiteral("RATEIO_PAGAMENTO"), v);
    }

    // Enters a retention as its two halves, the deduction in DESCSUB and the revenue entry in
    // RECEIT, with the same commitment, part, line and amount. The engine's keys for retentions
    // are the `nlanc` values, and `ordcre` leads through the ORDCRE table to a payment order.
    static void retencao(int id, qint64 pkemp, int ficha, double valor, int nlanc, int ordcre) {
        insere(QStringLiteral("DESCSUB"), {{QStringLiteral("ID"), id},
                                           {QStringLiteral("PKEMP"), pkemp},
                                           {QStringLiteral("NUMSUB"), 1},
                                           {QStringLiteral("FICHA"), ficha},
                                           {QStringLiteral("VALOR"), valor}});
        insere(QStringLiteral("RECEIT"), {{QStringLiteral("NLANC"), nlanc},
                                          {QStringLiteral("PKEMP"), pkemp},
                                          {QStringLiteral("NUMSUB"), 1},
                                          {QStringLiteral("FICHA"), ficha},
                                          {QStringLiteral("VAREC"), valor},
                                          {QStringLiteral("ORDCRE"), ordcre}});
    }

    // Enters the whole month once per test. Several assertions count or list these rows, so a row
    // added here changes the expected files, the key lists, the total of 11 invoices, the 12
    // persons and the stamped keys.
    static void movimentos() {
        cadastros();
        insere(QStringLiteral("DESDIS"), {{QStringLiteral("FICHA"), 21},
                                          {QStringLiteral("EXTRA"), QStringLiteral("S")},
                                          {QStringLiteral("BALCO"), QStringLiteral("321110000")},
                                          {QStringLiteral("RPROC"), QStringLiteral("S")},
                                          {QStringLiteral("CODLO"), QStringLiteral("02010")},
                                          {QStringLiteral("EMPRESA"), 1},
                                          {QStringLiteral("FUNDO"), QStringLiteral("01")}});
        // Person 3 is the certifier that `liquidacao` fills in by default, so it must exist for
        // those rows to find their certifier.
        insere(QStringLiteral("DESFOR"), {{QStringLiteral("CODIF"), 3},
                                          {QStringLiteral("NOME"), QStringLiteral("Maria Atesto")},
                                          {QStringLiteral("CODTIP"), QStringLiteral("02")},
                                          {QStringLiteral("INSMF"), QStringLiteral("123.456.789-09")}});
        empenho(
            10, 45, 10, QDate(2024, 1, 10), 5000,
            {{QStringLiteral("CODIF"), 1}, {QStringLiteral("PRODU"), QStringLiteral("Material de consumo")}});
        empenho(20, 50, 10, QDate(2024, 1, 15), 5000,
                {{QStringLiteral("CODIF"), 1},
                 {QStringLiteral("COD_OXB"), QStringLiteral("2024/50A")},
                 {QStringLiteral("PROC"), QStringLiteral("77/2024")}});
        // Commitment 98 has the same number, 45, as commitment 10. Their liquidations 2 would both
        // be numbered 452 if the key did not go in front for the carried one, giving 98452.
        empenho(98, 45, 21, QDate(2023, 6, 1), 5000,
                {{QStringLiteral("CODIF"), 1}, {QStringLiteral("CODLO_ANT"), QStringLiteral("0201001")}});

        // Liquidations, out of key order; one of zero amount is never written.
        liquidacao(20, 1, QDate(2024, 2, 5), 1000, "NOTA FISCAL",
                   {{QStringLiteral("NUMSUB_OXB"), QStringLiteral("123")},
                    {QStringLiteral("DTATESTO"), QDate(2024, 2, 6)}});
        liquidacao(98, 2, QDate(2024, 2, 12), 80, "FOLHA DE PAGAMEN");
        // The null certifier is deliberate: it gives the log entry and the empty element that the
        // month's test expects the schema to refuse.
        liquidacao(10, 2, QDate(2024, 2, 10), 250.75, "OUTROS",
                   {{QStringLiteral("CODIF_RESPATESTO"), QVariant()}});
        liquidacao(10, 3, QDate(2024, 2, 13), 40, "BILHETE PASSAGEM");
        liquidacao(10, 4, QDate(2024, 2, 14), 30, "CONTRATO");
        // 2024 is a leap year, so this row sits on the last day of February and checks that the
        // end of the period is included.
        liquidacao(10, 5, QDate(2024, 2, 29), 20, "NOTA FISCAL");
        liquidacao(10, 6, QDate(2024, 2, 15), 15, "RECIBO",
                   {{QStringLiteral("DATA_RECEBIMENTO_NF"), QDate(2024, 2, 16)}});
        liquidacao(10, 9, QDate(2024, 2, 15), 0, "NOTA FISCAL");
        // The negative amount with NUMSUBA 2 cancels liquidation 2 of the same commitment. It goes
        // to the cancellation list, so its key 10/7 comes after those of all the liquidations.
        liquidacao(10, 7, QDate(2024, 2, 20), -50, "NOTA FISCAL",
                   {{QStringLiteral("NUMSUBA"), 2},
                    {QStringLiteral("PRODU"), QStringLiteral("Devolução de material")}});
        // Liquidation 20/1 carries three invoices, 100 + 600 + 300 = 1000, its full amount. They
        // differ in how they are identified: a number with a letter and no series, a series with
        // an access key, and an older key typed in groups with blanks.
        nota(1, 20, 1,
             {{QStringLiteral("NOTA"), QStringLiteral("12/A")},
              {QStringLiteral("VALOR"), 100.0},
              {QStringLiteral("DTLAN"), QDate(2024, 2, 4)}});
        nota(2, 20, 1,
             {{QStringLiteral("NOTA"), QStringLiteral("1.234.567.890")},
              {QStringLiteral("SERIE"), QStringLiteral("1")},
              {QStringLiteral("NFE_CHAVE_ACESSO"),
               QStringLiteral("35240211222333000181550010000000011000000019")},
              {QStringLiteral("VALOR"), 600.0},
              {QStringLiteral("DTLAN"), QDate(2024, 2, 4)}});
        nota(3, 20, 1,
             {{QStringLiteral("NOTA"), QStringLiteral("12")},
              {QStringLiteral("CHAVE_NOTA"),
               QStringLiteral("3524 0211 2223 3300 0181 5500 1000 0000 1210 0000 0129")},
              {QStringLiteral("VALOR"), 300.0}});
        // Liquidation 10/2 is of type "OUTROS", whose fiscal document is the liquidation itself.
        // This invoice is there to show that such a liquidation is written with 0 and not with 99.
        nota(4, 10, 2, {{QStringLiteral("NOTA"), QStringLiteral("99")}, {QStringLiteral("VALOR"), 250.75}});
        nota(5, 10, 6,
             {{QStringLiteral("NOTA"), QStringLiteral("7")},
              {QStringLiteral("SERIE"), QStringLiteral("A")},
              {QStringLiteral("VALOR"), 15.0},
              {QStringLiteral("DTLAN"), QDate(2024, 2, 14)}});

        // Payment parts, orders, accounts and splits (out of key order).
        for (const auto& [pkemp, numliq, dia] : {std::tuple{20, 1, 25}, {10, 2, 26}, {98, 2, 27}})
            insere(QStringLiteral("DESSUB"), {{QStringLiteral("PKEMP"), pkemp},
                                              {QStringLiteral("NUMSUB"), 1},
                                              {QStringLiteral("NUMLIQ"), numliq},
                                              {QStringLiteral("DTPAG"), QDate(2024, 2, dia)}});
        // Each order is paired with its sequence, and the payments below repeat both numbers: 100
        // with 11, 101 with 12, 102 with 13.
        for (const auto& [ordpg, seq] : {std::pair{100, 11}, {101, 12}, {102, 13}})
            insere(QStringLiteral("ORDPAG"),
                   {{QStringLiteral("ORDPG"), ordpg}, {QStringLiteral("ORDPGSEQ"), seq}});
        // Order 103 cancels order 101. Payment 6 of -200 uses it to undo payment 3 of 200 made
        // under 101.
        insere(QStringLiteral("ORDPAG"), {{QStringLiteral("ORDPG"), 103},
                                          {QStringLiteral("ORDPGSEQ"), 14},
                                          {QStringLiteral("ORDPG_ANULA"), 101}});
        // Bank "000" exercises the code that `CodigoBanco` replaces, "000" becoming "999".
        insere(QStringLiteral("DESCON"), {{QStringLiteral("CONTA"), 1},
                                          {QStringLiteral("BANCO"), QStringLiteral("000")},
                                          {QStringLiteral("AGENCIA"), QStringLiteral("12345-6")}});
        // Account 2 has neither bank nor branch, and payment 4 names an account 3 that is not
        // entered here, so the payments cover a full account, a bare one and one not entered here.
        insere(QStringLiteral("DESCON"), {{QStringLiteral("CONTA"), 2}});
        insere(QStringLiteral("RECDIS"),
               {{QStringLiteral("FICHA"), 500}, {QStringLiteral("CODRE"), QStringLiteral("1.1.1")}});
        // The three positive payments each carry a different TIPODOCFINAN, 3, 9 and 2, and differ
        // in CHEQN too: a number, a word and none.
        pagamento(5, 20, 50, 1000, QDate(2024, 2, 25), 100, 11, 1,
                  {{QStringLiteral("CHEQN"), QStringLiteral("000123")},
                   {QStringLiteral("TIPODOCFINAN"), QStringLiteral("3")}});
        pagamento(4, 98, 45, 80, QDate(2024, 2, 27), 102, 13, 3,
                  {{QStringLiteral("CHEQN"), QStringLiteral("TED")},
                   {QStringLiteral("TIPODOCFINAN"), QStringLiteral("9")}});
        pagamento(3, 10, 45, 200, QDate(2024, 2, 26), 101, 12, 2,
                  {{QStringLiteral("TIPODOCFINAN"), QStringLiteral("2")}, {QStringLiteral("FICHAREC"), 500}});
        // The negative amount makes this a cancellation of payment. Its part is again 10/1, which
        // is why that key stands twice in the engine's list, first for the payment and last for
        // the cancellation.
        pagamento(6, 10, 45, -200, QDate(2024, 2, 28), 103, 14, 2,
                  {{QStringLiteral("CHEQN"), QStringLiteral("X")}});

        // Retentions: two equal ones of one part, one without the court's
        // code, and a cancellation.
        insere(QStringLiteral("RECTAB"), {{QStringLiteral("CODRE"), QStringLiteral("1.1.1")}});
        insere(QStringLiteral("RECDIS"), {{QStringLiteral("FICHA"), 600},
                                          {QStringLiteral("CODRE"), QStringLiteral("1.1.1")},
                                          {QStringLiteral("SUBTIPO_OXB"), QStringLiteral("017")}});
        insere(QStringLiteral("RECDIS"),
               {{QStringLiteral("FICHA"), 601}, {QStringLiteral("CODRE"), QStringLiteral("1.1.1")}});
        // Revenue orders 1 and 2 lead to payment orders 100 and 101, the orders of commitments 20
        // and 10. The retentions below name 1 or 2 to reach the payment they were held back from.
        insere(QStringLiteral("ORDCRE"), {{QStringLiteral("ORDCRE"), 1}, {QStringLiteral("ORDPG"), 100}});
        insere(QStringLiteral("ORDCRE"), {{QStringLiteral("ORDCRE"), 2}, {QStringLiteral("ORDPG"), 101}});
        // These two are alike in all but their ids and are entered in reverse. Matching deductions
        // to entries by value alone would give 2 x 2 = 4 rows, so the lists number equal rows on
        // both sides and pair them by that number.
        retencao(2, 20, 600, 30, 72, 1);
        retencao(1, 20, 600, 30, 71, 1);
        retencao(3, 10, 601, 10, 73, 2);
        // The negative amount cancels one of the two retentions of 30. Entry 74 is therefore
        // listed after 73, 71 and 72, with the cancellations.
        retencao(4, 20, 600, -30, 74, 1);
    }
};

// Runs the whole month and compares the document and the log with the expected files byte for
// byte, so a changed layout, order or message shows here first. The keys are checked apart because
// they do not appear in the document as such, yet decide which rows get stamped.
TEST_F(LiquidacaoTest, AMonthOfLiquidationsPaymentsAndRetentions) {
    movimentos();
    const DocumentosAnexo14 docs = gera();

    EXPECT_TRUE(test::sameFileContents(principal(), esperado(QStringLiteral("liquidacoes_Anexo14.xml"))));
    EXPECT_TRUE(test::sameFileContents(log(), esperado(QStringLiteral("liquidacoes_log_erro_A14.dat"))));
    // The liquidation without certifier, logged above and written empty.
    EXPECT_TRUE(recusadoApenasEm(QStringLiteral("anexo14.xsd"),
                                 {QStringLiteral("NumeroDocumentoResponsavelAtesto")}));

    // Turns the keys recorded for one table into texts, a compound key joined by a slash as in
    // "10/2". A table with no recorded keys gives an empty list, so absent and empty are treated
    // alike.
    const auto chaves = [&](const QString& tabela) {
        QStringList lidas;
        const auto it = docs.chaves.find(tabela);
        if (it != docs.chaves.end())
            for (const QVariantList& chave : it->second) {
                QStringList partes;
                for (const QVariant& parte : chave)
                    partes.append(parte.toString());
                lidas.append(partes.join(u'/'));
            }
        return lidas;
    };
    // The three commitments date from January 2024 or June 2023, so none belongs to February and
    // no commitment key may be recorded.
    EXPECT_EQ(chaves(QStringLiteral("DESPES")), QStringList());
    // The keys come in writing order, not entry order: the liquidations by commitment and number,
    // then the cancellation 10/7. The zero liquidation 10/9 is absent.
    EXPECT_EQ(chaves(QStringLiteral("VIEWLIQ")),
              QStringList({"10/2", "10/3", "10/4", "10/5", "10/6", "20/1", "98/2", "10/7"}));
    // Payments come first, 10/1, 20/1 and 98/1, and the cancelled payment of 10/1 follows. The key
    // is that of the part, so the engine records it once for each row written.
    EXPECT_EQ(chaves(QStringLiteral("DESSUB")), QStringList({"10/1", "20/1", "98/1", "10/1"}));
    EXPECT_EQ(chaves(QStringLiteral("RECEIT")), QStringList({"73", "71", "72", "74"}));
}

// Covers the two ways a liquidation gets its number: the court's own number padded with zeros, and
// a number joined from the commitment's number and the liquidation's.
TEST_F(LiquidacaoTest, LiquidationNumberRules) {
    const Contexto exercicio{2024, 2, 2024, false};
    // The court's number is filled with zeros on the left to 15 characters, so "123" gets twelve
    // of them.
    EXPECT_EQ(NumeroLiquidacaoCorte(QStringLiteral("123")), QStringLiteral("000000000000123"));
    // A blank number gives an empty text and not fifteen zeros, which could pass for a real
    // number.
    EXPECT_EQ(NumeroLiquidacaoCorte(QStringLiteral("  ")), QString());
    // Commitment number 45 and liquidation 2 joined give 452. The key 98 is left out because the
    // commitment is of the exercise itself.
    EXPECT_EQ(NumeroLiquidacaoEmpenho("98", "45", "2", 2024, "N", exercicio), QStringLiteral("452"));
    // An earlier year alone does not bring the key in: with "N" the number stays 452, and only the
    // "S" of the next case makes it 98452.
    EXPECT_EQ(NumeroLiquidacaoEmpenho("98", "45", "2", 2023, "N", exercicio), QStringLiteral("452"));
    EXPECT_EQ(NumeroLiquidacaoEmpenho("98", "45", "2", 2023, "S", exercicio), QStringLiteral("98452"));
    // Up to 2022 the key always comes first.
    EXPECT_EQ(NumeroLiquidacaoEmpenho("98", "45", "2", 2022, "N", Contexto{2022, 2, 2022, false}),
              QStringLiteral("98452"));
}

// Checks the small code rules one by one, with inputs the month's movements do not all reach, such
// as a key of the wrong length or a null bank.
TEST_F(LiquidacaoTest, FiscalDocumentAndPaymentCodes) {
    EXPECT_EQ(NumeroNotaFiscal(QStringLiteral("1.234.567.890")), QStringLiteral("234567890"));
    EXPECT_EQ(NumeroNotaFiscal(QStringLiteral("12")), QStringLiteral("000000012"));
    // A slash and a letter survive, unlike dots, and count towards the nine characters: five zeros
    // and the four of "12/A".
    EXPECT_EQ(NumeroNotaFiscal(QStringLiteral("12/A")), QStringLiteral("0000012/A"));
    // An access key of an electronic invoice has 44 digits. The rule looks at the length, so a
    // text of 44 sevens is enough here.
    const QString chave44(44, u'7');
    struct Caso {
        const char* serie;
        QString chave;
        const char* doc;
        const char* tipo;
    };
    // For "NOTA FISCAL" either a series or a key of 44 digits gives "030", and with neither, as
    // with the key "123", the type stays empty. For the other texts the document decides: "RECIBO"
    // gives "038" even with a series and a full key, and an unlisted text such as "X" falls to
    // "041".
    const Caso casos[] = {
        {"1", {}, "NOTA FISCAL", "030"},
        {"", chave44, "NOTA FISCAL", "030"},
        {"", QStringLiteral("123"), "NOTA FISCAL", ""},
        {"1", chave44, "RECIBO", "038"},
        {"", {}, "BILHETE AEREO", "011"},
        {"", {}, "FOLHA", "039"},
        {"", chave44, "X", "041"},
        {"", {}, "DIÁRIA DE VIAGEM", "041"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TipoNotaFiscal(QString::fromUtf8(c.serie), c.chave, QString::fromUtf8(c.doc)),
                  QString::fromUtf8(c.tipo))
            << c.serie << " " << c.doc;
    // With a series the second argument wins, trimmed from " 42 " to "42", and the third is
    // ignored.
    EXPECT_EQ(ChaveNotaFiscal(QStringLiteral("1"), QStringLiteral(" 42 "), QStringLiteral("99")),
              QStringLiteral("42"));
    // Without a series the third argument wins and loses its separators, "9-9" becoming "99".
    EXPECT_EQ(ChaveNotaFiscal(QString(), QStringLiteral("42"), QStringLiteral("9-9")), QStringLiteral("99"));
    // With neither a series nor a third argument the second one is used after all, again without
    // its separators.
    EXPECT_EQ(ChaveNotaFiscal(QString(), QStringLiteral("4.2"), QString()), QStringLiteral("42"));
    EXPECT_EQ(TipoDocumentoPagamento(QStringLiteral("3")), QStringLiteral("001"));
    EXPECT_EQ(TipoDocumentoPagamento(QStringLiteral("2")), QStringLiteral("002"));
    // An empty code and an unlisted one share the fallback "003", so the result is never empty for
    // the codes tried here.
    EXPECT_EQ(TipoDocumentoPagamento(QStringLiteral("")), QStringLiteral("003"));
    EXPECT_EQ(TipoDocumentoPagamento(QStringLiteral("7")), QStringLiteral("003"));
    EXPECT_EQ(CodigoBanco(QStringLiteral("000")), QStringLiteral("999"));
    // A short bank code is filled with blanks on the right to three characters, not with zeros on
    // the left, so "1" does not become "001".
    EXPECT_EQ(CodigoBanco(QStringLiteral("1")), QStringLiteral("1  "));
    // A null code gives three blanks, keeping the width that the other codes have.
    EXPECT_EQ(CodigoBanco(QString()), QStringLiteral("   "));
}

// The liquidations and their cancellations are read by the month's dates,
// each joined to its commitment (and to the liquidation it cancels) by the
// key as an expression, and the month's invoices by the invoice index; the
// statements that joined the key columns, which the engine may read from the
// allotments' commitments, give the same rows, documents, log entries and
// keys. Besides the month's movements: liquidations on the month's first
// and last days and either side of them, without a date or an amount, of a
// commitment that does not exist, of a commitment whose allotment does not
// exist, of the other entity, of an extra allotment that is no carried
// commitment, already sent (a regeneration leaves them out); cancellations
// of a liquidation of January, of one that does not exist, and with an
// invoice; invoices of liquidations of other months and of none.
TEST_F(LiquidacaoTest, TheMonthsLiquidationsAreThoseTheStatementsJoiningTheKeyColumnsRead) {
    movimentos();
    // Builds the extra column that makes a liquidation the cancellation of number `n` of the same
    // commitment.
    const auto numsuba = [](int n) { return Valores{{QStringLiteral("NUMSUBA"), n}}; };
    // January 31 and March 1 lie one day outside the period and must be left out; February 1 and
    // 29 are its limits and must be found, as BETWEEN includes both ends.
    liquidacao(10, 11, QDate(2024, 1, 31), 11, "NOTA FISCAL");
    liquidacao(10, 12, QDate(2024, 3, 1), 12, "NOTA FISCAL");
    liquidacao(10, 13, QDate(2024, 2, 1), 13, "NOTA FISCAL");
    // A sent date marks the row as already submitted, so an ordinary run lists it and a
    // regeneration does not. Both kinds of run are among the cases below.
    liquidacao(10, 16, QDate(2024, 2, 29), 16, "NOTA FISCAL",
               {{QStringLiteral("DTENVIO_OXB"), QDate(2024, 3, 2)}});
    // A null date satisfies no BETWEEN, so this row belongs to no month.
    liquidacao(10, 17, QDate(), 17, "NOTA FISCAL");
    // VADEM is first set to 0 and then replaced by null, which differs from the zero amount
    // already in the month's movements.
    liquidacao(10, 18, QDate(2024, 2, 7), 0, "NOTA FISCAL", {{QStringLiteral("VADEM"), QVariant()}});
    // The cancelled liquidation 11 is of January while its cancellation is of February, so the
    // join to the cancelled row must not be limited to the month. The next one points at number
    // 99, which does not exist.
    liquidacao(10, 14, QDate(2024, 2, 29), -5, "NOTA FISCAL", numsuba(11));
    liquidacao(10, 15, QDate(2024, 2, 28), -6, "NOTA FISCAL", numsuba(99));
    liquidacao(20, 2, QDate(2024, 2, 1), -7, "NOTA FISCAL", numsuba(1));
    // No commitment 777 is entered, so this liquidation finds no partner in the join by key,
    // whichever way that join is written.
    liquidacao(777, 1, QDate(2024, 2, 10), 70, "NOTA FISCAL");
    empenho(400, 70, 99, QDate(2024, 1, 5), 100, {{QStringLiteral("CODIF"), 1}});
    liquidacao(400, 1, QDate(2024, 2, 11), 40, "NOTA FISCAL");
    ficha(31, "N", "02010", 2);
    empenho(401, 71, 31, QDate(2024, 1, 6), 100, {{QStringLiteral("CODIF"), 2}});
    liquidacao(401, 1, QDate(2024, 2, 12), 41, "NOTA FISCAL");
    liquidacao(401, 2, QDate(2024, 2, 13), -1, "NOTA FISCAL", numsuba(1));
    insere(QStringLiteral("DESDIS"), {{QStringLiteral("FICHA"), 32},
                                      {QStringLiteral("EXTRA"), QStringLiteral("S")},
                                      {QStringLiteral("BALCO"), QStringLiteral("331100000")},
                                      {QStringLiteral("CODLO"), QStringLiteral("02010")},
                                      {QStringLiteral("EMPRESA"), 1}});
    empenho(402, 72, 32, QDate(2024, 1, 7), 100, {{QStringLiteral("CODIF"), 1}});
    liquidacao(402, 1, QDate(2024, 2, 14), 42, "NOTA FISCAL");
    // Liquidation 10/13 gets two invoices of the same number 5, so only the series settles their
    // order. Invoice 15 names a commitment 555 with no liquidation at all, and 10 and 17 belong to
    // liquidations of January and March.
    for (const auto& [id, pkemp, numsub, numero, serie] : {std::tuple{10, 10, 11, "31", "1"},
                                                           {11, 10, 13, "5", "1"},
                                                           {12, 10, 13, "5", "B"},
                                                           {13, 777, 1, "6", "1"},
                                                           {14, 10, 14, "7-B", ""},
                                                           {15, 555, 1, "8", "1"},
                                                           {16, 401, 1, "9", ""},
                                                           {17, 10, 12, "10", "1"},
                                                           {18, 400, 1, "11", "1"}})
        nota(id, pkemp, numsub,
             {{QStringLiteral("NOTA"), QString::fromLatin1(numero)},
              {QStringLiteral("SERIE"), QString::fromLatin1(serie)},
              {QStringLiteral("VALOR"), 10.0},
              {QStringLiteral("DTLAN"), QDate(2024, 2, 3)}});

    // The lists' statements as they joined the key columns: each join the
    // same but for the key, and every one of them found.
    const auto comColunas = [](QString sql) {
        // Adding 0 leaves the value of the key as it is, but Firebird cannot use an index on a
        // column inside an expression, so the form of the join steers which table is read first.
        // Taking the addition away gives back the plain join on the columns.
        for (const char* juncao : {"D.PKEMP = V.PKEMP", "A.PKEMP = V.PKEMP"})
            sql.replace(QString::fromLatin1(juncao) + QStringLiteral(" + 0 "),
                        QString::fromLatin1(juncao) + u' ');
        return sql;
    };
    // The invoices' statement as it was.
    const QString notasPelasColunas = QStringLiteral(
        "SELECT N.PKEMP, N.NUMSUB, N.NOTA, N.DTLAN AS DTNOTA, N.VALOR AS VALORNOTA, N.SERIE, "
        "N.NFE_CHAVE_ACESSO AS NFE, N.CHAVE_NOTA AS NFEANT, L.DTATESTO, L.DATA_RECEBIMENTO_NF, L.DOC "
        "FROM VIEWLIQ L INNER JOIN NOTA N ON N.PKEMP = L.PKEMP AND N.NUMSUB = L.NUMSUB "
        "WHERE L.DATAE BETWEEN :INICIO AND :FIM "
        "ORDER BY N.PKEMP, N.NUMSUB, N.NOTA, N.SERIE");
    const auto escreve = [&](const std::vector<Lista>& listas, const Contexto& contexto) {
        return escreveListas(listas, contexto, QStringLiteral("listas.xml"));
    };
    // The invoices of the month by liquidation, in the statement's order:
    // each one's number and series as the document writes them.
    const auto notas = [&](const QString& sql) {
        // Runs one invoice statement with the period bound by the engine itself, so the dates are
        // the same ones the lists use. Rows are grouped by "commitment|liquidation" and keep the
        // statement's order inside each group.
        dataset::Query q(DM->Conexao);
        q.setSql(sql);
        Motor(g, DM->Conexao, Contexto{2024, 2, 2024, false}).Vincula(q);
        q.open();
        std::map<QString, QStringList> porLiquidacao;
        int total = 0;
        for (q.first(); !q.eof(); q.next(), ++total)
            porLiquidacao[q.fieldByName(QStringLiteral("PKEMP")).asString() + u'|' +
                          q.fieldByName(QStringLiteral("NUMSUB")).asString()]
                << NumeroNotaFiscal(q.fieldByName(QStringLiteral("NOTA")).asString()) + u'|' +
                       FormataTextoXml(q.fieldByName(QStringLiteral("SERIE")).asString().trimmed(), 3);
        // Five invoices come from the month's movements, two from 10/13 and one each from 777/1,
        // 10/14, 401/1 and 400/1, which makes 11. Those of January, of March and of no liquidation
        // do not count.
        EXPECT_EQ(total, 11);
        return porLiquidacao;
    };
    const std::map<QString, QStringList> notasDoMes = notas(notasPelasColunas);
    // The liquidations whose fiscal document is the liquidation itself.
    QSet<QString> documentoUnico;
    {
        // Read without a date filter, since the set is only asked about liquidations that were
        // written. 10/2 is in it although it has invoice 99, so the document must show 0 for it.
        dataset::Query q(DM->Conexao);
        q.setSql(QStringLiteral("SELECT PKEMP, NUMSUB, DOC FROM VIEWLIQ"));
        q.open();
        for (q.first(); !q.eof(); q.next())
            if (QStringList{QStringLiteral("OUTROS"), QStringLiteral("CONTRATO"),
                            QStringLiteral("BILHETE PASSAGEM"), QStringLiteral("FOLHA DE PAGAMEN"),
                            QStringLiteral("DIÁRIA")}
                    .contains(q.fieldByName(QStringLiteral("DOC")).asString()))
                documentoUnico.insert(q.fieldByName(QStringLiteral("PKEMP")).asString() + u'|' +
                                      q.fieldByName(QStringLiteral("NUMSUB")).asString());
    }
    // The number and series of every fiscal document a document holds.
    const auto escritas = [](const QByteArray& documento) {
        // The two elements must follow each other with nothing but white space between them, which
        // allows for the indentation of the document. Empty contents match as well, so an empty
        // series would still be reported.
        static const QRegularExpression nota(
            QStringLiteral("<NumeroDocumentoFiscal>([^<]*)</NumeroDocumentoFiscal>\\s*"
                           "<NumeroSerieDocumentoFiscal>([^<]*)</NumeroSerieDocumentoFiscal>"));
        QStringList lidas;
        for (const QRegularExpressionMatch& m : nota.globalMatch(QString::fromUtf8(documento)))
            lidas << m.captured(1) + u'|' + m.captured(2);
        return lidas;
    };

    g.DefineFiltro(QStringLiteral(" AND B.FUNDO = CAST(:FUNDO AS VARCHAR(100))"),
                   QStringLiteral(" AND B.EMPRESA = :EMPRESA"));
    for (const auto& [versao, empresa, regeracao] : {std::tuple{Versao::Atual, "0", false},
                                                     {Versao::Atual, "1", false},
                                                     {Versao::Atual, "0", true},
                                                     {Versao::Anterior, "0", false},
                                                     {Versao::Anterior, "1", true}}) {
        // The entity is set first and the filter defined again after it, so each case runs with
        // the filter of its own entity. "0" stands for the whole municipality.
        g.vEmpresa = QString::fromLatin1(empresa);
        g.DefineFiltro(QStringLiteral(" AND B.FUNDO = CAST(:FUNDO AS VARCHAR(100))"),
                       QStringLiteral(" AND B.EMPRESA = :EMPRESA"));
        const std::vector<Lista> listas{ListaLiquidacoes(), ListaAnulacoesLiquidacao(versao)};
        // The reference is a copy with its SQL changed, so the lists under comparison stay as the
        // generator uses them and everything but the join is shared.
        std::vector<Lista> referencia = listas;
        for (size_t i = 0; i < referencia.size(); ++i) {
            referencia[i].sql = comColunas(listas[i].sql);
            // Each replacement shortens the SQL by four characters, " + 0 " being five and the
            // blank left behind one. The liquidations have one such join and the cancellations
            // two, hence 4 and 8; any other difference means a join was not found.
            ASSERT_EQ(referencia[i].sql.size(), listas[i].sql.size() - (i == 0 ? 4 : 8));
            ASSERT_FALSE(referencia[i].sql.contains(QStringLiteral(" + 0 ")))
                << referencia[i].sql.toStdString();
        }
        const Contexto contexto{2024, 2, 2024, regeracao};
        // Both runs write the same file name, which works because each call returns the bytes it
        // read before the next one overwrites the file.
        const auto [linhas, documento, entradas, chaves] = escreve(listas, contexto);
        const auto [linhasRef, documentoRef, entradasRef, chavesRef] = escreve(referencia, contexto);
        const std::string caso = std::string(versao == Versao::Atual ? "current " : "older ") + empresa +
                                 (regeracao ? " regeneration" : "");
        // Two empty results would also be equal, so at least five rows are required before the
        // comparison means anything.
        EXPECT_GE(linhas, 5) << caso;
        EXPECT_EQ(linhas, linhasRef) << caso;
        EXPECT_EQ(documento, documentoRef) << caso;
        EXPECT_EQ(entradas, entradasRef) << caso;
        EXPECT_EQ(chaves, chavesRef) << caso;

        // Each liquidation written has the invoices the month's invoices'
        // own statement reads for it, in its order, or the one standing for
        // none.
        const auto escritasLiquidacoes = escreve({ListaLiquidacoes()}, contexto);
        const QByteArray& documentoLiquidacoes = std::get<1>(escritasLiquidacoes);
        const ChavesEscritas& chavesLiquidacoes = std::get<3>(escritasLiquidacoes);
        QStringList esperadas;
        // The recorded keys give the liquidations in the order they were written, which lets the
        // expected invoices be listed in document order without parsing the document for keys.
        for (const QVariantList& chave : chavesLiquidacoes.at(QStringLiteral("VIEWLIQ"))) {
            const QString liquidacao = chave.at(0).toString() + u'|' + chave.at(1).toString();
            const auto it = notasDoMes.find(liquidacao);
            // A liquidation with no invoice, or of a type that is its own document, must show one
            // entry of number 0 and series 0. The others must show all their invoices, so 10/13
            // brings two entries.
            esperadas << (it == notasDoMes.end() || documentoUnico.contains(liquidacao)
                              ? QStringList{QStringLiteral("0|0")}
                              : it->second);
        }
        EXPECT_GE(esperadas.size(), 5) << caso;
        // Comparing the joined texts checks number, series, count and order at once, and a failure
        // prints both whole sequences.
        EXPECT_EQ(escritas(documentoLiquidacoes).join(u','), esperadas.join(u',')) << caso;
    }
}

// The persons are those the persons' own statement listed, in its order:
// creditors of the month's commitments, of the commitments its payments
// pay and certifiers of its liquidations, each part's distinct persons
// (two rows but for a trailing blank are one) and a person of two parts
// listed twice; ordered as the engine orders texts (null first, by the
// code page's bytes: the euro sign before "é", a tab after the text it
// ends), whatever their codes' order.
TEST_F(LiquidacaoTest, ThePersonsAreThoseTheirOwnStatementListedInItsOrder) {
    movimentos();
    for (const auto& [codif, codtip, insmf, nome] : {std::tuple{11, "01", "22.333.444/0001-55", "Beta"},
                                                     {12, "01", "22.333.444/0001-55", "Beta "},
                                                     {13, "", "", "Sem documento"},
                                                     {14, "02", "", "Vazio"},
                                                     {15, "02", "€1", "Euro"},
                                                     {16, "02", "é1", "Agudo"},
                                                     {17, "03", "55", "Zed"},
                                                     {18, "03", "55\t", "Abe"},
                                                     {19, "01", "55", "Abe"}}) {
        // An empty type leaves the column out, so it is null. Person 13 has no document column at
        // all while 14 has an empty one, which keeps null and empty apart in the ordering.
        Valores v{{QStringLiteral("CODIF"), codif}, {QStringLiteral("NOME"), QString::fromUtf8(nome)}};
        if (*codtip)
            v.emplace_back(QStringLiteral("CODTIP"), QString::fromLatin1(codtip));
        if (codif != 13)
            v.emplace_back(QStringLiteral("INSMF"), QString::fromUtf8(insmf));
        insere(QStringLiteral("DESFOR"), v);
    }
    // The month's commitments, their creditors in no order of theirs.
    int pkemp = 500;
    // Person 99 is not entered here, so commitment 508 adds nobody. The increment sits in the same
    // expression, giving keys 500 to 508, which also serve as commitment numbers.
    for (const int codif : {19, 16, 12, 17, 11, 15, 13, 18, 99})
        empenho(pkemp, pkemp, 10, QDate(2024, 2, 3), 10, {{QStringLiteral("CODIF"), codif}}), ++pkemp;
    // A commitment without creditor and one of March: the first joins to no person and the second
    // is outside the period.
    empenho(pkemp++, 600, 10, QDate(2024, 2, 4), 10, {{QStringLiteral("CODIF"), QVariant()}});
    empenho(pkemp++, 601, 10, QDate(2024, 3, 4), 10, {{QStringLiteral("CODIF"), 14}});
    // Commitments of January paid in February, and one paid in March.
    empenho(700, 700, 10, QDate(2024, 1, 5), 10, {{QStringLiteral("CODIF"), 14}});
    empenho(701, 701, 10, QDate(2024, 1, 5), 10, {{QStringLiteral("CODIF"), 11}});
    empenho(702, 702, 10, QDate(2024, 1, 5), 10, {{QStringLiteral("CODIF"), 17}});
    // Two payments of commitment 700 must bring its creditor, person 14, only once. Person 11
    // comes back through 701 and is thus listed both as a creditor of the month and as one paid in
    // it.
    pagamento(1, 700, 700, 5, QDate(2024, 2, 10), 1, 1, 1, {});
    pagamento(2, 700, 700, 5, QDate(2024, 2, 11), 2, 2, 1, {});
    pagamento(3, 701, 701, 5, QDate(2024, 2, 12), 3, 3, 1, {});
    // This payment is of March, so it does not bring person 17 into the second part, and the next
    // one names a commitment 999 that is not entered.
    pagamento(4, 702, 702, 5, QDate(2024, 3, 12), 4, 4, 1, {});
    pagamento(5, 999, 999, 5, QDate(2024, 2, 12), 5, 5, 1, {});
    // Liquidations of February, each certified by the officer 3; one by 16.
    liquidacao(700, 1, QDate(2024, 2, 9), 5, "NOTA FISCAL", {{QStringLiteral("CODIF_RESPATESTO"), 16}});
    liquidacao(701, 1, QDate(2024, 2, 9), 5, "NOTA FISCAL");

    // The persons' statement that sorted them.
    const auto parte = [](const QString& codigos) {
        // Builds one part of the reference. DISTINCT removes equal rows inside the part only, and
        // UNION ALL between the parts keeps a person who belongs to two. A null type falls to the
        // ELSE and counts as 3.
        return QStringLiteral(
                   "SELECT DISTINCT CASE A.CODTIP WHEN '01' THEN 2 WHEN '02' THEN 1 ELSE 3 END AS TIPO, "
                   "A.INSMF AS DOC, A.NOME AS NOME FROM DESFOR A INNER JOIN (SELECT DISTINCT ") +
               codigos + QStringLiteral(") K ON K.CODIF = A.CODIF");
    };
    // A copy of the real list with its named rows and in-memory order cleared, so that the rows
    // and their order come from the SQL set below. The sort there is by document, then name, then
    // type.
    Lista referencia = ListaPessoas();
    referencia.nomeados.reset();
    referencia.ordem.clear();
    referencia.sql =
        parte(QStringLiteral("D.CODIF FROM DESPES D WHERE D.DATAE BETWEEN :INICIO AND :FIM")) +
        QStringLiteral(" UNION ALL ") +
        parte(QStringLiteral(
            "D.CODIF FROM (SELECT DISTINCT E.PKEMP FROM RATEIO_PAGAMENTO E "
            "WHERE E.DTLAN BETWEEN :INICIO AND :FIM) E INNER JOIN DESPES D ON D.PKEMP = E.PKEMP")) +
        QStringLiteral(" UNION ALL ") +
        parte(QStringLiteral(
            "L.CODIF_RESPATESTO AS CODIF FROM VIEWLIQ L WHERE L.DATAE BETWEEN :INICIO AND :FIM")) +
        QStringLiteral(" ORDER BY 2, 3, 1");

    const Contexto fevereiro{2024, 2, 2024, false};
    const auto [linhas, documento, entradas, chaves] =
        escreveListas({ListaPessoas()}, fevereiro, QStringLiteral("pessoas.xml"));
    const auto [linhasRef, documentoRef, entradasRef, chavesRef] =
        escreveListas({referencia}, fevereiro, QStringLiteral("pessoas_ref.xml"));
    // The month's commitments give 7 persons, since 11 and 12 count as one and 99 as none. The
    // payments give 3, persons 1, 14 and 11, and the certifiers 2, persons 3 and 16: 7 + 3 + 2 =
    // 12.
    EXPECT_EQ(linhas, 12);
    EXPECT_EQ(linhas, linhasRef);
    EXPECT_EQ(documento, documentoRef);
    EXPECT_EQ(entradas, entradasRef);
    // Two empty logs would be equal too, so the entries must exist for the comparison above to
    // count.
    EXPECT_FALSE(entradas.isEmpty());
    // The euro sign's byte comes before "é"'s, and the tab after the text.
    const QString escrito = QString::fromUtf8(documento);
    // In the Windows code page the euro sign is byte 80 and "é" byte E9 in hexadecimal, while in
    // Unicode the order is the reverse. Sorting the QString values directly would therefore fail
    // here.
    EXPECT_LT(escrito.indexOf(QStringLiteral("EURO")), escrito.indexOf(QStringLiteral("AGUDO")));
    // By document and then name the order is 55 Abe, 55 Zed, 55 with a tab Abe. ABE occurs twice,
    // so the last one is compared with ZED.
    EXPECT_LT(escrito.indexOf(QStringLiteral("ZED")), escrito.lastIndexOf(QStringLiteral("<NomePessoa>ABE")));
}

// The liquidations take their entity from the entity table joined in
// memory, as the statement's outer join gave it: entities 1 and 2 found, an
// allotment of an entity the table lacks and one of no entity (written and
// logged as not found), for the whole municipality and for one entity.
TEST_F(LiquidacaoTest, TheLiquidationsEntityIsJoinedInMemoryAsTheStatementJoinedIt) {
    movimentos();
    ficha(33, "N", "02010", 2);
    // No entity 7 is entered here, so this line stands for an allotment whose entity the table
    // lacks.
    ficha(34, "N", "02010", 7);
    ficha(35, "N", "02010");
    // The `ficha` call without an entity argument still leaves one on the line, so the null has to
    // be set by SQL.
    executa(QStringLiteral("UPDATE DESDIS SET EMPRESA = NULL WHERE FICHA = 35"));
    // Each line gets one commitment, numbered 110 to 112, with two liquidations of different
    // types. Two liquidations for each of the two missing entities give the four log entries
    // counted below.
    for (const auto& [pkemp, ficha] : {std::pair{410, 33}, {411, 34}, {412, 35}}) {
        empenho(pkemp, pkemp - 300, ficha, QDate(2024, 1, 8), 100, {{QStringLiteral("CODIF"), 1}});
        liquidacao(pkemp, 1, QDate(2024, 2, 9), 50, "NOTA FISCAL");
        liquidacao(pkemp, 2, QDate(2024, 2, 19), 25, "OUTROS");
    }

    // The statement that joined the entity table for every liquidation.
    Lista referencia = ListaLiquidacoes();
    // Exactly one in-memory join to the entity table must go from the copied list; with none or
    // several removed the reference would not be the statement it is meant to be.
    ASSERT_EQ(std::erase_if(referencia.juncoes,
                            [](const JuncaoMemoria& j) { return j.sql.contains(u"TABEMPRESA"); }),
              1U);
    // Each text goes in just before its anchor: the marker column into the select list and the
    // outer join ahead of WHERE. ACHOU_ENTIDADE is null when no entity matches, which is how a
    // missing one is told.
    for (const auto& [antes, texto] :
         {std::pair{"B.EMPRESA AS CHAVE_ENTIDADE", "TE.EMPRESA AS ACHOU_ENTIDADE, "},
          {"WHERE CAST(V.VADEM", "LEFT JOIN TABEMPRESA TE ON TE.EMPRESA = B.EMPRESA "}}) {
        const qsizetype i = referencia.sql.indexOf(QString::fromLatin1(antes));
        // A missing anchor stops the test here and names itself, before anything is inserted at a
        // position that does not exist.
        ASSERT_GE(i, 0) << antes;
        referencia.sql.insert(i, QString::fromLatin1(texto));
    }
    const auto escreve = [&](const Lista& lista) {
        return escreveListas({lista}, Contexto{2024, 2, 2024, false}, QStringLiteral("entidades.xml"));
    };
    for (const char* empresa : {"0", "2"}) {
        g.vEmpresa = QString::fromLatin1(empresa);
        g.DefineFiltro(QStringLiteral(" AND B.FUNDO = CAST(:FUNDO AS VARCHAR(100))"),
                       QStringLiteral(" AND B.EMPRESA = :EMPRESA"));
        const auto [linhas, documento, entradas, chaves] = escreve(ListaLiquidacoes());
        const auto [linhasRef, documentoRef, entradasRef, chavesRef] = escreve(referencia);
        EXPECT_GE(linhas, 2) << empresa;
        EXPECT_EQ(linhas, linhasRef) << empresa;
        EXPECT_EQ(documento, documentoRef) << empresa;
        EXPECT_EQ(entradas, entradasRef) << empresa;
        EXPECT_EQ(entradas.count("REGISTRO N\xC3O ENCONTRADO EM TABEMPRESA"), empresa[0] == '0' ? 4 : 0)
            << empresa;
        EXPECT_EQ(chaves, chavesRef) << empresa;
    }
}

// The unit of a movement is the one the statements computed from the
// joined units: each case's values given to the rule in memory and to the
// statements' expression, nulls, blanks and long codes included.
TEST_F(LiquidacaoTest, TheUnitCodeInMemoryIsTheStatementsExpression) {
    const QVariant nulo;
    // Wraps a text as a QVariant, so that an empty text and the null above stay two different
    // inputs.
    const auto t = [](const char* s) { return QVariant(QString::fromLatin1(s)); };
    struct Caso {
        QVariant extra, anterior, ficha, ano, codoxb, codoxbAnterior;
    };
    // Line "0201001" under "N" is cut to "02010", and an empty earlier unit is used as it is
    // because only null falls through. From 2020 "1234567" is cut to "12345", while in 2019
    // "0201001" stays whole. A null year fails the comparison and takes the 2019 path, and a null
    // or empty EXTRA is treated as not "N".
    const Caso casos[] = {
        {t("N"), nulo, t("0201001"), 2024, t("9"), t("8")},
        {t("N"), t("0201002"), t("02010"), 2024, nulo, nulo},
        {t("N"), t(""), t("02010"), 2019, nulo, nulo},
        {t("N"), nulo, nulo, 2024, t("9"), t("8")},
        {t("N"), nulo, t("020"), nulo, nulo, nulo},
        {t("S"), t("0201001"), t("02010"), 2020, t("0042"), t("1234567")},
        {t("S"), t("0201001"), t("02010"), 2024, t("0042"), nulo},
        {t("S"), nulo, t("02010"), 2024, t("0042"), nulo},
        {t("S"), t("0201001"), t("02010"), 2019, t("0042 "), t("77")},
        {t("S"), t("0201001"), t("02010"), 2019, nulo, t("77")},
        {t("S"), t("0201001"), t("02010"), nulo, nulo, t("77")},
        {nulo, t("0201001 "), t("02010"), 2021, nulo, nulo},
        {t(""), nulo, t("02010"), 2018, nulo, nulo},
    };
    dataset::Query q(DM->Conexao);
    // RDB$DATABASE is Firebird's one-row system table, so the expression is worked out exactly
    // once. The casts give the parameters a type, which they would not otherwise have in a
    // statement without real columns.
    q.setSql(QStringLiteral(
        "SELECT CASE WHEN CAST(:EXTRA AS VARCHAR(1)) = 'N' THEN COALESCE(CAST(:ANTERIOR AS VARCHAR(20)), "
        "SUBSTRING(CAST(:FICHA AS VARCHAR(20)) FROM 1 FOR 5)) WHEN CAST(:ANO AS SMALLINT) >= 2020 "
        "THEN SUBSTRING(COALESCE(CAST(:CODOXB_ANTERIOR AS VARCHAR(20)), CAST(:ANTERIOR AS VARCHAR(20))) "
        "FROM 1 FOR 5) ELSE COALESCE(CAST(:CODOXB AS VARCHAR(20)), CAST(:ANTERIOR AS VARCHAR(20))) END "
        "AS CODLO FROM RDB$DATABASE"));
    for (const Caso& c : casos) {
        // The rule in memory reads its inputs by the column names the lists give them, so the same
        // six values are offered once under those names and once as parameters.
        Linha l;
        for (const auto& [nome, valor] : {std::pair{"UNIDADE_EXTRA", c.extra},
                                          {"UNIDADE_ANTERIOR", c.anterior},
                                          {"UNIDADE_FICHA", c.ficha},
                                          {"UNIDADE_ANO", c.ano},
                                          {"UNIDADE_CODOXB", c.codoxb},
                                          {"UNIDADE_ANTERIOR_CODOXB", c.codoxbAnterior}})
            l.define(QString::fromLatin1(nome), valor);
        for (const auto& [nome, valor] : {std::pair{u"EXTRA", c.extra},
                                          {u"ANTERIOR", c.anterior},
                                          {u"FICHA", c.ficha},
                                          {u"ANO", c.ano},
                                          {u"CODOXB", c.codoxb},
                                          {u"CODOXB_ANTERIOR", c.codoxbAnterior}})
            q.params().find(nome)->setValue(valor);
        q.open();
        const QVariant esperado = q.field(0).value();
        // The query is reused for each case, so its value is copied out and the query closed
        // before new parameters are set.
        q.close();
        const std::string caso =
            (QStringList{c.extra.toString(), c.anterior.toString(), c.ficha.toString(), c.ano.toString(),
                         c.codoxb.toString(), c.codoxbAnterior.toString()})
                .join(u'|')
                .toStdString();
        const QVariant codigo = CodigoUnidade(l);
        // A null and an empty text both convert to an empty string, so the null state is compared
        // on its own first.
        EXPECT_EQ(codigo.isNull(), esperado.isNull()) << caso;
        EXPECT_EQ(codigo.toString(), esperado.toString()) << caso;
    }
}

// Besides the month's movements: a commitment of February of entity 1, and
// one of entity 2 on fund 02 with its liquidation.
class MarcaRemessaTest : public LiquidacaoTest {
protected:
    // Commitment 30 belongs to entity 1 and commitment 300 to entity 2 on fund 02, so a run by
    // entity and a run by fund must stamp different rows. Stamping is switched on for each test of
    // this class unless the test turns it off.
    MarcaRemessaTest() {
        movimentos();
        ficha(30, "N", "02010", 2, "2001", "02");
        empenho(30, 60, 10, QDate(2024, 2, 3), 500, {{QStringLiteral("CODIF"), 1}});
        empenho(300, 61, 30, QDate(2024, 2, 8), 700, {{QStringLiteral("CODIF"), 1}});
        liquidacao(300, 1, QDate(2024, 2, 9), 700, "OUTROS");
        g.Escolhas.MarcaRemessa = true;
    }
};

// Runs three units in turn and expects today's date on precisely the rows written for each: the
// whole municipality, entity 1 alone and fund 02 alone.
TEST_F(MarcaRemessaTest, StampsExactlyTheRowsWrittenForTheRunsUnitAndMovesAnEarlierDate) {
    // Keys in key order, with the cancellation 10/7 among the liquidations of 10. Part 10/1 stands
    // once although the engine records it twice, as a row can be stamped only once.
    const QStringList liquidacoes{"10/2", "10/3", "10/4", "10/5", "10/6", "10/7", "20/1", "98/2"};
    const QStringList parcelas{"10/1", "20/1", "98/1"};
    const QStringList retencoes{"71", "72", "73", "74"};
    struct Caso {
        bool entidade;
        const char* empresa;
        const char* fundo;
        Marcadas esperadas;
    };
    // Only the whole municipality and fund 02 reach commitment 300 and its liquidation. It has no
    // payment or retention, so the last two lists are empty for the fund.
    const Caso casos[] = {
        {true, "0", "", {{"30", "300"}, liquidacoes + QStringList{"300/1"}, parcelas, retencoes}},
        {true, "1", "", {{"30"}, liquidacoes, parcelas, retencoes}},
        {false, "0", "02", {{"300"}, {"300/1"}, {}, {}}},
    };
    for (const Caso& c : casos) {
        // Resetting the date before each case also removes today's stamps of the previous case,
        // which would otherwise be counted again. An earlier date being replaced shows that
        // stamping is not limited to rows with a null date.
        data(QStringLiteral("'2024-01-31'")); // stamped by an earlier submission
        // Entity and fund are opposite choices: the fund filter applies only when the run is not
        // by entity.
        g.Escolhas.TipoEntidade = c.entidade;
        g.Escolhas.TipoFundo = !c.entidade;
        g.vEmpresa = QString::fromLatin1(c.empresa);
        g.Escolhas.Fundo = QString::fromLatin1(c.fundo);
        gera();
        EXPECT_EQ(marcadasHoje(), c.esperadas) << c.empresa << c.fundo;
    }
}

// Makes the stamping fail and expects three things together: the error reaches the caller, no
// table keeps a stamp, and the transaction is ended rather than left open on the connection.
TEST_F(MarcaRemessaTest, AFailingStampLeavesNothingStampedAndReachesTheRun) {
    recusaMarca();
    EXPECT_ANY_THROW(gera());
    EXPECT_EQ(marcadasHoje(), Marcadas{});
    EXPECT_FALSE(DM->Conexao.inTransaction());
}

// The pair is one unit: when the complementary document cannot take its
// name, no main document is left (neither this run's nor the earlier one, a
// clerk could send it), nothing is stamped and the user is told so.
TEST_F(MarcaRemessaTest, APairThatCannotBeSavedWholeLeavesNoEarlierDocumentStampsNothingAndSaysSo) {
    {
        // The inner block closes the file, so the earlier document is complete on disk before the
        // run tries to replace it.
        QFile anterior(principal());
        ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
        anterior.write("documento anterior");
    }
    ASSERT_TRUE(QDir().mkpath(complementar())); // a folder holds the complementary document's name
    texto::ListaArquivos lista;

    // The writer is called directly, as the generator would call it, so that its error and its
    // message to the user can both be observed.
    EXPECT_ANY_THROW(EscritorAnexo14()(g, lista));

    EXPECT_FALSE(QFile::exists(principal()));
    // Hidden files are listed too, since a temporary file may carry a hidden name. The log is the
    // one kind of file allowed to stay, and is taken out before the comparison.
    QStringList documentos = QDir(m_saida.path()).entryList(QDir::Files | QDir::Hidden);
    documentos.removeIf([](const QString& nome) { return nome.startsWith(QStringLiteral("log_erro_")); });
    EXPECT_EQ(documentos, QStringList{}); // no temporary file either
    EXPECT_EQ(marcadasHoje(), Marcadas{});
    // The list must hold this single message, so a second dialog would fail as well.
    EXPECT_EQ(m_dialogs.texts(), QStringList{QStringLiteral("O ANEXO 14 não foi gerado: nenhum registro foi "
                                                            "marcado como \"REMESSA ENVIADA\".")});
}

// Stamping works from the keys recorded while writing, not from a new search by date. A row
// entered between the two steps is therefore left for a later submission instead of being marked
// as sent without having been sent.
TEST_F(MarcaRemessaTest, ARowEnteredAfterTheListsWereReadStaysUnstampedAndARegenerationNeverStamps) {
    g.Escolhas.MarcaRemessa = false;
    const DocumentosAnexo14 docs = gera();
    // Commitment 31 falls in the same month and entity as 30, so a stamp chosen by date would take
    // it too.
    empenho(31, 62, 10, QDate(2024, 2, 20), 90, {{QStringLiteral("CODIF"), 1}});
    MarcaRemessaEnviada(DM->Conexao, docs.chaves);
    EXPECT_EQ(marcadasHoje().despes, (QStringList{"30", "300"}));

    // The stamps are cleared first, so any found after the regeneration would be its own. The
    // stamping option is on as well, which shows that a regeneration overrides it.
    data(QStringLiteral("NULL"));
    g.Escolhas.MarcaRemessa = true;
    g.Escolhas.Regeracao = true;
    gera();
    EXPECT_TRUE(marcadasHoje().despes.isEmpty());
}

// The run of the generator with annex 14 ticked: an original run that
// stamps, then a regeneration of the month after a liquidation and a
// payment were entered.
TEST_F(LiquidacaoTest, AnOriginalRunStampsAndARegenerationListsOnlyWhatWasEnteredSince) {
    movimentos();
    executa(QStringLiteral("UPDATE TABEMPRESA SET NOME = 'PREFEITURA', COD_OXB = '0042', CPF_GESTOR = "
                           "'123.456.789-09', NOME_GESTOR = 'MARIA', CODAUDESP = '12' WHERE EMPRESA = 1"));
    // The commitments entered by the fixture lack these two codes, so all of them get the same
    // values here, before the first run.
    executa(QStringLiteral("UPDATE DESPES SET CFPRO_ANT = '12.361.0001', CATEC_ANT = '3.3.90.30'"));
    {
        // A client dataset file with two columns and no rows. The block closes it, so its contents
        // are on disk before the generator runs.
        QFile receitas(m_installation.tabdefFolder() + QStringLiteral("OXBQJ_RECEITAS_2024.XML"));
        ASSERT_TRUE(receitas.open(QIODevice::WriteOnly));
        receitas.write(
            "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
            "<FIELD attrname=\"Codigo\" fieldtype=\"string\" WIDTH=\"20\"/>"
            "<FIELD attrname=\"Descricao\" fieldtype=\"string\" WIDTH=\"250\"/>"
            "</FIELDS><PARAMS/></METADATA><ROWDATA/></DATAPACKET>");
    }
    texto::TDmGerarArquivos2024 gerador;
    // The writer is registered under the annex 14 option, the same option that the choices below
    // tick, so the generator reaches it through its own path and not by a direct call.
    gerador.RegistraEscritor(texto::OpcaoArquivo::Anexo14, EscritorAnexo14());
    texto::ListaArquivos lista;
    // Runs the generator once. Original and regeneration are opposites, and stamping goes with the
    // original; the choices are loaded before the generation, which works from them.
    const auto executaGerador = [&](bool original) {
        texto::EscolhasGeracao escolhas;
        escolhas.Arquivos = {texto::OpcaoArquivo::Anexo14};
        escolhas.TipoEntidade = true;
        escolhas.Original = original;
        escolhas.Regeracao = !original;
        escolhas.MarcaRemessa = original;
        escolhas.Entidade = QStringLiteral("0001 - PREFEITURA");
        escolhas.Local = g.Escolhas.Local;
        escolhas.CodTipoEntidade = QStringLiteral("1");
        gerador.CarregaVariaveis(escolhas);
        gerador.GerarArquivo(lista, 0, 1);
    };

    executaGerador(true);
    ASSERT_TRUE(QFile::exists(principal())) << m_dialogs.texts().join(u'|').toStdString();
    // Both results of the first run are kept in memory, because the second run writes to the same
    // two paths.
    const QDomDocument primeiro = leXml(principal());
    const QByteArray complementarPrimeiro = test::readBytes(complementar());
    // Seven liquidations and one cancellation were written, so eight rows of VIEWLIQ carry today's
    // stamp.
    EXPECT_EQ(marcadasHoje().viewliq.size(), 8);

    liquidacao(10, 8, QDate(2024, 2, 21), 12, "OUTROS");
    // The new payment gets its own part 2, tied by NUMLIQ to liquidation 8. Part 1 was stamped by
    // the first run and a regeneration would skip it.
    insere(QStringLiteral("DESSUB"), {{QStringLiteral("PKEMP"), 10},
                                      {QStringLiteral("NUMSUB"), 2},
                                      {QStringLiteral("NUMLIQ"), 8},
                                      {QStringLiteral("DTPAG"), QDate(2024, 2, 22)}});
    pagamento(7, 10, 45, 12, QDate(2024, 2, 22), 101, 12, 1,
              {{QStringLiteral("CHEQN"), QStringLiteral("1")}});
    // `pagamento` always enters part 1, so the row is moved to part 2 afterwards.
    executa(QStringLiteral("UPDATE RATEIO_PAGAMENTO SET NUMSUB = 2 WHERE ID = 7"));
    // Moves the stamps of the first run to an earlier day and leaves unsent rows null. The stamped
    // rows still count as sent, and any stamp dated today at the end could only come from the
    // regeneration.
    data(QStringLiteral("CASE WHEN DTENVIO_OXB IS NULL THEN NULL ELSE '2024-01-31' END"));

    executaGerador(false);
    const QDomDocument segundo = leXml(principal());
    const auto quantos = [](const QDomDocument& d, const char* nome) {
        return d.elementsByTagName(QString::fromLatin1(nome)).count();
    };
    EXPECT_EQ(quantos(primeiro, "Liquidacao"), 7);
    EXPECT_EQ(quantos(segundo, "Liquidacao"), 1);
    // Commitment number 45 followed by liquidation 8 gives 458, so the one liquidation listed is
    // the one entered after the first run.
    EXPECT_EQ(segundo.elementsByTagName(QStringLiteral("NumeroDocumentoLiquidacao")).at(0).toElement().text(),
              QStringLiteral("458"));
    EXPECT_EQ(quantos(segundo, "Pagamento"), 1);
    EXPECT_EQ(quantos(segundo, "AnulacaoLiquidacao") + quantos(segundo, "AnulacaoPagamento") +
                  quantos(segundo, "RetencaoPagamento") + quantos(segundo, "AnulacaoRetencao"),
              0);
    // The persons are listed in full in both runs: they carry no sent date of their own, and the
    // new movements bring in no new person. The complementary document is likewise unchanged to
    // the byte.
    EXPECT_EQ(quantos(segundo, "Pessoa"), quantos(primeiro, "Pessoa"));
    EXPECT_EQ(test::readBytes(complementar()), complementarPrimeiro);
    EXPECT_TRUE(marcadasHoje().viewliq.isEmpty()); // nothing stamped by the regeneration
}

// The retention lists number the deductions and revenue entries of the
// month's payment parts only; the reference numbers every row of both
// tables, as the lists once did. Parts paid either side of the month, ties,
// both signs, null amounts and revenue lines, entries of no deduction and
// entries already sent give the same rows, in the same order, for both
// layouts, both kinds of run and every unit filter.
TEST_F(LiquidacaoTest, RetentionsNumberedWithinTheMonthsPartsAsAmongAllRows) {
    movimentos();
    // Enters one payment part of a commitment, tied to liquidation `numliq` and paid on `pago`,
    // the date that decides whether the part is of the month.
    const auto parcela = [](qint64 pkemp, int numsub, int numliq, const QDate& pago) {
        insere(QStringLiteral("DESSUB"), {{QStringLiteral("PKEMP"), pkemp},
                                          {QStringLiteral("NUMSUB"), numsub},
                                          {QStringLiteral("NUMLIQ"), numliq},
                                          {QStringLiteral("DTPAG"), pago}});
    };
    // Two parts lie one day outside February and two on its first and last days, so both limits of
    // the period are tried from either side.
    parcela(20, 2, 1, QDate(2024, 1, 31));
    parcela(20, 3, 1, QDate(2024, 3, 1));
    parcela(10, 3, 2, QDate(2024, 2, 1));
    parcela(98, 3, 2, QDate(2024, 2, 29));
    // Enters a deduction alone, without its revenue entry, and takes the line and the amount as
    // QVariant so that either may be null. `retencao` cannot do this, as it writes both halves
    // with plain numbers.
    const auto deducao = [](int id, qint64 pkemp, int numsub, const QVariant& ficha, const QVariant& valor) {
        insere(QStringLiteral("DESCSUB"), {{QStringLiteral("ID"), id},
                                           {QStringLiteral("PKEMP"), pkemp},
                                           {QStringLiteral("NUMSUB"), numsub},
                                           {QStringLiteral("FICHA"), ficha},
                                           {QStringLiteral("VALOR"), valor}});
    };
    // Enters a revenue entry alone, under revenue order 2. The commitment may be null, and a given
    // `enviado` marks the entry as already sent.
    const auto entrada = [](int nlanc, const QVariant& pkemp, int numsub, const QVariant& ficha,
                            const QVariant& valor, const QVariant& enviado = {}) {
        insere(QStringLiteral("RECEIT"), {{QStringLiteral("NLANC"), nlanc},
                                          {QStringLiteral("PKEMP"), pkemp},
                                          {QStringLiteral("NUMSUB"), numsub},
                                          {QStringLiteral("FICHA"), ficha},
                                          {QStringLiteral("VAREC"), valor},
                                          {QStringLiteral("ORDCRE"), 2},
                                          {QStringLiteral("DTENVIO_OXB"), enviado}});
    };
    // Parts paid before and after the month, whose rows would take the first numbers.
    for (const int numsub : {2, 3}) {
        // Ids 12 and 13 with entries 92 and 93, equal in line and amount to retentions 1 and 2 of
        // the same commitment. The part keeps them apart, so numbering them or not must change
        // nothing in the month.
        deducao(10 + numsub, 20, numsub, 600, 30);
        entrada(90 + numsub, 20, numsub, 600, 30);
    }
    // Equal deductions of both signs, one without amount, one without revenue line.
    deducao(25, 10, 3, 600, 5);
    // Entered after its equal 25 although its id is lower, so the order of entry and the order of
    // ids disagree on a tie.
    deducao(21, 10, 3, 600, 5);
    deducao(22, 10, 3, 600, -5);
    deducao(23, 10, 3, 600, QVariant());
    deducao(24, 10, 3, QVariant(), 5);
    deducao(26, 98, 3, 601, -7);
    // Entry 84 is sent already but equals 81 and 83 in value. Whether it takes a number affects
    // which of them pairs with which deduction, so the limited numbering must treat it as the full
    // one does.
    entrada(84, 10, 3, 600, 5, QDate(2024, 1, 31));
    entrada(81, 10, 3, 600, 5);
    entrada(82, 10, 3, 600, -5);
    entrada(83, 10, 3, 600, 5);
    entrada(85, 10, 3, QVariant(), 5);
    entrada(86, 98, 3, 601, -7);
    // An entry without commitment equals no part in a join, so it is numbered in the reference
    // alone and must have no effect on the rows.
    entrada(87, QVariant(), 3, 601, -7);

    // The piece of SQL that limits the numbering to the month's parts, with %1 for the table and
    // its alias and %2 for the alias alone. It must repeat the text of the lists character for
    // character, or the replacement below finds nothing.
    const QString numeradas =
        QStringLiteral("DESSUB P INNER JOIN %1 ON %2.PKEMP = P.PKEMP + 0 AND %2.NUMSUB = P.NUMSUB + 0 "
                       "WHERE P.DTPAG BETWEEN :INICIO AND :FIM");
    // Reads a statement into one text per row, with the parameters bound by the engine. Nulls are
    // spelled out, so a null and an empty value do not compare as equal.
    const auto linhas = [](Motor& motor, const QString& sql) {
        dataset::Query q(DM->Conexao);
        q.setSql(sql);
        motor.Vincula(q);
        q.open();
        QStringList lidas;
        for (q.first(); !q.eof(); q.next()) {
            QStringList valores;
            for (int i = 0; i < q.fieldCount(); ++i)
                valores.append(q.field(i).isNull() ? QStringLiteral("<null>") : q.field(i).asString());
            lidas.append(valores.join(u'|'));
        }
        return lidas;
    };
    // Counts the reference rows over all combinations. Entities "0" and "1", two kinds of run, two
    // layouts and two lists make 16, so a total above 16 means more than one row on average where
    // rows are expected.
    int comparadas = 0;
    for (const char* empresa : {"0", "1", "2"}) {
        g.vEmpresa = QString::fromLatin1(empresa);
        g.DefineFiltro(QStringLiteral(" AND B.FUNDO = CAST(:FUNDO AS VARCHAR(100))"),
                       QStringLiteral(" AND B.EMPRESA = :EMPRESA"));
        for (const bool regeracao : {false, true}) {
            Motor motor(g, DM->Conexao, Contexto{2024, 2, 2024, regeracao});
            for (const Versao versao : {Versao::Atual, Versao::Anterior}) {
                for (const Lista* lista : {&ListaRetencoes(versao), &ListaAnulacoesRetencao(versao)}) {
                    // The finished SQL of the list for this run, so the reference built from it
                    // keeps the same unit filter and the same treatment of rows already sent.
                    const QString sql = motor.Comando(*lista);
                    QString referencia = sql;
                    // The joined source becomes the bare table, which drops the join to the parts
                    // together with the date condition. The numbering then runs over all rows of
                    // the table.
                    referencia.replace(numeradas.arg(QStringLiteral("DESCSUB X"), QStringLiteral("X")),
                                       QStringLiteral("DESCSUB X"));
                    referencia.replace(numeradas.arg(QStringLiteral("RECEIT Y"), QStringLiteral("Y")),
                                       QStringLiteral("RECEIT Y"));
                    // If no replacement took place the statement would be compared with itself and
                    // pass, so the two texts must differ first.
                    ASSERT_NE(referencia, sql);
                    const QStringList esperadas = linhas(motor, referencia);
                    // The lists of texts are compared in order, so the same rows in another
                    // sequence fail too.
                    EXPECT_EQ(linhas(motor, sql), esperadas) << lista->elemento.toStdString();
                    comparadas += int(esperadas.size());
                }
            }
        }
    }
    // The consolidated and entity 1 runs find rows of both signs; entity 2 none.
    EXPECT_GT(comparadas, 16);
}

} // namespace
} // namespace zuvera::xml::anexo14
