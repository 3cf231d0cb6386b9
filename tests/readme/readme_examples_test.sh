#!/usr/bin/env bash
# Runs the command lines of README.md's section "Programs for the command line" as written,
# one after the other, from a folder that holds a fresh copy of the application directory
# as build/app: the programs of this build and the data files the suite ships, nothing a
# user made. The lines are read from README.md, so README and test cannot drift apart.
set -euo pipefail
readme=$1
build=$2
data=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir -p "$work/build/app" "$work/home" "$work/runtime"
chmod 0700 "$work/runtime"
for program in werkbank termin werkbank-etiketten werkbank-export werkbank-import libtermin_window.so libwerkbank_audio.so; do
  cp "$build/app/$program" "$work/build/app/"
done
cp "$data"/* "$work/build/app/"

# The indented lines of the section, in order.
mapfile -t commands < <(awk '/^## /{inside = ($0 == "## Programs for the command line")} inside && /^    [^ ]/{sub(/^    /, ""); print}' "$readme")
[ ${#commands[@]} -gt 0 ] || fail "no command lines found in the section of README.md"

cd "$work"
for line in "${commands[@]}"; do
  echo "\$ $line"
  env -i HOME="$work/home" PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 \
    timeout 120 bash -c "$line" || fail "the README's line ended with $?: $line"
done

# What the lines promise is there.
grep -q 'Erika Musterfrau' adressen.vcf || fail "adressen.vcf lacks the imported card of Erika Musterfrau"
grep -q 'BEGIN:VCALENDAR' kalender.ics || fail "kalender.ics is no iCalendar file"
[ "$(head -c 5 etiketten.pdf)" = "%PDF-" ] || fail "etiketten.pdf is no PDF file"
echo "the README's command lines run as written"
