// A table game with rule options. It reads them again at the start of every
// deal, and its family then reads the rules of that deal from them, so
// nothing reads the settings while a deal is played. A game whose options
// the player edits offers the rule-settings dialog; every one shows its
// rules page with the values it plays by.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/table_game.h"
#include "games/game_options.h"

namespace quillon {

class RuledGame : public TableGame {
public:
    // `settings` and `table` must outlive the game, and so must `fixed`
    // (a variant's fixed values) when not empty.
    RuledGame(CardCanvas& canvas, GameServices& services, int gameId, RuleSettings& settings,
              const RuleOptionTable& table, std::span<const int> fixed);

    // Adds the rule-settings dialog (1114) and the rules page (1210).
    int ProcessInput() override;
    bool HasRuleOptions() const override { return options_.ReadsSettings(); }
    bool HasRulesPage() const override { return true; }
    // The rules-page lines for the values in force.
    std::vector<std::string> RulesLines() const { return options_.RulesLines(); }

protected:
    // The value in force of the table's option at `index`.
    int OptionValue(int index) const { return options_.Value(index); }
    // Reads the deal's rules from the values in force.
    virtual void ReadRules() = 0;

private:
    void StartDeal() final;

    GameOptions options_;
};

// The row of a variant table (rows with a `gameId`) for `gameId`, or the
// table's first row for an id it does not have.
template <class Variant>
const Variant& VariantRow(std::span<const Variant> variants, int gameId) {
    const Variant* found = FindVariant(variants, gameId);
    return found != nullptr ? *found : variants.front();
}

// The option values a variant plays with when it does not read its settings
// (rows with `readsOptions` and `fixed`); empty when it reads them.
template <class Variant>
std::span<const int> FixedValues(const Variant& variant) {
    return variant.readsOptions ? std::span<const int>() : std::span<const int>(variant.fixed);
}

}  // namespace quillon
