// Drag and drop, double-clicks and undo, through the test game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game_fixture.h"

namespace quillon::test {
namespace {

// Column 0: King and Ace of suit 0 (the Ace goes up by double-click).
// Column 1: red Queen, red Five. Column 2: black Jack, black Six (the Five
// goes on it). Column 3 is empty. The other 46 cards are in the stock.
class MovesTest : public GameFixture {
protected:
    // Clearing the log and sounds after Arrange means each test sees only its own output.
    void SetUp() override {
        GameFixture::SetUp();
        game->Arrange({{{C(0, kRankKing), C(0, kRankAce)}, {C(1, 10), C(1, 3)}, {C(2, 9), C(2, 4)}, {}}}, {});
        canvas.log.clear();
        services.sounds.clear();
    }

    // Presumably the corner of the top card of that column.
    Point Top(int column) const { return game->TopCardAt(column); }

    // Press 5 pixels right of and 10 below the card's corner, move by (dx, dy), release.
    void Drag(Point card, int dx, int dy) {
        // Half the move first, then the rest, so the drag goes through two motion events before
        // the release.
        const Point press{card.x + 5, card.y + 10};
        game->OnMouseDown(press.x, press.y);
        game->OnMouseMove(press.x + dx / 2, press.y + dy / 2);
        game->OnMouseMove(press.x + dx, press.y + dy);
        game->OnMouseUp(press.x + dx, press.y + dy);
    }

    // Down, up, double-click, up: the event sequence the engine gets for a double-click.
    void DoubleClick(Point card) {
        game->OnMouseDown(card.x + 5, card.y + 10);
        game->OnMouseUp(card.x + 5, card.y + 10);
        game->OnDoubleClick(card.x + 5, card.y + 10);
        game->OnMouseUp(card.x + 5, card.y + 10);
    }

