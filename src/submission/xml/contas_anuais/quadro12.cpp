/*
 * Walks the programmes in Qr and, for each one, reads first its indicators and then its actions
 * through Qr2, writing the nested elements as the rows arrive. The client's exercise picks one of
 * two sets of SQL beforehand; the writing code is the same for both because both return the same
 * column names. Qr stays open during the whole walk, so the inner reads must use Qr2, and each of
 * them must be finished before the next one starts. Every element opened with Abre is closed by
 * its own Fecha, innermost first. When there are no programmes an error is recorded in place of
 * the section.
 */
#include "data/global_data.h"
#include "platform/dataset/field.h"
#include "submission/xml/contas_anuais/gerador_contas_anuais.h"
#include "submission/xml/contas_anuais/quadros.h"

#include <QDate>

// Section quadro12: the plan's programmes that have allowances or allotments
// in the exercise, each with its indicators and its actions. The plan lives
// in the old PPA tables up to 2025 and in the planning module's lists from
// the plan cycle that begins in 2026.
namespace zuvera::xml {

namespace {

// An exercise of 2025 still reads kAte2025, and 2026 is the first to read kDesde2026. A client
// exercise that is not a number arrives as 0 and so falls to the older set.
constexpr int kPrimeiroAnoDoCiclo = 2026;

// The budget branch of the actions: final allowance and liquidation of the
// programme's allotment records in the exercise.
#define ZUVERA_EXECUCAO_Q12                                                                                  \
    "WITH TABELA AS (SELECT D.PROJATIV, D.NOME AS ACAO, SUM(A.DOTAC) + SUM(A.ALTDO) AS DOTAC_ATUAL,"         \
    " SUM(A.LIQATUAL) AS LIQUIDADO, 0 AS META_REALIZADA FROM DESPESA_NIVEL(:INICIO, :FIM) A"                 \
    " INNER JOIN DESDIS B ON B.FICHA = A.FICHA INNER JOIN TABPROJATIV D ON D.PROJATIV = B.PROJATIV"          \
    " WHERE B.PROGRAMA = :PROGRAMA GROUP BY 1, 2 UNION ALL "
// One row per action code and name, the branches added up.
#define ZUVERA_ACOES_Q12                                                                                     \
    ") SELECT PROJATIV, ACAO, SUM(DOTAC_ATUAL) AS DOTAC_ATUAL, SUM(LIQUIDADO) AS LIQUIDADO,"                 \
    " SUM(META_REALIZADA) AS META_REALIZADA FROM TABELA GROUP BY 1, 2 ORDER BY 1, 2"

// The SQL of one plan cycle. The list of programmes takes no parameter; the other two texts must
// contain :PROGRAMA, which is filled on every opening. A new set must keep the column names
// PROGRAMA, NOME, DESCRICAO, PROJATIV, ACAO, META_REALIZADA, DOTAC_ATUAL and LIQUIDADO, since the
// fields are read by name.
struct ConsultasPlano {
    QString programas, indicadores, acoes;
};

// UNION drops equal rows, so a programme found in both DESORC and DESDIS is listed once; being in
// either table is enough. ORDER BY 1 puts the programmes in the document by code.
const ConsultasPlano kAte2025{
    QStringLiteral("SELECT DISTINCT A.PROGRAMA, C.NOME FROM PPA_PROGRAMA A INNER JOIN DESORC B"
                   " ON A.PROGRAMA = B.PROGRAMA INNER JOIN TABPROGRAMA C ON C.PROGRAMA = A.PROGRAMA"
                   " WHERE A.PPA = 'S' UNION SELECT DISTINCT A.PROGRAMA, C.NOME FROM PPA_PROGRAMA A"
                   " INNER JOIN DESDIS B ON A.PROGRAMA = B.PROGRAMA INNER JOIN TABPROGRAMA C"
                   " ON C.PROGRAMA = A.PROGRAMA WHERE A.PPA = 'S' ORDER BY 1"),
    QStringLiteral("SELECT A.DESCRICAO FROM PPA_METAS A INNER JOIN PPA_CADASTRO B ON B.CODLEI = A.CODLEI"
                   " INNER JOIN PPA_PROGRAMA C ON C.CODPROG = A.CODPROG"
                   " WHERE B.MODULO = 'PPA' AND C.PROGRAMA = :PROGRAMA"),
    // The plan in force is asked for, not joined: each plan law would count
    // the goals once more.
    QStringLiteral(ZUVERA_EXECUCAO_Q12
                   "SELECT Z.PROJATIV, Z.NOMEPROJATIV AS ACAO, 0 AS DOTAC_ATUAL, 0 AS LIQUIDADO,"
                   " COALESCE(F.INDICEDEZ, 0) AS META_REALIZADA FROM PPA_LISTA_ACOES('A', :FIM) Z"
                   " INNER JOIN TABPROJATIV D ON D.PROJATIV = Z.PROJATIV"
                   " LEFT JOIN PPA_ACOES_EXEC F ON F.CODACAO = Z.CODACAO WHERE Z.PROGRAMA = :PROGRAMA"
                   " AND EXISTS (SELECT 1 FROM PPA_CADASTRO E WHERE E.TIPO_LANC = 'NV' AND E.MODULO = "
                   "'PPA')" ZUVERA_ACOES_Q12),
};

// Here the programmes are matched to DESORC and DESDIS by FK_TABPROGRAMA instead of by code, but
// the code is still selected because the indicators and actions are looked up with it.
// NOMEPROGRAMA is renamed NOME to fit the shared reading code.
const ConsultasPlano kDesde2026{
    QStringLiteral(
        "SELECT DISTINCT LISTA.PROGRAMA, LISTA.NOMEPROGRAMA AS NOME FROM PLA_PPA_LISTA_ACOES('I', NULL)"
        " LISTA INNER JOIN DESORC B ON LISTA.FK_TABPROGRAMA = B.FK_TABPROGRAMA INNER JOIN TABPROGRAMA C"
        " ON C.PK_TABPROGRAMA = LISTA.FK_TABPROGRAMA WHERE LISTA.PPA = 'S' UNION SELECT DISTINCT"
        " LISTA.PROGRAMA, LISTA.NOMEPROGRAMA AS NOME FROM PLA_PPA_LISTA_ACOES('I', NULL) LISTA"
        " INNER JOIN DESDIS B ON LISTA.FK_TABPROGRAMA = B.FK_TABPROGRAMA INNER JOIN TABPROGRAMA C"
        " ON C.PK_TABPROGRAMA = LISTA.FK_TABPROGRAMA WHERE LISTA.PPA = 'S' ORDER BY 1"),
    QStringLiteral("SELECT LISTA.DESCRICAO FROM PLA_PPA_LISTA_METAS('I', NULL) LISTA"
                   " WHERE LISTA.PPA = 'S' AND LISTA.PROGRAMA = :PROGRAMA"),
    QStringLiteral(ZUVERA_EXECUCAO_Q12
                   "SELECT LISTA.PROJATIV, LISTA.NOMEPROJATIV AS ACAO, 0 AS DOTAC_ATUAL, 0 AS LIQUIDADO,"
                   " COALESCE(F.INDICEDEZ, 0) AS META_REALIZADA FROM PLA_PPA_LISTA_ACOES('I', NULL) LISTA"
                   " LEFT JOIN PLA_PPA_ACOES_EXEC F ON F.FK_PLA_PPAACOES = LISTA.PK_PLA_PPAACOES"
                   " WHERE LISTA.PROGRAMA = :PROGRAMA" ZUVERA_ACOES_Q12),
};

#undef ZUVERA_EXECUCAO_Q12
#undef ZUVERA_ACOES_Q12

QString texto(const data::TFDQuery& q, QStringView campo) {
    return q.fieldByName(campo).asString();
}

} // namespace

void TdmXML_Contas_Anuais::GERA_QUADRO12() {
    const ConsultasPlano& plano =
        quadros::ExercicioCliente(dm()) < kPrimeiroAnoDoCiclo ? kAte2025 : kDesde2026;
    Qr.close();
    Qr.setSql(plano.programas);
    Qr.open();
    // The rows are counted by walking them, because the total is needed before the first element
    // is written. This leaves Qr at its end, so the writing loop has to go back with first().
    int programas = 0;
    for (Qr.first(); !Qr.eof(); Qr.next())
        ++programas;
    Progresso(false, programas);
    if (programas == 0) {
        // The court requires the plan's programmes: no section is written.
        ErroSecao(QStringLiteral("Módulo PPA/LDO >> PPA >> 03 - PROGRAMAS"),
                  QStringLiteral(" Obrigatório a criação de programa(s) para importação."));
    } else {
        // Runs one of the inner queries for a programme on Qr2. Closing first drops the previous
        // result, so rows of an earlier call must not be needed any more.
        const auto abre = [this](const QString& sql, const QString& programa) {
            Qr2.close();
            Qr2.setSql(sql);
            Qr2.paramByName(u"PROGRAMA").setText(programa);
            // The dates are set only where the text names them: the indicator queries have
            // neither, while both action queries have :INICIO and :FIM. The test looks for the
            // plain text, so a new parameter whose name begins with FIM or INICIO would also
            // match.
            if (sql.contains(u":FIM"))
                Qr2.paramByName(u"FIM").setDate(UltimoDia());
            if (sql.contains(u":INICIO"))
                Qr2.paramByName(u"INICIO").setDate(PrimeiroDia());
            Qr2.open();
        };
        Abre(QStringLiteral("quadro12"));
        Abre(QStringLiteral("quadroDados12"));
        Abre(QStringLiteral("programasQ12"));
        for (Qr.first(); !Qr.eof(); Qr.next()) {
            const QString programa = texto(Qr, u"PROGRAMA");
            Abre(QStringLiteral("programaQ12"));
            Valor(QStringLiteral("codigoPrograma"), programa);
            Valor(QStringLiteral("nomePrograma"), texto(Qr, u"NOME"));
            abre(plano.indicadores, programa);
            Abre(QStringLiteral("indicadoresProgramaQ12"));
            // A programme without indicators gets a justification in place of the list, never an
            // empty indicadoresQ12.
            if (Qr2.isEmpty()) {
                Valor(QStringLiteral("justificativaAusenciaIndicador"), QStringLiteral("NADA CONSTA"));
            } else {
                Abre(QStringLiteral("indicadoresQ12"));
                for (Qr2.first(); !Qr2.eof(); Qr2.next()) {
                    Abre(QStringLiteral("indicadorQ12"));
                    Valor(QStringLiteral("nomeIndicador"), texto(Qr2, u"DESCRICAO"));
                    // Neither indicator query selects a measured value, so the amount is a
                    // constant.
                    Valor(QStringLiteral("valorAuferidoIndicador"), QStringLiteral("0.00"));
                    Fecha();
                }
                Fecha(); // indicadoresQ12
            }
            Fecha(); // indicadoresProgramaQ12
            abre(plano.acoes, programa);
            Abre(QStringLiteral("acoesQ12"));
            for (Qr2.first(); !Qr2.eof(); Qr2.next()) {
                Abre(QStringLiteral("acaoQ12"));
                Valor(QStringLiteral("codigoAcao"), texto(Qr2, u"PROJATIV"));
                Valor(QStringLiteral("nomeAcao"), texto(Qr2, u"ACAO"));
                // The plan's branch brings the goal with zero money, and the budget's branch
                // brings money with a zero goal. For one action, an allowance of 1000 changed by
                // 200, with 900 liquidated and a goal of 50, becomes a single row of 50, 1200 and
                // 900. The two branches meet only if code and name are both equal; a different
                // name gives two rows.
                Valor(QStringLiteral("valorMetaAlcancada"), ValorContas(Qr2.fieldByName(u"META_REALIZADA")));
                Valor(QStringLiteral("valorDotacaoFinal"), ValorContas(Qr2.fieldByName(u"DOTAC_ATUAL")));
                Valor(QStringLiteral("valorLiquidado"), ValorContas(Qr2.fieldByName(u"LIQUIDADO")));
                Fecha();
            }
            Qr2.close();
            Fecha(); // acoesQ12
            // One step for each programme, matching the total given before the loop.
            Progresso(true, 0);
            Fecha(); // programaQ12
        }
        Fecha(); // programasQ12
        Fecha(); // quadroDados12
        Fecha(); // quadro12
    }
    Qr.close();
    FimSecao();
}

} // namespace zuvera::xml
