#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace app {

// One program to run: its arguments (the program first) and the files its standard output and error go to.
struct WorkerCommand {
    std::vector<std::string> argv;
    std::string stdoutPath;
    std::string stderrPath;
};

// How a worker ended: empty `failure` when it exited with 0, else what happened (a crash's signal, an exit
// code, a time-out, a program that could not start).
struct WorkerExit {
    std::string failure;
};

// Runs `commands` as child processes, at most `jobs` at once, in order of their index; a worker still running
// after `timeout` is killed and reported so. `done(i, exit)` is called as each one ends. Once `stopAsked()`
// holds, the running workers are killed and the rest are not started, each reported so. Returns every exit,
// by index.
std::vector<WorkerExit> RunWorkers(const std::vector<WorkerCommand>& commands, int jobs,
                                   std::chrono::milliseconds timeout,
                                   const std::function<void(size_t, const WorkerExit&)>& done,
                                   const std::function<bool()>& stopAsked);

}  // namespace app
