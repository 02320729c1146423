#pragma once
// The question an editor asks before its unsaved edits would be dropped:
// "Save changes?" with Save, Don't save and Cancel, in the player's language.

#include <functional>
#include <span>
#include <string>

// The window's caption with "*" before it while there are unsaved edits.
std::string markedCaption(const std::string& caption, bool modified);

// Whether a window may close now. With unsaved edits it asks first (caption
// is the asking window's): Save runs save, and the window may close if that
// succeeded; Don't save lets it close; Cancel keeps it open. Without edits it
// asks nothing.
bool mayLeaveAfterAsking(bool modified, const std::string& caption, const std::function<bool()>& save);

// Every Russian source text of the question, for the translations.
std::span<const char* const> saveChangesSourceTexts();
