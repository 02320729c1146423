#pragma once
// The layer's points, rectangles and colours to the toolkit's and back, in
// one place, so that every file of the layer converts them the same way.

#include "Platform/Window/Geometry.h"

#include <QColor>
#include <QPoint>
#include <QRect>

namespace platform {

QRect qtRect(const Rect& rect);
Rect rectOf(const QRect& rect);
QPoint qtPoint(Point point);
Point pointOf(QPoint point);
QColor qtColor(const Color& color);
Color colorOf(const QColor& color);

}  // namespace platform
