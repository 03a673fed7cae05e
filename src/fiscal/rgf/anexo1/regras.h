#pragma once

#include "fiscal/rgf/anexo1/monta_anexo_rgf1.h"

#include <QList>
#include <QString>
#include <QStringList>

// The pieces the expense conditions of RGF annex 1 are written with: each
// atom one SQL comparison over the commitment B and its budget line C,
// constants of the program only.
namespace zuvera::fiscal::rgf::regras {

// COALESCE(B.CATEC_STN, B.CATEC) LIKE 'p%', one of the list, none of the list.
QString elemento(const QString& p);
QString elementos(const QStringList& lista);
QString naoElemento(const QString& p);
QString naoElementos(const QStringList& lista);
// B.CATEC LIKE 'p%': the commitment's own classification.
QString elementoProprio(const QString& p);
QString fontes(const QStringList& lista);
QString naoFontes(const QStringList& lista);
QString complementos(const QStringList& lista);
// C.EMPRESA IN (select ... where Z.TIPO = n); n may be a list "1,8".
QString tipoEntidade(const QString& n);
QString naoTipos28();
// Every part, parenthesised, joined by AND / OR.
QString e(const QStringList& partes);
QString ou(const QStringList& partes);

inline const QString kNenhum = QStringLiteral("COALESCE(B.CATEC_STN, B.CATEC) LIKE '-1%'");

QString compA();
QString compL();

// The element lists of the shared filters.
const QStringList& VENC();
const QStringList& OBRIG();
const QStringList& BENEF();
QStringList BENEFmais();
const QStringList& APOS();
const QStringList& PENS();
QStringList PENSmenos();
const QStringList& OUTBEN();
QStringList OUTBENmais();
const QStringList& TERC();
const QStringList& CINCO();

// Replaces every occurrence of each pair, in order.
QString troca(QString texto, const QList<std::pair<const char*, const char*>>& pares);

} // namespace zuvera::fiscal::rgf::regras
