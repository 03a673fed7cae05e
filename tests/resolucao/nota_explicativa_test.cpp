/*
 * Drives TDMNotaExplicativa through its screen actions and checks the stored notes, the state of
 * its dataset and the messages shown. A typical test stores RTF documents, calls Show() and then
 * Preencher_Notas(), which turns them into NOTA_EXPLICATIVA rows, and goes on to edit, delete or
 * print. Plain QObjects take the place of the screen's controls, and the dialog recorder both
 * collects messages and supplies answers. Failures are provoked by database triggers or by a
 * second connection, and what is stored is read straight from the table, not from the module's
 * dataset.
 */
#include "data/global_data.h"
#include "platform/dataset/query.h"
#include "platform/report/rendered_report.h"
#include "platform/report/report_service.h"
#include "platform/ui/dialog_recorder.h"
#include "resolucao/nota_explicativa.h"
#include "support/row_builder.h"
#include "support/temp_installation.h"

#include <gtest/gtest.h>
#include <memory>
#include <QObject>

namespace zuvera::resolucao {
namespace {

using test::insertRow;

QString s(const char* texto) {
    return QString::fromUtf8(texto);
}

const QString kCarregados = s("Dados Carregados com Sucesso");

class NotaExplicativaTest : public ::testing::Test {
protected:
    // The steps build on each other: insertRow needs the connection held by m_dm, and the controls
    // can be handed over only once m_notas exists.
    NotaExplicativaTest() {
        m_installation.addDatabase(2024);
        m_dm = std::make_unique<TDM>();
        insertRow(conexao(), s("CADCLI"), {{s("EMPRESA"), 1}, {s("MEXER"), s("2024")}});
        m_notas = std::make_unique<TDMNotaExplicativa>(&m_relatorios);
        // The screen's buttons as the data module reads and moves them.
        m_alterar.setProperty("enabled", true);
        m_fechar.setProperty("enabled", true);
        m_fechar.setProperty("text", s("Fechar"));
        m_notas->Tela.BtnAltera = &m_alterar;
        m_notas->Tela.BtnCancel = &m_fechar;
        m_notas->Tela.RichEdit1 = &m_richEdit;
    }

    dataset::Connection& conexao() { return m_dm->Conexao; }

    // The default TIPO is the one the load is expected to pick up; a test passes 999 to show that
    // another type gives no note. fromLatin1 turns each byte into one character, so RTF escapes
    // are stored unchanged.
    void documento(int numero, const char* chave, const QByteArray& rtf, int tipo = 1000) {
        insertRow(conexao(), s("DOCUMENTOS_RTF"),
                  {{s("NUMERO"), numero},
                   {s("TIPO"), tipo},
                   {s("CHAVE"), s(chave)},
                   {s("RTF"), QString::fromLatin1(rtf)}});
    }

    void executa(const QString& sql) {
        dataset::Query q(conexao());
        q.setSql(sql);
        q.execSql();
    }

    // A trigger refusing the inserts (or deletes) of one origin, as a failing server would.
    void recusa(const char* origem, const char* quando) {
        // The exception has to exist before the trigger that raises it. Both names are fixed, so a
        // second call within one test needs the first pair dropped beforehand.
        executa(s("CREATE EXCEPTION E_NOTA_RECUSADA 'Nota recusada pelo teste'"));
        // quando serves twice: as the trigger's event and to choose the row variable, since a
        // deleted row exists only as OLD while inserts and updates are tested on NEW. With "BL14C"
        // and "INSERT" the condition reads IF (NEW.ORIGEM = 'BL14C').
        executa(s("CREATE TRIGGER T_NOTA_RECUSADA FOR NOTA_EXPLICATIVA BEFORE %1 AS BEGIN IF (%2.ORIGEM = "
                  "'%3') THEN EXCEPTION E_NOTA_RECUSADA; END")
                    .arg(s(quando), s(quando) == QLatin1String("DELETE") ? s("OLD") : s("NEW"), s(origem)));
    }

