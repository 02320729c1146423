// Every command from the keyboard alone, in Russian and in English: tables of
// keys for the main dialog (F1, the row's menu, Space after Tab, the buttons'
// access keys, the About box's), the library editor (End at once, OK and
// Cancel) and each question, pressed on the real windows and boxes.
#include "AttribEditor/AttribEditorDlg.h"
#include "AttribEditor/SaveChangesQuestion.h"
#include "Configurator/ApplyLanguage.h"
#include "Configurator/ConfiguratorAttribEditor.h"
#include "Configurator/ConfiguratorDlg.h"
#include "Configurator/DamagedOptionFile.h"
#include "Configurator/TranslationsFolder.h"
#include "Platform/Window/Qt/Application.h"
#include "Platform/Window/Qt/QtMessageBox.h"
#include "UserInterface/ChangedFileQuestion.h"
#include "UserInterface/UI_GameOptions.h"
#include "Util/Serialization/FileFailure.h"
#include "Util/Serialization/XPrmSyntaxError.h"

#include "tests/TestSupport.h"
#include "tests/configurator/ConfiguratorTestSupport.h"
#include "tests/platform/WindowTestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace configurator_testing;
using platform::MessageAnswer;
using testing_support::readFile;
using testing_support::RecordingResponder;
using testing_support::ScratchDirectory;
using window_testing::waitUntil;
using window_testing::widgetOf;

struct Press {
    int key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

const Press tab{Qt::Key_Tab};
const Press shiftTab{Qt::Key_Tab, Qt::ShiftModifier};
const Press space{Qt::Key_Space};
const Press down{Qt::Key_Down};
const Press end{Qt::Key_End};
const Press f1{Qt::Key_F1};
const Press menuKey{Qt::Key_Menu};
const Press shiftF10{Qt::Key_F10, Qt::ShiftModifier};

// An access key as a keyboard of the letter's script sends it: Alt and the
// letter in upper case, a Cyrillic one as its code point.
Press alt(const char* letter) { return {QString::fromUtf8(letter).toUpper().at(0).unicode(), Qt::AltModifier}; }

// A letter of each language: the Russian source texts, and the sample
// folder's English.
struct Letter {
    const char* russian;
    const char* english;
};

enum class Language { russian, english };

const char* nameOf(Language language) { return language == Language::russian ? "Russian" : "English"; }

Press alt(const Letter& letter, Language language)
{
    return alt(language == Language::russian ? letter.russian : letter.english);
}

// A game folder whose options name English: with its translations (the
// sample folder's), or with none anywhere, which leaves the source texts.
void enterGameFolderIn(Language language)
{
    if (language == Language::english) {
        copySampleGameFolder();
    } else {
        setInstalledTranslationsFolder("");
        std::filesystem::create_directories("Scripts/Content");
    }
    applyLanguage();
}

void press(QWidget* window, const Press& key)
{
    // The window's own focus: the application's may still be in the window
    // below a moment after this one became active, on a slow machine.
    QWidget* focus = QApplication::focusWidget();
    QWidget* to = focus && window->isAncestorOf(focus) ? focus : window->focusWidget() ? window->focusWidget() : window;
    // The test library knows the text of Latin keys only.
    if (key.key >= 0x80 && key.key < Qt::Key_Escape)
        QTest::sendKeyEvent(QTest::Click, to, static_cast<Qt::Key>(key.key), QString(QChar(key.key)).toLower(),
                            key.modifiers);
    else
        QTest::keyClick(to, static_cast<Qt::Key>(key.key), key.modifiers);
}

// Presses an access key on a window that asked for the keyboard, once the
// window system made it active: until then the window has no keys.
void pressWhenActive(QWidget* window, const Press& key)
{
    window->activateWindow();
    if (QTest::qWaitForWindowActive(window))
        press(window, key);
}

// Presses an access key until it did what it should. On the off-screen
// platform a slow machine may deliver the window below's late activation
// after this window's, and a shortcut then finds its window inactive; the
// window system of a desktop activates in order.
bool pressUntil(QWidget* window, const Press& key, const std::function<bool()>& done)
{
    for (int attempt = 0; attempt < 5 && !done(); ++attempt) {
        if (!window || !window->isVisible())
            break;
        pressWhenActive(window, key);
        waitUntil(done, 1000);
    }
    return done();
}

// What keys in a dialog brought up, seen while it was open: the About box,
// ended by its own access key, and a context menu, closed.
class ShownWindows {
public:
    explicit ShownWindows(QWidget* dialog) : dialog_(dialog)
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start();
    }

