#include "data/app_exception.h"
#include "data/erros.h"
#include "data/erros_banco.h"
#include "platform/dataset/database_error.h"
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

const QString comoAtualizar =
    QStringLiteral("Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de "
                   "Dados\" !!!");

CaixaMensagem atencao(const QString& texto, DialogType tipo = DialogType::Information) {
    return {tipo, QStringLiteral("Atenção"), texto};
}
CaixaMensagem erro(const QString& texto) {
    return {DialogType::Error, QStringLiteral("Erro"), texto};
}
CaixaMensagem estrutura(const QString& texto) {
    return {DialogType::Information, QStringLiteral("ERRO DE ESTRUTURA"), texto};
}

QString campoNaoEncontrado(const QString& campo, const QString& tabela) {
    return QStringLiteral("O Campo \"") + campo + QStringLiteral("\" não foi encontrado na tabela ") +
           tabela + QStringLiteral("!! \nAtualize a estrutura dos arquivos!!!\n") + comoAtualizar +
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

const QString conexao = QStringLiteral("Server=srv\nDatabase=/dados/ARQ2024/MUVO2024.FDB");
const QString redeFora =
    QStringLiteral("Unable to complete network request to host \"srv\".\nFailed to establish a "
                   "connection.");
const QString internoPrefixo =
    QStringLiteral("Erro de violação de compartilhamento de Memória.\nErro interno da "
                   "aplicação.Anote o módulo que você está operando\n e contate seu "
                   "representante...\n\n");

// What the handler shows for one error, through either entry point.
struct Caso {
    const char* nome;
    std::function<void()> erro;
    QList<CaixaMensagem> caixas;
};

void classifica(const std::exception& e) {
    const TratamentoErro t = ClassificaExcecao(e, conexao);
    for (const CaixaMensagem& c : t.caixas)
        ui::dialogService().show({c.tipo, c.titulo, c.texto, ui::DialogButton::OK, std::nullopt});
}

template <typename E> std::function<void()> excecao(E e) {
    return [e] { classifica(e); };
}

std::function<void()> traduz(const QString& mensagem) {
    return [mensagem] { EXPECT_TRUE(TraduzErroBanco(mensagem)); };
}

TEST(AppException, ShowsTheBoxesOfEachKindOfErrorInOrder) {
    const QString fkEpk =
        QStringLiteral("violation of FOREIGN KEY constraint \"FK_DESPES_DESDIS\" on table \"DESPES\"\n"
                       "Foreign key reference target does not exist (PK_DESDIS)");
    const QString chaveDupla =
        QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint \"PK_RECDIS\" on table "
                       "\"RECDIS\"");
    const QString colunaDesconhecida =
        QStringLiteral("Dynamic SQL Error\nSQL error code = -206\nColumn unknown\nXYZ\n"
                       "At line 1, column 8");
    const QString deadlock = QStringLiteral("deadlock\nupdate conflicts with concurrent update");

    const std::vector<Caso> casos{
        {"exact key violation from the server",
         excecao(DatabaseError(QStringLiteral("Key violation"), 335544665)),
         {atencao(QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"),
                  DialogType::Warning)}},
        {"server text of a duplicate key",
         excecao(DatabaseError(chaveDupla, 335544665)),
         {atencao(chaveDupla)}},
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
         excecao(DatabaseError(colunaDesconhecida, 335544569)),
         {estrutura(colunaXyz)}},
        {"unknown column in another error",
         excecao(std::runtime_error("Column unknown\nXYZ\nAt line 1")),
         {estrutura(colunaXyz)}},
        {"unknown column after an apply",
         traduz(colunaDesconhecida),
         {erro(
             QStringLiteral("Atenção!!! \n\nCampo não encontrado na Tabela do Banco de Dados...\nEfetuar "
                            "Atualização do TABDEF...\n\nPode ser Necessário Atualizar o Banco do Exercicio "
                            "Anterior\n\nErro Campo Não Encontrado:") +
             colunaDesconhecida.toUpper())}},
        {"lost connection from the server",
         excecao(DatabaseError(redeFora, 335544721)),
         {atencao(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + redeFora)}},
        {"lost connection in another error",
         excecao(std::runtime_error(redeFora.toStdString())),
         {atencao(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + redeFora), atencao(conexao)}},
        {"field not found in a dataset of the layer",
         excecao(DatabaseError(QStringLiteral("Campo 'VALOR' não encontrado."))),
         {estrutura(campoNaoEncontrado(QStringLiteral("VALOR"), QString()))}},
        {"field not found in a named dataset",
         excecao(DatabaseError(QStringLiteral("cdsX: Field 'VALOR' not found"))),
         {estrutura(campoNaoEncontrado(QStringLiteral("VALOR"), QStringLiteral("cdsX")))}},
        {"required field of the layer",
         excecao(DatabaseError(QStringLiteral("Campo 'VALOR' deve ter um valor."))),
         {atencao(QStringLiteral("O Campo 'VALOR' deve ser preenchido!!"))}},
        {"value out of range",
         excecao(DatabaseError(
             QStringLiteral("'150' is not a valid value for field 'PercConsumo'. The allowed range "
                            "is 0 to 100."))),
         {atencao(
             QStringLiteral("O Valor Informado de: <'150'%> é Inválido!!  O Valor do Campo  <Percentual de "
                            "Consumo>  deve estar entre  <0>  e  <100.%>"))}},
        {"access violation",
         excecao(std::out_of_range("vector::_M_range_check")),
         {atencao(internoPrefixo + QStringLiteral("vector::_M_range_check"))}},
        {"conversion error",
         excecao(ErroConversao(QStringLiteral("'12,3,4' não é um número."))),
         {atencao(QStringLiteral(
             "Data ou Número Inválido.\n Verifique se os dados digitados estão dentro da faixa "
             "permitida! O seguinte Erro Ocorreu:'12,3,4' não é um número."))}},
        {"ten-character message",
         excecao(std::runtime_error("Erro fatal")),
         {atencao(QStringLiteral("O seguinte erro ocorreu...\nErro:Erro fatal"))}},
        {"ten-character database message",
         excecao(DatabaseError(QStringLiteral("Field 'VAL"))),
         {atencao(QStringLiteral("Field 'VAL"))}},
        {"short required-field message",
         excecao(DatabaseError(QStringLiteral("x must have a value"))),
         {atencao(QStringLiteral("O Campo  deve ser preenchido!!"))}},
        {"range message without its range",
         excecao(DatabaseError(QStringLiteral("is not a valid value for field"))),
         {atencao(QStringLiteral("is not a valid value for field"))}},
        {"silent abort", excecao(OperacaoAbortada()), {}},
        {"empty database message", excecao(DatabaseError(QString(), 335544321)), {}},
    };

    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ui::DialogRecorder dialogs;
        caso.erro();
        QList<CaixaMensagem> mostradas;
        for (const auto& e : dialogs.entries())
            mostradas.append({e.type, e.caption, e.text});
        EXPECT_EQ(mostradas, caso.caixas);
    }
}

TEST(AppException, ShowsTheBoxesAndNeverRaises) {
    ui::DialogRecorder dialogs;
    AppException(std::runtime_error("Erro fatal"));
    AppExceptionDesconhecida();
    ASSERT_EQ(dialogs.entries().size(), 2);
    EXPECT_EQ(dialogs.texts().at(0), QStringLiteral("O seguinte erro ocorreu...\nErro:Erro fatal"));
    EXPECT_EQ(dialogs.texts().at(1), internoPrefixo);
}

TEST(AppException, AsksForAReconnectOnlyWhenTheConnectionWasLost) {
    EXPECT_TRUE(ClassificaExcecao(DatabaseError(redeFora, 335544721)).reconectar);
    EXPECT_FALSE(ClassificaExcecao(DatabaseError(QStringLiteral("Key violation"), 335544665)).reconectar);
}

} // namespace
} // namespace zuvera
