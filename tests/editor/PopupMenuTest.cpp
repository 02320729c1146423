// Tests of the popup menu: numbering of leaves, running commands, the real
// menu's clicks, and the identifier range.
#include "Util/MFC/PopupMenu.h"

#include "Platform/Window/PopupMenuService.h"
#include "Platform/Window/Window.h"
#include "Platform/Window/WindowClass.h"
#include "Platform/Window/WindowStyles.h"
#include "tests/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using platform::MessageAnswer;
using testing_support::RecordingResponder;

// Offers every command to its menu first, as the attribute editor does.
class Owner : public platform::Window {
public:
    PopupMenu menu{200};
    std::vector<int> commands;
    std::vector<int> ownCommands;

protected:
    void onCommand(int id, int code) override
    {
        commands.push_back(id);
        if (!menu.onCommand(static_cast<unsigned>(id)))
            ownCommands.push_back(id);
        Window::onCommand(id, code);
    }
};

struct Log {
    std::vector<std::string> calls;
    void note(std::string what) { calls.push_back(std::move(what)); }
};

class PopupMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::registerWindowClass({"PopupMenuTestOwner", platform::WindowBackground::dialog});
        ASSERT_TRUE(owner.create("PopupMenuTestOwner", "Owner", platform::style::popup | platform::style::visible,
                                 platform::Rect{40, 40, 340, 240}, nullptr, 0));
    }

    // "Copy", "Create" with "Box", "-", "Sphere", then "Paste".
    void buildSample()
    {
        PopupMenu& menu = owner.menu;
        menu.clear();
        leaf(menu, "Copy\tCtrl+C")->default_ = true;
        PopupMenuItem* create = menu.add("Create");
        leaf(*create, "Box");
        create->add("-");
        leaf(*create, "Sphere")->checked_ = true;
        leaf(menu, "Paste\tCtrl+V");
        leaf(menu, "Delete")->enabled_ = false;
    }

    PopupMenuItem* leaf(PopupMenuItem& parent, const std::string& text)
    {
        PopupMenuItem* item = parent.add(text);
        item->functor_ = bindArgument(bindMethod1(&log, &Log::note), text);
        return item;
    }

    // Shows the menu and acts on it once it is open; act closes it.
    void trackWith(const std::function<void(QMenu*)>& act)
    {
        bool acted = false;
        QTimer::singleShot(0, [&] {
            QElapsedTimer timer;
            timer.start();
            while (!qobject_cast<QMenu*>(QApplication::activePopupWidget()) && timer.elapsed() < 2000)
                QTest::qWait(10);
            auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            acted = true;
            if (!shown)
                return;
            act(shown);
            // A test that leaves it open still ends.
            QTimer::singleShot(2000, shown, [shown] { shown->close(); });
        });
        owner.menu.track(60, 60, &owner);
        EXPECT_TRUE(acted);
    }

    Owner owner;
    Log log;
};

