// Klondike played through the test driver process by mouse input alone: a
// simple player reads each dump, picks a move and sends the mouse commands
// for it, until the deal is won. After every step each of the 52 cards must
// lie in exactly one pile.
#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "driver_process.h"
#include "engine/card.h"
#include "engine/card_images.h"
#include "games/klondike.h"
#include "games/rule_options.h"
#include "platform/store.h"

namespace quillon::play_test {
namespace {

using Klondike = KlondikeGame;

constexpr int kPackSize = 52;
constexpr int kWinningSeed = 4;  // a deal the simple player below wins
constexpr int kStepLimit = 1500;
constexpr int kScorePanelX = 620;
constexpr Point kCardCentre{kCardWidth / 2, kCardHeight / 2};
// Where a run is grabbed: inside the strip of its lowest card that a fan
// leaves visible.
constexpr Point kRunGrip{kCardWidth / 2, 7};

int Pip(const DumpCard& card) {
    static const std::string kRanks = "23456789TJQKA";
    const int rank = static_cast<int>(kRanks.find(card.name[0]));
    return PipValue(rank);
}
int Suit(const DumpCard& card) { return card.name[1] - '0'; }
bool IsRed(const DumpCard& card) { return Card{Suit(card), 0}.IsRed(); }

Point Offset(Point at, Point by) { return {at.x + by.x, at.y + by.y}; }

std::string Command(const char* name, Point at) {
    return std::string(name) + " " + std::to_string(at.x) + " " + std::to_string(at.y);
}
std::string Drag(Point from, Point to) {
    return "drag " + std::to_string(from.x) + " " + std::to_string(from.y) + " " + std::to_string(to.x) + " " +
           std::to_string(to.y);
}

// Where the top layer of a stacked pile of `count` cards lies.
Point StackTop(Point place, int count) {
    const int lift = std::max(StackLayers(count) - 1, 0);
    return {place.x - 2 * lift, place.y - lift};
}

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

// Every card of the pack once, counting the piles the dump lists.
void ExpectWholePack(const TableDump& table, const std::string& afterMove) {
    std::set<std::string> seen;
    int count = 0;
    for (const auto& [name, cards] : table.piles) {
        for (const DumpCard& card : cards) {
            EXPECT_TRUE(seen.insert(card.name).second) << card.name << " twice, after " << afterMove;
            ++count;
        }
    }
    EXPECT_EQ(count, kPackSize) << "after " << afterMove;
    EXPECT_EQ(table.Pile("held").size(), 0U) << "cards left in the hand after " << afterMove;
}

class KlondikeDriverTest : public ::testing::Test {
protected:
    KlondikeDriverTest() : folder_(std::filesystem::temp_directory_path() / ("quillon_play_" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(folder_ / "runtime");
        std::filesystem::create_directories(folder_ / "config");
    }
    ~KlondikeDriverTest() override { std::filesystem::remove_all(folder_); }

    // Draw one, unlimited recycles, and no card flipped for the player.
    void StoreDrawOneOptions() {
        std::ostringstream log;
        const auto store = platform::Store::Open(folder_ / "config/quillon-solitaire/registry.sqlite", log);
        ASSERT_NE(store, nullptr) << log.str();
        const RuleOptionTable& table = KlondikeRuleOptions();
        RuleOptions options(*store, table);
        ASSERT_TRUE(options.Write(table.options[kCardsDealt], 1));
        ASSERT_TRUE(options.Write(table.options[kRecycles], kInfiniteRecycles));
        ASSERT_TRUE(options.Write(table.options[kAutoFlip], 0));
    }

    std::unique_ptr<DriverProcess> StartDriver(int seed, const std::filesystem::path& workingFolder = {}) {
        return std::make_unique<DriverProcess>(
            QUILLON_DRIVER, seed,
            std::vector<std::string>{"SDL_VIDEODRIVER=dummy", "QUILLON_DATA=" + std::string(QUILLON_TEST_DATA_DIR),
                                     "XDG_RUNTIME_DIR=" + (folder_ / "runtime").string(),
                                     "XDG_CONFIG_HOME=" + (folder_ / "config").string()},
            folder_ / "errors.txt", workingFolder);
    }

    std::string Errors() const {
        std::ifstream in(folder_ / "errors.txt");
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path folder_;
};

TEST_F(KlondikeDriverTest, WinsADealByMouseAloneWithEveryCardInOnePile) {
    StoreDrawOneOptions();
    const auto driver = StartDriver(kWinningSeed);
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
    EXPECT_EQ(driver->Finish(), 0);
    EXPECT_EQ(Errors(), "");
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

// The colour of one pixel of an RGB PNG, as 0xRRGGBB.
class Png {
public:
    explicit Png(const std::filesystem::path& file) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (png_image_begin_read_from_file(&image, file.c_str()) == 0) return;
        image.format = PNG_FORMAT_RGB;
        pixels_.resize(PNG_IMAGE_SIZE(image));
        if (png_image_finish_read(&image, nullptr, pixels_.data(), 0, nullptr) == 0) pixels_.clear();
        width_ = static_cast<int>(image.width);
        height_ = static_cast<int>(image.height);
    }
    int Width() const { return pixels_.empty() ? 0 : width_; }
    int Height() const { return pixels_.empty() ? 0 : height_; }
    std::uint32_t At(Point p) const {
        const std::size_t at = (static_cast<std::size_t>(p.y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(p.x)) * 3;
        return static_cast<std::uint32_t>(pixels_[at] << 16 | pixels_[at + 1] << 8 | pixels_[at + 2]);
    }

private:
    std::vector<std::uint8_t> pixels_;
    int width_ = 0, height_ = 0;
};

struct Rgb {
    int r, g, b;
};
Rgb Channels(std::uint32_t rgb) {
    return {static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF), static_cast<int>(rgb & 0xFF)};
}
bool IsNearWhite(std::uint32_t rgb) {
    const Rgb c = Channels(rgb);
    return c.r > 220 && c.g > 220 && c.b > 220;
}
bool IsTableGreen(std::uint32_t rgb) {
    const Rgb c = Channels(rgb);
    return c.g > c.r + 20 && c.g > c.b + 20;
}

// The share of near-white pixels in a card-sized area.
double WhiteShare(const Png& shot, Point at) {
    int white = 0;
    for (int y = 0; y < kCardHeight; ++y) {
        for (int x = 0; x < kCardWidth; ++x) white += IsNearWhite(shot.At({at.x + x, at.y + y})) ? 1 : 0;
    }
    return static_cast<double>(white) / (kCardWidth * kCardHeight);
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
