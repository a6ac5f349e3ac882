// The shoe every game deals from: which cards take part (a 5 x 14 inclusion
// matrix over suits 0..3, the joker row and the joker column), how many packs
// are mixed, and the shuffled order of up to 140 cards.
//
// Every change of the matrix or of the pack count reshuffles at once, so the
// last configuration call leaves a freshly shuffled full shoe. A change that
// would need more than 140 cards is refused (returns false, nothing changes).
// The live cards are Peek(0) (next to be drawn) .. Peek(Left() - 1).
#pragma once

#include <array>
#include <cstdint>

#include "engine/card.h"
#include "engine/clock.h"

namespace quillon {

class SnapshotReader;
class SnapshotWriter;

class CardShoe {
public:
    static constexpr int kCapacity = 140;
    static constexpr int kSuitRows = 5;
    static constexpr int kRankColumns = 14;

    // Seeds this thread's random generator with the clock's calendar seconds,
    // so every game object built reseeds. Starts with the 52 cards of suits
    // 0..3 included, one pack, nothing shuffled yet.
    explicit CardShoe(const CalendarClock& clock);

    bool SetPacks(int packs);
    bool IncludeAll();
    bool ExcludeCard(int suit, int rank);
    bool ExcludeRank(int rank);
    // Rank 13 includes the single joker cell (suit 4); any other rank is
    // included in suits 0..3.
    bool IncludeRank(int rank);
    void Shuffle();

    // The next card, or the no-card value when the shoe is empty.
    Card Draw();
    // The live card i places from the next one, or no card outside 0..Left()-1.
    Card Peek(int i) const;
    // Puts a card below the live cards (drawn last). False when the shoe is
    // full or the card is not a card of the matrix.
    bool PutBack(Card card);
    // Puts a card at a random place; once more than five cards are live it
    // never lands among the next five to be drawn.
    bool InsertRandom(Card card);

    int Left() const { return left_; }
    int FullSize() const { return fullSize_; }
    int Packs() const { return packs_; }
    bool IsIncluded(int suit, int rank) const;
    // Copies of the card currently in the shoe's order.
    int DealtCount(int suit, int rank) const;

    // The whole shoe: both matrices, all 140 cards, next, left, full size, packs.
    void Save(SnapshotWriter& writer) const;
    // Reads a saved shoe and checks it; the shoe changes only when it is sound.
    bool Load(SnapshotReader& reader);

    static constexpr int kSnapshotBytes =
        2 * kSuitRows * kRankColumns + kCapacity * 8 + 4 * 4;

private:
    using Matrix = std::array<std::array<std::uint8_t, kRankColumns>, kSuitRows>;

    static bool InMatrix(int suit, int rank);
    int IncludedCells() const;
    // Applies a new matrix when the shoe can hold it with the current packs.
    bool ChangeMatrix(const Matrix& wanted);
    void Compact();
    bool IsSound() const;

    Matrix included_{};
    Matrix dealtCount_{};
    std::array<Card, kCapacity> cards_{};
    int next_ = 0;
    int left_ = 0;
    int fullSize_ = 52;
    int packs_ = 1;
};

}  // namespace quillon
