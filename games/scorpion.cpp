#include "games/scorpion.h"

#include <string>

#include "games/rules.h"

namespace quillon {
namespace {

std::uint8_t PileByte(int pile) { return static_cast<std::uint8_t>(pile); }

// The index of the first card a move takes from its pile.
int FirstMovedIndex(const Table& table, const Move& move) { return table.At(move.from).Count() - move.count; }

}  // namespace

ScorpionGame::ScorpionGame(CardCanvas& canvas, GameServices& services, RuleSettings&, int gameId)
    : TableGame(canvas, services, gameId) {}

// ---- rule tests ----

bool ScorpionGame::CanPickUp(const Table& table, int pile, int index) const {
    return IsColumn(pile) && table.At(pile).cards[static_cast<std::size_t>(index)].faceUp;
}

bool ScorpionGame::TakesDrops(const Table& table, int pile) const {
    return IsColumn(pile) && IsOpenColumn(table.At(pile));
}

// A King alone fills an empty column; otherwise the first card moved is one
// lower than the top card in its suit, and nothing goes onto an Ace (the
// rank cycle would let a King on it).
bool ScorpionGame::CanPlace(const Table& table, int from, std::span<const TableCard> cards, int to) const {
    if (!IsColumn(from) || !IsColumn(to) || cards.empty()) return false;
    const Pile& target = table.At(to);
    const Card moving = cards.front().card;
    if (target.Empty()) return moving.rank == kRankKing;
    return target.TopFaceUp() && target.Top().rank != kRankAce && OneLowerSameSuit(moving, target.Top());
}

// The stock deals its three cards at once; a column whose cards all lie face
// down turns its top card up.
std::optional<Move> ScorpionGame::ClickMove(const Table& table, int pile) const {
    const Pile& cards = table.At(pile);
    if (pile == kStockPile && !cards.Empty()) {
        return Move{MoveKind::DealRow, PileByte(kStockPile), PileByte(ColumnPile(0)), PileByte(cards.Count())};
    }
    if (IsColumn(pile) && !cards.Empty() && !cards.TopFaceUp()) {
        return Move{MoveKind::Flip, PileByte(pile), PileByte(pile)};
    }
    return std::nullopt;
}

// A column moved whole into an empty column lies as it did: no points.
int ScorpionGame::Points(const Table& table, const Move& move) const {
    if (move.kind != MoveKind::Move) return 0;
    const bool wholeColumnToEmpty = FirstMovedIndex(table, move) == 0 && table.At(move.to).Empty();
    return wholeColumnToEmpty ? 0 : kMovePoints;
}

std::string_view ScorpionGame::MoveSound(const Table& table, const Move& move) const {
    switch (move.kind) {
        case MoveKind::DealRow: return "flip.wav";
        case MoveKind::Flip: return {};
        default: return TableGame::MoveSound(table, move);
    }
}

bool ScorpionGame::HoldsWholeSuit(const Pile& column) {
    if (column.Count() != kRanksPerSuit) return false;
    int rank = kRankKing;
    for (const TableCard& tc : column.cards) {
        if (!tc.faceUp || tc.card.suit != column.cards.front().card.suit || tc.card.rank != rank) return false;
        rank = PreviousRank(rank);
    }
    return true;
}

bool ScorpionGame::GoalReached(const Table& table) const {
    int wholeSuits = 0;
    for (int k = 0; k < kColumns; ++k) wholeSuits += HoldsWholeSuit(table.At(ColumnPile(k))) ? 1 : 0;
    return wholeSuits == kWholeSuits;
}

void ScorpionGame::ListMoves(const Table& table, std::vector<Move>& moves) const {
    ListPlayerMoves(
        table, [&](int pile) { return ClickMove(table, pile); },
        [&](int pile, int index) { return CanPickUp(table, pile, index); },
        [&](int from, std::span<const TableCard> cards, int to) { return CanPlace(table, from, cards, to); }, moves);
}

// A move is useful when it uncovers a card (or the face-down card under the
// lowest face-up one). A whole column moved onto another is useful only
// when it completes the last suit, or while a face-up King with cards under
// it could then fill the emptied column; moved whole into an empty column it
// changes nothing.
bool ScorpionGame::HasMoveLeft(const Table& table) const {
    bool buriedKing = false;
    for (int k = 0; k < kColumns; ++k) {
        const Pile& column = table.At(ColumnPile(k));
        for (int i = 1; i < column.Count(); ++i) {
            const TableCard& tc = column.cards[static_cast<std::size_t>(i)];
            if (tc.faceUp && tc.card.rank == kRankKing) buriedKing = true;
        }
    }
    std::vector<Move> moves;
    ListMoves(table, moves);
    for (const Move& move : moves) {
        if (move.kind != MoveKind::Move) return true;
        if (FirstMovedIndex(table, move) > 0) return true;
        if (!table.At(move.to).Empty() && (buriedKing || Wins(table, move))) return true;
    }
    return false;
}

bool ScorpionGame::Wins(const Table& table, Move move) const {
    Table after = table;
    after.Apply(move);
    return GoalReached(after);
}

// ---- the deal ----

void ScorpionGame::LayOut(TableLayout& layout, Table& table) {
    SetLayout(kFan, {10, 15}, {{150, 550}, {50, 500, 350, 600}});
    for (int k = 0; k < kColumns; ++k) {
        layout.Add(table, PileRole::Tableau,
                   {"column" + std::to_string(k), ColumnPlace(k), kFan, PileLook::Fan, true, kColumnBottom});
    }
    layout.Add(table, PileRole::Stock, {"stock", kStockPlace, {}, PileLook::Stack});
}

void ScorpionGame::Deal() {
    for (int row = 0; row < kDealtRows; ++row) {
        for (int k = 0; k < kColumns; ++k) {
            const bool faceDown = row < kFaceDownRows && k < kFaceDownColumns;
            DealCard(ColumnPile(k), !faceDown, "flip.wav");
        }
    }
}

}  // namespace quillon
