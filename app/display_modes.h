// Which colour depth the program runs at. The probe records the depths of the
// 800 x 600 modes on offer; the choice tries them in the order 24, 32, 16
// and takes the first whose switch succeeds.
#pragma once

#include <functional>
#include <optional>
#include <span>

namespace quillon::app {

struct DisplayModes {
    bool mode16 = false;
    bool mode24 = false;
    bool mode32 = false;
    bool Any() const { return mode16 || mode24 || mode32; }
};

// Depths other than 16, 24 and 32 are not modes the program can use.
DisplayModes ProbeDisplayModes(std::span<const int> offeredDepths);

// `trySwitch(depth)` switches the display and reports success; nullopt when
// no offered depth could be switched to.
std::optional<int> ChooseDisplayDepth(const DisplayModes& modes, const std::function<bool(int)>& trySwitch);

}  // namespace quillon::app
