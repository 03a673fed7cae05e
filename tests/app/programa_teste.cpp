// The program itself, with one scenario run once its window is up, chosen
// by ZUVERA_TESTE_CENARIO: "transacao" writes a row in a transaction left
// open; "geracao" does that inside a long run that keeps the event loop
// turning; "arquivo" does the same with a file of ZUVERA_TESTE_ARQUIVO
// half saved; "desligamento" writes the row and then has the client library
// shut its attachments down. Each prints "pronto" when the row is written.
#include "app/principal.h"
#include "app/programa.h"
#include "data/global_data.h"
#include "forms/operacao_longa.h"
#include "platform/dataset/query.h"
#include "platform/os/whole_file.h"

#include <chrono>
#include <ibase.h>
#include <QCoreApplication>
#include <QTextStream>
#include <QThread>
#include <QTimer>

namespace {

using namespace zuvera;

void escreveLinhaAberta() {
    DM->Conexao.startTransaction();
    dataset::Query q(DM->Conexao);
    q.setSql(QStringLiteral("insert into XMLFORFILES (PK_XMLFORFILES, NOMEARQUIVO, DB) "
                            "values (-1, 'SINAL.XML', -1)"));
    q.execSql();
}

void pronto() {
    QTextStream(stdout) << "pronto" << Qt::endl;
}

void executa(const QByteArray& cenario) {
    if (!DM || !app::FrmPrincipalQJ_9 || !app::FrmPrincipalQJ_9->iniciado()) {
        QTimer::singleShot(10, [cenario] { executa(cenario); });
        return;
    }
    escreveLinhaAberta();
    if (cenario == "geracao" || cenario == "arquivo") {
        forms::OperacaoLonga geracao;
        os::WholeFile arquivo(qEnvironmentVariable("ZUVERA_TESTE_ARQUIVO"));
        if (cenario == "arquivo" && !(arquivo.open() && arquivo.write("meio arquivo")))
            QTextStream(stderr) << arquivo.errorText() << Qt::endl;
        pronto();
        for (;;) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            QThread::msleep(10);
        }
    }
    pronto();
    if (cenario == "desligamento")
        fb_shutdown(0, fb_shutrsn_svc_stopped);
}

void preparaCenario() {
    const QByteArray cenario = qgetenv("ZUVERA_TESTE_CENARIO");
    if (!cenario.isEmpty())
        QTimer::singleShot(0, [cenario] { executa(cenario); });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(preparaCenario)

int main(int argc, char** argv) {
    return zuvera::app::ExecutaPrograma(argc, argv);
}
