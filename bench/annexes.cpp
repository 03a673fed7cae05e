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
// are timed alternately with their floors too (bench/pisos.h); annex 4 of the RREO and 5 of the RGF (5) are
// timed without a floor here (bench/bimestre times them beside theirs); --figures writes every figure these
// three compute, one a line, so that two versions of the program can be compared figure by figure.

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

// Values of a line by column name.
using Linhas = std::map<int, std::map<QString, double>>;

// Compares the annex's lines with the floor's; returns the mismatches.
int confere(const char* nome, const AnnexRows& anexo, const Linhas& piso) {
    int diferencas = 0;
    for (const auto& [codigo, colunas] : piso) {
        const AnnexRows::Row* row = anexo.find(codigo);
        if (!row)
            continue;
        for (const auto& [coluna, esperado] : colunas) {
            const double v = anexo.value(*row, coluna);
            if (!(std::fabs(v - esperado) <= 0.005)) { // a NaN differs too
                if (++diferencas <= 5)
                    std::fprintf(stderr, "%s: line %d %s annex %.2f floor %.2f\n", nome, codigo,
                                 qPrintable(coluna), v, esperado);
            }
        }
    }
    return diferencas;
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
double tempoFamilia(dataset::Connection& c, const rreo::Anexo6Run& run, int familia, int& linhas) {
    QElapsedTimer t;
    t.start();
    linhas = 0;
    if (familia != rreo::kFamiliaSaldo) {
        abreConsulta(c, rreo::TDmMontaAnexo6::GetFiltroFamilia(run, familia));
        linhas = 1;
        return t.nsecsElapsed() / 1e6;
    }
    for (const LineDef& l : rreo::TDmMontaAnexo6::linhas(run)) {
        if (l.filtro != kFiltroSql ||
            rreo::TDmMontaAnexo6::familia(rreo::TDmMontaAnexo6::secao(run, l.codigo)) != familia)
            continue;
        abreConsulta(c, rreo::TDmMontaAnexo6::GetFiltro(run, l.codigo, familia));
        ++linhas;
    }
    return t.nsecsElapsed() / 1e6;
}

// The expense floor of 2024. A class and source fall in at most one line of
// each of three groups: the lines by class and pension-scheme source (a
// null source is in neither part), the constitutional transfers, and the
// contingency reserve. "@" is the class, "#" the source, "&" the budget line.
const char* const kLinhaDespesa6 =
    "CASE WHEN # NOT LIKE '_.800%' AND # NOT LIKE '_.801%' AND # NOT LIKE '_.802%' THEN "
    "CASE WHEN @ LIKE '3.1%' THEN 41 WHEN @ LIKE '3.2%' THEN 42 "
    "WHEN @ LIKE '3.3%' AND @ NOT LIKE '3.3.40.81%' THEN 90 WHEN @ LIKE '4.4%' THEN 46 "
    "WHEN @ LIKE '4.5.__.66%' OR @ LIKE '4.5.90.92.66%' THEN 48 "
    "WHEN @ LIKE '4.5.__.64%' OR @ LIKE '4.5.90.92.64%' THEN 49 "
    "WHEN @ LIKE '4.5.__.63%' OR @ LIKE '4.5.90.92.63%' THEN 50 "
    "WHEN @ LIKE '4.5%' THEN 51 WHEN @ LIKE '4.6%' THEN 52 END "
    "WHEN # LIKE '_.800%' OR # LIKE '_.801%' OR # LIKE '_.802%' THEN "
    "CASE WHEN @ LIKE '3.1%' OR @ LIKE '3.3%' THEN 91 WHEN @ LIKE '3.2%' THEN 92 "
    "WHEN @ LIKE '4.5.__.66%' OR @ LIKE '4.5.90.92.66%' OR @ LIKE '4.5.__.64%' OR @ LIKE '4.5.90.92.64%' "
    "OR @ LIKE '4.5.__.63%' OR @ LIKE '4.5.90.92.63%' OR @ LIKE '4.6%' THEN 94 "
    "WHEN @ LIKE '4.4%' OR @ LIKE '4.5%' THEN 93 END END";
const char* const kTransferencias6 = "CASE WHEN @ LIKE '3.3.40.81%' THEN 89 END";
const char* const kReserva6 =
    "CASE WHEN @ LIKE '9.9.99.99%' AND &.FUNCAO = '99' AND &.SUBFUNCAO = '999' THEN 54 END";

QString linhasDespesa6(const QString& classe, const QString& fonte, int primeira) {
    QString s;
    for (const char* grupo : {kLinhaDespesa6, kTransferencias6, kReserva6})
        s += QStringLiteral("%1 AS K%2, ").arg(QString::fromLatin1(grupo)).arg(primeira++);
    return s.replace(u'@', classe).replace(u'#', fonte).replace(u'&', QStringLiteral("D"));
}

// The sums annex 6 needs of the expense, one pass over each table.
Linhas pisoAnexo6(dataset::Connection& c) {
    struct Passagem {
        QString sql;
        QList<std::pair<QString, int>> colunas; // column of the annex, first line key (K1 or K4)
    };
    const QString execucao = linhasDespesa6(QStringLiteral("E.CATEC_STN"), QStringLiteral("D.FONTE_STN"), 1);
    const QString restos = linhasDespesa6(QStringLiteral("E.CATEC_ANT"), QStringLiteral("E.FONTE_STN"), 4);
    const QString orcamento =
        linhasDespesa6(QStringLiteral("COALESCE(D.CATEC_STN, D.CATEC)"), QStringLiteral("D.FONTE_STN"), 1);
    const QString juntaEmpenho = QStringLiteral("INNER JOIN DESPES E ON E.PKEMP = %1.PKEMP "
                                                "INNER JOIN DESDIS D ON D.FICHA = E.FICHA + 0 ");
    const QString proc = QStringLiteral("D.BALCO LIKE '3211%' AND COALESCE(D.RPROC, 'N') = 'S'");
    const QString nproc = QStringLiteral("D.BALCO LIKE '3211%' AND COALESCE(D.RPROC, 'N') <> 'S'");
    const QList<Passagem> passagens = {
        {QStringLiteral("SELECT ") + orcamento +
             QStringLiteral("SUM(D.DOTAC) AS V1 FROM DESDIS D WHERE D.EXTRA = 'N' "
                            "GROUP BY 1, 2, 3"),
         {{QStringLiteral("DOT_ATUAL"), 1}}},
        {QStringLiteral("SELECT ") + orcamento +
             QStringLiteral("SUM(Z.VALOR) AS V1 FROM DESALD Z INNER JOIN DESDIS D ON D.FICHA = Z.FICHA "
                            "WHERE D.EXTRA = 'N' AND Z.DTLAN <= :DATA_FIM GROUP BY 1, 2, 3"),
         {{QStringLiteral("DOT_ATUAL"), 1}}},
        {QStringLiteral("SELECT ") + execucao +
             QStringLiteral("SUM(E.VADEM) AS V1 FROM DESPES E INNER JOIN DESDIS D ON D.FICHA = E.FICHA + 0 "
                            "WHERE D.EXTRA = 'N' AND E.DATAE <= :DATA_FIM GROUP BY 1, 2, 3"),
         {{QStringLiteral("DEMP_ACUMULADA"), 1}}},
        {QStringLiteral("SELECT ") + execucao + restos +
             QStringLiteral("SUM(CASE WHEN D.EXTRA = 'N' THEN L.VADEM END) AS V1, "
                            "SUM(CASE WHEN %1 THEN L.VADEM END) AS V2 FROM VIEWLIQ L ")
                 .arg(nproc) +
             juntaEmpenho.arg(QStringLiteral("L")) +
             QStringLiteral("WHERE L.DATAE <= :DATA_FIM GROUP BY 1, 2, 3, 4, 5, 6"),
         {{QStringLiteral("DLIQ_ACUMULADA"), 1}, {QStringLiteral("RP_NAO_PROCESSADO_LIQUIDADO"), 4}}},
        {QStringLiteral("SELECT ") + execucao + restos +
             QStringLiteral(
                 "SUM(CASE WHEN D.EXTRA = 'N' THEN G.VALOR END) AS V1, "
                 "SUM(CASE WHEN %1 THEN G.VALOR END) AS V2, SUM(CASE WHEN %2 THEN G.VALOR END) AS V3 "
                 "FROM RATEIO_PAGAMENTO G ")
                 .arg(proc, nproc) +
             juntaEmpenho.arg(QStringLiteral("G")) +
             QStringLiteral("WHERE G.DTLAN <= :DATA_FIM GROUP BY 1, 2, 3, 4, 5, 6"),
         {{QStringLiteral("DPAG_ACUMULADA"), 1},
          {QStringLiteral("RP_PROCESSADO_PAGO"), 4},
          {QStringLiteral("RP_NAO_PROCESSADO_PAGOS"), 4}}},
    };
    Linhas linhas;
    for (const Passagem& p : passagens) {
        dataset::Query q(c);
        q.setSql(p.sql);
        if (dataset::Param* d = q.params().find(u"DATA_FIM"))
            d->setDate(QDate(2024, 12, 31));
        q.open();
        for (q.first(); !q.eof(); q.next())
            for (qsizetype i = 0; i < p.colunas.size(); ++i) {
                const auto& [coluna, chave] = p.colunas.at(i);
                for (int k = chave; k < chave + 3; ++k)
                    if (const dataset::Field& l = q.fieldByName(QStringLiteral("K%1").arg(k)); !l.isNull())
                        linhas[l.asInteger()][coluna] +=
                            q.fieldByName(QStringLiteral("V%1").arg(i + 1)).asFloat();
            }
    }
    for (auto& [codigo, colunas] : linhas)
        for (auto& [coluna, v] : colunas)
            v = valorAnexo(v, 1);
    return linhas;
}

// Adds the rows of a floor statement to the lines: every key column K<n>
// names a line (or is null), and the line takes each value column V<i>
// into the annex column colunas[i - 1].
void somaPorLinha(dataset::Connection& c, const QString& sql, int chaves, const QStringList& colunas,
                  Linhas& linhas) {
    dataset::Query q(c);
    q.setSql(sql);
    if (dataset::Param* d = q.params().find(u"DATA_FIM"))
        d->setDate(QDate(2024, 12, 31));
    q.open();
    for (q.first(); !q.eof(); q.next())
        for (int k = 1; k <= chaves; ++k)
            if (const dataset::Field& l = q.fieldByName(QStringLiteral("K%1").arg(k)); !l.isNull())
                for (qsizetype i = 0; i < colunas.size(); ++i)
                    linhas[l.asInteger()][colunas.at(i)] +=
                        q.fieldByName(QStringLiteral("V%1").arg(i + 1)).asFloat();
}

// The revenue floor of 2024. An intra-budget code (7 or 8 first) counts as
// its twin (1 or 2 first). A code falls in at most one line by code and
// source, and at most one of the pension-scheme lines; a null source fails
// both source tests. "@" is the code, "#" the source.
const char* const kLinhaReceita6 =
    "CASE WHEN @ LIKE '1112.50%' THEN 3 WHEN @ LIKE '1114.51.1%' OR @ LIKE '1114.51.2%' THEN 4 "
    "WHEN @ LIKE '1112.53%' THEN 5 WHEN @ LIKE '1711.51.1%' OR @ LIKE '1711.51.2%' THEN 13 "
    "WHEN @ LIKE '1721.50%' THEN 14 WHEN @ LIKE '1721.51%' THEN 15 WHEN @ LIKE '1711.52%' THEN 16 "
    "WHEN @ LIKE '1721.52%' THEN 18 WHEN @ LIKE '1715%' OR @ LIKE '1751%' THEN 19 "
    "WHEN # NOT LIKE '_.800%' AND # NOT LIKE '_.801%' AND # NOT LIKE '_.802%' THEN "
    "CASE WHEN @ LIKE '1113.03%' THEN 6 WHEN @ LIKE '11%' THEN 7 WHEN @ LIKE '12%' THEN 8 "
    "WHEN @ LIKE '1321.01%' OR @ LIKE '1321.02%' OR @ LIKE '1321.03%' OR @ LIKE '1321.04%' OR @ LIKE "
    "'1321.05%' "
    "OR @ LIKE '1329.99%' THEN 10 WHEN @ LIKE '13%' THEN 11 WHEN @ LIKE '17%' THEN 20 "
    "WHEN @ LIKE '1641.01%' OR @ LIKE '1641.03%' OR @ LIKE '1922.01.2%' OR @ LIKE '1922.06.4%' OR @ LIKE "
    "'1944%' "
    "OR @ LIKE '1999.11%' OR @ LIKE '1999.99.3%' THEN 22 "
    "WHEN @ LIKE '14%' OR @ LIKE '15%' OR @ LIKE '16%' OR @ LIKE '19%' THEN 23 "
    "WHEN @ LIKE '21%' THEN 26 WHEN @ LIKE '23%' THEN 27 WHEN @ LIKE '2211.01%' THEN 29 "
    "WHEN @ LIKE '2211.02%' THEN 30 WHEN @ LIKE '22%' THEN 31 "
    "WHEN @ LIKE '2414%' OR @ LIKE '2422%' OR @ LIKE '2432%' OR @ LIKE '2441.50%' OR @ LIKE '2441.51%' THEN "
    "33 "
    "WHEN @ LIKE '24%' THEN 34 WHEN @ LIKE '292%' OR @ LIKE '293%' OR @ LIKE '294%' THEN 36 "
    "WHEN @ LIKE '291%' OR @ LIKE '299%' THEN 37 END END";
const char* const kLinhaRpps6 =
    "CASE WHEN # LIKE '_.800%' OR # LIKE '_.801%' OR # LIKE '_.802%' THEN "
    "CASE WHEN @ LIKE '1321.01%' OR @ LIKE '1321.02%' OR @ LIKE '1321.03%' OR @ LIKE '1321.04%' "
    "OR @ LIKE '1321.05%' OR @ LIKE '1329.99%' OR @ LIKE '1641.01%' OR @ LIKE '1641.03%' OR @ LIKE "
    "'1922.01.2%' "
    "OR @ LIKE '1922.06.4%' OR @ LIKE '1944%' OR @ LIKE '1999.11%' OR @ LIKE '1999.99.3%' THEN 85 "
    "WHEN @ LIKE '11%' OR @ LIKE '12%' OR @ LIKE '13%' OR @ LIKE '14%' OR @ LIKE '15%' OR @ LIKE '16%' "
    "OR @ LIKE '19%' THEN 84 "
    "WHEN @ LIKE '21%' OR @ LIKE '23%' OR @ LIKE '2211.01%' OR @ LIKE '2211.02%' OR @ LIKE '292%' "
    "OR @ LIKE '293%' OR @ LIKE '294%' THEN 87 "
    "WHEN @ LIKE '22%' OR @ LIKE '24%' OR @ LIKE '291%' OR @ LIKE '299%' THEN 86 END END";

QString linhasReceita6(const QString& codigo, const QString& fonte, int primeira) {
    QString s;
    for (const char* grupo : {kLinhaReceita6, kLinhaRpps6})
        s += QStringLiteral("%1 AS K%2, ").arg(QString::fromLatin1(grupo)).arg(primeira++);
    return s.replace(u'@', codigo).replace(u'#', fonte);
}

QString semGemeo(const QString& alias) {
    return QStringLiteral("CASE WHEN %1.CODRE LIKE '7%' THEN '1' || SUBSTRING(%1.CODRE FROM 2) "
                          "WHEN %1.CODRE LIKE '8%' THEN '2' || SUBSTRING(%1.CODRE FROM 2) ELSE %1.CODRE END")
        .arg(alias);
}

// The sums annex 6 needs of the revenue: each account's forecast, changes
// and collections, and those of each deduction account (a '9' code) by the
// account it deducts (C), one pass over each table.
Linhas pisoReceita6(dataset::Connection& c) {
    const QString a = semGemeo(QStringLiteral("A")), d = semGemeo(QStringLiteral("C"));
    const QString nulo = QStringLiteral("CAST(NULL AS VARCHAR(30)), CAST(NULL AS VARCHAR(20)), ");
    const QString zero = QStringLiteral("CAST(0 AS NUMERIC(18,2))");
    // A change or collection of a deduction account counts where the budget deducts it from that account.
    const QString deduzida =
        QStringLiteral("LEFT JOIN RECDIS C ON C.FICHA = Z.%1 AND A.CODRE LIKE '9%' AND EXISTS "
                       "(SELECT 1 FROM RECORC_DEDUCOES B WHERE B.CODRE_REF = A.CODRE "
                       "AND B.FICHA = Z.%1) ");
    const QString sql =
        QStringLiteral("SELECT ") + linhasReceita6(QStringLiteral("X.CODIGO"), QStringLiteral("X.FONTE"), 1) +
        linhasReceita6(QStringLiteral("X.CODIGO_DED"), QStringLiteral("X.FONTE_DED"), 3) +
        QStringLiteral("SUM(X.PREVISTO) AS V1, SUM(X.ARRECADADO) AS V2 FROM (") +
        QStringLiteral("SELECT %1 AS CODIGO, A.FONTE_STN AS FONTE, %2A.TOTOR AS PREVISTO, %3 AS ARRECADADO "
                       "FROM RECDIS A WHERE A.EXTRA = 'N' ")
            .arg(a,
                 QStringLiteral(
                     "CAST(NULL AS VARCHAR(30)) AS CODIGO_DED, CAST(NULL AS VARCHAR(20)) AS FONTE_DED, "),
                 zero) +
        QStringLiteral(
            "UNION ALL SELECT %1%2, C.FONTE_STN, B.VALOR, %3 FROM RECORC_DEDUCOES B "
            "INNER JOIN RECDIS A ON A.CODRE = B.CODRE_REF INNER JOIN RECDIS C ON C.FICHA = B.FICHA "
            "WHERE A.EXTRA = 'N' AND A.CODRE LIKE '9%' ")
            .arg(nulo, d, zero) +
        QStringLiteral("UNION ALL SELECT %1, A.FONTE_STN, %2, C.FONTE_STN, Z.VALOR, %3 FROM RECALP Z "
                       "INNER JOIN RECDIS A ON A.FICHA = Z.FICHA ")
            .arg(a, d, zero) +
        deduzida.arg(QStringLiteral("FICHA_DEDUZ")) +
        QStringLiteral("WHERE A.EXTRA = 'N' AND Z.DTLAN <= :DATA_FIM ") +
        QStringLiteral("UNION ALL SELECT %1, A.FONTE_STN, %2, C.FONTE_STN, %3, Z.VAREC FROM RECEIT Z "
                       "INNER JOIN RECDIS A ON A.FICHA = Z.FICHA ")
            .arg(a, d, zero) +
        deduzida.arg(QStringLiteral("FICHADEDUZ")) +
        QStringLiteral("WHERE A.EXTRA = 'N' AND Z.DTLAN <= :DATA_FIM) X GROUP BY 1, 2, 3, 4");
    Linhas linhas;
    somaPorLinha(c, sql, 4, {QStringLiteral("DOT_ATUAL"), QStringLiteral("PERIODO")}, linhas);
    return linhas;
}

// The ledger floor of 2024, bimester 6: one pass over the movements, summed
// by account. A line takes the movements of its accounts that pass its
// tests, the opening column those of IE up to '3', the period column those
// up to the end date; an account of an STN_SQL item counts as often as the
// item lists it.
struct Saldo6 {
    int linha;
    int item;             // the accounts of this STN_SQL item; 0: those that `conta` tests
    const char* conta;    // tests on every movement
    const char* valor;    // signed amount of one movement
    const char* abertura; // the opening column's own tests; null: not stored
    const char* periodo;  // the period column's own tests; null: not stored
    const char* colunaPeriodo = "SALDO_BIM";
};

const char* const kCredor6 = "(COALESCE(P.CREDI, 0) - COALESCE(P.DEBIT, 0))";
const char* const kDevedor6 = "(COALESCE(P.DEBIT, 0) - COALESCE(P.CREDI, 0))";

const QList<Saldo6>& saldos6() {
    static const QList<Saldo6> s = {
        {58, 190, "P.IE NOT IN ('33', '34') AND COALESCE(T.TIPO, 0) <> 8", "@C", nullptr, ""},
        {59, 191, "P.IE NOT IN ('33', '34')", "@D", nullptr, ""},
        {62, 200, "COALESCE(T.TIPO, 0) <> 8", "@C", "", ""},
        {65, 203,
         "NOT (COALESCE(P.FONTE_STN, '') LIKE '_.800%' OR COALESCE(P.FONTE_STN, '') LIKE '_.801%' "
         "OR COALESCE(P.FONTE_STN, '') LIKE '_.802%')",
         "@D", "", ""},
        // Account 86322 whatever its class and source, with the opposite sign.
        {66, 0,
         "(P.BALCO STARTING WITH '86322' OR ((P.BALCO STARTING WITH '6221307' OR SUBSTRING(P.BALCO FROM 1 "
         "FOR 4) "
         "IN ('6313', '6321', '6327')) AND SUBSTRING(REPLACE(COALESCE(P.CDCATEC_STN, P.CDCATEC), '.', '') "
         "FROM 1 "
         "FOR 2) IN ('31', '33', '44', '45') AND NOT (P.FONTE_STN LIKE '_.800%' OR P.FONTE_STN LIKE '_.801%' "
         "OR P.FONTE_STN LIKE '_.802%')))",
         "CASE WHEN P.BALCO STARTING WITH '86322' THEN @D ELSE @C END", "COALESCE(T.TIPO, 0) <> 8", ""},
        {67, 205, "COALESCE(T.TIPO, 0) <> 8 AND COALESCE(P.ISF, C.IDENTIFICADOR_SUP_FINAN) IN ('F', 'P')",
         "@D", "", ""},
        {72, 0,
         "SUBSTRING(P.BALCO FROM 1 FOR 7) IN ('3431102', '3431302', '3431402', '3431502', '3432102', "
         "'3433102', "
         "'3433402', '3434102', '3435102', '3435302', '3435402', '3435502', '4431102', '4431302', '4431402', "
         "'4431502', '4432102', '4433102', '4433302', '4433402', '4433502', '4434102', '4435102', '4435302', "
         "'4435402', '4435502') AND P.IE NOT IN ('33', '34')",
         "@C", nullptr, ""},
        {80, 0, "P.BALCO STARTING WITH '521' AND P.CODRE STARTING WITH '9990'", "@D", "", nullptr},
        // The surplus used is a movement of the period, stored in the opening column.
        {81, 0, "P.BALCO STARTING WITH '5221301' AND P.IE NOT IN ('33', '34')", "@D", nullptr, "",
         "SALDO_ANT"},
        {82, 0,
         "SUBSTRING(P.BALCO FROM 1 FOR 5) IN ('52211', '52212', '52219') AND COALESCE(P.CDCATEC_STN, "
         "P.CDCATEC) "
         "STARTING WITH '999999' AND P.CDFUNCAO = '99' AND P.CDSUBFUNCAO = '997' AND P.IE NOT IN ('33', "
         "'34')",
         "@D", "", nullptr},
        {83, 0,
         "SUBSTRING(P.BALCO FROM 1 FOR 5) IN ('21881', '21883', '21884', '21885', '22881', '22883', '22884', "
         "'22885')",
         "@C", "COALESCE(T.TIPO, 0) <> 8",
         "NOT (P.FONTE_STN LIKE '_.800%' OR P.FONTE_STN LIKE '_.801%' OR P.FONTE_STN LIKE '_.802%')"},
    };
    return s;
}

// Every account prefix the lines of no item test.
const char* const kContas6[] = {
    "6221307", "6313",    "6321",    "6327",    "86322",   "3431102", "3431302", "3431402", "3431502",
    "3432102", "3433102", "3433402", "3434102", "3435102", "3435302", "3435402", "3435502", "4431102",
    "4431302", "4431402", "4431502", "4432102", "4433102", "4433302", "4433402", "4433502", "4434102",
    "4435102", "4435302", "4435402", "4435502", "521",     "5221301", "52211",   "52212",   "52219",
    "21881",   "21883",   "21884",   "21885",   "22881",   "22883",   "22884",   "22885"};

Linhas pisoSaldo6(dataset::Connection& c) {
    QStringList colunas;
    struct Destino {
        int linha, item;
        QString coluna;
    };
    QList<Destino> destinos; // of each V<i>
    const auto soma = [&](const Saldo6& l, const char* coluna, const char* teste, const char* quando) {
        QString valor = QString::fromLatin1(l.valor);
        valor.replace(QStringLiteral("@C"), QString::fromLatin1(kCredor6))
            .replace(QStringLiteral("@D"), QString::fromLatin1(kDevedor6));
        colunas.append(QStringLiteral("SUM(CASE WHEN %1 AND %2%3 THEN %4 END) AS V%5")
                           .arg(QString::fromLatin1(l.conta), QString::fromLatin1(quando),
                                *teste ? QStringLiteral(" AND ") + QString::fromLatin1(teste) : QString(),
                                valor)
                           .arg(colunas.size() + 1));
        destinos.append({l.linha, l.item, QString::fromLatin1(coluna)});
    };
    for (const Saldo6& l : saldos6()) {
        if (l.abertura)
            soma(l, "SALDO_ANT", l.abertura, "P.IE <= '3'");
        if (l.periodo)
            soma(l, l.colunaPeriodo, l.periodo, "P.DATAE <= :DATA_FIM");
    }
    // How often each item lists each account.
    std::map<std::pair<QString, int>, int> vezes;
    dataset::Query itens(c);
    itens.setSql(
        QStringLiteral("SELECT S.BALCO, S.ITEM, COUNT(*) AS VEZES FROM STN_SQL S WHERE S.ANEXO = 'RREO05' "
                       "AND S.EXERCICIO = (SELECT FIRST 1 MEXER FROM CADCLI) AND S.TIPO IN ('U', 'S') "
                       "AND S.SUBTRAIR IS NULL GROUP BY 1, 2"));
    itens.open();
    for (itens.first(); !itens.eof(); itens.next())
        vezes[{itens.fieldByName(u"BALCO").asString(), itens.fieldByName(u"ITEM").asInteger()}] =
            itens.fieldByName(u"VEZES").asInteger();

    // Only the movements of the lines' accounts, reached by the account index:
    // the items' accounts, then those of the lines' own patterns.
    const QString item =
        QStringLiteral("INNER JOIN (SELECT DISTINCT S.BALCO FROM STN_SQL S WHERE S.ANEXO = 'RREO05' "
                       "AND S.EXERCICIO = (SELECT FIRST 1 MEXER FROM CADCLI) AND S.TIPO IN ('U', 'S') "
                       "AND S.SUBTRAIR IS NULL) S ON S.BALCO = P.BALCO ");
    QStringList prefixos;
    for (const char* p : kContas6)
        prefixos.append(QStringLiteral("P.BALCO STARTING WITH '%1'").arg(QString::fromLatin1(p)));
    Linhas linhas;
    for (const bool itens : {true, false}) {
        QStringList somas;
        for (qsizetype i = 0; i < destinos.size(); ++i)
            somas.append((destinos.at(i).item != 0) == itens ? colunas.at(i)
                                                             : QStringLiteral("NULL AS V%1").arg(i + 1));
        dataset::Query q(c);
        q.setSql(QStringLiteral(
                     "SELECT P.BALCO, %1 FROM CONDIA_OXB P %2INNER JOIN CONPLA_OXB C ON C.BALCO = P.BALCO "
                     "INNER JOIN TABEMPRESA T ON T.EMPRESA = P.UG %3GROUP BY P.BALCO")
                     .arg(somas.join(QStringLiteral(", ")), itens ? item : QString(),
                          itens ? QString()
                                : QStringLiteral("WHERE ") + prefixos.join(QStringLiteral(" OR ")) + u' '));
        q.params().find(u"DATA_FIM")->setDate(QDate(2024, 12, 31));
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            const QString conta = q.fieldByName(u"BALCO").asString();
            for (qsizetype i = 0; i < destinos.size(); ++i) {
                const Destino& d = destinos.at(i);
                if ((d.item != 0) != itens)
                    continue;
                const auto n = vezes.find({conta, d.item});
                const int fator = !itens ? 1 : n == vezes.end() ? 0 : n->second;
                linhas[d.linha][d.coluna] +=
                    fator * q.fieldByName(QStringLiteral("V%1").arg(i + 1)).asFloat();
            }
        }
    }
    return linhas;
}

