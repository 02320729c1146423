// The text parameter writer: each value becomes a line of the game's text
// format, "key = value;" in a block and "value," in a container, indented by
// a tab per open item; the text is saved only when it differs from the file.
// Every line goes through write(), which offers it to the fast path first
// (XPrmFastWriter.h); the plain writer below appends it piece by piece.
#include "Util/Serialization/XPrmArchive.h"

#include "Diagnostics/ErrorHandler.h"
#include "Platform/System/CodePage1251.h"
#include "Platform/System/FileLock.h"
#include "Platform/System/FilePair.h"
#include "Platform/System/FileReplace.h"
#include "Util/Serialization/lib/XPrmCharacters.h"
#include "Util/Serialization/lib/XPrmFastWriter.h"
#include "Xbuffer/NumberText.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>

namespace {

constexpr int initialTextSize = 10000;

// A length beyond what the buffer can ever hold makes it report running out.
int capacityNeeded(std::size_t length) { return length < INT_MAX ? static_cast<int>(length) : INT_MAX; }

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
    xassert(offset_.empty() && "Block is not closed");
    // The destructor closes again: a text already saved, or already
    // reported as unsaveable, is not tried twice.
    if (lengthAtLastClose_ == buffer_.position())
        return resultOfLastClose_;
    lengthAtLastClose_ = buffer_.position();
    resultOfLastClose_ = save();
    return resultOfLastClose_;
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

void XPrmOArchive::forbiddenKey(const char* name)
{
    std::string message;
    message += "Недопустимый символ в имени скриптов: "_cp1251;
    message += name;
    diagnostics::fatalExit(message.c_str(), 1, -1);
}

// Every line is written here.

// Inline, and forced so where the compiler would not: each rule holds its
// own copy of the fast path's writing.
template <class Line>
[[gnu::always_inline]] inline void XPrmOArchive::write(const Line& line, const char* name)
{
    if (fastPath_) [[likely]] {
        const xprm::FastWriter::Place place{buffer_.data() + buffer_.position(),
                                            static_cast<std::size_t>(buffer_.capacity() - buffer_.position() - 1),
                                            offset_.size(), inContainer_};
        if (char* end = xprm::FastWriter::write(place, name, line)) [[likely]] {
            buffer_.endText(end);
            return;
        }
    }
    writePlainly(line, name);
}

// The plain writer.

namespace {

void appendText(XBuffer& buffer, std::string_view text)
{
    char* const at = buffer.room(capacityNeeded(text.size()));
    std::memcpy(at, text.data(), text.size());
    buffer.endText(at + text.size());
}

}  // namespace

void XPrmOArchive::appendLineStart(const char* name, KeyRule rule)
{
    const bool keyed = !inContainer_ && name && (rule == KeyRule::containerOrPointer || *name);
    if (keyed) {
        for (const char* c = name; *c; ++c)
            if (xprm::forbiddenKeyBytes[static_cast<unsigned char>(*c)])
                forbiddenKey(name);
    }
    if (keyed || inContainer_ || rule == KeyRule::value)
        appendText(buffer_, offset_);
    if (keyed) {
        appendText(buffer_, name);
        appendText(buffer_, " = ");
    }
}

void XPrmOArchive::appendLineEnd(const char* name)
{
    if (inContainer_)
        appendText(buffer_, ",\r\n");
    else if (name)
        appendText(buffer_, ";\r\n");
}

void XPrmOArchive::appendQuoted(std::string_view text)
{
    // The text as its C string reads, without its outer blanks.
    text = text.substr(0, text.find('\0'));
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    appendText(buffer_, "\"");
    while (!text.empty()) {
        std::size_t plain = 0;
        while (plain < text.size() && !xprm::escapeLetters[static_cast<unsigned char>(text[plain])])
            ++plain;
        appendText(buffer_, text.substr(0, plain));
        if (plain == text.size())
            break;
        const char escape[] = {'\\', xprm::escapeLetters[static_cast<unsigned char>(text[plain])]};
        appendText(buffer_, std::string_view(escape, 2));
        text.remove_prefix(plain + 1);
    }
    appendText(buffer_, "\"");
}

void XPrmOArchive::writePlainly(const Word& word, const char* name)
{
    appendLineStart(name, KeyRule::value);
    appendText(buffer_, word.text);
    appendLineEnd(name);
}

void XPrmOArchive::writePlainly(const Quoted& quoted, const char* name)
{
    appendLineStart(name, KeyRule::value);
    appendQuoted(quoted.text);
    appendLineEnd(name);
}

void XPrmOArchive::writePlainly(const SignedNumber& number, const char* name)
{
    appendLineStart(name, KeyRule::value);
    buffer_.appendNumber(number.value);
    appendLineEnd(name);
}

void XPrmOArchive::writePlainly(const UnsignedNumber& number, const char* name)
{
    appendLineStart(name, KeyRule::value);
    buffer_.appendNumber(number.value);
    appendLineEnd(name);
}

void XPrmOArchive::writePlainly(const RealNumber& number, const char* name)
{
    // The general way of the number text: the fast path's shortcut must agree with it.
    char text[numberTextSize];
    const int length = xbuffer::formatSignificantGeneral(number.value, number.digits, text);
    appendLineStart(name, KeyRule::value);
    appendText(buffer_, std::string_view(text, static_cast<std::size_t>(length)));
    appendLineEnd(name);
}

void XPrmOArchive::writePlainly(const BlockStart&, const char* name)
{
    appendLineStart(name, KeyRule::value);
    appendText(buffer_, "{\r\n");
}

void XPrmOArchive::writePlainly(const ContainerStart& container, const char* name)
{
    appendLineStart(name, KeyRule::containerOrPointer);
    appendText(buffer_, "{\r\n");
    appendText(buffer_, offset_);
    appendText(buffer_, "\t");
    buffer_.appendNumber(container.count);
    appendText(buffer_, ";\r\n");
}

void XPrmOArchive::writePlainly(const ItemEnd&, const char*)
{
    appendText(buffer_, offset_);
    appendText(buffer_, inContainer_ ? "},\r\n" : "};\r\n");
}

// The values.

void XPrmOArchive::writeNumber(const char* name, long long value) { write(SignedNumber{value}, name); }

void XPrmOArchive::writeNumber(const char* name, unsigned long long value) { write(UnsignedNumber{value}, name); }

void XPrmOArchive::writeNumber(const char* name, double value)
{
    // The reader takes no "inf" or "nan": such a text would make the file unreadable.
    if (!std::isfinite(value)) {
        xassertText(false, std::string("0\nNot a finite number, written as 0: ") + (name ? name : ""));
        value = 0;
    }
    write(RealNumber{value, buffer_.digits()}, name);
}

bool XPrmOArchive::processValue(ComboListString& value, const char* name, const char*)
{
    write(Quoted{value.value()}, name);
    return true;
}

bool XPrmOArchive::processValue(PrmString& value, const char* name, const char*)
{
    if (value.isNull())
        write(Word{"0"}, name);
    else
        write(Quoted{value.value()}, name);
    return true;
}

bool XPrmOArchive::processValue(std::string& value, const char* name, const char*)
{
    write(Quoted{value}, name);
    return true;
}

bool XPrmOArchive::processValue(bool& value, const char* name, const char*)
{
    write(Word{value ? "true" : "false"}, name);
    return true;
}

int XPrmOArchive::processEnum(const ComboListString& value, const char* name, const char*)
{
    write(Word{value.value()}, name);
    return -1;
}

// Flags are the plain writer's alone: their lines are rare.
std::vector<int> XPrmOArchive::processBitFlags(const std::vector<int>& indices, const std::vector<std::string>& names,
                                               const std::vector<std::string>&, const char* name, const char*)
{
    appendLineStart(name, KeyRule::value);
    bool first = true;
    for (const int index : indices) {
        if (!first)
            appendText(buffer_, " | ");
        first = false;
        if (index >= 0 && static_cast<std::size_t>(index) < names.size())
            appendText(buffer_, names[static_cast<std::size_t>(index)]);
    }
    appendLineEnd(name);
    return {};
}

// The items.

bool XPrmOArchive::openBlock(const char* name, const char*, const char*)
{
    write(BlockStart{}, name);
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
    write(ItemEnd{}, nullptr);
}

bool XPrmOArchive::openContainer(const char* name, const char*, const char*, int& size, bool)
{
    containerSize_.push_back(size);
    write(ContainerStart{size}, name);
    offset_ += '\t';
    pushItem(true);
    return true;
}

void XPrmOArchive::closeContainer(const char*)
{
    xassert(!isContainer_.empty());
    popItem();
    // The last element ends the container, not with ",".
    if (declaredSize() != 0 && buffer_.position() >= 3) {
        buffer_.setPosition(-3, 1);
        appendText(buffer_, "\r\n");
    }
    closeItem();
    xassert(!containerSize_.empty());
    if (!containerSize_.empty())
        containerSize_.pop_back();
}

// Pointers are the plain writer's alone: their lines are rare.
int XPrmOArchive::openPointer(const char* name, const char*, const char*, const char*, const char* classText,
                              const char*)
{
    appendLineStart(name, KeyRule::containerOrPointer);
    if (classText) {
        appendQuoted(classText);
        appendText(buffer_, " {\r\n");
        offset_ += '\t';
    } else {
        // A null pointer is its indentation and 0, also after its key.
        if (!inContainer_)
            appendText(buffer_, offset_);
        appendText(buffer_, "0");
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
    appendText(buffer_, inContainer_ ? ",\r\n" : ";\r\n");
}

template class NumberArchive<XPrmOArchive>;
