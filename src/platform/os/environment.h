#pragma once

#include <QString>

namespace zuvera::os {

// The value of an environment variable, empty when it is not set.
QString environmentVariable(const QString& name);

// The installation folder, where MUVO.INI lives, ending in "/": $ZUVERA_HOME
// when set, else the folder of the running executable.
QString executableFolder();

// The running executable's file name ("zuvera", "platform_os_test").
QString executableFileName();

// The user's configuration folder ($XDG_CONFIG_HOME, else ~/.config), ending
// in "/"; empty when neither is known.
QString userConfigFolder();

} // namespace zuvera::os
