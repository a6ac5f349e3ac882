// Construction, clock, score, score panel, status bar, commands and the end
// of a deal.
#include "engine/solitaire_game.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace quillon {
namespace {

// String ids passed to services.LocalString and ShowMessageBox.
constexpr int kStringLoseMessage = 49;
constexpr int kStringDealingLabel = 44;
constexpr int kStringDealingValue = 45;
constexpr int kStringFinalScore = 46;
constexpr int kStringPausedLabel = 24;
constexpr int kStringPausedValue = 47;
constexpr int kStringScore = 48;

// The two grid games end without the "no more moves" message.
bool ShowsLoseMessage(int gameId) { return gameId != 16 && gameId != 40; }

// The commands OnCommand carries out itself. kCommandHighScores is not among them; ProcessInput
// handles it once OnCommand declines.
bool IsBaseCommand(int command) {
    switch (command) {
        case kCommandUndo:
        case kCommandPause:
        case kCommandNewDeal:
        case kCommandGiveUp:
        case kCommandTitleScreen:
        case kCommandQuit:
            return true;
        default:
            return false;
    }
}

// Clamps to the int32 range before truncating toward zero, since converting an out-of-range double
// to int is undefined: 3.9 gives 3, -2.7 gives -2, and 5e9 gives 2147483647.
int TruncateToInt(double value) {
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    return static_cast<int>(std::trunc(std::clamp(value, kMin, kMax)));
}

}  // namespace

// A doubled mark skips its first '&' and keeps the second, and a lone '&' is dropped, so "&&Save
// &As" gives "&Save As".
std::string StripHotKeyMarks(std::string_view caption) {
    std::string text;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        const bool doubled = caption[i] == '&' && i + 1 < caption.size() && caption[i + 1] == '&';
        if (doubled) ++i;
        if (caption[i] != '&' || doubled) text += caption[i];
    }
    return text;
}

std::string TruncateText(std::string_view text, std::size_t maxChars) {
    std::size_t chars = 0;
    std::size_t end = 0;
    while (end < text.size()) {
        const auto lead = static_cast<unsigned char>(text[end]);
        // Takes the sequence length from the lead byte; a stray continuation byte counts as one
        // character.
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // Clamped so a sequence cut short at the end of the text cannot reach past it.
        length = std::min(length, text.size() - end);
        // Checked before advancing, so maxChars 0 gives an empty string, and "héllo" with 2 keeps
        // the 3 bytes of "hé".
        if (chars == maxChars) break;
        end += length;
        ++chars;
    }
    return std::string(text.substr(0, end));
}

// Members are built in declaration order, and services is declared before shoe, so the shoe
// receives a bound reference.
SolitaireGame::SolitaireGame(CardCanvas& canvas, GameServices& services, int gameId)
    : canvas(canvas), services(services), shoe(services), gameId(gameId),
      undoFiles_(services.UndoFolder()) {}

SolitaireGame::~SolitaireGame() {
    // The derived game is already gone, so its cards cannot be put back here;
    // the owner cancels a drag first. The cursor must not stay trapped.
    if (dragging) services.ReleaseCursor();
    undoFiles_.RemoveAll();
}

void SolitaireGame::ResetForNewDeal() {
    // Cancelled first, while the derived game still exists to take the cards back.
    CancelDrag();
    score = 0;
    // The sentinel makes EndGame compute a final score again for the new deal.
    finalScore = kNoFinalScore;
    paused = false;
    finished = false;
    clockStarted = false;
    gaveUp = false;
    ClearHotspots();
    ClearHistory();
}

void SolitaireGame::SetLayout(Point fan, Point fan2, InfoPlace info) {
    fanOffset = fan;
    fanOffset2 = fan2;
    infoPlace = info;
}

void SolitaireGame::ClearHotspots() {
    hotspots.ClearCardGroups();
    hotspots.ClearDropZones();
}

void SolitaireGame::AfterMove() {}
bool SolitaireGame::PreDoubleClick(int, int) { return false; }
Point SolitaireGame::GetFanOffset() const { return fanOffset; }
Point SolitaireGame::GetFanOffset2() const { return fanOffset2; }
InfoPlace SolitaireGame::GetInfoPlace() const { return infoPlace; }
double SolitaireGame::GetRuleFactor() const { return 1.0; }
void SolitaireGame::Undo() {}

// One point off per whole ten seconds, so 59 seconds costs 5.
int SolitaireGame::TimePenalty(int seconds) const { return -(seconds / 10); }

