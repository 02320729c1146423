// Values nobody edits come back from the editors exactly: the library edit's
// OK and the main dialog's commits write the very file that was read, also
// where a stored value is one that the editor cannot show.

#include "UserInterface/UI_GameOptions.h"

#include "Util/Serialization/EditArchive.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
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
    // A record of a type this program does not know, before Gamma's in the
    // options list (the first) or in the preset (the last).
    for (const bool inPreset : {true, false}) {
        for (const std::vector<std::string> fields :
             {std::vector<std::string>{"phase = 0.2504;"}, {"flag = false;"}, {"number = -3;", "comment = \"a|b\";"}}) {
            SCOPED_TRACE(std::string(inPreset ? "in the preset: " : "in the options list: ") + fields[0]);
            ScratchDirectory scratch;
            std::filesystem::create_directories("Scripts/Content");
            GameOptions written;
            written.presets = {{"New", {{OPTION_SHADOW, 9}, {OPTION_GAMMA, 500}}}};
            std::string text = written.libraryText();
            const std::string type = "type = OPTION_GAMMA;";
            const std::size_t at = inPreset ? text.rfind(type) : text.find(type);
            ASSERT_NE(at, std::string::npos);
            const std::size_t open = text.rfind('{', at);
            const std::size_t lineStart = text.rfind('\n', open) + 1;
            const std::string tabs = text.substr(lineStart, open - lineStart);
            const std::string indent = text.substr(open + 1, at - open - 1);
            std::string record = tabs + "{" + indent + "type = OPTION_FROM_A_NEWER_GAME;";
            for (const std::string& field : fields)
                record += indent + field;
            record += "\r\n" + tabs + "},\r\n";
            text.insert(lineStart, record);
            // One record more in the list's count: the line above at the
            // records' indentation that holds a number.
            std::size_t line = lineStart;
            while (line > 0 && !std::isdigit(static_cast<unsigned char>(text[line + tabs.size()])))
                line = text.rfind('\n', line - 2) + 1;
            const std::size_t digits = text.find(';', line) - line - tabs.size();
            const int count = std::stoi(text.substr(line + tabs.size(), digits));
            text.replace(line + tabs.size(), digits, std::to_string(count + 1));
            testing_support::writeFile(optionFile, text);

            testing_support::RecordingResponder responder{{platform::MessageAnswer::retry}};
            GameOptions loaded;
            loaded.loadLibrary();
            EXPECT_EQ(responder.requests().size(), 1u) << "one report of the unknown type";
            ASSERT_EQ(loaded.presets.size(), 1u);
            ASSERT_EQ(loaded.presets[0].preset.size(), inPreset ? 3u : 2u);
            EXPECT_EQ(static_cast<bool>(loaded.presets[0].preset[1].unknown), inPreset);
            EXPECT_EQ(loaded.libraryText(), text);
        }
    }
}

}  // namespace
