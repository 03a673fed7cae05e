#include "fiscal/annex_store.h"
#include "fiscal/rreo/anexo8/despesa_por_ficha.h"
#include "fiscal/rreo/anexo8/rreo_anexo8.h"
#include "fiscal/support/annex_fixture.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <gtest/gtest.h>
#include <set>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rreo;
using zuvera::dataset::Connection;
using zuvera::test::insertRow;

namespace {

struct Layout {
    int ano;
    const char* layout;
    const char* uf;
    size_t linhasComValor; // how many lines the fixture gives figures at least
};

std::ostream& operator<<(std::ostream& os, const Layout& l) {
    return os << l.ano << l.layout << l.uf;
}

constexpr int kFundeb = 5; // the entity that manages the fund

// Every expense-template line of the layouts from 2023 computed both ways:
// its own statement, and with every other such line from one pass per
// table. The sheets mix functions, resources, complements, elements (the
// commitment's own differing from its sheet's, missing, with a trailing
// blank), education stages, entities and extra-budgetary sheets; the
// movements fall on either side of the end date, some on no sheet.
class Anexo8PorFicha : public ::testing::TestWithParam<Layout> {
protected:
    zuvera::test::TestDatabase db;
    Connection conexao{db.params()};
    zuvera::test::fiscal::RegistroAnexo registro;

