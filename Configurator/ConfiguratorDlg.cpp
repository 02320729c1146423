#include "Configurator/ConfiguratorDlg.h"

#include "Configurator/AboutDlg.h"
#include "Configurator/ApplyLanguage.h"
#include "Configurator/DialogTemplates.h"
#include "Configurator/Resource.h"
#include "Configurator/StringTable.h"
#include "Platform/CodePage1251.h"
#include "Platform/Menu.h"
#include "Platform/PaintContext.h"
#include "Platform/WindowClass.h"
#include "UserInterface/UI_GameOptions.h"
#include "Util/Serialization/Dictionary.h"

#include <string>

namespace {

// The template must be able to build control 1000 before the option editor
// registers its own class; a class registered first keeps its place.
platform::DialogTemplate templateWithEditorClass()
{
    platform::registerWindowClass({attribEditorClassName, platform::WindowBackground::window});
    return configuratorDialogTemplate();
}

}  // namespace

CConfiguratorDlg::CConfiguratorDlg(platform::Window* parent)
    : Dialog(templateWithEditorClass(), parent), icon_(platform::Icon::load(IDR_MAINFRAME))
{
}

bool CConfiguratorDlg::onInitDialog()
{
    Dialog::onInitDialog();

    const std::string about = loadResourceString(IDS_ABOUTBOX);
    if (platform::Menu* menu = systemMenu(); menu && !about.empty()) {
        menu->appendSeparator();
        menu->appendItem(IDM_ABOUTBOX, about);
    }

    setIcon(icon_, platform::IconKind::large);
    setIcon(icon_, platform::IconKind::small);

    applyLanguage();
    retranslate();
    return true;
}

void CConfiguratorDlg::retranslate()
{
    const Dictionary& dictionary = Dictionary::instance();
    if (Window* save = control(IDC_SAVE))
        save->setText(dictionary.translate("Сохранить"_cp1251));
    if (Window* close = control(IDC_CLOSE))
        close->setText(dictionary.translate("Закрыть"_cp1251));
}

void CConfiguratorDlg::onCommand(int id, int code)
{
    switch (id) {
    case IDC_SAVE: GameOptions::instance().saveLibrary(); return;
    case IDC_CLOSE: endDialog(1); return;
    default: Dialog::onCommand(id, code);
    }
}

void CConfiguratorDlg::onSystemCommand(unsigned command)
{
    if ((command & 0xFFF0u) == IDM_ABOUTBOX) {
        CAboutDlg about(this);
        about.runModal();
        return;
    }
    Dialog::onSystemCommand(command);
}

// X11 and Wayland draw a minimised window themselves and never ask the
// program to; where a window system does ask, the icon fills it.
void CConfiguratorDlg::onPaint(platform::PaintContext& context)
{
    if (!isMinimized()) {
        Dialog::onPaint(context);
        return;
    }
    context.eraseBackground();
    const platform::Rect client = clientRect();
    const platform::Size iconSize = platform::systemIconSize();
    context.drawIcon(icon_, {(client.width() - iconSize.width + 1) / 2, (client.height() - iconSize.height + 1) / 2});
}
