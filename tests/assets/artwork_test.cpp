// Checks the pictures the artwork generator writes into the data folder: the
// pixel size of every file, 8-bit palettised RLE8 BMPs that the graphics layer
// reads exactly as written, baseline JPEGs, exact key colour where the program
// copies with transparency (and none on what must be seen), and that the
// generator gives the same bytes on every run.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "gfx/asset_formats.h"
#include "gfx/gfx.h"
#include "image_reader.h"

namespace quillon::test {
namespace {

namespace fs = std::filesystem;

// The path is relative to the data folder, and width and height are in pixels.
struct ExpectedFile {
    std::string path;
    int width;
    int height;
};

std::vector<ExpectedFile> ExpectedFiles() {
    std::vector<ExpectedFile> files;
    for (const char* deck : {"deck1", "deck1_lg", "deck2", "deck2_lg"}) {
        // A deck sheet holds 13 × 4 cards on a 54 × 84 grid: 13 × 54 = 702 and 4 × 84 = 336.
        files.push_back({std::string("artwork/") + deck + ".bmp", 702, 336});
        files.push_back({std::string("artwork/") + deck + "_dark.bmp", 702, 336});
    }
    files.push_back({"artwork/jokers.bmp", 217, 85});
    // 21 card backs 54 apart, plus one leading column: 21 × 54 + 1 = 1135.
    files.push_back({"artwork/backs.bmp", 1135, 85});
    for (int n = 1; n <= 6; ++n) {
        const std::string s = std::to_string(n);
        files.push_back({"artwork/placeholder" + s + ".bmp", 161, 85});
        files.push_back({"artwork/backdrop" + s + ".jpg", 800, 600});
        files.push_back({"artwork/menu" + s + ".bmp", 752, 129});
        // The dialog sheet has an 800 × 600 frame picture, with the title plate and button faces
        // in the 135 rows below it.
        files.push_back({"artwork/dialog" + s + ".bmp", 800, 735});
    }
    for (const char* banner : {"ingame_title1_3_6", "ingame_title2", "ingame_title4", "ingame_title5"}) {
        // A banner sheet is two columns 450 wide, each holding 30 banners on 30-pixel rows.
        files.push_back({std::string("artwork/") + banner + ".bmp", 900, 900});
    }
    files.push_back({"artwork/menus.jpg", 1216, 482});
    files.push_back({"artwork/checks.bmp", 15, 52});
    files.push_back({"artwork/title.jpg", 800, 600});
    files.push_back({"artwork/hilight_title.bmp", 701, 477});
    files.push_back({"artwork/titlebtn.bmp", 256, 111});
    files.push_back({"artwork/updown.bmp", 85, 33});
    files.push_back({"artwork/winscreen.jpg", 800, 600});
    files.push_back({"artwork/losescreen.jpg", 800, 600});
    return files;
}

// Only the .jpg suffix marks a JPEG; every other file is read as a BMP.
bool IsJpeg(const std::string& path) { return path.ends_with(".jpg"); }

std::string DataPath(const std::string& relative) { return std::string(QUILLON_TEST_DATA_DIR) + "/" + relative; }

bool IsKey(const std::uint8_t* p) {
    const auto key = formats::kKeyColour;
    // The match is exact on all three channels of one RGB pixel.
    return p[0] == key.r && p[1] == key.g && p[2] == key.b;
}

// What a 5-6-5 display makes of the colour equals what it makes of the key.
bool QuantisesToKey(const std::uint8_t* p) { return (p[0] >> 3) == 31 && (p[1] >> 2) == 0 && (p[2] >> 3) == 31; }

TEST(ArtworkFiles, EveryPictureHasItsSizeAndFormat) {
    for (const ExpectedFile& file : ExpectedFiles()) {
        SCOPED_TRACE(file.path);
        std::string error;
        if (IsJpeg(file.path)) {
            const auto frame = ReadJpegFrame(DataPath(file.path), error);
            ASSERT_TRUE(frame.has_value()) << error;
            // 0xC0 is the SOF0 marker, the baseline DCT frame.
            EXPECT_EQ(frame->marker, 0xC0) << "not a baseline JPEG";
            EXPECT_EQ(frame->components, 3);
            EXPECT_EQ(frame->width, file.width);
            EXPECT_EQ(frame->height, file.height);
        } else {
            const auto image = ReadBmp(DataPath(file.path), error);
            ASSERT_TRUE(image.has_value()) << error;
            EXPECT_EQ(image->bitsPerPixel, 8) << "every BMP is palettised to keep the data folder small";
            EXPECT_TRUE(image->runLength) << "every BMP is RLE8 coded to keep the data folder small";
            EXPECT_EQ(image->width, file.width);
            EXPECT_EQ(image->height, file.height);
        }
    }
}

// Each BMP is decoded both by the test's reader and by GfxLoadBmp into a buffer of the same size.
// Every pixel is compared through GfxRgb, and the first mismatch ends the test.
TEST(ArtworkFiles, GraphicsLayerLoadsEveryBmpPixelForPixel) {
    GfxFreshContext context;
    for (const ExpectedFile& file : ExpectedFiles()) {
        if (IsJpeg(file.path)) continue;
        SCOPED_TRACE(file.path);
        std::string error;
        const auto image = ReadBmp(DataPath(file.path), error);
        ASSERT_TRUE(image.has_value()) << error;
        const int buffer = GfxAllocBuffer(image->width, image->height);
        GfxSetActiveBuffer(buffer);
        ASSERT_TRUE(GfxLoadBmp(DataPath(file.path), 0));
        for (int y = 0; y < image->height; ++y) {
            for (int x = 0; x < image->width; ++x) {
                const std::uint8_t* p = image->At(x, y);
                ASSERT_EQ(GfxGetPixel(x, y), GfxRgb(p[0], p[1], p[2])) << "pixel (" << x << ", " << y << ")";
            }
        }
        GfxFreeBuffer(buffer);
    }
}

TEST(ArtworkFiles, NoVisibleColourTurnsTransparentAtSixteenBits) {
    for (const ExpectedFile& file : ExpectedFiles()) {
        if (IsJpeg(file.path)) continue;
        SCOPED_TRACE(file.path);
        std::string error;
        const auto image = ReadBmp(DataPath(file.path), error);
        ASSERT_TRUE(image.has_value()) << error;
        int nearKey = 0;
        for (int y = 0; y < image->height; ++y) {
            for (int x = 0; x < image->width; ++x) {
                const std::uint8_t* p = image->At(x, y);
                // Pixels that are exactly the key are meant to be see-through. Only other colours
                // that a 16-bit display would turn into the key are counted.
                if (!IsKey(p) && QuantisesToKey(p)) ++nearKey;
            }
        }
        EXPECT_EQ(nearKey, 0);
    }
}

// ---------------------------------------------------------------------------
// Transparent and visible regions.

enum class Expect { AllKey, NoKey, SomeVisible };

struct Region {
    std::string path;
    int x, y, w, h;
    Expect expect;
    std::string what;
};

// A card is 52 × 82, so its corner pixels are at offsets 0 and 51 across and 0 and 81 down. The
// two overlapping strips, 42 wide at full height and 52 wide by 72 high, cover everything except 5
// × 5 corner squares.
void AddCard(std::vector<Region>& out, const std::string& path, int x0, int y0, const std::string& what) {
    // Rounded corners are see-through; the card body is solid.
    out.push_back({path, x0, y0, 1, 1, Expect::AllKey, what + " top-left corner"});
    out.push_back({path, x0 + 51, y0, 1, 1, Expect::AllKey, what + " top-right corner"});
    out.push_back({path, x0, y0 + 81, 1, 1, Expect::AllKey, what + " bottom-left corner"});
    out.push_back({path, x0 + 51, y0 + 81, 1, 1, Expect::AllKey, what + " bottom-right corner"});
    out.push_back({path, x0 + 5, y0, 42, 82, Expect::NoKey, what + " body"});
    out.push_back({path, x0, y0 + 5, 52, 72, Expect::NoKey, what + " body"});
}

void AddFaceSheet(std::vector<Region>& out, const std::string& path) {
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 13; ++column) {
            const int x0 = column * 54 + 1, y0 = row * 84;
            const std::string what = "card at (" + std::to_string(x0) + ", " + std::to_string(y0) + ")";
            AddCard(out, path, x0, y0, what);
            // The min clips the last column: x0 = 12 × 54 + 1 = 649, its gap starts at 701, and
            // 702 - 701 leaves a single column.
            out.push_back({path, x0 + 52, y0, std::min(2, 702 - x0 - 52), 84, Expect::AllKey, what + " gap right"});
            out.push_back({path, x0, y0 + 82, 52, 2, Expect::AllKey, what + " gap below"});
        }
    }
}

