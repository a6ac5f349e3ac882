/*
 * Reads a driver script line by line and turns it into program input. LineParser checks one line
 * against a fixed grammar and yields either a ScriptCommand or an error text. ScriptSource, the
 * queue's MessageSource, runs one effective line per WaitInput call. Mouse and key lines become
 * posted messages, and the source remembers the pointer position and left-button state. Tick and
 * advance only move the scripted clock. The remaining commands are kept under a serial and
 * announced with WM_APP_SCRIPT, for the program to claim with TakeAction. End of input posts quit
 * with code 0.
 */
#include "platform/script.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>

#include "platform/keymap.h"
#include "platform/text.h"

namespace quillon::platform {
namespace {

// Upper bounds the parser accepts for tick counts, drag steps and advance seconds; kGameCount
// bounds start ids.
constexpr int kMaxTickRounds = 1'000'000;
constexpr int kMaxDragSteps = 10'000;
constexpr double kMaxAdvanceSeconds = 1e7;
constexpr int kDefaultDragSteps = 10;
constexpr int kGameCount = 60;

struct Word {
    std::string_view text;
    // The word's offset in the line, so RestOfLine can slice the original text with its spacing.
    std::size_t begin;
};

// Carriage return counts as space, so lines of CRLF files parse like LF ones.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Splits the line into words; a word starting with '#' ends the line.
std::vector<Word> SplitWords(std::string_view line) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSpace(line[i])) ++i;
        // '#' starts a comment only at the start of a word; a#b is one word.
        if (i == line.size() || line[i] == '#') break;
        const std::size_t begin = i;
        while (i < line.size() && !IsSpace(line[i])) ++i;
        words.push_back({line.substr(begin, i - begin), begin});
    }
    return words;
}

std::optional<int> ParseInt(std::string_view text, int low, int high) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: 12x, +5, leading spaces and values beyond int are all
    // rejected.
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
    return value;
}

std::optional<double> ParseSeconds(std::string_view text) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // isfinite also rejects NaN, which would pass both range comparisons.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0 ||
        value > kMaxAdvanceSeconds) {
        return std::nullopt;
    }
    return value;
}

class LineParser {
public:
    LineParser(std::string_view line, int lineNumber) : line_(line), words_(SplitWords(line)) {
        command_.line = lineNumber;
    }

    ParsedLine Parse() {
        // Blank and comment-only lines give neither a command nor an error, so the source skips
        // them silently.
        if (words_.empty()) return {};
        const std::string_view name = words_[0].text;
        if (name == "player") return PlayerName();
        if (name == "screenshot") return RestOfLine(ScriptOp::Screenshot, "a file name");
        if (name == "start") return Number(ScriptOp::Start, 1, kGameCount, "a game id 1..60");
        if (name == "command") return Number(ScriptOp::Command, 0, 65535, "a command id 0..65535");
        if (name == "dump") return Bare(ScriptOp::Dump);
        if (name == "quit") return Bare(ScriptOp::Quit);
        if (name == "down") return Mouse(ScriptOp::Down);
        if (name == "up") return Mouse(ScriptOp::Up);
        if (name == "move") return Mouse(ScriptOp::Move);
        if (name == "click") return Mouse(ScriptOp::Click);
        if (name == "dblclick") return Mouse(ScriptOp::DoubleClick);
        if (name == "drag") return Drag();
        if (name == "key") return KeyLine(ScriptOp::Key);
        if (name == "alt") return KeyLine(ScriptOp::Alt);
        if (name == "tick") return Tick();
        if (name == "advance") return Advance();
        return Error("unknown command '" + std::string(name) + "'");
    }

private:
    ParsedLine Error(std::string text) { return {std::nullopt, std::move(text)}; }
    // command_ gathers the fields as each form parses, and Done hands back a copy with no error.
    ParsedLine Done() { return {command_, {}}; }
    std::string CommandName() const { return std::string(words_[0].text); }

