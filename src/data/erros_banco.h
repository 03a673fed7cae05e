#pragma once

#include <QString>

// Explanations of the database server's errors, shown through the dialog
// service.
namespace zuvera {

namespace dataset {
class DatabaseError;
}

// Explains an error the server returned while cached updates were applied,
// in one box per rule that matches (a message naming a foreign key and a
// primary key gives two). Always true: the caller treats the row as handled.
bool TraduzErroBanco(const QString& mensagem);

// The box for a Firebird error code of the table below; no box for other
// codes. The message is appended where the text asks for it.
void MensagemErroIB(long codigo, const QString& mensagem);
void MensagemErroIB(const dataset::DatabaseError& erro);
// The text MensagemErroIB shows; empty for a code without a text.
QString TextoErroIB(long codigo, const QString& mensagem);

// A failed login or a network failure, in Portuguese: what failed, the
// server and the database (`conexao` as DescricaoConexao gives it), then the
// server's own text. Empty for any other error.
QString TextoFalhaConexao(const dataset::DatabaseError& erro, const QString& conexao);

// A database that another process holds and does not share, in Portuguese:
// that another copy of the program (or another program) has it open, the
// database, what to do, then the engine's own text. Empty for any other error.
QString TextoBancoEmUso(const dataset::DatabaseError& erro);

// A line feed, then the characters of texto from the 1-based posicao up to
// and including the next double quote (or to the end).
QString CopiaAteAspas(int posicao, const QString& texto);

} // namespace zuvera
