// Tests of the main dialog: its template, system menu and About box, Save and
// Close, the keyboard, and its icon when minimised.
#include "Configurator/ConfiguratorAttribEditor.h"
#include "Configurator/ConfiguratorDlg.h"
#include "Configurator/Resource.h"
#include "Platform/System/CodePage1251.h"
#include "Platform/Window/Font.h"
#include "Platform/Window/Menu.h"
#include "Platform/Window/TreeListCtrl.h"
#include "Platform/Window/WindowStyles.h"

#include "tests/TestSupport.h"
#include "tests/configurator/ConfiguratorTestSupport.h"
#include "tests/platform/WindowTestSupport.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <vector>

namespace {

using namespace platform;
using namespace configurator_testing;
using testing_support::readFile;
using testing_support::RecordingResponder;
using testing_support::ScratchDirectory;
using testing_support::writeFile;
using window_testing::runModalWith;
using window_testing::widgetOf;
using window_testing::waitUntil;

// A game folder without translations: the language's missing file is
// reported (and answered) whenever a test happens to be the first to ask.
class MainDialogTest : public ::testing::Test {
protected:
    MainDialogTest() { std::filesystem::create_directories("Scripts/Content"); }

    void clickButton(CConfiguratorDlg& dialog, int id)
    {
        QTest::mouseClick(widgetOf(*dialog.control(id)), Qt::LeftButton);
    }

    ScratchDirectory scratch_;
    RecordingResponder responder_{{MessageAnswer::retry}};
};

// Rounds a * b / c to the nearest integer, as dialog units are converted.
int scaled(int a, int b, int c) { return (2 * a * b + c) / (2 * c); }

TEST_F(MainDialogTest, TemplateGivesThePixelsOfTheDialogFontsUnits)
{
    CConfiguratorDlg dialog;
    ASSERT_TRUE(dialog.createWindow());
    const FontMetrics font = Font::fromPoints("MS Shell Dlg", 8).metrics();
    ASSERT_GT(font.averageWidth, 3);
    const auto rect = [&](int x, int y, int width, int height) {
        const int left = scaled(x, font.averageWidth, 4);
        const int top = scaled(y, font.height, 8);
        return Rect{left, top, left + scaled(width, font.averageWidth, 4), top + scaled(height, font.height, 8)};
    };

    EXPECT_EQ(dialog.text(), "Drelvane Configuration Tool");
    EXPECT_EQ(dialog.clientRect(), rect(0, 0, 332, 350));
    QWidget* window = widgetOf(dialog);
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "not resizable";
    struct Case {
        int id, x, y, width, height;
    };
    for (const Case& c : {Case{IDC_SAVE, 223, 327, 50, 16}, Case{IDC_CLOSE, 275, 327, 50, 16},
                          Case{IDC_ATTRIB_EDITOR, 7, 7, 318, 315}}) {
        Window* control = dialog.control(c.id);
        ASSERT_NE(control, nullptr) << c.id;
        const Rect screen = control->windowRect();
        const Point topLeft = dialog.screenToClient({screen.left, screen.top});
        EXPECT_EQ((Rect{topLeft.x, topLeft.y, topLeft.x + screen.width(), topLeft.y + screen.height()}),
                  rect(c.x, c.y, c.width, c.height))
            << c.id;
    }
    EXPECT_TRUE(static_cast<QPushButton*>(widgetOf(*dialog.control(IDC_SAVE)))->isDefault());
    EXPECT_TRUE(dialog.icon(IconKind::large).valid());
    EXPECT_TRUE(dialog.icon(IconKind::small).valid());
    EXPECT_EQ(dialog.queryDragIcon().data(), dialog.icon(IconKind::large).data()) << "the drag icon is icon 128";
}

TEST_F(MainDialogTest, AboutIsTheSystemMenusLastItemAfterASeparatorAndOpensTheAboutBox)
{
    CConfiguratorDlg dialog;
    ASSERT_TRUE(dialog.createWindow());
    const Menu& menu = *dialog.systemMenu();
    ASSERT_GE(menu.count(), 2);
    EXPECT_TRUE(menu.item(menu.count() - 2).separator);
    EXPECT_EQ(menu.item(menu.count() - 1).id, IDM_ABOUTBOX);
    EXPECT_EQ(menu.item(menu.count() - 1).text, "&About Configuration Tool...");

    // What the About box showed, read while it runs; OK ends it. A timer
    // looks for it, since the box runs its own loop on top of any waiting.
    std::vector<QString> shown;
    QTimer answerer;
    answerer.setInterval(20);
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        QWidget* about = QApplication::activeModalWidget();
        if (!about || about->windowTitle() != "About Configuration Tool")
            return;
        answerer.stop();
        for (const QLabel* label : about->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                shown.push_back(label->text());
        QPushButton* ok = about->findChild<QPushButton*>();
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->text(), "&OK");
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    const auto answerAboutBox = [&] { answerer.start(); };
    const auto aboutBoxOpen = [] {
        return QApplication::activeModalWidget() &&
               QApplication::activeModalWidget()->windowTitle() == "About Configuration Tool";
    };

    CConfiguratorDlg running;
    runModalWith(running, [&](QWidget* window) {
        // Through the menu: Alt+Space, Up to the last item, Enter.
        answerAboutBox();
        QTest::keyClick(window->focusWidget(), Qt::Key_Space, Qt::AltModifier);
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        QTest::keyClick(popup, Qt::Key_Up);
        QTest::keyClick(popup, Qt::Key_Return);
        EXPECT_TRUE(waitUntil([&] { return !shown.empty(); }));
        EXPECT_TRUE(waitUntil([&] { return !aboutBoxOpen(); }));
        EXPECT_TRUE(running.exists()) << "the About box leaves the main dialog open";

        // The window system's own low four bits make no other command.
        answerAboutBox();
        running.sendSystemCommand(IDM_ABOUTBOX | 0xF);
        running.endDialog(1);
    });
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0], "Drelvane Configuration Tool Version 1.0");
    EXPECT_FALSE(shown[1].isEmpty()) << "the legal notice";
    EXPECT_EQ(shown[2], shown[0]);
}

