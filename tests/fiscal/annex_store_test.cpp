/*
 * Checks that a text column's declared width is found whatever the case of the names, follows an
 * ALTER TABLE run on the same connection, and is 0 for a numeric column.
 */
#include "fiscal/annex_store.h"
#include "platform/dataset/connection.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

using namespace zuvera::fiscal;

namespace {

class LarguraColunaTest : public ::testing::Test {
protected:
    void SetUp() override {
        conexao.execute(
            QStringLiteral("CREATE TABLE T_ANEXO (DESCRICAO VARCHAR(20), VALOR DOUBLE PRECISION)"));
    }

    zuvera::test::TestDatabase db;
    zuvera::dataset::Connection conexao{db.params()};
};

TEST_F(LarguraColunaTest, ReadsAColumnsWidthAgainAfterTheConnectionAltersIt) {
    EXPECT_EQ(larguraColuna(conexao, QStringLiteral("t_anexo"), QStringLiteral("descricao")), 20);
    EXPECT_EQ(larguraColuna(conexao, QStringLiteral("T_ANEXO"), QStringLiteral("DESCRICAO")), 20);
    // The lookups above must run first: a width remembered from them would show up below as a
    // stale 20.
    conexao.execute(QStringLiteral("ALTER TABLE T_ANEXO ALTER DESCRICAO TYPE VARCHAR(30)"));
    EXPECT_EQ(larguraColuna(conexao, QStringLiteral("T_ANEXO"), QStringLiteral("DESCRICAO")), 30);
    EXPECT_EQ(larguraColuna(conexao, QStringLiteral("T_ANEXO"), QStringLiteral("VALOR")), 0);
}

} // namespace
