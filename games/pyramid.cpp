#include "games/pyramid.h"

#include <algorithm>
#include <utility>

#include "engine/fan.h"

namespace quillon {
namespace {

constexpr OptionChoice kRowChoices[] = {{1, "&7", 10, 15, "Seven"}, {0, "&6", 150, 15, "Six"}};

constexpr RuleOption kPyramidOptions[kPyramidOptionCount] = {
    {"SevenRows", 1, 0, 1, OptionControl::Choice, "Rows", "Number of Rows", {30, 60, 340, 40}, kRowChoices},
    {"ExtraCards", 0, 0, 1, OptionControl::StoreOnly, "", "Extra row of cards"},
    {"Recycles", 0, 0, kInfiniteRecycles, OptionControl::Recycles, "Recycles", "Number of recycles",
     {30, 120, 340, 80}},
    {"DontShowAgain", 0, 0, 1, OptionControl::DontShowAgain, "&Don't show Pyramid Settings at start again", "",
     {30, 240}},
};

constexpr RuleOptionTable kPyramidTable{"Pyramid", "Pyramid", {140, 320}, {215, 170}, kPyramidOptions, 280};

// SevenRows, ExtraCards, Recycles, DontShowAgain
constexpr PyramidVariant kPyramidVariants[] = {
    {43, "Pyramid I", true, {1, 0, 0, 0}},
    {44, "Pyramid II", false, {1, 1, 0, 0}},
};

constexpr int kCellStepX = 60;
constexpr int kRowStepY = 50;
constexpr int kApexX = 450;
constexpr int kExtraRowGap = 10;

// The taller the layout, the higher the apex, so the bottom row (or the
// extra row) stays well above the status bar.
int ApexY(const PyramidGame::DealRules& rules) {
    const bool sevenRows = rules.rows == PyramidGame::kMaxRows;
    if (sevenRows && rules.extraRow) return 70;
    if (!sevenRows && !rules.extraRow) return 150;
    return 110;
}

std::uint8_t PileByte(int pile) { return static_cast<std::uint8_t>(pile); }

}  // namespace

const RuleOptionTable& PyramidRuleOptions() { return kPyramidTable; }

const PyramidVariant* FindPyramidVariant(int gameId) {
    return FindVariant(std::span<const PyramidVariant>(kPyramidVariants), gameId);
}

PyramidGame::PyramidGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId)
    : RuledGame(canvas, services, gameId, settings, kPyramidTable,
                FixedValues(VariantRow<PyramidVariant>(kPyramidVariants, gameId))),
      variant_(VariantRow<PyramidVariant>(kPyramidVariants, gameId)),
      rules_(ReadDealRules()) {}

PyramidGame::DealRules PyramidGame::ReadDealRules() const {
    return {Option(kPyramidSevenRows) != 0 ? kMaxRows : kMaxRows - 1, Option(kPyramidExtraCards) != 0,
            Option(kPyramidRecycles)};
}

// The factor follows the deal on the table, so a setting changed for the
// next deal does not rescore this one.
double PyramidGame::GetRuleFactor() const {
    const double rows = rules_.rows == kMaxRows ? 1.5 : 1.0;
    return rules_.extraRow ? rows * 0.75 : rows;
}

// ---- places ----

Point PyramidGame::CellPlace(const DealRules& rules, int row, int column) {
    return {kApexX - kCellStepX / 2 * row + kCellStepX * column, ApexY(rules) + kRowStepY * row};
}

Point PyramidGame::ExtraRowPlace(const DealRules& rules, int column) {
    const Point bottom = CellPlace(rules, rules.rows - 1, column);
    return {bottom.x, bottom.y + kCardHeight + kExtraRowGap};
}

Point PyramidGame::WastePileCardPlace(int count, int index) {
    return FanPosition(kWastePilePlace, kWasteFan, count, index);
}

// ---- the deal ----

void PyramidGame::ReadRules() { rules_ = ReadDealRules(); }

