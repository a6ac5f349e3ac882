/*
 * Holds the helpers every driver test shares: mouse command strings at table points, reading
 * dumped cards into a model `Table`, checks of a dump against the whole pack and against a model,
 * a depth-first plan search, the `DriverTest` fixture, and screenshot pixels. The fixture runs in
 * a fixed order: the constructor makes a private temporary folder, `StartDeal` starts the driver
 * in it and deals, each `PlayMove` sends one step's commands and reads the next dump, and
 * `ExpectCleanExit` ends the process and reads the error file it wrote in that folder.
 */
#include "play_support.h"

#include <png.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <map>
#include <sstream>
#include <unordered_set>

#include "engine/card_images.h"
#include "app/rule_settings.h"
#include "platform/store.h"

namespace quillon::play_test {

// Builds one line such as "click 120 45": the name, then x and y, separated by single spaces.
std::string Command(const char* name, Point at) {
    return std::string(name) + " " + std::to_string(at.x) + " " + std::to_string(at.y);
}

std::string ClickCard(Point at) { return Command("click", Offset(at, kCardCentre)); }

// Both points go on one line, as "drag x1 y1 x2 y2".
std::string Drag(Point from, Point to) {
    return "drag " + std::to_string(from.x) + " " + std::to_string(from.y) + " " + std::to_string(to.x) + " " +
           std::to_string(to.y);
}

// `lift` is one less than the layer count, and never negative; each layer moves the top two pixels
// left and one up. If `StackLayers(count)` is 3, the top lies at (x-4, y-2).
Point StackTop(Point place, int count) {
    const int lift = std::max(StackLayers(count) - 1, 0);
    return {place.x - 2 * lift, place.y - lift};
}

// The rank code is the first character's index in "23456789TJQKA": '2' gives 0, 'T' gives 8, 'A'
// gives 12.
int RankCode(const DumpCard& card) {
    static const std::string kRanks = "23456789TJQKA";
    return static_cast<int>(kRanks.find(card.name[0]));
}
int Pip(const DumpCard& card) { return PipValue(RankCode(card)); }
// The second character is a single digit, read as the suit number.
int Suit(const DumpCard& card) { return card.name[1] - '0'; }
Card CardOf(const DumpCard& card) { return Card{Suit(card), RankCode(card)}; }

Point Centre(const Rect& area) { return {(area.left + area.right) / 2, (area.top + area.bottom) / 2}; }

// The new table gets one pile per pile of the game, with the same roles in the same order. Each
// pile is then filled from the dump entry named as the layout names that pile, with the cards
// pushed in the order the dump lists them and with their faces.
Table TableFromDump(const TableGame& game, const TableDump& dump, Card (*read)(const DumpCard&)) {
    Table table;
    for (const Pile& pile : game.Cards().Piles()) table.AddPile(pile.role);
    for (int pile = 0; pile < table.PileCount(); ++pile) {
        for (const DumpCard& card : dump.Pile(game.Layout().Shape(pile).name)) {
            table.Push(pile, read(card), card.faceUp);
        }
    }
    return table;
}

// The file name is "Suite.Test-what.png". A '/' (as in parameterised test names) becomes '-', so
// the name stays a single file inside the shots folder.
std::filesystem::path ShotFile(const std::string& what) {
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test.test_suite_name()) + "." + test.name() + "-" + what + ".png";
    std::replace(name.begin(), name.end(), '/', '-');
    const std::filesystem::path shots = QUILLON_PLAY_SHOTS_DIR;
    std::filesystem::create_directories(shots);
    return shots / name;
}

std::string Screenshot(const std::string& what) { return "screenshot " + ShotFile(what).string(); }

