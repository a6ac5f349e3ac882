// The card chooser: the cards a game offers, in rows of up to seven, under
// the game's own title. The player frames one with a click or the arrow keys
// and accepts it (kAccepted, 2000) or declines (kCancelled: Cancel, Escape).
#pragma once

#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

#include "engine/card.h"
#include "engine/card_images.h"
#include "ui/choice_dialog.h"

namespace quillon {

struct CardChoiceGeometry {
    static constexpr int kPerRow = 7;
    static constexpr int kGap = 15;
    static constexpr int kMargin = 30;
    static constexpr int kFirstRowTop = 60;
    static constexpr int kMinWidth = 340;
    // Below the last row: space, then the buttons 50 pixels above the bottom.
    static constexpr int kBelowRows = 70;

    static constexpr int Columns(int count) { return std::clamp(count, 1, kPerRow); }
    static constexpr int Rows(int count) { return (std::max(count, 1) + kPerRow - 1) / kPerRow; }
    static constexpr int RowWidth(int count) { return Columns(count) * (kCardWidth + kGap) - kGap; }
    static constexpr int Width(int count) { return std::max(kMinWidth, RowWidth(count) + 2 * kMargin); }
    static constexpr int Height(int count) {
        return kFirstRowTop + Rows(count) * (kCardHeight + kGap) - kGap + kBelowRows;
    }
    // The window, centred on the table.
    static constexpr Rect Window(int count) {
        const int left = (kTableWidth - Width(count)) / 2;
        const int top = (kTableHeight - Height(count)) / 2;
        return {left, top, left + Width(count), top + Height(count)};
    }
    // Where card `index` of `count` lies on the page.
    static constexpr Rect Picture(int count, int index) {
        const Rect window = Window(count);
        const int left = window.left + (Width(count) - RowWidth(count)) / 2 + (index % kPerRow) * (kCardWidth + kGap);
        const int top = window.top + kFirstRowTop + (index / kPerRow) * (kCardHeight + kGap);
        return {left, top, left + kCardWidth, top + kCardHeight};
    }
};

class CardChoiceDialog : public PictureChoiceDialog {
public:
    // `offered` must not be empty. The first card starts framed.
    CardChoiceDialog(CardImages& cards, const StringLookup& strings, std::string_view title,
                     std::span<const Card> offered);
    UiRect PictureRect(int index) const override;

protected:
    void DrawPicture(int index, const UiRect& where) override;

private:
    CardImages& cards_;
    std::vector<Card> offered_;
};

}  // namespace quillon
