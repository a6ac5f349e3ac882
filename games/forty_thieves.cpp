#include "games/forty_thieves.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <unordered_set>

#include "games/rules.h"

namespace quillon {
namespace {

constexpr RuleOption kThievesOptions[kThievesOptionCount] = {
    {"MovePartial", 0, 0, 1, OptionControl::CheckBox, "Can &move partial rows.", "Can move partial rows", {30, 60}},
    {"AutoFlip", 0, 0, 1, OptionControl::CheckBox, "Flip face down cards when available.",
     "Flip face down cards when available", {30, 90}},
    {"FilledIn", 0, 0, 1, OptionControl::CheckBox, "&Foundation already filled in.", "Foundation already filled in",
     {30, 120}},
    // The field offers no more face-down rows than the stored Rows leave a
    // face-up one for; a larger stored number deals every card face down.
    {"RowsFaceDown", 0, 0, 5, OptionControl::NumberField, "Rows &Dealt Face Down:", "Rows Dealt Face Down",
     {218, 145, 20}, {}, false, false, /*maximumBelow=*/"Rows"},
    {"Rows", 4, 1, 5, OptionControl::NumberField, "&Rows:", "Rows", {83, 175, 20}},
    {"Columns", 10, 5, 10, OptionControl::NumberField, "&Columns:", "Columns", {106, 205, 30}},
    {"Recycle", 0, 0, kInfiniteRecycles, OptionControl::Recycles, "Recycles", "Number of recycles",
     {30, 240, 340, 80}},
    {"StartCard", kRankAce, kStartCardFromDeck, kRankAce, OptionControl::StartCard, "Starting card", "Starting Card",
     {160, 335, 190, 20}, {}, /*nearestChoice=*/false, /*offersNextCard=*/true},
    {"DontShowAgain", 0, 0, 1, OptionControl::DontShowAgain, "&Don't show Forty Thieves Settings at start again", "",
     {30, 385}},
};

constexpr RuleOptionTable kThievesTable{"Forty Thieves", "Forty Thieves", {77, 475}, {175, 270}, kThievesOptions};

// A row of the table with its option values taken from its own fields.
constexpr FortyThievesVariant Row(FortyThievesVariant variant) {
    variant.fixed = {variant.movesRuns ? 1 : 0, 0, variant.acesOnFoundations ? 1 : 0, variant.rowsFaceDown,
                     variant.rows, variant.columns, variant.recycles, kRankAce, 0};
    return variant;
}

using enum ThievesBuilding;

constexpr FortyThievesVariant kVariants[] = {
    Row({.gameId = 21, .name = "Forty Thieves", .readsOptions = true, .columns = 10, .rows = 4, .rowsFaceDown = 0,
         .building = SameSuit, .movesRuns = false, .acesOnFoundations = false, .reservePlaces = 0,
         .turnsOntoEmptyWaste = false, .takesFoundationBack = false, .recycles = 0, .dealSound = "deal.wav",
         .columnLeft = kCentredColumns, .columnStep = 60, .columnTop = 180, .wasteLeft = 180}),
    Row({.gameId = 32, .name = "Limited", .readsOptions = false, .columns = 12, .rows = 3, .rowsFaceDown = 0,
         .building = SameSuit, .movesRuns = false, .acesOnFoundations = false, .reservePlaces = 0,
         .turnsOntoEmptyWaste = false, .takesFoundationBack = false, .recycles = 0, .dealSound = "deal.wav",
         .columnLeft = 40, .columnStep = 60, .columnTop = 180, .wasteLeft = 180}),
    Row({.gameId = 33, .name = "Lucas", .readsOptions = false, .columns = 13, .rows = 3, .rowsFaceDown = 0,
         .building = SameSuit, .movesRuns = false, .acesOnFoundations = true, .reservePlaces = 0,
         .turnsOntoEmptyWaste = false, .takesFoundationBack = false, .recycles = 0, .dealSound = "deal.wav",
         .columnLeft = 40, .columnStep = 55, .columnTop = 180, .wasteLeft = 180}),
    Row({.gameId = 34, .name = "Maria", .readsOptions = false, .columns = 9, .rows = 4, .rowsFaceDown = 0,
         .building = OtherColour, .movesRuns = false, .acesOnFoundations = false, .reservePlaces = 0,
         .turnsOntoEmptyWaste = false, .takesFoundationBack = false, .recycles = 0, .dealSound = "deal.wav",
         .columnLeft = kCentredColumns, .columnStep = 60, .columnTop = 180, .wasteLeft = 180}),
    Row({.gameId = 38, .name = "Number Ten", .readsOptions = false, .columns = 10, .rows = 4, .rowsFaceDown = 2,
         .building = OtherColour, .movesRuns = false, .acesOnFoundations = false, .reservePlaces = 0,
         .turnsOntoEmptyWaste = false, .takesFoundationBack = false, .recycles = 0, .dealSound = "flip.wav",
         .columnLeft = kCentredColumns, .columnStep = 60, .columnTop = 180, .wasteLeft = 180}),
    Row({.gameId = 46, .name = "Rank and File", .readsOptions = false, .columns = 10, .rows = 4, .rowsFaceDown = 3,
         .building = OtherColour, .movesRuns = false, .acesOnFoundations = false, .reservePlaces = 0,
         .turnsOntoEmptyWaste = false, .takesFoundationBack = false, .recycles = 0, .dealSound = "flip.wav",
         .columnLeft = kCentredColumns, .columnStep = 60, .columnTop = 180, .wasteLeft = 180}),
    Row({.gameId = 27, .name = "Indian", .readsOptions = false, .columns = 10, .rows = 3, .rowsFaceDown = 1,
         .building = OtherSuit, .movesRuns = false, .acesOnFoundations = false, .reservePlaces = 0,
         .turnsOntoEmptyWaste = false, .takesFoundationBack = false, .recycles = 0, .dealSound = "flip.wav",
         .columnLeft = kCentredColumns, .columnStep = 60, .columnTop = 180, .wasteLeft = 180}),
    Row({.gameId = 18, .name = "Emperor", .readsOptions = false, .columns = 10, .rows = 4, .rowsFaceDown = 3,
         .building = OtherColour, .movesRuns = true, .acesOnFoundations = false, .reservePlaces = 0,
         .turnsOntoEmptyWaste = false, .takesFoundationBack = true, .recycles = 0, .dealSound = "flip.wav",
         .columnLeft = kCentredColumns, .columnStep = 60, .columnTop = 180, .wasteLeft = 180}),
    Row({.gameId = 35, .name = "Midshipman", .readsOptions = false, .columns = 9, .rows = 4, .rowsFaceDown = 2,
         .building = OtherColour, .movesRuns = true, .acesOnFoundations = false, .reservePlaces = 0,
         .turnsOntoEmptyWaste = false, .takesFoundationBack = true, .recycles = 0, .dealSound = "flip.wav",
         .columnLeft = kCentredColumns, .columnStep = 60, .columnTop = 180, .wasteLeft = 180}),
    Row({.gameId = 39, .name = "Octave", .readsOptions = false, .columns = 8, .rows = 3, .rowsFaceDown = 2,
         .building = OtherColour, .movesRuns = false, .acesOnFoundations = false, .reservePlaces = 8,
         .turnsOntoEmptyWaste = true, .takesFoundationBack = false, .recycles = 0, .dealSound = "flip.wav",
         .columnLeft = 40, .columnStep = 60, .columnTop = 176, .wasteLeft = 160}),
};

constexpr int kPacks = 2;
// A centred row of columns starts half a step left of this x for each column.
constexpr int kRowCentre = 430;
constexpr int kSuits = 4;
constexpr int kTableTop = 80;
// The score factor of face-down rows and of rows dealt: 5 % more for each
// row beyond none (and beyond one), up to four face-down rows and five rows.
constexpr double kPerRow = 0.05;
constexpr int kMostFactorRows = 4;
constexpr int kMostRows = 5;
// Fewer columns than ten make the deal easier: 25 % less for five, 5 % less
// for nine.
constexpr int kFewestColumns = 5;
constexpr int kFullColumns = 10;

std::uint8_t PileByte(int pile) { return static_cast<std::uint8_t>(pile); }

Move MoveOf(int from, int to, int count) {
    return {MoveKind::Move, PileByte(from), PileByte(to), static_cast<std::uint8_t>(count)};
}

}  // namespace

const RuleOptionTable& FortyThievesRuleOptions() { return kThievesTable; }

const FortyThievesVariant* FindFortyThievesVariant(int gameId) {
    return FindVariant(std::span<const FortyThievesVariant>(kVariants), gameId);
}

std::span<const FortyThievesVariant> FortyThievesVariants() { return kVariants; }

FortyThievesGame::FortyThievesGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId)
    : RuledGame(canvas, services, gameId, settings, kThievesTable,
                FixedValues(VariantRow<FortyThievesVariant>(kVariants, gameId))),
      variant_(VariantRow<FortyThievesVariant>(kVariants, gameId)),
      rules_(ReadDealRules()) {}

