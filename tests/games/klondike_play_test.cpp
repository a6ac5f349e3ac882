// Whole deals played through the mouse operations of the base class by a
// simple player: turning up face-down cards, foundation moves by
// double-click, moves that uncover a face-down card, the waste onto the
// tableau, and last the stock.
#include <gtest/gtest.h>

#include <functional>

#include "klondike_fixture.h"

namespace quillon::test {
namespace {

constexpr int kKlondike = 31;

class KlondikePlayer : public KlondikeFixture {
protected:
    // One step of the player; false when it sees nothing left to do.
    bool Step() {
        return TurnUpMove() || FoundationMove() || UncoveringMove() || WasteToTableau() || StockClick();
    }

    // Plays until won, stuck or `maxSteps`; `afterStep` runs after every step.
    void Play(int maxSteps, const std::function<void()>& afterStep) {
        for (int step = 0; step < maxSteps && !game->IsFinished(); ++step) {
            if (!Step()) return;
            afterStep();
            canvas.log.clear();
        }
    }

    bool FoundationMove() {
        for (const CardGroup& group : game->Hotspots().Groups()) {
            if (group.count != 1 || !AcceptedBy(group, kFoundationZone)) continue;
            game->OnDoubleClick(group.x + 5, group.y + 5);
            stockClicksInARow_ = 0;
            return true;
        }
        return false;
    }

    bool TurnUpMove() {
        for (int c = 0; c < KlondikeGame::kColumns; ++c) {
            if (Column(c).Empty() || Column(c).TopFaceUp()) continue;
            Click(ColumnTop(c));
            stockClicksInARow_ = 0;
            return true;
        }
        return false;
    }

    // The whole face-up run of a column that hides face-down cards.
    bool UncoveringMove() {
        for (int c = 0; c < KlondikeGame::kColumns; ++c) {
            const int firstFaceUp = Column(c).FirstFaceUpOnTop();
            if (firstFaceUp == 0 || firstFaceUp == Column(c).Count()) continue;
            if (DragToColumn(ColumnCard(c, firstFaceUp))) return true;
        }
        return false;
    }

    bool WasteToTableau() { return !Waste().Empty() && DragToColumn(WasteTop()); }

    bool StockClick() {
        if (++stockClicksInARow_ > 2 * 52) return false;
        ClickStock();
        return true;
    }

    bool DragToColumn(Point from) {
        const CardGroup* group = nullptr;
        for (const CardGroup& g : game->Hotspots().Groups()) {
            if (Point{g.x, g.y} == from) {
                group = &g;
                break;
            }
        }
        if (group == nullptr) return false;
        for (const DropZone& zone : game->Hotspots().Zones()) {
            if (zone.kind != kFoundationZone && game->CanDrop(*group, zone) && zone.x != group->x) {
                const Point to{zone.x, zone.y};
                game->OnMouseDown(from.x + 5, from.y + 5);
                ExpectEveryCardOnce();  // the held cards count as a pile
                game->OnMouseMove(to.x + 5, to.y + 5);
                game->OnMouseUp(to.x + 5, to.y + 5);
                stockClicksInARow_ = 0;
                return true;
            }
        }
        return false;
    }

    bool AcceptedBy(const CardGroup& group, int kind) {
        for (const DropZone& zone : game->Hotspots().Zones()) {
            if (zone.kind == kind && game->CanDrop(group, zone)) return true;
        }
        return false;
    }

    int stockClicksInARow_ = 0;
};

// A seed this player wins with: the shoe seeds from the clock.
constexpr std::int64_t kWinningSeed = 1'700'000'001;

TEST_F(KlondikePlayer, DrawOneWithUnlimitedRecyclesIsPlayedToTheWin) {
    services.now = kWinningSeed;
    Start(kKlondike, {{kCardsDealt, 1}, {kRecycles, kInfiniteRecycles}});
    Play(3000, [&] { ExpectEveryCardOnce(); });
    EXPECT_TRUE(game->IsWon()) << game->Dump();
    EXPECT_TRUE(game->IsFinished());
    EXPECT_GT(game->Score(), 52 * 5);  // every card reached a foundation for at least 5 points
}

TEST_F(KlondikePlayer, EveryMoveOfADealIsUndoneExactly) {
    services.now = kWinningSeed;
    Start(kKlondike, {{kCardsDealt, 1}, {kRecycles, kInfiniteRecycles}});
    int undone = 0;
    Play(400, [&] {
        ExpectEveryCardOnce();
        if (game->IsFinished() || game->UndoCount() == 0) return;
        const std::string after = Piles();
        const int score = game->Score();
        game->Undo();
        ++undone;
        // Stepping again from the restored position redoes the same move.
        ASSERT_TRUE(Step());
        EXPECT_EQ(Piles(), after);
        EXPECT_EQ(game->Score(), score - 5);
    });
    EXPECT_GT(undone, 100);
}

}  // namespace
}  // namespace quillon::test
