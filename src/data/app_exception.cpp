#include "data/app_exception.h"

#include "data/caminhos.h"
#include "data/erros.h"
#include "data/global_data.h"
#include "platform/dataset/database_error.h"

#include <new>
#include <optional>
#include <QRegularExpression>
#include <typeinfo>

namespace zuvera {

namespace {

const QString CR = QStringLiteral("\n");
const QString Q = QStringLiteral("\"");

// Where a database error comes from: the server (through a statement or the
// connection) or the data access layer itself (datasets and fields).
enum class Origem { Servidor, Conjunto };

CaixaMensagem atencao(const QString& texto, ui::DialogType tipo = ui::DialogType::Information) {
    return {tipo, QStringLiteral("Atenção"), texto};
}

CaixaMensagem estrutura(const QString& texto) {
    return {ui::DialogType::Information, QStringLiteral("ERRO DE ESTRUTURA"), texto};
}

// Bounds-safe pieces of a message (0-based positions): what lies outside the
// text, or a count below one, is empty.
QString trecho(const QString& texto, qsizetype inicio, qsizetype quantidade) {
    if (inicio < 0 || inicio >= texto.size() || quantidade <= 0)
        return {};
    return texto.mid(inicio, qMin(quantidade, texto.size() - inicio));
}

QString resto(const QString& texto, qsizetype inicio) {
    return inicio < 0 || inicio >= texto.size() ? QString() : texto.mid(inicio);
}

QString depoisDe(const QString& texto, QStringView marca) {
    const qsizetype i = texto.indexOf(marca);
    return i < 0 ? QString() : resto(texto, i + marca.size());
}

// The text up to the next line feed (or the end), from a 0-based position.
QString ateFimDaLinha(const QString& texto, qsizetype inicio, qsizetype maximo = -1) {
    QString linha = resto(texto, inicio);
    const qsizetype lf = linha.indexOf(u'\n');
    if (lf >= 0)
        linha.truncate(lf);
    if (maximo >= 0 && linha.size() > maximo)
        linha.truncate(maximo);
    return linha;
}

// The field of "...Field 'NAME'...": what follows "Field '" up to the next
// apostrophe (or the end).
QString campoEntreApostrofos(const QString& m) {
    const qsizetype p = m.indexOf(u"Field");
    if (p < 0)
        return {};
    const QString depois = resto(m, p + 7);
    const qsizetype fim = depois.indexOf(u'\'');
    return fim < 0 ? depois : depois.left(fim);
}

const QString comoAtualizar = QStringLiteral("Como: ") + Q + QStringLiteral("Módulo Principal") + Q +
                              QStringLiteral("- Menu ") + Q + QStringLiteral("Utilitarios") + Q + u'-' + Q +
                              QStringLiteral("Atualização da Base de Dados") + Q + QStringLiteral(" !!!");

QString campoNaoEncontrado(const QString& m) {
    const qsizetype p = m.indexOf(u"Field"); // 0-based: the dataset's name ends two before it
    const QString tabela = p >= 2 ? m.left(p - 2) : QString();
    return QStringLiteral("O Campo ") + Q + campoEntreApostrofos(m) + Q +
           QStringLiteral(" não foi encontrado na tabela ") + tabela + QStringLiteral("!! ") + CR +
           QStringLiteral("Atualize a estrutura dos arquivos!!!") + CR + comoAtualizar + CR + CR +
           QStringLiteral("Caso a atualização não resolver o problema, atualize a ") + Q +
           QStringLiteral("Definição das tabelas") + Q + u'-' + Q + QStringLiteral("TABDEF") + Q +
           QStringLiteral(" pelo ") + Q + QStringLiteral("ATUALIZADOR AUTOMÁTICO") + Q +
           QStringLiteral(" ou pela internet no site.");
}

QString tipoDeCampoMudou(const QString& m) {
    return QStringLiteral("O Tipo do Campo ") + Q + campoEntreApostrofos(m) + Q +
           QStringLiteral(" foi modificado !!  ") + CR +
           QStringLiteral("Atualize a estrutura dos arquivos!!!") + CR + QStringLiteral("Entre no ") + Q +
           QStringLiteral("Módulo Principal") + Q + QStringLiteral("- Menu ") + Q +
           QStringLiteral("Utilitarios") + Q + u'-' + Q + QStringLiteral("Correção da Base de Dados") + Q +
           QStringLiteral(" - ") + Q + QStringLiteral("Correção da Estrutura") + Q + QStringLiteral("!!!") +
           CR + CR + QStringLiteral("Caso a atualização não resolver o problema, atualize a ") + Q +
           QStringLiteral("Definição das tabelas") + Q + QStringLiteral(" pela internet no site.");
}

// "'150' is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100."
// Empty when the message does not have that shape.
QString foraDaFaixa(const QString& m) {
    const qsizetype p1 = m.indexOf(u"is not a valid value for field");
    const qsizetype p2 = m.indexOf(u"The allowed range is");
    // The "to" between the two limits; the original took the first "to" of
    // the message, which a field name such as "Custo" would hold.
    const qsizetype p3 = p2 < 0 ? -1 : m.indexOf(u"to", p2 + 20);
    if (p1 < 0 || p2 < p1 + 32 || p3 < 0)
        return {};
    const QString valor = m.left(p1).trimmed();
    QString campo = trecho(m, p1 + 32, (p2 - 3) - (p1 + 32)).trimmed();
    const QString minimo = trecho(m, p2 + 20, p3 - (p2 + 20)).trimmed();
    const QString maximo = resto(m, p3 + 2).trimmed();
    if (campo == u"PercConsumo")
        campo = QStringLiteral("Percentual de Consumo");
    else if (campo == u"PercPerda")
        campo = QStringLiteral("Percentual da Perda");
    return QStringLiteral("O Valor Informado de: <") + valor +
           QStringLiteral("%> é Inválido!!  O Valor do Campo  <") + campo +
           QStringLiteral(">  deve estar entre  <") + minimo + QStringLiteral(">  e  <") + maximo +
           QStringLiteral("%>");
}

void falhaDeConexao(TratamentoErro& t, const QString& m, bool mostraParametros, const QString& conexao) {
    t.caixas.append(atencao(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + m));
    if (mostraParametros && !conexao.isEmpty())
        t.caixas.append(atencao(conexao));
    t.reconectar = true;
}

// The server names an unknown table or column on the line after the error line.
std::optional<CaixaMensagem> objetoDesconhecido(const QString& m) {
    const QString u = m.toUpper();
    if (const qsizetype i = u.indexOf(u"TABLE UNKNOWN"); i >= 0) {
        const QString tabela = ateFimDaLinha(m, i + 14);
        return estrutura(QStringLiteral("A Tabela ") + Q + tabela + Q +
                         QStringLiteral(" não foi encontrada no banco de dados !! ") + CR +
                         QStringLiteral("Atualize a estrutura dos arquivos!!!") + CR + comoAtualizar + CR +
                         CR + QStringLiteral("Caso a atualização não resolver o problema, atualize a ") + Q +
                         QStringLiteral("Definição das tabelas") + Q + u'-' + Q + QStringLiteral("TABDEF") +
                         Q + QStringLiteral(" pelo atualizador automático ou pela internet no site. "));
    }
    if (const qsizetype i = u.indexOf(u"COLUMN UNKNOWN"); i >= 0) {
        const QString coluna = ateFimDaLinha(m, i + 15, 19998);
        return estrutura(QStringLiteral("O Campo ") + Q + coluna + Q +
                         QStringLiteral(" não foi encontrado na tabela !! ") + CR +
                         QStringLiteral("Atualize a estrutura dos arquivos!!!") + CR + comoAtualizar + CR +
                         CR + QStringLiteral("Caso a atualização não resolver o problema, atualize a ") + Q +
                         QStringLiteral("Definição das tabelas") + Q + u'-' + Q + QStringLiteral("TABDEF") +
                         Q + QStringLiteral(" através do módulo ") + Q +
                         QStringLiteral("atualizador automático via internet") + Q +
                         QStringLiteral(" ou pelo site."));
    }
    return std::nullopt;
}

// The rules for database errors, tested in order.
TratamentoErro erroDeBanco(const QString& m, Origem origem, const QString& conexao) {
    TratamentoErro t;
    const QString u = m.toUpper();
    const auto uma = [&t](CaixaMensagem caixa) {
        t.caixas.append(std::move(caixa));
        return t;
    };

    if (origem == Origem::Servidor && m.toLower().contains(u"cannot load vendor library") &&
        m.toLower().contains(u"architecture"))
        return uma({ui::DialogType::Error, QStringLiteral("Atenção"),
                    QStringLiteral(
                        "DLL de conexão “FBCLIENT.DLL” do Firebird instalado no servidor deve ser de mesma "
                        "versão e 32 bits (x86).") +
                        CR + CR + m});
    if (m.contains(u"Field") && u.contains(u"NOT FOUND"))
        return uma(estrutura(campoNaoEncontrado(m)));
    if (m.contains(u"Field") && u.contains(u"IS NOT OF THE EXPECTED TYPE"))
        return uma(estrutura(tipoDeCampoMudou(m)));
    if (m == u"Key violation")
        return uma(atencao(QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"),
                           ui::DialogType::Warning));
    if (m == u"Master has detail records. Cannot delete or modify.")
        return uma(atencao(QStringLiteral("Não é possivel deletar este registro.") + CR +
                           QStringLiteral("Está sendo utilizado em outro(s) cadastro(s).") + CR + CR +
                           QStringLiteral("Verifique e tente novamente...")));
    if (m.contains(u"a valid date"))
        return uma(atencao(QStringLiteral("Data inválida, favor redigitá-la.")));
    if (const qsizetype p = m.indexOf(u"must have a value"); p >= 0)
        return uma(atencao(QStringLiteral("O Campo ") + trecho(m, 6, p - 7) +
                           QStringLiteral(" deve ser preenchido!!")));
    if (m.contains(u"Record locked by another user"))
        return uma(atencao(QStringLiteral("Acesso ao registro foi negado.") + CR + CR +
                           QStringLiteral("O mesmo esta em uso por outro usuário.") + CR + CR +
                           QStringLiteral("Verifique, ou tente mais tarde.")));
    if (m == u"Record/Key deleted")
        return uma(atencao(QStringLiteral("Este registro foi excluído por outro usuário!!")));
    if (m.contains(u"Field value required"))
        return uma(atencao(QStringLiteral("O Campo ") + depoisDe(m, u"Field: ") +
                           QStringLiteral(" deve ser preenchido!!")));
    if (m == u"Cannot perform this operation on a closed dataset")
        return uma(atencao(QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!")));
    if (m.contains(u"There is no default printer currently selected"))
        return uma(
            atencao(QStringLiteral("ATENÇÃO! Não existe impressora instala ou definida como padrão.")));
    if (m.contains(u"Table does not exist"))
        return uma(atencao(QStringLiteral("O Arquivo não existe. -> ") + depoisDe(m, u"File: ")));
    if (m.contains(u"Dataset not in edit or insert mode"))
        return uma(atencao(QStringLiteral("O Arquivo não está em modo edição ou inserção!!")));
    if (m.contains(u"Cannot focus a disable"))
        return uma(atencao(QStringLiteral("Não é possível focar uma janela invisível ou inexistente!!")));
    if (m.contains(u"empty dataset"))
        return uma(atencao(QStringLiteral("Operação inválida em uma tabela vazia!!")));
    if (m.contains(u"Circular datalinks are not"))
        return uma(atencao(QStringLiteral("Ocorreu um Circular Datalink!!")));
    if (m.contains(u"is not a valid floating point"))
        return uma(atencao(QStringLiteral("Número inválido favor redigitá-lo!")));
    if (m.contains(u"Key violation"))
        return uma(
            atencao(QStringLiteral("Violação de chave primária! Código já existe! Verifique! ") + CR + m));
    if (m.contains(u"Invalid input value."))
        return uma(
            atencao(QStringLiteral("Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para "
                                   "retornar o conteúdo anterior")));
    if (m.contains(u"is not a valid value for field")) {
        const QString texto = foraDaFaixa(m);
        return uma(atencao(texto.isEmpty() ? m : texto));
    }
    if (u.contains(u"UNABLE TO COMPLETE")) {
        falhaDeConexao(t, m, origem == Origem::Conjunto, conexao);
        return t;
    }
    if (origem == Origem::Servidor)
        if (auto caixa = objetoDesconhecido(m))
            return uma(*caixa);
    if (!m.isEmpty())
        t.caixas.append(atencao(m));
    return t;
}

// The data access layer words its own errors in Portuguese; the rules above
// were written for the original platform's English texts. Each of the
// layer's texts is read as the platform's text of the same error.
QString textoDaPlataforma(const QString& m) {
    struct Traducao {
        QRegularExpression camada;
        QString plataforma;
    };
    static const QList<Traducao> traducoes{
        {QRegularExpression(QStringLiteral("^Campo '(.*)' não encontrado\\.$")),
         QStringLiteral("Field '\\1' not found")},
        {QRegularExpression(QStringLiteral("^Campo '(.*)' deve ter um valor\\.$")),
         QStringLiteral("Field '\\1' must have a value")},
        {QRegularExpression(QStringLiteral("^Operação não permitida em um conjunto de dados fechado\\.$")),
         QStringLiteral("Cannot perform this operation on a closed dataset")},
        {QRegularExpression(
             QStringLiteral("^O conjunto de dados não está em modo de edição ou inserção\\.$")),
         QStringLiteral("Dataset not in edit or insert mode")},
        {QRegularExpression(QStringLiteral("conjunto de dados vazio\\.$")),
         QStringLiteral("Cannot perform this operation on an empty dataset")},
        {QRegularExpression(QStringLiteral("^'.*' não é um valor válido para o campo .*\\.$"),
                            QRegularExpression::DotMatchesEverythingOption),
         QStringLiteral("Invalid input value.")},
        {QRegularExpression(QStringLiteral("^Registro não encontrado ou alterado por outro usuário\\.$")),
         QStringLiteral("Record/Key deleted")},
    };
    for (const Traducao& t : traducoes) {
        const QRegularExpressionMatch match = t.camada.match(m);
        if (match.hasMatch()) {
            QString texto = t.plataforma;
            return texto.replace(QStringLiteral("\\1"), match.captured(1));
        }
    }
    return m;
}

QString erroInterno(const QString& m) {
    return QStringLiteral("Erro de violação de compartilhamento de Memória.") + CR +
           QStringLiteral("Erro interno da aplicação.Anote o módulo que você está operando") + CR +
           QStringLiteral(" e contate seu representante...") + CR + CR + m;
}

// A fault of the program itself rather than of the data or the user.
bool ehErroInterno(const std::exception& e) {
    return dynamic_cast<const std::logic_error*>(&e) || dynamic_cast<const std::bad_alloc*>(&e) ||
           dynamic_cast<const std::bad_cast*>(&e) || dynamic_cast<const std::bad_typeid*>(&e) ||
           dynamic_cast<const std::bad_exception*>(&e);
}

TratamentoErro outroErro(const QString& m, const QString& conexao) {
    TratamentoErro t;
    if (auto caixa = objetoDesconhecido(m)) {
        t.caixas.append(*caixa);
    } else if (m.toUpper().contains(u"UNABLE TO COMPLETE")) {
        falhaDeConexao(t, m, true, conexao);
    } else {
        t.caixas.append(
            atencao(QStringLiteral("O seguinte erro ocorreu...") + CR + QStringLiteral("Erro:") + m));
    }
    return t;
}

TratamentoErro classifica(const std::exception& e, const QString& conexao) {
    if (dynamic_cast<const OperacaoAbortada*>(&e))
        return {};
    if (const auto* db = dynamic_cast<const dataset::DatabaseError*>(&e)) {
        if (db->iscCode() != 0)
            return erroDeBanco(db->text(), Origem::Servidor, conexao);
        return erroDeBanco(textoDaPlataforma(db->text()), Origem::Conjunto, conexao);
    }
    const QString m = QString::fromUtf8(e.what());
    if (dynamic_cast<const ErroConversao*>(&e)) {
        return {{atencao(
            QStringLiteral("Data ou Número Inválido.") + CR +
            QStringLiteral(" Verifique se os dados digitados estão dentro da faixa permitida! O seguinte "
                           "Erro Ocorreu:") +
            m)}};
    }
    // The original stayed silent about these unless a debugger was attached:
    // the program may go on in a broken state, so the user is always told.
    if (ehErroInterno(e))
        return {{atencao(erroInterno(m))}};
    return outroErro(m, conexao);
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
        mostra(ClassificaExcecao(novo, DescricaoConexao(DM->Conexao.params())));
    }
}

bool g_instalado = false;

[[noreturn]] void terminaComMensagem() {
    if (std::exception_ptr atual = std::current_exception()) {
        try {
            std::rethrow_exception(atual);
        } catch (const std::exception& e) {
            AppException(e);
        } catch (...) {
            AppExceptionDesconhecida();
        }
    }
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
        const TratamentoErro t =
            ClassificaExcecao(e, DM ? DescricaoConexao(DM->Conexao.params()) : QString());
        mostra(t);
        if (t.reconectar)
            reconecta();
    } catch (...) {
        // The last line of defence never raises.
    }
}

void AppExceptionDesconhecida() {
    try {
        mostra({{atencao(erroInterno(QString()))}});
    } catch (...) {
    }
}

void InstalaTratadorExcecao() {
    if (g_instalado)
        return;
    g_instalado = true;
    std::set_terminate(&terminaComMensagem);
}

bool TratadorExcecaoInstalado() {
    return g_instalado;
}

void RegistraTratadorExcecao() {
    setPastaIniFirstUseHook(&InstalaTratadorExcecao);
}

} // namespace zuvera
