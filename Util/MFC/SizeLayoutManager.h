#pragma once
// Keeps the controls of a resizable dialog attached to its edges: each
// registered control keeps its distances to the edges it is anchored to.
// Anchored left and right it stretches, right only it moves with the right
// edge, left only (or neither) it stays; the same vertically.

#include "Platform/Window/Geometry.h"

#include <vector>

namespace platform {
class Window;
}

class SizeLayoutManager {
public:
    // Forgets the controls registered before; wnd's client area is the reference from now on.
    void initialize(platform::Window* wnd);
    bool initialized() const { return initialized_; }
    // Registers wnd's child with that control identifier at its current place.
    void add(bool left, bool top, bool right, bool bottom, int id);
    // The new client size of the window: lays the controls out, unless the
    // size is the one seen last.
    void onSize(int width, int height);
    // The smallest client size in which no registered control gets a negative
    // length (anchored at both ends) or is pushed past the start (anchored at
    // the end only) or the end (otherwise) of the client area.
    platform::Size minimumClientSize() const;

private:
    struct LayoutControl {
        platform::Window* window = nullptr;
        int id = 0;
        bool left = false;
        bool top = false;
        bool right = false;
        bool bottom = false;
        int savedLeft = 0;
        int savedTop = 0;
        int savedWidth = 0;
        int savedHeight = 0;
        int savedRightMargin = 0;
        int savedBottomMargin = 0;
    };

    void layOut(LayoutControl& control) const;

    std::vector<LayoutControl> controls_;
    platform::Window* wnd_ = nullptr;
    int lastWidth_ = 0;
    int lastHeight_ = 0;
    bool initialized_ = false;
};
