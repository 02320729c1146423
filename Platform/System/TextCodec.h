#pragma once
// Texts are bytes of a Windows code page, as in the game's files. Only the
// window layer converts them, for showing and for reading what was typed.

#include <string>
#include <string_view>

namespace platform {

// The code page of the current language; 1251 until a language says otherwise.
unsigned currentCodePage();
void setCurrentCodePage(unsigned codePage);

// Bytes of the code page to UTF-8 and back. Characters the target cannot
// hold become '?'.
std::string decodeToUtf8(std::string_view bytes, unsigned codePage);
std::string encodeFromUtf8(std::string_view utf8, unsigned codePage);

}  // namespace platform
