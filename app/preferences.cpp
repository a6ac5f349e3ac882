/*
 * Keeps the player's preferences in the settings store: a shared key holds the last player's name
 * and the dialog switch, and a numbered key per player holds that player's looks and switches.
 * ForEachPlayerValue names each per-player value once, with its default, so loading and saving
 * visit the same names in the same order. Saving happens inside a store transaction. Players get
 * numbers by probing numbered keys under the players key, starting at kFirstPlayerNumber.
 */
#include "app/preferences.h"

#include "platform/store_values.h"

namespace quillon::app {

using namespace platform;

namespace {

constexpr std::string_view kPreferencesKey = "Preferences";
constexpr std::string_view kPlayersKey = "Players";

// For example, parent "Preferences" and number 20 join into "Preferences\20" before SettingsKey
// turns the text into a store key.
std::string NumberedKey(std::string_view parent, int number) {
    return SettingsKey(std::string(parent) + "\\" + std::to_string(number));
}

// Value names run from "song0" to "song5" for the six songs.
std::string SongValueName(int song) { return "song" + std::to_string(song); }

// Every per-player value with its default, read and written alike.
template <class Visit>
void ForEachPlayerValue(Preferences& prefs, Visit visit) {
    // Looks default to 0 and switches to 1. The visitor gets each field by non-const reference, so
    // loading can fill it in place.
    visit("CardBack", prefs.cardBack, 0);
    visit("CardFront", prefs.cardFront, 0);
    visit("Background", prefs.background, 0);
    for (int song = 0; song < kSongCount; ++song) {
        visit(SongValueName(song), prefs.songEnabled[static_cast<std::size_t>(song)], 1);
    }
    visit("MusicEnabled", prefs.musicEnabled, 1);
    visit("SoundEnabled", prefs.soundEnabled, 1);
    visit("AutoGameOver", prefs.autoGameOver, 1);
}

}  // namespace

void LoadPreferences(Store& store, Preferences& prefs) {
    // Without a player, only the shared key is read; the per-player fields keep whatever they
    // held.
    if (prefs.playerIndex == kNoPlayer) {
        const std::string shared = SettingsKey(kPreferencesKey);
        prefs.playerName = ReadString(store, shared, "HumanName", "");
        prefs.dontShowPlayerDialog = static_cast<std::int32_t>(ReadDword(store, shared, "DontShowAgain", 0));
        return;
    }
    const std::string key = NumberedKey(kPreferencesKey, prefs.playerIndex);
    ForEachPlayerValue(prefs, [&](std::string_view name, int& field, int defaultValue) {
        // Values pass through the store's unsigned 32-bit form and are cast back to int32, so a
        // negative value comes back unchanged.
        field = static_cast<std::int32_t>(ReadDword(store, key, name, static_cast<std::uint32_t>(defaultValue)));
    });
}

bool SavePreferences(Store& store, const Preferences& prefs) {
    // With no player there is no key to write to, so nothing is stored and the result is false.
    if (prefs.playerIndex == kNoPlayer) return false;
    const std::string key = NumberedKey(kPreferencesKey, prefs.playerIndex);
    Store::Transaction transaction(store);
    bool written = true;
    // ForEachPlayerValue needs a mutable record, so a copy of the const input is visited.
    Preferences values = prefs;
    ForEachPlayerValue(values, [&](std::string_view name, int& field, int) {
        // Once one write fails, the && skips every later write, and Commit is never reached.
        written = written && WriteDword(store, key, name, static_cast<std::uint32_t>(field));
    });
    return written && transaction.Commit();
}

bool SaveLastPlayer(Store& store, const Preferences& prefs) {
    const std::string shared = SettingsKey(kPreferencesKey);
    Store::Transaction transaction(store);
    // Both values are written in one transaction; the && chain stops at the first failure and
    // commits only after both writes succeed.
    return WriteString(store, shared, "HumanName", prefs.playerName) &&
           WriteDword(store, shared, "DontShowAgain", static_cast<std::uint32_t>(prefs.dontShowPlayerDialog)) &&
           transaction.Commit();
}

int FindOrAddPlayer(Store& store, std::string_view name) {
    // Makes sure the players key exists before its numbered children are probed.
    store.CreateKey(SettingsKey(kPlayersKey));
    // The search stops at the first number with no key, and the new name is written there. For
    // example, if 20 and 21 hold other names, the player gets 22.
    for (int number = kFirstPlayerNumber;; ++number) {
        const std::string key = NumberedKey(kPlayersKey, number);
        if (!store.KeyExists(key)) {
            WriteString(store, key, "Name", name);
            return number;
        }
        const auto stored = store.QueryString(key, "Name");
        // A query that fails counts as no match, and the search goes on to the next number.
        if (stored.ok() && stored.value == name) return number;
    }
}

}  // namespace quillon::app
