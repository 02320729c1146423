// Tests of the options as edit trees: one row per option, edits that change
// only their options, and the whole library unchanged.
#include "UserInterface/UI_GameOptions.h"

#include "Util/Serialization/EditArchive.h"

#include <gtest/gtest.h>

namespace {

const EnumDescriptor& types() { return getEnumDescriptor<UI_GameOptionTypes>(); }

// The option rows of the editor view: the language, then the rows of each group.
std::vector<TreeNode*> optionRows(const TreeNode& root)
{
    std::vector<TreeNode*> rows;
    for (const TreeNode::Handle& child : root.children()) {
        if (!*child->typeName_ && !child->empty()) {
            for (const TreeNode::Handle& row : child->children())
                rows.push_back(row.get());
        } else {
            rows.push_back(child.get());
        }
    }
    return rows;
}

TreeNode* rowOf(const std::vector<TreeNode*>& rows, UI_GameOptionTypes type)
{
    for (TreeNode* row : rows)
        if (row->name_ == types().label(type))
            return row;
    return nullptr;
}

TEST(EditTreeGameOptions, TheEditorViewIsOneRowPerOptionOfItsKind)
{
    GameOptions store;
    EditOArchive out;
    store.editorSerialize(out);
    const TreeNode& root = *out.rootNode();
    ASSERT_EQ(root.children().size(), 3u);
    EXPECT_EQ(root.children()[1]->children().size(), 17u);
    EXPECT_EQ(root.children()[2]->children().size(), 6u);
    const std::vector<TreeNode*> rows = optionRows(root);
    ASSERT_EQ(rows.size(), 24u);
    EXPECT_EQ(rows.front()->name_, types().label(OPTION_LANGUAGE));

    for (const TreeNode* row : rows) {
        const auto type = static_cast<UI_GameOptionTypes>(types().valueByLabel(row->name_.c_str()));
        const GameOptionPrm& prm = store.gameOptionPrms()[type];
        const int value = std::find_if(store.options().begin(), store.options().end(), [&](const auto& option) {
                              return option.type == type;
                          })->value;
        EXPECT_FALSE(row->hidden_) << row->name_;
        EXPECT_TRUE(row->empty()) << row->name_;
        switch (prm.kind) {
        case KIND_REAL: {
            EXPECT_EQ(row->editType_, NODE_EDIT);
            EXPECT_STREQ(row->typeName_, "float");
            const float phase = std::stof(row->value_);
            EXPECT_GE(phase, 0.f);
            EXPECT_LE(phase, 1.f);
            EXPECT_NEAR(phase * 1000.f, static_cast<float>(value), 0.5f) << row->name_;
            break;
        }
        case KIND_FLAG:
            EXPECT_EQ(row->editType_, NODE_COMBO);
            EXPECT_EQ(row->comboList_, "Yes|No");
            EXPECT_EQ(row->value_, value == 0 ? "Yes" : "No") << row->name_;
            break;
        default:
            EXPECT_EQ(row->editType_, NODE_COMBO);
            EXPECT_STREQ(row->typeName_, "ComboListString");
            EXPECT_EQ(row->comboList_, prm.choiceList);
            EXPECT_EQ(row->value_, comboListItem(prm.choiceList.c_str(), value)) << row->name_;
            break;
        }
    }
}

TEST(EditTreeGameOptions, EditedRowsChangeExactlyTheirOptions)
{
    GameOptions store;
    const std::vector<GameOptions::Option> before = store.options();
    EditOArchive out;
    store.editorSerialize(out);
    const std::vector<TreeNode*> rows = optionRows(*out.rootNode());
    rowOf(rows, OPTION_GAMMA)->value_ = "0.251";
    rowOf(rows, OPTION_SOUND_ENABLE)->value_ = "No";
    rowOf(rows, OPTION_SHADOW)->value_ = "Big 2x";

    EditIArchive in(out.rootNode());
    store.editorSerialize(in);
    ASSERT_EQ(store.options().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        const GameOptions::Option& option = store.options()[i];
        const int expected = option.type == OPTION_GAMMA          ? 251
                             : option.type == OPTION_SOUND_ENABLE ? 1
                             : option.type == OPTION_SHADOW       ? 4
                                                                  : before[i].value;
        EXPECT_EQ(option.type, before[i].type);
        EXPECT_EQ(option.value, expected) << types().identifier(option.type);
    }
}

TEST(EditTreeGameOptions, TheWholeLibraryComesBackUnchanged)
{
    GameOptions store;
    store.mergeOptions({{OPTION_GAMMA, 333}, {OPTION_SHADOW, 2}, {OPTION_BLOOM, 1}});
    store.presets = {{"Fast", {{OPTION_SHADOW, 0}, {OPTION_BLOOM, 1}}}, {"Best", {{OPTION_GAMMA, 1000}}}, {"Empty", {}}};
    EditOArchive out;
    store.serializeLibrary(out);

    GameOptions read;
    read.presets = {{"Stale", {{OPTION_SHADOW, 5}}}};
    EditIArchive in(out.rootNode());
    read.serializeLibrary(in);

    auto same = [](const std::vector<GameOptions::Option>& a, const std::vector<GameOptions::Option>& b) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i].type != b[i].type || a[i].value != b[i].value)
                return false;
        return true;
    };
    EXPECT_TRUE(same(read.options(), store.options()));
    ASSERT_EQ(read.presets.size(), store.presets.size());
    for (std::size_t i = 0; i < store.presets.size(); ++i) {
        EXPECT_EQ(read.presets[i].name, store.presets[i].name);
        EXPECT_TRUE(same(read.presets[i].preset, store.presets[i].preset)) << store.presets[i].name;
    }
}

}  // namespace
