// Typed numbers outside their node's range, and the nearest value allowed.
#include "Util/Serialization/EditNumberRange.h"

#include "Util/Serialization/EditNumberText.h"
#include "Util/Serialization/TypeName.h"

#include <cstring>

std::optional<std::string> nearestAllowedNumberText(const TreeNode& node, const std::string& text)
{
    // Only floats carry a range, as their writers give them.
    float typed = 0.f;
    if (!node.range_ || std::strcmp(node.typeName_, typeName<float>()) != 0 || !readEditNumber(text, typed))
        return std::nullopt;
    const TreeNodeRange& range = *node.range_;
    if (typed < range.min)
        return editNumberText(range.min);
    if (typed > range.max)
        return editNumberText(range.max);
    return std::nullopt;
}
