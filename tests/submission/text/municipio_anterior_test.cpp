// The older generator's RREO files end to end: its run on a small
// municipality of exercise 2023 (with its 2022) and every annex table
// empty, so that the annexes' own modules compute what the files carry.
#include "municipio_fixture.h"
#include "submission/text/gerador_anterior.h"

namespace zuvera::texto::teste {
namespace {

class MunicipioAnteriorTest : public MunicipioTest<TDmGerarArquivos> {
protected:
    MunicipioAnteriorTest()
        : MunicipioTest(2023,
                        {{2023, QStringLiteral(ZUVERA_VALE_VERDE_2023)},
                         {2022, QStringLiteral(ZUVERA_VALE_VERDE_2022)}},
                        QDateTime(QDate(2023, 7, 20), QTime(9, 30, 0)),
                        QStringLiteral("municipio_anterior")) {}
};

// The RREO files of bimester 03 of 2023 with every box ticked: the annexes
// compute from the 2023 database and, for the months of 2022 in the twelve
// months of annex 3, from the 2022 one (the figures in
// municipio_anterior/exercicio_2023.sql). The typed-in annexes are noticed
// and logged; the run ends with the error summary their logs call for.
TEST_F(MunicipioAnteriorTest, TheThirdBimestersRreoFilesCarryWhatTheAnnexesCompute) {
    g.Escolhas.Arquivos.insert({OpcaoArquivo::Anexo03, OpcaoArquivo::Anexo04, OpcaoArquivo::Anexo06,
                                OpcaoArquivo::Anexo07, OpcaoArquivo::Anexo08});
    g.Escolhas.Arquivos.insert(
        {OpcaoArquivo::Anexo09, OpcaoArquivo::Anexo10, OpcaoArquivo::Anexo11, OpcaoArquivo::Anexo12});

    g.GerarArquivo(m_lista, 2, 5);

    const QStringList arquivos{
        QStringLiteral("A03_202303"), QStringLiteral("A04_202303"), QStringLiteral("A06_202303"),
        QStringLiteral("A07_202303"), QStringLiteral("A08_202303"), QStringLiteral("A09202303"),
        QStringLiteral("A10202303"),  QStringLiteral("A11_202303"), QStringLiteral("A12_202303")};
    ASSERT_EQ(m_lista.quantidade(), arquivos.size());
    for (int i = 0; i < arquivos.size(); ++i) {
        const QString& radical = arquivos[i];
        SCOPED_TRACE(radical.toStdString());
        EXPECT_TRUE(igual(radical + QStringLiteral(".txt")));
        const bool digitado =
            radical.startsWith(QLatin1String("A09")) || radical.startsWith(QLatin1String("A10"));
        const QString tabela = radical.startsWith(QLatin1String("A09")) ? QStringLiteral("ANEXO_RREO_10")
                                                                        : QStringLiteral("ANEXO_RREO_11");
        EXPECT_EQ(log(radical), digitado ? QStringLiteral("Registro:1 Sequência:2 Erro:2 Descrição do Erro: "
                                                          "Tabela Vazia(Campo:%1)\r\n")
                                               .arg(tabela)
                                         : QString());
        EXPECT_EQ(m_lista.linha(i).status, digitado ? StatusArquivo::ComErros : StatusArquivo::Sucesso);
    }
    const QString aviso = QStringLiteral(
        "Relatório não digitado, favor acessar o módulo DA101 -> RREO -> Anexo X, e digitar o mesmo!");
    EXPECT_EQ(m_dialogs.texts(), (QStringList{aviso, aviso, QStringLiteral("Arquivos Gerados com Erro!")}));
}

} // namespace
} // namespace zuvera::texto::teste
