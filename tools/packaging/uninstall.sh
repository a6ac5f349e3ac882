#!/bin/sh
# uninstall.sh BUILD PREFIX [DESTDIR]
# Removes what `cmake --install BUILD --prefix PREFIX` puts under DESTDIR/PREFIX.
# The list comes from a fresh staged install with the same prefix rather than
# from install_manifest.txt, which every install (the tests' and the package's
# too) overwrites. Folders the install fills are removed once empty, but never
# the prefix's own bin, share and share/man.
set -eu
build=$1 prefix=$2 destdir=${3:-}
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build" --prefix "$prefix" >/dev/null
cd "$stage"
find . ! -type d | while read -r file; do
    rm -f "$destdir/${file#./}"
done
find ."$prefix" -mindepth 1 -depth -type d | while read -r folder; do
    case "${folder#."$prefix"}" in /bin | /share | /share/man) continue ;; esac
    if [ -d "$destdir/${folder#./}" ]; then rmdir --ignore-fail-on-non-empty "$destdir/${folder#./}"; fi
done
echo "Removed Quillon Solitaire from $destdir$prefix"
