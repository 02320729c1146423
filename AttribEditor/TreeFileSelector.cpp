// The file-name value editor: the in-place list of the initial directory's
// files, and the file-open dialog with the options the node carries.
#include "AttribEditor/TreeFileSelector.h"

#include "Platform/Window/ComboBox.h"
#include "Platform/Window/FileDialog.h"
#include "Platform/Window/WindowStyles.h"
#include "Util/FileUtils.h"
#include "Util/Serialization/Factory.h"

#include <algorithm>
#include <memory>

REGISTER_CLASS_IN_FACTORY(TreeEditorFactory, typeName<GenericFileSelector>(), TreeFileSelector);

namespace {

// The separator between a filter's description and its pattern.
constexpr std::string_view descriptionEnd = "||";

// Lower case of a code page 1251 byte: Latin and Cyrillic letters, Ё included.
unsigned char lowerCase(unsigned char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDF))
        return static_cast<unsigned char>(c + 0x20);
    return c == 0xA8 ? 0xB8 : c;
}

// File names compare as the game's file system does: ignoring case.
bool equalIgnoringCase(const std::string& a, const std::string& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return lowerCase(x) == lowerCase(y); });
}

// The pattern part of a filter, which may be given as "Description||pattern".
std::string fileFilterPattern(const std::string& filter)
{
    const std::size_t end = filter.find(descriptionEnd);
    if (end == std::string::npos)
        return filter;
    std::string pattern = filter.substr(end + descriptionEnd.size());
    pattern.erase(0, pattern.find_first_not_of('|'));
    pattern.erase(std::min(pattern.find('|'), pattern.size()));
    return pattern;
}

// The entry of the file dialog's list for a filter, in the '|' notation.
std::string fileDialogFilter(const std::string& filter)
{
    // A filter given with its description keeps it; a bare pattern describes itself.
    const std::size_t end = filter.find(descriptionEnd);
    const std::string description = end == std::string::npos ? "(" + filter + ")" : filter.substr(0, end);
    return description + "|" + fileFilterPattern(filter) + "||";
}

}  // namespace

TreeFileSelector::TreeFileSelector() { value_.setOptions(options_); }

std::string TreeFileSelector::valueText() const { return value_.baseNameAndExtension(); }

std::unique_ptr<platform::Window> TreeFileSelector::createControl(platform::Window* parent, const platform::Rect& cell)
{
    if (!options_.onlyInitialDir_)
        return nullptr;
    auto list = std::make_unique<platform::ComboBox>();
    const platform::Rect rect{cell.left, cell.top, cell.right, cell.bottom + droppedListHeight};
    if (!list->create(platform::style::child | platform::style::visible, rect, parent, 0))
        return nullptr;

    std::string pattern = options_.initialDir_;
    if (pattern.empty() || pattern.back() != '\\')
        pattern += '\\';
    pattern += fileFilterPattern(options_.filter_);
    const std::string held = value_.baseNameAndExtension();
    int selected = -1;
    for (DirIterator entry(pattern.c_str()); entry; ++entry) {
        if (entry->isDirectory())
            continue;
        const int index = list->addString(entry->name);
        if (selected < 0 && equalIgnoringCase(entry->name, held))
            selected = index;
    }
    list->setCurSel(selected >= 0 ? selected : 0);
    return list;
}

bool TreeFileSelector::invokeValue(GenericFileSelector& value, platform::Window* parent)
{
    if (options_.onlyInitialDir_)
        return false;
    platform::FileDialogRequest request;
    request.filter = fileDialogFilter(options_.filter_);
    request.initialDir = options_.initialDir_;
    request.title = options_.title_;
    request.owner = parent;
    const platform::FileDialogResult chosen = platform::showOpenFileDialog(request);
    if (!chosen)
        return false;
    value.setFileName(*chosen);
    return true;
}

void TreeFileSelector::clearValue(GenericFileSelector& value) { value.setFileName({}); }

void TreeFileSelector::applyControlToValue(GenericFileSelector& value, platform::Window* control)
{
    const std::string chosen = control ? control->text() : std::string();
    // An empty list chooses nothing; the folder alone is no file name.
    if (chosen.empty())
        return;
    value.setFileName(options_.initialDir_ + "\\" + chosen);
}
