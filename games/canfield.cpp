/*
 * Plays Canfield and Selective Canfield: a reserve dealt with only its last card face up, a stock
 * turned onto a waste, foundations built from the rank of the first card on foundation 0, and
 * columns built one lower in the other colour. Canfield reads its options from the settings and
 * Selective Canfield plays a fixed row; ReadDealRules copies either into rules_, which the move
 * tests, layout and scoring read. In Selective Canfield, choice piles are dealt instead of the
 * first foundation card, and while any holds a card ChoosingBaseCard blocks normal pickups and
 * drops. After each player move, PlayAutomaticMoves flips the reserve and fills empty columns
 * inside the same undo step.
 */
#include "games/canfield.h"

#include <algorithm>

#include "games/rules.h"

namespace quillon {
namespace {

constexpr RuleOption kCanfieldOptions[kCanfieldOptionCount] = {
    {"MovePartial", 0, 0, 1, OptionControl::CheckBox, "Can move &partial rows.", "Can move partial rows", {30, 60}},
    {"FillFromStock", 1, 0, 1, OptionControl::CheckBox, "&Fill from stock only.", "Fill from stock only", {30, 90}},
    {"CardsDealt", 1, 1, 3, OptionControl::NumberField, "&Cards Dealt:", "Cards Dealt", {133, 115, 20}},
    // A stored count that no radio button offers plays and shows as the
    // nearest one, so the dialog always saves what it showed.
    {"Recycles", 0, 0, kInfiniteRecycles, OptionControl::Recycles, "Recycles", "Number of recycles",
     {30, 150, 340, 80}, {}, /*nearestChoice=*/true},
    {"DontShowAgain", 0, 0, 1, OptionControl::DontShowAgain, "&Don't show Canfield Settings at start again", "",
     {30, 250}},
};

constexpr RuleOptionTable kCanfieldTable{"Canfield", "Canfield", {130, 340}, {205, 190}, kCanfieldOptions};

// MovePartial, FillFromStock, CardsDealt, Recycles, DontShowAgain
constexpr std::array<int, kCanfieldOptionCount> kCanfieldDefaults = {0, 1, 1, 0, 0};
// Selective Canfield ignores the settings and always plays with fill from stock, three cards dealt
// and kInfiniteRecycles.
constexpr std::array<int, kCanfieldOptionCount> kSelectiveValues = {0, 1, 3, kInfiniteRecycles, 0};

constexpr CanfieldVariant kVariants[] = {
    {.gameId = 11, .name = "Canfield", .readsOptions = true, .choosesBaseCard = false, .fixed = kCanfieldDefaults},
    {.gameId = 49, .name = "Selective Canfield", .readsOptions = false, .choosesBaseCard = true,
     .fixed = kSelectiveValues},
};

// Points of the automatic fill of an empty column from the reserve, beyond
// those of the move itself.
constexpr int kFillPoints = 5;

std::uint8_t PileByte(int pile) { return static_cast<std::uint8_t>(pile); }

// Builds a plain card move; the pile numbers and the count are narrowed to single bytes.
Move MoveOf(int from, int to, int count = 1) {
    return {MoveKind::Move, PileByte(from), PileByte(to), static_cast<std::uint8_t>(count)};
}

}  // namespace

const RuleOptionTable& CanfieldRuleOptions() { return kCanfieldTable; }

const CanfieldVariant* FindCanfieldVariant(int gameId) {
    return FindVariant(std::span<const CanfieldVariant>(kVariants), gameId);
}

CanfieldGame::CanfieldGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId)
    : CanfieldGame(canvas, services, settings, gameId, kCanfieldTable) {}

// rules_ is read through Option in the initialiser list, after the RuledGame base has taken the
// option table and the variant's fixed values.
CanfieldGame::CanfieldGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId,
                           const RuleOptionTable& options)
    : RuledGame(canvas, services, gameId, settings, options,
                FixedValues(VariantRow<CanfieldVariant>(kVariants, gameId))),
      variant_(VariantRow<CanfieldVariant>(kVariants, gameId)),
      rules_(ReadDealRules()) {}

