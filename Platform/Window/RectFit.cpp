// Fitting rectangles into a screen area, in 64-bit arithmetic.
#include "Platform/Window/RectFit.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace platform {
namespace {

std::int64_t extent(int from, int to) { return std::int64_t{to} - from; }

int saturated(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

struct Span {
    int from;
    int to;
};

// One axis of fitRect.
Span fitSpan(int from, int to, int areaFrom, int areaTo, int minimum)
{
    const std::int64_t least = std::max(minimum, 0);
    const std::int64_t most = std::max(extent(areaFrom, areaTo), least);
    const std::int64_t length = std::clamp(extent(from, to), least, most);
    std::int64_t start = from;
    if (start + length > areaTo)
        start = std::int64_t{areaTo} - length;
    if (start < areaFrom)
        start = areaFrom;
    return {saturated(start), saturated(start + length)};
}

}  // namespace

bool isSaneRect(const Rect& rect, Size minimum)
{
    const std::int64_t width = extent(rect.left, rect.right);
    const std::int64_t height = extent(rect.top, rect.bottom);
    return width > 0 && height > 0 && width >= minimum.width && height >= minimum.height;
}

Rect fitRect(const Rect& rect, const Rect& area, Size minimum)
{
    const Span x = fitSpan(rect.left, rect.right, area.left, area.right, minimum.width);
    const Span y = fitSpan(rect.top, rect.bottom, area.top, area.bottom, minimum.height);
    return {x.from, y.from, x.to, y.to};
}

}  // namespace platform
