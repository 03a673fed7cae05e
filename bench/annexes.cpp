// Times the annex computations on the exercises that make_exercise builds,
// each next to its floor: the same sums grouped by line, written by hand as
// a few statements that read every table once. Each figure is the best of
// several runs after one warm-up run; the floor's sums are also compared
// with the annex's stored lines, so a fast annex with wrong figures shows.
//
//   annexes <folder> [--work <folder>] [--runs N] [--annex 1|3|4|5|6|15] [--figures FILE]
//
// The annexes store what they compute, so they run on copies of the
// exercise's two databases (in --work, else in a temporary folder beside
// them that goes at the end): the exercise stays as make_exercise built it,
// and a later bench/bimestre on it computes every annex itself.
//
// RGF annex 1 (15) of December and RREO annexes 1 and 3 (months 12 and 6)
// are timed alternately with their floors too (bench/pisos.h), and RREO
// annex 6 with its complete floor (every row it stores), each of its
// statement families beside the floor's part, and their processor times.
// Annex 4 of the RREO and 5 of the RGF (5) are timed without a floor here
// (bench/bimestre times them beside theirs); --figures writes every figure
// these three compute, one a line, so that two versions of the program can
// be compared figure by figure.

#include "data/funcoes.h"
#include "fiscal/annex.h"
#include "fiscal/annex_store.h"
#include "fiscal/rgf/anexo1/rgf_anexo1.h"
#include "fiscal/rgf/monta_anexo_rgf5.h"
#include "fiscal/rgf/rgf_anexo5.h"
#include "fiscal/rreo/anexo1/rreo_anexo1.h"
#include "fiscal/rreo/anexo3/rreo_anexo3.h"
#include "fiscal/rreo/anexo4/rreo_anexo4.h"
#include "fiscal/rreo/anexo6/monta_anexo6.h"
#include "fiscal/rreo/anexo6/rreo_anexo6.h"
#include "pisos.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"
#include "platform/ui/dialog_service.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <stdexcept>
#include <unistd.h>
#include <vector>

using namespace zuvera;
using namespace zuvera::fiscal;

namespace {

dataset::ConnectionParams embedded(const QString& path) {
    dataset::ConnectionParams p;
    p.database = path;
    p.userName = QStringLiteral("SYSDBA");
    return p;
}

// The exercise's two databases copied into `pasta`, written out before
// anything is timed.
void copiaExercicio(const QString& exercicio, const QString& pasta) {
    QElapsedTimer t;
    t.start();
    QDir().mkpath(pasta);
    for (const QString& nome : {QStringLiteral("MUVO2024.FDB"), QStringLiteral("MUVO2023.FDB")}) {
        const QString para = QDir(pasta).filePath(nome);
        QFile::remove(para);
        if (!QFile::copy(QDir(exercicio).filePath(nome), para))
            throw std::runtime_error("cannot copy " + nome.toStdString() + " to " + pasta.toStdString());
        QFile::setPermissions(para, QFile::ReadOwner | QFile::WriteOwner);
    }
    ::sync();
    std::printf("copies of the exercise in %s (%.1f s)\n", qPrintable(pasta), t.nsecsElapsed() / 1e9);
}

// A message during a timed run means the run did not compute: say so.
class Console : public ui::DialogService {
public:
    void show(const ui::DialogMessage& m) override {
        std::fprintf(stderr, "message: %s\n", qPrintable(m.text));
        ++mensagens;
    }
    ui::ModalResult ask(const ui::DialogMessage& m) override {
        show(m);
        return ui::ModalResult::No;
    }
    std::optional<QString> askFolder(const ui::FolderQuestion&) override { return std::nullopt; }
    std::optional<QString> askSaveFile(const ui::SaveFileQuestion&) override { return std::nullopt; }
    std::optional<QString> askOpenFile(const ui::OpenFileQuestion&) override { return std::nullopt; }
    int mensagens = 0;
};

// Best of `runs` after one warm-up, in milliseconds.
double melhorTempo(int runs, const std::function<void()>& f) {
    f();
    double melhor = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        melhor = std::min(melhor, t.nsecsElapsed() / 1e6);
    }
    return melhor;
}

// Median of `runs` of each, after one warm-up of each, run alternately:
// the annex, then its floor. In milliseconds.
std::pair<double, double> alternados(int runs, const std::function<void()>& anexo,
                                     const std::function<void()>& piso) {
    anexo();
    piso();
    std::vector<double> a, p;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        anexo();
        a.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        piso();
        p.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(a.begin(), a.end());
    std::sort(p.begin(), p.end());
    return {a.at(a.size() / 2), p.at(p.size() / 2)};
}

