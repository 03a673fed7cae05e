/*
 * Checks which message boxes an exception leads to, with their type, caption and exact Portuguese
 * text. Errors go in through ClassificaExcecao, TraduzErroBanco or AppException, and a
 * DialogRecorder collects the boxes shown, to be compared in order with the expected list. The
 * helpers at the top build the long expected texts and the errors. One table covers server and
 * program errors, a second provokes real failures of a DataSet, and the last tests cover the
 * handler for unknown errors and the reconnect flag.
 */
#include "data/app_exception.h"
#include "data/erros.h"
#include "data/erros_banco.h"
#include "platform/dataset/database_error.h"
#include "platform/dataset/dataset.h"
#include "platform/ui/dialog_recorder.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace zuvera {

// Readable failures: the caption and the text of a box.
void PrintTo(const CaixaMensagem& c, std::ostream* os) {
    *os << int(c.tipo) << " [" << c.titulo.toStdString() << "] " << c.texto.toStdString();
}

namespace {

using dataset::DatabaseError;
using ui::DialogType;

// This fragment is shared by the three texts below on missing fields and tables. The comparisons
// are exact, so a change in its punctuation or spacing affects them all.
const QString comoAtualizar =
    QStringLiteral("Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de "
                   "Dados\" !!!");

// Most cases expect an information box; a lost connection, a refused login and a database in use
// pass Error, and a deadlock passes Warning.
CaixaMensagem atencao(const QString& texto, DialogType tipo = DialogType::Information) {
    return {tipo, QStringLiteral("Atenção"), texto};
}
CaixaMensagem erro(const QString& texto) {
    return {DialogType::Error, QStringLiteral("Erro"), texto};
}
CaixaMensagem estrutura(const QString& texto) {
    return {DialogType::Information, QStringLiteral("ERRO DE ESTRUTURA"), texto};
}

// This is the text for a field that a DataSet itself does not have. It closes with other words
// than colunaXyz, which is for a column the server does not know, so the two cannot be merged.
QString campoNaoEncontrado(const QString& campo) {
    return QStringLiteral("O Campo \"") + campo + QStringLiteral("\" não foi encontrado na tabela ") +
           QStringLiteral("!! \nAtualize a estrutura dos arquivos!!!\n") + comoAtualizar +
           QStringLiteral("\n\nCaso a atualização não resolver o problema, atualize a \"Definição das "
                          "tabelas\"-\"TABDEF\" pelo \"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site.");
}

const QString colunaXyz =
    QStringLiteral(
        "O Campo \"XYZ\" não foi encontrado na tabela !! \nAtualize a estrutura dos arquivos!!!\n") +
    comoAtualizar +
    QStringLiteral(
        "\n\nCaso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" "
        "através do módulo \"atualizador automático via internet\" ou pelo site.");

// The text ends with a space after the full stop, which the exact comparison needs.
const QString tabelaXyz =
    QStringLiteral("A Tabela \"XYZ\" não foi encontrada no banco de dados !! \nAtualize a estrutura dos "
                   "arquivos!!!\n") +
    comoAtualizar +
    QStringLiteral("\n\nCaso a atualização não resolver o problema, atualize a \"Definição das "
                   "tabelas\"-\"TABDEF\" pelo atualizador automático ou pela internet no site. ");

// The server and database lines of the expected boxes come from this text: "Server=srv" becomes
// "Servidor: srv", and the path after "Database=" follows "Banco de dados: ".
const QString conexao = QStringLiteral("Server=srv\nDatabase=/dados/ARQ2024/MUVO2024.FDB");
// The same text is used with the kind LostConnection and with the default kind Server, to show
// that the kind decides on a reconnect and not the wording.
const QString redeFora =
    QStringLiteral("Unable to complete network request to host \"srv\".\nFailed to establish a "
                   "connection.");
// The path names the 2023 database while conexao names the 2024 one, so a box that took its
// database from the wrong source would be noticed.
const QString emUso = QStringLiteral(
    "I/O error during \"lock\" operation for file \"/dados/ARQ2023/MUVO2023.FDB\"\nDatabase already opened "
    "with engine instance, incompatible with current");
// This generic text replaces the message of std::logic_error types such as std::out_of_range, and
// it is also what AppExceptionDesconhecida() shows.
const QString interno = QStringLiteral("Erro de violação de compartilhamento de Memória.\nErro interno da "
                                       "aplicação.Anote o módulo que você está operando\n e contate seu "
                                       "representante...\n\n");

// Firebird's failures as the connection raises them: one code per line.
DatabaseError servidor(const QString& texto, const QList<long>& codigos,
                       DatabaseError::Kind tipo = DatabaseError::Kind::Server) {
    return DatabaseError(texto, tipo, codigos, 0);
}

// What the handler shows for one error, through either entry point.
struct Caso {
    // nome labels the case in a failure trace, erro runs it, and caixas lists the expected boxes
    // in order. An empty list means that nothing may be shown.
    const char* nome;
    std::function<void()> erro;
    QList<CaixaMensagem> caixas;
};

void classifica(const std::exception& e) {
    // The connection text is passed in explicitly, so the server and database in the boxes are
    // fixed by the test and need no open connection.
    const TratamentoErro t = ClassificaExcecao(e, conexao);
    for (const CaixaMensagem& c : t.caixas)
        ui::dialogService().show({c.tipo, c.titulo, c.texto, ui::DialogButton::OK, std::nullopt});
}

// E is deduced from the argument, so the lambda keeps a copy of the full type. Storing a
// std::exception instead would slice the error and lose the type that the classification depends
// on. Nothing is thrown; the copy is passed by reference.
template <typename E> std::function<void()> excecao(E e) {
    return [e] { classifica(e); };
}

// This is the other way in: it takes just the message text, with no kind or codes. The function
// must return true, which means it recognised the text, and it shows its boxes itself.
std::function<void()> traduz(const QString& mensagem) {
    return [mensagem] { EXPECT_TRUE(TraduzErroBanco(mensagem)); };
}

// Only type, caption and text are kept, since those are what the expected boxes hold. The order of
// the entries is preserved and so becomes part of the comparison.
QList<CaixaMensagem> mostradas(const ui::DialogRecorder& dialogs) {
    QList<CaixaMensagem> caixas;
    for (const auto& e : dialogs.entries())
        caixas.append({e.type, e.caption, e.text});
    return caixas;
}

TEST(AppException, ShowsTheBoxesOfEachKindOfErrorInOrder) {
    // The text names a foreign key and a primary key. TraduzErroBanco therefore shows two boxes,
    // the foreign key first, and the second repeats the whole text in upper case.
    const QString fkEpk =
        QStringLiteral("violation of FOREIGN KEY constraint \"FK_DESPES_DESDIS\" on table \"DESPES\"\n"
                       "Foreign key reference target does not exist (PK_DESDIS)");
    // This text is used twice. As a server error it is shown unchanged in an information box;
    // through TraduzErroBanco it becomes an error box with an explanation and the text in upper
    // case.
    const QString chaveDupla =
        QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint \"PK_RECDIS\" on table "
                       "\"RECDIS\"");
    // The name of the column is on the line after "Column unknown". The server path picks out XYZ
    // for its box, while TraduzErroBanco appends the full text in upper case.
    const QString colunaDesconhecida =
        QStringLiteral("Dynamic SQL Error\nSQL error code = -206\nColumn unknown\nXYZ\n"
                       "At line 1, column 8");
    const QString tabelaDesconhecida =
        QStringLiteral("Dynamic SQL Error\nSQL error code = -204\nTable unknown\nXYZ\nAt line 1, column 15");
    // The deadlock box repeats this text as it is, unlike the other TraduzErroBanco boxes that
    // quote the message in upper case.
    const QString deadlock = QStringLiteral("deadlock\nupdate conflicts with concurrent update");