FortyThievesGame::DealRules FortyThievesGame::ReadDealRules() const {
    return {.movePartial = OptionValue(kThievesMovePartial) != 0,
            .autoFlip = OptionValue(kThievesAutoFlip) != 0,
            .filledIn = OptionValue(kThievesFilledIn) != 0,
            .rowsFaceDown = OptionValue(kThievesRowsFaceDown),
            .rows = OptionValue(kThievesRows),
            .columns = std::clamp(OptionValue(kThievesColumns), 1, kMaxColumns),
            .recycles = OptionValue(kThievesRecycle),
            .startCard = OptionValue(kThievesStartCard)};
}

double FortyThievesGame::GetRuleFactor() const {
    double factor = RuleFactor({.movePartial = rules_.movePartial, .filledIn = rules_.filledIn});
    if (rules_.rowsFaceDown >= 1 && rules_.rowsFaceDown <= kMostFactorRows) factor *= 1.0 + kPerRow * rules_.rowsFaceDown;
    if (rules_.rows >= 2 && rules_.rows <= kMostRows) factor *= 1.0 + kPerRow * (rules_.rows - 1);
    if (rules_.columns >= kFewestColumns && rules_.columns < kFullColumns) {
        factor *= 1.0 - kPerRow * (kFullColumns - rules_.columns);
    }
    return factor;
}

