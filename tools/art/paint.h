// Drawing helpers shared by the card and skin artwork.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "canvas.h"

namespace quillon::art {

enum class Suit { Clubs, Diamonds, Spades, Hearts };  // in the order of the card's suit code

inline bool IsRed(Suit suit) { return suit == Suit::Diamonds || suit == Suit::Hearts; }

void SetColour(cairo_t* cr, Colour c);

// A straight ARGB pixel with its colour multiplied by `factor`, clamped.
std::uint32_t Brighten(std::uint32_t argb, double factor);
void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius);

// The suit symbol as the current path, centred on (cx, cy), `size` pixels high.
void SuitPath(cairo_t* cr, Suit suit, double cx, double cy, double size);
void FillSuit(cairo_t* cr, Suit suit, double cx, double cy, double size, Colour colour);

// Fills the current path with a vertical gradient running from `top` at row y
// to `bottom` at row y + h.
void FillPathVertical(cairo_t* cr, double y, double h, Colour top, Colour bottom);
// The same gradient over a rectangle (any current path is dropped first).
void FillVertical(cairo_t* cr, double x, double y, double w, double h, Colour top, Colour bottom);

// A small deterministic generator (xorshift), so textures are the same every build.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    std::uint32_t Next();
    double Unit() { return (Next() >> 8) * (1.0 / 16777216.0); }  // [0, 1)

private:
    std::uint32_t state_;
};

// Smooth value noise in [-1, 1] on a lattice of `cell` pixels.
class ValueNoise {
public:
    ValueNoise(std::uint32_t seed, double cell);
    double At(double x, double y) const;

private:
    static constexpr int kSize = 64;
    double values_[kSize][kSize];
    double cell_;
};

// Brightens or darkens each pixel of the rectangle by `shade(x, y)`, a
// factor around 1.
template <typename ShadeFn>
void ShadePixels(Canvas& canvas, int x0, int y0, int w, int h, ShadeFn shade) {
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) canvas.SetPixel(x, y, Brighten(canvas.Pixel(x, y), shade(x, y)));
    }
}

// Overlays a soft mottled texture (two noise scales) of strength `amount`
// (0..1 of full brightness) on the given rectangle of an opaque canvas.
void Mottle(Canvas& canvas, int x, int y, int w, int h, std::uint32_t seed, double amount, double cell);

// A five-pointed star path centred on (cx, cy).
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner);

}  // namespace quillon::art
