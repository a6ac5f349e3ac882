/*
 * Tests the per-player preferences in the settings store. Each test first gets a player number
 * from FindOrAddPlayer, puts it in Preferences.playerIndex, and only then calls LoadPreferences or
 * SavePreferences, because both work under that player's own key. The fixture opens a fresh store
 * file in a temporary folder for every test. One test reopens that file to show that saved values
 * come from disk.
 */
#include "app/preferences.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/store_values.h"
#include "tests/platform/temp_dir.h"

namespace quillon::app {
namespace {

using platform::SettingsKey;
using platform::Store;
using platform::TempDir;

class PreferencesTest : public ::testing::Test {
protected:
    std::unique_ptr<Store> OpenStore() { return Store::Open(dir_.path() / "registry.sqlite", log_); }
    TempDir dir_;
    std::ostringstream log_;
    // This must stay declared after dir_ and log_, because its initializer uses both and members
    // are built in declaration order.
    std::unique_ptr<Store> store_ = OpenStore();
};

// Numbers start at 20 and rise by one for each new name. Matching is case-sensitive, so "ann" is a
// third player (22), and its name is stored under Players\22.
TEST_F(PreferencesTest, PlayersAreNumberedFromTwentyAndMatchedExactly) {
    EXPECT_EQ(FindOrAddPlayer(*store_, "Ann"), 20);
    EXPECT_EQ(FindOrAddPlayer(*store_, "Bob"), 21);
    EXPECT_EQ(FindOrAddPlayer(*store_, "Ann"), 20);
    EXPECT_EQ(FindOrAddPlayer(*store_, "ann"), 22);
    EXPECT_EQ(store_->QueryString(SettingsKey("Players\\22"), "Name").value, "ann");
}

// Loading for a new player writes every default, so the player's key holds 12 values afterwards.
TEST_F(PreferencesTest, ANewPlayerGetsEveryDefaultStored) {
    Preferences prefs;
    prefs.playerIndex = FindOrAddPlayer(*store_, "Ann");
    LoadPreferences(*store_, prefs);
    EXPECT_EQ(prefs.musicEnabled, 1);
    EXPECT_EQ(prefs.soundEnabled, 1);
    EXPECT_EQ(prefs.autoGameOver, 1);
    EXPECT_EQ(prefs.cardBack, 0);
    for (int song : prefs.songEnabled) EXPECT_EQ(song, 1);
    // Every value now exists in the player's own key.
    EXPECT_EQ(store_->Values(SettingsKey("Preferences\\20")).size(), 12u);
}

TEST_F(PreferencesTest, SavedValuesComeBackAfterReopening) {
    Preferences prefs;
    prefs.playerIndex = FindOrAddPlayer(*store_, "Ann");
    LoadPreferences(*store_, prefs);
    prefs.cardBack = 17;
    prefs.songEnabled[3] = 0;
    prefs.soundEnabled = 0;
    ASSERT_TRUE(SavePreferences(*store_, prefs));
    // Reopening the store proves the values come back from the file and not from the open object.
    // Ann was the first player, so her number 20 is set directly.
    store_ = OpenStore();
    Preferences loaded;
    loaded.playerIndex = 20;
    LoadPreferences(*store_, loaded);
    EXPECT_EQ(loaded.cardBack, 17);
    EXPECT_EQ(loaded.songEnabled[3], 0);
    EXPECT_EQ(loaded.songEnabled[2], 1);
    EXPECT_EQ(loaded.soundEnabled, 0);
}

// With no player number set, soundEnabled stays 0 rather than the player default of 1. Saving
// returns false and creates no per-player subkey.
TEST_F(PreferencesTest, WithoutAPlayerOnlyTheSharedKeyIsReadAndNothingIsSaved) {
    store_->SetString(SettingsKey("Preferences"), "HumanName", "Ann");
    Preferences prefs;
    LoadPreferences(*store_, prefs);
    EXPECT_EQ(prefs.playerName, "Ann");
    EXPECT_EQ(prefs.dontShowPlayerDialog, 0);
    EXPECT_EQ(prefs.soundEnabled, 0);
    EXPECT_FALSE(SavePreferences(*store_, prefs));
    EXPECT_TRUE(store_->SubkeyNames(SettingsKey("Preferences")).empty());
}

// The word "seven" cannot be read as a number, so CardBack reads as 0, and the stored text is left
// as it was.
TEST_F(PreferencesTest, AnUnusableStoredValueReadsAsDefaultAndIsKept) {
    const std::string key = SettingsKey("Preferences\\20");
    store_->SetString(key, "CardBack", "seven");
    Preferences prefs;
    prefs.playerIndex = 20;
    LoadPreferences(*store_, prefs);
    EXPECT_EQ(prefs.cardBack, 0);
    EXPECT_EQ(store_->QueryString(key, "CardBack").value, "seven");
}

}  // namespace
}  // namespace quillon::app