TEST_F(MainDialogTest, LeavingTheDialogNeverWritesTheOptionFile)
{
    struct Case {
        const char* how;
        std::function<void(CConfiguratorDlg&, QWidget*)> leave;
        int result;
    };
    const std::vector<Case> cases = {
        {"Close", [this](CConfiguratorDlg& d, QWidget*) { clickButton(d, IDC_CLOSE); }, 1},
        {"close box", [](CConfiguratorDlg&, QWidget* w) { w->close(); }, commandCancel},
        {"Escape", [](CConfiguratorDlg&, QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }, commandCancel},
        {"system menu's Close", [](CConfiguratorDlg& d, QWidget*) { d.sendSystemCommand(systemCommandClose); },
         commandCancel},
    };
    for (const Case& c : cases) {
        for (const bool fileThere : {false, true}) {
            if (fileThere)
                writeFile(optionFile, "kept as it is");
            else
                std::filesystem::remove(optionFile);
            CConfiguratorDlg dialog;
            EXPECT_EQ(runModalWith(dialog, [&](QWidget* window) { c.leave(dialog, window); }), c.result) << c.how;
            EXPECT_EQ(std::filesystem::exists(optionFile), fileThere) << c.how;
            if (fileThere) {
                EXPECT_EQ(readFile(optionFile), "kept as it is") << c.how;
            }
        }
    }
}

TEST_F(MainDialogTest, SaveWritesTheStoreOnceAndLeavesTheDialogOpen)
{
    const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 365);
    CConfiguratorDlg dialog;
    runModalWith(dialog, [&](QWidget*) {
        clickButton(dialog, IDC_SAVE);
        EXPECT_EQ(readFile(optionFile), defaultStore());
        EXPECT_TRUE(dialog.exists());

        // A second Save without edits finds the same text there and keeps the file.
        std::filesystem::last_write_time(optionFile, longAgo);
        clickButton(dialog, IDC_SAVE);
        EXPECT_EQ(writeTime(optionFile), longAgo);
        // Enter is Save, the default button: it finds another program's
        // change and asks; nobody answering keeps that change.
        writeFile(optionFile, "changed behind the dialog's back");
        const std::size_t asked = responder_.requests().size();
        QTest::keyClick(widgetOf(dialog)->focusWidget(), Qt::Key_Return);
        ASSERT_EQ(responder_.requests().size(), asked + 1);
        EXPECT_EQ(responder_.requests().back().buttons, MessageButtons::saveDiscardCancel);
        EXPECT_EQ(readFile(optionFile), "changed behind the dialog's back");
        clickButton(dialog, IDC_CLOSE);
    });
    EXPECT_EQ(readFile(optionFile), "changed behind the dialog's back");
    EXPECT_FALSE(dialog.exists());
}

// The buttons' access keys: Alt+S saves and leaves the dialog open, Alt+C closes it.
TEST_F(MainDialogTest, AltSSavesAndAltCCloses)
{
    CConfiguratorDlg dialog;
    const int result = runModalWith(dialog, [&](QWidget* window) {
        QTest::keyClick(window, Qt::Key_S, Qt::AltModifier);
        EXPECT_TRUE(waitUntil([] { return std::filesystem::exists(optionFile); }));
        EXPECT_EQ(readFile(optionFile), defaultStore());
        EXPECT_TRUE(dialog.exists());
        QTest::keyClick(window, Qt::Key_C, Qt::AltModifier);
    });
    EXPECT_EQ(result, 1) << "ended by Close";
}

