// Screenshots of the program's own dialogs and screens over a table backdrop,
// written to build/ui-catalogue/, and the About screen's buttons and keys.
#include <filesystem>

#include "ui/about_screen.h"
#include "ui/card_dialogs.h"
#include "ui/end_screen.h"
#include "ui/help_viewer.h"
#include "ui/skin_dialog.h"
#include "dialogs_test_support.h"

namespace quillon::test {
namespace {

namespace fs = std::filesystem;

class DialogCatalogueTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        fs::create_directories(QUILLON_UI_CATALOGUE_DIR);
    }
    void Shoot(const std::string& name) {
        const std::string file = std::string(QUILLON_UI_CATALOGUE_DIR) + "/" + name + ".png";
        EXPECT_TRUE(GfxSavePng(page_, file)) << file;
    }
    // Opens, shoots and closes, so each dialog appears alone over the page in its screenshot.
    void ShootOpen(UiDialog& dialog, const std::string& name) {
        dialog.Open();
        Shoot(name);
        dialog.Close();
    }
};

TEST_F(DialogCatalogueTest, EveryDialogAndScreen) {
    // The back and the face are stored before each dialog is built, so the picture that starts
    // chosen is framed in the shot.
    cards_.SetBackChoice(9);
    CardBackDialog backs(cards_, strings_);
    ShootOpen(backs, "card-back-dialog");
    cards_.SetCardFront(1);
    CardFaceDialog faces(cards_, strings_);
    ShootOpen(faces, "card-face-dialog");
    SkinDialog skins(QUILLON_TEST_DATA_DIR, strings_, 2, cards_.ThemeColour());
    ShootOpen(skins, "skin-dialog");
    AboutDialog about(strings_);
    ShootOpen(about, "about-screen");

    const fs::path help = platform::DataFile(QUILLON_TEST_DATA_DIR, "HELP.TXT");
    HelpDialog klondike(help, "Klondike", strings_);
    // The Klondike help must run to at least two pages.
    EXPECT_GE(klondike.PageCount(), 2);
    ShootOpen(klondike, "help-klondike");
    // Every other skin, starting at 1; the skin and its backdrop are loaded before each help
    // dialog is built.
    for (int skin = 1; skin < Skin::kSkinCount; skin += 2) {
        ASSERT_TRUE(skin_.Load(QUILLON_TEST_DATA_DIR, skin));
        ShowBackdrop(skin);
        HelpDialog dialog(help, "Aces Up", strings_);
        ShootOpen(dialog, "help-aces-up-skin" + std::to_string(skin + 1));
    }

    source_.quitWhenDone = false;
    // One end screen for a win and one for a loss, each shot right after it is shown.
    for (const bool won : {true, false}) {
        EndScreen screen(page_, presenter_, queue_, clock_, QUILLON_TEST_DATA_DIR);
        screen.Show(won);
        Shoot(won ? "win-screen" : "lose-screen");
    }
}

TEST_F(DialogCatalogueTest, AboutClosesWithOneOnOkEnterOrEscape) {
    AboutDialog probe(strings_);
    // Bounds are inclusive: the About screen is 510 by 400, and its button is 100 by 30.
    EXPECT_EQ(probe.Bounds(), (UiRect{145, 654, 90, 489}));
    EXPECT_EQ(probe.OkButton().Bounds(), (UiRect{145 + 205, 145 + 304, 440, 469}));
    // Three ways out: a click on OK, Enter and Escape.
    const std::deque<Msg> scripts[] = {ClickOn(probe.OkButton()), {KeyDown(VK_RETURN, 28)}, {KeyDown(VK_ESCAPE, 1)}};
    for (const auto& script : scripts) {
        AboutDialog about(strings_);
        source_.script = script;
        EXPECT_EQ(about.RunModal(queue_), AboutDialog::kClosed);
    }
    // Other keys leave it open until the quit that ends the script.
    AboutDialog about(strings_);
    source_.script = {KeyDown('A', 30), KeyDown('B', 48)};
    EXPECT_EQ(about.RunModal(queue_), 0);
}

// The version line (string 12) begins at x + 240 of the dialog, x 385 on the
// page: the first column its text changes, against the screen without it.
TEST_F(DialogCatalogueTest, AboutVersionLineBeginsAtItsPlace) {
    // Rows 150 to 170 across the dialog's full width, where the version line is drawn.
    constexpr UiRect kVersionRows{145, 654, 150, 170};
    const auto rows = [&](const StringLookup& strings) {
        ShowBackdrop(0);
        AboutDialog about(strings);
        about.Open();
        GfxSetActiveBuffer(page_);
        std::vector<std::uint32_t> pixels;
        for (int y = kVersionRows.y1; y <= kVersionRows.y2; ++y) {
            for (int x = kVersionRows.x1; x <= kVersionRows.x2; ++x) pixels.push_back(GfxGetPixel(x, y));
        }
        about.Close();
        return pixels;
    };
    const std::vector<std::uint32_t> with = rows(strings_);
    // The same lookup, except that string 12 is empty, so only the version line changes between
    // the two captures.
    const std::vector<std::uint32_t> without = rows([](int id) { return id == 12 ? std::string() : DialogText(id); });
    const int width = kVersionRows.x2 - kVersionRows.x1 + 1;
    int first = kVersionRows.x2 + 1;
    for (std::size_t i = 0; i < with.size(); ++i) {
        // i % width turns a sample's index back into its column; the smallest column that differs
        // is where the text begins.
        if (with[i] != without[i]) first = std::min(first, kVersionRows.x1 + static_cast<int>(i) % width);
    }
    // Columns 385 to 388 are accepted as the start.
    EXPECT_GE(first, 385);
    EXPECT_LE(first, 388);
}

}  // namespace
}  // namespace quillon::test
