/*
 * Gives each annex 14 test a temporary installation with its own database and output directory,
 * and the means to fill it, run the generator and check what came out. A test builds the fixture,
 * inserts rows with movimentosDoMes() or the smaller helpers, adjusts `g` if needed, calls gera(),
 * and then looks at the files, the schemas or the returned keys. The settings in `g` feed the
 * generator and also the file names the checks look for. The free functions at the end read, set
 * or block the DTENVIO_OXB stamps; they reach the database through the global DM, so they need a
 * live fixture.
 */
#pragma once

#include "data/global_data.h"
#include "platform/dataset/query.h"
#include "platform/ui/dialog_recorder.h"
#include "submission/xml/annex14/gera_anexo14.h"
#include "support/expected_file.h"
#include "support/row_builder.h"
#include "support/temp_installation.h"
#include "support/xml_schema.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

// The database and run of the annex 14 tests.
namespace zuvera::xml::anexo14::teste {

using Valores = std::vector<std::pair<QString, QVariant>>;

// Expected files belong to annex 14 alone, while esquema() below looks in the `data` directory one
// level up, beside the `annex14` one.
inline QString esperado(const QString& nome) {
    return test::testFile(QStringLiteral("submission/xml/annex14/expected/") + nome);
}

inline QString esquema(const QString& nome) {
    return test::testFile(QStringLiteral("submission/xml/data/") + nome);
}

// An exercise of 2024 with its database and a prefecture (entity 1) whose
// court code is 12, in February (a leap year's).
class Anexo14Test : public ::testing::Test {
protected:
    // Delegates, so the 2024 default and a test's own year go through the same setup.
    Anexo14Test()
        : Anexo14Test(2024) {}

    // An exercise of `ano` (its client record and database), February.
    explicit Anexo14Test(int ano)
        : m_installation(ano) {
        // The year picks the database and is repeated in CADCLI.MEXER and g.vAno below; the three
        // have to agree, which is why they come from the one argument.
        const QString banco = m_installation.addDatabase(ano);
        {
            // This connection lives only inside the block. It is closed before TDM is built, so
            // the client record is in place by then and no second connection from the setup
            // lingers during the test.
            dataset::Connection c(ParametrosConexao(banco));
            test::insertRow(c, QStringLiteral("CADCLI"),
                            {{QStringLiteral("MEXER"), QString::number(ano)},
                             {QStringLiteral("EST"), QStringLiteral("PI")},
                             {QStringLiteral("EMPRESA"), 1}});
        }
        m_dm = std::make_unique<TDM>();
        // Output goes to the fixture's own temporary directory, the one principal(),
        // complementar(), log() and arquivos() look in. QTemporaryDir::path() has no final slash,
        // so it is added here.
        g.Escolhas.Local = m_saida.path() + u'/';
        g.vAno = QString::number(ano);
        // Month and bimester are set apart: the documents are named after vMes and the log after
        // vBim. A test that moves to another month must change both if it also reads the log.
        g.vMes = QStringLiteral("02");
        g.vBim = QStringLiteral("01");
        // The same 12 is written out as the prefix in principal() and complementar(). Those do not
        // read this field, so a test that changes it has to build the file names itself.
        g.vCodJurisdicionada = QStringLiteral("12");
        g.Empresa_Software = QStringLiteral("ZUVERA SISTEMAS");
        g.Escolhas.TipoEntidade = true;
        g.vEmpresa = QStringLiteral("0");
    }

    // Works on DM->Conexao and not on a fixture member, which lets the data helpers be static.
    // They can run only once the constructor has finished.
    static void insere(const QString& tabela, const Valores& valores) {
        test::insertRow(DM->Conexao, tabela, valores);
    }

    static void executa(const QString& sql) {
        dataset::Query q(DM->Conexao);
        q.setSql(sql);
        q.execSql();
    }

