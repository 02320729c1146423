#pragma once
// The number texts of the parameter files: the floating-point text with a
// given number of significant digits, and the decimal reader.

#include <cstddef>

namespace xbuffer {

// Writes value with digits significant digits into out (at least 64 bytes)
// and returns the text's length. Exponent form ("1.23457e+006") when the
// decimal exponent after rounding is below -1 or at least digits, positional
// otherwise; trailing zeros after the decimal point are removed, the point
// stays ("1.", "0.5").
int formatSignificant(double value, int digits, char* out);
// The same text by the general way alone, which formatSignificant's
// shortcut for common values must always agree with.
int formatSignificantGeneral(double value, int digits, char* out);

// Reads a decimal number from text[0..length): blanks, an optional '-',
// digits, optionally '.' and digits, optionally 'D', 'E', 'd' or 'e' with an
// optional sign and digits. Sets used to the characters taken (0 when there
// is no number).
double readDecimal(const char* text, std::size_t length, std::size_t& used);
// readDecimal for a text that a zero byte ends, without a length to check.
double readTerminatedDecimal(const char* text, std::size_t& used);

}  // namespace xbuffer
