#include "games/busy_aces.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <string>

#include "games/rules.h"

namespace quillon {
namespace {

using OptionRows = std::array<RuleOption, kBusyOptionCount>;

// The group's options with one game's defaults. Every list of starting cards
// ends with "Next card from deck", so that -1 can always be chosen again.
constexpr OptionRows GroupOptions(int filledIn, int recycles, int startCard, std::string_view dontShowAgain) {
    return {{
        {"FilledIn", filledIn, 0, 1, OptionControl::CheckBox, "&Foundation already filled in.",
         "Foundation already filled in", {30, 60}},
        {"CardsDealt", 1, 1, 3, OptionControl::NumberField, "&Cards Dealt:", "Cards Dealt", {133, 85, 20}},
        {"Recycles", recycles, 0, kInfiniteRecycles, OptionControl::Recycles, "Recycles", "Number of recycles",
         {30, 120, 340, 80}},
        {.valueName = "StartCard",
         .defaultValue = startCard,
         .minimum = kStartCardFromDeck,
         .maximum = kRankAce,
         .control = OptionControl::StartCard,
         .caption = "Starting card:",
         .rulesLine = "Starting Card",
         .place = {160, 215, 190, 20},
         .offersNextCard = true},
        {"DontShowAgain", 0, 0, 1, OptionControl::DontShowAgain, dontShowAgain, "", {30, 260}},
    }};
}

constexpr OptionRows kBusyAcesOptions =
    GroupOptions(0, 0, kRankAce, "&Don't show Busy Aces Settings at start again");
constexpr OptionRows kFourSeasonsOptions =
    GroupOptions(0, 0, kStartCardFromDeck, "&Don't show Four Seasons Settings at start again");
constexpr OptionRows kRougeEtNoirOptions =
    GroupOptions(1, 1, kRankAce, "&Don't show Rouge Et Noir Settings at start again");
constexpr OptionRows kSimplicityOptions =
    GroupOptions(0, 0, kStartCardFromDeck, "&Don't show Simplicity Settings at start again");

constexpr WindowPlace kDialogPlace{120, 360};
constexpr WindowPlace kRulesPagePlace{205, 190};
constexpr RuleOptionTable kBusyAcesTable{"Busy Aces", "Busy Aces", kDialogPlace, kRulesPagePlace, kBusyAcesOptions};
constexpr RuleOptionTable kFourSeasonsTable{"Four Seasons", "Four Seasons", kDialogPlace, kRulesPagePlace,
                                            kFourSeasonsOptions};
constexpr RuleOptionTable kRougeEtNoirTable{"Rouge Et Noir", "Rouge Et Noir", kDialogPlace, kRulesPagePlace,
                                            kRougeEtNoirOptions};
constexpr RuleOptionTable kSimplicityTable{"Simplicity", "Simplicity", kDialogPlace, kRulesPagePlace,
                                           kSimplicityOptions};

constexpr int kPlaceStep = 70;
// The lowest y a fan reaches when nothing lies below it: clear of the status bar.
constexpr int kStatusBarTop = 550;
constexpr int kGapAbove = 2;

// `N` places in rows of `perRow`, `kPlaceStep` apart, the rows `rowStep` apart.
template <std::size_t N>
constexpr std::array<Point, N> Rows(Point first, std::size_t perRow, int rowStep) {
    std::array<Point, N> places{};
    for (std::size_t i = 0; i < N; ++i) {
        places[i] = {first.x + kPlaceStep * static_cast<int>(i % perRow), first.y + rowStep * static_cast<int>(i / perRow)};
    }
    return places;
}

constexpr auto kTwelvePiles = Rows<12>({240, 190}, 6, 110);
constexpr auto kEightPiles = Rows<8>({170, 190}, 8, 0);
// Simplicity's rows lie further apart than Busy Aces': its piles, built in
// alternating colours from one pack, grow longer.
constexpr auto kSimplicityPiles = Rows<12>({240, 190}, 6, 180);
constexpr auto kEightFoundations = Rows<8>({170, 80}, 8, 0);
constexpr auto kSimplicityFoundations = Rows<4>({310, 80}, 4, 0);
// A cross of five piles with the foundations at its corners.
constexpr Point kCrossPiles[] = {{450, 120}, {450, 230}, {450, 340}, {370, 230}, {530, 230}};
constexpr Point kCornerFoundations[] = {{345, 105}, {555, 105}, {345, 335}, {555, 335}};

constexpr BusyAcesVariant kVariants[] = {
    {.gameId = 9,
     .name = "Busy Aces",
     .options = &kBusyAcesTable,
     .packs = 2,
     .building = PileBuilding::SameSuit,
     .piles = kTwelvePiles,
     .foundations = kEightFoundations,
     .stock = {80, 80},
     .waste = {80, 190},
     .dealSound = "deal.wav"},
    {.gameId = 23,
     .name = "Four Seasons",
     .options = &kFourSeasonsTable,
     .packs = 1,
     .building = PileBuilding::AnySuit,
     .piles = kCrossPiles,
     .foundations = kCornerFoundations,
     .stock = {80, 80},
     .waste = {180, 80},
     .dealSound = "flip.wav"},
    {.gameId = 47,
     .name = "Rouge Et Noir",
     .options = &kRougeEtNoirTable,
     .packs = 2,
     .building = PileBuilding::OtherColour,
     .piles = kEightPiles,
     .foundations = kEightFoundations,
     .stock = {80, 80},
     .waste = {80, 190},
     .dealSound = "deal.wav"},
    {.gameId = 51,
     .name = "Simplicity",
     .options = &kSimplicityTable,
     .packs = 1,
     .building = PileBuilding::OtherColour,
     .piles = kSimplicityPiles,
     .foundations = kSimplicityFoundations,
     .stock = {60, 80},
     .waste = {60, 190},
     .dealSound = "flip.wav"},
};

std::uint8_t PileByte(int pile) { return static_cast<std::uint8_t>(pile); }

}  // namespace

const BusyAcesVariant* FindBusyAcesVariant(int gameId) {
    return FindVariant(std::span<const BusyAcesVariant>(kVariants), gameId);
}

const RuleOptionTable& BusyAcesRuleOptions(int gameId) {
    return *VariantRow<BusyAcesVariant>(kVariants, gameId).options;
}

BusyAcesGame::BusyAcesGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId)
    : RuledGame(canvas, services, gameId, settings, BusyAcesRuleOptions(gameId), {}),
      variant_(VariantRow<BusyAcesVariant>(kVariants, gameId)),
      rules_(ReadDealRules()) {}

