// The file name with its file dialog options, and how both pass through
// archives.
#include "Util/GenericFileSelector.h"

#include "Util/Serialization/Serialization.h"

namespace {

GenericFileSelector::Options makeDefaultOptions()
{
    GenericFileSelector::Options options;
    options.filter_ = "Все файлы||*.*"_cp1251;
    options.initialDir_ = ".";
    return options;
}

// Built during static initialisation, before the application starts.
[[maybe_unused]] const GenericFileSelector::Options& builtAtStart = GenericFileSelector::defaultOptions();

}  // namespace

GenericFileSelector::Options& GenericFileSelector::defaultOptions()
{
    static Options options = makeDefaultOptions();
    return options;
}

void GenericFileSelector::Options::serialize(Archive& ar)
{
    ar.serialize(title_, "title_", nullptr);
    ar.serialize(filter_, "filter_", nullptr);
    ar.serialize(initialDir_, "initialDir_", nullptr);
    ar.serialize(onlyInitialDir_, "onlyInitialDir_", nullptr);
}

GenericFileSelector::GenericFileSelector() : options_(&defaultOptions()) {}

GenericFileSelector::GenericFileSelector(std::string& fileName, Options& options)
    : fileNamePtr_(&fileName), options_(&options)
{
}

std::string GenericFileSelector::baseNameAndExtension() const
{
    const std::string& name = fileName();
    const std::size_t cut = name.find_last_of("\\/:");
    return cut == std::string::npos ? name : name.substr(cut + 1);
}

bool GenericFileSelector::serialize(Archive& ar, const char* name, const char* nameAlt)
{
    std::string& fileName = fileNamePtr_ ? *fileNamePtr_ : selectedFile_;
    if (!ar.isEdit()) {
        // Text files hold the file name alone; it belongs in an external string.
        xassert(fileNamePtr_);
        return ar.serialize(fileName, name, nameAlt);
    }
    const bool result = ar.openBlock(name, nameAlt, typeName<GenericFileSelector>());
    ar.serialize(fileName, "fileName", "Имя файла"_cp1251);
    ar.serialize(*options_, "options_", nullptr);
    ar.closeBlock(name);
    return result;
}
