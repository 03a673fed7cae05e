/*
 * Checks how values become fixed-width text and what is reported when they do not fit. A table of
 * cases drives PreencheCampo, which returns the text and appends findings to a list; the free
 * formatting functions are then called directly, without a list. The record tests build small
 * layouts of their own and go through set and compoe, and the last test gathers cut texts into
 * totals. No state passes from one test to another.
 */
#include "data/erros.h"
#include "submission/text/campos_texto.h"
#include "submission/text/registro_texto.h"

#include <cctype>
#include <cmath>
#include <gtest/gtest.h>
#include <QVariant>
#include <string>

namespace zuvera::texto {
namespace {

// One row of the table: a value, the type and width it is fitted to, and the outcome. The
// description also becomes the test's name, so it must stay unique once blanks and punctuation are
// dropped.
struct CasoCampo {
    const char* descricao;
    TipoCampo tipo;
    int largura;
    QVariant valor;
    QString esperado;
    QString registrado; // the field name logged with code 4, empty when nothing is logged
};

class CampoTest : public ::testing::TestWithParam<CasoCampo> {};

TEST_P(CampoTest, FitsTheValueAndLogsWhatDoesNotFit) {
    const CasoCampo& caso = GetParam();
    const CampoRegistro campo{QStringLiteral("CAMPO"), 1, caso.largura, caso.tipo};
    QList<Achado> achados;
    const QString texto = PreencheCampo(campo, caso.valor, achados);
    EXPECT_EQ(texto, caso.esperado) << caso.descricao;
    // Checked apart from the text so that a wrong width in the table itself also fails; QString
    // counts UTF-16 units, one per column for the characters used here.
    EXPECT_EQ(texto.size(), caso.largura) << caso.descricao;
    if (caso.registrado.isEmpty()) {
        EXPECT_TRUE(achados.isEmpty()) << caso.descricao;
    } else {
        ASSERT_EQ(achados.size(), 1) << caso.descricao;
        EXPECT_EQ(achados.front().campo, caso.registrado) << caso.descricao;
    }
}

const QString kTexto120 = QString(120, u'A');

// Amounts are written in cents, right-aligned with zeros, a minus taking the first column:
// -1234.56 gives the digits 123456, so 14 columns hold the minus, seven zeros and the six digits.
// Too many digits lose their leftmost ones: 12345678901234.56 is 1234567890123456 in cents, of
// which the last 14 are kept, or the last 13 after a minus. Texts and codes are cut on the right
// instead. Either cut leaves a finding, while -0.004 becomes zero, without sign or finding.
INSTANTIATE_TEST_SUITE_P(
    Tipos, CampoTest,
    ::testing::Values(
        CasoCampo{"zero", TipoCampo::Valor, 14, 0.0, QStringLiteral("00000000000000"), {}},
        CasoCampo{"half negative", TipoCampo::Valor, 14, -0.5, QStringLiteral("-0000000000050"), {}},
        CasoCampo{"thousands negative", TipoCampo::Valor, 14, -1234.56, QStringLiteral("-0000000123456"), {}},
        CasoCampo{
            "billions exact", TipoCampo::Valor, 14, 1234567890.12, QStringLiteral("00123456789012"), {}},
        CasoCampo{"hundreds of billions exact",
                  TipoCampo::Valor,
                  14,
                  123456789012.34,
                  QStringLiteral("12345678901234"),
                  {}},
        CasoCampo{
            "tiny negative is zero", TipoCampo::Valor, 14, -0.004, QStringLiteral("00000000000000"), {}},
        CasoCampo{"sixteen digits keep the sign", TipoCampo::Valor, 14, -12345678901234.56,
                  QStringLiteral("-4567890123456"), QStringLiteral("CAMPO")},
        CasoCampo{"sixteen digits positive", TipoCampo::Valor, 14, 12345678901234.56,
                  QStringLiteral("34567890123456"), QStringLiteral("CAMPO")},
        CasoCampo{"money too wide for six", TipoCampo::Valor, 6, 12345.67, QStringLiteral("234567"),
                  QStringLiteral("CAMPO")},
        CasoCampo{"unsigned drops the sign and tells it", TipoCampo::ValorSemSinal, 14, -1234.56,
                  QStringLiteral("00000000123456"), QStringLiteral("CAMPO")},
        CasoCampo{"unsigned below a cent is zero",
                  TipoCampo::ValorSemSinal,
                  14,
                  -0.004,
                  QStringLiteral("00000000000000"),
                  {}},
        CasoCampo{"long text cut and reported", TipoCampo::Texto, 100, kTexto120, QString(100, u'A'),
                  QStringLiteral("CAMPO")},
        CasoCampo{"right-aligned text cut and reported", TipoCampo::TextoDireita, 3, QStringLiteral("ABCD"),
                  QStringLiteral("ABC"), QStringLiteral("CAMPO")},
        CasoCampo{"text that fits once trimmed",
                  TipoCampo::Texto,
                  3,
                  QStringLiteral("  ABC  "),
                  QStringLiteral("ABC"),
                  {}},
        CasoCampo{"byte the code page leaves undefined", TipoCampo::Texto, 5,
                  QStringLiteral("a") + QChar(0x81) + QStringLiteral("b"), QStringLiteral("a b  "),
                  QStringLiteral("CAMPO U+0081")},
        CasoCampo{"apostrophe and line break become blanks",
                  TipoCampo::Texto,
                  16,
                  QStringLiteral(" D'Ávila\r\nSilva "),
                  QStringLiteral("D Ávila  Silva  "),
                  {}},
        CasoCampo{"right-aligned keeps apostrophes",
                  TipoCampo::TextoDireita,
                  10,
                  QStringLiteral(" D'Ávila "),
                  QStringLiteral("   D'Ávila"),
                  {}},
        CasoCampo{"character outside the code page", TipoCampo::Texto, 8, QStringLiteral("a ≤ b"),
                  QStringLiteral("a ? b   "), QStringLiteral("CAMPO U+2264")},
        CasoCampo{"euro and en dash are in the code page",
                  TipoCampo::Texto,
                  5,
                  QStringLiteral("€ – ç"),
                  QStringLiteral("€ – ç"),
                  {}},
        CasoCampo{"code too long", TipoCampo::Codigo, 4, QStringLiteral("12345"), QStringLiteral("1234"),
                  QStringLiteral("CAMPO")},
        CasoCampo{"code that fits", TipoCampo::Codigo, 4, QStringLiteral(" 42 "), QStringLiteral("42  "), {}},
        CasoCampo{
            "number", TipoCampo::Numero, 5, QVariant::fromValue<qlonglong>(42), QStringLiteral("00042"), {}},
        CasoCampo{"number too long", TipoCampo::Numero, 3, QVariant::fromValue<qlonglong>(1234),
                  QStringLiteral("234"), QStringLiteral("CAMPO")},
        CasoCampo{"negative number keeps its sign",
                  TipoCampo::Numero,
                  4,
                  QVariant::fromValue<qlonglong>(-5),
                  QStringLiteral("-005"),
                  {}},
        CasoCampo{"line number",
                  TipoCampo::Sequencia,
                  10,
                  QVariant::fromValue<qlonglong>(12),
                  QStringLiteral("0000000012"),
                  {}},
        CasoCampo{"eleven-digit line number", TipoCampo::Sequencia, 10,
                  QVariant::fromValue<qlonglong>(12345678901), QStringLiteral("2345678901"),
                  QStringLiteral("CAMPO")},
        CasoCampo{"blanks", TipoCampo::Brancos, 3, QVariant(), QStringLiteral("   "), {}},
        CasoCampo{"zeros", TipoCampo::Zeros, 3, QVariant(), QStringLiteral("000"), {}},
        CasoCampo{"unset amount", TipoCampo::Valor, 4, QVariant(), QStringLiteral("0000"), {}}),
    [](const ::testing::TestParamInfo<CasoCampo>& info) {
        // "half negative" -> "HalfNegative"
        std::string nome;
        bool maiuscula = true;
        for (const char* c = info.param.descricao; *c; ++c) {
            // isalnum and toupper take an int that must fit unsigned char; a plain char may be
            // negative. Blanks and hyphens are dropped because GoogleTest names may not hold them.
            if (std::isalnum(static_cast<unsigned char>(*c))) {
                nome += maiuscula ? char(std::toupper(static_cast<unsigned char>(*c))) : *c;
                maiuscula = false;
            } else {
                maiuscula = true;
            }
        }
        return nome;
    });

TEST(FormataValorTest, FitsTheAmountTextAsTheCourtsFilesAlwaysHad) {
    struct Caso {
        QString texto;
        int largura;
        QString esperado;
    };
    // Digits are taken as they stand, so the number of decimals comes from the text: "-1234"
    // without a comma stays -1234, while "-12,34" gives the digits 1234. Blanks, points and the
    // comma are dropped. In 6 columns "12345,67" becomes 1234567 and keeps its last six digits,
    // 234567. An empty text counts as zero.
    const Caso casos[] = {
        {QStringLiteral("-12,34"), 14, QStringLiteral("-0000000001234")},
        {QStringLiteral("12345,67"), 6, QStringLiteral("234567")},
        {QStringLiteral("1.234,56"), 14, QStringLiteral("00000000123456")},
        {QStringLiteral(" -1.234,56 "), 14, QStringLiteral("-0000000123456")},
        {QStringLiteral("0,00"), 14, QStringLiteral("00000000000000")},
        {QStringLiteral("12.345.678.901.234,56"), 14, QStringLiteral("34567890123456")},
        {QStringLiteral("-1234"), 5, QStringLiteral("-1234")},
        {QString(), 14, QStringLiteral("00000000000000")},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(FormataValor(caso.texto, caso.largura), caso.esperado) << caso.texto.toStdString();
}

TEST(CamposTextoTest, FitTextPaddingAndCharacterChecks) {
    // Trimming comes before padding: "Ana D'Arc" is 9 characters, its apostrophe becomes a blank
    // and 3 more blanks reach the 12.
    EXPECT_EQ(FormataTexto(QStringLiteral("  Ana D'Arc  "), 12), QStringLiteral("Ana D Arc   "));
    EXPECT_EQ(FormataTexto(QStringLiteral(" "), 4), QStringLiteral("    "));
    // A text too wide keeps its left end even though it is right-aligned, the opposite of amounts.
    EXPECT_EQ(AlinhaDireita(QStringLiteral("abcdef"), 4), QStringLiteral("abcd"));
    // The first argument is how many zeros to put in front, not the final width: 3 zeros and "7"
    // make four characters. A negative count adds none, so callers may pass a difference that went
    // below zero.
    EXPECT_EQ(CompletaZeros(3, QStringLiteral("7")), QStringLiteral("0007"));
    EXPECT_EQ(CompletaZeros(-1, QStringLiteral("7")), QStringLiteral("7"));
    EXPECT_EQ(NumeroLinha(12), QStringLiteral("0000000012"));
    // Ten digits are a minimum here and an eleventh is kept; cutting to the width is left to the
    // Sequencia field, whose case above keeps the last ten.
    EXPECT_EQ(NumeroLinha(12345678901), QStringLiteral("12345678901"));
    EXPECT_FALSE(TemCaracterInvalido(QStringLiteral(" AZaz09 ")));
    EXPECT_TRUE(TemCaracterInvalido(QStringLiteral("12-3")));
    EXPECT_TRUE(TemCaracterInvalido(QStringLiteral("Ç")));
    EXPECT_EQ(JuntaCaminho(QStringLiteral("/tmp/x"), QStringLiteral("a.txt")),
              QStringLiteral("/tmp/x/a.txt"));
    // A separator is added just when the folder lacks one, and a closing backslash counts as one.
    EXPECT_EQ(JuntaCaminho(QStringLiteral("/tmp/x/"), QStringLiteral("a.txt")),
              QStringLiteral("/tmp/x/a.txt"));
    EXPECT_EQ(JuntaCaminho(QStringLiteral("C:\\x\\"), QStringLiteral("a.txt")),
              QStringLiteral("C:\\x\\a.txt"));
}

TEST(RegistroTest, FillsFieldsByNameAndRefusesAFieldItDoesNotHave) {
    // The widths 2, 6, 8 and 10 add up to the 26 of the record, and each position starts where the
    // field before it ends.
    const TipoRegistro tipo{QStringLiteral("T 2"),
                            QStringLiteral("2"),
                            26,
                            {{QStringLiteral("TIPO"), 1, 2, TipoCampo::Constante, QStringLiteral("2 ")},
                             {QStringLiteral("NOME"), 3, 6, TipoCampo::Texto},
                             {QStringLiteral("VALOR"), 9, 8, TipoCampo::Valor},
                             {QStringLiteral("SEQUENCIA"), 17, 10, TipoCampo::Sequencia}}};
    Registro r(tipo);
    // set returns the record, so calls chain. The constant and the line number are not set here:
    // the first comes from the layout, the second from the argument of compoe.
    r.set(QStringLiteral("NOME"), "Ana").set(QStringLiteral("VALOR"), 12);
    QList<Achado> achados;
    // The four parts are "2 ", "Ana   ", "00001200" for 12 in cents, and "0000000003".
    EXPECT_EQ(r.compoe(3, achados), QStringLiteral("2 Ana   000012000000000003"));
    EXPECT_TRUE(achados.isEmpty());
    // An unknown name, or a C++ type the field cannot take, is a mistake of the calling code and
    // throws std::logic_error, unlike the bad amount in the next test, which throws Erro.
    EXPECT_THROW(r.set(QStringLiteral("CPF"), "1"), std::logic_error);
    EXPECT_THROW(r.set(QStringLiteral("VALOR"), "1,00"), std::logic_error);
    EXPECT_THROW(r.set(QStringLiteral("NOME"), 1.5), std::logic_error);
}

TEST(RegistroTest, RefusesAnAmountThatIsNoNumberNamingItsField) {
    const TipoRegistro tipo{QStringLiteral("T 3"),
                            QStringLiteral("3"),
                            18,
                            {{QStringLiteral("VALOR"), 1, 8, TipoCampo::Valor},
                             {QStringLiteral("SEQUENCIA"), 9, 10, TipoCampo::Sequencia}}};
    // HUGE_VAL stands for infinity; both signs must give the same message, while a NaN gets its
    // own.
    for (const double valor : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        Registro r(tipo);
        try {
            r.set(QStringLiteral("VALOR"), valor);
            ADD_FAILURE() << valor << " was taken";
        } catch (const Erro& e) {
            EXPECT_TRUE(e.mensagem().contains(QStringLiteral("campo VALOR do registro 3")))
                << e.mensagem().toStdString();
            EXPECT_TRUE(e.mensagem().contains(std::isnan(valor) ? QStringLiteral("não é um número")
                                                                : QStringLiteral("é infinito")))
                << e.mensagem().toStdString();
        }
    }
}

TEST(CortesTextoTest, CountsTheRecordsCutPerRecordTypeAndFieldKeepingTheFirst) {
    CortesTexto cortes;
    cortes.anota(QStringLiteral("1"), 2, {QStringLiteral("NOME"), QStringLiteral("primeiro"), true});
    cortes.anota(QStringLiteral("1"), 3, {QStringLiteral("DESCRICAO"), QStringLiteral("outro"), true});
    cortes.anota(QStringLiteral("1"), 4, {QStringLiteral("NOME"), QStringLiteral("segundo"), true});
    cortes.anota(QStringLiteral("2"), 5, {QStringLiteral("NOME"), QStringLiteral("de outro tipo"), true});
    ASSERT_EQ(cortes.cortes().size(), 3);
    const CortesTexto::Corte& nome = cortes.cortes().at(0);
    EXPECT_EQ(nome.rotulo, QStringLiteral("1"));
    EXPECT_EQ(nome.campo, QStringLiteral("NOME"));
    EXPECT_EQ(nome.primeiraSequencia, 2);
    EXPECT_EQ(nome.primeiroValor, QStringLiteral("primeiro"));
    EXPECT_EQ(nome.registros, 2);
    EXPECT_EQ(CortesTexto::descricao(nome), QStringLiteral("NOME, texto cortado em 2 registros"));
    EXPECT_EQ(CortesTexto::descricao(cortes.cortes().at(1)),
              QStringLiteral("DESCRICAO, texto cortado em 1 registro"));
    EXPECT_EQ(cortes.cortes().at(2).rotulo, QStringLiteral("2"));
    cortes.limpa();
    EXPECT_TRUE(cortes.cortes().isEmpty());
}

} // namespace
} // namespace zuvera::texto
