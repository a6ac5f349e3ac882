#!/bin/sh
# make_deb.sh BUILD OUTDIR MAINTAINER
# Builds OUTDIR/quillon-solitaire_VERSION_ARCH.deb from a staged install of
# BUILD under /usr: stripped program, compressed man page and changelog, the
# copyright file, and the library dependencies as dpkg-shlibdeps finds them.
# Prints the package's path.
set -eu
build=$(cd "$1" && pwd) outdir=$(mkdir -p "$2" && cd "$2" && pwd) maintainer=$3
here=$(cd "$(dirname "$0")" && pwd)
case "$maintainer" in
    ?*" <"?*@?*">") ;;
    *) echo "make_deb.sh: the maintainer must read 'Name <address>' (make deb DEB_MAINTAINER=...), not '$maintainer'" >&2
       exit 2 ;;
esac
package=quillon-solitaire
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
work="$build/deb"
# The layout dpkg-shlibdeps expects: debian/control naming the package, whose
# files are staged in debian/PACKAGE beside their DEBIAN folder.
root="$work/debian/$package"
rm -rf "$work"
mkdir -p "$root"

DESTDIR="$root" cmake --install "$build" --prefix /usr --strip >/dev/null
# Debian keeps games in /usr/games, which is not on every PATH (root's, for
# one), so the desktop entry names it in full. From there the program still
# finds its data as ../share/quillon-solitaire.
mkdir -p "$root/usr/games"
mv "$root/usr/bin/$package" "$root/usr/games/$package"
rmdir "$root/usr/bin"
sed -i "s|^Exec=$package|Exec=/usr/games/$package|" "$root/usr/share/applications/$package.desktop"
gzip -9n "$root/usr/share/man/man6/$package.6"

doc="$root/usr/share/doc/$package"
mkdir -p "$doc"
homepage=$(sed -n 's|.*<url type="homepage">\(.*\)</url>.*|\1|p' "$root"/usr/share/metainfo/*.metainfo.xml)
sed "s|@HOMEPAGE@|$homepage|" "$here/copyright" >"$doc/copyright"
{
    printf '%s (%s) unstable; urgency=medium\n\n' "$package" "$version"
    printf '  * Built from commit %s.\n\n' "$(git -C "$here" rev-parse --short HEAD)"
    printf ' -- %s  %s\n' "$maintainer" "$(git -C "$here" log -1 --format=%aD)"
} | gzip -9n >"$doc/changelog.gz"

mkdir -p "$root/DEBIAN"
printf 'Source: %s\n\nPackage: %s\nArchitecture: any\n' "$package" "$package" >"$work/debian/control"
(cd "$work" && dpkg-shlibdeps -O -e"debian/$package/usr/games/$package") >"$work/substvars"
depends=$(sed -n 's/^shlibs:Depends=//p' "$work/substvars")

(cd "$root" && find usr -type f -exec md5sum {} + | sort -k 2) >"$root/DEBIAN/md5sums"
sed -e "s/@VERSION@/$version/" -e "s/@ARCH@/$arch/" -e "s|@MAINTAINER@|$maintainer|" \
    -e "s|@HOMEPAGE@|$homepage|" -e "s/@INSTALLED_SIZE@/$(du -sk --exclude=DEBIAN "$root" | cut -f1)/" -e "s/@DEPENDS@/$depends/" \
    "$here/control.in" >"$root/DEBIAN/control"

deb="$outdir/${package}_${version}_$arch.deb"
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
echo "$deb"
