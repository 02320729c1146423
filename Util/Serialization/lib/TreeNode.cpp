// The nodes of the edit tree: children and their parents, finding a child by
// label, and deep copies, taken from a snapshot when the source and the target
// lie within one another.
#include "Util/Serialization/TreeInterface.h"
#include "Platform/Window/Window.h"

#include <cstring>

TreeNode::TreeNode(const char* name) : name_(name ? name : "") {}

TreeNode::~TreeNode() { clearChildren(); }

void TreeNode::addChild(Handle child)
{
    if (!child)
        return;
    child->parent_ = this;
    childNodes_.push_back(std::move(child));
}

TreeNode* TreeNode::find(const char* name) const
{
    if (!name)
        return nullptr;
    const std::size_t length = std::strlen(name);
    for (const Handle& child : childNodes_)
        if (child->name_.size() == length && std::memcmp(child->name_.data(), name, length) == 0)
            return child.get();
    return nullptr;
}

void TreeNode::clearChildren()
{
    for (const Handle& child : childNodes_)
        child->parent_ = nullptr;
    childNodes_.clear();
}

namespace {

// Whether node lies in the subtree of root (root included).
bool isWithin(const TreeNode* node, const TreeNode* root)
{
    for (; node; node = node->parent())
        if (node == root)
            return true;
    return false;
}

}  // namespace

void TreeNode::assign(const TreeNode& other)
{
    if (&other == this) {
        editor_.reset();
        return;
    }
    // Copying a node into its own subtree or ancestor would free the source
    // while reading it, or copy without end: copy from a snapshot instead.
    if (isWithin(&other, this) || isWithin(this, &other)) {
        TreeNode snapshot;
        snapshot.copyFrom(other);
        copyFrom(snapshot);
        return;
    }
    copyFrom(other);
}

void TreeNode::copyFrom(const TreeNode& other)
{
    editType_ = other.editType_;
    name_ = other.name_;
    value_ = other.value_;
    comboList_ = other.comboList_;
    typeName_ = other.typeName_;
    hidden_ = other.hidden_;
    range_ = other.range_;
    defaultNode_ = other.defaultNode_;
    origin_ = other.origin_;
    editor_.reset();
    clearChildren();
    childNodes_.reserve(other.childNodes_.size());
    for (const Handle& child : other.childNodes_) {
        Handle copy(new TreeNode);
        addChild(copy);
        copy->copyFrom(*child);
    }
}

void TreeNode::setDefaultNode(const TreeNode& node)
{
    editType_ = NODE_CONTAINER;
    Handle copy(new TreeNode);
    copy->assign(node);
    defaultNode_ = std::move(copy);
}

void TreeNode::setComboList(TreeNodeEditType editType, const std::vector<std::string>& labels)
{
    editType_ = editType;
    comboList_ = joinComboList(labels);
}

void TreeNode::setEditor(TreeEditor* editor) { editor_.reset(editor); }

std::unique_ptr<platform::Window> TreeEditor::createControl(platform::Window*, const platform::Rect&) { return nullptr; }
