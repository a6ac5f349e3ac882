// Drag and drop, double-click moves and slide animations.
#include <cstdlib>

#include "engine/fan.h"
#include "engine/slide.h"
#include "engine/solitaire_game.h"

namespace quillon {
namespace {

// A refused drop slides back silently when the group was barely moved.
constexpr int kAudibleSlideBack = 10;

}  // namespace

// Places each card through GroupOffset on a fixed span, so a group drawn at a new place keeps the
// shape FanSpan gave it at its pile, whether it is dragged, slid or put back.
void SolitaireGame::DrawGroup(Point at, std::span<const Card> cards, Point span) {
    const int count = static_cast<int>(cards.size());
    for (int i = 0; i < count; ++i) {
        const Point offset = GroupOffset(span, count, i);
        canvas.DrawCard({at.x + offset.x, at.y + offset.y}, cards[static_cast<std::size_t>(i)]);
    }
}

void SolitaireGame::DrawDraggedGroup() { DrawGroup(dragAt, dragged.Cards(), dragSpan); }

Rect SolitaireGame::CursorConfinement() const {
    // The pointer may go wherever the whole image stays on the table; the
    // same limits as the refusals in OnMouseMove.
    const Rect image = GroupRect({0, 0}, dragSpan);
    return {grabDx - image.left, grabDy - image.top, grabDx - image.right + kTableWidth,
            grabDy - image.bottom + kTableHeight};
}

void SolitaireGame::OnMouseDown(int x, int y) {
    if (!AcceptsInput()) return;
    // Any drag still in progress is ended first, which sends its cards home before the registry is
    // searched again.
    CancelDrag();
    const CardGroup* group = FindCardGroupAt(x, y);
    if (group == nullptr) return;
    // The group is copied out of the registry because the found pointer stays valid only until the
    // registry changes.
    dragged = *group;
    PickUp(dragged);

    // The grab offset keeps the same point of the image under the pointer on every later move.
    grabDx = x - dragged.x;
    grabDy = y - dragged.y;
    dragAt = {dragged.x, dragged.y};
    dragSpan = FanSpan(dragAt, GetFanOffset(), dragged.count);
    dragRect = GroupRect(dragAt, dragSpan);
    if (!dragBuffer) dragBuffer = canvas.NewSavedPixels();
    // The table under the image is saved so that each move, the drop and a cancel can put it back.
    canvas.SavePixels(dragRect, *dragBuffer);
    // Only now is there an image to draw on top of later redraws.
    dragging = true;
    DrawDraggedGroup();
    canvas.MarkDirty(dragRect);
    canvas.Present();
    services.ConfineCursor(CursorConfinement());
}

void SolitaireGame::OnMouseMove(int x, int y) {
    if (!AcceptsInput() || !dragging) return;
    const Point at{x - grabDx, y - grabDy};
    const Rect moved = GroupRect(at, dragSpan);
    // A move that would push any part of the image off the table is ignored and the image stays
    // where it was. CursorConfinement keeps the pointer within these same limits.
    if (moved.left < 0 || moved.top < 0 || moved.right >= kTableWidth || moved.bottom >= kTableHeight) {
        return;
    }
    // The old background is restored before the new one is saved. In the other order the saved
    // pixels would hold the old image.
    canvas.RestorePixels(*dragBuffer);
    canvas.MarkDirty(dragRect);
    dragAt = at;
    dragRect = moved;
    canvas.SavePixels(dragRect, *dragBuffer);
    DrawDraggedGroup();
    canvas.MarkDirty(dragRect);
    canvas.Present();
}

bool SolitaireGame::IsSlideBackAudible(Point dropAt) const {
    return std::abs(dropAt.x - dragged.x) >= kAudibleSlideBack ||
           std::abs(dropAt.y - dragged.y) >= kAudibleSlideBack;
}

void SolitaireGame::OnMouseUp(int x, int y) {
    if (!dragging) return;
    if (!AcceptsInput()) {
        CancelDrag();
        return;
    }
    const DropZone* found = FindDropZoneAt(x, y);
    // The zone is held by value, so it stays usable whatever the drop does to the registry.
    const std::optional<DropZone> zone = found ? std::optional<DropZone>(*found) : std::nullopt;
    canvas.RestorePixels(*dragBuffer);
    canvas.MarkDirty(dragRect);
    // The image is gone from the table: redraws made by the drop or the
    // return (a new score in the panel, say) must not draw it again.
    dragging = false;
    if (zone && CanDrop(dragged, *zone)) {
        DropCards(dragged, *zone);
    } else {
        // The slide back starts at dragAt, where the image was last drawn. A refused move never
        // updates dragAt, so the release point may lie elsewhere.
        SlideGroup(dragAt, {dragged.x, dragged.y}, dragged.Cards(), dragSpan, true, false);
        // Example: a release 6 pixels right and 8 down of the pile slides back silently, while 10
        // or more on either axis plays the sound.
        if (IsSlideBackAudible({x - grabDx, y - grabDy})) services.PlaySfx("invalid.wav");
        ReturnCards();
    }
    services.ReleaseCursor();
    dragBuffer.reset();
    CheckGameOver();
    AfterMove();
}

void SolitaireGame::CancelDrag() {
    if (!dragging) return;
    dragging = false;
    canvas.RestorePixels(*dragBuffer);
    canvas.MarkDirty(dragRect);
    // After the background is restored, the cards are drawn again at the pile position with the
    // drag span, matching the shape they had when picked up.
    const Rect home = GroupRect({dragged.x, dragged.y}, dragSpan);
    DrawGroup({dragged.x, dragged.y}, dragged.Cards(), dragSpan);
    canvas.MarkDirty(home);
    ReturnCards();
    services.ReleaseCursor();
    dragBuffer.reset();
    canvas.Present();
}

void SolitaireGame::OnDoubleClick(int x, int y) {
    if (!AcceptsInput()) return;
    CancelDrag();
    // The game may handle the double-click itself; true means it did, and nothing more happens.
    if (PreDoubleClick(x, y)) return;
    const CardGroup* found = FindCardGroupAt(x, y);
    if (found == nullptr) return;
    const CardGroup group = *found;
    // Only foundation-class zones are tried, and the first one in registration order that accepts
    // the group wins.
    const DropZone* accepting = FindAcceptingZone(group, kFoundationZone);
    if (accepting == nullptr) return;
    const DropZone zone = *accepting;

    // PickUp takes the move's one snapshot. The group is moved here by the
    // slide, not held under the pointer, so no drag state is set.
    PickUp(group);
    AnimateGroup({group.x, group.y}, {zone.x, zone.y}, group.Cards(), true, false);
    DropCards(group, zone);
    AfterMove();
    CheckGameOver();
}

void SolitaireGame::Slide(Point from, Point to, Point span, bool keep, bool fast,
                          const std::function<void(Point)>& draw) {
    const std::vector<Point> frames = PlanSlide(from, to, fast ? kFastSlideStep : kSlowSlideStep);
    // The buffer belongs to this slide. Each frame restores what lay under the previous frame
    // before saving under the next one.
    const std::unique_ptr<SavedPixels> under = canvas.NewSavedPixels();
    Rect drawn;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // The first frame has nothing under it to restore yet.
        if (i > 0) {
            canvas.RestorePixels(*under);
            canvas.MarkDirty(drawn);
        }
        drawn = GroupRect(frames[i], span);
        canvas.SavePixels(drawn, *under);
        draw(frames[i]);
        canvas.MarkDirty(drawn);
        canvas.Present();
        services.PaceFrame();
    }
    // With keep false the last frame is erased as well, leaving the table as it was. With keep
    // true the group stays drawn at the target.
    if (!keep) {
        canvas.RestorePixels(*under);
        canvas.MarkDirty(drawn);
        canvas.Present();
    }
}

void SolitaireGame::AnimateCard(Point from, Point to, Card card, bool keep, bool fast, int back) {
    // A zero span makes the saved and restored rectangle exactly one card. A non-negative back
    // draws card back `back` instead of the face.
    Slide(from, to, {0, 0}, keep, fast, [&](Point at) {
        if (back >= 0) {
            canvas.DrawCardBack(at, back);
        } else {
            canvas.DrawCard(at, card);
        }
    });
}

void SolitaireGame::SlideGroup(Point from, Point to, std::span<const Card> cards, Point span, bool keep,
                               bool fast) {
    Slide(from, to, span, keep, fast, [&](Point at) { DrawGroup(at, cards, span); });
}

void SolitaireGame::AnimateGroup(Point from, Point to, std::span<const Card> cards, bool keep, bool fast) {
    // The span is taken from FanSpan at the start point and kept for the whole slide.
    SlideGroup(from, to, cards, FanSpan(from, GetFanOffset(), static_cast<int>(cards.size())), keep, fast);
}

}  // namespace quillon
