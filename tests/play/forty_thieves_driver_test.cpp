// The ten games of the Forty Thieves family played through the test driver
// process by mouse alone. The first dump shows the whole deal (face-down
// cards and the stock in order included), so a model of the game beside the
// driver searches the table model for a win; each move of the plan is made
// by a click, a drag or a double-click at the places the layout gives, and
// after every step the dump must show the table the model expects, with
// every card of both packs in exactly one pile. Where the search wins none
// of the deals it is given quickly, a deal is played to its blocked end
// instead: the search's first fresh choice at every step until the deal is
// over by itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <unordered_set>

#include "fakes.h"
#include "games/forty_thieves.h"
#include "games/rules.h"
#include "play_support.h"

namespace quillon::play_test {
namespace {

using Game = FortyThievesGame;

constexpr int kSearchNodeLimit = 150'000;
// A plan longer than this is not followed further.
constexpr std::size_t kPlanLimit = 600;
// Where a column card is grabbed: inside the strip of it that the fan shows.
constexpr Point kGrip{kCardWidth / 2, 5};

// The game as a model beside the driver: its rules and layout, its table set
// from a dump, and a depth-first search for a win.
class Model {
public:
    Model(int id, const std::vector<std::pair<int, int>>& options)
        : settings_(options), game_(canvas_, services_, settings_, id) {
        game_.NewGame(0);
    }

    bool Load(const TableDump& dump) { return game_.SetCards(TableFromDump(game_, dump)); }

    const Game& Rules() const { return game_; }

    // The moves worth making in a position, best first: a card to turn up
    // alone; a foundation move that cannot be wrong alone; then foundation
    // moves, cards into play from the waste and the reserve, moves that
    // uncover a card or empty a column, moves into an empty column or
    // reserve place, and last the stock. Foundation cards are never taken
    // back, a card already built on a fitting card moves only to let the
    // card under it go home, and of several empty columns or reserve places
    // only the first is used.
    std::vector<Move> Moves(const Table& table) const {
        std::vector<Move> listed;
        game_.ListMoves(table, listed);
        std::vector<std::pair<int, Move>> ranked;
        for (const Move& move : listed) {
            if (move.kind == MoveKind::Flip) return {move};
            const int priority = Priority(table, move);
            if (priority == kForced) return {move};
            if (priority != kSkip) ranked.push_back({priority, move});
        }
        std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<Move> moves;
        for (const auto& entry : ranked) moves.push_back(entry.second);
        return moves;
    }

    std::optional<std::vector<Move>> Solve(const Table& table) {
        std::vector<Move> plan;
        seen_.clear();
        Table position = table;
        if (Search(position, plan)) return plan;
        return std::nullopt;
    }

    // The first foundation that takes `card`; -1 when none does. A
    // double-click sends a card there.
    int FoundationFor(const Table& table, Card card) const {
        for (int f = 0; f < Game::kFoundations; ++f) {
            if (FitsFoundation(card, table.At(Game::FoundationPile(f)).Top(), table.Counters().startRank)) {
                return Game::FoundationPile(f);
            }
        }
        return -1;
    }

private:
    static constexpr int kForced = -1;
    static constexpr int kSkip = 100;

    bool Is(int pile, PileRole role) const { return game_.Cards().At(pile).role == role; }

    // How many copies of `card` lie on the foundations.
    static int Home(const Table& table, Card card) {
        int copies = 0;
        for (int f = 0; f < Game::kFoundations; ++f) {
            const Pile& foundation = table.At(Game::FoundationPile(f));
            if (!foundation.Empty() && foundation.Top().suit == card.suit &&
                RankDistance(table.Counters().startRank, card.rank) < foundation.Count()) {
                ++copies;
            }
        }
        return copies;
    }

    // No card left in play could ever be built on `card`.
    bool NothingBuildsOn(const Table& table, Card card) const {
        const int startRank = table.Counters().startRank;
        if (card.rank == startRank) return true;
        const int lower = PreviousRank(card.rank);
        for (int suit = 0; suit < 4; ++suit) {
            const Card below{suit, lower};
            if (game_.Builds(startRank, below, card) && Home(table, below) < 2) return false;
        }
        return true;
    }

