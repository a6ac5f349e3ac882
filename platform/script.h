// Driver scripts: one command a line, read as input by the message queue.
// Mouse and key lines become the messages a user's hand would make; `tick`
// and `advance` move the scripted clock; the other lines (player, start,
// command, dump, screenshot, quit) reach the program as WM_APP_SCRIPT
// messages whose wParam names the command to take with TakeAction.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/message_queue.h"
#include "platform/pointer.h"

namespace quillon::platform {

enum class ScriptOp {
    Player, Start, Command, Dump, Screenshot, Quit,   // run by the program
    Down, Up, Move, Click, DoubleClick, Drag, Key, Alt,  // become input messages
    Tick, Advance,                                    // move the clock
};

struct ScriptCommand {
    ScriptOp op = ScriptOp::Dump;
    int line = 0;
    std::string text;          // Player: the name; Screenshot: the file
    int number = 0;            // Start: game id; Command: command id; Tick: rounds; Drag: steps
    Point from;                // mouse lines: the point; Drag: the start
    Point to;                  // Drag: the end
    KeyCode key;               // Key, Alt
    std::uint64_t milliseconds = 0;  // Advance
};

// One parsed line: a command, nothing (blank or comment), or an error text.
struct ParsedLine {
    std::optional<ScriptCommand> command;
    std::string error;
};
ParsedLine ParseScriptLine(std::string_view line, int lineNumber);

// The milliseconds one `tick` round moves the clock: one period of the two
// 100 ms timers, so each round makes both due once.
inline constexpr std::uint32_t kTickMs = 100;

class ScriptSource final : public MessageSource {
public:
    // Bad lines are reported on `errors` with their line number and skipped.
    // At the end of the script the source posts quit (code 0).
    ScriptSource(std::istream& script, ScriptedClock& clock, std::ostream& errors);

    void PollInput(MessageQueue&) override {}
    void WaitInput(MessageQueue& queue, int timeoutMs) override;
    void Wake() override {}
    bool IsKeyDown(int) const override { return false; }
    bool IsCapsLockOn() const override { return false; }

    // The program command posted as WM_APP_SCRIPT with this wParam, once.
    std::optional<ScriptCommand> TakeAction(std::uintptr_t serial);

private:
    bool RunNextLine(MessageQueue& queue);
    void Run(const ScriptCommand& command, MessageQueue& queue);
    void PostMouse(MessageQueue& queue, std::uint32_t message, Point at);
    void PostPress(MessageQueue& queue, Point at);
    void PostRelease(MessageQueue& queue, Point at);
    void PostKey(MessageQueue& queue, const KeyCode& key);
    void PostAltKey(MessageQueue& queue, const KeyCode& key);
    void PostDrag(MessageQueue& queue, const ScriptCommand& drag);

    std::istream& script_;
    ScriptedClock& clock_;
    std::ostream& errors_;
    int lineNumber_ = 0;
    int pendingTicks_ = 0;
    bool leftDown_ = false;
    std::optional<Point> pointer_;
    std::uintptr_t nextSerial_ = 1;
    std::map<std::uintptr_t, ScriptCommand> actions_;
};

}  // namespace quillon::platform
