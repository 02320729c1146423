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

#include "Util/Serialization/FileFailure.h"

#include <optional>

class Archive;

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
    // Writes the file only when its text changed; false, after a report to
    // the player, when it could not be written.
    bool saveLibrary();
    // saveLibrary without the report: why the file could not be written.
    std::optional<FileFailure> trySaveLibrary();
    // Edits the library in the attribute editor dialog and saves it on OK;
    // true on OK. hideUnlabelled hides fields without a label.
    bool editLibrary(bool hideUnlabelled);

    // Runs before a library is edited for its switch, once the library is
    // loaded (the program applies the loaded language there).
    static void setBeforeSwitchEdit(void (*prepare)()) { beforeSwitchEdit_ = prepare; }

    const char* name() const { return name_; }
    const char* fileName() const { return fileName_; }
    int version() const { return version_; }

protected:
    enum class EditResult { cancelled, saved, notSaved };
    EditResult editAndSave(bool hideUnlabelled);
    // The switch check of loadLibrary: edits and ends the program when the switch is there.
    void editFromCommandLine();

    const char* name_;
    const char* fileName_;
    int version_;

private:
    inline static void (*beforeSwitchEdit_)() = nullptr;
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

private:
    inline static T* instance_ = nullptr;
};
