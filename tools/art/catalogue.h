// The sixty games: their names and where they sit in the title list and the
// banner sheets.
#pragma once

#include "app/game_names.h"
#include "app/title_layout.h"
#include "ui/game_banners.h"

namespace quillon::art {

using app::GameName;
using app::kGameCount;
using ui::BannerInSheet;
using app::kTitleEntryHeight;
using app::kTitleEntryWidth;
using app::TitleEntrySheetPoint;
using app::TitleEntryScreenPoint;
using app::TitlePoint;

}  // namespace quillon::art
