/*
 * Measures game balance by starting this same executable many times as headless autoplay workers
 * and gathering the level records they write. RunBalance turns the options into a plan,
 * PlayBalanceRuns gives each run a seed and a folder and reads its files back once its worker
 * exits, and the complete runs are aggregated into the table and the optional JSON report. A run
 * that goes wrong carries its reason in its failure text instead of ending the measurement, while
 * a stop signal abandons it all with an exception.
 */
#include "app/BalanceRunner.h"

#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "app/BalanceTable.h"
#include "app/WorkerPool.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// Wall time a level may take in a worker before the run counts as hung: a level ends by its clock within about a
// minute of game time, which even a sanitizer build plays in far less.
constexpr auto kWallPerLevel = std::chrono::seconds(120);
constexpr int kBarWidth = 40;
constexpr unsigned kDefaultSeed = 1;

// Set by Ctrl-C or a termination request: the workers are stopped and the temporary folder removed.
volatile std::sig_atomic_t stopSignal = 0;
// A signal handler may do very little, so it only stores the number; the poll passed to RunWorkers
// and the check after it act on it.
void AskToStop(int signal) { stopSignal = signal; }

// Routes SIGINT and SIGTERM to AskToStop while it lives.
class StopOnSignals {
public:
    // The flags stay zero, so SA_RESTART is off and a blocking system call may return early with
    // EINTR. The previous handlers are kept for the destructor to put back.
    StopOnSignals() {
        struct sigaction action {};
        action.sa_handler = AskToStop;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &_oldInt);
        sigaction(SIGTERM, &action, &_oldTerm);
    }
    ~StopOnSignals() {
        sigaction(SIGINT, &_oldInt, nullptr);
        sigaction(SIGTERM, &_oldTerm, nullptr);
    }
    StopOnSignals(const StopOnSignals&) = delete;
    StopOnSignals& operator=(const StopOnSignals&) = delete;

private:
    struct sigaction _oldInt {
    }, _oldTerm{};
};

// A fresh folder under the system's temporary one, removed with everything in it when this goes.
class TemporaryFolder {
public:
    TemporaryFolder() {
        // mkdtemp replaces the six X characters in place with a unique suffix, which is why the
        // pattern is a writable string and becomes the path afterwards.
        std::string pattern = (fs::temp_directory_path() / "rankfire-balance-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary folder for the runs: " +
                                     std::string(std::strerror(errno)));
        _path = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;  // a folder that cannot be removed is left, not a reason to lose the table
        fs::remove_all(_path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

void DrawProgress(std::FILE* out, int done, int total) {
    // Integer division rounds down, so the bar fills up only at the end: 3 of 8 runs give 3 * 40 /
    // 8 = 15 marks and 25 dots. No runs at all count as full, which also avoids dividing by zero.
    const int filled = total > 0 ? done * kBarWidth / total : kBarWidth;
    std::fprintf(out, "\rbalance [%s%s] %d/%d runs", std::string(static_cast<size_t>(filled), '#').c_str(),
                 std::string(static_cast<size_t>(kBarWidth - filled), '.').c_str(), done, total);
    if (done == total) std::fputc('\n', out);
    std::fflush(out);
}

// The last line the worker wrote on its standard error: what it said about how it ended.
std::string LastLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    return last;
}

// The run's records, read from the file the worker wrote; sets the run's failure when they are not whole.
void ReadRecords(const fs::path& file, int levels, BalanceRun& run) {
    std::ifstream in(file);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::string error;
        std::optional<LevelRecord> record = ParseLevelRecord(line, error);
        if (!record) {
            run.failure = "line " + std::to_string(number) + " of its level records: " + error;
            return;
        }
        run.records.push_back(std::move(*record));
    }
    // Too many records fail the run as well as too few. A file that was never written reads as
    // empty and lands here with 0 records.
    if (static_cast<int>(run.records.size()) != levels)
        run.failure =
            "recorded " + std::to_string(run.records.size()) + " of its " + std::to_string(levels) + " levels";
}

// The seed and the folder are all that differ between runs. The fixed file names must match those
// PlayBalanceRuns reads back.
WorkerCommand CommandOf(const BalancePlan& plan, const fs::path& folder, unsigned seed) {
    WorkerCommand c;
    c.argv = {plan.program,
              "--headless",
              "--autoplay",
              "--levels",
              std::to_string(plan.levels),
              "--seed",
              std::to_string(seed),
              "--save-dir",
              (folder / "saves").string(),
              "--level-records",
              (folder / "levels.jsonl").string()};
    // Passed on only when set, because the worker's command line rejects an empty --content value.
    if (!plan.contentDir.empty()) c.argv.insert(c.argv.end(), {"--content", plan.contentDir});
    c.stdoutPath = (folder / "stdout").string();
    c.stderrPath = (folder / "stderr").string();
    return c;
}

void WriteReport(const std::string& path, const Options& options, const std::vector<BalanceRow>& rows,
                 const std::vector<BalanceRun>& runs) {
    nlohmann::json failed = nlohmann::json::array();
    for (const BalanceRun& r : runs)
        if (!r.failure.empty()) failed.push_back({{"run", r.run}, {"seed", r.seed}, {"failure", r.failure}});
    const nlohmann::json report = {
        {"runs", *options.runs},          {"levels", *options.levels}, {"seed", options.seed.value_or(kDefaultSeed)},
        {"table", BalanceRowsJson(rows)}, {"failedRuns", failed},
    };
    std::ofstream out(path);
    out << report.dump(2) << "\n";
    // Closing flushes the buffer, so a full disk shows in the stream state before it is tested.
    out.close();
    if (!out) throw std::runtime_error("cannot write the balance report to \"" + path + "\"");
}

}  // namespace

