/*
 * Plans the frame positions of a straight slide between two points. ComputeSteps takes the frame
 * count from the longer axis and sets a whole per-frame move on each axis. StepAxis adds one extra
 * pixel per frame until the leftover is spent. PlanSlide records each frame and puts the last one
 * exactly on the target.
 */
#include "engine/slide.h"

#include <algorithm>
#include <cstdlib>

namespace quillon {
namespace {

struct SlideSteps {
    int frames = 1;
    Point move;
    Point rest;
};

int Signed(int magnitude, int direction) { return direction < 1 ? -magnitude : magnitude; }

// Example: ddx = 25, ddy = 0, s = 10 gives 2 frames, a move of {10, 0} and a rest of {5, 0}. The
// frames are then from and to.
SlideSteps ComputeSteps(int ddx, int ddy, int s) {
    const int ax = std::abs(ddx);
    const int ay = std::abs(ddy);
    SlideSteps p;
    if (ax == 0) {
        p.frames = ay / s;
        p.move = {0, Signed(s, ddy)};
        p.rest = {0, std::abs(s * p.frames - ay)};
    } else if (ay == 0) {
        p.frames = ax / s;
        p.move = {Signed(s, ddx), 0};
        p.rest = {std::abs(s * p.frames - ax), 0};
    } else if (ay < ax) {
        p.frames = std::max(1, ax / s);
        p.move = {Signed(s, ddx), ddy / p.frames};
        p.rest = {std::abs(s * p.frames - ax), std::abs(std::abs(p.move.y) * p.frames - ay)};
    } else {
        p.frames = std::max(1, ay / s);
        p.move = {ddx / p.frames, Signed(s, ddy)};
        p.rest = {std::abs(std::abs(p.move.x) * p.frames - ax), std::abs(s * p.frames - ay)};
    }
    // A distance shorter than one step gives 0 frames above, so the slide becomes a single frame
    // at the target.
    p.frames = std::max(p.frames, 1);
    return p;
}

int StepAxis(int position, int move, int& rest, int direction) {
    position += move;
    if (rest > 0) {
        position += direction < 0 ? -1 : 1;
        --rest;
    }
    return position;
}

}  // namespace

std::vector<Point> PlanSlide(Point from, Point to, int step) {
    const int ddx = to.x - from.x;
    const int ddy = to.y - from.y;
    SlideSteps p = ComputeSteps(ddx, ddy, std::max(step, 1));
    std::vector<Point> frames;
    Point at = from;
    for (int frame = 0; frame < p.frames; ++frame) {
        // The last frame is the target itself, so rounding in the move and the rest can never
        // leave the group short of it.
        frames.push_back(frame == p.frames - 1 ? to : at);
        at.x = StepAxis(at.x, p.move.x, p.rest.x, ddx);
        at.y = StepAxis(at.y, p.move.y, p.rest.y, ddy);
    }
    return frames;
}

}  // namespace quillon