    bool aboutShown = false;
    bool aboutEndedByAltO = false;
    std::optional<QPoint> menuAt;

private:
    void look()
    {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()); menu && menu->isVisible()) {
            menuAt = menu->pos();
            menu->close();
            return;
        }
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (!modal || modal == dialog_ || !modal->isVisible() || modal->windowTitle() != "About Configuration Tool")
            return;
        timer_.stop();
        aboutShown = true;
        // A button's access key clicks it a moment later, as it shows the click.
        aboutEndedByAltO = pressUntil(modal, alt("O"), [&] { return !modal || !modal->isVisible(); });
        if (modal && modal->isVisible())
            static_cast<QDialog*>(modal.data())->reject();
        timer_.start();
    }

    QWidget* dialog_;
    QTimer timer_;
};

enum class Outcome { aboutBox, rowMenu, firstRowEdited, saved, closed };

struct MainDialogCase {
    const char* what;
    // From the dialog as it opens, Save having the focus.
    std::vector<Press> keys;
    Outcome outcome;
    // Pressed as soon as the dialog shows, before the window system calls
    // it active.
    bool atOnce = false;
    // The keys before the last open an editor.
    bool editing = false;
};

// The access keys of Save and Close.
const Letter saveLetter{"С", "S"};
const Letter closeLetter{"З", "C"};

std::vector<MainDialogCase> mainDialogCases(Language language)
{
    return {
        {"F1 on Save", {f1}, Outcome::aboutBox},
        {"F1 at once", {f1}, Outcome::aboutBox, true},
        {"F1 in the tree", {tab, tab, f1}, Outcome::aboutBox},
        // Down to Gamma, a number.
        {"F1 in an open edit box", {tab, tab, down, down, down, down, space, f1}, Outcome::aboutBox, false, true},
        {"Space after Tab", {tab, tab, space}, Outcome::firstRowEdited},
        {"Space after Shift+Tab", {shiftTab, space}, Outcome::firstRowEdited},
        {"the Menu key", {tab, tab, menuKey}, Outcome::rowMenu},
        {"Shift+F10", {tab, tab, shiftF10}, Outcome::rowMenu},
        {"Save's access key", {alt(saveLetter, language)}, Outcome::saved},
        {"Close's access key", {alt(closeLetter, language)}, Outcome::closed},
    };
}