    int Priority(const Table& table, const Move& move) const {
        if (move.kind == MoveKind::Turn) return 8;
        if (move.kind == MoveKind::Recycle) return 9;
        if (move.kind != MoveKind::Move || Is(move.from, PileRole::Foundation)) return kSkip;
        const Pile& source = table.At(move.from);
        const int index = source.Count() - move.count;
        const Card moving = source.cards[static_cast<std::size_t>(index)].card;
        if (Is(move.to, PileRole::Foundation)) {
            if (move.to != FoundationFor(table, moving)) return kSkip;
            return NothingBuildsOn(table, moving) ? kForced : 0;
        }
        if (Is(move.from, PileRole::Waste)) return Is(move.to, PileRole::Cell) ? 6 : 2;
        if (Is(move.from, PileRole::Cell)) return Is(move.to, PileRole::Cell) ? kSkip : 1;
        // From a column.
        const bool empties = index == 0;
        const TableCard* under = empties ? nullptr : &source.cards[static_cast<std::size_t>(index - 1)];
        const bool uncoversFaceDown = under != nullptr && !under->faceUp;
        const bool onBuild = under != nullptr && under->faceUp && game_.Builds(table.Counters().startRank, moving, under->card);
        if (onBuild && FoundationFor(table, under->card) < 0) return kSkip;
        const Pile& target = table.At(move.to);
        if (target.Empty()) {
            if (empties || move.to != FirstEmpty(table, move.to)) return kSkip;
            return Is(move.to, PileRole::Cell) ? 7 : (uncoversFaceDown ? 3 : 5);
        }
        return uncoversFaceDown || empties ? 1 : 4;
    }

    // The first empty pile of the same role as `pile`.
    int FirstEmpty(const Table& table, int pile) const {
        for (int other = 0; other < table.PileCount(); ++other) {
            if (table.At(other).role == table.At(pile).role && table.At(other).Empty()) return other;
        }
        return -1;
    }

    bool Search(Table& table, std::vector<Move>& plan) {
        if (game_.GoalReached(table)) return true;
        if (plan.size() >= kPlanLimit || static_cast<int>(seen_.size()) >= kSearchNodeLimit ||
            !seen_.insert(table.Hash()).second) {
            return false;
        }
        for (Move move : Moves(table)) {
            table.Apply(move);
            plan.push_back(move);
            if (Search(table, plan)) return true;
            plan.pop_back();
            table.Undo(move);
        }
        return false;
    }

