// The text parameter writer: each value becomes a line of the game's text
// format, "key = value;" in a block and "value," in a container, indented by
// a tab per open item; the text is saved only when it differs from the file.
#include "Util/Serialization/XPrmArchive.h"

#include "Diagnostics/ErrorHandler.h"
#include "Platform/CodePage1251.h"
#include "Platform/FileLock.h"
#include "Platform/FilePair.h"
#include "Platform/FileReplace.h"
#include "Util/Serialization/lib/XPrmCharacters.h"
#include "Util/Serialization/lib/XPrmWordScans.h"
#include "Xbuffer/NumberText.h"

#include <array>
#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>

namespace {

constexpr int initialTextSize = 10000;

// Bytes a key may not hold: the punctuation the game's scripts give meaning
// to, and everything above 127.
constexpr std::array<bool, 256> forbiddenNameCharacters = [] {
    std::array<bool, 256> table{};
    for (const char c : std::string_view(".,!#$%^&*()/\\<>"))
        table[static_cast<unsigned char>(c)] = true;
    for (int byte = 128; byte < 256; ++byte)
        table[byte] = true;
    return table;
}();

// Lengths beyond what the buffer can ever hold make it report running out.
int roomNeeded(std::size_t length) { return length < INT_MAX ? static_cast<int>(length) : INT_MAX; }

bool sameAsFile(const std::string& fileName, const XBuffer& text)
{
    FileStream file(false);
    // Compared as 64-bit sizes: a file 4 GiB longer than the text is not
    // taken for it.
    if (!file.open(fileName.c_str(), FileStream::MODE_READ) || file.size() != std::int64_t{text.position()})
        return false;
    const int size = text.position();
    const std::unique_ptr<char[]> bytes(new char[static_cast<std::size_t>(size) + 1]);
    return file.read(bytes.get(), size) == size && std::memcmp(bytes.get(), text.data(), static_cast<std::size_t>(size)) == 0;
}

}  // namespace

XPrmOArchive::XPrmOArchive() : buffer_(initialTextSize, true), binaryBytes_(256, true) { buffer_.setDigits(6); }

XPrmOArchive::XPrmOArchive(const char* fileName) : XPrmOArchive() { open(fileName); }

XPrmOArchive::~XPrmOArchive()
{
    // A fatal exit that throws (fuzzing, tests) must not save a half text.
    if (std::uncaught_exceptions() == 0)
        close();
}

void XPrmOArchive::open(const char* fileName)
{
    fileName_ = fileName ? fileName : "";
    binaryName_ = fileName_ + ".bin";
}

bool XPrmOArchive::close()
{
    xassert(offset_.empty() && "Block isnt closed");
    // The destructor closes again: a text already saved, or already
    // reported as unsaveable, is not tried twice.
    if (closedLength_ == buffer_.position())
        return closedResult_;
    closedLength_ = buffer_.position();
    closedResult_ = save();
    return closedResult_;
}

bool XPrmOArchive::save()
{
    failure_.reset();
    if (fileName_.empty())
        return true;
    // Another writer's save must not come between the comparison and the rename.
    const platform::FileLock lock(fileName_.c_str());
    if (!lock.held())
        return saveFailed(FileFailure{FileFailure::OPENING_FOR_WRITING, fileName_, lock.error()});
    // A save of the pair killed half way is undone before the comparison.
    const char* const pair[] = {binaryName_.c_str(), fileName_.c_str()};
    if (const platform::ReplaceOutcome repair = platform::recoverFiles(pair); repair.error)
        return saveFailed(FileFailure{FileFailure::WRITING, pair[repair.file], repair.error});
    // The side file first: the text that points into it is renamed last.
    std::vector<platform::FileContent> files;
    if (hasBinary_ && !sameAsFile(binaryName_, binaryBytes_))
        files.push_back({binaryName_.c_str(), binaryBytes_.data(), static_cast<std::size_t>(binaryBytes_.position())});
    if (!sameAsFile(fileName_, buffer_))
        files.push_back({fileName_.c_str(), buffer_.data(), static_cast<std::size_t>(buffer_.position())});
    if (files.empty())
        return true;
    const platform::ReplaceOutcome outcome = platform::replaceFiles(files);
    if (outcome.result == platform::ReplaceResult::replaced)
        return true;
    return saveFailed(FileFailure{outcome.result == platform::ReplaceResult::cannotOpen
                                      ? FileFailure::OPENING_FOR_WRITING
                                      : FileFailure::WRITING,
                                  files[outcome.file].path, outcome.error});
}

