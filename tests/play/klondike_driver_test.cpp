// Klondike played through the test driver process by mouse input alone: a
// simple player reads each dump, picks a move and sends the mouse commands
// for it, until the deal is won. After every step each of the 52 cards must
// lie in exactly one pile.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/high_scores.h"
#include "games/klondike.h"
#include "play_support.h"

namespace quillon::play_test {
namespace {

using Klondike = KlondikeGame;

constexpr int kWinningSeed = 4;  // a deal the simple player below wins
constexpr int kStepLimit = 1500;
constexpr int kScorePanelX = 620;

bool IsRed(const DumpCard& card) { return Card{Suit(card), 0}.IsRed(); }

std::string ColumnName(int c) { return "tableau" + std::to_string(c); }
std::string FoundationName(int f) { return "foundation" + std::to_string(f); }

// Picks the mouse commands of one move from a dump of a draw-one Klondike
// deal that flips no card by itself.
class SimplePlayer {
public:
    explicit SimplePlayer(const TableDump& table) : table_(table) {}

    std::string NextMove() const {
        for (const auto& pick : {&SimplePlayer::FlipMove, &SimplePlayer::FoundationMove, &SimplePlayer::ColumnMove,
                                 &SimplePlayer::WasteToColumnMove}) {
            const std::string move = (this->*pick)();
            if (!move.empty()) return move;
        }
        return StockMove();
    }

    bool IsStockMove(const std::string& move) const { return move == StockMove(); }

private:
    const std::vector<DumpCard>& Column(int c) const { return table_.Pile(ColumnName(c)); }
    Point ColumnCard(int c, int index) const { return Offset(Klondike::ColumnPlace(c), {0, Klondike::kFan.y * index}); }

    std::string FlipMove() const {
        for (int c = 0; c < Klondike::kColumns; ++c) {
            const auto& column = Column(c);
            if (!column.empty() && !column.back().faceUp) {
                return Command("click", Offset(ColumnCard(c, static_cast<int>(column.size()) - 1), kCardCentre));
            }
        }
        return {};
    }

    // The foundation that takes `card`, or -1.
    int FoundationFor(const DumpCard& card) const {
        for (int f = 0; f < Klondike::kFoundations; ++f) {
            const auto& pile = table_.Pile(FoundationName(f));
            if (pile.empty() ? Pip(card) == 1 : Suit(pile.back()) == Suit(card) && Pip(pile.back()) + 1 == Pip(card)) {
                return f;
            }
        }
        return -1;
    }

    // A waste card goes up by double-click, a column card by dragging.
    std::string FoundationMove() const {
        const auto& waste = table_.Pile("waste");
        if (!waste.empty() && FoundationFor(waste.back()) >= 0) {
            return Command("dblclick", Offset(StackTop(Klondike::kWastePlace, static_cast<int>(waste.size())), kCardCentre));
        }
        for (int c = 0; c < Klondike::kColumns; ++c) {
            const auto& column = Column(c);
            if (column.empty()) continue;
            const int f = FoundationFor(column.back());
            if (f < 0) continue;
            return Drag(Offset(ColumnCard(c, static_cast<int>(column.size()) - 1), kCardCentre),
                        Offset(Klondike::FoundationPlace(f), kCardCentre));
        }
        return {};
    }

    bool Takes(int c, const DumpCard& card) const {
        const auto& column = Column(c);
        if (column.empty()) return Pip(card) == 13;
        const DumpCard& top = column.back();
        return top.faceUp && Pip(top) == Pip(card) + 1 && IsRed(top) != IsRed(card);
    }

    Point DropPoint(int c, Point grip) const {
        return Offset(ColumnCard(c, static_cast<int>(Column(c).size())), grip);
    }

    // Whole face-up runs only, and only when the move uncovers a card or
    // empties a column for a King, so no run travels back and forth.
    std::string ColumnMove() const {
        for (int from = 0; from < Klondike::kColumns; ++from) {
            const auto& column = Column(from);
            int base = 0;
            while (base < static_cast<int>(column.size()) && !column[static_cast<std::size_t>(base)].faceUp) ++base;
            if (base == static_cast<int>(column.size())) continue;
            const DumpCard& card = column[static_cast<std::size_t>(base)];
            if (base == 0 && Pip(card) == 13) continue;
            for (int to = 0; to < Klondike::kColumns; ++to) {
                if (to == from || !Takes(to, card)) continue;
                return Drag(Offset(ColumnCard(from, base), kRunGrip), DropPoint(to, kRunGrip));
            }
        }
        return {};
    }

    std::string WasteToColumnMove() const {
        const auto& waste = table_.Pile("waste");
        if (waste.empty()) return {};
        const Point top = StackTop(Klondike::kWastePlace, static_cast<int>(waste.size()));
        for (int to = 0; to < Klondike::kColumns; ++to) {
            if (Takes(to, waste.back())) return Drag(Offset(top, kCardCentre), DropPoint(to, kCardCentre));
        }
        return {};
    }

