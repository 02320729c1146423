// The game's option catalogue as data: screen sizes, each option's section,
// kind, range and choices, and the default store.
#include "UserInterface/GameOptionPrm.h"

#include <string>

std::vector<ScreenSize> catalogueScreenSizes()
{
    return {{640, 480}, {800, 600}, {1024, 768}, {1152, 864}, {1280, 800}, {1280, 960}, {1280, 1024}, {1600, 1200}};
}

std::vector<GameOptionPrm> catalogueGameOptionPrms(const std::vector<ScreenSize>& screenSizes)
{
    const char* const yesNo = "Yes|No";
    const char* const english = "English";
    const char* const shadows = "Disable|Circle|Small 2x|Small 4x|Big 2x|Big 4x";
    const char* const quality = "Good|Medium|Low";
    const char* const smoothing = "Disable|Only Terrain|Full";

    std::string sizes;
    for (const auto& [width, height] : screenSizes) {
        if (!sizes.empty())
            sizes += '|';
        sizes += std::to_string(width) + "*" + std::to_string(height);
    }

    std::vector<GameOptionPrm> prms(GAME_OPTION_TYPE_COUNT);
    auto set = [&prms](UI_GameOptionTypes type, int section, int kind, float maxValue, std::string choiceList) {
        GameOptionPrm& prm = prms[type];
        prm.section = section;
        prm.kind = kind;
        prm.maxValue = maxValue;
        prm.choiceList = std::move(choiceList);
    };
    set(OPTION_LANGUAGE, 1, KIND_NUMBER, 0.f, english);
    set(OPTION_GAMMA, 2, KIND_REAL, 2.5f, "");
    set(OPTION_FULL_SCREEN, 3, KIND_FLAG, 1.f, yesNo);
    set(OPTION_DEBUG_WINDOW, 0, KIND_FLAG, 1.f, yesNo);
    set(OPTION_SCREEN_SIZE, 3, KIND_NUMBER, static_cast<float>(screenSizes.size()) - 1.f, sizes);
    set(OPTION_MAP_LEVEL_LOD, 2, KIND_REAL, 100.f, "");
    set(OPTION_SHADOW, 2, KIND_NUMBER, 5.f, shadows);
    set(OPTION_TILEMAP_DETAIL, 2, KIND_FLAG, 1.f, yesNo);
    set(OPTION_TEXTURE_DETAIL_LEVEL, 2, KIND_NUMBER, 2.f, quality);
    set(OPTION_TILEMAP_TYPE_NORMAL, 2, KIND_FLAG, 1.f, yesNo);
    set(OPTION_REFLECTION, 2, KIND_FLAG, 1.f, yesNo);
    set(OPTION_PARTICLE_RATE, 2, KIND_REAL, 1.f, yesNo);
    set(OPTION_BUMP, 2, KIND_FLAG, 1.f, yesNo);
    set(OPTION_FOG_OF_WAR, 0, KIND_FLAG, 1.f, yesNo);
    set(OPTION_ANTIALIAS, 3, KIND_REAL, 1.f, yesNo);
    set(OPTION_ANISOTROPY, 2, KIND_REAL, 1.f, yesNo);
    set(OPTION_SILHOUETTE, 2, KIND_FLAG, 1.f, yesNo);
    set(OPTION_SOFT_SMOKE, 2, KIND_NUMBER, 2.f, smoothing);
    set(OPTION_BLOOM, 2, KIND_FLAG, 1.f, yesNo);
    set(OPTION_GRASSDENSITY, 2, KIND_REAL, 1.f, yesNo);
    set(OPTION_CAMERA_RESTRICTION, 5, KIND_FLAG, 1.f, yesNo);
    set(OPTION_CAMERA_UNIT_FOLLOW, 5, KIND_FLAG, 1.f, yesNo);
    set(OPTION_CAMERA_UNIT_DOWN_FOLLOW, 5, KIND_FLAG, 1.f, yesNo);
    set(OPTION_CAMERA_UNIT_ROTATE, 5, KIND_FLAG, 1.f, yesNo);
    set(OPTION_CAMERA_ZOOM_TO_CURSOR, 5, KIND_FLAG, 1.f, yesNo);
    set(OPTION_SOUND_ENABLE, 4, KIND_FLAG, 1.f, yesNo);
    set(OPTION_SOUND_VOLUME, 4, KIND_REAL, 1.f, yesNo);
    set(OPTION_MUSIC_ENABLE, 4, KIND_FLAG, 1.f, yesNo);
    set(OPTION_MUSIC_VOLUME, 4, KIND_REAL, 1.f, yesNo);
    set(OPTION_VOICE_ENABLE, 4, KIND_FLAG, 1.f, yesNo);
    set(OPTION_VOICE_VOLUME, 4, KIND_REAL, 1.f, yesNo);
    set(OPTION_SHOW_HINTS, 1, KIND_FLAG, 1.f, yesNo);
    set(OPTION_SHOW_MESSAGES, 1, KIND_FLAG, 1.f, yesNo);
    // OPTION_GRASS, OPTION_PRESET_LIST, OPTION_APPLY and OPTION_CANCEL keep the default record.
    return prms;
}

std::vector<std::pair<UI_GameOptionTypes, int>> catalogueDefaultOptions()
{
    return {
        {OPTION_LANGUAGE, 0},
        {OPTION_FULL_SCREEN, 1},
        {OPTION_SCREEN_SIZE, 2},
        {OPTION_CAMERA_RESTRICTION, 0},
        {OPTION_CAMERA_ZOOM_TO_CURSOR, 1},
        {OPTION_CAMERA_UNIT_DOWN_FOLLOW, 1},
        {OPTION_CAMERA_UNIT_ROTATE, 1},
        {OPTION_CAMERA_UNIT_FOLLOW, 0},
        {OPTION_GAMMA, 250},
        {OPTION_MAP_LEVEL_LOD, 500},
        {OPTION_SHADOW, 2},
        {OPTION_TILEMAP_DETAIL, 0},
        {OPTION_TEXTURE_DETAIL_LEVEL, 1},
        {OPTION_TILEMAP_TYPE_NORMAL, 0},
        {OPTION_REFLECTION, 0},
        {OPTION_PARTICLE_RATE, 800},
        {OPTION_BUMP, 0},
        {OPTION_FOG_OF_WAR, 0},
        {OPTION_ANTIALIAS, 0},
        {OPTION_ANISOTROPY, 0},
        {OPTION_SILHOUETTE, 0},
        {OPTION_SOFT_SMOKE, 0},
        {OPTION_BLOOM, 1},
        {OPTION_GRASSDENSITY, 1000},
        {OPTION_SOUND_ENABLE, 0},
        {OPTION_SOUND_VOLUME, 1000},
        {OPTION_MUSIC_ENABLE, 0},
        {OPTION_MUSIC_VOLUME, 1000},
        {OPTION_VOICE_ENABLE, 0},
        {OPTION_VOICE_VOLUME, 1000},
        {OPTION_SHOW_HINTS, 0},
        {OPTION_SHOW_MESSAGES, 0},
        {OPTION_DEBUG_WINDOW, 0},
    };
}
