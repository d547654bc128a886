#!/usr/bin/env bash
# deb.sh BUILD_DIR: makes the Debian package of the build with CPack, checks it
# with lintian, unpacks it into a scratch root (dpkg -x), validates the
# installed desktop and AppStream entries, then starts the game the way its
# menu entry does (the entry's Exec line, under the scratch root), headless,
# from /.
set -u
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
fail() { echo "FAIL: $*"; exit 1; }
for tool in cpack dpkg-deb lintian desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup installs it)"
done

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" > "$work/cpack.txt" 2>&1 ||
  { cat "$work/cpack.txt"; fail "cpack -G DEB failed"; }
deb="$(ls "$work"/out/glidepuck_*.deb 2>/dev/null | head -n 1)"
[ -n "$deb" ] || fail "cpack made no glidepuck_*.deb"

lintian --fail-on error --no-tag-display-limit "$deb" > "$work/lintian.txt" 2>&1 ||
  { cat "$work/lintian.txt"; fail "lintian reports an error"; }
grep -E '^W:' "$work/lintian.txt"

root="$work/root"
dpkg-deb -x "$deb" "$root" || fail "dpkg -x could not unpack the package"
for file in usr/games/glidepuck usr/share/glidepuck/match.json usr/share/doc/glidepuck/copyright \
            usr/share/doc/glidepuck/changelog.gz usr/share/icons/hicolor/512x512/apps/glidepuck.png \
            usr/share/icons/hicolor/16x16/apps/glidepuck.png usr/share/man/man6/glidepuck.6.gz \
            usr/share/doc/glidepuck/README.md usr/share/doc/glidepuck/docs/architecture.md; do
  [ -e "$root/$file" ] || fail "the package should hold /$file"
done
# The fonts and their licences are links to the font packages' files, which
# this machine has (the package depends on those packages).
fonts="$root/usr/share/glidepuck/fonts"
for name in BebasNeue-Bold.otf Comfortaa-Bold.ttf Comfortaa-Regular.ttf DejaVuSans-Bold.ttf \
            fonts-bebas-neue.copyright fonts-comfortaa.copyright fonts-dejavu-core.copyright; do
  [ -L "$fonts/$name" ] || fail "/usr/share/glidepuck/fonts/$name should be a link to its font package's file"
  target="$(realpath -m "$fonts/$(readlink "$fonts/$name")")"
  [ -e "${target#"$root"}" ] || fail "/usr/share/glidepuck/fonts/$name links to ${target#"$root"}, which no font package holds"
done
# SDL_mixer is loaded when the sound device opens, not linked, so it is named.
for package in libsdl2-mixer-2.0-0 fonts-bebas-neue fonts-comfortaa fonts-dejavu-core; do
  dpkg-deb -f "$deb" Depends | grep -qw "$package" || fail "the package should depend on $package"
done

desktop="$root/usr/share/applications/com.quillon.glidepuck.desktop"
metainfo="$root/usr/share/metainfo/com.quillon.glidepuck.metainfo.xml"
desktop-file-validate "$desktop" || fail "desktop-file-validate refuses the menu entry"
appstreamcli validate --no-net --explain "$metainfo" || fail "appstreamcli refuses the AppStream entry"
version="$(dpkg-deb -f "$deb" Version)"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the AppStream entry should name release $version"

# The menu entry's command, as a desktop would run it, in the scratch root.
exec_line="$(sed -n 's/^Exec=//p' "$desktop")"
[ "$exec_line" = /usr/games/glidepuck ] || fail "the menu entry should start /usr/games/glidepuck, not \"$exec_line\""
(cd / && "$root$exec_line" --headless --frames 30 --prefs "$work/prefs.sqlite" \
  --screenshot "$work/shot.png") > "$work/out.txt" 2> "$work/err.txt"
status=$?
[ "$status" = 0 ] || { cat "$work/err.txt"; fail "the menu entry's command should exit 0 (exit $status)"; }
[ -s "$work/shot.png" ] || fail "the installed game should write its screenshot"
if grep -q "error" "$work/err.txt"; then cat "$work/err.txt"; fail "the installed game should log no error"; fi
echo "ok ($(basename "$deb"): lintian without errors, entries valid, the menu entry's command runs)"
