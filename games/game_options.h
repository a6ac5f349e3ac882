// The option values a game plays with, and the row of a game's variant
// table. A game that reads its settings gets the stored values, held to
// their ranges, read when it is made and again for every deal; a variant
// given fixed values gets those and never reads the settings. Either way the
// rules page shows the values in force.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "games/rule_options.h"

namespace quillon {

class SolitaireGame;

class GameOptions {
public:
    // `settings` and `table` must outlive this object, and so must `fixed`
    // when not empty.
    GameOptions(RuleSettings& settings, const RuleOptionTable& table, std::span<const int> fixed = {})
        : settings_(settings), table_(table), fixed_(fixed) {
        Refresh();
    }

    // Reads the values again (a new deal starts).
    void Refresh();
    // The value in force of the table's option at `index`.
    int Value(int index) const { return values_[static_cast<std::size_t>(index)]; }
    // The rules-page lines of the values in force.
    std::vector<std::string> RulesLines() const;
    // Carries out a pending 1114 (the rule-settings dialog, for a game that
    // reads its settings; saved values deal again) or 1210 (the rules page),
    // with the drag cancelled and the clock paused while the window is open.
    // False when neither applies.
    bool RunCommand(SolitaireGame& game);
    // True when the values come from the settings, which the player edits.
    bool ReadsSettings() const { return fixed_.empty(); }

private:
    void EditSettings(SolitaireGame& game);
    void ShowRules(SolitaireGame& game);

    RuleSettings& settings_;
    const RuleOptionTable& table_;
    std::span<const int> fixed_;
    std::vector<int> values_;
};

// The row of a variant table (rows with a `gameId`) for `gameId`; nullptr
// when the table has none.
template <class Variant>
const Variant* FindVariant(std::span<const Variant> variants, int gameId) {
    for (const Variant& variant : variants) {
        if (variant.gameId == gameId) return &variant;
    }
    return nullptr;
}

}  // namespace quillon
