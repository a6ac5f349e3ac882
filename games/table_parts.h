// What several games' tables share: the card rectangle, the stock drawn as
// a stack of backs straight from the shoe, the end of every full redraw, the
// piles of the dump, and the cards a test position leaves out.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/card.h"
#include "engine/card_shoe.h"
#include "engine/solitaire_game.h"

namespace quillon {

// The stock's top layer, where a click turns a card.
Rect StockRect(Point place, const CardShoe& shoe);

// The shoe's cards as stacked backs at `place`, one layer more for every five
// cards; an empty stock shows whether a click can still turn the waste over.
void DrawStock(CardCanvas& canvas, Point place, const CardShoe& shoe, bool canRecycle);

// The last steps of a game's full redraw, after its piles: the score panel,
// the status bar, the whole page shown when `present`, then CheckGameOver.
void FinishRedraw(SolitaireGame& game, CardCanvas& canvas, bool present);

// A pile of face-up cards for the dump; no-card values are left out.
PileView FaceUpPile(std::string name, std::span<const Card> cards);

// The cards of one pack that neither `piles` nor `more` holds, in suit and
// rank order.
std::vector<Card> MissingFromPack(const std::vector<PileView>& piles, std::span<const Card> more = {});

}  // namespace quillon
