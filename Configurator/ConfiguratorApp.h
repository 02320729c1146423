#pragma once
// The application object: brings up the dictionary and the options, applies
// the language and runs the main dialog; the process ends when it closes.

class CConfiguratorDlg;

class CConfiguratorApp {
public:
    CConfiguratorApp();
    ~CConfiguratorApp();
    CConfiguratorApp(const CConfiguratorApp&) = delete;
    CConfiguratorApp& operator=(const CConfiguratorApp&) = delete;

    // The start-up sequence. Answers false: there is no message loop after
    // the dialog, the process ends.
    bool initInstance();

    // The dialog running now, or nullptr.
    CConfiguratorDlg* mainDialog() const { return mainDialog_; }

private:
    CConfiguratorDlg* mainDialog_ = nullptr;
};

// The one application object, made during static initialisation.
extern CConfiguratorApp theApp;
