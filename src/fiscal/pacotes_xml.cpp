/*
 * Keeps data packets in the XMLFORFILES table and takes in those still lying as files in the data
 * folder. Loading and the existence check first import a matching disk file, so its content
 * replaces what the table holds before the table is read. Imports and saves meet in one write
 * routine, which updates or inserts the row and, after its own commit, renames the disk file so it
 * is not imported again. Rows are found by the upper-case file name without its folder.
 */
#include "fiscal/pacotes_xml.h"

#include "data/pacote_em_disco.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/data_packet.h"
#include "platform/dataset/database_error.h"
#include "platform/dataset/query.h"
#include "platform/error/user_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

namespace zuvera::fiscal {

namespace {

// The warning threshold keeps the debug line about imports silent unless logging rules enable it.
Q_LOGGING_CATEGORY(lcPacotes, "zuvera.fiscal.pacotes", QtWarningMsg)

qsizetype fimDaPasta(const QString& caminho) {
    // Index just past the last separator of either kind: 9 for "C:\dados\A.xml", and 0 when there
    // is none, because lastIndexOf gives -1.
    return qMax(caminho.lastIndexOf(u'/'), caminho.lastIndexOf(u'\\')) + 1;
}

QString nomeImportado(const QString& caminho) {
    const QFileInfo info(caminho);
    // The file stays in its folder under a prefixed name, which a lookup by the original name no
    // longer finds.
    return info.dir().filePath(QStringLiteral("_IMPORTADO_") + info.fileName());
}

QByteArray leArquivo(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw UserError(
            QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(caminho, arquivo.errorString()));
    return arquivo.readAll();
}

} // namespace

PacotesXml::PacotesXml(dataset::Connection& conexao, QString pastaDados, int db)
    : m_conexao(conexao)
    , m_pasta(std::move(pastaDados))
    , m_db(db) {}

// Gives the table key: "dados/pi.xml" becomes "PI.XML". Reads and writes must both go through it,
// or a packet stored under one spelling would not be found under another.
QString PacotesXml::nomeArmazenado(const QString& arquivo) {
    const QString maiusculo = arquivo.toUpper();
    return maiusculo.mid(fimDaPasta(maiusculo));
}

QString PacotesXml::arquivoNaPasta(const QString& arquivo) const {
    if (m_pasta.isEmpty())
        return {};
    const QDir pasta(m_pasta);
    const qsizetype fim = fimDaPasta(arquivo);
    const QString nome = arquivo.mid(fim);
    // A path that ends in a separator has no name left, and the dot names are folders, so none of
    // them can be a packet.
    if (nome.isEmpty() || nome == u"." || nome == u"..")
        return {};
    if (fim > 0) {
        // A path is followed only into the data folder itself.
        const QString dir = QDir::cleanPath(QDir::fromNativeSeparators(arquivo.left(fim)));
        // Canonical paths resolve links and "..", so different spellings of the data folder match
        // while its subfolders do not. A relative path is resolved from the process's working
        // directory.
        if (QFileInfo(dir).canonicalFilePath() != QFileInfo(pasta.absolutePath()).canonicalFilePath()) {
            qCWarning(lcPacotes).noquote() << "Arquivo fora da pasta de dados ignorado:" << arquivo;
            return {};
        }
    }
    // The name as given, or as the store spells it.
    for (const QString& candidato : {nome, nome.toUpper()}) {
        const QString caminho = pasta.filePath(candidato);
        if (QFileInfo(caminho).isFile())
            return caminho;
    }
    return {};
}

// Writes one packet, inside the caller's transaction if there is one, else in its own.
void PacotesXml::grava(const QString& nome, const QByteArray& conteudo, const QString& arquivoDisco) {
    dataset::TransactionGuard transacao(m_conexao);
    try {
        dataset::Query busca(m_conexao);
        // If a name has several rows, the one with the lowest key is updated; loading uses the
        // same order and so reads that same row.
        busca.setSql(QStringLiteral("select PK_XMLFORFILES from XMLFORFILES where NOMEARQUIVO = :NOME "
                                    "order by PK_XMLFORFILES"));
        busca.paramByName(u"NOME").setValue(nome);
        busca.open();
        dataset::Query escreve(m_conexao);
        if (busca.isEmpty()) {
            escreve.setSql(
                QStringLiteral("insert into XMLFORFILES (PK_XMLFORFILES, NOMEARQUIVO, ARQUIVO, DB) "
                               "values (-1, :NOME, :ARQUIVO, :DB)"));
            // DB is set on insert alone; an update leaves the row's existing value.
            escreve.paramByName(u"DB").setValue(m_db);
        } else {
            escreve.setSql(
                QStringLiteral("update XMLFORFILES set ARQUIVO = :ARQUIVO where PK_XMLFORFILES = :PK"));
            escreve.paramByName(u"PK").setValue(busca.fieldByName(u"PK_XMLFORFILES").value());
        }
        escreve.paramByName(u"ARQUIVO").setValue(conteudo);
        if (busca.isEmpty())
            escreve.paramByName(u"NOME").setValue(nome);
        escreve.execSql();
    } catch (const std::exception& e) {
        // Inside a caller's transaction the original exception goes up unchanged, for the caller
        // to settle. In its own, the commit is never reached and the user gets a readable message.
        if (!transacao.ownsTransaction())
            throw;
        throw UserError(QStringLiteral("Não foi possível gravar %1 no banco de dados: %2\nO arquivo e o "
                                       "conteúdo já gravado foram mantidos.")
                            .arg(nome, QString::fromUtf8(e.what())));
    }
    if (!transacao.ownsTransaction())
        return; // the caller's commit decides; the disk file is taken in again until then
    // The commit precedes the rename: if the program stops in between, the file is merely imported
    // again, whereas the reverse order could hide a file whose content never reached the table.
    transacao.commit();
    if (arquivoDisco.isEmpty())
        return;
    const QString destino = nomeImportado(arquivoDisco);
    // QFile::rename does not overwrite, so the copy left by an earlier import has to go first.
    if (QFile::exists(destino))
        QFile::remove(destino);
    if (!QFile::rename(arquivoDisco, destino))
        qCWarning(lcPacotes).noquote() << "O arquivo" << arquivoDisco << "foi gravado no banco mas não pôde "
                                       << "ser renomeado";
}

void PacotesXml::importa(const QString& arquivo) {
    const QString caminho = arquivoNaPasta(arquivo);
    if (caminho.isEmpty())
        return;
    const QByteArray conteudo = leArquivo(caminho);
    // Runs before anything is written, so an exception here leaves both the table and the file as
    // they were.
    conferePacoteEmDisco(caminho, conteudo);
    qCDebug(lcPacotes).noquote() << "Importando" << caminho << "para XMLFORFILES como"
                                 << nomeArmazenado(arquivo);
    grava(nomeArmazenado(arquivo), conteudo, caminho);
}

void PacotesXml::CARREGA_XML_DB(dataset::DataSet& cds, const QString& arquivo) {
    importa(arquivo);
    // Closed before the lookup, so that with no stored row the caller finds the dataset closed,
    // not holding its former rows. An unreadable packet ends the same way, with a warning.
    cds.close();
    dataset::Query q(m_conexao);
    q.setSql(
        QStringLiteral("select ARQUIVO from XMLFORFILES where NOMEARQUIVO = :NOME order by PK_XMLFORFILES"));
    q.paramByName(u"NOME").setValue(nomeArmazenado(arquivo));
    q.open();
    if (q.isEmpty())
        return;
    try {
        dataset::packet::load(cds, q.fieldByName(u"ARQUIVO").asBytes(), nomeArmazenado(arquivo));
    } catch (const dataset::DatabaseError& e) {
        qCWarning(lcPacotes).noquote() << "Pacote" << nomeArmazenado(arquivo) << "ilegível:" << e.text();
        cds.close();
    }
}

// More than a query: a matching disk file is imported first, so the call can write to the table
// and rename the file.
bool PacotesXml::EXISTE_XML_DB(const QString& arquivo) {
    importa(arquivo);
    dataset::Query q(m_conexao);
    q.setSql(QStringLiteral("select first 1 NOMEARQUIVO from XMLFORFILES where NOMEARQUIVO = :NOME"));
    q.paramByName(u"NOME").setValue(nomeArmazenado(arquivo));
    q.open();
    return !q.isEmpty() && !q.fieldByName(u"NOMEARQUIVO").asString().isEmpty();
}

void PacotesXml::GRAVA_XML_DB(dataset::DataSet& cds, const QString& arquivo) {
    // A row still being edited is posted, and the change log merged, before the packet is made, so
    // that it carries the current rows.
    if (cds.state() == dataset::DataSetState::Edit || cds.state() == dataset::DataSetState::Insert)
        cds.post();
    cds.mergeChangeLog();
    // A disk file of the same name is passed along to be renamed after the commit; left in place,
    // the next load would import it over the content just saved.
    grava(nomeArmazenado(arquivo), dataset::packet::save(cds), arquivoNaPasta(arquivo));
}

void PacotesXml::CRIA_XML_PI() {
    // The check imports a disk file first, so the default row below is created only when neither
    // the table nor the folder has the packet.
    if (EXISTE_XML_DB(kPacotePI))
        return;
    dataset::ClientDataSet cdsArquivo;
    cdsArquivo.createDataSet({{QStringLiteral("SEQ"), dataset::FieldType::Integer},
                              {QStringLiteral("DESCRICAO"), dataset::FieldType::String, 80},
                              {QStringLiteral("CONTAS"), dataset::FieldType::String, 255}});
    cdsArquivo.append();
    cdsArquivo.fieldByName(u"SEQ").setValue(1);
    cdsArquivo.fieldByName(u"DESCRICAO").setValue(QStringLiteral("Receitas PSF e PACS"));
    cdsArquivo.fieldByName(u"CONTAS").setValue(QString());
    cdsArquivo.post();
    GRAVA_XML_DB(cdsArquivo, kPacotePI);
}

} // namespace zuvera::fiscal