    // Read the cases as contrasts. A std::logic_error type hides its own text behind the generic
    // one, while a std::runtime_error such as "Erro fatal" is shown after a prefix. A server text
    // that reads like a dataset message still passes unchanged, because its kind is Server.
    // OperacaoAbortada and a database error with an empty message show no box at all.
    const std::vector<Caso> casos{
        {"server text of a duplicate key", excecao(servidor(chaveDupla, {335544665})), {atencao(chaveDupla)}},
        {"a server text that reads like a layer's is still the server's own",
         excecao(servidor(QStringLiteral("Field 'X' must have a value"), {335544517})),
         {atencao(QStringLiteral("Field 'X' must have a value"))}},
        {"duplicate key explained after an apply",
         traduz(chaveDupla),
         {erro(QStringLiteral(
             "Atenção!!! \n\nViolação de Chave Primária! Registro já Existe...\n\nA Operação será "
             "cancelada.\nVIOLATION OF PRIMARY OR UNIQUE KEY CONSTRAINT \"PK_RECDIS\" ON TABLE "
             "\"RECDIS\""))}},
        {"foreign key and primary key names",
         traduz(fkEpk),
         {erro(QStringLiteral(
              "Atenção!!! \n\nExistem Registros que dependem do Registro que você está tentando "
              "alterar ou excluir...\nA Operação será cancelada.\n\n Erro de chave estrangeira:\n"
              "FK_DESPES_DESDIS\"")),
          erro(QStringLiteral(
                   "Atenção!!! \n\nViolação de Chave Primária! Registro já Existe...\n\nA Operação será "
                   "cancelada.\n") +
               fkEpk.toUpper())}},
        {"deadlock",
         traduz(deadlock),
         {atencao(QStringLiteral(
                      "Ocorreram Problemas com conflito de transação! \n\nTente novamente! Se persistir o "
                      "problema entre em contato com seu representante ou suporte técnico, informando o "
                      "problema abaixo.\n\nDescrição do problema: \n") +
                      deadlock,
                  DialogType::Warning)}},
        {"unknown column from the server",
         excecao(servidor(colunaDesconhecida, {335544569, 335544436, 335544578, 335544382, 336397208})),
         {estrutura(colunaXyz)}},
        {"unknown table from the server",
         excecao(servidor(tabelaDesconhecida, {335544569, 335544436, 335544580, 335544382, 336397208})),
         {estrutura(tabelaXyz)}},
        {"unknown column after an apply",
         traduz(colunaDesconhecida),
         {erro(
             QStringLiteral("Atenção!!! \n\nCampo não encontrado na Tabela do Banco de Dados...\nEfetuar "
                            "Atualização do TABDEF...\n\nPode ser Necessário Atualizar o Banco do Exercicio "
                            "Anterior\n\nErro Campo Não Encontrado:") +
             colunaDesconhecida.toUpper())}},
        {"lost connection from the server",
         excecao(servidor(redeFora, {335544721, 335544722}, DatabaseError::Kind::LostConnection)),
         {atencao(
             QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!\nNão foi possível comunicar com o "
                            "servidor do banco de dados (falha na rede ou no servidor).\nServidor: "
                            "srv\nBanco de dados: /dados/ARQ2024/MUVO2024.FDB\n\nMensagem do servidor: ") +
                 redeFora,
             DialogType::Error)}},
        {"a login the server refused",
         excecao(servidor(QStringLiteral("Your user name and password are not defined. Ask your database "
                                         "administrator to set up a Firebird login."),
                          {335544472})),
         {atencao(QStringLiteral("O servidor do banco de dados recusou o usuário ou a senha informados.\n"
                                 "Servidor: srv\nBanco de dados: /dados/ARQ2024/MUVO2024.FDB\n\nMensagem do "
                                 "servidor: Your user name and password are not defined. Ask your database "
                                 "administrator to set up a Firebird login."),
                  DialogType::Error)}},
        {"a database another process holds, named by the error itself",
         [] {
             DatabaseError e(emUso, DatabaseError::Kind::InUse, {335544344, 335545107}, -902);
             // The database set on the error wins over the one in conexao: the box must name the
             // 2023 path. The value "srv:/dados/..." is split at the first colon into server and
             // path.
             e.setDatabase(QStringLiteral("srv:/dados/ARQ2023/MUVO2023.FDB"));
             classifica(e);
         },
         {atencao(QStringLiteral("A Base de Dados está aberta por outra cópia do programa (ou por outro "
                                 "programa) que não permite que ela seja compartilhada.\nServidor: srv\n"
                                 "Banco de dados: /dados/ARQ2023/MUVO2023.FDB\n\nFeche as outras cópias do "
                                 "programa e os programas que estejam usando esta Base de Dados e abra o "
                                 "programa novamente.\n\nMensagem do banco de dados: ") +
                      emUso,
                  DialogType::Error)}},
        {"a refusal of the layer in its own words",
         excecao(DatabaseError(QStringLiteral("Já existe uma transação ativa nesta conexão."))),
         {atencao(QStringLiteral("Já existe uma transação ativa nesta conexão."))}},
        {"a program fault shows the generic text, never its own",
         excecao(std::out_of_range("vector::_M_range_check")),
         {atencao(interno)}},
        {"an invalid argument is a program fault too",
         excecao(std::invalid_argument("bad argument")),
         {atencao(interno)}},
        {"conversion error",
         excecao(ErroConversao(QStringLiteral("'12,3,4' não é um número."))),
         {atencao(QStringLiteral(
             "Data ou Número Inválido.\n Verifique se os dados digitados estão dentro da faixa "
             "permitida! O seguinte Erro Ocorreu:'12,3,4' não é um número."))}},
        {"an error of the program's own words",
         excecao(ErroArquivo(QStringLiteral("Não é possível criar o diretório: /sem/acesso"))),
         {atencao(QStringLiteral("O seguinte erro ocorreu...\nErro:Não é possível criar o diretório: "
                                 "/sem/acesso"))}},
        {"ten-character message",
         excecao(std::runtime_error("Erro fatal")),
         {atencao(QStringLiteral("O seguinte erro ocorreu...\nErro:Erro fatal"))}},
        {"silent abort", excecao(OperacaoAbortada()), {}},
        {"empty database message", excecao(servidor(QString(), {335544321})), {}},
    };

    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A new recorder for each case starts with no entries, and it must exist before the error
        // runs so that it receives the boxes.
        ui::DialogRecorder dialogs;
        caso.erro();
        EXPECT_EQ(mostradas(dialogs), caso.caixas);
    }
}

