#pragma once
// The base of value-editor plug-ins that work on a typed value rather than
// on nodes: every operation reads the value out of the node, lets the
// plug-in change it, and rebuilds the node from it. No state
// survives between calls that the node does not hold.

#include "Util/Serialization/EditArchive.h"
#include "Util/Serialization/TreeInterface.h"

#include <string>
#include <utility>

template <class Derived, class Value>
class TreeEditorImpl : public TreeEditor {
public:
    void load(TreeNode* node) override
    {
        readValue(node);
        onValueLoaded();
    }
    void clear(TreeNode* node) override
    {
        readValue(node);
        clearValue(value_);
        writeValue(node);
    }
    void applyControl(TreeNode* node, platform::Window* control) override
    {
        readValue(node);
        applyControlToValue(value_, control);
        writeValue(node);
    }
    void commit(TreeNode* node) override
    {
        readValue(node);
        commitValue(value_);
        writeValue(node);
    }
    // The node is rewritten also when nothing changed.
    bool invoke(TreeNode* node, platform::Window* parent) override
    {
        readValue(node);
        const bool changed = invokeValue(value_, parent);
        writeValue(node);
        return changed;
    }

    virtual bool invokeValue(Value& /*value*/, platform::Window* /*parent*/) { return false; }
    virtual void onValueLoaded() {}
    virtual void clearValue(Value& /*value*/) {}
    virtual void applyControlToValue(Value& /*value*/, platform::Window* /*control*/) {}
    virtual void commitValue(Value& /*value*/) {}

    const Value& value() const { return value_; }
    Value& value() { return value_; }

protected:
    // The value from a copy of the node, read under the node's own label.
    void readValue(TreeNode* node)
    {
        if (!node)
            return;
        TreeNode root;
        TreeNode::Handle copy(new TreeNode);
        root.addChild(copy);
        copy->assign(*node);
        // The reader drops one leading '_' from a key, as the writer did.
        const std::string& name = node->name_;
        const std::string key = name.starts_with('_') ? '_' + name : name;
        EditIArchive archive(&root);
        archive.serialize(value_, key.c_str(), key.c_str());
    }

    // The node's children rebuilt from the value, and the value text of
    // anything but a structure, which is where a plain value lives; the
    // label, type, edit type and choice list stay.
    void writeValue(TreeNode* node)
    {
        if (!node)
            return;
        EditOArchive archive;
        archive.serialize(value_, "", "");
        node->clearChildren();
        const TreeNode::Handle& root = archive.rootNode();
        if (root->empty())
            return;
        TreeNode& written = *root->children().front();
        if (written.editType_ != NODE_STRUCT)
            node->value_ = written.value_;
        const TreeNode::Children children = written.children();
        written.clearChildren();
        for (const TreeNode::Handle& child : children)
            node->addChild(child);
    }

    Value value_{};
};
