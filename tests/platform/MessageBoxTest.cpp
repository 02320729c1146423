// Tests of the message box service and of the real message box's texts, buttons
// and keys.
#include "Platform/Window/Qt/Application.h"
#include "Platform/Window/MessageBox.h"
#include "Platform/Window/Qt/QtMessageBox.h"
#include "Platform/System/TextCodec.h"

#include "tests/TestSupport.h"
#include "tests/platform/WindowTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using platform::MessageAnswer;
using platform::MessageBoxRequest;

MessageBoxRequest assertionBox()
{
    MessageBoxRequest request;
    request.caption = "ASSERTION FAILURE...";
    request.text = "\xCF\xF0\xE8\xE2\xE5\xF2";  // code page 1251
    request.buttons = platform::MessageButtons::abortRetryIgnore;
    request.icon = platform::MessageIcon::error;
    return request;
}

TEST(MessageBox, IsEchoedToStandardErrorAndAnsweredByTheResponder)
{
    testing_support::RecordingResponder responder({MessageAnswer::ignore});
    testing::internal::CaptureStderr();
    EXPECT_EQ(platform::showMessageBox(assertionBox()), MessageAnswer::ignore);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ASSERTION FAILURE...\nПривет\n");
    ASSERT_EQ(responder.requests().size(), 1u);
}

TEST(MessageBox, WithoutAWindowSystemTakesItsDefaultAnswerAtOnce)
{
    ASSERT_FALSE(platform::windowSystemAvailable()) << "tests run off screen";
    testing::internal::CaptureStderr();
    EXPECT_EQ(platform::showMessageBox(assertionBox()), MessageAnswer::retry);
    MessageBoxRequest ok;
    ok.caption = "XHANDLER  INFORM";
    EXPECT_EQ(platform::showMessageBox(ok), MessageAnswer::ok);
    testing::internal::GetCapturedStderr();
}

TEST(QtMessageBox, ShowsCaptionTextButtonsAndIcon)
{
    platform::application();
    std::unique_ptr<QMessageBox> box(platform::makeQtMessageBox(assertionBox(), nullptr));
    EXPECT_EQ(box->windowTitle(), "ASSERTION FAILURE...");
    EXPECT_EQ(box->text(), "Привет");
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore);
}

TEST(QtMessageBox, ALongReportShowsItsBeginningAndKeepsTheWholeInTheDetails)
{
    platform::application();
    MessageBoxRequest request;
    for (int line = 0; line < 100; ++line)
        request.text += "line " + std::to_string(line) + "\r\n";
    std::unique_ptr<QMessageBox> box(platform::makeQtMessageBox(request, nullptr));
    EXPECT_TRUE(box->text().startsWith("line 0"));
    EXPECT_FALSE(box->text().contains("line 99"));
    EXPECT_TRUE(box->detailedText().contains("line 99"));
}

TEST(QtMessageBox, ReturnsTheButtonThePersonPressed)
{
    const std::pair<QMessageBox::StandardButton, MessageAnswer> presses[] = {
        {QMessageBox::Abort, MessageAnswer::abort},
        {QMessageBox::Retry, MessageAnswer::retry},
        {QMessageBox::Ignore, MessageAnswer::ignore},
    };
    for (const auto& [button, answer] : presses) {
        QTimer::singleShot(0, [button = button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            box->button(button)->click();
        });
        EXPECT_EQ(platform::runQtMessageBox(assertionBox()), answer);
    }
}

TEST(QtMessageBox, EscapeGoesOnInsteadOfAborting)
{
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(box, &escape);
    });
    EXPECT_EQ(platform::runQtMessageBox(assertionBox()), MessageAnswer::retry);
}

// A failed save asks whether to try again: Enter tries, Escape gives up.
TEST(QtMessageBox, RetryCancelTakesRetryOnEnterAndCancelOnEscape)
{
    MessageBoxRequest request;
    request.buttons = platform::MessageButtons::retryCancel;
    EXPECT_EQ(platform::defaultAnswer(request.buttons), MessageAnswer::cancel);
    const std::pair<Qt::Key, MessageAnswer> keys[] = {{Qt::Key_Return, MessageAnswer::retry},
                                                      {Qt::Key_Escape, MessageAnswer::cancel}};
    for (const auto& [key, answer] : keys) {
        QTimer::singleShot(0, [key = key] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->standardButtons(), QMessageBox::Retry | QMessageBox::Cancel);
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(box, &press);
        });
        EXPECT_EQ(platform::runQtMessageBox(request), answer);
    }
}

