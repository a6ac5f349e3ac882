// The widget catalogue: every control and dialog kind drawn on a page over a
// table backdrop, each written as a screenshot to look at, with a few pixel
// checks that the pieces landed where they belong.
#include <filesystem>
#include <memory>

#include "platform/folders.h"
#include "ui/controls.h"
#include "ui/menus.h"
#include "ui/message_box.h"
#include "ui/skin.h"
#include "ui_test_support.h"

namespace quillon::test {
namespace {

namespace fs = std::filesystem;

// A dialog at 120,80, 560 by 440, holding one control of each kind. Members are built in
// declaration order, so the radio group exists before the buttons that take its address, and the
// constructor body runs after every member is built, so it can select a button and set values.
class RuleDialog : public UiDialog {
public:
    RuleDialog() : UiDialog(nullptr, 120, 80, 560, 440, "Klondike Rule Settings") {
        group.Select(radioOne.get());
        check.SetChecked(true);
        disabled.SetNoFocus(true);
        for (const char* item : {"Ace", "King", "Next card from deck"}) combo.AddItem(item);
        combo.Select(0);
        // The range is set before the value, so 3 falls inside the bounds 1 and 5.
        spinner.SetRange(1, 5, 1);
        spinner.SetValue(3);
        name.SetText("Player One");
    }
    void HandleInput() override { RunInputPass(); }

    UiGroupBox recycles{this, 30, 70, 220, 110, "Recycles", UiFrame::Etched, kEraseKeep};
    UiRadioGroup group{this, 45, 85};
    // The three radio buttons belong to the group and are stacked 22 pixels apart.
    std::unique_ptr<UiRadioButton> radioNone = std::make_unique<UiRadioButton>(&group, 0, 0, "&None", kEraseKeep);
    std::unique_ptr<UiRadioButton> radioOne = std::make_unique<UiRadioButton>(&group, 0, 22, "&1", kEraseKeep);
    std::unique_ptr<UiRadioButton> radioMany =
        std::make_unique<UiRadioButton>(&group, 0, 44, "&Infinite", kEraseKeep);
    UiCheckBox check{this, 290, 80, "&Draw three cards", kEraseKeep};
    UiCheckBox disabled{this, 290, 110, "&Vegas scoring", kEraseKeep};
    UiCheckBox wrapped{this, 290, 145, "Flip face down cards when available.", kEraseKeep, 170};
    UiComboBox combo{this, 160, 210, 170, 30, kEraseKeep};
    UiSpinner spinner{this, 160, 250, 40, "Cards dealt:"};
    UiTextField name{this, 160, 290, 200, "Name:"};
    UiTextLines lines{this, 30, 330, 500, 42,
                      {"Build down in alternating colours.", "Only a King may fill an empty column."},
                      UiDialogTextColour(), -1};
    UiBevelButton bevel{this, 400, 250, 90, 24, "Bevel"};
    UiSkinButton restart{this, 150, 385, 100, 30, "&Restart"};
    UiSkinButton cancel{this, 310, 385, 100, 30, "Cancel"};
};

class CatalogueTest : public UiTest {
protected:
    // The catalogue folder must exist before any screenshot is written, and the skin must be
    // loaded and installed before a control draws; a failed load stops the test.
    void SetUp() override {
        UiTest::SetUp();
        fs::create_directories(QUILLON_UI_CATALOGUE_DIR);
        ASSERT_TRUE(skin_.Load(QUILLON_TEST_DATA_DIR, 0));
        UiSetSkin(&skin_);
        ShowBackdrop(0);
    }
    // Skin numbers start at 0 while the files start at 1, so skin 0 loads backdrop1.jpg; the page
    // is made active first so the picture lands on it.
    void ShowBackdrop(int skin) {
        GfxSetActiveBuffer(page_);
        const fs::path file =
            platform::DataFile(QUILLON_TEST_DATA_DIR, "artwork\\backdrop" + std::to_string(skin + 1) + ".jpg");
        ASSERT_TRUE(GfxLoadJpeg(file.string(), 0));
    }
    // A PNG of over 1000 bytes rules out an empty or near-empty file.
    void Shoot(const std::string& name) {
        const std::string file = std::string(QUILLON_UI_CATALOGUE_DIR) + "/" + name + ".png";
        EXPECT_TRUE(GfxSavePng(page_, file)) << file;
        EXPECT_GT(fs::file_size(file), 1000u);
    }
    // Reads from the skin's dialog picture and then makes the page active again, because the tests
    // read page pixels right after calling it.
    std::uint32_t SkinPixel(int x, int y) {
        GfxSetActiveBuffer(skin_.DialogBuffer());
        const std::uint32_t pixel = GfxGetPixel(x, y);
        GfxSetActiveBuffer(page_);
        return pixel;
    }

