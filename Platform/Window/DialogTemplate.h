#pragma once
// A dialog described as data: positions and sizes in dialog units, which the
// dialog converts with the metrics of the template's font.

#include <string>
#include <vector>

namespace platform {

// Class names of the controls the layer makes itself. Any other class name
// must have been registered (registerWindowClass).
inline constexpr const char* buttonClass = "Button";
inline constexpr const char* staticClass = "Static";
inline constexpr const char* editClass = "Edit";

// Identifier of controls nobody asks for.
inline constexpr int unusedControlId = -1;

struct DialogControl {
    int id = unusedControlId;
    std::string className;
    std::string text;  // bytes of the current code page
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    unsigned style = 0;      // platform::style flags
    int iconResource = 0;    // for a static with style::icon
};

struct DialogTemplate {
    std::string caption;  // bytes of the current code page
    int x = 0;
    int y = 0;
    int width = 0;   // of the client area
    int height = 0;
    std::string fontFace;
    int fontPoints = 8;
    unsigned style = 0;          // platform::style flags
    unsigned extendedStyle = 0;  // platform::extendedStyle flags
    std::vector<DialogControl> controls;  // in tab order
};

}  // namespace platform