    ParsedLine WrongArguments(const char* expected) {
        return Error(CommandName() + " expects " + expected);
    }

    ParsedLine Bare(ScriptOp op) {
        if (words_.size() != 1) return WrongArguments("no arguments");
        command_.op = op;
        return Done();
    }

    ParsedLine RestOfLine(ScriptOp op, const char* what) {
        if (words_.size() < 2) return WrongArguments(what);
        const Word& last = words_.back();
        // The text spans from the first argument to the end of the last word: 'screenshot  my
        // shot.png  # note' gives 'my shot.png', keeping inner spaces and dropping outer ones and
        // the comment.
        command_.text = std::string(line_.substr(words_[1].begin, last.begin + last.text.size() - words_[1].begin));
        command_.op = op;
        return Done();
    }

    // Scripts are UTF-8 files; the program's names are Latin-1.
    ParsedLine PlayerName() {
        ParsedLine parsed = RestOfLine(ScriptOp::Player, "a player name");
        if (!parsed.command) return parsed;
        const auto latin1 = Utf8ToLatin1(parsed.command->text);
        if (!latin1) return Error("a player name must be UTF-8 text of Latin-1 characters");
        parsed.command->text = *latin1;
        return parsed;
    }

    ParsedLine Number(ScriptOp op, int low, int high, const char* what) {
        if (words_.size() != 2) return WrongArguments(what);
        const auto value = ParseInt(words_[1].text, low, high);
        // A non-number and an out-of-range number get the same message.
        if (!value) return WrongArguments(what);
        command_.op = op;
        command_.number = *value;
        return Done();
    }

    std::optional<Point> PointAt(std::size_t first) const {
        const auto x = ParseInt(words_[first].text, 0, kPageWidth - 1);
        const auto y = ParseInt(words_[first + 1].text, 0, kPageHeight - 1);
        if (!x || !y) return std::nullopt;
        return Point{*x, *y};
    }

    ParsedLine Mouse(ScriptOp op) {
        constexpr const char* kExpected = "X Y inside the 800 x 600 page";
        if (words_.size() != 3) return WrongArguments(kExpected);
        const auto at = PointAt(1);
        if (!at) return WrongArguments(kExpected);
        command_.op = op;
        command_.from = *at;
        return Done();
    }

    ParsedLine Drag() {
        constexpr const char* kExpected = "X1 Y1 X2 Y2 [STEPS] inside the page, STEPS 1..10000";
        if (words_.size() != 5 && words_.size() != 6) return WrongArguments(kExpected);
        const auto from = PointAt(1);
        const auto to = PointAt(3);
        const auto steps = words_.size() == 6 ? ParseInt(words_[5].text, 1, kMaxDragSteps)
                                              : std::optional<int>(kDefaultDragSteps);
        if (!from || !to || !steps) return WrongArguments(kExpected);
        command_.op = ScriptOp::Drag;
        command_.from = *from;
        command_.to = *to;
        command_.number = *steps;
        return Done();
    }

    ParsedLine KeyLine(ScriptOp op) {
        if (words_.size() != 2) return WrongArguments("one key name");
        const auto key = KeyFromName(words_[1].text);
        if (!key) return Error("unknown key '" + std::string(words_[1].text) + "'");
        command_.op = op;
        command_.key = *key;
        return Done();
    }

    ParsedLine Tick() {
        // A bare tick means one round.
        if (words_.size() == 1) {
            command_.op = ScriptOp::Tick;
            command_.number = 1;
            return Done();
        }
        return Number(ScriptOp::Tick, 1, kMaxTickRounds, "an optional count 1..1000000");
    }

    ParsedLine Advance() {
        constexpr const char* kExpected = "a number of seconds 0..10000000";
        if (words_.size() != 2) return WrongArguments(kExpected);
        const auto seconds = ParseSeconds(words_[1].text);
        if (!seconds) return WrongArguments(kExpected);
        command_.op = ScriptOp::Advance;
        // Rounded to whole milliseconds, so an advance below half a millisecond is 0 ms.
        command_.milliseconds = static_cast<std::uint64_t>(std::llround(*seconds * 1000.0));
        return Done();
    }

