// Rank cycle and placing rules shared by the foundation-building games.
//
// Ranks are compared in the cyclic order of the rank codes: Two .. King, Ace,
// then Two again, so "one higher" is the rank code plus one modulo 13. The
// predicates take the card being moved first and the card it would go on
// second; a no-card value or a joker never satisfies any of them.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/card.h"
#include "engine/table.h"

namespace quillon {

inline constexpr int kRanksPerSuit = 13;

// The rank one higher than `rank` in the cycle (Ace after King, Two after Ace).
constexpr int NextRank(int rank) { return (rank + 1) % kRanksPerSuit; }
// The rank one lower than `rank` in the cycle (King below Ace).
constexpr int PreviousRank(int rank) { return (rank + kRanksPerSuit - 1) % kRanksPerSuit; }
// How many steps up the cycle lead from `from` to `to` (0..12).
constexpr int RankDistance(int from, int to) { return ((to - from) % kRanksPerSuit + kRanksPerSuit) % kRanksPerSuit; }

constexpr bool IsSuitCard(Card card) {
    return card.suit >= 0 && card.suit <= 3 && card.rank >= 0 && card.rank <= kRankAce;
}

// `higher` is exactly one step above `lower` in the cycle.
constexpr bool IsOneHigher(Card higher, Card lower) {
    return IsSuitCard(higher) && IsSuitCard(lower) && higher.rank == NextRank(lower.rank);
}

constexpr bool SameColour(Card a, Card b) { return a.IsRed() == b.IsRed(); }

// Building down on a tableau: the moving card is one lower than the target.
constexpr bool OneLowerOtherColour(Card moving, Card target) {
    return IsOneHigher(target, moving) && !SameColour(moving, target);
}
constexpr bool OneLowerSameColour(Card moving, Card target) {
    return IsOneHigher(target, moving) && SameColour(moving, target);
}
constexpr bool OneLowerOtherSuit(Card moving, Card target) {
    return IsOneHigher(target, moving) && moving.suit != target.suit;
}
constexpr bool OneLowerSameSuit(Card moving, Card target) {
    return IsOneHigher(target, moving) && moving.suit == target.suit;
}

// Building up on a foundation: the moving card is one higher, same suit.
constexpr bool OneHigherSameSuit(Card moving, Card target) {
    return IsOneHigher(moving, target) && moving.suit == target.suit;
}

// A foundation whose top is `top` (the no-card value when empty) takes
// `moving`: the start rank only on an empty foundation, anything else one
// higher in the same suit.
constexpr bool FitsFoundation(Card moving, Card top, int startRank) {
    if (!IsSuitCard(moving)) return false;
    if (moving.rank == startRank) return top.IsNone();
    return OneHigherSameSuit(moving, top);
}

// The cards that turning the stock onto the waste, `cardsDealt` at a time,
// can bring to the top of the waste: its top card now, the top card each turn
// of this pass leaves there, and, for each of the `recyclesLeft` turns back
// still allowed (two are enough to see every order), the top cards of the
// next pass. Turning the waste back puts its top card on top of the stock, so
// each pass draws the cards in the opposite order of the one before.
inline std::vector<Card> StockTurnCandidates(const Pile& stock, const Pile& waste, int cardsDealt, int recyclesLeft) {
    const std::size_t step = static_cast<std::size_t>(std::max(cardsDealt, 1));
    std::vector<Card> candidates;
    if (!waste.Empty()) candidates.push_back(waste.Top());
    auto addTurnTops = [&](const std::vector<Card>& drawOrder) {
        for (std::size_t i = step - 1; i < drawOrder.size(); i += step) candidates.push_back(drawOrder[i]);
        if (drawOrder.size() % step != 0) candidates.push_back(drawOrder.back());
    };
    std::vector<Card> pass;  // the stock in drawing order: its top card first
    for (auto it = stock.cards.rbegin(); it != stock.cards.rend(); ++it) pass.push_back(it->card);
    addTurnTops(pass);
    if (recyclesLeft < 1) return candidates;
    // The waste once this pass is turned, bottom first; the next pass draws
    // it from the top.
    std::vector<Card> laid;
    for (const TableCard& tc : waste.cards) laid.push_back(tc.card);
    laid.insert(laid.end(), pass.begin(), pass.end());
    addTurnTops(std::vector<Card>(laid.rbegin(), laid.rend()));
    if (recyclesLeft > 1) addTurnTops(laid);
    return candidates;
}

}  // namespace quillon
