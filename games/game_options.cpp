/*
 * Holds the option values a game plays with and carries out the two option commands. Refresh fills
 * values_ from the settings or from the fixed span, RulesLines hands them to the rules page, and
 * RunCommand clears the pending command and cancels the drag before it opens either the settings
 * dialog or the rules page.
 */
#include "games/game_options.h"

#include "engine/solitaire_game.h"

namespace quillon {

void GameOptions::Refresh() {
    values_ = ReadsSettings() ? settings_.Values(table_) : std::vector<int>(fixed_.begin(), fixed_.end());
    // A settings service that answers short leaves the rest at their defaults.
    for (std::size_t i = values_.size(); i < table_.options.size(); ++i) values_.push_back(table_.options[i].defaultValue);
}

std::vector<std::string> GameOptions::RulesLines() const {
    return RulesPageLines(table_, [&](const RuleOption& option) {
        // The option's place in the table, found by pointer difference, indexes values_; Refresh
        // keeps values_ at least as long as the table.
        return values_[static_cast<std::size_t>(&option - table_.options.data())];
    });
}

bool GameOptions::RunCommand(SolitaireGame& game) {
    const int command = game.PendingCommand();
    const bool edits = command == kCommandRuleSettings && ReadsSettings();
    if (!edits && command != kCommandViewRules) return false;
    game.SetPendingCommand(0);
    game.CancelDrag();
    if (edits) {
        EditSettings(game);
    } else {
        ShowRules(game);
    }
    return true;
}

void GameOptions::EditSettings(SolitaireGame& game) {
    // Only a clock that this method paused is resumed; a clock the player had paused stays paused.
    const bool pausedHere = !game.IsPaused();
    game.PauseClock();
    const bool saved = settings_.Edit(table_);
    if (pausedHere) game.ResumeClock();
    if (saved) {
        game.ClearHotspots();
        game.NewGame(1);
        return;
    }
    game.Redraw(true);
}

void GameOptions::ShowRules(SolitaireGame& game) {
    game.PauseClock();
    settings_.ShowRules(table_, RulesLines());
    // The page resumes the clock even when the player had paused it.
    game.ResumeClock();
    game.Redraw(true);
}

}  // namespace quillon
