// The card chooser driven by scripted messages: where its cards lie, and
// what a click, the keys and its buttons answer.
#include <deque>

#include "dialogs_test_support.h"
#include "ui/card_choice_dialog.h"

namespace quillon::test {
namespace {

// The cards offered in most cases; the layout test expects these four to sit in one row.
constexpr Card kOffered[] = {{2, 1}, {3, 12}, {1, 12}, {0, 12}};

// Joins two scripts into one message sequence, so a click and a button press run in a single
// RunModal; the left side is taken by value, so neither input changes.
std::deque<Msg> operator+(std::deque<Msg> a, const std::deque<Msg>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

bool Inside(const UiRect& inner, const UiRect& outer) {
    return inner.x1 >= outer.x1 && inner.x2 <= outer.x2 && inner.y1 >= outer.y1 && inner.y2 <= outer.y2;
}

class CardChoiceDialogTest : public DialogTest {
protected:
    // Aims at the centre of the picture as the dialog itself lays it out, so the scripts follow
    // PictureRect rather than fixed coordinates; a rect from x 10 to 60 gives x 35 by integer
    // division.
    std::deque<Msg> ClickInside(const CardChoiceDialog& dialog, int index) const {
        const UiRect r = dialog.PictureRect(index);
        return ClickScript((r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2);
    }
};

// Four cards in one row, thirteen in rows of seven: every card inside the
// window, clear of its buttons, and the window on the table.
TEST_F(CardChoiceDialogTest, LaysOutTheCardsInRowsOfSevenOnTheTable) {
    std::vector<Card> thirteen;
    for (int rank = 0; rank < 13; ++rank) thirteen.push_back({3, rank});
    // Runs the same checks for four and for thirteen cards; the trace prints the count, so a
    // failure shows which layout broke.
    for (const std::span<const Card> cards : {std::span<const Card>(kOffered), std::span<const Card>(thirteen)}) {
        SCOPED_TRACE(cards.size());
        CardChoiceDialog dialog(cards_, strings_, "The Joker stands for", cards);
        EXPECT_TRUE(Inside(dialog.Bounds(), UiRect{0, kTableWidth - 1, 0, kTableHeight - 1}));
        for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
            const UiRect picture = dialog.PictureRect(i);
            EXPECT_TRUE(Inside(picture, dialog.Bounds())) << i;
            EXPECT_LT(picture.y2, dialog.AcceptButton().Bounds().y1) << i;
        }
    }
    CardChoiceDialog thirteenCards(cards_, strings_, "The Joker stands for", thirteen);
    // Card 7 opens the second row: it shares card 0's left edge and sits one card height plus 15
    // pixels lower, which holds only if a row ends after seven cards.
    EXPECT_EQ(thirteenCards.PictureRect(7).y1, thirteenCards.PictureRect(0).y1 + kCardHeight + 15);
    EXPECT_EQ(thirteenCards.PictureRect(7).x1, thirteenCards.PictureRect(0).x1);
}

TEST_F(CardChoiceDialogTest, AcceptsTheCardPickedOrDeclines) {
    // The probe only supplies picture and button positions for the scripts; each case then runs a
    // fresh dialog, so no choice carries over from an earlier case.
    CardChoiceDialog probe(cards_, strings_, "The Joker stands for", kOffered);
    const struct {
        const char* name;
        std::deque<Msg> script;
        int result;
        int choice;
    } cases[] = {
        {"click on the third card, OK", ClickInside(probe, 2) + ClickOn(probe.AcceptButton()), UiDialog::kAccepted, 2},
        {"Enter takes the first card", {KeyDown(VK_RETURN, 28, false)}, UiDialog::kAccepted, 0},
        {"Cancel", ClickInside(probe, 1) + ClickOn(probe.CancelButton()), PictureChoiceDialog::kCancelled, 1},
        {"Escape", {KeyDown(VK_ESCAPE, 1, false)}, PictureChoiceDialog::kCancelled, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CardChoiceDialog dialog(cards_, strings_, "The Joker stands for", kOffered);
        source_.script = c.script;
        EXPECT_EQ(dialog.RunModal(queue_), c.result);
        EXPECT_EQ(dialog.Choice(), c.choice);
    }
    // Pins the accepted result to its numeric value.
    EXPECT_EQ(UiDialog::kAccepted, 2000);
}

}  // namespace
}  // namespace quillon::test
