#pragma once
// Where a node stands among its parent's children, as the name column shows
// a container's element ("[3]"). A rebuild asks for the elements of a
// container in order, of the new tree and of the old one in turn, so the
// position is nearly always one past the last for that parent: the last two
// parents asked for are kept with their last positions and tried first. Each
// control keeps its own. siblingPosition, the plain search, is what the hints
// are tested against.

#include "Util/Serialization/TreeInterface.h"

#include <cstddef>

// The position of node among parent's children by search; their count when
// node is not one of them.
std::ptrdiff_t siblingPosition(const TreeNode& node, const TreeNode& parent);

class SiblingPositions {
public:
    // The same as siblingPosition.
    std::ptrdiff_t positionOf(const TreeNode& node, const TreeNode& parent);

private:
    struct Hint {
        const TreeNode* parent = nullptr;
        std::size_t position = 0;
    };
    Hint hints_[2];
    std::size_t older_ = 0;  // the hint replaced next
};
