#include "fiscal/annex_store.h"
#include "fiscal/rreo/anexo1/regras.h"
#include "fiscal/rreo/anexo1/rreo_anexo1.h"
#include "fiscal/support/annex_fixture.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <cmath>
#include <gtest/gtest.h>
#include <QRegularExpression>
#include <QSet>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rreo;
using namespace zuvera::fiscal::rreo::anexo1;
using zuvera::dataset::Connection;
using zuvera::test::insertRow;

namespace {

// The LIKE patterns a condition text tests after `campo`, each made into
// values that meet it: `_` filled by each of `digitos`, `%` by `resto`.
QStringList valoresDosPadroes(const QString& texto, const QString& campo, const QString& resto,
                              const QString& digitos = QStringLiteral("39")) {
    QStringList valores;
    const QRegularExpression padrao(QRegularExpression::escape(campo) +
                                        QStringLiteral(R"(\s+(?:NOT\s+)?(?:LIKE|=)\s+'([^']*)')"),
                                    QRegularExpression::CaseInsensitiveOption);
    for (auto it = padrao.globalMatch(texto); it.hasNext();) {
        const QString p = it.next().captured(1);
        for (const QChar d : digitos) {
            QString v = p;
            v.replace(u'_', d);
            valores.append(v.endsWith(u'%') ? v.chopped(1) + resto : v);
        }
    }
    valores.removeDuplicates();
    return valores;
}

class Anexo1PorTabela : public ::testing::TestWithParam<int> {
protected:
    zuvera::test::TestDatabase db;
    Connection conexao{zuvera::test::embeddedParams(db.path())};
    zuvera::test::fiscal::RegistroAnexo registro;
    int m_n = 0;

    // A value of its own for every row, so that a row counted twice or
    // missed changes a sum.
    double valor() {
        ++m_n;
        return 100 * m_n + 0.01 * (m_n % 97);
    }

    // The dates a movement can fall on: in January, on the first and the
    // last day of each bimester, a day after it, and none.
    static QList<QVariant> datas(int ano) {
        QList<QVariant> d = {QDate(ano, 1, 15), QVariant()};
        for (const int b : {3, 6}) {
            const ParametrosPeriodo p = ParametrosPeriodo::doBimestre(ano, b);
            d << QDate(ano, 2 * b - 1, 1) << p.dataFim << p.dataFim.addDays(1);
        }
        return d;
    }

