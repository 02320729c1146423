// The text parameter reader: a file read whole into one buffer, walked by
// the rules a type's serialize asks for, each of which finds its piece with
// locate and parses it from there.
//
// What the reader accepts. The text is the fields of the root block, without
// braces; blanks (space, TAB, CR, LF) and comments ("//" to the line's end,
// "/*" to "*/", either one unclosed to the text's end) may stand between
// any two tokens.
//
//   block     := { field }                  in any order, any of them missing
//   field     := key "=" value ";"          key: one token, compared whole
//   value     := integer | decimal | text | nullable | bool | enum | flags
//              | "{" block "}" | container | pointer | bytes
//   integer   := [sign] (digits | "0" octal | "0x" hex)   (as strtoll, base 0)
//   decimal   := ["-"] digits ["." digits] [("e"|"E"|"d"|"D") [sign] digits]
//   text      := quoted | token             a bare token as it stands
//   nullable  := "0" | text                 a bare 0 is the null string
//   bool      := "true" | "false" | token   else true when its leading decimal is not 0
//   enum      := text                       one of the list's identifiers, else -1, reported
//   flags     := { token }                  up to "," ";" or "}": each name of the set counts
//   container := "{" count ";" [ value { [","] value } ] "}"
//                                           count: the leading decimal of a token; fewer
//                                           elements leave the rest as they were, more
//                                           are skipped
//   pointer   := "0" | text "{" block "}"   the text names a registered class
//   bytes     := "{" "offset" "=" n ";" "length" "=" n ";" "}"   in the side file
//              | "{" count ";" [ hex { "," hex } ] "}"           inline, two digits each
//
//   token     := name | number | quoted | operator | any other byte
//   name      := (letter | "_") { letter | digit | "_" }
//   number    := (digit | "." (digit | "f")) { letter | digit | "_" | "." | sign after "e" or "E" }
//   quoted    := '"' { byte | "\" byte } '"'  escapes \" \\ \a \n \r \t \v; a quote escaped
//                                           just before the text's end still closes it
//   operator  := "->*" | "->" | "<<=" | ">>=" | "<<" | ">>" | "..." | "##" | "::" | "&&"
//              | "||" | ".*" | "++" | "--" | one of "!%&*+-/<=>^|" then "="
//
// A field is looked for from the position to the end of its block, then from
// the block's start back to the position; one nobody asks for is skipped with
// its value, the tokens up to the "," ";" or "}" at its depth of braces.
// Numbers are read after blanks alone: a comment before one is a syntax
// error, as are a control byte other than TAB, LF and CR outside a quoted
// text and a token where the grammar has another. Only the zero after the
// text ends it.
//
// The fast path (XPrmFastReader.h) reads the writer's own lines of these
// another way; read() offers it every piece first.
#include "Util/Serialization/XPrmArchive.h"

#include "Platform/System/FilePair.h"

#include "Diagnostics/ErrorHandler.h"
#include "Util/Serialization/ComboList.h"
#include "Util/Serialization/lib/XPrmCharacters.h"
#include "Util/Serialization/lib/XPrmFastReader.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// The leading decimal number of a text, as the game reads counts and flags;
// saturated instead of overflowing.
long leadingDecimal(const char* text)
{
    while (*text == ' ' || *text == '\t')
        ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        value = value > (LONG_MAX - 9) / 10 ? LONG_MAX : value * 10 + (*text - '0');
    return negative ? -value : value;
}

// The text and the zero after it are held in one int-sized buffer.
bool fitsInBuffer(std::int64_t textSize) { return textSize >= 0 && textSize < INT_MAX; }

}  // namespace

XPrmIArchive::XPrmIArchive() : buffer_(10, false), fast_(std::make_unique<xprm::FastReader>()), binaryStream_(true)
{
    parserStack_.resize(16);
}

XPrmIArchive::XPrmIArchive(const char* fileName) : XPrmIArchive()
{
    if (!open(fileName))
        diagnostics::fatalExit((std::string("File not found: ") + "\r" + (fileName ? fileName : "")).c_str(), 1, 0);
}