    // "NUMERO|TIPO|CHAVE|ORIGEM|NUMERONOTA|DESCR_NOTA" of every stored note.
    QStringList notas() {
        // Sorting by NUMERO makes the comparison independent of storage order and puts the quadro
        // 5 note, whose number is 0, in front; the tests rely on that when they take
        // notas().first() or cut it off with mid(1).
        dataset::Query q(conexao());
        q.setSql(s("SELECT NUMERO, TIPO, CHAVE, ORIGEM, NUMERONOTA, DESCR_NOTA FROM NOTA_EXPLICATIVA "
                   "ORDER BY NUMERO, TIPO, CHAVE"));
        q.open();
        QStringList linhas;
        for (q.first(); !q.eof(); q.next()) {
            QStringList campos;
            for (int i = 0; i < q.fieldCount(); ++i)
                campos << q.field(i).asString();
            linhas << campos.join(u'|');
        }
        return linhas;
    }

    // Moves the module's current record, on which Alterar() and Excluir() then act. The tests
    // assert the result, as a failed search would let them work on another note.
    bool localiza(const char* origem) { return m_notas->CdsNotas.locate(s("ORIGEM"), {s(origem)}); }

    // Members are destroyed in reverse order, so the notes module goes first, while the controls,
    // the recorders and the data module it works with still exist. The temporary installation goes
    // last, after the data module that has its database open.
    test::TempInstallation m_installation{2024};
    std::unique_ptr<TDM> m_dm;
    ui::DialogRecorder m_dialogs;
    report::RecordingReportService m_relatorios;
    QObject m_alterar, m_fechar, m_richEdit;
    std::unique_ptr<TDMNotaExplicativa> m_notas;
};

TEST_F(NotaExplicativaTest, LoadingAddsTheQuadro5NoteAndOneNotePerDocumentAndARerunChangesNothing) {
    documento(12, "1", R"({\rtf1{\fonttbl{\f0 Arial;}}\f0 Balan\'e7o - 12% acima\par do previsto.\par})");
    documento(114, "7", "{\\rtf1 Super\\u225?vit/d\\'e9ficit \"apurado\" \\u8805? 5}");
    documento(13, "2", R"({\rtf1 Outro tipo})", 999);
    m_notas->Show();
    m_notas->Preencher_Notas();
    // The texts show how a document is cleaned: upper case without accents, a hyphen dropped with
    // the blanks around it kept, a slash or quote turned into a blank, a percent sign into
    // PORCENTO between blanks, a paragraph break inside the text into two blanks. So "- 12% acima"
    // ends as "12 PORCENTO  ACIMA". The character 8805 comes out as a question mark. Document 13,
    // of type 999, leaves no row.
    const QStringList esperadas{
        s("0|0|0|QD5|5|"),
        s("12|1000|1|BL12|12|BALANCO  12 PORCENTO  ACIMA  DO PREVISTO."),
        s("114|1000|7|BL14C|114|SUPERAVIT DEFICIT  APURADO  ? 5"),
    };
    EXPECT_EQ(notas(), esperadas);
    EXPECT_EQ(m_notas->CdsNotas.recordCount(), 3);
    EXPECT_EQ(m_dialogs.texts(), QStringList{kCarregados});

    m_notas->Preencher_Notas();
    EXPECT_EQ(notas(), esperadas);

    // A text longer than the column is cut to its 8000 characters.
    executa(s("DELETE FROM DOCUMENTOS_RTF WHERE NUMERO = 12"));
    documento(12, "3", "{\\rtf1 " + QByteArray(8100, 'a') + "}");
    m_notas->Preencher_Notas();
    const QStringList depois = notas();
    // The document returned under CHAVE 3 instead of 1. Three rows, and not four, prove that the
    // note of the old key did not stay beside the new one.
    ASSERT_EQ(depois.size(), 3);
    EXPECT_EQ(depois[1], s("12|1000|3|BL12|12|") + QString(8000, u'A'));
}

TEST_F(NotaExplicativaTest, ALoadRefusedAtItsFourthOriginLeavesEveryNoteAsItWas) {
    documento(12, "1", R"({\rtf1 Antes})");
    documento(114, "1", R"({\rtf1 Antes})");
    m_notas->Show();
    m_notas->Preencher_Notas();
    const QStringList antes = notas();
    m_dialogs.clear();

    // Gives the load something to change in every note, so that a load keeping part of its work
    // would leave a trace.
    executa(s("UPDATE DOCUMENTOS_RTF SET RTF = '{\\rtf1 Depois}'"));
    executa(s("DELETE FROM NOTA_EXPLICATIVA WHERE ORIGEM = 'QD5'"));
    // The note of document 114 is already stored, yet a trigger on inserts stops the load: a rerun
    // writes its notes as new rows.
    recusa("BL14C", "INSERT");
    m_notas->Preencher_Notas();
    // The two notes left must still read ANTES, not DEPOIS. mid(1) takes off the quadro 5 row
    // deleted above.
    EXPECT_EQ(notas(), antes.mid(1)); // the quadro 5 note is not brought back either
    ASSERT_EQ(m_dialogs.texts().size(), 1);
    EXPECT_TRUE(m_dialogs.texts()[0].startsWith(
        s("Não foi possível carregar as notas explicativas; nenhuma nota foi alterada.")));
    EXPECT_TRUE(m_dialogs.texts()[0].contains(s("Nota recusada pelo teste")));
    // A transaction left open by the failed load would take in whatever this connection runs next.
    EXPECT_FALSE(conexao().inTransaction());
    EXPECT_EQ(m_notas->CdsNotas.recordCount(), 2);

    // A document whose groups do not balance is named, and changes nothing either.
    executa(s("DROP TRIGGER T_NOTA_RECUSADA"));
    // With the trigger gone, only this text can stop the load: it opens two groups and closes one.
    executa(s("UPDATE DOCUMENTOS_RTF SET RTF = '{\\rtf1 {Depois}' WHERE NUMERO = 114"));
    m_dialogs.clear();
    m_notas->Preencher_Notas();
    EXPECT_EQ(notas(), antes.mid(1));
    ASSERT_EQ(m_dialogs.texts().size(), 1);
    EXPECT_TRUE(m_dialogs.texts()[0].contains(s(
        "A nota do relatório \"Anexo 14 C - Demonstrativo do Superávit/Déficit Financeiro Apurado no Balanço "
        "Patrimonial\" no módulo Diário Razão não pôde ser lida. O documento RTF não é válido")))
        << m_dialogs.texts()[0].toStdString();
}

TEST_F(NotaExplicativaTest, OnlyTheQuadro5NoteIsEditedHereAndACancelRestoresIt) {
    documento(12, "1", R"({\rtf1 Do razão})");
    m_notas->Show();
    m_notas->Preencher_Notas();
    m_dialogs.clear();

    ASSERT_TRUE(localiza("BL12"));
    EXPECT_FALSE(m_notas->Alterar());
    EXPECT_EQ(m_dialogs.texts(), QStringList{s("Essa nota explicativa possui origem no módulo Diário Razão.\r"
                                               "Altere na origem e clique em Carregar Notas")});
    // The refusal comes before any change of state, so the dataset has not entered edit mode.
    EXPECT_EQ(m_notas->CdsNotas.state(), dataset::DataSetState::Browse);

    m_dialogs.clear();
    ASSERT_TRUE(localiza("QD5"));
    ASSERT_TRUE(m_notas->Alterar());
    EXPECT_EQ(m_fechar.property("text").toString(), s("Cancelar"));
    m_notas->CdsNotas.fieldByName(u"DESCR_NOTA").setValue(s("Créditos abertos por decreto."));
    // No real screen is there to disable the button, so the test does it. Cancelar() goes by this
    // property: with the button disabled it undoes the edit and returns true, with it enabled it
    // returns false and the screen may close.
    m_alterar.setProperty("enabled", false); // edit mode
    EXPECT_TRUE(m_notas->Cancelar());
    EXPECT_EQ(m_fechar.property("text").toString(), s("Fechar"));
    EXPECT_EQ(notas().first(), s("0|0|0|QD5|5|"));
    ASSERT_TRUE(localiza("QD5"));
    // The typed text never reached the table, so the check of the stored row says little about the
    // cancel; this one shows that the dataset dropped the text too.
    EXPECT_EQ(m_notas->CdsNotas.fieldByName(u"DESCR_NOTA").asString(), QString());

    ASSERT_TRUE(m_notas->Alterar());
    m_notas->CdsNotas.fieldByName(u"DESCR_NOTA").setValue(s("Créditos abertos por decreto."));
    EXPECT_TRUE(m_notas->Gravar());
    // A typed note keeps its accents and lower case, unlike the loaded ones.
    EXPECT_EQ(notas().first(), s("0|0|0|QD5|5|Créditos abertos por decreto."));
    EXPECT_EQ(m_dialogs.texts(), QStringList{s("Alteração efetuada com sucesso!")});
    EXPECT_FALSE(conexao().inTransaction());

    // In browse mode the button closes the screen.
    m_alterar.setProperty("enabled", true);
    EXPECT_FALSE(m_notas->Cancelar());
}

TEST_F(NotaExplicativaTest, ARefusedSaveOrDeletionKeepsWhatIsStoredAndSaysSo) {
    documento(12, "1", R"({\rtf1 Do razão})");
    m_notas->Show();
    m_notas->Preencher_Notas();
    m_dialogs.clear();

    recusa("QD5", "UPDATE");
    ASSERT_TRUE(localiza("QD5"));
    ASSERT_TRUE(m_notas->Alterar());
    m_notas->CdsNotas.fieldByName(u"DESCR_NOTA").setValue(s("Texto"));
    EXPECT_FALSE(m_notas->Gravar());
    EXPECT_EQ(m_dialogs.texts(), QStringList{s("Erro ao efetuar a Alteração!")});
    // After a refused save the edit stays open with the typed text, so that the user can try again
    // or cancel.
    EXPECT_EQ(m_notas->CdsNotas.state(), dataset::DataSetState::Edit);
    EXPECT_EQ(m_notas->CdsNotas.fieldByName(u"DESCR_NOTA").asString(), s("Texto"));
    EXPECT_EQ(notas().first(), s("0|0|0|QD5|5|"));
    m_alterar.setProperty("enabled", false);
    // Ends the pending edit before the test moves on to another note.
    EXPECT_TRUE(m_notas->Cancelar());

    // Every origin can be deleted; No keeps the note.
    m_dialogs.clear();
    ASSERT_TRUE(localiza("BL12"));
    // The answer is queued before the call because the question is asked inside Excluir(). The
    // first round ends at No, so the messages below are two questions but a single success.
    m_dialogs.answer(ui::ModalResult::No);
    m_notas->Excluir();
    EXPECT_EQ(notas().size(), 2);
    m_dialogs.answer(ui::ModalResult::Yes);
    m_notas->Excluir();
    EXPECT_EQ(notas(), QStringList{s("0|0|0|QD5|5|")});
    EXPECT_EQ(m_dialogs.texts(),
              (QStringList{s("Deseja realmente excluir o Registro?"),
                           s("Deseja realmente excluir o Registro?"), s("Registro Excluído com Sucesso!")}));

    // The trigger goes first, as the server does not drop an exception that a trigger still uses.
    // Both must be gone before recusa() creates them again.
    executa(s("DROP TRIGGER T_NOTA_RECUSADA"));
    executa(s("DROP EXCEPTION E_NOTA_RECUSADA"));
    recusa("QD5", "DELETE");
    m_dialogs.clear();
    ASSERT_TRUE(localiza("QD5"));
    m_dialogs.answer(ui::ModalResult::Yes);
    m_notas->Excluir();
    EXPECT_EQ(m_dialogs.texts().last(), s("Erro ao Gravar os Dados!!!"));
    EXPECT_EQ(notas(), QStringList{s("0|0|0|QD5|5|")});
    // The refused record has to be back in the dataset as well, or the screen would show one note
    // fewer than the table holds.
    EXPECT_EQ(m_notas->CdsNotas.recordCount(), 1);
}

TEST_F(NotaExplicativaTest, AnEditMadeByAnotherUserSinceTheReadIsNeverOverwritten) {
    m_notas->Show();
    m_notas->Preencher_Notas();
    m_dialogs.clear();

    ASSERT_TRUE(localiza("QD5"));
    ASSERT_TRUE(m_notas->Alterar());
    // Another copy of the program, on a connection of its own, stores its
    // text after this screen read the note.
    {
        // A separate connection makes this a foreign change and not one of the screen's own. At
        // the end of the block the query is destroyed before the connection it uses, and both are
        // gone when Gravar() runs.
        const std::unique_ptr<dataset::Connection> outra = AbreConexaoBancoAtual();
        dataset::Query q(*outra);
        q.setSql(s("UPDATE NOTA_EXPLICATIVA SET DESCR_NOTA = 'Texto do outro usuário' WHERE ORIGEM = 'QD5'"));
        q.execSql();
    }
    m_notas->CdsNotas.fieldByName(u"DESCR_NOTA").setValue(s("Texto desta tela"));
    // The note was empty when it was read and now holds the other user's text; the save must
    // notice the difference and fail instead of writing over it.
    EXPECT_FALSE(m_notas->Gravar());

    EXPECT_EQ(m_dialogs.texts(), QStringList{s("Erro ao efetuar a Alteração!\n\nRegistro não encontrado ou "
                                               "alterado por outro usuário.")});
    EXPECT_EQ(notas().first(), s("0|0|0|QD5|5|Texto do outro usuário"));
    EXPECT_EQ(m_notas->CdsNotas.state(), dataset::DataSetState::Edit);
    EXPECT_EQ(m_notas->CdsNotas.fieldByName(u"DESCR_NOTA").asString(), s("Texto desta tela"));
}

TEST_F(NotaExplicativaTest, TheReportListsTheNotesUnderItsTitle) {
    documento(12, "1", R"({\rtf1 Nota do balan\'e7o})");
    m_notas->Show();
    m_notas->Preencher_Notas();
    m_notas->Imprimir();
    ASSERT_EQ(m_relatorios.shown.size(), 1);
    QStringList textos = m_relatorios.shown[0].report.pageTexts(0);
    // Blank texts do not matter here. The quadro 5 note has no description, so its number 5 is
    // followed directly by the 12 of the next note.
    textos.removeAll(QString());
    EXPECT_EQ(textos,
              (QStringList{s("QUADRO 11 - NOTAS EXPLICATIVAS"), s("Número Nota"),
                           s("Descrição da Nota Explicativa"), s("5"), s("12"), s("NOTA DO BALANCO")}));

    // Five notes a page, every second one shaded.
    for (int numero = 20; numero < 25; ++numero)
        insertRow(conexao(), s("NOTA_EXPLICATIVA"),
                  {{s("NUMERO"), numero},
                   {s("TIPO"), 1000},
                   {s("CHAVE"), s("1")},
                   {s("NUMERONOTA"), numero},
                   {s("ORIGEM"), s("BL13")},
                   {s("DESCR_NOTA"), s("Nota")}});
    // The five rows went straight into the table, so the module has to read again before printing:
    // 2 + 5 = 7 notes.
    m_notas->Show();
    m_notas->Imprimir();
    const report::RenderedReport& r = m_relatorios.shown.last().report;
    ASSERT_EQ(m_notas->CdsNotas.recordCount(), 7);
    ASSERT_EQ(r.pageCount(), 2);
    // Counts the rectangles that have a fill; one without a valid fill colour is not shading.
    const auto sombreadas = [&r](qsizetype pagina) {
        int n = 0;
        for (const report::Primitive& p : r.pages[pagina].primitives)
            n += p.kind == report::Primitive::Kind::Rectangle && p.fill.isValid();
        return n;
    };
    // Seven notes split into five and two. Shading the second and fourth gives two on the first
    // page; starting with the first note would give three.
    EXPECT_EQ(sombreadas(0), 2);
    EXPECT_EQ(sombreadas(1), 1);
}

} // namespace
} // namespace zuvera::resolucao
