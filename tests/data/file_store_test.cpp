/*
 * Checks the store that keeps whole tables as packets in database rows, keyed by file name in
 * capitals without its folder, and how it takes in files still lying on disk. Tests save or load
 * through TDM and then read the row with helpers that bypass it. Tables carry a stamp of the
 * version they were read or saved as, so saving over someone else's change is refused. Outside a
 * transaction the store ends its own and explains database failures in a dialog; inside the
 * caller's it raises the error and leaves the transaction open.
 */
#include "data/caminhos.h"
#include "data/erros.h"
#include "data/global_data.h"
#include "platform/dataset/data_packet.h"
#include "platform/dataset/database_error.h"
#include "platform/ui/dialog_recorder.h"
#include "support/expected_file.h"
#include "support/temp_installation.h"

#include <gtest/gtest.h>
#include <memory>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QMutex>

namespace zuvera {
namespace {

using dataset::ClientDataSet;
using dataset::Connection;
using dataset::FieldType;
using dataset::Query;

class FileStoreTest : public ::testing::Test {
protected:
    FileStoreTest() {
        m_installation.addDatabase(2024);
        m_dm = std::make_unique<TDM>();
        m_pasta = RetornaCaminho(QStringLiteral("D"));
        // Written in mixed case while the row is keyed in capitals, so the tests that use it also
        // cover the conversion of the name.
        m_arquivo = m_pasta + QStringLiteral("Anexo_Teste.xml");
    }

    // A typed-in table with these names.
    static std::unique_ptr<ClientDataSet> tabela(const QStringList& nomes) {
        auto cds = std::make_unique<ClientDataSet>();
        cds->createDataSet({{QStringLiteral("CODIGO"), FieldType::Integer},
                            {QStringLiteral("NOME"), FieldType::String, 60}});
        int codigo = 0;
        for (const QString& nome : nomes) {
            cds->append();
            cds->fieldByName(u"CODIGO").setValue(++codigo);
            cds->fieldByName(u"NOME").setValue(nome);
            cds->post();
        }
        return cds;
    }

    // Walks the table's own cursor and leaves it past the last row, so a test that edits
    // afterwards has to go back with first().
    static QStringList nomes(ClientDataSet& cds) {
        QStringList lista;
        for (cds.first(); !cds.eof(); cds.next())
            lista.append(cds.fieldByName(u"NOME").asString());
        return lista;
    }

    // What the store holds, read on a connection of its own.
    QStringList armazenado(const QString& nome = QStringLiteral("ANEXO_TESTE.XML"), int exercicio = 2024) {
        // A new connection for each call sees committed work only, so a test can ask in the middle
        // of an open transaction on m_dm and still get the old content.
        Connection outra(ParametrosConexao(m_installation.dataFolder(exercicio) +
                                           QStringLiteral("MUVO%1.FDB").arg(exercicio)));
        Query q(outra);
        q.setSql(QStringLiteral("select ARQUIVO from XMLFORFILES where NOMEARQUIVO = :NOME"));
        q.paramByName(u"NOME").setText(nome);
        q.open();
        // The marker tells a missing row from a stored table without rows, which gives an empty
        // list.
        if (q.isEmpty())
            return {QStringLiteral("<sem linha>")};
        EXPECT_EQ(q.recordCount(), 1);
        ClientDataSet cds;
        dataset::packet::load(cds, q.fieldByName(u"ARQUIVO").asBytes());
        return nomes(cds);
    }

    // The stored packet's bytes as they are.
    QByteArray bytesArmazenados(const QString& nome = QStringLiteral("ANEXO_TESTE.XML")) {
        // Runs on the module's own connection and skips the decoding, so comparisons are made on
        // the exact bytes.
        Query q(m_dm->Conexao);
        q.setSql(QStringLiteral("select ARQUIVO from XMLFORFILES where NOMEARQUIVO = :NOME"));
        q.paramByName(u"NOME").setText(nome);
        q.open();
        return q.isEmpty() ? QByteArray("<sem linha>") : q.fieldByName(u"ARQUIVO").asBytes();
    }