Point FortyThievesGame::ColumnPlace(int c) const {
    const int left = variant_.columnLeft == kCentredColumns ? kRowCentre - variant_.columnStep / 2 * rules_.columns
                                                           : variant_.columnLeft;
    return {left + variant_.columnStep * c, variant_.columnTop};
}

// ---- rule tests ----

bool FortyThievesGame::Builds(int startRank, Card moving, Card target) const {
    if (moving.rank == startRank) return false;
    switch (variant_.building) {
        case SameSuit: return OneLowerSameSuit(moving, target);
        case OtherColour: return OneLowerOtherColour(moving, target);
        case OtherSuit: return OneLowerOtherSuit(moving, target);
    }
    return false;
}

// Face-up cards, each built on the one below it.
bool FortyThievesGame::IsRun(int startRank, std::span<const TableCard> cards) const {
    if (cards.empty() || !cards.front().faceUp) return false;
    for (std::size_t i = 1; i < cards.size(); ++i) {
        if (!cards[i].faceUp || !Builds(startRank, cards[i].card, cards[i - 1].card)) return false;
    }
    return true;
}

bool FortyThievesGame::StockTurnsNow(const Table& table) const {
    return !table.At(StockPile()).Empty() && (!variant_.turnsOntoEmptyWaste || table.At(kWastePile).Empty());
}

