/*
 * Drives the revenue and retention form against a temporary database and checks what it stores,
 * lists and asks. SetUp fills the tables and writes the court files before the form is built; the
 * tests then press its buttons, type into its edits and grids, and emit its tab and link signals.
 * Results are read back by SQL as "key=code" strings, or from the form's own datasets where the
 * listing itself is being tested. The global vExercicio decides which court table is used, so it
 * has to be set before the action that reads it.
 */
#include "data/zuvera_settings.h"
#include "forms/aguarde_vista.h"
#include "registries/forms/frm_receita_oxb.h"
#include "registros_fixture.h"

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>

namespace zuvera::registries::teste {
namespace {

const QString kPerguntaReceita = QStringLiteral(
    "O Relacionamento Automático será realizado pelo Código e não pela Descrição! \r\rAs alterações "
    "efetuadas manualmente serão desfeitas, deseja realmente continuar?");
const QString kPerguntaRetencao = QStringLiteral(
    "O Relacionamento Automático será realizado pela Descrição o que é GENÉRICO! \r\rAs alterações "
    "efetuadas manualmente serão refeitas, deseja realmente continuar?");
const QString kSucesso =
    QStringLiteral("Relacionamento Automático com Sucesso!\r\r Relacionar manualmente os códigos faltantes.");
// Compared character for character with the recorded question, so a change of wording here has to
// go with the same change in the form.
const QString kPerguntaLimpar = QStringLiteral(
    "Atenção, esse processo ir limpar todos os relacionamento, tem certeza que deseja prosseguir ?");

const QList<std::pair<QString, QString>> kReceitas{
    {"1.1.1.2.50.0", "IPTU"},         {"1.3.2.1", "Remuneração de Depósitos"},
    {"7.1.1.1", "Intraorçamentária"}, {"8.2", "Intra de capital"},
    {"9.1.1.1", "Dedução"},           {"1.9.9.9", "Sem classe"},
};

class ReceitaOxbTest : public RegistroTest {
protected:
    void SetUp() override {
        vExercicio = 2024;
        // The digits of court code 1.1.1.2.50.0, 1112500, begin both 1112500100 and 1112500200, so
        // two classes compete for one code.
        classe("1.1.1.2.50.0.1.00", "IPTU", "1112500100");
        classe("1.1.1.2.50.0.2.00", "IPTU MULTAS", "1112500200");
        classe("13210011010000", "REMUNERAÇÃO DE DEPÓSITOS BANCÁRIOS", "13210011010000");
        classe("1.7.1.8.01.1.1.00", "COTA-PARTE DO FPM", "1718011100", "1.7.1.8.01.1.1.00");
        // The retention accounts: two receive retentions on payments, one does not.
        classe("9.1.0.1", "IRRF RETIDO NA FONTE", "9101");
        classe("9.1.0.2", "ISS RETIDO", "9102");
        classe("9.1.0.3", "PENSÃO ALIMENTÍCIA", "9103");
        // Account, class and PKEMP. Accounts 10 and 11 share the PKEMP of the DESCSUB row below,
        // while 12 uses 200 and stays off the retention listing. Accounts 10 and 11 have two
        // receipts each, yet must be listed once.
        const std::tuple<int, const char*, int> contas[] = {
            {10, "9.1.0.1", 100}, {11, "9.1.0.2", 100}, {12, "9.1.0.3", 200}};
        // Runs on across the accounts, from 1 to 6, so no two receipts share a number.
        int lancamento = 0;
        for (const auto& [ficha, codre, pkemp] : contas) {
            linha("RECDIS", {{"FICHA", ficha}, {"CODRE", codre}});
            for (int vez = 0; vez < 2; ++vez)
                linha("RECEIT", {{"NLANC", ++lancamento}, {"FICHA", ficha}, {"PKEMP", pkemp}, {"NUMSUB", 1}});
        }
        // Names FICHA 10 only, yet account 11 is expected in the listing too, so its place there
        // cannot come from this FICHA.
        linha("DESCSUB", {{"ID", 1}, {"PKEMP", 100}, {"NUMSUB", 1}, {"FICHA", 10}});
        tabelaTribunal("OXBQJ_RECEITAS_2024.XML", kReceitas);
        tabelaTribunal("OXBQJ_RECEITAS_2022.XML", kReceitas);
        form = std::make_unique<Tfrmreceitaoxb>();
        mostra(*form);
    }
    // vExercicio is a global, and a value left behind would reach the next test in the process.
    void TearDown() override { vExercicio = 0; }

