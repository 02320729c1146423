// Loading, saving and editing a content library, and its command-line switch.
#include "UserInterface/LibraryWrapper.h"

#include "Diagnostics/CommandLine.h"
#include "Diagnostics/ErrorHandler.h"
#include "UserInterface/ChangedFileQuestion.h"
#include "Platform/System/FileLock.h"
#include "Platform/System/FileSystem.h"
#include "Platform/Window/WindowSystem.h"
#include "Util/Serialization/EditArchive.h"
#include "Util/Serialization/XPrmArchive.h"
#include "Util/Serialization/XPrmSyntaxError.h"

#include <algorithm>
#include <cerrno>
#include <string>

namespace {

// Where the editor first opens, before it has a state file: centred on the
// screen, room for some twenty rows of the tree, inside the available area.
platform::Rect firstEditorRect()
{
    const platform::Rect area = platform::availableScreenArea({});
    const int width = std::min(640, area.width());
    const int height = std::min(720, area.height());
    const int left = area.left + (area.width() - width) / 2;
    const int top = area.top + (area.height() - height) / 2;
    return {left, top, left + width, top + height};
}

}  // namespace

void LibraryWrapperBase::loadLibrary()
{
    loadFailure_.reset();
    // Taken before the read: a change in between makes a later save ask once
    // too often, never once too few.
    loadedStamp_ = platform::fileStamp(fileName_);
    XPrmIArchive ar;
    const bool opened = ar.open(fileName_);
    const int openError = errno;
    // A file that is not there is the usual first start; one that is there
    // and cannot be read would be replaced by the defaults unseen.
    if (!opened && openError != ENOENT && openError != ENOTDIR)
        loadFailure_ = FileFailure{FileFailure::OPENING_FOR_READING, fileName_, openError};
    // An old layout is rewritten at once in the current one.
    if (opened && readLibrary(ar) && ar.version() != version_)
        loadFailure_ = trySaveLibrary();
    if (loadFailure_)
        reportFileFailure(*loadFailure_);
    // After the load, with or without a file, while the reader is still alive.
    editFromCommandLine();
}

bool LibraryWrapperBase::readLibrary(XPrmIArchive& ar)
{
    const auto read = [&] {
        int version = 0;
        ar.serialize(version, "Version", nullptr);
        ar.setVersion(version);
        serializeLibrary(ar);
    };
    if (!damagedFileHandler_) {
        read();
        return true;
    }
    ar.setSyntaxErrorsThrow(true);
    try {
        read();
        return true;
    } catch (const XPrmSyntaxError& error) {
        // Whatever the reading left half done goes; the file is kept aside
        // before anything could save over it.
        restoreDefaults();
        if (!damagedFileHandler_(error))
            diagnostics::normalExit(1);
        const std::string aside = damagedFileName();
        if (!platform::renameFile(fileName_, aside.c_str())) {
            reportFileFailure({FileFailure::OPENING_FOR_WRITING, aside, errno});
            diagnostics::normalExit(1);
        }
        return false;
    }
}

bool LibraryWrapperBase::saveLibrary()
{
    const std::optional<FileFailure> failure = trySaveLibrary();
    if (failure)
        reportFileFailure(*failure);
    return !failure;
}

std::optional<FileFailure> LibraryWrapperBase::trySaveLibrary()
{
    // Held until the new file's stamp is taken: it is the file this save made.
    const platform::FileLock lock(fileName_);
    if (!lock.held())
        return FileFailure{FileFailure::OPENING_FOR_WRITING, fileName_, lock.error()};
    XPrmOArchive ar(fileName_);
    ar.setReportsFailures(false);
    writeLibrary(ar);
    if (!ar.close())
        return *ar.failure();
    loadedStamp_ = platform::fileStamp(fileName_);
    return std::nullopt;
}