double SolitaireGame::GetWinFactor() const {
    if (!finished) return 1.0;
    // The 1.5 factor applies only to a finished deal that is won.
    return IsWon() ? 1.5 : 1.0;
}

bool SolitaireGame::AddCardGroup(int x, int y, std::span<const Card> cards, int pile, int index) {
    return hotspots.AddCardGroup(x, y, cards, pile, index);
}

void SolitaireGame::AddDropZone(int x, int y, const Rect& rect, int kind, int pile) {
    hotspots.AddDropZone(x, y, rect, kind, pile);
}

const CardGroup* SolitaireGame::FindCardGroupAt(int x, int y) const {
    return hotspots.FindCardGroupAt(x, y);
}

const DropZone* SolitaireGame::FindDropZoneAt(int x, int y) const {
    return hotspots.FindDropZoneAt(x, y);
}

const DropZone* SolitaireGame::FindAcceptingZone(const CardGroup& group, int kind) {
    // The registry asks this game's CanDrop about each candidate zone of the kind.
    return hotspots.FindAcceptingZone(kind,
                                      [&](const DropZone& zone) { return CanDrop(group, zone); });
}

// ----- clock -----

void SolitaireGame::StartClock(int elapsed) {
    // Back-dates the start so the clock continues from a snapshot's time: now 1000 and elapsed 90
    // give a start of 910.
    startTime = services.NowSeconds() - elapsed;
    endTime = startTime;
    clockStopped = false;
    clockStarted = true;
}

void SolitaireGame::PauseClock() {
    // Pausing twice must not move the pause start, or the first paused
    // stretch would be charged as playing time.
    if (paused) return;
    CancelDrag();
    paused = true;
    pauseTime = services.NowSeconds();
    // The panel says so at once: a dialog that pauses the game keeps the
    // score panel's timer from running until it closes.
    DrawScorePanel();
}

void SolitaireGame::ResumeClock() {
    if (!paused) return;
    const std::int64_t pausedFor = services.NowSeconds() - pauseTime;
    // Moving the start forward by the paused stretch leaves that stretch out; a 40-second pause
    // adds 40.
    startTime += pausedFor;
    // A clock stopped at the end of the deal keeps its stopped length.
    endTime += pausedFor;
    paused = false;
    // A finished deal's end sequence waits for the panel's next tick.
    if (!finished) DrawScorePanel();
}

void SolitaireGame::StopClock() {
    endTime = services.NowSeconds();
    clockStopped = true;
}

int SolitaireGame::ElapsedSeconds() const {
    // Cases are checked in order, so a stopped clock on a finished deal wins over a pause, and a
    // pause freezes the count at pauseTime.
    std::int64_t elapsed = 0;
    if (!clockStarted) {
        elapsed = 0;
    } else if (finished && clockStopped) {
        elapsed = endTime - startTime;
    } else if (paused) {
        elapsed = pauseTime - startTime;
    } else {
        elapsed = services.NowSeconds() - startTime;
    }
    // Clamped so a reading earlier than the start gives 0 rather than a negative time.
    return static_cast<int>(std::clamp<std::int64_t>(elapsed, 0, std::numeric_limits<std::int32_t>::max()));
}

// ----- score -----

int SolitaireGame::ComputeScore() const {
    // Applies the penalty, then the rule factor, then the win factor, truncating after each. A
    // score of 100 at 125 seconds gives 100 - 12 = 88, and 132 for a finished, won deal.
    const int penalty = TimePenalty(ElapsedSeconds());
    const int scaled = TruncateToInt((static_cast<double>(score) + penalty) * GetRuleFactor());
    return TruncateToInt(scaled * GetWinFactor());
}

int SolitaireGame::EndGame() {
    // While paused this only reports a score; the end sequence waits until the clock runs again.
    if (paused) return finalScore != kNoFinalScore ? finalScore : ComputeScore();
    if (!finished) return ComputeScore();
    if (!clockStopped) StopClock();
    if (finalScore != kNoFinalScore) return finalScore;

    // Stored before anything below can re-enter EndGame (PauseClock inside ShowHighScores draws
    // the panel), so those calls return it instead of starting the sequence again.
    finalScore = ComputeScore();
    DrawScorePanel(finalScore);
    CancelDrag();
    const bool won = IsWon();
    // No lose message when the deal was won, was given up, or is excluded by ShowsLoseMessage.
    if (!won && !gaveUp && ShowsLoseMessage(gameId)) {
        services.ShowMessageBox(kStringLoseMessage, kMessageBoxOk);
    }
    services.RequestEndMusic(won);
    services.ShowEndScreen(won);
    const std::string name(GetName());
    services.AddHighScore(name, services.PlayerName(), finalScore);
    if (ShowHighScores(name, true) == kPlayAgain) {
        ClearHotspots();
        NewGame(1);
    }
    // After a new deal, finished is false again, so the new deal's running score is returned.
    return finished ? finalScore : ComputeScore();
}

