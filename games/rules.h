// Rank cycle and placing rules shared by the foundation-building games.
//
// Ranks are compared in the cyclic order of the rank codes: Two .. King, Ace,
// then Two again, so "one higher" is the rank code plus one modulo 13. The
// predicates take the card being moved first and the card it would go on
// second; a no-card value or a joker never satisfies any of them.
#pragma once

#include <cstdint>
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

// A run of neighbouring piles of a table: `count` piles from `first` on.
struct PileSpan {
    int first;
    int count;
    constexpr int End() const { return first + count; }
};

// Adds to `moves` every move of the top card of a pile of `from` onto a pile
// of `to` (never back onto its own) that `fits(table, card, pile)` accepts:
// the moves of the games where one card moves at a time.
template <class Fits>
void AddTopCardMoves(const Table& table, PileSpan from, PileSpan to, const Fits& fits, std::vector<Move>& moves) {
    for (int source = from.first; source < from.End(); ++source) {
        const Pile& pile = table.At(source);
        if (pile.Empty()) continue;
        for (int target = to.first; target < to.End(); ++target) {
            if (target != source && fits(table, pile.Top(), target)) {
                moves.push_back({MoveKind::Move, static_cast<std::uint8_t>(source), static_cast<std::uint8_t>(target)});
            }
        }
    }
}

}  // namespace quillon