std::vector<BalanceRun> PlayBalanceRuns(const BalancePlan& plan, std::FILE* progress) {
    TemporaryFolder temp;
    // Sized up front and filled in the same order as commands, so index i means the same run in
    // both when a worker's exit comes back.
    std::vector<BalanceRun> runs(static_cast<size_t>(plan.runs));
    std::vector<WorkerCommand> commands;
    for (int i = 0; i < plan.runs; ++i) {
        BalanceRun& run = runs[static_cast<size_t>(i)];
        run.run = i;
        // Unsigned addition wraps: with seed 4294967295, run 1 plays with seed 0.
        run.seed = plan.seed + static_cast<unsigned>(i);
        const fs::path folder = temp.Path() / ("run-" + std::to_string(i));
        fs::create_directories(folder);
        commands.push_back(CommandOf(plan, folder, run.seed));
    }
    int done = 0;
    if (progress != nullptr) DrawProgress(progress, 0, plan.runs);
    // Cleared before the handlers go in, so a signal from an earlier call cannot stop this one and
    // a new one is not lost.
    stopSignal = 0;
    const StopOnSignals stopOnSignals;
    RunWorkers(
        commands, plan.jobs, plan.timeout,
        [&](size_t i, const WorkerExit& exit) {
            BalanceRun& run = runs[i];
            const fs::path folder = fs::path(commands[i].stdoutPath).parent_path();
            if (exit.failure.empty()) {
                ReadRecords(folder / "levels.jsonl", plan.levels, run);
            } else {
                const std::string said = LastLine(commands[i].stderrPath);
                run.failure = exit.failure + (said.empty() ? "" : ": " + said);
            }
            if (progress != nullptr) DrawProgress(progress, ++done, plan.runs);
        },
        [] { return stopSignal != 0; });
    if (stopSignal != 0) {
        if (progress != nullptr) std::fputc('\n', progress);
        throw std::runtime_error("stopped by signal " + std::to_string(stopSignal) + " before every run ended");
    }
    return runs;
}

int RunBalance(const Options& options) {
    BalancePlan plan;
    plan.program = fs::read_symlink("/proc/self/exe").string();
    // Runs and levels are read without a check: CheckCombinations refuses --balance without them.
    plan.runs = *options.runs;
    plan.levels = *options.levels;
    plan.seed = options.seed.value_or(kDefaultSeed);
    // hardware_concurrency may return 0 when it cannot tell; that becomes one job.
    plan.jobs = options.jobs.value_or(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
    plan.contentDir = options.contentDir;
    // Grows with the run's length: 5 levels allow 600 s of wall time.
    plan.timeout = kWallPerLevel * plan.levels;
    const auto started = std::chrono::steady_clock::now();
    const std::vector<BalanceRun> runs = PlayBalanceRuns(plan, stderr);

    std::vector<LevelRecord> records;
    int failed = 0;
    for (const BalanceRun& r : runs) {
        if (!r.failure.empty()) {
            ++failed;
            std::fprintf(stderr, "rankfire: run %d (seed %u) %s\n", r.run, r.seed, r.failure.c_str());
            continue;  // a part of a run would tilt its later levels' figures toward the runs that went on
        }
        records.insert(records.end(), r.records.begin(), r.records.end());
    }
    const std::vector<BalanceRow> rows = AggregateLevels(records, plan.levels);
    std::printf("balance: %d runs of %d levels, seeds %u to %u\n%s", plan.runs, plan.levels, plan.seed,
                plan.seed + static_cast<unsigned>(plan.runs - 1), FormatBalanceTable(rows).c_str());
    if (failed > 0) std::printf("%d of %d runs failed and are left out of the table\n", failed, plan.runs);
    // Puts the table out before the report is written, so a report that throws does not hold it
    // back.
    std::fflush(stdout);
    if (!options.report.empty()) WriteReport(options.report, options, rows, runs);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::fprintf(stderr, "balance: %.1f s wall, %d jobs\n", wall, plan.jobs);
    return failed > 0 ? 1 : 0;
}

}  // namespace app
