#pragma once

#include <QString>
#include <stdexcept>

// Errors the data layer raises to its callers. The message is the program's
// own Portuguese text, shown as it is (UTF-8 in what()).
namespace zuvera {

class Erro : public std::runtime_error {
public:
    explicit Erro(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()) {}
    QString mensagem() const { return QString::fromUtf8(what()); }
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

} // namespace zuvera