    // Without `oxb` the column is stored as NULL, which classes() reads back as an empty code, as
    // in "1.1.1.2.50.0.2.00=".
    void classe(const char* codre, const char* nome, const char* numero, const char* oxb = nullptr) {
        linha("RECTAB", {{"CODRE", codre},
                         {"NOMRE", nome},
                         {"CODRENUMERO", numero},
                         {"COD_OXB", oxb ? QVariant(oxb) : QVariant()}});
    }
    // "CODRE=COD_OXB" of the revenue classes of the grid, in CODRE order.
    QStringList classes() {
        // The retention classes start with 9 and are left out. CODRE sorts as text, so
        // 1.7.1.8.01.1.1.00 comes before 13210011010000.
        return consulta(QStringLiteral("SELECT CODRE || '=' || COALESCE(COD_OXB, '') FROM RECTAB "
                                       "WHERE CODRE NOT STARTING WITH '9' ORDER BY CODRE"));
    }
    QStringList retencoes() {
        return consulta(
            QStringLiteral("SELECT FICHA || '=' || COALESCE(SUBTIPO_OXB, '') FROM RECDIS ORDER BY FICHA"));
    }
    // Walks the rows the dataset shows at this moment, under its current filter, and leaves the
    // cursor past the last one.
    QStringList listados(dataset::DataSet& ds, const char* campo) {
        QStringList valores;
        for (ds.first(); !ds.eof(); ds.next())
            valores << ds.fieldByName(QString::fromLatin1(campo)).asString();
        return valores;
    }
    QAbstractButton* botao(const char* nome) { return filho<QAbstractButton>(*form, nome); }

