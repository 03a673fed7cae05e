/*
 * Checks the two exported reports, programmes with their indicators and actions with their goals,
 * from rows put into the database to the finished CSV file. The usual path is to set the client's
 * exercise, insert the rows, open the export dialog for one report, type a folder and press the
 * export button; the file is then compared with an expected one. The exercise and the rows must
 * come before the dialog, which loads its data when opened. Other tests cover the sums by year,
 * the refusals, the folder button, sorting and the choice of dialog.
 */
#include "controls/db_grid.h"
#include "registries/forms/frm_gerar_relatorio.h"
#include "registros_fixture.h"
#include "support/expected_file.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>

namespace zuvera::registries::teste {
namespace {

// Decodes as UTF-8, so accented names such as "Ações e Metas" survive; a Latin-1 conversion would
// turn each accented letter into two characters.
QString s(const char* texto) {
    return QString::fromUtf8(texto);
}

class IegeTest : public RegistroTest {
protected:
    // The client of the exercise; the data module reads it when created.
    void cliente(int ano) {
        // Leaves exactly one client, so calling this again in a loop replaces the exercise and
        // does not add a second row.
        DM->Conexao.execute(s("DELETE FROM CADCLI"));
        linha("CADCLI", {{"EMPRESA", 1}, {"MEXER", QString::number(ano)}, {"CIDADE_IBGE", "3550308"}});
        // Destroys the old data module before the new one is built; a plain assignment would have
        // both alive for a moment.
        m_dm.reset();
        m_dm = std::make_unique<TDM>();
    }

    // Three programmes, two in the guidelines law; the first has two goals,
    // the first of them executed twice; the goal list of 2024 must not be read.
    void programas() {
        linha("PPA_PROGRAMA", {{"CODPROG", 1}, {"PROGRAMA", "0001"}, {"LDO", "S"}, {"CODLEI", 1}});
        // This programme gets no goal at all, yet it still yields a row with an empty unit, as the
        // sorting test shows.
        linha("PPA_PROGRAMA", {{"CODPROG", 2}, {"PROGRAMA", "0002"}, {"LDO", "S"}, {"CODLEI", 1}});
        linha("PPA_PROGRAMA", {{"CODPROG", 3}, {"PROGRAMA", "0003"}, {"LDO", "N"}, {"CODLEI", 1}});
        // The semicolon here and the line break in the next name are characters that could split a
        // field or a row of a delimited file.
        linha("TABPROGRAMA", {{"PROGRAMA", "0001"}, {"NOME", s("Gestão; Administrativa")}});
        linha("TABPROGRAMA", {{"PROGRAMA", "0002"}, {"NOME", s("Saúde\r\nBásica")}});
        linha("TABPROGRAMA", {{"PROGRAMA", "0003"}, {"NOME", s("Fora da LDO")}});
        linha("PPA_CADUNIMEDIDA", {{"CODIGO", 1}, {"DESCRICAO", "Percentual"}});
        // Goal 11 goes in before goal 10, so the order of insertion and the order of the codes
        // differ.
        linha("PPA_METAS", {{"CODMETA", 11}, {"CODPROG", 1}, {"CODCADUNIMEDIDA", 1}});
        linha("PPA_METAS", {{"CODMETA", 10}, {"CODPROG", 1}, {"CODCADUNIMEDIDA", 1}});
        linha("PPA_METAS", {{"CODMETA", 30}, {"CODPROG", 3}, {"CODCADUNIMEDIDA", 1}});
        // Two execution rows for one goal: joining them without care would list goal 10 twice.
        linha("PPA_METAS_EXEC", {{"CODMETA", 10}, {"ANO", 2024}});
        linha("PPA_METAS_EXEC", {{"CODMETA", 10}, {"ANO", 2025}});
        const QDate fim2025(2025, 12, 31);
        meta(fim2025, 10, "Índice de atendimento", "%", 85.5, 80.25);
        // The empty braces stand for a goal whose result is not known, which differs from a result
        // of 0.
        meta(fim2025, 11, "Obras concluídas", "un", 12, {});
        meta(fim2025, 30, "Fora", "un", 1, 1);
        meta(QDate(2024, 12, 31), 10, "Lista de outro exercício", "%", 1, 1);
    }
    // The date selects the list a row belongs to, 31 December of the exercise. Goal 10 has one row
    // for 2025 and one for 2024, told apart by this column alone.
    void meta(QDate data, int codmeta, const char* descricao, const char* unidade, QVariant estimado,
              QVariant alcancado) {
        linha("TESTE_PPA_LISTA_METAS", {{"TIPO", "A"},
                                        {"DATA", data},
                                        {"CODMETA", codmeta},
                                        {"DESCRICAO", s(descricao)},
                                        {"UNIDADE", s(unidade)},
                                        {"INDICER_FINAL", estimado},
                                        {"INDICEF_FINAL", alcancado}});
    }

