/*
 * These tests fix the exact output of the general text, number, date, file and dialog helpers,
 * down to padding, cuts and blanks. Tables or single calls compare each result with a literal, so
 * a change of one character shows. Neighbouring helpers differ on purpose in the cases: some cut a
 * long text and others return it whole, some trim and others do not. The file test works in a
 * temporary folder, and the message test puts a recorder in place before a box is asked for.
 */
#include "data/funcoes.h"
#include "platform/ui/dialog_recorder.h"
#include "zuvera_version.h"

#include <cmath>
#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

using namespace zuvera;

namespace {

// Lets the tables hold plain pointers to UTF-16 literals, so accented letters do not depend on an
// 8-bit encoding.
QString u16(const char16_t* text) {
    return QString::fromUtf16(text);
}

} // namespace

// The digit kinds keep digits alone. "I" and "N" fill with zeros on the left, and a long one keeps
// its first digits: 123456 in five places is 12345. "NDIR" fills on the right, so 1.234,5 in six
// places is 123450. "P" with one place turns 0 into 1, but with two places it stays 00.
TEST(FormataCampo, WritesEachKindByItsRule) {
    struct Case {
        const char* tipo;
        // Zero leaves "V" and "V_N" unpadded and still gives "D" its eight digits. "V5" comes out
        // sixteen characters wide even with zero here.
        int tamanho;
        const char16_t* valor;
        const char16_t* esperado;
    };
    // A blank date yields the fixed 31 December 2017. "C" turns a backslash into a slash and CR
    // and LF into one blank each, and keeps Å and Ý, which RemoveAcentos would change. "V_P" drops
    // the minus, while "V_N" keeps it after the zeros: 0000-1234.56. "V5" cuts instead of
    // rounding: 12,3456789 ends in .34567, not .34568. Lower-case "p" is not "P" and returns the
    // text as it came.
    const Case cases[] = {
        {"I", 5, u"12.345-6", u"12345"},
        {"N", 8, u"12.345-6", u"00123456"},
        {"I", 4, u"1/2 x 3", u"0123"},
        {"P", 1, u"0", u"1"},
        {"P", 2, u"0", u"00"},
        {"D", 8, u"", u"20171231"},
        {"D", 0, u"   ", u"20171231"},
        {"D-", 10, u"", u"2017-12-31"},
        {"D", 8, u"05/03/2025", u"20250305"},
        {"D-", 10, u"5/3/2025", u"2025-03-05"},
        {"C", 5, u"Ação & cia", u"Acao "},
        {"C", 8, u"a\\b\r\nÅÝ", u"a/b  ÅÝ "},
        {"NDIR", 6, u"1.234,5", u"123450"},
        {"S", 4, u"ab", u"ab  "},
        {"S", 2, u"abcd", u"ab"},
        {"V", 12, u"1234,5", u"000001234.50"},
        {"V", 0, u"1234,5", u"1234.50"},
        {"V", 12, u"", u"000000000.00"},
        {"V", 0, u"0,125", u"0.13"},
        // Negative "V" values are written as zero: document readers rely on "0.00".
        {"V", 6, u"-3,5", u"000.00"},
        {"V", 0, u"-1234,56", u"0.00"},
        {"V_P", 12, u"-1234,56", u"000001234.56"},
        {"V_N", 12, u"-1234,56", u"0000-1234.56"},
        {"V_N", 0, u"", u"0.00"},
        {"V5", 0, u"12,3456789", u"0000000012.34567"},
        {"V5", 0, u"7", u"0000000007.00000"},
        {"p", 5, u"x y", u"x y"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormataCampo(QString::fromLatin1(c.tipo), c.tamanho, u16(c.valor)), u16(c.esperado))
            << c.tipo << " " << c.tamanho << " " << u16(c.valor).toStdString();
}

TEST(FormataCampo, RaisesAConversionErrorForValuesThatAreNotNumbersOrDates) {
    struct Case {
        const char* tipo;
        const char* valor;
    };
    // "V" reads 1.234,5 as a number and refuses the thousands point, although "NDIR" takes the
    // same text as digits. "D-" does not accept its own output form as input.
    const Case cases[] = {{"V", "1.234,5"},    {"V", "abc"},         {"V_N", "1.234,56"},
                          {"D", "31/02/2025"}, {"D-", "2025-03-05"}, {"V5", "1.234,5"}};
    for (const Case& c : cases)
        EXPECT_THROW(FormataCampo(QString::fromLatin1(c.tipo), 12, QString::fromLatin1(c.valor)),
                     ErroConversao)
            << c.tipo << " " << c.valor;
}

TEST(Arredonda, RoundsAFinalHalfOfTheEighteenDigitDecimalTextAwayFromZero) {
    // The decimal text with 18 significant digits decides, not the literal in
    // the source: 1.005 is stored as 1.00499999999999989..., 2.675 as
    // 2.67499999999999982..., so both round down; 99.995 is stored as
    // 99.9950000000000045... and rounds up; 0.125 is exact and rounds up.
    struct Case {
        double valor;
        int decimais;
        double esperado;
    };
    // 123456789012.345 is stored slightly above the half, as ...345001 at eighteen digits, so it
    // goes up to .35. 1.45 is stored slightly below and goes down to 1.4.
    const Case cases[] = {
        {0.125, 2, 0.13},
        {-0.125, 2, -0.13},
        {0.5, 0, 1.0},
        {2.5, 0, 3.0},
        {-0.5, 0, -1.0},
        {1.125, 2, 1.13},
        {1.005, 2, 1.00},
        {2.675, 2, 2.67},
        {1.015, 2, 1.01},
        {0.285, 2, 0.28},
        {-2.675, 2, -2.67},
        {1.45, 1, 1.4},
        {1234567.891 / 1000, 2, 1234.57},
        {123456789012.345, 2, 123456789012.35},
        {1e-20, 2, 0.0},
        {99.995, 2, 100.0},
        {999.9951, 2, 1000.0},
        {1234.5678, 0, 1235.0},
        {1234.5, 4, 1234.5},
    };
    // The comparison is exact, so the result must be the very double that the expected literal
    // gives; a leftover in the last bits fails.
    for (const Case& c : cases)
        EXPECT_EQ(Arredonda(c.valor, c.decimais), c.esperado) << c.valor << " to " << c.decimais;
    // Negative zero equals zero under ==, so the table could not catch it and the sign bit is
    // tested apart.
    EXPECT_FALSE(std::signbit(Arredonda(-0.001, 2)));
}

TEST(StrZero, PadsWithZerosAndCutsFromTheLeft) {
    EXPECT_EQ(StrZero(7, 3), QStringLiteral("007"));
    EXPECT_EQ(StrZero(1234, 3), QStringLiteral("234"));
    // The minus is treated as one more character: the zeros go before it, and a cut can remove it,
    // which makes -1234 in three places the same as 1234.
    EXPECT_EQ(StrZero(-5, 4), QStringLiteral("00-5"));
    EXPECT_EQ(StrZero(-1234, 3), QStringLiteral("234"));
    EXPECT_EQ(StrZero(0, 2), QStringLiteral("00"));
    // An empty and a null QString compare equal, so this does not tell which of them comes back.
    EXPECT_EQ(StrZero(5, 0), QString());
}

TEST(Padding, NeverCutsAndReplicatesOnlyPositiveCounts) {
    EXPECT_EQ(CompletaDireita(QStringLiteral("abc"), 5), QStringLiteral("abc  "));
    // Unlike StrZero, the two Completa helpers return a text that is already too long whole, so a
    // fixed-width caller has to cut it first.
    EXPECT_EQ(CompletaDireita(QStringLiteral("abcdef"), 3), QStringLiteral("abcdef"));
    EXPECT_EQ(CompletaEsquerdaZeros(QStringLiteral("12"), 4), QStringLiteral("0012"));
    EXPECT_EQ(CompletaEsquerdaZeros(QStringLiteral("12345"), 4), QStringLiteral("12345"));
    EXPECT_EQ(Replica(3, u'x'), QStringLiteral("xxx"));
    EXPECT_EQ(Replica(-1, u'x'), QString());
    // Asking for more characters than there are gives the whole text, without padding.
    EXPECT_EQ(DireitaStr(QStringLiteral("abc"), 5), QStringLiteral("abc"));
    EXPECT_EQ(DireitaStr(QStringLiteral("abcdef"), 2), QStringLiteral("ef"));
}

TEST(CortaTexto, TrimsBlanksApostrophesCutsAndThenDropsTheLiteralLineBreakMark) {
    // The outer blanks go, but the apostrophe inside becomes a blank instead of vanishing.
    EXPECT_EQ(CortaTexto(u16(u"  d'água  "), 20), u16(u"d água"));
    // The mark is the six visible characters #$D#$A, not a real carriage return and line feed.
    EXPECT_EQ(CortaTexto(QStringLiteral("abc#$D#$Adef"), 20), QStringLiteral("abcdef"));
    EXPECT_EQ(CortaTexto(QStringLiteral("abcdef"), 3), QStringLiteral("abc"));
    // The cut comes first: a mark cut in half stays.
    EXPECT_EQ(CortaTexto(QStringLiteral("ab#$D#$A"), 5), QStringLiteral("ab#$D"));
}

TEST(Cleaning, RemovesWhatEachRoutineNames) {
    EXPECT_EQ(SoNumeros(QStringLiteral("a1b2-3")), QStringLiteral("123"));
    EXPECT_EQ(TiraEnter(QStringLiteral("a\r\nb\nc")), QStringLiteral("abc"));
    EXPECT_EQ(TiraPontos(QStringLiteral("1.234.5")), QStringLiteral("12345"));
    // Upper case reaches the plain a but not é, so the result can mix cases.
    EXPECT_EQ(TiraPontuacao(u16(u" 12.345-6,aé ")), u16(u"123456Aé"));
    EXPECT_EQ(VirgulaParaPonto(QStringLiteral("1,5,6")), QStringLiteral("1.5.6"));
    EXPECT_EQ(PontoParaVirgula(QStringLiteral("1.5.6")), QStringLiteral("1,5,6"));
}

TEST(RemoveAcentos, MapsEachAccentedLetterAndTheFewSymbols) {
    EXPECT_EQ(RemoveAcentos(u16(u"áâãàäå ÁÂÃÀÄÅ éêèë ÉÊÈË íîìï ÍÎÌÏ óôõòö ÓÔÕÒÖ úûùü ÚÛÙÜ")),
              QStringLiteral("aaaaaa AAAAAA eeee EEEE iiii IIII ooooo OOOOO uuuu UUUU"));
    // The three ordinal and degree signs become blanks, & becomes S and the loose accent
    // disappears, so the text can get shorter. Letters without a mapping, such as ø and ß, pass
    // unchanged.
    EXPECT_EQ(RemoveAcentos(u16(u"çÇñÑ ýÿÝ ª°º &´x øß")), u16(u"cCnN yyY     Sx øß"));
}

TEST(LimpaTexto, TurnsSymbolsIntoWordsAndBlanksAndWritesUpperCase) {
    EXPECT_EQ(LimpaTexto(u16(u"50% - área")), QStringLiteral("50 PORCENTO   AREA"));
    // Blanks made from quotes and slashes stay side by side inside the text, while none are left
    // at its ends.
    EXPECT_EQ(LimpaTexto(u16(u"10m² \"x\"/y\\z'")), QStringLiteral("10M QUADRADO   X  Y Z"));
    EXPECT_EQ(LimpaTexto(u16(u"\r\nação\n")), QStringLiteral("ACAO"));
}

TEST(MontaFiltroLike, JoinsOneLikePerPieceAndDoublesApostrophes) {
    // Pieces are split at the semicolon and put in upper case, and the two blanks after OR are
    // part of the expected text.
    EXPECT_EQ(MontaFiltroLike(QStringLiteral("F"), QStringLiteral("ab;cd")),
              QStringLiteral("(F like 'AB%') OR  (F like 'CD%')"));
    // Earlier pieces are trimmed, the last is not.
    EXPECT_EQ(MontaFiltroLike(QStringLiteral("CODRE"), QStringLiteral(" 1.1 ; 2.2")),
              QStringLiteral("(CODRE like '1.1%') OR  (CODRE like ' 2.2%')"));
    // Each apostrophe is doubled so that the typed text stays inside the SQL string. Left single,
    // the one after d would close the string and the rest would be read as part of the condition.
    EXPECT_EQ(MontaFiltroLike(QStringLiteral("NOME"), QStringLiteral("d'x' or '1'='1")),
              QStringLiteral("(NOME like 'D''X'' OR ''1''=''1%')"));
}

TEST(Dates, KnowMonthLengthsLeapYearsAndMonthNames) {
    EXPECT_EQ(UltimoDiaMes(2, 2024), 29);
    EXPECT_EQ(UltimoDiaMes(12, 2023), 31);
    // 1900 divides by 100 but not by 400, so February has 28 days; 2000 divides by 400 and is a
    // leap year.
    EXPECT_EQ(UltimoDiaMes(2, 1900), 28);
    // A month outside 1 to 12 throws; it does not wrap into the next year.
    EXPECT_THROW(UltimoDiaMes(13, 2024), std::out_of_range);
    EXPECT_FALSE(AnoBissexto(1900));
    EXPECT_TRUE(AnoBissexto(2000));
    EXPECT_TRUE(AnoBissexto(2024));
    EXPECT_FALSE(AnoBissexto(2023));
    EXPECT_EQ(MesExtenso(3), u16(u"Março"));
    EXPECT_EQ(MesExtenso(12), QStringLiteral("Dezembro"));
    EXPECT_EQ(MesAbreviado(1), QStringLiteral("JAN/"));
    EXPECT_EQ(MesAbreviado(12), QStringLiteral("DEZ/"));
    EXPECT_THROW(MesExtenso(0), std::out_of_range);
}

TEST(Flags, AreExactlyS) {
    EXPECT_TRUE(EhSim(QStringLiteral("S")));
    EXPECT_FALSE(EhSim(QStringLiteral("s")));
    // The text is not trimmed, so a value with a trailing blank counts as no.
    EXPECT_FALSE(EhSim(QStringLiteral("S ")));
    EXPECT_EQ(BoolToSN(true), QStringLiteral("S"));
    EXPECT_EQ(BoolToSN(false), QStringLiteral("N"));
    EXPECT_EQ(IIfVariant(true, QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("a"));
    EXPECT_EQ(IIfVariant(false, 1.5, 2.5), 2.5);
}

TEST(VersaoExe, GivesTheCompiledVersionWithAnOptionalPrefix) {
    EXPECT_EQ(VersaoExe(), QStringLiteral(ZUVERA_VERSION));
    EXPECT_EQ(VersaoExe(QStringLiteral("  ")), QStringLiteral(ZUVERA_VERSION));
    // ZUVERA_VERSION has to be a string literal, because the compiler joins it to its neighbours
    // here.
    EXPECT_EQ(VersaoExe(QStringLiteral("OXB/QJ")), QStringLiteral("OXB/QJ (" ZUVERA_VERSION ")"));
}

TEST(ContaLinhasArquivo, CountsTheLinesAfterTheFirst) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A final line break does not open another line: "a\r\nb" and "a\r\nb\r\n" both count 1. An
    // empty file gives 0, not -1.
    const struct {
        const char* content;
        int lines;
    } cases[] = {{"", 0}, {"a", 0}, {"a\r\n", 0}, {"a\r\nb", 1}, {"a\r\nb\r\n", 1}, {"a\nb\nc\n", 2}};
    for (const auto& c : cases) {
        const QString path = dir.filePath(QStringLiteral("f.txt"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.content);
        // Closing writes the buffered bytes out; before that the count could see an empty file.
        f.close();
        EXPECT_EQ(ContaLinhasArquivo(path), c.lines) << c.content;
    }
    // A missing file throws, so it can't be mistaken for an empty one.
    EXPECT_THROW(ContaLinhasArquivo(dir.filePath(QStringLiteral("missing.txt"))), ErroArquivo);
}

TEST(Messages, GoThroughTheDialogServiceWithTheirCaptions) {
    using namespace zuvera::ui;
    DialogRecorder dialogs;
    // The answer is set first, since Pergunta needs it as soon as it asks.
    dialogs.answer(ModalResult::Yes);

    // The number picks the caption: 0, 1 and 2 have one each, and the unknown 7 leaves it empty.
    for (int tipo : {0, 1, 2, 7})
        MostraAviso(QStringLiteral("aviso %1").arg(tipo), tipo);
    MostraMensagem(QStringLiteral("falhou"), DialogType::Error, DialogButton::OK);
    const ModalResult answer = Pergunta(QStringLiteral("Continua?"), DialogType::Confirmation,
                                        DialogButton::Yes | DialogButton::No, DialogButton::No);

    // Fixes the number behind Yes as well, for code that compares the answer as an integer.
    EXPECT_EQ(int(answer), 6);
    EXPECT_EQ(dialogs.captions(), (QStringList{u16(u"Atenção"), QStringLiteral("Erro"), u16(u"Informação"),
                                               QString(), QStringLiteral("Erro"), u16(u"Confirmação")}));
    ASSERT_EQ(dialogs.entries().size(), 6);
    EXPECT_EQ(dialogs.entries()[0].type, DialogType::Warning);
    // MostraAviso with 1 says Erro in the caption but is still a warning box; the error type comes
    // from MostraMensagem, in entry 4.
    EXPECT_EQ(dialogs.entries()[1].type, DialogType::Warning);
    EXPECT_EQ(dialogs.entries()[4].type, DialogType::Error);
    EXPECT_TRUE(dialogs.entries()[5].question);
    EXPECT_EQ(dialogs.entries()[5].defaultButton, DialogButton::No);
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Continua?"));
}