CanfieldGame::DealRules CanfieldGame::ReadDealRules() const {
    return {Option(kCanfieldMovePartial) != 0, Option(kCanfieldFillFromStock) != 0, Option(kCanfieldCardsDealt),
            Option(kCanfieldRecycles)};
}

double CanfieldGame::GetRuleFactor() const {
    return RuleFactor({.movePartial = rules_.movePartial, .cardsDealt = rules_.cardsDealt,
                       .fillFromStock = rules_.fillFromStock});
}

// ---- rule tests ----

int CanfieldGame::BaseRank(const Table& table) {
    // Until a base card lies on foundation 0 there is no base rank, and -1 is returned.
    const Pile& first = table.At(FoundationPile(0));
    if (first.Empty()) return -1;
    const Card base = first.cards.front().card;
    // A joker as base card stands for the rank kept in the table's counters.
    return base.IsJoker() ? table.Counters().startRank : base.rank;
}

bool CanfieldGame::ChoosingBaseCard(const Table& table) const {
    // The choice piles lie just before the stock, so any card from ChoicePile(0) up to StockPile()
    // means the base card is still being chosen.
    for (int pile = ChoicePile(0); pile < StockPile(); ++pile) {
        if (!table.At(pile).Empty()) return true;
    }
    return false;
}

bool CanfieldGame::FoundationTakes(const Table& table, int pile, Card card) const {
    return FitsFoundation(card, table.At(pile).Top(), BaseRank(table));
}

bool CanfieldGame::BuildsOnColumn(const Table&, Card moving, Card target) const {
    return OneLowerOtherColour(moving, target);
}

bool CanfieldGame::FitsAnyFoundation(const Table& table, Card card) const {
    for (int f = 0; f < kFoundations; ++f) {
        if (FoundationTakes(table, FoundationPile(f), card)) return true;
    }
    return false;
}

bool CanfieldGame::FitsAnyColumnTop(const Table& table, Card card, int except) const {
    for (int c = 0; c < kColumns; ++c) {
        const Pile& column = table.At(ColumnPile(c));
        if (ColumnPile(c) != except && !column.Empty() && BuildsOnColumn(table, card, column.Top())) return true;
    }
    return false;
}

// The reserve's card always fits; while the reserve holds cards, other cards
// only when the player fills columns from anywhere.
bool CanfieldGame::EmptyColumnTakes(const Table& table, int from) const {
    // The three cases: a reserve card always fills; with the reserve empty, anything fills; with
    // fillFromStock off, anything fills even while the reserve holds cards.
    return from == kReservePile || table.At(kReservePile).Empty() || !rules_.fillFromStock;
}

bool CanfieldGame::CanPickUp(const Table& table, int pile, int index) const {
    if (ChoosingBaseCard(table)) return false;
    const Pile& cards = table.At(pile);
    const int top = cards.Count() - 1;
    if (pile == kWastePile) return index == top;
    if (pile == kReservePile) return index == top && cards.TopFaceUp();
    if (!IsColumn(pile)) return false;
    // A column gives its top card, any run when movePartial is on, or the whole column from index
    // 0; with four cards and movePartial off, only index 3 or 0 may be picked up.
    return index == top || rules_.movePartial || index == 0;
}

bool CanfieldGame::TakesDrops(const Table& table, int pile) const {
    return !ChoosingBaseCard(table) && (IsFoundation(pile) || IsColumn(pile));
}

bool CanfieldGame::CanPlace(const Table& table, int from, std::span<const TableCard> cards, int to) const {
    if (cards.empty()) return false;
    const Card first = cards.front().card;
    const Pile& target = table.At(to);
    // Foundations take one card at a time.
    if (IsFoundation(to)) return cards.size() == 1 && FoundationTakes(table, to, first);
    if (!IsColumn(to)) return false;
    if (target.Empty()) return EmptyColumnTakes(table, from);
    return BuildsOnColumn(table, first, target.Top());
}

