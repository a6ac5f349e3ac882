// What the driver-process tests of every game share: a private folder with
// the driver's settings store, the driver started on it, mouse commands at
// table points, the whole-pack check of a dump, and reading screenshots.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "app/rule_settings.h"
#include "driver_process.h"
#include "engine/card.h"
#include "engine/table.h"
#include "engine/table_game.h"
#include "engine/table_layout.h"
#include "games/rule_options.h"
#include "platform/store.h"

namespace quillon::play_test {

inline constexpr int kPackSize = 52;
inline constexpr Point kCardCentre{kCardWidth / 2, kCardHeight / 2};
// Where a run is grabbed: inside the strip of its lowest card that a fan
// leaves visible.
inline constexpr Point kRunGrip{kCardWidth / 2, 7};

inline Point Offset(Point at, Point by) { return {at.x + by.x, at.y + by.y}; }

// "click X Y" and the like.
std::string Command(const char* name, Point at);
// A press in the middle of the card whose top-left corner is `at`.
std::string ClickCard(Point at);
std::string Drag(Point from, Point to);

// Where the top layer of a stacked pile of `count` cards lies.
Point StackTop(Point place, int count);

// The rank code of a dumped card ("T3" is a Ten: 8) and its face value with
// the Ace low (1) and the King 13.
int RankCode(const DumpCard& card);
int Pip(const DumpCard& card);
int Suit(const DumpCard& card);
// The card a dumped card names.
Card CardOf(const DumpCard& card);

// The middle of an area of the table.
Point Centre(const Rect& area);

// The table of `game`'s deal with every pile holding the cards the dump
// lists under its name, each read by `read` (a game with jokers reads them
// its own way).
Table TableFromDump(const TableGame& game, const TableDump& dump, Card (*read)(const DumpCard&) = CardOf);

// Where the screenshot `what` of the running test is kept, with the shots
// of every play test: the file is named after the test, so that tests
// running side by side never write one file.
std::filesystem::path ShotFile(const std::string& what);
// The driver command that takes that screenshot.
std::string Screenshot(const std::string& what);

// Every card of the pack once (of a game of `packs` packs, that many times)
// across the piles the dump lists, and none left in the hand.
void ExpectWholePack(const TableDump& table, const std::string& afterMove, int packs = 1);

// The option values of a game played by a model beside the driver: the
// defaults, with the values stored for the driver (none for a fresh
// settings store) in their place.
class FixedRuleSettings final : public RuleSettings {
public:
    explicit FixedRuleSettings(std::vector<std::pair<int, int>> values = {}) : values_(std::move(values)) {}
    std::vector<int> Values(const RuleOptionTable& table) override {
        std::vector<int> values;
        for (const RuleOption& option : table.options) values.push_back(option.defaultValue);
        for (const auto& [index, value] : values_) values.at(static_cast<std::size_t>(index)) = value;
        return values;
    }
    bool Edit(const RuleOptionTable&) override { return false; }
    void ShowRules(const RuleOptionTable&, std::vector<std::string>) override {}

private:
    std::vector<std::pair<int, int>> values_;
};

// The option values stored for the driver, read from its settings store
// `file` as the driver reads them, for a model beside it.
class StoredRuleSettings final : public RuleSettings {
public:
    explicit StoredRuleSettings(const std::filesystem::path& file)
        : store_(platform::Store::Open(file, log_)), settings_(*store_) {}
    std::vector<int> Values(const RuleOptionTable& table) override { return settings_.Values(table); }
    bool Edit(const RuleOptionTable&) override { return false; }
    void ShowRules(const RuleOptionTable&, std::vector<std::string>) override {}

private:
    std::ostringstream log_;
    std::unique_ptr<platform::Store> store_;
    StoreRuleSettings settings_;
};

// Every pile of the dump holds the cards of the model's table, face for face
// (the piles named as `layout` names them).
void ExpectPilesMatch(const TableLayout& layout, const Table& table, const TableDump& dump, const std::string& afterMove);

// `table` after `move`, and nothing the game does by itself.
Table Applied(Table table, Move move);

// The first of `moves` that takes `table` to a position not in `seen` (by
// Table::Hash); moves.end() when none does.
std::vector<Move>::const_iterator FirstToUnseen(const Table& table, const std::vector<Move>& moves,
                                                const std::unordered_set<std::size_t>& seen);

// A plan of moves from `start` to a table `won` accepts, found depth first:
// `moves` lists the moves worth trying from a table, best first. Tables that
// differ only in the fanned last turn count as one. None when the search
// gives up after `nodeLimit` tables.
std::optional<std::vector<Move>> SearchPlan(const Table& start, const std::function<bool(const Table&)>& won,
                                            const std::function<std::vector<Move>(const Table&)>& moves,
                                            int nodeLimit);

class DriverTest : public testing::Test {
protected:
    DriverTest();
    ~DriverTest() override;

