// The high-score window of one game: a heading with the game's name, the
// column heading and the table's places ("1. Ann" and the score), or a line
// saying there are none yet, with Close,
// Erase (the table is cleared through `erase`, then the window closes) and,
// at the end of a game, Play Again. Escape closes as Close does.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/choice_dialog.h"

namespace quillon {

struct HighScoreLine {
    std::string name;
    int score = 0;
};

// String 62 with the game's name put in place of its first "%s"; every other
// character, "%" included, is kept as written.
std::string HighScoreHeading(std::string_view format, std::string_view gameName);

class HighScoreWindow : public UiDialog {
public:
    static constexpr int kX = 200;
    static constexpr int kY = 100;
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 340;
    static constexpr int kLinesPerPage = 10;
    static constexpr int kTitleString = 61;
    static constexpr int kHeadingString = 62;
    static constexpr int kScoreColumnString = 48;
    static constexpr int kCloseString = 23;
    static constexpr int kEraseString = 63;
    static constexpr int kPlayAgainString = 64;
    static constexpr int kNoScoresString = 67;
    static constexpr int kClosed = kAccepted;
    static constexpr int kPlayAgain = 2002;

    // The widest name every place shows whole before its score; a wider one
    // is cut short with "...".
    static int WidestName();

    // `lines` best first; the first page of ten is shown.
    HighScoreWindow(const StringLookup& strings, std::string_view gameName, std::vector<HighScoreLine> lines,
                    bool endOfGame, std::function<void()> erase);
    ~HighScoreWindow() override;

    const std::string& Heading() const { return heading_; }
    int PageCount() const;
    UiSkinButton& CloseButton() { return close_; }
    UiSkinButton& EraseButton() { return erase_; }
    // Only at the end of a game.
    UiSkinButton* PlayAgainButton() { return playAgain_.get(); }

    void DrawContent() override;
    void HandleInput() override;

private:
    std::string heading_;
    std::string scoreColumn_;
    std::string noScores_;
    std::vector<HighScoreLine> lines_;
    std::function<void()> eraseTable_;
    UiSkinButton close_;
    UiSkinButton erase_;
    std::unique_ptr<UiSkinButton> playAgain_;
};

}  // namespace quillon