std::optional<Move> CanfieldGame::ClickMove(const Table& table, int pile) const {
    const Pile& cards = table.At(pile);
    // A face-down reserve top is turned by clicking it, even while the base card is being chosen.
    if (pile == kReservePile && !cards.Empty() && !cards.TopFaceUp()) {
        return Move{MoveKind::Flip, kReservePile, kReservePile};
    }
    if (pile != StockPile() || ChoosingBaseCard(table)) return std::nullopt;
    if (!cards.Empty()) {
        // A stock click turns rules_.cardsDealt cards onto the waste; on an empty stock it
        // recycles the waste only while recycles remain and the waste has cards.
        return Move{MoveKind::Turn, PileByte(pile), kWastePile, static_cast<std::uint8_t>(rules_.cardsDealt)};
    }
    if (RecyclesLeft(table) && !table.At(kWastePile).Empty()) {
        return Move{MoveKind::Recycle, kWastePile, PileByte(pile)};
    }
    return std::nullopt;
}

int CanfieldGame::Points(const Table& table, const Move& move) const {
    // Recycling costs kRecyclePenalty, and choosing the base card scores nothing.
    if (move.kind == MoveKind::Recycle) return -kRecyclePenalty;
    if (move.kind != MoveKind::Move || IsChoice(move.from)) return 0;
    const bool fromFeed = move.from == kWastePile || move.from == kReservePile;
    // Cards from the waste or reserve score kFoundationPoints on a foundation; a column card there
    // scores only kMovePoints, and column-to-column moves score nothing.
    if (IsFoundation(move.to)) return fromFeed ? kFoundationPoints : kMovePoints;
    if (!fromFeed) return 0;
    // With the columns filled from the reserve by the game, a reserve card
    // reaches an empty column only by that fill.
    const bool fill = move.from == kReservePile && rules_.fillFromStock && table.At(move.to).Empty();
    // For example, a reserve card filling an empty column with fillFromStock on scores kMovePoints
    // + 5; a three-card move from the waste would score 3 * kMovePoints.
    return kMovePoints * move.count + (fill ? kFillPoints : 0);
}

std::string_view CanfieldGame::MoveSound(const Table& table, const Move& move) const {
    // Taking a choice card plays flip.wav; every other move keeps the base game's sound.
    if (move.kind == MoveKind::Move && IsChoice(move.from)) return "flip.wav";
    return TableGame::MoveSound(table, move);
}

bool CanfieldGame::CanRecycle(const Table& table) const { return RecyclesLeft(table); }

// ---- the deal ----

void CanfieldGame::ReadRules() { rules_ = ReadDealRules(); }

void CanfieldGame::LayOut(TableLayout& layout, Table& table) {
    SetLayout(kFan, kWasteFan, {{150, 550}, {50, 500, 350, 600}});
    // With one card dealt per turn the waste shows only its top; with more, the recently turned
    // cards fan out.
    layout.Add(table, PileRole::Waste,
               {"waste", kWastePlace, kWasteFan, rules_.cardsDealt == 1 ? PileLook::Stack : PileLook::RecentFan});
    layout.Add(table, PileRole::Reserve, {"reserve", kReservePlace, {}, PileLook::Stack});
    for (int f = 0; f < kFoundations; ++f) {
        layout.Add(table, PileRole::Foundation, {"foundation" + std::to_string(f), FoundationPlace(f), {}, PileLook::TopOnly});
    }
    for (int c = 0; c < kColumns; ++c) {
        layout.Add(table, PileRole::Tableau, {"tableau" + std::to_string(c), ColumnPlace(c), kFan});
    }
    // The choice piles are laid only for the variant that chooses its base card.
    for (int i = 0; variant_.choosesBaseCard && i < kChoices; ++i) {
        layout.Add(table, PileRole::Cell, {"choice" + std::to_string(i), ChoicePlace(i), {}, PileLook::TopOnly, false});
    }
    layout.Add(table, PileRole::Stock, {"stock", kStockPlace, {}, PileLook::Stack});
}

