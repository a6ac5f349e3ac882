#!/bin/sh
# Start-up time, resident memory and idle CPU of our program beside two other
# Linux card programs from Debian, each started the same way: alone on a fresh
# virtual X display with a window manager, timed from launch until its window
# is visible, then measured after it has settled.
#   peers.sh OUR_PROGRAM
# The peers are run as black boxes only: started, timed and measured.
set -u
ours=$1
PATH="$PATH:/usr/games"
SUDO=""; [ "$(id -u)" = 0 ] || SUDO=sudo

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

# measure NAME WINDOW_SEARCH COMMAND...: prints "NAME start_ms rss_kB idle_cpu_percent".
# WINDOW_SEARCH is an xdotool search option and pattern ("--class kpat").
measure() {
    name=$1; search_by=$2; pattern=$3; shift 3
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
    mkdir -p "$work/$name/runtime" "$work/$name/config" "$work/$name/home"
    chmod 700 "$work/$name/runtime"
    start=$(date +%s%N)
    HOME="$work/$name/home" XDG_RUNTIME_DIR="$work/$name/runtime" XDG_CONFIG_HOME="$work/$name/config" \
        SDL_AUDIODRIVER=dummy "$@" >"$work/$name.log" 2>&1 &
    launched=$!
    window=""
    deadline=$((start + 60000000000))
    while [ -z "$window" ] && [ "$(date +%s%N)" -lt "$deadline" ]; do
        window=$(xdotool search --onlyvisible "$search_by" "$pattern" 2>/dev/null | head -n 1)
        [ -n "$window" ] || sleep 0.01
    done
    end=$(date +%s%N)
    pid=$(xdotool getwindowpid "$window" 2>/dev/null || echo "$launched")
    if [ -n "$window" ] && [ -r "/proc/$pid/stat" ]; then
        startMs=$(( (end - start) / 1000000 ))
        sleep 3
        rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status")
        hz=$(getconf CLK_TCK)
        t1=$(awk '{print $14 + $15}' "/proc/$pid/stat"); sleep 5
        t2=$(awk '{print $14 + $15}' "/proc/$pid/stat")
        cpu=$(awk -v d=$((t2 - t1)) -v hz="$hz" 'BEGIN { printf "%.2f", 100 * d / hz / 5 }')
        echo "$name $startMs $rss $cpu"
    else
        echo "$name: no window appeared" >&2
    fi
    for p in $pid $launched; do kill "$p" 2>/dev/null; done
    sleep 0.3
    for p in $pid $launched; do kill -9 "$p" 2>/dev/null; done
    kill "$bus_pid" "$wm" "$xvfb" 2>/dev/null
    wait 2>/dev/null
}

install_peers || echo "Could not install the peers; measuring our program only."
{
    measure quillon --name "Quillon Solitaire" "$ours" --windowed --no-intro
    command -v sol >/dev/null 2>&1 && measure aisleriot --class "sol" sol
    command -v kpat >/dev/null 2>&1 && measure kpat --class "kpat" kpat
} >"$work/results"

awk '
    { name[NR] = $1; ms[$1] = $2; kb[$1] = $3; cpu[$1] = $4 }
    END {
        printf "%-10s %10s %12s %14s\n", "program", "start (ms)", "memory (kB)", "idle CPU (%)"
        for (i = 1; i <= NR; ++i) printf "%-10s %10d %12d %14s\n", name[i], ms[name[i]], kb[name[i]], cpu[name[i]]
        if (NR < 2) exit
        fast = ""; small = ""
        for (i = 2; i <= NR; ++i) {
            p = name[i]
            if (fast == "" || ms[p] < ms[fast]) fast = p
            if (small == "" || kb[p] < kb[small]) small = p
        }
        printf "start-up: %.3f of the faster peer (%s); target under 0.25\n", ms["quillon"] / ms[fast], fast
        printf "memory:   %.3f of the smaller peer (%s); target under 0.333\n", kb["quillon"] / kb[small], small
    }' "$work/results"
