#pragma once

#include <QObject>

// A long run of a module (a generation, an upgrade) holds an OperacaoLonga
// for its whole length. Meanwhile the main window keeps the user from
// starting another module, switching modules or closing the program, which
// would free the forms and datasets the run is using.
namespace zuvera::forms {

class OperacaoLonga {
public:
    OperacaoLonga();
    ~OperacaoLonga();
    OperacaoLonga(const OperacaoLonga&) = delete;
    OperacaoLonga& operator=(const OperacaoLonga&) = delete;
};

// Whether any OperacaoLonga is alive (they nest).
bool OperacaoLongaEmAndamento();

// Tells whoever listens when the first long run starts and the last one ends.
class AvisoOperacaoLonga : public QObject {
    Q_OBJECT

public:
    static AvisoOperacaoLonga& instancia();

signals:
    void mudou(bool emAndamento);
};

} // namespace zuvera::forms
