// The two sound commands of the in-game menu, on the player's preference
// values: the music dialog (1111) and the sound-effects switch (1112). Both
// change the values and the audio at once; the caller saves the preferences.
#pragma once

#include <span>

#include "audio/audio_system.h"
#include "platform/message_queue.h"

namespace quillon::app {

inline constexpr int kCommandMusicSettings = 1111;
inline constexpr int kCommandSoundEffects = 1112;

// Runs the music dialog on `queue`. When the player accepts: the new
// preference and song switches are in `musicEnabled` and `songEnabled`, the
// audio plays by them and the in-game music is asked for again; true (the
// preferences are to be saved). `audio` is nullptr when the program is silent.
bool RunMusicCommand(int& musicEnabled, std::span<int, audio::kSongCount> songEnabled, audio::AudioSystem* audio,
                     platform::MessageQueue& queue);

// Turns sound effects off when on and on when off.
void ToggleSoundEffects(int& soundEnabled, audio::AudioSystem* audio);

}  // namespace quillon::app
