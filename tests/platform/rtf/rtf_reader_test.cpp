/*
 * Checks the plain text that plainText extracts from RTF, first on one-line snippets that each
 * isolate a construct, then on whole documents read from the test data directory, and last on
 * input whose braces do not match, which must raise RtfError.
 */
#include "platform/rtf/rtf_reader.h"
#include "support/expected_file.h"

#include <gtest/gtest.h>

using zuvera::rtf::plainText;
using zuvera::rtf::RtfError;

namespace {

QString u8(const char* texto) {
    return QString::fromUtf8(texto);
}

QString documento(const char* nome) {
    return plainText(zuvera::test::readBytes(
        zuvera::test::testFile(QStringLiteral("platform/rtf/data/") + QString::fromLatin1(nome))));
}

} // namespace

TEST(RtfReader, ReadsTheTextOfEachConstruct) {
    const struct {
        const char* rtf;
        // Some literals are split because a C++ hex escape takes every hex digit after it: "\xb7b"
        // would swallow the b.
        const char* texto;
    } casos[] = {
        {R"({\rtf1 Balan\'e7o})", "Balanço"},
        {R"({\rtf1 Balan\u231?o})", "Balanço"},
        {R"({\rtf1\uc2 a\u231\'3f\'3fb})", "açb"},
        {R"({\rtf1\uc0 a\u231 b})", "açb"},
        {R"({\rtf1 a\u-3913?b})", "a\xef\x82\xb7"
                                  "b"},
        {R"({\rtf1 a{\b negrito {\i e it\'e1lico}} fim})", "anegrito e itálico fim"},
        {R"({\rtf1{\*\generator Riched20 10.0;}texto})", "texto"},
        {R"({\rtf1{\*\unknowndest {ninguém} vê}texto})", "texto"},
        {R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red0\green0\blue0;}{\stylesheet{Normal;}}x})", "x"},
        {R"({\rtf1{\info{\author Ana}{\title T}}{\pict\pngblip 89504e47}y})", "y"},
        {R"({\rtf1 um\par dois\line tr\'eas})", "um\ndois\ntrês"},
        {R"({\rtf1 a\tab b})", "a\tb"},
        {R"({\rtf1 R$\~10})", "R$\xc2\xa0"
                              "10"},
        {R"({\rtf1 cons\-tru\-\'e7\'e3o})", "construção"},
        {R"({\rtf1 \{chave\} e \\barra})", "{chave} e \\barra"},
        {"{\\rtf1 linha\r\nsem quebra}", "linhasem quebra"},
        {R"({\rtf1 12\~%})", "12\xc2\xa0%"},
        {"{\\rtf1 \\bin3 {}}x}", "x"},
        {"texto simples sem RTF \xe7", "texto simples sem RTF ç"},
        {"", ""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.rtf);
        EXPECT_EQ(plainText(QByteArray(caso.rtf)), u8(caso.texto));
    }
}

TEST(RtfReader, ReadsDocumentsAsWordProcessorsWriteThem) {
    EXPECT_EQ(documento("wordpad.rtf"),
              u8("Nota 1 - Balanço Orçamentário\nO resultado orçamentário foi de 12% acima do previsto.\n"));
    EXPECT_EQ(documento("libreoffice.rtf"), u8("Saldo da dívida ativa:\tR$\xc2\xa0"
                                               "1.234,56\nSuperação em relação ao exercício anterior "
                                               "{ajustado}.\n"));
    EXPECT_EQ(documento("word.rtf"), u8("Nota Explicativa nº 3\nOs bens móveis foram reavaliados conforme "
                                        "“laudo” técnico – ver anexo.\n"));
}

TEST(RtfReader, RefusesUnbalancedGroups) {
    // The first snippet leaves a group open; the other two close one too many, the last with text
    // in between.
    for (const char* rtf : {R"({\rtf1 {\b aberto})", R"({\rtf1 fechado}})", R"({\rtf1 a} b})"}) {
        SCOPED_TRACE(rtf);
        try {
            plainText(QByteArray(rtf));
            // Reached only when plainText returns instead of throwing.
            ADD_FAILURE() << "accepted";
        } catch (const RtfError& e) {
            EXPECT_TRUE(e.text().startsWith(u8("O documento RTF não é válido"))) << e.what();
        }
    }
}
