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
    void ShootOpen(UiDialog& dialog, const std::string& name) {
        dialog.Open();
        Shoot(name);
        dialog.Close();
    }
};

TEST_F(DialogCatalogueTest, EveryDialogAndScreen) {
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
    EXPECT_GE(klondike.PageCount(), 2);
    ShootOpen(klondike, "help-klondike");
    for (int skin = 1; skin < Skin::kSkinCount; skin += 2) {
        ASSERT_TRUE(skin_.Load(QUILLON_TEST_DATA_DIR, skin));
        ShowBackdrop(skin);
        HelpDialog dialog(help, "Aces Up", strings_);
        ShootOpen(dialog, "help-aces-up-skin" + std::to_string(skin + 1));
    }

    source_.quitWhenDone = false;
    for (const bool won : {true, false}) {
        EndScreen screen(page_, presenter_, queue_, clock_, QUILLON_TEST_DATA_DIR);
        screen.Show(won);
        Shoot(won ? "win-screen" : "lose-screen");
    }
}

TEST_F(DialogCatalogueTest, AboutClosesWithOneOnOkEnterOrEscape) {
    AboutDialog probe(strings_);
    EXPECT_EQ(probe.Bounds(), (UiRect{145, 654, 90, 489}));
    EXPECT_EQ(probe.OkButton().Bounds(), (UiRect{145 + 205, 145 + 304, 440, 469}));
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

}  // namespace
}  // namespace quillon::test
