#pragma once
// The main dialog's options as JSON, for scripts that would rather parse
// than split lines: each option's name, kind and value, and the choices or
// the range it allows.
//
//   {
//     "options": [
//       {"name": "shadow", "kind": "choice", "value": "Small 2x", "position": 2, "choices": ["Disable", ...]},
//       {"name": "full_screen", "kind": "flag", "value": false},
//       {"name": "gamma", "kind": "real", "value": 0.25, "minimum": 0, "maximum": 1, "step": 0.001}
//     ]
//   }

#include "UserInterface/UI_GameOptionTypes.h"

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

class GameOptions;

// text as a JSON string: quoted and escaped, in UTF-8. A text that is no
// UTF-8 is read in the current code page, as the game's files are.
std::string jsonString(std::string_view text);

void writeOptionsJson(std::ostream& out, const GameOptions& options, const std::vector<UI_GameOptionTypes>& types);