    // The programme lists of the complementary document.
    static void programas() {
        // Programmes and projects go in from the highest code to the lowest, so a list that comes
        // out in code order owes it to sorting and not to insertion. The line break inside the
        // first name tests how multi-line text reaches the XML.
        insere(QStringLiteral("TABPROGRAMA"),
               {{QStringLiteral("PROGRAMA"), QStringLiteral("0002")},
                {QStringLiteral("NOME"), QStringLiteral("GESTÃO\r\nADMINISTRATIVA")}});
        insere(QStringLiteral("TABPROGRAMA"), {{QStringLiteral("PROGRAMA"), QStringLiteral("0001")},
                                               {QStringLiteral("NOME"), QStringLiteral("EDUCAÇÃO BÁSICA")}});
        // The three projects have different TIPO values, 2, 1 and 4, and their codes start with 2,
        // 1 and 0. Allotments made by ficha() point to 2001 unless told otherwise.
        insere(QStringLiteral("TABPROJATIV"),
               {{QStringLiteral("PROJATIV"), QStringLiteral("2001")},
                {QStringLiteral("NOME"), QStringLiteral("MANUTENÇÃO DO ENSINO")},
                {QStringLiteral("TIPO"), 2}});
        insere(QStringLiteral("TABPROJATIV"),
               {{QStringLiteral("PROJATIV"), QStringLiteral("1001")},
                {QStringLiteral("NOME"), QStringLiteral("CONSTRUÇÃO DE ESCOLA")},
                {QStringLiteral("TIPO"), 1}});
        insere(QStringLiteral("TABPROJATIV"), {{QStringLiteral("PROJATIV"), QStringLiteral("0001")},
                                               {QStringLiteral("NOME"), QStringLiteral("AMORTIZAÇÃO")},
                                               {QStringLiteral("TIPO"), 4}});
    }

    // Inserts one allotment. The fixed FUNCAO 12, SUBFUNCAO 361 and PROGRAMA 0001, and the default
    // project 2001, match rows that cadastros() and programas() insert, so a code changed here
    // must be changed there too. The `const char*` arguments are read as Latin-1; keep them to
    // plain ASCII codes.
    static void ficha(int ficha, const char* extra, const char* codlo, int empresa = 1,
                      const char* projativ = "2001", const char* fundo = "01") {
        insere(QStringLiteral("DESDIS"), {{QStringLiteral("FICHA"), ficha},
                                          {QStringLiteral("EXTRA"), QString::fromLatin1(extra)},
                                          {QStringLiteral("BALCO"), QStringLiteral("321110000")},
                                          {QStringLiteral("CODLO"), QString::fromLatin1(codlo)},
                                          {QStringLiteral("FUNCAO"), QStringLiteral("12")},
                                          {QStringLiteral("SUBFUNCAO"), QStringLiteral("361")},
                                          {QStringLiteral("PROGRAMA"), QStringLiteral("0001")},
                                          {QStringLiteral("PROJATIV"), QString::fromLatin1(projativ)},
                                          {QStringLiteral("EMPRESA"), empresa},
                                          {QStringLiteral("FUNDO"), QString::fromLatin1(fundo)},
                                          {QStringLiteral("FONINDUSO"), QStringLiteral("1")},
                                          {QStringLiteral("FONGRUPO"), QStringLiteral("50")},
                                          {QStringLiteral("FONCODIGO"), QStringLiteral("1")}});
    }

