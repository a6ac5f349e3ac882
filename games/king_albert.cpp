#include "games/king_albert.h"

#include <string>

#include "games/rules.h"

namespace quillon {
namespace {

// The piles a card leaves from (columns and reserve lie side by side in
// table order) and the piles it may go to.
constexpr PileSpan kSources{KingAlbertGame::ColumnPile(0), KingAlbertGame::kColumns + KingAlbertGame::kReserves};
constexpr PileSpan kTargets{KingAlbertGame::FoundationPile(0), KingAlbertGame::kFoundations + KingAlbertGame::kColumns};

}  // namespace

KingAlbertGame::KingAlbertGame(CardCanvas& canvas, GameServices& services, RuleSettings&, int gameId)
    : TableGame(canvas, services, gameId) {}

// ---- rule tests ----

// Nothing goes onto a Two, so an Ace only fills an empty column, while a
// King may go onto an Ace of the other colour lying in a column.
bool KingAlbertGame::Fits(const Table& table, Card card, int to) {
    const Pile& target = table.At(to);
    if (IsFoundation(to)) return FitsFoundation(card, target.Top(), kRankAce);
    if (!IsColumn(to) || !IsSuitCard(card)) return false;
    return target.Empty() || (card.rank != kRankAce && OneLowerOtherColour(card, target.Top()));
}

bool KingAlbertGame::CanPickUp(const Table& table, int pile, int index) const {
    return (IsColumn(pile) || IsReserve(pile)) && index == table.At(pile).Count() - 1;
}

bool KingAlbertGame::TakesDrops(const Table&, int pile) const { return IsColumn(pile) || IsFoundation(pile); }

bool KingAlbertGame::CanPlace(const Table& table, int from, std::span<const TableCard> cards, int to) const {
    return (IsColumn(from) || IsReserve(from)) && cards.size() == 1 && Fits(table, cards.front().card, to);
}

int KingAlbertGame::Points(const Table&, const Move& move) const {
    return move.kind == MoveKind::Move && IsFoundation(move.to) ? kFoundationPoints : 0;
}

bool KingAlbertGame::GoalReached(const Table& table) const {
    for (int f = 0; f < kFoundations; ++f) {
        if (table.At(FoundationPile(f)).Top().rank != kRankKing) return false;
    }
    return true;
}

void KingAlbertGame::ListMoves(const Table& table, std::vector<Move>& moves) const {
    AddTopCardMoves(table, kSources, kTargets, Fits, moves);
}

// ---- the deal ----

void KingAlbertGame::LayOut(TableLayout& layout, Table& table) {
    for (int f = 0; f < kFoundations; ++f) {
        layout.Add(table, PileRole::Foundation,
                   {"foundation" + std::to_string(f), FoundationPlace(f), {}, PileLook::TopOnly});
    }
    for (int c = 0; c < kColumns; ++c) {
        layout.Add(table, PileRole::Tableau,
                   {"column" + std::to_string(c), ColumnPlace(c), kFan, PileLook::Fan, true, kColumnBottom});
    }
    // Nothing goes back to the reserve, so a place once emptied shows no
    // outline that would invite a drop.
    for (int r = 0; r < kReserves; ++r) {
        layout.Add(table, PileRole::Reserve,
                   {"reserve" + std::to_string(r), ReservePlace(r), {}, PileLook::TopOnly, false});
    }
    layout.Add(table, PileRole::Stock, {"stock", kDealFrom, {}, PileLook::Hidden, false});
}

// Round r deals one card to each column from column r on, so column c ends
// with c + 1 cards; then one card to each reserve place.
void KingAlbertGame::Deal() {
    for (int round = 0; round < kColumns; ++round) {
        for (int c = round; c < kColumns; ++c) DealCard(ColumnPile(c), true, "flip.wav");
    }
    for (int r = 0; r < kReserves; ++r) DealCard(ReservePile(r), true, "flip.wav");
}

}  // namespace quillon
