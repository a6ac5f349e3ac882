// Places and pictures that several games' tables share: the card rectangle
// and the stock drawn as a stack of backs straight from the shoe.
#pragma once

#include "engine/canvas.h"
#include "engine/card.h"
#include "engine/card_shoe.h"

namespace quillon {

// The rectangle a card covers with its top-left corner at `at`.
constexpr Rect CardRect(Point at) { return {at.x, at.y, at.x + kCardWidth, at.y + kCardHeight}; }

// The stock's top layer, where a click turns a card.
Rect StockRect(Point place, const CardShoe& shoe);

// The shoe's cards as stacked backs at `place`, one layer more for every five
// cards; an empty stock shows whether a click can still turn the waste over.
void DrawStock(CardCanvas& canvas, Point place, const CardShoe& shoe, bool canRecycle);

}  // namespace quillon
