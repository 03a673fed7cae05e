#include "data/funcoes.h"
#include "fiscal/rreo/anexo8/colunas.h"
#include "fiscal/rreo/anexo8/linhas_derivadas.h"
#include "fiscal/rreo/anexo8/regras.h"
#include "fiscal/rreo/anexo8/rreo_anexo8.h"
#include "fiscal/support/annex_fixture.h"
#include "platform/dataset/connection.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rreo;
using namespace zuvera::fiscal::rreo::anexo8;
using zuvera::Arredonda;
using zuvera::dataset::Connection;
using zuvera::test::insertRow;

namespace {

double arred(double v) {
    return Arredonda(v, 2);
}

// The accounting of one exercise, written row by row.
class Contabilidade {
public:
    explicit Contabilidade(Connection& c)
        : m_c(c) {}

    // A bank account, its type and the resource of its one detail (none: no detail).
    void conta(int n, const char* tipo, const char* fonte, const char* tipoMsc = nullptr,
               QDate encerrada = {}) {
        insertRow(m_c, "DESCON",
                  {{"CONTA", n},
                   {"TIPO", tipo},
                   {"BANCO", "001"},
                   {"DATA_ENCERRA", encerrada.isValid() ? QVariant(encerrada) : QVariant()}});
        if (fonte)
            insertRow(m_c, "DESCON_DETALHE",
                      {{"CONTA", n},
                       {"CONTAD", n},
                       {"FONTE_STN", fonte},
                       {"TIPO_MSC", tipoMsc ? QVariant(tipoMsc) : QVariant()}});
    }
    // A cash-book entry, matched with the bank on its day unless `aberto`.
    void caixa(int conta, QDate dia, double credito, double debito, bool aberto = false) {
        insertRow(m_c, "ORDCAI",
                  {{"CONTA", conta},
                   {"CONTAD", conta},
                   {"DTLAN", dia},
                   {"CREDI", credito},
                   {"DEBIT", debito},
                   {"DTCONCILIA", aberto ? QVariant() : QVariant(dia)}});
    }
    void receita(int ficha, const char* codre, const char* fonte, double previsto = 0,
                 const char* extra = "N", int fichaExtra = 0) {
        insertRow(m_c, "RECDIS",
                  {{"FICHA", ficha},
                   {"CODRE", codre},
                   {"FONTE_STN", fonte},
                   {"TOTOR", previsto},
                   {"EXTRA", extra},
                   {"FICHA_EXTRA", fichaExtra ? QVariant(fichaExtra) : QVariant()}});
    }
    void recebe(int ficha, QDate dia, double valor, int deduz = 0, int conta = 0) {
        insertRow(m_c, "RECEIT",
                  {{"NLANC", ++m_lancamento},
                   {"FICHA", ficha},
                   {"DTLAN", dia},
                   {"VAREC", valor},
                   {"FICHADEDUZ", deduz ? QVariant(deduz) : QVariant()},
                   {"CONTA", conta ? QVariant(conta) : QVariant()},
                   {"CONTAD", conta ? QVariant(conta) : QVariant()}});
    }
    void ficha(int n, const char* cfpro, const char* fonte, double dotacao, const char* tipoMuvo = nullptr,
               const char* tipoMsc = nullptr, const char* extra = "N", const char* balco = nullptr,
               int fichaExtra = 0) {
        insertRow(m_c, "DESDIS",
                  {{"FICHA", n},
                   {"CFPRO", cfpro ? QVariant(cfpro) : QVariant()},
                   {"FONTE_STN", fonte},
                   {"DOTAC", dotacao},
                   {"TIPO_MUVO", tipoMuvo ? QVariant(tipoMuvo) : QVariant()},
                   {"TIPO_MSC", tipoMsc ? QVariant(tipoMsc) : QVariant()},
                   {"EXTRA", extra},
                   {"BALCO", balco ? QVariant(balco) : QVariant()},
                   {"FICHA_EXTRA", fichaExtra ? QVariant(fichaExtra) : QVariant()}});
    }
    // A commitment with the sheet's resource and MSC mark.
    void empenho(qint64 pk, int ficha, QDate dia, double valor, const char* fonte,
                 const QVariant& tpem = "NO", const char* tipoMsc = nullptr) {
        insertRow(m_c, "DESPES",
                  {{"PKEMP", pk},
                   {"FICHA", ficha},
                   {"DATAE", dia},
                   {"VADEM", valor},
                   {"FONTE_STN", fonte},
                   {"TPEM", tpem},
                   {"TIPO_MSC", tipoMsc ? QVariant(tipoMsc) : QVariant()}});
    }
    // GO's resource triple of a budget sheet (FICHA) or an account detail (CONTA).
    void triplo(const char* tabela, const char* chave, int n, const char* grupo, const char* codigo,
                const char* vinculo) {
        m_c.execute(
            QStringLiteral("UPDATE %1 SET FONGRUPO = '%2', FONCODIGO = '%3', VINGRUPO = '%4' WHERE %5 = %6")
                .arg(QLatin1String(tabela), QLatin1String(grupo), QLatin1String(codigo),
                     QLatin1String(vinculo), QLatin1String(chave))
                .arg(n));
    }
    void elemento(qint64 pk, const char* catec) {
        m_c.execute(QStringLiteral("UPDATE DESPES SET CATEC = '%1' WHERE PKEMP = %2")
                        .arg(QLatin1String(catec))
                        .arg(pk));
    }
    void liquida(qint64 pk, QDate dia, double valor) {
        insertRow(m_c, "VIEWLIQ", {{"PKEMP", pk}, {"NUMSUB", ++m_sub}, {"DATAE", dia}, {"VADEM", valor}});
    }
    // A payment through its own payment order, unless `semOrdem`.
    void paga(qint64 pk, QDate dia, double valor, int conta, bool semOrdem = false) {
        ++m_pagamento;
        if (!semOrdem)
            insertRow(m_c, "ORDPAG", {{"ORDPG", m_pagamento}, {"COMP", "S"}, {"DTPAG", dia}});
        insertRow(m_c, "RATEIO_PAGAMENTO",
                  {{"ID", m_pagamento},
                   {"ORDPG", semOrdem ? QVariant() : QVariant(m_pagamento)},
                   {"PKEMP", pk},
                   {"DTLAN", dia},
                   {"VALOR", valor},
                   {"CONTA", conta},
                   {"CONTAD", conta}});
    }

private:
    Connection& m_c;
    int m_lancamento = 0;
    int m_sub = 0;
    int m_pagamento = 0;
};

class Anexo8Ate2020Test : public ::testing::Test {
protected:
    zuvera::test::TestDatabase db;
    Connection conexao{db.params()};
    zuvera::test::fiscal::RegistroAnexo registro;
    Contabilidade c{conexao};

