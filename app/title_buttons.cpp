/*
 * Builds the title screen's two picture buttons on a full-screen panel. Both are cut from one
 * off-screen picture, which is loaded at construction and freed at destruction. Show and Hide open
 * and close the panel, and ProcessInput turns the toolkit's command event into Players or Exit.
 */
#include "app/title_buttons.h"

namespace quillon::app {

namespace {
constexpr int kPictureWidth = 256;
constexpr int kPictureHeight = 111;
constexpr int kButtonsY = 20;
constexpr int kPlayersX = 18;
constexpr int kExitX = 698;
// Normal, hover, disabled and pressed looks: the exit button's row of the
// picture, then the players button's row.
constexpr UiImagePositions kExitLooks{0, 0, 84, 0, 168, 0, 168, 0};
// The players row lies 54 pixels down, one button height below the exit row.
constexpr UiImagePositions kPlayersLooks{0, 54, 84, 54, 168, 54, 168, 54};

int LoadPicture(const std::filesystem::path& file) {
    const int picture = GfxAllocBuffer(kPictureWidth, kPictureHeight);
    const int previous = GfxActiveBuffer();
    // The file is loaded into the picture's own buffer, and the previous active buffer is put back
    // afterwards.
    GfxSetActiveBuffer(picture);
    GfxLoadBmp(file.string(), 0);
    GfxSetActiveBuffer(previous);
    return picture;
}
}  // namespace

// picture_ is declared before the buttons, so it is loaded before they are given it.
TitleButtons::TitleButtons(const std::filesystem::path& pictureFile)
    : picture_(LoadPicture(pictureFile)),
      panel_(nullptr, 0, 0, 800, 600),
      players_(&panel_, kPlayersX, kButtonsY, kTitleButtonWidth, kTitleButtonHeight, picture_, kPlayersLooks),
      exit_(&panel_, kExitX, kButtonsY, kTitleButtonWidth, kTitleButtonHeight, picture_, kExitLooks) {}

TitleButtons::~TitleButtons() {
    // The panel is closed before the picture its buttons use is freed.
    if (panel_.IsShown()) panel_.Close();
    GfxFreeBuffer(picture_);
}

void TitleButtons::Show() {
    if (!panel_.IsShown()) panel_.Open();
    players_.Draw();
    exit_.Draw();
}

void TitleButtons::Hide() {
    if (panel_.IsShown()) panel_.Close();
}

TitleButtons::Command TitleButtons::ProcessInput() {
    // While the panel is hidden, as during a game, input is left alone.
    if (!panel_.IsShown()) return Command::None;
    TranslateInput();
    panel_.ProcessInput();
    // Event kinds other than a command give None.
    if (uiEvent.kind != kUiCommand) return Command::None;
    if (uiEvent.sourceId == players_.GetId()) return Command::Players;
    if (uiEvent.sourceId == exit_.GetId()) return Command::Exit;
    return Command::None;
}

}  // namespace quillon::app
