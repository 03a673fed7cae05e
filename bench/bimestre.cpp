// The whole sixth bimester as a user runs it: the current layout's text-file
// generator with every box of the chooser ticked, bimester 6 and December,
// on the exercise bench/make-exercise builds. The run works on copies of the
// exercise's two databases in an installation of its own, so that the
// annexes are computed into empty tables and the exercise stays as built.
// It prints the time of every annex computation and of every file (and how
// much of the file was its annexes).
//
//   bimestre <exercise folder> [--work <folder>]

#include "data/global_data.h"
#include "fiscal/annex_factory.h"
#include "platform/report/report_service.h"
#include "platform/ui/dialog_recorder.h"
#include "submission/text/anexos_programa.h"
#include "submission/text/gerador_2024.h"
#include "submission/text/lista_arquivos.h"
#include "submission/xml/annex14/gera_anexo14.h"

#include <cstdio>
#include <exception>
#include <map>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <utility>
#include <vector>

#ifndef ZUVERA_BENCH_PCASP_DB
#error "ZUVERA_BENCH_PCASP_DB names the court's chart of accounts built for the benchmark"
#endif
#ifndef ZUVERA_BENCH_TABDEF
#error "ZUVERA_BENCH_TABDEF names the folder of the court's revenue tables"
#endif

using namespace zuvera;

namespace {

constexpr int kAno = 2024;

double segundos(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e9;
}

void copia(const QString& de, const QString& para) {
    QDir().mkpath(QFileInfo(para).absolutePath());
    QFile::remove(para);
    if (!QFile::copy(de, para))
        throw std::runtime_error("cannot copy " + de.toStdString() + " to " + para.toStdString());
    QFile::setPermissions(para, QFile::ReadOwner | QFile::WriteOwner);
}

void escreve(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + caminho.toStdString());
}

// A local installation in `raiz`: MUVO.INI, zuvera.ini, the two exercises'
// databases copied from `exercicio`, the court's tables; the settings'
// environment points at it.
QString instala(const QString& raiz, const QString& exercicio) {
    const QString dados = raiz + QStringLiteral("/dados/");
    QElapsedTimer t;
    t.start();
    for (const int ano : {kAno, kAno - 1})
        copia(exercicio + QStringLiteral("/MUVO%1.FDB").arg(ano),
              dados + QStringLiteral("ARQ%1/MUVO%1.FDB").arg(ano));
    const QDir tabdef(QStringLiteral(ZUVERA_BENCH_TABDEF));
    for (const QString& nome : tabdef.entryList(QDir::Files))
        copia(tabdef.filePath(nome), dados + QStringLiteral("TABDEF/") + nome);
    copia(QStringLiteral(ZUVERA_BENCH_PCASP_DB), dados + QStringLiteral("TABDEF/OXB_PCASP.FDB"));
    escreve(raiz + QStringLiteral("/MUVO.INI"),
            QStringLiteral("[MUVO]\r\nAno=%1\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=%2\r\n")
                .arg(kAno)
                .arg(dados)
                .toUtf8());
    escreve(raiz + QStringLiteral("/zuvera.ini"), QByteArray());
    qputenv("ZUVERA_HOME", QFile::encodeName(raiz));
    qputenv("ZUVERA_CONFIG", QFile::encodeName(raiz + QStringLiteral("/zuvera.ini")));
    std::printf("installation in %s (databases copied in %.1f s)\n", qPrintable(raiz), segundos(t));
    const QString saida = raiz + QStringLiteral("/saida");
    QDir(saida).removeRecursively();
    QDir().mkpath(saida);
    return saida;
}

// The program's computations, each timed, with the file that asked for it.
class CalculoCronometrado final : public fiscal::CalculoAnexos {
public:
    explicit CalculoCronometrado(fiscal::CalculoAnexos& calculo)
        : m_calculo(calculo) {}

    struct Medida {
        QString anexo;
        QString arquivo;
        bool calculado = false;
        double segundos = 0;
    };
    std::vector<Medida> medidas;
    QString arquivoAtual;

    fiscal::ResultadoAnexo calcula(const fiscal::PedidoAnexo& pedido) override {
        QElapsedTimer t;
        t.start();
        const fiscal::ResultadoAnexo r = m_calculo.calcula(pedido);
        medidas.push_back({pedido.anexo.sigla() + QStringLiteral(" %1").arg(pedido.anexo.numero) +
                               (pedido.parametros.periodo.isEmpty() ? QString()
                                                                    : QStringLiteral(" (%1)").arg(
                                                                          pedido.parametros.periodo)),
                           arquivoAtual, r.calculado(), segundos(t)});
        return r;
    }

    double total(const QString& arquivo) const {
        double s = 0;
        for (const Medida& m : medidas)
            s += m.arquivo == arquivo ? m.segundos : 0;
        return s;
    }

private:
    fiscal::CalculoAnexos& m_calculo;
};

struct Arquivo {
    QString nome;
    QString status;
    double segundos = 0;
};