void checkMainDialogKeys(Language language)
{
    ScratchDirectory scratch;
    RecordingResponder responder{{MessageAnswer::ok}};
    platform::application();
    enterGameFolderIn(language);
    for (const MainDialogCase& c : mainDialogCases(language)) {
        SCOPED_TRACE(std::string(nameOf(language)) + ": " + c.what);
        std::filesystem::remove(optionFile);
        CConfiguratorDlg dialog;
        CTreeListCtrl* tree = nullptr;
        std::optional<ShownWindows> shown;
        bool stillOpen = false;
        QPoint firstRowAt;
        QTimer::singleShot(0, [&] {
            QWidget* window = widgetOf(dialog);
            tree = &dialog.editor().tree();
            firstRowAt = window_testing::treeViewOf(*tree)->viewport()->mapToGlobal(
                window_testing::centreInViewport(*tree, tree->itemRect(tree->firstVisible(), 0)));
            shown.emplace(window);
            if (!c.atOnce) {
                window->activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(window));
            }
            QWidget* rows = window_testing::treeViewOf(*tree);
            QWidget* focusBefore = nullptr;
            for (std::size_t i = 0; i < c.keys.size(); ++i) {
                if (c.editing && i + 1 == c.keys.size()) {
                    EXPECT_NE(dialog.editor().editWindow(), nullptr) << "no editor open for the last key";
                }
                // The keyboard comes back to where it was, or from an
                // editor, which the About box ends, to the rows.
                focusBefore = c.editing ? rows : QApplication::focusWidget();
                if (c.outcome == Outcome::saved && i + 1 == c.keys.size())
                    pressUntil(window, c.keys[i], [] { return std::filesystem::exists(optionFile); });
                else if (c.outcome == Outcome::closed && i + 1 == c.keys.size())
                    pressUntil(window, c.keys[i], [window] { return !window->isVisible(); });
                else
                    press(window, c.keys[i]);
            }
            // The dialog's own focus, which has the keyboard once the window
            // system makes it active again.
            if (c.outcome == Outcome::aboutBox && focusBefore) {
                EXPECT_EQ(window->focusWidget(), focusBefore) << "the focus is not back";
            }
            if (c.outcome == Outcome::saved)
                waitUntil([] { return std::filesystem::exists(optionFile); });
            else if (c.outcome == Outcome::closed)
                waitUntil([window] { return !window->isVisible(); });
            if (c.outcome == Outcome::firstRowEdited) {
                EXPECT_NE(dialog.editor().editWindow(), nullptr) << "no editor opened";
                EXPECT_EQ(tree->editItem(), tree->firstVisible()) << "the editor is not the first row's";
            }
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            stillOpen = window->isVisible();
            if (stillOpen)
                dialog.endDialog(-1);
        });
        const int result = dialog.runModal();
        switch (c.outcome) {
        case Outcome::aboutBox:
            EXPECT_TRUE(shown && shown->aboutShown) << "no About box";
            EXPECT_TRUE(shown && shown->aboutEndedByAltO) << "Alt+O did not end the About box";
            break;
        case Outcome::rowMenu:
            ASSERT_TRUE(shown && shown->menuAt) << "no menu";
            EXPECT_LE(std::abs(shown->menuAt->y() - firstRowAt.y()), 16) << "the menu is not at the first row";
            break;
        case Outcome::firstRowEdited: break;
        case Outcome::saved:
            EXPECT_TRUE(stillOpen);
            EXPECT_TRUE(std::filesystem::exists(optionFile) && readFile(optionFile) == defaultStore()) << "not saved";
            break;
        case Outcome::closed:
            EXPECT_FALSE(stillOpen);
            EXPECT_EQ(result, 1) << "not ended by Close";
            break;
        }
        if (c.outcome != Outcome::saved) {
            EXPECT_FALSE(std::filesystem::exists(optionFile)) << "saved";
        }
    }
}

// The dictionary keeps the language a test applied: each runs on its own.
TEST(Keyboard, MainDialogKeysReachTheirCommandsInEitherLanguage)
{
    for (const Language language : {Language::russian, Language::english})
        inFreshProcess([language] { checkMainDialogKeys(language); });
}

// --- the library editor

QWidget* shownEditor()
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal->isVisible() && dynamic_cast<CAttribEditorDlg*>(window_testing::windowOf(modal)) ? modal
                                                                                                          : nullptr;
}

void checkLibraryEditorKeys(Language language)
{
    ScratchDirectory scratch;
    RecordingResponder responder{{MessageAnswer::ok}};
    platform::application();
    enterGameFolderIn(language);
    struct Case {
        const char* what;
        std::optional<Letter> button;  // its access key, or End from the tree
        bool saves;
    };
    const Case cases[] = {
        {"End in the tree", std::nullopt, false},
        {"OK's access key", Letter{"К", "O"}, true},
        {"Cancel's access key", Letter{"О", "C"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(nameOf(language)) + ": " + c.what);
        std::filesystem::remove(optionFile);
        GameOptions library;
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(waitUntil([] { return shownEditor() != nullptr; }));
            QWidget* window = shownEditor();
            auto& dialog = dynamic_cast<CAttribEditorDlg&>(*window_testing::windowOf(window));
            CTreeListCtrl& tree = dialog.editor().tree();
            EXPECT_EQ(tree.currentItem(), tree.firstVisible()) << "no current row when it opens";
            if (c.button) {
                pressWhenActive(window, alt(*c.button, language));
                EXPECT_TRUE(waitUntil([] { return !shownEditor(); })) << "the key did not end the editor";
            } else {
                // Shift+Tab from OK, which has the focus, is the tree.
                pressWhenActive(window, shiftTab);
                press(window, end);
                CTreeListItem* last = tree.firstVisible();
                for (CTreeListItem* row = last; row; row = tree.nextVisible(row))
                    last = row;
                EXPECT_EQ(tree.currentItem(), last) << "End went elsewhere";
                EXPECT_TRUE(tree.itemState(last, platform::TLIS_SELECTED));
            }
            if (shownEditor())
                QTest::keyClick(shownEditor(), Qt::Key_Escape);
        });
        EXPECT_EQ(library.editLibrary(false), c.saves);
        EXPECT_EQ(std::filesystem::exists(optionFile), c.saves);
    }
}

