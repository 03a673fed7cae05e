/*
 * Runs GeraPessoas over small tables of suppliers, treasurers and people who order expenses, and
 * checks the PES_ file and its error log. Each test first stores its rows through the helpers and
 * sets the entity or bimester where it matters, then calls the writer, and reads the result last.
 * Results are compared either whole, against stored expected files, or by cutting fixed columns
 * out of the records that start with 1.
 */
#include "escritor_fixture.h"
#include "submission/text/escritor_pessoas.h"

namespace zuvera::texto::teste {
namespace {

class PessoasTest : public EscritorTest {
protected:
    // NOME gets a fixed text that differs from NOMEFOR, so a writer that took the name from the
    // wrong column would miss the expected names. When bloqueio and data are left out, an invalid
    // QVariant and an invalid QDate are stored, which is how these tests describe a supplier
    // without a block.
    void fornecedor(int codigo, const QVariant& documento, const char* nome, const char* tipo,
                    const QVariant& bloqueio = {}, const QDate& data = {}) {
        linha("DESFOR", {{QStringLiteral("CODIF"), codigo},
                         {QStringLiteral("INSMF"), documento},
                         {QStringLiteral("NOMEFOR"), QString::fromUtf8(nome)},
                         {QStringLiteral("NOME"), QStringLiteral("outro nome")},
                         {QStringLiteral("CODTIP"), QString::fromLatin1(tipo)},
                         {QStringLiteral("BLOQ_OPCAO"), bloqueio},
                         {QStringLiteral("DATA_BLOQ"), data}});
    }

    // NOME is the same for each entity, so only EMPRESA and the two treasurer columns tell the
    // rows apart.
    void tesoureiro(int empresa, const QVariant& cpf, const char* nome) {
        linha("TABEMPRESA", {{QStringLiteral("EMPRESA"), empresa},
                             {QStringLiteral("NOME"), QStringLiteral("ENTIDADE")},
                             {QStringLiteral("CPF_TESOU"), cpf},
                             {QStringLiteral("NOME_TESOU"), QString::fromLatin1(nome)}});
    }

