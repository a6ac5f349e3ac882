// The frame plan of a slide animation: one step per presented frame, 10
// pixels for a fast slide and 3 otherwise, along the longer axis; the shorter
// axis moves by the quotient, and the rounding rest is spread one pixel per
// frame. The last frame always lands exactly on the destination.
#pragma once

#include <vector>

#include "engine/card.h"

namespace quillon {

inline constexpr int kFastSlideStep = 10;
inline constexpr int kSlowSlideStep = 3;

// The point drawn in each frame, first to last (never empty).
std::vector<Point> PlanSlide(Point from, Point to, int step);

}  // namespace quillon
