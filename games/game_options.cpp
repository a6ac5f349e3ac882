#include "games/game_options.h"

#include "games/rule_dialogs.h"

namespace quillon {

int GameOptions::Value(int index) const {
    const auto at = static_cast<std::size_t>(index);
    return fixed_.empty() ? options_.Value(options_.Table().options[at]) : fixed_[at];
}

std::vector<std::string> GameOptions::RulesLines() const {
    const std::span<const RuleOption> options = options_.Table().options;
    return RulesPageLines(options_.Table(), [&](const RuleOption& option) {
        return Value(static_cast<int>(&option - options.data()));
    });
}

bool GameOptions::RunCommand(SolitaireGame& game) {
    return fixed_.empty() && RunRuleCommand(game, options_, [this] { return RulesLines(); });
}

}  // namespace quillon
