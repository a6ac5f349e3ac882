/*
 * Puts the game's options first in line for input, and at each deal refreshes their values before
 * the family's ReadRules reads them.
 */
#include "games/ruled_game.h"

namespace quillon {

RuledGame::RuledGame(CardCanvas& canvas, GameServices& services, int gameId, RuleSettings& settings,
                     const RuleOptionTable& table, std::span<const int> fixed)
    : TableGame(canvas, services, gameId), options_(settings, table, fixed) {}

int RuledGame::ProcessInput() {
    // An input the options handle returns 1 and goes no further.
    if (options_.RunCommand(*this)) return 1;
    return SolitaireGame::ProcessInput();
}

void RuledGame::StartDeal() {
    // The refresh has to come first, or ReadRules would see the previous deal's values.
    options_.Refresh();
    ReadRules();
}

}  // namespace quillon
