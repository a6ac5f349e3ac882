/*
 * Implements Klondike and the three variants that share its table, on top of RuledGame. A static
 * option table and one row of kVariants per game fix the rules. ReadDealRules copies the option
 * values into rules_ when the game is built and again through ReadRules, so the rule tests read
 * rules_ rather than the store. Those tests (Builds, EmptyColumnTakes, IsValidRun,
 * FoundationTakes) serve the drag checks, the click moves, ListMoves and the no-move analysis
 * alike. Pile indexes follow the order in which LayOut adds the piles, and HasMoveLeft runs cheap
 * checks before the costly searches and the run simulation.
 */
#include "games/klondike.h"

#include <algorithm>

#include "games/rules.h"

namespace quillon {
namespace {

// The rows follow the KlondikeOption enum, which indexes this array; the first number of each row
// equals the same entry of kKlondikeDefaults.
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
// Fixed values for the variants without settings: unlike the Klondike defaults, they allow partial
// rows and give two recycles instead of three.
constexpr std::array<int, kKlondikeOptionCount> kVariantValues = {1, 0, 0, 1, 3, 2, kRankAce, 0};

// Only Klondike reads its options. Aces Up deals its stock to the columns, Whitehead deals face
// up, and Thumb and Pouch and Whitehead let any card fill an empty column. Klondike and Thumb and
// Pouch search column moves in the no-move test; the other two simulate runs.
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

// Move keeps its pile indexes in single bytes.
std::uint8_t PileByte(int pile) { return static_cast<std::uint8_t>(pile); }

}  // namespace

const RuleOptionTable& KlondikeRuleOptions() { return kKlondikeTable; }

const KlondikeVariant* FindKlondikeVariant(int gameId) {
    // Gives nullptr when no row has this id.
    return FindVariant(std::span<const KlondikeVariant>(kVariants), gameId);
}

KlondikeGame::KlondikeGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId)
    : KlondikeGame(canvas, services, settings, gameId, kKlondikeTable) {}

// The base is built first with the variant's fixed values, so Option already answers when rules_
// is read. variant_ is declared before rules_ and binds to a row of the static kVariants array.
KlondikeGame::KlondikeGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId,
                           const RuleOptionTable& options)
    : RuledGame(canvas, services, gameId, settings, options,
                FixedValues(VariantRow<KlondikeVariant>(kVariants, gameId))),
      variant_(VariantRow<KlondikeVariant>(kVariants, gameId)),
      rules_(ReadDealRules()) {}

KlondikeGame::DealRules KlondikeGame::ReadDealRules() const {
    // Flag options count as set when non-zero; cards dealt, recycles and start card are kept as
    // numbers.
    return {Option(kMovePartial) != 0, Option(kAutoFlip) != 0,   Option(kFilledIn) != 0, Option(kTableauStart) != 0,
            Option(kCardsDealt),       Option(kRecycles),        Option(kStartCard)};
}

double KlondikeGame::GetRuleFactor() const {
    // Only these four options weigh in the factor; auto-flip, recycles and the start card leave it
    // unchanged.
    return RuleFactor({rules_.movePartial, rules_.tableauStart, rules_.filledIn, rules_.cardsDealt});
}

// ---- rule tests ----

bool KlondikeGame::Builds(int startRank, Card moving, Card target) const {
    // A card of the start rank never goes onto a column: with aces starting, an ace cannot be
    // built on a two.
    if (moving.rank == startRank) return false;
    switch (variant_.building) {
        case TableauRule::OtherColour: return OneLowerOtherColour(moving, target);
        case TableauRule::OtherSuit: return OneLowerOtherSuit(moving, target);
        case TableauRule::SameColour: return OneLowerSameColour(moving, target);
    }
    // Reached only for a value outside the three TableauRule cases.
    return false;
}

bool KlondikeGame::EmptyColumnTakes(int startRank, Card card) const {
    // A card that IsSuitCard refuses never fills an empty column, whatever the options.
    if (!IsSuitCard(card)) return false;
    if (variant_.emptyColumnTakesAny || !rules_.tableauStart) return true;
    // Otherwise only the rank PreviousRank gives for the start rank may fill it; the no-move
    // analysis calls that rank kingRank.
    return card.rank == PreviousRank(startRank);
}

