// drelvane-config: edits Scripts\Content\GameOptions of a game folder: the
// one it is started in, the one -C names, or one the player chooses.

#include "Configurator/ConfiguratorApp.h"
#include "Configurator/GameFolder.h"
#include "Configurator/OptionCommandLine.h"
#include "Configurator/ProgramArguments.h"
#include "Platform/Process.h"
#include "Platform/WindowSystem.h"
#include "UserInterface/UI_GameOptions.h"

#include <iostream>

int main()
{
    // The arguments are read before anything needs a window system.
    const ProgramArguments arguments = readProgramArguments(platform::arguments(), GameOptions().name());
    if (!arguments.usageError.empty()) {
        std::cerr << programName << ": " << arguments.usageError << '\n';
        return exitUsage;
    }
    switch (arguments.action) {
    case ProgramArguments::Action::help: std::cout << usageText(programName); return exitDone;
    case ProgramArguments::Action::version: std::cout << programName << " " DRELVANE_VERSION "\n"; return exitDone;
    default: break;
    }
    if (arguments.gameFolder) {
        if (const std::string error = enterGameFolder(*arguments.gameFolder); !error.empty()) {
            std::cerr << programName << ": " << error << '\n';
            return exitUsage;
        }
    }
    if (arguments.action != ProgramArguments::Action::dialog) {
        // No dialog could ask for the folder, and defaults read elsewhere would mislead a script.
        if (const std::string error = arguments.gameFolder ? "" : enterCommandGameFolder(); !error.empty()) {
            std::cerr << programName << ": " << error << '\n';
            return exitUsage;
        }
        return runOptionCommand(arguments, std::cout, std::cerr);
    }

    // Without a screen nobody could answer the dialog; say so instead of hanging.
    if (!platform::requireWindowSystem())
        return platform::exitCodeNoWindowSystem;
    if (!arguments.gameFolder && !isGameFolder(".") && !findGameFolder()) {
        std::cerr << programName << ": no game folder was chosen\n";
        return exitFailure;
    }
    theApp.initInstance();
    return exitDone;
}
