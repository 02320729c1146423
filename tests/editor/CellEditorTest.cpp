// The part the control asks for each kind of row.

#include "tests/editor/AttribEditorFixture.h"

#include "AttribEditor/CellEditor.h"
#include "Util/Serialization/TypeName.h"

#include <string>
#include <typeinfo>

namespace {

using namespace attrib_editor;
using namespace attrib_editor_testing;

// A value editor that claims its node whatever the node's kind.
class ClaimingPlugIn : public TreeEditor {};

TEST(CellEditorFor, EachKindOfRowHasItsPartAndABoundPlugInComesFirst)
{
    const struct {
        const char* what;
        TreeNodeEditType type;
        const char* typeName;
        bool plugIn;
        const std::type_info& part;
    } cases[] = {
        {"block", NODE_STRUCT, "Block", false, typeid(BranchCell)},
        {"container", NODE_CONTAINER, "std::vector<int>", false, typeid(BranchCell)},
        {"pointer", NODE_POINTER, "Shape", false, typeid(BranchCell)},
        {"choice", NODE_COMBO, typeName<bool>(), false, typeid(ChoiceListCell)},
        {"flags", NODE_CHECK_COMBO, "Flags", false, typeid(FlagListCell)},
        {"string", NODE_EDIT, typeName<std::string>(), false, typeid(TextCell)},
        {"number", NODE_EDIT, typeName<int>(), false, typeid(NumberCell)},
        {"plug-in over a choice", NODE_COMBO, "Plugged", true, typeid(PlugInCell)},
        {"plug-in over a text", NODE_EDIT, typeName<std::string>(), true, typeid(PlugInCell)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TreeNode::Handle row = node("row", c.type, "", "", c.typeName);
        if (c.plugIn)
            row->setEditor(new ClaimingPlugIn);
        const CellEditor& part = cellEditorFor(*row);
        EXPECT_EQ(typeid(part), c.part);
    }
}

}  // namespace
