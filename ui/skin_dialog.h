// The table and skin dialog: the six backdrops as 200 x 150 previews in two
// rows of three under a line of explanation, the chosen one framed. Accepting
// returns kAccepted with Choice() the skin number (0..5) to store and load.
#pragma once

#include <array>
#include <filesystem>

#include "ui/choice_dialog.h"
#include "ui/skin.h"

namespace quillon {

class SkinDialog : public PictureChoiceDialog {
public:
    static constexpr int kTitleString = 21;
    static constexpr int kLabelString = 22;
    static constexpr int kPreviewWidth = 200;
    static constexpr int kPreviewHeight = 150;

    // Reads every backdrop of `dataFolder` once to make its preview; a
    // backdrop that cannot be read shows as a black preview.
    SkinDialog(const std::filesystem::path& dataFolder, const StringLookup& strings, int chosenSkin,
               std::uint32_t frameColour);
    UiRect PictureRect(int index) const override;
    void DrawContent() override;
    // Whether backdrop `index` could be read.
    bool HasPreview(int index) const { return !previews_[static_cast<std::size_t>(index)].Empty(); }

protected:
    void DrawPicture(int index, const UiRect& where) override;

private:
    void MakePreviews(const std::filesystem::path& dataFolder);
    std::string label_;
    std::array<GfxMemoryImage, Skin::kSkinCount> previews_;
};

}  // namespace quillon
