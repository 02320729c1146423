// The toolkit's file-open and folder dialogs, with the game's paths and
// filters turned into the toolkit's.
#include "Platform/Window/Qt/QtFileDialog.h"

#include "Platform/Window/Qt/Application.h"
#include "Platform/Window/Qt/QtBridge.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QStringList>

namespace platform {
namespace {

// The game's paths separate folders with '\'.
QString nativeDirectory(const std::string& path)
{
    QString directory = shownText(path);
    directory.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return directory.isEmpty() ? QDir::currentPath() : QDir(directory).absolutePath();
}

// The game's "*.*" means every file, also those without a dot.
QString qtPattern(const std::string& pattern) { return pattern == "*.*" ? QStringLiteral("*") : shownText(pattern); }

QWidget* dialogOwner(const FileDialogRequest& request)
{
    if (request.owner)
        if (QWidget* owner = widgetOf(*request.owner))
            return owner->window();
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

// The toolkit's own dialog names its answer with an access key, and Cancel
// without one.
void giveCancelAnAccessKey(QFileDialog& dialog) { dialog.setLabelText(QFileDialog::Reject, QStringLiteral("&Cancel")); }

}  // namespace

QStringList qtNameFilters(const std::string& filter)
{
    QStringList filters;
    for (const FileFilterEntry& entry : parseFileFilter(filter)) {
        QStringList patterns;
        for (const std::string& pattern : entry.patterns)
            patterns << qtPattern(pattern);
        // The toolkit takes the patterns from the last parentheses.
        filters << shownText(entry.description) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')');
    }
    return filters;
}

QFileDialog* makeQtFileDialog(const FileDialogRequest& request, QWidget* owner)
{
    auto* dialog = new QFileDialog(owner);
    // The toolkit's own dialog on every desktop, so that its behaviour and
    // tests do not depend on a desktop's helper. It never changes the
    // working directory, and has no read-only choice to hide.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    if (!request.title.empty())
        dialog->setWindowTitle(shownText(request.title));
    const QStringList filters = qtNameFilters(request.filter);
    if (!filters.isEmpty())
        dialog->setNameFilters(filters);
    dialog->setDirectory(nativeDirectory(request.initialDir));
    giveCancelAnAccessKey(*dialog);
    return dialog;
}

FileDialogResult runQtFileDialog(const FileDialogRequest& request)
{
    application();
    QFileDialog* dialog = makeQtFileDialog(request, dialogOwner(request));
    FileDialogResult result;
    if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
        result = typedText(QFileInfo(dialog->selectedFiles().front()).absoluteFilePath());
    delete dialog;
    return result;
}

FolderDialogResult runQtFolderDialog(const FolderDialogRequest& request)
{
    application();
    // The toolkit's own dialog on every desktop, as the file dialog, so that
    // it behaves the same with or without a desktop's helper.
    const QString start = request.initialDir.empty() ? QDir::currentPath() : QFile::decodeName(request.initialDir.c_str());
    QFileDialog dialog(nullptr, shownText(request.title), start);
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    giveCancelAnAccessKey(dialog);
    // The toolkit's "&Choose" would share Cancel's key.
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("&Select"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QFile::encodeName(QDir(dialog.selectedFiles().front()).absolutePath()).toStdString();
}

}  // namespace platform
