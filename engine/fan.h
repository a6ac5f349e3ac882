// Card positions of fanned piles, shared by drawing, pick-up groups, drop
// zone anchors and the dragged image, so they always agree.
//
// A fanned pile keeps its step while its last card fits wholly on the
// 800 x 600 table and squeezes the spread only as far as needed otherwise:
// the last card then lies exactly at the edge and the others share the room
// evenly. With a step that fits, card i is at origin + i * step exactly.
#pragma once

#include <vector>

#include "engine/card.h"

namespace quillon {

// Visible layers of a stacked pile of n cards: one more for every five cards,
// none for an empty pile.
constexpr int StackLayers(int n) { return n < 1 ? 0 : n / 5 + 1; }

// Position of card `index` of a pile of `count` cards fanned from `origin`;
// a pile that must stay clear of something below it (the status bar) gives
// the lowest y its cards may reach as `bottom`.
Point FanPosition(Point origin, Point step, int count, int index, int bottom = kTableHeight);
std::vector<Point> FanPositions(Point origin, Point step, int count);

// Offset of the last card from the first of the pile above: the shape a
// group keeps while it is dragged or slid.
Point FanSpan(Point origin, Point step, int count, int bottom = kTableHeight);

// Offset of card `index` within a rigid group whose last card lies at `span`.
Point GroupOffset(Point span, int count, int index);

// The rectangle covered by a rigid group at `at` whose last card is at `span`.
Rect GroupRect(Point at, Point span);

}  // namespace quillon
