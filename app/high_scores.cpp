/*
 * Keeps each game's ten-place score table in the store as numbered subkeys, each holding a string
 * name and a dword score. Adding writes the new entry into the place after the last, or over place
 * 10 when the table is full, and then sorts. Sorting reads every counted place, orders them,
 * deletes the table key and writes the places back from 1. Both changes call Commit only after
 * every write has succeeded.
 */
#include "app/high_scores.h"

#include <algorithm>
#include <cstdint>

#include "platform/store_values.h"

namespace quillon::app {

using namespace platform;

namespace {

std::string ScoresKey(std::string_view gameName) { return SettingsKey(std::string(gameName) + "\\Scores"); }

std::string PlaceKey(std::string_view gameName, int place) {
    return ScoresKey(gameName) + "\\" + std::to_string(place);
}

// False as soon as either write fails. The score is stored as its unsigned 32-bit pattern and read
// back through int32, so a negative score such as -5 comes back as -5.
bool WritePlace(Store& store, std::string_view gameName, int place, const HighScore& entry) {
    const std::string key = PlaceKey(gameName, place);
    return WriteString(store, key, "Name", entry.name) &&
           WriteDword(store, key, "Score", static_cast<std::uint32_t>(entry.score));
}

}  // namespace

int CountHighScores(Store& store, std::string_view gameName) {
    int count = 0;
    while (count < kHighScorePlaces && store.KeyExists(PlaceKey(gameName, count + 1))) ++count;
    return count;
}

HighScore ReadHighScore(Store& store, std::string_view gameName, int place) {
    const std::string key = PlaceKey(gameName, place);
    if (!store.KeyExists(key)) return {};
    return {ReadString(store, key, "Name", ""), static_cast<std::int32_t>(ReadDword(store, key, "Score", 0))};
}

std::vector<HighScore> ReadHighScores(Store& store, std::string_view gameName) {
    std::vector<HighScore> entries;
    const int count = CountHighScores(store, gameName);
    for (int place = 1; place <= count; ++place) entries.push_back(ReadHighScore(store, gameName, place));
    return entries;
}

int TenthHighScore(Store& store, std::string_view gameName) {
    if (CountHighScores(store, gameName) < kHighScorePlaces) return 0;
    return ReadHighScore(store, gameName, kHighScorePlaces).score;
}

bool AddHighScore(Store& store, std::string_view gameName, std::string_view playerName, int score) {
    if (playerName.empty()) return false;
    Store::Transaction transaction(store);
    // With 7 entries the bar is 0, so a score of 0 or less is refused. With 10 entries and a tenth
    // of 120, a score of 120 is refused and 121 enters.
    if (score <= TenthHighScore(store, gameName)) return false;
    // With 7 entries the new one goes to place 8. With 10 entries, min(11, 10) = 10 overwrites the
    // old tenth, and the sort then moves the new entry up.
    const int place = std::min(CountHighScores(store, gameName) + 1, kHighScorePlaces);
    return WritePlace(store, gameName, place, {std::string(playerName), score}) && SortHighScores(store, gameName) &&
           transaction.Commit();
}

bool SortHighScores(Store& store, std::string_view gameName) {
    Store::Transaction transaction(store);
    std::vector<HighScore> entries = ReadHighScores(store, gameName);
    if (entries.empty()) return true;
    std::ranges::stable_sort(entries, [](const HighScore& a, const HighScore& b) { return a.score > b.score; });
    // Deleting the whole table first also drops any places beyond the counted ones, such as those
    // after a gap, before the sorted entries are written back.
    if (!store.DeleteKey(ScoresKey(gameName))) return false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!WritePlace(store, gameName, static_cast<int>(i) + 1, entries[i])) return false;
    }
    return transaction.Commit();
}

void ClearHighScores(Store& store, std::string_view gameName) { store.DeleteKey(ScoresKey(gameName)); }

}  // namespace quillon::app
