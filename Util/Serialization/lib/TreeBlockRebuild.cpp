// The table of block rebuilds by type name.
#include "Util/Serialization/TreeBlockRebuild.h"

#include <map>
#include <string>
#include <string_view>

namespace {

// Made on first use: registrations run during static initialisation.
std::map<std::string, TreeBlockRebuild, std::less<>>& rebuilds()
{
    static std::map<std::string, TreeBlockRebuild, std::less<>> registered;
    return registered;
}

}  // namespace

bool registerTreeBlockRebuild(const char* typeName, TreeBlockRebuild rebuild)
{
    rebuilds()[typeName ? typeName : ""] = rebuild;
    return true;
}

TreeBlockRebuild treeBlockRebuild(const char* typeName)
{
    if (!typeName || !*typeName)
        return nullptr;
    const auto found = rebuilds().find(std::string_view(typeName));
    return found != rebuilds().end() ? found->second : nullptr;
}