BusyAcesGame::DealRules BusyAcesGame::ReadDealRules() const {
    return {.filledIn = OptionValue(kBusyFilledIn) != 0,
            .cardsDealt = OptionValue(kBusyCardsDealt),
            .recycles = OptionValue(kBusyRecycles),
            .startCard = OptionValue(kBusyStartCard)};
}

void BusyAcesGame::ReadRules() { rules_ = ReadDealRules(); }

double BusyAcesGame::GetRuleFactor() const {
    return RuleFactor({.filledIn = rules_.filledIn, .cardsDealt = rules_.cardsDealt});
}

// ---- rule tests ----

bool BusyAcesGame::Builds(Card moving, Card target) const {
    switch (variant_.building) {
        case PileBuilding::SameSuit: return OneLowerSameSuit(moving, target);
        case PileBuilding::AnySuit: return IsOneHigher(target, moving);
        case PileBuilding::OtherColour: return OneLowerOtherColour(moving, target);
    }
    return false;
}

bool BusyAcesGame::PileTakes(const Table& table, int pile, Card card) const {
    const Pile& cards = table.At(pile);
    if (cards.Count() >= kMaxPileCards || !IsSuitCard(card)) return false;
    return cards.Empty() || Builds(card, cards.Top());
}

// The start rank goes only onto an empty foundation, so a complete one (the
// rank below the start rank on top) takes nothing more, not even the second
// pack's card of its suit.
bool BusyAcesGame::FitsAnyFoundation(const Table& table, Card card) const {
    for (int f = 0; f < FoundationCount(); ++f) {
        if (FitsFoundation(card, table.At(FoundationPile(f)).Top(), table.Counters().startRank)) return true;
    }
    return false;
}

