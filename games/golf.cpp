/*
 * Golf's option table, its rank test for the foundation, and the GolfGame hooks. The option values
 * are read into rules_ when the game is built and again by ReadRules. LayOut, Deal, StockPile,
 * ListMoves and GoalReached all use rules_.columns, so the piles, the deal and the end test agree.
 * Play is by click: OnCardPress goes through PlayFrom, which asks CanPlace, and ListMoves offers
 * the same column plays plus the stock turn.
 */
#include "games/golf.h"

#include <algorithm>
#include <cstdlib>

#include "games/rules.h"

namespace quillon {
namespace {

// Value 1 gives seven columns of five cards and value 0 gives six of six, as ReadDealRules reads
// them; the SevenByFive row defaults to 1.
constexpr OptionChoice kLayoutChoices[] = {{1, "&7X5", 10, 15, "7 X 5"}, {0, "&6X6", 150, 15, "6 X 6 "}};

constexpr RuleOption kGolfOptions[kGolfOptionCount] = {
    {"WrapAround", 0, 0, 1, OptionControl::CheckBox, "&Wrap around.", "Wrap around", {30, 60}},
    {"FlipFirst", 0, 0, 1, OptionControl::CheckBox, "&Flip first card.", "Flip first card", {30, 90}},
    {"SevenByFive", 1, 0, 1, OptionControl::Choice, "Layout", "Layout", {30, 120, 340, 40}, kLayoutChoices},
    {"DontShowAgain", 0, 0, 1, OptionControl::DontShowAgain, "&Don't show Golf Settings at start again", "",
     {30, 190}},
};

constexpr RuleOptionTable kGolfTable{"Golf", "Golf", {160, 280}, {215, 170}, kGolfOptions};

// Golf counts the Ace low: Ace 0, Two 1 .. King 12.
constexpr int kGolfAce = 0;
constexpr int kGolfKing = 12;
constexpr int GolfRank(int rank) { return (rank + 1) % kRanksPerSuit; }

}  // namespace

const RuleOptionTable& GolfRuleOptions() { return kGolfTable; }

bool GolfPlays(Card moving, Card top, bool wrapAround) {
    if (!IsSuitCard(moving)) return false;
    // An empty foundation takes any suit card.
    if (top.IsNone()) return true;
    const int m = GolfRank(moving.rank);
    const int t = GolfRank(top.rank);
    // Without wrap-around nothing goes onto a King. With it, an Ace (0) or a Queen (11) does.
    if (t == kGolfKing) return wrapAround && (m == kGolfAce || m == kGolfKing - 1);
    if (wrapAround && t == kGolfAce && m == kGolfKing) return true;
    // Otherwise the ranks must differ by exactly one: on a Five (4), a Four (3) or a Six (5).
    return std::abs(m - t) == 1;
}

GolfGame::GolfGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId)
    : RuledGame(canvas, services, gameId, settings, kGolfTable, {}), rules_(ReadDealRules()) {}

GolfGame::DealRules GolfGame::ReadDealRules() const {
    const bool sevenByFive = Option(kGolfSevenByFive) != 0;
    // The fields are set in declaration order: columns, cardsPerColumn, wrapAround, flipFirst.
    return {sevenByFive ? 7 : 6, sevenByFive ? 5 : 6, Option(kGolfWrapAround) != 0, Option(kGolfFlipFirst) != 0};
}

// The factor follows the layout on the table, not a setting saved for the
// next deal.
double GolfGame::GetRuleFactor() const { return rules_.columns == kMaxColumns ? 0.95 : 1.0; }

// ---- the deal ----

void GolfGame::ReadRules() { rules_ = ReadDealRules(); }

void GolfGame::LayOut(TableLayout& layout, Table& table) {
    SetLayout(kFan, kFoundationFan, {{150, 550}, {50, 500, 350, 600}});
    layout.Add(table, PileRole::Foundation, {"foundation", kFoundationPlace, kFoundationFan});
    // Piles are added in index order: the foundation is 0, the columns are 1 to rules_.columns,
    // and then the stock. This is why StockPile is ColumnPile(rules_.columns).
    for (int column = 0; column < rules_.columns; ++column) {
        layout.Add(table, PileRole::Tableau,
                   {"tableau" + std::to_string(column), ColumnPlace(column), kFan, PileLook::Fan, false});
    }
    layout.Add(table, PileRole::Stock, {"stock", kStockPlace, {}, PileLook::Stack});
}

