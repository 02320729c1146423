// Tests of dialogs from templates: dialog units, owners, ending the modal loop,
// Enter and the default button, and failures.
#include "Platform/System/CodePage1251.h"
#include "Platform/Window/Dialog.h"
#include "Platform/Window/Qt/QtBridge.h"
#include "Platform/Window/Qt/QtMessageBox.h"
#include "Platform/System/TextCodec.h"
#include "Platform/Window/WindowStyles.h"

#include "tests/platform/WindowTestSupport.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace platform;
using window_testing::runModalWith;
using window_testing::sampleTemplate;

// What the dialog records of the commands it gets.
class RecordingDialog : public Dialog {
public:
    using Dialog::Dialog;
    std::vector<int> commands;
    std::vector<unsigned> systemCommands;

protected:
    void onCommand(int id, int code) override
    {
        commands.push_back(id);
        Dialog::onCommand(id, code);
    }
    void onSystemCommand(unsigned command) override
    {
        systemCommands.push_back(command);
        Dialog::onSystemCommand(command);
    }
};

QWidget* controlWidget(const Dialog& dialog, int id)
{
    Window* control = dialog.control(id);
    return control ? widgetOf(*control) : nullptr;
}

TEST(Dialog, TemplateSizesArePixelsOfItsFontsDialogUnits)
{
    RecordingDialog dialog(sampleTemplate());
    ASSERT_TRUE(dialog.createWindow());

    // The metrics as the window services define them for an 8-point font at
    // 96 pixels an inch: 11 pixels high characters.
    QFont font("DejaVu Sans");
    font.setPixelSize(11);
    const QFontMetrics metrics(font);
    const double unitWidth =
        (metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 26 + 1) / 2;
    const double unitHeight = metrics.ascent() + metrics.descent();
    ASSERT_GT(unitWidth, 4);
    const auto x = [&](int units) { return static_cast<int>(std::lround(units * unitWidth / 4)); };
    const auto y = [&](int units) { return static_cast<int>(std::lround(units * unitHeight / 8)); };

    EXPECT_EQ(dialog.clientRect(), (Rect{0, 0, x(332), y(350)}));
    EXPECT_EQ(widgetOf(dialog)->minimumSize(), widgetOf(dialog)->maximumSize()) << "a modal frame is not resizable";
    struct Case {
        int id, left, top, width, height;
    };
    for (const Case& c : {Case{1002, 223, 327, 50, 16}, Case{1001, 275, 327, 50, 16}, Case{1000, 7, 7, 318, 315}}) {
        QWidget* control = controlWidget(dialog, c.id);
        ASSERT_NE(control, nullptr) << c.id;
        EXPECT_EQ(control->geometry(), QRect(x(c.left), y(c.top), x(c.width), y(c.height))) << c.id;
        EXPECT_EQ(dialog.control(c.id)->id(), c.id);
    }
    EXPECT_EQ(dialog.control(4711), nullptr);
}

TEST(Dialog, AnApplicationWindowIsATopLevelWindowAndAnyOtherDialogBelongsToOne)
{
    DialogTemplate application = sampleTemplate();
    application.extendedStyle = extendedStyle::appWindow;
    Dialog main(application);
    ASSERT_TRUE(main.createWindow());
    EXPECT_EQ(widgetOf(main)->windowType(), Qt::Window);
    EXPECT_EQ(widgetOf(main)->parentWidget(), nullptr);

    DialogTemplate plain = sampleTemplate();
    plain.extendedStyle = 0;
    Dialog owned(plain, &main);
    ASSERT_TRUE(owned.createWindow());
    EXPECT_EQ(widgetOf(owned)->windowType(), Qt::Dialog);
    EXPECT_EQ(widgetOf(owned)->parentWidget(), widgetOf(main));
}

TEST(Dialog, OkCancelEscapeAndTheCloseBoxEndTheModalLoop)
{
    struct Case {
        const char* what;
        std::function<void(QWidget*, RecordingDialog&)> act;
        int result;
    };
    const std::vector<Case> cases = {
        {"OK button", [](QWidget*, RecordingDialog& d) { QTest::mouseClick(controlWidget(d, 1), Qt::LeftButton); }, 1},
        {"Cancel button", [](QWidget*, RecordingDialog& d) { QTest::mouseClick(controlWidget(d, 2), Qt::LeftButton); }, 2},
        {"Escape", [](QWidget* w, RecordingDialog&) { QTest::keyClick(w, Qt::Key_Escape); }, 2},
        {"close box", [](QWidget* w, RecordingDialog&) { w->close(); }, 2},
    };
    for (const Case& c : cases) {
        DialogTemplate withOkCancel = sampleTemplate();
        withOkCancel.controls.push_back({1, buttonClass, "OK", 10, 10, 50, 14, style::tabStop, 0});
        withOkCancel.controls.push_back({2, buttonClass, "Cancel", 70, 10, 50, 14, style::tabStop, 0});
        RecordingDialog dialog(withOkCancel);
        EXPECT_EQ(runModalWith(dialog, [&](QWidget* w) { c.act(w, dialog); }), c.result) << c.what;
        EXPECT_FALSE(dialog.exists()) << c.what;
    }
}