void imprime(const char* nome, double anexo, double piso, int diferencas) {
    std::printf("%-44s %10.1f ms %10.1f ms %7.2fx  %s\n", nome, anexo, piso, anexo / piso,
                diferencas == 0  ? "same figures"
                : diferencas < 0 ? "NOT COMPUTED"
                                 : qPrintable(QStringLiteral("%1 FIGURES DIFFER").arg(diferencas)));
    std::fflush(stdout);
}

// An annex's line beside its floor: the times, how many figures differ
// (-1 when the annex failed), and the first differences on stderr.
void imprimeComPiso(const char* nome, bool falhou, std::pair<double, double> tempos,
                    const bench::Linhas& linhas, const bench::Linhas& piso) {
    QStringList primeiras;
    const int d = falhou ? -1 : bench::confere(linhas, piso, &primeiras);
    const auto [n, naoZero] = bench::figuras(piso);
    imprime(QStringLiteral("%1%2 (median, %3/%4 not 0)")
                .arg(QLatin1String(nome), falhou ? QStringLiteral(" FAILED") : QString())
                .arg(naoZero)
                .arg(n)
                .toLatin1()
                .constData(),
            tempos.first, tempos.second, d);
    for (const QString& l : std::as_const(primeiras))
        std::fprintf(stderr, "%s: %s\n", nome, qPrintable(l));
}

// ---------------------------------------------------------------------------
// Annex 3 of a reference month, alternately with its floor (bench/pisos.h).

void bancoAnexo3(const QString& pasta, const QString& mes, int runs) {
    const auto atual = embedded(QDir(pasta).filePath(QStringLiteral("MUVO2024.FDB")));
    const auto anterior = embedded(QDir(pasta).filePath(QStringLiteral("MUVO2023.FDB")));
    AnnexContext contexto;
    bool falhou = false;
    contexto.mostraErro = [&falhou](const std::exception& e) {
        std::fprintf(stderr, "annex 3: %s\n", e.what());
        falhou = true;
    };
    // The module opens its connections on creation, as a caller's run does.
    std::unique_ptr<rreo::TDM_RREO_ANEXO3> modulo;
    dataset::Connection ca(atual), cp(anterior);
    bench::Linhas piso;
    const auto tempos = alternados(
        runs,
        [&] {
            modulo = std::make_unique<rreo::TDM_RREO_ANEXO3>(atual, anterior,
                                                             ParametrosPeriodo{.periodo = mes}, contexto);
            falhou = !modulo->CALCULA_ANEXO3(false) || falhou;
        },
        [&] { piso = bench::pisoRreo3(ca, cp, 2024, mes.toInt(), 1); });
    const QByteArray nome = QStringLiteral("RREO annex 3, month %1").arg(mes).toLatin1();
    imprimeComPiso(nome.constData(), falhou, tempos,
                   falhou ? bench::Linhas{} : bench::porCodigo(modulo->cdsGeral(), {}, true), piso);
}

// ---------------------------------------------------------------------------
// Annex 6, bimester 6 of 2024.

rreo::Anexo6Run anexo6Run() {
    rreo::Anexo6Run run;
    run.ano = 2024;
    run.uf = QStringLiteral("SC");
    run.bimestre = QStringLiteral("6");
    run.dataFim = QDate(2024, 12, 31);
    return run;
}

// The statements of one family, each run once: where the annex's time goes.
// The ledger lines are read by the pass over the ledger the annex makes.
double tempoFamilia(dataset::Connection& c, const rreo::Anexo6Run& run, int familia, int& linhas) {
    QElapsedTimer t;
    t.start();
    linhas = 0;
    if (familia != rreo::kFamiliaSaldo) {
        abreConsulta(c, rreo::TDmMontaAnexo6::GetFiltroFamilia(run, familia));
        linhas = 1;
        return t.nsecsElapsed() / 1e6;
    }
    QList<int> codigos;
    for (const LineDef& l : rreo::TDmMontaAnexo6::linhas(run))
        if (l.filtro == kFiltroSql &&
            rreo::TDmMontaAnexo6::familia(rreo::TDmMontaAnexo6::secao(run, l.codigo)) == familia)
            codigos.append(l.codigo);
    linhas = static_cast<int>(
        rreo::SaldosDoRazao(c, run, codigos).value_or(std::map<int, rreo::SaldosLinha>{}).size());
    return t.nsecsElapsed() / 1e6;
}

