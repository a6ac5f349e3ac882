#include "games/gate.h"

#include <string>

#include "games/rules.h"

namespace quillon {
namespace {

// The rules page lists the starting card before the recycles; the dialog
// places each control where its row says.
constexpr RuleOption kGateOptions[kGateOptionCount] = {
    {"MovePartial", 0, 0, 1, OptionControl::CheckBox, "Can move &partial rows.", "Can move partial rows", {30, 60}},
    {"FilledIn", 0, 0, 1, OptionControl::CheckBox, "&Foundation already filled in.", "Foundation already filled in",
     {30, 90}},
    {"FillFromWaste", 0, 0, 1, OptionControl::CheckBox, "&Use waste pile to fill in blank tableau.",
     "Use waste pile to fill in blank tableau", {30, 120}},
    {"StartCard", kStartCardFromDeck, kStartCardFromDeck, kRankAce, OptionControl::StartCard, "Starting card:",
     "Starting Card", {160, 245, 190, 20}},
    // A stored count that no radio button offers plays and shows as the
    // nearest one, so the dialog always saves what it showed.
    {"Recycles", 0, 0, kInfiniteRecycles, OptionControl::Recycles, "Recycles", "Number of recycles",
     {30, 150, 340, 80}, {}, /*nearestChoice=*/true},
    {"DontShowAgain", 0, 0, 1, OptionControl::DontShowAgain, "&Don't show Gate Settings at start again", "",
     {30, 295}},
};

constexpr RuleOptionTable kGateTable{"Gate", "Gate", {107, 385}, {195, 210}, kGateOptions};

// Letting any card fill an empty column makes the game much easier.
constexpr double kFillFromWasteFactor = 0.75;

}  // namespace

const RuleOptionTable& GateRuleOptions() { return kGateTable; }

GateGame::GateGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId)
    : RuledGame(canvas, services, gameId, settings, kGateTable, {}), rules_(ReadDealRules()) {}

GateGame::DealRules GateGame::ReadDealRules() const {
    return {.movePartial = Option(kGateMovePartial) != 0,
            .filledIn = Option(kGateFilledIn) != 0,
            .fillFromWaste = Option(kGateFillFromWaste) != 0,
            .startCard = Option(kGateStartCard),
            .recycles = Option(kGateRecycles)};
}

double GateGame::GetRuleFactor() const {
    const double factor = RuleFactor({.movePartial = rules_.movePartial, .filledIn = rules_.filledIn});
    return rules_.fillFromWaste ? factor * kFillFromWasteFactor : factor;
}

// ---- rule tests ----

bool GateGame::CanPickUp(const Table& table, int pile, int index) const {
    const int top = table.At(pile).Count() - 1;
    if (IsFeed(pile)) return index == top;
    return IsColumn(pile) && (index == top || index == 0 || rules_.movePartial);
}

bool GateGame::TakesDrops(const Table&, int pile) const { return IsFoundation(pile) || IsColumn(pile); }

// An empty column takes a gate post's card, and others only when the
// settings say so.
bool GateGame::CanPlace(const Table& table, int from, std::span<const TableCard> cards, int to) const {
    const int startRank = table.Counters().startRank;
    if (IsFoundation(to)) return FoundationTakes(table.At(to), cards, startRank);
    if (!IsColumn(to) || cards.empty()) return false;
    const Pile& column = table.At(to);
    if (column.Empty()) return IsPost(from) || rules_.fillFromWaste;
    return BuildsDownInColours(column, cards.front().card, startRank);
}

std::optional<Move> GateGame::ClickMove(const Table& table, int pile) const {
    if (pile != kStockPile) return std::nullopt;
    if (!table.At(kStockPile).Empty()) return Move{MoveKind::Turn, kStockPile, kWastePile, 1};
    if (RecyclesLeft(table) && !table.At(kWastePile).Empty()) return Move{MoveKind::Recycle, kWastePile, kStockPile};
    return std::nullopt;
}

