/*
 * Runs one crash trial. A seeded script of play, player switches and rule changes is first run
 * whole to time it. It is then run again in a fresh folder and killed with SIGKILL after a random
 * share of that time. The settings database left behind must pass SQLite's integrity check, reopen
 * through platform::Store with an empty log and have no file set aside. A short next run must then
 * exit cleanly, keep the store sound and leave no undo folder. Whether the kill itself left an
 * undo folder is reported but not judged.
 */
#include "kill_trials.h"

#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <vector>

#include "platform/store.h"

namespace quillon::harness {
namespace {

namespace fs = std::filesystem;

// Keys and clicks for the rule-settings window: they change values, and a
// click may land on its first button, which saves them all in one go.
std::string RuleChanges(std::mt19937& dice, int gameId) {
    static const char* kKeys[] = {"TAB", "SPACE", "UP", "DOWN", "LEFT", "RIGHT", "3", "7", "BACKSPACE"};
    std::string lines = "command 1114";
    // Adds two to nine key presses or clicks; clicks fall within x 200 to 599 and y 100 to 499.
    for (int n = 2 + static_cast<int>(dice() % 8); n > 0; --n) {
        if (dice() % 2 == 0) {
            lines += "\nkey " + std::string(kKeys[dice() % std::size(kKeys)]);
        } else {
            lines += "\nclick " + std::to_string(200 + dice() % 400) + " " + std::to_string(100 + dice() % 400);
        }
    }
    // Whether or not the window is still open: close it, and be in the game.
    return lines + "\nkey ENTER\nkey ESC\nstart " + std::to_string(gameId);
}

// A long script: blocks of a player switch, a game, play and rule changes.
std::string KillScript(std::uint32_t seed, const std::vector<int>& games) {
    // The same seed gives the same script, so a failing trial can be run again.
    std::mt19937 dice(seed);
    // Areas are computed once per game, because TableAreas builds a whole game to find them.
    std::map<int, std::vector<Area>> areas;
    for (const int game : games) areas[game] = TableAreas(game);
    std::string script;
    for (int block = 0; block < 20; ++block) {
        const int game = games[dice() % games.size()];
        script += "player Player" + std::to_string(dice() % 5) + "\nstart " + std::to_string(game) + "\n";
        // These are free rounds: they may leave the deal, and positions are never checked in this
        // script.
        const Round round = MakeRound(game, static_cast<std::uint32_t>(dice()), false, 30, areas[game]);
        for (const std::string& event : round.events) script += event + "\n";
        script += RuleChanges(dice, game) + "\n";
    }
    return script + "quit\n";
}

pid_t StartDriver(const DriverSetup& setup, const DriverFolder& folder, const fs::path& script) {
    // Output goes to /dev/null because only the files left in the folder are checked; stderr still
    // collects in the folder's err.txt.
    return SpawnDriver(setup, folder, {"--seed", "1", script.string()}, "/dev/null");
}

std::vector<std::string> UndoFolders(const fs::path& runtime) {
    std::vector<std::string> names;
    std::error_code error;
    // The error_code form turns a missing runtime folder into an empty list instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(runtime, error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("quillon-solitaire")) names.push_back(name);
    }
    return names;
}

// Every value of every key, read through the store.
void ReadEverything(platform::Store& store, const std::string& key, int depth = 0) {
    for (const platform::ValueInfo& value : store.Values(key)) {
        if (value.type == platform::ValueType::Dword) store.QueryDword(key, value.name);
        else store.QueryString(key, value.name);
    }
    // Values at depth 17 are still read; only deeper subkeys are skipped, which bounds the
    // recursion.
    if (depth > 16) return;
    for (const std::string& child : store.SubkeyNames(key)) {
        ReadEverything(store, key.empty() ? child : key + "\\" + child, depth + 1);
    }
}

// The settings file opens as it is (nothing set aside) and SQLite finds it
// sound.
std::optional<std::string> StoreFailure(const fs::path& config) {
    const fs::path file = config / "quillon-solitaire" / "registry.sqlite";
    if (!fs::exists(file)) return std::nullopt;  // killed before the first write
    sqlite3* db = nullptr;
    std::string integrity;
    // If the file cannot be opened, integrity stays empty and the check below reports it.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            db, "PRAGMA integrity_check;",
            [](void* into, int, char** values, char**) {
                *static_cast<std::string*>(into) += values[0] ? values[0] : "";
                return 0;
            },
            &integrity, nullptr);
    }
    // Called whether or not the open succeeded; sqlite3_close accepts a null handle.
    sqlite3_close(db);
    if (integrity != "ok") return "the settings file is not sound after the kill: " + integrity;
    std::ostringstream log;
    const auto store = platform::Store::Open(file, log);
    // Any text written to the log while opening counts as a failure, even when a store comes back.
    if (!store || !log.str().empty()) return "the settings file did not reopen whole: " + log.str();
    ReadEverything(*store, "");
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        const std::string name = entry.path().filename().string();
        // SQLite's own companion files share the "registry.sqlite-" prefix; any other name is a
        // copy the store set aside.
        if (name != "registry.sqlite" && !name.starts_with("registry.sqlite-")) {
            return "a settings file was set aside: " + name;
        }
    }
    return std::nullopt;
}

}  // namespace

