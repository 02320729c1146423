// The attribute editor control's context menu on the right mouse button:
// entries by what the selected rows are, each bound to its command.

#include "AttribEditor/AttribEditorCtrl.h"
#include "AttribEditor/CellEditor.h"

#include "Diagnostics/Assert.h"
#include "Platform/System/CodePage1251.h"
#include "Util/MFC/PopupMenu.h"
#include "Util/Serialization/ClassRegistry.h"
#include "Util/Serialization/Dictionary.h"

#include <algorithm>

using platform::TreeListNotification;

namespace {


// text is the Russian source text; the menu shows its translation.
PopupMenuItem* addEntry(PopupMenuItem& menu, const std::string& text, Functor0<> command)
{
    PopupMenuItem* entry = menu.add(translated(text));
    entry->functor_ = std::move(command);
    return entry;
}

// Sets off a group from the entries before it, if any; the history's own
// separator already ends its group.
void addSeparatorIfAny(PopupMenuItem& menu)
{
    if (!menu.children_.empty() && !menu.children_.back()->isSeparator())
        menu.add("-");
}

const std::string textUndo = "Отменить\tCtrl+Z"_cp1251;
const std::string textRedo = "Повторить\tCtrl+Y"_cp1251;
const std::string textCopy = "Копировать\tCtrl+C"_cp1251;
const std::string textPaste = "Вставить\tCtrl+V"_cp1251;

}  // namespace

void CAttribEditorCtrl::addHistoryEntries(PopupMenuItem& menu)
{
    addEntry(menu, textUndo, bindMethod(this, &CAttribEditorCtrl::undo))->enabled_ = canUndo();
    addEntry(menu, textRedo, bindMethod(this, &CAttribEditorCtrl::redo))->enabled_ = canRedo();
    menu.add("-");
}

long CAttribEditorCtrl::onRightClick(TreeListNotification& notification)
{
    // The entries and their commands see the value the person typed.
    commitPendingEdit();
    // The click point is where the cursor was when the menu was asked for.
    const platform::Point screen = treeList_->clientToScreen(notification.point);
    if (notification.item) {
        showContextMenu(screen);
        return 1;
    }
    treeList_->selectItem(nullptr);
    popupMenu_->clear();
    addHistoryEntries(*popupMenu_);
    addEntry(*popupMenu_, textCopy, bindMethod(this, &CAttribEditorCtrl::copyNodes));
    addEntry(*popupMenu_, textPaste, bindMethod(this, &CAttribEditorCtrl::pasteNodes));
    popupMenu_->track(screen.x, screen.y, this);
    return 1;
}

void CAttribEditorCtrl::showContextMenu(platform::Point screen)
{
    const std::vector<CTreeListItem*> rows = treeList_->selectedItems();
    if (rows.empty())
        return;
    PopupMenu& menu = *popupMenu_;
    menu.clear();
    addHistoryEntries(menu);
    CTreeListItem* item = rows.front();
    TreeNode* node = itemNode(item);
    const bool single = rows.size() == 1;
    const bool editable = node && attrib_editor::cellEditorFor(*node).editsValue();
    const auto every = [&rows](auto test) { return std::all_of(rows.begin(), rows.end(), test); };
    const bool allPointers = every([this](CTreeListItem* row) { return isPointer(row); });
    const bool allContainers = every([this](CTreeListItem* row) { return isEditableContainer(row); });
    const bool allElements = every([this](CTreeListItem* row) { return isContainerElement(row); });

    if (allPointers && single)
        addCreateMenu(menu, node);
    if (allPointers || (single && node && node->editor() && node->editor()->canBeCleared()))
        addEntry(menu, "Очистить содержимое\tShift+Del"_cp1251, bindMethod(this, &CAttribEditorCtrl::clearContents));
    if (editable && single)
        addEntry(menu, "Редактировать\tSpace"_cp1251, bindMethod(this, &CAttribEditorCtrl::editValue));
    // Offered where a default is known, greyed while the value holds it.
    if (editable && single && defaultOf(node))
        addEntry(menu, "Значение по умолчанию"_cp1251, bindMethod(this, &CAttribEditorCtrl::resetToDefault))->enabled_ =
            differsFromDefault(node);
    if (allContainers && single) {
        addSeparatorIfAny(menu);
        addEntry(menu, "Добавить элемент в конец\tShift+Insert"_cp1251,
                 bindMethod(this, &CAttribEditorCtrl::appendElement));
    }
    if (allElements && single) {
        addSeparatorIfAny(menu);
        addEntry(menu, "Вставить элемент\tInsert"_cp1251,
                 bindArgument(bindMethod1(this, &CAttribEditorCtrl::insertElement), item));
        addEntry(menu, "Передвинуть выше\tCtrl+Up"_cp1251, bindMethod(this, &CAttribEditorCtrl::moveElementUp));
        addEntry(menu, "Передвинуть ниже\tCtrl+Down"_cp1251, bindMethod(this, &CAttribEditorCtrl::moveElementDown));
    }
    if (single)
        extendContextMenu(item, menu);
    addSeparatorIfAny(menu);
    addEntry(menu, textCopy, bindMethod(this, &CAttribEditorCtrl::copyNodes));
    addEntry(menu, textPaste, bindMethod(this, &CAttribEditorCtrl::pasteNodes));
    if (allElements) {
        menu.add("-");
        addEntry(menu, single ? "Удалить элемент\tDel"_cp1251 : "Удалить элементы\tDel"_cp1251,
                 bindMethod(this, &CAttribEditorCtrl::deleteElements));
    }
    if (allContainers && single) {
        menu.add("-");
        addEntry(menu, "Очистить список"_cp1251, bindMethod(this, &CAttribEditorCtrl::clearList));
    }
    menu.track(screen.x, screen.y, this);
}

void CAttribEditorCtrl::addCreateMenu(PopupMenuItem& menu, TreeNode* pointer)
{
    PopupMenuItem* create = menu.add(translated("Создать"_cp1251));
    if (pointer->editType_ == NODE_POINTER)
        pointer->comboList_ = classRegistry().comboList(pointer->typeName_);
    const std::vector<std::string> labels = splitComboList(pointer->comboList_.c_str());
    xassertText(!labels.empty(), "!strings.empty()\n" + pointer->comboList_.str());
    if (labels.empty()) {
        // A submenu without entries would be a leaf without a command.
        create->enabled_ = false;
        return;
    }
    for (int i = 0; i < static_cast<int>(labels.size()); ++i) {
        // "Group\Class" puts the class into the submenu "Group".
        const std::vector<std::string> parts = splitComboList(translated(labels[static_cast<std::size_t>(i)]).c_str(), '\\');
        if (parts.empty())
            continue;
        PopupMenuItem* level = create;
        for (std::size_t j = 0; j + 1 < parts.size(); ++j) {
            PopupMenuItem* submenu = level->find(parts[j]);
            level = submenu ? submenu : level->add(parts[j]);
        }
        level->add(parts.back())->functor_ = bindArgument(bindMethod1(this, &CAttribEditorCtrl::createObject), i);
    }
}
