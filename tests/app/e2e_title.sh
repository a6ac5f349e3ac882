#!/bin/sh
# End-to-end check of the real program on a virtual X display: it opens
# windowed, the title entry under the pointer lights up, and Escape ends the
# program with exit code 0.
#   e2e_title.sh PROGRAM
# Exit 77 (skipped) when Xvfb is not installed.
set -u
program=$1
. "$(dirname "$0")/e2e_common.sh"

# Inside the "Emperor" entry (x 216, y 210, 174 x 27), right of the name.
set -- $(page_to_screen 370 223)
ex=$1; ey=$2
set -- $(page_to_screen 400 20)
away_x=$1; away_y=$2

xdotool mousemove "$away_x" "$away_y"
wait_for_title "$ex" "$ey"
answer_player_dialog Ann
sleep 0.5
plain=$(pixel_at "$ex" "$ey")
xdotool mousemove "$ex" "$ey"; sleep 0.5
lit=$(pixel_at "$ex" "$ey")
echo "entry colour: $plain, under the pointer: $lit"
[ "$plain" != "$lit" ] || fail "the entry under the pointer is not highlighted"
xdotool mousemove "$away_x" "$away_y"; sleep 0.5
[ "$(pixel_at "$ex" "$ey")" = "$plain" ] || fail "the highlight stayed after the pointer left"

xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key Escape
expect_clean_exit "Escape did not end the program"
echo "PASS"
