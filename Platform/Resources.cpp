// The table of the program's embedded images, by type and identifier.
#include "Platform/Resources.h"

#include <map>
#include <utility>

namespace platform {
namespace {

std::map<std::pair<ResourceType, int>, std::span<const unsigned char>>& resources()
{
    static std::map<std::pair<ResourceType, int>, std::span<const unsigned char>> table;
    return table;
}

}  // namespace

void addResource(ResourceType type, int id, std::span<const unsigned char> bytes)
{
    resources()[{type, id}] = bytes;
}

std::span<const unsigned char> findResource(ResourceType type, int id)
{
    const auto found = resources().find({type, id});
    return found == resources().end() ? std::span<const unsigned char>() : found->second;
}

}  // namespace platform
