// The table of the program's embedded images, by type, identifier and scale.
#include "Platform/Window/Resources.h"

#include <map>
#include <tuple>

namespace platform {
namespace {

using Key = std::tuple<ResourceType, int, int>;

std::map<Key, std::span<const unsigned char>>& resources()
{
    static std::map<Key, std::span<const unsigned char>> table;
    return table;
}

}  // namespace

void addResource(ResourceType type, int id, std::span<const unsigned char> bytes, int scalePercent)
{
    resources()[{type, id, scalePercent}] = bytes;
}

std::span<const unsigned char> findResource(ResourceType type, int id, int scalePercent)
{
    const auto found = resources().find({type, id, scalePercent});
    return found == resources().end() ? std::span<const unsigned char>() : found->second;
}

std::vector<int> resourceScales(ResourceType type, int id)
{
    std::vector<int> scales;
    // The keys order by scale within one type and identifier.
    for (auto at = resources().lower_bound({type, id, 0}); at != resources().end(); ++at) {
        const auto& [atType, atId, scale] = at->first;
        if (atType != type || atId != id)
            break;
        scales.push_back(scale);
    }
    return scales;
}

}  // namespace platform