    // Revenue records for every pattern of every line (national and RO),
    // some extra-budgetary or without a budget; deduction records of some
    // with their budgeted deductions (one pair twice, one without a
    // record), changes and collections on every date, a deduction's own
    // and those of another record.
    void receitas(int ano) {
        QStringList codigos;
        for (const char* uf : {"SC", "RO"}) {
            Anexo1Run r;
            r.ano = ano;
            r.uf = QString::fromLatin1(uf);
            r.layout = uf == QByteArray("SC") ? QStringLiteral("S") : QStringLiteral("N");
            for (const auto& [codigo, regra] : regrasReceita(r))
                codigos += valoresDosPadroes(condicaoReceita(regra), QStringLiteral("Y.CODRE"),
                                             QStringLiteral("1.00.0.1"), QStringLiteral("3"));
        }
        codigos.removeDuplicates();
        const QList<QVariant> dias = datas(ano);
        int ficha = 0;
        QList<int> deduziveis;
        QHash<int, QString> codigoDaFicha;
        // Each code on an ordinary record with collections at the end of
        // both bimesters, and on one extra-budgetary, without a budget or
        // ordinary too.
        for (const QString& codigo : std::as_const(codigos)) {
            for (const int tipo : {0, 1 + ficha % 3}) {
                ++ficha;
                codigoDaFicha.insert(ficha, codigo);
                insertRow(conexao, "RECDIS",
                          {{"FICHA", ficha},
                           {"CODRE", codigo},
                           {"EXTRA", tipo == 1 ? "S" : "N"},
                           {"TOTOR", tipo == 2 ? QVariant() : QVariant(valor())}});
                if (ficha % 3 == 0)
                    deduziveis.append(ficha);
                const QVariant dia = dias.at(ficha % dias.size());
                const QVariant outro = dias.at((ficha + 3) % dias.size());
                insertRow(conexao, "RECALP", {{"FICHA", ficha}, {"DTLAN", dia}, {"VALOR", valor()}});
                insertRow(conexao, "RECEIT",
                          {{"NLANC", ++m_n}, {"FICHA", ficha}, {"DTLAN", dia}, {"VAREC", valor()}});
                insertRow(conexao, "RECEIT",
                          {{"NLANC", ++m_n}, {"FICHA", ficha}, {"DTLAN", outro}, {"VAREC", -valor()}});
                if (tipo == 0)
                    for (const QDate fim : {QDate(ano, 6, 30), QDate(ano, 12, 31)})
                        insertRow(conexao, "RECEIT",
                                  {{"NLANC", ++m_n}, {"FICHA", ficha}, {"DTLAN", fim}, {"VAREC", valor()}});
            }
        }
        const int registros = ficha;
        for (const int deduzida : std::as_const(deduziveis)) {
            const QString codigo = codigoDaFicha.value(deduzida);
            const QString deducao = u'9' + codigo.mid(1);
            const int f = ++ficha;
            insertRow(conexao, "RECDIS",
                      {{"FICHA", f}, {"CODRE", deducao}, {"EXTRA", f % 7 == 2 ? "S" : "N"}, {"TOTOR", 0.0}});
            insertRow(conexao, "RECORC_DEDUCOES",
                      {{"FICHA", deduzida},
                       {"CODRE", codigo},
                       {"CODRE_REF", deducao},
                       {"VALOR", f % 5 == 1 ? QVariant() : QVariant(-valor())}});
            if (f % 4 == 0)
                insertRow(
                    conexao, "RECORC_DEDUCOES",
                    {{"FICHA", deduzida}, {"CODRE", codigo}, {"CODRE_REF", deducao}, {"VALOR", -valor()}});
            // A deducted record the table does not hold.
            if (f % 9 == 0)
                insertRow(conexao, "RECORC_DEDUCOES",
                          {{"FICHA", 99999}, {"CODRE", codigo}, {"CODRE_REF", deducao}, {"VALOR", -valor()}});
            const int outra = 1 + (deduzida + 5) % registros;
            for (const int deduz : {deduzida, deduzida, outra}) {
                const QVariant dia = dias.at((f + deduz + m_n) % dias.size());
                insertRow(conexao, "RECALP",
                          {{"FICHA", f}, {"DTLAN", dia}, {"VALOR", -valor()}, {"FICHA_DEDUZ", deduz}});
                insertRow(conexao, "RECEIT",
                          {{"NLANC", ++m_n},
                           {"FICHA", f},
                           {"DTLAN", dia},
                           {"VAREC", -valor()},
                           {"FICHADEDUZ", deduz}});
            }
        }
    }

