// The rows whose values are typed: texts and numbers.
#include "AttribEditor/CellEditor.h"
#include "AttribEditor/CustomEdit.h"

#include "Platform/System/CodePage1251.h"
#include "Platform/Window/WindowStyles.h"
#include "Util/Serialization/Dictionary.h"
#include "Util/Serialization/EditNumberRange.h"
#include "Util/Serialization/EditNumberText.h"
#include "Util/Serialization/TextArguments.h"

namespace attrib_editor {

namespace {

const char* const notANumber = "Введено не число: значение не изменено."_cp1251;
const char* const allowedValues = "Допустимые значения: от %1 до %2."_cp1251;
const char* const nearestTaken = "Допустимые значения: от %1 до %2. Взято ближайшее: %3."_cp1251;

}  // namespace

std::unique_ptr<platform::Window> TextCell::createEditor(TreeNode&, platform::Window& parent,
                                                         const platform::Rect& frame) const
{
    auto edit = std::make_unique<CCustomEdit>();
    if (!edit->create(platform::style::child | platform::style::visible, frame, &parent, 0))
        return nullptr;
    return edit;
}

void TextCell::setEditorData(platform::Window& editor, const TreeNode& node) const
{
    auto& edit = static_cast<CCustomEdit&>(editor);
    edit.setText(node.value_);
    edit.selectAll();
    edit.scrollCaret();
}

std::optional<std::string> NumberCell::rangeNotice(const TreeNode& node) const
{
    const TreeNodeRange* range = editNumberRange(node);
    if (!range)
        return std::nullopt;
    return withArguments(translated(allowedValues), {editNumberText(range->min), editNumberText(range->max)});
}

TextCommit NumberCell::setModelData(TreeNode& node, const std::string& text) const
{
    // A text that holds no number would read as nothing: the row keeps its value.
    if (!editTextHoldsNumber(node.typeName_, text))
        return {TextCommit::refused, translated(notANumber)};
    // Outside its range the number becomes the nearest allowed one, and the
    // person hears of it before any command acts on it.
    if (const std::optional<std::string> nearest = nearestAllowedNumberText(node, text)) {
        node.value_ = *nearest;
        return {TextCommit::adjusted, withArguments(translated(nearestTaken), {editNumberText(node.range_->min),
                                                                              editNumberText(node.range_->max), *nearest})};
    }
    node.value_ = text;
    return {};
}

}  // namespace attrib_editor