    // Actions of a plan ending in 2025: the first executed twice, with two
    // settlements of its allocation and one of another programme's.
    void acoes(int anoLista = 2025) {
        // The plan runs from 2022 to 2025, so 2025 is its fourth year and the fourth value of each
        // list below is the one that counts.
        linha("PPA_CADASTRO", {{"CODLEI", 1}, {"MODULO", "PPA"}, {"ANOINI", "2022"}, {"ANOFIM", "2025"}});
        linha("PPA_CADASTRO", {{"CODLEI", 2}, {"MODULO", "LDO"}, {"ANOFIM", "2025"}});
        linha("PPA_PROGRAMA", {{"CODPROG", 1}, {"PROGRAMA", "0001"}, {"LDO", "S"}, {"CODLEI", 1}});
        linha("PPA_PROGRAMA", {{"CODPROG", 2}, {"PROGRAMA", "0002"}, {"LDO", "N"}, {"CODLEI", 1}});
        linha("PPA_PROGRAMA", {{"CODPROG", 4}, {"PROGRAMA", "0004"}, {"LDO", "S"}, {"CODLEI", 2}});
        linha("PPA_ACOES", {{"CODACAO", 100}, {"CODPROG", 1}});
        linha("PPA_ACOES", {{"CODACAO", 101}, {"CODPROG", 1}});
        // Action 102 hangs on a programme outside the guidelines law, and action 104 on a
        // programme of the other law, so both test the selection of actions.
        linha("PPA_ACOES", {{"CODACAO", 102}, {"CODPROG", 2}});
        linha("PPA_ACOES", {{"CODACAO", 104}, {"CODPROG", 4}});
        linha("PPA_ACOES_EXEC", {{"CODACAO", 100}, {"ANO", 2024}});
        linha("PPA_ACOES_EXEC", {{"CODACAO", 100}, {"ANO", 2025}});
        linha("TABPROJATIV", {{"PROJATIV", "2001"}, {"NOME", "Frota"}, {"UNIDADE", s("veículo")}});
        linha("TABPROJATIV", {{"PROJATIV", "1001"}, {"NOME", "Escola"}, {"UNIDADE", "unidade"}});
        const QDate data(anoLista, 12, 31);
        acao(data, 100, "2001", "Manutenção; da frota", {1, 2, 3, 4}, {10, 20, 30, 40},
             {100, 200, 300, 400.5});
        // Only the fourth year has values, so in 2025 this action shows 5, 6 and 7, and any other
        // year would show nothing.
        acao(data, 101, "1001", "Construção de escola", {{}, {}, {}, 5}, {{}, {}, {}, 6}, {{}, {}, {}, 7});
        acao(data, 102, "2002", "Apoio", {}, {}, {});
        acao(data, 104, "2004", "Outra lei", {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1});
        // The two settlements add up to 1250.10. The next call uses the same PROJATIV under
        // programme 0002, so its 99 must stay out of that sum.
        liquidacao(1, "0001", "2001", 500, {1000.10, 250});
        liquidacao(2, "0002", "2001", 700, {99});
    }
    // The three lists hold the estimated goal, the goal reached and the allocation, one value for
    // each of the plan's four years.
    void acao(QDate data, int codacao, const char* projativ, const char* nome, QVariantList inicial,
              QVariantList final_, QVariantList dotacao) {
        std::vector<std::pair<QString, QVariant>> valores{{"TIPO", "A"},
                                                          {"DATA", data},
                                                          {"CODACAO", codacao},
                                                          {"PROJATIV", projativ},
                                                          {"NOMEPROJATIV", s(nome)},
                                                          {"EMPRESA", 1},
                                                          {"PODER", "01"},
                                                          {"ORGAO", "02"},
                                                          {"UNIDADE", "003"}};
        // Columns count from 1 and lists from 0, so k = 4 writes the fourth allocation, 400.5, to
        // ANO4_FINAL. value() gives an invalid QVariant past the end, which is why an empty list
        // is allowed.
        for (int k = 1; k <= 4; ++k) {
            valores.push_back({QStringLiteral("META%1_INICIAL").arg(k), inicial.value(k - 1)});
            valores.push_back({QStringLiteral("META%1_FINAL").arg(k), final_.value(k - 1)});
            valores.push_back({QStringLiteral("ANO%1_FINAL").arg(k), dotacao.value(k - 1)});
        }
        linha("TESTE_PPA_LISTA_ACOES", valores);
    }
    // Builds the chain the settled amount is summed over: an allocation, an entry in DESPES tied
    // to it by FICHA, and one VIEWLIQ row per value tied to that entry by PKEMP. Each call needs
    // its own ficha and pkemp to keep the chains apart.
    void liquidacao(int ficha, const char* programa, const char* projativ, qint64 pkemp,
                    QVariantList valores) {
        linha("DESDIS", {{"FICHA", ficha},
                         {"EMPRESA", 1},
                         {"PODER", "01"},
                         {"ORGAO", "02"},
                         {"UNIDADE", "003"},
                         {"PROJATIV", projativ},
                         {"PROGRAMA", programa}});
        linha("DESPES", {{"PKEMP", pkemp}, {"FICHA", ficha}, {"DATAE", QDate(2025, 2, 1)}});
        for (int i = 0; i < valores.size(); ++i)
            linha("VIEWLIQ", {{"PKEMP", pkemp}, {"NUMSUB", i + 1}, {"VADEM", valores.at(i)}});
    }

