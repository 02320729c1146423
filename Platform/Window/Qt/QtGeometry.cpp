// The conversions between the layer's geometry and colours and the toolkit's.
#include "Platform/Window/Qt/QtGeometry.h"

namespace platform {

// Both rectangles are given by their top-left corner and size here: QRect's
// own right() and bottom() are one pixel inside, ours are one past.
QRect qtRect(const Rect& rect) { return QRect(rect.left, rect.top, rect.width(), rect.height()); }

Rect rectOf(const QRect& rect)
{
    return Rect{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

QPoint qtPoint(Point point) { return QPoint(point.x, point.y); }

Point pointOf(QPoint point) { return Point{point.x(), point.y()}; }

QColor qtColor(const Color& color) { return QColor(color.red, color.green, color.blue); }

Color colorOf(const QColor& color)
{
    return Color{static_cast<unsigned char>(color.red()), static_cast<unsigned char>(color.green()),
                 static_cast<unsigned char>(color.blue())};
}

}  // namespace platform
