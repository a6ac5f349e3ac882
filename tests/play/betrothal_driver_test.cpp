// Betrothal played through the test driver process by mouse alone: the
// stock click is the only action, so the first dump, which lists the stock
// in order, settles the deal. Each click is checked against the row the
// removal rule leaves, and every card must lie in exactly one pile.
#include <gtest/gtest.h>

#include <span>

#include "games/betrothal.h"
#include "play_support.h"

namespace quillon::play_test {
namespace {

constexpr int kBetrothal = 7;

using Game = BetrothalGame;

// The stock's cards in the order the clicks bring them (the dump lists the
// top card last).
std::vector<Card> DrawOrder(const TableDump& dump) {
    std::vector<Card> order;
    for (const DumpCard& card : dump.Pile("stock")) order.insert(order.begin(), CardOf(card));
    return order;
}

// The row after `card` joins it and every removal has been made.
void Lay(std::vector<Card>& row, Card card) {
    row.push_back(card);
    while (const std::optional<BetrothalRemoval> removal = Game::FindRemoval(row)) {
        const auto first = row.begin() + removal->first;
        row.erase(first, first + removal->count);
    }
}

std::vector<DumpCard> Listed(std::span<const Card> cards) {
    std::vector<DumpCard> listed;
    for (const Card card : cards) listed.push_back({std::string(CardCode(card)), true});
    return listed;
}

class BetrothalDriverTest : public DriverTest {
protected:
    // Clicks the stock of deal `seed` until it is empty, checking the row
    // after each click; answers whether the deal was won.
    bool PlayOut(int seed) {
        std::optional<TableDump> dump = StartDeal(kBetrothal, seed);
        EXPECT_TRUE(dump);
        if (!dump) return false;
        driver_->Send(Screenshot("deal"));
        const std::vector<Card> order = DrawOrder(*dump);
        const Point stock = Game::kStockPlace;
        std::vector<Card> row{Game::kQueen};
        for (std::size_t step = 0; step < order.size(); ++step) {
            EXPECT_FALSE(dump->Finished()) << dump->status;
            // The stack's top layer lies up and left of its place; the
            // card at the place is always part of what a click hits.
            dump = PlayMove({ClickCard(stock)}, *dump);
            if (!dump) return false;
            Lay(row, order[step]);
            EXPECT_EQ(dump->Pile("queen"), Listed(std::span(row).first(1))) << "click " << step;
            std::vector<Card> left(row.begin() + 1, row.end());
            EXPECT_EQ(dump->Pile("row"), Listed(left)) << "click " << step;
            if (HasFailure()) return false;
            if (step == order.size() / 2) driver_->Send(Screenshot("played"));
        }
        EXPECT_TRUE(dump->Finished()) << "an empty stock ends the deal";
        driver_->Send(Screenshot("end"));
        driver_->Send("advance 6");
        ExpectCleanExit();
        return dump->Won();
    }
};

// Seed 4 brings the King beside the Queen; seed 1 leaves cards between them.
TEST_F(BetrothalDriverTest, ADealIsWonByMouseAlone) { EXPECT_TRUE(PlayOut(4)); }

TEST_F(BetrothalDriverTest, ADealPlayedOutWithCardsBetweenIsLost) { EXPECT_FALSE(PlayOut(1)); }

}  // namespace
}  // namespace quillon::play_test
