// The test driver run as its own process: the title screen from a script,
// and start-up with missing or damaged files.
#include <gtest/gtest.h>

#include "app_test_support.h"

namespace quillon::app {
namespace {

using app_test::DriverRun;
using app_test::ReadText;

class DriverTest : public ::testing::Test {
protected:
    DriverRun Driver(const std::string& script, const std::string& environment = "") {
        return app_test::RunDriver(folder, runtime, config, script, environment);
    }

    app_test::TempFolder folder, runtime, config;
};

// Width and height from a PNG's header.
std::pair<int, int> PngSize(const std::filesystem::path& file) {
    const std::string bytes = ReadText(file);
    if (bytes.size() < 24 || bytes.substr(1, 3) != "PNG") return {0, 0};
    const auto be32 = [&](std::size_t at) {
        int v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return {be32(16), be32(20)};
}

TEST_F(DriverTest, PrintsTheTitleAndWritesItsScreenshot) {
    const DriverRun run = Driver("player Ann\nscreenshot title.png\ndump\nquit\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "title\n");
    EXPECT_EQ(PngSize(folder.Path() / "title.png"), (std::pair{800, 600}));
}

TEST_F(DriverTest, StartOfAGameNotBuiltYetStaysOnTheTitle) {
    const DriverRun run = Driver("start 1\ndump\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "title\n");
}

TEST_F(DriverTest, MissingStringsFileIsNamedAndTheProgramEndsWithZero) {
    app_test::TempFolder data;
    data.Write("artwork/readme.txt", "no strings here");
    const DriverRun run = Driver("dump\n", "QUILLON_DATA='" + data.Path().string() + "'");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("Unable to find localization file"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("solstrings.txt"), std::string::npos) << run.err;
}

TEST_F(DriverTest, RunsWithoutArtwork) {
    app_test::TempFolder data;
    data.Write("solstrings.txt", ReadText(app_test::DataDir() / "solstrings.txt"));
    const DriverRun run = Driver("move 40 110\nscreenshot blank.png\ndump\n", "QUILLON_DATA='" + data.Path().string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "title\n");
    EXPECT_EQ(PngSize(folder.Path() / "blank.png"), (std::pair{800, 600}));
}

TEST_F(DriverTest, DamagedStoreIsSetAsideAndAFreshOneUsed) {
    const auto store = config.Write("quillon-solitaire/registry.sqlite", std::string(4096, '\x5A'));
    const DriverRun run = Driver("dump\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "title\n");
    int files = 0;
    bool damagedKept = false;
    for (const auto& entry : std::filesystem::directory_iterator(store.parent_path())) {
        ++files;
        if (entry.path() != store && ReadText(entry.path()) == std::string(4096, '\x5A')) damagedKept = true;
    }
    EXPECT_TRUE(damagedKept) << "the damaged file is kept under another name";
    EXPECT_GE(files, 2);
    EXPECT_EQ(ReadText(store).substr(0, 15), "SQLite format 3") << "a fresh database in its place";
}

}  // namespace
}  // namespace quillon::app
