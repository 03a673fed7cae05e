/*
 * Turns database errors into Portuguese explanations, by two routes. TraduzErroBanco searches the
 * message text for constraint names and server phrases and shows the boxes itself, falling back to
 * a generic box when no rule has shown one. TextoErroIB instead picks a text by numeric error
 * code, and MensagemErroIB puts it in a box. TextoFalhaConexao and TextoBancoEmUso look at the
 * error object and only build text, leaving the display to their caller and signalling "not my
 * kind of error" with an empty string. No state is kept between calls; two of the text rules query
 * the database again before deciding what to show.
 */
#include "data/erros_banco.h"

#include "data/global_data.h"
#include "data/zuvera_settings.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/database_error.h"
#include "platform/dataset/query.h"
#include "platform/ui/dialog_service.h"

#include <memory>
#include <QHash>

namespace zuvera {

namespace {

// A line feed despite the name. The texts built here use it for line breaks, and CopiaAteAspas
// starts its result with the same character.
const QString CR = QStringLiteral("\n");

void mostraErro(const QString& texto) {
    ui::showMessage(ui::DialogType::Error, QStringLiteral("Erro"), texto);
}
void mostraAtencao(const QString& texto) {
    ui::showMessage(ui::DialogType::Warning, QStringLiteral("Atenção"), texto);
}

// The original upper-cased ASCII letters only; positions stay those of the message.
QString maiusculasAscii(const QString& texto) {
    // Works on a copy and replaces one character by one character, so an index found in the result
    // is valid in texto too. A full Unicode upper-casing could change the length ("ß" becomes
    // "SS") and shift what CopiaAteAspas cuts out. Accented letters keep their case.
    QString resultado = texto;
    for (QChar& c : resultado)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    return resultado;
}

// The support contact of the settings, "Nome <email>" or "Nome email".
struct Contato {
    QString nome;
    QString email;
};

// Splits the contact at the last space before the "@". For "Nome <a@b>" the "@" is at 7 and the
// space at 4, so the address starts at 5: the name is "Nome" and the email "a@b" once the angle
// brackets are removed.
Contato contatoSuporte() {
    const QString texto = ZuveraSettings::load().supportContact().trimmed();
    const int arroba = int(texto.indexOf(u'@'));
    // Without an "@" the whole text counts as the name and the email stays empty.
    if (arroba < 0)
        return {texto, {}};
    // With no space before the "@", lastIndexOf gives -1 and the start becomes 0: the whole text
    // is then the email and the name is empty.
    const int inicio = int(texto.lastIndexOf(u' ', arroba)) + 1;
    QString email = texto.mid(inicio);
    email.remove(u'<').remove(u'>');
    return {texto.left(inicio).trimmed(), email.trimmed()};
}

// Rules 1 and 8 read the database on a connection of their own; any failure
// there skips their box.
QString valorConfig(dataset::Connection& conexao, const QString& parametro) {
    // Gives the VALOR of one CONTAS parameter, from the first row the query returns. A missing
    // parameter comes back as an empty string, which detalhamentoDesconto treats like any other
    // value that is not "N" or "ME". Exceptions pass through to the caller's try block.
    dataset::Query q(conexao);
    q.setSql(QStringLiteral(
                 "SELECT A.* FROM CONFIG_MUVO A WHERE A.modulo = 'CONTAS' AND A.parametro = :PARAMETRO ") +
             FiltroDB(QStringLiteral("A"), QStringLiteral("AND")));
    q.paramByName(u"PARAMETRO").setText(parametro);
    q.open();
    return q.isEmpty() ? QString() : q.fieldByName(u"VALOR").asString();
}

// Shows the discount box only when the configuration calls for it: RECEITA_DETALHE is "N" or "ME",
// or CTA_PAG_DESCO is "N". With both parameters absent the condition fails and there is no box.
// The result tells TraduzErroBanco whether a box was shown, so false leaves the error to the later
// rules or the generic box.
bool detalhamentoDesconto(const QString& mensagem) {
    try {
        const std::unique_ptr<dataset::Connection> conexao = AbreConexaoBancoAtual();
        const QString receita = valorConfig(*conexao, QStringLiteral("RECEITA_DETALHE")).trimmed();
        const QString pagamento = valorConfig(*conexao, QStringLiteral("CTA_PAG_DESCO"));
        if (receita != u"N" && receita != u"ME" && pagamento != u"N")
            return false;
        mostraAtencao(
            QStringLiteral("Violação de Chave Única de Detalhamento ao inserir descontos de pagamento!") +
            CR + CR +
            QStringLiteral(
                "Conforme parametrizado, o sistema está controlando o saldo financeiro do desconto "
                "pelo Detalhamento da Ficha de Receita. ") +
            CR + CR +
            QStringLiteral(
                "Verifique se existe Detalhamento da Conta Corrente igual o Detalhamento da Ficha de "
                "Receita. ") +
            CR + CR +
            QStringLiteral(
                "OBS: Esta verificação ocorre independente do Detalhamento da Conta Corrente possuir "
                "data de encerramento. ") +
            CR + CR + QStringLiteral("Descrição do problema: ") + CR + mensagem);
        return true;
    } catch (const std::exception&) {
        // A failed lookup must not replace the error being explained, so it only means that this
        // rule showed nothing.
        return false;
    }
}

// Reads the lock flag from CADCLI to tell who locked the database and why. If the flag is not "S",
// or there is no row, the box shows the server's message unchanged. Either way the result is true;
// only a failed lookup gives false.
bool bancoBloqueado(const QString& mensagem) {
    QString texto;
    try {
        // Declared before the query so that it is destroyed after it: the query refers to this
        // connection.
        const std::unique_ptr<dataset::Connection> conexao = AbreConexaoBancoAtual();
        dataset::Query q(*conexao);
        q.setSql(QStringLiteral("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI"));
        q.open();
        if (!q.isEmpty() && q.fieldByName(u"BLOQBANCO").asString() == u"S")
            texto = QStringLiteral("Atenção!!! ") + CR + CR +
                    QStringLiteral("Operação não permitida, banco de dados bloqueado para manutenção!") + CR +
                    CR + QStringLiteral("A Operação será cancelada.") + CR + CR +
                    QStringLiteral("Usuário responsável pelo bloqueio: ") +
                    q.fieldByName(u"BLOQNOME").asString() + CR + QStringLiteral("Mensagem do usuário: ") +
                    q.fieldByName(u"BLOQMSG").asString() + CR + CR + QStringLiteral("Erro:") + mensagem;
        else
            texto = mensagem;
    } catch (const std::exception&) {
        return false;
    }
    // Shown outside the try block, when the query and its connection are already gone, so no
    // connection stays open while the user reads the box.
    mostraErro(texto);
    return true;
}

} // namespace

QString CopiaAteAspas(int posicao, const QString& texto) {
    // Turns the 1-based position into an index; 0, which a failed search gives, is taken as the
    // start of the text. In `ON "FK_X" T` the name is at position 5, so the copy starts at index 4
    // and runs through the quote at index 8, giving `FK_X"`. The opening quote lies before the
    // start, so the first quote found is the closing one.
    const qsizetype inicio = qMax(0, posicao - 1);
    if (inicio >= texto.size())
        return QStringLiteral("\n");
    const qsizetype aspas = texto.indexOf(u'"', inicio);
    const qsizetype fim = aspas < 0 ? texto.size() : aspas + 1;
    return QStringLiteral("\n") + texto.mid(inicio, fim - inicio);
}

// The rules are independent tests, not an else chain: each one that matches shows its own box, in
// the order written here. Keep resultado true only for rules that really showed something, since
// it decides on the generic box at the end.
bool TraduzErroBanco(const QString& mensagem) {
    const QString m = maiusculasAscii(mensagem);
    // Position of a word counted from 1, as CopiaAteAspas expects, and 0 when absent. It is
    // searched in the upper-cased copy but used on the original message, which works because both
    // have the same length.
    const auto posicao = [&m](QStringView palavra) { return int(m.indexOf(palavra)) + 1; };
    bool resultado = false;

    // All four fragments must be present. A match does not end the search: if the same message
    // also says "UNIQUE INDEX", the primary key box follows this one.
    if (m.contains(u"UNQ1_DESCON_DETALHE") && m.contains(u"_RECEIT_DESCON_DETALHE") &&
        m.contains(u"_DESCSUB") && m.contains(u"_SUBORD"))
        resultado = detalhamentoDesconto(mensagem) || resultado;

    if (m.contains(u"DEADLOCK")) {
        mostraAtencao(
            QStringLiteral("Ocorreram Problemas com conflito de transação! ") + CR + CR +
            QStringLiteral("Tente novamente! Se persistir o problema entre em contato com seu representante "
                           "ou suporte técnico, informando o problema abaixo.") +
            CR + CR + QStringLiteral("Descrição do problema: ") + CR + mensagem);
        resultado = true;
    }
    if (m.contains(u"VALOR_MENOR_ANULADO")) {
        mostraErro(
            QStringLiteral("Atenção!!! ") + CR + CR +
            QStringLiteral("Erro de checagem! Com essa alteração o valor poderá ficar negativo devido já "
                           "existir uma anulação! ") +
            CR + QStringLiteral("A Operação será cancelada.") + CR + CR + QStringLiteral(" Checagem:") +
            CopiaAteAspas(posicao(u"VALOR_MENOR_ANULADO"), mensagem));
        resultado = true;
    }
    if (m.contains(u"FK_")) {
        mostraErro(
            QStringLiteral("Atenção!!! ") + CR + CR +
            QStringLiteral("Existem Registros que dependem do Registro que você está tentando alterar ou "
                           "excluir...") +
            CR + QStringLiteral("A Operação será cancelada.") + CR + CR +
            QStringLiteral(" Erro de chave estrangeira:") + CopiaAteAspas(posicao(u"FK_"), mensagem));
        resultado = true;
    }
    // Either fragment is enough, and a message with both still gives one box. The text appended is
    // the upper-cased copy, not the message as received.
    if (m.contains(u"UNIQUE INDEX") || m.contains(u"PK_")) {
        mostraErro(QStringLiteral("Atenção!!! ") + CR + CR +
                   QStringLiteral("Violação de Chave Primária! Registro já Existe...") + CR + CR +
                   QStringLiteral("A Operação será cancelada.") + CR + m);
        resultado = true;
    }
    if (m.contains(u"MUST HAVE A VALUE")) {
        mostraErro(QStringLiteral("Atenção!!! ") + CR + CR +
                   QStringLiteral("Campo de Preenchimento Obrigatório!!!") + CR + CR +
                   QStringLiteral("Favor Informar um Valor"));
        resultado = true;
    }
    if (m.contains(u"COLUMN UNKNOWN")) {
        mostraErro(QStringLiteral("Atenção!!! ") + CR + CR +
                   QStringLiteral("Campo não encontrado na Tabela do Banco de Dados...") + CR +
                   QStringLiteral("Efetuar Atualização do TABDEF...") + CR + CR +
                   QStringLiteral("Pode ser Necessário Atualizar o Banco do Exercicio Anterior") + CR + CR +
                   QStringLiteral("Erro Campo Não Encontrado:") + m);
        resultado = true;
    }
    // The accented letters must already be capitals in the message, because maiusculasAscii leaves
    // "ç" and "ã" as they are. The call stands to the left of || so that it runs even when an
    // earlier rule has set resultado; the other way round it would be skipped.
    if (m.contains(u"OPERAÇÃO NÃO PERMITIDA, BANCO DE DADOS BLOQUEADO!") || m.contains(u"FALHA CATASTRÓFICA"))
        resultado = bancoBloqueado(mensagem) || resultado;

    // Also reached when the discount or the lock rule matched but showed nothing, so the user sees
    // at least one box for every error.
    if (!resultado)
        mostraErro(QStringLiteral("Ocorreram Problemas...") + CR + mensagem);
    return true;
}

// Codes without an entry give an empty string, which MensagemErroIB takes as "show nothing"; a new
// entry therefore needs a text that is not empty. The server's message is appended only in some
// entries and is lost in the others.
QString TextoErroIB(long codigo, const QString& mensagem) {
    switch (codigo) {
    case 335544321:
        return QStringLiteral("Expressão numérica inválida ou string truncada. Contate Suporte");
    case 335544324:
        return QStringLiteral("Endereço inválido para o Banco de dados. Conexão não está Ativa") + mensagem;
    case 335544346:
        return QStringLiteral("Tabelas de Sistema Corrompidas");
    case 335544363:
        return QStringLiteral("Operação inválida. Transação inválida ou Nula. Reinicie o Computador ");
    case 335544375:
        return QStringLiteral("O Serviço do Interbase está desligado.") + CR +
               QStringLiteral("Causas prováveis:") + CR +
               QStringLiteral("(*) O Interbase Server não foi instalado") + CR +
               QStringLiteral("(*) O Interbase Server foi desinstalado do Servidor") + CR +
               QStringLiteral(
                   "(*) O Serviço do Interbase Server não está sendo ativado na inicalização do Windows") +
               CR + QStringLiteral("digite CTRL+ALT+DEL Verifique se o serviço INTERBASE SERVER está ativo");
    case 335544402:
    case 335544415:
        return QStringLiteral("Internal ERROR. ") + mensagem;
    // The one entry that reads the settings, for the support contact. The braces are needed
    // because a variable is declared inside the switch.
    case 335544404: {
        const Contato contato = contatoSuporte();
        return QStringLiteral("Foi detecado corrupção no Banco de Dados.") + CR +
               QStringLiteral(" Anote o módulo que está operando e contate ") + contato.nome + CR +
               QStringLiteral("ou email ") + contato.email;
    }
    case 335544451:
        return QStringLiteral("A atualização atual conflita com outro processo na rede") + CR +
               QStringLiteral("O Registro pode estar sendo atualizado por outro Usuário");
    case 335544466:
        return QStringLiteral("Este registro não pode ser excluído porque") + CR +
               QStringLiteral("Existem outros que dependem dele e que não foram excluídos");
    case 335544472:
        return QStringLiteral(
                   "Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administrador") +
               mensagem;
    case 335544517:
        return QStringLiteral("Exceção encontrata no banco de dados. ") + mensagem;
    case 335544531:
        return QStringLiteral("Voce não pode entrar com um Registro NULO.");
    case 335544665:
        return QStringLiteral("Chave Primária já existente. Regitro não pode ser duplicado");
    case 335544676:
        return QStringLiteral("Falta de Memória no Servidor Interbase");
    case 335544706:
        return QStringLiteral("O Nome do Servidor não foi Encontrado ") + mensagem;
    case 335544721:
        return QStringLiteral("O servidor de rede selecionado no SetupServer não foi encontrado ") + mensagem;
    case 335544722:
        return QStringLiteral("Erro na Conexão de Rede Local ") + mensagem;
    case 335544726:
        return QStringLiteral("Erro Lendo dados da Conexão. Contate o Adminstrador da Rede");
    case 335544741:
        return QStringLiteral("Base de Dados está fora do ar. Favor entrar") + CR +
               QStringLiteral("em contato com o responsável pela rede na ") + CR +
               QStringLiteral("localidade selecionada ou tente mais tarde.");
    case 335544751:
        return QStringLiteral("O Protocolo de Rede informado na Conexão com o servidor Interbase é Inválido");
    case 335544753:
        return QStringLiteral("Usuário Já Existente no Interbase");
    case 335544754:
        return QStringLiteral("Erro Adicionando Usuário");
    case 335544755:
        return QStringLiteral("Erro Modificando dados do Usuário");
    case 335544756:
        return QStringLiteral("Erro deletando Usuário do Servidor Interbase");
    default:
        return {};
    }
}

QString TextoFalhaConexao(const dataset::DatabaseError& erro, const QString& conexao) {
    constexpr long kLoginRecusado = 335544472; // isc_login
    QString oQue;
    // The refused login is looked for in the whole list of codes and tested before the error's
    // kind, so it wins when an error fits both.
    if (erro.iscCodes().contains(kLoginRecusado))
        oQue = QStringLiteral("O servidor do banco de dados recusou o usuário ou a senha informados.");
    else if (erro.kind() == dataset::DatabaseError::Kind::LostConnection)
        oQue = QStringLiteral("Não foi possível comunicar com o servidor do banco de dados (falha na rede ou "
                              "no servidor).");
    else
        return {};
    // The embedded engine has no server line.
    QString servidor = QStringLiteral("nenhum (banco de dados local)");
    QString banco;
    // Keeps what follows the prefixes, which are 7 and 9 characters long. A "Server=" line
    // replaces the local database text set above; without a "Database=" line the name stays empty.
    for (const QString& linha : conexao.split(u'\n')) {
        if (linha.startsWith(u"Server="))
            servidor = linha.mid(7);
        else if (linha.startsWith(u"Database="))
            banco = linha.mid(9);
    }
    return oQue + CR + QStringLiteral("Servidor: ") + servidor + CR + QStringLiteral("Banco de dados: ") +
           banco + CR + CR + QStringLiteral("Mensagem do servidor: ") + erro.text();
}

QString TextoBancoEmUso(const dataset::DatabaseError& erro) {
    if (erro.kind() != dataset::DatabaseError::Kind::InUse)
        return {};
    // Only the database is known from the error, so it is passed through DescricaoConexao to get
    // the same "Server=" and "Database=" lines that TextoFalhaConexao reads. Lines with other
    // prefixes are dropped, and without a server line the text names just the database.
    dataset::ConnectionParams aberto;
    aberto.database = erro.database();
    QString local;
    for (const QString& linha : DescricaoConexao(aberto).split(u'\n')) {
        if (linha.startsWith(u"Server="))
            local += QStringLiteral("Servidor: ") + linha.mid(7) + CR;
        else if (linha.startsWith(u"Database="))
            local += QStringLiteral("Banco de dados: ") + linha.mid(9) + CR;
    }
    return QStringLiteral("A Base de Dados está aberta por outra cópia do programa (ou por outro programa) "
                          "que não permite que ela seja compartilhada.") +
           CR + local + CR +
           QStringLiteral("Feche as outras cópias do programa e os programas que estejam usando esta Base de "
                          "Dados e abra o programa novamente.") +
           CR + CR + QStringLiteral("Mensagem do banco de dados: ") + erro.text();
}

void MensagemErroIB(long codigo, const QString& mensagem) {
    const QString texto = TextoErroIB(codigo, mensagem);
    if (!texto.isEmpty())
        ui::showMessage(ui::DialogType::Information, QStringLiteral("Atenção"), texto);
}

// Uses the single iscCode() of the error, whereas TextoFalhaConexao searches the list from
// iscCodes().
void MensagemErroIB(const dataset::DatabaseError& erro) {
    MensagemErroIB(erro.iscCode(), erro.text());
}

} // namespace zuvera
