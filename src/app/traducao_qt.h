#pragma once

class QCoreApplication;

namespace zuvera::app {

// Qt's own texts (standard buttons, the file and folder pickers, the print
// dialog) in Portuguese (Brazil), whatever the machine's locale: the program
// speaks Portuguese only. Loaded from Qt's translations folder; a missing
// file leaves Qt's English texts and is said on standard error. Returns
// whether the translation was installed.
bool InstalaTraducaoQt(QCoreApplication& app);

} // namespace zuvera::app
