/*
 * Builds the skin-choice dialog on top of PictureChoiceDialog. The constructor centres it on an
 * 800 x 600 page and makes one small preview per backdrop. The base class asks PictureRect where
 * each picture goes and calls DrawPicture to paint it, after DrawContent has printed the
 * explanation line. Previews are kept in previews_, so redraws never read the backdrop files
 * again.
 */
#include "ui/skin_dialog.h"

#include "platform/folders.h"

namespace quillon {

namespace {
constexpr int kColumns = 3;
constexpr int kGap = 20;
constexpr int kLabelY = 50;
constexpr int kFirstRowY = 75;
// Three 200-wide previews with four 20-pixel gaps give 3*200 + 4*20 = 680, so the dialog's left
// edge is at (800 - 680) / 2 = 60.
constexpr int kWidth = kColumns * SkinDialog::kPreviewWidth + (kColumns + 1) * kGap;
// 75 + 2*150 + 20 + 70 = 465 rows, which puts the top at (600 - 465) / 2 = 67.
constexpr int kHeight = kFirstRowY + 2 * SkinDialog::kPreviewHeight + kGap + 70;
constexpr int kPageWidth = 800;
constexpr int kPageHeight = 600;
}  // namespace

SkinDialog::SkinDialog(const std::filesystem::path& dataFolder, const StringLookup& strings, int chosenSkin,
                       std::uint32_t frameColour)
    : PictureChoiceDialog((kPageWidth - kWidth) / 2, (kPageHeight - kHeight) / 2, kWidth, kHeight, strings,
                          kTitleString, Skin::kSkinCount, kColumns, chosenSkin, frameColour),
      label_(strings(kLabelString)) {
    MakePreviews(dataFolder);
}

// Each backdrop is decoded into a scratch page, read back whole and scaled
// down once, so the dialog redraws from the small copies only.
void SkinDialog::MakePreviews(const std::filesystem::path& dataFolder) {
    const int previousBuffer = GfxActiveBuffer();
    const int scratch = GfxAllocBuffer(kPageWidth, kPageHeight);
    GfxSetActiveBuffer(scratch);
    GfxMemoryImage full(kPageWidth, kPageHeight);
    for (int i = 0; i < Skin::kSkinCount; ++i) {
        const auto file = platform::DataFile(dataFolder, "artwork\\backdrop" + std::to_string(i + 1) + ".jpg");
        if (!GfxLoadJpeg(file.string(), 0)) continue;
        // Here and in DrawPicture, the current position is put at the picture's bottom-left corner
        // before a DIB call.
        GfxMove(0, kPageHeight - 1);
        GfxMemoryImage preview(kPreviewWidth, kPreviewHeight);
        if (GfxGetDib(full, kPageWidth, kPageHeight) &&
            GfxScaleImage(full, preview, kPageWidth, kPageHeight, kPreviewWidth, kPreviewHeight)) {
            // Only a preview that was both read back and scaled is stored. Any failure leaves it
            // empty, and DrawPicture shows an empty preview as black.
            previews_[static_cast<std::size_t>(i)] = std::move(preview);
        }
    }
    GfxFreeBuffer(scratch);
    GfxSetActiveBuffer(previousBuffer);
}

UiRect SkinDialog::PictureRect(int index) const {
    // Index 4, for example, is column 1, row 1: left = x_ + 20 + 220 and top = y_ + 75 + 170.
    const int left = x_ + kGap + (kPreviewWidth + kGap) * (index % kColumns);
    const int top = y_ + kFirstRowY + (kPreviewHeight + kGap) * (index / kColumns);
    return {left, left + kPreviewWidth - 1, top, top + kPreviewHeight - 1};
}

void SkinDialog::DrawContent() {
    UiPrint(label_, x_ + kGap, y_ + kLabelY, -1, 0, UiDialogTextColour());
    PictureChoiceDialog::DrawContent();
}

void SkinDialog::DrawPicture(int index, const UiRect& where) {
    GfxSetActiveBuffer(UiDrawingBuffer());
    const GfxMemoryImage& preview = previews_[static_cast<std::size_t>(index)];
    if (preview.Empty()) {
        GfxSetColour(GfxRgb(0, 0, 0));
        GfxFillRect(where.x1, where.x2, where.y1, where.y2);
        return;
    }
    GfxMove(where.x1, where.y2);
    GfxPutDib(preview, kPreviewWidth, kPreviewHeight);
}

}  // namespace quillon
