#pragma once
// The text writer's fast path: a whole line written at once into the text's
// spare capacity. XPrmOArchive::write offers it every line first
// (lib/XPrmOArchive.cpp); a line it does not write, the plain writer appends
// piece by piece. Both write the same bytes, and the text grows at the same
// lengths: this path never grows it.
//
// Why it exists: a content library is millions of short lines. Appended
// piece by piece, every piece checks the capacity and every byte of a key
// and of a quoted text is looked at on its own. Here the capacity is checked
// once for the longest line of its kind, the key is checked as it is copied
// with its " = ", up to eight tabs go as one word, a number is formatted where
// it goes, and a quoted text is copied eight bytes at a time up to the next
// byte that needs an escape.
//
// What it assumes, and the plain writer does not:
// - Capacity to spare for the longest line of its kind and a word more:
//   words are written past what a line needs, and the text ends where the
//   line does, so the next line writes over them.
// - At most eight tabs of indentation, and keys shorter than 64 bytes;
//   deeper lines and longer keys are the plain writer's.
// - A little-endian machine, so that the first byte of a word of text is its
//   lowest.

#include "Util/Serialization/XPrmArchive.h"
#include "Util/Serialization/lib/XPrmCharacters.h"
#include "Util/Serialization/lib/XPrmWordScans.h"
#include "Xbuffer/NumberText.h"

#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace xprm {

static_assert(std::endian::native == std::endian::little);

class FastWriter {
public:
    // Where a line goes: the end of the text and the capacity after it (less
    // the closing zero), the writer's depth, and whether the line is an
    // element of a container.
    struct Place {
        char* at;
        std::size_t spare;
        std::size_t depth;
        bool inContainer;
    };

    // Each writes its line at place and returns where it ends; null, with
    // nothing the text keeps, for a line it does not write.
    static char* write(const Place& place, const char* name, const XPrmOArchive::Word& word);
    static char* write(const Place& place, const char* name, const XPrmOArchive::Quoted& quoted);
    static char* write(const Place& place, const char* name, const XPrmOArchive::SignedNumber& number);
    static char* write(const Place& place, const char* name, const XPrmOArchive::UnsignedNumber& number);
    static char* write(const Place& place, const char* name, const XPrmOArchive::RealNumber& number);
    static char* write(const Place& place, const char* name, const XPrmOArchive::BlockStart&);
    static char* write(const Place& place, const char* name, const XPrmOArchive::ContainerStart& container);
    static char* write(const Place& place, const char*, const XPrmOArchive::ItemEnd&);

private:
    using KeyRule = XPrmOArchive::KeyRule;
    static constexpr std::size_t wordSize = 8;
    static constexpr std::size_t mostTabs = 8;
    // A key of fewer bytes is copied and checked in one pass.
    static constexpr std::size_t longestCopiedKey = 64;
    // The most a line start takes: a word of tabs, the key and " = ".
    static constexpr std::size_t lineStartSize = wordSize + longestCopiedKey + 3;
    static constexpr std::size_t lineEndSize = 3;

    // count tabs at at, as one word of tabs (count is at most eight).
    static char* writeTabs(char* at, std::size_t count);
    // The key, checked as it is copied to at, and " = "; where the value
    // goes, or null for a key of longestCopiedKey bytes or more. A forbidden
    // byte ends the program.
    static char* copyCheckedKey(char* at, const char* name);
    // The start of a line by rule (XPrmOArchive::KeyRule); null as for copyCheckedKey.
    static char* lineStart(const Place& place, const char* name, KeyRule rule);
    // The end of a value's line: ",\r\n" in a container, ";\r\n" after a
    // name, else nothing.
    static char* lineEnd(char* at, const Place& place, const char* name);
    // A value's line whose value takes at most valueSize bytes, which
    // writeValue(at) writes and returns the end of.
    template <class WriteValue>
    static char* valueLine(const Place& place, const char* name, std::size_t valueSize, WriteValue writeValue);
    // The text up to end or to a zero byte, escaped and quoted, without its
    // outer blanks, at at; where it ends.
    static char* writeQuoted(char* at, std::string_view text);
};

// What a byte of a key asks of the copy: go on, stop at the end, or end the program.
enum KeyByte : unsigned char { KEY_COPIED, KEY_END, KEY_FORBIDDEN };

