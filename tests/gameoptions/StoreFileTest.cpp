// Tests of the option file: the default store's bytes, clamping, round trips,
// missing parts, unknown types and versions.
#include "UserInterface/UI_GameOptions.h"

#include "Util/Serialization/XPrmArchive.h"
#include "tests/TestSupport.h"
#include "tests/Unprivileged.h"
#include "tests/serialization/RecordingArchive.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

namespace {

using platform::MessageAnswer;
using testing_support::readFile;
using testing_support::RecordingArchive;
using testing_support::RecordingResponder;
using testing_support::ScratchDirectory;
using testing_support::writeFile;

const char* const storePath = "Scripts/Content/GameOptions";

// The value lines of one option block, each ending in CR LF.
std::string number(int position, const char* choices)
{
    return "\t\t\tnumber = " + std::to_string(position) + ";\r\n\t\t\tcomment = \"" + choices + "\";\r\n";
}
std::string flag(bool yes) { return std::string("\t\t\tflag = ") + (yes ? "true" : "false") + ";\r\n"; }
std::string phase(const char* text) { return std::string("\t\t\tphase = ") + text + ";\r\n"; }

// A file holding the given option blocks, as the game writes it.
std::string storeFile(const std::vector<std::pair<std::string, std::string>>& options, const char* version = "0",
                      const std::string& presets = "\t\t0;\r\n")
{
    std::string text;
    if (version)
        text += std::string("Version = ") + version + ";\r\n";
    text += "GameOptions = {\r\n\toptions_ = {\r\n\t\t" + std::to_string(options.size()) + ";\r\n";
    for (std::size_t i = 0; i < options.size(); ++i)
        text += "\t\t{\r\n\t\t\ttype = " + options[i].first + ";\r\n" + options[i].second + "\t\t}" +
                (i + 1 < options.size() ? ",\r\n" : "\r\n");
    return text + "\t};\r\n\tpresets = {\r\n" + presets + "\t};\r\n};\r\n";
}

// The catalogue's defaults, in store order, as the file holds them.
std::string defaultStoreFile()
{
    return storeFile({
        {"OPTION_LANGUAGE", number(0, "English")},
        {"OPTION_FULL_SCREEN", flag(false)},
        {"OPTION_SCREEN_SIZE", number(2, "640*480|800*600|1024*768|1152*864|1280*800|1280*960|1280*1024|1600*1200")},
        {"OPTION_CAMERA_RESTRICTION", flag(true)},
        {"OPTION_CAMERA_ZOOM_TO_CURSOR", flag(false)},
        {"OPTION_CAMERA_UNIT_DOWN_FOLLOW", flag(false)},
        {"OPTION_CAMERA_UNIT_ROTATE", flag(false)},
        {"OPTION_CAMERA_UNIT_FOLLOW", flag(true)},
        {"OPTION_GAMMA", phase("0.25")},
        {"OPTION_MAP_LEVEL_LOD", phase("0.5")},
        {"OPTION_SHADOW", number(2, "Disable|Circle|Small 2x|Small 4x|Big 2x|Big 4x")},
        {"OPTION_TILEMAP_DETAIL", flag(true)},
        {"OPTION_TEXTURE_DETAIL_LEVEL", number(1, "Good|Medium|Low")},
        {"OPTION_TILEMAP_TYPE_NORMAL", flag(true)},
        {"OPTION_REFLECTION", flag(true)},
        {"OPTION_PARTICLE_RATE", phase("0.8")},
        {"OPTION_BUMP", flag(true)},
        {"OPTION_FOG_OF_WAR", flag(true)},
        {"OPTION_ANTIALIAS", phase("0.")},
        {"OPTION_ANISOTROPY", phase("0.")},
        {"OPTION_SILHOUETTE", flag(true)},
        {"OPTION_SOFT_SMOKE", number(0, "Disable|Only Terrain|Full")},
        {"OPTION_BLOOM", flag(false)},
        {"OPTION_GRASSDENSITY", phase("1.")},
        {"OPTION_SOUND_ENABLE", flag(true)},
        {"OPTION_SOUND_VOLUME", phase("1.")},
        {"OPTION_MUSIC_ENABLE", flag(true)},
        {"OPTION_MUSIC_VOLUME", phase("1.")},
        {"OPTION_VOICE_ENABLE", flag(true)},
        {"OPTION_VOICE_VOLUME", phase("1.")},
        {"OPTION_SHOW_HINTS", flag(true)},
        {"OPTION_SHOW_MESSAGES", flag(true)},
        {"OPTION_DEBUG_WINDOW", flag(true)},
    });
}

int storedValue(const GameOptions& store, UI_GameOptionTypes type)
{
    for (const GameOptions::Option& option : store.options())
        if (option.type == type)
            return option.value;
    ADD_FAILURE() << "no stored value for " << type;
    return -2;
}

class StoreFileTest : public ::testing::Test {
protected:
    StoreFileTest() { std::filesystem::create_directories("Scripts/Content"); }

