// Poker Solitaire and Cribbage Solitaire I and II played through the test
// driver by mouse alone, each deal to its end: cells filled by clicks, a
// reserve card dragged, crib cards dragged. Every card must lie in exactly
// one pile after each move; a fresh high-score table makes any final score
// a win.
#include <algorithm>
#include <gtest/gtest.h>

#include <numeric>
#include <sstream>

#include "app/game_names.h"
#include "app/high_scores.h"
#include "games/poker_cribbage.h"
#include "platform/store.h"
#include "play_support.h"
#include "table_replay.h"

namespace quillon::play_test {
namespace {

constexpr int kSeed = 7;

int ScoreOf(const TableDump& table) {
    const std::size_t at = table.status.find("score ");
    return at == std::string::npos ? -99999 : std::stoi(table.status.substr(at + 6));
}

// A screenshot to look at; a finished deal is shot before the tick that
// brings its end screen.
void Shoot(DriverProcess& driver, const std::string& what, bool tick = true) {
    if (tick) driver.Send("tick 2");
    driver.Send(Screenshot(what));
}

class SquaresDriverTest : public DriverTest, public testing::WithParamInterface<int> {
protected:
    struct Played {
        TableDump table;
        int hands = 0;  // what the rows and columns score
    };

    // Deals game `id` with one reserve pile. The first card waits on the
    // reserve; the others fill the cells in order by clicks; the reserve
    // card, dragged, fills the last cell.
    std::optional<Played> FillTheGrid(int id) {
        const bool poker = id == SquaresGame::kPokerId;
        StoreOptions(poker ? PokerRuleOptions() : CribbageSquaresRuleOptions(), {{kSquaresReservePiles, 1}});
        std::optional<TableDump> table = StartDeal(id, kSeed);
        if (!table) return std::nullopt;
        TableReplay replay(id);
        EXPECT_TRUE(replay.Read(*table));
        const auto& game = static_cast<const SquaresGame&>(replay.Game());
        const TableLayout& layout = game.Layout();
        const Point reserve{poker ? 100 : 130, poker ? 240 : 310};
        table = PlayMove({Drag(Offset(layout.Shape(SquaresGame::kCurrent).place, kCardCentre), Offset(reserve, kCardCentre))},
                         *table);
        if (!table || HasFailure()) return std::nullopt;
        const Card waiting = replay.Cards().At(SquaresGame::kCurrent).Top();
        for (int cell = 0; cell + 1 < game.Cells(); ++cell) {
            table = PlayMove({ClickCard(layout.Shape(SquaresGame::Cell(cell)).place)}, *table);
            if (!table || HasFailure()) return std::nullopt;
            if (cell == game.Cells() / 2) Shoot(*driver_, "played");
        }
        EXPECT_FALSE(table->Finished());
        const Point last = layout.Shape(SquaresGame::Cell(game.Cells() - 1)).place;
        table = PlayMove({Drag(Offset(reserve, kCardCentre), Offset(last, kCardCentre))}, *table);
        if (!table) return std::nullopt;
        Shoot(*driver_, "end", false);
        // The replay reads the full grid to score it as the game does.
        EXPECT_TRUE(replay.Read(*table));
        EXPECT_EQ(replay.Cards().At(SquaresGame::Cell(game.Cells() - 1)).Top(), waiting);
        const std::vector<int> hands = game.LineScores(replay.Cards());
        return Played{*table, std::accumulate(hands.begin(), hands.end(), 0)};
    }
};

TEST_P(SquaresDriverTest, ADealIsPlayedToItsScoredEndByMouse) {
    const std::optional<Played> played = FillTheGrid(GetParam());
    ASSERT_TRUE(played);
    const TableDump& table = played->table;
    EXPECT_TRUE(table.Finished()) << table.status;
    EXPECT_TRUE(table.Won()) << table.status;
    EXPECT_EQ(ScoreOf(table), played->hands - SquaresGame::kReservePenalty);
    EXPECT_EQ(table.Pile("starter").size(), GetParam() == SquaresGame::kPokerId ? 0u : 1u);
    ExpectCleanExit();
}

// Ten high scores above anything the deal makes: it ends, but not won.
TEST_P(SquaresDriverTest, AScoreBelowTheTenthHighScoreIsNoWin) {
    {
        std::ostringstream log;
        const auto store = platform::Store::Open(StorePath(), log);
        ASSERT_NE(store, nullptr) << log.str();
        const std::string name(app::GameName(GetParam()));
        for (int place = 0; place < app::kHighScorePlaces; ++place) ASSERT_TRUE(app::AddHighScore(*store, name, "Ace", 5000));
    }
    const std::optional<Played> played = FillTheGrid(GetParam());
    ASSERT_TRUE(played);
    EXPECT_TRUE(played->table.Finished()) << played->table.status;
    EXPECT_FALSE(played->table.Won()) << played->table.status;
    ExpectCleanExit();
}

INSTANTIATE_TEST_SUITE_P(Grids, SquaresDriverTest,
                         testing::Values(SquaresGame::kPokerId, SquaresGame::kCribbageId));

// Each round the first two hand cards are dragged onto the empty crib
// places; five rounds end the deal.
class CribbageSolitaireDriverTest : public DriverTest {};

TEST_F(CribbageSolitaireDriverTest, FiveRoundsArePlayedByDrags) {
    using G = CribbageSolitaireGame;
    std::optional<TableDump> table = StartDeal(G::kGameId, kSeed);
    ASSERT_TRUE(table);
    Shoot(*driver_, "dealt");
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        ASSERT_FALSE(table->Finished());
        for (int k = 0; k < 2; ++k) {
            table = PlayMove({Drag(Offset(G::HandPlace(k), kCardCentre), Offset(G::CribPlace(2 + k), kCardCentre))}, *table);
            ASSERT_TRUE(table && !HasFailure());
        }
    }
    Shoot(*driver_, "end", false);
    EXPECT_TRUE(table->Finished()) << table->status;
    EXPECT_TRUE(table->Won()) << table->status;
    EXPECT_EQ(table->Pile("stock").size(), 7u);
    EXPECT_EQ(table->Pile("discard").size(), 36u);
    EXPECT_EQ(table->Pile("starter").size(), 1u);

    ExpectCleanExit();
}

}  // namespace
}  // namespace quillon::play_test
