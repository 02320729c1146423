// drelvane-config: edits Scripts\Content\GameOptions of a game folder: the
// one it is started in, the one -C names, or one the player chooses.

#include "Configurator/ConfiguratorApp.h"
#include "Configurator/GameFolder.h"
#include "Configurator/OptionCommandLine.h"
#include "Configurator/ProgramArguments.h"
#include "Platform/System/Process.h"
#include "Platform/Window/WindowSystem.h"
#include "UserInterface/UI_GameOptions.h"

#include <filesystem>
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
    case ProgramArguments::Action::help: std::cout << usageText(programName); return finishOutput(std::cout, std::cerr);
    case ProgramArguments::Action::version:
        std::cout << programName << " " DRELVANE_VERSION "\n";
        return finishOutput(std::cout, std::cerr);
    default: break;
    }
    if (arguments.gameFolder) {
        if (const std::string error = enterGameFolder(*arguments.gameFolder); !error.empty()) {
            std::cerr << programName << ": " << error << '\n';
            return exitUsage;
        }
    }
    if (arguments.action != ProgramArguments::Action::dialog) {
        // Files are named as the user reaches them: under the folder given,
        // from the folder started in, or under the remembered folder.
        std::string shownFolder = arguments.gameFolder.value_or("");
        if (!arguments.gameFolder && !isGameFolder(".")) {
            // No dialog could ask for the folder, and defaults read elsewhere would mislead a script.
            if (const std::string error = enterCommandGameFolder(); !error.empty()) {
                std::cerr << programName << ": " << error << '\n';
                return exitUsage;
            }
            std::error_code error;
            shownFolder = std::filesystem::current_path(error).string();
        }
        return runOptionCommand(arguments, shownFolder, std::cout, std::cerr);
    }

    // Without a screen nobody could answer the dialog; say so instead of hanging.
    if (!platform::requireWindowSystem())
        return platform::exitCodeNoWindowSystem;
    if (!arguments.gameFolder && !isGameFolder(".") && !findGameFolder()) {
        std::cerr << programName << ": no game folder was chosen\n";
        return exitNoGameFolder;
    }
    theApp.initInstance();
    return exitDone;
}
