#include "games/pyramid.h"

#include <algorithm>
#include <utility>

#include "engine/fan.h"
#include "games/table_parts.h"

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

bool IsWasteSpot(const PyramidGame::Spot& spot) {
    return spot.place == PyramidGame::Place::WasteTop || spot.place == PyramidGame::Place::WastePile;
}

}  // namespace

const RuleOptionTable& PyramidRuleOptions() { return kPyramidTable; }

const PyramidVariant* FindPyramidVariant(int gameId) {
    return FindVariant(std::span<const PyramidVariant>(kPyramidVariants), gameId);
}

PyramidGame::PyramidGame(CardCanvas& canvas, GameServices& services, const PyramidVariant& variant,
                         platform::Store& store)
    : SolitaireGame(canvas, services, variant.gameId),
      variant_(variant),
      options_(store, kPyramidTable, variant.readsOptions ? std::span<const int>() : std::span(variant.fixed)),
      rules_(ReadDealRules()) {}

int PyramidGame::Option(PyramidOption option) const { return options_.Value(option); }

std::vector<std::string> PyramidGame::RulesLines() const { return options_.RulesLines(); }

int PyramidGame::ProcessInput() {
    if (options_.RunCommand(*this)) return 1;
    return SolitaireGame::ProcessInput();
}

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

namespace {

// The taller the layout, the higher the apex, so the bottom row (or the
// extra row) stays well above the status bar.
int ApexY(const PyramidGame::DealRules& rules) {
    const bool sevenRows = rules.rows == PyramidGame::kMaxRows;
    if (sevenRows && rules.extraRow) return 70;
    if (!sevenRows && !rules.extraRow) return 150;
    return 110;
}

}  // namespace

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

Point PyramidGame::WastePileCardPlace(int index) const {
    return WastePileCardPlace(static_cast<int>(position_.waste.size()), index);
}

Rect PyramidGame::StockRect() const { return quillon::StockRect(kStockPlace, shoe); }

Point PyramidGame::PlaceOf(const Spot& spot) const {
    switch (spot.place) {
        case Place::WasteTop: return kWasteTopPlace;
        case Place::WastePile: return WastePileCardPlace(static_cast<int>(position_.waste.size()) - 1);
        case Place::Pyramid: return CellPlace(spot.row, spot.column);
        case Place::ExtraRow: return ExtraRowPlace(spot.column);
    }
    return {};
}

Card PyramidGame::CardAt(const Spot& spot) const {
    switch (spot.place) {
        case Place::WasteTop: return position_.wasteTop;
        case Place::WastePile: return position_.waste.empty() ? Card{} : position_.waste.back();
        case Place::Pyramid:
            return position_.cells[static_cast<std::size_t>(spot.row)][static_cast<std::size_t>(spot.column)];
        case Place::ExtraRow: return position_.extraRow[static_cast<std::size_t>(spot.column)];
    }
    return {};
}

bool PyramidGame::IsFree(int row, int column) const {
    const auto& cells = position_.cells;
    if (cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].IsNone()) return false;
    if (row == rules_.rows - 1) return true;
    const auto& below = cells[static_cast<std::size_t>(row + 1)];
    return below[static_cast<std::size_t>(column)].IsNone() && below[static_cast<std::size_t>(column + 1)].IsNone();
}

// The cards a click may take, in the order their pick-up groups are
// registered: waste top, last waste card, the pyramid from the apex down,
// the extra row.
std::vector<PyramidGame::Spot> PyramidGame::FreeSpots() const {
    std::vector<Spot> spots;
    if (!position_.wasteTop.IsNone()) spots.push_back({Place::WasteTop});
    if (!position_.waste.empty()) spots.push_back({Place::WastePile});
    for (int row = 0; row < rules_.rows; ++row) {
        for (int column = 0; column <= row; ++column) {
            if (IsFree(row, column)) spots.push_back({Place::Pyramid, row, column});
        }
    }
    if (rules_.extraRow) {
        for (int column = 0; column < rules_.rows; ++column) {
            if (!position_.extraRow[static_cast<std::size_t>(column)].IsNone()) {
                spots.push_back({Place::ExtraRow, 0, column});
            }
        }
    }
    return spots;
}