    // Allotments of every class pattern of the expense lines with each
    // subfunction and programme the lines test (classified by CATEC_STN or,
    // without it, by CATEC; some extra-budgetary or without appropriation),
    // credit changes on every date, and commitments of the allotment's
    // class, of another and of none, kind RD and referring to one, with
    // liquidations and payments on every date.
    void despesas(int ano) {
        QString texto;
        for (const char* uf : {"SC", "RO"}) {
            Anexo1Run r;
            r.ano = ano;
            r.uf = QString::fromLatin1(uf);
            r.layout = uf == QByteArray("SC") ? QStringLiteral("S") : QStringLiteral("N");
            for (const auto& [codigo, condicao] : condicoesDespesa(r))
                texto += condicao + u' ';
        }
        const QStringList classes =
            valoresDosPadroes(texto, QStringLiteral("Y.CATEC_STN"), QStringLiteral("39.00"));
        QStringList subfuncoes = valoresDosPadroes(texto, QStringLiteral("D.SUBFUNCAO"), QString());
        subfuncoes << QStringLiteral("122");
        const QStringList programas =
            valoresDosPadroes(texto, QStringLiteral("D.CFPRO"), QStringLiteral(".0001")) +
            QStringList{QStringLiteral("04.122.0001")};
        const QList<QVariant> dias = datas(ano);
        int ficha = 0;
        qint64 pkemp = 0;
        qint64 ultimoRd = 0;
        for (qsizetype c = 0; c < classes.size(); ++c) {
            // The debt classes with every subfunction, the others with one.
            const QString& classe = classes.at(c);
            const bool divida = classe.startsWith(u"4.6");
            for (qsizetype s = divida ? 0 : c % subfuncoes.size(); s < subfuncoes.size(); ++s) {
                // An ordinary allotment, and one classified by CATEC alone,
                // without appropriation or extra-budgetary.
                for (const int tipo : {0, 1 + ficha % 3}) {
                    ++ficha;
                    insertRow(conexao, "DESDIS",
                              {{"FICHA", ficha},
                               {"CATEC_STN", tipo == 1 ? QVariant() : QVariant(classe)},
                               {"CATEC", classe},
                               {"DOTAC", tipo == 2 ? QVariant() : QVariant(valor())},
                               {"EXTRA", tipo == 3 ? "S" : "N"},
                               {"SUBFUNCAO", subfuncoes.at(s)},
                               {"CFPRO", programas.at(ficha % programas.size())}});
                    insertRow(
                        conexao, "DESALD",
                        {{"FICHA", ficha}, {"DTLAN", dias.at(ficha % dias.size())}, {"VALOR", valor()}});
                    insertRow(conexao, "DESALD",
                              {{"FICHA", ficha},
                               {"DTLAN", dias.at((ficha + 2) % dias.size())},
                               {"VALOR", -valor()}});
                    const QList<QVariant> deEmpenho = {classe + QStringLiteral(".01"),
                                                       classes.at((c + 1) % classes.size()), QVariant()};
                    for (qsizetype e = 0; e < deEmpenho.size(); ++e) {
                        const qint64 pk = ++pkemp;
                        // Some of kind RD, some referring to the last of those, some
                        // to an ordinary one.
                        const bool rd = pk % 19 == 4;
                        const qint64 referida = pk % 7 == 3 ? ultimoRd : pk % 7 == 5 ? pk - 1 : 0;
                        if (rd)
                            ultimoRd = pk;
                        insertRow(conexao, "DESPES",
                                  {{"PKEMP", pk},
                                   {"FICHA", ficha},
                                   {"DATAE", dias.at((pk + e) % dias.size())},
                                   {"VADEM", valor()},
                                   {"CATEC_STN", deEmpenho.at(e)},
                                   {"TPEM", rd            ? QVariant("RD")
                                            : pk % 5 == 0 ? QVariant()
                                                          : QVariant("OR")},
                                   {"PKEMPA", referida ? QVariant(referida) : QVariant()}});
                        for (int k = 0; k < 2; ++k) {
                            insertRow(conexao, "VIEWLIQ",
                                      {{"PKEMP", pk},
                                       {"DATAE", dias.at((pk + k + 1) % dias.size())},
                                       {"VADEM", valor()}});
                            insertRow(conexao, "RATEIO_PAGAMENTO",
                                      {{"PKEMP", pk},
                                       {"DTLAN", dias.at((pk + 2 * k + 3) % dias.size())},
                                       {"VALOR", valor()}});
                        }
                    }
                }
                if (!divida)
                    break;
            }
        }
        // A commitment of an allotment the table does not hold.
        insertRow(conexao, "DESPES",
                  {{"PKEMP", ++pkemp},
                   {"FICHA", 99999},
                   {"DATAE", QDate(ano, 1, 15)},
                   {"VADEM", valor()},
                   {"CATEC_STN", classes.first()}});
    }
};

// Every queried line of the national and RO layouts (and RS's 2022 line)
// gets, from the passes per table, the figures of its own statement, for
// every layout year and for a bimester before the sixth and the sixth
// (which adds the commitments still to liquidate), and each of them has
// figures that are not 0.
TEST_P(Anexo1PorTabela, GivesEveryLineTheFiguresOfItsOwnStatement) {
    const int ano = GetParam();
    conexao.startTransaction();
    receitas(ano);
    despesas(ano);
    conexao.commit();
    QList<std::pair<const char*, const char*>> formas = {{"SC", "S"}, {"RO", "N"}};
    if (ano == 2022)
        formas.append(std::pair("RS", "S"));
    zuvera::test::fiscal::insereCliente(conexao, ano, "SC");
    int comparadas = 0;
    for (const auto& [uf, layout] : formas) {
        conexao.execute(QStringLiteral("UPDATE CADCLI SET EST = '%1'").arg(QString::fromLatin1(uf)));
        for (const int bimestre : {3, 6}) {
            ParametrosPeriodo p = ParametrosPeriodo::doBimestre(ano, bimestre);
            p.dataIni = QDate(ano, 2 * bimestre - 1, 1);
            p.layoutStn = QString::fromLatin1(layout);
            TDM_RREO_ANEXO1 modulo(conexao, p, registro.contexto());
            ASSERT_TRUE(modulo.CALCULA_ANEXO1(false, true)) << modulo.mensagem().toStdString();
            Anexo1Run r;
            r.ano = ano;
            r.uf = QString::fromLatin1(uf);
            r.layout = p.layoutStn;
            r.bimestre = QString::number(bimestre);
            r.dataIni = p.dataIni;
            r.dataFim = p.dataFim;
            r.temReceitaIntra = modulo.TEM_RECEITA_INTRA();
            r.temDespesaIntra = modulo.TEM_DESPESA_INTRA();
            ASSERT_TRUE(r.temReceitaIntra && r.temDespesaIntra);
            const AnnexRows& linhas = modulo.cdsGeral();
            QSet<QString> secoes;
            for (const AnnexRows::Row& row : linhas.rows()) {
                if (row.filtro() != kFiltroSql)
                    continue;
                const QString secao = row.campos.value(QStringLiteral("TIPO_RELATORIO")).toString();
                const bool receita = secao.startsWith(u"RECEITA");
                secoes.insert(secao);
                const auto q =
                    abreConsulta(conexao, TdmMontaAnexo1::GetFiltro(r, row.codigo(),
                                                                    receita ? kTipoReceita : kTipoDespesa));
                using Colunas = QList<std::pair<const char*, const char*>>;
                Colunas colunas = receita ? Colunas{{"DOT_INICIAL", "VLPREVISTO"},
                                                    {"DOT_ATUAL", "VLATUALIZADO"},
                                                    {"PERIODO", "VLPERIODO"},
                                                    {"ACUMULADA", "VLACUMULADO"}}
                                          : Colunas{{"DOT_INICIAL", "DOT_INICIAL"},
                                                    {"DOT_ATUAL", "DOT_ATUAL"},
                                                    {"DEMP_BIM", "DEMP_BIM"},
                                                    {"DEMP_ACUMULADA", "DEMP_ACUMULADA"},
                                                    {"DLIQ_BIM", "DLIQ_BIM"},
                                                    {"DLIQ_ACUMULADA", "DLIQ_ACUMULADA"},
                                                    {"DPAG_ACUMULADA", "DPAG_ACUMULADA"}};
                if (!receita && bimestre == 6)
                    colunas.append(std::pair("RP_NAO_PROCESSADO", "NPROCESSADA"));
                int naoZero = 0;
                for (const auto& [coluna, daConsulta] : colunas) {
                    const double v = linhas.value(row, QString::fromLatin1(coluna));
                    // Cells the balancing routines clear afterwards.
                    if (std::isnan(v))
                        continue;
                    EXPECT_EQ(v, valorAnexo(q->fieldByName(QString::fromLatin1(daConsulta)).asFloat(), 1))
                        << ano << uf << " bimester " << bimestre << " line " << row.codigo() << " " << coluna;
                    ++comparadas;
                    naoZero += v != 0;
                }
                EXPECT_GT(naoZero, 0)
                    << ano << uf << " bimester " << bimestre << " line " << row.codigo() << " has only zeros";
            }
            EXPECT_EQ(secoes.size(), 4u);
        }
    }
    EXPECT_GT(comparadas, 1000);
}

INSTANTIATE_TEST_SUITE_P(LayoutYears, Anexo1PorTabela, ::testing::Range(2019, 2026));

// The revenue codes are tested out of SQL: each text and pattern is tested
// as the engine's LIKE tests a revenue code, blanks and wildcards included.
TEST(Anexo1Padroes, TestACodeAsTheEnginesLikeDoes) {
    zuvera::test::TestDatabase db;
    Connection conexao{zuvera::test::embeddedParams(db.path())};
    const QStringList textos = {QString(),
                                QStringLiteral(""),
                                QStringLiteral("1"),
                                QStringLiteral("111"),
                                QStringLiteral("1112.50.0.1"),
                                QStringLiteral("111 "),
                                QStringLiteral(" 111"),
                                QStringLiteral("2211.00.0.2"),
                                QStringLiteral("9111.01"),
                                QStringLiteral("-1"),
                                QStringLiteral("a%b_c"),
                                QStringLiteral("2111.02.1.1")};
    const QStringList padroes = {
        QStringLiteral("111%"),  QStringLiteral("111"),      QStringLiteral("%"),
        QStringLiteral(""),      QStringLiteral("_"),        QStringLiteral("1_1%"),
        QStringLiteral("%1"),    QStringLiteral("%.0%.2%"),  QStringLiteral("221_.__._.2%"),
        QStringLiteral("%%1%%"), QStringLiteral("111 %"),    QStringLiteral("a%b_c"),
        QStringLiteral("-1%"),   QStringLiteral("2111.02%"), QStringLiteral("9%")};
    zuvera::dataset::Query q(conexao);
    q.setSql(QStringLiteral("SELECT CASE WHEN CAST(:T AS VARCHAR(30)) LIKE CAST(:P AS VARCHAR(30)) THEN 1 "
                            "ELSE 0 END AS SIM FROM RDB$DATABASE"));
    int verdadeiros = 0;
    for (const QString& t : textos)
        for (const QString& p : padroes) {
            q.close();
            t.isNull() ? q.paramByName(u"T").setNull() : q.paramByName(u"T").setText(t);
            q.paramByName(u"P").setText(p);
            q.open();
            const bool engine = q.fieldByName(u"SIM").asInteger() == 1;
            EXPECT_EQ(passa({{p}, {}}, t), engine)
                << '"' << t.toStdString() << "\" LIKE \"" << p.toStdString();
            verdadeiros += engine;
        }
    EXPECT_GT(verdadeiros, 20);
    // Excluded patterns win over selected ones.
    EXPECT_FALSE(
        passa({{QStringLiteral("211%")}, {QStringLiteral("2111.02%")}}, QStringLiteral("2111.02.1")));
    EXPECT_TRUE(passa({{QStringLiteral("211%")}, {QStringLiteral("2111.02%")}}, QStringLiteral("2111.03.1")));
}

// The expense lines' conditions of every layout year, national and RO, are
// all read in the program, so that the engine never tests them group by
// group; a condition of another form leaves them to the statements.
TEST(Anexo1Execucao, ReadsTheExpenseConditionsOfEveryLayoutYear) {
    zuvera::test::TestDatabase db;
    Connection conexao{zuvera::test::embeddedParams(db.path())};
    for (int ano = 2019; ano <= 2025; ++ano)
        for (const auto& [uf, layout] : {std::pair("SC", "S"), std::pair("RO", "N")}) {
            Anexo1Run r;
            r.ano = ano;
            r.uf = QString::fromLatin1(uf);
            r.layout = QString::fromLatin1(layout);
            r.bimestre = QStringLiteral("6");
            r.dataIni = QDate(ano, 11, 1);
            r.dataFim = QDate(ano, 12, 31);
            const std::map<int, QString> condicoes = condicoesDespesa(r);
            ASSERT_GT(condicoes.size(), 15u);
            EXPECT_TRUE(somaDespesas(conexao, condicoes, r.dataIni, r.dataFim).has_value()) << ano << uf;
        }
    for (const char* outra : {"Y.CATEC_STN LIKE '3.1%' AND D.FONTE_STN BETWEEN '1' AND '2'", "Y.TPEM = 'OR'",
                              "X.CFPRO LIKE '1%'"})
        EXPECT_FALSE(
            somaDespesas(conexao, {{82, QString::fromLatin1(outra)}}, QDate(2024, 1, 1), QDate(2024, 12, 31))
                .has_value())
            << outra;
}

} // namespace