bool KlondikeGame::IsValidRun(std::span<const TableCard> run) const {
    // run[0] is the deepest card, and each card is tested against the one below it. A run of zero
    // or one card, or any run under RunRule::AnyFaceUp, is valid.
    for (std::size_t i = 1; i < run.size(); ++i) {
        const Card below = run[i - 1].card;
        const Card above = run[i].card;
        const bool fits = variant_.runs == RunRule::AlternatingColour ? OneLowerOtherColour(above, below)
                          : variant_.runs == RunRule::OneSuit       ? OneLowerSameSuit(above, below)
                                                                    : true;
        if (!fits) return false;
    }
    return true;
}

// Goes through the virtual FoundationTakes, so a subclass's foundation test counts here too.
bool KlondikeGame::FitsAnyFoundation(const Table& table, Card card) const {
    for (int f = 0; f < kFoundations; ++f) {
        if (FoundationTakes(table, FoundationPile(f), card)) return true;
    }
    return false;
}

bool KlondikeGame::FoundationTakes(const Table& table, int pile, Card card) const {
    return FitsFoundation(card, table.At(pile).Top(), table.Counters().startRank);
}

bool KlondikeGame::CanPickUp(const Table& table, int pile, int index) const {
    const Pile& cards = table.At(pile);
    // The waste gives only its top card; foundations and the stock give none. On a column whose
    // top is face up, faceDown is the index of the lowest face-up card. With 5 cards of which 2
    // are face down, index 4 always lifts and 0 and 1 never do. Index 2 lifts the whole face-up
    // part, and 3 lifts only with partial rows and a valid run from it.
    const int top = cards.Count() - 1;
    // In Aces Up, WastePile is -1, which no real pile matches.
    if (pile == WastePile()) return index == top;
    if (!IsColumn(pile) || !cards.TopFaceUp()) return false;
    const int faceDown = cards.FirstFaceUpOnTop();
    if (index == top) return true;
    if (index < faceDown) return false;
    return rules_.movePartial ? IsValidRun(cards.From(index)) : index == faceDown;
}

bool KlondikeGame::TakesDrops(const Table& table, int pile) const {
    // Foundations always accept drops; columns accept them only when empty or face up on top; the
    // waste and the stock never do.
    return IsFoundation(pile) || (IsColumn(pile) && (table.At(pile).Empty() || table.At(pile).TopFaceUp()));
}

bool KlondikeGame::CanPlace(const Table& table, int, std::span<const TableCard> cards, int to) const {
    // The run itself was checked by CanPickUp, so here only its lowest card must fit. A foundation
    // takes exactly one card.
    if (cards.empty()) return false;
    const Card first = cards.front().card;
    const int startRank = table.Counters().startRank;
    const Pile& target = table.At(to);
    if (IsFoundation(to)) return cards.size() == 1 && FoundationTakes(table, to, first);
    if (!IsColumn(to)) return false;
    if (target.Empty()) return EmptyColumnTakes(startRank, first);
    return target.TopFaceUp() && Builds(startRank, first, target.Top());
}

std::optional<Move> KlondikeGame::ClickMove(const Table& table, int pile) const {
    const Pile& cards = table.At(pile);
    if (IsColumn(pile)) {
        // A column answers a click only by turning up its face-down top card.
        if (cards.Empty() || cards.TopFaceUp()) return std::nullopt;
        return Move{MoveKind::Flip, PileByte(pile), PileByte(pile)};
    }
    if (pile != StockPile()) return std::nullopt;
    // Aces Up has no waste: a stock click deals one card to each column, starting at the first.
    if (variant_.dealsStockToColumns) {
        if (cards.Empty()) return std::nullopt;
        return Move{MoveKind::DealRow, PileByte(pile), PileByte(ColumnPile(0)), kColumns};
    }
    if (!cards.Empty()) {
        // Turns cardsDealt cards onto the waste.
        return Move{MoveKind::Turn, PileByte(pile), PileByte(WastePile()), static_cast<std::uint8_t>(rules_.cardsDealt)};
    }
    // An empty stock takes the waste back while recycles remain; an empty waste gives no move.
    if (table.Counters().recyclesUsed < rules_.recycles && !table.At(WastePile()).Empty()) {
        return Move{MoveKind::Recycle, PileByte(WastePile()), PileByte(pile)};
    }
    return std::nullopt;
}

