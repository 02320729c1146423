// The attribute editor fixture: the host window, edit trees built by hand, and
// finding and clicking rows.
#include "tests/editor/AttribEditorFixture.h"

#include "Platform/Window/WindowClass.h"
#include "Platform/Window/WindowStyles.h"
#include "Util/Serialization/Dictionary.h"
#include "tests/platform/WindowTestSupport.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTreeView>

#include <filesystem>
#include <fstream>

namespace attrib_editor_testing {

TreeNode::Handle node(const char* label, TreeNodeEditType type, std::string value, std::string choices,
                      const char* typeName)
{
    TreeNode::Handle result(new TreeNode(label));
    result->editType_ = type;
    result->value_ = std::move(value);
    result->comboList_ = std::move(choices);
    result->typeName_ = typeName;
    return result;
}

TreeNode* add(TreeNode* parent, TreeNode::Handle child)
{
    parent->addChild(child);
    return child.get();
}

std::vector<std::string> childTexts(CTreeListCtrl& tree, CTreeListItem* parent)
{
    std::vector<std::string> texts;
    for (CTreeListItem* row = tree.firstChild(parent ? parent : tree.rootItem()); row; row = tree.nextSibling(row))
        texts.push_back(rowText(tree, row));
    return texts;
}

CTreeListItem* findRow(CTreeListCtrl& tree, const std::string& text)
{
    for (CTreeListItem* row = tree.firstVisible(); row; row = tree.nextVisible(row))
        if (tree.itemText(row, 0).rfind(text, 0) == 0)
            return row;
    return nullptr;
}

TestLanguage::TestLanguage()
{
    const std::vector<std::pair<std::string, std::string>> translations = {
        {"No", "Nein"}, {"Yes", "Ja"}, {"twin1", "Twin"}, {"twin2", "Twin"}};
    std::filesystem::create_directories("Translations");
    std::ofstream file("Translations/Test", std::ios::binary);
    file << "Dictionary = {\r\n\tcodePage = 1251;\r\n\tuntranslated = {\r\n\t\t0;\r\n\t};\r\n\ttranslated = {\r\n\t\t"
         << translations.size() << ";\r\n";
    for (std::size_t i = 0; i < translations.size(); ++i)
        file << "\t\t{\r\n\t\t\tfirst = \"" << translations[i].first << "\";\r\n\t\t\tsecond = \""
             << translations[i].second << "\";\r\n\t\t}" << (i + 1 < translations.size() ? "," : "") << "\r\n";
    file << "\t};\r\n};\r\n";
    file.close();
    Dictionary::instance().setTranslationsDir("Translations");
    Dictionary::instance().setLanguage("Test");
}

TestLanguage::~TestLanguage() { Dictionary::instance().setLanguage(""); }

void AttribEditorTest::SetUp()
{
    platform::registerWindowClass({"AttribEditorTestHost", platform::WindowBackground::dialog});
    ASSERT_TRUE(host.create("AttribEditorTestHost", "Host", platform::style::popup | platform::style::visible,
                            platform::Rect{40, 40, 440, 440}, nullptr, 0));
}

void AttribEditorTest::TearDown()
{
    editor.destroy();
    host.destroy();
}

void AttribEditorTest::createEditor(unsigned style)
{
    editor.style_ = style;
    ASSERT_TRUE(editor.create(CAttribEditorCtrl::className, "", platform::style::child | platform::style::visible,
                              platform::Rect{0, 0, 400, 400}, &host, 1000));
}

QWidget* AttribEditorTest::viewport() const
{
    return window_testing::treeViewOf(editor.tree())->viewport();
}

QPoint AttribEditorTest::cellPoint(CTreeListItem* item, int column) const
{
    CTreeListCtrl& tree = editor.tree();
    const platform::Rect cell = tree.itemRect(item, column);
    return window_testing::centreInViewport(tree, cell);
}

void AttribEditorTest::click(CTreeListItem* item, int column)
{
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, cellPoint(item, column));
}

void AttribEditorTest::typeValue(CTreeListItem* item, const char* text)
{
    click(item, 1);
    ASSERT_TRUE(editor.editWindow());
    auto* edit = qobject_cast<QPlainTextEdit*>(window_testing::widgetOf(*editor.editWindow()));
    ASSERT_TRUE(edit);
    ASSERT_TRUE(window_testing::waitUntil([&] { return edit->hasFocus(); }));
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_TRUE(window_testing::waitUntil([&] { return !editor.tree().isEditing() && !editor.editWindow(); }));
}

}  // namespace attrib_editor_testing
