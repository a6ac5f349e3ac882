// The base class of every game: it owns the shoe, the pick-up and drop
// registries, the drag and drop handlers and slide animations, the clock and
// score, the in-game commands, the end-of-game sequence and the undo
// snapshots. A game supplies layout, deal, rules and drawing through the
// virtual operations below, declared in their fixed slot order.
//
// Rules every game can rely on:
// - Input, snapshots and undo are refused while the clock is paused or the
//   deal is finished.
// - A move is: snapshot, change, redraw, CheckGameOver. One player action
//   makes one snapshot, so one Undo undoes one whole move.
// - A drag is cancelled (the cards go back, the cursor is released) before the
//   clock pauses, before a dialog opens and before a new deal; the owner calls
//   CancelDrag() before it destroys the game.
// - Every NewGame starts an empty undo history.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas.h"
#include "engine/card.h"
#include "engine/card_shoe.h"
#include "engine/hotspots.h"
#include "engine/services.h"
#include "engine/snapshot.h"
#include "engine/table_layout.h"
#include "engine/undo_files.h"

namespace quillon {

// Menu commands carried out by the base.
enum GameCommand : int {
    kCommandNewDeal = 1000,
    kCommandTitleScreen = 1003,
    kCommandQuit = 1004,
    kCommandUndo = 1005,
    kCommandPause = 1006,
    kCommandGiveUp = 1007,
    kCommandHighScores = 1213,
    // The rule-settings dialog and the rules page of a game with rule options.
    kCommandRuleSettings = 1114,
    kCommandViewRules = 1210,
};

inline constexpr int kNoFinalScore = 99999;
inline constexpr std::size_t kStatusTextLength = 200;
inline constexpr int kUndoPenalty = 5;

struct InfoPlace {
    Point point;
    Rect rect;
};

class SolitaireGame {
public:
    // The shared part of a snapshot, read but not yet applied.
    struct BaseState {
        CardShoe shoe;
        std::vector<Card> auxCards1;
        std::vector<Card> auxCards2;
    };

    // `canvas` and `services` must outlive the game. Builds the shoe, which
    // reseeds the random generator; does not deal.
    SolitaireGame(CardCanvas& canvas, GameServices& services, int gameId);
    virtual ~SolitaireGame();
    SolitaireGame(const SolitaireGame&) = delete;
    SolitaireGame& operator=(const SolitaireGame&) = delete;

    // Slot 0. Deal: `again` is 0 when the game was just chosen, 1 for another
    // deal of the same game. Starts with ResetForNewDeal().
    virtual void NewGame(int again) = 0;
    virtual void ClearHotspots();
    // Repaint everything; with `present` show the whole page; then CheckGameOver.
    virtual void Redraw(bool present) = 0;
    // Carry out an accepted drop: cards onto the target, score, sound, redraw.
    virtual void DropCards(const CardGroup& group, const DropZone& zone) = 0;
    virtual void AfterMove();
    // Snapshot, take the group's cards off their pile, redraw, CheckGameOver.
    virtual void PickUp(const CardGroup& group) = 0;
    // Undo a pick-up: DropNewestSnapshot(), cards back, CheckGameOver.
    virtual void ReturnCards() = 0;
    virtual bool CanDrop(const CardGroup& group, const DropZone& zone) = 0;
    // True when the game handled the double-click itself.
    virtual bool PreDoubleClick(int x, int y);
    // Decide whether the deal is won or blocked and set `finished`.
    virtual void CheckGameOver() = 0;
    // Usually one WriteSnapshot call.
    virtual void SaveUndo() = 0;
    virtual Point GetFanOffset() const;
    virtual Point GetFanOffset2() const;
    virtual std::string_view GetName() const = 0;
    virtual void OnMouseDown(int x, int y);
    virtual void OnMouseUp(int x, int y);
    virtual void OnMouseMove(int x, int y);
    virtual void OnDoubleClick(int x, int y);
    // The shared part of a snapshot: the whole shoe and both auxiliary lists.
    virtual void SaveBaseState(SnapshotWriter& writer) const;
    // Reads the shared part into `base` (a copy of the current one) without
    // applying it.
    virtual void LoadBaseState(SnapshotReader& reader, BaseState& base) const;
    // Usually RestoreSnapshot, apply, StartClock, FinishUndo.
    virtual void Undo();
    virtual InfoPlace GetInfoPlace() const;
    virtual double GetRuleFactor() const;
    virtual int TimePenalty(int seconds) const;
    virtual double GetWinFactor() const;
    virtual bool IsWon() const = 0;
    virtual void SetStatusLeft(std::string_view text);
    virtual void SetStatusRight(std::string_view text);
    virtual void DrawStatusBar(bool clear);
    // Runs a pending menu command; nonzero when the input was consumed.
    virtual int ProcessInput();
    virtual bool IsMenuBusy() const;
    // True for a game whose rule options the player edits: its menu then
    // offers the rule-settings dialog (1114).
    virtual bool HasRuleOptions() const { return false; }
    // True for a game with rule options, edited or fixed: its menu offers
    // the rules page (1210).
    virtual bool HasRulesPage() const { return HasRuleOptions(); }
    // Slot 32 (slot 31 is unused): carries out the pending command when it is
    // one of the base's; true then.
    virtual bool OnCommand();
    // Every pile of the table, bottom to top, for the dump. The shoe's cards
    // are added by the base.
    virtual void DescribePiles(std::vector<PileView>& piles) const = 0;

