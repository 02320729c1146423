#pragma once
// The text parameter archives: XPrmOArchive writes objects as the game's text
// parameter files, XPrmIArchive reads them back. Byte blocks go to a side
// file named after the text file with ".bin" appended.
//
//   XPrmOArchive out("Scripts\\Content\\GameOptions");
//   serialize(out, options, "options", nullptr);
//   out.close();  // writes only when the text changed
//
//   XPrmIArchive in("Scripts\\Content\\GameOptions");
//   serialize(in, options, "options", nullptr);

#include "Diagnostics/Assert.h"
#include "Util/Serialization/FileFailure.h"
#include "Util/Serialization/Serialization.h"
#include "Xbuffer/FileStream.h"
#include "Xbuffer/Xbcore.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace xprm {
class FastReader;
class FastWriter;
}  // namespace xprm

class XPrmOArchive : public NumberArchive<XPrmOArchive> {
public:
    using NumberArchive::processValue;
    XPrmOArchive();
    explicit XPrmOArchive(const char* fileName);
    ~XPrmOArchive() override;

    // Names the file before any output. A writer without a file keeps its
    // text in memory only.
    void open(const char* fileName);
    // Writes the file, and the side file when byte blocks were written, when
    // their bytes differ from what is on disk: both change, or neither. The
    // old files stay whole if that fails; the failure is reported to the
    // player (unless reporting is off) and kept. False when nothing could be
    // written.
    bool close() override;
    // Off: a failed close reports nothing, and its caller tells the player.
    void setReportsFailures(bool reports) { reportsFailures_ = reports; }
    // Why the last close failed; null after a good one.
    const FileFailure* failure() const { return failure_ ? &*failure_ : nullptr; }

    // On (the default): a line goes into the text's spare capacity at once
    // when it has enough (lib/XPrmFastWriter.h). Off: every line is appended
    // piece by piece by the plain writer. Both write the same bytes, and the
    // text grows at the same lengths; callable at any time.
    void setFastPath(bool on) { fastPath_ = on; }

    // The text built so far.
    const XBuffer& buffer() const { return buffer_; }

    bool isText() const override { return true; }
    bool isOutput() const override { return true; }

    bool openBlock(const char* name, const char* nameAlt, const char* typeName) override;
    void closeBlock(const char* name) override;

    bool processValue(ComboListString& value, const char* name, const char* nameAlt) override;
    bool processValue(PrmString& value, const char* name, const char* nameAlt) override;
    bool processValue(std::string& value, const char* name, const char* nameAlt) override;
    bool processValue(bool& value, const char* name, const char* nameAlt) override;

    int processEnum(const ComboListString& value, const char* name, const char* nameAlt) override;
    std::vector<int> processBitFlags(const std::vector<int>& indices, const std::vector<std::string>& names,
                                     const std::vector<std::string>& labels, const char* name,
                                     const char* nameAlt) override;
    bool processBinary(XBuffer& buffer, const char* name, const char* nameAlt) override;

    bool openContainer(const char* name, const char* nameAlt, const char* typeName, int& size,
                       bool fixedSize) override;
    void closeContainer(const char* name) override;
    bool needDefaultArchive() const override { return false; }

    int openPointer(const char* name, const char* nameAlt, const char* baseTypeName, const char* fourthText,
                    const char* classText, const char* classLabel) override;
    void closePointer(const char* name, int readerMarker, int writerMarker) override;

private:
    friend class NumberArchive<XPrmOArchive>;
    // The fast path writes the lines below.
    friend class xprm::FastWriter;

    // The two ways a line starts. A value's key: the indentation alone for a
    // null or empty name, else the indentation, the name and " = ". The key
    // of a container or pointer: nothing at all for a null name, else the
    // indentation, the name and " = " (an empty name too). In a container
    // both are the indentation alone.
    enum class KeyRule { value, containerOrPointer };

    // The lines the rules write, each by write(). A value's line is its key,
    // the value and its end: ",\r\n" in a container, ";\r\n" after a name,
    // else nothing.
    struct Word {
        std::string_view text;  // written as it stands: true, false, an identifier, the null 0
    };
    struct Quoted {
        std::string_view text;  // up to a zero byte it may hold, without outer blanks, escaped, in quotes
    };
    struct SignedNumber {
        long long value;
    };
    struct UnsignedNumber {
        unsigned long long value;
    };
    struct RealNumber {
        double value;
        int digits;  // significant digits
    };
    struct BlockStart {};  // the key and "{"
    struct ContainerStart {
        int count;  // the key, "{" and the count's line
    };
    struct ItemEnd {};  // "}" and its "," or ";", indented as the item's key
    // A number's text takes at most this many bytes.
    static constexpr int numberTextSize = 64;

