#pragma once

class QCoreApplication;

namespace zuvera::app {

// Qt's own texts (standard buttons, the file and folder pickers, the print
// dialog) in Portuguese (Brazil), whatever the machine's locale: the program
// speaks Portuguese only. Loaded from Qt's translations folder; a missing
// file leaves Qt's English texts and is said on standard error. Returns
// whether the translation was installed.
bool InstalaTraducaoQt(QCoreApplication& app);

// The dates Qt's file pickers show (taken from the system's locale, not
// from the translation) in Portuguese (Brazil): called before the
// application is created, it sets the time locale when the machine has it
// and the user did not fix every category (LC_ALL). Returns whether it did.
bool DefineDatasEmPortugues();

} // namespace zuvera::app