LibraryWrapperBase::CheckedSave LibraryWrapperBase::saveIfUnchanged(std::optional<FileFailure>& failure)
{
    const platform::FileLock lock(fileName_);
    if (!lock.held()) {
        failure = FileFailure{FileFailure::OPENING_FOR_WRITING, fileName_, lock.error()};
        return CheckedSave::failed;
    }
    // A file that cannot be read now is left to the save to report; one that
    // is gone holds nothing another program would lose.
    const std::optional<platform::FileStamp> now = platform::fileStamp(fileName_);
    if (loadedStamp_ && now && now->exists && *now != *loadedStamp_) {
        foundStamp_ = *now;
        return CheckedSave::changedElsewhere;
    }
    failure = trySaveLibrary();
    return failure ? CheckedSave::failed : CheckedSave::saved;
}

void LibraryWrapperBase::reloadLibrary()
{
    // Options the file no longer holds go back to their defaults, not to the edits.
    restoreDefaults();
    loadLibrary();
}

LibraryWrapperBase::AskedSave LibraryWrapperBase::saveAskingAboutChanges(bool askRetry)
{
    for (;;) {
        std::optional<FileFailure> failure;
        switch (saveIfUnchanged(failure)) {
        case CheckedSave::saved: return AskedSave::saved;
        case CheckedSave::failed:
            if (askRetry && askRetryAfterFileFailure(*failure))
                continue;
            if (!askRetry)
                reportFileFailure(*failure);
            return AskedSave::notSaved;
        case CheckedSave::changedElsewhere:
            switch (askAboutChangedFile(fileName_)) {
            case ChangedFileAnswer::overwrite: acceptFileAsSeen(); continue;
            case ChangedFileAnswer::reload:
                tellEditsDropped(fileName_);
                reloadLibrary();
                return AskedSave::reloaded;
            case ChangedFileAnswer::cancel: return AskedSave::cancelled;
            }
        }
    }
}

std::string LibraryWrapperBase::libraryText()
{
    XPrmOArchive ar;
    writeLibrary(ar);
    return std::string(ar.buffer().view());
}

void LibraryWrapperBase::writeLibrary(XPrmOArchive& ar)
{
    int version = version_;
    ar.serialize(version, "Version", nullptr);
    serializeLibrary(ar);
}

void LibraryWrapperBase::editFromCommandLine()
{
    if (!diagnostics::checkCommandLine(name_))
        return;
    if (beforeSwitchEdit_)
        beforeSwitchEdit_();
    // A caller that ran the program to change the file learns when it was not changed.
    if (editAndSave(false) == EditResult::notSaved)
        diagnostics::normalExit(1);
    diagnostics::normalExit();
}

bool LibraryWrapperBase::editLibrary(bool hideUnlabelled) { return editAndSave(hideUnlabelled) != EditResult::cancelled; }

LibraryWrapperBase::EditResult LibraryWrapperBase::editAndSave(bool hideUnlabelled)
{
    const std::string configName = std::string("Scripts\\TreeControlSetups\\") + name_;
    const platform::Rect first = firstEditorRect();
    const TreeControlSetup setup(first.left, first.top, first.right, first.bottom, configName.c_str());
    EditArchive archive(nullptr, setup);
    archive.setHideUnlabelled(hideUnlabelled);
    serializeLibrary(static_cast<EditOArchive&>(archive));
    if (!archive.edit())
        return EditResult::cancelled;
    serializeLibrary(static_cast<EditIArchive&>(archive));
    // The edits live only in memory now: the player decides when to give up.
    const AskedSave saved = saveAskingAboutChanges(true);
    // Only after the options: the editor's window place is worth less than
    // the edits, and a failure to keep it changes nothing about them.
    archive.writeDialogState();
    switch (saved) {
    case AskedSave::saved: return EditResult::saved;
    case AskedSave::notSaved: return EditResult::notSaved;
    // Back to the editor: with the edits, or with the file read again.
    default: return editAndSave(hideUnlabelled);
    }
}