bool FortyThievesGame::CanPickUp(const Table& table, int pile, int index) const {
    const Pile& cards = table.At(pile);
    const int top = cards.Count() - 1;
    if (top < 0 || index < 0) return false;
    if (pile == kWastePile || IsReserve(pile)) return index == top;
    if (IsFoundation(pile)) return variant_.takesFoundationBack && index == top;
    if (!IsColumn(pile) || !cards.TopFaceUp()) return false;
    if (index == top) return true;
    return rules_.movePartial && IsRun(table.Counters().startRank, cards.From(index));
}

// A column whose top card lies face down takes nothing until it is turned up.
bool FortyThievesGame::TakesDrops(const Table& table, int pile) const {
    const Pile& cards = table.At(pile);
    if (IsFoundation(pile)) return true;
    if (IsColumn(pile)) return cards.Empty() || cards.TopFaceUp();
    return IsReserve(pile) && cards.Empty();
}

bool FortyThievesGame::CanPlace(const Table& table, int, std::span<const TableCard> cards, int to) const {
    if (cards.empty()) return false;
    const Card first = cards.front().card;
    const int startRank = table.Counters().startRank;
    const Pile& target = table.At(to);
    if (IsFoundation(to)) return cards.size() == 1 && FitsFoundation(first, target.Top(), startRank);
    if (IsReserve(to)) return cards.size() == 1 && target.Empty();
    if (!IsColumn(to)) return false;
    if (target.Empty()) return true;
    return target.TopFaceUp() && Builds(startRank, first, target.Top());
}

std::optional<Move> FortyThievesGame::ClickMove(const Table& table, int pile) const {
    const Pile& cards = table.At(pile);
    if (IsColumn(pile)) {
        if (cards.Empty() || cards.TopFaceUp()) return std::nullopt;
        return Move{MoveKind::Flip, PileByte(pile), PileByte(pile)};
    }
    if (pile != StockPile()) return std::nullopt;
    if (StockTurnsNow(table)) return Move{MoveKind::Turn, PileByte(pile), kWastePile, 1};
    if (cards.Empty() && table.Counters().recyclesUsed < rules_.recycles && !table.At(kWastePile).Empty()) {
        return Move{MoveKind::Recycle, kWastePile, PileByte(pile)};
    }
    return std::nullopt;
}

void FortyThievesGame::OnPileClick(int pile) {
    const bool refused = pile == StockPile() && !Cards().At(pile).Empty() && !StockTurnsNow(Cards());
    if (!refused) {
        TableGame::OnPileClick(pile);
        return;
    }
    services.PlaySfx("invalid.wav");
}

bool FortyThievesGame::PreDoubleClick(int x, int y) {
    const CardGroup* group = FindCardGroupAt(x, y);
    return group != nullptr && IsFoundation(group->pile);
}

// A card taken back from a foundation costs what it brought; laying it on a
// foundation again brings nothing, so that taking back pays nothing.
int FortyThievesGame::Points(const Table&, const Move& move) const {
    switch (move.kind) {
        case MoveKind::Flip: return kMovePoints;
        case MoveKind::Recycle: return -kRecyclePenalty;
        case MoveKind::Move:
            if (IsFoundation(move.to)) {
                if (IsFoundation(move.from)) return 0;
                return move.from == kWastePile ? kFoundationPoints : kMovePoints;
            }
            if (!IsColumn(move.to)) return 0;
            if (move.from == kWastePile) return kMovePoints * move.count;
            return IsFoundation(move.from) ? -kMovePoints : 0;
        default: return 0;
    }
}

std::string_view FortyThievesGame::MoveSound(const Table& table, const Move& move) const {
    if (move.kind == MoveKind::Move && IsReserve(move.to)) return "reserve.wav";
    return TableGame::MoveSound(table, move);
}

bool FortyThievesGame::CanRecycle(const Table& table) const {
    return table.Counters().recyclesUsed < rules_.recycles;
}

// The flip belongs to the move that exposed the card: it takes no snapshot
// of its own, so one Undo takes back both.
void FortyThievesGame::AfterPlayerMove() {
    if (rules_.autoFlip) FlipExposedCards();
}

