#pragma once
// The text reader's character classes and its skipping of blanks and
// comments, shared by the tokenizer and the archive's fast paths.

#include <array>
#include <cstring>
#include <string_view>

namespace xprm {

enum CharacterClass : unsigned char { LETTER = 1, DIGIT = 2, BLANK = 4, NAME = 8, TAKES_EQUALS = 16 };

constexpr std::array<unsigned char, 256> characterClasses = [] {
    std::array<unsigned char, 256> table{};
    for (int c = 'A'; c <= 'Z'; ++c)
        table[c] = LETTER | NAME;
    for (int c = 'a'; c <= 'z'; ++c)
        table[c] = LETTER | NAME;
    for (int c = '0'; c <= '9'; ++c)
        table[c] = DIGIT | NAME;
    table['_'] = NAME;
    for (const char c : std::string_view(" \t\n\v\f\r"))
        table[static_cast<unsigned char>(c)] = BLANK;
    for (const char c : std::string_view("!%&*+-/<=>^|"))
        table[static_cast<unsigned char>(c)] = TAKES_EQUALS;
    return table;
}();

inline bool is(char c, CharacterClass characterClass)
{
    return characterClasses[static_cast<unsigned char>(c)] & characterClass;
}

// The end of the number token that starts at p: over name characters and
// '.', and over a sign after 'E' or 'e'.
inline const char* numberEnd(const char* p)
{
    const char* q = p + 1;
    for (;; ++q) {
        if (is(*q, NAME) || *q == '.')
            continue;
        if ((*q == '+' || *q == '-') && (q[-1] == 'E' || q[-1] == 'e'))
            continue;
        return q;
    }
}

// Skips blanks alone, as the number readers do.
inline const char* skipBlanksOnly(const char* p)
{
    while (is(*p, BLANK))
        ++p;
    return p;
}

// Skips the comments at p and the blanks and comments after them; an
// unclosed comment runs to the end of the text. Out of line: comments are rare.
const char* skipComments(const char* p);

// Skips blanks and comments.
inline const char* skipBlanks(const char* p)
{
    p = skipBlanksOnly(p);
    return p[0] == '/' && (p[1] == '/' || p[1] == '*') ? skipComments(p) : p;
}

}  // namespace xprm
