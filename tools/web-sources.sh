#!/usr/bin/env bash
# Unpacks the sources the web build compiles itself because Debian ships them built only for
# this machine, each from Debian's own source package: pugixml into build/web-sources/pugixml,
# FreeType into build/web-sources/freetype (with Debian's patches, its security fixes among them).
# apt works in a private state folder there (its own deb-src list, lists and cache), so the
# machine's apt setup is left as it is. Safe to run again: it does nothing once unpacked.
set -euo pipefail
cd "$(dirname "$0")/.."
sources=build/web-sources
if [ -f "$sources/pugixml/src/pugixml.cpp" ] && [ -f "$sources/freetype/src/base/ftbase.c" ]; then
  exit 0
fi
state="$sources/apt"
mkdir -p "$state/lists/partial" "$state/cache/archives/partial" "$sources/download"
# The source packages of the release this machine runs, with its security updates.
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
{
  echo "deb-src http://deb.debian.org/debian $codename main"
  echo "deb-src http://deb.debian.org/debian-security $codename-security main"
} >"$state/sources.list"
apt_options=(
  -o "Dir::Etc::SourceList=$PWD/$state/sources.list" -o Dir::Etc::SourceParts=/nonexistent
  -o "Dir::State::Lists=$PWD/$state/lists" -o "Dir::Cache=$PWD/$state/cache" -o Debug::NoLocking=1
  -o APT::Sandbox::User=root
)
echo "web-sources: fetching Debian's source package lists"
apt-get "${apt_options[@]}" -q update >/dev/null

if [ ! -f "$sources/pugixml/src/pugixml.cpp" ]; then
  # apt checks the files against the signed index it just fetched.
  (cd "$sources/download" && apt-get "${apt_options[@]}" -q source --download-only pugixml >/dev/null)
  archive=$(ls "$sources"/download/pugixml_*.orig.tar.gz | head -n 1)
  rm -rf "$sources/pugixml.new"
  mkdir -p "$sources/pugixml.new"
  tar -xzf "$archive" -C "$sources/pugixml.new" --strip-components=1
  mv "$sources/pugixml.new" "$sources/pugixml"
  echo "web-sources: pugixml from $(basename "$archive")"
fi

if [ ! -f "$sources/freetype/src/base/ftbase.c" ]; then
  (cd "$sources/download" && apt-get "${apt_options[@]}" -q source --download-only freetype >/dev/null)
  # The newest of those fetched; dpkg-source unpacks it and applies Debian's patch series (apt has
  # already checked every file against the signed index, hence --no-check).
  description=$(ls -v "$sources"/download/freetype_*.dsc | tail -n 1)
  rm -rf "$sources/freetype.new"
  dpkg-source --no-check -x "$description" "$sources/freetype.new" >/dev/null
  mv "$sources/freetype.new" "$sources/freetype"
  echo "web-sources: FreeType from $(basename "$description")"
fi
