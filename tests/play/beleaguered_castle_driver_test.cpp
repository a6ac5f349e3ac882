// Beleaguered Castle, Citadel and Streets and Alleys played through the test
// driver process by mouse alone. Every card lies face up from the deal on,
// so the first dump gives the whole position: a bounded search over the
// table model plans a win, and each move is made by a drag or a
// double-click at the places the layout gives. After every step each card
// must lie in exactly one pile, as the model predicts.
#include <gtest/gtest.h>

#include <algorithm>
#include <unordered_set>

#include "fakes.h"
#include "games/beleaguered_castle.h"
#include "open_game_play.h"
#include "play_support.h"

namespace quillon::play_test {
namespace {

using Game = BeleagueredCastleGame;

constexpr int kSearchNodeLimit = 200'000;
// A plan longer than this is not followed further (and the recursion stays
// shallow).
constexpr std::size_t kPlanLimit = 1000;
constexpr int kSeedsToTry = 12;

class NoRuleSettings final : public RuleSettings {
public:
    std::vector<int> Values(const RuleOptionTable&) override { return {}; }
    bool Edit(const RuleOptionTable&) override { return false; }
    void ShowRules(const RuleOptionTable&, std::vector<std::string>) override {}
};

// The game as a model beside the driver: its rules and layout, its table
// set from a dump, and a depth-first search for a win.
class Model {
public:
    explicit Model(int id) : game_(canvas_, services_, settings_, id) { game_.NewGame(0); }

    bool Load(const TableDump& dump) {
        Table table;
        for (const Pile& pile : game_.Cards().Piles()) table.AddPile(pile.role);
        for (int pile = 0; pile < table.PileCount(); ++pile) {
            for (const DumpCard& card : dump.Pile(game_.Layout().Shape(pile).name)) {
                table.Push(pile, Card{Suit(card), RankCode(card)}, card.faceUp);
            }
        }
        return game_.SetCards(table);
    }

    const Game& Rules() const { return game_; }

    std::optional<std::vector<Move>> Solve(const Table& table) {
        std::vector<Move> plan;
        seen_.clear();
        if (Search(table, plan)) return plan;
        return std::nullopt;
    }

private:
    // Rows are interchangeable: positions whose rows differ only in their
    // order are one position.
    static std::size_t Key(const Table& table) {
        std::vector<std::vector<TableCard>> rows;
        for (int r = 0; r < Game::kRows; ++r) rows.push_back(table.At(Game::RowPile(r)).cards);
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
            return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                [](const TableCard& x, const TableCard& y) {
                                                    return std::pair(x.card.suit, x.card.rank) <
                                                           std::pair(y.card.suit, y.card.rank);
                                                });
        });
        Table key;
        for (int pile = 0; pile < table.PileCount(); ++pile) {
            const int r = pile - Game::RowPile(0);
            const bool isRow = r >= 0 && r < Game::kRows;
            key.AddPile(table.At(pile).role);
            for (const TableCard& tc : isRow ? rows[static_cast<std::size_t>(r)] : table.At(pile).cards) {
                key.Push(pile, tc.card, tc.faceUp);
            }
        }
        return key.Hash();
    }

    // A card whose lower neighbours (pip value one less, any suit) are all
    // home can serve as no target: sending it home is never a mistake.
    static bool SafeHome(const Table& table, const Move& move) {
        if (table.At(move.to).role != PileRole::Foundation) return false;
        const int pip = PipValue(table.At(move.from).Top().rank);
        for (int f = 0; f < Game::kFoundations; ++f) {
            const Card top = table.At(Game::FoundationPile(f)).Top();
            if (pip > 2 && (top.IsNone() || PipValue(top.rank) < pip - 1)) return false;
        }
        return true;
    }

    // Foundation moves first, then moves onto cards, then into empty rows;
    // moving a row's only card into an empty row changes nothing.
    static int Priority(const Table& table, const Move& move) {
        if (table.At(move.to).role == PileRole::Foundation) return 0;
        return table.At(move.to).Empty() ? 2 : 1;
    }

    bool Search(const Table& table, std::vector<Move>& plan) {
        if (game_.GoalReached(table)) return true;
        if (plan.size() >= kPlanLimit || static_cast<int>(seen_.size()) >= kSearchNodeLimit ||
            !seen_.insert(Key(table)).second) {
            return false;
        }
        std::vector<Move> moves;
        game_.ListMoves(table, moves);
        std::stable_sort(moves.begin(), moves.end(),
                         [&](const Move& a, const Move& b) { return Priority(table, a) < Priority(table, b); });
        const auto safe = std::find_if(moves.begin(), moves.end(), [&](const Move& m) { return SafeHome(table, m); });
        if (safe != moves.end()) moves = {*safe};
        for (Move move : moves) {
            if (table.At(move.to).Empty() && table.At(move.from).Count() == 1 &&
                table.At(move.to).role == PileRole::Tableau) {
                continue;
            }
            Table next = table;
            next.Apply(move);
            plan.push_back(move);
            if (Search(next, plan)) return true;
            plan.pop_back();
        }
        return false;
    }

    test::RecordingCanvas canvas_;
    test::FakeServices services_;
    NoRuleSettings settings_;
    Game game_;
    std::unordered_set<std::size_t> seen_;
};

