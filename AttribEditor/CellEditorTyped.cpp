// The rows whose values are typed: texts and numbers.
#include "AttribEditor/CellEditor.h"
#include "AttribEditor/CustomEdit.h"

#include "Platform/System/CodePage1251.h"
#include "Platform/Window/WindowStyles.h"
#include "Util/Serialization/Dictionary.h"
#include "Util/Serialization/EditNumberRange.h"
#include "Util/Serialization/EditNumberText.h"

#include <vector>

namespace attrib_editor {

namespace {

const char* const notANumber = "Введено не число: значение не изменено."_cp1251;
const char* const allowedValues = "Допустимые значения: от %1 до %2."_cp1251;
const char* const nearestTaken = "Допустимые значения: от %1 до %2. Взято ближайшее: %3."_cp1251;

// The translated text with %1, %2, %3 replaced by the given numbers.
std::string withNumbers(const char* text, const std::vector<std::string>& numbers)
{
    std::string result = translated(text);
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
    return withNumbers(allowedValues, rangeNumbers(*range));
}

TextCommit NumberCell::setModelData(TreeNode& node, const std::string& text) const
{
    // A text that holds no number would read as nothing: the row keeps its value.
    if (!editTextHoldsNumber(node.typeName_, text))
        return {TextCommit::refused, translated(notANumber)};
    // Outside its range the number becomes the nearest allowed one, and the
    // person hears of it before any command acts on it.
    if (const std::optional<std::string> nearest = nearestAllowedNumberText(node, text)) {
        std::vector<std::string> numbers = rangeNumbers(*node.range_);
        numbers.push_back(*nearest);
        node.value_ = *nearest;
        return {TextCommit::adjusted, withNumbers(nearestTaken, numbers)};
    }
    node.value_ = text;
    return {};
}

}  // namespace attrib_editor
