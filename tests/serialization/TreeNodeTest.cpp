// Tests of edit tree nodes: finding a child by label, deep copies that share
// the template and keep the parent, editors released through free and never
// copied, detached children, copies within a node's own family, and the edit
// types the setters give.
#include "EditTreeSupport.h"

#include "Util/Serialization/TreeInterface.h"

#include <gtest/gtest.h>

namespace {

using testing_support::dump;

TreeNode::Handle node(const char* label, const char* value = "")
{
    TreeNode::Handle made(new TreeNode(label));
    made->value_ = value;
    return made;
}

// Counts the editors released through free.
struct CountingEditor : TreeEditor {
    explicit CountingEditor(int& freed) : freed_(freed) {}
    void free() override
    {
        ++freed_;
        delete this;
    }
    int& freed_;
};

// Every child names its parent, all the way down.
void expectParentsConsistent(const TreeNode& parent)
{
    for (const TreeNode::Handle& child : parent.children()) {
        EXPECT_EQ(child->parent(), &parent) << child->name_;
        expectParentsConsistent(*child);
    }
}

// root: block{a = 1, b = 2}, list (container with template and two "@")
TreeNode::Handle sampleTree()
{
    TreeNode::Handle root = node("root");
    TreeNode::Handle block = node("block");
    block->typeName_ = "Block";
    block->addChild(node("a", "1"));
    block->addChild(node("b", "2"));
    block->hidden_ = true;
    root->addChild(block);
    TreeNode::Handle list = node("list");
    list->setDefaultNode(*node("[+]", "0"));
    list->addChild(node("@", "first"));
    list->addChild(node("@", "second"));
    root->addChild(list);
    return root;
}

TEST(TreeNode, FindReturnsTheFirstChildWithExactlyThatLabel)
{
    TreeNode::Handle root = sampleTree();
    TreeNode* list = root->find("list");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->find("@")->value_, "first");
    EXPECT_EQ(root->find("Block"), nullptr);
    EXPECT_EQ(root->find("bloc"), nullptr);
    EXPECT_EQ(root->find(nullptr), nullptr);
    EXPECT_TRUE(list->find("@")->empty());
    EXPECT_FALSE(list->empty());
}

TEST(TreeNode, AssignCopiesDeeplySharesTheTemplateAndKeepsItsParent)
{
    TreeNode::Handle source = sampleTree();
    TreeNode::Handle holder = node("holder");
    TreeNode::Handle target = node("old");
    target->addChild(node("stale"));
    holder->addChild(target);

    target->assign(*source);
    EXPECT_EQ(dump(*target), dump(*source));
    EXPECT_EQ(target->parent(), holder.get());
    expectParentsConsistent(*target);

    // Deep: the copies are new nodes; the template is one node seen by both.
    TreeNode* sourceList = source->find("list");
    TreeNode* targetList = target->find("list");
    EXPECT_NE(targetList, sourceList);
    EXPECT_EQ(targetList->defaultNode_.get(), sourceList->defaultNode_.get());
    sourceList->defaultNode_->value_ = "changed";
    EXPECT_EQ(targetList->defaultNode_->value_, "changed");
    source->find("block")->find("a")->value_ = "9";
    EXPECT_EQ(target->find("block")->find("a")->value_, "1");
}

TEST(TreeNode, EditorsAreReleasedThroughFreeAndNeverCopied)
{
    int freed = 0;
    TreeNode::Handle source = node("source");
    source->setEditor(new CountingEditor(freed));
    {
        TreeNode::Handle target = node("target");
        target->setEditor(new CountingEditor(freed));
        target->assign(*source);
        EXPECT_EQ(target->editor(), nullptr);
        EXPECT_EQ(freed, 1);
        target->setEditor(new CountingEditor(freed));
        target->setEditor(nullptr);
        EXPECT_EQ(freed, 2);
        target->setEditor(new CountingEditor(freed));
    }
    EXPECT_EQ(freed, 3);
    EXPECT_NE(source->editor(), nullptr);
}

TEST(TreeNode, ClearChildrenDetachesChildrenHeldElsewhere)
{
    TreeNode::Handle root = sampleTree();
    TreeNode::Handle clipboard = root->children().front();
    root->clearChildren();
    EXPECT_TRUE(root->empty());
    EXPECT_EQ(clipboard->parent(), nullptr);
    EXPECT_EQ(clipboard->references(), 1);
    EXPECT_EQ(clipboard->find("a")->parent(), clipboard.get());
}

TEST(TreeNode, AssignWithinItsOwnFamilyCopiesFromASnapshot)
{
    // Into the parent: the source is released by the copy itself.
    TreeNode::Handle root = sampleTree();
    TreeNode* block = root->find("block");
    root->assign(*block);
    EXPECT_EQ(dump(*root), "block <Block> struct hidden\n  a struct = 1\n  b struct = 2\n");
    expectParentsConsistent(*root);

    // Into a child: the source's subtree holds the target.
    root = sampleTree();
    const std::string before = dump(*root);
    TreeNode* a = root->find("block")->find("a");
    a->assign(*root);
    EXPECT_EQ(dump(*root->find("block")->find("root")), before);
    expectParentsConsistent(*root);

    // Into itself: nothing changes.
    root = sampleTree();
    root->assign(*root);
    EXPECT_EQ(dump(*root), before);
}

TEST(TreeNode, SetDefaultNodeAndSetComboListSetTheEditType)
{
    TreeNode::Handle list = node("list");
    TreeNode::Handle element = sampleTree();
    list->setDefaultNode(*element);
    EXPECT_EQ(list->editType_, NODE_CONTAINER);
    EXPECT_NE(list->defaultNode_.get(), element.get());
    EXPECT_EQ(dump(*list->defaultNode_), dump(*element));
    EXPECT_EQ(list->defaultNode_->parent(), nullptr);

    TreeNode::Handle flags = node("flags");
    flags->setComboList(NODE_CHECK_COMBO, {"a", "", "c"});
    EXPECT_EQ(flags->editType_, NODE_CHECK_COMBO);
    EXPECT_EQ(flags->comboList_, "a||c");
    flags->setComboList(NODE_COMBO, {});
    EXPECT_EQ(flags->comboList_, "");
}

}  // namespace