    // Every other pixel of the page's top 200 rows.
    std::vector<std::uint32_t> TopOfPage() const {
        // 100 rows by 400 columns gives 40,000 samples, which covers the strip where the bar and
        // its menu are drawn.
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < 200; y += 2) {
            for (int x = 0; x < 800; x += 2) pixels.push_back(GfxGetPixel(x, y));
        }
        return pixels;
    }

    Skin skin_;
};

TEST_F(CatalogueTest, RuleDialogWithEveryControlInEachSkin) {
    // Each pass loads its own skin and backdrop, so every screenshot shows the dialog over the
    // matching table.
    for (int number = 0; number < Skin::kSkinCount; ++number) {
        SCOPED_TRACE(number);
        ASSERT_TRUE(skin_.Load(QUILLON_TEST_DATA_DIR, number));
        ShowBackdrop(number);
        RuleDialog dialog;
        dialog.Open();
        // The frame keeps the skin's own top-left corner and bottom-right edge.
        EXPECT_EQ(GfxGetPixel(120, 80), SkinPixel(0, 0));
        // The dialog's last pixel is 120 + 559 = 679, 80 + 439 = 519, compared with the skin
        // picture's corner at 799,599.
        EXPECT_EQ(GfxGetPixel(120 + 559, 80 + 439), SkinPixel(799, 599));
        // The tick of the checked box is black.
        EXPECT_EQ(GfxGetPixel(dialog.check.GetX() + 5, dialog.check.GetY() + 8), GfxRgb(0, 0, 0));
        Shoot("dialog-skin" + std::to_string(number + 1));
        dialog.Close();
    }
}

TEST_F(CatalogueTest, FocusedControlsAndOpenComboList) {
    RuleDialog dialog;
    dialog.Open();
    // Clicks on the checkbox's caption so it holds the focus in the screenshot.
    Click(dialog, dialog.check.GetX() + 20, dialog.check.GetY() + 8);
    Shoot("dialog-focus-checkbox");
    Click(dialog, dialog.combo.GetX() + 30, dialog.combo.GetY() + 10);
    ASSERT_TRUE(dialog.combo.IsDropped());
    // Puts the pointer on the second list item, using the same sum as ComboTest's ItemY for index
    // 1: list top + 5 + 12 + 6.
    Send(Mouse(WM_MOUSEMOVE, dialog.combo.GetX() + 30, dialog.combo.ListRect().y1 + 5 + 12 + 6), dialog);
    Shoot("dialog-combo-open");
    // Escape closes the list before the text field is clicked.
    Press(dialog, VK_ESCAPE, 1);
    Click(dialog, dialog.name.GetX() + 40, dialog.name.GetY() + 10);
    // Selects the first six characters, "Player", and redraws so the highlight is on the page.
    dialog.name.SetSelection(0, 6);
    dialog.name.Draw();
    // Only the press is sent and no release, so the button is captured while it is held down.
    Send(Mouse(WM_LBUTTONDOWN, dialog.restart.GetX() + 50, dialog.restart.GetY() + 15), dialog);
    Shoot("dialog-pressed-button");
    dialog.Close();
}

TEST_F(CatalogueTest, DrawingAControlAgainLeavesThePageUnchanged) {
    // Text is blended onto the page, so a control that did not clean its
    // area first would thicken its captions with every redraw.
    RuleDialog dialog;
    dialog.Open();
    // Reads every pixel of the dialog's rectangle, row by row.
    auto dialogPixels = [&] {
        std::vector<std::uint32_t> pixels;
        for (int y = dialog.GetY(); y < dialog.GetY() + dialog.GetHeight(); ++y) {
            for (int x = dialog.GetX(); x < dialog.GetX() + dialog.GetWidth(); ++x) pixels.push_back(GfxGetPixel(x, y));
        }
        return pixels;
    };
    // Draws each control twice and compares the whole dialog area with how it looked before.
    for (UiElement* control : dialog.Controls()->Items()) {
        const std::vector<std::uint32_t> before = dialogPixels();
        control->Draw();
        control->Draw();
        EXPECT_TRUE(dialogPixels() == before) << "control at " << control->GetX() << "," << control->GetY();
    }
    dialog.Close();
}

TEST_F(CatalogueTest, MessageBoxesOfEveryStyle) {
    for (int style : {kMessageBoxOk, kMessageBoxClose, kMessageBoxOkCancel, kMessageBoxYesNo}) {
        // The backdrop is reloaded for each box so the last box's picture does not show in the
        // next shot.
        ShowBackdrop(0);
        UiMessageBox box("Quillon Solitaire", style, "No more moves. Game over.");
        box.Open();
        // The file name carries the style's numeric value.
        Shoot("message-box-" + std::to_string(style));
        box.Close();
    }
}

TEST_F(CatalogueTest, FrameStyleBWhileAChildIsOpen) {
    RuleDialog dialog;
    dialog.Open();
    UiMessageBox box("Player", kMessageBoxOk, "Please enter a name.");
    // The box is parented to the dialog and registered with it before it opens; the teardown
    // undoes these steps in reverse order.
    box.SetParent(&dialog);
    dialog.AddWindow(&box);
    box.Open();
    Shoot("dialog-frame-b");
    box.Close();
    dialog.RemoveWindow(&box);
    box.SetParent(nullptr);
    dialog.Close();
}

TEST_F(CatalogueTest, MenuBarWithAnOpenMenu) {
    for (int number = 0; number < Skin::kSkinCount; ++number) {
        ASSERT_TRUE(skin_.Load(QUILLON_TEST_DATA_DIR, number));
        ShowBackdrop(number);
        UiPanel panel(nullptr, 0, 0, 800, 600);
        UiMenuBar bar(&panel, 54, 2);
        const int rows[] = {0, 48, 24, 72};
        const char* titles[] = {"&Game", "&Options", "&Scores", "&Help"};
        // Titles are placed at x 0, 101, 202 and 303.
        for (int i = 0; i < 4; ++i) bar.AddTitle(101 * i, rows[i], titles[i]);
        UiMenu& options = *bar.Title(1).Menu();
        options.AddItem("Card &Faces...", 1109);
        options.AddItem("Card &Backs...", 1106);
        options.AddItem("&Table and Skin...", 1110);
        options.AddItem("&Music...", 1111, kMenuItem | kMenuCheckable).SetChecked(true);
        options.AddItem("&Sound Effects", 1112, kMenuItem | kMenuCheckable).SetChecked(true);
        options.AddItem("&Automatic Game Over", 1115, kMenuItem | kMenuCheckable);
        panel.Open();
        bar.Draw();  // a panel draws nothing of its own: its owner draws the bar
        // Taken after the bar is drawn and before any menu opens, so the later comparison checks
        // that the menu left nothing behind.
        const std::vector<std::uint32_t> before = TopOfPage();
        // A system key-down with 'O' matches the "&Options" title; the two Down presses that
        // follow move through its items.
        Send({WM_SYSKEYDOWN, 'O', 0}, panel);
        Press(panel, VK_DOWN, 80, true);
        Press(panel, VK_DOWN, 80, true);
        ASSERT_TRUE(bar.IsOpen());
        Shoot("menu-skin" + std::to_string(number + 1));
        Press(panel, VK_ESCAPE, 1);
        // Closing leaves the bar, the title and the table as they were.
        EXPECT_EQ(TopOfPage(), before);
        panel.Close();
    }
}

TEST_F(CatalogueTest, TitleScreenImageButtonsAndPanelFrame) {
    // A 256 by 111 buffer that holds the button strip the image buttons draw from.
    const int buttons = GfxAllocBuffer(256, 111);
    GfxSetActiveBuffer(buttons);
    ASSERT_TRUE(GfxLoadBmp(platform::DataFile(QUILLON_TEST_DATA_DIR, "artwork\\titlebtn.bmp").string(), 0));
    GfxSetActiveBuffer(page_);
    ASSERT_TRUE(GfxLoadJpeg(platform::DataFile(QUILLON_TEST_DATA_DIR, "artwork\\title.jpg").string(), 0));
    UiPanel root(nullptr, 0, 0, 800, 600);
    UiImageButton players(&root, 18, 20, 84, 54, buttons, {0, 54, 84, 54, 168, 54, 168, 54});
    UiImageButton exit(&root, 698, 20, 84, 54, buttons, {0, 0, 84, 0, 168, 0, 168, 0});
    root.Open();
    skin_.DrawSkinFrame(560, 0, 130, 50, page_);  // the in-game panel frame, for the record
    players.Draw();
    exit.Draw();

    auto area = [&](const UiElement& e) {
        std::vector<std::uint32_t> pixels;
        for (int y = e.GetY(); y < e.GetY() + e.GetHeight(); y += 3) {
            for (int x = e.GetX(); x < e.GetX() + e.GetWidth(); x += 3) pixels.push_back(GfxGetPixel(x, y));
        }
        return pixels;
    };
    const auto normal = area(exit);
    // 740,45 lies inside the exit button, which spans x 698..781 and y 20..73.
    Send(Mouse(WM_MOUSEMOVE, 740, 45), root);
    EXPECT_NE(area(exit), normal);  // the hover picture
    Shoot("title-buttons-hover");
    // 400,300 is over neither button, so the exit button must return to its normal picture.
    Send(Mouse(WM_MOUSEMOVE, 400, 300), root);
    EXPECT_EQ(area(exit), normal);  // back to the normal picture, nothing left over

    // 60,45 is inside the players button; the sound must play on the press itself, before any
    // release.
    Send(Mouse(WM_LBUTTONDOWN, 60, 45), root);
    EXPECT_EQ(sounds_, std::vector<std::string>{"button.wav"});
    Shoot("title-buttons-pressed");
    // The release over the same button raises the command, carrying the players button's id.
    Send(Mouse(WM_LBUTTONUP, 60, 45), root);
    EXPECT_EQ(uiEvent.kind, kUiCommand);
    EXPECT_EQ(uiEvent.sourceId, players.GetId());
    GfxFreeBuffer(buttons);
}

TEST_F(CatalogueTest, WithoutSkinOrFontFiles) {
    // Restarts the toolkit with no skin, so the controls and the message box fall back to drawing
    // without skin or font files.
    UiShutdown();
    StartToolkit(kUiSecondInputPass);
    UiSetSkin(nullptr);
    ShowBackdrop(1);
    RuleDialog dialog;
    dialog.Open();
    // 147 pixels: the caption "Draw three cards" has 16 characters once the '&' is dropped, at 8
    // pixels each, plus 19.
    EXPECT_EQ(dialog.check.GetWidth(), 8 * 16 + 19);
    Shoot("dialog-no-skin-no-fonts");
    dialog.Close();
    UiMessageBox box("Quillon Solitaire", kMessageBoxYesNo, "Start a new deal?");
    box.Open();
    Shoot("message-box-no-skin");
    box.Close();
}

}  // namespace
}  // namespace quillon::test
