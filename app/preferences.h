// The current player and their preferences: looks, music and sound switches,
// the six song switches and the automatic end of a blocked game. One record
// lives for the whole run; the store keeps a key of preferences per player.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/store.h"

namespace quillon::app {

inline constexpr int kNoPlayer = -1;
inline constexpr int kFirstPlayerNumber = 20;
inline constexpr int kSongCount = 6;

struct Preferences {
    std::string playerName;
    int playerIndex = kNoPlayer;
    int dontShowPlayerDialog = 0;
    int cardBack = 0;
    int cardFront = 0;
    int background = 0;
    std::array<int, kSongCount> songEnabled{};
    int musicEnabled = 0;
    int soundEnabled = 0;
    int autoGameOver = 0;
};

// Without a player: the last player's name and the dialog switch of the
// shared key. With one: that player's values, each missing one stored with
// its default.
void LoadPreferences(platform::Store& store, Preferences& prefs);
// Writes the player's values in one transaction; nothing without a player.
bool SavePreferences(platform::Store& store, const Preferences& prefs);
// Remembers `prefs.playerName` and the dialog switch as the last player's.
bool SaveLastPlayer(platform::Store& store, const Preferences& prefs);
// The number of the player called `name` (exact, case-sensitive match); a
// new player gets the next free number from 20 up.
int FindOrAddPlayer(platform::Store& store, std::string_view name);

}  // namespace quillon::app
