#pragma once
// What the tree-list control tells its parent, and the keys it names.
// Each notification goes through Window::notifyParent; the parent's answer
// means what the code's comment says.

#include "Platform/Window/Geometry.h"
#include "Platform/Window/Window.h"

namespace platform {

class CTreeListItem;

enum TreeListNotificationCode {
    // expanding or collapsing item (see action); non-zero refuses
    TLN_ITEMEXPANDING = 1,
    // item became selected or deselected (see selected)
    TLN_SELCHANGED,
    // may column of item be edited; non-zero refuses
    TLN_BEGINLABELEDIT,
    // which editor for column; answer TLE_FROM_PARENT to supply one
    TLN_REQUESTEDITOR,
    // make the editor: the parent sets editControl; non-zero when it did
    TLN_CREATEEDITOR,
    // the edit ended (accepted or not); the parent destroys editControl and clears it
    TLN_EDITORFINISHED,
    // an accepted edit changed the text of column; non-zero restores the old text
    TLN_ITEMTEXTCHANGED,
    // a press of that button on item (none: empty space); non-zero consumes it
    TLN_LCLICK,
    TLN_MCLICK,
    TLN_RCLICK,
    // key pressed (see key); non-zero consumes it
    TLN_KEYDOWN,
    // a row is about to be dragged; non-zero refuses
    TLN_BEGINDRAG,
    // dragged over item (none: empty space); zero allows a drop there
    TLN_DRAGOVER,
    // dropped on item (none: empty space)
    TLN_DROP,
    TLN_DRAGENTER,
    TLN_DRAGLEAVE,
};

enum TreeListExpandAction { TLE_EXPAND = 1, TLE_COLLAPSE, TLE_TOGGLE };
inline constexpr long TLE_FROM_PARENT = 1;

struct TreeListNotification : Notification {
    CTreeListItem* item = nullptr;
    int column = -1;
    Point point;                   // in the control's client coordinates
    int action = 0;                // TreeListExpandAction for TLN_ITEMEXPANDING
    bool selected = false;         // TLN_SELCHANGED
    int key = 0;                   // TLN_KEYDOWN: a TreeListKey or an upper-case letter or digit
    Window* editControl = nullptr; // TLN_CREATEEDITOR, TLN_EDITORFINISHED
    CTreeListItem* dragItem = nullptr;  // the dragged row, for the drag notifications
};

// Keys by the codes the window services give them; letters and digits are
// their upper-case characters.
enum TreeListKey {
    TLK_BACK = 0x08,
    TLK_TAB = 0x09,
    TLK_RETURN = 0x0D,
    TLK_ESCAPE = 0x1B,
    TLK_SPACE = 0x20,
    TLK_PRIOR = 0x21,
    TLK_NEXT = 0x22,
    TLK_END = 0x23,
    TLK_HOME = 0x24,
    TLK_LEFT = 0x25,
    TLK_UP = 0x26,
    TLK_RIGHT = 0x27,
    TLK_DOWN = 0x28,
    TLK_INSERT = 0x2D,
    TLK_DELETE = 0x2E,
    TLK_ADD = 0x6B,
    TLK_SUBTRACT = 0x6D,
    TLK_F2 = 0x71,
};

}  // namespace platform
