#pragma once
// The program's string resources.

#include <string>

// The string of that identifier, empty when there is none.
std::string loadResourceString(int id);
