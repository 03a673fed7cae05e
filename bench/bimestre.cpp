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
// much of the file was its annexes), the whole bimester against one pass
// over the rows of the tables it reads (bench/passagem.h), and where the
// time goes beyond that pass: for each annex and file the records it read
// on the run's two connections, by table, as times the table's rows (from
// the engine's monitoring tables; an annex that computes on an attachment
// of its own shows none).
//
//   bimestre <exercise folder> [--work <folder>] [--runs N] [--only A12_,A11_,...]
//
// --only ticks only the boxes whose file names start with one of the given
// prefixes (the annex 14 pair is "ANEXO 14"), to time a few annexes alone.
//
// After the first run, with the annexes stored, it times the files again;
// then each annex that has a hand-written floor (bench/pisos.h) is computed
// again as the run asked for it (RREO annex 1, which no file computes, as
// for bimester 6 when the run ticks its files), alternately with its floor
// N times, and its figures are checked against the floor's; and the annex 14
// pair alone against its floor (every list's rows read and the documents'
// bytes saved), alternately, each list's records and amounts checked.

#include "data/cad_cli.h"
#include "data/caminhos.h"
#include "data/global_data.h"
#include "fiscal/annex_factory.h"
#include "fiscal/rgf/anexo1/rgf_anexo1.h"
#include "fiscal/rgf/anexo2/rgf_anexo2.h"
#include "fiscal/rgf/rgf_anexo3.h"
#include "fiscal/rgf/rgf_anexo4.h"
#include "fiscal/rgf/rgf_anexo5.h"
#include "fiscal/rreo/anexo1/rreo_anexo1.h"
#include "fiscal/rreo/anexo12/rreo_anexo12.h"
#include "fiscal/rreo/anexo3/rreo_anexo3.h"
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
#include <set>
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

// Records the bimester's connections have read, by exercise and table
// ("2024 DESPES"), sequential and by index, from the engine's monitoring
// tables (a fresh snapshot each time: the statement runs in a transaction
// of its own). System tables are left out.
using Leituras = std::map<QString, qint64>;

// Takes the snapshots; their own time is kept apart from what they measure.
struct Sonda {
    bool ativa = false;
    double segundos = 0;
    // What the other attachments of both databases had read when an
    // annex showed its preview (an annex on an attachment of its own
    // closes it before it returns).
    std::optional<Leituras> naPrevia;

    // The reads of the run's two connections, or (`outras`) the sum of
    // every other attachment's of the same databases.
    Leituras agora(bool outras = false) {
        if (!ativa)
            return {};
        QElapsedTimer t;
        t.start();
        Leituras r;
        for (const auto& [ano, conexao] :
             {std::pair{kAno, &DM->Conexao}, std::pair{kAno - 1, &DM->ConexaoAnt}}) {
            dataset::Query q(*conexao);
            q.setSql(QStringLiteral("SELECT TRIM(T.MON$TABLE_NAME) AS TABELA, SUM(R.MON$RECORD_SEQ_READS + "
                                    "R.MON$RECORD_IDX_READS) AS LIDOS "
                                    "FROM MON$TABLE_STATS T INNER JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = "
                                    "T.MON$RECORD_STAT_ID "
                                    "INNER JOIN MON$ATTACHMENTS A ON A.MON$STAT_ID = T.MON$STAT_ID "
                                    "WHERE A.MON$ATTACHMENT_ID ") +
                     (outras ? QStringLiteral("<>") : QStringLiteral("=")) +
                     QStringLiteral(" CURRENT_CONNECTION AND T.MON$STAT_GROUP = 1 GROUP BY 1"));
            q.open();
            for (q.first(); !q.eof(); q.next()) {
                const QString tabela = q.fieldByName(u"TABELA").asString();
                if (!tabela.startsWith(u"RDB$") && !tabela.startsWith(u"MON$") && !tabela.startsWith(u"SEC$"))
                    r[QString::number(ano) + u' ' + tabela] = q.fieldByName(u"LIDOS").asLargeInt();
            }
        }
        segundos += double(t.nsecsElapsed()) / 1e9;
        return r;
    }
};

