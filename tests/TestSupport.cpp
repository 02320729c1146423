// The shared test helpers: the recording message box responder, the scratch
// folder, and reading and writing whole files.
#include "tests/TestSupport.h"

#include <fstream>
#include <iterator>
#include <random>
#include <unistd.h>

namespace testing_support {

RecordingResponder::RecordingResponder(std::vector<platform::MessageAnswer> answers) : answers_(std::move(answers))
{
    platform::setMessageResponder([this](const platform::MessageBoxRequest& request) {
        requests_.push_back(request);
        const std::size_t index = std::min(requests_.size(), answers_.size()) - 1;
        return answers_[index];
    });
}

RecordingResponder::~RecordingResponder() { platform::setMessageResponder({}); }

ScratchDirectory::ScratchDirectory() : previous_(std::filesystem::current_path())
{
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() /
            ("drelvane-test-" + std::to_string(getpid()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(path_);
    std::filesystem::current_path(path_);
}

ScratchDirectory::~ScratchDirectory()
{
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file << bytes;
}

}  // namespace testing_support
