#include "games/spider.h"

#include <algorithm>

#include "games/rules.h"

namespace quillon {
namespace {

constexpr RuleOption kSpiderOptions[kSpiderOptionCount] = {
    {"SuitAssembled", 1, 0, 1, OptionControl::CheckBox, "Suit must be &assembled before discarding.",
     "Suit must be assembled before discarding", {30, 60}},
    {"AutoFlip", 0, 0, 1, OptionControl::CheckBox, "Flip face down cards when available.",
     "Flip face down cards when available", {30, 90}},
    {"RowsFaceDown", 5, 0, 5, OptionControl::NumberField, "&Rows Dealt Face Down:", "Rows Dealt Face Down",
     {217, 115, 20}},
    {"StartCard", kRankAce, kStartCardFromDeck, kRankAce, OptionControl::StartCard, "Starting card", "Starting Card",
     {160, 145, 190, 20}, {}, /*nearestChoice=*/false, /*offersNextCard=*/true},
    {"DontShowAgain", 0, 0, 1, OptionControl::DontShowAgain, "&Don't show Spider Settings at start again", "",
     {30, 195}},
};

constexpr RuleOptionTable kSpiderTable{"Spider", "Spider", {172, 285}, {215, 190}, kSpiderOptions};

// SuitAssembled, AutoFlip, RowsFaceDown, StartCard, DontShowAgain
constexpr std::array<int, kSpiderOptionCount> kSpiderDefaults = {1, 0, 5, kRankAce, 0};

constexpr SpiderVariant kVariants[] = {
    {.gameId = 53, .name = "Spider", .readsOptions = true, .packs = 2, .columns = 10, .foundations = 8,
     .deal = SpiderDeal::TwoPackRows, .dealSound = "deal.wav", .fixed = kSpiderDefaults},
    {.gameId = 54, .name = "Spiderette", .readsOptions = false, .packs = 1, .columns = 7, .foundations = 4,
     .deal = SpiderDeal::KlondikeTriangle, .dealSound = "flip.wav", .fixed = kSpiderDefaults},
    {.gameId = 60, .name = "Will o' the Wisp", .readsOptions = false, .packs = 1, .columns = 7, .foundations = 4,
     .deal = SpiderDeal::ThreeRows, .dealSound = "flip.wav", .fixed = kSpiderDefaults},
};

// Spider deals four rows over every column, a fifth over the first four
// columns, and a last row face up.
constexpr int kFullRows = 4;
constexpr int kLongColumns = 4;
// Will o' the Wisp deals three rows, the last face up.
constexpr int kWispRows = 3;

std::uint8_t PileByte(int pile) { return static_cast<std::uint8_t>(pile); }

}  // namespace

const RuleOptionTable& SpiderRuleOptions() { return kSpiderTable; }

const SpiderVariant* FindSpiderVariant(int gameId) {
    return FindVariant(std::span<const SpiderVariant>(kVariants), gameId);
}

// ---- rank rules ----

bool SpiderBuilds(int startRank, Card moving, Card target) {
    return target.rank != startRank && IsOneHigher(target, moving);
}

bool IsSpiderRun(int startRank, std::span<const TableCard> cards) {
    if (cards.empty() || !cards.front().faceUp) return false;
    for (std::size_t i = 1; i < cards.size(); ++i) {
        const Card below = cards[i - 1].card;
        const Card above = cards[i].card;
        if (!cards[i].faceUp || above.suit != below.suit || !SpiderBuilds(startRank, above, below)) return false;
    }
    return true;
}

bool IsCompleteSuit(int startRank, std::span<const TableCard> cards) {
    return cards.size() == SpiderGame::kSuitLength && cards.front().card.rank == PreviousRank(startRank) &&
           IsSpiderRun(startRank, cards);
}

std::size_t RunStart(int startRank, std::span<const TableCard> cards) {
    if (cards.empty()) return 0;
    std::size_t start = cards.size() - 1;
    while (start > 0 && IsSpiderRun(startRank, cards.subspan(start - 1))) --start;
    return start;
}

// ---- the game ----

SpiderGame::SpiderGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId)
    : RuledGame(canvas, services, gameId, settings, kSpiderTable,
                FixedValues(VariantRow<SpiderVariant>(kVariants, gameId))),
      variant_(VariantRow<SpiderVariant>(kVariants, gameId)),
      rules_(ReadDealRules()) {}

