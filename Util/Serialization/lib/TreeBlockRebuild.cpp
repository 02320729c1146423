// The table of block rebuilds and block defaults by type name.
#include "Util/Serialization/TreeBlockRebuild.h"

#include <map>
#include <string>
#include <string_view>

namespace {

struct BlockKind {
    TreeBlockRebuild rebuild = nullptr;
    TreeBlockDefault byDefault = nullptr;
};

// Made on first use: registrations run during static initialisation.
std::map<std::string, BlockKind, std::less<>>& kinds()
{
    static std::map<std::string, BlockKind, std::less<>> registered;
    return registered;
}

const BlockKind* kindOf(const char* typeName)
{
    if (!typeName || !*typeName)
        return nullptr;
    const auto found = kinds().find(std::string_view(typeName));
    return found != kinds().end() ? &found->second : nullptr;
}

}  // namespace

bool registerTreeBlockRebuild(const char* typeName, TreeBlockRebuild rebuild, TreeBlockDefault byDefault)
{
    kinds()[typeName ? typeName : ""] = {rebuild, byDefault};
    return true;
}

TreeBlockRebuild treeBlockRebuild(const char* typeName)
{
    const BlockKind* kind = kindOf(typeName);
    return kind ? kind->rebuild : nullptr;
}

TreeBlockDefault treeBlockDefault(const char* typeName)
{
    const BlockKind* kind = kindOf(typeName);
    return kind ? kind->byDefault : nullptr;
}