std::vector<Region> Regions() {
    std::vector<Region> out;
    for (const char* deck : {"deck1", "deck1_lg", "deck2", "deck2_lg"}) {
        AddFaceSheet(out, std::string("artwork/") + deck + ".bmp");
        AddFaceSheet(out, std::string("artwork/") + deck + "_dark.bmp");
    }
    for (int x0 : {1, 55, 109, 163}) AddCard(out, "artwork/jokers.bmp", x0, 1, "joker at x " + std::to_string(x0));
    // On the jokers sheet the cards start one row down, and the row above them is entirely the
    // key.
    out.push_back({"artwork/jokers.bmp", 0, 0, 217, 1, Expect::AllKey, "row above the jokers"});
    for (int b = 0; b < 21; ++b) AddCard(out, "artwork/backs.bmp", b * 54 + 1, 0, "back " + std::to_string(b));
    // The backs fill rows 0 to 81, and the last three rows are entirely the key.
    out.push_back({"artwork/backs.bmp", 0, 82, 1135, 3, Expect::AllKey, "rows below the backs"});

    for (int n = 1; n <= 6; ++n) {
        const std::string s = std::to_string(n);
        const std::string placeholder = "artwork/placeholder" + s + ".bmp";
        for (int x0 : {0, 54, 107}) {
            out.push_back({placeholder, x0 + 1, 20, 1, 40, Expect::NoKey, "outline of the picture at " + std::to_string(x0)});
            out.push_back({placeholder, x0 + 26, 1, 1, 1, Expect::NoKey, "top outline at " + std::to_string(x0)});
        }
        out.push_back({placeholder, 8, 8, 36, 66, Expect::AllKey, "inside of the empty pile"});
        out.push_back({placeholder, 54 + 6, 6, 8, 20, Expect::AllKey, "inside of the finished stock"});
        out.push_back({placeholder, 54 + 26, 41, 1, 1, Expect::NoKey, "cross of the finished stock"});
        out.push_back({placeholder, 107 + 14, 41, 1, 1, Expect::NoKey, "arrow of the redealable stock"});

        const std::string menu = "artwork/menu" + s + ".bmp";
        for (int row : {0, 24, 48, 72}) {
            out.push_back({menu, 0, row, 96, 23, Expect::NoKey, "menu title at row " + std::to_string(row)});
            out.push_back({menu, 97, row, 96, 23, Expect::NoKey, "highlighted title at row " + std::to_string(row)});
        }
        out.push_back({menu, 0, 100, 540, 29, Expect::NoKey, "menu bar under the titles"});
        // The part of the menu bar from x 566 to 751 must be see-through.
        out.push_back({menu, 566, 100, 186, 29, Expect::AllKey, "menu bar over the score panel"});

        const std::string dialog = "artwork/dialog" + s + ".bmp";
        out.push_back({dialog, 0, 0, 800, 600, Expect::NoKey, "frame picture"});
        out.push_back({dialog, 0, 628, 412, 107, Expect::NoKey, "button faces"});
        out.push_back({dialog, 288, 600, 1, 1, Expect::AllKey, "title plate corner"});
        out.push_back({dialog, 600, 623, 1, 1, Expect::AllKey, "title plate corner"});
        out.push_back({dialog, 300, 604, 290, 16, Expect::NoKey, "title plate body"});
    }

    const int bannerWidths[60] = {279, 244, 222, 355, 269, 404, 290, 360, 274, 309, 262, 293, 300, 246, 422,
                                  433, 236, 259, 266, 363, 336, 289, 325, 204, 202, 351, 231, 352, 356, 306,
                                  265, 247, 219, 226, 309, 317, 240, 306, 282, 365, 339, 349, 279, 289, 283,
                                  339, 336, 263, 406, 367, 285, 285, 232, 298, 303, 416, 242, 385, 295, 374};
    for (const char* banner : {"ingame_title1_3_6", "ingame_title2", "ingame_title4", "ingame_title5"}) {
        const std::string path = std::string("artwork/") + banner + ".bmp";
        for (int id = 1; id <= 60; ++id) {
            const int w = bannerWidths[id - 1];
            // Games 1 to 30 fill the left column and 31 to 60 the right one at x 450. Game 31 sits
            // at (450, 0) and game 6 at (0, 150).
            const int x = id <= 30 ? 0 : 450;
            const int y = 30 * ((id - 1) % 30);
            const std::string what = "banner of game " + std::to_string(id);
            // The text band starts 12 pixels in from each side and 8 down, and is 14 high.
            // Everything from x + w to the column's edge must be the key. Game 6, 404 wide, leaves
            // 46 key columns.
            out.push_back({path, x + 12, y + 8, w - 24, 14, Expect::NoKey, what});
            out.push_back({path, x, y, 1, 1, Expect::AllKey, what + ", rounded corner"});
            out.push_back({path, x + w, y, x + 450 - (x + w), 30, Expect::AllKey, what + ", right of it"});
        }
    }

    for (int i = 0; i < 4; ++i) {
        // The check sheet stacks four marks, each 13 rows high; 4 × 13 = 52.
        out.push_back({"artwork/checks.bmp", 0, 13 * i, 1, 1, Expect::AllKey, "around check mark " + std::to_string(i)});
        out.push_back({"artwork/checks.bmp", 0, 13 * i, 15, 13, Expect::SomeVisible, "check mark " + std::to_string(i)});
    }
    for (int k = 0; k < 60; ++k) {
        // The columns hold 17, 13, 13 and 17 entries, and columns 1 and 2 start 112 rows lower. On
        // the sheet, columns are 175 apart and rows 28 apart. Entry 30 is the first of column 2,
        // at (350, 112).
        const int column = k < 17 ? 0 : k < 30 ? 1 : k < 43 ? 2 : 3;
        const int first = column == 0 ? 0 : column == 1 ? 17 : column == 2 ? 30 : 43;
        const int y0 = (column == 0 || column == 3 ? 0 : 112) + 28 * (k - first);
        out.push_back({"artwork/hilight_title.bmp", 175 * column, y0, 174, 27, Expect::NoKey,
                       "highlight of entry " + std::to_string(k)});
    }
    for (int row : {0, 54}) {
        for (int x : {0, 84, 168}) {
            const std::string what = "title button at (" + std::to_string(x) + ", " + std::to_string(row) + ")";
            // Title buttons lie 84 apart across and 54 apart down.
            out.push_back({"artwork/titlebtn.bmp", x + 2, row + 2, 1, 1, Expect::AllKey, what + ", rounded corner"});
            out.push_back({"artwork/titlebtn.bmp", x + 20, row + 20, 40, 10, Expect::SomeVisible, what});
            out.push_back({"artwork/titlebtn.bmp", x + 4, row + 12, 2, 30, Expect::NoKey, what + ", left border"});
        }
    }
    out.push_back({"artwork/updown.bmp", 0, 0, 48, 33, Expect::AllKey, "unused columns"});
    out.push_back({"artwork/updown.bmp", 48, 0, 17, 21, Expect::NoKey, "closed drop button"});
    out.push_back({"artwork/updown.bmp", 67, 0, 17, 21, Expect::NoKey, "dropped drop button"});
    out.push_back({"artwork/updown.bmp", 48, 21, 37, 12, Expect::AllKey, "below the buttons"});
    return out;
}

