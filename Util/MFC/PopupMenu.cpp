// Building the popup menu from its item tree, numbering its leaves, and running
// the leaf a command names.
#include "Util/MFC/PopupMenu.h"

#include "Diagnostics/Assert.h"
#include "Platform/Window/PopupMenuService.h"
#include "Platform/Window/Window.h"

#include <algorithm>

// --- PopupMenuItem

PopupMenuItem::PopupMenuItem(std::string_view text) : text_(text) {}

PopupMenuItem::PopupMenuItem(const PopupMenuItem& other)
    : id_(other.id_), functor_(other.functor_), default_(other.default_), checked_(other.checked_),
      enabled_(other.enabled_), text_(other.text_)
{
    for (const ShareHandle<PopupMenuItem>& child : other.children_)
        add(*child);
}

PopupMenuItem::~PopupMenuItem()
{
    clear();
    releaseNativeMenu();
}

void PopupMenuItem::releaseNativeMenu()
{
    if (nativeMenu_)
        platform::destroyPopupMenu(nativeMenu_);
    nativeMenu_ = 0;
}

PopupMenuItem* PopupMenuItem::add(const PopupMenuItem& item)
{
    ShareHandle<PopupMenuItem> child(new PopupMenuItem(item));
    child->parent_ = this;
    children_.push_back(child);
    return child.get();
}

PopupMenuItem* PopupMenuItem::add(std::string_view text) { return add(PopupMenuItem(text)); }

PopupMenuItem* PopupMenuItem::find(std::string_view text) const
{
    for (const ShareHandle<PopupMenuItem>& child : children_)
        if (child->text_ == text)
            return child.get();
    return nullptr;
}

void PopupMenuItem::clear()
{
    // A child still held elsewhere belongs to no menu any more.
    for (ShareHandle<PopupMenuItem>& child : children_)
        child->parent_ = nullptr;
    children_.clear();
}

PopupMenuItem* nextInPreOrder(const PopupMenuItem* root, PopupMenuItem* item)
{
    if (!item->children_.empty())
        return item->children_.front().get();
    while (item != root && item->parent_) {
        std::vector<ShareHandle<PopupMenuItem>>& items = item->parent_->children_;
        const auto it = std::find_if(items.begin(), items.end(),
                                     [item](const ShareHandle<PopupMenuItem>& child) { return child.get() == item; });
        xassert(it != items.end());
        if (it != items.end() && it + 1 != items.end())
            return (it + 1)->get();
        item = item->parent_;
    }
    return nullptr;
}

// --- PopupMenu

PopupMenu::PopupMenu(unsigned count) : idRangeStart_(idRangeLimit - count), idRangeEnd_(idRangeLimit) {}

void PopupMenu::track(int x, int y, platform::Window* owner)
{
    if (children_.empty())
        return;

    unsigned currentID = idRangeStart_;
    for (PopupMenuItem* item = this; item; item = nextInPreOrder(this, item)) {
        // Past the range the identifiers go on counting; they may then clash
        // with the owner's own commands.
        xassert(currentID < idRangeEnd_);
        item->releaseNativeMenu();
        item->id_ = item->children_.empty() ? currentID++ : 0;
    }

    nativeMenu_ = platform::createPopupMenu();
    id_ = nativeMenu_;
    for (PopupMenuItem* item = nextInPreOrder(this, this); item; item = nextInPreOrder(this, item)) {
        const platform::MenuHandle parentMenu = item->parent_->nativeMenu_;
        if (item->children_.empty()) {
            if (item->text_ == "-") {
                platform::appendMenuSeparator(parentMenu);
                continue;
            }
            unsigned flags = 0;
            if (item->default_)
                flags |= platform::MENU_DEFAULT;
            if (item->checked_)
                flags |= platform::MENU_CHECKED;
            if (!item->enabled_)
                flags |= platform::MENU_GRAYED;
            platform::appendMenuEntry(parentMenu, item->id_, item->text_, flags);
            continue;
        }
        item->nativeMenu_ = platform::createPopupMenu();
        item->id_ = item->nativeMenu_;
        const bool result = platform::appendSubmenu(parentMenu, item->nativeMenu_, item->text_);
        xassertText(result, "result == TRUE");
    }

    // The identifiers stay valid after the menu closed, so the command finds
    // its leaf when the owner hands it back.
    if (const unsigned chosen = platform::trackPopupMenu(nativeMenu_, platform::Point{x, y}); chosen && owner)
        owner->sendCommand(static_cast<int>(chosen));
}

bool PopupMenu::onCommand(unsigned id)
{
    for (PopupMenuItem* item = nextInPreOrder(this, this); item; item = nextInPreOrder(this, item))
        if (item != this && item->children_.empty() && item->id_ == id) {
            // The callback may rebuild or clear the menu: the leaf lives on
            // until it returns, and nothing of the menu is read after it.
            const ShareHandle<PopupMenuItem> leaf(item);
            leaf->functor_();
            return true;
        }
    return false;
}
