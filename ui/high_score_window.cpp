/*
 * Lays out and runs the high-score dialog. The constructor fills the heading from string 62 and
 * spreads two or three buttons evenly along the bottom. DrawContent prints the heading, the score
 * column and up to ten places, each cut to fit before the score. HandleInput maps the buttons and
 * Escape to a result; for Erase it calls the erase callback first.
 */
#include "ui/high_score_window.h"

namespace quillon {

namespace {
constexpr int kHeadingY = 51;
constexpr int kColumnX = 205;
constexpr int kColumnY = 60;
constexpr int kNameX = 35;
constexpr int kScoreX = 220;
// The least room kept free between a place's name and its score.
constexpr int kScoreGap = 8;
// The room for "N. name": 220 - 8 - 35 = 177 pixels.
constexpr int kPlaceLineWidth = kScoreX - kScoreGap - kNameX;
constexpr std::string_view kWidestPlaceNumber = "10. ";
constexpr int kFirstLineY = 85;
constexpr int kLineSpacing = 20;
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 30;
constexpr int kButtonsY = HighScoreWindow::kHeight - 50;

// The left edge of button `index` of `count` spread evenly across the window.
int ButtonX(int index, int count) {
    // With three buttons gap = (360 - 300) / 4 = 15, giving left edges 15, 130 and 245. With two
    // buttons the edges are 53 and 206.
    const int gap = (HighScoreWindow::kWidth - count * kButtonWidth) / (count + 1);
    return gap + index * (gap + kButtonWidth);
}
}  // namespace

// Measured against the widest place number, "10. ", so a name that fits there fits in every place.
int HighScoreWindow::WidestName() { return kPlaceLineWidth - UiTextWidth(kWidestPlaceNumber); }

std::string HighScoreHeading(std::string_view format, std::string_view gameName) {
    std::string heading(format);
    const std::size_t at = heading.find("%s");
    if (at != std::string::npos) heading.replace(at, 2, gameName);
    return heading;
}

HighScoreWindow::HighScoreWindow(const StringLookup& strings, std::string_view gameName,
                                 std::vector<HighScoreLine> lines, bool endOfGame, std::function<void()> erase)
    : UiDialog(nullptr, kX, kY, kWidth, kHeight, strings(kTitleString)),
      heading_(HighScoreHeading(strings(kHeadingString), gameName)),
      scoreColumn_(strings(kScoreColumnString)),
      noScores_(strings(kNoScoresString)),
      lines_(std::move(lines)),
      eraseTable_(std::move(erase)),
      close_(this, ButtonX(0, endOfGame ? 3 : 2), kButtonsY, kButtonWidth, kButtonHeight, strings(kCloseString)),
      erase_(this, ButtonX(1, endOfGame ? 3 : 2), kButtonsY, kButtonWidth, kButtonHeight, strings(kEraseString)) {
    if (endOfGame) {
        playAgain_ = std::make_unique<UiSkinButton>(this, ButtonX(2, 3), kButtonsY, kButtonWidth, kButtonHeight,
                                                    strings(kPlayAgainString));
    }
}

// The buttons go while the window they belong to still exists.
HighScoreWindow::~HighScoreWindow() { playAgain_.reset(); }

int HighScoreWindow::PageCount() const {
    // Rounds up: 0 lines give 0 pages, 10 lines give 1, and 11 lines give 2.
    return (static_cast<int>(lines_.size()) + kLinesPerPage - 1) / kLinesPerPage;
}

void HighScoreWindow::DrawContent() {
    const std::uint32_t colour = UiDialogTextColour();
    GfxSetActiveBuffer(UiDrawingBuffer());
    GfxSetClip(x_ + kBorder, x_ + width_ - 1 - kBorder, y_, y_ + height_ - 1);
    UiPrint(heading_, x_ + width_ / 2, y_ + kHeadingY, 0, 0, colour);
    UiPrint(scoreColumn_, x_ + kColumnX, y_ + kColumnY, -1, -1, colour);
    if (lines_.empty()) UiPrint(noScores_, x_ + kNameX, y_ + kFirstLineY, -1, -1, colour);
    // Only the first kLinesPerPage lines are drawn; the rest are kept but never shown.
    const std::size_t shown = std::min<std::size_t>(lines_.size(), kLinesPerPage);
    for (std::size_t i = 0; i < shown; ++i) {
        const int y = y_ + kFirstLineY + kLineSpacing * static_cast<int>(i);
        // The place number and the name are fitted together, so the number counts against the 177
        // pixels.
        const std::string place = UiFitText(std::to_string(i + 1) + ". " + lines_[i].name, kPlaceLineWidth);
        UiPrint(place, x_ + kNameX, y, -1, -1, colour);
        UiPrint(std::to_string(lines_[i].score), x_ + kScoreX, y, -1, -1, colour);
    }
    UiRestoreFullClip();
}

void HighScoreWindow::HandleInput() {
    TranslateInput();
    const bool escape =
        uiEvent.kind == kUiNone && uiEvent.keyClass == kKeyPress && uiEvent.character == platform::VK_ESCAPE;
    ProcessInput();
    if (uiEvent.kind == kUiCommand) {
        if (uiEvent.sourceId == close_.GetId()) SetResult(kClosed);
        if (uiEvent.sourceId == erase_.GetId()) {
            if (eraseTable_) eraseTable_();
            SetResult(kClosed);
        }
        if (playAgain_ && uiEvent.sourceId == playAgain_->GetId()) SetResult(kPlayAgain);
    }
    // Escape closes only when no result has been set yet, so it never overrides Play Again or
    // Erase.
    if (escape && Result() == 0) SetResult(kClosed);
}

}  // namespace quillon