TEST(ArtworkFiles, TransparentRegionsHoldExactlyTheKeyColour) {
    std::map<std::string, RgbImage> images;
    for (const Region& r : Regions()) {
        SCOPED_TRACE(r.path + ": " + r.what);
        // Each BMP is decoded once and cached by path. The asserts below keep every region inside
        // its image before any pixel is read.
        if (!images.contains(r.path)) {
            std::string error;
            auto image = ReadBmp(DataPath(r.path), error);
            ASSERT_TRUE(image.has_value()) << error;
            images.emplace(r.path, std::move(*image));
        }
        const RgbImage& image = images.at(r.path);
        ASSERT_GT(r.w, 0);
        ASSERT_GT(r.h, 0);
        ASSERT_LE(r.x + r.w, image.width);
        ASSERT_LE(r.y + r.h, image.height);
        int keys = 0;
        for (int y = r.y; y < r.y + r.h; ++y) {
            for (int x = r.x; x < r.x + r.w; ++x) keys += IsKey(image.At(x, y)) ? 1 : 0;
        }
        const int area = r.w * r.h;
        switch (r.expect) {
            case Expect::AllKey: EXPECT_EQ(keys, area); break;
            case Expect::NoKey: EXPECT_EQ(keys, 0); break;
            case Expect::SomeVisible: EXPECT_LT(keys, area); break;
        }
    }
}