// A card from the waste or a post scores once wherever it goes; a column
// card scores only on a foundation. Turning the waste back is free.
int GateGame::Points(const Table&, const Move& move) const {
    if (move.kind != MoveKind::Move) return 0;
    if (IsFoundation(move.to)) return IsFeed(move.from) ? kFoundationPoints : kMovePoints;
    return IsFeed(move.from) ? kMovePoints : 0;
}

// Turning the waste back is silent.
std::string_view GateGame::MoveSound(const Table& table, const Move& move) const {
    return move.kind == MoveKind::Recycle ? std::string_view() : TableGame::MoveSound(table, move);
}

bool GateGame::CanRecycle(const Table& table) const { return RecyclesLeft(table); }

// ---- the deal ----

void GateGame::ReadRules() { rules_ = ReadDealRules(); }

void GateGame::LayOut(TableLayout& layout, Table& table) {
    SetLayout(kFan, kWasteFan, {{150, 550}, {50, 500, 350, 600}});
    layout.Add(table, PileRole::Waste, {"waste", kWastePlace, {}, PileLook::Stack});
    for (int f = 0; f < kFoundations; ++f) {
        layout.Add(table, PileRole::Foundation,
                   {"foundation" + std::to_string(f), FoundationPlace(f), {}, PileLook::TopOnly});
    }
    layout.Add(table, PileRole::Reserve, {"leftpost", PostPlace(0), kPostFan});
    layout.Add(table, PileRole::Reserve, {"rightpost", PostPlace(1), kPostFan});
    for (int c = 0; c < kColumns; ++c) {
        layout.Add(table, PileRole::Tableau,
                   {"tableau" + std::to_string(c), ColumnPlace(c), kFan, PileLook::Fan, true, kColumnBottom});
    }
    layout.Add(table, PileRole::Stock, {"stock", kStockPlace, {}, PileLook::Stack});
}

void GateGame::PrepareShoe(CardShoe& shoe, Table& table) {
    TableGame::PrepareShoe(shoe, table);
    table.Counters().startRank = LayStartCards(shoe, table, FoundationPile(0), rules_.startCard, rules_.filledIn);
}

// Five rounds onto the two posts, then one card onto each column.
void GateGame::Deal() {
    for (int round = 0; round < kPostCards; ++round) {
        for (int post = 0; post < kPosts; ++post) DealCard(PostPile(post), true, "flip.wav");
    }
    for (int c = 0; c < kColumns; ++c) DealCard(ColumnPile(c), true, "flip.wav");
}

// ---- legal moves and the end of a deal ----

void GateGame::ListMoves(const Table& table, std::vector<Move>& moves) const {
    ListPlayerMoves(
        table, [&](int pile) { return ClickMove(table, pile); },
        [&](int pile, int index) { return CanPickUp(table, pile, index); },
        [&](int from, std::span<const TableCard> cards, int to) { return CanPlace(table, from, cards, to); }, moves);
}

bool GateGame::GoalReached(const Table& table) const { return AllCardsOnFoundations(table); }

// Never over before the stock has been turned through once. Then the cards
// the stock and waste can still bring up and the posts' top cards are what
// may come into play; a post card always fills an empty column.
bool GateGame::HasMoveLeft(const Table& table) const {
    if (table.Counters().recyclesUsed == 0 && !table.At(kStockPile).Empty()) return true;
    AlternateColourPosition position;
    position.startRank = table.Counters().startRank;
    position.movePartial = rules_.movePartial;
    position.emptyColumnTakesAny = rules_.fillFromWaste;
    for (int c = 0; c < kColumns; ++c) position.columns.push_back(OpenColumnOf(table.At(ColumnPile(c))));
    for (int f = 0; f < kFoundations; ++f) position.foundationTops.push_back(table.At(FoundationPile(f)).Top());
    // Turning one card at a time, one pass after a turn back shows them all.
    for (const Card card : CardsTheStockBrings(table, kStockPile, kWastePile, 1, rules_.recycles, 1)) {
        position.candidates.push_back({card, rules_.fillFromWaste});
    }
    for (int post = 0; post < kPosts; ++post) {
        const Pile& cards = table.At(PostPile(post));
        if (!cards.Empty()) position.candidates.push_back({cards.Top(), true});
    }
    return AlternateColourMoveLeft(position);
}

}  // namespace quillon