void PyramidGame::LayOut(TableLayout& layout, Table& table) {
    SetLayout(kWasteFan, kWasteFan, {{150, 550}, {50, 500, 350, 600}});
    layout.Add(table, PileRole::Reserve, {"waste", kWastePilePlace, kWasteFan, PileLook::Fan, false});
    layout.Add(table, PileRole::Waste, {"wastetop", kWasteTopPlace, {}, PileLook::TopOnly});
    for (int row = 0; row < rules_.rows; ++row) {
        for (int column = 0; column <= row; ++column) {
            layout.Add(table, PileRole::Tableau,
                       {"pyramid" + std::to_string(row) + "." + std::to_string(column), CellPlace(rules_, row, column),
                        {}, PileLook::TopOnly, false});
        }
    }
    if (rules_.extraRow) {
        for (int column = 0; column < rules_.rows; ++column) {
            layout.Add(table, PileRole::Tableau,
                       {"extra" + std::to_string(column), ExtraRowPlace(rules_, column), {}, PileLook::TopOnly, false});
        }
    }
    layout.Add(table, PileRole::Discard, {"removed", {}, {}, PileLook::Hidden, false});
    layout.Add(table, PileRole::Stock, {"stock", kStockPlace, {}, PileLook::Stack});
}

void PyramidGame::Deal() {
    for (int row = 0; row < rules_.rows; ++row) {
        for (int column = 0; column <= row; ++column) DealCard(CellPile(row, column), true, "deal.wav");
    }
    if (!rules_.extraRow) return;
    for (int column = 0; column < rules_.rows; ++column) DealCard(ExtraPile(column), true, "deal.wav");
}

// ---- rules ----

bool PyramidGame::IsFree(const Table& table, int row, int column) const {
    if (table.At(CellPile(row, column)).Empty()) return false;
    if (row == rules_.rows - 1) return true;
    return table.At(CellPile(row + 1, column)).Empty() && table.At(CellPile(row + 1, column + 1)).Empty();
}

bool PyramidGame::CanPickUp(const Table& table, int pile, int index) const {
    const Pile& cards = table.At(pile);
    if (index != cards.Count() - 1) return false;
    if (pile == kWastePile || pile == kWasteTop || (pile >= ExtraPile(0) && pile < RemovedPile())) return true;
    if (!IsCell(pile)) return false;
    int row = 0;
    while (CellPile(row + 1, 0) <= pile) ++row;
    return IsFree(table, row, pile - CellPile(row, 0));
}

// The order the pick-up groups were always registered in: the waste top,
// the last waste card, the pyramid from the apex down, the extra row.
std::vector<int> PyramidGame::FreePiles(const Table& table) const {
    std::vector<int> piles;
    for (int pile : {kWasteTop, kWastePile}) {
        if (!table.At(pile).Empty()) piles.push_back(pile);
    }
    for (int pile = CellPile(0, 0); pile < RemovedPile(); ++pile) {
        if (CanPickUp(table, pile, table.At(pile).Count() - 1)) piles.push_back(pile);
    }
    return piles;
}

int PyramidGame::Points(const Table&, const Move& move) const {
    switch (move.kind) {
        case MoveKind::Remove: return move.from2 == kNoPile ? kKingPoints : kPairPoints;
        case MoveKind::Recycle: return -2 * kRecycleStepPenalty;
        default: return 0;
    }
}

// The waste top goes onto the waste column without a sound of its own: it
// is part of the stock click that follows.
std::string_view PyramidGame::MoveSound(const Table& table, const Move& move) const {
    return move.kind == MoveKind::Move ? std::string_view() : TableGame::MoveSound(table, move);
}

bool PyramidGame::CanRecycle(const Table& table) const {
    return rules_.recycles - table.Counters().recyclesUsed > 0;
}

// ---- moves ----

// What a stock click does to `table`: its first step when the waste top
// must first go onto the waste column.
std::optional<Move> PyramidGame::StockMove(const Table& table) const {
    const bool turns = !table.At(StockPile()).Empty();
    const bool hasWaste = !table.At(kWasteTop).Empty() || !table.At(kWastePile).Empty();
    if (!turns && !(rules_.recycles - table.Counters().recyclesUsed > 0 && hasWaste)) return std::nullopt;
    if (!table.At(kWasteTop).Empty()) return Move{MoveKind::Move, kWasteTop, kWastePile, 1};
    if (turns) return Move{MoveKind::Turn, PileByte(StockPile()), kWasteTop, 1};
    return Move{MoveKind::Recycle, kWastePile, PileByte(StockPile())};
}

