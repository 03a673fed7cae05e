#pragma once

#include <QObject>

class QSocketNotifier;

// The program asked to end from outside: SIGTERM or SIGINT (a session
// logout, kill, Ctrl+C in a terminal), or the database client library's
// notice that it shut its attachments down. The handlers only write a byte
// to a pipe; the event loop reads it and the program ends from there, where
// rolling back and closing windows is safe.
namespace zuvera::app {

enum class MotivoEncerramento { Sinal, DesligamentoBanco };

class EncerramentoExterno : public QObject {
    Q_OBJECT

public:
    // Installs the signal handlers and the client library's notice.
    explicit EncerramentoExterno(QObject* parent = nullptr);
    ~EncerramentoExterno() override;

    // Puts the handlers back in place: the client library installs its own
    // for both signals at the first attachment, which would shut the
    // database under the program and leave it running.
    static void instalaSinais();

signals:
    void pedido(zuvera::app::MotivoEncerramento motivo);

private:
    void le();

    QSocketNotifier* m_notifier;
};

} // namespace zuvera::app
