// The main dialog: its option editor, Save and Close with the question about
// unsaved edits, the About box from the system menu and F1, and the
// translation of its texts.
#include "Configurator/ConfiguratorDlg.h"

#include "AttribEditor/SaveChangesQuestion.h"
#include "Configurator/AboutDlg.h"
#include "Configurator/ApplyLanguage.h"
#include "Configurator/ConfiguratorAttribEditor.h"
#include "Configurator/DialogTemplates.h"
#include "Configurator/Resource.h"
#include "Configurator/StringTable.h"
#include "Platform/System/CodePage1251.h"
#include "Platform/Window/Menu.h"
#include "Platform/Window/PaintContext.h"
#include "Platform/Window/WindowClass.h"
#include "UserInterface/UI_GameOptions.h"
#include "Util/Serialization/Dictionary.h"

#include <string>

// The editor registers the class that the template names for control 1000.
CConfiguratorDlg::CConfiguratorDlg(platform::Window* parent)
    : Dialog(configuratorDialogTemplate(), parent),
      icon_(platform::Icon::load(IDR_MAINFRAME)),
      editor_(std::make_unique<CConfiguratorAttribEditor>())
{
}

CConfiguratorDlg::~CConfiguratorDlg() = default;

bool CConfiguratorDlg::onInitDialog()
{
    Dialog::onInitDialog();

    const std::string about = loadResourceString(IDS_ABOUTBOX);
    if (platform::Menu* menu = systemMenu(); menu && !about.empty()) {
        menu->appendSeparator();
        menu->appendItem(IDM_ABOUTBOX, about);
    }

    savedText_ = GameOptions::instance().libraryText();
    attachEditor();

    setIcon(icon_, platform::IconKind::large);
    setIcon(icon_, platform::IconKind::small);

    applyLanguage();
    retranslate();
    return true;
}

void CConfiguratorDlg::attachEditor()
{
    if (!bindControl(IDC_ATTRIB_EDITOR, *editor_) || editor_->createContents() != 0)
        return;
    editor_->style_ = CAttribEditorCtrl::EXPAND_ALL | CAttribEditorCtrl::HIDE_ROOT_NODE | CAttribEditorCtrl::FIT_NAME_COLUMN;
    // Without a status line a refused number is said in a box, but a range
    // must be in view while the player types.
    editor_->rangeWnd_ = control(IDC_RANGE);
    showOptions();
}

void CConfiguratorDlg::showOptions()
{
    // Stateless: it hands the archive to the option store's editor view.
    static EditorGameOptions editorOptions;
    editor_->attachData(Serializeable(editorOptions, "", ""));
}

void CConfiguratorDlg::retranslate()
{
    const Dictionary& dictionary = Dictionary::instance();
    if (editor_->tree().exists()) {
        editor_->tree().setColumnHeading(0, dictionary.translate("Параметр"_cp1251));
        editor_->tree().setColumnHeading(1, dictionary.translate("Значение"_cp1251));
        // The tree is what a screen reader looks for; its frame says what it holds.
        editor_->tree().setAccessibleName(dictionary.translate("Список параметров"_cp1251));
        editor_->setAccessibleName(dictionary.translate("Настройки игры"_cp1251));
    }
    if (Window* save = control(IDC_SAVE))
        save->setText(dictionary.translate("&Сохранить"_cp1251));
    if (Window* close = control(IDC_CLOSE))
        close->setText(dictionary.translate("&Закрыть"_cp1251));
    updateTitle();
}

bool CConfiguratorDlg::modified() const { return GameOptions::instance().libraryText() != savedText_; }

void CConfiguratorDlg::updateTitle()
{
    const std::string& caption = dialogTemplate().caption;
    setText(markedCaption(caption, modified()));
}

bool CConfiguratorDlg::save()
{
    GameOptions& options = GameOptions::instance();
    switch (options.saveAskingAboutChanges(false)) {
    case GameOptions::AskedSave::saved: break;
    case GameOptions::AskedSave::reloaded:
        // The editor shows what the file holds now, in its language.
        savedText_ = options.libraryText();
        if (editor_->isDataAttached())
            showOptions();
        applyLanguage();
        retranslate();
        return false;
    default: return false;
    }
    savedText_ = options.libraryText();
    updateTitle();
    return true;
}

void CConfiguratorDlg::leave(int result)
{
    if (!editor_->commitPendingEdit())
        return;
    if (mayLeaveAfterAsking(modified(), dialogTemplate().caption, [this] { return save(); }))
        endDialog(result);
}

void CConfiguratorDlg::onCancel() { leave(platform::commandCancel); }

void CConfiguratorDlg::onCommand(int id, int code)
{
    switch (id) {
    case IDC_SAVE:
        if (editor_->commitPendingEdit())
            save();
        return;
    case IDC_CLOSE: leave(1); return;
    default: Dialog::onCommand(id, code);
    }
}

void CConfiguratorDlg::onSystemCommand(unsigned command)
{
    if ((command & 0xFFF0u) == IDM_ABOUTBOX) {
        showAboutBox();
        return;
    }
    Dialog::onSystemCommand(command);
}

void CConfiguratorDlg::onHelp() { showAboutBox(); }

void CConfiguratorDlg::showAboutBox()
{
    CAboutDlg about(this);
    about.runModal();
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