SpiderGame::DealRules SpiderGame::ReadDealRules() const {
    return {OptionValue(kSpiderSuitAssembled) != 0, OptionValue(kSpiderAutoFlip) != 0,
            OptionValue(kSpiderRowsFaceDown), OptionValue(kSpiderStartCard)};
}

// Spiderette and Will o' the Wisp play with the hardest values, 1.875.
double SpiderGame::GetRuleFactor() const {
    constexpr double kPerFaceDownRow = 0.05;
    const double assembled = rules_.suitAssembled ? 1.5 : 1.0;
    return assembled * (1.0 + kPerFaceDownRow * rules_.rowsFaceDown);
}

// ---- placing rules ----

bool SpiderGame::CanPickUp(const Table& table, int pile, int index) const {
    return IsColumn(pile) && IsSpiderRun(table.Counters().startRank, table.At(pile).From(index));
}

bool SpiderGame::TakesDrops(const Table& table, int pile) const {
    return IsFoundation(pile) || (IsColumn(pile) && (table.At(pile).Empty() || table.At(pile).TopFaceUp()));
}

// A complete suit goes to an empty foundation whatever the settings say; with
// SuitAssembled off single cards build up by suit from the start rank too. A
// foundation that holds a whole suit is full.
bool SpiderGame::FoundationTakes(const Table& table, std::span<const TableCard> cards, int to) const {
    const int startRank = table.Counters().startRank;
    const Pile& target = table.At(to);
    if (IsCompleteSuit(startRank, cards)) return target.Empty();
    if (rules_.suitAssembled || cards.size() != 1 || target.Count() >= kSuitLength) return false;
    return FitsFoundation(cards.front().card, target.Top(), startRank);
}

bool SpiderGame::AnyFoundationTakes(const Table& table, std::span<const TableCard> cards) const {
    for (int f = 0; f < variant_.foundations; ++f) {
        if (FoundationTakes(table, cards, FoundationPile(f))) return true;
    }
    return false;
}

bool SpiderGame::CanPlace(const Table& table, int, std::span<const TableCard> cards, int to) const {
    if (cards.empty()) return false;
    if (IsFoundation(to)) return FoundationTakes(table, cards, to);
    if (!IsColumn(to)) return false;
    const Pile& target = table.At(to);
    if (target.Empty()) return true;
    return target.TopFaceUp() && SpiderBuilds(table.Counters().startRank, cards.front().card, target.Top());
}

// A stock click deals a row even over empty columns; an empty stock does
// nothing at all (no undo step either).
std::optional<Move> SpiderGame::ClickMove(const Table& table, int pile) const {
    const Pile& cards = table.At(pile);
    if (cards.Empty()) return std::nullopt;
    if (IsColumn(pile) && !cards.TopFaceUp()) return Move{MoveKind::Flip, PileByte(pile), PileByte(pile)};
    if (pile != StockPile()) return std::nullopt;
    return Move{MoveKind::DealRow, PileByte(pile), PileByte(ColumnPile(0)), static_cast<std::uint8_t>(variant_.columns)};
}

int SpiderGame::Points(const Table&, const Move& move) const {
    if (move.kind == MoveKind::Flip) return kMovePoints;
    if (move.kind == MoveKind::Move && IsFoundation(move.to)) return kMovePoints * move.count;
    return 0;
}

// The flip belongs to the move that exposed the card: it takes no snapshot
// of its own, so one Undo takes back both.
void SpiderGame::AfterPlayerMove() {
    if (!rules_.autoFlip) return;
    for (int c = 0; c < variant_.columns; ++c) {
        const Pile& column = Cards().At(ColumnPile(c));
        if (!column.Empty() && !column.TopFaceUp()) PlayWithoutSnapshot({MoveKind::Flip, PileByte(ColumnPile(c))});
    }
}

// ---- the deal ----

void SpiderGame::ReadRules() { rules_ = ReadDealRules(); }