void PyramidGame::OnPileClick(int) {
    std::optional<Move> move = StockMove(Cards());
    if (!move) return;
    // A selected waste card is let go when the click moves it or covers it:
    // the waste top always moves, the last card of the waste column is
    // covered by the waste top or turned back into the stock.
    const bool coversWaste = move->kind == MoveKind::Move || move->kind == MoveKind::Recycle;
    if (Selection() == kWasteTop || (Selection() == kWastePile && coversWaste)) Select(std::nullopt);
    // The waste top goes onto the waste before the snapshot: undoing a turn
    // leaves it there and sends only the turned card back.
    if (move->kind == MoveKind::Move) {
        PlayWithoutSnapshot(*move);
        move = StockMove(Cards());
    }
    if (move) Play(*move);
}

void PyramidGame::OnCardPress(int x, int y) {
    if (const CardGroup* group = FindCardGroupAt(x, y)) ClickCard(group->pile);
}

void PyramidGame::ClickCard(int pile) {
    const std::optional<int> selected = Selection();
    const Card card = Cards().At(pile).Top();
    if (selected == pile) {
        Select(std::nullopt);
    } else if (!selected && card.rank == kRankKing) {
        Play({MoveKind::Remove, PileByte(pile), PileByte(RemovedPile())});
    } else if (!selected) {
        Select(pile);
    } else if (Cards().At(*selected).Top().PipValue() + card.PipValue() == kPairTotal) {
        Select(std::nullopt);
        Play({MoveKind::Remove, PileByte(*selected), PileByte(RemovedPile()), 1, PileByte(pile)});
    } else {
        services.PlaySfx("nomatch1.wav");
    }
}

// ---- legal moves and the end of the deal ----

// A stock click whose waste top must first go onto the waste column is
// listed as that first step.
void PyramidGame::ListMoves(const Table& table, std::vector<Move>& moves) const {
    const std::vector<int> free = FreePiles(table);
    for (std::size_t i = 0; i < free.size(); ++i) {
        const Card first = table.At(free[i]).Top();
        if (first.rank == kRankKing) {
            moves.push_back({MoveKind::Remove, PileByte(free[i]), PileByte(RemovedPile())});
            continue;
        }
        for (std::size_t j = i + 1; j < free.size(); ++j) {
            if (first.PipValue() + table.At(free[j]).Top().PipValue() == kPairTotal) {
                moves.push_back({MoveKind::Remove, PileByte(free[i]), PileByte(RemovedPile()), 1, PileByte(free[j])});
            }
        }
    }
    if (const std::optional<Move> stock = StockMove(table)) moves.push_back(*stock);
}

bool PyramidGame::GoalReached(const Table& table) const {
    for (int pile = CellPile(0, 0); pile < CellPile(rules_.rows, 0); ++pile) {
        if (!table.At(pile).Empty()) return false;
    }
    return true;
}

// Whether a King or a pair can still be taken. Cards of the stock and waste
// can only meet when they come up next to each other in turning order; any
// of them can meet any free card of the table.
bool PyramidGame::HasMoveLeft(const Table& table) const {
    if (Selection()) return true;
    const Pile& stock = table.At(StockPile());
    const int recyclesUsed = table.Counters().recyclesUsed;
    if (recyclesUsed == 0 && !stock.Empty()) return true;
    std::vector<Card> candidates;
    const Pile& waste = table.At(kWastePile);
    if (rules_.recycles != kInfiniteRecycles && rules_.recycles - recyclesUsed < 1) {
        if (!waste.Empty()) candidates.push_back(waste.Top());
    } else {
        for (const TableCard& tc : waste.cards) candidates.push_back(tc.card);
    }
    if (!table.At(kWasteTop).Empty()) candidates.push_back(table.At(kWasteTop).Top());
    for (auto it = stock.cards.rbegin(); it != stock.cards.rend(); ++it) candidates.push_back(it->card);
    const std::size_t stockEnd = candidates.size();
    for (const int pile : FreePiles(table)) {
        if (pile != kWastePile && pile != kWasteTop) candidates.push_back(table.At(pile).Top());
    }
    if (std::any_of(candidates.begin(), candidates.end(), [](Card c) { return c.rank == kRankKing; })) return true;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        for (std::size_t j = i + 1; j < candidates.size(); ++j) {
            const bool canMeet = j >= stockEnd || j == i + 1;
            if (canMeet && candidates[i].PipValue() + candidates[j].PipValue() == kPairTotal) return true;
        }
    }
    return false;
}

}  // namespace quillon