int KlondikeGame::Points(const Table&, const Move& move) const {
    // A waste card scores kFoundationPoints on a foundation and kMovePoints per card on a column.
    // A column card scores kMovePoints onto a foundation and nothing onto another column. A flip
    // earns kMovePoints, each recycle costs kRecyclePenalty, and turns and dealt rows score 0.
    const bool fromWaste = move.from == WastePile();
    switch (move.kind) {
        case MoveKind::Move:
            if (IsFoundation(move.to)) return fromWaste ? kFoundationPoints : kMovePoints;
            return fromWaste ? kMovePoints * move.count : 0;
        case MoveKind::Flip: return kMovePoints;
        case MoveKind::Recycle: return -kRecyclePenalty;
        default: return 0;
    }
}

bool KlondikeGame::CanRecycle(const Table& table) const {
    // Uses the same limit as the recycle click, without checking that the waste holds cards; it
    // never applies in Aces Up.
    return !variant_.dealsStockToColumns && table.Counters().recyclesUsed < rules_.recycles;
}

// ---- the deal ----

void KlondikeGame::ReadRules() { rules_ = ReadDealRules(); }

void KlondikeGame::LayOut(TableLayout& layout, Table& table) {
    // The piles are added in index order (waste, foundations, columns, stock), which WastePile,
    // FoundationPile, ColumnPile and StockPile assume. Aces Up leaves out the waste, so every
    // index there is one lower.
    SetLayout(kFan, kWasteFan, {{150, 550}, {50, 500, 350, 600}});
    if (!variant_.dealsStockToColumns) {
        layout.Add(table, PileRole::Waste,
                   {"waste", kWastePlace, kWasteFan, rules_.cardsDealt == 1 ? PileLook::Stack : PileLook::RecentFan});
    }
    for (int f = 0; f < kFoundations; ++f) {
        layout.Add(table, PileRole::Foundation, {"foundation" + std::to_string(f), FoundationPlace(f), {}, PileLook::TopOnly});
    }
    for (int c = 0; c < kColumns; ++c) {
        layout.Add(table, PileRole::Tableau, {"tableau" + std::to_string(c), ColumnPlace(c), kFan});
    }
    layout.Add(table, PileRole::Stock, {"stock", kStockPlace, {}, PileLook::Stack});
}

void KlondikeGame::FillShoe(CardShoe& shoe, Table& table) { TableGame::PrepareShoe(shoe, table); }

int KlondikeGame::StartRankFromDeck(CardShoe& shoe, Table& table) {
    // Takes the shoe's next card, lays it face up on the first foundation and makes its rank the
    // start rank.
    const Card first = shoe.Draw();
    table.Push(FoundationPile(0), first, true);
    return first.rank;
}

void KlondikeGame::PrepareShoe(CardShoe& shoe, Table& table) {
    FillShoe(shoe, table);
    // kStartCardFromDeck is the option's lowest value and means the rank comes from the deck; any
    // other value is the rank itself.
    const int startRank = rules_.startCard == kStartCardFromDeck ? StartRankFromDeck(shoe, table) : rules_.startCard;
    // Kept in the table's counters, where the rule tests and the analysis read it.
    table.Counters().startRank = startRank;
    // Without filled-in foundations, a drawn start card stays alone on the first foundation.
    if (!rules_.filledIn) return;
    // Excluding the start cards reshuffles the shoe without them, so a start
    // card drawn above is not dealt a second time.
    table.Lift(FoundationPile(0), 1);
    // Foundation f gets the start-rank card of suit f, so each foundation begins with one suit.
    for (int suit = 0; suit < kFoundations; ++suit) {
        table.Push(FoundationPile(suit), Card{suit, startRank}, true);
        shoe.ExcludeCard(suit, startRank);
    }
}

void KlondikeGame::Deal() {
    // Aces Up deals three passes over the columns, only the last one face up, so each column gets
    // three cards with its top showing.
    if (variant_.dealsStockToColumns) {
        for (int pass = 0; pass < 3; ++pass) {
            for (int c = 0; c < kColumns; ++c) DealCard(ColumnPile(c), pass == 2, "flip.wav");
        }
        return;
    }
    // Row r lays a face-up card on column r and then one card on each column to its right, face up
    // only in Whitehead. Column c ends with c + 1 cards and a face-up card on top, since row c is
    // the last row to reach it.
    for (int row = 0; row < kColumns; ++row) {
        DealCard(ColumnPile(row), true, "deal.wav");
        for (int c = row + 1; c < kColumns; ++c) DealCard(ColumnPile(c), variant_.dealsFaceUp, "deal.wav");
    }
}

