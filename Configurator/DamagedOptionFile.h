#pragma once
// The question about an option file that holds a syntax error: set it aside
// and start from the default options, or end the program.

#include <span>

struct XPrmSyntaxError;

// Shows the file and line of the error in the catalogue's default language
// and asks; true for Yes (the default button).
bool askToSetDamagedFileAside(const XPrmSyntaxError& error);

// Every Russian source text of the question, for the translations.
std::span<const char* const> damagedFileSourceTexts();
