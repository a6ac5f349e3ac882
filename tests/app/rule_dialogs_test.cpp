// The rule-settings dialog and the rules page built from an option table,
// driven with scripted messages over a memory page: what they show, what
// they save, and how commands 1114 and 1210 run them during a Klondike deal.
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "fakes.h"
#include "games/auld_lang_syne.h"
#include "games/busy_aces.h"
#include "games/calculation.h"
#include "games/canfield.h"
#include "games/forty_thieves.h"
#include "games/game_factory.h"
#include "games/golf.h"
#include "games/klondike.h"
#include "games/pyramid.h"
#include "games/spider.h"
#include "app/rule_dialogs.h"
#include "platform/folders.h"
#include "temp_dir.h"
#include "ui/skin.h"
#include "ui_test_support.h"

namespace quillon::test {
namespace {

namespace fs = std::filesystem;

// These are game ids for CreateGame. kSeven is used both as a start-card list entry and as the
// stored and dealt start rank; for Klondike the entry index equals the rank.
constexpr int kKlondike = 31, kAcesUp = 2;
constexpr int kSeven = 5;

// A game whose start card is the next card by default and whose number
// field is wide enough to type into.
constexpr RuleOption kTestOptions[] = {
    {"Columns", 10, 5, 10, OptionControl::NumberField, "&Columns:", "Columns", {133, 60, 40}},
    {"Recycles", 0, 0, kInfiniteRecycles, OptionControl::Recycles, "Recycles", "Number of recycles",
     {30, 100, 340, 80}},
    {"StartCard", kStartCardFromDeck, kStartCardFromDeck, kRankAce, OptionControl::StartCard, "Starting card:",
     "Starting Card", {160, 200, 190, 20}},
};
// The tests for ranges, for stored values outside the choices and for the next-card entry build
// dialogs from this table instead of a real game's. They treat Columns as ranging from 5 to 10.
constexpr RuleOptionTable kTestTable{"Test Game", "Test Game", {150, 300}, {200, 200}, kTestOptions};

class RuleDialogTest : public UiTest {
protected:
    // The store is opened here. dir and log are declared before store, so they already exist when
    // this initializer runs.
    RuleDialogTest() : store(platform::Store::Open(dir.path() / "registry.sqlite", log)) {}

    void TearDown() override {
        // Only the fixture's own game is handled here. A test that creates another game cancels
        // its drag itself.
        if (game) game->CancelDrag();
        UiTest::TearDown();
    }

    // The options are written under Klondike's table before the game is created and dealt, so the
    // new game reads them. Aces Up is started through the same table too.
    void Start(int id, const std::vector<std::pair<KlondikeOption, int>>& options = {}) {
        RuleOptions writer(*store, KlondikeRuleOptions());
        for (const auto& [option, value] : options) writer.Write(KlondikeRuleOptions().options[option], value);
        auto made = CreateGame(id, canvas, services, settings);
        ASSERT_NE(made, nullptr);
        game.reset(static_cast<KlondikeGame*>(made.release()));
        game->NewGame(0);
    }

    // The pile lines of the dump, without the score and clock lines.
    std::string Piles() const {
        const std::string dump = game->Dump();
        // The first two lines of the dump are the score and the clock, so the pile lines start
        // after the second newline.
        return dump.substr(dump.find('\n', dump.find('\n') + 1) + 1);
    }

    // Every stored value of a table, as the dialog would read it.
    std::vector<int> Stored(const RuleOptionTable& table) {
        // Values are read in the table's order, so for Klondike the vector lines up with the list
        // above the Values alias.
        RuleOptions options(*store, table);
        std::vector<int> values;
        for (const RuleOption& option : table.options) values.push_back(options.Read(option));
        return values;
    }

    void ClickAt(int x, int y) {
        // A press and a release at the same point are queued. The queue is used up only when a
        // dialog or page runs, through RunModal or ProcessInput, and several tests check
        // afterwards that nothing is left.
        source_.script.push_back(Mouse(WM_LBUTTONDOWN, x, y));
        source_.script.push_back(Mouse(WM_LBUTTONUP, x, y));
    }
    // This clicks 6 pixels in from the element's left edge at half its height.
    void ClickOn(const UiElement& e) { ClickAt(e.GetX() + 6, e.GetY() + e.GetHeight() / 2); }
    void ClickOnRadio(const UiElement& group, int index) {
        ClickOn(*group.Controls()->At(index));
    }
    void PickListEntry(const UiComboBox& list, int entry) {
        ClickOn(list);
        // The first click opens the list. The second aims 5 pixels below the top of the open list,
        // plus one item height per entry, plus 6 more to land inside that entry.
        ClickAt(list.GetX() + 30, list.ListRect().y1 + 5 + UiComboBox::kItemHeight * entry + 6);
    }
    void Type(std::initializer_list<int> keys) {
        // Only key-down messages are queued, with no key-up.
        for (int vk : keys) source_.script.push_back(KeyDown(vk));
    }

    enum class Ending { Restart, Cancel, Escape };