void CanfieldGame::Deal() {
    // Only the last reserve card is dealt with the true flag, the same flag the choice, foundation
    // and column cards get.
    for (int i = 0; i < kReserveSize; ++i) DealCard(kReservePile, i == kReserveSize - 1, "deal.wav");
    // In Selective Canfield nothing else is dealt; the columns are filled later by AutomaticMove
    // laying the unchosen cards.
    if (variant_.choosesBaseCard) {
        for (int i = 0; i < kChoices; ++i) DealCard(ChoicePile(i), true, "flip.wav");
        return;
    }
    // The first foundation card is dealt before the columns, and it fixes the base rank for the
    // whole deal.
    DealCard(FoundationPile(0), true, "deal.wav");
    for (int c = 0; c < kColumns; ++c) DealCard(ColumnPile(c), true, "deal.wav");
}

// ---- play ----

void CanfieldGame::OnCardPress(int x, int y) {
    // Outside the choice, presses go to the usual drag handling; during it, only a press on a
    // non-empty choice pile's card does anything.
    if (!ChoosingBaseCard(Cards())) {
        TableGame::OnCardPress(x, y);
        return;
    }
    for (int i = 0; i < kChoices; ++i) {
        const int pile = ChoicePile(i);
        if (!Cards().At(pile).Empty() && CardRect(ChoicePlace(i)).Contains(x, y)) {
            ChooseBaseCard(pile);
            return;
        }
    }
}

// One player action: Undo brings the five cards back to choose again.
void CanfieldGame::ChooseBaseCard(int choice) {
    // Play, unlike PlayWithoutSnapshot in the automatic moves, records an undo step, so the choice
    // and the laying of the other cards are undone together.
    Play(MoveOf(choice, FoundationPile(0)));
    PlayAutomaticMoves();
}

// What the game does by itself belongs to the move that caused it: no
// snapshot of its own, so one Undo takes back both.
void CanfieldGame::AfterPlayerMove() { PlayAutomaticMoves(); }

// Automatic moves run one at a time, each judged on the table the previous one left.
void CanfieldGame::PlayAutomaticMoves() {
    while (const std::optional<Move> move = AutomaticMove(Cards())) PlayWithoutSnapshot(*move);
}

std::optional<Move> CanfieldGame::AutomaticMove(const Table& table) const {
    const Pile& reserve = table.At(kReservePile);
    // A face-down reserve top is flipped before anything else.
    if (!reserve.Empty() && !reserve.TopFaceUp()) return Move{MoveKind::Flip, kReservePile, kReservePile};
    const bool chosen = !table.At(FoundationPile(0)).Empty();
    // laysChoices holds once the base card is chosen but other choice cards still lie out.
    const bool laysChoices = ChoosingBaseCard(table) && chosen;
    // Without that, columns are filled only when fillFromStock is on and the reserve has cards.
    if (!laysChoices && (ChoosingBaseCard(table) || !rules_.fillFromStock || reserve.Empty())) return std::nullopt;
    // Empty columns are filled in column order: the first empty column takes the reserve top, or,
    // after the choice, the first choice card left.
    for (int c = 0; c < kColumns; ++c) {
        if (!table.At(ColumnPile(c)).Empty()) continue;
        // The fill waits while the reserve's card may not go to the tableau.
        if (!laysChoices) {
            if (!CanPlace(table, kReservePile, reserve.From(reserve.Count() - 1), ColumnPile(c))) return std::nullopt;
            return MoveOf(kReservePile, ColumnPile(c));
        }
        for (int pile = ChoicePile(0); pile < StockPile(); ++pile) {
            if (!table.At(pile).Empty()) return MoveOf(pile, ColumnPile(c));
        }
    }
    return std::nullopt;
}

// ---- legal moves ----