bool XPrmOArchive::saveFailed(FileFailure failure)
{
    failure_ = std::move(failure);
    if (reportsFailures_)
        reportFileFailure(*failure_);
    return false;
}

namespace {

[[noreturn]] void forbiddenName(const char* name)
{
    std::string message;
    message += "Недопустимый символ в имени скриптов: "_cp1251;
    message += name;
    diagnostics::fatalExit(message.c_str(), 1, -1);
}

// count tabs at at: up to eight as one word of tabs when roomForWord (the
// room holds a word from at on), else one by one.
char* writeTabs(char* at, std::size_t count, bool roomForWord)
{
    if (roomForWord && count <= 8) {
        std::memcpy(at, "\t\t\t\t\t\t\t\t", 8);
        return at + count;
    }
    for (std::size_t i = 0; i < count; ++i)
        at[i] = '\t';
    return at + count;
}

std::string_view trimmed(const char* text)
{
    std::string_view value(text);
    while (!value.empty() && value.front() == ' ')
        value.remove_prefix(1);
    while (!value.empty() && value.back() == ' ')
        value.remove_suffix(1);
    return value;
}

std::size_t escapedLength(std::string_view value)
{
    std::size_t length = value.size();
    for (const char c : value)
        length += xprm::escapeLetters[static_cast<unsigned char>(c)] != 0;
    return length;
}

// Texts are scanned a word at a time; the byte order makes the first marked
// byte of a word its lowest.
static_assert(std::endian::native == std::endian::little);

// The bytes a text cannot take as they are: those with an escape, and the
// zero byte that ends the text. Bytes below 14 hold the control characters
// escaped and the zero byte; the others among them are written as they are.
constexpr std::uint64_t bytesToLookAt(std::uint64_t word)
{
    return xprm::bytesBelow(word, 14) | xprm::bytesEqual(word, '"') | xprm::bytesEqual(word, '\\');
}

struct Escaped {
    char* written;     // where the escaped text ends
    const char* read;  // where the text read ends: its end or its zero byte
};

// The bytes from text up to end or to a zero byte, escaped. Eight plain
// bytes are copied as one word: the room must allow for the text's every
// byte being escaped, and for a word more when wordAfter is, so that the
// last bytes of a text of a word or more go as a word too.
Escaped writeEscaped(char* at, const char* text, const char* end, bool wordAfter)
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
        if (!lookAt && wordAfter && text != end && end - begin >= 8) {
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
        const char escape = xprm::escapeLetters[static_cast<unsigned char>(*text)];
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

// The text as a C string would hold it (up to a zero byte), without its
// leading and trailing blanks, escaped between quotes. The trailing blanks
// are found when the text's end is: they were copied as they are and are
// taken back. wordAfter as for writeEscaped.
char* writeQuoted(char* at, std::string_view text, bool wordAfter)
{
    const char* begin = text.data();
    const char* const end = begin + text.size();
    while (begin != end && *begin == ' ')
        ++begin;
    *at++ = '"';
    const Escaped escaped = writeEscaped(at, begin, end, wordAfter);
    const char* last = escaped.read;
    while (last != begin && last[-1] == ' ')
        --last;
    at = escaped.written - (escaped.read - last);
    *at++ = '"';
    return at;
}

}  // namespace

std::size_t XPrmOArchive::checkName(const char* name)
{
    const char* c = name;
    for (; *c; ++c)
        if (forbiddenNameCharacters[static_cast<unsigned char>(*c)])
            forbiddenName(name);
    return static_cast<std::size_t>(c - name);
}

namespace {

// What a byte of a key asks of the copy: go on, stop at the end, or end the program.
enum KeyByte : unsigned char { KEY_COPIED, KEY_END, KEY_FORBIDDEN };

constexpr std::array<KeyByte, 256> keyBytes = [] {
    std::array<KeyByte, 256> table{};
    for (int byte = 0; byte < 256; ++byte)
        table[byte] = forbiddenNameCharacters[byte] ? KEY_FORBIDDEN : KEY_COPIED;
    table[0] = KEY_END;
    return table;
}();

// A key of fewer than longestCopiedKey bytes, checked as it is copied to at,
// and " = "; where the value goes, or null for a longer key.
constexpr std::size_t longestCopiedKey = 64;
char* copyCheckedKey(char* at, const char* name)
{
    std::size_t length = 0;
    for (; keyBytes[static_cast<unsigned char>(name[length])] == KEY_COPIED; ++length) {
        if (length == longestCopiedKey)
            return nullptr;
        at[length] = name[length];
    }
    if (name[length])
        forbiddenName(name);
    std::memcpy(at + length, " = ", 3);
    return at + length + 3;
}

}  // namespace

// Inline: every line starts here.
[[gnu::always_inline]] inline char* XPrmOArchive::writeKey(const char* name, KeyRule rule, std::size_t rest, bool restIsBound)
{
    const std::size_t depth = offset_.size();
    // While the buffer has room to spare for the longest short key, rest and
    // a word more, up to eight tabs go as one word and the key is checked as
    // it is copied.
    if (depth <= 8 && rest <= INT_MAX / 2 &&
        buffer_.hasRoom(static_cast<int>(8 + longestCopiedKey + 3 + rest + 8))) {
        if (inContainer() || (rule == KeyRule::value && (!name || !*name)))
            return writeTabs(buffer_.room(0), depth, true);
        if (name) {
            if (char* value = copyCheckedKey(writeTabs(buffer_.room(0), depth, true), name))
                return value;
        }
    }
    return restIsBound ? nullptr : writeKeyInExactRoom(name, rule, rest);
}

char* XPrmOArchive::writeKeyInExactRoom(const char* name, KeyRule rule, std::size_t rest)
{
    const bool keyed = !inContainer() && name && (rule == KeyRule::strict || *name);
    const std::size_t indent = keyed || inContainer() || rule == KeyRule::value ? offset_.size() : 0;
    const std::size_t nameLength = keyed ? checkName(name) : 0;
    const std::size_t length = indent + (keyed ? nameLength + 3 : 0) + rest;
    char* at = writeTabs(buffer_.room(roomNeeded(length)), indent, false);
    if (keyed) {
        std::memcpy(at, name, nameLength);
        std::memcpy(at + nameLength, " = ", 3);
        at += nameLength + 3;
    }
    return at;
}

char* XPrmOArchive::writeEnd(char* at, std::size_t endLength) const
{
    if (endLength == 0)
        return at;
    std::memcpy(at, inContainer() ? ",\r\n" : ";\r\n", 3);
    return at + 3;
}

void XPrmOArchive::writeLine(const char* name, std::string_view text)
{
    const std::size_t ending = endLength(name);
    char* at = writeKey(name, KeyRule::value, text.size() + ending, false);
    std::memcpy(at, text.data(), text.size());
    buffer_.endText(writeEnd(at + text.size(), ending));
}

void XPrmOArchive::writeQuotedLine(const char* name, const std::string& text)
{
    const std::size_t ending = endLength(name);
    // Every byte escaped is the most a text can take, and a word more lets
    // its last bytes go as a word. The exact length is counted only when
    // that might not fit.
    if (char* at = writeKey(name, KeyRule::value, 2 + 2 * text.size() + ending, true)) {
        buffer_.endText(writeEnd(writeQuoted(at, text, true), ending));
        return;
    }
    const std::string_view value = trimmed(text.c_str());
    char* at = writeKey(name, KeyRule::value, 2 + escapedLength(value) + ending, false);
    buffer_.endText(writeEnd(writeQuoted(at, value, false), ending));
}

void XPrmOArchive::appendQuoted(const char* text)
{
    const std::string_view value = trimmed(text);
    buffer_.endText(writeQuoted(buffer_.room(roomNeeded(2 + escapedLength(value))), value, false));
}

// Inline: numbers are most of the values.
template <class WriteNumber>
inline void XPrmOArchive::writeNumberLine(const char* name, WriteNumber writeNumber)
{
    const std::size_t ending = endLength(name);
    if (char* at = writeKey(name, KeyRule::value, numberTextSize + ending, true)) {
        buffer_.endText(writeEnd(writeNumber(at), ending));
        return;
    }
    char text[numberTextSize];
    writeLine(name, std::string_view(text, static_cast<std::size_t>(writeNumber(text) - text)));
}

void XPrmOArchive::writeNumberLine(const char* name, long long value)
{
    writeNumberLine(name, [value](char* at) { return std::to_chars(at, at + numberTextSize, value).ptr; });
}

void XPrmOArchive::writeNumberLine(const char* name, unsigned long long value)
{
    writeNumberLine(name, [value](char* at) { return std::to_chars(at, at + numberTextSize, value).ptr; });
}

void XPrmOArchive::writeNumberLine(const char* name, double value)
{
    // The reader takes no "inf" or "nan": such a text would make the file unreadable.
    if (!std::isfinite(value)) {
        xassertText(false, std::string("0\nNot a finite number, written as 0: ") + (name ? name : ""));
        value = 0;
    }
    const int digits = buffer_.digits();
    writeNumberLine(name, [value, digits](char* at) { return at + xbuffer::formatSignificant(value, digits, at); });
}

bool XPrmOArchive::openBlock(const char* name, const char*, const char*)
{
    char* at = writeKey(name, KeyRule::value, 3, false);
    std::memcpy(at, "{\r\n", 3);
    buffer_.endText(at + 3);
    offset_ += '\t';
    pushItem(false);
    return true;
}

void XPrmOArchive::closeBlock(const char*)
{
    popItem();
    closeItem();
}

void XPrmOArchive::closeItem()
{
    xassert(! offset_.empty () && "Trying to pop element from empty stack!");
    if (!offset_.empty())
        offset_.pop_back();
    const int length = static_cast<int>(offset_.size() + 4);
    char* at = writeTabs(buffer_.room(length), offset_.size(), buffer_.hasRoom(length + 8));
    std::memcpy(at, inContainer() ? "},\r\n" : "};\r\n", 4);
    buffer_.endText(at + 4);
}

bool XPrmOArchive::processValue(ComboListString& value, const char* name, const char*)
{
    writeQuotedLine(name, value.value());
    return true;
}

bool XPrmOArchive::processValue(PrmString& value, const char* name, const char*)
{
    if (value.isNull())
        writeLine(name, "0");
    else
        writeQuotedLine(name, value.value());
    return true;
}

bool XPrmOArchive::processValue(std::string& value, const char* name, const char*)
{
    writeQuotedLine(name, value);
    return true;
}

bool XPrmOArchive::processValue(bool& value, const char* name, const char*)
{
    writeLine(name, value ? std::string_view("true") : std::string_view("false"));
    return true;
}

int XPrmOArchive::processEnum(const ComboListString& value, const char* name, const char*)
{
    writeLine(name, value.value());
    return -1;
}

std::vector<int> XPrmOArchive::processBitFlags(const std::vector<int>& indices, const std::vector<std::string>& names,
                                               const std::vector<std::string>&, const char* name, const char*)
{
    buffer_.endText(writeKey(name, KeyRule::value, 0, false));
    bool first = true;
    for (const int index : indices) {
        if (!first)
            buffer_.append(" | ");
        first = false;
        if (index >= 0 && static_cast<std::size_t>(index) < names.size())
            buffer_.append(names[static_cast<std::size_t>(index)]);
    }
    const std::size_t ending = endLength(name);
    buffer_.endText(writeEnd(buffer_.room(static_cast<int>(ending)), ending));
    return {};
}

bool XPrmOArchive::openContainer(const char* name, const char*, const char*, int& size, bool)
{
    containerSize_.push_back(size);
    // The key, "{" and the count line, into room made once.
    char count[numberTextSize];
    const std::size_t countLength = static_cast<std::size_t>(std::to_chars(count, count + sizeof count, size).ptr - count);
    const std::size_t innerDepth = offset_.size() + 1;
    const std::size_t rest = 3 + innerDepth + countLength + 3;
    char* at = writeKey(name, KeyRule::strict, rest, false);
    // The count line's tabs go as one word when a word fits from there on.
    const char* const lineEnd = at + rest;
    const bool roomForWord = buffer_.hasRoom(static_cast<int>(lineEnd - (buffer_.data() + buffer_.position())) + 8);
    std::memcpy(at, "{\r\n", 3);
    at = writeTabs(at + 3, innerDepth, roomForWord);
    std::memcpy(at, count, countLength);
    std::memcpy(at + countLength, ";\r\n", 3);
    buffer_.endText(at + countLength + 3);
    offset_ += '\t';
    pushItem(true);
    return true;
}

void XPrmOArchive::closeContainer(const char*)
{
    popContainer();
    // The last element ends the container, not with ",".
    if (declaredSize() != 0 && buffer_.position() >= 3) {
        buffer_.setPosition(-3, 1);
        buffer_.append("\r\n");
    }
    closeItem();
    popContainerSize();
}

int XPrmOArchive::openPointer(const char* name, const char*, const char*, const char*, const char* classText,
                              const char*)
{
    buffer_.endText(writeKey(name, KeyRule::strict, 0, false));
    if (classText) {
        appendQuoted(classText);
        buffer_.append(" {\r\n");
        offset_ += '\t';
    } else {
        // A null pointer is its indentation and 0, also after its key.
        if (!inContainer())
            buffer_.append(offset_);
        buffer_.append("0");
    }
    pushItem(false);
    return -1;
}

void XPrmOArchive::closePointer(const char*, int, int writerMarker)
{
    popItem();
    if (writerMarker) {
        closeItem();
        return;
    }
    buffer_.append(std::string_view(inContainer() ? ",\r\n" : ";\r\n"));
}

template class NumberArchive<XPrmOArchive>;