    // Scripts a change of every kind of control in the Klondike dialog and
    // the way it is closed.
    void ScriptKlondikeChanges(Ending ending) {
        // This dialog is never run; it is built only to find where its controls stand. The command
        // later opens a dialog from the same table, and the queued clicks land on that one.
        RuleOptions options(*store, KlondikeRuleOptions());
        RuleSettingsDialog dialog(options, true);
        ClickOn(*dialog.ControlFor("MovePartial"));
        auto& cardsDealt = static_cast<UiSpinner&>(*dialog.ControlFor("CardsDealt"));
        // Two steps down take Cards Dealt from its default of 3 to 1.
        ClickOn(cardsDealt.DownArrow());
        ClickOn(cardsDealt.DownArrow());
        // Button 5 is "Infinite", as the layout test shows.
        ClickOnRadio(*dialog.ControlFor("Recycles"), 5);
        PickListEntry(static_cast<UiComboBox&>(*dialog.ControlFor("StartCard")), kSeven);
        switch (ending) {
            case Ending::Restart: ClickOn(dialog.FirstButton()); break;
            case Ending::Cancel: ClickOn(dialog.CancelButton()); break;
            case Ending::Escape: Type({VK_ESCAPE}); break;
        }
    }

    platform::TempDir dir;
    std::ostringstream log;
    std::unique_ptr<platform::Store> store;
    // settings is declared after store, so *store already points at an open store when it is
    // built.
    StoreRuleSettings settings{*store};
    FakeServices services;
    RecordingCanvas canvas;
    // Declared last, the game is destroyed first, before the canvas, services and settings it was
    // created with.
    std::unique_ptr<KlondikeGame> game;
};

// MovePartial, AutoFlip, FilledIn, TableauStart, CardsDealt, Recycles, StartCard, DontShowAgain
using Values = std::vector<int>;

TEST_F(RuleDialogTest, KlondikeDialogIsLaidOutFromItsTable) {
    RuleOptions options(*store, KlondikeRuleOptions());
    RuleSettingsDialog dialog(options, true);
    EXPECT_EQ(dialog.GetText(), "Klondike Rule Settings");
    // These bounds and the places below are the layout the Klondike table gives.
    EXPECT_EQ(dialog.Bounds(), (UiRect{200, 599, 95, 534}));
    struct Place {
        const char* value;
        int x, y;
    };
    for (const Place& p : {Place{"MovePartial", 230, 155}, Place{"AutoFlip", 230, 185}, Place{"FilledIn", 230, 215},
                           Place{"TableauStart", 230, 245}, Place{"CardsDealt", 333, 270},
                           Place{"Recycles", 230, 305}, Place{"StartCard", 360, 400},
                           Place{"DontShowAgain", 230, 445}}) {
        SCOPED_TRACE(p.value);
        const UiElement* control = dialog.ControlFor(p.value);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->GetX(), p.x);
        EXPECT_EQ(control->GetY(), p.y);
    }
    const auto& radios = *dialog.ControlFor("Recycles")->Controls();
    ASSERT_EQ(radios.Size(), 6);
    // The radio at index 3 stands 150 pixels right of the group's left edge, and the one at index
    // 5 stands 55 pixels below the group's top.
    EXPECT_EQ(radios.At(3)->GetX(), 230 + 150);
    EXPECT_EQ(radios.At(5)->GetY(), 305 + 55);
    EXPECT_EQ(radios.At(5)->GetText(), "Infinite");
    // Klondike's list has 13 entries. Lists that end with the next-card entry have 14.
    EXPECT_EQ(static_cast<UiComboBox*>(dialog.ControlFor("StartCard"))->ItemCount(), 13);
    EXPECT_EQ(dialog.FirstButton().Bounds(), (UiRect{266, 365, 485, 514}));
    EXPECT_EQ(dialog.CancelButton().Bounds(), (UiRect{433, 532, 485, 514}));
    EXPECT_EQ(dialog.FirstButton().GetText(), "Restart");
    // The second constructor argument chooses the first button's caption: true gives "Restart" and
    // false gives "Start".
    EXPECT_EQ(RuleSettingsDialog(options, false).FirstButton().GetText(), "Start");
}

// Spider's start card defaults to the Ace, yet its list still ends with
// "Next card from deck", which stores -1.
TEST_F(RuleDialogTest, SpiderDialogOffersTheNextCardBesideItsAceDefault) {
    RuleOptions options(*store, SpiderRuleOptions());
    RuleSettingsDialog dialog(options, true);
    EXPECT_EQ(dialog.GetText(), "Spider Rule Settings");
    EXPECT_EQ(dialog.Bounds(), (UiRect{200, 599, 172, 456}));
    struct Place {
        const char* value;
        int x, y;
    };
    for (const Place& p : {Place{"SuitAssembled", 230, 232}, Place{"AutoFlip", 230, 262},
                           Place{"RowsFaceDown", 417, 287}, Place{"StartCard", 360, 317},
                           Place{"DontShowAgain", 230, 367}}) {
        SCOPED_TRACE(p.value);
        const UiElement* control = dialog.ControlFor(p.value);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->GetX(), p.x);
        EXPECT_EQ(control->GetY(), p.y);
    }
    EXPECT_EQ(dialog.FirstButton().Bounds(), (UiRect{266, 365, 407, 436}));
    auto& list = *static_cast<UiComboBox*>(dialog.ControlFor("StartCard"));
    EXPECT_EQ(list.ItemCount(), 14);
    // The list opens on the Ace default, at entry index kRankAce. Entry 13 is the last of the 14
    // entries.
    EXPECT_EQ(list.SelectedIndex(), kRankAce);
    PickListEntry(list, 13);
    ClickOn(dialog.FirstButton());
    // RunModal takes the queued clicks. Pressing the first button makes it return
    // kRuleDialogSaved.
    EXPECT_EQ(dialog.RunModal(queue_), kRuleDialogSaved);
    EXPECT_EQ(options.Read(*SpiderRuleOptions().Find("StartCard")), kStartCardFromDeck);
}

