// The whole sixth bimester as a user runs it: the current layout's text-file
// generator with every box of the chooser ticked, bimester 6 and December,
// on the exercise bench/make-exercise builds. The run works on copies of the
// exercise's two databases in an installation of its own, so that the
// annexes are computed into empty tables and the exercise stays as built.
// Computed annexes the copies hold (stored into the exercise by some other
// run) are cleared first, and the run says so: the generator copies an
// annex it finds instead of computing it, and the bimester would be timed
// without it.
// It prints the time of every annex computation and of every file (and how
// much of the file was its annexes).
//
//   bimestre <exercise folder> [--work <folder>] [--runs N] [--only A12_,A11_,...]
//
// --only ticks only the boxes whose file names start with one of the given
// prefixes (the annex 14 pair is "ANEXO 14"), to time a few annexes alone.
//
// After the first run, with the annexes stored, it times the files again;
// then each annex that has a hand-written floor (bench/pisos.h) is computed
// again as the run asked for it, alternately with its floor N times, and
// its figures are checked against the floor's; and the annex 14 pair alone
// against a floor reading the same rows, alternately, its figures checked.

#include "data/cad_cli.h"
#include "data/caminhos.h"
#include "data/global_data.h"
#include "fiscal/annex_factory.h"
#include "fiscal/rgf/anexo1/rgf_anexo1.h"
#include "fiscal/rgf/anexo2/rgf_anexo2.h"
#include "fiscal/rgf/rgf_anexo3.h"
#include "fiscal/rgf/rgf_anexo4.h"
#include "fiscal/rgf/rgf_anexo5.h"
#include "fiscal/rreo/anexo4/rreo_anexo4.h"
#include "fiscal/rreo/anexo6/rreo_anexo6.h"
#include "fiscal/rreo/anexo8/rreo_anexo8.h"
#include "fiscal/rreo/rreo_anexo7.h"
#include "fiscal/rreo/rreo_anexo9.h"
#include "passagem.h"
#include "pisos.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"
#include "platform/report/report_service.h"
#include "platform/ui/dialog_recorder.h"
#include "submission/text/anexos_programa.h"
#include "submission/text/gerador_2024.h"
#include "submission/text/lista_arquivos.h"
#include "submission/xml/annex14/gera_anexo14.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <unistd.h>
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
    // The copies are written out before anything is timed: at double size
    // the system would otherwise still be writing a gigabyte during the
    // first annexes.
    ::sync();
    escreve(raiz + QStringLiteral("/MUVO.INI"),
            QStringLiteral("[MUVO]\r\nAno=%1\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=%2\r\n")
                .arg(kAno)
                .arg(dados)
                .toUtf8());
    escreve(raiz + QStringLiteral("/zuvera.ini"), QByteArray());
    qputenv("ZUVERA_HOME", QFile::encodeName(raiz));
    qputenv("ZUVERA_CONFIG", QFile::encodeName(raiz + QStringLiteral("/zuvera.ini")));
    std::printf("installation in %s (databases copied and written out in %.1f s)\n", qPrintable(raiz),
                segundos(t));
    const QString saida = raiz + QStringLiteral("/saida");
    QDir(saida).removeRecursively();
    QDir().mkpath(saida);
    return saida;
}

// The tables of the annexes the generator computes when the period has no
// rows in them. The typed-in annexes (RREO 10, 11 and 13, which
// make_exercise writes as the suite's users would) stay.
const char* const kAnexosCalculados[] = {"ANEXO_RREO_01", "ANEXO_RREO_03", "ANEXO_RREO_04", "ANEXO_RREO_06",
                                         "ANEXO_RREO_07", "ANEXO_RREO_08", "ANEXO_RREO_09", "ANEXO_RREO_12",
                                         "ANEXO_RGF_01",  "ANEXO_RGF_02",  "ANEXO_RGF_03",  "ANEXO_RGF_04",
                                         "ANEXO_RGF_05"};

