/*
 * Turns each fault a generator reports into one line of the run's error log: handler() wraps
 * Log_erro in a callable, and Log_erro builds the line with LinhaLogErro, encodes it and appends
 * it to the file.
 */
#include "submission/xml/log_erro_xml.h"

#include "platform/os/whole_file.h"
#include "platform/os/win1252.h"
#include "submission/text/gerador_base.h"
#include "submission/xml/arquivos_xml.h"
#include "submission/xml/erro_xml.h"

namespace zuvera::xml {

QString LinhaLogErro(const QString& reg, int erro, const QString& campo) {
    return QStringLiteral("Registro:") + reg + QStringLiteral("  Descrição do Erro: ") +
           texto::TextoErro(erro) + QStringLiteral("  (Campo:") + campo + QStringLiteral(")  \r\n");
}

TLogErroXml::TLogErroXml(QString pasta)
    : m_pasta(std::move(pasta)) {}

void TLogErroXml::Log_erro(QObject* /*Sender*/, const QString& /*arquiv*/, const QString& reg,
                           const QString& campo, const QString& nomearq, const QString& /*tabela*/,
                           int /*seq*/, int erro) {
    // Counted before the write, so ERROS includes a fault whose line could not be saved and ended
    // in the exception below.
    ++ERROS;
    const QString caminho =
        ArquivoSemCaixa(m_pasta, QStringLiteral("log_erro_") + nomearq + QStringLiteral(".dat"));
    const QByteArray bytes = os::win1252::encode(LinhaLogErro(reg, erro, campo)).bytes;
    QString motivo;
    if (!os::appendWhole(caminho, bytes, &motivo))
        throw ErroGeracaoXml(
            QStringLiteral("Não foi possível gravar o log de erros %1: %2").arg(caminho, motivo));
}

TErro TLogErroXml::handler() {
    // The callable keeps only the object's address, so this log must outlive every copy of the
    // handler given to a generator.
    return [this](QObject* sender, const QString& arquiv, const QString& reg, const QString& campo,
                  const QString& nomearq, const QString& tabela, int seq,
                  int erro) { Log_erro(sender, arquiv, reg, campo, nomearq, tabela, seq, erro); };
}

} // namespace zuvera::xml
