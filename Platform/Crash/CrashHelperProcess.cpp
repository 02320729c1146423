// Finding the crash helper of the program, and running it from the crash
// handler: the input written to its pipe, its answer read back within a time
// limit, with system calls only.
#include "Platform/Crash/CrashHelperProcess.h"

#include "Platform/System/Process.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {
namespace {

char helperPath[PATH_MAX] = "";

long millisecondsLeft(const timespec& deadline)
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (deadline.tv_sec - now.tv_sec) * 1000 + (deadline.tv_nsec - now.tv_nsec) / 1000000;
}

}  // namespace

void prepareCrashHelper()
{
    // Beside the program in the build tree; in its own helpers' folder where
    // the program is installed.
    const std::string folder = programDirectory();
    for (const std::string& path : {folder + "drelvane-crash-helper",
                                    folder + DRELVANE_HELPERDIR_FROM_PROGRAM "/drelvane-crash-helper"}) {
        if (path.size() < sizeof helperPath && access(path.c_str(), X_OK) == 0) {
            std::memcpy(helperPath, path.c_str(), path.size() + 1);
            return;
        }
    }
}

long runCrashHelper(const char* const* arguments, const char* input, std::size_t inputSize, char* output,
                    std::size_t outputSize, int timeoutSeconds)
{
    if (!helperPath[0])
        return -1;
    const char* argv[8] = {helperPath};
    for (int i = 0; arguments[i] && i < 6; ++i)
        argv[i + 1] = arguments[i];

    int toHelper[2], fromHelper[2];
    if (pipe2(toHelper, O_CLOEXEC) != 0)
        return -1;
    if (pipe2(fromHelper, O_CLOEXEC) != 0) {
        close(toHelper[0]);
        close(toHelper[1]);
        return -1;
    }
    struct sigaction ignore{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, nullptr);  // a helper that died must not end us

    // vfork runs no fork handlers: those take the heap's locks, which the
    // fault may hold.
    const pid_t child = vfork();
    if (child == 0) {
        dup2(toHelper[0], STDIN_FILENO);
        dup2(fromHelper[1], STDOUT_FILENO);
        execve(helperPath, const_cast<char* const*>(argv), environ);
        _exit(127);
    }
    close(toHelper[0]);
    close(fromHelper[1]);
    if (child < 0) {
        close(toHelper[1]);
        close(fromHelper[0]);
        return -1;
    }

    timespec deadline;
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += timeoutSeconds;
    bool timedOut = false;
    for (std::size_t sent = 0; sent < inputSize;) {
        const ssize_t put = write(toHelper[1], input + sent, inputSize - sent);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            break;
        sent += static_cast<std::size_t>(put);
    }
    close(toHelper[1]);

    std::size_t got = 0;
    for (;;) {
        pollfd wait{fromHelper[0], POLLIN, 0};
        const long left = timeoutSeconds < 0 ? -1 : millisecondsLeft(deadline);
        if (timeoutSeconds >= 0 && left <= 0) {
            timedOut = true;
            break;
        }
        const int ready = poll(&wait, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            timedOut = ready == 0;
            break;
        }
        char discard[512];
        char* into = got < outputSize ? output + got : discard;
        const std::size_t room = got < outputSize ? outputSize - got : sizeof discard;
        const ssize_t n = read(fromHelper[0], into, room);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        if (into != discard)
            got += static_cast<std::size_t>(n);
    }
    close(fromHelper[0]);
    if (timedOut)
        kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
        return -1;
    return static_cast<long>(got);
}

}  // namespace platform
