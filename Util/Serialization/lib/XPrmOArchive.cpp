#include "Util/Serialization/XPrmArchive.h"

#include "Diagnostics/ErrorHandler.h"
#include "Platform/CodePage1251.h"
#include "Platform/FileSystem.h"

#include <array>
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

std::size_t XPrmOArchive::checkName(const char* name)
{
    const char* c = name;
    for (; *c; ++c)
        if (forbiddenNameCharacters[static_cast<unsigned char>(*c)]) {
            std::string message;
            message += "Недопустимый символ в имени скриптов: "_cp1251;
            message += name;
            diagnostics::fatalExit(message.c_str(), 1, -1);
        }
    return static_cast<std::size_t>(c - name);
}

void XPrmOArchive::key(const char* name)
{
    if (!name || !*name || inContainer()) {
        buffer_.append(offset_);
        return;
    }
    const std::string_view checked(name, checkName(name));
    buffer_.append(offset_).append(checked).append(std::string_view(" = "));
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

void XPrmOArchive::quoted(const char* text)
{
    if (!text) {
        buffer_.append("0");
        return;
    }
    std::string_view value(text);
    while (!value.empty() && value.front() == ' ')
        value.remove_prefix(1);
    while (!value.empty() && value.back() == ' ')
        value.remove_suffix(1);

    buffer_.append(std::string_view("\""));
    // Runs without escapes go in one piece.
    std::size_t run = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char escape = escapes[static_cast<unsigned char>(value[i])];
        if (!escape)
            continue;
        buffer_.write(value.data() + run, static_cast<int>(i - run), true);
        const char pair[2] = {'\\', escape};
        buffer_.write(pair, 2, true);
        run = i + 1;
    }
    buffer_.write(value.data() + run, static_cast<int>(value.size() - run), true);
    buffer_.append(std::string_view("\""));
}

bool XPrmOArchive::openBlock(const char* name, const char*, const char*)
{
    key(name);
    buffer_.append(std::string_view("{\r\n"));
    offset_ += '\t';
    isContainer_.push_back(false);
    return true;
}

void XPrmOArchive::closeBlock(const char*)
{
    popItem();
    closeBrace();
    endOfItem();
}

bool XPrmOArchive::processValue(ComboListString& value, const char* name, const char*)
{
    key(name);
    quoted(value.value().c_str());
    end(name);
    return true;
}

bool XPrmOArchive::processValue(PrmString& value, const char* name, const char*)
{
    key(name);
    quoted(value.c_str());
    end(name);
    return true;
}

bool XPrmOArchive::processValue(std::string& value, const char* name, const char*)
{
    key(name);
    quoted(value.c_str());
    end(name);
    return true;
}

bool XPrmOArchive::processValue(double& value, const char* name, const char*) { return number(value, name); }
bool XPrmOArchive::processValue(float& value, const char* name, const char*) { return number(value, name); }
bool XPrmOArchive::processValue(unsigned long& value, const char* name, const char*) { return number(value, name); }
bool XPrmOArchive::processValue(unsigned int& value, const char* name, const char*) { return number(value, name); }
bool XPrmOArchive::processValue(unsigned short& value, const char* name, const char*) { return number(value, name); }
bool XPrmOArchive::processValue(unsigned char& value, const char* name, const char*) { return number(value, name); }
bool XPrmOArchive::processValue(long& value, const char* name, const char*) { return number(value, name); }
bool XPrmOArchive::processValue(int& value, const char* name, const char*) { return number(value, name); }
bool XPrmOArchive::processValue(short& value, const char* name, const char*) { return number(value, name); }
bool XPrmOArchive::processValue(signed char& value, const char* name, const char*) { return number(value, name); }
bool XPrmOArchive::processValue(char& value, const char* name, const char*) { return number(value, name); }

bool XPrmOArchive::processValue(bool& value, const char* name, const char*)
{
    key(name);
    buffer_.append(value ? std::string_view("true") : std::string_view("false"));
    end(name);
    return true;
}

int XPrmOArchive::processEnum(const ComboListString& value, const char* name, const char*)
{
    key(name);
    buffer_.append(value.value());
    end(name);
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
    isContainer_.push_back(true);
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
    isContainer_.push_back(false);
    return -1;
}

void XPrmOArchive::closePointer(const char*, int, int writerMarker)
{
    popItem();
    if (writerMarker)
        closeBrace();
    endOfItem();
}
