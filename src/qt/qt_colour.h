#pragma once
// Platform colour values (red in the low byte) as Qt colours.
#include <QColor>

inline QColor qt_colour(int value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}
