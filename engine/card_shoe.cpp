/*
 * Keeps a shuffled deal of packs copies of each cell switched on in an inclusion matrix. The live
 * cards are the window of cards_ that starts at next_ and is left_ long. dealtCount_ tracks how
 * many copies of each cell that window holds: Shuffle fills it, Draw lowers it, and PutBack and
 * InsertRandom raise it. A change of packs or matrix is checked against kCapacity and then
 * reshuffles. Load reads the fields in Save's order into a copy and commits it only if the reader
 * is still Ok.
 */
#include "engine/card_shoe.h"

#include <algorithm>

#include "engine/random.h"
#include "engine/snapshot.h"

namespace quillon {

// The matrix starts as the four suits, Two to Ace, without the joker; the constructor itself does
// not shuffle.
CardShoe::CardShoe(const CalendarClock& clock) {
    SeedRandom(static_cast<std::uint32_t>(clock.NowSeconds()));
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 0; rank <= kRankAce; ++rank) included_[suit][rank] = 1;
    }
}

bool CardShoe::InMatrix(int suit, int rank) {
    return suit >= 0 && suit < kSuitRows && rank >= 0 && rank < kRankColumns;
}

int CardShoe::IncludedCells() const {
    int cells = 0;
    for (const auto& row : included_) {
        for (std::uint8_t cell : row) cells += cell;
    }
    return cells;
}

bool CardShoe::IsIncluded(int suit, int rank) const {
    return InMatrix(suit, rank) && included_[suit][rank] != 0;
}

int CardShoe::DealtCount(int suit, int rank) const {
    return InMatrix(suit, rank) ? dealtCount_[suit][rank] : 0;
}

bool CardShoe::SetPacks(int packs) {
    // Checked before storing: 52 cells at two packs need a capacity of 104, and zero packs gives
    // an empty shoe.
    if (packs < 0 || IncludedCells() * packs > kCapacity) return false;
    packs_ = packs;
    Shuffle();
    return true;
}

bool CardShoe::ChangeMatrix(const Matrix& wanted) {
    // Applied tentatively and rolled back if too large, so a refused change leaves both the matrix
    // and the deal untouched.
    Matrix saved = included_;
    included_ = wanted;
    if (IncludedCells() * packs_ > kCapacity) {
        included_ = saved;
        return false;
    }
    Shuffle();
    return true;
}

bool CardShoe::IncludeAll() {
    // The joker cell keeps its current value.
    Matrix wanted = included_;
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 0; rank <= kRankAce; ++rank) wanted[suit][rank] = 1;
    }
    return ChangeMatrix(wanted);
}

bool CardShoe::ExcludeCard(int suit, int rank) {
    if (!InMatrix(suit, rank)) return false;
    Matrix wanted = included_;
    wanted[suit][rank] = 0;
    return ChangeMatrix(wanted);
}

bool CardShoe::ExcludeRank(int rank) {
    if (!InMatrix(0, rank)) return false;
    Matrix wanted = included_;
    for (int suit = 0; suit < 4; ++suit) wanted[suit][rank] = 0;
    return ChangeMatrix(wanted);
}

bool CardShoe::IncludeRank(int rank) {
    if (!InMatrix(0, rank)) return false;
    Matrix wanted = included_;
    // The joker lives only in the joker row, so only that single cell is set.
    if (rank == kRankJoker) {
        wanted[kJokerSuit][kRankJoker] = 1;
    } else {
        for (int suit = 0; suit < 4; ++suit) wanted[suit][rank] = 1;
    }
    return ChangeMatrix(wanted);
}

void CardShoe::Shuffle() {
    for (auto& row : dealtCount_) row.fill(0);
    // Recomputed from the matrix so that the sampling below always ends: it
    // stops after exactly packs copies of every included cell.
    fullSize_ = IncludedCells() * packs_;
    // Rejection sampling skips a random cell that is excluded or already at packs copies, so 52
    // cells at one pack fill exactly 52 slots.
    for (int i = 0; i < fullSize_;) {
        const int suit = NextRandom() % kSuitRows;
        const int rank = NextRandom() % kRankColumns;
        if (dealtCount_[suit][rank] == packs_ || included_[suit][rank] == 0) continue;
        ++dealtCount_[suit][rank];
        cards_[static_cast<std::size_t>(i)] = Card{suit, rank};
        ++i;
    }
    next_ = 0;
    left_ = fullSize_;
}