    // The classification tables, two allotments and two creditors.
    static void cadastros() {
        // movimentosDoMes() calls this function, and this one calls programas(). A test should
        // call just the outermost one it needs, or the same rows are inserted twice.
        programas();
        insere(QStringLiteral("TABEMPRESA"),
               {{QStringLiteral("EMPRESA"), 1},
                {QStringLiteral("CPF_ADMIN1"), QStringLiteral("123.456.789-09")}});
        insere(QStringLiteral("TABEMPRESA"), {{QStringLiteral("EMPRESA"), 2}});
        insere(QStringLiteral("TABFUNCAO"), {{QStringLiteral("FUNCAO"), QStringLiteral("12")},
                                             {QStringLiteral("FUNCAO_OXB"), QStringLiteral("12")}});
        insere(QStringLiteral("TABSUBFUNCAO"), {{QStringLiteral("SUBFUNCAO"), QStringLiteral("361")},
                                                {QStringLiteral("SUBFUNCAO_OXB"), QStringLiteral("361")}});
        insere(QStringLiteral("TABUNIDADE"), {{QStringLiteral("CODLO"), QStringLiteral("02010")},
                                              {QStringLiteral("CODOXB"), QStringLiteral("020100")}});
        // No allotment uses this unit or the next. The cancellations in movimentosDoMes() name
        // them in CODLO_ANT: 201 leads to CODOXB 2011 and 202 to 0202099. With 020100 above, the
        // court codes have four, seven and six characters, so their length cannot be taken as
        // fixed.
        insere(QStringLiteral("TABUNIDADE"), {{QStringLiteral("CODLO"), QStringLiteral("0201001")},
                                              {QStringLiteral("CODOXB"), QStringLiteral("2011")}});
        insere(QStringLiteral("TABUNIDADE"), {{QStringLiteral("CODLO"), QStringLiteral("0201002")},
                                              {QStringLiteral("CODOXB"), QStringLiteral("0202099")}});
        insere(QStringLiteral("TABCATEC"), {{QStringLiteral("CATEC"), QStringLiteral("3.3.90.30")},
                                            {QStringLiteral("COD_OXB"), QStringLiteral("33903000")}});
        insere(QStringLiteral("TABCATEC"), {{QStringLiteral("CATEC"), QStringLiteral("3.3.90.39")},
                                            {QStringLiteral("COD_OXB"), QStringLiteral("33903900")}});
        // Allotment 10 is on a unit with a TABUNIDADE row and 11 on one without. Allotment 20 has
        // EXTRA set to "S" and carries the old commitments and their cancellations.
        ficha(10, "N", "02010");
        ficha(11, "N", "09999");
        ficha(20, "S", "02010");
        // The name holds `&`, `<` and `>`, which must be escaped for the document to parse.
        // Creditor 1 has a 14-digit CNPJ and creditor 2 an 11-digit CPF, each with its own CODTIP
        // and with punctuation in the stored number.
        insere(QStringLiteral("DESFOR"), {{QStringLiteral("CODIF"), 1},
                                          {QStringLiteral("NOME"), QStringLiteral("Acme & Filhos <Ltda>")},
                                          {QStringLiteral("CODTIP"), QStringLiteral("01")},
                                          {QStringLiteral("INSMF"), QStringLiteral("11.222.333/0001-81")}});
        insere(QStringLiteral("DESFOR"), {{QStringLiteral("CODIF"), 2},
                                          {QStringLiteral("NOME"), QStringLiteral("João da Silva")},
                                          {QStringLiteral("CODTIP"), QStringLiteral("02")},
                                          {QStringLiteral("INSMF"), QStringLiteral("111.111.111-12")}});
        insere(QStringLiteral("CONTRATOS"),
               {{QStringLiteral("PK_CONTRATOS"), 1}, {QStringLiteral("ORDEMCROTIPO"), QStringLiteral("2")}});
    }

    static void empenho(qint64 pkemp, int nempg, int ficha, const QDate& data, double valor,
                        const Valores& outros) {
        Valores v{{QStringLiteral("PKEMP"), pkemp},
                  {QStringLiteral("NEMPG"), nempg},
                  {QStringLiteral("FICHA"), ficha},
                  {QStringLiteral("DATAE"), data},
                  {QStringLiteral("VADEM"), valor},
                  {QStringLiteral("CATEC"), QStringLiteral("3.3.90.30")},
                  {QStringLiteral("CATEGORIA"), QStringLiteral("3")},
                  {QStringLiteral("GRUPO"), QStringLiteral("3")},
                  {QStringLiteral("MODALIDADE"), QStringLiteral("90")},
                  {QStringLiteral("ELEMENTO"), QStringLiteral("30")}};
        for (const auto& [coluna, valor] : outros) {
            // Column names are compared exactly, case included; a name in another case would be
            // appended as a second column. If `outros` repeats a column, the later value wins,
            // since the search also covers what was just appended.
            const auto igual = [&](const auto& par) { return par.first == coluna; };
            if (const auto it = std::find_if(v.begin(), v.end(), igual); it != v.end())
                it->second = valor;
            else
                v.emplace_back(coluna, valor);
        }
        insere(QStringLiteral("DESPES"), v);
    }

