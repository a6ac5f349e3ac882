// Option reads and writes through the store, the rules-page lines and the
// score factor.
#include <gtest/gtest.h>

#include <sstream>

#include "games/klondike.h"
#include "app/rule_settings.h"
#include "temp_dir.h"

namespace quillon {
namespace {

class RuleOptionsTest : public testing::Test {
protected:
    // Fields are built in declaration order, so the store exists inside the temporary directory
    // before the RuleOptions built from *store, and the log stream exists before Open writes to
    // it.
    RuleOptionsTest() : store(platform::Store::Open(dir.path() / "registry.sqlite", log)), options(*store, Table()) {}

    static const RuleOptionTable& Table() { return KlondikeRuleOptions(); }
    // Indexing the table by a KlondikeOption assumes the table's entries follow that enumeration's
    // order.
    static const RuleOption& Opt(KlondikeOption o) { return Table().options[o]; }
    std::string Key() const { return RuleOptionKey("Klondike"); }

    platform::TempDir dir;
    std::ostringstream log;
    std::unique_ptr<platform::Store> store;
    RuleOptions options;
};

TEST_F(RuleOptionsTest, MissingValueWritesItsDefault) {
    EXPECT_EQ(Key(), "SOFTWARE\\Quillon Software\\Solitaire\\Klondike");
    // The value starts absent, so the next read has nothing stored to go on.
    EXPECT_FALSE(store->QueryDword(Key(), "CardsDealt").ok());
    // Reading an absent value returns the table default of 3 and also writes it to the store,
    // which the next query confirms.
    EXPECT_EQ(options.Value(Opt(kCardsDealt)), 3);
    const auto stored = store->QueryDword(Key(), "CardsDealt");
    ASSERT_TRUE(stored.ok());
    EXPECT_EQ(stored.value, 3u);
}

// Value reads the store on every call, so a write made straight to the store is seen by the next
// read.
TEST_F(RuleOptionsTest, ReadsAreNotCached) {
    EXPECT_EQ(options.Value("Recycles"), 3);
    store->SetDword(Key(), "Recycles", kInfiniteRecycles);
    EXPECT_EQ(options.Value("Recycles"), kInfiniteRecycles);
}

TEST_F(RuleOptionsTest, StrangeStoredValuesAreHeldToTheRangeAndLeftStored) {
    struct Case {
        KlondikeOption option;
        std::uint32_t stored;
        int expected;
    };
    // Out-of-range numbers come back held to the option's range: for example, 0 and 7 cards dealt
    // read as 1 and 3, and 0xFFFFFFFF, read as -1, reads as 1, while a start card of -1 keeps its
    // own meaning.
    const Case cases[] = {
        {kCardsDealt, 0, 1},
        {kCardsDealt, 7, 3},
        {kCardsDealt, 0xFFFFFFFFu, 1},  // -1, as an emptied number field used to save
        {kMovePartial, 5, 1},
        {kRecycles, 0xFFFFFFFBu, 0},
        {kRecycles, 7, 7},
        {kRecycles, 100000, kInfiniteRecycles},
        {kStartCard, 0xFFFFFFFFu, kStartCardFromDeck},  // -1 keeps its meaning
        {kStartCard, 40, kRankAce},
    };
    for (const Case& c : cases) {
        store->SetDword(Key(), Opt(c.option).valueName, c.stored);
        EXPECT_EQ(options.Value(Opt(c.option)), c.expected) << Opt(c.option).valueName << " " << c.stored;
        // Reading holds a stored value to the range without rewriting it, unlike the missing-value
        // case, which writes its default.
        EXPECT_EQ(store->QueryDword(Key(), Opt(c.option).valueName).value, c.stored);
    }
}

TEST_F(RuleOptionsTest, ValueOfAnotherTypeReadsAsDefaultAndStaysStored) {
    // A string under a number option cannot be read as a number, so the default 1 is used and the
    // string is left in place.
    store->SetString(Key(), "TableauStart", "yes");
    EXPECT_EQ(options.Value(Opt(kTableauStart)), 1);
    EXPECT_EQ(store->QueryString(Key(), "TableauStart").value, "yes");
}

TEST_F(RuleOptionsTest, WriteAllStoresEveryValue) {
    const std::pair<const RuleOption*, int> values[] = {{&Opt(kCardsDealt), 1}, {&Opt(kStartCard), 5}};
    // WriteAll takes (option, value) pairs and reports success, and each value then reads back
    // unchanged.
    EXPECT_TRUE(options.WriteAll(values));
    EXPECT_EQ(options.Value(Opt(kCardsDealt)), 1);
    EXPECT_EQ(options.Value(Opt(kStartCard)), 5);
}

TEST(RuleOptionTable, KlondikeTableDescribesTheDialog) {
    const RuleOptionTable& table = KlondikeRuleOptions();
    EXPECT_EQ(table.options.size(), static_cast<std::size_t>(kKlondikeOptionCount));
    for (const RuleOption& option : table.options) {
        EXPECT_GE(option.defaultValue, option.minimum) << option.valueName;
        EXPECT_LE(option.defaultValue, option.maximum) << option.valueName;
        // Find returns the table's own entry, compared by address, and returns nullptr for any
        // unknown name.
        EXPECT_EQ(table.Find(option.valueName), &option);
    }
    EXPECT_EQ(table.Find("NoSuchValue"), nullptr);
    EXPECT_EQ(table.options[kDontShowAgain].caption, "&Don't show Klondike Settings at start again");
}

TEST(RulesPageLines, ShowTheValuesInForce) {
    const RuleOptionTable& table = KlondikeRuleOptions();
    auto lines = [&](std::array<int, kKlondikeOptionCount> values) {
        // The values array is indexed by each option's position in the table, found by pointer
        // difference, so values follow the KlondikeOption order.
        return RulesPageLines(table, [&](const RuleOption& o) { return values[static_cast<std::size_t>(&o - table.options.data())]; });
    };
    // Eight values give only seven lines: the last value produces no line on the rules page.
    EXPECT_EQ(lines({0, 0, 0, 1, 3, 3, kRankAce, 1}),
              (std::vector<std::string>{"Can move partial rows: No", "Flip face down cards when available: No",
                                        "Foundation already filled in: No", "Only King may fill in blank tableau: Yes",
                                        "Cards Dealt: 3", "Number of recycles: 3", "Starting Card: Ace"}));
    // The special values print as words, not numbers.
    const auto special = lines({1, 1, 1, 0, 1, kInfiniteRecycles, kStartCardFromDeck, 0});
    EXPECT_EQ(special[5], "Number of recycles: Infinite");
    EXPECT_EQ(special[6], "Starting Card: Next Card from Deck");
    EXPECT_EQ(lines({0, 0, 0, 0, 2, 0, 5, 0})[6], "Starting Card: Seven");
}

TEST(RuleFactor, EasierRulesLowerTheFactor) {
    struct Case {
        RuleFactorChoices choices;
        double expected;
    };
    // The cases show the choices combining as a product: with the other choices at the defaults,
    // turning on the first takes 1.5 to 1.425, which is 1.5 times 0.95, and the all-off case with
    // one card dealt gives 1.0.
    const Case cases[] = {
        {{false, true, false, 3}, 1.5},     // Klondike's defaults
        {{true, true, false, 3}, 1.425},    // the fixed variants
        {{false, false, false, 1}, 1.0},
        {{true, false, true, 2}, 0.95 * 0.9 * 1.1},
        {{false, true, true, 1}, 1.25 * 0.9},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(RuleFactor(c.choices), c.expected);
}

}  // namespace
}  // namespace quillon