    // Clock, whole calendar seconds.
    void StartClock(int elapsed);
    void PauseClock();
    void ResumeClock();
    void StopClock();
    int ElapsedSeconds() const;

    int ComputeScore() const;
    // The running score while the deal is on; once it is finished, computes
    // the final score once and runs the end sequence.
    int EndGame();
    // Draws the panel with `shownScore`, or with EndGame()'s number when none.
    void DrawScorePanel(std::optional<int> shownScore = std::nullopt);
    // Result of the window (kPlayAgain asks for another deal).
    int ShowHighScores(std::string_view name, bool endOfGame);

    // Puts a dragged group back on its pile and releases the cursor.
    void CancelDrag();

    void SetPendingCommand(int command) { pendingCommand_ = command; }
    int PendingCommand() const { return pendingCommand_; }
    void AttachMenu(GameMenu* menu) { menu_ = menu; }

    // Slides for the games' own moves and deals; `back` >= 0 draws that card
    // back instead of the face. With `keep` the image stays at the end. A
    // group keeps the fanned shape it has at `from`.
    void AnimateCard(Point from, Point to, Card card, bool keep, bool fast, int back = -1);
    void AnimateGroup(Point from, Point to, std::span<const Card> cards, bool keep, bool fast);

    // The table as text for the test driver.
    std::string Dump() const;

    int GameId() const { return gameId; }
    int Score() const { return score; }
    int FinalScore() const { return finalScore; }
    int UndoCount() const { return undoCount; }
    bool IsPaused() const { return paused; }
    bool IsFinished() const { return finished; }
    bool IsClockStarted() const { return clockStarted; }
    bool GaveUp() const { return gaveUp; }
    bool IsDragging() const { return dragging; }
    const CardGroup& Dragged() const { return dragged; }
    const std::string& StatusLeft() const { return statusLeft; }
    const std::string& StatusRight() const { return statusRight; }
    const HotspotRegistry& Hotspots() const { return hotspots; }
    const CardShoe& Shoe() const { return shoe; }

protected:
    // Resets score, final score, flags and the undo history, cancels a drag
    // and clears the registries: the first step of every NewGame.
    void ResetForNewDeal();
    void SetLayout(Point fanOffset, Point fanOffset2, InfoPlace info);

    bool AcceptsInput() const { return !paused && !finished; }

    bool AddCardGroup(int x, int y, std::span<const Card> cards, int pile = -1, int index = -1);
    void RemoveCardGroup(const CardGroup* group) { hotspots.RemoveCardGroup(group); }
    void ClearCardGroups() { hotspots.ClearCardGroups(); }
    void AddDropZone(int x, int y, const Rect& rect, int kind, int pile = -1);
    void RemoveDropZone(int x, int y) { hotspots.RemoveDropZone(x, y); }
    void ClearDropZones() { hotspots.ClearDropZones(); }
    const CardGroup* FindCardGroupAt(int x, int y) const;
    const DropZone* FindDropZoneAt(int x, int y) const;
    // First zone of the kind (any for 0) whose CanDrop accepts the group.
    const DropZone* FindAcceptingZone(const CardGroup& group, int kind);

