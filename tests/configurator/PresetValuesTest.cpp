// Every preset record keeps its own values through the library editor's
// commands: numbers outside their choice lists and records of types this
// program does not know travel with their rows, and the file written after a
// command is the file of the expected presets, byte for byte.

#include "AttribEditor/AttribEditorCtrl.h"
#include "Platform/System/CodePage1251.h"
#include "Platform/Window/WindowClass.h"
#include "Platform/Window/WindowStyles.h"
#include "UserInterface/UI_GameOptions.h"
#include "Util/Serialization/EditArchive.h"

#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::readFile;
using testing_support::ScratchDirectory;
using Preset = GameOptions::GameOptionsPreset;
using Option = GameOptions::Option;

const char* const optionFile = "Scripts/Content/GameOptions";

Option unknownRecord()
{
    Option record;
    GameOptions::UnknownRecord fields;
    fields.type = "OPTION_FOO";
    fields.number = 3;
    fields.comment = "a|b";
    record.unknown = std::make_shared<const GameOptions::UnknownRecord>(fields);
    return record;
}

// Numbers outside their lists (9, 2500, -3, 8), an unknown record, and values
// inside the lists beside them.
std::vector<Preset> fixture()
{
    return {{"Odd", {{OPTION_SHADOW, 9}, unknownRecord(), {OPTION_GAMMA, 250}}},
            {"B", {{OPTION_TEXTURE_DETAIL_LEVEL, -3}, {OPTION_SHADOW, 2}}},
            {"C", {{OPTION_SCREEN_SIZE, 8}, {OPTION_SHADOW, 2500}}}};
}

std::string fileOf(const std::vector<Preset>& presets)
{
    GameOptions store;
    store.presets = presets;
    return store.libraryText();
}

// The table's commands act on the fixture from outside: its parts are public.
class PresetCommands : public ::testing::Test {
public:
    void SetUp() override
    {
        std::filesystem::create_directories("Scripts/Content");
        platform::registerWindowClass({"PresetCommandsHost", platform::WindowBackground::dialog});
        ASSERT_TRUE(host.create("PresetCommandsHost", "Host", platform::style::popup | platform::style::visible,
                                platform::Rect{40, 40, 640, 640}, nullptr, 0));
        ASSERT_TRUE(editor.create(CAttribEditorCtrl::className, "", platform::style::child | platform::style::visible,
                                  platform::Rect{0, 0, 600, 600}, &host, 1000));
        // As the library editor does: the store's tree alone, read back at OK.
        store.presets = fixture();
        ASSERT_TRUE(store.saveLibrary());
        store = GameOptions();
        store.loadLibrary();
        EditOArchive out;
        out.setHideUnlabelled(false);
        store.serializeLibrary(out);
        editor.attachTree(out.rootNode().get());
    }
    void TearDown() override
    {
        editor.destroy();
        host.destroy();
    }

    // The row at a path of label beginnings below the top, opening rows on the way.
    CTreeListItem* row(std::initializer_list<std::string> path)
    {
        CTreeListCtrl& tree = editor.tree();
        CTreeListItem* current = tree.rootItem();
        for (const std::string& label : path) {
            if (current != tree.rootItem() && !tree.itemState(current, platform::TLIS_EXPANDED))
                tree.expand(current, platform::TLE_EXPAND);
            CTreeListItem* found = nullptr;
            for (CTreeListItem* child = tree.firstChild(current); child && !found; child = tree.nextSibling(child))
                if (tree.itemText(child, 0).rfind(label, 0) == 0)
                    found = child;
            EXPECT_TRUE(found) << label;
            if (!found)
                return nullptr;
            current = found;
        }
        return current;
    }
    void select(std::initializer_list<std::string> path) { editor.tree().selectItem(row(path)); }

    // What OK writes: the edited tree read into the store.
    std::string written()
    {
        EditIArchive in(const_cast<TreeNode*>(editor.rootNode()));
        store.serializeLibrary(in);
        EXPECT_TRUE(store.saveLibrary());
        return readFile(optionFile);
    }

    ScratchDirectory scratch;
    testing_support::RecordingResponder responder{{platform::MessageAnswer::retry}};
    platform::Window host;
    CAttribEditorCtrl editor;
    GameOptions store;
};

const std::string library = "Библиотека"_cp1251;
const std::string presetsRow = "Пресеты"_cp1251;
const std::string recordsRow = "значения"_cp1251;

