#pragma once
// File permissions tested for real. Root ignores them, and the test runs of
// the build machine are root: such a test runs its body in a child process
// that first becomes an unprivileged user, in files handed over to it.

#include <filesystem>
#include <functional>
#include <string>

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

}  // namespace testing_support
