/*
 * Checks the table of record layouts that the text writers rely on. The first two tests go through
 * the real table: the fields must cover each record without gaps, and headers, trailers and file
 * names must match a list of expected values. The last two use small layouts of their own to pin
 * down how a year is resolved to a layout and what the checker reports for a bad record.
 */
#include "submission/text/leiautes_texto.h"

#include <gtest/gtest.h>
#include <QSet>

namespace zuvera::texto {
namespace {

TEST(TabelaRegistrosTest, EveryRecordTypeIsTiledToItsDeclaredLength) {
    const auto tipos = TabelaRegistros::instancia().todos();
    // An empty table would let the loop below pass without checking anything.
    ASSERT_FALSE(tipos.empty());
    for (const TipoRegistro* tipo : tipos) {
        // VerificaTipo answers with an empty string when the fields fit, and otherwise with a
        // message that the failure prints.
        EXPECT_EQ(VerificaTipo(*tipo), QString()) << tipo->nome.toStdString();
        ASSERT_FALSE(tipo->campos.empty()) << tipo->nome.toStdString();
        EXPECT_EQ(tipo->campos.back().tipo, TipoCampo::Sequencia) << tipo->nome.toStdString();
    }
}

TEST(TabelaRegistrosTest, HeadersAndTrailersFollowTheFrameTable) {
    struct Caso {
        const char* prefixo;
        int comprimento;
        int brancosCabecalho;
        const char* rodape;
        const char* radical;
        const char* radicalCabecalho;
        // A value of 0 or more takes the place of brancosCabecalho. A29_ is the one case that sets
        // it, so its header must have 277 blanks and not 69.
        int brancosCabecalhoProprio = -1; // a writer's own header, in both layouts
    };
    const Caso casos[] = {
        {"PES_", 418, 274, "9", "PES_202402", "PES_202402"},
        {"A03_", 160, 10, "9", "A03_202402", "A03_202402"},
        {"A06_", 418, 268, "10", "A06_202402", "A06_202402"},
        {"A09_", 160, 10, "9", "A09202402", "A09_202402"},
        {"A12_", 179, 28, "99", "A12_202402", "A12_202402"},
        {"A39_", 425, 275, "9", "A39_202402", "A39_202402"},
        {"A29_", 219, 69, "9", "ANEXO29", "A29_202402", 277},
    };
    const TabelaRegistros& tabela = TabelaRegistros::instancia();
    for (const Caso& caso : casos) {
        const LeiauteArquivo& arquivo = leiauteArquivo(QString::fromLatin1(caso.prefixo));
        EXPECT_EQ(arquivo.comprimento, caso.comprimento) << caso.prefixo;
        // The file's name and the name used for the header are checked apart because they can
        // differ: A09_ gives A09202402 for the first and A09_202402 for the second, and A29_ gives
        // ANEXO29 with no year at all.
        EXPECT_EQ(arquivo.radical(QStringLiteral("2024"), QStringLiteral("02")),
                  QString::fromLatin1(caso.radical));
        EXPECT_EQ(arquivo.radicalCabecalho(QStringLiteral("2024"), QStringLiteral("02")),
                  QString::fromLatin1(caso.radicalCabecalho));
        for (int ano : {2023, 2024}) {
            const TipoRegistro& cabecalho = tabela.tipo(arquivo.nomeCabecalho(), ano);
            const int brancos =
                caso.brancosCabecalhoProprio >= 0 ? caso.brancosCabecalhoProprio : caso.brancosCabecalho;
            EXPECT_EQ(cabecalho.campo(QStringLiteral("BRANCOS"))->largura, brancos) << caso.prefixo;
            const TipoRegistro& rodape = tabela.tipo(arquivo.nomeRodape(), ano);
            // The trailer is recognised by the constant in its first field, which is not the same
            // everywhere: "9", "10" or "99".
            EXPECT_EQ(rodape.campos.front().constante, QString::fromLatin1(caso.rodape)) << caso.prefixo;
        }
    }
    EXPECT_TRUE(leiauteArquivo(QStringLiteral("A1R_")).semQuebraFinal);
    // Exercises before 2019 write the layout of 2019; none goes back past 2000.
    EXPECT_EQ(&tabela.tipo(QStringLiteral("A03_ 0"), 2018), &tabela.tipo(QStringLiteral("A03_ 0"), 2019));
    EXPECT_THROW(tabela.tipo(QStringLiteral("A03_ 0"), 1999), std::logic_error);
}

TEST(TabelaRegistrosTest, ALaterYearReplacesOnlyTheTypesItDeclares) {
    // One field that starts at position 1 and spans the whole length keeps the record free of gaps
    // at any width, so the length alone tells which year's version was returned.
    const auto tipo = [](const char* nome, int comprimento) {
        return TipoRegistro{QString::fromLatin1(nome),
                            QStringLiteral("1"),
                            comprimento,
                            {{QStringLiteral("SEQUENCIA"), 1, comprimento, TipoCampo::Sequencia}}};
    };
    const TabelaRegistros tabela({{2024, {tipo("X 1", 12)}}, {2019, {tipo("X 1", 10), tipo("X 2", 10)}}});
    // 2023 falls between the two years and takes the 2019 layout, of length 10. 2025 takes the 12
    // of 2024 for X 1, but still finds X 2 in 2019, since 2024 does not declare it.
    EXPECT_EQ(tabela.tipo(QStringLiteral("X 1"), 2023).comprimento, 10);
    EXPECT_EQ(tabela.tipo(QStringLiteral("X 1"), 2025).comprimento, 12);
    EXPECT_EQ(tabela.tipo(QStringLiteral("X 2"), 2025).comprimento, 10);
}

TEST(TabelaRegistrosTest, AGapOrAShortRecordIsReportedByName) {
    const TipoRegistro lacuna{QStringLiteral("Y 1"),
                              QStringLiteral("1"),
                              20,
                              {{QStringLiteral("A"), 1, 5, TipoCampo::Texto},
                               {QStringLiteral("SEQUENCIA"), 7, 10, TipoCampo::Sequencia}}};
    // Field A fills positions 1 to 5, so the next must start at 6. The lengths also add up to 15
    // and not 20, yet the message is about the gap alone.
    EXPECT_EQ(VerificaTipo(lacuna), QStringLiteral("Y 1: o campo SEQUENCIA começa na posição 7, não 6"));
    const TipoRegistro curto{QStringLiteral("Y 2"),
                             QStringLiteral("2"),
                             20,
                             {{QStringLiteral("SEQUENCIA"), 1, 10, TipoCampo::Sequencia}}};
    // Here the single field starts where it should, so the check gets as far as the total: 10
    // characters against the 20 declared.
    EXPECT_EQ(VerificaTipo(curto), QStringLiteral("Y 2: os campos somam 10 caracteres, não 20"));
}

} // namespace
} // namespace zuvera::texto
