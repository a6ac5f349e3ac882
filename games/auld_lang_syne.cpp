/*
 * Implements Auld Lang Syne on RuledGame. The options give a start card and whether it begins on
 * the foundations, and they are read into DealRules at construction and on ReadRules. Cards reach
 * the foundations only through HomeMove, which OnCardPress plays for the pile under the press and
 * ListMoves offers for every pile, along with the stock deal. Fits holds the foundation rule and
 * uses the start rank that PrepareShoe stores in the table counters.
 */
#include "games/auld_lang_syne.h"

#include <string>

#include "games/rules.h"

namespace quillon {
namespace {

// One entry per AuldLangSyneOption, in the enum's order; the start card defaults to Ace.
constexpr RuleOption kAuldOptions[kAuldOptionCount] = {
    {"FilledIn", 0, 0, 1, OptionControl::CheckBox, "&Foundation already filled in.", "Foundation already filled in",
     {30, 60}},
    {"StartCard", kRankAce, kStartCardFromDeck, kRankAce, OptionControl::StartCard, "Starting card:", "Starting Card",
     {160, 95, 190, 20}, {}, false, /*offersNextCard=*/true},
    {"DontShowAgain", 0, 0, 1, OptionControl::DontShowAgain, "&Don't show Auld Lang Syne Settings at start again", "",
     {30, 130}},
};

// The only dialog whose Cancel button has a hot key.
constexpr RuleOptionTable kAuldTable{"Auld Lang Syne", "Auld Lang Syne", {190, 220}, {220, 160}, kAuldOptions,
                                     /*dialogButtonsY=*/0, /*rulesName=*/{}, /*cancelCaption=*/"&Cancel"};

// Starting with the four start cards in place makes the game easier.
constexpr double kFilledInFactor = 0.75;

constexpr std::uint8_t PileByte(int pile) { return static_cast<std::uint8_t>(pile); }

}  // namespace

const RuleOptionTable& AuldLangSyneRuleOptions() { return kAuldTable; }

AuldLangSyneGame::AuldLangSyneGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId)
    : RuledGame(canvas, services, gameId, settings, kAuldTable, {}), rules_(ReadDealRules()) {}

AuldLangSyneGame::DealRules AuldLangSyneGame::ReadDealRules() const {
    return {.filledIn = OptionValue(kAuldFilledIn) != 0, .startCard = OptionValue(kAuldStartCard)};
}

void AuldLangSyneGame::ReadRules() { rules_ = ReadDealRules(); }

// Only filledIn affects the factor: 0.75 with it, 1.0 without.
double AuldLangSyneGame::GetRuleFactor() const { return rules_.filledIn ? kFilledInFactor : 1.0; }

// ---- the deal ----

void AuldLangSyneGame::LayOut(TableLayout& layout, Table& table) {
    SetLayout(kFan, {}, {{150, 550}, {50, 500, 350, 600}});
    // Added in pile order (foundations 0 to 3, tableau 4 to 7, stock 8), matching FoundationPile,
    // TableauPile and kStock.
    for (int k = 0; k < kPiles; ++k) {
        layout.Add(table, PileRole::Foundation,
                   {"foundation" + std::to_string(k), FoundationPlace(k), {}, PileLook::TopOnly});
    }
    for (int k = 0; k < kPiles; ++k) {
        layout.Add(table, PileRole::Tableau, {"tableau" + std::to_string(k), PilePlace(k), kFan, PileLook::Fan, false});
    }
    layout.Add(table, PileRole::Stock, {"stock", kStockPlace, {}, PileLook::Stack});
}

void AuldLangSyneGame::PrepareShoe(CardShoe& shoe, Table& table) {
    TableGame::PrepareShoe(shoe, table);
    table.Counters().startRank = LayStartCards(shoe, table, FoundationPile(0), rules_.startCard, rules_.filledIn);
}

void AuldLangSyneGame::Deal() {
    // Lays one face-up card on each pile; the rest stays in the stock for DealRow clicks.
    for (int k = 0; k < kPiles; ++k) DealCard(TableauPile(k), true, "deal.wav");
}

// ---- rules ----

bool AuldLangSyneGame::Fits(Card card, Card top, int startRank) {
    if (!IsSuitCard(card)) return false;
    if (top.IsNone()) return card.rank == startRank;
    // The start-rank test stops a foundation once it has come round: with start rank 5, a
    // foundation ending on 4 takes no 5, though a 5 is the next rank up.
    return card.rank != startRank && IsOneHigher(card, top);
}

// Nothing is ever dragged; cards leave the piles only by HomeMove and leave the stock only by its
// deal.
bool AuldLangSyneGame::CanPickUp(const Table&, int, int) const { return false; }

std::optional<Move> AuldLangSyneGame::ClickMove(const Table& table, int pile) const {
    if (pile != kStock || table.At(kStock).Empty()) return std::nullopt;
    // Deals one card to each of the four tableau piles, starting at TableauPile(0).
    return Move{MoveKind::DealRow, kStock, PileByte(TableauPile(0)), kPiles};
}

std::optional<Move> AuldLangSyneGame::HomeMove(const Table& table, int k) {
    const Pile& pile = table.At(TableauPile(k));
    if (pile.Empty()) return std::nullopt;
    // Foundations are tried in order, so a start-rank card goes to the lowest-numbered empty one.
    for (int f = 0; f < kPiles; ++f) {
        if (Fits(pile.Top(), table.At(FoundationPile(f)).Top(), table.Counters().startRank)) {
            return Move{MoveKind::Move, PileByte(TableauPile(k)), PileByte(FoundationPile(f)), 1};
        }
    }
    return std::nullopt;
}

void AuldLangSyneGame::OnCardPress(int x, int y) {
    for (int k = 0; k < kPiles; ++k) {
        // Only the first non-empty pile whose drawn area holds the press is handled, and the press
        // ends there even when its top card fits nowhere.
        if (Cards().At(TableauPile(k)).Empty() || !Layout().Area(Cards(), TableauPile(k)).Contains(x, y)) continue;
        if (const std::optional<Move> move = HomeMove(Cards(), k)) Play(*move);
        return;
    }
}

int AuldLangSyneGame::Points(const Table& table, const Move& move) const {
    return move.kind == MoveKind::Move && table.At(move.to).role == PileRole::Foundation ? kMovePoints : 0;
}

// ---- legal moves and the goal ----

void AuldLangSyneGame::ListMoves(const Table& table, std::vector<Move>& moves) const {
    for (int k = 0; k < kPiles; ++k) {
        if (const std::optional<Move> move = HomeMove(table, k)) moves.push_back(*move);
    }
    // The deal is listed after the home moves, whenever the stock holds cards.
    if (const std::optional<Move> deal = ClickMove(table, kStock)) moves.push_back(*deal);
}

// Every card home: the piles and the stock are empty.
bool AuldLangSyneGame::GoalReached(const Table& table) const { return AllCardsOnFoundations(table); }

}  // namespace quillon
