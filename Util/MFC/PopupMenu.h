#pragma once
// A context menu as a tree of PopupMenuItem, shown at a screen point. Its
// leaves are numbered in pre-order from a range of command identifiers just
// below 0xBFFF; the chosen one arrives at the owner window as a command,
// which the owner offers to onCommand before its own handling.
//
//   menu.clear();
//   menu.add("Copy\tCtrl+C")->functor_ = bindMethod(this, &Editor::copyNodes);
//   menu.track(x, y, this);
//   ... onCommand(id): if (!menu.onCommand(id)) Window::onCommand(id, code);

#include "Util/MFC/PopupMenuItem.h"

namespace platform {
class Window;
}

class PopupMenu : public PopupMenuItem {
public:
    static constexpr unsigned idRangeLimit = 0xBFFF;

    // Reserves the count identifiers below idRangeLimit.
    explicit PopupMenu(unsigned count);

    // Numbers the items, builds the native menus and shows them at the screen
    // point; the choice goes to owner as a command. Nothing without children.
    void track(int x, int y, platform::Window* owner);
    // Runs the functor of the leaf with that identifier; false when none has it.
    bool onCommand(unsigned id);

    unsigned idRangeStart() const { return idRangeStart_; }
    unsigned idRangeEnd() const { return idRangeEnd_; }

private:
    unsigned idRangeStart_;
    unsigned idRangeEnd_;
};
