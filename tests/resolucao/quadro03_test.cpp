/*
 * Checks the bank account statement of TdmQuadro03 against a small ledger in a test database. The
 * fixture inserts accounts, details and ledger rows; a test then makes a module on the same
 * connection, opens or prints it for a list of entities, and compares the rows as sorted text or
 * the texts of the recorded page. An empty list stands for every entity. The rows have to be in
 * place before Abre or Imprimir runs, which the constructor sees to.
 */
#include "platform/report/report_service.h"
#include "resolucao/quadro03.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <gtest/gtest.h>
#include <QDate>

namespace zuvera::resolucao {
namespace {

using Valores = std::vector<std::pair<QString, QVariant>>;

// Three accounts of two entities: one with a current-account detail, an
// investment detail (3114) and a detail left out (3111), one whose two details of
// one source add into one line, and one of entity 3 with no ledger rows.
class Quadro03Test : public ::testing::Test {
protected:
    // Account 1 ends with 1000 - 250 = 750 available and 800 invested, 1550 in all. The 77 belongs
    // to the detail on 3111 and, like the 999 of January 2025, reaches no balance.
    Quadro03Test() {
        conta(1, 1, "001", "1234", "12345-6", "MOVIMENTO");
        detalhe(1, 1, 1, "311210100", "1", "50", "000");
        detalhe(1, 2, 1, "311400000", "1", "50", "000");
        detalhe(1, 3, 1, "311100000", "1", "50", "000");
        lancamento(1, 1, QDate(2024, 12, 31), 1000, 250);
        lancamento(1, 1, QDate(2025, 1, 2), 999, 0); // after the year end
        lancamento(1, 2, QDate(2024, 5, 10), 800, 0);
        lancamento(1, 3, QDate(2024, 5, 10), 77, 0);

        // No branch and no number at the bank: "00000" and the suite's number.
        test::insertRow(m_conexao, QStringLiteral("DESCON"),
                        {{"CONTA", 2}, {"EMPRESA", 1}, {"DB", 1}, {"BANCO", "104"}, {"RECUR", "FUNDEB"}});
        // Both details carry use 1, group 54 and code 000, so they share the source 1.54.000 and
        // their credits meet in one line: 100 + 50.5 = 150.5.
        detalhe(2, 1, 1, "311210200", "1", "54", "000");
        detalhe(2, 2, 1, "311210300", "1", "54", "000");
        lancamento(2, 1, QDate(2024, 3, 1), 100, 0);
        lancamento(2, 2, QDate(2024, 3, 1), 50.5, 0);

        // Entity 3 makes the empty list give one line more than entity 1 alone.
        conta(3, 3, "237", "0001", "999-1", "CAMARA");
        detalhe(3, 1, 3, "311210100", "1", "50", "000");
    }

    // DB takes the entity's number, and the details of the account are given that same number as
    // their db.
    void conta(int conta, int empresa, const char* banco, const char* agencia, const char* contac,
               const char* recur) {
        test::insertRow(m_conexao, QStringLiteral("DESCON"),
                        {{"CONTA", conta},
                         {"EMPRESA", empresa},
                         {"DB", empresa},
                         {"BANCO", banco},
                         {"AGENCIA", agencia},
                         {"CONTAC", contac},
                         {"RECUR", recur}});
    }
    void detalhe(int conta, int contad, int db, const char* balco, const char* uso, const char* grupo,
                 const char* codigo) {
        test::insertRow(m_conexao, QStringLiteral("DESCON_DETALHE"),
                        {{"CONTA", conta},
                         {"CONTAD", contad},
                         {"DB", db},
                         {"BALCO_MUVO", balco},
                         {"FONINDUSO", uso},
                         {"FONGRUPO", grupo},
                         {"FONCODIGO", codigo}});
    }
    void lancamento(int conta, int contad, const QDate& data, double credito, double debito) {
        test::insertRow(
            m_conexao, QStringLiteral("ORDCAI"),
            {{"CONTA", conta}, {"CONTAD", contad}, {"DTLAN", data}, {"CREDI", credito}, {"DEBIT", debito}});
    }

    QStringList linhas(TdmQuadro03& q) {
        auto& rows = const_cast<report::TableRowSource&>(q.CdsRel());
        QStringList textos;
        for (rows.first(); !rows.eof(); rows.next()) {
            QStringList campos;
            for (const char* c : {"BANCO", "AGENCIA", "CONTA", "DENOMINACAO", "FONTE"})
                campos << rows.value(QLatin1String(c)).toString();
            for (const char* c : {"DISPONIVEL", "APLICACAO", "SALDO"}) {
                const QVariant v = rows.value(QLatin1String(c));
                campos << (v.isNull() ? QStringLiteral("null") : QString::number(v.toDouble()));
            }
            textos << campos.join(QLatin1Char('|'));
        }
        textos.sort();
        return textos;
    }

    TdmQuadro03 modulo(report::ReportService* relatorios = nullptr) {
        ContextoModulo c;
        c._Conexao = &m_conexao;
        c._Exercicio = QStringLiteral("2024");
        c.relatorios = relatorios;
        return TdmQuadro03(c);
    }

    // The connection is built from m_banco's parameters, so m_banco has to be declared first; it
    // is also destroyed last.
    test::TestDatabase m_banco;
    dataset::Connection m_conexao{m_banco.params()};
};

TEST_F(Quadro03Test, BalancesAtYearEndSplitByLedgerAccountForTheChosenEntities) {
    TdmQuadro03 q = modulo();
    q.Abre(QStringLiteral("1"));
    EXPECT_EQ(linhas(q), (QStringList{QStringLiteral("001|1234|12345-6|MOVIMENTO|1.50.000|750|800|1550"),
                                      QStringLiteral("104|00000|2|FUNDEB|1.54.000|150.5|0|150.5")}));
    q.Abre(QString());
    // An account without ledger rows shows empty balances.
    EXPECT_EQ(linhas(q).size(), 3);
    EXPECT_TRUE(linhas(q).contains(QStringLiteral("237|0001|999-1|CAMARA|1.50.000|null|0|null")));
    // The closing parenthesis makes this no plain list of numbers. Two lines come back rather than
    // three, so the condition after OR does not widen the choice to every entity.
    q.Abre(QStringLiteral("1,3) OR (1=1"));
    EXPECT_EQ(linhas(q).size(), 2);
}

TEST_F(Quadro03Test, PrintsTheTotalsUnderTheYearEndCaption) {
    report::RecordingReportService relatorios;
    TdmQuadro03 q = modulo(&relatorios);
    q.Imprimir(QStringLiteral("1"));
    ASSERT_EQ(relatorios.shown.size(), 1);
    const QStringList textos = relatorios.shown[0].report.pageTexts(0);
    // 1.550,00 is the balance of account 1. The totals are 1550 + 150.5 = 1700.5, then 750 + 150.5
    // = 900.5 available and 800 + 0 = 800 invested.
    for (const char* t : {"QUADRO 03", "Demonstrativo Analítico das Contas Bancárias", "Saldo Em 31/12/2024",
                          "1.550,00", "1.700,50", "900,50", "800,00"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t;
}

} // namespace
} // namespace zuvera::resolucao
