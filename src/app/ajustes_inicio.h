#pragma once

#include <QString>
#include <QStringList>

namespace zuvera::dataset {
class Connection;
}

// The checks and data upgrades the main window runs when it is first shown.
// Each upgrade runs in one transaction: a failure part-way leaves the
// database as it was.
namespace zuvera::app {

// The court's revenue code tables an exercise needs in the table-definitions
// folder, in the order they are checked.
QStringList TabelasReceitaExigidas(int exercicio);
// The first of them found neither in pasta (a folder path ending in a
// separator) nor, when a connection is given, in its file store; empty when
// all are there. The generators read the tables from the same two places.
QString TabelaReceitaAusente(int exercicio, const QString& pasta, dataset::Connection* conexao = nullptr);

// The client row as the window publishes it.
struct ClienteInicio {
    bool existe = false;
    QString empresa;
    QString nome;
    int exercicio = 0;
    QString estado;
    QString cnpj;
};
// Raises ErroConversao when MEXER is not a number.
ClienteInicio LeClienteInicio(dataset::Connection& conexao);

// The maintenance group is offered from 2022 on, to the clients whose CNPJ
// (with its punctuation) is one of cnpjs, character for character.
bool AjustesSistemaVisivel(int exercicio, const QString& cnpj, const QStringList& cnpjs);

// From 2022 the court codes of resource groups and sources are not used.
void LimpaCodigosTribunalFontes(dataset::Connection& conexao);

// Source 122 with court code 122 marks sources already upgraded.
bool FontesRecursosAtualizadas(dataset::Connection& conexao);

// The resource-source upgrade: the 8 counterpart uses, the 3 groups, and the
// 62 sources after removing those nothing refers to.
void AtualizaFontesRecursos(dataset::Connection& conexao);

// Moves the digits of old invoice keys (CHAVE_NOTA, two characters or more)
// into NFE_CHAVE_ACESSO and blanks CHAVE_NOTA. Returns the invoices moved.
int MigraChavesNota(dataset::Connection& conexao);

} // namespace zuvera::app
