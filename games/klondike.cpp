#include "games/klondike.h"

#include <algorithm>
#include <limits>

#include "engine/card_images.h"
#include "engine/fan.h"
#include "games/rules.h"
#include "games/table_parts.h"

namespace quillon {
namespace {

constexpr RuleOption kKlondikeOptions[kKlondikeOptionCount] = {
    {"MovePartial", 0, 0, 1, OptionControl::CheckBox, "Can move &partial rows.", "Can move partial rows", {30, 60}},
    {"AutoFlip", 0, 0, 1, OptionControl::CheckBox, "F&lip face down cards when available.",
     "Flip face down cards when available", {30, 90}},
    {"FilledIn", 0, 0, 1, OptionControl::CheckBox, "&Foundation already filled in.", "Foundation already filled in",
     {30, 120}},
    {"TableauStart", 1, 0, 1, OptionControl::CheckBox, "&Only King may fill in blank tableau.",
     "Only King may fill in blank tableau", {30, 150}},
    {"CardsDealt", 3, 1, 3, OptionControl::NumberField, "&Cards Dealt:", "Cards Dealt", {133, 175, 20}},
    {"Recycles", 3, 0, kInfiniteRecycles, OptionControl::Recycles, "Recycles", "Number of recycles",
     {30, 210, 340, 80}},
    {"StartCard", kRankAce, kStartCardFromDeck, kRankAce, OptionControl::StartCard, "Starting card", "Starting Card",
     {160, 305, 190, 20}},
    {"DontShowAgain", 0, 0, 1, OptionControl::DontShowAgain, "&Don't show Klondike Settings at start again", "",
     {30, 350}},
};

constexpr RuleOptionTable kKlondikeTable{"Klondike", "Klondike", {95, 440}, {185, 250}, kKlondikeOptions};

// MovePartial, AutoFlip, FilledIn, TableauStart, CardsDealt, Recycles, StartCard, DontShowAgain
constexpr std::array<int, kKlondikeOptionCount> kKlondikeDefaults = {0, 0, 0, 1, 3, 3, kRankAce, 0};
constexpr std::array<int, kKlondikeOptionCount> kVariantValues = {1, 0, 0, 1, 3, 2, kRankAce, 0};

constexpr KlondikeVariant kVariants[] = {
    {31, "Klondike", true, false, false, false, TableauRule::OtherColour, RunRule::AnyFaceUp, true, false,
     kKlondikeDefaults},
    {2, "Aces Up", false, true, false, false, TableauRule::OtherColour, RunRule::AlternatingColour, false, true,
     kVariantValues},
    {58, "Thumb and Pouch", false, false, false, true, TableauRule::OtherSuit, RunRule::AnyFaceUp, true, false,
     kVariantValues},
    {59, "Whitehead", false, false, true, true, TableauRule::SameColour, RunRule::OneSuit, false, true,
     kVariantValues},
};

constexpr int kFoundationPoints = 10;
constexpr int kMovePoints = 5;
constexpr int kRecyclePenalty = 5;

std::span<const Card> Tail(const std::vector<Card>& cards, int from) {
    return std::span(cards).subspan(static_cast<std::size_t>(from));
}

}  // namespace

// The option values one rule test or analysis uses, read once for it.
struct KlondikeGame::Rules {
    int cardsDealt;
    int recycles;
    bool tableauStart;
    bool movePartial;
};

const RuleOptionTable& KlondikeRuleOptions() { return kKlondikeTable; }

const KlondikeVariant* FindKlondikeVariant(int gameId) {
    return FindVariant(std::span<const KlondikeVariant>(kVariants), gameId);
}

KlondikeGame::KlondikeGame(CardCanvas& canvas, GameServices& services, const KlondikeVariant& variant,
                           platform::Store& store)
    : SolitaireGame(canvas, services, variant.gameId),
      variant_(variant),
      options_(store, kKlondikeTable, variant.readsOptions ? std::span<const int>() : std::span(variant.fixed)) {}

int KlondikeGame::Option(KlondikeOption option) const { return options_.Value(option); }

std::vector<std::string> KlondikeGame::RulesLines() const { return options_.RulesLines(); }

int KlondikeGame::ProcessInput() {
    if (options_.RunCommand(*this)) return 1;
    return SolitaireGame::ProcessInput();
}

KlondikeGame::Rules KlondikeGame::CurrentRules() const {
    return {Option(kCardsDealt), Option(kRecycles), Option(kTableauStart) != 0, Option(kMovePartial) != 0};
}

double KlondikeGame::GetRuleFactor() const {
    return RuleFactor({Option(kMovePartial) != 0, Option(kTableauStart) != 0, Option(kFilledIn) != 0,
                       Option(kCardsDealt)});
}

// ---- rule tests ----

bool KlondikeGame::Builds(Card moving, Card target) const {
    if (moving.rank == startRank_) return false;
    switch (variant_.building) {
        case TableauRule::OtherColour: return OneLowerOtherColour(moving, target);
        case TableauRule::OtherSuit: return OneLowerOtherSuit(moving, target);
        case TableauRule::SameColour: return OneLowerSameColour(moving, target);
    }
    return false;
}

bool KlondikeGame::EmptyColumnTakes(const Rules& rules, Card card) const {
    if (!IsSuitCard(card)) return false;
    if (variant_.emptyColumnTakesAny || !rules.tableauStart) return true;
    return card.rank == PreviousRank(startRank_);
}

bool KlondikeGame::IsValidRun(std::span<const Card> run) const {
    for (std::size_t i = 1; i < run.size(); ++i) {
        const Card below = run[i - 1];
        const Card above = run[i];
        const bool fits = variant_.runs == RunRule::AlternatingColour ? OneLowerOtherColour(above, below)
                          : variant_.runs == RunRule::OneSuit       ? OneLowerSameSuit(above, below)
                                                                    : true;
        if (!fits) return false;
    }
    return true;
}

bool KlondikeGame::FitsAnyFoundation(Card card) const {
    return std::any_of(position_.foundations.begin(), position_.foundations.end(),
                       [&](Card top) { return FitsFoundation(card, top, startRank_); });
}

bool KlondikeGame::CanDrop(const CardGroup& group, const DropZone& zone) {
    if (group.count < 1) return false;
    const Card first = group.cards[0];
    if (zone.kind == kFoundationZone) {
        const int f = FoundationAt(zone);
        return f >= 0 && group.count == 1 && FitsFoundation(first, position_.foundations[static_cast<std::size_t>(f)], startRank_);
    }
    const int c = ColumnAt(zone);
    if (c < 0) return false;
    const Rules rules = CurrentRules();
    const Column& column = position_.columns[static_cast<std::size_t>(c)];
    if (column.cards.empty()) return EmptyColumnTakes(rules, first);
    return column.HasFaceUp() && Builds(first, column.cards.back());
}

// ---- places ----

Point KlondikeGame::ColumnCardPlace(int column, int index) const {
    const int count = static_cast<int>(position_.columns[static_cast<std::size_t>(column)].cards.size());
    return FanPosition(ColumnPlace(column), kFan, std::max(count, index + 1), index);
}

Point KlondikeGame::NextCardPlace(int column) const {
    const int count = static_cast<int>(position_.columns[static_cast<std::size_t>(column)].cards.size());
    return FanPosition(ColumnPlace(column), kFan, count + 1, count);
}

Point KlondikeGame::WasteCardPlace(int index) const {
    const int count = static_cast<int>(position_.waste.size());
    if (Option(kCardsDealt) == 1) {
        const int lift = StackLayers(count) - 1;
        return {kWastePlace.x - 2 * std::max(lift, 0), kWastePlace.y - std::max(lift, 0)};
    }
    const int fanned = std::min(position_.lastTurn, count);
    const int inFan = index - (count - fanned);
    if (inFan <= 0) return kWastePlace;
    return {kWastePlace.x + kWasteFan.x * inFan, kWastePlace.y};
}

Rect KlondikeGame::StockRect() const { return quillon::StockRect(kStockPlace, shoe); }

int KlondikeGame::FoundationAt(const DropZone& zone) const {
    for (int f = 0; f < kFoundations; ++f) {
        if (FoundationPlace(f) == Point{zone.x, zone.y}) return f;
    }
    return -1;
}

int KlondikeGame::ColumnAt(const DropZone& zone) const {
    for (int c = 0; c < kColumns; ++c) {
        if (NextCardPlace(c) == Point{zone.x, zone.y}) return c;
    }
    return -1;
}

// ---- new deal ----

void KlondikeGame::NewGame(int) {
    ResetForNewDeal();
    SetLayout(kFan, kWasteFan, {{150, 550}, {50, 500, 350, 600}});
    startRank_ = Option(kStartCard);
    position_ = {};
    held_.clear();
    heldFrom_ = kNothingHeld;
    recyclesUsed_ = 0;
    SetUpShoe();
    Redraw(true);
    if (variant_.dealsStockToColumns) {
        DealAcesUp();
    } else {
        DealTableau();
    }
    StartClock(0);
    CheckGameOver();
}

void KlondikeGame::SetUpShoe() {
    shoe.SetPacks(1);
    shoe.IncludeAll();
    shoe.Shuffle();
    if (startRank_ == kStartCardFromDeck) {
        const Card first = shoe.Draw();
        position_.foundations[0] = first;
        startRank_ = first.rank;
    }
    if (Option(kFilledIn) == 0) return;
    // Excluding the start cards reshuffles the shoe without them, so a start
    // card drawn above is not dealt a second time.
    for (int suit = 0; suit < kFoundations; ++suit) {
        position_.foundations[static_cast<std::size_t>(suit)] = Card{suit, startRank_};
        shoe.ExcludeCard(suit, startRank_);
    }
}

void KlondikeGame::DealCard(int column, bool faceUp, std::string_view sound) {
    const Card card = shoe.Draw();
    if (card.IsNone()) return;
    Column& target = position_.columns[static_cast<std::size_t>(column)];
    target.cards.push_back(card);
    if (!faceUp) ++target.faceDown;
    const Point to = ColumnCardPlace(column, static_cast<int>(target.cards.size()) - 1);
    AnimateCard(kStockPlace, to, card, true, true, faceUp ? -1 : canvas.ChosenBack());
    services.PlaySfx(sound);
}

void KlondikeGame::DealTableau() {
    for (int row = 0; row < kColumns; ++row) {
        DealCard(row, true, "deal.wav");
        for (int c = row + 1; c < kColumns; ++c) DealCard(c, variant_.dealsFaceUp, "deal.wav");
    }
}

void KlondikeGame::DealAcesUp() {
    for (int pass = 0; pass < 3; ++pass) {
        for (int c = 0; c < kColumns; ++c) DealCard(c, pass == 2, "flip.wav");
    }
}

// ---- moves ----

void KlondikeGame::OnMouseDown(int x, int y) {
    if (!AcceptsInput()) return;
    const Rules rules = CurrentRules();
    if (StockRect().Contains(x, y)) {
        if (variant_.dealsStockToColumns) {
            DealRowFromStock();
        } else if (shoe.Left() > 0) {
            TurnStock(rules);
        } else if (recyclesUsed_ < rules.recycles && !position_.waste.empty()) {
            SaveUndo();
            Recycle();
        }
        CheckGameOver();
        return;
    }
    for (int c = 0; c < kColumns; ++c) {
        const Column& column = position_.columns[static_cast<std::size_t>(c)];
        if (!column.AllFaceDown()) continue;
        const Point top = ColumnCardPlace(c, static_cast<int>(column.cards.size()) - 1);
        if (!CardRect(top).Contains(x, y)) continue;
        SaveUndo();
        FlipExposedCard(c);
        return;
    }
    SolitaireGame::OnMouseDown(x, y);
    CheckGameOver();
}

void KlondikeGame::DealRowFromStock() {
    if (shoe.Left() == 0) return;
    SaveUndo();
    for (int c = 0; c < kColumns && shoe.Left() > 0; ++c) {
        Column& column = position_.columns[static_cast<std::size_t>(c)];
        column.cards.push_back(shoe.Draw());
    }
    services.PlaySfx("deal.wav");
    Redraw(false);
}

void KlondikeGame::TurnStock(const Rules& rules) {
    SaveUndo();
    position_.lastTurn = 0;
    for (int i = 0; i < rules.cardsDealt && shoe.Left() > 0; ++i) {
        position_.waste.push_back(shoe.Draw());
        ++position_.lastTurn;
    }
    Redraw(false);
    services.PlaySfx("flip.wav");
}

void KlondikeGame::Recycle() {
    score -= kRecyclePenalty;
    // The card on top of the waste is drawn first in the next pass.
    for (auto card = position_.waste.rbegin(); card != position_.waste.rend(); ++card) shoe.PutBack(*card);
    position_.waste.clear();
    position_.lastTurn = 0;
    ++recyclesUsed_;
    Redraw(false);
    services.PlaySfx("shuffle.wav");
}

bool KlondikeGame::FlipExposedCard(int column) {
    Column& target = position_.columns[static_cast<std::size_t>(column)];
    if (!target.AllFaceDown()) return false;
    score += kMovePoints;
    --target.faceDown;
    Redraw(false);
    return true;
}

void KlondikeGame::AfterMove() {
    if (Option(kAutoFlip) == 0 || !AcceptsInput()) return;
    // The flip belongs to the move that exposed the card: it takes no
    // snapshot of its own, so one Undo takes back both.
    bool flipped = false;
    for (int c = 0; c < kColumns; ++c) flipped = FlipExposedCard(c) || flipped;
    if (flipped) canvas.Present();
}

void KlondikeGame::PickUp(const CardGroup& group) {
    if (!AcceptsInput() || group.count < 1 || heldFrom_ != kNothingHeld) return;
    const Card first = group.cards[0];
    auto& waste = position_.waste;
    if (!waste.empty() && waste.back() == first && group.count == 1 &&
        WasteCardPlace(static_cast<int>(waste.size()) - 1) == Point{group.x, group.y}) {
        SaveUndo();
        held_.assign(1, first);
        heldFrom_ = kHeldFromWaste;
        waste.pop_back();
        position_.lastTurn = std::max(position_.lastTurn - 1, 0);
        Redraw(false);
        return;
    }
    for (int c = 0; c < kColumns; ++c) {
        Column& column = position_.columns[static_cast<std::size_t>(c)];
        const int depth = static_cast<int>(column.cards.size()) - group.count;
        if (depth < column.faceDown || column.cards[static_cast<std::size_t>(depth)] != first ||
            ColumnCardPlace(c, depth) != Point{group.x, group.y}) {
            continue;
        }
        SaveUndo();
        held_.assign(column.cards.begin() + depth, column.cards.end());
        column.cards.resize(static_cast<std::size_t>(depth));
        heldFrom_ = c;
        Redraw(false);
        return;
    }
}

void KlondikeGame::ReturnCards() {
    if (heldFrom_ == kNothingHeld) return;
    DropNewestSnapshot();
    if (heldFrom_ == kHeldFromWaste) {
        position_.waste.insert(position_.waste.end(), held_.begin(), held_.end());
        position_.lastTurn = std::min(position_.lastTurn + 1, static_cast<int>(position_.waste.size()));
    } else {
        auto& cards = position_.columns[static_cast<std::size_t>(heldFrom_)].cards;
        cards.insert(cards.end(), held_.begin(), held_.end());
    }
    held_.clear();
    heldFrom_ = kNothingHeld;
    Redraw(false);
}

void KlondikeGame::DropCards(const CardGroup& group, const DropZone& zone) {
    if (held_.empty() || group.count < 1 || group.cards[0] != held_.front()) return;
    const int f = zone.kind == kFoundationZone ? FoundationAt(zone) : -1;
    if (f >= 0 && held_.size() == 1) {
        score += heldFrom_ == kHeldFromWaste ? kFoundationPoints : kMovePoints;
        position_.foundations[static_cast<std::size_t>(f)] = held_.front();
        services.PlaySfx("foundation.wav");
    } else {
        const int c = ColumnAt(zone);
        if (c < 0) return;
        if (heldFrom_ == kHeldFromWaste) score += kMovePoints * static_cast<int>(held_.size());
        auto& cards = position_.columns[static_cast<std::size_t>(c)].cards;
        cards.insert(cards.end(), held_.begin(), held_.end());
        services.PlaySfx("tableau.wav");
    }
    held_.clear();
    heldFrom_ = kNothingHeld;
    Redraw(false);
}

// ---- end of the deal ----

bool KlondikeGame::IsWon() const {
    return finished && shoe.Left() == 0 && position_.waste.empty() && held_.empty() &&
           std::all_of(position_.columns.begin(), position_.columns.end(),
                       [](const Column& column) { return column.cards.empty(); });
}

void KlondikeGame::CheckGameOver() {
    const bool over = gaveUp || !HasMoveLeft();
    finished = over;
    // Without automatic game over a blocked deal goes on until the player
    // gives up; only a won deal ends by itself.
    if (over && !services.AutoGameOver() && !gaveUp) finished = IsWon();
    RegisterHotspots();
}

bool KlondikeGame::HasMoveLeft() const {
    if (IsDragging() || heldFrom_ != kNothingHeld) return true;
    const auto& columns = position_.columns;
    if (std::any_of(columns.begin(), columns.end(), [](const Column& c) { return c.AllFaceDown(); })) return true;
    if (recyclesUsed_ == 0 && shoe.Left() > 0) return true;
    const Rules rules = CurrentRules();
    const std::vector<Card> candidates = StockCandidates(rules);
    if (CandidateMoveExists(rules, candidates)) return true;
    if (variant_.searchesColumnMoves &&
        (ColumnMoveExists(rules, candidates) || FoundationMoveExists(rules, candidates))) {
        return true;
    }
    return variant_.simulatesRuns && (EmptyColumnFreesCard(rules) || SimulatedRunsFree());
}

// A run that may go into an empty column and leaves a card behind it.
bool KlondikeGame::EmptyColumnFreesCard(const Rules& rules) const {
    const auto& columns = position_.columns;
    if (std::none_of(columns.begin(), columns.end(), [](const Column& c) { return c.cards.empty(); })) return false;
    for (const Column& column : columns) {
        for (int depth = static_cast<int>(column.cards.size()) - 1;
             depth > 0 && depth >= column.faceDown && IsValidRun(Tail(column.cards, depth)); --depth) {
            if (EmptyColumnTakes(rules, column.cards[static_cast<std::size_t>(depth)])) return true;
        }
    }
    return false;
}

std::vector<Card> KlondikeGame::StockCandidates(const Rules& rules) const {
    std::vector<Card> candidates;
    if (variant_.dealsStockToColumns) return candidates;
    const auto& waste = position_.waste;
    if (!waste.empty()) candidates.push_back(waste.back());
    const int step = std::max(rules.cardsDealt, 1);
    for (int i = step - 1; i < shoe.Left(); i += step) candidates.push_back(shoe.Peek(i));
    if (shoe.Left() > 0) candidates.push_back(shoe.Peek(shoe.Left() - 1));
    if (recyclesUsed_ < rules.recycles) {
        // After a turn back, the passes count on from the bottom of the waste
        // into the cards still in the shoe.
        const int wasteCount = static_cast<int>(waste.size());
        for (int i = step - 1; i < wasteCount + shoe.Left(); i += step) {
            candidates.push_back(i < wasteCount ? waste[static_cast<std::size_t>(i)] : shoe.Peek(i - wasteCount));
        }
    }
    return candidates;
}

bool KlondikeGame::CandidateMoveExists(const Rules& rules, const std::vector<Card>& candidates) const {
    for (const Card candidate : candidates) {
        if (FitsAnyFoundation(candidate)) return true;
        for (const Column& column : position_.columns) {
            if (column.cards.empty() ? EmptyColumnTakes(rules, candidate)
                                     : column.HasFaceUp() && Builds(candidate, column.cards.back())) {
                return true;
            }
        }
    }
    return false;
}

bool KlondikeGame::ColumnMoveExists(const Rules& rules, const std::vector<Card>& candidates) const {
    const int kingRank = PreviousRank(startRank_);
    const bool emptyTakesAny = variant_.emptyColumnTakesAny || !rules.tableauStart;
    const auto& columns = position_.columns;
    auto lowestFaceUp = [](const Column& c) { return c.cards[static_cast<std::size_t>(c.faceDown)]; };
    auto kingCouldUseSpace = [&](int except) {
        if (std::any_of(candidates.begin(), candidates.end(), [&](Card c) { return c.rank == kingRank; })) return true;
        for (int u = 0; u < kColumns; ++u) {
            const Column& other = columns[static_cast<std::size_t>(u)];
            if (u != except && other.faceDown > 0 && other.HasFaceUp() && lowestFaceUp(other).rank == kingRank) return true;
        }
        return false;
    };
    for (int s = 0; s < kColumns; ++s) {
        const Column& source = columns[static_cast<std::size_t>(s)];
        if (!source.HasFaceUp()) continue;
        const Card lowest = lowestFaceUp(source);
        for (int t = 0; t < kColumns; ++t) {
            const Column& target = columns[static_cast<std::size_t>(t)];
            if (t == s) continue;
            if (target.HasFaceUp() && Builds(lowest, target.cards.back())) {
                if (source.faceDown > 0 || emptyTakesAny || kingCouldUseSpace(t)) return true;
            } else if (target.cards.empty() && source.faceDown > 0) {
                if (emptyTakesAny || lowest.rank == kingRank) return true;
            }
        }
    }
    return false;
}

bool KlondikeGame::FoundationMoveExists(const Rules& rules, const std::vector<Card>& candidates) const {
    std::vector<Card> cards = candidates;
    const auto& columns = position_.columns;
    for (const Column& column : columns) {
        if (column.HasFaceUp()) cards.push_back(column.cards.back());
    }
    if (rules.movePartial) {
        // A card under a run that can move away becomes free too.
        for (const Column& column : columns) {
            for (int i = column.faceDown + 1; i < static_cast<int>(column.cards.size()); ++i) {
                const Card moving = column.cards[static_cast<std::size_t>(i)];
                const bool movable = std::any_of(columns.begin(), columns.end(), [&](const Column& other) {
                    return &other != &column && other.HasFaceUp() && Builds(moving, other.cards.back());
                });
                if (movable) cards.push_back(column.cards[static_cast<std::size_t>(i - 1)]);
            }
        }
    }
    return std::any_of(cards.begin(), cards.end(),
                       [&](Card card) { return card.rank == startRank_ || FitsAnyFoundation(card); });
}

bool KlondikeGame::SimulatedRunsFree() const {
    for (int c = 0; c < kColumns; ++c) {
        if (!position_.columns[static_cast<std::size_t>(c)].cards.empty() && SimulationFreesFrom(c)) {
            return true;
        }
    }
    return false;
}

// Plays runs between copies of the face-up parts of the columns, `fixedColumn`
// moving nothing, and reports whether that reaches a foundation move or
// empties a column that hides face-down cards. The sweeps stop when a
// position repeats (a run can travel back and forth between two columns
// whose tops both take it) or after kMaxSimulationSweeps.
bool KlondikeGame::SimulationFreesFrom(int fixedColumn) const {
    using Piles = std::array<std::vector<Card>, kColumns>;
    Piles piles;
    for (int c = 0; c < kColumns; ++c) {
        const Column& column = position_.columns[static_cast<std::size_t>(c)];
        piles[static_cast<std::size_t>(c)].assign(column.cards.begin() + column.faceDown, column.cards.end());
    }
    std::vector<Piles> seen;
    bool moved = true;
    for (int sweep = 0; moved && sweep < kMaxSimulationSweeps; ++sweep) {
        for (const auto& pile : piles) {
            if (!pile.empty() && FitsAnyFoundation(pile.back())) return true;
        }
        if (std::find(seen.begin(), seen.end(), piles) != seen.end()) return false;
        seen.push_back(piles);
        moved = false;
        for (int i = 0; i < kColumns; ++i) {
            auto& from = piles[static_cast<std::size_t>(i)];
            if (i == fixedColumn || from.empty()) continue;
            std::size_t runStart = from.size() - 1;
            while (runStart > 0 && IsValidRun(std::span(from).subspan(runStart - 1))) --runStart;
            const Card lowest = from[runStart];
            for (int j = 0; j < kColumns; ++j) {
                auto& to = piles[static_cast<std::size_t>(j)];
                if (j == i || to.empty() || !Builds(lowest, to.back())) continue;
                to.insert(to.end(), from.begin() + static_cast<std::ptrdiff_t>(runStart), from.end());
                from.resize(runStart);
                moved = true;
                if (from.empty() && position_.columns[static_cast<std::size_t>(i)].faceDown > 0) return true;
                break;
            }
        }
    }
    return false;
}

// ---- hotspots ----

void KlondikeGame::RegisterHotspots() {
    ClearCardGroups();
    ClearDropZones();
    const Rules rules = CurrentRules();
    const auto& waste = position_.waste;
    if (!waste.empty()) {
        const Point at = WasteCardPlace(static_cast<int>(waste.size()) - 1);
        AddCardGroup(at.x, at.y, std::span(&waste.back(), 1));
    }
    for (int c = 0; c < kColumns; ++c) RegisterColumnGroups(rules, c);
    for (int f = 0; f < kFoundations; ++f) {
        const Point at = FoundationPlace(f);
        AddDropZone(at.x, at.y, CardRect(at), kFoundationZone);
    }
    for (int c = 0; c < kColumns; ++c) {
        const Column& column = position_.columns[static_cast<std::size_t>(c)];
        if (!column.cards.empty() && !column.HasFaceUp()) continue;
        const Point at = NextCardPlace(c);
        AddDropZone(at.x, at.y, CardRect(at), 2);
    }
}

void KlondikeGame::RegisterColumnGroups(const Rules& rules, int c) {
    const Column& column = position_.columns[static_cast<std::size_t>(c)];
    if (!column.HasFaceUp()) return;
    const int top = static_cast<int>(column.cards.size()) - 1;
    auto add = [&](int depth) {
        const Point at = ColumnCardPlace(c, depth);
        AddCardGroup(at.x, at.y, Tail(column.cards, depth));
    };
    add(top);
    if (!rules.movePartial) {
        if (column.faceDown < top) add(column.faceDown);
        return;
    }
    for (int depth = top - 1; depth >= column.faceDown; --depth) {
        if (IsValidRun(Tail(column.cards, depth))) add(depth);
    }
}

// ---- undo ----

void KlondikeGame::SaveUndo() {
    WriteSnapshot([this](SnapshotWriter& writer) {
        writer.WriteCards(position_.foundations);
        writer.WriteCardList(position_.waste);
        for (const Column& column : position_.columns) {
            writer.WriteCardList(column.cards);
            writer.WriteInt32(column.faceDown);
        }
        writer.WriteInt32(position_.lastTurn);
        WriteScoreAndClock(writer);
    });
}

void KlondikeGame::Undo() {
    Position restored;
    SavedScore saved;
    const bool ok = RestoreSnapshot([&](SnapshotReader& reader) {
        reader.ReadCards(restored.foundations);
        reader.ReadCardList(restored.waste, kPileCapacity);
        for (Column& column : restored.columns) {
            reader.ReadCardList(column.cards, kPileCapacity);
            column.faceDown = reader.ReadInt32In(0, static_cast<std::int32_t>(column.cards.size()));
        }
        restored.lastTurn = reader.ReadInt32In(0, static_cast<std::int32_t>(restored.waste.size()));
        saved = ReadScoreAndClock(reader);
    }, [&](std::vector<PileView>& piles) { DescribePosition(restored, piles); });
    if (!ok) return;
    position_ = std::move(restored);
    RestoreScoreAndClock(saved);
    FinishUndo();
}

// ---- drawing and the dump ----

void KlondikeGame::DrawStock() {
    const bool canRecycle = !variant_.dealsStockToColumns && recyclesUsed_ < Option(kRecycles);
    quillon::DrawStock(canvas, kStockPlace, shoe, canRecycle);
}

void KlondikeGame::DrawWaste() {
    const auto& waste = position_.waste;
    const int count = static_cast<int>(waste.size());
    if (count == 0) {
        canvas.DrawPlaceholder(kWastePlace);
        return;
    }
    if (Option(kCardsDealt) == 1) {
        const int layers = StackLayers(count);
        for (int k = 0; k < layers; ++k) {
            canvas.DrawCard({kWastePlace.x - 2 * k, kWastePlace.y - k}, waste[static_cast<std::size_t>(count - layers + k)]);
        }
        return;
    }
    const int first = std::max(count - std::max(position_.lastTurn, 1) - 1, 0);
    for (int i = first; i < count; ++i) canvas.DrawCard(WasteCardPlace(i), waste[static_cast<std::size_t>(i)]);
}

void KlondikeGame::DrawFoundations() {
    for (int f = 0; f < kFoundations; ++f) {
        const Card top = position_.foundations[static_cast<std::size_t>(f)];
        if (top.IsNone()) canvas.DrawPlaceholder(FoundationPlace(f));
        else canvas.DrawCard(FoundationPlace(f), top);
    }
}

void KlondikeGame::DrawColumn(int c) {
    const Column& column = position_.columns[static_cast<std::size_t>(c)];
    if (column.cards.empty()) canvas.DrawPlaceholder(ColumnCardPlace(c, 0));
    const int back = canvas.ChosenBack();
    for (int i = 0; i < static_cast<int>(column.cards.size()); ++i) {
        const Point at = ColumnCardPlace(c, i);
        if (i < column.faceDown) {
            canvas.DrawCardBack(at, back);
        } else {
            canvas.DrawCard(at, column.cards[static_cast<std::size_t>(i)]);
        }
    }
}

void KlondikeGame::Redraw(bool present) {
    canvas.DrawTableBackground();
    DrawStock();
    if (!variant_.dealsStockToColumns) DrawWaste();
    DrawFoundations();
    for (int c = 0; c < kColumns; ++c) DrawColumn(c);
    FinishRedraw(*this, canvas, present);
}

void KlondikeGame::DescribePiles(std::vector<PileView>& piles) const {
    DescribePosition(position_, piles);
    if (!held_.empty()) piles.push_back(FaceUpPile("held", held_));
}

void KlondikeGame::DescribePosition(const Position& position, std::vector<PileView>& piles) const {
    if (!variant_.dealsStockToColumns) piles.push_back(FaceUpPile("waste", position.waste));
    for (int f = 0; f < kFoundations; ++f) {
        const Card top = position.foundations[static_cast<std::size_t>(f)];
        std::vector<Card> built;
        if (!top.IsNone()) {
            for (int rank = startRank_, n = RankDistance(startRank_, top.rank); n >= 0; --n, rank = NextRank(rank)) {
                built.push_back({top.suit, rank});
            }
        }
        piles.push_back(FaceUpPile("foundation" + std::to_string(f), built));
    }
    for (int c = 0; c < kColumns; ++c) {
        const Column& column = position.columns[static_cast<std::size_t>(c)];
        PileView view = FaceUpPile("tableau" + std::to_string(c), column.cards);
        for (int i = 0; i < column.faceDown; ++i) view.cards[static_cast<std::size_t>(i)].faceUp = false;
        piles.push_back(std::move(view));
    }
}

void KlondikeGame::Arrange(const Position& position, bool refillShoe) {
    position_ = position;
    position_.lastTurn = std::clamp(position_.lastTurn, 0, static_cast<int>(position_.waste.size()));
    held_.clear();
    heldFrom_ = kNothingHeld;
    if (refillShoe) {
        while (shoe.Left() > 0) shoe.Draw();
        std::vector<PileView> piles;
        DescribePiles(piles);
        for (const Card card : MissingFromPack(piles)) shoe.PutBack(card);
    }
    Redraw(false);
}

}  // namespace quillon
