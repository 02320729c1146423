#pragma once
// Files that change together (a text and the side file it points into): a
// save of several files first records itself beside the last of them, with
// the identity of that file's new contents, and keeps the other old files
// under second names. Renaming the last file in makes the save done. A save
// killed before that is undone by the next load or save, one killed after
// it is finished: the files are all old or all new.

#include "Platform/System/FileReplace.h"

#include <span>
#include <sys/stat.h>
#include <string>
#include <vector>

namespace platform {

// Puts back files whose save was killed half way (the last path is the one
// renamed last, as replaceFiles takes them) and removes what killed saves
// of them left. Saves that still run are left alone.
ReplaceOutcome recoverFiles(std::span<const char* const> paths);

struct PairMember {
    const char* target;  // the file itself, its links followed
    bool exists;
};

// A save of several files on its way.
struct PairSave {
    std::vector<PairMember> members;
    struct stat lastContents = {};  // the new last file, not yet renamed
    std::string id;
    std::string record;
    int recordFile = -1;
    std::vector<std::string> kept;  // empty for a file that was not there
};

// Records the save beside its last file; 0, or the reason.
int recordPair(PairSave& save);
// Keeps the old files but the last under second names; 0, or the reason.
int keepOldFiles(PairSave& save);
// Every file is in place: the record goes, then the kept copies.
void endPairRecord(PairSave& save);
void removeKeptFiles(const PairSave& save);
// A rename before the last failed: the old files come back, the record goes.
void abandonPair(PairSave& save);

}  // namespace platform
