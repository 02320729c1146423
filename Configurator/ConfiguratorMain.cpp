// drelvane-config: edits Scripts\Content\GameOptions of the game folder it is
// started in.

#include "Configurator/ConfiguratorApp.h"
#include "Platform/WindowSystem.h"


int main()
{
    // Without a screen nobody could answer the dialog; say so instead of hanging.
    if (!platform::requireWindowSystem())
        return platform::exitCodeNoWindowSystem;
    theApp.initInstance();
    return 0;
}
