/*
 * Checks typed text against the kind of value a field holds, and finds controls that still show a
 * text they refused. ConfereConteudo throws on whatever ConteudoValido rejects, while
 * ConteudoGravado only rewrites the text and checks nothing. Recusado asks one control according
 * to its type, and ConteudoRecusado applies it to the children of a window.
 */
#include "controls/conteudo_campo.h"

#include "controls/check_cnpj.h"
#include "controls/check_cpf.h"
#include "controls/custom_date_edit.h"
#include "controls/db_controls.h"
#include "controls/db_grid.h"
#include "platform/dataset/database_error.h"

#include <algorithm>
#include <QWidget>

namespace zuvera::controls {

namespace {

// Accepts ASCII 0 to 9 only, unlike QChar::isDigit, which also takes digits of other scripts. An
// empty text passes, so the caller has to rule it out first.
bool digitos(const QString& texto) {
    return std::all_of(texto.begin(), texto.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

bool ConteudoValido(TipoConteudo tipo, const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return true;
    switch (tipo) {
    case TipoConteudo::Livre:
        return true;
    case TipoConteudo::Codigo:
        return digitos(t);
    case TipoConteudo::Mes:
        // The length limit counts as well as the range: "7" and "07" pass, "012" is refused
        // although it reads as 12.
        return t.size() <= 2 && digitos(t) && t.toInt() >= 1 && t.toInt() <= 12;
    case TipoConteudo::Ano:
        return t.size() == 4 && digitos(t) && t.toInt() >= 1900 && t.toInt() <= 2099;
    case TipoConteudo::Cpf:
        return TEvCheckCPF::IsValid(t);
    case TipoConteudo::Cnpj:
        return TEvCheckCNPJ::IsValid(t);
    }
    return true;
}

QString ConteudoGravado(TipoConteudo tipo, const QString& texto) {
    // "7" becomes "07"; any other text comes back as given, outer blanks included.
    if (tipo == TipoConteudo::Mes && texto.trimmed().size() == 1)
        return u'0' + texto.trimmed();
    return texto;
}

void ConfereConteudo(TipoConteudo tipo, const QString& texto, const QString& campo) {
    if (!ConteudoValido(tipo, texto))
        throw dataset::DatabaseError(
            QStringLiteral("'%1' não é um valor válido para o campo %2.").arg(texto, campo),
            dataset::DatabaseError::Kind::InvalidValue, campo);
}

bool Recusado(const QWidget* controle) {
    if (const auto* edit = qobject_cast<const TDBEdit*>(controle))
        return edit->recusado();
    if (const auto* data = qobject_cast<const TEvCustomDateEdit*>(controle))
        return data->recusada();
    if (const auto* grid = qobject_cast<const TDBGrid*>(controle))
        return grid->recusaPendente();
    return false;
}

bool ConteudoRecusado(const QWidget* janela) {
    if (!janela)
        return false;
    // findChildren goes down through all levels, so controls in nested panels count; the window
    // itself is not tested.
    const QList<QWidget*> filhos = janela->findChildren<QWidget*>();
    return std::any_of(filhos.begin(), filhos.end(), [](const QWidget* w) { return Recusado(w); });
}

} // namespace zuvera::controls
