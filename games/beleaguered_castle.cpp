/*
 * Implements three games that share one rule set, picked by gameId from kVariants: Beleaguered
 * Castle, Citadel, and Streets and Alleys. Foundations build up from Ace and rows build down
 * regardless of suit, one top card at a time. Fits holds these rules and serves drops, ListMoves
 * and Citadel's deal. The variant flags change only the shoe and the deal: whether Aces start on
 * the foundations, whether dealt cards may go straight home, and where a short last round lands.
 */
#include "games/beleaguered_castle.h"

#include <string>

#include "games/rules.h"

namespace quillon {
namespace {

constexpr BeleagueredCastleVariant kVariants[] = {
    {.gameId = 6, .name = "Beleaguered Castle", .acesStartOnFoundations = true, .dealsCardsHome = false,
     .shortRoundOnLastRows = false},
    {.gameId = 14, .name = "Citadel", .acesStartOnFoundations = false, .dealsCardsHome = true,
     .shortRoundOnLastRows = false},
    {.gameId = 56, .name = "Streets and Alleys", .acesStartOnFoundations = false, .dealsCardsHome = false,
     .shortRoundOnLastRows = true},
};

// The suits of the Aces laid on foundations 0 to 3 in Beleaguered Castle.
constexpr int kAceSuits[BeleagueredCastleGame::kFoundations] = {3, 1, 2, 0};

std::uint8_t PileByte(int pile) { return static_cast<std::uint8_t>(pile); }

}  // namespace

const BeleagueredCastleVariant* FindBeleagueredCastleVariant(int gameId) {
    return FindVariant(std::span<const BeleagueredCastleVariant>(kVariants), gameId);
}

// An unknown gameId plays as the first variant, Beleaguered Castle.
BeleagueredCastleGame::BeleagueredCastleGame(CardCanvas& canvas, GameServices& services, RuleSettings&, int gameId)
    : TableGame(canvas, services, gameId),
      variant_(FindBeleagueredCastleVariant(gameId) != nullptr ? *FindBeleagueredCastleVariant(gameId)
                                                               : kVariants[0]) {}

// ---- rule tests ----

bool BeleagueredCastleGame::Fits(const Table& table, Card card, int to) {
    const Pile& target = table.At(to);
    if (IsFoundation(to)) return FitsFoundation(card, target.Top(), kRankAce);
    if (!IsRow(to) || !IsSuitCard(card)) return false;
    // Suit is ignored; nothing goes onto a Two, so an Ace only fills an
    // empty row, while a King may go onto an Ace lying in a row.
    return target.Empty() || (card.rank != kRankAce && IsOneHigher(target.Top(), card));
}

int BeleagueredCastleGame::FoundationFor(const Table& table, Card card) {
    for (int f = 0; f < kFoundations; ++f) {
        // Returns the first foundation that takes the card, or -1 when none does.
        if (Fits(table, card, FoundationPile(f))) return FoundationPile(f);
    }
    return -1;
}

bool BeleagueredCastleGame::CanPickUp(const Table& table, int pile, int index) const {
    // Only a row's top card can be picked up.
    return IsRow(pile) && index == table.At(pile).Count() - 1;
}

bool BeleagueredCastleGame::TakesDrops(const Table&, int pile) const { return IsRow(pile) || IsFoundation(pile); }

bool BeleagueredCastleGame::CanPlace(const Table& table, int from, std::span<const TableCard> cards, int to) const {
    // Moves come only from rows, one card at a time.
    return IsRow(from) && cards.size() == 1 && Fits(table, cards.front().card, to);
}

int BeleagueredCastleGame::Points(const Table&, const Move& move) const {
    return move.kind == MoveKind::Move && IsFoundation(move.to) ? kFoundationPoints : 0;
}

bool BeleagueredCastleGame::GoalReached(const Table& table) const {
    for (int f = 0; f < kFoundations; ++f) {
        if (table.At(FoundationPile(f)).Top().rank != kRankKing) return false;
    }
    return true;
}

void BeleagueredCastleGame::ListMoves(const Table& table, std::vector<Move>& moves) const {
    for (int from = RowPile(0); from < RowPile(kRows); ++from) {
        const Pile& row = table.At(from);
        if (row.Empty()) continue;
        // Foundations come before rows in pile order, so this range tries every foundation and
        // every other row for each row top.
        for (int to = FoundationPile(0); to < RowPile(kRows); ++to) {
            if (to != from && Fits(table, row.Top(), to)) moves.push_back({MoveKind::Move, PileByte(from), PileByte(to)});
        }
    }
}

// ---- the deal ----

void BeleagueredCastleGame::LayOut(TableLayout& layout, Table& table) {
    for (int f = 0; f < kFoundations; ++f) {
        layout.Add(table, PileRole::Foundation,
                   {"foundation" + std::to_string(f), FoundationPlace(f), {}, PileLook::TopOnly});
    }
    for (int r = 0; r < kRows; ++r) {
        layout.Add(table, PileRole::Tableau, {"row" + std::to_string(r), RowPlace(r), kFan});
    }
    // The stock sits hidden at kDealFrom; cards are dealt from it but it is never drawn.
    layout.Add(table, PileRole::Stock, {"stock", kDealFrom, {}, PileLook::Hidden, false});
}

void BeleagueredCastleGame::PrepareShoe(CardShoe& shoe, Table& table) {
    shoe.SetPacks(1);
    shoe.IncludeAll();
    // Beleaguered Castle takes its Aces out of the shoe and lays them face up on the foundations,
    // in kAceSuits order, before shuffling.
    if (variant_.acesStartOnFoundations) {
        shoe.ExcludeRank(kRankAce);
        for (int f = 0; f < kFoundations; ++f) table.Push(FoundationPile(f), Card{kAceSuits[f], kRankAce}, true);
    }
    shoe.Shuffle();
}

void BeleagueredCastleGame::Deal() {
    const auto left = [this] { return Cards().At(kStockPile).Count(); };
    // Full rounds go to every row while a round's worth remains. Citadel keeps dealing rounds
    // until the stock is empty, with DealTurn passing over rows once it runs out.
    while (left() >= kRows || (variant_.dealsCardsHome && left() > 0)) {
        for (int r = 0; r < kRows; ++r) DealTurn(RowPile(r));
    }
    // Leftover cards go to consecutive rows, from row 0, or in Streets and Alleys to the last
    // rows: for example, 4 cards left go to rows kRows - 4 onward.
    const int firstRow = variant_.shortRoundOnLastRows ? kRows - left() : 0;
    for (int r = firstRow; left() > 0; ++r) DealTurn(RowPile(r));
}

// Citadel's cards sent home score as a move to a foundation does, the Aces
// that open a foundation nothing.
void BeleagueredCastleGame::DealTurn(int row) {
    const Pile& stock = Cards().At(kStockPile);
    if (stock.Empty()) return;
    const Card card = stock.Top();
    // Only Citadel looks for a home; a card with no home, in any variant, goes to the row.
    const int home = variant_.dealsCardsHome ? FoundationFor(Cards(), card) : -1;
    if (home < 0) {
        DealCard(row, true, "flip.wav");
        return;
    }
    if (card.rank != kRankAce) score += kFoundationPoints;
    DealCard(home, true, "flip.wav");
}

}  // namespace quillon