    std::string_view line_;
    std::vector<Word> words_;
    ScriptCommand command_;
};

}  // namespace

ParsedLine ParseScriptLine(std::string_view line, int lineNumber) {
    return LineParser(line, lineNumber).Parse();
}

ScriptSource::ScriptSource(std::istream& script, ScriptedClock& clock, std::ostream& errors)
    : script_(script), clock_(clock), errors_(errors) {}

void ScriptSource::WaitInput(MessageQueue& queue, int /*timeoutMs*/) {
    // Pending ticks from an earlier tick line are spent one per call without reading a line, so
    // the program runs between ticks. timeoutMs is ignored, because time moves only when the
    // script moves it.
    if (pendingTicks_ > 0) {
        --pendingTicks_;
        clock_.Advance(kTickMs);
        return;
    }
    // Keeps reading until a line runs, so blank, comment and bad lines never end a wait.
    while (!RunNextLine(queue)) {
    }
}

// Reads lines until one has an effect; false for blank, comment and bad lines.
bool ScriptSource::RunNextLine(MessageQueue& queue) {
    std::string line;
    if (!std::getline(script_, line)) {
        // Every call after the end posts quit again, and returning true ends the wait.
        queue.PostQuitMessage(0);
        return true;
    }
    // Counts every line read, blank ones included, so error numbers match the file.
    ++lineNumber_;
    const ParsedLine parsed = ParseScriptLine(line, lineNumber_);
    if (!parsed.error.empty()) {
        // A bad line is reported with its number and text, flushed at once and skipped; the script
        // goes on.
        errors_ << "script line " << lineNumber_ << ": " << parsed.error << ": " << line << '\n';
        errors_.flush();
        return false;
    }
    if (!parsed.command) return false;
    Run(*parsed.command, queue);
    return true;
}

void ScriptSource::Run(const ScriptCommand& command, MessageQueue& queue) {
    switch (command.op) {
        case ScriptOp::Down: PostPress(queue, command.from); break;
        case ScriptOp::Up: PostRelease(queue, command.from); break;
        case ScriptOp::Move: PostMouse(queue, WM_MOUSEMOVE, command.from); break;
        case ScriptOp::Click:
            PostPress(queue, command.from);
            PostRelease(queue, command.from);
            break;
        case ScriptOp::DoubleClick:
            PostPress(queue, command.from);
            PostRelease(queue, command.from);
            // The second press is posted as WM_LBUTTONDBLCLK in place of a down, with the button
            // marked held so its wParam carries MK_LBUTTON.
            leftDown_ = true;
            PostMouse(queue, WM_LBUTTONDBLCLK, command.from);
            PostRelease(queue, command.from);
            break;
        case ScriptOp::Drag: PostDrag(queue, command); break;
        case ScriptOp::Key: PostKey(queue, command.key); break;
        case ScriptOp::Alt: PostAltKey(queue, command.key); break;
        case ScriptOp::Tick:
            // Example: tick 3 advances the clock now and leaves 2 ticks for the next two WaitInput
            // calls.
            pendingTicks_ = command.number - 1;
            clock_.Advance(kTickMs);
            break;
        case ScriptOp::Advance: clock_.Advance(command.milliseconds); break;
        case ScriptOp::Player:
        case ScriptOp::Start:
        case ScriptOp::Command:
        case ScriptOp::Dump:
        case ScriptOp::Screenshot:
        case ScriptOp::Quit: {
            // Serials rise from one action to the next, and the stored copy waits in actions_
            // until TakeAction claims it.
            const std::uintptr_t serial = nextSerial_++;
            actions_.emplace(serial, command);
            queue.PostMessage({WM_APP_SCRIPT, serial, 0});
            break;
        }
    }
}