    // The driver's settings store.
    std::filesystem::path StorePath() const { return folder_ / "config/quillon-solitaire/registry.sqlite"; }
    // Writes option values into the driver's settings store before it starts.
    void StoreOptions(const RuleOptionTable& table, const std::vector<std::pair<int, int>>& values);
    std::unique_ptr<DriverProcess> StartDriver(int seed, const std::filesystem::path& workingFolder = {});
    std::string Errors() const;

    // Starts the driver as `driver_` with `seed`, deals game `id`, and
    // checks the dump of the deal.
    std::optional<TableDump> StartDeal(int id, int seed);
    // Sends the commands of one move and checks the table it leaves: changed,
    // with every card in one pile.
    std::optional<TableDump> PlayMove(const std::vector<std::string>& commands, const TableDump& before);
    // Ends the driver and checks that it exited cleanly, with nothing on its
    // error output.
    void ExpectCleanExit();

    // Plays `plan` by mouse from `table`, the position `dump` shows: before
    // each step the deal must still go on, `mouse` gives the step's commands
    // and `after` the table the step leaves, which every pile of the next
    // dump (the piles named as `layout` names them) must show. A screenshot
    // is kept midway. False, with `dump` at the step that went wrong, when
    // a check failed.
    template <class Step, class Mouse, class After>
    [[nodiscard]] bool PlayPlan(const TableLayout& layout, Table table, const std::vector<Step>& plan,
                                std::optional<TableDump>& dump, const Mouse& mouse, const After& after) {
        for (std::size_t step = 0; step < plan.size(); ++step) {
            EXPECT_FALSE(dump->Finished()) << dump->status;
            const std::vector<std::string> commands = mouse(table, plan[step]);
            dump = PlayMove(commands, *dump);
            if (!dump) return false;
            table = after(table, plan[step]);
            ExpectPilesMatch(layout, table, *dump, commands.front());
            if (HasFailure()) return false;
            if (step == plan.size() / 2) driver_->Send(Screenshot("played"));
        }
        return true;
    }

    std::filesystem::path folder_;
    std::unique_ptr<DriverProcess> driver_;
    // Packs of the game StartDeal and PlayMove check.
    int packs_ = 1;
};

// An RGB PNG read whole; Width() is 0 when it could not be read.
class Png {
public:
    explicit Png(const std::filesystem::path& file);
    int Width() const { return pixels_.empty() ? 0 : width_; }
    int Height() const { return pixels_.empty() ? 0 : height_; }
    // One pixel as 0xRRGGBB.
    std::uint32_t At(Point p) const;

private:
    std::vector<std::uint8_t> pixels_;
    int width_ = 0, height_ = 0;
};

bool IsNearWhite(std::uint32_t rgb);
bool IsTableGreen(std::uint32_t rgb);
// The share of near-white pixels in a card-sized area.
double WhiteShare(const Png& shot, Point at);

}  // namespace quillon::play_test