    // The sheets are numbered `passo` apart from `primeira` on.
    void exercicio(int ano, const QString& uf, int primeira = 1, int passo = 1) {
        zuvera::test::fiscal::insereCliente(conexao, ano, uf);
        insertRow(conexao, "TABEMPRESA",
                  {{"EMPRESA", kFundeb}, {"NOME", "FUNDO MUNICIPAL DO FUNDEB"}, {"TIPO", 3}});
        const QList<QVariant> funcoes = {
            "12.361.0001", "12.365.0002", "12.366.0001", "12.367.0001", "12.122.0001",
            "12.781.0001", "12.362.0001", "12.364.0001", "12.363.0001", "12.306.0001",
            "28.843.0001", "12.368.0001", "10.301.0001", "12.785.0001", {}};
        const QList<QVariant> fontes = {
            "1.540.0000", "1.541.0000", "1.542.0000", "1.543.0000", "1.500.0000", "1.502.0000", "1.718.0000",
            "1.550.0000", "2.540.0000", "1.112.0000", "1.001.0000", "1.111.0000", "1.120.0000", {}};
        const QList<QVariant> complementos = {"1070", "1001", {}, "1111"};
        const QList<QVariant> elementos = {"3.1.90.11.00", "3.1.90.01.00", "3.3.90.39.00", "4.4.90.51.00",
                                           "3.3.50.43.00", "3.1.71.70.00", "3.3.71.70.00", "4.4.50.42.00",
                                           "3.1.90.91.09", "3.1.90.04.00", "4.6.90.71.00", "3.2.90.21.00",
                                           "3.1.90.94.03", "3.1.91.13.10", "3.1.90.08.00", "4.5.50.61.00"};
        const QList<QVariant> etapas = {"CR", "PE", "EF", "EM", "ES", "EP", {}};
        const QList<QVariant> msc = {"ED", "N", {}};
        const auto de = [](const QList<QVariant>& l, int i) { return l.at(i % l.size()); };
        qint64 pk = 1;
        for (int n = 1; n <= 180; ++n) {
            const int ficha = primeira + (n - 1) * passo;
            const QVariant elemento = de(elementos, n * 7);
            const bool stn = n % 5 != 0; // else the element is in CATEC only
            insertRow(conexao, "DESDIS",
                      {{"FICHA", ficha},
                       {"CFPRO", de(funcoes, n)},
                       {"FONTE_STN", de(fontes, n * 3)},
                       {"COMPFR_STN", de(complementos, n / 2)},
                       {"CATEC_STN", stn ? elemento : QVariant()},
                       {"CATEC", stn ? QVariant("9.9.99.99.99") : elemento},
                       {"TIPO_MUVO", de(etapas, n / 3)},
                       {"TIPO_MSC", de(msc, n / 4)},
                       {"EMPRESA", n % 4 == 0 ? kFundeb : 1},
                       {"DOTAC", n % 17 == 0 ? QVariant() : QVariant(1000.0 + n + 0.37 * n)},
                       {"EXTRA", n % 13 == 0 ? "S" : "N"}});
            insertRow(conexao, "DESALD",
                      {{"FICHA", ficha}, {"DTLAN", QDate(ano, 3, 1 + n % 28)}, {"VALOR", 10.5 * n}});
            insertRow(conexao, "DESALD",
                      {{"FICHA", ficha}, {"DTLAN", QDate(ano, 9, 1 + n % 28)}, {"VALOR", -1.25}});
            for (int e = 0; e < 3; ++e) {
                // The commitment's own element: its sheet's, another one,
                // or its sheet's with a trailing blank.
                QVariant proprio = e == 0   ? elemento
                                   : e == 1 ? de(elementos, n + 3)
                                            : QVariant(elemento.toString() + u' ');
                const bool proprioStn = (n + e) % 4 != 0;
                const QDate dia = QDate(ano, 1 + (n * 5 + e * 4) % 12, 1 + n % 28);
                const double valor = e == 2 && n % 3 == 0 ? -(5.0 + n) : 100.0 * e + n + 0.01 * n;
                insertRow(conexao, "DESPES",
                          {{"PKEMP", pk},
                           {"FICHA", ficha},
                           {"CATEC_STN", proprioStn ? proprio : QVariant()},
                           {"CATEC", proprioStn ? QVariant() : proprio},
                           {"DATAE", dia},
                           {"VADEM", valor},
                           {"TPEM", "OR"}});
                insertRow(conexao, "VIEWLIQ",
                          {{"PKEMP", pk}, {"NUMSUB", 1}, {"DATAE", dia.addDays(20)}, {"VADEM", valor / 2}});
                insertRow(conexao, "RATEIO_PAGAMENTO",
                          {{"ID", int(pk)}, {"PKEMP", pk}, {"DTLAN", dia.addDays(40)}, {"VALOR", valor / 4}});
                ++pk;
            }
        }
        // Movements of no sheet.
        insertRow(conexao, "DESPES",
                  {{"PKEMP", pk},
                   {"FICHA", 999},
                   {"CATEC_STN", "3.1.90.11.00"},
                   {"DATAE", QDate(ano, 2, 1)},
                   {"VADEM", 77.0}});
        insertRow(conexao, "VIEWLIQ",
                  {{"PKEMP", pk}, {"NUMSUB", 1}, {"DATAE", QDate(ano, 2, 1)}, {"VADEM", 7.0}});
        insertRow(conexao, "DESALD", {{"FICHA", 999}, {"DTLAN", QDate(ano, 2, 1)}, {"VALOR", 5.0}});
    }
    // Every expense line of the layout and every consortium line, their
    // figures from one batch against their own statements'.
    void comparaComAsProprias(const Layout& l) {
        int comparadas = 0;
        std::set<int> comValor;
        for (const int bimestre : {2, 6}) {
            ParametrosPeriodo p = ParametrosPeriodo::doBimestre(l.ano, bimestre);
            p.layoutStn = QString::fromLatin1(l.layout);
            // The run set up as a computation sets it up, and the layout's rows.
            TDM_RREO_ANEXO8 modulo(db.params(), p, {}, registro.contexto());
            modulo.RETORNA_ENSINO(0, p.dataFim, QString());
            const Anexo8Run& run = modulo.run();
            ASSERT_NE(run.conexao, nullptr);
            AnnexRows linhas = TDmMontaAnexo8::novasLinhas();
            TDmMontaAnexo8::MONTA_LINHAS(run, linhas);

            // Every expense line of the layout and every consortium line, each
            // statement once, in one batch.
            std::vector<std::pair<int, FiltroAnexo8>> filtros;
            std::set<QString> vistas;
            const auto inclui = [&](int codigo, int tipo) {
                FiltroAnexo8 f = TDmMontaAnexo8::GetFiltro(run, codigo, tipo);
                if (f.porFicha && vistas.insert(f.consulta.sql).second)
                    filtros.emplace_back(codigo, std::move(f));
            };
            for (const AnnexRows::Row& row : linhas.rows())
                if (row.filtro() == kFiltroSql)
                    inclui(row.codigo(), 2);
            for (int codigo = 108; codigo <= 135; ++codigo)
                inclui(codigo, 7);
            ASSERT_GT(filtros.size(), 30u) << l;
            std::vector<CondicoesPorFicha> condicoes;
            for (const auto& [codigo, f] : filtros)
                condicoes.push_back(*f.porFicha);
            const bool sexto = bimestre == 6;
            anexo8::DespesaPorFicha despesas(*run.conexao, run.dataFim);
            const auto valores = despesas.calcula(condicoes, sexto);
            ASSERT_EQ(valores.size(), filtros.size());

            QStringList colunas = {"DOT_INICIAL", "DOT_ATUAL", "DEMP_ACUMULADA", "DLIQ_ACUMULADA",
                                   "DPAG_ACUMULADA"};
            if (sexto)
                colunas << "NPROCESSADA";
            for (size_t i = 0; i < filtros.size(); ++i) {
                const auto q = abreConsulta(*run.conexao, filtros[i].second.consulta);
                ASSERT_EQ(valores[i].size(), size_t(colunas.size()));
                for (const QString& c : colunas) {
                    const auto& f = q->fieldByName(c);
                    const double esperado = f.isNull() ? 0 : f.asFloat();
                    EXPECT_EQ(valores[i].at(c), esperado) << l << " bimester " << bimestre << " line "
                                                          << filtros[i].first << " " << c.toStdString();
                    ++comparadas;
                    if (esperado != 0)
                        comValor.insert(filtros[i].first);
                }
            }
        }
        EXPECT_GT(comparadas, 300) << l;
        // The fixture gives figures to most lines, not zeros alone.
        EXPECT_GE(comValor.size(), l.linhasComValor) << l;
    }
};

TEST_P(Anexo8PorFicha, GivesEveryLineTheFiguresOfItsOwnStatement) {
    const Layout l = GetParam();
    exercicio(l.ano, QString::fromLatin1(l.uf));
    comparaComAsProprias(l);
}

INSTANTIATE_TEST_SUITE_P(Layouts, Anexo8PorFicha,
                         ::testing::Values(Layout{2023, "S", "SC", 26}, Layout{2024, "S", "SC", 26},
                                           Layout{2025, "S", "SC", 26}, Layout{2023, "N", "GO", 16},
                                           Layout{2025, "N", "GO", 16}));

// The sheets numbered far apart, below zero and over more numbers than
// one pass over the commitments maps at once.
class Anexo8PorFichaEspalhadas : public Anexo8PorFicha {};

TEST_P(Anexo8PorFichaEspalhadas, GivesEveryLineTheFiguresOfItsOwnStatement) {
    const Layout l = GetParam();
    exercicio(l.ano, QString::fromLatin1(l.uf), -60000, 701);
    comparaComAsProprias(l);
}

INSTANTIATE_TEST_SUITE_P(Layouts, Anexo8PorFichaEspalhadas,
                         ::testing::Values(Layout{2024, "S", "SC", 26}, Layout{2023, "N", "GO", 16}));

} // namespace
