// What a screen reader says of a row besides its name and value: the kind of
// value, the choices it offers or the range of its number, and whether it
// differs from its default, the things a sighted player reads from the
// drop-down arrow, the status line and the bold text.

#include "AttribEditor/AttribEditorCtrl.h"

#include "Platform/System/CodePage1251.h"
#include "Util/Serialization/ComboList.h"
#include "Util/Serialization/Dictionary.h"
#include "Util/Serialization/EditArchive.h"
#include "Util/Serialization/EditNumberText.h"
#include "Util/Serialization/TextArguments.h"
#include "Util/Serialization/TypeName.h"

#include <cstring>
#include <string>

namespace {

bool isText(const TreeNode& node)
{
    return std::strcmp(node.typeName_, typeName<std::string>()) == 0 ||
           std::strcmp(node.typeName_, typeName<PrmString>()) == 0;
}

std::string kindOf(const TreeNode& node)
{
    switch (node.editType_) {
    case NODE_COMBO:
        if (std::strcmp(node.typeName_, typeName<bool>()) == 0)
            return translated("флажок"_cp1251);
        return translated("выбор"_cp1251);
    case NODE_CHECK_COMBO: return translated("набор флажков"_cp1251);
    case NODE_EDIT: return isText(node) ? translated("текст"_cp1251) : translated("число"_cp1251);
    default: return {};
    }
}

const char* const rangeText = "от %1 до %2"_cp1251;

// "from 0 to 1", in the player's language.
std::string rangeOf(const TreeNodeRange& range)
{
    return withArguments(translated(rangeText), {editNumberText(range.min), editNumberText(range.max)});
}

}  // namespace

void CAttribEditorCtrl::describeItem(CTreeListItem* item, const TreeNode* node)
{
    if (!node)
        return;
    std::string description = kindOf(*node);
    if (description.empty())
        return;
    // A flag's two choices go without saying.
    const bool flag = std::strcmp(node->typeName_, typeName<bool>()) == 0;
    if ((node->editType_ == NODE_COMBO && !flag) || node->editType_ == NODE_CHECK_COMBO) {
        const char* separator = ": ";
        for (const std::string& choice : splitComboList(node->comboList_.c_str())) {
            description += separator + translated(choice);
            separator = ", ";
        }
    }
    if (node->editType_ == NODE_EDIT && node->range_)
        description += ", " + rangeOf(*node->range_);
    if (differsFromDefault(node))
        description += std::string("; ") + translated("изменено"_cp1251);
    treeList_->setItemDescription(item, description);
}