// A double-click sends a card to the first foundation that takes it; any
// other move is a drag onto the place the card would take.
std::vector<std::string> MouseFor(const Game& game, const Table& table, const Move& move) {
    const TableLayout& layout = game.Layout();
    const Point card = layout.CardPlace(table, move.from, table.At(move.from).Count() - 1);
    if (move.to == Game::FoundationFor(table, table.At(move.from).Top())) {
        return {Command("dblclick", Offset(card, kCardCentre))};
    }
    return {Drag(Offset(card, kCardCentre), Offset(layout.NextCardPlace(table, move.to), kCardCentre))};
}

class BeleagueredCastleDriverTest : public DriverTest, public testing::WithParamInterface<std::pair<int, const char*>> {};

TEST_P(BeleagueredCastleDriverTest, ADealIsWonByMouseAlone) {
    const int id = GetParam().first;
    Model model(id);
    std::optional<TableDump> dump;
    std::optional<std::vector<Move>> plan;
    for (int seed = 1; seed <= kSeedsToTry && !plan; ++seed) {
        if (driver_) {
            EXPECT_EQ(driver_->Finish(), 0);
        }
        dump = StartDeal(id, seed);
        ASSERT_TRUE(dump);
        ASSERT_TRUE(model.Load(*dump)) << "the dump holds the whole deal";
        plan = model.Solve(model.Rules().Cards());
    }
    ASSERT_TRUE(plan) << "none of the first " << kSeedsToTry << " deals is won by the search";

    driver_->Send(Screenshot("deal"));
    Table table = model.Rules().Cards();
    for (std::size_t step = 0; step < plan->size(); ++step) {
        Move move = (*plan)[step];
        EXPECT_FALSE(dump->Finished()) << dump->status;
        const std::vector<std::string> mouse = MouseFor(model.Rules(), table, move);
        dump = PlayMove(mouse, *dump);
        ASSERT_TRUE(dump);
        table.Apply(move);
        for (int pile = 0; pile < table.PileCount(); ++pile) {
            const std::string& pileName = model.Rules().Layout().Shape(pile).name;
            std::vector<DumpCard> expected;
            for (const TableCard& tc : table.At(pile).cards) expected.push_back({std::string(CardCode(tc.card)), tc.faceUp});
            ASSERT_EQ(dump->Pile(pileName), expected) << pileName << " after " << mouse.front();
        }
        if (step == plan->size() / 2) driver_->Send(Screenshot("played"));
    }
    EXPECT_TRUE(dump->Won()) << dump->status;
    driver_->Send("advance 6");
    driver_->Send(Screenshot("won"));
    EXPECT_EQ(driver_->Finish(), 0);
    EXPECT_EQ(Errors(), "");
}