Card CardShoe::Draw() {
    // An empty shoe returns no card and leaves the counts alone.
    if (left_ < 1) return kNoCard;
    const Card card = cards_[static_cast<std::size_t>(next_)];
    ++next_;
    --left_;
    auto& copies = dealtCount_[card.suit][card.rank];
    if (copies > 0) --copies;
    return card;
}

Card CardShoe::Peek(int i) const {
    // i counts from the top, so 0 is the card the next Draw returns.
    if (i < 0 || i >= left_) return kNoCard;
    return cards_[static_cast<std::size_t>(next_ + i)];
}

// Moves the live window to index 0 so PutBack and InsertRandom can write at index left_.
void CardShoe::Compact() {
    if (next_ == 0) return;
    std::copy(cards_.begin() + next_, cards_.begin() + next_ + left_, cards_.begin());
    next_ = 0;
}

bool CardShoe::PutBack(Card card) {
    if (left_ >= kCapacity || card.IsNone() || !IsStorableCard(card)) return false;
    Compact();
    cards_[static_cast<std::size_t>(left_)] = card;
    ++left_;
    ++dealtCount_[card.suit][card.rank];
    return true;
}

bool CardShoe::InsertRandom(Card card) {
    if (left_ >= kCapacity || card.IsNone() || !IsStorableCard(card)) return false;
    // An empty shoe simply takes the card as its only one.
    if (left_ < 1) {
        cards_[0] = card;
        next_ = 0;
        left_ = 1;
    } else {
        Compact();
        int place = 0;
        // Redrawn while the place is among the top five and more than five cards remain, so the
        // card lands sixth or deeper; place < left_ keeps it off the very bottom.
        do {
            place = NextRandom() % left_;
        } while (place < 5 && left_ > 5);
        std::copy_backward(cards_.begin() + place, cards_.begin() + left_,
                           cards_.begin() + left_ + 1);
        cards_[static_cast<std::size_t>(place)] = card;
        ++left_;
    }
    ++dealtCount_[card.suit][card.rank];
    return true;
}

void CardShoe::Save(SnapshotWriter& writer) const {
    for (const auto& row : included_) writer.WriteBytes(row);
    for (const auto& row : dealtCount_) writer.WriteBytes(row);
    writer.WriteCards(cards_);
    writer.WriteInt32(next_);
    writer.WriteInt32(left_);
    writer.WriteInt32(fullSize_);
    writer.WriteInt32(packs_);
}

bool CardShoe::IsSound() const {
    for (int suit = 0; suit < kSuitRows; ++suit) {
        for (int rank = 0; rank < kRankColumns; ++rank) {
            if (included_[suit][rank] > 1 || dealtCount_[suit][rank] > kCapacity) return false;
        }
    }
    const bool liveCardsReal = std::all_of(cards_.begin() + next_, cards_.begin() + next_ + left_,
                                           [](Card card) { return !card.IsNone(); });
    return liveCardsReal && fullSize_ <= kCapacity && packs_ <= kCapacity;
}

bool CardShoe::Load(SnapshotReader& reader) {
    // Reads go into a copy, so *this changes only when the reader is still Ok after every read.
    CardShoe loaded = *this;
    for (auto& row : loaded.included_) reader.ReadBytes(row);
    for (auto& row : loaded.dealtCount_) reader.ReadBytes(row);
    reader.ReadCards(loaded.cards_);
    loaded.next_ = reader.ReadInt32In(0, kCapacity);
    // The upper bound depends on next_ so that next_ + left_ fits within kCapacity.
    loaded.left_ = reader.ReadInt32In(0, kCapacity - loaded.next_);
    loaded.fullSize_ = reader.ReadInt32In(0, kCapacity);
    loaded.packs_ = reader.ReadInt32In(0, kCapacity);
    reader.Require(loaded.IsSound());
    if (!reader.Ok()) return false;
    *this = loaded;
    return true;
}

}  // namespace quillon
