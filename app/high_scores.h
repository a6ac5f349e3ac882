// The ten best final scores of each game, kept in the store under the game's
// display name: "<game>\Scores\1" (the best) to "<game>\Scores\10", each with
// the player's Name and the signed Score. Places run from 1 without gaps; a
// missing place ends the table there. Nothing is cached: every call reads the
// store, and every change of a table is one transaction, so a crash leaves
// either the old table or the new one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/store.h"

namespace quillon::app {

inline constexpr int kHighScorePlaces = 10;

struct HighScore {
    std::string name;
    int score = 0;
    friend bool operator==(const HighScore&, const HighScore&) = default;
};

// How many places exist before the first missing one (0 to 10).
int CountHighScores(platform::Store& store, std::string_view gameName);
// Place `place` (1..10); an empty name and 0 when it does not exist.
HighScore ReadHighScore(platform::Store& store, std::string_view gameName, int place);
// Every counted place, best first.
std::vector<HighScore> ReadHighScores(platform::Store& store, std::string_view gameName);
// The score a new entry must beat: place 10's, or 0 while the table is short.
int TenthHighScore(platform::Store& store, std::string_view gameName);
// Enters a score strictly above the tenth (so above 0 while the table is
// short) for a named player, into the place after the last (a full table
// loses its tenth), then sorts the table. True when it was entered.
bool AddHighScore(platform::Store& store, std::string_view gameName, std::string_view playerName, int score);
// Rewrites the counted places in order of score, highest first (equal scores
// keep their order); false when the store refused, which keeps the old table.
bool SortHighScores(platform::Store& store, std::string_view gameName);
// Removes the game's whole table.
void ClearHighScores(platform::Store& store, std::string_view gameName);

}  // namespace quillon::app
