// Recording a save of several files and undoing it when it was cut short.
#include "Platform/System/FilePair.h"

#include "Platform/System/FileSystem.h"
#include "Platform/System/FileTarget.h"
#include "Platform/System/SaveTemporaries.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::string_view recordKind = "pair";
constexpr std::string_view keptKind = "kept";
constexpr char keptMark = 'k';
constexpr char newMark = 'n';

std::string nameBeside(const char* target, std::string_view id, std::string_view kind)
{
    char name[PATH_MAX];
    return saveFileName(target, id, kind, name, sizeof name) ? std::string(name) : std::string();
}

bool exists(const char* path)
{
    struct stat entry = {};
    return lstat(path, &entry) == 0;
}

// The old files back, all but the last, which was not renamed in: the kept
// copy over each, a file the save added removed. Repeating it after it was
// cut short does no harm. 0, or the reason with the index of the file.
int rollBack(const std::vector<const char*>& targets, std::string_view id, std::string_view marks, std::size_t& file)
{
    for (file = 0; file + 1 < targets.size(); ++file) {
        const std::string kept = nameBeside(targets[file], id, keptKind);
        if (kept.empty())
            return ENAMETOOLONG;
        if (exists(kept.c_str())) {
            // A kept copy that is still the file itself stays beside it.
            if (rename(kept.c_str(), targets[file]) != 0 || (unlink(kept.c_str()) != 0 && errno != ENOENT))
                return errno;
        } else if (file < marks.size() && marks[file] == newMark) {
            if (unlink(targets[file]) != 0 && errno != ENOENT)
                return errno;
        }
        syncFolderOf(targets[file]);
    }
    return 0;
}

// The record: a mark per file (kept or new), then the device and inode of
// the last file's new contents.
std::string marksOf(const PairSave& save)
{
    std::string marks;
    for (const PairMember& member : save.members)
        marks += member.exists ? keptMark : newMark;
    return marks;
}

std::string recordText(const PairSave& save)
{
    return marksOf(save) + " " + std::to_string(save.lastContents.st_dev) + " " + std::to_string(save.lastContents.st_ino) + "\n";
}

struct Record {
    std::string marks;
    unsigned long long device = 0;
    unsigned long long inode = 0;
    bool complete = false;
};

Record readRecord(int file)
{
    char text[256] = {};
    const ssize_t got = pread(file, text, sizeof text - 1, 0);
    Record record;
    char marks[128] = {};
    record.complete = got > 0 && std::sscanf(text, "%127s %llu %llu", marks, &record.device, &record.inode) == 3;
    record.marks = marks;
    return record;
}

// Whether the last file holds the contents the record names: then the save
// got through its last rename and only its clearing was cut short.
bool lastRenamed(const char* last, const Record& record)
{
    struct stat now = {};
    return record.complete && stat(last, &now) == 0 && now.st_dev == record.device && now.st_ino == record.inode;
}

// Undoes or finishes the saves of targets that were killed before they
// removed their record beside the last target.
ReplaceOutcome settleKilledSaves(const std::vector<const char*>& targets)
{
    ReplaceOutcome outcome;
    forEachSaveFile(targets.back(), recordKind, [&](int folder, const char* entry, std::string_view id) {
        const int file = openat(folder, entry, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (file < 0)
            return;
        // Held: that save still runs.
        if (flock(file, LOCK_EX | LOCK_NB) == 0) {
            const Record record = readRecord(file);
            std::size_t failed = 0;
            const int error =
                lastRenamed(targets.back(), record) ? 0 : rollBack(targets, id, record.marks, failed);
            if (error) {
                outcome = {ReplaceResult::failed, failed, error};
            } else {
                unlinkat(folder, entry, 0);
                syncFolderOf(targets.back());
            }
        }
        close(file);
    });
    return outcome;
}

// Kept copies whose record is gone were left by a save that was done.
void removeKeptCopies(const char* target, const char* last)
{
    forEachSaveFile(target, keptKind, [last](int folder, const char* entry, std::string_view id) {
        if (!exists(nameBeside(last, id, recordKind).c_str()))
            unlinkat(folder, entry, 0);
    });
}

}  // namespace

ReplaceOutcome recoverFiles(std::span<const char* const> paths)
{
    if (paths.empty())
        return {};
    std::vector<std::string> resolved(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        char native[PATH_MAX], target[PATH_MAX];
        if (!toNativePath(paths[i], native, sizeof native))
            return {ReplaceResult::failed, i, ENAMETOOLONG};
        if (const int error = followLinks(native, target, sizeof target))
            return {ReplaceResult::failed, i, error};
        resolved[i] = target;
    }
    std::vector<const char*> targets;
    for (const std::string& target : resolved)
        targets.push_back(target.c_str());
    const ReplaceOutcome outcome = paths.size() > 1 ? settleKilledSaves(targets) : ReplaceOutcome{};
    for (const char* target : targets) {
        removeUnlocked(target, "tmp");
        if (outcome.result == ReplaceResult::replaced)
            removeKeptCopies(target, targets.back());
    }
    return outcome;
}

int recordPair(PairSave& save)
{
    const char* last = save.members.back().target;
    for (int attempt = 0; attempt < 100 && save.recordFile < 0; ++attempt) {
        save.id = newSaveId();
        save.record = nameBeside(last, save.id, recordKind);
        if (save.record.empty())
            return ENAMETOOLONG;
        save.recordFile = createLocked(save.record.c_str());
        if (save.recordFile < 0 && errno != EEXIST)
            return errno;
    }
    if (save.recordFile < 0)
        return EEXIST;
    const std::string text = recordText(save);
    if (writeFile(save.recordFile, text.data(), static_cast<long>(text.size())) != static_cast<long>(text.size()) ||
        fsync(save.recordFile) != 0)
        return errno ? errno : EIO;
    syncFolderOf(last);
    return 0;
}

int keepOldFiles(PairSave& save)
{
    for (const PairMember& member : save.members) {
        save.kept.emplace_back();
        if (!member.exists || &member == &save.members.back())
            continue;
        const std::string kept = nameBeside(member.target, save.id, keptKind);
        if (kept.empty())
            return ENAMETOOLONG;
        if (link(member.target, kept.c_str()) != 0)
            return errno;
        save.kept.back() = kept;
        syncFolderOf(member.target);
    }
    return 0;
}

void endPairRecord(PairSave& save)
{
    unlink(save.record.c_str());
    syncFolderOf(save.record.c_str());
    close(save.recordFile);
    save.recordFile = -1;
}

void removeKeptFiles(const PairSave& save)
{
    for (const std::string& kept : save.kept)
        if (!kept.empty())
            unlink(kept.c_str());
}

void abandonPair(PairSave& save)
{
    if (save.recordFile < 0)
        return;
    std::vector<const char*> targets;
    for (const PairMember& member : save.members)
        targets.push_back(member.target);
    std::size_t file = 0;
    // What cannot be put back now stays recorded for the next load.
    if (rollBack(targets, save.id, marksOf(save), file) == 0)
        unlink(save.record.c_str());
    close(save.recordFile);
    save.recordFile = -1;
}

}  // namespace platform

