/*
 * Turns SIGTERM, SIGINT and the database client's shutdown notice into the Qt signal pedido. Each
 * handler writes one byte to a process-wide pipe; the socket notifier then wakes le in the event
 * loop, which empties the pipe and emits. The pipe must be open before any handler is installed,
 * hence the order in the constructor.
 */
#include "app/encerramento_externo.h"

#include "platform/dataset/client_shutdown.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <QSocketNotifier>
#include <stdexcept>
#include <unistd.h>

namespace zuvera::app {

namespace {

constexpr char kSinal = 'S';
constexpr char kDesligamento = 'B';

// Read end, write end. Opened once and never closed: a handler may run at
// any moment of the process's life.
int g_pipe[2] = {-1, -1};

void escreve(char codigo) {
    // A signal can land between a failed system call and the check of errno in the interrupted
    // code, so errno is put back.
    const int salvo = errno;
    [[maybe_unused]] const ssize_t escrito = ::write(g_pipe[1], &codigo, 1);
    errno = salvo;
}

extern "C" void aoSinal(int) {
    escreve(kSinal);
}

void aoDesligamento() {
    escreve(kDesligamento);
}

void abrePipe() {
    if (g_pipe[0] >= 0)
        return;
    // Without O_NONBLOCK the read loop in le would hang once the pipe is empty.
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("no pipe for the program's end signals");
}

} // namespace

EncerramentoExterno::EncerramentoExterno(QObject* parent)
    : QObject(parent) {
    abrePipe();
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &EncerramentoExterno::le);
    instalaSinais();
    dataset::setClientShutdownNotice(&aoDesligamento);
}

EncerramentoExterno::~EncerramentoExterno() {
    dataset::setClientShutdownNotice(nullptr);
    struct sigaction padrao = {};
    padrao.sa_handler = SIG_DFL;
    ::sigaction(SIGTERM, &padrao, nullptr);
    ::sigaction(SIGINT, &padrao, nullptr);
}

void EncerramentoExterno::instalaSinais() {
    struct sigaction acao = {};
    acao.sa_handler = aoSinal;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &acao, nullptr);
    ::sigaction(SIGINT, &acao, nullptr);
}

// Bytes that pile up give a single pedido, and one shutdown byte outweighs the rest: "SSB" reports
// DesligamentoBanco.
void EncerramentoExterno::le() {
    char codigos[16];
    bool desligamento = false;
    bool algum = false;
    for (;;) {
        const ssize_t lidos = ::read(g_pipe[0], codigos, sizeof codigos);
        if (lidos <= 0)
            break;
        algum = true;
        for (ssize_t i = 0; i < lidos; ++i)
            desligamento = desligamento || codigos[i] == kDesligamento;
    }
    if (algum)
        emit pedido(desligamento ? MotivoEncerramento::DesligamentoBanco : MotivoEncerramento::Sinal);
}

} // namespace zuvera::app
