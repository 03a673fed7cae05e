/*
 * Runs the generators of supplementary, special and extraordinary credits against a temporary 2024
 * database and checks the files they leave behind. The fixture fills in the entity, a test adds
 * the month's credits, and gerador hands out a generator wired to the fixture's log and event
 * list. The tests then compare the document bytes, the schema validity, the progress events and
 * the error count. Refused input and an unwritable folder are checked for what must stay
 * untouched, and the last test builds XML through the typed bindings without running a generator.
 */
#include "data/erros.h"
#include "data/global_data.h"
#include "platform/xmlbind/binding_error.h"
#include "platform/xmlbind/xml_document.h"
#include "submission/xml/budget/credito_adicional.h"
#include "submission/xml/budget/creditos_fixture.h"
#include "submission/xml/budget/xsd_ca_sem_dotacao.h"
#include "submission/xml/budget/xsd_ca_suplementar.h"
#include "submission/xml/erro_xml.h"
#include "submission/xml/log_erro_xml.h"
#include "support/expected_file.h"
#include "support/row_builder.h"
#include "support/temp_installation.h"
#include "support/xml_schema.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace zuvera::xml {
namespace {

using test::insertRow;

QString esperado(const QString& nome) {
    return test::testFile(QStringLiteral("submission/xml/budget/expected/") + nome);
}

QString esquema(const QString& nome) {
    return test::testFile(QStringLiteral("submission/xml/data/") + nome);
}

// Each test gets its own installation, database and output folder. Generators made here hold
// callbacks that point back at the fixture, so they must not outlive it.
class CreditoAdicionalTest : public ::testing::Test {
protected:
    CreditoAdicionalTest() {
        // The database is added before TDM is built, because TDM takes no arguments and the rows
        // below already go through its connection.
        m_installation.addDatabase(2024);
        m_dm = std::make_unique<TDM>();
        insertRow(conexao(), QStringLiteral("CADCLI"),
                  {{QStringLiteral("EMPRESA"), 1}, {QStringLiteral("MEXER"), QStringLiteral("2024")}});
        insertRow(conexao(), QStringLiteral("TABEMPRESA"),
                  {{QStringLiteral("EMPRESA"), 1},
                   {QStringLiteral("NOME"), QStringLiteral("Prefeitura")},
                   {QStringLiteral("CODAUDESP"), QStringLiteral("0042")},
                   {QStringLiteral("CPF_AUTORID"), QStringLiteral("123.456.789-09")}});
    }

    dataset::Connection& conexao() { return m_dm->Conexao; }
    QString saida(const QString& nome) const { return m_saida.filePath(nome); }

    // March 2024: decrees 7 (twice, under two laws), 8 and 123, and decoys
    // that no document counts.
    void mesDeCreditos() { test::InsereMesDeCreditos(conexao()); }

    // Builds a generator ready to run for the given month of 2024. Tests that need a bad year or
    // folder change the public fields afterwards, before calling the GERA method.
    template <class G> std::unique_ptr<G> gerador(const QString& mes = QStringLiteral("03")) {
        auto g = std::make_unique<G>(*m_dm);
        // Records the order of progress calls: a step becomes "passo", anything else "total" with
        // its number, so a run over two credits ends in "total 2", "passo", "passo".
        g->OnBar1 = [this](QObject*, bool inc, int total) {
            m_eventos << (inc ? QStringLiteral("passo") : QStringLiteral("total %1").arg(total));
        };
        // No expected list contains this text, so a generator that moves the general bar fails the
        // comparison of events.
        g->OnBar2 = [this](QObject*, bool, int) { m_eventos << QStringLiteral("barra geral"); };
        g->OnErro = m_log.handler();
        g->OnAtualiza = [this](QObject*, bool) { m_eventos << QStringLiteral("atualiza"); };
        g->_Exercicio = QStringLiteral("2024");
        g->_Local = m_saida.path() + u'/';
        g->_Mes = mes;
        // A fixed day keeps the output identical from run to run, which the byte comparison with
        // the expected files needs. The credits are chosen by _Mes, not by this day: decrees of
        // 10, 20 and 25 March still count.
        g->Hoje = [] { return QDate(2024, 3, 5); };
        return g;
    }

