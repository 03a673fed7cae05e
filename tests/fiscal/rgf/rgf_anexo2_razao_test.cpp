#include "fiscal/annex_store.h"
#include "fiscal/rgf/anexo2/monta_anexo_rgf2.h"
#include "fiscal/rgf/anexo2/saldos_razao.h"
#include "fiscal/support/annex_fixture.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <gtest/gtest.h>
#include <QRegularExpression>
#include <set>
#include <tuple>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rgf;
using zuvera::dataset::Connection;
using zuvera::dataset::Query;
using zuvera::test::insertRow;

namespace {

Anexo2Run run(int ano, const QString& quadrimestre, const QString& semestral, bool sp) {
    const bool s = semestral == u"S";
    return {ano,
            sp ? QStringLiteral("N") : QStringLiteral("S"),
            sp ? QStringLiteral("SP") : QStringLiteral("SC"),
            quadrimestre,
            semestral,
            s ? QStringLiteral("06") : QStringLiteral("04"),
            quadrimestre == u"2" ? (s ? QStringLiteral("12") : QStringLiteral("08")) : QString()};
}

// Every run the rules know: each layout year, each kind of period, the
// national rules and those of SP.
std::vector<Anexo2Run> execucoes() {
    std::vector<Anexo2Run> r;
    for (int ano = 2019; ano <= 2025; ++ano)
        for (const bool sp : {false, true})
            for (const auto& [q, s] : {std::pair{"1", "N"}, {"2", "N"}, {"3", "N"}, {"1", "S"}, {"2", "S"}})
                r.push_back(run(ano, QString::fromLatin1(q), QString::fromLatin1(s), sp));
    return r;
}

QList<int> linhasDoRazao(const Anexo2Run& r) {
    QList<int> codigos;
    for (const LinhaAnexo2& l : TDmMontaAnexoRgf2::linhas(r))
        if (l.linha.filtro == kFiltroSql)
            codigos.append(l.linha.codigo);
    return codigos;
}

// An account that each LIKE pattern of the rules' conditions selects (or
// leaves out), and the item codes of the national rules.
std::pair<std::set<QString>, std::set<int>> contasDasRegras() {
    static const QRegularExpression padrao(QStringLiteral("P\\.BALCO (?:NOT )?LIKE '([^']*)'"));
    std::set<QString> contas;
    std::set<int> itens;
    for (const Anexo2Run& r : execucoes())
        for (const int codigo : linhasDoRazao(r)) {
            const std::optional<ConsultaRazao> c = TDmMontaAnexoRgf2::Consulta(r, codigo);
            if (!c)
                continue;
            if (c->item)
                itens.insert(c->item);
            for (const auto& coluna : c->colunas)
                for (const QString& condicao : coluna.value_or(QStringList()))
                    for (auto it = padrao.globalMatch(condicao); it.hasNext();) {
                        QString conta = it.next().captured(1);
                        conta.replace(u'_', u'1');
                        contas.insert(QString(conta).replace(QStringLiteral("%"), QStringLiteral("0101")));
                        contas.insert(QString(conta).remove(u'%'));
                    }
        }
    return {contas, itens};
}

// The ledger of the comparison: six movements on every account, their
// entity, closing mark, date, source, surplus mark, class and amounts varied
// so that each condition of the lines splits them (entities of the pension
// scheme, of no kind and missing; months either side of each period's end
// and no date; sources of the scheme and none; amounts missing); one
// account in seven without its chart row; and STN_SQL items of every
// exercise whose accounts are listed twice, with trailing blanks, without
// an account, and rows of another kind, annex or exercise.
class RazaoAnexo2 : public ::testing::Test {
protected:
    void SetUp() override {
        // One transaction for the fixture: a commit a row would cost most of the test.
        conexao.startTransaction();
        zuvera::test::fiscal::insereCliente(conexao, 2024, QStringLiteral("SC"));
        insertRow(conexao, "TABEMPRESA", {{"EMPRESA", 2}, {"NOME", "CÂMARA"}});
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
                             const char* anexo = "RGF02", const QVariant& subtrair = {}) {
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
                stn(ano, item, QStringLiteral("900000001"));
                stn(ano, item, a, "X");
                stn(ano, item, a, "U", "RREO05");
                stn(ano, item, b, "U", "RGF02", QStringLiteral("S"));
            }
            stn(2018, item, a);
        }
        insereConta(QStringLiteral("900000001"));
        // Six movements an account, each varying every column by its own step.
        conexao.execute(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE B VARCHAR(21); DECLARE N INTEGER = 0; DECLARE K INTEGER; "
            "DECLARE I INTEGER; BEGIN FOR SELECT BALCO FROM CONPLA_OXB ORDER BY BALCO INTO :B DO BEGIN "
            "K = 0; WHILE (K < 6) DO BEGIN I = N * 6 + K; "
            "INSERT INTO CONDIA_OXB (UG, BALCO, DATAE, IE, FONTE_STN, ISF, CDCATEC_STN, CDCATEC, DEBIT, "
            "CREDI) "
            "VALUES (DECODE(MOD(:I, 7), 4, 8, 5, 2, 6, 99, 1), :B, "
            "DECODE(MOD(:I * 5, 10), 0, DATE '2024-01-01', 1, DATE '2024-04-30', 2, DATE '2024-05-01', "
            "3, DATE '2024-06-30', 4, DATE '2024-07-01', 5, DATE '2024-08-31', 6, DATE '2024-09-01', "
            "7, DATE '2024-12-31', 8, NULL, DATE '2024-03-15'), "
            "DECODE(MOD(:I * 3, 8), 0, '3', 1, '5', 2, '33', 3, '34', 4, NULL, 5, '10', 6, '1', '5'), "
            "DECODE(MOD(:I * 7, 6), 0, NULL, 1, '1.500.000', 2, '1.800.000', 3, '2.801.000', 4, '3.802', "
            "'1.500.000'), "
            "DECODE(MOD(:I * 11, 5), 0, NULL, 1, 'F', 2, 'P', 3, 'X', NULL), "
            "DECODE(MOD(:I * 13, 7), 0, '3.3.90.39', 1, NULL, 2, '3.3.91.39', 3, '3.2.90.21', 4, "
            "'4.4.90.51', "
            "5, '4.5.90.66', '3.1.90.11'), "
            "DECODE(MOD(:I * 17, 3), 0, '3.1.90.11', 1, NULL, '3.3.91.30'), "
            "IIF(MOD(:I * 19, 9) = 0, NULL, CAST(MOD(:I * 37, 100000) AS NUMERIC(18,2)) / 100 + 1), "
            "IIF(MOD(:I * 23, 11) = 0, NULL, CAST(MOD(:I * 41, 100000) AS NUMERIC(18,2)) / 100 + 2)); "
            "K = K + 1; END N = N + 1; END END"));
        // Accounts without their chart row: the national lines leave their movements out.
        conexao.execute(QStringLiteral("DELETE FROM CONPLA_OXB C WHERE MOD((SELECT COUNT(*) FROM CONPLA_OXB "
                                       "D WHERE D.BALCO < C.BALCO), 7) = "
                                       "3"));
        conexao.commit();
    }

    // The four figures of a line's own statement.
    SaldosLinha doEnunciado(const Anexo2Run& r, int codigo) {
        const auto q = abreConsulta(conexao, TDmMontaAnexoRgf2::GetFiltro(r, codigo));
        return {q->fieldByName(u"SALDO_ANT").asFloat(), q->fieldByName(u"SALDO_QUADRIMESTRE_1").asFloat(),
                q->fieldByName(u"SALDO_QUADRIMESTRE_2").asFloat(),
                q->fieldByName(u"SALDO_QUADRIMESTRE_3").asFloat()};
    }

    // Every line of `r` both ways; the number of figures that are not 0.
    int comparaLinhas(const Anexo2Run& r) {
        const QList<int> codigos = linhasDoRazao(r);
        const std::optional<std::map<int, SaldosLinha>> passagem = SaldosDoRazao(conexao, r, codigos);
        const std::string nome = std::to_string(r.ano) + (r.layout == u"S" ? " national " : " SP ") +
                                 r.QUADRIMESTRE.toStdString() + r.SEMESTRAL.toStdString();
        if (!passagem) {
            ADD_FAILURE() << nome << ": no pass";
            return 0;
        }
        EXPECT_EQ(passagem->size(), static_cast<size_t>(codigos.size())) << nome;
        int naoNulos = 0;
        for (const int codigo : codigos) {
            const SaldosLinha esperado = doEnunciado(r, codigo);
            const auto it = passagem->find(codigo);
            if (it == passagem->end())
                continue;
            for (size_t k = 0; k < 4; ++k) {
                EXPECT_EQ(it->second[k], esperado[k]) << nome << " line " << codigo << " column " << k;
                naoNulos += esperado[k] != 0;
            }
        }
        return naoNulos;
    }

    zuvera::test::TestDatabase db;
    Connection conexao{db.params()};
};

TEST_F(RazaoAnexo2, GivesEveryLineOfEveryRunTheFiguresOfItsOwnStatement) {
    for (const Anexo2Run& r : execucoes()) {
        conexao.execute(QStringLiteral("UPDATE CADCLI SET MEXER = '%1'").arg(r.ano));
        const int naoNulos = comparaLinhas(r);
        // The fixture reaches the lines: on the whole, every line has figures.
        EXPECT_GE(naoNulos, linhasDoRazao(r).size()) << r.ano << " " << r.layout.toStdString();
    }
}

// A direct line's statement sums its balance once per client row, an item
// line's once per item row of the client's exercise: two client rows.
TEST_F(RazaoAnexo2, CountsADirectLineOncePerClientRow) {
    insertRow(conexao, "CADCLI", {{"EMPRESA", 2}, {"MEXER", "2024"}, {"EST", "SC"}});
    for (const bool sp : {false, true})
        EXPECT_GT(comparaLinhas(run(2024, QStringLiteral("3"), QStringLiteral("N"), sp)), 0);
}

} // namespace
