// The program's dialog templates as data: the main dialog and the About box.
#include "Configurator/DialogTemplates.h"

#include "Configurator/Resource.h"
#include "Platform/Window/Window.h"
#include "Platform/Window/WindowStyles.h"

namespace {

using namespace platform;

constexpr const char* dialogFontFace = "MS Shell Dlg";
constexpr int dialogFontPoints = 8;
constexpr unsigned dialogStyle =
    style::popup | style::caption | style::systemMenu | style::modalFrame | style::setFont | style::fixedSystem;

}  // namespace

DialogTemplate configuratorDialogTemplate()
{
    DialogTemplate dialog;
    dialog.caption = "Drelvane Configuration Tool";
    dialog.width = 332;
    dialog.height = 350;
    dialog.fontFace = dialogFontFace;
    dialog.fontPoints = dialogFontPoints;
    dialog.style = dialogStyle | style::visible;
    dialog.extendedStyle = extendedStyle::appWindow;
    dialog.controls = {
        {IDC_SAVE, buttonClass, "&Save", 223, 327, 50, 16, style::defaultPushButton | style::tabStop, 0},
        {IDC_CLOSE, buttonClass, "&Close", 275, 327, 50, 16, style::tabStop, 0},
        {IDC_ATTRIB_EDITOR, attribEditorClassName, "", 7, 7, 318, 315, style::tabStop, 0},
        // Beside the buttons, where the designed size has room for one line.
        {IDC_RANGE, staticClass, "", 7, 331, 210, 8, style::noPrefix, 0},
    };
    return dialog;
}

DialogTemplate aboutDialogTemplate()
{
    DialogTemplate dialog;
    dialog.caption = "About Configuration Tool";
    dialog.width = 208;
    dialog.height = 76;
    dialog.fontFace = dialogFontFace;
    dialog.fontPoints = dialogFontPoints;
    dialog.style = dialogStyle;
    dialog.controls = {
        {unusedControlId, staticClass, "", 11, 17, 21, 20, style::icon, IDR_MAINFRAME},
        {unusedControlId, staticClass, "Drelvane Configuration Tool Version 1.0", 43, 16, 133, 8, style::noPrefix, 0},
        {unusedControlId, staticClass, "Copyright (C) 2026 Drelvane team", 43, 29, 154, 8, 0, 0},
        {commandOk, buttonClass, "&OK", 148, 53, 50, 16, style::defaultPushButton | style::tabStop, 0},
    };
    return dialog;
}
