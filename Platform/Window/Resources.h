#pragma once
// The program's images, found by type and identifier. A program embeds their
// bytes (PNG) and registers them during static initialisation. An image may
// be drawn for several screen scales, each registered under its scale in
// percent; the one drawn for 100 % is the image itself.

#include <cstddef>
#include <span>
#include <vector>

namespace platform {

enum class ResourceType { icon, bitmap };

void addResource(ResourceType type, int id, std::span<const unsigned char> bytes, int scalePercent = 100);
// Empty when there is no such resource or none drawn for that scale.
std::span<const unsigned char> findResource(ResourceType type, int id, int scalePercent = 100);
// The scales the resource was drawn for, smallest first; empty when there is none.
std::vector<int> resourceScales(ResourceType type, int id);

struct ResourceRegistration {
    ResourceRegistration(ResourceType type, int id, const unsigned char* bytes, std::size_t size, int scalePercent = 100)
    {
        addResource(type, id, {bytes, size}, scalePercent);
    }
};

}  // namespace platform