// Clears the computed annexes of both exercises' copies; prints what each held.
void limpaAnexosCalculados(const QString& raiz) {
    for (const int ano : {kAno, kAno - 1}) {
        const QString banco = raiz + QStringLiteral("/dados/ARQ%1/MUVO%1.FDB").arg(ano);
        dataset::ConnectionParams params;
        params.database = banco;
        params.userName = QStringLiteral("SYSDBA");
        dataset::Connection c(params);
        QStringList achadas;
        for (const char* tabela : kAnexosCalculados) {
            dataset::Query q(c);
            q.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM %1").arg(QLatin1String(tabela)));
            q.open();
            if (const int n = q.fieldByName(u"N").asInteger(); n > 0) {
                achadas << QStringLiteral("%1 (%2 rows)").arg(QLatin1String(tabela)).arg(n);
                c.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
            }
        }
        if (!achadas.isEmpty())
            std::printf("the exercise's MUVO%d.FDB holds computed annexes: %s; cleared in its copy, so that "
                        "the run computes every annex itself\n",
                        ano, qPrintable(achadas.join(QStringLiteral(", "))));
    }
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
        fiscal::PedidoAnexo pedido;
    };
    std::vector<Medida> medidas;
    QString arquivoAtual;

    fiscal::ResultadoAnexo calcula(const fiscal::PedidoAnexo& pedido) override {
        QElapsedTimer t;
        t.start();
        const fiscal::ResultadoAnexo r = m_calculo.calcula(pedido);
        medidas.push_back({pedido.anexo.sigla() + QStringLiteral(" %1").arg(pedido.anexo.numero) +
                               (pedido.parametros.periodo.isEmpty()
                                    ? QString()
                                    : QStringLiteral(" (%1)").arg(pedido.parametros.periodo)),
                           arquivoAtual, r.calculado(), segundos(t), pedido});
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

double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.at(v.size() / 2);
}

// An annex beside its floor: the lines the floor covers.
struct PisoAnexo {
    fiscal::IdAnexo anexo;
    const char* cobertura;
    std::function<bench::Linhas(const fiscal::PedidoAnexo&)> piso;
    // The annex's figures once it has computed: its rows, or those it stored.
    std::function<std::optional<bench::Linhas>(const fiscal::ModuloAnexo&)> linhas;
};

template <typename Modulo> std::optional<bench::Linhas> linhasDe(const fiscal::ModuloAnexo& m) {
    const auto* modulo = dynamic_cast<const Modulo*>(&m);
    if (!modulo)
        return std::nullopt;
    return bench::porCodigo(modulo->cdsGeral());
}

// Every row of the annex as computed (its sums and computed lines too).
template <typename Modulo> std::optional<bench::Linhas> todasDe(const fiscal::ModuloAnexo& m) {
    const auto* modulo = dynamic_cast<const Modulo*>(&m);
    if (!modulo)
        return std::nullopt;
    return bench::porCodigo(modulo->cdsGeral(), {}, true);
}

// Both plans' rows of annex 4, named by section, plan and code.
std::optional<bench::Linhas> gravadasAnexo4(const fiscal::ModuloAnexo&) {
    return bench::gravadas(
        DM->Conexao,
        QStringLiteral("SELECT * FROM ANEXO_RREO_04 WHERE BIMESTRE = '6' AND ANO IS NULL "
                       "AND COALESCE(LAYOUT_STN, 'S') = 'S'"),
        {QStringLiteral("TIPO_RELATORIO"), QStringLiteral("TIPO_PLANO"), QStringLiteral("CODIGO")});
}

// The bimester's rows of annex 7, named by their three levels.
std::optional<bench::Linhas> gravadasAnexo7(const fiscal::ModuloAnexo&) {
    return bench::gravadas(DM->Conexao, QStringLiteral("SELECT * FROM ANEXO_RREO_07 WHERE BIMESTRE = '6'"),
                           {QStringLiteral("NIVEL_1"), QStringLiteral("NIVEL_2"), QStringLiteral("NIVEL_3")});
}