    // Turns a card, or turns the waste over when the stock is empty.
    std::string StockMove() const {
        const int left = static_cast<int>(table_.Pile("stock").size());
        return Command("click", Offset(StackTop(Klondike::kStockPlace, left), kCardCentre));
    }

    const TableDump& table_;
};

class KlondikeDriverTest : public DriverTest {
protected:
    // Draw one, unlimited recycles, and no card flipped for the player.
    void StoreDrawOneOptions() {
        StoreOptions(KlondikeRuleOptions(), {{kCardsDealt, 1}, {kRecycles, kInfiniteRecycles}, {kAutoFlip, 0}});
    }
};

// The Play Again button of the high-score window that ends a deal.
constexpr int kPlayAgainX = 495, kPlayAgainY = 405;

TEST_F(KlondikeDriverTest, WinsADealByMouseAloneThenPlaysAgainFromTheHighScores) {
    StoreDrawOneOptions();
    const auto driver = StartDriver(kWinningSeed);
    driver->Send("player Winner");
    driver->Send("start 31");
    std::optional<TableDump> table = driver->Dump();
    ASSERT_TRUE(table) << Errors();
    ASSERT_EQ(table->game, "game 31 Klondike");
    ExpectWholePack(*table, "the deal");

    // A run of stock moves longer than two passes through stock and waste
    // means the player is stuck.
    int idleStockMoves = 0;
    for (int step = 0; step < kStepLimit && !table->Won(); ++step) {
        const SimplePlayer player(*table);
        const std::string move = player.NextMove();
        idleStockMoves = player.IsStockMove(move) ? idleStockMoves + 1 : 0;
        ASSERT_LT(idleStockMoves, 2 * (kPackSize + 2)) << "no move found at step " << step;
        driver->Send(move);
        std::optional<TableDump> next = driver->Dump();
        ASSERT_TRUE(next) << "no dump after " << move << "\n" << Errors();
        ASSERT_NE(next->piles, table->piles) << move << " changed nothing: " << next->status;
        ExpectWholePack(*next, move);
        if (HasFailure()) return;
        table = std::move(next);
    }
    EXPECT_TRUE(table->Won()) << table->status;
    for (int f = 0; f < Klondike::kFoundations; ++f) EXPECT_EQ(table->Pile(FoundationName(f)).size(), 13U);

    // The win screen ends by itself; the high-score window follows, with the
    // winner's score in it, and its Play Again button deals anew.
    driver->Send("advance 6");
    driver->Send("advance 6");
    driver->Send("screenshot " + (folder_ / "high-scores.png").string());
    driver->Send("click " + std::to_string(kPlayAgainX) + " " + std::to_string(kPlayAgainY));
    const std::optional<TableDump> again = driver->Dump();
    ASSERT_TRUE(again) << Errors();
    EXPECT_FALSE(again->Finished()) << again->status;
    EXPECT_LT(again->Pile(FoundationName(0)).size(), 13U) << "a fresh deal";
    ExpectWholePack(*again, "the deal after Play Again");
    EXPECT_EQ(driver->Finish(), 0);
    EXPECT_EQ(Errors(), "");
    std::ostringstream log;
    const auto store = platform::Store::Open(StorePath(), log);
    ASSERT_NE(store, nullptr);
    const std::vector<app::HighScore> scores = app::ReadHighScores(*store, "Klondike");
    ASSERT_EQ(scores.size(), 1U);
    EXPECT_EQ(scores[0].name, "Winner");
    EXPECT_GT(scores[0].score, 0);
}

bool HasUndoFiles(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("UNDO")) return true;
    }
    return false;
}

TEST_F(KlondikeDriverTest, MenuCommandsReachTheGameAndEscapeEndsIt) {
    StoreDrawOneOptions();
    const auto driver = StartDriver(kWinningSeed);
    driver->Send("start 31");
    const std::optional<TableDump> dealt = driver->Dump();
    ASSERT_TRUE(dealt) << Errors();

    driver->Send(SimplePlayer(*dealt).NextMove());
    const std::optional<TableDump> moved = driver->Dump();
    ASSERT_TRUE(moved);
    ASSERT_NE(moved->piles, dealt->piles);
    EXPECT_TRUE(HasUndoFiles(folder_ / "runtime"));

    driver->Send("command 1005");
    const std::optional<TableDump> undone = driver->Dump();
    ASSERT_TRUE(undone);
    EXPECT_EQ(undone->piles, dealt->piles) << "undo puts the deal back";

    driver->Send("command 1006");
    const std::optional<TableDump> paused = driver->Dump();
    ASSERT_TRUE(paused);
    EXPECT_NE(paused->status.find(" paused 1 "), std::string::npos) << paused->status;

    driver->Send("key ESC");
    driver->Send("dump");
    driver->Send("quit");
    EXPECT_EQ(driver->Finish(), 0);
    EXPECT_FALSE(HasUndoFiles(folder_ / "runtime")) << "the game's undo files go with it";
    EXPECT_EQ(Errors(), "");
}

