// Start-up of the program: the creation sequence up to the first presented
// title frame (intro skipped), in process; and the test driver started as a
// process of its own, timed until it reports the title screen, with its
// resident memory at that moment.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_window.h"
#include "app/strings.h"
#include "gfx/display.h"
#include "gfx/gfx.h"
#include "platform/store.h"
#include "platform/store_values.h"

extern char** environ;

namespace {

using namespace quillon;

// No input ever arrives; the benchmark never waits on it.
class NoInput final : public platform::MessageSource {
public:
    void PollInput(platform::MessageQueue&) override {}
    void WaitInput(platform::MessageQueue&, int) override {}
    void Wake() override {}
    bool IsKeyDown(int) const override { return false; }
    bool IsCapsLockOn() const override { return false; }
};

void BM_StartupToFirstTitleFrame(benchmark::State& state) {
    const std::filesystem::path data = QUILLON_BENCH_DATA_DIR;
    const int depths[] = {16, 24, 32};
    for (auto _ : state) {
        GfxFreshContext context;
        MemoryDisplay display;
        GfxSetDisplay(&display);
        platform::RealClock clock;
        NoInput input;
        platform::MessageQueue queue(input, clock);
        app::InstallLocalStrings(*app::StringTable::Load(data / app::kStringsFileName));
        std::string error;
        auto window = app::MainWindow::Create({queue, clock, data, std::filesystem::temp_directory_path(), nullptr,
                                               depths, false, {}, nullptr, {}, nullptr, {}},
                                              error);
        if (!window || display.Presents().empty()) state.SkipWithError("no title frame presented");
        state.PauseTiming();
        window.reset();
        GfxSetDisplay(nullptr);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToFirstTitleFrame)->Unit(benchmark::kMillisecond);

// One full repaint of a dealt Klondike table (backdrop, every pile, the
// panel) and its present: what every move and every undo costs on screen.
void BM_KlondikeFullRedraw(benchmark::State& state) {
    const std::filesystem::path data = QUILLON_BENCH_DATA_DIR;
    const int depths[] = {32};
    GfxFreshContext context;
    MemoryDisplay display;
    GfxSetDisplay(&display);
    platform::ScriptedClock clock(0);
    NoInput input;
    platform::MessageQueue queue(input, clock);
    app::InstallLocalStrings(*app::StringTable::Load(data / app::kStringsFileName));
    std::ostringstream log;
    const std::filesystem::path storeFile = std::filesystem::temp_directory_path() / "quillon_redraw_bench.sqlite";
    auto store = platform::Store::Open(storeFile, log);
    // A fresh store would ask for the player first, and no input ever comes.
    platform::WriteDword(*store, platform::SettingsKey("Preferences"), "DontShowAgain", 1);
    std::string error;
    auto window = app::MainWindow::Create({queue, clock, data, std::filesystem::temp_directory_path(), nullptr, depths,
                                           false, 1u, nullptr, {}, store.get(), {}},
                                          error);
    if (window) window->StartGame(31);
    SolitaireGame* game = window ? window->CurrentGame() : nullptr;
    if (game == nullptr) state.SkipWithError("Klondike did not start");
    for (auto _ : state) {
        if (game == nullptr) break;
        game->Redraw(true);
    }
    window.reset();
    store.reset();
    GfxSetDisplay(nullptr);
    std::filesystem::remove(storeFile);
}
BENCHMARK(BM_KlondikeFullRedraw)->Unit(benchmark::kMicrosecond);

long ResidentKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
    }
    return 0;
}

// This process's environment with the settings folder moved to a scratch
// folder, so the benchmark leaves the user's settings alone.
std::vector<std::string> DriverEnvironment() {
    std::vector<std::string> out;
    for (char** e = environ; *e != nullptr; ++e) {
        if (!std::string_view(*e).starts_with("XDG_CONFIG_HOME=")) out.emplace_back(*e);
    }
    out.push_back("XDG_CONFIG_HOME=" + (std::filesystem::temp_directory_path() / "quillon_app_bench").string());
    return out;
}

// Starts the driver reading its script from a pipe, sends "dump" and waits
// for "title"; the process is then fully started and idle.
void BM_DriverProcessStartAndMemory(benchmark::State& state) {
    long kilobytes = 0;
    std::vector<std::string> environment = DriverEnvironment();
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    for (auto _ : state) {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) {
            state.SkipWithError("no pipes");
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
        posix_spawn_file_actions_addclose(&actions, toChild[1]);
        posix_spawn_file_actions_addclose(&actions, fromChild[0]);
        char program[] = QUILLON_BENCH_DRIVER;
        char dash[] = "-";
        char* argv[] = {program, dash, nullptr};
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(toChild[0]);
        close(fromChild[1]);
        std::string reply;
        if (spawned == 0 && write(toChild[1], "dump\n", 5) == 5) {
            char buffer[64];
            for (ssize_t n; reply.find('\n') == std::string::npos && (n = read(fromChild[0], buffer, sizeof buffer)) > 0;) {
                reply.append(buffer, static_cast<std::size_t>(n));
            }
        }
        state.PauseTiming();
        if (reply != "title\n") state.SkipWithError("the driver did not report the title screen");
        if (spawned == 0) kilobytes = ResidentKilobytes(pid);
        close(toChild[1]);  // end of script: the driver quits
        close(fromChild[0]);
        if (spawned == 0) waitpid(pid, nullptr, 0);
        state.ResumeTiming();
    }
    state.counters["resident_kB"] = static_cast<double>(kilobytes);
    std::filesystem::remove_all(std::filesystem::temp_directory_path() / "quillon_app_bench");
}
BENCHMARK(BM_DriverProcessStartAndMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
