// The win and lose screens on a scripted clock: the one-second guard, the
// five-second timeout, quitting, and waiting instead of spinning.
#include <deque>

#include "ui/end_screen.h"
#include "dialogs_test_support.h"

namespace quillon::test {
namespace {

class EndScreenTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The empty-script case expects a timeout rather than a quit, so the source must not quit
        // once its script runs out.
        source_.quitWhenDone = false;
    }
    // Each scripted message arrives after one 10 ms wait: filler mouse moves
    // put `message` at `atMs`.
    static std::deque<Msg> At(int atMs, const Msg& message) {
        // With 10 ms waits, At(1000, key) makes 1000 / 10 - 1 = 99 filler moves, and the key comes
        // 100th, after 1000 ms.
        std::deque<Msg> script(static_cast<std::size_t>(atMs / EndScreen::kWaitMs - 1), Mouse(WM_MOUSEMOVE, 5, 5));
        script.push_back(message);
        return script;
    }
    EndScreen Screen() {
        // A fresh screen for each call; whatever it hands on to the window procedure is collected
        // in forwarded_.
        return EndScreen(page_, presenter_, queue_, clock_, QUILLON_TEST_DATA_DIR,
                         [this](const Msg& msg) { forwarded_.push_back(msg); });
    }
};

TEST_F(EndScreenTest, GuardSwallowsEarlyPressesAndTimeoutEndsTheWait) {
    const struct {
        const char* name;
        std::deque<Msg> script;
        EndScreenExit exit;
        std::uint64_t endsAtMs;
    } cases[] = {
        {"nothing: five seconds", {}, EndScreenExit::Timeout, 5000},
        {"key at 0.5 s is swallowed", At(500, KeyDown('A', 30)), EndScreenExit::Timeout, 5000},
        {"click at 0.99 s is swallowed", At(990, Mouse(WM_LBUTTONDOWN, 400, 300)), EndScreenExit::Timeout, 5000},
        {"key at 1 s leaves", At(1000, KeyDown('A', 30)), EndScreenExit::Press, 1000},
        {"click at 2.5 s leaves", At(2500, Mouse(WM_LBUTTONDOWN, 400, 300)), EndScreenExit::Press, 2500},
        {"a button release does not leave",
         At(1500, Mouse(WM_LBUTTONUP, 1, 1)), EndScreenExit::Timeout, 5000},
    };
    // The cases share one clock that keeps running, so each case measures its time from its own
    // start.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        source_.script = c.script;
        const std::uint64_t start = clock_.Milliseconds();
        EXPECT_EQ(Screen().Show(true), c.exit);
        EXPECT_EQ(clock_.Milliseconds() - start, c.endsAtMs);
    }
}

TEST_F(EndScreenTest, WaitsForMessagesInsteadOfSpinning) {
    const int waitsBefore = source_.waits;
    const int pollsBefore = source_.polls;
    EXPECT_EQ(Screen().Show(false), EndScreenExit::Timeout);
    const int waits = source_.waits - waitsBefore;
    // With 10 ms waits the five-second timeout takes 500 waits, and at most four polls per wait
    // plus four shows that the screen blocks instead of polling in a loop.
    EXPECT_EQ(waits, 5000 / EndScreen::kWaitMs);
    EXPECT_LE(source_.polls - pollsBefore, 4 * waits + 4);
}

TEST_F(EndScreenTest, QueuedMessagesOtherThanPressesAreKept) {
    // The queued key and click fall inside the one-second guard and are swallowed. The scripted
    // key at 1.2 s ends the wait.
    clock_.Advance(10000);
    queue_.PostMessage(KeyDown('A', 30));
    queue_.PostMessage(Msg{WM_PAINT, 0, 0});
    queue_.PostMessage(Mouse(WM_LBUTTONDOWN, 10, 10));
    source_.script = At(1200, KeyDown('B', 48));
    EXPECT_EQ(Screen().Show(true), EndScreenExit::Press);
    // The paint that was queued with them still reached the window procedure.
    ASSERT_EQ(forwarded_.size(), 1u);
    EXPECT_EQ(forwarded_[0].message, WM_PAINT);
}

TEST_F(EndScreenTest, QuitEndsTheWaitAndStaysQueued) {
    // A quit at 0.3 s ends the wait even though it comes inside the guard.
    source_.script = At(300, Msg{WM_QUIT, 7, 0});
    EXPECT_EQ(Screen().Show(true), EndScreenExit::Quit);
    Msg msg;
    // GetMessage returns false on the quit that stays in the queue, and the quit still carries the
    // wParam of 7 it was posted with.
    EXPECT_FALSE(queue_.GetMessage(msg));
    EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(EndScreenTest, ShowsThePictureOnTheWholePage) {
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won);
        // A reference buffer the size of the page, loaded with the same picture, is compared with
        // the page at the corners and two inner points.
        const int reference = GfxAllocBuffer(800, 600);
        GfxSetActiveBuffer(reference);
        ASSERT_TRUE(GfxLoadJpeg(
            platform::DataFile(QUILLON_TEST_DATA_DIR, won ? "artwork\\winscreen.jpg" : "artwork\\losescreen.jpg")
                .string(),
            0));
        const int flushes = presenter_.flushes;
        source_.script = At(1000, KeyDown(VK_SPACE, 57));
        Screen().Show(won);
        // Showing the picture takes exactly one flush of the page.
        EXPECT_EQ(presenter_.flushes, flushes + 1);
        for (auto [x, y] : {std::pair{0, 0}, {400, 300}, {799, 599}, {123, 456}}) {
            GfxSetActiveBuffer(reference);
            const std::uint32_t expected = GfxGetPixel(x, y);
            GfxSetActiveBuffer(page_);
            EXPECT_EQ(GfxGetPixel(x, y), expected) << x << "," << y;
        }
        GfxFreeBuffer(reference);
    }
}

}  // namespace
}  // namespace quillon::test
