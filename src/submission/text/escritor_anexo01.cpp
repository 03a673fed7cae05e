#include "submission/text/escritor_anexo01.h"

#include "data/funcoes.h"
#include "data/global_data.h"
#include "platform/dataset/field.h"
#include "platform/dataset/query.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <QDate>
#include <QFile>
#include <QHash>

namespace zuvera::texto {

namespace {

const QString kPrograma = QStringLiteral("A1D_ 10");
const QString kProjeto = QStringLiteral("A1D_ 20");
const QString kUnidade = QStringLiteral("A1D_ 3");
const QString kDespesa = QStringLiteral("A1D_ 4");
const QString kReserva = QStringLiteral("A1D_ 5");
const QString kFonte = QStringLiteral("A1R_ 1");
const QString kReceita = QStringLiteral("A1R_ 2");
const QString kTotais = QStringLiteral("A1R_ 5");

// The eight amounts of an expense line, in record order.
const char* const kValoresDespesa[] = {"DOTACAO_INICIAL",     "DOTACAO_ATUALIZADA",    "EMPENHADO_BIMESTRE",
                                       "EMPENHADO_EXERCICIO", "LIQUIDADO_BIMESTRE",    "LIQUIDADO_EXERCICIO",
                                       "PAGO_EXERCICIO",      "RESTOS_NAO_PROCESSADOS"};
const char* const kValoresReserva[] = {"DOTACAO_INICIAL", "DOTACAO_ATUALIZADA", "EMPENHADO", "LIQUIDADO"};
const char* const kValoresReceita[] = {"PREVISAO_INICIAL", "PREVISAO_ATUALIZADA", "REALIZADA_BIMESTRE",
                                       "REALIZADA_EXERCICIO"};

// --- Statements. Every one carries the run's entity or fund condition on
// the allotment of its alias (":EMPRESA", ":FUNDO", bound by VinculaFiltro);
// the key's values are cast, so that a carried-over commitment's wider
// source code binds as well.

QString filtro(TDmGerarArquivosBase& g, const QString& alias) {
    g.vFiltro.clear();
    g.DefineFiltro(QStringLiteral(" AND %1.FUNDO = :FUNDO").arg(alias),
                   QStringLiteral(" AND %1.EMPRESA = :EMPRESA").arg(alias));
    return g.vFiltro;
}

const QString kRestos = QStringLiteral("D.BALCO LIKE '3211%' AND D.EXTRA = 'S'");

// A part of CFPRO_ANT ("FF.SSS.PPPP.AAAA"), the allotment's column when the
// commitment has none.
QString parteFuncional(int inicio, int tamanho, const char* coluna) {
    return QStringLiteral("COALESCE(NULLIF(TRIM(SUBSTRING(E.CFPRO_ANT FROM %1 FOR %2)), ''), D.%3)")
        .arg(inicio)
        .arg(tamanho)
        .arg(QLatin1String(coluna));
}

// The expense lines' keys, each with its class's court code from TABCATEC
// (`comCodigo`), or without it for a caller that looks the code up itself
// (see CodigosDespesa): the class table has no index, and joined here it
// would be read whole for every line. Each part groups its rows by the
// columns the key is made of before the classification tables are joined,
// so that they are looked up once per distinct key and not once per
// allotment or commitment.
QString instrucaoChaves(const QString& f, bool comCodigo = true) {
    const QString codigo = comCodigo ? QStringLiteral(" C.COD_OXB AS CODDESPESA,") : QString();
    const QString codigoRestos = comCodigo ? QStringLiteral(" C.COD_OXB,") : QString();
    const QString classe =
        comCodigo ? QStringLiteral("LEFT JOIN TABCATEC C ON C.CATEC = K.CATEC ") : QString();
    const QString classeRestos =
        comCodigo ? QStringLiteral("LEFT JOIN TABCATEC C ON C.CATEC = K.CATEC_ANT ") : QString();
    return QStringLiteral(
               "SELECT * FROM ("
               "SELECT COALESCE(K.CATEC, '0.0.00.00.00') AS CATEC,%3 K.FONINDUSO, "
               "K.FONGRUPO, K.FONCODIGO, K.CODLO, F.FUNCAO_OXB AS FUNCAO, S.SUBFUNCAO_OXB AS SUBFUNCAO, "
               "K.PROGRAMA, K.PROJATIV "
               "FROM (SELECT D.CATEC, D.FONINDUSO, D.FONGRUPO, D.FONCODIGO, D.CODLO, D.FUNCAO, D.SUBFUNCAO, "
               "D.PROGRAMA, D.PROJATIV FROM DESDIS D "
               "WHERE D.EXTRA = 'N' AND D.FONGRUPO IS NOT NULL%1 GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9) K %5"
               "LEFT JOIN TABFUNCAO F ON F.FUNCAO = K.FUNCAO "
               "LEFT JOIN TABSUBFUNCAO S ON S.SUBFUNCAO = K.SUBFUNCAO "
               "UNION "
               "SELECT COALESCE(K.CATEC_ANT, '0.0.00.00.00'),%4 K.FRI, K.FRG, K.FRC, K.CODLO_ANT, "
               "F.FUNCAO_OXB, S.SUBFUNCAO_OXB, K.PROGRAMA, K.PROJATIV "
               "FROM (SELECT E.CATEC_ANT, COALESCE(E.FRI, D.FONINDUSO) AS FRI, "
               "COALESCE(E.FRG, D.FONGRUPO) AS FRG, COALESCE(E.FRC, D.FONCODIGO) AS FRC, E.CODLO_ANT, "
               "SUBSTRING(E.CFPRO_ANT FROM 1 FOR 2) AS FUNCAO, "
               "SUBSTRING(E.CFPRO_ANT FROM 4 FOR 3) AS SUBFUNCAO, "
               "SUBSTRING(E.CFPRO_ANT FROM 8 FOR 4) AS PROGRAMA, "
               "SUBSTRING(E.CFPRO_ANT FROM 13 FOR 4) AS PROJATIV "
               "FROM DESPES E INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
               "WHERE %2%1 GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9) K %6"
               "LEFT JOIN TABFUNCAO F ON F.FUNCAO = K.FUNCAO "
               "LEFT JOIN TABSUBFUNCAO S ON S.SUBFUNCAO = K.SUBFUNCAO"
               ") K ORDER BY %7")
        .arg(f, kRestos, codigo, codigoRestos, classe, classeRestos,
             comCodigo ? QStringLiteral("1, 2, 3, 4, 5, 6, 7, 8, 9, 10")
                       : QStringLiteral("1, 2, 3, 4, 5, 6, 7, 8, 9"));
}

// The classes and their court codes, every row of the table.
const QString kClasses = QStringLiteral("SELECT CATEC, COD_OXB FROM TABCATEC WHERE CATEC IS NOT NULL");

// The programmes, actions and units are few and their lines many: each
// statement takes the distinct codes first and looks each one up once.
QString instrucaoProgramas(const QString& f) {
    const QString programa = parteFuncional(8, 4, "PROGRAMA");
    return QStringLiteral(
               "SELECT * FROM ("
               "SELECT P.PROGRAMA, T.NOME FROM ("
               "SELECT DISTINCT D.PROGRAMA FROM DESDIS D WHERE D.EXTRA = 'N'%1) P "
               "LEFT JOIN TABPROGRAMA T ON T.PROGRAMA = P.PROGRAMA "
               "UNION "
               "SELECT P.PROGRAMA, T.NOME FROM ("
               "SELECT DISTINCT %3 AS PROGRAMA FROM DESPES E INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
               "WHERE %2%1) P "
               "LEFT JOIN TABPROGRAMA T ON T.PROGRAMA = P.PROGRAMA"
               ") P ORDER BY 1, 2")
        .arg(f, kRestos, programa);
}

QString instrucaoProjetos(const QString& f) {
    const QString projeto = parteFuncional(13, 4, "PROJATIV");
    return QStringLiteral("SELECT * FROM ("
                          "SELECT P.PROJATIV, T.NOME, P.PROGRAMA, T.TIPO, T.PROJATIV AS CADASTRADO FROM ("
                          "SELECT DISTINCT D.PROJATIV, D.PROGRAMA FROM DESDIS D WHERE D.EXTRA = 'N'%1) P "
                          "LEFT JOIN TABPROJATIV T ON T.PROJATIV = P.PROJATIV "
                          "UNION "
                          "SELECT P.PROJATIV, T.NOME, P.PROGRAMA, T.TIPO, T.PROJATIV FROM ("
                          "SELECT DISTINCT %3 AS PROJATIV, SUBSTRING(E.CFPRO_ANT FROM 8 FOR 4) AS PROGRAMA "
                          "FROM DESPES E INNER JOIN DESDIS D ON D.FICHA = E.FICHA WHERE %2%1) P "
                          "LEFT JOIN TABPROJATIV T ON T.PROJATIV = P.PROJATIV"
                          ") P ORDER BY 1, 3, 2")
        .arg(f, kRestos, projeto);
}

QString instrucaoUnidades(const QString& f) {
    return QStringLiteral("SELECT * FROM ("
                          "SELECT K.CODLO, U.NOME, U.CODLO AS CADASTRADA FROM ("
                          "SELECT DISTINCT D.CODLO, D.PODER, D.ORGAO, D.UNIDADE FROM DESDIS D "
                          "WHERE D.EXTRA = 'N'%1) K "
                          "LEFT JOIN TABUNIDADE U ON U.PODER = K.PODER AND U.ORGAO = K.ORGAO "
                          "AND U.UNIDADE = K.UNIDADE "
                          "UNION "
                          "SELECT K.CODLO_ANT, U.NOME, U.CODLO FROM ("
                          "SELECT DISTINCT E.CODLO_ANT FROM DESPES E "
                          "INNER JOIN DESDIS D ON D.FICHA = E.FICHA WHERE %2%1) K "
                          "LEFT JOIN TABUNIDADE U ON U.PODER || U.ORGAO || U.UNIDADE = K.CODLO_ANT"
                          ") U ORDER BY 1, 2")
        .arg(f, kRestos);
}

// --- The expense file's lists built in the program (ListasDespesa)

// The budget lines of the filter grouped by what the lists take from them,
// with the court function and subfunction and the programme's and
// project's registry rows (each table's key is unique).
QString instrucaoListasDotacoes(const QString& f) {
    return QStringLiteral(
               "SELECT D.CATEC, D.FONINDUSO, D.FONGRUPO, D.FONCODIGO, D.CODLO, D.PROGRAMA, D.PROJATIV, "
               "D.PODER, D.ORGAO, D.UNIDADE, F.FUNCAO_OXB AS FUNCAO, S.SUBFUNCAO_OXB AS SUBFUNCAO, "
               "D.PROGRAMA AS PROGRAMA_LISTA, "
               "P.NOME AS NOME_PROGRAMA, D.PROJATIV AS PROJATIV_LISTA, T.NOME AS NOME_PROJETO, T.TIPO, "
               "T.PROJATIV AS PROJETO_CADASTRADO, D.PROGRAMA AS PROGRAMA_PROJETO, D.CODLO AS CODLO_LISTA "
               "FROM (SELECT D.CATEC, D.FONINDUSO, D.FONGRUPO, D.FONCODIGO, D.CODLO, D.FUNCAO, D.SUBFUNCAO, "
               "D.PROGRAMA, D.PROJATIV, D.PODER, D.ORGAO, D.UNIDADE FROM DESDIS D WHERE D.EXTRA = 'N'%1 "
               "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12) D "
               "LEFT JOIN TABFUNCAO F ON F.FUNCAO = D.FUNCAO "
               "LEFT JOIN TABSUBFUNCAO S ON S.SUBFUNCAO = D.SUBFUNCAO "
               "LEFT JOIN TABPROGRAMA P ON P.PROGRAMA = D.PROGRAMA "
               "LEFT JOIN TABPROJATIV T ON T.PROJATIV = D.PROJATIV")
        .arg(f);
}

// The carried commitments grouped the same way, their parts taken from
// the commitment as each list takes them (see instrucaoChaves,
// instrucaoProgramas, instrucaoProjetos and instrucaoUnidades).
QString instrucaoListasRestos(const QString& f) {
    return QStringLiteral(
               "SELECT COALESCE(K.CATEC_ANT, '0.0.00.00.00') AS CATEC, K.FRI AS FONINDUSO, "
               "K.FRG AS FONGRUPO, K.FRC AS FONCODIGO, K.CODLO_ANT AS CODLO, F.FUNCAO_OXB AS FUNCAO, "
               "S.SUBFUNCAO_OXB AS SUBFUNCAO, K.PROGRAMA, K.PROJATIV, K.PROGRAMA_LISTA, "
               "P.NOME AS NOME_PROGRAMA, K.PROJATIV_LISTA, T.NOME AS NOME_PROJETO, T.TIPO, "
               "T.PROJATIV AS PROJETO_CADASTRADO, K.PROGRAMA AS PROGRAMA_PROJETO, K.CODLO_ANT AS CODLO_LISTA "
               "FROM (SELECT E.CATEC_ANT, COALESCE(E.FRI, D.FONINDUSO) AS FRI, "
               "COALESCE(E.FRG, D.FONGRUPO) AS FRG, COALESCE(E.FRC, D.FONCODIGO) AS FRC, E.CODLO_ANT, "
               "SUBSTRING(E.CFPRO_ANT FROM 1 FOR 2) AS FUNCAO, "
               "SUBSTRING(E.CFPRO_ANT FROM 4 FOR 3) AS SUBFUNCAO, "
               "SUBSTRING(E.CFPRO_ANT FROM 8 FOR 4) AS PROGRAMA, "
               "SUBSTRING(E.CFPRO_ANT FROM 13 FOR 4) AS PROJATIV, "
               "%3 AS PROGRAMA_LISTA, %4 AS PROJATIV_LISTA "
               "FROM DESPES E INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
               "WHERE %2%1 GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11) K "
               "LEFT JOIN TABFUNCAO F ON F.FUNCAO = K.FUNCAO "
               "LEFT JOIN TABSUBFUNCAO S ON S.SUBFUNCAO = K.SUBFUNCAO "
               "LEFT JOIN TABPROGRAMA P ON P.PROGRAMA = K.PROGRAMA_LISTA "
               "LEFT JOIN TABPROJATIV T ON T.PROJATIV = K.PROJATIV_LISTA")
        .arg(f, kRestos, parteFuncional(8, 4, "PROGRAMA"), parteFuncional(13, 4, "PROJATIV"));
}

// The units' table, whole: a budget line finds its unit by power, organ
// and unit, a carried commitment by the three joined.
const QString kUnidadesCadastradas =
    QStringLiteral("SELECT PODER, ORGAO, UNIDADE, NOME, CODLO FROM TABUNIDADE");

// The key's columns compared null-safely: a key whose court function is
// missing still finds its own allotments.
QString mesmaChave(const QString& uso, const QString& grupo, const QString& codigo, const QString& unidade,
                   const QString& programa, const QString& projeto) {
    QString condicao;
    const std::pair<QString, const char*> colunas[] = {{uso, "FONINDUSO"},
                                                       {grupo, "FONGRUPO"},
                                                       {codigo, "FONCODIGO"},
                                                       {unidade, "CODLO"},
                                                       {QStringLiteral("F.FUNCAO_OXB"), "FUNCAO"},
                                                       {QStringLiteral("S.SUBFUNCAO_OXB"), "SUBFUNCAO"},
                                                       {programa, "PROGRAMA"},
                                                       {projeto, "PROJATIV"}};
    for (const auto& [coluna, parametro] : colunas)
        condicao += QStringLiteral(" AND %1 IS NOT DISTINCT FROM CAST(:%2 AS VARCHAR(30))")
                        .arg(coluna, QLatin1String(parametro));
    return condicao;
}

QString instrucaoExecucao(const QString& f) {
    return QStringLiteral(
               "SELECT CAST(COALESCE(SUM(N.DOTAC), 0) AS NUMERIC(18,2)) AS DOTACAO_INICIAL, "
               "CAST(COALESCE(SUM(N.DOTAC), 0) + COALESCE(SUM(N.ALTDO), 0) AS NUMERIC(18,2)) AS "
               "DOTACAO_ATUALIZADA, "
               "CAST(COALESCE(SUM(N.EMPMES), 0) AS NUMERIC(18,2)) AS EMPENHADO_BIMESTRE, "
               "CAST(COALESCE(SUM(N.EMPATUAL), 0) AS NUMERIC(18,2)) AS EMPENHADO_EXERCICIO, "
               "CAST(COALESCE(SUM(N.LIQMES), 0) AS NUMERIC(18,2)) AS LIQUIDADO_BIMESTRE, "
               "CAST(COALESCE(SUM(N.LIQATUAL), 0) AS NUMERIC(18,2)) AS LIQUIDADO_EXERCICIO, "
               "CAST(COALESCE(SUM(N.PAGOATUAL), 0) AS NUMERIC(18,2)) AS PAGO_EXERCICIO "
               "FROM DESPESA_NIVEL(:DATA_INICIAL, :DATA_FINAL) N INNER JOIN DESDIS D ON D.FICHA = N.FICHA "
               "LEFT JOIN TABFUNCAO F ON F.FUNCAO = D.FUNCAO "
               "LEFT JOIN TABSUBFUNCAO S ON S.SUBFUNCAO = D.SUBFUNCAO "
               "WHERE D.EXTRA = 'N'%1 AND COALESCE(D.CATEC, '0.0.00.00.00') = CAST(:CATEC AS VARCHAR(30))%2")
        .arg(f, mesmaChave(QStringLiteral("D.FONINDUSO"), QStringLiteral("D.FONGRUPO"),
                           QStringLiteral("D.FONCODIGO"), QStringLiteral("D.CODLO"),
                           QStringLiteral("D.PROGRAMA"), QStringLiteral("D.PROJATIV")));
}

// The execution of every budget line of the filter with the columns of its
// key, read once: each expense line sums the rows of its key (see
// ExecucaoPorChave), the figures instrucaoExecucao gives it.
QString instrucaoExecucaoLinhas(const QString& f) {
    return QStringLiteral(
               "SELECT COALESCE(D.CATEC, '0.0.00.00.00') AS CATEC, D.FONINDUSO, D.FONGRUPO, D.FONCODIGO, "
               "D.CODLO, F.FUNCAO_OXB AS FUNCAO, S.SUBFUNCAO_OXB AS SUBFUNCAO, D.PROGRAMA, D.PROJATIV, "
               "N.DOTAC, N.ALTDO, N.EMPMES, N.EMPATUAL, N.LIQMES, N.LIQATUAL, N.PAGOATUAL "
               "FROM DESPESA_NIVEL(:DATA_INICIAL, :DATA_FINAL) N INNER JOIN DESDIS D ON D.FICHA = N.FICHA "
               "LEFT JOIN TABFUNCAO F ON F.FUNCAO = D.FUNCAO "
               "LEFT JOIN TABSUBFUNCAO S ON S.SUBFUNCAO = D.SUBFUNCAO "
               "WHERE D.EXTRA = 'N'%1")
        .arg(f);
}

// Commitments carried over into this line that no liquidation of an
// earlier exercise has touched (bimester 06 from 2025).
QString instrucaoRestosNaoProcessados(const QString& f, const QString& f2) {
    return QStringLiteral(
               "SELECT CAST(COALESCE(SUM(E.VADEM), 0) AS NUMERIC(18,2)) AS VALOR "
               "FROM DESPES E INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
               "LEFT JOIN TABFUNCAO F ON F.FUNCAO = %3 "
               "LEFT JOIN TABSUBFUNCAO S ON S.SUBFUNCAO = %4 "
               "WHERE D.BALCO LIKE '3211%'%1 AND E.CATEC_ANT STARTING WITH CAST(:ELEMENTO AS VARCHAR(30))%5 "
               "AND E.PKEMP NOT IN (SELECT L.PKEMP FROM VIEWLIQ L "
               "INNER JOIN DESPES E2 ON E2.PKEMP = L.PKEMP INNER JOIN DESDIS D2 ON D2.FICHA = E2.FICHA "
               "WHERE D2.BALCO LIKE '3211%'%2 AND E2.CATEC_ANT STARTING WITH CAST(:ELEMENTO AS VARCHAR(30)) "
               "AND EXTRACT(YEAR FROM L.DATAE) < :EXERCICIO)")
        .arg(f, f2, parteFuncional(1, 2, "FUNCAO"), parteFuncional(4, 3, "SUBFUNCAO"),
             mesmaChave(QStringLiteral("COALESCE(E.FRI, D.FONINDUSO)"),
                        QStringLiteral("COALESCE(E.FRG, D.FONGRUPO)"),
                        QStringLiteral("COALESCE(E.FRC, D.FONCODIGO)"),
                        QStringLiteral("COALESCE(E.CODLO_ANT, D.CODLO)"), parteFuncional(8, 4, "PROGRAMA"),
                        parteFuncional(13, 4, "PROJATIV")));
}

// The contingency reserve of every entity over the exercise. An allotment's
// appropriation counts once, however many commitments it has, and also
// when it has none: a reserve is seldom committed. The reserve's allotments
// are read once, each summing its own commitments and liquidations.
const QString kReserva99 = QStringLiteral("D.FUNCAO = '99' AND D.SUBFUNCAO = '997'");
QString instrucaoReserva() {
    return QStringLiteral(
               "SELECT "
               "(SELECT CAST(COALESCE(SUM(O.DOTAC), 0) AS NUMERIC(18,2)) FROM DESORC O "
               "WHERE O.FUNCAO = '99' AND O.SUBFUNCAO = '997') AS DOTACAO_INICIAL, "
               "CAST(COALESCE(SUM(D.DOTAC), 0) AS NUMERIC(18,2)) AS DOTACAO_ATUALIZADA, "
               "CAST(COALESCE(SUM((SELECT SUM(E.VADEM) FROM DESPES E WHERE E.FICHA = D.FICHA)), 0) "
               "AS NUMERIC(18,2)) AS EMPENHADO, "
               "CAST(COALESCE(SUM((SELECT SUM(L.VADEM) FROM DESPES E "
               "INNER JOIN VIEWLIQ L ON L.PKEMP = E.PKEMP WHERE E.FICHA = D.FICHA)), 0) "
               "AS NUMERIC(18,2)) AS LIQUIDADO "
               "FROM DESDIS D WHERE %1")
        .arg(kReserva99);
}

// The sources of the revenue accounts, the budget lines and the commitments
// carried over, whose missing parts are their allotment's, as in the
// expense file's lines. A carried-over commitment with no source part of
// its own adds its allotment's source, which one such commitment is enough
// to tell; only those with parts of their own are listed one by one, so
// that the many commitments are read without being sorted.
QString instrucaoFontes(const QString& fReceita, const QString& fDespesa) {
    return QStringLiteral("SELECT * FROM ("
                          "SELECT R.FONINDUSO, R.FONGRUPO, CAST(NULLIF(TRIM(R.FONCODIGO), '') AS INTEGER) "
                          "AS FONCODIGO FROM RECDIS R WHERE 1 = 1%1 "
                          "UNION "
                          "SELECT D.FONINDUSO, D.FONGRUPO, CAST(NULLIF(TRIM(D.FONCODIGO), '') AS INTEGER) "
                          "FROM DESDIS D WHERE D.EXTRA = 'N'%2 "
                          "UNION "
                          "SELECT D.FONINDUSO, D.FONGRUPO, CAST(NULLIF(TRIM(D.FONCODIGO), '') AS INTEGER) "
                          "FROM DESDIS D WHERE D.BALCO LIKE '3211%'%2 AND EXISTS (SELECT 1 FROM DESPES E "
                          "WHERE E.FICHA = D.FICHA AND E.FRI IS NULL AND E.FRG IS NULL AND E.FRC IS NULL) "
                          "UNION "
                          "SELECT COALESCE(E.FRI, D.FONINDUSO), COALESCE(E.FRG, D.FONGRUPO), "
                          "CAST(NULLIF(TRIM(COALESCE(E.FRC, D.FONCODIGO)), '') AS INTEGER) "
                          "FROM DESPES E INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
                          "WHERE D.BALCO LIKE '3211%'%2 "
                          "AND (E.FRI IS NOT NULL OR E.FRG IS NOT NULL OR E.FRC IS NOT NULL)"
                          ") F ORDER BY 1, 2, 3")
        .arg(fReceita, fDespesa);
}

// Revenue execution by court code and source, then the deductions by
// deducted account; ordered by operation type and revenue code. The entry
// dates are compared as expressions: a year's dates are most of the table,
// and their index combined with the account's would be read per account.
// A deduction's collections come from instrucaoArrecadadoDeducoes. The
// deductions are summed, with their adjustments, by account and codes
// before they meet every deducting account of their code: the sources and
// the court code follow from the account and the code, and each deducting
// account stands once.
QString instrucaoReceitas(const QString& f, const QString& fAlteracao) {
    return QStringLiteral(
               "SELECT * FROM ("
               "SELECT CAST('90' AS VARCHAR(2)) AS TIPOOPERACAO, "
               "CAST(COALESCE(SUBSTRING(T.COD_OXB FROM 1 FOR 17), R.CODRE) AS VARCHAR(30)) AS RECEITA, "
               "T.COD_OXB, R.FONINDUSO, R.FONGRUPO, R.FONCODIGO, "
               "CAST(SUM(N.ORCADA_INICIAL) AS NUMERIC(18,2)) AS PREVISAO_INICIAL, "
               "CAST(SUM(N.ORCADA_ATUAL) AS NUMERIC(18,2)) AS PREVISAO_ATUALIZADA, "
               "CAST(SUM(N.MES) AS NUMERIC(18,2)) AS REALIZADA_BIMESTRE, "
               "CAST(SUM(N.ATUAL) AS NUMERIC(18,2)) AS REALIZADA_EXERCICIO, "
               "CAST(NULL AS INTEGER) AS FICHA_DEDUZIDA, CAST(NULL AS INTEGER) AS FICHA_DEDUCAO "
               "FROM RECEITA_NIVEL(:DATA_INICIAL, :DATA_FINAL) N INNER JOIN RECDIS R ON R.FICHA = N.FICHA "
               "LEFT JOIN RECTAB T ON T.CODRE = R.CODRE "
               "WHERE R.EXTRA = 'N' AND R.CODRE NOT STARTING WITH '9'%1 "
               "GROUP BY 1, 2, 3, 4, 5, 6 "
               "UNION ALL "
               "SELECT CAST(SUBSTRING(X.CODRE_REF FROM 1 FOR 2) AS VARCHAR(2)), "
               "CAST(SUBSTRING(X.CODRE FROM 1 FOR 14) AS VARCHAR(30)), T.COD_OXB, R.FONINDUSO, R.FONGRUPO, "
               "R.FONCODIGO, CAST(X.VALOR AS NUMERIC(18,2)), CAST(X.VALOR + X.AJUSTE AS NUMERIC(18,2)), "
               "CAST(NULL AS NUMERIC(18,2)), CAST(NULL AS NUMERIC(18,2)), X.FICHA, DED.FICHA "
               "FROM (SELECT X.FICHA, X.CODRE, X.CODRE_REF, SUM(X.VALOR) AS VALOR, "
               "(SELECT COALESCE(SUM(A.VALOR), 0) FROM RECALP A "
               "INNER JOIN RECDIS RA ON RA.FICHA = A.FICHA WHERE A.FICHA_DEDUZ = X.FICHA "
               "AND A.DTLAN + 0 <= :DATA_FINAL%2) AS AJUSTE "
               "FROM RECORC_DEDUCOES X GROUP BY X.FICHA, X.CODRE, X.CODRE_REF) X "
               "INNER JOIN RECDIS R ON R.FICHA = X.FICHA "
               "LEFT JOIN RECTAB T ON T.CODRE = X.CODRE INNER JOIN RECDIS DED ON DED.CODRE = X.CODRE_REF "
               "WHERE 1 = 1%1"
               ") L ORDER BY 1, 2, 3, 4, 5, 6, 11, 12")
        .arg(f, fAlteracao);
}

// What each deduction collected into each deducting account in the
// bimester and up to its end, summed in one reading of the entries of the
// accounts some deduction names (a deduction pair that collected nothing
// has no row). The entry dates are expressions, as in instrucaoReceitas.
// The entries are summed by pair before the deducting account is looked
// up: its filter and its existence are the same for every entry of a pair.
QString instrucaoArrecadadoDeducoes(const QString& fArrecadacao) {
    return QStringLiteral("SELECT G.FICHA_DEDUZIDA, G.FICHA_DEDUCAO, "
                          "CAST(COALESCE(G.BIMESTRE, 0) AS NUMERIC(18,2)) AS REALIZADA_BIMESTRE, "
                          "CAST(COALESCE(G.EXERCICIO, 0) AS NUMERIC(18,2)) AS REALIZADA_EXERCICIO "
                          "FROM (SELECT C.FICHADEDUZ AS FICHA_DEDUZIDA, C.FICHA AS FICHA_DEDUCAO, "
                          "SUM(CASE WHEN C.DTLAN + 0 >= :DATA_INICIAL THEN C.VAREC END) AS BIMESTRE, "
                          "SUM(C.VAREC) AS EXERCICIO "
                          "FROM (SELECT DISTINCT FICHA FROM RECORC_DEDUCOES) X "
                          "INNER JOIN RECEIT C ON C.FICHADEDUZ = X.FICHA "
                          "WHERE C.DTLAN + 0 <= :DATA_FINAL GROUP BY 1, 2) G "
                          "INNER JOIN RECDIS RC ON RC.FICHA = G.FICHA_DEDUCAO WHERE 1 = 1%1")
        .arg(fArrecadacao);
}

// Totals of every entity: budgeted revenue and what was collected up to the
// bimester's last day (the date unindexed, as in the revenue lines).
QString instrucaoTotais() {
    return QStringLiteral(
        "SELECT (SELECT CAST(COALESCE(SUM(O.TOTOR), 0) AS NUMERIC(18,2)) FROM RECORC O) AS ORCADA, "
        "(SELECT CAST(COALESCE(SUM(C.VAREC), 0) AS NUMERIC(18,2)) FROM RECEIT C "
        "INNER JOIN RECDIS R ON R.FICHA = C.FICHA WHERE R.EXTRA = 'N' AND C.DTLAN + 0 <= :DATA_FINAL) AS "
        "REALIZADA "
        "FROM RDB$DATABASE");
}

// --- Running the statements

struct Periodo {
    QDate inicio;
    QDate fim;
};

Periodo periodo(const TDmGerarArquivosBase& g) {
    const int ano = g.vAno.toInt();
    const int ultimoMes = 2 * g.vBim.toInt();
    return {QDate(ano, ultimoMes - 1, 1), QDate(ano, ultimoMes, UltimoDiaMes(ultimoMes, ano))};
}

// Sets the statement with the run's filter and every parameter it names
// among the period's dates and the exercise.
void prepara(dataset::Query& q, const QString& sql, const TDmGerarArquivosBase& g) {
    q.close();
    q.setSql(sql);
    g.VinculaFiltro(q);
    const Periodo p = periodo(g);
    if (dataset::Param* inicio = q.params().find(u"DATA_INICIAL"))
        inicio->setDate(p.inicio);
    if (dataset::Param* fim = q.params().find(u"DATA_FINAL"))
        fim->setDate(p.fim);
    if (dataset::Param* exercicio = q.params().find(u"EXERCICIO"))
        exercicio->setInteger(g.vAno.toInt());
}

void abre(dataset::Query& q, const QString& sql, const TDmGerarArquivosBase& g) {
    prepara(q, sql, g);
    q.open();
}

void vinculaTexto(dataset::Query& q, const char16_t* nome, const dataset::Field& valor) {
    dataset::Param* p = q.params().find(nome);
    if (!p)
        return;
    if (valor.isNull())
        p->setNull();
    else
        p->setText(valor.asString());
}

QString campo(const dataset::DataSet& q, const char16_t* nome) {
    return q.fieldByName(nome).asString();
}

void avancaBarra(TDmGerarArquivosBase& g, int total) {
    if (g.FProgressoBar1)
        g.FProgressoBar1(nullptr, false, false, total);
}

void atualiza(TDmGerarArquivosBase& g) {
    if (g.FAtualiza)
        g.FAtualiza(&g, true);
}

// --- Expense file

void gravaProgramas(TDmGerarArquivosBase& g, const QString& radical, dataset::DataSet& q) {
    const TipoRegistro& tipo = g.TipoDeRegistro(kPrograma);
    for (q.first(); !q.eof(); q.next()) {
        g.NumeraLinha();
        const QString codigo = campo(q, u"PROGRAMA");
        const QString nome = campo(q, u"NOME").trimmed();
        if (nome.isEmpty())
            g.GravaErro(radical, QStringLiteral("1"), g.vSeq, {},
                        QStringLiteral("PROGRAMA ") + codigo +
                            QStringLiteral(" SEM DESCRIÇÃO NA TABELA DA DESPESA"),
                        1, g.Escolhas.Local);
        Registro r(tipo);
        r.set(QStringLiteral("PROGRAMA"), codigo).set(QStringLiteral("NOME"), nome);
        g.GravaRegistro(r);
        atualiza(g);
    }
}

// A project or unit the classification tables lack is written with a blank
// name and logged under the table and its code.
void gravaProjetos(TDmGerarArquivosBase& g, const QString& radical, dataset::DataSet& q) {
    const TipoRegistro& tipo = g.TipoDeRegistro(kProjeto);
    for (q.first(); !q.eof(); q.next()) {
        g.NumeraLinha();
        const QString codigo = campo(q, u"PROJATIV");
        if (q.fieldByName(u"CADASTRADO").isNull())
            g.GravaErro(radical, QStringLiteral("20"), g.vSeq, {}, QStringLiteral("TABPROJATIV ") + codigo, 3,
                        g.Escolhas.Local);
        const int tipoAcao = q.fieldByName(u"TIPO").isNull() ? 0 : q.fieldByName(u"TIPO").asInteger();
        Registro r(tipo);
        r.set(QStringLiteral("PROGRAMA"), campo(q, u"PROGRAMA"))
            .set(QStringLiteral("PROJATIV"), codigo)
            .set(QStringLiteral("NOME"), campo(q, u"NOME"))
            .set(QStringLiteral("TIPO_ACAO"),
                 tipoAcao == 1 || tipoAcao == 2 ? QString::number(tipoAcao) : QStringLiteral("3"));
        g.GravaRegistro(r);
        atualiza(g);
    }
}

void gravaUnidades(TDmGerarArquivosBase& g, const QString& radical, dataset::DataSet& q) {
    const TipoRegistro& tipo = g.TipoDeRegistro(kUnidade);
    for (q.first(); !q.eof(); q.next()) {
        g.NumeraLinha();
        const QString codigo = campo(q, u"CODLO");
        if (q.fieldByName(u"CADASTRADA").isNull())
            g.GravaErro(radical, QStringLiteral("3"), g.vSeq, {}, QStringLiteral("TABUNIDADE ") + codigo, 3,
                        g.Escolhas.Local);
        Registro r(tipo);
        r.set(QStringLiteral("UNIDADE"), codigo).set(QStringLiteral("NOME"), campo(q, u"NOME"));
        g.GravaRegistro(r);
        atualiza(g);
    }
}

// The court code of every class, read once where a key's class alone gives
// it: each class stands once in the table, and none is the class shown for
// a key without one. Otherwise there is none, and the key statement joins
// the table, which gives a class every code it has.
using CodigosDespesa = std::optional<QHash<QString, QString>>;
CodigosDespesa codigosDespesa(const TDmGerarArquivosBase& g) {
    dataset::Query q(DM->Conexao);
    abre(q, kClasses, g);
    QHash<QString, QString> codigos;
    const QString semClasse = dataset::value::equalityText(QStringLiteral("0.0.00.00.00"));
    for (q.first(); !q.eof(); q.next()) {
        const QString classe = dataset::value::equalityText(campo(q, u"CATEC"));
        if (classe == semClasse || codigos.contains(classe))
            return std::nullopt;
        codigos.insert(classe, campo(q, u"COD_OXB"));
    }
    return codigos;
}

void gravaDespesas(TDmGerarArquivosBase& g, const QString& radical, dataset::DataSet& chaves,
                   const CodigosDespesa& codigos, const QString& f, const QString& f2) {
    const ExecucaoPorChave execucao(g, f);
    dataset::Query restos(DM->Conexao);
    const TipoRegistro& tipo = g.TipoDeRegistro(kDespesa);
    const bool ultimoBimestre = g.vBim == QLatin1String("06");
    const auto erro = [&](const char* registro, std::int64_t codigo, const QString& texto) {
        g.GravaErro(radical, QString::fromLatin1(registro), g.vSeq, {}, texto, codigo, g.Escolhas.Local);
    };
    const auto vinculaChave = [&](dataset::Query& q) {
        for (const char16_t* nome : {u"CATEC", u"FONINDUSO", u"FONGRUPO", u"FONCODIGO", u"CODLO", u"FUNCAO",
                                     u"SUBFUNCAO", u"PROGRAMA", u"PROJATIV"})
            vinculaTexto(q, nome, chaves.fieldByName(nome));
        if (dataset::Param* elemento = q.params().find(u"ELEMENTO"))
            elemento->setText(campo(chaves, u"CATEC").left(9));
    };
    prepara(restos, instrucaoRestosNaoProcessados(f, f2), g);
    for (chaves.first(); !chaves.eof(); chaves.next()) {
        const ExecucaoPorChave::Valores valores = execucao.daChave(chaves);

        const QString codigoDespesa =
            (codigos ? codigos->value(dataset::value::equalityText(campo(chaves, u"CATEC")))
                     : campo(chaves, u"CODDESPESA"))
                .trimmed();
        if (codigoDespesa.isEmpty()) {
            erro("4", 1, QStringLiteral("CODIGO DA DESPESA"));
            erro("1", 1, QStringLiteral("CÓDIGO DESPESA OXB NÃO INFORMADA"));
        }

        double naoProcessados = 0;
        if (ultimoBimestre) {
            // In 2023 and 2024 the court takes what is committed and not yet liquidated.
            if (const int ano = g.anoLeiaute(); ano == 2023 || ano == 2024) {
                naoProcessados = valores[3] - valores[5];
            } else {
                restos.close();
                vinculaChave(restos);
                restos.open();
                naoProcessados = restos.fieldByName(u"VALOR").asFloat();
            }
        }

        g.NumeraLinha();
        const QString grupo = campo(chaves, u"FONGRUPO").trimmed();
        const QString codigo = campo(chaves, u"FONCODIGO").trimmed();
        if (grupo.isEmpty())
            erro("1", 1, QStringLiteral("FONTE DE RECURSO GRUPO OXB NÃO INFORMADA"));
        if (codigo.isEmpty())
            erro("1", 1, QStringLiteral("FONTE DE RECURSO CODIGO OXB NÃO INFORMADA"));
        if (campo(chaves, u"PROGRAMA").trimmed().isEmpty())
            erro("1", 1, QStringLiteral("EMPENHO/FICHA - PROGRAMA NÃO INFORMADO"));
        if (campo(chaves, u"PROJATIV").trimmed().isEmpty())
            erro("1", 1, QStringLiteral("EMPENHO/FICHA - PROJETO/ATIVIDADE NÃO INFORMADO"));
        if (campo(chaves, u"FUNCAO").trimmed().isEmpty())
            erro("1", 1, QStringLiteral("EMPENHO/FICHA - FUNCÃO NÃO INFORMADO"));
        if (campo(chaves, u"SUBFUNCAO").trimmed().isEmpty())
            erro("1", 1, QStringLiteral("EMPENHO/FICHA - SUBFUNCAO NÃO INFORMADO"));
        if (grupo.isEmpty())
            erro("1", 1, QStringLiteral("FONTE DE RECURSO OXB"));
        if (codigo.size() < 3)
            erro("1", 4, QStringLiteral("FONTE DE RECURSO OXB"));

        Registro r(tipo);
        r.set(QStringLiteral("CODIGO_DESPESA"), TiraPontos(codigoDespesa).left(6) + QStringLiteral("00"))
            .set(QStringLiteral("FONTE"), TextoFonte(campo(chaves, u"FONINDUSO"), grupo, codigo))
            .set(QStringLiteral("UNIDADE"), campo(chaves, u"CODLO"))
            .set(QStringLiteral("FUNCIONAL"),
                 campo(chaves, u"FUNCAO").trimmed() + campo(chaves, u"SUBFUNCAO").trimmed())
            .set(QStringLiteral("PROGRAMA"), campo(chaves, u"PROGRAMA"))
            .set(QStringLiteral("PROJATIV"), campo(chaves, u"PROJATIV"));
        for (size_t i = 0; i < valores.size(); ++i)
            r.set(QString::fromLatin1(kValoresDespesa[i]), valores[i]);
        r.set(QStringLiteral("RESTOS_NAO_PROCESSADOS"), naoProcessados);
        g.GravaRegistro(r);
    }
}

void gravaReserva(TDmGerarArquivosBase& g) {
    dataset::Query q(DM->Conexao);
    abre(q, instrucaoReserva(), g);
    g.NumeraLinha();
    Registro r(g.TipoDeRegistro(kReserva));
    for (const char* valor : kValoresReserva) {
        const QString nome = QString::fromLatin1(valor);
        r.set(nome, q.fieldByName(nome).asFloat());
    }
    g.GravaRegistro(r);
    atualiza(g);
}

// --- Revenue file

// The collections of every deduction pair (deducted account, deducting
// account), read once (instrucaoArrecadadoDeducoes): the figures each
// deduction line's own correlated sums would give it.
class ArrecadadoDeducoes {
public:
    struct Valores {
        double bimestre = 0;
        double exercicio = 0;
    };

