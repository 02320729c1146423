// Tests of pooled texts: equal texts are held once however many nodes and
// copies hold them, a holder that takes another text leaves the others
// alone, and the pool lets a text go with its last holder.
#include "EditTreeSupport.h"

#include "Util/Serialization/EditArchive.h"
#include "Util/Serialization/SharedText.h"
#include "Util/Serialization/TreeInterface.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SharedText, EqualTextsAreOneEntryAndAHolderTakingAnotherLeavesTheRestAlone)
{
    const std::size_t pooled = SharedText::pooledTexts();
    std::string built = "Disable|";
    built += "Circle";
    SharedText a = "Disable|Circle";
    SharedText b = built;
    SharedText c = a;
    EXPECT_EQ(a.c_str(), b.c_str()) << "made from equal bytes anywhere";
    EXPECT_EQ(a.c_str(), c.c_str());
    EXPECT_EQ(SharedText::pooledTexts(), pooled + 1);

    b = "Small 2x";
    EXPECT_EQ(a, "Disable|Circle");
    EXPECT_EQ(c, std::string("Disable|Circle"));
    EXPECT_EQ(b, "Small 2x");
    EXPECT_NE(a, b);
    c.clear();
    EXPECT_TRUE(c.empty());
    EXPECT_EQ(c, "");
    EXPECT_EQ(a, "Disable|Circle");

    // Bytes of every value, a zero inside included, are kept as they are.
    const std::string withZero("a\0b", 3);
    SharedText zero = withZero;
    EXPECT_EQ(zero.size(), 3u);
    EXPECT_EQ(zero.str(), withZero);
    EXPECT_NE(zero, SharedText("a"));
}

TEST(SharedText, ThePoolLetsATextGoWithItsLastHolder)
{
    const std::size_t pooled = SharedText::pooledTexts();
    {
        SharedText first = "held for a while";
        {
            SharedText second = first;
            SharedText moved = std::move(second);
            EXPECT_EQ(SharedText::pooledTexts(), pooled + 1);
        }
        EXPECT_EQ(first, "held for a while") << "the copies went, the first holder keeps it";
        const SharedText& same = first;
        first = same;  // assigned to itself, it stays
        EXPECT_EQ(first, "held for a while");
    }
    EXPECT_EQ(SharedText::pooledTexts(), pooled);
    SharedText again = "held for a while";
    EXPECT_EQ(again, "held for a while");
}

TEST(SharedText, NodesAndTheirCopiesReferToOneChoiceListAndEditsStayTheCopys)
{
    const ComboListString first("Disable|Circle|Small 2x", 1);
    const ComboListString second("Disable|Circle|Small 2x", 2);
    EditOArchive out;
    out.processEnum(first, "first", "First");
    out.processEnum(second, "second", "Second");
    const TreeNode& root = *out.rootNode();
    ASSERT_EQ(root.children().size(), 2u);
    const TreeNode& one = *root.children()[0];
    const TreeNode& two = *root.children()[1];
    EXPECT_EQ(one.comboList_.c_str(), two.comboList_.c_str()) << "one list for every node that shows it";

    TreeNode::Handle copy(new TreeNode);
    copy->assign(root);
    TreeNode& copied = *copy->children()[0];
    EXPECT_EQ(copied.comboList_.c_str(), one.comboList_.c_str());
    EXPECT_EQ(copied.name_.c_str(), one.name_.c_str());

    copied.comboList_ = "Disable|Circle";
    copied.name_ = "Renamed";
    copied.value_ = "Disable";
    EXPECT_EQ(one.comboList_, "Disable|Circle|Small 2x");
    EXPECT_EQ(one.name_, "First");
    EXPECT_EQ(one.value_, "Circle");
    EXPECT_EQ(copied.comboList_, "Disable|Circle");
    EXPECT_NE(root.find("First"), nullptr);
    EXPECT_EQ(copy->find("First"), nullptr);
    EXPECT_NE(copy->find("Renamed"), nullptr);
}

}  // namespace
