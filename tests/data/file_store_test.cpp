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

    static QStringList nomes(ClientDataSet& cds) {
        QStringList lista;
        for (cds.first(); !cds.eof(); cds.next())
            lista.append(cds.fieldByName(u"NOME").asString());
        return lista;
    }

    // What the store holds, read on a connection of its own.
    QStringList armazenado(const QString& nome = QStringLiteral("ANEXO_TESTE.XML"), int exercicio = 2024) {
        Connection outra(ParametrosConexao(m_installation.dataFolder(exercicio) +
                                           QStringLiteral("MUVO%1.FDB").arg(exercicio)));
        Query q(outra);
        q.setSql(QStringLiteral("select ARQUIVO from XMLFORFILES where NOMEARQUIVO = :NOME"));
        q.paramByName(u"NOME").setText(nome);
        q.open();
        if (q.isEmpty())
            return {QStringLiteral("<sem linha>")};
        EXPECT_EQ(q.recordCount(), 1);
        ClientDataSet cds;
        dataset::packet::load(cds, q.fieldByName(u"ARQUIVO").asBytes());
        return nomes(cds);
    }

    void escreveArquivo(const QString& caminho, const QByteArray& bytes) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    test::TempInstallation m_installation{2024};
    ui::DialogRecorder m_dialogs;
    std::unique_ptr<TDM> m_dm;
    QString m_pasta;
    QString m_arquivo;
};

TEST_F(FileStoreTest, SavesAndLoadsATableByItsNameWhateverTheFolderOrCase) {
    EXPECT_FALSE(m_dm->XML_DB_EXISTE(m_arquivo));
    EXPECT_EQ(armazenado(), QStringList{QStringLiteral("<sem linha>")});

    auto cds = tabela({QStringLiteral("Saúde"), QStringLiteral("Educação")});
    m_dm->SAVE_XML_DB(*cds, m_arquivo);
    EXPECT_EQ(cds->changeCount(), 0);
    EXPECT_EQ(nomes(*cds), (QStringList{QStringLiteral("Saúde"), QStringLiteral("Educação")}));

    cds->first();
    cds->edit();
    cds->fieldByName(u"NOME").setValue(QStringLiteral("Assistência"));
    m_dm->SAVE_XML_DB(*cds, QStringLiteral("/outra/pasta/ANEXO_TESTE.XML"));

    EXPECT_TRUE(m_dm->XML_DB_EXISTE(QStringLiteral("anexo_teste.xml")));
    ClientDataSet lido;
    m_dm->LOAD_XML_DB(lido, m_arquivo, false);
    EXPECT_TRUE(lido.active());
    EXPECT_EQ(nomes(lido), (QStringList{QStringLiteral("Assistência"), QStringLiteral("Educação")}));
    EXPECT_EQ(armazenado(), nomes(lido));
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
    EXPECT_FALSE(m_dm->ConexaoAnt.inTransaction());
    EXPECT_EQ(armazenado(), QStringList{QStringLiteral("Atual")});
}

TEST_F(FileStoreTest, SavesAnEmptyTableOnlyWhenAskedTo) {
    m_dm->SAVE_XML_DB(*tabela({QStringLiteral("Saúde")}), m_arquivo);
    escreveArquivo(m_arquivo, "<antigo/>");

    m_dm->SAVE_XML_DB(*tabela({}), m_arquivo);
    EXPECT_EQ(armazenado(), QStringList{QStringLiteral("Saúde")});
    EXPECT_TRUE(QFile::exists(m_arquivo));

    m_dm->SAVE_XML_DB_VAZIO(*tabela({}), QStringLiteral("OUTRO.XML"));
    EXPECT_EQ(armazenado(QStringLiteral("OUTRO.XML")), QStringList());
}

TEST_F(FileStoreTest, TakesInADiskFileOnceAndRenamesIt) {
    m_dm->SAVE_XML_DB(*tabela({QStringLiteral("Saúde")}), m_arquivo);
    escreveArquivo(m_pasta + QStringLiteral("_IMPORTADO_Anexo_Teste.xml"), "<de uma importação anterior/>");
    const QByteArray disco = dataset::packet::save(*tabela({QStringLiteral("Do disco")}));
    escreveArquivo(m_arquivo, disco);

    ClientDataSet lido;
    m_dm->LOAD_XML_DB(lido, m_arquivo);

    EXPECT_EQ(nomes(lido), QStringList{QStringLiteral("Do disco")});
    EXPECT_EQ(armazenado(), QStringList{QStringLiteral("Do disco")});
    EXPECT_FALSE(QFile::exists(m_arquivo));
    EXPECT_EQ(test::readBytes(m_pasta + QStringLiteral("_IMPORTADO_Anexo_Teste.xml")), disco);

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
    m_dm->LOAD_XML_DB(lido, m_arquivo);

    EXPECT_EQ(nomes(lido), QStringList{QStringLiteral("Mais novo")});
    EXPECT_EQ(armazenado(), QStringList{QStringLiteral("Mais novo")});
    EXPECT_TRUE(QFile::exists(m_arquivo));
}

class FileStoreRefusedTest : public FileStoreTest {
protected:
    FileStoreRefusedTest() {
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
    EXPECT_FALSE(m_dm->Conexao.inTransaction());
    ASSERT_EQ(m_dialogs.entries().size(), 1);
    EXPECT_TRUE(m_dialogs.texts().at(0).startsWith(QStringLiteral("Ocorreram Problemas...\n")));
    EXPECT_TRUE(m_dialogs.texts().at(0).contains(QStringLiteral("gravação recusada")));
}

TEST_F(FileStoreRefusedTest, LeavesADiskFileItCouldNotTakeInUnderItsName) {
    escreveArquivo(m_arquivo, dataset::packet::save(*tabela({QStringLiteral("Do disco")})));
    ClientDataSet lido;
    EXPECT_THROW(m_dm->LOAD_XML_DB(lido, m_arquivo), OperacaoAbortada);

    EXPECT_TRUE(QFile::exists(m_arquivo));
    EXPECT_FALSE(QFile::exists(m_pasta + QStringLiteral("_IMPORTADO_Anexo_Teste.xml")));
    EXPECT_EQ(armazenado(), QStringList{QStringLiteral("Antigo")});
}

TEST_F(FileStoreRefusedTest, RaisesInsideTheCallersTransactionAndLeavesItOpen) {
    m_dm->Conexao.startTransaction();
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
    EXPECT_EQ(armazenado(), QStringList{QStringLiteral("Antigo")});
    m_dm->Conexao.rollback();
    EXPECT_EQ(armazenado(), QStringList{QStringLiteral("Antigo")});

    m_dm->Conexao.startTransaction();
    m_dm->SAVE_XML_DB(*tabela({QStringLiteral("Confirmado")}), m_arquivo);
    m_dm->Conexao.commit();
    EXPECT_EQ(armazenado(), QStringList{QStringLiteral("Confirmado")});
}

TEST_F(FileStoreTest, DeletesATableByName) {
    m_dm->SAVE_XML_DB(*tabela({QStringLiteral("Saúde")}), m_arquivo);
    EXPECT_TRUE(m_dm->XML_DB_DELETE(QStringLiteral("/x/anexo_teste.XML")));
    EXPECT_FALSE(m_dm->XML_DB_EXISTE(m_arquivo));

    m_dm->Conexao.execute(QStringLiteral("DROP TABLE XMLFORFILES"));
    EXPECT_FALSE(m_dm->XML_DB_DELETE(m_arquivo));
}

} // namespace
} // namespace zuvera
