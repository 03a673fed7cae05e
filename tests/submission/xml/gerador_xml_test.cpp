/*
 * Runs the generator base class against a small schema whose document has the common header and
 * one text element. The fixture seeds a temporary database with one entity, opens it through TDM
 * and points the generator at a temporary output directory. Its callbacks append what they receive
 * to m_eventos, and errors also go on to m_log, which writes the log file. The tests therefore
 * check three results of one Gera() call: the document, the log bytes and the order of events.
 */
#include "data/global_data.h"
#include "platform/xmlbind/xml_node.h"
#include "submission/xml/erro_xml.h"
#include "submission/xml/gerador_xml.h"
#include "submission/xml/log_erro_xml.h"
#include "support/expected_file.h"
#include "support/row_builder.h"
#include "support/temp_installation.h"

#include <gtest/gtest.h>
#include <memory>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace zuvera::xml {
namespace {

using test::insertRow;

// A document of a test schema: the header and one text element.
constexpr auto kTesteElementos = remessaElementos(
    xmlbind::ValueType::UInt32, std::array{xmlbind::value(u"descricao", xmlbind::ValueType::Text)});
// Has static storage, so the address that Gera passes to NodeClass::generic stays good for the
// whole run.
constexpr xmlbind::TypeSpec kTeste = xmlbind::nodeType(u"Remessa", kTesteElementos);
// The three names surface in different places: Gera returns teste.XML, the log is
// log_erro_TESTE.dat, and OnErro receives teste_XML.
constexpr DocumentoXml kDocumentoTeste{{9, u"teste.XML", u"TESTE"}, u"teste_XML"};

// Supplies only what is particular to this document. The callback sets the one element of the
// body, while header fields such as cpfGestor are filled by the base class.
class GeradorTeste : public TGeradorXML {
public:
    using TGeradorXML::TGeradorXML;
    QString descricao;
    // Reads descricao during the call, so it must be set beforehand. The result is the document's
    // file name, or an empty string when no document was written.
    QString Gera() {
        return GeraDocumento(
            kDocumentoTeste, xmlbind::NodeClass::generic(&kTeste),
            [this](xmlbind::TXMLNode& remessa) { remessa.SetText(u"descricao", descricao); });
    }
};

class GeradorXmlTest : public ::testing::Test {
protected:
    GeradorXmlTest() {
        // The exercise's database is added before TDM is created, and the rows below are then
        // inserted through TDM's own connection.
        m_installation.addDatabase(2024);
        m_dm = std::make_unique<TDM>();
        insertRow(m_dm->Conexao, QStringLiteral("CADCLI"), {{QStringLiteral("EMPRESA"), 1}});
        // The CPF is stored with punctuation. 09 are the right check digits for 123456789, so this
        // default row causes no CPF error in the tests that expect other log lines.
        insertRow(m_dm->Conexao, QStringLiteral("TABEMPRESA"),
                  {{QStringLiteral("EMPRESA"), 1},
                   {QStringLiteral("CODAUDESP"), QStringLiteral("0042")},
                   {QStringLiteral("CPF_AUTORID"), QStringLiteral("123.456.789-09")}});
        m_gerador = std::make_unique<GeradorTeste>(*m_dm);
        // inc separates the two uses of the callback: true is one step and records "passo", false
        // announces a total and records "total 0" for a total of 0.
        m_gerador->OnBar1 = [this](QObject*, bool inc, int total) {
            m_eventos << (inc ? QStringLiteral("passo") : QStringLiteral("total %1").arg(total));
        };
        // No expected list in this file contains "barra geral", but the handler must still be set
        // because the generator refuses to run without it.
        m_gerador->OnBar2 = [this](QObject*, bool, int) { m_eventos << QStringLiteral("barra geral"); };
        // Records the number and document first, then forwards every argument unchanged, so one
        // error can be checked both as an event and as a log line.
        m_gerador->OnErro = [this](QObject* s, const QString& arquiv, const QString& reg,
                                   const QString& campo, const QString& nomearq, const QString& tabela,
                                   int seq, int erro) {
            m_eventos << QStringLiteral("erro %1 %2").arg(erro).arg(arquiv);
            m_log.Log_erro(s, arquiv, reg, campo, nomearq, tabela, seq, erro);
        };
        m_gerador->OnAtualiza = [this](QObject*, bool) { m_eventos << QStringLiteral("atualiza"); };
        m_gerador->_Exercicio = QStringLiteral("2024");
        m_gerador->_Local = m_saida.path(); // without a final separator
        // A fixed date keeps the output independent of the day the test runs.
        m_gerador->Hoje = [] { return QDate(2024, 3, 5); };
    }

    QString saida(const QString& nome) const { return m_saida.filePath(nome); }