QAction* actionNamed(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

TEST_F(PopupMenuTest, LeavesAreNumberedInPreOrderFromTheStartOfTheRange)
{
    EXPECT_EQ(owner.menu.idRangeStart(), 48951u);
    EXPECT_EQ(owner.menu.idRangeEnd(), 49151u);
    buildSample();
    trackWith([](QMenu* shown) { shown->close(); });
    PopupMenu& menu = owner.menu;
    PopupMenuItem* create = menu.find("Create");
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(menu.find("Copy\tCtrl+C")->id_, 48951u);
    EXPECT_EQ(create->find("Box")->id_, 48952u);
    EXPECT_EQ(create->find("-")->id_, 48953u) << "a separator takes a number too";
    EXPECT_EQ(create->find("Sphere")->id_, 48954u);
    EXPECT_EQ(menu.find("Paste\tCtrl+V")->id_, 48955u);
    EXPECT_TRUE(platform::isPopupMenu(create->id_)) << "a submenu holds its native menu";
    EXPECT_EQ(menu.find("Nothing"), nullptr);
    EXPECT_TRUE(owner.commands.empty()) << "closed without a choice";

    const unsigned submenu = create->id_;
    menu.clear();
    EXPECT_FALSE(platform::isPopupMenu(submenu)) << "the native menus go with their items";
}

TEST_F(PopupMenuTest, ACommandRunsItsLeafOnlyWhenALeafHasIt)
{
    EXPECT_FALSE(owner.menu.onCommand(48951)) << "an empty menu leaves every command to its owner";
    buildSample();
    trackWith([](QMenu* shown) { shown->close(); });
    const struct {
        unsigned id;
        bool consumed;
        const char* runs;
    } cases[] = {
        {48951, true, "Copy\tCtrl+C"}, {48954, true, "Sphere"}, {48956, true, "Delete"},
        {48957, false, nullptr},       {1001, false, nullptr},
    };
    for (const auto& c : cases) {
        log.calls.clear();
        EXPECT_EQ(owner.menu.onCommand(c.id), c.consumed) << c.id;
        EXPECT_EQ(log.calls, c.runs ? std::vector<std::string>{c.runs} : std::vector<std::string>{}) << c.id;
    }
    EXPECT_FALSE(owner.menu.onCommand(owner.menu.find("Create")->id_)) << "a submenu is no command";

    RecordingResponder responder({MessageAnswer::retry});
    owner.menu.find("Paste\tCtrl+V")->functor_ = Functor0<>();
    EXPECT_TRUE(owner.menu.onCommand(48955));
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_NE(responder.requests()[0].text.find("Expression : 0"), std::string::npos);
}

TEST_F(PopupMenuTest, ACommandStopsAtItsLeafWhoseCallbackClearsOrRebuildsTheMenu)
{
    // Under the sanitizer build a walk on past the leaf reads freed items.
    const struct {
        const char* callback;
        std::function<void()> act;
        std::size_t entriesAfter;
    } cases[] = {
        {"clears", [this] { owner.menu.clear(); }, 0},
        {"rebuilds", [this] { buildSample(); }, 4},
    };
    for (const auto& c : cases) {
        buildSample();
        trackWith([](QMenu* shown) { shown->close(); });
        PopupMenuItem* box = owner.menu.find("Create")->find("Box");
        box->functor_ = [this, &c] {
            log.note(c.callback);
            c.act();
        };
        log.calls.clear();
        EXPECT_TRUE(owner.menu.onCommand(box->id_)) << c.callback;
        EXPECT_EQ(log.calls, std::vector<std::string>{c.callback});
        EXPECT_EQ(owner.menu.children_.size(), c.entriesAfter) << c.callback;
    }
}

TEST_F(PopupMenuTest, AClickOnAnEntryReachesTheOwnerAsItsCommand)
{
    buildSample();
    trackWith([](QMenu* shown) {
        const QList<QAction*> actions = shown->actions();
        ASSERT_EQ(actions.size(), 4);
        EXPECT_EQ(actions[0]->text(), "Copy\tCtrl+C");
        EXPECT_TRUE(actions[0]->font().bold());
        EXPECT_EQ(shown->defaultAction(), actions[0]);
        ASSERT_NE(actions[1]->menu(), nullptr);
        EXPECT_EQ(actions[1]->text(), "Create");
        const QList<QAction*> inner = actions[1]->menu()->actions();
        ASSERT_EQ(inner.size(), 3);
        EXPECT_TRUE(inner[1]->isSeparator());
        EXPECT_TRUE(inner[2]->isChecked());
        EXPECT_FALSE(actions[3]->isEnabled());
        // A greyed entry cannot be chosen; the menu stays open.
        QTest::mouseClick(shown, Qt::LeftButton, {}, shown->actionGeometry(actions[3]).center());
        EXPECT_TRUE(shown->isVisible());
        QTest::mouseClick(shown, Qt::LeftButton, {}, shown->actionGeometry(actionNamed(shown, "Paste\tCtrl+V")).center());
    });
    EXPECT_EQ(owner.commands, (std::vector<int>{48955}));
    EXPECT_TRUE(owner.ownCommands.empty());
    EXPECT_EQ(log.calls, (std::vector<std::string>{"Paste\tCtrl+V"}));

    // The keys reach into a submenu.
    trackWith([](QMenu* shown) {
        shown->setActiveAction(actionNamed(shown, "Create"));
        QTest::keyClick(shown, Qt::Key_Right);
        QMenu* inner = actionNamed(shown, "Create")->menu();
        QElapsedTimer timer;
        timer.start();
        while (!inner->isVisible() && timer.elapsed() < 2000)
            QTest::qWait(10);
        ASSERT_NE(inner->activeAction(), nullptr);
        EXPECT_EQ(inner->activeAction()->text(), "Box") << "a submenu opened by key starts at its first entry";
        QTest::keyClick(inner, Qt::Key_Down);
        QTest::keyClick(inner, Qt::Key_Return);
    });
    EXPECT_EQ(log.calls.back(), "Sphere") << "the separator is skipped";

    owner.commands.clear();
    trackWith([](QMenu* shown) { QTest::keyClick(shown, Qt::Key_Escape); });
    EXPECT_TRUE(owner.commands.empty());
}

TEST_F(PopupMenuTest, AMenuWithoutEntriesShowsNothing)
{
    owner.menu.track(60, 60, &owner);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(owner.menu.id_, 0u);
}

TEST_F(PopupMenuTest, IdentifiersPastTheRangeAreReportedAndGoOnCounting)
{
    RecordingResponder responder({MessageAnswer::retry});
    PopupMenu small(2);
    for (const char* text : {"one", "two", "three"})
        small.add(text);
    QTimer::singleShot(0, [] {
        QElapsedTimer timer;
        timer.start();
        while (!QApplication::activePopupWidget() && timer.elapsed() < 2000)
            QTest::qWait(10);
        if (QWidget* shown = QApplication::activePopupWidget())
            shown->close();
    });
    small.track(60, 60, nullptr);
    EXPECT_EQ(small.children_[2]->id_, 49151u);
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_NE(responder.requests()[0].text.find("currentID < idRangeEnd_"), std::string::npos);
}

TEST(PopupMenuItem, AddCopiesAnItemWithItsChildrenUnderTheNewParent)
{
    PopupMenuItem group("Group");
    group.add("inner")->checked_ = true;
    group.enabled_ = false;
    PopupMenuItem root;
    PopupMenuItem* copy = root.add(group);
    EXPECT_EQ(copy->parent_, &root);
    EXPECT_EQ(copy->text_, "Group");
    EXPECT_FALSE(copy->enabled_);
    ASSERT_EQ(copy->children_.size(), 1u);
    EXPECT_EQ(copy->children_[0]->parent_, copy);
    EXPECT_TRUE(copy->children_[0]->checked_);
    EXPECT_EQ(group.children_[0]->parent_, &group);
    EXPECT_EQ(copy->references_, 1);
}

}  // namespace
