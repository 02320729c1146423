#pragma once
// Helpers shared by the test programs: a message box responder that records
// what it was asked, and a scratch folder that becomes the working directory.

#include "Platform/Window/MessageBox.h"

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// Answers every box with the next of the given answers (the last one repeats)
// and keeps the requests.
class RecordingResponder {
public:
    explicit RecordingResponder(std::vector<platform::MessageAnswer> answers = {platform::MessageAnswer::ok});
    ~RecordingResponder();
    const std::vector<platform::MessageBoxRequest>& requests() const { return requests_; }

private:
    std::vector<platform::MessageAnswer> answers_;
    std::vector<platform::MessageBoxRequest> requests_;
};

// A fresh empty folder, made the working directory for the test's life.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& bytes);

}  // namespace testing_support
