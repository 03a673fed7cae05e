#pragma once

#include "submission/xml/gerador_xml.h"

#include <QString>

// The error log of the XML documents: "log_erro_" + the log name the
// generator reports + ".dat" in the run's output folder, one line per fault.
namespace zuvera::xml {

// "Registro:" reg "  Descrição do Erro: " the code's text (the table the
// text files' logs use) "  (Campo:" campo ")  " CR LF.
QString LinhaLogErro(const QString& reg, int erro, const QString& campo);

// The drivers' `OnErro` handler. The folder is fixed when the run starts,
// so the log does not follow a folder edited meanwhile. Each call counts in
// ERROS and appends one line in Windows-1252 (the log saved whole with it,
// so that a failure never leaves it cut), to an existing log whose name
// differs only in case if there is one. A log that cannot be written raises
// ErroGeracaoXml with the reason in Portuguese.
class TLogErroXml {
public:
    explicit TLogErroXml(QString pasta);

    void Log_erro(QObject* Sender, const QString& arquiv, const QString& reg, const QString& campo,
                  const QString& nomearq, const QString& tabela, int seq, int erro);
    // Log_erro as the event a generator raises.
    TErro handler();

    int ERROS = 0;

private:
    QString m_pasta;
};

} // namespace zuvera::xml
