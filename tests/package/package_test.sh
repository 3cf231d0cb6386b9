#!/usr/bin/env bash
# Builds the Debian package from the build folder, unpacks it into a temporary root as
# dpkg would install it, and starts the unpacked termin for a user with an empty home:
# the programs' folder is not the user's to write, so the data folder must appear in the
# home, seeded with the files the package ships.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/werkbank_*.deb)

fail() { echo "FAIL: $*"; exit 1; }
depends=$(dpkg-deb -f "$deb" Depends)
# libavformat, libfluidsynth, libcdio, libssl and libhunspell: opened on first use, so no link tells dpkg of them.
for needed in libqt6core6 timgm6mb-soundfont fonts-liberation2 qt6-qpa-plugins libavformat libfluidsynth libcdio libssl \
  libhunspell; do
  [[ $depends == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done
# The German dictionary: the word processor's spelling is grey without it.
[[ $(dpkg-deb -f "$deb" Recommends) == *hunspell-de-de* ]] || fail "Recommends lacks hunspell-de-de"

root=$work/root
dpkg-deb -x "$deb" "$root"
for file in usr/bin/werkbank usr/bin/termin usr/libexec/werkbank/werkbank usr/libexec/werkbank/libtermin_window.so \
  usr/share/werkbank/label.neu usr/share/werkbank/walkin.mid usr/share/applications/werkbank.desktop \
  usr/share/icons/hicolor/scalable/apps/werkbank.svg usr/share/doc/werkbank/copyright; do
  [ -e "$root/$file" ] || fail "the package lacks /$file"
done
grep -qx 'Exec=werkbank' "$root/usr/share/applications/werkbank.desktop" || fail "the menu entry starts something else"
for program in werkbank termin werkbank-etiketten werkbank-export werkbank-import; do
  [ -e "$root/usr/share/man/man1/$program.1.gz" ] || fail "the package lacks the manual page of $program"
done
# Debian's own checks find nothing to warn of (an error or a warning fails the test).
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian warns"; }

# As installed: the programs' folder belongs to root and nobody else may write there.
chmod 0555 "$root/usr/libexec/werkbank"
home=$work/home
mkdir -p "$home"
# The user's own label document stays as it is.
mkdir -p "$home/.local/share/Werkbank"
printf 'mine' >"$home/.local/share/Werkbank/label.neu"
env -i HOME="$home" PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen timeout 60 "$root/usr/bin/termin" ||
  fail "termin ended with $?"

data=$home/.local/share/Werkbank
for file in walkin.mid Visitenkarten.lbl message.wav; do
  cmp -s "$data/$file" "$root/usr/share/werkbank/$file" || fail "the data folder lacks $file"
done
[ "$(cat "$data/label.neu")" = mine ] || fail "the user's label.neu was replaced"
[ ! -e "$root/usr/libexec/werkbank/Kalender.INI" ] || fail "termin wrote beside the programs"
[ ! -e "$data/termin" ] && [ ! -e "$data/libtermin_window.so" ] || fail "programs were copied into the data folder"
echo "package installs and seeds $data"