// Each failure of the dataset layer reaches the handler as its kind and is
// shown in Portuguese, whatever the layer's own text says.
TEST(AppException, ExplainsEachFailureOfTheDatasetLayerByItsKind) {
    using dataset::DataSet;
    using dataset::FieldType;
    // CODIGO is the required field, marked by the last value in its definition, and NOME is not.
    // createDataSet() also leaves the dataset open, so the cases can append right away.
    const auto aberto = [](DataSet& ds) {
        ds.createDataSet({{"CODIGO", FieldType::Integer, 0, 0, true}, {"NOME", FieldType::String, 20}});
    };
    // Each entry holds a name, the kind the exception must carry, the steps that provoke it and
    // the one box expected for it.
    const struct {
        const char* nome;
        DatabaseError::Kind tipo;
        std::function<void(DataSet&)> falha;
        CaixaMensagem caixa;
    } casos[] = {
        {"a field the dataset lacks", DatabaseError::Kind::UnknownField,
         [&](DataSet& ds) {
             aberto(ds);
             // The lookup itself raises for an unknown name, so the result is not needed.
             ds.fieldByName(u"VALOR");
         },
         estrutura(campoNaoEncontrado(QStringLiteral("VALOR")))},
        {"a required field left empty", DatabaseError::Kind::RequiredField,
         [&](DataSet& ds) {
             aberto(ds);
             ds.append();
             // NOME is filled and CODIGO is left empty, so post() has to refuse the record and
             // name CODIGO.
             ds.fieldByName(u"NOME").setValue(QStringLiteral("x"));
             ds.post();
         },
         atencao(QStringLiteral("O Campo 'CODIGO' deve ser preenchido!!"))},
        {"a value its type cannot hold", DatabaseError::Kind::InvalidValue,
         [&](DataSet& ds) {
             aberto(ds);
             ds.append();
             // The conversion to an integer fails when the value is set, so this case never needs
             // a post().
             ds.fieldByName(u"CODIGO").setValue(QStringLiteral("abc"));
         },
         atencao(QStringLiteral("Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para "
                                "retornar o conteúdo anterior"))},
        {"a closed dataset", DatabaseError::Kind::ClosedDataset, [](DataSet& ds) { ds.first(); },
         atencao(QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!"))},
        {"a change outside an edit", DatabaseError::Kind::NotEditing,
         [&](DataSet& ds) {
             aberto(ds);
             ds.append();
             // CODIGO must be filled, or post() would fail with RequiredField before the case
             // reaches its point. After a successful post() the dataset is no longer in an edit,
             // and the next setValue() raises NotEditing.
             ds.fieldByName(u"CODIGO").setValue(1);
             ds.post();
             ds.fieldByName(u"NOME").setValue(QStringLiteral("x"));
         },
         atencao(QStringLiteral("O Arquivo não está em modo edição ou inserção!!"))},
        {"a delete in an empty dataset", DatabaseError::Kind::EmptyDataset,
         [&](DataSet& ds) {
             aberto(ds);
             // The dataset is open but has no record, which sets this case apart from the closed
             // one.
             ds.deleteRecord();
         },
         atencao(QStringLiteral("Operação inválida em uma tabela vazia!!"))},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A fresh dataset per case keeps state from leaking between them. The closed case relies
        // on it, as it calls first() on a dataset that was never opened.
        DataSet ds;
        try {
            caso.falha(ds);
            // This line is reached when the steps raise nothing. ADD_FAILURE() records the failure
            // without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.kind(), caso.tipo);
            // The recorder is created after the failure was caught, so it sees just the boxes that
            // AppException shows.
            ui::DialogRecorder dialogs;
            AppException(e);
            EXPECT_EQ(mostradas(dialogs), QList<CaixaMensagem>{caso.caixa});
        }
    }
}

TEST(AppException, ShowsTheBoxesAndNeverRaises) {
    ui::DialogRecorder dialogs;
    // No try block surrounds these calls: an exception leaving either of them would fail the test.
    // The two entries must then appear in call order.
    AppException(std::runtime_error("Erro fatal"));
    AppExceptionDesconhecida();
    ASSERT_EQ(dialogs.entries().size(), 2);
    EXPECT_EQ(dialogs.texts().at(0), QStringLiteral("O seguinte erro ocorreu...\nErro:Erro fatal"));
    EXPECT_EQ(dialogs.texts().at(1), interno);
}

TEST(AppException, AsksForAReconnectOnlyWhenTheConnectionWasLost) {
    // The first two errors share text and code and differ in kind alone: LostConnection asks for a
    // reconnect and Server does not. The connection text can be left out here, as only the flag is
    // read.
    EXPECT_TRUE(
        ClassificaExcecao(servidor(redeFora, {335544721}, DatabaseError::Kind::LostConnection)).reconectar);
    EXPECT_FALSE(ClassificaExcecao(servidor(redeFora, {335544721})).reconectar);
    EXPECT_FALSE(ClassificaExcecao(DatabaseError(QStringLiteral("Key violation"))).reconectar);
}

} // namespace
} // namespace zuvera
