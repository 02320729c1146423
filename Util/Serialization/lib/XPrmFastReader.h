#pragma once
// The text reader's fast path: the pieces of the writer's own layout, taken
// from the text without tokenizing.
//
// Why it exists: almost every file the reader sees was made by the writer,
// so the next field is almost always the line the writer wrote for it. The
// plain reader tokenizes each key, compares it, writes a zero byte after
// every token (which copies a text read in place) and reads numbers byte by
// byte; this path recognises the writer's line as a whole, compares the key
// where it stands, reads short numbers from a word of digits and touches no
// byte of the text.
//
// What it assumes, and the plain reader does not:
// - The writer's layout: a line break "\r\n", one tab per open item below
//   the root, the key, " = " and the value; an element's line has no key.
//   Any other layout is left to the plain reader.
// - The text ends in a zero byte at textEnd. Reads of a word or a block of
//   sixteen bytes are made only where that many bytes are left before it.
// - A little-endian machine for the word reads; elsewhere the helpers fall
//   back to byte loops.
//
// Every function either recognises the whole piece it is asked for and
// returns where it ends, or returns null and the archive reads the piece the
// plain way from where it was. None of them moves the reader or reports.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class XPrmFastReader {
public:
    // The text the reader reads: size bytes and a zero after them.
    void setText(const char* text, std::size_t size);
    // The writer's tabs before the lines of the innermost open item.
    void setIndent(std::size_t tabs);

    // p moved past the writer's line break and the indentation after it,
    // when they are there; blanks and comments after that are not skipped.
    const char* afterLineBreak(const char* p) const;
    // Where the value of the field name starts when the writer's line for it
    // begins at p: line break, indentation, the key and " = ".
    const char* valueOfLine(const char* p, const char* name) const;

    // A decimal of at most nine digits without a base prefix, after blanks:
    // every integer reading reads it alike.
    const char* readInteger(const char* p, long long& value) const;
    // A decimal of at most seven whole digits and four after the point,
    // without an exponent, after blanks: summed as the decimal reader sums it.
    const char* readDecimal(const char* p, double& value) const;

    template <class Integer>
    const char* readNumber(const char* p, Integer& value) const
    {
        long long number;
        const char* end = readInteger(p, number);
        if (end)
            value = static_cast<Integer>(number);
        return end;
    }
    const char* readNumber(const char* p, double& value) const { return readDecimal(p, value); }
    const char* readNumber(const char* p, float& value) const
    {
        double number;
        const char* end = readDecimal(p, number);
        if (end)
            value = static_cast<float>(number);
        return end;
    }

    // The identifier of the '|'-joined list that is the name token at word:
    // its position in the list, with end set after it, or -1. The entries of
    // the last list asked for are kept, as the values of a file mostly come
    // from one enumeration at a time.
    int identifierAt(const char* word, const std::string& list, const char*& end);

private:
    const char* textEnd_ = nullptr;
    std::size_t indent_ = 0;        // at most eight tabs are looked for
    std::uint64_t indentTabs_ = 0;  // the bytes of those tabs in a word of text
    std::string identifierList_;
    std::vector<std::string_view> identifiers_;  // into identifierList_; empty for an entry that is not a name
};
