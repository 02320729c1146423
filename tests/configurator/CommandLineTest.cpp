// The command line of the real program, run as a child process without any
// display, on scratch game folders.

#include "Configurator/OptionJson.h"
#include "Diagnostics/ErrorHandler.h"
#include "tests/TestSupport.h"
#include "tests/Unprivileged.h"
#include "tests/configurator/ConfiguratorTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

#ifndef __has_feature
#define __has_feature(feature) 0
#endif

namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::writeFile;

struct ProgramRun {
    int code = -1;
    std::string out;
    std::string err;
};

// A program started and not yet waited for, and where its output goes.
struct StartedProgram {
    pid_t child = -1;
    fs::path outFile;
    fs::path errFile;
};

// Starts the program (the one built, or a copy) in folder with no display of
// any kind, as a script on a server would; tag keeps the output of programs
// running at once apart. output replaces the file its standard output goes to.
StartedProgram startProgram(const fs::path& folder, const std::vector<std::string>& arguments,
                            const testing_support::ProgramCopy* copy = nullptr, const std::string& tag = "",
                            const fs::path& output = {})
{
    // The copy's entries come first: the first of a name counts.
    std::vector<std::string> environment;
    if (copy)
        environment = copy->environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        if (!variable.starts_with("DISPLAY=") && !variable.starts_with("WAYLAND_DISPLAY=") &&
            !variable.starts_with("QT_QPA_PLATFORM="))
            environment.push_back(variable);
    }
    std::vector<std::string> command = {copy ? copy->program.string() : std::string(DRELVANE_PROGRAM)};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : command)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    StartedProgram started{-1, output.empty() ? folder / (".out" + tag) : output, folder / (".err" + tag)};
    const int out = open(started.outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(started.errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    started.child = fork();
    if (started.child == 0) {
        if (chdir(folder.c_str()) == 0 && dup2(out, 1) >= 0 && dup2(err, 2) >= 0)
            execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(out);
    close(err);
    return started;
}

ProgramRun finishProgram(const StartedProgram& started)
{
    ProgramRun run;
    int status = 0;
    if (started.child > 0 && waitpid(started.child, &status, 0) == started.child && WIFEXITED(status))
        run.code = WEXITSTATUS(status);
    run.err = readFile(started.errFile);
    fs::remove(started.errFile);
    if (started.outFile.parent_path() != "/dev") {
        run.out = readFile(started.outFile);
        fs::remove(started.outFile);
    }
    return run;
}

ProgramRun runProgram(const fs::path& folder, const std::vector<std::string>& arguments,
                      const testing_support::ProgramCopy* copy = nullptr)
{
    return finishProgram(startProgram(folder, arguments, copy));
}

// A record of the option file, as the store writes it.
std::string record(const std::string& type, const std::string& field)
{
    return "type = OPTION_" + type + ";\r\n\t\t\t" + field + ";";
}

std::string edited(std::string text, const std::vector<std::pair<std::string, std::string>>& edits)
{
    for (const auto& [from, to] : edits) {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
    }
    return text;
}

class CommandLine : public ::testing::Test {
protected:
    // The folder remembered by the user's own dialog must not count here.
    CommandLine()
    {
        configurator_testing::copySampleGameFolder(game_);
        setenv("XDG_CONFIG_HOME", (scratch_.path() / "config").c_str(), 1);
    }
    ~CommandLine() override { unsetenv("XDG_CONFIG_HOME"); }

    void writeDefaultStore() { writeFile(optionFile_, defaultStore_); }
    ProgramRun run(std::vector<std::string> arguments, const testing_support::ProgramCopy* copy = nullptr)
    {
        arguments.insert(arguments.begin(), {"-C", "game"});
        return runProgram(scratch_.path(), arguments, copy);
    }

    const std::string defaultStore_ = readFile(DRELVANE_DEFAULT_STORE);
    testing_support::ScratchDirectory scratch_;
    fs::path game_ = scratch_.path() / "game";
    fs::path optionFile_ = game_ / "Scripts/Content/GameOptions";
};

const char* const defaultList =
    "language=English\n"
    "full_screen=false\n"
    "screen_size=1024*768\n"
    "gamma=0.25\n"
    "map_level_lod=0.5\n"
    "shadow=Small 2x\n"
    "tilemap_detail=true\n"
    "texture_detail_level=Medium\n"
    "tilemap_type_normal=true\n"
    "reflection=true\n"
    "particle_rate=0.8\n"
    "bump=true\n"
    "antialias=0\n"
    "anisotropy=0\n"
    "silhouette=true\n"
    "soft_smoke=Disable\n"
    "bloom=false\n"
    "grassdensity=1\n"
    "sound_enable=true\n"
    "sound_volume=1\n"
    "music_enable=true\n"
    "music_volume=1\n"
    "voice_enable=true\n"
    "voice_volume=1\n";

// Commands that succeed: what they print and how they change the option file.
struct Success {
    const char* what;
    std::vector<std::string> arguments;
    std::string out;
    std::vector<std::pair<std::string, std::string>> edits;  // none: the file is not touched
    std::string err = {};
};

const Success successes[] = {
    {"list", {"--list"}, defaultList, {}},
    {"list in the text format", {"--list", "--format=text"}, defaultList, {}},
    {"get several", {"--get", "gamma", "shadow", "full_screen", "language"}, "0.25\nSmall 2x\nfalse\nEnglish\n", {}},
    {"get with its first name after =, and get again", {"--get=gamma", "shadow", "--get", "language"}, "0.25\nSmall 2x\nEnglish\n", {}},
    {"get after --", {"--get", "--", "gamma"}, "0.25\n", {}},
    {"describe a choice", {"--describe", "shadow"}, "Disable\nCircle\nSmall 2x\nSmall 4x\nBig 2x\nBig 4x\n", {}},
    {"describe a flag", {"--describe=full_screen"}, "true\nfalse\n", {}},
    {"describe a real", {"--describe", "gamma"}, "0..1\n", {}},
    {"set after =, and after --",
     {"--set=shadow=Big 2x", "--", "gamma=0.75"},
     "",
     {{record("GAMMA", "phase = 0.25"), record("GAMMA", "phase = 0.75")},
      {record("SHADOW", "number = 2"), record("SHADOW", "number = 4")}}},
    {"set with spaces around =, as an older --list printed",
     {"--set", "gamma = 0.75", "shadow =Big 2x ", "\tfull_screen= yes"},
     "",
     {{record("FULL_SCREEN", "flag = false"), record("FULL_SCREEN", "flag = true")},
      {record("GAMMA", "phase = 0.25"), record("GAMMA", "phase = 0.75")},
      {record("SHADOW", "number = 2"), record("SHADOW", "number = 4")}}},
    {"a choice by its text in another case",
     {"--set", "shadow=big 2X"},
     "",
     {{record("SHADOW", "number = 2"), record("SHADOW", "number = 4")}}},
    {"a choice by its text with a star", {"--set", "screen_size=1280*1024"}, "", {{record("SCREEN_SIZE", "number = 2"), record("SCREEN_SIZE", "number = 6")}}},
    {"a choice by its position", {"--set", "texture_detail_level=2"}, "", {{record("TEXTURE_DETAIL_LEVEL", "number = 1"), record("TEXTURE_DETAIL_LEVEL", "number = 2")}}},
    {"flags set by true and on",
     {"--set", "full_screen=true", "bloom=on"},
     "",
     {{record("FULL_SCREEN", "flag = false"), record("FULL_SCREEN", "flag = true")},
      {record("BLOOM", "flag = false"), record("BLOOM", "flag = true")}}},
    {"flags set by yes and 1, in capitals",
     {"--set", "full_screen=YES", "bloom=1"},
     "",
     {{record("FULL_SCREEN", "flag = false"), record("FULL_SCREEN", "flag = true")},
      {record("BLOOM", "flag = false"), record("BLOOM", "flag = true")}}},
    {"flags cleared by false, no, off and 0",
     {"--set", "reflection=false", "bump=no", "silhouette=off", "sound_enable=0"},
     "",
     {{record("REFLECTION", "flag = true"), record("REFLECTION", "flag = false")},
      {record("BUMP", "flag = true"), record("BUMP", "flag = false")},
      {record("SILHOUETTE", "flag = true"), record("SILHOUETTE", "flag = false")},
      {record("SOUND_ENABLE", "flag = true"), record("SOUND_ENABLE", "flag = false")}}},
    {"reals at the ends of the range and between",
     {"--set", "gamma=0.75", "sound_volume=0", "antialias=1", "particle_rate=.125"},
     "",
     {{record("GAMMA", "phase = 0.25"), record("GAMMA", "phase = 0.75")},
      {record("SOUND_VOLUME", "phase = 1."), record("SOUND_VOLUME", "phase = 0.")},
      {record("ANTIALIAS", "phase = 0."), record("ANTIALIAS", "phase = 1.")},
      {record("PARTICLE_RATE", "phase = 0.8"), record("PARTICLE_RATE", "phase = 0.125")}}},
    {"every kind at once",
     {"--set", "shadow=Big 2x", "gamma=0.75", "full_screen=yes"},
     "",
     {{record("FULL_SCREEN", "flag = false"), record("FULL_SCREEN", "flag = true")},
      {record("GAMMA", "phase = 0.25"), record("GAMMA", "phase = 0.75")},
      {record("SHADOW", "number = 2"), record("SHADOW", "number = 4")}}},
    {"values the file holds already", {"--set", "shadow=small 2x", "gamma=0.250", "full_screen=off"}, "", {}},
    {"reals finer than the file keeps are taken and said so",
     {"--set", "gamma=0.1234", "sound_volume=0.0004"},
     "",
     {{record("GAMMA", "phase = 0.25"), record("GAMMA", "phase = 0.123")},
      {record("SOUND_VOLUME", "phase = 1."), record("SOUND_VOLUME", "phase = 0.")}},
     "drelvane-config: gamma: 0.1234 is stored as 0.123\ndrelvane-config: sound_volume: 0.0004 is stored as 0\n"},
};

TEST_F(CommandLine, ReadsAndChangesTheOptionFile)
{
    for (const Success& command : successes) {
        SCOPED_TRACE(command.what);
        writeDefaultStore();
        const auto writtenAt = fs::last_write_time(optionFile_);
        const ProgramRun result = run(command.arguments);
        EXPECT_EQ(result.code, 0);
        EXPECT_EQ(result.out, command.out);
        EXPECT_EQ(result.err, command.err);
        EXPECT_EQ(readFile(optionFile_), edited(defaultStore_, command.edits));
        if (command.edits.empty()) {
            EXPECT_EQ(fs::last_write_time(optionFile_), writtenAt) << "the file was written again";
        }
    }
}

// Without an option file the defaults are listed and nothing is written; a
// set writes what the dialog's Save would.
TEST_F(CommandLine, WithoutAnOptionFileListsTheDefaultsAndSetWritesTheStore)
{
    const ProgramRun list = run({"--list"});
    EXPECT_EQ(list.code, 0);
    EXPECT_EQ(list.out, defaultList);
    EXPECT_FALSE(fs::exists(optionFile_));

    const ProgramRun set = run({"--set", "gamma=0.75"});
    EXPECT_EQ(set.code, 0) << set.err;
    EXPECT_EQ(readFile(optionFile_), edited(defaultStore_, {{record("GAMMA", "phase = 0.25"), record("GAMMA", "phase = 0.75")}}));
}

// Wrong usage: exit code 2, one line naming what is wrong and what is
// allowed, and the option file as it was.
struct Misuse {
    const char* what;
    std::vector<std::string> arguments;
    std::string line;  // a part of the one line on the error stream
};

const std::string optionNames = "options: language, full_screen, screen_size, gamma, map_level_lod, shadow, ";
const std::string shadowChoices = "choices: Disable, Circle, Small 2x, Small 4x, Big 2x, Big 4x, or a position from 0 to 5";
const std::string flagValues = "use true or false (yes or no, on or off, 1 or 0)";

const Misuse misuses[] = {
    {"an unknown name", {"--set", "foo=1"}, "unknown option 'foo'; " + optionNames},
    {"a name the main dialog does not show", {"--set", "fog_of_war=true"}, "unknown option 'fog_of_war'; " + optionNames},
    {"a name in capitals", {"--get", "GAMMA"}, "unknown option 'GAMMA'; " + optionNames},
    {"a choice not in the list", {"--set", "shadow=huge"}, "'huge' is not a choice of shadow; " + shadowChoices},
    {"a position past the list", {"--set", "shadow=6"}, "'6' is not a choice of shadow; " + shadowChoices},
    {"a flag of another word", {"--set", "full_screen=maybe"}, "'maybe' is not a flag value of full_screen; " + flagValues},
    {"a real above its range", {"--set", "gamma=1.5"}, "'1.5' is not a value of gamma; use a decimal from 0 to 1"},
    {"a real below its range", {"--set", "gamma=-0.1"}, "'-0.1' is not a value of gamma; use a decimal from 0 to 1"},
    {"a real that is no number", {"--set", "gamma=0.5x"}, "'0.5x' is not a value of gamma; use a decimal from 0 to 1"},
    {"an assignment without a value's sign", {"--set", "gamma"}, "'gamma' is not an assignment; write NAME=VALUE"},
    {"an assignment without a name", {"--set", "=1"}, "'=1' is not an assignment; write NAME=VALUE"},
    {"a good assignment before a bad one", {"--set", "gamma=0.75", "shadow=huge"}, "'huge' is not a choice of shadow"},
    {"set without assignments", {"--set"}, "--set needs NAME=VALUE assignments"},
    {"get without names", {"--get"}, "--get needs option names"},
    {"an assignment whose name is blanks", {"--set", " =1"}, "' =1' is not an assignment; write NAME=VALUE"},
    {"list and get", {"--list", "--get", "gamma"}, "--list and --get were both given; give one of --list, --get, --set and --describe"},
    {"set and list", {"--set=gamma=0.5", "--list"}, "--set and --list were both given"},
    {"get and describe", {"--get", "gamma", "--describe", "shadow"}, "--get and --describe were both given"},
    {"describe without a name", {"--describe"}, "--describe takes one option name"},
    {"describe of two names", {"--describe", "gamma", "shadow"}, "--describe takes one option name"},
    {"describe of an unknown name", {"--describe", "fog_of_war"}, "unknown option 'fog_of_war'; " + optionNames},
    {"an operand after -- without a command that takes it", {"--list", "--", "gamma"}, "'gamma' after -- is an operand"},
    {"a switch after -- is an operand", {"--get", "--", "--list"}, "unknown option '--list'"},
    {"json without list", {"--get", "gamma", "--json"}, "--json goes with --list only"},
    {"an unknown format", {"--list", "--format=xml"}, "unknown format 'xml'; formats: text, json"},
    {"an unknown argument", {"--frobnicate"}, "unknown argument '--frobnicate'; see --help"},
    {"the library editor with a command", {"--list", "-GameOptions"}, "-GameOptions opens the library editor"},
    {"the plain library switch with a command", {"--list", "GameOptions"}, "-GameOptions opens the library editor"},
    {"a game folder that is not there", {"-C", "nowhere", "--list"}, "the game folder 'nowhere' is not a folder"},
    {"a game folder without Scripts", {"-C", "game/Scripts", "--list"}, "'game/Scripts' is not a game folder (it holds no Scripts/Content)"},
    {"a home with its own shell scripts", {"-C", "home", "--list"}, "'home' is not a game folder (it holds no Scripts/Content)"},
    {"a name set twice", {"--set", "gamma=0.1", "gamma=0.9"}, "'gamma' is set twice; set each option once"},
    // The library's name inside the values of a command is no switch.
    {"the library's name among names to get", {"--get", "gamma", "GameOptions"}, "unknown option 'GameOptions'"},
    {"the library's name as the only name to get", {"--get", "GameOptions"}, "unknown option 'GameOptions'"},
    {"the library's name as a name to set", {"--set", "GameOptions=1"}, "unknown option 'GameOptions'"},
};

TEST_F(CommandLine, WrongUsageChangesNothingAndSaysWhatIsAllowed)
{
    writeDefaultStore();
    fs::create_directories(scratch_.path() / "home/Scripts");
    writeFile(scratch_.path() / "home/Scripts/backup.sh", "#!/bin/sh\n");
    const auto writtenAt = fs::last_write_time(optionFile_);
    for (const Misuse& misuse : misuses) {
        SCOPED_TRACE(misuse.what);
        const ProgramRun result = run(misuse.arguments);
        EXPECT_EQ(result.code, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_TRUE(result.err.starts_with("drelvane-config: ")) << result.err;
        EXPECT_NE(result.err.find(misuse.line), std::string::npos) << result.err;
    }
    EXPECT_EQ(readFile(optionFile_), defaultStore_);
    EXPECT_EQ(fs::last_write_time(optionFile_), writtenAt);
}

TEST_F(CommandLine, AnswersHelpAndVersionAnywhere)
{
    const ProgramRun help = runProgram(scratch_.path(), {"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: drelvane-config [-C GAME_FOLDER]")) << help.out;
    EXPECT_NE(help.out.find("--set NAME=VALUE..."), std::string::npos);
    const ProgramRun version = runProgram(scratch_.path(), {"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, "drelvane-config " DRELVANE_VERSION "\n");
}

// Started inside the game folder, no -C is needed.
TEST_F(CommandLine, WorksInTheFolderItIsStartedIn)
{
    writeDefaultStore();
    const ProgramRun result = runProgram(game_, {"--get", "screen_size"});
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(result.out, "1024*768\n");
}

// Every spelling of the game folder; one named like the library's switch is
// a folder like any other.
TEST_F(CommandLine, AGameFolderNamedLikeTheLibraryIsJustAFolder)
{
    configurator_testing::copySampleGameFolder(scratch_.path() / "GameOptions-copy");
    const std::vector<std::string> spellings[] = {
        {"-C", "GameOptions-copy"}, {"--game", "GameOptions-copy"}, {"-CGameOptions-copy"}, {"--game=GameOptions-copy"}};
    for (std::vector<std::string> arguments : spellings) {
        SCOPED_TRACE(arguments.front());
        arguments.push_back("--list");
        const ProgramRun result = runProgram(scratch_.path(), arguments);
        EXPECT_EQ(result.code, 0) << result.err;
        EXPECT_EQ(result.out, defaultList);
        EXPECT_EQ(result.err, "");
    }
}

// Started outside a game folder without -C: the game folder chosen last in
// the dialog, while it still is one; else exit code 2 and what to give. A
// home holding the user's own Scripts is no game folder.
TEST_F(CommandLine, OutsideAGameFolderTheRememberedOneIsUsedOrTheCommandEndsWithTwo)
{
    writeDefaultStore();
    const fs::path home = scratch_.path() / "home";
    fs::create_directories(home / "Scripts");
    writeFile(home / "Scripts/backup.sh", "#!/bin/sh\n");
    const std::string refusal =
        "drelvane-config: '" + home.string() + "' is not a game folder (it holds no Scripts/Content): give -C GAME_FOLDER\n";
    const std::vector<std::string> commands[] = {{"--list"}, {"--get", "gamma"}, {"--set", "gamma=0.75"}};
    for (const std::vector<std::string>& command : commands) {
        SCOPED_TRACE(command.front());
        const ProgramRun result = runProgram(home, command);
        EXPECT_EQ(result.code, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, refusal);
    }
    EXPECT_FALSE(fs::exists(home / "Scripts/Content"));

    fs::create_directories(scratch_.path() / "config/drelvane-config");
    writeFile(scratch_.path() / "config/drelvane-config/GameFolder", game_.string() + "\n");
    const ProgramRun set = runProgram(home, {"--set", "gamma=0.75"});
    EXPECT_EQ(set.code, 0) << set.err;
    const ProgramRun get = runProgram(home, {"--get", "gamma"});
    EXPECT_EQ(get.code, 0) << get.err;
    EXPECT_EQ(get.out, "0.75\n");
    EXPECT_EQ(readFile(optionFile_), edited(defaultStore_, {{record("GAMMA", "phase = 0.25"), record("GAMMA", "phase = 0.75")}}));

    fs::remove_all(game_ / "Scripts/Content");
    fs::remove_all(game_ / "Scripts/Engine");
    const ProgramRun lost = runProgram(home, {"--get", "gamma"});
    EXPECT_EQ(lost.code, 2);
    EXPECT_EQ(lost.err, refusal);
}

// A file that cannot be read or written: exit code 1, one line naming the
// file as the shell reaches it and the system's reason, nothing printed,
// nothing else changed.
TEST_F(CommandLine, AFileThatCannotBeWrittenOrReadEndsWithCodeOne)
{
    fs::remove(game_ / "Scripts/Content");
    writeFile(game_ / "Scripts/Content", "");
    const ProgramRun save = run({"--set", "gamma=0.75"});
    EXPECT_EQ(save.code, 1);
    EXPECT_EQ(save.err, "drelvane-config: cannot write 'game/Scripts/Content/GameOptions': Not a directory\n");
    EXPECT_EQ(readFile(game_ / "Scripts/Content"), "");

    fs::remove(game_ / "Scripts/Content");
    fs::create_directories(optionFile_);
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"--list"}, {"--list", "--json"}, {"--describe", "gamma"}, {"--set", "gamma=0.75"}}) {
        SCOPED_TRACE(command.front());
        const ProgramRun read = run(command);
        EXPECT_EQ(read.code, 1);
        EXPECT_EQ(read.out, "");
        EXPECT_EQ(read.err, "drelvane-config: cannot read 'game/Scripts/Content/GameOptions': Is a directory\n");
        EXPECT_TRUE(fs::is_directory(optionFile_));
    }
}

// A file is named as the shell that started the program reaches it: under the
// folder -C gave, from inside the game folder, or under the remembered one.
TEST_F(CommandLine, NamesAFileAsTheShellReachesIt)
{
    fs::create_directories(optionFile_);
    fs::create_directories(scratch_.path() / "config/drelvane-config");
    writeFile(scratch_.path() / "config/drelvane-config/GameFolder", game_.string() + "\n");
    fs::create_directories(scratch_.path() / "elsewhere");
    const struct {
        const char* what;
        fs::path startedIn;
        std::vector<std::string> arguments;
        std::string named;
    } cases[] = {
        {"-C with a slash at its end", scratch_.path(), {"-C", "game/"}, "game/Scripts/Content/GameOptions"},
        {"-C absolute", scratch_.path() / "elsewhere", {"--game=" + game_.string()}, game_.string() + "/Scripts/Content/GameOptions"},
        {"inside the game folder", game_, {}, "Scripts/Content/GameOptions"},
        {"the remembered game folder", scratch_.path() / "elsewhere", {}, game_.string() + "/Scripts/Content/GameOptions"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> arguments = c.arguments;
        arguments.push_back("--list");
        const ProgramRun result = runProgram(c.startedIn, arguments);
        EXPECT_EQ(result.code, 1);
        EXPECT_EQ(result.err, "drelvane-config: cannot read '" + c.named + "': Is a directory\n");
    }
}

// A damaged option file: one line names the file and the line, no command
// reads or changes anything, and nothing is set aside. A file that a crash
// left with zeros is as damaged as one cut short.
TEST_F(CommandLine, ADamagedOptionFileIsNamedWithItsLineAndKept)
{
    const std::string named = "drelvane-config: the option file 'game/Scripts/Content/GameOptions' is damaged at line ";
    const struct {
        const char* what;
        std::string bytes;
        std::string line;  // the error stream's
    } damages[] = {
        {"truncated", defaultStore_.substr(0, 1000), named + "57: Expected Token: \";\", Received Token: \"\"\n"},
        {"a zero first", std::string(1, '\0') + defaultStore_, named + "1: Control byte 0x00 outside quoted text\n"},
        {"zeros only", std::string(4096, '\0'), named + "1: Control byte 0x00 outside quoted text\n"},
        {"a control byte first", "\x01" + defaultStore_, named + "1: Control byte 0x01 outside quoted text\n"},
    };
    const std::vector<std::string> commands[] = {{"--list"}, {"--get", "gamma"}, {"--set", "gamma=0.75"}};
    for (const auto& damage : damages)
        for (const std::vector<std::string>& command : commands) {
            SCOPED_TRACE(std::string(damage.what) + ", " + command.front());
            writeFile(optionFile_, damage.bytes);
            const auto writtenAt = fs::last_write_time(optionFile_);
            const ProgramRun read = run(command);
            EXPECT_EQ(read.code, 1);
            EXPECT_EQ(read.out, "");
            EXPECT_EQ(read.err, damage.line);
            EXPECT_EQ(readFile(optionFile_), damage.bytes);
            EXPECT_EQ(fs::last_write_time(optionFile_), writtenAt);
            EXPECT_FALSE(fs::exists(game_ / "Scripts/Content/GameOptions.damaged"));
        }
}

// A record of a type a newer game may write: the reader's report of it is one
// line, told once, and the command does its work.
TEST_F(CommandLine, AReportOfTheReaderIsOneLineAndTheCommandGoesOn)
{
    writeFile(optionFile_, edited(defaultStore_, {{"type = OPTION_FULL_SCREEN;", "type = OPTION_FROM_A_NEWER_GAME;"}}));
    const ProgramRun result = run({"--list"});
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.out, defaultList);
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_TRUE(result.err.starts_with("drelvane-config: ")) << result.err;
    EXPECT_NE(result.err.find("OPTION_FROM_A_NEWER_GAME"), std::string::npos) << result.err;
}

// A command shows no translated text, so it reads no translation: without
// the game's translations, from a program copied without its share folder,
// or with a translation file nobody may read, it does its work and has
// nothing to report.
TEST_F(CommandLine, ReadsNoTranslation)
{
    writeDefaultStore();
    fs::remove_all(game_ / "Scripts/Engine/Translations");
    const testing_support::ProgramCopy bare = testing_support::copyProgram(DRELVANE_PROGRAM, scratch_.path() / "bare");
    const ProgramRun missing = runProgram(scratch_.path(), {"-C", "game", "--get", "gamma", "shadow"}, &bare);
    EXPECT_EQ(missing.code, 0);
    EXPECT_EQ(missing.out, "0.25\nSmall 2x\n");
    EXPECT_EQ(missing.err, "");

    configurator_testing::copySampleGameFolder(game_);
    const fs::path english = game_ / "Scripts/Engine/Translations/English";
    fs::permissions(english, fs::perms::none);
    fs::permissions(scratch_.path(), fs::perms::all);
    testing_support::handOver(scratch_.path());
    EXPECT_EQ(testing_support::runUnprivileged([&]() -> std::string {
                  const ProgramRun result = run({"--list"}, &bare);
                  if (result.code != 0)
                      return "exit code " + std::to_string(result.code) + ": " + result.err;
                  if (result.out != defaultList)
                      return "listed:\n" + result.out;
                  return result.err;
              }),
              "");
    EXPECT_EQ(readFile(optionFile_), defaultStore_);
}

// A read-only option file of a player who is not root: the save is refused
// and reported with the reason, and the file stays.
TEST_F(CommandLine, AReadOnlyOptionFileIsReportedAndKept)
{
    writeDefaultStore();
    fs::permissions(optionFile_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(scratch_.path(), fs::perms::all);
    const testing_support::ProgramCopy copy = testing_support::copyProgram(DRELVANE_PROGRAM, scratch_.path() / "program");
    testing_support::handOver(scratch_.path());
    const std::string failure = testing_support::runUnprivileged([&]() -> std::string {
        const ProgramRun result = run({"--set", "gamma=0.75"}, &copy);
        if (result.code != 1)
            return "exit code " + std::to_string(result.code) + ": " + result.err;
        if (result.err != "drelvane-config: cannot write 'game/Scripts/Content/GameOptions': Permission denied\n")
            return "the report: " + result.err;
        return {};
    });
    EXPECT_EQ(failure, "");
    EXPECT_EQ(readFile(optionFile_), defaultStore_);
}

// Lines of the output, each without its line end.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    for (std::size_t begin = 0; begin < text.size();) {
        const std::size_t end = text.find('\n', begin);
        lines.push_back(text.substr(begin, end - begin));
        begin = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// What --list prints, given to --set as it stands: the values arrive, and on
// the file they came from nothing changes, also values that the file holds
// outside a list or finer than it keeps.
TEST_F(CommandLine, WhatListPrintsSetTakesBackUnchanged)
{
    writeDefaultStore();
    const ProgramRun changes = run({"--set", "shadow=Big 4x", "gamma=0.125", "full_screen=yes", "screen_size=1600*1200",
                                    "sound_volume=0.5", "texture_detail_level=Low", "bloom=true"});
    ASSERT_EQ(changes.code, 0) << changes.err;
    const std::string changed = readFile(optionFile_);
    const ProgramRun listed = run({"--list"});
    ASSERT_EQ(listed.code, 0) << listed.err;

    std::vector<std::string> assignments = {"--set"};
    for (const std::string& line : linesOf(listed.out))
        assignments.push_back(line);
    writeDefaultStore();
    const ProgramRun back = run(assignments);
    EXPECT_EQ(back.code, 0) << back.err;
    EXPECT_EQ(back.err, "");
    EXPECT_EQ(readFile(optionFile_), changed);

    const std::string odd = edited(changed, {{record("SHADOW", "number = 5"), record("SHADOW", "number = 9")},
                                             {record("MAP_LEVEL_LOD", "phase = 0.5"), record("MAP_LEVEL_LOD", "phase = 0.12345")}});
    writeFile(optionFile_, odd);
    const auto writtenAt = fs::last_write_time(optionFile_);
    const ProgramRun oddList = run({"--list"});
    ASSERT_EQ(oddList.code, 0) << oddList.err;
    const std::vector<std::string> oddLines = linesOf(oddList.out);
    EXPECT_NE(std::find(oddLines.begin(), oddLines.end(), "shadow=9"), oddLines.end()) << oddList.out;
    EXPECT_NE(std::find(oddLines.begin(), oddLines.end(), "map_level_lod=0.123"), oddLines.end()) << oddList.out;
    assignments = {"--set"};
    assignments.insert(assignments.end(), oddLines.begin(), oddLines.end());
    const ProgramRun same = run(assignments);
    EXPECT_EQ(same.code, 0) << same.err;
    EXPECT_EQ(same.err, "");
    EXPECT_EQ(readFile(optionFile_), odd);
    EXPECT_EQ(fs::last_write_time(optionFile_), writtenAt) << "the file was written again";
}

// Output that cannot be written is a failure like a file's: exit code 1 and
// the reason, for every command that prints.
TEST_F(CommandLine, OutputThatCannotBeWrittenEndsWithCodeOne)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    writeDefaultStore();
    const std::vector<std::string> commands[] = {{"--help"},          {"--version"},        {"-C", "game", "--list"},
                                                 {"-C", "game", "--list", "--json"}, {"-C", "game", "--get", "gamma"},
                                                 {"-C", "game", "--describe", "shadow"}};
    for (const std::vector<std::string>& command : commands) {
        SCOPED_TRACE(command.back());
        const ProgramRun result = finishProgram(startProgram(scratch_.path(), command, nullptr, "", "/dev/full"));
        EXPECT_EQ(result.code, 1);
        EXPECT_EQ(result.err, "drelvane-config: cannot write to the standard output: No space left on device\n");
    }
    EXPECT_EQ(readFile(optionFile_), defaultStore_);
}

// A crash of a command ends with its own exit code, told in one line that
// names the crash log, which the game folder then holds. The command is
// caught while it waits for the lock another writer holds.
TEST_F(CommandLine, ACrashEndsWithItsOwnCodeAndOneLine)
{
#if defined(__SANITIZE_ADDRESS__) || __has_feature(address_sanitizer)
    GTEST_SKIP() << "the sanitizer runtime takes the fault signals for itself";
#endif
    writeDefaultStore();
    const fs::path folder = game_ / "Scripts/Content";
    const int held = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    const StartedProgram started = startProgram(scratch_.path(), {"-C", "game", "--set", "gamma=0.75"});
    // Waiting: the program, not the child before it, holds the folder open to lock it.
    const fs::path process = "/proc/" + std::to_string(started.child);
    bool waiting = false;
    for (int tries = 0; tries < 2000 && !waiting; ++tries) {
        std::error_code error;
        if (fs::read_symlink(process / "exe", error) == fs::canonical(DRELVANE_PROGRAM))
            for (const fs::directory_entry& entry : fs::directory_iterator(process / "fd", error))
                if (fs::read_symlink(entry.path(), error) == fs::canonical(folder))
                    waiting = true;
        if (!waiting)
            usleep(1000);
    }
    EXPECT_TRUE(waiting) << "the command never waited for the lock";
    kill(started.child, SIGSEGV);
    const ProgramRun crashed = finishProgram(started);
    close(held);
    EXPECT_EQ(crashed.code, diagnostics::crashExitCode);
    EXPECT_TRUE(std::regex_match(crashed.err, std::regex("drelvane-config: the program crashed: MEMORY ACCESS "
                                                         "VIOLATION AT LOCATION 0x[0-9A-F]+; see 'game/XErrH.log'\n")))
        << crashed.err;
    EXPECT_TRUE(fs::exists(game_ / "XErrH.log"));
    EXPECT_EQ(readFile(optionFile_), defaultStore_);
}

// Texts as JSON strings: escaped where JSON needs it, UTF-8 kept, and the
// game's code page read into UTF-8.
TEST(OptionJson, WritesTextsAsJsonStrings)
{
    const struct {
        std::string text;
        std::string json;
    } cases[] = {
        {"Big 2x", "\"Big 2x\""},
        {"a \"b\" \\c", "\"a \\\"b\\\" \\\\c\""},
        {"tab\tline\n\x01", "\"tab\\tline\\n\\u0001\""},
        {"\xD0\xA2\xD0\xB5\xD0\xBD\xD0\xB8", "\"\xD0\xA2\xD0\xB5\xD0\xBD\xD0\xB8\""},  // UTF-8
        {"\xD2\xE5\xED\xE8", "\"\xD0\xA2\xD0\xB5\xD0\xBD\xD0\xB8\""},  // the same in code page 1251
    };
    for (const auto& c : cases)
        EXPECT_EQ(jsonString(c.text), c.json) << c.text;
}

}  // namespace

TEST_F(CommandLine, SetsStartedTogetherEachKeepTheirChangeOrSayWhyNot)
{
    // Ten options, each set by its own program, all started at once.
    const std::vector<std::pair<std::string, std::string>> assignments = {
        {"gamma", "0.125"},         {"map_level_lod", "0.75"}, {"shadow", "Big 4x"},        {"reflection", "false"},
        {"particle_rate", "0.375"}, {"bump", "false"},         {"bloom", "true"},           {"sound_volume", "0.5"},
        {"music_volume", "0.25"},   {"voice_volume", "0.625"},
    };
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        writeDefaultStore();
        std::vector<StartedProgram> started;
        for (const auto& [name, value] : assignments)
            started.push_back(startProgram(scratch_.path(), {"-C", "game", "--set", name + "=" + value}, nullptr, name));
        std::vector<std::string> done;
        for (std::size_t i = 0; i < started.size(); ++i) {
            const ProgramRun run = finishProgram(started[i]);
            if (run.code == 0) {
                done.push_back(assignments[i].first);
                continue;
            }
            // No change lost unsaid: the program that gave up says so.
            EXPECT_EQ(run.code, 1) << run.err;
            EXPECT_NE(run.err.find("GameOptions"), std::string::npos) << run.err;
        }
        EXPECT_FALSE(done.empty());
        for (const std::string& name : done) {
            const ProgramRun get = run({"--get", name});
            const auto assignment = std::find_if(assignments.begin(), assignments.end(),
                                                 [&](const auto& pair) { return pair.first == name; });
            EXPECT_EQ(get.out, assignment->second + "\n") << name;
        }
    }
}
