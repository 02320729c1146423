#pragma once
// The program's images, found by type and identifier. A program embeds their
// bytes (PNG) and registers them during static initialisation.

#include <cstddef>
#include <span>

namespace platform {

enum class ResourceType { icon, bitmap };

void addResource(ResourceType type, int id, std::span<const unsigned char> bytes);
// Empty when there is no such resource.
std::span<const unsigned char> findResource(ResourceType type, int id);

struct ResourceRegistration {
    ResourceRegistration(ResourceType type, int id, const unsigned char* bytes, std::size_t size)
    {
        addResource(type, id, {bytes, size});
    }
};

}  // namespace platform
