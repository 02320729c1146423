#pragma once
// An attribute editor control in a host window of its own, with helpers to
// build edit trees by hand and to find and click rows.

#include "AttribEditor/AttribEditorCtrl.h"
#include "Util/Serialization/TreeInterface.h"
#include "tests/TestSupport.h"
#include "tests/editor/TreeRows.h"

#include <QPoint>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace attrib_editor_testing {

TreeNode::Handle node(const char* label, TreeNodeEditType type = NODE_STRUCT, std::string value = "",
                      std::string choices = "", const char* typeName = "");
// Appends child to parent and answers the child.
TreeNode* add(TreeNode* parent, TreeNode::Handle child);

// The rows under parent (the invisible root for none), one rowText each.
std::vector<std::string> childTexts(CTreeListCtrl& tree, CTreeListItem* parent = nullptr);
// The first row in display order whose column 0 starts with text.
CTreeListItem* findRow(CTreeListCtrl& tree, const std::string& text);

// The language "Test" (Yes: Ja, No: Nein, twin1 and twin2: Twin), made
// current; the empty language again when it ends. A language file is read
// once a run, so every test shares this one.
class TestLanguage {
public:
    TestLanguage();
    ~TestLanguage();

private:
    testing_support::ScratchDirectory scratch_;
};

// Counts the commits and the after-change hook.
class RecordingEditor : public CAttribEditorCtrl {
public:
    int itemChanges = 0;
    int changes = 0;
    bool modifiedAtChange = false;  // modified() as the last onChanged found it

protected:
    void onItemChanged(CTreeListItem* item) override
    {
        ++itemChanges;
        CAttribEditorCtrl::onItemChanged(item);
    }
    void onChanged() override
    {
        ++changes;
        modifiedAtChange = modified();
    }
};

class AttribEditorTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the control with the given style bits (before createContents).
    void createEditor(unsigned style = 0);
    QWidget* viewport() const;
    QPoint cellPoint(CTreeListItem* item, int column) const;
    void click(CTreeListItem* item, int column);
    // Clicks item's value, types text over it in the edit box and ends the
    // edit with Return.
    void typeValue(CTreeListItem* item, const char* text);

    platform::Window host;
    RecordingEditor editor;
    testing_support::RecordingResponder responder;
};

}  // namespace attrib_editor_testing
