// The toolkit's message box, with the caption, buttons and icon a request asks
// for.
#include "Platform/Window/Qt/QtMessageBox.h"

#include "Platform/Window/Qt/Application.h"
#include "Platform/System/TextCodec.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace platform {
namespace {

constexpr int maxShownLines = 24;

QString shown(const std::string& bytes)
{
    return QString::fromStdString(decodeToUtf8(bytes, currentCodePage()));
}

// The toolkit's button for each answer, read both ways, and its text where
// the caller gives none: the toolkit's own texts have no access keys on
// some desktops.
struct AnswerButton {
    MessageAnswer answer;
    QMessageBox::StandardButton button;
    const char* text;
};
constexpr AnswerButton answerButtons[] = {
    {MessageAnswer::ok, QMessageBox::Ok, "&OK"},
    {MessageAnswer::abort, QMessageBox::Abort, "&Abort"},
    {MessageAnswer::retry, QMessageBox::Retry, "&Retry"},
    {MessageAnswer::ignore, QMessageBox::Ignore, "&Ignore"},
    {MessageAnswer::cancel, QMessageBox::Cancel, "&Cancel"},
    {MessageAnswer::yes, QMessageBox::Yes, "&Yes"},
    {MessageAnswer::no, QMessageBox::No, "&No"},
    {MessageAnswer::save, QMessageBox::Save, "&Save"},
    {MessageAnswer::discard, QMessageBox::Discard, "&Don't save"},
};

QMessageBox::StandardButton standardButtonOf(MessageAnswer answer)
{
    for (const AnswerButton& entry : answerButtons)
        if (entry.answer == answer)
            return entry.button;
    return QMessageBox::NoButton;
}

// A box closed without one of its buttons answers as nobody asked would,
// except Abort/Retry/Ignore, which breaks off.
MessageAnswer answerOf(int result, MessageButtons buttons)
{
    for (const AnswerButton& entry : answerButtons)
        if (entry.button == result)
            return entry.answer;
    return buttons == MessageButtons::abortRetryIgnore ? MessageAnswer::abort : defaultAnswer(buttons);
}

}  // namespace

QWidget* messageBoxOwner(MessageOwner owner)
{
    if (owner == MessageOwner::none)
        return nullptr;
    if (QWidget* popup = QApplication::activeModalWidget())
        return popup;
    return QApplication::activeWindow();
}

QMessageBox* makeQtMessageBox(const MessageBoxRequest& request, QWidget* owner)
{
    auto* box = new QMessageBox(owner);
    box->setWindowTitle(shown(request.caption));
    const QString text = shown(request.text);
    // A crash report runs to a hundred lines: its first part stands in the
    // box, the whole behind "Show Details...", so the box fits the screen.
    if (text.count(QLatin1Char('\n')) > maxShownLines) {
        box->setText(text.section(QLatin1Char('\n'), 0, maxShownLines - 1) + QStringLiteral("\n..."));
        box->setDetailedText(text);
    } else {
        box->setText(text);
    }
    box->setIcon(request.icon == MessageIcon::error      ? QMessageBox::Critical
                 : request.icon == MessageIcon::question ? QMessageBox::Question
                                                         : QMessageBox::NoIcon);
    if (request.buttons == MessageButtons::abortRetryIgnore) {
        box->setStandardButtons(QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore);
        // Enter, Escape and the close box go on, as Retry does; only a
        // deliberate Abort breaks off.
        box->setDefaultButton(QMessageBox::Retry);
        box->setEscapeButton(QMessageBox::Retry);
    } else if (request.buttons == MessageButtons::retryCancel) {
        box->setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
        box->setDefaultButton(QMessageBox::Retry);
        box->setEscapeButton(QMessageBox::Cancel);
    } else if (request.buttons == MessageButtons::yesNo) {
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->setDefaultButton(QMessageBox::Yes);
        box->setEscapeButton(QMessageBox::No);
    } else if (request.buttons == MessageButtons::saveDiscardCancel) {
        box->setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        box->setDefaultButton(QMessageBox::Save);
        box->setEscapeButton(QMessageBox::Cancel);
    } else {
        box->setStandardButtons(QMessageBox::Ok);
    }
    for (const AnswerButton& entry : answerButtons)
        if (QAbstractButton* button = box->button(entry.button))
            button->setText(QString::fromLatin1(entry.text));
    for (const MessageButtonText& text : request.buttonTexts)
        if (QAbstractButton* button = box->button(standardButtonOf(text.button)))
            button->setText(shown(text.text));
    box->setWindowModality(request.modality == MessageModality::system || !owner ? Qt::ApplicationModal
                                                                                  : Qt::WindowModal);
    if (request.topmost)
        box->setWindowFlag(Qt::WindowStaysOnTopHint);
    return box;
}

MessageAnswer runQtMessageBox(const MessageBoxRequest& request)
{
    application();
    QMessageBox* box = makeQtMessageBox(request, messageBoxOwner(request.owner));
    if (request.foreground) {
        box->show();
        box->raise();
        box->activateWindow();
    }
    const int result = box->exec();
    delete box;
    return answerOf(result, request.buttons);
}

}  // namespace platform
