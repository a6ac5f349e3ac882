// The help file parser on a small help file, and the help dialog's paging,
// keys and drawing.
#include <filesystem>
#include <fstream>

#include "ui/help_viewer.h"
#include "dialogs_test_support.h"

namespace quillon::test {
namespace {

namespace fs = std::filesystem;

// The fixed help file holds a Klondike section of three pages, followed by an Aces Up section.
const fs::path kSmallHelp = fs::path(QUILLON_TEST_FIXTURES_DIR) / "help_small.txt";

fs::path WriteHelp(const std::string& name, const std::string& text) {
    const fs::path file = fs::path(testing::TempDir()) / name;
    // Written in binary mode, so the "\n" line ends reach the parser unchanged. The file in the
    // test temp folder is overwritten on every run.
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

TEST(HelpParserTest, ReadsOneSectionIntoPages) {
    const HelpPages pages = LoadHelpSection(kSmallHelp, "Klondike");
    ASSERT_EQ(pages.size(), 3u);
    const std::vector<std::string> first = {"+Goal", "Move every card to the foundations.", "",
                                            std::string(99, 'A')};
    EXPECT_EQ(pages[0], first);  // CR LF taken off; a long line is one line of 99 characters
    EXPECT_EQ(pages[1], (std::vector<std::string>{"+Play", "Build down in alternating colours."}));
    // The section ends at the next game's header.
    EXPECT_EQ(pages[2], std::vector<std::string>{"Third page."});
    EXPECT_EQ(LoadHelpSection(kSmallHelp, "Aces Up"), HelpPages{{"Another game's page."}});
}

TEST(HelpParserTest, MissingFileOrSectionGivesNoPages) {
    EXPECT_TRUE(LoadHelpSection(kSmallHelp, "Spider").empty());
    // A name that only starts with the name of an existing section, such as "Klondike Ex", finds
    // nothing.
    EXPECT_TRUE(LoadHelpSection(kSmallHelp, "Klondike Ex").empty());
    EXPECT_TRUE(LoadHelpSection(fs::path(testing::TempDir()) / "no-such-help.txt", "Klondike").empty());
}

TEST(HelpParserTest, KeepsAtMostEightyLinesAndTwentyPages) {
    std::string text = "[Big]\n";
    for (int i = 0; i < 90; ++i) text += "line " + std::to_string(i) + "\n";
    for (int page = 1; page < 25; ++page) text += "<BR>\npage " + std::to_string(page) + "\n";
    const HelpPages pages = LoadHelpSection(WriteHelp("big.txt", text), "Big");
    ASSERT_EQ(pages.size(), static_cast<std::size_t>(kHelpMaxPages));
    EXPECT_EQ(pages[0].size(), static_cast<std::size_t>(kHelpMaxLinesPerPage));
    EXPECT_EQ(pages[0].back(), "line 79");
    EXPECT_EQ(pages[19], std::vector<std::string>{"page 19"});
}

class HelpDialogTest : public DialogTest {
protected:
    // Handles each message directly, without a modal loop, so a test can read the page and the
    // buttons after every step.
    void Feed(UiDialog& dialog, const std::deque<Msg>& script) {
        for (const Msg& msg : script) {
            TranslateMessageToInput(msg);
            dialog.HandleInput();
        }
    }
    // A missing button counts as disabled, and so does a button that takes no focus.
    static bool Enabled(const UiSkinButton* button) { return button != nullptr && !button->IsNoFocus(); }
    // A plain frame and a text colour of its own, so that counting that
    // colour finds the text and nothing of the skin's artwork.
    std::uint32_t PlainFrame() {
        // Drops the skin and sets a text colour, so that counting that colour finds only the text.
        UiSetSkin(nullptr);
        UiSetDialogTextColour(GfxRgb(0, 0, 128));
        return GfxRgb(0, 0, 128);
    }
    std::vector<std::uint32_t> Pixels(const UiRect& r) const {
        GfxSetActiveBuffer(page_);
        std::vector<std::uint32_t> pixels;
        // Row by row and inclusive, like CountColour, so two captures of the same rectangle
        // compare pixel for pixel.
        for (int y = r.y1; y <= r.y2; ++y) {
            for (int x = r.x1; x <= r.x2; ++x) pixels.push_back(GfxGetPixel(x, y));
        }
        return pixels;
    }
};

TEST_F(HelpDialogTest, PagesForwardAndBackWithButtonsAndKeys) {
    HelpDialog dialog(kSmallHelp, "Klondike", strings_);
    ASSERT_EQ(dialog.PageCount(), 3);
    ASSERT_NE(dialog.NextButton(), nullptr);
    // Bounds are inclusive, so each arrow button is 30 by 30 and the OK button is 100 by 30.
    EXPECT_EQ(dialog.PreviousButton()->Bounds(), (UiRect{500, 529, 500, 529}));
    EXPECT_EQ(dialog.NextButton()->Bounds(), (UiRect{560, 589, 500, 529}));
    EXPECT_EQ(dialog.OkButton().Bounds(), (UiRect{350, 449, 500, 529}));
    dialog.Open();
    const struct {
        std::deque<Msg> input;
        int page;
        bool previous, next;
    } steps[] = {
        {{}, 0, false, true},
        {ClickOn(*dialog.PreviousButton()), 0, false, true},  // disabled: nothing happens
        {ClickOn(*dialog.NextButton()), 1, true, true},
        {ClickOn(*dialog.NextButton()), 2, true, false},
        {ClickOn(*dialog.NextButton()), 2, true, false},
        {{KeyDown(VK_PRIOR, 73, true)}, 1, true, true},
        {{KeyDown(VK_PRIOR, 73, true), KeyDown(VK_PRIOR, 73, true)}, 0, false, true},
        {{KeyDown(VK_NEXT, 81, true)}, 1, true, true},
    };
    for (const auto& step : steps) {
        Feed(dialog, step.input);
        EXPECT_EQ(dialog.CurrentPage(), step.page);
        EXPECT_EQ(Enabled(dialog.PreviousButton()), step.previous) << step.page;
        EXPECT_EQ(Enabled(dialog.NextButton()), step.next) << step.page;
    }
    // Paging never sets a result, so the result is still 0 while the dialog is open.
    EXPECT_EQ(dialog.Result(), 0);
    dialog.Close();
}

TEST_F(HelpDialogTest, OkEnterAndEscapeCloseWithTheAcceptResult) {
    HelpDialog probe(kSmallHelp, "Klondike", strings_);
    // The probe dialog only supplies the position of the OK button. Each script then runs on a new
    // dialog, since RunModal closes the dialog it runs.
    const std::deque<Msg> scripts[] = {ClickOn(probe.OkButton()), {KeyDown(VK_RETURN, 28)}, {KeyDown(VK_ESCAPE, 1)}};
    for (const auto& script : scripts) {
        HelpDialog dialog(kSmallHelp, "Klondike", strings_);
        source_.script = script;
        EXPECT_EQ(dialog.RunModal(queue_), UiDialog::kAccepted);
    }
}

TEST_F(HelpDialogTest, MissingSectionShowsOneEmptyPageWithOnlyOk) {
    const std::uint32_t text = PlainFrame();
    HelpDialog dialog(kSmallHelp, "Spider", strings_);
    EXPECT_EQ(dialog.PageCount(), 1);
    EXPECT_EQ(dialog.PreviousButton(), nullptr);
    EXPECT_EQ(dialog.NextButton(), nullptr);
    dialog.Open();
    // The area is checked at 50 plus its offset on each axis. Finding none of the text colour
    // there means the empty page drew nothing.
    EXPECT_EQ(CountColour({50 + 20, 50 + 680, 50 + 45, 50 + 440}, text), 0);
    dialog.Close();
}

TEST_F(HelpDialogTest, LabelSharesTheRowOfTheNextLine) {
    const std::uint32_t text = PlainFrame();
    HelpDialog dialog(kSmallHelp, "Klondike", strings_);
    dialog.Open();
    // The rows start kRowTop below y 50 and are kRowHeight apart, so row 1 starts exactly where
    // row 0 ends.
    const int row0 = 50 + HelpDialog::kRowTop;
    const int row1 = row0 + HelpDialog::kRowHeight;
    // "Goal" in the left column and the sentence in the right, both on row 0.
    EXPECT_GT(CountColour({50 + 30, 50 + 210, row0, row1 - 1}, text), 0);
    EXPECT_GT(CountColour({50 + 220, 50 + 680, row0, row1 - 1}, text), 0);
    // Row 1 is the blank line; the left column stays empty below the label.
    EXPECT_EQ(CountColour({50 + 220, 50 + 680, row1, row1 + 15}, text), 0);
    EXPECT_EQ(CountColour({50 + 30, 50 + 210, row1, row1 + 60}, text), 0);
    dialog.Close();
}

TEST_F(HelpDialogTest, RowsBeyondTheVisibleOnesAndLongLinesStayInsideTheDialog) {
    const std::uint32_t colour = PlainFrame();
    auto linesOf = [](int count) {
        std::string text = "[Tall]\n";
        for (int i = 0; i < count; ++i) text += std::string(99, 'W') + "\n";
        return text;
    };
    // The bottom pixel row of the last visible row. Everything from the next pixel down to y 549
    // is the strip below the rows.
    const int lastRowBottom = 50 + HelpDialog::kRowTop + HelpDialog::kVisibleRows * HelpDialog::kRowHeight - 1;
    const UiRect belowRows{50, 749, lastRowBottom + 1, 549};
    const UiRect rightOfDialog{750, 799, 0, 599};
    // Captured before any dialog opens, so the strip right of the dialog can be compared
    // afterwards.
    const std::vector<std::uint32_t> pageRight = Pixels(rightOfDialog);

    // A dialog with exactly kVisibleRows lines gives the reference for the strip below the rows,
    // so any extra line drawn by the tall dialog would show up as a difference there.
    HelpDialog fitting(WriteHelp("fits.txt", linesOf(HelpDialog::kVisibleRows)), "Tall", strings_);
    fitting.Open();
    const std::vector<std::uint32_t> fittingBottom = Pixels(belowRows);
    fitting.Close();

    HelpDialog tall(WriteHelp("tall.txt", linesOf(kHelpMaxLinesPerPage)), "Tall", strings_);
    tall.Open();
    // The last visible row of the tall page still gets text.
    EXPECT_GT(CountColour({50 + 220, 50 + 690, lastRowBottom - 15, lastRowBottom}, colour), 0);
    EXPECT_EQ(Pixels(belowRows), fittingBottom);  // rows 26 to 80 are not drawn
    EXPECT_EQ(Pixels(rightOfDialog), pageRight);   // long lines stop inside the frame
    tall.Close();
}

}  // namespace
}  // namespace quillon::test
