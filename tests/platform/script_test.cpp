/*
 * Tests the driver-script reader. ParseScriptLine turns one text line into a command, or into an
 * error message, and stamps the command with the line number it is given. ScriptSource reads a
 * stream line by line as the MessageQueue polls it. It turns mouse and key lines into input
 * messages and tick and advance lines into clock movement. Program commands such as player, start
 * and dump become WM_APP_SCRIPT messages whose wParam redeems the stored action. Bad lines are
 * reported to an error stream with their number and skipped, and the end of the script makes the
 * queue quit.
 */
#include "platform/script.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace quillon::platform {
namespace {

TEST(ScriptParser, ReadsEveryCommand) {
    struct Case {
        const char* line;
        ScriptOp op;
        int number;
        std::string text;
    };
    // Trailing comments and surrounding spaces are dropped, but inner spaces in names and paths
    // are kept. A bare tick counts 1 and a drag without a count defaults to 10, which is the
    // number it stores. The two-byte name is stored as one byte.
    const Case cases[] = {
        {"player Ann Smith", ScriptOp::Player, 0, "Ann Smith"},
        {"player Zo\xC3\xAB", ScriptOp::Player, 0, "Zo\xEB"},
        {"  player  Bob  # first player", ScriptOp::Player, 0, "Bob"},
        {"start 60", ScriptOp::Start, 60, ""},
        {"command 1004", ScriptOp::Command, 1004, ""},
        {"dump", ScriptOp::Dump, 0, ""},
        {"screenshot out/title page.png", ScriptOp::Screenshot, 0, "out/title page.png"},
        {"quit", ScriptOp::Quit, 0, ""},
        {"tick", ScriptOp::Tick, 1, ""},
        {"tick 25", ScriptOp::Tick, 25, ""},
        {"drag 10 20 110 220", ScriptOp::Drag, 10, ""},
        {"drag 10 20 110 220 3", ScriptOp::Drag, 3, ""},
    };
    for (const Case& c : cases) {
        const ParsedLine parsed = ParseScriptLine(c.line, 7);
        ASSERT_TRUE(parsed.command) << c.line << ": " << parsed.error;
        EXPECT_EQ(parsed.command->op, c.op) << c.line;
        EXPECT_EQ(parsed.command->number, c.number) << c.line;
        EXPECT_EQ(parsed.command->text, c.text) << c.line;
        EXPECT_EQ(parsed.command->line, 7);
    }
}

// Key names ignore case. The third KeyCode field is true only for UP here. advance takes seconds
// as a decimal and stores milliseconds, so 2.5 becomes 2500.
TEST(ScriptParser, ReadsPointsKeysAndSeconds) {
    const auto click = ParseScriptLine("click 799 599", 1).command;
    ASSERT_TRUE(click);
    EXPECT_EQ(click->from, (Point{799, 599}));

    const auto drag = ParseScriptLine("drag 1 2 3 4", 1).command;
    ASSERT_TRUE(drag);
    EXPECT_EQ(drag->from, (Point{1, 2}));
    EXPECT_EQ(drag->to, (Point{3, 4}));

    const auto esc = ParseScriptLine("key ESC", 1).command;
    ASSERT_TRUE(esc);
    EXPECT_EQ(esc->key, (KeyCode{VK_ESCAPE, SC_ESCAPE, false}));
    const auto f12 = ParseScriptLine("key f12", 1).command;
    ASSERT_TRUE(f12);
    EXPECT_EQ(f12->key.vk, VK_F12);
    const auto altM = ParseScriptLine("alt m", 1).command;
    ASSERT_TRUE(altM);
    EXPECT_EQ(altM->op, ScriptOp::Alt);
    EXPECT_EQ(altM->key, (KeyCode{'M', 50, false}));
    const auto up = ParseScriptLine("key UP", 1).command;
    ASSERT_TRUE(up);
    EXPECT_EQ(up->key, (KeyCode{VK_UP, 72, true}));

    const auto advance = ParseScriptLine("advance 2.5", 1).command;
    ASSERT_TRUE(advance);
    EXPECT_EQ(advance->milliseconds, 2500u);
}

// A trailing carriage return is treated as blank space, so scripts with CRLF line ends raise no
// error.
TEST(ScriptParser, BlankAndCommentLinesAreNothing) {
    for (const char* line : {"", "   ", "# a note", "\t# indented note\r"}) {
        const ParsedLine parsed = ParseScriptLine(line, 1);
        EXPECT_FALSE(parsed.command) << line;
        EXPECT_TRUE(parsed.error.empty()) << line;
    }
}

// Each of these lines must produce an error message and no command. They cover unknown words,
// missing or extra arguments, points outside 0..799 by 0..599, start counts outside 1..60, zero,
// negative or non-numeric counts and seconds, and a command number of 70000, which is rejected
// although 1004 is accepted.
TEST(ScriptParser, RejectsBadLines) {
    for (const char* line : {"jump 1 2", "start 0", "start 61", "start x", "start 5 6", "click 800 10",
                             "click 10 600", "click -1 5", "click 10", "click 1.5 2", "drag 1 2 3",
                             "drag 1 2 3 4 0", "key", "key F13", "key SHIFTY", "alt", "tick 0", "tick -3",
                             "tick 2x", "advance", "advance -1", "advance nan", "advance 1e99", "dump now",
                             "quit 1", "player", "player # nobody", "screenshot", "command", "command 70000",
                             "player \xE2\x82\xAC uro", "player Zo\xEB"}) {
        const ParsedLine parsed = ParseScriptLine(line, 1);
        EXPECT_FALSE(parsed.command) << line;
        EXPECT_FALSE(parsed.error.empty()) << line;
    }
}

class ScriptSourceTest : public ::testing::Test {
protected:
    // The source reads lines only when the queue polls it, so loading after SetTimer still works.
    void Load(const std::string& text) {
        script_.str(text);
    }
    // Stops when GetMessage returns false, on the quit message that follows the end of the script.
    std::vector<Msg> Drain() {
        std::vector<Msg> messages;
        Msg msg;
        while (queue_.GetMessage(msg)) messages.push_back(msg);
        return messages;
    }

