#pragma once
// How the value cell of one kind of row shows and edits its node: the text and
// images of the row, the editor that opens over the cell, and how the edited
// text becomes the node's value again. The control picks one part for a node
// (cellEditorFor) and asks it instead of looking at the node's kind itself.
//
// An edit runs in the steps of an item view's delegate: createEditor makes the
// window at geometry(cell), setEditorData fills it from the node, and when the
// edit ends finishEditor (plug-ins, which read their window themselves) or
// setModelData (the others, from the text the cell took) writes the node.

#include "Platform/Window/Window.h"
#include "Util/Serialization/TreeInterface.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace attrib_editor {

// The row images of the control's image list.
enum RowImage : int {
    imageBox = 0,
    imageOpenBox = 1,
    imageListBars = 4,
    imageOpenListBars = 5,
    imageDropDown = 6,
    imageValue = 8,
    imagePointer = 9,
};

// What became of a typed text.
struct TextCommit {
    enum Outcome {
        taken,     // the node holds the text (or the choices it names)
        refused,   // the node keeps its value
        adjusted,  // the node holds a value near the text's, which the cell shows
    };
    Outcome outcome = taken;
    // For refused and adjusted: what the person is told, translated.
    std::string notice;
};

class CellEditor {
public:
    virtual ~CellEditor() = default;

    // Whether the row's value is edited at all (its menu offers Edit).
    virtual bool editsValue() const { return true; }
    // The text of the value column.
    virtual std::string valueText(const TreeNode& node) const { return node.value_; }
    // The images of a collapsed and an expanded row.
    virtual std::pair<int, int> rowImages(const TreeNode& node) const;
    // The image drawn at the right end of the value cell, or -1.
    virtual int iconIndex(const TreeNode& /*node*/) const { return -1; }
    // Painting of the cell before the default one (true skips that) and
    // after it (true skips the icon).
    virtual bool prePaint(TreeNode& /*node*/, platform::PaintContext& /*context*/, const platform::Rect& /*cell*/) const
    {
        return false;
    }
    virtual bool postPaint(TreeNode& /*node*/, platform::PaintContext& /*context*/, const platform::Rect& /*cell*/) const
    {
        return false;
    }
    // What an open edit says of the values allowed, translated; nothing
    // when it says nothing.
    virtual std::optional<std::string> rangeNotice(const TreeNode& /*node*/) const { return std::nullopt; }

    // The editor's frame for the value cell's text rectangle.
    virtual platform::Rect geometry(const platform::Rect& cell) const { return cell; }
    // A new editor window over the cell, child of parent; null when the row
    // opens none or the window cannot be made.
    virtual std::unique_ptr<platform::Window> createEditor(TreeNode& /*node*/, platform::Window& /*parent*/,
                                                           const platform::Rect& /*frame*/) const
    {
        return nullptr;
    }
    // Shows the node's value in an editor this part made.
    virtual void setEditorData(platform::Window& /*editor*/, const TreeNode& /*node*/) const {}
    // Takes an editor's result into the node as the edit ends; true when it
    // did, and the node's rows are then shown anew.
    virtual bool finishEditor(TreeNode& /*node*/, platform::Window* /*editor*/) const { return false; }
    // Writes the text the cell took from the editor into the node.
    virtual TextCommit setModelData(TreeNode& node, const std::string& text) const;
};

// Rows of blocks, containers and pointers, which open no editor over the cell.
class BranchCell : public CellEditor {
public:
    bool editsValue() const override { return false; }
    std::string valueText(const TreeNode& node) const override;
};

// One of the node's choices, from a drop-down list.
class ChoiceListCell : public CellEditor {
public:
    std::string valueText(const TreeNode& node) const override;
    std::pair<int, int> rowImages(const TreeNode& node) const override;
    int iconIndex(const TreeNode& node) const override;
    platform::Rect geometry(const platform::Rect& cell) const override;
    std::unique_ptr<platform::Window> createEditor(TreeNode& node, platform::Window& parent,
                                                   const platform::Rect& frame) const override;
    void setEditorData(platform::Window& editor, const TreeNode& node) const override;
    TextCommit setModelData(TreeNode& node, const std::string& text) const override;
};

// Any set of the node's choices, from a drop-down list of check boxes.
class FlagListCell : public ChoiceListCell {
public:
    std::string valueText(const TreeNode& node) const override;
    std::unique_ptr<platform::Window> createEditor(TreeNode& node, platform::Window& parent,
                                                   const platform::Rect& frame) const override;
    void setEditorData(platform::Window& editor, const TreeNode& node) const override;
    TextCommit setModelData(TreeNode& node, const std::string& text) const override;
};

// A string, typed into an edit box.
class TextCell : public CellEditor {
public:
    std::unique_ptr<platform::Window> createEditor(TreeNode& node, platform::Window& parent,
                                                   const platform::Rect& frame) const override;
    void setEditorData(platform::Window& editor, const TreeNode& node) const override;
};

// A number, typed into an edit box: a text that holds none is refused, and
// one outside the node's range becomes the nearest allowed number.
class NumberCell : public TextCell {
public:
    std::optional<std::string> rangeNotice(const TreeNode& node) const override;
    TextCommit setModelData(TreeNode& node, const std::string& text) const override;
};

// A value of a type with a value editor of its own (TreeEditor), the file
// names' among them: the plug-in draws, shows and edits it.
class PlugInCell : public CellEditor {
public:
    std::string valueText(const TreeNode& node) const override;
    std::pair<int, int> rowImages(const TreeNode& node) const override;
    int iconIndex(const TreeNode& node) const override;
    bool prePaint(TreeNode& node, platform::PaintContext& context, const platform::Rect& cell) const override;
    bool postPaint(TreeNode& node, platform::PaintContext& context, const platform::Rect& cell) const override;
    std::unique_ptr<platform::Window> createEditor(TreeNode& node, platform::Window& parent,
                                                   const platform::Rect& frame) const override;
    bool finishEditor(TreeNode& node, platform::Window* editor) const override;
};

// The first of choices whose translation is text; nothing when none is.
std::optional<std::string> choiceShownAs(const std::string& text, const std::vector<std::string>& choices);

// The part for node as it is now: a bound value editor decides first, then
// the node's kind of value.
const CellEditor& cellEditorFor(const TreeNode& node);

}  // namespace attrib_editor
