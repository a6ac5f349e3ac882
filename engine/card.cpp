/*
 * Turns card values into text: English rank names, and the two-character codes the test driver
 * prints, with an empty name or "--" for anything outside the card matrix.
 */
#include "engine/card.h"

#include <array>

namespace quillon {

std::string_view RankName(int rank) {
    static constexpr std::array<std::string_view, 13> kNames = {
        "Two", "Three", "Four", "Five", "Six",   "Seven", "Eight",
        "Nine", "Ten",  "Jack", "Queen", "King", "Ace"};
    if (rank < 0 || rank >= static_cast<int>(kNames.size())) return {};
    return kNames[static_cast<std::size_t>(rank)];
}

std::string CardCode(Card card) {
    // Indexed by rank, so the joker rank 13 gives "X".
    static constexpr std::string_view kRankLetters = "23456789TJQKAX";
    if (!IsStorableCard(card) || card.IsNone()) return "--";
    std::string code;
    code += kRankLetters[static_cast<std::size_t>(card.rank)];
    code += static_cast<char>('0' + card.suit);
    return code;
}

}  // namespace quillon
