#pragma once
// The question a save asks when another program changed the file since it
// was read: Overwrite, Reload or Cancel, in the player's language; and the
// note that a reload dropped the window's edits.

#include <span>
#include <string>

enum class ChangedFileAnswer { overwrite, reload, cancel };

ChangedFileAnswer askAboutChangedFile(const std::string& fileName);
// Says that the window's edits give way to the file read again.
void tellEditsDropped(const std::string& fileName);

// Every Russian source text of the question and the note, for the translations.
std::span<const char* const> changedFileSourceTexts();
