#pragma once

#include "platform/error/user_error.h"

#include <exception>
#include <QString>

// Errors the data layer raises to its callers. The message is the program's
// own Portuguese text, shown as it is.
namespace zuvera {

class Erro : public UserError {
public:
    using UserError::UserError;
    QString mensagem() const { return text(); }
};

// A text that should hold a number or a date and does not.
class ErroConversao : public Erro {
public:
    using Erro::Erro;
};

// A file or folder that cannot be read, written or created.
class ErroArquivo : public Erro {
public:
    using Erro::Erro;
};

// Raised to leave an operation without any message (the user cancelled, or
// the message was already shown): the exception handler passes it over in
// silence.
class OperacaoAbortada : public std::exception {
public:
    const char* what() const noexcept override { return "operação abortada"; }
};

} // namespace zuvera
