#!/bin/sh
# Our program beside two other Linux card programs from Debian, each started
# the same way: alone on a fresh virtual X display with a window manager that
# fills the screen with it. For each it measures
#   start-up      launch until its window is visible, median of STARTS (ms)
#   memory        resident set once settled on its first screen (kB)
#   idle CPU      on the first screen, in a Klondike deal and in its About dialog
#   drag CPU      while a card is dragged around without pause for 5 s
#   CPU per move  over stock clicks half a second apart, less the idle rate (ms)
#   memory after play
# CPU is read from the scheduler's per-thread run time and given in % of one core.
# Our program runs twice: with sound (a silent sound device, so the music is
# still synthesised) and with no sound device at all, since the peers play no music.
#   peers.sh OUR_PROGRAM
# The peers are run as black boxes only: started, clicked, timed and measured.
set -u
ours=$1
PATH="$PATH:/usr/games"
SUDO=""; [ "$(id -u)" = 0 ] || SUDO=sudo
IDLE_SECONDS=5
STARTS=5            # start-up is the median of this many launches
DRAG_STEPS=300      # 60 pointer moves a second for 5 s
MOVES=16

install_peers() {
    missing=""
    for p in aisleriot kpat; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
    done
    [ -z "$missing" ] && return 0
    echo "Installing:$missing"
    $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
        $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Run time of each thread of $pid so far: "thread ns" lines into file $1.
cpu_snapshot() {
    for task in /proc/"$pid"/task/*; do
        read -r ns _ <"$task/schedstat" 2>/dev/null && echo "${task##*/} $ns"
    done >"$1"
}
# % of one core that the threads used between two snapshots over $3 ns.
# Threads that ended in between are not counted, so the figure never goes
# negative; threads that began in between count from their start.
cpu_percent() {
    awk -v t="$3" 'NR == FNR { before[$1] = $2; next }
        { used += $2 - before[$1] } END { printf "%.2f\n", 100 * used / t }' "$1" "$2"
}
now_ns() { date +%s%N; }
rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$pid/status"; }
# % of one core used over the next $1 seconds.
idle_cpu() {
    cpu_snapshot "$work/before"; t1=$(now_ns); sleep "$1"
    cpu_snapshot "$work/after"; t2=$(now_ns)
    cpu_percent "$work/before" "$work/after" $((t2 - t1))
}

# Window coordinates of a point; the window fills the 1024 x 768 screen.
click() { xdotool mousemove "$1" "$2" sleep 0.05 click 1; }

# Our page is 800 x 600, scaled to fit the window and centred.
page() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    awk -v px="$1" -v py="$2" -v x="$X" -v y="$Y" -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {
        s = w / 800; if (h / 600 < s) s = h / 600
        printf "%d %d\n", x + (w - 800 * s) / 2 + px * s, y + (h - 600 * s) / 2 + py * s }'
}

# Each program's way to its first screen, into a Klondike deal and into its
# About dialog, and where its stock and the first column's face-up card are.
settle_quillon() {   # a fresh settings folder: the first start asks who is playing
    sleep 3
    xdotool windowfocus --sync "$window" 2>/dev/null
    xdotool type --delay 50 "Bench"; xdotool key Return
    sleep 2
}
enter_game_quillon() { click $(page 480 223); sleep 5; }
stock_quillon() { page 126 121; }
card_quillon() { page 256 210; }
open_dialog_quillon() { xdotool key alt+h a; }

settle_aisleriot() { sleep 3; }
enter_game_aisleriot() { sleep 1; }   # it opens in a Klondike deal
stock_aisleriot() { echo 72 172; }
card_aisleriot() { echo 72 390; }
open_dialog_aisleriot() { xdotool key alt+h; sleep 0.5; xdotool key a; }

settle_kpat() { sleep 3; }            # it opens on its game chooser
enter_game_kpat() { click 407 478; sleep 5; }
stock_kpat() { echo 102 163; }
card_kpat() { echo 102 365; }
open_dialog_kpat() { xdotool key alt+h; sleep 0.5; click 257 190; }

# Drags the first column's card round a circle to its right for DRAG_STEPS
# frames and prints the CPU used over that time in % of one core.
drag_cpu() {
    set -- $("card_$kind")
    script="mousemove $1 $2 sleep 0.1 mousedown 1 sleep 0.1"
    script="$script $(awk -v x="$1" -v y="$2" -v n="$DRAG_STEPS" 'BEGIN {
        for (i = 1; i <= n; ++i) {
            a = 6.2831853 * i / 60
            printf "mousemove %d %d sleep 0.016 ", x + 100 - 100 * cos(a), y + 100 * sin(a)
        } }')"
    cpu_snapshot "$work/before"; t1=$(now_ns)
    xdotool $script >/dev/null 2>&1
    cpu_snapshot "$work/after"; t2=$(now_ns)
    xdotool mouseup 1
    cpu_percent "$work/before" "$work/after" $((t2 - t1))
}

# Clicks the stock MOVES times and prints the CPU of one move in ms, less what
# the program spends idle over the same time.
move_ms() {
    set -- $("stock_$kind")
    cpu_snapshot "$work/before"; t1=$(now_ns)
    i=0
    while [ $i -lt $MOVES ]; do click "$1" "$2"; sleep 0.45; i=$((i + 1)); done
    cpu_snapshot "$work/after"; t2=$(now_ns)
    cpu_percent "$work/before" "$work/after" $((t2 - t1)) | awk -v t=$((t2 - t1)) -v idle="$game_idle" -v n=$MOVES '{
        m = ($1 - idle) / 100 * t / n / 1e6; if (m < 0) m = 0; printf "%.2f\n", m }'
}

