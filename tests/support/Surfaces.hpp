#pragma once
// Canvases for tests on the desktop: drawn with Qt's letters, and read back as Qt's images and
// rectangles.

#include <QImage>
#include <QRect>

#include "desktop/QtText.hpp"
#include "platform/Canvas.hpp"

namespace zeit_test {

// The letters every test canvas draws with (one per test process, as the window has one).
inline desktop::QtText& Letters() {
    static desktop::QtText letters;
    return letters;
}

inline QRect ToQRect(const platform::Rect& rect) {
    return rect.IsEmpty() ? QRect() : QRect(rect.Left, rect.Top, rect.Width, rect.Height);
}

inline platform::Rect FromQRect(const QRect& rect) {
    return {rect.left(), rect.top(), rect.width(), rect.height()};
}

// A copy of the pixels as an image of their own.
inline QImage Picture(const platform::Pixels& pixels) {
    return desktop::AsQImage(pixels).copy();
}

} // namespace zeit_test
