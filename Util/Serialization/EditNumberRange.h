#pragma once
// A typed number against the range its node holds: the editor takes the
// nearest allowed value only when it says so.

#include "Util/Serialization/TreeInterface.h"

#include <optional>
#include <string>

// The range a number typed for node is held to; none when node takes any
// number.
const TreeNodeRange* editNumberRange(const TreeNode& node);

// The text of the nearest allowed value when text holds a number of node's
// type that lies outside node's range; nothing when it lies within, when the
// node has no range, or when text holds no number.
std::optional<std::string> nearestAllowedNumberText(const TreeNode& node, const std::string& text);
