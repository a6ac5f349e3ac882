// Where the sixty names of the title screen lie: on the page, where a click
// picks a game, and in the highlight sheet, which the artwork generator draws
// from the same numbers. Four columns of rows 28 pixels apart; the two middle
// columns start four rows lower.
#pragma once

namespace quillon::app {

inline constexpr int kTitleEntryCount = 60;
inline constexpr int kTitleEntryWidth = 174;
inline constexpr int kTitleEntryHeight = 27;

struct TitlePoint {
    int x, y;
};

namespace title_layout {

inline constexpr int kRowSpacing = 28;

// A column of names: its first entry, x and y of that entry on the page and
// in the sheet.
struct Column {
    int firstEntry, screenX, screenY, sheetX, sheetY;
};
inline constexpr Column kColumns[] = {
    {0, 23, 98, 0, 0},
    {17, 216, 210, 175, 112},
    {30, 404, 210, 350, 112},
    {43, 599, 98, 525, 0},
};

constexpr const Column& ColumnOf(int entry) {
    int column = 0;
    while (column + 1 < 4 && entry >= kColumns[column + 1].firstEntry) ++column;
    return kColumns[column];
}

}  // namespace title_layout

// Entry k (0..59) stands for game k + 1.
constexpr TitlePoint TitleEntryScreenPoint(int entry) {
    const title_layout::Column& c = title_layout::ColumnOf(entry);
    return {c.screenX, c.screenY + title_layout::kRowSpacing * (entry - c.firstEntry)};
}

constexpr TitlePoint TitleEntrySheetPoint(int entry) {
    const title_layout::Column& c = title_layout::ColumnOf(entry);
    return {c.sheetX, c.sheetY + title_layout::kRowSpacing * (entry - c.firstEntry)};
}

}  // namespace quillon::app
