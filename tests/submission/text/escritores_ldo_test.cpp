/*
 * Checks the files of the LDO annexes and the renumbering of their line codes. The first test
 * stores rows for several annex tables, passes each entry of anexosLdo() to GeraAnexoLdo and
 * compares the resulting files with stored expected ones. The second needs no tables: it finds an
 * annex by its prefix and calls CodigoLinhaLdo directly.
 */
#include "escritor_fixture.h"
#include "submission/text/escritores_ldo.h"

namespace zuvera::texto::teste {
namespace {

class LdoTest : public EscritorTest {
protected:
    LdoTest() { bimestre("06"); }

    void ldo(const char* tabela, int ano, const std::vector<std::pair<QString, QVariant>>& valores) {
        // Copied because the parameter is const and ANO has to join the caller's columns in the
        // same row.
        auto todos = valores;
        todos.emplace_back(QStringLiteral("ANO"), ano);
        linha(tabela, todos);
    }
};

// One exercise of every annex: rows of another exercise left out, rows
// written in line-code order with the court's renumbering, negative, zero
// and large amounts, a table without rows for the exercise, and the three
// line lengths of each file.
TEST_F(LdoTest, WritesEveryAnnexOfTheExerciseAsTheCourtNumbersItsLines) {
    ldo("LDO_META", 2024,
        {{QStringLiteral("COD"), 2},
         {QStringLiteral("VCRRA"), 1234.56},
         {QStringLiteral("VCSTA"), -98.7},
         {QStringLiteral("VRCLC"), 0.01}});
    // Stored after COD 2, so a file in insertion order would not match. The amount has eleven
    // digits before the decimal point.
    ldo("LDO_META", 2024, {{QStringLiteral("COD"), 1}, {QStringLiteral("VCRRA"), 12345678901.23}});
    ldo("LDO_META", 2023, {{QStringLiteral("COD"), 1}, {QStringLiteral("VCRRA"), 5}});
    ldo("LDO_AVALIACAO", 2024,
        {{QStringLiteral("COD"), 1}, {QStringLiteral("VPREA"), 100}, {QStringLiteral("VCA1C"), -0.5}});
    // The only row of this table belongs to 2023, so its annex has nothing to write for 2024.
    ldo("LDO_COMPARADA", 2023, {{QStringLiteral("COD"), 1}, {QStringLiteral("VANO1"), 5}});
    ldo("LDO_PATRIMONIO", 2024, {{QStringLiteral("COD"), 7}, {QStringLiteral("VANO1"), 10}});
    ldo("LDO_PATRIMONIO", 2024, {{QStringLiteral("COD"), 3}, {QStringLiteral("VPER3"), 2.5}});
    ldo("LDO_ALIENACAO", 2024, {{QStringLiteral("COD"), 14}, {QStringLiteral("VANO1"), 2}});
    ldo("LDO_ALIENACAO", 2024, {{QStringLiteral("COD"), 13}, {QStringLiteral("VANO3"), 1}});
    ldo("LDO_ALIENACAO", 2024, {{QStringLiteral("COD"), 7}, {QStringLiteral("VANO3"), 3}});
    // These rows carry no COD; sector and tribute identify them. The apostrophe would end a string
    // literal if the sector were pasted into SQL text.
    ldo("LDO_RENUNCIA", 2024,
        {{QStringLiteral("SETOR"), QStringLiteral("COMERCIO D'ESQUINA")},
         {QStringLiteral("TRIBUTO"), QStringLiteral("ISS")},
         {QStringLiteral("VANO1"), 1},
         {QStringLiteral("VANO2"), 2},
         {QStringLiteral("VANO3"), 3}});
    // VANO1 and VANO2 are not set here, unlike in the row before.
    ldo("LDO_RENUNCIA", 2024,
        {{QStringLiteral("SETOR"), QStringLiteral("IMOBILIARIO")},
         {QStringLiteral("TRIBUTO"), QStringLiteral("IPTU")},
         {QStringLiteral("VANO3"), 7.5}});
    ldo("LDO_MARGEM", 2024, {{QStringLiteral("COD"), 9}, {QStringLiteral("VANO1"), -1500}});

    for (const AnexoLdo& anexo : anexosLdo())
        GeraAnexoLdo(anexo, g, m_lista);

    // The numbers skip from 33 to 35. Comparing the whole list also catches a file too many, which
    // a check of each name would miss.
    const QStringList nomes{"ANEXO29.txt", "ANEXO30.txt", "ANEXO31.txt", "ANEXO32.txt",
                            "ANEXO33.txt", "ANEXO35.txt", "ANEXO36.txt"};
    EXPECT_EQ(arquivos(), nomes);
    for (const QString& nome : nomes)
        EXPECT_TRUE(test::sameFileContents(caminho(nome), esperado(nome))) << nome.toStdString();
    // Success is required of LDO_COMPARADA too: an annex without rows for the exercise is not an
    // error.
    for (int i = 0; i < m_lista.quantidade(); ++i)
        EXPECT_EQ(m_lista.linha(i).status, StatusArquivo::Sucesso) << i;
}

TEST(CodigoLinhaLdoTest, RenumbersOnlyTheCodesTheCourtMoved) {
    // Returns a reference into the list that anexosLdo() gives, so that list must outlive the
    // call. An unknown prefix throws, so a mistyped case fails instead of testing another annex.
    const auto anexo = [](const char* prefixo) -> const AnexoLdo& {
        for (const AnexoLdo& a : anexosLdo()) {
            if (qstrcmp(a.prefixo, prefixo) == 0)
                return a;
        }
        throw std::logic_error(prefixo);
    };
    struct Caso {
        const char* prefixo;
        int armazenado;
        int escrito;
    };
    // Two stored codes can end on one written line: A32_ 4 and 5 both give 4, and A36_ 9 and 10
    // both give 10. A33_ moves 7 to 5 and 13 to 11 but leaves 6 and 14, so the shift is no
    // constant. A29_ and A31_ keep their codes.
    const Caso casos[] = {{"A32_", 4, 4},  {"A32_", 5, 4},   {"A32_", 7, 6},   {"A32_", 8, 8},
                          {"A33_", 6, 6},  {"A33_", 7, 5},   {"A33_", 13, 11}, {"A33_", 14, 14},
                          {"A36_", 9, 10}, {"A36_", 10, 10}, {"A29_", 9, 9},   {"A31_", 13, 13}};
    for (const Caso& caso : casos) {
        EXPECT_EQ(CodigoLinhaLdo(anexo(caso.prefixo), caso.armazenado, 2024), caso.escrito)
            << caso.prefixo << " " << caso.armazenado;
        // Up to 2023 the court took the stored codes.
        EXPECT_EQ(CodigoLinhaLdo(anexo(caso.prefixo), caso.armazenado, 2023), caso.armazenado)
            << caso.prefixo << " " << caso.armazenado;
    }
}

} // namespace
} // namespace zuvera::texto::teste
