// The main dialog's options for the command line: which ones the dialog's own
// edit tree shows, their names and value texts, and reading a choice, a flag
// or a real from what the command line gives.
#include "Configurator/OptionCommands.h"

#include "UserInterface/UI_GameOptions.h"
#include "Util/Serialization/ComboList.h"
#include "Util/Serialization/EditArchive.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <set>

namespace {

std::string lowered(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(c < 128 ? std::tolower(c) : c); });
    return result;
}

// The labels of every node of the tree.
void collectLabels(const TreeNode& node, std::set<std::string>& labels)
{
    labels.insert(node.name_);
    for (const TreeNode::Handle& child : node.children())
        collectLabels(*child, labels);
}

std::optional<int> wholeNumber(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

ParsedOptionValue parseChoice(const GameOptionPrm& prm, const std::string& name, std::string_view text)
{
    const std::vector<std::string> choices = splitComboList(prm.choiceList.c_str());
    const std::string wanted = lowered(text);
    for (std::size_t position = 0; position < choices.size(); ++position)
        if (lowered(choices[position]) == wanted)
            return {static_cast<int>(position), {}};
    if (const std::optional<int> position = wholeNumber(text);
        position && *position >= 0 && *position < static_cast<int>(choices.size()))
        return {*position, {}};
    return {std::nullopt, "'" + std::string(text) + "' is not a choice of " + name + "; choices: " + joinedNames(choices) +
                              ", or a position from 0 to " + std::to_string(choices.size() - 1)};
}

ParsedOptionValue parseFlag(const std::string& name, std::string_view text)
{
    // The store keeps a flag as its position in "Yes|No": 0 is yes.
    static constexpr std::array<std::string_view, 4> yes = {"true", "yes", "on", "1"};
    static constexpr std::array<std::string_view, 4> no = {"false", "no", "off", "0"};
    const std::string wanted = lowered(text);
    if (std::find(yes.begin(), yes.end(), wanted) != yes.end())
        return {0, {}};
    if (std::find(no.begin(), no.end(), wanted) != no.end())
        return {1, {}};
    return {std::nullopt, "'" + std::string(text) + "' is not a flag value of " + name +
                              "; use true or false (yes or no, on or off, 1 or 0)"};
}

// A real as the option file writes it: the stored thousandths as a decimal.
std::string realText(int stored)
{
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, stored / 1000.);
    return std::string(text, result.ptr);
}

ParsedOptionValue parseReal(const std::string& name, std::string_view text)
{
    double phase = 0.;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), phase, std::chars_format::fixed);
    if (error != std::errc() || end != text.data() + text.size() || phase < 0. || phase > 1.)
        return {std::nullopt, "'" + std::string(text) + "' is not a value of " + name + "; use a decimal from 0 to 1"};
    const int stored = static_cast<int>(std::lround(phase * 1000.));
    // Both are the double nearest their decimal, so they differ only when digits were lost.
    if (stored / 1000. != phase)
        return {stored, {}, name + ": " + std::string(text) + " is stored as " + realText(stored)};
    return {stored, {}};
}

}  // namespace

std::vector<UI_GameOptionTypes> mainDialogOptionTypes(GameOptions& options)
{
    // The dialog's own archive decides which options it shows; its nodes are
    // known by the options' labels.
    EditOArchive archive;
    options.editorSerialize(archive);
    std::set<std::string> labels;
    collectLabels(*archive.rootNode(), labels);
    const EnumDescriptor& types = getEnumDescriptor<UI_GameOptionTypes>();
    std::vector<UI_GameOptionTypes> shown;
    for (const GameOptions::Option& option : options.options())
        if (labels.contains(types.label(option.type)))
            shown.push_back(option.type);
    return shown;
}

std::string joinedNames(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

std::string commandLineName(UI_GameOptionTypes type)
{
    std::string_view identifier = getEnumDescriptor<UI_GameOptionTypes>().identifier(type);
    if (identifier.starts_with("OPTION_"))
        identifier.remove_prefix(7);
    return lowered(identifier);
}

OptionKind optionKind(const GameOptions& options, UI_GameOptionTypes type)
{
    switch (options.gameOptionPrms()[type].kind) {
    case KIND_FLAG: return OptionKind::flag;
    case KIND_NUMBER: return OptionKind::choice;
    default: return OptionKind::real;
    }
}

std::vector<std::string> optionChoiceTexts(const GameOptions& options, UI_GameOptionTypes type)
{
    switch (optionKind(options, type)) {
    case OptionKind::choice: return splitComboList(options.gameOptionPrms()[type].choiceList.c_str());
    case OptionKind::flag: return {"true", "false"};
    case OptionKind::real: break;
    }
    return {};
}

std::string optionValueText(const GameOptions& options, UI_GameOptionTypes type)
{
    const GameOptions::Option* found = options.findOption(type);
    if (!found)
        return {};
    const int value = found->value;
    const GameOptionPrm& prm = options.gameOptionPrms()[type];
    switch (prm.kind) {
    case KIND_FLAG: return value == 0 ? "true" : "false";
    case KIND_NUMBER: {
        // A position the list does not hold (the game may store one) shows as itself.
        const std::vector<std::string> choices = splitComboList(prm.choiceList.c_str());
        return value >= 0 && value < static_cast<int>(choices.size()) ? choices[static_cast<std::size_t>(value)]
                                                                       : std::to_string(value);
    }
    default: return realText(value);
    }
}

ParsedOptionValue parseOptionValue(const GameOptions& options, UI_GameOptionTypes type, std::string_view text)
{
    if (const GameOptions::Option* held = options.findOption(type); held && text == optionValueText(options, type))
        return {held->value, {}};
    const GameOptionPrm& prm = options.gameOptionPrms()[type];
    const std::string name = commandLineName(type);
    switch (prm.kind) {
    case KIND_FLAG: return parseFlag(name, text);
    case KIND_NUMBER: return parseChoice(prm, name, text);
    default: return parseReal(name, text);
    }
}
