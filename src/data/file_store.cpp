// The file store of the global data module: typed-in tables kept as client
// dataset data packets in rows of XMLFORFILES, one row per file name. It
// replaces XML files in the data folder: a disk file of a name the store is
// asked about is taken in (each import is logged) and renamed
// "_IMPORTADO_<name>", so it is not taken in again.
//
// Transactions: when the caller has one open on the store's connection
// (Conexao; ConexaoAnt for the previous exercise's store), the store works
// inside it, raises the database's error on failure and leaves commit and
// rollback to the caller. Otherwise it commits or rolls back its own, and a
// refused row is explained through TraduzErroBanco, then raises
// OperacaoAbortada: the save failed and the user has been told.

#include "data/erros.h"
#include "data/erros_banco.h"
#include "data/global_data.h"
#include "data/salva_arquivo.h"
#include "platform/dataset/data_packet.h"
#include "platform/dataset/database_error.h"

#include <optional>
#include <QFile>
#include <QLoggingCategory>

namespace zuvera {

namespace {

Q_LOGGING_CATEGORY(lcStore, "zuvera.data.filestore")

qsizetype fimDaPasta(const QString& caminho) {
    return qMax(caminho.lastIndexOf(u'/'), caminho.lastIndexOf(u'\\')) + 1;
}

// The name a path is stored under: its name part, in upper case.
QString nomeArmazenado(const QString& arquivo) {
    const QString maiusculo = arquivo.toUpper();
    return maiusculo.mid(fimDaPasta(maiusculo));
}

QString nomeImportado(const QString& arquivo) {
    const qsizetype pasta = fimDaPasta(arquivo);
    return arquivo.left(pasta) + QStringLiteral("_IMPORTADO_") + arquivo.mid(pasta);
}

// Moves a disk file out of the store's way, replacing the copy of an
// earlier import. False when the file stays under its name.
bool afastaArquivo(const QString& arquivo) {
    const QString destino = nomeImportado(arquivo);
    if (QFile::exists(destino))
        QFile::remove(destino);
    return QFile::rename(arquivo, destino);
}

QByteArray leArquivo(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw ErroArquivo(
            QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(caminho, arquivo.errorString()));
    return arquivo.readAll();
}

} // namespace

void TDM::localiza(CadeiaDados& loja, const QString& arquivo) {
    dataset::ClientDataSet& cds = loja.cds;
    cds.close();
    cds.params().add(QStringLiteral("NOME")).setText(nomeArmazenado(arquivo));
    cds.open();
}

void TDM::aplica(CadeiaDados& loja) {
    dataset::ClientDataSet& cds = loja.cds;
    dataset::Connection& conexao = loja.sql.connection();
    const bool transacaoPropria = !conexao.inTransaction();
    std::optional<dataset::DatabaseError> recusa;
    cds.onReconcileError = [&](const dataset::RefusedRow& row) {
        if (transacaoPropria)
            TraduzErroBanco(row.error.text());
        else if (!recusa)
            recusa = row.error;
    };
    if (transacaoPropria)
        conexao.startTransaction();
    int erros = 0;
    try {
        erros = cds.applyUpdates(-1);
    } catch (...) {
        cds.onReconcileError = nullptr;
        if (transacaoPropria && conexao.inTransaction())
            conexao.rollback();
        throw;
    }
    cds.onReconcileError = nullptr;
    if (erros == 0) {
        if (transacaoPropria)
            conexao.commit();
        return;
    }
    // The stored row keeps its previous content, and so does the store's dataset.
    cds.cancelUpdates();
    if (transacaoPropria) {
        conexao.rollback();
        throw OperacaoAbortada();
    }
    if (recusa)
        throw *recusa;
}

void TDM::gravaConteudo(CadeiaDados& loja, const QString& arquivo, const QByteArray& conteudo) {
    localiza(loja, arquivo);
    dataset::ClientDataSet& cds = loja.cds;
    if (cds.isEmpty()) {
        cds.append();
        cds.fieldByName(u"NOMEARQUIVO").setValue(nomeArmazenado(arquivo));
    } else {
        cds.edit();
    }
    cds.fieldByName(u"ARQUIVO").setValue(conteudo);
    cds.post();
    aplica(loja);
}

// A disk file found at arquivo is taken in, unless it cannot be moved away
// and the store already has the name: taking it in then would overwrite
// newer content at every later call.
void TDM::importaArquivo(CadeiaDados& loja, const QString& arquivo) {
    if (!QFile::exists(arquivo))
        return;
    const bool afastado = afastaArquivo(arquivo);
    if (!afastado) {
        localiza(loja, arquivo);
        if (!loja.cds.isEmpty()) {
            qCWarning(lcStore).noquote()
                << "O arquivo" << arquivo << "não foi importado: não pôde ser renomeado e o banco já tem"
                << nomeArmazenado(arquivo);
            return;
        }
    }
    const QByteArray conteudo = leArquivo(afastado ? nomeImportado(arquivo) : arquivo);
    qCInfo(lcStore).noquote() << "Importando" << arquivo << "para XMLFORFILES como"
                              << nomeArmazenado(arquivo);
    try {
        gravaConteudo(loja, arquivo, conteudo);
    } catch (...) {
        // Not taken in: the disk file goes back under its name for the next call.
        if (afastado)
            QFile::rename(nomeImportado(arquivo), arquivo);
        throw;
    }
}

void TDM::salva(dataset::DataSet& cds, const QString& arquivo) {
    if (cds.state() == dataset::DataSetState::Edit || cds.state() == dataset::DataSetState::Insert)
        cds.post();
    cds.mergeChangeLog();
    gravaConteudo(XML_DB, arquivo, dataset::packet::save(cds));
    if (QFile::exists(arquivo))
        afastaArquivo(arquivo);
}

void TDM::SAVE_XML_DB(dataset::DataSet& cds, const QString& arquivo) {
    if (!cds.isEmpty())
        salva(cds, arquivo);
}

void TDM::SAVE_XML_DB_VAZIO(dataset::DataSet& cds, const QString& arquivo) {
    salva(cds, arquivo);
}

// With MUDA_CONEXAO every step reads and writes the previous exercise's
// store: the disk file is taken in there, in a transaction of ConexaoAnt's,
// and the current exercise's store is neither read nor touched.
void TDM::LOAD_XML_DB(dataset::DataSet& cds, const QString& arquivo, bool MUDA_CONEXAO) {
    CadeiaDados& loja = MUDA_CONEXAO ? XML_DB_Ant : XML_DB;
    try {
        importaArquivo(loja, arquivo);
        localiza(loja, arquivo);
        if (!loja.cds.isEmpty())
            dataset::packet::load(cds, loja.cds.fieldByName(u"ARQUIVO").asBytes());
    } catch (...) {
        loja.cds.close();
        throw;
    }
    loja.cds.close();
}

bool TDM::XML_DB_EXISTE(const QString& arquivo) {
    importaArquivo(XML_DB, arquivo);
    localiza(XML_DB, arquivo);
    return !XML_DB.cds.isEmpty() && !XML_DB.cds.fieldByName(u"NOMEARQUIVO").asString().isEmpty();
}

bool TDM::XML_DB_DELETE(const QString& arquivo) {
    try {
        dataset::Query q(Conexao);
        q.setSql(QStringLiteral("delete from XMLFORFILES where NOMEARQUIVO =:NOME"));
        q.paramByName(u"NOME").setText(nomeArmazenado(arquivo));
        q.execSql();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TDM::SALVA_ARQUIVO(const QStringList& xml, const QString& arquivo, const QString& tipoArquivo) {
    zuvera::SALVA_ARQUIVO(xml, arquivo, tipoArquivo);
}

} // namespace zuvera
