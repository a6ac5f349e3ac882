/*
 * Runs the driver as a child process joined by two pipes and talks to it in lines. Send writes a
 * command to its standard input, and ReadLine splits its standard output at newlines, giving up
 * after a silence. Dump builds on both: it sends `dump`, then reads two header lines and pile
 * lines until the stock pile, which must come last. Finish sends quit and reaps the child;
 * otherwise the destructor kills it.
 */
#include "driver_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <sstream>
#include <stdexcept>

namespace quillon::play_test {
namespace {

// How long ReadLine waits for any output before it reports nothing.
constexpr int kSilenceLimitMs = 10000;

// Splits on whitespace, so each word is one card: a trailing "*" marks it selected, and
// parentheses mark it face down and are stripped, as "(T3)*" gives name "T3", face down, selected.
std::vector<DumpCard> ParseCards(const std::string& list) {
    std::vector<DumpCard> cards;
    std::istringstream words(list);
    std::string word;
    while (words >> word) {
        DumpCard card;
        card.selected = !word.empty() && word.back() == '*';
        if (card.selected) word.pop_back();
        card.faceUp = word.front() != '(';
        card.name = card.faceUp ? word : word.substr(1, word.size() - 2);
        cards.push_back(card);
    }
    return cards;
}

}  // namespace

// Unknown names get a shared empty list, so callers can take the size of any pile without checking
// it exists.
const std::vector<DumpCard>& TableDump::Pile(const std::string& name) const {
    static const std::vector<DumpCard> kNone;
    const auto found = piles.find(name);
    return found == piles.end() ? kNone : found->second;
}

DriverProcess::DriverProcess(const std::filesystem::path& driver, int seed, const std::vector<std::string>& environment,
                             const std::filesystem::path& errorFile, const std::filesystem::path& workingFolder) {
    int input[2], output[2];
    if (pipe(input) != 0 || pipe(output) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    // Child: the pipes become its standard streams, and all four pipe ends are closed so that
    // closing the parent's write end later gives it end of input.
    if (pid_ == 0) {
        dup2(input[0], STDIN_FILENO);
        dup2(output[1], STDOUT_FILENO);
        const int errors = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (errors >= 0) dup2(errors, STDERR_FILENO);
        for (const int fd : {input[0], input[1], output[0], output[1]}) close(fd);
        for (const std::string& variable : environment) putenv(const_cast<char*>(variable.c_str()));
        // Exit code 126 means the folder change failed and 127 means exec failed, both seen
        // through Finish.
        if (!workingFolder.empty() && chdir(workingFolder.c_str()) != 0) _exit(126);
        const std::string seedText = std::to_string(seed);
        execl(driver.c_str(), driver.c_str(), "--seed", seedText.c_str(), "-", static_cast<char*>(nullptr));
        _exit(127);
    }
    // Parent keeps only the write end of the input pipe and the read end of the output pipe.
    close(input[0]);
    close(output[1]);
    toDriver_ = input[1];
    fromDriver_ = output[0];
}

DriverProcess::~DriverProcess() {
    if (toDriver_ >= 0) close(toDriver_);
    if (fromDriver_ >= 0) close(fromDriver_);
    // Finish sets pid_ to -1, so a child that already quit is not killed.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

void DriverProcess::Send(const std::string& line) {
    const std::string text = line + "\n";
    std::size_t written = 0;
    while (written < text.size()) {
        // Loops over partial writes; a failed write drops the rest of the line without notice.
        const ssize_t n = write(toDriver_, text.data() + written, text.size() - written);
        if (n <= 0) return;
        written += static_cast<std::size_t>(n);
    }
}

std::optional<std::string> DriverProcess::ReadLine() {
    for (;;) {
        const std::size_t end = buffered_.find('\n');
        if (end != std::string::npos) {
            std::string line = buffered_.substr(0, end);
            buffered_.erase(0, end + 1);
            return line;
        }
        pollfd ready{fromDriver_, POLLIN, 0};
        // A timeout, end of output or a read error all give nullopt; any partial line stays
        // buffered.
        if (poll(&ready, 1, kSilenceLimitMs) <= 0) return std::nullopt;
        char chunk[4096];
        const ssize_t n = read(fromDriver_, chunk, sizeof chunk);
        if (n <= 0) return std::nullopt;
        buffered_.append(chunk, static_cast<std::size_t>(n));
    }
}

// The stock is the last pile of every dump.
std::optional<TableDump> DriverProcess::Dump() {
    Send("dump");
    TableDump dump;
    if (auto line = ReadLine()) dump.game = *line;
    else return std::nullopt;
    if (auto line = ReadLine()) dump.status = *line;
    else return std::nullopt;
    for (;;) {
        const std::optional<std::string> line = ReadLine();
        if (!line || !line->starts_with("pile ")) return std::nullopt;
        const std::size_t colon = line->find(':');
        if (colon == std::string::npos) return std::nullopt;
        // The name runs from after "pile " to the colon, as "pile waste: 5H" gives "waste"; any
        // other line ends the dump with nullopt.
        const std::string name = line->substr(5, colon - 5);
        dump.piles[name] = ParseCards(line->substr(colon + 1));
        if (name == "stock") return dump;
    }
}

int DriverProcess::Finish() {
    Send("quit");
    // Closing the command pipe gives the driver end of input even if it ignores quit.
    close(toDriver_);
    toDriver_ = -1;
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace quillon::play_test
