/*
 * Checks the search form against four rows of TABCATEC, from typed criteria to the rows found and
 * the row chosen. The fixture inserts the rows, sets the form's table, columns, order and mask
 * through its public fields, and shows it last, because showing the form already runs a first,
 * unfiltered query. Tests then fill the two boxes, trigger the search and read cdsPesq, the
 * dataset that holds both the result and the current choice. The clause builder is also called by
 * itself, to check the SQL text and the bound patterns separately.
 */
#include "controls/db_grid.h"
#include "resolucao/forms/frm_pesquisa.h"
#include "resolucao/menu_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace zuvera::resolucao::teste {
namespace {

// The expense categories, searched as the quadro 7 filters search them.
class PesquisaTest : public MenuTest {
protected:
    PesquisaTest() {
        for (const auto& [catec, nome] :
             {std::pair{"3.1.90.11.00", "VENCIMENTOS E VANTAGENS"},
              std::pair{"3.1.91.13.00", "OBRIGACOES PATRONAIS"},
              std::pair{"3.3.90.30.00", "MATERIAL DE CONSUMO"}, std::pair{"4.4.90.51.00", "OBRAS D'AGUA"}})
            linha("TABCATEC", {{"CATEC", catec}, {"NOME", nome}});
        // The aliases become the field names of the result, so rows are read through CATEGORIA and
        // DESCRICAO while filters and order use the real columns CATEC and NOME.
        form._ExibirCampos = QStringLiteral("CATEC AS CATEGORIA, NOME AS DESCRICAO");
        form._Tabela = QStringLiteral("TABCATEC");
        form._CampoCodigo = QStringLiteral("CATEC");
        form._CampoDescricao = QStringLiteral("NOME");
        form._OrderBy = QStringLiteral("CATEC");
        // The mask supplies the dots, so the typed digits "31" stand for the code start "3.1".
        form._MascaraCodigo = QStringLiteral("9.9.99.99.99");
        form.show();
    }

    // Walks the whole result and puts the cursor back on the first row, so a later confirmation
    // does not start from the end of the data.
    QStringList categorias() {
        QStringList lista;
        for (form.cdsPesq.first(); !form.cdsPesq.eof(); form.cdsPesq.next())
            lista << form.cdsPesq.fieldByName(u"CATEGORIA").asString();
        form.cdsPesq.first();
        return lista;
    }

    // The code is typed key by key so that it passes through the mask. The cursor goes to the
    // start first, since a masked box inserts at the cursor and a cleared one still holds its
    // blanks.
    void pesquisa(const QString& codigo, const QString& descricao) {
        form.edCodigo->clear();
        form.edCodigo->setCursorPosition(0);
        QTest::keyClicks(form.edCodigo, codigo);
        form.edDescricao->setText(descricao);
        form.btnPesquisaClick();
    }

    TFrmPesquisa form;
};

TEST_F(PesquisaTest, NarrowsByAPartCodeAndByADescriptionFromItsStart) {
    EXPECT_EQ(categorias().size(), 4);
    struct Caso {
        QString codigo, descricao;
        QStringList achadas;
    };
    // Filled boxes are combined with AND: "3" alone would match three rows, and "MATERIAL" cuts
    // them to one. Empty boxes add no condition, so the last case finds all four rows. The
    // apostrophe case shows that a quote in the text does not break the query.
    for (const Caso& c : {
             Caso{QStringLiteral("31"), {}, {QStringLiteral("3.1.90.11.00"), QStringLiteral("3.1.91.13.00")}},
             Caso{QStringLiteral("3"), QStringLiteral("MATERIAL"), {QStringLiteral("3.3.90.30.00")}},
             // A trailing blank stands for exactly one more character; a description matches from its start.
             Caso{{}, QStringLiteral("MATERIAL "), {QStringLiteral("3.3.90.30.00")}},
             Caso{{}, QStringLiteral("CONSUMO"), {}},
             Caso{{}, QStringLiteral("OBRAS D'"), {QStringLiteral("4.4.90.51.00")}},
             Caso{{},
                  {},
                  {QStringLiteral("3.1.90.11.00"), QStringLiteral("3.1.91.13.00"),
                   QStringLiteral("3.3.90.30.00"), QStringLiteral("4.4.90.51.00")}},
         }) {
        pesquisa(c.codigo, c.descricao);
        EXPECT_EQ(categorias(), c.achadas) << c.codigo.toStdString() << "/" << c.descricao.toStdString();
    }
}

TEST_F(PesquisaTest, TypedTextIsBoundNotSpliced) {
    // Both calls append to this one list, and the parameter numbers follow it: the first pattern
    // is P1, the second P2.
    QStringList padroes;
    const QString filtro = TFrmPesquisa::AdicionaFiltro(QString(), QStringLiteral("NOME"),
                                                        QStringLiteral("X' OR 'A'='A"), padroes);
    // Passing the clause already built makes the second condition start with AND where the first
    // started with WHERE.
    const QString ambos =
        TFrmPesquisa::AdicionaFiltro(filtro, QStringLiteral("CATEC"), QStringLiteral("3 1"), padroes);
    EXPECT_EQ(ambos, QStringLiteral(" WHERE NOME LIKE :P1  AND CATEC LIKE :P2 "));
    // Each blank becomes an underscore, the wildcard for one character, and a percent sign is
    // added at the end. "3 1" thus turns into "3_1%", which matches "3.1.90.11.00" because the
    // underscore covers the dot.
    EXPECT_EQ(padroes, (QStringList{QStringLiteral("X'_OR_'A'='A%"), QStringLiteral("3_1%")}));
    EXPECT_EQ(
        form.TextoSelect(ambos),
        QStringLiteral("SELECT CATEC AS CATEGORIA, NOME AS DESCRICAO FROM TABCATEC WHERE NOME LIKE :P1  AND "
                       "CATEC LIKE :P2  ORDER BY CATEC"));
}

TEST_F(PesquisaTest, EnterInTheGridConfirmsAndCancelarGivesCancel) {
    // "44" leaves one row, so the row that Enter confirms is known.
    pesquisa(QStringLiteral("44"), {});
    QTest::keyClick(form.gridPesquisa, Qt::Key_Return);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // The dataset stays open on the chosen row after the form closes, and the choice is read from
    // there.
    EXPECT_EQ(form.cdsPesq.fieldByName(u"DESCRICAO").asString(), QStringLiteral("OBRAS D'AGUA"));

    // This form gets only its columns and table, so it also has to open without order, mask or
    // filter columns.
    TFrmPesquisa outro;
    outro._ExibirCampos = QStringLiteral("CATEC");
    outro._Tabela = QStringLiteral("TABCATEC");
    outro.show();
    outro.btnCancel->click();
    EXPECT_EQ(outro.result(), QDialog::Rejected);
}

} // namespace
} // namespace zuvera::resolucao::teste