TEST_F(MainDialogTest, AFailedSaveIsReportedAndTheDialogStaysOpenToSaveAgain)
{
    // The option file's folder is a file: nothing can be written there.
    std::filesystem::remove_all("Scripts/Content");
    writeFile("Scripts/Content", "");
    const auto saveReports = [this] {
        std::vector<MessageBoxRequest> reports;
        for (const MessageBoxRequest& request : responder_.requests())
            if (request.text.find("Scripts\\Content\\GameOptions") != std::string::npos)
                reports.push_back(request);
        return reports;
    };
    CConfiguratorDlg dialog;
    runModalWith(dialog, [&](QWidget*) {
        clickButton(dialog, IDC_SAVE);
        ASSERT_EQ(saveReports().size(), 1u);
        EXPECT_EQ(saveReports()[0].icon, MessageIcon::error);
        EXPECT_EQ(saveReports()[0].buttons, MessageButtons::ok);
        EXPECT_TRUE(dialog.exists());

        // The player mends the cause and saves again.
        std::filesystem::remove("Scripts/Content");
        std::filesystem::create_directory("Scripts/Content");
        clickButton(dialog, IDC_SAVE);
        EXPECT_EQ(saveReports().size(), 1u);
        EXPECT_EQ(readFile(optionFile), defaultStore());
        clickButton(dialog, IDC_CLOSE);
    });
}

TEST_F(MainDialogTest, TabGoesSaveCloseTreeAndEnterInTheTreeEditsInsteadOfSaving)
{
    CConfiguratorDlg dialog;
    runModalWith(dialog, [&](QWidget*) {
        QWidget* save = widgetOf(*dialog.control(IDC_SAVE));
        QWidget* close = widgetOf(*dialog.control(IDC_CLOSE));
        QWidget* tree = window_testing::treeViewOf(dialog.editor().tree());
        const auto focusAfter = [&](Qt::KeyboardModifiers modifiers) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
            return QApplication::focusWidget();
        };
        ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == save; }));
        EXPECT_EQ(focusAfter({}), close);
        EXPECT_EQ(focusAfter({}), tree);
        EXPECT_EQ(focusAfter({}), save) << "round again";
        EXPECT_EQ(focusAfter(Qt::ShiftModifier), tree);
        EXPECT_EQ(focusAfter(Qt::ShiftModifier), close);
        EXPECT_EQ(focusAfter(Qt::ShiftModifier), save);
        EXPECT_EQ(focusAfter(Qt::ShiftModifier), tree);

        // Enter with no row selected does nothing; on a row it opens the
        // row's editor. The dialog's default button stays unpressed.
        dialog.editor().tree().selectItem(nullptr);
        QTest::keyClick(tree, Qt::Key_Return);
        EXPECT_FALSE(std::filesystem::exists(optionFile));
        dialog.editor().tree().selectItem(dialog.editor().tree().firstVisible());
        QTest::keyClick(tree, Qt::Key_Return);
        EXPECT_NE(dialog.editor().editWindow(), nullptr);
        EXPECT_FALSE(std::filesystem::exists(optionFile));
        EXPECT_TRUE(dialog.exists());
        clickButton(dialog, IDC_CLOSE);
    });
    EXPECT_FALSE(std::filesystem::exists(optionFile));
}

TEST_F(MainDialogTest, TheParameterColumnShowsEveryRussianLabelWhole)
{
    // Untranslated, the labels are the long Russian source texts.
    CConfiguratorDlg dialog;
    ASSERT_TRUE(dialog.createWindow());
    CTreeListCtrl& tree = dialog.editor().tree();
    const CTreeListItem* longest = nullptr;
    for (CTreeListItem* row = tree.firstVisible(); row; row = tree.nextVisible(row))
        if (tree.itemText(row, 0) == "использовать мелкодетальную текстуру"_cp1251)
            longest = row;
    ASSERT_NE(longest, nullptr);
    EXPECT_GE(tree.columnWidth(0), tree.widthForTexts(0));
    EXPECT_GT(tree.columnWidth(0), tree.columnWidth(1)) << "wider than the designed half";
    EXPECT_GE(tree.columnWidth(1), tree.widthForTexts(1, true)) << "the values still show";
}

TEST_F(MainDialogTest, AMinimisedDialogShowsItsIconInTheMiddle)
{
    CConfiguratorDlg dialog;
    ASSERT_TRUE(dialog.createWindow());
    QWidget* window = widgetOf(dialog);
    window->showMinimized();
    ASSERT_TRUE(waitUntil([&] { return dialog.isMinimized(); }));

    QImage drawn(window->size(), QImage::Format_ARGB32);
    drawn.fill(Qt::magenta);
    window->render(&drawn, {}, {}, QWidget::DrawWindowBackground);
    const Size icon = systemIconSize();
    const QPoint origin((window->width() - icon.width + 1) / 2, (window->height() - icon.height + 1) / 2);
    const QImage expected = window_testing::pixmapOf(dialog.queryDragIcon()).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(expected.isNull());
    for (const QPoint at : {QPoint(0, 0), QPoint(icon.width / 2, icon.height / 2), QPoint(icon.width - 1, icon.height - 1)})
        if (qAlpha(expected.pixel(at)) == 255) {
            EXPECT_EQ(drawn.pixel(origin + at), expected.pixel(at)) << at.x() << "," << at.y();
        }
    EXPECT_NE(drawn.pixel(0, 0), QColor(Qt::magenta).rgba()) << "the background is erased";
}

}  // namespace