    int SoundCount(const std::string& name) const {
        return static_cast<int>(std::count(services.sounds.begin(), services.sounds.end(), name));
    }
};

TEST_F(MovesTest, DumpListsEveryPileBottomToTop) {
    const std::string dump = game->Dump();
    EXPECT_TRUE(dump.starts_with("game 61 Test Patience\n"
                                 "score 0 elapsed 0 paused 0 finished 0 won 0 undo 0 panel Score|0\n"
                                 "pile column0: K0 A0\n"
                                 "pile column1: Q1 51\n"
                                 "pile column2: J2 62\n"
                                 "pile column3:\n"
                                 "pile foundation0:\n"))
        << dump;
    // The stock is the shoe, face down, its next card last.
    EXPECT_TRUE(dump.ends_with("pile stock: (A3) (K3) (Q3) (J3) (T3) (93) (83) (73) (63) (53) (43) (33) (23) "
                               "(A2) (K2) (Q2) (T2) (92) (82) (72) (52) (42) (32) (22) (A1) (K1) (J1) (T1) "
                               "(91) (81) (71) (61) (41) (31) (21) (Q0) (J0) (T0) (90) (80) (70) (60) (50) "
                               "(40) (30) (20)\n"))
        << dump;
    ExpectEveryCardOnce();
}

// Dropping the Five back in its own column is refused. The buzzer sounds only when the card moved
// at least 10 pixels in either direction, on either axis. The position, history and cursor are
// left as they were.
TEST_F(MovesTest, RefusedDropSlidesBackAndComplainsOnlyFromTenPixels) {
    const std::string before = Piles();
    const Point five = Top(1);
    const std::pair<int, bool> cases[] = {{9, false}, {10, true}, {-10, true}, {0, false}};
    for (const auto& [distance, audible] : cases) {
        SCOPED_TRACE(distance);
        services.sounds.clear();
        canvas.log.clear();
        Drag(five, distance, 0);
        EXPECT_EQ(SoundCount("invalid.wav"), audible ? 1 : 0);
        EXPECT_EQ(Piles(), before);
        EXPECT_EQ(game->UndoCount(), 0);
        EXPECT_FALSE(game->IsDragging());
        EXPECT_FALSE(services.cursorConfined);
        EXPECT_FALSE(canvas.restoredUnsaved);
        // The slide ends with the card drawn where it was picked up.
        EXPECT_EQ(canvas.Lines("card").back(), "card " + std::to_string(five.x) + "," + std::to_string(five.y) + " 51");
    }
    Drag(five, 0, 9);
    EXPECT_EQ(SoundCount("invalid.wav"), 0);
    Drag(five, 0, 10);
    EXPECT_EQ(SoundCount("invalid.wav"), 1);
}

// Double-click the Ace up (+10 points), drag the Five onto the Six, then press the stock to deal
// onto the empty column. That makes three snapshots. Undoing all three restores the first layout,
// and the elapsed time goes back to the 10 s at which the first snapshot was taken.
TEST_F(MovesTest, ThreeMovesAndThreeUndosRestoreTheFirstPositionAndClock) {
    const std::string first = Piles();
    ExpectEveryCardOnce();

    services.now += 10;
    DoubleClick(Top(0));
    EXPECT_NE(Piles().find("pile foundation0: A0"), std::string::npos);
    EXPECT_EQ(game->UndoCount(), 1);
    EXPECT_EQ(game->Score(), 10);
    ExpectEveryCardOnce();

    services.now += 10;
    Drag(Top(1), Top(2).x - Top(1).x, 20);
    EXPECT_NE(Piles().find("pile column2: J2 62 51"), std::string::npos);
    EXPECT_EQ(game->UndoCount(), 2);
    ExpectEveryCardOnce();

    services.now += 10;
    game->OnMouseDown(TestGame::kStock.x + 5, TestGame::kStock.y + 5);
    EXPECT_EQ(game->UndoCount(), 3);
    EXPECT_NE(Piles().find("pile column3: "), std::string::npos);
    ExpectEveryCardOnce();

    services.now += 10;
    for (int undo = 3; undo > 0; --undo) {
        Command(kCommandUndo);
        EXPECT_EQ(game->UndoCount(), undo - 1);
        ExpectEveryCardOnce();
    }
    EXPECT_EQ(Piles(), first);
    EXPECT_EQ(DumpedElapsed(), 10);
    // After three undos the score is -kUndoPenalty rather than 0.
    EXPECT_EQ(game->Score(), -kUndoPenalty);
    EXPECT_EQ(SoundCount("undo.wav"), 3);

    // With the history empty, undo does nothing and plays no sound.
    Command(kCommandUndo);
    EXPECT_EQ(Piles(), first);
    EXPECT_EQ(SoundCount("undo.wav"), 3);
}

TEST_F(MovesTest, DamagedSnapshotIsRefusedAndChangesNothing) {
    Drag(Top(1), Top(2).x - Top(1).x, 20);
    ASSERT_EQ(game->UndoCount(), 1);
    const std::string after = Piles();
    const std::filesystem::path file = services.folder / "UNDO1.DAT";
    ASSERT_TRUE(std::filesystem::exists(file));
    // Cutting three bytes off the snapshot file damages it.
    std::filesystem::resize_file(file, std::filesystem::file_size(file) - 3);

    Command(kCommandUndo);
    EXPECT_EQ(Piles(), after);
    EXPECT_EQ(game->Score(), 0);
    EXPECT_EQ(SoundCount("undo.wav"), 0);
    // The refused snapshot still uses up its place in the history, and no undo penalty is charged.
    EXPECT_EQ(game->UndoCount(), 0);
    ExpectEveryCardOnce();
}

TEST_F(MovesTest, NewDealEmptiesTheHistory) {
    Drag(Top(1), Top(2).x - Top(1).x, 20);
    game->OnMouseDown(TestGame::kStock.x + 5, TestGame::kStock.y + 5);
    ASSERT_EQ(game->UndoCount(), 2);
    Command(kCommandNewDeal);
    EXPECT_EQ(game->UndoCount(), 0);
    // A new deal deletes the snapshot files as well as the count, so a later undo cannot reach the
    // previous deal.
    EXPECT_TRUE(std::filesystem::is_empty(services.folder));
    const std::string dealt = Piles();
    Command(kCommandUndo);
    EXPECT_EQ(Piles(), dealt);
    ExpectEveryCardOnce();
}

TEST_F(MovesTest, DoubleClickMoveIsOneUndoStepAndRefusalTakesNone) {
    // The Five has nowhere to go by double-click. That takes no snapshot and, unlike a refused
    // drop, makes no sound.
    DoubleClick(Top(1));
    EXPECT_EQ(game->UndoCount(), 0);
    EXPECT_EQ(SoundCount("invalid.wav"), 0);

    const std::string before = Piles();
    DoubleClick(Top(0));
    EXPECT_EQ(game->UndoCount(), 1);
    Command(kCommandUndo);
    EXPECT_EQ(Piles(), before);
}

// `pickUps` stays 0 and the cursor is never confined, so neither a hit test nor a drag start took
// place.
TEST_F(MovesTest, PressOnEmptyTableStartsNothing) {
    game->OnMouseDown(700, 500);
    EXPECT_FALSE(game->IsDragging());
    game->OnMouseMove(710, 510);
    game->OnMouseUp(710, 510);
    EXPECT_EQ(game->pickUps, 0);
    EXPECT_EQ(game->UndoCount(), 0);
    EXPECT_TRUE(services.confinements.empty());
}

TEST_F(MovesTest, DraggedImageStaysOnTheTable) {
    const Point five = Top(1);
    game->OnMouseDown(five.x + 5, five.y + 10);
    ASSERT_EQ(services.confinements.size(), 1u);
    // The press is 5 right and 10 below the card corner. The confinement rectangle therefore keeps
    // the card's corner between (0,0) and (table size − card size), shifted by that offset.
    EXPECT_EQ(services.confinements.back(), (Rect{5, 10, 5 - kCardWidth + kTableWidth, 10 - kCardHeight + kTableHeight}));

    // The cursor at x 752 puts the card at 747, y 300 − 10 = 290. The save area is 52 × 82 from
    // there.
    game->OnMouseMove(747 + 5, 300);
    EXPECT_EQ(canvas.Lines("save").back(), "save 747,290,799,372");
    // At 748 the card's right edge would reach 800, and the cursor moves at y −1 and x 4 would put
    // it off the table. The image is not moved, so the last save area stays 747.
    game->OnMouseMove(748 + 5, 300);
    game->OnMouseMove(100, -1);
    game->OnMouseMove(4, 300);
    EXPECT_EQ(canvas.Lines("save").back(), "save 747,290,799,372");
    // A card top of 518 would reach the bottom edge at 600 and is not drawn; a top of 517 is.
    game->OnMouseMove(5, 528);
    EXPECT_EQ(canvas.Lines("save").back(), "save 747,290,799,372");
    game->OnMouseMove(5, 527);
    EXPECT_EQ(canvas.Lines("save").back(), "save 0,517,52,599");
    game->OnMouseUp(5, 527);
    EXPECT_FALSE(services.cursorConfined);
}

TEST_F(MovesTest, PausingMidDragPutsTheCardsBackAndFreesTheCursor) {
    const std::string before = Piles();
    const Point five = Top(1);
    game->OnMouseDown(five.x + 5, five.y + 10);
    game->OnMouseMove(five.x + 100, five.y + 100);
    ASSERT_TRUE(game->IsDragging());
    // While dragging, the lifted cards are listed in a "held" pile of the dump.
    ASSERT_NE(Piles().find("pile held: 51"), std::string::npos);

    Command(kCommandPause);
    EXPECT_TRUE(game->IsPaused());
    EXPECT_FALSE(game->IsDragging());
    EXPECT_FALSE(services.cursorConfined);
    EXPECT_EQ(Piles(), before);
    EXPECT_EQ(game->UndoCount(), 0);
    EXPECT_FALSE(canvas.restoredUnsaved);

    // This release is ignored because the drag is already over. After resuming, a bare click on
    // column 2 also changes nothing.
    game->OnMouseUp(five.x + 100, five.y + 100);
    Command(kCommandPause);
    game->OnMouseDown(Top(2).x + 5, Top(2).y + 10);
    game->OnMouseUp(Top(2).x + 5, Top(2).y + 10);
    EXPECT_EQ(Piles(), before);
}

// Pressing on the Ace takes a snapshot at once. Releasing without moving drops it again and
// deletes UNDO2.DAT.
TEST_F(MovesTest, ClickWithoutMovingTakesAndDropsOneSnapshot) {
    Drag(Top(1), Top(2).x - Top(1).x, 20);
    ASSERT_EQ(game->UndoCount(), 1);
    const Point ace = Top(0);
    game->OnMouseDown(ace.x + 5, ace.y + 10);
    EXPECT_EQ(game->UndoCount(), 2);
    game->OnMouseUp(ace.x + 5, ace.y + 10);
    EXPECT_EQ(game->UndoCount(), 1);
    EXPECT_FALSE(std::filesystem::exists(services.folder / "UNDO2.DAT"));
    EXPECT_EQ(services.sounds, std::vector<std::string>{});
}

// While paused, drags, double-clicks, stock presses and even direct SaveUndo calls are ignored.
// After the deal is given up, undo and double-click are ignored too. The one move made in between
// keeps its snapshot.
TEST_F(MovesTest, NoInputWhilePausedOrFinished) {
    Command(kCommandPause);
    const std::string before = Piles();
    Drag(Top(1), Top(2).x - Top(1).x, 20);
    DoubleClick(Top(0));
    game->OnMouseDown(TestGame::kStock.x + 5, TestGame::kStock.y + 5);
    game->SaveUndo();
    EXPECT_EQ(Piles(), before);
    EXPECT_EQ(game->UndoCount(), 0);
    EXPECT_EQ(game->pickUps, 0);

    Command(kCommandPause);
    Drag(Top(1), Top(2).x - Top(1).x, 20);
    Command(kCommandGiveUp);
    const std::string finished = Piles();
    Command(kCommandUndo);
    DoubleClick(Top(0));
    EXPECT_EQ(Piles(), finished);
    EXPECT_EQ(game->UndoCount(), 1);
}

TEST_F(MovesTest, UnwritableSnapshotLetsTheMoveProceedAndUsesUpItsNumber) {
    // Putting a regular file where the folder's parent should be means the undo folder can never
    // be created.
    const std::filesystem::path blocker = services.folder / "not-a-folder";
    std::ofstream(blocker) << "x";
    services.folder = blocker / "undo";
    Start(61);
    const std::string dealt = Piles();
    game->OnMouseDown(TestGame::kStock.x + 5, TestGame::kStock.y + 5);
    const std::string moved = Piles();
    EXPECT_NE(moved, dealt);
    EXPECT_EQ(game->UndoCount(), 1);
    Command(kCommandUndo);
    EXPECT_EQ(Piles(), moved);
    EXPECT_EQ(game->UndoCount(), 0);
    EXPECT_EQ(SoundCount("undo.wav"), 0);
    // Points the folder back at the real temp folder so the FakeServices destructor removes it.
    services.folder = blocker.parent_path();
}

// Destroying the game deletes only numbered snapshot files such as UNDO1.DAT and UNDO2.DAT.
// Another file with the same prefix and extension stays.
TEST_F(MovesTest, DestroyingTheGameDeletesOnlyItsOwnSnapshots) {
    const std::filesystem::path foreign = services.folder / "UNDO_notes.DAT";
    std::ofstream(foreign) << "keep me";
    Drag(Top(1), Top(2).x - Top(1).x, 20);
    game->OnMouseDown(TestGame::kStock.x + 5, TestGame::kStock.y + 5);
    ASSERT_TRUE(std::filesystem::exists(services.folder / "UNDO2.DAT"));
    game.reset();
    EXPECT_FALSE(std::filesystem::exists(services.folder / "UNDO1.DAT"));
    EXPECT_FALSE(std::filesystem::exists(services.folder / "UNDO2.DAT"));
    EXPECT_TRUE(std::filesystem::exists(foreign));
}

}  // namespace
}  // namespace quillon::test
