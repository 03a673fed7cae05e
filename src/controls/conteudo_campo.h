#pragma once

#include <QString>

class QWidget;

// What the text of a field can hold by its kind, checked where it is typed:
// a refused text never reaches the record, and the control says so with the
// invalid-content message.
namespace zuvera::controls {

enum class TipoConteudo {
    Livre,
    Codigo, // digits only (court and city codes, resource sources)
    Mes,    // 1 to 12, stored with two digits
    Ano,    // four digits
    Cpf,    // 11 digits with their check digits, punctuated or not
    Cnpj,   // 14 characters with their check digits, punctuated or not
};

// Whether `texto` can be of its kind. An empty text always can: whether a
// field is required is its screen's check.
bool ConteudoValido(TipoConteudo tipo, const QString& texto);

// The text as the field stores it (a month gets its leading zero).
QString ConteudoGravado(TipoConteudo tipo, const QString& texto);

// Raises the invalid-value error of `campo` (shown as the invalid-content
// message) when `texto` cannot be of its kind.
void ConfereConteudo(TipoConteudo tipo, const QString& texto, const QString& campo);

// Whether the control, or any control under `janela`, still shows a text it
// refused: the screen's actions wait until it is corrected or given up with
// Esc, the refusal having been told already.
bool Recusado(const QWidget* controle);
bool ConteudoRecusado(const QWidget* janela);

} // namespace zuvera::controls
