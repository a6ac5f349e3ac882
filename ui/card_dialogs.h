// The card-back dialog (21 backs in three rows of seven) and the card-face
// dialog (the four design samples). Both show the pictures of the CardImages
// they are given and frame the chosen one in its theme colour; accepting
// returns kAccepted with Choice() holding the pick, which the caller stores
// and applies (SetBackChoice, or SetCardFront and LoadCardImages).
#pragma once

#include "engine/card_images.h"
#include "ui/choice_dialog.h"

namespace quillon {

class CardBackDialog : public PictureChoiceDialog {
public:
    static constexpr int kTitleString = 19;
    CardBackDialog(CardImages& cards, const StringLookup& strings);
    UiRect PictureRect(int index) const override;

protected:
    void DrawPicture(int index, const UiRect& where) override;

private:
    CardImages& cards_;
};

class CardFaceDialog : public PictureChoiceDialog {
public:
    static constexpr int kTitleString = 20;
    CardFaceDialog(CardImages& cards, const StringLookup& strings);
    UiRect PictureRect(int index) const override;

protected:
    void DrawPicture(int index, const UiRect& where) override;

private:
    CardImages& cards_;
};

}  // namespace quillon
