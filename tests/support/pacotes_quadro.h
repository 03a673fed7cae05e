#pragma once

#include "data/global_data.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/query.h"

#include <QList>
#include <QString>
#include <QVariant>

// Stored packets of the file store for tests of the typed-in quadros and
// of the annual-accounts sections that read them. Header only: the tests
// that use it link the data layer.
namespace zuvera::test {

// Stores a packet of these fields and rows (values in field order; an
// invalid QVariant is null) under the data folder's name.
inline void GravaPacote(TDM& dm, const QString& caminho, const QList<dataset::FieldDef>& campos,
                        const QList<QVariantList>& linhas) {
    dataset::ClientDataSet cds;
    cds.createDataSet(campos);
    for (const QVariantList& linha : linhas) {
        cds.append();
        for (int i = 0; i < linha.size(); ++i)
            cds.field(i).setValue(linha.at(i));
        cds.post();
    }
    dm.SAVE_XML_DB_VAZIO(cds, caminho);
}

// The rows of a stored packet, each as its fields' texts joined by "|";
// empty when the packet is not stored.
inline QStringList LinhasDoPacote(TDM& dm, const QString& caminho) {
    QStringList linhas;
    if (!dm.XML_DB_EXISTE(caminho))
        return linhas;
    dataset::ClientDataSet cds;
    dm.LOAD_XML_DB(cds, caminho);
    for (cds.first(); !cds.eof(); cds.next()) {
        QStringList campos;
        for (int i = 0; i < cds.fieldCount(); ++i)
            campos << cds.field(i).text();
        linhas << campos.join(u'|');
    }
    return linhas;
}

// A trigger of the database refuses every insert, update and delete of the
// store's row of that name (upper case, without folder), as a failing
// server would.
inline void RecusaPacote(dataset::Connection& conexao, const QString& nome) {
    const QString nomeSql = QString(nome).replace(u'\'', QStringLiteral("''"));
    for (const QString& ddl :
         {QStringLiteral("CREATE EXCEPTION E_PACOTE_RECUSADO 'Pacote recusado pelo teste'"),
          QStringLiteral(
              "CREATE TRIGGER T_PACOTE_RECUSADO FOR XMLFORFILES BEFORE INSERT OR UPDATE OR DELETE AS "
              "BEGIN IF (((INSERTING OR UPDATING) AND NEW.NOMEARQUIVO = '%1') OR "
              "(DELETING AND OLD.NOMEARQUIVO = '%1')) THEN EXCEPTION E_PACOTE_RECUSADO; END")
              .arg(nomeSql)}) {
        dataset::Query q(conexao);
        q.setSql(ddl);
        q.execSql();
    }
}

} // namespace zuvera::test
