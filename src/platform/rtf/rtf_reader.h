#pragma once

#include "platform/error/user_error.h"

#include <QByteArrayView>
#include <QString>

// Reads the text of an RTF document the way a rich-text control shows it:
// paragraphs and line breaks as "\n", tabs as "\t", every character decoded,
// and the document's tables (fonts, colours, styles, its information,
// pictures and the groups a reader may ignore) left out. Formatting is
// dropped. Text that does not begin as RTF is taken as Windows-1252 plain
// text, as such a control loads it.
namespace zuvera::rtf {

// A document whose groups do not balance.
class RtfError : public UserError {
public:
    using UserError::UserError;
};

QString plainText(QByteArrayView document);

} // namespace zuvera::rtf
