/*
 * Runs child processes from a single loop: each pass first asks whether to stop, then fills the
 * free slots, sleeps briefly and checks the running workers without blocking. Every command leaves
 * through one closure that stores its result and then calls the caller back, whether it ended,
 * timed out, failed to start or was never started. The results keep the order of the commands,
 * while the callbacks come in the order of ending.
 */
#include "app/WorkerPool.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <thread>

extern char** environ;

namespace app {

namespace {

using Clock = std::chrono::steady_clock;
// How often the running workers are looked at: short against a run, long against a busy loop.
constexpr auto kPollInterval = std::chrono::milliseconds(10);

struct Running {
    size_t index;
    pid_t pid;
    Clock::time_point started;
};

// Starts the command; the error when it cannot be started.
std::optional<pid_t> Spawn(const WorkerCommand& command, std::string& error) {
    // The pointers borrow the command's strings, so these must not change until the spawn returns.
    // The list has to end in a null pointer.
    std::vector<char*> argv;
    for (const std::string& a : command.argv) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Standard input is empty, so a worker that reads it gets end of file instead of waiting on
    // the terminal.
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, command.stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, command.stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    // The error number is the return value, not errno.
    if (rc != 0) {
        error = "could not start " + command.argv.front() + ": " + std::strerror(rc);
        return std::nullopt;
    }
    return pid;
}

std::string Describe(int status) {
    if (WIFSIGNALED(status)) {
        const int sig = WTERMSIG(status);
        const char* name = strsignal(sig);
        return "crashed (signal " + std::to_string(sig) + ", " + (name != nullptr ? name : "?") + ")";
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0) return "exited with code " + std::to_string(WEXITSTATUS(status));
    return {};
}

}  // namespace

std::vector<WorkerExit> RunWorkers(const std::vector<WorkerCommand>& commands, int jobs,
                                   std::chrono::milliseconds timeout,
                                   const std::function<void(size_t, const WorkerExit&)>& done,
                                   const std::function<bool()>& stopAsked) {
    std::vector<WorkerExit> exits(commands.size());
    std::vector<Running> running;
    size_t next = 0;
    // The results are sized up front and never grow, so the reference handed to the callback stays
    // valid for the whole run.
    auto finish = [&](size_t index, std::string failure) {
        exits[index].failure = std::move(failure);
        done(index, exits[index]);
    };
    while (next < commands.size() || !running.empty()) {
        if (stopAsked()) {
            for (const Running& r : running) {
                int status = 0;
                // After the kill a blocking wait collects the child; without it a zombie would be
                // left.
                kill(r.pid, SIGKILL);
                waitpid(r.pid, &status, 0);
                finish(r.index, "stopped before it ended");
            }
            running.clear();
            for (; next < commands.size(); ++next) finish(next, "not started: stopped");
            break;
        }
        // With jobs at 4 and 3 running, one command starts. One that cannot start takes no slot,
        // so the next is tried at once. Jobs must be at least 1 for anything to start.
        while (next < commands.size() && static_cast<int>(running.size()) < jobs) {
            std::string error;
            if (const std::optional<pid_t> pid = Spawn(commands[next], error))
                running.push_back({next, *pid, Clock::now()});
            else
                finish(next, error);
            ++next;
        }
        std::this_thread::sleep_for(kPollInterval);
        for (auto it = running.begin(); it != running.end();) {
            int status = 0;
            const pid_t ended = waitpid(it->pid, &status, WNOHANG);
            // Only a wait result of 0, still running, can time out, so a worker that has already
            // ended keeps its own result even past the limit. The message counts whole seconds:
            // 1500 ms reads as 1 s.
            if (ended == 0 && Clock::now() - it->started > timeout) {
                kill(it->pid, SIGKILL);
                waitpid(it->pid, &status, 0);
                finish(it->index, "timed out after " + std::to_string(timeout.count() / 1000) + " s and was killed");
            } else if (ended == it->pid) {
                finish(it->index, Describe(status));
            } else if (ended < 0) {
                finish(it->index, std::string("could not be waited for: ") + std::strerror(errno));
            } else {
                ++it;
                continue;
            }
            it = running.erase(it);
        }
    }
    return exits;
}

}  // namespace app
