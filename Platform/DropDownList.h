#pragma once
// A drop-down list box: a field showing the chosen entry and a list to
// choose from, without typing. Its window text is the chosen entry's.

#include "Platform/Window.h"

#include <string>
#include <string_view>

namespace platform {

class DropDownList : public Window {
public:
    // rect holds the field and its dropped list, as the window system takes
    // it: the field keeps the height its font needs, the rest bounds the
    // list, which scrolls when longer. style: child, visible.
    bool create(unsigned style, const Rect& rect, Window* parent, int id);

    // Appends an entry; answers its index, or -1 without a window.
    int addString(std::string_view text);
    int count() const;
    std::string itemText(int index) const;
    // -1: no entry chosen.
    int currentSelection() const;
    void setCurrentSelection(int index);
    // How many entries the dropped list shows at once.
    int visibleItems() const;
};

}  // namespace platform
