#!/usr/bin/env bash
# installed.sh BUILD_DIR SOURCE_DIR: cmake --install into a scratch prefix,
# check what was installed, move the installation, then run it headless from /
# with the source and build trees hidden (a private mount namespace lays empty
# folders over them where the machine allows it).
set -u
build="$1"; source="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
fail() { echo "FAIL: $*"; [ -f "$work/err.txt" ] && { echo "--- stderr"; cat "$work/err.txt"; }; exit 1; }
is_png() { [ -s "$1" ] && [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ]; }
# Width and height of a PNG from its header, as "W H".
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'; }

cmake --install "$build" --prefix "$work/stage" > "$work/install.txt" 2>&1 || { cat "$work/install.txt"; fail "cmake --install failed"; }
for file in bin/glidepuck share/glidepuck/match.json share/glidepuck/rewards.json share/glidepuck/theme.json \
            share/glidepuck/achievements.json share/glidepuck/fonts/BebasNeue-Bold.otf \
            share/glidepuck/fonts/Comfortaa-Bold.ttf share/applications/com.quillon.glidepuck.desktop \
            share/metainfo/com.quillon.glidepuck.metainfo.xml share/doc/glidepuck/copyright \
            share/doc/glidepuck/changelog.gz; do
  [ -e "$work/stage/$file" ] || fail "$file was not installed"
done
[ -x "$work/stage/bin/glidepuck" ] || fail "the program should be executable"
# Each copied font's licence lies beside it.
for package in fonts-bebas-neue fonts-comfortaa fonts-dejavu-core; do
  grep -q "^License:" "$work/stage/share/glidepuck/fonts/$package.copyright" 2>/dev/null ||
    fail "the licence of $package's fonts should be installed beside them"
done
for size in 16 22 24 32 48 64 128 256 512; do
  icon="$work/stage/share/icons/hicolor/${size}x${size}/apps/glidepuck.png"
  is_png "$icon" || fail "the ${size} x ${size} icon should be a PNG"
  [ "$(png_size "$icon")" = "$size $size" ] || fail "the ${size} x ${size} icon is $(png_size "$icon")"
done
desktop="$work/stage/share/applications/com.quillon.glidepuck.desktop"
for line in '[Desktop Entry]' 'Type=Application' 'Name=Glidepuck' 'Exec=glidepuck' 'Icon=glidepuck'; do
  grep -qxF "$line" "$desktop" || fail "the desktop entry should have the line $line"
done

# Moved: nothing may point at where it was installed either.
mv "$work/stage" "$work/moved"
program="$work/moved/bin/glidepuck"
run_from_root() {
  (cd / && "$program" --headless --frames 30 --prefs "$work/prefs.sqlite" --screenshot "$work/shot.png") \
    > "$work/out.txt" 2> "$work/err.txt"
}
hidden=no
if unshare --mount --propagation private true 2>/dev/null; then
  hidden=yes
  export -f run_from_root
  export program work
  unshare --mount --propagation private bash -c '
    mount -t tmpfs -o ro tmpfs "$0" || exit 90
    if [ -d "$1" ] && [ -n "$(ls -A "$1" 2>/dev/null)" ]; then mount -t tmpfs -o ro tmpfs "$1" || exit 90; fi
    [ -z "$(ls -A "$0")" ] || exit 91
    run_from_root' "$source" "$build"
  status=$?
  [ "$status" = 90 ] || [ "$status" = 91 ] && fail "could not hide the source tree (status $status)"
else
  run_from_root
  status=$?
fi
[ "$status" = 0 ] || fail "the installed program should exit 0 from / (exit $status)"
is_png "$work/shot.png" || fail "the installed program should write its screenshot"
if grep -q "error" "$work/err.txt"; then fail "the installed run should log no error"; fi
echo "ok (installed, moved, run from /; source and build trees hidden: $hidden)"