    std::istringstream script_;
    std::ostringstream errors_;
    // The argument sets the calendar seconds; the millisecond count starts at 0, as the timer
    // times below show.
    ScriptedClock clock_{1'000'000};
    // Members initialise in declaration order, so the stream, error stream and clock must come
    // before the source, and the source before the queue.
    ScriptSource source_{script_, clock_, errors_};
    MessageQueue queue_{source_, clock_};
};

// A click is a move, a press and a release. A double click follows Windows order: press, release,
// WM_LBUTTONDBLCLK, release. A two-step drag presses at the start, moves in even steps to (20, 40)
// and (30, 60), then releases at the end. Only presses and drag moves carry MK_LBUTTON.
TEST_F(ScriptSourceTest, MouseLinesBecomeMessagesInOrder) {
    Load("click 10 20\ndblclick 10 20\ndrag 10 20 30 60 2\n");
    const auto p = [](int x, int y) { return MakePointParam(x, y); };
    const std::vector<Msg> expected = {
        {WM_MOUSEMOVE, 0, p(10, 20)},           {WM_LBUTTONDOWN, MK_LBUTTON, p(10, 20)},
        {WM_LBUTTONUP, 0, p(10, 20)},           {WM_LBUTTONDOWN, MK_LBUTTON, p(10, 20)},
        {WM_LBUTTONUP, 0, p(10, 20)},           {WM_LBUTTONDBLCLK, MK_LBUTTON, p(10, 20)},
        {WM_LBUTTONUP, 0, p(10, 20)},           {WM_LBUTTONDOWN, MK_LBUTTON, p(10, 20)},
        {WM_MOUSEMOVE, MK_LBUTTON, p(20, 40)},  {WM_MOUSEMOVE, MK_LBUTTON, p(30, 60)},
        {WM_LBUTTONUP, 0, p(30, 60)},
    };
    EXPECT_EQ(Drain(), expected);
}

// Key A gives WM_KEYDOWN, then a lowercase WM_CHAR with the same key data, then WM_KEYUP with bit
// 31 set as in Windows key-up data. alt 6 gives four messages and no WM_CHAR, and the Alt release
// is a plain WM_KEYUP.
TEST_F(ScriptSourceTest, KeyLinesPressAndRelease) {
    Load("key A\nalt 6\n");
    const std::vector<Msg> messages = Drain();
    ASSERT_EQ(messages.size(), 7u);
    EXPECT_EQ(messages[0].message, WM_KEYDOWN);
    EXPECT_EQ(messages[0].wParam, static_cast<std::uintptr_t>('A'));
    EXPECT_EQ(KeyScanCode(messages[0].lParam), 30);
    EXPECT_EQ(messages[1], (Msg{WM_CHAR, 'a', messages[0].lParam}));
    EXPECT_EQ(messages[2].message, WM_KEYUP);
    EXPECT_NE(messages[2].lParam & (std::intptr_t{1} << 31), 0);

    const std::uint32_t altChord[] = {WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_KEYUP};
    const std::uintptr_t altKeys[] = {VK_MENU, '6', '6', VK_MENU};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(messages[3 + i].message, altChord[i]) << i;
        EXPECT_EQ(messages[3 + i].wParam, altKeys[i]) << i;
    }
}