inline constexpr std::array<KeyByte, 256> keyBytes = [] {
    std::array<KeyByte, 256> table{};
    for (int byte = 0; byte < 256; ++byte)
        table[byte] = forbiddenKeyBytes[byte] ? KEY_FORBIDDEN : KEY_COPIED;
    table[0] = KEY_END;
    return table;
}();

// Inline, and forced so where the compiler would not: every line starts here.

[[gnu::always_inline]] inline char* FastWriter::writeTabs(char* at, std::size_t count)
{
    std::memcpy(at, "\t\t\t\t\t\t\t\t", wordSize);
    return at + count;
}

[[gnu::always_inline]] inline char* FastWriter::copyCheckedKey(char* at, const char* name)
{
    std::size_t length = 0;
    for (; keyBytes[static_cast<unsigned char>(name[length])] == KEY_COPIED; ++length) {
        if (length == longestCopiedKey)
            return nullptr;
        at[length] = name[length];
    }
    if (name[length])
        XPrmOArchive::forbiddenKey(name);
    std::memcpy(at + length, " = ", 3);
    return at + length + 3;
}

[[gnu::always_inline]] inline char* FastWriter::lineStart(const Place& place, const char* name, KeyRule rule)
{
    if (place.inContainer)
        return writeTabs(place.at, place.depth);
    if (!name)
        return rule == KeyRule::value ? writeTabs(place.at, place.depth) : place.at;
    if (!*name && rule == KeyRule::value)
        return writeTabs(place.at, place.depth);
    return copyCheckedKey(writeTabs(place.at, place.depth), name);
}

[[gnu::always_inline]] inline char* FastWriter::lineEnd(char* at, const Place& place, const char* name)
{
    if (!place.inContainer && !name)
        return at;
    std::memcpy(at, place.inContainer ? ",\r\n" : ";\r\n", lineEndSize);
    return at + lineEndSize;
}

template <class WriteValue>
[[gnu::always_inline]] inline char* FastWriter::valueLine(const Place& place, const char* name, std::size_t valueSize,
                                                          WriteValue writeValue)
{
    if (place.depth > mostTabs || place.spare < lineStartSize + valueSize + lineEndSize + wordSize)
        return nullptr;
    char* const at = lineStart(place, name, KeyRule::value);
    return at ? lineEnd(writeValue(at), place, name) : nullptr;
}

namespace fast {

// The bytes a text cannot take as they are: those with an escape, and the
// zero byte that ends the text. Bytes below 14 hold the control characters
// escaped and the zero byte; the others among them are written as they are.
constexpr std::uint64_t bytesToLookAt(std::uint64_t word)
{
    return bytesBelow(word, 14) | bytesEqual(word, '"') | bytesEqual(word, '\\');
}

// The bytes from text up to end or to a zero byte, escaped, at at: where the
// escaped text ends and where the text read ends (its end or its zero byte).
// Eight plain bytes are copied as one word, the last ones of a text of a
// word or more too: at must have capacity for every byte escaped and a word.
struct Escaped {
    char* written;
    const char* read;
};

[[gnu::always_inline]] inline Escaped writeEscaped(char* at, const char* text, const char* end)
{
    const char* const begin = text;
    for (;;) {
        bool lookAt = false;
        while (end - text >= 8) {
            std::uint64_t word;
            std::memcpy(&word, text, 8);
            std::memcpy(at, &word, 8);
            const std::uint64_t marked = bytesToLookAt(word);
            const int plain = marked ? std::countr_zero(marked) / 8 : 8;
            text += plain;
            at += plain;
            if (marked) {
                lookAt = true;
                break;
            }
        }
        if (!lookAt && text != end && end - begin >= 8) {
            // The text's last word without the bytes already written: zero
            // bytes follow the last, and the first of them is looked at as
            // the end.
            std::uint64_t word;
            std::memcpy(&word, end - 8, 8);
            word >>= 8 * (8 - (end - text));
            std::memcpy(at, &word, 8);
            const int plain = std::countr_zero(bytesToLookAt(word)) / 8;
            text += plain;
            at += plain;
        }
        if (text == end || *text == '\0')
            return {at, text};
        const char escape = escapeLetters[static_cast<unsigned char>(*text)];
        if (escape) {
            at[0] = '\\';
            at[1] = escape;
            at += 2;
        } else {
            *at++ = *text;
        }
        ++text;
    }
}

}  // namespace fast

