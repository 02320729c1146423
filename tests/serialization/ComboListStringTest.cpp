// Tests of the string value with its choice list: its position among whole
// entries only, and the entry it takes from a position.
#include "Util/Serialization/Serialization.h"

#include <gtest/gtest.h>

namespace {

TEST(ComboListString, IndexMatchesWholeEntriesOnly)
{
    EXPECT_EQ(ComboListString("Disable|Circle|Small 2x", "Circle").index(), 1);
    EXPECT_EQ(ComboListString("Disable|Circle|Small 2x", "Small").index(), -1);
    EXPECT_EQ(ComboListString("Disable|Circle", "Unknown").index(), -1);
    EXPECT_EQ(ComboListString("", "").index(), 0);
    EXPECT_EQ(ComboListString("a||b", "").index(), 1);
    EXPECT_EQ(ComboListString("Disable|Circle|Small 2x", "Disable").index(), 0);
    EXPECT_EQ(ComboListString("Disable|Circle|Small 2x", "Small 2x").index(), 2);
    EXPECT_EQ(ComboListString("a|b|b", "b").index(), 1);
    EXPECT_EQ(ComboListString("a|", "").index(), -1) << "a final | forms no entry after it";
}

TEST(ComboListString, FromAnIndexTakesThatEntryOrNothing)
{
    EXPECT_EQ(ComboListString("Yes|No", 1).value(), "No");
    EXPECT_EQ(ComboListString("Yes|No", 2).value(), "");
    EXPECT_EQ(ComboListString("Yes|No", -1).value(), "");
    EXPECT_EQ(ComboListString("Yes|No", 0).comboList(), "Yes|No");
}

}  // namespace