    ArrecadadoDeducoes(const TDmGerarArquivosBase& g, const QString& filtro) {
        dataset::Query q(DM->Conexao);
        abre(q, instrucaoArrecadadoDeducoes(filtro), g);
        for (q.first(); !q.eof(); q.next())
            m_pares.insert(par(q), {q.fieldByName(u"REALIZADA_BIMESTRE").asFloat(),
                                    q.fieldByName(u"REALIZADA_EXERCICIO").asFloat()});
    }

    // A deduction line's pair; one that collected nothing has none.
    Valores doPar(const dataset::DataSet& linha) const { return m_pares.value(par(linha)); }

private:
    static std::pair<int, int> par(const dataset::DataSet& d) {
        return {d.fieldByName(u"FICHA_DEDUZIDA").asInteger(), d.fieldByName(u"FICHA_DEDUCAO").asInteger()};
    }
    QHash<std::pair<int, int>, Valores> m_pares;
};

// A revenue line: its court code takes `largura` characters (9 up to
// 2021, 10 since), the record one more than the code.
TipoRegistro registroReceita(int largura) {
    MontaRegistro receita(kReceita, QStringLiteral("2 "), 409 + largura);
    receita.campo("RECEITA", largura, TipoCampo::Codigo);
    // The court receives these four amounts without their sign.
    for (const char* valor : kValoresReceita)
        receita.campo(valor, 14, TipoCampo::ValorSemSinal);
    return receita.campo("BRANCO_FONTE", 1, TipoCampo::Brancos)
        .campo("FONTE", 8, TipoCampo::Codigo)
        .campo("BRANCOS_OPERACAO", 2, TipoCampo::Brancos)
        .campo("TIPO_OPERACAO", 2, TipoCampo::Codigo)
        .fim();
}

} // namespace

namespace {

// A key column as the engine compares it: null apart, trailing blanks not counted.
QString colunaDaChave(const dataset::Field& campo) {
    if (campo.isNull())
        return QStringLiteral("\x01");
    return u'=' + dataset::value::equalityText(campo.asString());
}

const char16_t* const kColunasChave[] = {u"CATEC",  u"FONINDUSO", u"FONGRUPO", u"FONCODIGO", u"CODLO",
                                         u"FUNCAO", u"SUBFUNCAO", u"PROGRAMA", u"PROJATIV"};
const char16_t* const kColunasExecucao[] = {u"DOTAC",  u"ALTDO",    u"EMPMES",   u"EMPATUAL",
                                            u"LIQMES", u"LIQATUAL", u"PAGOATUAL"};

QStringList chaveDe(const dataset::DataSet& dados) {
    QStringList chave;
    for (const char16_t* coluna : kColunasChave)
        chave.append(colunaDaChave(dados.fieldByName(coluna)));
    return chave;
}

} // namespace

ExecucaoPorChave::ExecucaoPorChave(TDmGerarArquivosBase& g, const QString& filtro)
    : m_gerador(&g)
    , m_filtro(filtro) {
    dataset::Query q(DM->Conexao);
    abre(q, instrucaoExecucaoLinhas(filtro), g);
    for (const char16_t* coluna : kColunasExecucao) {
        const dataset::FieldDef& def = q.fieldByName(coluna).def();
        m_exato = m_exato && def.type == dataset::FieldType::Decimal && def.scale == 2;
    }
    if (!m_exato)
        return;
    for (q.first(); !q.eof(); q.next()) {
        Somas& somas = m_somas[chaveDe(q)];
        for (size_t i = 0; i < somas.size(); ++i) {
            const dataset::Field& campo = q.fieldByName(kColunasExecucao[i]);
            // Exact sums of the scaled integers, as SUM over NUMERIC(18,2).
            if (!campo.isNull())
                somas[i] += campo.rawValue().toLongLong();
        }
    }
}

ExecucaoPorChave::Valores ExecucaoPorChave::daChave(const dataset::DataSet& chaves) const {
    if (!m_exato)
        return ExecucaoDaChave(*m_gerador, m_filtro, chaves);
    Valores valores{};
    const auto it = m_somas.find(chaveDe(chaves));
    // A null class is never equal to a line's class.
    if (it == m_somas.end() || chaves.fieldByName(u"CATEC").isNull())
        return valores;
    const Somas& s = it->second;
    const auto valor = [](qint64 centavos) {
        return dataset::value::toNatural(QVariant(qlonglong(centavos)), dataset::FieldType::Decimal, 2)
            .toDouble();
    };
    // Initial and updated appropriation, committed, liquidated and paid.
    valores = {valor(s[0]), valor(s[0] + s[1]), valor(s[2]), valor(s[3]),
               valor(s[4]), valor(s[5]),        valor(s[6])};
    return valores;
}

ExecucaoPorChave::Valores ExecucaoDaChave(TDmGerarArquivosBase& g, const QString& filtro,
                                          const dataset::DataSet& chaves) {
    dataset::Query q(DM->Conexao);
    prepara(q, instrucaoExecucao(filtro), g);
    for (const char16_t* nome : kColunasChave)
        vinculaTexto(q, nome, chaves.fieldByName(nome));
    q.open();
    ExecucaoPorChave::Valores valores{};
    for (size_t i = 0; i < valores.size(); ++i)
        valores[i] = q.fieldByName(QString::fromLatin1(kValoresDespesa[i])).asFloat();
    return valores;
}

namespace {

// A column of a list's row as the engine compares and orders it: a text by
// its bytes in the code page without its trailing blanks, a text before
// the longer ones it begins; null equal to null and before any value.
struct ValorMotor {
    QVariant valor; // null, a text or a whole number
    QByteArray bytes;