std::vector<PisoAnexo> pisos() {
    return {
        {{fiscal::Relatorio::RGF, 1},
         "the queried lines (MES1-12, RNPROC, TOTAL)",
         [](const fiscal::PedidoAnexo& p) {
             return bench::pisoRgf1(DM->Conexao, kAno, p.entidade.tipoEntidade, p.parametros.divisor);
         },
         linhasDe<fiscal::rgf::TDM_RGF_ANEXO1>},
        {{fiscal::Relatorio::RREO, 4},
         "the expense lines of the exercise's columns, both plans",
         [](const fiscal::PedidoAnexo& p) {
             const QDate fim = p.parametros.dataFim.isValid() ? p.parametros.dataFim : QDate(kAno, 12, 31);
             return bench::pisoRreo4(DM->Conexao, fim, p.parametros.divisor);
         },
         gravadasAnexo4},
        {{fiscal::Relatorio::RGF, 5},
         "the 19 lines by source, their eight computed columns",
         [](const fiscal::PedidoAnexo& p) {
             const QDate fim = p.parametros.dataFim.isValid() ? p.parametros.dataFim : QDate(kAno, 12, 31);
             return bench::pisoRgf5(DM->Conexao, p.parametros.tipoEntidade, fim, p.parametros.divisor);
         },
         linhasDe<fiscal::rgf::TDM_RGF_ANEXO5>},
        {{fiscal::Relatorio::RGF, 2},
         "the ledger lines (items and account patterns), every column",
         [](const fiscal::PedidoAnexo& p) {
             return bench::pisoRgf2(DM->Conexao, p.parametros.semestral, p.parametros.periodo.toInt(),
                                    p.parametros.divisor);
         },
         linhasDe<fiscal::rgf::TDM_RGF_ANEXO2>},
        {{fiscal::Relatorio::RREO, 8},
         "the revenue lines (updated forecast and collection)",
         [](const fiscal::PedidoAnexo& p) {
             const QDate fim = p.parametros.dataFim.isValid() ? p.parametros.dataFim : QDate(kAno, 12, 31);
             return bench::pisoRreo8(DM->Conexao, fim, p.parametros.divisor);
         },
         linhasDe<fiscal::rreo::TDM_RREO_ANEXO8>},
        {{fiscal::Relatorio::RGF, 3},
         "every line and column (the RCL from RREO annex 3 as stored)",
         [](const fiscal::PedidoAnexo& p) {
             return bench::pisoRgf3(DM->Conexao, kAno, p.parametros.semestral, p.parametros.periodo.toInt(),
                                    p.parametros.divisor);
         },
         todasDe<fiscal::rgf::TDM_RGF_ANEXO3>},
        {{fiscal::Relatorio::RGF, 4},
         "every line and column (the RCL from RREO annex 3 as stored)",
         [](const fiscal::PedidoAnexo& p) {
             return bench::pisoRgf4(DM->Conexao, kAno, p.parametros.semestral, p.parametros.periodo.toInt(),
                                    p.parametros.divisor);
         },
         todasDe<fiscal::rgf::TDM_RGF_ANEXO4>},
        {{fiscal::Relatorio::RREO, 9},
         "every line and column",
         [](const fiscal::PedidoAnexo& p) {
             const QDate fim = p.parametros.dataFim.isValid() ? p.parametros.dataFim : QDate(kAno, 12, 31);
             return bench::pisoRreo9(DM->Conexao, fim, p.parametros.divisor);
         },
         todasDe<fiscal::rreo::TDM_RREO_ANEXO9>},
        {{fiscal::Relatorio::RREO, 6},
         "every row and column (sums, results, targets, ledger, debt)",
         [](const fiscal::PedidoAnexo& p) {
             const QDate fim = p.parametros.dataFim.isValid() ? p.parametros.dataFim : QDate(kAno, 12, 31);
             return bench::pisoRreo6(DM->Conexao, fim, p.parametros.divisor);
         },
         todasDe<fiscal::rreo::TDM_RREO_ANEXO6>},
        {{fiscal::Relatorio::RREO, 7},
         "every row and column (powers, organs, groups, total)",
         [](const fiscal::PedidoAnexo& p) {
             const QDate fim = p.parametros.dataFim.isValid() ? p.parametros.dataFim : QDate(kAno, 12, 31);
             return bench::pisoRreo7(DM->Conexao, fim, p.parametros.divisor);
         },
         gravadasAnexo7},
    };
}