void bancoAnexo6(const QString& pasta, int runs) {
    dataset::Connection c(embedded(QDir(pasta).filePath(QStringLiteral("MUVO2024.FDB"))));
    AnnexContext contexto;
    bool falhou = false;
    contexto.mostraErro = [&falhou](const std::exception& e) {
        std::fprintf(stderr, "annex 6: %s\n", e.what());
        falhou = true;
    };
    std::unique_ptr<rreo::TDM_RREO_ANEXO6> modulo;
    const QDate fim(2024, 12, 31);
    bench::Linhas piso;
    const auto tempos = alternados(
        runs,
        [&] {
            modulo = std::make_unique<rreo::TDM_RREO_ANEXO6>(c, ParametrosPeriodo::doBimestre(2024, 6),
                                                             rreo::DigitadosAnexo6{}, contexto);
            falhou = !modulo->CALCULA_ANEXO6(false) || falhou;
        },
        [&] { piso = bench::pisoRreo6(c, fim, 1); });
    const bench::Linhas todas = falhou ? bench::Linhas{} : bench::porCodigo(modulo->cdsGeral(), {}, true);
    imprimeComPiso("RREO annex 6, bimester 6 (every row)", falhou, tempos, todas, piso);
    // Where the time goes: each family's statements beside the floor's.
    const rreo::Anexo6Run run = anexo6Run();
    struct Familia {
        int codigo;
        const char* nome;
        std::function<bench::Linhas()> piso;
    };
    const QList<Familia> familias = {
        {rreo::kFamiliaDespesa, "  expense", [&] { return bench::pisoRreo6Despesa(c, fim, 1); }},
        {rreo::kFamiliaReceita, "  revenue", [&] { return bench::pisoRreo6Receita(c, fim, 1); }},
        {rreo::kFamiliaSaldo, "  ledger balance", [&] { return bench::pisoRreo6Saldos(c, fim, 1); }},
    };
    for (const Familia& f : familias) {
        bench::Linhas linhas;
        int consultas = 0;
        const auto t = alternados(
            runs, [&] { tempoFamilia(c, run, f.codigo, consultas); }, [&] { linhas = f.piso(); });
        imprimeComPiso(f.nome, falhou, t, todas, linhas);
    }
    // On a busy machine the processor time the engine spends (embedded, in
    // this process) says more than the elapsed time.
    const auto cpu = [](const std::function<void()>& f) {
        const std::clock_t c0 = std::clock();
        f();
        return double(std::clock() - c0) * 1000.0 / CLOCKS_PER_SEC;
    };
    std::vector<double> a, p;
    for (int i = 0; i < runs; ++i) {
        a.push_back(cpu([&] {
            modulo = std::make_unique<rreo::TDM_RREO_ANEXO6>(c, ParametrosPeriodo::doBimestre(2024, 6),
                                                             rreo::DigitadosAnexo6{}, contexto);
            modulo->CALCULA_ANEXO6(false);
        }));
        p.push_back(cpu([&] { piso = bench::pisoRreo6(c, fim, 1); }));
    }
    std::sort(a.begin(), a.end());
    std::sort(p.begin(), p.end());
    std::printf("%-44s %10.1f ms %10.1f ms %7.2fx  processor time, median\n", "RREO annex 6, bimester 6",
                a.at(a.size() / 2), p.at(p.size() / 2), a.at(a.size() / 2) / p.at(p.size() / 2));
}

// ---------------------------------------------------------------------------
// RREO annexes 1 and 4 and RGF annex 5, bimester 6 of 2024, consolidated.

void escreveFiguras(QFile* figuras, const char* nome, const AnnexRows& linhas) {
    if (!figuras)
        return;
    for (const AnnexRows::Row& row : linhas.rows())
        for (const QString& coluna : linhas.valueColumns())
            figuras->write(QStringLiteral("%1 %2 %3 %4\n")
                               .arg(QString::fromLatin1(nome))
                               .arg(row.codigo())
                               .arg(coluna)
                               .arg(linhas.value(row, coluna), 0, 'f', 2)
                               .toLatin1());
}

