// DejaVu typefaces for the artwork, picked by fixed fontconfig patterns and
// rendered with fixed options so that every build draws the same pixels.
#pragma once

#include <cairo.h>

#include <string>

namespace quillon::art {

enum class Face { Serif, SerifBold, SerifItalic, SerifBoldItalic, Sans, SansBold, SansCondensedBold };

// Selects the face at a pixel size (the em size) on the context.
void SetFont(cairo_t* cr, Face face, double pixels);

double TextWidth(cairo_t* cr, const std::string& text);

// Draws with the left end of the baseline at (x, y).
void DrawText(cairo_t* cr, const std::string& text, double x, double y);

// Draws centred on cx with the baseline at y.
void DrawTextCentred(cairo_t* cr, const std::string& text, double cx, double y);

// Draws so that the ink of the text is centred on (cx, cy).
void DrawTextInkCentred(cairo_t* cr, const std::string& text, double cx, double cy);

// The text's outline as the current path, centred on cx with the baseline at y
// (for outlined lettering: stroke, then fill).
void TextPathCentred(cairo_t* cr, const std::string& text, double cx, double y);

// The largest size up to `pixels` at which the text fits in `maxWidth`.
double FitFontSize(cairo_t* cr, Face face, const std::string& text, double pixels, double maxWidth);

// Releases the faces and the libraries behind them; call once before exit.
void ShutdownFonts();

}  // namespace quillon::art
