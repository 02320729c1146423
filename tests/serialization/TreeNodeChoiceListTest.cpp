// Tests of choice lists: their entries, the position of an item, the item at
// a position, splitting and joining, with empty items and missing texts.
#include "Util/Serialization/ComboList.h"

#include <gtest/gtest.h>

namespace {

using Pieces = std::vector<std::string>;

// The one rule every reader of a list follows: an entry may be empty, but a
// separator at the very end forms none after it.
TEST(ChoiceList, TheEntriesOfAList)
{
    const struct {
        const char* list;
        Pieces entries;
    } cases[] = {
        {"a|b|c", {"a", "b", "c"}}, {"a||b", {"a", "", "b"}}, {"|a", {"", "a"}}, {"a|", {"a"}},
        {"a||", {"a", ""}},         {"|", {""}},              {"", {""}},
    };
    for (const auto& c : cases) {
        Pieces entries;
        for (const std::string_view entry : ComboListView(c.list))
            entries.emplace_back(entry);
        EXPECT_EQ(entries, c.entries) << c.list;
        for (std::size_t i = 0; i < c.entries.size(); ++i)
            EXPECT_EQ(ComboListView(c.list).at(static_cast<int>(i)), c.entries[i]) << c.list << " @ " << i;
        EXPECT_EQ(ComboListView(c.list).at(static_cast<int>(c.entries.size())), std::nullopt) << c.list;
    }
}

TEST(ChoiceList, IndexOfAnItem)
{
    struct Case {
        const char* list;
        const char* item;
        int index;
    };
    const Case cases[] = {
        {"a|b|c", "a", 0},
        {"a|b|c", "c", 2},
        {"a|b|c", "b|c", -1},  // whole items only
        {"ab|b", "b", 1},
        {"a|b|b", "b", 1},     // the first match
        {"a|B", "b", -1},      // case-sensitive
        {"a||b", "", 1},       // an empty place between separators
        {"|a", "", 0},
        {"a|", "", -1},        // nothing follows a final separator
        {"a|b", "", -1},
        {"", "", 0},
        {"", "a", -1},
        {nullptr, "a", -1},
        {"a", nullptr, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(comboListIndex(c.list, c.item), c.index) << (c.list ? c.list : "null") << " / "
                                                           << (c.item ? c.item : "null");
}

TEST(ChoiceList, ItemAtAnIndex)
{
    struct Case {
        const char* list;
        int index;
        const char* item;
    };
    const Case cases[] = {
        {"a|bb|c", 0, "a"}, {"a|bb|c", 1, "bb"}, {"a|bb|c", 2, "c"}, {"a|bb|c", 3, ""},
        {"a||c", 1, ""},    {"a|", 1, ""},       {"", 0, ""},        {"a", -1, ""},
        {nullptr, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(comboListItem(c.list, c.index), c.item) << (c.list ? c.list : "null") << " @ " << c.index;
}

TEST(ChoiceList, SplitAndJoin)
{
    EXPECT_EQ(splitComboList("a|b|c"), (Pieces{"a", "b", "c"}));
    EXPECT_EQ(splitComboList("a||c"), (Pieces{"a", "", "c"}));
    EXPECT_EQ(splitComboList("|a"), (Pieces{"", "a"}));
    EXPECT_EQ(splitComboList("a|"), (Pieces{"a"}));
    EXPECT_EQ(splitComboList("a||"), (Pieces{"a", ""}));
    EXPECT_EQ(splitComboList(""), Pieces{});
    EXPECT_EQ(splitComboList(nullptr), Pieces{});
    EXPECT_EQ(splitComboList("a;b", ';'), (Pieces{"a", "b"}));
    EXPECT_EQ(splitComboList("ab", '\0'), (Pieces{"ab"}));

    EXPECT_EQ(joinComboList({"a", "b", "c"}), "a|b|c");
    EXPECT_EQ(joinComboList({"", ""}), "|");
    EXPECT_EQ(joinComboList({"a"}), "a");
    EXPECT_EQ(joinComboList({}), "");
}

}  // namespace