    // Shows the export dialog of a report and types the folder, leaving the edit.
    template <typename Form> std::unique_ptr<Form> dialogo(RelatorioIege relatorio) {
        auto form = std::make_unique<Form>();
        // Tells the form which report to export. It is set before the form is shown, since title
        // and rows are expected to be right as soon as it appears.
        form->Tag = int(relatorio);
        mostra(*form);
        return form;
    }
    static void digitaPasta(TfrmExportaRelatorio& form, const QString& pasta) {
        auto* edit = filho<QLineEdit>(form, "EdtPasta");
        edit->setFocus();
        edit->setText(pasta);
        // setText() does not emit this signal, and the folder is checked and completed only when
        // the edit is left, so leaving it is signalled by hand.
        emit edit->editingFinished();
    }

    QString exportado(const QString& nome) { return m_saida.path() + u'/' + nome; }

    // A fresh folder for each test, removed with its files afterwards, so no test finds a file
    // exported by another.
    QTemporaryDir m_saida;
};

TEST_F(IegeTest, TheProgrammesFileBefore2026ListsEachGoalOnceWithItsIndicators) {
    cliente(2025);
    programas();
    auto form = dialogo<TfrmExportaRelatorio>(RelatorioIege::ProgramasIndicadores);
    EXPECT_EQ(filho<QLabel>(*form, "LblTitulo")->text(), s("Programas e Indicadores"));
    digitaPasta(*form, m_saida.path());
    clica(*form, "BtnExportar");
    EXPECT_EQ(m_dialogs.texts(), QStringList{s("Registro(s) exportado(s) com sucesso!")});
    // The file is named after the report's title, so the same name is looked for whichever dialog
    // wrote it.
    EXPECT_TRUE(
        test::sameFileContents(exportado(s("Programas e Indicadores.csv")),
                               test::testFile(s("registries/expected/programas_indicadores_2025.csv"))));
}

TEST_F(IegeTest, TheProgrammesFileFrom2026ComesFromTheNewerGoalList) {
    cliente(2026);
    const auto lista = [this](const char* tipo, const char* ldo, const char* programa, const char* nome,
                              const char* indicador, const char* unidade, QVariant estimado,
                              QVariant alcancado) {
        linha("TESTE_PLA_PPA_LISTA_METAS", {{"TIPO", tipo},
                                            {"LDO", ldo},
                                            {"PROGRAMA", programa},
                                            {"NOMEPROGRAMA", s(nome)},
                                            {"INDICADOR_NOME", s(indicador)},
                                            {"UNIMEDIDA_NOME", s(unidade)},
                                            {"INDICER_FINAL", estimado},
                                            {"INDICEF_FINAL", alcancado}});
    };
    // Programme 0002 is inserted before 0001. Of the four rows, one is outside the guidelines law
    // and one has another TIPO; the remaining two have TIPO "I" and LDO "S".
    lista("I", "S", "0002", "Saúde", "Consultas", "un", 1500, 1234.5);
    lista("I", "N", "0003", "Fora da LDO", "x", "x", 1, 1);
    lista("I", "S", "0001", "Gestão", "Processos", "%", {}, 10);
    lista("A", "S", "0000", "Outra lista", "x", "x", 1, 1);
    auto form = dialogo<TfrmExportaRelatorio_2026>(RelatorioIege::ProgramasIndicadores);
    digitaPasta(*form, m_saida.path());
    clica(*form, "BtnExportar");
    EXPECT_TRUE(
        test::sameFileContents(exportado(s("Programas e Indicadores.csv")),
                               test::testFile(s("registries/expected/programas_indicadores_2026.csv"))));
}

// Goals and allocations of the plan's year, settlements of the action's
// allocations; an action executed twice still counts once.
TEST_F(IegeTest, TheActionsFileSumsTheGoalsOfThePlansYearAndTheSettledAmounts) {
    cliente(2025);
    acoes();
    // Both dialogs export the same data for the same exercise and are held to one expected file,
    // so this report must not differ between them.
    for (const bool desde2026 : {false, true}) {
        SCOPED_TRACE(desde2026);
        // The export refuses to replace an existing file, so the first round's file has to go
        // before the second round can write its own.
        QFile::remove(exportado(s("Ações e Metas.csv")));
        std::unique_ptr<TfrmExportaRelatorio> form =
            desde2026 ? dialogo<TfrmExportaRelatorio_2026>(RelatorioIege::AcoesMetas)
                      : dialogo<TfrmExportaRelatorio>(RelatorioIege::AcoesMetas);
        EXPECT_EQ(filho<QLabel>(*form, "LblTitulo")->text(), s("Ações e Metas"));
        digitaPasta(*form, m_saida.path());
        clica(*form, "BtnExportar");
        EXPECT_TRUE(test::sameFileContents(exportado(s("Ações e Metas.csv")),
                                           test::testFile(s("registries/expected/acoes_metas_2025.csv"))));
    }
}

// The plan's year k of the exercise picks META<k> and ANO<k>; outside the
// plan's four years the sums are empty, and the settled amount stays.
TEST_F(IegeTest, ThePlansYearOfTheExercisePicksTheGoalColumns) {
    // Adds lists for the other exercises, all with the same values, so a different result can only
    // come from the choice of columns. The list of 2025 comes from acoes().
    for (int ano : {2021, 2022, 2023, 2026})
        acao(QDate(ano, 12, 31), 100, "2001", "Manutenção da frota", {1, 2, 3, 4}, {10, 20, 30, 40},
             {100, 200, 300, 400.5});
    acoes();
    // The plan starts in 2022, so 2023 is year 2 and gives 2, 20 and 200. 2021 would be year 0 and
    // 2026 year 5, which have no columns.
    const struct {
        int exercicio;
        const char* valores; // meta_fisica_estimada|meta_fisica_alcancada|dotacao_final|valor_liquidado
    } casos[] = {
        {2022, "1|10|100|1250,1"}, {2023, "2|20|200|1250,1"}, {2025, "4|40|400,5|1250,1"},
        {2021, "|||1250,1"},       {2026, "|||1250,1"},
    };
    // Works on the data module alone, without a dialog, and opens it again for each exercise.
    TDMExportaRelatorio dm(DM->Conexao, false);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.exercicio);
        dm.Abre(RelatorioIege::AcoesMetas, c.exercicio);
        // Stops the test if the action is not found, because the fields read below would then
        // belong to some other row.
        ASSERT_TRUE(dm.Cds.locate(s("codigo_acao"), {s("2001")}));
        QStringList valores;
        for (const char* campo :
             {"meta_fisica_estimada", "meta_fisica_alcancada", "dotacao_final", "valor_liquidado"}) {
            const QVariant v = dm.Cds.fieldByName(QString::fromLatin1(campo)).value();
            // Keeps an empty sum apart from a zero: null becomes an empty text, while 400.5
            // becomes "400,5".
            valores << (v.isNull() ? QString() : QString::number(v.toDouble()).replace(u'.', u','));
        }
        EXPECT_EQ(valores.join(u'|'), s(c.valores));
    }
}