bool BusyAcesGame::CanPickUp(const Table& table, int pile, int index) const {
    return (pile == kWastePile || IsTableau(pile)) && index == table.At(pile).Count() - 1;
}

bool BusyAcesGame::TakesDrops(const Table&, int pile) const { return IsFoundation(pile) || IsTableau(pile); }

bool BusyAcesGame::CanPlace(const Table& table, int, std::span<const TableCard> cards, int to) const {
    if (cards.size() != 1) return false;
    const Card card = cards.front().card;
    if (IsFoundation(to)) return FitsFoundation(card, table.At(to).Top(), table.Counters().startRank);
    return IsTableau(to) && PileTakes(table, to, card);
}

std::optional<Move> BusyAcesGame::ClickMove(const Table& table, int pile) const {
    if (pile != StockPile()) return std::nullopt;
    if (!table.At(pile).Empty()) {
        return Move{MoveKind::Turn, PileByte(pile), PileByte(kWastePile), static_cast<std::uint8_t>(rules_.cardsDealt)};
    }
    if (CanRecycle(table) && !table.At(kWastePile).Empty()) {
        return Move{MoveKind::Recycle, PileByte(kWastePile), PileByte(pile)};
    }
    return std::nullopt;
}

int BusyAcesGame::Points(const Table&, const Move& move) const {
    const bool fromWaste = move.from == kWastePile;
    switch (move.kind) {
        case MoveKind::Move:
            if (IsFoundation(move.to)) return fromWaste ? kFoundationPoints : kMovePoints;
            return fromWaste ? kMovePoints : 0;
        case MoveKind::Recycle: return -kRecyclePenalty;
        default: return 0;
    }
}

bool BusyAcesGame::CanRecycle(const Table& table) const { return table.Counters().recyclesUsed < rules_.recycles; }

// ---- the deal ----

int BusyAcesGame::FanBottom(Point place) const {
    int bottom = kStatusBarTop;
    auto lowerTo = [&](Point other) {
        const bool below = other.y > place.y && std::abs(other.x - place.x) < kCardWidth;
        if (below) bottom = std::min(bottom, other.y);
    };
    for (const Point other : variant_.piles) lowerTo(other);
    for (const Point other : variant_.foundations) lowerTo(other);
    lowerTo(variant_.stock);
    lowerTo(variant_.waste);
    return bottom - kGapAbove;
}

void BusyAcesGame::LayOut(TableLayout& layout, Table& table) {
    SetLayout(kFan, kWasteFan, {{150, 550}, {50, 500, 350, 600}});
    layout.Add(table, PileRole::Waste,
               {"waste", variant_.waste, kWasteFan, rules_.cardsDealt == 1 ? PileLook::Stack : PileLook::RecentFan});
    for (int f = 0; f < FoundationCount(); ++f) {
        layout.Add(table, PileRole::Foundation,
                   {"foundation" + std::to_string(f), variant_.foundations[static_cast<std::size_t>(f)], {}, PileLook::TopOnly});
    }
    for (int k = 0; k < TableauCount(); ++k) {
        const Point place = variant_.piles[static_cast<std::size_t>(k)];
        layout.Add(table, PileRole::Tableau,
                   {.name = "tableau" + std::to_string(k), .place = place, .fan = kFan, .fanBottom = FanBottom(place)});
    }
    layout.Add(table, PileRole::Stock, {"stock", variant_.stock, {}, PileLook::Stack});
}

