#include "games/golf.h"

#include <algorithm>
#include <cstdlib>

#include "engine/fan.h"
#include "games/rules.h"
#include "games/table_parts.h"

namespace quillon {
namespace {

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
    if (top.IsNone()) return true;
    const int m = GolfRank(moving.rank);
    const int t = GolfRank(top.rank);
    if (t == kGolfKing) return wrapAround && (m == kGolfAce || m == kGolfKing - 1);
    if (wrapAround && t == kGolfAce && m == kGolfKing) return true;
    return std::abs(m - t) == 1;
}

GolfGame::GolfGame(CardCanvas& canvas, GameServices& services, platform::Store& store)
    : SolitaireGame(canvas, services, kGameId), options_(store, kGolfTable), rules_(ReadDealRules()) {}

int GolfGame::Option(GolfOption option) const { return options_.Value(option); }

std::vector<std::string> GolfGame::RulesLines() const { return options_.RulesLines(); }

int GolfGame::ProcessInput() {
    if (options_.RunCommand(*this)) return 1;
    return SolitaireGame::ProcessInput();
}

GolfGame::DealRules GolfGame::ReadDealRules() const {
    const bool sevenByFive = Option(kGolfSevenByFive) != 0;
    return {sevenByFive ? 7 : 6, sevenByFive ? 5 : 6, Option(kGolfWrapAround) != 0, Option(kGolfFlipFirst) != 0};
}

// The factor follows the layout on the table, not a setting saved for the
// next deal.
double GolfGame::GetRuleFactor() const { return rules_.columns == kMaxColumns ? 0.95 : 1.0; }

// ---- places ----

Point GolfGame::ColumnCardPlace(int column, int index) const {
    const int count = static_cast<int>(position_.columns[static_cast<std::size_t>(column)].size());
    return FanPosition(ColumnPlace(column), kFan, std::max(count, index + 1), index);
}

Point GolfGame::FoundationCardPlace(int index) const {
    const int count = static_cast<int>(position_.foundation.size());
    return FanPosition(kFoundationPlace, kFoundationFan, std::max(count, index + 1), index);
}

Rect GolfGame::StockRect() const { return quillon::StockRect(kStockPlace, shoe); }

Card GolfGame::FoundationTop() const { return position_.foundation.empty() ? Card{} : position_.foundation.back(); }

bool GolfGame::ColumnsCleared() const {
    return std::all_of(position_.columns.begin(), position_.columns.end(),
                       [](const std::vector<Card>& column) { return column.empty(); });
}

// ---- new deal ----

void GolfGame::NewGame(int) {
    ResetForNewDeal();
    SetLayout(kFan, kFoundationFan, {{150, 550}, {50, 500, 350, 600}});
    rules_ = ReadDealRules();
    position_ = {};
    held_.reset();
    shoe.SetPacks(1);
    shoe.IncludeAll();
    shoe.Shuffle();
    Redraw(true);
    for (int row = 0; row < rules_.cardsPerColumn; ++row) {
        for (int column = 0; column < rules_.columns; ++column) {
            const Card card = shoe.Draw();
            AnimateCard(kStockPlace, ColumnCardPlace(column, row), card, true, true);
            position_.columns[static_cast<std::size_t>(column)].push_back(card);
            services.PlaySfx("deal.wav");
        }
    }
    // The first turn belongs to the deal: it takes no snapshot.
    if (rules_.flipFirst) TurnStockCard();
    StartClock(0);
    // The stock was drawn full before the deal: show what is left of it.
    Redraw(false);
    canvas.Present();
}

// ---- moves ----

void GolfGame::OnMouseDown(int x, int y) {
    if (!AcceptsInput()) return;
    if (StockRect().Contains(x, y)) {
        if (shoe.Left() > 0) {
            SaveUndo();
            TurnStockCard();
        } else {
            services.PlaySfx("flip.wav");
        }
        CheckGameOver();
        return;
    }
    // A press plays the exposed card to the foundation exactly as a
    // double-click does, when the rule lets it go there; nothing is dragged.
    SolitaireGame::OnDoubleClick(x, y);
}

void GolfGame::TurnStockCard() {
    const Card card = shoe.Draw();
    if (card.IsNone()) return;
    position_.foundation.push_back(card);
    Redraw(false);
    canvas.Present();
    services.PlaySfx("flip.wav");
}

bool GolfGame::CanDrop(const CardGroup& group, const DropZone& zone) {
    if (group.count != 1 || zone.kind != kFoundationZone) return false;
    const Point next = FoundationCardPlace(static_cast<int>(position_.foundation.size()));
    return Point{zone.x, zone.y} == next && GolfPlays(group.cards[0], FoundationTop(), rules_.wrapAround);
}

void GolfGame::PickUp(const CardGroup& group) {
    if (!AcceptsInput() || held_ || group.count != 1) return;
    for (int column = 0; column < rules_.columns; ++column) {
        std::vector<Card>& cards = position_.columns[static_cast<std::size_t>(column)];
        if (cards.empty() || cards.back() != group.cards[0]) continue;
        SaveUndo();
        held_ = Held{cards.back(), column};
        cards.pop_back();
        Redraw(false);
        return;
    }
}

void GolfGame::ReturnCards() {
    if (!held_) return;
    DropNewestSnapshot();
    position_.columns[static_cast<std::size_t>(held_->column)].push_back(held_->card);
    held_.reset();
    Redraw(false);
}

void GolfGame::DropCards(const CardGroup& group, const DropZone&) {
    if (!held_ || group.count != 1 || group.cards[0] != held_->card) return;
    const Card top = FoundationTop();
    const Card card = held_->card;
    const bool ontoKing = !top.IsNone() && GolfRank(top.rank) == kGolfKing;
    const bool kingOntoAce = !top.IsNone() && GolfRank(top.rank) == kGolfAce && GolfRank(card.rank) == kGolfKing;
    score += ontoKing || kingOntoAce ? kKingMovePoints : kMovePoints;
    position_.foundation.push_back(card);
    held_.reset();
    Redraw(false);
    canvas.Present();
    services.PlaySfx("foundation.wav");
}

// ---- end of the deal ----

bool GolfGame::IsWon() const { return finished && ColumnsCleared(); }

// Cleared columns are the goal: the deal ends won even with cards left in
// the stock, which could only be turned for nothing. A blocked deal ends by
// itself only with automatic game over, else it waits for the player to give
// up. While the columns are being dealt (before the clock starts) they are
// empty too.
void GolfGame::CheckGameOver() {
    finished = IsClockStarted() && (gaveUp || ColumnsCleared() || (services.AutoGameOver() && !HasMoveLeft()));
    RegisterHotspots();
}

bool GolfGame::HasMoveLeft() const {
    if (held_ || shoe.Left() > 0) return true;
    const Card top = FoundationTop();
    return std::any_of(position_.columns.begin(), position_.columns.end(), [&](const std::vector<Card>& column) {
        return !column.empty() && GolfPlays(column.back(), top, rules_.wrapAround);
    });
}

void GolfGame::RegisterHotspots() {
    ClearCardGroups();
    ClearDropZones();
    for (int column = 0; column < rules_.columns; ++column) {
        const std::vector<Card>& cards = position_.columns[static_cast<std::size_t>(column)];
        if (cards.empty()) continue;
        const Point at = ColumnCardPlace(column, static_cast<int>(cards.size()) - 1);
        AddCardGroup(at.x, at.y, std::span(&cards.back(), 1));
    }
    const Point next = FoundationCardPlace(static_cast<int>(position_.foundation.size()));
    AddDropZone(next.x, next.y, CardRect(next), kFoundationZone);
}

// ---- undo ----

void GolfGame::SaveUndo() {
    WriteSnapshot([this](SnapshotWriter& writer) {
        writer.WriteCardList(position_.foundation);
        for (const std::vector<Card>& column : position_.columns) writer.WriteCardList(column);
        WriteScoreAndClock(writer);
    });
}

void GolfGame::Undo() {
    constexpr int kPackSize = 52;
    constexpr int kColumnCapacity = 6;
    Position restored;
    SavedScore saved;
    const bool ok = RestoreSnapshot([&](SnapshotReader& reader) {
        reader.ReadCardList(restored.foundation, kPackSize);
        for (std::vector<Card>& column : restored.columns) reader.ReadCardList(column, kColumnCapacity);
        saved = ReadScoreAndClock(reader);
    }, [&](std::vector<PileView>& piles) { DescribePosition(restored, piles); });
    if (!ok) return;
    position_ = std::move(restored);
    held_.reset();
    RestoreScoreAndClock(saved);
    FinishUndo();
}

// ---- drawing and the dump ----

void GolfGame::DrawColumn(int column) {
    const std::vector<Card>& cards = position_.columns[static_cast<std::size_t>(column)];
    for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
        canvas.DrawCard(ColumnCardPlace(column, i), cards[static_cast<std::size_t>(i)]);
    }
}

