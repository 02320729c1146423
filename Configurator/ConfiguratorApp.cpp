// The application object's start-up: the dictionary, the option store and its
// language, then the main dialog. With the store's switch, the store's first
// load opens the library editor instead and ends the program.
#include "Configurator/ConfiguratorApp.h"

#include "Configurator/ApplyLanguage.h"
#include "Configurator/ConfiguratorDlg.h"
#include "Configurator/DamagedOptionFile.h"
#include "Platform/Window/WindowSystem.h"
#include "UserInterface/UI_GameOptions.h"
#include "Util/Serialization/Dictionary.h"

CConfiguratorApp theApp;

CConfiguratorApp::CConfiguratorApp() = default;
CConfiguratorApp::~CConfiguratorApp() = default;

bool CConfiguratorApp::initInstance()
{
    platform::startWindowToolkit();
    Dictionary::instance().setTranslationsDir("Scripts\\Engine\\Translations");
    // The library edit of the option store shows the language just loaded.
    LibraryWrapperBase::setBeforeSwitchEdit(applyLanguage);
    // A damaged option file is the player's to set aside, not the end.
    LibraryWrapperBase::setDamagedFileHandler(askToSetDamagedFileAside);
    GameOptions::instance();
    applyLanguage();

    CConfiguratorDlg dialog;
    mainDialog_ = &dialog;
    dialog.runModal();
    mainDialog_ = nullptr;
    return false;
}