// Each annex with a floor, as the run asked for it (the first request of
// each entity and period), computed and stored again without its preview,
// alternately with its floor. Returns the count of differing figures.
int comparaPisos(const std::vector<CalculoCronometrado::Medida>& medidas, report::ReportService& relatorios,
                 int rodadas) {
    fiscal::AnnexContext contexto;
    contexto.empresa = DM->CadCli->Empresa().toInt();
    contexto.relatorios = &relatorios;
    contexto.pastaFotos = RetornaCaminho(QStringLiteral("DF"));
    contexto.mostraErro = [](const std::exception& e) { std::fprintf(stderr, "annex: %s\n", e.what()); };
    int diferencas = 0;
    std::printf("\n%-34s %8s %8s %6s\n", "annex floors (median of runs)", "program", "floor", "ratio");
    for (const PisoAnexo& p : pisos()) {
        QStringList vistos;
        for (const CalculoCronometrado::Medida& m : medidas) {
            const fiscal::PedidoAnexo& pedido = m.pedido;
            const QString chave = pedido.parametros.periodo + u'/' + pedido.entidade.tipoEntidade + u'/' +
                                  pedido.parametros.tipoEntidade;
            if (!(pedido.anexo == p.anexo) || !m.calculado || vistos.contains(chave))
                continue;
            vistos << chave;
            fiscal::ConexoesAnexo conexoes;
            conexoes.atual = &DM->Conexao;
            conexoes.anterior = &DM->ConexaoAnt;
            if (p.anexo == fiscal::IdAnexo{fiscal::Relatorio::RGF, 1})
                conexoes.pcasp = DM->ParametrosPCASP();
            fiscal::FabricaAnexos fabrica(conexoes, contexto);
            std::vector<double> programa, piso;
            std::unique_ptr<fiscal::ModuloAnexo> modulo;
            bench::Linhas figuras;
            for (int k = 0; k < rodadas; ++k) {
                QElapsedTimer t;
                t.start();
                modulo = fabrica.cria(pedido.anexo, pedido.parametros, pedido.entidade);
                modulo->calcula(false, pedido.naoSalva);
                programa.push_back(segundos(t));
                t.restart();
                figuras = p.piso(pedido);
                piso.push_back(segundos(t));
            }
            // The entity of the annexes that take one.
            const QString tipo = p.anexo == fiscal::IdAnexo{fiscal::Relatorio::RGF, 1}
                                     ? pedido.entidade.tipoEntidade
                                     : pedido.parametros.tipoEntidade;
            const QString nome = m.anexo + (tipo.isEmpty() ? QString() : QStringLiteral(" ") + tipo);
            const std::optional<bench::Linhas> linhas =
                modulo->situacao() == fiscal::SituacaoAnexo::Calculado ? p.linhas(*modulo) : std::nullopt;
            QStringList primeiras;
            const int d = linhas ? bench::confere(*linhas, figuras, &primeiras) : -1;
            const auto [n, naoZero] = bench::figuras(figuras);
            const double mp = mediana(programa), mf = mediana(piso);
            std::printf("%-34s %7.2fs %7.2fs %6.2f  %s (%d of %d figures not 0; %s)\n", qPrintable(nome), mp,
                        mf, mp / mf,
                        d < 0    ? "NOT COMPUTED"
                        : d == 0 ? "figures equal"
                                 : qPrintable(QStringLiteral("%1 FIGURES DIFFER").arg(d)),
                        naoZero, n, p.cobertura);
            for (const QString& l : std::as_const(primeiras))
                std::printf("    %s\n", qPrintable(l));
            diferencas += d < 0 ? 1 : d;
        }
    }
    std::fflush(stdout);
    return diferencas;
}

