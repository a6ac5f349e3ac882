// The card-back, card-face and skin dialogs driven by scripted messages.
#include <deque>
#include <string>

#include "ui/card_dialogs.h"
#include "ui/skin_dialog.h"
#include "dialogs_test_support.h"

namespace quillon::test {
namespace {

// Joins two scripts into one sequence; the left side is a copy, so neither input changes.
std::deque<Msg> operator+(std::deque<Msg> a, const std::deque<Msg>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Builds a key-down for each pair of virtual key and scan code; the third argument is true for
// every key other than Escape and Enter.
std::deque<Msg> Keys(std::initializer_list<std::pair<int, int>> keys) {
    std::deque<Msg> script;
    for (auto [vk, scan] : keys) script.push_back(KeyDown(vk, scan, vk != VK_ESCAPE && vk != VK_RETURN));
    return script;
}

// The virtual key and scan code pairs used by the scripts below.
const std::pair<int, int> kLeft{VK_LEFT, 75}, kRight{VK_RIGHT, 77}, kUp{VK_UP, 72}, kDown{VK_DOWN, 80},
    kEscape{VK_ESCAPE, 1}, kEnter{VK_RETURN, 28};

class ChoiceDialogTest : public DialogTest {
protected:
    // Feeds messages straight into the dialog's input handling (it stays open).
    void Feed(UiDialog& dialog, const std::deque<Msg>& script) {
        // No queue and no modal loop are involved: each message is translated and handled at once,
        // so the page can be read between steps.
        for (const Msg& msg : script) {
            TranslateMessageToInput(msg);
            dialog.HandleInput();
        }
    }
    // The top-left pixel of the frame around picture `index`.
    std::uint32_t FrameCorner(const PictureChoiceDialog& dialog, int index) const {
        // Makes the page active before reading, since the frame is drawn there.
        const UiRect r = dialog.PictureRect(index);
        GfxSetActiveBuffer(page_);
        return GfxGetPixel(r.x1 - PictureChoiceDialog::kFrameMargin, r.y1 - PictureChoiceDialog::kFrameMargin);
    }
    std::deque<Msg> ClickInside(const PictureChoiceDialog& dialog, int index) const {
        const UiRect r = dialog.PictureRect(index);
        return ClickScript((r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2);
    }
};

TEST_F(ChoiceDialogTest, CardBackDialogLaysOutThreeRowsOfSeven) {
    CardBackDialog dialog(cards_, strings_);
    // Bounds are inclusive, so the dialog is 517 by 400 and each button is 100 by 30.
    EXPECT_EQ(dialog.Bounds(), (UiRect{142, 142 + 516, 100, 100 + 399}));
    EXPECT_EQ(dialog.AcceptButton().Bounds(), (UiRect{142 + 105, 142 + 204, 450, 479}));
    EXPECT_EQ(dialog.CancelButton().Bounds(), (UiRect{142 + 311, 142 + 410, 450, 479}));
    const struct {
        int back, x, y;
    } places[] = {{0, 172, 160}, {6, 172 + 6 * 67, 160}, {8, 172 + 67, 257}, {20, 172 + 6 * 67, 354}};
    for (const auto& p : places) {
        EXPECT_EQ(dialog.PictureRect(p.back), (UiRect{p.x, p.x + 51, p.y, p.y + 81})) << p.back;
    }
    CardFaceDialog faces(cards_, strings_);
    EXPECT_EQ(faces.Bounds(), (UiRect{230, 569, 195, 404}));
    // 201 is three steps of 67, so the face designs sit in one row starting at x 270.
    EXPECT_EQ(faces.PictureRect(3), (UiRect{230 + 40 + 201, 230 + 40 + 201 + 51, 255, 336}));
    EXPECT_EQ(faces.AcceptButton().GetX(), 230 + 46);
}

struct ChoiceCase {
    const char* name;
    int initial;
    std::deque<Msg> script;
    int result;
    int choice;
};

TEST_F(ChoiceDialogTest, CardBackDialogSelectsAcceptsAndCancels) {
    CardBackDialog probe(cards_, strings_);
    const UiRect back9 = probe.PictureRect(9);
    const std::deque<Msg> accept = ClickOn(probe.AcceptButton());
    const std::deque<Msg> cancel = ClickOn(probe.CancelButton());
    // Worked case: from back 4, Right twice reaches 6 and Down adds a row of seven, giving 13. A
    // click exactly on x1 or in the 15-pixel gap between backs selects nothing, and 57 is read as
    // 20, the last of 21 backs. Cancel returns kCancelled, but Choice still holds the back that
    // was clicked.
    const ChoiceCase cases[] = {
        {"click inside a back, accept", 4, ClickInside(probe, 9) + accept, UiDialog::kAccepted, 9},
        {"click on a back's edge selects nothing", 4, ClickScript(back9.x1, back9.y1 + 10) + accept,
         UiDialog::kAccepted, 4},
        {"click between backs selects nothing", 4, ClickScript(back9.x2 + 7, back9.y1 + 10) + accept,
         UiDialog::kAccepted, 4},
        {"cancel button", 4, ClickInside(probe, 9) + cancel, PictureChoiceDialog::kCancelled, 9},
        {"escape cancels", 4, Keys({kEscape}), PictureChoiceDialog::kCancelled, 4},
        {"arrows move by one and by a row, enter accepts", 4, Keys({kRight, kRight, kDown, kEnter}),
         UiDialog::kAccepted, 13},
        {"arrows stop at the first and the last back", 0, Keys({kLeft, kUp, kEnter}), UiDialog::kAccepted, 0},
        {"down from the last row stays", 20, Keys({kDown, kRight, kEnter}), UiDialog::kAccepted, 20},
        {"a stored choice out of range reads as the nearest back", 57, Keys({kEnter}), UiDialog::kAccepted,
         20},
    };
    // Each case stores its starting back before the dialog is built, and each case gets a new
    // dialog and script.
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        cards_.SetBackChoice(c.initial);
        CardBackDialog dialog(cards_, [&](int id) { return strings_(id); });
        source_.script = c.script;
        EXPECT_EQ(dialog.RunModal(queue_), c.result);
        EXPECT_EQ(dialog.Choice(), c.choice);
    }
}

TEST_F(ChoiceDialogTest, ChosenPictureIsFramedInTheThemeColour) {
    // Back 4 is stored before the dialog is built, so its frame is there as soon as it opens.
    cards_.SetColourTheme(2);
    cards_.SetBackChoice(4);
    CardBackDialog dialog(cards_, strings_);
    dialog.Open();
    const std::uint32_t theme = cards_.ThemeColour();
    EXPECT_EQ(FrameCorner(dialog, 4), theme);
    EXPECT_NE(FrameCorner(dialog, 9), theme);
    // Feed keeps the dialog open, so the frames can be read after the click.
    Feed(dialog, ClickInside(dialog, 9));
    EXPECT_EQ(FrameCorner(dialog, 9), theme);
    EXPECT_NE(FrameCorner(dialog, 4), theme);  // the old frame is gone
    // The frame runs 3 pixels outside the card on every side.
    const UiRect r = dialog.PictureRect(9);
    GfxSetActiveBuffer(page_);
    EXPECT_EQ(GfxGetPixel(r.x2 + 3, r.y2 + 3), theme);
    EXPECT_EQ(GfxGetPixel(r.x1 - 3, r.y2 + 3), theme);
    dialog.Close();
}

TEST_F(ChoiceDialogTest, CardFaceDialogReturnsTheDesign) {
    // The first case leaves its script empty; the loop builds it once the dialog exists, since the
    // click point comes from that dialog's layout.
    const ChoiceCase cases[] = {
        {"click on design 2, enter", 0, {}, UiDialog::kAccepted, 2},
        {"arrows", 1, Keys({kRight, kRight, kRight, kLeft, kEnter}), UiDialog::kAccepted, 2},
        {"escape keeps nothing", 3, Keys({kLeft, kEscape}), PictureChoiceDialog::kCancelled, 2},
    };
    // Each case is copied so its script can be filled in without changing the const array.
    for (ChoiceCase c : cases) {
        SCOPED_TRACE(c.name);
        cards_.SetCardFront(c.initial);
        CardFaceDialog dialog(cards_, strings_);
        if (c.script.empty()) c.script = ClickInside(dialog, 2) + Keys({kEnter});
        source_.script = c.script;
        EXPECT_EQ(dialog.RunModal(queue_), c.result);
        EXPECT_EQ(dialog.Choice(), c.choice);
    }
}

TEST_F(ChoiceDialogTest, CardFaceDialogShowsEachDesignsSample) {
    CardFaceDialog dialog(cards_, strings_);
    dialog.Open();
    // Each sample is the design's Ace; the four designs differ somewhere.
    GfxSetActiveBuffer(page_);
    std::vector<std::vector<std::uint32_t>> samples;
    for (int design = 0; design < kCardDesigns; ++design) {
        const UiRect r = dialog.PictureRect(design);
        std::vector<std::uint32_t> pixels;
        for (int y = r.y1; y <= r.y2; y += 3) {
            for (int x = r.x1; x <= r.x2; x += 3) pixels.push_back(GfxGetPixel(x, y));
        }
        // Each new sample is compared with every earlier one, so any two designs that drew alike
        // would fail.
        for (const auto& other : samples) EXPECT_NE(pixels, other) << design;
        samples.push_back(pixels);
    }
    dialog.Close();
}

TEST_F(ChoiceDialogTest, SkinDialogShowsScaledBackdropsAndReturnsTheChoice) {
    // Built with 1 as the starting choice and the card theme's colour.
    SkinDialog dialog(QUILLON_TEST_DATA_DIR, strings_, 1, cards_.ThemeColour());
    for (int i = 0; i < Skin::kSkinCount; ++i) EXPECT_TRUE(dialog.HasPreview(i)) << i;
    // The previews sit inside the dialog, clear of its buttons.
    const UiRect last = dialog.PictureRect(5);
    EXPECT_LT(last.x2, dialog.GetX() + dialog.GetWidth() - UiDialog::kBorder);
    EXPECT_LT(last.y2 + PictureChoiceDialog::kFrameMargin, dialog.AcceptButton().GetY());
    EXPECT_EQ(last.x2 - last.x1 + 1, SkinDialog::kPreviewWidth);
    EXPECT_EQ(last.y2 - last.y1 + 1, SkinDialog::kPreviewHeight);

    // A preview's pixel is close to the mean of the backdrop's 4 x 4 block.
    ShowBackdrop(3);
    GfxSetActiveBuffer(page_);
    int red = 0;
    for (int y = 400; y < 404; ++y) {
        for (int x = 400; x < 404; ++x) red += static_cast<int>((GfxGetPixel(x, y) >> 16) & 0xFF);
    }
    // The backdrop is sampled before opening, because the open dialog covers those pixels.
    dialog.Open();
    const UiRect preview = dialog.PictureRect(3);
    GfxSetActiveBuffer(page_);
    const int previewRed = static_cast<int>((GfxGetPixel(preview.x1 + 100, preview.y1 + 100) >> 16) & 0xFF);
    EXPECT_NEAR(previewRed, red / 16, 6);
    dialog.Close();

    // The same dialog, already closed, is then run modally.
    source_.script = ClickInside(dialog, 4) + ClickOn(dialog.AcceptButton());
    EXPECT_EQ(dialog.RunModal(queue_), UiDialog::kAccepted);
    EXPECT_EQ(dialog.Choice(), 4);
}

TEST_F(ChoiceDialogTest, SkinDialogWithoutBackdropsShowsBlackPreviews) {
    // An empty folder under the test temp directory, so no backdrop can be found.
    const std::filesystem::path empty = std::filesystem::path(testing::TempDir()) / "no-artwork";
    std::filesystem::create_directories(empty);
    SkinDialog dialog(empty, strings_, 0, cards_.ThemeColour());
    dialog.Open();
    for (int i = 0; i < Skin::kSkinCount; ++i) {
        EXPECT_FALSE(dialog.HasPreview(i));
        const UiRect r = dialog.PictureRect(i);
        // All 2,000 pixels in the first ten rows must be black, which means each of those rows is
        // 200 pixels across.
        EXPECT_EQ(CountColour({r.x1, r.x2, r.y1, r.y1 + 9}, GfxRgb(0, 0, 0)), 200 * 10) << i;
    }
    dialog.Close();
}

}  // namespace
}  // namespace quillon::test