// Every figure of a family: a line the floor found no rows for is 0.
Linhas comZeros(Linhas piso, const rreo::Anexo6Run& run, int familia, const QStringList& colunas) {
    for (const LineDef& l : rreo::TDmMontaAnexo6::linhas(run))
        if (l.filtro == kFiltroSql &&
            rreo::TDmMontaAnexo6::familia(rreo::TDmMontaAnexo6::secao(run, l.codigo)) == familia)
            for (const QString& coluna : colunas)
                piso[l.codigo].try_emplace(coluna, 0.0);
    for (auto& [codigo, valores] : piso)
        for (auto& [coluna, v] : valores)
            v = valorAnexo(v, 1);
    return piso;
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
    const double anexo = melhorTempo(runs, [&] {
        modulo = std::make_unique<rreo::TDM_RREO_ANEXO6>(c, ParametrosPeriodo::doBimestre(2024, 6),
                                                         rreo::DigitadosAnexo6{}, contexto);
        falhou = !modulo->CALCULA_ANEXO6(false) || falhou;
    });
    const rreo::Anexo6Run run = anexo6Run();
    struct Familia {
        int codigo;
        const char* nome;
        std::function<Linhas()> piso;
        QStringList colunas; // of a line without rows
    };
    const QList<Familia> familias = {
        {rreo::kFamiliaDespesa,
         "  expense",
         [&] { return pisoAnexo6(c); },
         {QStringLiteral("DOT_ATUAL"), QStringLiteral("DEMP_ACUMULADA"), QStringLiteral("DLIQ_ACUMULADA"),
          QStringLiteral("DPAG_ACUMULADA"), QStringLiteral("RP_PROCESSADO_PAGO"),
          QStringLiteral("RP_NAO_PROCESSADO_LIQUIDADO"), QStringLiteral("RP_NAO_PROCESSADO_PAGOS")}},
        {rreo::kFamiliaReceita,
         "  revenue",
         [&] { return pisoReceita6(c); },
         {QStringLiteral("DOT_ATUAL"), QStringLiteral("PERIODO")}},
        {rreo::kFamiliaSaldo, "  ledger balance", [&] { return pisoSaldo6(c); }, {}},
    };
    double pisoTotal = 0;
    int diferencas = 0;
    for (const Familia& f : familias) {
        Linhas piso;
        const double tempoPiso = melhorTempo(runs, [&] { piso = f.piso(); });
        int linhas = 0;
        const double tempo = melhorTempo(runs, [&] { tempoFamilia(c, run, f.codigo, linhas); });
        piso = comZeros(piso, run, f.codigo, f.colunas);
        const int d = falhou ? -1 : confere(f.nome, modulo->cdsGeral(), piso);
        // Figures that are all 0 would check nothing: say how many are not.
        int figuras = 0, naoZero = 0;
        for (const auto& [codigo, valores] : piso)
            for (const auto& [coluna, v] : valores) {
                ++figuras;
                naoZero += v != 0;
            }
        imprime(QStringLiteral("%1 (%2 st., %3/%4 figures not 0)")
                    .arg(QString::fromLatin1(f.nome))
                    .arg(linhas)
                    .arg(naoZero)
                    .arg(figuras)
                    .toLatin1()
                    .constData(),
                tempo, tempoPiso, d);
        pisoTotal += tempoPiso;
        diferencas += d;
    }
    imprime(falhou ? "RREO annex 6, bimester 6 FAILED" : "RREO annex 6, bimester 6", anexo, pisoTotal,
            diferencas);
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
        const AnnexStatement st =
            rreo::TDmMontaAnexo6::GetFiltro(anexo6Run(), args.at(i + 1).toInt(), args.at(i + 2).toInt());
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
