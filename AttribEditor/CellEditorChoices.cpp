// The rows whose values are choices of a list: one of them, or a set of flags.
#include "AttribEditor/CellEditor.h"
#include "AttribEditor/attribcombobox.h"

#include "Diagnostics/Assert.h"
#include "Platform/Window/WindowStyles.h"
#include "Util/Serialization/ComboList.h"
#include "Util/Serialization/Dictionary.h"
#include "Util/Serialization/Trimmed.h"

#include <vector>

namespace attrib_editor {

namespace {

constexpr int dropDownListHeight = 200;

template <class Box>
std::unique_ptr<platform::Window> createBox(platform::Window& parent, const platform::Rect& frame)
{
    auto box = std::make_unique<Box>();
    if (!box->create(platform::style::child | platform::style::visible, frame, &parent, 0))
        return nullptr;
    return box;
}

}  // namespace

std::optional<std::string> choiceShownAs(const std::string& text, const std::vector<std::string>& choices)
{
    for (const std::string& choice : choices)
        if (text == translated(choice))
            return choice;
    return std::nullopt;
}

// --- one choice

std::string ChoiceListCell::valueText(const TreeNode& node) const { return translated(node.value_); }

std::pair<int, int> ChoiceListCell::rowImages(const TreeNode&) const { return {imageValue, imageValue}; }

int ChoiceListCell::iconIndex(const TreeNode&) const { return imageDropDown; }

platform::Rect ChoiceListCell::geometry(const platform::Rect& cell) const
{
    platform::Rect frame = cell;
    frame.bottom += dropDownListHeight;
    return frame;
}

std::unique_ptr<platform::Window> ChoiceListCell::createEditor(TreeNode&, platform::Window& parent,
                                                               const platform::Rect& frame) const
{
    return createBox<CAttribComboBox>(parent, frame);
}

void ChoiceListCell::setEditorData(platform::Window& editor, const TreeNode& node) const
{
    auto& box = static_cast<CAttribComboBox&>(editor);
    const std::string shown = translated(node.value_);
    const std::vector<std::string> choices = splitComboList(node.comboList_.c_str());
    int chosen = -1;
    for (int i = 0; i < static_cast<int>(choices.size()); ++i) {
        const std::string text = translated(choices[i]);
        box.addString(text);
        box.setItemData(i, i);
        if (text == shown)
            chosen = i;
    }
    box.setCurSel(chosen >= 0 ? chosen : 0);
}

TextCommit ChoiceListCell::setModelData(TreeNode& node, const std::string& text) const
{
    const std::optional<std::string> choice = choiceShownAs(text, splitComboList(node.comboList_.c_str()));
    xassertText(choice, "0");
    if (choice)
        node.value_ = *choice;
    return {};
}

// --- a set of flags

std::string FlagListCell::valueText(const TreeNode& node) const
{
    std::vector<std::string> parts = splitComboList(node.value_.c_str());
    for (std::string& part : parts)
        part = translated(part);
    return joinComboList(parts);
}

std::unique_ptr<platform::Window> FlagListCell::createEditor(TreeNode&, platform::Window& parent,
                                                             const platform::Rect& frame) const
{
    return createBox<CCheckComboBox>(parent, frame);
}

void FlagListCell::setEditorData(platform::Window& editor, const TreeNode& node) const
{
    auto& box = static_cast<CCheckComboBox&>(editor);
    const std::vector<std::string> choices = splitComboList(node.comboList_.c_str());
    for (int i = 0; i < static_cast<int>(choices.size()); ++i) {
        box.addString(translated(choices[i]));
        box.setItemData(i, i);
    }
    box.checkAll(false);
    for (const std::string& part : splitComboList(node.value_.c_str())) {
        const int index = box.findStringExact(std::string(trimmed(translated(part), " ")));
        if (index >= 0)
            box.setCheck(index, true);
    }
}

TextCommit FlagListCell::setModelData(TreeNode& node, const std::string& text) const
{
    const std::vector<std::string> choices = splitComboList(node.comboList_.c_str());
    std::vector<std::string> parts = splitComboList(text.c_str());
    for (std::string& part : parts) {
        const std::optional<std::string> choice = choiceShownAs(part, choices);
        xassertText(choice, "0");
        if (choice)
            part = *choice;
    }
    node.value_ = joinComboList(parts);
    return {};
}

}  // namespace attrib_editor
