// The strings file, the choice of display depth and a start without a screen.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "app/display_modes.h"
#include "app/strings.h"
#include "app_test_support.h"
#include "platform/single_instance.h"

namespace quillon::app {
namespace {

// The file mixes one good line with a CRLF line holding a two-byte UTF-8 sign, lines lacking a
// number, a tab or a numeric id, a character outside Latin-1, an overlong text, an empty text and
// a repeat of id 1. The repeat replaces the earlier text instead of adding an entry, so Size still
// counts id 1 once.
TEST(StringTable, ReadsNumberedLinesAndSkipsWhatItCannotUse) {
    app_test::TempFolder folder;
    // 600 is longer than kMaxLocalStringLength, and the check on id 40 expects the text cut to
    // that length rather than the line dropped.
    const std::string longText(600, 'x');
    const auto file = folder.Write("solstrings.txt",
                                   "1\t&OK\n"
                                   "12\tVersion 1.0  \xC2\xA9 2026\r\n"  // UTF-8 copyright sign, CRLF
                                   "no number here\n"
                                   "7 missing tab\n"
                                   "\tno id\n"
                                   "8x\tbad id\n"
                                   "30\tbeyond Latin-1 \xE2\x82\xAC\n"
                                   "40\t" + longText + "\n"
                                   "41\t\n"
                                   "1\tlater wins\n");
    const std::optional<StringTable> table = StringTable::Load(file);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Get(1), "later wins");
    // The text is converted to Latin-1: the UTF-8 pair C2 A9 becomes the single byte A9, and the
    // trailing carriage return is removed. The two spaces inside the text are kept, so only the
    // line ending is trimmed.
    EXPECT_EQ(table->Get(12), "Version 1.0  \xA9 2026");  // Latin-1, no carriage return
    // "7 missing tab" has a space where the tab belongs, so id 7 is never stored.
    EXPECT_EQ(table->Get(7), "");
    EXPECT_EQ(table->Get(8), "");
    // One character with no Latin-1 form makes the whole line unusable; no partial text is kept.
    EXPECT_EQ(table->Get(30), "");
    EXPECT_EQ(table->Get(40), std::string(kMaxLocalStringLength, 'x'));
    EXPECT_EQ(table->Get(41), "");
    // An id that was never read gives an empty string, not a failure.
    EXPECT_EQ(table->Get(999), "");
    EXPECT_EQ(table->Size(), 4u);
}

TEST(StringTable, MissingFileIsReportedByName) {
    app_test::TempFolder folder;
    // A missing file gives an empty optional. The separate message must name the file by its plain
    // name and must not contain "PIPSTRINGS".
    EXPECT_FALSE(StringTable::Load(folder.Path() / kStringsFileName));
    const std::string message = MissingStringsMessage(folder.Path() / kStringsFileName);
    EXPECT_NE(message.find("Unable to find localization file"), std::string::npos);
    EXPECT_NE(message.find("solstrings.txt"), std::string::npos);
    EXPECT_EQ(message.find("PIPSTRINGS"), std::string::npos);
}

TEST(StringTable, TheShippedFileHasTheStartupTexts) {
    const std::optional<StringTable> table = StringTable::Load(app_test::DataDir() / kStringsFileName);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Get(9), "An 800 x 600 display mode is required.");
    // InstallLocalStrings sets the table that LoadLocalString reads from. That state outlives the
    // test, so installing an empty table at the end keeps later tests from seeing these texts.
    InstallLocalStrings(*table);
    EXPECT_EQ(LoadLocalString(1), "&OK");
    InstallLocalStrings(StringTable());
}

// Each case lists the depths the probe offers, the depths whose switch the callback refuses, the
// expected result and the order of attempts. The order is always 24, 32, then 16, whatever order
// the depths are offered in: "24 and 32" offers 32 first and still tries only 24. Depths 8 and 15
// are never tried, and when every attempt is refused the result is empty.
TEST(DisplayDepth, TriesTwentyFourThenThirtyTwoThenSixteen) {
    struct Case {
        const char* name;
        std::vector<int> offered;
        std::vector<int> refused;
        std::optional<int> chosen;
        std::vector<int> tried;
    };
    const Case cases[] = {
        {"all offered", {16, 24, 32}, {}, 24, {24}},
        {"only 16", {16}, {}, 16, {16}},
        {"24 and 32", {32, 24}, {}, 24, {24}},
        {"24 refuses its switch", {16, 24, 32}, {24}, 32, {24, 32}},
        {"24 and 32 refuse", {16, 24, 32}, {24, 32}, 16, {24, 32, 16}},
        {"every switch refused", {16, 32}, {16, 32}, std::nullopt, {32, 16}},
        {"no usable depth", {8, 15}, {}, std::nullopt, {}},
        {"nothing offered", {}, {}, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> tried;
        // The callback records each depth it is asked for and reports success unless that depth is
        // listed in refused.
        const auto chosen = ChooseDisplayDepth(ProbeDisplayModes(c.offered), [&](int depth) {
            tried.push_back(depth);
            return std::ranges::find(c.refused, depth) == c.refused.end();
        });
        EXPECT_EQ(chosen, c.chosen);
        EXPECT_EQ(tried, c.tried);
    }
}

struct ProgramRun {
    int exitCode = -1;
    std::string err;
};

// The program started with no display named and no video driver chosen.
ProgramRun RunWithoutDisplay(const app_test::TempFolder& runtime) {
    // A fresh folder serves as both the working folder and XDG_CONFIG_HOME, so out.txt, err.txt
    // and any settings written stay apart from other runs.
    const app_test::TempFolder work;
    // A program that never ends is a failure of its own (exit code 124).
    const std::string command = "cd '" + work.Path().string() +
                                "' && timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER QUILLON_DATA='" +
                                app_test::DataDir().string() + "' XDG_RUNTIME_DIR='" + runtime.Path().string() +
                                "' XDG_CONFIG_HOME='" + work.Path().string() + "' '" QUILLON_PROGRAM
                                "' --no-intro > out.txt 2> err.txt";
    const int status = std::system(command.c_str());
    // std::system returns a wait status. A run killed by a signal has no exit code and is reported
    // as -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, app_test::ReadText(work.Path() / "err.txt")};
}

// Without a screen the program says so in one line and fails at once, before
// it looks for a running copy: one holding the lock does not hide the message.
TEST(ProgramStart, WithoutADisplayEndsAtOnceWithOneLine) {
    const app_test::TempFolder runtime;
    // Both passes share one runtime folder, given to the program as XDG_RUNTIME_DIR, so the lock
    // this process takes is the one the program would look for.
    for (const bool lockHeld : {false, true}) {
        SCOPED_TRACE(lockHeld ? "another copy holds the lock" : "no other copy");
        // The lock object lives until the end of the loop body, so the program runs while the lock
        // is still held.
        const auto lock = lockHeld ? platform::InstanceLock::Acquire(runtime.Path()).lock : nullptr;
        ASSERT_EQ(lock != nullptr, lockHeld);
        const ProgramRun run = RunWithoutDisplay(runtime);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_NE(run.exitCode, 124) << "still running";
        // The test counts newlines on stderr: exactly one line is allowed, and that line must
        // mention the display.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find("display"), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace quillon::app