    // Three commitments of February inserted out of key order, one of them on
    // a unit without its TABUNIDADE row and with both classes in TABCATEC; a
    // cancellation of a 2019 commitment and one of a 2020 commitment; a
    // payment split of the first creditor.
    static void movimentosDoMes() {
        cadastros();
        // The dates 29, 1 and 15 February take in both ends of the leap month. Key order gives
        // 101, 102, 103, number order 103, 101, 102, and date order 101, 103, 102, so the sequence
        // in a result shows which column sorted it.
        empenho(102, 45, 10, QDate(2024, 2, 29), 1234.5,
                {{QStringLiteral("CODIF"), 2},
                 {QStringLiteral("TPEM"), QStringLiteral("ES")},
                 {QStringLiteral("LICIT"), QStringLiteral("CONCORRÊNCIA")},
                 {QStringLiteral("PRODU"), QStringLiteral("Serviço de manutenção")}});
        empenho(101, 44, 10, QDate(2024, 2, 1), 1500,
                {{QStringLiteral("CODIF"), 1},
                 {QStringLiteral("TPEM"), QStringLiteral("OR")},
                 {QStringLiteral("PROC"), QStringLiteral("PROC & <1> \"A\"")},
                 {QStringLiteral("LICIT"), QStringLiteral("PREGÃO ELETRÔNICO")},
                 {QStringLiteral("LICITACAO_OXB"), QStringLiteral("123")},
                 {QStringLiteral("FK_CONTRATOS"), 1},
                 {QStringLiteral("CONTRATO"), QStringLiteral("12/2024")},
                 {QStringLiteral("PRODU"), QStringLiteral("Aquisição de material\r\nde escritório")}});
        empenho(103, 43, 11, QDate(2024, 2, 15), 10,
                {{QStringLiteral("CODIF"), 1},
                 {QStringLiteral("TPEM"), QStringLiteral("GL")},
                 {QStringLiteral("CATEC"), QStringLiteral("3.3.90.39")},
                 {QStringLiteral("CATEC_ANT"), QStringLiteral("3.3.90.30")},
                 {QStringLiteral("LICIT"), QStringLiteral("DISPENSA")},
                 {QStringLiteral("LICITACAO_OXB"), QStringLiteral("77")},
                 {QStringLiteral("ORDEMCROTIPOE"), QStringLiteral("0")}});
        // Carried-over commitments of 2019 and 2020 and their cancellations.
        empenho(90, 12, 20, QDate(2019, 5, 10), 900, {{QStringLiteral("CODIF"), 2}});
        // Commitments 90 and 91 are dated outside the month; they are here to be pointed to by
        // PKEMPA. Cancellation 201 takes 300 from the 900 of 90, and 202 takes 100.50 from the 800
        // of 91. The cancellations carry negative values and no CODIF, so the creditor can be
        // found only through the original row.
        empenho(91, 13, 20, QDate(2020, 3, 1), 800, {{QStringLiteral("CODIF"), 2}});
        empenho(202, 47, 20, QDate(2024, 2, 12), -100.5,
                {{QStringLiteral("TPEM"), QStringLiteral("DA")},
                 {QStringLiteral("PKEMPA"), 91},
                 {QStringLiteral("CODLO_ANT"), QStringLiteral("0201002")},
                 {QStringLiteral("PRODU"), QStringLiteral("Anulação parcial - saldo não utilizado")}});
        empenho(201, 46, 20, QDate(2024, 2, 10), -300,
                {{QStringLiteral("TPEM"), QStringLiteral("AN")},
                 {QStringLiteral("PKEMPA"), 90},
                 {QStringLiteral("CODLO_ANT"), QStringLiteral("0201001")},
                 {QStringLiteral("PRODU"), QStringLiteral("Cancelamento de restos a pagar")}});
        // Part of commitment 101: 500 of its 1500, on a day inside the month.
        insere(QStringLiteral("RATEIO_PAGAMENTO"), {{QStringLiteral("ID"), 1},
                                                    {QStringLiteral("PKEMP"), 101},
                                                    {QStringLiteral("VALOR"), 500.0},
                                                    {QStringLiteral("DTLAN"), QDate(2024, 2, 20)}});
    }

    // Uses `g` as it stands at the call, so settings must be changed before it.
    DocumentosAnexo14 gera() { return GeraAnexo14(g, LeiauteAtual()); }

