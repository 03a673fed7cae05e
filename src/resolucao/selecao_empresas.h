#pragma once

#include "platform/dataset/connection.h"

#include <QList>
#include <QString>

// The entities the resolution's statements are printed for. A selection is
// remembered as each checked entity number in square brackets ("[1][3]",
// "[]" when none was checked) and handed to the report modules as the
// numbers joined by commas ("1,3").
namespace zuvera::resolucao {

struct Empresa {
    int empresa = 0;
    QString nome;
    int tipo = 0;
};

// Every entity of TABEMPRESA, by number.
QList<Empresa> LeEmpresas(dataset::Connection& conexao);

// Entities 1 and 3 give "[1][3]"; none gives "[]".
QString SelecaoEntreColchetes(const QList<int>& empresas);

// Whether a remembered selection says anything: neither empty nor "[]".
bool SelecaoLembrada(const QString& selecao);

// The numbers of a remembered selection in their order; only whole numbers
// between brackets count, so the list can go into an SQL IN list.
QList<int> EmpresasDaSelecao(const QString& selecao);

// "[1][3]" gives "1,3"; an empty or "[]" selection gives an empty text.
QString ListaDaSelecao(const QString& selecao);

// The numbers joined by "," without blanks.
QString ListaIds(const QList<int>& empresas);

// Whether an entity starts checked: by the remembered selection when there
// is one, otherwise every entity whose TIPO is not 2 or 3.
bool EmpresaMarcada(const Empresa& empresa, const QString& selecao);

} // namespace zuvera::resolucao