    // The documents of the written person records, in file order.
    QStringList documentos() const {
        QStringList lidos;
        const QStringList linhas =
            QString::fromLatin1(test::readBytes(caminho(QStringLiteral("PES_202402.txt")))).split("\r\n");
        // The text after the last line break comes out of split() as an empty piece and is skipped
        // like each line that does not start with 1. The document fills positions 2 to 15, counted
        // from zero; a record with a blank document adds an empty string and is not dropped.
        for (const QString& l : linhas) {
            if (l.startsWith(u'1'))
                lidos.append(l.mid(2, 14).trimmed());
        }
        return lidos;
    }
};

// Suppliers of every kind the checks tell apart, a supplier who is also the
// entity's treasurer, and a treasurer of another entity that an entity run
// leaves out.
TEST_F(PessoasTest, WritesSuppliersAndTheEntitysTreasurerWithTheirChecks) {
    fornecedor(1, QStringLiteral("11.222.333/0001-81"), "ALFA COMERCIO LTDA", "01");
    fornecedor(2, QStringLiteral("529.982.247-25"), "BRUNO ORDENADOR", "02", QStringLiteral("N"));
    fornecedor(3, QStringLiteral("111.444.777-35"), "CARLA BLOQUEADA EM MARCO", "02", QStringLiteral("B"),
               QDate(2024, 3, 10));
    fornecedor(4, QStringLiteral("390.533.447-05"), "DAVI BLOQUEADO EM 2023", "02", QStringLiteral("B"),
               QDate(2023, 5, 1));
    // A 14-digit CNPJ under type 02, which suppliers 2 to 4 use with an 11-digit CPF.
    fornecedor(5, QStringLiteral("11.444.777/0001-61"), "EMPRESA COM TIPO ERRADO", "02");
    // Differs from supplier 1 only in the last digit, 82 for 81, so its length is right and only
    // the check digits are wrong.
    fornecedor(6, QStringLiteral("11.222.333/0001-82"), "FALSO CNPJ S/A", "01");
    fornecedor(7, QStringLiteral("12.345.678/0001-95"), "GAMA D'OESTE SEM TIPO", "03");
    fornecedor(8, QVariant(), "HELENA SEM DOCUMENTO", "02");
    // The same CPF as supplier 2 and as the treasurer of entity 1 below, so one person appears in
    // all three roles.
    linha("ORDENPER", {{QStringLiteral("CPF"), QStringLiteral("529.982.247-25")}});
    tesoureiro(1, QStringLiteral("529.982.247-25"), "BRUNO ORDENADOR");
    // Has no CPF: if entity 2 were read as well, the run would gain a record with a blank document
    // and an error, as the consolidated run does.
    tesoureiro(2, QVariant(), "TESOUREIRO DA CAMARA");

    GeraPessoas(g, m_lista);

    EXPECT_TRUE(test::sameFileContents(caminho(QStringLiteral("PES_202402.txt")),
                                       esperado(QStringLiteral("PES_202402.txt"))));
    EXPECT_TRUE(test::sameFileContents(caminho(QStringLiteral("log_erro_PES_202402.dat")),
                                       esperado(QStringLiteral("log_erro_PES_202402.dat"))));
    // Records with errors do not stop the run; the file is still written and the list line reports
    // ComErros.
    EXPECT_EQ(m_lista.linha(0).status, StatusArquivo::ComErros);
}

// A supplier listed twice alike (as the engine compares, trailing blanks
// aside) is written once; each of the three tables of people who order or
// authorise expenses marks the suppliers of its CPF, a blank document never.
TEST_F(PessoasTest, ASupplierListedTwiceAlikeIsWrittenOnceAndOrderingPeopleAreMarked) {
    fornecedor(1, QStringLiteral("529.982.247-25"), "BRUNO", "02");
    // Differs from supplier 1 in CODIF and a trailing blank, and neither keeps it apart. Supplier
    // 3 has the same CPF under another name and stays a record of its own.
    fornecedor(2, QStringLiteral("529.982.247-25 "), "BRUNO", "02");
    fornecedor(3, QStringLiteral("529.982.247-25"), "BRUNO SILVA", "02");
    fornecedor(4, QStringLiteral("111.444.777-35"), "CARLA", "02");
    fornecedor(5, QStringLiteral("390.533.447-05"), "DAVI", "02");
    fornecedor(6, QStringLiteral("  "), "ESPACOS", "02");
    fornecedor(7, QStringLiteral("12.345.678/0001-95"), "GAMA", "01");
    fornecedor(8, QStringLiteral("12.345.678/0001-95"), "GAMA", "01");
    linha("ORDENPER", {{QStringLiteral("CPF"), QStringLiteral("529.982.247-25")}});
    // Equals supplier 6's document blank for blank, so a plain comparison would mark that
    // supplier; the expected mark is 0.
    linha("ORDENPER", {{QStringLiteral("CPF"), QStringLiteral("  ")}});
    // Here the trailing blank is on the authorising side, and CARLA must still be marked.
    linha("TABAUTORIZADOR", {{QStringLiteral("CPF"), QStringLiteral("111.444.777-35 ")}});
    linha("TABAUTORIZVALOR", {{QStringLiteral("CPF"), QStringLiteral("390.533.447-05")}});

    GeraPessoas(g, m_lista);

    QStringList pessoas;
    // The name fills positions 16 to 115 and the mark is the single character at 116, so at()
    // needs records of at least 117 characters.
    for (const QString& l :
         QString::fromLatin1(test::readBytes(caminho(QStringLiteral("PES_202402.txt")))).split("\r\n"))
        if (l.startsWith(u'1'))
            pessoas.append(l.mid(2, 14).trimmed() + u' ' + l.mid(16, 100).trimmed() + u' ' + l.at(116));
    // The order is by document and then by name, not by CODIF: GAMA, stored seventh, comes before
    // DAVI, stored fifth. The first entry starts with a space because its document is empty.
    EXPECT_EQ(
        pessoas,
        (QStringList{QStringLiteral(" ESPACOS 0"), QStringLiteral("11144477735 CARLA 1"),
                     QStringLiteral("12345678000195 GAMA 0"), QStringLiteral("39053344705 DAVI 1"),
                     QStringLiteral("52998224725 BRUNO 1"), QStringLiteral("52998224725 BRUNO SILVA 1")}));
}

TEST_F(PessoasTest, ASupplierBlockedInMarchIsListedFromTheBimesterThatEndsAfterIt) {
    // 10 March 2024 lies after the end of bimester 01, 29 February, and before the end of bimester
    // 02, 30 April.
    fornecedor(1, QStringLiteral("111.444.777-35"), "BLOQUEADA EM MARCO", "02", QStringLiteral("B"),
               QDate(2024, 3, 10));
    fornecedor(2, QStringLiteral("529.982.247-25"), "BLOQUEADO NO ANO ANTERIOR", "02", QStringLiteral("B"),
               QDate(2023, 1, 10));
    struct Caso {
        const char* bimestre;
        QStringList listados;
    };
    const Caso casos[] = {
        {"01", {}},
        {"02", {QStringLiteral("11144477735")}},
        {"03", {QStringLiteral("11144477735")}},
    };
    for (const Caso& caso : casos) {
        bimestre(caso.bimestre);
        GeraPessoas(g, m_lista);
        EXPECT_EQ(documentos(), caso.listados) << caso.bimestre;
    }
}

TEST_F(PessoasTest, TheConsolidatedRunListsEveryTreasurerAndLogsOneWithoutCpf) {
    tesoureiro(1, QStringLiteral("529.982.247-25"), "TESOUREIRA DA PREFEITURA");
    tesoureiro(2, QVariant(), "TESOUREIRO DA CAMARA");
    g.vEmpresa = QStringLiteral("0");

    GeraPessoas(g, m_lista);

    // The treasurer without CPF is written all the same, and the blank document sorts first
    // although entity 2 was stored last.
    EXPECT_EQ(documentos(), (QStringList{QString(), QStringLiteral("52998224725")}));
    // Sequence 2 is the first record after the header, the one with the blank document. The
    // message ends with the number of the entity whose treasurer has no CPF.
    EXPECT_EQ(QString::fromLatin1(test::readBytes(caminho(QStringLiteral("log_erro_PES_202402.dat")))),
              QStringLiteral("Registro:1 Sequência:2 Erro:1 Descrição do Erro: Campo Vazio"
                             "(Campo:CPF do Tesoureiro da entidade: 2)\r\n"));
}

} // namespace
} // namespace zuvera::texto::teste