// The floor of the bimester's files once the annexes are stored: one
// statement per table they read, each read once. Every stored annex table
// whole (they hold the periods' rows the files copy), and the source rows of
// the files that read the budget and the ledger: the budget lines and
// accounts with their execution summed by line, the creditors, the
// entities. Returns how many rows it read.
qint64 pisoArquivos(dataset::Connection& c) {
    static const char* const kTabelas[] = {"ANEXO_RREO_01", "ANEXO_RREO_03", "ANEXO_RREO_04", "ANEXO_RREO_06",
                                           "ANEXO_RREO_07", "ANEXO_RREO_08", "ANEXO_RREO_09", "ANEXO_RREO_10",
                                           "ANEXO_RREO_11", "ANEXO_RREO_12", "ANEXO_RREO_13", "ANEXO_RGF_01",
                                           "ANEXO_RGF_02",  "ANEXO_RGF_03",  "ANEXO_RGF_04",  "ANEXO_RGF_05"};
    QStringList sql;
    for (const char* t : kTabelas)
        sql << QStringLiteral("SELECT * FROM %1").arg(QLatin1String(t));
    sql << QStringLiteral("SELECT * FROM DESDIS") << QStringLiteral("SELECT * FROM RECDIS")
        << QStringLiteral("SELECT FICHA, SUM(VADEM) AS EMPENHADO FROM DESPES GROUP BY FICHA")
        << QStringLiteral("SELECT E.FICHA, SUM(L.VADEM) AS LIQUIDADO FROM VIEWLIQ L INNER JOIN DESPES E ON "
                          "E.PKEMP = L.PKEMP GROUP BY E.FICHA")
        << QStringLiteral(
               "SELECT E.FICHA, SUM(P.VALOR) AS PAGO FROM RATEIO_PAGAMENTO P INNER JOIN DESPES E ON "
               "E.PKEMP = P.PKEMP GROUP BY E.FICHA")
        << QStringLiteral("SELECT FICHA, SUM(VALOR) AS ALTERADO FROM DESALD GROUP BY FICHA")
        << QStringLiteral("SELECT FICHA, SUM(VAREC) AS ARRECADADO FROM RECEIT GROUP BY FICHA")
        << QStringLiteral("SELECT FICHA, SUM(VALOR) AS ALTERADO FROM RECALP GROUP BY FICHA")
        << QStringLiteral("SELECT * FROM DESFOR") << QStringLiteral("SELECT * FROM TABEMPRESA")
        << QStringLiteral("SELECT * FROM CONPLA_OXB");
    qint64 linhas = 0;
    for (const QString& s : std::as_const(sql)) {
        dataset::Query q(c);
        q.setSql(s);
        q.open();
        for (q.first(); !q.eof(); q.next())
            ++linhas;
    }
    return linhas;
}

// The figures of the annex 14 pair: its commitments and liquidations.
struct FigurasAnexo14 {
    int empenhos = 0;
    double valorEmpenhos = 0;
    int liquidacoes = 0;
    double valorLiquidacoes = 0;
    int notas = 0; // invoices of the liquidations (the floor's only)
    int pessoas = 0;

    bool operator==(const FigurasAnexo14& o) const {
        const auto centavos = [](double v) { return qRound64(v * 100); };
        return empenhos == o.empenhos && liquidacoes == o.liquidacoes && pessoas == o.pessoas &&
               centavos(valorEmpenhos) == centavos(o.valorEmpenhos) &&
               centavos(valorLiquidacoes) == centavos(o.valorLiquidacoes);
    }
};

