// The rows whose type has a value editor of its own (TreeEditor).
#include "AttribEditor/CellEditor.h"

#include "Platform/Window/PaintContext.h"

namespace attrib_editor {

std::string PlugInCell::valueText(const TreeNode& node) const { return node.editor()->valueText(); }

std::pair<int, int> PlugInCell::rowImages(const TreeNode& node) const
{
    // A plug-in that hides the node's content draws it as a plain value.
    if (node.editor()->hideContent())
        return {imageValue, imageValue};
    return CellEditor::rowImages(node);
}

int PlugInCell::iconIndex(const TreeNode& node) const { return node.editor()->iconIndex(); }

bool PlugInCell::prePaint(TreeNode& node, platform::PaintContext& context, const platform::Rect& cell) const
{
    return node.editor()->prePaint(context, cell.left, cell.top, cell.right, cell.bottom);
}

bool PlugInCell::postPaint(TreeNode& node, platform::PaintContext& context, const platform::Rect& cell) const
{
    return node.editor()->postPaint(context, cell.left, cell.top, cell.right, cell.bottom);
}

std::unique_ptr<platform::Window> PlugInCell::createEditor(TreeNode& node, platform::Window& parent,
                                                           const platform::Rect& frame) const
{
    TreeEditor* editor = node.editor();
    // The plug-in makes its control from the value it holds.
    editor->load(&node);
    return editor->createControl(&parent, frame);
}

bool PlugInCell::finishEditor(TreeNode& node, platform::Window* editor) const
{
    TreeEditor* plugIn = node.editor();
    plugIn->applyControl(&node, editor);
    plugIn->commit(&node);
    return true;
}

}  // namespace attrib_editor