// The flip belongs to the move that exposed the card: it takes no snapshot
// of its own, so one Undo takes back both.
void KlondikeGame::AfterPlayerMove() {
    // With the option off, the player turns the card with a click through ClickMove.
    if (!rules_.autoFlip) return;
    for (int c = 0; c < kColumns; ++c) {
        const Pile& column = Cards().At(ColumnPile(c));
        // Every column is checked, so a move that exposes cards in more than one column turns up
        // all of them.
        if (!column.Empty() && !column.TopFaceUp()) PlayWithoutSnapshot({MoveKind::Flip, PileByte(ColumnPile(c))});
    }
}

// ---- legal moves ----

void KlondikeGame::ListMoves(const Table& table, std::vector<Move>& moves) const {
    // The stock click (a turn, a recycle or a dealt row) is listed first.
    if (const std::optional<Move> click = ClickMove(table, StockPile())) moves.push_back(*click);
    for (int from = 0; from < table.PileCount(); ++from) {
        const Pile& source = table.At(from);
        // A face-down top allows only its flip; nothing else in that column can move until then.
        if (IsColumn(from) && !source.Empty() && !source.TopFaceUp()) {
            moves.push_back({MoveKind::Flip, PileByte(from), PileByte(from)});
            continue;
        }
        // Each index CanPickUp accepts gives one move per target. Foundations and the stock are
        // visited too, but CanPickUp accepts none of their cards.
        for (int index = source.Count() - 1; index >= 0; --index) {
            if (!CanPickUp(table, from, index)) continue;
            const std::span<const TableCard> cards = source.From(index);
            // Targets run from the first foundation to the last column. The waste lies below
            // FoundationPile(0) and the stock is StockPile(), so neither is a target.
            for (int to = FoundationPile(0); to < StockPile(); ++to) {
                if (to != from && CanPlace(table, from, cards, to)) {
                    moves.push_back({MoveKind::Move, PileByte(from), PileByte(to), static_cast<std::uint8_t>(cards.size())});
                }
            }
        }
    }
}

bool KlondikeGame::GoalReached(const Table& table) const {
    for (int pile = 0; pile < table.PileCount(); ++pile) {
        // The game is won when the waste, the stock and every column are empty, with all cards on
        // the foundations.
        if (!IsFoundation(pile) && !table.At(pile).Empty()) return false;
    }
    return true;
}

// ---- the no-move analysis ----

KlondikeGame::Columns KlondikeGame::ColumnsOf(const Table& table) const {
    Columns columns;
    for (int c = 0; c < kColumns; ++c) {
        const Pile& pile = table.At(ColumnPile(c));
        // faceDown counts the cards below the top face-up block, or the whole column when its top
        // is face down. The spans view the table's own cards.
        columns[static_cast<std::size_t>(c)] = {pile.cards, pile.TopFaceUp() ? pile.FirstFaceUpOnTop() : pile.Count()};
    }
    return columns;
}

bool KlondikeGame::HasMoveLeft(const Table& table) const {
    const Columns columns = ColumnsOf(table);
    // A column showing only face-down cards can still be flipped.
    if (std::any_of(columns.begin(), columns.end(), [](const Column& c) { return c.AllFaceDown(); })) return true;
    const int startRank = table.Counters().startRank;
    // While no recycle has been used and the stock still holds cards, the answer is yes without
    // searching.
    if (table.Counters().recyclesUsed == 0 && !table.At(StockPile()).Empty()) return true;
    // Tries the cards the stock can bring to the waste top first, then the variant's deeper
    // searches.
    const std::vector<Card> candidates = StockCandidates(table);
    if (CandidateMoveExists(table, columns, candidates)) return true;
    if (variant_.searchesColumnMoves &&
        (ColumnMoveExists(startRank, columns, candidates) || FoundationMoveExists(table, columns, candidates))) {
        return true;
    }
    // Aces Up and Whitehead, which do not search column moves, check run moves instead.
    return variant_.simulatesRuns && (EmptyColumnFreesCard(startRank, columns) || SimulatedRunsFree(table, columns));
}

