// The reader's tokenizer and its syntax errors: tokens are zero-ended views
// into the one text buffer, so taking a token allocates nothing; every error
// names the file and the line.
#include "Util/Serialization/XPrmArchive.h"

#include "Diagnostics/ErrorHandler.h"
#include "Util/Serialization/XPrmSyntaxError.h"
#include "Util/Serialization/lib/XPrmCharacters.h"

#include <algorithm>
#include <string>
#include <string_view>

using namespace xprm;

const char* xprm::skipComments(const char* p)
{
    for (;;) {
        if (p[0] != '/')
            return p;
        // A comment ends at a forbidden byte (the zero that ends the text is one).
        if (p[1] == '/') {
            for (p += 2; *p != '\n' && !is(*p, FORBIDDEN);)
                ++p;
            if (*p == '\n')
                ++p;
        } else if (p[1] == '*') {
            for (p += 2; !(p[0] == '*' && p[1] == '/') && !is(*p, FORBIDDEN);)
                ++p;
            if (!is(*p, FORBIDDEN))
                p += 2;
        } else {
            return p;
        }
        p = skipBlanksOnly(p);
    }
}

namespace {

// The operator groups that stay one token.
const char* operatorEnd(const char* p)
{
    const char a = p[0], b = p[1];
    if (a == '-' && b == '>')
        return p + (p[2] == '*' ? 3 : 2);
    if ((a == '<' && b == '<') || (a == '>' && b == '>'))
        return p + (p[2] == '=' ? 3 : 2);
    if (a == '.' && b == '.' && p[2] == '.')
        return p + 3;
    if ((a == '#' && b == '#') || (a == ':' && b == ':') || (a == '&' && b == '&') || (a == '|' && b == '|') ||
        (a == '.' && b == '*') || (a == '+' && b == '+') || (a == '-' && b == '-'))
        return p + 2;
    if (b == '=' && is(a, TAKES_EQUALS))
        return p + 2;
    return p + 1;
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

const char* XPrmIArchive::takeToken()
{
    xassert(!replacedByte_ && "Unreleased token");
    releaseToken();
    if (textInPlace_)
        ownText();
    tokenStart_ = position();
    char* const text = buffer_.data();
    const char* p = skipBlanks(text + tokenStart_);
    // After the blanks, a byte below the space is a forbidden one.
    if (static_cast<unsigned char>(*p) < ' ') [[unlikely]] {
        // Only the zero after the text ends it; any other is a damaged text.
        if (p != text + textSize_)
            forbiddenByte(p);
        setPosition(static_cast<int>(p - text));
        tokenLength_ = 0;
        return nullptr;
    }
    const char* end;
    if (is(*p, LETTER) || *p == '_')
        end = nameEnd(p);
    else if (is(*p, DIGIT) || (*p == '.' && (is(p[1], DIGIT) || p[1] == 'f')))
        end = numberEnd(p);
    else if (*p == '"')
        end = readQuoted(p, nullptr).end;
    else
        end = operatorEnd(p);

    tokenEnd_ = static_cast<int>(end - text);
    tokenLength_ = static_cast<int>(end - p);
    setPosition(tokenEnd_);
    replacedByte_ = *end;
    text[tokenEnd_] = '\0';
    tokenHeld_ = true;
    return p;
}

void XPrmIArchive::putBackToken()
{
    releaseToken();
    setPosition(tokenStart_);
}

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

char XPrmIArchive::nextByte() const { return *skipBlanks(current()); }

const char* XPrmIArchive::tokenOrEmpty(const char* token)
{
    if (token)
        return token;
    static char empty[1] = "";
    tokenLength_ = 0;
    return empty;
}

bool XPrmIArchive::takeString(std::string& out)
{
    const char* s = takeToken();
    if (!syntaxErrorsThrow_)
        xassert(s);
    s = tokenOrEmpty(s);
    const std::size_t length = static_cast<std::size_t>(tokenLength_);
    if (length > 0 && s[0] == '"') {
        // The tokenizer ended the token where the quoted text ends.
        const QuotedText quoted = readQuoted(s, &out);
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

int XPrmIArchive::lineNumberAt(int offset) const
{
    const char* text = buffer_.data();
    int line = 1;
    for (int i = 0; i < offset && i < textSize_; ++i)
        line += text[i] == '\n';
    return line;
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

void XPrmIArchive::syntaxError(const std::string& what, int offset) const
{
    const std::string message = messageAt(what, offset);
    if (syntaxErrorsThrow_)
        throw XPrmSyntaxError(fileName_, lineNumberAt(offset), what, message);
    diagnostics::fatalExit(message.c_str(), 1, -1);
}
