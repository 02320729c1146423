// drelvane-crash-helper: the crash handler's hands outside the crashed
// process. "--describe" reads instruction addresses of the parent (the
// crashed process), one hexadecimal number a line, and answers each with
// "module<TAB>symbol<TAB>offset<TAB>file<TAB>line<TAB>line offset".
// "--box CAPTION CODEPAGE" shows the crash message read from standard input.

#include "Platform/Crash/CrashHelper/SymbolName.h"
#include "Platform/Window/MessageBox.h"
#include "Platform/Window/Qt/QtMessageBox.h"
#include "Platform/System/TextCodec.h"

#include <elfutils/libdwfl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

const char* baseName(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

std::string withoutTabs(std::string text)
{
    for (char& c : text)
        if (c == '\t' || c == '\n')
            c = ' ';
    return text;
}

// Where the debug information of a stripped file is looked for: beside it by
// its debug link, and by its build id below the debug root's .build-id/, where
// a debug package puts it. The root is /usr/lib/debug; a test that unpacks a
// debug package elsewhere names its root in DRELVANE_DEBUG_ROOT.
char* debugInfoSearchPath()
{
    static std::string path;
    const char* root = std::getenv("DRELVANE_DEBUG_ROOT");
    if (!root || !*root)
        return nullptr;  // libdwfl's own, ":.debug:/usr/lib/debug"
    path = std::string(":.debug:") + root;
    return path.data();
}

int describe()
{
    static char* debugInfoPath = debugInfoSearchPath();
    static const Dwfl_Callbacks callbacks = {dwfl_linux_proc_find_elf, dwfl_standard_find_debuginfo, nullptr,
                                             &debugInfoPath};
    Dwfl* dwfl = dwfl_begin(&callbacks);
    if (!dwfl)
        return 1;
    const pid_t crashed = getppid();
    if (dwfl_linux_proc_report(dwfl, crashed) != 0 || dwfl_report_end(dwfl, nullptr, nullptr) != 0)
        return 1;
    std::string line;
    while (std::getline(std::cin, line)) {
        const Dwarf_Addr address = std::strtoull(line.c_str(), nullptr, 16);
        std::string module, symbol, file;
        long symbolOffset = 0, lineOffset = 0;
        int lineNumber = 0;
        if (Dwfl_Module* found = dwfl_addrmodule(dwfl, address)) {
            const char* name = dwfl_module_info(found, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
            module = name ? baseName(name) : "";
            GElf_Off offset = 0;
            GElf_Sym elfSymbol;
            if (const char* mangled =
                    dwfl_module_addrinfo(found, address, &offset, &elfSymbol, nullptr, nullptr, nullptr)) {
                symbol = platform::readableSymbolName(mangled);
                symbolOffset = static_cast<long>(offset);
            }
            if (Dwfl_Line* source = dwfl_module_getsrc(found, address)) {
                Dwarf_Addr lineAddress = 0;
                if (const char* path = dwfl_lineinfo(source, &lineAddress, &lineNumber, nullptr, nullptr, nullptr)) {
                    file = path;
                    lineOffset = static_cast<long>(address - lineAddress);
                }
            }
        }
        std::printf("%s\t%s\t%ld\t%s\t%d\t%ld\n", withoutTabs(module).c_str(), withoutTabs(symbol).c_str(),
                    symbolOffset, withoutTabs(file).c_str(), lineNumber, lineOffset);
    }
    dwfl_end(dwfl);
    return 0;
}

int showBox(const char* caption, const char* codePage)
{
    const std::string text{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    if (!platform::windowSystemAvailable())
        return 0;
    platform::setCurrentCodePage(static_cast<unsigned>(std::strtoul(codePage, nullptr, 16)));
    platform::MessageBoxRequest request;
    request.caption = caption;
    request.text = text;
    request.icon = platform::MessageIcon::error;
    request.modality = platform::MessageModality::system;
    request.topmost = true;
    request.foreground = true;
    platform::runQtMessageBox(request);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "--describe") == 0)
        return describe();
    if (argc >= 4 && std::strcmp(argv[1], "--box") == 0)
        return showBox(argv[2], argv[3]);
    std::fprintf(stderr, "drelvane-crash-helper: started by the crash handler only\n");
    return 2;
}