TEST_F(PresetCommands, EveryRecordKeepsItsOwnValuesThroughEveryCommand)
{
    const std::vector<Preset> before = fixture();
    const Option odd0 = before[0].preset[0], foo = before[0].preset[1], gamma = before[0].preset[2];
    const Option b0 = before[1].preset[0], b1 = before[1].preset[1];
    const Preset odd = before[0], b = before[1], c = before[2];
    const struct {
        const char* what;
        std::function<void(PresetCommands&)> act;
        std::vector<Preset> expected;
    } cases[] = {
        {"nothing", [](PresetCommands&) {}, before},
        {"append a record",
         [](PresetCommands& t) {
             t.select({library, presetsRow, "[0]", recordsRow});
             t.editor.appendElement();
         },
         {{"Odd", {odd0, foo, gamma, Option()}}, b, c}},
        {"insert a record",
         [](PresetCommands& t) { t.editor.insertElement(t.row({library, presetsRow, "[0]", recordsRow, "[0]"})); },
         {{"Odd", {Option(), odd0, foo, gamma}}, b, c}},
        {"delete a record",
         [](PresetCommands& t) {
             t.select({library, presetsRow, "[0]", recordsRow, "[0]"});
             t.editor.deleteElements();
         },
         {{"Odd", {foo, gamma}}, b, c}},
        {"move a record down",
         [](PresetCommands& t) {
             t.select({library, presetsRow, "[0]", recordsRow, "[0]"});
             t.editor.moveElementDown();
         },
         {{"Odd", {foo, odd0, gamma}}, b, c}},
        {"move a record up",
         [](PresetCommands& t) {
             t.select({library, presetsRow, "[1]", recordsRow, "[1]"});
             t.editor.moveElementUp();
         },
         {odd, {"B", {b1, b0}}, c}},
        {"delete a preset",
         [](PresetCommands& t) {
             t.select({library, presetsRow, "[0]"});
             t.editor.deleteElements();
         },
         {b, c}},
        {"move a preset",
         [](PresetCommands& t) {
             t.select({library, presetsRow, "[1]"});
             t.editor.moveElementUp();
         },
         {b, odd, c}},
        {"a new preset",
         [](PresetCommands& t) {
             t.select({library, presetsRow});
             t.editor.appendElement();
         },
         {odd, b, c, Preset()}},
        {"paste a copy of a preset",
         [](PresetCommands& t) {
             t.select({library, presetsRow, "[0]"});
             t.editor.copyNodes();
             t.select({library, presetsRow});
             t.editor.pasteNodes();
         },
         {odd, b, c, odd}},
        {"paste a record onto another",
         [](PresetCommands& t) {
             t.select({library, presetsRow, "[1]", recordsRow, "[0]"});
             t.editor.copyNodes();
             t.select({library, presetsRow, "[0]", recordsRow, "[2]"});
             t.editor.pasteNodes();
         },
         {{"Odd", {odd0, foo, b0}}, b, c}},
        {"undo a move",
         [](PresetCommands& t) {
             t.select({library, presetsRow, "[0]", recordsRow, "[0]"});
             t.editor.moveElementDown();
             t.editor.undo();
         },
         before},
        {"redo a move",
         [](PresetCommands& t) {
             t.select({library, presetsRow, "[0]", recordsRow, "[1]"});
             t.editor.moveElementDown();
             t.editor.undo();
             t.editor.redo();
         },
         {{"Odd", {odd0, gamma, foo}}, b, c}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        c.act(*this);
        EXPECT_EQ(written(), fileOf(c.expected));
    }
}

TEST_F(PresetCommands, ARecordOfAnUnknownTypeIsShownAsItIsAndCannotBeChanged)
{
    CTreeListItem* typeRow = row({library, presetsRow, "[0]", recordsRow, "[1]", "Параметр"_cp1251});
    ASSERT_TRUE(typeRow);
    EXPECT_EQ(editor.tree().itemText(typeRow, 1), "OPTION_FOO");
    EXPECT_EQ(editor.itemNode(typeRow)->editType_, NODE_STRUCT);
    EXPECT_FALSE(editor.differsFromDefault(editor.itemNode(typeRow)));
    editor.beginEdit(typeRow, 1, false);
    EXPECT_FALSE(editor.editWindow());
    // One report of the unknown type, at the load, naming the file and the line.
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_NE(responder.requests()[0].text.find("OPTION_FOO"), std::string::npos);
    EXPECT_NE(responder.requests()[0].text.find("Scripts\\Content\\GameOptions\", line: "), std::string::npos);
}

// A record field's default is the one of the record's type: bold only where
// it differs from that, and Reset to default sets that.
TEST_F(PresetCommands, ARecordFieldsDefaultIsTheDefaultOfItsType)
{
    const std::string valueLabel = "Значение"_cp1251;
    CTreeListItem* shadow = row({library, presetsRow, "[1]", recordsRow, "[1]", valueLabel});
    CTreeListItem* texture = row({library, presetsRow, "[1]", recordsRow, "[0]", valueLabel});
    ASSERT_TRUE(shadow && texture);
    EXPECT_EQ(editor.tree().itemText(shadow, 1), "Small 2x");
    EXPECT_FALSE(editor.differsFromDefault(editor.itemNode(shadow))) << "Small 2x is the shadow's default";
    EXPECT_TRUE(editor.differsFromDefault(editor.itemNode(texture))) << "-3 is no texture detail's default";

    editor.tree().selectItem(texture);
    editor.resetToDefault();
    texture = row({library, presetsRow, "[1]", recordsRow, "[0]", valueLabel});
    ASSERT_TRUE(texture);
    EXPECT_EQ(editor.tree().itemText(texture, 1), "Medium");
    EXPECT_FALSE(editor.differsFromDefault(editor.itemNode(texture)));
    std::vector<Preset> expected = fixture();
    expected[1].preset[0].value = 1;
    EXPECT_EQ(written(), fileOf(expected));
}

}  // namespace
