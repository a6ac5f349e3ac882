#include "games/betrothal.h"

namespace quillon {
namespace {

constexpr int kRemovalPoints = 5;

std::uint8_t PileByte(int pile) { return static_cast<std::uint8_t>(pile); }

bool Matches(Card a, Card b) { return a.rank == b.rank || a.suit == b.suit; }

Move OneCard(int from, int to) { return {MoveKind::Move, PileByte(from), PileByte(to), 1}; }

}  // namespace

BetrothalGame::BetrothalGame(CardCanvas& canvas, GameServices& services, RuleSettings&, int gameId)
    : TableGame(canvas, services, gameId) {}

// ---- the rules ----

std::optional<BetrothalRemoval> BetrothalGame::FindRemoval(std::span<const Card> row) {
    const std::size_t n = row.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (i + 2 < n && Matches(row[i], row[i + 2])) return BetrothalRemoval{static_cast<int>(i) + 1, 1};
        if (i + 3 < n && Matches(row[i], row[i + 3])) return BetrothalRemoval{static_cast<int>(i) + 1, 2};
    }
    return std::nullopt;
}

std::vector<Card> BetrothalGame::RowCards(const Table& table) {
    std::vector<Card> row;
    for (const int pile : {kQueenPile, kRowPile}) {
        for (const TableCard& tc : table.At(pile).cards) row.push_back(tc.card);
    }
    return row;
}

void BetrothalGame::ListMoves(const Table& table, std::vector<Move>& moves) const {
    if (const std::optional<Move> turn = ClickMove(table, kStockPile)) moves.push_back(*turn);
}

bool BetrothalGame::HasMoveLeft(const Table& table) const {
    return !table.At(kStockPile).Empty() || !table.At(kLiftedPile).Empty() || FindRemoval(RowCards(table));
}

bool BetrothalGame::GoalReached(const Table& table) const {
    const Pile& row = table.At(kRowPile);
    return table.At(kQueenPile).Top() == kQueen && row.Count() == 1 && row.Top() == kKing;
}

int BetrothalGame::Points(const Table&, const Move& move) const {
    return move.kind == MoveKind::Move && move.to == kRemovedPile ? kRemovalPoints : 0;
}

// Lifting and laying back the cards that close the row up is silent.
std::string_view BetrothalGame::MoveSound(const Table& table, const Move& move) const {
    if (move.kind != MoveKind::Move) return TableGame::MoveSound(table, move);
    return move.to == kRemovedPile ? "pair.wav" : "";
}

// ---- the deal ----

void BetrothalGame::LayOut(TableLayout& layout, Table& table) {
    SetLayout({20, 25}, {10, 0}, {{150, 550}, {50, 500, 350, 600}});
    layout.Add(table, PileRole::Reserve, {"queen", kQueenPlace, {}, PileLook::TopOnly});
    layout.Add(table, PileRole::Tableau, {"row", kRowPlace, kRowFan, PileLook::Fan, false});
    layout.Add(table, PileRole::Discard, {"removed", {}, {}, PileLook::Hidden, false});
    layout.Add(table, PileRole::Discard, {"lifted", {}, {}, PileLook::Hidden, false});
    layout.Add(table, PileRole::Stock, {"stock", kStockPlace, {}, PileLook::Stack});
}

// The Queen comes off the stock first and the King last, the other fifty
// cards shuffled between them.
void BetrothalGame::PrepareShoe(CardShoe& shoe, Table&) {
    shoe.SetPacks(1);
    shoe.IncludeAll();
    shoe.ExcludeCard(kQueen.suit, kQueen.rank);
    shoe.ExcludeCard(kKing.suit, kKing.rank);
    shoe.Shuffle();
    std::vector<Card> middle;
    while (shoe.Left() > 0) middle.push_back(shoe.Draw());
    shoe.PutBack(kQueen);
    for (const Card card : middle) shoe.PutBack(card);
    shoe.PutBack(kKing);
}

void BetrothalGame::Deal() { DealCard(kQueenPile, true, "flip.wav"); }

// ---- the stock click ----

std::optional<Move> BetrothalGame::ClickMove(const Table& table, int pile) const {
    if (pile != kStockPile || table.At(pile).Empty()) return std::nullopt;
    return Move{MoveKind::Turn, PileByte(kStockPile), PileByte(kRowPile), 1};
}

// The card slides to the left end of the row; then every removal it
// allows follows, each starting the scan again from the Queen, all in the
// click's one undo step.
void BetrothalGame::OnPileClick(int pile) {
    const std::optional<Move> turn = ClickMove(Cards(), pile);
    if (!turn || !AcceptsInput()) return;
    const Pile& stock = Cards().At(kStockPile);
    AnimateCard(Layout().CardPlace(Cards(), kStockPile, stock.Count() - 1), Layout().NextCardPlace(Cards(), kRowPile),
                stock.Top(), false, true);
    Play(*turn);
    while (const std::optional<BetrothalRemoval> removal = FindRemoval(RowCards(Cards()))) TakeOut(*removal);
}

// The cards left of the gap are lifted, the gap's cards leave, and the
// lifted cards are laid back one at a time, so the row closes up card by
// card.
void BetrothalGame::TakeOut(const BetrothalRemoval& removal) {
    const int gapInRow = removal.first - Cards().At(kQueenPile).Count();
    const int above = Cards().At(kRowPile).Count() - gapInRow - removal.count;
    for (int i = 0; i < above; ++i) PlayWithoutSnapshot(OneCard(kRowPile, kLiftedPile));
    PlayWithoutSnapshot({MoveKind::Move, PileByte(kRowPile), PileByte(kRemovedPile), PileByte(removal.count)});
    for (int i = 0; i < above; ++i) PlayWithoutSnapshot(OneCard(kLiftedPile, kRowPile));
}

}  // namespace quillon