// A folder typed without its separator gets one when the edit is left; a
// missing folder, an empty one, no rows and an existing file each stop the
// export with their message and write nothing.
TEST_F(IegeTest, TheExportStopsWithItsMessageAndNeverReplacesAFile) {
    cliente(2025);
    {
        // Opened before any programme exists, so the folder is fine and the lack of rows alone
        // stops the export.
        auto vazio = dialogo<TfrmExportaRelatorio>(RelatorioIege::ProgramasIndicadores);
        digitaPasta(*vazio, m_saida.path());
        clica(*vazio, "BtnExportar");
        EXPECT_EQ(m_dialogs.texts(), QStringList{s("Nenhuma informação encontrada.\n\rVerifique!")});
        EXPECT_FALSE(QFile::exists(exportado(s("Programas e Indicadores.csv"))));
    }
    programas();
    auto form = dialogo<TfrmExportaRelatorio>(RelatorioIege::ProgramasIndicadores);
    auto* pasta = filho<QLineEdit>(*form, "EdtPasta");
    const QString naoEncontrada = s("Pasta não encontrada.\n\rVerifique!");

    m_dialogs.clear();
    // Nothing has been typed into this new dialog, so this is the case of the empty folder; the
    // focus goes back to the edit for the user to fill it in.
    clica(*form, "BtnExportar");
    EXPECT_EQ(m_dialogs.texts(), QStringList{naoEncontrada});
    EXPECT_TRUE(pasta->hasFocus());

    m_dialogs.clear();
    // The message comes as soon as the edit is left, without pressing the export button, and the
    // wrong text is selected so that typing replaces it.
    digitaPasta(*form, m_saida.path() + s("/não existe"));
    EXPECT_EQ(m_dialogs.texts(), QStringList{naoEncontrada});
    EXPECT_EQ(pasta->selectedText(), m_saida.path() + s("/não existe"));

    digitaPasta(*form, m_saida.path());
    EXPECT_EQ(pasta->text(), m_saida.path() + QDir::separator());
    m_dialogs.clear();
    clica(*form, "BtnExportar");
    // Keeps the first file's bytes, against which the file is compared after the second export.
    const QByteArray primeiro = test::readBytes(exportado(s("Programas e Indicadores.csv")));
    EXPECT_FALSE(primeiro.isEmpty());

    // One more programme changes what would be exported, so a file written again could not be
    // equal to the first one by chance.
    linha("PPA_PROGRAMA", {{"CODPROG", 9}, {"PROGRAMA", "0009"}, {"LDO", "S"}, {"CODLEI", 1}});
    form->close();
    form = dialogo<TfrmExportaRelatorio>(RelatorioIege::ProgramasIndicadores);
    digitaPasta(*form, m_saida.path());
    clica(*form, "BtnExportar");
    // The dialogs were last cleared before the first export, so both messages are here: the
    // success of the first and the refusal of the second.
    EXPECT_EQ(m_dialogs.texts(), (QStringList{s("Registro(s) exportado(s) com sucesso!"),
                                              s("O arquivo já existe no caminho informado!")}));
    EXPECT_EQ(test::readBytes(exportado(s("Programas e Indicadores.csv"))), primeiro);
    // No other file is left in the folder, neither a renamed copy nor a partial one.
    EXPECT_EQ(QDir(m_saida.path()).entryList(QDir::Files), QStringList{s("Programas e Indicadores.csv")});
}

