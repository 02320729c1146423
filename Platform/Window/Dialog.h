#pragma once
// A modal dialog built from a template given as data.
//
// runModal() makes the window and its controls, binds each control to a view
// (control(id)), runs onInitDialog, shows the dialog and waits until
// endDialog; then it destroys the window and answers the result. Commands 1
// (OK) and 2 (Cancel) end the dialog by default; Escape is command 2 with
// the code commandCodeEscape, Enter the command of the default push button
// (1 without one), and the title-bar close box is the system command
// systemCommandClose, which by default is command 2. The system menu is the dialog's own: right click on the
// dialog's free area or Alt+Space opens it. F1 anywhere in the dialog is onHelp.

#include "Platform/Window/DialogTemplate.h"
#include "Platform/Window/Font.h"
#include "Platform/Window/Window.h"

#include <map>
#include <memory>
#include <vector>

namespace platform {

class Menu;

class Dialog : public Window {
public:
    explicit Dialog(DialogTemplate dialogTemplate, Window* parent = nullptr);
    ~Dialog() override;

    // -1 when the dialog could not be made (a control of an unknown class).
    int runModal();
    // Makes the window and runs onInitDialog without waiting; runModal then
    // uses it. False on failure.
    bool createWindow();
    void endDialog(int result);

    // The control's view, or the object bound to it; nullptr for unknown ids.
    Window* control(int id) const;
    // Binds the control's window to a host's object, which handles its
    // events from now on (the data exchange of a custom control). False for
    // an unknown id.
    bool bindControl(int id, Window& object);

    // nullptr without style::systemMenu. Starts with the item Close.
    Menu* systemMenu();
    const DialogTemplate& dialogTemplate() const { return template_; }
    // Converts a rectangle (x, y, width, height) in dialog units to pixels.
    Rect mapDialogRect(int x, int y, int width, int height) const;

protected:
    // Answers true to put the focus on the first control with a tab stop.
    virtual bool onInitDialog() { return true; }
    virtual void onOk() { endDialog(commandOk); }
    virtual void onCancel() { endDialog(commandCancel); }
    // F1: nothing unless the dialog offers help.
    virtual void onHelp() {}

    void onCommand(int id, int code) override;
    void onSystemCommand(unsigned command) override;

private:
    friend class DialogWidget;
    void destroyWindow();
    void placeOnScreen(const Rect& client);

    DialogTemplate template_;
    Window* parent_;
    Font font_;
    std::unique_ptr<Menu> systemMenu_;
    std::map<int, std::unique_ptr<Window>> views_;
    std::vector<std::unique_ptr<Window>> anonymousViews_;  // controls sharing an identifier
    std::map<int, Window*> bound_;
    bool ending_ = false;
    int result_ = 0;
};

}  // namespace platform