// No card name may appear more than `packs` times, and the total must be 52 × `packs`. Together
// these mean that each card appears exactly `packs` times.
void ExpectWholePack(const TableDump& table, const std::string& afterMove, int packs) {
    std::map<std::string, int> seen;
    int count = 0;
    for (const auto& [name, cards] : table.piles) {
        for (const DumpCard& card : cards) {
            EXPECT_LE(++seen[card.name], packs) << card.name << " too often, after " << afterMove;
            ++count;
        }
    }
    EXPECT_EQ(count, kPackSize * packs) << "after " << afterMove;
    EXPECT_EQ(table.Pile("held").size(), 0U) << "cards left in the hand after " << afterMove;
}

// Only the piles of the model table are compared, each as a list of card code and face, in order.
void ExpectPilesMatch(const TableLayout& layout, const Table& table, const TableDump& dump, const std::string& afterMove) {
    for (int pile = 0; pile < table.PileCount(); ++pile) {
        const std::string& name = layout.Shape(pile).name;
        std::vector<DumpCard> expected;
        for (const TableCard& tc : table.At(pile).cards) expected.push_back({std::string(CardCode(tc.card)), tc.faceUp});
        EXPECT_EQ(dump.Pile(name), expected) << name << " after " << afterMove;
    }
}

// Taking `table` by value leaves the caller's table as it was.
Table Applied(Table table, Move move) {
    table.Apply(move);
    return table;
}

std::vector<Move>::const_iterator FirstToUnseen(const Table& table, const std::vector<Move>& moves,
                                                const std::unordered_set<std::size_t>& seen) {
    return std::find_if(moves.begin(), moves.end(),
                        [&](const Move& move) { return !seen.contains(Applied(table, move).Hash()); });
}

namespace {

struct PlanSearch {
    const std::function<bool(const Table&)>& won;
    const std::function<std::vector<Move>(const Table&)>& moves;
    int nodeLimit;
    std::unordered_set<std::size_t> seen;
    std::vector<Move> plan;

    // Only the copy that is hashed has `lastTurn` cleared; the moves are applied to `table`
    // itself. The node limit counts distinct tables, and `plan` holds the current path, popped
    // when a branch fails.
    bool From(const Table& table) {
        if (won(table)) return true;
        Table plain = table;
        plain.Counters().lastTurn = 0;
        if (static_cast<int>(seen.size()) >= nodeLimit || !seen.insert(plain.Hash()).second) return false;
        for (Move move : moves(table)) {
            Table next = table;
            next.Apply(move);
            plan.push_back(move);
            if (From(next)) return true;
            plan.pop_back();
        }
        return false;
    }
};

}  // namespace

std::optional<std::vector<Move>> SearchPlan(const Table& start, const std::function<bool(const Table&)>& won,
                                            const std::function<std::vector<Move>(const Table&)>& moves,
                                            int nodeLimit) {
    // `PlanSearch` keeps references to `won` and `moves`; they stay valid because the search ends
    // before this function returns.
    PlanSearch search{won, moves, nodeLimit, {}, {}};
    if (search.From(start)) return search.plan;
    return std::nullopt;
}

// A random suffix keeps the folders of tests running side by side apart.
DriverTest::DriverTest()
    : folder_(std::filesystem::temp_directory_path() / ("quillon_play_" + std::to_string(std::random_device{}()))) {
    std::filesystem::create_directories(folder_ / "runtime");
    std::filesystem::create_directories(folder_ / "config");
}

DriverTest::~DriverTest() { std::filesystem::remove_all(folder_); }

void DriverTest::StoreOptions(const RuleOptionTable& table, const std::vector<std::pair<int, int>>& values) {
    std::ostringstream log;
    const auto store = platform::Store::Open(StorePath(), log);
    ASSERT_NE(store, nullptr) << log.str();
    RuleOptions options(*store, table);
    for (const auto& [option, value] : values) {
        ASSERT_TRUE(options.Write(table.options[static_cast<std::size_t>(option)], value));
    }
}

