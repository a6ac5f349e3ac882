// The menu commands the program carries out itself rather than the game: the
// card-face, card-back and skin pickers, the music dialog, the sound and
// automatic-end switches, the help viewer and the About screen. Each dialog runs with the
// game clock paused (unless the player had paused it already, in which case
// it stays paused); a choice that is accepted is stored in the player's
// preferences, saved, and put in force on the table at once.
#pragma once

#include <filesystem>

#include "app/app_services.h"
#include "app/game_menu.h"
#include "engine/card_images.h"
#include "engine/solitaire_game.h"
#include "platform/message_queue.h"
#include "platform/store.h"
#include "ui/screen.h"
#include "ui/ui_element.h"

namespace quillon::app {

// Puts the player's card face and card back in force on `cards`.
void ApplyCardLooks(const Preferences& prefs, CardImages& cards);
// Loads the player's skin, and the empty-place pictures that belong to it.
void ApplySkin(const Preferences& prefs, ui::Screen& screen, CardImages* cards);

class ProgramCommands {
public:
    // `cards` is nullptr when the table is not drawn with card images (a
    // test canvas): the card and skin pickers then do nothing. `store` may be
    // nullptr: choices then last for this run only.
    ProgramCommands(AppServices& services, platform::Store* store, ui::Screen& screen, CardImages* cards,
                    platform::MessageQueue& queue, std::filesystem::path dataFolder);

    static bool IsProgramCommand(int command);
    // Carries out `command` for `game`, whose menu bar is `menu`. False when
    // it is not one of the program's commands.
    bool Run(int command, SolitaireGame& game, GameMenuBar& menu);

private:
    // Runs `dialog` modally with the clock paused around it.
    int RunPaused(SolitaireGame& game, UiDialog& dialog);
    template <class Body>
    auto WithClockPaused(SolitaireGame& game, Body body);
    void ChooseMusic(SolitaireGame& game, GameMenuBar& menu);
    void ChooseCardFace(SolitaireGame& game);
    void ChooseCardBack(SolitaireGame& game);
    void ChooseSkin(SolitaireGame& game);
    void Toggle(int& preference, GameMenuBar& menu);
    void Save();
    StringLookup Strings() const;

    AppServices& services_;
    platform::Store* store_;
    ui::Screen& screen_;
    CardImages* cards_;
    platform::MessageQueue& queue_;
    std::filesystem::path dataFolder_;
};

}  // namespace quillon::app
