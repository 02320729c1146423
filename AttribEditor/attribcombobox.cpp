// The value column's drop-down editors, the single-choice list and the list of
// flags, and how each ends the edit of the tree-list control.
#include "AttribEditor/attribcombobox.h"

#include "Diagnostics/Assert.h"
#include "Platform/Window/PaintContext.h"
#include "Platform/Window/TreeListCtrl.h"

using platform::PaintContext;

namespace {

constexpr int selectionChange = 1;

}  // namespace

// --- CAttribComboBox

platform::CTreeListCtrl* CAttribComboBox::tree() const
{
    platform::Window* parentWindow = parent();
    auto* tree = dynamic_cast<platform::CTreeListCtrl*>(parentWindow);
    xassertText(!parentWindow || tree, "GetParent()->IsKindOf(RUNTIME_CLASS(CTreeListCtrl))");
    xassertText(tree, "tree");
    return tree;
}

void CAttribComboBox::onSetFocus(platform::Window* previous)
{
    ComboBox::onSetFocus(previous);
    // Focus comes back from the closed list too; the list opens only for the first.
    if (!opened_) {
        opened_ = true;
        showDropDown(true);
    }
}

void CAttribComboBox::onKillFocus(platform::Window* next)
{
    ComboBox::onKillFocus(next);
    if (isDroppedDown())
        return;  // the focus went into the list
    if (platform::CTreeListCtrl* list = tree())
        list->checkFocusLoss(next);
}

void CAttribComboBox::onCloseUp(bool chosen)
{
    platform::postKeyPress(*this, chosen ? platform::TLK_RETURN : platform::TLK_ESCAPE);
}

// --- CCheckComboBox

bool CCheckComboBox::create(unsigned style, const platform::Rect& rect, platform::Window* parent, int id)
{
    if (!ComboBox::create(style, rect, parent, id))
        return false;
    setOwnerDrawn(true);
    return true;
}

void CCheckComboBox::setCheck(int index, bool checked)
{
    setItemData(index, checked ? 1 : 0);
    // A screen reader hears the check marks this box draws.
    setEntryChecked(index, checked);
    textValid_ = false;
    repaintList();
}

void CCheckComboBox::checkAll(bool checked)
{
    for (int i = 0; i < count(); ++i) {
        setItemData(i, checked ? 1 : 0);
        setEntryChecked(i, checked);
    }
    textValid_ = false;
    repaintList();
}

std::string CCheckComboBox::fieldText() const
{
    if (!textValid_) {
        text_.clear();
        bool first = true;
        for (int i = 0; i < count(); ++i) {
            if (!checked(i))
                continue;
            if (!first)
                text_ += '|';
            first = false;
            text_ += itemText(i);
        }
        textValid_ = true;
    }
    return text_;
}

void CCheckComboBox::onDrawItem(const platform::DrawItemRecord& record)
{
    PaintContext& context = *record.context;
    using Colour = PaintContext::SystemColor;
    const platform::Color background = context.systemColor(record.selected ? Colour::highlight : Colour::window);
    const platform::Color foreground = context.systemColor(record.selected ? Colour::highlightText : Colour::windowText);
    // A selected entry is selected under its check box too; the box keeps
    // its own face.
    context.fillRect(record.rect, background);
    platform::Rect text = record.rect;
    const int box = ComboBox::onMeasureItem(record.index) + 4;
    const platform::Rect check{record.rect.left, record.rect.top + 1, record.rect.left + box, record.rect.bottom - 1};
    context.drawCheckBox(check, checked(record.index));
    text.left = check.right;
    context.drawTextEllipsis(text, " " + itemText(record.index), foreground);
    if (record.selected && record.focused)
        context.drawFocusRect(text);
}

void CCheckComboBox::onCloseUp(bool)
{
    platform::postKeyPress(*this, platform::TLK_RETURN);
}

void CCheckComboBox::toggle(int index)
{
    if (index < 0 || index >= count())
        return;
    setCheck(index, !checked(index));
    notifySelectionChange();
}

void CCheckComboBox::notifySelectionChange()
{
    if (platform::Window* owner = parent())
        owner->sendCommand(id(), selectionChange);
}

bool CCheckComboBox::onListKeyDown(int key)
{
    if (key != platform::TLK_SPACE)
        return false;
    toggle(listCurrent());
    return true;
}

bool CCheckComboBox::onListButtonDown(platform::MouseButton button, int index)
{
    if (button == platform::MouseButton::right) {
        bool anyUnchecked = false;
        for (int i = 0; i < count(); ++i)
            anyUnchecked = anyUnchecked || !checked(i);
        checkAll(anyUnchecked);
        notifySelectionChange();
        return true;
    }
    if (button == platform::MouseButton::left)
        toggle(index);
    return false;
}

bool CCheckComboBox::onListButtonUp(platform::MouseButton button, int)
{
    // The list stays open while clicking.
    return button == platform::MouseButton::left;
}
