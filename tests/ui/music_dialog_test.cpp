// The music settings dialog driven by scripted messages: where its controls
// lie, what it shows of the stored settings, and what it hands back.
#include <filesystem>

#include "ui/music_dialog.h"
#include "dialogs_test_support.h"

namespace quillon::test {
namespace {

// Maps the ids 51 to 60 to the dialog's texts and leaves every other id to DialogText. The & marks
// a hot key, and the tests expect GetText without it.
std::string MusicText(int id) {
    static const std::map<int, std::string> texts = {
        {51, "Music"},      {52, "&All music"}, {53, "&Only win and lose tunes"}, {54, "&No music"},
        {55, "Song &1"},    {56, "Song &2"},    {57, "Song &3"},                  {58, "Song &4"},
        {59, "Song &5"},    {60, "Song &6"},
    };
    const auto it = texts.find(id);
    return it == texts.end() ? DialogText(id) : it->second;
}

using Songs = std::array<int, MusicDialog::kSongCount>;

class MusicDialogTest : public DialogTest {
protected:
    MusicDialogTest() { strings_ = MusicText; }

    // Only queues a press and a release, 6 px inside the left edge and halfway down. Nothing
    // happens until a modal loop takes them.
    void Click(const UiElement& e) {
        source_.script.push_back(Mouse(WM_LBUTTONDOWN, e.GetX() + 6, e.GetY() + e.GetHeight() / 2));
        source_.script.push_back(Mouse(WM_LBUTTONUP, e.GetX() + 6, e.GetY() + e.GetHeight() / 2));
    }
};

TEST_F(MusicDialogTest, IsLaidOutAsTheMenuCommandOpensIt) {
    MusicDialog dialog(strings_, 1, Songs{1, 1, 1, 1, 1, 1});
    EXPECT_EQ(dialog.GetText(), "Music");
    // Given as left, right, top, bottom.
    EXPECT_EQ(dialog.Bounds(), (UiRect{230, 569, 160, 439}));
    const struct {
        int x, y;
        const char* text;
    } choices[] = {{250, 220, "All music"}, {250, 340, "Only win and lose tunes"}, {250, 360, "No music"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dialog.Choice(i).GetX(), choices[i].x) << i;
        EXPECT_EQ(dialog.Choice(i).GetY(), choices[i].y) << i;
        EXPECT_EQ(dialog.Choice(i).GetText(), choices[i].text);
    }
    for (int i = 0; i < MusicDialog::kSongCount; ++i) {
        // Two columns of three songs. Song i lies at x 280 when i < 3, else at 410, and at y 260 +
        // 20 * (i % 3); Song 5 (i = 4) is at 410, 280.
        EXPECT_EQ(dialog.Song(i).GetX(), i < 3 ? 280 : 410) << i;
        EXPECT_EQ(dialog.Song(i).GetY(), 260 + 20 * (i % 3)) << i;
        EXPECT_EQ(dialog.Song(i).GetText(), "Song " + std::to_string(i + 1));
    }
    EXPECT_EQ(dialog.OkButton().Bounds(), (UiRect{276, 375, 390, 419}));
    EXPECT_EQ(dialog.CancelButton().Bounds(), (UiRect{422, 521, 390, 419}));

    // Also writes a screenshot of the open dialog into the catalogue folder.
    std::filesystem::create_directories(QUILLON_UI_CATALOGUE_DIR);
    dialog.Open();
    EXPECT_TRUE(GfxSavePng(page_, std::string(QUILLON_UI_CATALOGUE_DIR) + "/music-dialog.png"));
    dialog.Close();
}

TEST_F(MusicDialogTest, ShowsTheStoredSettings) {
    const struct {
        int preference;
        int checkedChoice;
    } cases[] = {{1, 0}, {2, 1}, {0, 2}, {7, 2}};  // an unknown value means no music
    for (const auto& c : cases) {
        MusicDialog dialog(strings_, c.preference, Songs{1, 0, 0, 1, 0, 1});
        EXPECT_EQ(dialog.Choices().SelectedIndex(), c.checkedChoice) << c.preference;
        EXPECT_EQ(dialog.SongsEnabled(), (Songs{1, 0, 0, 1, 0, 1}));
    }
}

TEST_F(MusicDialogTest, OkHandsBackTheChoiceWhileCancelAndEscapeKeepTheSettings) {
    enum class Ending { Ok, Cancel, Escape };
    for (const Ending ending : {Ending::Ok, Ending::Cancel, Ending::Escape}) {
        SCOPED_TRACE(static_cast<int>(ending));
        int preference = 1;
        Songs songs{1, 1, 1, 1, 1, 1};
        // The probe only gives the places to click. RunMusicDialog builds its own dialog, which
        // must be laid out the same for the queued clicks to hit.
        MusicDialog probe(strings_, preference, songs);
        // Picks choice 1, which gives preference 2, and toggles songs 0 and 4 off.
        Click(probe.Choice(1));
        Click(probe.Song(0));
        Click(probe.Song(4));
        if (ending == Ending::Ok) Click(probe.OkButton());
        if (ending == Ending::Cancel) Click(probe.CancelButton());
        if (ending == Ending::Escape) source_.script.push_back(KeyDown(VK_ESCAPE, 1));
        const bool accepted = RunMusicDialog(preference, songs, strings_, queue_);
        EXPECT_EQ(accepted, ending == Ending::Ok);
        // Only OK writes back the preference and the songs. Cancel and Escape leave the caller's
        // values untouched.
        EXPECT_EQ(preference, accepted ? 2 : 1);
        EXPECT_EQ(songs, accepted ? (Songs{0, 1, 1, 1, 0, 1}) : (Songs{1, 1, 1, 1, 1, 1}));
        // Every queued message was used, so the dialog stayed open until the chosen ending.
        EXPECT_TRUE(source_.script.empty());
    }
}

}  // namespace
}  // namespace quillon::test