// The pair's floor: the month's rows the main document lists, read by hand:
// its persons, and its commitments and liquidations for the prefecture with
// what each element takes from its joins (line, class, creditor, certifying
// officer, invoices).
FigurasAnexo14 pisoAnexo14(dataset::Connection& c, const QDate& inicio, const QDate& fim) {
    FigurasAnexo14 f;
    const auto abre = [&](dataset::Query& q, const QString& sql) {
        q.setSql(sql);
        q.params().find(u"INICIO")->setDate(inicio);
        q.params().find(u"FIM")->setDate(fim);
        if (dataset::Param* empresa = q.params().find(u"EMPRESA"))
            empresa->setInteger(1);
        q.open();
    };
    dataset::Query e(c);
    abre(
        e,
        QStringLiteral(
            "SELECT A.PKEMP, A.NEMPG, A.DATAE, A.VADEM, A.PROC, A.CATEC, B.FUNCAO, B.SUBFUNCAO, B.FONTE_STN, "
            "D.INSMF, D.NOME, TB.CATEC AS TCATEC FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
            "LEFT JOIN TABCATEC TB ON TB.CATEC = COALESCE(A.CATEC, A.CATEC_ANT) "
            "LEFT JOIN DESFOR D ON D.CODIF = A.CODIF WHERE B.EXTRA = 'N' AND B.EMPRESA = :EMPRESA "
            "AND CAST(A.VADEM AS NUMERIC(18,2)) > 0 AND A.DATAE BETWEEN :INICIO AND :FIM ORDER BY A.PKEMP"));
    for (e.first(); !e.eof(); e.next()) {
        ++f.empenhos;
        f.valorEmpenhos += e.fieldByName(u"VADEM").asFloat();
    }
    dataset::Query l(c);
    abre(l,
         QStringLiteral(
             "SELECT V.PKEMP, V.NUMSUB, V.DATAE, V.VADEM, D.NEMPG, DF.INSMF, DE.INSMF AS ATESTO, "
             "(SELECT COUNT(*) FROM NOTA N WHERE N.PKEMP = V.PKEMP AND N.NUMSUB = V.NUMSUB) AS NOTAS "
             "FROM VIEWLIQ V INNER JOIN DESPES D ON D.PKEMP = V.PKEMP INNER JOIN DESDIS B ON B.FICHA = "
             "D.FICHA "
             "LEFT JOIN DESFOR DF ON DF.CODIF = D.CODIF LEFT JOIN DESFOR DE ON DE.CODIF = V.CODIF_RESPATESTO "
             "WHERE CAST(V.VADEM AS NUMERIC(18,2)) > 0 AND V.DATAE BETWEEN :INICIO AND :FIM "
             "AND (B.EXTRA = 'N' OR (B.EXTRA = 'S' AND B.BALCO LIKE '3211%')) AND B.EMPRESA = :EMPRESA "
             "ORDER BY V.PKEMP, V.NUMSUB"));
    for (l.first(); !l.eof(); l.next()) {
        ++f.liquidacoes;
        f.valorLiquidacoes += l.fieldByName(u"VADEM").asFloat();
        f.notas += l.fieldByName(u"NOTAS").asInteger();
    }
    // The persons: each creditor of the month's commitments and payments and
    // each certifying officer of its liquidations, once per kind of movement.
    const auto pessoas = [](const QString& codigos) {
        return QStringLiteral("SELECT DISTINCT CASE F.CODTIP WHEN '01' THEN 2 WHEN '02' THEN 1 ELSE 3 END, "
                              "F.INSMF, F.NOME FROM DESFOR F INNER JOIN (SELECT DISTINCT ") +
               codigos + QStringLiteral(") K ON K.CODIF = F.CODIF");
    };
    dataset::Query p(c);
    abre(p, pessoas(QStringLiteral("D.CODIF FROM DESPES D WHERE D.DATAE BETWEEN :INICIO AND :FIM")) +
                QStringLiteral(" UNION ALL ") +
                pessoas(QStringLiteral("D.CODIF FROM (SELECT DISTINCT E.PKEMP FROM RATEIO_PAGAMENTO E WHERE "
                                       "E.DTLAN BETWEEN :INICIO AND :FIM) E INNER JOIN DESPES D ON D.PKEMP = "
                                       "E.PKEMP")) +
                QStringLiteral(" UNION ALL ") +
                pessoas(QStringLiteral("L.CODIF_RESPATESTO AS CODIF FROM VIEWLIQ L WHERE L.DATAE BETWEEN "
                                       ":INICIO AND :FIM")));
    for (p.first(); !p.eof(); p.next())
        ++f.pessoas;
    return f;
}

