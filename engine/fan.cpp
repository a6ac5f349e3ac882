#include "engine/fan.h"

#include <algorithm>

namespace quillon {
namespace {

// The spread along one axis: step * (count - 1), held within the room there is
// before (for a negative step) or after (for a positive one) the first card.
int FitSpread(int step, int count, int roomBefore, int roomAfter) {
    const int wanted = step * (count - 1);
    if (wanted > 0) return std::min(wanted, std::max(roomAfter, 0));
    return std::max(wanted, -std::max(roomBefore, 0));
}

int Share(int spread, int count, int index) {
    return count < 2 ? 0 : spread * index / (count - 1);
}

}  // namespace

Point GroupOffset(Point span, int count, int index) {
    return {Share(span.x, count, index), Share(span.y, count, index)};
}

Point FanSpan(Point origin, Point step, int count, int bottom) {
    return {FitSpread(step.x, count, origin.x, kTableWidth - kCardWidth - origin.x),
            FitSpread(step.y, count, origin.y, bottom - kCardHeight - origin.y)};
}

Point FanPosition(Point origin, Point step, int count, int index, int bottom) {
    const Point offset = GroupOffset(FanSpan(origin, step, count, bottom), count, index);
    return {origin.x + offset.x, origin.y + offset.y};
}

std::vector<Point> FanPositions(Point origin, Point step, int count) {
    std::vector<Point> positions;
    for (int i = 0; i < count; ++i) positions.push_back(FanPosition(origin, step, count, i));
    return positions;
}

Rect GroupRect(Point at, Point span) {
    return {at.x + std::min(span.x, 0), at.y + std::min(span.y, 0),
            at.x + std::max(span.x, 0) + kCardWidth, at.y + std::max(span.y, 0) + kCardHeight};
}

}  // namespace quillon
