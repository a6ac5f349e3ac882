// The player dialog and the high-score window driven by scripted messages,
// with a screenshot of each in build/ui-catalogue/.
#include <deque>
#include <filesystem>
#include <string>

#include "ui/high_score_window.h"
#include "ui/player_dialog.h"
#include "dialogs_test_support.h"

namespace quillon::test {
namespace {

// a is taken by value and b appended to it, so scripts chain: Typed("ann") + ClickOn(...).
std::deque<Msg> operator+(std::deque<Msg> a, const std::deque<Msg>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Lower-case letters, as typed without Shift.
std::deque<Msg> Typed(const std::string& text) {
    std::deque<Msg> script;
    // Turns 'a'..'z' into the key codes 'A'..'Z' with scan code 0; 'n' gives 'N'. Other characters
    // give other codes.
    for (char c : text) script.push_back(KeyDown(c - 'a' + 'A', 0));
    return script;
}

const Msg kEnter = KeyDown(VK_RETURN, 28);
const Msg kEscape = KeyDown(VK_ESCAPE, 1);

class PlayerAndScoresTest : public DialogTest {
protected:
    // Saves the whole page into the catalogue folder, and fails the test if saving fails.
    void Shoot(const std::string& name) {
        std::filesystem::create_directories(QUILLON_UI_CATALOGUE_DIR);
        const std::string file = std::string(QUILLON_UI_CATALOGUE_DIR) + "/" + name + ".png";
        EXPECT_TRUE(GfxSavePng(page_, file)) << file;
    }
    // Replaces any earlier script and returns the value the modal loop ends with.
    int Run(UiDialog& dialog, const std::deque<Msg>& script) {
        source_.script = script;
        return dialog.RunModal(queue_);
    }
    // Pixels of the dialog text colour in a band of the page.
    int TextPixels(const UiRect& r) const { return CountColour(r, UiDialogTextColour()); }
};

TEST_F(PlayerAndScoresTest, PlayerDialogTakesATypedNameAndItsCheckBox) {
    PlayerDialog dialog(strings_, "", false);
    EXPECT_EQ(dialog.Bounds(), (UiRect{200, 599, 210, 389}));
    // Types the name, ticks the check box and presses OK, all in one run.
    EXPECT_EQ(Run(dialog, Typed("ann") + ClickOn(dialog.DontAskBox()) + ClickOn(dialog.OkButton())),
              PlayerDialog::kAccepted);
    EXPECT_EQ(dialog.Name(), "ann");
    EXPECT_TRUE(dialog.DontAskAgain());

    // The field has the focus: Enter there accepts the last player offered.
    PlayerDialog last(strings_, "Bob", true);
    // The preset name and tick are kept as they are when Enter accepts at once.
    EXPECT_EQ(Run(last, {kEnter}), PlayerDialog::kAccepted);
    EXPECT_EQ(last.Name(), "Bob");
    EXPECT_TRUE(last.DontAskAgain());
}

TEST_F(PlayerAndScoresTest, PlayerDialogCancelsByButtonOrEscape) {
    for (const bool byButton : {true, false}) {
        PlayerDialog dialog(strings_, "Bob", false);
        // A letter typed before cancelling still gives kCancelled, either way.
        EXPECT_EQ(Run(dialog, Typed("x") + (byButton ? ClickOn(dialog.CancelButton()) : std::deque<Msg>{kEscape})),
                  PlayerDialog::kCancelled);
    }
}

// The Escape after the refused OK closes the message box; had no box opened,
// it would have cancelled the dialog.
TEST_F(PlayerAndScoresTest, AnEmptyNameIsExplainedAndTheDialogStaysOpen) {
    PlayerDialog dialog(strings_, "", false);
    EXPECT_EQ(Run(dialog, ClickOn(dialog.OkButton()) + std::deque<Msg>{kEscape} + ClickOn(dialog.NameField()) +
                              Typed("cody") + ClickOn(dialog.OkButton())),
              PlayerDialog::kAccepted);
    EXPECT_EQ(dialog.Name(), "cody") << "the hot keys of Cancel and the check box do not take letters typed in the field";
    // The check box was never clicked, so it stays clear.
    EXPECT_FALSE(dialog.DontAskAgain());

    PlayerDialog answered(strings_, "Bob", false);
    answered.Open();
    // Queued before Answer(""): as the test above shows, a refused empty name opens a box, and
    // that box needs a message to close.
    source_.script = {kEscape};
    answered.Answer("");
    // A refusal leaves the result at 0 and the dialog open.
    EXPECT_EQ(answered.Result(), 0) << "an empty answer is refused";
    answered.Answer("Dee");
    EXPECT_EQ(answered.Result(), PlayerDialog::kAccepted);
    EXPECT_EQ(answered.Name(), "Dee");
    // Shot while the dialog is still open, with the accepted name in it.
    Shoot("player-dialog");
    answered.Close();
}

TEST_F(PlayerAndScoresTest, HeadingPutsTheNameInPlaceOfTheFirstPercentSOnly) {
    const struct {
        const char* format;
        const char* expected;
    } cases[] = {
        {"Best scores for %s", "Best scores for Pyramid I"},
        {"%d%% %n %s then %s", "%d%% %n Pyramid I then %s"},
        {"No name here", "No name here"},
    };
    for (const auto& c : cases) EXPECT_EQ(HighScoreHeading(c.format, "Pyramid I"), c.expected) << c.format;
}

TEST_F(PlayerAndScoresTest, HighScoreWindowButtons) {
    int erased = 0;
    // Each window gets the single line Ann 40, and a callback that counts erasures in erased.
    auto window = [&](bool endOfGame) {
        return std::make_unique<HighScoreWindow>(strings_, "Golf", std::vector<HighScoreLine>{{"Ann", 40}}, endOfGame,
                                                 [&] { ++erased; });
    };
    auto during = window(false);
    EXPECT_EQ(during->Bounds(), (UiRect{200, 559, 100, 439}));
    // Without the end of a game there is no play-again button at all.
    EXPECT_EQ(during->PlayAgainButton(), nullptr) << "play again only at the end of a game";
    // The same window is run again and again: Close and Escape both give kClosed without erasing.
    EXPECT_EQ(Run(*during, ClickOn(during->CloseButton())), HighScoreWindow::kClosed);
    EXPECT_EQ(Run(*during, {kEscape}), HighScoreWindow::kClosed);
    EXPECT_EQ(erased, 0);
    // Erase also ends with kClosed, but calls the callback exactly once.
    EXPECT_EQ(Run(*during, ClickOn(during->EraseButton())), HighScoreWindow::kClosed);
    EXPECT_EQ(erased, 1);

    auto atEnd = window(true);
    ASSERT_NE(atEnd->PlayAgainButton(), nullptr);
    // Playing again neither erases nor calls the callback.
    EXPECT_EQ(Run(*atEnd, ClickOn(*atEnd->PlayAgainButton())), HighScoreWindow::kPlayAgain);
    EXPECT_EQ(erased, 1);
}

// The area of place i (0-based) from `left` to `right` of the window.
UiRect PlaceRow(int i, int left, int right) {
    // Place rows start 85 px below the window top and 20 px apart, each 15 px tall; place 2 starts
    // at kY + 125.
    const int top = HighScoreWindow::kY + 85 + 20 * i;
    return UiRect{HighScoreWindow::kX + left, HighScoreWindow::kX + right, top, top + 14};
}

TEST_F(PlayerAndScoresTest, HighScoreWindowShowsOneLinePerPlace) {
    std::vector<HighScoreLine> lines;
    // Four places, scored 400, 350, 300 and 250.
    for (int i = 0; i < 4; ++i) lines.push_back({"Player " + std::to_string(i + 1), 400 - 50 * i});
    HighScoreWindow window(strings_, "Klondike", lines, true, [] {});
    window.Open();
    Shoot("high-score-window");
    // Row 4 is the fifth place and must stay empty. Each row is checked in its name band (35..200
    // from the window's left) and its score band (220..320).
    for (int i = 0; i < 5; ++i) {
        const bool filled = i < 4;
        EXPECT_EQ(TextPixels(PlaceRow(i, 35, 200)) > 0, filled) << "name of row " << i;
        EXPECT_EQ(TextPixels(PlaceRow(i, 220, 320)) > 0, filled) << "score of row " << i;
    }
    // This band's rows, 160..174, are page rows, not offsets from kY.
    EXPECT_GT(TextPixels({HighScoreWindow::kX + 205, HighScoreWindow::kX + 300, 160, 174}), 0) << "column heading";
    window.Close();
}

// An empty table says so where the first place would be, and nothing more.
TEST_F(PlayerAndScoresTest, AnEmptyHighScoreWindowSaysThereAreNoScoresYet) {
    HighScoreWindow window(strings_, "Klondike", {}, false, [] {});
    window.Open();
    Shoot("high-score-window-empty");
    // The message stands in the name band of the first place, with nothing in its score band and
    // no second row.
    EXPECT_GT(TextPixels(PlaceRow(0, 35, 200)), 0) << "the line where the first place would be";
    EXPECT_EQ(TextPixels(PlaceRow(0, 220, 320)), 0) << "no score";
    EXPECT_EQ(TextPixels(PlaceRow(1, 35, 320)), 0) << "no second line";
    window.Close();
}

}  // namespace
}  // namespace quillon::test
