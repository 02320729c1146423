// The text parameter reader: a file read whole into one buffer, the keys a
// type asks for searched in the innermost block, and the values read from
// tokens. Each value is first offered to the fast path, which takes the
// writer's own lines as they stand (XPrmFastReader.h); whatever it does not
// recognise, and everything when it is off, is read here the plain way.
#include "Util/Serialization/XPrmArchive.h"

#include "Platform/FilePair.h"

#include "Diagnostics/ErrorHandler.h"
#include "Util/Serialization/XPrmSyntaxError.h"
#include "Util/Serialization/lib/XPrmCharacters.h"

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

// The position of a whole entry in a '|'-joined list, or -1.
int indexInList(std::string_view list, std::string_view entry)
{
    int index = 0;
    for (std::size_t begin = 0;; ++index) {
        const std::size_t end = std::min(list.find('|', begin), list.size());
        if (list.substr(begin, end - begin) == entry)
            return index;
        if (end == list.size())
            return -1;
        begin = end + 1;
    }
}

// The start of a quoted text as a report shows it: up to its line's end and
// short, so that the file and line after it stay within the message.
std::string quotedExcerpt(const char* quote, std::size_t length)
{
    constexpr std::size_t longest = 60;
    const std::string_view text(quote, length);
    const std::string_view line = text.substr(0, std::min(text.find_first_of("\r\n"), text.size()));
    return line.size() > longest ? std::string(line.substr(0, longest)) + "..." : std::string(line);
}

}  // namespace

XPrmIArchive::XPrmIArchive() : buffer_(10, false), binaryStream_(true) { parserStack_.resize(16); }

XPrmIArchive::XPrmIArchive(const char* fileName) : XPrmIArchive()
{
    if (!open(fileName))
        diagnostics::fatalExit((std::string("File not found: ") + "\r" + (fileName ? fileName : "")).c_str(), 1, 0);
}

XPrmIArchive::~XPrmIArchive() = default;

namespace {

// The text and the zero after it are held in one int-sized buffer.
bool fitsInBuffer(std::int64_t textSize) { return textSize >= 0 && textSize < INT_MAX; }

}  // namespace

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
    fast_.setText(buffer_.data(), static_cast<std::size_t>(textSize_));
    textInPlace_ = false;
}

void XPrmIArchive::startReading()
{
    textInPlace_ = false;
    fast_.setText(buffer_.data(), static_cast<std::size_t>(textSize_));
    binaryName_ = fileName_ + ".bin";
    binaryStream_.close();
    buffer_.setPosition(0);
    replacedByte_ = 0;
    tokenHeld_ = false;
    tokenStart_ = tokenEnd_ = tokenLength_ = 0;
    notFound_ = false;
    depth_ = 0;
    pointerEntries_.clear();
    pushState(true, false);
}

bool XPrmIArchive::close()
{
    buffer_.allocate(10);
    textInPlace_ = false;
    textSize_ = 0;
    fast_.setText(buffer_.data(), 0);
    tokenHeld_ = false;
    replacedByte_ = 0;
    depth_ = 0;
    syncTop();
    pointerEntries_.clear();
    return true;
}

// Tokens.

void XPrmIArchive::passToken(const char* expected)
{
    const char* s = takeToken();
    if (!syntaxErrorsThrow_)
        xassert(s);
    s = tokenOrEmpty(s);
    if (tokenIs(expected)) {
        releaseToken();
        return;
    }
    const std::string received(s);
    releaseToken();
    const std::string what = std::string("Expected Token: \"") + expected + "\", Received Token: \"" + received + "\"";
    if (!syntaxErrorsThrow_)
        xassertText(false, "0 && \"Expected another token\"\n" + messageAt(what, position()));
    syntaxError(what, position());
}

bool XPrmIArchive::passTokenIfNext(const char* expected)
{
    if (!takeToken())
        return false;
    if (tokenIs(expected)) {
        releaseToken();
        return true;
    }
    putBackToken();
    return false;
}

char XPrmIArchive::nextByte() const { return *xprm::skipBlanks(current()); }

const char* XPrmIArchive::tokenOrEmpty(const char* token)
{
    if (token)
        return token;
    static char empty[1] = "";
    tokenLength_ = 0;
    return empty;
}