// A run that may go into an empty column and leaves a card behind it.
bool KlondikeGame::EmptyColumnFreesCard(int startRank, const Columns& columns) const {
    // Needs an empty column to begin with.
    if (std::none_of(columns.begin(), columns.end(), [](const Column& c) { return c.Empty(); })) return false;
    for (const Column& column : columns) {
        // Walks down from the top while depth stays above 0, so a card remains below, and stays at
        // or above the face-up boundary, and while the cards from depth up form a valid run. With
        // 6 cards of which 2 are face down, depths 5 down to 2 are tried; moving from depth 2
        // leaves a face-down card to flip.
        for (int depth = static_cast<int>(column.cards.size()) - 1;
             depth > 0 && depth >= column.faceDown && IsValidRun(column.cards.subspan(static_cast<std::size_t>(depth)));
             --depth) {
            if (EmptyColumnTakes(startRank, column.At(depth))) return true;
        }
    }
    return false;
}

// The cards the stock can still bring to the top of the waste, in the order a
// turn back really lays them: each pass after one reverses the order of the
// pass before, so two passes after this one show every order there is.
std::vector<Card> KlondikeGame::StockCandidates(const Table& table) const {
    // Aces Up turns nothing onto a waste, so no card comes from the stock.
    if (variant_.dealsStockToColumns) return {};
    return CardsTheStockBrings(table, StockPile(), WastePile(), rules_.cardsDealt, rules_.recycles, 2);
}

bool KlondikeGame::CandidateMoveExists(const Table& table, const Columns& columns,
                                       const std::vector<Card>& candidates) const {
    const int startRank = table.Counters().startRank;
    for (const Card candidate : candidates) {
        // A stock card counts if it fits a foundation, fills an empty column, or builds on a
        // face-up column top.
        if (FitsAnyFoundation(table, candidate)) return true;
        for (const Column& column : columns) {
            if (column.Empty() ? EmptyColumnTakes(startRank, candidate)
                               : column.HasFaceUp() && Builds(startRank, candidate, column.Top())) {
                return true;
            }
        }
    }
    return false;
}

bool KlondikeGame::ColumnMoveExists(int startRank, const Columns& columns, const std::vector<Card>& candidates) const {
    // The rank that may fill an empty column when only kings may.
    const int kingRank = PreviousRank(startRank);
    const bool emptyTakesAny = variant_.emptyColumnTakesAny || !rules_.tableauStart;
    // The deepest face-up card, at index faceDown; it is used only on columns that have face-up
    // cards.
    auto lowestFaceUp = [](const Column& c) { return c.At(c.faceDown); };
    // Tells whether a king could take the column a move empties: either a king among the stock
    // candidates, or a king at the base of the face-up part of a column other than `except` that
    // has face-down cards under it.
    auto kingCouldUseSpace = [&](int except) {
        if (std::any_of(candidates.begin(), candidates.end(), [&](Card c) { return c.rank == kingRank; })) return true;
        for (int u = 0; u < kColumns; ++u) {
            const Column& other = columns[static_cast<std::size_t>(u)];
            if (u != except && other.faceDown > 0 && other.HasFaceUp() && lowestFaceUp(other).rank == kingRank) return true;
        }
        return false;
    };
    // Only whole face-up parts move, led by their lowest card.
    for (int s = 0; s < kColumns; ++s) {
        const Column& source = columns[static_cast<std::size_t>(s)];
        if (!source.HasFaceUp()) continue;
        const Card lowest = lowestFaceUp(source);
        for (int t = 0; t < kColumns; ++t) {
            const Column& target = columns[static_cast<std::size_t>(t)];
            if (t == s) continue;
            if (target.HasFaceUp() && Builds(startRank, lowest, target.Top())) {
                // Building counts when it uncovers a face-down card, or when the emptied source is
                // of use because any card may fill it or a king could.
                if (source.faceDown > 0 || emptyTakesAny || kingCouldUseSpace(t)) return true;
            } else if (target.Empty() && source.faceDown > 0) {
                if (emptyTakesAny || lowest.rank == kingRank) return true;
            }
        }
    }
    return false;
}

