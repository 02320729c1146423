// In-place editing of the value column: which editor opens over the cell,
// and how its text becomes the node's value again.

#include "AttribEditor/AttribEditorCtrl.h"
#include "AttribEditor/CustomEdit.h"
#include "AttribEditor/attribcombobox.h"

#include "Diagnostics/Assert.h"
#include "Platform/System/CodePage1251.h"
#include "Platform/Window/MessageBox.h"
#include "Platform/Window/WindowStyles.h"
#include "Util/Serialization/Dictionary.h"
#include "Util/Serialization/EditNumberRange.h"
#include "Util/Serialization/EditNumberText.h"
#include "Util/Serialization/Factory.h"
#include "Util/Serialization/TreeBlockRebuild.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int dropDownListHeight = 200;

const char* translate(const std::string& text) { return Dictionary::instance().translate(text.c_str()); }

const char* const notANumber = "Введено не число: значение не изменено."_cp1251;
const char* const allowedValues = "Допустимые значения: от %1 до %2."_cp1251;
const char* const nearestTaken = "Допустимые значения: от %1 до %2. Взято ближайшее: %3."_cp1251;

// The translated text with %1, %2, %3 replaced by the given numbers.
std::string withNumbers(const char* text, const std::vector<std::string>& numbers)
{
    std::string result = translate(text);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const std::string mark = "%" + std::to_string(i + 1);
        for (auto at = result.find(mark); at != std::string::npos; at = result.find(mark, at + numbers[i].size()))
            result.replace(at, mark.size(), numbers[i]);
    }
    return result;
}

std::vector<std::string> rangeNumbers(const TreeNodeRange& range)
{
    return {editNumberText(range.min), editNumberText(range.max)};
}

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

bool CAttribEditorCtrl::beginEdit(CTreeListItem* item, int column, bool middleButton)
{
    TreeNode* node = item ? itemNode(item) : nullptr;
    if (!node || column != 1)
        return false;
    ctrlWnd_->selectItem(item, 1, true);
    if (!canEditItem(item, middleButton))
        return true;

    if (TreeEditor* editor = node->editor()) {
        TreeNode::Handle copy(new TreeNode);
        copy->assign(*node);
        if (editor->invoke(copy.get(), this)) {
            ctrlWnd_->deleteChildItems(item);
            node->assign(*copy);
            node->setEditor(TreeEditorFactory::instance().create(node->typeName_, true));
            addChildItems(node, item, false);
            // A rebuild from the object or of the block has given every row
            // its texts. Without one the row still shows the text of the
            // fresh value editor, which has not seen the node yet.
            if (!valueChanged(item) && data_.size() != 1)
                updateItemTexts(item);
            ctrlWnd_->invalidate();
            return true;
        }
    }
    ctrlWnd_->beginEdit(item, 1);
    return true;
}