// The questions: each button answers for itself and shows the caller's
// text; Enter takes the default, Escape the safe answer, and without a
// window system nothing is changed or lost.
TEST(QtMessageBox, QuestionsShowTheCallersButtonTextsAndAnswerByButtonAndKey)
{
    platform::application();
    struct Case {
        platform::MessageButtons buttons;
        std::vector<platform::MessageButtonText> texts;
        QMessageBox::StandardButtons standard;
        MessageAnswer onEnter, onEscape, withoutScreen;
    };
    const Case cases[] = {
        {platform::MessageButtons::yesNo,
         {{MessageAnswer::yes, "\xc4\xe0"}, {MessageAnswer::no, "\xcd\xe5\xf2"}},
         QMessageBox::Yes | QMessageBox::No, MessageAnswer::yes, MessageAnswer::no, MessageAnswer::no},
        {platform::MessageButtons::saveDiscardCancel,
         {{MessageAnswer::save, "Save it"}, {MessageAnswer::discard, "Drop it"}, {MessageAnswer::cancel, "Stay"}},
         QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, MessageAnswer::save, MessageAnswer::cancel,
         MessageAnswer::cancel},
    };
    for (const Case& c : cases) {
        MessageBoxRequest request;
        request.text = "?";
        request.buttons = c.buttons;
        request.icon = platform::MessageIcon::question;
        request.buttonTexts = c.texts;
        EXPECT_EQ(platform::defaultAnswer(c.buttons), c.withoutScreen);

        std::unique_ptr<QMessageBox> box(platform::makeQtMessageBox(request, nullptr));
        EXPECT_EQ(box->standardButtons(), c.standard);
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        std::vector<QAbstractButton*> buttons;
        for (const platform::MessageButtonText& text : c.texts) {
            QAbstractButton* button = nullptr;
            for (QAbstractButton* candidate : box->buttons())
                if (candidate->text() == QString::fromStdString(platform::decodeToUtf8(text.text, 1251)))
                    button = candidate;
            EXPECT_NE(button, nullptr) << text.text;
            buttons.push_back(button);
        }

        for (std::size_t i = 0; i < c.texts.size(); ++i) {
            const QString wanted = buttons[i] ? buttons[i]->text() : QString();
            QTimer::singleShot(0, [wanted] {
                auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                ASSERT_NE(shown, nullptr);
                for (QAbstractButton* button : shown->buttons())
                    if (button->text() == wanted)
                        button->click();
            });
            EXPECT_EQ(platform::runQtMessageBox(request), c.texts[i].button);
        }
        const std::pair<Qt::Key, MessageAnswer> keys[] = {{Qt::Key_Return, c.onEnter}, {Qt::Key_Escape, c.onEscape}};
        for (const auto& [key, answer] : keys) {
            QTimer::singleShot(0, [key = key] {
                auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                ASSERT_NE(shown, nullptr);
                QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
                QApplication::sendEvent(shown, &press);
            });
            EXPECT_EQ(platform::runQtMessageBox(request), answer);
        }
    }
}

// Without the caller's texts every button has an access key of its own,
// which answers for it: two buttons sharing one would only take the focus
// in turn.
TEST(QtMessageBox, EachButtonOfTheLayersOwnTextsAnswersToItsAccessKey)
{
    platform::application();
    using platform::MessageButtons;
    const struct {
        MessageButtons buttons;
        Qt::Key letter;
        MessageAnswer answer;
    } cases[] = {
        {MessageButtons::ok, Qt::Key_O, MessageAnswer::ok},
        {MessageButtons::abortRetryIgnore, Qt::Key_A, MessageAnswer::abort},
        {MessageButtons::abortRetryIgnore, Qt::Key_R, MessageAnswer::retry},
        {MessageButtons::abortRetryIgnore, Qt::Key_I, MessageAnswer::ignore},
        {MessageButtons::retryCancel, Qt::Key_R, MessageAnswer::retry},
        {MessageButtons::retryCancel, Qt::Key_C, MessageAnswer::cancel},
        {MessageButtons::yesNo, Qt::Key_Y, MessageAnswer::yes},
        {MessageButtons::yesNo, Qt::Key_N, MessageAnswer::no},
        {MessageButtons::saveDiscardCancel, Qt::Key_S, MessageAnswer::save},
        {MessageButtons::saveDiscardCancel, Qt::Key_D, MessageAnswer::discard},
        {MessageButtons::saveDiscardCancel, Qt::Key_C, MessageAnswer::cancel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        MessageBoxRequest request;
        request.text = "?";
        request.buttons = c.buttons;
        bool answeredByKey = false;
        QTimer::singleShot(0, [&] {
            QPointer<QWidget> box = QApplication::activeModalWidget();
            ASSERT_TRUE(box);
            box->activateWindow();
            if (QTest::qWaitForWindowActive(box))
                QTest::keyClick(box, c.letter, Qt::AltModifier);
            // The key clicks its button a moment later, as it shows the click.
            answeredByKey = window_testing::waitUntil([&] { return !box || !box->isVisible(); }, 1000);
            if (box && box->isVisible())
                static_cast<QMessageBox*>(box.data())->reject();
        });
        EXPECT_EQ(platform::runQtMessageBox(request), c.answer);
        EXPECT_TRUE(answeredByKey);
    }
}

}  // namespace