void FortyThievesGame::FlipExposedCards() {
    for (int c = 0; c < rules_.columns; ++c) {
        const Pile& column = Cards().At(ColumnPile(c));
        if (!column.Empty() && !column.TopFaceUp()) PlayWithoutSnapshot({MoveKind::Flip, PileByte(ColumnPile(c))});
    }
}

// ---- the deal ----

void FortyThievesGame::ReadRules() { rules_ = ReadDealRules(); }

void FortyThievesGame::LayOut(TableLayout& layout, Table& table) {
    SetLayout(kFan, {}, {{150, 550}, {50, 500, 350, 600}});
    layout.Add(table, PileRole::Waste, {"waste", {variant_.wasteLeft, kTableTop}, {}, PileLook::Stack});
    for (int f = 0; f < kFoundations; ++f) {
        layout.Add(table, PileRole::Foundation,
                   {"foundation" + std::to_string(f), FoundationPlace(f), {}, PileLook::TopOnly});
    }
    for (int c = 0; c < rules_.columns; ++c) {
        layout.Add(table, PileRole::Tableau,
                   {"tableau" + std::to_string(c), ColumnPlace(c), kFan, PileLook::Fan, true, kColumnBottom});
    }
    for (int r = 0; r < variant_.reservePlaces; ++r) {
        layout.Add(table, PileRole::Cell, {"reserve" + std::to_string(r), ReservePlace(r), {}, PileLook::TopOnly});
    }
    layout.Add(table, PileRole::Stock, {"stock", kStockPlace, {}, PileLook::Stack});
}

// With "Next card from deck" the shoe's first card goes to the first
// foundation and gives the deal its start rank. With the foundations filled
// in, every one of them starts with a card of that rank, both packs' copies
// of which leave the shoe.
void FortyThievesGame::PrepareShoe(CardShoe& shoe, Table& table) {
    shoe.SetPacks(kPacks);
    shoe.IncludeAll();
    shoe.Shuffle();
    int startRank = rules_.startCard;
    if (startRank == kStartCardFromDeck) {
        const Card first = shoe.Draw();
        table.Push(FoundationPile(0), first, true);
        startRank = first.rank;
    }
    table.Counters().startRank = startRank;
    if (!rules_.filledIn) return;
    table.Lift(FoundationPile(0), 1);
    for (int f = 0; f < kFoundations; ++f) table.Push(FoundationPile(f), Card{f % kSuits, startRank}, true);
    for (int suit = 0; suit < kSuits; ++suit) shoe.ExcludeCard(suit, startRank);
}

// With as many face-down rows as rows (or more), every column card is dealt
// face down: a click on a column turns its top card up, and with AutoFlip
// the deal ends with every top card turned up.
void FortyThievesGame::Deal() {
    for (int row = 0; row < rules_.rows; ++row) {
        for (int c = 0; c < rules_.columns; ++c) DealCard(ColumnPile(c), row >= rules_.rowsFaceDown, variant_.dealSound);
    }
    for (int r = 0; r < variant_.reservePlaces; ++r) DealCard(ReservePile(r), true, "flip.wav");
    if (rules_.autoFlip) FlipExposedCards();
}

// ---- legal moves ----

void FortyThievesGame::ListMoves(const Table& table, std::vector<Move>& moves) const {
    if (const std::optional<Move> click = ClickMove(table, StockPile())) moves.push_back(*click);
    for (int from = 0; from < StockPile(); ++from) {
        const Pile& source = table.At(from);
        if (const std::optional<Move> flip = ClickMove(table, from)) {
            moves.push_back(*flip);
            continue;
        }
        for (int index = source.Count() - 1; index >= 0 && CanPickUp(table, from, index); --index) {
            const std::span<const TableCard> cards = source.From(index);
            for (int to = FoundationPile(0); to < StockPile(); ++to) {
                if (to != from && CanPlace(table, from, cards, to)) moves.push_back(MoveOf(from, to, source.Count() - index));
            }
        }
    }
}

bool FortyThievesGame::GoalReached(const Table& table) const {
    for (int pile = 0; pile < table.PileCount(); ++pile) {
        if (!IsFoundation(pile) && !table.At(pile).Empty()) return false;
    }
    return true;
}

