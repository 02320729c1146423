// Tests of the option catalogue: types, records, the default store, values by
// kind and the preset list.
#include "UserInterface/UI_GameOptions.h"

#include "tests/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using platform::MessageAnswer;
using testing_support::RecordingResponder;

TEST(Catalogue, TypesAreRegisteredInTheirListOrder)
{
    const EnumDescriptor& types = getEnumDescriptor<UI_GameOptionTypes>();
    const std::vector<std::string>& identifiers = types.identifiers();
    ASSERT_EQ(identifiers.size(), 37u);
    EXPECT_EQ(identifiers[0], "OPTION_LANGUAGE");
    EXPECT_EQ(identifiers[6], "OPTION_TILEMAP_DETAIL");
    EXPECT_EQ(identifiers[8], "OPTION_SHADOW");
    EXPECT_EQ(identifiers[33], "OPTION_CANCEL");
    EXPECT_EQ(identifiers[34], "OPTION_BLOOM");
    EXPECT_EQ(identifiers.back(), "OPTION_GRASSDENSITY");
    EXPECT_EQ(types.valueByIdentifier("OPTION_SHADOW"), OPTION_SHADOW);
    EXPECT_STREQ(types.label(OPTION_SHADOW), "тени"_cp1251);
    EXPECT_STREQ(types.label(OPTION_PARTICLE_RATE), "Интенсивность частиц"_cp1251);
}

TEST(Catalogue, RecordsAsTabled)
{
    const GameOptions store;
    const std::vector<GameOptionPrm>& prms = store.gameOptionPrms();
    ASSERT_EQ(prms.size(), 37u);
    const struct {
        UI_GameOptionTypes type;
        int section;
        int kind;
        float maxValue;
        const char* choiceList;
    } rows[] = {
        {OPTION_LANGUAGE, 1, KIND_NUMBER, 0.f, "English"},
        {OPTION_GAMMA, 2, KIND_REAL, 2.5f, ""},
        {OPTION_SCREEN_SIZE, 3, KIND_NUMBER, 7.f,
         "640*480|800*600|1024*768|1152*864|1280*800|1280*960|1280*1024|1600*1200"},
        {OPTION_MAP_LEVEL_LOD, 2, KIND_REAL, 100.f, ""},
        {OPTION_SHADOW, 2, KIND_NUMBER, 5.f, "Disable|Circle|Small 2x|Small 4x|Big 2x|Big 4x"},
        {OPTION_TEXTURE_DETAIL_LEVEL, 2, KIND_NUMBER, 2.f, "Good|Medium|Low"},
        {OPTION_PARTICLE_RATE, 2, KIND_REAL, 1.f, "Yes|No"},
        {OPTION_ANTIALIAS, 3, KIND_REAL, 1.f, "Yes|No"},
        {OPTION_SOFT_SMOKE, 2, KIND_NUMBER, 2.f, "Disable|Only Terrain|Full"},
        {OPTION_CAMERA_UNIT_FOLLOW, 5, KIND_FLAG, 1.f, "Yes|No"},
        {OPTION_SOUND_VOLUME, 4, KIND_REAL, 1.f, "Yes|No"},
        {OPTION_SHOW_MESSAGES, 1, KIND_FLAG, 1.f, "Yes|No"},
        {OPTION_DEBUG_WINDOW, 0, KIND_FLAG, 1.f, "Yes|No"},
        {OPTION_GRASS, 0, KIND_FLAG, 1.f, "Yes|No"},
        {OPTION_CANCEL, 0, KIND_FLAG, 1.f, "Yes|No"},
    };
    for (const auto& row : rows) {
        const GameOptionPrm& prm = prms[row.type];
        EXPECT_EQ(prm.section, row.section) << row.type;
        EXPECT_EQ(prm.kind, row.kind) << row.type;
        EXPECT_EQ(prm.minValue, 0.f) << row.type;
        EXPECT_EQ(prm.maxValue, row.maxValue) << row.type;
        EXPECT_EQ(prm.choiceList, row.choiceList) << row.type;
    }
    EXPECT_EQ(store.screenSizes().size(), 8u);
}