// The same figures read back from the main document the run wrote.
FigurasAnexo14 figurasDocumento(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + caminho.toStdString());
    const QByteArray xml = f.readAll();
    FigurasAnexo14 r;
    const auto soma = [&](const QByteArray& tag, int& n, double& total) {
        const QByteArray abre = '<' + tag + '>';
        for (qsizetype i = xml.indexOf(abre); i >= 0; i = xml.indexOf(abre, i)) {
            i += abre.size();
            total += xml.mid(i, xml.indexOf('<', i) - i).toDouble();
            ++n;
        }
    };
    soma("ValorEmpenho", r.empenhos, r.valorEmpenhos);
    soma("ValorLiquidacao", r.liquidacoes, r.valorLiquidacoes);
    r.pessoas = int(xml.count("<Pessoa>"));
    return r;
}

struct Arquivo {
    QString nome;
    QString status;
    double segundos = 0;
};

int run(const QStringList& args) {
    QString exercicio, trabalho;
    QStringList so;
    int rodadas = 3;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args.at(i) == u"--work" && i + 1 < args.size())
            trabalho = args.at(++i);
        else if (args.at(i) == u"--runs" && i + 1 < args.size())
            rodadas = std::max(1, args.at(++i).toInt());
        else if (args.at(i) == u"--only" && i + 1 < args.size())
            so = args.at(++i).split(u',', Qt::SkipEmptyParts);
        else if (!args.at(i).startsWith(u"--") && exercicio.isEmpty())
            exercicio = args.at(i);
        else
            exercicio.clear(), i = args.size();
    }
    if (exercicio.isEmpty() || !QFile::exists(exercicio + QStringLiteral("/MUVO%1.FDB").arg(kAno))) {
        std::fprintf(stderr,
                     "usage: bimestre <exercise folder of make-exercise> [--work <folder>] [--runs N] "
                     "[--only <file prefixes>]\n");
        return 2;
    }
    exercicio = QFileInfo(exercicio).absoluteFilePath();
    if (trabalho.isEmpty())
        trabalho = exercicio + QStringLiteral("/bimestre");
    const QString saida = instala(QFileInfo(trabalho).absoluteFilePath(), exercicio);
    limpaAnexosCalculados(QFileInfo(trabalho).absoluteFilePath());

    ui::DialogRecorder dialogos;
    dialogos.answer(ui::ModalResult::No); // the annex 14 rows not marked as sent: the run can be repeated
    dialogos.answer(ui::ModalResult::No); // the RGF by four-month periods
    // A fatal database error ends the benchmark with its message, not silently.
    setTerminador(
        [&dialogos] { throw std::runtime_error("fatal: " + dialogos.texts().join(u" | ").toStdString()); });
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
    const auto escolhido = [&so](const texto::OrdemArquivo& ordem) {
        return so.isEmpty() || std::any_of(so.cbegin(), so.cend(), [&ordem](const QString& prefixo) {
                   return QString::fromLatin1(ordem.nome).startsWith(prefixo);
               });
    };
    for (const texto::OrdemArquivo& ordem : texto::ordemArquivos())
        escolhas.marca(ordem.opcao, escolhido(ordem));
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
    const bench::Passagem passagem = bench::PassagemUnica(DM->Conexao, DM->ConexaoAnt).executa(rodadas);
    std::printf("one pass over its rows: %.2f s (%d tables of both exercises, %lld rows); the bimester %.2f "
                "times it\n",
                passagem.segundos, passagem.tabelas, static_cast<long long>(passagem.linhas),
                tempoTotal / passagem.segundos);

    // The files again, the annexes stored: once with every box, then those
    // but the annex 14 pair (which has its floor below) alternately with
    // the files' floor.
    dialogos.answer(ui::ModalResult::No); // the RGF by four-month periods
    arquivos.clear();
    const std::vector<CalculoCronometrado::Medida> medidasPrimeira = calculo.medidas;
    calculo.medidas.clear();
    QElapsedTimer deNovo;
    deNovo.start();
    g.GerarArquivo(lista, 5, 11);
    std::printf("\nthe bimester's files again, annexes stored: %.2f s (%d annexes computed)\n",
                segundos(deNovo), int(calculo.medidas.size()));
    texto::EscolhasGeracao sem14 = escolhas;
    sem14.marca(texto::OpcaoArquivo::Anexo14, false);
    g.CarregaVariaveis(sem14);
    std::vector<double> arquivosTempos, arquivosPiso;
    qint64 linhasLidas = 0;
    for (int k = 0; k < rodadas; ++k) {
        dialogos.answer(ui::ModalResult::No); // the RGF by four-month periods
        calculo.medidas.clear();
        QElapsedTimer t;
        t.start();
        g.GerarArquivo(lista, 5, 11);
        arquivosTempos.push_back(segundos(t));
        t.restart();
        linhasLidas = pisoArquivos(DM->Conexao);
        arquivosPiso.push_back(segundos(t));
    }
    const double ma = mediana(arquivosTempos), mpa = mediana(arquivosPiso);
    std::printf("the files but the annex 14 pair, annexes stored: %.2f s; their floor %.2f s (%lld rows); "
                "ratio %.2f%s\n",
                ma, mpa, static_cast<long long>(linhasLidas), ma / mpa,
                calculo.medidas.empty() ? "" : "  (ANNEXES COMPUTED AGAIN)");

    const int diferencasAnexos = comparaPisos(medidasPrimeira, relatorios, rodadas);

    // The annex 14 pair alone against its floor, alternately.
    if (!escolhas.marcado(texto::OpcaoArquivo::Anexo14))
        return diferencasAnexos == 0 ? 0 : 1;
    texto::EscolhasGeracao so14 = escolhas;
    so14.Arquivos = {texto::OpcaoArquivo::Anexo14};
    g.CarregaVariaveis(so14);
    const QString documento = xml::anexo14::NomeDocumentoPrincipal(g);
    std::vector<double> programaTempos, pisoTempos;
    FigurasAnexo14 piso;
    for (int k = 0; k < rodadas; ++k) {
        arquivos.clear();
        g.GerarArquivo(lista, 5, 11);
        programaTempos.push_back(arquivos.empty() ? 0 : arquivos.front().segundos);
        QElapsedTimer t;
        t.start();
        piso = pisoAnexo14(DM->Conexao, QDate(kAno, 12, 1), QDate(kAno, 12, 31));
        pisoTempos.push_back(segundos(t));
    }
    std::sort(programaTempos.begin(), programaTempos.end());
    std::sort(pisoTempos.begin(), pisoTempos.end());
    const double mp = programaTempos.at(programaTempos.size() / 2), mf = pisoTempos.at(pisoTempos.size() / 2);
    const FigurasAnexo14 escrito = figurasDocumento(documento);
    std::printf("\n%-34s %8s %8s %6s\n", "floors (median of runs)", "program", "floor", "ratio");
    std::printf("%-34s %7.2fs %7.2fs %6.2f  %s\n", "annex 14 pair, December", mp, mf, mp / mf,
                escrito == piso ? "figures equal" : "FIGURES DIFFER");
    std::printf("  document: %d persons, %d commitments %.2f, %d liquidations %.2f\n", escrito.pessoas,
                escrito.empenhos, escrito.valorEmpenhos, escrito.liquidacoes, escrito.valorLiquidacoes);
    std::printf("  floor:    %d persons, %d commitments %.2f, %d liquidations %.2f (%d invoices)\n",
                piso.pessoas, piso.empenhos, piso.valorEmpenhos, piso.liquidacoes, piso.valorLiquidacoes,
                piso.notas);
    return escrito == piso && diferencasAnexos == 0 ? 0 : 1;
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
