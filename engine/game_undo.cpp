// Undo snapshots and the table dump.
#include <algorithm>
#include <limits>
#include <sstream>
#include <tuple>

#include "engine/solitaire_game.h"

namespace quillon {
namespace {

// A list of cards from the deal can never be longer than the shoe.
constexpr int kAuxCardCapacity = CardShoe::kCapacity;

// Example: a face-down, selected card is written as its code in parentheses followed by a star.
std::string PileCardCode(const PileCard& pc) {
    std::string code = CardCode(pc.card);
    if (!pc.faceUp) code = "(" + code + ")";
    if (pc.selected) code += "*";
    return code;
}

// Every card of the piles and the shoe's live cards, in one order.
std::vector<Card> CardsOf(const std::vector<PileView>& piles, const CardShoe& shoe) {
    std::vector<Card> cards;
    for (const PileView& pile : piles) {
        for (const PileCard& pc : pile.cards) {
            if (!pc.card.IsNone()) cards.push_back(pc.card);
        }
    }
    for (int i = 0; i < shoe.Left(); ++i) cards.push_back(shoe.Peek(i));
    // Sorting by suit and then rank makes the list independent of where the cards lie. Two states
    // therefore compare equal when they hold the same cards, copies from several packs included.
    std::sort(cards.begin(), cards.end(),
              [](const Card& a, const Card& b) { return std::tie(a.suit, a.rank) < std::tie(b.suit, b.rank); });
    return cards;
}

}  // namespace

void SolitaireGame::SaveBaseState(SnapshotWriter& writer) const {
    shoe.Save(writer);
    writer.WriteCardList(auxCards1);
    writer.WriteCardList(auxCards2);
}

void SolitaireGame::LoadBaseState(SnapshotReader& reader, BaseState& base) const {
    // The result of Load is not used. A shoe that fails its check keeps its prior contents, which
    // RestoreSnapshot supplies as a copy of the current shoe.
    base.shoe.Load(reader);
    // Each list is read with the shoe's capacity as its length limit.
    reader.ReadCardList(base.auxCards1, kAuxCardCapacity);
    reader.ReadCardList(base.auxCards2, kAuxCardCapacity);
}

bool SolitaireGame::OpenNewUndoFile(std::span<const std::uint8_t> bytes) {
    // A snapshot that cannot be written still uses up its number, so that an
    // Undo of it does nothing rather than going back two moves.
    ++undoCount;
    // The snapshot's number is its key in the undo folder, so the newest snapshot is always number
    // undoCount.
    return undoFiles_.Write(undoCount, bytes);
}

std::optional<std::vector<std::uint8_t>> SolitaireGame::OpenNewestUndoFile() {
    // With no snapshots there is nothing to return and nothing changes.
    if (undoCount == 0) return std::nullopt;
    auto bytes = undoFiles_.Read(undoCount);
    // The snapshot is removed and the count lowered whatever the read returned, so each undo uses
    // up exactly one snapshot.
    undoFiles_.Remove(undoCount);
    --undoCount;
    return bytes;
}

void SolitaireGame::ClearHistory() {
    undoFiles_.RemoveAll();
    undoCount = 0;
}

bool SolitaireGame::WriteSnapshot(const std::function<void(SnapshotWriter&)>& writeGameFields) {
    // While input is refused no snapshot is taken and the count stays as it is.
    if (!AcceptsInput()) return false;
    SnapshotWriter writer;
    SaveBaseState(writer);
    writeGameFields(writer);
    return OpenNewUndoFile(writer.Bytes());
}

bool SolitaireGame::RestoreSnapshot(const std::function<void(SnapshotReader&)>& readGameFields,
                                    const std::function<void(std::vector<PileView>&)>& restoredPiles) {
    if (!AcceptsInput()) return false;
    const auto bytes = OpenNewestUndoFile();
    if (!bytes) return false;
    SnapshotReader reader(*bytes);
    // The saved state is read into a copy of the current shoe and fresh lists, so the game changes
    // only after every check has passed.
    BaseState base{shoe, {}, {}};
    LoadBaseState(reader, base);
    readGameFields(reader);
    // A reader that is not complete refuses the restore. The snapshot has already been used up by
    // then.
    if (!reader.Complete()) return false;
    if (restoredPiles) {
        std::vector<PileView> now;
        DescribePiles(now);
        std::vector<PileView> restored;
        restoredPiles(restored);
        // A snapshot is refused when its piles and shoe would not hold the same cards as the table
        // now.
        if (CardsOf(restored, base.shoe) != CardsOf(now, shoe)) return false;
    }
    shoe = base.shoe;
    auxCards1 = std::move(base.auxCards1);
    auxCards2 = std::move(base.auxCards2);
    return true;
}

void SolitaireGame::DropNewestSnapshot() {
    // Discards the newest snapshot without reading it, and does nothing when there is none.
    if (undoCount == 0) return;
    undoFiles_.Remove(undoCount);
    --undoCount;
}

void SolitaireGame::FinishUndo() {
    CheckGameOver();
    Redraw(true);
    services.PlaySfx("undo.wav");
}

void SolitaireGame::WriteScoreAndClock(SnapshotWriter& writer) const {
    writer.WriteInt32(score);
    writer.WriteInt32(ElapsedSeconds());
}

SolitaireGame::SavedScore SolitaireGame::ReadScoreAndClock(SnapshotReader& reader) {
    SavedScore saved;
    saved.score = reader.ReadInt32();
    // Elapsed seconds are read within 0..INT32_MAX, so a negative saved time is out of range.
    saved.elapsed = reader.ReadInt32In(0, std::numeric_limits<std::int32_t>::max());
    return saved;
}

void SolitaireGame::RestoreScoreAndClock(const SavedScore& saved, int penalty) {
    // Example: a saved score of 120 with a penalty of 5 resumes at 115, and the clock restarts
    // from the saved seconds.
    score = saved.score - penalty;
    StartClock(saved.elapsed);
}

std::string SolitaireGame::Dump() const {
    std::vector<PileView> piles;
    DescribePiles(piles);
    PileView shoeCards;
    // Shoe cards are listed from the one drawn last to the next one, so the next card comes last,
    // like the top of a pile.
    for (int i = shoe.Left() - 1; i >= 0; --i) shoeCards.cards.push_back({shoe.Peek(i), false, false});
    const bool hasStock = std::any_of(piles.begin(), piles.end(),
                                      [](const PileView& p) { return p.name == "stock"; });
    // A game without a stock pile always shows the shoe as "stock", even when it is empty.
    // Otherwise it is shown as "shoe" only while cards remain.
    if (!hasStock || !shoeCards.cards.empty()) {
        shoeCards.name = hasStock ? "shoe" : "stock";
        piles.push_back(std::move(shoeCards));
    }

    std::ostringstream out;
    out << "game " << gameId << ' ' << GetName() << '\n';
    out << "score " << score << " elapsed " << ElapsedSeconds() << " paused "
        << paused << " finished " << finished << " won " << IsWon() << " undo " << undoCount << " panel "
        << shownFirstLine_ << '|' << shownSecondLine_ << '\n';
    for (const PileView& pile : piles) {
        out << "pile " << pile.name << ':';
        for (const PileCard& pc : pile.cards) out << ' ' << PileCardCode(pc);
        out << '\n';
    }
    return out.str();
}

}  // namespace quillon