platform::Window* CAttribEditorCtrl::createEditor(CTreeListItem* item)
{
    xassertText(item, "pItem");
    TreeNode* node = itemNode(item);
    xassert(node);
    if (!node)
        return nullptr;
    platform::Rect rect = ctrlWnd_->itemTextRect(item, 1);
    rect.right -= 1;
    rect.bottom -= 1;

    if (TreeEditor* editor = node->editor()) {
        editor->load(node);
        platform::Window* control = editor->createControl(ctrlWnd_.get(), rect);
        if (control)
            control->setFont(font_, true);
        return control;
    }

    const std::string value = node->value_;
    const unsigned style = platform::style::child | platform::style::visible;
    const std::vector<std::string> choices = splitComboList(node->comboList_.c_str());
    platform::Rect listRect = rect;
    listRect.bottom += dropDownListHeight;
    switch (node->editType_) {
    case NODE_COMBO: {
        auto box = std::make_unique<CAttribComboBox>();
        if (!box->create(style, listRect, ctrlWnd_.get(), 0))
            return nullptr;
        box->setFont(font_, true);
        const std::string shown = translate(value);
        int chosen = -1;
        for (int i = 0; i < static_cast<int>(choices.size()); ++i) {
            const std::string text = translate(choices[i]);
            box->addString(text);
            box->setItemData(i, i);
            if (text == shown)
                chosen = i;
        }
        box->setCurSel(chosen >= 0 ? chosen : 0);
        return box.release();
    }
    case NODE_CHECK_COMBO: {
        auto box = std::make_unique<CCheckComboBox>();
        if (!box->create(style, listRect, ctrlWnd_.get(), 0))
            return nullptr;
        box->setFont(font_, true);
        for (int i = 0; i < static_cast<int>(choices.size()); ++i) {
            box->addString(translate(choices[i]));
            box->setItemData(i, i);
        }
        box->checkAll(false);
        for (const std::string& part : splitComboList(value.c_str())) {
            const int index = box->findStringExact(trimmed(translate(part)));
            if (index >= 0)
                box->setCheck(index, true);
        }
        return box.release();
    }
    case NODE_EDIT: {
        auto edit = std::make_unique<CCustomEdit>();
        if (!edit->create(style, rect, ctrlWnd_.get(), 0))
            return nullptr;
        edit->setFont(font_, true);
        edit->setText(value);
        edit->selectAll();
        edit->scrollCaret();
        sayRange(*node);
        return edit.release();
    }
    default: return nullptr;
    }
}

void CAttribEditorCtrl::onEditorFinished(platform::TreeListNotification& notification)
{
    CTreeListItem* item = notification.item;
    if (ctrlWnd_->exists() && rootNode_ && item && item != ctrlWnd_->rootItem()) {
        if (TreeNode::Handle node{itemNode(item)}) {
            if (TreeEditor* editor = node->editor()) {
                editor->applyControl(node.get(), editWnd_.get());
                editor->commit(node.get());
                ctrlWnd_->deleteChildItems(item);
                addChildItems(node.get(), item, false);
                valueChanged(item);
                ctrlWnd_->invalidate();
            }
        }
    }
    xassertText(editWnd_.get() == notification.editControl, "ctrlWnd_ == pNM->pEditControl");
    if (notification.editControl) {
        if (editWnd_.get() == notification.editControl) {
            editWnd_->destroy();
            editWnd_.reset();
        }
        notification.editControl = nullptr;
    }
    editItem_ = nullptr;
    unsayRange();
}

// Screen readers hear the range from the editor's description, which is its
// row's; the line is for the eyes.
void CAttribEditorCtrl::sayRange(const TreeNode& node)
{
    const TreeNodeRange* range = editNumberRange(node);
    if (!range)
        return;
    const std::string said = withNumbers(allowedValues, rangeNumbers(*range));
    platform::Window* line = rangeWnd_ ? rangeWnd_ : statusWnd_;
    if (line && line->exists()) {
        shownBeforeRange_ = line->text();
        line->setText(said);
        rangeShownOn_ = line;
    }
}

void CAttribEditorCtrl::unsayRange()
{
    // The line's window may be gone when an edit ends as its dialog closes.
    if (rangeShownOn_ && rangeShownOn_->exists())
        rangeShownOn_->setText(shownBeforeRange_);
    rangeShownOn_ = nullptr;
}

bool CAttribEditorCtrl::commitPendingEdit()
{
    if (!ctrlWnd_ || !ctrlWnd_->exists() || !ctrlWnd_->isEditing())
        return true;
    textRefused_ = false;
    // At once: a later end, as the focus leaving the editor asks for, sees
    // no open edit any more and does nothing.
    ctrlWnd_->endEdit();
    return !textRefused_;
}

void CAttribEditorCtrl::reportRefusedText(const std::string& text)
{
    if (statusWnd_) {
        showStatus(text);
        return;
    }
    const platform::Window* top = this;
    while (top->parent())
        top = top->parent();
    platform::MessageBoxRequest request;
    request.caption = top->text();
    request.text = text;
    request.icon = platform::MessageIcon::error;
    request.owner = platform::MessageOwner::activeWindowPopup;
    platform::showMessageBox(request);
}