// The folder button takes an existing folder with its separator; a
// cancelled or missing choice leaves the edit as it was.
TEST_F(IegeTest, TheFolderButtonTakesOnlyAnExistingFolder) {
    cliente(2025);
    auto form = dialogo<TfrmExportaRelatorio>(RelatorioIege::ProgramasIndicadores);
    auto* pasta = filho<QLineEdit>(*form, "EdtPasta");
    // The answer is set before the click, because the folder is asked for while the click is being
    // handled.
    m_dialogs.answerFolder(m_saida.path() + s("/não existe"));
    clica(*form, "BtnPasta");
    EXPECT_EQ(pasta->text(), QString());
    // An empty optional stands for a choice the user cancelled.
    m_dialogs.answerFolder(std::nullopt);
    clica(*form, "BtnPasta");
    EXPECT_EQ(pasta->text(), QString());
    m_dialogs.answerFolder(m_saida.path());
    clica(*form, "BtnPasta");
    EXPECT_EQ(pasta->text(), m_saida.path() + QDir::separator());
}

// A title click orders the loaded rows by that column and goes to the first.
TEST_F(IegeTest, ATitleClickSortsTheRowsAndGoesToTheFirst) {
    cliente(2025);
    programas();
    auto form = dialogo<TfrmExportaRelatorio>(RelatorioIege::ProgramasIndicadores);
    auto* grid = filho<controls::TDBGrid>(*form, "DBGrid1");
    dataset::DataSet& ds = form->dm().Cds;
    // Starts from the last row, so that ending on the first one can only be the work of the click.
    ds.last();
    const int coluna = grid->colunaDoCampo(s("unidade_medida"));
    // The click goes to the header's viewport, which is what receives its mouse events, at a point
    // 5 pixels inside the column's own section.
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(grid->horizontalHeader()->sectionViewportPosition(coluna) + 5, 5));
    // Checked before the loop below, which moves through the rows itself.
    EXPECT_EQ(ds.recNo(), 0);
    QStringList unidades;
    for (ds.first(); !ds.eof(); ds.next())
        unidades << ds.fieldByName(u"unidade_medida").asString();
    // Three rows: programme 0002 without a goal and so without a unit, then goal 10 in "%" and
    // goal 11 in "un".
    EXPECT_EQ(unidades, (QStringList{QString(), s("%"), s("un")}));
}