// The face-down rows go no higher than one below the stored rows, so a
// deal keeps a face-up row; a larger stored count shows and saves as that.
TEST_F(RuleDialogTest, FortyThievesFaceDownRowsStayBelowTheStoredRows) {
    RuleOptions options(*store, FortyThievesRuleOptions());
    const RuleOption& rows = *FortyThievesRuleOptions().Find("Rows");
    const RuleOption& faceDown = *FortyThievesRuleOptions().Find("RowsFaceDown");
    // With 3 rows stored, the face-down count may go up to 2.
    options.Write(rows, 3);
    {
        RuleSettingsDialog dialog(options, true);
        EXPECT_EQ(dialog.GetText(), "Forty Thieves Rule Settings");
        EXPECT_EQ(dialog.Bounds(), (UiRect{200, 599, 77, 551}));
        EXPECT_EQ(dialog.FirstButton().GetY(), 77 + 425);
        auto& spinner = static_cast<UiSpinner&>(*dialog.ControlFor("RowsFaceDown"));
        EXPECT_EQ(spinner.GetX(), 200 + 218);
        // Four steps up still save only 2, which is 3 rows minus one.
        for (int i = 0; i < 4; ++i) ClickOn(spinner.UpArrow());
        ClickOn(dialog.FirstButton());
        EXPECT_EQ(dialog.RunModal(queue_), kRuleDialogSaved);
        EXPECT_EQ(options.Read(faceDown), 2);
    }
    options.Write(rows, 2);
    options.Write(faceDown, 4);
    RuleSettingsDialog dialog(options, true);
    // With 2 rows stored, a stored face-down count of 4 is shown as 1.
    EXPECT_EQ(static_cast<UiSpinner*>(dialog.ControlFor("RowsFaceDown"))->GetValue(), 1);
    EXPECT_EQ(static_cast<UiComboBox*>(dialog.ControlFor("StartCard"))->ItemCount(), 14);
}

// A list of texts stores the value of the entry picked, and shows the
// stored one when it opens.
TEST_F(RuleDialogTest, AListOfTextsShowsAndSavesItsEntryValue) {
    RuleOptions options(*store, CalculationRuleOptions());
    RuleSettingsDialog dialog(options, true);
    auto& list = *static_cast<UiComboBox*>(dialog.ControlFor("StartingCard"));
    EXPECT_EQ(list.ItemCount(), kStartingCardRows);
    // Entry 12 is the stored default. Picking entry 8 stores 8, so here the entry index is the
    // stored value.
    EXPECT_EQ(list.SelectedIndex(), 12);
    PickListEntry(list, 8);
    ClickOn(dialog.FirstButton());
    EXPECT_EQ(dialog.RunModal(queue_), kRuleDialogSaved);
    EXPECT_EQ(options.Read(*CalculationRuleOptions().Find("StartingCard")), 8);
}

// Auld Lang Syne's dialog is the one whose second button carries a hot key.
TEST_F(RuleDialogTest, AuldLangSyneDialogKeepsItsPlacesAndItsCancelHotKey) {
    RuleOptions options(*store, AuldLangSyneRuleOptions());
    RuleSettingsDialog dialog(options, true);
    EXPECT_EQ(dialog.GetText(), "Auld Lang Syne Rule Settings");
    EXPECT_EQ(dialog.Bounds(), (UiRect{200, 599, 190, 409}));
    EXPECT_EQ(dialog.ControlFor("FilledIn")->GetY(), 190 + 60);
    EXPECT_EQ(static_cast<UiComboBox*>(dialog.ControlFor("StartCard"))->ItemCount(), 14);
    EXPECT_EQ(dialog.FirstButton().Bounds(), (UiRect{266, 365, 360, 389}));
    EXPECT_EQ(dialog.CancelButton().GetText(), "Cancel");
    // The hot key comes from the button's caption. Spider's Cancel button has no hot key, which
    // reads as 0.
    EXPECT_EQ(dialog.CancelButton().Caption().hotKey, 'C');
    RuleOptions spiderOptions(*store, SpiderRuleOptions());
    EXPECT_EQ(RuleSettingsDialog(spiderOptions, true).CancelButton().Caption().hotKey, 0) << "the others have none";
}

