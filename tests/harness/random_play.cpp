/*
 * Drives the solitaire driver with random rounds and judges its output. MakeRound uses an
 * EventMaker, whose Dice aims points at the card and drop-zone areas that TableAreas finds, to
 * build a list of input lines. ScriptFor adds a tick and a dump after each line, and PlayRound
 * runs the driver in a temporary DriverFolder, parses the dumps and checks the process end, the
 * cards, the score panel, the undo of a whole round and the undo folder. A failing round is shrunk
 * by ShrinkRound and turned into a replayable report. PlayGame repeats this over many rounds,
 * alternating undo rounds with free ones.
 */
#include "random_play.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>
#include <tuple>

#include "app/catalogue.h"
#include "app/rule_settings.h"
#include "fakes.h"

namespace quillon::harness {
namespace {

namespace fs = std::filesystem;

constexpr int kCommandNewDeal = 1000;
constexpr int kCommandUndo = 1005;
constexpr int kCommandPause = 1006;
constexpr int kCommandGiveUp = 1007;
constexpr int kCommandRuleSettings = 1114;
constexpr int kCommandViewRules = 1210;
// Generated points are clamped to this page.
constexpr int kPageWidth = 800;
constexpr int kPageHeight = 600;
// A round that undoes all its moves stays in its deal, so it keeps clear of
// the menu bar, where a click or a drag may choose a new deal.
constexpr int kBelowMenuBar = 32;
// Every run starts its scripted clock here, so that a round replays exactly.
constexpr long kStartTime = 1'700'000'000;

// Seeded choices; the modulo keeps a round the same with any standard library.
class Dice {
public:
    // Points lie at `top` or below it.
    Dice(std::uint32_t seed, const std::vector<Area>& areas, int top) : engine_(seed), areas_(areas), top_(top) {}
    // n must be positive. The raw engine value is taken modulo n, so Below(6) gives 0 to 5.
    int Below(int n) { return static_cast<int>(engine_() % static_cast<std::uint32_t>(n)); }
    bool OneIn(int n) { return Below(n) == 0; }
    // Gives low up to high - 1; when high is not above low, the result is low alone.
    int Between(int low, int high) { return low + Below(std::max(high - low, 1)); }

    // Four points in five on a card or pile, often further down its fan;
    // the rest anywhere.
    std::string Point(bool faceUp = false) {
        constexpr int kFanStep = 15;
        int x = Below(kPageWidth);
        int y = Below(kPageHeight);
        // One point in five, or every point when no areas are known, stays uniform over the page.
        if (!areas_.empty() && !OneIn(5)) {
            const Area* area = &areas_[static_cast<std::size_t>(Below(static_cast<int>(areas_.size())))];
            // Drag starts want a face-up target; after eight misses the last area drawn is used
            // anyway.
            for (int tries = 0; faceUp && !area->faceUp && tries < 8; ++tries) {
                area = &areas_[static_cast<std::size_t>(Below(static_cast<int>(areas_.size())))];
            }
            x = std::clamp(Between(area->left, area->right), 0, kPageWidth - 1);
            // Half the time the point moves 0 to 9 fan steps, up to 135 pixels, further down to
            // reach cards lower in a fanned pile.
            y = Between(area->top, area->bottom) + (OneIn(2) ? kFanStep * Below(10) : 0);
            y = std::clamp(y, 0, kPageHeight - 1);
        }
        // Only y is raised to top_, so in undo rounds every point lies at row 32 or lower, clear
        // of the menu bar.
        return std::to_string(x) + " " + std::to_string(std::max(y, top_));
    }

private:
    std::mt19937 engine_;
    // Held by reference, so the areas vector must outlive this Dice.
    const std::vector<Area>& areas_;
    int top_;
};

// Keys a player might press at the table: none leaves the game.
constexpr const char* kTableKeys[] = {"ENTER", "SPACE", "TAB",  "BACKSPACE", "UP", "DOWN", "LEFT", "RIGHT",
                                      "HOME",  "END",   "PGUP", "PGDN",      "A",  "G",    "U",    "N",
                                      "P",     "Z",     "1",    "F1",        "F2", "F3",   "F5",   "DELETE"};

std::string Command(int id) { return "command " + std::to_string(id); }

class EventMaker {
public:
    // Undo rounds keep their points below the menu bar.
    EventMaker(int gameId, std::uint32_t seed, bool undoAll, const std::vector<Area>& areas)
        : gameId_(gameId), dice_(seed, areas, undoAll ? kBelowMenuBar : 0), undoAll_(undoAll) {}

