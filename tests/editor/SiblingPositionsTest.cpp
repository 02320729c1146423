// The kept hints give the positions a search gives, whatever the order of
// the questions and however the children change between them.

#include "AttribEditor/SiblingPositions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TreeNode::Handle parentOf(int children)
{
    TreeNode::Handle parent(new TreeNode("list"));
    for (int i = 0; i < children; ++i)
        parent->addChild(TreeNode::Handle(new TreeNode("@")));
    return parent;
}

TEST(SiblingPositions, HintsGiveWhatTheSearchGives)
{
    TreeNode::Handle first = parentOf(6);
    TreeNode::Handle second = parentOf(4);
    TreeNode::Handle third = parentOf(3);
    struct Question {
        TreeNode* parent;
        int child;
    };
    const std::vector<Question> questions = {
        // in order, two parents in turn, as a rebuild asks
        {first.get(), 0}, {second.get(), 0}, {first.get(), 1}, {second.get(), 1}, {first.get(), 2},
        // backwards, the same again, a jump
        {first.get(), 1}, {first.get(), 1}, {first.get(), 5},
        // a third parent pushes out the older hint
        {third.get(), 0}, {second.get(), 2}, {first.get(), 3}, {third.get(), 2}};
    SiblingPositions hinted;
    for (const Question& q : questions) {
        const TreeNode& child = *q.parent->children()[static_cast<std::size_t>(q.child)];
        EXPECT_EQ(hinted.positionOf(child, *q.parent), siblingPosition(child, *q.parent));
        EXPECT_EQ(siblingPosition(child, *q.parent), q.child);
    }
    // A child taken out moves the ones after it up: the hint for the parent
    // now points past the node asked for.
    const TreeNode::Children before = first->children();
    first->clearChildren();
    for (const std::size_t kept : {0u, 1u, 2u, 4u, 5u})
        first->addChild(before[kept]);
    EXPECT_EQ(hinted.positionOf(*before[4], *first), 3);
    EXPECT_EQ(hinted.positionOf(*before[5], *first), 4);
    EXPECT_EQ(hinted.positionOf(*before[3], *first), 5) << "not a child: the count";
}

}  // namespace
