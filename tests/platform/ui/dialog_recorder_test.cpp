/*
 * Checks a recorder that takes the place of the dialog service while it is in scope, so that code
 * which shows or asks something through dialogService() runs without a user. A test queues answers
 * on the recorder, raises dialogs through the service and then reads back what was recorded.
 * Answers are used up in the order they were queued, and a question that finds none left throws.
 * The last two tests use no recorder: they check the service that stands there otherwise and the
 * numbers behind the modal results.
 */
#include "platform/ui/dialog_recorder.h"

#include <gtest/gtest.h>

using namespace zuvera::ui;

namespace {

DialogMessage message(DialogType type, const QString& caption, const QString& text) {
    DialogMessage m;
    m.type = type;
    m.caption = caption;
    m.text = text;
    return m;
}

DialogMessage question(const QString& text) {
    // No is both offered and the default; the first test reads that default back from the recorded
    // entry.
    return {DialogType::Confirmation, QStringLiteral("Confirmação"), text,
            DialogButton::Yes | DialogButton::No, DialogButton::No};
}

} // namespace

TEST(DialogRecorder, RecordsMessagesInOrderAndAnswersQuestionsFromItsScript) {
    DialogRecorder dialogs;
    dialogs.answer(ModalResult::No);
    dialogs.answer(ModalResult::Yes);

    // Showing a message takes nothing from the script, so the queued No is still there for the
    // first question.
    dialogService().show(message(DialogType::Warning, QStringLiteral("Atenção"), QStringLiteral("um")));
    EXPECT_EQ(dialogService().ask(question(QStringLiteral("dois"))), ModalResult::No);
    EXPECT_EQ(dialogService().ask(question(QStringLiteral("três"))), ModalResult::Yes);

    EXPECT_EQ(dialogs.texts(), (QStringList{u"um"_qs, u"dois"_qs, u"três"_qs}));
    EXPECT_EQ(dialogs.captions(), (QStringList{u"Atenção"_qs, u"Confirmação"_qs, u"Confirmação"_qs}));
    ASSERT_EQ(dialogs.entries().size(), 3);
    EXPECT_EQ(dialogs.entries()[0].type, DialogType::Warning);
    EXPECT_FALSE(dialogs.entries()[0].question);
    EXPECT_TRUE(dialogs.entries()[1].question);
    EXPECT_EQ(dialogs.entries()[1].defaultButton, DialogButton::No);
    EXPECT_EQ(dialogs.unansweredScript(), 0);
}

TEST(DialogRecorder, RaisesWhenAQuestionHasNoScriptedAnswer) {
    DialogRecorder dialogs;
    EXPECT_THROW(dialogService().ask(question(QStringLiteral("Continuar?"))), UnscriptedQuestion);
    // The question is recorded even though asking it threw, so a test can still see which dialog
    // was raised.
    EXPECT_EQ(dialogs.texts(), QStringList{u"Continuar?"_qs});
}

// The folder, file-to-write and file-to-open questions: answered, cancelled, unscripted.
TEST(DialogRecorder, AnswersFileQuestionsFromItsScript) {
    DialogRecorder dialogs;
    dialogs.answerFolder(u"/tmp/saída"_qs);
    dialogs.answerSaveFile(u"/tmp/anexo.pdf"_qs);
    // An empty optional scripts a cancelled picker. That differs from having no answer left, which
    // throws.
    dialogs.answerSaveFile(std::nullopt);
    dialogs.answerOpenFile(u"/usr/bin/editor"_qs);

    EXPECT_EQ(dialogService().askFolder({u"Pasta"_qs, u"/tmp"_qs}), u"/tmp/saída"_qs);
    EXPECT_EQ(dialogService().askSaveFile({u"Exportar PDF"_qs, u"PDF (*.pdf)"_qs, {}}), u"/tmp/anexo.pdf"_qs);
    EXPECT_EQ(dialogService().askSaveFile({u"Exportar planilha"_qs, u"Planilha (*.xlsx)"_qs, {}}),
              std::nullopt);
    // Both save answers are used up by now. The open-file answer still waiting is not taken in
    // their place: the next line receives it.
    EXPECT_THROW(dialogService().askSaveFile({u"De novo"_qs, {}, {}}), UnscriptedQuestion);
    EXPECT_EQ(dialogService().askOpenFile({u"Editor"_qs, u"Aplicativos (*)"_qs, {}}), u"/usr/bin/editor"_qs);
    EXPECT_THROW(dialogService().askOpenFile({u"Outro"_qs, {}, {}}), UnscriptedQuestion);
    EXPECT_EQ(dialogs.texts(), (QStringList{u"Pasta"_qs, u"Exportar PDF"_qs, u"Exportar planilha"_qs,
                                            u"De novo"_qs, u"Editor"_qs, u"Outro"_qs}));
    // Pickers count as questions, also the cancelled one and the two that threw.
    for (const DialogRecorder::Entry& e : dialogs.entries())
        EXPECT_TRUE(e.question);
}

TEST(DialogRecorder, NestsAndRestoresThePreviousService) {
    DialogRecorder outer;
    {
        // The inner recorder takes the calls until its block ends. Its destruction must put the
        // outer one back, so "dentro" stays out of the outer list and "fora" goes into it.
        DialogRecorder inner;
        dialogService().show(message(DialogType::Information, {}, QStringLiteral("dentro")));
        EXPECT_EQ(inner.texts().size(), 1);
    }
    dialogService().show(message(DialogType::Information, {}, QStringLiteral("fora")));
    EXPECT_EQ(outer.texts(), QStringList{u"fora"_qs});
}

// With no recorder the call reaches the Qt dialogs. Offscreen nobody could close a modal dialog,
// so an exception replaces an endless wait. The test needs that platform to be the one in use.
TEST(DialogService, QtDialogsRefuseToWaitUnderTheOffscreenPlatform) {
    EXPECT_THROW(
        dialogService().show(message(DialogType::Error, QStringLiteral("Erro"), QStringLiteral("x"))),
        std::logic_error);
}

TEST(DialogService, ButtonsGiveTheModalResultsCallersCompareWith) {
    EXPECT_EQ(int(resultOf(DialogButton::OK)), 1);
    EXPECT_EQ(int(resultOf(DialogButton::Cancel)), 2);
    EXPECT_EQ(int(resultOf(DialogButton::Abort)), 3);
    EXPECT_EQ(int(resultOf(DialogButton::Retry)), 4);
    EXPECT_EQ(int(resultOf(DialogButton::Ignore)), 5);
    EXPECT_EQ(int(resultOf(DialogButton::Yes)), 6);
    EXPECT_EQ(int(resultOf(DialogButton::No)), 7);
}