    // The first row's name, as a user types it.
    static void edita(ClientDataSet& cds, const QString& nome) {
        cds.first();
        cds.edit();
        cds.fieldByName(u"NOME").setValue(nome);
        cds.post();
    }

    // A failed assertion returns from this helper only, not from the test. The file is closed when
    // f goes out of scope, so its bytes are complete before the store looks at it.
    void escreveArquivo(const QString& caminho, const QByteArray& bytes) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    test::TempInstallation m_installation{2024};
    ui::DialogRecorder m_dialogs;
    // Declared after m_installation, so it is destroyed first and lets go of the database before
    // the installation goes away.
    std::unique_ptr<TDM> m_dm;
    QString m_pasta;
    QString m_arquivo;
};

TEST_F(FileStoreTest, SavesAndLoadsATableByItsNameWhateverTheFolderOrCase) {
    EXPECT_FALSE(m_dm->XML_DB_EXISTE(m_arquivo));
    EXPECT_EQ(armazenado(), QStringList{QStringLiteral("<sem linha>")});

    auto cds = tabela({QStringLiteral("Saúde"), QStringLiteral("Educação")});
    m_dm->SAVE_XML_DB(*cds, m_arquivo);
    // Saving clears the pending changes but leaves the rows in memory.
    EXPECT_EQ(cds->changeCount(), 0);
    EXPECT_EQ(nomes(*cds), (QStringList{QStringLiteral("Saúde"), QStringLiteral("Educação")}));

    cds->first();
    cds->edit();
    cds->fieldByName(u"NOME").setValue(QStringLiteral("Assistência"));
    // The edit was never posted, yet its value is expected in the store, so the save has to post
    // it. The other folder and the capitals still lead to the same row.
    m_dm->SAVE_XML_DB(*cds, QStringLiteral("/outra/pasta/ANEXO_TESTE.XML"));

    EXPECT_TRUE(m_dm->XML_DB_EXISTE(QStringLiteral("anexo_teste.xml")));
    ClientDataSet lido;
    m_dm->LOAD_XML_DB(lido, m_arquivo, false);
    EXPECT_TRUE(lido.active());
    EXPECT_EQ(nomes(lido), (QStringList{QStringLiteral("Assistência"), QStringLiteral("Educação")}));
    EXPECT_EQ(armazenado(), nomes(lido));
    // The module's own working dataset must not stay open after a load.
    EXPECT_FALSE(m_dm->cdsXML_DB().active());
    EXPECT_TRUE(m_dialogs.entries().isEmpty());
}

// MUDA_CONEXAO reads the previous exercise's store, and a disk file found is
// taken in there; the current exercise's store is not touched, and the next
// load without it reads the current store again.
TEST_F(FileStoreTest, ReadsThePreviousExercisesStoreWhenAskedToChangeConnection) {
    m_installation.addDatabase(2023);
    m_dm->SAVE_XML_DB(*tabela({QStringLiteral("Atual")}), m_arquivo);
    {
        // The row is written directly, because SAVE_XML_DB writes to the current exercise. The
        // inner block closes this connection before the load.
        Connection anterior(
            ParametrosConexao(m_installation.dataFolder(2023) + QStringLiteral("MUVO2023.FDB")));
        Query q(anterior);
        q.setSql(QStringLiteral("insert into XMLFORFILES (PK_XMLFORFILES, NOMEARQUIVO, ARQUIVO, DB) "
                                "values (-1, 'ANEXO_TESTE.XML', :A, -1)"));
        q.paramByName(u"A").setValue(dataset::packet::save(*tabela({QStringLiteral("Anterior")})));
        q.execSql();
    }

    ClientDataSet lido;
    m_dm->LOAD_XML_DB(lido, m_arquivo, true);
    EXPECT_EQ(nomes(lido), QStringList{QStringLiteral("Anterior")});
    m_dm->LOAD_XML_DB(lido, m_arquivo, false);
    EXPECT_EQ(nomes(lido), QStringList{QStringLiteral("Atual")});

    // A disk file goes into the previous exercise's store.
    const QString disco = m_pasta + QStringLiteral("OUTRO.XML");
    escreveArquivo(disco, dataset::packet::save(*tabela({QStringLiteral("Do disco")})));
    ClientDataSet outro;
    m_dm->LOAD_XML_DB(outro, disco, true);
    EXPECT_EQ(nomes(outro), QStringList{QStringLiteral("Do disco")});
    EXPECT_EQ(armazenado(QStringLiteral("OUTRO.XML"), 2023), QStringList{QStringLiteral("Do disco")});
    EXPECT_EQ(armazenado(QStringLiteral("OUTRO.XML"), 2024), QStringList{QStringLiteral("<sem linha>")});
    // The import ran on ConexaoAnt and must be finished when the load returns; the separate
    // connection above could see the row only because it was committed.
    EXPECT_FALSE(m_dm->ConexaoAnt.inTransaction());
    EXPECT_EQ(armazenado(), QStringList{QStringLiteral("Atual")});
}

TEST_F(FileStoreTest, SavesAnEmptyTableOnlyWhenAskedTo) {
    m_dm->SAVE_XML_DB(*tabela({QStringLiteral("Saúde")}), m_arquivo);
    escreveArquivo(m_arquivo, "<antigo/>");

    // With no rows to save, neither the stored row nor the file on disk changes.
    m_dm->SAVE_XML_DB(*tabela({}), m_arquivo);
    EXPECT_EQ(armazenado(), QStringList{QStringLiteral("Saúde")});
    EXPECT_TRUE(QFile::exists(m_arquivo));

    m_dm->SAVE_XML_DB_VAZIO(*tabela({}), QStringLiteral("OUTRO.XML"));
    // An empty list and not the marker: the row exists and holds a table without rows.
    EXPECT_EQ(armazenado(QStringLiteral("OUTRO.XML")), QStringList());
}

TEST_F(FileStoreTest, TakesInADiskFileOnceAndRenamesIt) {
    m_dm->SAVE_XML_DB(*tabela({QStringLiteral("Saúde")}), m_arquivo);
    // A copy from an earlier import already has the target name. The rename has to replace it, as
    // the byte comparison below shows.
    escreveArquivo(m_pasta + QStringLiteral("_IMPORTADO_Anexo_Teste.xml"), "<de uma importação anterior/>");
    const QByteArray disco = dataset::packet::save(*tabela({QStringLiteral("Do disco")}));
    escreveArquivo(m_arquivo, disco);

    ClientDataSet lido;
    // The file on disk wins over the stored packet: Do disco replaces Saúde, and the file then
    // goes out of the way under its new name.
    m_dm->LOAD_XML_DB(lido, m_arquivo);

    EXPECT_EQ(nomes(lido), QStringList{QStringLiteral("Do disco")});
    EXPECT_EQ(armazenado(), QStringList{QStringLiteral("Do disco")});
    EXPECT_FALSE(QFile::exists(m_arquivo));
    EXPECT_EQ(test::readBytes(m_pasta + QStringLiteral("_IMPORTADO_Anexo_Teste.xml")), disco);

    // With the file renamed, neither the save nor the check finds anything to import, so the newer
    // content stays.
    m_dm->SAVE_XML_DB(*tabela({QStringLiteral("Mais novo")}), m_arquivo);
    EXPECT_TRUE(m_dm->XML_DB_EXISTE(m_arquivo));
    EXPECT_EQ(armazenado(), QStringList{QStringLiteral("Mais novo")});
}

TEST_F(FileStoreTest, NeverTakesInAFileItCannotMoveAwayOverStoredContent) {
    m_dm->SAVE_XML_DB(*tabela({QStringLiteral("Mais novo")}), m_arquivo);
    // A folder in the way of the renamed copy: the disk file must stay where it is.
    QDir().mkpath(m_pasta + QStringLiteral("_IMPORTADO_Anexo_Teste.xml/x"));
    escreveArquivo(m_arquivo, dataset::packet::save(*tabela({QStringLiteral("Antigo")})));

    ClientDataSet lido;
    m_dm->LOAD_XML_DB(lido, m_arquivo);
    // The second load meets the same file and must pass over it again. Taking in a file that stays
    // in place would put the old content back at each load.
    m_dm->LOAD_XML_DB(lido, m_arquivo);

    EXPECT_EQ(nomes(lido), QStringList{QStringLiteral("Mais novo")});
    EXPECT_EQ(armazenado(), QStringList{QStringLiteral("Mais novo")});
    EXPECT_TRUE(QFile::exists(m_arquivo));
}

class FileStoreRefusedTest : public FileStoreTest {
protected:
    FileStoreRefusedTest() {
        // The row is stored before the trigger exists, so later saves reach it as updates, which
        // the trigger refuses. It does not fire on inserts or deletes. The exception comes before
        // the trigger that names it.
        m_dm->SAVE_XML_DB(*tabela({QStringLiteral("Antigo")}), m_arquivo);
        m_dm->Conexao.execute(QStringLiteral("CREATE EXCEPTION E_RECUSA 'gravação recusada'"));
        m_dm->Conexao.execute(
            QStringLiteral("CREATE TRIGGER XMLFORFILES_RECUSA FOR XMLFORFILES BEFORE UPDATE AS "
                           "BEGIN EXCEPTION E_RECUSA; END"));
    }
};

TEST_F(FileStoreRefusedTest, ExplainsARefusedSaveRaisesAndKeepsTheOldContent) {
    // Raised without a second message: the explanation is already on screen.
    EXPECT_THROW(m_dm->SAVE_XML_DB(*tabela({QStringLiteral("Novo")}), m_arquivo), OperacaoAbortada);

    EXPECT_EQ(armazenado(), QStringList{QStringLiteral("Antigo")});
    // The store began this transaction itself, so it also has to end it after the failure.
    EXPECT_FALSE(m_dm->Conexao.inTransaction());
    ASSERT_EQ(m_dialogs.entries().size(), 1);
    EXPECT_TRUE(m_dialogs.texts().at(0).startsWith(QStringLiteral("Ocorreram Problemas...\n")));
    // The database's own wording is carried into the dialog after the general heading.
    EXPECT_TRUE(m_dialogs.texts().at(0).contains(QStringLiteral("gravação recusada")));
}

TEST_F(FileStoreRefusedTest, LeavesADiskFileItCouldNotTakeInUnderItsName) {
    escreveArquivo(m_arquivo, dataset::packet::save(*tabela({QStringLiteral("Do disco")})));
    ClientDataSet lido;
    EXPECT_THROW(m_dm->LOAD_XML_DB(lido, m_arquivo), OperacaoAbortada);

    // The file is renamed only once its content is stored, so after a refused save it keeps its
    // name and the next load can try again.
    EXPECT_TRUE(QFile::exists(m_arquivo));
    EXPECT_FALSE(QFile::exists(m_pasta + QStringLiteral("_IMPORTADO_Anexo_Teste.xml")));
    EXPECT_EQ(armazenado(), QStringList{QStringLiteral("Antigo")});
}

TEST_F(FileStoreRefusedTest, RaisesInsideTheCallersTransactionAndLeavesItOpen) {
    m_dm->Conexao.startTransaction();
    // With the caller's transaction open, the database error itself comes through, with no dialog
    // and no OperacaoAbortada, and the caller decides how to go on.
    EXPECT_THROW(m_dm->SAVE_XML_DB(*tabela({QStringLiteral("Novo")}), m_arquivo), dataset::DatabaseError);
    EXPECT_TRUE(m_dm->Conexao.inTransaction());
    EXPECT_TRUE(m_dialogs.entries().isEmpty());
    m_dm->Conexao.rollback();
    EXPECT_EQ(armazenado(), QStringList{QStringLiteral("Antigo")});
}

TEST_F(FileStoreTest, WorksInsideTheCallersTransactionAndLeavesTheEndToIt) {
    m_dm->SAVE_XML_DB(*tabela({QStringLiteral("Antigo")}), m_arquivo);

    m_dm->Conexao.startTransaction();
    m_dm->SAVE_XML_DB(*tabela({QStringLiteral("Desfeito")}), m_arquivo);
    EXPECT_TRUE(m_dm->Conexao.inTransaction());
    // Desfeito exists only inside the open transaction, so the second connection still reads
    // Antigo.
    EXPECT_EQ(armazenado(), QStringList{QStringLiteral("Antigo")});
    m_dm->Conexao.rollback();
    EXPECT_EQ(armazenado(), QStringList{QStringLiteral("Antigo")});

    m_dm->Conexao.startTransaction();
    m_dm->SAVE_XML_DB(*tabela({QStringLiteral("Confirmado")}), m_arquivo);
    m_dm->Conexao.commit();
    EXPECT_EQ(armazenado(), QStringList{QStringLiteral("Confirmado")});
}

// Another copy of the program on the same exercise: a data module and a
// connection of its own.
TEST_F(FileStoreTest, RowsAnotherUserSavedOrRemovedSinceTheyWereReadAreNeverOverwritten) {
    const QString recusa =
        QStringLiteral("Registro não encontrado ou alterado por outro usuário. (ANEXO_TESTE.XML)");
    // Each case gives what the other copy does and what the store must hold afterwards. A row the
    // other copy removed must not come back through the refused save.
    const struct {
        const char* caso;
        bool remove;
        QStringList armazenado;
    } casos[] = {{"saved", false, {QStringLiteral("Do outro")}},
                 {"removed", true, {QStringLiteral("<sem linha>")}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        m_dialogs.clear();
        // A table built here was never read from the store, so it replaces whatever the previous
        // round left, which is Do outro in the second round.
        m_dm->SAVE_XML_DB(*tabela({QStringLiteral("Lido")}), m_arquivo);
        ClientDataSet meu;
        m_dm->LOAD_XML_DB(meu, m_arquivo);

        TDM outro;
        ClientDataSet deles;
        // Both copies have now read the same version, and what the other one does next makes the
        // stamp in meu out of date.
        outro.LOAD_XML_DB(deles, m_arquivo);
        if (c.remove) {
            ASSERT_TRUE(outro.XML_DB_DELETE(m_arquivo));
        } else {
            edita(deles, QStringLiteral("Do outro"));
            outro.SAVE_XML_DB(deles, m_arquivo);
        }

        edita(meu, QStringLiteral("Meu"));
        EXPECT_THROW(m_dm->SAVE_XML_DB(meu, m_arquivo), OperacaoAbortada);
        EXPECT_EQ(armazenado(), c.armazenado);
        // The refused rows stay in memory with the user's edit, so the typed value is not lost.
        EXPECT_EQ(nomes(meu), QStringList{QStringLiteral("Meu")});
        EXPECT_FALSE(m_dm->Conexao.inTransaction());
        ASSERT_EQ(m_dialogs.texts().size(), 1);
        EXPECT_TRUE(m_dialogs.texts().at(0).startsWith(recusa)) << m_dialogs.texts().at(0).toStdString();

        // Inside the caller's transaction the refusal is raised for the caller.
        m_dm->Conexao.startTransaction();
        // The first refusal must not refresh the stamp: the same rows are refused a second time.
        // The try block gives access to the kind and the text of the error.
        try {
            m_dm->SAVE_XML_DB(meu, m_arquivo);
            ADD_FAILURE() << "saved";
        } catch (const dataset::DatabaseError& e) {
            EXPECT_EQ(e.kind(), dataset::DatabaseError::Kind::RecordChanged);
            EXPECT_TRUE(e.text().startsWith(recusa));
        }
        m_dm->Conexao.rollback();
        EXPECT_EQ(armazenado(), c.armazenado);
    }
}

TEST_F(FileStoreTest, RowsSavedHereSaveAgainAfterEachOwnSaveCommittedOrRolledBack) {
    // The stored name goes from Um to Dois to Três, returns to Três after the rollback and ends as
    // Quatro. After the single load, the rows are saved again and again without being read anew.
    m_dm->SAVE_XML_DB(*tabela({QStringLiteral("Um")}), m_arquivo);
    ClientDataSet cds;
    m_dm->LOAD_XML_DB(cds, m_arquivo);
    edita(cds, QStringLiteral("Dois"));
    m_dm->SAVE_XML_DB(cds, m_arquivo);
    edita(cds, QStringLiteral("Três"));
    m_dm->Conexao.startTransaction();
    m_dm->SAVE_XML_DB(*cds.cloneCursor(), m_arquivo); // a second cursor saves the same rows
    m_dm->Conexao.commit();
    edita(cds, QStringLiteral("Desfeito"));
    m_dm->Conexao.startTransaction();
    // cds has to know of the save made through its clone, or this one would be taken for a change
    // by another user.
    m_dm->SAVE_XML_DB(cds, m_arquivo);
    m_dm->Conexao.rollback();
    EXPECT_EQ(armazenado(), QStringList{QStringLiteral("Três")});
    edita(cds, QStringLiteral("Quatro"));
    // The rollback brought back the version saved as Três, so the stamp must go back with it.
    // Keeping the one from the undone save would have this save refused.
    m_dm->SAVE_XML_DB(cds, m_arquivo);
    EXPECT_EQ(armazenado(), QStringList{QStringLiteral("Quatro")});
    EXPECT_TRUE(m_dialogs.entries().isEmpty());

    // A table built here carries the stamp of its first save.
    auto novo = tabela({QStringLiteral("Novo")});
    m_dm->SAVE_XML_DB(*novo, QStringLiteral("OUTRO.XML"));
    TDM outro;
    ClientDataSet deles;
    outro.LOAD_XML_DB(deles, QStringLiteral("OUTRO.XML"));
    edita(deles, QStringLiteral("Do outro"));
    outro.SAVE_XML_DB(deles, QStringLiteral("OUTRO.XML"));
    edita(*novo, QStringLiteral("Meu"));
    EXPECT_THROW(m_dm->SAVE_XML_DB(*novo, QStringLiteral("OUTRO.XML")), OperacaoAbortada);
    EXPECT_EQ(armazenado(QStringLiteral("OUTRO.XML")), QStringList{QStringLiteral("Do outro")});

    // So does one saved in the caller's transaction; rolled back, its next
    // save creates the packet again.
    auto lista = tabela({QStringLiteral("Lista")});
    m_dm->Conexao.startTransaction();
    m_dm->SAVE_XML_DB(*lista, QStringLiteral("LISTA.XML"));
    m_dm->Conexao.rollback();
    EXPECT_EQ(armazenado(QStringLiteral("LISTA.XML")), QStringList{QStringLiteral("<sem linha>")});
    m_dm->Conexao.startTransaction();
    // The first save was rolled back, so there is no row under this name. Treating it as a row
    // someone else removed would refuse the save instead of creating the packet.
    m_dm->SAVE_XML_DB(*lista, QStringLiteral("LISTA.XML"));
    m_dm->Conexao.commit();
    EXPECT_EQ(armazenado(QStringLiteral("LISTA.XML")), QStringList{QStringLiteral("Lista")});
    // deles is reused: this load replaces the rows, and the stamp, that it had from OUTRO.XML.
    outro.LOAD_XML_DB(deles, QStringLiteral("LISTA.XML"));
    edita(deles, QStringLiteral("Do outro"));
    outro.SAVE_XML_DB(deles, QStringLiteral("LISTA.XML"));
    edita(*lista, QStringLiteral("Meu"));
    EXPECT_THROW(m_dm->SAVE_XML_DB(*lista, QStringLiteral("LISTA.XML")), OperacaoAbortada);
    EXPECT_EQ(armazenado(QStringLiteral("LISTA.XML")), QStringList{QStringLiteral("Do outro")});
}

TEST_F(FileStoreTest, RemovingRowsAnotherUserSavedSinceTheyWereReadIsRefused) {
    m_dm->SAVE_XML_DB(*tabela({QStringLiteral("Lido")}), m_arquivo);
    ClientDataSet meu;
    m_dm->LOAD_XML_DB(meu, m_arquivo);
    TDM outro;
    ClientDataSet deles;
    outro.LOAD_XML_DB(deles, m_arquivo);
    edita(deles, QStringLiteral("Do outro"));
    outro.SAVE_XML_DB(deles, m_arquivo);

    // meu was read before the other copy saved, so its stamp is old and the removal is refused
    // just as a save would be.
    EXPECT_THROW(m_dm->ExcluiPacote(meu, m_arquivo), OperacaoAbortada);
    EXPECT_EQ(armazenado(), QStringList{QStringLiteral("Do outro")});
    ASSERT_EQ(m_dialogs.texts().size(), 1);
    EXPECT_TRUE(m_dialogs.texts().at(0).startsWith(
        QStringLiteral("Registro não encontrado ou alterado por outro usuário. (ANEXO_TESTE.XML)")));

    // Rows read afresh remove it; so does a table built here, by name.
    m_dm->LOAD_XML_DB(meu, m_arquivo);
    m_dm->ExcluiPacote(meu, m_arquivo);
    EXPECT_EQ(armazenado(), QStringList{QStringLiteral("<sem linha>")});
    // meu still holds the rows it loaded. Its own removal is not a change by someone else, so this
    // save creates the row again.
    m_dm->SAVE_XML_DB(meu, m_arquivo); // saved again, as a new packet
    EXPECT_EQ(armazenado(), QStringList{QStringLiteral("Do outro")});
    // The table passed in carries no stamp, so nothing is compared and the name alone decides.
    m_dm->ExcluiPacote(*tabela({}), m_arquivo);
    EXPECT_EQ(armazenado(), QStringList{QStringLiteral("<sem linha>")});
}

// A file left in the data folder that the packet reader cannot read: the
// stored packet stays byte for byte, the file is kept under another name.
TEST_F(FileStoreTest, AFileThatIsNotADataPacketReplacesNothingAndIsKeptAside) {
    m_dm->SAVE_XML_DB(*tabela({QStringLiteral("Bom")}), m_arquivo);
    const QByteArray antes = bytesArmazenados();
    const QByteArray pacote = dataset::packet::save(*tabela({QStringLiteral("Do disco")}));
    // The cases share one folder and leave their files there, so their order fixes the names: the
    // first gets _INVALIDO_, and the next ones get 2, 3 and 4 because the earlier names are taken.
    const struct {
        const char* caso;
        QByteArray conteudo;
        const char* guardado;
    } casos[] = {
        {"cut", pacote.left(pacote.size() / 2), "_INVALIDO_Anexo_Teste.xml"},
        {"not XML", "isto não é um pacote", "_INVALIDO_2_Anexo_Teste.xml"},
        {"empty", "", "_INVALIDO_3_Anexo_Teste.xml"},
        {"another XML", "<?xml version=\"1.0\"?><remessa/>", "_INVALIDO_4_Anexo_Teste.xml"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        escreveArquivo(m_arquivo, c.conteudo);
        ClientDataSet lido;
        // Caught by hand because the text matters: it must name the file, the packet and the name
        // under which the file was kept.
        try {
            m_dm->LOAD_XML_DB(lido, m_arquivo);
            ADD_FAILURE() << "taken in";
        } catch (const ErroArquivo& e) {
            EXPECT_TRUE(
                e.text().startsWith(QStringLiteral("O arquivo %1 não é um pacote de dados válido e não "
                                                   "foi importado para o pacote ANEXO_TESTE.XML: ")
                                        .arg(m_arquivo)))
                << e.text().toStdString();
            EXPECT_TRUE(e.text().endsWith(QStringLiteral("O arquivo foi mantido como %1.")
                                              .arg(m_pasta + QString::fromLatin1(c.guardado))));
        }
        // The table is left closed, not open and empty, so the failure cannot pass for a packet
        // without rows.
        EXPECT_FALSE(lido.active());
        EXPECT_EQ(bytesArmazenados(), antes);
        EXPECT_FALSE(QFile::exists(m_arquivo));
        EXPECT_EQ(test::readBytes(m_pasta + QString::fromLatin1(c.guardado)), c.conteudo);
    }
    EXPECT_TRUE(m_dialogs.entries().isEmpty());

    // Kept aside, the file is not met again.
    ClientDataSet lido;
    m_dm->LOAD_XML_DB(lido, m_arquivo);
    EXPECT_EQ(nomes(lido), QStringList{QStringLiteral("Bom")});

    // Without a stored packet nothing is created either.
    const QString outro = m_pasta + QStringLiteral("OUTRO.XML");
    escreveArquivo(outro, "<DATAPACKET");
    // Asking whether a packet exists also takes in a file from disk, so it can raise the same
    // error. The second call finds no file, since the first moved it aside, and answers no.
    EXPECT_THROW(m_dm->XML_DB_EXISTE(outro), ErroArquivo);
    EXPECT_FALSE(m_dm->XML_DB_EXISTE(outro));
    EXPECT_TRUE(QFile::exists(m_pasta + QStringLiteral("_INVALIDO_OUTRO.XML")));
}

// Qt may call a message handler from any thread, so the list is guarded. Both are globals because
// the handler is a plain function and cannot capture anything.
QMutex mensagensMutex;
QStringList mensagensDoArmazem;

void guardaMensagem(QtMsgType, const QMessageLogContext& contexto, const QString& texto) {
    QMutexLocker lock(&mensagensMutex);
    // The category may be null, so it is tested before the comparison. Messages of other
    // categories are dropped while this handler is installed.
    if (contexto.category && QByteArray(contexto.category) == "zuvera.data.filestore")
        mensagensDoArmazem << texto;
}

// Taking a file in is no error: nothing on standard error unless its debug
// messages are asked for.
TEST_F(FileStoreTest, TakingInAFileIsADebugMessageOffByDefault) {
    const QtMessageHandler anterior = qInstallMessageHandler(guardaMensagem);
    escreveArquivo(m_arquivo, dataset::packet::save(*tabela({QStringLiteral("Do disco")})));
    EXPECT_TRUE(m_dm->XML_DB_EXISTE(m_arquivo));
    // Copied before the rule is switched on, so it holds what the first import logged by default,
    // which must be nothing.
    const QStringList semRegra = mensagensDoArmazem;

    QLoggingCategory::setFilterRules(QStringLiteral("zuvera.data.filestore.debug=true"));
    const QString outro = m_pasta + QStringLiteral("OUTRO.XML");
    escreveArquivo(outro, dataset::packet::save(*tabela({QStringLiteral("Do disco")})));
    EXPECT_TRUE(m_dm->XML_DB_EXISTE(outro));
    // Filter rules and handler belong to the whole process, so both are put back before the checks
    // and later tests log as usual.
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(anterior);

    EXPECT_EQ(semRegra, QStringList());
    // One message is expected for two imports, the one for OUTRO.XML made while the debug rule was
    // on.
    EXPECT_EQ(mensagensDoArmazem,
              QStringList{QStringLiteral("Importando %1 para XMLFORFILES como OUTRO.XML").arg(outro)});
}

TEST_F(FileStoreTest, DeletesATableByName) {
    m_dm->SAVE_XML_DB(*tabela({QStringLiteral("Saúde")}), m_arquivo);
    // Removal finds the row by name alone, like saving and loading: another folder and other
    // letter case do not matter.
    EXPECT_TRUE(m_dm->XML_DB_DELETE(QStringLiteral("/x/anexo_teste.XML")));
    EXPECT_FALSE(m_dm->XML_DB_EXISTE(m_arquivo));

    m_dm->Conexao.execute(QStringLiteral("DROP TABLE XMLFORFILES"));
    // Without its table the removal cannot run, and that is reported as false instead of being
    // raised.
    EXPECT_FALSE(m_dm->XML_DB_DELETE(m_arquivo));
}

} // namespace
} // namespace zuvera