void GolfGame::Deal() {
    for (int row = 0; row < rules_.cardsPerColumn; ++row) {
        for (int column = 0; column < rules_.columns; ++column) DealCard(ColumnPile(column), true, "deal.wav");
    }
    // The first turn belongs to the deal: it takes no snapshot.
    if (!rules_.flipFirst) return;
    // On an empty stock, ClickMove gives nothing and no first card is turned.
    if (const std::optional<Move> turn = ClickMove(Cards(), StockPile())) PlayWithoutSnapshot(*turn);
}

// ---- rules ----

bool GolfGame::CanPickUp(const Table& table, int pile, int index) const {
    // Only the exposed card of a column is picked up, never a card from the foundation or the
    // stock.
    return table.At(pile).role == PileRole::Tableau && index == table.At(pile).Count() - 1;
}

bool GolfGame::TakesDrops(const Table&, int pile) const { return pile == kFoundation; }

bool GolfGame::CanPlace(const Table& table, int, std::span<const TableCard> cards, int to) const {
    // One card at a time, tested against the foundation's current top.
    return to == kFoundation && cards.size() == 1 && GolfPlays(cards[0].card, table.At(kFoundation).Top(), rules_.wrapAround);
}

std::optional<Move> GolfGame::PlayFrom(const Table& table, int pile) const {
    const Pile& column = table.At(pile);
    // The span starting at the last index holds only the exposed card, so CanPlace tests that card
    // alone.
    if (column.Empty() || !CanPlace(table, pile, column.From(column.Count() - 1), kFoundation)) return std::nullopt;
    return Move{MoveKind::Move, static_cast<std::uint8_t>(pile), kFoundation, 1};
}

std::optional<Move> GolfGame::ClickMove(const Table& table, int pile) const {
    if (pile != StockPile() || table.At(pile).Empty()) return std::nullopt;
    // A turn moves one stock card onto the foundation whatever its rank.
    return Move{MoveKind::Turn, static_cast<std::uint8_t>(pile), kFoundation, 1};
}

void GolfGame::OnPileClick(int pile) {
    // A click on an empty pile only plays a sound and is not passed to TableGame.
    if (Cards().At(pile).Empty()) {
        services.PlaySfx("flip.wav");
        return;
    }
    TableGame::OnPileClick(pile);
}

void GolfGame::OnCardPress(int x, int y) {
    const CardGroup* group = FindCardGroupAt(x, y);
    if (group == nullptr) return;
    // A press on a column whose exposed card cannot play does nothing.
    if (const std::optional<Move> move = PlayFrom(Cards(), group->pile)) Play(*move);
}

int GolfGame::Points(const Table& table, const Move& move) const {
    if (move.kind != MoveKind::Move) return 0;
    const Card top = table.At(kFoundation).Top();
    // Both cards come from the table as given: the foundation's top and the source pile's top. For
    // example, a Queen played onto a King scores 2, and a Four onto a Five scores 5.
    const Card card = table.At(move.from).Top();
    const bool ontoKing = !top.IsNone() && GolfRank(top.rank) == kGolfKing;
    const bool kingOntoAce = !top.IsNone() && GolfRank(top.rank) == kGolfAce && GolfRank(card.rank) == kGolfKing;
    return ontoKing || kingOntoAce ? kKingMovePoints : kMovePoints;
}

void GolfGame::ListMoves(const Table& table, std::vector<Move>& moves) const {
    for (int column = 0; column < rules_.columns; ++column) {
        if (const std::optional<Move> move = PlayFrom(table, ColumnPile(column))) moves.push_back(*move);
    }
    // The stock turn is offered whenever the stock has cards, even alongside column plays.
    if (const std::optional<Move> turn = ClickMove(table, StockPile())) moves.push_back(*turn);
}

// Cleared columns are the goal: the deal ends won even with cards left in
// the stock, which could only be turned for nothing.
bool GolfGame::GoalReached(const Table& table) const {
    // Only the columns in play count; the stock may still hold cards.
    for (int column = 0; column < rules_.columns; ++column) {
        if (!table.At(ColumnPile(column)).Empty()) return false;
    }
    return true;
}

}  // namespace quillon
