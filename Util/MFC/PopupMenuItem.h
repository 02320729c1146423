#pragma once
// One entry of a context menu described as a tree: a leaf runs its functor
// when chosen, the text "-" makes a leaf a separator, and an entry with
// children is a submenu. Items are shared through ShareHandle.

#include "Util/Functor.h"
#include "Util/Serialization/Serialization.h"

#include <string>
#include <string_view>
#include <vector>

class PopupMenuItem {
public:
    explicit PopupMenuItem(std::string_view text = {});
    // Copies the entry and its children; the copy belongs to no parent and
    // has no native menu yet.
    PopupMenuItem(const PopupMenuItem& other);
    PopupMenuItem& operator=(const PopupMenuItem&) = delete;
    ~PopupMenuItem();

    // Appends a copy of item (or a new item with that text) and answers it;
    // the caller fills in functor_ and the flags.
    PopupMenuItem* add(const PopupMenuItem& item);
    PopupMenuItem* add(std::string_view text);
    // The first child with exactly that text, or none.
    PopupMenuItem* find(std::string_view text) const;
    // Releases all children, and their submenus with them.
    void clear();

    bool isSeparator() const { return children_.empty() && text_ == "-"; }

    void addReference() { ++references_; }
    bool releaseReference() { return --references_ == 0; }

    int references_ = 0;
    // A leaf's command identifier once shown; a submenu's native menu.
    unsigned id_ = 0;
    Functor0<> functor_;
    bool default_ = false;
    bool checked_ = false;
    bool enabled_ = true;
    std::string text_;  // a tab sets off the key shown at the right
    PopupMenuItem* parent_ = nullptr;
    std::vector<ShareHandle<PopupMenuItem>> children_;

protected:
    friend class PopupMenu;
    // The native menu this item made when last shown; it goes with the item.
    void releaseNativeMenu();
    unsigned nativeMenu_ = 0;
};

// The item after item in pre-order below root (an item, then its children,
// then its next sibling or an ancestor's), or none once root is reached again.
PopupMenuItem* nextInPreOrder(const PopupMenuItem* root, PopupMenuItem* item);
