#!/bin/sh
# End-to-end check of the music in the real program on a virtual X display,
# with SDL's disk audio driver writing the output to a file: the title theme
# plays on the title screen, and an in-game song once a game is dealt.
#   e2e_music.sh PROGRAM CAPTURE_CHECK MUSIC_FOLDER SEED_PLAYER
# Exit 77 (skipped) when Xvfb is not installed.
set -u
program=$1
check=$2
music=$3
seed_player=$4
SDL_AUDIODRIVER=disk
# A player whose preferences have all music on.
before_start() { "$seed_player" Ann; }
. "$(dirname "$0")/e2e_common.sh"

at() { set -- $(page_to_screen "$1" "$2"); echo "$1 $2"; }

# The Klondike entry, and the score panel that a game shows.
set -- $(at 480 223); entry_x=$1; entry_y=$2
set -- $(at 630 44); panel_x=$1; panel_y=$2

wait_for_title "$entry_x" "$entry_y"
# The capture checker looks for passages up to five seconds into each piece.
sleep 5
title=$(pixel_at "$panel_x" "$panel_y")
xdotool mousemove "$entry_x" "$entry_y" click 1
wait_change "$panel_x" "$panel_y" "$title" "Klondike"
# The deal's card sounds cover the song's first seconds; later passages count.
sleep 9

xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key Escape
sleep 0.5
xdotool key Escape
expect_clean_exit "Escape did not end the program"

"$check" "$music" "$work/audio.raw" >"$work/pieces.txt" || fail "the capture could not be examined"
echo "pieces heard (file, seconds into the capture):"
cat "$work/pieces.txt"
first=$(head -n 1 "$work/pieces.txt" | cut -d' ' -f1)
[ "$first" = "MAIN.MID" ] || fail "the title screen did not play the title theme first (heard: ${first:-nothing})"
tail -n +2 "$work/pieces.txt" | grep -q '^SONG[1-6]\.MID ' || fail "no in-game song played during the game"
echo "PASS"