std::optional<PyramidGame::Spot> PyramidGame::SpotAt(Point at) const {
    for (const Spot& spot : FreeSpots()) {
        if (PlaceOf(spot) == at) return spot;
    }
    return std::nullopt;
}

bool PyramidGame::PyramidCleared() const {
    return std::all_of(position_.cells.begin(), position_.cells.end(), [](const auto& row) {
        return std::all_of(row.begin(), row.end(), [](Card card) { return card.IsNone(); });
    });
}

// ---- new deal ----

void PyramidGame::NewGame(int) {
    ResetForNewDeal();
    SetLayout(kWasteFan, kWasteFan, {{150, 550}, {50, 500, 350, 600}});
    rules_ = ReadDealRules();
    recyclesLeft_ = rules_.recycles;
    position_ = {};
    selection_.reset();
    shoe.SetPacks(1);
    shoe.IncludeAll();
    shoe.Shuffle();
    Redraw(true);
    for (int row = 0; row < rules_.rows; ++row) {
        for (int column = 0; column <= row; ++column) {
            DealCard(position_.cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)],
                     CellPlace(row, column));
        }
    }
    if (rules_.extraRow) {
        for (int column = 0; column < rules_.rows; ++column) {
            DealCard(position_.extraRow[static_cast<std::size_t>(column)], ExtraRowPlace(column));
        }
    }
    StartClock(0);
    // The stock was drawn full before the deal: show what is left of it.
    Redraw(false);
    canvas.Present();
}

void PyramidGame::DealCard(Card& cell, Point to) {
    const Card card = shoe.Draw();
    AnimateCard(kStockPlace, to, card, true, true);
    services.PlaySfx("deal.wav");
    cell = card;
}

// ---- moves ----

void PyramidGame::OnMouseDown(int x, int y) {
    if (!AcceptsInput()) return;
    if (StockRect().Contains(x, y)) {
        ClickStock();
    } else if (const CardGroup* group = FindCardGroupAt(x, y)) {
        if (const std::optional<Spot> spot = SpotAt({group->x, group->y})) ClickCard(*spot);
    }
    CheckGameOver();
}

void PyramidGame::ClickStock() {
    // Any turn or recycle changes what lies on the waste, so a selected waste
    // card is let go.
    if (selection_ && IsWasteSpot(*selection_)) selection_.reset();
    const bool hasWaste = !position_.wasteTop.IsNone() || !position_.waste.empty();
    const bool turns = shoe.Left() > 0;
    if (!turns && !(recyclesLeft_ > 0 && hasWaste)) {
        Redraw(false);
        return;
    }
    if (!position_.wasteTop.IsNone()) {
        position_.waste.push_back(position_.wasteTop);
        position_.wasteTop = {};
    }
    // The waste top goes onto the waste before the snapshot: undoing a turn
    // leaves it there and sends only the turned card back.
    SaveUndo();
    if (turns) {
        position_.wasteTop = shoe.Draw();
        Redraw(false);
        canvas.Present();
        services.PlaySfx("flip.wav");
    } else {
        Recycle();
    }
}

void PyramidGame::Recycle() {
    score -= kRecycleStepPenalty;
    // The card laid last is turned first in the next pass.
    for (auto card = position_.waste.rbegin(); card != position_.waste.rend(); ++card) shoe.PutBack(*card);
    position_.waste.clear();
    --recyclesLeft_;
    score -= kRecycleStepPenalty;
    Redraw(false);
    canvas.Present();
    services.PlaySfx("shuffle.wav");
}

