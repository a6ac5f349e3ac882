// The test driver run as a child process that a test talks to line by line:
// commands go to its standard input, `dump` answers are read back from its
// standard output, so a test can decide each move from the table it sees.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace quillon::play_test {

struct DumpCard {
    std::string name;  // rank and suit, as "T3"
    bool faceUp = true;
    bool selected = false;  // picked out by the player (a trailing "*")
    friend bool operator==(const DumpCard&, const DumpCard&) = default;
    friend std::ostream& operator<<(std::ostream& out, const DumpCard& card) {
        return out << (card.faceUp ? card.name : "(" + card.name + ")") << (card.selected ? "*" : "");
    }
};

// One `dump` answer: the header lines and every pile by name.
struct TableDump {
    std::string game;    // "game 31 Klondike"
    std::string status;  // "score ... undo N"
    std::map<std::string, std::vector<DumpCard>> piles;

    bool Won() const { return status.find(" won 1") != std::string::npos; }
    bool Finished() const { return status.find(" finished 1 ") != std::string::npos; }
    const std::vector<DumpCard>& Pile(const std::string& name) const;
};

class DriverProcess {
public:
    // Starts `driver --seed seed -` with the given environment variables
    // added, in `workingFolder` when one is given; its standard error goes to
    // `errorFile`.
    DriverProcess(const std::filesystem::path& driver, int seed, const std::vector<std::string>& environment,
                  const std::filesystem::path& errorFile, const std::filesystem::path& workingFolder = {});
    ~DriverProcess();
    DriverProcess(const DriverProcess&) = delete;
    DriverProcess& operator=(const DriverProcess&) = delete;

    void Send(const std::string& line);
    // Sends `dump` and reads its answer up to the stock line; nullopt when the
    // driver ends or stays silent for ten seconds.
    std::optional<TableDump> Dump();
    // Sends quit and waits; the exit code, -1 when it did not end normally.
    int Finish();

private:
    std::optional<std::string> ReadLine();

    pid_t pid_ = -1;
    int toDriver_ = -1;
    int fromDriver_ = -1;
    std::string buffered_;
};

}  // namespace quillon::play_test
