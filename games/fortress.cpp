#include "games/fortress.h"

#include <string>

#include "games/rules.h"

namespace quillon {
namespace {

constexpr FortressVariant kVariants[] = {
    {.gameId = 19, .name = "Fortress", .playerSetsBase = false},
    {.gameId = 13, .name = "Chessboard", .playerSetsBase = true},
};

// Full rounds of the deal; the two cards left over go to the first row of
// each side.
constexpr int kFullRounds = 5;

constexpr PileSpan kRowSpan{FortressGame::RowPile(0), FortressGame::kRows};
constexpr PileSpan kTargetSpan{FortressGame::FoundationPile(0), FortressGame::kFoundations + FortressGame::kRows};

}  // namespace

const FortressVariant* FindFortressVariant(int gameId) {
    return FindVariant(std::span<const FortressVariant>(kVariants), gameId);
}

FortressGame::FortressGame(CardCanvas& canvas, GameServices& services, RuleSettings&, int gameId)
    : TableGame(canvas, services, gameId),
      variant_(FindFortressVariant(gameId) != nullptr ? *FindFortressVariant(gameId) : kVariants[0]) {}

// ---- rule tests ----

// Cards never leave a foundation, so the bottom card of a started one is
// the base for good.
int FortressGame::BaseRank(const Table& table) const {
    if (!variant_.playerSetsBase) return kRankAce;
    for (int f = 0; f < kFoundations; ++f) {
        const Pile& foundation = table.At(FoundationPile(f));
        if (!foundation.Empty()) return foundation.cards.front().card.rank;
    }
    return kNoBase;
}

// In suit, one rank below (round the corner: a King below an Ace) or one
// pip above (no wrap: an Ace is never above a King). A card of the base
// rank belongs on a foundation and only fills an empty row.
bool FortressGame::FitsRow(Card card, Card last, int base) const {
    if (card.rank == base || card.suit != last.suit) return false;
    return OneLowerSameSuit(card, last) || card.PipValue() == last.PipValue() + 1;
}

bool FortressGame::Fits(const Table& table, Card card, int to) const {
    if (!IsSuitCard(card)) return false;
    const Pile& target = table.At(to);
    const int base = BaseRank(table);
    if (IsFoundation(to)) {
        // Chessboard's first card home may be of any rank: it sets the base.
        if (base == kNoBase) return target.Empty();
        return FitsFoundation(card, target.Top(), base);
    }
    return IsRow(to) && (target.Empty() || FitsRow(card, target.Top(), base));
}

bool FortressGame::CanPickUp(const Table& table, int pile, int index) const {
    return IsRow(pile) && index == table.At(pile).Count() - 1;
}

bool FortressGame::TakesDrops(const Table&, int pile) const { return IsRow(pile) || IsFoundation(pile); }

bool FortressGame::CanPlace(const Table& table, int from, std::span<const TableCard> cards, int to) const {
    return IsRow(from) && cards.size() == 1 && Fits(table, cards.front().card, to);
}

int FortressGame::Points(const Table&, const Move& move) const {
    return move.kind == MoveKind::Move && IsFoundation(move.to) ? kFoundationPoints : 0;
}

// Each foundation ends on the rank just below the base: the King when the
// Ace starts it.
bool FortressGame::GoalReached(const Table& table) const {
    const int base = BaseRank(table);
    if (base == kNoBase) return false;
    for (int f = 0; f < kFoundations; ++f) {
        const Pile& foundation = table.At(FoundationPile(f));
        if (foundation.Empty() || foundation.Top().rank != PreviousRank(base)) return false;
    }
    return true;
}

// A deal is over with automatic game over once none of these is left: the
// last card of a row that goes home or onto another row (an empty row
// takes any).
void FortressGame::ListMoves(const Table& table, std::vector<Move>& moves) const {
    AddTopCardMoves(
        table, kRowSpan, kTargetSpan, [this](const Table& t, Card card, int to) { return Fits(t, card, to); }, moves);
}

void FortressGame::AfterGameOverCheck() {
    if (!variant_.playerSetsBase) return;
    const int base = BaseRank(Cards());
    const std::string text = base == kNoBase ? std::string("Base card: the first card sent to a foundation")
                                             : "Base card: " + std::string(RankName(base));
    if (text != StatusLeft()) SetStatusLeft(text);
}

// ---- the deal ----

void FortressGame::LayOut(TableLayout& layout, Table& table) {
    for (int f = 0; f < kFoundations; ++f) {
        layout.Add(table, PileRole::Foundation,
                   {"foundation" + std::to_string(f), FoundationPlace(f), {}, PileLook::TopOnly});
    }
    for (int r = 0; r < kRows; ++r) {
        layout.Add(table, PileRole::Tableau, {"row" + std::to_string(r), RowPlace(r), kFan});
    }
    layout.Add(table, PileRole::Stock, {"stock", kDealFrom, {}, PileLook::Hidden, false});
}

void FortressGame::Deal() {
    for (int round = 0; round < kFullRounds; ++round) {
        for (int r = 0; r < kRows; ++r) DealCard(RowPile(r), true, "flip.wav");
    }
    DealCard(RowPile(0), true, "flip.wav");
    DealCard(RowPile(kRowsPerSide), true, "flip.wav");
}

}  // namespace quillon
