#pragma once

#include <functional>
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

// Held by a module's run: a fatal error inside it (a database that cannot
// be opened) ends the run, not the program, so that the files already
// written and the run's closing message are not lost. The failing step
// raises OperacaoAbortada to the run's own handler.
class FinalizacaoSuspensa {
public:
    FinalizacaoSuspensa();
    ~FinalizacaoSuspensa();
    FinalizacaoSuspensa(const FinalizacaoSuspensa&) = delete;
    FinalizacaoSuspensa& operator=(const FinalizacaoSuspensa&) = delete;

private:
    std::function<void()> m_anterior;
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
