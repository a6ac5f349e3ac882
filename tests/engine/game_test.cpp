// The base class: clock, score, score panel, end of a deal, commands, status.
#include <gtest/gtest.h>

#include "game_fixture.h"

namespace quillon::test {
namespace {

// Test game whose rule factor and win state the test sets directly. IsWon is true only while the
// deal is also finished.
class ScoreProbeGame : public TestGame {
public:
    using TestGame::TestGame;
    double GetRuleFactor() const override { return factor; }
    bool IsWon() const override { return finished && won; }
    // Writes the protected score and finished state directly, so ComputeScore can be checked
    // without playing any moves.
    void Set(int points, bool over) {
        score = points;
        finished = over;
    }
    double factor = 1.0;
    bool won = false;
};

TEST(TimePenalty, OnePointPerTenSeconds) {
    FakeServices services;
    RecordingCanvas canvas;
    TestGame game(canvas, services);
    // The penalty is the elapsed seconds divided by ten, truncated, then negated: 9 s gives 0, 10
    // s gives -1, 59 s gives -5.
    const std::pair<int, int> cases[] = {{0, 0}, {9, 0}, {10, -1}, {59, -5}, {600, -60}};
    for (const auto& [seconds, penalty] : cases) EXPECT_EQ(game.TimePenalty(seconds), penalty) << seconds;
}

TEST(ComputeScore, PenaltyThenRuleFactorThenWinFactor) {
    struct Case {
        int score, seconds;
        double factor;
        bool finished, won;
        int expected;
    };
    // The expected values trace (score + penalty) × rule factor, then × 1.5 only for a won
    // finished deal, truncated toward zero. Examples: (50 - 5) × 0.5 = 22.5 gives 22; -10 × 1.5
    // gives -15; and -3 with 25 s gives -3 - 2 = -5.
    const Case cases[] = {
        {100, 35, 1.0, true, true, 145},  // (100 - 3) x 1.5, truncated
        {100, 35, 1.0, true, false, 97},  {100, 35, 1.0, false, false, 97},
        {-10, 0, 1.0, true, true, -15},   {50, 59, 0.5, false, false, 22},
        {-3, 25, 1.0, false, false, -5},  {0, 0, 2.0, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.score << " points, " << c.seconds << " s");
        FakeServices services;
        RecordingCanvas canvas;
        ScoreProbeGame game(canvas, services);
        // Starting the deal first means the clock starts before `now` is moved forward.
        game.NewGame(0);
        services.now += c.seconds;
        game.factor = c.factor;
        game.won = c.won;
        game.Set(c.score, c.finished);
        EXPECT_EQ(game.ComputeScore(), c.expected);
    }
}

using ClockTest = GameFixture;

// A second pause must not restart the pause interval, and a second resume must not charge time
// again. Only the first 10 s and the last 5 s count.
TEST_F(ClockTest, PausingTwiceDoesNotChargeThePausedTime) {
    services.now += 10;
    game->PauseClock();
    services.now += 20;
    game->PauseClock();
    EXPECT_EQ(game->ElapsedSeconds(), 10);
    services.now += 30;
    game->ResumeClock();
    EXPECT_EQ(game->ElapsedSeconds(), 10);
    game->ResumeClock();
    services.now += 5;
    EXPECT_EQ(game->ElapsedSeconds(), 15);
}

// A slide from (0,0) to (25,0) is planned as two frames. Each frame saves the 52×82 area under the
// card, draws it, marks it dirty and presents. Unless the card is kept, the last frame is also
// restored and presented once more. A back of -1 draws the face; any other value draws that card
// back.
TEST_F(ClockTest, AnimationDrawsEachPlannedFrameAndVanishesUnlessKept) {
    struct Case {
        bool keep;
        int back;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {false, -1, {"save 0,0,52,82", "card 0,0 K3", "dirty 0,0,52,82", "present",
                     "restore 0,0,52,82", "dirty 0,0,52,82", "save 25,0,77,82", "card 25,0 K3",
                     "dirty 25,0,77,82", "present", "restore 25,0,77,82", "dirty 25,0,77,82", "present"}},
        {true, 2, {"save 0,0,52,82", "back 0,0 2", "dirty 0,0,52,82", "present",
                   "restore 0,0,52,82", "dirty 0,0,52,82", "save 25,0,77,82", "back 25,0 2",
                   "dirty 25,0,77,82", "present"}},
    };
    for (const Case& c : cases) {
        canvas.log.clear();
        services.paced = 0;
        game->AnimateCard({0, 0}, {25, 0}, C(3, kRankKing), c.keep, true, c.back);
        EXPECT_EQ(canvas.log, c.log);
        // PaceFrame is called once per planned frame, for both cases.
        EXPECT_EQ(services.paced, 2);
    }
}

using ScorePanelTest = GameFixture;

TEST_F(ScorePanelTest, ChoosesLinesByStateAndSkipsUnchangedRedraws) {
    // While dealing, the panel shows string 44 over string 45.
    EXPECT_EQ(canvas.Lines("panel").front(), "panel Dealing|...");
    canvas.log.clear();
    game->DrawScorePanel();
    game->DrawScorePanel();
    // Two redraws in a row produce only one panel line, because a redraw with unchanged text is
    // skipped.
    EXPECT_EQ(canvas.Lines("panel"), std::vector<std::string>{"panel Score|0"});

    game->PauseClock();
    game->DrawScorePanel();
    // "Game" is string 24, "&Game", with its hot-key mark removed.
    EXPECT_EQ(canvas.Lines("panel").back(), "panel Game|Paused");
}

// Giving up while paused finishes the deal but leaves the final score at kNoFinalScore, so the
// panel stays on the pause text. The score is shown and the high-score window opens only after the
// clock resumes.
TEST_F(ScorePanelTest, GivingUpWhilePausedWaitsForResumeAndNeverShowsTheSentinel) {
    Command(kCommandPause);
    Command(kCommandGiveUp);
    EXPECT_TRUE(game->IsFinished());
    EXPECT_EQ(game->FinalScore(), kNoFinalScore);
    EXPECT_EQ(canvas.Lines("panel").back(), "panel Game|Paused");
    EXPECT_TRUE(services.highScoreWindows.empty());

    Command(kCommandPause);
    game->DrawScorePanel();
    EXPECT_EQ(canvas.Lines("panel").back(), "panel Final Score|0");
    EXPECT_EQ(services.highScoreWindows, std::vector<std::string>{"Test Patience end"});
    EXPECT_TRUE(services.messageBoxes.empty());
}

// Four complete foundations: for each suit the ace comes first, then every rank below kRankAce in
// ascending order.
std::array<std::vector<Card>, 4> FullFoundations() {
    std::array<std::vector<Card>, 4> foundations;
    for (int suit = 0; suit < 4; ++suit) {
        auto& foundation = foundations[static_cast<std::size_t>(suit)];
        foundation.push_back(C(suit, kRankAce));
        for (int rank = 0; rank < kRankAce; ++rank) foundation.push_back(C(suit, rank));
    }
    return foundations;
}

TEST(EndOfDeal, SequenceDependsOnHowTheDealEnded) {
    enum class End { kBlocked, kGiveUp, kWin };
    struct Case {
        const char* what;
        int gameId;
        End end;
        std::vector<std::pair<int, int>> boxes;
        bool won;
        int finalScore;
    };
    // Every deal runs 100 s, for a penalty of -10; the win is multiplied by 1.5 to give -15. Only
    // game 61 shows the "no more moves" box (string 49). Games 16 and 40 end blocked without it.
    const Case cases[] = {
        {"blocked", 61, End::kBlocked, {{49, kMessageBoxOk}}, false, -10},
        {"blocked, game 16", 16, End::kBlocked, {}, false, -10},
        {"blocked, game 40", 40, End::kBlocked, {}, false, -10},
        {"given up", 61, End::kGiveUp, {}, false, -10},
        {"won", 61, End::kWin, {}, true, -15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeServices services;
        RecordingCanvas canvas;
        TestGame game(canvas, services, c.gameId);
        game.NewGame(0);
        services.now += 100;
        if (c.end == End::kWin) {
            // Putting all 52 cards on the foundations is enough for the game to detect the win; no
            // explicit end call is made.
            game.Arrange({}, FullFoundations());
        } else if (c.end == End::kGiveUp) {
            game.SetPendingCommand(kCommandGiveUp);
            game.ProcessInput();
        } else {
            game.ForceBlocked();
            game.CheckGameOver();
        }
        ASSERT_TRUE(game.IsFinished());
        game.DrawScorePanel();
        EXPECT_EQ(game.IsWon(), c.won);
        EXPECT_EQ(services.messageBoxes, c.boxes);
        EXPECT_EQ(services.endMusic, std::vector<bool>{c.won});
        EXPECT_EQ(services.endScreens, std::vector<bool>{c.won});
        EXPECT_EQ(game.FinalScore(), c.finalScore);
        EXPECT_EQ(services.highScores,
                  std::vector<std::string>{"Test Patience/Tester/" + std::to_string(c.finalScore)});
        EXPECT_EQ(canvas.Lines("panel").back(), "panel Final Score|" + std::to_string(c.finalScore));
    }
}

using EndOfDealTest = GameFixture;

// The final score is fixed the first time the deal ends at 30 s, giving -3. A later EndGame
// returns the same value and does not record or show a high score again. The clock also stops at
// 30.
TEST_F(EndOfDealTest, FinalScoreIsComputedOnce) {
    game->ForceBlocked();
    game->CheckGameOver();
    services.now += 30;
    const int final = game->EndGame();
    services.now += 300;
    EXPECT_EQ(game->EndGame(), final);
    game->DrawScorePanel();
    EXPECT_EQ(game->FinalScore(), -3);
    EXPECT_EQ(services.highScores.size(), 1u);
    EXPECT_EQ(services.highScoreWindows.size(), 1u);
    EXPECT_EQ(game->ElapsedSeconds(), 30);
}

// Ended in its first second, the deal's clock stands at 0 from then on.
TEST_F(EndOfDealTest, TheClockOfADealEndedAtOnceStandsStill) {
    game->ForceBlocked();
    game->CheckGameOver();
    game->EndGame();
    for (const int later : {1, 5}) {
        services.now += later;
        EXPECT_EQ(game->ElapsedSeconds(), 0) << later << " s later";
    }
}

// With automatic game over turned off, a blocked position is not treated as the end of the deal.
TEST_F(EndOfDealTest, BlockedDealStaysOpenWithoutAutomaticEnd) {
    services.autoGameOver = false;
    game->ForceBlocked();
    game->CheckGameOver();
    EXPECT_FALSE(game->IsFinished());
}

// When the high-score window answers kPlayAgain, giving up leads straight into a new deal. Score,
// final score, give-up flag and history are all reset, and a full pack is dealt again.
TEST_F(EndOfDealTest, PlayAgainDealsAFreshGame) {
    services.highScoreResult = kPlayAgain;
    Command(kCommandGiveUp);
    EXPECT_FALSE(game->IsFinished());
    EXPECT_FALSE(game->GaveUp());
    EXPECT_EQ(game->FinalScore(), kNoFinalScore);
    EXPECT_EQ(game->Score(), 0);
    EXPECT_EQ(game->UndoCount(), 0);
    EXPECT_EQ(canvas.Lines("panel").back(), "panel Score|0");
    ExpectEveryCardOnce();
}

class CommandTest : public GameFixture {
protected:
    // Menu fake: `open` controls what IsMenuBusy reports, and every ShowPaused call is recorded.
    struct RecordingMenu : GameMenu {
        bool IsOpen() const override { return open; }
        void ShowPaused(bool paused) override { shown.push_back(paused); }
        bool open = false;
        std::vector<bool> shown;
    };
};

TEST_F(CommandTest, PauseTogglesAndTellsTheMenu) {
    RecordingMenu menu;
    game->AttachMenu(&menu);
    EXPECT_FALSE(game->IsMenuBusy());
    menu.open = true;
    EXPECT_TRUE(game->IsMenuBusy());
    Command(kCommandPause);
    EXPECT_TRUE(game->IsPaused());
    Command(kCommandPause);
    EXPECT_FALSE(game->IsPaused());
    // One notification per toggle, in order: paused first, then resumed.
    EXPECT_EQ(menu.shown, (std::vector<bool>{true, false}));
}

TEST_F(CommandTest, TitleScreenAndQuitArePostedNotCarriedOut) {
    Command(kCommandTitleScreen);
    Command(kCommandQuit);
    EXPECT_EQ(services.escapes, 1);
    EXPECT_EQ(services.quits, 1);
    EXPECT_EQ(game->PendingCommand(), 0);
    // Both commands are only posted to the services. The pending command is cleared and the same
    // game 61 is still loaded.
    EXPECT_EQ(game->Dump().substr(0, 21), "game 61 Test Patience");
}

TEST_F(CommandTest, HighScoresPauseAndResumeTheClock) {
    game->SetPendingCommand(kCommandHighScores);
    // OnCommand returns false here, yet the later ProcessInput still finds the command pending and
    // handles it.
    EXPECT_FALSE(game->OnCommand());
    services.now += 10;
    EXPECT_EQ(game->ProcessInput(), 1);
    EXPECT_EQ(services.highScoreWindows, std::vector<std::string>{"Test Patience menu"});
    EXPECT_FALSE(game->IsPaused());
    EXPECT_EQ(game->PendingCommand(), 0);
    // With nothing pending, ProcessInput returns 0.
    EXPECT_EQ(game->ProcessInput(), 0);
}

TEST_F(CommandTest, StatusTextsAreCutAtTwoHundredCharacters) {
    game->SetStatusLeft(std::string(250, 'a'));
    EXPECT_EQ(game->StatusLeft(), std::string(200, 'a'));
    std::string accented;
    // Each repetition appends two bytes, so a 200-character cut keeps 400 bytes.
    for (int i = 0; i < 250; ++i) accented += "\xC3\xA9";
    game->SetStatusRight(accented);
    EXPECT_EQ(game->StatusRight(), accented.substr(0, 400));
    EXPECT_EQ(canvas.Lines("status").back(), "status " + std::string(200, 'a') + "|" + accented.substr(0, 400) + "|clear");
    // A single & is a hot-key mark and is dropped; && stands for a literal &.
    EXPECT_EQ(StripHotKeyMarks("&Save && &Quit"), "Save & Quit");
}

}  // namespace
}  // namespace quillon::test
