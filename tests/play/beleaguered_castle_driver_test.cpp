// Beleaguered Castle, Citadel and Streets and Alleys played through the test
// driver process by mouse alone. Every card lies face up from the deal on,
// so the first dump gives the whole position: a bounded search over the
// table model plans a win, and each move is made by a drag or a
// double-click at the places the layout gives. After every step each card
// must lie in exactly one pile, as the model predicts.
#include <gtest/gtest.h>

#include <algorithm>
#include <unordered_set>

#include "games/beleaguered_castle.h"
#include "open_game_play.h"
#include "play_support.h"

namespace quillon::play_test {
namespace {

using Game = BeleagueredCastleGame;

constexpr int kSearchNodeLimit = 200'000;
constexpr int kSeedsToTry = 12;

// A card whose lower neighbours (pip value one less, any suit) are all home
// can serve as no target: sending it home is never a mistake.
bool SafeHome(const Table& table, const Move& move) {
    if (table.At(move.to).role != PileRole::Foundation) return false;
    const int pip = PipValue(table.At(move.from).Top().rank);
    for (int f = 0; f < Game::kFoundations; ++f) {
        const Card top = table.At(Game::FoundationPile(f)).Top();
        if (pip > 2 && (top.IsNone() || PipValue(top.rank) < pip - 1)) return false;
    }
    return true;
}

class BeleagueredCastleDriverTest : public OpenGameDriverTest,
                                    public testing::WithParamInterface<std::pair<int, const char*>> {};

TEST_P(BeleagueredCastleDriverTest, ADealIsWonByMouseAlone) {
    WinADeal<Game>(GetParam().first, SafeHome, 1, kSeedsToTry, kSearchNodeLimit);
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
    OpenGameModel<Game> model(kStreetsAndAlleys, SafeHome, kSearchNodeLimit);
    std::optional<TableDump> dump;
    const std::optional<std::vector<Move>> line = PlanFirstDeal(
        kStreetsAndAlleys, kStuckSeed, kStuckSeedsToTry, model,
        [&](const Table& table) { return StuckLine(model.Rules(), table); }, dump);
    ASSERT_TRUE(line) << "greedy play gets none of " << kStuckSeedsToTry << " deals stuck";

    Table table = model.Rules().Cards();
    for (Move move : *line) {
        const std::vector<std::string> mouse = model.MouseFor(table, move);
        dump = PlayMove(mouse, *dump);
        ASSERT_TRUE(dump);
        table.Apply(move);
        ExpectPilesMatch(model.Rules().Layout(), table, *dump, mouse.front());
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
    ExpectCleanExit();
}

}  // namespace
}  // namespace quillon::play_test
