/*
 * Turns the depths a display offers into three flags, then tries the flagged depths in a fixed
 * order of preference.
 */
#include "app/display_modes.h"

namespace quillon::app {

DisplayModes ProbeDisplayModes(std::span<const int> offeredDepths) {
    DisplayModes modes;
    for (const int depth : offeredDepths) {
        // A repeated depth sets the same flag again; other depths are ignored.
        if (depth == 16) modes.mode16 = true;
        if (depth == 24) modes.mode24 = true;
        if (depth == 32) modes.mode32 = true;
    }
    return modes;
}

std::optional<int> ChooseDisplayDepth(const DisplayModes& modes, const std::function<bool(int)>& trySwitch) {
    const struct {
        int depth;
        bool offered;
    } order[] = {{24, modes.mode24}, {32, modes.mode32}, {16, modes.mode16}};
    for (const auto& mode : order) {
        // A failed switch falls through to the next depth; a depth not on offer is never tried.
        if (mode.offered && trySwitch(mode.depth)) return mode.depth;
    }
    return std::nullopt;
}

}  // namespace quillon::app
