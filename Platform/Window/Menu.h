#pragma once
// A menu as data: items with command identifiers, and separators. The layer
// shows it when a person opens it.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Menu {
public:
    struct Item {
        unsigned id = 0;       // 0 for a separator
        std::string text;      // bytes of the current code page; '&' marks the access key
        bool separator = false;
    };

    void appendItem(unsigned id, std::string_view text);
    void appendSeparator();

    int count() const { return static_cast<int>(items_.size()); }
    const Item& item(int index) const { return items_.at(index); }
    const std::vector<Item>& items() const { return items_; }

private:
    std::vector<Item> items_;
};

}  // namespace platform
