#pragma once
// The program's dialog templates.

#include "Platform/Window/DialogTemplate.h"

// The class name the main dialog's template gives the option editor.
inline constexpr const char* attribEditorClassName = "HalvekAttribEditorCtrl";

// Template 102: the main dialog.
platform::DialogTemplate configuratorDialogTemplate();
// Template 100: the About box.
platform::DialogTemplate aboutDialogTemplate();