// ---------------------------------------------------------------------------
// Card pictures: every card its own, the dark look darker with the same shape.

RgbImage LoadBmp(const std::string& relative) {
    std::string error;
    auto image = ReadBmp(DataPath(relative), error);
    EXPECT_TRUE(image.has_value()) << relative << ": " << error;
    // On failure the image is empty and the error is recorded without stopping the test, so the
    // caller's width assert is what ends it.
    return image.value_or(RgbImage{});
}

std::vector<std::uint8_t> Block(const RgbImage& image, int x0, int y0) {
    std::vector<std::uint8_t> block;
    // The card's 52 × 82 pixels are copied row by row as raw RGB bytes, 3 per pixel, so that equal
    // pictures give equal vectors in a set.
    for (int y = y0; y < y0 + 82; ++y) block.insert(block.end(), image.At(x0, y), image.At(x0, y) + 52 * 3);
    return block;
}

struct Shade {
    double meanLuminance = 0;
    std::vector<bool> keyMask;
};

Shade ShadeOf(const RgbImage& image) {
    Shade shade;
    double sum = 0;
    int visible = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.At(x, y);
            const bool key = IsKey(p);
            shade.keyMask.push_back(key);
            if (key) continue;
            // Luminance is weighted 0.3, 0.59 and 0.11 and averaged over non-key pixels only. The
            // key mask records every pixel in row order.
            sum += 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
            ++visible;
        }
    }
    // An image made only of the key averages to 0 instead of dividing by zero.
    shade.meanLuminance = visible > 0 ? sum / visible : 0;
    return shade;
}

