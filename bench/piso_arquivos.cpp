// The floor of the bimester's text files once the annexes are stored. Most
// tables the files read are read whole (the stored annexes, the budget and
// revenue lines, the classification tables, the revenue adjustments, the
// initial budget of both sides, the people who order expenses); the two
// large ones only where the files need them, each row read once: the
// collections for the total of the budget's revenue and the deductions'
// collections by pair, the commitments of the carried-over lines (with the
// run's check of their classification) and of the contingency reserve,
// and the reserve's liquidations; and the run's check of the payments.

#include "pisos.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/field.h"
#include "platform/dataset/query.h"
#include "platform/os/whole_file.h"

#include <QByteArray>
#include <QFile>
#include <stdexcept>

namespace zuvera::bench {

namespace {

const char* const kTabelasInteiras[] = {"ANEXO_RREO_01",
                                        "ANEXO_RREO_03",
                                        "ANEXO_RREO_04",
                                        "ANEXO_RREO_06",
                                        "ANEXO_RREO_07",
                                        "ANEXO_RREO_08",
                                        "ANEXO_RREO_09",
                                        "ANEXO_RREO_10",
                                        "ANEXO_RREO_11",
                                        "ANEXO_RREO_12",
                                        "ANEXO_RREO_13",
                                        "ANEXO_RGF_01",
                                        "ANEXO_RGF_02",
                                        "ANEXO_RGF_03",
                                        "ANEXO_RGF_04",
                                        "ANEXO_RGF_05",
                                        "DESDIS",
                                        "RECDIS",
                                        "RECTAB",
                                        "RECORC_DEDUCOES",
                                        "TABCATEC",
                                        "TABUNIDADE",
                                        "TABPROJATIV",
                                        "TABPROGRAMA",
                                        "TABFUNCAO",
                                        "TABSUBFUNCAO",
                                        "DESFOR",
                                        "TABEMPRESA",
                                        "LDO_META",
                                        "TESTE_DESPESA_NIVEL",
                                        "TESTE_RECEITA_NIVEL",
                                        "RECALP",
                                        "DESORC",
                                        "RECORC",
                                        "ORDENPER",
                                        "TABAUTORIZADOR",
                                        "TABAUTORIZVALOR"};

// Every collection summed in one natural read, less those of the
// extra-budgetary lines (few, reached through their index).
const char* const kArrecadado =
    "SELECT (SELECT SUM(C.VAREC) FROM RECEIT C) AS TODAS, "
    "(SELECT SUM(C.VAREC) FROM RECDIS R INNER JOIN RECEIT C ON C.FICHA = R.FICHA WHERE R.EXTRA = 'S') "
    "AS EXTRA FROM RDB$DATABASE";

// Only the deductions' entries, through the index of the deducted line, by
// pair, the bimester's apart. The sixth bimester ends the exercise, whose
// database holds its own entries only: none is past its end.
const char* const kDeducoes =
    "SELECT C.FICHADEDUZ, C.FICHA, SUM(CASE WHEN C.DTLAN >= :INICIO THEN C.VAREC END) AS BIMESTRE, "
    "SUM(C.VAREC) AS EXERCICIO FROM RECEIT C WHERE C.FICHADEDUZ > 0 GROUP BY C.FICHADEDUZ, C.FICHA";

// The carried-over lines' commitments by line, with those that lack their
// earlier exercise's classification (the run's check before the files); no
// liquidation of theirs is read by a file of this exercise.
const char* const kRestos =
    "SELECT E.FICHA, SUM(E.VADEM) AS EMPENHADO, "
    "SUM(CASE WHEN E.CFPRO_ANT IS NULL OR E.CATEC_ANT IS NULL THEN 1 ELSE 0 END) AS SEM_CLASSIFICACAO "
    "FROM DESDIS D INNER JOIN DESPES E ON E.FICHA = D.FICHA WHERE D.BALCO LIKE '3211%' "
    "GROUP BY E.FICHA";

// The run's other check: payments of the exercise not split by commitment.
const char* const kPagamentosSemRateio =
    "SELECT COUNT(*) AS ORDENS FROM ORDPAG A LEFT JOIN RATEIO_PAGAMENTO R ON R.ORDPG = A.ORDPG "
    "WHERE R.ID IS NULL AND A.COMP = 'S'";

// The reserve's commitments, each with its liquidations (a handful of rows).
const char* const kReserva =
    "SELECT E.PKEMP, E.VADEM AS EMPENHADO, SUM(L.VADEM) AS LIQUIDADO FROM DESDIS D "
    "INNER JOIN DESPES E ON E.FICHA = D.FICHA LEFT JOIN VIEWLIQ L ON L.PKEMP = E.PKEMP "
    "WHERE D.FUNCAO = '99' AND D.SUBFUNCAO = '997' GROUP BY E.PKEMP, E.VADEM";

} // namespace

qint64 pisoArquivos(dataset::Connection& c, const QDate& inicioBimestre, const std::vector<qint64>& tamanhos,
                    const QString& pastaRascunho) {
    QStringList sql;
    for (const char* t : kTabelasInteiras)
        sql << QStringLiteral("SELECT * FROM %1").arg(QLatin1String(t));
    for (const char* s : {kArrecadado, kDeducoes, kRestos, kReserva, kPagamentosSemRateio})
        sql << QString::fromLatin1(s);
    const QVariantMap periodo{{QStringLiteral("INICIO"), inicioBimestre}};
    qint64 linhas = 0;
    for (const QString& s : std::as_const(sql)) {
        const std::unique_ptr<dataset::Query> q = abre(c, s, periodo);
        for (q->first(); !q->eof(); q->next())
            ++linhas;
    }
    for (size_t i = 0; i < tamanhos.size(); ++i) {
        const QString rascunho = pastaRascunho + QStringLiteral("/piso_arquivo_%1.txt").arg(i);
        if (!os::saveWhole(rascunho, QByteArray(tamanhos[i], ' ')))
            throw std::runtime_error("cannot save " + rascunho.toStdString());
        QFile::remove(rascunho);
    }
    return linhas;
}

} // namespace zuvera::bench
