#!/usr/bin/env bash
# `cmake --install` into a temporary prefix puts every file in its place, the
# desktop entry and the AppStream file pass their validators, the program
# started from there finds its app library, and the Debian package holds the
# same files and names the runtime packages it needs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/media_control_queries.sh"
run_on_private_bus "$0" "$@"
build=$1

work=$(mktemp -d)
program_pid=
cleanup() {
  if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "cmake --install failed: $(cat "$work/install.log")"
installed_files=(
  bin/velmora
  lib/velmora/velmora
  lib/velmora/data/libapp.so
  share/applications/velmora.desktop
  share/metainfo/app.velmora.Velmora.metainfo.xml
  share/man/man1/velmora.1.gz
  share/doc/velmora/copyright
  share/doc/velmora/changelog.gz
)
for size in 16 22 24 32 48 64 128 256; do installed_files+=("share/icons/hicolor/${size}x${size}/apps/velmora.png"); done
for file in "${installed_files[@]}"; do
  [ -e "$prefix/$file" ] || fail "not installed: $file"
done
[ "$(readlink "$prefix/bin/velmora")" = ../lib/velmora/velmora ] || fail "bin/velmora does not lead to the program"
file "$prefix/share/icons/hicolor/48x48/apps/velmora.png" | grep -q "48 x 48" || fail "the 48-pixel icon is not 48 pixels"

entry=$prefix/share/applications/velmora.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate refused the desktop entry"
grep -qx 'Exec=velmora %U' "$entry" || fail "the entry does not start velmora with the opened files"
grep -qx 'Categories=AudioVideo;Audio;Video;Player;' "$entry" || fail "the entry's categories"
grep -q '^MimeType=.*audio/mpeg;.*video/x-matroska;' "$entry" || fail "the entry's MIME types"
appstreamcli validate --no-net "$prefix/share/metainfo/app.velmora.Velmora.metainfo.xml" ||
  fail "appstreamcli refused the metainfo file"

# Started through the link in bin/, the program finds data/libapp.so and takes its name on the bus.
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
export VELMORA_AUDIO_OUTPUT=null VELMORA_UPDATE_URL=http://127.0.0.1:9 VELMORA_YTDLP=/bin/echo
(cd / && exec "$prefix/bin/velmora") 2>"$work/program.err" &
program_pid=$!
wait_until 30 player_owns_name || fail "the installed program did not start: $(cat "$work/program.err")"
player_call org.mpris.MediaPlayer2.Quit
wait "$program_pid" || fail "the installed program did not end cleanly: $(tail -40 "$work/program.err")"
program_pid=

# The package: made by CPack from the same install rules.
(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log") || fail "cpack failed: $(cat "$work/cpack.log")"
package=$(ls "$work"/package/velmora_*.deb)
dpkg-deb --contents "$package" >"$work/contents"
for file in "${installed_files[@]}"; do
  grep -q " \./usr/$file\( ->.*\)\?$" "$work/contents" || fail "not in the package: /usr/$file"
done
depends=$(dpkg-deb --field "$package" Depends)
for needed in libqt6core6 libmpv2 libsqlite3-0 qml6-module-qtquick-controls libqt6sql6-sqlite \
  fonts-material-design-icons-iconfont; do
  [[ "$depends" == *"$needed"* ]] || fail "the package does not depend on $needed: $depends"
done
recommends=$(dpkg-deb --field "$package" Recommends)
for wanted in "yt-dlp (>= 2024.01.01)" fonts-noto-color-emoji qt6-translations-l10n qt6-xdgdesktopportal-platformtheme; do
  [[ "$recommends" == *"$wanted"* ]] || fail "the package does not recommend $wanted: $recommends"
done
# Debian's package checker finds no error and no warning (the README explains its few notes).
lintian --fail-on error,warning "$package" >"$work/lintian.log" 2>&1 ||
  fail "lintian found errors or warnings: $(cat "$work/lintian.log")"
man --warnings -l "$prefix/share/man/man1/velmora.1.gz" >/dev/null 2>"$work/man.log" && [ ! -s "$work/man.log" ] ||
  fail "the manual page does not read cleanly: $(cat "$work/man.log")"
echo "installed, validated, started from the prefix and packaged: $(basename "$package")"