    std::string Next() {
        // A deal given up is soon followed by the next one.
        if (dealAgainIn_ > 0 && --dealAgainIn_ == 0) return Command(kCommandNewDeal);
        // Weights out of 100; the last group only in rounds that may leave the deal.
        const int roll = dice_.Below(undoAll_ ? 92 : 100);
        // The bands give click 22, double-click 12, drag 28, press 6, key 6, undo 8, pause 4, rule
        // window 3 and advance 3, 92 in all. Undo rounds never roll 92 or more, so they never
        // deal, give up, press Alt or leave the table.
        if (roll < 22) return "click " + dice_.Point();
        if (roll < 34) return "dblclick " + dice_.Point();
        if (roll < 62) return Drag();
        if (roll < 68) return Press();
        if (roll < 74) return "key " + std::string(kTableKeys[dice_.Below(std::size(kTableKeys))]);
        if (roll < 82) return Command(kCommandUndo);
        if (roll < 86) return Pause();
        if (roll < 89) return RuleWindow();
        if (roll < 92) return "advance " + std::to_string(1 + dice_.Below(90));
        if (roll < 96) return Command(kCommandNewDeal);
        if (roll < 97) {
            // The new deal comes 1 to 4 events later and takes the place of that event's roll.
            dealAgainIn_ = 1 + dice_.Below(4);
            return Command(kCommandGiveUp);
        }
        // Alt with a letter from A to Z.
        if (roll < 99) return "alt " + std::string(1, static_cast<char>('A' + dice_.Below(26)));
        // To the title screen and back into the game.
        return std::string(dice_.OneIn(2) ? "key ESC" : "key F12") + "\nstart " + std::to_string(gameId_);
    }

    // An undo round ends with the clock running, or its undos would be refused.
    std::vector<std::string> Resume() const {
        // paused_ is true only after an odd number of lone pause toggles since the last rules
        // page, so one more pause starts the clock again.
        if (paused_) return {Command(kCommandPause)};
        return {};
    }

private:
    std::string Drag() {
        // Starts preferably on a face-up card and ends anywhere; half the drags get a third number
        // from 1 to 12.
        std::string drag = "drag " + dice_.Point(true) + " " + dice_.Point();
        if (dice_.OneIn(2)) drag += " " + std::to_string(1 + dice_.Below(12));
        return drag;
    }

    // Press, moves and (mostly) a release, as a hand makes them.
    std::string Press() {
        std::string lines = "down " + dice_.Point();
        // Adds zero to three moves; one press in four has no release.
        for (int moves = dice_.Below(4); moves > 0; --moves) lines += "\nmove " + dice_.Point();
        if (!dice_.OneIn(4)) lines += "\nup " + dice_.Point();
        return lines;
    }

    // Mostly a short pause with input that must be refused meanwhile;
    // sometimes a pause or resume alone.
    std::string Pause() {
        if (dice_.OneIn(4)) {
            // A lone toggle flips paused_; the paired form below toggles twice and leaves paused_
            // as it was.
            paused_ = !paused_;
            return Command(kCommandPause);
        }
        std::string lines = Command(kCommandPause);
        for (int inputs = dice_.Below(3); inputs > 0; --inputs) {
            // Adds zero to two inputs between the two toggles, each either a drag or a click.
            lines += "\n" + (dice_.OneIn(2) ? Drag() : "click " + dice_.Point());
        }
        return lines + "\n" + Command(kCommandPause);
    }

    // The rule windows are answered at once: the settings are cancelled
    // (the deal stays) and the rules page is closed; the page resumes the
    // clock.
    std::string RuleWindow() {
        // Cancelling the settings leaves paused_ unchanged.
        if (dice_.OneIn(2)) return Command(kCommandRuleSettings) + "\nkey ESC";
        paused_ = false;
        return Command(kCommandViewRules) + "\nkey ESC";
    }

