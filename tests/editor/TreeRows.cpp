// The rows of a tree-list control as indented texts.
#include "tests/editor/TreeRows.h"

namespace attrib_editor_testing {

std::string rowText(platform::CTreeListCtrl& tree, platform::CTreeListItem* item)
{
    const std::string value = tree.itemText(item, 1);
    return tree.itemText(item, 0) + (value.empty() ? "" : " = " + value);
}

std::vector<std::string> shownRows(platform::CTreeListCtrl& tree)
{
    std::vector<std::string> rows;
    for (platform::CTreeListItem* row = tree.firstVisible(); row; row = tree.nextVisible(row)) {
        int depth = 0;
        for (platform::CTreeListItem* up = tree.parentItem(row); up; up = tree.parentItem(up))
            ++depth;
        rows.push_back(std::string(static_cast<std::size_t>(depth) * 2, ' ') + rowText(tree, row));
    }
    return rows;
}

}  // namespace attrib_editor_testing
