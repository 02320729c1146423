#pragma once
// The number texts of the edit tree. A number reads back from the text it
// shows as the same value, so a commit leaves the numbers nobody touched as
// they were; and a text that holds no number is told apart from 0.

#include <string>

// The text of a number in the tree: integers in decimal; floating point with
// six significant digits where they give the value back, as the editor has
// always shown them (0.25, 1024, 1e-05), else the shortest text that does
// (1234567, 0.123456789).
std::string editNumberText(long long value);
std::string editNumberText(unsigned long long value);
std::string editNumberText(float value);
std::string editNumberText(double value);

// Reads the number at the start of text, after blanks, as XBuffer reads it:
// integers take their base from a prefix (0x, 0), floating point may have an
// exponent, and what follows the number is ignored ("12abc" is 12). Floating
// point is rounded correctly, and a decimal comma counts as a point ("0,3" is
// 0.3), so every text editNumberText made reads back
// exactly. False, value untouched, when text holds no number ("abc", "nan").
// Made for the number types of the archives, char to unsigned long, float and double.
template <class Number>
bool readEditNumber(const std::string& text, Number& value);

// False when typeName is a number type (as the archives name it) and text
// holds no number of it; true otherwise.
bool editTextHoldsNumber(const char* typeName, const std::string& text);
