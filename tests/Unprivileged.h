#pragma once
// File permissions tested for real. Root ignores them, and the test runs of
// the build machine are root: such a test runs its body in a child process
// that first becomes an unprivileged user, in files handed over to it.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// The user a root test process drops to ("nobody").
constexpr unsigned unprivilegedUser = 65534;

// Makes path and everything below it the unprivileged user's when the tests
// run as root (a user's own files are theirs already).
void handOver(const std::filesystem::path& path);

// Runs body in a child that has dropped root, if it had it; body returns ""
// when all went as it should, else what went wrong. The result is body's, or
// a line saying how the child ended when it did not return.
std::string runUnprivileged(const std::function<std::string()>& body);

bool runningAsRoot();

// A copy of one of the build's programs for the unprivileged user, who may
// not reach the build: the checkout may lie in a folder only root may enter.
// The program runs with environment added to its own ("LD_LIBRARY_PATH=...",
// so that it loads the copied libraries, and a sanitizer build's options
// naming a copy of their suppressions).
struct ProgramCopy {
    std::filesystem::path program;
    std::vector<std::string> environment;
};

// Copies program, the crash helper beside it, the project's libraries (the
// lib folder beside its bin folder) and the leak suppressions that
// LSAN_OPTIONS names into folder.
ProgramCopy copyProgram(const std::filesystem::path& program, const std::filesystem::path& folder);

}  // namespace testing_support
