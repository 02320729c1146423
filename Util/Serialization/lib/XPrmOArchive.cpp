#include "Util/Serialization/XPrmArchive.h"

#include "Diagnostics/ErrorHandler.h"
#include "Platform/CodePage1251.h"
#include "Platform/FileSystem.h"
#include "Xbuffer/NumberText.h"

#include <array>
#include <charconv>
#include <climits>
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

// The escape written for a byte, or 0 when it is written as it is.
constexpr std::array<char, 256> escapes = [] {
    std::array<char, 256> table{};
    table['\\'] = '\\';
    table['\n'] = 'n';
    table['\r'] = 'r';
    table['\a'] = 'a';
    table['\t'] = 't';
    table['\v'] = 'v';
    table['"'] = '"';
    return table;
}();

// Lengths beyond what the buffer can ever hold make it report running out.
int roomNeeded(std::size_t length) { return length < INT_MAX ? static_cast<int>(length) : INT_MAX; }

bool sameAsFile(const std::string& fileName, const XBuffer& text)
{
    FileStream file(false);
    if (!file.open(fileName.c_str(), FileStream::MODE_READ) || file.size() != text.position())
        return false;
    const int size = text.position();
    const std::unique_ptr<char[]> bytes(new char[static_cast<std::size_t>(size) + 1]);
    return file.read(bytes.get(), size) == size && std::memcmp(bytes.get(), text.data(), static_cast<std::size_t>(size)) == 0;
}

}  // namespace

XPrmOArchive::XPrmOArchive() : buffer_(initialTextSize, true), binaryStream_(true) { buffer_.setDigits(6); }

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
    if (fileName_.empty() || sameAsFile(fileName_, buffer_))
        return true;
    switch (platform::replaceFile(fileName_.c_str(), buffer_.data(), buffer_.position())) {
    case platform::ReplaceResult::replaced:
        return true;
    case platform::ReplaceResult::cannotCreate:
        xassertText(false, std::string("0\n") + "Ошибка открытия файла на запись:\n"_cp1251 + fileName_);
        return false;
    case platform::ReplaceResult::failed:
        break;
    }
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

}  // namespace

std::size_t XPrmOArchive::checkName(const char* name)
{
    const char* c = name;
    for (; *c; ++c)
        if (forbiddenNameCharacters[static_cast<unsigned char>(*c)])
            forbiddenName(name);
    return static_cast<std::size_t>(c - name);
}

char* XPrmOArchive::writeKeyInSpareRoom(const char* name, std::size_t rest)
{
    // Up to eight tabs go as one word and a short key is checked as it is
    // copied, when the buffer has room for more than the line can take.
    constexpr std::size_t longestKey = 64;
    const std::size_t depth = offset_.size();
    if (depth > 8 || rest > INT_MAX / 2 || !buffer_.hasRoom(static_cast<int>(8 + longestKey + 3 + rest)))
        return nullptr;
    char* at = buffer_.room(0);
    std::memcpy(at, "\t\t\t\t\t\t\t\t", 8);
    at += depth;
    if (!name || !*name || inContainer())
        return at;
    for (const char* c = name; *c; ++c) {
        if (static_cast<std::size_t>(c - name) == longestKey)
            return nullptr;
        if (forbiddenNameCharacters[static_cast<unsigned char>(*c)])
            forbiddenName(name);
        *at++ = *c;
    }
    std::memcpy(at, " = ", 3);
    return at + 3;
}

void XPrmOArchive::key(const char* name)
{
    const Line keyed = line(name);
    char* at = buffer_.room(roomNeeded(lineLength({keyed.keyLength, 0}, 0)));
    buffer_.endText(writeKey(at, name, keyed));
}

void XPrmOArchive::strictKey(const char* name)
{
    if (!name)
        return;
    const std::string_view checked(name, checkName(name));
    buffer_.append(offset_).append(checked).append(std::string_view(" = "));
}

void XPrmOArchive::end(const char* name)
{
    if (inContainer())
        buffer_.append(std::string_view(",\r\n"));
    else if (name)
        buffer_.append(std::string_view(";\r\n"));
}

XPrmOArchive::Line XPrmOArchive::line(const char* name) const
{
    const bool keyed = name && *name && !inContainer();
    return {keyed ? checkName(name) : 0, inContainer() || name ? 3u : 0u};
}

char* XPrmOArchive::writeIndent(char* at) const
{
    // A few tabs: a loop beats a call.
    const std::size_t depth = offset_.size();
    for (std::size_t i = 0; i < depth; ++i)
        at[i] = '\t';
    return at + depth;
}

char* XPrmOArchive::writeKey(char* at, const char* name, const Line& line) const
{
    at = writeIndent(at);
    if (line.keyLength) {
        std::memcpy(at, name, line.keyLength);
        at += line.keyLength;
        std::memcpy(at, " = ", 3);
        at += 3;
    }
    return at;
}

char* XPrmOArchive::writeEnd(char* at, const Line& line) const
{
    if (line.endLength) {
        at[0] = inContainer() ? ',' : ';';
        at[1] = '\r';
        at[2] = '\n';
        at += 3;
    }
    return at;
}

void XPrmOArchive::field(const char* name, std::string_view text)
{
    const Line ending{0, inContainer() || name ? 3u : 0u};
    char* at = writeKeyInSpareRoom(name, text.size() + ending.endLength);
    if (!at) {
        const Line pieces = line(name);
        at = writeKey(buffer_.room(roomNeeded(lineLength(pieces, text.size()))), name, pieces);
    }
    std::memcpy(at, text.data(), text.size());
    buffer_.endText(writeEnd(at + text.size(), ending));
}

