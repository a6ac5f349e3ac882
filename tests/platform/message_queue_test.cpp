/*
 * Tests MessageQueue against SleepingSource, a fake MessageSource that posts its ready list when
 * polled and blocks on a condition variable when asked to wait, recording each wait and its
 * timeout. The real-clock tests check that GetMessage sleeps until a timer is due, or until a post
 * from another thread wakes it, without spinning. The ScriptedClock tests fix the delivery order:
 * posted messages first, then source input, then due timers. They also cover timer restarts and
 * late timers, non-removing peeks, TakeQueued, WaitMessage limits and quitting.
 */
#include "platform/message_queue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <thread>
#include <vector>

namespace quillon::platform {
namespace {

// A source with no input of its own that sleeps on a condition variable, and
// counts how often the queue made it wait.
class SleepingSource final : public MessageSource {
public:
    // Clears the list after posting, so a second poll adds nothing and each test message arrives
    // once.
    void PollInput(MessageQueue& queue) override {
        for (const Msg& msg : ready) queue.PostMessage(msg);
        ready.clear();
    }
    // Records the limit the queue chose and then blocks until Wake or the timeout; -1 means no
    // limit.
    void WaitInput(MessageQueue&, int timeoutMs) override {
        ++waits;
        timeouts.push_back(timeoutMs);
        std::unique_lock lock(mutex_);
        // Checking the flag makes a Wake that came before the wait return at once, and it guards
        // against spurious wakeups.
        const auto woken = [this] { return woken_; };
        if (timeoutMs < 0) {
            cv_.wait(lock, woken);
        } else {
            cv_.wait_for(lock, std::chrono::milliseconds(timeoutMs), woken);
        }
        // Reset so that one Wake ends only one wait.
        woken_ = false;
    }
    void Wake() override {
        std::lock_guard lock(mutex_);
        woken_ = true;
        cv_.notify_all();
    }
    bool IsKeyDown(int) const override { return false; }
    bool IsCapsLockOn() const override { return false; }

