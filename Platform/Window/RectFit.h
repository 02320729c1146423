#pragma once
// Fitting a window's rectangle into the part of the screen it may use. The
// rectangles come from files and callers, so any four values are accepted:
// widths and heights are computed in 64 bits and never overflow.

#include "Platform/Window/Geometry.h"

namespace platform {

// True when the rectangle can be shown as meant: its width and height are
// positive and at least the minimum's.
bool isSaneRect(const Rect& rect, Size minimum);

// The rectangle shrunk to the area where it is larger, grown to the minimum
// where it is smaller, then moved inside the area. The minimum wins over a
// smaller area: the rectangle then starts at the area's left or top edge.
Rect fitRect(const Rect& rect, const Rect& area, Size minimum);

}  // namespace platform