TEST(Catalogue, DefaultStoreHoldsThe33StoredTypesInOrder)
{
    const GameOptions store;
    const UI_GameOptionTypes order[] = {
        OPTION_LANGUAGE, OPTION_FULL_SCREEN, OPTION_SCREEN_SIZE, OPTION_CAMERA_RESTRICTION,
        OPTION_CAMERA_ZOOM_TO_CURSOR, OPTION_CAMERA_UNIT_DOWN_FOLLOW, OPTION_CAMERA_UNIT_ROTATE,
        OPTION_CAMERA_UNIT_FOLLOW, OPTION_GAMMA, OPTION_MAP_LEVEL_LOD, OPTION_SHADOW, OPTION_TILEMAP_DETAIL,
        OPTION_TEXTURE_DETAIL_LEVEL, OPTION_TILEMAP_TYPE_NORMAL, OPTION_REFLECTION, OPTION_PARTICLE_RATE,
        OPTION_BUMP, OPTION_FOG_OF_WAR, OPTION_ANTIALIAS, OPTION_ANISOTROPY, OPTION_SILHOUETTE,
        OPTION_SOFT_SMOKE, OPTION_BLOOM, OPTION_GRASSDENSITY, OPTION_SOUND_ENABLE, OPTION_SOUND_VOLUME,
        OPTION_MUSIC_ENABLE, OPTION_MUSIC_VOLUME, OPTION_VOICE_ENABLE, OPTION_VOICE_VOLUME, OPTION_SHOW_HINTS,
        OPTION_SHOW_MESSAGES, OPTION_DEBUG_WINDOW};
    ASSERT_EQ(store.options().size(), std::size(order));
    for (std::size_t i = 0; i < std::size(order); ++i)
        EXPECT_EQ(store.options()[i].type, order[i]) << i;
    EXPECT_TRUE(store.presets.empty());
}

TEST(Catalogue, ValuesReadThroughTheirKind)
{
    GameOptions store;
    const struct {
        UI_GameOptionTypes type;
        float expected;
    } defaults[] = {
        {OPTION_GAMMA, 0.625f},       {OPTION_MAP_LEVEL_LOD, 50.f}, {OPTION_PARTICLE_RATE, 0.8f},
        {OPTION_SOUND_VOLUME, 1.f},   {OPTION_SCREEN_SIZE, 2.f},    {OPTION_FULL_SCREEN, 1.f},
        {OPTION_DEBUG_WINDOW, 0.f},   {OPTION_LANGUAGE, 0.f},
    };
    for (const auto& row : defaults)
        EXPECT_FLOAT_EQ(store.optionValue(row.type), row.expected) << row.type;

    // Out of range: a real reads its range's ends, a number its last choice; the language stays 0.
    store.mergeOptions({{OPTION_GAMMA, 1000}, {OPTION_TEXTURE_DETAIL_LEVEL, 5}, {OPTION_LANGUAGE, 3}});
    EXPECT_FLOAT_EQ(store.optionValue(OPTION_GAMMA), 2.5f);
    EXPECT_FLOAT_EQ(store.optionValue(OPTION_TEXTURE_DETAIL_LEVEL), 2.f);
    EXPECT_FLOAT_EQ(store.optionValue(OPTION_LANGUAGE), 0.f);
}

TEST(Catalogue, TypesWithoutValueReadZeroWithAReport)
{
    RecordingResponder responder({MessageAnswer::retry});
    const GameOptions store;
    EXPECT_EQ(store.optionValue(OPTION_GRASS), 0.f);
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_NE(responder.requests()[0].text.find("отсутствует значение для параметра игры"_cp1251), std::string::npos);
    EXPECT_NE(responder.requests()[0].text.find("UserInterface/UI_GameOptionsSerialization"), std::string::npos);

    EXPECT_EQ(store.optionValue(static_cast<UI_GameOptionTypes>(40)), 0.f);
    ASSERT_EQ(responder.requests().size(), 3u);
    EXPECT_NE(responder.requests()[1].text.find("type >= 0 && type < gameOptionPrms_.size()"), std::string::npos);
}

TEST(Catalogue, PresetListChoices)
{
    GameOptions store;
    EXPECT_STREQ(store.optionChoices(OPTION_LANGUAGE), "English");
    EXPECT_STREQ(store.optionChoices(OPTION_PRESET_LIST), "custom");
    store.presets = {{"A", {}}, {"B", {}}};
    EXPECT_STREQ(store.optionChoices(OPTION_PRESET_LIST), "A|B|custom");
    store.presets = {{std::string(300, 'x'), {}}, {std::string(300, 'y'), {}}};
    const std::string cut = store.optionChoices(OPTION_PRESET_LIST);
    EXPECT_EQ(cut, (std::string(300, 'x') + "|" + std::string(210, 'y')));
}

}  // namespace
