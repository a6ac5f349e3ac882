/*
 * Plays three games from one table of variant rows: each row fixes the reserve size, the number of
 * columns, the start card, the building rule, whether runs move, the recycles and where the
 * columns lie, and every rule test reads the row bound at construction. PrepareShoe lays the start
 * cards before Deal fills the reserve and gives each column one card. After each player move,
 * AfterPlayerMove applies AutomaticMove until no fill is due. HasMoveLeft lists moves through
 * ClickMove, CanPickUp and CanPlace, and counts a shift between columns only if a copy of the
 * table, after that shift and its fills, offers some other move.
 */
#include "games/reserve_games.h"

#include <algorithm>
#include <string>

#include "games/game_options.h"
#include "games/ruled_game.h"
#include "games/rules.h"

namespace quillon {
namespace {

// Rank codes run Two .. King, Ace from 0, so 0 is the Twos that start Storehouse's foundations.
constexpr int kRankTwo = 0;

// A reserveSize of 0 removes the reserve pile and moves every later pile index down by one. In
// Fortune's Favor the foundations start at 1, the columns at 5 and the stock at 17.
constexpr ReserveGameVariant kVariants[] = {
    {.gameId = 12, .name = "Chameleon", .reserveSize = 12, .columns = 3, .startCard = kStartCardFromDeck,
     .buildsInSuit = false, .movesRuns = true, .recycles = 0, .firstColumn = {330, 190}, .columnStep = 70},
    {.gameId = 20, .name = "Fortune's Favor", .reserveSize = 0, .columns = 12, .startCard = kRankAce,
     .buildsInSuit = true, .movesRuns = false, .recycles = 0, .firstColumn = {20, 190}, .columnStep = 64},
    {.gameId = 55, .name = "Storehouse", .reserveSize = 13, .columns = 4, .startCard = kRankTwo,
     .buildsInSuit = true, .movesRuns = true, .recycles = 2, .firstColumn = {330, 190}, .columnStep = 70},
};

// Move stores pile indices as bytes; the largest index here is Fortune's Favor's stock, 17.
std::uint8_t PileByte(int pile) { return static_cast<std::uint8_t>(pile); }

Move MoveOf(int from, int to, int count = 1) {
    return {MoveKind::Move, PileByte(from), PileByte(to), static_cast<std::uint8_t>(count)};
}

}  // namespace

const ReserveGameVariant* FindReserveGameVariant(int gameId) {
    return FindVariant(std::span<const ReserveGameVariant>(kVariants), gameId);
}

// The settings are not read. variant_ refers to a row of the static table, or to Chameleon's row
// for an unknown id, so it lives as long as the program.
ReserveGame::ReserveGame(CardCanvas& canvas, GameServices& services, RuleSettings&, int gameId)
    : TableGame(canvas, services, gameId), variant_(VariantRow<ReserveGameVariant>(kVariants, gameId)) {}

// ---- rule tests ----

bool ReserveGame::Builds(Card moving, Card target) const {
    // Without suit the ranks still wrap: an Ace (code 12) builds on a Two (code 0), because
    // NextRank(12) is 0.
    return variant_.buildsInSuit ? OneLowerSameSuit(moving, target) : IsOneHigher(target, moving);
}

bool ReserveGame::IsRun(std::span<const TableCard> cards) const {
    // Each card must build on the one beneath it, so an empty or one-card span always counts as a
    // run.
    for (std::size_t i = 1; i < cards.size(); ++i) {
        if (!Builds(cards[i].card, cards[i - 1].card)) return false;
    }
    return true;
}

// While the reserve lasts it alone fills the columns (the game does so at
// once); after that the player may put any card or run there. Without a
// reserve the game fills the columns from the waste and the stock.
bool ReserveGame::EmptyColumnTakes(const Table& table, int from) const {
    // Without a reserve this is always false, so no player drop ever lands on an empty column;
    // only AutomaticMove fills it.
    return HasReserve() && (from == ReservePile() || table.At(ReservePile()).Empty());
}

bool ReserveGame::CanPickUp(const Table& table, int pile, int index) const {
    const Pile& cards = table.At(pile);
    const int top = cards.Count() - 1;
    // Without a reserve ReservePile() is -1, which never equals a pile index. Foundations and the
    // stock never give up cards.
    if (pile == kWastePile || pile == ReservePile()) return index == top;
    if (!IsColumn(pile)) return false;
    return index == top || (variant_.movesRuns && IsRun(cards.From(index)));
}

bool ReserveGame::TakesDrops(const Table&, int pile) const { return IsFoundation(pile) || IsColumn(pile); }

bool ReserveGame::CanPlace(const Table& table, int from, std::span<const TableCard> cards, int to) const {
    if (cards.empty()) return false;
    // One card at a time, by the start rank this deal settled in PrepareShoe.
    if (IsFoundation(to)) return FoundationTakes(table.At(to), cards, table.Counters().startRank);
    if (!IsColumn(to)) return false;
    const Pile& target = table.At(to);
    if (target.Empty()) return EmptyColumnTakes(table, from);
    // A run dropped on a column must build with its lowest card, the span's front.
    return (cards.size() == 1 || variant_.movesRuns) && Builds(cards.front().card, target.Top());
}

std::optional<Move> ReserveGame::ClickMove(const Table& table, int pile) const {
    if (pile != StockPile()) return std::nullopt;
    // A click on the stock turns one card onto the waste. Once the stock is empty, a click turns
    // the waste back while recycles remain and the waste holds cards.
    if (!table.At(pile).Empty()) return Move{MoveKind::Turn, PileByte(pile), kWastePile, 1};
    if (RecyclesLeft(table) && !table.At(kWastePile).Empty()) return Move{MoveKind::Recycle, kWastePile, PileByte(pile)};
    return std::nullopt;
}

// Cards from the waste or the reserve score more than those already in the
// columns; the game's own fill from the stock scores nothing.
int ReserveGame::Points(const Table&, const Move& move) const {
    if (move.kind == MoveKind::Recycle) return -kRecyclePenalty;
    if (move.kind != MoveKind::Move) return 0;
    const bool fromFeed = move.from == kWastePile || move.from == ReservePile();
    if (IsFoundation(move.to)) return fromFeed ? kFoundationPoints : kMovePoints;
    // Cards that come onto a column from the waste or reserve score per card; shifts between
    // columns score nothing.
    return fromFeed ? kMovePoints * move.count : 0;
}

bool ReserveGame::CanRecycle(const Table& table) const { return RecyclesLeft(table); }

bool ReserveGame::GoalReached(const Table& table) const { return AllCardsOnFoundations(table); }

// ---- the deal ----

void ReserveGame::LayOut(TableLayout& layout, Table& table) {
    SetLayout(kFan, {}, {{150, 550}, {50, 500, 350, 600}});
    // These Add calls run in the order the index functions assume: waste, reserve, foundations,
    // columns, stock.
    layout.Add(table, PileRole::Waste, {"waste", kWastePlace, {}, PileLook::Stack});
    if (HasReserve()) layout.Add(table, PileRole::Reserve, {"reserve", kReservePlace, {}, PileLook::Stack});
    for (int f = 0; f < kFoundations; ++f) {
        layout.Add(table, PileRole::Foundation,
                   {"foundation" + std::to_string(f), FoundationPlace(f), {}, PileLook::TopOnly});
    }
    for (int c = 0; c < variant_.columns; ++c) {
        // Chameleon's three columns lie at x = 330, 400 and 470.
        const Point place{variant_.firstColumn.x + variant_.columnStep * c, variant_.firstColumn.y};
        layout.Add(table, PileRole::Tableau, {"column" + std::to_string(c), place, kFan, PileLook::Fan, true, kColumnBottom});
    }
    layout.Add(table, PileRole::Stock, {"stock", kStockPlace, {}, PileLook::Stack});
}

void ReserveGame::PrepareShoe(CardShoe& shoe, Table& table) {
    TableGame::PrepareShoe(shoe, table);
    // A fixed start rank lays all four of its cards. In Storehouse, rank 0 puts the four Twos on
    // the foundations. Chameleon draws only the shoe's next card onto the first foundation, and
    // that card's rank becomes the start rank.
    const bool allFourLaid = variant_.startCard != kStartCardFromDeck;
    table.Counters().startRank = LayStartCards(shoe, table, FoundationPile(0), variant_.startCard, allFourLaid);
}

// The reserve lies face up, squared, its top card in play.
void ReserveGame::Deal() {
    // The start cards already left the shoe, so the reserve and columns are dealt from the rest.
    for (int i = 0; i < variant_.reserveSize; ++i) DealCard(ReservePile(), true, "deal.wav");
    for (int c = 0; c < variant_.columns; ++c) DealCard(ColumnPile(c), true, "deal.wav");
}

// ---- play ----

// The fill belongs to the move that emptied the column: no snapshot of its
// own, so one Undo takes back both.
void ReserveGame::AfterPlayerMove() {
    while (const std::optional<Move> move = AutomaticMove(Cards())) PlayWithoutSnapshot(*move);
}

std::optional<Move> ReserveGame::AutomaticMove(const Table& table) const {
    // Only the first empty column is filled per call; the loop in AfterPlayerMove repeats until
    // every fill is done.
    for (int c = 0; c < variant_.columns; ++c) {
        const int column = ColumnPile(c);
        if (!table.At(column).Empty()) continue;
        if (HasReserve()) {
            // An empty reserve ends every automatic fill, even with more columns empty, because
            // from then on EmptyColumnTakes lets the player fill them.
            if (table.At(ReservePile()).Empty()) return std::nullopt;
            return MoveOf(ReservePile(), column);
        }
        // The waste's top card comes before the stock, and DealRow takes the stock's next card
        // straight to the column.
        if (!table.At(kWastePile).Empty()) return MoveOf(kWastePile, column);
        if (!table.At(StockPile()).Empty()) return Move{MoveKind::DealRow, PileByte(StockPile()), PileByte(column), 1};
        return std::nullopt;
    }
    return std::nullopt;
}

// ---- legal moves and the end of the deal ----

void ReserveGame::ListMoves(const Table& table, std::vector<Move>& moves) const {
    ListPlayerMoves(
        table, [&](int pile) { return ClickMove(table, pile); },
        [&](int pile, int index) { return CanPickUp(table, pile, index); },
        [&](int from, std::span<const TableCard> cards, int to) { return CanPlace(table, from, cards, to); }, moves);
}

bool ReserveGame::LeadsSomewhere(const Table& table, const Move& move) const {
    if (!IsShift(move)) return true;
    Table after = table;
    Move shift = move;
    // The look-ahead works on a copy, one shift deep, with the fills that shift causes.
    after.Apply(shift);
    while (std::optional<Move> fill = AutomaticMove(after)) after.Apply(*fill);
    std::vector<Move> moves;
    ListMoves(after, moves);
    return std::any_of(moves.begin(), moves.end(), [&](const Move& next) { return !IsShift(next); });
}

// Shifting cards between columns alone could go on for ever: the deal is
// over when no other move is left, now or after one shift.
bool ReserveGame::HasMoveLeft(const Table& table) const {
    // A pending fill counts as a move left.
    if (AutomaticMove(table)) return true;
    std::vector<Move> moves;
    ListMoves(table, moves);
    return std::any_of(moves.begin(), moves.end(), [&](const Move& move) { return LeadsSomewhere(table, move); });
}

}  // namespace quillon
