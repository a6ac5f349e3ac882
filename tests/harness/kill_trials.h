// Crash safety: the test driver killed with SIGKILL at a random moment while
// it plays, switches players and saves rule options; then the settings store
// must reopen whole and the next start must leave no undo folder behind.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "random_play.h"

namespace quillon::harness {

struct KillOutcome {
    bool killed = false;  // false when the driver had ended before the kill
    bool staleUndoFolder = false;  // the killed driver left its undo folder
    int delayMs = 0;
    std::optional<std::string> failure;
};

// One trial from `seed`: the play script, the kill moment and the checks.
KillOutcome RunKillTrial(const DriverSetup& setup, std::uint32_t seed);

}  // namespace quillon::harness