void SpiderGame::LayOut(TableLayout& layout, Table& table) {
    SetLayout(kFan, {}, {{150, 550}, {50, 500, 350, 600}});
    for (int f = 0; f < variant_.foundations; ++f) {
        layout.Add(table, PileRole::Foundation,
                   {"foundation" + std::to_string(f), FoundationPlace(f), {}, PileLook::TopOnly});
    }
    for (int c = 0; c < variant_.columns; ++c) {
        layout.Add(table, PileRole::Tableau,
                   {"tableau" + std::to_string(c), ColumnPlace(c), kFan, PileLook::Fan, true, kColumnBottom});
    }
    layout.Add(table, PileRole::Stock, {"stock", kStockPlace, {}, PileLook::Stack});
}

// With "Next card from deck" the rank of the shoe's next card is the start
// rank of the deal; the card itself is dealt like any other.
void SpiderGame::PrepareShoe(CardShoe& shoe, Table& table) {
    shoe.SetPacks(variant_.packs);
    shoe.IncludeAll();
    shoe.Shuffle();
    const int startRank = rules_.startCard == kStartCardFromDeck ? shoe.Peek(0).rank : rules_.startCard;
    table.Counters().startRank = startRank;
    ShowStartRank(startRank);
}

// A start rank drawn from the deck is named in the status bar, so the player
// knows where a run ends.
void SpiderGame::ShowStartRank(int startRank) {
    const std::string text =
        rules_.startCard == kStartCardFromDeck ? "Starting card: " + std::string(RankName(startRank)) : std::string();
    if (text != StatusLeft()) SetStatusLeft(text);
}

void SpiderGame::Deal() {
    const std::string_view sound = variant_.dealSound;
    switch (variant_.deal) {
        case SpiderDeal::TwoPackRows:
            for (int row = 0; row < kFullRows; ++row) {
                for (int c = 0; c < variant_.columns; ++c) DealCard(ColumnPile(c), row >= rules_.rowsFaceDown, sound);
            }
            for (int c = 0; c < kLongColumns; ++c) DealCard(ColumnPile(c), rules_.rowsFaceDown <= kFullRows, sound);
            for (int c = 0; c < variant_.columns; ++c) DealCard(ColumnPile(c), true, sound);
            return;
        case SpiderDeal::KlondikeTriangle:
            for (int row = 0; row < variant_.columns; ++row) {
                DealCard(ColumnPile(row), true, sound);
                for (int c = row + 1; c < variant_.columns; ++c) DealCard(ColumnPile(c), false, sound);
            }
            return;
        case SpiderDeal::ThreeRows:
            for (int row = 0; row < kWispRows; ++row) {
                for (int c = 0; c < variant_.columns; ++c) DealCard(ColumnPile(c), row == kWispRows - 1, sound);
            }
            return;
    }
}

// ---- legal moves ----

void SpiderGame::ListMoves(const Table& table, std::vector<Move>& moves) const {
    if (const std::optional<Move> deal = ClickMove(table, StockPile())) moves.push_back(*deal);
    for (int c = 0; c < variant_.columns; ++c) {
        const int from = ColumnPile(c);
        const Pile& source = table.At(from);
        if (const std::optional<Move> flip = ClickMove(table, from)) {
            moves.push_back(*flip);
            continue;
        }
        for (int index = source.Count() - 1; index >= 0 && CanPickUp(table, from, index); --index) {
            const std::span<const TableCard> cards = source.From(index);
            for (int to = 0; to < StockPile(); ++to) {
                if (to != from && CanPlace(table, from, cards, to)) {
                    moves.push_back({MoveKind::Move, PileByte(from), PileByte(to), static_cast<std::uint8_t>(cards.size())});
                }
            }
        }
    }
}

bool SpiderGame::GoalReached(const Table& table) const {
    for (int pile = ColumnPile(0); pile <= StockPile(); ++pile) {
        if (!table.At(pile).Empty()) return false;
    }
    return true;
}

// ---- the no-move analysis ----

