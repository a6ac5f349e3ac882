/*
 * Implements the Agnes rules on RuledGame. A DealRules copy of the options, read at construction
 * and again through ReadRules, is what the rule tests consult. CanPickUp, TakesDrops, CanPlace and
 * ClickMove serve both direct play and ListMoves. After every pile click or player move,
 * AutomaticMove is applied until it returns nothing, with no snapshots of its own. PrepareShoe
 * lays the foundations' start rank into the table counters, where CanPlace and HasMoveLeft read
 * it.
 */
#include "games/agnes.h"

#include <string>

#include "games/rules.h"

namespace quillon {
namespace {

// One entry per AgnesOption, in the enum's order, sized by kAgnesOptionCount.
constexpr RuleOption kAgnesOptions[kAgnesOptionCount] = {
    {"MovePartial", 1, 0, 1, OptionControl::CheckBox, "Can move &partial rows.", "Can move partial rows", {30, 60}},
    {"AutoFlip", 0, 0, 1, OptionControl::CheckBox, "F&lip face down cards when available.",
     "Flip face down cards when available", {30, 90}},
    {"FilledIn", 0, 0, 1, OptionControl::CheckBox, "&Foundation already filled in.", "Foundation already filled in",
     {30, 120}},
    {"TableauStart", 1, 0, 1, OptionControl::CheckBox, "&Only King may fill in blank tableau.",
     "Only King may fill in blank tableau", {30, 150}},
    {"StartCard", kStartCardFromDeck, kStartCardFromDeck, kRankAce, OptionControl::StartCard, "Starting card",
     "Starting Card", {160, 175, 190, 20}},
    {"DontShowAgain", 0, 0, 1, OptionControl::DontShowAgain, "&Don't show Agnes Settings at start again", "",
     {30, 220}},
};

constexpr RuleOptionTable kAgnesTable{"Agnes", "Agnes", {145, 310}, {205, 210}, kAgnesOptions};

std::uint8_t PileByte(int pile) { return static_cast<std::uint8_t>(pile); }

}  // namespace

const RuleOptionTable& AgnesRuleOptions() { return kAgnesTable; }

AgnesGame::AgnesGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId)
    : RuledGame(canvas, services, gameId, settings, kAgnesTable, {}), rules_(ReadDealRules()) {}

AgnesGame::DealRules AgnesGame::ReadDealRules() const {
    return {.movePartial = Option(kAgnesMovePartial) != 0,
            .autoFlip = Option(kAgnesAutoFlip) != 0,
            .filledIn = Option(kAgnesFilledIn) != 0,
            .tableauStart = Option(kAgnesTableauStart) != 0,
            .startCard = Option(kAgnesStartCard)};
}

double AgnesGame::GetRuleFactor() const {
    // autoFlip and startCard take no part in the factor.
    return RuleFactor({.movePartial = rules_.movePartial, .tableauStart = rules_.tableauStart, .filledIn = rules_.filledIn});
}

// ---- rule tests ----

bool AgnesGame::EmptyColumnTakes(int startRank, Card card) const {
    // With tableauStart, an empty column takes only the rank just before the start rank, ranks
    // wrapping round; otherwise it takes any suit card.
    return IsSuitCard(card) && (!rules_.tableauStart || card.rank == PreviousRank(startRank));
}

bool AgnesGame::CanPickUp(const Table& table, int pile, int index) const {
    const Pile& cards = table.At(pile);
    const int top = cards.Count() - 1;
    // A reserve gives up only its top card.
    if (IsReserve(pile)) return index == top;
    if (!IsColumn(pile) || !cards.TopFaceUp()) return false;
    const int lowestFaceUp = cards.FirstFaceUpOnTop();
    // For example, in a column with face-up cards at indexes 3 to 6, cards 6 and 3 may always be
    // picked up, and 4 and 5 only with movePartial.
    return index == top || index == lowestFaceUp || (rules_.movePartial && index > lowestFaceUp);
}

bool AgnesGame::TakesDrops(const Table& table, int pile) const {
    return IsFoundation(pile) || (IsColumn(pile) && IsOpenColumn(table.At(pile)));
}

bool AgnesGame::CanPlace(const Table& table, int, std::span<const TableCard> cards, int to) const {
    const int startRank = table.Counters().startRank;
    if (IsFoundation(to)) return FoundationTakes(table.At(to), cards, startRank);
    if (!IsColumn(to) || cards.empty()) return false;
    const Pile& column = table.At(to);
    const Card first = cards.front().card;
    // An empty column applies the empty-column rule to the first card moved; otherwise that card
    // must build down in alternating colours on the column.
    return column.Empty() ? EmptyColumnTakes(startRank, first) : BuildsDownInColours(column, first, startRank);
}

// A stock click deals a row onto the first reserve piles; the last two
// cards of the stock go onto the two piles after the row.
std::optional<Move> AgnesGame::ClickMove(const Table& table, int pile) const {
    const Pile& cards = table.At(pile);
    // A click on a column whose top is face down turns it up, whatever the stock holds.
    if (IsColumn(pile) && !cards.Empty() && !cards.TopFaceUp()) return Move{MoveKind::Flip, PileByte(pile), PileByte(pile)};
    if (pile != kStockPile || cards.Empty()) return std::nullopt;
    // With exactly kLastCards left, both go onto the reserve piles after the row, from
    // ReservePile(7) on; otherwise a full row of seven starts at ReservePile(0).
    if (cards.Count() == kLastCards) return Move{MoveKind::DealRow, PileByte(kStockPile), PileByte(ReservePile(kRowLength)), kLastCards};
    return Move{MoveKind::DealRow, PileByte(kStockPile), PileByte(ReservePile(0)), kRowLength};
}