# launch NAME AUDIO_DRIVER WINDOW_SEARCH PATTERN COMMAND...: starts the program
# with empty settings and waits for its window; sets window, pid, launched and
# start_ms (window empty when none appeared within a minute).
launch() {
    name=$1; audio=$2; search_by=$3; pattern=$4; shift 4
    rm -rf "${work:?}/$name"
    mkdir -p "$work/$name/runtime" "$work/$name/config" "$work/$name/home"
    chmod 700 "$work/$name/runtime"
    start=$(now_ns)
    HOME="$work/$name/home" XDG_RUNTIME_DIR="$work/$name/runtime" XDG_CONFIG_HOME="$work/$name/config" \
        SDL_AUDIODRIVER="$audio" "$@" >"$work/$name.log" 2>&1 &
    launched=$!
    window=""
    deadline=$((start + 60000000000))
    while [ -z "$window" ] && [ "$(now_ns)" -lt "$deadline" ]; do
        window=$(xdotool search --onlyvisible "$search_by" "$pattern" 2>/dev/null | head -n 1)
        [ -n "$window" ] || sleep 0.01
    done
    start_ms=$(( ($(now_ns) - start) / 1000000 ))
    pid=$(xdotool getwindowpid "$window" 2>/dev/null || echo "$launched")
}

stop_program() {
    for p in $pid $launched; do kill "$p" 2>/dev/null; done
    sleep 0.3
    for p in $pid $launched; do kill -9 "$p" 2>/dev/null; done
    wait "$launched" 2>/dev/null
}

# The median start-up of STARTS launches, the first of which fills the file cache.
median_start_ms() {
    i=0
    while [ $i -lt "$STARTS" ]; do
        launch "$@"
        [ -n "$window" ] && echo "$start_ms"
        stop_program
        i=$((i + 1))
    done | sort -n | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'
}

# measure NAME KIND AUDIO_DRIVER WINDOW_SEARCH PATTERN COMMAND...: prints
# "NAME start_ms rss_kB title_cpu game_cpu dialog_cpu drag_cpu move_ms rss_after_kB".
# WINDOW_SEARCH is an xdotool search option and pattern ("--class kpat").
measure() {
    label=$1; kind=$2; shift 2
    n=90
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    export DISPLAY=":$n"
    until xdpyinfo >/dev/null 2>&1; do sleep 0.05; done
    matchbox-window-manager -use_titlebar no >/dev/null 2>&1 &
    wm=$!
    # Desktop programs expect a session bus; each gets its own, started before the clock.
    bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1)
    export DBUS_SESSION_BUS_ADDRESS="$(echo "$bus" | sed -n 1p)"
    bus_pid=$(echo "$bus" | sed -n 2p)
    sleep 0.5
    typical_start_ms=$(median_start_ms "$label" "$@")
    launch "$label" "$@"
    if [ -n "$window" ] && [ -r "/proc/$pid/stat" ]; then
        "settle_$kind"
        rss=$(rss_kb)
        title_idle=$(idle_cpu $IDLE_SECONDS)
        "enter_game_$kind"
        game_idle=$(idle_cpu $IDLE_SECONDS)
        drag=$(drag_cpu); sleep 1
        move=$(move_ms); sleep 1
        rss_after=$(rss_kb)
        "open_dialog_$kind"; sleep 2
        dialog_idle=$(idle_cpu $IDLE_SECONDS)
        xdotool key Escape
        echo "$label $typical_start_ms $rss $title_idle $game_idle $dialog_idle $drag $move $rss_after"
    else
        echo "$label: no window appeared" >&2
    fi
    stop_program
    kill "$bus_pid" "$wm" "$xvfb" 2>/dev/null
    wait 2>/dev/null
}

install_peers || echo "Could not install the peers; measuring our program only."
{
    measure quillon quillon dummy --name "Quillon Solitaire" "$ours" --windowed --no-intro
    measure quillon-mute quillon none --name "Quillon Solitaire" "$ours" --windowed --no-intro
    command -v sol >/dev/null 2>&1 && measure aisleriot aisleriot dummy --class "sol" sol
    command -v kpat >/dev/null 2>&1 && measure kpat kpat dummy --class "kpat" kpat
} >"$work/results"

awk '
    function ratio(a, b) { return b > 0 ? sprintf("%.3f", a / b) : "—" }
    BEGIN {
        split("start-up (ms)|memory at start (kB)|idle CPU, first screen (%)|idle CPU, in a deal (%)|" \
              "idle CPU, in a dialog (%)|CPU while dragging (%)|CPU per move (ms)|memory after play (kB)", label, "|")
        figures = 8
    }
    { name[NR] = $1; for (f = 1; f <= figures; ++f) v[$1, f] = $(f + 1) }
    END {
        peers = 0
        for (i = 1; i <= NR; ++i) if (name[i] !~ /^quillon/) peer[++peers] = name[i]
        printf "%-28s", "figure"
        for (i = 1; i <= NR; ++i) printf " %12s", name[i]
        if (peers) printf " %14s %14s", "quillon/best", "mute/best"
        printf "\n"
        for (f = 1; f <= figures; ++f) {
            printf "%-28s", label[f]
            for (i = 1; i <= NR; ++i) printf " %12s", v[name[i], f]
            if (peers) {
                best = v[peer[1], f]
                for (p = 2; p <= peers; ++p) if (v[peer[p], f] < best) best = v[peer[p], f]
                printf " %14s %14s", ratio(v["quillon", f], best), ratio(v["quillon-mute", f], best)
            }
            printf "\n"
        }
        if (peers) print "Ratios are to the better peer; targets: start-up under 0.25, memory under 0.333, idle CPU under 1 %."
    }' "$work/results"
