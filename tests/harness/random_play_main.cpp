// random-play: long random play of the built games through the test driver.
//   random-play [--games 31,2] [--events N] [--seed S] [--round N] [--driver PATH] [--data FOLDER]
//   random-play --script GAME SEED N    prints the script of one round of N events
//   random-play --kills N [--seed S]      N kill trials instead of play
// Prints events, table changes and speed per game; on a failure prints the
// shortest input that reproduces it and exits with 1.
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "kill_trials.h"
#include "random_play.h"

namespace {

using namespace quillon::harness;

std::vector<int> ParseIds(const std::string& list) {
    std::vector<int> ids;
    std::istringstream in(list);
    for (std::string id; std::getline(in, id, ',');) {
        if (!id.empty()) ids.push_back(std::stoi(id));
    }
    return ids;
}

int RunKills(const DriverSetup& setup, std::uint32_t seed, int trials) {
    int killed = 0, stale = 0, failed = 0;
    for (int i = 0; i < trials; ++i) {
        const KillOutcome outcome = RunKillTrial(setup, seed + static_cast<std::uint32_t>(i));
        killed += outcome.killed ? 1 : 0;
        stale += outcome.staleUndoFolder ? 1 : 0;
        if (outcome.failure) {
            ++failed;
            std::cout << *outcome.failure << '\n';
        }
    }
    std::cout << trials << " kill trials: " << killed << " killed mid-run, " << stale
              << " left an undo folder for the next start to clear, " << failed << " failed" << std::endl;
    return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    DriverSetup setup{QUILLON_DRIVER, QUILLON_DEFAULT_DATA_DIR};
    std::vector<int> games = BuiltGameIds();
    long events = 10000;
    std::uint32_t seed = 1;
    int roundEvents = 200;
    int kills = 0;
    if (argc == 5 && std::string(argv[1]) == "--script") {
        const int game = std::stoi(argv[2]);
        std::cout << ScriptFor(MakeRound(game, static_cast<std::uint32_t>(std::stoul(argv[3])), false,
                                         std::stoi(argv[4]), TableAreas(game)));
        return 0;
    }
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const std::string value = argv[i + 1];
        if (option == "--games") {
            if (!value.empty()) games = ParseIds(value);
        }
        else if (option == "--events") events = std::stol(value);
        else if (option == "--seed") seed = static_cast<std::uint32_t>(std::stoul(value));
        else if (option == "--round") roundEvents = std::stoi(value);
        else if (option == "--kills") kills = std::stoi(value);
        else if (option == "--driver") setup.driver = value;
        else if (option == "--data") setup.dataFolder = value;
        else {
            std::cerr << "unknown option " << option << '\n';
            return 2;
        }
    }
    if (roundEvents < 1 || events < 0) {
        std::cerr << "--round must be at least 1 and --events not negative\n";
        return 2;
    }
    if (kills > 0) return RunKills(setup, seed, kills);
    bool failed = false;
    for (const int game : games) {
        PlayTotals totals;
        const auto report = PlayGame(setup, game, seed, events, roundEvents, totals);
        std::cout << "game " << game << ": " << totals.events << " events in " << totals.rounds << " rounds, "
                  << totals.changes << " changed the table, " << totals.seconds << " s, "
                  << (totals.seconds > 0 ? static_cast<long>(totals.events / totals.seconds) : 0) << " events/s"
                  << (report ? ", FAILED" : ", passed") << std::endl;
        if (report) {
            std::cout << *report;
            failed = true;
        }
    }
    return failed ? 1 : 0;
}
