// Times the annex computations on the exercises that make_exercise builds,
// each next to its floor: the same sums grouped by line, written by hand as
// a few statements that read every table once. Each figure is the best of
// several runs after one warm-up run; the floor's sums are also compared
// with the annex's stored lines, so a fast annex with wrong figures shows.
//
//   annexes <folder> [--runs N] [--annex 3|6]

#include "data/funcoes.h"
#include "fiscal/annex.h"
#include "fiscal/annex_store.h"
#include "fiscal/rreo/monta_anexo6.h"
#include "fiscal/rreo/rreo_anexo3.h"
#include "fiscal/rreo/rreo_anexo6.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"
#include "platform/ui/dialog_service.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

using namespace zuvera;
using namespace zuvera::fiscal;

namespace {

dataset::ConnectionParams embedded(const QString& path)
{
    dataset::ConnectionParams p;
    p.database = path;
    p.userName = QStringLiteral("SYSDBA");
    return p;
}

// A message during a timed run means the run did not compute: say so.
class Console : public ui::DialogService {
public:
    void show(const ui::DialogMessage& m) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(m.text));
        ++mensagens;
    }
    ui::ModalResult ask(const ui::DialogMessage& m) override
    {
        show(m);
        return ui::ModalResult::No;
    }
    int mensagens = 0;
};