XPrmIArchive::~XPrmIArchive() = default;

// Opening and closing the text.

bool XPrmIArchive::open(const char* fileName)
{
    const OpenResult result = tryOpen(fileName);
    if (result == OpenResult::tooLarge)
        tooLarge(fileName);
    return result == OpenResult::opened;
}

XPrmIArchive::OpenResult XPrmIArchive::tryOpen(const char* fileName)
{
    if (!fileName)
        return OpenResult::missing;
    // A save killed between the text and its side file is undone first.
    const std::string binaryName = std::string(fileName) + ".bin";
    const char* const pair[] = {binaryName.c_str(), fileName};
    if (const platform::ReplaceOutcome repair = platform::recoverFiles(pair); repair.error) {
        errno = repair.error;
        return OpenResult::missing;
    }
    FileStream file(false);
    if (!file.open(fileName, FileStream::MODE_READ))
        return OpenResult::missing;
    const std::int64_t size = file.size();
    if (size < 0)
        return OpenResult::missing;
    if (!fitsInBuffer(size))
        return OpenResult::tooLarge;
    buffer_.allocate(static_cast<int>(size) + 1);
    textSize_ = file.read(buffer_.data(), static_cast<int>(size));
    // A file that opens but cannot be read (a folder, a disk error) is not
    // an empty text: its caller learns the reason from errno.
    if (file.ioError()) {
        textSize_ = 0;
        return OpenResult::missing;
    }
    fileName_ = fileName;
    buffer_.data()[textSize_] = '\0';
    startReading();
    return OpenResult::opened;
}

void XPrmIArchive::tooLarge(const char* fileName)
{
    diagnostics::fatalExit((std::string("File too large: ") + "\r" + (fileName ? fileName : "")).c_str(), 1, 0);
}

bool XPrmIArchive::openText(const char* fileName, std::string_view text)
{
    if (!fitsInBuffer(static_cast<std::int64_t>(text.size())))
        tooLarge(fileName);
    fileName_ = fileName ? fileName : "";
    buffer_.allocate(static_cast<int>(text.size()) + 1);
    std::memcpy(buffer_.data(), text.data(), text.size());
    textSize_ = static_cast<int>(text.size());
    buffer_.data()[textSize_] = '\0';
    startReading();
    return true;
}

bool XPrmIArchive::openTextInPlace(const char* fileName, const std::string& text)
{
    if (!fitsInBuffer(static_cast<std::int64_t>(text.size())))
        tooLarge(fileName);
    fileName_ = fileName ? fileName : "";
    // The string's own zero ends the text.
    buffer_.wrap(const_cast<char*>(text.data()), static_cast<int>(text.size()) + 1);
    textSize_ = static_cast<int>(text.size());
    startReading();
    textInPlace_ = true;
    return true;
}

void XPrmIArchive::ownText()
{
    const char* const text = buffer_.data();
    const int position = buffer_.position();
    buffer_.allocate(textSize_ + 1);
    std::memcpy(buffer_.data(), text, static_cast<std::size_t>(textSize_) + 1);
    buffer_.setPosition(position);
    fast_->setText(buffer_.data(), static_cast<std::size_t>(textSize_));
    textInPlace_ = false;
}

void XPrmIArchive::startReading()
{
    textInPlace_ = false;
    fast_->setText(buffer_.data(), static_cast<std::size_t>(textSize_));
    binaryName_ = fileName_ + ".bin";
    binaryStream_.close();
    buffer_.setPosition(0);
    replacedByte_ = 0;
    tokenHeld_ = false;
    tokenStart_ = tokenEnd_ = tokenLength_ = 0;
    depth_ = 0;
    pointerEntries_.clear();
    pushState(true, false);
}

bool XPrmIArchive::close()
{
    buffer_.allocate(10);
    textInPlace_ = false;
    textSize_ = 0;
    fast_->setText(buffer_.data(), 0);
    tokenHeld_ = false;
    replacedByte_ = 0;
    depth_ = 0;
    syncInnermost();
    pointerEntries_.clear();
    return true;
}