void PyramidGame::ClickCard(const Spot& spot) {
    const Card card = CardAt(spot);
    std::string_view sound;
    if (selection_ == spot) {
        selection_.reset();
    } else if (!selection_) {
        if (card.rank == kRankKing) {
            SaveUndo();
            Remove(spot);
            score += kKingPoints;
            sound = "pair.wav";
        } else {
            selection_ = spot;
        }
    } else if (CardAt(*selection_).PipValue() + card.PipValue() == kPairTotal) {
        SaveUndo();
        Remove(*std::exchange(selection_, std::nullopt));
        Remove(spot);
        score += kPairPoints;
        sound = "pair.wav";
    } else {
        sound = "nomatch1.wav";
    }
    Redraw(false);
    canvas.Present();
    if (!sound.empty()) services.PlaySfx(sound);
}

void PyramidGame::PickUp(const CardGroup& group) {
    if (!AcceptsInput()) return;
    if (const std::optional<Spot> spot = SpotAt({group.x, group.y})) Remove(*spot);
}

void PyramidGame::Remove(const Spot& spot) {
    const Card card = CardAt(spot);
    if (card.IsNone()) return;
    position_.removed.push_back(card);
    switch (spot.place) {
        case Place::WasteTop: position_.wasteTop = {}; break;
        case Place::WastePile: position_.waste.pop_back(); break;
        case Place::Pyramid:
            position_.cells[static_cast<std::size_t>(spot.row)][static_cast<std::size_t>(spot.column)] = {};
            break;
        case Place::ExtraRow: position_.extraRow[static_cast<std::size_t>(spot.column)] = {}; break;
    }
}

// ---- end of the deal ----

bool PyramidGame::IsWon() const { return finished && PyramidCleared(); }

// An empty pyramid is the goal: the deal ends won even while pairs are left
// in the stock or the extra row. A blocked deal ends by itself only with
// automatic game over, else it waits for the player to give up. While the
// pyramid is being dealt (before the clock starts) it is empty too.
void PyramidGame::CheckGameOver() {
    finished = IsClockStarted() && (gaveUp || PyramidCleared() || (services.AutoGameOver() && !HasMoveLeft()));
    RegisterHotspots();
}