Leituras menos(const Leituras& depois, const Leituras& antes) {
    Leituras r;
    for (const auto& [tabela, n] : depois) {
        const auto a = antes.find(tabela);
        const qint64 d = n - (a == antes.end() ? 0 : a->second);
        if (d > 0)
            r[tabela] = d;
    }
    return r;
}

Leituras& operator+=(Leituras& a, const Leituras& b) {
    for (const auto& [tabela, n] : b)
        a[tabela] += n;
    return a;
}

// The annexes' previews, not kept: each one is the moment an annex's own
// attachment, if it has one, is still open, and its reads are taken then.
class PreviasSondadas final : public report::ReportService {
public:
    explicit PreviasSondadas(Sonda& sonda)
        : m_sonda(sonda) {}
    void show(const report::RenderedReport&, const report::OutputSettings&) override {
        if (m_sonda.ativa)
            m_sonda.naPrevia = m_sonda.agora(true);
    }

private:
    Sonda& m_sonda;
};

// The program's computations, each timed, with the file that asked for it.
class CalculoCronometrado final : public fiscal::CalculoAnexos {
public:
    CalculoCronometrado(fiscal::CalculoAnexos& calculo, Sonda& sonda)
        : m_calculo(calculo)
        , m_sonda(sonda) {}

    struct Medida {
        QString anexo;
        QString arquivo;
        bool calculado = false;
        double segundos = 0;
        fiscal::PedidoAnexo pedido;
        Leituras leituras;  // records it read
        Leituras daConexao; // of those, on the run's two connections
    };
    std::vector<Medida> medidas;
    QString arquivoAtual;

    fiscal::ResultadoAnexo calcula(const fiscal::PedidoAnexo& pedido) override {
        const Leituras antes = m_sonda.agora();
        const Leituras outrasAntes = m_sonda.agora(true);
        m_sonda.naPrevia.reset();
        QElapsedTimer t;
        t.start();
        const double sondagem = m_sonda.segundos;
        const fiscal::ResultadoAnexo r = m_calculo.calcula(pedido);
        const double s = segundos(t) - (m_sonda.segundos - sondagem);
        const Leituras daConexao = menos(m_sonda.agora(), antes);
        Leituras lidas = daConexao;
        if (m_sonda.naPrevia)
            lidas += menos(*m_sonda.naPrevia, outrasAntes);
        medidas.push_back({pedido.anexo.sigla() + QStringLiteral(" %1").arg(pedido.anexo.numero) +
                               (pedido.parametros.periodo.isEmpty()
                                    ? QString()
                                    : QStringLiteral(" (%1)").arg(pedido.parametros.periodo)),
                           arquivoAtual, r.calculado(), s, pedido, lidas, daConexao});
        return r;
    }

    double total(const QString& arquivo) const {
        double s = 0;
        for (const Medida& m : medidas)
            s += m.arquivo == arquivo ? m.segundos : 0;
        return s;
    }

