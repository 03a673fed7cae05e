#pragma once

#include <QString>

namespace zuvera::dataset {
class Connection;
class DataSet;
} // namespace zuvera::dataset

// Settings packets of the annexes (client-dataset data packets kept as rows
// of XMLFORFILES, one per upper-case file name) in the database of one
// exercise, current or previous. A disk file of a packet's name in the
// exercise's data folder is taken in first and then renamed
// "_IMPORTADO_<name>", so it is taken in once; files anywhere else are never
// read.
//
// Transactions: when the caller has one open on the connection, the writes
// run inside it and commit and rollback are the caller's (the disk file then
// stays under its name until a write of the store's own commits). Otherwise
// the store commits its own; a refused write rolls back, keeps the stored
// row and the disk file as they were, and raises a UserError naming the file.
namespace zuvera::fiscal {

class PacotesXml {
public:
    // pastaDados: the exercise's data folder; empty takes in no disk file.
    // db: the entity written into new rows (DB), -1 without one.
    PacotesXml(dataset::Connection& conexao, QString pastaDados, int db = -1);

    // The packet's rows into cds. Without a stored packet, or with one that
    // cannot be read, cds is left closed and empty: its consumer refuses
    // that with its own message.
    void CARREGA_XML_DB(dataset::DataSet& cds, const QString& arquivo);
    // A stored row of that name with a name.
    bool EXISTE_XML_DB(const QString& arquivo);
    // Stores cds (pending edits posted, change log merged) under the name.
    void GRAVA_XML_DB(dataset::DataSet& cds, const QString& arquivo);
    // The PI packet with its one empty row, unless one is stored already.
    void CRIA_XML_PI();

    // The name a packet is stored under: the name part, upper case.
    static QString nomeArmazenado(const QString& arquivo);

private:
    // The disk file a name stands for, when it lies in the data folder.
    QString arquivoNaPasta(const QString& arquivo) const;
    void importa(const QString& arquivo);
    void grava(const QString& nome, const QByteArray& conteudo, const QString& arquivoDisco);

    dataset::Connection& m_conexao;
    QString m_pasta;
    int m_db;
};

inline const QString kPacotePI = QStringLiteral("DESPSA_PESSOAL_PI.XML");
inline const QString kPacoteRO = QStringLiteral("DESPSA_PESSOAL_RO.XML");

} // namespace zuvera::fiscal
