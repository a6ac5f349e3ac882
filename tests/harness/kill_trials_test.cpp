// The driver killed at random moments of play, player switches and rule
// changes: the settings reopen whole and no undo folder outlives the next start.
#include <gtest/gtest.h>

#include "kill_trials.h"

namespace quillon::harness {
namespace {

TEST(KillTrials, SettingsReopenWholeAndNoUndoFolderIsLeft) {
    const DriverSetup setup{QUILLON_DRIVER, QUILLON_TEST_DATA_DIR};
    int stale = 0;
    // Five trials at least; more while no kill has yet come late enough to
    // leave an undo folder, since on a loaded machine the kills fall early.
    for (std::uint32_t seed = 1; seed <= 5 || (stale == 0 && seed <= 15); ++seed) {
        const KillOutcome outcome = RunKillTrial(setup, seed);
        EXPECT_FALSE(outcome.failure) << *outcome.failure;
        stale += outcome.staleUndoFolder ? 1 : 0;
    }
    // Otherwise no kill came late enough to show the clean-up at work.
    EXPECT_GT(stale, 0) << "no killed driver had made its undo folder yet";
}

}  // namespace
}  // namespace quillon::harness
