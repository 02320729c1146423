// Values nobody edits come back from the editors exactly: the library edit's
// OK and the main dialog's commits write the very file that was read, also
// where a stored value is one that the editor cannot show.

#include "UserInterface/UI_GameOptions.h"

#include "Util/Serialization/EditArchive.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using testing_support::readFile;
using testing_support::ScratchDirectory;
using Options = std::vector<GameOptions::Option>;

const char* const optionFile = "Scripts/Content/GameOptions";

TreeNode* findNode(TreeNode& node, const std::string& label)
{
    for (const TreeNode::Handle& child : node.children()) {
        if (child->name_ == label)
            return child.get();
        if (TreeNode* found = findNode(*child, label))
            return found;
    }
    return nullptr;
}

// One commit of the main dialog, the tree made from the store and read
// back, with the row of type showing value.
void commitEditorView(GameOptions& store, UI_GameOptionTypes type, const char* value)
{
    EditOArchive out;
    store.editorSerialize(out);
    TreeNode* row = findNode(*out.rootNode(), getEnumDescriptor<UI_GameOptionTypes>().label(type));
    ASSERT_TRUE(row);
    row->value_ = value;
    EditIArchive in(out.rootNode());
    store.editorSerialize(in);
}

int storedValue(const GameOptions& store, UI_GameOptionTypes type)
{
    for (const GameOptions::Option& option : store.options())
        if (option.type == type)
            return option.value;
    return -2;
}

TEST(UntouchedValues, TheLibraryEditAndTheEditorsCommitsWriteTheFileTheyRead)
{
    const struct {
        const char* what;
        Options options;
        std::vector<GameOptions::GameOptionsPreset> presets;
    } cases[] = {
        {"choices the lists do not hold",
         {{OPTION_TEXTURE_DETAIL_LEVEL, 7}, {OPTION_SHADOW, 9}, {OPTION_SCREEN_SIZE, 8}, {OPTION_SOFT_SMOKE, 1000},
          {OPTION_LANGUAGE, 1}},
         {{"Odd", {{OPTION_SHADOW, 2500}, {OPTION_TEXTURE_DETAIL_LEVEL, -3}, {OPTION_SCREEN_SIZE, 8}}}}},
        {"the ends of the ranges",
         {{OPTION_SCREEN_SIZE, 7}, {OPTION_SHADOW, 5}, {OPTION_TEXTURE_DETAIL_LEVEL, 0}, {OPTION_GAMMA, 0},
          {OPTION_MAP_LEVEL_LOD, 1000}, {OPTION_PARTICLE_RATE, 1}, {OPTION_GRASSDENSITY, 999},
          {OPTION_FULL_SCREEN, 0}, {OPTION_BLOOM, 1}},
         {{"Ends", {{OPTION_GAMMA, 1000}, {OPTION_SOUND_VOLUME, 0}, {OPTION_SHADOW, 0}, {OPTION_SHADOW, 5}}}}},
        {"phases of single thousandths",
         {{OPTION_GAMMA, 333}, {OPTION_MAP_LEVEL_LOD, 251}, {OPTION_PARTICLE_RATE, 750}, {OPTION_MUSIC_VOLUME, 7}},
         {{"Quiet", {{OPTION_VOICE_VOLUME, 999}, {OPTION_GAMMA, 1}}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDirectory scratch;
        std::filesystem::create_directories("Scripts/Content");
        {
            GameOptions written;
            written.mergeOptions(c.options);
            written.presets = c.presets;
            ASSERT_TRUE(written.saveLibrary());
        }
        const std::string original = readFile(optionFile);

        // The library edit, OK without an edit.
        GameOptions edited;
        edited.loadLibrary();
        EditOArchive out;
        out.setHideUnlabelled(false);
        edited.serializeLibrary(out);
        EditIArchive in(out.rootNode());
        edited.serializeLibrary(in);
        ASSERT_TRUE(edited.saveLibrary());
        EXPECT_EQ(readFile(optionFile), original) << "after the library edit";

        // The main dialog: another option changed, then changed back.
        GameOptions shown;
        shown.loadLibrary();
        const bool soundOn = storedValue(shown, OPTION_SOUND_ENABLE) == 0;
        commitEditorView(shown, OPTION_SOUND_ENABLE, soundOn ? "No" : "Yes");
        EXPECT_EQ(storedValue(shown, OPTION_SOUND_ENABLE), soundOn ? 1 : 0);
        for (const GameOptions::Option& option : c.options)
            EXPECT_EQ(storedValue(shown, option.type), option.value) << option.type;
        commitEditorView(shown, OPTION_SOUND_ENABLE, soundOn ? "Yes" : "No");
        ASSERT_TRUE(shown.saveLibrary());
        EXPECT_EQ(readFile(optionFile), original) << "after the main dialog's commits";
    }
}

}  // namespace

namespace {

// A preset record of a type a newer game may write survives a load and a
// save as it came, with each of the value layouts a record may have.
TEST(UntouchedValues, ARecordOfAnUnknownTypeIsWrittenBackAsTheFileHadIt)
{
    for (const char* fields : {"phase = 0.2504;", "flag = false;", "number = -3;\r\n\t\t\t\t\tcomment = \"a|b\";"}) {
        SCOPED_TRACE(fields);
        ScratchDirectory scratch;
        std::filesystem::create_directories("Scripts/Content");
        GameOptions written;
        written.presets = {{"New", {{OPTION_SHADOW, 9}, {OPTION_GAMMA, 500}}}};
        std::string text = written.libraryText();
        const std::string gamma = "type = OPTION_GAMMA;\r\n\t\t\t\t\tphase = 0.5;";
        ASSERT_NE(text.find(gamma), std::string::npos);
        text.replace(text.find(gamma), gamma.size(), std::string("type = OPTION_FROM_A_NEWER_GAME;\r\n\t\t\t\t\t") + fields);
        testing_support::writeFile(optionFile, text);

        testing_support::RecordingResponder responder{{platform::MessageAnswer::retry}};
        GameOptions loaded;
        loaded.loadLibrary();
        EXPECT_EQ(responder.requests().size(), 1u) << "one report of the unknown type";
        ASSERT_EQ(loaded.presets.size(), 1u);
        ASSERT_EQ(loaded.presets[0].preset.size(), 2u);
        EXPECT_TRUE(loaded.presets[0].preset[1].unknown);
        EXPECT_EQ(loaded.libraryText(), text);
    }
}

}  // namespace