KillOutcome RunKillTrial(const DriverSetup& setup, std::uint32_t seed) {
    const std::vector<int> games = BuiltGameIds();
    KillOutcome outcome;
    if (games.empty()) {
        outcome.failure = "no game is built";
        return outcome;
    }
    // Captures outcome by reference, so the message names the delay chosen by the time of the
    // failure, which is 0 during the timing run.
    auto fail = [&](const std::string& why) {
        outcome.failure = "kill trial seed " + std::to_string(seed) + ", killed after " +
                          std::to_string(outcome.delayMs) + " ms: " + why;
        return outcome;
    };
    const std::string playScript = KillScript(seed, games);
    int status = 0;

    // A whole run first, in a folder of its own, tells how long the script
    // keeps the driver busy, so that the kill lands somewhere inside it.
    std::chrono::milliseconds wholeRun{0};
    {
        // Uses a folder of its own, so the killed run starts without the settings or undo folder
        // of the timing run.
        DriverFolder whole;
        std::ofstream(whole.Path() / "play.txt") << playScript;
        const auto start = std::chrono::steady_clock::now();
        waitpid(StartDriver(setup, whole, whole.Path() / "play.txt"), &status, 0);
        wholeRun = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            return fail("the script failed without a kill (status " + std::to_string(status) + ")");
        }
    }

    DriverFolder folder;
    const fs::path script = folder.Path() / "play.txt";
    std::ofstream(script) << playScript;
    std::mt19937 dice(seed);
    // The delay is a seeded draw below the length of the whole run; for example, 2400 ms gives 0
    // to 2399. The max with 1 avoids a modulo by zero when the run took under a millisecond.
    outcome.delayMs = static_cast<int>(dice() % static_cast<std::uint32_t>(std::max<long>(wholeRun.count(), 1)));
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = StartDriver(setup, folder, script);
    outcome.killed = WaitOrKill(pid, start + std::chrono::milliseconds(outcome.delayMs), status);
    // A driver that ended before the deadline must have exited with status 0.
    if (!outcome.killed && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
        return fail("the driver failed before the kill (status " + std::to_string(status) + ")");
    }
    if (auto failure = StoreFailure(folder.Path() / "config")) return fail(*failure);
    // Not a failure: it only shows whether this kill came late enough to exercise the clean-up.
    outcome.staleUndoFolder = !UndoFolders(folder.Path() / "runtime").empty();

    // The next start clears the killed program's undo folder and leaves none
    // of its own.
    const fs::path next = folder.Path() / "next.txt";
    // A short run in the same folder, so it meets the same settings and runtime folders. It starts
    // the first built game, clicks and drags once, and quits.
    std::ofstream(next) << "player Player1\nstart " << games.front() << "\nclick 250 120\ndrag 250 200 330 120\nquit\n";
    const pid_t again = StartDriver(setup, folder, next);
    waitpid(again, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return fail("the next start failed (status " + std::to_string(status) + ")");
    }
    if (auto failure = StoreFailure(folder.Path() / "config")) return fail("after the next start: " + *failure);
    if (const auto left = UndoFolders(folder.Path() / "runtime"); !left.empty()) {
        return fail("undo folder " + left.front() + " left behind after the next start");
    }
    return outcome;
}

}  // namespace quillon::harness