    // Built from the current `g`, giving 12_022024_Anexo14.xml with the default settings. Changing
    // vMes or vAno after gera() makes this name a file that was not written.
    QString principal() const {
        return m_saida.filePath(QStringLiteral("12_") + g.vMes + g.vAno + QStringLiteral("_Anexo14.xml"));
    }
    QString complementar() const {
        return m_saida.filePath(QStringLiteral("12_") + g.vMes + g.vAno +
                                QStringLiteral("_Anexo14DadosComplementares.xml"));
    }
    // Year then bimester, with no separator: log_erro_A14_202401.dat by default.
    QString log() const {
        return m_saida.filePath(QStringLiteral("log_erro_A14_") + g.vAno + g.vBim + QStringLiteral(".dat"));
    }
    QStringList arquivos() const { return QDir(m_saida.path()).entryList(QDir::Files); }

    // Both documents against the court's schemas: the main one against
    // `esquemaPrincipal`, the complementary one against its own.
    ::testing::AssertionResult documentosValidos(const QString& esquemaPrincipal) const {
        // Both documents are validated before either result is tested, so one failure message can
        // report on the two of them.
        const ::testing::AssertionResult doPrincipal =
            test::validatesAgainstSchema(principal(), esquema(esquemaPrincipal));
        const ::testing::AssertionResult doComplementar =
            test::validatesAgainstSchema(complementar(), esquema(QStringLiteral("anexo14_complementar.xsd")));
        if (doPrincipal && doComplementar)
            return ::testing::AssertionSuccess();
        ::testing::AssertionResult falha = ::testing::AssertionFailure();
        if (!doPrincipal)
            falha << doPrincipal.message() << "\n";
        if (!doComplementar)
            falha << doComplementar.message();
        return falha;
    }

    // A fixture that holds faulty data on purpose gets its entries in the
    // log, and our schema refuses the main document, as the court would, at
    // exactly `elementos`; the complementary one still validates.
    ::testing::AssertionResult recusadoApenasEm(const QString& esquemaPrincipal,
                                                QStringList elementos) const {
        const ::testing::AssertionResult doPrincipal =
            test::validatesAgainstSchema(principal(), esquema(esquemaPrincipal));
        if (doPrincipal)
            return ::testing::AssertionFailure() << principal().toStdString() << " validates";
        // Picks the element name out of each validity error in the validator's message. Failures
        // worded differently, such as an unreadable file, yield no name and so do not match a
        // non-empty `elementos`.
        static const QRegularExpression erro(QStringLiteral("element (\\w+): Schemas validity error"));
        QStringList recusados;
        for (auto it = erro.globalMatch(QString::fromUtf8(doPrincipal.message())); it.hasNext();)
            recusados.append(it.next().captured(1));
        // An element refused several times counts once, so errors at A, B and A become A, B.
        // Sorting both sides makes the order irrelevant, but `elementos` is not deduplicated, so
        // the caller lists each name once.
        recusados.removeDuplicates();
        recusados.sort();
        elementos.sort();
        if (recusados != elementos)
            return ::testing::AssertionFailure()
                   << "refused at " << recusados.join(u' ').toStdString() << "\n"
                   << doPrincipal.message();
        return test::validatesAgainstSchema(complementar(),
                                            esquema(QStringLiteral("anexo14_complementar.xsd")));
    }

    // Returns the first part of each key the run reported for `tabela`, in the reported order. A
    // key of several parts loses the rest, so two rows that share a first part give the same
    // number twice. A table without an entry gives an empty vector.
    static std::vector<qint64> chaves(const DocumentosAnexo14& docs, const QString& tabela) {
        std::vector<qint64> lidas;
        const auto it = docs.chaves.find(tabela);
        if (it != docs.chaves.end())
            for (const QVariantList& chave : it->second)
                lidas.push_back(chave.value(0).toLongLong());
        return lidas;
    }