    test::TempInstallation m_installation{2024};
    std::unique_ptr<TDM> m_dm;
    // Must stay declared before m_log, whose initializer reads this directory's path.
    QTemporaryDir m_saida;
    TLogErroXml m_log{m_saida.path()};
    std::unique_ptr<GeradorTeste> m_gerador;
    QStringList m_eventos;
};

// The text mixes three kinds of character. Those of ISO 8859-1 can be written as they are, the
// dash and the euro sign lie outside it and need character references, and \v (U+000B) is not
// allowed in XML 1.0 even as a reference. Only the last is logged, and the document is still
// written.
TEST_F(GeradorXmlTest, SavesIso88591WithReferencesAndLogsWhatXmlForbids) {
    m_gerador->descricao = QStringLiteral("Ação & Cia <Ltda> – 2,5 €\v fim");

    EXPECT_EQ(m_gerador->Gera(), QStringLiteral("teste.XML"));

    EXPECT_TRUE(test::sameFileContents(saida(QStringLiteral("teste.XML")),
                                       test::testFile(QStringLiteral("submission/xml/expected/teste.XML"))));
    // The log is in ISO 8859-1 too: \xe7 and \xe3 are its single bytes for ç and ã.
    EXPECT_EQ(
        test::readBytes(saida(QStringLiteral("log_erro_TESTE.dat"))),
        QByteArray("Registro:U+000B  Descri\xe7\xe3o do Erro: Informa\xe7\xe3o do Registro Inv\xe1lida  "
                   "(Campo:descricao)  \r\n"));
    EXPECT_EQ(m_eventos, (QStringList{QStringLiteral("atualiza"), QStringLiteral("total 0"),
                                      QStringLiteral("erro 4 teste_XML")}));
}

TEST_F(GeradorXmlTest, WithoutAnEntityRowWritesNoDocumentAndLogsTheMissingRow) {
    data::TFDQuery apaga(m_dm->Conexao);
    apaga.setSql(QStringLiteral("DELETE FROM TABEMPRESA"));
    apaga.execSql();
    // Leaves an empty earlier document in place, so its absence afterwards proves that the run
    // removes a stale file and does not merely skip writing.
    QFile antigo(saida(QStringLiteral("teste.XML")));
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.close();

    // QString compares null and empty as equal, so this accepts either.
    EXPECT_EQ(m_gerador->Gera(), QString());

    EXPECT_FALSE(QFile::exists(saida(QStringLiteral("teste.XML"))));
    EXPECT_EQ(
        test::readBytes(saida(QStringLiteral("log_erro_TESTE.dat"))),
        QByteArray(
            "Registro:  Descri\xe7\xe3o do Erro: Registro n\xe3o Encontrado  (Campo: TABEMPRESA)  \r\n"));
    EXPECT_EQ(m_eventos, (QStringList{QStringLiteral("atualiza"), QStringLiteral("total 0"),
                                      QStringLiteral("erro 3 teste_XML")}));
}

// The managing officer's CPF goes to the document as stored; one the court
// would refuse is logged, pointing to where it is typed.
TEST_F(GeradorXmlTest, AMissingOrInvalidManagersCpfIsLoggedAndTheDocumentStillWritten) {
    // The log names the screen as well as the column, and every faulty case below repeats this
    // text.
    const QString onde =
        QStringLiteral("CPF do Gestor da entidade (TABEMPRESA.CPF_AUTORID), em Parâmetros -> Entidades");
    // The document gets the digits alone, whatever their number. The faulty cases are an empty
    // value, wrong check digits (01 where 123456789 needs 09), ten digits, and fourteen digits.
    const struct {
        const char* gravado;
        const char* escrito;
        QString linha; // of the log; empty: no log
    } casos[] = {
        {"111.444.777-35", "11144477735", {}},
        {"", "", QStringLiteral("Campo Vazio  (Campo:") + onde},
        {"123.456.789-01", "12345678901",
         QStringLiteral("Informação do Registro Inválida  (Campo:") + onde +
             QStringLiteral(": \"12345678901\"")},
        {"123.456.789-0", "1234567890",
         QStringLiteral("Informação do Registro Inválida  (Campo:") + onde +
             QStringLiteral(": \"1234567890\"")},
        {"12.345.678/0001-90", "12345678000190",
         QStringLiteral("Informação do Registro Inválida  (Campo:") + onde +
             QStringLiteral(": \"12345678000190\"")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.gravado);
        // Removes what the previous case logged, so the bytes read below can only come from this
        // run.
        QFile::remove(saida(QStringLiteral("log_erro_TESTE.dat")));
        data::TFDQuery muda(m_dm->Conexao);
        muda.setSql(QStringLiteral("UPDATE TABEMPRESA SET CPF_AUTORID = :CPF"));
        muda.paramByName(u"CPF").setText(QString::fromLatin1(c.gravado));
        muda.execSql();

        EXPECT_EQ(m_gerador->Gera(), QStringLiteral("teste.XML"));

        const QString documento = QString::fromLatin1(test::readBytes(saida(QStringLiteral("teste.XML"))));
        // An empty value may be serialized as an open and close pair or as a self-closing element,
        // and both are accepted.
        EXPECT_TRUE(
            documento.contains(QStringLiteral("<cpfGestor>%1</cpfGestor>").arg(QLatin1String(c.escrito))) ||
            (!*c.escrito && documento.contains(QStringLiteral("<cpfGestor/>"))))
            << documento.toStdString();
        const QByteArray log = test::readBytes(saida(QStringLiteral("log_erro_TESTE.dat")));
        if (c.linha.isEmpty())
            EXPECT_TRUE(log.isEmpty()) << log.toStdString();
        else
            EXPECT_EQ(QString::fromLatin1(log), QStringLiteral("Registro:remessa  Descrição do Erro: ") +
                                                    c.linha + QStringLiteral(")  \r\n"));
    }
}

// The empty m_eventos at the end shows that the handlers are checked before the first one is
// called, as the other runs begin with "atualiza".
TEST_F(GeradorXmlTest, RefusesToRunWithoutItsEvents) {
    m_gerador->OnBar2 = nullptr;
    // Caught by hand because the message is compared as well as the type.
    try {
        m_gerador->Gera();
        ADD_FAILURE() << "ran without OnBar2";
    } catch (const ErroGeracaoXml& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("O gerador de teste.XML foi chamado sem os seus eventos."));
    }
    EXPECT_TRUE(m_eventos.isEmpty());
}

} // namespace
} // namespace zuvera::xml
