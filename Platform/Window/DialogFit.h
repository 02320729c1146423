#pragma once
// Where a dialog goes on its screen, and how its controls follow when a
// dialog too large for the screen is made smaller than it was designed.

#include "Platform/Window/Geometry.h"

namespace platform {

struct DialogPlacement {
    Rect frame;        // the outer rectangle, the window manager's frame included
    bool resizable;    // the designed size does not fit: the dialog takes the area
};

// The dialog of the designed client size and the frame's extra size,
// centred in the area; one that does not fit gets the area's size on the
// axis where it is too large.
DialogPlacement placeDialog(Size client, Size frame, const Rect& area);

// A control's rectangle once the dialog's client area went from designed to
// client: the stretching control takes the difference, a control below or
// to the right of it moves with the bottom or right edge.
Rect anchoredControlRect(const Rect& control, const Rect& stretching, Size designed, Size client);

}  // namespace platform