    int gameId_;
    Dice dice_;
    bool undoAll_;
    bool paused_ = false;
    // Events left before the forced new deal; 0 means none is pending.
    int dealAgainIn_ = 0;
};

// Undos enough for every move of the round: an input makes at most two
// snapshots (a double-click's first click may move too).
int UndoTail(const Round& round) { return 2 * static_cast<int>(round.events.size()) + 4; }

// Counts one dump after the start, one after each event, and in undo rounds one more after the
// undo tail. For example, 31 events in an undo round give 33.
int ExpectedDumps(const Round& round) { return 1 + static_cast<int>(round.events.size()) + (round.undoAll ? 1 : 0); }

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    // Splits on whitespace, so a blank line gives no words.
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Accepts only text that stoi reads in full: "12" gives 12, while "12x" and "" give nothing. An
// out-of-range number throws, is caught and also gives nothing.
std::optional<int> ToInt(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::size_t used = 0;
    try {
        const int value = std::stoi(text, &used);
        if (used != text.size()) return std::nullopt;
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Reads a status line such as "score 10 elapsed 5 paused 0 finished 0 panel Score|42". The words
// before " panel " pair into names and values; the rest splits at the first '|' into label "Score"
// and value "42".
bool ParseStatus(const std::string& line, TableState& state) {
    const std::size_t panel = line.find(" panel ");
    if (panel == std::string::npos) return false;
    const std::string shown = line.substr(panel + 7);
    const std::size_t bar = shown.find('|');
    if (bar == std::string::npos) return false;
    state.panelLabel = shown.substr(0, bar);
    state.panelValue = shown.substr(bar + 1);
    const std::vector<std::string> words = Words(line.substr(0, panel));
    std::map<std::string, int> fields;
    // Pairs are taken two by two; a trailing odd word is ignored, and a repeated name keeps its
    // last value.
    for (std::size_t i = 0; i + 1 < words.size(); i += 2) {
        const auto value = ToInt(words[i + 1]);
        // Any value that is not an integer rejects the line. All four names must be present, and
        // other names are allowed.
        if (!value) return false;
        fields[words[i]] = *value;
    }
    for (const char* name : {"score", "elapsed", "paused", "finished"}) {
        if (!fields.contains(name)) return false;
    }
    state.score = fields["score"];
    state.elapsed = fields["elapsed"];
    state.paused = fields["paused"] != 0;
    state.finished = fields["finished"] != 0;
    return true;
}

// The card codes of a dump without face and selection marks, sorted.
std::vector<std::string> Pack(const TableState& state) {
    std::vector<std::string> cards;
    for (const auto& [name, pile] : state.piles) {
        for (const std::string& code : pile) {
            std::string bare;
            for (char ch : code) {
                if (ch != '(' && ch != ')' && ch != '*') bare += ch;
            }
            cards.push_back(bare);
        }
    }
    // Sorted so that two packs compare equal whatever piles their cards lie in, and so that
    // set_difference can work on them.
    std::sort(cards.begin(), cards.end());
    return cards;
}

std::string Join(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
}

// A pack as dealt has every card the same number of times (one per deck).
std::optional<std::string> UnevenPack(const std::vector<std::string>& pack) {
    std::map<std::string, int> counts;
    for (const std::string& card : pack) ++counts[card];
    // An empty table has no pack to compare.
    if (counts.empty()) return "no cards at all";
    // decks is the count of the first card in sort order. With two decks every card must count 2,
    // and a card counted 3 is reported.
    const int decks = counts.begin()->second;
    for (const auto& [card, count] : counts) {
        if (count != decks) {
            return card + " lies " + std::to_string(count) + " times, other cards " + std::to_string(decks);
        }
    }
    return std::nullopt;
}

// A selected card is a mark of the pointer, not part of the position.
TableState WithoutSelection(TableState state) {
    for (auto& [name, pile] : state.piles) {
        for (std::string& code : pile) std::erase(code, '*');
    }
    return state;
}

// Lines of the two tables that differ, for a report.
std::string PileDifference(const TableState& expected, const TableState& seen) {
    std::string text;
    auto names = [](const TableState& s) {
        std::vector<std::string> list;
        for (const auto& [name, pile] : s.piles) list.push_back(name);
        return list;
    };
    // Lists the names of the expected table first, then any that only the seen table has; a pile
    // missing on one side shows as (none).
    std::vector<std::string> all = names(expected);
    for (const std::string& name : names(seen)) {
        if (std::find(all.begin(), all.end(), name) == all.end()) all.push_back(name);
    }
    for (const std::string& name : all) {
        const auto a = expected.piles.find(name);
        const auto b = seen.piles.find(name);
        const std::string want = a == expected.piles.end() ? "(none)" : Join(a->second);
        const std::string got = b == seen.piles.end() ? "(none)" : Join(b->second);
        if (want != got) text += "\n  " + name + ": expected [" + want + "] saw [" + got + "]";
    }
    return text;
}

class DumpChecker {
public:
    explicit DumpChecker(const Round& round) : round_(round) {}

    std::optional<Failure> Check(const std::vector<TableState>& dumps) {
        // Fewer dumps are allowed here; only an excess is refused.
        if (static_cast<int>(dumps.size()) > ExpectedDumps(round_)) {
            return Failure{"driver", "more dumps than the script asked for", -1};
        }
        // Dump i follows event i - 1; dump 0 is the position right after the start, so its event
        // is -1.
        for (std::size_t i = 0; i < dumps.size(); ++i) {
            const int event = static_cast<int>(i) - 1;
            // Title-screen dumps carry no table to check.
            if (dumps[i].title) continue;
            if (auto failure = CheckCards(dumps[i], event)) return failure;
            if (auto failure = CheckPanel(dumps[i], event)) return failure;
        }
        return CheckUndoAll(dumps);
    }

private:
    std::optional<Failure> CheckCards(const TableState& state, int event) {
        const std::vector<std::string> pack = Pack(state);
        // The first dump of each game id sets the reference pack, which must hold every card
        // equally often. Every later dump of that game must match it exactly.
        const auto [reference, first] = packs_.try_emplace(state.gameId, pack);
        if (first) {
            if (auto uneven = UnevenPack(pack)) return Failure{"cards", "the deal: " + *uneven, event};
            return std::nullopt;
        }
        if (pack == reference->second) return std::nullopt;
        std::vector<std::string> missing, extra;
        // Both vectors are sorted, so these give multiset differences: reference [AS AS KH]
        // against pack [AS KH KH] gives missing [AS] and extra [KH].
        std::set_difference(reference->second.begin(), reference->second.end(), pack.begin(), pack.end(),
                            std::back_inserter(missing));
        std::set_difference(pack.begin(), pack.end(), reference->second.begin(), reference->second.end(),
                            std::back_inserter(extra));
        return Failure{"cards", "missing [" + Join(missing) + "] extra [" + Join(extra) + "]", event};
    }

    // The panel shows the state: paused, the final score of a finished deal
    // (which never changes afterwards), or the running score, which is one
    // function of the score and the clock, rising with the score.
    std::optional<Failure> CheckPanel(const TableState& state, int event) {
        // Every panel failure carries the whole status, so it can be read without the dump.
        auto fail = [&](const std::string& why) {
            return Failure{"panel",
                           why + ": panel '" + state.panelLabel + "|" + state.panelValue + "' with score " +
                               std::to_string(state.score) + " elapsed " + std::to_string(state.elapsed) +
                               (state.paused ? " paused" : "") + (state.finished ? " finished" : ""),
                           event};
        };
        const std::optional<int> number = ToInt(state.panelValue);
        // A deal given up while paused keeps its final score for the resume.
        if (state.paused && (!state.finished || state.panelValue == "Paused")) {
            if (state.panelValue != "Paused") return fail("a paused deal shows no pause");
            return std::nullopt;
        }
        if (state.finished) {
            if (state.panelLabel != "Final Score" || !number) return fail("a finished deal shows no final score");
            // A finished deal's table never changes: other cards are another
            // deal (one dealt blocked ends at once).
            const bool sameDeal = lastFinal_ && lastFinal_->gameId == state.gameId && lastFinal_->piles == state.piles;
            if (sameDeal && lastFinal_->score != *number) {
                return fail("the final score changed from " + std::to_string(lastFinal_->score));
            }
            // Stored whether or not it matched, so the next finished dump compares against this
            // one.
            lastFinal_ = FinishedDeal{state.gameId, *number, state.piles};
            return std::nullopt;
        }
        lastFinal_.reset();
        // While dealing, the panel may show no number.
        if (state.panelLabel == "Dealing") return std::nullopt;
        if (state.panelLabel != "Score" || !number) return fail("a running deal shows no score");
        // Panels are compared among dumps of the same game at the same elapsed time, where only
        // the score differs. For example, score 10 showing 50 and then score 12 showing 48 fails,
        // as does score 10 showing anything but 50.
        const auto key = std::make_pair(state.gameId, state.elapsed);
        auto& seen = shown_[key];
        for (const auto& [score, panel] : seen) {
            if ((score == state.score && panel != *number) || (score < state.score && panel > *number) ||
                (score > state.score && panel < *number)) {
                return fail("score " + std::to_string(score) + " showed " + std::to_string(panel) +
                            " at the same time");
            }
        }
        // Recorded after the check, so each pair is compared only with earlier dumps.
        seen.emplace(state.score, *number);
        return std::nullopt;
    }

    // Only a round that stayed in one deal, never finished and ends with the
    // clock running can be undone to its start.
    std::optional<Failure> CheckUndoAll(const std::vector<TableState>& dumps) const {
        // Needs the full count of dumps, so a driver that stopped early is not judged here.
        if (!round_.undoAll || static_cast<int>(dumps.size()) != ExpectedDumps(round_)) return std::nullopt;
        for (const TableState& d : dumps) {
            if (d.title || d.finished || d.gameId != dumps.front().gameId) return std::nullopt;
        }
        // The dump before the undo tail is the state after the last event, Resume included; a
        // paused clock there means the undos would be refused.
        if (dumps[dumps.size() - 2].paused) return std::nullopt;
        const TableState first = WithoutSelection(dumps.front());
        const TableState last = WithoutSelection(dumps.back());
        if (last.piles == first.piles) return std::nullopt;
        return Failure{"undo", "undoing every move did not bring the deal's first position back:" +
                                   PileDifference(first, last),
                       -1};
    }

    const Round& round_;
    // A new deal of the same game keeps the same pack, so one reference per game id serves all its
    // deals.
    std::map<int, std::vector<std::string>> packs_;
    struct FinishedDeal {
        int gameId;
        int score;
        std::map<std::string, std::vector<std::string>> piles;
    };
    std::optional<FinishedDeal> lastFinal_;
    // Keyed by (game id, elapsed) and mapping score to panel number; a multimap because one score
    // may be seen many times.
    std::map<std::pair<int, int>, std::multimap<int, int>> shown_;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Tail(const std::string& text, std::size_t length) {
    // Keeps the last length characters, marked by a leading "...".
    return text.size() <= length ? text : "..." + text.substr(text.size() - length);
}

bool HasSanitizerReport(const std::string& errors) {
    for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                             "SUMMARY: UndefinedBehaviorSanitizer"}) {
        if (errors.find(mark) != std::string::npos) return true;
    }
    return false;
}

struct ProcessEnd {
    bool timedOut = false;
    int status = 0;
};

ProcessEnd RunDriver(const DriverSetup& setup, const Round& round, const DriverFolder& folder) {
    const fs::path script = folder.Path() / "script.txt";
    // Each run writes a fresh script into its own folder.
    std::ofstream(script) << ScriptFor(round);
    // --seed fixes the driver's random choices and --time the start of its scripted clock;
    // ReplayCommand passes the same two values.
    const int pid = SpawnDriver(setup, folder,
                                {"--seed", std::to_string(round.seed), "--time", std::to_string(kStartTime),
                                 script.string()},
                                folder.Path() / "out.txt");
    ProcessEnd end;
    // Killed once the setup's timeout passes, in which case end.status holds the status of the
    // killed process.
    end.timedOut =
        WaitOrKill(pid, std::chrono::steady_clock::now() + std::chrono::seconds(setup.timeoutSeconds), end.status);
    return end;
}

// A script line the driver could not read is a fault of the random player;
// a command skipped while a window of the game is open is not.
std::optional<std::string> BadScriptLine(const std::string& errors) {
    std::istringstream in(errors);
    for (std::string line; std::getline(in, line);) {
        // Lines starting with "script line" are the driver's complaints about the script; those
        // about an open dialog or end screen are expected and skipped.
        if (line.starts_with("script line") && line.find("not while a dialog or an end screen is open") == std::string::npos) return line;
    }
    return std::nullopt;
}

std::optional<Failure> ProcessFailure(const ProcessEnd& end, const std::string& errors, int event) {
    // The order matters. A hang is named before the SIGKILL it caused, a sanitizer report before
    // the failing exit it brings, and script complaints only when the driver ended well.
    if (end.timedOut) return Failure{"hang", "the driver did not end in time", event};
    if (HasSanitizerReport(errors)) return Failure{"sanitizer", Tail(errors, 4000), event};
    if (WIFSIGNALED(end.status)) {
        return Failure{"crash", "signal " + std::to_string(WTERMSIG(end.status)) + "\n" + Tail(errors, 2000), event};
    }
    if (WEXITSTATUS(end.status) != 0) {
        return Failure{"crash", "exit code " + std::to_string(WEXITSTATUS(end.status)) + "\n" + Tail(errors, 2000),
                       event};
    }
    if (const auto bad = BadScriptLine(errors)) return Failure{"script", *bad, event};
    return std::nullopt;
}

// The program removes its undo folder when it ends.
std::optional<Failure> LeftoverFailure(const fs::path& runtime) {
    for (const auto& entry : fs::directory_iterator(runtime)) {
        if (entry.path().filename().string().starts_with("quillon-solitaire")) {
            return Failure{"leftover", "the undo folder " + entry.path().filename().string() + " was left behind",
                           -1};
        }
    }
    return std::nullopt;
}

Round WithEvents(const Round& round, std::vector<std::string> events) {
    Round copy = round;
    copy.events = std::move(events);
    return copy;
}

}  // namespace

DriverFolder::DriverFolder() {
    // mkdtemp replaces the six X's in place with a unique name and creates the folder.
    std::string pattern = (fs::temp_directory_path() / "quillon-play-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    path_ = pattern;
    fs::create_directories(path_ / "config");
    fs::create_directories(path_ / "runtime");
    // The runtime folder is made owner-only, replacing whatever the umask gave.
    fs::permissions(path_ / "runtime", fs::perms::owner_all, fs::perm_options::replace);
}

DriverFolder::~DriverFolder() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing when removal fails.
    fs::remove_all(path_, ignored);
}

int SpawnDriver(const DriverSetup& setup, const DriverFolder& folder, const std::vector<std::string>& arguments,
                const fs::path& output) {
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork");
    // The parent returns the child's pid; everything below runs in the child.
    if (pid != 0) return pid;
    const fs::path& path = folder.Path();
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // stdout is truncated for each run, but stderr is appended, so runs sharing a folder collect
    // their errors in one err.txt.
    const int err = open((path / "err.txt").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    // 126 marks a child that could not open its files or enter the folder; 127 below marks a
    // failed execv.
    if (out < 0 || err < 0 || chdir(path.c_str()) != 0) _exit(126);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    // The settings, runtime and home folders all point inside this folder, and SDL's dummy video
    // driver lets the driver run without a display.
    setenv("QUILLON_DATA", setup.dataFolder.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (path / "config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (path / "runtime").c_str(), 1);
    setenv("HOME", path.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::vector<char*> argv{const_cast<char*>(setup.driver.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // execv returns only on failure; _exit then leaves without running the parent's exit handlers
    // or flushing its copied stdio buffers.
    execv(setup.driver.c_str(), argv.data());
    _exit(127);
}

bool WaitOrKill(int pid, std::chrono::steady_clock::time_point deadline, int& status) {
    // Polls every 200 microseconds. Returns true only when the deadline passed and the process was
    // killed and reaped, and false when it ended by itself.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return true;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

std::vector<Area> TableAreas(int gameId) {
    // A throwaway folder and store, so nothing from other runs is read.
    DriverFolder folder;
    std::ostringstream log;
    const std::unique_ptr<platform::Store> store = platform::Store::Open(folder.Path() / "registry.sqlite", log);
    test::RecordingCanvas canvas;
    test::FakeServices services;
    std::vector<Area> areas;
    // With no store, or no such game, the list stays empty and Dice picks its points uniformly
    // over the page.
    if (!store) return areas;
    StoreRuleSettings settings(*store);
    const std::unique_ptr<SolitaireGame> game = app::CreateGame(gameId, canvas, services, settings);
    if (!game) return areas;
    // Deal 0 is drawn in full, so the recorded canvas lines show where the cards lie.
    game->NewGame(0);
    game->Redraw(true);
    // Every card drawn, face or back ("card X,Y CODE", "back X,Y N"), and
    // every drop zone.
    for (const std::string_view prefix : {"card ", "back "}) {
        for (const std::string& line : canvas.Lines(prefix)) {
            int x = 0, y = 0;
            // Lines that do not start with two comma-separated integers are skipped. A card at
            // 100,50 covers 100,50 to 100 + kCardWidth, 50 + kCardHeight.
            if (std::sscanf(line.c_str() + prefix.size(), "%d,%d", &x, &y) == 2) {
                areas.push_back({x, y, x + kCardWidth, y + kCardHeight, prefix == "card "});
            }
        }
    }
    for (const DropZone& zone : game->Hotspots().Zones()) {
        // Drop zones count as not face up, so drag starts aimed at face-up cards pick them only
        // after eight misses.
        areas.push_back({zone.rect.left, zone.rect.top, zone.rect.right, zone.rect.bottom, false});
    }
    game->CancelDrag();
    // One entry per place: a pile drawn many times would count many times.
    std::sort(areas.begin(), areas.end(), [](const Area& a, const Area& b) {
        return std::tie(a.left, a.top, a.right, a.bottom, a.faceUp) <
               std::tie(b.left, b.top, b.right, b.bottom, b.faceUp);
    });
    // unique drops neighbours equal in all five fields, so sorting first leaves one entry per
    // place.
    areas.erase(std::unique(areas.begin(), areas.end(),
                            [](const Area& a, const Area& b) {
                                return std::tie(a.left, a.top, a.right, a.bottom, a.faceUp) ==
                                       std::tie(b.left, b.top, b.right, b.bottom, b.faceUp);
                            }),
                areas.end());
    return areas;
}

Round MakeRound(int gameId, std::uint32_t seed, bool undoAll, int eventCount, const std::vector<Area>& areas) {
    Round round{gameId, seed, undoAll, {}};
    EventMaker maker(gameId, seed, undoAll, areas);
    for (int i = 0; i < eventCount; ++i) round.events.push_back(maker.Next());
    // Resume lines come after the counted events, so a round of 30 may hold 31 events;
    // ExpectedDumps counts them all.
    if (undoAll) {
        for (std::string& resume : maker.Resume()) round.events.push_back(std::move(resume));
    }
    return round;
}

std::string ScriptFor(const Round& round) {
    // The Tester player, the game start, a tick and a dump before any event produce dump 0.
    std::string script = "player Tester\nstart " + std::to_string(round.gameId) + "\ntick\ndump\n";
    for (const std::string& event : round.events) script += event + "\ntick\ndump\n";
    if (round.undoAll) {
        // For 30 events this is 64 undo commands, followed by a single tick and dump that
        // CheckUndoAll compares with dump 0.
        for (int i = UndoTail(round); i > 0; --i) script += Command(kCommandUndo) + "\n";
        script += "tick\ndump\n";
    }
    return script;
}

std::string ReplayCommand(const Round& round) {
    // The trailing '-' has the driver read its script from standard input, which the here-document
    // in DescribeFailure supplies.
    return "build/solitaire-driver --seed " + std::to_string(round.seed) + " --time " + std::to_string(kStartTime) +
           " -";
}

std::optional<std::vector<TableState>> ParseDumps(const std::string& output, std::string& error) {
    std::vector<TableState> dumps;
    std::istringstream in(output);
    // Set after a game line: the next line must be that dump's status line.
    bool wantStatus = false;
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        const std::vector<std::string> words = Words(line);
        if (wantStatus) {
            if (!ParseStatus(line, dumps.back())) {
                error = "line " + std::to_string(lineNumber) + ": not a score line: " + line;
                return std::nullopt;
            }
            wantStatus = false;
        } else if (line == "title") {
            // A title dump has no status line and takes no piles.
            dumps.emplace_back().title = true;
        } else if (words.size() >= 2 && words[0] == "game" && ToInt(words[1])) {
            dumps.emplace_back().gameId = *ToInt(words[1]);
            wantStatus = true;
        } else if (!words.empty() && words[0] == "pile" && words.size() >= 2 && words[1].ends_with(':') &&
                   !dumps.empty() && !dumps.back().title) {
            const std::string name = words[1].substr(0, words[1].size() - 1);
            auto& pile = dumps.back().piles[name];
            // A pile name that already has cards in this dump is rejected.
            if (!pile.empty()) {
                error = "line " + std::to_string(lineNumber) + ": pile " + name + " twice";
                return std::nullopt;
            }
            pile.assign(words.begin() + 2, words.end());
        } else {
            error = "line " + std::to_string(lineNumber) + ": unexpected: " + line;
            return std::nullopt;
        }
    }
    // A game line with no status line after it means the output stopped in the middle of a dump.
    if (wantStatus) {
        error = "the output ends inside a dump";
        return std::nullopt;
    }
    return dumps;
}

std::optional<Failure> CheckDumps(const Round& round, const std::vector<TableState>& dumps) {
    return DumpChecker(round).Check(dumps);
}

RunResult PlayRound(const DriverSetup& setup, const Round& round) {
    DriverFolder folder;
    const ProcessEnd end = RunDriver(setup, round, folder);
    const std::string output = ReadFile(folder.Path() / "out.txt");
    const std::string errors = ReadFile(folder.Path() / "err.txt");
    RunResult result;
    std::string error;
    const auto dumps = ParseDumps(output, error);
    if (dumps) {
        result.dumps = static_cast<int>(dumps->size());
        // Counts the dumps whose piles differ from the one before, a measure of how much the round
        // moved cards.
        for (std::size_t i = 1; i < dumps->size(); ++i) {
            if ((*dumps)[i].piles != (*dumps)[i - 1].piles) ++result.changes;
        }
    }
    // Dump i follows event i - 1, so the last dump's event is dumps - 2; with no dumps this is
    // negative and names no event.
    const int lastEvent = result.dumps - 2;
    // Process failures are checked before a parse failure, so a crash that cut the output short is
    // reported as a crash.
    if ((result.failure = ProcessFailure(end, errors, lastEvent))) return result;
    if (!dumps) {
        result.failure = Failure{"dump", error, lastEvent};
        return result;
    }
    if ((result.failure = CheckDumps(round, *dumps))) return result;
    // Checked last; nullopt here means the round passed.
    result.failure = LeftoverFailure(folder.Path() / "runtime");
    return result;
}

Round ShrinkRound(const DriverSetup& setup, const Round& failing, const std::string& kind) {
    // A candidate counts only when it fails with the same kind, so shrinking cannot drift to a
    // different fault.
    auto stillFails = [&](const Round& candidate) {
        const RunResult result = PlayRound(setup, candidate);
        return result.failure && result.failure->kind == kind;
    };
    Round best = failing;
    // What follows the failure first: most rounds fail well before their end.
    const RunResult first = PlayRound(setup, best);
    // Drops every event after the failing one. A fault at event 11 of 30 keeps events 0 to 11 if
    // that shorter round still fails.
    if (first.failure && first.failure->event >= 0 &&
        first.failure->event + 1 < static_cast<int>(best.events.size())) {
        Round cut = WithEvents(best, {best.events.begin(), best.events.begin() + first.failure->event + 1});
        if (stillFails(cut)) best = cut;
    }
    // Then ever smaller runs of events, as long as one can go.
    for (std::size_t chunk = std::max<std::size_t>(best.events.size() / 2, 1); chunk >= 1; chunk /= 2) {
        std::size_t at = 0;
        while (at < best.events.size()) {
            std::vector<std::string> events = best.events;
            events.erase(events.begin() + static_cast<std::ptrdiff_t>(at),
                         events.begin() + static_cast<std::ptrdiff_t>(std::min(at + chunk, events.size())));
            const Round candidate = WithEvents(best, std::move(events));
            // After a removal, at stays where it is, because the following events have moved into
            // its place.
            if (stillFails(candidate)) {
                best = candidate;
            } else {
                at += chunk;
            }
        }
        if (chunk == 1) break;
    }
    return best;
}

std::string DescribeFailure(const Round& round, const Failure& failure) {
    std::ostringstream text;
    text << "random play failed: game " << round.gameId << ", seed " << round.seed
         << (round.undoAll ? ", undo round" : "") << ", " << failure.kind;
    // event counts from zero, so the report adds 1.
    if (failure.event >= 0) text << " after event " << failure.event + 1 << " of " << round.events.size();
    // The script is printed whole, so the command and the here-document replay the round without
    // this harness.
    text << "\n" << failure.message << "\nreplay with:\n  " << ReplayCommand(round) << " <<'EOF'\n"
         << ScriptFor(round) << "EOF\n";
    return text.str();
}

std::vector<int> BuiltGameIds() {
    std::vector<int> ids;
    for (const app::CatalogueEntry& entry : app::GameCatalogue()) {
        // Games not built are left out, and the order follows the catalogue.
        if (entry.built) ids.push_back(entry.id);
    }
    return ids;
}

std::optional<std::string> PlayGame(const DriverSetup& setup, int gameId, std::uint32_t seed, long events,
                                    int roundEvents, PlayTotals& totals) {
    const auto start = std::chrono::steady_clock::now();
    // Each round has a seed of its own, so that its report replays alone.
    std::mt19937 roundSeeds(seed * 7919u + static_cast<std::uint32_t>(gameId));
    // Computed once per game and shared by all its rounds; each Dice holds a reference to it.
    const std::vector<Area> areas = TableAreas(gameId);
    std::optional<std::string> report;
    // roundEvents must be positive for played to advance. Play stops at the first failure; 100
    // events in rounds of 30 play rounds of 30, 30, 30 and 10.
    for (long played = 0; played < events && !report; played += roundEvents) {
        const int count = static_cast<int>(std::min<long>(roundEvents, events - played));
        const Round round =
            MakeRound(gameId, static_cast<std::uint32_t>(roundSeeds()), totals.rounds % 2 == 0, count, areas);
        const RunResult result = PlayRound(setup, round);
        ++totals.rounds;
        totals.events += count;
        totals.changes += result.changes;
        if (result.failure) {
            const Round shortest = ShrinkRound(setup, round, result.failure->kind);
            // The shortest round is played again for its own message; if it now passes, the
            // original failure is reported instead.
            const RunResult again = PlayRound(setup, shortest);
            report = DescribeFailure(shortest, again.failure ? *again.failure : *result.failure);
        }
    }
    totals.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return report;
}

}  // namespace quillon::harness