void CanfieldGame::ListMoves(const Table& table, std::vector<Move>& moves) const {
    // While choosing, the only moves are the choice cards onto foundation 0, and none once a base
    // card lies there, since the rest are laid automatically.
    if (ChoosingBaseCard(table)) {
        if (!table.At(FoundationPile(0)).Empty()) return;
        for (int pile = ChoicePile(0); pile < StockPile(); ++pile) moves.push_back(MoveOf(pile, FoundationPile(0)));
        return;
    }
    if (const std::optional<Move> click = ClickMove(table, StockPile())) moves.push_back(*click);
    // Sources run from the waste through the reserve and foundations to the last column; each
    // picked-up run may go to any foundation or column but its own.
    for (int from = kWastePile; from < ColumnPile(kColumns); ++from) {
        const Pile& source = table.At(from);
        for (int index = source.Count() - 1; index >= 0; --index) {
            if (!CanPickUp(table, from, index)) continue;
            const std::span<const TableCard> cards = source.From(index);
            for (int to = FoundationPile(0); to < ColumnPile(kColumns); ++to) {
                // The move's count is the number of cards from index to the top of the source
                // pile.
                if (to != from && CanPlace(table, from, cards, to)) moves.push_back(MoveOf(from, to, source.Count() - index));
            }
        }
    }
}

bool CanfieldGame::GoalReached(const Table& table) const {
    // The deal is won when every pile other than the foundations is empty.
    for (int pile = 0; pile < table.PileCount(); ++pile) {
        if (!IsFoundation(pile) && !table.At(pile).Empty()) return false;
    }
    return true;
}

// ---- the no-move analysis ----

// Generous on purpose: a deal is over only when no card the stock, the waste
// or the reserve can still bring, and no tableau move, leads anywhere.
bool CanfieldGame::HasMoveLeft(const Table& table) const {
    // While choosing, or while an automatic move is pending, play clearly goes on.
    if (ChoosingBaseCard(table) || AutomaticMove(table)) return true;
    const Pile& stock = table.At(StockPile());
    const Pile& waste = table.At(kWastePile);
    const Pile& reserve = table.At(kReservePile);
    // A stock never yet recycled still holds unseen cards.
    if (table.Counters().recyclesUsed == 0 && !stock.Empty()) return true;
    if (!waste.Empty() && CanMove(table, waste.Top())) return true;
    // With cards left in the reserve, stock or waste, an empty column can still take one.
    if (!(reserve.Empty() && stock.Empty() && waste.Empty())) {
        for (int c = 0; c < kColumns; ++c) {
            if (table.At(ColumnPile(c)).Empty()) return true;
        }
        if (!reserve.Empty() && CanMove(table, reserve.Top())) return true;
    }
    auto anyMoves = [&](const Pile& pile) {
        return std::any_of(pile.cards.begin(), pile.cards.end(), [&](const TableCard& tc) { return CanMove(table, tc.card); });
    };
    // Any waste card counts only while recycles can bring it back to the top; any stock card
    // counts because turning reaches it.
    if (RecyclesLeft(table) && anyMoves(waste)) return true;
    if (anyMoves(stock)) return true;
    for (int c = 0; c < kColumns; ++c) {
        const Pile& column = table.At(ColumnPile(c));
        if (column.Empty()) continue;
        if (FitsAnyFoundation(table, column.Top())) return true;
        // Moving a whole column, from its first card, onto another column's top also counts.
        if (FitsAnyColumnTop(table, column.cards.front().card, ColumnPile(c))) return true;
    }
    return TableauMoveFreesCard(table);
}

// A top card or run moved onto another column, or into an empty one, that
// uncovers a card which can then go to a foundation or onto a column.
bool CanfieldGame::TableauMoveFreesCard(const Table& table) const {
    for (int c = 0; c < kColumns; ++c) {
        const int from = ColumnPile(c);
        const Pile& source = table.At(from);
        // index stops at 1 so that at least one card stays behind to be uncovered.
        for (int index = source.Count() - 1; index >= 1; --index) {
            if (!CanPickUp(table, from, index)) continue;
            for (int to = ColumnPile(0); to < ColumnPile(kColumns); ++to) {
                if (to == from || !CanPlace(table, from, source.From(index), to)) continue;
                // The move is tried on a copy of the table, so the uncovered card is judged
                // against the table as it would then be.
                Table after = table;
                Move move = MoveOf(from, to, source.Count() - index);
                after.Apply(move);
                const Card uncovered = after.At(from).Top();
                if (FitsAnyFoundation(after, uncovered) || FitsAnyColumnTop(after, uncovered, from)) return true;
            }
        }
    }
    return false;
}

}  // namespace quillon
