#pragma once
// The question an editor asks before its unsaved edits would be dropped:
// "Save changes?" with Save, Don't save and Cancel, in the player's language.

#include "Platform/MessageBox.h"

#include <span>
#include <string>

// Answers MessageAnswer::save, discard or cancel. caption is the asking window's.
platform::MessageAnswer askToSaveChanges(const std::string& caption);

// Every Russian source text of the question, for the translations.
std::span<const char* const> saveChangesSourceTexts();