namespace {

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
        length += escapes[static_cast<unsigned char>(c)] != 0;
    return length;
}

char* writeQuoted(char* at, std::string_view value)
{
    *at++ = '"';
    for (const char c : value) {
        const char escape = escapes[static_cast<unsigned char>(c)];
        if (escape) {
            at[0] = '\\';
            at[1] = escape;
            at += 2;
        } else {
            *at++ = c;
        }
    }
    *at++ = '"';
    return at;
}

}  // namespace

void XPrmOArchive::quotedField(const char* name, const char* text)
{
    if (!text) {
        field(name, "0");
        return;
    }
    const std::string_view value = trimmed(text);
    const Line ending{0, inContainer() || name ? 3u : 0u};
    // Every byte escaped is the most it can take; the exact length is counted
    // only when that might not fit, so growth comes when it always came.
    char* at = writeKeyInSpareRoom(name, 2 + 2 * value.size() + ending.endLength);
    if (!at) {
        const Line pieces = line(name);
        const std::size_t most = lineLength(pieces, 2 + 2 * value.size());
        const bool fits = most < INT_MAX && buffer_.hasRoom(static_cast<int>(most));
        at = buffer_.room(fits ? 0 : roomNeeded(lineLength(pieces, 2 + escapedLength(value))));
        at = writeKey(at, name, pieces);
    }
    at = writeQuoted(at, value);
    buffer_.endText(writeEnd(at, ending));
}

void XPrmOArchive::quoted(const char* text)
{
    if (!text) {
        buffer_.append("0");
        return;
    }
    const std::string_view value = trimmed(text);
    buffer_.endText(writeQuoted(buffer_.room(roomNeeded(2 + escapedLength(value))), value));
}

std::string_view XPrmOArchive::numberText(long long value, char* text)
{
    return {text, static_cast<std::size_t>(std::to_chars(text, text + numberTextSize, value).ptr - text)};
}

std::string_view XPrmOArchive::numberText(unsigned long long value, char* text)
{
    return {text, static_cast<std::size_t>(std::to_chars(text, text + numberTextSize, value).ptr - text)};
}

std::string_view XPrmOArchive::numberText(double value, char* text) const
{
    return {text, static_cast<std::size_t>(xbuffer::formatSignificant(value, buffer_.digits(), text))};
}

bool XPrmOArchive::openBlock(const char* name, const char*, const char*)
{
    const Line pieces{line(name).keyLength, 0};
    char* at = writeKey(buffer_.room(roomNeeded(lineLength(pieces, 3))), name, pieces);
    std::memcpy(at, "{\r\n", 3);
    buffer_.endText(at + 3);
    offset_ += '\t';
    pushItem(false);
    return true;
}

void XPrmOArchive::closeBlock(const char*)
{
    popItem();
    closeBrace();
    endOfItem();
}

void XPrmOArchive::closeBrace()
{
    xassert(! offset_.empty () && "Trying to pop element from empty stack!");
    if (!offset_.empty())
        offset_.pop_back();
    char* at = writeIndent(buffer_.room(static_cast<int>(offset_.size() + 1)));
    *at = '}';
    buffer_.endText(at + 1);
}

bool XPrmOArchive::processValue(ComboListString& value, const char* name, const char*)
{
    quotedField(name, value.value().c_str());
    return true;
}

bool XPrmOArchive::processValue(PrmString& value, const char* name, const char*)
{
    quotedField(name, value.c_str());
    return true;
}

bool XPrmOArchive::processValue(std::string& value, const char* name, const char*)
{
    quotedField(name, value.c_str());
    return true;
}


bool XPrmOArchive::processValue(bool& value, const char* name, const char*)
{
    field(name, value ? std::string_view("true") : std::string_view("false"));
    return true;
}

int XPrmOArchive::processEnum(const ComboListString& value, const char* name, const char*)
{
    field(name, value.value());
    return -1;
}

std::vector<int> XPrmOArchive::processBitFlags(const std::vector<int>& indices, const std::vector<std::string>& names,
                                               const std::vector<std::string>&, const char* name, const char*)
{
    key(name);
    bool first = true;
    for (const int index : indices) {
        if (!first)
            buffer_.append(" | ");
        first = false;
        if (index >= 0 && static_cast<std::size_t>(index) < names.size())
            buffer_.append(names[static_cast<std::size_t>(index)]);
    }
    end(name);
    return {};
}

bool XPrmOArchive::openContainer(const char* name, const char*, const char*, int& size, bool)
{
    containerSize_.push_back(size);
    if (!inContainer())
        strictKey(name);
    else
        buffer_.append(offset_);
    buffer_.append(std::string_view("{\r\n"));
    offset_ += '\t';
    buffer_.append(offset_).appendNumber(size).append(";\r\n");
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
    closeBrace();
    endOfItem();
    popContainerSize();
}

int XPrmOArchive::openPointer(const char* name, const char*, const char*, const char*, const char* classText,
                              const char*)
{
    if (!inContainer())
        strictKey(name);
    if (classText) {
        if (inContainer())
            buffer_.append(offset_);
        quoted(classText);
        buffer_.append(" {\r\n");
        offset_ += '\t';
    } else {
        buffer_.append(offset_).append("0");
    }
    pushItem(false);
    return -1;
}

void XPrmOArchive::closePointer(const char*, int, int writerMarker)
{
    popItem();
    if (writerMarker)
        closeBrace();
    endOfItem();
}

template class NumberArchive<XPrmOArchive>;