int AgnesGame::Points(const Table&, const Move& move) const {
    if (move.kind == MoveKind::Flip) return kMovePoints;
    return move.kind == MoveKind::Move && IsFoundation(move.to) ? kMovePoints : 0;
}

// ---- the deal ----

void AgnesGame::ReadRules() { rules_ = ReadDealRules(); }

void AgnesGame::LayOut(TableLayout& layout, Table& table) {
    SetLayout(kFan, kWasteFan, {{150, 550}, {50, 500, 350, 600}});
    // Piles are added in dump order (foundations, reserves, columns, stock), so layout indexes
    // match FoundationPile, ReservePile, ColumnPile and kStockPile, which makes the stock pile 20.
    for (int f = 0; f < kFoundations; ++f) {
        layout.Add(table, PileRole::Foundation,
                   {"foundation" + std::to_string(f), FoundationPlace(f), {}, PileLook::TopOnly});
    }
    for (int k = 0; k < kReservePiles; ++k) {
        layout.Add(table, PileRole::Reserve, {"reserve" + std::to_string(k), ReservePlace(k), kFan, PileLook::Fan, false});
    }
    for (int c = 0; c < kColumns; ++c) {
        layout.Add(table, PileRole::Tableau,
                   {"tableau" + std::to_string(c), ColumnPlace(c), kFan, PileLook::Fan, true, kColumnBottom});
    }
    layout.Add(table, PileRole::Stock, {"stock", kStockPlace, {}, PileLook::Stack});
}

void AgnesGame::PrepareShoe(CardShoe& shoe, Table& table) {
    TableGame::PrepareShoe(shoe, table);
    // Stores the start rank the foundations build from; CanPlace and HasMoveLeft read it back from
    // the counters.
    table.Counters().startRank = LayStartCards(shoe, table, FoundationPile(0), rules_.startCard, rules_.filledIn);
}

// Column c gets c face-down cards under one face-up card, dealt row by row.
void AgnesGame::Deal() {
    // Row r gives column r its face-up card and each later column a face-down one, so column c
    // ends with c face-down cards under one face-up card: 28 cards in all.
    for (int row = 0; row < kColumns; ++row) {
        DealCard(ColumnPile(row), true, "deal.wav");
        for (int c = row + 1; c < kColumns; ++c) DealCard(ColumnPile(c), false, "deal.wav");
    }
}

// ---- play ----

void AgnesGame::OnPileClick(int pile) {
    TableGame::OnPileClick(pile);
    // Runs after the base click handling, so a stock click that leaves two cards deals them at
    // once.
    PlayAutomaticMoves();
}

void AgnesGame::AfterPlayerMove() { PlayAutomaticMoves(); }

// What the game does by itself belongs to the action that caused it: no
// snapshot of its own, so one Undo takes back both.
void AgnesGame::PlayAutomaticMoves() {
    while (const std::optional<Move> move = AutomaticMove(Cards())) PlayWithoutSnapshot(*move);
}

std::optional<Move> AgnesGame::AutomaticMove(const Table& table) const {
    // Checked first: a stock left with exactly two cards deals them out before any flip.
    if (table.At(kStockPile).Count() == kLastCards) return ClickMove(table, kStockPile);
    // Without autoFlip the loop does not run. With it, the first face-down column top found is
    // flipped, one per call, and the caller loops until none remain.
    for (int c = 0; rules_.autoFlip && c < kColumns; ++c) {
        const Pile& column = table.At(ColumnPile(c));
        if (!column.Empty() && !column.TopFaceUp()) return Move{MoveKind::Flip, PileByte(ColumnPile(c)), PileByte(ColumnPile(c))};
    }
    return std::nullopt;
}

// ---- legal moves and the end of a deal ----

void AgnesGame::ListMoves(const Table& table, std::vector<Move>& moves) const {
    ListPlayerMoves(
        table, [&](int pile) { return ClickMove(table, pile); },
        [&](int pile, int index) { return CanPickUp(table, pile, index); },
        [&](int from, std::span<const TableCard> cards, int to) { return CanPlace(table, from, cards, to); }, moves);
}

bool AgnesGame::GoalReached(const Table& table) const { return AllCardsOnFoundations(table); }

// Never over while the stock can deal or a column waits to be turned up;
// then the reserve's top cards are what may still come into play.
bool AgnesGame::HasMoveLeft(const Table& table) const {
    // A stock that still holds cards can always deal, so the game is not over.
    if (!table.At(kStockPile).Empty()) return true;
    const int startRank = table.Counters().startRank;
    AlternateColourPosition position;
    position.startRank = startRank;
    position.movePartial = rules_.movePartial;
    position.emptyColumnTakesAny = !rules_.tableauStart;
    position.emptyColumnRank = PreviousRank(startRank);
    for (int c = 0; c < kColumns; ++c) {
        const Pile& column = table.At(ColumnPile(c));
        // A face-down column top can still be turned up.
        if (!column.Empty() && !column.TopFaceUp()) return true;
        position.columns.push_back(OpenColumnOf(column));
    }
    for (int f = 0; f < kFoundations; ++f) position.foundationTops.push_back(table.At(FoundationPile(f)).Top());
    for (int k = 0; k < kReservePiles; ++k) {
        const Pile& reserve = table.At(ReservePile(k));
        // Each reserve top is a card that may still come into play, flagged with whether it could
        // fill an empty column.
        if (!reserve.Empty()) position.candidates.push_back({reserve.Top(), EmptyColumnTakes(startRank, reserve.Top())});
    }
    return AlternateColourMoveLeft(position);
}

}  // namespace quillon
