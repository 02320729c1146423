// Tests of the process services, the game's paths, reading memory for the crash
// report and symbol names.
#include "Platform/Crash/CrashContext.h"
#include "Platform/Crash/CrashHelper/SymbolName.h"
#include "Platform/System/FileSystem.h"
#include "Platform/System/Process.h"

#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/mman.h>

namespace {

TEST(Process, KnowsItsPathAndArguments)
{
    ASSERT_NE(platform::programPath(), nullptr);
    EXPECT_TRUE(std::string(platform::programPath()).ends_with("/platform_tests"));
    EXPECT_TRUE(platform::programDirectory().ends_with("/"));
    ASSERT_FALSE(platform::arguments().empty());
    EXPECT_TRUE(platform::arguments()[0].ends_with("platform_tests"));
}

TEST(FileSystem, GamePathsUseBackslashes)
{
    testing_support::ScratchDirectory scratch;
    std::filesystem::create_directories("Scripts/Engine");
    const platform::FileHandle file = platform::openFile("Scripts\\Engine\\Table", platform::FileAccess::write);
    ASSERT_NE(file, platform::invalidFile);
    EXPECT_EQ(platform::writeFile(file, "abc", 3), 3);
    EXPECT_EQ(platform::fileSize(file), 3);
    EXPECT_TRUE(platform::closeFile(file));
    EXPECT_EQ(testing_support::readFile("Scripts/Engine/Table"), "abc");
    char tooSmall[4];
    EXPECT_FALSE(platform::toNativePath("a\\bcd", tooSmall, sizeof tooSmall));
}

TEST(CrashContext, ReadsMemoryWithoutFaulting)
{
    const long page = sysconf(_SC_PAGESIZE);
    auto* pages = static_cast<char*>(mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(pages, MAP_FAILED);
    mprotect(pages + page, page, PROT_NONE);
    pages[page - 2] = 'x';
    pages[page - 1] = 'y';
    char out[8] = {};
    EXPECT_EQ(platform::readMemory(reinterpret_cast<std::uintptr_t>(pages + page - 2), out, 8), 2u);
    EXPECT_STREQ(out, "xy");
    EXPECT_EQ(platform::readMemory(16, out, 8), 0u);
    munmap(pages, 2 * page);
}

TEST(SymbolName, DropsParametersAndQualifiers)
{
    const std::pair<const char*, const char*> cases[] = {
        {"_Z12divideByZerov", "divideByZero"},
        {"_ZN11diagnostics12ErrorHandler11handleCrashERKN8platform10CrashEventE", "diagnostics::ErrorHandler::handleCrash"},
        {"_ZNK3Foo3barEi", "Foo::bar"},
        {"_ZN3FooclEv", "Foo::operator()"},
        {"_ZNSt6vectorIiSaIiEE9push_backERKi", "std::vector<int, std::allocator<int> >::push_back"},
        {"main", "main"},
        {"__libc_start_main@@GLIBC_2.34", "__libc_start_main"},
        {"not_mangled_at_all", "not_mangled_at_all"},
    };
    for (const auto& [mangled, readable] : cases)
        EXPECT_EQ(platform::readableSymbolName(mangled), readable) << mangled;
}

}  // namespace