// The open items.

void XPrmIArchive::pushState(bool found, bool isContainer)
{
    // The entries are kept when items close: pushing seldom grows the stack.
    if (depth_ == parserStack_.size()) [[unlikely]]
        parserStack_.resize(2 * depth_ + 8);
    parserStack_[depth_++] = {found, isContainer, position()};
    syncInnermost();
}

void XPrmIArchive::popState()
{
    xassertText(depth_ != 0, "! parserStack_.empty ()");
    if (depth_ != 0)
        --depth_;
    syncInnermost();
}

void XPrmIArchive::syncInnermost()
{
    openItemFound_ = depth_ == 0 || topState().found;
    openItemIsContainer_ = depth_ != 0 && topState().isContainer;
    fast_->setIndent(depth_ == 0 ? 0 : depth_ - 1);
}

// Finding a piece, and what follows it.

bool XPrmIArchive::locate(const char* name)
{
    if (!openItemFound_)
        return false;
    return openItemIsContainer_ ? elementThere() : findName(name);
}

bool XPrmIArchive::findName(const char* name)
{
    if (!name)
        return true;
    // One pass from here to the block's end, then one from its start back to
    // here: every field of the block is looked at once.
    const int origin = position();
    bool wrapped = false;
    for (;;) {
        if (wrapped && position() >= origin) {
            setPosition(origin);
            return false;
        }
        const char* s = takeToken();
        if (s && !tokenIs("}")) {
            const bool match = tokenIs(name);
            releaseToken();
            passToken("=");
            if (match)
                return true;
            skipValue(0);
            passToken(";");
            continue;
        }
        releaseToken();
        if (wrapped) {
            setPosition(origin);
            return false;
        }
        wrapped = true;
        setPosition(depth_ == 0 ? 0 : topState().start);
    }
}

void XPrmIArchive::finishValue(const char* name)
{
    if (openItemIsContainer_)
        passTokenIfNext(",");
    else if (name)
        passToken(";");
}

void XPrmIArchive::finishItem()
{
    if (openItemIsContainer_)
        passTokenIfNext(",");
    else
        passToken(";");
}

void XPrmIArchive::skipValue(int depth)
{
    if (depth != 0)
        popState();
    while (takeToken()) {
        if (depth == 0 && (tokenIs(",") || tokenIs(";") || tokenIs("}"))) {
            putBackToken();
            return;
        }
        if (tokenIs("{"))
            ++depth;
        else if (tokenIs("}"))
            --depth;
        releaseToken();
    }
}

void XPrmIArchive::skipToBlockEnd()
{
    for (;;) {
        const char* s = takeToken();
        if (!syntaxErrorsThrow_)
            xassert(s);
        const bool blockEnd = s && tokenIs("}");
        releaseToken();
        if (blockEnd)
            return;
        passToken("=");
        skipValue(0);
        passToken(";");
    }
}

void XPrmIArchive::checkNumberStart() const
{
    const char* const start = xprm::skipBlanksOnly(current());
    // After the blanks, a byte below the space is a forbidden one; the zero
    // that ends the text, or that ends a token held, is the number reader's
    // to meet.
    if (static_cast<unsigned char>(*start) < ' ' && start != buffer_.data() + textSize_ && !tokenHeld_) [[unlikely]]
        forbiddenByte(start);
}

// Every piece is read here.

// Inline, and forced so where the compiler would not: each rule holds its
// own copy of the fast path's reading.
template <class Piece>
[[gnu::always_inline]] inline bool XPrmIArchive::read(Piece& piece, const char* name)
{
    // A held token has replaced a byte of the text, and an item not found
    // has nothing to read: the plain reader goes on.
    if (fastPath_ && !tokenHeld_ && openItemFound_) [[likely]] {
        if (const char* next = fast_->read(current(), name, openItemIsContainer_, piece)) [[likely]] {
            setPosition(next);
            return true;
        }
    }
    return readPlainly(piece, name);
}

// The values.

template <class Number>
bool XPrmIArchive::processNumber(Number& value, const char* name, const char*)
{
    return read(value, name);
}

