#pragma once
// The drop-down editors of the value column. Both live inside the tree-list
// control while an edit runs and end it the way the control understands: an
// Enter key press accepts, an Escape key press abandons.

#include "Platform/Window/ComboBox.h"

#include <string>

namespace platform {
class CTreeListCtrl;
}

// A list of choices: opens on focus; a pick accepts, closing without one cancels.
class CAttribComboBox : public platform::ComboBox {
protected:
    void onSetFocus(platform::Window* previous) override;
    void onKillFocus(platform::Window* next) override;
    void onCloseUp(bool chosen) override;

    platform::CTreeListCtrl* tree() const;

private:
    bool opened_ = false;
};

// A list of check boxes whose field shows the checked entries joined by '|'.
// Space and clicks toggle and keep the list open, a right click checks or
// unchecks all; closing the list accepts.
class CCheckComboBox : public CAttribComboBox {
public:
    bool create(unsigned style, const platform::Rect& rect, platform::Window* parent, int id) override;

    void setCheck(int index, bool checked);
    bool checked(int index) const { return itemData(index) != 0; }
    void checkAll(bool checked);

    std::string fieldText() const override;

protected:
    void onDrawItem(const platform::DrawItemRecord& record) override;
    void onCloseUp(bool chosen) override;
    bool onListKeyDown(int key) override;
    bool onListButtonDown(platform::MouseButton button, int index) override;
    bool onListButtonUp(platform::MouseButton button, int index) override;

private:
    void toggle(int index);
    void notifySelectionChange();

    mutable std::string text_;
    mutable bool textValid_ = false;
};