    explicit ValorMotor(QVariant v)
        : valor(std::move(v)) {
        if (valor.typeId() != QMetaType::QString)
            return;
        bytes = dataset::value::orderBytes(valor.toString());
    }
    explicit ValorMotor(const dataset::Field& campo)
        : ValorMotor(campo.isNull() ? QVariant() : campo.value()) {}
};

int comparaMotor(const ValorMotor& a, const ValorMotor& b) {
    const bool nuloA = a.valor.isNull(), nuloB = b.valor.isNull();
    if (nuloA || nuloB)
        return nuloA == nuloB ? 0 : (nuloA ? -1 : 1);
    if (a.valor.typeId() != QMetaType::QString) {
        const qint64 x = a.valor.toLongLong(), y = b.valor.toLongLong();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const int c = a.bytes.compare(b.bytes);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

using LinhaMotor = std::vector<ValorMotor>;

// The columns of a list, named as in its statement, each with the column
// of the grouped reads it comes from.
using ColunasLista = std::vector<std::pair<const char16_t*, const char16_t*>>;

// The rows of one list, gathered in any order.
struct ListaMotor {
    QList<dataset::FieldDef> colunas;
    std::vector<LinhaMotor> linhas;

    // The columns' types from the read that gives the list its first rows.
    void define(const dataset::DataSet& lidas, const ColunasLista& nomes) {
        for (const auto& [nome, origem] : nomes) {
            dataset::FieldDef def = lidas.fieldByName(origem).def();
            def.name = QString::fromUtf16(nome);
            def.originTable.clear();
            def.originColumn.clear();
            colunas.append(def);
        }
    }

    void acrescenta(const dataset::DataSet& lidas, const ColunasLista& nomes) {
        LinhaMotor linha;
        linha.reserve(nomes.size());
        for (const auto& coluna : nomes)
            linha.emplace_back(lidas.fieldByName(coluna.second));
        linhas.push_back(std::move(linha));
    }

    // The distinct rows, ordered by the columns of `ordem` (zero-based), as
    // UNION and ORDER BY give them; rows equal in those columns stay in the
    // order of all their columns.
    void entrega(dataset::ClientDataSet& destino, const std::vector<size_t>& ordem) {
        const auto todas = [](const LinhaMotor& a, const LinhaMotor& b) {
            for (size_t i = 0; i < a.size(); ++i)
                if (const int c = comparaMotor(a[i], b[i]))
                    return c;
            return 0;
        };
        std::sort(linhas.begin(), linhas.end(),
                  [&](const LinhaMotor& a, const LinhaMotor& b) { return todas(a, b) < 0; });
        linhas.erase(std::unique(linhas.begin(), linhas.end(),
                                 [&](const LinhaMotor& a, const LinhaMotor& b) { return todas(a, b) == 0; }),
                     linhas.end());
        std::stable_sort(linhas.begin(), linhas.end(), [&](const LinhaMotor& a, const LinhaMotor& b) {
            for (const size_t i : ordem)
                if (const int c = comparaMotor(a[i], b[i]))
                    return c < 0;
            return false;
        });
        std::vector<std::unique_ptr<dataset::Row>> registros;
        registros.reserve(linhas.size());
        for (const LinhaMotor& linha : linhas) {
            QList<QVariant> valores;
            valores.reserve(colunas.size());
            for (qsizetype i = 0; i < colunas.size(); ++i)
                valores.append(dataset::value::toStored(linha[size_t(i)].valor, colunas[i]));
            auto registro = std::make_unique<dataset::Row>();
            registro->values = dataset::RowValues(valores);
            registros.push_back(std::move(registro));
        }
        destino.openContent(colunas, std::move(registros));
    }
};

const ColunasLista kColunasChaves = {
    {u"CATEC", u"CATEC"},         {u"FONINDUSO", u"FONINDUSO"}, {u"FONGRUPO", u"FONGRUPO"},
    {u"FONCODIGO", u"FONCODIGO"}, {u"CODLO", u"CODLO"},         {u"FUNCAO", u"FUNCAO"},
    {u"SUBFUNCAO", u"SUBFUNCAO"}, {u"PROGRAMA", u"PROGRAMA"},   {u"PROJATIV", u"PROJATIV"}};
const ColunasLista kColunasProgramas = {{u"PROGRAMA", u"PROGRAMA_LISTA"}, {u"NOME", u"NOME_PROGRAMA"}};
const ColunasLista kColunasProjetos = {{u"PROJATIV", u"PROJATIV_LISTA"},
                                       {u"NOME", u"NOME_PROJETO"},
                                       {u"PROGRAMA", u"PROGRAMA_PROJETO"},
                                       {u"TIPO", u"TIPO"},
                                       {u"CADASTRADO", u"PROJETO_CADASTRADO"}};

// A row of the units' table, matched as the engine matches it: a budget
// line by power, organ and unit, each equal; a carried commitment by the
// three joined, equal to its unit code (a null part matches neither).
struct UnidadeCadastrada {
    QString poder, orgao, unidade;
    bool completa = false;
    QVariant nome, codigo;

    bool daDotacao(const dataset::Field& p, const dataset::Field& o, const dataset::Field& u) const {
        return completa && igual(p, poder) && igual(o, orgao) && igual(u, unidade);
    }
    bool doEmpenho(const dataset::Field& codigoAnterior) const {
        return completa && igual(codigoAnterior, poder + orgao + unidade);
    }
    static bool igual(const dataset::Field& campo, const QString& texto) {
        return !campo.isNull() &&
               dataset::value::equalityText(campo.asString()) == dataset::value::equalityText(texto);
    }
};

} // namespace

ListasDespesa::ListasDespesa(TDmGerarArquivosBase& g, const QString& filtro) {
    ListaMotor listaChaves, listaProgramas, listaProjetos, listaUnidades;
    std::vector<UnidadeCadastrada> cadastradas;
    {
        dataset::Query q(DM->Conexao);
        abre(q, kUnidadesCadastradas, g);
        const dataset::Field& poder = q.fieldByName(u"PODER");
        const dataset::Field& orgao = q.fieldByName(u"ORGAO");
        const dataset::Field& unidade = q.fieldByName(u"UNIDADE");
        const dataset::Field& nome = q.fieldByName(u"NOME");
        const dataset::Field& codigo = q.fieldByName(u"CODLO");
        listaUnidades.colunas = {{}, nome.def(), codigo.def()};
        listaUnidades.colunas[2].name = QStringLiteral("CADASTRADA");
        for (q.first(); !q.eof(); q.next())
            cadastradas.push_back({poder.asString(), orgao.asString(), unidade.asString(),
                                   !poder.isNull() && !orgao.isNull() && !unidade.isNull(),
                                   nome.isNull() ? QVariant() : nome.value(),
                                   codigo.isNull() ? QVariant() : codigo.value()});
    }
    // A unit code with the names of every table row it matches, or none.
    const auto unidade = [&](const dataset::Field& codigo, const auto& casa) {
        bool achou = false;
        for (const UnidadeCadastrada& u : cadastradas) {
            if (casa(u)) {
                achou = true;
                listaUnidades.linhas.push_back(
                    {ValorMotor(codigo), ValorMotor(u.nome), ValorMotor(u.codigo)});
            }
        }
        if (!achou)
            listaUnidades.linhas.push_back(
                {ValorMotor(codigo), ValorMotor(QVariant()), ValorMotor(QVariant())});
    };

    dataset::Query dotacoes(DM->Conexao);
    abre(dotacoes, instrucaoListasDotacoes(filtro), g);
    listaChaves.define(dotacoes, kColunasChaves);
    listaProgramas.define(dotacoes, kColunasProgramas);
    listaProjetos.define(dotacoes, kColunasProjetos);
    listaUnidades.colunas[0] = dotacoes.fieldByName(u"CODLO_LISTA").def();
    listaUnidades.colunas[0].name = QStringLiteral("CODLO");
    for (auto& def : listaUnidades.colunas) {
        def.originTable.clear();
        def.originColumn.clear();
    }
    const dataset::Field& catec = dotacoes.fieldByName(u"CATEC");
    const dataset::Field& grupo = dotacoes.fieldByName(u"FONGRUPO");
    const dataset::Field& poder = dotacoes.fieldByName(u"PODER");
    const dataset::Field& orgao = dotacoes.fieldByName(u"ORGAO");
    const dataset::Field& unidadeDaLinha = dotacoes.fieldByName(u"UNIDADE");
    for (dotacoes.first(); !dotacoes.eof(); dotacoes.next()) {
        if (!grupo.isNull()) {
            listaChaves.acrescenta(dotacoes, kColunasChaves);
            if (catec.isNull())
                listaChaves.linhas.back()[0] = ValorMotor(QStringLiteral("0.0.00.00.00"));
        }
        listaProgramas.acrescenta(dotacoes, kColunasProgramas);
        listaProjetos.acrescenta(dotacoes, kColunasProjetos);
        unidade(dotacoes.fieldByName(u"CODLO_LISTA"),
                [&](const UnidadeCadastrada& u) { return u.daDotacao(poder, orgao, unidadeDaLinha); });
    }

    dataset::Query restos(DM->Conexao);
    abre(restos, instrucaoListasRestos(filtro), g);
    const dataset::Field& codigoAnterior = restos.fieldByName(u"CODLO_LISTA");
    for (restos.first(); !restos.eof(); restos.next()) {
        listaChaves.acrescenta(restos, kColunasChaves);
        listaProgramas.acrescenta(restos, kColunasProgramas);
        listaProjetos.acrescenta(restos, kColunasProjetos);
        unidade(codigoAnterior, [&](const UnidadeCadastrada& u) { return u.doEmpenho(codigoAnterior); });
    }

    listaChaves.entrega(chaves, {0, 1, 2, 3, 4, 5, 6, 7, 8});
    listaProgramas.entrega(programas, {0, 1});
    listaProjetos.entrega(projetos, {0, 2, 1});
    listaUnidades.entrega(unidades, {0, 1});
}

QStringList instrucoesListasDespesa(TDmGerarArquivosBase& g) {
    const QString d = filtro(g, QStringLiteral("D"));
    return {instrucaoChaves(d, false), instrucaoProgramas(d), instrucaoProjetos(d), instrucaoUnidades(d)};
}

QString TextoFonte(const QString& uso, const QString& grupo, const QString& codigo) {
    const QString u = uso.trimmed().isEmpty() ? QStringLiteral("0") : uso.trimmed();
    return u + StrZero(grupo.trimmed().toInt(), 3) + StrZero(codigo.trimmed().toInt(), 4);
}

std::vector<TipoRegistro> tiposAnexo01() {
    std::vector<TipoRegistro> tipos;
    tipos.push_back(MontaRegistro(kPrograma, QStringLiteral("10"), 419)
                        .campo("PROGRAMA", 4, TipoCampo::Codigo)
                        .campo("NOME", 255, TipoCampo::Texto)
                        .fim());
    tipos.push_back(MontaRegistro(kProjeto, QStringLiteral("20"), 419)
                        .campo("PROGRAMA", 4, TipoCampo::Codigo)
                        .zero("ZERO")
                        .campo("PROJATIV", 4, TipoCampo::Codigo)
                        .campo("NOME", 255, TipoCampo::Texto)
                        .campo("TIPO_ACAO", 1, TipoCampo::Codigo)
                        .fim());
    tipos.push_back(MontaRegistro(kUnidade, QStringLiteral("3"), 419)
                        .campo("UNIDADE", 11, TipoCampo::Codigo)
                        .campo("NOME", 255, TipoCampo::Texto)
                        .fim());
    MontaRegistro despesa(kDespesa, QStringLiteral("4 "), 419);
    despesa.campo("CODIGO_DESPESA", 8, TipoCampo::Codigo)
        .campo("BRANCOS_CODIGO", 2, TipoCampo::Brancos)
        .campo("FONTE", 8, TipoCampo::Codigo)
        .campo("BRANCO_FONTE", 1, TipoCampo::Brancos)
        .campo("UNIDADE", 11, TipoCampo::Codigo)
        .campo("FUNCIONAL", 5, TipoCampo::Codigo)
        .zero("ZERO_PROGRAMA")
        .campo("PROGRAMA", 4, TipoCampo::Codigo)
        .zero("ZERO_PROJATIV")
        .campo("PROJATIV", 4, TipoCampo::Codigo);
    for (const char* valor : kValoresDespesa)
        despesa.campo(valor, 14, TipoCampo::Valor);
    tipos.push_back(despesa.fim());
    MontaRegistro reserva(kReserva, QStringLiteral("5 "), 419);
    for (const char* valor : kValoresReserva)
        reserva.campo(valor, 14, TipoCampo::Valor);
    tipos.push_back(reserva.fim());

    tipos.push_back(
        MontaRegistro(kFonte, QStringLiteral("1 "), 419).campo("FONTE", 8, TipoCampo::Codigo).fim());
    tipos.push_back(registroReceita(10));
    tipos.push_back(MontaRegistro(kTotais, QStringLiteral("5 "), 419)
                        .campo("ORCADA", 14, TipoCampo::Valor)
                        .campo("REALIZADA", 14, TipoCampo::Valor)
                        .fim());
    return tipos;
}

std::vector<TipoRegistro> tiposAnexo01Anteriores(int ano) {
    if (ano == 2022)
        return {registroReceita(10)};
    if (ano < 2022)
        return {registroReceita(9)};
    return {};
}

QStringList instrucoesAnexo01(TDmGerarArquivosBase& g) {
    const QString d = filtro(g, QStringLiteral("D"));
    const QString d2 = filtro(g, QStringLiteral("D2"));
    const QString r = filtro(g, QStringLiteral("R"));
    return {instrucaoChaves(d),
            instrucaoProgramas(d),
            instrucaoProjetos(d),
            instrucaoUnidades(d),
            instrucaoExecucao(d),
            instrucaoRestosNaoProcessados(d, d2),
            instrucaoReserva(),
            instrucaoFontes(r, d),
            instrucaoReceitas(r, filtro(g, QStringLiteral("RA"))),
            instrucaoArrecadadoDeducoes(filtro(g, QStringLiteral("RC"))),
            instrucaoTotais(),
            instrucaoListasDotacoes(d),
            instrucaoListasRestos(d),
            kUnidadesCadastradas};
}

void GeraAnexo01Despesa(TDmGerarArquivosBase& g, ListaArquivos& lstArqs) {
    const LeiauteArquivo& arquivo = leiauteArquivo(QStringLiteral("A1D_"));
    const QString radical = arquivo.radical(g.vAno, g.vBim);
    g.AbreArquivo(arquivo, lstArqs);
    const QString f = filtro(g, QStringLiteral("D"));
    const QString f2 = filtro(g, QStringLiteral("D2"));
    g.vFiltro = f;

    const CodigosDespesa codigos = codigosDespesa(g);
    ListasDespesa listas(g, f);
    // A class the table lists twice takes its codes from the key statement.
    dataset::Query comCodigo(DM->Conexao);
    if (!codigos)
        abre(comCodigo, instrucaoChaves(f), g);
    dataset::DataSet& chaves = codigos ? static_cast<dataset::DataSet&>(listas.chaves) : comCodigo;
    avancaBarra(g, int(chaves.recordCount()) + 2);
    g.NumeraLinha();
    g.GravaCabecalho(arquivo);

    gravaProgramas(g, radical, listas.programas);
    gravaProjetos(g, radical, listas.projetos);
    gravaUnidades(g, radical, listas.unidades);
    gravaDespesas(g, radical, chaves, codigos, f, f2);
    gravaReserva(g);

    g.NumeraLinha();
    g.GravaRodape(arquivo);
    g.FechaArquivo(g.Escolhas.Local, lstArqs);
}

void GeraAnexo01Receita(TDmGerarArquivosBase& g, ListaArquivos& lstArqs) {
    const LeiauteArquivo& arquivo = leiauteArquivo(QStringLiteral("A1R_"));
    g.AbreArquivo(arquivo, lstArqs);
    // Entries of court revenue codes have a log of their own; an old one is
    // removed with the file's, and the lines an earlier run of this
    // generator gave it forgotten, so that it never carries an earlier run.
    const QString radicalReceitas = QStringLiteral("REC") + g.vBim + g.vAno.right(2) + u'S';
    const QString logReceitas =
        JuntaCaminho(g.Escolhas.Local, QStringLiteral("log_erro_") + radicalReceitas + ".dat");
    if (QFile::exists(logReceitas) && !QFile::remove(logReceitas))
        throw ErroArquivo(QStringLiteral("Não foi possível apagar o arquivo: ") + logReceitas);
    g.EsqueceLog(radicalReceitas, g.Escolhas.Local);

    const QString r = filtro(g, QStringLiteral("R"));
    const QString d = filtro(g, QStringLiteral("D"));
    const ArrecadadoDeducoes arrecadadoDeducoes(g, filtro(g, QStringLiteral("RC")));
    dataset::Query receitas(DM->Conexao);
    abre(receitas, instrucaoReceitas(r, filtro(g, QStringLiteral("RA"))), g);
    avancaBarra(g, int(receitas.recordCount()) + 2);
    g.NumeraLinha();
    g.GravaCabecalho(arquivo);

    const QString radical = arquivo.radical(g.vAno, g.vBim);
    dataset::Query fontes(DM->Conexao);
    abre(fontes, instrucaoFontes(r, d), g);
    const TipoRegistro& tipoFonte = g.TipoDeRegistro(kFonte);
    for (fontes.first(); !fontes.eof(); fontes.next()) {
        g.NumeraLinha();
        const QString grupo = campo(fontes, u"FONGRUPO").trimmed();
        const QString codigo = campo(fontes, u"FONCODIGO").trimmed();
        if (grupo.isEmpty())
            g.GravaErro(radical, QStringLiteral("1"), g.vSeq, {}, QStringLiteral("FONTE DE RECURSO OXB"), 1,
                        g.Escolhas.Local);
        if (codigo.isEmpty())
            g.GravaErro(radical, QStringLiteral("1"), g.vSeq, {}, QStringLiteral("FONTE DE RECURSO OXB"), 4,
                        g.Escolhas.Local);
        Registro registro(tipoFonte);
        registro.set(QStringLiteral("FONTE"), TextoFonte(campo(fontes, u"FONINDUSO"), grupo, codigo));
        g.GravaRegistro(registro);
        atualiza(g);
    }

    const TipoRegistro& tipoReceita = g.TipoDeRegistro(kReceita);
    // The columns are looked up once: the lines are many.
    const dataset::Field& codOxb = receitas.fieldByName(u"COD_OXB");
    const dataset::Field& receita = receitas.fieldByName(u"RECEITA");
    const dataset::Field& uso = receitas.fieldByName(u"FONINDUSO");
    const dataset::Field& grupo = receitas.fieldByName(u"FONGRUPO");
    const dataset::Field& codigoFonte = receitas.fieldByName(u"FONCODIGO");
    const dataset::Field& operacao = receitas.fieldByName(u"TIPOOPERACAO");
    const dataset::Field& deduzida = receitas.fieldByName(u"FICHA_DEDUZIDA");
    std::vector<std::pair<QString, const dataset::Field*>> valores;
    for (const char* valor : kValoresReceita)
        valores.emplace_back(QString::fromLatin1(valor), &receitas.fieldByName(QString::fromLatin1(valor)));
    for (receitas.first(); !receitas.eof(); receitas.next()) {
        const QString codigo = SoNumeros(codOxb.asString());
        if (codigo.isEmpty())
            g.GravaErro(radicalReceitas, QStringLiteral("1"), g.vSeq, {},
                        QStringLiteral("RECEITA OXB ") + receita.asString(), 1, g.Escolhas.Local);
        g.NumeraLinha();
        Registro registro(tipoReceita);
        registro.set(QStringLiteral("RECEITA"), codigo)
            .set(QStringLiteral("FONTE"),
                 TextoFonte(uso.asString(), grupo.asString(), codigoFonte.asString()))
            .set(QStringLiteral("TIPO_OPERACAO"), operacao.asString());
        // A deduction stands negative in the ledger and its operation type
        // carries that sign, so its amounts go as they are, unsigned. A
        // negative amount on a revenue line is a fault, and the field tells it.
        const bool deducao = !deduzida.isNull();
        for (const auto& [nome, coluna] : valores) {
            const double montante = coluna->asFloat();
            registro.set(nome, deducao ? std::abs(montante) : montante);
        }
        if (deducao) {
            const ArrecadadoDeducoes::Valores arrecadado = arrecadadoDeducoes.doPar(receitas);
            registro.set(QStringLiteral("REALIZADA_BIMESTRE"), std::abs(arrecadado.bimestre))
                .set(QStringLiteral("REALIZADA_EXERCICIO"), std::abs(arrecadado.exercicio));
        }
        g.GravaRegistro(registro);
    }

    dataset::Query totais(DM->Conexao);
    abre(totais, instrucaoTotais(), g);
    g.NumeraLinha();
    Registro registro(g.TipoDeRegistro(kTotais));
    registro.set(QStringLiteral("ORCADA"), totais.fieldByName(u"ORCADA").asFloat())
        .set(QStringLiteral("REALIZADA"), totais.fieldByName(u"REALIZADA").asFloat());
    g.GravaRegistro(registro);
    atualiza(g);

    g.NumeraLinha();
    g.GravaRodape(arquivo);
    g.FechaArquivo(g.Escolhas.Local, lstArqs);
}

} // namespace zuvera::texto