    std::vector<Msg> ready;
    // The tests put an upper bound on this count, which a loop of zero-length waits would exceed.
    int waits = 0;
    std::vector<int> timeouts;

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool woken_ = false;
};

using Ms = std::chrono::milliseconds;
// Truncates to whole milliseconds, which is why the timer test allows 39 ms for a 40 ms timer.
Ms Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<Ms>(std::chrono::steady_clock::now() - start);
}

// Timer 7 is due 40 ms after it is set, so GetMessage must return its WM_TIMER no sooner, having
// waited at most 3 times.
TEST(MessageQueueWaiting, BlocksUntilTheTimerIsDueWithoutSpinning) {
    SleepingSource source;
    RealClock clock;
    MessageQueue queue(source, clock);
    queue.SetTimer(7, 40);
    const auto start = std::chrono::steady_clock::now();
    Msg msg;
    ASSERT_TRUE(queue.GetMessage(msg));
    EXPECT_EQ(msg, (Msg{WM_TIMER, 7, 0}));
    EXPECT_GE(Since(start), Ms(39));
    EXPECT_LE(source.waits, 3);
}

// No timer is set, so only the post made 30 ms later can end the wait.
TEST(MessageQueueWaiting, APostFromAnotherThreadWakesTheWait) {
    SleepingSource source;
    RealClock clock;
    MessageQueue queue(source, clock);
    std::thread poster([&] {
        std::this_thread::sleep_for(Ms(30));
        queue.PostMessage({WM_APP_RAISE, 0, 0});
    });
    Msg msg;
    ASSERT_TRUE(queue.GetMessage(msg));
    poster.join();
    EXPECT_EQ(msg.message, WM_APP_RAISE);
    EXPECT_LE(source.waits, 2);
    EXPECT_EQ(source.timeouts.front(), -1) << "with no timer the wait has no limit";
}

class MessageQueueOrder : public ::testing::Test {
protected:
    // Drains with PeekMessage, which removes by default; the scripted clock stands still
    // meanwhile.
    std::vector<Msg> Ready() {
        std::vector<Msg> out;
        Msg msg;
        while (queue_.PeekMessage(msg)) out.push_back(msg);
        return out;
    }
    SleepingSource source_;
    // Time moves only through Advance, so due times are exact.
    ScriptedClock clock_{0};
    MessageQueue queue_{source_, clock_};
};

// Both timers fall due at 100. Timer 1 comes before timer 2 although it was set second, and both
// come after the posted message and the polled input.
TEST_F(MessageQueueOrder, PostedThenInputThenTimers) {
    queue_.SetTimer(2, 100);
    queue_.SetTimer(1, 100);
    clock_.Advance(100);
    source_.ready = {{WM_MOUSEMOVE, 0, MakePointParam(3, 4)}};
    queue_.PostMessage({WM_APP_RAISE, 0, 0});
    const std::vector<Msg> expected = {
        {WM_APP_RAISE, 0, 0}, {WM_MOUSEMOVE, 0, MakePointParam(3, 4)}, {WM_TIMER, 1, 0}, {WM_TIMER, 2, 0}};
    EXPECT_EQ(Ready(), expected);
}

// At 1000 both timers are ten periods late, but timer 9 is killed and timer 1 posts only once. Its
// next due time is 1000 + 100 = 1100, not 200, so 1099 yields nothing and 1100 yields one post.
TEST_F(MessageQueueOrder, ALateTimerPostsOnceAndKilledTimersStop) {
    queue_.SetTimer(1, 100);
    queue_.SetTimer(9, 100);
    clock_.Advance(1000);
    queue_.KillTimer(9);
    EXPECT_EQ(Ready(), (std::vector<Msg>{{WM_TIMER, 1, 0}}));
    clock_.Advance(99);
    EXPECT_TRUE(Ready().empty()) << "the next period counts from the late post";
    clock_.Advance(1);
    EXPECT_EQ(Ready().size(), 1u);
}

// Resetting at 400 with a 50 ms period makes it due at 450, not at 500 or 900: nothing at 449, a
// post at 450.
TEST_F(MessageQueueOrder, SettingATimerAgainRestartsIt) {
    queue_.SetTimer(8000, 500);
    clock_.Advance(400);
    queue_.SetTimer(8000, 50);
    clock_.Advance(49);
    EXPECT_TRUE(Ready().empty());
    clock_.Advance(1);
    EXPECT_EQ(Ready(), (std::vector<Msg>{{WM_TIMER, 8000, 0}}));
}

// An empty peek polls the source once with a 0 ms wait. A peek passed false leaves the message, so
// the next peek takes the same one.
TEST_F(MessageQueueOrder, PeekWithoutRemovingKeepsTheMessageAndNeverBlocks) {
    Msg msg;
    EXPECT_FALSE(queue_.PeekMessage(msg));
    EXPECT_EQ(source_.timeouts, std::vector<int>{0});
    queue_.PostMessage({WM_KEYDOWN, VK_ESCAPE, 0});
    ASSERT_TRUE(queue_.PeekMessage(msg, false));
    ASSERT_TRUE(queue_.PeekMessage(msg, true));
    EXPECT_EQ(msg.message, WM_KEYDOWN);
    EXPECT_FALSE(queue_.PeekMessage(msg));
}

// Draining what is queued must not make the source produce more (a driver
// script runs its next line when asked to wait, even for 0 ms).
TEST_F(MessageQueueOrder, TakeQueuedDrainsWhatIsThereWithoutWaitingForMore) {
    source_.ready = {{WM_LBUTTONDOWN, 0, 0}};
    queue_.PostMessage({WM_APP_RAISE, 0, 0});
    Msg msg;
    ASSERT_TRUE(queue_.TakeQueued(msg));
    EXPECT_EQ(msg.message, WM_APP_RAISE);
    ASSERT_TRUE(queue_.TakeQueued(msg));
    EXPECT_EQ(msg.message, WM_LBUTTONDOWN);
    EXPECT_FALSE(queue_.TakeQueued(msg));
    EXPECT_EQ(source_.waits, 0);
}

// The limits are 50 with no timer, then min(50, 20) = 20 once a timer is due at 20, then 10 when
// asked for less.
TEST_F(MessageQueueOrder, WaitMessageWaitsNoLongerThanAskedOrTheNextTimer) {
    queue_.WaitMessage(50);
    queue_.SetTimer(1, 20);
    queue_.WaitMessage(50);
    queue_.WaitMessage(10);
    EXPECT_EQ(source_.timeouts, (std::vector<int>{50, 20, 10}));
    clock_.Advance(20);
    queue_.WaitMessage(50);
    EXPECT_EQ(source_.timeouts.size(), 3u) << "a due timer is ready at once";
}

// The quit message is queued behind WM_CLOSE. GetMessage returns false for it, with the code 3 in
// wParam.
TEST_F(MessageQueueOrder, QuitComesAfterPostedMessagesWithItsCode) {
    queue_.PostMessage({WM_CLOSE, 0, 0});
    queue_.PostQuitMessage(3);
    Msg msg;
    ASSERT_TRUE(queue_.GetMessage(msg));
    EXPECT_EQ(msg.message, WM_CLOSE);
    EXPECT_FALSE(queue_.GetMessage(msg));
    EXPECT_EQ(msg, (Msg{WM_QUIT, 3, 0}));
}

}  // namespace
}  // namespace quillon::platform
