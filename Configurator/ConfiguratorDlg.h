#pragma once
// The main dialog: the option editor, Save, Close and the About box. Leaving
// it with unsaved edits asks first; the title shows "*" while there are some.

#include "Platform/Window/Dialog.h"
#include "Platform/Window/Icon.h"

#include <memory>
#include <string>

class CConfiguratorAttribEditor;

class CConfiguratorDlg : public platform::Dialog {
public:
    explicit CConfiguratorDlg(platform::Window* parent = nullptr);
    ~CConfiguratorDlg() override;

    // Sets the texts that follow the interface language, and the title's
    // mark of unsaved edits (the editor calls it after every commit).
    void retranslate();
    // Whether the options differ from what was loaded or last saved.
    bool modified() const;
    CConfiguratorAttribEditor& editor() const { return *editor_; }
    // What the window system shows while a person drags the minimised window.
    const platform::Icon& queryDragIcon() const { return icon_; }

protected:
    bool onInitDialog() override;
    void onCommand(int id, int code) override;
    // Escape, the close box and the system menu's Close.
    void onCancel() override;
    void onSystemCommand(unsigned command) override;
    // F1 shows the About box: window managers keep Alt+Space, the system
    // menu's key, for their own menu.
    void onHelp() override;
    void onPaint(platform::PaintContext& context) override;

private:
    void attachEditor();
    // Shows the option store's current values in the editor.
    void showOptions();
    void updateTitle();
    void showAboutBox();
    // Saves and, on success, takes the saved text as the unmodified one. When
    // another program changed the file meanwhile, asks first; a reload
    // shows the file's options in place of the edits.
    bool save();
    // Ends with result, first asking to save unsaved edits; Cancel stays.
    // A value still being typed counts as an edit; one that is refused
    // keeps the dialog open.
    void leave(int result);

    platform::Icon icon_;
    std::unique_ptr<CConfiguratorAttribEditor> editor_;
    std::string savedText_;
};
