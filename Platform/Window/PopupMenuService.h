#pragma once
// Popup menus built entry by entry and shown at a screen point, as a context
// menu. A menu is known by its handle until destroyed; a submenu stays its
// own menu and must outlive the menus it was appended to only while shown.

#include "Platform/Window/Geometry.h"

#include <string_view>

namespace platform {

using MenuHandle = unsigned;

enum PopupEntryFlags : unsigned {
    MENU_DEFAULT = 1u << 0,  // shown bold, as the entry a double click would run
    MENU_CHECKED = 1u << 1,
    MENU_GRAYED = 1u << 2,   // shown but cannot be chosen
};

MenuHandle createPopupMenu();
void destroyPopupMenu(MenuHandle menu);
bool isPopupMenu(MenuHandle menu);

// text: bytes of the current code page; a tab sets off the key shown at the right.
bool appendMenuEntry(MenuHandle menu, unsigned id, std::string_view text, unsigned flags);
bool appendMenuSeparator(MenuHandle menu);
// False when either menu is unknown, the two are the same, or submenu is in use.
bool appendSubmenu(MenuHandle menu, MenuHandle submenu, std::string_view text);

// Shows the menu with its top-left corner at the screen point and waits
// until it closes; answers the chosen entry's identifier, or 0.
unsigned trackPopupMenu(MenuHandle menu, Point screen);

}  // namespace platform