void bancoBimestre(const QString& pasta, int anexo, int runs, QFile* figuras) {
    dataset::Connection c(embedded(QDir(pasta).filePath(QStringLiteral("MUVO2024.FDB"))));
    dataset::Connection ca(embedded(QDir(pasta).filePath(QStringLiteral("MUVO2023.FDB"))));
    AnnexContext contexto;
    bool falhou = false;
    contexto.mostraErro = [&falhou](const std::exception& e) {
        std::fprintf(stderr, "annex: %s\n", e.what());
        falhou = true;
    };
    const ParametrosPeriodo bimestre = ParametrosPeriodo::doBimestre(2024, 6);
    if (anexo == 0 || anexo == 1) {
        // Beside its floor, alternately.
        std::unique_ptr<rreo::TDM_RREO_ANEXO1> m;
        bench::Linhas piso;
        const auto tempos = alternados(
            runs,
            [&] {
                m = std::make_unique<rreo::TDM_RREO_ANEXO1>(c, bimestre, contexto);
                falhou = !m->CALCULA_ANEXO1(false) || falhou;
            },
            [&] {
                piso = bench::pisoRreo1(c, bimestre.dataIni.isValid() ? bimestre.dataIni : QDate(2024, 1, 1),
                                        bimestre.dataFim, true, bimestre.divisor);
            });
        imprimeComPiso("RREO annex 1", falhou, tempos,
                       falhou ? bench::Linhas{} : bench::porCodigo(m->cdsGeral(), {}, true), piso);
        escreveFiguras(figuras, "RREO1", m->cdsGeral());
    }
    if (anexo == 0 || anexo == 4) {
        std::unique_ptr<rreo::TDM_RREO_ANEXO4> m;
        const double t = melhorTempo(runs, [&] {
            m = std::make_unique<rreo::TDM_RREO_ANEXO4>(c, &ca, bimestre, contexto);
            falhou = !m->CALCULA_ANEXO4(false) || falhou;
        });
        std::printf("%-44s %10.1f ms%s\n", "RREO annex 4, bimester 6", t, falhou ? " FAILED" : "");
        escreveFiguras(figuras, "RREO4", m->cdsGeral());
    }
    if (anexo == 0 || anexo == 15) {
        // RGF annex 1 of December, the executive, beside its floor.
        ParametrosPeriodo dezembro = ParametrosPeriodo::doBimestre(2024, 6);
        dezembro.periodo = QStringLiteral("12");
        std::unique_ptr<rgf::TDM_RGF_ANEXO1> m;
        bench::Linhas piso;
        const auto tempos = alternados(
            runs,
            [&] {
                m = std::make_unique<rgf::TDM_RGF_ANEXO1>(c.params(), ca.params(),
                                                          dataset::ConnectionParams{}, dezembro,
                                                          rgf::EntidadeRgf1{QStringLiteral("E")}, contexto);
                falhou = !m->CALCULA_ANEXO_RGF1(false) || falhou;
            },
            [&] { piso = bench::pisoRgf1(c, 2024, QStringLiteral("E"), dezembro.divisor); });
        imprimeComPiso("RGF annex 1, December", falhou, tempos,
                       falhou ? bench::Linhas{} : bench::porCodigo(m->cdsGeral(), {}, true), piso);
    }
    if (anexo == 0 || anexo == 5) {
        ParametrosPeriodo periodoRgf = bimestre;
        periodoRgf.periodo = QStringLiteral("6");
        periodoRgf.tipoEntidade = QStringLiteral("C");
        std::unique_ptr<rgf::TDM_RGF_ANEXO5> m;
        const double t = melhorTempo(runs, [&] {
            m = std::make_unique<rgf::TDM_RGF_ANEXO5>(c, periodoRgf, contexto);
            falhou = !m->CALCULA_ANEXO_RGF5(false) || falhou;
        });
        // Beside it, each line's own statement (the form the passes replace),
        // run once: its time and whether every figure is the same.
        QElapsedTimer porLinha;
        porLinha.start();
        int diferencas = 0;
        for (const AnnexRows::Row& row : m->cdsGeral().rows()) {
            if (row.filtro() != kFiltroSql)
                continue;
            const auto q = abreConsulta(
                c, rgf::TDmMontaAnexoRgf5::GetFiltro(m->run(), row.codigo(), periodoRgf.dataFim));
            for (const QString& coluna : m->cdsGeral().valueColumns()) {
                const dataset::Field* f = q->findField(coluna);
                if (f && valorAnexo(f->asFloat(), 1) != m->cdsGeral().value(row, coluna)) {
                    if (++diferencas <= 5)
                        std::fprintf(stderr, "RGF 5: line %d %s passes %.2f statement %.2f\n", row.codigo(),
                                     qPrintable(coluna), m->cdsGeral().value(row, coluna), f->asFloat());
                }
            }
        }
        imprime(falhou ? "RGF annex 5, bimester 6 FAILED" : "RGF annex 5 (vs. a statement per line)", t,
                porLinha.nsecsElapsed() / 1e6, diferencas);
        // Where its time goes: each pass once.
        const rgf::ConsultasRgf5 consultas =
            rgf::TDmMontaAnexoRgf5::consultasPorFonte(m->run(), periodoRgf.dataFim);
        for (qsizetype i = 0; i < consultas.passagens.size(); ++i) {
            if (consultas.passagens.at(i).lidaCom >= 0)
                continue; // read by another pass's statement
            QElapsedTimer passagem;
            passagem.start();
            const auto q = abreConsulta(c, consultas.passagens.at(i).consulta);
            std::printf("  pass %2lld: %8.1f ms, %d sources\n", static_cast<long long>(i),
                        passagem.nsecsElapsed() / 1e6, q->recordCount());
        }
        escreveFiguras(figuras, "RGF5", m->cdsGeral());
    }
    std::fflush(stdout);
}