TEST(CardPictures, EveryFaceAndBackIsItsOwnAndDarkSheetsKeepTheShape) {
    for (const char* deck : {"deck1", "deck1_lg", "deck2", "deck2_lg"}) {
        SCOPED_TRACE(deck);
        const RgbImage normal = LoadBmp(std::string("artwork/") + deck + ".bmp");
        const RgbImage dark = LoadBmp(std::string("artwork/") + deck + "_dark.bmp");
        ASSERT_EQ(normal.width, 702);
        ASSERT_EQ(dark.width, 702);
        std::set<std::vector<std::uint8_t>> faces;
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 13; ++column) faces.insert(Block(normal, column * 54 + 1, row * 84));
        }
        EXPECT_EQ(faces.size(), 52u);
        const Shade a = ShadeOf(normal), b = ShadeOf(dark);
        EXPECT_TRUE(a.keyMask == b.keyMask) << "the dark sheet's see-through pixels differ";
        // Matching masks mean the same see-through shape. The dark sheet's mean must also be below
        // 75 % of the normal one's.
        EXPECT_LT(b.meanLuminance, 0.75 * a.meanLuminance);
    }

    const RgbImage backs = LoadBmp("artwork/backs.bmp");
    ASSERT_EQ(backs.width, 1135);
    std::set<std::vector<std::uint8_t>> distinct;
    for (int b = 0; b < 21; ++b) distinct.insert(Block(backs, b * 54 + 1, 0));
    EXPECT_EQ(distinct.size(), 21u);

    const RgbImage jokers = LoadBmp("artwork/jokers.bmp");
    ASSERT_EQ(jokers.width, 217);
    EXPECT_NE(Block(jokers, 1, 1), Block(jokers, 55, 1)) << "small and large jokers are the same";
    for (int x0 : {1, 55}) {
        // The small joker is at x 1 and the large one at 55. Each one's dark version is 108 pixels
        // further right.
        const auto normal = Block(jokers, x0, 1), dark = Block(jokers, x0 + 108, 1);
        for (std::size_t i = 0; i < normal.size(); i += 3) {
            ASSERT_EQ(IsKey(&normal[i]), IsKey(&dark[i])) << "joker at x " << x0 << ": shapes differ";
        }
        EXPECT_NE(normal, dark);
    }
}

