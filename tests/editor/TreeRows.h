#pragma once
// The rows a tree-list control shows, as texts a test can compare.

#include "Platform/Window/TreeListCtrl.h"

#include <string>
#include <vector>

namespace attrib_editor_testing {

// Column texts of a row, "name = value".
std::string rowText(platform::CTreeListCtrl& tree, platform::CTreeListItem* item);
// Every row in display order, indented by two per level.
std::vector<std::string> shownRows(platform::CTreeListCtrl& tree);

}  // namespace attrib_editor_testing