    void escreve(const QString& nome, const QByteArray& bytes) {
        QFile f(saida(nome));
        // A failed ASSERT leaves only this helper. The test is marked as failed but carries on
        // after the call.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // The order of these members matters: m_log is built from the path of m_saida, and m_dm is
    // destroyed before the installation that holds its database.
    test::TempInstallation m_installation{2024};
    std::unique_ptr<TDM> m_dm;
    QTemporaryDir m_saida;
    TLogErroXml m_log{m_saida.path()};
    QStringList m_eventos;
};

TEST_F(CreditoAdicionalTest, EachDocumentHoldsTheMonthsCreditsOfItsAllocations) {
    mesDeCreditos();
    // The totals follow from the fixture's rows. Supplementary changes fall on decree numbers 7
    // and 123, giving 2, so the two laws of decree 7 do not split it. Special ones give 3, because
    // decree 7 counts once under law 15 and once under law 16, beside decree 8. Extraordinary ones
    // give 2. The special document is compared with a file of another name,
    // creditos_sem_dotacao.XML.
    const struct {
        std::function<QString()> gera;
        QString arquivo;
        QString esperado;
        QString xsd;
        QStringList eventos;
    } documentos[] = {
        {[this] { return gerador<TdmXML_Credito_Suplementar>()->GERA_CREDITO_SUPLEM_XML(); },
         QStringLiteral("creditos_suplementar.XML"),
         QStringLiteral("creditos_suplementar.XML"),
         QStringLiteral("creditos_suplementar.xsd"),
         {QStringLiteral("atualiza"), QStringLiteral("total 0"), QStringLiteral("total 2"),
          QStringLiteral("passo"), QStringLiteral("passo")}},
        {[this] { return gerador<TdmXML_Credito_Especial>()->GERA_CREDITO_ESPECIAL_XML(); },
         QStringLiteral("creditos_especiais.XML"),
         QStringLiteral("creditos_sem_dotacao.XML"),
         QStringLiteral("creditos_sem_dotacao.xsd"),
         {QStringLiteral("atualiza"), QStringLiteral("total 0"), QStringLiteral("total 3"),
          QStringLiteral("passo"), QStringLiteral("passo"), QStringLiteral("passo")}},
        {[this] { return gerador<TdmXML_Credito_Extraordinario>()->GERA_CREDITO_EXTRA_XML(); },
         QStringLiteral("creditos_extraordinarios.XML"),
         QStringLiteral("creditos_extraordinarios.XML"),
         QStringLiteral("creditos_extraordinarios.xsd"),
         {QStringLiteral("atualiza"), QStringLiteral("total 0"), QStringLiteral("total 2"),
          QStringLiteral("passo"), QStringLiteral("passo")}},
    };
    for (const auto& d : documentos) {
        // The three runs share one event list, so it is emptied before each.
        m_eventos.clear();
        EXPECT_EQ(d.gera(), d.arquivo);
        EXPECT_TRUE(test::sameFileContents(saida(d.arquivo), esperado(d.esperado)))
            << d.arquivo.toStdString();
        EXPECT_TRUE(test::validatesAgainstSchema(saida(d.arquivo), esquema(d.xsd)));
        EXPECT_EQ(m_eventos, d.eventos) << d.arquivo.toStdString();
    }
    EXPECT_EQ(m_log.ERROS, 0);
    // No log file may appear when nothing was logged, not even an empty one.
    EXPECT_EQ(QDir(m_saida.path()).entryList({QStringLiteral("*.dat")}, QDir::Files), QStringList());
}

TEST_F(CreditoAdicionalTest, AMonthWithoutCreditsGivesTheHeaderAndOneLogLine) {
    mesDeCreditos();
    // The leftover log differs from the real name only in case. It must be gone at the end, when
    // the listing allows log_erro_CA_Supl.dat alone.
    escreve(QStringLiteral("LOG_ERRO_CA_SUPL.dat"), "de outra execução\r\n");
    escreve(QStringLiteral("creditos_suplementar.XML"), "antigo");

    // The second run meets the files of the first and must end in the same state.
    for (int execucao = 1; execucao <= 2; ++execucao) {
        m_eventos.clear();
        // June is the month stored as the changes' own date, so finding no credits here also
        // proves that the decree's date decides.
        EXPECT_EQ(gerador<TdmXML_Credito_Suplementar>(QStringLiteral("06"))->GERA_CREDITO_SUPLEM_XML(),
                  QStringLiteral("creditos_suplementar.XML"));
        EXPECT_EQ(m_eventos, (QStringList{QStringLiteral("atualiza"), QStringLiteral("total 0"),
                                          QStringLiteral("total 0")}));
    }

    EXPECT_TRUE(test::sameFileContents(saida(QStringLiteral("creditos_suplementar.XML")),
                                       esperado(QStringLiteral("creditos_suplementar_sem_creditos.XML"))));
    EXPECT_TRUE(test::validatesAgainstSchema(saida(QStringLiteral("creditos_suplementar.XML")),
                                             esquema(QStringLiteral("creditos_suplementar.xsd"))));
    EXPECT_EQ(QDir(m_saida.path()).entryList({QStringLiteral("*.dat")}, QDir::Files),
              QStringList{QStringLiteral("log_erro_CA_Supl.dat")});
    EXPECT_TRUE(test::sameFileContents(saida(QStringLiteral("log_erro_CA_Supl.dat")),
                                       esperado(QStringLiteral("log_erro_CA_Supl_sem_creditos.dat"))));
    // The count is 2 because m_log belongs to the fixture and adds up both runs, while the log
    // file on disk is compared with the text of a month without credits.
    EXPECT_EQ(m_log.ERROS, 2);
}

TEST_F(CreditoAdicionalTest, RefusedInputsLeaveTheOldFilesUntouched) {
    mesDeCreditos();
    escreve(QStringLiteral("creditos_especiais.XML"), "antigo");
    escreve(QStringLiteral("log_erro_CA_Especial.dat"), "log antigo");

    // Each row spoils one input and leaves the other two valid, so the message can come from one
    // check only. A month needs two digits: "3" is refused where "03" passes.
    const struct {
        QString mes;
        QString codaudesp;
        QString exercicio;
        QString mensagem;
    } casos[] = {
        {QString(), QStringLiteral("0042"), QStringLiteral("2024"),
         QStringLiteral("Escolha o mês dos créditos: \"\" não é um mês de 01 a 12.")},
        {QStringLiteral("13"), QStringLiteral("0042"), QStringLiteral("2024"),
         QStringLiteral("Escolha o mês dos créditos: \"13\" não é um mês de 01 a 12.")},
        {QStringLiteral("3"), QStringLiteral("0042"), QStringLiteral("2024"),
         QStringLiteral("Escolha o mês dos créditos: \"3\" não é um mês de 01 a 12.")},
        {QStringLiteral("03"), QStringLiteral("12A"), QStringLiteral("2024"),
         QStringLiteral("O código da entidade no Tribunal (Cód. XML) \"12A\" não é um número inteiro. "
                        "Corrija-o no Cadastro de Entidades.")},
        {QStringLiteral("03"), QStringLiteral("0042"), QStringLiteral("20x4"),
         QStringLiteral("O exercício \"20x4\" não é um número inteiro.")},
    };
    for (const auto& c : casos) {
        // The code lives in the database, which is shared by the loop, so every case writes its
        // own value, including the valid one after a bad one.
        data::TFDQuery codigo(conexao());
        codigo.setSql(QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = :C"));
        codigo.paramByName(u"C").setText(c.codaudesp);
        codigo.execSql();
        m_eventos.clear();
        auto g = gerador<TdmXML_Credito_Especial>(c.mes);
        g->_Exercicio = c.exercicio;
        // EXPECT_THROW could not look at the message, hence the explicit try. ADD_FAILURE only
        // records the missing exception, and the checks below still run.
        try {
            g->GERA_CREDITO_ESPECIAL_XML();
            ADD_FAILURE() << c.mensagem.toStdString();
        } catch (const ErroGeracaoXml& e) {
            EXPECT_EQ(e.mensagem(), c.mensagem);
        }
        // Not even "atualiza" was sent, so the inputs are checked before the first event as well
        // as before any file is touched.
        EXPECT_TRUE(m_eventos.isEmpty());
        EXPECT_EQ(test::readBytes(saida(QStringLiteral("creditos_especiais.XML"))), QByteArray("antigo"));
        EXPECT_EQ(test::readBytes(saida(QStringLiteral("log_erro_CA_Especial.dat"))),
                  QByteArray("log antigo"));
    }
}

TEST_F(CreditoAdicionalTest, ADocumentThatCannotBeWrittenLeavesNoFileAndRaises) {
    mesDeCreditos();
    auto g = gerador<TdmXML_Credito_Extraordinario>();
    // This subfolder was never created, so the document has nowhere to go.
    g->_Local = saida(QStringLiteral("falta"));
    EXPECT_THROW(g->GERA_CREDITO_EXTRA_XML(), ErroArquivo);
    EXPECT_FALSE(QFile::exists(saida(QStringLiteral("falta/creditos_extraordinarios.XML"))));
    // The parent folder must be empty too, which rules out a stray document or log beside the
    // missing folder.
    EXPECT_EQ(QDir(m_saida.path()).entryList(QDir::Files), QStringList());
}

TEST_F(CreditoAdicionalTest, TheTypedClassesWriteTheElementsOfTheirTables) {
    xmlbind::TXMLDocument doc;
    // Automatic creation lets the setters below produce their elements on first use, and automatic
    // indenting gives the two-space steps expected in the text.
    doc.SetOptions(xmlbind::TXMLDocOption::doNodeAutoCreate | xmlbind::TXMLDocOption::doNodeAutoIndent);
    auto& suplementar = doc.GetDocBinding<xsd_ca_suplementar::TXMLRemessa>(u"remessa");
    suplementar.setCodigoOrgao(42);
    xsd_ca_suplementar::IXMLCreditoSuplementarTipo& credito = suplementar.creditosSuplementares().Add();
    credito.setNumeroDecreto(QStringLiteral("07"));
    // Setting empty text still writes the element, as <excecoesLoa/>. Fields that are never set do
    // not appear at all.
    credito.setExcecoesLoa(QString());
    EXPECT_EQ(suplementar.creditosSuplementares().Count(), 1);
    EXPECT_EQ(suplementar.creditosSuplementares().Item(0).numeroDecreto(), QStringLiteral("07"));
    EXPECT_EQ(
        doc.XML(),
        (QStringList{QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<remessa>"),
                     QStringLiteral("  <codigoOrgao>42</codigoOrgao>"),
                     QStringLiteral("  <creditosSuplementares>"), QStringLiteral("    <creditoSuplementar>"),
                     QStringLiteral("      <numeroDecreto>07</numeroDecreto>"),
                     QStringLiteral("      <excecoesLoa/>"), QStringLiteral("    </creditoSuplementar>"),
                     QStringLiteral("  </creditosSuplementares>"), QStringLiteral("</remessa>")}));
    // The special item has a law and no exceptions.
    xmlbind::TXMLDocument outro;
    auto& semDotacao = outro.GetDocBinding<xsd_ca_sem_dotacao::TXMLRemessa>(u"remessa");
    // The element is named by text here, so a name the item does not have can only be noticed at
    // run time.
    EXPECT_THROW(semDotacao.creditosEspeciais().Add().SetText(u"excecoesLoa", QString()),
                 xmlbind::BindingError);
}

} // namespace
} // namespace zuvera::xml
