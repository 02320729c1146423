#pragma once
// The edit tree: one TreeNode per serialized item, built by EditOArchive,
// shown and edited by the attribute editor, read back by EditIArchive. A node
// knows nothing about windows; the editor may bind a value-editor plug-in
// (TreeEditor) to it, found in TreeEditorFactory by the node's type name.

#include "Diagnostics/Assert.h"
#include "Util/Serialization/ComboList.h"
#include "Util/Serialization/Serialization.h"
#include "Util/Serialization/SharedText.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class PaintContext;
class Window;
struct Rect;
}  // namespace platform

class TreeNode;

// How a node's value is edited.
enum TreeNodeEditType : std::uint8_t {
    NODE_STRUCT = 0,        // blocks, groups, container elements, the root
    NODE_EDIT = 1,          // strings and numbers, typed as text
    NODE_COMBO = 2,         // enums, bool, strings with a choice list
    NODE_CHECK_COMBO = 3,   // bit-flag sets: chosen items joined with '|'
    NODE_CONTAINER = 4,     // resizable sequences; defaultNode_ is the element template
    NODE_POINTER = 5,       // polymorphic pointers: value_ is the pointee's class label
};

// A value-editor plug-in for the values of one type. The base edits nothing.
class TreeEditor {
public:
    virtual ~TreeEditor() = default;

    // Destroys the editor; nodes release their editor only through this.
    virtual void free() { delete this; }
    // The in-place control over the value cell, or null.
    virtual std::unique_ptr<platform::Window> createControl(platform::Window* parent, const platform::Rect& cell);
    // True: the node's children are not shown and it is drawn as a plain value.
    virtual bool hideContent() const { return false; }
    // The image drawn at the right end of the value cell, or -1.
    virtual int iconIndex() const { return -1; }
    // Custom painting before the cell; true skips the default painting.
    virtual bool prePaint(platform::PaintContext& /*context*/, int /*left*/, int /*top*/, int /*right*/,
                          int /*bottom*/)
    {
        return false;
    }
    // Custom painting after the cell; true skips the icon.
    virtual bool postPaint(platform::PaintContext& /*context*/, int /*left*/, int /*top*/, int /*right*/,
                           int /*bottom*/)
    {
        return false;
    }
    // The text of the value column.
    virtual std::string valueText() const { return {}; }
    // Takes the node's current value, when bound or about to be edited.
    virtual void load(TreeNode* /*node*/) {}
    virtual bool canBeCleared() const { return false; }
    virtual void clear(TreeNode* /*node*/) {}
    // Takes the in-place control's result into the node when in-place editing ends.
    virtual void applyControl(TreeNode* /*node*/, platform::Window* /*control*/) {}
    // The step after applyControl.
    virtual void commit(TreeNode* /*node*/) {}
    // The editor's own modal editing; true when the node was changed.
    virtual bool invoke(TreeNode* /*node*/, platform::Window* /*parent*/) { return false; }
};

// Releases a bound editor through its free.
struct TreeEditorRelease {
    void operator()(TreeEditor* editor) const { editor->free(); }
};

// What a value node was made from, where its text cannot say it: a choice
// position its list does not hold shows as no entry. While the node still
// shows the text it was made with, readers take the value from here, so the
// value goes wherever the node goes (moves, copies, undo) and comes back as
// it was; once the text is changed, the text counts.
struct TreeNodeOrigin {
    std::string shownText;
    std::string value;  // in the words of the value's reader
};

// The values a number may take, when its writer gives them.
struct TreeNodeRange {
    float min = 0.f;
    float max = 0.f;
};

// A node of the edit tree, always held through ShareHandle<TreeNode>. A child
// keeps a plain pointer to its parent; clearChildren resets it, so a child
// held elsewhere (clipboard, templates) survives detached.
class TreeNode final {
public:
    using Handle = ShareHandle<TreeNode>;
    // A tree held to be read only: a given tree, a kept state of the history.
    using ConstHandle = ShareHandle<const TreeNode>;
    using Children = std::vector<Handle>;

    explicit TreeNode(const char* name = "");
    TreeNode(const TreeNode&) = delete;
    TreeNode& operator=(const TreeNode&) = delete;
    ~TreeNode();

    // The intrusive count ShareHandle keeps; read-only holders count too.
    void addReference() const { ++references_; }
    bool releaseReference() const { return --references_ == 0; }
    int references() const { return references_; }

    TreeNode* parent() const { return parent_; }
    bool empty() const { return childNodes_.empty(); }
    const Children& children() const { return childNodes_; }

    void addChild(Handle child);
    // The first child labelled name (byte-wise), or null.
    TreeNode* find(const char* name) const;
    void clearChildren();
    // Deep copy of other's content and subtree; the default node is shared,
    // the parent kept, and the editor released, never copied.
    void assign(const TreeNode& other);
    // A copy of node's content and subtree to keep as it is (a state of the
    // history), sharing every subtree that equals the one at its place in
    // previous (an earlier snapshot or given tree, or null) instead of
    // copying it; previous itself when nothing differs. A snapshot is only
    // read and copied from, never shown or changed; its own nodes have no
    // parent, since a shared one has several.
    static ConstHandle snapshot(const TreeNode& node, const TreeNode* previous);
    // The same content and subtree, the editors aside.
    bool sameTree(const TreeNode& other) const;
    // Makes this a container whose new elements start as copies of node.
    void setDefaultNode(const TreeNode& node);
    void setComboList(TreeNodeEditType editType, const std::vector<std::string>& labels);
    // Binds editor (null: none), releasing the one bound before.
    void setEditor(TreeEditor* editor);
    TreeEditor* editor() const { return editor_.get(); }

    // Labels and choice lists repeat across the nodes of a tree and its
    // copies: they are pooled, and a node refers to them (see SharedText).
    SharedText name_;
    // A static text, as type names are: nodes and their copies refer to it.
    const char* typeName_ = "";
    std::string value_;
    SharedText comboList_;
    Handle defaultNode_;
    // Shared by the copies of the node; null for the usual value its text says.
    std::shared_ptr<const TreeNodeOrigin> origin_;
    std::optional<TreeNodeRange> range_;
    TreeNodeEditType editType_ = NODE_STRUCT;
    bool hidden_ = false;

    // The origin's value while the node shows what it was made with; null otherwise.
    const std::string* originValue() const
    {
        return origin_ && value_ == origin_->shownText ? &origin_->value : nullptr;
    }

private:
    void copyFrom(const TreeNode& other);

    bool sameContent(const TreeNode& other) const;

    mutable int references_ = 0;
    TreeNode* parent_ = nullptr;
    Children childNodes_;
    std::unique_ptr<TreeEditor, TreeEditorRelease> editor_;
};

// What the attribute editor dialog is told with a tree: where its window
// opens, whether the root's own level shows, and the configuration name that
// is its caption and the name of the file remembering its state.
struct TreeControlSetup {
    struct WindowRect {
        std::int32_t left = 0;
        std::int32_t top = 0;
        std::int32_t right = 640;
        std::int32_t bottom = 480;
    };

    // The dialog's own default: 640 x 480 at the origin, no name.
    TreeControlSetup() = default;
    // A name is needed: it names the state file.
    TreeControlSetup(int left, int top, int right, int bottom, const char* configName, bool showRootNode = true)
        : windowRect_{left, top, right, bottom}, showRootNode_(showRootNode), configName_(configName ? configName : "")
    {
        xassertText(configName && *configName, "configName_");
    }

    WindowRect windowRect_;
    bool unused_ = false;  // read by nothing
    bool showRootNode_ = true;
    std::string configName_;
};
