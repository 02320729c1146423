#pragma once
// Window classes registered by name. A dialog template names a class for a
// custom control; the dialog creates a plain window of that class, which a
// host then binds to its own object (Dialog::bindControl).

#include <string>
#include <string_view>

namespace platform {

enum class WindowBackground {
    none,    // the window paints everything itself
    window,  // the colour of a window's working area
    dialog,  // the colour of dialogs and buttons
};

struct WindowClass {
    std::string name;
    WindowBackground background = WindowBackground::window;
};

// False when a class of that name is already registered (the first stays).
bool registerWindowClass(const WindowClass& windowClass);
bool isWindowClassRegistered(std::string_view name);
// The registered class of that name, or nullptr.
const WindowClass* findWindowClass(std::string_view name);

}  // namespace platform
