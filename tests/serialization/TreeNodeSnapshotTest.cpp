// Tests of edit-tree snapshots: a snapshot holds the tree as it was, whatever
// happens to the tree afterwards, and shares with the snapshot before it
// exactly the subtrees that did not change, also where elements were
// inserted, removed or swapped.
#include "EditTreeSupport.h"

#include "Util/Serialization/TreeInterface.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace {

using testing_support::dump;

TreeNode::Handle node(const char* label, const char* value = "")
{
    TreeNode::Handle made(new TreeNode(label));
    made->value_ = value;
    return made;
}

TreeNode::Handle element(const char* a, const char* b)
{
    TreeNode::Handle block = node("@");
    block->typeName_ = "Block";
    block->addChild(node("a", a));
    block->addChild(node("b", b));
    return block;
}

// root: title, list of six blocks {a, b} with a template.
TreeNode::Handle sampleTree()
{
    TreeNode::Handle root = node("root");
    root->addChild(node("title", "t"));
    TreeNode::Handle list = node("list");
    list->setDefaultNode(*element("0", "0"));
    for (int i = 0; i < 6; ++i) {
        const std::string a = std::to_string(i);
        const std::string b = std::to_string(i * 10);
        list->addChild(element(a.c_str(), b.c_str()));
    }
    root->addChild(list);
    return root;
}

void collect(const TreeNode& node, std::set<const TreeNode*>& nodes)
{
    nodes.insert(&node);
    for (const TreeNode::Handle& child : node.children())
        collect(*child, nodes);
}

// The nodes of later that earlier does not hold.
int newNodes(const TreeNode& later, const TreeNode& earlier)
{
    std::set<const TreeNode*> before;
    collect(earlier, before);
    std::set<const TreeNode*> after;
    collect(later, after);
    int made = 0;
    for (const TreeNode* shown : after)
        made += before.count(shown) ? 0 : 1;
    return made;
}

TreeNode& list(TreeNode& root) { return *root.children()[1]; }

// Puts child at position of parent's list, as the editor's commands do.
void insertAt(TreeNode& parent, std::size_t position, TreeNode::Handle child)
{
    TreeNode::Children children = parent.children();
    children.insert(children.begin() + static_cast<std::ptrdiff_t>(position), std::move(child));
    parent.clearChildren();
    for (TreeNode::Handle& kept : children)
        parent.addChild(kept);
}

void removeAt(TreeNode& parent, std::size_t position)
{
    TreeNode::Children children = parent.children();
    children.erase(children.begin() + static_cast<std::ptrdiff_t>(position));
    parent.clearChildren();
    for (TreeNode::Handle& kept : children)
        parent.addChild(kept);
}

TEST(TreeNodeSnapshot, ASnapshotSharesExactlyWhatTheChangeLeftAlone)
{
    struct Case {
        const char* change;
        std::function<void(TreeNode&)> apply;
        int made;  // nodes of the new snapshot that the one before does not hold
    };
    const Case cases[] = {
        {"nothing", [](TreeNode&) {}, 0},
        {"a value deep down", [](TreeNode& root) { list(root).children()[3]->children()[1]->value_ = "x"; }, 4},
        {"a top value", [](TreeNode& root) { root.children()[0]->value_ = "u"; }, 2},
        {"a label", [](TreeNode& root) { list(root).children()[2]->name_ = "renamed"; }, 3},
        {"a choice list", [](TreeNode& root) { root.children()[0]->comboList_ = "t|u"; }, 2},
        {"hidden", [](TreeNode& root) { list(root).children()[5]->children()[0]->hidden_ = true; }, 4},
        {"a range", [](TreeNode& root) { root.children()[0]->range_ = TreeNodeRange{0.f, 1.f}; }, 2},
        {"an element inserted first", [](TreeNode& root) { insertAt(list(root), 0, element("n", "n")); }, 2 + 3},
        {"an element inserted inside", [](TreeNode& root) { insertAt(list(root), 3, element("n", "n")); }, 2 + 3},
        {"an element appended", [](TreeNode& root) { list(root).addChild(element("n", "n")); }, 2 + 3},
        {"the first element removed", [](TreeNode& root) { removeAt(list(root), 0); }, 2},
        {"an element removed inside", [](TreeNode& root) { removeAt(list(root), 4); }, 2},
        {"the last element removed", [](TreeNode& root) { removeAt(list(root), 5); }, 2},
        {"two elements swapped",
         [](TreeNode& root) {
             TreeNode::Handle second = list(root).children()[2];
             removeAt(list(root), 2);
             insertAt(list(root), 1, second);
         },
         2 + 3 + 3},
        {"the list emptied", [](TreeNode& root) { list(root).clearChildren(); }, 2},
    };
    for (const Case& c : cases) {
        TreeNode::Handle tree = sampleTree();
        const TreeNode::ConstHandle before = TreeNode::snapshot(*tree, nullptr);
        const std::string beforeText = dump(*before);
        EXPECT_EQ(newNodes(*before, *tree), 1 + 1 + 1 + 6 * 3) << "the first snapshot copies every node";
        c.apply(*tree);
        const TreeNode::ConstHandle after = TreeNode::snapshot(*tree, before.get());
        EXPECT_TRUE(after->sameTree(*tree)) << c.change;
        EXPECT_EQ(dump(*after), dump(*tree)) << c.change;
        EXPECT_EQ(newNodes(*after, *before), c.made) << c.change;
        EXPECT_EQ(dump(*before), beforeText) << c.change << ": the earlier snapshot is as it was";
        if (c.made == 0)
            EXPECT_EQ(after.get(), before.get()) << "nothing changed: the same snapshot";
    }
}