// Out of line, so that the fast path's number readers stay small.
template <class Number>
[[gnu::noinline]] bool XPrmIArchive::readPlainly(Number& value, const char* name)
{
    if (!locate(name))
        return false;
    checkNumberStart();
    const int start = position();
    buffer_.readNumber(value);
    // No number there (a word, a comment before it): a field's ";" then
    // meets it, an element's "," must too, or the element would read as 0.
    if (openItemIsContainer_ && position() == start)
        passToken(",");
    finishValue(name);
    return true;
}

bool XPrmIArchive::readPlainly(std::string& value, const char* name)
{
    if (!locate(name))
        return false;
    takeString(value);
    finishValue(name);
    return true;
}

bool XPrmIArchive::processValue(ComboListString& value, const char* name, const char*)
{
    return read(value.value(), name);
}

bool XPrmIArchive::processValue(std::string& value, const char* name, const char*) { return read(value, name); }

// The writer writes null as a bare 0 (see the grammar); the fast path leaves these to the plain reader.
bool XPrmIArchive::processValue(PrmString& value, const char* name, const char*)
{
    if (!locate(name))
        return false;
    const bool isText = takeString(valueText_);
    value.set(isText ? valueText_.c_str() : nullptr);
    finishValue(name);
    return true;
}

bool XPrmIArchive::processValue(bool& value, const char* name, const char*) { return read(value, name); }

bool XPrmIArchive::readPlainly(bool& value, const char* name)
{
    if (!locate(name))
        return false;
    takeString(valueText_);
    value = valueText_ == "true" ? true : valueText_ == "false" ? false : leadingDecimal(valueText_.c_str()) != 0;
    finishValue(name);
    return true;
}

int XPrmIArchive::processEnum(const ComboListString& value, const char* name, const char*)
{
    EnumIdentifier identifier{value.comboList()};
    read(identifier, name);
    return identifier.index;
}

bool XPrmIArchive::readPlainly(EnumIdentifier& identifier, const char* name)
{
    if (!locate(name))
        return false;
    takeString(valueText_);
    finishValue(name);
    identifier.index = ComboListView(identifier.list).indexOf(valueText_);
    // A newer program's values are kept by whoever reads them: one report a file says so.
    if (identifier.index < 0 && unregisteredReportedFor_ != fileName_) {
        unregisteredReportedFor_ = fileName_;
        xassertText(false, "0 && \"Unregistered Enum value:\"\n" + valueText_ + "\nfile: \"" + fileName_ +
                               "\", line: " + std::to_string(lineNumber()));
    }
    return true;
}

// Flags are the plain reader's alone: the writer's lines of them are rare.
std::vector<int> XPrmIArchive::processBitFlags(const std::vector<int>&, const std::vector<std::string>& names,
                                               const std::vector<std::string>&, const char* name, const char*)
{
    if (!locate(name))
        return {-1};
    std::vector<int> result;
    // The flags end at the field's ";", and, in a container, at the element's
    // "," or the closing "}"; the end of the text ends them too.
    while (takeToken()) {
        if (tokenIs(";") || tokenIs(",") || tokenIs("}")) {
            putBackToken();
            break;
        }
        if (!tokenIs("|")) {
            const std::string_view flag(token(), static_cast<std::size_t>(tokenLength_));
            for (std::size_t i = 0; i < names.size(); ++i)
                if (names[i] == flag) {
                    result.push_back(static_cast<int>(i));
                    break;
                }
        }
        releaseToken();
    }
    finishValue(name);
    return result;
}

// The items.

bool XPrmIArchive::openBlock(const char* name, const char*, const char*)
{
    BlockStart block;
    const bool found = read(block, name);
    pushState(found, false);
    return found;
}

bool XPrmIArchive::readPlainly(BlockStart&, const char* name)
{
    if (!locate(name))
        return false;
    passToken("{");
    return true;
}

void XPrmIArchive::closeBlock(const char*)
{
    const bool closedItemFound = openItemFound_;
    popState();
    if (closedItemFound && openItemFound_) {
        BlockEnd end;
        read(end, nullptr);
    }
}

