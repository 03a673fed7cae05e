#include "fiscal/rreo/anexo3/rreo_anexo3.h"
#include "fiscal/support/annex_fixture.h"
#include "platform/dataset/connection.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <gtest/gtest.h>
#include <QDate>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rreo;
using zuvera::dataset::Connection;
using zuvera::test::insertRow;
namespace fixture = zuvera::test::fiscal;

namespace {

// Line 24, "Outras Receitas Correntes", takes the capital revenue codes of
// the categories 2___.__._.2 to .8 only with the codes up to 2021. One
// account of each kind, each with a budget, a collection and a deduction.
struct Conta {
    int ficha;
    const char* codre;
    int fichaDeducao;
    const char* codreDeducao;
    bool capital;
};
const Conta kContas[] = {
    {1, "1990.01.1.1", 11, "9190.01.1.1", false},
    {2, "2421.01.1.2", 12, "9421.01.1.2", true},
    {3, "2213.00.1.5", 13, "9213.00.1.5", true},
};

// Amounts of each account: budget, collection, deduction, in the current
// exercise (collected in March) and in the previous one (in September).
struct Valores {
    double orcado, arrecadado, deduzido;
};
const Valores kAtual[] = {{12000, 1000.00, -10.00}, {2400, 200.00, -2.00}, {360, 30.00, -0.30}};
const Valores kAnterior[] = {{11000, 400.00, -4.00}, {2200, 50.00, -0.50}, {330, 7.00, -0.07}};

void exercicio(Connection& c, int ano, const Valores (&valores)[3], int mes) {
    fixture::insereCliente(c, ano);
    int lancamento = 0;
    for (int i = 0; i < 3; ++i) {
        const Conta& conta = kContas[i];
        insertRow(c, "RECDIS",
                  {{"FICHA", conta.ficha},
                   {"CODRE", conta.codre},
                   {"EXTRA", "N"},
                   {"TOTOR", valores[i].orcado},
                   {"EMPRESA", 1}});
        insertRow(c, "RECDIS",
                  {{"FICHA", conta.fichaDeducao},
                   {"CODRE", conta.codreDeducao},
                   {"EXTRA", "N"},
                   {"TOTOR", 0},
                   {"EMPRESA", 1}});
        insertRow(c, "RECEIT",
                  {{"NLANC", ++lancamento},
                   {"FICHA", conta.ficha},
                   {"DTLAN", QDate(ano, mes, 10)},
                   {"VAREC", valores[i].arrecadado}});
        insertRow(c, "RECEIT",
                  {{"NLANC", ++lancamento},
                   {"FICHA", conta.fichaDeducao},
                   {"DTLAN", QDate(ano, mes, 20)},
                   {"VAREC", valores[i].deduzido},
                   {"FICHADEDUZ", conta.ficha}});
    }
}

// The net amount and the budget that line 24 takes of an exercise.
Valores linha24(const Valores (&valores)[3], bool comCapital) {
    Valores soma{0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        if (kContas[i].capital && !comCapital)
            continue;
        soma.orcado += valores[i].orcado;
        soma.arrecadado += valores[i].arrecadado + valores[i].deduzido;
    }
    return soma;
}

struct Caso {
    int ano;
    const char* mes;
    const char* anoReferencia; // the previous exercise's December from its own database
    bool capitalAtual;         // the run's first pass counts the capital codes
    bool capitalAnterior;      // the pass over the previous exercise does
};

class Anexo3OutrasReceitas : public ::testing::TestWithParam<Caso> {};

TEST_P(Anexo3OutrasReceitas, CountsTheCapitalCodesOnlyWithTheCodesUpTo2021) {
    const Caso caso = GetParam();
    zuvera::test::TestDatabase db(QStringLiteral("MUVO%1.FDB").arg(caso.ano));
    const QString anteriorPath = db.addDatabase(QStringLiteral("MUVO%1.FDB").arg(caso.ano - 1));
    {
        Connection atual(db.params()), anterior(zuvera::test::embeddedParams(anteriorPath));
        exercicio(atual, caso.ano, kAtual, 3);
        exercicio(anterior, caso.ano - 1, kAnterior, 9);
    }
    fixture::RegistroAnexo registro;
    TDM_RREO_ANEXO3 m(db.params(), zuvera::test::embeddedParams(anteriorPath),
                      ParametrosPeriodo{.periodo = QString::fromLatin1(caso.mes)}, registro.contexto());
    const QString anoReferencia = QString::fromLatin1(caso.anoReferencia);
    ASSERT_TRUE(m.CALCULA_ANEXO3(false, anoReferencia)) << m.mensagem().toStdString();

    // Work out the twelve months, the total and the budget of line 24.
    const int mes = QString::fromLatin1(caso.mes).toInt();
    std::map<QString, double> esperado;
    for (int n = 1; n <= 12; ++n)
        esperado[QStringLiteral("MES%1").arg(n)] = 0;
    if (anoReferencia.isEmpty()) {
        const Valores atual = linha24(kAtual, caso.capitalAtual);
        esperado[QStringLiteral("MES%1").arg(12 - (mes - 3))] = atual.arrecadado;
        esperado[QStringLiteral("DOT_ATUAL")] = atual.orcado;
        if (mes < 12) // September of the previous exercise
            esperado[QStringLiteral("MES%1").arg(9 - mes)] =
                linha24(kAnterior, caso.capitalAnterior).arrecadado;
    } else {
        const Valores anterior = linha24(kAnterior, caso.capitalAtual);
        esperado[QStringLiteral("MES9")] = anterior.arrecadado;
        esperado[QStringLiteral("DOT_ATUAL")] = anterior.orcado;
    }
    double total = 0;
    for (int n = 1; n <= 12; ++n)
        total += esperado[QStringLiteral("MES%1").arg(n)];
    esperado[QStringLiteral("TOTAL")] = total;

    Connection leitura(db.params());
    const auto linhas = fixture::linhasGravadas(
        leitura, QStringLiteral("SELECT * FROM ANEXO_RREO_03 WHERE MES = :MES AND ANO = :ANO"),
        {{QStringLiteral("MES"), QString::fromLatin1(caso.mes)},
         {QStringLiteral("ANO"), anoReferencia.isEmpty() ? QString::number(caso.ano) : anoReferencia}});
    // Nothing else feeds the revenue total and the net current revenue lines.
    for (int codigo : {24, 1, 29, 31, 33}) {
        ASSERT_TRUE(linhas.count(codigo)) << codigo;
        for (const auto& [coluna, valor] : esperado)
            EXPECT_NEAR(linhas.at(codigo).value(coluna).toDouble(), valor, 0.001)
                << "line " << codigo << " " << coluna.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    PorGeracao, Anexo3OutrasReceitas,
    ::testing::Values(Caso{2021, "12", "", true, false}, Caso{2022, "12", "", false, false},
                      Caso{2022, "06", "", false, true}, Caso{2022, "12", "2021", true, false},
                      Caso{2023, "06", "", false, false}, Caso{2024, "12", "", false, false}),
    [](const ::testing::TestParamInfo<Caso>& info) {
        return QStringLiteral("Ano%1Mes%2%3")
            .arg(info.param.ano)
            .arg(QString::fromLatin1(info.param.mes))
            .arg(*info.param.anoReferencia ? QStringLiteral("Anterior") : QString())
            .toStdString();
    });

} // namespace
