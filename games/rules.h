// Rank cycle and placing rules shared by the foundation-building games.
//
// Ranks are compared in the cyclic order of the rank codes: Two .. King, Ace,
// then Two again, so "one higher" is the rank code plus one modulo 13. The
// predicates take the card being moved first and the card it would go on
// second; a no-card value or a joker never satisfies any of them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "engine/card.h"
#include "engine/card_shoe.h"
#include "engine/table.h"
#include "games/rule_options.h"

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

// ---- shared by the games that lay start cards and turn a stock ----

namespace quillon {

// Settles the start rank of a deal and lays its start cards on the four
// foundations that begin at pile `firstFoundation`. A `startCard` of
// kStartCardFromDeck lets the shoe decide: without `filledIn` its next card
// is drawn onto the first foundation and gives the rank; with it the rank of
// that card is only looked at. With `filledIn` the four cards of the start
// rank leave the shoe for the foundations, suit s onto foundation s.
// Returns the start rank.
inline int LayStartCards(CardShoe& shoe, Table& table, int firstFoundation, int startCard, bool filledIn) {
    int startRank = startCard;
    if (startRank == kStartCardFromDeck) {
        startRank = shoe.Peek(0).rank;
        if (!filledIn) table.Push(firstFoundation, shoe.Draw(), true);
    }
    if (!filledIn) return startRank;
    for (int suit = 0; suit < 4; ++suit) {
        shoe.ExcludeCard(suit, startRank);
        table.Push(firstFoundation + suit, Card{suit, startRank}, true);
    }
    return startRank;
}

// Every card that turning the stock brings to the top of the waste, the
// waste's top card first, when nothing is played meanwhile: the rest of this
// pass, then, while `recycles` allow, at most `passes` further passes after
// turning the waste back. These are the cards the stock and waste can still
// offer a player.
inline std::vector<Card> CardsTheStockBrings(const Table& table, int stock, int waste, int cardsDealt, int recycles,
                                             int passes) {
    Table turned = table;
    std::vector<Card> cards;
    auto noteTop = [&] {
        if (!turned.At(waste).Empty()) cards.push_back(turned.At(waste).Top());
    };
    noteTop();
    for (;;) {
        Move move{MoveKind::Turn, static_cast<std::uint8_t>(stock), static_cast<std::uint8_t>(waste),
                  static_cast<std::uint8_t>(cardsDealt)};
        if (turned.At(stock).Empty()) {
            if (passes-- <= 0 || turned.Counters().recyclesUsed >= recycles || turned.At(waste).Empty()) break;
            move = {MoveKind::Recycle, static_cast<std::uint8_t>(waste), static_cast<std::uint8_t>(stock)};
        }
        turned.Apply(move);
        noteTop();
    }
    return cards;
}

// ---- placing on foundations and on columns built down in alternating colours ----

// A column is open to cards when empty or when its top card lies face up.
inline bool IsOpenColumn(const Pile& column) { return column.Empty() || column.TopFaceUp(); }

// A foundation takes one card at a time, by FitsFoundation.
inline bool FoundationTakes(const Pile& foundation, std::span<const TableCard> cards, int startRank) {
    return cards.size() == 1 && FitsFoundation(cards.front().card, foundation.Top(), startRank);
}

// A column's face-up top card takes `card` one lower in the other colour; a
// card of the start rank never goes onto a column.
inline bool BuildsDownInColours(const Pile& column, Card card, int startRank) {
    return column.TopFaceUp() && card.rank != startRank && OneLowerOtherColour(card, column.Top());
}

// ---- the moves of a position and its goal ----

// Every move a player can make on `table`: the click on each pile that
// `clickMove` answers for, and every group `canPickUp` allows (its cards
// from an index to the top) onto every other pile `canPlace` accepts.
inline void ListPlayerMoves(const Table& table, const std::function<std::optional<Move>(int pile)>& clickMove,
                            const std::function<bool(int pile, int index)>& canPickUp,
                            const std::function<bool(int from, std::span<const TableCard>, int to)>& canPlace,
                            std::vector<Move>& moves) {
    for (int from = 0; from < table.PileCount(); ++from) {
        if (const std::optional<Move> click = clickMove(from)) moves.push_back(*click);
        const Pile& source = table.At(from);
        for (int index = source.Count() - 1; index >= 0; --index) {
            if (!canPickUp(from, index)) continue;
            for (int to = 0; to < table.PileCount(); ++to) {
                if (to != from && canPlace(from, source.From(index), to)) {
                    moves.push_back({MoveKind::Move, static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to),
                                     static_cast<std::uint8_t>(source.Count() - index)});
                }
            }
        }
    }
}