// ---------------------------------------------------------------------------
// The generator itself.

int RunGenerator(const std::vector<std::string>& args) {
    std::string command = "'" + std::string(QUILLON_ARTGEN) + "'";
    // Every argument is put in single quotes, and stderr is discarded.
    for (const std::string& arg : args) command += " '" + arg + "'";
    command += " 2>/dev/null";
    const int status = std::system(command.c_str());
    // A run killed by a signal is reported as -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::set<std::string> FilesUnder(const fs::path& root) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), root).generic_string());
    }
    return files;
}

class GeneratorRuns : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the folder name keeps concurrent test runs apart. remove_all clears
        // anything left behind by an earlier run.
        root_ = fs::temp_directory_path() / ("quillon-artgen-test-" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

TEST_F(GeneratorRuns, TwoRunsWriteTheListedFilesWithIdenticalBytes) {
    const fs::path first = root_ / "first", second = root_ / "second";
    ASSERT_EQ(RunGenerator({first.string()}), 0);
    ASSERT_EQ(RunGenerator({second.string()}), 0);

    std::set<std::string> expected;
    for (const ExpectedFile& file : ExpectedFiles()) expected.insert(file.path);
    // The first run must write exactly the listed files, with nothing extra. Both runs must then
    // agree byte for byte.
    EXPECT_EQ(FilesUnder(first), expected);
    for (const std::string& file : expected) {
        SCOPED_TRACE(file);
        const auto a = ReadBytes((first / file).string());
        const auto b = ReadBytes((second / file).string());
        ASSERT_TRUE(a.has_value() && b.has_value());
        EXPECT_TRUE(*a == *b) << "the two runs differ";
    }
}

TEST_F(GeneratorRuns, FailureToWriteIsReportedInTheExitStatus) {
    const fs::path blocker = root_ / "a-file";
    { std::ofstream(blocker.string()) << "not a folder"; }
    // A plain file stands where a folder must be created, so writing fails with status 1. With no
    // argument, or with only --contact-sheet, the generator exits with 2.
    EXPECT_EQ(RunGenerator({(blocker / "data").string()}), 1);
    EXPECT_EQ(RunGenerator({}), 2);
    EXPECT_EQ(RunGenerator({"--contact-sheet"}), 2);
}

}  // namespace
}  // namespace quillon::test
