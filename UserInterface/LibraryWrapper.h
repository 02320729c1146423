#pragma once
// A content library: a singleton data object that lives in one text
// parameter file, loads itself on first use, rewrites its file when the
// stored data version is not the one the program writes, and saves on request.
//
//   class Weapons : public LibraryWrapper<Weapons> {
//   public:
//       Weapons() : LibraryWrapper("Weapons", "Scripts\\Content\\Weapons", 0) {}
//       void serializeLibrary(Archive& ar) override;
//   };
//   Weapons::instance().saveLibrary();
//
// Started with the library's name as a switch ("-Weapons"), the program opens
// the library in the attribute editor dialog on its first use, saves it on
// OK and ends: with code 0, or 1 when the file could not be written and the
// player chose not to try again.

#include "Platform/System/FileStamp.h"
#include "Util/Serialization/FileFailure.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

class Archive;
class XPrmIArchive;
class XPrmOArchive;
struct XPrmSyntaxError;

class LibraryWrapperBase {
public:
    // The texts are literals: the library does not own them.
    LibraryWrapperBase(const char* name, const char* fileName, int version)
        : name_(name), fileName_(fileName), version_(version)
    {
    }
    virtual ~LibraryWrapperBase() = default;

    // The library's content as one block.
    virtual void serializeLibrary(Archive& ar) = 0;

    // A missing file leaves the defaults, silently; a file that exists but
    // cannot be read is reported first. When the program was started with
    // the library's switch, edits it and ends the program.
    void loadLibrary();
    // What the last loadLibrary reported: the file could not be read, or its
    // old layout could not be rewritten. Nothing when it reported nothing.
    const std::optional<FileFailure>& loadFailure() const { return loadFailure_; }
    // Writes the file only when its text changed; false, after a report to
    // the player, when it could not be written.
    bool saveLibrary();
    // saveLibrary without the report: why the file could not be written.
    std::optional<FileFailure> trySaveLibrary();
    // How a save that minds other programs' changes ended.
    enum class CheckedSave { saved, failed, changedElsewhere };
    // Under the file's lock, writes only when the file is still what the last
    // load read or the last save wrote; failure tells why one failed.
    CheckedSave saveIfUnchanged(std::optional<FileFailure>& failure);
    // Takes the file as it is now as seen: the next saveIfUnchanged
    // overwrites what changedElsewhere found (and nothing newer).
    void acceptFileAsSeen() { loadedStamp_ = foundStamp_; }
    // Reads the file again in place of what memory holds.
    void reloadLibrary();
    // A dialog's save: a failure is reported (with Retry when askRetry), a
    // file another program changed asks Overwrite, Reload or Cancel.
    enum class AskedSave { saved, notSaved, reloaded, cancelled };
    AskedSave saveAskingAboutChanges(bool askRetry);
    // The text saveLibrary would write now, made in memory.
    std::string libraryText();
    // Edits the library in the attribute editor dialog and saves it on OK;
    // true on OK. hideUnlabelled hides fields without a label.
    bool editLibrary(bool hideUnlabelled);

    // Runs before a library is edited for its switch, once the library is
    // loaded (the program applies the loaded language there).
    static void setBeforeSwitchEdit(void (*prepare)()) { beforeSwitchEdit_ = prepare; }

    // Decides about a library file that holds a syntax error: true to set it
    // aside as "<file>.damaged" and go on with the defaults, false to end the
    // program with code 1, the file untouched. Without a handler the reader's
    // fatal exit ends the program, as for any other damaged text.
    using DamagedFileHandler = std::function<bool(const XPrmSyntaxError& error)>;
    static void setDamagedFileHandler(DamagedFileHandler handler) { damagedFileHandler_ = std::move(handler); }
    // Where a damaged file is set aside.
    std::string damagedFileName() const { return std::string(fileName_) + ".damaged"; }

    const char* name() const { return name_; }
    const char* fileName() const { return fileName_; }
    int version() const { return version_; }

protected:
    enum class EditResult { cancelled, saved, notSaved };
    EditResult editAndSave(bool hideUnlabelled);
    // The switch check of loadLibrary: edits and ends the program when the switch is there.
    void editFromCommandLine();
    // Reads the file that ar holds; false when it held a syntax error that
    // the handler chose to recover from, with the library at its defaults.
    bool readLibrary(XPrmIArchive& ar);
    // Puts the library back to what a default-constructed one holds.
    virtual void restoreDefaults() = 0;

    const char* name_;
    const char* fileName_;
    int version_;

private:
    // The version, then the content: the file's text.
    void writeLibrary(XPrmOArchive& ar);

    std::optional<FileFailure> loadFailure_;
    // What the file held when it was last read or written; none when unknown.
    std::optional<platform::FileStamp> loadedStamp_;
    platform::FileStamp foundStamp_;

    inline static void (*beforeSwitchEdit_)() = nullptr;
    inline static DamagedFileHandler damagedFileHandler_ = nullptr;
};

template <class T>
class LibraryWrapper : public LibraryWrapperBase {
public:
    using LibraryWrapperBase::LibraryWrapperBase;

    // The library, loaded. The object is published before it loads, so code
    // run by the load may ask for it again.
    static T& instance()
    {
        if (instance_)
            return *instance_;
        static T library;
        instance_ = &library;
        library.loadLibrary();
        return library;
    }

protected:
    void restoreDefaults() override { static_cast<T&>(*this) = T(); }

private:
    inline static T* instance_ = nullptr;
};
