/*
 * Runs one grouped query over the accounts and writes an entry for each row it returns. The query
 * text is put together from three macros used by both UNION ALL branches, and GERA_QUADRO03 binds
 * :FIM before opening it. Qr is not local to the method, so it is closed before its SQL is
 * replaced and again after the loop.
 */
#include "data/global_data.h"
#include "platform/dataset/field.h"
#include "submission/xml/contas_anuais/gerador_contas_anuais.h"
#include "submission/xml/contas_anuais/quadros.h"

#include <QDate>

// Section quadro03: every bank account by resource source, with its current
// and its investment balance at the end of the exercise.
namespace zuvera::xml {

namespace {

using quadros::Complemento;

// A detail's balance: its postings up to the last day of the exercise.
#define ZUVERA_SALDO_Q03                                                                                     \
    "CAST((SELECT (SUM(B.CREDI) - SUM(B.DEBIT)) FROM ORDCAI B WHERE B.CONTA = DD.CONTA"                      \
    " AND B.CONTAD = DD.CONTAD AND B.DTLAN <= :FIM) AS NUMERIC(18,2))"
// A missing agency becomes '00000' and a missing CONTAC falls back to the ledger account. The dots
// leave the source, so '1.500' becomes '1500'. The text ends in a comma because a balance column
// has to follow.
#define ZUVERA_CONTA_Q03                                                                                     \
    "SELECT A.BANCO, COALESCE(A.AGENCIA, '00000') AS AGENCIA, COALESCE(A.CONTAC, A.CONTA) AS CONTA,"         \
    " A.RECUR AS DENOMINACAO, REPLACE(DD.FONTE_STN, '.', '') AS FONTE,"                                      \
    " COALESCE(DD.COMPFR_STN, 0) COMPFR_STN, "
// The inner join drops a detail without an account, while the left joins keep one without a group
// or code.
#define ZUVERA_ORIGEM_Q03                                                                                    \
    " FROM DESCON_DETALHE DD INNER JOIN DESCON A ON A.CONTA = DD.CONTA"                                      \
    " LEFT JOIN FONGRUPO FG ON FG.FONGRUPO = DD.FONGRUPO LEFT JOIN FONCODIGO FC ON FC.FONCODIGO = "          \
    "DD.FONCODIGO"

// Current accounts and investments in two branches; a cash detail (ledger
// account "3111") is in neither.
const QString kContas = QStringLiteral(
    "WITH TABELA AS (" ZUVERA_CONTA_Q03 ZUVERA_SALDO_Q03
    " AS DISPONIVEL, CAST(0 AS NUMERIC(18,2)) AS APLICACAO" ZUVERA_ORIGEM_Q03
    " WHERE SUBSTRING(DD.BALCO_MUVO FROM 1 FOR 4) NOT IN ('3114', '3111')"
    " UNION ALL " ZUVERA_CONTA_Q03 "CAST(0 AS NUMERIC(18,2)) AS DISPONIVEL, " ZUVERA_SALDO_Q03
    " AS APLICACAO" ZUVERA_ORIGEM_Q03 " WHERE SUBSTRING(DD.BALCO_MUVO FROM 1 FOR 4) = '3114')"
    " SELECT BANCO, AGENCIA, CONTA, DENOMINACAO, FONTE, COMPFR_STN, SUM(DISPONIVEL) AS DISPONIVEL,"
    " SUM(APLICACAO) AS APLICACAO, SUM(DISPONIVEL) + SUM(APLICACAO) AS SALDO FROM TABELA"
    " GROUP BY 1, 2, 3, 4, 5, 6 ORDER BY 1, 2, 3, 4, 5, 6");

#undef ZUVERA_SALDO_Q03
#undef ZUVERA_CONTA_Q03
#undef ZUVERA_ORIGEM_Q03

} // namespace

void TdmXML_Contas_Anuais::GERA_QUADRO03() {
    Abre(QStringLiteral("quadro03"));
    const int ano = quadros::ExercicioCliente(dm());
    Qr.close();
    Qr.setSql(kContas);
    // The comparison with DTLAN is inclusive: for exercise 2023, a posting dated 31/12/2023 still
    // counts.
    Qr.paramByName(u"FIM").setDate(QDate(ano, 12, 31));
    Qr.open();
    Abre(QStringLiteral("quadroDados03"));
    Abre(QStringLiteral("contasQ03"));
    // Details of the same account and source merge into one row: 100.00 outside 3114 and 250.00
    // under 3114 give DISPONIVEL 100.00 and APLICACAO 250.00. Agency and name also take part in
    // the grouping without being written, so two entries can carry the same bank, account and
    // source.
    for (Qr.first(); !Qr.eof(); Qr.next()) {
        Abre(QStringLiteral("contaQ03"));
        Valor(QStringLiteral("banco"), Qr.fieldByName(u"BANCO").asString());
        Valor(QStringLiteral("conta"), Qr.fieldByName(u"CONTA").asString());
        // The query turns a null COMPFR_STN into 0, so Complemento receives a value here for every
        // row.
        Valor(QStringLiteral("fonte"),
              Qr.fieldByName(u"FONTE").asString() + Complemento(Qr.fieldByName(u"COMPFR_STN")));
        // An overdrawn account holds nothing.
        Valor(QStringLiteral("saldoCorrente"), ValorContas(Qr.fieldByName(u"DISPONIVEL")));
        Valor(QStringLiteral("saldoInvestimentos"), ValorContas(Qr.fieldByName(u"APLICACAO")));
        Valor(QStringLiteral("valorAjustes"), QStringLiteral("0.00"));
        Fecha();
    }
    Qr.close();
    Fecha(); // contasQ03
    Fecha(); // quadroDados03
    Fecha(); // quadro03
    FimSecao();
}

} // namespace zuvera::xml