// Whether a King or a pair can still be taken. Cards of the stock and waste
// can only meet when they come up next to each other in turning order; any
// of them can meet any free card of the table.
bool PyramidGame::HasMoveLeft() const {
    if (selection_) return true;
    if (recyclesLeft_ == rules_.recycles && shoe.Left() > 0) return true;
    std::vector<Card> candidates;
    const auto& waste = position_.waste;
    if (rules_.recycles != kInfiniteRecycles && recyclesLeft_ < 1) {
        if (!waste.empty()) candidates.push_back(waste.back());
    } else {
        candidates = waste;
    }
    if (!position_.wasteTop.IsNone()) candidates.push_back(position_.wasteTop);
    for (int i = 0; i < shoe.Left(); ++i) candidates.push_back(shoe.Peek(i));
    const std::size_t stockEnd = candidates.size();
    for (const Spot& spot : FreeSpots()) {
        if (!IsWasteSpot(spot)) candidates.push_back(CardAt(spot));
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

void PyramidGame::RegisterHotspots() {
    ClearCardGroups();
    ClearDropZones();
    for (const Spot& spot : FreeSpots()) {
        const Point at = PlaceOf(spot);
        const Card card = CardAt(spot);
        AddCardGroup(at.x, at.y, std::span(&card, 1));
    }
}

// ---- undo ----

void PyramidGame::SaveUndo() {
    WriteSnapshot([this](SnapshotWriter& writer) {
        for (const auto& row : position_.cells) writer.WriteCards(row);
        writer.WriteCards(position_.extraRow);
        writer.WriteCardList(position_.waste);
        writer.WriteCard(position_.wasteTop);
        writer.WriteCardList(position_.removed);
        WriteScoreAndClock(writer);
    });
}

void PyramidGame::Undo() {
    constexpr int kPackSize = 52;
    Position restored;
    SavedScore saved;
    const bool ok = RestoreSnapshot([&](SnapshotReader& reader) {
        for (auto& row : restored.cells) reader.ReadCards(row);
        reader.ReadCards(restored.extraRow);
        reader.ReadCardList(restored.waste, kPackSize);
        restored.wasteTop = reader.ReadCard();
        reader.ReadCardList(restored.removed, kPackSize);
        saved = ReadScoreAndClock(reader);
    }, [&](std::vector<PileView>& piles) { DescribePosition(restored, piles); });
    if (!ok) return;
    position_ = std::move(restored);
    selection_.reset();
    RestoreScoreAndClock(saved);
    FinishUndo();
}

// ---- drawing and the dump ----

void PyramidGame::DrawCardAt(const Spot& spot, Card card) {
    const Point at = PlaceOf(spot);
    if (selection_ == spot) {
        canvas.DrawDarkCard(at, card);
    } else {
        canvas.DrawCard(at, card);
    }
}

void PyramidGame::DrawStock() { quillon::DrawStock(canvas, kStockPlace, shoe, recyclesLeft_ > 0); }

void PyramidGame::DrawWaste() {
    if (position_.wasteTop.IsNone()) {
        canvas.DrawPlaceholder(kWasteTopPlace);
    } else {
        DrawCardAt({Place::WasteTop}, position_.wasteTop);
    }
    const auto& waste = position_.waste;
    const int last = static_cast<int>(waste.size()) - 1;
    for (int i = 0; i < last; ++i) canvas.DrawCard(WastePileCardPlace(i), waste[static_cast<std::size_t>(i)]);
    if (last >= 0) DrawCardAt({Place::WastePile}, waste.back());
}

void PyramidGame::DrawLayout() {
    for (int row = 0; row < rules_.rows; ++row) {
        for (int column = 0; column <= row; ++column) {
            const Card card = position_.cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            if (!card.IsNone()) DrawCardAt({Place::Pyramid, row, column}, card);
        }
    }
    if (!rules_.extraRow) return;
    for (int column = 0; column < rules_.rows; ++column) {
        const Card card = position_.extraRow[static_cast<std::size_t>(column)];
        if (!card.IsNone()) DrawCardAt({Place::ExtraRow, 0, column}, card);
    }
}

void PyramidGame::Redraw(bool present) {
    canvas.DrawTableBackground();
    DrawStock();
    DrawWaste();
    DrawLayout();
    FinishRedraw(*this, canvas, present);
}

void PyramidGame::DescribePiles(std::vector<PileView>& piles) const { DescribePosition(position_, piles); }

void PyramidGame::DescribePosition(const Position& position, std::vector<PileView>& piles) const {
    auto pile = [&](std::string name, std::span<const Card> cards, std::optional<Spot> spot) {
        PileView view = FaceUpPile(std::move(name), cards);
        if (spot && selection_ == spot && !view.cards.empty()) view.cards.back().selected = true;
        piles.push_back(std::move(view));
    };
    pile("waste", position.waste, Spot{Place::WastePile});
    pile("wastetop", std::span(&position.wasteTop, 1), Spot{Place::WasteTop});
    for (int row = 0; row < rules_.rows; ++row) {
        for (int column = 0; column <= row; ++column) {
            const Card& cell = position.cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            pile("pyramid" + std::to_string(row) + "." + std::to_string(column), std::span(&cell, 1),
                 Spot{Place::Pyramid, row, column});
        }
    }
    if (rules_.extraRow) {
        for (int column = 0; column < rules_.rows; ++column) {
            pile("extra" + std::to_string(column), std::span(&position.extraRow[static_cast<std::size_t>(column)], 1),
                 Spot{Place::ExtraRow, 0, column});
        }
    }
    pile("removed", position.removed, std::nullopt);
}

void PyramidGame::Arrange(const Position& position, const std::vector<Card>& stock, int recyclesLeft) {
    position_ = position;
    selection_.reset();
    recyclesLeft_ = recyclesLeft;
    while (shoe.Left() > 0) shoe.Draw();
    for (const Card card : stock) shoe.PutBack(card);
    std::vector<PileView> piles;
    DescribePiles(piles);
    const std::vector<Card> missing = MissingFromPack(piles, stock);
    position_.removed.insert(position_.removed.end(), missing.begin(), missing.end());
    Redraw(false);
}

}  // namespace quillon