TEST(Keyboard, LibraryEditorKeysReachTheirCommandsInEitherLanguage)
{
    for (const Language language : {Language::russian, Language::english})
        inFreshProcess([language] { checkLibraryEditorKeys(language); });
}

// --- the questions

struct QuestionCase {
    const char* what;
    std::function<void()> ask;
    MessageAnswer answer;
    Letter letter;
};

std::vector<QuestionCase> questionCases()
{
    const auto unsavedEdits = [] { mayLeaveAfterAsking(true, "Drelvane Configuration Tool", [] { return true; }); };
    const auto changedFile = [] { askAboutChangedFile("Scripts\\Content\\GameOptions"); };
    const auto damagedFile = [] { askToSetDamagedFileAside(XPrmSyntaxError("Scripts\\Content\\GameOptions", 3, "", "")); };
    const auto failedSave = [] {
        askRetryAfterFileFailure(FileFailure{FileFailure::OPENING_FOR_WRITING, "Scripts\\Content\\GameOptions", EACCES});
    };
    return {
        {"unsaved edits: Save", unsavedEdits, MessageAnswer::save, {"С", "S"}},
        {"unsaved edits: Don't save", unsavedEdits, MessageAnswer::discard, {"Н", "D"}},
        {"unsaved edits: Cancel", unsavedEdits, MessageAnswer::cancel, {"О", "C"}},
        {"changed file: Overwrite", changedFile, MessageAnswer::save, {"З", "O"}},
        {"changed file: Reload", changedFile, MessageAnswer::discard, {"Ч", "R"}},
        {"changed file: Cancel", changedFile, MessageAnswer::cancel, {"О", "C"}},
        {"damaged file: Yes", damagedFile, MessageAnswer::yes, {"Д", "Y"}},
        {"damaged file: No", damagedFile, MessageAnswer::no, {"Н", "N"}},
        {"failed save: Retry", failedSave, MessageAnswer::retry, {"П", "R"}},
        {"failed save: Cancel", failedSave, MessageAnswer::cancel, {"О", "C"}},
    };
}

// Each question as the player gets it, shown for real: its access key
// answers it. Two buttons sharing a key would only take the focus in turn.
void checkQuestionKeys(Language language)
{
    ScratchDirectory scratch;
    platform::application();
    {
        RecordingResponder missingLanguage{{MessageAnswer::ok}};
        enterGameFolderIn(language);
    }
    for (const QuestionCase& c : questionCases()) {
        SCOPED_TRACE(std::string(nameOf(language)) + ": " + c.what);
        platform::MessageBoxRequest request;
        {
            RecordingResponder responder{{MessageAnswer::cancel}};
            c.ask();
            ASSERT_EQ(responder.requests().size(), 1u);
            request = responder.requests()[0];
        }
        QTimer::singleShot(0, [&] {
            QPointer<QWidget> box = QApplication::activeModalWidget();
            ASSERT_TRUE(qobject_cast<QMessageBox*>(box));
            pressWhenActive(box, alt(c.letter, language));
            if (!waitUntil([&] { return !box || !box->isVisible(); }, 1000) && box)
                static_cast<QDialog*>(box.data())->reject();
        });
        EXPECT_EQ(platform::runQtMessageBox(request), c.answer);
    }
}

TEST(Keyboard, EachQuestionsAccessKeysAnswerItInEitherLanguage)
{
    for (const Language language : {Language::russian, Language::english})
        inFreshProcess([language] { checkQuestionKeys(language); });
}

}  // namespace
