/*
 * Exercises the store of XML data packets kept in XMLFORFILES and fed from files in a data folder.
 * A read first takes in a matching disk file, writes it to the table and renames it, then loads
 * the dataset from the stored packet; a file that is no packet is set aside and a refused write
 * leaves file and row alone. The tests build real packets with a client dataset, drop them in
 * temporary folders and look at three places afterwards: the dataset, the table and the folder.
 */
#include "data/erros.h"
#include "fiscal/pacotes_xml.h"
#include "fiscal/support/annex_fixture.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/data_packet.h"
#include "platform/dataset/query.h"
#include "platform/error/user_error.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace zuvera::fiscal;
using zuvera::dataset::ClientDataSet;
using zuvera::dataset::Connection;
using zuvera::dataset::FieldType;

namespace {

// A packet of the PI layout's shape with one account list.
QByteArray pacote(const QString& contas) {
    ClientDataSet cds;
    cds.createDataSet({{QStringLiteral("SEQ"), FieldType::Integer},
                       {QStringLiteral("DESCRICAO"), FieldType::String, 80},
                       {QStringLiteral("CONTAS"), FieldType::String, 255}});
    cds.append();
    cds.fieldByName(u"SEQ").setValue(1);
    cds.fieldByName(u"DESCRICAO").setValue(QStringLiteral("Receitas PSF e PACS"));
    cds.fieldByName(u"CONTAS").setValue(contas);
    cds.post();
    // Merging the change log makes the row part of the original data; without it the saved packet
    // would carry a pending insert.
    cds.mergeChangeLog();
    return zuvera::dataset::packet::save(cds);
}

// Opening for writing truncates, so an existing file is replaced. The assertion leaves only this
// helper, and the file is closed when it goes out of scope.
void escreve(const QString& caminho, const QByteArray& conteudo) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

class PacotesXmlTest : public ::testing::Test {
protected:
    zuvera::test::TestDatabase db;
    Connection conexao{zuvera::test::embeddedParams(db.path())};
    QTemporaryDir pasta;
    // A second folder, never passed to PacotesXml as its data folder, for files that must not be
    // picked up.
    QTemporaryDir fora;

    int linhas(const QString& nome) {
        zuvera::dataset::Query q(conexao);
        q.setSql(QStringLiteral("select count(*) from XMLFORFILES where NOMEARQUIVO = :N"));
        q.paramByName(u"N").setValue(nome);
        q.open();
        return q.field(0).asInteger();
    }