void SolitaireGame::ScorePanelLines(int shownScore, std::string& first, std::string& second) const {
    // Priority: not yet started, then the final score, then paused, then the running score.
    if (!clockStarted) {
        first = services.LocalString(kStringDealingLabel);
        second = services.LocalString(kStringDealingValue);
    } else if (finished && finalScore != kNoFinalScore) {
        first = services.LocalString(kStringFinalScore);
        second = std::to_string(finalScore);
    } else if (paused) {
        first = StripHotKeyMarks(services.LocalString(kStringPausedLabel));
        second = services.LocalString(kStringPausedValue);
    } else {
        first = services.LocalString(kStringScore);
        second = std::to_string(shownScore);
    }
}

void SolitaireGame::DrawScorePanel(std::optional<int> shownScore) {
    // Without a number the panel asks EndGame, which is how a panel draw on a finished deal starts
    // the end sequence.
    const int number = shownScore ? *shownScore : EndGame();
    std::string first;
    std::string second;
    ScorePanelLines(number, first, second);
    // Unchanged text is not drawn again; the initial "TEST" lines make the first call draw.
    if (first == shownFirstLine_ && second == shownSecondLine_) return;
    shownFirstLine_ = first;
    shownSecondLine_ = second;
    canvas.DrawScorePanel(first, second);
    // The dragged image is drawn again after the panel, before the page is shown.
    if (dragging) DrawDraggedGroup();
    canvas.Present();
}

int SolitaireGame::ShowHighScores(std::string_view name, bool endOfGame) {
    // The clock stands still while the window is open, and PauseClock also cancels any drag.
    PauseClock();
    const int result = services.ShowHighScores(name, endOfGame);
    ResumeClock();
    canvas.Present();
    return result;
}

// ----- status bar -----

void SolitaireGame::SetStatusLeft(std::string_view text) {
    // Cut to kStatusTextLength characters; the bar is then cleared, drawn and shown.
    statusLeft = TruncateText(text, kStatusTextLength);
    DrawStatusBar(true);
    canvas.Present();
}

void SolitaireGame::SetStatusRight(std::string_view text) {
    statusRight = TruncateText(text, kStatusTextLength);
    DrawStatusBar(true);
    canvas.Present();
}

void SolitaireGame::DrawStatusBar(bool clear) { canvas.DrawStatusBar(statusLeft, statusRight, clear); }

// ----- commands -----

bool SolitaireGame::IsMenuBusy() const { return menu_ != nullptr && menu_->IsOpen(); }

int SolitaireGame::ProcessInput() {
    if (pendingCommand_ == 0) return 0;
    CancelDrag();
    // A pending command that OnCommand does not carry out is cleared here; only the high-score
    // window is acted on.
    if (OnCommand()) return 1;
    if (std::exchange(pendingCommand_, 0) == kCommandHighScores) ShowHighScores(GetName(), false);
    return 1;
}

bool SolitaireGame::OnCommand() {
    if (!IsBaseCommand(pendingCommand_)) return false;
    const int command = std::exchange(pendingCommand_, 0);
    CancelDrag();
    switch (command) {
        case kCommandUndo:
            Undo();
            break;
        case kCommandPause:
            if (paused) {
                ResumeClock();
            } else {
                PauseClock();
            }
            // The menu's paused mark follows the new state.
            if (menu_ != nullptr) menu_->ShowPaused(paused);
            break;
        case kCommandNewDeal:
            ClearHotspots();
            NewGame(1);
            break;
        case kCommandGiveUp:
            // Set before CheckGameOver, which decides finished. The panel draw then runs EndGame,
            // which shows no lose message for a deal that was given up.
            gaveUp = true;
            CheckGameOver();
            DrawScorePanel();
            break;
        case kCommandTitleScreen:
            services.PostEscape();
            break;
        default:
            // kCommandQuit is the only base command left for the default.
            services.PostQuit();
            break;
    }
    return true;
}

}  // namespace quillon