    // A fresh store loaded from text.
    void load(GameOptions& store, const std::string& text)
    {
        writeFile(storePath, text);
        store.loadLibrary();
    }

    ScratchDirectory scratch_;
    RecordingResponder responder_{{MessageAnswer::retry}};
};

TEST_F(StoreFileTest, DefaultStoreIsWrittenAsTheGameReadsIt)
{
    GameOptions store;
    store.saveLibrary();
    EXPECT_EQ(readFile(storePath), defaultStoreFile());
    EXPECT_TRUE(responder_.requests().empty());
}

TEST_F(StoreFileTest, LoadedValuesAreClampedIntoTheirStore)
{
    GameOptions store;
    load(store, storeFile({
                    {"OPTION_SHADOW", number(2500, "")},
                    {"OPTION_TEXTURE_DETAIL_LEVEL", number(-4, "")},
                    {"OPTION_GAMMA", phase("1.5")},
                    {"OPTION_MAP_LEVEL_LOD", phase("0.2504")},
                    {"OPTION_PARTICLE_RATE", phase("0.251")},
                    {"OPTION_ANISOTROPY", phase("-0.5")},
                    {"OPTION_SOUND_ENABLE", flag(false)},
                    {"OPTION_BLOOM", flag(true)},
                }));
    const struct {
        UI_GameOptionTypes type;
        int stored;
        float read;
    } cases[] = {
        {OPTION_SHADOW, 1000, 5.f},
        {OPTION_TEXTURE_DETAIL_LEVEL, 0, 0.f},
        {OPTION_GAMMA, 1000, 2.5f},
        {OPTION_MAP_LEVEL_LOD, 250, 25.f},
        {OPTION_PARTICLE_RATE, 251, 0.251f},
        {OPTION_ANISOTROPY, 0, 0.f},
        {OPTION_SOUND_ENABLE, 1, 1.f},
        {OPTION_BLOOM, 0, 0.f},
        {OPTION_SCREEN_SIZE, 2, 2.f},  // not in the file
    };
    for (const auto& c : cases) {
        EXPECT_EQ(storedValue(store, c.type), c.stored) << c.type;
        EXPECT_FLOAT_EQ(store.optionValue(c.type), c.read) << c.type;
    }
    EXPECT_TRUE(responder_.requests().empty());
}

TEST_F(StoreFileTest, EveryStoredThousandthSurvivesSaveAndLoad)
{
    const UI_GameOptionTypes reals[] = {OPTION_GAMMA, OPTION_MAP_LEVEL_LOD, OPTION_PARTICLE_RATE, OPTION_ANTIALIAS,
                                        OPTION_ANISOTROPY, OPTION_GRASSDENSITY, OPTION_SOUND_VOLUME};
    for (int value = 0; value <= 1000; ++value) {
        GameOptions saved;
        std::vector<GameOptions::Option> values;
        for (UI_GameOptionTypes type : reals)
            values.push_back({type, value});
        saved.mergeOptions(values);
        XPrmOArchive out;
        saved.serializeLibrary(out);

        GameOptions loaded;
        XPrmIArchive in;
        ASSERT_TRUE(in.openText("GameOptions", out.buffer().view()));
        loaded.serializeLibrary(in);
        for (UI_GameOptionTypes type : reals)
            ASSERT_EQ(storedValue(loaded, type), value) << type << " " << out.buffer().view();
        // Writing does not change what it writes.
        ASSERT_EQ(storedValue(saved, OPTION_GAMMA), value);
    }
}

TEST_F(StoreFileTest, MissingPartsKeepTheDefaults)
{
    GameOptions withoutOptions;
    load(withoutOptions, "Version = 0;\r\nGameOptions = {\r\n};\r\n");
    GameOptions defaults;
    for (std::size_t i = 0; i < defaults.options().size(); ++i)
        EXPECT_EQ(withoutOptions.options()[i].value, defaults.options()[i].value) << i;
    EXPECT_TRUE(withoutOptions.presets.empty());
    EXPECT_TRUE(responder_.requests().empty());
}

TEST_F(StoreFileTest, PresetsRoundTripWithTheirNames)
{
    GameOptions store;
    store.presets = {{"Quote \" and \\ backslash", {{OPTION_SHADOW, 4}, {OPTION_GAMMA, 251}, {OPTION_BUMP, 1}}},
                     {"  Low  ", {}}};
    store.saveLibrary();

    GameOptions loaded;
    loaded.presets = {{"stale", {}}};
    loaded.loadLibrary();
    ASSERT_EQ(loaded.presets.size(), 2u);
    EXPECT_EQ(loaded.presets[0].name, "Quote \" and \\ backslash");
    ASSERT_EQ(loaded.presets[0].preset.size(), 3u);
    const std::pair<UI_GameOptionTypes, int> expected[] = {{OPTION_SHADOW, 4}, {OPTION_GAMMA, 251}, {OPTION_BUMP, 1}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(loaded.presets[0].preset[i].type, expected[i].first);
        EXPECT_EQ(loaded.presets[0].preset[i].value, expected[i].second);
    }
    // The writer trims blanks around texts.
    EXPECT_EQ(loaded.presets[1].name, "Low");
    EXPECT_STREQ(loaded.optionChoices(OPTION_PRESET_LIST), "Quote \" and \\ backslash|Low|custom");
    EXPECT_NE(readFile(storePath).find("name = \"Quote \\\" and \\\\ backslash\";"), std::string::npos);
}

TEST_F(StoreFileTest, UnknownTypeIsDroppedAndALaterDuplicateWins)
{
    GameOptions store;
    load(store, storeFile({
                    {"OPTION_SHADOW", number(1, "")},
                    {"OPTION_TELEPORT", flag(false)},
                    {"OPTION_SHADOW", number(3, "")},
                    {"OPTION_BUMP", flag(false)},
                }));
    ASSERT_EQ(responder_.requests().size(), 1u);
    EXPECT_NE(responder_.requests()[0].text.find("OPTION_TELEPORT"), std::string::npos);
    EXPECT_EQ(storedValue(store, OPTION_SHADOW), 3);
    EXPECT_EQ(storedValue(store, OPTION_BUMP), 1);
    EXPECT_EQ(store.options().size(), 33u);
}

TEST_F(StoreFileTest, AnotherVersionIsRewrittenAtOnce)
{
    GameOptions store;
    load(store, storeFile({{"OPTION_SHADOW", number(4, "old")}}, "3"));
    EXPECT_EQ(storedValue(store, OPTION_SHADOW), 4);
    GameOptions expected;
    expected.mergeOptions({{OPTION_SHADOW, 4}});
    XPrmOArchive text;
    int version = 0;
    text.serialize(version, "Version", nullptr);
    expected.serializeLibrary(text);
    EXPECT_EQ(readFile(storePath), text.buffer().view());
}

TEST_F(StoreFileTest, SameOrNoVersionLeavesTheFileAlone)
{
    for (const char* version : {static_cast<const char*>(nullptr), "0"}) {
        // Out-of-range values and a stale comment are not reasons to rewrite.
        const std::string text = storeFile({{"OPTION_SHADOW", number(2500, "old")}}, version);
        GameOptions store;
        load(store, text);
        EXPECT_EQ(storedValue(store, OPTION_SHADOW), 1000);
        EXPECT_EQ(readFile(storePath), text);
    }
}

TEST_F(StoreFileTest, MissingFileCreatesNothing)
{
    std::filesystem::remove_all("Scripts");
    GameOptions store;
    store.loadLibrary();
    EXPECT_FALSE(std::filesystem::exists("Scripts"));
    EXPECT_EQ(storedValue(store, OPTION_GAMMA), 250);
    EXPECT_TRUE(responder_.requests().empty());
}

TEST_F(StoreFileTest, AFileThatCannotBeReadIsReportedAndNotReplaced)
{
    namespace fs = std::filesystem;
    const struct {
        const char* what;
        int reason;
    } cases[] = {{"a file nobody may read", EACCES}, {"a folder", EISDIR}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(storePath);
        if (c.reason == EISDIR) {
            fs::create_directory(storePath);
        } else {
            writeFile(storePath, storeFile({{"OPTION_GAMMA", phase("0.75")}}));
            fs::permissions(storePath, fs::perms::none);
        }
        const std::string before = fs::is_regular_file(storePath) ? readFile(storePath) : "";
        testing_support::handOver("Scripts");
        EXPECT_EQ(testing_support::runUnprivileged([reason = c.reason]() -> std::string {
                      RecordingResponder responder{{MessageAnswer::ok}};
                      GameOptions store;
                      store.loadLibrary();
                      if (storedValue(store, OPTION_GAMMA) != 250)
                          return "the options are not the defaults";
                      if (store.saveLibrary())
                          return "the save replaced a file that could not be opened";
                      if (responder.requests().size() != 2)
                          return std::to_string(responder.requests().size()) + " reports instead of 2";
                      for (const platform::MessageBoxRequest& request : responder.requests())
                          if (request.text.find("Scripts\\Content\\GameOptions") == std::string::npos ||
                              request.text.find(systemReasonText(reason)) == std::string::npos)
                              return "a report names not the file and the reason: " + request.text;
                      return {};
                  }),
                  "");
        if (c.reason != EISDIR) {
            fs::permissions(storePath, fs::perms::owner_read);
            EXPECT_EQ(readFile(storePath), before);
        }
        EXPECT_EQ(fs::is_directory(storePath), c.reason == EISDIR);
    }
}

TEST(LibraryInstance, IsPublishedBeforeItLoads)
{
    ScratchDirectory scratch;
    std::filesystem::create_directories("Scripts/Content");
    writeFile(storePath, storeFile({{"OPTION_SHADOW", number(5, "")}}));
    GameOptions& store = GameOptions::instance();
    EXPECT_EQ(&GameOptions::instance(), &store);
    EXPECT_EQ(storedValue(store, OPTION_SHADOW), 5);
    EXPECT_STREQ(store.name(), "GameOptions");
    EXPECT_STREQ(store.fileName(), "Scripts\\Content\\GameOptions");
    EXPECT_EQ(store.version(), 0);

    // The main dialog's object shows the library's editor view.
    EditorGameOptions view;
    RecordingArchive tree({.output = false, .edit = true, .enumLabels = true});
    tree.values = {{"OPTION_SHADOW", "Circle"}};
    view.serialize(tree);
    EXPECT_EQ(storedValue(store, OPTION_SHADOW), 1);
}

}  // namespace