[[gnu::always_inline]] inline char* FastWriter::writeQuoted(char* at, std::string_view text)
{
    const char* begin = text.data();
    const char* const end = begin + text.size();
    while (begin != end && *begin == ' ')
        ++begin;
    *at++ = '"';
    // The trailing blanks are found when the text's end is: they were copied
    // as they are and are taken back.
    const fast::Escaped escaped = fast::writeEscaped(at, begin, end);
    const char* last = escaped.read;
    while (last != begin && last[-1] == ' ')
        --last;
    at = escaped.written - (escaped.read - last);
    *at++ = '"';
    return at;
}

[[gnu::always_inline]] inline char* FastWriter::write(const Place& place, const char* name, const XPrmOArchive::Word& word)
{
    return valueLine(place, name, word.text.size(), [&word](char* at) {
        std::memcpy(at, word.text.data(), word.text.size());
        return at + word.text.size();
    });
}

[[gnu::always_inline]] inline char* FastWriter::write(const Place& place, const char* name, const XPrmOArchive::Quoted& quoted)
{
    // Every byte escaped is the most a text can take.
    return valueLine(place, name, 2 + 2 * quoted.text.size(),
                     [&quoted](char* at) { return writeQuoted(at, quoted.text); });
}

[[gnu::always_inline]] inline char* FastWriter::write(const Place& place, const char* name, const XPrmOArchive::SignedNumber& number)
{
    return valueLine(place, name, XPrmOArchive::numberTextSize, [&number](char* at) {
        return std::to_chars(at, at + XPrmOArchive::numberTextSize, number.value).ptr;
    });
}

[[gnu::always_inline]] inline char* FastWriter::write(const Place& place, const char* name, const XPrmOArchive::UnsignedNumber& number)
{
    return valueLine(place, name, XPrmOArchive::numberTextSize, [&number](char* at) {
        return std::to_chars(at, at + XPrmOArchive::numberTextSize, number.value).ptr;
    });
}

[[gnu::always_inline]] inline char* FastWriter::write(const Place& place, const char* name, const XPrmOArchive::RealNumber& number)
{
    return valueLine(place, name, XPrmOArchive::numberTextSize, [&number](char* at) {
        return at + xbuffer::formatSignificant(number.value, number.digits, at);
    });
}

[[gnu::always_inline]] inline char* FastWriter::write(const Place& place, const char* name, const XPrmOArchive::BlockStart&)
{
    if (place.depth > mostTabs || place.spare < lineStartSize + 3 + wordSize)
        return nullptr;
    char* const at = lineStart(place, name, KeyRule::value);
    if (!at)
        return nullptr;
    std::memcpy(at, "{\r\n", 3);
    return at + 3;
}

[[gnu::always_inline]] inline char* FastWriter::write(const Place& place, const char* name, const XPrmOArchive::ContainerStart& container)
{
    // The key, "{" and the count line, its tabs one more than the key's.
    if (place.depth + 1 > mostTabs ||
        place.spare < lineStartSize + 3 + wordSize + XPrmOArchive::numberTextSize + lineEndSize + wordSize)
        return nullptr;
    char* at = lineStart(place, name, KeyRule::containerOrPointer);
    if (!at)
        return nullptr;
    std::memcpy(at, "{\r\n", 3);
    at = writeTabs(at + 3, place.depth + 1);
    at = std::to_chars(at, at + XPrmOArchive::numberTextSize, container.count).ptr;
    std::memcpy(at, ";\r\n", lineEndSize);
    return at + lineEndSize;
}

[[gnu::always_inline]] inline char* FastWriter::write(const Place& place, const char*, const XPrmOArchive::ItemEnd&)
{
    // The closing brace, indented as the item's key, and its "," or ";".
    if (place.depth > mostTabs || place.spare < wordSize + 4)
        return nullptr;
    char* const at = writeTabs(place.at, place.depth);
    std::memcpy(at, place.inContainer ? "},\r\n" : "};\r\n", 4);
    return at + 4;
}

}  // namespace xprm
