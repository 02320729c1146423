// Placing a dialog on its screen and laying out a dialog smaller than designed.
#include "Platform/Window/DialogFit.h"

#include <algorithm>
#include <cstdint>

namespace platform {
namespace {

// One axis: the start and the length, the length clipped to the area's.
struct Span {
    int from;
    int length;
    bool clipped;
};

Span centredSpan(int length, int areaFrom, int areaTo)
{
    const std::int64_t room = std::max<std::int64_t>(std::int64_t{areaTo} - areaFrom, 0);
    if (length > room)
        return {areaFrom, static_cast<int>(room), true};
    return {static_cast<int>(areaFrom + (room - length) / 2), length, false};
}

}  // namespace

DialogPlacement placeDialog(Size client, Size frame, const Rect& area)
{
    const Span x = centredSpan(client.width + frame.width, area.left, area.right);
    const Span y = centredSpan(client.height + frame.height, area.top, area.bottom);
    return {{x.from, y.from, x.from + x.length, y.from + y.length}, x.clipped || y.clipped};
}

Rect anchoredControlRect(const Rect& control, const Rect& stretching, Size designed, Size client)
{
    const int dx = client.width - designed.width;
    const int dy = client.height - designed.height;
    if (control == stretching)
        return {control.left, control.top, control.right + dx, control.bottom + dy};
    const int moveX = control.left >= stretching.right || control.top >= stretching.bottom ? dx : 0;
    const int moveY = control.top >= stretching.bottom ? dy : 0;
    return {control.left + moveX, control.top + moveY, control.right + moveX, control.bottom + moveY};
}

}  // namespace platform
