#pragma once
// The catalogue of option types: how each type's stored int is read, its
// range, its choices, its section and its default.

#include "UserInterface/UI_GameOptionTypes.h"

#include <string>
#include <utility>
#include <vector>

// How a stored value is read.
enum GameOptionKind : int {
    KIND_REAL = 0,    // thousandths of the range, 0 to 1000
    KIND_FLAG = 1,    // position in "Yes|No": 0 is yes
    KIND_NUMBER = 2,  // position in the choice list
};

struct GameOptionPrm {
    // 2 and 3: graphics, 4: sound; the language stands alone; 0, 1 and 5 are not shown.
    int section = 0;
    int kind = KIND_FLAG;
    float minValue = 0.f;
    float maxValue = 1.f;
    std::string choiceList = "Yes|No";
};

// Width and height.
using ScreenSize = std::pair<int, int>;

// The screen sizes the game offers, in the order of the choice list.
std::vector<ScreenSize> catalogueScreenSizes();

// One record per option type, indexed by the type.
std::vector<GameOptionPrm> catalogueGameOptionPrms(const std::vector<ScreenSize>& screenSizes);

// The stored options a store starts with, in the order they are written and shown.
std::vector<std::pair<UI_GameOptionTypes, int>> catalogueDefaultOptions();