    // Writes a line: the fast path's way when the text has spare capacity
    // for it, the plain writer's otherwise.
    template <class Line>
    void write(const Line& line, const char* name);
    // The plain writer's lines (XPrmOArchive.cpp): each appended piece by piece.
    void writePlainly(const Word& word, const char* name);
    void writePlainly(const Quoted& quoted, const char* name);
    void writePlainly(const SignedNumber& number, const char* name);
    void writePlainly(const UnsignedNumber& number, const char* name);
    void writePlainly(const RealNumber& number, const char* name);
    void writePlainly(const BlockStart&, const char* name);
    void writePlainly(const ContainerStart& container, const char* name);
    void writePlainly(const ItemEnd&, const char*);
    void appendLineStart(const char* name, KeyRule rule);
    void appendLineEnd(const char* name);
    // The text without its outer blanks, escaped, in quotes.
    void appendQuoted(std::string_view text);
    // A forbidden byte in a key ends the program, naming the key.
    [[noreturn]] static void forbiddenKey(const char* name);

    // Characters are numbers: signed decimal for char and signed char.
    template <class Number>
    bool processNumber(const Number& value, const char* name, const char* /*nameAlt*/)
    {
        if constexpr (std::is_floating_point_v<Number>)
            writeNumber(name, static_cast<double>(value));
        else if constexpr (std::is_same_v<Number, char>)
            writeNumber(name, static_cast<long long>(static_cast<signed char>(value)));
        else if constexpr (std::is_signed_v<Number>)
            writeNumber(name, static_cast<long long>(value));
        else
            writeNumber(name, static_cast<unsigned long long>(value));
        return true;
    }
    void writeNumber(const char* name, long long value);
    void writeNumber(const char* name, unsigned long long value);
    void writeNumber(const char* name, double value);

    void pushItem(bool container)
    {
        isContainer_.push_back(container);
        inContainer_ = container;
    }
    void popItem()
    {
        if (!isContainer_.empty())
            isContainer_.pop_back();
        inContainer_ = !isContainer_.empty() && isContainer_.back();
    }
    // The closing brace of a block, container or pointer object, one level
    // out, and the end of that item in the enclosing one.
    void closeItem();
    // The declared size of the innermost container, or 0 when none is open.
    int declaredSize() const { return containerSize_.empty() ? 0 : containerSize_.back(); }

    bool save();
    bool saveFailed(FileFailure failure);

    XBuffer buffer_;
    bool fastPath_ = true;
    std::string offset_;  // the indentation of the innermost item's lines: a tab an open item
    std::string fileName_;
    std::string binaryName_;
    // The side file's bytes: saved with the text, as one.
    XBuffer binaryBytes_;
    bool hasBinary_ = false;
    std::vector<bool> isContainer_;
    bool inContainer_ = false;  // the innermost open item is a container
    std::vector<int> containerSize_;
    // The text's length at the last close, and what that close returned: a
    // text saved, or reported as unsaveable, is not tried again.
    int lengthAtLastClose_ = -1;
    bool resultOfLastClose_ = true;
    bool reportsFailures_ = true;
    std::optional<FileFailure> failure_;
};

// Their number overloads are made once, in the archives' own sources.
extern template class NumberArchive<XPrmOArchive>;

class XPrmIArchive : public NumberArchive<XPrmIArchive> {
public:
    using NumberArchive::processValue;
    XPrmIArchive();
    // Ends the program when the file cannot be read.
    explicit XPrmIArchive(const char* fileName);
    ~XPrmIArchive() override;

    // On (the default): the writer's own lines are read without tokenizing
    // (lib/XPrmFastReader.h). Off: every text is read by the plain reader.
    // Both read the same values from every text; callable at any time.
    void setFastPath(bool on) { fastPath_ = on; }
    // Off (the default): a syntax error of the text ends the program with
    // the file and line. On: it throws XPrmSyntaxError instead, silently, for
    // a caller that offers the player a way out of a damaged file. A control
    // byte other than TAB, LF and CR outside a quoted text, a zero among
    // them, is a syntax error like any other (lib/XPrmCharacters.h).
    void setSyntaxErrorsThrow(bool on) { syntaxErrorsThrow_ = on; }

    // Reads the whole file; false, without a report, when it cannot be
    // opened or read (errno tells why).
    // A file too large to hold (INT_MAX bytes or more) ends the program
    // ("File too large: ", the name after a CR).
    bool open(const char* fileName);
    enum class OpenResult { opened, missing, tooLarge };
    // open for a caller that reports a file too large itself: nothing is read
    // then, as for a file that cannot be opened.
    OpenResult tryOpen(const char* fileName);
    // Reads text already in memory as if it were the file fileName (which
    // still names messages and the side file). A text too large to hold ends
    // the program as open does.
    bool openText(const char* fileName, std::string_view text);
    // Reads text in place, without a copy, as if it were the file fileName:
    // the caller keeps it alive and unchanged until the reading ends. The
    // text is copied only once a token has to be taken, which marks the
    // token's end in the text; the fast path reads the writer's lines without.
    bool openTextInPlace(const char* fileName, const std::string& text);
    bool openTextInPlace(const char* fileName, std::string&& text) = delete;  // would end before the reading
    bool close() override;