bool XPrmIArchive::getString(std::string& out)
{
    const char* s = takeToken();
    if (!syntaxErrorsThrow_)
        xassert(s);
    s = tokenOrEmpty(s);
    const std::size_t length = static_cast<std::size_t>(tokenLength_);
    if (length > 0 && s[0] == '"') {
        // The tokenizer ended the token where the quoted text ends.
        const xprm::QuotedText quoted = xprm::readQuoted(s, buffer_.data() + textSize_, &out);
        releaseToken();
        if (!quoted.closed)
            quotesNotClosed(s, length);
        if (quoted.unknownEscape)
            unknownEscape(s, quoted.unknownEscape);
        return true;
    }
    out.assign(s, length);
    releaseToken();
    return !(out.size() == 1 && out[0] == '0');
}

std::string XPrmIArchive::messageAt(const std::string& what, int offset) const
{
    return what + ", file: \"" + fileName_ + "\", line: " + std::to_string(lineNumberAt(offset));
}

void XPrmIArchive::unknownEscape(const char* quote, const char* escape)
{
    if (!syntaxErrorsThrow_)
        xassert(0);
    const std::string what = "Unknown special character: \"" + std::string(escape, 2) + "\"";
    syntaxError(what, static_cast<int>(quote - buffer_.data()));
}

void XPrmIArchive::quotesNotClosed(const char* quote, std::size_t length)
{
    const std::string what = "Quotes aren't closed: " + quotedExcerpt(quote, length);
    syntaxError(what, static_cast<int>(quote - buffer_.data()));
}

void XPrmIArchive::forbiddenByte(const char* at) const
{
    constexpr char hexDigits[] = "0123456789ABCDEF";
    const unsigned char byte = static_cast<unsigned char>(*at);
    const std::string what = std::string("Control byte 0x") + hexDigits[byte >> 4] + hexDigits[byte & 0xF] +
                             " outside quoted text";
    syntaxError(what, static_cast<int>(at - buffer_.data()));
}

void XPrmIArchive::forbiddenNumberStart(const char* start) const
{
    // A held token's end is marked by a zero of the reader's own.
    if (start != buffer_.data() + textSize_ && !tokenHeld_)
        forbiddenByte(start);
}

void XPrmIArchive::syntaxError(const std::string& what, int offset) const
{
    const std::string message = messageAt(what, offset);
    if (syntaxErrorsThrow_)
        throw XPrmSyntaxError(fileName_, lineNumberAt(offset), what, message);
    diagnostics::fatalExit(message.c_str(), 1, -1);
}

// The key search and the items around the values.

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

bool XPrmIArchive::findField(const char* name)
{
    bool found;
    if (inContainer())
        found = elementThere();
    else if (!enclosingFound())
        found = false;
    else
        found = findName(name);
    notFound_ = !found;
    return found;
}

void XPrmIArchive::finishField(const char* name)
{
    if (isFound()) {
        if (inContainer())
            finishItem();
        else if (name)
            passToken(";");
    }
    notFound_ = false;
}