    test::RecordingCanvas canvas_;
    test::FakeServices services_;
    // The stored option values of Forty Thieves, defaults for the rest.
    FixedRuleSettings settings_;
    Game game_;
    std::unordered_set<std::size_t> seen_;
};

// The mouse commands of a move on `table` as it lies before it.
std::vector<std::string> MouseFor(const Model& model, const Table& table, const Move& move) {
    const TableLayout& layout = model.Rules().Layout();
    const Pile& source = table.At(move.from);
    switch (move.kind) {
        case MoveKind::Turn:
        case MoveKind::Flip:
            return {ClickCard(layout.CardPlace(table, move.from, source.Count() - 1))};
        case MoveKind::Recycle:
            return {ClickCard(layout.Shape(move.to).place)};
        case MoveKind::Move: {
            const Point card = layout.CardPlace(table, move.from, source.Count() - move.count);
            if (table.At(move.to).role == PileRole::Foundation) return {Command("dblclick", Offset(card, kCardCentre))};
            const Point grab = source.role == PileRole::Tableau ? Offset(card, kGrip) : Offset(card, kCardCentre);
            return {Drag(grab, Offset(layout.NextCardPlace(table, move.to), kCardCentre))};
        }
        default: return {};
    }
}

struct Case {
    int id;
    const char* name;
    int seed;
    std::vector<std::pair<int, int>> options;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class FortyThievesDriverTest : public DriverTest, public testing::WithParamInterface<Case> {
protected:
    FortyThievesDriverTest() { packs_ = 2; }

    // Deals the case's seed and loads the model from the dump.
    std::optional<TableDump> Deal(Model& model) {
        const Case& c = GetParam();
        if (!c.options.empty()) StoreOptions(FortyThievesRuleOptions(), c.options);
        std::optional<TableDump> dump = StartDeal(c.id, c.seed);
        EXPECT_TRUE(dump);
        if (!dump) return dump;
        EXPECT_TRUE(model.Load(*dump)) << "the dump holds the whole deal";
        driver_->Send(Screenshot("deal"));
        return dump;
    }

    // Makes `move` by mouse; the dump after it must show `table` once the
    // move is applied to it.
    std::optional<TableDump> Step(const Model& model, Table& table, Move move, const TableDump& dump) {
        const std::vector<std::string> mouse = MouseFor(model, table, move);
        std::optional<TableDump> next = PlayMove(mouse, dump);
        if (!next) return next;
        table.Apply(move);
        ExpectPilesMatch(model.Rules().Layout(), table, *next, mouse.front());
        return next;
    }
};

TEST_P(FortyThievesDriverTest, ADealIsWonByMouseAlone) {
    Model model(GetParam().id, GetParam().options);
    std::optional<TableDump> dump = Deal(model);
    ASSERT_TRUE(dump);
    const std::optional<std::vector<Move>> plan = model.Solve(model.Rules().Cards());
    ASSERT_TRUE(plan) << "seed " << GetParam().seed << " is not a deal the search wins";
    ASSERT_TRUE(PlayPlan(
        model.Rules().Layout(), model.Rules().Cards(), *plan, dump,
        [&](const Table& table, const Move& move) { return MouseFor(model, table, move); }, Applied));
    EXPECT_TRUE(dump->Won()) << dump->status;
    driver_->Send("advance 6");
    driver_->Send(Screenshot("won"));
    ExpectCleanExit();
}

class FortyThievesBlockedDriverTest : public FortyThievesDriverTest {};

// The search's first choice that leads to a position not seen before, at
// every step; with none left, any such legal move. The deal must be over by
// itself before the moves run out.
TEST_P(FortyThievesBlockedDriverTest, ADealIsPlayedByMouseToItsBlockedEnd) {
    Model model(GetParam().id, GetParam().options);
    std::optional<TableDump> dump = Deal(model);
    ASSERT_TRUE(dump);
    Table table = model.Rules().Cards();
    std::unordered_set<std::size_t> seen{table.Hash()};
    for (int step = 0; !dump->Finished(); ++step) {
        std::vector<Move> moves = model.Moves(table);
        auto choice = FirstToUnseen(table, moves, seen);
        if (choice == moves.end()) {
            moves.clear();
            model.Rules().ListMoves(table, moves);
            choice = FirstToUnseen(table, moves, seen);
        }
        ASSERT_NE(choice, moves.end()) << "the player is stuck at step " << step << " but the deal is not over";
        dump = Step(model, table, *choice, *dump);
        ASSERT_TRUE(dump);
        if (HasFailure()) return;
        seen.insert(table.Hash());
        if (step == 60) driver_->Send(Screenshot("played"));
    }
    EXPECT_FALSE(dump->Won());
    // The stock is used up, or (Octave) waits behind a waste card that
    // nothing takes.
    EXPECT_TRUE(dump->Pile("stock").empty() || !dump->Pile("waste").empty());
    driver_->Send(Screenshot("blocked"));
    ExpectCleanExit();
}

// The deals the search wins, found once by running it over the first
// seeds.
INSTANTIATE_TEST_SUITE_P(Won, FortyThievesDriverTest,
                         testing::Values(Case{18, "emperor", 2, {}}, Case{27, "indian", 8, {}},
                                         Case{32, "limited", 5, {}}, Case{33, "lucas", 5, {}},
                                         Case{35, "midshipman", 1, {}}, Case{38, "number-ten", 15, {}}));

// Within the search's bounds none of the first forty deals of these games is
// won: each plays a deal to its blocked end.
INSTANTIATE_TEST_SUITE_P(Blocked, FortyThievesBlockedDriverTest,
                         testing::Values(Case{21, "forty-thieves", 1, {}}, Case{34, "maria", 1, {}},
                                         Case{46, "rank-and-file", 1, {}}, Case{39, "octave", 1, {}}));

}  // namespace
}  // namespace quillon::play_test
