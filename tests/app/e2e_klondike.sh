#!/bin/sh
# End-to-end check of Klondike in the real program on a virtual X display:
# a click on its title entry deals, a click on the stock turns cards onto the
# waste, a card dragged nowhere goes home, Escape returns to the title and a
# second Escape ends the program with exit code 0.
#   e2e_klondike.sh PROGRAM [FOLDER]   (FOLDER keeps the screenshots)
# Exit 77 (skipped) when Xvfb is not installed.
set -u
program=$1
shots=${2:-}
. "$(dirname "$0")/e2e_common.sh"

at() { set -- $(page_to_screen "$1" "$2"); echo "$1 $2"; }
is_card_face() {  # near-white
    case "$1" in srgb\(2[3-5][0-9],2[3-5][0-9],2[3-5][0-9]\)|gray\(25[0-5]\)|white) return 0 ;; esac
    return 1
}
keep_shot() { [ -z "$shots" ] || cp "$work/shot.png" "$shots/$1.png"; }
# Polls the page point until its colour passes `test`, for up to 20 s.
wait_for() {  # description test x y
    tries=0
    until colour=$(pixel_at "$3" "$4"); $2 "$colour"; do
        tries=$((tries + 1)); [ $tries -gt 40 ] && fail "$1 (colour $colour)"; sleep 0.5
    done
}
is_panel_ground() { [ "$1" = "srgb(24,24,24)" ] || [ "$1" = "gray(24)" ]; }
not_panel_ground() { ! is_panel_ground "$1"; }
not_card_face() { ! is_card_face "$1"; }

set -- $(at 480 223); entry_x=$1; entry_y=$2
set -- $(at 630 44); panel_x=$1; panel_y=$2
set -- $(at 126 121); stock_x=$1; stock_y=$2
# Left edges of card faces, clear of their corner indexes: the waste's first
# card and the last column's top card once the deal is over.
set -- $(at 185 121); waste_x=$1; waste_y=$2
set -- $(at 655 301); last_x=$1; last_y=$2
# The third turned card lies on top at (200, 80): its centre is where it is
# grabbed, its right edge is bare table while it is held.
set -- $(at 226 121); top_x=$1; top_y=$2
set -- $(at 247 121); top_edge_x=$1; top_edge_y=$2
set -- $(at 400 450); away_x=$1; away_y=$2

wait_for_title "$entry_x" "$entry_y"
answer_player_dialog Ann
keep_shot title
xdotool mousemove "$entry_x" "$entry_y" click 1
wait_for "Klondike did not start" is_panel_ground "$panel_x" "$panel_y"
wait_for "the deal did not end" is_card_face "$last_x" "$last_y"
keep_shot dealt

xdotool mousemove "$stock_x" "$stock_y" click 1
wait_for "the stock turned no card" is_card_face "$waste_x" "$waste_y"
pixel_at 0 0 >/dev/null; keep_shot turned

xdotool mousemove "$top_x" "$top_y" mousedown 1
for step in 1 2 3 4 5 6; do
    xdotool mousemove "$((top_x + step * 30))" "$((top_y + step * 40))"; sleep 0.2
done
wait_for "the waste's top card was not picked up" not_card_face "$top_edge_x" "$top_edge_y"
keep_shot dragging
xdotool mouseup 1
wait_for "the dragged card did not go home" is_card_face "$top_edge_x" "$top_edge_y"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended during play"

xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key Escape
wait_for "Escape did not return to the title" not_panel_ground "$panel_x" "$panel_y"
pixel_at 0 0 >/dev/null; keep_shot back_to_title
xdotool key Escape
expect_clean_exit "Escape on the title did not end the program"
echo "PASS"