// The goal of the foundation-building games: every card lies on a pile of
// the foundation role.
inline bool AllCardsOnFoundations(const Table& table) {
    for (const Pile& pile : table.Piles()) {
        if (pile.role != PileRole::Foundation && !pile.Empty()) return false;
    }
    return true;
}

// ---- whether a deal built down in alternating colours offers a move ----

// A column as the analysis sees it: its cards, the lowest `faceDown` of them
// lying face down.
struct OpenColumn {
    std::span<const TableCard> cards;
    int faceDown = 0;

    bool Empty() const { return cards.empty(); }
    bool HasFaceUp() const { return static_cast<int>(cards.size()) > faceDown; }
    Card Top() const { return cards.back().card; }
    Card At(int index) const { return cards[static_cast<std::size_t>(index)].card; }
    Card LowestFaceUp() const { return At(faceDown); }
};

inline OpenColumn OpenColumnOf(const Pile& pile) {
    return {pile.cards, pile.TopFaceUp() ? pile.FirstFaceUpOnTop() : pile.Count()};
}

// A card the stock, the waste or a reserve can bring into play, and whether
// an empty column would take it.
struct PlayableCard {
    Card card;
    bool fillsEmptyColumn = false;
};

struct AlternateColourPosition {
    std::vector<OpenColumn> columns;
    std::vector<Card> foundationTops;
    std::vector<PlayableCard> candidates;
    int startRank = kRankAce;
    bool movePartial = false;
    // Which cards of the columns an empty column takes: any, or only those
    // of `emptyColumnRank` (-1: none).
    bool emptyColumnTakesAny = false;
    int emptyColumnRank = -1;
};

// Whether the position still offers a move that leads somewhere: a
// candidate that goes home or onto a column, a run whose move uncovers a
// card or makes room that something can use, or a card that can go home
// once what lies on it has moved. A start-rank card never goes onto a
// column.
inline bool AlternateColourMoveLeft(const AlternateColourPosition& p) {
    auto builds = [&](Card moving, Card target) {
        return moving.rank != p.startRank && OneLowerOtherColour(moving, target);
    };
    auto goesHome = [&](Card card) {
        for (const Card top : p.foundationTops) {
            if (FitsFoundation(card, top, p.startRank)) return true;
        }
        return false;
    };
    auto fillsEmpty = [&](Card card) { return p.emptyColumnTakesAny || card.rank == p.emptyColumnRank; };
    const auto& columns = p.columns;
    const int count = static_cast<int>(columns.size());

    for (const PlayableCard& candidate : p.candidates) {
        if (goesHome(candidate.card)) return true;
        for (const OpenColumn& column : columns) {
            if (column.Empty() ? candidate.fillsEmptyColumn
                               : column.HasFaceUp() && builds(candidate.card, column.Top())) {
                return true;
            }
        }
    }
    // Emptying a column is worth it only when something could fill it.
    auto roomIsUsable = [&](int emptied, int target) {
        if (p.emptyColumnTakesAny) return true;
        for (const PlayableCard& candidate : p.candidates) {
            if (candidate.fillsEmptyColumn) return true;
        }
        for (int u = 0; u < count; ++u) {
            const OpenColumn& other = columns[static_cast<std::size_t>(u)];
            if (u != emptied && u != target && other.faceDown > 0 && other.HasFaceUp() && fillsEmpty(other.LowestFaceUp())) {
                return true;
            }
        }
        return false;
    };
    for (int s = 0; s < count; ++s) {
        const OpenColumn& source = columns[static_cast<std::size_t>(s)];
        if (!source.HasFaceUp()) continue;
        const Card lowest = source.LowestFaceUp();
        for (int t = 0; t < count; ++t) {
            const OpenColumn& target = columns[static_cast<std::size_t>(t)];
            if (t == s) continue;
            if (target.HasFaceUp() && builds(lowest, target.Top())) {
                if (source.faceDown > 0 || roomIsUsable(s, t)) return true;
            } else if (target.Empty() && source.faceDown > 0 && fillsEmpty(lowest)) {
                return true;
            }
        }
    }
    for (const OpenColumn& column : columns) {
        if (!column.HasFaceUp()) continue;
        if (goesHome(column.Top())) return true;
        if (!p.movePartial) continue;
        // A card under a part of the run that can move onto another column.
        for (int i = column.faceDown + 1; i < static_cast<int>(column.cards.size()); ++i) {
            for (const OpenColumn& other : columns) {
                if (&other != &column && other.HasFaceUp() && builds(column.At(i), other.Top()) &&
                    goesHome(column.At(i - 1))) {
                    return true;
                }
            }
        }
    }
    return false;
}

}  // namespace quillon