// Each tick moves the clock to the next due time, so both timers fire at 100, 200 and 300. advance
// 1.5 then moves to 1800, where each late timer fires once. The 1.8 s adds one whole calendar
// second to 1'000'000.
TEST_F(ScriptSourceTest, TickRoundsFireBothTimersAndMoveTheClock) {
    queue_.SetTimer(1, 100);
    queue_.SetTimer(2, 100);
    Load("tick 3\nadvance 1.5\n");
    std::vector<std::pair<std::uintptr_t, std::uint64_t>> fired;
    Msg msg;
    while (queue_.GetMessage(msg)) {
        ASSERT_EQ(msg.message, WM_TIMER);
        fired.emplace_back(msg.wParam, clock_.Milliseconds());
    }
    const std::vector<std::pair<std::uintptr_t, std::uint64_t>> expected = {
        {1, 100}, {2, 100}, {1, 200}, {2, 200}, {1, 300}, {2, 300}, {1, 1800}, {2, 1800}};
    EXPECT_EQ(fired, expected);
    EXPECT_EQ(clock_.CalendarSeconds(), 1'000'001);
}

// The click becomes ordinary mouse messages, which are skipped here; only player, start and dump
// come through as script actions.
TEST_F(ScriptSourceTest, ProgramCommandsArriveAsMessagesWithTheirCommand) {
    Load("player Ann\nstart 12\nclick 5 5\ndump\n");
    std::vector<ScriptOp> actions;
    Msg msg;
    while (queue_.GetMessage(msg)) {
        if (msg.message != WM_APP_SCRIPT) continue;
        const auto action = source_.TakeAction(msg.wParam);
        ASSERT_TRUE(action);
        actions.push_back(action->op);
        EXPECT_FALSE(source_.TakeAction(msg.wParam)) << "an action is taken once";
    }
    EXPECT_EQ(actions, (std::vector<ScriptOp>{ScriptOp::Player, ScriptOp::Start, ScriptOp::Dump}));
}

TEST_F(ScriptSourceTest, BadLinesAreReportedWithTheirNumberAndSkipped) {
    Load("click 1 1\n\nstart 99\nfly away\nkey ESC\n");
    const std::vector<Msg> messages = Drain();
    EXPECT_EQ(messages.size(), 6u);  // move, down, up, then Escape down, char, up
    EXPECT_EQ(messages.back().wParam, static_cast<std::uintptr_t>(VK_ESCAPE));
    const std::string errors = errors_.str();
    EXPECT_NE(errors.find("script line 3: "), std::string::npos) << errors;
    EXPECT_NE(errors.find("script line 4: "), std::string::npos) << errors;
    EXPECT_EQ(errors.find("line 5"), std::string::npos) << errors;
}

// An empty script quits at once with code 0, and it quits again when the queue asks later.
TEST_F(ScriptSourceTest, EndOfScriptQuitsEveryTimeItIsAsked) {
    Load("");
    Msg msg;
    EXPECT_FALSE(queue_.GetMessage(msg));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 0u);
    EXPECT_TRUE(queue_.PeekMessage(msg));
    EXPECT_EQ(msg.message, WM_QUIT);
}

}  // namespace
}  // namespace quillon::platform
