/*
 * Supplies the two concrete picture-choice dialogs. Each gives PictureChoiceDialog the place of
 * every picture and a way to draw it, while the base class handles the framing, the choosing and
 * the buttons. The back dialog lays its pictures in rows of kBacksPerRow; the face dialog puts
 * every design in one row. Both draw through the CardImages reference they keep.
 */
#include "ui/card_dialogs.h"

namespace quillon {

namespace {
constexpr int kCardGap = 15;
constexpr int kBacksPerRow = 7;

// The rectangle is inclusive, so a card at x = 0 spans 0 to kCardWidth - 1.
UiRect CardAt(int x, int y) { return {x, x + kCardWidth - 1, y, y + kCardHeight - 1}; }
}  // namespace

CardBackDialog::CardBackDialog(CardImages& cards, const StringLookup& strings)
    : PictureChoiceDialog(142, 100, 517, 400, strings, kTitleString, kCardBacks, kBacksPerRow,
                          cards.BackChoice(), cards.ThemeColour()),
      cards_(cards) {}

UiRect CardBackDialog::PictureRect(int index) const {
    // Row tops step by the card height plus 15 pixels, so the rows sit 15 pixels apart. There are
    // only three entries, so index must stay below 3 * kBacksPerRow.
    static constexpr int kRowTop[] = {60, kCardHeight + 75, 2 * kCardHeight + 90};
    // For example, index 9 gives row 1, column 2.
    const int row = index / kBacksPerRow;
    const int column = index % kBacksPerRow;
    return CardAt(x_ + 30 + (kCardWidth + kCardGap) * column, y_ + kRowTop[row]);
}

void CardBackDialog::DrawPicture(int index, const UiRect& where) {
    cards_.DrawBack(where.x1, where.y1, index, UiDrawingBuffer());
}

CardFaceDialog::CardFaceDialog(CardImages& cards, const StringLookup& strings)
    : PictureChoiceDialog(230, 195, 340, 210, strings, kTitleString, kCardDesigns, kCardDesigns,
                          cards.CardFront(), cards.ThemeColour()),
      cards_(cards) {}

UiRect CardFaceDialog::PictureRect(int index) const {
    // All designs sit on one row 60 pixels down, with the first one 40 pixels in.
    return CardAt(x_ + 40 + (kCardWidth + kCardGap) * index, y_ + 60);
}

void CardFaceDialog::DrawPicture(int index, const UiRect& where) {
    cards_.DrawFacePreview(where.x1, where.y1, index, UiDrawingBuffer());
}

}  // namespace quillon