// A start card of -1 takes the rank of a card of the shuffled shoe without
// drawing it: the next card when the foundations are filled in (the start
// cards then leave the shoe, which is shuffled again), else the card the deal
// puts onto foundation 0 after the piles.
void BusyAcesGame::PrepareShoe(CardShoe& shoe, Table& table) {
    shoe.SetPacks(variant_.packs);
    shoe.IncludeAll();
    shoe.Shuffle();
    int startRank = rules_.startCard;
    if (startRank == kStartCardFromDeck) startRank = shoe.Peek(rules_.filledIn ? 0 : TableauCount()).rank;
    table.Counters().startRank = startRank;
    if (!rules_.filledIn) return;
    for (int f = 0; f < FoundationCount(); ++f) table.Push(FoundationPile(f), Card{f % 4, startRank}, true);
    shoe.ExcludeRank(startRank);
}

void BusyAcesGame::Deal() {
    for (int k = 0; k < TableauCount(); ++k) DealCard(TableauPile(k), true, variant_.dealSound);
    if (DealsStartCard()) DealCard(FoundationPile(0), true, variant_.dealSound);
}

// ---- legal moves and the end of a deal ----

void BusyAcesGame::ListMoves(const Table& table, std::vector<Move>& moves) const {
    if (const std::optional<Move> click = ClickMove(table, StockPile())) moves.push_back(*click);
    for (int from = kWastePile; from < StockPile(); ++from) {
        const Pile& source = table.At(from);
        if (source.Empty() || !CanPickUp(table, from, source.Count() - 1)) continue;
        const std::span<const TableCard> top = source.From(source.Count() - 1);
        for (int to = FoundationPile(0); to < StockPile(); ++to) {
            if (to != from && CanPlace(table, from, top, to)) moves.push_back({MoveKind::Move, PileByte(from), PileByte(to)});
        }
    }
}

bool BusyAcesGame::GoalReached(const Table& table) const {
    for (int pile = 0; pile < table.PileCount(); ++pile) {
        if (!IsFoundation(pile) && !table.At(pile).Empty()) return false;
    }
    return true;
}

// Not over while the first pass through the stock goes on, while a card the
// stock can bring up goes somewhere, or while a pile's top card can move to
// some purpose.
bool BusyAcesGame::HasMoveLeft(const Table& table) const {
    if (table.Counters().recyclesUsed == 0 && !table.At(StockPile()).Empty()) return true;
    return StockCandidateFits(table) || UsefulPileMoveExists(table);
}

bool BusyAcesGame::StockCandidateFits(const Table& table) const {
    // Two passes after the one under way show the stock in every order it can come.
    for (const Card card : CardsTheStockBrings(table, StockPile(), kWastePile, rules_.cardsDealt, rules_.recycles, 2)) {
        if (FitsAnyFoundation(table, card)) return true;
        for (int k = 0; k < TableauCount(); ++k) {
            if (PileTakes(table, TableauPile(k), card)) return true;
        }
    }
    return false;
}

// A pile's top card going home, or onto another pile where it uncovers a
// card or empties its pile. A lone card moved into an empty pile changes
// nothing, and so does a card moved off one copy of a card onto the other
// copy (two packs): every move that would open was open before, with the
// other copy.
bool BusyAcesGame::UsefulPileMoveExists(const Table& table) const {
    for (int k = 0; k < TableauCount(); ++k) {
        const Pile& source = table.At(TableauPile(k));
        if (source.Empty()) continue;
        if (FitsAnyFoundation(table, source.Top())) return true;
        const Card beneath = source.Count() > 1 ? source.cards[source.cards.size() - 2].card : Card{};
        for (int j = 0; j < TableauCount(); ++j) {
            const Pile& target = table.At(TableauPile(j));
            if (j == k || !PileTakes(table, TableauPile(j), source.Top())) continue;
            const bool uncovers = source.Count() > 1 && beneath != target.Top();
            const bool empties = source.Count() == 1 && !target.Empty();
            if (uncovers || empties) return true;
        }
    }
    return false;
}

}  // namespace quillon
