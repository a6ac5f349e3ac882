#include "games/quadrille.h"

#include <algorithm>
#include <string>

#include "games/rules.h"

namespace quillon {
namespace {

constexpr RuleOption kQuadrilleOptions[kQuadrilleOptionCount] = {
    {"FilledIn", 0, 0, 1, OptionControl::CheckBox, "&Foundation already filled in.", "Foundation already filled in",
     {30, 60}},
    {"CardsDealt", 1, 1, 3, OptionControl::NumberField, "&Cards Dealt:", "Cards Dealt", {133, 90, 20}},
    // A stored count that no radio button offers plays and shows as the
    // nearest one, so the dialog always saves what it showed.
    {"Recycles", 2, 0, kInfiniteRecycles, OptionControl::Recycles, "Recycles", "Number of recycles",
     {30, 125, 340, 80}, {}, /*nearestChoice=*/true},
    {"DontShowAgain", 0, 0, 1, OptionControl::DontShowAgain, "&Don't show Quadrille Settings at start again", "",
     {30, 230}},
};

constexpr RuleOptionTable kQuadrilleTable{"Quadrille", "Quadrille", {140, 320}, {215, 170}, kQuadrilleOptions};

// Without plays, every second pass turns the cards in the same order again
// (a turn back reverses them), so two passes show every card the waste can
// still bring up.
constexpr int kPassesThatShowEveryCard = 2;

}  // namespace

const RuleOptionTable& QuadrilleRuleOptions() { return kQuadrilleTable; }

QuadrilleGame::QuadrilleGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId)
    : RuledGame(canvas, services, gameId, settings, kQuadrilleTable, {}), rules_(ReadDealRules()) {}

QuadrilleGame::DealRules QuadrilleGame::ReadDealRules() const {
    return {.filledIn = Option(kQuadrilleFilledIn) != 0,
            .cardsDealt = Option(kQuadrilleCardsDealt),
            .recycles = Option(kQuadrilleRecycles)};
}

double QuadrilleGame::GetRuleFactor() const {
    return RuleFactor({.filledIn = rules_.filledIn, .cardsDealt = rules_.cardsDealt});
}

// ---- rule tests ----

// The Queens gather in the middle. A down-foundation starts with its Five
// and goes round past the Ace to the King; an up-foundation starts with its
// Six and ends with the Jack. No foundation takes a Queen.
bool QuadrilleGame::Takes(const Table& table, int to, Card card) {
    if (!IsSuitCard(card)) return false;
    if (to == kQueensPile) return card.rank == kQueen;
    const bool down = IsDown(to);
    if (!down && !IsUp(to)) return false;
    const int place = to - (down ? DownPile(0) : UpPile(0));
    if (card.suit != kSuits[static_cast<std::size_t>(place)] || card.rank == kQueen) return false;
    const Pile& foundation = table.At(to);
    if (foundation.Empty()) return card.rank == (down ? kFive : kSix);
    return down ? OneLowerSameSuit(card, foundation.Top()) : OneHigherSameSuit(card, foundation.Top());
}

bool QuadrilleGame::CanPickUp(const Table& table, int pile, int index) const {
    return pile == kWastePile && index == table.At(pile).Count() - 1;
}

bool QuadrilleGame::TakesDrops(const Table& table, int pile) const { return table.At(pile).role == PileRole::Foundation; }

bool QuadrilleGame::CanPlace(const Table& table, int, std::span<const TableCard> cards, int to) const {
    return cards.size() == 1 && Takes(table, to, cards.front().card);
}

std::optional<Move> QuadrilleGame::ClickMove(const Table& table, int pile) const {
    if (pile != kStockPile) return std::nullopt;
    if (!table.At(kStockPile).Empty()) {
        return Move{MoveKind::Turn, kStockPile, kWastePile, static_cast<std::uint8_t>(rules_.cardsDealt)};
    }
    if (RecyclesLeft(table) && !table.At(kWastePile).Empty()) return Move{MoveKind::Recycle, kWastePile, kStockPile};
    return std::nullopt;
}

int QuadrilleGame::Points(const Table&, const Move& move) const {
    if (move.kind == MoveKind::Recycle) return -kRecyclePenalty;
    return move.kind == MoveKind::Move ? kMovePoints : 0;
}

bool QuadrilleGame::CanRecycle(const Table& table) const { return RecyclesLeft(table); }

// ---- the deal ----

void QuadrilleGame::ReadRules() { rules_ = ReadDealRules(); }

void QuadrilleGame::LayOut(TableLayout& layout, Table& table) {
    SetLayout(kQueensFan, kWasteFan, {{150, 550}, {50, 500, 350, 600}});
    layout.Add(table, PileRole::Waste,
               {"waste", kWastePlace, kWasteFan, rules_.cardsDealt == 1 ? PileLook::Stack : PileLook::RecentFan});
    layout.Add(table, PileRole::Foundation, {"queens", kQueensPlace, kQueensFan});
    for (int i = 0; i < kFoundations; ++i) {
        layout.Add(table, PileRole::Foundation,
                   {"down" + std::to_string(i), kDownPlaces[static_cast<std::size_t>(i)], {}, PileLook::TopOnly});
    }
    for (int i = 0; i < kFoundations; ++i) {
        layout.Add(table, PileRole::Foundation,
                   {"up" + std::to_string(i), kUpPlaces[static_cast<std::size_t>(i)], {}, PileLook::TopOnly});
    }
    layout.Add(table, PileRole::Stock, {"stock", kStockPlace, {}, PileLook::Stack});
}

// With the foundations filled in, the Fives, the Sixes and the Queens start
// on the table and leave the shoe.
void QuadrilleGame::PrepareShoe(CardShoe& shoe, Table& table) {
    TableGame::PrepareShoe(shoe, table);
    if (!rules_.filledIn) return;
    for (int i = 0; i < kFoundations; ++i) {
        const int suit = kSuits[static_cast<std::size_t>(i)];
        for (const auto& [pile, rank] : {std::pair{DownPile(i), kFive}, {UpPile(i), kSix}, {kQueensPile, kQueen}}) {
            shoe.ExcludeCard(suit, rank);
            table.Push(pile, Card{suit, rank}, true);
        }
    }
}

// ---- legal moves and the end of a deal ----

void QuadrilleGame::ListMoves(const Table& table, std::vector<Move>& moves) const {
    ListPlayerMoves(
        table, [&](int pile) { return ClickMove(table, pile); },
        [&](int pile, int index) { return CanPickUp(table, pile, index); },
        [&](int from, std::span<const TableCard> cards, int to) { return CanPlace(table, from, cards, to); }, moves);
}

bool QuadrilleGame::GoalReached(const Table& table) const { return AllCardsOnFoundations(table); }

// Never over before the stock has been turned through once; then over when
// no card the stock and waste can still bring up has a place to go.
bool QuadrilleGame::HasMoveLeft(const Table& table) const {
    if (table.Counters().recyclesUsed == 0 && !table.At(kStockPile).Empty()) return true;
    const std::vector<Card> cards =
        CardsTheStockBrings(table, kStockPile, kWastePile, rules_.cardsDealt, rules_.recycles, kPassesThatShowEveryCard);
    return std::any_of(cards.begin(), cards.end(), [&](Card card) {
        for (int pile = kQueensPile; pile < kStockPile; ++pile) {
            if (Takes(table, pile, card)) return true;
        }
        return false;
    });
}

}  // namespace quillon
