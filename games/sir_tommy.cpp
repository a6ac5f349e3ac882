/*
 * Runs Sir Tommy and Puss In Corner, with the row of kVariants chosen by gameId deciding Aces at
 * the start, same-colour building and the one redeal. A stock click turns one card onto the
 * waiting pile, and the player must drag it onto a waste pile before the stock turns again. A
 * press on a waste top sends it to a foundation, but only while FoundationPlayOpen holds.
 * ListMoves follows the same phases, and the redeal is one Play followed by further Recycle steps
 * through PlayWithoutSnapshot.
 */
#include "games/sir_tommy.h"

#include <algorithm>
#include <utility>

#include "games/ruled_game.h"
#include "games/rules.h"

namespace quillon {
namespace {

using Variant = SirTommyGame::Variant;

// Fields a row leaves out keep the struct defaults, so plain Sir Tommy starts with empty
// foundations, builds in any colour and has no redeal.
constexpr Variant kVariants[] = {
    {.gameId = SirTommyGame::kSirTommy, .name = "Sir Tommy"},
    {.gameId = SirTommyGame::kPussInCorner, .name = "Puss In Corner", .acesStart = true, .sameColour = true,
     .redeal = true},
};

// The waste piles reach down to just above the status bar.
constexpr int kWasteBottom = 545;

// Pile numbers here run from 0 to kStock, which is 9, so they fit in a byte.
constexpr std::uint8_t PileByte(int pile) { return static_cast<std::uint8_t>(pile); }

}  // namespace

// The RuleSettings go unused: every rule comes from the variant row.
SirTommyGame::SirTommyGame(CardCanvas& canvas, GameServices& services, RuleSettings&, int gameId)
    : TableGame(canvas, services, gameId), variant_(VariantRow(std::span<const Variant>(kVariants), gameId)) {}

// ---- the deal ----

void SirTommyGame::LayOut(TableLayout& layout, Table& table) {
    // The Add calls follow the pile numbers the header gives: foundations 0 to 3, waste piles 4 to
    // 7, then the waiting place at 8 and the stock at 9.
    SetLayout(kFan, {}, {{150, 550}, {50, 500, 350, 600}});
    for (int k = 0; k < kPiles; ++k) {
        layout.Add(table, PileRole::Foundation,
                   {"foundation" + std::to_string(k), FoundationPlace(k), {}, PileLook::Stack});
    }
    for (int k = 0; k < kPiles; ++k) {
        layout.Add(table, PileRole::Tableau,
                   {"waste" + std::to_string(k), WastePlace(k), kFan, PileLook::Fan, true, kWasteBottom});
    }
    layout.Add(table, PileRole::Waste, {"waiting", kWaitingPlace, {}, PileLook::TopOnly});
    layout.Add(table, PileRole::Stock, {"stock", kStockPlace, {}, PileLook::Stack});
}

void SirTommyGame::PrepareShoe(CardShoe& shoe, Table& table) {
    TableGame::PrepareShoe(shoe, table);
    // The Aces are laid before Deal runs, so the waste piles get their first cards from the rest
    // of the pack.
    if (variant_.acesStart) LayStartCards(shoe, table, FoundationPile(0), kRankAce, true);
}

void SirTommyGame::Deal() {
    for (int k = 0; k < kPiles; ++k) DealCard(WastePile(k), true, "flip.wav");
}

// ---- rules ----

bool SirTommyGame::Fits(Card card, Card top) const {
    // This also rejects the no-card value, so the Top of an empty waste pile, as read by
    // FoundationMove, fits no foundation.
    if (!IsSuitCard(card)) return false;
    if (top.IsNone()) return card.rank == kRankAce;
    if (variant_.sameColour && !SameColour(card, top)) return false;
    // For example, on a red 5 a red 6 always fits, while a black 6 fits only when sameColour is
    // off.
    return card.PipValue() == top.PipValue() + 1;
}

bool SirTommyGame::FoundationPlayOpen(const Table& table) {
    // In Sir Tommy the deal leaves 48 cards in the stock, which opens play. Turning one card
    // closes it, and after that card is placed the stock holds 47, so play stays closed until it
    // falls to 44. An empty stock counts as 0 and is therefore open.
    return table.At(kWaiting).Empty() && table.At(kStock).Count() % kBatch == 0;
}

std::optional<Move> SirTommyGame::RedealStep(const Table& table) {
    for (int k = 0; k < kPiles; ++k) {
        // Each call drains one pile, lowest first, so repeated calls after each applied step
        // gather the piles in the order 4, 5, 6, 7.
        if (!table.At(WastePile(k)).Empty()) return Move{MoveKind::Recycle, PileByte(WastePile(k)), kStock};
    }
    return std::nullopt;
}

// Once only, with the stock empty and no card waiting: a recycle once used
// stays used, even when it is undone.
bool SirTommyGame::RedealAllowed(const Table& table) const {
    return variant_.redeal && table.Counters().recyclesUsed == 0 && table.At(kStock).Empty() &&
           table.At(kWaiting).Empty() && RedealStep(table).has_value();
}

bool SirTommyGame::CanPickUp(const Table& table, int pile, int index) const {
    return pile == kWaiting && index == table.At(pile).Count() - 1;
}

// The waste piles keep their zones while the waiting card is held, so that
// it can be dropped on them.
bool SirTommyGame::TakesDrops(const Table& table, int pile) const {
    return table.At(pile).role == PileRole::Tableau;
}

bool SirTommyGame::CanPlace(const Table& table, int from, std::span<const TableCard> cards, int to) const {
    // Any waste pile, empty or not, takes the waiting card with no rank test.
    return from == kWaiting && cards.size() == 1 && table.At(to).role == PileRole::Tableau;
}

std::optional<Move> SirTommyGame::ClickMove(const Table& table, int pile) const {
    // The stock does nothing while a card waits, so at most one card is ever in the waiting pile.
    if (pile != kStock || !table.At(kWaiting).Empty()) return std::nullopt;
    if (!table.At(kStock).Empty()) return Move{MoveKind::Turn, kStock, kWaiting, 1};
    if (RedealAllowed(table)) return RedealStep(table);
    return std::nullopt;
}

std::optional<Move> SirTommyGame::FoundationMove(const Table& table, int k) const {
    const Card card = table.At(WastePile(k)).Top();
    // The first foundation that fits wins, so an Ace goes to the lowest-numbered empty foundation.
    for (int f = 0; f < kPiles; ++f) {
        if (Fits(card, table.At(FoundationPile(f)).Top())) {
            return Move{MoveKind::Move, PileByte(WastePile(k)), PileByte(FoundationPile(f)), 1};
        }
    }
    return std::nullopt;
}

bool SirTommyGame::CanRecycle(const Table& table) const { return RedealAllowed(table); }

int SirTommyGame::Points(const Table& table, const Move& move) const {
    return move.kind == MoveKind::Move && table.At(move.to).role == PileRole::Foundation ? kFoundationPoints : 0;
}

// A placed card lands without a sound; the gathering sounds once.
std::string_view SirTommyGame::MoveSound(const Table& table, const Move& move) const {
    switch (move.kind) {
        case MoveKind::Move:
            return table.At(move.to).role == PileRole::Foundation ? "pair.wav" : "";
        case MoveKind::Recycle:
            return table.Counters().recyclesUsed == 0 ? "shuffle.wav" : "";
        default:
            return TableGame::MoveSound(table, move);
    }
}

// ---- the player's actions ----

void SirTommyGame::OnPileClick(int pile) {
    const std::optional<Move> move = ClickMove(Cards(), pile);
    if (!move) return;
    Play(*move);
    // RedealAllowed is not asked again inside the loop, so the gathering runs until every waste
    // pile is empty.
    if (move->kind != MoveKind::Recycle) return;
    while (const std::optional<Move> step = RedealStep(Cards())) PlayWithoutSnapshot(*step);
}

int SirTommyGame::WastePileAt(int x, int y) const {
    for (int k = 0; k < kPiles; ++k) {
        if (Layout().Area(Cards(), WastePile(k)).Contains(x, y)) return k;
    }
    return -1;
}

void SirTommyGame::OnCardPress(int x, int y) {
    const int k = WastePileAt(x, y);
    // A press outside the waste piles, or on an empty one, falls back to the base handling, which
    // is how the waiting card gets dragged.
    if (k < 0 || Cards().At(WastePile(k)).Empty()) {
        TableGame::OnCardPress(x, y);
        return;
    }
    // While play is closed the press only sounds the refusal and starts no drag.
    if (!FoundationPlayOpen(Cards())) {
        services.PlaySfx("invalid.wav");
        return;
    }
    if (const std::optional<Move> move = FoundationMove(Cards(), k)) Play(*move);
}

// This is true for an empty waste pile too.
bool SirTommyGame::PreDoubleClick(int x, int y) { return WastePileAt(x, y) >= 0; }

// ---- legal moves and the goal ----

void SirTommyGame::ListMoves(const Table& table, std::vector<Move>& moves) const {
    // Foundation moves and the stock click both need an empty waiting pile, so only placings are
    // listed here.
    if (!table.At(kWaiting).Empty()) {
        ListPlacings(table, moves);
        return;
    }
    if (FoundationPlayOpen(table)) {
        for (int k = 0; k < kPiles; ++k) {
            if (const std::optional<Move> move = FoundationMove(table, k)) moves.push_back(*move);
        }
    }
    if (const std::optional<Move> click = ClickMove(table, kStock)) moves.push_back(*click);
}

// The waiting card onto each waste pile, one empty pile standing for all,
// in the order a careful player weighs them: onto the lowest top card above
// it, then into an empty pile, then onto the highest top card below it.
void SirTommyGame::ListPlacings(const Table& table, std::vector<Move>& moves) {
    const int pips = table.At(kWaiting).Top().PipValue();
    auto burial = [&](int k) {
        const Pile& pile = table.At(WastePile(k));
        if (pile.Empty()) return kRanksPerSuit + 1;
        const int above = pile.Top().PipValue() - pips;
        // With a waiting 5 and kRanksPerSuit at 13, a top 7 scores 2, an empty pile 14, an equal 5
        // scores 26 and a top 3 scores 28. The stable sort keeps pile order on ties.
        return above > 0 ? above : 2 * kRanksPerSuit - above;
    };
    std::vector<int> piles;
    bool emptyListed = false;
    for (int k = 0; k < kPiles; ++k) {
        const bool empty = table.At(WastePile(k)).Empty();
        if (empty && std::exchange(emptyListed, true)) continue;
        piles.push_back(k);
    }
    std::stable_sort(piles.begin(), piles.end(), [&](int a, int b) { return burial(a) < burial(b); });
    for (const int k : piles) moves.push_back({MoveKind::Move, kWaiting, PileByte(WastePile(k)), 1});
}

bool SirTommyGame::GoalReached(const Table& table) const { return AllCardsOnFoundations(table); }

}  // namespace quillon
