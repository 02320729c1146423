#pragma once
// Style flags of windows, dialogs and the controls of a dialog template.
// Only the flags with an effect in this layer exist.

namespace platform::style {

enum : unsigned {
    // windows
    child = 1u << 0,
    popup = 1u << 1,
    visible = 1u << 2,
    border = 1u << 3,
    caption = 1u << 4,
    systemMenu = 1u << 5,
    modalFrame = 1u << 6,
    resizable = 1u << 7,
    tabStop = 1u << 8,
    // dialogs: the template names its font; fixed-system changes nothing here
    setFont = 1u << 9,
    fixedSystem = 1u << 10,
    // controls
    defaultPushButton = 1u << 16,
    noPrefix = 1u << 17,  // a static text shows '&' as it is
    icon = 1u << 18,      // a static shows the icon named by its control's icon resource
    sunken = 1u << 19,    // a static drawn as a sunken frame; one unit high, a separator line
};

}  // namespace platform::style

namespace platform::extendedStyle {

enum : unsigned {
    appWindow = 1u << 0,  // shown on the task bar
};

}  // namespace platform::extendedStyle
