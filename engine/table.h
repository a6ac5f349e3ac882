// The table of a card game as plain data: piles of cards, each with its role,
// and the few counters a game keeps. Moves are applied and taken back here
// with no drawing, no sound and no settings, so that a move can be tried on a
// copy of the table: the no-move analysis, hints and a solver all do that.
//
// The snapshot bytes of a table are its counters and then every pile, in pile
// order, as a count and that many cards with their face; a table read back
// must have the shape (pile count) of the one it replaces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/card.h"

namespace quillon {

class SnapshotReader;
class SnapshotWriter;

enum class PileRole : std::uint8_t { Stock, Waste, Foundation, Tableau, Reserve, Cell, Discard };

struct TableCard {
    Card card;
    bool faceUp = true;
    friend constexpr bool operator==(const TableCard&, const TableCard&) = default;
};

struct Pile {
    PileRole role = PileRole::Tableau;
    std::vector<TableCard> cards;  // bottom first

    bool Empty() const { return cards.empty(); }
    int Count() const { return static_cast<int>(cards.size()); }
    // The top card; the no-card value for an empty pile.
    Card Top() const { return cards.empty() ? Card{} : cards.back().card; }
    bool TopFaceUp() const { return !cards.empty() && cards.back().faceUp; }
    // Index of the lowest face-up card of the face-up cards on top (Count()
    // when the top card is face down or the pile is empty).
    int FirstFaceUpOnTop() const;
    // Cards from `index` to the top.
    std::span<const TableCard> From(int index) const {
        return std::span(cards).subspan(static_cast<std::size_t>(index));
    }
    friend bool operator==(const Pile&, const Pile&) = default;
};

// Counters that go with the piles. `lastTurn` is the number of cards of the
// latest stock turn still lying on top of the waste (they are fanned there).
struct TableCounters {
    std::int32_t startRank = kRankAce;
    std::int32_t recyclesUsed = 0;
    std::int32_t lastTurn = 0;
    friend constexpr bool operator==(const TableCounters&, const TableCounters&) = default;
};

inline constexpr std::uint8_t kNoPile = 0xFF;

enum class MoveKind : std::uint8_t {
    Move,     // `count` cards from the top of `from` onto `to`, as they lie
    Turn,     // up to `count` cards from the top of `from` turned face up one by one onto `to`
    Flip,     // the top card of `from` turned face up
    Recycle,  // every card of `from` turned face down onto `to`, the top card first
    DealRow,  // one card from `from`, face up, onto each of the `count` piles from `to` on
    Remove,   // the top card of `from`, and of `from2` unless kNoPile, onto `to`
};

struct Move {
    MoveKind kind = MoveKind::Move;
    std::uint8_t from = 0;
    std::uint8_t to = 0;
    std::uint8_t count = 1;
    std::uint8_t from2 = kNoPile;
    // Filled in by Table::Apply so that Undo can take the move back: the
    // cards a turn or a deal really moved and the last-turn count before it.
    std::uint8_t done = 0;
    std::int32_t lastTurnBefore = 0;
};

class Table {
public:
    // Adds an empty pile; returns its index.
    int AddPile(PileRole role);
    int PileCount() const { return static_cast<int>(piles_.size()); }
    const Pile& At(int pile) const { return piles_[static_cast<std::size_t>(pile)]; }
    const std::vector<Pile>& Piles() const { return piles_; }
    TableCounters& Counters() { return counters_; }
    const TableCounters& Counters() const { return counters_; }

    void Push(int pile, Card card, bool faceUp);
    // Takes the top `count` cards off `pile` (bottom first) for a drag, and
    // puts them back. Taking from a waste shortens the fanned last turn;
    // putting back lengthens it again.
    std::vector<TableCard> Lift(int pile, int count);
    void PutBack(int pile, std::span<const TableCard> cards);

    // Whether the move can be carried out on this table as it lies (the
    // piles exist and hold the cards it takes); says nothing of the rules.
    bool CanApply(const Move& move) const;
    // Carries out a move that CanApply accepts and records in it what Undo
    // needs; Undo(move) right after restores this table exactly.
    void Apply(Move& move);
    void Undo(const Move& move);

    // Every card of every pile, sorted: two tables with the same multiset of
    // cards answer the same.
    std::vector<Card> SortedCards() const;
    std::size_t Hash() const;

    void Write(SnapshotWriter& writer) const;
    // Reads a table of this table's shape into `into` (which gets this
    // table's roles); false when the bytes do not form one, or when it would
    // not hold the very cards this table holds.
    bool Read(SnapshotReader& reader, Table& into) const;

    friend bool operator==(const Table&, const Table&) = default;

private:
    Pile& Mutable(int pile) { return piles_[static_cast<std::size_t>(pile)]; }
    void MoveCards(int from, int to, int count);

    std::vector<Pile> piles_;
    TableCounters counters_;
};

}  // namespace quillon
