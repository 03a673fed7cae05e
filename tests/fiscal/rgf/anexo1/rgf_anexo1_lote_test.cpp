#include "fiscal/rgf/anexo1/consultas.h"
#include "fiscal/rgf/anexo1/lote.h"
#include "fiscal/rgf/anexo1/monta_anexo_rgf1.h"
#include "platform/dataset/connection.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <map>
#include <optional>
#include <QRegularExpression>
#include <QSet>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rgf;
using zuvera::dataset::Connection;
using zuvera::test::insertRow;

namespace {

// A run of the annex as the module sets it up, for an exercise, a layout
// of a state, an entity kind and a reference month.
AnexoRgf1Run run(Connection& c, int ano, const char* layout, const char* uf, const char* tipo, int mes) {
    AnexoRgf1Run r;
    r.ano = ano;
    r.layout = QString::fromLatin1(layout);
    r.uf = QString::fromLatin1(uf);
    r.mes = QStringLiteral("%1").arg(mes, 2, 10, QChar(u'0'));
    r.tipoEntidade = QString::fromLatin1(tipo);
    r.tipoUG = r.tipoEntidade == u"UG" ? QStringLiteral("8") : QString();
    r.entidade = r.tipoEntidade == u"UG" ? QStringLiteral("8") : QString();
    r.mesesAnoAnterior = QStringLiteral("%1").arg(mes + 1, 2, 10, QChar(u'0'));
    r.anoRestos = mes == 12 ? ano : ano - 1;
    r.filtroExtra = mes == 12 ? QStringLiteral("N") : QStringLiteral("S");
    if (r.tipoEntidade == u"E")
        r.filtroEmpresa =
            QStringLiteral("AND C.EMPRESA not in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 2) ");
    else if (r.tipoEntidade == u"L")
        r.filtroEmpresa =
            QStringLiteral("AND C.EMPRESA in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 2) ");
    else if (r.tipoEntidade == u"UG")
        r.filtroEmpresa = QStringLiteral("AND C.EMPRESA = :ENTIDADE ");
    r.filtroEmpresaBkp = r.filtroEmpresa;
    r.conexao = &c;
    r.conexaoAnterior = &c;
    return r;
}

// The values that meet the quoted patterns of the statements: `_` made 9,
// a trailing `%` made ".01", so that each class and source the rules name
// has rows.
QStringList valoresDosPadroes(const QStringList& textos) {
    QSet<QString> vistos;
    QStringList valores;
    static const QRegularExpression literal(QStringLiteral(R"('([0-9_][0-9_.%]*)')"));
    for (const QString& t : textos)
        for (auto it = literal.globalMatch(t); it.hasNext();) {
            QString v = it.next().captured(1);
            v.replace(u'_', u'9');
            if (v.endsWith(u'%'))
                v = v.chopped(1) + QStringLiteral(".01");
            v.remove(u'%');
            if (v.size() <= 20 && !vistos.contains(v)) {
                vistos.insert(v);
                valores.append(v);
            }
        }
    return valores;
}

// The months and "RE" row of a statement, null kept apart from 0, each
// value as the annex reads it (a double).
using Lidos = std::map<QString, std::optional<double>>;

Lidos comoNumeros(const PorMes& p) {
    Lidos r;
    for (auto it = p.cbegin(); it != p.cend(); ++it)
        r[it.key()] = it->isNull() ? std::nullopt : std::optional<double>(it->toDouble());
    return r;
}

std::optional<Lidos> lidos(const std::function<PorMes()>& le) {
    try {
        return comoNumeros(le());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

class Rgf1Lote : public ::testing::TestWithParam<int> {
protected:
    zuvera::test::TestDatabase db;
    Connection c{zuvera::test::embeddedParams(db.path())};
    qint64 m_pkemp = 0;
    int m_n = 0;

    // A value of its own for every row, so that a row counted twice or
    // missed changes a sum.
    double valor() {
        ++m_n;
        return 100 * m_n + 0.01 * (m_n % 97);
    }

    // The entities: 1 the executive, 2 the chamber, 8 a unit of kind 8, 4
    // an indirect entity.
    void entidades() {
        for (const auto& [empresa, tipo] : {std::pair(1, 1), {2, 2}, {8, 8}, {4, 4}})
            insertRow(c, "TABEMPRESA", {{"EMPRESA", empresa}, {"NOME", "ENTIDADE"}, {"TIPO", tipo}});
    }

    // For each class value, commitments of the exercise and of the year
    // before on budget lines of every entity, with settlements in several
    // months of both years; sources, EXTRA flags and settlement-period
    // dates vary from row to row.
    void movimentos(int ano, const QStringList& valores) {
        const int empresas[] = {1, 2, 8, 4};
        int ficha = 0;
        for (int i = 0; i < valores.size(); ++i) {
            const QString& classe = valores.at(i);
            for (int k = 0; k < 1 + i % 2; ++k) {
                ++ficha;
                const QString fonte = valores.at((i * 7 + k * 3 + 1) % valores.size());
                insertRow(c, "DESDIS",
                          {{"FICHA", ficha},
                           {"EMPRESA", empresas[(i + k) % 4]},
                           {"FONTE_STN", fonte},
                           {"COMPFR_STN", fonte.left(4)},
                           {"CATEC", classe},
                           {"CATEC_STN", classe},
                           {"EXTRA", (i + k) % 5 == 4 ? "S" : "N"}});
                for (const int exercicio : {ano, ano - 1}) {
                    const qint64 pkemp = ++m_pkemp;
                    const QVariant apuracao =
                        m_pkemp % 3 == 0 ? QVariant() : QVariant(QDate(ano - 1, 1 + int(m_pkemp % 12), 1));
                    insertRow(c, "DESPES",
                              {{"PKEMP", pkemp},
                               {"FICHA", ficha},
                               {"VADEM", valor() * 10},
                               {"DATAE", QDate(exercicio, 1 + int(m_pkemp % 12), 5)},
                               {"CATEC", classe},
                               {"CATEC_STN", classe},
                               {"FONTE_STN", fonte},
                               {"COMPFR_STN", fonte.left(4)},
                               {"DT_APURACAO", apuracao}});
                    const QDate liquidacao = pkemp % 3 == 0   ? QDate(ano, 12, 31)
                                             : pkemp % 3 == 1 ? QDate(ano, 1 + int(pkemp % 5), 10)
                                                              : QDate(ano - 1, 4 + int(pkemp % 9), 20);
                    insertRow(c, "VIEWLIQ", {{"PKEMP", pkemp}, {"VADEM", valor()}, {"DATAE", liquidacao}});
                }
            }
        }
        // A settlement without its commitment, and one of a commitment
        // without its budget line.
        insertRow(c, "VIEWLIQ", {{"PKEMP", 999999}, {"VADEM", 1}, {"DATAE", QDate(ano, 2, 1)}});
        insertRow(c, "DESPES",
                  {{"PKEMP", 999998}, {"FICHA", 999999}, {"VADEM", 5}, {"DATAE", QDate(ano, 2, 1)}});
        insertRow(c, "VIEWLIQ", {{"PKEMP", 999998}, {"VADEM", 2}, {"DATAE", QDate(ano, 2, 2)}});
    }
};

// Every queried line of every layout of the exercise, national and of each
// state, for every entity kind, in a month before December and in
// December, both passes: the lines read together get exactly the months and
// "RE" row of their own statements (blank amounts being read as none), or
// the same refusal.
TEST_P(Rgf1Lote, GivesEveryLineTheRowsOfItsOwnStatement) {
    const int ano = GetParam();
    struct Forma {
        const char* layout;
        const char* uf;
    };
    const Forma formas[] = {{"S", "SC"}, {"N", "SP"}, {"SP/N", "SP"}, {"N", "RO"}, {"N", "MA"},
                            {"N", "PI"}, {"N", "TO"}, {"N", "GO"},    {"N", "MG"}, {"N", "RS"}};
    struct Passada {
        AnexoRgf1Run run;
        QList<DeclaracaoRgf1> atuais, anteriores;
    };
    QList<Passada> passadas;
    QStringList textos;
    // Every entity kind in both months for the national layout; for the
    // states' each kind in one of them.
    const std::pair<const char*, int> todos[] = {{"C", 4}, {"C", 12}, {"E", 4},  {"E", 12},
                                                 {"L", 4}, {"L", 12}, {"UG", 4}, {"UG", 12}};
    const std::pair<const char*, int> alternados[] = {{"C", 12}, {"E", 4}, {"L", 12}, {"UG", 4}};
    for (const Forma& f : formas)
        for (const auto& [tipo, mes] : f.layout == QLatin1String("S")
                                           ? QList(std::begin(todos), std::end(todos))
                                           : QList(std::begin(alternados), std::end(alternados))) {
            Passada p{run(c, ano, f.layout, f.uf, tipo, mes), {}, {}};
            if (!TdmMontaAnexoRgf1::disponivel(p.run))
                continue;
            for (const LinhaRgf1& l : TdmMontaAnexoRgf1::SetLinhasRelatorio(p.run)) {
                if (l.linha.filtro != kFiltroSql)
                    continue;
                const int codigo = l.linha.codigo;
                p.run.descricaoLinha = l.linha.descricao;
                p.atuais.append(
                    TdmMontaAnexoRgf1::GetFiltro(p.run, codigo, true, QStringLiteral("<="), p.run.mes));
                if (mes < 12)
                    p.anteriores.append(TdmMontaAnexoRgf1::GetFiltro(
                        p.run, codigo, false, QStringLiteral(">="), p.run.mesesAnoAnterior));
            }
            for (const auto* lista : {&p.atuais, &p.anteriores})
                for (const DeclaracaoRgf1& d : *lista)
                    textos.append(d.sql);
            passadas.append(p);
        }
    c.startTransaction();
    entidades();
    movimentos(ano, valoresDosPadroes(textos));
    c.commit();

    int comparadas = 0, juntas = 0, comValores = 0;
    // One transaction for every comparison, so that a statement the passes
    // share is prepared once, not once per pass.
    c.startTransaction();
    for (const Passada& p : passadas)
        for (const auto* lista : {&p.atuais, &p.anteriores}) {
            LoteLiquidacoes lote;
            lote.prepara(c, *lista);
            juntas += int(lote.lidas());
            for (const DeclaracaoRgf1& d : *lista) {
                const auto proprio = lidos([&] { return semBrancos(lePorMes(c, d)); });
                const auto doLote = lidos([&] { return lote.porMes(c, d); });
                EXPECT_EQ(doLote, proprio)
                    << ano << ' ' << p.run.layout.toStdString() << p.run.uf.toStdString() << ' '
                    << p.run.tipoEntidade.toStdString() << ' ' << p.run.mes.toStdString() << '\n'
                    << d.sql.toStdString();
                ++comparadas;
                if (proprio && std::any_of(proprio->cbegin(), proprio->cend(),
                                           [](const auto& v) { return v.second.value_or(0) != 0; }))
                    ++comValores;
            }
        }
    c.rollback();
    // The lines read together are most of them, and most have figures.
    EXPECT_GT(juntas, comparadas / 2) << juntas << " of " << comparadas;
    EXPECT_GT(comValores, comparadas / 2) << comValores << " of " << comparadas;
}

INSTANTIATE_TEST_SUITE_P(LayoutYears, Rgf1Lote, ::testing::Range(2019, 2026));

// The engine's equality ignores trailing blanks and a LIKE does not: a
// commitment's class and a budget line's source that differ only in a
// trailing blank stay apart through both steps of the pass, so that a
// pattern without a wildcard picks only its own rows.
// Budget lines and commitments whose source and class differ only in a
// trailing blank, each with one settlement in March.
void brancos(Connection& c) {
    insertRow(c, "TABEMPRESA", {{"EMPRESA", 1}, {"NOME", "ENTIDADE"}, {"TIPO", 1}});
    qint64 pkemp = 0;
    for (const char* fonte : {"1.500", "1.500 "})
        for (const char* classe : {"3.1.90.11", "3.1.90.11 "}) {
            ++pkemp;
            insertRow(
                c, "DESDIS",
                {{"FICHA", pkemp}, {"EMPRESA", 1}, {"FONTE_STN", fonte}, {"CATEC", classe}, {"EXTRA", "N"}});
            insertRow(c, "DESPES",
                      {{"PKEMP", pkemp},
                       {"FICHA", pkemp},
                       {"VADEM", 1000.0 * double(pkemp)},
                       {"DATAE", QDate(2024, 3, 1)},
                       {"CATEC", classe}});
            insertRow(c, "VIEWLIQ",
                      {{"PKEMP", pkemp}, {"VADEM", 10.0 * double(pkemp)}, {"DATAE", QDate(2024, 3, 9)}});
        }
}

// The conditions read together, each against its own statement.
void comparaComOsProprios(Connection& c, std::initializer_list<const char*> condicoes) {
    const AnexoRgf1Run r = run(c, 2024, "S", "SC", "C", 12);
    QList<DeclaracaoRgf1> declaracoes;
    for (const char* condicao : condicoes)
        declaracoes.append(declaracao(
            r, PartesLiquidacoes{forma(2024), QString::fromLatin1(condicao), QStringLiteral("<="), {}, {}},
            QStringLiteral("12")));
    LoteLiquidacoes lote;
    lote.prepara(c, declaracoes);
    EXPECT_EQ(lote.lidas(), declaracoes.size());
    for (const DeclaracaoRgf1& d : declaracoes) {
        const auto proprio = lidos([&] { return semBrancos(lePorMes(c, d)); });
        ASSERT_TRUE(proprio) << d.sql.toStdString();
        EXPECT_EQ(proprio->size(), 2u) << "a month and the unpaid row: " << d.sql.toStdString();
        EXPECT_EQ(lidos([&] { return lote.porMes(c, d); }), proprio) << d.sql.toStdString();
    }
}

// The engine's equality ignores trailing blanks and a LIKE does not: a
// commitment's class and a budget line's source that differ only in a
// trailing blank stay apart through both steps of the pass, so that a
// pattern without a wildcard picks only its own rows.
TEST(Rgf1LoteBrancos, KeepsTextsThatDifferOnlyInTrailingBlanksApart) {
    zuvera::test::TestDatabase db;
    Connection c{zuvera::test::embeddedParams(db.path())};
    brancos(c);
    comparaComOsProprios(c, {" AND (B.CATEC LIKE '3.1.90.11') ", " AND (B.CATEC NOT LIKE '3.1.90.11') ",
                             " AND (C.FONTE_STN LIKE '1.500') ", " AND (C.FONTE_STN NOT LIKE '1.500') "});
}

// The texts are grouped together only where no test can tell their blanks
// apart: a pattern whose '%' follows a blank or a '_', a COALESCE of the
// columns, a column inside an expression still keep them apart; patterns
// ending in a character and then '%', and comparisons, fold them.
TEST(Rgf1LoteBrancos, FoldsTrailingBlanksOnlyWhereNoTestTellsThemApart) {
    zuvera::test::TestDatabase db;
    Connection c{zuvera::test::embeddedParams(db.path())};
    brancos(c);
    comparaComOsProprios(c, {" AND (COALESCE(B.CATEC_STN, B.CATEC) LIKE '3.1.90.11_%') ",
                             " AND (COALESCE(B.CATEC_STN, B.CATEC) NOT LIKE '3.1.90.11_%') ",
                             " AND (C.FONTE_STN LIKE '1.500 %') ", " AND (C.FONTE_STN LIKE '1.50%') ",
                             " AND (B.CATEC || 'X' LIKE '3.1.90.11 X%') ",
                             " AND (C.FONTE_STN = '1.500' AND B.CATEC LIKE '3.1.90.11') ",
                             " AND (TRIM(C.FONTE_STN) || B.CATEC LIKE '1.5003.1.90.11 %') "});
}

} // namespace