TEST_F(RuleDialogTest, RestartSavesEveryChoiceAndDealsAgainWithThem) {
    Start(kKlondike);
    const std::string before = Piles();
    // The changes are queued before the command. ProcessInput then opens the dialog, which takes
    // the queued input, and returns 1.
    ScriptKlondikeChanges(Ending::Restart);
    game->SetPendingCommand(kCommandRuleSettings);
    EXPECT_EQ(game->ProcessInput(), 1);

    // Traced from the script: MovePartial goes from 0 to 1, CardsDealt goes from 3 to 1, Recycles
    // becomes Infinite, and StartCard becomes kSeven. The other values keep their defaults.
    EXPECT_EQ(Stored(KlondikeRuleOptions()), (Values{1, 0, 0, 1, 1, kInfiniteRecycles, kSeven, 0}));
    // The new deal plays by the saved values: Sevens start the foundations,
    // a stock click turns one card, the score factor has partial moves and
    // one card dealt.
    EXPECT_NE(Piles(), before);
    EXPECT_EQ(game->StartRank(), kSeven);
    EXPECT_EQ(game->RulesLines()[5], "Number of recycles: Infinite");
    const Rect stock = game->Layout().Area(game->Cards(), game->StockPile());
    // One click on the stock moves exactly one card to the waste, because Cards Dealt was saved as
    // 1.
    game->OnMouseDown(stock.left + 5, stock.top + 5);
    game->OnMouseUp(stock.left + 5, stock.top + 5);
    EXPECT_EQ(game->Cards().At(game->WastePile()).Count(), 1);
    EXPECT_DOUBLE_EQ(game->GetRuleFactor(), 0.95 * 1.25);
    // After the dialog closes, the clock runs again.
    EXPECT_FALSE(game->IsPaused());
}

TEST_F(RuleDialogTest, RestartWritesAllValuesInOneTransaction) {
    RuleOptions options(*store, KlondikeRuleOptions());
    // Building the dialog already writes the defaults. That makes a StartCard row exist, so the
    // save has to update it, and a BEFORE UPDATE trigger can fire.
    RuleSettingsDialog dialog(options, true);  // reads, and writes the defaults
    const Values defaults = Stored(KlondikeRuleOptions());
    // A write that fails part-way must take the earlier writes with it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() / "registry.sqlite").c_str(), &db), SQLITE_OK);
    // The trigger is created through a separate connection, which is closed before the save.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse BEFORE UPDATE ON vals WHEN NEW.name = 'StartCard' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    ClickOn(*dialog.ControlFor("MovePartial"));
    ClickOnRadio(*dialog.ControlFor("Recycles"), 0);
    ClickOn(dialog.FirstButton());
    // The dialog still reports kRuleDialogSaved, but the MovePartial and Recycles changes made
    // before the refused StartCard write are not kept, so the store reads back as the defaults.
    EXPECT_EQ(dialog.RunModal(queue_), kRuleDialogSaved);
    EXPECT_EQ(Stored(KlondikeRuleOptions()), defaults);
}

TEST_F(RuleDialogTest, CancelAndEscapeWriteNothingAndKeepTheDeal) {
    struct Case {
        const char* name;
        Ending ending;
        bool playerPaused;
    };
    for (const Case& c : {Case{"cancel", Ending::Cancel, false}, Case{"escape", Ending::Escape, false},
                          Case{"cancel while paused", Ending::Cancel, true}}) {
        SCOPED_TRACE(c.name);
        // Deleting the Klondike key each time means every case starts from the same stored values:
        // CardsDealt 2 and StartCard 3.
        store->DeleteKey(RuleOptionKey("Klondike"));
        Start(kKlondike, {{kCardsDealt, 2}, {kStartCard, 3}});
        if (c.playerPaused) game->PauseClock();
        const Values stored = Stored(KlondikeRuleOptions());
        const std::string deal = Piles();
        ScriptKlondikeChanges(c.ending);
        game->SetPendingCommand(kCommandRuleSettings);
        game->ProcessInput();
        // The queue is empty, so the dialog did run and took every click and key.
        EXPECT_TRUE(source_.script.empty());
        EXPECT_EQ(Stored(KlondikeRuleOptions()), stored);
        EXPECT_EQ(Piles(), deal);
        // Cancel and Escape leave the pause as it was. A clock the player paused stays paused,
        // while the rules page below resumes it.
        EXPECT_EQ(game->IsPaused(), c.playerPaused);
    }
}