void XPrmIArchive::finishItem()
{
    if (inContainer())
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

// The fast path's entry points.

bool XPrmIArchive::finishFastItem()
{
    if (!fastPath_ || tokenHeld_)
        return false;
    const char* const brace = xprm::skipBlanks(fast_.afterLineBreak(current()));
    if (*brace != '}')
        return false;
    // As after a value: the "," or ";" that ends the item.
    finishFastValue(brace + 1);
    return true;
}

// The values.

bool XPrmIArchive::readString(std::string& value, const char* name)
{
    if (const char* text = fastValue(name); text && *text == '"') {
        if (const char* end = fast_.readQuoted(text, value)) {
            finishFastValue(end);
            return true;
        }
    }
    const bool found = findField(name);
    if (isFound())
        getString(value);
    finishField(name);
    return found;
}

bool XPrmIArchive::processValue(ComboListString& value, const char* name, const char*)
{
    return readString(value.value(), name);
}

bool XPrmIArchive::processValue(PrmString& value, const char* name, const char*)
{
    const bool found = findField(name);
    if (isFound()) {
        const bool notNull = getString(scratch_);
        value.set(notNull ? scratch_.c_str() : nullptr);
    }
    finishField(name);
    return found;
}

bool XPrmIArchive::processValue(std::string& value, const char* name, const char*) { return readString(value, name); }

bool XPrmIArchive::processValue(bool& value, const char* name, const char*)
{
    if (const char* text = fastValue(name)) {
        const char* const word = xprm::skipBlanks(text);
        const char* const end = xprm::nameEnd(word);
        const std::string_view flag(word, static_cast<std::size_t>(end - word));
        if (flag == "true" || flag == "false") {
            value = flag == "true";
            finishFastValue(end);
            return true;
        }
    }
    const bool found = findField(name);
    if (isFound()) {
        getString(scratch_);
        value = scratch_ == "true" ? true : scratch_ == "false" ? false : leadingDecimal(scratch_.c_str()) != 0;
    }
    finishField(name);
    return found;
}

int XPrmIArchive::processEnum(const ComboListString& value, const char* name, const char*)
{
    if (const char* text = fastValue(name)) {
        const char* end = nullptr;
        if (const int index = fast_.identifierAt(xprm::skipBlanks(text), value.comboList(), end); index >= 0) {
            finishFastValue(end);
            return index;
        }
    }
    findField(name);
    if (!isFound()) {
        finishField(name);
        return -1;
    }
    getString(scratch_);
    finishField(name);
    const int index = indexInList(value.comboList(), scratch_);
    // A newer program's values are kept by whoever reads them: one report a file says so.
    if (index < 0 && unregisteredReportedFor_ != fileName_) {
        unregisteredReportedFor_ = fileName_;
        xassertText(false, "0 && \"Unregistered Enum value:\"\n" + scratch_ + "\nfile: \"" + fileName_ +
                               "\", line: " + std::to_string(lineNumber()));
    }
    return index;
}

std::vector<int> XPrmIArchive::processBitFlags(const std::vector<int>&, const std::vector<std::string>& names,
                                               const std::vector<std::string>&, const char* name, const char*)
{
    findField(name);
    if (!isFound()) {
        finishField(name);
        return {-1};
    }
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
    finishField(name);
    return result;
}

// The items.

bool XPrmIArchive::openBlock(const char* name, const char*, const char*)
{
    if (const char* value = fastValue(name); value && *value == '{') {
        setPosition(value + 1);
        pushState(true, false);
        return true;
    }
    const bool found = isFound() && (inContainer() ? elementThere() : findName(name));
    if (found)
        passToken("{");
    pushState(found, false);
    return found;
}

void XPrmIArchive::closeBlock(const char*)
{
    const bool was = isFound();
    popState();
    if (!enclosingFound() || !was || finishFastItem())
        return;
    skipToBlockEnd();
    finishItem();
}

bool XPrmIArchive::openContainer(const char* name, const char*, const char*, int& size, bool)
{
    long count = 0;
    bool counted = false;
    if (const char* value = fastValue(name); value && *value == '{') {
        // The count is a token of digits: a sign would be a token of its own.
        const char* const digits = xprm::skipBlanksOnly(value + 1);
        long long plain;
        const char* const countEnd = xprm::is(*digits, xprm::DIGIT) ? fast_.readInteger(digits, plain) : nullptr;
        if (countEnd && *countEnd == ';') {
            setPosition(value + 1);
            pushState(true, true);
            setPosition(countEnd + 1);
            count = static_cast<long>(plain);
            counted = true;
        }
    }
    if (!counted) {
        if (!isFound() || (inContainer() ? !elementThere() : !findName(name))) {
            pushState(false, true);
            size = -1;
            return false;
        }
        passToken("{");
        pushState(true, true);
        getString(scratch_);
        passToken(";");
        count = leadingDecimal(scratch_.c_str());
    }
    // Every element takes at least one byte of the text.
    size = static_cast<int>(std::clamp(count, 0L, static_cast<long>(remainingBytes())));
    return true;
}

void XPrmIArchive::closeContainer(const char* name)
{
    const bool was = isFound();
    popState();
    if (!enclosingFound() || !was || finishFastItem())
        return;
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
}

int XPrmIArchive::openPointer(const char* name, const char*, const char*, const char*, const char* classNames,
                              const char*)
{
    if (!isFound()) {
        pointerEntries_.push_back(POINTER_NOTHING);
        return -1;
    }
    if (inContainer() ? !elementThere() : !findName(name)) {
        pushState(false, false);
        pointerEntries_.push_back(POINTER_MISSING_KEY);
        return -1;
    }
    if (!getString(scratch_)) {
        pointerEntries_.push_back(POINTER_NOTHING);
        return -1;
    }
    passToken("{");
    pushState(true, false);
    pointerEntries_.push_back(POINTER_OBJECT);
    const int index = indexInList(classNames ? classNames : "", scratch_);
    xassertText(index >= 0, "0\nERROR! no such class registered: " + scratch_);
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
    if (!isFound())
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
