// Random play through the test driver: rounds of seeded random input (presses,
// drags, double-clicks, keys, menu commands) played by build/solitaire-driver,
// with the table checked after every input, and a shrinker that cuts a failing
// round down to the shortest input that still fails the same way.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quillon::harness {

// One round: one driver run that starts `gameId` and plays `events` (each
// one or more script lines that belong together). An undo round ends by
// undoing every move and expects the first position of the deal back, so
// its events never deal again, give up or leave the game.
struct Round {
    int gameId = 0;
    std::uint32_t seed = 0;
    bool undoAll = false;
    std::vector<std::string> events;
};

// Where the cards and piles of a game lie on its table: the card groups and
// drop zones of a fresh deal, each stretched down by a fan of cards, so that
// random presses mostly land on something.
struct Area {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool faceUp = false;  // a face-up card, where drags start
};
std::vector<Area> TableAreas(int gameId);

// Makes the events of a round from `seed`, the same every time; points fall
// inside `areas` mostly, anywhere on the page otherwise.
Round MakeRound(int gameId, std::uint32_t seed, bool undoAll, int eventCount, const std::vector<Area>& areas);

// The driver script of a round: the start, every event followed by a timer
// round and a dump, and for an undo round the undos and a last dump.
std::string ScriptFor(const Round& round);
// The command line that replays a round's script from standard input.
std::string ReplayCommand(const Round& round);

// The table of one dump as the checker needs it.
struct TableState {
    bool title = false;
    int gameId = 0;
    int score = 0;
    int elapsed = 0;
    bool paused = false;
    bool finished = false;
    std::string panelLabel;
    std::string panelValue;
    std::map<std::string, std::vector<std::string>> piles;  // name -> card codes, faces as dumped
};

// Splits driver output into dumps; nullopt with `error` set for text that is
// not a dump.
std::optional<std::vector<TableState>> ParseDumps(const std::string& output, std::string& error);

struct Failure {
    std::string kind;     // "crash", "cards", "panel", "undo", ...
    std::string message;  // what was seen
    int event = -1;       // the event after which it was seen; -1 for the start or the whole run
};

// Checks the dumps of a round: every card of the pack in exactly one pile,
// the panel in step with the state, and for an undo round the first
// position back at the end.
std::optional<Failure> CheckDumps(const Round& round, const std::vector<TableState>& dumps);

struct DriverSetup {
    std::filesystem::path driver;
    std::filesystem::path dataFolder;
    int timeoutSeconds = 120;
};

// A private folder for driver runs, with the settings folder config/ and
// the runtime folder runtime/ inside; removed with everything in it.
class DriverFolder {
public:
    DriverFolder();
    ~DriverFolder();
    DriverFolder(const DriverFolder&) = delete;
    DriverFolder& operator=(const DriverFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Starts the driver in `folder` with `arguments`, its settings and runtime
// folders there; standard output goes to `output`, standard error is added
// to err.txt of the folder.
int SpawnDriver(const DriverSetup& setup, const DriverFolder& folder, const std::vector<std::string>& arguments,
                const std::filesystem::path& output);

// Waits for the process `pid`; kills it with SIGKILL once `deadline` has
// passed. True when it had to be killed. `status` is waitpid's.
bool WaitOrKill(int pid, std::chrono::steady_clock::time_point deadline, int& status);

struct RunResult {
    std::optional<Failure> failure;
    int dumps = 0;
    int changes = 0;  // inputs after which the table differed
};

// Plays the round in a fresh driver process with its own settings and
// runtime folders, and checks it.
RunResult PlayRound(const DriverSetup& setup, const Round& round);

// The shortest round found that fails with the same kind of failure.
Round ShrinkRound(const DriverSetup& setup, const Round& failing, const std::string& kind);

// The ids of the catalogue's games that this program has built.
std::vector<int> BuiltGameIds();

struct PlayTotals {
    int rounds = 0;
    long events = 0;
    long changes = 0;
    double seconds = 0;
};

// Plays `events` random events of `gameId` from `seed`, in rounds of at most
// `roundEvents`, every other one an undo round. Stops at the first failing
// round and returns its report, shrunk; nullopt when every round passed.
std::optional<std::string> PlayGame(const DriverSetup& setup, int gameId, std::uint32_t seed, long events,
                                    int roundEvents, PlayTotals& totals);

// A report of a failing round: seed, game, failure and the script that
// reproduces it.
std::string DescribeFailure(const Round& round, const Failure& failure);

}  // namespace quillon::harness
