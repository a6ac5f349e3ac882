#include "games/idiots_delight.h"

#include <string>

namespace quillon {
namespace {

constexpr int kDiscardPoints = 5;

std::uint8_t PileByte(int pile) { return static_cast<std::uint8_t>(pile); }

}  // namespace

IdiotsDelightGame::IdiotsDelightGame(CardCanvas& canvas, GameServices& services, RuleSettings&, int gameId)
    : TableGame(canvas, services, gameId) {}

// ---- the deal ----

void IdiotsDelightGame::LayOut(TableLayout& layout, Table& table) {
    SetLayout(kFan, {10, 18}, {{150, 550}, {50, 500, 350, 600}});
    for (int k = 0; k < kColumns; ++k) {
        layout.Add(table, PileRole::Tableau, {"column" + std::to_string(k), ColumnPlace(k), kFan});
    }
    layout.Add(table, PileRole::Discard, {"discard", {}, {}, PileLook::Hidden, false});
    layout.Add(table, PileRole::Stock, {"stock", kStockPlace, {}, PileLook::Stack});
}

void IdiotsDelightGame::Deal() {
    for (int k = 0; k < kColumns; ++k) DealCard(ColumnPile(k), true, "flip.wav");
}

// ---- rules ----

int IdiotsDelightGame::FirstEmptyColumn(const Table& table) {
    for (int k = 0; k < kColumns; ++k) {
        if (table.At(ColumnPile(k)).Empty()) return ColumnPile(k);
    }
    return -1;
}

std::optional<Move> IdiotsDelightGame::PairMove(const Table& table, int first, int second) {
    const Pile& a = table.At(first);
    const Pile& b = table.At(second);
    if (a.Empty() != b.Empty()) {
        const int from = a.Empty() ? second : first;
        return Move{MoveKind::Move, PileByte(from), PileByte(from == first ? second : first), 1};
    }
    if (a.Empty() || a.Top().suit != b.Top().suit) return std::nullopt;
    const int lower = a.Top().HighValue() < b.Top().HighValue() ? first : second;
    return Move{MoveKind::Remove, PileByte(lower), PileByte(kDiscardPile)};
}

void IdiotsDelightGame::ListMoves(const Table& table, std::vector<Move>& moves) const {
    for (int first = ColumnPile(0); first < ColumnPile(kColumns); ++first) {
        for (int second = first + 1; second < ColumnPile(kColumns); ++second) {
            if (const std::optional<Move> move = PairMove(table, first, second)) moves.push_back(*move);
        }
    }
    if (const std::optional<Move> deal = ClickMove(table, kStockPile)) moves.push_back(*deal);
}

// Moving a column's only card into an empty column changes nothing, so it
// does not keep a deal going.
bool IdiotsDelightGame::HasMoveLeft(const Table& table) const {
    std::vector<Move> moves;
    ListMoves(table, moves);
    for (const Move& move : moves) {
        if (move.kind != MoveKind::Move || table.At(move.from).Count() > 1) return true;
    }
    return false;
}

bool IdiotsDelightGame::GoalReached(const Table& table) const {
    if (!table.At(kStockPile).Empty()) return false;
    for (int k = 0; k < kColumns; ++k) {
        const Pile& column = table.At(ColumnPile(k));
        if (column.Count() != 1 || column.Top().rank != kRankAce) return false;
    }
    return true;
}

int IdiotsDelightGame::Points(const Table&, const Move& move) const {
    return move.kind == MoveKind::Remove ? kDiscardPoints : 0;
}

// Each dealt card flips; a card moved into an empty column goes silently.
std::string_view IdiotsDelightGame::MoveSound(const Table& table, const Move& move) const {
    switch (move.kind) {
        case MoveKind::DealRow: return "flip.wav";
        case MoveKind::Move: return {};
        default: return TableGame::MoveSound(table, move);
    }
}

// ---- clicks ----

// The top cards are registered so that a click finds them; a press never
// starts a drag.
bool IdiotsDelightGame::CanPickUp(const Table& table, int pile, int index) const {
    return IsColumn(pile) && index == table.At(pile).Count() - 1;
}

std::optional<Move> IdiotsDelightGame::ClickMove(const Table& table, int pile) const {
    if (pile != kStockPile || table.At(pile).Empty()) return std::nullopt;
    return Move{MoveKind::DealRow, PileByte(kStockPile), PileByte(ColumnPile(0)), kColumns};
}

// The new cards cover every top card, so the choice is let go first.
void IdiotsDelightGame::OnPileClick(int pile) {
    if (ClickMove(Cards(), pile)) Select(std::nullopt);
    TableGame::OnPileClick(pile);
}

int IdiotsDelightGame::ColumnAt(int x, int y) const {
    if (const CardGroup* group = FindCardGroupAt(x, y)) return group->pile;
    for (int k = 0; k < kColumns; ++k) {
        const int column = ColumnPile(k);
        if (Cards().At(column).Empty() && CardRect(ColumnPlace(k)).Contains(x, y)) return column;
    }
    return -1;
}

void IdiotsDelightGame::OnCardPress(int x, int y) {
    const int column = ColumnAt(x, y);
    if (column >= 0) ClickColumn(column);
}

// One column is chosen at a time, never an empty one first; a second column
// that forms no move with it is refused with a sound and the first stays
// chosen.
void IdiotsDelightGame::ClickColumn(int column) {
    const std::optional<int> selected = Selection();
    if (selected == column) {
        Select(std::nullopt);
    } else if (!selected && !Cards().At(column).Empty()) {
        Select(column);
    } else if (const std::optional<Move> move = selected ? PairMove(Cards(), *selected, column) : std::nullopt) {
        Select(std::nullopt);
        Play(*move);
    } else {
        services.PlaySfx("nomatch1.wav");
    }
}

// A double-click sends the top card to the first empty column, as one
// undo step; the card chosen by its first click is let go.
bool IdiotsDelightGame::PreDoubleClick(int x, int y) {
    const int column = ColumnAt(x, y);
    const int empty = FirstEmptyColumn(Cards());
    if (column < 0 || empty < 0 || Cards().At(column).Empty()) return false;
    Select(std::nullopt);
    Play({MoveKind::Move, PileByte(column), PileByte(empty), 1});
    CheckGameOver();
    return true;
}

}  // namespace quillon