// A row of the chooser opens the dialog of the client's exercise, with the
// row as its report; elsewhere nothing opens.
TEST_F(IegeTest, TheChooserOpensTheDialogOfTheExercise) {
    const struct {
        int exercicio;
        int linhaClicada;
        const char* classe;
        const char* titulo;
    } casos[] = {
        {2025, 0, "zuvera::registries::TfrmExportaRelatorio", "Programas e Indicadores"},
        {2025, 1, "zuvera::registries::TfrmExportaRelatorio", "Ações e Metas"},
        {2026, 0, "zuvera::registries::TfrmExportaRelatorio_2026", "Programas e Indicadores"},
    };
    for (const auto& c : casos) {
        // Joins both numbers into one: exercise 2025 with row 1 is traced as 20251.
        SCOPED_TRACE(c.exercicio * 10 + c.linhaClicada);
        // Comes before the chooser is created, since the exercise decides which dialog a click
        // will open.
        cliente(c.exercicio);
        TfrmGerarRelatorio chooser;
        mostra(chooser);
        auto* lista = filho<QTableWidget>(chooser, "DBGrid1");
        EXPECT_EQ(lista->item(c.linhaClicada, 0)->text(), s("..."));
        QString classe, titulo;
        // Registered before the click, because a modal dialog holds the click until it is closed.
        // The handler notes class and title and closes the dialog itself; were none to open, both
        // texts would stay empty and the checks below would fail.
        quandoAbrirModal([&](QWidget& modal) {
            classe = QString::fromLatin1(modal.metaObject()->className());
            titulo = modal.findChild<QLabel*>(s("LblTitulo"))->text();
            modal.close();
        });
        // Clicks the middle of the second column in the chosen row, not the "..." cell in the
        // first.
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                          lista->visualItemRect(lista->item(c.linhaClicada, 1)).center());
        EXPECT_EQ(classe, s(c.classe));
        EXPECT_EQ(titulo, s(c.titulo));
    }
}

} // namespace
} // namespace zuvera::registries::teste