int run(const QStringList& args) {
    QString pasta, trabalho;
    int runs = 3;
    int anexo = 0; // 0: all
    QString arquivoFiguras;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args.at(i) == u"--work" && i + 1 < args.size())
            trabalho = args.at(++i);
        else if (args.at(i) == u"--figures" && i + 1 < args.size())
            arquivoFiguras = args.at(++i);
        else if (args.at(i) == u"--runs" && i + 1 < args.size())
            runs = std::max(1, args.at(++i).toInt());
        else if (args.at(i) == u"--annex" && i + 1 < args.size())
            anexo = args.at(++i).toInt();
        else
            pasta = args.at(i);
    }
    if (const qsizetype i = args.indexOf(QStringLiteral("--sql")); i >= 0 && i + 2 < args.size()) {
        // The text of one annex 6 statement of 2024, bimester 6, to read its plan.
        // Line 0: the one statement of the family.
        const int linha = args.at(i + 1).toInt(), familia = args.at(i + 2).toInt();
        const AnnexStatement st = linha == 0 ? rreo::TDmMontaAnexo6::GetFiltroFamilia(anexo6Run(), familia)
                                             : rreo::TDmMontaAnexo6::GetFiltro(anexo6Run(), linha, familia);
        std::printf("%s;\n", qPrintable(QString(st.sql).replace(QStringLiteral(":DATA_FIM"),
                                                                QStringLiteral("'2024-12-31'"))));
        return 0;
    }
    if (pasta.isEmpty() || !QDir(pasta).exists(QStringLiteral("MUVO2024.FDB"))) {
        std::fprintf(
            stderr, "usage: annexes <folder with MUVO2024.FDB and MUVO2023.FDB> [--work <folder>] [--runs N] "
                    "[--annex 1|3|4|5|6|15] [--figures FILE]\n");
        return 2;
    }
    pasta = QFileInfo(pasta).absoluteFilePath();
    std::optional<QTemporaryDir> temporaria;
    if (trabalho.isEmpty()) {
        temporaria.emplace(pasta + QStringLiteral("/annexes-XXXXXX"));
        if (!temporaria->isValid())
            throw std::runtime_error("cannot create a folder for the copies in " + pasta.toStdString());
        trabalho = temporaria->path();
    }
    trabalho = QFileInfo(trabalho).absoluteFilePath();
    if (trabalho == pasta) {
        std::fprintf(stderr, "annexes: --work must not be the exercise's own folder\n");
        return 2;
    }
    copiaExercicio(pasta, trabalho);
    pasta = trabalho;
    Console console;
    ui::ScopedDialogService dialogos(console);
    std::printf("%-44s %13s %13s %8s\n", "best of runs", "annex", "floor", "ratio");
    if (anexo == 0 || anexo == 3) {
        bancoAnexo3(pasta, QStringLiteral("12"), runs);
        bancoAnexo3(pasta, QStringLiteral("06"), runs);
    }
    if (anexo == 0 || anexo == 6)
        bancoAnexo6(pasta, runs);
    QFile figuras(arquivoFiguras);
    if (!arquivoFiguras.isEmpty() && !figuras.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "annexes: cannot write %s\n", qPrintable(arquivoFiguras));
        return 2;
    }
    if (anexo == 0 || anexo == 1 || anexo == 4 || anexo == 5 || anexo == 15)
        bancoBimestre(pasta, anexo, runs, arquivoFiguras.isEmpty() ? nullptr : &figuras);
    return console.mensagens ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        return run(app.arguments().mid(1));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "annexes: %s\n", e.what());
        return 1;
    }
}
