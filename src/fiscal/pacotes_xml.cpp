#include "fiscal/pacotes_xml.h"

#include "data/interposers.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/data_packet.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/query.h"

namespace zuvera::fiscal {

namespace {

// Names are stored in upper case, as the global store keeps them.
QString nomeArmazenado(const QString& nome) {
    return nome.toUpper();
}

} // namespace

bool existeXmlDb(dataset::Connection& conexao, const QString& nome) {
    dataset::Query q(conexao);
    q.setSql(QStringLiteral("SELECT FIRST 1 NOMEARQUIVO FROM XMLFORFILES WHERE NOMEARQUIVO = :NOME"));
    q.paramByName(u"NOME").setText(nomeArmazenado(nome));
    q.open();
    return !q.isEmpty();
}

bool carregaXmlDb(dataset::Connection& conexao, dataset::DataSet& cds, const QString& nome) {
    dataset::Query q(conexao);
    q.setSql(QStringLiteral("SELECT FIRST 1 ARQUIVO FROM XMLFORFILES WHERE NOMEARQUIVO = :NOME "
                            "ORDER BY PK_XMLFORFILES DESC"));
    q.paramByName(u"NOME").setText(nomeArmazenado(nome));
    q.open();
    if (q.isEmpty())
        return false;
    dataset::packet::load(cds, q.fieldByName(u"ARQUIVO").asBytes());
    return true;
}

void gravaXmlDb(dataset::Connection& conexao, dataset::DataSet& cds, const QString& nome) {
    if (cds.state() == dataset::DataSetState::Edit || cds.state() == dataset::DataSetState::Insert)
        cds.post();
    cds.mergeChangeLog();
    const QByteArray conteudo = dataset::packet::save(cds);
    const bool propria = !conexao.inTransaction();
    if (propria)
        conexao.startTransaction();
    try {
        dataset::Query apaga(conexao);
        apaga.setSql(QStringLiteral("DELETE FROM XMLFORFILES WHERE NOMEARQUIVO = :NOME"));
        apaga.paramByName(u"NOME").setText(nomeArmazenado(nome));
        apaga.execSql();
        dataset::Query insere(conexao);
        insere.setSql(QStringLiteral("INSERT INTO XMLFORFILES (PK_XMLFORFILES, NOMEARQUIVO, ARQUIVO, DB) "
                                     "VALUES (-1, :NOME, :ARQUIVO, :DB)"));
        insere.paramByName(u"NOME").setText(nomeArmazenado(nome));
        insere.paramByName(u"ARQUIVO").setValue(conteudo);
        insere.paramByName(u"DB").setValue(data::entityDB());
        insere.execSql();
    } catch (...) {
        if (propria && conexao.inTransaction())
            conexao.rollback();
        throw;
    }
    if (propria)
        conexao.commit();
}

bool apagaXmlDb(dataset::Connection& conexao, const QString& nome) {
    try {
        dataset::Query q(conexao);
        q.setSql(QStringLiteral("DELETE FROM XMLFORFILES WHERE NOMEARQUIVO = :NOME"));
        q.paramByName(u"NOME").setText(nomeArmazenado(nome));
        q.execSql();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace zuvera::fiscal
