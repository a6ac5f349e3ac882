// What the dialog tests share: the toolkit fixture with a loaded skin over a
// backdrop, the card pictures, the dialogs' texts, and pixel helpers.
#pragma once

#include <map>
#include <string>

#include "engine/card_images.h"
#include "platform/folders.h"
#include "ui/choice_dialog.h"
#include "ui/skin.h"
#include "ui_test_support.h"

namespace quillon::test {

// Looks the id up in a fixed table built once on the first call, and gives an empty string for any
// id not in it: 3, 9 or 100 all come back empty.
inline std::string DialogText(int id) {
    static const std::map<int, std::string> texts = {
        {1, "&OK"},
        {2, "&Cancel"},
        {5, "Name:"},
        {6, "&Don't ask again at start"},
        {7, "Who is playing?"},
        {8, "Player"},
        {10, "Please enter a name."},
        {11, "About"},
        {12, "Version 1.0  \xA9 2026 Quillon Software"},  // the program keeps Latin-1
        {13, "Programming:"},
        {14, "Artwork:"},
        {15, "Music:"},
        {16, "Sound:"},
        {19, "Choose a Card Back"},
        {20, "Choose Card Faces"},
        {21, "Table and Skin"},
        {22, "Choose a table and the look of menus and dialogs:"},
        {23, "&Close"},
        {48, "Score"},
        {50, "Rules and Hints"},
        {61, "High Scores"},
        {62, "Best scores for %s"},
        {63, "&Erase"},
        {64, "&Play Again"},
        {67, "No scores yet."},
    };
    const auto it = texts.find(id);
    return it == texts.end() ? std::string() : it->second;
}

class DialogTest : public UiTest {
protected:
    // The order matters: the skin has to load before UiSetSkin points the toolkit at it, and the
    // backdrop goes onto the page before any dialog draws over it. A failed skin load stops the
    // test here.
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(skin_.Load(QUILLON_TEST_DATA_DIR, 0));
        UiSetSkin(&skin_);
        ShowBackdrop(0);
        cards_.LoadCardImages();
        cards_.LoadFacePreview();
    }
    // Skins are numbered from zero but the backdrop files from one, so skin 0 loads
    // artwork\backdrop1.jpg. The ASSERT_TRUE below returns only from this function, not from the
    // test.
    void ShowBackdrop(int skin) {
        GfxSetActiveBuffer(page_);
        const auto file =
            platform::DataFile(QUILLON_TEST_DATA_DIR, "artwork\\backdrop" + std::to_string(skin + 1) + ".jpg");
        ASSERT_TRUE(GfxLoadJpeg(file.string(), 0));
    }
    // How many pixels of the page area have exactly this colour.
    int CountColour(const UiRect& r, std::uint32_t colour) const {
        // Both edges of the rectangle are included, so {0, 9, 0, 9} counts 100 pixels.
        GfxSetActiveBuffer(page_);
        int count = 0;
        for (int y = r.y1; y <= r.y2; ++y) {
            for (int x = r.x1; x <= r.x2; ++x) count += GfxGetPixel(x, y) == colour ? 1 : 0;
        }
        return count;
    }
    static Msg ClickAt(std::uint32_t message, int x, int y) { return Mouse(message, x, y); }
    static std::deque<Msg> ClickScript(int x, int y) {
        // Moves, presses and releases at the same point, so the control sees the pointer arrive
        // before a full click.
        return {Mouse(WM_MOUSEMOVE, x, y), Mouse(WM_LBUTTONDOWN, x, y), Mouse(WM_LBUTTONUP, x, y)};
    }
    static std::deque<Msg> ClickOn(const UiElement& e) {
        // Clicks the centre: a control at x 10 with width 50 is clicked at x 35.
        return ClickScript(e.GetX() + e.GetWidth() / 2, e.GetY() + e.GetHeight() / 2);
    }

    Skin skin_;
    // The callback ignores the rectangles it is handed.
    CardImages cards_{QUILLON_TEST_DATA_DIR, [](const Rect&) {}};
    // Dialogs get DialogText as their string lookup, so ids missing from the table come back as
    // empty text.
    StringLookup strings_ = DialogText;
};

}  // namespace quillon::test
