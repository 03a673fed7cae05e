// The client dataset over an embedded database of 1 000 000 rows: fetching
// every row (with the heap bytes each fetched row holds), applying 100 000
// updates, isql reading the same rows to /dev/null as the yardstick for the
// fetch, and the same updates run bare (found by the key, and by every field
// as the apply finds them) as the yardsticks for the apply.
//   dataset_bench [--benchmark_...]      ZUVERA_BENCH_ROWS=<n> for a smaller table
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>

using namespace zuvera::dataset;

namespace {

const QString kSelect = QStringLiteral("SELECT ID, CODIGO, DATA, VALOR, TEXTO FROM BENCH");
constexpr int kUpdates = 100'000;

int rowCount() {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("ZUVERA_BENCH_ROWS", &ok);
    return ok && n > 0 ? n : 1'000'000;
}

// Runs an isql script (Windows-1252, as the connection character set says);
// its output goes to /dev/null.
bool runIsql(const QString& scriptPath, const QString& script, const QStringList& extraArgs = {}) {
    QFile file(scriptPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QStringEncoder encoder("windows-1252");
    file.write(encoder.encode(script));
    file.close();
    QProcess isql;
    isql.setStandardOutputFile(QProcess::nullDevice());
    isql.start(QStringLiteral(ZUVERA_ISQL),
               QStringList{QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-user"),
                           QStringLiteral("SYSDBA"), QStringLiteral("-ch"), QStringLiteral("WIN1252"),
                           QStringLiteral("-i"), scriptPath} +
                   extraArgs);
    return isql.waitForFinished(-1) && isql.exitStatus() == QProcess::NormalExit && isql.exitCode() == 0;
}

// The table, built once per run by the engine itself (one EXECUTE BLOCK),
// with forced writes off: it is throwaway data.
class BenchDatabase {
public:
    static BenchDatabase& instance() {
        static BenchDatabase db;
        return db;
    }

    bool ready() const { return m_ready; }
    const QString& path() const { return m_path; }
    ConnectionParams params() const {
        ConnectionParams p;
        p.database = m_path;
        p.userName = QStringLiteral("SYSDBA");
        return p;
    }
    // isql's read of every row, for timing beside the dataset's.
    bool readWithIsql() const {
        return runIsql(m_dir.filePath(QStringLiteral("read.sql")), kSelect + u';', {m_path});
    }

private:
    BenchDatabase()
        : m_path(m_dir.filePath(QStringLiteral("BENCH.FDB"))) {
        const QString script =
            QStringLiteral(
                "CREATE DATABASE '%1' DEFAULT CHARACTER SET WIN1252;\n"
                "CREATE TABLE BENCH (ID INTEGER NOT NULL PRIMARY KEY, CODIGO VARCHAR(20), DATA DATE,\n"
                "  VALOR NUMERIC(18,2), TEXTO VARCHAR(100));\n"
                "COMMIT;\n"
                "SET TERM ^;\n"
                "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN\n"
                "  WHILE (I < %2) DO BEGIN\n"
                "    INSERT INTO BENCH VALUES (:I, 'EMP-' || LPAD(:I, 8, '0'), DATEADD(MOD(:I, 3650) DAY TO "
                "DATE '2015-01-01'),\n"
                "      MOD(:I * 7919, 100000000) / 100.00,\n"
                "      'Empenho nº ' || :I || ' da dotação orçamentária, exercício ' || (2015 + MOD(:I, "
                "10)));\n"
                "    I = I + 1;\n"
                "  END\n"
                "END^\n"
                "SET TERM ;^\n"
                "COMMIT;\n")
                .arg(m_path)
                .arg(rowCount());
        m_ready = m_dir.isValid() && runIsql(m_dir.filePath(QStringLiteral("create.sql")), script) &&
                  QProcess::execute(QStringLiteral(ZUVERA_GFIX),
                                    {QStringLiteral("-write"), QStringLiteral("async"),
                                     QStringLiteral("-user"), QStringLiteral("SYSDBA"), m_path}) == 0;
    }

    QTemporaryDir m_dir;
    QString m_path;
    bool m_ready = false;
};

// Heap bytes in use, small blocks and mapped ones.
size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

bool needDatabase(benchmark::State& state) {
    if (BenchDatabase::instance().ready())
        return true;
    state.SkipWithError("cannot build the benchmark database with isql");
    return false;
}

// The objects a screen holds for a client dataset on one query.
struct Loaded {
    explicit Loaded(const ConnectionParams& params)
        : connection(params)
        , query(connection)
        , provider(query) {
        query.setSql(kSelect);
        dataSet.setProvider(&provider);
    }
    Connection connection;
    Query query;
    Provider provider;
    ClientDataSet dataSet;
};

void FetchRowsIntoClientDataSet(benchmark::State& state) {
    if (!needDatabase(state))
        return;
    double bytesPerRow = 0;
    for (auto _ : state) {
        // The attachment and the engine's caches are not the rows' memory.
        state.PauseTiming();
        auto loaded = std::make_unique<Loaded>(BenchDatabase::instance().params());
        loaded->connection.open();
        const size_t before = heapInUse();
        state.ResumeTiming();

        loaded->dataSet.open();

        state.PauseTiming();
        bytesPerRow = static_cast<double>(heapInUse() - before) / rowCount();
        if (loaded->dataSet.recordCount() != rowCount())
            state.SkipWithError("the dataset did not receive every row");
        loaded.reset(); // releasing a million rows is not part of the fetch
        state.ResumeTiming();
    }
    state.counters["rows"] = rowCount();
    state.counters["bytes_per_row"] = bytesPerRow;
}
BENCHMARK(FetchRowsIntoClientDataSet)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void IsqlReadsTheSameRows(benchmark::State& state) {
    if (!needDatabase(state))
        return;
    for (auto _ : state) {
        if (!BenchDatabase::instance().readWithIsql())
            state.SkipWithError("isql failed to read the rows");
    }
    state.counters["rows"] = rowCount();
}
BENCHMARK(IsqlReadsTheSameRows)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Every tenth row changes its amount and text, posted one by one as a screen
// does, then all are applied in one transaction (apply_ms: the apply alone).
void ApplyUpdatesFromClientDataSet(benchmark::State& state) {
    if (!needDatabase(state))
        return;
    const int updates = std::min(kUpdates, rowCount());
    const int step = rowCount() / updates;
    int round = 0;
    double applyMs = 1e300;
    for (auto _ : state) {
        state.PauseTiming();
        auto loaded = std::make_unique<Loaded>(BenchDatabase::instance().params());
        ClientDataSet& ds = loaded->dataSet;
        ds.open();
        ds.fieldByName(u"ID").setProviderFlags(ProviderFlag::InWhere | ProviderFlag::InKey);
        Field& amount = ds.fieldByName(u"VALOR");
        Field& text = ds.fieldByName(u"TEXTO");
        ++round;
        state.ResumeTiming();

        ds.disableControls();
        for (int i = 0; i < updates; ++i) {
            ds.setRecNo(i * step);
            ds.edit();
            amount.setValue(amount.asFloat() + 0.01);
            text.setValue(QStringLiteral("Anulação parcial %1 do empenho").arg(round));
            ds.post();
        }
        ds.enableControls();
        QElapsedTimer apply;
        apply.start();
        const int refused = ds.applyUpdates(0);
        applyMs = std::min(applyMs, apply.nsecsElapsed() / 1e6);

        state.PauseTiming();
        if (refused != 0 || ds.changeCount() != 0)
            state.SkipWithError("the database refused updates");
        loaded.reset();
        state.ResumeTiming();
    }
    state.counters["updates"] = updates;
    state.counters["apply_ms"] = applyMs; // the best apply alone, held to BareUpdatesOfTheSameRows
}
BENCHMARK(ApplyUpdatesFromClientDataSet)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The same updates as one prepared UPDATE run row by row in one
// transaction, without a dataset: what the apply is held to.
void BareUpdatesOfTheSameRows(benchmark::State& state) {
    if (!needDatabase(state))
        return;
    const int updates = std::min(kUpdates, rowCount());
    const int step = rowCount() / updates;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Connection connection(BenchDatabase::instance().params());
        connection.open();
        ++round;
        const QString text = QStringLiteral("Anulação parcial %1 do empenho").arg(round);
        state.ResumeTiming();
        TransactionGuard transaction(connection);
        Query update(connection);
        update.setSql(QStringLiteral("UPDATE BENCH SET VALOR = VALOR + 0.01, TEXTO = :TEXTO WHERE ID = :ID"));
        for (int i = 0; i < updates; ++i) {
            update.paramByName(u"TEXTO").setText(text);
            update.paramByName(u"ID").setInteger(i * step);
            update.execSql();
        }
        transaction.commit();
    }
    state.counters["updates"] = updates;
}
BENCHMARK(BareUpdatesOfTheSameRows)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The statement the apply sends (every field's old value in the WHERE, as
// the provider's default mode finds a row), prepared once and run row by
// row: the engine's share of the apply.
void BareUpdatesFindingRowsByEveryField(benchmark::State& state) {
    if (!needDatabase(state))
        return;
    const int updates = std::min(kUpdates, rowCount());
    const int step = rowCount() / updates;
    int round = 0;
    qint64 found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Connection connection(BenchDatabase::instance().params());
        connection.open();
        Query read(connection);
        read.setSql(kSelect + QStringLiteral(" ORDER BY ID"));
        read.open();
        struct Old {
            int id;
            QString codigo;
            QDate data;
            double valor;
            QString texto;
        };
        std::vector<Old> olds;
        olds.reserve(static_cast<size_t>(updates));
        for (int i = 0; !read.eof() && static_cast<int>(olds.size()) < updates; read.next(), ++i) {
            if (i % step == 0)
                olds.push_back({read.fieldByName(u"ID").asInteger(), read.fieldByName(u"CODIGO").asString(),
                                read.fieldByName(u"DATA").asDate(), read.fieldByName(u"VALOR").asFloat(),
                                read.fieldByName(u"TEXTO").asString()});
        }
        read.close();
        ++round;
        const QString text = QStringLiteral("Anulação parcial %1 do empenho").arg(round);
        state.ResumeTiming();
        TransactionGuard transaction(connection);
        Query update(connection);
        update.setSql(QStringLiteral("UPDATE BENCH SET VALOR = :VALOR, TEXTO = :TEXTO WHERE ID = :ID AND "
                                     "CODIGO = :CODIGO AND DATA = :DATA AND VALOR = :VALOR_ANTES AND "
                                     "TEXTO = :TEXTO_ANTES"));
        for (const Old& old : olds) {
            update.paramByName(u"VALOR").setDouble(old.valor + 0.01);
            update.paramByName(u"TEXTO").setText(text);
            update.paramByName(u"ID").setInteger(old.id);
            update.paramByName(u"CODIGO").setText(old.codigo);
            update.paramByName(u"DATA").setDate(old.data);
            update.paramByName(u"VALOR_ANTES").setDouble(old.valor);
            update.paramByName(u"TEXTO_ANTES").setText(old.texto);
            update.execSql();
            found += update.rowsAffected();
        }
        transaction.commit();
    }
    if (found != static_cast<qint64>(updates) * 3)
        state.SkipWithError("an update did not find its row");
    state.counters["updates"] = updates;
}
BENCHMARK(BareUpdatesFindingRowsByEveryField)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv); // QProcess
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
