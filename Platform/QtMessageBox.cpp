// The toolkit's message box, with the caption, buttons and icon a request asks
// for.
#include "Platform/QtMessageBox.h"

#include "Platform/Application.h"
#include "Platform/TextCodec.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {
namespace {

constexpr int maxShownLines = 24;

QString shown(const std::string& bytes)
{
    return QString::fromStdString(decodeToUtf8(bytes, currentCodePage()));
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
    box->setIcon(request.icon == MessageIcon::error ? QMessageBox::Critical : QMessageBox::NoIcon);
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
    } else {
        box->setStandardButtons(QMessageBox::Ok);
    }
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
    default:
        switch (request.buttons) {
        case MessageButtons::ok: return MessageAnswer::ok;
        case MessageButtons::retryCancel: return MessageAnswer::cancel;
        case MessageButtons::abortRetryIgnore: break;
        }
        return MessageAnswer::abort;
    }
}

}  // namespace platform
