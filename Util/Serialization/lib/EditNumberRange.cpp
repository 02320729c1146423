// Typed numbers outside their node's range, and the nearest value allowed.
#include "Util/Serialization/EditNumberRange.h"

#include "Util/Serialization/EditNumberText.h"
#include "Util/Serialization/TypeName.h"

#include <cstring>

const TreeNodeRange* editNumberRange(const TreeNode& node)
{
    // Only floats carry a range, as their writers give them.
    if (!node.range_ || std::strcmp(node.typeName_, typeName<float>()) != 0)
        return nullptr;
    return &*node.range_;
}

std::optional<std::string> nearestAllowedNumberText(const TreeNode& node, const std::string& text)
{
    const TreeNodeRange* held = editNumberRange(node);
    float typed = 0.f;
    if (!held || !readEditNumber(text, typed))
        return std::nullopt;
    const TreeNodeRange& range = *held;
    if (typed < range.min)
        return editNumberText(range.min);
    if (typed > range.max)
        return editNumberText(range.max);
    return std::nullopt;
}
