/*
 * Checks how database errors become the texts shown to the user, with a recorder collecting the
 * dialogs. One path starts from a numeric engine code and stays silent when it has no text for it;
 * the other searches the message itself and, finding nothing it knows, shows the message as it
 * came. A small helper cuts names out of such messages.
 */
#include "data/erros_banco.h"
#include "platform/dataset/database_error.h"
#include "platform/ui/dialog_recorder.h"
#include "support/temp_installation.h"

#include <gtest/gtest.h>

namespace zuvera {
namespace {

TEST(MensagemErroIB, ShowsTheTextOfKnownFirebirdCodesOnly) {
    test::TempInstallation installation;
    installation.writeZuveraIni(
        QStringLiteral("[Suporte]\r\nContato=Equipe Contábil <suporte@exemplo.com.br>\r\n"));
    ui::DialogRecorder dialogs;

    // This code has no text, so no dialog is recorded: three calls give two entries.
    MensagemErroIB(dataset::DatabaseError(QStringLiteral("lock conflict"),
                                          dataset::DatabaseError::Kind::Server, {335544345}, -901));
    MensagemErroIB(335544324, QStringLiteral(" (conexão)"));
    // Here the second argument is not shown, while in the call before it was appended to the text.
    // The contact setting is split into a name and a mail address.
    MensagemErroIB(335544404, QStringLiteral("database corrupt"));

    ASSERT_EQ(dialogs.entries().size(), 2);
    EXPECT_EQ(dialogs.captions(), (QStringList{QStringLiteral("Atenção"), QStringLiteral("Atenção")}));
    EXPECT_EQ(dialogs.entries().at(0).type, ui::DialogType::Information);
    EXPECT_EQ(dialogs.texts().at(0),
              QStringLiteral("Endereço inválido para o Banco de dados. Conexão não está Ativa (conexão)"));
    EXPECT_EQ(dialogs.texts().at(1),
              QStringLiteral("Foi detecado corrupção no Banco de Dados.\n Anote o módulo que está "
                             "operando e contate Equipe Contábil\nou email suporte@exemplo.com.br"));
}

TEST(TraduzErroBanco, ExplainsChecksAndRequiredFieldsAndFallsBackToTheMessage) {
    ui::DialogRecorder dialogs;
    // The name is copied up to the first quote, which is why that quote ends the expected text and
    // empenho 12 does not appear.
    const QString anulado = QStringLiteral("exception 7\nVALOR_MENOR_ANULADO \"empenho 12\" mais texto");
    TraduzErroBanco(anulado);
    TraduzErroBanco(QStringLiteral("Field 'VALOR' must have a value"));
    TraduzErroBanco(QStringLiteral("qualquer outra coisa"));

    EXPECT_EQ(dialogs.texts(),
              (QStringList{
                  QStringLiteral("Atenção!!! \n\nErro de checagem! Com essa alteração o valor poderá ficar "
                                 "negativo devido já existir uma anulação! \nA Operação será cancelada.\n\n "
                                 "Checagem:\nVALOR_MENOR_ANULADO \""),
                  QStringLiteral("Atenção!!! \n\nCampo de Preenchimento Obrigatório!!!\n\nFavor Informar um "
                                 "Valor"),
                  QStringLiteral("Ocorreram Problemas...\nqualquer outra coisa")}));
    for (const auto& e : dialogs.entries()) {
        EXPECT_EQ(e.caption, QStringLiteral("Erro"));
        EXPECT_EQ(e.type, ui::DialogType::Error);
    }
}

TEST(CopiaAteAspas, TakesUpToAndIncludingTheNextQuoteOrTheEnd) {
    // Positions count from one, so 3 is the F. Position 0 behaves like 1, and 40, past the end,
    // leaves just the line break.
    EXPECT_EQ(CopiaAteAspas(3, QStringLiteral("a FK_X\" b\"")), QStringLiteral("\nFK_X\""));
    EXPECT_EQ(CopiaAteAspas(3, QStringLiteral("a FK_X")), QStringLiteral("\nFK_X"));
    EXPECT_EQ(CopiaAteAspas(40, QStringLiteral("curto")), QStringLiteral("\n"));
    EXPECT_EQ(CopiaAteAspas(0, QStringLiteral("x\"y")), QStringLiteral("\nx\""));
}

} // namespace
} // namespace zuvera