// Snapshots live in the program's private folder, so files of the player's
// working folder that merely look like snapshots are never touched.
TEST_F(KlondikeDriverTest, FilesNamedLikeSnapshotsInTheWorkingFolderSurviveAGameSwitch) {
    StoreDrawOneOptions();
    const std::filesystem::path work = folder_ / "work";
    std::filesystem::create_directories(work);
    for (const char* name : {"UNDO1.DAT", "UNDO2.DAT", "UNDO_notes.DAT"}) std::ofstream(work / name) << name;

    const auto driver = StartDriver(kWinningSeed, work);
    driver->Send("start 31");
    const std::optional<TableDump> dealt = driver->Dump();
    ASSERT_TRUE(dealt) << Errors();
    driver->Send(SimplePlayer(*dealt).NextMove());
    ASSERT_TRUE(driver->Dump());
    driver->Send("key ESC");
    driver->Send("start 2");
    ASSERT_TRUE(driver->Dump());
    driver->Send("key ESC");
    EXPECT_EQ(driver->Finish(), 0);

    for (const char* name : {"UNDO1.DAT", "UNDO2.DAT", "UNDO_notes.DAT"}) {
        std::ifstream in(work / name);
        std::string text;
        in >> text;
        EXPECT_EQ(text, name) << name << " must survive untouched";
    }
    EXPECT_FALSE(HasUndoFiles(folder_ / "runtime"));
    EXPECT_EQ(Errors(), "");
}

// A click on a card lets it go where it lay: no move, so the one move before
// it stays the only undo step.
TEST_F(KlondikeDriverTest, AClickOnAMovedCardTakesNoUndoStep) {
    const auto driver = StartDriver(kWinningSeed);
    driver->Send("player T");
    driver->Send("start 31");
    driver->Send("advance 5");
    // The Ten on column 1 goes onto the Jack of column 0, then is clicked there.
    driver->Send("drag 326 225 256 225");
    driver->Send("advance 1");
    const std::optional<TableDump> moved = driver->Dump();
    ASSERT_TRUE(moved) << Errors();
    ASSERT_EQ(moved->Pile(ColumnName(0)).size(), 2U) << "the Ten lies on the Jack";
    driver->Send("click 256 225");
    driver->Send("advance 1");
    const std::optional<TableDump> clicked = driver->Dump();
    ASSERT_TRUE(clicked) << Errors();
    EXPECT_EQ(clicked->piles, moved->piles);
    EXPECT_NE(clicked->status.find(" undo 1 "), std::string::npos) << clicked->status;
    EXPECT_NE(clicked->status.find(" panel Score|0"), std::string::npos) << clicked->status;
    EXPECT_EQ(driver->Finish(), 0);
    EXPECT_EQ(Errors(), "");
}

// The first skin's text colour.
constexpr std::uint32_t kFirstSkinText = 0xDCB44F;

bool HasColourIn(const Png& shot, const Rect& area, std::uint32_t colour) {
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (shot.At({x, y}) == colour) return true;
        }
    }
    return false;
}

TEST_F(KlondikeDriverTest, ScreenshotOfTheDealShowsCardsBacksEmptyPlacesAndThePanel) {
    const auto driver = StartDriver(kWinningSeed);
    driver->Send("start 31");
    driver->Send("tick 2");
    driver->Send("screenshot " + (folder_ / "deal.png").string());
    EXPECT_EQ(driver->Finish(), 0);
    const Png shot(folder_ / "deal.png");
    ASSERT_EQ(shot.Width(), 800);
    ASSERT_EQ(shot.Height(), 600);

    EXPECT_GT(WhiteShare(shot, Klondike::ColumnPlace(0)), 0.3) << "a face-up card";
    const std::uint32_t back = shot.At(Offset(Klondike::ColumnPlace(6), kRunGrip));
    EXPECT_FALSE(IsNearWhite(back) || IsTableGreen(back)) << "a back on a covered card: " << std::hex << back;
    const std::uint32_t stock = shot.At(Offset(Klondike::kStockPlace, kCardCentre));
    EXPECT_FALSE(IsNearWhite(stock) || IsTableGreen(stock)) << "the stock's backs: " << std::hex << stock;
    for (const Point place : {Klondike::kWastePlace, Klondike::FoundationPlace(3)}) {
        EXPECT_TRUE(IsTableGreen(shot.At(Offset(place, kCardCentre)))) << "an empty place at " << place.x;
        EXPECT_LT(WhiteShare(shot, place), 0.1) << "no card at " << place.x;
    }
    EXPECT_TRUE(HasColourIn(shot, {kScorePanelX + 8, 10, kScorePanelX + 122, 42}, kFirstSkinText))
        << "the panel's lines in the skin's text colour";
}

}  // namespace
}  // namespace quillon::play_test