// Best of `runs` after one warm-up, in milliseconds.
double melhorTempo(int runs, const std::function<void()>& f)
{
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

// Values of a line by column name.
using Linhas = std::map<int, std::map<QString, double>>;

// Compares the annex's lines with the floor's; returns the mismatches.
int confere(const char* nome, const AnnexRows& anexo, const Linhas& piso)
{
    int diferencas = 0;
    for (const auto& [codigo, colunas] : piso) {
        const AnnexRows::Row* row = anexo.find(codigo);
        if (!row)
            continue;
        for (const auto& [coluna, esperado] : colunas) {
            const double v = anexo.value(*row, coluna);
            if (std::fabs(v - esperado) > 0.005) {
                if (++diferencas <= 5)
                    std::fprintf(stderr, "%s: line %d %s annex %.2f floor %.2f\n", nome, codigo, qPrintable(coluna),
                                 v, esperado);
            }
        }
    }
    return diferencas;
}

void imprime(const char* nome, double anexo, double piso, int diferencas)
{
    std::printf("%-34s %10.1f ms %10.1f ms %7.2fx  %s\n", nome, anexo, piso, anexo / piso,
                diferencas ? "FIGURES DIFFER" : "same figures");
    std::fflush(stdout);
}

// ---------------------------------------------------------------------------
// Annex 3 (2024 and 2025 codes). A revenue account falls in one main line
// (the first that matches), at most one of the lines that take part of
// another (pension contributions, compensation, pension-fund yields, the
// transfers deducted from the adjusted revenue) and the bancada-source line.
// "@" is the account's alias, "#" the alias whose resource columns count.

const char* const kLinhaPrincipal3 =
    "CASE WHEN @.CODRE LIKE '1112.50%' THEN 3 "
    "WHEN @.CODRE LIKE '1114.51.1%' OR @.CODRE LIKE '1114.51.2%' THEN 4 "
    "WHEN @.CODRE LIKE '1112.53%' THEN 5 "
    "WHEN @.CODRE LIKE '1113.03%' THEN 6 "
    "WHEN @.CODRE LIKE '11%' THEN 7 "
    "WHEN @.CODRE LIKE '12%' THEN 8 "
    "WHEN @.CODRE LIKE '1321.01%' OR @.CODRE LIKE '1321.02%' OR @.CODRE LIKE '1321.03%' OR @.CODRE LIKE '1321.04%' "
    "OR @.CODRE LIKE '1321.05%' OR @.CODRE LIKE '1329.99%' THEN 10 "
    "WHEN @.CODRE LIKE '13%' THEN 11 "
    "WHEN @.CODRE LIKE '14%' THEN 12 "
    "WHEN @.CODRE LIKE '15%' THEN 13 "
    "WHEN @.CODRE LIKE '16%' THEN 14 "
    "WHEN @.CODRE LIKE '1711.51.1%' OR @.CODRE LIKE '1711.51.2%' THEN 16 "
    "WHEN @.CODRE LIKE '1721.50%' THEN 17 "
    "WHEN @.CODRE LIKE '1721.51%' THEN 18 "
    "WHEN @.CODRE LIKE '1711.52%' THEN 19 "
    "WHEN @.CODRE LIKE '1721.52%' THEN 21 "
    "WHEN @.CODRE LIKE '1751.50%' OR @.CODRE LIKE '1715%' THEN 22 "
    "WHEN @.CODRE LIKE '17%' THEN 23 "
    "WHEN @.CODRE LIKE '19%' OR @.CODRE LIKE '2___.__._.2%' OR @.CODRE LIKE '2___.__._.4%' "
    "OR @.CODRE LIKE '2___.__._.5%' OR @.CODRE LIKE '2___.__._.6%' OR @.CODRE LIKE '2___.__._.7%' "
    "OR @.CODRE LIKE '2___.__._.8%' THEN 24 "
    "WHEN @.CODRE LIKE '95%' OR @.CODRE LIKE '97%' THEN 28 END";

const char* const kLinhaParcial3 =
    "CASE WHEN (@.CODRE LIKE '1215.01%' OR @.CODRE LIKE '1215.02%' OR @.CODRE LIKE '1215.03%' "
    "OR @.CODRE LIKE '1215.50%' OR @.CODRE LIKE '1215.51%') AND T.TIPO = 8 THEN 26 "
    "WHEN @.CODRE LIKE '1999.03%' THEN 27 "
    "WHEN @.CODRE LIKE '1321.04%' THEN 34 "
    "WHEN @.CODRE LIKE '171%' AND (#.COMPFR_STN = '3110' OR #.COMPFR_STN = '3111') THEN 30 "
    "WHEN @.CODRE LIKE '171%' AND (#.COMPFR_STN = '3120' OR #.COMPFR_STN = '3121') "
    "AND #.FONTE_STN NOT LIKE '_.604%' THEN 32 END";

const char* const kLinhaBancada3 = "CASE WHEN @.CODRE LIKE '171%' AND #.FONTE_STN LIKE '_.604%' THEN 35 END";

const char* const kDeducao3 = "Y.EXTRA = 'N' AND Y.CODRE LIKE '9%' AND Y.CODRE NOT LIKE '999%' "
                              "AND Y.CODRE NOT LIKE '95%' AND Y.CODRE NOT LIKE '97%' ";

QString linhas3(const QString& conta, const QString& recurso)
{
    QString s = QStringLiteral("%1 AS L1, %2 AS L2, %3 AS L3")
                    .arg(QString::fromLatin1(kLinhaPrincipal3), QString::fromLatin1(kLinhaParcial3),
                         QString::fromLatin1(kLinhaBancada3));
    return s.replace(u'@', conta).replace(u'#', recurso);
}

// The FUNDEB formation deduction (line 28) never counts as a deduction.
QString semFundeb(QString linhas)
{
    return linhas.replace(QStringLiteral("THEN 28"), QStringLiteral("THEN NULL"));
}

// Adds the rows of a statement (L1, L2, L3, then MES when monthly, VALOR)
// to the lines; `coluna` maps a posting month to its column.
void acumula(dataset::Connection& c, const QString& sql, int mes, Linhas& linhas,
             const std::function<QString(int)>& coluna)
{
    dataset::Query q(c);
    q.setSql(sql);
    if (dataset::Param* p = q.params().find(u"MES"))
        p->setInteger(mes);
    q.open();
    const bool mensal = q.findField(u"MES") != nullptr;
    for (q.first(); !q.eof(); q.next()) {
        const QString col = coluna(mensal ? q.fieldByName(u"MES").asInteger() : 0);
        for (const char* l : {"L1", "L2", "L3"})
            if (!q.fieldByName(QString::fromLatin1(l)).isNull())
                linhas[q.fieldByName(QString::fromLatin1(l)).asInteger()][col] += q.fieldByName(u"VALOR").asFloat();
    }
}

// The sums annex 3 needs for reference month `mes`: months up to it from the
// current exercise, the months after it from the previous one, the budget.
Linhas pisoAnexo3(dataset::Connection& atual, dataset::Connection& anterior, int mes)
{
    const QString y = QStringLiteral("Y"), x = QStringLiteral("X");
    const QString entidadeY = QStringLiteral("LEFT JOIN TABEMPRESA T ON T.EMPRESA = Y.EMPRESA ");
    const QString mesLan = QStringLiteral("EXTRACT(MONTH FROM Z.DTLAN)");
    const QString proprias = QStringLiteral("SELECT ") + linhas3(y, y) + QStringLiteral(", ") + mesLan +
                             QStringLiteral(" AS MES, SUM(Z.VAREC) AS VALOR FROM RECEIT Z "
                                            "INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA ") +
                             entidadeY + QStringLiteral("WHERE Y.EXTRA = 'N' AND ") + mesLan;
    // The deducted account X takes the deduction.
    const QString deducoes = QStringLiteral("SELECT ") + semFundeb(linhas3(x, x)) + QStringLiteral(", ") + mesLan +
                             QStringLiteral(" AS MES, SUM(Z.VAREC) AS VALOR FROM RECEIT Z "
                                            "INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                                            "INNER JOIN RECDIS X ON X.FICHA = Z.FICHADEDUZ ") +
                             entidadeY + QStringLiteral("WHERE ") + QString::fromLatin1(kDeducao3) + QStringLiteral("AND ") + mesLan;
    const QString grupos = QStringLiteral(" GROUP BY 1, 2, 3, 4");

    Linhas linhas;
    // The reference month goes to MES12, the month before to MES11 ...
    const auto colunaAtual = [mes](int m) { return QStringLiteral("MES%1").arg(12 - (mes - m)); };
    const auto colunaAnterior = [mes](int m) { return QStringLiteral("MES%1").arg(m - mes); };
    const auto dotacao = [](int) { return QStringLiteral("DOT_ATUAL"); };
    for (const QString& sql : {proprias, deducoes}) {
        acumula(atual, sql + QStringLiteral(" <= :MES") + grupos, mes, linhas, colunaAtual);
        if (mes < 12)
            acumula(anterior, sql + QStringLiteral(" > :MES") + grupos, mes, linhas, colunaAnterior);
    }
    acumula(atual,
            QStringLiteral("SELECT ") + linhas3(y, y) +
                QStringLiteral(", SUM(Y.TOTOR) AS VALOR FROM RECDIS Y ") + entidadeY +
                QStringLiteral("WHERE Y.EXTRA = 'N' GROUP BY 1, 2, 3"),
            mes, linhas, dotacao);
    acumula(atual,
            QStringLiteral("SELECT ") + linhas3(x, x) +
                QStringLiteral(", SUM(Z.VALOR) AS VALOR FROM RECALP Z INNER JOIN RECDIS X ON X.FICHA = Z.FICHA "
                               "LEFT JOIN TABEMPRESA T ON T.EMPRESA = X.EMPRESA "
                               "WHERE X.EXTRA = 'N' AND EXTRACT(MONTH FROM Z.DTLAN) <= :MES GROUP BY 1, 2, 3"),
            mes, linhas, dotacao);
    acumula(atual,
            QStringLiteral("SELECT ") + semFundeb(linhas3(x, y)) +
                QStringLiteral(", SUM(X.VALOR) AS VALOR FROM RECORC_DEDUCOES X "
                               "INNER JOIN RECDIS Y ON Y.CODRE = X.CODRE_REF ") +
                entidadeY + QStringLiteral("WHERE ") + QString::fromLatin1(kDeducao3) +
                QStringLiteral("GROUP BY 1, 2, 3"),
            mes, linhas, dotacao);

    // As the annex stores them: rounded, the FUNDEB formation negated, the
    // total of the rounded months.
    for (auto& [codigo, colunas] : linhas) {
        double total = 0;
        for (auto& [coluna, v] : colunas) {
            v = valorAnexo(v, 1) * (codigo == 28 ? -1 : 1);
            if (coluna.startsWith(u"MES"))
                total += v;
        }
        colunas[QStringLiteral("TOTAL")] = Arredonda(total, 2);
    }
    return linhas;
}

void bancoAnexo3(const QString& pasta, const QString& mes, int runs)
{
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
    const double anexo = melhorTempo(runs, [&] {
        modulo = std::make_unique<rreo::TDM_RREO_ANEXO3>(atual, anterior, mes, QStringLiteral("S"), true, 1, false,
                                                         false, contexto);
        falhou = !modulo->CALCULA_ANEXO3(false) || falhou;
    });
    dataset::Connection ca(atual), cp(anterior);
    Linhas piso;
    const double tempoPiso = melhorTempo(runs, [&] { piso = pisoAnexo3(ca, cp, mes.toInt()); });
    const QByteArray nome = QStringLiteral("RREO annex 3, month %1").arg(mes).toLatin1();
    imprime(nome.constData(), anexo, tempoPiso, falhou ? -1 : confere(nome.constData(), modulo->cdsGeral(), piso));
}

// ---------------------------------------------------------------------------
// Annex 6, bimester 6 of 2024.

rreo::Anexo6Run anexo6Run()
{
    rreo::Anexo6Run run;
    run.ano = 2024;
    run.uf = QStringLiteral("SC");
    run.bimestre = QStringLiteral("6");
    run.dataFim = QDate(2024, 12, 31);
    return run;
}

// The statements of one family, each run once: where the annex's time goes.
double tempoFamilia(dataset::Connection& c, const rreo::Anexo6Run& run, int familia, int& linhas)
{
    QElapsedTimer t;
    t.start();
    linhas = 0;
    if (familia != rreo::kFamiliaSaldo) {
        abreConsulta(c, rreo::TDmMontaAnexo6::GetFiltroFamilia(run, familia));
        linhas = 1;
        return t.nsecsElapsed() / 1e6;
    }
    for (const LineDef& l : rreo::TDmMontaAnexo6::linhas(run)) {
        if (l.filtro != kFiltroSql || rreo::TDmMontaAnexo6::familia(rreo::TDmMontaAnexo6::secao(run, l.codigo)) != familia)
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
const char* const kReserva6 = "CASE WHEN @ LIKE '9.9.99.99%' AND &.FUNCAO = '99' AND &.SUBFUNCAO = '999' THEN 54 END";

QString linhasDespesa6(const QString& classe, const QString& fonte, int primeira)
{
    QString s;
    for (const char* grupo : {kLinhaDespesa6, kTransferencias6, kReserva6})
        s += QStringLiteral("%1 AS K%2, ").arg(QString::fromLatin1(grupo)).arg(primeira++);
    return s.replace(u'@', classe).replace(u'#', fonte).replace(u'&', QStringLiteral("D"));
}

// The sums annex 6 needs of the expense, one pass over each table.
Linhas pisoAnexo6(dataset::Connection& c)
{
    struct Passagem {
        QString sql;
        QList<std::pair<QString, int>> colunas; // column of the annex, first line key (K1 or K4)
    };
    const QString execucao = linhasDespesa6(QStringLiteral("E.CATEC_STN"), QStringLiteral("D.FONTE_STN"), 1);
    const QString restos = linhasDespesa6(QStringLiteral("E.CATEC_ANT"), QStringLiteral("E.FONTE_STN"), 4);
    const QString orcamento = linhasDespesa6(QStringLiteral("COALESCE(D.CATEC_STN, D.CATEC)"), QStringLiteral("D.FONTE_STN"), 1);
    const QString juntaEmpenho = QStringLiteral("INNER JOIN DESPES E ON E.PKEMP = %1.PKEMP "
                                                "INNER JOIN DESDIS D ON D.FICHA = E.FICHA + 0 ");
    const QString proc = QStringLiteral("D.BALCO LIKE '3211%' AND COALESCE(D.RPROC, 'N') = 'S'");
    const QString nproc = QStringLiteral("D.BALCO LIKE '3211%' AND COALESCE(D.RPROC, 'N') <> 'S'");
    const QList<Passagem> passagens = {
        {QStringLiteral("SELECT ") + orcamento + QStringLiteral("SUM(D.DOTAC) AS V1 FROM DESDIS D WHERE D.EXTRA = 'N' "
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
             juntaEmpenho.arg(QStringLiteral("L")) + QStringLiteral("WHERE L.DATAE <= :DATA_FIM GROUP BY 1, 2, 3, 4, 5, 6"),
         {{QStringLiteral("DLIQ_ACUMULADA"), 1}, {QStringLiteral("RP_NAO_PROCESSADO_LIQUIDADO"), 4}}},
        {QStringLiteral("SELECT ") + execucao + restos +
             QStringLiteral("SUM(CASE WHEN D.EXTRA = 'N' THEN G.VALOR END) AS V1, "
                            "SUM(CASE WHEN %1 THEN G.VALOR END) AS V2, SUM(CASE WHEN %2 THEN G.VALOR END) AS V3 "
                            "FROM RATEIO_PAGAMENTO G ")
                 .arg(proc, nproc) +
             juntaEmpenho.arg(QStringLiteral("G")) + QStringLiteral("WHERE G.DTLAN <= :DATA_FIM GROUP BY 1, 2, 3, 4, 5, 6"),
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
                        linhas[l.asInteger()][coluna] += q.fieldByName(QStringLiteral("V%1").arg(i + 1)).asFloat();
            }
    }
    for (auto& [codigo, colunas] : linhas)
        for (auto& [coluna, v] : colunas)
            v = valorAnexo(v, 1);
    return linhas;
}

void bancoAnexo6(const QString& pasta, int runs)
{
    dataset::Connection c(embedded(QDir(pasta).filePath(QStringLiteral("MUVO2024.FDB"))));
    AnnexContext contexto;
    bool falhou = false;
    contexto.mostraErro = [&falhou](const std::exception& e) {
        std::fprintf(stderr, "annex 6: %s\n", e.what());
        falhou = true;
    };
    std::unique_ptr<rreo::TDM_RREO_ANEXO6> modulo;
    const double anexo = melhorTempo(runs, [&] {
        modulo = std::make_unique<rreo::TDM_RREO_ANEXO6>(c, QStringLiteral("S"), QStringLiteral("01.11.2024"),
                                                         QStringLiteral("31.12.2024"), QStringLiteral("6"), true,
                                                         QStringLiteral("6"), 1, false, false, 0, 0, 0, 0, 0, contexto);
        falhou = !modulo->CALCULA_ANEXO6(false) || falhou;
    });
    std::printf("%-34s %10.1f ms%s\n", "RREO annex 6, bimester 6", anexo, falhou ? "  FAILED" : "");
    const rreo::Anexo6Run run = anexo6Run();
    Linhas piso;
    const double tempoPiso = melhorTempo(runs, [&] { piso = pisoAnexo6(c); });
    int linhas = 0;
    const double despesa = melhorTempo(runs, [&] { tempoFamilia(c, run, rreo::kFamiliaDespesa, linhas); });
    const char* nome = "  expense";
    imprime(nome, despesa, tempoPiso, falhou ? -1 : confere(nome, modulo->cdsGeral(), piso));
    // No floor yet for these two: their time by family.
    for (const auto& [familia, rotulo] :
         {std::pair{rreo::kFamiliaReceita, "revenue"}, std::pair{rreo::kFamiliaSaldo, "ledger balance"}}) {
        const double t = melhorTempo(runs, [&] { tempoFamilia(c, run, familia, linhas); });
        std::printf("  %-32s %10.1f ms  (%d statements)\n", rotulo, t, linhas);
    }
    std::fflush(stdout);
}

int run(const QStringList& args)
{
    QString pasta;
    int runs = 3;
    int anexo = 0; // 0: all
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args.at(i) == u"--runs" && i + 1 < args.size())
            runs = std::max(1, args.at(++i).toInt());
        else if (args.at(i) == u"--annex" && i + 1 < args.size())
            anexo = args.at(++i).toInt();
        else
            pasta = args.at(i);
    }
    if (const qsizetype i = args.indexOf(QStringLiteral("--sql")); i >= 0 && i + 2 < args.size()) {
        // The text of one annex 6 statement of 2024, bimester 6, to read its plan.
        const AnnexStatement st = rreo::TDmMontaAnexo6::GetFiltro(anexo6Run(), args.at(i + 1).toInt(), args.at(i + 2).toInt());
        std::printf("%s;\n", qPrintable(QString(st.sql).replace(QStringLiteral(":DATA_FIM"), QStringLiteral("'2024-12-31'"))));
        return 0;
    }
    if (pasta.isEmpty() || !QDir(pasta).exists(QStringLiteral("MUVO2024.FDB"))) {
        std::fprintf(stderr, "usage: annexes <folder with MUVO2024.FDB and MUVO2023.FDB> [--runs N] [--annex 3|6]\n");
        return 2;
    }
    Console console;
    ui::ScopedDialogService dialogos(console);
    std::printf("%-34s %13s %13s %8s\n", "best of runs", "annex", "floor", "ratio");
    if (anexo == 0 || anexo == 3) {
        bancoAnexo3(pasta, QStringLiteral("12"), runs);
        bancoAnexo3(pasta, QStringLiteral("06"), runs);
    }
    if (anexo == 0 || anexo == 6)
        bancoAnexo6(pasta, runs);
    return console.mensagens ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        return run(app.arguments().mid(1));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "annexes: %s\n", e.what());
        return 1;
    }
}
