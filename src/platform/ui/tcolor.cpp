/*
 * Takes red from the lowest byte, then green, then blue.
 */
#include "platform/ui/tcolor.h"

namespace zuvera::ui {

QColor fromTColor(int bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

} // namespace zuvera::ui
