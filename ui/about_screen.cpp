/*
 * Shows the About dialog. The constructor reads the title, the version line, the OK caption and
 * four credit labels from the numbered strings. DrawContent prints fixed text at fixed offsets
 * from the dialog's corner. HandleInput ends the dialog with kClosed when OK is chosen or Escape
 * is pressed.
 */
#include "ui/about_screen.h"

namespace quillon {

namespace {

constexpr int kWidth = 510;
constexpr int kHeight = 400;
constexpr int kLabelX = 20;
constexpr int kVersionX = 240;
constexpr int kNameX = 225;
constexpr int kFirstLabelString = 13;

struct CreditRow {
    int y;
    int label;  // index into the labels, -1 for a name under the one above
    const char* name;
};

constexpr CreditRow kCredits[] = {
    {100, 0, "The Quillon Solitaire developers"},
    {120, -1, "C++20, SDL2, SQLite, libjpeg, libpng"},
    {140, -1, "Cairo, FreeType and fontconfig"},
    {170, 1, "The Quillon Solitaire developers"},
    {200, 2, "Our own tunes, set with abcmidi"},
    {230, 3, "Synthesised; played by FluidSynth"},
};

constexpr struct {
    int y;
    const char* text;
} kClosingLines[] = {
    {260, "Fonts: DejaVu, derived from Bitstream Vera, under their free licence."},
    {280, "Soundfont: TimGM6mb, under the GNU GPL version 2."},
    {300, "Thank you for playing!"},
};

}  // namespace

// The OK button is centred: (510 - 100) / 2 puts its left edge at 205, and it sits 50 pixels above
// the bottom edge, at 350.
AboutDialog::AboutDialog(const StringLookup& strings)
    : UiDialog(nullptr, 145, 90, kWidth, kHeight, strings(kTitleString)),
      version_(strings(12)),
      ok_(this, (kWidth - 100) / 2, kHeight - 50, 100, 30, strings(1)) {
    // labels_ holds strings 13 to 16, and a credit row's label index picks one of them.
    for (int i = 0; i < 4; ++i) labels_[i] = strings(kFirstLabelString + i);
}

void AboutDialog::DrawContent() {
    const std::uint32_t colour = UiDialogTextColour();
    GfxSetActiveBuffer(UiDrawingBuffer());
    // The clip keeps text inside the border on both sides, over the full height.
    GfxSetClip(x_ + kBorder, x_ + width_ - 1 - kBorder, y_, y_ + height_ - 1);
    UiPrint("Quillon Solitaire Deluxe", x_ + 255, y_ + 50, 0, 0, colour, UiBoldFont());
    UiPrint(version_, x_ + kVersionX, y_ + 70, -1, 0, colour);
    for (const CreditRow& row : kCredits) {
        if (row.label >= 0) UiPrint(labels_[row.label], x_ + kLabelX, y_ + row.y, -1, 0, colour);
        UiPrint(row.name, x_ + kNameX, y_ + row.y, -1, 0, colour);
    }
    for (const auto& line : kClosingLines) UiPrint(line.text, x_ + kLabelX, y_ + line.y, -1, 0, colour);
    UiRestoreFullClip();
}

void AboutDialog::HandleInput() {
    TranslateInput();
    // Escape is read before ProcessInput because the controls can rewrite uiEvent, as the OK
    // button's Raise does.
    const bool escape =
        uiEvent.kind == kUiNone && uiEvent.keyClass == kKeyPress && uiEvent.character == platform::VK_ESCAPE;
    ProcessInput();
    if ((uiEvent.kind == kUiCommand && uiEvent.sourceId == ok_.GetId()) || escape) SetResult(kClosed);
}

}  // namespace quillon
