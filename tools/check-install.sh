#!/usr/bin/env bash
# Checks the game as it installs: `cmake --install` into a temporary prefix, which is then moved
# (an installed game must find its pack from its own place); the menu entry and the AppStream
# metadata validated; all 21 cases played by the installed program against the installed pack;
# and the Debian package built, its fields, dependencies and contents checked.
#   tools/check-install.sh [BUILD_DIR]      (build/default by default, built)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/default}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "check-install: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$work/prefix" >/dev/null
mv "$work/prefix" "$work/moved"
prefix="$work/moved"
id=example.casebook.Casebook
for file in bin/casebook "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
            share/man/man6/casebook.6 share/casebook/SplashScreen.png "share/casebook/Marker Felt.ttf" \
            "share/doc/casebook/Marker Felt LICENSE.txt" share/doc/casebook/Credits.txt \
            share/icons/hicolor/16x16/apps/$id.png \
            share/icons/hicolor/512x512/apps/$id.png; do
  [ -f "$prefix/$file" ] || fail "the install has no $file"
done
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null ||
  fail "appstreamcli does not accept the metadata"
[ "$("$prefix/bin/casebook" --version)" = "casebook $(sed -n 's/^project(Casebook VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)" ] ||
  fail "--version does not give the project's version"

"$build/tests/support/casebook_all_cases_script" >"$work/all-cases.script"
"$prefix/bin/casebook" --headless --script "$work/all-cases.script" --data-dir "$work/data" >"$work/play.log" 2>&1 ||
  fail "the installed game did not play the script (see its log: $(tail -n 3 "$work/play.log"))"
[ "$(cat "$work/data/save.txt")" = "CompleteLevel=21" ] || fail "the installed game did not solve all 21 cases"
echo "check-install: the installed game, moved from its prefix, solved all 21 cases"

(cd "$build" && cpack -G DEB -B "$work/package" >/dev/null)
deb=$(ls "$work"/package/casebook_*.deb)
[ "$(dpkg-deb -f "$deb" Package)" = casebook ] || fail "the package is not named casebook"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in section games"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libsdl2-2.0-0 libsdl2-mixer-2.0-0 libgles2 libstdc++6; do
  grep -q "\b$library\b" <<<"$depends" || fail "the package does not depend on $library: $depends"
done
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in ./usr/bin/casebook ./usr/share/casebook/SplashScreen.png "./usr/share/applications/$id.desktop" \
            "./usr/share/metainfo/$id.metainfo.xml" ./usr/share/man/man6/casebook.6; do
  grep -qxF "$file" <<<"$contents" || fail "the package has no $file"
done
echo "check-install: $(basename "$deb"): $(wc -l <<<"$contents") entries; Depends: $depends"

# As root (CI), the package itself: installed with apt as a player installs it, played from
# /usr, then removed without a trace. Elsewhere this would need sudo and is left out.
# Another apt-get at work (an unattended upgrade, a second checkout's set-up) holds the dpkg lock;
# apt waits for it, up to ten minutes, rather than failing at once.
apt_wait=(-o DPkg::Lock::Timeout=600)
if [ "$(id -u)" -eq 0 ] && ! dpkg-query -W casebook >/dev/null 2>&1; then
  cp "$deb" "$work/casebook.deb"
  DEBIAN_FRONTEND=noninteractive apt-get "${apt_wait[@]}" install -y -q "$work/casebook.deb" >/dev/null
  [ -f /usr/share/applications/$id.desktop ] || fail "the installed package has no menu entry"
  /usr/bin/casebook --headless --script scripts/whole-game.script --data-dir "$work/apt-data" >/dev/null 2>&1 ||
    fail "the game installed from the package does not play"
  [ "$(cat "$work/apt-data/save.txt")" = "CompleteLevel=1" ] || fail "the packaged game did not solve case 1"
  DEBIAN_FRONTEND=noninteractive apt-get "${apt_wait[@]}" remove -y -q casebook >/dev/null
  [ ! -e /usr/bin/casebook ] && [ ! -e /usr/share/casebook ] || fail "removing the package left files behind"
  echo "check-install: the package installs with apt, plays from /usr and removes cleanly"
fi
