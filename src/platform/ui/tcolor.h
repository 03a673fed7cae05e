#pragma once

#include <QColor>

namespace zuvera::ui {

// A TColor integer holds blue, green and red from the high byte down:
// 15263976 is #E8E8E8, 15134703 is #EFEFE6.
QColor fromTColor(int bgr);

} // namespace zuvera::ui
