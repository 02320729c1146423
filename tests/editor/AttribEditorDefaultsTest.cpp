// Reset to default in the attribute editor control: which value rows differ
// from the default of their enclosing type (drawn bold, the entry enabled),
// and the reset through the context menu as one step of the history.

#include "tests/editor/ContainerEditFixture.h"

#include "Platform/Window/TreeListCustomDraw.h"

#include <sstream>

namespace {

using namespace container_edit_testing;

struct Settings {
    int volume = 5;
    Block block;
    std::vector<Block> blocks;
    void serialize(Archive& ar)
    {
        ar.serialize(volume, "volume", "Volume");
        ar.serialize(block, "block", "Block");
        ar.serialize(blocks, "blocks", "Blocks");
    }
};

class DefaultsTest : public ContainerEditTest {
protected:
    void SetUp() override
    {
        ContainerEditTest::SetUp();
        start(0, false);
        editor.attachData(Serializeable(settings, "settings", "Settings"));
    }

    std::string object() const
    {
        std::ostringstream text;
        text << settings.volume << " | " << settings.block.a << ',' << settings.block.b << " |";
        for (const Block& block : settings.blocks)
            text << ' ' << block.a << ',' << block.b;
        return text.str();
    }

    bool drawnBold(CTreeListItem* item)
    {
        platform::CustomDrawRecord record;
        record.item = item;
        record.column = 1;
        record.cell = record.text = platform::Rect{10, 0, 110, 18};
        editor.tree().customDrawNotifyListener().onPreDrawCell(editor.tree(), &record);
        return record.bold;
    }

    Settings settings{9, {1, 8}, {{7, 2}}};
};

TEST_F(DefaultsTest, AValueDifferingFromItsTypesDefaultIsBoldAndResetsThroughTheMenuAsOneStep)
{
    struct Case {
        const char* path;
        bool differs;
        std::string afterReset;
    };
    const Case cases[] = {
        {"Settings/Volume", true, "5 | 1,8 | 7,2"},
        {"Settings/Block/A", false, ""},
        {"Settings/Block/B", true, "9 | 1,2 | 7,2"},
        {"Settings/Blocks/[0]/A", true, "9 | 1,8 | 1,2"},
        {"Settings/Blocks/[0]/B", false, ""},
    };
    const std::string attached = object();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_TRUE(row(c.path));
        EXPECT_EQ(drawnBold(row(c.path)), c.differs);
        select({c.path});
        EXPECT_EQ(entryState(row(c.path), resetEntry), c.differs);
        if (!c.differs)
            continue;
        rightClick(row(c.path), [&](QMenu* menu) { choose(menu, resetEntry); });
        EXPECT_EQ(object(), c.afterReset);
        EXPECT_FALSE(drawnBold(row(c.path)));
        EXPECT_EQ(entryState(row(c.path), resetEntry), false);
        press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(object(), attached);
        EXPECT_TRUE(drawnBold(row(c.path)));
    }
    // An element as a whole has no default, nor has a block of fields a value.
    select({"Settings/Blocks/[0]"});
    EXPECT_EQ(entryState(row("Settings/Blocks/[0]"), resetEntry), std::nullopt);
    EXPECT_FALSE(drawnBold(row("Settings/Block")));
}

}  // namespace
