// The parts every row kind shares, the rows that open no editor, and the
// choice of a part for a node.
#include "AttribEditor/CellEditor.h"

#include "Util/Serialization/Dictionary.h"
#include "Util/Serialization/EditArchive.h"
#include "Util/Serialization/TypeName.h"

#include <cstring>

namespace attrib_editor {

std::pair<int, int> CellEditor::rowImages(const TreeNode& node) const
{
    if (node.editType_ == NODE_CONTAINER)
        return {imageListBars, imageOpenListBars};
    if (node.editType_ == NODE_POINTER)
        return {imagePointer, imagePointer};
    if (!node.empty())
        return {imageBox, imageOpenBox};
    return {imageValue, imageValue};
}

TextCommit CellEditor::setModelData(TreeNode& node, const std::string& text) const
{
    node.value_ = text;
    return {};
}

std::string BranchCell::valueText(const TreeNode& node) const
{
    // A pointer's value is the label of its class.
    return node.editType_ == NODE_POINTER ? translated(node.value_) : node.value_;
}

namespace {

bool holdsText(const TreeNode& node)
{
    return std::strcmp(node.typeName_, typeName<std::string>()) == 0 ||
           std::strcmp(node.typeName_, typeName<PrmString>()) == 0;
}

}  // namespace

const CellEditor& cellEditorFor(const TreeNode& node)
{
    // The parts hold nothing of a node or a control: one of each serves all.
    static const BranchCell branch;
    static const ChoiceListCell choiceList;
    static const FlagListCell flagList;
    static const TextCell text;
    static const NumberCell number;
    static const PlugInCell plugIn;
    if (node.editor())
        return plugIn;
    switch (node.editType_) {
    case NODE_COMBO: return choiceList;
    case NODE_CHECK_COMBO: return flagList;
    case NODE_EDIT: return holdsText(node) ? static_cast<const CellEditor&>(text) : number;
    case NODE_STRUCT:
    case NODE_CONTAINER:
    case NODE_POINTER:
    default: return branch;
    }
}

}  // namespace attrib_editor
