// Tests of the system menu: its items, and opening it with the mouse and the
// keyboard.
#include "Platform/Window/Dialog.h"
#include "Platform/Window/Menu.h"
#include "Platform/Window/Qt/QtBridge.h"
#include "Platform/Window/WindowStyles.h"

#include "tests/platform/WindowTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace platform;
using window_testing::runModalWith;
using window_testing::sampleTemplate;
using window_testing::waitUntil;

constexpr unsigned aboutCommand = 16;

// Appends the About item as the main dialog does and records system commands.
class DialogWithAbout : public Dialog {
public:
    DialogWithAbout() : Dialog(sampleTemplate()) {}
    std::vector<unsigned> systemCommands;

protected:
    bool onInitDialog() override
    {
        systemMenu()->appendSeparator();
        systemMenu()->appendItem(aboutCommand, "&About Sample...");
        return true;
    }
    void onSystemCommand(unsigned command) override
    {
        systemCommands.push_back(command);
        Dialog::onSystemCommand(command);
    }
};

QMenu* openMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

void expectCloseThenAppendedItems(QMenu* menu)
{
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->text(), "&Close");
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_EQ(actions[2]->text(), "&About Sample...");
}

TEST(SystemMenu, HoldsCloseThenTheItemsTheProgramAppended)
{
    DialogWithAbout dialog;
    ASSERT_TRUE(dialog.createWindow());
    const Menu& menu = *dialog.systemMenu();
    ASSERT_EQ(menu.count(), 3);
    EXPECT_EQ(menu.item(0).id, systemCommandClose);
    EXPECT_TRUE(menu.item(1).separator);
    EXPECT_EQ(menu.item(2).id, aboutCommand);

    DialogTemplate without = sampleTemplate();
    without.style &= ~style::systemMenu;
    Dialog plain(without);
    EXPECT_EQ(plain.systemMenu(), nullptr);
}

TEST(SystemMenu, ARightClickOnTheFreeAreaOpensItAndAnItemDeliversItsCommand)
{
    DialogWithAbout dialog;
    runModalWith(dialog, [&](QWidget* window) {
        // On a control the right click is the control's.
        QTest::mouseClick(widgetOf(*dialog.control(1002)), Qt::RightButton);
        EXPECT_EQ(openMenu(), nullptr);

        QTest::mouseClick(window, Qt::RightButton, {}, QPoint(3, 3));
        QMenu* menu = openMenu();
        expectCloseThenAppendedItems(menu);
        if (!menu)
            return;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions()[2]).center());
        EXPECT_TRUE(waitUntil([&] { return !dialog.systemCommands.empty(); }));
        EXPECT_TRUE(dialog.exists()) << "the About item does not end the dialog";
        dialog.endDialog(1);
    });
    EXPECT_EQ(dialog.systemCommands, std::vector<unsigned>{aboutCommand});
}

TEST(SystemMenu, AltSpaceOpensItFromTheKeyboardAndItsCloseItemCancels)
{
    DialogWithAbout dialog;
    const int result = runModalWith(dialog, [&](QWidget* window) {
        // Up from the top reaches the last item, Down the first.
        for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down}) {
            const std::size_t delivered = dialog.systemCommands.size();
            // Off screen nobody gives the dialog back its activation once a menu closed.
            window->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window));
            QTest::keyClick(window->focusWidget(), Qt::Key_Space, Qt::AltModifier);
            QMenu* menu = openMenu();
            expectCloseThenAppendedItems(menu);
            if (!menu)
                return;
            QTest::keyClick(menu, key);
            QTest::keyClick(menu, Qt::Key_Return);
            EXPECT_TRUE(waitUntil([&] { return dialog.systemCommands.size() > delivered; }));
        }
    });
    EXPECT_EQ(dialog.systemCommands, (std::vector<unsigned>{aboutCommand, systemCommandClose}));
    EXPECT_EQ(result, commandCancel);
}

}  // namespace