TEST_F(RuleDialogTest, NumberFieldHoldsTypedValuesToItsRange) {
    struct Case {
        const char* name;
        std::initializer_list<int> keys;
        int saved;
    };
    // Each case starts with 8 stored, which is a single digit, so the second backspace meets an
    // empty field. Typing 99 saves 10 and typing 3 saves 5, the two ends of the range. An emptied
    // field saves the 8 it held.
    const Case cases[] = {
        {"above the range", {VK_BACK, VK_BACK, '9', '9'}, 10},
        {"below the range", {VK_BACK, VK_BACK, '3'}, 5},
        {"in the range", {VK_BACK, VK_BACK, '7'}, 7},
        {"emptied keeps the value", {VK_BACK, VK_BACK}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RuleOptions options(*store, kTestTable);
        options.Write(kTestOptions[0], 8);
        RuleSettingsDialog dialog(options, true);
        const UiTextField& field = static_cast<UiSpinner*>(dialog.ControlFor("Columns"))->Field();
        // A click 4 pixels inside the right edge puts the caret after the digits, so the
        // backspaces remove them.
        ClickAt(field.GetX() + field.GetWidth() - 4, field.GetY() + 10);  // caret after the digits
        Type(c.keys);
        ClickOn(dialog.FirstButton());
        EXPECT_EQ(dialog.RunModal(queue_), kRuleDialogSaved);
        EXPECT_EQ(options.Read(kTestOptions[0]), c.saved);
    }
}

TEST_F(RuleDialogTest, StoredValuesOutsideTheChoicesAreShownSafelyAndKept) {
    struct Case {
        const char* name;
        int columns, recycles, startCard;  // as stored
        int shownColumns, recycleButton, listEntry;
        Values saved;
    };
    // Columns outside 5 to 10 are shown clamped, so 99 is shown as 10 and -1 as 5, and the shown
    // value is what gets saved. Recycle counts and start cards with no button or entry select
    // nothing (-1), and their stored numbers are saved unchanged. A stored -1 start card selects
    // entry 13.
    const Case cases[] = {
        {"offered values", 6, kInfiniteRecycles, 0, 6, 5, 0, {6, kInfiniteRecycles, 0}},
        {"next card from deck", 7, 2, kStartCardFromDeck, 7, 2, 13, {7, 2, kStartCardFromDeck}},
        {"outside every choice", 99, 7, 40, 10, -1, -1, {10, 7, 40}},
        {"negative", -1, -5, -9, 5, -1, -1, {5, -5, -9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RuleOptions options(*store, kTestTable);
        options.Write(kTestOptions[0], c.columns);
        options.Write(kTestOptions[1], c.recycles);
        options.Write(kTestOptions[2], c.startCard);
        RuleSettingsDialog dialog(options, true);
        EXPECT_EQ(static_cast<UiSpinner*>(dialog.ControlFor("Columns"))->GetValue(), c.shownColumns);
        EXPECT_EQ(static_cast<UiRadioGroup*>(dialog.ControlFor("Recycles"))->SelectedIndex(), c.recycleButton);
        const auto* list = static_cast<UiComboBox*>(dialog.ControlFor("StartCard"));
        EXPECT_EQ(list->ItemCount(), 14);
        EXPECT_EQ(list->SelectedIndex(), c.listEntry);
        ClickOn(dialog.FirstButton());
        EXPECT_EQ(dialog.RunModal(queue_), kRuleDialogSaved);
        EXPECT_EQ(Stored(kTestTable), c.saved);
    }
}

// Canfield reads a recycle count without its radio button as the nearest
// button: the dialog shows that one and saves it.
TEST_F(RuleDialogTest, CanfieldRecyclesOutsideTheChoicesShowAndSaveAsTheNearest) {
    const RuleOption& recycles = CanfieldRuleOptions().options[kCanfieldRecycles];
    const struct {
        int stored, button, saved;
    } cases[] = {{7, 4, 4}, {-2, 0, 0}, {70000, 5, kInfiniteRecycles}, {3, 3, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        RuleOptions options(*store, CanfieldRuleOptions());
        options.Write(recycles, c.stored);
        EXPECT_EQ(options.Value(recycles), c.saved);
        RuleSettingsDialog dialog(options, true);
        EXPECT_EQ(static_cast<UiRadioGroup*>(dialog.ControlFor("Recycles"))->SelectedIndex(), c.button);
        ClickOn(dialog.FirstButton());
        EXPECT_EQ(dialog.RunModal(queue_), kRuleDialogSaved);
        EXPECT_EQ(options.Read(recycles), c.saved);
    }
}

TEST_F(RuleDialogTest, PickingNextCardFromDeckStoresMinusOne) {
    RuleOptions options(*store, kTestTable);
    // Starting from the Ace, picking the last entry (13) must store kStartCardFromDeck.
    options.Write(kTestOptions[2], kRankAce);
    RuleSettingsDialog dialog(options, true);
    PickListEntry(*static_cast<UiComboBox*>(dialog.ControlFor("StartCard")), 13);
    ClickOn(dialog.FirstButton());
    EXPECT_EQ(dialog.RunModal(queue_), kRuleDialogSaved);
    EXPECT_EQ(options.Read(kTestOptions[2]), kStartCardFromDeck);
}

TEST_F(RuleDialogTest, RulesPageListsTheValuesInForce) {
    struct Case {
        int id;
        std::vector<std::pair<KlondikeOption, int>> options;
        std::vector<std::string> lines;
    };
    // The first case has no stored options. In the second, a stored CardsDealt of 9 is still shown
    // as "Cards Dealt: 3". Aces Up shows its own values whatever is stored: 0 recycles stored
    // appears as 2, and partial moves appear as Yes.
    const Case cases[] = {
        {kKlondike,
         {},
         {"Can move partial rows: No", "Flip face down cards when available: No", "Foundation already filled in: No",
          "Only King may fill in blank tableau: Yes", "Cards Dealt: 3", "Number of recycles: 3",
          "Starting Card: Ace"}},
        {kKlondike,
         {{kMovePartial, 1}, {kAutoFlip, 1}, {kFilledIn, 1}, {kTableauStart, 0}, {kCardsDealt, 9},
          {kRecycles, kInfiniteRecycles}, {kStartCard, kStartCardFromDeck}},
         {"Can move partial rows: Yes", "Flip face down cards when available: Yes",
          "Foundation already filled in: Yes", "Only King may fill in blank tableau: No", "Cards Dealt: 3",
          "Number of recycles: Infinite", "Starting Card: Next Card from Deck"}},
        {kAcesUp,
         {{kRecycles, 0}},
         {"Can move partial rows: Yes", "Flip face down cards when available: No", "Foundation already filled in: No",
          "Only King may fill in blank tableau: Yes", "Cards Dealt: 3", "Number of recycles: 2",
          "Starting Card: Ace"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Start(c.id, c.options);
        EXPECT_EQ(game->RulesLines(), c.lines);
        // A page built from those lines lists them unchanged, even under Klondike's table.
        const RulesPage page(KlondikeRuleOptions(), game->RulesLines());
        EXPECT_EQ(page.Lines(), c.lines);
    }
}

TEST_F(RuleDialogTest, RulesPageClosesWithItsButtonAndResumesTheClock) {
    Start(kKlondike);
    RulesPage page(KlondikeRuleOptions(), game->RulesLines());
    EXPECT_EQ(page.GetText(), "View Klondike Rules");
    EXPECT_EQ(page.Bounds(), (UiRect{200, 599, 185, 434}));
    EXPECT_EQ(page.OkButton().Bounds(), (UiRect{350, 449, 385, 414}));
    // Even a clock the player had paused runs again afterwards.
    game->PauseClock();
    const Values stored = Stored(KlondikeRuleOptions());
    const std::string deal = Piles();
    Type({VK_TAB});
    ClickOn(page.OkButton());
    game->SetPendingCommand(kCommandViewRules);
    EXPECT_EQ(game->ProcessInput(), 1);
    EXPECT_TRUE(source_.script.empty());
    EXPECT_FALSE(game->IsPaused());
    EXPECT_EQ(Piles(), deal);
    EXPECT_EQ(Stored(KlondikeRuleOptions()), stored);
}

// A variant with fixed values offers no settings dialog, but its rules page
// shows the values it plays by, and neither touches the settings.
TEST_F(RuleDialogTest, FixedVariantsShowTheirRulesPageButNoDialog) {
    Start(kAcesUp);
    const std::string deal = Piles();
    game->SetPendingCommand(kCommandRuleSettings);
    game->ProcessInput();
    // The command is cleared even though no dialog ran.
    EXPECT_EQ(game->PendingCommand(), 0);
    EXPECT_EQ(source_.waits, 0);  // no window ran

    // The page is built from Klondike's table with Aces Up's lines, and its key must stay absent
    // afterwards.
    RulesPage page(KlondikeRuleOptions(), game->RulesLines());
    ClickOn(page.OkButton());
    game->SetPendingCommand(kCommandViewRules);
    EXPECT_EQ(game->ProcessInput(), 1);
    EXPECT_TRUE(source_.script.empty()) << "the page ran and took the click";
    EXPECT_FALSE(store->KeyExists(RuleOptionKey("Klondike")));
    EXPECT_EQ(Piles(), deal);
}

// Shared by the Pyramid and Golf test and the Busy Aces test: a control's expected left and top.
struct ControlPlaceCase {
    const char* value;
    int x, y;
};

TEST_F(RuleDialogTest, PyramidAndGolfDialogsAreLaidOutFromTheirTables) {
    struct Case {
        const RuleOptionTable* table;
        const char* title;
        UiRect bounds;
        std::vector<ControlPlaceCase> controls;
        const char* choice;
        std::vector<std::string> captions;
        int buttonsY;
    };
    const Case cases[] = {
        {&PyramidRuleOptions(), "Pyramid Rule Settings", {200, 599, 140, 459},
         {{"SevenRows", 230, 200}, {"Recycles", 230, 260}, {"DontShowAgain", 230, 380}}, "SevenRows", {"7", "6"}, 420},
        {&GolfRuleOptions(), "Golf Rule Settings", {200, 599, 160, 439},
         {{"WrapAround", 230, 220}, {"FlipFirst", 230, 250}, {"SevenByFive", 230, 280}, {"DontShowAgain", 230, 350}},
         "SevenByFive", {"7X5", "6X6"}, 390},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        RuleOptions options(*store, *c.table);
        // Built with false, so the first button reads "Start".
        RuleSettingsDialog dialog(options, false);
        EXPECT_EQ(dialog.GetText(), c.title);
        EXPECT_EQ(dialog.Bounds(), c.bounds);
        for (const ControlPlaceCase& p : c.controls) {
            SCOPED_TRACE(p.value);
            const UiElement* control = dialog.ControlFor(p.value);
            ASSERT_NE(control, nullptr);
            EXPECT_EQ(control->GetX(), p.x);
            EXPECT_EQ(control->GetY(), p.y);
        }
        const auto& radios = *dialog.ControlFor(c.choice)->Controls();
        ASSERT_EQ(radios.Size(), 2);
        EXPECT_EQ(radios.At(0)->GetText(), c.captions[0]);
        EXPECT_EQ(radios.At(1)->GetText(), c.captions[1]);
        EXPECT_EQ(radios.At(1)->GetX(), 230 + 150);
        // Each choice opens on its first button. The two buttons sit side by side, 150 pixels
        // apart.
        EXPECT_EQ(static_cast<UiRadioGroup*>(dialog.ControlFor(c.choice))->SelectedIndex(), 0);
        EXPECT_EQ(dialog.FirstButton().GetText(), "Start");
        EXPECT_EQ(dialog.FirstButton().GetY(), c.buttonsY);
        EXPECT_EQ(dialog.CancelButton().GetY(), c.buttonsY);
    }
}

// The four games of the Busy Aces group share one dialog layout, each under
// its own title and key, and every start-card list ends with "Next card from
// deck", selected when that is the game's default.
TEST_F(RuleDialogTest, BusyAcesGroupDialogsOfferTheNextCardAndOpenOnTheirDefaults) {
    struct Case {
        int id;
        const char* title;
        int startEntry;
        bool filledIn;
        int recycleButton;
    };
    // A startEntry of 13 is the next-card entry, which these games select by default. Rouge Et
    // Noir alone opens with FilledIn checked and on recycle button 1.
    const Case cases[] = {
        {9, "Busy Aces Rule Settings", kRankAce, false, 0},
        {23, "Four Seasons Rule Settings", 13, false, 0},
        {47, "Rouge Et Noir Rule Settings", kRankAce, true, 1},
        {51, "Simplicity Rule Settings", 13, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        RuleOptions options(*store, BusyAcesRuleOptions(c.id));
        RuleSettingsDialog dialog(options, true);
        EXPECT_EQ(dialog.GetText(), c.title);
        EXPECT_EQ(dialog.Bounds(), (UiRect{200, 599, 120, 479}));
        for (const ControlPlaceCase& p : {ControlPlaceCase{"FilledIn", 230, 180}, ControlPlaceCase{"Recycles", 230, 240},
                                          ControlPlaceCase{"StartCard", 360, 335},
                                          ControlPlaceCase{"DontShowAgain", 230, 380}}) {
            SCOPED_TRACE(p.value);
            const UiElement* control = dialog.ControlFor(p.value);
            ASSERT_NE(control, nullptr);
            EXPECT_EQ(control->GetX(), p.x);
            EXPECT_EQ(control->GetY(), p.y);
        }
        EXPECT_EQ(static_cast<UiCheckBox*>(dialog.ControlFor("FilledIn"))->IsChecked(), c.filledIn);
        EXPECT_EQ(static_cast<UiRadioGroup*>(dialog.ControlFor("Recycles"))->SelectedIndex(), c.recycleButton);
        auto& list = *static_cast<UiComboBox*>(dialog.ControlFor("StartCard"));
        EXPECT_EQ(list.ItemCount(), 14);
        EXPECT_EQ(list.SelectedIndex(), c.startEntry);
        // All four games place their buttons at 430, inside the shared bounds from 120 to 479.
        EXPECT_EQ(dialog.FirstButton().GetY(), 430);
    }
}

TEST_F(RuleDialogTest, ChoiceButtonsSaveTheirValueAndAStoreOnlyValueIsLeftAlone) {
    struct Case {
        const char* name;
        int storedRows;
        int pick;  // radio button clicked, -1 for none
        int shownButton;
        int savedRows;
    };
    // Stored 1 shows button 0 and stored 0 shows button 1, so clicking button 1 saves 0 and
    // clicking button 0 saves 1. A stored 5 selects no button and is saved as 5.
    const Case cases[] = {
        {"six rows picked", 1, 1, 0, 0},
        {"seven rows picked", 0, 0, 1, 1},
        {"a stored value no button offers", 5, -1, -1, 5},
    };
    const RuleOption& rows = PyramidRuleOptions().options[kPyramidSevenRows];
    const RuleOption& extra = PyramidRuleOptions().options[kPyramidExtraCards];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RuleOptions options(*store, PyramidRuleOptions());
        options.Write(rows, c.storedRows);
        options.Write(extra, 7);
        RuleSettingsDialog dialog(options, true);
        // ExtraCards gets no control, and its stored 7 survives every save.
        EXPECT_EQ(dialog.ControlFor("ExtraCards"), nullptr);
        auto& group = static_cast<UiRadioGroup&>(*dialog.ControlFor("SevenRows"));
        EXPECT_EQ(group.SelectedIndex(), c.shownButton);
        if (c.pick >= 0) ClickOnRadio(group, c.pick);
        ClickOn(dialog.FirstButton());
        EXPECT_EQ(dialog.RunModal(queue_), kRuleDialogSaved);
        EXPECT_EQ(options.Read(rows), c.savedRows);
        EXPECT_EQ(options.Read(extra), 7);
    }
}

TEST_F(RuleDialogTest, GolfRestartDealsWithTheSavedLayout) {
    auto made = CreateGame(25, canvas, services, settings);
    ASSERT_NE(made, nullptr);
    made->NewGame(0);
    auto& golf = static_cast<GolfGame&>(*made);
    EXPECT_EQ(golf.Rules().columns, 7);
    RuleOptions options(*store, GolfRuleOptions());
    {
        RuleSettingsDialog dialog(options, true);
        ClickOnRadio(*dialog.ControlFor("SevenByFive"), 1);
        ClickOn(*dialog.ControlFor("FlipFirst"));
        ClickOn(dialog.FirstButton());
    }
    golf.SetPendingCommand(kCommandRuleSettings);
    EXPECT_EQ(golf.ProcessInput(), 1);
    // The new deal uses the saved 6 X 6 layout: 6 columns, 6 cards in the first column and 1 card
    // on the foundation. The layout rules line ends with a space.
    EXPECT_EQ(golf.Rules().columns, 6);
    EXPECT_EQ(golf.Cards().At(GolfGame::ColumnPile(0)).Count(), 6);
    EXPECT_EQ(golf.Cards().At(GolfGame::kFoundation).Count(), 1);
    EXPECT_EQ(golf.RulesLines(),
              (std::vector<std::string>{"Wrap around: No", "Flip first card: Yes", "Layout: 6 X 6 "}));
    EXPECT_DOUBLE_EQ(golf.GetRuleFactor(), 1.0);
    // The fixture's TearDown only cancels a drag on its own game, so this game is handled here.
    made->CancelDrag();
}

TEST_F(RuleDialogTest, PyramidAndGolfRulesPagesShareOnePlace) {
    for (const RuleOptionTable* table : {&PyramidRuleOptions(), &GolfRuleOptions()}) {
        const RulesPage page(*table, {"line"});
        EXPECT_EQ(page.Bounds(), (UiRect{200, 599, 215, 384}));
        EXPECT_EQ(page.GetText(), "View " + std::string(table->gameName) + " Rules");
    }
}

TEST_F(RuleDialogTest, ScreenshotsOfTheKlondikeWindows) {
    const fs::path folder = QUILLON_RULE_DIALOGS_DIR;
    fs::create_directories(folder);
    Skin skin;
    ASSERT_TRUE(skin.Load(QUILLON_TEST_DATA_DIR, 0));
    UiSetSkin(&skin);
    // The backdrop is loaded again before each window opens, so every picture shows one window
    // over the same background. A file of 1000 bytes or less fails the test.
    auto shoot = [&](UiDialog& window, const std::string& name) {
        ASSERT_TRUE(GfxLoadJpeg(platform::DataFile(QUILLON_TEST_DATA_DIR, "artwork\\backdrop1.jpg").string(), 0));
        window.Open();
        const std::string file = (folder / (name + ".png")).string();
        EXPECT_TRUE(GfxSavePng(page_, file)) << file;
        EXPECT_GT(fs::file_size(file), 1000u);
        window.Close();
    };
    // Non-default options make the dialog and the page show changed values.
    Start(kKlondike, {{kStartCard, kSeven}, {kRecycles, 1}, {kAutoFlip, 1}});
    RuleOptions options(*store, KlondikeRuleOptions());
    RuleSettingsDialog dialog(options, true);
    shoot(dialog, "klondike-rule-settings");
    RulesPage page(KlondikeRuleOptions(), game->RulesLines());
    shoot(page, "klondike-rules-page");

    // Canfield's windows stand where and as large as they should.
    RuleOptions canfieldOptions(*store, CanfieldRuleOptions());
    RuleSettingsDialog canfieldDialog(canfieldOptions, true);
    EXPECT_EQ(canfieldDialog.Bounds(), (UiRect{200, 599, 130, 469}));
    shoot(canfieldDialog, "canfield-rule-settings");
    RulesPage canfieldPage(CanfieldRuleOptions(), {"Can move partial rows: No", "Fill from stock only: Yes",
                                                   "Cards Dealt: 1", "Number of recycles: 0"});
    EXPECT_EQ(canfieldPage.Bounds(), (UiRect{200, 599, 205, 394}));
    shoot(canfieldPage, "canfield-rules-page");

    // Id 43 is Pyramid and id 25 is Golf. The RuleSettingsDialog named settings below hides the
    // fixture's settings member from that line on; CreateGame, just before it, still uses the
    // fixture's.
    for (int id : {43, 25}) {
        auto made = CreateGame(id, canvas, services, settings);
        ASSERT_NE(made, nullptr);
        const bool pyramid = id == 43;
        const RuleOptionTable& table = pyramid ? PyramidRuleOptions() : GolfRuleOptions();
        const std::string name = pyramid ? "pyramid" : "golf";
        RuleOptions gameOptions(*store, table);
        RuleSettingsDialog settings(gameOptions, true);
        shoot(settings, name + "-rule-settings");
        RulesPage rules(table, pyramid ? static_cast<PyramidGame&>(*made).RulesLines()
                                       : static_cast<GolfGame&>(*made).RulesLines());
        shoot(rules, name + "-rules-page");
    }
}

}  // namespace
}  // namespace quillon::test
