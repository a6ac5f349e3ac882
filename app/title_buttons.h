// The two picture buttons of the title screen, on a full-screen panel: the
// players button at the top left (it opens the player dialog) and the exit
// button at the top right (it ends the program). Both are cut from the
// title-button picture, with a normal, a hover and a pressed look.
#pragma once

#include <filesystem>

#include "ui/controls.h"

namespace quillon::app {

inline constexpr int kTitleButtonWidth = 84;
inline constexpr int kTitleButtonHeight = 54;

class TitleButtons {
public:
    enum class Command { None, Players, Exit };

    // A missing picture leaves the buttons blank; they still work.
    explicit TitleButtons(const std::filesystem::path& pictureFile);
    ~TitleButtons();
    TitleButtons(const TitleButtons&) = delete;
    TitleButtons& operator=(const TitleButtons&) = delete;

    // Opens the panel and draws both buttons over the title picture, which
    // must already be on the page.
    void Show();
    // Closes the panel while a game is played.
    void Hide();
    bool Shown() const { return panel_.IsShown(); }
    // The title screen's pass over the input already stored in the toolkit's
    // event: the buttons track the pointer and keys, and a finished press
    // gives its command.
    Command ProcessInput();

    UiImageButton& PlayersButton() { return players_; }
    UiImageButton& ExitButton() { return exit_; }

private:
    int picture_;
    UiPanel panel_;
    UiImageButton players_;
    UiImageButton exit_;
};

}  // namespace quillon::app