// ---- the no-move analysis ----

// Whether the deal still offers a move that gets somewhere: a card turned up,
// a card the foundations did not hold before, the first pass through the
// stock, a waste card played, or a card the stock or the waste can still
// bring (after a recycle) that fits. Moves that only rearrange the table
// (between columns, to and from Octave's reserve places, a foundation card
// taken back) lead somewhere only through such a move.
//
// Three steps, each only when the one before cannot tell: the legal moves of
// the position; then a quick reckoning of which cards could ever come to lie
// on top if every move between the columns that one card allows were made,
// which rules out most blocked deals at once; then a depth-first search over
// the rearrangements of the table, each position once, up to
// kSearchPositions positions. Past that the deal is taken to go on: a bound
// never ends a deal that still offers something.
class FortyThievesGame::Search {
public:
    Search(const FortyThievesGame& game, const Table& table)
        : game_(game), table_(table), startRank_(table.Counters().startRank), rootOnFoundations_(OnFoundations()) {
        // The first pass through the stock is a move of its own; Octave's
        // stock brings nothing while its waste is taken.
        if (!game.variant_.turnsOntoEmptyWaste) AddAll(candidates_, table.At(game.StockPile()));
        if (table.Counters().recyclesUsed < game.rules_.recycles) AddAll(candidates_, table.At(kWastePile));
    }

    bool FindsProgress() {
        if (ProgressNow()) return true;
        if (!MayProgress()) return false;
        seen_.reserve(kSearchPositions * 2);
        return Visit();
    }

private:
    // How many copies of each card (suit, rank) a set holds.
    using CardCounts = std::array<std::array<std::uint8_t, kRanksPerSuit>, kSuits>;

    static void Add(CardCounts& counts, Card card) {
        if (IsSuitCard(card)) ++counts[static_cast<std::size_t>(card.suit)][static_cast<std::size_t>(card.rank)];
    }
    static void AddAll(CardCounts& counts, const Pile& pile) {
        for (const TableCard& tc : pile.cards) Add(counts, tc.card);
    }
    static bool Holds(const CardCounts& counts, int suit, int rank) {
        return counts[static_cast<std::size_t>(suit)][static_cast<std::size_t>(rank)] > 0;
    }

    int OnFoundations() const {
        int cards = 0;
        for (int f = 0; f < kFoundations; ++f) cards += table_.At(FoundationPile(f)).Count();
        return cards;
    }
    int Columns() const { return game_.rules_.columns; }
    const Pile& Column(int c) const { return table_.At(ColumnPile(c)); }
    const Pile& Stock() const { return table_.At(game_.StockPile()); }

    // Some card of `counts` may go onto `target` in a column.
    bool BuildsOnto(const CardCounts& counts, Card target) const {
        const int rank = PreviousRank(target.rank);
        for (int suit = 0; suit < kSuits; ++suit) {
            if (Holds(counts, suit, rank) && game_.Builds(startRank_, Card{suit, rank}, target)) return true;
        }
        return false;
    }
    // `card` may go onto some card of `targets`.
    bool BuildsOnAny(Card card, const CardCounts& targets) const {
        const int rank = NextRank(card.rank);
        for (int suit = 0; suit < kSuits; ++suit) {
            if (Holds(targets, suit, rank) && game_.Builds(startRank_, card, Card{suit, rank})) return true;
        }
        return false;
    }
    // Some card of `counts` fits a foundation as it lies now.
    bool FitsAFoundation(const CardCounts& counts) const {
        for (int f = 0; f < kFoundations; ++f) {
            const Pile& foundation = table_.At(FoundationPile(f));
            if (foundation.Empty()) {
                for (int suit = 0; suit < kSuits; ++suit) {
                    if (Holds(counts, suit, startRank_)) return true;
                }
            } else if (NextRank(foundation.Top().rank) != startRank_ &&
                       Holds(counts, foundation.Top().suit, NextRank(foundation.Top().rank))) {
                return true;
            }
        }
        return false;
    }

