// Running a test body in a child process that has become an unprivileged user.
#include "tests/Unprivileged.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace testing_support {

bool runningAsRoot() { return geteuid() == 0; }

void handOver(const std::filesystem::path& path)
{
    if (!runningAsRoot())
        return;
    const auto give = [](const std::filesystem::path& file) {
        lchown(file.c_str(), unprivilegedUser, unprivilegedUser);
    };
    give(path);
    if (std::filesystem::is_directory(path))
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
            give(entry.path());
}

ProgramCopy copyProgram(const std::filesystem::path& program, const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    const fs::path bin = folder / "bin";
    const fs::path lib = folder / "lib";
    fs::create_directories(bin);
    fs::copy(program.parent_path().parent_path() / "lib", lib, fs::copy_options::recursive);
    fs::copy_file(program, bin / program.filename());
    const fs::path helper = program.parent_path() / "drelvane-crash-helper";
    if (fs::exists(helper))
        fs::copy_file(helper, bin / helper.filename());
    ProgramCopy copy{bin / program.filename(), {"LD_LIBRARY_PATH=" + lib.string()}};
    const char* const leakOptions = std::getenv("LSAN_OPTIONS");
    const std::string options = leakOptions ? leakOptions : "";
    const std::string key = "suppressions=";
    if (const std::size_t at = options.find(key); at != std::string::npos) {
        const std::size_t begin = at + key.size();
        const std::size_t end = std::min(options.find(':', begin), options.size());
        const fs::path suppressions = folder / "lsan.supp";
        fs::copy_file(options.substr(begin, end - begin), suppressions);
        copy.environment.push_back("LSAN_OPTIONS=" + options.substr(0, begin) + suppressions.string() +
                                   options.substr(end));
    }
    return copy;
}

namespace {

std::string dropRoot()
{
    if (!runningAsRoot())
        return {};
    if (setgroups(0, nullptr) != 0 || setgid(unprivilegedUser) != 0 || setuid(unprivilegedUser) != 0)
        return std::string("could not drop root: ") + std::strerror(errno);
    return geteuid() == 0 ? "still root after setuid" : "";
}

void writeAll(int file, const std::string& text)
{
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t wrote = write(file, text.data() + done, text.size() - done);
        if (wrote <= 0)
            return;
        done += static_cast<std::size_t>(wrote);
    }
}

}  // namespace

std::string runUnprivileged(const std::function<std::string()>& body)
{
    int channel[2];
    if (pipe(channel) != 0)
        return "no pipe";
    const pid_t child = fork();
    if (child < 0)
        return "no fork";
    if (child == 0) {
        close(channel[0]);
        std::string result = dropRoot();
        if (result.empty())
            result = body();
        writeAll(channel[1], result);
        _exit(0);
    }
    close(channel[1]);
    std::string result;
    char bytes[512];
    for (ssize_t got; (got = read(channel[0], bytes, sizeof bytes)) != 0;) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        result.append(bytes, static_cast<std::size_t>(got));
    }
    close(channel[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status))
        return result + "the child ended by signal " + std::to_string(WTERMSIG(status));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return result + "the child exited with " + std::to_string(WEXITSTATUS(status));
    return result;
}

}  // namespace testing_support
