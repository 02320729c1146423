#pragma once
// A drop-down list without edit field: entries with texts and data, the
// chosen entry shown in the field. Derived classes may draw the entries
// themselves, show a text of their own in the field and take the open list's
// keys and clicks. Texts are bytes of the current code page.

#include "Platform/Window/Window.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class PaintContext;

enum class MouseButton { left, middle, right };

struct DrawItemRecord {
    PaintContext* context = nullptr;  // valid during the call only
    Rect rect;
    int index = -1;  // -1: the selection field
    bool selected = false;
    bool focused = false;
};

class ComboBox : public Window {
public:
    ComboBox();
    ~ComboBox() override;

    // A child of parent; rect's height is the field's and the list's together,
    // as the window services take it.
    virtual bool create(unsigned style, const Rect& rect, Window* parent, int id);

    int addString(std::string_view text);
    int count() const;
    std::string itemText(int index) const;
    void setItemData(int index, std::intptr_t data);
    std::intptr_t itemData(int index) const;
    void setCurSel(int index);
    int curSel() const;
    // How many entries the dropped list shows at once.
    int visibleItems() const;
    // The first entry whose text is text, ignoring letter case; -1 when none.
    int findStringExact(std::string_view text) const;

    void showDropDown(bool show);
    bool isDroppedDown() const;
    // The entry highlighted in the open list, -1 for none.
    int listCurrent() const;
    // Repaints the open list's entries.
    void repaintList();

    // Makes the entry a check box, checked or not, for a screen reader; how
    // it looks stays the owner's drawing.
    void setEntryChecked(int index, bool checked);

    // What the field shows and the window's text: the chosen entry.
    virtual std::string fieldText() const;

    // Entries drawn by onDrawItem, each as high as onMeasureItem says.
    void setOwnerDrawn(bool ownerDrawn);
    bool isOwnerDrawn() const { return ownerDrawn_; }

    // For the layer's Qt side.
    virtual void onDrawItem(const DrawItemRecord&) {}
    virtual int onMeasureItem(int index);
    virtual void onDropDown() {}
    // The list closed; chosen when an entry was picked.
    virtual void onCloseUp(bool chosen) { (void)chosen; }
    // The open list's keys and clicks; true consumes them.
    virtual bool onListKeyDown(int key) { (void)key; return false; }
    virtual bool onListButtonDown(MouseButton button, int index) { (void)button; (void)index; return false; }
    virtual bool onListButtonUp(MouseButton button, int index) { (void)button; (void)index; return false; }

private:
    bool ownerDrawn_ = false;
};

// Puts a press of key (TreeListKey codes) into the window's event queue, as
// a person would press it there.
void postKeyPress(Window& window, int key);

}  // namespace platform
