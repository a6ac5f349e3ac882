/*
 * Carries out the two sound commands on the caller's preference values, passing each change on to
 * the audio when there is one.
 */
#include "app/audio_commands.h"

#include "app/strings.h"
#include "ui/music_dialog.h"

namespace quillon::app {

bool RunMusicCommand(int& musicEnabled, std::span<int, audio::kSongCount> songEnabled, audio::AudioSystem* audio,
                     platform::MessageQueue& queue) {
    // A declined dialog returns false and leaves the audio untouched.
    if (!RunMusicDialog(musicEnabled, songEnabled, LoadLocalString, queue)) return false;
    if (audio != nullptr) {
        audio->ApplyMusicSettings(musicEnabled, songEnabled);
        audio->RequestGameMusic();
    }
    return true;
}

void ToggleSoundEffects(int& soundEnabled, audio::AudioSystem* audio) {
    // Any nonzero value counts as on, so the result is always exactly 0 or 1.
    soundEnabled = soundEnabled != 0 ? 0 : 1;
    if (audio != nullptr) audio->SetSoundEnabled(soundEnabled != 0);
}

}  // namespace quillon::app