    // Belongs to the derived class, so it is destroyed before the data module and the installation
    // held by the base.
    std::unique_ptr<Tfrmreceitaoxb> form;
};

TEST_F(ReceitaOxbTest, TheFirstClassOfACourtCodesDigitsTakesItAndFrom2023ClassesOf1321KeepTheirOwnCode) {
    const struct {
        int exercicio;
        const char* classe1321;
    } casos[] = {
        {2022, "13210011010000=1.3.2.1"},
        {2024, "13210011010000=1.3.2.1.00.1.1.01"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.exercicio);
        vExercicio = c.exercicio;
        m_dialogs.clear();
        m_dialogs.answer(ui::ModalResult::Yes);
        botao("btnAutomaticoReceita")->click();
        EXPECT_EQ(m_dialogs.texts(), (QStringList{kPerguntaReceita, kSucesso}));
        EXPECT_EQ(classes(), (QStringList{
                                 QStringLiteral("1.1.1.2.50.0.1.00=1.1.1.2.50.0"), // the first of the two
                                 QStringLiteral("1.1.1.2.50.0.2.00="),
                                 QStringLiteral("1.7.1.8.01.1.1.00=1.7.1.8.01.1.1.00"), // no court code: kept
                                 QString::fromLatin1(c.classe1321),
                             }));
        // click() does nothing on a disabled button, so a run that left it disabled would spoil
        // the next round too.
        EXPECT_TRUE(botao("btnAutomaticoReceita")->isEnabled());
        EXPECT_TRUE(forms::frmAguardeVista.isNull());
    }
    // The 2024 table was taken into the store by the listing, and still related.
    EXPECT_FALSE(QFile::exists(m_installation.tabdefFolder() + QStringLiteral("OXBQJ_RECEITAS_2024.XML")));
}

// No table is written for 2019 or 2026: the first is expected to use the 2020 table and the second
// the 2024 one.
TEST_F(ReceitaOxbTest, TheListingReadsTheExercisesTableAndItsTabsSplitTheRevenues) {
    tabelaTribunal("OXBQJ_RECEITAS_2020.XML", {{"1.0.2020", "Antiga"}});
    // Overwrites the 2022 file from SetUp, so the listing for that year must show this single
    // code.
    tabelaTribunal("OXBQJ_RECEITAS_2022.XML", {{"2.0.2022", "De 2022"}});
    auto* listagem = filho<QTabWidget>(*form, "RzPageControl1");
    dataset::DataSet& ds = form->dm().CdsXmlReceita;
    EXPECT_EQ(listados(ds, "Codigo"), (QStringList{QStringLiteral("1.1.1.2.50.0"), QStringLiteral("1.3.2.1"),
                                                   QStringLiteral("1.9.9.9")}));
    const struct {
        int exercicio;
        int aba;
        QStringList codigos;
    } casos[] = {
        {2019, 0, {QStringLiteral("1.0.2020")}},
        {2022, 0, {QStringLiteral("2.0.2022")}},
        {2026, 0, {QStringLiteral("1.1.1.2.50.0"), QStringLiteral("1.3.2.1"), QStringLiteral("1.9.9.9")}},
        {2026, 1, {QStringLiteral("7.1.1.1"), QStringLiteral("8.2")}},
        {2026, 2, {QStringLiteral("9.1.1.1")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.exercicio) + " tab " + std::to_string(c.aba));
        vExercicio = c.exercicio;
        // Emitted directly, which makes the form list again without moving the tab widget's
        // current index. The exercise has to be assigned first, as this is when it is read.
        emit listagem->tabBarClicked(c.aba);
        EXPECT_EQ(listados(ds, "Codigo"), c.codigos);
    }
    EXPECT_TRUE(m_dialogs.texts().isEmpty()) << m_dialogs.texts().join(u'|').toStdString();
}

TEST_F(ReceitaOxbTest, TheFilterEditsNarrowTheClassesAndClearingAllClearsOnlyThoseListed) {
    dataset::Query atualiza(DM->Conexao);
    // Gives the classes without a code the same one, so RecOXB can match every listed row and a
    // later clearing shows row by row.
    atualiza.setSql(QStringLiteral("UPDATE RECTAB SET COD_OXB = '1.7.1.8.01.1.1.00' WHERE COD_OXB IS NULL"));
    atualiza.execSql();
    // The update went straight to the database, past CdsRectab, so the page is opened again before
    // the listing is read.
    form->dm().PageControl2(0);
    dataset::DataSet& ds = form->dm().CdsRectab;
    const QStringList iptu{QStringLiteral("1.1.1.2.50.0.1.00"), QStringLiteral("1.1.1.2.50.0.2.00")};
    // RecOXB matches from the start of the code and without needing the points: "171801" finds
    // 1.7.1.8.01.1.1.00, while "1.1" finds nothing although that code contains it further on.
    const struct {
        const char* edit;
        const char* texto;
        QStringList listados;
    } casos[] = {
        {"EdDesc", "iptu", iptu},
        {"RecMUVO", "1.1.1.2.50.0.2", {QStringLiteral("1.1.1.2.50.0.2.00")}},
        {"RecMUVO", "", iptu},
        {"EdDesc", "D'A", {}}, // a quote is only a character
        {"EdDesc", "",
         iptu + QStringList{QStringLiteral("1.7.1.8.01.1.1.00"), QStringLiteral("13210011010000")}},
        {"RecOXB", "171801",
         iptu + QStringList{QStringLiteral("1.7.1.8.01.1.1.00"), QStringLiteral("13210011010000")}},
        {"RecOXB", "1.1", {}},
        {"RecOXB", "",
         iptu + QStringList{QStringLiteral("1.7.1.8.01.1.1.00"), QStringLiteral("13210011010000")}},
        {"EdDesc", "IPTU", iptu},
    };
    // The cases build on each other, because an edit keeps its text while another is typed into.
    // Emptying RecMUVO in the third case brings back two classes and not four, since EdDesc still
    // holds "iptu".
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.edit) + " " + c.texto);
        digita(*form, c.edit, QString::fromLatin1(c.texto));
        EXPECT_EQ(listados(ds, "CODRE"), c.listados);
    }
    // This filter is still in force for the clearing below and is what limits it to the two IPTU
    // rows.
    EXPECT_EQ(filho<QLineEdit>(*form, "EdDesc")->text(), u"IPTU");

    const QStringList antes = classes();
    QAction* limparTodos = form->findChild<QAction*>(QStringLiteral("LimparTodosCampos"));
    m_dialogs.answer(ui::ModalResult::No);
    limparTodos->trigger();
    EXPECT_EQ(classes(), antes);
    m_dialogs.answer(ui::ModalResult::Yes);
    limparTodos->trigger();
    // The recorder is not cleared between the two triggers, so the question appears once for No
    // and once for Yes.
    EXPECT_EQ(m_dialogs.texts(), (QStringList{kPerguntaLimpar, kPerguntaLimpar}));
    EXPECT_EQ(classes(),
              (QStringList{QStringLiteral("1.1.1.2.50.0.1.00="), QStringLiteral("1.1.1.2.50.0.2.00="),
                           QStringLiteral("1.7.1.8.01.1.1.00=1.7.1.8.01.1.1.00"),
                           QStringLiteral("13210011010000=1.7.1.8.01.1.1.00")}));
    EXPECT_TRUE(forms::frmAguardeVista.isNull());
}

