/*
 * Runs Block Solitaire on twelve places, a discard pile and a stock. PrepareShoe puts the court
 * cards on the discard and keeps them out of the shoe, Deal gives one card to each place, and the
 * player's presses go through OnCardPress. A press on a place selects it, a second press on the
 * same place deselects it, and a press on another place whose top card pairs with the selected one
 * calls RemovePair. RemovePair then refills the gaps from the stock. ListMoves offers the same
 * pairs, and the goal needs every place and the stock empty.
 */
#include "games/block_solitaire.h"

#include <string>

#include "games/rules.h"

namespace quillon {
namespace {

constexpr int kCourtRanks[] = {kRankJack, kRankJack + 1, kRankKing};

constexpr std::uint8_t PileByte(int pile) { return static_cast<std::uint8_t>(pile); }

}  // namespace

BlockSolitaireGame::BlockSolitaireGame(CardCanvas& canvas, GameServices& services, RuleSettings&, int gameId)
    : TableGame(canvas, services, gameId) {}

// ---- the deal ----

void BlockSolitaireGame::LayOut(TableLayout& layout, Table& table) {
    SetLayout({0, 15}, {10, 0}, {{150, 550}, {50, 500, 350, 600}});
    for (int p = 0; p < kPlaces; ++p) {
        layout.Add(table, PileRole::Tableau, {"place" + std::to_string(p), Place(p), {}, PileLook::TopOnly});
    }
    layout.Add(table, PileRole::Discard, {"discard", {}, {}, PileLook::Hidden, false});
    layout.Add(table, PileRole::Stock, {"stock", kStockPlace, {}, PileLook::Stack});
}

// The short pack: the Jacks, Queens and Kings stay out of play.
void BlockSolitaireGame::PrepareShoe(CardShoe& shoe, Table& table) {
    shoe.SetPacks(1);
    shoe.IncludeAll();
    // Each of these ranks leaves the shoe, and its four cards are pushed face up onto the discard,
    // so the shoe holds forty cards.
    for (const int rank : kCourtRanks) {
        shoe.ExcludeRank(rank);
        for (int suit = 0; suit < 4; ++suit) table.Push(kDiscard, Card{suit, rank}, true);
    }
    shoe.Shuffle();
}

void BlockSolitaireGame::Deal() {
    for (int p = 0; p < kPlaces; ++p) DealCard(p, true, "flip.wav");
}

// ---- rules ----

bool BlockSolitaireGame::IsPair(Card a, Card b) {
    // Court cards never pair. For example, a 4 and a 7 make 11, so they pair.
    return IsSuitCard(a) && IsSuitCard(b) && a.PipValue() + b.PipValue() == kPairTotal;
}

std::optional<Move> BlockSolitaireGame::RefillMove(const Table& table) {
    if (table.At(kStock).Empty()) return std::nullopt;
    for (int p = 0; p < kPlaces; ++p) {
        // The lowest empty place is chosen; nothing is returned once the stock is empty, even
        // while gaps remain.
        if (table.At(p).Empty()) return Move{MoveKind::Turn, kStock, PileByte(p), 1};
    }
    return std::nullopt;
}

// Nothing is dragged: cards are selected by clicks.
bool BlockSolitaireGame::CanPickUp(const Table&, int, int) const { return false; }

int BlockSolitaireGame::Points(const Table&, const Move& move) const {
    return move.kind == MoveKind::Remove ? kPairPoints : 0;
}

// The pair leaves silently; each refilled card sounds as it is turned.
std::string_view BlockSolitaireGame::MoveSound(const Table& table, const Move& move) const {
    return move.kind == MoveKind::Remove ? std::string_view() : TableGame::MoveSound(table, move);
}

// ---- the player's clicks ----

int BlockSolitaireGame::PlaceAt(int x, int y) const {
    for (int p = 0; p < kPlaces; ++p) {
        // Empty places are skipped, so a press on a gap is ignored.
        if (!Cards().At(p).Empty() && Layout().Area(Cards(), p).Contains(x, y)) return p;
    }
    return -1;
}

void BlockSolitaireGame::OnCardPress(int x, int y) {
    const int p = PlaceAt(x, y);
    if (p < 0) return;
    const std::optional<int> selected = Selection();
    if (!selected) {
        Select(p);
    } else if (*selected == p) {
        Select(std::nullopt);
    } else if (IsPair(Cards().At(*selected).Top(), Cards().At(p).Top())) {
        RemovePair(*selected, p);
    }
}

// One undo step: the pair goes out, then the gaps are filled from the stock,
// the lowest place first.
void BlockSolitaireGame::RemovePair(int first, int second) {
    // The selection is cleared first, since both selected places are about to be emptied.
    Select(std::nullopt);
    Play({MoveKind::Remove, PileByte(first), kDiscard, 1, PileByte(second)});
    // Each dealt card fills the gap RefillMove found, so the next call finds the next gap;
    // removing places 2 and 7 refills 2, then 7.
    while (const std::optional<Move> refill = RefillMove(Cards())) {
        const int gap = refill->to;
        DealCard(gap, true, "flip.wav");
        RedrawPiles(std::span(&gap, 1));
    }
}

int BlockSolitaireGame::ProcessInput() {
    if (PendingCommand() == kCommandUndo && UndoCount() == 0 && AcceptsInput()) services.PlaySfx("undo.wav");
    return TableGame::ProcessInput();
}

// ---- legal moves and the goal ----

void BlockSolitaireGame::ListMoves(const Table& table, std::vector<Move>& moves) const {
    for (int p = 0; p < kPlaces; ++p) {
        // Starting q above p lists each pair of places once: at most 66 moves for twelve places.
        for (int q = p + 1; q < kPlaces; ++q) {
            if (IsPair(table.At(p).Top(), table.At(q).Top())) {
                moves.push_back({MoveKind::Remove, PileByte(p), kDiscard, 1, PileByte(q)});
            }
        }
    }
}

bool BlockSolitaireGame::GoalReached(const Table& table) const {
    for (int p = 0; p < kPlaces; ++p) {
        if (!table.At(p).Empty()) return false;
    }
    return table.At(kStock).Empty();
}

}  // namespace quillon
