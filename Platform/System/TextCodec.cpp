// Converting code page bytes to UTF-8 and back: code page 1251 by its own
// table, other code pages through the system converters.
#include "Platform/System/TextCodec.h"

#include "Platform/System/CodePage1251.h"

#include <cerrno>
#include <iconv.h>

namespace platform {
namespace {

unsigned& codePageStore()
{
    static unsigned codePage = 1251;
    return codePage;
}

void appendUtf8(std::string& out, char32_t character)
{
    if (character < 0x80) {
        out += static_cast<char>(character);
    } else if (character < 0x800) {
        out += static_cast<char>(0xC0 | (character >> 6));
        out += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (character >> 12));
        out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (character & 0x3F));
    }
}

// Reads one UTF-8 character at text[i], moving i past it; U+FFFD for a bad sequence.
char32_t nextUtf8(std::string_view text, std::size_t& i)
{
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80)
        return lead;
    const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0)
        return 0xFFFD;
    char32_t character = lead & (0x3F >> (length - 1));
    for (int k = 1; k < length; ++k) {
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return 0xFFFD;
        character = (character << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return character;
}

// Other code pages go through the C library's converters.
std::string convert(std::string_view text, const std::string& from, const std::string& to)
{
    iconv_t converter = iconv_open((to + "//TRANSLIT").c_str(), from.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1))
        return std::string(text);
    std::string out(text.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* put = out.data();
    std::size_t outLeft = out.size();
    while (inLeft > 0) {
        if (iconv(converter, &in, &inLeft, &put, &outLeft) != static_cast<std::size_t>(-1))
            break;
        if (errno == E2BIG || outLeft == 0)
            break;
        // A byte the converter cannot take: write '?' for it and go on.
        ++in;
        --inLeft;
        *put++ = '?';
        --outLeft;
    }
    iconv_close(converter);
    out.resize(out.size() - outLeft);
    return out;
}

std::string codePageName(unsigned codePage) { return "CP" + std::to_string(codePage); }

}  // namespace

unsigned currentCodePage() { return codePageStore(); }

void setCurrentCodePage(unsigned codePage) { codePageStore() = codePage; }

std::string decodeToUtf8(std::string_view bytes, unsigned codePage)
{
    if (codePage != 1251)
        return convert(bytes, codePageName(codePage), "UTF-8");
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char byte : bytes)
        appendUtf8(out, cp1251ToUnicode(static_cast<unsigned char>(byte)));
    return out;
}

std::string encodeFromUtf8(std::string_view utf8, unsigned codePage)
{
    if (codePage != 1251)
        return convert(utf8, "UTF-8", codePageName(codePage));
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const int byte = unicodeToCp1251(nextUtf8(utf8, i));
        out += byte < 0 ? '?' : static_cast<char>(byte);
    }
    return out;
}

}  // namespace platform
