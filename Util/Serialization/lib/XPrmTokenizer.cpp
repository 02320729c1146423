// The reader's tokenizer and the skipping of comments: tokens are zero-ended
// views into the one text buffer, so taking a token allocates nothing.
#include "Util/Serialization/XPrmArchive.h"
#include "Util/Serialization/lib/XPrmCharacters.h"

#include <array>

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
        end = readQuoted(p, text + textSize_, nullptr).end;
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

int XPrmIArchive::lineNumberAt(int offset) const
{
    const char* text = buffer_.data();
    int line = 1;
    for (int i = 0; i < offset && i < textSize_; ++i)
        line += text[i] == '\n';
    return line;
}
