/*
 * Keeps a deal's piles as bottom-to-top lists of cards with a face-up flag, plus three counters:
 * the start rank, the recycles used and the number of waste cards turned last. CanApply checks a
 * Move. Apply carries it out and stores in the move what Undo needs, namely the old lastTurn and
 * how many cards actually went. Undo reverses a move from that record, so moves must be undone
 * newest first. Hash and SortedCards compare tables. Write and Read carry a table through a
 * snapshot, and Read accepts only the very cards this table holds.
 */
#include "engine/table.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "engine/snapshot.h"

namespace quillon {
namespace {

// Orders by suit, then rank; the face-up flag plays no part.
bool CardLess(const Card& a, const Card& b) { return std::tie(a.suit, a.rank) < std::tie(b.suit, b.rank); }

// Feeds the value's eight bytes, low byte first; a negative value goes in as its two's-complement
// bits.
std::size_t Mix(std::size_t hash, std::int64_t value) {
    // 64-bit FNV-1a over the value's bytes.
    for (int shift = 0; shift < 64; shift += 8) {
        hash ^= static_cast<std::size_t>((static_cast<std::uint64_t>(value) >> shift) & 0xFF);
        hash *= 1099511628211ULL;
    }
    return hash;
}

}  // namespace

// Gives the start of the face-up run at the top: down, down, up, up gives 2, and a face-down top
// or an empty pile gives Count().
int Pile::FirstFaceUpOnTop() const {
    int index = Count();
    while (index > 0 && cards[static_cast<std::size_t>(index - 1)].faceUp) --index;
    return index;
}

int Table::AddPile(PileRole role) {
    piles_.push_back({role, {}});
    return PileCount() - 1;
}

void Table::Push(int pile, Card card, bool faceUp) { Mutable(pile).cards.push_back({card, faceUp}); }

std::vector<TableCard> Table::Lift(int pile, int count) {
    Pile& source = Mutable(pile);
    // An oversized count lifts the whole pile (5 from 3 lifts 3), and a negative one lifts
    // nothing.
    count = std::clamp(count, 0, source.Count());
    std::vector<TableCard> lifted(source.cards.end() - count, source.cards.end());
    source.cards.resize(source.cards.size() - static_cast<std::size_t>(count));
    // Cards taken from the waste come off the last turn first; the counter stops at 0.
    if (source.role == PileRole::Waste) counters_.lastTurn = std::max(counters_.lastTurn - count, 0);
    return lifted;
}

void Table::PutBack(int pile, std::span<const TableCard> cards) {
    Pile& target = Mutable(pile);
    target.cards.insert(target.cards.end(), cards.begin(), cards.end());
    if (target.role == PileRole::Waste) {
        // Raised by the cards put back, but never above the pile's size.
        counters_.lastTurn = std::min(counters_.lastTurn + static_cast<int>(cards.size()), target.Count());
    }
}

bool Table::CanApply(const Move& move) const {
    const int piles = PileCount();
    auto exists = [piles](int pile) { return pile < piles; };
    if (!exists(move.from)) return false;
    const Pile& from = At(move.from);
    switch (move.kind) {
        case MoveKind::Move:
            // A Move needs a distinct target and at least count cards on the source.
            return exists(move.to) && move.to != move.from && move.count >= 1 && from.Count() >= move.count;
        case MoveKind::Turn:
        case MoveKind::Recycle:
            return exists(move.to) && move.to != move.from && !from.Empty();
        case MoveKind::Flip:
            // Flip applies only to a face-down top card.
            return !from.Empty() && !from.TopFaceUp();
        case MoveKind::DealRow:
            // The row is piles to through to+count-1, all existing and not including the source:
            // from 0, to 1, count 4 needs at least 5 piles.
            return !from.Empty() && move.count >= 1 && move.to + move.count <= piles &&
                   (move.from < move.to || move.from >= move.to + move.count);
        case MoveKind::Remove:
            // from2 is an optional second source (kNoPile for none); it must differ from both
            // other piles and not be empty.
            return exists(move.to) && move.to != move.from && !from.Empty() &&
                   (move.from2 == kNoPile ||
                    (exists(move.from2) && move.from2 != move.from && move.from2 != move.to && !At(move.from2).Empty()));
    }
    return false;
}

// Keeps the order of the moved cards. As a precondition, count must not exceed the source's size
// and from must differ from to, which CanApply ensures.
void Table::MoveCards(int from, int to, int count) {
    Pile& source = Mutable(from);
    Pile& target = Mutable(to);
    const auto first = source.cards.end() - count;
    target.cards.insert(target.cards.end(), first, source.cards.end());
    source.cards.erase(first, source.cards.end());
}

void Table::Apply(Move& move) {
    // Stored for Undo, which restores lastTurn from it whatever the kind.
    move.lastTurnBefore = counters_.lastTurn;
    move.done = 0;
    switch (move.kind) {
        case MoveKind::Move:
            if (At(move.from).role == PileRole::Waste) {
                counters_.lastTurn = std::max(counters_.lastTurn - move.count, 0);
            }
            MoveCards(move.from, move.to, move.count);
            break;
        case MoveKind::Turn: {
            // Turns at most what the source holds, one card at a time: a stock A, B, C with C on
            // top, turned 3, puts C, B, A on the target with A on top.
            const int turned = std::min<int>(move.count, At(move.from).Count());
            for (int i = 0; i < turned; ++i) {
                const Card card = At(move.from).Top();
                Mutable(move.from).cards.pop_back();
                Push(move.to, card, true);
            }
            move.done = static_cast<std::uint8_t>(turned);
            // lastTurn changes only when the target is the waste.
            if (At(move.to).role == PileRole::Waste) counters_.lastTurn = turned;
            break;
        }
        case MoveKind::Flip:
            Mutable(move.from).cards.back().faceUp = true;
            break;
        case MoveKind::Recycle: {
            // The cards keep their order: the top of the waste becomes the
            // top of the stock and is turned first in the next pass.
            Pile& source = Mutable(move.from);
            // done records how many cards went, so Undo takes back exactly these from the top of
            // the stock.
            move.done = static_cast<std::uint8_t>(source.Count());
            for (const TableCard& tc : source.cards) Push(move.to, tc.card, false);
            source.cards.clear();
            ++counters_.recyclesUsed;
            counters_.lastTurn = 0;
            break;
        }
        case MoveKind::DealRow:
            // Stops early when the source runs out; done counts the cards actually dealt.
            for (int i = 0; i < move.count && !At(move.from).Empty(); ++i) {
                const Card card = At(move.from).Top();
                Mutable(move.from).cards.pop_back();
                Push(move.to + i, card, true);
                ++move.done;
            }
            break;
        case MoveKind::Remove:
            MoveCards(move.from, move.to, 1);
            // The second card lands on top of the first.
            if (move.from2 != kNoPile) MoveCards(move.from2, move.to, 1);
            break;
    }
}

void Table::Undo(const Move& move) {
    switch (move.kind) {
        case MoveKind::Move:
            MoveCards(move.to, move.from, move.count);
            break;
        case MoveKind::Turn:
            // Turned cards go back face down, the top one first, which restores the source's
            // order.
            for (int i = 0; i < move.done; ++i) {
                const Card card = At(move.to).Top();
                Mutable(move.to).cards.pop_back();
                Push(move.from, card, false);
            }
            break;
        case MoveKind::Flip:
            Mutable(move.from).cards.back().faceUp = false;
            break;
        case MoveKind::Recycle: {
            Pile& stock = Mutable(move.to);
            // The recycled cards are the top done cards of the stock; they return face up in the
            // same order.
            const auto first = stock.cards.end() - move.done;
            for (auto it = first; it != stock.cards.end(); ++it) Push(move.from, it->card, true);
            stock.cards.erase(first, stock.cards.end());
            --counters_.recyclesUsed;
            break;
        }
        case MoveKind::DealRow:
            // The last card dealt goes back first, so the source regains its cards in the order
            // they left.
            for (int i = move.done - 1; i >= 0; --i) {
                const Card card = At(move.to + i).Top();
                Mutable(move.to + i).cards.pop_back();
                Push(move.from, card, false);
            }
            break;
        case MoveKind::Remove:
            // The from2 card lies on top, so it goes back first.
            if (move.from2 != kNoPile) MoveCards(move.to, move.from2, 1);
            MoveCards(move.to, move.from, 1);
            break;
    }
    counters_.lastTurn = move.lastTurnBefore;
}

// Collects every pile's cards regardless of place or face and sorts them, so two tables holding
// the same cards compare equal.
std::vector<Card> Table::SortedCards() const {
    std::vector<Card> cards;
    for (const Pile& pile : piles_) {
        for (const TableCard& tc : pile.cards) cards.push_back(tc.card);
    }
    std::sort(cards.begin(), cards.end(), CardLess);
    return cards;
}

std::size_t Table::Hash() const {
    // The FNV-1a offset basis.
    std::size_t hash = 14695981039346656037ULL;
    hash = Mix(hash, counters_.startRank);
    hash = Mix(hash, counters_.recyclesUsed);
    hash = Mix(hash, counters_.lastTurn);
    for (const Pile& pile : piles_) {
        // Each pile's size goes in before its cards, so the same cards split differently between
        // piles feed a different sequence.
        hash = Mix(hash, pile.Count());
        for (const TableCard& tc : pile.cards) hash = Mix(hash, tc.card.suit * 64 + tc.card.rank * 2 + tc.faceUp);
    }
    return hash;
}

// The number of piles and their roles are not written; Read takes them from the table that reads.
// Each card costs 12 bytes: suit, rank and the face-up flag.
void Table::Write(SnapshotWriter& writer) const {
    writer.WriteInt32(counters_.startRank);
    writer.WriteInt32(counters_.recyclesUsed);
    writer.WriteInt32(counters_.lastTurn);
    for (const Pile& pile : piles_) {
        writer.WriteInt32(pile.Count());
        for (const TableCard& tc : pile.cards) {
            writer.WriteCard(tc.card);
            writer.WriteBool(tc.faceUp);
        }
    }
}

// into is rebuilt from nothing with this table's piles and roles. lastTurn and each pile's count
// are bounded by the number of cards on this table now.
bool Table::Read(SnapshotReader& reader, Table& into) const {
    std::int32_t total = 0;
    for (const Pile& pile : piles_) total += pile.Count();
    into = Table();
    into.counters_.startRank = reader.ReadInt32In(0, kRankAce);
    into.counters_.recyclesUsed = reader.ReadInt32In(0, std::numeric_limits<std::int32_t>::max());
    into.counters_.lastTurn = reader.ReadInt32In(0, total);
    for (const Pile& pile : piles_) {
        Pile& read = into.piles_.emplace_back(Pile{pile.role, {}});
        const int count = reader.ReadInt32In(0, total);
        // Stops reading a pile once the reader has failed.
        for (int i = 0; i < count && reader.Ok(); ++i) {
            const Card card = reader.ReadCard();
            reader.Require(!card.IsNone());
            read.cards.push_back({card, reader.ReadBool()});
        }
    }
    // Accepted only when every read passed and the read piles hold exactly this table's cards as a
    // sorted multiset; into may hold a partial table when false is returned.
    return reader.Ok() && into.SortedCards() == SortedCards();
}

}  // namespace quillon
