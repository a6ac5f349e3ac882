/*
 * Plays a pairing game. The deal is planned so that no column receives two cards of one rank. Play
 * then removes pairs of top cards of equal rank from the columns and the reserve, while the stock
 * turns one card at a time onto the reserve. PrepareShoe must run before Deal: it reorders the
 * shoe after the plan and keeps the refused cards in sentBack_, which Deal replays as animations
 * slot by slot. A click on a top card selects it or pairs it with the card already selected.
 */
#include "games/nestor.h"

#include <algorithm>
#include <deque>
#include <string>

namespace quillon {
namespace {

// Points for each removed pair.
constexpr int kPairPoints = 5;

std::uint8_t PileByte(int pile) { return static_cast<std::uint8_t>(pile); }

bool HoldsRank(const std::vector<Card>& column, int rank) {
    return std::any_of(column.begin(), column.end(), [rank](Card card) { return card.rank == rank; });
}

}  // namespace

// The settings are not read, since this game has no options.
NestorGame::NestorGame(CardCanvas& canvas, GameServices& services, RuleSettings&, int gameId)
    : TableGame(canvas, services, gameId) {}

// ---- the deal ----

NestorDealPlan NestorGame::PlanDeal(const std::vector<Card>& shuffled) {
    NestorDealPlan plan;
    // Slots are filled round robin, with slot % kColumns picking the column.
    std::deque<Card> stock(shuffled.begin(), shuffled.end());
    std::vector<std::vector<Card>> columns(kColumns);
    for (int slot = 0; slot < kColumns * kRows && !stock.empty(); ++slot) {
        std::vector<Card>& column = columns[static_cast<std::size_t>(slot % kColumns)];
        // A card whose rank the column already holds goes to the back of the stock and is recorded
        // with its slot. If column 0 holds a seven and a seven is at the front, that seven moves
        // back and the next card is tried. After as many tries as the stock has cards, the front
        // card is dealt even if it clashes.
        const std::size_t tries = stock.size();
        for (std::size_t sent = 0; HoldsRank(column, stock.front().rank) && sent < tries; ++sent) {
            plan.sentBack.emplace_back(slot, stock.front());
            stock.push_back(stock.front());
            stock.pop_front();
        }
        column.push_back(stock.front());
        plan.order.push_back(stock.front());
        stock.pop_front();
    }
    // The tableau cards are followed by the rest of the stock in its rotated order.
    plan.order.insert(plan.order.end(), stock.begin(), stock.end());
    return plan;
}

void NestorGame::PrepareShoe(CardShoe& shoe, Table&) {
    // Uses one full pack, shuffled, drawn out and put back in the planned order.
    shoe.SetPacks(1);
    shoe.IncludeAll();
    shoe.Shuffle();
    std::vector<Card> shuffled;
    while (shoe.Left() > 0) shuffled.push_back(shoe.Draw());
    NestorDealPlan plan = PlanDeal(shuffled);
    for (const Card card : plan.order) shoe.PutBack(card);
    sentBack_ = std::move(plan.sentBack);
}

void NestorGame::LayOut(TableLayout& layout, Table& table) {
    SetLayout({70, 25}, {10, 0}, {{150, 550}, {50, 500, 350, 600}});
    for (int c = 0; c < kColumns; ++c) {
        layout.Add(table, PileRole::Tableau, {"column" + std::to_string(c), ColumnPlace(c), kFan});
    }
    layout.Add(table, PileRole::Reserve, {"reserve", kReservePlace, {}, PileLook::TopOnly});
    layout.Add(table, PileRole::Discard, {"removed", {}, {}, PileLook::Hidden, false});
    layout.Add(table, PileRole::Stock, {"stock", kStockPlace, {}, PileLook::Stack});
}

void NestorGame::Deal() {
    // sentBack_ is in slot order, as PlanDeal built it, so each slot's refused cards are shown
    // just before that slot's card is dealt.
    auto sent = sentBack_.begin();
    for (int slot = 0; slot < kColumns * kRows; ++slot) {
        for (; sent != sentBack_.end() && sent->first == slot; ++sent) ShowSentBack(slot, sent->second);
        DealCard(ColumnPile(slot % kColumns), true, "flip.wav");
    }
}

// The card slides to its slot and back under the stock, as the player
// would see it tried and refused.
void NestorGame::ShowSentBack(int slot, Card card) {
    const int column = ColumnPile(slot % kColumns);
    // The place the next card of that column will take.
    const Point at = Layout().CardPlace(Cards(), column, Cards().At(column).Count());
    AnimateCard(kStockPlace, at, card, false, true);
    services.PlaySfx("flip.wav");
    // The way back shows the chosen card back.
    AnimateCard(at, kStockPlace, card, false, true, canvas.ChosenBack());
    services.PlaySfx("flip.wav");
}

// ---- clicks ----

// The top cards of the columns and the reserve are registered so that a
// click finds them; a press never starts a drag.
bool NestorGame::CanPickUp(const Table& table, int pile, int index) const {
    // Only the top card of a pairing pile can be pressed.
    return IsPairingPile(pile) && index == table.At(pile).Count() - 1;
}

std::optional<Move> NestorGame::ClickMove(const Table& table, int pile) const {
    // Only a non-empty stock answers a click, turning one card onto the reserve; an empty stock is
    // never turned back.
    if (pile != kStockPile || table.At(pile).Empty()) return std::nullopt;
    return Move{MoveKind::Turn, PileByte(kStockPile), PileByte(kReservePile), 1};
}

// A turned card covers the reserve's selected top card, which is let go.
void NestorGame::OnPileClick(int pile) {
    // Only stock clicks pass this test, since ClickMove gives nothing for other piles.
    if (Selection() == kReservePile && ClickMove(Cards(), pile)) Select(std::nullopt);
    TableGame::OnPileClick(pile);
}

void NestorGame::OnCardPress(int x, int y) {
    if (const CardGroup* group = FindCardGroupAt(x, y)) ClickTop(group->pile);
}

// One card is selected at a time: a second top card of another rank is
// refused with a sound and the first stays selected.
void NestorGame::ClickTop(int pile) {
    const std::optional<int> selected = Selection();
    // Clicking the selected pile again lets it go; with nothing selected, the click selects the
    // pile.
    if (selected == pile) {
        Select(std::nullopt);
    } else if (!selected) {
        Select(pile);
    } else if (Cards().At(*selected).Top().rank == Cards().At(pile).Top().rank) {
        // The selection is cleared before the pair is played; the second pile travels in the
        // move's last byte.
        Select(std::nullopt);
        Play({MoveKind::Remove, PileByte(*selected), PileByte(kRemovedPile), 1, PileByte(pile)});
    } else {
        services.PlaySfx("nomatch1.wav");
    }
}

int NestorGame::Points(const Table&, const Move& move) const {
    // Only removals score.
    return move.kind == MoveKind::Remove ? kPairPoints : 0;
}

// ---- legal moves and the goal ----

void NestorGame::ListMoves(const Table& table, std::vector<Move>& moves) const {
    // Each pair of non-empty piles from the first column to the reserve is tested once, the second
    // pile after the first.
    for (int first = ColumnPile(0); first <= kReservePile; ++first) {
        if (table.At(first).Empty()) continue;
        for (int second = first + 1; second <= kReservePile; ++second) {
            if (!table.At(second).Empty() && table.At(first).Top().rank == table.At(second).Top().rank) {
                moves.push_back({MoveKind::Remove, PileByte(first), PileByte(kRemovedPile), 1, PileByte(second)});
            }
        }
    }
    // The turn of the stock is listed after every pair.
    if (const std::optional<Move> turn = ClickMove(table, kStockPile)) moves.push_back(*turn);
}

// The reserve may still hold cards.
bool NestorGame::GoalReached(const Table& table) const {
    for (int c = 0; c < kColumns; ++c) {
        if (!table.At(ColumnPile(c)).Empty()) return false;
    }
    return true;
}

}  // namespace quillon
