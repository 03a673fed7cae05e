/*
 * Turns exceptions into messages for the user and, after a lost connection, opens the main
 * connection again. AppException hands the exception to ClassificaExcecao, shows the resulting
 * boxes through mostra and calls reconecta when the result asks for it. Classification goes from
 * specific to general: aborted operations, database errors, conversion errors, internal faults,
 * then the rest. InstalaTratadorExcecao makes this also the route for exceptions that end in
 * std::terminate.
 */
#include "data/app_exception.h"

#include "data/caminhos.h"
#include "data/erros.h"
#include "data/erros_banco.h"
#include "data/global_data.h"
#include "platform/dataset/database_error.h"

#include <new>
#include <typeinfo>

namespace zuvera {

namespace {

const QString CR = QStringLiteral("\n");
const QString Q = QStringLiteral("\"");

using Kind = dataset::DatabaseError::Kind;

CaixaMensagem atencao(const QString& texto, ui::DialogType tipo = ui::DialogType::Information) {
    return {tipo, QStringLiteral("Atenção"), texto};
}

CaixaMensagem estrutura(const QString& texto) {
    return {ui::DialogType::Information, QStringLiteral("ERRO DE ESTRUTURA"), texto};
}

// Built from Q when the program starts; objects in one source file are initialised in order of
// definition, so this must stay below Q.
const QString comoAtualizar = QStringLiteral("Como: ") + Q + QStringLiteral("Módulo Principal") + Q +
                              QStringLiteral("- Menu ") + Q + QStringLiteral("Utilitarios") + Q + u'-' + Q +
                              QStringLiteral("Atualização da Base de Dados") + Q + QStringLiteral(" !!!");

// The dataset's name is not known to the layer's error, so the table is left
// empty as it was for the layer's own texts.
QString campoNaoEncontrado(const QString& campo) {
    return QStringLiteral("O Campo ") + Q + campo + Q + QStringLiteral(" não foi encontrado na tabela ") +
           QStringLiteral("!! ") + CR + QStringLiteral("Atualize a estrutura dos arquivos!!!") + CR +
           comoAtualizar + CR + CR +
           QStringLiteral("Caso a atualização não resolver o problema, atualize a ") + Q +
           QStringLiteral("Definição das tabelas") + Q + u'-' + Q + QStringLiteral("TABDEF") + Q +
           QStringLiteral(" pelo ") + Q + QStringLiteral("ATUALIZADOR AUTOMÁTICO") + Q +
           QStringLiteral(" ou pela internet no site.");
}

QString tabelaDesconhecida(const QString& tabela) {
    return QStringLiteral("A Tabela ") + Q + tabela + Q +
           QStringLiteral(" não foi encontrada no banco de dados !! ") + CR +
           QStringLiteral("Atualize a estrutura dos arquivos!!!") + CR + comoAtualizar + CR + CR +
           QStringLiteral("Caso a atualização não resolver o problema, atualize a ") + Q +
           QStringLiteral("Definição das tabelas") + Q + u'-' + Q + QStringLiteral("TABDEF") + Q +
           QStringLiteral(" pelo atualizador automático ou pela internet no site. ");
}

QString colunaDesconhecida(const QString& coluna) {
    return QStringLiteral("O Campo ") + Q + coluna.left(19998) + Q +
           QStringLiteral(" não foi encontrado na tabela !! ") + CR +
           QStringLiteral("Atualize a estrutura dos arquivos!!!") + CR + comoAtualizar + CR + CR +
           QStringLiteral("Caso a atualização não resolver o problema, atualize a ") + Q +
           QStringLiteral("Definição das tabelas") + Q + u'-' + Q + QStringLiteral("TABDEF") + Q +
           QStringLiteral(" através do módulo ") + Q + QStringLiteral("atualizador automático via internet") +
           Q + QStringLiteral(" ou pelo site.");
}

// A failure the server reported. It names an unknown table or column on the
// line after the one of its code.
TratamentoErro erroDoServidor(const dataset::DatabaseError& e, const QString& conexao) {
    constexpr long kTabelaDesconhecida = 335544580; // isc_dsql_relation_err
    constexpr long kColunaDesconhecida = 335544578; // isc_dsql_field_err
    // The connection text is tried first; an empty answer means this is not such a failure, and
    // the codes are looked at instead.
    if (const QString login = TextoFalhaConexao(e, conexao); !login.isEmpty())
        return {{atencao(login, ui::DialogType::Error)}};
    // Each code is searched for in the whole list, so the order of these tests decides: with both
    // present, the table is reported and not the column.
    if (e.iscCodes().contains(kTabelaDesconhecida))
        return {{estrutura(tabelaDesconhecida(e.lineAfter(kTabelaDesconhecida)))}};
    if (e.iscCodes().contains(kColunaDesconhecida))
        return {{estrutura(colunaDesconhecida(e.lineAfter(kColunaDesconhecida)))}};
    // No text means no box: an empty result makes mostra show nothing.
    if (e.text().isEmpty())
        return {};
    return {{atencao(e.text())}};
}

TratamentoErro falhaDeConexao(const dataset::DatabaseError& e, const QString& conexao) {
    // The closing true sets reconectar: AppException reopens the main connection once the box has
    // been shown.
    return {
        {atencao(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + CR + TextoFalhaConexao(e, conexao),
                 ui::DialogType::Error)},
        true};
}

TratamentoErro erroDeBanco(const dataset::DatabaseError& e, const QString& conexao) {
    const auto uma = [](const QString& texto) { return TratamentoErro{{atencao(texto)}}; };
    // The switch has no default, so a compiler can warn about a new Kind without a case. Other
    // leaves the switch and shows the layer's own text, if there is one.
    switch (e.kind()) {
    case Kind::Server:
        return erroDoServidor(e, conexao);
    case Kind::LostConnection:
        return falhaDeConexao(e, conexao);
    case Kind::InUse:
        return {{atencao(TextoBancoEmUso(e), ui::DialogType::Error)}};
    case Kind::UnknownField:
        return {{estrutura(campoNaoEncontrado(e.field()))}};
    case Kind::RequiredField:
        return uma(QStringLiteral("O Campo '") + e.field() + QStringLiteral("' deve ser preenchido!!"));
    case Kind::InvalidValue:
        return uma(QStringLiteral("Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para "
                                  "retornar o conteúdo anterior"));
    case Kind::ClosedDataset:
        return uma(QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!"));
    case Kind::NotEditing:
        return uma(QStringLiteral("O Arquivo não está em modo edição ou inserção!!"));
    case Kind::EmptyDataset:
        return uma(QStringLiteral("Operação inválida em uma tabela vazia!!"));
    case Kind::RecordChanged:
        return uma(QStringLiteral("Este registro foi excluído por outro usuário!!"));
    case Kind::Other:
        break;
    }
    if (e.text().isEmpty())
        return {};
    return uma(e.text());
}

const QString erroInterno =
    QStringLiteral("Erro de violação de compartilhamento de Memória.") + CR +
    QStringLiteral("Erro interno da aplicação.Anote o módulo que você está operando") + CR +
    QStringLiteral(" e contate seu representante...") + CR + CR;

// A fault of the program itself rather than of the data or the user: its
// text is the programmer's, never shown.
bool ehErroInterno(const std::exception& e) {
    // std::out_of_range and std::invalid_argument derive from std::logic_error and so count as
    // internal. A plain std::runtime_error does not, and classifica shows its what() text.
    return dynamic_cast<const std::logic_error*>(&e) || dynamic_cast<const std::bad_alloc*>(&e) ||
           dynamic_cast<const std::bad_cast*>(&e) || dynamic_cast<const std::bad_typeid*>(&e) ||
           dynamic_cast<const std::bad_exception*>(&e);
}

TratamentoErro classifica(const std::exception& e, const QString& conexao) {
    // An aborted operation gives an empty result, so nothing is shown. The types with a treatment
    // of their own must stay ahead of ehErroInterno, which would replace the text of one sharing a
    // base with it by the generic message.
    if (dynamic_cast<const OperacaoAbortada*>(&e))
        return {};
    if (const auto* db = dynamic_cast<const dataset::DatabaseError*>(&e))
        return erroDeBanco(*db, conexao);
    if (const auto* conversao = dynamic_cast<const ErroConversao*>(&e)) {
        return {{atencao(
            QStringLiteral("Data ou Número Inválido.") + CR +
            QStringLiteral(" Verifique se os dados digitados estão dentro da faixa permitida! O seguinte "
                           "Erro Ocorreu:") +
            conversao->text())}};
    }
    // The original stayed silent about these unless a debugger was attached:
    // the program may go on in a broken state, so the user is always told.
    if (ehErroInterno(e))
        return {{atencao(erroInterno)}};
    const auto* doUsuario = dynamic_cast<const UserError*>(&e);
    const QString m = doUsuario ? doUsuario->text() : QString::fromUtf8(e.what());
    return {{atencao(QStringLiteral("O seguinte erro ocorreu...") + CR + QStringLiteral("Erro:") + m)}};
}

void mostra(const TratamentoErro& t) {
    for (const CaixaMensagem& caixa : t.caixas) {
        ui::DialogMessage message;
        message.type = caixa.tipo;
        message.caption = caixa.titulo;
        message.text = caixa.texto;
        ui::dialogService().show(message);
    }
}

// A lost connection: open the main connection again. A new failure is shown
// once, without another attempt (the original sent it back to the handler,
// which would retry without end while the server is down).
void reconecta() {
    // DM may be null; then there is nothing to reopen.
    if (!DM)
        return;
    try {
        DM->Conexao.close();
    } catch (const std::exception&) {
        // The attachment is gone already; opening again is what matters.
    }
    try {
        DM->Conexao.open();
    } catch (const std::exception& novo) {
        // mostra is called directly and reconectar is ignored; going through AppException would
        // call reconecta again for each lost-connection error.
        mostra(ClassificaExcecao(novo, DescricaoConexao(DM->Conexao.params())));
    }
}

bool g_instalado = false;

[[noreturn]] void terminaComMensagem() {
    // Null when std::terminate was called with no exception in flight, for example by destroying a
    // joinable std::thread; then only the abort remains.
    if (std::exception_ptr atual = std::current_exception()) {
        try {
            // Throwing it again recovers its type, so that the text of a std::exception can be
            // read.
            std::rethrow_exception(atual);
        } catch (const std::exception& e) {
            AppException(e);
        } catch (...) {
            AppExceptionDesconhecida();
        }
    }
    // A terminate handler must not return. AppException and AppExceptionDesconhecida let no
    // exception out, so this line is reached after the message.
    std::abort();
}

} // namespace

TratamentoErro ClassificaExcecao(const std::exception& e, const QString& conexao) {
    try {
        return classifica(e, conexao);
    } catch (...) {
        // Whatever went wrong reading the text, the user still sees it.
        return {{atencao(QString::fromUtf8(e.what()))}};
    }
}

void AppException(const std::exception& e) {
    try {
        // With DM null the connection description is empty, and the error is still classified.
        const TratamentoErro t =
            ClassificaExcecao(e, DM ? DescricaoConexao(DM->Conexao.params()) : QString());
        // Shown before the reconnection, so the user reads about the loss first and about a failed
        // new attempt after it.
        mostra(t);
        if (t.reconectar)
            reconecta();
    } catch (...) {
        // The last line of defence never raises.
    }
}

void AppExceptionDesconhecida() {
    try {
        // Something thrown that is no std::exception carries no text to read here, so it gets the
        // internal-fault message.
        mostra({{atencao(erroInterno)}});
    } catch (...) {
    }
}

void InstalaTratadorExcecao() {
    // Once is enough, and a later call does not replace a terminate handler set in the meantime by
    // other code.
    if (g_instalado)
        return;
    g_instalado = true;
    std::set_terminate(&terminaComMensagem);
}

bool TratadorExcecaoInstalado() {
    return g_instalado;
}

void RegistraTratadorExcecao() {
    // Passes the installer on instead of calling it; TratadorExcecaoInstalado turns true only when
    // InstalaTratadorExcecao has really run.
    setPastaIniFirstUseHook(&InstalaTratadorExcecao);
}

} // namespace zuvera