    // Returns "<vazio>" when nothing was loaded, which keeps that case apart from a packet whose
    // account list is an empty string, as in the one CRIA_XML_PI creates.
    QString contas(PacotesXml& p, const QString& nome = kPacotePI) {
        ClientDataSet cds;
        p.CARREGA_XML_DB(cds, nome);
        if (!cds.active() || cds.isEmpty())
            return QStringLiteral("<vazio>");
        return cds.fieldByName(u"CONTAS").asString();
    }
};

TEST_F(PacotesXmlTest, ADiskFileOfTheDataFolderIsTakenInOnceAndRenamed) {
    const QString disco = QDir(pasta.path()).filePath(kPacotePI);
    const QString importado = QDir(pasta.path()).filePath(QStringLiteral("_IMPORTADO_") + kPacotePI);
    // An imported copy is already there, so the rename has to replace it; a plain QFile rename
    // refuses an existing target.
    escreve(importado, "antigo");
    escreve(disco, pacote(QStringLiteral("1.2.3;4.5")));
    PacotesXml p(conexao, pasta.path());
    EXPECT_EQ(contas(p), "1.2.3;4.5");
    EXPECT_FALSE(QFile::exists(disco));
    QFile renomeado(importado);
    ASSERT_TRUE(renomeado.open(QIODevice::ReadOnly));
    EXPECT_EQ(renomeado.readAll(), pacote(QStringLiteral("1.2.3;4.5"))); // the older copy replaced
    // Read again: the stored packet, one row.
    EXPECT_EQ(contas(p), "1.2.3;4.5");
    EXPECT_EQ(linhas(kPacotePI), 1);
}

TEST_F(PacotesXmlTest, AFileOutsideTheDataFolderIsNeverRead) {
    const QString alheio = QDir(fora.path()).filePath(kPacotePI);
    escreve(alheio, pacote(QStringLiteral("9")));
    PacotesXml p(conexao, pasta.path());
    EXPECT_EQ(contas(p, alheio), "<vazio>");
    // Both temporary folders share a parent, so "../" plus the other folder's name is a path that
    // really reaches the file. The refusal is therefore about where the file lies, not about its
    // absence.
    EXPECT_FALSE(
        p.EXISTE_XML_DB(QStringLiteral("../") + QFileInfo(fora.path()).fileName() + u'/' + kPacotePI));
    EXPECT_TRUE(QFile::exists(alheio));
    EXPECT_EQ(linhas(kPacotePI), 0);
    // Without a data folder no disk file is taken in at all.
    escreve(QDir(pasta.path()).filePath(kPacotePI), pacote(QStringLiteral("1")));
    PacotesXml semPasta(conexao, {});
    EXPECT_FALSE(semPasta.EXISTE_XML_DB(kPacotePI));
}

TEST_F(PacotesXmlTest, ARefusedWriteKeepsTheFileAndTheStoredRowAndSaysSo) {
    const QString disco = QDir(pasta.path()).filePath(kPacotePI);
    PacotesXml p(conexao, pasta.path());
    ClientDataSet cds;
    zuvera::dataset::packet::load(cds, pacote(QStringLiteral("1.1")));
    // The row is stored before the triggers exist; it is the older content that has to survive.
    p.GRAVA_XML_DB(cds, kPacotePI);
    // This has to come before the update trigger, which names E_RECUSA: Firebird accepts a trigger
    // only if the exception it raises already exists.
    zuvera::test::fiscal::recusaLinha(conexao, QStringLiteral("XMLFORFILES"), QStringLiteral("1 = 1"),
                                      QStringLiteral("recusado"));
    conexao.execute(QStringLiteral("CREATE TRIGGER T_RECUSA_U FOR XMLFORFILES BEFORE UPDATE AS BEGIN "
                                   "EXCEPTION E_RECUSA; END"));
    escreve(disco, pacote(QStringLiteral("2.2")));
    ClientDataSet lido;
    try {
        p.CARREGA_XML_DB(lido, kPacotePI);
        FAIL() << "the refused write was not reported";
    } catch (const zuvera::UserError& e) {
        EXPECT_TRUE(e.text().contains(kPacotePI)) << e.text().toStdString();
    }
    EXPECT_TRUE(QFile::exists(disco));
    // An instance without a data folder ignores the file still lying on disk, so it shows the
    // stored row alone, unchanged at "1.1".
    PacotesXml semDisco(conexao, {});
    EXPECT_EQ(contas(semDisco), "1.1");
}

TEST_F(PacotesXmlTest, ThePiPacketIsCreatedOnceAndReadsBackFieldByField) {
    PacotesXml p(conexao, pasta.path());
    EXPECT_FALSE(p.EXISTE_XML_DB(kPacotePI));
    p.CRIA_XML_PI();
    // The second call finds the packet and must not add a row.
    p.CRIA_XML_PI();
    EXPECT_EQ(linhas(kPacotePI), 1);
    EXPECT_TRUE(p.EXISTE_XML_DB(QStringLiteral("despsa_pessoal_pi.xml")));
    ClientDataSet cds;
    p.CARREGA_XML_DB(cds, kPacotePI);
    ASSERT_EQ(cds.recordCount(), 1);
    EXPECT_EQ(cds.fieldByName(u"SEQ").asInteger(), 1);
    EXPECT_EQ(cds.fieldByName(u"DESCRICAO").asString(), "Receitas PSF e PACS");
    EXPECT_EQ(cds.fieldByName(u"CONTAS").asString(), "");
    // The declared sizes are checked too, since a packet could return the right values and still
    // lose the field widths.
    EXPECT_EQ(cds.fieldByName(u"DESCRICAO").def().size, 80);
    EXPECT_EQ(cds.fieldByName(u"CONTAS").def().size, 255);
}

TEST_F(PacotesXmlTest, OnlyARowWithANameExistsAndAnUnreadablePacketLoadsNothing) {
    // A row with an empty name is stored on purpose: a search for an empty name would match it,
    // and still has to answer that nothing exists.
    zuvera::test::insertRow(
        conexao, "XMLFORFILES",
        {{"PK_XMLFORFILES", -1}, {"NOMEARQUIVO", ""}, {"ARQUIVO", QByteArray("x")}, {"DB", 1}});
    PacotesXml p(conexao, {});
    EXPECT_FALSE(p.EXISTE_XML_DB(QString()));
    zuvera::test::insertRow(conexao, "XMLFORFILES",
                            {{"PK_XMLFORFILES", -1},
                             {"NOMEARQUIVO", kPacoteRO},
                             {"ARQUIVO", QByteArray("<nao e um pacote")},
                             {"DB", 1}});
    // Existence looks at the row and not at its content, so this is true even though the bytes
    // cannot be loaded.
    EXPECT_TRUE(p.EXISTE_XML_DB(kPacoteRO));
    ClientDataSet cds;
    p.CARREGA_XML_DB(cds, kPacoteRO);
    EXPECT_FALSE(cds.active() && !cds.isEmpty());
}

TEST_F(PacotesXmlTest, InsideTheCallersTransactionTheCallerDecides) {
    PacotesXml p(conexao, pasta.path());
    // The transaction is opened by the test. If CRIA_XML_PI committed on its own, the row would
    // outlive the rollback.
    conexao.startTransaction();
    p.CRIA_XML_PI();
    conexao.rollback();
    EXPECT_EQ(linhas(kPacotePI), 0);
}

// A file of the data folder that is not a data packet replaces nothing: the
// read is refused naming the file and the packet, the stored packet stays
// byte for byte, and the file is kept under another name.
TEST_F(PacotesXmlTest, AFileThatIsNotADataPacketReplacesNothingAndIsKeptAside) {
    PacotesXml p(conexao, pasta.path());
    ClientDataSet bom;
    zuvera::dataset::packet::load(bom, pacote(QStringLiteral("1.2.3")));
    p.GRAVA_XML_DB(bom, kPacotePI);
    // Queries the column afresh at each call, so the comparison is between stored bytes and not
    // between loaded datasets.
    const auto guardado = [&] {
        zuvera::dataset::Query q(conexao);
        q.setSql(QStringLiteral("select ARQUIVO from XMLFORFILES where NOMEARQUIVO = :N"));
        q.paramByName(u"N").setValue(kPacotePI);
        q.open();
        return q.field(0).asBytes();
    };
    const QByteArray antes = guardado();
    const QString disco = QDir(pasta.path()).filePath(kPacotePI);
    const QString afastado = QDir(pasta.path()).filePath(QStringLiteral("_INVALIDO_") + kPacotePI);
    // Three ways of not being a packet: XML cut off in the middle, text that is not XML, and an
    // empty file.
    for (const QByteArray& ruim : {QByteArray("<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"),
                                   QByteArray("não é XML"), QByteArray()}) {
        // Removing the copy set aside in the previous round ensures that the one examined below
        // comes from this round.
        QFile::remove(afastado);
        escreve(disco, ruim);
        ClientDataSet cds;
        try {
            p.CARREGA_XML_DB(cds, kPacotePI);
            // Non-fatal, so the other malformed contents are still tried.
            ADD_FAILURE() << "a malformed file was read: " << ruim.toStdString();
        } catch (const zuvera::ErroArquivo& e) {
            EXPECT_TRUE(e.text().contains(disco)) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(kPacotePI.toUpper())) << e.text().toStdString();
        }
        EXPECT_EQ(guardado(), antes);
        EXPECT_FALSE(QFile::exists(disco));
        QFile mantido(afastado);
        ASSERT_TRUE(mantido.open(QIODevice::ReadOnly));
        EXPECT_EQ(mantido.readAll(), ruim);
    }
    // With the file out of the way the stored packet reads as before.
    EXPECT_EQ(contas(p), "1.2.3");
}

} // namespace
