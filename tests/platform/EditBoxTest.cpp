// Tests of pasting into the multi-line edit box, whatever the clipboard holds.
#include "Platform/System/CodePage1251.h"
#include "Platform/Window/EditBox.h"
#include "Platform/Window/WindowStyles.h"

#include "tests/platform/WindowTestSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace platform;

// Each case fills the clipboard, then Shift+Insert (and the Control+V that
// the toolkit also knows as Paste) goes to a box holding "12" with the caret
// at its end.
TEST(EditBox, PasteInsertsTextAndLeavesTheBoxAsItWasWhenTheClipboardHoldsNone)
{
    const struct {
        const char* what;
        std::function<QMimeData*()> content;  // none: the clipboard is emptied
        std::string expected;
    } cases[] = {
        {"an empty clipboard", nullptr, "12"},
        {"data without any format", [] { return new QMimeData; }, "12"},
        {"only an image",
         [] {
             auto* data = new QMimeData;
             QImage image(4, 4, QImage::Format_RGB32);
             image.fill(Qt::red);
             data->setImageData(image);
             return data;
         },
         "12"},
        {"only a type of its own",
         [] {
             auto* data = new QMimeData;
             data->setData("application/x-drelvane-row", "3");
             return data;
         },
         "12"},
        {"text", [] {
             auto* data = new QMimeData;
             data->setText("34");
             return data;
         },
         "1234"},
        {"Russian text", [] {
             auto* data = new QMimeData;
             data->setText(QString::fromUtf8("тени"));
             return data;
         },
         "12" + std::string("тени"_cp1251)},
    };
    for (const auto& c : cases) {
        for (const QKeyCombination paste : {Qt::ShiftModifier | Qt::Key_Insert, Qt::ControlModifier | Qt::Key_V}) {
            EditBox box;
            ASSERT_TRUE(box.create(style::visible, {0, 0, 200, 40}, nullptr, 0));
            box.setText("12");
            QWidget* widget = window_testing::widgetOf(box);
            QTest::keyClick(widget, Qt::Key_End, Qt::ControlModifier);
            QClipboard* clipboard = QGuiApplication::clipboard();
            if (c.content)
                clipboard->setMimeData(c.content());
            else
                clipboard->clear();

            QTest::keyClick(widget, paste.key(), paste.keyboardModifiers());
            EXPECT_EQ(box.text(), c.expected) << c.what;
        }
    }
    QGuiApplication::clipboard()->clear();
}

}  // namespace