// With the dummy video driver, no window is opened. Pointing the runtime and config homes into the
// private folder makes the driver read the store at `StorePath()`.
std::unique_ptr<DriverProcess> DriverTest::StartDriver(int seed, const std::filesystem::path& workingFolder) {
    return std::make_unique<DriverProcess>(
        QUILLON_DRIVER, seed,
        std::vector<std::string>{"SDL_VIDEODRIVER=dummy", "QUILLON_DATA=" + std::string(QUILLON_TEST_DATA_DIR),
                                 "XDG_RUNTIME_DIR=" + (folder_ / "runtime").string(),
                                 "XDG_CONFIG_HOME=" + (folder_ / "config").string()},
        folder_ / "errors.txt", workingFolder);
}

std::string DriverTest::Errors() const {
    std::ifstream in(folder_ / "errors.txt");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<TableDump> DriverTest::StartDeal(int id, int seed) {
    driver_ = StartDriver(seed);
    // A named player has automatic game over on, so a blocked deal ends.
    driver_->Send("player Tester");
    driver_->Send("start " + std::to_string(id));
    std::optional<TableDump> table = driver_->Dump();
    EXPECT_TRUE(table) << Errors();
    if (table) ExpectWholePack(*table, "the deal", packs_);
    return table;
}

// `commands.front()` labels every failure, so `commands` must not be empty. A step whose dump
// equals `before` fails as a step that changed nothing.
std::optional<TableDump> DriverTest::PlayMove(const std::vector<std::string>& commands, const TableDump& before) {
    for (const std::string& command : commands) driver_->Send(command);
    std::optional<TableDump> after = driver_->Dump();
    EXPECT_TRUE(after) << "no dump after " << commands.front() << "\n" << Errors();
    if (!after) return after;
    EXPECT_NE(after->piles, before.piles) << commands.front() << " changed nothing: " << after->status;
    ExpectWholePack(*after, commands.front(), packs_);
    return after;
}

void DriverTest::ExpectCleanExit() {
    EXPECT_EQ(driver_->Finish(), 0);
    EXPECT_EQ(Errors(), "");
}

// If the file cannot be opened, `pixels_` stays empty. If decoding fails, it is cleared. In both
// cases `Width()` and `Height()` report 0.
Png::Png(const std::filesystem::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, file.c_str()) == 0) return;
    image.format = PNG_FORMAT_RGB;
    pixels_.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pixels_.data(), 0, nullptr) == 0) pixels_.clear();
    width_ = static_cast<int>(image.width);
    height_ = static_cast<int>(image.height);
}

// The pixels are packed RGB rows with no padding, so pixel (x, y) starts at byte (y × width + x) ×
// 3.
std::uint32_t Png::At(Point p) const {
    const std::size_t at =
        (static_cast<std::size_t>(p.y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(p.x)) * 3;
    return static_cast<std::uint32_t>(pixels_[at] << 16 | pixels_[at + 1] << 8 | pixels_[at + 2]);
}

namespace {

struct Rgb {
    int r, g, b;
};
Rgb Channels(std::uint32_t rgb) {
    return {static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF), static_cast<int>(rgb & 0xFF)};
}

}  // namespace

bool IsNearWhite(std::uint32_t rgb) {
    const Rgb c = Channels(rgb);
    return c.r > 220 && c.g > 220 && c.b > 220;
}

// Green must exceed both red and blue by more than 20: (30, 120, 40) passes, while (100, 120, 90)
// does not.
bool IsTableGreen(std::uint32_t rgb) {
    const Rgb c = Channels(rgb);
    return c.g > c.r + 20 && c.g > c.b + 20;
}

// Counts over the card-sized rectangle whose top-left corner is `at`, so the result lies between 0
// and 1.
double WhiteShare(const Png& shot, Point at) {
    int white = 0;
    for (int y = 0; y < kCardHeight; ++y) {
        for (int x = 0; x < kCardWidth; ++x) white += IsNearWhite(shot.At({at.x + x, at.y + y})) ? 1 : 0;
    }
    return static_cast<double>(white) / (kCardWidth * kCardHeight);
}

}  // namespace quillon::play_test
