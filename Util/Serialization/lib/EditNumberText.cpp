// Making and reading the edit tree's number texts: six significant digits when
// they give the value back, else the shortest text; the buffer's readers find
// a number, and its digits are converted once more, exactly.
#include "Util/Serialization/EditNumberText.h"

#include "Util/Serialization/TypeName.h"
#include "Xbuffer/NumberText.h"
#include "Xbuffer/Xbcore.h"

#include <charconv>
#include <cstring>
#include <system_error>
#include <type_traits>

namespace {

template <class Floating>
std::string floatingText(Floating value)
{
    char text[64];
    const auto six = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
    Floating back{};
    const auto read = std::from_chars(text, six.ptr, back);
    if (read.ec == std::errc{} && read.ptr == six.ptr && back == value)
        return std::string(text, six.ptr);
    const auto shortest = std::to_chars(text, text + sizeof text, value);
    return std::string(text, shortest.ptr);
}

// A Russian player writes a decimal comma: 0,3 is 0.3. A text that already
// has a point keeps its comma as what follows the number.
std::string withDecimalPoint(std::string text)
{
    if (text.find('.') == std::string::npos) {
        const auto comma = text.find(',');
        if (comma != std::string::npos)
            text[comma] = '.';
    }
    return text;
}

template <class Floating>
bool readFloating(const std::string& typed, Floating& value)
{
    const std::string text = withDecimalPoint(typed);
    // The reader of the parameter files finds the number and its end; its
    // sum of digits is not always the nearest value, so the digits it took
    // are converted once more, exactly.
    std::size_t used = 0;
    const double approximate = xbuffer::readTerminatedDecimal(text.c_str(), used);
    if (used == 0)
        return false;
    std::string number = text.substr(0, used);
    number.erase(0, number.find_first_of("-.0123456789"));
    for (char& c : number)
        if (c == 'D' || c == 'd')
            c = 'e';
    Floating exact{};
    const auto read = std::from_chars(number.data(), number.data() + number.size(), exact);
    value = read.ec == std::errc{} ? exact : static_cast<Floating>(approximate);
    return true;
}

template <class Integer>
bool readInteger(const std::string& text, Integer& value)
{
    // The reader only reads: the wrapped text is not written.
    XBuffer buffer(const_cast<char*>(text.c_str()), static_cast<int>(text.size()) + 1);
    Integer read{};
    buffer.readNumber(read);
    // It moves only past a number.
    if (buffer.position() == 0)
        return false;
    value = read;
    return true;
}

template <class Number>
bool holdsNumberOf(const char* typeName, const std::string& text, bool& holds)
{
    if (std::strcmp(typeName, ::typeName<Number>()) != 0)
        return false;
    Number number{};
    holds = readEditNumber(text, number);
    return true;
}

}  // namespace

std::string editNumberText(long long value)
{
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string editNumberText(unsigned long long value)
{
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string editNumberText(float value) { return floatingText(value); }

std::string editNumberText(double value) { return floatingText(value); }

template <class Number>
bool readEditNumber(const std::string& text, Number& value)
{
    if constexpr (std::is_floating_point_v<Number>)
        return readFloating(text, value);
    else
        return readInteger(text, value);
}

template bool readEditNumber(const std::string&, char&);
template bool readEditNumber(const std::string&, signed char&);
template bool readEditNumber(const std::string&, unsigned char&);
template bool readEditNumber(const std::string&, short&);
template bool readEditNumber(const std::string&, unsigned short&);
template bool readEditNumber(const std::string&, int&);
template bool readEditNumber(const std::string&, unsigned int&);
template bool readEditNumber(const std::string&, long&);
template bool readEditNumber(const std::string&, unsigned long&);
template bool readEditNumber(const std::string&, float&);
template bool readEditNumber(const std::string&, double&);

bool editTextHoldsNumber(const char* typeName, const std::string& text)
{
    if (!typeName)
        return true;
    bool holds = true;
    holdsNumberOf<char>(typeName, text, holds) || holdsNumberOf<signed char>(typeName, text, holds) ||
        holdsNumberOf<unsigned char>(typeName, text, holds) || holdsNumberOf<short>(typeName, text, holds) ||
        holdsNumberOf<unsigned short>(typeName, text, holds) || holdsNumberOf<int>(typeName, text, holds) ||
        holdsNumberOf<unsigned int>(typeName, text, holds) || holdsNumberOf<long>(typeName, text, holds) ||
        holdsNumberOf<unsigned long>(typeName, text, holds) || holdsNumberOf<float>(typeName, text, holds) ||
        holdsNumberOf<double>(typeName, text, holds);
    return holds;
}