    void cliente(int ano, const char* uf = "SC", const char* tipoConta = "S") {
        zuvera::test::fiscal::insereCliente(conexao, ano, QString::fromLatin1(uf));
        conexao.execute(
            QStringLiteral("UPDATE PARAMSTN SET TIPO_CONTA = '%1'").arg(QLatin1String(tipoConta)));
    }
    void tipoConta(const char* tipo) {
        conexao.execute(QStringLiteral("UPDATE PARAMSTN SET TIPO_CONTA = '%1'").arg(QLatin1String(tipo)));
    }
    std::unique_ptr<TDM_RREO_ANEXO8> modulo(int ano, int bimestre, const char* layout = "S",
                                            int divisor = 1) {
        ParametrosPeriodo p = ParametrosPeriodo::doBimestre(ano, bimestre);
        p.layoutStn = QString::fromLatin1(layout);
        p.divisor = divisor;
        return std::make_unique<TDM_RREO_ANEXO8>(db.params(), p, DigitadosAnexo8{}, registro.contexto());
    }
    std::map<int, QVariantMap> calcula(int ano, int bimestre, const char* layout = "S", int divisor = 1) {
        auto m = modulo(ano, bimestre, layout, divisor);
        EXPECT_TRUE(m->CALCULA_ANEXO8(false)) << m->mensagem().toStdString();
        return zuvera::test::fiscal::linhasGravadas(
            conexao, QStringLiteral("SELECT * FROM ANEXO_RREO_08 WHERE BIMESTRE = :B AND LAYOUT_STN = :L"),
            {{QStringLiteral("B"), QString::number(bimestre)},
             {QStringLiteral("L"), QString::fromLatin1(layout)}});
    }
};

// A line's expected columns; the columns not named are 0.
struct Esperado {
    int codigo;
    std::map<QString, double> colunas;
};

void confere(const std::map<int, QVariantMap>& linhas, const QList<Esperado>& esperados, const char* onde) {
    for (const Esperado& e : esperados) {
        ASSERT_TRUE(linhas.count(e.codigo)) << onde << " line " << e.codigo;
        const QVariantMap& l = linhas.at(e.codigo);
        for (const QString& coluna : TDmMontaAnexo8::valueColumns()) {
            const auto it = e.colunas.find(coluna);
            EXPECT_NEAR(l.value(coluna).toDouble(), it == e.colunas.end() ? 0 : it->second, 1e-9)
                << onde << " line " << e.codigo << " " << coluna.toStdString();
        }
    }
}

// Every statement of 2019 and 2020 (types 1 to 6, and the derived lines'
// own) runs on the schema in the first and the sixth bimester, with either
// kind of account filter, on an empty fixture: the runs succeed and store
// the 115 rows.
TEST_F(Anexo8Ate2020Test, RunsEveryStatementOnTheSchema) {
    cliente(2019);
    for (int ano : {2019, 2020}) {
        conexao.execute(QStringLiteral("UPDATE CADCLI SET MEXER = '%1'").arg(ano));
        for (const char* tipo : {"S", "N"}) {
            tipoConta(tipo);
            for (int bimestre : {1, 6}) {
                const auto linhas = calcula(ano, bimestre);
                EXPECT_EQ(linhas.size(), 115u) << ano << "/" << bimestre << " " << tipo;
                EXPECT_TRUE(registro.erros.isEmpty()) << registro.erros.join(u'\n').toStdString();
            }
        }
    }
}

// The rows of the layout, in order, with the years of the exercise in
// their captions; the rows do not change from 2019 to 2020.
TEST_F(Anexo8Ate2020Test, InsertsTheRowsWithTheYearsInTheirCaptions) {
    for (int ano : {2019, 2020}) {
        Anexo8Run r;
        r.ano = ano;
        r.bimestre = QStringLiteral("1");
        AnnexRows rows = TDmMontaAnexo8::novasLinhas();
        TDmMontaAnexo8::MONTA_LINHAS(r, rows);
        ASSERT_EQ(rows.rows().size(), 115);
        for (int i = 0; i < 115; ++i) {
            EXPECT_EQ(rows.rows()[i].codigo(), i + 1);
            EXPECT_EQ(rows.rows()[i].campos.value("TIPO_IMPRESSAO").toString(), QStringLiteral("1"));
        }
        const auto descricao = [&](int codigo) {
            return rows.find(codigo)->campos.value("DESCRICAO").toString();
        };
        EXPECT_EQ(
            descricao(68),
            QStringLiteral("20 – RECURSOS RECEBIDOS DO FUNDEB EM %1 QUE NÃO FORAM UTILIZADOS").arg(ano - 1));
        EXPECT_EQ(descricao(69),
                  QStringLiteral("21 – DESPESAS CUSTEADAS COM O SALDO DO ITEM 20 ATÉ O 1º TRIMESTRE DE %1")
                      .arg(ano));
        EXPECT_EQ(descricao(103),
                  QStringLiteral("45- DISPONIBILIDADE FINANCEIRA EM 31 DE DEZEMBRO DE %1 ").arg(ano - 1));
        EXPECT_EQ(rows.find(49)->filtro(), kFiltroSql);
        EXPECT_EQ(rows.find(49)->campos.value("TIPO_RELATORIO").toString(), RECEITA_FUNDEB);
        EXPECT_EQ(rows.find(85)->campos.value("TIPO_RELATORIO").toString(), DEDUCAO_LIMITE);
    }
}

// A municipality's 2020, worked out by hand: taxes and their deductions,
// the FUNDEB retention and receipts, FUNDEB and tax-funded expense,
// commitments carried from 2019, the cash of the fund's accounts, extra-
// budgetary items and the bank reconciliation.
class Anexo8Exercicio2020Test : public Anexo8Ate2020Test {
protected:
    // The same accounting in the exercise `ano`, from a commitment carried
    // from the year before.
    void exercicio(int ano) {
        cliente(ano);
        const QDate jan10(ano, 1, 10), fev1(ano, 2, 1), mar1(ano, 3, 1), mai1(ano, 5, 1),
            dez31(ano - 1, 12, 31);
        // IPTU: forecast 1000, raised by 200, collected 800; its deduction
        // forecast at -100 and collected at -50.
        c.receita(1, "1118.01.1.1.01", "1.001", 1000);
        c.receita(2, "9111.8.01.1.1", "1.001");
        insertRow(conexao, "RECALP", {{"FICHA", 1}, {"DTLAN", fev1}, {"VALOR", 200}});
        c.recebe(1, mar1, 800);
        insertRow(conexao, "RECORC_DEDUCOES",
                  {{"FICHA", 1}, {"CODRE_REF", "9111.8.01.1.1"}, {"VALOR", -100}});
        c.recebe(2, mar1, -50, 1);
        // The ICMS share and its FUNDEB retention (a deduction coded 95).
        c.receita(6, "1728.01.1.1.00", "1.001");
        c.recebe(6, mar1, 10000);
        c.receita(5, "9517.2.8.01.1.1", "1.001");
        insertRow(conexao, "RECORC_DEDUCOES",
                  {{"FICHA", 6}, {"CODRE_REF", "9517.2.8.01.1.1"}, {"VALOR", -2000}});
        c.recebe(5, mar1, -2000, 6);
        // Other revenue of source 1.140 (line 36 from 2020), FUNDEB, salary-education, FUNDEB income.
        c.receita(3, "1922.99.0.1", "1.140");
        c.recebe(3, mar1, 70);
        c.receita(4, "1758.01.1.1.00", "1.112");
        c.recebe(4, mar1, 5000);
        c.receita(8, "1718.05.1.1.00", "1.120");
        c.recebe(8, mar1, 600);
        c.receita(9, "1321.00.1.1.00", "1.112");
        c.recebe(9, mar1, 25);

        // Accounts: FUNDEB of the exercise (1) and of earlier ones (2),
        // salary-education (3), earlier own resources (4), a salary-
        // education account of source 001 (6), a closed FUNDEB account (7)
        // and one without detail (8).
        c.conta(1, "FU", "1.112.0000");
        c.conta(2, "FU", "2.112.0000");
        c.conta(3, "QE", "1.120.0000");
        c.conta(4, "OU", "2.001.0000", "ED");
        c.conta(6, "QE", "1.001.0000");
        c.conta(7, "FU", nullptr, nullptr, QDate(ano, 6, 30));
        c.conta(8, "FU", nullptr);
        c.caixa(1, jan10, 1200, 0);
        c.caixa(1, QDate(ano, 6, 1), 0, 500);
        c.caixa(2, dez31, 1000, 0);
        c.caixa(3, QDate(ano - 1, 6, 1), 400, 0);

        // FUNDEB 60 % in primary education: one commitment and one of type RD.
        c.ficha(10, "12.361.0001", "1.112.0000", 3000, "EF");
        c.empenho(1, 10, mai1, 2500, "1.112.0000");
        c.liquida(1, mai1, 2000);
        c.paga(1, mai1, 900, 1);
        c.paga(1, mai1, 600, 2);
        c.empenho(2, 10, mai1, 100, "1.112.0000", "RD");
        c.liquida(2, mai1, 100);
        c.paga(2, mai1, 100, 1);
        // Primary education of taxes (001 marked ED), paid from an earlier-exercise account.
        c.ficha(11, "12.361.0002", "1.001.0000", 1000, "EF", "ED");
        c.empenho(3, 11, mai1, 900, "1.001.0000", "NO", "ED");
        c.liquida(3, mai1, 900);
        c.paga(3, mai1, 800, 4);
        // Secondary education of source 001 marked ED: counted from 2020.
        c.ficha(12, "12.362.0001", "1.001.0000", 500, nullptr, "ED");
        c.empenho(4, 12, mai1, 400, "1.001.0000");
        c.liquida(4, mai1, 400);
        c.paga(4, mai1, 400, 6);
        // The Union's complement, outside education: committed 70, liquidated 50.
        c.ficha(13, "09.999.0001", "1.114.0000", 100);
        c.empenho(30, 13, mai1, 70, "1.114.0000");
        c.liquida(30, mai1, 50);
        // A FUNDEB commitment carried from 2019, partly paid and cancelled.
        c.ficha(20, "12.361.0001", "2.112.0000", 0, nullptr, nullptr, "S", "3211.1.01");
        c.empenho(10, 20, dez31, 500, "2.112.0000");
        c.paga(10, fev1, 300, 2);
        c.empenho(11, 20, QDate(ano, 4, 1), -50, "2.112.0000");

        // Extra-budgetary items: a withholding, a receivable, another liability.
        insertRow(conexao, "EXTRA", {{"EXTRA", 1}, {"BALCO_OXB", "218810101"}});
        insertRow(conexao, "EXTRA", {{"EXTRA", 2}, {"BALCO_OXB", "113810000"}});
        insertRow(conexao, "EXTRA", {{"EXTRA", 3}, {"BALCO_OXB", "218820000"}});
        c.receita(30, "2188.1.01", "1.001", 0, "S", 1);
        c.recebe(30, QDate(ano, 7, 1), 80, 0, 1);
        c.recebe(30, QDate(ano, 7, 1), 20, 0, 6);
        c.ficha(31, nullptr, "1.001", 0, nullptr, nullptr, "S", nullptr, 1);
        c.empenho(20, 31, QDate(ano, 7, 2), 30, "1.001");
        c.paga(20, QDate(ano, 7, 2), 30, 1);
        c.ficha(32, nullptr, "1.001", 0, nullptr, nullptr, "S", nullptr, 2);
        c.empenho(21, 32, QDate(ano, 7, 2), 40, "1.001");
        c.paga(21, QDate(ano, 7, 2), 40, 1);
        c.receita(33, "2188.2.00", "1.001", 0, "S", 3);
        c.recebe(33, QDate(ano, 7, 3), 15, 0, 1);

        // Reconciliation: an unmatched cash-book credit and bank debit of
        // an open FUNDEB account; a bank credit of the closed one.
        c.caixa(8, QDate(ano, 12, 20), 70, 0, true);
        insertRow(conexao, "ORDCAIBANCO",
                  {{"CONTA", 8}, {"DEBIT", 12}, {"CREDI", 0}, {"DTCONCILIA", QDate(ano, 12, 22)}});
        insertRow(conexao, "ORDCAIBANCO",
                  {{"CONTA", 7}, {"DEBIT", 0}, {"CREDI", 99}, {"DTCONCILIA", QDate(ano, 12, 1)}});
    }
};

TEST_F(Anexo8Exercicio2020Test, ComputesTheSixthBimesterAsWorkedOutByHand) {
    exercicio(2020);
    const auto l = calcula(2020, 6);
    // FUNDEB received: transfers 5000 and income 25.
    const double b = 5025;
    confere(
        l,
        {// IPTU net of its deduction; percentages over the updated forecast.
         {3, {{DOT_INICIAL, 900}, {DOT_ATUAL, 1100}, {ACUMULADA, 750}, {PERC1, arred(750.0 / 1100 * 100)}}},
         {1, {{DOT_INICIAL, 900}, {DOT_ATUAL, 1100}, {ACUMULADA, 750}, {PERC1, arred(750.0 / 1100 * 100)}}},
         // The retention coded 95 is no deduction of the ICMS share.
         {17, {{ACUMULADA, 10000}}},
         {23,
          {{DOT_INICIAL, 900}, {DOT_ATUAL, 1100}, {ACUMULADA, 10750}, {PERC1, arred(10750.0 / 1100 * 100)}}},
         {26, {{ACUMULADA, 600}}},
         {36, {{ACUMULADA, 70}}},
         {37, {{ACUMULADA, 670}}},
         // The retention through the deduction branch only, its sign turned.
         {40, {{DOT_INICIAL, 2000}, {DOT_ATUAL, 2000}, {ACUMULADA, 2000}, {PERC1, 100}}},
         {38, {{DOT_INICIAL, 2000}, {DOT_ATUAL, 2000}, {ACUMULADA, 2000}, {PERC1, 100}}},
         {46, {{ACUMULADA, 5000}}},
         {48, {{ACUMULADA, 25}}},
         {45, {{ACUMULADA, b}}},
         // 46 less 38 over the statement of every revenue.
         {49, {{DOT_INICIAL, -2000}, {DOT_ATUAL, -2000}, {ACUMULADA, 3000}, {PERC1, -150}}},
         // The RD commitment is liquidated and paid, not committed.
         {52,
          {{DOT_INICIAL, 3000},
           {DOT_ATUAL, 3000},
           {DEMP, 2500},
           {DLIQ, 2100},
           {DPAG, 1600},
           {RP_NAO_PROCESSADO, 400},
           {PERC1, arred(2500.0 / 3000 * 100)},
           {PERC2, 70}}},
         {56,
          {{DOT_INICIAL, 3000},
           {DOT_ATUAL, 3000},
           {DEMP, 2500},
           {DLIQ, 2100},
           {DPAG, 1600},
           {RP_NAO_PROCESSADO, 400},
           {PERC1, arred(2500.0 / 3000 * 100)},
           {PERC2, 70}}},
         // Unpaid at year end 2500 - 1500 + 70 against the cash of 700.
         {58, {{VALOR, 370}}},
         {59, {}},
         {57, {{VALOR, 370}}},
         // The carried 500 were covered on 1 January: paid from the 2.112 account.
         {61, {{VALOR, 600}}},
         {63, {{VALOR, 970}}},
         {64, {{VALOR, 2500 - 970}}},
         {65, {{VALOR, arred((2500 - 970.0) / b * 100)}}},
         {66, {}},
         {67, {{VALOR, 100 - arred((2500 - 970.0) / b * 100)}}},
         {68, {{VALOR, 1000 - 500}}},
         {69, {{VALOR, 300}}},
         {79,
          {{DOT_INICIAL, 1000},
           {DOT_ATUAL, 1000},
           {DEMP, 900},
           {DLIQ, 900},
           {DPAG, 800},
           {PERC1, 90},
           {PERC2, 90}}},
         {80,
          {{DOT_INICIAL, 500},
           {DOT_ATUAL, 500},
           {DEMP, 400},
           {DLIQ, 400},
           {DPAG, 400},
           {PERC1, 80},
           {PERC2, 80}}},
         {84,
          {{DOT_INICIAL, 4500},
           {DOT_ATUAL, 4500},
           {DEMP, 3800},
           {DLIQ, 3400},
           {DPAG, 2800},
           {RP_NAO_PROCESSADO, 400},
           {PERC1, arred(3800.0 / 4500 * 100)},
           {PERC2, arred(3400.0 / 4500 * 100)}}},
         {85, {{VALOR, 3000}}},
         {86, {{VALOR, 70}}},
         {88, {{VALOR, 800}}},
         {89, {{VALOR, 100}}},
         {90, {{VALOR, 50}}},
         {91, {{VALOR, 4020}}},
         {92, {{VALOR, 3400 - 4020}}},
         {93, {{VALOR, arred(-620.0 / 10750 * 100)}}},
         {102, {{SALDO_BIMESTRE, 150}, {CANCELADO_EXER, 50}}},
         {100, {{SALDO_BIMESTRE, 150}, {CANCELADO_EXER, 50}}},
         {103, {{FUNDEB, 1000}, {SALARIO_EDUCACAO, 400}}},
         {104, {{FUNDEB, 5000}, {SALARIO_EDUCACAO, 600}}},
         {106, {{FUNDEB, 1600}}},
         {107, {{FUNDEB, 300}}},
         {105, {{FUNDEB, 1900}}},
         {108, {{FUNDEB, 25}}},
         {109, {{FUNDEB, 4125}, {SALARIO_EDUCACAO, 1000}}},
         {111, {{FUNDEB, 50}, {SALARIO_EDUCACAO, 20}}},
         {112, {{FUNDEB, 40}}},
         {113, {{FUNDEB, 15}}},
         // The closed account's item is left out.
         {114, {{FUNDEB, -82}}},
         {110, {{FUNDEB, -57}, {SALARIO_EDUCACAO, 20}}},
         {115, {{FUNDEB, 4068}, {SALARIO_EDUCACAO, 1020}}}},
        "2020/6");
}

// With the accounts chosen by their resource instead of their type, the
// salary-education receipt into an account of source 001 is left out.
TEST_F(Anexo8Exercicio2020Test, ChoosesTheFundsAccountsByResourceWithoutAccountTypes) {
    exercicio(2020);
    tipoConta("N");
    const auto l = calcula(2020, 6);
    confere(l, {{111, {{FUNDEB, 50}}}, {110, {{FUNDEB, -57}}}}, "2020/6 by resource");
}

// The deduction and control amounts are stored in thousands like every other.
TEST_F(Anexo8Exercicio2020Test, DividesTheDeductionAndControlAmounts) {
    exercicio(2020);
    const auto l = calcula(2020, 6, "S", 1000);
    EXPECT_DOUBLE_EQ(l.at(58).value(VALOR).toDouble(), 0.37);
    EXPECT_DOUBLE_EQ(l.at(61).value(VALOR).toDouble(), 0.6);
    EXPECT_DOUBLE_EQ(l.at(68).value(VALOR).toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(l.at(69).value(VALOR).toDouble(), 0.3);
    EXPECT_DOUBLE_EQ(l.at(86).value(VALOR).toDouble(), 0.07);
}

// Line 88 counts the payments made through a payment order; a payment
// without its order does not.
TEST_F(Anexo8Exercicio2020Test, Line88CountsOnlyThePaymentsOfAPaymentOrder) {
    exercicio(2020);
    c.paga(3, QDate(2020, 5, 1), 55, 4, true);
    EXPECT_DOUBLE_EQ(calcula(2020, 6).at(88).value(VALOR).toDouble(), 800);
}

// A commitment without type is of no kind the committed expense leaves out.
TEST_F(Anexo8Exercicio2020Test, CountsACommitmentWithoutTypeAsCommittedExpense) {
    exercicio(2020);
    c.empenho(40, 10, QDate(2020, 5, 1), 200, "1.112.0000", QVariant());
    const auto l = calcula(2020, 6);
    EXPECT_DOUBLE_EQ(l.at(52).value(DEMP).toDouble(), 2500 + 200);
    EXPECT_DOUBLE_EQ(l.at(56).value(DEMP).toDouble(), 2500 + 200);
}

// Before the sixth bimester: no unpaid commitments of the exercise (58, 59,
// 89), line 86 from liquidations, expense without its unprocessed part.
TEST_F(Anexo8Exercicio2020Test, ComputesTheThirdBimesterWithoutYearEndDeductions) {
    exercicio(2020);
    const auto l = calcula(2020, 3);
    EXPECT_DOUBLE_EQ(l.at(58).value(VALOR).toDouble(), 0);
    EXPECT_DOUBLE_EQ(l.at(89).value(VALOR).toDouble(), 0);
    EXPECT_DOUBLE_EQ(l.at(86).value(VALOR).toDouble(), 50);
    EXPECT_DOUBLE_EQ(l.at(52).value(RP_NAO_PROCESSADO).toDouble(), 0);
    // Limit lines on the liquidated amounts: 3000 of line 23's base.
    EXPECT_DOUBLE_EQ(l.at(64).value(VALOR).toDouble(), 2100 - 600);
    EXPECT_DOUBLE_EQ(l.at(92).value(VALOR).toDouble(), 3000 - (3000 + 50 + 800 + 50));
}

// 2019 keeps line 36 on source 1.190 and the secondary line on source 001
// marked "N"; its first bimester counts the first quarter up to February.
TEST_F(Anexo8Exercicio2020Test, Takes2019RulesAndEndsTheFirstQuarterWithTheFirstBimester) {
    exercicio(2019);
    c.paga(10, QDate(2019, 3, 15), 10, 2);

    // The carried commitment's payment of 1 February; not the one of 15 March.
    EXPECT_DOUBLE_EQ(calcula(2019, 1).at(69).value(VALOR).toDouble(), 300);
    const auto l = calcula(2019, 2);
    EXPECT_DOUBLE_EQ(l.at(36).value(ACUMULADA).toDouble(), 0);
    EXPECT_DOUBLE_EQ(l.at(80).value(DOT_INICIAL).toDouble(), 0);
    EXPECT_DOUBLE_EQ(l.at(26).value(ACUMULADA).toDouble(), 600);
    EXPECT_DOUBLE_EQ(l.at(69).value(VALOR).toDouble(), 310);
}

// Every statement of 2021, the consortium's too, runs on the schema in the
// first and sixth bimesters with either kind of account filter.
TEST_F(Anexo8Ate2020Test, RunsEvery2021StatementOnTheSchema) {
    cliente(2021);
    for (const char* tipo : {"S", "N"}) {
        tipoConta(tipo);
        for (int bimestre : {1, 6}) {
            EXPECT_EQ(calcula(2021, bimestre).size(), 108u) << bimestre << " " << tipo;
            ParametrosPeriodo p = ParametrosPeriodo::doBimestre(2021, bimestre);
            AnnexContext contexto = registro.contexto();
            contexto.depuradorAtivo = true;
            TDM_RREO_ANEXO8 m(db.params(), p, DigitadosAnexo8{}, contexto);
            EXPECT_TRUE(m.CALCULA_ANEXO8(false, true)) << m.mensagem().toStdString();
            EXPECT_EQ(m.cdsGeral().rows().size(), 133);
            EXPECT_TRUE(registro.erros.isEmpty()) << registro.erros.join(u'\n').toStdString();
        }
    }
}

// 2021 worked out by hand: the FUNDEB withholding of line 4 with its sign
// turned, line 2.7 always 0, the capital transfers of 47.2.1 told from the
// other capital expense by the element "4.4.50", the surplus spent in the
// first quarter up to the first bimester's end, and two equal branches of
// the positive cash adjustments both counted.
TEST_F(Anexo8Ate2020Test, Computes2021AsWorkedOutByHand) {
    cliente(2021);
    c.receita(5, "9517.2.8.01.1.1", "1.001", -300);
    c.recebe(5, QDate(2021, 2, 1), -250);
    c.receita(6, "1758.01.1.1.00", "1.112");
    c.recebe(6, QDate(2021, 2, 1), 1000);
    c.receita(7, "1718.01.8.1.00", "1.001"); // not line 2.7 in 2021
    c.recebe(7, QDate(2021, 2, 1), 44);
    // Capital expense of taxes: a transfer (4.4.50) and equipment.
    c.ficha(40, "12.361.0001", "1.001.0000", 100);
    conexao.execute(QStringLiteral("UPDATE DESDIS SET CATEC = '4.4.50.41.00' WHERE FICHA = 40"));
    c.empenho(80, 40, QDate(2021, 5, 1), 80, "1.001.0000");
    c.ficha(41, "12.361.0001", "1.001.0000", 200);
    conexao.execute(QStringLiteral("UPDATE DESDIS SET CATEC = '4.4.90.52.00' WHERE FICHA = 41"));
    c.empenho(81, 41, QDate(2021, 5, 1), 150, "1.001.0000");
    // The FUNDEB surplus of 2020 liquidated, by period, on a 2.112 sheet.
    c.ficha(42, "04.122.0001", "2.112.0000", 0);
    for (const auto& [inicio, fim, valor] : {std::tuple{QDate(2021, 1, 1), QDate(2021, 2, 28), 30.0},
                                             std::tuple{QDate(2021, 1, 1), QDate(2021, 3, 31), 70.0},
                                             std::tuple{QDate(2021, 4, 1), QDate(2021, 12, 31), 5.0}})
        insertRow(conexao, "TESTE_DESPESA_NIVEL",
                  {{"FICHA", 42}, {"DATA_INICIAL", inicio}, {"DATA_FINAL", fim}, {"LIQMES", valor}});
    // Withholdings: FUNDEB received 5 and paid 5; salary-education received
    // 12 and paid 2, and the bank credited 10 not yet booked.
    conexao.execute(QStringLiteral("UPDATE CADCLI SET EMPRESA = 1"));
    c.conta(1, "FU", "1.112.0000");
    c.conta(3, "QE", "1.120.0000");
    insertRow(conexao, "EXTRA", {{"EXTRA", 1}, {"EMPRESA", 1}, {"BALCO_OXB", "218810101"}});
    c.receita(30, "2188.1.01", "1.001", 0, "S", 1);
    c.recebe(30, QDate(2021, 7, 1), 5, 0, 1);
    c.recebe(30, QDate(2021, 7, 1), 12, 0, 3);
    c.ficha(31, nullptr, "1.001", 0, nullptr, nullptr, "S", nullptr, 1);
    c.empenho(20, 31, QDate(2021, 7, 2), 5, "1.001");
    c.paga(20, QDate(2021, 7, 2), 5, 1);
    c.empenho(21, 31, QDate(2021, 7, 2), 2, "1.001");
    c.paga(21, QDate(2021, 7, 2), 2, 3);
    conexao.execute(QStringLiteral("UPDATE RECDIS SET EMPRESA = 1"));
    conexao.execute(QStringLiteral("UPDATE DESDIS SET EMPRESA = 1"));
    insertRow(conexao, "ORDCAIBANCO",
              {{"CONTA", 3}, {"DEBIT", 0}, {"CREDI", 10}, {"DTCONCILIA", QDate(2021, 12, 1)}});

    const auto l = calcula(2021, 6);
    confere(
        l,
        {{17, {{DOT_ATUAL, 300}, {ACUMULADA, 250}}},
         {15, {}},
         {21, {{ACUMULADA, 1000}}},
         {29, {{DOT_ATUAL, -300}, {ACUMULADA, 750}, {PERC1, -250}}},
         {100, {{DOT_ATUAL, 100}, {DEMP, 80}, {RP_NAO_PROCESSADO, 80}}},
         {101, {{DOT_ATUAL, 200}, {DEMP, 150}, {RP_NAO_PROCESSADO, 150}}},
         {99, {{DOT_ATUAL, 300}, {DEMP, 230}, {RP_NAO_PROCESSADO, 230}, {PERC1, arred(230.0 / 300 * 100)}}},
         {106, {{SALARIO_EDUCACAO, 20}}}},
        "2021/6");
    EXPECT_DOUBLE_EQ(l.at(56).value(DPAG).toDouble(), 70);
    EXPECT_DOUBLE_EQ(l.at(56).value(DOT_ATUAL).toDouble(), 5);
    const auto b1 = calcula(2021, 1);
    EXPECT_DOUBLE_EQ(b1.at(56).value(DPAG).toDouble(), 30);
    EXPECT_DOUBLE_EQ(b1.at(56).value(DOT_ATUAL).toDouble(), 0);
}

// Every statement of 2022 runs on the schema: the first and sixth
// bimesters, either kind of account filter, the consortium's under the
// development switch, and RS's and MS's own.
TEST_F(Anexo8Ate2020Test, RunsEvery2022StatementOnTheSchema) {
    cliente(2022);
    struct Caso {
        const char* uf;
        const char* tipoConta;
        int bimestre;
        bool depurador;
    };
    for (const Caso& caso : {Caso{"SC", "S", 1, false}, Caso{"SC", "S", 6, true}, Caso{"SC", "N", 6, false},
                             Caso{"RS", "S", 6, false}, Caso{"MS", "N", 6, false}}) {
        conexao.execute(QStringLiteral("UPDATE CADCLI SET EST = '%1'").arg(QLatin1String(caso.uf)));
        tipoConta(caso.tipoConta);
        AnnexContext contexto = registro.contexto();
        contexto.depuradorAtivo = caso.depurador;
        TDM_RREO_ANEXO8 m(db.params(), ParametrosPeriodo::doBimestre(2022, caso.bimestre), DigitadosAnexo8{},
                          contexto);
        EXPECT_TRUE(m.CALCULA_ANEXO8(false, true)) << caso.uf << " " << m.mensagem().toStdString();
        EXPECT_EQ(m.cdsGeral().rows().size(), caso.depurador ? 133 : 108) << caso.uf;
    }
    EXPECT_TRUE(registro.erros.isEmpty()) << registro.erros.join(u'\n').toStdString();
}

// 2022 worked out by hand, for a client of SC, MS and RS: line 2.7 on the
// compensations of resource 718; FUNDEB pay against other FUNDEB expense by
// the complement; the personnel lines 95 and 96 choosing sheets by their
// grouped element and commitments by their detailed one; the surplus spent
// up to February in the first bimester; MS's reconciliation additions in
// row 107; RS's revenue codes of 2021.
TEST_F(Anexo8Ate2020Test, Computes2022AsWorkedOutByHand) {
    cliente(2022);
    conexao.execute(QStringLiteral("UPDATE CADCLI SET EMPRESA = 1"));
    const QDate dia(2022, 3, 1);
    c.receita(1, "1719.61.0.1.00", "1.718");
    c.recebe(1, dia, 33);
    c.receita(2, "1751.50.0.1.00", "1.540");
    c.recebe(2, dia, 500);
    c.receita(3, "1758.01.1.1.00", "1.540");
    c.recebe(3, dia, 1000);
    c.receita(4, "1718.09.1.1.00", "1.541");
    c.recebe(4, dia, 200);
    c.receita(5, "1718.09.1.1.00", "1.542");
    c.recebe(5, dia, 300);
    const auto elemento = [&](const char* tabela, const char* chave, int n, const char* catec) {
        conexao.execute(QStringLiteral("UPDATE %1 SET CATEC = '%2' WHERE %3 = %4")
                            .arg(QLatin1String(tabela), QLatin1String(catec), QLatin1String(chave))
                            .arg(n));
    };
    c.ficha(50, "12.365.0001", "1.540.0000", 100, "CR");
    c.ficha(51, "12.365.0001", "1.540.0000", 100, "CR");
    conexao.execute(QStringLiteral("UPDATE DESDIS SET COMPFR_STN = '1070' WHERE FICHA = 50"));
    conexao.execute(QStringLiteral("UPDATE DESDIS SET COMPFR_STN = '1001' WHERE FICHA = 51"));
    c.empenho(1, 50, dia, 100, "1.540.0000");
    c.empenho(2, 51, dia, 60, "1.540.0000");
    c.ficha(52, "12.361.0001", "1.500.0000", 500);
    c.empenho(3, 52, dia, 40, "1.500.0000");
    c.empenho(4, 52, dia, 25, "1.500.0000");
    for (int f : {50, 51})
        elemento("DESDIS", "FICHA", f, "3.1.90.11.00");
    elemento("DESDIS", "FICHA", 52, "3.1.90.91.00");
    for (int e : {1, 2})
        elemento("DESPES", "PKEMP", e, "3.1.90.11.01");
    elemento("DESPES", "PKEMP", 3, "3.1.90.91.09");
    elemento("DESPES", "PKEMP", 4, "3.1.90.91.01");
    // The 2021 FUNDEB surplus liquidated up to February and up to April.
    c.ficha(53, "04.122.0001", "2.540.0000", 0);
    elemento("DESDIS", "FICHA", 53, "3.3.90.30.00");
    for (const auto& [fim, valor] :
         {std::pair{QDate(2022, 2, 28), 30.0}, std::pair{QDate(2022, 4, 30), 70.0}})
        insertRow(
            conexao, "TESTE_DESPESA_NIVEL",
            {{"FICHA", 53}, {"DATA_INICIAL", QDate(2022, 1, 1)}, {"DATA_FINAL", fim}, {"LIQMES", valor}});
    // A FUNDEB payment into a receivable, a bank debit booked and not
    // reconciled, and a cash-book debit not reconciled.
    c.conta(1, "FU", "1.540.0000");
    insertRow(conexao, "EXTRA", {{"EXTRA", 2}, {"EMPRESA", 1}, {"BALCO_OXB", "113810000"}});
    c.ficha(32, nullptr, "1.001", 0, nullptr, nullptr, "S", nullptr, 2);
    c.empenho(21, 32, QDate(2022, 7, 2), 40, "1.001");
    c.paga(21, QDate(2022, 7, 2), 40, 1);
    conexao.execute(QStringLiteral("UPDATE DESDIS SET EMPRESA = 1"));
    insertRow(conexao, "ORDCAIBANCO",
              {{"CONTA", 1}, {"DEBIT", 9}, {"CREDI", 0}, {"DTCONTABILIZADO", QDate(2022, 12, 10)}});
    c.caixa(1, QDate(2022, 11, 1), 0, 4, true);

    auto l = calcula(2022, 6);
    confere(l,
            {{15, {{ACUMULADA, 33}}},
             {21, {{ACUMULADA, 500}}},
             {24, {}},
             {36, {{DOT_INICIAL, 0}, {DOT_ATUAL, 100}, {DEMP, 100}, {RP_NAO_PROCESSADO, 100}}},
             {41, {{DOT_ATUAL, 100}, {DEMP, 60}, {RP_NAO_PROCESSADO, 60}}},
             // Every resource; not the sheet of the grouped element 3.1.90.91.
             {95, {{DOT_ATUAL, 200}, {DEMP, 160}, {RP_NAO_PROCESSADO, 160}}},
             {96, {{DOT_ATUAL, 500}, {DEMP, 40}, {RP_NAO_PROCESSADO, 40}}},
             {107, {{FUNDEB, 40}}}},
            "2022/6 SC");
    EXPECT_DOUBLE_EQ(l.at(56).value(DPAG).toDouble(), 70);
    EXPECT_DOUBLE_EQ(l.at(57).value(DPAG).toDouble(), 0);
    EXPECT_DOUBLE_EQ(calcula(2022, 1).at(56).value(DPAG).toDouble(), 30);

    conexao.execute(QStringLiteral("UPDATE CADCLI SET EST = 'MS'"));
    EXPECT_DOUBLE_EQ(calcula(2022, 6).at(107).value(FUNDEB).toDouble(), 40 + 9 + 4);

    conexao.execute(QStringLiteral("UPDATE CADCLI SET EST = 'RS'"));
    l = calcula(2022, 6);
    confere(l,
            {{15, {}},
             {21, {{ACUMULADA, 1000}}},
             {24, {{ACUMULADA, 200}}},
             {27, {{ACUMULADA, 300}}},
             {107, {{FUNDEB, 40}}}},
            "2022/6 RS");
}

// 2022's committed expense takes a commitment without type like any other.
TEST_F(Anexo8Ate2020Test, CountsACommitmentWithoutTypeAsCommittedExpenseIn2022) {
    cliente(2022);
    c.ficha(50, "12.365.0001", "1.540.0000", 100, "CR");
    conexao.execute(QStringLiteral("UPDATE DESDIS SET COMPFR_STN = '1070', CATEC = '3.1.90.11.00'"));
    c.empenho(1, 50, QDate(2022, 3, 1), 100, "1.540.0000", QVariant());
    c.elemento(1, "3.1.90.11.01");
    EXPECT_DOUBLE_EQ(calcula(2022, 6).at(36).value(DEMP).toDouble(), 100);
}

// 2022's capital expense: the transfers of any category (4.4.50, 4.5.50)
// in line 100, the rest in line 101.
TEST_F(Anexo8Ate2020Test, SplitsThe2022CapitalExpenseIntoTransfersAndTheRest) {
    cliente(2022);
    const QDate dia(2022, 5, 1);
    const std::tuple<int, const char*, double> fichas[] = {
        {40, "4.4.50.41.00", 80}, {41, "4.5.50.66.00", 30}, {42, "4.4.90.52.00", 150}};
    for (const auto& [n, catec, valor] : fichas) {
        c.ficha(n, "12.361.0001", "1.500.0000", 2 * valor);
        conexao.execute(QStringLiteral("UPDATE DESDIS SET CATEC = '%1' WHERE FICHA = %2")
                            .arg(QLatin1String(catec))
                            .arg(n));
        c.empenho(n, n, dia, valor, "1.500.0000");
        c.elemento(n, catec);
    }
    const auto l = calcula(2022, 6);
    confere(l,
            {{100, {{DOT_ATUAL, 220}, {DEMP, 110}, {RP_NAO_PROCESSADO, 110}}},
             {101, {{DOT_ATUAL, 300}, {DEMP, 150}, {RP_NAO_PROCESSADO, 150}}}},
            "2022/6");
}

// Steps 1 and 2 on rows in memory: without FUNDEB revenue the indicators
// stay 0 and nothing counts as applied.
TEST(Anexo8DerivadasAte2020Test, ComputesTheFundebDeductionsAndIndicators) {
    struct Caso {
        double recebido; // line 45
        double esperado65, esperado67;
    };
    for (const Caso& caso : {Caso{0, 0, 100}, Caso{-10, 0, 100}, Caso{1000, 30, 70}}) {
        Anexo8Run r;
        r.ano = 2020;
        r.bimestre = QStringLiteral("3");
        r.VALOR_A_PEGAR = DLIQ;
        AnnexRows rows = TDmMontaAnexo8::novasLinhas();
        TDmMontaAnexo8::MONTA_LINHAS(r, rows);
        rows.setValue(*rows.find(45), ACUMULADA, caso.recebido);
        rows.setValue(*rows.find(50), DLIQ, 400);
        rows.setValue(*rows.find(58), VALOR, 60);
        rows.setValue(*rows.find(61), VALOR, 40);
        LINHAS_ESPECIAIS_ATE_2020(rows, r, 1);
        LINHAS_ESPECIAIS_ATE_2020(rows, r, 2);
        EXPECT_DOUBLE_EQ(RETORNA_VALOR_LINHA(rows, 63, VALOR), 100);
        EXPECT_DOUBLE_EQ(RETORNA_VALOR_LINHA(rows, 65, VALOR), caso.esperado65) << caso.recebido;
        EXPECT_DOUBLE_EQ(RETORNA_VALOR_LINHA(rows, 66, VALOR), 0) << caso.recebido;
        EXPECT_DOUBLE_EQ(RETORNA_VALOR_LINHA(rows, 67, VALOR), caso.esperado67) << caso.recebido;
    }
}

// GO's and PI's state layouts before 2023.
class Anexo8EstadualTest : public Anexo8Ate2020Test {
protected:
    std::map<int, QVariantMap> calculaN(int ano, int bimestre) { return calcula(ano, bimestre, "N"); }

    // GO's accounting of one exercise: FUNDEB 60 % (triple 118) in primary
    // education with an element GO deducts apart, FUNDEB 40 % (119) in early
    // childhood, a FUNDEB sheet of the exercise before (218), pre-school of
    // taxes (101), and a commitment carried from the year before.
    void exercicioGO(int ano) {
        cliente(ano, "GO");
        c.receita(1, "1758.01.1.1.00", "1.112");
        c.recebe(1, QDate(ano, 2, 1), 2000);
        c.ficha(60, "12.361.0001", "1.112.0000", 1000, "EF");
        c.triplo("DESDIS", "FICHA", 60, "1", "18", "1");
        c.empenho(1, 60, QDate(ano, 4, 1), 600, "1.112.0000");
        c.elemento(1, "3.1.90.11.01");
        c.liquida(1, QDate(ano, 4, 1), 500);
        c.paga(1, QDate(ano, 3, 10), 300, 2);
        c.empenho(2, 60, QDate(ano, 4, 1), 100, "1.112.0000");
        c.elemento(2, "3.3.90.30.07");
        c.liquida(2, QDate(ano, 4, 1), 100);
        c.ficha(61, "12.365.0001", "1.113.0000", 400, "PE");
        c.triplo("DESDIS", "FICHA", 61, "1", "19", "1");
        c.empenho(3, 61, QDate(ano, 4, 1), 200, "1.113.0000");
        c.elemento(3, "3.3.90.39.00");
        c.liquida(3, QDate(ano, 4, 1), 150);
        c.paga(3, QDate(ano, 4, 1), 50, 2);
        c.ficha(62, "12.365.0002", "2.112.0000", 0, "CR");
        c.triplo("DESDIS", "FICHA", 62, "2", "18", "1");
        c.empenho(4, 62, QDate(ano, 5, 1), 50, "2.112.0000");
        c.elemento(4, "3.3.90.39.00");
        c.liquida(4, QDate(ano, 5, 2), 20);
        c.ficha(63, "12.367.0001", "1.001.0000", 300, "PE");
        c.triplo("DESDIS", "FICHA", 63, "1", "01", "1");
        c.empenho(5, 63, QDate(ano, 4, 1), 90, "1.001.0000");
        c.elemento(5, "3.3.90.39.00");
        c.liquida(5, QDate(ano, 4, 1), 90);
        c.paga(5, QDate(ano, 4, 1), 90, 3);
        // Carried from the year before, paid in February, partly cancelled.
        c.ficha(70, "12.361.0001", "2.112.0000", 0, nullptr, nullptr, "S", "3211.1.01");
        c.empenho(10, 70, QDate(ano - 1, 12, 31), 120, "2.112.0000");
        c.paga(10, QDate(ano, 2, 10), 80, 2);
        c.empenho(11, 70, QDate(ano, 2, 1), -20, "2.112.0000");
        // Accounts: FUNDEB 60 % of the exercise (triple 118) and of the year before (2.112).
        c.conta(1, "FU", "1.112.0000");
        c.triplo("DESCON_DETALHE", "CONTA", 1, "1", "18", "1");
        c.caixa(1, QDate(ano, 1, 5), 150, 0);
        c.caixa(1, QDate(ano, 7, 10), 100, 0);
        c.conta(2, "FU", "2.112.0000");
        c.caixa(2, QDate(ano - 1, 12, 31), 500, 0);
        c.conta(3, "OU", "1.001.0000");
        insertRow(conexao, "FONTE_STN", {{"FONTE_STN", "2.112.0000"}});
    }
};

// Every statement of GO and PI before 2023 runs on the schema: the first
// and sixth bimesters, either kind of account filter; GO's 119 rows and
// PI's 115 are stored under "N".
TEST_F(Anexo8EstadualTest, RunsEveryStatementOnTheSchema) {
    cliente(2019, "GO");
    for (const char* uf : {"GO", "PI"}) {
        conexao.execute(QStringLiteral("UPDATE CADCLI SET EST = '%1'").arg(QLatin1String(uf)));
        for (int ano : {2019, 2020, 2021}) {
            conexao.execute(QStringLiteral("UPDATE CADCLI SET MEXER = '%1'").arg(ano));
            for (const auto& [tipo, bimestre] : {std::pair{"S", 1}, {"N", 6}}) {
                tipoConta(tipo);
                EXPECT_EQ(calculaN(ano, bimestre).size(), uf == QLatin1String("GO") ? 119u : 115u)
                    << uf << " " << ano << "/" << bimestre;
            }
        }
    }
    EXPECT_TRUE(registro.erros.isEmpty()) << registro.erros.join(u'\n').toStdString();
}

// GO's rows: the national ones with the third deduction group and the LDB
// deduction, the codes after them shifted, the creche rows without a value.
TEST_F(Anexo8EstadualTest, InsertsGoRowsAsChangesOfTheNationalOnes) {
    for (int ano : {2019, 2020, 2021}) {
        Anexo8Run r;
        r.ano = ano;
        r.layout = QStringLiteral("N");
        r.uf = QStringLiteral("GO");
        r.bimestre = QStringLiteral("3");
        AnnexRows rows = TDmMontaAnexo8::novasLinhas();
        TDmMontaAnexo8::MONTA_LINHAS(r, rows);
        ASSERT_EQ(rows.rows().size(), 119);
        for (int i = 0; i < 119; ++i)
            EXPECT_EQ(rows.rows()[i].codigo(), i + 1);
        const auto campo = [&](int codigo, const char* nome) {
            return rows.find(codigo)->campos.value(nome).toString();
        };
        EXPECT_EQ(campo(64, "DESCRICAO"), QStringLiteral("  SN - FUNDEB 60%"));
        EXPECT_EQ(campo(64, "FILTRO"), kFiltroSql);
        EXPECT_EQ(campo(66, "NIVEL_1"), QStringLiteral("4"));
        EXPECT_EQ(campo(67, "TIPO_RELATORIO"), INDICADOR_FUNDEB);
        EXPECT_EQ(campo(72, "DESCRICAO"),
                  QStringLiteral("21 – DESPESAS CUSTEADAS COM O SALDO DO ITEM 20 ATÉ O 1º TRIMESTRE DE %1")
                      .arg(ano));
        EXPECT_EQ(campo(75, "FILTRO"), kFiltroSoma);
        EXPECT_EQ(campo(94, "TIPO_RELATORIO"), DEDUCAO_LIMITE);
        EXPECT_TRUE(campo(95, "DESCRICAO").endsWith(QStringLiteral("+ 34 + SN)")));
        EXPECT_EQ(campo(107, "DESCRICAO"),
                  QStringLiteral("45- DISPONIBILIDADE FINANCEIRA EM 31 DE DEZEMBRO DE %1 ").arg(ano - 1));
        EXPECT_EQ(campo(119, "DESCRICAO"), QStringLiteral("51- (=) SALDO FINANCEIRO CONCILIADO"));
    }
}

// GO's third bimester of 2021 worked out by hand, beside the national run
// of the same bimester.
TEST_F(Anexo8EstadualTest, ComputesGo2021AsWorkedOutByHand) {
    exercicioGO(2021);
    const auto l = calculaN(2021, 3);
    const double b = 2000;
    confere(l,
            {// The exercise's unprocessed commitments in every bimester; the
             // sheet of the year before's FUNDEB by its triple "_18".
             {51, {{DEMP, 50}, {DLIQ, 20}, {RP_NAO_PROCESSADO, 30}}},
             {52,
              {{DOT_INICIAL, 1000},
               {DOT_ATUAL, 1000},
               {DEMP, 700},
               {DLIQ, 600},
               {DPAG, 300},
               {RP_NAO_PROCESSADO, 100},
               {PERC1, 70},
               {PERC2, 60}}},
             {54,
              {{DOT_INICIAL, 400},
               {DOT_ATUAL, 400},
               {DEMP, 200},
               {DLIQ, 150},
               {DPAG, 50},
               {RP_NAO_PROCESSADO, 50},
               {PERC1, 50},
               {PERC2, 37.5}}},
             // Liquidated and unpaid at 30 June less the cash of then (150); the
             // element 30.07 apart in 64.
             {58, {{VALOR, 200 - 150}}},
             {59, {{VALOR, 100}}},
             {57, {{VALOR, 150}}},
             {61, {{VALOR, 50}}},
             {60, {{VALOR, 50}}},
             {64, {{VALOR, 100}}},
             {65, {}},
             {63, {{VALOR, 100}}},
             {66, {{VALOR, 300}}},
             {67, {{VALOR, 950 - 300}}},
             {68, {{VALOR, arred((750 - 100.0) / b * 100)}}},
             {69, {{VALOR, arred((200 - 100.0) / b * 100)}}},
             {70, {{VALOR, 100 - arred((750 - 100.0) / b * 100) - arred((200 - 100.0) / b * 100)}}},
             {71, {{VALOR, 500 - 120}}},
             // Not the carried commitment's payment.
             {72, {{VALOR, 300}}},
             {74, {}},
             {75, {}},
             {76, {}},
             {79,
              {{DOT_INICIAL, 300},
               {DOT_ATUAL, 300},
               {DEMP, 90},
               {DLIQ, 90},
               {DPAG, 90},
               {PERC1, 30},
               {PERC2, 30}}},
             {88, {{VALOR, 2000}}},
             {89, {}},
             {90, {{VALOR, 20}}},
             {91, {}},
             {92, {{VALOR, 450 - 150}}},
             {93, {{VALOR, 20}}},
             {94, {{VALOR, 100}}},
             {95, {{VALOR, 2440}}},
             {96, {{VALOR, 340 + 700 - 2440}}},
             {97, {}}},
            "GO 2021/3");
    for (const QString& c : TDmMontaAnexo8::valueColumns())
        EXPECT_EQ(l.at(73).value(c), l.at(77).value(c)) << c.toStdString();
    EXPECT_DOUBLE_EQ(l.at(77).value(DEMP).toDouble(), 340);

    // In the first bimester the first quarter ends with February: March's payment is not yet counted.
    EXPECT_DOUBLE_EQ(calculaN(2021, 1).at(72).value(VALOR).toDouble(), 0);

    // The national run of the bimester is stored beside GO's.
    const auto nacional = calcula(2021, 3);
    EXPECT_EQ(nacional.size(), 108u);
    EXPECT_EQ(calculaN(2021, 3).size(), 119u);
}

// GO's 2019: rows 61 and 62 from liquidations, the triples of the
// exercise's resources only, row 72 with every payment from the accounts.
TEST_F(Anexo8EstadualTest, ComputesGo2019WithLiquidationsAndTheExercisesTriples) {
    exercicioGO(2019);
    const auto l = calculaN(2019, 6);
    EXPECT_DOUBLE_EQ(l.at(61).value(VALOR).toDouble(), 20);
    EXPECT_DOUBLE_EQ(l.at(51).value(DEMP).toDouble(), 0);
    EXPECT_DOUBLE_EQ(l.at(52).value(DEMP).toDouble(), 700);
    EXPECT_DOUBLE_EQ(l.at(54).value(DEMP).toDouble(), 200);
    EXPECT_DOUBLE_EQ(l.at(72).value(VALOR).toDouble(), 380);
    // Deduction and control amounts in thousands like every other.
    const auto milhares = calcula(2019, 6, "N", 1000);
    EXPECT_DOUBLE_EQ(milhares.at(61).value(VALOR).toDouble(), 0.02);
    EXPECT_DOUBLE_EQ(milhares.at(72).value(VALOR).toDouble(), 0.38);
    // At the year's end the July entry counts in the cash of row 58.
    EXPECT_DOUBLE_EQ(l.at(58).value(VALOR).toDouble(), 200 - 250 > 0 ? 200 - 250 : 0);
}

// A refused GO row fails the run and keeps the stored GO rows.
TEST_F(Anexo8EstadualTest, KeepsTheStoredRowsWhenAGoRowIsRefused) {
    exercicioGO(2021);
    insertRow(conexao, "ANEXO_RREO_08",
              {{"BIMESTRE", "3"}, {"CODIGO", 1}, {"LAYOUT_STN", "N"}, {"ACUMULADA", 4321}});
    zuvera::test::fiscal::recusaLinha(conexao, QStringLiteral("ANEXO_RREO_08"),
                                      QStringLiteral("NEW.CODIGO = 94"));
    auto m = modulo(2021, 3, "N");
    EXPECT_FALSE(m->CALCULA_ANEXO8(false));
    EXPECT_EQ(m->situacao(), SituacaoAnexo::Falhou);
    const auto l = zuvera::test::fiscal::linhasGravadas(
        conexao, QStringLiteral("SELECT * FROM ANEXO_RREO_08 WHERE BIMESTRE = '3' AND LAYOUT_STN = 'N'"));
    ASSERT_EQ(l.size(), 1u);
    EXPECT_DOUBLE_EQ(l.at(1).value(ACUMULADA).toDouble(), 4321);
}

// PI in 2021: the 2020 rules on the 115 rows under "N"; its FUNDEB accounts
// by resource leave out 118, which the national 2021 run counts; line 86
// is the FUNDEB result unless it is negative or above the Union's complement.
TEST_F(Anexo8EstadualTest, ComputesPi2021OnTheRulesOf2020) {
    cliente(2021, "PI", "N");
    conexao.execute(QStringLiteral("UPDATE CADCLI SET EMPRESA = 1"));
    c.receita(1, "1758.01.1.1.00", "1.112");
    c.recebe(1, QDate(2021, 2, 1), 1000);
    c.receita(2, "1718.09.1.1.00", "1.114");
    c.recebe(2, QDate(2021, 2, 1), 100);
    c.ficha(60, "12.361.0001", "1.112.0000", 2000, "EF");
    c.empenho(1, 60, QDate(2021, 4, 1), 1050, "1.112.0000");
    c.liquida(1, QDate(2021, 4, 1), 1050);
    c.paga(1, QDate(2021, 4, 1), 1050, 9);
    c.conta(9, "OU", "1.001.0000");
    // A withholding through an account of resource 1.118.
    c.conta(5, "FU", "1.118.0000");
    insertRow(conexao, "EXTRA", {{"EXTRA", 1}, {"EMPRESA", 1}, {"BALCO_OXB", "218810101"}});
    c.receita(30, "2188.1.01", "1.001", 0, "S", 1);
    c.recebe(30, QDate(2021, 7, 1), 40, 0, 5);
    c.ficha(31, nullptr, "1.001", 0, nullptr, nullptr, "S", nullptr, 1);
    c.empenho(20, 31, QDate(2021, 7, 2), 10, "1.001");
    c.paga(20, QDate(2021, 7, 2), 10, 5);
    conexao.execute(QStringLiteral("UPDATE RECDIS SET EMPRESA = 1"));
    conexao.execute(QStringLiteral("UPDATE DESDIS SET EMPRESA = 1"));

    struct Caso {
        double empenhado; // line 64 in the sixth bimester
        double linha86;
    };
    for (const Caso& caso : {Caso{1050, 50}, Caso{500, 100}, Caso{1300, 100}}) {
        // Paid in full: no deduction of unpaid commitments.
        for (const char* tabela : {"DESPES SET VADEM", "VIEWLIQ SET VADEM", "RATEIO_PAGAMENTO SET VALOR"})
            conexao.execute(QStringLiteral("UPDATE %1 = %2 WHERE PKEMP = 1")
                                .arg(QLatin1String(tabela))
                                .arg(caso.empenhado));
        const auto l = calculaN(2021, 6);
        ASSERT_EQ(l.size(), 115u);
        EXPECT_DOUBLE_EQ(l.at(64).value(VALOR).toDouble(), caso.empenhado);
        EXPECT_DOUBLE_EQ(l.at(86).value(VALOR).toDouble(), caso.linha86) << caso.empenhado;
        EXPECT_DOUBLE_EQ(l.at(111).value(FUNDEB).toDouble(), 0);
    }
    const auto nacional = calcula(2021, 6);
    ASSERT_EQ(nacional.size(), 108u);
    EXPECT_DOUBLE_EQ(nacional.at(106).value(FUNDEB).toDouble(), 40 - 10);
}

} // namespace
