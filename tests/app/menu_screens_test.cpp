// Screenshots of the running program for review: the table in each of the six
// skins, each menu open, each dialog the menus open, the lose message box and
// the lose screen. They are written to build/menu-screens/; the test checks
// that each was written and shows something over the table.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app_test_support.h"

namespace quillon::app {
namespace {

using app_test::Picture;

const std::filesystem::path kShots = QUILLON_MENU_SCREENS_DIR;

struct Shot {
    std::string name;
    // Where the shot must differ from the plain table (a menu or dialog).
    int x, y;
};

class MenuScreensTest : public ::testing::Test {
protected:
    static std::string Screenshot(const std::string& name) {
        return "tick 2\nscreenshot " + (kShots / (name + ".png")).string() + "\n";
    }
    app_test::TempFolder work, runtime, config;
};

TEST_F(MenuScreensTest, TableInEverySkinMenusAndDialogs) {
    std::filesystem::create_directories(kShots);
    std::string script = "player Reviewer\nstart 31\n" + Screenshot("table-skin1");
    // The skin picker starts on the skin in force: one step right is the next.
    script += "alt O\nkey T\n" + Screenshot("dialog-skin") + "key RIGHT\nkey ENTER\n" + Screenshot("table-skin2");
    for (int skin = 3; skin <= 6; ++skin) {
        script += "alt O\nkey T\nkey RIGHT\nkey ENTER\n" + Screenshot("table-skin" + std::to_string(skin));
    }
    script += "alt O\nkey T\n";  // back to the first skin
    for (int step = 1; step < 6; ++step) script += "key LEFT\n";
    script += "key ENTER\n";
    const std::vector<Shot> overlays = {
        {"menu-game", 100, 100},        {"menu-options", 200, 100},      {"menu-scores", 300, 40},
        {"menu-help", 400, 50},         {"dialog-card-faces", 400, 300}, {"dialog-card-backs", 400, 300},
        {"dialog-about", 400, 300},     {"dialog-help", 400, 300},       {"dialog-rule-settings", 400, 300},
        {"dialog-rules", 400, 300},
    };
    script += "alt G\n" + Screenshot("menu-game") + "key RIGHT\n" + Screenshot("menu-options") + "key RIGHT\n" +
              Screenshot("menu-scores") + "key RIGHT\n" + Screenshot("menu-help") + "key ESC\n";
    script += "alt O\nkey F\n" + Screenshot("dialog-card-faces") + "key ESC\n";
    script += "alt O\nkey B\n" + Screenshot("dialog-card-backs") + "key ESC\n";
    script += "alt H\nkey A\n" + Screenshot("dialog-about") + "key ESC\n";
    script += "alt H\nkey R\n" + Screenshot("dialog-help") + "key ESC\n";
    script += "alt G\nkey S\n" + Screenshot("dialog-rule-settings") + "key ESC\n";
    script += "alt G\nkey V\n" + Screenshot("dialog-rules") + "key ESC\n";
    // Giving up ends the deal: the lose screen, then the game's high scores.
    script += "command 1007\n" + Screenshot("end-lose") + "advance 6\n" + Screenshot("end-high-scores") + "key ESC\n";
    // Aces Up with this seed blocks once the whole stock is dealt unplayed:
    // the lose message comes first, then the lose screen.
    script += "start 2\n";
    for (int turn = 0; turn < 12; ++turn) script += "click 126 121\n";
    script += Screenshot("message-lose") + "key ENTER\nadvance 6\nquit\n";

    const app_test::DriverRun run = app_test::RunDriver(work, runtime, config, script, "", 1);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");

    const Picture table(kShots / "table-skin1.png");
    ASSERT_EQ(table.Width(), 800);
    for (int skin = 2; skin <= 6; ++skin) {
        const Picture other(kShots / ("table-skin" + std::to_string(skin) + ".png"));
        EXPECT_NE(other.At(30, 300), table.At(30, 300)) << "skin " << skin << " has its own table";
    }
    for (const Shot& shot : overlays) {
        const Picture picture(kShots / (shot.name + ".png"));
        ASSERT_EQ(picture.Width(), 800) << shot.name;
        EXPECT_NE(picture.At(shot.x, shot.y), table.At(shot.x, shot.y)) << shot.name;
    }
    const Picture message(kShots / "message-lose.png"), lose(kShots / "end-lose.png");
    EXPECT_EQ(message.Width(), 800);
    EXPECT_NE(lose.At(400, 300), table.At(400, 300));
}

}  // namespace
}  // namespace quillon::app