    void setVersion(int version) override { version_ = version; }
    int version() const { return version_; }

    bool isText() const override { return true; }
    void skipValue(int depth) override;

    bool openBlock(const char* name, const char* nameAlt, const char* typeName) override;
    void closeBlock(const char* name) override;

    bool processValue(ComboListString& value, const char* name, const char* nameAlt) override;
    bool processValue(PrmString& value, const char* name, const char* nameAlt) override;
    bool processValue(std::string& value, const char* name, const char* nameAlt) override;
    bool processValue(bool& value, const char* name, const char* nameAlt) override;

    int processEnum(const ComboListString& value, const char* name, const char* nameAlt) override;
    std::vector<int> processBitFlags(const std::vector<int>& indices, const std::vector<std::string>& names,
                                     const std::vector<std::string>& labels, const char* name,
                                     const char* nameAlt) override;
    bool processBinary(XBuffer& buffer, const char* name, const char* nameAlt) override;

    bool openContainer(const char* name, const char* nameAlt, const char* typeName, int& size,
                       bool fixedSize) override;
    void closeContainer(const char* name) override;
    bool needDefaultArchive() const override { return false; }

    int openPointer(const char* name, const char* nameAlt, const char* baseTypeName, const char* fourthText,
                    const char* classNames, const char* classLabels) override;
    void closePointer(const char* name, int readerMarker, int writerMarker) override;

    ShareHandle<Archive> openDefaultArchive() override { return {}; }
    void closeDefaultArchive(ShareHandle<Archive>, const char*, const char*) override {}

private:
    friend class NumberArchive<XPrmIArchive>;
    // The fast path reads the pieces below.
    friend class xprm::FastReader;

    // The pieces of text the rules read besides plain values: each is read
    // by read(), the fast path's way or the plain reader's.
    struct EnumIdentifier {
        const std::string& list;  // the enumeration's identifiers, '|'-joined
        int index = -1;           // the one read; -1 for none, or one not in the list
    };
    struct BlockStart {};
    struct ContainerStart {
        long count = 0;
    };
    struct BlockEnd {};
    struct ContainerEnd {};

    template <class Number>
    bool processNumber(Number& value, const char* name, const char* nameAlt);
    // Reads a piece: the fast path's way when the writer's own line for it
    // is next, the plain reader's otherwise. Returns whether the piece was
    // in the text.
    template <class Piece>
    bool read(Piece& piece, const char* name);

    // The plain reader's rules (XPrmIArchive.cpp): each locates the piece
    // and parses it from there, and returns whether it was in the text.
    template <class Number>
    bool readPlainly(Number& value, const char* name);
    bool readPlainly(std::string& value, const char* name);
    bool readPlainly(bool& value, const char* name);
    bool readPlainly(EnumIdentifier& identifier, const char* name);
    bool readPlainly(BlockStart&, const char* name);
    bool readPlainly(ContainerStart& container, const char* name);
    bool readPlainly(BlockEnd&, const char* name);
    bool readPlainly(ContainerEnd&, const char* name);

    // The one step that finds a piece: in a block, the value of the field
    // name, searched for in the whole block (after it the position is past
    // its "="); in a container, whether another element follows. False for
    // a field not there, and for anything in an item not found itself.
    bool locate(const char* name);
    // After a value located and parsed: a field's ";", or an element's ","
    // when there is one.
    void finishValue(const char* name);
    // After a closed item: the "," of a container element when there is one, a field's ";".
    void finishItem();

    struct ParserState {
        bool found;
        bool isContainer;
        int start;  // the read position where the item's fields start: the key search wraps to it
    };
    // What an openPointer left on the parser stack, for its closePointer.
    enum PointerEntry : char { POINTER_NOTHING, POINTER_MISSING_KEY, POINTER_OBJECT };

    void startReading();
    // The text in a buffer of the reader's own, before a token's end is marked in it.
    void ownText();

