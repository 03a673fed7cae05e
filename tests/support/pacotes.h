#pragma once

#include "data/global_data.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/query.h"

#include <array>
#include <initializer_list>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

// Stored packets of the file store for tests: the ledger module's statement
// layouts, the typed-in quadros' blocks and a store that refuses a packet.
// Header only: the tests that use it link the data layer.
namespace zuvera::test {

// A statement packet of the ledger module's lines layout.
struct LinhaPacote {
    int entidade;
    int linha;
    std::array<QVariant, 5> valores;
};

inline void PacoteDeLinhas(TDM& dm, const QString& nome, std::initializer_list<LinhaPacote> linhas) {
    dataset::ClientDataSet cds;
    QList<dataset::FieldDef> campos{{QStringLiteral("ENTIDADE"), dataset::FieldType::Integer},
                                    {QStringLiteral("LINHA_NUMERO"), dataset::FieldType::Integer}};
    for (int i = 1; i <= 5; ++i)
        campos.append({QStringLiteral("LINHA_VALOR%1").arg(i), dataset::FieldType::Float});
    cds.createDataSet(campos);
    for (const LinhaPacote& l : linhas) {
        cds.append();
        cds.fieldByName(u"ENTIDADE").setValue(l.entidade);
        cds.fieldByName(u"LINHA_NUMERO").setValue(l.linha);
        for (int i = 0; i < 5; ++i)
            cds.field(2 + i).setValue(l.valores[std::size_t(i)]);
        cds.post();
    }
    dm.SAVE_XML_DB(cds, nome);
}

// A statement packet of the keyed layout: one row per entity, block and
// exercise, with the amounts named.
struct RegistroPacote {
    int entidade;
    int tipo;
    int exercicio;
    QMap<QString, double> valores;
};

inline void PacoteChaveado(TDM& dm, const QString& nome, const QStringList& campos,
                           std::initializer_list<RegistroPacote> registros) {
    dataset::ClientDataSet cds;
    QList<dataset::FieldDef> defs{{QStringLiteral("ENTIDADE"), dataset::FieldType::Integer},
                                  {QStringLiteral("TIPO_REGISTRO"), dataset::FieldType::Integer},
                                  {QStringLiteral("EXERCICIO"), dataset::FieldType::Integer}};
    for (const QString& campo : campos)
        defs.append({campo, dataset::FieldType::Float});
    cds.createDataSet(defs);
    for (const RegistroPacote& r : registros) {
        cds.append();
        cds.fieldByName(u"ENTIDADE").setValue(r.entidade);
        cds.fieldByName(u"TIPO_REGISTRO").setValue(r.tipo);
        cds.fieldByName(u"EXERCICIO").setValue(r.exercicio);
        for (const QString& campo : campos)
            cds.fieldByName(campo).setValue(r.valores.value(campo));
        cds.post();
    }
    dm.SAVE_XML_DB(cds, nome);
}

// The ledger module's list by source of funds: one row per entity and
// source, a null complement as an invalid QVariant.
struct FontePacote {
    int entidade;
    QString fonte;
    QVariant compl_;
    QString nome;
    double atual;
    double anterior;
};

inline void PacoteFontes(TDM& dm, const QString& nome, std::initializer_list<FontePacote> fontes) {
    dataset::ClientDataSet cds;
    cds.createDataSet({{QStringLiteral("ENTIDADE"), dataset::FieldType::Integer},
                       {QStringLiteral("FONTE"), dataset::FieldType::String, 10},
                       {QStringLiteral("COMPL"), dataset::FieldType::Float},
                       {QStringLiteral("NOME"), dataset::FieldType::String, 200},
                       {QStringLiteral("VALOREXERCICIOATUAL"), dataset::FieldType::Float},
                       {QStringLiteral("VALOREXERCICIOANTERIOR"), dataset::FieldType::Float}});
    for (const FontePacote& f : fontes) {
        cds.append();
        cds.field(0).setValue(f.entidade);
        cds.field(1).setValue(f.fonte);
        cds.field(2).setValue(f.compl_);
        cds.field(3).setValue(f.nome);
        cds.field(4).setValue(f.atual);
        cds.field(5).setValue(f.anterior);
        cds.post();
    }
    dm.SAVE_XML_DB(cds, nome);
}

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
