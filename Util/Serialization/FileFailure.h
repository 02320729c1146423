#pragma once
// A file that could not be read or saved, told to the player in their
// language: what was tried, the file, and the system's reason in words.
//
//   if (const FileFailure* failure = archive.failure())
//       reportFileFailure(*failure);

#include <functional>
#include <span>
#include <string>

struct FileFailure {
    enum Stage { OPENING_FOR_READING, OPENING_FOR_WRITING, WRITING };
    Stage stage = WRITING;
    std::string fileName;  // as the program names it
    int systemCode = 0;    // errno
};

// The report's text in the current language: a line for what failed, the
// file name, a line for the reason.
std::string fileFailureText(const FileFailure& failure);
// The reason alone ("Нет доступа." for a permission), translated.
std::string systemReasonText(int systemCode);
// The same, translated by translate, for texts shown before the dictionary
// knows the player's language.
std::string systemReasonText(int systemCode, const std::function<std::string(const char*)>& translate);

// A box with OK that tells the player.
void reportFileFailure(const FileFailure& failure);
// A box with Retry and Cancel; true for Retry.
bool askRetryAfterFileFailure(const FileFailure& failure);

// Tells every later failure in its own words instead of a box, for a
// program nobody answers (the command line): the Retry question is then
// told the same way and answered Cancel. An empty reporter restores the boxes.
using FileFailureReporter = std::function<void(const FileFailure&)>;
void setFileFailureReporter(FileFailureReporter reporter);

// Every Russian source text these reports may show, for the translations.
std::span<const char* const> fileFailureSourceTexts();