TEST_F(ReceitaOxbTest, ARetentionCodeIsPaddedAndMustBeACourtCode) {
    // A cell editor can take the keyboard focus only on a visible page, so the retention tab comes
    // to the front first.
    filho<QTabWidget>(*form, "RzPageControl2")->setCurrentIndex(1);
    auto* g = filho<controls::TDBGrid>(*form, "DbGrid1");
    dataset::DataSet& ds = form->dm().cdsretencao;
    EXPECT_EQ(listados(ds, "FICHA"), (QStringList{QStringLiteral("10"), QStringLiteral("11")}));
    // The rounds share account 11. "037" is refused over a stored 007 and the empty code over 901,
    // which is why 901 remains at the end. No retention table is written here, so the check must
    // work without that file.
    const struct {
        const char* digitado;
        const char* guardado; // empty when refused
    } casos[] = {{"7", "007"}, {"037", ""}, {"901", "901"}, {"", ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        m_dialogs.clear();
        digitaCelula(g, 1, QStringLiteral("SUBTIPO_OXB"), QString::fromLatin1(c.digitado));
        if (*c.guardado) {
            EXPECT_TRUE(m_dialogs.texts().isEmpty()) << m_dialogs.texts().join(u'|').toStdString();
            EXPECT_EQ(retencoes().at(1), QStringLiteral("11=") + QString::fromLatin1(c.guardado));
        } else {
            // ASSERT rather than EXPECT, because front() on an empty list is undefined.
            ASSERT_EQ(m_dialogs.entries().size(), 1);
            EXPECT_EQ(m_dialogs.entries().front().caption, u"Atenção");
            EXPECT_EQ(m_dialogs.texts(),
                      QStringList{QStringLiteral("Código inválido, consulte a tabela ao lado.")});
            EXPECT_EQ(ds.state(), dataset::DataSetState::Edit);
            // The refused code is still in the open edit; cancelling drops it, so the next round
            // starts from the stored value.
            ds.cancel();
        }
    }
    EXPECT_EQ(retencoes(),
              (QStringList{QStringLiteral("10="), QStringLiteral("11=901"), QStringLiteral("12=")}));
}

TEST_F(ReceitaOxbTest, RetentionsAreRelatedByDescriptionAndARefusedCodeEndsTheRun) {
    const auto relaciona = [this] {
        m_dialogs.clear();
        m_dialogs.answer(ui::ModalResult::Yes);
        botao("BtnAutomaticoRetencao")->click();
        EXPECT_TRUE(botao("BtnAutomaticoRetencao")->isEnabled());
    };
    relaciona();
    EXPECT_EQ(mensagens(), (QList<Mensagem>{{ui::DialogType::Confirmation, kPerguntaRetencao},
                                            {ui::DialogType::Custom,
                                             QStringLiteral("Atualizar antes  \"MUVO - "
                                                            "Auxiliares(Tabdef)\" - auxqz8.exe")}}));

    // A description left empty would be found in every account.
    tabelaTribunal(kTabelaRetencoes, {{"001", "irrf"}, {"002", "ISS"}, {"003", ""}});
    relaciona();
    EXPECT_EQ(m_dialogs.texts(), (QStringList{kPerguntaRetencao, kSucesso}));
    // "irrf" finds IRRF RETIDO NA FONTE whatever the case. Account 12 stays empty because it is
    // not in the listing.
    EXPECT_EQ(retencoes(),
              (QStringList{QStringLiteral("10=001"), QStringLiteral("11=002"), QStringLiteral("12=")}));

    // "RETIDO" occurs in the names of both listed accounts, but 037 is refused, so the run must
    // stop with 001 and 002 intact.
    tabelaTribunal(kTabelaRetencoes, {{"037", "RETIDO"}});
    relaciona();
    EXPECT_EQ(
        m_dialogs.texts(),
        (QStringList{kPerguntaRetencao, QStringLiteral("Código inválido, consulte a tabela ao lado.")}));
    EXPECT_EQ(retencoes(),
              (QStringList{QStringLiteral("10=001"), QStringLiteral("11=002"), QStringLiteral("12=")}));
    // A refusal while typing leaves the row in Edit for the user to correct; an automatic run has
    // to give the edit up.
    EXPECT_EQ(form->dm().cdsretencao.state(), dataset::DataSetState::Browse);
}

// The court's list beside the classes shows its titles and its codes whole.
TEST_F(ReceitaOxbTest, TheCourtsListShowsItsTitlesAndCodesWhole) {
    auto* grid = filho<controls::TDBGrid>(*form, "DBGrid2");
    const int codigo = grid->colunaDoCampo(QStringLiteral("Codigo"));
    ASSERT_GE(codigo, 0);
    for (int linha = 0; linha < grid->model()->rowCount(); ++linha) {
        const QString texto = grid->model()->index(linha, codigo).data().toString();
        // Strictly wider than the bare text, because a cell also needs room for its margins.
        EXPECT_GT(grid->columnWidth(codigo), grid->fontMetrics().horizontalAdvance(texto))
            << texto.toStdString();
    }
    for (int i = 0; i < grid->model()->columnCount(); ++i) {
        if (grid->isColumnHidden(i))
            continue;
        // sectionSizeHint() is the width the header needs for its title, so a narrower column
        // would cut it.
        EXPECT_GE(grid->columnWidth(i), grid->horizontalHeader()->sectionSizeHint(i)) << i;
    }
}

TEST_F(ReceitaOxbTest, EachTabsGuidanceLinkNamesItsOwnDocument) {
    const QString receita = m_installation.root() + QStringLiteral("/receita.doc");
    const QString anexo14 = m_installation.root() + QStringLiteral("/anexo 14.doc");
    // Written after the form was shown, so the paths must be read when a link is used. Neither
    // document is created, and each link can only report the path it looked for.
    m_installation.writeZuveraIni(
        QStringLiteral("[Cadastros]\nDocumentoReceitas=%1\nDocumentoAnexo14=%2\n").arg(receita, anexo14));
    for (const char* link : {"LblOrientacaoReceita", "LblOrientacaoRetencao"})
        emit filho<QLabel>(*form, link)->linkActivated(QStringLiteral("#"));
    const QString falta =
        QStringLiteral(" Não foi possível encontrar o arquivo em %1 ! \nO documento é indicado "
                       "pela configuração %2 da seção [Cadastros] de %3.");
    const QString ini = ZuveraSettings::filePath();
    EXPECT_EQ(m_dialogs.texts(), (QStringList{falta.arg(receita, QStringLiteral("DocumentoReceitas"), ini),
                                              falta.arg(anexo14, QStringLiteral("DocumentoAnexo14"), ini)}));
}

} // namespace
} // namespace zuvera::registries::teste
