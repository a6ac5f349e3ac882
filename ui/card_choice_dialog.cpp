/*
 * Shows the offered cards as a PictureChoiceDialog. The constructor sizes and centres the window
 * with CardChoiceGeometry for the card count and copies the cards. It also passes a title lookup
 * that answers kOwnTitle with the given title and any other number from the strings.
 */
#include "ui/card_choice_dialog.h"

#include <string>

namespace quillon {
namespace {

// The number the title is looked up under: the game's own text, not one of
// the numbered strings.
constexpr int kOwnTitle = -1;

}  // namespace

CardChoiceDialog::CardChoiceDialog(CardImages& cards, const StringLookup& strings, std::string_view title,
                                   std::span<const Card> offered)
    : PictureChoiceDialog(CardChoiceGeometry::Window(static_cast<int>(offered.size())).left,
                          CardChoiceGeometry::Window(static_cast<int>(offered.size())).top,
                          CardChoiceGeometry::Width(static_cast<int>(offered.size())),
                          CardChoiceGeometry::Height(static_cast<int>(offered.size())),
                          [&](int id) { return id == kOwnTitle ? std::string(title) : strings(id); }, kOwnTitle,
                          static_cast<int>(offered.size()), CardChoiceGeometry::kPerRow, 0, cards.ThemeColour()),
      cards_(cards),
      offered_(offered.begin(), offered.end()) {}

UiRect CardChoiceDialog::PictureRect(int index) const {
    const Rect r = CardChoiceGeometry::Picture(static_cast<int>(offered_.size()), index);
    // Geometry rects end one past the card, but UiRect is inclusive, so x2 becomes left +
    // kCardWidth - 1.
    return {r.left, r.right - 1, r.top, r.bottom - 1};
}

void CardChoiceDialog::DrawPicture(int index, const UiRect& where) {
    // index comes from the dialog and picks the card in the order it was offered.
    const Card card = offered_[static_cast<std::size_t>(index)];
    cards_.DrawCard(where.x1, where.y1, card.suit, card.rank, UiDrawingBuffer(), false);
}

}  // namespace quillon