std::optional<ScriptCommand> ScriptSource::TakeAction(std::uintptr_t serial) {
    const auto it = actions_.find(serial);
    // Each serial yields its command once; a repeated or unknown serial gives nullopt.
    if (it == actions_.end()) return std::nullopt;
    ScriptCommand command = it->second;
    actions_.erase(it);
    return command;
}

void ScriptSource::PostMouse(MessageQueue& queue, std::uint32_t message, Point at) {
    // Remembering the point lets a following press or release at the same spot skip its move.
    pointer_ = at;
    queue.PostMessage({message, leftDown_ ? MK_LBUTTON : 0, MakePointParam(at.x, at.y)});
}

// A hand moves the pointer to a spot before pressing there.
void ScriptSource::PostPress(MessageQueue& queue, Point at) {
    if (pointer_ != at) PostMouse(queue, WM_MOUSEMOVE, at);
    // Set before posting so WM_LBUTTONDOWN itself carries MK_LBUTTON; PostRelease clears it first
    // so the up message does not.
    leftDown_ = true;
    PostMouse(queue, WM_LBUTTONDOWN, at);
}

void ScriptSource::PostRelease(MessageQueue& queue, Point at) {
    if (pointer_ != at) PostMouse(queue, WM_MOUSEMOVE, at);
    leftDown_ = false;
    PostMouse(queue, WM_LBUTTONUP, at);
}

void ScriptSource::PostDrag(MessageQueue& queue, const ScriptCommand& drag) {
    PostPress(queue, drag.from);
    for (int step = 1; step <= drag.number; ++step) {
        // Integer steps along the line: (0,0) to (10,5) in 3 steps visits (3,1), (6,3) and (10,5).
        // The last step lands on the end point, so the release needs no extra move.
        const Point at{drag.from.x + (drag.to.x - drag.from.x) * step / drag.number,
                       drag.from.y + (drag.to.y - drag.from.y) * step / drag.number};
        PostMouse(queue, WM_MOUSEMOVE, at);
    }
    PostRelease(queue, drag.to);
}

void ScriptSource::PostKey(MessageQueue& queue, const KeyCode& key) {
    const auto vk = static_cast<std::uintptr_t>(key.vk);
    queue.PostMessage({WM_KEYDOWN, vk, MakeKeyParam(key, {})});
    // WM_CHAR comes only for keys that type a character, between the down and the up.
    if (const int character = UnshiftedCharacter(key.vk)) {
        queue.PostMessage({WM_CHAR, static_cast<std::uintptr_t>(character), MakeKeyParam(key, {})});
    }
    queue.PostMessage({WM_KEYUP, vk, MakeKeyParam(key, {.wasDown = true, .releasing = true})});
}

// Alt down, the key down and up with Alt held, then Alt up, in the messages a
// keyboard makes for that chord.
void ScriptSource::PostAltKey(MessageQueue& queue, const KeyCode& key) {
    const KeyCode alt = kLeftAltKey;
    const auto vk = static_cast<std::uintptr_t>(key.vk);
    queue.PostMessage({WM_SYSKEYDOWN, static_cast<std::uintptr_t>(VK_MENU), MakeKeyParam(alt, {.altDown = true})});
    queue.PostMessage({WM_SYSKEYDOWN, vk, MakeKeyParam(key, {.altDown = true})});
    queue.PostMessage({WM_SYSKEYUP, vk, MakeKeyParam(key, {.altDown = true, .wasDown = true, .releasing = true})});
    // Alt's release is a WM_KEYUP without the Alt bit, as Alt is no longer held; no WM_CHAR is
    // posted for the chord.
    queue.PostMessage({WM_KEYUP, static_cast<std::uintptr_t>(VK_MENU), MakeKeyParam(alt, {.wasDown = true, .releasing = true})});
}

}  // namespace quillon::platform
