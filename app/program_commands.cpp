/*
 * Carries out the menu commands that belong to the program. Run filters commands with
 * IsProgramCommand and sends each one to a picker, a switch or a viewer. A picker runs its dialog
 * through RunPaused, which goes through WithClockPaused. An accepted choice is then written into
 * the shared services_.Prefs() record, put in force on the cards or screen, saved through Save,
 * and followed by a redraw. Save does nothing when there is no store.
 */
#include "app/program_commands.h"

#include "app/audio_commands.h"
#include "platform/folders.h"
#include "ui/about_screen.h"
#include "ui/card_dialogs.h"
#include "ui/help_viewer.h"
#include "ui/skin_dialog.h"

namespace quillon::app {

// Front and back are both set before LoadCardImages, so a single load reflects both choices.
void ApplyCardLooks(const Preferences& prefs, CardImages& cards) {
    cards.SetCardFront(prefs.cardFront);
    cards.SetBackChoice(prefs.cardBack);
    cards.LoadCardImages();
}

void ApplySkin(const Preferences& prefs, ui::Screen& screen, CardImages* cards) {
    // Decoding a skin's pictures is the dearest step of a start: never twice.
    if (!screen.HasSkin(prefs.background)) screen.LoadSkin(prefs.background);
    // With no card images, only the screen's skin is loaded.
    if (cards == nullptr) return;
    cards->SetBackground(prefs.background);
    cards->LoadPlaceholder();
}

ProgramCommands::ProgramCommands(AppServices& services, platform::Store* store, ui::Screen& screen,
                                 CardImages* cards, platform::MessageQueue& queue,
                                 std::filesystem::path dataFolder)
    : services_(services),
      store_(store),
      screen_(screen),
      cards_(cards),
      queue_(queue),
      dataFolder_(std::move(dataFolder)) {}

// This list must match the cases of Run's switch. Run relies on it to return false for every other
// command.
bool ProgramCommands::IsProgramCommand(int command) {
    switch (command) {
        case kCommandCardBack:
        case kCommandCardFace:
        case kCommandSkin:
        case kCommandMusic:
        case kCommandSound:
        case kCommandAutoGameOver:
        case kCommandAbout:
        case kCommandHelp:
            return true;
        default:
            return false;
    }
}

bool ProgramCommands::Run(int command, SolitaireGame& game, GameMenuBar& menu) {
    if (!IsProgramCommand(command)) return false;
    // A reference, so the sound and automatic-end switches change the shared record directly.
    Preferences& prefs = services_.Prefs();
    switch (command) {
        case kCommandCardFace: ChooseCardFace(game); break;
        case kCommandCardBack: ChooseCardBack(game); break;
        case kCommandSkin: ChooseSkin(game); break;
        case kCommandMusic: ChooseMusic(game, menu); break;
        case kCommandSound:
            // Sound goes through the audio helper rather than Toggle, because the audio system
            // also receives the change.
            ToggleSoundEffects(prefs.soundEnabled, services_.Audio());
            Save();
            menu.ShowSwitches(prefs);
            break;
        case kCommandAutoGameOver: Toggle(prefs.autoGameOver, menu); break;
        case kCommandAbout: {
            AboutDialog about(Strings());
            RunPaused(game, about);
            break;
        }
        case kCommandHelp: {
            HelpDialog help(platform::DataFile(dataFolder_, "HELP.TXT"), game.GetName(), Strings());
            RunPaused(game, help);
            break;
        }
    }
    return true;
}

// A clock the player paused stays paused: only the pause taken here is
// given back.
template <class Body>
auto ProgramCommands::WithClockPaused(SolitaireGame& game, Body body) {
    // pausedHere is true only if the clock was running. If the player had paused it, it is false
    // and the clock stays paused afterwards.
    const bool pausedHere = !game.IsPaused();
    game.PauseClock();
    const auto result = body();
    if (pausedHere) game.ResumeClock();
    // Runs after the body whether or not the clock was resumed.
    screen_.FlushDirty();
    return result;
}

int ProgramCommands::RunPaused(SolitaireGame& game, UiDialog& dialog) {
    // Returns the dialog's own result, which callers compare with UiDialog::kAccepted.
    return WithClockPaused(game, [&] { return dialog.RunModal(queue_); });
}

void ProgramCommands::ChooseMusic(SolitaireGame& game, GameMenuBar& menu) {
    Preferences& prefs = services_.Prefs();
    const bool accepted = WithClockPaused(game, [&] {
        return RunMusicCommand(prefs.musicEnabled, prefs.songEnabled, services_.Audio(), queue_);
    });
    // A declined music dialog leaves the preferences unsaved and the menu as it was.
    if (!accepted) return;
    Save();
    menu.ShowSwitches(prefs);
}

void ProgramCommands::ChooseCardFace(SolitaireGame& game) {
    if (cards_ == nullptr) return;
    CardFaceDialog dialog(*cards_, Strings());
    // Any result other than kAccepted leaves the stored face unchanged.
    if (RunPaused(game, dialog) != UiDialog::kAccepted) return;
    services_.Prefs().cardFront = dialog.Choice();
    // Reloads the card images with the new face; the back picker below only sets the back choice.
    ApplyCardLooks(services_.Prefs(), *cards_);
    Save();
    game.Redraw(true);
}

void ProgramCommands::ChooseCardBack(SolitaireGame& game) {
    if (cards_ == nullptr) return;
    CardBackDialog dialog(*cards_, Strings());
    if (RunPaused(game, dialog) != UiDialog::kAccepted) return;
    services_.Prefs().cardBack = dialog.Choice();
    cards_->SetBackChoice(dialog.Choice());
    Save();
    game.Redraw(true);
}

void ProgramCommands::ChooseSkin(SolitaireGame& game) {
    if (cards_ == nullptr) return;
    // The dialog opens on the toolkit's current skin number and the cards' theme colour.
    SkinDialog dialog(dataFolder_, Strings(), screen_.ToolkitSkin().Number(),
                      cards_->ThemeColour());
    if (RunPaused(game, dialog) != UiDialog::kAccepted) return;
    services_.Prefs().background = dialog.Choice();
    // The new skin and its placeholder pictures are loaded before the title is shown again and the
    // table is redrawn.
    ApplySkin(services_.Prefs(), screen_, cards_);
    screen_.ShowGameTitle(game.GameId());
    Save();
    game.Redraw(true);
}

void ProgramCommands::Toggle(int& preference, GameMenuBar& menu) {
    // Any nonzero value counts as on: 0 becomes 1, and 1 or 5 becomes 0.
    preference = preference != 0 ? 0 : 1;
    Save();
    menu.ShowSwitches(services_.Prefs());
}

void ProgramCommands::Save() {
    // The result of SavePreferences is ignored; the choice still holds in memory for this run.
    if (store_ != nullptr) SavePreferences(*store_, services_.Prefs());
}

StringLookup ProgramCommands::Strings() const {
    // The lookup captures this, so it must not outlive the ProgramCommands that made it.
    return [this](int id) { return services_.LocalString(id); };
}

}  // namespace quillon::app