void CAttribEditorCtrl::commitText(CTreeListItem* item)
{
    xassertText(item, "pNM->pItem");
    TreeNode* node = item ? itemNode(item) : nullptr;
    xassert(node);
    if (!node)
        return;
    const std::string text = ctrlWnd_->itemText(item, 1);
    const std::vector<std::string> choices = splitComboList(node->comboList_.c_str());
    switch (node->editType_) {
    case NODE_COMBO: {
        bool found = false;
        const std::string key = reverseTranslate(text, choices, &found);
        xassertText(found, "0");
        if (found)
            node->value_ = key;
        break;
    }
    case NODE_CHECK_COMBO: {
        std::vector<std::string> parts = splitComboList(text.c_str());
        for (std::string& part : parts) {
            bool found = false;
            part = reverseTranslate(part, choices, &found);
            xassertText(found, "0");
        }
        node->value_ = joinComboList(parts);
        break;
    }
    default:
        // A number's text that holds no number would read as nothing: the
        // row keeps its value, and the status line says why.
        if (!node->editor() && !editTextHoldsNumber(node->typeName_, text)) {
            ctrlWnd_->setItemText(item, 1, valueText(node));
            textRefused_ = true;
            reportRefusedText(translate(notANumber));
            return;
        }
        // Outside its range the number becomes the nearest allowed one, and
        // the player hears of it before any command acts on it.
        if (const std::optional<std::string> nearest = node->editor() ? std::nullopt
                                                                       : nearestAllowedNumberText(*node, text)) {
            std::vector<std::string> numbers = rangeNumbers(*node->range_);
            numbers.push_back(*nearest);
            node->value_ = *nearest;
            ctrlWnd_->setItemText(item, 1, *nearest);
            textRefused_ = true;
            // After the commit, which clears the status line.
            valueChanged(item);
            reportRefusedText(withNumbers(nearestTaken, numbers));
            return;
        }
        node->value_ = text;
        break;
    }
    valueChanged(item);
}

bool CAttribEditorCtrl::valueChanged(CTreeListItem* item)
{
    if (rebuildBlockOf(item))
        return true;
    onItemChanged(item);
    return false;
}

bool CAttribEditorCtrl::rebuildBlockNodes(const TreeNode& changed)
{
    TreeNode* block = changed.parent();
    const TreeBlockRebuild rebuild = block ? treeBlockRebuild(block->typeName_) : nullptr;
    return rebuild && rebuild(*block, changed);
}

bool CAttribEditorCtrl::rebuildBlockOf(CTreeListItem* item)
{
    // The rebuild replaces the node, and with it the row.
    const TreeNode::Handle node(itemNode(item));
    TreeNode* block = node ? node->parent() : nullptr;
    CTreeListItem* blockItem = ctrlWnd_->parentItem(item);
    if (!block || !treeBlockRebuild(block->typeName_) || !blockItem || itemNode(blockItem) != block)
        return false;
    int position = 0;
    for (CTreeListItem* row = ctrlWnd_->firstChild(blockItem); row && row != item; row = ctrlWnd_->nextSibling(row))
        ++position;
    if (!rebuildBlockNodes(*node))
        return false;
    ctrlWnd_->deleteChildItems(blockItem);
    addChildItems(block, blockItem, false);
    updateItemTexts(blockItem);
    if (CTreeListItem* row = ctrlWnd_->childAt(blockItem, position))
        ctrlWnd_->selectItem(row, 1, true);
    onItemChanged(blockItem);
    return true;
}

std::string CAttribEditorCtrl::reverseTranslate(const std::string& text, const std::vector<std::string>& choices,
                                                bool* found)
{
    for (const std::string& choice : choices) {
        if (text == translate(choice)) {
            if (found)
                *found = true;
            return choice;
        }
    }
    if (found)
        *found = false;
    return text;
}
