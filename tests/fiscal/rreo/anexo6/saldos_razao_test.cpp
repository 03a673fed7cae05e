#include "fiscal/annex_store.h"
#include "fiscal/rreo/anexo6/monta_anexo6.h"
#include "fiscal/rreo/anexo6/saldos_razao.h"
#include "fiscal/support/annex_fixture.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <gtest/gtest.h>
#include <QRegularExpression>
#include <set>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rreo;
using zuvera::dataset::Connection;
using zuvera::dataset::Query;
using zuvera::test::insertRow;

namespace {

Anexo6Run run(int ano, bool ro, const char* bimestre) {
    Anexo6Run r;
    r.ano = ano;
    r.layout = ro ? QStringLiteral("N") : QStringLiteral("S");
    r.uf = ro ? QStringLiteral("RO") : QStringLiteral("SC");
    r.bimestre = QString::fromLatin1(bimestre);
    // The fixture's dates are of 2024 whatever the layout year.
    r.dataFim = r.bimestre == u"6" ? QDate(2024, 12, 31) : QDate(2024, 6, 30);
    return r;
}

// Every run the balance lines know: each layout year, national and RO, the
// sixth bimester (which keeps the entries of IE 33 and 34 in some lines) and
// another.
std::vector<Anexo6Run> execucoes() {
    std::vector<Anexo6Run> r;
    for (int ano = 2019; ano <= 2025; ++ano)
        for (const bool ro : {false, true})
            for (const char* b : {"3", "6"})
                r.push_back(run(ano, ro, b));
    return r;
}

QList<int> linhasDeSaldo(const Anexo6Run& r) {
    QList<int> codigos;
    for (const LineDef& l : TDmMontaAnexo6::linhas(r))
        if (l.filtro == kFiltroSql &&
            TDmMontaAnexo6::familia(TDmMontaAnexo6::secao(r, l.codigo)) == kFamiliaSaldo)
            codigos.append(l.codigo);
    return codigos;
}

// An account that each account pattern of the lines selects (and one its
// pattern leaves out), and the items of the lines.
std::pair<std::set<QString>, std::set<int>> contasDasRegras() {
    static const QRegularExpression padrao(QStringLiteral("P\\.BALCO (?:NOT )?LIKE '([^']*)'"));
    std::set<QString> contas;
    std::set<int> itens;
    for (const Anexo6Run& r : execucoes())
        for (const int codigo : linhasDeSaldo(r)) {
            const std::optional<ConsultaSaldo> c = consultaSaldoRazao(r, codigo);
            if (!c)
                continue;
            if (c->item)
                itens.insert(c->item);
            QStringList textos = c->anterior.value_or(QStringList()) + c->bimestre;
            textos << c->contas << c->inverte;
            for (const QString& t : std::as_const(textos))
                for (auto it = padrao.globalMatch(t); it.hasNext();) {
                    QString conta = it.next().captured(1);
                    conta.replace(u'_', u'1');
                    contas.insert(QString(conta).replace(QStringLiteral("%"), QStringLiteral("0101")));
                    contas.insert(QString(conta).replace(QStringLiteral("%"), QStringLiteral("9")));
                    contas.insert(QString(conta).remove(u'%').chopped(1));
                }
        }
    return {contas, itens};
}

// The ledger of the comparison: twelve movements on every account, their
// entity, date, IE, source, surplus mark, class, revenue code, function,
// budget lines and amounts varied so that each test of the lines splits
// them (the pension entity, an entity of no kind and one missing; dates
// either side of each end and none; IE around '3', 33, 34 and none;
// pension sources and none; budget lines of the reserve, others and
// missing ones; amounts missing; an account written with a trailing
// blank); one account in seven without its chart row, whose surplus mark
// is F, P or none; and STN_SQL items of every exercise whose accounts are
// listed twice, with trailing blanks, without an account, and rows of
// another kind, annex or exercise.
class RazaoAnexo6 : public ::testing::Test {
protected:
    void SetUp() override {
        conexao.startTransaction();
        zuvera::test::fiscal::insereCliente(conexao, 2024, QStringLiteral("SC"));
        insertRow(conexao, "TABEMPRESA", {{"EMPRESA", 2}, {"NOME", "CÂMARA"}});
        const struct {
            int ficha;
            const char *catecStn, *catec, *funcao, *subfuncao;
        } dotacoes[] = {{1, "9.9.99.99.99", "3.3.90.39", "99", "997"},
                        {2, nullptr, "9.9.99.99.99", "99", "997"},
                        {3, "9.9.99.99.99", nullptr, "99", "999"},
                        {4, "3.3.90.39", "9.9.99.99", "99", "997"},
                        {5, "9.9.99.99.01", nullptr, "10", "997"}};
        for (const auto& d : dotacoes)
            insertRow(conexao, "DESDIS",
                      {{"FICHA", d.ficha},
                       {"CATEC_STN", d.catecStn ? QVariant(d.catecStn) : QVariant()},
                       {"CATEC", d.catec ? QVariant(d.catec) : QVariant()},
                       {"FUNCAO", d.funcao},
                       {"SUBFUNCAO", d.subfuncao},
                       {"EXTRA", "N"}});
        insertRow(conexao, "RECDIS", {{"FICHA", 1}, {"CODRE", "9999.01.01"}, {"EXTRA", "N"}});
        insertRow(conexao, "RECDIS", {{"FICHA", 2}, {"CODRE", "1112.50.01"}, {"EXTRA", "N"}});

        const auto [contas, itens] = contasDasRegras();
        Query conta(conexao);
        conta.setSql(
            QStringLiteral("INSERT INTO CONPLA_OXB (BALCO, IDENTIFICADOR_SUP_FINAN) VALUES (:B, :I)"));
        int n = 0;
        const auto insereConta = [&](const QString& balco) {
            conta.paramByName(u"B").setText(balco);
            if (n % 3 == 2)
                conta.paramByName(u"I").setNull();
            else
                conta.paramByName(u"I").setText(n % 3 ? QStringLiteral("P") : QStringLiteral("F"));
            conta.execSql();
            ++n;
        };
        for (const QString& c : contas)
            insereConta(c);
        int id = 0;
        const auto stn = [&](int exercicio, int item, const QVariant& balco, const char* tipo = "U",
                             const char* anexo = "RREO05", const QVariant& subtrair = {}) {
            insertRow(conexao, QStringLiteral("STN_SQL"),
                      {{"ID", ++id},
                       {"ANEXO", anexo},
                       {"EXERCICIO", QString::number(exercicio)},
                       {"ITEM", item},
                       {"BALCO", balco},
                       {"TIPO", tipo},
                       {"SUBTRAIR", subtrair}});
        };
        for (const int item : itens) {
            const QString a = QStringLiteral("9%1").arg(item, 3, 10, QLatin1Char('0')) + QStringLiteral("01");
            const QString b = QStringLiteral("9%1").arg(item, 3, 10, QLatin1Char('0')) + QStringLiteral("02");
            insereConta(a);
            insereConta(b);
            for (int ano = 2019; ano <= 2025; ++ano) {
                stn(ano, item, a);
                stn(ano, item, b, "S");
                stn(ano, item, b);
                stn(ano, item, a + QStringLiteral("  "), "S");
                stn(ano, item, QVariant());
                stn(ano, item, *contas.begin());
                stn(ano, item, QStringLiteral("113510801"));
                stn(ano, item, QStringLiteral("113510901"));
                stn(ano, item, QStringLiteral("900000001"));
                stn(ano, item, a, "X");
                stn(ano, item, a, "U", "RGF02");
                stn(ano, item, b, "U", "RREO05", QStringLiteral("S"));
            }
            stn(2018, item, a);
        }
        for (const char* c : {"113510801", "113510901", "900000001"})
            insereConta(QString::fromLatin1(c));
        // Twelve movements an account, each varying every column by its own step.
        conexao.execute(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE B VARCHAR(21); DECLARE N INTEGER = 0; DECLARE K INTEGER; "
            "DECLARE I INTEGER; BEGIN FOR SELECT BALCO FROM CONPLA_OXB ORDER BY BALCO INTO :B DO BEGIN "
            "K = 0; WHILE (K < 12) DO BEGIN I = N * 12 + K; "
            "INSERT INTO CONDIA_OXB (UG, BALCO, DATAE, IE, FONTE_STN, ISF, CDCATEC_STN, CDCATEC, CDFUNCAO, "
            "CDSUBFUNCAO, CODRE, FICHA_DES, FICHA_REC, DEBIT, CREDI) "
            "VALUES (DECODE(MOD(:I, 7), 4, 8, 5, 2, 6, 99, 1), IIF(MOD(:I, 13) = 5, :B || ' ', :B), "
            "DECODE(MOD(:I * 5, 8), 0, DATE '2024-01-01', 1, DATE '2024-06-30', 2, DATE '2024-07-01', "
            "3, DATE '2024-12-31', 4, DATE '2025-01-01', 5, NULL, 6, DATE '2024-03-15', DATE '2024-09-30'), "
            "DECODE(MOD(:I * 3, 10), 0, '3', 1, '5', 2, '33', 3, '34', 4, NULL, 5, '10', 6, '1', 7, '4', "
            "8, '2', '3'), "
            "DECODE(MOD(:I * 7, 7), 0, NULL, 1, '1.500.000', 2, '1.800.000', 3, '2.801.000', 4, '3.802', "
            "5, '1.802.001', '1.500.000'), "
            "DECODE(MOD(:I * 11, 5), 0, NULL, 1, 'F', 2, 'P', 3, 'X', NULL), "
            "DECODE(MOD(:I * 13, 11), 0, '3.3.90.39', 1, NULL, 2, '3.3.91.39', 3, '3.2.90.21', 4, "
            "'4.4.90.51', 5, '4.5.90.66', 6, '9.9.99.99.99', 7, '3.1.91.11', 8, '999999', 9, '4.4.91.51', "
            "'3.1.90.11'), "
            "DECODE(MOD(:I * 17, 4), 0, '3.1.90.11', 1, NULL, 2, '9.9.99.99.99', '3.3.91.30'), "
            "DECODE(MOD(:I * 19, 4), 0, '99', 1, '10', 2, NULL, '99'), "
            "DECODE(MOD(:I * 23, 5), 0, '997', 1, '999', 2, NULL, 3, '997', '122'), "
            "DECODE(MOD(:I * 29, 5), 0, '9990.01', 1, '9999.01', 2, NULL, 3, '1112.50', '9990'), "
            "DECODE(MOD(:I * 31, 7), 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 7, NULL), "
            "DECODE(MOD(:I * 37, 4), 0, 1, 1, 2, 2, 3, NULL), "
            "IIF(MOD(:I * 19, 9) = 0, NULL, CAST(MOD(:I * 37, 100000) AS NUMERIC(18,2)) / 100 + 1), "
            "IIF(MOD(:I * 23, 11) = 0, NULL, CAST(MOD(:I * 41, 100000) AS NUMERIC(18,2)) / 100 + 2)); "
            "K = K + 1; END N = N + 1; END END"));
        // Accounts without their chart row: no line takes their movements.
        conexao.execute(QStringLiteral("DELETE FROM CONPLA_OXB C WHERE MOD((SELECT COUNT(*) FROM CONPLA_OXB "
                                       "D WHERE D.BALCO < C.BALCO), 7) = 3"));
        conexao.commit();
    }