    // A card the stock or the waste can still bring fits the table as it lies.
    bool CandidateFits() const {
        for (int c = 0; c < Columns(); ++c) {
            const Pile& column = Column(c);
            if (column.Empty() ? candidates_ != CardCounts{} : column.TopFaceUp() && BuildsOnto(candidates_, column.Top())) {
                return true;
            }
        }
        return FitsAFoundation(candidates_);
    }

    bool IsProgress(const Move& move) const {
        switch (move.kind) {
            case MoveKind::Flip: return true;
            case MoveKind::Turn: return table_.Counters().recyclesUsed == 0;
            case MoveKind::Move:
                if (IsFoundation(move.to)) return OnFoundations() + 1 > rootOnFoundations_;
                if (move.from != kWastePile) return false;
                // A waste card laid on a column uncovers the next one; laid
                // in a reserve place it lets the stock turn again.
                return game_.IsColumn(move.to) || !Stock().Empty();
            default: return false;
        }
    }

    bool ProgressNow() {
        moves_.clear();
        game_.ListMoves(table_, moves_);
        return CandidateFits() ||
               std::any_of(moves_.begin(), moves_.end(), [this](const Move& move) { return IsProgress(move); });
    }

    // Which cards could come to lie on top if the cards above them could
    // each go onto any card that may lie on top at some time (or into a
    // column or reserve place that may be free): more than play can reach,
    // so when even this brings no move that gets somewhere, none exists.
    // Grown from the cards on top until nothing changes.
    bool MayProgress() const {
        CardCounts targets{};  // cards that may lie on top somewhere
        std::vector<std::vector<bool>> onTop(static_cast<std::size_t>(Columns()));
        bool freeColumn = false;
        bool freeReserve = false;
        for (int c = 0; c < Columns(); ++c) {
            const Pile& column = Column(c);
            onTop[static_cast<std::size_t>(c)].assign(column.cards.size(), false);
            if (column.Empty()) {
                freeColumn = true;
                continue;
            }
            onTop[static_cast<std::size_t>(c)].back() = true;
            Add(targets, column.Top());
        }
        for (int pile = game_.ReservePile(0); pile < game_.StockPile(); ++pile) {
            if (table_.At(pile).Empty()) freeReserve = true;
            AddAll(targets, table_.At(pile));
        }
        if (game_.variant_.takesFoundationBack) {
            for (int f = 0; f < kFoundations; ++f) AddAll(targets, table_.At(FoundationPile(f)));
        }
        auto leaves = [&](Card card) { return freeColumn || freeReserve || BuildsOnAny(card, targets); };

        for (bool grew = true; grew;) {
            grew = false;
            for (int c = 0; c < Columns(); ++c) {
                const Pile& column = Column(c);
                std::vector<bool>& top = onTop[static_cast<std::size_t>(c)];
                const int count = column.Count();
                const int faceUp = column.FirstFaceUpOnTop();
                for (int i = count - 2; i >= std::max(faceUp - 1, 0); --i) {
                    if (top[static_cast<std::size_t>(i)] || !leaves(column.cards[static_cast<std::size_t>(i + 1)].card)) continue;
                    // Card i + 1 leaves as the first card of a run whose
                    // last card may lie on top.
                    bool cleared = top[static_cast<std::size_t>(i + 1)];
                    for (int m = i + 2; !cleared && game_.rules_.movePartial && m < count &&
                                        game_.Builds(startRank_, column.cards[static_cast<std::size_t>(m)].card,
                                                     column.cards[static_cast<std::size_t>(m - 1)].card);
                         ++m) {
                        cleared = top[static_cast<std::size_t>(m)];
                    }
                    if (!cleared) continue;
                    if (i < faceUp) return true;  // a face-down card to turn up
                    top[static_cast<std::size_t>(i)] = true;
                    Add(targets, column.cards[static_cast<std::size_t>(i)].card);
                    grew = true;
                }
                if (!freeColumn && count > 0 && top.front() && leaves(column.cards.front().card)) freeColumn = grew = true;
            }
            for (int pile = game_.ReservePile(0); !freeReserve && pile < game_.StockPile(); ++pile) {
                if (freeColumn || BuildsOnAny(table_.At(pile).Top(), targets)) freeReserve = grew = true;
            }
        }

        CardCounts uncovered{};  // cards not on a foundation that may lie on top
        for (int c = 0; c < Columns(); ++c) {
            for (int i = 0; i < Column(c).Count(); ++i) {
                if (onTop[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)]) Add(uncovered, Column(c).cards[static_cast<std::size_t>(i)].card);
            }
        }
        for (int pile = game_.ReservePile(0); pile < game_.StockPile(); ++pile) AddAll(uncovered, table_.At(pile));
        const Pile& waste = table_.At(kWastePile);
        if (!waste.Empty()) {
            Add(uncovered, waste.Top());
            if (freeColumn || BuildsOnAny(waste.Top(), targets) || (freeReserve && !Stock().Empty())) return true;
        }
        if (FitsAFoundation(uncovered) || FitsAFoundation(candidates_)) return true;
        if (candidates_ == CardCounts{}) return false;
        if (freeColumn) return true;
        for (int suit = 0; suit < kSuits; ++suit) {
            for (int rank = 0; rank < kRanksPerSuit; ++rank) {
                if (Holds(candidates_, suit, rank) && BuildsOnAny(Card{suit, rank}, targets)) return true;
            }
        }
        return false;
    }

    // The piles the search changes, as one number.
    std::uint64_t Key() const {
        std::uint64_t key = 1469598103934665603ULL;
        for (int pile = 0; pile < game_.StockPile(); ++pile) {
            for (const TableCard& tc : table_.At(pile).cards) {
                key = (key ^ static_cast<std::uint64_t>(tc.card.suit * 32 + tc.card.rank * 2 + (tc.faceUp ? 1 : 0))) *
                      1099511628211ULL;
            }
            key = (key ^ 0xFFU) * 1099511628211ULL;
        }
        return key;
    }

    // A move that only rearranges cards the search may move back and forth.
    // Of several empty columns or reserve places only the first is tried,
    // and a whole column never moves into an empty one.
    bool IsRearrangement(const Move& move, int firstEmptyColumn, int firstEmptyReserve) const {
        if (move.kind != MoveKind::Move || IsFoundation(move.to)) return false;
        if (table_.At(move.to).Empty()) {
            if (game_.IsColumn(move.to) && (move.to != firstEmptyColumn || move.count == table_.At(move.from).Count())) {
                return false;
            }
            if (game_.IsReserve(move.to) && move.to != firstEmptyReserve) return false;
        }
        return true;
    }

    int FirstEmpty(int from, int to) const {
        for (int pile = from; pile < to; ++pile) {
            if (table_.At(pile).Empty()) return pile;
        }
        return -1;
    }

    bool Visit() {
        if (!seen_.insert(Key()).second) return false;
        if (static_cast<int>(seen_.size()) > kSearchPositions) return true;
        if (ProgressNow()) return true;
        std::vector<Move> rearrangements;
        const int emptyColumn = FirstEmpty(ColumnPile(0), ColumnPile(Columns()));
        const int emptyReserve = FirstEmpty(game_.ReservePile(0), game_.StockPile());
        std::copy_if(moves_.begin(), moves_.end(), std::back_inserter(rearrangements),
                     [&](const Move& move) { return IsRearrangement(move, emptyColumn, emptyReserve); });
        for (Move move : rearrangements) {
            table_.Apply(move);
            const bool found = Visit();
            table_.Undo(move);
            if (found) return true;
        }
        return false;
    }

    const FortyThievesGame& game_;
    Table table_;
    int startRank_ = kRankAce;
    int rootOnFoundations_ = 0;
    CardCounts candidates_{};
    std::vector<Move> moves_;
    std::unordered_set<std::uint64_t> seen_;
};

bool FortyThievesGame::HasMoveLeft(const Table& table) const { return Search(*this, table).FindsProgress(); }

}  // namespace quillon
