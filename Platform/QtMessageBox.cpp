// The toolkit's message box, with the caption, buttons and icon a request asks
// for.
#include "Platform/QtMessageBox.h"

#include "Platform/Application.h"
#include "Platform/TextCodec.h"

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

QMessageBox::StandardButton standardButtonOf(MessageAnswer answer)
{
    switch (answer) {
    case MessageAnswer::ok: return QMessageBox::Ok;
    case MessageAnswer::abort: return QMessageBox::Abort;
    case MessageAnswer::retry: return QMessageBox::Retry;
    case MessageAnswer::ignore: return QMessageBox::Ignore;
    case MessageAnswer::cancel: return QMessageBox::Cancel;
    case MessageAnswer::yes: return QMessageBox::Yes;
    case MessageAnswer::no: return QMessageBox::No;
    case MessageAnswer::save: return QMessageBox::Save;
    case MessageAnswer::discard: return QMessageBox::Discard;
    }
    return QMessageBox::NoButton;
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
    switch (result) {
    case QMessageBox::Ignore: return MessageAnswer::ignore;
    case QMessageBox::Retry: return MessageAnswer::retry;
    case QMessageBox::Ok: return MessageAnswer::ok;
    case QMessageBox::Cancel: return MessageAnswer::cancel;
    case QMessageBox::Yes: return MessageAnswer::yes;
    case QMessageBox::No: return MessageAnswer::no;
    case QMessageBox::Save: return MessageAnswer::save;
    case QMessageBox::Discard: return MessageAnswer::discard;
    default:
        switch (request.buttons) {
        case MessageButtons::ok: return MessageAnswer::ok;
        case MessageButtons::retryCancel:
        case MessageButtons::saveDiscardCancel: return MessageAnswer::cancel;
        case MessageButtons::yesNo: return MessageAnswer::no;
        case MessageButtons::abortRetryIgnore: break;
        }
        return MessageAnswer::abort;
    }
}

}  // namespace platform
