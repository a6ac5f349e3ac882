# Shared by the end-to-end scripts: starts a virtual X display with a window
# manager, starts PROGRAM windowed without the intro, finds its window, and
# offers page_to_screen, pixel_at and fail. Source it with `program` set.
# Exits 77 (skipped) when Xvfb is not installed.
command -v Xvfb >/dev/null 2>&1 || { echo "Xvfb is not installed: skipped"; exit 77; }

work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
app_pid=""
cleanup() {
    for pid in $app_pid $wm_pid $xvfb_pid; do kill "$pid" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A display number nobody uses.
n=90
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$n"
tries=0
until xdpyinfo >/dev/null 2>&1; do
    tries=$((tries + 1)); [ $tries -gt 100 ] && fail "Xvfb did not start"; sleep 0.1
done
if command -v matchbox-window-manager >/dev/null 2>&1; then
    matchbox-window-manager -use_titlebar no >"$work/wm.log" 2>&1 &
    wm_pid=$!
fi

mkdir -p "$work/runtime" "$work/config"
chmod 700 "$work/runtime"
# Under the sanitizers, the system libraries that SDL loads for X keep memory
# to the end of the process; leaks of our own code are checked by the unit
# tests and the driver runs, so leak checking is left off for this run.
# A script may define before_start to prepare the settings in $work/config.
if command -v before_start >/dev/null 2>&1; then
    XDG_CONFIG_HOME="$work/config" before_start || fail "the settings could not be prepared"
fi
# The sound goes nowhere unless the script set SDL_AUDIODRIVER=disk, which
# writes it to $work/audio.raw.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" \
SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" SDL_DISKAUDIOFILE="$work/audio.raw" \
    "$program" --windowed --no-intro >"$work/app.log" 2>&1 &
app_pid=$!

window=$(timeout 40 xdotool search --sync --onlyvisible --name "Quillon Solitaire" | head -n 1)
[ -n "$window" ] || fail "no window appeared"
eval "$(xdotool getwindowgeometry --shell "$window")"   # X Y WIDTH HEIGHT

# The page is scaled to fit the window and centred (letterbox).
page_to_screen() {
    awk -v px="$1" -v py="$2" -v x="$X" -v y="$Y" -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {
        s = w / 800; if (h / 600 < s) s = h / 600
        printf "%d %d\n", x + (w - 800 * s) / 2 + px * s, y + (h - 600 * s) / 2 + py * s }'
}
pixel_at() {  # colour of screen point $1 $2 in a fresh screenshot
    import -window root "$work/shot.png" 2>/dev/null
    convert "$work/shot.png" -format "%[pixel:p{$1,$2}]" info:
}


# Waits until the program has ended and checks that it ended with code 0.
expect_clean_exit() {
    tries=0
    while kill -0 "$app_pid" 2>/dev/null; do
        tries=$((tries + 1)); [ $tries -gt 300 ] && fail "$1"; sleep 0.1
    done
    wait "$app_pid"; code=$?
    app_pid=""
    [ "$code" -eq 0 ] || { cat "$work/app.log"; fail "exit code $code"; }
}

# The title is on show once the point is no longer black (slow under sanitizers).
wait_for_title() {
    tries=0
    while shown=$(pixel_at "$1" "$2"); [ "$shown" = "gray(0)" ] || [ "$shown" = "srgb(0,0,0)" ]; do
        tries=$((tries + 1)); [ $tries -gt 60 ] && fail "the title screen never appeared"; sleep 0.5
    done
}

is_white() {
    case "$1" in srgb\(255,255,255\)|gray\(255\)|white) return 0 ;; esac
    return 1
}

# A fresh settings folder: the first start asks who is playing. Waits for the
# dialog's name field (white where the title shows a dark entry), types the
# name and accepts with Enter.
answer_player_dialog() {  # name
    set -- "$1" $(page_to_screen 540 272)
    tries=0
    until is_white "$(pixel_at "$2" "$3")"; do
        tries=$((tries + 1)); [ $tries -gt 60 ] && fail "the player dialog never appeared"; sleep 0.5
    done
    xdotool windowfocus --sync "$window" 2>/dev/null
    xdotool type --delay 50 "$1"
    xdotool key Return
    tries=0
    while is_white "$(pixel_at "$2" "$3")"; do
        tries=$((tries + 1)); [ $tries -gt 60 ] && fail "the player dialog did not close"; sleep 0.5
    done
}
