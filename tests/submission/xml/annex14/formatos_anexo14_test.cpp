/*
 * Pins down the free functions that turn values into the annex's XML text and choose its procedure
 * and category codes. They get literal inputs and the results are compared directly, with no
 * database, files or shared state, so the tests can run in any order. One test measures the amount
 * formatter against the general rounding routine over thousands of values; the later ones walk
 * tables of inputs whose special cases show which rule wins over which.
 */
#include "data/formato_br.h"
#include "submission/xml/annex14/formatos_anexo14.h"
#include "submission/xml/annex14/listas_anexo14.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace zuvera::xml::anexo14 {
namespace {

TEST(FormatosAnexo14Test, ValuesTakeTheCourtsForms) {
    EXPECT_EQ(FormataValorXml(-1234.5), QStringLiteral("-1234.50"));
    EXPECT_EQ(FormataValorXml(1500), QStringLiteral("1500.00"));
    EXPECT_EQ(FormataData(QDate(2024, 2, 29)), QStringLiteral("2024-02-29"));
    // An invalid date gives empty text. A null and an empty QString compare equal, so either
    // result passes.
    EXPECT_EQ(FormataData(QDate()), QString());
    EXPECT_EQ(FormataTextoXml(QString(), 100), QString(100, u' '));
    EXPECT_EQ(FormataTextoDireitaXml(QStringLiteral("2011"), 6), QStringLiteral("  2011"));
    // The separators go first, then the last nine digits stay: 1234567890 loses its leading 1. A
    // shorter number is filled with zeros on the left.
    EXPECT_EQ(FormataNumeroXml(QStringLiteral("1.234.567.890"), 9), QStringLiteral("234567890"));
    EXPECT_EQ(FormataNumeroXml(QStringLiteral("12"), 9), QStringLiteral("000000012"));
    EXPECT_EQ(FormataCodigo(QStringLiteral("7"), 4), QStringLiteral("0007"));
    EXPECT_EQ(FormataCodigo(QStringLiteral("30"), 5), QStringLiteral("00030"));
    // One letter empties the whole code, whereas NumeroEntrada below returns text with letters
    // unchanged.
    EXPECT_EQ(FormataCodigo(QStringLiteral("A1"), 4), QString());
    EXPECT_EQ(NumeroEntrada(QStringLiteral(" 0045 ")), QStringLiteral("45"));
    EXPECT_EQ(NumeroEntrada(QStringLiteral("2024/12A")), QStringLiteral("2024/12A"));
}

// Amounts of whole cents take a shorter way to their text: it must be the
// text of the general rounding, for every sign, size and fraction, and values
// between cents still round as before.
TEST(FormatosAnexo14Test, AmountsOfWholeCentsAreWrittenAsTheRoundingWritesThem) {
    std::vector<double> valores = {0.0,         -0.0,       0.01,         -0.01,        0.1,
                                   0.5,         1.05,       -1.05,        19.99,        100.0,
                                   -100.1,      1234567.89, 1e11,         -1e11 - 0.07, 999999999999.99,
                                   1e12 + 0.01, 0.005,      1.005,        -2.675,       0.125,
                                   1e15,        123.456,    std::nan(""), INFINITY};
    // From -1000.00 up to 999.85. The step of 37 shares no factor with 100, so the amounts pass
    // through every possible pair of cents.
    for (qint64 c = -100000; c <= 100000; c += 37)
        valores.push_back(double(c) / 100);
    // The cents grow about sevenfold (1, 10, 73, 514 and so on) and stop below 10^14, which covers
    // amounts of up to twelve whole digits in few steps.
    for (qint64 c = 1; c < 100000000000000; c = c * 7 + 3)
        valores.push_back(double(c) / 100);
    // Texts are compared, not numbers, so NaN can be checked like the rest.
    for (const double v : valores)
        EXPECT_EQ(FormataValorXml(v), br::fixedText(v, 2)) << v;
}

TEST(FormatosAnexo14Test, ProcedureCodeTakesTheFirstWordThenTheKindAndThePriceRegister) {
    struct Caso {
        const char* licit;
        const char* tpem;
        const char* carona;
        const char* codigo;
    };
    // An "S" in the third column gives 34 even with "AD" or with no procedure name. Without it,
    // "AD" turns the 1 of a CONCORRÊNCIA into 39.
    const Caso casos[] = {
        {"PREGÃO ELETRÔNICO", "OR", "N", "7"},
        {"Concorrência pública", "OR", "", "1"},
        {"LICITAÇÃO", "GL", "", "1"},
        {"tomada de preços", "OR", "", "2"},
        {"CONVITE", "OR", "", "3"},
        {"CONCURSO", "OR", "", "4"},
        {"LEILÃO", "OR", "", "5"},
        {"PREGÃO PRESENCIAL", "OR", "", "6"},
        {"INEXIGIBILIDADE", "OR", "", "37"},
        {"DISPENSA DE LICITAÇÃO", "OR", "", "1"}, // "LICITA" comes first
        {"DISPENSA", "OR", "", "36"},
        {"OUTROS", "OR", "", "42"},
        {"COMPRA DIRETA", "OR", "", "0"},
        {"CONCORRÊNCIA", "AD", "", "39"},
        {"PREGÃO ELETRÔNICO", "AD", "S", "34"},
        {"", "OR", "S", "34"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CodigoProcedimento(QString::fromUtf8(c.licit), QString::fromUtf8(c.tpem),
                                     QString::fromUtf8(c.carona)),
                  QString::fromUtf8(c.codigo))
            << c.licit << " " << c.tpem << " " << c.carona;
}

TEST(FormatosAnexo14Test, TheAnnex38ReceiptIsAskedAfterTheSeventhOfAugust2016BelowCode38) {
    struct Caso {
        QDate data;
        int codigo;
        bool falta;
    };
    // The date limit is exclusive: on 7 August code 36 needs nothing, one day later it does. Codes
    // 39 and 42 stay exempt on both days.
    const Caso casos[] = {
        {QDate(2016, 8, 7), 36, false}, {QDate(2016, 8, 7), 0, false},  {QDate(2016, 8, 7), 39, false},
        {QDate(2016, 8, 7), 42, false}, {QDate(2016, 8, 8), 36, true},  {QDate(2016, 8, 8), 0, true},
        {QDate(2016, 8, 8), 39, false}, {QDate(2016, 8, 8), 42, false}, {QDate(2016, 8, 8), 37, true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(FaltaReciboAnexo38(QString(), c.data, c.codigo), c.falta)
            << c.data.toString().toStdString() << " " << c.codigo;
    // A receipt that is already filled in settles the question, although this date and code would
    // otherwise ask for one.
    EXPECT_FALSE(FaltaReciboAnexo38(QStringLiteral("123"), QDate(2024, 1, 2), 0));
}

TEST(FormatosAnexo14Test, ContractCategory) {
    struct Caso {
        const char* fundLegal;
        const char* categoria;
        const char* codigo;
    };
    // The first row shows the legal ground overriding category 1. Otherwise 0 becomes 5, an empty
    // or 5 becomes 9, and blanks around the digit are ignored.
    const Caso casos[] = {
        {"OUTRO NÃO APLICÁVEL", "1", "9"},
        {"", "0", "5"},
        {"", "1", "1"},
        {"", "4", "4"},
        {"", "5", "9"},
        {"", "", "9"},
        {"LEI 8666", " 2 ", "2"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CategoriaContrato(QString::fromUtf8(c.fundLegal), QString::fromUtf8(c.categoria)),
                  QString::fromUtf8(c.codigo));
}

} // namespace
} // namespace zuvera::xml::anexo14