// Not blocked while the stock can deal, a column waits to be turned up, a
// complete suit or (SuitAssembled off) a top card can go to a foundation, an
// empty column can take a run that leaves a card behind, a run can join its
// own suit, or playing the runs out between the columns frees something.
bool SpiderGame::HasMoveLeft(const Table& table) const {
    if (!table.At(StockPile()).Empty()) return true;
    const int startRank = table.Counters().startRank;
    for (int c = 0; c < variant_.columns; ++c) {
        const Pile& column = table.At(ColumnPile(c));
        if (column.Empty()) continue;
        if (!column.TopFaceUp()) return true;
        const std::span<const TableCard> run = column.From(static_cast<int>(RunStart(startRank, column.cards)));
        if (AnyFoundationTakes(table, run) || AnyFoundationTakes(table, run.last(1))) return true;
    }
    if (EmptyColumnFreesCard(table) || RunCanJoinItsSuit(table)) return true;
    for (int c = 0; c < variant_.columns; ++c) {
        if (!table.At(ColumnPile(c)).Empty() && SimulationFreesFrom(table, c)) return true;
    }
    return false;
}

bool SpiderGame::EmptyColumnFreesCard(const Table& table) const {
    bool emptyColumn = false;
    bool cardUnderRun = false;
    for (int c = 0; c < variant_.columns; ++c) {
        const Pile& column = table.At(ColumnPile(c));
        emptyColumn = emptyColumn || column.Empty();
        cardUnderRun = cardUnderRun || RunStart(table.Counters().startRank, column.cards) > 0;
    }
    return emptyColumn && cardUnderRun;
}

// A run that can go onto a card of its own suit makes a longer run of one
// suit: the way to a complete suit, so the deal is not blocked.
bool SpiderGame::RunCanJoinItsSuit(const Table& table) const {
    const int startRank = table.Counters().startRank;
    for (int c = 0; c < variant_.columns; ++c) {
        const Pile& from = table.At(ColumnPile(c));
        if (from.Empty()) continue;
        const Card lowest = from.cards[RunStart(startRank, from.cards)].card;
        for (int d = 0; d < variant_.columns; ++d) {
            const Pile& to = table.At(ColumnPile(d));
            if (d != c && to.TopFaceUp() && to.Top().suit == lowest.suit && SpiderBuilds(startRank, lowest, to.Top())) {
                return true;
            }
        }
    }
    return false;
}

// Plays the longest run on top of each column onto the first other column
// whose top takes it, on copies of the face-up parts, `fixedColumn` moving
// nothing. Emptying a column, turning a card up, joining a run to its suit
// or completing a suit (or, with single cards allowed, uncovering one a
// foundation takes) means the deal goes on. The sweeps stop once kSimulationCardLimit cards have moved.
bool SpiderGame::SimulationFreesFrom(const Table& table, int fixedColumn) const {
    const int startRank = table.Counters().startRank;
    std::vector<std::vector<TableCard>> piles;
    for (int c = 0; c < variant_.columns; ++c) {
        const Pile& column = table.At(ColumnPile(c));
        piles.emplace_back(column.cards.begin() + column.FirstFaceUpOnTop(), column.cards.end());
    }
    int movedCards = 0;
    for (bool moved = true; moved;) {
        moved = false;
        for (int i = 0; i < variant_.columns; ++i) {
            auto& from = piles[static_cast<std::size_t>(i)];
            if (i == fixedColumn || from.empty()) continue;
            const std::size_t start = RunStart(startRank, from);
            for (int j = 0; j < variant_.columns; ++j) {
                auto& to = piles[static_cast<std::size_t>(j)];
                if (j == i || to.empty() || !SpiderBuilds(startRank, from[start].card, to.back().card)) continue;
                if (to.back().card.suit == from[start].card.suit) return true;
                to.insert(to.end(), from.begin() + static_cast<std::ptrdiff_t>(start), from.end());
                movedCards += static_cast<int>(from.size() - start);
                from.resize(start);
                if (from.empty()) return true;
                if (AnyFoundationTakes(table, std::span(from).last(1))) return true;
                if (movedCards >= kSimulationCardLimit) return false;
                moved = true;
                break;
            }
        }
    }
    return false;
}

}  // namespace quillon
