// Tests of the file-open dialog: filters, the real dialog's directory, title
// and answer, the responder, and the access keys of it and the folder dialog.
#include "Platform/Window/FileDialog.h"

#include "Platform/System/CodePage1251.h"
#include "Platform/Window/Qt/QtBridge.h"
#include "Platform/Window/Qt/QtFileDialog.h"
#include "Platform/Window/WindowClass.h"
#include "Platform/Window/WindowStyles.h"
#include "tests/TestSupport.h"
#include "tests/platform/WindowTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::FileDialogRequest;

TEST(FileDialog, FiltersInTheBarNotationBecomeTheDialogsList)
{
    struct Case {
        std::string filter;
        QStringList shown;
    };
    const Case cases[] = {
        {"(*.map)|*.map||", {"(*.map) (*.map)"}},
        // "*.*" takes names without a dot too.
        {"Все файлы|*.*||"_cp1251, {QString::fromUtf8("Все файлы (*)")}},
        {"Images|*.png;*.bmp|Text|*.txt||", {"Images (*.png *.bmp)", "Text (*.txt)"}},
        // Nothing after the last "||"; an entry without pattern is dropped.
        {"Maps|*.map||Other|*.x", {"Maps (*.map)"}},
        {"Lonely|", {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::qtNameFilters(c.filter), c.shown) << c.filter;
}

// A game folder with a map folder; the real dialog is driven inside its modal loop.
class RealFileDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(fs::path("Maps") / "Sub");
        testing_support::writeFile(fs::path("Maps") / "one.map", "x");
    }

    // Runs the dialog; act gets it once it is up.
    platform::FileDialogResult run(const FileDialogRequest& request, std::function<void(QFileDialog&)> act)
    {
        bool acted = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            acted = true;
            act(*dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        const platform::FileDialogResult result = platform::runQtFileDialog(request);
        EXPECT_TRUE(acted);
        return result;
    }

    testing_support::ScratchDirectory scratch;
    const QString maps = QDir(QString::fromStdString((scratch.path() / "Maps").string())).absolutePath();
};

TEST_F(RealFileDialog, ShowsTheInitialDirectoryTitleAndFilterAndAnswersTheTypedFileAbsolute)
{
    const FileDialogRequest request{"(*.map)|*.map||", "Maps", "Выбор карты"_cp1251, nullptr};
    const platform::FileDialogResult chosen = run(request, [&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.directory().absolutePath(), maps);
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Выбор карты"));
        EXPECT_EQ(dialog.nameFilters(), QStringList{"(*.map) (*.map)"});
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        QTest::keyClicks(name, "one.map");
        QTest::keyClick(name, Qt::Key_Return);
    });
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, (maps + "/one.map").toStdString());
    // The working directory stays where it was.
    EXPECT_EQ(fs::current_path(), scratch.path());
}

TEST_F(RealFileDialog, TheGamesBackslashPathsNameTheDirectoryTheOwnerHoldsItAndEscapeCancels)
{
    platform::registerWindowClass({"FileDialogTestOwner", platform::WindowBackground::dialog});
    platform::Window owner;
    ASSERT_TRUE(owner.create("FileDialogTestOwner", "Owner", platform::style::popup | platform::style::visible,
                             platform::Rect{40, 40, 340, 240}, nullptr, 0));
    const FileDialogRequest request{"(*.*)|*.*||", "Maps\\Sub", "", &owner};
    const platform::FileDialogResult chosen = run(request, [&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.directory().absolutePath(), maps + "/Sub");
        EXPECT_EQ(dialog.parentWidget(), platform::widgetOf(owner));
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(chosen.has_value());
}

TEST(FileDialog, AResponderAnswersInsteadOfTheDialogAndNoWindowSystemMeansCancel)
{
    std::vector<FileDialogRequest> asked;
    platform::setFileDialogResponder([&](const FileDialogRequest& request) {
        asked.push_back(request);
        return platform::FileDialogResult("/a/b.txt");
    });
    EXPECT_EQ(platform::showOpenFileDialog({"(*.txt)|*.txt||", "Dir", "Title", nullptr}),
              platform::FileDialogResult("/a/b.txt"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].filter, "(*.txt)|*.txt||");
    EXPECT_EQ(asked[0].initialDir, "Dir");
    EXPECT_EQ(asked[0].title, "Title");
    platform::setFileDialogResponder({});
    EXPECT_FALSE(platform::hasFileDialogResponder());
    // Off screen nobody could answer a real dialog.
    EXPECT_EQ(platform::showOpenFileDialog({"(*.txt)|*.txt||", "Dir", "Title", nullptr}), std::nullopt);
}

// Both toolkit dialogs: each button shows an access key, and Cancel's, Alt+C,
// cancels.
TEST_F(RealFileDialog, EachButtonHasAnAccessKeyAndAltCCancels)
{
    const std::pair<const char*, std::function<bool()>> dialogs[] = {
        {"file", [] { return platform::runQtFileDialog({"(*.*)|*.*||", "Maps", "", nullptr}).has_value(); }},
        {"folder", [] { return platform::runQtFolderDialog({"", "Maps"}).has_value(); }},
    };
    for (const auto& [what, run] : dialogs) {
        SCOPED_TRACE(what);
        bool cancelledByKey = false;
        QTimer::singleShot(0, [&] {
            QPointer<QFileDialog> dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            for (const QPushButton* button : dialog->findChildren<QPushButton*>())
                if (button->isVisible()) {
                    EXPECT_TRUE(button->text().contains(QLatin1Char('&'))) << button->text().toStdString();
                }
            dialog->activateWindow();
            if (QTest::qWaitForWindowActive(dialog))
                QTest::keyClick(dialog, Qt::Key_C, Qt::AltModifier);
            // The key clicks its button a moment later, as it shows the click.
            cancelledByKey = window_testing::waitUntil([&] { return !dialog || !dialog->isVisible(); }, 1000);
            if (dialog && dialog->isVisible())
                dialog->reject();
        });
        EXPECT_FALSE(run());
        EXPECT_TRUE(cancelledByKey);
    }
}

}  // namespace
