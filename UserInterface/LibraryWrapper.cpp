#include "UserInterface/LibraryWrapper.h"

#include "Util/Serialization/XPrmArchive.h"

void LibraryWrapperBase::loadLibrary()
{
    XPrmIArchive ar;
    if (ar.open(fileName_)) {
        int version = 0;
        ar.serialize(version, "Version", nullptr);
        ar.setVersion(version);
        serializeLibrary(ar);
        // An old layout is rewritten at once in the current one.
        if (version != version_)
            saveLibrary();
    }
    // The library's command-line edit goes here: after the load, with or
    // without a file, while the reader is still alive.
}

void LibraryWrapperBase::saveLibrary()
{
    XPrmOArchive ar(fileName_);
    int version = version_;
    ar.serialize(version, "Version", nullptr);
    serializeLibrary(ar);
    ar.close();
}