    // What the file's annexes read on the run's two connections.
    Leituras leituras(const QString& arquivo) const {
        Leituras l;
        for (const Medida& m : medidas)
            if (m.arquivo == arquivo)
                l += m.daConexao;
        return l;
    }

private:
    fiscal::CalculoAnexos& m_calculo;
    Sonda& m_sonda;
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
    // An annex no file of the run computes (the files read the budget
    // themselves) is asked for as the user would, when the run ticks one of
    // these files.
    QStringList arquivos = {};
    std::optional<fiscal::PedidoAnexo> pedido = {};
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
    fiscal::PedidoAnexo rreo1{{fiscal::Relatorio::RREO, 1}, fiscal::ParametrosPeriodo::doBimestre(kAno, 6)};
    return {
        {{fiscal::Relatorio::RREO, 1},
         "the queried lines and line 79, every column",
         [](const fiscal::PedidoAnexo& p) {
             const QDate inicio = p.parametros.dataIni.isValid() ? p.parametros.dataIni : QDate(kAno, 1, 1);
             const QDate fim = p.parametros.dataFim.isValid() ? p.parametros.dataFim : QDate(kAno, 12, 31);
             return bench::pisoRreo1(DM->Conexao, inicio, fim, p.parametros.periodo == u"6",
                                     p.parametros.divisor);
         },
         todasDe<fiscal::rreo::TDM_RREO_ANEXO1>,
         {QStringLiteral("A1D_"), QStringLiteral("A1R_")},
         rreo1},
        {{fiscal::Relatorio::RREO, 3},
         "every row and column (the previous exercise's months from its database)",
         [](const fiscal::PedidoAnexo& p) {
             return bench::pisoRreo3(DM->Conexao, DM->ConexaoAnt, kAno, p.parametros.periodo.toInt(),
                                     p.parametros.divisor);
         },
         todasDe<fiscal::rreo::TDM_RREO_ANEXO3>},
        {{fiscal::Relatorio::RGF, 1},
         "every line and column (the RCL from RREO annex 3 as stored)",
         [](const fiscal::PedidoAnexo& p) {
             return bench::pisoRgf1(DM->Conexao, kAno, p.entidade.tipoEntidade, p.parametros.divisor);
         },
         todasDe<fiscal::rgf::TDM_RGF_ANEXO1>},
        {{fiscal::Relatorio::RREO, 4},
         "every row and column of both plans, both exercises",
         [](const fiscal::PedidoAnexo& p) {
             const QDate fim = p.parametros.dataFim.isValid() ? p.parametros.dataFim : QDate(kAno, 12, 31);
             return bench::pisoRreo4(DM->Conexao, DM->ConexaoAnt, fim, p.parametros.divisor);
         },
         gravadasAnexo4},
        {{fiscal::Relatorio::RGF, 5},
         "every line and column (lines by source, sums, derived columns)",
         [](const fiscal::PedidoAnexo& p) {
             const QDate fim = p.parametros.dataFim.isValid() ? p.parametros.dataFim : QDate(kAno, 12, 31);
             return bench::pisoRgf5(DM->Conexao, p.parametros.tipoEntidade, fim, p.parametros.divisor);
         },
         todasDe<fiscal::rgf::TDM_RGF_ANEXO5>},
        {{fiscal::Relatorio::RGF, 2},
         "every line and column (the RCL from RREO annex 3 as stored)",
         [](const fiscal::PedidoAnexo& p) {
             return bench::pisoRgf2(DM->Conexao, p.parametros.semestral, p.parametros.periodo.toInt(),
                                    p.parametros.divisor);
         },
         todasDe<fiscal::rgf::TDM_RGF_ANEXO2>},
        {{fiscal::Relatorio::RREO, 8},
         "every computed line",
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
        {{fiscal::Relatorio::RREO, 12},
         "every row and column",
         [](const fiscal::PedidoAnexo& p) {
             const QDate fim = p.parametros.dataFim.isValid() ? p.parametros.dataFim : QDate(kAno, 12, 31);
             return bench::pisoRreo12(DM->Conexao, fim, p.parametros.divisor);
         },
         todasDe<fiscal::rreo::TDM_RREO_ANEXO12>},
    };
}

// Each annex with a floor, as the run asked for it (the first request of
// each entity and period), computed and stored again without its preview,
// alternately with its floor. Returns the count of differing figures and
// adds the floors' medians to somaPisos.
int comparaPisos(const std::vector<CalculoCronometrado::Medida>& medidas, report::ReportService& relatorios,
                 int rodadas, const std::function<bool(const QString&)>& marcado, double& somaPisos) {
    fiscal::AnnexContext contexto;
    contexto.empresa = DM->CadCli->Empresa().toInt();
    contexto.relatorios = &relatorios;
    contexto.pastaFotos = RetornaCaminho(QStringLiteral("DF"));
    contexto.mostraErro = [](const std::exception& e) { std::fprintf(stderr, "annex: %s\n", e.what()); };
    int diferencas = 0;
    std::printf("\n%-34s %8s %8s %6s\n", "annex floors (median of runs)", "program", "floor", "ratio");
    for (const PisoAnexo& p : pisos()) {
        QStringList vistos;
        std::vector<CalculoCronometrado::Medida> pedidos = medidas;
        if (p.pedido && std::any_of(p.arquivos.cbegin(), p.arquivos.cend(), marcado))
            pedidos.push_back(
                {p.anexo.sigla() +
                     QStringLiteral(" %1 (%2)").arg(p.anexo.numero).arg(p.pedido->parametros.periodo),
                 p.arquivos.join(u' '),
                 true,
                 0,
                 *p.pedido,
                 {},
                 {}});
        for (const CalculoCronometrado::Medida& m : pedidos) {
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
            somaPisos += mf;
        }
    }
    std::fflush(stdout);
    return diferencas;
}

struct Arquivo {
    QString nome;
    QString status;
    double segundos = 0;
    QString radical; // the file's name in the chooser's order
    Leituras leituras;
};

// Where a piece of the bimester spends its time beyond one pass: its time,
// the records it read, and by table how many times the table's rows it
// read (the tables it read most first), against the pass's time of those
// tables.
void imprimeAlemDaPassagem(const QString& nome, double tempo, const Leituras& leituras,
                           const bench::Passagem& passagem) {
    qint64 total = 0;
    double tempoTabelas = 0;
    std::vector<std::pair<qint64, QString>> porTabela;
    for (const auto& [tabela, n] : leituras) {
        total += n;
        porTabela.emplace_back(n, tabela);
        if (const auto p = passagem.porTabela.find(tabela); p != passagem.porTabela.end())
            tempoTabelas += p->second.segundos;
    }
    std::sort(porTabela.rbegin(), porTabela.rend());
    QStringList partes;
    for (const auto& [n, tabela] : porTabela) {
        if (partes.size() == qEnvironmentVariableIntValue("BIMESTRE_TABELAS") + 5)
            break;
        const auto p = passagem.porTabela.find(tabela);
        partes << (p == passagem.porTabela.end() || p->second.linhas == 0
                       ? QStringLiteral("%1 %2").arg(tabela).arg(n)
                       : QStringLiteral("%1 %2x").arg(tabela).arg(double(n) / double(p->second.linhas), 0,
                                                                  'f', 1));
    }
    std::printf("  %-26s %7.2f s %10lld rows  its tables' pass %5.2f s  %s\n", qPrintable(nome), tempo,
                static_cast<long long>(total), tempoTabelas, qPrintable(partes.join(QStringLiteral(", "))));
}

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
    Sonda sonda;
    PreviasSondadas relatorios(sonda); // annexes that compute with their preview
    texto::CalculoAnexosPrograma programa(&relatorios);
    CalculoCronometrado calculo(programa, sonda);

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
            const Leituras lidas = sonda.agora();
            const double sondagem = sonda.segundos;
            QElapsedTimer t;
            t.start();
            try {
                escritor(gerador, l);
            } catch (...) {
                arquivos.push_back({nome, QStringLiteral("raised"), segundos(t), nome, {}});
                throw;
            }
            // The snapshots its annexes took are not the file's time.
            const double tempo = segundos(t) - (sonda.segundos - sondagem);
            QStringList nomes, status;
            for (int i = antes; i < l.quantidade(); ++i) {
                nomes << l.linha(i).arquivo;
                status << texto::textoStatus(l.linha(i).status);
            }
            arquivos.push_back({nomes.isEmpty() ? nome : nomes.join(u' '), status.join(u' '), tempo, nome,
                                menos(sonda.agora(), lidas)});
        });
    }

    // The first run's records read, by annex and file (the snapshots'
    // time is taken out of every time printed).
    sonda.ativa = true;
    const Leituras antesDoBimestre = sonda.agora();
    sonda.segundos = 0;
    QElapsedTimer total;
    total.start();
    try {
        g.GerarArquivo(lista, 5, 11);
    } catch (...) {
        std::fprintf(stderr, "the run stopped; messages: %s\n", qPrintable(dialogos.texts().join(u" | ")));
        throw;
    }
    const double tempoTotal = segundos(total) - sonda.segundos;
    const Leituras doBimestre = menos(sonda.agora(), antesDoBimestre);
    sonda.ativa = false;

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
    // The pass reads every table the annexes' and files' statements name,
    // and any other the run was seen reading.
    const std::vector<bench::BancoPassagem> bancos{{QString::number(kAno), &DM->Conexao},
                                                   {QString::number(kAno - 1), &DM->ConexaoAnt}};
    std::set<QString> tabelasLidas;
    for (const QString& tabela : bench::PassagemUnica(bancos).tabelas())
        tabelasLidas.insert(tabela);
    QStringList alemDasNomeadas;
    qint64 linhasLidasBimestre = 0;
    for (const auto& [tabela, n] : doBimestre) {
        if (tabelasLidas.insert(tabela).second)
            alemDasNomeadas << tabela;
        linhasLidasBimestre += n;
    }
    const bench::Passagem passagem = bench::PassagemUnica(bancos, tabelasLidas).executa(rodadas);
    std::printf("one pass over its rows: %.2f s (the %d tables of both exercises it read, %lld rows); the "
                "bimester %.2f times it\n",
                passagem.segundos, passagem.tabelas, static_cast<long long>(passagem.linhas),
                tempoTotal / passagem.segundos);
    if (!alemDasNomeadas.isEmpty())
        std::printf("  tables the run read that no annex's or file's statement names: %s\n",
                    qPrintable(alemDasNomeadas.join(QStringLiteral(", "))));
    std::printf(
        "\nbeyond the pass: the run read %lld records on its two connections, %.2f times the pass's "
        "rows; by annex and file (a file without its annexes), its time, the records it read, the pass's "
        "time of its tables, and by table the times it read the table's rows (an annex on an attachment "
        "of its own: what it had read at its preview; one without a preview there shows none)\n",
        static_cast<long long>(linhasLidasBimestre), double(linhasLidasBimestre) / double(passagem.linhas));
    Leituras dosEscritores;
    for (const auto& m : calculo.medidas)
        imprimeAlemDaPassagem(m.anexo, m.segundos, m.leituras, passagem);
    for (const Arquivo& a : arquivos) {
        Leituras proprias = a.leituras;
        dosEscritores += a.leituras;
        double tempo = a.segundos - calculo.total(a.radical);
        for (auto& [tabela, n] : proprias) {
            const Leituras anexos = calculo.leituras(a.radical);
            if (const auto x = anexos.find(tabela); x != anexos.end())
                n -= x->second;
        }
        std::erase_if(proprias, [](const auto& t) { return t.second <= 0; });
        if (tempo >= 0.01 || !proprias.empty())
            imprimeAlemDaPassagem(a.nome == a.radical ? a.radical : a.nome.section(u' ', 0, 0),
                                  std::max(0.0, tempo), proprias, passagem);
    }
    Leituras fora = doBimestre;
    for (auto& [tabela, n] : fora)
        if (const auto x = dosEscritores.find(tabela); x != dosEscritores.end())
            n -= x->second;
    std::erase_if(fora, [](const auto& t) { return t.second <= 0; });
    double tempoEscritores = 0;
    for (const Arquivo& a : arquivos)
        tempoEscritores += a.segundos;
    imprimeAlemDaPassagem(QStringLiteral("(the run, not its writers)"),
                          std::max(0.0, tempoTotal - tempoEscritores), fora, passagem);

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
    // The sizes of the files such a run saves (every one but the pair's).
    std::vector<qint64> tamanhos;
    const QString rascunho = saida + QStringLiteral("/piso");
    QDir().mkpath(rascunho);
    // Each file's times over the runs, and the run's time outside its writers.
    std::map<QString, std::vector<double>> porArquivo;
    for (int k = 0; k < rodadas; ++k) {
        dialogos.answer(ui::ModalResult::No); // the RGF by four-month periods
        calculo.medidas.clear();
        arquivos.clear();
        QElapsedTimer t;
        t.start();
        g.GerarArquivo(lista, 5, 11);
        arquivosTempos.push_back(segundos(t));
        double dosEscritores = 0;
        for (const Arquivo& a : arquivos) {
            porArquivo[a.radical].push_back(a.segundos);
            dosEscritores += a.segundos;
        }
        porArquivo[QStringLiteral("(the run, not its writers)")].push_back(arquivosTempos.back() -
                                                                           dosEscritores);
        if (tamanhos.empty())
            for (const QFileInfo& f : QDir(saida).entryInfoList(QDir::Files))
                if (!f.fileName().contains(QLatin1String("Anexo14")) &&
                    !f.fileName().contains(QLatin1String("_A14_")))
                    tamanhos.push_back(f.size());
        t.restart();
        linhasLidas = bench::pisoArquivos(DM->Conexao, QDate(kAno, 11, 1), tamanhos, rascunho);
        arquivosPiso.push_back(segundos(t));
    }
    const double ma = mediana(arquivosTempos), mpa = mediana(arquivosPiso);
    std::printf("the files but the annex 14 pair, annexes stored: %.2f s; their floor %.2f s (%lld rows, %d "
                "files saved); ratio %.2f%s\n",
                ma, mpa, static_cast<long long>(linhasLidas), int(tamanhos.size()), ma / mpa,
                calculo.medidas.empty() ? "" : "  (ANNEXES COMPUTED AGAIN)");
    QStringList medianas;
    for (const auto& [radical, tempos] : porArquivo)
        medianas << QStringLiteral("%1 %2").arg(radical).arg(mediana(tempos) * 1000, 0, 'f', 1);
    std::printf("  each file's median (ms): %s\n", qPrintable(medianas.join(QStringLiteral(", "))));

    double somaPisos = mpa;
    const int diferencasAnexos = comparaPisos(
        medidasPrimeira, relatorios, rodadas,
        [&so](const QString& arquivo) {
            return so.isEmpty() || std::any_of(so.cbegin(), so.cend(), [&arquivo](const QString& p) {
                       return arquivo.startsWith(p);
                   });
        },
        somaPisos);
    // No program that computes these figures with these statements can beat
    // the floors' sum: it says how much of the distance to one pass is the
    // engine's own work.
    const auto imprimePisosJuntos = [&] {
        std::printf(
            "\nthe floors together: %.2f s, %.2f times one pass; the whole bimester %.2f times them\n",
            somaPisos, somaPisos / passagem.segundos, tempoTotal / somaPisos);
    };

    // The annex 14 pair alone against its floor, alternately.
    if (!escolhas.marcado(texto::OpcaoArquivo::Anexo14)) {
        imprimePisosJuntos();
        return diferencasAnexos == 0 ? 0 : 1;
    }
    texto::EscolhasGeracao so14 = escolhas;
    so14.Arquivos = {texto::OpcaoArquivo::Anexo14};
    g.CarregaVariaveis(so14);
    const QStringList documentos{xml::anexo14::NomeDocumentoPrincipal(g),
                                 xml::anexo14::NomeDocumentoComplementar(g)};
    std::vector<double> programaTempos, pisoTempos, leituraTempos;
    bench::FigurasAnexo14 piso, escrito;
    for (int k = 0; k < rodadas; ++k) {
        arquivos.clear();
        g.GerarArquivo(lista, 5, 11);
        programaTempos.push_back(arquivos.empty() ? 0 : arquivos.front().segundos);
        escrito = bench::figurasDocumentos(documentos);
        QElapsedTimer t;
        t.start();
        piso =
            bench::pisoAnexo14(DM->Conexao, QDate(kAno, 12, 1), QDate(kAno, 12, 31), 1, escrito.bytes, saida);
        pisoTempos.push_back(segundos(t));
        leituraTempos.push_back(piso.segundosLeitura);
    }
    const double mp = mediana(programaTempos), mf = mediana(pisoTempos), ml = mediana(leituraTempos);
    std::printf("\n%-34s %8s %8s %6s\n", "floors (median of runs)", "program", "floor", "ratio");
    std::printf("%-34s %7.2fs %7.2fs %6.2f  %s\n", "annex 14 pair, December", mp, mf, mp / mf,
                escrito == piso ? "figures equal" : "FIGURES DIFFER");
    std::printf("  the floor's reads %.2f s (ratio %.2f), the save of the documents' %.1f MB %.2f s\n", ml,
                mp / ml, double(escrito.bytes) / 1e6, mf - ml);
    std::printf("  %-22s %18s %18s\n", "records, amount", "document", "floor");
    for (const auto& [lista, e] : escrito.listas) {
        const bench::FigurasAnexo14::Lista p = piso.listas[lista];
        std::printf("  %-22s %6d %11.2f %6d %11.2f%s\n", qPrintable(lista), e.registros,
                    double(e.centavos) / 100, p.registros, double(p.centavos) / 100,
                    e == p ? "" : "  DIFFERS");
    }
    somaPisos += mf;
    imprimePisosJuntos();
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