int run(const QStringList& args) {
    QString exercicio, trabalho;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args.at(i) == u"--work" && i + 1 < args.size())
            trabalho = args.at(++i);
        else if (!args.at(i).startsWith(u"--") && exercicio.isEmpty())
            exercicio = args.at(i);
        else
            exercicio.clear(), i = args.size();
    }
    if (exercicio.isEmpty() || !QFile::exists(exercicio + QStringLiteral("/MUVO%1.FDB").arg(kAno))) {
        std::fprintf(stderr, "usage: bimestre <exercise folder of make-exercise> [--work <folder>]\n");
        return 2;
    }
    exercicio = QFileInfo(exercicio).absoluteFilePath();
    if (trabalho.isEmpty())
        trabalho = exercicio + QStringLiteral("/bimestre");
    const QString saida = instala(QFileInfo(trabalho).absoluteFilePath(), exercicio);

    ui::DialogRecorder dialogos;
    dialogos.answer(ui::ModalResult::No); // the annex 14 rows not marked as sent: the run can be repeated
    dialogos.answer(ui::ModalResult::No); // the RGF by four-month periods
    vExercicio = kAno;
    vEmpresa = QStringLiteral("1");
    TDM dm;
    report::RecordingReportService relatorios; // annexes that compute with their preview
    texto::CalculoAnexosPrograma programa(&relatorios);
    CalculoCronometrado calculo(programa);

    texto::TDmGerarArquivos2024 g;
    g.Anexos = &calculo;
    texto::EscolhasGeracao escolhas;
    escolhas.Local = saida + u'/';
    escolhas.TipoEntidade = true;
    escolhas.Original = true;
    escolhas.Entidade = QStringLiteral("0001 - PREFEITURA MUNICIPAL");
    escolhas.CodTipoEntidade = QStringLiteral("1");
    for (const texto::OrdemArquivo& ordem : texto::ordemArquivos())
        escolhas.marca(ordem.opcao);
    g.CarregaVariaveis(escolhas);

    // Every writer of the run, timed with the files it wrote.
    texto::ListaArquivos lista;
    std::vector<Arquivo> arquivos;
    std::map<texto::OpcaoArquivo, texto::EscritorArquivo> escritores = texto::escritoresArquivos();
    escritores[texto::OpcaoArquivo::Anexo14] = xml::anexo14::EscritorAnexo14();
    for (const texto::OrdemArquivo& ordem : texto::ordemArquivos()) {
        const auto e = escritores.find(ordem.opcao);
        if (e == escritores.end())
            continue;
        g.RegistraEscritor(ordem.opcao, [&, nome = QString::fromLatin1(ordem.nome), escritor = e->second](
                                            texto::TDmGerarArquivosBase& gerador, texto::ListaArquivos& l) {
            const int antes = l.quantidade();
            calculo.arquivoAtual = nome;
            QElapsedTimer t;
            t.start();
            try {
                escritor(gerador, l);
            } catch (...) {
                arquivos.push_back({nome, QStringLiteral("raised"), segundos(t)});
                throw;
            }
            QStringList nomes, status;
            for (int i = antes; i < l.quantidade(); ++i) {
                nomes << l.linha(i).arquivo;
                status << texto::textoStatus(l.linha(i).status);
            }
            arquivos.push_back({nomes.isEmpty() ? nome : nomes.join(u' '), status.join(u' '), segundos(t)});
        });
    }

    QElapsedTimer total;
    total.start();
    try {
        g.GerarArquivo(lista, 5, 11);
    } catch (...) {
        std::fprintf(stderr, "the run stopped; messages: %s\n", qPrintable(dialogos.texts().join(u" | ")));
        throw;
    }
    const double tempoTotal = segundos(total);

    std::printf("\nannex computations\n");
    for (const auto& m : calculo.medidas)
        std::printf("  %-22s %8.2f s  %s%s\n", qPrintable(m.anexo), m.segundos, qPrintable(m.arquivo),
                    m.calculado ? "" : "  (not computed)");
    std::printf("\nfiles (of which annexes)\n");
    double anexos = 0;
    for (const Arquivo& a : arquivos) {
        const QString radical = a.nome.section(u' ', 0, 0);
        double deAnexos = 0;
        for (const texto::OrdemArquivo& ordem : texto::ordemArquivos()) {
            if (radical.startsWith(QLatin1String(ordem.nome)))
                deAnexos = calculo.total(QString::fromLatin1(ordem.nome));
        }
        anexos += deAnexos;
        std::printf("  %-34s %8.2f s  (%6.2f s)  %s\n", qPrintable(a.nome), a.segundos, deAnexos,
                    qPrintable(a.status));
    }
    const QStringList logs = QDir(saida).entryList({QStringLiteral("log_erro_*")}, QDir::Files);
    std::printf("\nmessages: %s\nerror logs: %s\n", qPrintable(dialogos.texts().join(u" | ")),
                logs.isEmpty() ? "none" : qPrintable(logs.join(u' ')));
    std::printf("\nthe whole bimester: %.2f s (annexes %.2f s, files %.2f s)\n", tempoTotal, anexos,
                tempoTotal - anexos);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        return run(app.arguments().mid(1));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bimestre: %s\n", e.what());
        return 1;
    }
}
