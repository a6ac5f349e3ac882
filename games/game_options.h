// The option values a game plays with, and the row of a game's variant
// table. A game that reads its settings key gets the stored values, held to
// their ranges; a variant given fixed values gets those, never opens the key
// and leaves the rule commands alone.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "games/rule_options.h"

namespace quillon {

class SolitaireGame;

class GameOptions {
public:
    // `table` must outlive this object, and so must `fixed` when not empty.
    GameOptions(platform::Store& store, const RuleOptionTable& table, std::span<const int> fixed = {})
        : options_(store, table), fixed_(fixed) {}

    // The value of the table's option at `index`.
    int Value(int index) const;
    // The rules-page lines of the values in force.
    std::vector<std::string> RulesLines() const;
    // Commands 1114 and 1210 (RunRuleCommand) for a game that reads its
    // settings; false for a fixed variant and for any other command.
    bool RunCommand(SolitaireGame& game);

private:
    RuleOptions options_;
    std::span<const int> fixed_;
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
