/*
 * Sets the Prince Albert rules on top of TableGame: the static tests Builds, IsRun, Fits and
 * RunRoom decide which cards a player may lift and where they may land, and ListMoves feeds those
 * same tests to ListPlayerMoves. LayOut registers the piles in the index order the pile helpers
 * assume, and Deal then fills the columns and the reserve from the stock.
 */
#include "games/prince_albert.h"

#include <string>

#include "games/rules.h"

namespace quillon {
PrinceAlbertGame::PrinceAlbertGame(CardCanvas& canvas, GameServices& services, RuleSettings&, int gameId)
    : TableGame(canvas, services, gameId) {}

// ---- rule tests ----

// Ranks do not go round here: an Ace goes onto no Two, and no King onto
// an Ace.
bool PrinceAlbertGame::Builds(Card moving, Card target) {
    return moving.rank != kRankAce && target.rank != kRankAce && OneLowerOtherColour(moving, target);
}

bool PrinceAlbertGame::IsRun(std::span<const TableCard> cards) {
    for (std::size_t i = 1; i < cards.size(); ++i) {
        if (!Builds(cards[i].card, cards[i - 1].card)) return false;
    }
    return true;
}

// An empty column or reserve place takes any suit card; a filled reserve place takes nothing.
bool PrinceAlbertGame::Fits(const Table& table, Card card, int to) {
    const Pile& target = table.At(to);
    if (IsFoundation(to)) return FitsFoundation(card, target.Top(), kRankAce);
    if (!IsSuitCard(card) || !(IsColumn(to) || IsReserve(to))) return false;
    return target.Empty() || (IsColumn(to) && Builds(card, target.Top()));
}

int PrinceAlbertGame::RunRoom(const Table& table, int from, int to) {
    // The first 1 is the card carried in hand; each free reserve place adds one, and each free
    // column doubles the total. Two empty reserves and one other empty column give (1 + 2) * 2 =
    // 6.
    int room = 1;
    for (int r = 0; r < kReserves; ++r) room += table.At(ReservePile(r)).Empty() ? 1 : 0;
    for (int c = 0; c < kColumns; ++c) {
        // The source and target columns are left out even when empty, since neither can hold cards
        // in between.
        if (ColumnPile(c) != from && ColumnPile(c) != to && table.At(ColumnPile(c)).Empty()) room *= 2;
    }
    return room;
}

bool PrinceAlbertGame::CanPickUp(const Table& table, int pile, int index) const {
    const Pile& cards = table.At(pile);
    const int top = cards.Count() - 1;
    if (IsReserve(pile)) return index == top;
    // Any card of a column may be lifted when it and every card under it form a run.
    return IsColumn(pile) && index >= 0 && index <= top && IsRun(cards.From(index));
}

bool PrinceAlbertGame::TakesDrops(const Table&, int pile) const { return pile != kStockPile; }

bool PrinceAlbertGame::CanPlace(const Table& table, int from, std::span<const TableCard> cards, int to) const {
    // IsRun also checks the lifted cards, so an unordered group from another path is refused.
    if (cards.empty() || !(IsColumn(from) || IsReserve(from)) || !IsRun(cards)) return false;
    if (cards.size() == 1) return Fits(table, cards.front().card, to);
    // A run of two or more goes only onto a column and must fit the room that free places allow.
    return IsColumn(to) && Fits(table, cards.front().card, to) && static_cast<int>(cards.size()) <= RunRoom(table, from, to);
}

int PrinceAlbertGame::Points(const Table&, const Move& move) const {
    // Only a move onto a foundation scores; any other move scores zero.
    return move.kind == MoveKind::Move && IsFoundation(move.to) ? kFoundationPoints : 0;
}

bool PrinceAlbertGame::GoalReached(const Table& table) const { return AllCardsOnFoundations(table); }

void PrinceAlbertGame::ListMoves(const Table& table, std::vector<Move>& moves) const {
    // The click callback never gives a move, so clicking the stock is never listed.
    ListPlayerMoves(
        table, [](int) { return std::optional<Move>(); },
        [&](int pile, int index) { return CanPickUp(table, pile, index); },
        [&](int from, std::span<const TableCard> cards, int to) { return CanPlace(table, from, cards, to); }, moves);
}

// ---- the deal ----

void PrinceAlbertGame::LayOut(TableLayout& layout, Table& table) {
    for (int f = 0; f < kFoundations; ++f) {
        layout.Add(table, PileRole::Foundation,
                   {"foundation" + std::to_string(f), FoundationPlace(f), {}, PileLook::TopOnly});
    }
    for (int c = 0; c < kColumns; ++c) {
        layout.Add(table, PileRole::Tableau,
                   {"column" + std::to_string(c), ColumnPlace(c), kFan, PileLook::Fan, true, kColumnBottom});
    }
    for (int r = 0; r < kReserves; ++r) {
        layout.Add(table, PileRole::Cell, {"reserve" + std::to_string(r), ReservePlace(r), {}, PileLook::TopOnly});
    }
    layout.Add(table, PileRole::Stock, {"stock", kDealFrom, {}, PileLook::Hidden, false});
}

// Five rounds of one card to each column, then one card to each reserve
// place.
void PrinceAlbertGame::Deal() {
    // Gives 45 cards to the columns, then 7 to the reserve.
    for (int round = 0; round < kColumnCards; ++round) {
        for (int c = 0; c < kColumns; ++c) DealCard(ColumnPile(c), true, "flip.wav");
    }
    for (int r = 0; r < kReserves; ++r) DealCard(ReservePile(r), true, "flip.wav");
}

}  // namespace quillon