TEST(TreeNodeSnapshot, ASnapshotKeepsTheTreeAsItWasAndCopiesBackWhole)
{
    TreeNode::Handle tree = sampleTree();
    const std::string original = dump(*tree);
    const TreeNode::ConstHandle kept = TreeNode::snapshot(*tree, nullptr);
    const TreeNode::Handle templateNode = list(*tree).defaultNode_;

    list(*tree).children()[0]->children()[0]->value_ = "changed";
    list(*tree).addChild(element("n", "n"));
    tree->children()[0]->name_ = "other";
    const TreeNode::ConstHandle next = TreeNode::snapshot(*tree, kept.get());
    tree->clearChildren();
    tree = TreeNode::Handle();

    EXPECT_EQ(dump(*kept), original);
    // A copy of a snapshot is a tree of its own: every child names its parent.
    TreeNode::Handle restored(new TreeNode);
    restored->assign(*kept);
    EXPECT_EQ(dump(*restored), original);
    EXPECT_TRUE(restored->sameTree(*kept));
    EXPECT_EQ(list(*restored).defaultNode_.get(), templateNode.get()) << "the template is shared, as copies share it";
    std::function<void(const TreeNode&)> parentsNamed = [&](const TreeNode& parent) {
        for (const TreeNode::Handle& child : parent.children()) {
            EXPECT_EQ(child->parent(), &parent);
            parentsNamed(*child);
        }
    };
    parentsNamed(*restored);

    // And the later snapshot, sharing most of the earlier one, has the changes.
    TreeNode::Handle later(new TreeNode);
    later->assign(*next);
    EXPECT_EQ(list(*later).children().size(), 7u);
    EXPECT_EQ(list(*later).children()[0]->children()[0]->value_, "changed");
    EXPECT_EQ(later->children()[0]->name_, "other");
    EXPECT_FALSE(later->sameTree(*restored));
}

TEST(TreeNodeSnapshot, SameTreeLooksAtEveryPartOfTheContent)
{
    const std::function<void(TreeNode&)> changes[] = {
        [](TreeNode& n) { n.value_ = "other"; },
        [](TreeNode& n) { n.name_ = "other"; },
        [](TreeNode& n) { n.typeName_ = "Other"; },
        [](TreeNode& n) { n.comboList_ = "a|b"; },
        [](TreeNode& n) { n.editType_ = NODE_COMBO; },
        [](TreeNode& n) { n.hidden_ = true; },
        [](TreeNode& n) { n.range_ = TreeNodeRange{0.f, 2.f}; },
        [](TreeNode& n) { n.origin_ = std::make_shared<const TreeNodeOrigin>(TreeNodeOrigin{"v", "7"}); },
        [](TreeNode& n) { n.setDefaultNode(*element("0", "0")); },
        [](TreeNode& n) { n.addChild(node("extra")); },
    };
    int index = 0;
    for (const auto& change : changes) {
        TreeNode::Handle one = sampleTree();
        TreeNode::Handle two = sampleTree();
        EXPECT_TRUE(one->sameTree(*two));
        change(*list(*two).children()[2]->children()[0]);
        EXPECT_FALSE(one->sameTree(*two)) << "change " << index;
        EXPECT_FALSE(TreeNode::snapshot(*two, one.get())->sameTree(*one)) << "change " << index;
        ++index;
    }
    // A type name is compared as text: another pointer to the same text is the same.
    TreeNode::Handle one = sampleTree();
    TreeNode::Handle two = sampleTree();
    static const char sameText[] = "Block";
    list(*two).children()[0]->typeName_ = sameText;
    EXPECT_TRUE(one->sameTree(*two));
}

}  // namespace
