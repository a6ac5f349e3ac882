#!/bin/sh
# End-to-end check that the real program does not spin while it waits on the
# player: a dialog, the help viewer and the lose screen each stay open while
# the program's CPU time is read from /proc before and after. It prints the
# share of one core used in each and fails only far above the idle figure
# (a fifth of a core), so a slow or busy machine does not make it flaky.
#   e2e_idle.sh PROGRAM
# Exit 77 (skipped) when Xvfb is not installed.
set -u
program=$1
. "$(dirname "$0")/e2e_common.sh"

# Nanoseconds that all the program's threads have run on a CPU (the
# scheduler's own count: exact, where the tick-sampled times in /proc/PID/stat
# mislead for a program that wakes briefly and often).
cpu_ns() { cat /proc/"$app_pid"/task/*/schedstat | awk '{ n += $1 } END { printf "%.0f\n", n }'; }
# Percent of one core the program used during `seconds` of waiting, after a
# moment for the window to settle (the screenshot that found it open makes
# the program repaint).
measure() {  # seconds
    sleep 1
    before=$(cpu_ns)
    sleep "$1"
    after=$(cpu_ns)
    awk -v n="$((after - before))" -v s="$1" 'BEGIN { printf "%.2f\n", n / 1e9 / s * 100 }'
}
check() {  # what percent
    echo "$1: $2 % of a core"
    awk -v p="$2" 'BEGIN { exit !(p < 20) }' || fail "$1 spins ($2 % of a core)"
}

set -- $(page_to_screen 480 223); entry_x=$1; entry_y=$2
set -- $(page_to_screen 630 44); panel_x=$1; panel_y=$2
set -- $(page_to_screen 400 300); middle_x=$1; middle_y=$2

wait_for_title "$entry_x" "$entry_y"
answer_player_dialog Ann
title=$(pixel_at "$panel_x" "$panel_y")
xdotool mousemove "$entry_x" "$entry_y" click 1
wait_change "$panel_x" "$panel_y" "$title" "Klondike"
sleep 2
xdotool windowfocus --sync "$window" 2>/dev/null

table=$(pixel_at "$middle_x" "$middle_y")
xdotool key alt+h a
wait_change "$middle_x" "$middle_y" "$table" "the About screen"
check "About screen open" "$(measure 10)"
xdotool key Escape
sleep 1

table=$(pixel_at "$middle_x" "$middle_y")
xdotool key alt+h r
wait_change "$middle_x" "$middle_y" "$table" "the help viewer"
check "help viewer open" "$(measure 10)"
xdotool key Escape
sleep 1

# Giving up shows the lose screen for five seconds.
table=$(pixel_at "$middle_x" "$middle_y")
xdotool key alt+g g
wait_change "$middle_x" "$middle_y" "$table" "the lose screen"
check "lose screen" "$(measure 3)"

# Then the game's high scores; Escape closes them, leaves the game and ends
# the program.
sleep 3
xdotool key Escape
sleep 1
xdotool key Escape
sleep 1
xdotool key Escape
expect_clean_exit "Escape did not end the program"
echo "PASS"