TEST(Dialog, TheCloseBoxIsTheSystemCommandCloseThenCancel)
{
    RecordingDialog dialog(sampleTemplate());
    EXPECT_EQ(runModalWith(dialog, [](QWidget* w) { w->close(); }), commandCancel);
    EXPECT_EQ(dialog.systemCommands, std::vector<unsigned>{systemCommandClose});
    EXPECT_EQ(dialog.commands, std::vector<int>{commandCancel});
}

TEST(Dialog, EnterIsTheDefaultButtonOrTheFocusedButton)
{
    RecordingDialog dialog(sampleTemplate());
    runModalWith(dialog, [&](QWidget* w) {
        EXPECT_TRUE(dialog.control(1002)->hasFocus()) << "the first tab stop has the focus";
        EXPECT_TRUE(static_cast<QPushButton*>(controlWidget(dialog, 1002))->isDefault());
        QTest::keyClick(w->focusWidget(), Qt::Key_Return);
        QTest::keyClick(w->focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(dialog.control(1001)->hasFocus()) << "tab order follows the template";
        QTest::keyClick(w->focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(w->focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(dialog.control(1000)->hasFocus());
        QTest::keyClick(w->focusWidget(), Qt::Key_Return);
        dialog.endDialog(7);
    });
    EXPECT_EQ(dialog.commands, (std::vector<int>{1002, 1001, 1002}));
}

TEST(Dialog, WithoutADefaultButtonEnterIsOk)
{
    DialogTemplate plain = sampleTemplate();
    plain.controls[0].style = style::tabStop;
    RecordingDialog dialog(plain);
    EXPECT_EQ(runModalWith(dialog, [&](QWidget*) {
                  QTest::mouseClick(controlWidget(dialog, 1000), Qt::LeftButton);
                  QTest::keyClick(controlWidget(dialog, 1000), Qt::Key_Return);
              }),
              commandOk);
}

TEST(Dialog, AControlOfAnUnknownClassFailsTheDialog)
{
    DialogTemplate broken = sampleTemplate();
    broken.controls.push_back({1003, "NoSuchClass", "", 0, 0, 10, 10, 0, 0});
    RecordingDialog dialog(broken);
    EXPECT_EQ(dialog.runModal(), -1);
    EXPECT_FALSE(dialog.exists());
}

TEST(Dialog, EndDialogDuringInitialisationNeverWaits)
{
    class EndsAtOnce : public Dialog {
    public:
        using Dialog::Dialog;
        bool onInitDialog() override
        {
            endDialog(5);
            return true;
        }
    };
    EndsAtOnce dialog(sampleTemplate());
    EXPECT_EQ(dialog.runModal(), 5);
}

TEST(Dialog, TextsAreShownFromTheCodePageAndTypedTextIsEncodedBack)
{
    DialogTemplate russian = sampleTemplate();
    russian.caption = "Настройка"_cp1251;
    russian.controls[0].text = "Сохранить"_cp1251;
    russian.controls.push_back({1003, editClass, "", 7, 330, 100, 12, style::tabStop, 0});
    russian.controls.push_back({1004, staticClass, "&Имя && фамилия"_cp1251, 7, 340, 100, 8, 0, 0});
    russian.controls.push_back({1005, staticClass, "&Имя"_cp1251, 7, 340, 100, 8, style::noPrefix, 0});
    RecordingDialog dialog(russian);
    ASSERT_TRUE(dialog.createWindow());

    EXPECT_EQ(widgetOf(dialog)->windowTitle(), "Настройка");
    EXPECT_EQ(static_cast<QPushButton*>(controlWidget(dialog, 1002))->text(), "Сохранить");
    EXPECT_EQ(static_cast<QLabel*>(controlWidget(dialog, 1004))->text(), "Имя & фамилия");
    EXPECT_EQ(static_cast<QLabel*>(controlWidget(dialog, 1005))->text(), "&Имя");
    EXPECT_EQ(dialog.text(), "Настройка"_cp1251);

    dialog.control(1001)->setText("Закрыть"_cp1251);
    EXPECT_EQ(static_cast<QPushButton*>(controlWidget(dialog, 1001))->text(), "Закрыть");

    // Typed letters outside ASCII come as key events that carry their text.
    for (const QChar letter : QString("Ёж №1")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(controlWidget(dialog, 1003), &press);
    }
    EXPECT_EQ(dialog.control(1003)->text(), "Ёж №1"_cp1251);

    // Another language's code page shows the same bytes as its own letters.
    setCurrentCodePage(1252);
    dialog.control(1001)->setText("caf\xE9");
    EXPECT_EQ(static_cast<QPushButton*>(controlWidget(dialog, 1001))->text(), "café");
    EXPECT_EQ(dialog.control(1001)->text(), "caf\xE9");
    setCurrentCodePage(1251);
}

}  // namespace

namespace {

TEST(MessageBoxOwner, IsTheRunningModalDialog)
{
    Dialog dialog(sampleTemplate());
    runModalWith(dialog, [&](QWidget* window) {
        EXPECT_EQ(messageBoxOwner(MessageOwner::activeWindowPopup), window);
        EXPECT_EQ(messageBoxOwner(MessageOwner::none), nullptr);
        dialog.endDialog(1);
    });
}

}  // namespace