    // Members are destroyed in reverse order, so the TDM goes before the dialog recorder and the
    // installation that holds its database. Keep m_dm declared after m_installation.
    test::TempInstallation m_installation;
    ui::DialogRecorder m_dialogs;
    std::unique_ptr<TDM> m_dm;
    QTemporaryDir m_saida;
    texto::TDmGerarArquivos2024 g;
};

// The document read back through the DOM.
inline QDomDocument leXml(const QString& caminho) {
    // A file that cannot be opened gives an empty document and no error here; the test notices it
    // by the missing root element.
    QFile arquivo(caminho);
    QDomDocument dom;
    if (arquivo.open(QIODevice::ReadOnly))
        dom.setContent(&arquivo);
    return dom;
}

// The rows stamped today in the four tables, read on a connection of their own.
struct Marcadas {
    // Keys as text: PKEMP for DESPES, NLANC for RECEIT, and PKEMP/NUMSUB for the other two, as in
    // "101/1".
    QStringList despes, viewliq, dessub, receit;

    // Compares the lists position by position, so expected values must follow the ORDER BY of
    // marcadasHoje().
    bool operator==(const Marcadas&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Marcadas. Without it, a failed comparison would not show the keys in this readable form.
inline void PrintTo(const Marcadas& m, std::ostream* os) {
    const auto lista = [](const QStringList& l) { return "{" + l.join(u',').toStdString() + "}"; };
    *os << "DESPES " << lista(m.despes) << " VIEWLIQ " << lista(m.viewliq) << " DESSUB " << lista(m.dessub)
        << " RECEIT " << lista(m.receit);
}

inline Marcadas marcadasHoje() {
    // The separate connection does not share the transaction of DM->Conexao, so stamps still
    // uncommitted there are not counted as done.
    dataset::Connection outra(ParametrosConexao(DM->Conexao.params().database));
    const auto le = [&](const QString& sql) {
        dataset::Query q(outra);
        q.setSql(sql);
        q.open();
        QStringList linhas;
        for (q.first(); !q.eof(); q.next())
            linhas.append(q.field(0).asString());
        return linhas;
    };
    // The four queries fill Marcadas by position and must stay in the order of its fields.
    // CURRENT_DATE is the database's own day, so rows stamped with another date are left out.
    return {le(QStringLiteral("SELECT PKEMP FROM DESPES WHERE DTENVIO_OXB = CURRENT_DATE ORDER BY PKEMP")),
            le(QStringLiteral("SELECT PKEMP || '/' || NUMSUB FROM VIEWLIQ WHERE DTENVIO_OXB = CURRENT_DATE "
                              "ORDER BY PKEMP, NUMSUB")),
            le(QStringLiteral("SELECT PKEMP || '/' || NUMSUB FROM DESSUB WHERE DTENVIO_OXB = CURRENT_DATE "
                              "ORDER BY PKEMP, NUMSUB")),
            le(QStringLiteral("SELECT NLANC FROM RECEIT WHERE DTENVIO_OXB = CURRENT_DATE ORDER BY NLANC"))};
}

// Makes every stamp of DESSUB fail, as a database that refuses the update would.
inline void recusaMarca() {
    // The exception must exist before the trigger that names it. Both stay in the database, so a
    // second call in the same test would fail on the existing names.
    DM->Conexao.execute(QStringLiteral("CREATE EXCEPTION E_TESTE_MARCA 'marca recusada'"));
    // The trigger fires on an update of any column, not just the stamp, while inserts still work.
    // Rows and stamps that data() should set in DESSUB must therefore be prepared before this is
    // called.
    DM->Conexao.execute(QStringLiteral(
        "CREATE TRIGGER T_TESTE_MARCA FOR DESSUB BEFORE UPDATE AS BEGIN EXCEPTION E_TESTE_MARCA; END"));
}

// Sets DTENVIO_OXB of every row of the four tables to an SQL expression.
inline void data(const QString& sqlData) {
    for (const char* tabela : {"DESPES", "VIEWLIQ", "DESSUB", "RECEIT"}) {
        dataset::Query q(DM->Conexao);
        // The expression is pasted into the statement as SQL and not bound as a value, so
        // CURRENT_DATE or NULL work as they are and a literal date needs its own quotes. There is
        // no WHERE: earlier stamps are overwritten in the whole table.
        q.setSql(QStringLiteral("UPDATE %1 SET DTENVIO_OXB = %2").arg(QString::fromLatin1(tabela), sqlData));
        q.execSql();
    }
}

} // namespace zuvera::xml::anexo14::teste