    // Writes one snapshot: the base state, then the game's fields. Nothing
    // while paused or finished. False when no snapshot was written.
    bool WriteSnapshot(const std::function<void(SnapshotWriter&)>& writeGameFields);
    // Reads the newest snapshot whole (its number is used up either way);
    // `readGameFields` reads the game's fields into temporaries. Only when
    // the file is exactly as long as expected and every check passed is the
    // base state applied and true returned; the game then applies its own.
    // With `restoredPiles` (the cards of the piles just read, as
    // DescribePiles would list them) a snapshot whose piles and shoe do not
    // hold the very cards of the table now is refused too: a damaged file
    // must not lose or copy a card.
    bool RestoreSnapshot(const std::function<void(SnapshotReader&)>& readGameFields,
                         const std::function<void(std::vector<PileView>&)>& restoredPiles = {});
    // Forgets the snapshot of a pick-up that was put back.
    void DropNewestSnapshot();
    // CheckGameOver, full redraw, the undo sound.
    void FinishUndo();

    // The running score and the clock of a snapshot, which every game writes
    // after its own fields.
    struct SavedScore {
        std::int32_t score = 0;
        std::int32_t elapsed = 0;
    };
    void WriteScoreAndClock(SnapshotWriter& writer) const;
    static SavedScore ReadScoreAndClock(SnapshotReader& reader);
    // Takes back the saved score less the undo penalty and runs the clock on
    // from the snapshot's time.
    void RestoreScoreAndClock(const SavedScore& saved, int penalty = kUndoPenalty);

    CardCanvas& canvas;
    GameServices& services;

    std::int32_t score = 0;
    CardShoe shoe;
    std::vector<Card> auxCards1;
    std::vector<Card> auxCards2;
    bool finished = false;
    bool gaveUp = false;
    const std::int32_t gameId;

private:
    void DrawGroup(Point at, std::span<const Card> cards, Point span);
    void DrawDraggedGroup();
    Rect CursorConfinement() const;
    void Slide(Point from, Point to, Point span, bool keep, bool fast,
               const std::function<void(Point)>& draw);
    void SlideGroup(Point from, Point to, std::span<const Card> cards, Point span, bool keep, bool fast);
    bool OpenNewUndoFile(std::span<const std::uint8_t> bytes);
    std::optional<std::vector<std::uint8_t>> OpenNewestUndoFile();
    void ClearHistory();
    void ScorePanelLines(int shownScore, std::string& first, std::string& second) const;
    bool IsSlideBackAudible(Point dropAt) const;

    HotspotRegistry hotspots;
    bool dragging = false;
    CardGroup dragged;
    std::int32_t grabDx = 0;
    std::int32_t grabDy = 0;
    Point dragAt;    // where the dragged image is drawn
    Point dragSpan;  // last card of the dragged image relative to the first
    std::int32_t undoCount = 0;
    std::unique_ptr<SavedPixels> dragBuffer;
    Rect dragRect;
    std::int64_t startTime = 0;
    std::int64_t pauseTime = 0;
    std::int64_t endTime = 0;
    bool clockStopped = false;  // at the end of the deal, at endTime
    bool paused = false;
    std::int32_t finalScore = kNoFinalScore;
    bool clockStarted = false;
    std::string statusLeft;
    std::string statusRight;

    Point fanOffset{0, 15};
    Point fanOffset2{10, 0};
    InfoPlace infoPlace;

    int pendingCommand_ = 0;
    GameMenu* menu_ = nullptr;
    std::string shownFirstLine_ = "TEST";
    std::string shownSecondLine_ = "TEST";
    UndoFiles undoFiles_;
};

// Removes the "&" hot-key marks of a caption ("&&" stands for one "&").
std::string StripHotKeyMarks(std::string_view caption);
// At most `maxChars` characters, never cutting a UTF-8 sequence.
std::string TruncateText(std::string_view text, std::size_t maxChars);

}  // namespace quillon