void GolfGame::DrawFoundation() {
    const std::vector<Card>& cards = position_.foundation;
    if (cards.empty()) canvas.DrawPlaceholder(kFoundationPlace);
    for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
        canvas.DrawCard(FoundationCardPlace(i), cards[static_cast<std::size_t>(i)]);
    }
}

void GolfGame::Redraw(bool present) {
    canvas.DrawTableBackground();
    quillon::DrawStock(canvas, kStockPlace, shoe, false);
    DrawFoundation();
    for (int column = 0; column < rules_.columns; ++column) DrawColumn(column);
    FinishRedraw(*this, canvas, present);
}

void GolfGame::DescribePiles(std::vector<PileView>& piles) const {
    DescribePosition(position_, piles);
    if (held_) piles.push_back(FaceUpPile("held", std::span(&held_->card, 1)));
}

void GolfGame::DescribePosition(const Position& position, std::vector<PileView>& piles) const {
    piles.push_back(FaceUpPile("foundation", position.foundation));
    for (int column = 0; column < rules_.columns; ++column) {
        piles.push_back(FaceUpPile("tableau" + std::to_string(column), position.columns[static_cast<std::size_t>(column)]));
    }
}

void GolfGame::Arrange(const Position& position, const std::vector<Card>& stock) {
    position_ = position;
    held_.reset();
    while (shoe.Left() > 0) shoe.Draw();
    for (const Card card : stock) shoe.PutBack(card);
    std::vector<PileView> piles;
    DescribePiles(piles);
    const std::vector<Card> rest = MissingFromPack(piles, stock);
    if (position_.foundation.empty()) {
        for (const Card card : rest) shoe.PutBack(card);
    } else {
        position_.foundation.insert(position_.foundation.begin(), rest.begin(), rest.end());
    }
    Redraw(false);
}

}  // namespace quillon