    // The two figures of a line's own statement.
    SaldosLinha doEnunciado(const Anexo6Run& r, int codigo) {
        const auto q = abreConsulta(conexao, TDmMontaAnexo6::GetFiltro(r, codigo, kFamiliaSaldo));
        return {q->fieldByName(u"SALDO_ANT").asFloat(), q->fieldByName(u"SALDO_BIM").asFloat()};
    }

    // Every balance line of `r` both ways; the number of figures that are not 0.
    int comparaLinhas(const Anexo6Run& r) {
        const QList<int> codigos = linhasDeSaldo(r);
        const std::optional<std::map<int, SaldosLinha>> passagem = SaldosDoRazao(conexao, r, codigos);
        const std::string nome =
            std::to_string(r.ano) + (r.ro() ? " RO" : " national") + " bimester " + r.bimestre.toStdString();
        if (!passagem) {
            ADD_FAILURE() << nome << ": no pass";
            return 0;
        }
        // The pass takes every line of the rules.
        EXPECT_EQ(passagem->size(), static_cast<size_t>(codigos.size())) << nome;
        int naoNulos = 0;
        for (const int codigo : codigos) {
            const SaldosLinha esperado = doEnunciado(r, codigo);
            const auto it = passagem->find(codigo);
            if (it == passagem->end())
                continue;
            for (size_t k = 0; k < 2; ++k) {
                EXPECT_EQ(it->second[k], esperado[k]) << nome << " line " << codigo << " column " << k;
                naoNulos += esperado[k] != 0;
            }
        }
        return naoNulos;
    }

    zuvera::test::TestDatabase db;
    Connection conexao{db.params()};
};

TEST_F(RazaoAnexo6, GivesEveryBalanceLineOfEveryRunTheFiguresOfItsOwnStatement) {
    for (const Anexo6Run& r : execucoes()) {
        conexao.execute(QStringLiteral("UPDATE CADCLI SET MEXER = '%1'").arg(r.ano));
        const int naoNulos = comparaLinhas(r);
        // The fixture reaches the lines: on the whole, every line has figures.
        EXPECT_GE(naoNulos, linhasDeSaldo(r).size()) << r.ano << " " << r.uf.toStdString();
    }
}

// The state layout of SP states its debt by its own statements.
TEST_F(RazaoAnexo6, LeavesTheLinesOfSpToTheirOwnStatements) {
    Anexo6Run sp = run(2024, false, "6");
    sp.layout = QStringLiteral("N");
    sp.uf = QStringLiteral("SP");
    EXPECT_FALSE(consultaSaldoRazao(sp, 62));
    const std::optional<std::map<int, SaldosLinha>> passagem = SaldosDoRazao(conexao, sp, {62, 65});
    ASSERT_TRUE(passagem);
    EXPECT_TRUE(passagem->empty());
}

} // namespace