// Streets and Alleys is not here yet: within these bounds the search wins
// none of its first deals.
INSTANTIATE_TEST_SUITE_P(TwoGames, BeleagueredCastleDriverTest,
                         testing::Values(std::pair{6, "BeleagueredCastle"}, std::pair{14, "Citadel"}),
                         [](const auto& info) { return std::string(info.param.second); });


// Streets and Alleys is played instead to a stuck end, where no card can
// move at all. The deal then goes on (these games never end a blocked deal,
// even with the automatic game over the driver's player has on) until the
// player gives up.
constexpr int kStreetsAndAlleys = 56;
// Greedy play gets the deal of seed 10 stuck after twelve moves (of the
// first ten deals only seed 6 also ends without a legal move; the others
// circle with an empty row left).
constexpr int kStuckSeed = 10;
constexpr int kStuckSeedsToTry = 4;
constexpr std::size_t kStuckPlayLimit = 300;

// Plain greedy play: a card home first, then onto another row's card, then
// into an empty row, never back to a position seen before; none when no
// such move is left.
std::optional<Move> GreedyMove(const Game& rules, const Table& table, const std::unordered_set<std::size_t>& seen) {
    std::vector<Move> moves;
    rules.ListMoves(table, moves);
    std::optional<Move> best;
    int bestKind = 3;
    for (Move move : moves) {
        Table next = table;
        next.Apply(move);
        const int kind = table.At(move.to).role == PileRole::Foundation ? 0 : table.At(move.to).Empty() ? 2 : 1;
        if (kind < bestKind && !seen.contains(next.Hash())) {
            best = move;
            bestKind = kind;
        }
    }
    return best;
}

// The greedy line of play from `table` to a position without a legal move;
// none when the play only circles, wins or runs past the limit.
std::optional<std::vector<Move>> StuckLine(const Game& rules, Table table) {
    std::unordered_set<std::size_t> seen{table.Hash()};
    std::vector<Move> line;
    while (line.size() < kStuckPlayLimit) {
        std::optional<Move> move = GreedyMove(rules, table, seen);
        if (!move) break;
        line.push_back(*move);
        table.Apply(*move);
        seen.insert(table.Hash());
    }
    std::vector<Move> left;
    rules.ListMoves(table, left);
    if (!left.empty() || rules.GoalReached(table)) return std::nullopt;
    return line;
}

using StreetsAndAlleysDriverTest = OpenGameDriverTest;

TEST_F(StreetsAndAlleysDriverTest, ADealIsPlayedByMouseToItsStuckEndAndGivenUp) {
    Model model(kStreetsAndAlleys);
    std::optional<TableDump> dump;
    const std::optional<std::vector<Move>> line = PlanFirstDeal(
        kStreetsAndAlleys, kStuckSeed, kStuckSeedsToTry, model,
        [&](const Table& table) { return StuckLine(model.Rules(), table); }, dump);
    ASSERT_TRUE(line) << "greedy play gets none of " << kStuckSeedsToTry << " deals stuck";

    Table table = model.Rules().Cards();
    for (Move move : *line) {
        const std::vector<std::string> mouse = MouseFor(model.Rules(), table, move);
        dump = PlayMove(mouse, *dump);
        ASSERT_TRUE(dump);
        table.Apply(move);
        ExpectPilesAsModelled(model.Rules(), table, *dump, mouse.front());
        EXPECT_FALSE(dump->Finished()) << dump->status;
    }
    driver_->Send(Screenshot("stuck"));
    driver_->Send("advance 2");
    dump = driver_->Dump();
    ASSERT_TRUE(dump);
    EXPECT_FALSE(dump->Finished()) << "a stuck deal waits for the player: " << dump->status;

    driver_->Send("command " + std::to_string(kCommandGiveUp));
    dump = driver_->Dump();
    ASSERT_TRUE(dump);
    EXPECT_TRUE(dump->Finished()) << dump->status;
    EXPECT_FALSE(dump->Won()) << dump->status;
    ExpectWholePack(*dump, "giving up");
    EXPECT_EQ(driver_->Finish(), 0);
    EXPECT_EQ(Errors(), "");
}

}  // namespace
}  // namespace quillon::play_test
