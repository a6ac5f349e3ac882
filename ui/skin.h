// One skin's pictures as the toolkit draws with them: the dialog frame and
// skin-button faces, the menu titles and bar, the drop-down menu strip with
// the check mark, the combo drop button, and the skin's text colours.
#pragma once

#include <cstdint>
#include <filesystem>

namespace quillon {

struct SkinColours {
    std::uint32_t buttonText = 0;
    std::uint32_t buttonHover = 0;
    std::uint32_t dialogText = 0;
    std::uint32_t menuText = 0;
    std::uint32_t menuHighlight = 0;
};

class Skin {
public:
    static constexpr int kSkinCount = 6;
    static constexpr int kMenuWidth = 199;
    static constexpr int kTitlePlateWidth = 313;

    Skin();
    ~Skin();
    Skin(const Skin&) = delete;
    Skin& operator=(const Skin&) = delete;

    // Loads skin `number` (0..5; other numbers read as 0) from the artwork
    // folder of `dataFolder`. A missing file leaves its picture as it was;
    // false when any file was missing.
    bool Load(const std::filesystem::path& dataFolder, int number);
    int Number() const { return number_; }
    const SkinColours& Colours() const { return colours_; }
    // The font of skin-button captions (the toolkit normal font).
    int ButtonFont() const;

    int DialogBuffer() const { return dialog_; }
    int MenuBuffer() const { return menu_; }
    int MenuStripBuffer() const { return menuStrip_; }
    int UpDownBuffer() const { return upDown_; }

    // The dialog picture cut to w x h at (x, y) of `target`, keeping its own
    // right and bottom edges.
    void DrawDialogFrame(int x, int y, int w, int h, int target) const;
    // The same for in-game panels.
    void DrawSkinFrame(int x, int y, int w, int h, int target) const;
    // The title plate with its left edge at x and bottom row at bottomY.
    void DrawTitlePlate(int x, int bottomY, int target) const;
    // A skin-button face (up to 206 x 106) at (x, y).
    void DrawButtonFace(int x, int y, int w, int h, bool pressed, int target) const;
    // The menu bar strip (752 x 29) at (x, y).
    void DrawMenuBar(int x, int y, int target) const;
    // Menu title `row` (the picture's rows 0, 24, 48, 72) at (x, y).
    void DrawMenuTitle(int row, bool highlighted, int x, int y, int target) const;
    // A drop-down menu body of `height` rows at (x, y), with its bottom edge.
    void DrawMenuBody(int x, int y, int height, int target) const;
    // The 15 x 13 check mark with its top-left corner at (x, y).
    void DrawCheckMark(int x, int y, int target) const;
    // The combo drop button, open or closed, at (x, y).
    void DrawDropButton(int x, int y, bool dropped, int target) const;

private:
    void SetColours(int number);
    int dialog_;
    int menu_;
    int menuStrip_;
    int upDown_;
    int number_ = 0;
    SkinColours colours_;
};

}  // namespace quillon
