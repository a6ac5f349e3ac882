/*
 * Tests the modal message box by running it over scripted messages. RunModal takes messages from
 * the fixture's queue, whose source hands out one scripted message for each wait, and returns the
 * result of the key or button that ended the box. Other tests cover the box's size and place,
 * messages passed on to the window procedure, leaving on quit, deactivating an owner window, and
 * putting back the pixels under the box. CentreOf builds a mouse message aimed at the middle of an
 * element.
 */
#include <deque>

#include "ui/controls.h"
#include "ui/message_box.h"
#include "ui_test_support.h"

namespace quillon::test {
namespace {

class ModalTest : public UiTest {
protected:
    // Uses integer halves, so an element at x 100 with width 51 is hit at x 125.
    Msg CentreOf(std::uint32_t message, const UiElement& e) const {
        return Mouse(message, e.GetX() + e.GetWidth() / 2, e.GetY() + e.GetHeight() / 2);
    }
};

// The script is copied into the source before each run, and result is the value RunModal must
// return for it.
struct BoxCase {
    const char* name;
    int style;
    std::deque<Msg> script;
    int result;
};

TEST_F(ModalTest, MessageBoxResultsByStyleKeyAndButton) {
    // In the close style Escape changes nothing, so only the Enter after it ends the box. In every
    // other style a single key press is enough.
    const BoxCase cases[] = {
        {"ok, escape", kMessageBoxOk, {KeyDown(VK_ESCAPE, 1)}, 1},
        {"ok, enter", kMessageBoxOk, {KeyDown(VK_RETURN, 28)}, 1},
        {"ok/cancel, escape", kMessageBoxOkCancel, {KeyDown(VK_ESCAPE, 1)}, 3},
        {"ok/cancel, enter on the focused first button", kMessageBoxOkCancel, {KeyDown(VK_RETURN, 28)}, 1},
        {"yes/no, escape", kMessageBoxYesNo, {KeyDown(VK_ESCAPE, 1)}, 6},
        {"yes/no, hot key of no", kMessageBoxYesNo, {KeyDown('N', 49)}, 6},
        {"yes/no, hot key of yes", kMessageBoxYesNo, {KeyDown('Y', 21)}, 5},
        {"close ignores escape, takes enter", kMessageBoxClose, {KeyDown(VK_ESCAPE, 1), KeyDown(VK_RETURN, 28)}, 2},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new box for each case, so nothing from one case carries over into the next.
        UiMessageBox box("Title", c.style, "A message for the player");
        source_.script = c.script;
        EXPECT_EQ(box.RunModal(queue_), c.result);
        // RunModal must leave the box closed whatever ended it.
        EXPECT_FALSE(box.IsShown());
    }
}

TEST_F(ModalTest, ClickOnTheSecondButtonGivesItsResult) {
    UiMessageBox box("Quit", kMessageBoxYesNo, "Really?");
    // The box is opened only to learn where its buttons lie. The script is built from those places
    // after Close, so the second button must be in the same place when RunModal opens the box
    // again.
    box.Open();
    ASSERT_EQ(box.ButtonCount(), 2);
    const UiSkinButton& no = *box.Button(1);
    box.Close();
    source_.script = {CentreOf(WM_LBUTTONDOWN, no), CentreOf(WM_LBUTTONUP, no)};
    EXPECT_EQ(box.RunModal(queue_), 6);
}

TEST_F(ModalTest, BoxIsCentredAndSizedByItsMessage) {
    UiMessageBox shortBox("T", kMessageBoxOk, "Hi");
    // A short message gives 125 + 40 and a long one its text width + 40, so the test expects 125
    // to be the least text width.
    EXPECT_EQ(shortBox.GetWidth(), 125 + 40);
    const std::string longText(80, 'm');
    UiMessageBox longBox("T", kMessageBoxOk, longText);
    EXPECT_EQ(longBox.GetWidth(), UiTextWidth(longText) + 40);
    // The box is centred on the 800-pixel page: a width of 500 would put it at x 150.
    EXPECT_EQ(longBox.GetX(), (800 - longBox.GetWidth()) / 2);
    EXPECT_EQ(longBox.GetHeight(), 100);
}

TEST_F(ModalTest, UnknownStyleHasNoButtons) {
    // 48 matches none of the named styles.
    UiMessageBox box("T", 48, "No buttons");
    box.Open();
    EXPECT_EQ(box.ButtonCount(), 0);
    box.Close();
}

TEST_F(ModalTest, LoopWaitsForEachMessageInsteadOfSpinning) {
    UiMessageBox box("T", kMessageBoxOk, "Wait");
    // Four messages must cost exactly four waits. The polls are capped at four per wait plus four,
    // so a loop that spins between messages fails here; the source also posts a quit after 100000
    // polls.
    source_.script = {Mouse(WM_MOUSEMOVE, 1, 1), Mouse(WM_MOUSEMOVE, 2, 2), Msg{WM_PAINT, 0, 0},
                      KeyDown(VK_ESCAPE, 1)};
    EXPECT_EQ(box.RunModal(queue_), 1);
    EXPECT_EQ(source_.waits, 4);  // one wait per message
    EXPECT_LE(source_.polls, 4 * source_.waits + 4);
    // What the loop does not handle itself goes to the window procedure.
    ASSERT_EQ(forwarded_.size(), 1u);
    EXPECT_EQ(forwarded_[0].message, WM_PAINT);
    EXPECT_GT(presenter_.flushes, 0);
}

TEST_F(ModalTest, QuitLeavesTheDialogAndIsPassedOn) {
    UiMessageBox box("T", kMessageBoxOk, "Bye");
    // Once the script is used up the source posts a quit with code 0, because quitWhenDone is set.
    source_.script = {Mouse(WM_MOUSEMOVE, 1, 1)};  // then the source posts quit
    EXPECT_EQ(box.RunModal(queue_), 0);
    Msg msg;
    // RunModal must repost the quit, so the outer GetMessage still sees it and returns false.
    EXPECT_FALSE(queue_.GetMessage(msg));
    EXPECT_EQ(msg.message, WM_QUIT);
}

TEST_F(ModalTest, CapsLockGoesToTheWindowProcedure) {
    UiMessageBox box("T", kMessageBoxOk, "Caps");
    source_.script = {KeyDown(VK_CAPITAL, 58), KeyDown(VK_ESCAPE, 1)};
    box.RunModal(queue_);
    ASSERT_EQ(forwarded_.size(), 1u);
    EXPECT_EQ(forwarded_[0].wParam, static_cast<std::uintptr_t>(VK_CAPITAL));
}

// Counts DrawFrame calls, and runs one input pass for each HandleInput.
class OwnerDialog : public UiDialog {
public:
    using UiDialog::UiDialog;
    void HandleInput() override { RunInputPass(); }
    int frames = 0;
    void DrawFrame() override {
        ++frames;
        UiDialog::DrawFrame();
    }
};

// Opening the box over its owner must deactivate the owner and redraw it once. Closing the box
// reactivates the owner and redraws it a second time. The teardown undoes the setup in reverse
// order.
TEST_F(ModalTest, DialogOverAWindowDeactivatesItUntilItCloses) {
    OwnerDialog owner(nullptr, 100, 100, 400, 300, "Owner");
    owner.Open();
    UiMessageBox box("T", kMessageBoxOk, "On top");
    box.SetParent(&owner);
    owner.AddWindow(&box);
    box.Open();
    EXPECT_FALSE(owner.IsActive());
    EXPECT_EQ(owner.frames, 1);
    box.Close();
    EXPECT_TRUE(owner.IsActive());
    EXPECT_EQ(owner.frames, 2);
    owner.RemoveWindow(&box);
    box.SetParent(nullptr);
    owner.Close();
}

TEST_F(ModalTest, ClosingPutsBackWhatWasUnder) {
    GfxSetActiveBuffer(page_);
    GfxSetColour(GfxRgb(10, 120, 30));
    GfxFillRect(0, 799, 0, 599);
    const std::uint32_t table = GfxGetPixel(400, 300);
    UiMessageBox box("T", kMessageBoxOk, "Covering");
    box.Open();
    EXPECT_NE(GfxGetPixel(400, 300), table);
    box.Close();
    // Checks the box's top-left corner, the page centre, and a point on the box's right edge.
    for (auto [x, y] : {std::pair{box.GetX(), box.GetY()}, {400, 300}, {box.GetX() + box.GetWidth() - 1, 349}}) {
        EXPECT_EQ(GfxGetPixel(x, y), table) << x << "," << y;
    }
}

}  // namespace
}  // namespace quillon::test
