// Tests of the editor views of the options: the main dialog's groups, the
// library view with presets, and reading edits back.
#include "UserInterface/UI_GameOptions.h"

#include "tests/TestSupport.h"
#include "tests/gameoptions/LabelArchive.h"
#include "tests/serialization/RecordingArchive.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using testing_support::LabelArchive;
using testing_support::LabelRecord;
using testing_support::RecordingArchive;
using testing_support::ScratchDirectory;

// (operation, key, label) of the records, one line each.
std::vector<std::string> lines(const std::vector<LabelRecord>& records)
{
    std::vector<std::string> result;
    for (const LabelRecord& record : records)
        result.push_back(record.operation + " " + record.name + " / " + record.nameAlt);
    return result;
}

// The single-field row of an option in the editor: named after its type, labelled with its label.
std::string row(UI_GameOptionTypes type)
{
    const EnumDescriptor& types = getEnumDescriptor<UI_GameOptionTypes>();
    const int kind = GameOptions().gameOptionPrms()[type].kind;
    const char* operation = kind == KIND_REAL ? "number" : kind == KIND_FLAG ? "bool" : "combo";
    return std::string(operation) + " " + types.identifier(type) + " / " + types.label(type);
}

TEST(EditorView, LanguageThenGraphicsThenSound)
{
    GameOptions store;
    LabelArchive ar;
    store.editorSerialize(ar);

    std::vector<std::string> expected{row(OPTION_LANGUAGE), "openGroup  / Графические настройки"_cp1251};
    for (UI_GameOptionTypes type :
         {OPTION_FULL_SCREEN, OPTION_SCREEN_SIZE, OPTION_GAMMA, OPTION_MAP_LEVEL_LOD, OPTION_SHADOW,
          OPTION_TILEMAP_DETAIL, OPTION_TEXTURE_DETAIL_LEVEL, OPTION_TILEMAP_TYPE_NORMAL, OPTION_REFLECTION,
          OPTION_PARTICLE_RATE, OPTION_BUMP, OPTION_ANTIALIAS, OPTION_ANISOTROPY, OPTION_SILHOUETTE,
          OPTION_SOFT_SMOKE, OPTION_BLOOM, OPTION_GRASSDENSITY})
        expected.push_back(row(type));
    expected.push_back("closeGroup  / ");
    expected.push_back("openGroup  / Звуковые настройки"_cp1251);
    for (UI_GameOptionTypes type : {OPTION_SOUND_ENABLE, OPTION_SOUND_VOLUME, OPTION_MUSIC_ENABLE,
                                    OPTION_MUSIC_VOLUME, OPTION_VOICE_ENABLE, OPTION_VOICE_VOLUME})
        expected.push_back(row(type));
    expected.push_back("closeGroup  / ");
    EXPECT_EQ(lines(ar.records()), expected);

    // Values as the rows show them: a choice among its list, a phase, yes/no.
    EXPECT_EQ(ar.records()[0].value, "English of English");
    EXPECT_EQ(ar.records()[6].value, "Small 2x of Disable|Circle|Small 2x|Small 4x|Big 2x|Big 4x");
    EXPECT_EQ(std::stof(ar.records()[4].value), 0.25f);
    EXPECT_EQ(ar.records()[2].value, "false");
}

TEST(EditorView, LibraryShowsEveryOptionThenTypedPresets)
{
    GameOptions store;
    store.presets = {{"Fast", {{OPTION_SHADOW, 4}}}};
    LabelArchive ar;
    store.serializeLibrary(ar);
    const std::vector<std::string> all = lines(ar.records());

    ASSERT_GE(all.size(), 35u);
    EXPECT_EQ(all[0], "openBlock GameOptions / Библиотека"_cp1251);
    for (std::size_t i = 0; i < store.options().size(); ++i)
        EXPECT_EQ(all[1 + i], row(store.options()[i].type));
    const std::vector<std::string> presets(all.begin() + 34, all.end());
    // Assigned, not initialised: Clang 14 crashes on a declaration that builds strings from such literals.
    std::vector<std::string> expected;
    expected = {
        "openContainer presets / Пресеты"_cp1251,
        "default openBlock default / [+]",
        "default string name / Название пресета"_cp1251,
        "default openContainer preset / значения"_cp1251,
        "default default openBlock default / [+]",
        "default default enum type / &Параметр"_cp1251,
        "default default bool flag / Значение"_cp1251,
        "default default closeBlock default / ",
        "default closeContainer preset / ",
        "default closeBlock default / ",
        "openBlock @ / @",
        "string name / Название пресета"_cp1251,
        "openContainer preset / значения"_cp1251,
        "default openBlock default / [+]",
        "default enum type / &Параметр"_cp1251,
        "default bool flag / Значение"_cp1251,
        "default closeBlock default / ",
        "openBlock @ / @",
        "enum type / &Параметр"_cp1251,
        "combo number / Значение"_cp1251,
        "closeBlock @ / ",
        "closeContainer preset / ",
        "closeBlock @ / ",
        "closeContainer presets / ",
        "closeBlock GameOptions / ",
    };
    EXPECT_EQ(presets, expected);
    // Enumerations show their labels in the editor.
    EXPECT_EQ(ar.records()[34 + 18].value, "тени"_cp1251);
    EXPECT_EQ(ar.records()[34 + 19].value, "Big 2x of Disable|Circle|Small 2x|Small 4x|Big 2x|Big 4x");
}

TEST(EditorView, ReadingTheTreeBackStoresEditsAndKeepsTheRest)
{
    ScratchDirectory scratch;
    GameOptions store;
    store.mergeOptions({{OPTION_TEXTURE_DETAIL_LEVEL, 7}});
    const std::vector<GameOptions::Option> before = store.options();

    RecordingArchive tree({.output = false, .edit = true, .enumLabels = true});
    tree.values = {{"OPTION_GAMMA", "0.251"}, {"OPTION_SOUND_ENABLE", "0"}, {"OPTION_SHADOW", "Big 2x"}};
    store.editorSerialize(tree);

    for (std::size_t i = 0; i < before.size(); ++i) {
        const GameOptions::Option& option = store.options()[i];
        const int expected = option.type == OPTION_GAMMA          ? 251
                             : option.type == OPTION_SOUND_ENABLE ? 1
                             : option.type == OPTION_SHADOW       ? 4
                                                                  : before[i].value;
        EXPECT_EQ(option.value, expected) << option.type;
    }
    // A position outside its list stays as the game wrote it: saved, and loaded again.
    EXPECT_EQ(store.optionValue(OPTION_TEXTURE_DETAIL_LEVEL), 2.f);
    std::filesystem::create_directories("Scripts/Content");
    store.saveLibrary();
    EXPECT_NE(testing_support::readFile("Scripts/Content/GameOptions").find("number = 7;"), std::string::npos);
    GameOptions loaded;
    loaded.loadLibrary();
    EXPECT_EQ(loaded.options()[12].type, OPTION_TEXTURE_DETAIL_LEVEL);
    EXPECT_EQ(loaded.options()[12].value, 7);
}

}  // namespace
