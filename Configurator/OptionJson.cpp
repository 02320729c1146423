// Writing the options as JSON: the document of OptionJson.h, one option a
// line.
#include "Configurator/OptionJson.h"

#include "Configurator/OptionCommands.h"
#include "Platform/System/TextCodec.h"
#include "UserInterface/UI_GameOptions.h"

#include <cstdio>
#include <ostream>

namespace {

// The bytes of a UTF-8 sequence that starts with lead; 0 for a byte that starts none.
int sequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead < 0xE0)
        return 2;
    if (lead >= 0xE0 && lead < 0xF0)
        return 3;
    if (lead >= 0xF0 && lead < 0xF5)
        return 4;
    return 0;
}

// Whether text is well-formed UTF-8: no stray continuation byte, no sequence
// cut short or longer than it needs, no surrogate, nothing past U+10FFFF.
bool isUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const int length = sequenceLength(lead);
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size())
            return false;
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
        if (overlong || (code >= 0xD800 && code < 0xE000) || code > 0x10FFFF)
            return false;
        i += static_cast<std::size_t>(length);
    }
    return true;
}

std::string quotedList(const std::vector<std::string>& texts)
{
    std::string list = "[";
    for (const std::string& text : texts)
        list += (list.size() > 1 ? ", " : "") + jsonString(text);
    return list + "]";
}

std::string optionJson(const GameOptions& options, UI_GameOptionTypes type)
{
    const std::string value = optionValueText(options, type);
    std::string json = "{\"name\": " + jsonString(commandLineName(type)) + ", ";
    switch (optionKind(options, type)) {
    case OptionKind::choice: {
        const GameOptions::Option* held = options.findOption(type);
        json += "\"kind\": \"choice\", \"value\": " + jsonString(value) +
                ", \"position\": " + std::to_string(held ? held->value : 0) +
                ", \"choices\": " + quotedList(optionChoiceTexts(options, type));
        break;
    }
    case OptionKind::flag: json += "\"kind\": \"flag\", \"value\": " + value; break;
    case OptionKind::real:
        // The value is the decimal --list prints, which is a JSON number.
        json += "\"kind\": \"real\", \"value\": " + value + ", \"minimum\": " + realMinimumText +
                ", \"maximum\": " + realMaximumText + ", \"step\": " + realStepText;
        break;
    }
    return json + "}";
}

}  // namespace

std::string jsonString(std::string_view text)
{
    const std::string utf8 = isUtf8(text) ? std::string(text) : platform::decodeToUtf8(text, platform::currentCodePage());
    std::string json = "\"";
    for (const char c : utf8) {
        switch (c) {
        case '"': json += "\\\""; break;
        case '\\': json += "\\\\"; break;
        case '\n': json += "\\n"; break;
        case '\r': json += "\\r"; break;
        case '\t': json += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned char>(c));
                json += escaped;
            } else {
                json += c;
            }
        }
    }
    return json + "\"";
}

void writeOptionsJson(std::ostream& out, const GameOptions& options, const std::vector<UI_GameOptionTypes>& types)
{
    out << "{\n  \"options\": [";
    for (std::size_t i = 0; i < types.size(); ++i)
        out << (i == 0 ? "\n    " : ",\n    ") << optionJson(options, types[i]);
    out << "\n  ]\n}\n";
}
