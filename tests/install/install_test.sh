#!/bin/sh
# install_test.sh BUILD DRIVER APP_ID SOURCE
# Installs the build into a temporary DESTDIR and checks the installed tree:
# the program's command line, the data folder found through
# ../share/quillon-solitaire (by the driver placed beside the installed
# program), the desktop entry and metadata with their validators, the icon at
# every size, then that uninstalling leaves nothing behind.
# Exits 77 (skipped) when a validator is not installed.
set -eu
build=$1 driver=$2 app_id=$3 source=$4
for tool in desktop-file-validate appstreamcli identify; do
    command -v "$tool" >/dev/null 2>&1 || { echo "$tool is not installed: skipped"; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
root="$work/root"
usr="$root/usr"
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null

check_command_line() {
    program="$usr/bin/quillon-solitaire"
    "$program" --version | grep -q '^Quillon Solitaire [0-9]' || fail "--version"
    "$program" --help | grep -q -- '--no-intro' || fail "--help"
    code=0
    "$program" --no-such-option >"$work/out" 2>"$work/err" || code=$?
    [ "$code" -eq 2 ] || fail "an unknown option exits with $code, not 2"
    [ ! -s "$work/out" ] || fail "an unknown option wrote to standard output"
    grep -q '^usage: quillon-solitaire' "$work/err" || fail "an unknown option printed no usage"
}

# The same deal through the driver beside the installed program and through
# the build folder's driver on the build's data folder: the two screenshots
# match only if every file the table needs was installed where it is looked for.
check_installed_data() {
    cp "$driver" "$usr/bin/solitaire-driver"
    for side in installed built; do
        printf 'start 31\ndump\nscreenshot %s\nquit\n' "$work/$side.png" >"$work/$side.script"
    done
    env -u QUILLON_DATA XDG_CONFIG_HOME="$work/settings-installed" \
        "$usr/bin/solitaire-driver" --seed 4 "$work/installed.script" >"$work/installed.dump"
    QUILLON_DATA="$build/data" XDG_CONFIG_HOME="$work/settings-built" \
        "$driver" --seed 4 "$work/built.script" >"$work/built.dump"
    rm "$usr/bin/solitaire-driver"
    grep -q '^game 31 Klondike' "$work/installed.dump" || fail "the installed data did not deal Klondike"
    cmp -s "$work/installed.dump" "$work/built.dump" || fail "the installed and built deals differ"
    cmp -s "$work/installed.png" "$work/built.png" || fail "the table drawn from the installed data differs"
}

check_desktop_files() {
    entry="$usr/share/applications/quillon-solitaire.desktop"
    metainfo="$usr/share/metainfo/$app_id.metainfo.xml"
    # Hints too: a clean entry makes the validator say nothing.
    said=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $said"
    [ -z "$said" ] || fail "desktop-file-validate: $said"
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
    appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree"
    grep -q '<launchable type="desktop-id">quillon-solitaire.desktop</launchable>' "$metainfo" ||
        fail "the metadata does not launch the desktop entry"
    [ -x "$usr/bin/$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")" ] || fail "Exec names no installed program"
    icon=$(sed -n 's/^Icon=//p' "$entry")
    for size in 48 64 128 256; do
        png="$usr/share/icons/hicolor/${size}x$size/apps/$icon.png"
        [ "$(identify -format '%wx%h' "$png")" = "${size}x$size" ] || fail "no $size-pixel icon $png"
    done
    grep -q '<svg' "$usr/share/icons/hicolor/scalable/apps/$icon.svg" || fail "no scalable icon"
    [ -s "$usr/share/man/man6/quillon-solitaire.6" ] || fail "no man page"
}

# Nothing may be left but the prefix's own bin, share and share/man.
check_uninstall() {
    sh "$source/tools/packaging/uninstall.sh" "$build" /usr "$root" >/dev/null
    left=$(find "$root" -mindepth 1 ! -path "$usr" ! -path "$usr/bin" ! -path "$usr/share" ! -path "$usr/share/man")
    [ -z "$left" ] || fail "left after uninstalling: $left"
}

check_command_line
check_installed_data
check_desktop_files
check_uninstall
echo "install into a DESTDIR: ok"