    // Tokenizer (XPrmTokenizer.cpp). A token is a zero-ended view into the
    // text: the byte after it is kept in replacedByte_ until it is released.
    const char* takeToken();
    void releaseToken()
    {
        if (!tokenHeld_)
            return;
        buffer_.data()[tokenEnd_] = replacedByte_;
        replacedByte_ = 0;
        tokenHeld_ = false;
    }
    void putBackToken();
    const char* token() const { return buffer_.data() + tokenEnd_ - tokenLength_; }
    bool tokenIs(std::string_view expected) const
    {
        return tokenLength_ == static_cast<int>(expected.size()) && tokenLength_ > 0 &&
               std::memcmp(token(), expected.data(), expected.size()) == 0;
    }
    // The current token, or "" (with a report) at the end of the text.
    const char* tokenOrEmpty(const char* token);
    // Takes the next token, which must be expected; anything else ends the program.
    void passToken(const char* expected);
    // Takes the next token when it is expected; puts it back otherwise.
    bool passTokenIfNext(const char* expected);
    // The first byte of the next token, without taking it.
    char nextByte() const;
    // The next token as a string value: quoted text unquoted, anything else
    // as it stands; false for the null string "0".
    bool takeString(std::string& out);

    int lineNumber() const { return lineNumberAt(position()); }
    // One plus the number of line feeds before offset.
    int lineNumberAt(int offset) const;
    // The reader's message layout: what, then the file and the line that
    // holds offset.
    std::string messageAt(const std::string& what, int offset) const;
    // The fatal exits of the quoted text that begins at quote: an escape in
    // it stands for no byte, or it has no closing quote (it runs for length
    // bytes). Both name the file and the line where the text opened.
    [[noreturn]] void unknownEscape(const char* quote, const char* escape);
    [[noreturn]] void quotesNotClosed(const char* quote, std::size_t length);
    // The syntax error of a byte the writer never writes outside a quoted
    // text (xprm::FORBIDDEN), at its line.
    [[noreturn]] void forbiddenByte(const char* at) const;
    // The number readers skip blanks of their own, VT and FF among them: a
    // forbidden byte before the number at the position is reported here, as
    // the tokenizer reports one before a token.
    void checkNumberStart() const;
    // Every syntax error ends here: the fatal exit, or XPrmSyntaxError.
    [[noreturn]] void syntaxError(const std::string& what, int offset) const;
    // The fatal exit for a text too large to hold.
    [[noreturn]] static void tooLarge(const char* fileName);

    // The key search: the key name in the innermost block, from here to its
    // end and then from its start back to here; when found, the position is
    // after its "=".
    bool findName(const char* name);
    // In a container: whether another element follows. A container may hold
    // fewer elements than its count says; the missing ones keep what they hold.
    bool elementThere() const { return nextByte() != '}'; }
    // The fields nobody read, up to and with the "}" that ends the block.
    void skipToBlockEnd();

    void pushState(bool found, bool isContainer);
    void popState();
    const ParserState& topState() const { return parserStack_[depth_ - 1]; }
    // The innermost entry's flags, kept beside the stack as every piece reads
    // them, and the writer's indentation of its lines: none for the root's,
    // a tab more for each open item's.
    void syncInnermost();

    int position() const { return buffer_.position(); }
    void setPosition(int position) { buffer_.setPosition(position); }
    void setPosition(const char* at) { buffer_.setPosition(static_cast<int>(at - buffer_.data())); }
    const char* current() const { return buffer_.data() + buffer_.position(); }
    // Bytes left after the position: a count read from a damaged file is
    // kept within what the file can hold.
    int remainingBytes() const { return textSize_ - position(); }

    std::int64_t leadingNumberOfToken();
    void openSideFile();
    // A block as large as a buffer can hold (less than INT_MAX bytes) at
    // most: a larger one ends the program as a text too large does.
    void readSideFileBlock(XBuffer& buffer, std::int64_t offset, std::int64_t length);
    void readInlineBlock(XBuffer& buffer, const char* countToken);

    std::string fileName_;
    XBuffer buffer_;
    int textSize_ = 0;
    bool textInPlace_ = false;  // buffer_ wraps the caller's text, never written
    bool fastPath_ = true;
    bool syntaxErrorsThrow_ = false;
    std::unique_ptr<xprm::FastReader> fast_;
    char replacedByte_ = 0;
    bool tokenHeld_ = false;
    int tokenStart_ = 0;
    int tokenEnd_ = 0;
    int tokenLength_ = 0;
    int version_ = 0;
    std::string binaryName_;
    FileStream binaryStream_;
    std::vector<ParserState> parserStack_;  // its first depth_ entries are the open items'
    std::size_t depth_ = 0;
    bool openItemFound_ = true;         // the innermost open item is in the text (the root always is)
    bool openItemIsContainer_ = false;  // the innermost open item is a container
    std::vector<PointerEntry> pointerEntries_;
    // The token of the last value read as a word: an identifier, a flag, a
    // count, a class name, a nullable string.
    std::string valueText_;
    // The file whose unregistered enum values were reported: once a file is enough.
    std::string unregisteredReportedFor_;
};

extern template class NumberArchive<XPrmIArchive>;