bool XPrmIArchive::readPlainly(BlockEnd&, const char*)
{
    skipToBlockEnd();
    finishItem();
    return true;
}

bool XPrmIArchive::openContainer(const char* name, const char*, const char*, int& size, bool)
{
    ContainerStart container;
    const bool found = read(container, name);
    pushState(found, true);
    // Every element takes at least one byte of the text.
    size = found ? static_cast<int>(std::clamp(container.count, 0L, static_cast<long>(remainingBytes()))) : -1;
    return found;
}

bool XPrmIArchive::readPlainly(ContainerStart& container, const char* name)
{
    if (!locate(name))
        return false;
    passToken("{");
    takeString(valueText_);
    passToken(";");
    container.count = leadingDecimal(valueText_.c_str());
    return true;
}

void XPrmIArchive::closeContainer(const char* name)
{
    const bool closedItemFound = openItemFound_;
    popState();
    if (closedItemFound && openItemFound_) {
        ContainerEnd end;
        read(end, name);
    }
}

bool XPrmIArchive::readPlainly(ContainerEnd&, const char* name)
{
    if (name) {
        // Elements nobody read are skipped up to the closing "}".
        const char* s = takeToken();
        while (s && !tokenIs("}")) {
            if (tokenIs(",") || tokenIs(";")) {
                releaseToken();
            } else {
                putBackToken();
                skipValue(0);
            }
            s = takeToken();
        }
        putBackToken();
    }
    skipToBlockEnd();
    finishItem();
    return true;
}

// Pointers are the plain reader's alone: the writer's lines of them are rare.
int XPrmIArchive::openPointer(const char* name, const char*, const char*, const char*, const char* classNames,
                              const char*)
{
    if (!openItemFound_) {
        pointerEntries_.push_back(POINTER_NOTHING);
        return -1;
    }
    if (!locate(name)) {
        pushState(false, false);
        pointerEntries_.push_back(POINTER_MISSING_KEY);
        return -1;
    }
    if (!takeString(valueText_)) {
        pointerEntries_.push_back(POINTER_NOTHING);
        return -1;
    }
    passToken("{");
    pushState(true, false);
    pointerEntries_.push_back(POINTER_OBJECT);
    const int index = ComboListView(classNames ? classNames : "").indexOf(valueText_);
    xassertText(index >= 0, "0\nERROR! no such class registered: " + valueText_);
    return index >= 0 ? index : -2;
}

void XPrmIArchive::closePointer(const char*, int, int)
{
    const PointerEntry entry = pointerEntries_.empty() ? POINTER_NOTHING : pointerEntries_.back();
    if (!pointerEntries_.empty())
        pointerEntries_.pop_back();
    if (entry == POINTER_MISSING_KEY) {
        popState();
        return;
    }
    if (!openItemFound_)
        return;
    // The object's fields are skipped whether or not the caller made an
    // object: an unknown class leaves its block behind otherwise.
    if (entry == POINTER_OBJECT) {
        popState();
        skipToBlockEnd();
    }
    finishItem();
}

template class NumberArchive<XPrmIArchive>;

// NumberArchive's number overloads call these.
template bool XPrmIArchive::processNumber(char&, const char*, const char*);
template bool XPrmIArchive::processNumber(signed char&, const char*, const char*);
template bool XPrmIArchive::processNumber(unsigned char&, const char*, const char*);
template bool XPrmIArchive::processNumber(short&, const char*, const char*);
template bool XPrmIArchive::processNumber(unsigned short&, const char*, const char*);
template bool XPrmIArchive::processNumber(int&, const char*, const char*);
template bool XPrmIArchive::processNumber(unsigned int&, const char*, const char*);
template bool XPrmIArchive::processNumber(long&, const char*, const char*);
template bool XPrmIArchive::processNumber(unsigned long&, const char*, const char*);
template bool XPrmIArchive::processNumber(float&, const char*, const char*);
template bool XPrmIArchive::processNumber(double&, const char*, const char*);
