/*
 * Reduces a picture to an indexed palette. VisibleColours counts each distinct non-key colour, and
 * if at most 255 remain they become the palette as they are. Otherwise MedianCut splits the
 * weighted colour list into boxes by greatest error reduction, and Refine moves the box centres by
 * k-means. ClearOfKeyCentre keeps each centre out of the corner near the key colour. Palettise
 * then puts the key at entry 0 and the visible colours after it, maps each distinct colour to its
 * nearest entry, and ReduceToPalette writes those entry colours back into the canvas.
 */
#include "palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <unordered_map>

#include "gfx/asset_formats.h"

namespace quillon::art {
namespace {

// One of the 256 entries is taken by the key colour, which leaves 255 for visible colours.
constexpr int kVisibleEntries = kPaletteSize - 1;
// This caps the k-means rounds; Refine stops sooner once no colour changes cluster.
constexpr int kRefinements = 16;

// Squared distances weigh green most and blue least, as the eye does.
constexpr std::array<double, 3> kWeights{3.0, 4.0, 2.0};

using Vec = std::array<double, 3>;

struct Weighted {
    FileRgb colour;
    double count;
};

Vec AsVec(FileRgb c) { return {double(c.r), double(c.g), double(c.b)}; }

// Packs a colour as 0xRRGGBB, which serves as the hash key for distinct colours.
std::uint32_t Packed(FileRgb c) { return (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b; }

double Distance(const Vec& a, const Vec& b) {
    double d = 0;
    // The weights are red 3, green 4 and blue 2 per squared unit, so points 10 apart in red score
    // 300 and points 10 apart in green score 400.
    for (int i = 0; i < 3; ++i) d += kWeights[i] * (a[i] - b[i]) * (a[i] - b[i]);
    return d;
}

// The point nearest `v` outside the near-key corner: for a cluster's mean that
// is the entry with the least squared error the corner allows.
Vec ClearOfKeyCentre(Vec v) {
    // The excluded corner has red and blue both at least kNearKeyRedBlue and green below
    // kClearGreen; a point with any coordinate outside that passes through unchanged.
    const double lowest = kNearKeyRedBlue - 1;
    if (v[0] <= lowest || v[2] <= lowest || v[1] >= kClearGreen) return v;
    // Compares three ways out of the corner: raising green to kClearGreen, or lowering red or blue
    // to one below kNearKeyRedBlue. The cheapest by weighted distance wins, and ties keep the
    // earlier candidate, green first. A cluster's error grows by its weight times the squared
    // distance its centre moves from the mean, so the nearest allowed point is also the one with
    // the least error.
    Vec best = v;
    best[1] = kClearGreen;
    for (int axis : {0, 2}) {
        Vec lowered = v;
        lowered[axis] = lowest;
        if (Distance(lowered, v) < Distance(best, v)) best = lowered;
    }
    return best;
}

// Running sums that give the mean and the weighted squared error of a set.
struct Moments {
    double weight = 0;
    Vec sum{}, squares{};

    // Each colour counts `count` times, so the sums are weighted by pixel count.
    void Add(const Weighted& w) {
        const Vec v = AsVec(w.colour);
        weight += w.count;
        for (int i = 0; i < 3; ++i) {
            sum[i] += w.count * v[i];
            squares[i] += w.count * v[i] * v[i];
        }
    }
    // Subtracting a prefix from the whole gives the moments of the rest of the box without a
    // second pass, which is how FindBestCut scores the upper side of each cut.
    Moments Minus(const Moments& part) const {
        Moments m = *this;
        m.weight -= part.weight;
        for (int i = 0; i < 3; ++i) {
            m.sum[i] -= part.sum[i];
            m.squares[i] -= part.squares[i];
        }
        return m;
    }
    double Error() const {
        if (weight <= 0) return 0;
        double e = 0;
        // Per channel, Σx² − (Σx)²/W is the weighted sum of squared deviations from the mean. The
        // clamp at zero absorbs rounding that can make a tight cluster's error slightly negative.
        for (int i = 0; i < 3; ++i) e += kWeights[i] * (squares[i] - sum[i] * sum[i] / weight);
        return std::max(0.0, e);
    }
    // Divides by the weight, so callers ask only for the mean of non-empty sets.
    Vec Mean() const { return {sum[0] / weight, sum[1] / weight, sum[2] / weight}; }
};

void SortAlong(std::vector<Weighted>& colours, std::size_t begin, std::size_t end, int axis) {
    std::sort(colours.begin() + static_cast<std::ptrdiff_t>(begin), colours.begin() + static_cast<std::ptrdiff_t>(end),
              [axis](const Weighted& a, const Weighted& b) {
                  const Vec va = AsVec(a.colour), vb = AsVec(b.colour);
                  // Ties on the axis fall back to comparing the whole colour. Equal keys are then
                  // never left to std::sort, which is not stable, so the cut positions stay the
                  // same on every run.
                  if (va[axis] != vb[axis]) return va[axis] < vb[axis];
                  return a.colour < b.colour;
              });
}

// A run of `colours` that will share one palette entry, with the cut that
// would lower the squared error most if it were split.
struct Box {
    // A half-open range [begin, end) of the shared colour list; the boxes cover disjoint ranges of
    // it.
    std::size_t begin, end;
    int axis = 0;
    std::size_t cut = 0;
    double gain = 0;
};

void FindBestCut(std::vector<Weighted>& colours, Box& box) {
    box.gain = 0;
    // A box of one colour has nothing to split and keeps a gain of 0, so MedianCut never picks it.
    if (box.end - box.begin < 2) return;
    Moments all;
    for (std::size_t i = box.begin; i < box.end; ++i) all.Add(colours[i]);
    const double whole = all.Error();
    // Each axis is sorted in turn, and every boundary between a prefix and its remainder is
    // scored. `cut` is the index of the first colour of the upper part, so both parts are
    // non-empty. The range is left sorted along blue, which need not be the chosen axis.
    for (int axis = 0; axis < 3; ++axis) {
        SortAlong(colours, box.begin, box.end, axis);
        Moments left;
        for (std::size_t i = box.begin; i + 1 < box.end; ++i) {
            left.Add(colours[i]);
            const double gain = whole - left.Error() - all.Minus(left).Error();
            if (gain > box.gain) {
                box.gain = gain;
                box.axis = axis;
                box.cut = i + 1;
            }
        }
    }
}

// Variance-splitting median cut: splits the box whose best cut gains most
// until there are `entries` boxes or nothing left to split.
std::vector<Vec> MedianCut(std::vector<Weighted> colours, int entries) {
    std::vector<Box> boxes{{0, colours.size()}};
    FindBestCut(colours, boxes.front());
    while (static_cast<int>(boxes.size()) < entries) {
        const auto best = std::max_element(boxes.begin(), boxes.end(),
                                           [](const Box& a, const Box& b) { return a.gain < b.gain; });
        // The loop stops once the best remaining box cannot be improved, for example when every
        // box holds a single colour, so fewer than `entries` centres may result.
        if (best->gain <= 0) break;
        // FindBestCut left this range sorted along blue, so it must be re-sorted along the winning
        // axis before the stored cut index marks the same split again.
        SortAlong(colours, best->begin, best->end, best->axis);
        // The upper part is built from best's fields before best->end is shortened to the cut.
        // Both halves then get fresh cut scores, and push_back comes last because it may
        // invalidate the `best` iterator.
        Box upper{best->cut, best->end};
        best->end = best->cut;
        FindBestCut(colours, *best);
        FindBestCut(colours, upper);
        boxes.push_back(upper);
    }
    std::vector<Vec> centres;
    for (const Box& box : boxes) {
        Moments m;
        for (std::size_t i = box.begin; i < box.end; ++i) m.Add(colours[i]);
        // Each box's pixel-weighted mean, moved out of the near-key corner, becomes a starting
        // centre for Refine.
        centres.push_back(ClearOfKeyCentre(m.Mean()));
    }
    return centres;
}

std::size_t Nearest(const std::vector<Vec>& centres, const Vec& v) {
    std::size_t best = 0;
    // Ties go to the lowest index, and `centres` must not be empty.
    double bestDistance = Distance(centres[0], v);
    for (std::size_t i = 1; i < centres.size(); ++i) {
        const double d = Distance(centres[i], v);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// Lloyd's k-means over the distinct colours, starting from `centres`.
void Refine(const std::vector<Weighted>& colours, std::vector<Vec>& centres) {
    // Every owner starts at centres.size(), an index no cluster has, so the first round counts as
    // moved and the centres are updated at least once.
    std::vector<std::size_t> owner(colours.size(), centres.size());
    for (int round = 0; round < kRefinements; ++round) {
        bool moved = false;
        std::vector<Moments> clusters(centres.size());
        for (std::size_t i = 0; i < colours.size(); ++i) {
            const std::size_t nearest = Nearest(centres, AsVec(colours[i].colour));
            moved = moved || nearest != owner[i];
            owner[i] = nearest;
            clusters[nearest].Add(colours[i]);
        }
        // When the assignments match the previous round, the centres already equal their cluster
        // means, so further rounds would change nothing.
        if (!moved) return;
        for (std::size_t c = 0; c < centres.size(); ++c) {
            // A centre that lost all its colours keeps its old place instead of dividing by a zero
            // weight.
            if (clusters[c].weight > 0) centres[c] = ClearOfKeyCentre(clusters[c].Mean());
        }
    }
}

std::uint8_t Rounded(double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// The visible colours of the picture and how many pixels use each, in colour order.
std::vector<Weighted> VisibleColours(const Canvas& canvas) {
    std::unordered_map<std::uint32_t, double> counts;
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            const FileRgb c = FileColour(canvas.Pixel(x, y));
            // Counting by packed RGB merges pixels of equal file colour. Key-coloured pixels are
            // left out because entry 0 serves them.
            if (!IsKeyColour(c)) counts[Packed(c)] += 1;
        }
    }
    std::vector<Weighted> colours;
    for (const auto& [packed, count] : counts) {
        colours.push_back({{std::uint8_t(packed >> 16), std::uint8_t(packed >> 8), std::uint8_t(packed)}, count});
    }
    // Sorting removes the unordered_map's iteration order, so the same pixels always give the same
    // list and therefore the same palette.
    std::sort(colours.begin(), colours.end(), [](const Weighted& a, const Weighted& b) { return a.colour < b.colour; });
    return colours;
}

std::vector<FileRgb> VisiblePalette(const std::vector<Weighted>& colours) {
    std::vector<FileRgb> palette;
    // With 255 or fewer distinct colours, each keeps its exact value and no key-corner adjustment
    // is made.
    if (static_cast<int>(colours.size()) <= kVisibleEntries) {
        for (const Weighted& w : colours) palette.push_back(w.colour);
        return palette;
    }
    std::vector<Vec> centres = MedianCut(colours, kVisibleEntries);
    Refine(colours, centres);
    // The centres are rounded to whole channel values and passed through ClearOfKey. The sort and
    // unique then merge centres that rounded to the same colour, so the palette can end up with
    // fewer than 255 entries.
    for (const Vec& c : centres) palette.push_back(ClearOfKey({Rounded(c[0]), Rounded(c[1]), Rounded(c[2])}));
    std::sort(palette.begin(), palette.end());
    palette.erase(std::unique(palette.begin(), palette.end()), palette.end());
    return palette;
}

}  // namespace

IndexedPicture Palettise(const Canvas& canvas) {
    const std::vector<Weighted> colours = VisibleColours(canvas);
    const std::vector<FileRgb> visible = VisiblePalette(colours);
    const auto key = formats::kKeyColour;

    IndexedPicture picture;
    picture.width = canvas.Width();
    picture.height = canvas.Height();
    // Entry 0 is always the key, so visible colours start at index 1 and the largest possible
    // index, 255, still fits in a byte.
    picture.palette.push_back({key.r, key.g, key.b});
    picture.palette.insert(picture.palette.end(), visible.begin(), visible.end());

    std::vector<Vec> entries;
    for (const FileRgb& c : visible) entries.push_back(AsVec(c));
    std::unordered_map<std::uint32_t, std::uint8_t> indexOf;
    // Each distinct visible colour is assigned its nearest entry once, and in the exact case each
    // finds itself at distance zero. A picture with no visible colours gets a one-entry palette
    // and skips this loop.
    for (const Weighted& w : colours) {
        indexOf[Packed(w.colour)] = static_cast<std::uint8_t>(1 + Nearest(entries, AsVec(w.colour)));
    }
    picture.indices.reserve(static_cast<std::size_t>(picture.width) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const FileRgb c = FileColour(canvas.Pixel(x, y));
            // indexOf.at cannot miss, because the same FileColour and IsKeyColour tests decided
            // which colours were counted.
            picture.indices.push_back(IsKeyColour(c) ? 0 : indexOf.at(Packed(c)));
        }
    }
    return picture;
}

void ReduceToPalette(Canvas& canvas) {
    const IndexedPicture picture = Palettise(canvas);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // Indices are stored row by row, so pixel (x, y) sits at y × width + x.
            const std::uint8_t index = picture.indices[static_cast<std::size_t>(y) * picture.width + x];
            const FileRgb c = picture.palette[index];
            // Entry 0 becomes the all-zero pixel, which has zero alpha, and every other entry is
            // written opaque with alpha 0xFF.
            canvas.SetPixel(x, y, index == 0 ? 0 : 0xFF000000u | Packed(c));
        }
    }
}

}  // namespace quillon::art
