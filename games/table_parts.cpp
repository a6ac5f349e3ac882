/*
 * Shared table helpers: StockRect and DrawStock place and paint the stock from the shoe's
 * remaining cards, FinishRedraw ends a full redraw by painting the score panel and status bar,
 * optionally presenting the whole table, then checking for game over, and FaceUpPile and
 * MissingFromPack build dump piles and list the one-pack cards that a position does not hold.
 */
#include "games/table_parts.h"

#include <array>

#include "engine/card_images.h"
#include "games/rules.h"

namespace quillon {

Rect StockRect(Point place, const CardShoe& shoe) { return CardRect(ShoeTopPoint(place.x, place.y, shoe)); }

void DrawStock(CardCanvas& canvas, Point place, const CardShoe& shoe, bool canRecycle) {
    const int layers = StackLayers(shoe.Left());
    if (layers == 0) {
        canvas.DrawEmptyStock(place, canRecycle);
        return;
    }
    const int back = canvas.ChosenBack();
    // Each layer sits two pixels left and one pixel up from the one before it, so layer k is drawn
    // at (x - 2k, y - k) and the top layer is the last one drawn.
    for (int k = 0; k < layers; ++k) canvas.DrawCardBack({place.x - 2 * k, place.y - k}, back);
}

void FinishRedraw(SolitaireGame& game, CardCanvas& canvas, bool present) {
    game.DrawScorePanel();
    game.DrawStatusBar(false);
    if (present) {
        canvas.MarkDirty({0, 0, kTableWidth, kTableHeight});
        canvas.Present();
    }
    game.CheckGameOver();
}

PileView FaceUpPile(std::string name, std::span<const Card> cards) {
    PileView view{std::move(name), {}};
    for (const Card card : cards) {
        if (!card.IsNone()) view.cards.push_back({card, true, false});
    }
    return view;
}

std::vector<Card> MissingFromPack(const std::vector<PileView>& piles, std::span<const Card> more) {
    constexpr int kSuits = 4;
    // Flags are indexed [suit][rank]; cards that fail IsSuitCard are skipped, and a repeated card
    // only sets its flag again, so only cards absent from every pile and from `more` are reported.
    std::array<std::array<bool, kRanksPerSuit>, kSuits> placed{};
    auto place = [&](Card card) {
        if (IsSuitCard(card)) placed[static_cast<std::size_t>(card.suit)][static_cast<std::size_t>(card.rank)] = true;
    };
    for (const PileView& pile : piles) {
        for (const PileCard& pc : pile.cards) place(pc.card);
    }
    for (const Card card : more) place(card);
    std::vector<Card> missing;
    for (int suit = 0; suit < kSuits; ++suit) {
        for (int rank = 0; rank < kRanksPerSuit; ++rank) {
            if (!placed[static_cast<std::size_t>(suit)][static_cast<std::size_t>(rank)]) missing.push_back({suit, rank});
        }
    }
    return missing;
}

}  // namespace quillon
