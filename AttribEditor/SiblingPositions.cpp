#include "AttribEditor/SiblingPositions.h"

#include <algorithm>

std::ptrdiff_t siblingPosition(const TreeNode& node, const TreeNode& parent)
{
    const TreeNode::Children& siblings = parent.children();
    const auto found = std::find_if(siblings.begin(), siblings.end(),
                                    [&node](const TreeNode::Handle& sibling) { return sibling.get() == &node; });
    return found - siblings.begin();
}

std::ptrdiff_t SiblingPositions::positionOf(const TreeNode& node, const TreeNode& parent)
{
    const TreeNode::Children& siblings = parent.children();
    for (Hint& hint : hints_) {
        if (hint.parent != &parent)
            continue;
        for (const std::size_t guess : {hint.position + 1, hint.position})
            if (guess < siblings.size() && siblings[guess].get() == &node) {
                hint.position = guess;
                return static_cast<std::ptrdiff_t>(guess);
            }
    }
    const std::ptrdiff_t position = siblingPosition(node, parent);
    hints_[older_] = {&parent, static_cast<std::size_t>(position)};
    older_ ^= 1;
    return position;
}
