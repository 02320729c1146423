#pragma once
// The text format's characters: their classes, the ends of name and number
// tokens, the skipping of blanks and comments, the escapes of quoted texts
// and the one rule of a quoted text. Shared by the tokenizer, the reader, its
// fast path and the writer; every loop here goes a byte at a time (the word
// and SSE2 scans of the fast paths are in XPrmWordScans.h).

#include <array>
#include <string>
#include <string_view>

namespace xprm {

// FORBIDDEN: the bytes the writer never writes outside a quoted text, the
// control bytes other than TAB, LF and CR (VT and FF among them, which are
// therefore no blanks). Outside a quoted text the reader takes one for a
// syntax error, all but the zero that ends the text: a file that a crash
// left full of zeros is not an empty text. DEL (127) is not
// forbidden, as a key may hold it; bytes 128 to 255 belong to no class.
enum CharacterClass : unsigned char { LETTER = 1, DIGIT = 2, BLANK = 4, NAME = 8, TAKES_EQUALS = 16, FORBIDDEN = 32 };

constexpr std::array<unsigned char, 256> characterClasses = [] {
    std::array<unsigned char, 256> table{};
    for (int c = 'A'; c <= 'Z'; ++c)
        table[c] = LETTER | NAME;
    for (int c = 'a'; c <= 'z'; ++c)
        table[c] = LETTER | NAME;
    for (int c = '0'; c <= '9'; ++c)
        table[c] = DIGIT | NAME;
    table['_'] = NAME;
    for (int c = 0; c < ' '; ++c)
        table[c] = FORBIDDEN;
    for (const char c : std::string_view(" \t\n\r"))
        table[static_cast<unsigned char>(c)] = BLANK;
    for (const char c : std::string_view("!%&*+-/<=>^|"))
        table[static_cast<unsigned char>(c)] = TAKES_EQUALS;
    return table;
}();

inline bool is(char c, CharacterClass characterClass)
{
    return characterClasses[static_cast<unsigned char>(c)] & characterClass;
}

// Where the name token at p ends; p itself when no name starts there.
inline const char* nameEnd(const char* p)
{
    if (!is(*p, LETTER) && *p != '_')
        return p;
    while (is(*++p, NAME)) {
    }
    return p;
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
// unclosed comment runs to the end of the text. A forbidden byte ends a
// comment: the result is at it, for the reader to report. Out of line:
// comments are rare.
const char* skipComments(const char* p);

// Skips blanks and comments.
inline const char* skipBlanks(const char* p)
{
    p = skipBlanksOnly(p);
    return p[0] == '/' && (p[1] == '/' || p[1] == '*') ? skipComments(p) : p;
}

// The bytes a key may not hold: the punctuation the game's scripts give
// meaning to, and everything above 127. The writer ends the program on one.
inline constexpr std::array<bool, 256> forbiddenKeyBytes = [] {
    std::array<bool, 256> table{};
    for (const char c : std::string_view(".,!#$%^&*()/\\<>"))
        table[static_cast<unsigned char>(c)] = true;
    for (int byte = 128; byte < 256; ++byte)
        table[byte] = true;
    return table;
}();

// The escapes of quoted texts: a backslash and the letter stand for the byte.
struct Escape {
    char byte;
    char letter;
};
inline constexpr Escape escapeList[] = {{'"', '"'}, {'\\', '\\'}, {'\a', 'a'}, {'\n', 'n'},
                                        {'\r', 'r'}, {'\t', 't'},   {'\v', 'v'}};

// The letter a byte is escaped with; 0 for a byte written as it is.
inline constexpr std::array<char, 256> escapeLetters = [] {
    std::array<char, 256> table{};
    for (const Escape& escape : escapeList)
        table[static_cast<unsigned char>(escape.byte)] = escape.letter;
    return table;
}();

// The byte an escape's letter stands for; 0 for a letter no escape has.
inline constexpr std::array<char, 256> escapedBytes = [] {
    std::array<char, 256> table{};
    for (const Escape& escape : escapeList)
        table[static_cast<unsigned char>(escape.letter)] = escape.byte;
    return table;
}();

// A quoted text: from its opening quote to the next quote that no backslash
// escapes. A backslash and the byte after it are one escape, whatever that
// byte is, so "C:\\Games\\" and "a\";" end where the writer ended them.
// The one exception is the text's end: a quote escaped just before it still
// closes the text, and its backslash stays a byte. A zero byte, the text's
// end among them, leaves the quoted text unclosed.
struct QuotedText {
    const char* end;     // past the closing quote, or at the zero that ends the text
    bool closed;
    const char* unknownEscape;  // the first escape that stands for no byte (read as a zero), or null
};

// Reads the quoted text at quote, its escapes undone, into out (when out is
// not null).
inline QuotedText readQuoted(const char* quote, std::string* out)
{
    if (out)
        out->clear();
    const char* unknownEscape = nullptr;
    for (const char* run = quote + 1;;) {
        const char* stop = run;
        while (*stop && *stop != '"' && *stop != '\\')
            ++stop;
        if (out)
            out->append(run, static_cast<std::size_t>(stop - run));
        if (*stop == '"')
            return {stop + 1, true, unknownEscape};
        if (!*stop || !stop[1])
            return {stop + (*stop != 0), false, unknownEscape};
        if (stop[1] == '"' && !stop[2]) {
            if (out)
                out->push_back('\\');
            return {stop + 2, true, unknownEscape};
        }
        const char byte = escapedBytes[static_cast<unsigned char>(stop[1])];
        if (!byte && !unknownEscape)
            unknownEscape = stop;
        if (out)
            out->push_back(byte);
        run = stop + 2;
    }
}

}  // namespace xprm