bool KlondikeGame::FoundationMoveExists(const Table& table, const Columns& columns,
                                        const std::vector<Card>& candidates) const {
    const int startRank = table.Counters().startRank;
    // Gathers the cards that could reach a foundation: the stock candidates, the face-up column
    // tops and, with partial rows, the cards under runs that can move away.
    std::vector<Card> cards = candidates;
    for (const Column& column : columns) {
        if (column.HasFaceUp()) cards.push_back(column.Top());
    }
    if (rules_.movePartial) {
        // A card under a run that can move away becomes free too.
        for (const Column& column : columns) {
            // Starts one above the lowest face-up card, so the card below at i - 1 is face up too.
            for (int i = column.faceDown + 1; i < static_cast<int>(column.cards.size()); ++i) {
                const Card moving = column.At(i);
                const bool movable = std::any_of(columns.begin(), columns.end(), [&](const Column& other) {
                    return &other != &column && other.HasFaceUp() && Builds(startRank, moving, other.Top());
                });
                if (movable) cards.push_back(column.At(i - 1));
            }
        }
    }
    // A card of the start rank counts at once, without asking the foundations.
    return std::any_of(cards.begin(), cards.end(),
                       [&](Card card) { return card.rank == startRank || FitsAnyFoundation(table, card); });
}

bool KlondikeGame::SimulatedRunsFree(const Table& table, const Columns& columns) const {
    for (int c = 0; c < kColumns; ++c) {
        // Each non-empty column in turn is held still while the others play.
        if (!columns[static_cast<std::size_t>(c)].Empty() && SimulationFreesFrom(table, columns, c)) return true;
    }
    return false;
}

// Plays runs between copies of the face-up parts of the columns, `fixedColumn`
// moving nothing, and reports whether that reaches a foundation move or
// empties a column that hides face-down cards. The sweeps stop when a
// position repeats (a run can travel back and forth between two columns
// whose tops both take it) or after kMaxSimulationSweeps.
bool KlondikeGame::SimulationFreesFrom(const Table& table, const Columns& columns, int fixedColumn) const {
    using Piles = std::array<std::vector<TableCard>, kColumns>;
    const int startRank = table.Counters().startRank;
    Piles piles;
    // Each copy holds only the face-up part of its column.
    for (int c = 0; c < kColumns; ++c) {
        const Column& column = columns[static_cast<std::size_t>(c)];
        piles[static_cast<std::size_t>(c)].assign(column.cards.begin() + column.faceDown, column.cards.end());
    }
    std::vector<Piles> seen;
    bool moved = true;
    // Runs at most kMaxSimulationSweeps sweeps, and only while the last sweep moved something.
    for (int sweep = 0; moved && sweep < kMaxSimulationSweeps; ++sweep) {
        for (const auto& pile : piles) {
            // Any top that fits a foundation ends the search with yes.
            if (!pile.empty() && FitsAnyFoundation(table, pile.back().card)) return true;
        }
        // A position seen before would only repeat the sweeps that followed it.
        if (std::find(seen.begin(), seen.end(), piles) != seen.end()) return false;
        seen.push_back(piles);
        moved = false;
        for (int i = 0; i < kColumns; ++i) {
            auto& from = piles[static_cast<std::size_t>(i)];
            if (i == fixedColumn || from.empty()) continue;
            // Grows the run down from the top card while the run stays valid: if all four cards of
            // a copy form a run, runStart reaches 0.
            std::size_t runStart = from.size() - 1;
            while (runStart > 0 && IsValidRun(std::span(from).subspan(runStart - 1))) --runStart;
            const Card lowest = from[runStart].card;
            for (int j = 0; j < kColumns; ++j) {
                auto& to = piles[static_cast<std::size_t>(j)];
                // Empty copies are skipped as targets; the run goes to the first column whose top
                // takes its lowest card.
                if (j == i || to.empty() || !Builds(startRank, lowest, to.back().card)) continue;
                to.insert(to.end(), from.begin() + static_cast<std::ptrdiff_t>(runStart), from.end());
                from.resize(runStart);
                moved = true;
                // Emptying a copy whose column hides face-down cards frees one of those cards.
                if (from.empty() && columns[static_cast<std::size_t>(i)].faceDown > 0) return true;
                // Each column moves at most once per sweep.
                break;
            }
        }
    }
    return false;
}

}  // namespace quillon
